/*
 * Exercises the maintenance-schedule module against a test database, and each test starts from a
 * fresh one. init seeds the register and sets the counter to 41. Tests then add rows through the
 * fixture's addRow or through saveNew, and check the stored columns, the counter in
 * tbFALastSequence and the numbers returned. The helpers asset, schedule and column build grid
 * input and flatten query results, so whole columns compare as string lists. cleanup drops the
 * database and resets the runtime state, so no test sees another's rows or counter.
 */
#include <QMutex>
#include <QSet>
#include <QTest>
#include <thread>

#include "maintenance/Maintenance.h"
#include "tst_maintenance_fixture.h"

using namespace fa;
using namespace maintenance_fixture;
namespace mt = fa::maintenance;

namespace {

// Builds one grid row whose CANum is "CA-" plus the property number, so tests can check CANum per
// stored row; the other fields are fixed.
mt::AssetRow asset(const QString& prop) {
    return {prop, QStringLiteral("I-1"), QStringLiteral("AMBU BAG"), QStringLiteral("1"),
            QStringLiteral("2020-01-10 00:00:00"), QStringLiteral("CA-") + prop};
}

// The remark is padded with blanks so tests see trimming, and 20 May 2024 differs from kToday (15
// May), the date addRow uses, so edited rows stand apart from untouched ones.
mt::Schedule schedule(const QStringList& props, const QString& sequence = QStringLiteral("O"),
                      const QString& days = QStringLiteral("30")) {
    mt::Schedule s;
    s.date = QDate(2024, 5, 20);
    s.remarks = QStringLiteral("  Ward's pump  ");
    s.sequence = sequence;
    s.numOfDays = days;
    for (const QString& p : props) s.rows.append(asset(p));
    return s;
}

// Keeps row order, so the ORDER BY of the query decides the order of the list.
QStringList column(const RowSet& rows, const QString& name) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) out << rows.text(i, name);
    return out;
}

}  // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

    // Valid only between init and cleanup, while m_db holds a TestDatabase.
    Database& db() { return m_db->db(); }

