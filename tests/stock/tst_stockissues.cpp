/*
 * Exercises the stock issue saving layer (si) and the count sheet (count_sheet) directly against a
 * test database, without any window. Each test builds a TestDatabase and seeds it with prepare, so
 * that kTenItem (SP-2) starts with an on-hand of 10 and kNullItem (SP-1) with NULL. The test then
 * saves, edits, posts, cancels or counts, and reads the tables back. The main cross-check is
 * replay, which rebuilds each item's on-hand from the stock-card rows and the opening balances
 * passed in; it must agree with onHand after every movement. init guards each test on the test
 * backend, and cleanup calls resetRuntime afterwards.
 */
#include <QMutex>
#include <QTest>
#include <functional>
#include <thread>

#include "StockFixture.h"
#include "core/ValueConversion.h"
#include "stock/CountSheet.h"
#include "stock/StockCard.h"

using namespace fa;
using namespace stock_fixture;

class TestStockIssues : public QObject {
    Q_OBJECT

private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    // QTest calls cleanup after every test function, including one that stopped at a failed
    // QCOMPARE, so resetRuntime runs before the next test starts.
    void cleanup() { resetRuntime(); }

    // Each movement in turn, on one item with NULL on-hand and one with 10:
    // the on-hand after it, and the stock card replayed from the opening
    // balances gives every item's on-hand.
    void movementsKeepOnHandAndTheStockCardTogether() {
        TestDatabase t;
        prepare(t);
        Database& db = t.db();
        // The first withdrawal of its class gets number 1 and takes 3 of the 10 on hand, leaving
        // 7; the NULL item is untouched and still reads back as the text NULL.
        const QString wd = si::save(db, request(si::DocClass::Withdrawal, si::SaveMode::New, {},
                                                {line(kTenItem, 3, QStringLiteral("10.00"))}));
        QCOMPARE(wd, QStringLiteral("1"));
        QCOMPARE(onHand(db, kTenItem), QStringLiteral("7"));
        QCOMPARE(onHand(db, kNullItem), QStringLiteral("NULL"));

        // One movement of the table below: its action, and the on-hand each item must show after
        // it, kept as text because onHand returns text.
        struct Step {
            const char* what;
            std::function<void()> run;
            QString nullItem;
            QString tenItem;
        };
        // Replaces document 1 of the given class with a single line of qty at 10.00. The request
        // carries loaded, the document as read from the database before the edit; the window tests
        // show a save refused when that state is out of date.
        auto edit = [&](si::DocClass cls, const QString& item, qint64 qty) {
            si::SaveRequest r =
                request(cls, si::SaveMode::Edit, QStringLiteral("1"), {line(item, qty, QStringLiteral("10.00"))});
            r.loaded = loaded(db, cls, QStringLiteral("1"));
            si::save(db, r);
        };
        // Every row passed must be reported as saved, including a count that changes nothing.
        auto count = [&](const QVector<count_sheet::Row>& rows) {
            QCOMPARE(count_sheet::save(db, rows, kUser, kToday).saved, int(rows.size()));
        };
        // The expected on-hands trace as follows. The return adds 3 to the NULL item, read as 0,
        // giving 3. Editing the withdrawal from 3 to 4 gives 7 + 3 - 4 = 6. Editing the return
        // from 3 to 4 gives 3 - 3 + 4 = 4. Saving either again with the same line moves nothing
        // net. The count of 7 replaces 6, and the count of 4 leaves 4.
        const QVector<Step> steps{
            {"new RT 3 of the NULL item",
             [&] { si::save(db, request(si::DocClass::Return, si::SaveMode::New, {}, {line(kNullItem, 3, "10.00")})); },
             "3", "7"},
            {"edit WD 3 -> 4", [&] { edit(si::DocClass::Withdrawal, kTenItem, 4); }, "3", "6"},
            {"edit RT 3 -> 4", [&] { edit(si::DocClass::Return, kNullItem, 4); }, "4", "6"},
            {"WD saved again unchanged", [&] { edit(si::DocClass::Withdrawal, kTenItem, 4); }, "4", "6"},
            {"RT saved again unchanged", [&] { edit(si::DocClass::Return, kNullItem, 4); }, "4", "6"},
            {"count of 7", [&] { count({{kTenItem, QStringLiteral("7")}}); }, "4", "7"},
            {"count equal to on-hand", [&] { count({{kNullItem, QStringLiteral("4")}}); }, "4", "7"},
        };
        // After each step the on-hand must equal both the expected values and the replay of the
        // stock card from opening balances 0 and 10. A movement that changes on-hand without a
        // matching stock-card row, or the reverse, fails here with the step's name.
        for (const Step& step : steps) {
            step.run();
            QVERIFY2(onHand(db, kNullItem) == step.nullItem, step.what);
            QVERIFY2(onHand(db, kTenItem) == step.tenItem, step.what);
            const QHash<QString, qint64> replayed = replay(db, {{kNullItem, 0}, {kTenItem, 10}});
            QVERIFY2(replayed.value(kNullItem) == step.nullItem.toLongLong(), step.what);
            QVERIFY2(replayed.value(kTenItem) == step.tenItem.toLongLong(), step.what);
        }

        // The first reversal of each class: minus the stored quantity and cost.
        for (const QString& cls : {QStringLiteral("WD"), QStringLiteral("RT")}) {
            // The earliest negative row per class is the reversal written by the first edit: the 3
            // units of document 1 taken back, with UnitCost holding the line cost 3 x 10.00
            // negated, and carrying TransNum 1 and PropNum P-77.
            const RowSet first = db.query(QStringLiteral("SELECT Quantity, UnitCost, TransNum, PropNum, UserID "
                                                         "FROM tbFAStockCard WHERE TransClass = :c AND Quantity < 0 "
                                                         "ORDER BY RecordNumber LIMIT 1"),
                                          {{QStringLiteral(":c"), cls}});
            QCOMPARE(first.size(), 1);
            QCOMPARE(Decimal::fromDatabase(first.value(0, 0), 0).toText(), QStringLiteral("-3"));
            QCOMPARE(Decimal::fromDatabase(first.value(0, 1), 2).toText(), QStringLiteral("-30.00"));
            QCOMPARE(first.text(0, QStringLiteral("TransNum")), QStringLiteral("1"));
            QCOMPARE(first.text(0, QStringLiteral("PropNum")), QStringLiteral("P-77"));
        }
        // A count records what it replaced.
        const RowSet adj = db.query(QStringLiteral("SELECT ItemID, Quantity, PreviousCount, UnitCost, TransNum "
                                                   "FROM tbFAStockCard WHERE TransClass = 'ADJ' ORDER BY RecordNumber"));
        // Both counts wrote an ADJ row, the second although it matched the on-hand. PreviousCount
        // holds the on-hand each count replaced (6 for the ten item, 4 for the NULL item), and
        // TransNum is an empty string.
        QCOMPARE(adj.size(), 2);
        QCOMPARE(Decimal::fromDatabase(adj.value(0, QStringLiteral("PreviousCount")), 0).toText(), QStringLiteral("6"));
        QCOMPARE(Decimal::fromDatabase(adj.value(1, QStringLiteral("PreviousCount")), 0).toText(), QStringLiteral("4"));
        QCOMPARE(Decimal::fromDatabase(adj.value(0, QStringLiteral("UnitCost")), 2).toText(), QStringLiteral("10.00"));
        QCOMPARE(adj.text(0, QStringLiteral("TransNum")), QString(""));
        // Only the edited documents' own numbers were rewritten.
        QCOMPARE(t.count(QStringLiteral("tbFAWDHeader")), 1);
        QCOMPARE(t.count(QStringLiteral("tbFARTHeader")), 1);
        QCOMPARE(t.count(QStringLiteral("tbFAWDDetails")), 1);
    }

