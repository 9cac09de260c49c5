#pragma once
#include <QDate>
#include <QWidget>

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QToolBar;

namespace fa {

namespace ui { class EntryGrid; }

// "PURCHASE REQUISITION SLIP": the list of stock transfer requests. Lists the
// open ones, or the posted or cancelled ones of a date range; New and Edit
// open the entry window modally, and the toolbar prints, posts and cancels.
class frmStockTransReqHeader : public QWidget {
    Q_OBJECT
public:
    explicit frmStockTransReqHeader(QWidget* parent = nullptr);

    // Grid columns.
    enum Column { ColMarker = 0, ColNumber, ColDate, ColRequiredDate, ColTotal, ColRequisitionerID, ColRequisitioner,
                  ColDeptID, ColDepartment, ColPurpose, ColStatus, ColRush, ColumnCount };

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
    void buildLayout();
    void toolbarClicked(const QString& key);
    void ClearRowMarker();
    bool IsCancelled() const;
    bool IsPosted() const;
    void gridClicked();
    void showPostedOrCancelled(QCheckBox* box, bool checked);
    void openEntry(const QString& action, const QString& number);
    void editRequest();
    void PrintRequest();
    void changeStatus(bool posting);
    void refresh();
    void refuse(const QString& text);
    QString currentNumber() const;
    bool hasMarker() const;
    QDate today() const;
};

}  // namespace fa
