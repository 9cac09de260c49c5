#pragma once
#include <QString>
#include <QVector>
#include <QWidget>

#include "core/Decimal.h"
#include "receiving/ReceivingReports.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace fa {

namespace ui {
class EntryGrid;
}

// "RECEIVING REPORT": the entry window of one receiving report. The list
// window opens it with open(action, CANum); both stay as they were given for
// as long as the window is open. A new report starts with the choice of the
// transaction type ("Proceed Entry"); the lines are composed in the item
// panel and added to the item grid, whose footer totals follow every change.
class frmcadetail : public QWidget {
    Q_OBJECT
public:
    explicit frmcadetail(QWidget* parent = nullptr);

    // Fixes what the window works on ("ADD", or "EDIT" with the report's
    // number) and loads it. Only the first call counts.
    void open(const QString& action, const QString& number);
    QString action() const { return m_action; }
    QString CANum() const { return m_CANum; }

    // ---- Header ------------------------------------------------------------
    void LoadTransTypes();
    void LoadDeliveryStatus();
    void ClearEntry();
    void SetManualMode();
    // The code of the selected transaction type (0 for the placeholder).
    int transTypeCode() const;
    // The id of the chosen delivery status ("" when none).
    QString deliveryStatusId() const;

    // ---- Item lines ----------------------------------------------------------
    void Initialize_ItemGrid();
    // Whether any grid row, the empty last row included, holds exactly
    // `itemCode` as its item code.
    bool IsItemInList(const QString& itemCode) const;

    // ---- Save ----------------------------------------------------------------
    // The save of the Save button: the checks, then the report in one
    // transaction; a saved report closes the window and reloads the list.
    void SaveRR();
    bool ValidateHeader();
    bool AllQtyReceivedEntered() const;
    bool ConfirmMissingDeliveryInfo();
    Decimal Compute_BackOrder() const;

    // ---- Totals ------------------------------------------------------------
    Decimal Compute_TotalCost() const;
    Decimal Compute_NetCost() const;
    void ComputeAll();

    // Values the pickers write and the lines read.
    QString PODate;
    QString POSequence;
    QString RIVNum;
    QString RIVSequence;
    bool isWithVat = false;
    bool isFromGrid = false;
    QString CASequence;
    QString EditedCASequence;
    QString isManual;
    bool isJobOrder = false;
    bool isManualJO = false;
    QString BackOrder;
    QString Itemtype;
    QString PurchaseOrderNumber;
    QString strPropNumFromRepair;
    QString strErrorCADetail;

    // Top frame.
    QWidget* frameButtons = nullptr;
    QLabel* lblTitle = nullptr;
    QComboBox* comboTrans = nullptr;
    QCheckBox* chkIsManual = nullptr;
    QPushButton* cmdPostedRR = nullptr;

    // "Receiving Details".
    QGroupBox* framePODetail = nullptr;
    QLineEdit* txtCANum = nullptr;
    QDateEdit* dtCADate = nullptr;
    QLabel* lblPJONum = nullptr;
    QLineEdit* txtPONum = nullptr;
    QDateEdit* dtPODate = nullptr;
    QLabel* lblSupplier = nullptr;
    QLineEdit* txtSupplierID = nullptr;
    QPushButton* cmdSupplier = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QLineEdit* txtRemark = nullptr;
    QLineEdit* txtIVNum[6] = {};
    QDateEdit* dtIVDate = nullptr;
    QDateEdit* dtDateReceived = nullptr;
    QComboBox* cboDeliveryStatus = nullptr;
    QLineEdit* txtDRnum = nullptr;
    QDateEdit* dtDRDate = nullptr;
    QDateEdit* dtWarrantyBDate = nullptr;
    QDateEdit* dtWarrantyEDate = nullptr;
    QTextEdit* txtWarranty = nullptr;
    QLineEdit* TXTerfnum = nullptr;
    QLineEdit* txtPRNum = nullptr;
    QDateEdit* dtpPRNo = nullptr;
    QGroupBox* fraIVNum = nullptr;   // "Invoice Numbers"
    QPushButton* cmdOK = nullptr;