    // The header keeps the document's total, the sum of the lines' costs,
    // and every line stores quantity times unit cost.
    void totalIsTheSumOfTheLineCosts() {
        TestDatabase t;
        prepare(t);
        const QString number =
            si::save(t.db(), request(si::DocClass::Withdrawal, si::SaveMode::New, {},
                                     {line(kTenItem, 2, "10.00"), line(kNullItem, 1, "5.00")}));
        // The header total is 2 x 10.00 + 1 x 5.00 = 25.00.
        QCOMPARE(Decimal::fromDatabase(t->scalar(QStringLiteral("SELECT totalCost FROM tbFAWDHeader WHERE WDNum = :n"),
                                                 {{QStringLiteral(":n"), number}}),
                                       2)
                     .toText(),
                 QStringLiteral("25.00"));
        // Stock-card UnitCost stores the line cost, so the first line shows 20.00 rather than its
        // unit cost of 10.00.
        const RowSet card = t->query(QStringLiteral("SELECT UnitCost FROM tbFAStockCard ORDER BY RecordNumber"));
        QCOMPARE(Decimal::fromDatabase(card.value(0, 0), 2).toText(), QStringLiteral("20.00"));
        QCOMPARE(Decimal::fromDatabase(card.value(1, 0), 2).toText(), QStringLiteral("5.00"));
    }

