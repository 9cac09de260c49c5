/*
 * Tests asset transfers end to end: serial drawing, transfer requests, posted transfers with their
 * cancellation and history, and the transfer and request windows. The database is opened once for
 * the test case, and after each test the transfer and repair tables are emptied, so the serials in
 * every test start again from 1. Free helpers build Request and Transfer values with a fixed
 * source side (department 3, officer 1003). They can also install or remove a trigger that aborts
 * any update of the asset register. Window tests queue scripted answers on a UiScript before
 * clicking a button, then check the messages shown, the stored rows and the register values.
 * Several tests open a second connection with openAnother to act as another workstation between
 * opening a window and saving.
 */
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "GridDriver.h"
#include "PickListDriver.h"
#include "WindowTestBed.h"
#include "../reporting/ReportTestKit.h"
#include "app/mfrmRequestsForm.h"
#include "core/WindowRegistry.h"
#include "core/mod_Report.h"
#include "platform/db/DateText.h"
#include "platform/reporting/Report.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "register/AssetListModel.h"
#include "register/AssetRepairs.h"
#include "register/AssetTransfers.h"
#include "register/frmAssetManager.h"
#include "register/frmAssetTransfer.h"
#include "register/frmAssetTransferRequest.h"

using namespace fa;
using namespace register_fixture;
using ui::Answer;
using ui::Icon;
using ui::UiScript;

namespace {

// Table name passed to the serial functions and to the row counts, so every serial check looks at
// the one series that requests and transfers share.
const QString kTransfers = QStringLiteral("tbFAAssetTransfer");

// Builds a posted transfer of prop from department 3 / officer 1003, which is where the register
// fixture keeps P-004. By default it goes to department 4 / officer 1016 with no section. The
// transfer date 2024-05-20 is fixed and differs from today (kToday), so the history tests can tell
// TransferDate apart from the entry date.
AssetTransfers::Transfer transferOf(const QString& prop, const QString& deptTo = QStringLiteral("4"),
                                    const QString& empTo = QStringLiteral("1016"), const QString& section = {}) {
    AssetTransfers::Transfer t;
    t.propNum = prop;
    t.deptFrom = QStringLiteral("3");
    t.empFrom = QStringLiteral("1003");
    t.deptTo = deptTo;
    t.empTo = empTo;
    t.sectionId = section;
    t.transferDate = QDate(2024, 5, 20);
    t.reason = QStringLiteral("moved");
    t.userId = QStringLiteral("1003");
    t.today = kToday;
    return t;
}

// A serial of 0 makes saveRequest store a new row under a freshly drawn serial. Setting an
// existing serial instead, as aLoadedRequestUpdatesOnlyItsOwnActiveRow does, edits that row in
// place.
AssetTransfers::Request requestOf(const QString& prop, const QString& dept, const QString& emp,
                                  const QString& reason = QStringLiteral("please")) {
    return {0, prop, dept, emp, reason};
}

// A register move that fails inside the database.
void addFailingMove(Database& db) {
    // SQLite can raise inside the trigger body. PostgreSQL needs a trigger function first (next
    // branch) and then a row trigger that calls it. Both abort with the text 'register is closed',
    // which aFailedMoveKeepsNothing looks for in the message the window shows.
    if (db.backend() == Backend::SQLite) {
        db.exec(QStringLiteral("CREATE TRIGGER fail_move BEFORE UPDATE ON tbFAAssetManager "
                               "BEGIN SELECT RAISE(ABORT, 'register is closed'); END"));
    } else {
        db.exec(QStringLiteral("CREATE FUNCTION fail_move() RETURNS trigger AS $$ BEGIN "
                               "RAISE EXCEPTION 'register is closed'; END $$ LANGUAGE plpgsql"));
        db.exec(QStringLiteral("CREATE TRIGGER fail_move BEFORE UPDATE ON tbFAAssetManager "
                               "FOR EACH ROW EXECUTE FUNCTION fail_move()"));
    }
}

// Reverses addFailingMove. IF EXISTS keeps the drop harmless when the trigger was never made.
void dropFailingMove(Database& db) {
    // PostgreSQL's DROP TRIGGER needs the table named with ON, while SQLite's form takes only the
    // trigger name, so the suffix is added for PostgreSQL alone.
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS fail_move") +
            (db.backend() == Backend::SQLite ? QString() : QStringLiteral(" ON tbFAAssetManager")));
    // The function goes after the trigger, because the PostgreSQL trigger depends on it.
    if (db.backend() == Backend::PostgreSQL) db.exec(QStringLiteral("DROP FUNCTION IF EXISTS fail_move()"));
}

}  // namespace

