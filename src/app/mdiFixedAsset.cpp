/*
 * Runs the program's main MDI window: its menus, toolbar, status bar, polling timers and alert
 * windows. Menu items and toolbar buttons are matched by object name to rows of the shared command
 * table. runCommand handles the names listed in codeItems with code here and opens the registered
 * window of other rows. SetUserAccess and ProgramSetting show, hide and enable items from the same
 * rows by user rights and program settings. The menus and toolbar are built first because
 * connectCommands and Form_Load find items by name. When an active child has its own direct
 * "MenuBar", its menus take the place of the main window's own top menus.
 */
#include "app/mdiFixedAsset.h"
#include "acknowledgement/AcknowledgementOpeners.h"
#include "core/ErrorText.h"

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
#include "app/Commands.h"
#include "app/SystemSettingsGate.h"
#include "core/AppEvents.h"
#include "core/PdfPrinting.h"
#include "core/WindowRegistry.h"
#include "core/clsProgramSetting.h"
#include "core/clsUserAccess.h"
#include "app/frmAlarm.h"
#include "app/frmCenter.h"
#include "core/WarrantyRule.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "core/mod_Global.h"
#include "platform/db/DbError.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Ui.h"
#include "receiving/frmCAHeader.h"
#include "reports/ReportCommands.h"

namespace fa {

namespace {

// The items this window runs with its own code rather than by opening a window.
const QStringList& codeItems() {
    // These names go to isBuilt and itemsNotBuilt along with the command rows, so the items run by
    // code here count as present. ReportCommands supplies the report items.
    static const QStringList items = QStringList{QStringLiteral("mnu_Exit"), QStringLiteral("EXIT"),
                                                 QStringLiteral("mnu_UserRights"), QStringLiteral("addManual"),
                                                 QStringLiteral("PAR"), QStringLiteral("MANUALPOST"),
                                                 QStringLiteral("POST"), QStringLiteral("PRINT"),
                                                 QStringLiteral("PTRANS"), QStringLiteral("mnu_propAcceptance")} +
                                     ReportCommands::items();
    // The list is static, so it is built once, on the first call.
    return items;
}

QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    // An empty key sequence leaves the item without a shortcut.
    if (!key.isEmpty()) item->setShortcut(key);
    return item;
}

QAction* addSeparator(QMenu* menu, const char* name) {
    QAction* line = menu->addSeparator();
    line->setObjectName(QLatin1String(name));
    return line;
}

// A submenu (or a top menu when `parent` is null); `item` gets the action that
// stands for it in its parent.
QMenu* addMenu(QMenuBar* bar, QMenu* parent, const char* name, const QString& caption, QAction*& item) {
    // The name is put on both the menu and its action, so findChild<QMenu*> and
    // findChild<QAction*> each locate it by the same name.
    QMenu* menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    item = menu->menuAction();
    item->setObjectName(QLatin1String(name));
    return menu;
}

void hideItem(QAction* item) { item->setVisible(false); }

// Every poll asks only whether a row exists: after its own arguments a polled
// procedure takes 1 for "the first row only".
constexpr int kFirstRowOnly = 1;

// Today: the server date read at start-up, or the workstation's date when
// the program was not started through sign-in.
QDate serverToday() {
    // A server date that does not parse falls back to the workstation's date.
    const QDate day = datetext::parseDate(runtime().gServerDate);
    return day.isValid() ? day : QDate::currentDate();
}

QColor backColour(const QPushButton* b) { return b->palette().color(QPalette::Button); }

void setBackColour(QPushButton* b, const QColor& colour) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, colour);
    b->setPalette(p);
}

// The prompt's next colour from its current one, by the table of the button;
// a colour not in the table stays.
struct ColourStep {
    QColor from;
    QColor to;
};
void stepColour(QPushButton* button, const QVector<ColourStep>& steps) {
    // Only red, green and blue are compared, so a palette colour and a colour built from numbers
    // match when those three agree. The steps are tried in order, and the first match wins.
    const QColor now = backColour(button);
    for (const ColourStep& s : steps)
        if (s.from.rgb() == now.rgb()) {
            setBackColour(button, s.to);
            return;
        }
}

}  // namespace