    // A save that fails part-way leaves nothing of itself: no header, no
    // line, no stock-card row, no change of on-hand; nor does a fraction.
    void aFailedSaveLeavesNothing() {
        TestDatabase t;
        prepare(t);
        // The header is stored; the first line's cost does not fit its column.
        si::SaveRequest r = request(si::DocClass::Withdrawal, si::SaveMode::New, {},
                                    {line(kTenItem, 1, "123456789012345678.91"),
                                     line(kNullItem, 1, "-123456789012345670.00")});
        // Any exception type is accepted here; what matters is that the header already inserted
        // does not survive, as checked below.
        QVERIFY_THROWS_EXCEPTION(std::exception, si::save(t.db(), r));
        r.document.lines = {line(kTenItem, 2, "10.00")};
        // line() takes a whole quantity, so the fraction 2.5 is set on the built line afterwards,
        // and the save must then fail with a DbError.
        r.document.lines[0].quantity = *Decimal::parse(QStringLiteral("2.5"), QLocale::c());
        QVERIFY_THROWS_EXCEPTION(DbError, si::save(t.db(), r));
        // Neither failed save left a header, detail or stock-card row, and the on-hand of 10 is as
        // before.
        for (const char* table : {"tbFAWDHeader", "tbFAWDDetails", "tbFAStockCard"}) QCOMPARE(t.count(table), 0);
        QCOMPARE(onHand(t.db(), kTenItem), QStringLiteral("10"));
        // A depth of 0 means neither failure left a transaction open on the connection.
        QCOMPARE(t->transactionDepth(), 0);
    }

    // Whichever caller hands them over, the save refuses a quantity below one
    // (a withdrawal of -4 would raise the on-hand), a negative cost and an
    // amount its column cannot keep, with the same message on both backends
    // and nothing written; so does the count for a negative or huge count.
    void quantitiesAndCostsOutsideTheirRangeAreRefused() {
        TestDatabase t;
        prepare(t);
        // Each case is tried as a withdrawal and as a return. The last case is a line cost out of
        // range although its unit cost is not: 100 x 1234567890123 = 123456789012300.00.
        const struct {
            qint64 quantity;
            const char* unitCost;
            const char* message;
        } cases[] = {
            {-4, "10", "The quantity of item SP-2 must be greater than zero (0)."},
            {0, "10", "The quantity of item SP-2 must be greater than zero (0)."},
            {2, "-1", "The unit cost of item SP-2 must not be negative."},
            {1, "12345678901234567", "The unit cost of item SP-2 12345678901234567.00 is out of range."},
            {100, "1234567890123", "The cost of item SP-2 123456789012300.00 is out of range."},
        };
        for (const auto& c : cases) {
            for (si::DocClass cls : {si::DocClass::Withdrawal, si::DocClass::Return}) {
                const si::SaveRequest r =
                    request(cls, si::SaveMode::New, {}, {line(kTenItem, c.quantity, QString::fromLatin1(c.unitCost))});
                try {
                    si::save(t.db(), r);
                    // QFAIL runs only if save returned. An exception of a type other than
                    // ConversionError escapes the catch and fails the test as well.
                    QFAIL(c.message);
                } catch (const ConversionError& e) {
                    QCOMPARE(e.message(), QString::fromLatin1(c.message));
                }
            }
        }
        const struct {
            const char* count;
            const char* message;
        } counts[] = {{"-5", "The count of row 2 (SP-2) must not be negative."},
                      {"12345678901234567", "The count of row 2 (SP-2) 12345678901234567.00 is out of range."}};
        for (const auto& c : counts) {
            try {
                // The first row, a valid count of 0, comes before the bad one. The message
                // therefore names row 2, and the nothing-written check below shows the first row
                // was not saved either.
                count_sheet::save(t.db(), {{kNullItem, "0"}, {kTenItem, QString::fromLatin1(c.count)}}, kUser, kToday,
                                  QLocale::c());
                QFAIL(c.message);
            } catch (const ConversionError& e) {
                QCOMPARE(e.message(), QString::fromLatin1(c.message));
            }
        }
        for (const char* table : {"tbFAWDHeader", "tbFAWDDetails", "tbFARTHeader", "tbFARTDetails", "tbFAStockCard"})
            QCOMPARE(t.count(table), 0);
        QCOMPARE(onHand(t.db(), kTenItem), QStringLiteral("10"));
        QCOMPARE(onHand(t.db(), kNullItem), QStringLiteral("NULL"));
        // A count of zero is a count.
        QCOMPARE(count_sheet::save(t.db(), {{kTenItem, "0"}}, kUser, kToday, QLocale::c()).saved, 1);
        QCOMPARE(onHand(t.db(), kTenItem), QStringLiteral("0"));
    }

