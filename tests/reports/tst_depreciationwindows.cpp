/*
 * Drives the depreciation values window, its per-account twin, the book and depreciation report
 * dialogs, the inventory report window and the asset depreciation details dialog the way a user
 * would, with key presses, clicks and setters. It then checks grid cells, the messages UiScript
 * recorded and the report openings ReportOpenLog recorded. initTestCase seeds one database for the
 * whole run with the depreciation register, a multi-line item name and the rights of employee
 * 1001. init resets the runtime before every test, so the connection, server date, company name
 * and address are the same each time. Modal viewers are closed by the script, so no test blocks on
 * them.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DepreciationFixture.h"
#include "ReportTestKit.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Report.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "reports/AssetFigures.h"
#include "reports/frmAssetDepRecompute.h"
#include "reports/frmDepr_5Years.h"
#include "reports/frmReportAccountMajorCategory.h"
#include "reports/frmReportBookValues.h"

using namespace fa;
using fa::ui::UiScript;

// The depreciation windows and the inventory report window, driven as the
// user does.
class TestDepreciationWindows : public QObject {
    Q_OBJECT
private:
    // The temporary directories are members so they stay on disk for the whole run, as long as the
    // database and the reports folder that use them.
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;

    // Return is the key these windows answer with a search or a print, depending on which box has
    // it.
    static void pressEnter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>();
        deprfixture::addRegister(m_db->db());
        // Item 2's name mixes a CRLF break and an LF break. perAccountWindowFillsItsColumns
        // expects "MONITOR  WITH STAND BLACK": two blanks for the CRLF pair, one blank for the LF.
        m_db->db().exec(QStringLiteral("UPDATE tbFAMaster SET Item = :t WHERE ItemCode = '2'"),
                        {{QStringLiteral(":t"), QStringLiteral("MONITOR\r\nWITH STAND\nBLACK")}});
        // The rights of these windows: the Reports menu's, and the Fixed Asset
        // List's for the asset depreciation details.
        m_db->grantRights(QStringLiteral("1001"), {QStringLiteral("4"), QStringLiteral("32")});
    }
    void init() {
        // Runs before every test. depreciationDetails moves gServerDate to 05/15/24, and this
        // reset brings it back for the tests that follow.
        resetRuntime();
        RuntimeState& rt = runtime();
        rt.gConnection = &m_db->db();
        rt.gEmployeeCode = QStringLiteral("1001");
        // This date drives the expectations below: the "26" year prefix of a receiving report
        // number and the 03/15/2026 default dates.
        rt.gServerDate = QStringLiteral("03/15/26");
        rt.gCurrentDate = QStringLiteral("03/15/26");
        rt.gCompanyName = QStringLiteral("Lakeview Medical Center");
        rt.gHospAddress = QStringLiteral("12 Main Street");
        reporttest::makeReportsFolder(m_dir);
        // The inventory window keeps its switches in static storage, so they are emptied before
        // each test. Otherwise one data row's choices could shape the next row's mode.
        frmReportAccountMajorCategory::switches() = {};
    }
    void cleanupTestCase() {
        resetRuntime();
        m_db.reset();
    }

    // A bare serial becomes this year's number, the dates today's, and the
    // search runs by that receiving report alone.
    void rrNumberEnterSearchesOneReport() {
        frmDepr_5Years w;
        // The menu type "1" is what gives the window the title DEPRECIATION VALUES.
        w.setMenuStrType(QStringLiteral("1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("DEPRECIATION VALUES"));
        w.show();
        // The account and the start date are filled before Enter so the test can see that a bare
        // serial search replaces the start date.
        w.txtAccountCode->setText(QStringLiteral("03"));
        w.dtAcqDate1->setDate(QDate(2020, 1, 1));
        QTest::keyClicks(w.txtCANum, QStringLiteral("123"));
        pressEnter(w.txtCANum);
        // Worked example: the typed "123" is padded to six digits and prefixed with the two-digit
        // year of the 03/15/26 server date, giving "26 000123".
        QCOMPARE(w.txtCANum->text(), QStringLiteral("26 000123"));
        QCOMPARE(w.dtAcqDate1->date(), QDate(2026, 3, 15));
        // A header row plus one match, and the header shows the result's own column name "CANum"
        // instead of the fixed titles.
        QCOMPARE(w.gridDepr->Rows(), 2);
        QCOMPARE(w.gridDepr->CellText(0, 1), QStringLiteral("CANum"));
        QCOMPARE(w.gridDepr->CellText(1, 1), QStringLiteral("26 000123"));
        // An empty result returns the grid to its titled layout.
        w.txtCANum->setText(QStringLiteral("99 999999"));
        // F5 reruns the search, here with a number that matches nothing.
        QTest::keyClick(&w, Qt::Key_F5);
        // With no rows the grid goes back to its 19 titled columns, which is why the header reads
        // "R.R # " again.
        QCOMPARE(w.gridDepr->Cols(), 19);
        QCOMPARE(w.gridDepr->CellText(0, 1), QStringLiteral("R.R # "));
    }

    // Each failed click raises exactly one box. The count of two at the end shows that no search
    // and no other message followed.
    void generateNeedsAnAccountAndOrderedDates() {
        UiScript ui;
        frmDepr_5Years w;
        w.setStrType(QStringLiteral("2"));
        w.cmdSearch->click();
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Please Select an Account Code."));
        w.txtAccountCode->setText(QStringLiteral("03"));
        w.dtAcqDate1->setDate(QDate(2024, 4, 1));
        // The end date is one month before the start date.
        w.dtAcqDate2->setDate(QDate(2024, 3, 1));
        w.cmdSearch->click();
        QCOMPARE(ui.lastMessage().text, QStringLiteral("The beginning date should not be later than to the ending date."));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Invalid Acquisition Dates"));
        QCOMPARE(ui.messages().size(), 2);
    }

    // The report by the account's life, for both kinds; a life without a
    // report is told in words.
    void printPicksTheReportByLife_data() {
        // An empty file means no report may open, and the row's message must be the last one shown
        // instead.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("depreciation, 5") << "1" << "03" << "/Depr_5Years.rpt" << "";
        QTest::newRow("book values, 10") << "2" << "01" << "/BV_10Years.rpt" << "";
        QTest::newRow("life 7") << "1" << "06" << "" << "No report exists for an account life of 7 years.";
        // An account code with no category row is reported as a life of 0 years.
        QTest::newRow("no such account") << "2" << "ZZ" << "" << "No report exists for an account life of 0 years.";
    }
    void printPicksTheReportByLife() {
        QFETCH(QString, type);
        QFETCH(QString, account);
        QFETCH(QString, file);
        QFETCH(QString, message);
        UiScript ui;
        ReportOpenLog log;
        frmDepr_5Years w;
        w.setStrType(type);
        // The trailing blank is trimmed before sending, because the expected values hold the bare
        // code. perAccountPrintSendsTheCodeUntrimmed shows the opposite for the per-account
        // window.
        w.txtAccountCode->setText(account + QStringLiteral(" "));
        w.txtCANum->setText(QStringLiteral("24 000001"));   // plays no part in a print
        w.dtAcqDate1->setDate(QDate(2024, 1, 1));
        w.dtAcqDate2->setDate(QDate(2024, 3, 31));
        // The viewer is modal: the script closes it.
        ui.onModal([](QDialog& d) { d.reject(); });
        // F6 prints from anywhere in the window.
        QTest::keyClick(&w, Qt::Key_F6);
        if (file.isEmpty()) {
            QCOMPARE(log.openings().size(), 0);
            QCOMPARE(ui.lastMessage().text, message);
            return;
        }
        QCOMPARE(log.openings().size(), 1);
        QCOMPARE(log.openings().first().path, runtime().gReportsPath + file);
        QCOMPARE(log.openings().first().values,
                 (QVariantList{"LAKEVIEW MEDICAL CENTER", "12 Main Street", account, "01/01/2024", "03/31/2024"}));
        QVERIFY(log.openings().first().opened);
    }

    // The per-account twin: 24 columns, named result columns, line breaks as
    // blanks, the account fixed by the opener.
    void perAccountWindowFillsItsColumns() {
        frmDepr_10Years w;
        w.setStrType(QStringLiteral("1"));
        w.setAccountCode(QStringLiteral("03"));
        w.setAccount(QStringLiteral("INFORMATION TECHNOLOGY EQUIPMENT"));
        w.show();
        QCOMPARE(w.lblAccount->text(), QStringLiteral("INFORMATION TECHNOLOGY EQUIPMENT"));
        QCOMPARE(w.gridDepr->Cols(), 24);
        // The per-account grid is titled before any search, and its last column is the eleventh
        // year.
        QCOMPARE(w.gridDepr->CellText(0, 23), QStringLiteral("11th Year "));
        w.dtAcqDate1->setDate(QDate(2024, 1, 1));
        w.dtAcqDate2->setDate(QDate(2024, 3, 31));
        // Enter on the end date runs the search, so no button is needed.
        pressEnter(w.dtAcqDate2);
        QCOMPARE(w.gridDepr->Rows(), 3);
        QCOMPARE(w.gridDepr->Cols(), 24);
        // Worked numbers: 1,134.56 is 1,234.56 less 100.00; 18.91 is 1,134.56 over the 60 months
        // of the five-year range, rounded; 226.92 is twelve of those. The fourth value is item 2's
        // multi-line name with its breaks turned to blanks.
        const QStringList second{"24 000002", "03/31/2024", "2", "MONITOR  WITH STAND BLACK", "1,234.56", "1",
                                 "1,234.56", "100.00", "1,134.56", "03/31/2024 - 03/30/2029", "18.91", "226.92",
                                 "226.92", "226.92", "226.92", "226.92", "226.88", "", "", "", "", "", ""};
        // Column 0 is not compared; only columns 1 to 23 carry values.
        for (int c = 1; c <= 23; ++c) QCOMPARE(w.gridDepr->CellText(2, c), second.at(c - 1));
        // 500 twips is allowed a 15-twip slack, one pixel at 96 dots per inch, because the row
        // height is rounded to whole pixels.
        QVERIFY(qAbs(w.gridDepr->rowHeightTwips(2) - 500) <= 15);   // whole pixels
        QCOMPARE(w.gridDepr->CellText(1, 6), QStringLiteral("2"));
    }

    // The per-account window sends its account code to the report exactly as
    // its opener set it.
    void perAccountPrintSendsTheCodeUntrimmed() {
        UiScript ui;
        ReportOpenLog log;
        frmDepr_10Years w;
        w.setStrType(QStringLiteral("1"));
        // The trailing blank is kept on purpose, and the report must receive "03 " with it.
        w.setAccountCode(QStringLiteral("03 "));
        w.dtAcqDate1->setDate(QDate(2024, 1, 1));
        w.dtAcqDate2->setDate(QDate(2024, 3, 31));
        ui.onModal([](QDialog& d) { d.reject(); });
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        QCOMPARE(log.openings().size(), 1);
        QCOMPARE(log.openings().first().path, runtime().gReportsPath + QStringLiteral("/Depr_5Years.rpt"));
        QCOMPARE(log.openings().first().values.value(2).toString(), QStringLiteral("03 "));
    }

    // The main window's per-account openers: one table of ten codes, each
    // with both kinds; a code that names no account opens nothing.
    void perAccountOpeners() {
        // Twenty openers: ten account codes, each with a depreciation kind and a book value kind.
        QCOMPARE(assetfigures::accountOpeners().size(), 20);
        // Code 12 has no category row, so nothing opens and the call returns false.
        QVERIFY(!assetfigures::openAccountFigures(QStringLiteral("12"), assetfigures::Kind::BookValue, nullptr));
        // Category 15 is added only for this test and deleted at the end, so the other tests see
        // the fixture's categories.
        m_db->db().exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category, Life, NonDepreciable, Active) "
                                       "VALUES ('15', 'HOSPITAL BEDS', 10, 0, '1')"));
        QVERIFY(assetfigures::openAccountFigures(QStringLiteral("15"), assetfigures::Kind::BookValue, nullptr));
        auto* w = qobject_cast<frmDepr_10Years*>(findOpenWindow(frmDepr_10Years::staticMetaObject, nullptr));
        QVERIFY(w);
        // The BookValue kind maps to type "2" and the "Book Values" title, and the label shows the
        // category's name from the database.
        QCOMPARE(w->strType(), QStringLiteral("2"));
        QCOMPARE(w->AssetFigureTitle(), QStringLiteral("Book Values"));
        QCOMPARE(w->AccountCode(), QStringLiteral("15"));
        QCOMPARE(w->lblAccount->text(), QStringLiteral("HOSPITAL BEDS"));
        // The window is closed before its category row is deleted.
        w->close();
        m_db->db().exec(QStringLiteral("DELETE FROM tbFACategory WHERE CategoryID = '15'"));
    }

    // Two boxes with one text for an unknown code; nothing printed.
    void reportDialogRefusesAnUnknownCode() {
        UiScript ui;
        ReportOpenLog log;
        frmReportBookValues w;
        // Lowercase keystrokes come out upper-cased in the box.
        QTest::keyClicks(w.txtAccountCode, QStringLiteral("zz"));
        QCOMPARE(w.txtAccountCode->text(), QStringLiteral("ZZ"));
        w.cmdPrint->click();
        QCOMPARE(log.openings().size(), 0);
        // The same text appears twice: first in a critical box, then in a warning titled
        // "Message", and no report opens.
        QCOMPARE(ui.texts(), (QStringList{"Account code ZZ does not exist.", "Account code ZZ does not exist."}));
        QCOMPARE(ui.messages().at(0).icon, ui::Icon::Critical);
        QCOMPARE(ui.messages().at(1).icon, ui::Icon::Warning);
        QCOMPARE(ui.messages().at(1).title, QStringLiteral("Message"));
    }

    void reportDialogsPrintTheirFamily_data() {
        QTest::addColumn<bool>("bookValues");
        QTest::addColumn<QString>("file");
        QTest::newRow("book values") << true << "/BV_5Years.rpt";
        QTest::newRow("depreciation values") << false << "/Depr_5Years.rpt";
    }
    void reportDialogsPrintTheirFamily() {
        QFETCH(bool, bookValues);
        QFETCH(QString, file);
        UiScript ui;
        ReportOpenLog log;
        // Both dialogs are held through their common base, so one set of member widgets drives
        // either kind.
        std::unique_ptr<AssetValuesReportDialog> w;
        if (bookValues) w = std::make_unique<frmReportBookValues>();
        else w = std::make_unique<frmReportDepreciationValues>();
        w->txtAccountCode->setText(QStringLiteral("03"));
        w->dtAcqDate1->setDate(QDate(2024, 1, 1));
        ui.onModal([](QDialog& d) { d.reject(); });
        // The end date is never set, so the values show it defaulting to the 03/15/2026 server
        // date.
        pressEnter(w->dtAcqDate2);
        QCOMPARE(log.openings().size(), 1);
        QCOMPARE(log.openings().first().path, runtime().gReportsPath + file);
        QCOMPARE(log.openings().first().values,
                 (QVariantList{"LAKEVIEW MEDICAL CENTER", "12 Main Street", "03", "01/01/2024", "03/15/2026"}));
    }

    // The inventory report's mode code as the window reads its choices.
    void inventoryModes_data() {
        // An op of -1 leaves the unit value box unticked, and an empty mode marks a combination
        // the window must refuse.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("department");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<QString>("mode");   // empty: refused
        // With nothing chosen the mode is "0", the account is empty and the amount is sent as "0".
        QTest::newRow("at once") << "" << "" << -1 << "" << false << "0";
        QTest::newRow("7") << "03" << "" << 5 << "1000" << false << "7";
        QTest::newRow("26") << "" << "" << 2 << "250.50" << true << "26";
        QTest::newRow("operator, amount 0") << "03" << "" << 1 << "0" << false << "1";
        QTest::newRow("one account, all, both") << "03" << "" << 1 << "5" << true << "";
        QTest::newRow("all accounts, dates") << "" << "" << -1 << "" << true << "";
        QTest::newRow("all accounts, one department") << "" << "3" << -1 << "" << false << "";
    }
    void inventoryModes() {
        QFETCH(QString, account);
        QFETCH(QString, department);
        QFETCH(int, op);
        QFETCH(QString, amount);
        QFETCH(bool, dates);
        QFETCH(QString, mode);
        UiScript ui;
        ReportOpenLog log;
        frmReportAccountMajorCategory w;
        // The All box is unticked so that the typed code counts.
        if (!account.isEmpty()) {
            w.txtAccountCode->setText(account);
            w.chkAccountCodeAll->setChecked(false);
        }
        if (!department.isEmpty()) {
            w.txtDepartmentID->setText(department);
            w.chkDepartmentAll->setChecked(false);
        }
        if (op >= 0) {
            w.chkUnitValue->setChecked(true);
            // op is an index into the operator combo box.
            w.cboUnitValueMode->setCurrentIndex(op);
            w.txtUnitValue->setText(amount);
        }
        if (dates) {
            w.chkAcqDate->setChecked(true);
            w.dtAcqDate1->setDate(QDate(2024, 1, 1));
        }
        ui.onModal([](QDialog& d) { d.reject(); });
        w.cmdPrint->click();
        if (mode.isEmpty()) {
            QCOMPARE(log.openings().size(), 0);
            QCOMPARE(ui.messages().size(), 1);
            QVERIFY(ui.lastMessage().text.startsWith(QLatin1String("The inventory report cannot be printed")));
            // A refused print keeps what the user typed.
            QCOMPARE(w.txtAccountCode->text(), account);   // entries kept
            return;
        }
        QCOMPARE(log.openings().size(), 1);
        const QVariantList values = log.openings().first().values;
        QCOMPARE(log.openings().first().path, runtime().gReportsPath + QStringLiteral("/AccountMajorCategory.rpt"));
        // Index 2 is the mode, 3 the account, 5 the amount (0 when none), 6 the start date (today
        // unless dates were ticked) and 7 the end date.
        QCOMPARE(values.at(2).toString(), mode);
        QCOMPARE(values.at(3).toString(), account);
        QCOMPARE(values.at(5).toString(), amount.isEmpty() ? QStringLiteral("0") : amount);
        QCOMPARE(values.at(6).toString(), dates ? QStringLiteral("01/01/2024") : QStringLiteral("03/15/2026"));
        QCOMPARE(values.at(7).toString(), QStringLiteral("03/15/2026"));
        // Cleared for the next print, both "All" ticked.
        QVERIFY(w.txtAccountCode->text().isEmpty());
        QVERIFY(w.chkAccountCodeAll->isChecked());
        QCOMPARE(w.cboUnitValueMode->currentIndex(), -1);
    }

    void inventoryUnitValueChecks_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("amount");
        QTest::newRow("operator, no amount") << 3 << "";
        // Index 0 counts as no operator even though an amount is typed.
        QTest::newRow("amount, no operator") << 0 << "12";
        QTest::newRow("not a number") << 3 << "1.2.3";
    }
    void inventoryUnitValueChecks() {
        QFETCH(int, op);
        QFETCH(QString, amount);
        UiScript ui;
        ReportOpenLog log;
        frmReportAccountMajorCategory w;
        w.chkUnitValue->setChecked(true);
        w.cboUnitValueMode->setCurrentIndex(op);
        w.txtUnitValue->setText(amount);
        w.cmdPrint->click();
        QCOMPARE(log.openings().size(), 0);
        // Each bad unit value entry gives one message and no report.
        QCOMPARE(ui.texts(), QStringList{"Please verify your entry in 'Unit Value' field."});
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
    }

    // Opened by the asset list with its filters; a double click marks the row
    // and prints that asset's history.
    void depreciationDetails() {
        // The server date is moved to 05/15/24 for this test only. init restores it before the
        // next test.
        runtime().gServerDate = QStringLiteral("05/15/24");
        UiScript ui;
        ReportOpenLog log;
        // The dialog is checked inside the modal handler because openRegisteredModal does not
        // return until the dialog closes.
        ui.onModal([&](QDialog& d) {
            auto& w = static_cast<frmAssetDepRecompute&>(d);
            // The list arguments follow itemCode, AccountCode, MajorCode and DeptId in that order.
            // EmpID is not among them.
            QCOMPARE(w.listArguments(), (QVariantList{"", "03", "", ""}));
            // A header row plus five assets.
            QCOMPARE(w.gridAsset->Rows(), 6);
            QCOMPARE(w.gridAsset->CellText(1, 1), QStringLiteral("P-1"));
            QCOMPARE(w.gridAsset->CellText(1, 4), QStringLiteral("01/15/2024"));
            QCOMPARE(w.gridAsset->CellText(1, 6), QStringLiteral("60"));
            QCOMPARE(w.gridAsset->CellText(1, 9), QStringLiteral("56"));
            QCOMPARE(w.gridAsset->CellText(1, 10), QStringLiteral("933.32"));
            QVERIFY(!w.cmdRecompute->isVisible());
            // Two edit requests, row 3 then row 2. Each prints that asset's history, and only the
            // row edited last keeps the arrow mark.
            w.gridAsset->setRow(3);
            emit w.gridAsset->RowEditRequest();
            w.gridAsset->setRow(2);
            emit w.gridAsset->RowEditRequest();
            QCOMPARE(w.gridAsset->CellText(3, 0), QString());
            QCOMPARE(w.gridAsset->CellText(2, 0), QStringLiteral("---->"));
            d.reject();
        });
        QVERIFY(openRegisteredModal(QStringLiteral("frmAssetDepRecompute"), nullptr, [](QWidget& w) {
            w.setProperty("itemCode", QString());
            w.setProperty("AccountCode", QStringLiteral("03"));
            w.setProperty("MajorCode", QString());
            w.setProperty("DeptId", QString());
            w.setProperty("EmpID", QStringLiteral("E-1"));
        }));
        // One opening per double click. The last is for row 2's asset, P-2.
        QCOMPARE(log.openings().size(), 2);
        QCOMPARE(log.openings().last().path, runtime().gReportsPath + QStringLiteral("/DepreciationLedger.rpt"));
        QCOMPARE(log.openings().last().values,
                 (QVariantList{"LAKEVIEW MEDICAL CENTER", "12 MAIN STREET", QStringLiteral("P-2")}));
    }
};

QTEST_MAIN(TestDepreciationWindows)
#include "tst_depreciationwindows.moc"
