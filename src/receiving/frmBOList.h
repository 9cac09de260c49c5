#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fa {

class frmcadetail;
namespace ui { class EntryGrid; }

// "List of Back Orders": what receiving reports left outstanding on the
// lines of posted purchase orders. The user lists all of them or searches by
// order date, month or number, marks the lines of one order by a
// double-click (a right click unmarks the current line), and ADD appends the
// marked lines to the receiving window's item grid with their outstanding
// quantity as received, under the order's supplier and number. Modal.
class frmBOList : public QDialog {
    Q_OBJECT
public:
    // Lists every back order. Database errors reach the caller.
    explicit frmBOList(frmcadetail& entry, QWidget* parent = nullptr);

    enum Column {
        ColSelect = 0, ColSupplierID, ColSupplier, ColPONum, ColPODate, ColPOSequence, ColItemCode, ColItem,
        ColUomID, ColUom, ColQty, ColUnitCost, ColRIVNum, ColRIVDate, ColRIVSequence, ColRequisitioner, ColDept,
        ColIsFree, ColIsAdded, ColItemDiscount, ColWithVat, ColumnCount
    };

    void InitGrid();
    void FillSearchBy();
    // Lists what spFA_LoadBOList answers for the mode and its eight filters.
    void LoadBOList(const QString& mode, const QStringList& filters);
    void MarkAddedLines();
    bool IsInReceivingGrid(const QString& poSequence, const QString& poNumber) const;
    void ClearMarks();
    bool IsPOPosted(const QString& poNumber) const;
    bool IsSamePOAsReceiving(const QString& poNumber) const;
    // Copies the order of list row `headerRow` and every marked line into
    // the receiving window; false, with nothing copied, when the lines'
    // items cannot be read (the error shown).
    bool PassValueToReceiving(int headerRow);

    QLabel* lblTitle = nullptr;
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtSearch = nullptr;
    QDateEdit* dtDate = nullptr;
    QPushButton* cmdSearch = nullptr;
    ui::EntryGrid* gridBO = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void buildLayout();
    void cboSearchBy_Click();
    void cmdSearch_Click();
    void gridBO_DblClick();
    void cmdAdd_Click();

    frmcadetail& m_entry;
    QString m_searchMode;
};

}  // namespace fa