mdiFixedAsset::mdiFixedAsset(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mdiFixedAsset"));
    // The window is deleted once closed, which runs the destructor's disconnect.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ProgramIcon());
    resize(1024, 700);

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(Qt::white);
    // A child window larger than the document area (a small screen) is reached
    // by scrolling the area.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Each child window opens as it places itself: one that opens maximised
    // (the Fixed Asset List) does not make every later one maximised, which
    // would take the others' own size and their fit to the area.
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(mdiArea);
    // Each activation of a child may swap the menu bar's contents.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &mdiFixedAsset::showChildMenus);

    buildMenus();
    buildToolbar();
    // buildTimers starts no timer; each one starts through its handler or another caller.
    buildTimers();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    Panel1 = new QLabel(StatusBar1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2 = new QLabel(StatusBar1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The first panel takes all but 2000 twips of the bar; the server panel the rest.
    Panel2->setMinimumWidth(int(2000 / twipsPerPixel(this)));
    // A stretch of 1 lets Panel1 take whatever width the server panel leaves.
    StatusBar1->addWidget(Panel1, 1);
    StatusBar1->addPermanentWidget(Panel2);
    setStatusBar(StatusBar1);

    // Items whose windows are not there yet start disabled.
    for (QAction* item : findChildren<QAction*>())
        if (const Command* row = findCommand(Host::Main, item->objectName()); row && !isBuilt(*row, codeItems()))
            item->setEnabled(false);
    // Items disabled above are still connected, but a disabled action cannot be triggered.
    connectCommands();
    connect(&AppEvents::instance(), &AppEvents::rightsSaved, this, &mdiFixedAsset::setPubUser);
    // Settings are loaded before rights because SetUserAccess reads m_settingOn, which
    // ProgramSetting fills.
    connect(&AppEvents::instance(), &AppEvents::settingsChanged, this, [this] {
        try {
            ProgramSetting();
            SetUserAccess();
        } catch (const std::exception& e) {
            ui::critical(errorText(e));
        }
    });

    // Form_Load comes last: it writes the panels, opens the background and calls ProgramSetting
    // and SetUserAccess, which need the items, timers and status bar made above.
    Form_Load();
}

mdiFixedAsset::~mdiFixedAsset() {
    // The document area outlives this part of the window while it closes its
    // children; their activations no longer concern the menu bar.
    mdiArea->disconnect(this);
}

// When a child is active and has its own menu bar, its top menus replace the main window's own
// menus. When that child is left, the own menus return.
void mdiFixedAsset::showChildMenus(QMdiSubWindow* active) {
    QMenuBar* bar = menuBar();
    QMenuBar* childBar = nullptr;
    if (active && active->widget())
        childBar = active->widget()->findChild<QMenuBar*>(QStringLiteral("MenuBar"), Qt::FindDirectChildrenOnly);
    QList<QAction*> wanted;
    if (childBar) wanted = childBar->actions();
    QList<QAction*> shown;
    // QPointer drops actions deleted along with a closed child, so only live actions are compared
    // and removed.
    for (const QPointer<QAction>& a : m_childMenus)
        if (a) shown << a;
    // This returns early when the wanted menus are already shown, or when none are wanted and the
    // own menus are not hidden. For example, activating the background, which has no menu bar,
    // changes nothing when nothing is swapped.
    if (wanted == shown && (!wanted.isEmpty() || m_ownMenusVisible.isEmpty())) return;

    for (QAction* a : shown) bar->removeAction(a);
    m_childMenus.clear();
    // Own menus get back the visibility saved when they were hidden, so a menu hidden by rights or
    // settings stays hidden.
    for (auto it = m_ownMenusVisible.begin(); it != m_ownMenusVisible.end(); ++it) it.key()->setVisible(it.value());
    m_ownMenusVisible.clear();
    if (wanted.isEmpty()) return;

    // Each own top action's visibility is recorded before it is hidden, which is what the restore
    // above reads.
    for (QAction* own : bar->actions()) {
        m_ownMenusVisible.insert(own, own->isVisible());
        own->setVisible(false);
    }
    for (QAction* a : wanted) {
        // The bar only shows the child's actions; they stay the child's actions.
        bar->addAction(a);
        m_childMenus << a;
    }
}

void mdiFixedAsset::buildMenus() {
    QMenuBar* bar = menuBar();
    // The main bar carries the same name that showChildMenus looks for on a child's widget.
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
    mnu_sep2 = addSeparator(entry, "mnu_sep2");
    mnu_TransactionStatus = addItem(entry, "mnu_TransactionStatus", QStringLiteral("Transaction Status"));
    mnu_Sep4 = addSeparator(entry, "mnu_Sep4");
    mnuAccessory = addItem(entry, "mnuAccessory", QStringLiteral("Add Accessory"));
    mnu_Exit = addItem(entry, "mnu_Exit", QStringLiteral("Exit"), QKeySequence(QStringLiteral("Ctrl+X")));
    // These items start hidden. SetUserAccess and ProgramSetting may show them later through their
    // command rows.
    for (QAction* item : {mnu_RIV, mnu_PO, mnuReturn, mnu_Request, addManual, mnu_Sep1, mnuStockIssue, mnu_sep2,
                          mnu_TransactionStatus, mnu_Sep4, mnuAccessory})
        hideItem(item);
    // These items are disabled as well as hidden.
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
    for (QAction* item : {mnu_AssetManagement, mnu_BuildFile, mnuBegBal, dbmanage}) hideItem(item);

    QMenu* figures = addMenu(bar, nullptr, "mnu_AssetFigures_View", QStringLiteral("Accounting Reports"),
                             mnu_AssetFigures_View);
    QMenu* lapse = addMenu(bar, figures, "mnuLapseSchedule", QStringLiteral("Lapsing Schedule"), mnuLapseSchedule);
    mnu_Depreciation = addItem(lapse, "mnu_Depreciation", QStringLiteral("Depreciation Values"));
    mnu_BukValues = addItem(lapse, "mnu_BukValues", QStringLiteral("Book Values"));
    // Hiding and disabling the menu's own action removes the whole Accounting Reports menu from
    // the bar.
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
    // mnu_General gets an empty submenu.
    addMenu(bar, oldReports, "mnu_General", QStringLiteral("General"), mnu_General);

    QMenu* stock = addMenu(bar, nullptr, "mnuStockIssuesub", QStringLiteral("Stock"), mnuStockIssuesub);
    mnuStockWDsub = addItem(stock, "mnuStockWDsub", QStringLiteral("Withdraw Spareparts/Maintenance Items"));
    mnuStockRTsub = addItem(stock, "mnuStockRTsub", QStringLiteral("Return Issued Items"));

    QMenu* fa = addMenu(bar, nullptr, "mnuFAManageSub", QStringLiteral("FA"), mnuFAManageSub);
    mnuFAItemManagerSub = addItem(fa, "mnuFAItemManagerSub", QStringLiteral("FA Items Manager"));
    mnuFASpareItemManagerSub =
        addItem(fa, "mnuFASpareItemManagerSub", QStringLiteral("Spareparts/Maintenance Items Manager"));
    for (QAction* item : {mnu_Reports, mnuStockIssuesub, mnuFAManageSub}) hideItem(item);
}

void mdiFixedAsset::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    // The toolbar cannot be hidden from the context menu: it holds Exit.
    Toolbar1->toggleViewAction()->setVisible(false);
    // Without this, the main window's default context menu would offer toolbar toggles.
    setContextMenuPolicy(Qt::NoContextMenu);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // Each button is stored in m_buttons by its key, which commandItem and connectCommands look up
    // instead of searching the children.
    auto addButton = [this](const char* key, const QString& caption, const QString& tip, QStyle::StandardPixmap icon) {
        QAction* b = Toolbar1->addAction(style()->standardIcon(icon), caption);
        b->setObjectName(QLatin1String(key));
        b->setToolTip(tip);
        m_buttons.insert(QLatin1String(key), b);
        // The key is copied into a QString so the lambda owns its own copy.
        connect(b, &QAction::triggered, this, [this, key = QString::fromLatin1(key)] { Toolbar1_ButtonClick(key); });
        return b;
    };
    // Drop-down items are stored in m_buttonMenus by key, the same way buttons are.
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
    // The divider has no object name and is in neither map, so it is connected to nothing.
    parDivider = parMenu->addAction(QString(26, QLatin1Char('_')));   // chooses nothing
    addButtonMenu(parMenu, "POST", QStringLiteral("Posting of Delivered Item(s)"));
    addButtonMenu(parMenu, "PRINT", QStringLiteral("Print Delivered && Posted Item(s)"));
    QAction* ptrans = addButtonMenu(parMenu, "PTRANS", QStringLiteral("Print Transferred Item(s)"));
    ptrans->setVisible(false);
    ptrans->setEnabled(false);
    par->setMenu(parMenu);
    // With MenuButtonPopup, clicking the button runs PAR and clicking its arrow opens the menu.
    if (auto* parButton = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(par)))
        parButton->setPopupMode(QToolButton::MenuButtonPopup);

    // The WD button is hidden, disabled and has no tooltip.
    QAction* wd = addButton("WD", QStringLiteral("Maintenance"), QString(), QStyle::SP_DriveHDIcon);
    wd->setVisible(false);
    wd->setEnabled(false);

    addButton("FA", QStringLiteral("Asset Management"), QStringLiteral("Fixed Asset Manager"),
              QStyle::SP_ComputerIcon);
    // The asset button is a plain button: its two drop-down items never show,
    // though the choice handler knows them.
    auto* faMenu = new QMenu(this);
    // The menu is attached to no button, but MGR and SM are in m_buttonMenus, so commandItem and
    // SetUserAccess still reach them.
    faMenu->setObjectName(QStringLiteral("FAMenu"));
    addButtonMenu(faMenu, "MGR", QStringLiteral("Manager"));
    addButtonMenu(faMenu, "SM", QStringLiteral("Asset Maintenance"));

    Toolbar1->addSeparator();
    addButton("EXIT", QStringLiteral("Exit Program"), QString(), QStyle::SP_DialogCloseButton);

    // Two buttons that nothing shows.
    cmdPendingRIV = new QPushButton(QStringLiteral("Pending PR"), Toolbar1);
    cmdPendingRIV->setObjectName(QStringLiteral("cmdPendingRIV"));
    // addWidget returns the widget's action; hiding that action hides the button.
    Toolbar1->addWidget(cmdPendingRIV)->setVisible(false);
    connect(cmdPendingRIV, &QPushButton::clicked, this, [this] {
        // frmPendingRIV opens as a single MDI child. frmPOPending below opens free, with no
        // document area.
        openRegisteredWindow(QStringLiteral("frmPendingRIV"), OpenAs::Child, Instances::One, this, mdiArea);
    });
    cmdPOPending = new QPushButton(QStringLiteral("Pending PO"), Toolbar1);
    cmdPOPending->setObjectName(QStringLiteral("cmdPOPending"));
    Toolbar1->addWidget(cmdPOPending)->setVisible(false);
    connect(cmdPOPending, &QPushButton::clicked, this, [this] {
        openRegisteredWindow(QStringLiteral("frmPOPending"), OpenAs::Free, Instances::One, this);
    });
}