    // The list: open documents, plus cancelled and posted ones by the flags,
    // newest first; an edit is refused for posted ("POSTED" also when
    // cancelled too) and cancelled ones; post and cancel set their flag on
    // header and lines and change no stock.
    void listFlagsRefusalsPostAndCancel() {
        TestDatabase t;
        prepare(t);
        Database& db = t.db();
        // Four withdrawals of 1 bring the on-hand to 6. Document 2 is posted, 3 cancelled, and 4
        // both posted and cancelled; posting 99, which does not exist, returns false. The stock
        // card keeps only the four save rows, and each flag is set on the detail lines of two
        // documents.
        for (int i = 0; i < 4; ++i)
            si::save(db, request(si::DocClass::Withdrawal, si::SaveMode::New, {}, {line(kTenItem, 1, "1.00")}));
        QVERIFY(si::post(db, si::DocClass::Withdrawal, QStringLiteral("2")));
        QVERIFY(si::cancel(db, si::DocClass::Withdrawal, QStringLiteral("3")));
        QVERIFY(si::post(db, si::DocClass::Withdrawal, QStringLiteral("4")));
        QVERIFY(si::cancel(db, si::DocClass::Withdrawal, QStringLiteral("4")));
        QVERIFY(!si::post(db, si::DocClass::Withdrawal, QStringLiteral("99")));
        QCOMPARE(onHand(db, kTenItem), QStringLiteral("6"));
        QCOMPARE(t.count(QStringLiteral("tbFAStockCard")), 4);
        QCOMPARE(t.count(QStringLiteral("tbFAWDDetails"), {{QStringLiteral("Posted"), 1}}), 2);
        QCOMPARE(t.count(QStringLiteral("tbFAWDDetails"), {{QStringLiteral("Cancelled"), 1}}), 2);

        // Document 1 is open, 3 cancelled, 2 posted and 4 both. Each flag adds the documents
        // carrying it, so 4 shows with either flag, newest first.
        const struct {
            bool cancelled, posted;
            QStringList numbers;
        } lists[] = {{false, false, {"1"}},
                     {true, false, {"4", "3", "1"}},
                     {false, true, {"4", "2", "1"}},
                     {true, true, {"4", "3", "2", "1"}}};
        for (const auto& l : lists) {
            const RowSet rows = si::list(db, si::DocClass::Withdrawal, {}, l.cancelled, l.posted);
            QStringList numbers;
            for (int i = 0; i < rows.size(); ++i) numbers << rows.text(i, QStringLiteral("WDNum"));
            QCOMPARE(numbers, l.numbers);
        }
        // Index n - 1 holds document n's refusal: empty for the open one, and POSTED for 4
        // although it is cancelled too.
        const QStringList refusals{"", "POSTED", "CANCELLED", "POSTED"};
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(si::editRefusal(db, si::DocClass::Withdrawal, QString::number(n)), refusals[n - 1]);
        // The returns keep their own list.
        QCOMPARE(si::list(db, si::DocClass::Return, {}, true, true).size(), 0);
    }

