#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <libpq-fe.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "CreatedDatabase.h"
#include "OtherSQLiteProgram.h"
#include "SQLiteFiles.h"
#include "TestDatabase.h"
#include "masters/Suppliers.h"
#include "platform/db/DateText.h"
#include "platform/db/DriverHandles.h"
#include "platform/db/FailureTexts.h"
#include "platform/db/Migrations.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Procedures.h"
#include "requests/PurchaseRequests.h"
#include "stock/CountSheet.h"

using namespace fa;

namespace fa {
// Makes libpq refuse one request of the next statement sent with its
// transaction's hold (counted from 0: BEGIN, the hold, the prepare when the
// statement is new, the statement, the end mark).
struct DatabaseFaultSeam {
    static void refuseHoldRequest(Database& db, int request) { db.m_refusedHoldRequest = request; }
    // Runs `then` whenever the driver has connected, before the session is set up.
    static void onConnected(Database& db, std::function<void()> then) { db.m_connected = std::move(then); }
    // Runs `then` as each statement sets out for the database.
    static void onStatement(Database& db, std::function<void()> then) { db.m_statementStarts = std::move(then); }
    // Makes SQLite's busy time-out `milliseconds` from the next opening on.
    static void shortenSQLiteLockWait(Database& db, int milliseconds) { db.m_sqliteLockWaitMilliseconds = milliseconds; }
};
}  // namespace fa

namespace {

// The socket of a PostgreSQL connection.
int serverSocket(Database& db) {
    const QVariant handle = db.handle().driver()->handle();
    return PQsocket(*static_cast<PGconn* const*>(handle.constData()));
}

// Ends the database session of `db` from another connection (`given`, or a
// new one), as a server restart or an administrator would, and waits until
// the server has let it go.
void endSession(TestDatabase& t, Database& db, Database* given = nullptr) {
    const qint64 pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    std::unique_ptr<Database> opened = given ? nullptr : t.openAnother();
    Database* admin = given ? given : opened.get();
    QVERIFY(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(:pid AS INTEGER), 5000)"),
                          {{QStringLiteral(":pid"), pid}})
                .toBool());
    QTRY_COMPARE(admin->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(:pid AS INTEGER)"),
                               {{QStringLiteral(":pid"), pid}})
                     .toInt(),
                 0);
}

// The text of the DbError `work` throws; "(done)" when it throws none.
QString failureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const DbError& e) {
        return e.message();
    }
    return QStringLiteral("(done)");
}

}  // namespace

