/*
 * Drives the general settings window and the general_settings load and save functions against a
 * fresh test database per test, checking what the window shows, what lands in tbFAAssigna and
 * tbFaUserLogs, and which run-time settings follow a save. Each test calls open() first, which
 * points the run-time connection at the new database and sets the current employee to 1003. Only
 * then does it build the window, because the window reads the stored row while it is being
 * constructed. UiScript records every message box and runs queued handlers for modal dialogs, so
 * nothing blocks. init and cleanup reset the run-time state around each test, and cleanup drops
 * the database only after that reset.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "PickListDriver.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "masters/GeneralSettings.h"
#include "masters/mfrmMainProgSettings.h"
#include "platform/ui/Ui.h"

using namespace fa;
using ui::Icon;
using ui::UiScript;

namespace {

// The audit remark the save writes, compared as a whole string, so it must match the window's text
// exactly.
const QString kAudit = QStringLiteral("Updated Fixed Asset General and Assignatory Settings.");

// Reads the name through vw_emp, so the expected signatory names follow the seeded employees
// instead of being written into the test.
QString employeeName(TestDatabase& t, const QString& number) {
    return t->scalar(QStringLiteral("SELECT EmpName FROM vw_emp WHERE EmpNum = :n"), {{QStringLiteral(":n"), number}})
        .toString();
}

// The stored row, every column as text.
RowSet storedRow(TestDatabase& t) { return t->query(QStringLiteral("SELECT * FROM tbFAAssigna")); }

// Types key by key after clearing, so the box receives the same key events a user would cause,
// unlike a plain setText.
void retype(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
}

}  // namespace

// One test per behaviour of the settings window, each on its own database built by open().
class TestGeneralSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Replaces any earlier database. The connection pointer handed to the run-time state is valid
    // only while m_db lives, which is why cleanup resets the run-time state before releasing m_db.
    TestDatabase& open(bool demo = true) {
        m_db = std::make_unique<TestDatabase>(demo);
        runtime().gConnection = &m_db->db();
        runtime().gEmployeeCode = QStringLiteral("1003");
        return *m_db;
    }

private slots:
    // Clears run-time globals left by an earlier test, such as the connection pointer and the
    // employee code, before open() sets them again.
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
    }
    // Reset first, then destroy the database, so the run-time state never holds a pointer to a
    // connection that is already gone.
    void cleanup() {
        resetRuntime();
        m_db.reset();
    }

    // No show() is needed: the constructor has already filled every box from the row. Each
    // signatory's name is looked up from the ID stored beside it.
    void openingShowsTheRowWithTheSignatoriesNames() {
        TestDatabase& t = open();
        UiScript ui;
        mfrmMainProgSettings w;
        QCOMPARE(w.windowTitle(), QStringLiteral("General Settings"));
        QCOMPARE(w.tabSettings->tabText(w.tabSettings->currentIndex()), QStringLiteral("Information"));
        QCOMPARE(w.txtHospName->text(), QStringLiteral("Larkfield Valley Medical Center"));
        QCOMPARE(w.txtHospAdd->toPlainText(), QStringLiteral("1200 Orchard Ridge Road, Larkfield Valley"));
        QCOMPARE(w.txtHospContact->text(), QStringLiteral("Tel. (02) 555-0100"));
        QCOMPARE(w.txtPropCusID->text(), QStringLiteral("1003"));
        QCOMPARE(w.txtPropCus->text(), QStringLiteral("Castillo, Ramon Dizon"));
        QCOMPARE(w.txtNotedBy->text(), employeeName(t, QStringLiteral("1002")));
        QCOMPARE(w.txtReviewedBy->text(), employeeName(t, QStringLiteral("1006")));
        QCOMPARE(w.txtApprovedBy->text(), employeeName(t, QStringLiteral("1001")));
        QCOMPARE(w.txtValidatingID->text(), QStringLiteral("1040"));
        QCOMPARE(w.txtValidating->text(), employeeName(t, QStringLiteral("1040")));
        QCOMPARE(w.txtReceivingName->text(), employeeName(t, QStringLiteral("1038")));
        QVERIFY(w.txtPropCus->isReadOnly());
        QVERIFY(ui.messages().isEmpty());
    }

    // The save replaces the one row: the hospital texts and numbers trimmed,
    // CheckedByID "Checking", every option the window does not show as it
    // was; the audit line goes with it, and the site settings are reloaded.
    void saveReplacesTheRowAndWritesTheAuditLine() {
        // Snapshot taken before the window exists, so the carried columns below can be compared
        // with what was stored before the save.
        TestDatabase& t = open();
        const RowSet before = storedRow(t);
        UiScript ui;
        mfrmMainProgSettings w;
        // Shown so that the isVisible check after the save proves the save closed the window.
        w.show();
        retype(w.txtHospName, QStringLiteral("  St. Luke's Annex  "));
        w.txtHospAdd->setPlainText(QStringLiteral("Line one\nLine two\n"));
        // The surrounding spaces are typed on purpose; the stored value must come back as "1007".
        retype(w.txtNotedByID, QStringLiteral(" 1007 "));
        retype(w.txtApprovedByID, QStringLiteral("X-1"));  // stored as typed, no look-up
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);

        // Exactly one message, the success text, means no check or error message was raised along
        // the way.
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Successfully Updated.")});
        QCOMPARE(ui.lastMessage().title, QStringLiteral("General Settings"));
        QCOMPARE(ui.lastMessage().icon, Icon::Information);
        QVERIFY(!w.isVisible());

        // Still one row: the save replaces the row and does not add a second one.
        QCOMPARE(t.count(QStringLiteral("tbFAAssigna")), 1);
        const RowSet after = storedRow(t);
        QCOMPARE(after.text(0, "HospName"), QStringLiteral("St. Luke's Annex"));
        QCOMPARE(after.text(0, "HospAddress"), QStringLiteral("Line one\nLine two"));
        QCOMPARE(after.text(0, "NotedByID"), QStringLiteral("1007"));
        QCOMPARE(after.text(0, "ApprovedByID"), QStringLiteral("X-1"));
        QCOMPARE(after.text(0, "CheckedByID"), QStringLiteral("Checking"));
        // Each option with no box in the window must come back unchanged from the snapshot.
        for (const char* carried : {"IsShowPOApprovedBySelection", "RIVPrefix", "POPrefix", "JOPrefix", "CAPrefix",
                                    "PrefixSeparator", "YearLength", "AssetSeriesLength", "AssetTagSeparator",
                                    "UseClientCodeAssetPrefix", "ShowCountSheetByCategory", "PropCusID"})
            QCOMPARE(after.text(0, carried), before.text(0, carried));
        // The audit line carries the employee code that open() set, and exactly one such line
        // exists.
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("userid"), QStringLiteral("1003")},
                                                           {QStringLiteral("Remarks"), kAudit}}),
                 1);
        // The site settings of the run-time state follow the new row.
        QCOMPARE(runtime().gHospAddress, QStringLiteral("Line one\nLine two"));
        // The noted-by name in the run-time state is looked up again from the new NotedByID 1007.
        QCOMPARE(runtime().gNotedByName, employeeName(t, QStringLiteral("1007")));

        // Opened again: a hand-typed number that names no employee shows no name.
        mfrmMainProgSettings again;
        // A second window reads the new row back. X-1 names no employee, so its name box stays
        // empty while 1007 resolves to a name.
        QCOMPARE(again.txtApprovedByID->text(), QStringLiteral("X-1"));
        QCOMPARE(again.txtApprovedBy->text(), QString());
        QCOMPARE(again.txtNotedBy->text(), employeeName(t, QStringLiteral("1007")));
    }

    // A save the database refuses (here: the audit line cannot be written)
    // shows the error, keeps the previous row and leaves the window open.
    void failedSaveChangesNothing() {
        TestDatabase& t = open();
        const RowSet before = storedRow(t);
        // With the log table gone, the audit insert fails. The row update that goes with it must
        // not stay behind either.
        t->exec(QStringLiteral("DROP TABLE tbFaUserLogs"));
        UiScript ui;
        mfrmMainProgSettings w;
        w.show();
        retype(w.txtHospName, QStringLiteral("Changed"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);

        QCOMPARE(ui.messages().size(), 1);
        QVERIFY(!ui.lastMessage().text.isEmpty());
        // Errors use the title "FixedAsset" and a critical icon, unlike the "General Settings"
        // title of the success message.
        QCOMPARE(ui.lastMessage().title, QStringLiteral("FixedAsset"));
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        // The window stays open and keeps the typed text, so the user can retry.
        QVERIFY(w.isVisible());
        QCOMPARE(w.txtHospName->text(), QStringLiteral("Changed"));
        QCOMPARE(t.count(QStringLiteral("tbFAAssigna")), 1);
        QCOMPARE(storedRow(t).text(0, "HospName"), before.text(0, "HospName"));
        // No transaction is left open after the failure.
        QCOMPARE(t->transactionDepth(), 0);
    }

    // A new installation: nothing to show; the save stores a row whose
    // numeric options are whole numbers (never empty text), reloads the site
    // settings, and closes the settings window and the main window.
    void firstRunSaveStoresNumbersAndClosesTheMainWindow() {
        TestDatabase& t = open();
        // An empty table stands for a new installation, so the window opens with nothing to show
        // and no error message.
        t->exec(QStringLiteral("DELETE FROM tbFAAssigna"));
        QWidget mainWindow;
        // The object name is what the save looks for when it closes the main window. The test
        // proves this by checking that this plain widget is hidden afterwards.
        mainWindow.setObjectName(QStringLiteral("mdiFixedAsset"));
        mainWindow.show();

        UiScript ui;
        mfrmMainProgSettings w;
        // strMode is set to "1" before show(), as the first-run path sets it. With it, the save
        // also closes the main window.
        w.strMode = QStringLiteral("1");
        w.show();
        QCOMPARE(w.txtHospName->text(), QString());
        QCOMPARE(w.txtPropCusID->text(), QString());
        QVERIFY(ui.messages().isEmpty());
        retype(w.txtHospName, QStringLiteral("New Hospital"));
        retype(w.txtPropCusID, QStringLiteral("1003"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);

        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Successfully Updated.")});
        QVERIFY(!w.isVisible());
        QVERIFY(!mainWindow.isVisible());
        QCOMPARE(t.count(QStringLiteral("tbFAAssigna")), 1);
        // A single count query checks that all four numeric options were stored with their default
        // numbers: YearLength 2 and 0 for the other three.
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssigna WHERE YearLength = 2 "
                                          "AND AssetSeriesLength = 0 AND UseClientCodeAssetPrefix = 0 "
                                          "AND ShowCountSheetByCategory = 0"))
                     .toInt(),
                 1);
        const RowSet row = storedRow(t);
        QCOMPARE(row.text(0, "RIVPrefix"), QString());
        QVERIFY(!row.isNull(0, "RIVPrefix"));  // an empty text, as the window held it
        QCOMPARE(row.text(0, "IsShowPOApprovedBySelection"), QStringLiteral("0"));
        // The custodian name in the run-time state comes from looking up the typed PropCusID 1003.
        QCOMPARE(runtime().gPropertyCustodianName, QStringLiteral("Castillo, Ramon Dizon"));
        QCOMPARE(runtime().gYearLength, qint16(2));
    }

    // Empty numeric columns read as the window's defaults and go back as
    // numbers.
    void emptyNumericColumnsAreWrittenBackAsNumbers() {
        // NULLs in the numeric options stand for a row whose values were never filled in.
        TestDatabase& t = open();
        t->exec(QStringLiteral("UPDATE tbFAAssigna SET YearLength = NULL, AssetSeriesLength = NULL, "
                               "UseClientCodeAssetPrefix = NULL, IsShowPOApprovedBySelection = NULL"));
        GeneralSettingsRecord record;
        // load() succeeds and replaces each NULL with the window's default as text: "2" for
        // YearLength and "0" for the others.
        QVERIFY(general_settings::load(&record));
        QCOMPARE(record.yearLength, QStringLiteral("2"));
        QCOMPARE(record.assetSeriesLength, QStringLiteral("0"));
        QCOMPARE(record.useClientCodeAssetPrefix, QStringLiteral("0"));
        QCOMPARE(record.isShowPOApprovedBySelection, QStringLiteral("0"));
        record.assetSeriesLength = QStringLiteral("five");  // not a number: stored as NULL
        general_settings::save(record);
        const RowSet row = storedRow(t);
        QCOMPARE(row.text(0, "YearLength"), QStringLiteral("2"));
        // YearLength goes back as the number 2, while the unparsable text leaves AssetSeriesLength
        // NULL.
        QVERIFY(row.isNull(0, "AssetSeriesLength"));
    }

    // "..." opens the employee list with the typed number; a pick fills the
    // row, Cancel empties it.
    void pickerButtonFillsOrEmptiesTheRow() {
        open();
        UiScript ui;
        QStringList listed;
        // The first handler answers the first "..." click. It searches by "d'so", picks the row
        // whose column 2 holds 1034, and records the listed keys into `listed`.
        ui.onModal(pick_driver::act({.typed = QStringLiteral("d'so"), .keyColumn = 2,
                                     .value = QStringLiteral("1034"), .listed = &listed}));
        // The second handler answers the second click and cancels the list.
        ui.onModal([](QDialog& d) {
            auto& list = static_cast<frmSearch_One&>(d);
            QCOMPARE(list.Criteria, QStringLiteral("1034"));   // the typed number, trimmed
            QCOMPARE(list.lblSTitle->text(), QStringLiteral("Employee List"));
            QTest::mouseClick(list.cmdCancel, Qt::LeftButton);
        });
        mfrmMainProgSettings w;
        w.show();
        // The reviewed-by boxes are on the second tab.
        w.tabSettings->setCurrentIndex(1);
        retype(w.txtReviewedByID, QStringLiteral(" 1001 "));
        QTest::mouseClick(w.cmdReviewedBy, Qt::LeftButton);
        // Only one employee matches the search text, so only 1034 is listed.
        QCOMPARE(listed, QStringList{QStringLiteral("1034")});
        QCOMPARE(w.txtReviewedByID->text(), QStringLiteral("1034"));
        QCOMPARE(w.txtReviewedBy->text(), QStringLiteral("D'Souza, Antonio Salonga"));
        // The second click, with Cancel, must empty both the number and the name box.
        retype(w.txtReviewedByID, QStringLiteral(" 1034 "));
        QTest::mouseClick(w.cmdReviewedBy, Qt::LeftButton);
        QCOMPARE(w.txtReviewedByID->text(), QString());
        QCOMPARE(w.txtReviewedBy->text(), QString());
        QVERIFY(ui.messages().isEmpty());
        // Both queued handlers were used, and no message box appeared.
        QCOMPARE(ui.pending(), 0);
    }

    void closeSavesNothing() {
        TestDatabase& t = open();
        UiScript ui;
        mfrmMainProgSettings w;
        w.show();
        retype(w.txtHospName, QStringLiteral("Not saved"));
        // Escape closes the window without any save.
        QTest::keyClick(w.txtHospName, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(storedRow(t).text(0, "HospName"), QStringLiteral("Larkfield Valley Medical Center"));
        // Closing writes no audit line.
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs")), 0);
    }

    void failureWhileOpeningIsShown() {
        TestDatabase& t = open();
        // Dropping the table makes the constructor's read fail. That failure is shown as the
        // single message box, and the boxes stay empty.
        t->exec(QStringLiteral("DROP TABLE tbFAAssigna"));
        UiScript ui;
        mfrmMainProgSettings w;
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("FixedAsset"));
        QCOMPARE(w.txtHospName->text(), QString());
    }
};

// Generates main(), which creates the application object and runs every private slot of
// TestGeneralSettings.
QTEST_MAIN(TestGeneralSettings)
#include "tst_generalsettings.moc"
