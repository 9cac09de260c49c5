/*
 * Exercises the report launcher end to end against a seeded test database: parameter lists, year
 * bounds, where a report file is looked up, export, the viewers, PDF output and printing without a
 * printer. Before each slot, init gives the runtime a fresh state pointed at the test connection,
 * rewrites Echo.rpt and drops any customised copy. UiScript stands in for the user, recording each
 * message and supplying scripted answers and callbacks for modal dialogs. Tests then read the
 * shared runtime() globals (gReport, gReportOpened, the flags) after each launcher call. The
 * helpers find the external viewer, format today's date for file names, press Print on a print
 * dialog, list a report's remarks and find ink lines on page images.
 */
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QTreeWidget>

#include "ReportTestKit.h"
#include "TestDatabase.h"
#include "core/PdfPrinting.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportView.h"
#include "platform/reporting/frmReportViewer.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::Answer;
using fa::ui::Icon;
using fa::ui::UiScript;

namespace {

// Remarks a, b, c of one user over three days, and one line of another user.
const QString kEcho = QStringLiteral(
    "[report]\n"
    "title: Echo\n"
    "[parameters]\n"
    "NAME: text | default=O'Brien\n"
    "COUNT: number | default=2\n"
    "SINCE: date | default=01/01/2000\n"
    "KINDS: codes | default=''a'',''b''\n"
    "[parameters]\n"
    "NAME: text\n"
    "KINDS: codes\n"
    "[query]\n"
    "SELECT Remarks FROM tbFaUserLogs\n"
    "WHERE userid = :NAME AND Transdate >= :SINCE AND Remarks IN (:KINDS)\n"
    "ORDER BY Remarks\n"
    "LIMIT :COUNT\n"
    "[columns]\n"
    "column: Remarks | Remarks | 40\n");

// The remarks of user Y in the year the report is given.
const QString kYears = QStringLiteral(
    "[report]\n"
    "title: Years\n"
    "[parameters]\n"
    "YEAR: year\n"
    "[query]\n"
    "SELECT Remarks FROM tbFaUserLogs WHERE userid = 'Y' AND Transdate >= :YEAR AND Transdate < :YEAR_NEXT\n"
    "ORDER BY Transdate\n"
    "[columns]\n"
    "column: Remarks | Remarks | 40\n");

// Returns the first visible ExternalReportViewer among the top-level widgets, or null if there is
// none. The external open shows its viewer as a top-level window, which is how openPaths finds it
// after an open that succeeded.
reporting::ExternalReportViewer* visibleExternalViewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<reporting::ExternalReportViewer*>(w); v && v->isVisible()) return v;
    return nullptr;
}

// Underscored year_month_day, e.g. 5 March 2024 gives "2024_03_05"; tests append it to expected
// PDF names, in the same form exported() builds for exports.
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")); }

// Clicks the print dialog's Print button, as the user does, so the dialog
// checks the file it is to write; answers the warning it gives instead of
// printing (closed at once), or nothing.
QString clickPrint(QDialog& dialog) {
    // Without a button box or an Ok button in it, a non-empty text is returned, so the caller's
    // isEmpty check fails and prints that reason.
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!buttons || !buttons->button(QDialogButtonBox::Ok)) return QStringLiteral("the dialog has no Print button");
    QString warning;
    // A zero-interval timer fires inside the event loop of any modal message box that click()
    // opens. The lambda then sees that box as activeModalWidget, keeps its text and ends it,
    // letting click() return instead of waiting for a user.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            // Cancel ends the box's own loop; without this the test would block inside click().
            box->done(QMessageBox::Cancel);
        }
    });
    // Armed before the click so it is already running when the dialog's file check opens a box,
    // and stopped right after so later modals of the test are left alone.
    closer.start();
    buttons->button(QDialogButtonBox::Ok)->click();
    closer.stop();
    // Empty when no box came up, which directPrintWithoutPrinter takes to mean the dialog accepted
    // the file.
    return warning;
}

// Column 0 of each row joined with commas, e.g. rows a and b give "a,b"; a report with no rows
// gives "", which the data rows compare against for empty results.
QString remarksOf(const reporting::Report& r) {
    QStringList out;
    for (int i = 0; i < r.rows().size(); ++i) out << r.rows().text(i, 0);
    return out.join(u',');
}

// The lines of ink on a page image, top to bottom: each run of rows with a
// dark pixel, with the columns of its leftmost and rightmost dark pixels.
struct InkLine {
    // top and bottom are pixel rows, left and right pixel columns, all inclusive.
    int top = 0, bottom = 0, left = 0, right = 0;
};
// A pixel is ink when its gray value is below 128. A row with ink either starts a new line, if the
// row above had none, or widens the current one. E.g. ink in rows 10 to 12 spanning columns 5..40,
// 3..38 and 7..41 gives one line {10, 12, 3, 41}, and a blank row 13 ends it.
QVector<InkLine> inkLines(const QImage& page) {
    QVector<InkLine> lines;
    bool inLine = false;
    for (int y = 0; y < page.height(); ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                if (left < 0) left = x;
                right = x;
            }
        // A blank row closes the current line, so the next row with ink starts a new entry.
        if (left < 0) {
            inLine = false;
            continue;
        }
        // inLine is only true after an append, so last() below always has a line to refer to.
        if (!inLine) lines.append({y, y, left, right});
        InkLine& l = lines.last();
        l.bottom = y;
        l.left = std::min(l.left, left);
        l.right = std::max(l.right, right);
        inLine = true;
    }
    return lines;
}

}  // namespace