void mdiFixedAsset::buildTimers() {
    auto timer = [this](const char* name, int interval) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(interval);
        return t;
    };
    // Intervals are in milliseconds. The prompts tick every 100, tmrCheckRIV and Timer1 every
    // 5000, and Timer2 every 500. tmrCheckRIV and Timer1 speed up to 500 once rows are found.
    tmrPromptForPR = timer("tmrPromptForPR", 100);
    tmrPromptForPO = timer("tmrPromptForPO", 100);
    tmrCheckRIV = timer("tmrCheckRIV", 5000);
    Timer1 = timer("Timer1", 5000);
    Timer2 = timer("Timer2", 500);
    connect(tmrCheckRIV, &QTimer::timeout, this, &mdiFixedAsset::tmrCheckRIV_Timer);
    connect(Timer1, &QTimer::timeout, this, &mdiFixedAsset::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &mdiFixedAsset::Timer2_Timer);
    connect(tmrPromptForPR, &QTimer::timeout, this, &mdiFixedAsset::tmrPromptForPR_Timer);
    connect(tmrPromptForPO, &QTimer::timeout, this, &mdiFixedAsset::tmrPromptForPO_Timer);
    // A requestCheckWanted event runs the check at once, outside the timer's rhythm.
    connect(&AppEvents::instance(), &AppEvents::requestCheckWanted, this, &mdiFixedAsset::tmrCheckRIV_Timer);
}

