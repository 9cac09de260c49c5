/*
 * Tests the purchase requisition calls in `pr` (save, loadHeader, post, cancel, unpost, hasOrder,
 * listRequests) directly against a test database, with no window involved. Each test opens its own
 * `TestDatabase`, signs in and builds a request with `newRequest`, which the expected totals show
 * to give line i a quantity of i at 10.25. Results are read back through the fixture helpers:
 * `counter` for the line-key counter, `series` for the next request number, `lineKeys` and
 * `status`. Runtime state is reset before and after every test, so no test sees another's values.
 */
#include <QMutex>
#include <QSet>
#include <QTest>
#include <thread>

#include "RequestFixture.h"
#include "core/ValueConversion.h"
#include "platform/db/DateText.h"

using namespace fa;
using namespace request_fixture;

class TestPurchaseRequests : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, so a missing test backend stops the test before
    // any database is opened.
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
    }
    void cleanup() { resetRuntime(); }

    // Four lines take four consecutive keys in their order and advance the
    // counter by four; the header is open, its total the sum of the rounded
    // line amounts, and text keeps its apostrophes.
    void aNewRequisitionIsStoredWithConsecutiveKeys() {
        TestDatabase t;
        signIn(t);
        // With the fixture's number series at 7, the first save in a fresh database is given
        // PR-0007.
        pr::SaveRequest r = newRequest(t.db(), 4);
        // 0.125 is rounded to two places before it is multiplied, so the line adds 2 x 0.13 = 0.26
        // and not 0.25 to the total.
        r.lines[1].unitCost = *Decimal::parse(QStringLiteral("0.125"), QLocale::c());   // stored as 0.13
        r.lines[2].item = QStringLiteral("O'NEIL'S CART");
        // Only this counter is checked for the line keys; the request number comes from a separate
        // series.
        const qint64 before = counter(t.db());

        const pr::SaveResult result = pr::save(t.db(), r);
        QCOMPARE(result.outcome, pr::SaveOutcome::Saved);
        QCOMPARE(result.number, QStringLiteral("PR-0007"));
        QCOMPARE(counter(t.db()), before + 4);
        QStringList expectedKeys;
        // Keys are the text "2024" followed by the counter value, so a counter of 10 before the
        // save gives 202411 to 202414, in line order.
        for (int i = 1; i <= 4; ++i) expectedKeys << QStringLiteral("2024%1").arg(before + i);
        QCOMPARE(lineKeys(t.db(), result.number), expectedKeys);

        // A new header is stored with status "0", the status that post and cancel later move to
        // "3" and "2".
        const RowSet h = pr::loadHeader(t.db(), result.number);
        QCOMPARE(h.text(0, "RIVStatus"), QStringLiteral("0"));
        QVERIFY(!h.text(0, "TransDate").isEmpty());
        QCOMPARE(h.text(0, "Purpose"), QStringLiteral("Ward's new beds"));
        // 1 x 10.25 + 2 x 0.13 + 3 x 10.25 + 4 x 10.25
        QCOMPARE(Decimal::fromDatabase(h.value(0, "TotalCost"), 2), *Decimal::parse(QStringLiteral("82.26"), QLocale::c()));
        // The stored procedure returns the lines in key order, so row 2 is the third line with the
        // apostrophes and row 1 is the rounded cost.
        const RowSet lines = t->call(QStringLiteral("spFA_LoadRIVDetail"), {result.number});
        QCOMPARE(lines.text(2, "item"), QStringLiteral("O'NEIL'S CART"));
        QCOMPARE(Decimal::fromDatabase(lines.value(1, "UnitCost"), 2), Decimal::fromUnits(13, 2));
        QCOMPARE(lines.text(0, "mode"), QStringLiteral("1"));
        // All four lines are stored with IsWithPO "0", meaning no order holds them yet.
        QCOMPARE(t.count(QStringLiteral("tbFARIVDetail"), {{QStringLiteral("RIVNum"), result.number},
                                                           {QStringLiteral("IsWithPO"), QStringLiteral("0")}}),
                 4);
        // A save writes exactly one user log line, naming the request number.
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs"),
                         {{QStringLiteral("Remarks"), QStringLiteral("Saved Purchase Requisition : PR-0007")}}),
                 1);
    }

    // A refused save uses its number up: the series advances, nothing else
    // is stored, and the retry gets the next number.
    void aRefusedSaveAdvancesTheSeries_data() {
        // Each row breaks one part of an otherwise valid two-line request.
        QTest::addColumn<QString>("what");
        QTest::newRow("no department") << "department";
        QTest::newRow("no requisitioner") << "requisitioner";
        QTest::newRow("pending entry") << "pending";
        QTest::newRow("no lines") << "lines";
    }
    void aRefusedSaveAdvancesTheSeries() {
        QFETCH(QString, what);
        TestDatabase t;
        signIn(t);
        pr::SaveRequest r = newRequest(t.db(), 2);
        // A department of only spaces counts as missing, just as an empty id does.
        if (what == QLatin1String("department")) r.header.departmentId = QStringLiteral("  ");
        if (what == QLatin1String("requisitioner")) r.header.requisitionerId.clear();
        if (what == QLatin1String("pending")) r.pendingEntry = true;
        if (what == QLatin1String("lines")) r.lines.clear();
        const qint64 keysBefore = counter(t.db());

        // The refused save still draws PR-0007 and moves the series on to 8, so retrying the same
        // request draws PR-0008.
        pr::SaveResult first = pr::save(t.db(), r);
        QCOMPARE(first.outcome, pr::SaveOutcome::Refused);
        QCOMPARE(first.number, QStringLiteral("PR-0007"));
        QCOMPARE(series(t.db()), 8);
        QCOMPARE(pr::save(t.db(), r).number, QStringLiteral("PR-0008"));
        // A refusal stores no header, no lines and no log, and draws no line keys, so only the
        // number series moves.
        QCOMPARE(t.count(QStringLiteral("tbFARIVHeader")), 0);
        QCOMPARE(t.count(QStringLiteral("tbFARIVDetail")), 0);
        QCOMPARE(counter(t.db()), keysBefore);
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs")), 0);
    }

    // Whichever caller hands the lines over, a quantity not above 0, a
    // negative unit cost and an amount beyond its column are refused before
    // a number is drawn; nothing is stored.
    void numbersOutsideTheirColumnsDrawNothing_data() {
        // Each row sets the only line's quantity and unit cost and gives the exact message of the
        // ConversionError it expects.
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("error");
        QTest::newRow("negative quantity") << "-3" << "10" << "The quantity of ITEM 1 must be greater than zero (0).";
        QTest::newRow("zero quantity") << "0" << "10" << "The quantity of ITEM 1 must be greater than zero (0).";
        QTest::newRow("negative unit cost") << "1" << "-0.50" << "The unit cost of ITEM 1 must not be negative.";
        QTest::newRow("17-digit unit cost") << "1" << "12345678901234567"
                                            << "The unit cost of ITEM 1 12345678901234567.00 is out of range.";
        // 9999999999999.99 passes the unit cost check by itself, but 1000 x 9999999999999.99 =
        // 9999999999999990.00 fails the total check.
        QTest::newRow("total beyond its column") << "1000" << "9999999999999.99"
                                                 << "The total cost 9999999999999990.00 is out of range.";
    }
    void numbersOutsideTheirColumnsDrawNothing() {
        QFETCH(QString, qty);
        QFETCH(QString, cost);
        QFETCH(QString, error);
        TestDatabase t;
        signIn(t);
        pr::SaveRequest r = newRequest(t.db(), 1);
        r.lines[0].qty = *Decimal::parse(qty, QLocale::c());
        r.lines[0].unitCost = *Decimal::parse(cost, QLocale::c());
        // The checks throw instead of returning an outcome, so a save that returns at all fails
        // the test.
        try {
            pr::save(t.db(), r);
            QFAIL("saved");
        } catch (const ConversionError& e) {
            QCOMPARE(e.message(), error);
        }
        // Unlike the refusals above, the series is still 7: these checks run before any number is
        // drawn.
        QCOMPARE(series(t.db()), 7);
        QCOMPARE(t.count(QStringLiteral("tbFARIVHeader")), 0);
        QCOMPARE(t.count(QStringLiteral("tbFARIVDetail")), 0);
    }

    // An edit whose third line fails rolls back to the stored requisition:
    // header, lines with their keys, and the counter.
    void anEditThatFailsLeavesTheStoredRequisition() {
        TestDatabase t;
        signIn(t);
        const QString number = pr::save(t.db(), newRequest(t.db(), 2)).number;
        const QStringList keys = lineKeys(t.db(), number);
        // The two saved lines took before-1 and before, so the edit's four new lines would take
        // before+1 to before+4.
        const qint64 before = counter(t.db());
        // Another request already holds the key the third new line would take.
        t->exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum) VALUES (:k, 'OTHER')"),
                {{QStringLiteral(":k"), QStringLiteral("2024%1").arg(before + 3)}});

        // An edit is given the keys it loaded, and the edit replaces those lines with newly keyed
        // ones instead of updating them in place.
        pr::SaveRequest edit = newRequest(t.db(), 4);
        edit.mode = pr::SaveMode::Edit;
        edit.header.number = number;
        edit.loadedLineKeys = keys;
        edit.header.purpose = QStringLiteral("changed");
        // The third new line collides with the key inserted above, and the save throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, pr::save(t.db(), edit));

        // The failed edit leaves no transaction open on the connection; every change it made is
        // rolled back together.
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(lineKeys(t.db(), number), keys);
        QCOMPARE(pr::loadHeader(t.db(), number).text(0, "Purpose"), QStringLiteral("Ward's new beds"));
        // Keys drawn for the first two new lines went back with the rollback, so the counter is
        // unchanged.
        QCOMPARE(counter(t.db()), before);
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs"),
                         {{QStringLiteral("Remarks"), QStringLiteral("Edited Purchase Requisition : PR-0007")}}),
                 0);

        // Without the obstacle the same edit goes through with new keys.
        t->exec(QStringLiteral("DELETE FROM tbFARIVDetail WHERE RIVNum = 'OTHER'"));
        // After the obstacle is deleted, the same request object succeeds, because the counter is
        // where it was before the failed attempt.
        QCOMPARE(pr::save(t.db(), edit).outcome, pr::SaveOutcome::Saved);
        QCOMPARE(lineKeys(t.db(), number).size(), 4);
        // The old line keys are gone and the request keeps status "0" after the edit.
        QVERIFY(!lineKeys(t.db(), number).contains(keys.first()));
        QCOMPARE(pr::loadHeader(t.db(), number).text(0, "RIVStatus"), QStringLiteral("0"));
    }

    // Lines come back in the order of the counter part of their keys.
    void linesLoadInStoredOrder() {
        TestDatabase t;
        // As text these keys would sort "202410", "2024100", "20249"; the expected order follows
        // the counter parts 9, 10 and 100.
        for (const char* key : {"202410", "20249", "2024100"})
            t->exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, item) VALUES (:k, 'R1', :k)"),
                    {{QStringLiteral(":k"), QString::fromLatin1(key)}});
        QCOMPARE(lineKeys(t.db(), QStringLiteral("R1")), QStringList({"20249", "202410", "2024100"}));
    }

    // Post, cancel and unpost read the stored status: a request another
    // workstation changed is left as it is, with the matching answer.
    void statusChangesSeeTheStoredStatus_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("storedBefore");   // what this workstation loaded
        QTest::addColumn<QString>("otherSets");      // what another workstation stored since
        QTest::addColumn<int>("expected");
        // Status "3" is posted, "2" cancelled and "0" open, as postAndCancelChangeAnOpenRequest
        // stores them.
        const int posted = int(pr::StatusChange::AlreadyPosted), cancelled = int(pr::StatusChange::AlreadyCancelled);
        QTest::newRow("post, posted meanwhile") << "post" << "0" << "3" << posted;
        QTest::newRow("post, cancelled meanwhile") << "post" << "0" << "2" << cancelled;
        QTest::newRow("cancel, posted meanwhile") << "cancel" << "1" << "3" << posted;
        QTest::newRow("cancel, cancelled meanwhile") << "cancel" << "0" << "2" << cancelled;
        QTest::newRow("unpost, cancelled meanwhile") << "unpost" << "3" << "2" << cancelled;
        QTest::newRow("unpost, unposted meanwhile") << "unpost" << "3" << "0" << int(pr::StatusChange::AlreadyOpen);
    }
    void statusChangesSeeTheStoredStatus() {
        QFETCH(QString, action);
        QFETCH(QString, storedBefore);
        QFETCH(QString, otherSets);
        QFETCH(int, expected);
        TestDatabase t;
        signIn(t);
        const QString number = pr::save(t.db(), newRequest(t.db(), 1)).number;
        // This connection sets the status this workstation loaded, and then a second connection
        // overwrites it.
        t->exec(QStringLiteral("UPDATE tbFARIVHeader SET RIVStatus = :s"), {{QStringLiteral(":s"), storedBefore}});
        {
            // The block closes the second connection before this one acts, so its change is
            // committed and visible.
            std::unique_ptr<Database> other = t.openAnother();
            other->exec(QStringLiteral("UPDATE tbFARIVHeader SET RIVStatus = :s, PostedDate = NULL"),
                        {{QStringLiteral(":s"), otherSets}});
        }
        // In each row the action finds a status it cannot act on, so it answers with that status
        // and writes nothing.
        const qint64 logs = t.count(QStringLiteral("tbFaUserLogs"));
        const QDate day(2024, 5, 3);
        const pr::StatusChange change = action == QLatin1String("post")     ? pr::post(t.db(), number, day, kUser)
                                        : action == QLatin1String("cancel") ? pr::cancel(t.db(), number, day, kUser)
                                                                            : pr::unpost(t.db(), number);
        QCOMPARE(int(change), expected);
        // The status another workstation stored is kept, and no posting or cancelling date or user
        // is written.
        QCOMPARE(status(t.db(), number), otherSets);
        QCOMPARE(pr::loadHeader(t.db(), number).text(0, "PostedDate"), QString());
        QCOMPARE(pr::loadHeader(t.db(), number).text(0, "CancelledBy"), QString());
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs")), logs);
        // Even a refused status change closes its transaction.
        QCOMPARE(t->transactionDepth(), 0);
    }

    void postAndCancelChangeAnOpenRequest() {
        TestDatabase t;
        signIn(t);
        const QString a = pr::save(t.db(), newRequest(t.db(), 1)).number;
        const QString b = pr::save(t.db(), newRequest(t.db(), 1)).number;
        // Both requests start open at "0", so post and cancel both answer Done.
        QCOMPARE(pr::post(t.db(), a, QDate(2024, 5, 3), kUser), pr::StatusChange::Done);
        QCOMPARE(pr::cancel(t.db(), b, QDate(2024, 5, 4), kUser), pr::StatusChange::Done);
        const RowSet ha = pr::loadHeader(t.db(), a), hb = pr::loadHeader(t.db(), b);
        QCOMPARE(ha.text(0, "RIVStatus"), QStringLiteral("3"));
        // The posting date is stored in the same text form that datetext::toStored produces.
        QCOMPARE(ha.text(0, "PostedDate"), datetext::toStored(QDate(2024, 5, 3)));
        QCOMPARE(hb.text(0, "RIVStatus"), QStringLiteral("2"));
        QCOMPARE(hb.text(0, "CancelledDate"), datetext::toStored(QDate(2024, 5, 4)));
        QCOMPARE(hb.text(0, "CancelledBy"), kUser);
        // Each change writes one log line naming its own request.
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs"),
                         {{QStringLiteral("Remarks"), QStringLiteral("Posted Purchase Requisition : ") + a}}),
                 1);
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs"),
                         {{QStringLiteral("Remarks"), QStringLiteral("Cancelled Purchase Requisition : ") + b}}),
                 1);
    }

    // Unposting is refused while an order that is not cancelled names the
    // request; once that order is cancelled the request opens again with its
    // lines free for an order.
    void unpostWaitsForTheOrderToBeCancelled() {
        TestDatabase t;
        signIn(t);
        const QString number = pr::save(t.db(), newRequest(t.db(), 2)).number;
        QCOMPARE(pr::post(t.db(), number, QDate(2024, 5, 3), kUser), pr::StatusChange::Done);
        // All lines of the posted request are marked as taken by an order.
        t->exec(QStringLiteral("UPDATE tbFARIVDetail SET IsWithPO = '1'"));
        // POStatus "1" is an order that is not cancelled, so it still holds the request.
        t->exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, POStatus) VALUES ('PO-1', '1')"));
        t->exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, RIVNum) VALUES ('20241', 'PO-1', :n)"),
                {{QStringLiteral(":n"), number}});

        // While that order holds the request, unpost refuses with AlreadyPosted and the status
        // stays "3".
        QVERIFY(pr::hasOrder(t.db(), number));
        QCOMPARE(pr::unpost(t.db(), number), pr::StatusChange::AlreadyPosted);
        QCOMPARE(status(t.db(), number), QStringLiteral("3"));

        // POStatus "2" cancels the order, and hasOrder no longer counts it.
        t->exec(QStringLiteral("UPDATE tbFAPOHeader SET POStatus = '2'"));
        QVERIFY(!pr::hasOrder(t.db(), number));
        QCOMPARE(pr::unpost(t.db(), number), pr::StatusChange::Done);
        QCOMPARE(status(t.db(), number), QStringLiteral("0"));
        // A successful unpost reopens the request and clears IsWithPO on each of its lines,
        // freeing them for a new order.
        QCOMPARE(t.count(QStringLiteral("tbFARIVDetail"), {{QStringLiteral("IsWithPO"), QStringLiteral("1")}}), 0);
    }

    // Posted and cancelled searches include both end days, newest first.
    void theListTakesBothEndDays() {
        TestDatabase t;
        // Inserts a header directly, dated at midnight of `date`, with the department of employee
        // 1003.
        auto add = [&](const char* number, const QDate& date, const char* status) {
            t->exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, RIVStatus, RequisitionerID, DepartmentID) "
                                   "VALUES (:n, :d, :s, '1003', :dept)"),
                    {{QStringLiteral(":n"), QString::fromLatin1(number)},
                     {QStringLiteral(":d"), datetext::toStored(QDateTime(date, QTime(0, 0)))},
                     {QStringLiteral(":s"), QString::fromLatin1(status)},
                     {QStringLiteral(":dept"), departmentOf(t.db(), QStringLiteral("1003"))}});
        };
        // A (30 April) and D (1 June) fall just outside the 1 to 31 May range, while B and C sit
        // on its two end days.
        add("A", QDate(2024, 4, 30), "3");
        add("B", QDate(2024, 5, 1), "3");
        add("C", QDate(2024, 5, 31), "3");
        add("D", QDate(2024, 6, 1), "3");
        add("E", QDate(2024, 5, 15), "2");
        add("F", QDate(2024, 5, 15), "1");
        add("G", QDate(2024, 5, 16), "0");
        t->exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum) VALUES ('20241', 'G'), ('20242', 'G')"));

        auto numbers = [](const RowSet& rows) {
            QStringList out;
            for (int i = 0; i < rows.size(); ++i) out << rows.text(i, "RIVNum");
            return out;
        };
        // Both end days are included and the newest comes first, so C (31 May) comes before B (1
        // May).
        QCOMPARE(numbers(pr::listRequests(t.db(), "3", QDate(2024, 5, 1), QDate(2024, 5, 31))), QStringList({"C", "B"}));
        QCOMPARE(numbers(pr::listRequests(t.db(), "2", QDate(2024, 5, 1), QDate(2024, 5, 31))), QStringList({"E"}));
        // Status "1" with no dates lists both G, stored as "0", and F, stored as "1", newest
        // first, and leaves out cancelled and posted requests.
        const RowSet open = pr::listRequests(t.db(), "1");
        QCOMPARE(numbers(open), QStringList({"G", "F"}));
        // TotalItems counts the detail rows, so G with two lines shows "2" and F with none shows
        // "0" rather than an empty value.
        QCOMPARE(open.text(0, "TotalItems"), QStringLiteral("2"));
        QCOMPARE(open.text(1, "TotalItems"), QStringLiteral("0"));
        // The requisitioner's name is taken from vw_emp by employee number.
        QCOMPARE(open.text(0, "Requisitioner"),
                 t->scalar(QStringLiteral("SELECT EmpName FROM vw_emp WHERE EmpNum = '1003'")).toString());
        QVERIFY(!open.text(0, "Department").isEmpty());
    }

    // Workstations saving at once get different numbers and line keys.
    void workstationsSavingAtOnceGetDifferentNumbersAndKeys() {
        TestDatabase t;
        signIn(t);
        // Four workstations on PostgreSQL and two on other backends; each makes 25 saves.
        const int workstations = TestDatabase::backend() == Backend::PostgreSQL ? 4 : 2;
        const int saves = 25;
        const pr::SaveRequest request = newRequest(t.db(), 2);
        const qint64 keysBefore = counter(t.db());

        QMutex mutex;
        QStringList numbers, errors;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w) {
            // Each thread opens its own connection and saves the same two-line request on it.
            threads.emplace_back([&, w] {
                QStringList mine;
                try {
                    std::unique_ptr<Database> db = t.openAnother();
                    for (int i = 0; i < saves; ++i) mine << pr::save(*db, request).number;
                } catch (const DbError& e) {
                    QMutexLocker lock(&mutex);
                    errors << QStringLiteral("workstation %1: %2").arg(w).arg(e.message());
                }
                // Numbers saved before an error are still collected, so the counts below reflect
                // every save that completed.
                QMutexLocker lock(&mutex);
                numbers << mine;
            });
        }
        for (auto& th : threads) th.join();

        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        const int total = workstations * saves;
        // No duplicate numbers: the set of numbers has as many members as there were saves.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), total);
        QCOMPARE(t.count(QStringLiteral("tbFARIVHeader")), total);
        QCOMPARE(t.count(QStringLiteral("tbFARIVDetail")), 2 * total);   // the key is the table's key
        // Each save draws two keys and one number, so with 4 x 25 = 100 saves the counter rises by
        // 200 and the series ends at 107.
        QCOMPARE(counter(t.db()), keysBefore + 2 * total);
        QCOMPARE(series(t.db()), 7 + total);
    }
};

// QTEST_MAIN provides main(), creates the application object and runs every private slot as a
// test.
QTEST_MAIN(TestPurchaseRequests)
#include "tst_purchaserequests.moc"