class TestReportLauncher : public QObject {
    Q_OBJECT
private:
    // m_home is the temporary home handed to useTemporaryHome, holding the documents folder that
    // exports and PDF prints go to; m_dir holds the reports folder and scratch files such as the
    // rendered PDF.
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    // Created in initTestCase and reset only in cleanupTestCase, so the database outlives every
    // test that gives runtime() a pointer to its connection.
    std::unique_ptr<TestDatabase> m_db;
    // Path of the reports folder, rebuilt by each init.
    QString m_reports;

    // Inserts one log line with module FA. User, remark and time are bound by name, so a user with
    // an apostrophe needs no escaping.
    void addLog(const QString& user, const QString& remark, const QString& when) {
        m_db->db().exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) VALUES (:u, 'FA', :r, :t)"),
                        {{QStringLiteral(":u"), user}, {QStringLiteral(":r"), remark}, {QStringLiteral(":t"), when}});
    }
    // Expected export path: documents folder, base name, underscore, today's date, ".xlsx"; e.g.
    // base Echo on 5 March 2024 gives ".../Echo_2024_03_05.xlsx".
    QString exported(const QString& base) const {
        return reporttest::documentsFolder(m_home) + u'/' + base + u'_' +
               QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".xlsx");
    }

private slots:
    // Runs once and seeds the lines that parameterListsByCount and aYearBindsItsBounds count on.
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>();
        // Remarks a, b and c on three consecutive days of the user that Echo's NAME defaults to;
        // with the default KINDS a and b and COUNT 2, the defaults yield "a,b".
        addLog(QStringLiteral("O'Brien"), QStringLiteral("a"), QStringLiteral("2024-01-01 08:00:00"));
        addLog(QStringLiteral("O'Brien"), QStringLiteral("b"), QStringLiteral("2024-01-02 08:00:00"));
        addLog(QStringLiteral("O'Brien"), QStringLiteral("c"), QStringLiteral("2024-01-03 08:00:00"));
        // A second user with remark a, seen only when NAME is sent as 1003.
        addLog(QStringLiteral("1003"), QStringLiteral("a"), QStringLiteral("2024-01-01 09:00:00"));
        // User Y's lines straddle year bounds: one second before 2024, the first and last second
        // of 2024, the first second of 2025, and the first and last second of 9999.
        addLog(QStringLiteral("Y"), QStringLiteral("eve"), QStringLiteral("2023-12-31 23:59:59"));
        addLog(QStringLiteral("Y"), QStringLiteral("first"), QStringLiteral("2024-01-01 00:00:00"));
        addLog(QStringLiteral("Y"), QStringLiteral("last"), QStringLiteral("2024-12-31 23:59:59"));
        addLog(QStringLiteral("Y"), QStringLiteral("next"), QStringLiteral("2025-01-01 00:00:00"));
        addLog(QStringLiteral("Y"), QStringLiteral("lastYearFirst"), QStringLiteral("9999-01-01 00:00:00"));
        addLog(QStringLiteral("Y"), QStringLiteral("lastYearLast"), QStringLiteral("9999-12-31 23:59:59"));
    }
    // Each test starts from a reset runtime whose connection is the test database, with Echo.rpt
    // rewritten in a reports folder.
    void init() {
        resetRuntime();
        runtime().gConnection = &m_db->db();
        m_reports = reporttest::makeReportsFolder(m_dir);
        reporttest::writeFile(m_reports + QStringLiteral("/Echo.rpt"), kEcho);
        // Only the openPaths rows that write a customised copy should see one, so any left by an
        // earlier row is removed.
        QFile::remove(m_reports + QStringLiteral("/customised/Echo.rpt"));
    }
    // Clears gReport and the flags so no test sees what the previous one opened.
    void cleanup() { resetRuntime(); }
    void cleanupTestCase() { m_db.reset(); }

    // The values arriving choose the parameter list; values left out take
    // their defaults, values beyond the list are left over, and each is bound.
    void parameterListsByCount_data() {
        // values are sent to OpenMainReport; used is the expected parameterListSize; rows the
        // expected remarks.
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("used");
        QTest::addColumn<QString>("rows");
        // No values: every default applies, NAME, COUNT 2, SINCE 2000 and KINDS a and b, so a and
        // b are returned.
        QTest::newRow("empty: every default") << QVariantList{} << 0 << "a,b";
        QTest::newRow("shorter than both lists") << QVariantList{QStringLiteral("O'Brien")} << 1 << "a,b";
        // Two values pick the two-value list: KINDS ''c'' keeps only c, and COUNT keeps its
        // default of 2.
        QTest::newRow("the two-value list") << QVariantList{QStringLiteral("O'Brien"), QStringLiteral("''c''")} << 2 << "c";
        // SINCE 01/02/2024 drops a, logged on 1 January, while b of 2 January and c stay; COUNT 5
        // lets both through.
        QTest::newRow("the four-value list")
            << QVariantList{QStringLiteral("O'Brien"), 5, QStringLiteral("01/02/2024"), QStringLiteral("''a'',''b'',''c''")}
            << 4 << "b,c";
        // Five values: user 1003 with KINDS 'a','c' returns a, and the fifth value is left over,
        // so used stays 4.
        QTest::newRow("longer than both: extra left over")
            << QVariantList{QStringLiteral("1003"), 5, QStringLiteral("01/01/2000"), QStringLiteral("'a','c'"), QStringLiteral("extra")}
            << 4 << "a";
        // An empty code list returns no rows rather than failing to open.
        QTest::newRow("empty code list matches nothing")
            << QVariantList{QStringLiteral("O'Brien"), QString()} << 2 << "";
        // The text is bound as a single code that matches no remark, so no rows come back.
        QTest::newRow("code pasted as SQL stays a value")
            << QVariantList{QStringLiteral("O'Brien"), QStringLiteral("''a'') OR (1=1")} << 2 << "";
    }
    void parameterListsByCount() {
        QFETCH(QVariantList, values);
        QFETCH(int, used);
        QFETCH(QString, rows);
        // Created before the open so it records any message, which is printed if the report fails
        // to open.
        UiScript ui;
        OpenMainReport(m_reports + QStringLiteral("/Echo.rpt"), values);
        QVERIFY2(runtime().gReportOpened, qPrintable(ui.texts().join(u'\n')));
        QCOMPARE(runtime().gReport->parameterListSize(), used);
        QCOMPARE(remarksOf(*runtime().gReport), rows);
    }

    // A year is bound as its first day, and NAME_NEXT as the end of its
    // last day: the year's last second is in, the next year's first is not,
    // also in 9999, the last year a date is stored with. Anything but four
    // digits is refused, an empty or blank year too.
    void aYearBindsItsBounds_data() {
        // year is the value sent for YEAR, and rows holds either the expected remarks or the
        // expected refusal text.
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("rows");   // or the refusal
        // 2024 keeps first and last; eve is before the year's first day and next falls on
        // YEAR_NEXT.
        QTest::newRow("2024") << "2024" << "first,last";
        QTest::newRow("2023") << "2023" << "eve";
        // Blanks around four digits are trimmed and the year accepted.
        QTest::newRow("2025, blanks around") << " 2025 " << "next";
        QTest::newRow("9999") << "9999" << "lastYearFirst,lastYearLast";
        QTest::newRow("none") << "" << "Years.rpt: the value \"\" of YEAR is not a year";
        QTest::newRow("blank") << "  " << "Years.rpt: the value \"  \" of YEAR is not a year";
        QTest::newRow("two digits") << "24" << "Years.rpt: the value \"24\" of YEAR is not a year";
        QTest::newRow("a month") << "2024-01" << "Years.rpt: the value \"2024-01\" of YEAR is not a year";
        QTest::newRow("year 0") << "0000" << "Years.rpt: the value \"0000\" of YEAR is not a year";
    }
    void aYearBindsItsBounds() {
        QFETCH(QString, year);
        QFETCH(QString, rows);
        // Written per row, since init only writes Echo.rpt.
        reporttest::writeFile(m_reports + QStringLiteral("/Years.rpt"), kYears);
        UiScript ui;
        OpenMainReport(m_reports + QStringLiteral("/Years.rpt"), {year});
        // Refusal rows are recognised by beginning with the file name, and must leave no report
        // open.
        if (rows.startsWith(QLatin1String("Years.rpt"))) {
            QVERIFY(!runtime().gReportOpened);
            QVERIFY2(ui.lastMessage().text.contains(rows), qPrintable(ui.lastMessage().text));
            return;
        }
        QVERIFY2(runtime().gReportOpened, qPrintable(ui.texts().join(u'\n')));
        QCOMPARE(remarksOf(*runtime().gReport), rows);
    }

    // Where each open looks for its file, and what the user is told.
    void openPaths_data() {
        // external picks OpenReportExternal over OpenMainReport; customised writes a customised
        // copy of Echo first; name is appended to the reports folder.
        QTest::addColumn<bool>("external");
        QTest::addColumn<bool>("customised");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");       // relative to the reports folder; empty: none
        QTest::addColumn<QString>("message");    // beginning of the one message; empty: none
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::newRow("built-in: the plain file") << false << false << "/Echo.rpt" << "/Echo.rpt" << "" << 0 << "";
        // With a customised copy present, the built-in open reads it and the report's title
        // becomes Custom.
        QTest::newRow("built-in: the customised copy first")
            << false << true << "/Echo.rpt" << "/customised/Echo.rpt" << "" << 0 << "";
        // A backslash name still finds the file; the recorded file is compared with slashes only.
        QTest::newRow("built-in: backslash path") << false << false << "\\Echo.rpt" << "/Echo.rpt" << "" << 0 << "";
        // A missing built-in file records no file and gives a critical message with no title.
        QTest::newRow("built-in: missing file")
            << false << false << "/Nope.rpt" << ""
            << "Nope.rpt not exists. Please contact IT Department." << int(Icon::Critical) << "";
        // The message carries gReportFile's value, set below, and the parse error with its line
        // number in Bad.rpt, titled FixedAsset.
        QTest::newRow("built-in: malformed file")
            << false << false << "/Bad.rpt" << "/Bad.rpt"
            << "Error loading Sub OpenMainReport(). REPORTFILE -- Bad.rpt, line 2: unknown section [colums]. Please contact EDP/IRM for assistance."
            << int(Icon::Critical) << "FixedAsset";
        // The external open reads the plain file even though this row writes a customised copy.
        QTest::newRow("external: no customised copy")
            << true << true << "/Echo.rpt" << "/Echo.rpt" << "" << 0 << "";
        // A missing external file is still recorded as its path, and gives a warning instead of a
        // critical message.
        QTest::newRow("external: missing file, warning with no title")
            << true << false << "/Nope.rpt" << "/Nope.rpt" << "Nope.rpt: the file cannot be read" << int(Icon::Warning) << "";
    }
    void openPaths() {
        QFETCH(bool, external);
        QFETCH(bool, customised);
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, title);
        // The second line names a misspelled section, which the malformed row expects as its
        // error.
        reporttest::writeFile(m_reports + QStringLiteral("/Bad.rpt"), QStringLiteral("[report]\n[colums]\n"));
        if (customised)
            reporttest::writeFile(m_reports + QStringLiteral("/customised/Echo.rpt"),
                                  QString(kEcho).replace(QStringLiteral("title: Echo"), QStringLiteral("title: Custom")));
        // Set so the malformed row can check that its message names this value.
        runtime().gReportFile = QStringLiteral("REPORTFILE");

        // A report left open by an earlier print, and the flag as it stood.
        UiScript ui;
        // Opening Echo first gives a gReport to compare against; the flag is then cleared so the
        // external rows can show it stays false.
        OpenMainReport(m_reports + QStringLiteral("/Echo.rpt"), {});
        const auto earlier = runtime().gReport;
        QVERIFY(earlier);
        runtime().gReportOpened = false;

        // Created after that earlier open, so only the open under test is recorded, as the check
        // for one opening requires.
        ReportOpenLog log;
        const QString path = m_reports + name;
        if (external) OpenReportExternal(path, {QStringLiteral("O'Brien"), QStringLiteral("''a''")});
        else OpenMainReport(path, {QStringLiteral("O'Brien"), QStringLiteral("''a''")});

        QCOMPARE(log.openings().size(), 1);
        const ReportOpening& o = log.openings()[0];
        QCOMPARE(o.path, path);
        QCOMPARE(o.external, external);
        QCOMPARE(o.values.size(), 2);
        // The expected file turns backslashes into slashes; an empty file column means no file may
        // be recorded.
        QCOMPARE(o.file, file.isEmpty() ? QString() : QString(m_reports + file).replace(u'\\', u'/'));
        if (message.isEmpty()) {
            QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.texts().join(u'\n')));
        } else {
            QCOMPARE(ui.messages().size(), 1);
            QVERIFY2(ui.lastMessage().text.startsWith(message), qPrintable(ui.lastMessage().text));
            QCOMPARE(int(ui.lastMessage().icon), icon);
            QCOMPARE(ui.lastMessage().title, title);
        }
        if (external) {
            // The external path leaves the launcher's state alone.
            QCOMPARE(runtime().gReport, earlier);
            QCOMPARE(runtime().gReportOpened, false);
            if (message.isEmpty()) {
                auto* viewer = visibleExternalViewer();
                QVERIFY(viewer);
                // The external viewer opens at a zoom of 1.0.
                QCOMPARE(viewer->view->pages->zoom(), 1.0);
                viewer->close();
                // Processes pending deferred deletions, so a viewer deleted through deleteLater is
                // gone before the next row searches for visible viewers.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        } else {
            // A built-in open always replaces gReport: a new report on success, null on failure,
            // never the earlier one.
            QCOMPARE(runtime().gReportOpened, message.isEmpty());
            QCOMPARE(bool(runtime().gReport), message.isEmpty());
            QVERIFY(runtime().gReport != earlier);
            if (message.isEmpty())
                QCOMPARE(runtime().gReport->title(), customised ? QStringLiteral("Custom") : QStringLiteral("Echo"));
        }
    }

    // The caller's rule: export offered, viewer shown, report released.
    void exportAndViewer_data() {
        QTest::addColumn<bool>("exportYes");
        QTest::newRow("export Yes") << true;
        QTest::newRow("export No") << false;
    }
    void exportAndViewer() {
        QFETCH(bool, exportYes);
        // Removes any export from an earlier run, so the existence check reflects this one.
        QFile::remove(exported(QStringLiteral("ReportMasterFile")));
        runtime().gReportTitle = QStringLiteral("Built Asset Report");
        UiScript ui;
        // The scripted answer to the export question, which is asked before the viewer.
        ui.answer(exportYes ? Answer::Yes : Answer::No);
        bool viewerShown = false;
        // Runs when the viewer comes up as a modal dialog: checks its caption, maximized state,
        // visible group tree and that the report is still held, then closes it so PrintReport can
        // return.
        ui.onModal([&](QDialog& d) {
            viewerShown = true;
            QCOMPARE(d.windowTitle(), QStringLiteral("Fixed Asset - Built Master Items"));
            QVERIFY(d.windowState() & Qt::WindowMaximized);
            auto* tree = d.findChild<QTreeWidget*>(QStringLiteral("groupTree"));
            QVERIFY(tree && !tree->isHidden());
            QCOMPARE(tree->topLevelItemCount(), 10);   // the demo's accounts with items
            QVERIFY(runtime().gReport);
            d.close();
        });
        ReportPrint print;
        print.path = m_reports + QStringLiteral("/ReportMasterFile.rpt");
        print.parameters = {QStringLiteral("LAKEVIEW"), QStringLiteral("Main St.")};
        // Always makes PrintReport ask the export question, which messages()[0] checks.
        print.exportOffer = ExportOffer::Always;
        print.caption = QStringLiteral("Fixed Asset - Built Master Items");
        PrintReport(print);

        QVERIFY(viewerShown);
        QVERIFY(!runtime().gReport);   // closing the viewer released it
        const QString target = exported(QStringLiteral("ReportMasterFile"));
        QCOMPARE(ui.messages()[0].text, QStringLiteral("Do you wish to export the report?"));
        QCOMPARE(ui.messages()[0].title, QStringLiteral("Export Report to Disk"));
        QCOMPARE(QFile::exists(target), exportYes);
        // Declining the export gives no file and no further message.
        if (!exportYes) {
            QCOMPARE(ui.messages().size(), 1);
            return;
        }
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Report was successfully exported to ") + target);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Information"));
        // sheetCells gives one line per sheet row, cells joined by " | " and marked s: for text,
        // n: for numbers and d: for dates, as the expected rows show.
        const QStringList rows = reporttest::sheetCells(target).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(rows.contains(QStringLiteral("s:01 - MEDICAL EQUIPMENT |  |  |  |  |  | ")), qPrintable(rows.join(u'\n')));
        QVERIFY(rows.contains(QStringLiteral("s:1 | s:PATIENT MONITOR | s:PATIENT MONITORING | s:UNIT | n:185000 | n:0 | s:Active")));
        QVERIFY(rows.contains(QStringLiteral("s:Total number of items: |  |  |  |  |  | n:60")));
        QVERIFY(rows.contains(QStringLiteral("s:Items under MEDICAL EQUIPMENT: |  |  |  |  |  | n:15")));
        // No "*.part" file, hidden or not, is left in the documents folder after the export.
        QVERIFY(QDir(reporttest::documentsFolder(m_home)).entryList({QStringLiteral("*.part")}, QDir::Hidden | QDir::Files).isEmpty());
    }

    // The viewer's Export names the file after the report shown, not after
    // the asset report the main window ran last.
    void viewerExportNamedAfterShownReport() {
        QFile::remove(exported(QStringLiteral("Echo")));
        QFile::remove(exported(QStringLiteral("AssetCountSheet")));
        // gReportFile names another report, so an export named after it instead of the shown
        // report would be detected.
        runtime().gReportFile = m_reports + QStringLiteral("/AssetCountSheet.rpt");
        UiScript ui;
        ui.answer(Answer::Yes);
        // Clicks the viewer's Export button, answered Yes by the script, then closes the viewer.
        ui.onModal([](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("cmdExport"))->click();
            d.close();
        });
        ReportPrint print;
        print.path = m_reports + QStringLiteral("/Echo.rpt");
        QVERIFY(PrintReport(print));
        QVERIFY2(QFile::exists(exported(QStringLiteral("Echo"))), qPrintable(ui.texts().join(u'\n')));
        QVERIFY(!QFile::exists(exported(QStringLiteral("AssetCountSheet"))));
        QFile::remove(exported(QStringLiteral("Echo")));
    }

    // A report's query cannot change data: one that would rename every line
    // does not open and changes nothing. The connection writes again after a
    // report ran, also inside a transaction that was open around it.
    void reportQueryIsReadOnly() {
        Database& db = m_db->db();
        reporttest::writeFile(m_reports + QStringLiteral("/Rename.rpt"),
                              QStringLiteral("[report]\ntitle: Rename\n[query]\n"
                                             "WITH u AS (UPDATE tbFaUserLogs SET Remarks = 'renamed' RETURNING Remarks)\n"
                                             "SELECT Remarks FROM u\n[columns]\ncolumn: Remarks | Remarks | 40\n"));
        // Line count before the renaming report runs, so the final check can expect exactly three
        // more.
        const qint64 lines = m_db->count(QStringLiteral("tbFaUserLogs"));
        {
            UiScript ui;
            // A query that updates data must fail to open with a critical message.
            OpenMainReport(m_reports + QStringLiteral("/Rename.rpt"), {});
            QVERIFY(!runtime().gReportOpened);
            QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        }
        // No line was renamed, so the update did not take effect.
        QCOMPARE(m_db->count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("Remarks"), QStringLiteral("renamed")}}), 0);

        // A read-only report runs, then a plain insert must still be written.
        OpenMainReport(m_reports + QStringLiteral("/Echo.rpt"), {});
        QVERIFY(runtime().gReportOpened);
        addLog(QStringLiteral("h3"), QStringLiteral("after"), QStringLiteral("2024-02-01 08:00:00"));
        // An open transaction around a report run: inserts before and after it inside, then the
        // commit, must all persist.
        db.begin();
        addLog(QStringLiteral("h3"), QStringLiteral("before, inside"), QStringLiteral("2024-02-01 08:00:00"));
        OpenMainReport(m_reports + QStringLiteral("/Echo.rpt"), {});
        QVERIFY(runtime().gReportOpened);
        addLog(QStringLiteral("h3"), QStringLiteral("after, inside"), QStringLiteral("2024-02-01 08:00:00"));
        db.commit();
        QCOMPARE(m_db->count(QStringLiteral("tbFaUserLogs")), lines + 3);
        // Removes the three inserted lines so later tests see only the seeded data.
        db.exec(QStringLiteral("DELETE FROM tbFaUserLogs WHERE userid = 'h3'"));
    }

    void exportKeepsDatesTyped() {
        UiScript ui;
        ui.answer(Answer::Yes);
        // The third value selects the user with remarks a, b and c, which the sheet checks below
        // find as three lines.
        OpenMainReport(m_reports + QStringLiteral("/AuditTrailLogs.rpt"), {QStringLiteral("H"), QStringLiteral("A"), QStringLiteral("O'Brien")});
        // The Windows-style path still yields an export in the documents folder named after the
        // base name, AuditTrailLogs.
        ExportReportToDisk(QStringLiteral("C:\\Somewhere\\AuditTrailLogs.rpt"));
        const QString cells = reporttest::sheetCells(exported(QStringLiteral("AuditTrailLogs")));
        // The date column is exported as a typed date cell, not as text.
        QVERIFY2(cells.contains(QStringLiteral("s:c | d:2024-01-03T08:00:00")), qPrintable(cells));
        QVERIFY(cells.contains(QStringLiteral("s:Number of lines: | n:3")));
    }

    // Nothing is asked or written without an open report: the failed open
    // has already said why.
    void nothingWithoutAnOpenReport() {
        UiScript ui;
        // The open fails on a missing file; its messages are counted so the calls below can be
        // shown to add none.
        OpenMainReport(m_reports + QStringLiteral("/Nope.rpt"), {});
        const int told = int(ui.messages().size());
        // The PDF name carries the backend's number, so each backend checks its own file name.
        const QString pdf = pdfFolder() + QStringLiteral("/Nothing_") + QString::number(int(TestDatabase::backend())) + QStringLiteral(".pdf");
        ExportReportToDisk(QStringLiteral("Nope"));
        PrintReportDirect(false, 1);
        // completeBaseName drops the folder and ".pdf", leaving the name PrintReportToPDF expects.
        PrintReportToPDF(QFileInfo(pdf).completeBaseName());
        QCOMPARE(int(ui.messages().size()), told);
        QVERIFY(!QFile::exists(exported(QStringLiteral("Nope"))));
        QVERIFY(!QFile::exists(pdf));
    }

    // An export that cannot be written says so in place of the success
    // message, leaves no file behind, and the viewer still follows.
    void exportFailureIsTold() {
        const QString target = exported(QStringLiteral("Echo"));
        // A folder at the export's path makes writing the file fail.
        QDir().mkpath(target);   // a folder where the file should go
        UiScript ui;
        ui.answer(Answer::Yes);
        bool viewerShown = false;
        ui.onModal([&](QDialog& d) { viewerShown = true; d.close(); });
        ReportPrint print;
        print.path = m_reports + QStringLiteral("/Echo.rpt");
        print.exportOffer = ExportOffer::Always;
        PrintReport(print);
        // Removes the folder so later exports of Echo can be written there.
        QDir().rmdir(target);
        QVERIFY(viewerShown);
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Export Report to Disk"));
        QVERIFY(!ui.texts().join(u'\n').contains(QStringLiteral("successfully")));
        QVERIFY(QDir(reporttest::documentsFolder(m_home)).entryList({QStringLiteral("*.part")}, QDir::Hidden | QDir::Files).isEmpty());
    }

    void viewerDrawsPagesAsTheyComeIntoView() {
        {
            // 300 more lines for one user, committed in one transaction, make the report run to
            // several pages.
            Transaction t(m_db->db());
            for (int i = 0; i < 300; ++i)
                addLog(QStringLiteral("busy"), QStringLiteral("line %1").arg(i), QStringLiteral("2024-02-01 08:00:00"));
            t.commit();
        }
        UiScript ui;
        int drawn = -1, pages = 0;
        bool treeHidden = false;
        ui.onModal([&](QDialog& d) {
            auto* viewer = qobject_cast<reporting::frmReportViewer*>(&d);
            QVERIFY(viewer);
            treeHidden = viewer->CRViewer1->groupTree->isHidden();
            // repaint paints the visible area at once, and processEvents lets any pending events
            // run before the drawn pages are counted.
            viewer->CRViewer1->pages->repaint();
            QCoreApplication::processEvents();
            drawn = int(viewer->CRViewer1->pages->drawnPages().size());
            // Read while the viewer is open, since closing it releases gReport, as the last check
            // shows.
            pages = runtime().gReport->pageCount();
            d.close();
        });
        ReportPrint print;
        print.path = m_reports + QStringLiteral("/AuditTrailLogs.rpt");
        print.parameters = {QStringLiteral("H"), QStringLiteral("A"), QStringLiteral("busy")};
        // With the group tree turned off the viewer hides it, which treeHidden records.
        print.showGroupTree = false;
        PrintReport(print);
        QVERIFY(treeHidden);
        QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));
        // At least one page but fewer than all were drawn, so pages out of view stay undrawn.
        QVERIFY2(drawn >= 1 && drawn < pages, qPrintable(QStringLiteral("%1 of %2").arg(drawn).arg(pages)));
        QVERIFY(!runtime().gReport);
    }

    // The viewer shows a page as the PDF prints it: each line of text as
    // wide and where the PDF has it, a memorandum receipt's header that runs
    // to the right margin too (the screen's fonts once drew it 3% wider, its
    // end cut off at the margin).
    void viewerDrawsThePageAsThePdfPrintsIt() {
        // A memorandum receipt whose number matches the seventh parameter below, so MR.rpt has a
        // row to print.
        m_db->db().exec(QStringLiteral(
            "INSERT INTO tbFAMemoReceipt (MemoReceiptNum, CANum, DeptID, MemoReceiptDate, RecipientID, Designation, Remarks) "
            "VALUES ('MR-000123', 'RR-000045', '3', '2024-03-05 00:00:00', '1003', 'SUPPLY OFFICER III', '')"));
        UiScript ui;
        QImage shown;
        QString pdf;
        int dpi = 0;
        ui.onModal([&](QDialog& d) {
            auto* viewer = qobject_cast<reporting::frmReportViewer*>(&d);
            QVERIFY(viewer);
            reporting::ReportPageArea* pages = viewer->CRViewer1->pages;
            QCOMPARE(pages->zoom(), 1.0);
            // The screen's dpi turns the page size, taken as points, into pixels: e.g. 612 by 792
            // points at 96 dpi gives 816 by 1056.
            dpi = pages->logicalDpiY();
            const QSize page = (runtime().gReport->pageSize() * dpi / 72.0).toSize();
            const int gap = pages->pageTop(0);   // the pages stand as far from the left as the first from the top
            // Grabs exactly one page's area from the page widget, starting at the gap on both
            // axes.
            shown = pages->grab(QRect(QPoint(gap, gap), page)).toImage();
            pdf = m_dir.filePath(QStringLiteral("mr.pdf"));
            // Writes the same report to a PDF in m_dir, to be rendered at the same dpi below.
            runtime().gReport->writePdf(pdf);
            d.close();
        });
        ReportPrint print;
        print.path = m_reports + QStringLiteral("/MR.rpt");
        print.parameters = {QStringLiteral("LAKEVIEW MEDICAL CENTER"), QStringLiteral("12 Main Street"), QString(), QString(),
                            QString(), QString(), QStringLiteral("MR-000123"), QString()};
        PrintReport(print);
        QVERIFY2(!shown.isNull(), qPrintable(ui.texts().join(u'\n')));
        const QString prefix = m_dir.filePath(QStringLiteral("mr"));
        // Renders the PDF into one PNG named after prefix; an empty result is expected, as the
        // comparison with QString() requires.
        QCOMPARE(reporttest::run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                                              QStringLiteral("-singlefile"), pdf, prefix}),
                 QString());
        const QImage printed(prefix + QStringLiteral(".png"));
        const QVector<InkLine> onScreen = inkLines(shown), onPaper = inkLines(printed);
        // Both images need the same number of ink lines, each within 2 pixels in top, left and
        // right; bottoms are not compared.
        QCOMPARE(onScreen.size(), onPaper.size());
        for (int i = 0; i < onScreen.size(); ++i) {
            const InkLine& a = onScreen[i];
            const InkLine& b = onPaper[i];
            QVERIFY2(qAbs(a.top - b.top) <= 2 && qAbs(a.left - b.left) <= 2 && qAbs(a.right - b.right) <= 2,
                     qPrintable(QStringLiteral("line %1: screen %2..%3 at %4, PDF %5..%6 at %7")
                                    .arg(i).arg(a.left).arg(a.right).arg(a.top).arg(b.left).arg(b.right).arg(b.top)));
        }
    }

    void externalSettingSkipsExportAndViewer() {
        // Both flags on: the external viewer is chosen, and export is asked for when a print wants
        // it.
        runtime().gUseExternalViewer = true;
        runtime().gExportReport = true;
        UiScript ui;
        ReportOpenLog log;
        ReportPrint print;
        print.path = m_reports + QStringLiteral("/Echo.rpt");
        print.exportOffer = ExportOffer::WhenAsked;
        // With WhenAsked and the external setting, this print opens externally and asks nothing.
        PrintReport(print);
        // builtInOnly forces the built-in path: the export question is asked, answered No, and the
        // viewer closed.
        print.builtInOnly = true;
        ui.answer(Answer::No);
        ui.onModal([](QDialog& d) { d.close(); });
        PrintReport(print);
        QCOMPARE(log.openings().size(), 2);
        QVERIFY(log.openings()[0].external);
        QVERIFY(!log.openings()[1].external);
        QCOMPARE(ui.messages().size(), 1);   // the export question of the built-in print only
        // No scripted answer is left pending.
        QCOMPARE(ui.pending(), 0);
        // Closes the external viewer the first print left open, so it does not reach later tests.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<reporting::ExternalReportViewer*>(w)) w->close();
    }

    // A workstation without a printer prints to a PDF file: the print dialog
    // comes up, also for a print that would go straight out, set to a new PDF
    // file of the documents folder, which a new account does not have yet;
    // the user's Print takes it. (tst_reportlauncher_noprinter runs this
    // where CUPS answers with no printer.)
    void directPrintWithoutPrinter() {
        // Only meaningful where no printer is installed.
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this workstation has a printer");
        const QString documents = reporttest::documentsFolder(m_home);
        // The documents folder is removed, so the first print must create it.
        QVERIFY(QDir(documents).removeRecursively());
        const QString first = documents + QStringLiteral("/Echo_") + today() + QStringLiteral(".pdf");
        // The first pass gets the plain name; the second, finding that file there, must be offered
        // the "_2" name.
        for (const QString& expected : {first, documents + QStringLiteral("/Echo_") + today() + QStringLiteral("_2.pdf")}) {
            UiScript ui;
            OpenMainReport(m_reports + QStringLiteral("/Echo.rpt"), {});
            QString offered, refused;
            ui.onModal([&](QDialog& d) {
                // Records the output file the dialog was set to, then presses Print as the user
                // would.
                offered = static_cast<QPrintDialog&>(d).printer()->outputFileName();
                refused = clickPrint(d);
            });
            PrintReportDirect(false, 1);
            // Every modal dialog that came up was handled by the callback.
            QCOMPARE(ui.unanswered(), 0);
            QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.texts().join(u'\n')));
            QVERIFY2(refused.isEmpty(), qPrintable(refused));
            QCOMPARE(offered, expected);
            QVERIFY(QFile::exists(expected));
            QVERIFY(!runtime().gReport);
        }
        // The first PDF holds content, not just an empty file.
        QVERIFY(QFileInfo(first).size() > 0);
    }

    // The name offered for a print without a printer: the document's number
    // where the report file names one (from a value sent or the first row),
    // made fit for a file name, and a suffix while the name is taken.
    void pdfNameOfADocument() {
        // Receipt.rpt names its document after the first row's Remarks, Order.rpt after the NAME
        // value with a prefix.
        reporttest::writeFile(m_reports + QStringLiteral("/Receipt.rpt"),
                              QString(kEcho).replace(QStringLiteral("title: Echo\n"),
                                                     QStringLiteral("title: Echo\ndocument: {Remarks}\n")));
        reporttest::writeFile(m_reports + QStringLiteral("/Order.rpt"),
                              QString(kEcho).replace(QStringLiteral("title: Echo\n"),
                                                     QStringLiteral("title: Echo\ndocument: No. {NAME}\n")));
        const QString stamp = u'_' + today() + QStringLiteral(".pdf");
        const QString documents = reporttest::documentsFolder(m_home) + u'/';
        struct Case {
            QString file;
            QVariantList values;
            QString name;
        };
        // Echo names no document, so only its file name is used; Receipt with KINDS ''c'' takes c
        // from its one row; Receipt with a user that has no rows falls back to its file name;
        // Order's "PO/2024:7" becomes "PO_2024_7", slash and colon replaced by underscores.
        const QVector<Case> cases = {
            {QStringLiteral("Echo.rpt"), {}, QStringLiteral("Echo") + stamp},
            {QStringLiteral("Receipt.rpt"), {QStringLiteral("O'Brien"), QStringLiteral("''c''")}, QStringLiteral("Receipt_c") + stamp},
            {QStringLiteral("Receipt.rpt"), {QStringLiteral("nobody")}, QStringLiteral("Receipt") + stamp},
            {QStringLiteral("Order.rpt"), {QStringLiteral("PO/2024:7"), QStringLiteral("''a''")}, QStringLiteral("Order_No. PO_2024_7") + stamp},
        };
        for (const Case& c : cases) {
            auto report = reporting::Report::open(m_db->db(), m_reports + u'/' + c.file, c.values, QString());
            // Any file already there is removed, so the name is offered without a suffix.
            QFile::remove(documents + c.name);
            QCOMPARE(reporting::pdfTarget(*report), documents + c.name);
        }
        // A name the file cannot fill is a mistake in the file.
        reporttest::writeFile(m_reports + QStringLiteral("/Wrong.rpt"),
                              QString(kEcho).replace(QStringLiteral("title: Echo\n"),
                                                     QStringLiteral("title: Echo\ndocument: {Nope}\n")));
        try {
            reporting::Report::open(m_db->db(), m_reports + QStringLiteral("/Wrong.rpt"), {}, QString());
            QFAIL("a document of no parameter or column was taken");
        } catch (const reporting::ReportError& e) {
            QCOMPARE(e.message(), QStringLiteral("Wrong.rpt, line 3: {Nope} is no parameter or column"));
        }
        // A name that is taken is never offered again.
        auto report = reporting::Report::open(m_db->db(), m_reports + QStringLiteral("/Receipt.rpt"),
                                              {QStringLiteral("O'Brien"), QStringLiteral("''c''")}, QString());
        // Each pass writes a file at the name just offered, then expects the next suffix: "_2"
        // after the plain name, "_3" after "_2".
        QDir().mkpath(documents);
        QString taken = documents + QStringLiteral("Receipt_c") + stamp;
        for (const QString& next : {QStringLiteral("_2.pdf"), QStringLiteral("_3.pdf")}) {
            reporttest::writeFile(taken, QStringLiteral("an earlier print"));
            taken = documents + QStringLiteral("Receipt_c_") + today() + next;
            QFile::remove(taken);
            QCOMPARE(reporting::pdfTarget(*report), taken);
        }
    }

    // The PDF lands in the PDF folder whatever the name, and is announced
    // only once it is there.
    void printToPdf() {
        // The slash in the name must not make a subfolder; pdfFileName gives the file name that is
        // expected in the PDF folder.
        const QString name = QStringLiteral("PO_%1/000123").arg(int(TestDatabase::backend()));
        const QString file = pdfFolder() + u'/' + pdfFileName(name) + QStringLiteral(".pdf");
        QFile::remove(file);
        UiScript ui;
        OpenMainReport(m_reports + QStringLiteral("/Echo.rpt"), {});
        PrintReportToPDF(name);
        QVERIFY(QFile::exists(file));
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PDF has been successfully saved in ") + file);
        // The success message carries no icon.
        QCOMPARE(ui.lastMessage().icon, Icon::None);
        QVERIFY(!runtime().gReport);
        QFile::remove(file);
    }

    void printToPdfPrinterMissing() {
        // Skipped where the named PDF printer exists, since this test needs it missing.
        if (FindPDFPrinter(QStringLiteral("PDFCreator"))) QSKIP("this workstation has a PDFCreator printer");
        QSettings settings(QStringLiteral("FixedAsset"), QStringLiteral("FixedAsset"));
        // Setting UsePDF to 1 sends PrintReportToPDF to the PDF printer; it is synced so the
        // launcher reads it from the stored settings.
        settings.setValue(QStringLiteral("Settings/UsePDF"), 1);
        settings.sync();
        UiScript ui;
        OpenMainReport(m_reports + QStringLiteral("/Echo.rpt"), {});
        PrintReportToPDF(QStringLiteral("PO_1"));
        // Removed before the checks, so a failing comparison cannot leave the setting behind for
        // other tests.
        settings.remove(QStringLiteral("Settings/UsePDF"));
        settings.sync();
        QCOMPARE(ui.lastMessage().text, QStringLiteral("The printer \"PDFCreator\" is not installed. Nothing was printed."));
        // The report is released even though nothing was printed.
        QVERIFY(!runtime().gReport);
    }
};

// Creates the application object and runs every private slot of the class.
QTEST_MAIN(TestReportLauncher)
#include "tst_reportlauncher.moc"
