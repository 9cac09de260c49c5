/*
 * Runs each Reports menu command through ReportCommands::run with a scripted user. For each it
 * checks the report file, the values sent, the viewer's title, whether the group tree shows, and
 * whether the export question was asked. UiScript answers modals with handlers in the order they
 * are registered: first the command's own dialog through answerDialog, then the report viewer.
 * prepareRuntime runs before every test, fixing the dates, names and connection and calling
 * release on the four selection dialog classes. Further tests cover the external viewer setting,
 * the lapsing period list, one-time generation of a depreciation period (also from two connections
 * at once), the PO dialog's layout, a cancelled summary and the older count sheet dialog.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <latch>
#include <thread>

#include "PickListDriver.h"
#include "ReportFixture.h"
#include "ReportTestKit.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportView.h"
#include "platform/reporting/frmReportViewer.h"
#include "platform/ui/Ui.h"
#include "reports/ReportCommands.h"
#include "reports/frmDateEntry.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDepartment.h"
#include "reports/frmSelectPeriod.h"

using namespace fa;
using fa::ui::Answer;
using fa::ui::UiScript;

namespace {

// How the user answers the command's dialog: confirm it (ticking the export
// box where there is one), or no dialog at all.
enum Dialog { NoDialog, DateRange, DateEntry, Period, Lapsing, Department };

// Registers the handler for the first modal a command opens. commands and externalViewer both use
// it, so both answer the dialogs the same way.
void answerDialog(UiScript& ui, Dialog dialog) {
    switch (dialog) {
        case NoDialog:
            break;
        // The date range and period dialogs share one handler. Only the period dialog gets March
        // 2024 as its start, which is where "202403" in the depreciation expense row comes from.
        case DateRange:
        case Period:
            ui.onModal([](QDialog& d) {
                d.findChild<QCheckBox*>(QStringLiteral("chkExport"))->setChecked(true);
                if (auto* start = d.findChild<QDateEdit*>(QStringLiteral("dtpStartDate")); d.objectName() == QLatin1String("frmSelectPeriod"))
                    start->setDate(QDate(2024, 3, 1));
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            break;
        // June 2021 to March 2024 yields the periods from 202106 to 202403 and the "2021-2024"
        // label in the lapsing summary row.
        case Lapsing:
            ui.onModal([](QDialog& d) {
                d.findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->setDate(QDate(2021, 6, 1));
                d.findChild<QDateEdit*>(QStringLiteral("dtpEndDate"))->setDate(QDate(2024, 3, 1));
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            break;
        // This dialog's OK button is named "cmdOK" (capital K), unlike the range dialogs' "cmdOk".
        case DateEntry:
            ui.onModal([](QDialog& d) {
                d.findChild<QCheckBox*>(QStringLiteral("chkExport"))->setChecked(true);
                d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            });
            break;
        case Department:
            ui.onModal([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); });
            break;
    }
}

// What the viewer handler saw, filled in only if the viewer actually opened.
struct Viewer {
    bool shown = false;
    QString title;
    bool groupTree = false;
};

// Compared against every recorded message text to tell whether the export question was asked.
const QString kExportQuestion = QStringLiteral("Do you wish to export the report?");

}  // namespace

class TestReportCommands : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;

    void prepareRuntime() {
        resetRuntime();
        RuntimeState& rt = runtime();
        rt.gConnection = &m_db->db();
        rt.gCompanyName = QStringLiteral("Lakeview Medical Center");
        rt.gHospAddress = QStringLiteral("12 Main Street");
        rt.gEmployeeCode = QStringLiteral("1001");
        rt.gServerDate = QStringLiteral("03/15/24");
        rt.gCurrentDate = QStringLiteral("03/15/24");
        rt.gPropertyCustodianName = QStringLiteral("Maria Santos");
        // New dialogs are the default. The "no dialog" data row and countSheetOlderDialog switch
        // them off.
        rt.gUseNewReportDialogs = true;
        reporttest::makeReportsFolder(m_dir);
        // release is called on each selection dialog class so nothing kept by those classes
        // carries from one test into the next.
        frmSelectDate::release();
        frmSelectPeriod::release();
        frmDateEntry::release();
        frmSelectDepartment::release();
    }
    // Builds the full report path the same way the openings record it: reports folder, slash, file
    // name.
    QString path(const QString& file) const { return runtime().gReportsPath + u'/' + file; }

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>();
        reportfixture::addRegister(m_db->db());
        // The rights of the Reports menu and of its PRS, PO and receiving items.
        m_db->grantRights(QStringLiteral("1001"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                   QStringLiteral("32")});
    }
    void init() { prepareRuntime(); }
    void cleanupTestCase() {
        resetRuntime();
        m_db.reset();
    }

    void commands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("newDialogs");
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<bool>("exported");
        // Some reports receive the company name upper-cased (CO) and others as stored (co). The
        // rows below pick the one each report gets.
        const QString co = QStringLiteral("Lakeview Medical Center"), CO = co.toUpper(),
                      ad = QStringLiteral("12 Main Street");
        // The registers start at the server date of the start-up, not the workstation's.
        const QString day = QStringLiteral("03/15/2024");
        // Passed through verbatim as one string value, including its doubled quotes.
        const QString plain = QStringLiteral("''0'',''1'',''2'',''5''");
        // Each row's fields, in order: menu item, dialog style, dialog answered, file, values,
        // viewer title, group tree shown, export question asked.
        QTest::newRow("PRS all") << "mnuAllPrs" << true << int(DateRange) << "RIVReport.rpt"
                                 << QStringList{co, ad, day, day, "4"} << "RIV Report" << false << true;
        QTest::newRow("PRS cancelled") << "mnuCancelledPR" << true << int(DateRange) << "RIVReport.rpt"
                                       << QStringList{co, ad, day, day, "2"} << "RIV Report" << false << true;
        QTest::newRow("received, regular") << "mnuRegular" << true << int(DateRange) << "CAReport.rpt"
                                           << QStringList{co, ad, day, day, "1"} << "CA Report" << true << true;
        QTest::newRow("received, donation") << "mnuDonation" << true << int(DateRange) << "CAReport.rpt"
                                            << QStringList{co, ad, day, day, "5"} << "CA Report" << false << false;
        QTest::newRow("gate passes") << "mnu_GatePassReport" << true << int(DateRange) << "GatePassReport.rpt"
                                     << QStringList{co, ad, day, day, "1"} << "Gate Pass Report" << false << true;
        QTest::newRow("PO register") << "mnu_POReport" << true << int(DateRange) << "POReport.rpt"
                                     << QStringList{co, ad, day, day, "", ""} << "PO Report" << false << true;
        QTest::newRow("count sheet") << "mnu_CountSheet" << true << int(DateEntry) << "AssetCountSheet.rpt"
                                     << QStringList{CO, ad, "01/01/1990", day, "", "1", "2", plain, ""}
                                     << "Asset Count Sheet" << true << true;
        // Both viewers take one order, the one the file declares.
        QTest::newRow("detailed by department")
            << "department" << true << int(DateEntry) << "AssetReportByDepartment.rpt"
            << QStringList{CO, ad, "01/01/1990", day, "", "1", "'''',''0'',''1'',''2'',''5''", "2", ""}
            << "Asset Report by Department" << true << true;
        // Without the new dialogs this item opens a different file, sends only the company and
        // address, and asks no export question.
        QTest::newRow("detailed by department, no dialog")
            << "department" << false << int(NoDialog) << "AssetListDetails.rpt" << QStringList{CO, ad}
            << "Asset Report by Department" << true << false;
        QTest::newRow("detailed by category")
            << "mnuDetByCategory" << true << int(DateEntry) << "AssetReportByDetailedCategory.rpt"
            << QStringList{CO, ad, "1", "01/01/1990", day, "", "1", plain, "2"} << "Asset Report by Category" << true
            << true;
        QTest::newRow("summary by department")
            << "Summary" << true << int(DateEntry) << "AssetSummarytByDepartmentSheetCount.rpt"
            << QStringList{CO, ad, "01/01/1990", day, "", "1", "2", plain, "", "Department"} << "Asset Report" << true
            << true;
        QTest::newRow("summary by category")
            << "SummaryByCategory" << true << int(DateEntry) << "AssetSummarytByCategorySheetCount.rpt"
            << QStringList{CO, ad, "01/01/1990", day, "", "1", "2", plain, "", "Category"} << "Asset Report" << true
            << true;
        QTest::newRow("depreciation expense")
            << "mnuDepreciation" << true << int(Period) << "AssetMonthlyDepreciation.rpt"
            << QStringList{co, ad, "202403"} << "Depreciation expense" << false << true;
        // The expected list is computed by the function under test with the real current year, so
        // the row follows the clock. lapsingPeriods checks the function itself against fixed
        // years.
        const QString lapsing = ReportCommands::lapsingPeriods(QStringLiteral("202106"), QStringLiteral("202403"),
                                                               QDate::currentDate().year());
        QTest::newRow("lapsing summary") << "mnuLapsingSummary" << true << int(Lapsing)
                                         << "AssetMonthlyDepreciation_ByYear.rpt"
                                         << QStringList{co, ad, lapsing, "2021-2024"} << "Depreciation expense" << true
                                         << false;
        QTest::newRow("DOH list") << "mnu_DOHEquipment" << true << int(NoDialog) << "DOHEquipment.rpt"
                                  << QStringList{CO, ad, "MARIA SANTOS"} << "DOH List of Equipment/Instrument" << true
                                  << false;
        // This report receives neither the company name nor the address.
        QTest::newRow("equipment schedule") << "mnuEquipmentSchedule" << true << int(Department)
                                            << "EquipmentSchedule.rpt" << QStringList{"", "05/08/2017"}
                                            << "Equipment Schedule Report" << false << false;
    }

    // The built-in viewer: file, values, viewer title, group tree, export offer.
    void commands() {
        QFETCH(QString, item);
        QFETCH(bool, newDialogs);
        QFETCH(int, dialog);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QString, title);
        QFETCH(bool, groupTree);
        QFETCH(bool, exported);
        runtime().gUseNewReportDialogs = newDialogs;
        UiScript ui;
        ReportOpenLog log;
        answerDialog(ui, Dialog(dialog));
        Viewer viewer;
        // Declines the export question whenever it is asked, so no export runs.
        ui.answer(Answer::No);   // the export question, when asked
        // Registered after answerDialog's handler, so it takes the second modal, the viewer.
        ui.onModal([&](QDialog& d) {
            auto* v = qobject_cast<reporting::frmReportViewer*>(&d);
            QVERIFY(v);
            viewer = {true, d.windowTitle(), !v->CRViewer1->groupTree->isHidden()};
        });
        QVERIFY(ReportCommands().run(item));
        QCOMPARE(log.openings().size(), 1);
        const ReportOpening& opening = log.openings().first();
        QCOMPARE(opening.path, path(file));
        QStringList sent;
        for (const QVariant& v : opening.values) sent << v.toString();
        QCOMPARE(sent, values);
        // If the report did not open, the failure shows every message the user was given.
        QVERIFY2(opening.opened, qPrintable(ui.texts().join(u'\n')));
        QVERIFY(!opening.external);
        QVERIFY(viewer.shown);
        QCOMPARE(viewer.title, title);
        QCOMPARE(viewer.groupTree, groupTree);
        QCOMPARE(ui.texts().contains(kExportQuestion), exported);
    }

    // The PO register's date dialog, laid out for a department and an item:
    // every label stands clear of its box, the rows clear of each other and
    // inside their frame, and a date fits its picker.
    void thePoRegisterDialogShowsEveryRowWhole() {
        UiScript ui;
        ui.onModal([](QDialog& d) {
            auto& w = static_cast<frmSelectDateWindow&>(d);
            // Rows from top to bottom: department, item, start date, end date. Each row is
            // compared with the one above it.
            const QList<QPair<QWidget*, QWidget*>> rows = {
                {w.lblLabel2[1], w.lblDept}, {w.lblLabel2[2], w.lblItem},
                {w.lblLabel2[0], w.dtpStartDate}, {w.lblEndDate, w.dtpEndDate}};
            QRect above;
            for (const auto& [label, box] : rows) {
                QVERIFY(label->isVisible() && box->isVisible());
                const QString name = label->objectName();
                QVERIFY2(label->geometry().right() < box->geometry().left(), qPrintable(name));
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
                // The row's box is the union of its label and field. It must not overlap the
                // previous row and must sit inside the frame's contents.
                const QRect row = label->geometry() | box->geometry();
                QVERIFY2(!row.intersects(above), qPrintable(name));
                QVERIFY2(w.fraDateRange->contentsRect().contains(row), qPrintable(name));
                above = row;
            }
            for (QDateEdit* picker : {w.dtpStartDate, w.dtpEndDate})
                QVERIFY2(picker->width() >= picker->sizeHint().width(), qPrintable(picker->objectName()));
            d.reject();
        });
        QVERIFY(ReportCommands().run(QStringLiteral("mnu_POReport")));
        // Zero means the handler was used, so the dialog really opened.
        QCOMPARE(ui.unanswered(), 0);
    }

    // Setting 30: the external viewer, no viewer window and no export
    // question, except the detailed report by category.
    void externalViewer_data() { commands_data(); }
    void externalViewer() {
        QFETCH(QString, item);
        QFETCH(bool, newDialogs);
        QFETCH(int, dialog);
        QFETCH(QString, file);
        runtime().gUseNewReportDialogs = newDialogs;
        runtime().gUseExternalViewer = true;
        UiScript ui;
        ReportOpenLog log;
        answerDialog(ui, Dialog(dialog));
        bool viewerShown = false;
        ui.answer(Answer::No);
        ui.onModal([&](QDialog&) { viewerShown = true; });
        QVERIFY(ReportCommands().run(item));
        QCOMPARE(log.openings().size(), 1);
        // The detailed report by category keeps the built-in viewer and the export question even
        // with the external viewer on.
        const bool builtIn = item == QLatin1String("mnuDetByCategory");
        QCOMPARE(log.openings().first().external, !builtIn);
        QCOMPARE(log.openings().first().path, path(file));
        QCOMPARE(viewerShown, builtIn);
        QCOMPARE(ui.texts().contains(kExportQuestion), builtIn);
        // External viewer windows are closed here so they do not stay open into later tests.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<reporting::ExternalReportViewer*>(w)) w->close();
    }

    void lapsingPeriods_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<QString>("list");
        // Worked example: 202101 to 202405 with 2024 as the current year gives one December for
        // each past year (2021, 2022, 2023), then the end period 202405 for the current year.
        QTest::newRow("2021 to 2024 in 2024") << "202101" << "202405" << 2024
                                              << "''202112'',''202212'',''202312'',''202405''";
        QTest::newRow("the current year alone") << "202402" << "202405" << 2024 << "''202405''";
        // When the range lies wholly in a past year, that year is represented by its December
        // (202212), not by the end period 202205.
        QTest::newRow("one past year") << "202202" << "202205" << 2024 << "''202212''";
    }
    void lapsingPeriods() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, currentYear);
        QFETCH(QString, list);
        QCOMPARE(ReportCommands::lapsingPeriods(start, end, currentYear), list);
    }

    // A period with rows runs no procedure; one without runs it once, says so
    // once, and a second print finds the rows.
    void depreciationPeriodIsGeneratedOnce() {
        Database& db = m_db->db();
        // The logs are emptied and only February 2024 is seeded, so February counts as generated
        // and March does not.
        db.exec(QStringLiteral("DELETE FROM tbFADepreciationLogs"));
        db.exec(QStringLiteral("INSERT INTO tbFADepreciationLogs (RecordNumber, period) VALUES (99, '202402')"));
        // Each print releases the period dialog, picks the month and confirms. A second handler
        // takes the viewer, and the call returns how many times the generation message appeared.
        const auto print = [&](const QDate& month) {
            frmSelectPeriod::release();
            UiScript ui;
            ReportOpenLog log;
            ui.onModal([month](QDialog& d) {
                d.findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->setDate(month);
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            ui.onModal([](QDialog&) {});
            ReportCommands().PrintDepreciationExpense();
            return ui.texts().count(QStringLiteral("Item Depreciation with this period was generated."));
        };
        QCOMPARE(print(QDate(2024, 2, 1)), 0);
        QCOMPARE(m_db->count(QStringLiteral("tbFADepreciationLogs"), {{QStringLiteral("period"), QStringLiteral("202402")}}), 1);
        // March had no rows, so the procedure runs once, says so once and leaves three rows for
        // the period.
        QCOMPARE(print(QDate(2024, 3, 1)), 1);
        QCOMPARE(m_db->count(QStringLiteral("tbFADepreciationLogs"), {{QStringLiteral("period"), QStringLiteral("202403")}}), 3);
        // A repeat print finds March's rows, so no message appears and the count stays at three.
        QCOMPARE(print(QDate(2024, 3, 1)), 0);
        QCOMPARE(m_db->count(QStringLiteral("tbFADepreciationLogs"), {{QStringLiteral("period"), QStringLiteral("202403")}}), 3);
    }

    // A failing procedure: one critical box with the application title, no report.
    void depreciationErrorIsReported() {
        // A separate database whose log table is dropped, so the procedure fails. The shared
        // database is left untouched.
        TestDatabase broken;
        broken->exec(QStringLiteral("DROP TABLE tbFADepreciationLogs"));
        runtime().gConnection = &broken.db();
        UiScript ui;
        ReportOpenLog log;
        ui.onModal([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click(); });
        QVERIFY(ReportCommands().run(QStringLiteral("mnuDepreciation")));
        QCOMPARE(log.openings().size(), 0);
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, ui::Icon::Critical);
        QCOMPARE(ui.lastMessage().title, ui::kAppTitle);
        // The shared connection is restored for the tests that follow.
        runtime().gConnection = &m_db->db();
    }

    // Two workstations generating one period at once leave one set of rows.
    void twoWorkstationsGenerateOnePeriod() {
        // Two simultaneous connections need a server backend, so other backends skip this test.
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("needs two server connections");
        m_db->db().exec(QStringLiteral("DELETE FROM tbFADepreciationLogs"));
        // Each thread opens its own connection first, then waits here, so both calls to the
        // procedure start together.
        std::latch start(2);
        QStringList errors;
        // Guards the error list, because both threads may append to it.
        std::mutex lock;
        const auto generate = [&] {
            try {
                auto db = m_db->openAnother();
                start.arrive_and_wait();
                db->call(QStringLiteral("spFA_Report_MonthlyDepreciation"), {QStringLiteral("202403")});
                db->close();
            } catch (const std::exception& e) {
                std::lock_guard guard(lock);
                errors << QString::fromUtf8(e.what());
            }
        };
        std::thread a(generate), b(generate);
        a.join();
        b.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // Three rows, as after a single generation, so neither call doubled the period.
        QCOMPARE(m_db->count(QStringLiteral("tbFADepreciationLogs"), {{QStringLiteral("period"), QStringLiteral("202403")}}), 3);
    }

    void summaryCancelled() {
        QWidget main;
        // The cancel message takes its title from this parent window.
        main.setWindowTitle(QStringLiteral("Fixed Asset and Management System"));
        UiScript ui;
        ReportOpenLog log;
        ui.onModal([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); });
        // run reports true even when the user cancels, and no report opens.
        QVERIFY(ReportCommands(&main).run(QStringLiteral("Summary")));
        QCOMPARE(log.openings().size(), 0);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Printing Cancelled.")});
        QCOMPARE(ui.lastMessage().title, main.windowTitle());
    }

    // A print whose caller sets no title shows its own heading, whatever
    // asset report ran before (here the summary, cancelled in its dialog).
    void headingIsTheReportsOwn_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("heading");
        QTest::newRow("purchase order") << "PO.rpt" << "PURCHASE ORDER";
        QTest::newRow("depreciation values") << "Depr_5Years.rpt" << "Depreciation Values Of Items";
        QTest::newRow("book values") << "BV_10Years.rpt" << "Book Values Of Items";
    }
    void headingIsTheReportsOwn() {
        QFETCH(QString, file);
        QFETCH(QString, heading);
        UiScript ui;
        ui.onModal([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); });
        QVERIFY(ReportCommands().run(QStringLiteral("Summary")));
        // The cancelled summary leaves its title set, which is the leftover the next print must
        // ignore.
        QCOMPARE(runtime().gReportTitle, QStringLiteral("SUMMARY BY DEPARTMENT"));
        // Opens the report directly with no values, then writes it to PDF to read back the heading
        // it printed.
        OpenMainReport(path(file), {});
        QVERIFY2(runtime().gReportOpened, qPrintable(ui.texts().join(u'\n')));
        const QString pdf = m_dir.filePath(file + QStringLiteral(".pdf"));
        runtime().gReport->writePdf(pdf);
        // Drops the report so the next data row starts without it.
        runtime().gReport.reset();
        const QString text = reporttest::pdfText(pdf);
        QVERIFY2(text.contains(heading), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("SUMMARY BY DEPARTMENT")), qPrintable(text));
    }

    // The count sheet with the older dialog: an account picked, then OK.
    void countSheetOlderDialog() {
        runtime().gUseNewReportDialogs = false;
        UiScript ui;
        ReportOpenLog log;
        ui.onModal([](QDialog& d) {
            // Search opens the account pick list, which is answered by the second handler
            // registered below.
            d.findChild<QPushButton*>(QStringLiteral("cmdSearch"))->click();
            d.findChild<QDateEdit*>(QStringLiteral("dtpDate"))->setDate(QDate(2024, 3, 10));
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        pick_driver::Pick account;
        // Picks the row whose column 2 holds "01".
        account.keyColumn = 2;
        account.value = QStringLiteral("01");
        ui.onModal(pick_driver::act(account));
        // The third handler takes the report viewer.
        ui.onModal([](QDialog&) {});
        QVERIFY(ReportCommands().run(QStringLiteral("mnu_CountSheet")));
        QCOMPARE(log.openings().size(), 1);
        // The older dialog prints a different file and sends the account's name, its code and the
        // chosen date.
        QCOMPARE(log.openings().first().path, path(QStringLiteral("InventoryCountSheet.rpt")));
        QCOMPARE(log.openings().first().values,
                 (QVariantList{QStringLiteral("MEDICAL EQUIPMENT"), QStringLiteral("01"), QStringLiteral("03/10/2024")}));
    }
};

QTEST_MAIN(TestReportCommands)
#include "tst_reportcommands.moc"
