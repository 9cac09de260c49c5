#pragma once
#include "requests/RequestListWindow.h"

namespace fa {

// "PURCHASE REQUISITION SLIP": the list of stock transfer requests. Lists the
// open ones, or the posted or cancelled ones of a date range; New and Edit
// open the entry window modally, and the toolbar prints, posts and cancels.
class frmStockTransReqHeader : public RequestListWindow {
    Q_OBJECT
public:
    explicit frmStockTransReqHeader(QWidget* parent = nullptr);

    // Grid columns.
    enum Column { ColMarker = 0, ColNumber, ColDate, ColRequiredDate, ColTotal, ColRequisitionerID, ColRequisitioner,
                  ColDeptID, ColDepartment, ColPurpose, ColStatus, ColRush, ColumnCount };

    void Initialize_Grid() override;
    // Mode "1" the open requests; "3" posted and "2" cancelled ones dated
    // from `from` to `to`, both days included.
    void Load_RIVHeader(const QString& mode, const QDate& from = {}, const QDate& to = {}) override;

private:
    bool IsPosted() const;
    Standing postedStanding() override { return IsPosted() ? Standing::Posted : Standing::Open; }
    void newRequest() override;
    void editRequest() override;
    void printDocument(const QString& number) override;
    Change applyStatus(bool posting, const QString& number, const QDate& day) override;
    void openEntry(const QString& action, const QString& number);
};

}  // namespace fa
