#pragma once
#include <QString>
#include <QWidget>

#include "core/Decimal.h"
#include "orders/PurchaseOrders.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fa {

class ctlGrid;
class clsAssetManager;

// "PURCHASE ORDER": the entry window of a purchase order or job order, new or
// opened for editing. The opener fixes what the window works on with
// openNew() or openSaved() before showing it; the save reads nothing the opener may change afterwards.
// The order type is chosen first ("Proceed Entry"), which opens the header,
// the order lines, the free goods and the footer. Save Only / Save && Print
// store the order in one transaction and close the window.
class frmPODetail : public QWidget {
    Q_OBJECT
public:
    explicit frmPODetail(QWidget* parent = nullptr);

    // Loads the window for a new order, a manual entry or not.
    void openNew(bool isManual);
    // Loads the window for editing the saved order `number`: its header (the
    // order type and the manual mark too), lines, free items and footer, all
    // read from the database now. DbError when there is no such order.
    void openSaved(const QString& number);

    orders::Mode mode() const { return m_mode; }

    // The order-type code of the selected entry: 0 none, 1 purchase order,
    // 2 job order.
    int orderType() const;
    // Selects the order type by its code (position 0 when none has it),
    // which proceeds when the selection changes.
    void SetPOType(int code);

    // ---- Header ------------------------------------------------------------
    void LoadOrderTypes();
    void LoadTerms();
    void LoadApprovers();
    void ApplyFooterAndETASettings();
    void LoadPOFooter(const QString& number);
    void ClearEntry();
    bool IsHeaderComplete() const;
    bool CheckHeaderBeforeImport();

    // ---- Grids -------------------------------------------------------------
    void InitGridPO();
    void InitGridPOFree();
    // Columns of the order-line grid after an import: `lock` for RR Type,
    // Specifications, UOM ID and Quantity; the computed and key columns
    // locked; Unit Cost, Labor Cost and Discount open; Item ID and Dept ID
    // as the set-up left them.
    void LockGridColumns(bool lock);

    // ---- Lines coming in ----------------------------------------------------
    // The import button: the repair picker for a job order, the requisition-
    // line picker otherwise.
    void cmdRIV_Click();
    // One repair job into the first line without an item, and its supplier.
    void LoadJobOrderLine(const QString& key);
    // The serials of the repair jobs the order's lines hold.
    QStringList importedRepairs() const;
    // A saved order's lines and free items, and their computed columns.
    void Load_PODetail(const QString& number);
    void Load_POFree(const QString& number);
    void RecomputeLines();
    void RecomputeFreeLines();
    // Total Cost and Net Cost of one line from its cells (quantity x unit
    // cost + labour, less the discount); no footer refresh.
    void computeLine(int row);
    void RecomputeCurrentRow();
    Decimal Compute_TotalCost();
    Decimal Compute_Discount();
    Decimal Compute_NetCost();
    Decimal Compute_TotalCostFree();
    bool chk_gridPO_pending();

    // ---- Save --------------------------------------------------------------
    void SaveAndPrint(bool print);
    bool SavePO();

    // The department last chosen or typed in either grid; remembered for the
    // whole run, across windows.
    static QString strLastDeptID;
    bool blnJOItemEditable = false;
    bool isManual = false;

    // Top frame.
    QLabel* lblTitle1 = nullptr;
    QComboBox* comboTrans = nullptr;
    QCheckBox* chkIsManualPO = nullptr;
    QPushButton* cmdPostedRR = nullptr;

    // Header.
    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtPONum = nullptr;
    QDateEdit* dtPODate = nullptr;
    QLineEdit* txtSupplierID = nullptr;
    QPushButton* cmdSupplier = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QComboBox* cboTerm = nullptr;
    QCheckBox* chkWithVAT = nullptr;
    QCheckBox* chkAccreditedSupplier = nullptr;
    QPlainTextEdit* txtWarranty = nullptr;
    QPlainTextEdit* txtRemark = nullptr;
    QLabel* lblETA = nullptr;
    QLineEdit* txtETA = nullptr;
    QPushButton* cmdRIV = nullptr;

    // Order lines.
    QGroupBox* Frame3 = nullptr;
    ctlGrid* gridPO = nullptr;
    QPushButton* cmdAddGridPO = nullptr;
    QPushButton* cmdRemove = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtNetCost = nullptr;

    // Free goods.
    QGroupBox* Frame1 = nullptr;
    ctlGrid* gridPOFree = nullptr;
    QPushButton* cmdAddGridPOFree = nullptr;
    QPushButton* cmdRemoveGridPOFree = nullptr;
    QLineEdit* txtFreeGoods = nullptr;

    // Footer.
    QGroupBox* frmFooter = nullptr;
    QComboBox* cboApprovedBy = nullptr;

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void buildLayout();
    // What every opening does before the order is filled in.
    void startOpening(orders::Mode mode, const QString& number, bool manual);
    void proceedEntry();
    void cmdSupplier_Click();
    void cboTerm_Click();
    void cmdReset_Click();
    void cmdClose_Click();
    void setEntryAreaVisible(bool visible);
    void fillHeader(const orders::OrderRow& row);
    orders::OrderEntry entryFromWindow() const;

    // Order-line grid.
    void gridPO_Browse();
    void gridPO_ValidateEntry(bool& Cancel);
    void gridPO_AfterValidate();
    void recomputeLine(int row);
    void fillLineFromItem(int row, const clsAssetManager& am);
    void lineItemFollowUp(int row, const QString& itemCode);
    void refreshLineTotals();
    void cmdAddGridPO_Click();
    void cmdRemove_Click();

    // Free-goods grid.
    void gridPOFree_Browse();
    void gridPOFree_ValidateEntry(bool& Cancel);
    void gridPOFree_AfterValidate();
    void freeItemFollowUp(int row, const QString& itemCode, bool carryDepartment);
    void cmdAddGridPOFree_Click();
    void cmdRemoveGridPOFree_Click();

    // The remembered department into the department cells of a row.
    void carryDepartment(ctlGrid* grid, int row, int deptCol, int nameCol);
    Decimal columnTotal(ctlGrid* grid, int col);

    orders::Mode m_mode = orders::Mode::Add;
    QString m_number;
    // The keys of the lines and free items and the header the edited order
    // was loaded with; its save compares them with the stored ones.
    QStringList m_loadedKeys;
    QStringList m_loadedHeader;
    // How the last save ended.
    orders::SaveOutcome::Kind m_lastSave = orders::SaveOutcome::Failed;
    bool m_footerOn = false;
    bool m_loading = false;
};

}  // namespace fa