// Test case built on WindowTestBed. From it come db(), m_db, m_dir, runtime(), registerValue,
// auditLines, column, gridColumn and emptyTables, which every test below relies on.
class TestTransfers : public WindowTestBed {
    Q_OBJECT
    // A transfer window for P-004 (NURSING SERVICE, officer 1003), shown.
    std::unique_ptr<frmAssetTransfer> openTransfer() {
        // The dynamic properties are set before show(). The tests then find the title, the
        // property number and the source department filled from them (DEFIBRILLATOR, P-004,
        // NURSING SERVICE).
        auto w = std::make_unique<frmAssetTransfer>();
        w->setProperty("FormType", QStringLiteral("1"));
        w->setProperty("propNum", QStringLiteral("P-004"));
        w->setProperty("DeptId", QStringLiteral("3"));
        w->setProperty("dept", QStringLiteral("NURSING SERVICE"));
        w->setProperty("EmpID", QStringLiteral("1003"));
        w->setProperty("Emp", QStringLiteral("Castillo, Ramon Dizon"));
        w->setProperty("ItemName", QStringLiteral("DEFIBRILLATOR"));
        w->show();
        return w;
    }

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        // One connection serves the whole case. Per-test state is reset by init and cleanup rather
        // than by reopening.
        openDatabase();
    }
    void init() { prepareTest(); }
    // Runs after every test. Emptying the transfers restarts the shared serial series, which is
    // why each test can expect its first stored serial to be 1.
    void cleanup() {
        emptyTables("tbFAAssetTransfer");
        // Repairs posted by anAssetChangedMeanwhileIsTold would otherwise carry over into the next
        // test.
        db().exec(QStringLiteral("DELETE FROM tbFAAssetRepair"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // ---- Serials ---------------------------------------------------------------

    void nextSerial_data() { serialRows(); }
    // Stores the given serials, then expects the same next value twice: once as the proposal read
    // outside a transaction, and once as the serial actually drawn inside one.
    void nextSerial() {
        QFETCH(QList<qint64>, stored);
        QFETCH(qint64, next);
        for (qint64 s : stored)
            db().exec(QStringLiteral("INSERT INTO tbFAAssetTransfer (Serial, PropNum) VALUES (:s, 'P-001')"),
                      {{QStringLiteral(":s"), s}});
        QCOMPARE(AssetTransfers::proposedSerial(db(), kTransfers), next);
        // drawSerial is only accepted inside a Transaction. The tx is rolled back or ended when it
        // leaves scope, so nothing drawn here persists.
        Transaction tx(db());
        QCOMPARE(AssetTransfers::drawSerial(db(), kTransfers), next);
    }

    void drawingOutsideATransactionIsRefused() {
        // Without an open transaction the draw throws DbError instead of handing out a number.
        QVERIFY_THROWS_EXCEPTION(DbError, AssetTransfers::drawSerial(db(), kTransfers));
    }

    // Requests and posted transfers take their serials from one series.
    void requestsAndTransfersShareTheSeries() {
        // Request, transfer, request take 1, 2, 3 in turn: both kinds of save advance one counter.
        QCOMPARE(AssetTransfers::saveRequest(db(), requestOf("P-001", "1", "1001")).serial, qint64(1));
        QCOMPARE(AssetTransfers::postTransfer(db(), transferOf("P-004")).serial, qint64(2));
        QCOMPARE(AssetTransfers::saveRequest(db(), requestOf("P-002", "2", "1002")).serial, qint64(3));
        // A posted transfer's MRNum carries its own serial, here 2.
        QCOMPARE(db().scalar(QStringLiteral("SELECT MRNum FROM tbFAAssetTransfer WHERE Serial = 2")).toString(),
                 QStringLiteral("2"));
    }

    // Several workstations saving requests and transfers at once: every save
    // stores, each under a serial of its own. 8 on PostgreSQL, 2 on SQLite.
    void workstationsSavingAtOnceGetDifferentSerials() {
        // 8 threads on PostgreSQL, 2 on SQLite, with 25 saves each: 200 or 50 serials in all.
        const int workstations = TestDatabase::backend() == Backend::PostgreSQL ? 8 : 2;
        const int saves = 25;
        QMutex mutex;
        QList<qint64> serials;
        QStringList errors;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w)
            threads.emplace_back([&, w] {
                QList<qint64> mine;
                try {
                    // Each workstation gets its own connection; a Database is not shared across
                    // threads here.
                    std::unique_ptr<Database> other = m_db->openAnother();
                    for (int i = 0; i < saves; ++i) {
                        // Parity of w+i alternates requests and transfers, with neighbouring
                        // workstations out of step: workstation 0 starts with a request,
                        // workstation 1 with a transfer.
                        const bool request = (w + i) % 2 == 0;
                        const qint64 serial =
                            request ? AssetTransfers::saveRequest(*other, requestOf("P-001", "1", "1001")).serial
                                    : AssetTransfers::postTransfer(*other, transferOf("P-004")).serial;
                        // A non-positive serial is turned into a DbError so it ends up in errors
                        // like a real failure.
                        if (serial <= 0) throw DbError(QStringLiteral("nothing stored"));
                        mine << serial;
                    }
                } catch (const DbError& e) {
                    // errors and serials are shared by every thread, so each append is done under
                    // the mutex.
                    QMutexLocker lock(&mutex);
                    errors << QStringLiteral("workstation %1: %2").arg(w).arg(e.message());
                }
                // Runs after a failure too, so a partial list still reaches the size check below.
                QMutexLocker lock(&mutex);
                serials << mine;
            });
        for (auto& th : threads) th.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(serials.size(), workstations * saves);
        // Putting the serials into a set collapses duplicates. Equal sizes mean no two saves got
        // the same serial.
        QCOMPARE(QSet<qint64>(serials.begin(), serials.end()).size(), workstations * saves);
        // One stored row per save: no save took a serial without storing it.
        QCOMPARE(m_db->count(kTransfers), qint64(workstations * saves));
    }

    // ---- Requests -------------------------------------------------------------

    void aLoadedRequestUpdatesOnlyItsOwnActiveRow() {
        // The open request gets serial 1 and the one cancelled next gets serial 2.
        const qint64 open = AssetTransfers::saveRequest(db(), requestOf("P-001", "1", "1001")).serial;
        const qint64 cancelled = AssetTransfers::saveRequest(db(), requestOf("P-002", "2", "1002")).serial;
        QVERIFY(AssetTransfers::cancelRequest(db(), cancelled, QStringLiteral("1003"), kToday));
        // A second cancel of the same request returns false: only an active request can be
        // cancelled.
        QVERIFY(!AssetTransfers::cancelRequest(db(), cancelled, QStringLiteral("1003"), kToday));

        AssetTransfers::Request edit = requestOf("P-003", "1", "1001", QStringLiteral("changed"));
        edit.serial = open;
        // Editing the open request overwrites its property number and reason under the same
        // serial.
        QCOMPARE(AssetTransfers::saveRequest(db(), edit).outcome, AssetTransfers::RequestOutcome::Saved);
        edit.serial = cancelled;
        // The cancelled serial is refused with NotActive and its row stays as it was.
        QCOMPARE(AssetTransfers::saveRequest(db(), edit).outcome, AssetTransfers::RequestOutcome::NotActive);
        edit.serial = 99;
        // A serial with no row at all gives the same NotActive outcome, not a new row.
        QCOMPARE(AssetTransfers::saveRequest(db(), edit).outcome, AssetTransfers::RequestOutcome::NotActive);

        // Only the two original rows exist afterwards, which shows the refused edits inserted
        // nothing.
        const RowSet rows = db().query(QStringLiteral(
            "SELECT Serial, PropNum, Reason, Cancelled, CancelledBy, CancelledDate, Posted, DeptTo FROM tbFAAssetTransfer "
            "ORDER BY Serial"));
        QCOMPARE(column(rows, QStringLiteral("PropNum")), (QStringList{"P-003", "P-002"}));
        QCOMPARE(column(rows, QStringLiteral("Reason")), (QStringList{"changed", "please"}));
        // The open row's Cancelled comes back empty and the cancelled row's comes back as "1".
        QCOMPARE(column(rows, QStringLiteral("Cancelled")), (QStringList{"", "1"}));
        QCOMPARE(rows.text(1, QStringLiteral("CancelledDate")), QStringLiteral("2024-05-15 00:00:00"));
        // A request leaves Posted and DeptTo null; only a posted transfer fills them.
        QVERIFY(rows.isNull(0, QStringLiteral("Posted")) && rows.isNull(0, QStringLiteral("DeptTo")));
    }

    // The requests of the employee or of the department's description that
    // are neither posted nor cancelled, in serial order, with their names.
    void activeRequestLists() {
        // Serials 1 to 3 are active requests. The fourth is cancelled right away, and the fifth is
        // a posted transfer.
        AssetTransfers::saveRequest(db(), requestOf("P-006", "3", "1003"));   // 1
        AssetTransfers::saveRequest(db(), requestOf("P-001", "1", "1001"));   // 2
        AssetTransfers::saveRequest(db(), requestOf("P-004", "3", "1003"));   // 3
        const qint64 gone = AssetTransfers::saveRequest(db(), requestOf("P-003", "3", "1003")).serial;
        AssetTransfers::cancelRequest(db(), gone, QStringLiteral("1003"), kToday);
        AssetTransfers::postTransfer(db(), transferOf("P-004", "3", "1003"));   // posted: not a request

        // Lists officer 1003's active requests. P-001 belongs to 1001, P-003 is cancelled and the
        // posted P-004 row is not a request, so only serials 1 and 3 remain.
        const RowSet mine = db().call(QStringLiteral("spFA_LoadTransferRequest_perUser"), {QStringLiteral("1003")});
        QCOMPARE(column(mine, QStringLiteral("propNum")), (QStringList{"P-006", "P-004"}));
        QCOMPARE(column(mine, QStringLiteral("Serial")), (QStringList{"1", "3"}));
        QCOMPARE(column(mine, QStringLiteral("item")), (QStringList{"BED", "DEFIBRILLATOR"}));
        QCOMPARE(mine.text(0, QStringLiteral("department")), QStringLiteral("NURSING SERVICE"));
        QCOMPARE(mine.text(0, QStringLiteral("EmpName")), QStringLiteral("Castillo, Ramon Dizon"));
        QCOMPARE(mine.text(0, QStringLiteral("ItemID")), QStringLiteral("I-2"));

        // The department list is looked up by the department's description. Passing its id "3"
        // matches nothing, as the following check shows.
        const RowSet dept = db().call(QStringLiteral("spFA_LoadTransferRequest_perDept"), {QStringLiteral("NURSING SERVICE")});
        QCOMPARE(column(dept, QStringLiteral("propNum")), (QStringList{"P-006", "P-004"}));
        QCOMPARE(db().call(QStringLiteral("spFA_LoadTransferRequest_perDept"), {QStringLiteral("3")}).size(), 0);

        // The serial is given with surrounding spaces and still finds row 2, with the source
        // department and officer names joined in and the reason returned as Remarks.
        const RowSet one = db().call(QStringLiteral("spFA_Load_AssetTransfer"), {QStringLiteral(" 2 ")});
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.text(0, QStringLiteral("deptFromdesc")), QStringLiteral("ADMINISTRATION"));
        QCOMPARE(one.text(0, QStringLiteral("empfromname")), QStringLiteral("Alvarez, Marissa Torres"));
        QCOMPARE(one.text(0, QStringLiteral("Remarks")), QStringLiteral("please"));
        // Quote-laden text used as a serial matches no row rather than every row.
        QCOMPARE(db().call(QStringLiteral("spFA_Load_AssetTransfer"), {QStringLiteral("x' OR '1'='1")}).size(), 0);
    }

    // ---- Posted transfers -------------------------------------------------------

    // The history: the asset's posted transfers, cancelled ones too, with
    // the names of both sides; a cancel leaves the register where it is.
    void postAndCancelATransfer() {
        // This request takes serial 1, so the two posts below get serials 2 and 3.
        AssetTransfers::saveRequest(db(), requestOf("P-004", "3", "1003"));
        // Posting moves the register row for P-004 to department 4, officer 1016 and section 11.
        const auto first = AssetTransfers::postTransfer(db(), transferOf("P-004", "4", "1016", "11"));
        QCOMPARE(first.outcome, AssetTransfers::PostOutcome::Posted);
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("DeptID")), QStringLiteral("4"));
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("EmpID")), QStringLiteral("1016"));
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("SectionID")), QStringLiteral("11"));
        // A post without a section empties SectionID in the register rather than keeping section
        // 11.
        const auto second = AssetTransfers::postTransfer(db(), transferOf("P-004", "1", "1001"));
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("SectionID")), QString());   // emptied

        // The cancelling user is stored exactly as given, trailing space included.
        QCOMPARE(AssetTransfers::cancelTransfer(db(), second.serial, QStringLiteral("1003 ")).outcome,
                 AssetTransfers::CancelOutcome::Cancelled);
        // Cancelling marks the row only: the register stays at department 1 from the second post.
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("DeptID")), QStringLiteral("1"));
        const RowSet flags = db().query(QStringLiteral("SELECT Posted, Cancelled, CancelledBy, CancelledDate "
                                                       "FROM tbFAAssetTransfer WHERE Serial = :s"),
                                        {{QStringLiteral(":s"), second.serial}});
        QCOMPARE(flags.text(0, QStringLiteral("Posted")), QStringLiteral("1"));
        QCOMPARE(flags.text(0, QStringLiteral("Cancelled")), QStringLiteral("1"));
        QCOMPARE(flags.text(0, QStringLiteral("CancelledBy")), QStringLiteral("1003 "));
        QVERIFY(datetext::fromStored(flags.text(0, QStringLiteral("CancelledDate"))).isValid());

        // The history keeps the cancelled transfer. Rows come in serial order with the destination
        // names joined in.
        const RowSet history = db().call(QStringLiteral("spFA_Load_AssetTransferHistory"), {QStringLiteral("P-004")});
        QCOMPARE(column(history, QStringLiteral("Serial")),
                 (QStringList{QString::number(first.serial), QString::number(second.serial)}));
        QCOMPARE(column(history, QStringLiteral("DeptToDesc")), (QStringList{"LABORATORY", "ADMINISTRATION"}));
        QCOMPARE(history.text(0, QStringLiteral("deptFromdesc")), QStringLiteral("NURSING SERVICE"));
        QCOMPARE(history.text(0, QStringLiteral("EmpToName")), QStringLiteral("Quirino, Helena Nepomuceno"));
        QCOMPARE(history.text(0, QStringLiteral("TransferDate")), QStringLiteral("2024-05-20 00:00:00"));
        // Transdate is the entry date (today), not the TransferDate set in transferOf.
        QCOMPARE(history.text(0, QStringLiteral("Transdate")), QStringLiteral("2024-05-15 00:00:00"));
        // Each post writes one audit line naming its serial.
        QCOMPARE(auditLines(QStringLiteral("Saved Asset Transfer : ") + QString::number(first.serial)), qint64(1));
    }

    // What the user types reaches the table as typed.
    void quotesInTheReasonAreStoredAsTyped() {
        // The reason and the property number both hold single quotes. Matching rows and register
        // values show they went through as data.
        const QString reason = QStringLiteral("it's x' OR '1'='1");
        AssetTransfers::saveRequest(db(), requestOf("P-001", "1", "1001", reason));
        AssetTransfers::Transfer t = transferOf("P-O'BRIEN");
        t.reason = reason;
        QCOMPARE(AssetTransfers::postTransfer(db(), t).outcome, AssetTransfers::PostOutcome::Posted);
        const RowSet rows = db().query(QStringLiteral("SELECT Reason FROM tbFAAssetTransfer ORDER BY Serial"));
        QCOMPARE(column(rows, QStringLiteral("Reason")), (QStringList{reason, reason}));
        // The quoted property number finds its own register row and moves it to department 4.
        QCOMPARE(registerValue(QStringLiteral("P-O'BRIEN"), QStringLiteral("DeptID")), QStringLiteral("4"));
        // P-001 stays in department 1, so the quote in the WHERE did not widen the update to other
        // rows.
        QCOMPARE(registerValue(QStringLiteral("P-001"), QStringLiteral("DeptID")), QStringLiteral("1"));
    }

    // ---- Transfer window ----------------------------------------------------------

    void choosingOnlyAnOfficerFillsTheDepartment() {
        // UiScript answers modal dialogs and records messages. Each onModal must be queued before
        // the click that opens the dialog.
        UiScript ui;
        auto w = openTransfer();
        QCOMPARE(w->windowTitle(), QStringLiteral("DEFIBRILLATOR"));
        QCOMPARE(w->lblPropNum->text(), QStringLiteral("P-004"));
        QCOMPARE(w->txtSourceDepartment->text(), QStringLiteral("NURSING SERVICE"));
        // With no transfers stored, the proposed serial is 1 and the transfer date defaults to
        // today.
        QCOMPARE(w->txtSerial->text(), QStringLiteral("1"));
        QCOMPARE(w->dtTransferDate->date(), kToday);
        // Picking only the officer 1016 also fills the receiving department with that officer's
        // department 4, LABORATORY.
        ui.onModal(pick_driver::choose(QStringLiteral("1016"), 2));
        QTest::mouseClick(w->cmdRecipient, Qt::LeftButton);
        QCOMPARE(w->txtRecipient->text(), QStringLiteral("Quirino, Helena Nepomuceno"));
        QCOMPARE(w->txtReceivingDepartmentID->text(), QStringLiteral("4"));
        QCOMPARE(w->txtReceivingDepartment->text(), QStringLiteral("LABORATORY"));
        // Cancelling the pick clears the officer and receiving department ids that were filled
        // before.
        ui.onModal(pick_driver::cancel());
        QTest::mouseClick(w->cmdRecipient, Qt::LeftButton);
        QVERIFY(w->txtRecipientID->text().isEmpty());
        QVERIFY(w->txtReceivingDepartmentID->text().isEmpty());
    }

    void checksBeforeTheSave_data() {
        QTest::addColumn<bool>("officer");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        // No officer chosen: the receiving department check fires first.
        QTest::newRow("nothing") << false << "" << "No entry on Receiving Department.";
        // An officer is chosen but the reason is only spaces, which counts as no reason.
        QTest::newRow("no reason") << true << "  " << "No entry on Reason of Transfer.";
    }
    void checksBeforeTheSave() {
        QFETCH(bool, officer);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        UiScript ui;
        auto w = openTransfer();
        if (officer) {
            ui.onModal(pick_driver::choose(QStringLiteral("1016"), 2));
            QTest::mouseClick(w->cmdRecipient, Qt::LeftButton);
        }
        w->txtReason->setPlainText(reason);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, message);
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("DEFIBRILLATOR"));
        // A refused check stores nothing.
        QCOMPARE(m_db->count(kTransfers), qint64(0));
    }

    // Another workstation changes the asset after the window opened. A
    // transfer to another department, or to another officer of the same one,
    // changes what the window shows and posts from: the transfer is refused
    // once with why and stores nothing, the entry stays, and the window shows
    // the asset as it now stands and the serial a save now stores; a second
    // Save transfers the asset from there under that serial, so the ledger
    // never records a move from where the asset no longer stood. A repair
    // (putting the asset under repair, or repairing it again while it is
    // under repair) is nothing the transfer shows or takes: the first Save
    // stores.
    void anAssetChangedMeanwhileIsTold_data() {
        // changedMeanwhileRows adds the shared rows. Columns are what happens meanwhile, the
        // expected warning (empty when the first Save should store), the source the window should
        // show afterwards, and the expected DeptFrom/EmpFrom of the stored transfer.
        changedMeanwhileRows(false);
        QTest::newRow("given to another officer")
            << "officer" << movedMeanwhile(false) << "3 NURSING SERVICE / 1010 Jimenez, Carmela Aguilar" << "3 1010";
        // The asset is already under repair before the window opens (see the repair below), and
        // the second repair meanwhile still lets the first Save store.
        QTest::newRow("repaired again while under repair") << "repair again" << QString() << kSourceAsOpened << "3 1003";
    }
    void anAssetChangedMeanwhileIsTold() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        QFETCH(QString, source);
        QFETCH(QString, from);
        AssetRepairs::Repair r{.propNum = "P-004", .deptFrom = "3", .empFrom = "1003", .repairedBy = "4",
                               .postedDate = kToday, .findings = "NOISE", .userId = "1003", .today = kToday};
        // For this row the first repair is posted before the window opens, so the one posted
        // meanwhile repairs it again.
        if (meanwhile == "repair again") AssetRepairs::postRepair(db(), r);
        UiScript ui;
        auto w = openTransfer();
        QCOMPARE(w->txtSerial->text(), QStringLiteral("1"));
        ui.onModal(pick_driver::choose(QStringLiteral("1016"), 2));
        QTest::mouseClick(w->cmdRecipient, Qt::LeftButton);
        w->txtReason->setPlainText(QStringLiteral("for the laboratory"));
        // The other connection plays the other workstation; its change lands after the window has
        // read the asset.
        std::unique_ptr<Database> other = m_db->openAnother();
        if (meanwhile.startsWith(QLatin1String("repair")))
            AssetRepairs::postRepair(*other, r);
        else
            AssetTransfers::postTransfer(*other, meanwhile == "transfer" ? transferOf("P-004", "1", "1001")
                                                                           : transferOf("P-004", "3", "1010"));
        // Counts and department are taken after the meanwhile change, so the refusal checks
        // compare against that state, not the opening one.
        const qint64 transfers = m_db->count(kTransfers);
        const QString deptThen = registerValue(QStringLiteral("P-004"), QStringLiteral("DeptID"));
        // Only rows with a warning expect the first Save to be refused.
        if (!message.isEmpty()) {
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            // Exactly one message: the warning, with no success message after it.
            QCOMPARE(ui.texts(), QStringList{message});
            QCOMPARE(ui.lastMessage().icon, Icon::Warning);
            QCOMPARE(ui.lastMessage().title, QStringLiteral("DEFIBRILLATOR"));
            QCOMPARE(m_db->count(kTransfers), transfers);
            QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("DeptID")), deptThen);
            QVERIFY(w->isVisible());
            // The window now shows where the asset stands after the other workstation's move.
            QCOMPARE(shownSource(*w), source);
            QCOMPARE(w->txtRecipientID->text(), QStringLiteral("1016"));
            // The other workstation took serial 1: the window shows the one a save now stores.
            QCOMPARE(w->txtSerial->text(), QStringLiteral("2"));
            // The history shows the other workstation's transfer.
            QCOMPARE(gridColumn(w->gridHist, frmAssetTransfer::ColSerial),
                     column(db().query(QStringLiteral("SELECT Serial FROM tbFAAssetTransfer")), QStringLiteral("Serial")));
        }
        // Kept to prove the next Save stores under exactly the serial the window showed.
        const QString shownSerial = w->txtSerial->text();

        // The dialog that follows a successful save is rejected.
        ui.onModal([](QDialog& d) { d.reject(); });
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts().last(), QStringLiteral("Transaction Saved."));
        // One message when the first Save stored, two when a warning came before it.
        QCOMPARE(ui.texts().size(), message.isEmpty() ? 1 : 2);
        QCOMPARE(m_db->count(kTransfers), transfers + 1);
        const RowSet last = db().query(
            QStringLiteral("SELECT Serial, DeptFrom, EmpFrom FROM tbFAAssetTransfer ORDER BY Serial DESC LIMIT 1"));
        // The stored source is where the asset stood at the moment of saving. For the officer row
        // that is "3 1010", not the opened "3 1003".
        QCOMPARE(last.text(0, QStringLiteral("DeptFrom")) + ' ' + last.text(0, QStringLiteral("EmpFrom")), from);
        QCOMPARE(last.text(0, QStringLiteral("Serial")), shownSerial);
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("DeptID")), QStringLiteral("4"));
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("EmpID")), QStringLiteral("1016"));
        // A successful save closes the window.
        QVERIFY(!w->isVisible());
    }

    // A save without a section: the transfer and the register row carry an
    // empty section; the form shows the serial stored, which replaced the
    // one proposed when another workstation took it; then the window ends.
    void saveAndPrintTheForm() {
        UiScript ui;
        // Records each report opening and its parameter values, so the printed form can be checked
        // without a printer.
        ReportOpenLog log;
        auto w = openTransfer();
        QCOMPARE(w->txtSerial->text(), QStringLiteral("1"));
        // A request stored meanwhile takes serial 1, so the window's proposed 1 is no longer free.
        AssetTransfers::saveRequest(db(), requestOf("P-001", "1", "1001"));   // another workstation takes 1
        ui.onModal(pick_driver::choose(QStringLiteral("1016"), 2));
        QTest::mouseClick(w->cmdRecipient, Qt::LeftButton);
        w->txtReason->setPlainText(QStringLiteral("for the laboratory"));
        QString pdf;
        // The modal after the save is the report. Its PDF is written and read back as text before
        // the dialog is rejected.
        ui.onModal([&](QDialog& d) {
            const QString file = m_dir.filePath(QStringLiteral("form.pdf"));
            runtime().gReport->writePdf(file);
            pdf = reporttest::pdfText(file);
            d.reject();
        });
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Transaction Saved.")});
        QCOMPARE(ui.messages()[0].title, QStringLiteral("Asset Transfer"));
        QVERIFY(!w->isVisible());
        QCOMPARE(log.openings().size(), 1);
        // The parameters are the hospital name and address, the recipient, the date, the property
        // number and the stored serial 2 (not the proposed 1).
        QCOMPARE(log.openings()[0].values,
                 (QVariantList{"MERCY GENERAL HOSPITAL", "1 Hospital Road", "1016", "05/15/2024", "P-004", "2"}));
        QVERIFY2(pdf.contains(QStringLiteral("Control #: 2")), qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("P-004")) && pdf.contains(QStringLiteral("LABORATORY")), qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("Quirino")), qPrintable(pdf));
        const RowSet row = db().query(QStringLiteral("SELECT SectionID, DeptTo, Posted FROM tbFAAssetTransfer WHERE Serial = 2"));
        QCOMPARE(row.text(0, QStringLiteral("SectionID")), QString());
        // The missing section is stored as an empty string, not as NULL.
        QVERIFY(!row.isNull(0, QStringLiteral("SectionID")));
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("SectionID")), QString());
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("EmpID")), QStringLiteral("1016"));
        QCOMPARE(auditLines(QStringLiteral("Saved Asset Transfer : 2")), qint64(1));
        // The save and the print each write one audit line under serial 2.
        QCOMPARE(auditLines(QStringLiteral("Printed Asset Transfer : 2")), qint64(1));
    }

    // A failed register move keeps nothing: no transfer, no audit line, the
    // asset where it was; the window keeps its entry for another try.
    void aFailedMoveKeepsNothing_data() {
        QTest::addColumn<QString>("failure");
        // Renaming the register row leaves the move with no row to update.
        QTest::newRow("asset gone from the register") << "gone";
        // The trigger from addFailingMove aborts the register update inside the database.
        QTest::newRow("the move fails in the database") << "trigger";
    }
    void aFailedMoveKeepsNothing() {
        QFETCH(QString, failure);
        UiScript ui;
        auto w = openTransfer();
        ui.onModal(pick_driver::choose(QStringLiteral("1016"), 2));
        QTest::mouseClick(w->cmdRecipient, Qt::LeftButton);
        w->txtReason->setPlainText(QStringLiteral("for the laboratory"));
        if (failure == QLatin1String("gone"))
            db().exec(QStringLiteral("UPDATE tbFAAssetManager SET PropNum = 'P-004-OLD' WHERE PropNum = 'P-004'"));
        else
            addFailingMove(db());
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        // Dropped before the checks, because a failing QCOMPARE returns early and would leave the
        // trigger blocking later tests.
        if (failure != QLatin1String("gone")) dropFailingMove(db());

        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("DEFIBRILLATOR"));
        if (failure == QLatin1String("gone"))
            QCOMPARE(ui.lastMessage().text, QStringLiteral("Asset not Found.\nProperty #: P-004"));
        else
            QVERIFY2(ui.lastMessage().text.contains(QStringLiteral("register is closed")), qPrintable(ui.lastMessage().text));
        // No transfer row and no audit line survive either failure.
        QCOMPARE(m_db->count(kTransfers), qint64(0));
        QCOMPARE(m_db->count(QStringLiteral("tbFaUserLogs")), qint64(0));
        // The register row is read under whichever property number it now has; both must still
        // show department 3.
        const QString prop = failure == QLatin1String("gone") ? QStringLiteral("P-004-OLD") : QStringLiteral("P-004");
        QCOMPARE(registerValue(prop, QStringLiteral("DeptID")), QStringLiteral("3"));
        // The window stays open with the officer and the reason still entered, ready for another
        // try.
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtRecipientID->text(), QStringLiteral("1016"));
        QCOMPARE(w->txtReason->toPlainText(), QStringLiteral("for the laboratory"));
    }

    void historyCancelAndReprint() {
        // P-004's transfer takes serial 1 and P-002's serial 2.
        const auto first = AssetTransfers::postTransfer(db(), transferOf("P-004", "4", "1016"));
        AssetTransfers::postTransfer(db(), transferOf("P-002", "4", "1016"));   // another asset
        UiScript ui;
        ReportOpenLog log;
        auto w = openTransfer();
        // The history lists only P-004's transfer. Row 0 of the grid is the header row, whose
        // serial cell holds the text "Serial".
        QCOMPARE(gridColumn(w->gridHist, frmAssetTransfer::ColSerial), QStringList{QString::number(first.serial)});
        QCOMPARE(w->gridHist->CellText(0, frmAssetTransfer::ColSerial), QStringLiteral("Serial"));
        // The history shows the stored dates as they are; the reprint formats its own.
        QCOMPARE(w->gridHist->CellText(1, frmAssetTransfer::ColTransferDate), QStringLiteral("2024-05-20 00:00:00"));
        QCOMPARE(w->gridHist->CellText(1, frmAssetTransfer::ColReceivingDept), QStringLiteral("LABORATORY"));
        // Two transfers are stored, so the next proposed serial is 3.
        QCOMPARE(w->txtSerial->text(), QStringLiteral("3"));

        GridDriver grid(w->gridHist);
        // Row 1 is the first data row below the header.
        grid.moveTo(1, frmAssetTransfer::ColPropNum);
        // The first confirmation is answered No, and nothing gets cancelled.
        ui.answer(Answer::No);
        QTest::mouseClick(w->cpvCancel, Qt::LeftButton);
        QCOMPARE(m_db->count(kTransfers, {{QStringLiteral("Cancelled"), 1}}), qint64(0));
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cpvCancel, Qt::LeftButton);
        // The confirmation names the serial, and its default button is No.
        QCOMPARE(ui.messages()[0].text, QStringLiteral("This will delete the item transfer transaction?\r\nSERIAL NUM: 1"));
        QCOMPARE(ui.messages()[0].defaultButton, Answer::No);   // Enter does not cancel it
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Cancelled."));
        QCOMPARE(m_db->count(kTransfers, {{QStringLiteral("Cancelled"), 1}}), qint64(1));
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("DeptID")), QStringLiteral("4"));
        // Two grid rows (header plus one transfer): the cancelled transfer stays listed until the
        // history is reloaded.
        QCOMPARE(w->gridHist->Rows(), 2);   // still listed until Refresh
        // The two lines come from the posts; cancelling writes none.
        QCOMPARE(m_db->count(QStringLiteral("tbFaUserLogs")), qint64(2));   // the two saves only

        ui.onModal([](QDialog& d) { d.reject(); });
        // Reprints the selected transfer; the rejected modal is the report dialog.
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        QCOMPARE(log.openings().size(), 1);
        // mid(2) skips the hospital name and address. The date is the stored transfer date
        // formatted as MM/dd/yyyy.
        QCOMPARE(log.openings()[0].values.mid(2), (QVariantList{"1016", "05/20/2024", "P-004", "1"}));
        QCOMPARE(auditLines(QStringLiteral("Re-printed Asset Transfer : 1")), qint64(1));

        QString pdf;
        ui.onModal([&](QDialog& d) {
            const QString file = m_dir.filePath(QStringLiteral("history.pdf"));
            runtime().gReport->writePdf(file);
            pdf = reporttest::pdfText(file);
            d.reject();
        });
        // The history report covers the selected asset only; P-002's transfer must not appear.
        QTest::mouseClick(w->cmdPrintHistory, Qt::LeftButton);
        QVERIFY2(pdf.contains(QStringLiteral("ASSET TRANSFER HISTORY")) && pdf.contains(QStringLiteral("05/20/2024")),
                 qPrintable(pdf));
        QVERIFY2(!pdf.contains(QStringLiteral("P-002")), qPrintable(pdf));
        QCOMPARE(auditLines(QStringLiteral("Printed Asset Transfer History : Prop# P-004")), qint64(1));
    }

    // Another workstation cancels the transfer after this window listed its
    // history: the second cancel is refused with who cancelled it and when,
    // and the first cancel's user and date stay; a cancel of a serial no row
    // has changes nothing either.
    void aTransferCancelledMeanwhileIsNotCancelledAgain() {
        const auto posted = AssetTransfers::postTransfer(db(), transferOf("P-004", "4", "1016"));
        UiScript ui;
        auto w = openTransfer();
        // The row is selected before the other workstation cancels, so the window still lists the
        // transfer as active.
        GridDriver(w->gridHist).moveTo(1, frmAssetTransfer::ColPropNum);
        // The other workstation cancels first, as user 1016.
        const auto first = AssetTransfers::cancelTransfer(*m_db->openAnother(), posted.serial, QStringLiteral("1016"));
        QCOMPARE(first.outcome, AssetTransfers::CancelOutcome::Cancelled);
        const RowSet before = db().query(QStringLiteral("SELECT CancelledBy, CancelledDate FROM tbFAAssetTransfer"));

        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cpvCancel, Qt::LeftButton);
        // The warning's date is the first cancel's stored CancelledDate, formatted with longDate.
        const QString day = datetext::longDate(datetext::fromStored(before.text(0, 1)).date());
        QCOMPARE(ui.lastMessage().text,
                 QStringLiteral("Asset transfer %1 was already cancelled by 1016 on %2. Nothing was changed.")
                     .arg(posted.serial)
                     .arg(day));
        QCOMPARE(ui.lastMessage().icon, Icon::Warning);
        const RowSet after = db().query(QStringLiteral("SELECT CancelledBy, CancelledDate FROM tbFAAssetTransfer"));
        // The refused second cancel leaves the first cancel's user and date as they were.
        QCOMPARE(after.text(0, 0), QStringLiteral("1016"));
        QCOMPARE(after.text(0, 1), before.text(0, 1));

        // A serial with no row gives NotFound and changes nothing.
        const auto none = AssetTransfers::cancelTransfer(db(), posted.serial + 7, QStringLiteral("1003"));
        QCOMPARE(none.outcome, AssetTransfers::CancelOutcome::NotFound);
        QCOMPARE(m_db->count(kTransfers), qint64(1));
    }

    void opensFromTheFixedAssetListBySetting6() {
        // The transfer window only opens from the list when this setting is on and the user holds
        // right "4".
        runtime().gShowAssetTransfer = true;
        m_db->grantRights(runtime().gEmployeeCode, {QStringLiteral("4")});   // the list's right
        UiScript ui;
        QString caption, source;
        ui.onModal([&](QDialog& d) {
            auto* t = qobject_cast<frmAssetTransfer*>(&d);
            QVERIFY(t);
            caption = t->windowTitle();
            source = t->txtSourceDepartmentID->text() + u'/' + t->txtSourceEmpID->text() + u'/' + t->lblPropNum->text();
            d.reject();
        });
        frmAssetManager list;
        list.show();
        // Action 6 is visible only because the setting and the right were given above.
        QVERIFY(list.button(6)->isVisible());
        list.txtItemCode->setText(QStringLiteral("P-004"));
        list.button(1)->trigger();
        // A row must be current in the department grid; the transfer window takes its source from
        // it, as the check "3/1003/P-004" shows.
        list.gridDepartment->setCurrentIndex(list.model()->index(0, 1));
        list.button(6)->trigger();
        QCOMPARE(caption, QStringLiteral("DEFIBRILLATOR"));
        QCOMPARE(source, QStringLiteral("3/1003/P-004"));
    }

    // ---- Request window -----------------------------------------------------------

    // The requests-only window opens the new-request mode: the user's
    // department, a serial, today. Add Request without an asset stores empty
    // fields under its own serial and replaces nothing.
    void requestsOnlyWindowOpensANewRequest() {
        UiScript ui;
        QString header, department, serialShown;
        QStringList texts;
        // Stays -1 if the request dialog never opened, so the check below would fail.
        qint64 rows = -1;
        ui.onModal([&](QDialog& d) {
            auto* r = qobject_cast<frmAssetTransferRequest*>(&d);
            QVERIFY(r);
            header = r->Label4->text();
            department = r->lblPropNum->text();
            serialShown = r->txtSerial->text();
            QCOMPARE(r->windowTitle(), QStringLiteral("Asset Transfer Request Entry"));
            QCOMPARE(r->dtRequestDate->date(), kToday);
            QVERIFY(r->cmdNew->isEnabled() && r->cmdSave->isEnabled());
            // Another workstation stores serial 1 meanwhile.
            AssetTransfers::saveRequest(db(), requestOf("P-002", "2", "1002", QStringLiteral("first")));
            // The save stores under 2 instead of colliding with 1.
            QTest::mouseClick(r->cmdSave, Qt::LeftButton);
            texts = UiScript::active()->texts();
            rows = m_db->count(kTransfers);
            QCOMPARE(r->txtSerial->text(), QStringLiteral("3"));   // the next one, after the save of 2
            d.reject();
        });
        // The menu form opens the request window modally from its action. The onModal callback
        // runs and returns before trigger() does.
        auto* requests = new mfrmRequestsForm;
        QVERIFY(requests->mnuTransReq->isEnabled());
        requests->mnuTransReq->trigger();
        requests->close();
        // The header and the serial show 1, the value proposed when the window opened.
        QCOMPARE(header, QStringLiteral("Asset Transfer Request - 1"));
        QCOMPARE(department, QStringLiteral("ADMINISTRATION"));
        QCOMPARE(serialShown, QStringLiteral("1"));
        QCOMPARE(texts, QStringList{QStringLiteral("Transfer Request added.")});
        QCOMPARE(rows, qint64(2));
        const RowSet stored = db().query(QStringLiteral("SELECT Serial, PropNum, DeptFrom, EmpFrom, Reason "
                                                        "FROM tbFAAssetTransfer ORDER BY Serial"));
        // The second row was saved with no asset picked, so its property number and reason are
        // empty.
        QCOMPARE(column(stored, QStringLiteral("PropNum")), (QStringList{"P-002", ""}));
        QCOMPARE(column(stored, QStringLiteral("Reason")), (QStringList{"first", ""}));
        QCOMPARE(column(stored, QStringLiteral("Serial")), (QStringList{"1", "2"}));
    }

    // A user with right code "F" picks and lists by employee; any other user
    // by department. A saved request is cancelled and leaves the list.
    void requestsByEmployeeOrDepartment_data() {
        QTest::addColumn<QString>("rightCode");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QStringList>("offered");
        // With right code "F" the pick offers officer 1003's own assets.
        QTest::newRow("right code F: the user's assets") << "F" << "P-006" << QStringList{"P-004", "P-006"};
        // Any other code offers the assets of the user's department.
        QTest::newRow("others: the department's assets") << "A" << "P-003"
                                                         << QStringList{"P-001", "P-003", "P-007", "R-008"};
    }
    void requestsByEmployeeOrDepartment() {
        QFETCH(QString, rightCode);
        QFETCH(QString, asset);
        QFETCH(QStringList, offered);
        // Set before the window opens, because the window chooses its listing by it when shown.
        runtime().gRightCode1 = rightCode;
        // Already there: a request of the user's own and one of the user's department.
        AssetTransfers::saveRequest(db(), requestOf("P-004", "3", "1003"));
        AssetTransfers::saveRequest(db(), requestOf("P-001", "1", "1001"));
        UiScript ui;
        frmAssetTransferRequest w;
        w.setProperty("Trans", QStringLiteral("NEW"));
        w.show();
        const QString listedBefore = rightCode == QLatin1String("F") ? QStringLiteral("P-004") : QStringLiteral("P-001");
        QCOMPARE(gridColumn(w.gridHist, frmAssetTransferRequest::ColPropNum), QStringList{listedBefore});

        QStringList listed;
        // Picks the given asset and records every value the pick dialog offered.
        ui.onModal(pick_driver::act({.value = asset, .listed = &listed}));
        QTest::mouseClick(w.cmdNew, Qt::LeftButton);
        QCOMPARE(listed, offered);
        QCOMPARE(w.txtPropNum->text(), asset);
        QVERIFY(!w.txtItemIDDesc->text().isEmpty());
        // The officer and department fields come from the picked asset's register row.
        QCOMPARE(w.txtEmpID->text(), registerValue(asset, QStringLiteral("EmpID")));
        QCOMPARE(w.txtDeptID->text(), registerValue(asset, QStringLiteral("DeptID")));
        QTest::keyClicks(w.txtRemarks, QStringLiteral("x' OR '1'='1"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // The new request is stored as serial 3 and the window moves on to propose 4.
        QCOMPARE(w.txtSerial->text(), QStringLiteral("4"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT Reason FROM tbFAAssetTransfer WHERE Serial = 3")).toString(),
                 QStringLiteral("x' OR '1'='1"));
        QCOMPARE(gridColumn(w.gridHist, frmAssetTransferRequest::ColPropNum), (QStringList{listedBefore, asset}));

        // Row 2 is the new request, below the header and the request listed before.
        const QString item = w.gridHist->CellText(2, frmAssetTransferRequest::ColItem);
        QVERIFY(!item.isEmpty());
        GridDriver grid(w.gridHist);
        grid.moveTo(2, frmAssetTransferRequest::ColPropNum);
        ui.answer(Answer::Yes);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        // The confirmation names the property number and the item shown in the grid.
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Are you sure you want to Cancel Transfer Request of Property #: ") +
                                            asset + QStringLiteral(" - ") + item + QStringLiteral("?"));
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        // The cancelled request leaves the list at once.
        QCOMPARE(gridColumn(w.gridHist, frmAssetTransferRequest::ColPropNum), QStringList{listedBefore});
        QCOMPARE(m_db->count(kTransfers, {{QStringLiteral("Cancelled"), 1}, {QStringLiteral("PropNum"), asset}}), qint64(1));
        // Saving and cancelling requests write no audit line, unlike posted transfers.
        QCOMPARE(m_db->count(QStringLiteral("tbFaUserLogs")), qint64(0));   // requests write no audit line
    }

    void aLoadedRequestWithoutARowCannotBeEntered() {
        UiScript ui;
        frmAssetTransferRequest w;
        w.setProperty("Trans", QStringLiteral("LOAD"));
        // Loading serial 7 when no row has it leaves the serial empty and disables both New and
        // Save, so nothing can be entered against it.
        w.setProperty("Serial", QStringLiteral("7"));
        w.show();
        QVERIFY(w.txtSerial->text().isEmpty());
        QVERIFY(!w.cmdSave->isEnabled());
        QVERIFY(!w.cmdNew->isEnabled());
    }
};

// QTEST_MAIN builds the application object that the windows above need and runs every private slot
// as a test.
QTEST_MAIN(TestTransfers)
#include "tst_transfers.moc"
