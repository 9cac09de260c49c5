#include "reports/ReportCommands.h"

#include <QApplication>
#include <QDateEdit>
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
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

QString reportPath(const QString& file) { return runtime().gReportsPath + u'/' + file; }

QString COMPANY() { return runtime().gCompanyName.toUpper(); }

// The shared values the asset-report dialog left, in the order most asset
// reports take them.
QVariantList assetReportValues(const QString& dept, const QString& sect) {
    const RuntimeState& rt = runtime();
    return {COMPANY(), rt.gHospAddress, rt.gReportDateFrom, rt.gReportDateTo, dept, rt.gReportSortField,
            rt.gReportStatusList, rt.gReportSortOrder, sect};
}

// Renames the department row "Category" and hides the section row, now
// "Account": the dialog then picks a major category alone.
void categoryRows(frmDateEntryWindow& w) {
    w.lblRep[5]->setText(QStringLiteral("Category"));
    w.lblRep[3]->setText(QStringLiteral("Account"));
    w.lblRep[3]->hide();
    w.txtSectName->hide();
    w.cmdSearchSect->hide();
}

void runGuarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        // Nothing more opens; the program runs on.
        ui::critical(errorText(e), ui::kAppTitle);
    }
}

}  // namespace

ReportCommands::ReportCommands(QWidget* mainWindow) : m_main(mainWindow) {}

const QStringList& ReportCommands::items() {
    static const QStringList list = {
        QStringLiteral("mnu_CountSheet"), QStringLiteral("mnu_DOHEquipment"), QStringLiteral("Summary"),
        QStringLiteral("SummaryByCategory"), QStringLiteral("department"), QStringLiteral("mnuDetByCategory"),
        QStringLiteral("mnuDepreciation"), QStringLiteral("mnuLapsingSummary"), QStringLiteral("mnuAllPrs"),
        QStringLiteral("mnuPendingPR"), QStringLiteral("MnuPostedPR"), QStringLiteral("mnuCancelledPR"),
        QStringLiteral("mnu_POReport"), QStringLiteral("mnuRegular"), QStringLiteral("mnuJobOrder"),
        QStringLiteral("mnuEmergency"), QStringLiteral("mnuFree"), QStringLiteral("mnuDonation"),
        QStringLiteral("mnu_GatePassReport"), QStringLiteral("mnuEquipmentSchedule")};
    return list;
}

