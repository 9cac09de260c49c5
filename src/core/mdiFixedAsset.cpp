/*
 * Builds and runs the program's main MDI window. The constructor lays out the menus, the toolbar,
 * the timers and a two-panel status bar, disables every item listed in notBuiltYet, wires the
 * commands and then calls Form_Load. Form_Load writes the login line, fills the status panels and
 * the title, and opens frmCenter as a frameless child. It then applies ProgramSetting before
 * SetUserAccess, so program flags in the shared RuntimeState are set before the rights pass reads
 * them. Toolbar buttons and drop-down items reach their handlers through key strings. Leaving by
 * Exit or by closing the window writes the logout line once, guarded by m_loggedOut.
 */
#include "core/mdiFixedAsset.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVersionNumber>

#include "core/RuntimeState.h"
#include "core/SystemSettingsGate.h"
#include "core/clsProgramSetting.h"
#include "core/clsUserAccess.h"
#include "core/frmCenter.h"
#include "core/mod_Global.h"
#include "masters/mfrmMainProgSettings.h"
#include "platform/db/DbError.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Ui.h"

namespace fa {

namespace {

// Menu items, toolbar buttons and drop-down items whose windows are not part
// of the program yet, with what each opens. They stay disabled whatever the
// user's rights say; the change that brings a window connects its items and
// takes them off this list.
const QMap<QString, QString>& notBuiltYet() {
    // A function-local static, built on the first call and shared after that. Keys are objectName
    // values, and menu items and toolbar keys share one name space here, so the key PO matches
    // only the button named PO, never the menu item mnu_PO. The values are text for readers only:
    // the code here uses only contains() and keys().
    static const QMap<QString, QString> items = {
        // Purchase requests, orders and receiving.
        {QStringLiteral("mnu_RIV"), QStringLiteral("frmRIVHeader")},
        {QStringLiteral("PRS"), QStringLiteral("frmRIVHeader")},
        {QStringLiteral("mnu_Request"), QStringLiteral("frmRequest")},
        {QStringLiteral("mnu_PO"), QStringLiteral("frmPOHeader")},
        {QStringLiteral("PO"), QStringLiteral("frmPOHeader")},
        {QStringLiteral("mnu_CA"), QStringLiteral("frmCAHeader")},
        {QStringLiteral("CA"), QStringLiteral("frmCAHeader")},
        // Acknowledgement and posting.
        {QStringLiteral("mnu_propAcceptance"), QStringLiteral("frmAssetManagerLookUp")},
        {QStringLiteral("addManual"), QStringLiteral("frmAssetManagerLookUp")},
        {QStringLiteral("PAR"), QStringLiteral("frmAssetManagerLookUp")},
        {QStringLiteral("MANUALPOST"), QStringLiteral("frmAssetManagerLookUp")},
        {QStringLiteral("POST"), QStringLiteral("frmAssetManagerLookUp")},
        {QStringLiteral("PRINT"), QStringLiteral("frmAssetManagerLookUp")},
        {QStringLiteral("PTRANS"), QStringLiteral("frmAssetManagerLookUp")},
        {QStringLiteral("mnuAccessory"), QStringLiteral("frmAssetAccessory")},
        // Asset register.
        {QStringLiteral("mnuFAItemManager"), QStringLiteral("frmAssetManager")},
        {QStringLiteral("mnuFAItemManagerSub"), QStringLiteral("frmAssetManager")},
        {QStringLiteral("mnu_AssetManagement"), QStringLiteral("frmAssetManager")},
        {QStringLiteral("mnuBegBal"), QStringLiteral("frmAssetManager")},
        {QStringLiteral("FA"), QStringLiteral("frmAssetManager")},
        {QStringLiteral("MGR"), QStringLiteral("frmAssetManager")},
        // Maintenance and gate passes.
        {QStringLiteral("mnuAssetMaintenance"), QStringLiteral("frmAMHeader")},
        {QStringLiteral("SM"), QStringLiteral("frmAMHeader")},
        {QStringLiteral("mnuGatePass"), QStringLiteral("frmGatePassHeader")},
        // Spare parts stock.
        {QStringLiteral("mnuFASpareItemManager"), QStringLiteral("frmAssetMatrialsCountsheet")},
        {QStringLiteral("mnuFASpareItemManagerSub"), QStringLiteral("frmAssetMatrialsCountsheet")},
        {QStringLiteral("mnuStockWD"), QStringLiteral("frmWDHeader")},
        {QStringLiteral("mnuStockWDsub"), QStringLiteral("frmWDHeader")},
        {QStringLiteral("mnuStockRT"), QStringLiteral("frmWDHeader")},
        {QStringLiteral("mnuStockRTsub"), QStringLiteral("frmWDHeader")},
        {QStringLiteral("WD"), QStringLiteral("frmWDHeader")},
        {QStringLiteral("mnuReturn"), QStringLiteral("frmRetHeader")},
        {QStringLiteral("mnuStockRT_NonFA"), QStringLiteral("frmRetHeader")},
        // Master files and administration.
        {QStringLiteral("mnu_MasterItem"), QStringLiteral("frmBuildItem")},
        {QStringLiteral("mnu_AccountCode"), QStringLiteral("frmBuildAccount")},
        {QStringLiteral("mnu_MajorCategory"), QStringLiteral("frmBuildMajorCategory")},
        {QStringLiteral("mnu_Department"), QStringLiteral("frmBuildDepartment")},
        {QStringLiteral("mnu_Supplier"), QStringLiteral("frmBuildSupplier")},
        {QStringLiteral("mnuUOM"), QStringLiteral("frmBuildUOM")},
        {QStringLiteral("mnuAudit"), QStringLiteral("frmAuditTrailLogs")},
        {QStringLiteral("dbmanage"), QStringLiteral("frmDBManager")},
        // The transaction status window.
        {QStringLiteral("mnu_TransactionStatus"), QStringLiteral("frmFlash")},
        // Reports: the report commands with their dialogs, and the report windows.
        {QStringLiteral("mnu_CountSheet"), QStringLiteral("count-sheet report")},
        {QStringLiteral("mnu_DOHEquipment"), QStringLiteral("list of equipment report")},
        {QStringLiteral("Summary"), QStringLiteral("asset report, summary by department")},
        {QStringLiteral("SummaryByCategory"), QStringLiteral("asset report, summary by category")},
        {QStringLiteral("department"), QStringLiteral("asset report, detailed by department")},
        {QStringLiteral("mnuDetByCategory"), QStringLiteral("asset report, detailed by category")},
        {QStringLiteral("mnuDepreciation"), QStringLiteral("depreciation expense report")},
        {QStringLiteral("mnuLapsingSummary"), QStringLiteral("lapsing summary report")},
        {QStringLiteral("mnuAllPrs"), QStringLiteral("purchase-request report")},
        {QStringLiteral("mnuPendingPR"), QStringLiteral("purchase-request report")},
        {QStringLiteral("MnuPostedPR"), QStringLiteral("purchase-request report")},
        {QStringLiteral("mnuCancelledPR"), QStringLiteral("purchase-request report")},
        {QStringLiteral("mnu_POReport"), QStringLiteral("purchase-order report")},
        {QStringLiteral("mnuRegular"), QStringLiteral("equipment received report")},
        {QStringLiteral("mnuJobOrder"), QStringLiteral("equipment received report")},
        {QStringLiteral("mnuEmergency"), QStringLiteral("equipment received report")},
        {QStringLiteral("mnuFree"), QStringLiteral("equipment received report")},
        {QStringLiteral("mnuDonation"), QStringLiteral("equipment received report")},
        {QStringLiteral("mnu_GatePassReport"), QStringLiteral("gate-pass report")},
        {QStringLiteral("mnuEquipmentSchedule"), QStringLiteral("equipment schedule report")},
        {QStringLiteral("mnu_YearEnd"), QStringLiteral("frmReportYearEnd")},
        {QStringLiteral("mnu_PAR"), QStringLiteral("frmReportEntry")},
        {QStringLiteral("mduPropBarcode"), QStringLiteral("frmPropertyBarcodePrint")},
        {QStringLiteral("mnu_Depreciation"), QStringLiteral("frmDepr_5Years")},
        {QStringLiteral("mnu_BukValues"), QStringLiteral("frmDepr_5Years")},
        {QStringLiteral("mnu_AccountCodeMajorCategory"), QStringLiteral("frmReportAccountMajorCategory")},
        {QStringLiteral("mnu_BookValues"), QStringLiteral("frmReportBookValues")},
    };
    return items;
}

// Prefers the DbError's own message when the exception is a DbError, since the dynamic_cast on its
// address gives null otherwise. Any other exception has its what() read as UTF-8. Both error
// dialogs in this file go through this function.
QString errorText(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}

// Creates the action inside the menu and names it, so that notBuiltYet, findChildren and the
// rights pass can find it by objectName. The default empty key sequence leaves the item without a
// shortcut.
QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) item->setShortcut(key);
    return item;
}

