#include "app/Commands.h"

#include <algorithm>

#include "app/SystemSettingsGate.h"
#include "app/mfrmRequestsForm.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/clsUserAccess.h"
#include "masters/frmUserSettings.h"
#include "platform/ui/Ui.h"
#include "reports/ReportCommands.h"

namespace fa {

namespace {

// Short forms for the table.
Command win(const char* item, const char* group, const char* window, OpenAs how = OpenAs::Child,
            Instances instances = Instances::One) {
    Command c;
    c.item = QLatin1String(item);
    c.group = QLatin1String(group);
    c.window = QLatin1String(window);
    c.how = how;
    c.instances = instances;
    return c;
}

Command code(const char* item, const char* group, const char* what) {
    Command c;
    c.item = QLatin1String(item);
    c.group = QLatin1String(group);
    c.what = QLatin1String(what);
    return c;
}

// A submenu, or an item that opens nothing.
Command menu(const char* item) {
    Command c;
    c.item = QLatin1String(item);
    return c;
}

Command button(const char* key, const char* actsAs) {
    Command c;
    c.item = QLatin1String(key);
    c.actsAs = QLatin1String(actsAs);
    return c;
}

Command right(Command c, const char* id, Access access) {
    c.right = QLatin1String(id);
    c.access = access;
    return c;
}

Command setting(Command c, const char* id) {
    c.setting = QLatin1String(id);
    return c;
}

// The window gets `property` = `value` before it is shown.
Command with(Command c, const char* property, const char* value) {
    c.property = QByteArray(property);
    c.value = QLatin1String(value);
    return c;
}

Command requests(Command c) {
    c.host = Host::Requests;
    return c;
}

const char* const kRequests = "Purchase requests";
const char* const kOrders = "Purchase orders";
const char* const kReceiving = "Receiving";
const char* const kPosting = "Acknowledgement and posting";
const char* const kRegister = "Asset register";
const char* const kMaintenance = "Maintenance and gate passes";
const char* const kStock = "Spare parts stock";
const char* const kMasters = "Master files";
const char* const kStatus = "Transaction status";
const char* const kReports = "Reports";
const char* const kRequestsOnly = "Requests-only window";

constexpr Access EnableAndShow = Access::EnableAndShow;
constexpr Access Enable = Access::Enable;
constexpr Access Show = Access::Show;

// An item of the main window that opens the Fixed Asset List: always the
// normal list, so one left open in another mode becomes the normal list.
Command assetList(const char* item) { return with(win(item, kRegister, "frmAssetManager"), "ModeForm", ""); }

// The rows of one submenu (or one toolbar button's drop-down), in order.
QVector<Command> under(const char* parent, QVector<Command> rows) {
    for (Command& c : rows) c.parent = QLatin1String(parent);
    return rows;
}

// An item that runs code to open `window`, modally.
Command opens(Command c, const char* window) {
    c.window = QLatin1String(window);
    c.how = OpenAs::Modal;
    return c;
}

QVector<Command> buildTable() {
    const char* const ack = "frmAssetManagerLookUp";
    QVector<Command> table;
    // "&Transaction Entry"
    table << menu("mnu_TransactionEntry");
    table << under("mnu_TransactionEntry", {
        right(win("mnu_RIV", kRequests, "frmRIVHeader"), "1", EnableAndShow),
        right(win("mnu_PO", kOrders, "frmPOHeader"), "2", EnableAndShow),
        right(win("mnu_CA", kReceiving, "frmCAHeader", OpenAs::Free), "3", EnableAndShow),
        win("mnuReturn", kStock, "frmRetHeader"),
        win("mnu_Request", kRequests, "frmRequest", OpenAs::Free),
        right(opens(code("mnu_propAcceptance", kPosting, "opens the acknowledgement window in the last mode"), ack),
              "21", EnableAndShow),
        right(opens(code("addManual", kPosting, "opens the acknowledgement window for manual posting"), ack), "14",
              EnableAndShow),
        right(menu("mnuStockIssue"), "5", Enable),
    });
    table << under("mnuStockIssue", {
        with(win("mnuStockWD", kStock, "frmWDHeader", OpenAs::Modal), "TransClass", "WD"),
        win("mnuStockRT_NonFA", kStock, "frmRetHeader"),
        with(win("mnuStockRT", kStock, "frmWDHeader", OpenAs::Modal), "TransClass", "RT"),
    });
    table << under("mnu_TransactionEntry", {right(menu("mnuFAManage"), "4", Enable)});
    table << under("mnuFAManage", {
        assetList("mnuFAItemManager"),
        win("mnuFASpareItemManager", kStock, "frmAssetMatrialsCountsheet", OpenAs::Modal),
        win("mnuAssetMaintenance", kMaintenance, "frmAMHeader"),
        right(win("mnuGatePass", kMaintenance, "frmGatePassHeader", OpenAs::Modal), "13", EnableAndShow),
    });
    table << under("mnu_TransactionEntry", {
        win("mnu_TransactionStatus", kStatus, "frmFlash", OpenAs::Free),
        right(win("mnuAccessory", kPosting, "frmAssetAccessory"), "4", Enable),
        code("mnu_Exit", "", "ends the program"),
    });

    // "&Maintenance"
    table << menu("mnu_Maintenance");
    table << under("mnu_Maintenance", {
        assetList("mnu_AssetManagement"),
        menu("mnu_BuildFile"),
        right(win("mnu_MasterItem", kMasters, "frmBuildItem", OpenAs::Free), "8", Enable),
        right(win("mnu_AccountCode", kMasters, "frmBuildAccount", OpenAs::Free), "9", Enable),
        right(win("mnu_MajorCategory", kMasters, "frmBuildMajorCategory", OpenAs::Free, Instances::NewEachTime), "10",
              Enable),
        right(win("mnu_Department", kMasters, "frmBuildDepartment", OpenAs::Free), "11", EnableAndShow),
        right(win("mnu_Supplier", kMasters, "frmBuildSupplier", OpenAs::Free), "12", EnableAndShow),
        win("mnuUOM", kMasters, "frmBuildUOM", OpenAs::Modal, Instances::NewEachTime),
        win("mnuAudit", kMasters, "frmAuditTrailLogs", OpenAs::Modal, Instances::NewEachTime),
        right(win("mnu_GeneralSetting", "", "mfrmMainProgSettings", OpenAs::Free), "6", Enable),
        code("mnu_UserRights", "", "the System Settings gate"),
        assetList("mnuBegBal"),
        win("dbmanage", kMasters, "frmDBManager", OpenAs::Free),
    });

    // "Accounting Reports" (hidden)
    table << menu("mnu_AssetFigures_View");
    table << under("mnu_AssetFigures_View", {menu("mnuLapseSchedule")});
    table << under("mnuLapseSchedule", {
        with(win("mnu_Depreciation", kReports, "frmDepr_5Years", OpenAs::Free), "menuStrType", "1"),
        with(win("mnu_BukValues", kReports, "frmDepr_5Years", OpenAs::Free), "menuStrType", "2"),
    });

    // "&Reports"
    table << right(menu("mnu_ReportsFA"), "32", Show);
    table << under("mnu_ReportsFA", {
        code("mnu_CountSheet", kReports, "count-sheet report"),
        setting(code("mnu_DOHEquipment", kReports, "list of equipment report"), "10"),
        menu("assetReportby"),
    });
    table << under("assetReportby", {
        code("Summary", kReports, "asset report, summary by department"),
        code("SummaryByCategory", kReports, "asset report, summary by category"),
        menu("SummaryByItem"),
        code("department", kReports, "asset report, detailed by department"),
        code("mnuDetByCategory", kReports, "asset report, detailed by category"),
    });
    table << under("mnu_ReportsFA", {menu("mnu_Depreciationrep")});
    table << under("mnu_Depreciationrep", {
        code("mnuDepreciation", kReports, "depreciation expense report"),
        setting(code("mnuLapsingSummary", kReports, "lapsing summary report"), "37"),
    });
    table << under("mnu_ReportsFA", {right(menu("mnu_RIVReport"), "1", Show)});
    table << under("mnu_RIVReport", {
        code("mnuAllPrs", kReports, "purchase-request report"),
        code("mnuPendingPR", kReports, "purchase-request report"),
        code("MnuPostedPR", kReports, "purchase-request report"),
        code("mnuCancelledPR", kReports, "purchase-request report"),
    });
    table << under("mnu_ReportsFA", {
        right(code("mnu_POReport", kReports, "purchase-order report"), "2", Show),
        setting(right(menu("mnu_CAReport"), "3", Show), "11"),
    });
    table << under("mnu_CAReport", {
        code("mnuRegular", kReports, "equipment received report"),
        code("mnuJobOrder", kReports, "equipment received report"),
        code("mnuEmergency", kReports, "equipment received report"),
        code("mnuFree", kReports, "equipment received report"),
        code("mnuDonation", kReports, "equipment received report"),
    });
    table << under("mnu_ReportsFA", {
        setting(win("mnu_YearEnd", kReports, "frmReportYearEnd", OpenAs::Free), "12"),
        code("mnu_GatePassReport", kReports, "gate-pass report"),
        setting(code("mnuEquipmentSchedule", kReports, "equipment schedule report"), "29"),
        setting(win("mnu_PAR", kReports, "frmReportEntry", OpenAs::Free, Instances::NewEachTime), "35"),
        win("mduPropBarcode", kReports, "frmPropertyBarcodePrint", OpenAs::Free, Instances::NewEachTime),
    });

    // "Reports" (hidden)
    table << menu("mnu_Reports");
    table << under("mnu_Reports", {menu("mnu_FixedAsset")});
    table << under("mnu_FixedAsset", {
        win("mnu_AccountCodeMajorCategory", kReports, "frmReportAccountMajorCategory"),
        menu("mnu_YearEnd1"),
    });
    table << under("mnu_Reports", {menu("mnu_AssetFigures")});
    table << under("mnu_AssetFigures", {win("mnu_BookValues", kReports, "frmReportBookValues", OpenAs::Free)});
    table << under("mnu_Reports", {menu("mnu_General")});

    // "Stock" and "FA" (hidden)
    table << menu("mnuStockIssuesub");
    table << under("mnuStockIssuesub", {
        with(win("mnuStockWDsub", kStock, "frmWDHeader", OpenAs::Modal), "TransClass", "WD"),
        with(win("mnuStockRTsub", kStock, "frmWDHeader", OpenAs::Modal), "TransClass", "RT"),
    });
    table << menu("mnuFAManageSub");
    table << under("mnuFAManageSub", {
        assetList("mnuFAItemManagerSub"),
        win("mnuFASpareItemManagerSub", kStock, "frmAssetMatrialsCountsheet", OpenAs::Modal),
    });

    // The toolbar and its drop-down items.
    table << right(button("PRS", "mnu_RIV"), "1", EnableAndShow);
    table << right(button("PO", "mnu_PO"), "2", EnableAndShow);
    table << right(button("CA", "mnu_CA"), "3", EnableAndShow);
    table << right(opens(code("PAR", kPosting, "opens the acknowledgement window for posting"), ack), "21",
                   EnableAndShow);
    table << under("PAR", {
        right(opens(code("MANUALPOST", kPosting, "opens the acknowledgement window for manual posting"), ack), "31",
              Show),
        opens(code("POST", kPosting, "opens the acknowledgement window for delivered units"), ack),
        opens(code("PRINT", kPosting, "opens the acknowledgement window for receipts"), ack),
        opens(code("PTRANS", kPosting, "opens the acknowledgement window for transfer receipts"), ack),
    });
    table << right(button("WD", "mnuStockWD"), "5", Enable);
    table << right(assetList("FA"), "4", Enable);
    table << under("FA", {
        assetList("MGR"),
        win("SM", kMaintenance, "frmAMHeader"),
    });
    table << code("EXIT", "", "ends the program");

    // The requests-only window: every window opens modally over it.
    table << requests(menu("mnuTrans"));
    table << under("mnuTrans", {
        requests(win("mnuPurchReq", kRequestsOnly, "frmRIVHeader", OpenAs::Modal)),
        requests(win("mnuRepReq", kRequestsOnly, "frmAssetRepairRequest", OpenAs::Modal)),
        requests(win("mnuTransReq", kRequestsOnly, "frmAssetTransferRequest", OpenAs::Modal)),
    });
    table << requests(code("mnuSetting", "", "the user settings"));
    table << requests(code("mnuExit", "", "ends the program"));
    table << requests(button("PurchReq", "mnuPurchReq"));
    table << requests(button("RepReq", "mnuRepReq"));
    table << requests(button("TransReq", "mnuTransReq"));
    table << requests(code("Exit", "", "ends the program"));
    return table;
}

}  // namespace

const QVector<Command>& commandTable() {
    static const QVector<Command> table = buildTable();
    return table;
}

const Command* findCommand(Host host, const QString& item) {
    for (const Command& c : commandTable())
        if (c.host == host && c.item == item) return &c;
    return nullptr;
}

bool isBuilt(const Command& command, const QStringList& codeItems) {
    if (!command.actsAs.isEmpty()) {
        const Command* target = findCommand(command.host, command.actsAs);
        return target && isBuilt(*target, codeItems);
    }
    if (!command.window.isEmpty()) return WindowRegistry::has(command.window);
    if (!command.what.isEmpty()) return codeItems.contains(command.item);
    return true;   // a submenu or an item that opens nothing
}

QStringList itemsNotBuilt(Host host, const QStringList& codeItems) {
    QStringList items;
    for (const Command& c : commandTable())
        if (c.host == host && !isBuilt(c, codeItems)) items << c.item;
    return items;
}

QStringList rightsOnTheWay(const Command& command) {
    QStringList rights;
    const Command* c = &command;
    // A submenu never holds itself; the depth bounds a table that would.
    for (int depth = 0; c && depth < 8; ++depth) {
        if (!c->right.isEmpty() && c->access != Access::None && !rights.contains(c->right)) rights << c->right;
        c = c->parent.isEmpty() ? nullptr : findCommand(c->host, c->parent);
    }
    rights.sort();
    return rights;
}

namespace {

// Windows that no main-window item opens, or only an item that no right
// governs (which the main window never shows): each takes the rights of the
// window it is reached from, with the right of its own button if it has one.
// `from` may name a main-window item instead: its rights on the way.
struct Behind {
    const char* window;
    const char* from;
    const char* right = nullptr;
};
const Behind kBehind[] = {
    // The Fixed Asset List's actions: asset status (with right 34, which its
    // button and its menu entry ask for), repair, transfer, depreciation,
    // tags, and the asset its double-click opens in the acknowledgement window.
    {"frmAssetStatus", "frmAssetManager", "34"},
    {"frmAssetRepair", "frmAssetManager"},
    {"frmAssetTransfer", "frmAssetManager"},
    {"frmAssetDepRecompute", "frmAssetManager"},
    {"frmPrintPN", "frmAssetManager"},
    {"frmAssetManagerLookUp", "frmAssetManager"},
    // The maintenance entry: the maintenance list's New and Edit, and its New
    // through the Fixed Asset List picking the assets.
    {"frmAMDetail", "frmAMHeader"},
    // The gate-pass entry: the gate-pass list's Edit, and its New through the
    // Fixed Asset List picking the assets.
    {"frmGatePassDetails", "frmGatePassHeader"},
    // The purchase orders the receiving entry picks from.
    {"frmPOList", "frmCAHeader"},
    // The purchase-request entry: the request list's New and Edit (the
    // pending department requests and the materials list, which no user
    // reaches, open it too: a new request from them needs the same right).
    {"frmRIVDetail", "frmRIVHeader"},
    {"frmStockTransReqDetail", "frmStockTransReqHeader"},

    // Windows that no user reaches (hidden items, buttons never shown,
    // openers nothing calls) take the rights of the window whose work they
    // do, so that no new way in passes by the rights.
    {"frmRequest", "frmRIVHeader"},               // department requests become purchase requests
    {"frmPending", "frmRIVHeader"},
    {"frmStockTransReqHeader", "frmRIVHeader"},   // stock transfer requests, kept as requisitions
    {"frmPendingRIV", "frmPOHeader"},             // the lines the purchasing clerk orders
    {"frmPOPending", "frmPOHeader"},
    {"frmFlash", "frmPOHeader"},                  // requests waiting for orders, orders for receiving
    {"frmGatePass", "frmGatePassHeader"},
    {"frmAssetMatrialsMain", "frmAssetMatrialsCountsheet"},
    // The data manager lists the master files of these windows.
    {"frmDBManager", "frmBuildAccount"},
    {"frmDBManager", "frmBuildMajorCategory"},
    {"frmDBManager", "frmBuildDepartment"},
    {"frmDBManager", "frmBuildSupplier"},
    // Depreciation, book-value and inventory reports: the Reports menu's right.
    {"frmDepr_5Years", "mnu_ReportsFA"},
    {"frmDepr_10Years", "mnu_ReportsFA"},
    {"frmReportBookValues", "mnu_ReportsFA"},
    {"frmReportDepreciationValues", "mnu_ReportsFA"},
    {"frmReportAccountMajorCategory", "mnu_ReportsFA"},
};

// Adds a set of rights as one more way in, keeping only the smallest sets: a
// set that holds another adds nothing.
void addWayIn(QVector<QStringList>& sets, QStringList rights) {
    rights.sort();
    for (const QStringList& set : sets)
        if (std::all_of(set.cbegin(), set.cend(), [&](const QString& r) { return rights.contains(r); })) return;
    sets.erase(std::remove_if(sets.begin(), sets.end(),
                              [&](const QStringList& set) {
                                  return std::all_of(rights.cbegin(), rights.cend(),
                                                     [&](const QString& r) { return set.contains(r); });
                              }),
               sets.end());
    sets << rights;
}

// The ways in through the main window's items, by window.
const QHash<QString, QVector<QStringList>>& itemRights() {
    static const QHash<QString, QVector<QStringList>> rules = [] {
        QHash<QString, QVector<QStringList>> r;
        for (const Command& row : commandTable()) {
            if (row.host != Host::Main || row.window.isEmpty()) continue;
            const QStringList rights = rightsOnTheWay(row);
            // An item that no right governs opens a window that needs none, or
            // the main window never shows it (a test holds the table to that):
            // either way it adds no way in.
            if (!rights.isEmpty()) addWayIn(r[row.window], rights);
        }
        return r;
    }();
    return rules;
}

// Whether an item of the requests-only window opens the window without a right.
bool requestsWindowOpens(const QString& window) {
    for (const Command& row : commandTable())
        if (row.host == Host::Requests && row.window == window && rightsOnTheWay(row).isEmpty()) return true;
    return false;
}

// Whether a window of the registered name is `owner` or holds it.
bool openedFrom(const QWidget* owner, const QString& window) {
    const QMetaObject* type = WindowRegistry::type(window);
    if (!type) return false;
    for (const QWidget* w = owner; w; w = w->parentWidget())
        if (type->cast(w)) return true;
    return false;
}

// The sets of a window; an empty set when it opens without a right. `depth`
// bounds a table that would go round in a circle.
QVector<QStringList> rightsFrom(const QString& name, const QWidget* owner, int depth) {
    if (opensOverRequestsWindow(owner) && requestsWindowOpens(name)) return {QStringList()};
    QVector<QStringList> sets = itemRights().value(name);
    if (depth > 8) return sets;
    // The windows it is reached from: the one it is opened from when that is
    // one of them, otherwise (opened by name) any of them, unless the main
    // window's items open it.
    QVector<const Behind*> ways;
    for (const Behind& b : kBehind)
        if (name == QLatin1String(b.window)) ways << &b;
    QVector<const Behind*> taken;
    for (const Behind* b : ways)
        if (openedFrom(owner, QLatin1String(b->from))) taken << b;
    if (taken.isEmpty() && sets.isEmpty()) taken = ways;
    for (const Behind* b : taken) {
        const QString from = QLatin1String(b->from);
        const Command* item = findCommand(Host::Main, from);
        const QVector<QStringList> fromSets =
            item ? QVector<QStringList>{rightsOnTheWay(*item)} : rightsFrom(from, owner, depth + 1);
        for (QStringList rights : fromSets) {
            if (b->right && !rights.contains(QLatin1String(b->right))) rights << QLatin1String(b->right);
            addWayIn(sets, rights);
        }
    }
    return sets;
}

// The refusal for a user who needs every right of one of the sets.
QString refusalWithout(const QVector<QStringList>& sets) {
    if (sets.isEmpty()) return {};
    clsUserAccess rights;
    rights.LoadSettings(runtime().gEmployeeCode.trimmed());
    for (const QStringList& set : sets)
        if (std::all_of(set.cbegin(), set.cend(), [&](const QString& r) { return rights.CanAccess(r); })) return {};
    return kNoWindowRight;
}

// Tells the user when they may not; true then.
bool refuseWithout(const QVector<QStringList>& sets, QWidget* owner) {
    const QString refusal = refusalWithout(sets);
    if (refusal.isEmpty()) return false;
    ui::message(refusal, ui::kAppTitle, ui::Icon::Critical, ui::Buttons::Ok, owner);
    return true;
}

}  // namespace

QVector<QStringList> windowRights(const QString& window, const QWidget* owner) {
    QVector<QStringList> sets = rightsFrom(window, owner, 0);
    // A way in without a right: the window needs none.
    if (std::any_of(sets.cbegin(), sets.cend(), [](const QStringList& set) { return set.isEmpty(); })) return {};
    return sets;
}

bool opensOverRequestsWindow(const QWidget* owner) {
    for (const QWidget* w = owner; w; w = w->parentWidget())
        if (qobject_cast<const mfrmRequestsForm*>(w)) return true;
    return false;
}

QString windowRefusal(const QMetaObject& type, const QWidget* owner) {
    return refusalWithout(windowRights(WindowRegistry::nameOf(type), owner));
}

bool mayOpenWindow(const QMetaObject& type, QWidget* owner) {
    if (&type == &frmUserSettings::staticMetaObject) return UserSettingsGate(owner);
    return !refuseWithout(windowRights(WindowRegistry::nameOf(type), owner), owner);
}

bool mayRunReport(const QString& item, QWidget* owner) {
    const Command* command = findCommand(Host::Main, item);
    const QStringList rights = command ? rightsOnTheWay(*command) : QStringList();
    return rights.isEmpty() || !refuseWithout({rights}, owner);
}

namespace {
// Every window the program opens is checked, whatever path opens it, and so
// is every report command.
[[maybe_unused]] const bool kRightsChecked =
    (setWindowAccessRule(&mayOpenWindow), ReportCommands::setAccessRule(&mayRunReport), true);
}  // namespace

}  // namespace fa