bool ReportCommands::run(const QString& item) {
    static const QHash<QString, std::function<void(ReportCommands&)>> commands = {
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
    const auto command = commands.constFind(item);
    if (command == commands.constEnd()) return false;
    runGuarded([&] { (*command)(*this); });
    return true;
}

void ReportCommands::PrintCountSheet() {
    RuntimeState& rt = runtime();
    rt.gReportDialogOK = true;
    QVariantList values;
    if (rt.gUseNewReportDialogs) {
        frmDateEntry& dialog = frmDateEntry::instance();
        dialog.sortEnabled = true;
        dialog.blnEnableStartDate = true;
        dialog.blnEnableDep = true;
        dialog.blnExport = true;
        dialog.window().setWindowTitle(QStringLiteral("Asset Countsheet Printing"));
        dialog.show();
        rt.gReportFile = reportPath(dialog.IsGroupByCategory ? QStringLiteral("AssetCountSheet_Category.rpt")
                                                             : QStringLiteral("AssetCountSheet.rpt"));
        values = assetReportValues(dialog.DeptId, dialog.SectID);
    } else {
        auto* dialog = new frmReportEntry(m_main);
        dialog->SearchBy = 1;
        ui::execModal(*dialog);
        const QString accountCode = dialog->SelectedId;
        const QString date = dialog->SelectedDate.toString(QStringLiteral("MM/dd/yyyy"));
        rt.gReportDialogOK = dialog->IsCancelled;
        const QString account = dialog->Description;
        delete dialog;
        rt.gReportFile = reportPath(QStringLiteral("InventoryCountSheet.rpt"));
        values = {account, accountCode, date};
    }
    if (!rt.gReportDialogOK) return;
    Hourglass wait;
    SaveUserLog(QStringLiteral("Print Report : Asset Count Sheet"));
    PrintReport({rt.gReportFile, values, false, ExportOffer::WhenAsked, rt.gReportFile, true,
                 QStringLiteral("Asset Count Sheet")});
}

void ReportCommands::PrintAssetReportByDepartment() {
    RuntimeState& rt = runtime();
    rt.gReportDialogOK = true;
    rt.gReportTitle = QStringLiteral("Asset Report by Department");
    QVariantList values;
    if (rt.gUseNewReportDialogs) {
        frmDateEntry& dialog = frmDateEntry::instance();
        dialog.ReportFormat = QStringLiteral("Department");
        dialog.blnEnableStartDate = false;
        dialog.blnEnableDep = true;
        dialog.sortEnabled = true;
        dialog.blnExport = true;
        dialog.window().setWindowTitle(QStringLiteral("Print Asset Report by Department"));
        dialog.show();
        rt.gReportFile = reportPath(QStringLiteral("AssetReportByDepartment.rpt"));
        // One order on both viewers: the file declares it.
        values = assetReportValues(dialog.DeptId, dialog.SectID);
    } else {
        rt.gReportFile = reportPath(QStringLiteral("AssetListDetails.rpt"));
        values = {COMPANY(), rt.gHospAddress};
    }
    if (!rt.gReportDialogOK) return;
    Hourglass wait;
    SaveUserLog(QStringLiteral("Print Report : Detailed Asset Report By Department"));
    PrintReport({rt.gReportFile, values, false, ExportOffer::WhenAsked, rt.gReportFile, true,
                 QStringLiteral("Asset Report by Department")});
}

void ReportCommands::PrintDetailedByCategory() {
    RuntimeState& rt = runtime();
    rt.gReportDialogOK = true;
    rt.gReportTitle = QStringLiteral("Asset Report by Category");
    frmDateEntry& dialog = frmDateEntry::instance();
    dialog.ReportFormat = QStringLiteral("Category");
    dialog.blnEnableStartDate = false;
    dialog.blnEnableDep = true;
    dialog.sortEnabled = true;
    dialog.blnExport = true;
    categoryRows(dialog.window());
    dialog.window().setWindowTitle(QStringLiteral("Print Asset Summary By Category"));
    dialog.show();
    rt.gReportFile = reportPath(QStringLiteral("AssetReportByDetailedCategory.rpt"));
    if (!rt.gReportDialogOK) return;
    Hourglass wait;
    SaveUserLog(QStringLiteral("Print Report : Detailed Asset Report By Category"));
    const QVariantList values = {COMPANY(), rt.gHospAddress, QStringLiteral("1"), rt.gReportDateFrom,
                                 rt.gReportDateTo, dialog.DeptId, rt.gReportSortField, rt.gReportStatusList,
                                 rt.gReportSortOrder};
    PrintReport({rt.gReportFile, values, true, ExportOffer::WhenAsked, rt.gReportFile, true,
                 QStringLiteral("Asset Report by Category")});
}

void ReportCommands::PrintAssetSummary(const QString& mode) {
    RuntimeState& rt = runtime();
    frmDateEntry& dialog = frmDateEntry::instance();
    dialog.ReportFormat = mode;
    dialog.blnEnableStartDate = true;
    dialog.blnEnableDep = true;
    dialog.sortEnabled = true;
    dialog.blnExport = true;
    if (mode == QLatin1String("Department")) {
        dialog.window().setWindowTitle(QStringLiteral("Print Asset Summary By Department"));
        rt.gReportTitle = QStringLiteral("SUMMARY BY DEPARTMENT");
        rt.gReportFile = reportPath(QStringLiteral("AssetSummarytByDepartmentSheetCount.rpt"));
    } else {
        categoryRows(dialog.window());
        dialog.window().setWindowTitle(QStringLiteral("Print Asset Summary By Category"));
        rt.gReportTitle = QStringLiteral("SUMMARY BY CATEGORY");
        rt.gReportFile = reportPath(QStringLiteral("AssetSummarytByCategorySheetCount.rpt"));
    }
    dialog.show();
    if (!rt.gReportDialogOK) {
        ui::information(QStringLiteral("Printing Cancelled."), m_main ? m_main->windowTitle() : ui::kAppTitle, m_main);
        return;
    }
    Hourglass wait;
    QVariantList values = {COMPANY(), rt.gHospAddress, rt.gReportDateFrom, rt.gReportDateTo, dialog.DeptId,
                           rt.gReportSortField, rt.gReportSortOrder, rt.gReportStatusList, dialog.SectID, mode};
    PrintReport({rt.gReportFile, values, false, ExportOffer::WhenAsked, rt.gReportFile, true,
                 QStringLiteral("Asset Report")});
}

void ReportCommands::PrintDepreciationExpense() {
    RuntimeState& rt = runtime();
    frmSelectPeriod& dialog = frmSelectPeriod::instance();
    frmSelectPeriodWindow& w = dialog.window();
    w.lblLabel2[0]->setText(QStringLiteral("As Of"));
    dialog.setEnableEndPeriod(QStringLiteral("False"));
    w.dtpStartDate->setDisplayFormat(QStringLiteral("MM\\yyyy"));
    dialog.show();
    const QString period = dialog.StartDate;
    const bool valid = dialog.Valid;
    dialog.StartDate.clear();
    dialog.EndDate.clear();
    dialog.Valid = false;
    if (!valid) return;

    Database& db = connection();
    const bool hasRows = !db.query(QStringLiteral("SELECT 1 FROM tbFADepreciationLogs WHERE period = :p LIMIT 1"),
                                   {{QStringLiteral(":p"), period}})
                              .isEmpty();
    if (!hasRows) {
        db.call(QStringLiteral("spFA_Report_MonthlyDepreciation"), {period});
        // Told only once the period's rows are committed.
        ui::information(QStringLiteral("Item Depreciation with this period was generated."), ui::kAppTitle, m_main);
    }
    const QString path = reportPath(QStringLiteral("AssetMonthlyDepreciation.rpt"));
    PrintReport({path, {rt.gCompanyName, rt.gHospAddress, period}, false, ExportOffer::WhenAsked, path, false,
                 QStringLiteral("Depreciation expense")});
}

QString ReportCommands::lapsingPeriods(const QString& startPeriod, const QString& endPeriod, int currentYear) {
    const int first = startPeriod.left(4).toInt();
    const int last = endPeriod.left(4).toInt();
    QString list;
    for (int y = first; y < last; ++y) list += QStringLiteral("''") + QString::number(y) + QStringLiteral("12'',");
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
    dialog.show();
    const bool valid = dialog.Valid;
    const QString start = dialog.StartDate;
    const QString end = dialog.EndDate;
    dialog.StartDate.clear();
    dialog.EndDate.clear();
    dialog.Valid = false;
    if (!valid) return;
    const QString periods = lapsingPeriods(start, end, QDate::currentDate().year());
    const QString years = start.left(4) + u'-' + end.left(4);
    PrintReport({reportPath(QStringLiteral("AssetMonthlyDepreciation_ByYear.rpt")),
                 {rt.gCompanyName, rt.gHospAddress, periods, years}, false, ExportOffer::None, QString(), true,
                 QStringLiteral("Depreciation expense")});
}

void ReportCommands::dateRangeRegister(const QString& file, const QString& code, const QString& title,
                                       bool groupTree, const QString& exportName) {
    const RuntimeState& rt = runtime();
    frmSelectDate& dialog = frmSelectDate::instance();
    // The registers start at the server date read at start-up.
    const QString today = datetext::longDate(reportdialogs::startupServerDate());
    dialog.StartDate = today;
    dialog.EndDate = today;
    dialog.EnableEndDate = true;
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
    frmSelectDate& dialog = frmSelectDate::instance();
    const QString today = datetext::longDate(reportdialogs::startupServerDate());
    dialog.StartDate = today;
    dialog.EndDate = today;
    dialog.EnableEndDate = true;
    // Laid out for a department and an item, the dates below them.
    frmSelectDateWindow& w = dialog.window();
    reportdialogs::placeTwips(w.lblLabel2[0], 120, 900);
    reportdialogs::placeTwips(w.lblEndDate, 120, 1260);
    reportdialogs::placeTwips(w.dtpStartDate, 1200, 870, 1215, 300);
    reportdialogs::placeTwips(w.dtpAnnual, 1200, 870, 1215, 300);
    reportdialogs::placeTwips(w.dtpEndDate, 1200, 1230, 1215, 300);
    for (QWidget* shown : {static_cast<QWidget*>(w.lblLabel2[1]), static_cast<QWidget*>(w.lblLabel2[2]),
                           static_cast<QWidget*>(w.lblDept), static_cast<QWidget*>(w.lblItem),
                           static_cast<QWidget*>(w.cmdDept), static_cast<QWidget*>(w.cmdItem)})
        shown->show();
    reportdialogs::placeTwips(w.lblLabel2[1], 120, 300);
    reportdialogs::placeTwips(w.lblDept, 1200, 270);
    reportdialogs::placeTwips(w.cmdDept, 4260, 270);
    reportdialogs::placeTwips(w.lblLabel2[2], 120, 600);
    reportdialogs::placeTwips(w.lblItem, 1200, 570);
    reportdialogs::placeTwips(w.cmdItem, 4260, 570);
    dialog.show();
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
    PrintReport({reportPath(QStringLiteral("DOHEquipment.rpt")),
                 {COMPANY(), rt.gHospAddress, rt.gPropertyCustodianName.toUpper()}, false, ExportOffer::None, QString(),
                 true, QStringLiteral("DOH List of Equipment/Instrument")});
}

void ReportCommands::PrintEquipmentSchedule() {
    frmSelectDepartment& dialog = frmSelectDepartment::instance();
    dialog.show();
    if (dialog.Valid != QLatin1String("True")) return;
    PrintReport({reportPath(QStringLiteral("EquipmentSchedule.rpt")),
                 {dialog.DeptId, dialog.SelectedDate.toString(QStringLiteral("MM/dd/yyyy"))}, false,
                 ExportOffer::None, QString(), false, QStringLiteral("Equipment Schedule Report")});
}

void ReportCommands::PrintAssetReportByCategory() {
    runGuarded([this] {
        RuntimeState& rt = runtime();
        rt.gReportDialogOK = true;
        rt.gReportTitle = QStringLiteral("Asset Report by Category");
        const QString path = reportPath(QStringLiteral("AssetReportByCategory.rpt"));
        QVariantList values;
        if (rt.gUseNewReportDialogs) {
            frmDateEntry& dialog = frmDateEntry::instance();
            dialog.blnEnableStartDate = false;
            dialog.blnEnableDep = true;
            dialog.sortEnabled = true;
            dialog.blnExport = false;
            dialog.window().setWindowTitle(QStringLiteral("Asset Report by Category"));
            dialog.show();
            if (!rt.gReportDialogOK) return;
            rt.gReportFile = path;
            values = {COMPANY(), rt.gHospAddress, QStringLiteral("2"), rt.gReportDateFrom, rt.gReportDateTo,
                      dialog.DeptId, rt.gReportSortField, rt.gReportStatusList, rt.gReportSortOrder, dialog.SectID};
        } else {
            values = {COMPANY(), rt.gHospAddress, QStringLiteral("0")};
        }
        Hourglass wait;
        if (rt.gUseNewReportDialogs) SaveUserLog(QStringLiteral("Print Report : Detailed Asset Report By Category"));
        PrintReport({path, values, false, ExportOffer::None, QString(), true, QStringLiteral("Asset Report")});
    });
}

void ReportCommands::periodReport(const QString& file, const QString& title, bool summary) {
    runGuarded([&] {
        frmSelectPeriod& dialog = frmSelectPeriod::instance();
        dialog.setEnableEndPeriod(QStringLiteral("True"));
        dialog.show();
        const bool valid = dialog.Valid;
        const QString start = summary ? dialog.StartDate1 : dialog.StartDate;
        const QString end = dialog.EndDate;
        if (summary) dialog.StartDate1.clear();
        else dialog.StartDate.clear();
        dialog.EndDate.clear();
        dialog.Valid = false;
        if (!valid) return;
        PrintReport({reportPath(file), {COMPANY(), runtime().gHospAddress, start, end}, false, ExportOffer::None,
                     QString(), true, title});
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