// Separators are named too, so the same calls can hide them as items; buildMenus hides mnu_Sep1,
// mnuSepRep1 and others this way.
QAction* addSeparator(QMenu* menu, const char* name) {
    QAction* line = menu->addSeparator();
    line->setObjectName(QLatin1String(name));
    return line;
}

// A submenu (or a top menu when `parent` is null); `item` gets the action that
// stands for it in its parent.
QMenu* addMenu(QMenuBar* bar, QMenu* parent, const char* name, const QString& caption, QAction*& item) {
    // bar is used only when parent is null; a submenu goes into parent and bar is ignored. The
    // menu and its menuAction get the same name. The action is what hideItem, setVisible and
    // setEnabled act on, and hiding or disabling it hides or disables the whole submenu entry.
    QMenu* menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    item = menu->menuAction();
    item->setObjectName(QLatin1String(name));
    return menu;
}

void hideItem(QAction* item) { item->setVisible(false); }

}  // namespace

mdiFixedAsset::mdiFixedAsset(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mdiFixedAsset"));
    // With WA_DeleteOnClose the object is deleted once closeEvent accepts. instance() searches the
    // top-level widgets on each call, so it returns null after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ProgramIcon());
    resize(1024, 700);

    // mdiArea is a child of this window and holds the frmCenter frame opened by Form_Load and any
    // other sub-windows; closeEvent closes all of them.
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(Qt::white);
    setCentralWidget(mdiArea);

    // Order matters here. The menus and toolbar must exist before the notBuiltYet loop and
    // connectCommands touch their actions. Form_Load comes last because SetUserAccess reads the
    // actions, buttons and timers these calls create.
    buildMenus();
    buildToolbar();
    buildTimers();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    Panel1 = new QLabel(StatusBar1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2 = new QLabel(StatusBar1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The first panel takes all but 2000 twips of the bar; the server panel the rest.
    Panel2->setMinimumWidth(int(2000 / twipsPerPixel(this)));
    // Stretch 1 gives Panel1 the spare width. Panel2, as a permanent widget, sits at the right and
    // is not covered by temporary status messages.
    StatusBar1->addWidget(Panel1, 1);
    StatusBar1->addPermanentWidget(Panel2);
    setStatusBar(StatusBar1);

    // Items whose windows are not there yet start disabled.
    for (QAction* item : findChildren<QAction*>())
        if (notBuiltYet().contains(item->objectName())) item->setEnabled(false);
    // Commands are connected after the disabling pass; a disabled action does not emit triggered,
    // so its connection stays idle until the item is enabled.
    connectCommands();

    // Form_Load catches its own exceptions, so a failure there shows a message and leaves the
    // window open with the menu state reached so far.
    Form_Load();
}

// Every item is created visible and enabled, and some are then hidden or disabled straight away.
// SetUserAccess may later show items it controls through enableAndShow or show. For example,
// mnu_RIV is hidden here but becomes visible when right 1 is granted, while staying disabled
// because it is in notBuiltYet.
void mdiFixedAsset::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));

    QMenu* entry = addMenu(bar, nullptr, "mnu_TransactionEntry", QStringLiteral("&Transaction Entry"),
                           mnu_TransactionEntry);
    mnu_RIV =
        addItem(entry, "mnu_RIV", QStringLiteral("Purchase Request Slip"), QKeySequence(QStringLiteral("Ctrl+A")));
    mnu_PO = addItem(entry, "mnu_PO", QStringLiteral("Purchase Order "), QKeySequence(QStringLiteral("Ctrl+B")));
    mnu_CA = addItem(entry, "mnu_CA", QStringLiteral("Receiving Report"), QKeySequence(QStringLiteral("Ctrl+C")));
    mnuReturn = addItem(entry, "mnuReturn", QStringLiteral("Purchase Return"));
    mnu_Request = addItem(entry, "mnu_Request", QStringLiteral("Purchase Request"));
    mnu_sep8 = addSeparator(entry, "mnu_sep8");
    mnu_propAcceptance = addItem(entry, "mnu_propAcceptance", QStringLiteral("Property Acknowledgement"));
    addManual = addItem(entry, "addManual", QStringLiteral("Manual Add Asset"), QKeySequence(QStringLiteral("Ctrl+N")));
    mnu_Sep1 = addSeparator(entry, "mnu_Sep1");
    QMenu* stockIssue = addMenu(bar, entry, "mnuStockIssue", QStringLiteral("Stock Issuances"), mnuStockIssue);
    mnuStockWD = addItem(stockIssue, "mnuStockWD", QStringLiteral("Withdraw Spareparts/Maintenance Items"));
    mnuStockRT_NonFA = addItem(stockIssue, "mnuStockRT_NonFA", QStringLiteral("Return Non FA Items"));
    mnuStockRT = addItem(stockIssue, "mnuStockRT", QStringLiteral("Return FA Items"));
    QMenu* faManage = addMenu(bar, entry, "mnuFAManage", QStringLiteral("Fixed Asset Management"), mnuFAManage);
    mnuFAItemManager = addItem(faManage, "mnuFAItemManager", QStringLiteral("Fixed Asset Items Manager"),
                               QKeySequence(QStringLiteral("Ctrl+M")));
    mnuFASpareItemManager = addItem(faManage, "mnuFASpareItemManager", QStringLiteral("Spareparts/Mat'ls Manager"));
    mnuAssetMaintenance = addItem(faManage, "mnuAssetMaintenance", QStringLiteral("Fixed Asset Maintenance (PMS)"));
    mnuGatePass = addItem(faManage, "mnuGatePass", QStringLiteral("Gate Pass"));
    // mnu_sep2 is added to entry, not to faManage, so it separates the submenus from Transaction
    // Status in the top menu.
    mnu_sep2 = addSeparator(entry, "mnu_sep2");
    mnu_TransactionStatus = addItem(entry, "mnu_TransactionStatus", QStringLiteral("Transaction Status"));
    mnu_Sep4 = addSeparator(entry, "mnu_Sep4");
    mnuAccessory = addItem(entry, "mnuAccessory", QStringLiteral("Add Accessory"));
    mnu_Exit = addItem(entry, "mnu_Exit", QStringLiteral("Exit"), QKeySequence(QStringLiteral("Ctrl+X")));
    // The list mixes items, separators and the mnuStockIssue submenu entry, and hiding that entry
    // hides its three children with it. SetUserAccess only sets mnuStockIssue's enabled state, so
    // it stays hidden.
    for (QAction* item : {mnu_RIV, mnu_PO, mnuReturn, mnu_Request, addManual, mnu_Sep1, mnuStockIssue, mnu_sep2,
                          mnu_TransactionStatus, mnu_Sep4, mnuAccessory})
        hideItem(item);
    // All three are also listed in notBuiltYet, so setEnabledIfBuilt in SetUserAccess keeps
    // mnuAccessory and addManual disabled even when their rights are granted. addManual can still
    // become visible through right 14.
    mnuReturn->setEnabled(false);
    addManual->setEnabled(false);
    mnuAccessory->setEnabled(false);

    QMenu* maintenance = addMenu(bar, nullptr, "mnu_Maintenance", QStringLiteral("&Maintenance"), mnu_Maintenance);
    mnu_AssetManagement = addItem(maintenance, "mnu_AssetManagement", QStringLiteral("&Asset Management"));
    mnu_BuildFile = addItem(maintenance, "mnu_BuildFile", QStringLiteral("&Build File"));
    mnu_MasterItem = addItem(maintenance, "mnu_MasterItem", QStringLiteral("Master &Item"), QKeySequence(Qt::Key_F8));
    mnu_AccountCode = addItem(maintenance, "mnu_AccountCode", QStringLiteral("Account &Code"));
    mnu_MajorCategory = addItem(maintenance, "mnu_MajorCategory", QStringLiteral("Major Category"));
    mnu_Department = addItem(maintenance, "mnu_Department", QStringLiteral("&Section/Department"));
    mnu_Supplier = addItem(maintenance, "mnu_Supplier", QStringLiteral("&Supplier"));
    mnuUOM = addItem(maintenance, "mnuUOM", QStringLiteral("Unit of Measure"));
    mnusep1 = addSeparator(maintenance, "mnusep1");
    mnuAudit = addItem(maintenance, "mnuAudit", QStringLiteral("Audit Trail Logs"));
    mnu_GeneralSetting = addItem(maintenance, "mnu_GeneralSetting", QStringLiteral("General Setting"));
    mnu_UserRights = addItem(maintenance, "mnu_UserRights", QStringLiteral("System Settings"));
    mnuBegBal = addItem(maintenance, "mnuBegBal", QStringLiteral("Beginning Balance"));
    dbmanage = addItem(maintenance, "dbmanage", QStringLiteral("Manage DB"), QKeySequence(QStringLiteral("Ctrl+D")));
    // These four are hidden here, and neither SetUserAccess nor ProgramSetting touches them, so
    // they stay hidden.
    for (QAction* item : {mnu_AssetManagement, mnu_BuildFile, mnuBegBal, dbmanage}) hideItem(item);

    QMenu* figures = addMenu(bar, nullptr, "mnu_AssetFigures_View", QStringLiteral("Accounting Reports"),
                             mnu_AssetFigures_View);
    QMenu* lapse = addMenu(bar, figures, "mnuLapseSchedule", QStringLiteral("Lapsing Schedule"), mnuLapseSchedule);
    mnu_Depreciation = addItem(lapse, "mnu_Depreciation", QStringLiteral("Depreciation Values"));
    mnu_BukValues = addItem(lapse, "mnu_BukValues", QStringLiteral("Book Values"));
    // The whole Accounting Reports menu, with its Lapsing Schedule submenu, is hidden and
    // disabled, and no later call in this file changes it.
    hideItem(mnu_AssetFigures_View);
    mnu_AssetFigures_View->setEnabled(false);

    QMenu* reports = addMenu(bar, nullptr, "mnu_ReportsFA", QStringLiteral("&Reports"), mnu_ReportsFA);
    mnu_CountSheet = addItem(reports, "mnu_CountSheet", QStringLiteral("Fixed Asset Count Sheet"));
    mnu_DOHEquipment = addItem(reports, "mnu_DOHEquipment", QStringLiteral("DOH List of Equipment/Instrument"));
    QMenu* assetReport = addMenu(bar, reports, "assetReportby", QStringLiteral("Asset Report"), assetReportby);
    Summary = addItem(assetReport, "Summary", QStringLiteral("Summary by Department"));
    SummaryByCategory = addItem(assetReport, "SummaryByCategory", QStringLiteral("Summary by Category"));
    SummaryByItem = addItem(assetReport, "SummaryByItem", QStringLiteral("Summary by Item"));
    sep = addSeparator(assetReport, "sep");
    department = addItem(assetReport, "department", QStringLiteral("Detailed by Department"));
    mnuDetByCategory = addItem(assetReport, "mnuDetByCategory", QStringLiteral("Detailed by Category"));
    QMenu* depreciation =
        addMenu(bar, reports, "mnu_Depreciationrep", QStringLiteral("Depreciation"), mnu_Depreciationrep);
    mnuDepreciation = addItem(depreciation, "mnuDepreciation", QStringLiteral("Depreciation Expense by Period"));
    mnuLapsingSummary = addItem(depreciation, "mnuLapsingSummary", QStringLiteral("Lapsing Summary"));
    mnuSepRep1 = addSeparator(reports, "mnuSepRep1");
    QMenu* prsReport = addMenu(bar, reports, "mnu_RIVReport", QStringLiteral("PRS Report"), mnu_RIVReport);
    mnuAllPrs = addItem(prsReport, "mnuAllPrs", QStringLiteral("ALL"));
    mnuPendingPR = addItem(prsReport, "mnuPendingPR", QStringLiteral("Pending"));
    MnuPostedPR = addItem(prsReport, "MnuPostedPR", QStringLiteral("Posted"));
    mnuCancelledPR = addItem(prsReport, "mnuCancelledPR", QStringLiteral("Cancelled"));
    mnu_POReport = addItem(reports, "mnu_POReport", QStringLiteral("PO Report"));
    QMenu* received =
        addMenu(bar, reports, "mnu_CAReport", QStringLiteral("Equipment Received Report"), mnu_CAReport);
    mnuRegular = addItem(received, "mnuRegular", QStringLiteral("Regular"));
    mnuJobOrder = addItem(received, "mnuJobOrder", QStringLiteral("Job Order"));
    mnuEmergency = addItem(received, "mnuEmergency", QStringLiteral("Emergency"));
    mnuFree = addItem(received, "mnuFree", QStringLiteral("Free Items"));
    mnuDonation = addItem(received, "mnuDonation", QStringLiteral("Donation"));
    mnuseprep8 = addSeparator(reports, "mnuseprep8");
    mnu_YearEnd = addItem(reports, "mnu_YearEnd", QStringLiteral("Year End Report"));
    mnu_GatePassReport = addItem(reports, "mnu_GatePassReport", QStringLiteral("Gate Pass Report"));
    mnuEquipmentSchedule = addItem(reports, "mnuEquipmentSchedule", QStringLiteral("Equipment Schedule"));
    mnu_PAR = addItem(reports, "mnu_PAR", QStringLiteral("Property Acknowledgement Receipt"));
    mduPropBarcode = addItem(reports, "mduPropBarcode", QStringLiteral("Print Property Barcode"));
    // Of these, only mnu_YearEnd can come back, when ProgramSetting shows it from setting 12; the
    // others are not changed again.
    for (QAction* item : {SummaryByItem, mnuSepRep1, mnuEmergency, mnuFree, mnuDonation, mnuseprep8, mnu_YearEnd})
        hideItem(item);

    // Three more top menus that nothing shows.
    QMenu* oldReports = addMenu(bar, nullptr, "mnu_Reports", QStringLiteral("Reports"), mnu_Reports);
    QMenu* fixedAsset = addMenu(bar, oldReports, "mnu_FixedAsset", QStringLiteral("Fixed Asset"), mnu_FixedAsset);
    mnu_AccountCodeMajorCategory = addItem(fixedAsset, "mnu_AccountCodeMajorCategory",
                                           QStringLiteral("Account Code - Major Category  Inventory Report"));
    mnu_YearEnd1 = addItem(fixedAsset, "mnu_YearEnd1", QStringLiteral("Year End Report"));
    QMenu* assetFigures =
        addMenu(bar, oldReports, "mnu_AssetFigures", QStringLiteral("Asset Figures"), mnu_AssetFigures);
    mnu_BookValues = addItem(assetFigures, "mnu_BookValues", QStringLiteral("Book Values"));
    // The General submenu is created empty; only its action is kept, in mnu_General.
    addMenu(bar, oldReports, "mnu_General", QStringLiteral("General"), mnu_General);

    QMenu* stock = addMenu(bar, nullptr, "mnuStockIssuesub", QStringLiteral("Stock"), mnuStockIssuesub);
    mnuStockWDsub = addItem(stock, "mnuStockWDsub", QStringLiteral("Withdraw Spareparts/Maintenance Items"));
    mnuStockRTsub = addItem(stock, "mnuStockRTsub", QStringLiteral("Return Issued Items"));

    QMenu* fa = addMenu(bar, nullptr, "mnuFAManageSub", QStringLiteral("FA"), mnuFAManageSub);
    mnuFAItemManagerSub = addItem(fa, "mnuFAItemManagerSub", QStringLiteral("FA Items Manager"));
    mnuFASpareItemManagerSub =
        addItem(fa, "mnuFASpareItemManagerSub", QStringLiteral("Spareparts/Maintenance Items Manager"));
    // Hiding these three top-level entries hides their submenus with them, and neither
    // SetUserAccess nor ProgramSetting touches them.
    for (QAction* item : {mnu_Reports, mnuStockIssuesub, mnuFAManageSub}) hideItem(item);
}

