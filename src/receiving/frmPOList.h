#pragma once
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fa {

class frmcadetail;
namespace ui { class EntryGrid; }

// "List of Posted Purchase Orders": the lines of posted purchase orders that
// no receiving report holds, free or paid by the receiving window's
// transaction type, of its supplier when it names one. The user searches by
// order number, request number and order date range, chooses one line and
// Select copies it into the receiving window's header and item panel. Modal;
// the receiving window opens it by name and hands it PONum, supplierID,
// strSearchPOType and entryWindow; it lists when first shown.
class frmPOList : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString PONum MEMBER m_PONum)
    Q_PROPERTY(QString supplierID MEMBER m_supplierID)
    Q_PROPERTY(QString strSearchPOType MEMBER strSearchPOType)
    Q_PROPERTY(QObject* entryWindow MEMBER m_entryWindow)
public:
    explicit frmPOList(QWidget* parent = nullptr);

    enum Column {
        ColSelect = 0, ColSupplierID, ColSupplier, ColPONum, ColPODate, ColPOSequence, ColItemCode, ColItem, ColUomID,
        ColUom, ColQty, ColUnitCost, ColPRSNum, ColPRSDate, ColPRSSequence, ColRequisitionerID, ColRequisitioner,
        ColDeptID, ColDept, ColIsFree, ColIsAdded, ColIsDiscount, ColRRType, ColSpecs, ColItemDiscount, ColIsWithVat,
        ColLaborCost, ColWarranty, ColumnCount
    };

    QString strSearchPOType;
    // True after Select (whether or not the line was copied: a line of another
    // supplier closes the picker without writing), false after Close. Kept for
    // the whole run: an opening does not reset it, nor does the title-bar close box.
    static inline bool Valid = false;

    void InitGrid();
    void LoadPOList();
    // The list statement and its bound values for the search boxes' texts
    // and the date range.
    struct Statement {
        QString sql;
        QVector<QPair<QString, QVariant>> params;
    };
    Statement sp_POList(const QString& prNumber, const QString& poNumber, const QDate& first, const QDate& last) const;
    void ColourFreeLines();
    void MarkAddedLines();
    bool IsInReceivingGrid(const QString& poSequence, const QString& poNumber) const;
    void ClearMarks();
    bool IsSamePOAsReceiving(const QString& poNumber) const;
    // Copies the current line into the receiving window when its supplier
    // is the window's (or the window has none), closes the picker and
    // answers whether it copied.
    bool PassValue_POList();

    QLabel* frameButtons = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* txtPoNumber = nullptr;
    QLineEdit* txtRIVNum = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QPushButton* cpvButton1 = nullptr;
    QGroupBox* fraRequestLegend = nullptr;
    ui::EntryGrid* gridPO = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void Form_Load();
    void gridPO_DblClick();
    void cmdAdd_Click();
    void cmdClose_Click();
    frmcadetail* entry() const;

    QString m_PONum;
    QString m_supplierID;
    QObject* m_entryWindow = nullptr;
    bool m_loaded = false;
};

}  // namespace fa