    // The load procedures give the entry window what it shows.
    void documentLoadsByClass() {
        TestDatabase t;
        prepare(t);
        const QString number = si::save(t.db(), request(si::DocClass::Return, si::SaveMode::New, {},
                                                        {line(kTenItem, 2, "10.50"), line(kNullItem, 1, "5.00")}));
        // Numbers are proposed per class: one saved return makes the next return 2, while
        // withdrawals still start at 1.
        QCOMPARE(si::proposedNumber(t.db(), si::DocClass::Return), QStringLiteral("2"));
        QCOMPARE(si::proposedNumber(t.db(), si::DocClass::Withdrawal), QStringLiteral("1"));
        const RowSet header = si::loadHeader(t.db(), si::DocClass::Return, number);
        QCOMPARE(header.size(), 1);
        QCOMPARE(header.text(0, QStringLiteral("TransType")), QStringLiteral("PR"));
        QCOMPARE(header.text(0, QStringLiteral("Purpose")), QStringLiteral("Ward's pump"));
        // The header total is 2 x 10.50 + 5.00 = 26.00.
        QCOMPARE(Decimal::fromDatabase(header.value(0, QStringLiteral("totalCost")), 2).toText(), QStringLiteral("26.00"));
        const RowSet lines = si::loadLines(t.db(), si::DocClass::Return, number);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.text(0, QStringLiteral("ItemID")), kTenItem);
        QCOMPARE(lines.text(0, QStringLiteral("item")), QStringLiteral("GASKET"));
        // In the loaded lines, UnitCost is the line cost 2 x 10.50 = 21.00 and CurUnitCost is the
        // unit cost 10.50.
        QCOMPARE(Decimal::fromDatabase(lines.value(0, QStringLiteral("UnitCost")), 2).toText(), QStringLiteral("21.00"));
        QCOMPARE(Decimal::fromDatabase(lines.value(0, QStringLiteral("CurUnitCost")), 2).toText(), QStringLiteral("10.50"));
        // A return's number does not find a withdrawal, and a number with a quote in it returns no
        // rows rather than an error.
        QVERIFY(si::loadHeader(t.db(), si::DocClass::Withdrawal, number).isEmpty());
        QVERIFY(si::loadHeader(t.db(), si::DocClass::Return, QStringLiteral("x'1")).isEmpty());
    }

    // The count: every count checked before anything is written; blank rows
    // skipped; halves rounded to the even neighbour.
    void countSheetChecksFirstAndSkipsBlankRows() {
        // Each typed text and the count it must parse to in the C locale. 7.5 rounds up to 8 and
        // 6.5 down to 6, the even neighbours. The group separator in 1,234.00 is accepted. -2
        // parses and is refused later by save. A lone sign or point gives no number.
        const struct {
            const char* typed;
            const char* count;   // "" for no number
        } counts[] = {{"7.5", "8"}, {"6.5", "6"}, {"1,234.00", "1234"}, {"-2", "-2"},
                      {"", ""},     {"+", ""},    {".", ""},            {"-", ""}};
        for (const auto& c : counts) {
            const std::optional<Decimal> value = count_sheet::countOf(QString::fromLatin1(c.typed), QLocale::c());
            QCOMPARE(value ? value->toText() : QString(""), QString::fromLatin1(c.count));
        }

        TestDatabase t;
        prepare(t);
        Database& db = t.db();
        // Row 2's + is not a number, so badRow names it, and the valid first row is not written
        // either.
        const count_sheet::SaveResult refused =
            count_sheet::save(db, {{kNullItem, "5"}, {kTenItem, "+"}}, kUser, kToday, QLocale::c());
        QCOMPARE(refused.badRow, 2);
        QCOMPARE(t.count(QStringLiteral("tbFAStockCard")), 0);
        QCOMPARE(onHand(db, kNullItem), QStringLiteral("NULL"));

        // The blank middle row is skipped and not counted in saved, and 7.5 is stored as 8.
        const count_sheet::SaveResult saved =
            count_sheet::save(db, {{kNullItem, "5"}, {"  ", ""}, {kTenItem, "7.5"}}, kUser, kToday, QLocale::c());
        QCOMPARE(saved.badRow, 0);
        QCOMPARE(saved.saved, 2);
        QCOMPARE(onHand(db, kNullItem), QStringLiteral("5"));
        QCOMPARE(onHand(db, kTenItem), QStringLiteral("8"));
        // PreviousCount records the NULL on-hand as 0 and the 10 that was replaced. The count's
        // PropNum is an empty string, not NULL.
        const RowSet card = t->query(QStringLiteral("SELECT PreviousCount, PropNum, UserID FROM tbFAStockCard "
                                                    "ORDER BY RecordNumber"));
        QCOMPARE(Decimal::fromDatabase(card.value(0, 0), 0).toText(), QStringLiteral("0"));
        QCOMPARE(Decimal::fromDatabase(card.value(1, 0), 0).toText(), QStringLiteral("10"));
        QCOMPARE(card.text(1, 1), QString(""));
        QVERIFY(!card.value(1, 1).isNull());
    }

    // The search lists the items whose name or code begins with the text,
    // its characters taken literally.
    void countSheetSearchMatchesTheStart() {
        TestDatabase t;
        prepare(t);
        // These added items put BO, % and _ in codes and names, to test that the search matches
        // only at the start and treats % and _ as plain characters.
        addItem(t, QStringLiteral("X-BO"), QStringLiteral("NUT BOLT"), 1);
        addItem(t, QStringLiteral("SP_9"), QStringLiteral("50% SOLUTION"), 1);
        const struct {
            const char* search;
            QStringList codes;
        } searches[] = {{"BO", {"SP-1"}}, {"SP-", {"SP-1", "SP-2"}}, {"50%", {"SP_9"}}, {"%", {}}, {"SP_", {"SP_9"}}};
        for (const auto& s : searches) {
            const RowSet rows = count_sheet::items(t.db(), QString::fromLatin1(s.search));
            QStringList codes;
            for (int i = 0; i < rows.size(); ++i) codes << rows.text(i, QStringLiteral("ItemID"));
            // The codes are sorted because the order of the rows is not under test.
            codes.sort();
            QCOMPARE(codes, s.codes);
        }
    }

    // Workstations saving withdrawals of one item at once: every document
    // gets its own number, every stock-card row its own record number, and
    // on-hand goes down by all of them.
    void concurrentWithdrawalsAllCount() {
        TestDatabase t;
        prepare(t);
        // Four workstations on PostgreSQL and two on other backends. Each saves 25 withdrawals of
        // 1 at 2.00 through its own connection from openAnother.
        const int workstations = TestDatabase::backend() == Backend::PostgreSQL ? 4 : 2;
        const int saves = 25;
        QMutex mutex;
        QStringList errors;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w) {
            // A failure is caught inside the thread and recorded under the mutex. It is checked on
            // the main thread after all joins, so the test macros run only there.
            threads.emplace_back([&, w] {
                try {
                    std::unique_ptr<Database> db = t.openAnother();
                    for (int i = 0; i < saves; ++i)
                        si::save(*db, request(si::DocClass::Withdrawal, si::SaveMode::New, {},
                                              {line(kTenItem, 1, "2.00")}));
                } catch (const std::exception& e) {
                    QMutexLocker lock(&mutex);
                    errors << QStringLiteral("workstation %1: %2").arg(w).arg(QString::fromUtf8(e.what()));
                }
            });
        }
        for (auto& th : threads) th.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        const int total = workstations * saves;
        QCOMPARE(t.count(QStringLiteral("tbFAWDHeader")), total);
        // With total headers, total distinct numbers and a maximum of total, the numbers are
        // exactly 1 to total, with no duplicates and no gaps.
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(DISTINCT WDNum) FROM tbFAWDHeader")).toInt(), total);
        QCOMPARE(t->scalar(QStringLiteral("SELECT MAX(WDNum) FROM tbFAWDHeader")).toInt(), total);
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(DISTINCT RecordNumber) FROM tbFAStockCard")).toInt(), total);
        // Every save took 1: for example 4 x 25 = 100 on PostgreSQL leaves 10 - 100 = -90, so the
        // on-hand may go negative.
        QCOMPARE(onHand(t.db(), kTenItem), QString::number(10 - total));
    }
};

// No widgets are used, so QTEST_GUILESS_MAIN runs the tests under a QCoreApplication.
QTEST_GUILESS_MAIN(TestStockIssues)
#include "tst_stockissues.moc"