// Each button made through addButton is recorded in m_buttons by its key, and its click reaches
// Toolbar1_ButtonClick with that key. Drop-down items made through addButtonMenu go into
// m_buttonMenus and reach Toolbar1_ButtonMenuClick. SetUserAccess reaches both by the same keys
// through button() and buttonMenu().
void mdiFixedAsset::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    // The toolbar cannot be hidden from the context menu: it holds Exit.
    Toolbar1->toggleViewAction()->setVisible(false);
    // NoContextMenu on the main window also stops the default toolbar popup, so right-clicking the
    // window's own area opens nothing.
    setContextMenuPolicy(Qt::NoContextMenu);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    auto addButton = [this](const char* key, const QString& caption, const QString& tip, QStyle::StandardPixmap icon) {
        QAction* b = Toolbar1->addAction(style()->standardIcon(icon), caption);
        b->setObjectName(QLatin1String(key));
        b->setToolTip(tip);
        m_buttons.insert(QLatin1String(key), b);
        // The key is copied into a QString in the capture, so the handler gets the key text;
        // clicking the PO button calls Toolbar1_ButtonClick("PO").
        connect(b, &QAction::triggered, this, [this, key = QString::fromLatin1(key)] { Toolbar1_ButtonClick(key); });
        return b;
    };
    auto addButtonMenu = [this](QMenu* menu, const char* key, const QString& text) {
        QAction* item = menu->addAction(text);
        item->setObjectName(QLatin1String(key));
        m_buttonMenus.insert(QLatin1String(key), item);
        connect(item, &QAction::triggered, this,
                [this, key = QString::fromLatin1(key)] { Toolbar1_ButtonMenuClick(key); });
        return item;
    };

    addButton("PRS", QStringLiteral("Purchase Request"), QStringLiteral("Purchase Request Slip"),
              QStyle::SP_FileIcon);
    addButton("PO", QStringLiteral("Purchase Order"), QStringLiteral("Purchase Order"),
              QStyle::SP_FileDialogDetailedView);
    addButton("CA", QStringLiteral("Receiving Report"), QStringLiteral("Asset Receiving"),
              QStyle::SP_DialogApplyButton);

    QAction* par = addButton("PAR", QStringLiteral("Acknowledgement"), QStringLiteral("Property Acknowledgement"),
                             QStyle::SP_DialogYesButton);
    auto* parMenu = new QMenu(this);
    parMenu->setObjectName(QStringLiteral("PARMenu"));
    addButtonMenu(parMenu, "MANUALPOST", QStringLiteral("Manual Posting of Items"));
    // The divider is a plain action of 26 underscores with no connection and no entry in
    // m_buttonMenus, so choosing it runs nothing.
    parDivider = parMenu->addAction(QString(26, QLatin1Char('_')));   // chooses nothing
    addButtonMenu(parMenu, "POST", QStringLiteral("Posting of Delivered Item(s)"));
    addButtonMenu(parMenu, "PRINT", QStringLiteral("Print Delivered && Posted Item(s)"));
    QAction* ptrans = addButtonMenu(parMenu, "PTRANS", QStringLiteral("Print Transferred Item(s)"));
    // PTRANS is hidden and disabled here and nothing later shows it; it is also listed in
    // notBuiltYet.
    ptrans->setVisible(false);
    ptrans->setEnabled(false);
    par->setMenu(parMenu);
    // MenuButtonPopup splits the button: the main part triggers PAR itself and the arrow opens
    // parMenu. widgetForAction yields the QToolButton the toolbar made for the action; if the cast
    // fails, the popup mode stays as it was.
    if (auto* parButton = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(par)))
        parButton->setPopupMode(QToolButton::MenuButtonPopup);

    QAction* wd = addButton("WD", QStringLiteral("Maintenance"), QString(), QStyle::SP_DriveHDIcon);
    // WD starts hidden and disabled. SetUserAccess sets only its enabled state, from right 5, so
    // it stays hidden, and being listed in notBuiltYet it stays disabled too.
    wd->setVisible(false);
    wd->setEnabled(false);

    addButton("FA", QStringLiteral("Asset Management"), QStringLiteral("Fixed Asset Manager"),
              QStyle::SP_ComputerIcon);
    // The asset button is a plain button: its two drop-down items never show,
    // though the choice handler knows them.
    auto* faMenu = new QMenu(this);
    faMenu->setObjectName(QStringLiteral("FAMenu"));
    addButtonMenu(faMenu, "MGR", QStringLiteral("Manager"));
    addButtonMenu(faMenu, "SM", QStringLiteral("Asset Maintenance"));

    Toolbar1->addSeparator();
    // EXIT has no tooltip; its click reaches exitProgram through Toolbar1_ButtonClick.
    addButton("EXIT", QStringLiteral("Exit Program"), QString(), QStyle::SP_DialogCloseButton);

    // Two buttons that nothing shows.
    cmdPendingRIV = new QPushButton(QStringLiteral("Pending PR"), Toolbar1);
    cmdPendingRIV->setObjectName(QStringLiteral("cmdPendingRIV"));
    // addWidget returns the action that wraps the button, and hiding that action, not the button,
    // is what keeps it off the toolbar.
    Toolbar1->addWidget(cmdPendingRIV)->setVisible(false);
    cmdPOPending = new QPushButton(QStringLiteral("Pending PO"), Toolbar1);
    cmdPOPending->setObjectName(QStringLiteral("cmdPOPending"));
    Toolbar1->addWidget(cmdPOPending)->setVisible(false);
}

