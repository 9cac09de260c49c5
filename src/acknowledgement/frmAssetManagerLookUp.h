#pragma once
#include <QHash>
#include <functional>
#include <QLineEdit>
#include <QVariantList>
#include <QWidget>
#include <memory>

#include "acknowledgement/AssetPosting.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QTemporaryDir;
class QAction;
class QMenu;

namespace fa {

class RowSet;

namespace ui {
class EntryGrid;
}

// A date box masked "##/##/####" with "_" in every position not filled in.
// Its text is the raw text the user sees, the "_" included, so a test for an
// incomplete date is a test for "_".
class MaskedDateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedDateBox(QWidget* parent = nullptr);
    // The text as shown, with "_" where nothing is filled in.
    QString rawText() const { return displayText(); }
};

// The property acknowledgement window: received units become assets of the
// register here, assets are entered by hand, one asset is edited, and
// acknowledgement receipts are printed. One window serves every mode; the
// mode (action) and the asset to edit live in the run-time state, so an
// opening that sets nothing finds the last opening's mode.
class frmAssetManagerLookUp : public QWidget {
    Q_OBJECT
public:
    explicit frmAssetManagerLookUp(QWidget* parent = nullptr);
    ~frmAssetManagerLookUp() override;

    // ---- Mode and asset to edit (kept for the run) ----
    static QString action();
    static void setAction(const QString& value);
    static void setPropertyNumber(const QString& value);
    static void setRecordNumber(const QString& value);

    // ---- Window frame ----
    QGroupBox* Frame6 = nullptr;
    QLabel* Label51 = nullptr;
    QTabWidget* tabAcct = nullptr;
    QListWidget* lbSelectedItems = nullptr;
    QMenu* mnu = nullptr;
    QAction* mnu_tag = nullptr;
    QAction* mnu_save = nullptr;
    QAction* mnu_accessory = nullptr;
    QAction* mnuView = nullptr;

    // ---- Page 0 "Delivered List" ----
    QGroupBox* fraSearchOptions = nullptr;
    QPushButton* cmdAcknowledgeIAR = nullptr;
    QCheckBox* chkDeliveredPosted = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLineEdit* txtRRNumber = nullptr;
    QLineEdit* txtRRSearcheptID = nullptr;
    QLineEdit* txtRRSearcheptName = nullptr;
    QPushButton* cmdSearchRRDept = nullptr;
    QComboBox* cboAccountCode = nullptr;
    QGroupBox* fraReceiveItemFrom = nullptr;
    QPushButton* cmdSearchRRList = nullptr;
    QLineEdit* txtSearch = nullptr;
    QLineEdit* txtMajorCode = nullptr;
    QLineEdit* txtMajor = nullptr;
    QPushButton* cmdMajor = nullptr;
    ui::EntryGrid* gridItem = nullptr;
    QPushButton* cmdPrintPAR = nullptr;
    QPushButton* cmdClose = nullptr;

