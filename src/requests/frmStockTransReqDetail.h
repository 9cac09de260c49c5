#pragma once
#include <QDialog>

#include "requests/StockTransferRequests.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fa {

namespace ui { class EntryGrid; }

// "STOCK TRANSFER REQUEST": a stock transfer request entered or changed, its
// header, an item-entry area and the list of its lines. Opened modally by the
// stock transfer request list with open("ADD") for a new request or
// open("EDIT", number) for an open one.
class frmStockTransReqDetail : public QDialog {
    Q_OBJECT
public:
    explicit frmStockTransReqDetail(QWidget* parent = nullptr);

    // Loads the window for "ADD" or "EDIT"; any other mode leaves the window
    // as laid out (no number). Call once, before the window is shown.
    void open(const QString& action, const QString& srNum = {});
    // QDialog's own open(), which shows the window, stays beside it.
    using QDialog::open;
    QString action() const { return m_action; }
    // The number a new request would get now; the save draws it again.
    QString GetLastSRNum();

    QLineEdit* txtRIVNum = nullptr;
    QDateEdit* dtRIVDate = nullptr;
    QDateEdit* dtRequiredDate = nullptr;
    QCheckBox* chkRush = nullptr;
    QLineEdit* txtRequisitionerID = nullptr;
    QPushButton* cmdRequisitioner = nullptr;
    QLineEdit* txtRequisitioner = nullptr;
    QLineEdit* txtDepartmentID = nullptr;
    QPushButton* cmdDepartment = nullptr;
    QLineEdit* txtDepartment = nullptr;
    QLineEdit* txtItemID = nullptr;
    QPushButton* cmdItem = nullptr;
    QLineEdit* txtItem = nullptr;
    QLineEdit* txtQty = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QPlainTextEdit* txtSpecification = nullptr;
    QPlainTextEdit* txtPurpose = nullptr;
    QPushButton* cmdAdd = nullptr;
    ui::EntryGrid* gridRIV = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    // Grid columns.
    enum Column { ColStub = 0, ColItem, ColItemID, ColSpecification, ColSequence, ColIsEdited, ColMode, ColPurpose,
                  ColQty, ColUnitCost, ColumnCount };

    void InitGrid();
    void ClearEntry();
    void LoadHeader();
    void LoadLines();
    // The first row that holds no line (an empty item name).
    int firstFreeRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void buildLayout();
    void cmdRequisitioner_Click();
    void cmdDepartment_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdSave_Click();
    void gridRIV_DblClick();
    void unitCostLeft();
    // Keeps one row free at the end of the grid for the next Add.
    void keepAFreeRow();
    bool SaveStockRequest();
    QString sequenceFor(int row) const;

    QString m_action;
    bool m_editFlag = false;
};

}  // namespace fa