// Every timer is created stopped, with its interval in milliseconds, and only tmrCheckRIV gets a
// connection. SetUserAccess stops three of them again. tmrPromptForPR and tmrPromptForPO get no
// connection or stop call in this file.
void mdiFixedAsset::buildTimers() {
    auto timer = [this](const char* name, int interval) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(interval);
        return t;
    };
    tmrPromptForPR = timer("tmrPromptForPR", 100);
    tmrPromptForPO = timer("tmrPromptForPO", 100);
    tmrCheckRIV = timer("tmrCheckRIV", 5000);
    Timer1 = timer("Timer1", 5000);
    Timer2 = timer("Timer2", 500);
    connect(tmrCheckRIV, &QTimer::timeout, this, &mdiFixedAsset::tmrCheckRIV_Timer);
}

void mdiFixedAsset::connectCommands() {
    // Only three menu items are connected here; the toolbar buttons connect themselves in
    // buildToolbar. The menu's Exit and the toolbar's EXIT both go through exitProgram, each with
    // its own question.
    connect(mnu_Exit, &QAction::triggered, this,
            [this] { exitProgram(QStringLiteral("Are you sure you want to exit the FIXED ASSET program ?")); });
    connect(mnu_GeneralSetting, &QAction::triggered, this, &mdiFixedAsset::mnu_GeneralSetting_Click);
    // SystemSettingsGate is handed this window by reference each time System Settings is chosen.
    // SetUserAccess never sets mnu_UserRights, and it is not in notBuiltYet, so the item stays
    // enabled whatever the rights.
    connect(mnu_UserRights, &QAction::triggered, this, [this] { SystemSettingsGate(*this); });
}

