#include "app/Commands.h"

#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/clsUserAccess.h"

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

QVector<Command> buildTable() {
    return {
        // "&Transaction Entry"
        menu("mnu_TransactionEntry"),
        right(win("mnu_RIV", kRequests, "frmRIVHeader"), "1", EnableAndShow),
        right(win("mnu_PO", kOrders, "frmPOHeader"), "2", EnableAndShow),
        right(win("mnu_CA", kReceiving, "frmCAHeader", OpenAs::Free), "3", EnableAndShow),
        win("mnuReturn", kStock, "frmRetHeader"),
        win("mnu_Request", kRequests, "frmRequest", OpenAs::Free),
        right(code("mnu_propAcceptance", kPosting, "opens the acknowledgement window in the last mode"), "21", EnableAndShow),
        right(code("addManual", kPosting, "opens the acknowledgement window for manual posting"), "14", EnableAndShow),
        right(menu("mnuStockIssue"), "5", Enable),
        with(win("mnuStockWD", kStock, "frmWDHeader", OpenAs::Modal), "TransClass", "WD"),
        win("mnuStockRT_NonFA", kStock, "frmRetHeader"),
        with(win("mnuStockRT", kStock, "frmWDHeader", OpenAs::Modal), "TransClass", "RT"),
        right(menu("mnuFAManage"), "4", Enable),
        win("mnuFAItemManager", kRegister, "frmAssetManager"),
        win("mnuFASpareItemManager", kStock, "frmAssetMatrialsCountsheet", OpenAs::Modal),
        win("mnuAssetMaintenance", kMaintenance, "frmAMHeader"),
        right(win("mnuGatePass", kMaintenance, "frmGatePassHeader", OpenAs::Modal), "13", EnableAndShow),
        win("mnu_TransactionStatus", kStatus, "frmFlash", OpenAs::Free),
        right(win("mnuAccessory", kPosting, "frmAssetAccessory"), "4", Enable),
        code("mnu_Exit", "", "ends the program"),

        // "&Maintenance"
        menu("mnu_Maintenance"),
        win("mnu_AssetManagement", kRegister, "frmAssetManager"),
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
        win("mnuBegBal", kRegister, "frmAssetManager"),
        win("dbmanage", kMasters, "frmDBManager", OpenAs::Free),

        // "Accounting Reports" (hidden)
        menu("mnu_AssetFigures_View"),
        menu("mnuLapseSchedule"),
        with(win("mnu_Depreciation", kReports, "frmDepr_5Years", OpenAs::Free), "menuStrType", "1"),
        with(win("mnu_BukValues", kReports, "frmDepr_5Years", OpenAs::Free), "menuStrType", "2"),

        // "&Reports"
        right(menu("mnu_ReportsFA"), "32", Show),
        code("mnu_CountSheet", kReports, "count-sheet report"),
        setting(code("mnu_DOHEquipment", kReports, "list of equipment report"), "10"),
        menu("assetReportby"),
        code("Summary", kReports, "asset report, summary by department"),
        code("SummaryByCategory", kReports, "asset report, summary by category"),
        menu("SummaryByItem"),
        code("department", kReports, "asset report, detailed by department"),
        code("mnuDetByCategory", kReports, "asset report, detailed by category"),
        menu("mnu_Depreciationrep"),
        code("mnuDepreciation", kReports, "depreciation expense report"),
        setting(code("mnuLapsingSummary", kReports, "lapsing summary report"), "37"),
        right(menu("mnu_RIVReport"), "1", Show),
        code("mnuAllPrs", kReports, "purchase-request report"),
        code("mnuPendingPR", kReports, "purchase-request report"),
        code("MnuPostedPR", kReports, "purchase-request report"),
        code("mnuCancelledPR", kReports, "purchase-request report"),
        right(code("mnu_POReport", kReports, "purchase-order report"), "2", Show),
        setting(right(menu("mnu_CAReport"), "3", Show), "11"),
        code("mnuRegular", kReports, "equipment received report"),
        code("mnuJobOrder", kReports, "equipment received report"),
        code("mnuEmergency", kReports, "equipment received report"),
        code("mnuFree", kReports, "equipment received report"),
        code("mnuDonation", kReports, "equipment received report"),
        setting(win("mnu_YearEnd", kReports, "frmReportYearEnd", OpenAs::Free), "12"),
        code("mnu_GatePassReport", kReports, "gate-pass report"),
        setting(code("mnuEquipmentSchedule", kReports, "equipment schedule report"), "29"),
        setting(win("mnu_PAR", kReports, "frmReportEntry", OpenAs::Free, Instances::NewEachTime), "35"),
        win("mduPropBarcode", kReports, "frmPropertyBarcodePrint", OpenAs::Free, Instances::NewEachTime),

        // "Reports" (hidden)
        menu("mnu_Reports"),
        menu("mnu_FixedAsset"),
        win("mnu_AccountCodeMajorCategory", kReports, "frmReportAccountMajorCategory"),
        menu("mnu_YearEnd1"),
        menu("mnu_AssetFigures"),
        win("mnu_BookValues", kReports, "frmReportBookValues", OpenAs::Free),
        menu("mnu_General"),

        // "Stock" and "FA" (hidden)
        menu("mnuStockIssuesub"),
        with(win("mnuStockWDsub", kStock, "frmWDHeader", OpenAs::Modal), "TransClass", "WD"),
        with(win("mnuStockRTsub", kStock, "frmWDHeader", OpenAs::Modal), "TransClass", "RT"),
        menu("mnuFAManageSub"),
        win("mnuFAItemManagerSub", kRegister, "frmAssetManager"),
        win("mnuFASpareItemManagerSub", kStock, "frmAssetMatrialsCountsheet", OpenAs::Modal),

        // The toolbar and its drop-down items.
        right(button("PRS", "mnu_RIV"), "1", EnableAndShow),
        right(button("PO", "mnu_PO"), "2", EnableAndShow),
        right(button("CA", "mnu_CA"), "3", EnableAndShow),
        right(code("PAR", kPosting, "opens the acknowledgement window for posting"), "21", EnableAndShow),
        right(code("MANUALPOST", kPosting, "opens the acknowledgement window for manual posting"), "31", Show),
        code("POST", kPosting, "opens the acknowledgement window for delivered units"),
        code("PRINT", kPosting, "opens the acknowledgement window for receipts"),
        code("PTRANS", kPosting, "opens the acknowledgement window for transfer receipts"),
        right(button("WD", "mnuStockWD"), "5", Enable),
        right(win("FA", kRegister, "frmAssetManager"), "4", Enable),
        win("MGR", kRegister, "frmAssetManager"),
        win("SM", kMaintenance, "frmAMHeader"),
        code("EXIT", "", "ends the program"),

        // The requests-only window: every window opens modally over it.
        requests(menu("mnuTrans")),
        requests(win("mnuPurchReq", kRequestsOnly, "frmRIVHeader", OpenAs::Modal)),
        requests(win("mnuRepReq", kRequestsOnly, "frmAssetRepairRequest", OpenAs::Modal)),
        requests(win("mnuTransReq", kRequestsOnly, "frmAssetTransferRequest", OpenAs::Modal)),
        requests(code("mnuSetting", "", "the user settings")),
        requests(code("mnuExit", "", "ends the program")),
        requests(button("PurchReq", "mnuPurchReq")),
        requests(button("RepReq", "mnuRepReq")),
        requests(button("TransReq", "mnuTransReq")),
        requests(code("Exit", "", "ends the program")),
    };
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

const QHash<QString, QString>& windowRights() {
    static const QHash<QString, QString> rights = {
        {QStringLiteral("frmPOHeader"), QStringLiteral("2")},
        {QStringLiteral("frmCAHeader"), QStringLiteral("3")},
        {QStringLiteral("frmAssetAccessory"), QStringLiteral("4")},
        {QStringLiteral("mfrmMainProgSettings"), QStringLiteral("6")},
        {QStringLiteral("frmBuildItem"), QStringLiteral("8")},
        {QStringLiteral("frmBuildAccount"), QStringLiteral("9")},
        {QStringLiteral("frmBuildMajorCategory"), QStringLiteral("10")},
        {QStringLiteral("frmBuildDepartment"), QStringLiteral("11")},
        {QStringLiteral("frmBuildSupplier"), QStringLiteral("12")},
        {QStringLiteral("frmGatePassHeader"), QStringLiteral("13")},
        // The stock-issue list is not listed: the "Stock Issuances" items
        // (right 5) and the "Stock" items (right 4) both open it.
    };
    return rights;
}

QString windowRefusal(const QMetaObject& type) {
    const QString name = QString::fromLatin1(type.className()).section(QLatin1String("::"), -1);
    const QString right = windowRights().value(name);
    if (right.isEmpty()) return {};
    clsUserAccess rights;
    rights.LoadSettings(runtime().gEmployeeCode.trimmed());
    return rights.CanAccess(right) ? QString() : kNoWindowRight;
}

namespace {
// Every window the program opens is checked against its right.
[[maybe_unused]] const bool kRightsChecked = (setWindowAccessRule(&windowRefusal), true);
}  // namespace

}  // namespace fa
