#pragma once
#include <QDialog>
#include <QStringList>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fa {

class RowSet;
class ctlGrid;

// "Purchase Return": the entry window of one purchase return, opened modally
// by the purchase-return list for a new return or a stored one. The user picks
// the supplier and one of its posted receiving reports by invoice number,
// types the quantity to return on each of the report's lines, and saves; a
// successful save closes the window.
class frmRetDetail : public QDialog {
    Q_OBJECT
public:
    explicit frmRetDetail(QWidget* parent = nullptr);

    // Set by the opener before Form_Load: "NEW" (exactly) opens a new return
    // with a proposed number; anything else opens the stored return RTNUm.
    void setRTTrans(const QString& value) { m_rtTrans = value; }
    void setRTNUm(const QString& value) { m_rtNum = value; }

    // Fills the window for its mode.
    void Form_Load();

    enum Column { ColFixed = 0, ColCANum, ColItemID, ColItem, ColReceived, ColUnitCost, ColReturnQty, ColReturnCost,
                  ColumnCount };

    QLabel* lblTitle = nullptr;
    QLineEdit* txtRTNum = nullptr;
    QDateEdit* dtTransDate = nullptr;
    QLineEdit* txtSupplierID = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QPushButton* cmdSupplier = nullptr;
    QLineEdit* txtIVNum = nullptr;
    QPushButton* cmdInvoice = nullptr;
    QPlainTextEdit* txtRemark = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    ctlGrid* gridRet = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdClose = nullptr;

    void Initialize_Grid();
    void Load_CADetails();
    void Load_RTHeader(const RowSet& row);
    void Load_RTDetail(const RowSet& rows);
    QString GetNewRTNum() const;

private:
    void buildLayout();
    void cmdSupplier_Click();
    void cmdInvoice_Click();
    void cmdRefresh_Click();
    void cmdSave_Click();
    void cmdReset_Click();
    void gridRet_ValidateEntry(bool& Cancel);
    void gridRet_AfterValidate();
    void fillGrid(const RowSet& rows);
    void showError(const std::exception& e);

    QString m_rtTrans;
    QString m_rtNum;
    // The stored return as it was loaded, for the save to compare.
    QStringList m_loaded;
};

}  // namespace fa