QString mdiFixedAsset::caption(const QString& companyTitle) {
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    const QString numbers = QStringLiteral("%1.%2.%3")
                                .arg(version.majorVersion())
                                .arg(version.minorVersion())
                                .arg(version.microVersion());
    return QStringLiteral("Fixed Asset and Management System - ") + companyTitle + QStringLiteral(" ver.") + numbers;
}

void mdiFixedAsset::Form_Load() {
    const RuntimeState& rt = runtime();
    try {
        // The login line is written first, so an exception from SaveUserLog skips everything below
        // it: the status panels, the title, frmCenter, ProgramSetting and SetUserAccess.
        SaveUserLog(QStringLiteral("Login User : ") + rt.gEmployeeCode);

        const clsCurrentUser* user = rt.gCurrentUser;
        // A null gCurrentUser leaves the name and server empty, so Panel1 shows the employee code
        // followed by " - " and Panel2 shows "SERVER : ".
        const QString name = user ? user->employeename : QString();
        const QString server = user ? user->ServerName : QString();
        Panel1->setText(rt.gEmployeeCode + QStringLiteral(" - ") + ProperCase(name));
        // The whole text is upper-cased, label included; server db01 shows as SERVER : DB01.
        Panel2->setText((QStringLiteral("Server : ") + server).toUpper());

        setWindowTitle(caption(rt.gCompanyTitle));

        // frmCenter is created without a parent and handed to addSubWindow, which places it in the
        // returned frame. The frame is frameless, deleted on close and sized to the form's own
        // size before it is shown.
        Center = new frmCenter;
        QMdiSubWindow* frame = mdiArea->addSubWindow(Center, Qt::FramelessWindowHint);
        frame->setObjectName(QStringLiteral("frmCenterFrame"));
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->resize(Center->size());
        frame->show();

        // ProgramSetting must run first. SetUserAccess reads gShowRetirement and gShowPARReport,
        // which are set there, and it sets mnu_CAReport's visibility again from right 3, replacing
        // the setting 11 result.
        ProgramSetting();
        SetUserAccess();
    } catch (const std::exception& e) {
        // The error goes into a critical box whose title is the app title with a Main Form Load
        // Error suffix; the window stays open in whatever state was reached.
        ui::message(errorText(e), ui::kAppTitle + QStringLiteral(".Main Form Load Error."), ui::Icon::Critical,
                    ui::Buttons::Ok, this);
    }
}

