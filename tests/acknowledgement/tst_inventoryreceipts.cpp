/*
 * Checks how the inventory module's receiving reports become register rows, through the IAR
 * acknowledgement form and through the inventory_receipts functions, against a fresh TestDatabase
 * for each test. init seeds category 101 with a PropertyCount of 5, an item master holding only
 * T1, and reports RR-A to RR-D, and it points runtime().gConnection at that database. The tests
 * post through the form's grid and Post button, or call missingUnits, newItem and postReport
 * directly on extra connections from openAnother. They also hold or cut a connection to show how a
 * post stops, and UiScript collects the messages raised in its scope so their texts can be
 * compared.
 */
#include <QDateEdit>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <latch>
#include <memory>
#include <thread>

#include "TestDatabase.h"
#include "platform/db/FailureTexts.h"
#include "acknowledgement/InventoryReceipts.h"
#include "acknowledgement/frmIARAcknowledgement.h"
#include "core/RuntimeState.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"

using namespace fa;
using ui::UiScript;

namespace {

QStringList listed(const frmIARAcknowledgement& w) {
    QStringList out;
    // Grid rows start at 1 and column 1 holds the report number, so row 0 is never read.
    for (int r = 1; r < w.grdIARList->Rows(); ++r) out << w.grdIARList->CellText(r, 1);
    return out;   // always ends in the empty row
}

// A lock wait of one second on this connection, in the place of the
// program's fifteen.
void shortLockWait(Database& db) {
    // PostgreSQL takes lock_timeout as an interval, while any other backend gets SQLite's
    // busy_timeout in milliseconds.
    if (db.backend() == Backend::PostgreSQL) db.exec(QStringLiteral("SET lock_timeout TO '1s'"));
    else db.exec(QStringLiteral("PRAGMA busy_timeout = 1000"));
}


}  // namespace

// The inventory module's receiving reports brought into the register: four
// reports, three of them of one day; report RR-A has a line of three units,
// a line of an item the inventory item master lacks and a line of none.
class TestInventoryReceipts : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    Database& db() { return m_db->db(); }
    void exec(const QString& sql) { db().exec(sql); }
    QString text(const QString& sql) { return db().scalar(sql).toString(); }

    // Clicking search fills the grid with the reports of the chosen day; the default day is that
    // of RR-A to RR-C.
    std::unique_ptr<frmIARAcknowledgement> open(const QDate& day = QDate(2025, 3, 14)) {
        auto w = std::make_unique<frmIARAcknowledgement>();
        w->dtpTransDate->setDate(day);
        w->cmdSearchRRList->click();
        return w;
    }

    void post(frmIARAcknowledgement& w, const QString& report) {
        // indexOf gives -1 for an absent report, which makes row 0 and fails the check with the
        // report's name; otherwise the +1 matches grid rows starting at 1.
        const int row = int(listed(w).indexOf(report)) + 1;
        QVERIFY2(row > 0, qPrintable(report));
        w.grdIARList->setRow(row);
        w.cmdPost->click();
    }

    // Gives one line per register row of the report, in RecordNumber order. A NULL WarrantyStart
    // is written as NULL, while other NULLs, Posted among them, come out empty.
    QStringList register_(const QString& report) {
        QStringList out;
        const RowSet rows = db().query(QStringLiteral("SELECT RecordNumber, ItemID, PropNum, PONum, Posted, WarrantyStart, "
                                                      "DateAcquired FROM tbFAAssetManager WHERE CANum = :ca "
                                                      "ORDER BY RecordNumber"),
                                       {{QStringLiteral(":ca"), report}});
        for (int i = 0; i < rows.size(); ++i)
            out << QStringLiteral("%1 %2 %3 %4 posted=%5 warranty=%6 acquired=%7")
                       .arg(rows.text(i, 0), rows.text(i, 1), rows.text(i, 2), rows.text(i, 3), rows.text(i, 4),
                            rows.value(i, 5).isNull() ? QStringLiteral("NULL") : rows.text(i, 5), rows.text(i, 6));
        return out;
    }

