/*
 * Runs the program's report menu commands. run looks up a menu item name in a static table, checks
 * it against an optional access rule, and calls the matching Print method inside a guard that
 * shows any std::exception and carries on. Each Print method gathers its values through a shared
 * dialog instance (frmDateEntry, frmSelectPeriod, frmSelectDate, frmSelectDepartment) or a freshly
 * made frmReportEntry, then hands a file under gReportsPath and its parameter list to PrintReport.
 * Commands and dialogs pass answers through the RuntimeState from runtime(): gReportDialogOK,
 * gReportFile, gReportTitle and the date, sort and status fields are set before or by a dialog and
 * read after it, so the order of setting and showing matters. Commands outside the table wrap
 * themselves in the same guard.
 */
#include "reports/ReportCommands.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDate>
#include <QHash>
#include <QWidget>
#include <functional>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/Ui.h"
#include "reports/ReportDialogSupport.h"
#include "reports/frmDateEntry.h"
#include "reports/frmReportEntry.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDepartment.h"
#include "reports/frmSelectPeriod.h"

namespace fa {

namespace {

// The hourglass for the time of one print.
class Hourglass {
public:
    // Qt stacks override cursors, so each push made here is paired with exactly one restore in the
    // destructor; copying is deleted so a copy cannot restore twice.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Joins with '/', so file must be a bare name such as "POReport.rpt".
QString reportPath(const QString& file) { return runtime().gReportsPath + u'/' + file; }

QString COMPANY() { return runtime().gCompanyName.toUpper(); }

// The shared values the asset-report dialog left, in the order most asset
// reports take them.
// The asset-report dialog's values. The department report takes the status
// list before the sort order, the count sheet the sort order first.
enum class StatusPlace { BeforeSortOrder, AfterSortOrder };
// Example: BeforeSortOrder gives nine values: company, address, from, to, dept, sort field, status
// list, sort order and section. AfterSortOrder swaps the seventh and eighth values.
QVariantList assetReportValues(const QString& dept, const QString& sect, StatusPlace statuses) {
    const RuntimeState& rt = runtime();
    QVariantList values = {COMPANY(), rt.gHospAddress, rt.gReportDateFrom, rt.gReportDateTo, dept,
                           rt.gReportSortField};
    if (statuses == StatusPlace::BeforeSortOrder) values << rt.gReportStatusList << rt.gReportSortOrder;
    else values << rt.gReportSortOrder << rt.gReportStatusList;
    return values << sect;
}

// Renames the department row "Category" and hides the section row, now
// "Account": the dialog then picks a major category alone.
void categoryRows(frmDateEntryWindow& w) {
    // The renamed section label is hidden together with its box and its search button, so only the
    // renamed department row stays visible for input.
    w.lblRep[5]->setText(QStringLiteral("Category"));
    w.lblRep[3]->setText(QStringLiteral("Account"));
    w.lblRep[3]->hide();
    w.txtSectName->hide();
    w.cmdSearchSect->hide();
}

// Asks for an asset report's values: the department row and the sort are
// always offered. The report format is set when given (the dialog keeps the
// last one otherwise); `byCategory` turns the rows to a major category.
frmDateEntry& askAssetReport(const QString& caption, bool enableStartDate, bool offerExport,
                             const QString& format = QString(), bool byCategory = false) {
    // frmDateEntry is one shared instance, so every setting made here carries over to the next
    // command unless that command overwrites it. A null format leaves ReportFormat as it was,
    // while an empty non-null string would overwrite it.
    frmDateEntry& dialog = frmDateEntry::instance();
    if (!format.isNull()) dialog.ReportFormat = format;
    dialog.blnEnableStartDate = enableStartDate;
    dialog.blnEnableDep = true;
    dialog.sortEnabled = true;
    dialog.blnExport = offerExport;
    if (byCategory) categoryRows(dialog.window());
    dialog.window().setWindowTitle(caption);
    // Callers read DeptId, SectID and the runtime fields as soon as this returns, so they rely on
    // show returning only once the dialog is closed.
    dialog.show();
    return dialog;
}

// An asset report the dialog confirmed: the audit line, then the file the
// command chose, offering the export when asked, under the hourglass.
void printConfirmedAssetReport(const QString& auditLine, const QVariantList& values, bool builtInOnly,
                               const QString& caption) {
    const RuntimeState& rt = runtime();
    // A cancelled dialog leaves gReportDialogOK false, and then nothing is logged or printed; the
    // hourglass covers only the log entry and the print.
    if (!rt.gReportDialogOK) return;
    Hourglass wait;
    SaveUserLog(auditLine);
    // The chosen report file also serves as the export name, and the group tree is shown.
    PrintReport({rt.gReportFile, values, builtInOnly, ExportOffer::WhenAsked, rt.gReportFile, true, caption});
}

// What the period dialog answered. The dialog forgets the periods and the
// confirmation, so the next command starts clean; `annualStart` takes the
// start from StartDate1.
struct Periods {
    bool valid = false;
    QString start;
    QString end;
};

Periods askPeriods(frmSelectPeriod& dialog, bool annualStart = false) {
    dialog.show();
    // start is a reference into the dialog, so answer must copy it before it is cleared. Example:
    // with annualStart true, the answer takes StartDate1 and only StartDate1 is cleared, while
    // StartDate keeps its value.
    QString& start = annualStart ? dialog.StartDate1 : dialog.StartDate;
    const Periods answer{dialog.Valid, start, dialog.EndDate};
    start.clear();
    dialog.EndDate.clear();
    dialog.Valid = false;
    return answer;
}

// The date-range dialog with both dates at the server date read at start-up.
frmSelectDate& dateRangeFromServerDate() {
    frmSelectDate& dialog = frmSelectDate::instance();
    // Both ends are reset to the start-up server date on each call rather than keeping the last
    // choice, and the end date is enabled.
    const QString today = datetext::longDate(reportdialogs::startupServerDate());
    dialog.StartDate = today;
    dialog.EndDate = today;
    dialog.EnableEndDate = true;
    return dialog;
}

void runGuarded(const std::function<void()>& command) {
    // Only exceptions derived from std::exception are caught here; any other exception type
    // propagates.
    try {
        command();
    } catch (const std::exception& e) {
        // Nothing more opens; the program runs on.
        ui::critical(errorText(e), ui::kAppTitle);
    }
}

}  // namespace

ReportCommands::ReportCommands(QWidget* mainWindow) : m_main(mainWindow) {}

namespace {

using Command = std::function<void(ReportCommands&)>;

// The menu items that run a command here, in the menu's order.
const QList<std::pair<QString, Command>>& commandTable() {
    // Several items share one method with a fixed code: the four PR items pass statuses "4", "1",
    // "3" and "2" to PrintPRSRegister, and the five receiving items pass classes "1" to "5" to
    // PrintEquipmentReceived. Names are matched exactly and case-sensitively, so "MnuPostedPR" has
    // a capital M.
    static const QList<std::pair<QString, Command>> table = {
        {QStringLiteral("mnu_CountSheet"), [](ReportCommands& c) { c.PrintCountSheet(); }},
        {QStringLiteral("mnu_DOHEquipment"), [](ReportCommands& c) { c.PrintDOHList(); }},
        {QStringLiteral("Summary"), [](ReportCommands& c) { c.PrintAssetSummary(QStringLiteral("Department")); }},
        {QStringLiteral("SummaryByCategory"),
         [](ReportCommands& c) { c.PrintAssetSummary(QStringLiteral("Category")); }},
        {QStringLiteral("department"), [](ReportCommands& c) { c.PrintAssetReportByDepartment(); }},
        {QStringLiteral("mnuDetByCategory"), [](ReportCommands& c) { c.PrintDetailedByCategory(); }},
        {QStringLiteral("mnuDepreciation"), [](ReportCommands& c) { c.PrintDepreciationExpense(); }},
        {QStringLiteral("mnuLapsingSummary"), [](ReportCommands& c) { c.PrintLapsingSummary(); }},
        {QStringLiteral("mnuAllPrs"), [](ReportCommands& c) { c.PrintPRSRegister(QStringLiteral("4")); }},
        {QStringLiteral("mnuPendingPR"), [](ReportCommands& c) { c.PrintPRSRegister(QStringLiteral("1")); }},
        {QStringLiteral("MnuPostedPR"), [](ReportCommands& c) { c.PrintPRSRegister(QStringLiteral("3")); }},
        {QStringLiteral("mnuCancelledPR"), [](ReportCommands& c) { c.PrintPRSRegister(QStringLiteral("2")); }},
        {QStringLiteral("mnu_POReport"), [](ReportCommands& c) { c.PrintPORegister(); }},
        {QStringLiteral("mnuRegular"), [](ReportCommands& c) { c.PrintEquipmentReceived(QStringLiteral("1")); }},
        {QStringLiteral("mnuJobOrder"), [](ReportCommands& c) { c.PrintEquipmentReceived(QStringLiteral("2")); }},
        {QStringLiteral("mnuEmergency"), [](ReportCommands& c) { c.PrintEquipmentReceived(QStringLiteral("3")); }},
        {QStringLiteral("mnuFree"), [](ReportCommands& c) { c.PrintEquipmentReceived(QStringLiteral("4")); }},
        {QStringLiteral("mnuDonation"), [](ReportCommands& c) { c.PrintEquipmentReceived(QStringLiteral("5")); }},
        {QStringLiteral("mnu_GatePassReport"), [](ReportCommands& c) { c.PrintGatePassRegister(); }},
        {QStringLiteral("mnuEquipmentSchedule"), [](ReportCommands& c) { c.PrintEquipmentSchedule(); }},
    };
    return table;
}

}  // namespace

const QStringList& ReportCommands::items() {
    // Built once from the table, so the list keeps the table's order and holds exactly the names
    // run accepts.
    static const QStringList list = [] {
        QStringList names;
        for (const auto& [name, command] : commandTable()) names << name;
        return names;
    }();
    return list;
}

namespace {
ReportCommands::AccessRule& accessRule() {
    // A default-constructed rule is empty, and run treats an empty rule as allowing every item.
    static ReportCommands::AccessRule rule;
    return rule;
}
}  // namespace

void ReportCommands::setAccessRule(AccessRule rule) { accessRule() = std::move(rule); }

bool ReportCommands::run(const QString& item) {
    for (const auto& [name, command] : commandTable()) {
        if (name != item) continue;
        // The access check runs inside the guard, so an exception from the rule is shown just like
        // one from the command. The item counts as handled, returning true, even when the rule
        // refuses it; only a name missing from the table returns false.
        runGuarded([&, &command = command] {
            if (!accessRule() || accessRule()(item, m_main)) command(*this);
        });
        return true;
    }
    return false;
}

void ReportCommands::PrintCountSheet() {
    RuntimeState& rt = runtime();
    rt.gReportDialogOK = true;
    QVariantList values;
    // gUseNewReportDialogs chooses between the shared date-entry dialog and a frmReportEntry that
    // is created and deleted for this one print.
    if (rt.gUseNewReportDialogs) {
        frmDateEntry& dialog = askAssetReport(QStringLiteral("Asset Countsheet Printing"), true, true);
        // The dialog's group-by-category choice picks one of two count-sheet files.
        rt.gReportFile = reportPath(dialog.IsGroupByCategory ? QStringLiteral("AssetCountSheet_Category.rpt")
                                                             : QStringLiteral("AssetCountSheet.rpt"));
        values = assetReportValues(dialog.DeptId, dialog.SectID, StatusPlace::AfterSortOrder);
    } else {
        auto* dialog = new frmReportEntry(m_main);
        dialog->SearchBy = 1;
        ui::execModal(*dialog);
        // The answers are copied out here because the dialog is deleted a few lines below.
        const QString accountCode = dialog->SelectedId;
        const QString date = dialog->SelectedDate.toString(QStringLiteral("MM/dd/yyyy"));
        rt.gReportDialogOK = dialog->IsCancelled;
        const QString account = dialog->Description;
        delete dialog;
        rt.gReportFile = reportPath(QStringLiteral("InventoryCountSheet.rpt"));
        // The older count sheet takes three values: the account description, its code and the
        // chosen date as MM/dd/yyyy.
        values = {account, accountCode, date};
    }
    printConfirmedAssetReport(QStringLiteral("Print Report : Asset Count Sheet"), values, false,
                              QStringLiteral("Asset Count Sheet"));
}

void ReportCommands::PrintAssetReportByDepartment() {
    RuntimeState& rt = runtime();
    rt.gReportDialogOK = true;
    rt.gReportTitle = QStringLiteral("Asset Report by Department");
    QVariantList values;
    if (rt.gUseNewReportDialogs) {
        frmDateEntry& dialog = askAssetReport(QStringLiteral("Print Asset Report by Department"), false, true,
                                              QStringLiteral("Department"));
        rt.gReportFile = reportPath(QStringLiteral("AssetReportByDepartment.rpt"));
        // One order on both viewers: the file declares it.
        values = assetReportValues(dialog.DeptId, dialog.SectID, StatusPlace::BeforeSortOrder);
    } else {
        // This path asks nothing and sends only company and address; gReportDialogOK was set to
        // true above, so the report prints straight away.
        rt.gReportFile = reportPath(QStringLiteral("AssetListDetails.rpt"));
        values = {COMPANY(), rt.gHospAddress};
    }
    printConfirmedAssetReport(QStringLiteral("Print Report : Detailed Asset Report By Department"), values, false,
                              QStringLiteral("Asset Report by Department"));
}

void ReportCommands::PrintDetailedByCategory() {
    RuntimeState& rt = runtime();
    rt.gReportDialogOK = true;
    rt.gReportTitle = QStringLiteral("Asset Report by Category");
    frmDateEntry& dialog = askAssetReport(QStringLiteral("Print Asset Summary By Category"), false, true,
                                          QStringLiteral("Category"), true);
    rt.gReportFile = reportPath(QStringLiteral("AssetReportByDetailedCategory.rpt"));
    // "1" is the third value here; PrintAssetReportByCategory sends "2" in the same place to its
    // own file.
    const QVariantList values = {COMPANY(), rt.gHospAddress, QStringLiteral("1"), rt.gReportDateFrom,
                                 rt.gReportDateTo, dialog.DeptId, rt.gReportSortField, rt.gReportStatusList,
                                 rt.gReportSortOrder};
    // The flag after the values is true only for this asset report.
    printConfirmedAssetReport(QStringLiteral("Print Report : Detailed Asset Report By Category"), values, true,
                              QStringLiteral("Asset Report by Category"));
}

void ReportCommands::PrintAssetSummary(const QString& mode) {
    RuntimeState& rt = runtime();
    // The title is set before the dialog shows: its OK reads it.
    const bool byDepartment = mode == QLatin1String("Department");
    rt.gReportTitle = byDepartment ? QStringLiteral("SUMMARY BY DEPARTMENT") : QStringLiteral("SUMMARY BY CATEGORY");
    rt.gReportFile = reportPath(byDepartment ? QStringLiteral("AssetSummarytByDepartmentSheetCount.rpt")
                                             : QStringLiteral("AssetSummarytByCategorySheetCount.rpt"));
    frmDateEntry& dialog = askAssetReport(byDepartment ? QStringLiteral("Print Asset Summary By Department")
                                                       : QStringLiteral("Print Asset Summary By Category"),
                                          true, true, mode, !byDepartment);
    // A cancel is reported under the main window's title when there is a main window, otherwise
    // under the application title.
    if (!rt.gReportDialogOK) {
        ui::information(QStringLiteral("Printing Cancelled."), m_main ? m_main->windowTitle() : ui::kAppTitle, m_main);
        return;
    }
    Hourglass wait;
    // Ten values: the mode itself ("Department" or "Category") goes last, after the section id.
    QVariantList values = {COMPANY(), rt.gHospAddress, rt.gReportDateFrom, rt.gReportDateTo, dialog.DeptId,
                           rt.gReportSortField, rt.gReportSortOrder, rt.gReportStatusList, dialog.SectID, mode};
    PrintReport({rt.gReportFile, values, false, ExportOffer::WhenAsked, rt.gReportFile, true,
                 QStringLiteral("Asset Report")});
}

void ReportCommands::PrintDepreciationExpense() {
    RuntimeState& rt = runtime();
    frmSelectPeriod& dialog = frmSelectPeriod::instance();
    frmSelectPeriodWindow& w = dialog.window();
    // The end period is switched off and the start is shown as month and year. These settings stay
    // on the shared dialog until another command changes them, as PrintLapsingSummary does.
    w.lblLabel2[0]->setText(QStringLiteral("As Of"));
    dialog.setEnableEndPeriod(QStringLiteral("False"));
    w.dtpStartDate->setDisplayFormat(QStringLiteral("MM\\yyyy"));
    const Periods chosen = askPeriods(dialog);
    if (!chosen.valid) return;
    const QString& period = chosen.start;

    Database& db = connection();
    // A period that already has any depreciation log row is printed as it stands; otherwise the
    // monthly procedure is called first to generate that period's rows.
    const bool hasRows = !db.query(QStringLiteral("SELECT 1 FROM tbFADepreciationLogs WHERE period = :p LIMIT 1"),
                                   {{QStringLiteral(":p"), period}})
                              .isEmpty();
    if (!hasRows) {
        // If this call throws, both the message and the print are skipped, and the guard in run
        // shows the error.
        db.call(QStringLiteral("spFA_Report_MonthlyDepreciation"), {period});
        // Told only once the period's rows are committed.
        ui::information(QStringLiteral("Item Depreciation with this period was generated."), ui::kAppTitle, m_main);
    }
    const QString path = reportPath(QStringLiteral("AssetMonthlyDepreciation.rpt"));
    // This report takes the company name as stored, not upper-cased.
    PrintReport({path, {rt.gCompanyName, rt.gHospAddress, period}, false, ExportOffer::WhenAsked, path, false,
                 QStringLiteral("Depreciation expense")});
}

QString ReportCommands::lapsingPeriods(const QString& startPeriod, const QString& endPeriod, int currentYear) {
    const int first = startPeriod.left(4).toInt();
    const int last = endPeriod.left(4).toInt();
    QString list;
    // Each full year before the last adds its December period, and each quote is written twice.
    for (int y = first; y < last; ++y) list += QStringLiteral("''") + QString::number(y) + QStringLiteral("12'',");
    // Example: start "202101", end "202306" and current year 2023 give
    // ''202112'',''202212'',''202306''. With current year 2024, the last item becomes ''202312''.
    // A start year at or after the end year leaves only the last item.
    list += QStringLiteral("''") + (last == currentYear ? endPeriod : QString::number(last) + QStringLiteral("12")) +
            QStringLiteral("''");
    return list;
}

void ReportCommands::PrintLapsingSummary() {
    RuntimeState& rt = runtime();
    frmSelectPeriod& dialog = frmSelectPeriod::instance();
    dialog.setEnableEndPeriod(QStringLiteral("True"));
    dialog.EnableEndDate = true;
    frmSelectPeriodWindow& w = dialog.window();
    w.lblLabel2[0]->setText(QStringLiteral("From"));
    w.lblEndDate->setText(QStringLiteral("To"));
    w.dtpStartDate->setDisplayFormat(QStringLiteral("yyyy"));
    w.dtpEndDate->setDisplayFormat(QStringLiteral("yyyy"));
    const Periods chosen = askPeriods(dialog);
    if (!chosen.valid) return;
    const QString periods = lapsingPeriods(chosen.start, chosen.end, QDate::currentDate().year());
    // A label such as "2021-2023", taken from the first four characters of each end.
    const QString years = chosen.start.left(4) + u'-' + chosen.end.left(4);
    PrintReport({reportPath(QStringLiteral("AssetMonthlyDepreciation_ByYear.rpt")),
                 {rt.gCompanyName, rt.gHospAddress, periods, years}, false, ExportOffer::None, QString(), true,
                 QStringLiteral("Depreciation expense")});
}

void ReportCommands::dateRangeRegister(const QString& file, const QString& code, const QString& title,
                                       bool groupTree, const QString& exportName) {
    const RuntimeState& rt = runtime();
    frmSelectDate& dialog = dateRangeFromServerDate();
    // A cancelled dialog prints nothing. Otherwise the chosen dates and the fixed code become the
    // third to fifth values, and an empty export name turns the export offer off.
    if (!dialog.show()) return;
    PrintReport({reportPath(file),
                 {rt.gCompanyName, rt.gHospAddress, dialog.StartDate, dialog.EndDate, code},
                 false,
                 exportName.isEmpty() ? ExportOffer::None : ExportOffer::WhenAsked,
                 exportName,
                 groupTree,
                 title});
}

void ReportCommands::PrintPRSRegister(const QString& status) {
    dateRangeRegister(QStringLiteral("RIVReport.rpt"), status, QStringLiteral("RIV Report"), false,
                      QStringLiteral("RIVReport"));
}

void ReportCommands::PrintEquipmentReceived(const QString& receivingClass) {
    // Classes "1" and "2" get the group tree and the "CAReport" export; classes "3" to "5" get
    // neither.
    const bool regular = receivingClass == QLatin1String("1") || receivingClass == QLatin1String("2");
    dateRangeRegister(QStringLiteral("CAReport.rpt"), receivingClass, QStringLiteral("CA Report"), regular,
                      regular ? QStringLiteral("CAReport") : QString());
}

void ReportCommands::PrintGatePassRegister() {
    dateRangeRegister(QStringLiteral("GatePassReport.rpt"), QStringLiteral("1"), QStringLiteral("Gate Pass Report"),
                      false, QStringLiteral("GatePassReport"));
}

void ReportCommands::PrintPORegister() {
    const RuntimeState& rt = runtime();
    frmSelectDate& dialog = dateRangeFromServerDate();
    // Laid out for a department and an item, the dates below them: each row
    // a label, its box beside it, as the dialog lays out its own rows.
    frmSelectDateWindow& w = dialog.window();
    for (QWidget* shown : {static_cast<QWidget*>(w.lblLabel2[1]), static_cast<QWidget*>(w.lblLabel2[2]),
                           static_cast<QWidget*>(w.lblDept), static_cast<QWidget*>(w.lblItem),
                           static_cast<QWidget*>(w.cmdDept), static_cast<QWidget*>(w.cmdItem)})
        shown->show();
    // Rows are 28 pixels apart. The frame height is the last row's top plus a 22-pixel row plus a
    // 10-pixel margin: 110 + 22 + 10 = 142.
    const int rowTop[] = {26, 54, 82, 110};   // department, item, start date, end date
    w.fraDateRange->setFixedHeight(rowTop[3] + 22 + 10);
    // "Department :" needs a wider label column than the dates alone.
    w.lblLabel2[1]->setGeometry(8, rowTop[0] + 2, 90, 20);
    w.lblDept->setGeometry(100, rowTop[0], 190, 22);
    w.cmdDept->setGeometry(294, rowTop[0], 28, 22);
    w.lblLabel2[2]->setGeometry(8, rowTop[1] + 2, 90, 20);
    w.lblItem->setGeometry(100, rowTop[1], 190, 22);
    w.cmdItem->setGeometry(294, rowTop[1], 28, 22);
    w.lblLabel2[0]->setGeometry(8, rowTop[2] + 2, 90, 20);
    w.dtpStartDate->setGeometry(100, rowTop[2], 110, 22);
    // The annual picker takes the same place as the start date.
    w.dtpAnnual->setGeometry(100, rowTop[2], 110, 22);
    w.lblEndDate->setGeometry(8, rowTop[3] + 2, 90, 20);
    w.dtpEndDate->setGeometry(100, rowTop[3], 110, 22);
    dialog.show();
    // The answers are read before release so they come from the instance that was just shown.
    const bool valid = dialog.Valid;
    const QVariantList values = {rt.gCompanyName, rt.gHospAddress, dialog.StartDate, dialog.EndDate, dialog.DeptId,
                                 dialog.ItemID};
    // The next use starts from the dialog's own layout.
    frmSelectDate::release();
    if (!valid) return;
    PrintReport({reportPath(QStringLiteral("POReport.rpt")), values, false, ExportOffer::WhenAsked,
                 QStringLiteral("POReport"), false, QStringLiteral("PO Report")});
}

void ReportCommands::PrintDOHList() {
    const RuntimeState& rt = runtime();
    // Asks nothing. The company and custodian names are upper-cased, while the address is sent as
    // stored.
    PrintReport({reportPath(QStringLiteral("DOHEquipment.rpt")),
                 {COMPANY(), rt.gHospAddress, rt.gPropertyCustodianName.toUpper()}, false, ExportOffer::None, QString(),
                 true, QStringLiteral("DOH List of Equipment/Instrument")});
}

void ReportCommands::PrintEquipmentSchedule() {
    frmSelectDepartment& dialog = frmSelectDepartment::instance();
    dialog.show();
    // Valid is compared as the text "True", not as a bool.
    if (dialog.Valid != QLatin1String("True")) return;
    PrintReport({reportPath(QStringLiteral("EquipmentSchedule.rpt")),
                 {dialog.DeptId, dialog.SelectedDate.toString(QStringLiteral("MM/dd/yyyy"))}, false,
                 ExportOffer::None, QString(), false, QStringLiteral("Equipment Schedule Report")});
}

void ReportCommands::PrintAssetReportByCategory() {
    // This command is not in the menu table, so it applies the guard itself.
    runGuarded([] {
        RuntimeState& rt = runtime();
        rt.gReportDialogOK = true;
        rt.gReportTitle = QStringLiteral("Asset Report by Category");
        const QString path = reportPath(QStringLiteral("AssetReportByCategory.rpt"));
        QVariantList values;
        if (rt.gUseNewReportDialogs) {
            frmDateEntry& dialog = askAssetReport(QStringLiteral("Asset Report by Category"), false, false);
            // A cancel returns before the hourglass. The older path asks nothing and prints with
            // the category flag "0".
            if (!rt.gReportDialogOK) return;
            rt.gReportFile = path;
            values = {COMPANY(), rt.gHospAddress, QStringLiteral("2"), rt.gReportDateFrom, rt.gReportDateTo,
                      dialog.DeptId, rt.gReportSortField, rt.gReportStatusList, rt.gReportSortOrder, dialog.SectID};
        } else {
            values = {COMPANY(), rt.gHospAddress, QStringLiteral("0")};
        }
        Hourglass wait;
        // Only the new-dialog path writes the audit line.
        if (rt.gUseNewReportDialogs) SaveUserLog(QStringLiteral("Print Report : Detailed Asset Report By Category"));
        PrintReport({path, values, false, ExportOffer::None, QString(), true, QStringLiteral("Asset Report")});
    });
}

void ReportCommands::periodReport(const QString& file, const QString& title, bool summary) {
    // summary makes askPeriods take the start from StartDate1. The two depreciation variants share
    // one file and differ only in that start and in their title.
    runGuarded([&] {
        frmSelectPeriod& dialog = frmSelectPeriod::instance();
        dialog.setEnableEndPeriod(QStringLiteral("True"));
        const Periods chosen = askPeriods(dialog, summary);
        if (!chosen.valid) return;
        PrintReport({reportPath(file), {COMPANY(), runtime().gHospAddress, chosen.start, chosen.end}, false,
                     ExportOffer::None, QString(), true, title});
    });
}

void ReportCommands::PrintDepreciationByPeriod() {
    periodReport(QStringLiteral("AssetDepreciationHistory_byPeriod.rpt"),
                 QStringLiteral("Depreciation Values per Month"), false);
}

void ReportCommands::PrintDepreciationByPeriodSummary() {
    periodReport(QStringLiteral("AssetDepreciationHistory_byPeriod.rpt"),
                 QStringLiteral("Depreciation Values per Month Summary"), true);
}

void ReportCommands::PrintAssetPurchases() {
    periodReport(QStringLiteral("AssetPurchased.rpt"), QStringLiteral("Fixed Asset Purchases"), false);
}

}  // namespace fa
