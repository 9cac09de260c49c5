/*
 * Drives the report dialogs through their widgets and checks what they leave in the runtime
 * globals or in their own public fields. initTestCase builds one test database for the whole
 * class. init runs before each test: it points gConnection at that database, sets fixed dates and
 * company details, and releases the shared dialogs so that each test's instance() calls start from
 * a new dialog. Tests that open modal windows queue answers with UiScript::onModal in the order
 * the modals appear. They then call show() or click a button, and inspect the globals, messages or
 * ReportOpenLog entries once control returns.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "PickListDriver.h"
#include "ReportTestKit.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "reports/frmDateEntry.h"
#include "reports/frmReportEntry.h"
#include "reports/frmReportYearEnd.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDepartment.h"
#include "reports/frmSelectPeriod.h"
#include "services/frmCodeLookUp.h"

using namespace fa;
using fa::ui::UiScript;

class TestReportDialogs : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    // Owns the database that gConnection points at. cleanupTestCase clears the runtime before
    // resetting this pointer, so the global is never left pointing at a freed connection.
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>();
        // Category 'ABC' is the code that yearEndParameters types as "abc" and expects to be sent
        // upper-cased.
        m_db->db().exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category, Life, NonDepreciable, Active) "
                                       "VALUES ('ABC', 'AUDIO EQUIPMENT', 5, 0, '1')"));
    }
    void init() {
        resetRuntime();
        RuntimeState& rt = runtime();
        rt.gConnection = &m_db->db();
        // Two-digit-year dates; the date dialog turns the current date 03/15/24 into an end date
        // of 03/15/2024 (see startDateOfADisabledPicker).
        rt.gServerDate = QStringLiteral("03/15/24");
        rt.gCurrentDate = QStringLiteral("03/15/24");
        rt.gCompanyName = QStringLiteral("Lakeview Medical Center");
        rt.gHospAddress = QStringLiteral("12 Main Street");
        rt.gEmployeeCode = QStringLiteral("abc1");
        reporttest::makeReportsFolder(m_dir);
        frmDateEntry::release();
        frmSelectDate::release();
        frmSelectPeriod::release();
        frmSelectDepartment::release();
    }
    void cleanupTestCase() {
        resetRuntime();
        m_db.reset();
    }

    void statusLists_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ticked");   // boxes 0 to 3
        QTest::addColumn<QString>("list");
        const QString dept = QStringLiteral("Asset Report by Department");
        const QString other = QStringLiteral("Asset Report by Category");
        // Box i adds status code 0, 1, 2 or 5 in that order. Department titles also prepend an
        // empty quoted code, so "0110" yields ''1'',''2'' for plain titles and '''',''1'',''2''
        // for departments. "0000" leaves the plain list empty but the department list '''' alone.
        const struct { const char* ticked; const char* plain; const char* department; } rows[] = {
            {"1111", "''0'',''1'',''2'',''5''", "'''',''0'',''1'',''2'',''5''"},
            {"1000", "''0''", "'''',''0''"},
            {"0110", "''1'',''2''", "'''',''1'',''2''"},
            {"0001", "''5''", "'''',''5''"},
            {"0000", "", "''''"},
        };
        // Each pattern becomes two data rows, one per title, so every tick combination is checked
        // both with and without the department prefix.
        for (const auto& r : rows) {
            QTest::newRow(qPrintable(QStringLiteral("plain %1").arg(QLatin1String(r.ticked))))
                << other << QString::fromLatin1(r.ticked) << QString::fromLatin1(r.plain);
            QTest::newRow(qPrintable(QStringLiteral("department %1").arg(QLatin1String(r.ticked))))
                << dept << QString::fromLatin1(r.ticked) << QString::fromLatin1(r.department);
        }
    }
    void statusLists() {
        QFETCH(QString, title);
        QFETCH(QString, ticked);
        QFETCH(QString, list);
        runtime().gReportTitle = title;
        frmDateEntryWindow& w = frmDateEntry::instance().window();
        // Character i of the ticked string, '1' or '0', sets box i.
        for (int i = 0; i < 4; ++i) w.chkStatus[i]->setChecked(ticked[i] == u'1');
        // OK writes all the globals at once; the sort field "1" and sort order "2" are the values
        // of the untouched sort controls.
        w.cmdOK->click();
        QCOMPARE(runtime().gReportStatusList, list);
        QVERIFY(runtime().gReportDialogOK);
        QCOMPARE(runtime().gReportSortField, QStringLiteral("1"));
        QCOMPARE(runtime().gReportSortOrder, QStringLiteral("2"));
    }

    // A disabled start picker sends 01/01/1990 whatever it shows, except for
    // the report by department.
    void startDateOfADisabledPicker() {
        frmDateEntry& dialog = frmDateEntry::instance();
        dialog.blnEnableStartDate = false;
        dialog.window().DTPicker1->setDate(QDate(2020, 5, 5));
        dialog.window().cmdOK->click();
        QCOMPARE(runtime().gReportDateFrom, QStringLiteral("01/01/1990"));
        QCOMPARE(runtime().gReportDateTo, QStringLiteral("03/15/2024"));
        // Releasing drops the dialog with the disabled flag, so instance() below builds a new one
        // after the department title is set.
        frmDateEntry::release();
        runtime().gReportTitle = QStringLiteral("Asset Report by Department");
        frmDateEntry::instance().window().DTPicker1->setDate(QDate(2020, 5, 5));
        frmDateEntry::instance().window().cmdOK->click();
        QCOMPARE(runtime().gReportDateFrom, QStringLiteral("05/05/2020"));
    }

    // Cancel and Esc write "CANCEL" and false, nothing else.
    void cancelAndEsc_data() {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelAndEsc() {
        QFETCH(bool, esc);
        RuntimeState& rt = runtime();
        // Non-default values seeded here let the checks after show() prove that Cancel and Esc
        // only touch gReportDateFrom and gReportDialogOK.
        rt.gReportDialogOK = true;
        rt.gReportDateTo = QStringLiteral("01/31/2024");
        rt.gReportSortOrder = QStringLiteral("1");
        rt.gReportStatusList = QStringLiteral("''0''");
        UiScript ui;
        ui.onModal([esc](QDialog& d) {
            if (esc) QTest::keyClick(&d, Qt::Key_Escape);
            else d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        // show() returns only after the queued handler has closed the modal dialog, so the checks
        // below see its final writes.
        frmDateEntry::instance().show();
        QCOMPARE(rt.gReportDateFrom, QStringLiteral("CANCEL"));
        QVERIFY(!rt.gReportDialogOK);
        QCOMPARE(rt.gReportDateTo, QStringLiteral("01/31/2024"));
        QCOMPARE(rt.gReportSortOrder, QStringLiteral("1"));
        QCOMPARE(rt.gReportStatusList, QStringLiteral("''0''"));
    }

    // A start after the end is refused with a warning; the export box ticked
    // before stays told, and Close leaves Valid false.
    void orderCheckThenClose() {
        frmSelectDate& dialog = frmSelectDate::instance();
        dialog.EnableEndDate = true;
        dialog.StartDate = QStringLiteral("03/10/2024");
        // A start of 03/10 after an end of 03/01 triggers the order check on OK.
        dialog.EndDate = QStringLiteral("03/01/2024");
        UiScript ui;
        ui.onModal([](QDialog& d) {
            d.findChild<QCheckBox*>(QStringLiteral("chkExport"))->setChecked(true);
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            // The refused OK keeps the dialog open, which is why a second click, on Close, is
            // needed to end the modal loop.
            QVERIFY(d.isVisible());
            d.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        // Close makes show() answer false even though the export box was ticked before it.
        QVERIFY(!dialog.show());
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("The Start Date must not be greater than End Date.")});
        QCOMPARE(ui.lastMessage().icon, ui::Icon::Warning);
        QVERIFY(runtime().gExportReport);
        QVERIFY(!dialog.Valid);
        QCOMPARE(dialog.StartDate, QStringLiteral("03/10/2024"));
    }

    // A period text left from an earlier OK is not a date: the pickers start
    // as if it were empty.
    void periodDialogByYear_data() {
        QTest::addColumn<bool>("byYear");
        QTest::addColumn<QString>("start");
        QTest::newRow("month") << false << "202401";
        QTest::newRow("By Year") << true << "2024";
    }
    void periodDialogByYear() {
        QFETCH(bool, byYear);
        QFETCH(QString, start);
        frmSelectPeriod& dialog = frmSelectPeriod::instance();
        // "202312" is period text from an earlier OK, not a date, so the start picker is not set
        // from it.
        dialog.StartDate = QStringLiteral("202312");
        UiScript ui;
        ui.onModal([byYear](QDialog& d) {
            d.findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->setDate(QDate(2024, 1, 20));
            d.findChild<QCheckBox*>(QStringLiteral("chkByYear"))->setChecked(byYear);
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        QVERIFY(dialog.show());
        QCOMPARE(dialog.StartDate, start);
        // With the picker at 2024-01-20, month mode gives "202401" (6 characters) and year mode
        // "2024" (4). The end text must have the same length even though its picker is hidden.
        QCOMPARE(dialog.EndDate.size(), start.size());   // the hidden end picker still answers
    }

    void departmentDialogCloseBox() {
        frmSelectDepartment& dialog = frmSelectDepartment::instance();
        UiScript ui;
        // Closing through the window's close box, not a button, must still leave Valid as the
        // string "False".
        ui.onModal([](QDialog& d) { d.close(); });
        dialog.show();
        QCOMPARE(dialog.Valid, QStringLiteral("False"));
        ui.onModal([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); });
        dialog.show();
        QCOMPARE(dialog.Valid, QStringLiteral("True"));
        // OK without a department gives an empty DeptId, and SelectedDate is whatever the
        // untouched date picker holds.
        QCOMPARE(dialog.DeptId, QString());
        QCOMPARE(dialog.SelectedDate, QDate(2017, 5, 8));
    }

    // Department mode prints on every OK and stays open.
    void receiptPrintedOnEveryOk() {
        UiScript ui;
        ReportOpenLog log;
        pick_driver::Pick dept;
        dept.value = QStringLiteral("3");
        // Picks the row of the department list whose column 2 holds "3", the department sent as
        // "NURSING SERVICE", "3".
        dept.keyColumn = 2;
        ui.onModal(pick_driver::act(dept));
        // Two empty handlers, one for each OK click below, let those modals pass without action.
        ui.onModal([](QDialog&) {});
        ui.onModal([](QDialog&) {});
        frmReportEntry entry;
        entry.show();
        // OK stays disabled until Search has picked a department.
        QVERIFY(!entry.cmdOK->isEnabled());
        entry.cmdSearch->click();
        QVERIFY(entry.cmdOK->isEnabled());
        entry.dtpDate->setDate(QDate(2024, 3, 1));
        // Each OK sends the picker's date as MM/dd/yyyy, so 2024-03-01 goes out as "03/01/2024".
        entry.cmdOK->click();
        entry.dtpDate->setDate(QDate(2024, 3, 2));
        entry.cmdOK->click();
        QVERIFY(entry.isVisible());
        QCOMPARE(log.openings().size(), 2);
        QCOMPARE(log.openings()[0].path, runtime().gReportsPath + QStringLiteral("/PAR_byDept.rpt"));
        QCOMPARE(log.openings()[0].values,
                 (QVariantList{QStringLiteral("NURSING SERVICE"), QStringLiteral("3"), QStringLiteral("03/01/2024")}));
        QCOMPARE(log.openings()[1].values.last().toString(), QStringLiteral("03/02/2024"));
        QVERIFY(log.openings()[1].opened);
    }

    void yearEndParameters_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        // Outside BRX the values are the year from gCurrentDate (2024), the upper-cased employee
        // code ("abc1" becomes "ABC1"), an empty value and the account code. At BRX the
        // upper-cased company name and the address come before the code and the year.
        QTest::newRow("elsewhere") << "LVMC" << "/YearEnd.rpt" << QStringList{"2024", "ABC1", "", "ABC"};
        QTest::newRow("BRX") << "BRX" << "/YearEnd_v2.rpt"
                             << QStringList{"LAKEVIEW MEDICAL CENTER", "12 Main Street", "ABC", "2024"};
    }
    // A code typed in lower case is shown and sent in upper case.
    void yearEndParameters() {
        QFETCH(QString, site);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        runtime().gClientName = site;
        UiScript ui;
        ReportOpenLog log;
        QString caption;
        // Records the title of the modal window that Print opens, checked at the end against "Year
        // End Report".
        ui.onModal([&](QDialog& d) { caption = d.windowTitle(); });
        frmReportYearEnd w;
        w.show();
        QTest::keyClicks(w.txtAccountCode, QStringLiteral("abc"));
        QCOMPARE(w.txtAccountCode->text(), QStringLiteral("ABC"));
        w.cmdPrint->click();
        QCOMPARE(log.openings().size(), 1);
        QCOMPARE(log.openings().first().path, runtime().gReportsPath + file);
        QStringList sent;
        for (const QVariant& v : log.openings().first().values) sent << v.toString();
        QCOMPARE(sent, values);
        QCOMPARE(caption, QStringLiteral("Year End Report"));
    }

    // A typed text that is no account code opens the accounts listed by it,
    // and the look-up's search box shows it: emptying the box lists them all.
    void yearEndLookUpShowsItsFilter() {
        UiScript ui;
        QString shown;
        QStringList narrowed, all;
        // Reads the code column (2) of every grid row from row 1 on, so the lists before and after
        // clearing can be compared.
        const auto codes = [](const frmCodeLookUp& list) {
            QStringList listed;
            for (int r = 1; r < list.grid1->Rows(); ++r) listed << list.grid1->CellText(r, 2);
            return listed;
        };
        ui.onModal([&](QDialog& d) {
            auto& list = static_cast<frmCodeLookUp&>(d);
            shown = list.txtSearch->text();
            narrowed = codes(list);
            // Ctrl+A then Backspace empties the search box, which should widen the list to every
            // account.
            QTest::keyClick(list.txtSearch, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(list.txtSearch, Qt::Key_Backspace);
            all = codes(list);
            // Closing without a choice is what produces the single "No account code selected."
            // message checked below.
            QTest::mouseClick(list.cmdClose, Qt::LeftButton);
        });
        frmReportYearEnd w;
        w.show();
        QTest::keyClicks(w.txtAccountCode, QStringLiteral("equip"));
        QTest::keyClick(w.txtAccountCode, Qt::Key_Return);
        // Zero means the queued look-up handler was used, so the Return key did open the look-up.
        QCOMPARE(ui.unanswered(), 0);
        QCOMPARE(shown, QStringLiteral("EQUIP"));
        // "01" matches the typed filter EQUIP and "10" does not, so the narrowed list holds the
        // first but not the second.
        QVERIFY(narrowed.contains(QStringLiteral("01")));
        QVERIFY(!narrowed.contains(QStringLiteral("10")));
        QVERIFY(all.contains(QStringLiteral("10")) && all.size() > narrowed.size());
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("No account code selected.")});
    }

    void yearEndUnknownCode() {
        UiScript ui;
        ReportOpenLog log;
        frmReportYearEnd w;
        w.show();
        // Print with an empty code must warn and open nothing.
        w.cmdPrint->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Account code is left blank.")});
        QTest::keyClicks(w.txtAccountCode, QStringLiteral("zz9"));
        w.cmdPrint->click();
        const QString text = QStringLiteral("Account code ZZ9 does not exist.");
        // The unknown code is reported twice: the first of the two messages has the Critical icon,
        // and the second has the title "Message".
        QCOMPARE(ui.texts().mid(1), (QStringList{text, text}));
        QCOMPARE(ui.messages()[1].icon, ui::Icon::Critical);
        QCOMPARE(ui.messages()[2].title, QStringLiteral("Message"));
        QCOMPARE(log.openings().size(), 0);
    }
};

QTEST_MAIN(TestReportDialogs)
#include "tst_reportdialogs.moc"