private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
        m_db = std::make_unique<TestDatabase>();
        runtime().gConnection = &m_db->db();
        // The server date, in MM/dd/yy, is the same day that open() searches.
        runtime().gServerDate = QStringLiteral("03/14/25");
        // Category 101's PropertyCount of 5 is the count the tags continue from: the first unit
        // posted gets tag 6, and the count moves with each unit stored.
        exec("INSERT INTO tbFACategory (CategoryID, Category, Life, PropertyCount, Active) "
             "VALUES ('101', 'X-RAY ROOM EQUIPMENT', 4, 5, '1')");
        exec("UPDATE tbFABuildPropTag SET ACTIVE = '0'");   // a tag is its series
        // Only T1 is in the item master, and its GLCode of 101 ties it to the category; RR-A's T9
        // units fail until a test adds T9.
        exec("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, GLCode) VALUES ('T1', 'X-RAY TABLE', '101')");
        exec("INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('S1', 'NORTHWIND MEDICAL')");
        exec("INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('L1', 'CENTRAL STORE')");
        const QString header = QStringLiteral(
            "INSERT INTO INVENTORY.tbInvRRHeader (RRNumber, TransDate, LocationID, SupplierID, PONumber, DRDate, "
            "WarrantyStart, InvoiceNum) VALUES ");
        // RR-A, RR-B and RR-C fall on 14 March at 10:30, midnight and 23:59:59, so the day filter
        // must cover the whole day; RR-D falls on the day before. RR-B's location L2 and RR-C's
        // supplier S2 are absent from the lookup tables.
        exec(header + "('RR-A', '2025-03-14 10:30:00', 'L1', 'S1', 'PO-A', '2025-03-10 00:00:00', NULL, 'IV-1')");
        exec(header + "('RR-B', '2025-03-14 00:00:00', 'L2', 'S1', 'PO-B', '2025-03-10 00:00:00', NULL, NULL)");
        exec(header + "('RR-C', '2025-03-14 23:59:59', 'L1', 'S2', 'PO-C', '2025-03-10 00:00:00', NULL, NULL)");
        exec(header + "('RR-D', '2025-03-13 16:00:00', 'L1', 'S1', 'PO-D', '2025-03-10 00:00:00', NULL, NULL)");
        const QString line = QStringLiteral(
            "INSERT INTO INVENTORY.tbInvRRDetail (RRNumber, ItemID, Quantity, POSequence, DeptID) VALUES ");
        // RR-A's lines hold three T1 units, two T9 units, and a T1 line of zero units that stores
        // nothing.
        exec(line + "('RR-A', 'T1', 3, 'PA1', '3')");
        exec(line + "('RR-A', 'T9', 2, 'PA2', '3')");
        exec(line + "('RR-A', 'T1', 0, 'PA3', '3')");
        for (const char* r : {"RR-B", "RR-C", "RR-D"})
            exec(line + QStringLiteral("('%1', 'T1', 1, NULL, '3')").arg(QLatin1String(r)));
    }
    void cleanup() {
        // The database goes first, then the runtime state that pointed at it.
        m_db.reset();
        resetRuntime();
    }

    void postingStoresEachMissingUnit() {
        auto w = open();
        {
            UiScript ui;
            post(*w, QStringLiteral("RR-A"));
            // One message comes per T9 unit, two in all, and the three T1 units are stored anyway.
            QCOMPARE(ui.texts(), QStringList({"Account code not found.Item:T9", "Account code not found.Item:T9"}));
        }
        // Tags 6 to 8 follow the count of 5. PONum takes the line's POSequence, acquired takes the
        // header's DRDate, and a NULL header WarrantyStart stays NULL.
        QCOMPARE(register_(QStringLiteral("RR-A")),
                 QStringList({"1 T1 6 PA1 posted= warranty=NULL acquired=2025-03-10 00:00:00",
                              "2 T1 7 PA1 posted= warranty=NULL acquired=2025-03-10 00:00:00",
                              "3 T1 8 PA1 posted= warranty=NULL acquired=2025-03-10 00:00:00"}));
        // 5 + 3 units stored = 8.
        QCOMPARE(text("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '101'"), QStringLiteral("8"));
        QVERIFY(listed(*w).contains(QStringLiteral("RR-A")));   // two units still missing

        // With T9 now known, a second post stores only the two T9 units, as records 4 and 5 with
        // tags 9 and 10. The T1 units are not stored again and the zero line adds nothing, so five
        // rows in all.
        exec("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, GLCode) VALUES ('T9', 'SUCTION PUMP', '101')");
        {
            UiScript ui;
            post(*w, QStringLiteral("RR-A"));
            QCOMPARE(ui.texts(), QStringList());
        }
        const QStringList stored = register_(QStringLiteral("RR-A"));
        QCOMPARE(stored.size(), 5);
        QVERIFY(stored[3].startsWith(QStringLiteral("4 T9 9 PA2")));
        QVERIFY(stored[4].startsWith(QStringLiteral("5 T9 10 PA2")));
        // Once every unit is in, the grid shown after the post no longer lists RR-A.
        QVERIFY(!listed(*w).contains(QStringLiteral("RR-A")));
    }

    // Two workstations read the units of RR-A still missing before either
    // stores one, then store them in turns: each unit is stored once, by
    // whichever comes first, and the account's counter moves only for the
    // units stored. Under the account's own counter (one statement per unit
    // on PostgreSQL) and under the asset-wide series (the counts read
    // first).
    void twoPostsOfOneReportStoreEachUnitOnce_data() {
        QTest::addColumn<bool>("assetWide");
        QTest::addColumn<QString>("turns");   // whose unit comes next: A or B
        for (const bool assetWide : {false, true}) {
            const char* rule = assetWide ? "asset-wide" : "own counter";
            QTest::addRow("%s: one after the other", rule) << assetWide << "AAABBB";
            QTest::addRow("%s: in turns", rule) << assetWide << "ABABAB";
            QTest::addRow("%s: B overtakes", rule) << assetWide << "ABBBAA";
        }
    }
    void twoPostsOfOneReportStoreEachUnitOnce() {
        QFETCH(bool, assetWide);
        QFETCH(QString, turns);
        runtime().gAssetWideTagSeries = assetWide;
        std::unique_ptr<Database> other = m_db->openAnother();
        // Both lists are read before anything is stored, so each workstation holds all three units
        // as missing.
        QVector<inventory_receipts::Unit> units[2] = {inventory_receipts::missingUnits(db(), QStringLiteral("RR-A")),
                                                     inventory_receipts::missingUnits(*other, QStringLiteral("RR-A"))};
        for (auto& u : units) {
            // T9's units would fail for want of an account, so only the three T1 units take part.
            u.removeIf([](const inventory_receipts::Unit& unit) { return unit.itemId != QLatin1String("T1"); });
            QCOMPARE(u.size(), 3);
        }
        // Each workstation keeps its own session across all of its newItem calls.
        inventory_receipts::PostSession sessions[2];
        Database* connections[2] = {&db(), other.get()};
        int next[2] = {0, 0};
        QStringList outcomes;
        // Each turn stores the next unit of that workstation's own list. In ABBBAA, A stores unit
        // 1, B finds it there, B stores units 2 and 3, then A finds both of them there.
        for (const QChar turn : turns) {
            const int w = turn == QLatin1Char('A') ? 0 : 1;
            const auto r = inventory_receipts::newItem(*connections[w], units[w][next[w]++],
                                                       QStringLiteral("2025-03-14 09:00:00"), sessions[w]);
            // A unit already stored by the other side comes back as something other than Failed,
            // and it is counted as "there".
            QVERIFY2(r.outcome != inventory_receipts::Outcome::Failed, qPrintable(r.error));
            outcomes << (r.outcome == inventory_receipts::Outcome::Stored ? QStringLiteral("stored") : QStringLiteral("there"));
        }
        QCOMPARE(outcomes.count(QStringLiteral("stored")), 3);
        QCOMPARE(text("SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = 'RR-A'"), QStringLiteral("3"));
        // Three rows with three distinct tags mean no unit was stored twice and no tag was reused.
        QCOMPARE(text("SELECT COUNT(DISTINCT PropNum) FROM tbFAAssetManager WHERE CANum = 'RR-A'"), QStringLiteral("3"));
        // Under the own-counter rule the count moves only for the three units stored, 5 + 3 = 8;
        // the asset-wide case leaves it unchecked.
        if (!assetWide)
            QCOMPARE(text("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '101'"), QStringLiteral("8"));
        // Nothing is missing any more: a third post finds nothing to do.
        QCOMPARE(inventory_receipts::postReport(db(), QStringLiteral("RR-A"), QStringLiteral("2025-03-14 09:00:00"))
                     .stored,
                 0);
    }

    // Two workstations posting one report of 40 units on two lines at once.
    void twoPostsAtOnce() {
        // 25 + 15 = 40 units on two lines of one report.
        exec("INSERT INTO INVENTORY.tbInvRRHeader (RRNumber, TransDate, LocationID, SupplierID, PONumber, DRDate) "
             "VALUES ('RR-W', '2025-03-14 11:00:00', 'L1', 'S1', 'PO-W', '2025-03-10 00:00:00')");
        exec("INSERT INTO INVENTORY.tbInvRRDetail (RRNumber, ItemID, Quantity, POSequence, DeptID) VALUES "
             "('RR-W', 'T1', 25, 'PW1', '3'), ('RR-W', 'T1', 15, 'PW2', '3')");
        // The mutex guards errors and stored, which both threads write.
        QMutex mutex;
        QStringList errors;
        int stored = 0;
        std::latch connected(2);
        std::vector<std::thread> threads;
        for (int w = 0; w < 2; ++w)
            threads.emplace_back([&] {
                try {
                    std::unique_ptr<Database> conn = m_db->openAnother();
                    // The latch keeps either thread from posting until both have their own
                    // connections.
                    connected.arrive_and_wait();   // both posts start together
                    const auto out = inventory_receipts::postReport(
                        *conn, QStringLiteral("RR-W"), QStringLiteral("2025-03-14 09:00:00"),
                        [&](const inventory_receipts::Unit&, const inventory_receipts::UnitResult& r) {
                            QMutexLocker lock(&mutex);
                            errors << r.error;
                        });
                    QMutexLocker lock(&mutex);
                    stored += out.stored;
                    if (out.stopped) errors << out.error;
                } catch (const std::exception& e) {
                    QMutexLocker lock(&mutex);
                    errors << QString::fromUtf8(e.what());
                }
            });
        for (auto& t : threads) t.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // Between them the two posts store each unit once: 40 rows, 25 and 15 per line, 40
        // distinct tags, and a count moved from 5 to 45.
        QCOMPARE(stored, 40);
        QCOMPARE(text("SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = 'RR-W' AND PONum = 'PW1'"), QStringLiteral("25"));
        QCOMPARE(text("SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = 'RR-W' AND PONum = 'PW2'"), QStringLiteral("15"));
        QCOMPARE(text("SELECT COUNT(DISTINCT PropNum) FROM tbFAAssetManager WHERE CANum = 'RR-W'"), QStringLiteral("40"));
        QCOMPARE(text("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '101'"), QStringLiteral("45"));
    }

    // Another workstation holds the register past the lock wait, or the
    // connection is lost while the post waits for it: the post stops at the
    // first unit with one message; posting again brings the units in.
    void aPostStopsAtTheFirstLockWaitOrLostConnection_data() {
        QTest::addColumn<bool>("lost");
        QTest::newRow("lock wait") << false;
        QTest::newRow("lost connection") << true;
    }
    void aPostStopsAtTheFirstLockWaitOrLostConnection() {
        QFETCH(bool, lost);
        // The connection is ended with pg_terminate_backend, so that case runs only on PostgreSQL.
        if (lost && TestDatabase::backend() != Backend::PostgreSQL) QSKIP("a server that ends a connection: PostgreSQL");
        auto w = open();
        std::unique_ptr<Database> other = m_db->openAnother();
        std::thread ending;
        {
            // The second connection's transaction over tbFAAssetManager stays open until this
            // block closes, so the post meets it.
            Transaction hold(*other, QStringLiteral("tbFAAssetManager"));
            if (lost) {
                // The pid is that of the form's own connection, the one the post runs on.
                const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
                ending = std::thread([this, pid] {
                    std::unique_ptr<Database> admin = m_db->openAnother();
                    // The admin connection ends that backend only if waitsForALock returns true
                    // for it.
                    if (TestDatabase::waitsForALock(*admin, pid))
                        admin->query(QStringLiteral("SELECT pg_terminate_backend(:pid)"), {{QStringLiteral(":pid"), pid}});
                });
            } else {
                shortLockWait(db());
            }
            UiScript ui;
            post(*w, QStringLiteral("RR-A"));
            // The thread is joined before the messages are read, so it has finished whatever the
            // outcome.
            if (ending.joinable()) ending.join();
            QCOMPARE(ui.messages().size(), 1);
            const ui::Message m = ui.lastMessage();
            // One text: why it stopped, without the server's words or a
            // call to do the whole post again, then what the post kept.
            QCOMPARE(m.text, (lost ? kConnectionLostText : lockWaitFailureText()) + QStringLiteral("\r\n\r\n") +
                                 inventory_receipts::kPostStopped);
            QCOMPARE(m.icon, ui::Icon::Critical);
            QCOMPARE(m.title, QStringLiteral("IAR Acknowledgement"));
        }
        // Once the hold ends, nothing has been kept: there are no rows and the count is still 5.
        QCOMPARE(text("SELECT COUNT(*) FROM tbFAAssetManager"), QStringLiteral("0"));
        QCOMPARE(text("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '101'"), QStringLiteral("5"));
        QVERIFY(listed(*w).contains(QStringLiteral("RR-A")));

        // With the hold gone, posting again gives the usual T9 messages and stores the three T1
        // units.
        UiScript ui;
        post(*w, QStringLiteral("RR-A"));
        QCOMPARE(ui.texts(), QStringList({"Account code not found.Item:T9", "Account code not found.Item:T9"}));
        QCOMPARE(register_(QStringLiteral("RR-A")).size(), 3);
    }

    void postingOnTheEmptyRowDoesNothing() {
        auto w = open();
        // The last grid row is the empty one that listed() always ends with.
        w->grdIARList->setRow(w->grdIARList->Rows() - 1);
        UiScript ui;
        w->cmdPost->click();
        QCOMPARE(text("SELECT COUNT(*) FROM tbFAAssetManager"), QStringLiteral("0"));
        QVERIFY(ui.messages().isEmpty());
    }

    void filtersCombine_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QStringList>("expected");
        const QDate day(2025, 3, 14);
        QTest::newRow("the day") << day << "" << "" << "" << QStringList{"RR-A", "RR-B", "RR-C", ""};
        QTest::newRow("another day") << day.addDays(-1) << "" << "" << "" << QStringList{"RR-D", ""};
        // The department box is matched against the header's LocationID, not the line's DeptID of
        // '3'.
        QTest::newRow("department") << day << "" << "L1" << "" << QStringList{"RR-A", "RR-C", ""};
        QTest::newRow("department and supplier") << day << "" << "L1" << "S1" << QStringList{"RR-A", ""};
        QTest::newRow("all four") << day << "RR-A" << "L1" << "S1" << QStringList{"RR-A", ""};
        // The filters combine with AND: RR-B passes the day but names location L2, so nothing is
        // listed.
        QTest::newRow("number and another department") << day << "RR-B" << "L1" << "" << QStringList{""};
        // Text with quotes is compared as a literal report number, and it matches nothing.
        QTest::newRow("typed text stays a value") << day << "RR-A' OR '1'='1" << "" << "" << QStringList{""};
    }
    void filtersCombine() {
        QFETCH(QDate, day);
        QFETCH(QString, report);
        QFETCH(QString, dept);
        QFETCH(QString, supplier);
        QFETCH(QStringList, expected);
        // A report in full in the register is never listed.
        exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, ItemID) VALUES (1, 'RR-X', NULL, 'T1')");
        auto w = std::make_unique<frmIARAcknowledgement>();
        w->dtpTransDate->setDate(day);
        w->txtRRNumber->setText(report);
        w->txtDeptId->setText(dept);
        w->txtSupllierId->setText(supplier);
        w->cmdSearchRRList->click();
        QCOMPARE(listed(*w), expected);
        if (expected.first() == QLatin1String("RR-A")) {
            // Column 2 shows TransDate without its time, and columns 4 and 5 show names looked up
            // from LocationID and SupplierID.
            QCOMPARE(w->grdIARList->CellText(1, 2), QStringLiteral("03/14/2025"));
            QCOMPARE(w->grdIARList->CellText(1, 4), QStringLiteral("CENTRAL STORE"));
            QCOMPARE(w->grdIARList->CellText(1, 5), QStringLiteral("NORTHWIND MEDICAL"));
        }
    }
};

// A full QApplication, since the form is a widget.
QTEST_MAIN(TestInventoryReceipts)
#include "tst_inventoryreceipts.moc"