void mdiFixedAsset::connectCommands() {
    // The toolbar's buttons and drop-down items are connected as they are made.
    for (const Command& row : commandTable()) {
        // Rows of other hosts are skipped, and so are rows with neither a window nor a what.
        if (row.host != Host::Main || (row.window.isEmpty() && row.what.isEmpty())) continue;
        // Buttons and drop-down items were connected in buildToolbar. Connecting them again would
        // run the command twice per click.
        if (m_buttons.contains(row.item) || m_buttonMenus.contains(row.item)) continue;
        // A row whose item has no matching action is skipped.
        if (QAction* item = findChild<QAction*>(row.item))
            connect(item, &QAction::triggered, this, [this, name = row.item] { runCommand(name); });
    }
}

QAction* mdiFixedAsset::commandItem(const QString& name) const {
    // Buttons are looked up first, then drop-down items, then any child action, so a name found in
    // both maps resolves to the button.
    if (QAction* b = m_buttons.value(name)) return b;
    if (QAction* b = m_buttonMenus.value(name)) return b;
    return findChild<QAction*>(name);
}

void mdiFixedAsset::runCommand(const QString& name) {
    // Names without a command row do nothing.
    const Command* row = findCommand(Host::Main, name);
    if (!row) return;
    if (!row->actsAs.isEmpty()) {
        // A button whose menu item is enabled acts as that item.
        QAction* item = commandItem(row->actsAs);
        // A toolbar button whose row names a menu item triggers that item only when it is enabled,
        // so the button cannot do what rights have disabled. The item's own triggered connection
        // then calls runCommand with the item's name.
        if (item && item->isEnabled()) item->trigger();
        return;
    }
    // Rows whose windows are not built do nothing, with no message.
    if (!isBuilt(*row, codeItems())) return;
    // An error of a command is shown; the program goes on.
    try {
        if (name == QLatin1String("mnu_Exit")) {
            exitProgram(QStringLiteral("Are you sure you want to exit the FIXED ASSET program ?"));
        } else if (name == QLatin1String("EXIT")) {
            exitProgram(QStringLiteral("Are you sure you want to exit the program?"));
        } else if (name == QLatin1String("mnu_UserRights")) {
            SystemSettingsGate(*this);
        } else if (ReportCommands(this).run(name)) {
        } else if (isAcknowledgementOpener(name)) {
            // Sets the window's mode before it opens modally.
            openAcknowledgement(name, this);
        } else if (!row->window.isEmpty()) {
            // "Beginning Balance" opens the Fixed Asset List in beginning-balance
            // mode; its other openers leave that mode.
            if (row->window == QLatin1String("frmAssetManager"))
                runtime().gBeginningBalanceMode = name == QLatin1String("mnuBegBal");
            // The receiving list is a window of its own without owner: it
            // does not stay above the main window and its document windows.
            std::function<void(QWidget&)> prepare = [row](QWidget& w) {
                // When the row has a property, it is set to the row's value; constData gives
                // setProperty its char name.
                if (!row->property.isEmpty()) w.setProperty(row->property.constData(), row->value);
                if (auto* list = qobject_cast<frmCAHeader*>(&w)) list->standFree();
            };
            // The row supplies how the window opens and how many instances are allowed. prepare is
            // handed over with the window.
            openRegisteredWindow(row->window, row->how, row->instances, this, mdiArea, prepare);
        }
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
}

QString mdiFixedAsset::caption(const QString& companyTitle) {
    // Parts missing from the version read as 0, so "2.4" becomes "2.4.0".
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    const QString numbers = QStringLiteral("%1.%2.%3")
                                .arg(version.majorVersion())
                                .arg(version.minorVersion())
                                .arg(version.microVersion());
    // For a company title "ABC" and version 2.4.1, the title is "Fixed Asset and Management System
    // - ABC ver.2.4.1".
    return QStringLiteral("Fixed Asset and Management System - ") + companyTitle + QStringLiteral(" ver.") + numbers;
}

void mdiFixedAsset::Form_Load() {
    const RuntimeState& rt = runtime();
    try {
        // Everything here shares one try. An error while writing the login line skips the
        // background, settings, rights and alerts, and shows a Main Form Load Error.
        SaveUserLog(QStringLiteral("Login User : ") + rt.gEmployeeCode);

        const clsCurrentUser* user = rt.gCurrentUser;
        // A null current user leaves the name empty and the server panel reading only "SERVER : ".
        const QString name = user ? user->employeename : QString();
        const QString server = user ? user->ServerName : QString();
        Panel1->setText(rt.gEmployeeCode + QStringLiteral(" - ") + ProperCase(name));
        Panel2->setText((QStringLiteral("Server : ") + server).toUpper());

        setWindowTitle(caption(rt.gCompanyTitle));

        // The widget has no parent; addSubWindow places it in a frame.
        Center = new frmCenter;
        QMdiSubWindow* frame = mdiArea->addSubWindow(Center, Qt::FramelessWindowHint);
        frame->setObjectName(QStringLiteral("frmCenterFrame"));
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // The frame takes the fixed size that frmCenter set for itself.
        frame->resize(Center->size());
        // Showing the frame runs frmCenter's showEvent, which places it and hooks its activation.
        frame->show();

        // Settings are loaded before rights, as in the settingsChanged handler.
        ProgramSetting();
        SetUserAccess();

        CheckMaintenanceAlert();
        // gWarrantyAlertOn was just loaded by ProgramSetting, so the warranty check follows the
        // current setting.
        if (rt.gWarrantyAlertOn) CheckWarrantyAlert();
        // The site that saves orders as PDF files has the PDF printer set up.
        if (rt.gClientName == QLatin1String("VOLK")) registerPDFCreator();
    } catch (const std::exception& e) {
        ui::message(errorText(e), ui::kAppTitle + QStringLiteral(".Main Form Load Error."), ui::Icon::Critical,
                    ui::Buttons::Ok, this);
    }
}

mdiFixedAsset* mdiFixedAsset::instance() {
    // Returns the first top-level mdiFixedAsset, or null when none exists, such as after it has
    // been closed and deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<mdiFixedAsset*>(w)) return main;
    return nullptr;
}

void mdiFixedAsset::OpenPendingPRLines() {
    openRegisteredWindow(QStringLiteral("frmPendingRIV"), OpenAs::Child, Instances::One, this, mdiArea);
    // The PO command goes through runCommand, so its build check applies as it does for the menu
    // item.
    runCommand(QStringLiteral("mnu_PO"));
}

void mdiFixedAsset::OpenPendingRequests() {
    openRegisteredWindow(QStringLiteral("frmPending"), OpenAs::Free, Instances::One, this, mdiArea);
}

void mdiFixedAsset::OpenNewGatePass() {
    openRegisteredWindow(QStringLiteral("frmGatePass"), OpenAs::Free, Instances::One, this, mdiArea,
                         [](QWidget& w) { w.setProperty("ModeForm", QStringLiteral("1")); });
}

void mdiFixedAsset::OpenGatePassLookup() {
    openRegisteredWindow(QStringLiteral("frmGatePass"), OpenAs::Free, Instances::One, this, mdiArea,
                         [](QWidget& w) { w.setProperty("ModeForm", QStringLiteral("2")); });
}

QStringList mdiFixedAsset::itemsNotBuiltYet() { return itemsNotBuilt(Host::Main, codeItems()); }

void mdiFixedAsset::setEnabledIfBuilt(QAction* item, bool enabled) {
    const Command* row = findCommand(Host::Main, item->objectName());
    // An item without a command row is enabled as asked. One with a row also needs its window to
    // be built, so a granted item that is not built stays disabled.
    item->setEnabled(enabled && (!row || isBuilt(*row, codeItems())));
}

// args is taken by value, so appending to it does not touch the caller's list.
std::optional<bool> mdiFixedAsset::pollHasRows(const QString& procedure, QVariantList args) {
    Database* db = runtime().gConnection;
    // Inside another routine's transaction (a tick while its message box is
    // open) a failing query would doom that transaction: wait for the next tick.
    if (!db || !db->isOpen() || db->transactionDepth() > 0) return std::nullopt;
    // The row limit goes last. For example, spFA_LoadRIVList receives "6", five empty strings and
    // then 1.
    args << kFirstRowOnly;
    try {
        emit pollQueried(procedure);
        const bool found = !db->call(procedure, args).isEmpty();
        // A success resets the flag, so the next failure is logged again.
        m_pollFailing = false;
        return found;
    } catch (const std::exception& e) {
        // Nothing is shown: a poll every half second would pile up boxes.
        if (!m_pollFailing) qWarning("Polling %s failed: %s", qPrintable(procedure), qPrintable(errorText(e)));
        m_pollFailing = true;
        return std::nullopt;
    }
}

void mdiFixedAsset::tmrCheckRIV_Timer() {
    // The check runs only while the PO item is enabled.
    if (mnu_PO->isEnabled()) {
        // With the flag at "0", the timer stops and the handler returns before the restart below,
        // so a requestCheckWanted event does not start it again either.
        if (runtime().gNewRequestFlag == QLatin1String("0")) {
            tmrCheckRIV->stop();
            return;
        }
        const std::optional<bool> pending =
            pollHasRows(QStringLiteral("spFA_LoadRIVList"),
                        {QStringLiteral("6"), QString(), QString(), QString(), QString(), QString()});
        if (!pending) return;   // the timers stay as they were
        // Found rows start Timer1 and speed this timer up to 500 ms. No rows leave both as they
        // are: nothing here slows them down again.
        if (*pending) {
            if (!Timer1->isActive()) Timer1->start();
            if (tmrCheckRIV->interval() != 500) tmrCheckRIV->setInterval(500);
        }
    }
    // This restart matters when the handler runs from requestCheckWanted or after SetUserAccess
    // stopped the timer. With the PO item disabled, the timer keeps ticking and only reaches this
    // line.
    if (!tmrCheckRIV->isActive()) tmrCheckRIV->start();
}

void mdiFixedAsset::Timer1_Timer() {
    const std::optional<bool> pending = pollHasRows(QStringLiteral("spFA_LoadRequestList"), {});
    // A skipped or failed poll counts as no rows. Timer1 only ever speeds up here.
    if (pending.value_or(false) && Timer1->interval() != 500) Timer1->setInterval(500);
}

void mdiFixedAsset::Timer2_Timer() {
    // The poll runs only while the receiving item is enabled.
    if (!mnu_CA->isEnabled()) return;
    const std::optional<bool> open =
        pollHasRows(QStringLiteral("spFA_LoadPOHeader"), {QStringLiteral("1"), QString(), QString()});
    if (open.value_or(false) && Timer2->interval() != 500) Timer2->setInterval(500);
}

void mdiFixedAsset::tmrPromptForPR_Timer() {
    if (!pollHasRows(QStringLiteral("spFA_CheckForPR"), {}).value_or(false)) return;
    // The face colour comes from the application palette, so the first step matches a button still
    // on its default colour. After that, the button alternates light and orange on every 100 ms
    // tick that finds rows.
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor light(0xFF, 0xC0, 0x80);
    const QColor orange(0xFF, 0x80, 0x00);
    stepColour(cmdPendingRIV, {{face, light}, {orange, light}, {light, orange}});
}

void mdiFixedAsset::tmrPromptForPO_Timer() {
    if (!pollHasRows(QStringLiteral("spFA_CheckForOrder"), {}).value_or(false)) return;
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor green(0x00, 0xFF, 0x00);
    const QColor yellow(0xFF, 0xFF, 0x00);
    // The button goes from the face colour to green, then alternates green and yellow.
    stepColour(cmdPOPending, {{face, green}, {green, yellow}, {yellow, green}});
}

void mdiFixedAsset::CheckMaintenanceAlert() {
    Database& db = *runtime().gConnection;
    // Any row raises the alert. A query error is not caught here; it reaches the caller, such as
    // Form_Load's catch.
    if (!db.call(QStringLiteral("spFA_CheckMaintenanceDate"), {serverToday(), kFirstRowOnly}).isEmpty())
        raiseAlert(QStringLiteral("MAINTENANCE"));
}

void mdiFixedAsset::CheckWarrantyAlert() {
    if (anyWarrantyEnds(*runtime().gConnection, serverToday())) raiseAlert(QStringLiteral("WARRANTYEND"));
}

frmAlarm* mdiFixedAsset::alarm(const QString& alertType) const {
    // Open: not closed by the user (the main window itself may not be shown yet).
    frmAlarm* w = m_alarms.value(alertType);
    // The frame is the alarm's parent. A frame that is missing or hidden counts as closed.
    return w && w->parentWidget() && !w->parentWidget()->isHidden() ? w : nullptr;
}

void mdiFixedAsset::raiseAlert(const QString& alertType) {
    // Each kind of alert has a window of its own, with its own notice and click.
    if (frmAlarm* open = alarm(alertType)) {
        // An open alert of the same type is activated again instead of opening a second window.
        mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        return;
    }
    auto* w = new frmAlarm;
    w->AlertType = alertType;
    // Rights are read before Form_Load, so the warranty notice is right the first time it shows.
    if (alertType == QLatin1String("WARRANTYEND")) w->setListAllowed(mayOpenWarrantyList());
    QMdiSubWindow* frame = mdiArea->addSubWindow(
        w, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(w->windowTitle());
    // The frame is fitted around the alarm's own size.
    frame->adjustSize();
    connect(w, &frmAlarm::noticeClicked, this, [this](const QString& type) {
        try {
            if (type == QLatin1String("MAINTENANCE")) {
                OpenMaintenanceList();
            } else if (type == QLatin1String("WARRANTYEND")) {
                // The rights may have changed since the alert was raised: the
                // notice says so, and only a user who may open the list gets it.
                const bool allowed = mayOpenWarrantyList();
                // An open alert's notice is updated before the list opens, so a user whose rights
                // were taken away sees the changed notice and not the list.
                if (frmAlarm* open = alarm(type)) open->setListAllowed(allowed);
                if (allowed) OpenWarrantyList();
            }
        } catch (const std::exception& e) {
            ui::critical(errorText(e), ui::kAppTitle, this);
        }
    });
    // Inserting replaces any entry left by an earlier window of the same type that has since been
    // closed.
    m_alarms.insert(alertType, w);
    // The main window's height is passed so Form_Load can place the alert inside it.
    w->Form_Load(height());
    frame->show();
}

bool mdiFixedAsset::mayOpenWarrantyList() const {
    const QMetaObject* type = WindowRegistry::type(QStringLiteral("frmAssetManager"));
    // An unregistered list counts as allowed. A registered one is allowed when windowRefusal
    // returns no text.
    return !type || windowRefusal(*type, this).isEmpty();
}

void mdiFixedAsset::OpenTransactionStatus() {
    openRegisteredWindow(QStringLiteral("frmFlash"), OpenAs::Free, Instances::One, this, mdiArea);
}

void mdiFixedAsset::OpenMaintenanceList() {
    // Nothing until the maintenance-due list is part of the program.
    openRegisteredWindow(QStringLiteral("frmMaintenanceList"), OpenAs::Modal, Instances::One, this, mdiArea);
}

void mdiFixedAsset::OpenWarrantyList() {
    // Nothing until the Fixed Asset List, with its ModeForm, is part of the program.
    const QString list = QStringLiteral("frmAssetManager");
    const QMetaObject* type = WindowRegistry::type(list);
    // When the list is unregistered or has no ModeForm property, nothing opens.
    if (!type || type->indexOfProperty("ModeForm") < 0) return;
    openRegisteredWindow(list, OpenAs::Child, Instances::One, this, mdiArea,
                         [](QWidget& w) { w.setProperty("ModeForm", QStringLiteral("WARRANTYEND")); });
}

void mdiFixedAsset::SetUserAccess() {
    RuntimeState& rt = runtime();
    clsUserAccess rights;
    // The trimmed employee code is used, so padding does not change which rights are loaded.
    rights.LoadSettings(rt.gEmployeeCode.trimmed());

    for (const Command& row : commandTable()) {
        // Rows with Access::None and rows whose items do not exist are skipped.
        if (row.host != Host::Main || row.access == Access::None) continue;
        QAction* item = commandItem(row.item);
        if (!item) continue;
        const bool granted = rights.CanAccess(row.right);
        // A row may tie its right to being enabled, shown or both. A denied Show-only row is
        // hidden but keeps its enabled state.
        if (row.access == Access::Enable || row.access == Access::EnableAndShow) setEnabledIfBuilt(item, granted);
        if (row.access == Access::Show || row.access == Access::EnableAndShow) item->setVisible(granted);
    }
    rt.gCanDeleteItem = rights.CanAccess(QStringLiteral("15"));
    // Each rights load stops the three polls. tmrCheckRIV starts again when its handler runs, for
    // example from requestCheckWanted.
    tmrCheckRIV->stop();
    Timer1->stop();
    Timer2->stop();
    rt.gCanSetAssetStatus = rights.CanAccess(QStringLiteral("34"));
    // Items shown by a program setting alone follow the settings loaded last.
    for (const Command& row : commandTable())
        if (row.host == Host::Main && !row.setting.isEmpty() && row.right.isEmpty())
            if (QAction* item = commandItem(row.item)) item->setVisible(m_settingOn.value(row.setting));
    // An open warranty alert's notice follows the rights too.
    if (frmAlarm* open = alarm(QStringLiteral("WARRANTYEND"))) open->setListAllowed(mayOpenWarrantyList());
}

void mdiFixedAsset::ProgramSetting() {
    RuntimeState& rt = runtime();
    clsProgramSetting settings;
    settings.LoadProgamSetting();
    auto on = [&](const char* id) { return settings.CanAccess(QLatin1String(id)); };

    // The map is cleared and refilled, so a setting no row uses any more is not kept.
    m_settingOn.clear();
    for (const Command& row : commandTable()) {
        if (row.host != Host::Main || row.setting.isEmpty()) continue;
        m_settingOn.insert(row.setting, on(qPrintable(row.setting)));
        // This visibility holds for setting-only rows. SetUserAccess afterwards overrides rows
        // that also carry a right with Show access.
        if (QAction* item = commandItem(row.item)) item->setVisible(m_settingOn.value(row.setting));
    }
    rt.gUseInventoryItems = on("14");
    rt.gDepartmentSource = settings.programSettingvalue(QStringLiteral("16"));
    rt.gShowAssetRepair = on("7");
    rt.gShowAssetTransfer = on("6");
    rt.gUseNewReportDialogs = on("17");
    // The supplier source is stored as the text "True" or "False", not as a bool.
    rt.gSupplierSource = on("QSF") ? QStringLiteral("True") : QStringLiteral("False");
    rt.gAssetWideTagSeries = on("19");
    // Tag printing is set on whatever the settings say.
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
    rt.gNumberWithMonth = on("38");
    rt.gYearlyTagSeries = on("39");
    rt.gAllowManualReceivingNoPO = on("40");
    rt.gJOItemEditable = on("41");
    rt.gUsePOETA = on("42");
}

// Both toolbar paths go through runCommand, so a button's actsAs row is honoured.
void mdiFixedAsset::Toolbar1_ButtonClick(const QString& key) { runCommand(key); }

void mdiFixedAsset::Toolbar1_ButtonMenuClick(const QString& key) { runCommand(key); }

void mdiFixedAsset::writeLogoutLine() {
    // The flag keeps the logout line from being written twice when exitProgram is followed by
    // closeEvent.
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
    // Answering no keeps the program running without writing a logout line.
    if (!ui::question(question, QStringLiteral("Verification"), ui::Icon::Question, this)) return;
    writeLogoutLine();
    // The program ends at once: no window is asked whether it may close. The
    // receiving list, a window without owner, would outlive this window (whose
    // own windows go with it): it is closed with it, as the close box does.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // frmCAHeader windows are closed, which runs their own close handling. Other visible
        // windows are only hidden.
        if (qobject_cast<frmCAHeader*>(w)) w->close();
        else if (w->isVisible()) w->hide();
    }
    // quit ends the event loop; main then calls EndProgram.
    QCoreApplication::quit();
}

void mdiFixedAsset::closeEvent(QCloseEvent* event) {
    writeLogoutLine();
    // Closing the main window closes every other window of the program; it
    // cannot be cancelled.
    mdiArea->closeAllSubWindows();
    // QPointer is used because closing one window may delete another still in the list.
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !qobject_cast<QMenu*>(w)) others << w;
    for (const QPointer<QWidget>& w : others)
        if (w) w->close();
    // The close is always accepted.
    event->accept();
}

}  // namespace fa