mdiFixedAsset* mdiFixedAsset::instance() {
    // Returns the first top-level mdiFixedAsset found, or null when there is none, so callers must
    // check the result. With more than one open, which one is returned follows the topLevelWidgets
    // order.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<mdiFixedAsset*>(w)) return main;
    return nullptr;
}

// QMap keeps its keys sorted, so the names come back in sorted order, each once.
QStringList mdiFixedAsset::itemsNotBuiltYet() { return notBuiltYet().keys(); }

void mdiFixedAsset::setEnabledIfBuilt(QAction* item, bool enabled) {
    // A listed item always ends disabled whatever enabled says: setEnabledIfBuilt(mnu_PO, true)
    // leaves mnu_PO disabled because mnu_PO is in notBuiltYet. An unlisted item such as
    // mnu_GeneralSetting simply follows enabled.
    item->setEnabled(enabled && !notBuiltYet().contains(item->objectName()));
}

// Connected to tmrCheckRIV in buildTimers. That timer is stopped in SetUserAccess and never
// started in this file.
void mdiFixedAsset::tmrCheckRIV_Timer() {
    // The poll for pending purchase-request lines comes with the purchase
    // requests; until then a check finds nothing to do.
}

// Rights are loaded for the trimmed employee code, and each item is set through one of three
// lambdas. enableAndShow sets both enabled and visible from one right, enable sets only enabled
// and keeps the visibility from buildMenus, and show sets only visibility. Enabling goes through
// setEnabledIfBuilt, so a granted right never enables a listed item. The numeric strings are right
// ids passed to CanAccess as they stand.
void mdiFixedAsset::SetUserAccess() {
    RuntimeState& rt = runtime();
    clsUserAccess rights;
    rights.LoadSettings(rt.gEmployeeCode.trimmed());

    // The item is enabled and shown by the right.
    auto enableAndShow = [&](QAction* item, const char* id) {
        const bool granted = rights.CanAccess(QLatin1String(id));
        setEnabledIfBuilt(item, granted);
        item->setVisible(granted);
    };
    auto enable = [&](QAction* item, const char* id) { setEnabledIfBuilt(item, rights.CanAccess(QLatin1String(id))); };
    auto show = [&](QAction* item, const char* id) { item->setVisible(rights.CanAccess(QLatin1String(id))); };

    // A menu item, its toolbar button and its report entry share one right. With right 1 granted,
    // mnu_RIV and the PRS button become visible but stay disabled, since both are listed in
    // notBuiltYet, and the PRS Report submenu is shown.
    enableAndShow(mnu_RIV, "1");
    enableAndShow(button(QStringLiteral("PRS")), "1");
    show(mnu_RIVReport, "1");
    enableAndShow(mnu_PO, "2");
    enableAndShow(button(QStringLiteral("PO")), "2");
    show(mnu_POReport, "2");
    enableAndShow(mnu_CA, "3");
    enableAndShow(button(QStringLiteral("CA")), "3");
    show(mnu_CAReport, "3");
    // mnuFAManage gets only an enabled state, so it keeps the visibility it was created with.
    enable(mnuFAManage, "4");
    enable(button(QStringLiteral("FA")), "4");
    enable(mnuAccessory, "4");
    enable(mnuStockIssue, "5");
    enable(button(QStringLiteral("WD")), "5");
    enable(mnu_GeneralSetting, "6");
    enable(mnu_MasterItem, "8");
    enable(mnu_AccountCode, "9");
    enable(mnu_MajorCategory, "10");
    enableAndShow(mnu_Department, "11");
    enableAndShow(mnu_Supplier, "12");
    enableAndShow(mnuGatePass, "13");
    enableAndShow(mnu_propAcceptance, "21");
    enableAndShow(button(QStringLiteral("PAR")), "21");
    // Only visibility is set for MANUALPOST; its enabled state stays off from the notBuiltYet
    // pass.
    show(buttonMenu(QStringLiteral("MANUALPOST")), "31");
    enableAndShow(addManual, "14");
    // gCanDeleteItem and gCanSetAssetStatus are stored in RuntimeState and not applied to any
    // item; nothing in this file reads them.
    rt.gCanDeleteItem = rights.CanAccess(QStringLiteral("15"));
    // These three timers are stopped whatever the rights are.
    tmrCheckRIV->stop();
    Timer1->stop();
    Timer2->stop();
    show(mnu_ReportsFA, "32");
    rt.gCanSetAssetStatus = rights.CanAccess(QStringLiteral("34"));
    // These two read flags that ProgramSetting has just set from settings 29 and 35, so this pass
    // depends on that call order.
    mnuEquipmentSchedule->setVisible(rt.gShowRetirement);
    mnu_PAR->setVisible(rt.gShowPARReport);
}

