#pragma once
#include <QDialog>
#include <QStringList>
#include <QVector>

#include "core/Decimal.h"
#include "stock/StockIssues.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fa {

namespace ui { class EntryGrid; }

// "Stock Withdrawals" / "Return Issued Items to Stocks": the entry window of
// one stock-issue document, opened modally by the stock-issue list in mode
// "NEW" or "EDIT". Save stores the document, then the window is emptied for
// the next new document; it stays open until Close.
class frmWDDetail : public QDialog {
    Q_OBJECT
public:
    explicit frmWDDetail(QWidget* parent = nullptr);

    // Set by the opener before Form_Load; each kept upper-cased.
    QString TransNum() const { return m_transNum; }
    void setTransNum(const QString& value) { m_transNum = value.toUpper(); }
    QString TransClass() const { return m_transClass; }
    void setTransClass(const QString& value) { m_transClass = value.toUpper(); }
    // "NEW"; any other value edits the document TransNum.
    QString Trans() const { return m_trans; }
    void setTrans(const QString& value) { m_trans = value.toUpper(); }

    // Fills the window for its mode and class.
    void Form_Load();
    // The number a new document of the window's class would get.
    QString getNewWDNum() const;
    // The selected transaction type: "OUT" or "PR".
    QString transType() const { return m_transType; }

    enum Column { ColMarker = 0, ColItemID, ColItem, ColQuantity, ColWDCost, ColUnitCost, ColumnCount };

    QLabel* Label1 = nullptr;
    QLineEdit* txtWDNum = nullptr;
    QDateEdit* dtTransferDate = nullptr;
    QDateEdit* dtTransDate = nullptr;
    QRadioButton* optTransType[2] = {nullptr, nullptr};
    QLineEdit* txtPropNo = nullptr;
    QLineEdit* txtProp = nullptr;
    QPushButton* cmdPropNo = nullptr;
    QLineEdit* txtEmpID = nullptr;
    QLineEdit* txtEmp = nullptr;
    QPushButton* cmdEmp = nullptr;
    QLineEdit* txtDeptID = nullptr;
    QLineEdit* txtDept = nullptr;
    QPushButton* cmdDept = nullptr;
    QLineEdit* txtSupplierID = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QPushButton* cmdSupplier = nullptr;
    QLineEdit* txtPurpose = nullptr;

    QLineEdit* txtItemID = nullptr;
    QLineEdit* txtItem = nullptr;
    QPushButton* cmdItem = nullptr;
    QLineEdit* txtquantity = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtWDCost = nullptr;
    QLineEdit* txtOnHand = nullptr;
    QPushButton* cmdAdd = nullptr;
    QLineEdit* txtIsEdited = nullptr;
    QLineEdit* txtRIVSequence = nullptr;

    ui::EntryGrid* gridRIV = nullptr;
    QPushButton* cmdRemove = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void optTransType_Click(int index);
    void objEnab(QWidget* control, bool enabled);
    void Clear_ItemEntry();
    void Reset_Entry();
    void Initialize_Grid();
    void Compute_WDCost();
    void Compute_TotalCost();
    void Load_TransHeader(const RowSet& row);
    void Load_TransDetails(const RowSet& rows);
    void costFieldLeft(QLineEdit* field);
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdSave_Click();
    void gridRIV_DblClick();
    void cmdDept_Click();
    void cmdEmp_Click();
    void cmdItem_Click();
    void cmdPropNo_Click();
    void refuse(const QString& text);
    stock_issues::DocClass docClass() const { return stock_issues::classOf(m_transClass); }
    QString caption() const;
    QDate today() const;
    QVector<stock_issues::Line> gridLines() const;

    QString m_transNum;
    QString m_transClass;
    QString m_trans;
    QString m_transType = QStringLiteral("OUT");
    // The edited document as it was loaded, for the save to compare.
    QStringList m_loaded;
};

}  // namespace fa