private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        m_db = std::make_unique<TestDatabase>();
        prepare(*m_db);
        // The counter holds the last number given out, so the first number drawn in a test is 42.
        setCounter(db(), 41);
    }
    void cleanup() {
        m_db.reset();
        resetRuntime();
    }

    // A new schedule: one number drawn from the counter for all its rows, the
    // same date, remark and frequency on each, the counter advanced once.
    // Rows whose property number is shorter than two characters (the grid's
    // empty last row) are not stored; with none left a number is still taken.
    void saveNewStoresTheAssetsUnderOneDrawnNumber_data() {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("two assets and the empty row") << QStringList{"P-001", "P-O'BRIEN", ""}
                                                      << QStringList{"P-001", "P-O'BRIEN"};
        QTest::newRow("one-character property number") << QStringList{"P-001", "X", ""} << QStringList{"P-001"};
        QTest::newRow("only the empty row") << QStringList{""} << QStringList{};
    }
    void saveNewStoresTheAssetsUnderOneDrawnNumber() {
        QFETCH(QStringList, grid);
        QFETCH(QStringList, stored);
        // proposedNumber only previews counter plus one; it moves to 43 at the end only because
        // saveNew advanced the counter.
        QCOMPARE(mt::proposedNumber(db()), 42);
        QCOMPARE(mt::saveNew(db(), schedule(grid)), 42);
        // The counter now holds 42, the number just used, even in the "only the empty row" case
        // where no row is stored.
        QCOMPARE(counter(db()), 42);
        const RowSet rows = db().query(QStringLiteral(
            "SELECT AMNum, PropNum, MaintenanceDate, Remarks, Sequence, NumOfDays, Status, AcqDate, CANum "
            "FROM tbFAAssetMaintenance ORDER BY PropNum"));
        // Sorting by PropNum puts "P-001" before "P-O'BRIEN", which lines stored[i] up with row i
        // below; the apostrophe must survive storage.
        QCOMPARE(column(rows, QStringLiteral("PropNum")), stored);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.text(i, QStringLiteral("AMNum")), QStringLiteral("42"));
            QCOMPARE(rows.text(i, QStringLiteral("MaintenanceDate")), QStringLiteral("2024-05-20 00:00:00"));
            // Leading and trailing blanks of "  Ward's pump  " are trimmed before storing.
            QCOMPARE(rows.text(i, QStringLiteral("Remarks")), QStringLiteral("Ward's pump"));
            QCOMPARE(rows.text(i, QStringLiteral("Sequence")), QStringLiteral("O"));
            QCOMPARE(rows.text(i, QStringLiteral("NumOfDays")), QStringLiteral("30"));
            QCOMPARE(rows.text(i, QStringLiteral("Status")), QStringLiteral("1"));
            QCOMPARE(rows.text(i, QStringLiteral("AcqDate")), QStringLiteral("2020-01-10 00:00:00"));
            QCOMPARE(rows.text(i, QStringLiteral("CANum")), QStringLiteral("CA-") + stored[i]);
        }
        QCOMPARE(mt::proposedNumber(db()), 43);
    }

    // Numbers go on past 32767.
    void numbersGoOnPastSixteenBits() {
        // 32767 is the largest signed 16-bit value, so the next number must come out as 32768 with
        // no wrap.
        setCounter(db(), 32767);
        QCOMPARE(mt::proposedNumber(db()), 32768);
        QCOMPARE(mt::saveNew(db(), schedule({QStringLiteral("P-001")})), 32768);
        QCOMPARE(statuses(db()), QStringList{"32768/P-001:1"});
        QCOMPARE(counter(db()), 32768);
    }

    // A remark of blanks is stored as empty text; monthly rows keep no days.
    void blankRemarkAndMonthlyDaysAreStoredEmpty() {
        // Days are passed as a null QString for the monthly sequence "M".
        mt::Schedule s = schedule({QStringLiteral("P-001")}, QStringLiteral("M"), QString());
        s.remarks = QStringLiteral("   ");
        mt::saveNew(db(), s);
        const RowSet row = db().query(QStringLiteral("SELECT Remarks, NumOfDays FROM tbFAAssetMaintenance"));
        // The two kinds of empty differ: a blank remark becomes non-null empty text, while missing
        // days become NULL.
        QVERIFY(!row.isNull(0, QStringLiteral("Remarks")));
        QCOMPARE(row.text(0, QStringLiteral("Remarks")), QString());
        QVERIFY(row.isNull(0, QStringLiteral("NumOfDays")));
    }

    // A row that cannot be stored undoes the whole save: no row, the counter
    // as it was, and the next save gets the number again.
    void aFailedSaveStoresNothing() {
        // With 42/P-O'BRIEN already present, the save's second grid row cannot be stored, so
        // saveNew must throw DbError.
        addRow(db(), {42, "P-O'BRIEN", "1"});
        QVERIFY_THROWS_EXCEPTION(DbError, mt::saveNew(db(), schedule({"P-001", "P-O'BRIEN", ""})));
        QCOMPARE(statuses(db()), QStringList{"42/P-O'BRIEN:1"});
        // The counter is back at 41 because its advance is undone together with the rows.
        QCOMPARE(counter(db()), 41);
        // A depth of 0 shows the failed save closed its transaction rather than leaving it open on
        // the connection.
        QCOMPARE(db().transactionDepth(), 0);
        db().exec(QStringLiteral("DELETE FROM tbFAAssetMaintenance"));
        // Once the blocking row is gone, number 42 is drawn again, so the failed save used up no
        // number.
        QCOMPARE(mt::saveNew(db(), schedule({"P-001", "P-O'BRIEN", ""})), 42);
        QCOMPARE(statuses(db()), (QStringList{"42/P-001:1", "42/P-O'BRIEN:1"}));
    }

    // The edit loads the open rows of a number and gives each of them the new
    // date, remark, frequency and days; done rows and the counter stay.
    void editChangesTheOpenRowsOnly() {
        addRow(db(), {7, "P-001", "1", kToday, "O", 10});
        addRow(db(), {7, "P-002", "0", kToday, "O", 10});
        addRow(db(), {7, "P-003", "3", kToday, "O", 10});
        addRow(db(), {8, "P-001", "1", kToday, "O", 10});
        // Statuses 1 and 0 count as open and are loaded; P-003 with status 3 and the row under
        // number 8 are left out.
        const mt::EditLoad load = mt::loadForEdit(db(), 7);
        QCOMPARE(load.sequence, QStringLiteral("O"));
        QCOMPARE(load.numOfDays, QStringLiteral("10"));
        QStringList props;
        for (const mt::AssetRow& r : load.rows) props << r.propNum;
        QCOMPARE(props, (QStringList{"P-001", "P-002"}));

        // No properties are given, so the rows come from the load; sequence "Y" with null days.
        mt::Schedule s = schedule({}, QStringLiteral("Y"), QString());
        s.number = 7;
        s.rows = load.rows;
        // An empty list returned means every row was saved.
        QCOMPARE(mt::saveEdit(db(), s, load), QStringList());
        const RowSet rows = db().query(QStringLiteral("SELECT AMNum, PropNum, MaintenanceDate, Remarks, Sequence, "
                                                      "NumOfDays FROM tbFAAssetMaintenance ORDER BY AMNum, PropNum"));
        // Ordered by AMNum then PropNum: 7/P-001 and 7/P-002 are edited, while the done 7/P-003
        // and 8/P-001 keep "O", 10 days and the 15 May date.
        QCOMPARE(column(rows, QStringLiteral("Sequence")), (QStringList{"Y", "Y", "O", "O"}));
        QCOMPARE(column(rows, QStringLiteral("NumOfDays")), (QStringList{"", "", "10", "10"}));
        QCOMPARE(column(rows, QStringLiteral("Remarks")), (QStringList{"Ward's pump", "Ward's pump", "check-up", "check-up"}));
        QCOMPARE(column(rows, QStringLiteral("MaintenanceDate")),
                 (QStringList{"2024-05-20 00:00:00", "2024-05-20 00:00:00", "2024-05-15 00:00:00", "2024-05-15 00:00:00"}));
        QCOMPARE(counter(db()), 41);
    }

    // The list procedure: the open rows, or the cancelled (by cancelling day)
    // and done (by schedule day) rows of a range that runs to the end of its
    // last day; by number, then property number; the department's name.
    void listProcedureByModeAndRange_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("rows");
        const QDate may10(2024, 5, 10);
        // Mode "1" lists statuses 0 and 1 under any number and ignores the range; mode "2" is
        // cancelled and "3" is done.
        QTest::newRow("open") << "1" << QDate() << QDate() << QStringList{"1/P-001", "1/P-002", "4/P-004"};
        QTest::newRow("cancelled on one day") << "2" << may10 << may10 << QStringList{"2/P-001", "2/P-005"};
        // The 9 May range excludes rows cancelled on 10 May, so the cancelling day itself is
        // compared.
        QTest::newRow("cancelled the day before") << "2" << may10.addDays(-1) << may10.addDays(-1) << QStringList{};
        QTest::newRow("done on one day") << "3" << may10 << may10 << QStringList{"3/P-003"};
        // P-010, scheduled on 17 May, is listed, so the last day of the range counts.
        QTest::newRow("done over a week") << "3" << may10 << may10.addDays(7) << QStringList{"3/P-003", "3/P-010"};
    }
    void listProcedureByModeAndRange() {
        QFETCH(QString, mode);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const QDate may10(2024, 5, 10);
        addRow(db(), {4, "P-004", "0"});
        addRow(db(), {1, "P-002", "1", kToday, "M", QVariant(), QDate(), "2"});
        addRow(db(), {1, "P-001", "1"});
        addRow(db(), {2, "P-005", "2", kToday, "M", QVariant(), may10});
        addRow(db(), {2, "P-001", "2", kToday, "M", QVariant(), may10});
        addRow(db(), {2, "P-006", "2", kToday, "M", QVariant(), may10.addDays(1)});
        addRow(db(), {3, "P-003", "3", may10});
        addRow(db(), {3, "P-010", "3", may10.addDays(7)});
        // P-005 is cancelled at 23:59:59 on 10 May and must still fall in the one-day range, so
        // the range covers the whole last day; P-006, cancelled on 11 May, must not.
        db().exec(QStringLiteral("UPDATE tbFAAssetMaintenance SET CancelledDate = '2024-05-10 23:59:59' "
                                 "WHERE PropNum = 'P-005'"));
        // from is bound as a QDate and to as "MM/dd/yyyy" text, with empty text when there is no
        // range, so the procedure must take both forms.
        const RowSet rows = db().call(QStringLiteral("spFA_LoadMaintenanceHeader"),
                                      {mode, from.isValid() ? QVariant(from) : QVariant(QString()),
                                       to.isValid() ? QVariant(to.toString(QStringLiteral("MM/dd/yyyy"))) : QVariant(QString())});
        QStringList listed;
        for (int i = 0; i < rows.size(); ++i)
            listed << rows.text(i, QStringLiteral("AMNum")) + QLatin1Char('/') + rows.text(i, QStringLiteral("propNum"));
        QTEST(listed, "rows");
        if (mode == QLatin1String("1")) {
            QCOMPARE(rows.text(1, QStringLiteral("PDept")), QStringLiteral("FINANCE"));
            for (const char* c : {"MaintenanceDate", "itemCode", "itemdesc", "department", "AcqDate", "Status", "Remarks"})
                QVERIFY2(rows.hasColumn(QString::fromLatin1(c)), c);
        }
    }

    // Marking done and cancelling change open rows only; when nothing was
    // open they say what the chosen row is now and change nothing.
    void statusChangesTouchOpenRowsOnly_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("prop");
        QTest::addColumn<int>("change");
        QTest::addColumn<QStringList>("after");
        // Marking done changes only the chosen open row; P-002, still open, stays 1.
        QTest::newRow("done: one asset") << "done" << "P-001" << int(mt::Change::Done)
                                         << QStringList{"5/P-001:3", "5/P-002:1", "5/P-003:3", "6/P-004:2"};
        // P-003 is already done, so markDone reports AlreadyDone and the table stays as seeded.
        QTest::newRow("done: a done row") << "done" << "P-003" << int(mt::Change::AlreadyDone)
                                          << QStringList{"5/P-001:0", "5/P-002:1", "5/P-003:3", "6/P-004:2"};
        // Cancel takes every open row of number 5, whatever property is chosen; the done P-003
        // stays 3.
        QTest::newRow("cancel: done row stays") << "cancel" << "P-001" << int(mt::Change::Done)
                                                << QStringList{"5/P-001:2", "5/P-002:2", "5/P-003:3", "6/P-004:2"};
        // Number 6 has only a cancelled row, so AlreadyCancelled comes back and nothing changes.
        QTest::newRow("cancel: a cancelled number") << "cancel6" << "P-004" << int(mt::Change::AlreadyCancelled)
                                                    << QStringList{"5/P-001:0", "5/P-002:1", "5/P-003:3", "6/P-004:2"};
    }
    void statusChangesTouchOpenRowsOnly() {
        QFETCH(QString, what);
        QFETCH(QString, prop);
        addRow(db(), {5, "P-001", "0"});
        addRow(db(), {5, "P-002", "1"});
        addRow(db(), {5, "P-003", "3"});
        addRow(db(), {6, "P-004", "2", kToday, "M", QVariant(), QDate(2024, 5, 1)});
        QFETCH(int, change);
        // "cancel6" aims at number 6, the other cases at 5; kToday is the cancelling date.
        const mt::Change got = what == QLatin1String("done")
                                   ? mt::markDone(db(), 5, prop)
                                   : mt::cancel(db(), what == QLatin1String("cancel6") ? 6 : 5, prop, kToday);
        QCOMPARE(int(got), change);
        QTEST(statuses(db()), "after");
        const RowSet cancelled = db().query(QStringLiteral(
            "SELECT CancelledDate FROM tbFAAssetMaintenance WHERE Status = '2' ORDER BY AMNum, PropNum"));
        // The two newly cancelled rows carry 15 May, and the earlier cancel on number 6 keeps 1
        // May.
        if (what == QLatin1String("cancel"))
            QCOMPARE(column(cancelled, QStringLiteral("CancelledDate")),
                     (QStringList{"2024-05-15 00:00:00", "2024-05-15 00:00:00", "2024-05-01 00:00:00"}));
    }

    // Workstations saving at once each get numbers of their own: every
    // schedule under a different number, the counter at the count saved.
    void workstationsSavingAtOnceGetDifferentNumbers() {
        // Starting at 0 makes the final counter equal the number of saves.
        setCounter(db(), 0);
        // PostgreSQL runs four concurrent workstations, other backends two.
        const int workstations = TestDatabase::backend() == Backend::PostgreSQL ? 4 : 2;
        const int saves = 25;
        QMutex mutex;
        QList<qint64> numbers;
        QStringList errors;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w) {
            // Each thread fills its own list and takes the mutex only to append to the shared
            // lists.
            threads.emplace_back([&, w] {
                QList<qint64> mine;
                try {
                    // A connection belongs to the thread that opens it.
                    std::unique_ptr<Database> other = m_db->openAnother();
                    for (int i = 0; i < saves; ++i)
                        mine << mt::saveNew(*other, schedule({QStringLiteral("P-%1-%2").arg(w).arg(i), QString()}));
                } catch (const DbError& e) {
                    // Failures are gathered here and reported by the test thread after every
                    // thread has joined.
                    QMutexLocker lock(&mutex);
                    errors << QStringLiteral("workstation %1: %2").arg(w).arg(e.message());
                }
                QMutexLocker lock(&mutex);
                numbers << mine;
            });
        }
        for (auto& th : threads) th.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        const int total = workstations * saves;
        QCOMPARE(numbers.size(), total);
        // A set as large as the list proves that no number was handed out twice.
        QCOMPARE(QSet<qint64>(numbers.begin(), numbers.end()).size(), total);
        QCOMPARE(counter(db()), total);
        // Each save's row is stored under its own number, so distinct AMNum values equal the
        // number of saves.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT AMNum) FROM tbFAAssetMaintenance")).toInt(), total);
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because this Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