// Each flag is read by id from the loaded settings through on(). Most results go into RuntimeState
// fields, and four of them set menu visibility directly.
void mdiFixedAsset::ProgramSetting() {
    RuntimeState& rt = runtime();
    clsProgramSetting settings;
    settings.LoadProgamSetting();
    auto on = [&](const char* id) { return settings.CanAccess(QLatin1String(id)); };

    mnu_DOHEquipment->setVisible(on("10"));
    // This visibility does not last: SetUserAccess, run right after, sets mnu_CAReport from right
    // 3 instead.
    mnu_CAReport->setVisible(on("11"));
    mnu_YearEnd->setVisible(on("12"));
    rt.gUseInventoryItems = on("14");
    // gDepartmentSource takes the raw setting value through programSettingvalue rather than a
    // yes/no check.
    rt.gDepartmentSource = settings.programSettingvalue(QStringLiteral("16"));
    rt.gShowAssetRepair = on("7");
    rt.gShowAssetTransfer = on("6");
    rt.gUseNewReportDialogs = on("17");
    // gSupplierSource is stored as the text True or False, not as a bool.
    rt.gSupplierSource = on("QSF") ? QStringLiteral("True") : QStringLiteral("False");
    rt.gAssetWideTagSeries = on("19");
    // gTagPrintingOn is set to true every time, without reading any setting.
    rt.gTagPrintingOn = true;
    rt.gShowReceiveItemFrom = on("18");
    rt.gUseTextDepartment = on("21");
    rt.gFullAssetEdit = on("22");
    rt.gRequireRRNumber = on("23");
    rt.gUseAttachments = on("24");
    rt.gNumberWithYear = on("25");
    rt.gWarrantyAlertOn = on("26");
    rt.gShowPOApprovedBy = on("27");
    rt.gSeparateJOSeries = on("28");
    rt.gShowRetirement = on("29");
    rt.gUseExternalViewer = on("30");
    rt.gIARMode = on("31");
    rt.gShowPARReport = on("35");
    rt.gPaddedTagSeries = on("36");
    mnuLapsingSummary->setVisible(on("37"));
    rt.gNumberWithMonth = on("38");
    rt.gYearlyTagSeries = on("39");
    rt.gAllowManualReceivingNoPO = on("40");
    rt.gJOItemEditable = on("41");
    rt.gUsePOETA = on("42");
}