class TestDatabaseLayer : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    void bothDriversArePresent() {
        QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));
        QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")));
    }

    void boundValuesRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien's \"clinic\"");
        QTest::newRow("percent and underscore") << QStringLiteral("100% _cotton_");
        QTest::newRow("statement end and comment") << QStringLiteral("x'; DROP TABLE tbEmployee; --");
        QTest::newRow("non-ASCII") << QStringLiteral("Peña Ñiño – Ärztehaus 病院");
        QTest::newRow("colon word") << QStringLiteral(":name and ?");
    }
    void boundValuesRoundTrip() {
        QFETCH(QString, text);
        TestDatabase t(false);
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES (:id, :name)"),
                {{QStringLiteral(":id"), QStringLiteral("E1")}, {QStringLiteral(":name"), text}});
        const RowSet rows = t->query(QStringLiteral("SELECT LastName FROM tbEmployee WHERE LastName = :name"),
                                     {{QStringLiteral(":name"), text}});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.text(0, "lastname"), text);  // column names read case-insensitively
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 1);
        // A LIKE pattern built from the text finds it too.
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbEmployee WHERE LastName LIKE :p"),
                           {{QStringLiteral(":p"), QStringLiteral("%") + text + QStringLiteral("%")}})
                     .toInt(),
                 1);
    }

    // A NUL character in a text (pasted into a field) is dropped on both
    // backends, by a statement run alone or sent with its transaction's
    // hold: the rest of the text is stored, and a search with it finds it.
    void aNulCharacterIsNeverStored_data() {
        QTest::addColumn<bool>("withHold");
        QTest::newRow("alone") << false;
        QTest::newRow("sent with the hold") << true;
    }
    void aNulCharacterIsNeverStored() {
        QFETCH(bool, withHold);
        TestDatabase t(false);
        const QString typed = QStringLiteral("Reyes") + QChar(0) + QStringLiteral(" Jr.");
        {
            std::optional<Transaction> tx;
            if (withHold) tx.emplace(t.db(), QStringLiteral("tbFAStockCard"), Database::HoldStart::WithNextStatement);
            t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES (:id, :name)"),
                    {{QStringLiteral(":id"), QStringLiteral("E1")}, {QStringLiteral(":name"), typed}});
            if (tx) tx->commit();
        }
        QCOMPARE(t->scalar(QStringLiteral("SELECT LastName FROM tbEmployee WHERE EmpNum = 'E1'")).toString(),
                 QStringLiteral("Reyes Jr."));
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbEmployee WHERE LastName = :n"),
                           {{QStringLiteral(":n"), typed}})
                     .toInt(),
                 1);
    }

    // A statement run again with other values gives the rows of those
    // values, a value left out is NULL rather than the previous run's, and a
    // failed run or a changed table does not stop the statement later.
    void repeatedStatementsRunWithTheirOwnValues() {
        TestDatabase t(false);
        const QString insert = QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES (:id, :name)");
        for (int i = 0; i < 5; ++i)
            t->exec(insert, {{QStringLiteral(":id"), QStringLiteral("E%1").arg(i)},
                             {QStringLiteral(":name"), QStringLiteral("Name %1").arg(i)}});
        const QString byId = QStringLiteral("SELECT LastName FROM tbEmployee WHERE EmpNum = :id");
        for (int i = 4; i >= 0; --i)
            QCOMPARE(t->scalar(byId, {{QStringLiteral(":id"), QStringLiteral("E%1").arg(i)}}).toString(),
                     QStringLiteral("Name %1").arg(i));
        const QString withDepartment =
            QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName, DepartmentCode) VALUES (:id, 'x', :dept)");
        t->exec(withDepartment, {{QStringLiteral(":id"), QStringLiteral("E8")}, {QStringLiteral(":dept"), QStringLiteral("D1")}});
        t->exec(withDepartment, {{QStringLiteral(":id"), QStringLiteral("E9")}});
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbEmployee WHERE DepartmentCode = :dept"),
                           {{QStringLiteral(":dept"), QStringLiteral("D1")}})
                     .toInt(),
                 1);

        // A duplicate key fails the statement; after the roll back it runs again.
        try {
            Transaction tx(t.db());
            t->exec(insert, {{QStringLiteral(":id"), QStringLiteral("E1")}, {QStringLiteral(":name"), QStringLiteral("x")}});
            QFAIL("the duplicate key was accepted");
        } catch (const DbError&) {
        }
        QCOMPARE(t->transactionDepth(), 0);
        t->exec(insert, {{QStringLiteral(":id"), QStringLiteral("E10")}, {QStringLiteral(":name"), QStringLiteral("Ten")}});
        QCOMPARE(t->scalar(byId, {{QStringLiteral(":id"), QStringLiteral("E10")}}).toString(), QStringLiteral("Ten"));

        // A table whose rows change shape is still read by a statement run before.
        t->exec(QStringLiteral("CREATE TABLE tbKeptShape (Id INTEGER PRIMARY KEY, A TEXT)"));
        const QString all = QStringLiteral("SELECT * FROM tbKeptShape WHERE Id = :id");
        t->exec(QStringLiteral("INSERT INTO tbKeptShape (Id, A) VALUES (:id, 'a')"), {{QStringLiteral(":id"), 1}});
        QCOMPARE(t->query(all, {{QStringLiteral(":id"), 1}}).columnCount(), 2);
        t->exec(QStringLiteral("ALTER TABLE tbKeptShape ADD COLUMN B TEXT"));
        const RowSet widened = t->query(all, {{QStringLiteral(":id"), 1}});
        QCOMPARE(widened.columnCount(), 3);
        QCOMPARE(widened.text(0, QStringLiteral("a")), QStringLiteral("a"));
    }

    void failedStatementInsideTransactionLeavesNothing() {
        TestDatabase t(false);
        try {
            Transaction tx(t.db());
            t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E1', 'First')"));
            t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E1', 'Duplicate')"));
            tx.commit();
            QFAIL("the duplicate key was accepted");
        } catch (const DbError& e) {
            QVERIFY(!e.message().isEmpty());
        }
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 0);
        // The connection is usable again afterwards (PostgreSQL aborts the
        // whole transaction on an error).
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E2', 'After')"));
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 1);
    }

    void aCaughtFailureStillKeepsTheTransactionFromCommitting() {
        TestDatabase t(false);
        {
            Transaction tx(t.db());
            t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('E1')"));
            try {
                t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('E1')"));
            } catch (const DbError&) {
                // a caller that goes on regardless
            }
            QVERIFY_THROWS_EXCEPTION(DbError, tx.commit());
        }
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 0);
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('E2')"));  // usable again
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 1);

        // The same inside a savepoint: only the savepoint's work is lost.
        {
            Transaction outer(t.db());
            t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('E3')"));
            {
                Transaction inner(t.db());
                t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('E4')"));
                try {
                    t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('E2')"));
                } catch (const DbError&) {
                }
                QVERIFY_THROWS_EXCEPTION(DbError, inner.commit());
            }
            QCOMPARE(t->transactionDepth(), 1);
            outer.commit();
        }
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 2);  // E2 and E3
    }

    void innerTransactionRollsBackAlone() {
        TestDatabase t(false);
        Transaction outer(t.db());
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('OUTER')"));
        try {
            Transaction inner(t.db());
            t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('INNER')"));
            t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('OUTER')"));
            inner.commit();
        } catch (const DbError&) {
        }
        outer.commit();
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 1);
        QCOMPARE(t.count(QStringLiteral("tbEmployee"), {{QStringLiteral("EmpNum"), QStringLiteral("OUTER")}}), 1);
    }

    void suiteDatabasesCommitTogether() {
        TestDatabase t(false);
        {
            Transaction tx(t.db());
            t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('E1')"));
            t->exec(QStringLiteral("INSERT INTO PASSWORD.TBPASSWORDMAIN (EmployeeID, DepartmentID) VALUES ('E1','FA')"));
            // no commit: both are rolled back
        }
        QCOMPARE(t.count(QStringLiteral("tbEmployee")) + t.count(QStringLiteral("PASSWORD.TBPASSWORDMAIN")), 0);
    }

    void migrationsRunOnceAndAgainWithoutChange() {
        TestDatabase t;
        const int newest = Migrations::newestVersion();
        QVERIFY(newest >= 1);
        QCOMPARE(t->schemaVersion(), newest);
        const qint64 applied = t.count(QStringLiteral("tbSchemaVersion"));
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('KEEP')"));
        const qint64 employees = t.count(QStringLiteral("tbEmployee"));

        auto again = t.openAnother();  // opening applies nothing new
        QCOMPARE(again->schemaVersion(), newest);
        QCOMPARE(t.count(QStringLiteral("tbSchemaVersion")), applied);
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), employees);
    }

    // An older program never works on a database a newer one has migrated:
    // opening it is refused, naming both versions, and nothing changes.
    void newerSchemaIsRefusedAndLeftAsItIs() {
        TestDatabase t(false);
        const int newest = Migrations::newestVersion();
        t->exec(QStringLiteral("INSERT INTO tbSchemaVersion (Version, Name, AppliedOn) "
                               "VALUES (:v, 'from a newer program', '2030-01-01 00:00:00')"),
                {{QStringLiteral(":v"), newest + 1}});
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES ('KEEP')"));
        const QString versions = QStringLiteral("SELECT Version, Name, AppliedOn FROM tbSchemaVersion ORDER BY Version");
        const RowSet before = t->query(versions);

        try {
            t.openAnother();
            QFAIL("a database of a newer program was opened");
        } catch (const DbError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("This database has schema version %1, but this program knows schema versions up "
                                    "to %2 only: a newer version of the program has updated it. Use that version "
                                    "of the program. Nothing was changed.")
                         .arg(newest + 1)
                         .arg(newest));
        }
        QCOMPARE(t->query(versions).rows(), before.rows());
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 1);
        QCOMPARE(t->transactionDepth(), 0);
    }

    // A number made as the highest stored one plus one: with the table held
    // for the draw, workstations drawing at once each store their own.
    void heldTableGivesEveryWorkstationItsOwnNumber() {
        TestDatabase t(false);
        {
            Transaction tx(t.db());
            QVERIFY_THROWS_EXCEPTION(DbError, t->lockForUpdate(QStringLiteral("tbFAStockCard; DELETE FROM tbEmployee")));
        }
        const int workstations = TestDatabase::backend() == Backend::PostgreSQL ? 6 : 2;
        const int draws = 30;
        QMutex mutex;
        QStringList errors;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w) {
            threads.emplace_back([&, w] {
                try {
                    std::unique_ptr<Database> db = t.openAnother();
                    for (int i = 0; i < draws; ++i) {
                        // Held after the start, from it (one request), or
                        // with the statement that draws and stores.
                        std::optional<Transaction> tx;
                        if (w % 3 == 2) {
                            tx.emplace(*db, QStringLiteral("tbFAStockCard"), Database::HoldStart::WithNextStatement);
                            db->exec(QStringLiteral("INSERT INTO tbFAStockCard (RecordNumber, TransClass) "
                                                    "SELECT COALESCE(MAX(RecordNumber), 0) + 1, :c FROM tbFAStockCard"),
                                     {{QStringLiteral(":c"), QStringLiteral("ADJ")}});
                            tx->commit();
                            continue;
                        }
                        if (w % 3 == 0) {
                            tx.emplace(*db);
                            db->lockForUpdate(QStringLiteral("tbFAStockCard"));
                        } else {
                            tx.emplace(*db, QStringLiteral("tbFAStockCard"));
                        }
                        const qint64 next =
                            db->scalar(QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) + 1 FROM tbFAStockCard")).toLongLong();
                        db->exec(QStringLiteral("INSERT INTO tbFAStockCard (RecordNumber, TransClass) VALUES (:n, 'ADJ')"),
                                 {{QStringLiteral(":n"), next}});
                        tx->commit();
                    }
                } catch (const DbError& e) {
                    QMutexLocker lock(&mutex);
                    errors << QStringLiteral("workstation %1: %2").arg(w).arg(e.message());
                }
            });
        }
        for (auto& th : threads) th.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(t.count(QStringLiteral("tbFAStockCard")), workstations * draws);
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(DISTINCT RecordNumber) FROM tbFAStockCard")).toInt(),
                 workstations * draws);
    }

    // A transaction that holds a table from its start and cannot get it in
    // time fails with the lock-wait text (not the server's words), and
    // leaves the connection usable.
    void aHoldNotGrantedFailsWithItsReason() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("row locks between server connections");
        TestDatabase t(false);
        std::unique_ptr<Database> other = t.openAnother();
        Transaction holding(*other, QStringLiteral("tbFAStockCard"));
        t->exec(QStringLiteral("SET lock_timeout = '200ms'"));
        try {
            Transaction tx(t.db(), QStringLiteral("tbFAStockCard"));
            QFAIL("the hold was granted");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), lockWaitFailureText());
        }
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(t->scalar(QStringLiteral("SELECT 1")).toInt(), 1);

        // Sent with the first statement, the hold fails that statement, and
        // the statement writes nothing.
        try {
            Transaction tx(t.db(), QStringLiteral("tbFAStockCard"), Database::HoldStart::WithNextStatement);
            t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES (:id, 'Held')"),
                    {{QStringLiteral(":id"), QStringLiteral("E1")}});
            tx.commit();
            QFAIL("the hold was granted");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), lockWaitFailureText());
        }
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 0);
    }

    // A statement sent with its transaction's hold stores its values as any
    // other statement does (nulls, empty and quoted text, numbers), and a
    // failing one keeps the transaction from committing.
    void aStatementSentWithTheHoldStoresItsValues() {
        TestDatabase t(false);
        const QString insert = QStringLiteral(
            "INSERT INTO tbEmployee (EmpNum, LastName, PositionCode, MiddleName, DepartmentCode) "
            "SELECT :id, :last || ':x', :position, CAST(:n AS TEXT), :dept WHERE ':y' <> :key");
        const auto values = [](const QString& id, const QVariant& position) -> Params {
            return {{QStringLiteral(":id"), id},
                    {QStringLiteral(":last"), QStringLiteral("O'Brien :name")},
                    {QStringLiteral(":position"), position},
                    {QStringLiteral(":n"), qint64(9007199254740993)},
                    {QStringLiteral(":dept"), 12},
                    {QStringLiteral(":key"), id}};
        };
        const QVariantList positions = {QString(), QStringLiteral(""), QVariant(), QStringLiteral("Peña 病院")};
        for (int i = 0; i < positions.size(); ++i) {
            t->exec(insert, values(QStringLiteral("A%1").arg(i), positions[i]));
            Transaction tx(t.db(), QStringLiteral("tbFAStockCard"), Database::HoldStart::WithNextStatement);
            QCOMPARE(t->exec(insert, values(QStringLiteral("B%1").arg(i), positions[i])), qint64(1));
            tx.commit();
        }
        const QString columns =
            QStringLiteral("LastName, PositionCode, PositionCode IS NULL AS missing, MiddleName, DepartmentCode");
        const RowSet plain =
            t->query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbEmployee WHERE EmpNum LIKE 'A%' ORDER BY EmpNum"));
        const RowSet held =
            t->query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbEmployee WHERE EmpNum LIKE 'B%' ORDER BY EmpNum"));
        QCOMPARE(held.size(), positions.size());
        QCOMPARE(held.rows(), plain.rows());
        QCOMPARE(held.text(0, QStringLiteral("LastName")), QStringLiteral("O'Brien :name:x"));
        QCOMPARE(held.text(0, QStringLiteral("MiddleName")), QStringLiteral("9007199254740993"));

        try {
            Transaction tx(t.db(), QStringLiteral("tbFAStockCard"), Database::HoldStart::WithNextStatement);
            try {
                t->exec(insert, values(QStringLiteral("B0"), QString()));   // a duplicate key
                QFAIL("the duplicate key was accepted");
            } catch (const DbError& e) {
                QVERIFY(!e.message().isEmpty());
            }
            tx.commit();
            QFAIL("a transaction whose statement failed was committed");
        } catch (const DbError&) {
        }
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 2 * positions.size());
        {
            // A transaction that sent nothing commits nothing.
            Transaction tx(t.db(), QStringLiteral("tbFAStockCard"), Database::HoldStart::WithNextStatement);
            tx.commit();
        }
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(t->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    }

    // The server ends the program's session between two routines (a restart,
    // an administrator): the next routine connects again and works, with the
    // session's settings and its kept statements made afresh.
    void aSessionTheServerEndedIsOpenedAgain() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("only a server ends a session");
        // The statements kept on the old connection go quietly.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to free statement")));
        TestDatabase t(false);
        const QString insert = QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES (:id, :name)");
        const QString byId = QStringLiteral("SELECT LastName FROM tbEmployee WHERE EmpNum = :id");
        t->exec(insert, {{QStringLiteral(":id"), QStringLiteral("E1")}, {QStringLiteral(":name"), QStringLiteral("Reyes")}});
        QCOMPARE(t->scalar(byId, {{QStringLiteral(":id"), QStringLiteral("E1")}}).toString(), QStringLiteral("Reyes"));

        endSession(t, t.db());
        QCOMPARE(t->scalar(byId, {{QStringLiteral(":id"), QStringLiteral("E1")}}).toString(), QStringLiteral("Reyes"));
        QCOMPARE(t->scalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("15s"));

        // A transaction is the first thing after the next loss, and one
        // whose hold goes with its first statement after the one after.
        endSession(t, t.db());
        {
            Transaction tx(t.db());
            t->exec(insert, {{QStringLiteral(":id"), QStringLiteral("E2")}, {QStringLiteral(":name"), QStringLiteral("Cruz")}});
            tx.commit();
        }
        endSession(t, t.db());
        {
            Transaction tx(t.db(), QStringLiteral("tbFAStockCard"), Database::HoldStart::WithNextStatement);
            t->exec(insert, {{QStringLiteral(":id"), QStringLiteral("E3")}, {QStringLiteral(":name"), QStringLiteral("Lim")}});
            tx.commit();
        }
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 3);
    }

    // The connection goes under a statement (here: while its PREPARE, or the
    // run of a statement prepared before, waits for a table another
    // workstation holds): the server ends the session, or the connection
    // breaks, which the driver reports without a server code. Outside a
    // transaction the statement runs again on a new connection where that
    // cannot store anything twice: a read, a statement being prepared, one
    // the server refused as it ended the session. A write whose connection
    // broke while it ran may have been stored (here it is, once the table is
    // free): it fails with a text that says so and is not run again. Inside a
    // transaction the routine fails alike and nothing of it is kept; the next
    // statement connects again.
    void aConnectionLostUnderAStatement_data() {
        QTest::addColumn<bool>("serverEndsIt");
        QTest::addColumn<bool>("inTransaction");
        QTest::addColumn<bool>("running");   // prepared before: its run waits, not its preparing
        QTest::addColumn<bool>("write");
        for (const bool running : {false, true})
            for (const bool write : {false, true})
                for (const bool inTransaction : {false, true})
                    for (const bool serverEndsIt : {true, false}) {
                        const QStringList name{running ? "running" : "preparing", write ? "write" : "read",
                                               serverEndsIt ? "session ended" : "connection broken",
                                               inTransaction ? "in a transaction" : "alone"};
                        QTest::newRow(qPrintable(name.join(QStringLiteral(", "))))
                            << serverEndsIt << inTransaction << running << write;
                    }
    }
    void aConnectionLostUnderAStatement() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("only a server connection is lost");
        QFETCH(bool, serverEndsIt);
        QFETCH(bool, inTransaction);
        QFETCH(bool, running);
        QFETCH(bool, write);
        TestDatabase t(false);
        const QString insert = QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES (:id, :name)");
        const QString byId = QStringLiteral("SELECT LastName FROM tbEmployee WHERE EmpNum = :id");
        const Params e1 = {{QStringLiteral(":id"), QStringLiteral("E1")}};
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E1', 'Reyes')"));
        if (running && write)
            t->exec(insert, {{QStringLiteral(":id"), QStringLiteral("E0")}, {QStringLiteral(":name"), QStringLiteral("Lim")}});
        else if (running)
            QCOMPARE(t->scalar(byId, e1).toString(), QStringLiteral("Reyes"));
        const qint64 pid = t->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        const int socket = serverSocket(t.db());

        std::atomic<bool> held = false;
        QString otherError;
        std::thread other([&] {
            try {
                std::unique_ptr<Database> holder = t.openAnother();
                Transaction tx(*holder);
                holder->exec(QStringLiteral("LOCK TABLE tbEmployee IN ACCESS EXCLUSIVE MODE"));
                held = true;
                if (!TestDatabase::waitsForALock(*holder, pid)) {
                    otherError = QStringLiteral("The statement did not wait for the table.");
                    return;
                }
                if (serverEndsIt)
                    holder->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(:pid AS INTEGER), 5000)"),
                                   {{QStringLiteral(":pid"), pid}});
                else
                    ::shutdown(socket, SHUT_RDWR);
            } catch (const DbError& e) {
                otherError = e.message();
                held = true;
            }
        });
        const auto joinOther = qScopeGuard([&] {
            if (other.joinable()) other.join();
        });
        while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));

        const Params e2 = {{QStringLiteral(":id"), QStringLiteral("E2")}, {QStringLiteral(":name"), QStringLiteral("Cruz")}};
        QString name;
        QString failure;
        try {
            std::optional<Transaction> tx;
            if (inTransaction) tx.emplace(t.db());
            if (write)
                t->exec(insert, e2);
            else
                name = t->scalar(byId, e1).toString();
            if (tx) tx->commit();
        } catch (const DbError& e) {
            failure = e.message();
        }
        other.join();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QVERIFY(t->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() != pid);
        QCOMPARE(t->transactionDepth(), 0);
        if (inTransaction || (write && running && !serverEndsIt)) {
            // Our words alone, none of the server's or the driver's.
            QCOMPARE(failure, inTransaction ? kConnectionLostText + QLatin1Char(' ') + kWorkNotSavedText
                                            : kConnectionLostText);
            // A routine of many transactions tells the loss alone.
            QCOMPARE(stopReason(failure), kConnectionLostText);
        } else {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            if (!write) QCOMPARE(name, QStringLiteral("Reyes"));
        }
        // Once the old session has gone: what it stored, never twice.
        QTRY_COMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(:pid AS INTEGER)"),
                               {{QStringLiteral(":pid"), pid}})
                         .toInt(),
                     0);
        QCOMPARE(t.count(QStringLiteral("tbEmployee"), {{QStringLiteral("EmpNum"), QStringLiteral("E2")}}),
                 write && !inTransaction ? 1 : 0);
        QCOMPARE(t->scalar(byId, e1).toString(), QStringLiteral("Reyes"));
    }

    // The server ends the session while the program opens the database (a
    // restart, an administrator): right after connecting, or while the
    // opening waits for another workstation that brings the schema up to
    // date. The database is opened once more, as a connection lost later
    // is; lost a second time, the error says that the connection was lost.
    // Opening again then works.
    void aSessionEndedWhileOpeningIsOpenedOnceMore_data() {
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<int>("ends");
        QTest::newRow("after connecting, once") << false << 1;
        QTest::newRow("after connecting, twice") << false << 2;
        QTest::newRow("while waiting, once") << true << 1;
        QTest::newRow("while waiting, twice") << true << 2;
    }
    void aSessionEndedWhileOpeningIsOpenedOnceMore() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("only a server ends a session");
        QFETCH(bool, waiting);
        QFETCH(int, ends);
        TestDatabase t(false);
        const QString terminate = QStringLiteral("SELECT pg_terminate_backend(CAST(:pid AS INTEGER), 5000)");
        Database db;
        int ended = 0;
        std::unique_ptr<Database> admin = t.openAnother();
        if (!waiting) {
            DatabaseFaultSeam::onConnected(db, [&] {
                if (ended == ends) return;
                ++ended;
                admin->scalar(terminate, {{QStringLiteral(":pid"), PQbackendPID(serverConnection(db.handle()))}});
            });
        }
        // Holds the schema check's lock and ends each opening that waits for it.
        std::atomic<bool> held = false;
        QString otherError;
        std::thread other;
        if (waiting) {
            other = std::thread([&] {
                try {
                    std::unique_ptr<Database> holder = t.openAnother();
                    holder->query(QStringLiteral("SELECT pg_advisory_lock(20260101)"));
                    held = true;
                    const QString waiter = QStringLiteral(
                        "SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND database = "
                        "(SELECT oid FROM pg_database WHERE datname = current_database())");
                    while (ended < ends) {
                        QDeadlineTimer deadline(10000);
                        QVariant pid;
                        while ((pid = holder->scalar(waiter)).isNull() && !deadline.hasExpired())
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        if (pid.isNull()) throw DbError(QStringLiteral("No opening waited for the schema check."));
                        holder->scalar(terminate, {{QStringLiteral(":pid"), pid}});
                        ++ended;
                    }
                    holder->query(QStringLiteral("SELECT pg_advisory_unlock(20260101)"));
                } catch (const DbError& e) {
                    otherError = e.message();
                    held = true;
                }
            });
            while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const auto joinOther = qScopeGuard([&] {
            if (other.joinable()) other.join();
        });
        QString failure;
        try {
            db.open(t.settings());
        } catch (const DbError& e) {
            failure = e.message();
        }
        if (other.joinable()) other.join();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QCOMPARE(ended, ends);
        if (ends == 1) {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        } else {
            QVERIFY2(failure.startsWith(kConnectionLostText), qPrintable(failure));
            QVERIFY(!db.isOpen());
            db.open(t.settings());
        }
        QCOMPARE(db.scalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("15s"));
        QCOMPARE(db.schemaVersion(), Migrations::newestVersion());
    }

    // libpq refuses to queue one of the requests that carry a transaction's
    // hold and first statement: the statement fails (never a success with
    // nothing sent), the transaction ends at once without keeping or holding
    // anything, and the connection goes on working.
    void aRefusedHoldRequestLeavesNothingBehind_data() {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("refused");
        const QStringList first = {QStringLiteral("BEGIN"), QStringLiteral("hold"), QStringLiteral("prepare"),
                                   QStringLiteral("statement"), QStringLiteral("end mark")};
        for (int i = 0; i < first.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("new statement, ") + first[i])) << false << i;
        const QStringList kept = {QStringLiteral("BEGIN"), QStringLiteral("hold"), QStringLiteral("statement"),
                                  QStringLiteral("end mark")};
        for (int i = 0; i < kept.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("kept statement, ") + kept[i])) << true << i;
    }
    void aRefusedHoldRequestLeavesNothingBehind() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("the hold goes with the statement on PostgreSQL only");
        QFETCH(bool, kept);
        QFETCH(int, refused);
        TestDatabase t(false);
        const QString insert = QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES (:id, 'Held')");
        const auto storeHeld = [&](const QString& id) {
            Transaction tx(t.db(), QStringLiteral("tbFAStockCard"), Database::HoldStart::WithNextStatement);
            const qint64 rows = t->exec(insert, {{QStringLiteral(":id"), id}});
            tx.commit();
            return rows;
        };
        if (kept) QCOMPARE(storeHeld(QStringLiteral("E0")), qint64(1));

        DatabaseFaultSeam::refuseHoldRequest(t.db(), refused);
        try {
            storeHeld(QStringLiteral("E1"));
            QFAIL("a statement that was refused reported success");
        } catch (const DbError& e) {
            QVERIFY(!e.message().trimmed().isEmpty());
        }
        QCOMPARE(t->transactionDepth(), 0);
        // Another workstation gets the hold at once: the transaction is over.
        std::unique_ptr<Database> other = t.openAnother();
        other->exec(QStringLiteral("SET lock_timeout TO '2s'"));
        {
            Transaction tx(*other, QStringLiteral("tbFAStockCard"));
            tx.commit();
        }
        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM tbEmployee WHERE EmpNum = 'E1'")).toInt(), 0);
        QCOMPARE(storeHeld(QStringLiteral("E2")), qint64(1));
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), kept ? 2 : 1);
    }

    // SQLite: a database whose folder or file has gone while the program
    // ran is reported as missing when it connects again (no server is
    // named: SQLite has none), and is never made anew (empty); back in its
    // place, it is used again.
    void aLostSQLiteDatabaseIsNeverMadeAnew_data() {
        QTest::addColumn<QString>("gone");
        QTest::newRow("folder") << QString();
        QTest::newRow("main file") << QStringLiteral("FIXEDASSET.db");
        QTest::newRow("suite file") << QStringLiteral("INVENTORY.db");
    }
    void aLostSQLiteDatabaseIsNeverMadeAnew() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        QFETCH(QString, gone);
        TestDatabase t(false);
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E1', 'Reyes')"));
        const QDir folder(t.settings().sqliteFolder);
        const QString path = gone.isEmpty() ? folder.path() : folder.filePath(gone);
        const QString away = path + QStringLiteral(".away");
        t->handle().close();
        QVERIFY(QFile::rename(path, away) || QDir().rename(path, away));
        const QString expected = gone.isEmpty()
                                     ? QStringLiteral("The database folder %1 is missing.").arg(folder.path())
                                     : QStringLiteral("The database file %1 is missing.").arg(QDir::toNativeSeparators(path));
        const QString byId = QStringLiteral("SELECT LastName FROM tbEmployee WHERE EmpNum = 'E1'");
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                t->scalar(byId);
                QFAIL("a database that has gone was used");
            } catch (const DbError& e) {
                QCOMPARE(e.message(), expected);
            }
            QVERIFY(!QFileInfo::exists(path));
        }
        if (!gone.isEmpty())
            QCOMPARE(QDir(folder).entryList({QStringLiteral("*.db")}, QDir::Files).size(), kSuiteDatabases.size());
        QVERIFY(QFile::rename(away, path) || QDir().rename(away, path));
        QCOMPARE(t->scalar(byId).toString(), QStringLiteral("Reyes"));
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvSupplier")).toInt(), 0);
    }

    // SQLite: the database folder, or a file of it, is moved or removed
    // while the program has it open. SQLite would go on reading the old
    // files and refuse every save with "attempt to write a readonly
    // database"; the program says the folder or file is missing, for reads
    // and saves alike, keeps nothing of a transaction under way, and works
    // again once the files are back in their place.
    void aSQLiteDatabaseMovedWhileOpenIsToldMissing_data() {
        QTest::addColumn<QString>("gone");   // a file of the folder; empty: the folder
        QTest::addColumn<bool>("removed");   // else moved
        QTest::newRow("folder moved") << QString() << false;
        QTest::newRow("folder removed") << QString() << true;
        QTest::newRow("main file moved") << QStringLiteral("FIXEDASSET.db") << false;
        QTest::newRow("suite file removed") << QStringLiteral("INVENTORY.db") << true;
    }
    void aSQLiteDatabaseMovedWhileOpenIsToldMissing() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        QFETCH(QString, gone);
        QFETCH(bool, removed);
        TestDatabase t(false);
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E1', 'Reyes')"));
        const QDir folder(t.settings().sqliteFolder);
        const QString path = gone.isEmpty() ? folder.path() : folder.filePath(gone);
        const QString away = path + QStringLiteral(".away");
        const auto takeAway = [&] {
            if (!removed) return QFile::rename(path, away) || QDir().rename(path, away);
            // Removed: a copy is kept aside to be put back.
            if (gone.isEmpty()) {
                QDir().mkpath(away);
                for (const QString& file : folder.entryList(QDir::Files))
                    QFile::copy(folder.filePath(file), QDir(away).filePath(file));
                return QDir(path).removeRecursively();
            }
            return QFile::copy(path, away) && QFile::remove(path);
        };
        const auto putBack = [&] { return QFile::rename(away, path) || QDir().rename(away, path); };
        const QString expected = gone.isEmpty()
                                     ? QStringLiteral("The database folder %1 is missing.").arg(folder.path())
                                     : QStringLiteral("The database file %1 is missing.").arg(QDir::toNativeSeparators(path));
        // A save of the file that has gone, outside a transaction and inside
        // one that began before.
        const QString save = gone == QLatin1String("INVENTORY.db")
                                 ? QStringLiteral("INSERT INTO INVENTORY.tbInvSupplier (SupplierID) VALUES (:id)")
                                 : QStringLiteral("INSERT INTO tbEmployee (EmpNum) VALUES (:id)");
        std::optional<Transaction> tx(std::in_place, t.db());
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E2', 'Cruz')"));
        QVERIFY(takeAway());
        // The main file is looked at before each statement, an attached one
        // when a statement fails.
        const bool mainGone = gone != QLatin1String("INVENTORY.db");
        const QString inTransaction = failureOf([&] { t->exec(save, {{QStringLiteral(":id"), QStringLiteral("S1")}}); });
        QCOMPARE(inTransaction, expected + QStringLiteral(" Nothing of this work was saved; please do it again."));
        // A routine of many transactions tells the loss alone, the work it
        // kept being its own to tell.
        QCOMPARE(stopReason(inTransaction), expected);
        const QString commit = failureOf([&] { tx->commit(); });
        QVERIFY(lockWaitOrConnectionLost(commit));
        QCOMPARE(stopReason(commit), expected);
        tx.reset();
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(failureOf([&] { t->exec(save, {{QStringLiteral(":id"), QStringLiteral("S2")}}); }), expected);
        if (mainGone) QCOMPARE(failureOf([&] { t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbEmployee")); }), expected);
        QVERIFY(!QFileInfo::exists(path));

        QVERIFY(putBack());
        QCOMPARE(t->scalar(QStringLiteral("SELECT LastName FROM tbEmployee WHERE EmpNum = 'E1'")).toString(),
                 QStringLiteral("Reyes"));
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 1);
        QCOMPARE(t.count(QStringLiteral("INVENTORY.tbInvSupplier")), 0);
        t->exec(save, {{QStringLiteral(":id"), QStringLiteral("S3")}});
    }

    // SQLite: a file of the database replaced while the program has it open
    // (deleted, and a copy of it put in its place, as a restore does).
    // SQLite would go on with the file it has open, which no longer stands
    // in the folder, and refuse every save; the save is told by the file's
    // name, never as a lost server connection, and keeps nothing. The next
    // statement works on the file that stands there.
    void aSQLiteFileReplacedWhileOpenIsToldByItsName_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("main file") << QStringLiteral("FIXEDASSET.db");
        QTest::newRow("suite file") << QStringLiteral("INVENTORY.db");
    }
    void aSQLiteFileReplacedWhileOpenIsToldByItsName() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        QFETCH(QString, file);
        TestDatabase t(false);
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E1', 'Reyes')"));
        const QString path = QDir(t.settings().sqliteFolder).filePath(file);
        const QString expected =
            QStringLiteral("The database file %1 was replaced by another file.").arg(QDir::toNativeSeparators(path));
        const bool suite = file == QLatin1String("INVENTORY.db");
        const QString table = suite ? QStringLiteral("INVENTORY.tbInvSupplier") : QStringLiteral("tbEmployee");
        const QString key = suite ? QStringLiteral("SupplierID") : QStringLiteral("EmpNum");
        const QString save = QStringLiteral("INSERT INTO %1 (%2) VALUES (:id)").arg(table, key);
        std::optional<Transaction> tx(std::in_place, t.db());
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E2', 'Cruz')"));
        const QString copy = path + QStringLiteral(".copy");
        QVERIFY(QFile::copy(path, copy) && QFile::remove(path) && QFile::rename(copy, path));
        const QString failure = failureOf([&] { t->exec(save, {{QStringLiteral(":id"), QStringLiteral("S1")}}); });
        QCOMPARE(failure, expected + QStringLiteral(" Nothing of this work was saved; please do it again."));
        QCOMPARE(stopReason(failure), expected);
        QCOMPARE(failureOf([&] { tx->commit(); }), failure);
        tx.reset();
        t->exec(save, {{QStringLiteral(":id"), QStringLiteral("S2")}});
        QCOMPARE(t->scalar(QStringLiteral("SELECT LastName FROM tbEmployee WHERE EmpNum = 'E1'")).toString(),
                 QStringLiteral("Reyes"));
        QCOMPARE(t.count(QStringLiteral("tbEmployee"), {{QStringLiteral("EmpNum"), QStringLiteral("E2")}}), 0);
        QCOMPARE(t.count(table, {{key, QStringLiteral("S2")}}), 1);
    }

    // SQLite: a file emptied, cut, damaged or exchanged for another
    // program's database in its place while the program has it open (a
    // failed copy or synchronisation). The first statement that meets it is
    // told as start-up tells it, naming the file, and so is every later one,
    // reads and saves alike, until the file is whole again: nothing is
    // written into any file meanwhile, and a new opening is refused alike.
    void aSQLiteFileSpoiltWhileOpenIsToldByItsName_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("told");
        QTest::newRow("suite file emptied") << "INVENTORY.db" << "empty" << "The database file %1 is empty.";
        QTest::newRow("main file emptied") << "FIXEDASSET.db" << "empty" << "The database file %1 is empty.";
        QTest::newRow("suite file cut") << "INVENTORY.db" << "cut before its tables" << "The database file %1 is damaged.";
        QTest::newRow("garbage pages") << "INVENTORY.db" << "garbage pages" << "The database file %1 is damaged.";
        QTest::newRow("another program's database") << "INVENTORY.db" << "another program's"
                                                    << "The database file %1 is damaged.";
    }
    void aSQLiteFileSpoiltWhileOpenIsToldByItsName() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        QFETCH(QString, file);
        QFETCH(QString, spoil);
        QFETCH(QString, told);
        TestDatabase t(false);
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E1', 'Reyes')"));
        t->exec(QStringLiteral("INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('S1', 'Medline')"));
        const QDir folder(t.settings().sqliteFolder);
        const QString path = folder.filePath(file);
        const QString expected = told.arg(QDir::toNativeSeparators(path));
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray whole = original.readAll();
        original.close();
        // What SQLite keeps of the pages in memory is let go, as in a program
        // that has run a while: it reads them from the file again.
        t->exec(QStringLiteral("PRAGMA shrink_memory"));
        const QString failed = spoilSQLiteFile(path, spoil);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QMap<QString, QByteArray> spoilt = folderContents(folder.path());

        // Reads of the rows themselves (a count may read an index only).
        const QString read = file == QLatin1String("INVENTORY.db")
                                 ? QStringLiteral("SELECT SupplierName FROM INVENTORY.tbInvSupplier")
                                 : QStringLiteral("SELECT LastName FROM tbEmployee");
        QCOMPARE(failureOf([&] { t->scalar(read); }), expected);
        // A routine of many transactions stops there.
        QVERIFY(lockWaitOrConnectionLost(expected));
        QCOMPARE(stopReason(expected), expected);
        const QString save = QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES (:id, 'Cruz')");
        QCOMPARE(failureOf([&] {
                     Transaction tx(t.db());
                     t->exec(save, {{QStringLiteral(":id"), QStringLiteral("E2")}});
                     tx.commit();
                 }),
                 expected);
        QCOMPARE(failureOf([&] { t->exec(save, {{QStringLiteral(":id"), QStringLiteral("E3")}}); }), expected);
        QCOMPARE(failureOf([&] { t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbEmployee")); }), expected);
        QCOMPARE(t->transactionDepth(), 0);
        Database another;
        QCOMPARE(failureOf([&] { another.open(t.settings()); }), expected);
        QVERIFY(folderContents(folder.path()) == spoilt);

        // Whole again: the same connection goes on.
        QFile back(path);
        QVERIFY(back.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(back.write(whole), whole.size());
        back.close();
        QCOMPARE(t->scalar(read).toString(), file == QLatin1String("INVENTORY.db") ? QStringLiteral("Medline")
                                                                                  : QStringLiteral("Reyes"));
        t->exec(save, {{QStringLiteral(":id"), QStringLiteral("E4")}});
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 2);
    }

    // SQLite: a file emptied under the program never gets a new empty
    // database written into it (SQLite takes an empty file for a new
    // database): a transaction does not begin, one already open does not
    // commit, and a statement alone is not kept; each is told of the empty
    // file, and nothing of any file changes.
    void anEmptiedSQLiteFileGetsNoNewDatabase_data() {
        QTest::addColumn<QString>("when");
        QTest::newRow("before a transaction") << "before";
        QTest::newRow("within a transaction") << "within";
        QTest::newRow("a statement alone") << "alone";
    }
    void anEmptiedSQLiteFileGetsNoNewDatabase() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        QFETCH(QString, when);
        TestDatabase t(false);
        t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E1', 'Reyes')"));
        const QDir folder(t.settings().sqliteFolder);
        const QString path = folder.filePath(QStringLiteral("INVENTORY.db"));
        const QString expected = QStringLiteral("The database file %1 is empty.").arg(QDir::toNativeSeparators(path));
        const QString save = QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES (:id, 'Cruz')");
        std::optional<Transaction> tx;
        if (when == QLatin1String("within")) {
            tx.emplace(t.db());
            t->exec(save, {{QStringLiteral(":id"), QStringLiteral("E2")}});
        }
        QVERIFY(spoilSQLiteFile(path, QStringLiteral("empty")).isEmpty());
        // The journal of the transaction open within goes with its end.
        QMap<QString, QByteArray> emptied = folderContents(folder.path());
        emptied.remove(QStringLiteral("FIXEDASSET.db-journal"));
        const QString message = failureOf([&] {
            if (when == QLatin1String("before")) tx.emplace(t.db());
            t->exec(save, {{QStringLiteral(":id"), QStringLiteral("E3")}});
            if (tx) tx->commit();
        });
        tx.reset();
        QCOMPARE(message, when == QLatin1String("within")
                              ? expected + QStringLiteral(" Nothing of this work was saved; please do it again.")
                              : expected);
        QCOMPARE(t->transactionDepth(), 0);
        QVERIFY(folderContents(folder.path()) == emptied);
        QCOMPARE(QFileInfo(path).size(), 0);
        Database another;
        QCOMPARE(failureOf([&] { another.open(t.settings()); }), expected);
        QVERIFY(folderContents(folder.path()) == emptied);
    }

    // SQLite: another workstation that holds a database file for itself
    // longer than the lock wait while the program opens the database: the
    // opening says so in the lock wait's words (SQLite's are "database is
    // locked"), and goes through once the other has finished. The wait is
    // made short here.
    void aDatabaseHeldAtItsOpeningTellsTheLockWait_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("main file") << "FIXEDASSET.db";
        QTest::newRow("suite file") << "PATIENT_DATA.db";
    }
    void aDatabaseHeldAtItsOpeningTellsTheLockWait() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("busy time-outs are SQLite's");
        QFETCH(QString, file);
        TestDatabase t(false);
        const QString holderName = QStringLiteral("another workstation");
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
        const auto letGo = qScopeGuard([&] {
            holder.close();
            holder = QSqlDatabase();
            QSqlDatabase::removeDatabase(holderName);
        });
        holder.setDatabaseName(QDir(t.settings().sqliteFolder).filePath(file));
        QVERIFY(holder.open());
        QSqlQuery hold(holder);
        QVERIFY2(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(hold.lastError().text()));
        Database opening;
        DatabaseFaultSeam::shortenSQLiteLockWait(opening, 200);
        QCOMPARE(failureOf([&] { opening.open(t.settings()); }), lockWaitFailureText());
        QVERIFY(hold.exec(QStringLiteral("COMMIT")));
        opening.open(t.settings());
        QCOMPARE(opening.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbHospitalInfo")).toInt(), 0);
    }

    // Two workstations starting at once on a new database (an empty folder,
    // a folder a first start was killed in, an empty server database) make
    // it once: while the first makes it (within its transaction) the second
    // waits, then finds it made; started before the first's transaction, the
    // second makes it and the first finds it made.
    void twoFirstStartsAtOnceMakeTheDatabaseOnce_data() {
        QTest::addColumn<bool>("leftByAKill");    // SQLite: an empty FIXEDASSET.db is there
        QTest::addColumn<bool>("whileItMakes");   // the second starts within the first's transaction
        QTest::newRow("new, while the first makes it") << false << true;
        QTest::newRow("new, before the first makes it") << false << false;
        QTest::newRow("left by a kill, while the first makes it") << true << true;
        QTest::newRow("left by a kill, before the first makes it") << true << false;
    }
    void twoFirstStartsAtOnceMakeTheDatabaseOnce() {
        QFETCH(bool, leftByAKill);
        QFETCH(bool, whileItMakes);
        if (leftByAKill && TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        CreatedDatabase t(true, false);
        if (leftByAKill) {
            QFile left(QDir(t.settings().sqliteFolder).filePath(QStringLiteral("FIXEDASSET.db")));
            QVERIFY(left.open(QIODevice::WriteOnly));
        }
        Database& first = t.db();
        std::thread second;
        std::atomic<bool> secondDone{false};
        QString secondFailure;
        bool secondDoneMeanwhile = false;
        int statementsWithin = 0;
        DatabaseFaultSeam::onStatement(first, [&] {
            if (second.joinable()) return;
            // Within: the third statement of the transaction, past the
            // schema update's hold on PostgreSQL. Before: its first statement.
            if (whileItMakes && (first.transactionDepth() == 0 || ++statementsWithin < 3)) return;
            second = std::thread([&] {
                try {
                    Database db;
                    db.open(t.settings());
                } catch (const DbError& e) {
                    secondFailure = e.message();
                }
                secondDone = true;
            });
            const QDeadlineTimer deadline(whileItMakes ? 500 : 60000);
            while (!secondDone && !deadline.hasExpired()) QThread::msleep(5);
            secondDoneMeanwhile = secondDone;
        });
        const QString firstFailure = failureOf([&] { first.open(t.settings()); });
        if (second.joinable()) second.join();
        DatabaseFaultSeam::onStatement(first, {});
        QCOMPARE(firstFailure, QStringLiteral("(done)"));
        QCOMPARE(secondFailure, QString());
        QCOMPARE(secondDoneMeanwhile, !whileItMakes);
        // Every migration once, the demo data once.
        QCOMPARE(first.scalar(QStringLiteral("SELECT COUNT(*) FROM tbSchemaVersion")).toInt(), Migrations::newestVersion());
        QCOMPARE(first.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbHospitalInfo")).toInt(), 1);
        QCOMPARE(first.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFADemoRegister")).toInt(), 1);
    }

    // SQLite: another program, in a process of its own, works on a file of
    // a new folder while a first start waits between its look at the folder
    // and its first transaction, which holds every file. It finishes the
    // database it began in the file before the look (its journal beside a
    // file still empty); or deletes the file and makes it anew, with its own
    // database or as the look found it (empty, or a page without tables, the
    // same bytes in another file); or turns the file to its write-ahead log,
    // writes into that and ends without closing. The first start looks at
    // the files again once it holds them and refuses, naming that program's
    // file, before it writes anything or sets a journal mode: the file it had
    // open keeps its bytes, that program's file keeps its table and row and
    // its log stays beside it unplayed, the files the first start made go
    // again, and the folder is as the other program left it.
    void aFolderTakenByAnotherProgramDuringAFirstStartIsRefused_data() {
        QTest::addColumn<QString>("file");    // the file the other program works on
        QTest::addColumn<QString>("found");   // the files at the look (but one begun): "missing" or "without tables"
        QTest::addColumn<QString>("step");    // what the other program does meanwhile
        QTest::addColumn<QString>("told");
        const QString damaged = QStringLiteral("The database file %1 is damaged.");
        const QString replaced = QStringLiteral("The database file %1 was replaced by another file.");
        const struct {
            const char* name;
            const char* file;
            const char* found;
            const char* step;
        } rows[] = {
            {"begun, the main file, the others missing", "FIXEDASSET.db", "missing", "finishes its database"},
            {"begun, a suite file, the others missing", "PATIENT_DATA.db", "missing", "finishes its database"},
            {"begun, the main file, the others without tables", "FIXEDASSET.db", "without tables", "finishes its database"},
            {"begun, a suite file, the others without tables", "INVENTORY.db", "without tables", "finishes its database"},
            {"made anew, a suite file, all missing", "INVENTORY.db", "missing", "makes it anew with its database"},
            {"made anew, a suite file, all without tables", "INVENTORY.db", "without tables", "makes it anew with its database"},
            {"made anew, the main file, all missing", "FIXEDASSET.db", "missing", "makes it anew with its database"},
            {"made anew, the main file, all without tables", "FIXEDASSET.db", "without tables", "makes it anew with its database"},
            {"made anew as found, a suite file, empty", "PASSWORD.db", "missing", "makes it anew as found"},
            {"made anew as found, the main file, without tables", "FIXEDASSET.db", "without tables", "makes it anew as found"},
            {"its log, a suite file, all missing", "INVENTORY.db", "missing", "turns it to its log"},
            {"its log, the main file, all without tables", "FIXEDASSET.db", "without tables", "turns it to its log"},
            {"its log, a suite file, all without tables", "BUILD_FILE.db", "without tables", "turns it to its log"},
        };
        for (const auto& row : rows) {
            const QString step = QString::fromLatin1(row.step);
            QTest::newRow(row.name) << row.file << row.found << step
                                    << (step.startsWith(QLatin1String("makes it anew")) ? replaced : damaged);
        }
    }
    void aFolderTakenByAnotherProgramDuringAFirstStartIsRefused() {
        if (TestDatabase::backend() != Backend::SQLite) QSKIP("database files are SQLite's");
        QFETCH(QString, file);
        QFETCH(QString, found);
        QFETCH(QString, step);
        QFETCH(QString, told);
        QTemporaryDir folder;
        QTemporaryDir aside;   // beside the folder, on its file system
        const QString path = folder.filePath(file);
        // What SQLite writes when it begins a database: one page.
        const QStringList newPage = {QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("COMMIT")};
        const QStringList itsTable = {QStringLiteral("CREATE TABLE WardStock (Item TEXT, Qty INTEGER)"),
                                      QStringLiteral("INSERT INTO WardStock VALUES ('Gauze', 40)")};
        const bool begun = step == QLatin1String("finishes its database");
        for (const QString name : {"FIXEDASSET.db", "INVENTORY.db", "PASSWORD.db", "PATIENT_DATA.db", "BUILD_FILE.db"})
            if ((name != file || !begun) && found == QLatin1String("without tables"))
                QVERIFY(writeSQLiteDatabase(folder.filePath(name), newPage));

        QMap<QString, QByteArray> expected = folderContents(folder.path());
        OtherSQLiteProgram other(path);
        if (begun) {
            QCOMPARE(other.run(QStringList{QStringLiteral("open"), QStringLiteral("BEGIN")} + itsTable), QString());
            QCOMPARE(QFileInfo(path).size(), 0);
            QVERIFY(QFileInfo(path + QStringLiteral("-journal")).size() > 0);
        }

        // The other program works once the first start has looked, at its
        // first statement: before its first transaction takes the files.
        Database first;
        bool worked = false;
        const QString kept = aside.filePath(QStringLiteral("kept"));
        QByteArray keptBytes;
        DatabaseFaultSeam::onStatement(first, [&] {
            if (std::exchange(worked, true)) return;
            QStringList commands;
            if (begun) {
                commands = {QStringLiteral("COMMIT")};
            } else if (step == QLatin1String("turns it to its log")) {
                commands = QStringList{QStringLiteral("open"), QStringLiteral("PRAGMA journal_mode=WAL")} + itsTable +
                           QStringList{QStringLiteral("end")};
            } else {
                // The file the first start has open is kept under a second
                // name, to be read once it is refused.
                QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()), 0);
                QFile keptFile(kept);
                QVERIFY(keptFile.open(QIODevice::ReadOnly));
                keptBytes = keptFile.readAll();
                const QStringList made = step == QLatin1String("makes it anew with its database") ? itsTable
                                         : found == QLatin1String("without tables")              ? newPage
                                                                                                  : QStringList();
                commands = QStringList{QStringLiteral("delete"), QStringLiteral("open")} + made +
                           QStringList{QStringLiteral("close")};
            }
            QCOMPARE(other.run(commands), QString());
            // Read while no connection of this process holds a lock on them
            // (closing a file lets go of every lock of this process on it).
            for (const QString& side : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
                expected.remove(file + side);
                if (QFile written(path + side); written.open(QIODevice::ReadOnly))
                    expected.insert(file + side, written.readAll());
            }
        });
        ConnectionSettings settings;
        settings.sqliteFolder = folder.path();
        QCOMPARE(failureOf([&] { first.open(settings); }), told.arg(QDir::toNativeSeparators(path)));
        QVERIFY(worked);
        QVERIFY(expected.value(file).size() > 0 || step == QLatin1String("makes it anew as found"));
        // The log's index (-shm) is rebuilt by whoever reads the log next: its
        // bytes are no one's data.
        const auto withoutIndexBytes = [](QMap<QString, QByteArray> contents) {
            for (auto entry = contents.begin(); entry != contents.end(); ++entry)
                if (entry.key().endsWith(QLatin1String("-shm"))) entry.value().clear();
            return contents;
        };
        QCOMPARE(withoutIndexBytes(folderContents(folder.path())), withoutIndexBytes(expected));
        if (QFileInfo::exists(kept)) {
            QFile keptFile(kept);
            QVERIFY(keptFile.open(QIODevice::ReadOnly));
            QCOMPARE(keptFile.readAll(), keptBytes);
        }
        if (step == QLatin1String("makes it anew as found")) return;
        OtherSQLiteProgram reader(path);
        QStringList rows;
        QCOMPARE(reader.run({QStringLiteral("open"), QStringLiteral("SELECT name FROM sqlite_master")}, &rows), QString());
        QCOMPARE(rows, QStringList{QStringLiteral("WardStock")});
        QCOMPARE(reader.run({QStringLiteral("SELECT Item, Qty FROM WardStock")}, &rows), QString());
        QCOMPARE(rows, QStringList{QStringLiteral("Gauze|40")});
    }

    // Every search finds its records whatever the letter case of the typed
    // text and of the stored one, letters such as Ñ and É included, alike on
    // both backends; a typed '%' or '_' stays a character.
    void searchesIgnoreLetterCase_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        const QString withdrawals = QStringLiteral("withdrawals");
        const QString countSheet = QStringLiteral("count sheet");
        const QString suppliers = QStringLiteral("suppliers");
        const QString items = QStringLiteral("item master");
        QTest::newRow("withdrawal, lower case") << withdrawals << QStringLiteral("aircon") << QStringList{QStringLiteral("1")};
        QTest::newRow("withdrawal, Ñ for ñ") << withdrawals << QStringLiteral("PEÑA") << QStringList{QStringLiteral("2")};
        QTest::newRow("withdrawal, property number") << withdrawals << QStringLiteral("pn-7") << QStringList{QStringLiteral("2")};
        QTest::newRow("count sheet, lower case") << countSheet << QStringLiteral("aircon") << QStringList{QStringLiteral("S-1")};
        QTest::newRow("count sheet, code") << countSheet << QStringLiteral("s-2") << QStringList{QStringLiteral("S-2")};
        QTest::newRow("count sheet, ñ for Ñ") << countSheet << QStringLiteral("señal") << QStringList{QStringLiteral("S-2")};
        QTest::newRow("count sheet, É for é") << countSheet << QStringLiteral("ÉTAGÈRE") << QStringList{QStringLiteral("S-3")};
        QTest::newRow("count sheet, underscore") << countSheet << QStringLiteral("a_r") << QStringList{};
        QTest::newRow("supplier, Ñ for ñ") << suppliers << QStringLiteral("PEÑA") << QStringList{QStringLiteral("SUP-1")};
        QTest::newRow("supplier, É for é") << suppliers << QStringLiteral("MÉDICA") << QStringList{QStringLiteral("SUP-2")};
        QTest::newRow("supplier, percent") << suppliers << QStringLiteral("100%") << QStringList{};
        QTest::newRow("item, Ó for ó") << items << QStringLiteral("CARDIÓ") << QStringList{QStringLiteral("A-1")};
    }
    void searchesIgnoreLetterCase() {
        QFETCH(QString, search);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        TestDatabase t(false);
        Database& db = t.db();
        const auto item = [&](const QString& code, const QString& name, const QString& type) {
            db.exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, ItemType, OnHand) VALUES (:c, :n, :t, 0)"),
                    {{QStringLiteral(":c"), code}, {QStringLiteral(":n"), name}, {QStringLiteral(":t"), type}});
        };
        item(QStringLiteral("S-1"), QStringLiteral("AIRCON FILTER"), QStringLiteral("2"));
        item(QStringLiteral("S-2"), QStringLiteral("SEÑAL CABLE"), QStringLiteral("2"));
        item(QStringLiteral("S-3"), QStringLiteral("étagère bracket"), QStringLiteral("2"));
        item(QStringLiteral("S-4"), QStringLiteral("AIR DUCT"), QStringLiteral("2"));
        item(QStringLiteral("A-1"), QStringLiteral("Electrocardiógrafo"), QStringLiteral("1"));
        const auto withdrawal = [&](int number, const QString& propNum, const QString& purpose) {
            db.exec(QStringLiteral("INSERT INTO tbFAWDHeader (WDNum, PropNum, Purpose, Posted, Cancelled) "
                                   "VALUES (:n, :p, :u, 0, 0)"),
                    {{QStringLiteral(":n"), number}, {QStringLiteral(":p"), propNum}, {QStringLiteral(":u"), purpose}});
        };
        withdrawal(1, QStringLiteral("PN-1"), QStringLiteral("AIRCON REPAIR"));
        withdrawal(2, QStringLiteral("PN-7"), QStringLiteral("Peña ward"));
        const auto supplier = [&](const QString& id, const QString& name) {
            db.exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName) VALUES (:i, :n)"),
                    {{QStringLiteral(":i"), id}, {QStringLiteral(":n"), name}});
        };
        supplier(QStringLiteral("SUP-1"), QStringLiteral("Peña Medical Supply"));
        supplier(QStringLiteral("SUP-2"), QStringLiteral("Clínica Médica Trading"));
        supplier(QStringLiteral("SUP-3"), QStringLiteral("1000 Ways Supply"));

        RowSet rows;
        int key = 0;
        if (search == QLatin1String("withdrawals")) {
            rows = db.call(QStringLiteral("spFA_Load_WDList"), {typed, QStringLiteral("0"), QStringLiteral("0")});
        } else if (search == QLatin1String("count sheet")) {
            rows = count_sheet::items(db, typed);
        } else if (search == QLatin1String("suppliers")) {
            rows = suppliers::list(db, typed);
        } else {
            rows = db.call(QStringLiteral("spFA_SearchItem"), {typed, QStringLiteral("1"), QString(), QString()});
        }
        QStringList keys;
        for (int i = 0; i < rows.size(); ++i) keys << rows.text(i, key);
        QCOMPARE(keys, found);
    }

    // The database's FOLDED, which searches apply to the column, folds every
    // character as the program folds the typed text: "ß" and "ﬁ" become two
    // letters on both backends, so a search finds the same rows on either.
    void theDatabaseFoldsEveryCharacterAsTheProgramDoes() {
        TestDatabase t(false);
        QCOMPARE(t->scalar(QStringLiteral("SELECT FOLDED(:t)"), {{QStringLiteral(":t"), QStringLiteral("Straße ﬁle é")}})
                     .toString(),
                 QStringLiteral("STRASSE FILE É"));
        QVERIFY(t->scalar(QStringLiteral("SELECT FOLDED(NULL)")).isNull());
        // Every character but NUL, the surrogates and U+FFFE and U+FFFF
        // (SQLite reads those two back as U+FFFD, folded or not), in pieces
        // of 8,192, each compared as a whole and, when it differs, one by one.
        constexpr char32_t kLast = 0x10FFFF;
        constexpr int kPiece = 8192;
        const auto foldedByDatabase = [&](const QString& s) {
            return t->scalar(QStringLiteral("SELECT FOLDED(:t)"), {{QStringLiteral(":t"), s}}).toString();
        };
        QStringList differing;
        for (char32_t first = 1; first <= kLast; first += kPiece) {
            std::u32string piece;
            for (char32_t c = first; c < first + kPiece && c <= kLast; ++c)
                if ((c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF) piece += c;
            const QString text = QString::fromUcs4(piece.data(), qsizetype(piece.size()));
            if (foldedByDatabase(text) == folded(text)) continue;
            for (const char32_t c : piece) {
                const QString one = QString::fromUcs4(&c, 1);
                if (foldedByDatabase(one) != folded(one)) differing << QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0'));
            }
        }
        QCOMPARE(differing.join(u' '), QString());
    }

    // The PostgreSQL test databases are handed out again after a test,
    // reset to what the template holds: whatever a test wrote (committed or
    // rolled back, numbers drawn included), made or left behind, the next
    // test finds its database as a new copy, rows in the same order. A
    // change to what the template holds (a column) gets a new copy instead.
    void aTestDatabaseIsAlwaysAsNew_data() {
        QTest::addColumn<QString>("work");
        QTest::addColumn<bool>("handedOutAgain");
        QTest::newRow("rows written") << QStringLiteral("rows") << true;
        QTest::newRow("objects made") << QStringLiteral("objects") << true;
        QTest::newRow("a column added") << QStringLiteral("column") << false;
    }
    void aTestDatabaseIsAlwaysAsNew() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("SQLite test databases are copies of files");
        QFETCH(QString, work);
        QFETCH(bool, handedOutAgain);
        // Every row of every table in its order, every sequence and the
        // names of the objects of the suite's schemas.
        const auto contents = [](Database& db) {
            QStringList parts;
            const RowSet tables = db.query(QStringLiteral(
                "SELECT c.oid::regclass::text, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE n.nspname IN ('fixedasset', 'inventory', 'password', 'patient_data', 'build_file', 'public') "
                "ORDER BY 1"));
            for (int i = 0; i < tables.size(); ++i) {
                const QString name = tables.text(i, 0);
                const QString kind = tables.text(i, 1);
                parts << name + u' ' + kind;
                if (kind == QLatin1String("r"))
                    parts << db.scalar(QStringLiteral("SELECT md5(COALESCE(string_agg(x::text, '|'), '')) FROM %1 x")
                                           .arg(name))
                                 .toString();
                else if (kind == QLatin1String("S"))
                    parts << db.scalar(QStringLiteral("SELECT last_value || ' ' || is_called FROM %1").arg(name)).toString();
            }
            const RowSet routines = db.query(QStringLiteral(
                "SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                "WHERE n.nspname IN ('fixedasset', 'public') UNION ALL SELECT tgname FROM pg_trigger ORDER BY 1"));
            for (int i = 0; i < routines.size(); ++i) parts << routines.text(i, 0);
            return parts;
        };
        QString name;
        QStringList asNew;
        {
            TestDatabase t;
            name = t.settings().databaseName;
            asNew = contents(t.db());
            if (work == QLatin1String("rows")) {
                t->exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) "
                                       "VALUES ('1003', 'FA', 'kept', '2025-03-14 08:00:00')"));
                t->exec(QStringLiteral("UPDATE tbFAMaster SET Item = 'RENAMED' WHERE ItemCode = '1'"));
                t->exec(QStringLiteral("DELETE FROM INVENTORY.tbInvSupplier"));
                t->exec(QStringLiteral("TRUNCATE PASSWORD.TBPASSWORDMAIN"));
                Transaction tx(t.db());
                t->exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) "
                                       "VALUES ('1003', 'FA', 'rolled back', '2025-03-14 08:00:00')"));
                t->exec(QStringLiteral("UPDATE tbFAAssigna SET HospAddress = 'rolled back'"));
            } else if (work == QLatin1String("objects")) {
                t->exec(QStringLiteral("CREATE FUNCTION public.left_behind() RETURNS trigger LANGUAGE plpgsql AS "
                                       "$$ BEGIN RETURN NEW; END $$"));
                t->exec(QStringLiteral("CREATE TRIGGER left_behind BEFORE INSERT ON tbFAMaster FOR EACH ROW "
                                       "EXECUTE FUNCTION public.left_behind()"));
                t->exec(QStringLiteral("CREATE TABLE fixedasset.tbLeftBehind (id INTEGER PRIMARY KEY, name TEXT)"));
                t->exec(QStringLiteral("CREATE INDEX ix_left_behind ON tbFAMaster (Item, ItemCode)"));
                t->exec(QStringLiteral("CREATE TEMPORARY TABLE left_for_the_session (id INTEGER)"));
                t->exec(QStringLiteral("CREATE FUNCTION public.made_and_dropped() RETURNS integer LANGUAGE sql AS 'SELECT 1'"));
                t->exec(QStringLiteral("DROP FUNCTION public.made_and_dropped()"));
            } else {
                t->exec(QStringLiteral("ALTER TABLE tbFAMaster ADD COLUMN LeftBehind TEXT"));
            }
        }
        TestDatabase next;
        QCOMPARE(next.settings().databaseName == name,
                 handedOutAgain && next->scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"))
                                        .toBool());
        const QStringList found = contents(next.db());
        for (qsizetype i = 0; i < std::max(found.size(), asNew.size()); ++i)
            QCOMPARE(found.value(i), asNew.value(i));
    }

    // A handle closed under the program is opened again before the next
    // statement, with the suite's other databases (attached files on SQLite).
    void aClosedHandleIsOpenedAgainWithTheSuiteDatabases() {
        TestDatabase t(false);
        t->exec(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (ClientName) VALUES (:name)"),
                {{QStringLiteral(":name"), QStringLiteral("LGH")}});
        t->handle().close();
        QCOMPARE(t->scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo WHERE ClientName = :name"),
                           {{QStringLiteral(":name"), QStringLiteral("LGH")}})
                     .toString(),
                 QStringLiteral("LGH"));
        QVERIFY(t->isOpen());
    }

    // The session ends in the middle of a post (here from inside the insert of
    // its audit line): the post fails with a text that says so, nothing of it
    // is kept, and posting again works.
    void aPostWhoseSessionEndsLeavesNothingAndTheNextWorks() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("only a server ends a session");
        TestDatabase t(false);
        t->exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVStatus) VALUES ('R-1', '1')"));
        t->exec(QStringLiteral("CREATE FUNCTION end_own_session() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$"));
        t->exec(QStringLiteral("CREATE TRIGGER end_session BEFORE INSERT ON tbFaUserLogs "
                               "FOR EACH ROW EXECUTE FUNCTION end_own_session()"));
        const QDate day(2025, 3, 14);
        try {
            purchase_requests::post(t.db(), QStringLiteral("R-1"), day, QStringLiteral("1003"));
            QFAIL("the post went through");
        } catch (const DbError& e) {
            // Without the server's "terminating connection ..." and the
            // statement it was running.
            QCOMPARE(e.message(), kConnectionLostText + QLatin1Char(' ') + kWorkNotSavedText);
        }
        QCOMPARE(t->transactionDepth(), 0);
        const QString status = QStringLiteral("SELECT RIVStatus FROM tbFARIVHeader WHERE RIVNum = 'R-1'");
        std::unique_ptr<Database> other = t.openAnother();
        QCOMPARE(other->scalar(status).toString(), QStringLiteral("1"));
        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM tbFaUserLogs")).toInt(), 0);

        other->exec(QStringLiteral("DROP TRIGGER end_session ON tbFaUserLogs"));
        QCOMPARE(purchase_requests::post(t.db(), QStringLiteral("R-1"), day, QStringLiteral("1003")),
                 purchase_requests::StatusChange::Done);
        QCOMPARE(t->scalar(status).toString(), QStringLiteral("3"));
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs")), 1);
    }

    // The server cannot be reached when the program connects again after a
    // lost connection: the text says so in our words; the server's reason
    // goes to the log. Once it can be reached, the next statement works.
    void aFailedReconnectionIsToldInOurWords() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("only a server is connected to again");
        TestDatabase t(false);
        std::unique_ptr<Database> admin = t.openAnother();
        // The server's administrator, on its maintenance database, lets no
        // new connection into the test's database.
        const auto allowConnections = [&](bool allow) {
            QSqlDatabase server = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("maintenance"));
            server.setHostName(t.settings().host);
            server.setPort(t.settings().port);
            server.setUserName(t.settings().user);
            server.setDatabaseName(QStringLiteral("postgres"));
            QString error;
            if (!server.open()) {
                error = server.lastError().text();
            } else {
                QSqlQuery alter(server);
                if (!alter.exec(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS %2")
                                    .arg(t.settings().databaseName,
                                         allow ? QStringLiteral("true") : QStringLiteral("false"))))
                    error = alter.lastError().text();
            }
            server = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("maintenance"));
            return error;
        };
        QCOMPARE(allowConnections(false), QString());
        const auto allow = qScopeGuard([&] { allowConnections(true); });
        endSession(t, t.db(), admin.get());   // no new connection can be opened now
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Connecting again failed: .+")));
        try {
            t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbEmployee"));
            QFAIL("a statement ran without a connection");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), kConnectionLostText + QStringLiteral(" Connecting again failed; please try again "
                                                                       "in a moment."));
            QCOMPARE(stopReason(e.message()), kConnectionLostText);
        }
        QCOMPARE(allowConnections(true), QString());
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbEmployee")).toInt(), 0);
    }

    // The connection goes while the transaction's COMMIT is on its way (here
    // a check deferred to the commit waits for another workstation): the
    // server may or may not have kept the work, and the text says so.
    void aConnectionLostDuringTheCommitMaySaveOrNot() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("only a server ends a session");
        TestDatabase t(false);
        t->exec(QStringLiteral("CREATE FUNCTION wait_at_commit() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$ BEGIN PERFORM pg_advisory_xact_lock(20260601); RETURN NULL; END $$"));
        t->exec(QStringLiteral("CREATE CONSTRAINT TRIGGER wait_at_commit AFTER INSERT ON tbEmployee "
                               "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION wait_at_commit()"));
        const qint64 pid = t->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        std::atomic<bool> held = false;
        QString otherError;
        std::thread other([&] {
            try {
                std::unique_ptr<Database> holder = t.openAnother();
                Transaction tx(*holder);
                holder->query(QStringLiteral("SELECT pg_advisory_xact_lock(20260601)"));
                held = true;
                if (!TestDatabase::waitsForALock(*holder, pid))
                    throw DbError(QStringLiteral("The commit did not wait."));
                holder->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(:pid AS INTEGER), 5000)"),
                               {{QStringLiteral(":pid"), pid}});
            } catch (const DbError& e) {
                otherError = e.message();
                held = true;
            }
        });
        const auto joinOther = qScopeGuard([&] {
            if (other.joinable()) other.join();
        });
        while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QString failure;
        try {
            Transaction tx(t.db());
            t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E1', 'Reyes')"));
            tx.commit();
        } catch (const DbError& e) {
            failure = e.message();
        }
        other.join();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QCOMPARE(failure, kConnectionLostText + QStringLiteral(" It is not known whether this work was saved; please "
                                                               "look before doing it again."));
        QVERIFY(lockWaitOrConnectionLost(failure));
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 0);
    }

    // The connection goes (the server ends the session, the SQLite folder is
    // moved away) as the COMMIT sets out: a transaction that wrote nothing
    // lost nothing, and the text says the loss alone; one that wrote is told
    // as before.
    void aConnectionLostAtTheCommitOfNoWriteIsToldAlone_data() {
        QTest::addColumn<bool>("wrote");
        QTest::newRow("a read under a hold") << false;
        QTest::newRow("a write") << true;
    }
    void aConnectionLostAtTheCommitOfNoWriteIsToldAlone() {
        QFETCH(bool, wrote);
        TestDatabase t(false);
        QString failure;
        {
            Transaction tx(t.db());
            t->lockForUpdate(QStringLiteral("tbEmployee"));
            t->query(QStringLiteral("SELECT COUNT(*) FROM tbEmployee"));
            if (wrote) t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName) VALUES ('E1', 'Reyes')"));
            t->query(QStringLiteral("SELECT COUNT(*) FROM tbEmployee"));
            // The commit looks for the connection, then sends its COMMIT.
            int starts = 0;
            DatabaseFaultSeam::onStatement(t.db(), [&] {
                if (++starts == 2) t.takeAway();
            });
            try {
                tx.commit();
            } catch (const DbError& e) {
                failure = e.message();
            }
            DatabaseFaultSeam::onStatement(t.db(), {});
        }
        const bool server = TestDatabase::backend() == Backend::PostgreSQL;
        // Connecting again fails while the database is away, and lets go
        // of what the old connection held.
        if (server) QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Connecting again failed: .+")));
        QVERIFY_THROWS_EXCEPTION(DbError, t->query(QStringLiteral("SELECT 1")));
        t.bringBack();
        QCOMPARE(failure, !wrote   ? t.awayText()
                          : server ? t.awayText() + QStringLiteral(" It is not known whether this work was saved; "
                                                                   "please look before doing it again.")
                                   : t.awayText() + QStringLiteral(" Nothing of this work was saved; please do it again."));
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 0);
    }

    // A workstation that waits for another's lock longer than the limit gets
    // a message that says so, not a window that hangs. The limit is made
    // short here.
    void aLockWaitThatRunsOutSaysSo() {
        TestDatabase t(false);
        std::unique_ptr<Database> holder = t.openAnother();
        std::unique_ptr<Database> waiter = t.openAnother();
        waiter->exec(TestDatabase::backend() == Backend::PostgreSQL ? QStringLiteral("SET lock_timeout TO '200ms'")
                                                                    : QStringLiteral("PRAGMA busy_timeout = 200"));
        Transaction held(*holder);
        holder->lockForUpdate(QStringLiteral("tbFAStockCard"));
        holder->exec(QStringLiteral("INSERT INTO tbFAStockCard (RecordNumber, TransClass) VALUES (1, 'ADJ')"));
        try {
            Transaction tx(*waiter);
            waiter->lockForUpdate(QStringLiteral("tbFAStockCard"));
            waiter->exec(QStringLiteral("INSERT INTO tbFAStockCard (RecordNumber, TransClass) VALUES (2, 'ADJ')"));
            tx.commit();
            QFAIL("the second workstation did not wait for the first");
        } catch (const DbError& e) {
            // Our text alone: the server's (the statement it cancelled) tells
            // the user nothing.
            QCOMPARE(e.message(), QStringLiteral("Another workstation is using the same records and did not finish "
                                                 "within 15 seconds. Please try again in a moment."));
            QCOMPARE(stopReason(e.message()), e.message());
        }
        held.commit();
        QCOMPARE(waiter->transactionDepth(), 0);
        QCOMPARE(waiter->scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAStockCard")).toInt(), 1);
    }

    // Two workstations that each hold what the other waits for: the server
    // ends one of them, whose message says so in our words (the server's
    // names internal statements), and a routine of many transactions stops
    // there as after a lock wait. The other one goes on.
    void aDeadlockReadsAsClearlyAsALockWait() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("SQLite holds the whole database: no deadlock.");
        TestDatabase t(false);
        t->exec(QStringLiteral("INSERT INTO tbFAStockCard (RecordNumber, TransClass) VALUES (1, 'ADJ'), (2, 'ADJ')"));
        const auto hold = [](Database& db, int record) {
            db.lockForUpdate(QStringLiteral("tbFAStockCard"), QStringLiteral("RecordNumber = :r"),
                             {{QStringLiteral(":r"), record}});
        };
        std::unique_ptr<Database> first = t.openAnother();
        std::unique_ptr<Database> watcher = t.openAnother();
        std::atomic<qint64> pid{0};
        QString secondError;
        QSemaphore secondHolds, firstHolds;
        std::thread second([&] {
            try {
                std::unique_ptr<Database> conn = t.openAnother();
                pid = conn->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
                Transaction tx(*conn);
                hold(*conn, 2);
                secondHolds.release();
                firstHolds.acquire();
                hold(*conn, 1);
                tx.commit();
            } catch (const DbError& e) {
                secondError = e.message();
                secondHolds.release();
            }
        });
        QString firstError;
        bool waited = false;
        {
            secondHolds.acquire();
            Transaction tx(*first);
            try {
                hold(*first, 1);
                firstHolds.release();
                waited = TestDatabase::waitsForALock(*watcher, pid);
                hold(*first, 2);
                tx.commit();
            } catch (const DbError& e) {
                firstError = e.message();
            }
        }
        second.join();
        QVERIFY(waited);
        const QStringList errors = QStringList{firstError, secondError}.filter(QRegularExpression(QStringLiteral(".")));
        QCOMPARE(errors, QStringList{kDeadlockText + QStringLiteral(" ") + kWorkNotSavedText});
        QVERIFY(lockWaitOrConnectionLost(errors[0]));
        QCOMPARE(stopReason(errors[0]), kDeadlockText);
        QCOMPARE(first->transactionDepth(), 0);
    }

    // No error reaches the user without a text.
    void everyErrorHasAText() {
        QVERIFY(!DbError(QString()).message().isEmpty());
        QVERIFY(!DbError(QStringLiteral("  ")).message().trimmed().isEmpty());
        Database never;
        try {
            never.exec(QStringLiteral("SELECT 1"));
            QFAIL("a database never opened ran a statement");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("No database is open."));
        }
    }

    void migrationTextIsSplitAndMarkersResolved() {
        const QString text = QStringLiteral("-- a comment;\nCREATE TABLE a (id {AUTOID}, pic {BLOB});\n\n"
                                            "{POSTGRESQL} CREATE FUNCTION f() RETURNS INT LANGUAGE SQL RETURN 1;\n"
                                            "INSERT INTO a (pic) VALUES (NULL);\n");
        const QStringList sqlite = Migrations::statements(text, false);
        QCOMPARE(sqlite.size(), 2);
        QVERIFY(sqlite[0].contains(QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT")));
        QVERIFY(sqlite[0].contains(QLatin1String("BLOB")));
        QVERIFY(sqlite[1].startsWith(QLatin1String("INSERT")));
        const QStringList pg = Migrations::statements(text, true);
        QCOMPARE(pg.size(), 3);
        QVERIFY(pg[0].contains(QLatin1String("GENERATED BY DEFAULT AS IDENTITY")));
        QVERIFY(pg[0].contains(QLatin1String("BYTEA")));
        QCOMPARE(pg[1], QStringLiteral("CREATE FUNCTION f() RETURNS INT LANGUAGE SQL RETURN 1"));
    }

    void proceduresAreCalledByNameAndUnknownOnesFail() {
        TestDatabase t(false);
        t->call(QStringLiteral("FixedAsset..spFa_SaveUserLogs"),
                {QStringLiteral("E1"), QStringLiteral("Fixed Asset"), QStringLiteral("Login User : E1")});
        const RowSet rows = t->query(QStringLiteral("SELECT userid, Remarks, Transdate FROM tbFaUserLogs"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.text(0, "Remarks"), QStringLiteral("Login User : E1"));
        QVERIFY(datetext::fromStored(rows.text(0, "Transdate")).isValid());
        QVERIFY_THROWS_EXCEPTION(DbError, t->call(QStringLiteral("spFA_NoSuchProcedure")));
    }

    void unknownColumnIsAnError() {
        TestDatabase t(false);
        const RowSet rows = t->query(QStringLiteral("SELECT 1 AS One"));
        QCOMPARE(rows.value(0, "ONE").toInt(), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, rows.value(0, "Two"));
        QVERIFY_THROWS_EXCEPTION(DbError, rows.value(1, "One"));
    }

    void datesAreStoredAsIsoText() {
        QCOMPARE(datetext::toStored(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), QStringLiteral("2026-01-02 03:04:05"));
        QCOMPARE(datetext::parseDate(QStringLiteral("12/31/26")), QDate(2026, 12, 31));
        QCOMPARE(datetext::parseDate(QStringLiteral("12/31/2026")), QDate(2026, 12, 31));
        QCOMPARE(datetext::parseDate(QStringLiteral("2026-12-31 23:59:59")), QDate(2026, 12, 31));
        QVERIFY(!datetext::parseDate(QStringLiteral("31/12/2026")).isValid());
        QCOMPARE(datetext::shortDate(QDate(2026, 3, 4)), QStringLiteral("03/04/26"));
    }
};

QTEST_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
