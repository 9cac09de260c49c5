#pragma once
#include <QWidget>

#include "core/Decimal.h"
#include "requests/PurchaseRequests.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fa {

class ctlGrid;

// "PURCHASE REQUISITION": a purchase requisition entered or changed, its
// header, an item-entry area and the grid of its lines. Opened with
// open("ADD") for a new requisition or open("EDIT", number) for an open one;
// mode and number stay as opened. Works as a child of the main window and as
// a modal window over the requests-only window's list.
class frmRIVDetail : public QWidget {
    Q_OBJECT
public:
    explicit frmRIVDetail(QWidget* parent = nullptr);

    // Loads the window for "ADD" or "EDIT" (any other mode: an empty grid and
    // nothing else set). Call once, before the window is shown.
    void open(const QString& mode, const QString& number = {});
    QString action() const { return m_action; }
    // The posting-remarks box and its caption, for users who may post.
    void showPostingRemarks(bool visible);
    // A requisition made from a department request: the save closes that
    // request with the requisition.
    void setRequestControlNum(const QString& controlNum) { m_requestControlNum = controlNum; }

    // Header
    QLabel* lblTitle = nullptr;
    QLineEdit* txtRIVNum = nullptr;
    QDateEdit* dtRIVDate = nullptr;
    QDateEdit* dtRequiredDate = nullptr;
    QLineEdit* txtRequisitionerID = nullptr;
    QPushButton* cmdRequisitioner = nullptr;
    QLineEdit* txtRequisitioner = nullptr;
    QLineEdit* txtDepartmentID = nullptr;
    QPushButton* cmdDepartment = nullptr;
    QLineEdit* txtDepartment = nullptr;
    QLineEdit* txtSectionID = nullptr;
    QPushButton* cmdSection = nullptr;
    QLineEdit* txtSection = nullptr;
    QPlainTextEdit* txtPurpose = nullptr;
    QLabel* Label20 = nullptr;
    QLineEdit* txtPostingRemarks = nullptr;
    QCheckBox* chkRush = nullptr;

    // Item entry
    QLineEdit* txtItem = nullptr;
    QPushButton* cmdItem = nullptr;
    QLabel* lblWithItem = nullptr;
    QLineEdit* txtItemID = nullptr;
    QPlainTextEdit* txtSpecification = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtUOM = nullptr;
    QLineEdit* txtUOMID = nullptr;
    QPushButton* cmdUOM = nullptr;
    QLineEdit* txtRIVSequence = nullptr;
    QLineEdit* txtIsEdited = nullptr;
    QPushButton* cmdAdd = nullptr;

    // Lines
    ctlGrid* gridRIV = nullptr;
    QPushButton* cmdRemove = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdClose = nullptr;

    // Grid columns.
    enum Column { ColItemID = 1, ColItem, ColSpecification, ColQuantity, ColUnitCost, ColRIVSequence, ColIsEdited,
                  ColMode, ColUOMID, ColUOM, ColumnCount };

    void InitGrid();
    void ClearEntry();
    void LoadHeader(const QString& number);
    void LoadLines(const QString& number);
    // Takes a line back into the entry fields and out of the grid (0: the
    // current row).
    void LoadRowForEdit(int row);
    bool IsCostEntryEmpty() const;
    bool IsEntryEmpty() const;
    // The sum of the grid's line amounts.
    Decimal ComputeTotalCost() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void wireKeys();
    void cmdItem_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdSave_Click();
    void cmdReset_Click();
    void cmdRequisitioner_Click();
    void cmdDepartment_Click();
    void cmdSection_Click();
    void gridRIV_DblClick();
    void dtRequiredDate_Change();
    void quantityLeft();
    void unitCostLeft();
    void showTotal();
    void setServerDates();
    void fillFromInventory(const purchase_requests::InventoryItem& item);
    QVector<purchase_requests::Line> gridLines() const;
    void reloadLists();

    QString m_action;
    QString m_requestControlNum;
    // The keys of the lines the edited requisition was loaded with; its save
    // compares them with the stored ones.
    QStringList m_loadedKeys;
    bool m_settingDates = false;
    bool m_closeWithoutAsking = false;
};

}  // namespace fa