    // "Item Details".
    QGroupBox* fraManual = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QPushButton* cmdItem = nullptr;
    QLabel* lblAsset = nullptr;
    QLineEdit* txtItem = nullptr;
    QTextEdit* rtfItemDesc = nullptr;
    QRadioButton* optMode[3] = {};   // 1 "Regular", 2 "Spareparts"
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtLaborCost = nullptr;
    QLineEdit* txtReqID = nullptr;
    QLineEdit* txtReq = nullptr;
    QPushButton* cmdReqID = nullptr;
    QLineEdit* txtReqDeptID = nullptr;
    QLineEdit* txtReqDept = nullptr;
    QPushButton* cmdReqDept = nullptr;
    QLineEdit* txtItemDiscount = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdPO = nullptr;
    QPushButton* cmdBO = nullptr;

    // "Items List" and the footer.
    QGroupBox* fraPOList = nullptr;
    ui::EntryGrid* gridCA = nullptr;
    QMenu* mnuItem = nullptr;
    QAction* mnuItemEdit = nullptr;
    QAction* mnuItemRemove = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtDiscPerc = nullptr;
    QCheckBox* ChkIsFixed = nullptr;
    QLineEdit* txtFixedDisc = nullptr;
    QLineEdit* txtVATPerc = nullptr;
    QLineEdit* txtVAT = nullptr;
    QLineEdit* txtNetCost = nullptr;

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdClose = nullptr;

    // The grid's columns.
    enum Column {
        colRRSequence = 1, colPOSequence, colPRSNum, colPRSSequence, colItemCode, colItemDescription, colUomID,
        colUOM, colQtyOrdered, colUnitCost, colLaborCost, colIsFree, colQtyReceived, colBackOrder, colIsEdited,
        colRequisitioner, colDepartment, colRRType, colManual, colLineType, colSpecifications, colPropertyNumber,
        colPONum, colERFNum, colDiscount, kGridColumns
    };

private:
    void buildLayout();
    void buildHeader();
    void buildItemPanel();
    void buildItemsList();
    void setFocusOrder();
    void installKeys();
    // The delivery-status box shows the start of its entry: the status name.
    void showDeliveryStatusName();

    void cmdPostedRR_Click();
    // The order's captions as isJobOrder and isManualJO have it: a job
    // order's ("J O", "JO No.:", "Repairing:", "Repaired Item" for one
    // entered by hand) or a purchase order's.
    void showOrderCaptions();
    void cmdPO_Click();
    void cmdBO_Click();
    void cmdSupplier_Click();
    void cmdReset_Click();
    void cmdClose_Click();
    void cmdSave_Click();
    void showInvoiceFrame();

    // Item panel.
    void cmdItem_Click();
    void cmdReqID_Click();
    void cmdReqDept_Click();
    void optMode_Validate(int index);
    // The option that follows the item's type: "1" or "" Regular, other Spareparts.
    void followItemType(const QString& type);
    bool txtQuantity_Validate();
    bool txtUnitCost_Validate();

    // Item lines.
    void cmdAdd_Click();
    void editLine();
    void removeLine();
    void gridCA_KeyDown(int key);
    void takeOffLineDiscount(int row);
    void ChkIsFixed_Click();
    QString transTypeName() const;

    // Edit loading: the header (false when there is no such report), then
    // the lines; a list entry chosen by its code.
    bool LoadCAHeaderDetails(const receiving::StoredReport& report);
    void LoadCADetails(const RowSet& rows);
    // Tells, once the report shows, of a line whose repair another report
    // received (kept from an older version): only taking the line off, or
    // cancelling the report, goes on from there.
    void TellLineReceivedElsewhere();
    void SelectTransTypeByCode(int code);
    void SelectDeliveryStatusByID(int id);

    // The job-order branch of the order button: false when it ended with a
    // message.
    bool pickJobOrder();
    void LoadJO_Data(const QString& firstKey, const QString& secondKey);
    void LoadPettyJobOrder(const QString& recordNumber);

    // A Tab sent through the shared key sender: handled once the current
    // handler has returned, in this window.
    void sendTab();

    QString m_action;
    QString m_CANum;
    // The report as it was loaded for editing, for the save to compare.
    QStringList m_loaded;
    bool m_opened = false;
    QString m_transTypeName;   // kept by Proceed Entry for the PO-line picker
    QVector<QString> m_deliveryIds;
};

}  // namespace fa
