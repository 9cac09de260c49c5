#pragma once
#include <QDate>
#include <QWidget>

#include "core/clsUserAccess.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QToolBar;

namespace fa {

namespace ui { class EntryGrid; }

// "PURCHASE REQUISITION": the list of purchase requisitions. Lists the open
// ones, or the posted or cancelled ones of a date range; New and Edit open
// the entry window, and the toolbar prints, posts, cancels and (through
// Edit, Post and Cancel) unposts. A child of the main window there; a modal
// window over the requests-only window, whose entry windows then open modal
// over it.
class frmRIVHeader : public QWidget {
    Q_OBJECT
public:
    explicit frmRIVHeader(QWidget* parent = nullptr);

    // Grid columns.
    enum Column { ColMarker = 0, ColNumber, ColDate, ColRequiredDate, ColTotal, ColRequisitionerID, ColRequisitioner,
                  ColDeptID, ColDepartment, ColPurpose, ColStatus, ColRush, ColTotalItems, ColumnCount };

    QToolBar* Toolbar1 = nullptr;
    ui::EntryGrid* gridRIV = nullptr;
    QCheckBox* chkShowPostedRIV = nullptr;
    QGroupBox* fraPostedRIV = nullptr;
    QDateEdit* dtRIVDate1 = nullptr;
    QDateEdit* dtRIVDate2 = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkShowCancelledRIV = nullptr;
    QGroupBox* fraCancelledRIV = nullptr;
    QDateEdit* dtRIVCDate1 = nullptr;
    QDateEdit* dtRIVCDate2 = nullptr;
    QPushButton* cmdCancelledSearch = nullptr;

    // A toolbar button by its key ("NEW", "EDIT", "PRINT", "CANCEL",
    // "REFRESH", "POST", "CLOSE").
    QAction* button(const QString& key) const;

    void Initialize_Grid();
    // Mode "1" the open requests; "3" posted and "2" cancelled ones dated
    // from `from` to `to`, both days included.
    void Load_RIVHeader(const QString& mode, const QDate& from = {}, const QDate& to = {});

private:
    enum class PostedTest { Open, Posted, Cancelled, Failed };

    void buildLayout();
    void toolbarClicked(const QString& key);
    void DisableToolbar();
    void EnableToolbar();
    void ClearRowMarker();
    bool IsCancelled() const;
    PostedTest CheckPostedOrUnpost();
    void gridClicked();
    void showPostedOrCancelled(QCheckBox* box, bool checked);
    void newRequest();
    void editRequest();
    void printRequest();
    void changeStatus(bool posting);
    void refresh();
    void openEntry(const QString& mode, const QString& number);
    // A refusal of an action: warning box titled "Message", then the row
    // marker goes.
    void refuse(const QString& text);
    QString currentNumber() const;
    bool hasMarker() const;
    QDate today() const;

    clsUserAccess m_rights;
};

}  // namespace fa