    // ---- Page 1 "Edit/Post" ----
    QGroupBox* fraDetailsListing = nullptr;
    QGroupBox* Frame1 = nullptr;   // asset details
    QGroupBox* Frame2 = nullptr;   // receiving details
    QGroupBox* Frame4 = nullptr;   // depreciation details
    QGroupBox* Frame7 = nullptr;   // attachments
    QLineEdit* txtCANum = nullptr;
    QLabel* lblRR = nullptr;
    QLineEdit* txtPONum = nullptr;
    QLineEdit* txtInvNum = nullptr;
    MaskedDateBox* dtpDateAcquired = nullptr;
    QLineEdit* txtDRnum = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    MaskedDateBox* dtpWarrantyStart = nullptr;
    MaskedDateBox* dtpWarrantyEnd = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QLineEdit* txtSuppID = nullptr;
    QPushButton* cmdSearchSupplier = nullptr;
    QLineEdit* txtquantity = nullptr;
    QLineEdit* txtManufacturer = nullptr;
    QTextEdit* txtSpecification = nullptr;
    QLineEdit* txtItemID = nullptr;
    QLineEdit* txtItemIDDesc = nullptr;
    QPushButton* cmdItem = nullptr;
    QLineEdit* txtAccountID = nullptr;
    QLineEdit* txtAccountIDDesc = nullptr;
    QLineEdit* txtMajorID = nullptr;
    QLineEdit* txtMajorIDDesc = nullptr;
    QLineEdit* txtEmpID = nullptr;
    QLineEdit* txtEmpIDDesc = nullptr;
    QPushButton* cmdEmp = nullptr;
    QLineEdit* txtDeptID = nullptr;
    QLineEdit* txtDeptIDDesc = nullptr;
    QPushButton* cmdDeptID = nullptr;
    QLineEdit* txtSection = nullptr;
    QLineEdit* txtSectDesc = nullptr;
    QPushButton* cmdSectId = nullptr;
    QLineEdit* txtLocation = nullptr;
    QLineEdit* txtSerialCode = nullptr;
    QTextEdit* txtRemarks = nullptr;
    QLineEdit* txtPropertyNum = nullptr;
    QPushButton* cmdGenerateProp = nullptr;
    QCheckBox* chkRetired = nullptr;
    MaskedDateBox* dtpRetired = nullptr;
    QLabel* lblRetiredAmt = nullptr;
    QLineEdit* txtRetiredAmt = nullptr;
    QPushButton* cmdPrintPropTag = nullptr;
    QLineEdit* txtRecorNumber = nullptr;
    QLineEdit* txtRIVNum = nullptr;
    QLineEdit* txtKeyNum = nullptr;
    QLineEdit* txtRemarksGone = nullptr;
    QLineEdit* txtLife = nullptr;
    QLineEdit* txtSalval = nullptr;
    QLineEdit* txtLifeMonths = nullptr;
    QLineEdit* txtDateFullyDepre = nullptr;
    QLineEdit* txtRemLifeMonths = nullptr;
    QLineEdit* txtMonthlyDep = nullptr;
    QLineEdit* txtAccumDepre = nullptr;
    QLineEdit* txtRemainingValue = nullptr;
    QPushButton* btnPrintLedger = nullptr;
    ui::EntryGrid* grdTable = nullptr;
    QPushButton* cmdCapture = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdAccessory = nullptr;
    QPushButton* cmdPost = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- Page 2 "Printing" ----
    QGroupBox* Frame3 = nullptr;
    QCheckBox* chkPostedItems = nullptr;
    QCheckBox* chkAutoSearch = nullptr;
    QPushButton* cmdPostedItems = nullptr;
    QGroupBox* fraSearchFieds = nullptr;
    QLabel* lblPDept = nullptr;
    QLabel* lblPostedRR = nullptr;
    QLabel* lblItemNAme = nullptr;
    QLabel* lblRecipient = nullptr;
    QLineEdit* txtPEmpID = nullptr;
    QLineEdit* txtPEmpName = nullptr;
    QPushButton* cmdSearchPEmp = nullptr;
    QLineEdit* txtPostedRRnum = nullptr;
    QLineEdit* txtItemNAme = nullptr;
    QLineEdit* txtPDeptID = nullptr;
    QLineEdit* txtPDEptName = nullptr;
    QPushButton* cmdPSearchDEpt = nullptr;
    QTreeWidget* lvwPosted = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLineEdit* txtPARNum = nullptr;
    MaskedDateBox* dtPARDate = nullptr;
    QLineEdit* txtRecipientID = nullptr;
    QLineEdit* txtRecipient = nullptr;
    QPushButton* cmdRecipient = nullptr;
    QTextEdit* txtReason = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReprint = nullptr;
    QPushButton* cmdReset = nullptr;

    // ---- Window state ----
    // The account code the received-unit search filters by: the code of the
    // entry chosen in cboAccountCode, whole.
    QString strAccountCode;
    // The item code of the loaded unit as received.
    QString strItemIDInv;
    // Whether the account code of the asset on the detail page is non-depreciable.
    bool isNonDepreciable = false;

    // ---- Operations ----
    void InitItemGrid();
    void SetReceivingFieldsEnabled(bool enabled);
    void EnableManualFields();
    void LoadAccountCodes();
    // Lists the received units the search fields select ("1" with posted ones).
    void SearchReceivedItems(const QString& showPosted);
    // The six arguments that search sends.
    QVariantList ReceivedSearchArguments(const QString& showPosted) const;
    // Loads the unit of the grid's current row; false (and nothing changed)
    // when a look-up failed, after showing why.
    bool LoadReceivedItem();
    void ClearDetails();
    void ComputeDepreciation(const QString& unused = {});
    bool ValidateDetails();
    void LookUpAccount();
    void ResetReceiptEntry();
    // Reads the asset to edit (PropertyNumber and RecordNumber, both must
    // match) into the detail page; false, after an error box, when there is
    // no such asset or the reading failed.
    bool LoadAssetForEdit();
    // Proposes the next receipt number in "MR No." (the counter plus one,
    // read without drawing it); false, and the box as it was, on a failure.
    bool LoadNextMRNumber();
    // Whether a memorandum receipt already carries the number.
    bool MRNumberExists(const QString& number);
    // Lists the posted units the receipt page's filters select (with
    // "POSTED ITEMS (for Reprinting)" ticked: the units already on a
    // receipt); rows whose record number is selected come ticked.
    void SearchPostedItems();
    // The seven arguments that search sends.
    QVariantList PostedSearchArguments() const;
    // Whether the selection list holds the record number, exactly.
    bool IsItemSelected(const QString& recordNumber) const;
    // The record numbers of the selection list, in order.
    QStringList SelectedItems() const;
    // Takes the record number out of the selection list.
    void UnselectItem(const QString& recordNumber);