void mdiFixedAsset::Toolbar1_ButtonClick(const QString& key) {
    // A button whose menu item is enabled acts as that item.
    static const QHash<QString, QAction* mdiFixedAsset::*> asMenuItem = {
        {QStringLiteral("PRS"), &mdiFixedAsset::mnu_RIV},
        {QStringLiteral("PO"), &mdiFixedAsset::mnu_PO},
        {QStringLiteral("CA"), &mdiFixedAsset::mnu_CA},
        {QStringLiteral("WD"), &mdiFixedAsset::mnuStockWD},
    };
    // The hash holds pointers to members, resolved against this at call time, so they read the
    // current action. For PRS, mnu_RIV is triggered only if enabled, and the function then returns
    // either way. An unknown key makes value() return a null pointer and falls through to the EXIT
    // check. Any other key, PAR and FA included, does nothing.
    if (const auto item = asMenuItem.value(key)) {
        if ((this->*item)->isEnabled()) (this->*item)->trigger();
        return;
    }
    // EXIT asks a shorter question than the menu's Exit but follows the same exitProgram path.
    if (key == QLatin1String("EXIT")) exitProgram(QStringLiteral("Are you sure you want to exit the program?"));
    // PAR (posting of delivered items) and FA (the Fixed Asset List) open
    // windows that are not part of the program yet; their buttons stay disabled.
}

void mdiFixedAsset::Toolbar1_ButtonMenuClick(const QString& key) {
    // The acknowledgement window's openers (MANUALPOST, POST, PRINT, PTRANS),
    // the Fixed Asset List (MGR) and the maintenance list (SM) are not part
    // of the program yet; their items stay disabled.
    Q_UNUSED(key);
}

// Reached only from the General Setting item, which SetUserAccess enables from right 6.
void mdiFixedAsset::mnu_GeneralSetting_Click() { openWindow<mfrmMainProgSettings>(OpenAs::Free); }

void mdiFixedAsset::writeLogoutLine() {
    // m_loggedOut makes the logout line one-off, since exitProgram and closeEvent both call this.
    // The flag is set before saving, so a failed save is not tried again on a second call.
    if (m_loggedOut) return;
    m_loggedOut = true;
    try {
        SaveUserLog(QStringLiteral("Logout User : ") + runtime().gEmployeeCode);
    } catch (const std::exception& e) {
        // The program ends all the same; the user learns the line is missing.
        ui::message(errorText(e), ui::kAppTitle, ui::Icon::Critical, ui::Buttons::Ok, this);
    }
}

void mdiFixedAsset::exitProgram(const QString& question) {
    // A declined question returns before anything is logged or hidden.
    if (!ui::question(question, QStringLiteral("Verification"), ui::Icon::Question, this)) return;
    writeLogoutLine();
    // The program ends at once: no window is asked whether it may close.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->hide();
    QCoreApplication::quit();
}

void mdiFixedAsset::closeEvent(QCloseEvent* event) {
    // The logout line is written before any other window is closed.
    writeLogoutLine();
    // Closing the main window closes every other window of the program; it
    // cannot be cancelled.
    mdiArea->closeAllSubWindows();
    // Other windows are collected first into QPointer guards, so a window deleted as a side effect
    // of an earlier close reads as null and is skipped. Menus are left out because open popup
    // menus are top-level widgets too.
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !qobject_cast<QMenu*>(w)) others << w;
    for (const QPointer<QWidget>& w : others)
        if (w) w->close();
    // Accepting always lets the main window close; with WA_DeleteOnClose it is then deleted.
    event->accept();
}

}  // namespace fa
