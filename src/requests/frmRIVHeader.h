#pragma once
#include "core/clsUserAccess.h"
#include "requests/RequestListWindow.h"

namespace fa {

// "PURCHASE REQUISITION": the list of purchase requisitions. Lists the open
// ones, or the posted or cancelled ones of a date range; New and Edit open
// the entry window, and the toolbar prints, posts, cancels and (through
// Edit, Post and Cancel) unposts. A child of the main window there; a modal
// window over the requests-only window, whose entry windows then open modal
// over it.
class frmRIVHeader : public RequestListWindow {
    Q_OBJECT
public:
    explicit frmRIVHeader(QWidget* parent = nullptr);

    // Grid columns.
    enum Column { ColMarker = 0, ColNumber, ColDate, ColRequiredDate, ColTotal, ColRequisitionerID, ColRequisitioner,
                  ColDeptID, ColDepartment, ColPurpose, ColStatus, ColRush, ColTotalItems, ColumnCount };

    void Initialize_Grid() override;
    // Mode "1" the open requests; "3" posted and "2" cancelled ones dated
    // from `from` to `to`, both days included.
    void Load_RIVHeader(const QString& mode, const QDate& from = {}, const QDate& to = {}) override;

private:
    void DisableToolbar();
    void EnableToolbar();
    // A posted request with no order yet may be unposted first, when the
    // user agrees.
    Standing CheckPostedOrUnpost();
    Standing postedStanding() override { return CheckPostedOrUnpost(); }
    void newRequest() override;
    void editRequest() override;
    void printDocument(const QString& number) override;
    Change applyStatus(bool posting, const QString& number, const QDate& day) override;
    void selectionChanged(bool rowMarked) override;
    void openEntry(const QString& mode, const QString& number);

    clsUserAccess m_rights;
};

}  // namespace fa