    // ---- Receipts and prints ----
    void cmdSave_Click();
    void cmdReprint_Click();
    void PrintTemporaryReceipt();
    // Prints the receipt; true when the report opened.
    bool PrintMemoReceipt(const QString& receivingNumber, const QString& receiptNumber);
    void cmdPrint_Click();
    void cmdPrintPropTag_Click();
    void btnPrintLedger_Click();
    // The parameter lists of the tag prints and the ledger.
    QVariantList TagParameters() const;
    QVariantList DepreciationTagParameters() const;
    QVariantList LedgerParameters() const;

    // ---- Attachments ----
    // Writes the asset's stored attachments into the window's own folder
    // and lists them in grdTable.
    void LoadAttachments();
    // Stores grdTable inside the posting's open transaction.
    void SaveAttachments();
    void grdTable_Click();
    void grdTable_DblClick();
    void cmdCapture_Click();
    // The folder the window writes attachment copies into; removed with the window.
    QString AttachmentFolder();
    // For tests: how the file dialog and the opening of a document are done.
    std::function<QString()> choosePhotoFile;
    std::function<void(const QString&)> openDocument;

    // ---- Posting ----
    // The item-master and master-department quantities of the unit on the
    // page, inside the posting's open transaction; always false.
    bool PostMaster();
    void PostToMasterFiles(const QString& receivingNumber);
    bool MasterDepartmentExists(const QString& receivingNumber, const QString& deptId, const QString& itemId);
    void cmdPost_Click();
    void cmdGenerateProp_Click();
    void cmdAcknowledgeIAR_Click();

    // The handlers, public so that the tests can reach every one.
    void gridItem_DblClick();
    void txtCANum_Validate();
    void cmdItem_Click();
    void cmdEmp_Click();
    void cmdDeptID_Click();
    void cmdSectId_Click();
    void cmdSearchSupplier_Click();
    void cmdSearchRRDept_Click();
    void cmdSearchRRList_Click();
    void cmdMajor_Click();
    void cboAccountCode_Click(int index);
    void cmdPSearchDEpt_Click();
    void cmdSearchPEmp_Click();
    void cmdRecipient_Click();
    void cmdPostedItems_Click();
    void chkRetired_Click();
    void chkAutoSearch_Click();
    void chkPostedItems_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

    // Today: the server date read at start-up.
    static QDate today();

signals:
    // The posted-unit search ran (it lists nothing until receipts are built).
    void postedItemsSearched();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Enter { Tab, Nothing, PickOrTab, Custom };
    struct FieldRule {
        bool upperCase = false;
        Enter enter = Enter::Tab;
        std::function<void()> pick;   // PickOrTab: the picker's click
    };

    void Form_Load();
    void buildPageList();
    void buildPageDetails();
    void buildPagePrinting();
    void setFieldRule(QWidget* field, FieldRule rule);
    bool handleKey(QWidget* field, QKeyEvent* key);
    void sendTab();
    void showPage(int page);
    void showError(const std::exception& e);
    // Refreshes the depreciation preview; answers its error ("" when none),
    // shown first when `report`.
    QString refreshDepreciation(bool report);
    // What the window does after a posting is stored.
    void finishPosting();
    void setTextIfDate(MaskedDateBox* box, const QVariant& stored);

    void connectReceiptHandlers();
    void fillPostedRow(const RowSet& rows, int row);
    void lvwPosted_ItemCheck(QTreeWidgetItem* item);

    QHash<QWidget*, FieldRule> m_rules;
    bool m_loaded = false;
    // "1" when the last posted-unit search listed units for reprinting.
    QString strSearchPosted = QStringLiteral("0");
    bool m_fillingPosted = false;
    // The attachment copies: the folder, the path each grid row was loaded
    // with, and the counter that names the files.
    std::unique_ptr<QTemporaryDir> m_attachmentDir;
    QStringList m_loadedPaths;
    int m_fileCounter = 0;
    // The asset on the page as stored when it was loaded for editing (or
    // last saved): an edit saves only over that.
    QString m_loadedState;
    // The delivered unit on the page as its list and load read it: it is
    // posted only while the register row is still that unit.
    asset_posting::UnitAsLoaded m_loadedUnit;
};

}  // namespace fa
