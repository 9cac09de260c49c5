/*
 * Tests how asset tags are built and numbered, from joining template parts up to the
 * `clsAssetManager` members that read the run-time settings. Every test builds its own
 * `TestDatabase`. The unnamed-namespace helpers write template, register and account rows directly
 * in SQL, so each case begins from a known counter and a known highest record number. The draw
 * rules checked in `seriesRules` are checked again in `takeSeriesIsDrawThenAdvance`, which uses
 * the same data to compare `takeSeries` with a rolled-back `nextSeries` plus
 * `advanceAccountSeries`. `storeAsNext` issues only while the counter, the highest record number
 * and the tag are as the caller last saw them.
 */
#include <QTest>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "platform/db/DateText.h"
#include "platform/ui/Ui.h"
#include "services/PropertyTags.h"
#include "services/clsAssetManager.h"

using namespace fa;

namespace {

// The template: active parts by id, in slot order; every other part inactive.
void setTemplate(Database& db, const QStringList& ids) {
    // Clearing every row first means only the listed ids end up active, and no stale SEQUENCE from
    // an earlier template is left behind.
    db.exec(QStringLiteral("UPDATE tbFABuildPropTag SET ACTIVE = '0', SEQUENCE = NULL"));
    // Slots are numbered from 1, so {"1","3","6"} gives part 1 slot 1, part 3 slot 2 and part 6
    // slot 3.
    for (int i = 0; i < ids.size(); ++i)
        db.exec(QStringLiteral("UPDATE tbFABuildPropTag SET ACTIVE = '1', SEQUENCE = :seq WHERE ID = :id"),
                {{QStringLiteral(":seq"), i + 1}, {QStringLiteral(":id"), ids[i]}});
}

// Only the record number, the tag and the stored time are written; storedAt is date text as the
// database holds it, for example "2024-02-01 08:00:00".
void addAsset(Database& db, qint64 recordNumber, const QString& propNum, const QString& storedAt) {
    db.exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, TransDate) VALUES (:r, :p, :at)"),
            {{QStringLiteral(":r"), recordNumber}, {QStringLiteral(":p"), propNum}, {QStringLiteral(":at"), storedAt}});
}

// The count is a QVariant so that an invalid QVariant stores a NULL counter, which the series
// rules treat separately from a number.
void addAccount(Database& db, const QString& code, const QVariant& count) {
    db.exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category, PropertyCount) VALUES (:c, 'Account', :n)"),
            {{QStringLiteral(":c"), code}, {QStringLiteral(":n"), count}});
}

// Returns the raw QVariant, so callers can tell a NULL counter from 0.
QVariant propertyCount(TestDatabase& t, const QString& code) {
    return t->scalar(QStringLiteral("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = :c"),
                     {{QStringLiteral(":c"), code}});
}

}  // namespace

class TestTags : public QObject {
    Q_OBJECT
private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        // Resetting in both init and cleanup keeps runtime() fields from one test out of the next;
        // several tests point gConnection at a local TestDatabase that no longer exists once the
        // test ends.
        resetRuntime();
    }
    void cleanup() { resetRuntime(); }

    // Putting the parts together: order, separators, empty parts, padding
    // and the client prefix. Account 0501, department 12, item " 345 ",
    // purchased 03/07/2024, series 42.
    void tagFromTemplate_data() {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("padTo");  // 0: padding off
        QTest::addColumn<bool>("clientPrefix");
        QTest::addColumn<QString>("expected");
        using L = QStringList;
        // Part 1 gives 0501, part 3 gives the year 2024 from 03/07/2024, and part 6 gives series
        // 42 padded to 5 as 00042.
        QTest::newRow("account year padded series") << L{"1", "3", "6"} << "-" << 5 << false << "0501-2024-00042";
        // The prefix is joined to the first part with the same separator.
        QTest::newRow("with client prefix") << L{"1", "3", "6"} << "-" << 5 << true << "CL-0501-2024-00042";
        // Part 4 gives the month 03 from 03/07/2024, and part 7 gives the item trimmed from " 345
        // " to "345".
        QTest::newRow("every part") << L{"1", "2", "3", "4", "6", "7"} << "/" << 0 << false << "0501/12/2024/03/42/345";
        QTest::newRow("order of the slots") << L{"6", "4", "1"} << "-" << 0 << false << "42-03-0501";
        QTest::newRow("no separator runs together") << L{"1", "6"} << "" << 0 << false << "050142";
        // Part 5 is empty with these values, yet both of its separators stay, which gives
        // "0501--42".
        QTest::newRow("empty part keeps its separators") << L{"1", "5", "6"} << "-" << 0 << false << "0501--42";
        // Part id 9 is not known, so it gives empty text and only its separator is left before the
        // series.
        QTest::newRow("unknown part is empty") << L{"9", "6"} << "-" << 0 << false << "-42";
        // The series "42" is wider than the width of 1 and is not cut.
        QTest::newRow("series longer than its width") << L{"6"} << "-" << 1 << false << "42";
        // With no parts, the series comes back as "42" even with padTo 5, so it is not padded in
        // this case.
        QTest::newRow("no parts: the series alone") << L{} << "-" << 5 << false << "42";
        QTest::newRow("no parts, client prefix") << L{} << "-" << 0 << true << "CL-42";
    }
    void tagFromTemplate() {
        QFETCH(QStringList, parts);
        QFETCH(QString, separator);
        QFETCH(int, padTo);
        QFETCH(bool, clientPrefix);
        QFETCH(QString, expected);
        tags::TagSettings s;
        s.separator = separator;
        s.padded = padTo > 0;
        s.seriesLength = padTo;
        s.clientPrefix = clientPrefix;
        s.clientName = QStringLiteral("CL");
        // The values in brace order are the account, 12, the purchase date as text, the untrimmed
        // item and the series.
        tags::TagValues v{QStringLiteral("0501"), QStringLiteral("12"), QStringLiteral("03/07/2024"),
                          QStringLiteral(" 345 "), QStringLiteral("42")};
        QCOMPARE(tags::composeTag(parts, v, s), expected);
    }

    void yearAndMonthNeedADate() {
        tags::TagSettings s;
        tags::TagValues v;
        v.purchaseDate = QStringLiteral("not a date");
        v.series = QStringLiteral("1");
        // The date is never read when neither part 3 nor part 4 is asked for, so a bad date passes
        // here. With default settings, the empty account and series "1" join to "1" with no
        // separator between them.
        QCOMPARE(tags::composeTag({QStringLiteral("1"), QStringLiteral("6")}, v, s), QStringLiteral("1"));
        // The year part needs the date to parse; "not a date" makes composeTag throw DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, tags::composeTag({QStringLiteral("3"), QStringLiteral("6")}, v, s));
        v.purchaseDate = QStringLiteral("2023-11-30 00:00:00");
        // A stored date with a time is accepted: part 4 gives 11 and part 3 gives 2023, which join
        // to "112023".
        QCOMPARE(tags::composeTag({QStringLiteral("4"), QStringLiteral("3")}, v, s), QStringLiteral("112023"));
    }

    // The series of the next tag by each rule. The register holds record
    // numbers 40 and 41 (one stored last year) unless the case says "empty";
    // account 0501 holds the count given.
    void seriesRules_data() {
        QTest::addColumn<bool>("assetWide");
        QTest::addColumn<bool>("padded");
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QVariant>("accountCount");
        QTest::addColumn<bool>("emptyRegister");
        QTest::addColumn<qint64>("highestRecord");
        QTest::addColumn<QString>("expected");
        const QString any = QStringLiteral("HOSP");
        const QString a = QStringLiteral("0501");
        // per account
        QTest::newRow("account: counter 9") << false << false << false << any << a << QVariant(9) << false << qint64(41) << "10";
        // A NULL counter counts as nothing drawn yet, so the first series is 1, as it is for an
        // account with no row.
        QTest::newRow("account: counter NULL") << false << false << false << any << a << QVariant() << false << qint64(41) << "1";
        QTest::newRow("account: no account row") << false << false << false << any << "9999" << QVariant(9) << false << qint64(41) << "1";
        QTest::newRow("account: padded") << false << true << false << any << a << QVariant(41) << false << qint64(41) << "00042";
        QTest::newRow("account: padded, counter NULL") << false << true << false << any << a << QVariant() << false << qint64(41) << "00001";
        // 40000 + 1 = 40001, so the counter is not held to 16 bits.
        QTest::newRow("account: beyond 16 bits") << false << false << false << any << a << QVariant(40000) << false << qint64(41) << "40001";
        // The yearly rule ignores the counter and counts the register's rows stored in the year of
        // today (2024). Only the highestRecord row falls in 2024, so 1 + 1 = 2.
        QTest::newRow("account: yearly counts this year's assets") << false << false << true << any << a << QVariant(9) << false << qint64(41) << "2";
        // over the whole register
        QTest::newRow("wide: highest plus one") << true << false << false << any << a << QVariant(9) << false << qint64(41) << "42";
        QTest::newRow("wide: empty register") << true << false << false << any << a << QVariant(9) << true << qint64(0) << "1";
        QTest::newRow("wide: padded") << true << true << false << any << a << QVariant(9) << false << qint64(41) << "00042";
        QTest::newRow("wide: padded, empty register") << true << true << false << any << a << QVariant(9) << true << qint64(0) << "00001";
        // 1234567 + 1 = 1234568 has 7 digits against a width of 5, and the padding keeps all of
        // them.
        QTest::newRow("wide: padded is never cut") << true << true << false << any << a << QVariant(9) << false << qint64(1234567) << "1234568";
        QTest::newRow("wide: 32766") << true << false << false << any << a << QVariant(9) << false << qint64(32766) << "32767";
        // 32767 + 1 goes on to 32768 and does not wrap.
        QTest::newRow("wide: 32767 goes on") << true << false << false << any << a << QVariant(9) << false << qint64(32767) << "32768";
        QTest::newRow("wide: padded 32766 goes on") << true << true << false << any << a << QVariant(9) << false << qint64(32766) << "32767";
        // The yearly result "2" comes back unpadded, even though padded is set.
        QTest::newRow("wide: yearly") << true << true << true << any << a << QVariant(9) << false << qint64(41) << "2";
        // For this site a padded register-wide draw adds two: 41 + 2 = 43. Without padding the
        // usual 42 is kept.
        QTest::newRow("wide: GIVNER padded adds two") << true << true << false << "GIVNER" << a << QVariant(9) << false << qint64(41) << "43";
        QTest::newRow("wide: GIVNER plain") << true << false << false << "GIVNER" << a << QVariant(9) << false << qint64(41) << "42";
        // Of the tags 699, 0501-2024-00041, 56010, 55001 and 1.5, only 699 counts here, so the
        // next series is 700, and it is not padded.
        QTest::newRow("wide: DWJ highest numeric property number") << true << true << false << "DWJ" << a << QVariant(9) << false << qint64(41) << "700";
    }
    void seriesRules() {
        QFETCH(bool, assetWide);
        QFETCH(bool, padded);
        QFETCH(bool, yearly);
        QFETCH(QString, site);
        QFETCH(QString, account);
        QFETCH(QVariant, accountCount);
        QFETCH(bool, emptyRegister);
        QFETCH(qint64, highestRecord);
        QFETCH(QString, expected);
        TestDatabase t(false);
        addAccount(t.db(), QStringLiteral("0501"), accountCount);
        if (!emptyRegister) {
            // Stored one hour before the year turns, so the yearly rule leaves it out when today
            // falls in 2024.
            addAsset(t.db(), 40, QStringLiteral("699"), QStringLiteral("2023-12-31 23:00:00"));
            // The only row stored in 2024; its record number sets the register-wide highest.
            addAsset(t.db(), highestRecord, QStringLiteral("0501-2024-00041"), QStringLiteral("2024-02-01 08:00:00"));
            // DWJ leaves out two numbers and anything that is not a number.
            addAsset(t.db(), 10, QStringLiteral("56010"), QStringLiteral("2023-01-01 00:00:00"));
            addAsset(t.db(), 11, QStringLiteral("55001"), QStringLiteral("2023-01-01 00:00:00"));
            // A tag with a decimal point, which the DWJ rule must skip as not a whole number.
            addAsset(t.db(), 12, QStringLiteral("1.5"), QStringLiteral("2023-01-01 00:00:00"));
        }
        tags::TagSettings s;
        s.assetWide = assetWide;
        s.padded = padded;
        s.yearly = yearly;
        s.seriesLength = 5;
        s.clientName = site;
        // The draw runs inside the caller's open transaction, as the issuing code does.
        Transaction tx(t.db());
        QCOMPARE(tags::nextSeries(t.db(), account, s, QDate(2024, 6, 1)), expected);
        QCOMPARE(t->transactionDepth(), 1);  // the caller's transaction, nothing left open beside it
    }

    // Drawing and raising at once gives the series and counter of the draw
    // followed by the raise, under every rule.
    void takeSeriesIsDrawThenAdvance_data() { seriesRules_data(); }
    void takeSeriesIsDrawThenAdvance() {
        QFETCH(bool, assetWide);
        QFETCH(bool, padded);
        QFETCH(bool, yearly);
        QFETCH(QString, site);
        QFETCH(QString, account);
        QFETCH(QVariant, accountCount);
        QFETCH(bool, emptyRegister);
        QFETCH(qint64, highestRecord);
        QFETCH(QString, expected);
        TestDatabase t(false);
        addAccount(t.db(), QStringLiteral("0501"), accountCount);
        if (!emptyRegister) {
            addAsset(t.db(), 40, QStringLiteral("699"), QStringLiteral("2023-12-31 23:00:00"));
            addAsset(t.db(), highestRecord, QStringLiteral("0501-2024-00041"), QStringLiteral("2024-02-01 08:00:00"));
            addAsset(t.db(), 10, QStringLiteral("56010"), QStringLiteral("2023-01-01 00:00:00"));
            addAsset(t.db(), 11, QStringLiteral("55001"), QStringLiteral("2023-01-01 00:00:00"));
            addAsset(t.db(), 12, QStringLiteral("1.5"), QStringLiteral("2023-01-01 00:00:00"));
        }
        tags::TagSettings s;
        s.assetWide = assetWide;
        s.padded = padded;
        s.yearly = yearly;
        s.seriesLength = 5;
        s.clientName = site;
        const QDate today(2024, 6, 1);
        QString drawn;
        QVariant drawnCount;
        {
            // The draw and the raise run in a transaction that is never committed, so they show
            // what takeSeries should give without keeping the raise.
            Transaction tx(t.db());
            drawn = tags::nextSeries(t.db(), account, s, today);
            // The raise is taken by 1 in every case, including the register-wide ones; drawnCount
            // keeps the counter as it stood after it.
            tags::advanceAccountSeries(t.db(), account, 1);
            drawnCount = propertyCount(t, QStringLiteral("0501"));
        }  // rolled back
        // Null-ness is compared apart from the value because a NULL counter reads as 0 through
        // toLongLong.
        QCOMPARE(propertyCount(t, QStringLiteral("0501")).isNull(), accountCount.isNull());
        if (!accountCount.isNull())
            QCOMPARE(propertyCount(t, QStringLiteral("0501")).toLongLong(), accountCount.toLongLong());
        Transaction tx(t.db());
        // takeSeries must hand back the same series and leave the same counter as the
        // draw-plus-raise above, and it must leave no transaction of its own open.
        QCOMPARE(tags::takeSeries(t.db(), account, s, today), drawn);
        QCOMPARE(drawn, expected);
        QCOMPARE(propertyCount(t, QStringLiteral("0501")).toString(), drawnCount.toString());
        QCOMPARE(propertyCount(t, QStringLiteral("0501")).isNull(), drawnCount.isNull());
        QCOMPARE(t->transactionDepth(), 1);
        tx.commit();
        // After the commit, the raise made by takeSeries is kept.
        QCOMPARE(propertyCount(t, QStringLiteral("0501")).toString(), drawnCount.toString());
    }

    // With no open transaction, takeSeries throws DbError before writing anything, so the counter
    // stays at 4.
    void takeSeriesOutsideATransactionIsRefused() {
        TestDatabase t(false);
        addAccount(t.db(), QStringLiteral("0501"), 4);
        tags::TagSettings s;
        QVERIFY_THROWS_EXCEPTION(DbError, tags::takeSeries(t.db(), QStringLiteral("0501"), s, QDate(2024, 6, 1)));
        QCOMPARE(propertyCount(t, QStringLiteral("0501")).toLongLong(), qint64(4));
    }

    // The next unit stored in one statement: only while the counter, the
    // register's highest record number and the tag are as the post last
    // left them, and the caller's condition holds; otherwise nothing at all
    // is written.
    void storeAsNextOnlyWhileNothingMoved_data() {
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<qint64>("highest");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("stored");
        // The :last parameter in this condition is bound only when a condition is given.
        const QString holds = QStringLiteral("EXISTS (SELECT 1 FROM tbFAAssetManager WHERE PropNum = :last)");
        // Counter 41 and highest record 7 match the seeded rows, and 0501-42 is not in the
        // register yet, so the row is stored.
        QTest::newRow("as left") << qint64(41) << qint64(7) << QStringLiteral("0501-42") << QString() << true;
        QTest::newRow("as left, the condition holds") << qint64(41) << qint64(7) << QStringLiteral("0501-42") << holds
                                                      << true;
        QTest::newRow("the condition fails") << qint64(41) << qint64(7) << QStringLiteral("0501-42")
                                             << QStringLiteral("NOT ") + holds << false;
        // The stored counter is 41, not 40, so the counter moved since the draw and nothing is
        // written.
        QTest::newRow("counter raised meanwhile") << qint64(40) << qint64(7) << QStringLiteral("0501-41") << QString()
                                                  << false;
        // The register already holds record 7, while the draw saw 6 as the highest.
        QTest::newRow("register written meanwhile") << qint64(41) << qint64(6) << QStringLiteral("0501-42") << QString()
                                                    << false;
        // 0501-7 is already the seeded row's tag.
        QTest::newRow("tag taken") << qint64(41) << qint64(7) << QStringLiteral("0501-7") << QString() << false;
    }
    void storeAsNextOnlyWhileNothingMoved() {
        QFETCH(qint64, counter);
        QFETCH(qint64, highest);
        QFETCH(QString, tag);
        QFETCH(QString, condition);
        QFETCH(bool, stored);
        TestDatabase t(false);
        addAccount(t.db(), QStringLiteral("0501"), 41);
        addAsset(t.db(), 7, QStringLiteral("0501-7"), QStringLiteral("2024-02-01 08:00:00"));
        const QString insert =
            QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID) SELECT :rec, :tag, :item");
        // The new record number is highest + 1; for 7 that is 8, the row read back further down.
        // The null QString item should store NULL.
        Params unit = {{QStringLiteral(":rec"), highest + 1},
                       {QStringLiteral(":tag"), tag},
                       {QStringLiteral(":item"), QString()}};
        if (!condition.isEmpty()) unit.append({QStringLiteral(":last"), QStringLiteral("0501-7")});
        bool answer = false;
        {
            // The transaction is opened on the register table with HoldStart::WithNextStatement
            // before storeAsNext runs inside it.
            Transaction tx(t.db(), QStringLiteral("tbFAAssetManager"), Database::HoldStart::WithNextStatement);
            answer = tags::storeAsNext(t.db(), insert, unit, QStringLiteral("0501"), tags::LastDraw{highest, counter}, tag,
                                       condition);
            tx.commit();
        }
        const bool server = TestDatabase::backend() == Backend::PostgreSQL;
        // Only the PostgreSQL backend may answer true. On any other backend even the "as left"
        // cases must give false.
        QCOMPARE(answer, stored && server);   // SQLite draws the usual way
        // A store also raises the account counter, from 41 to 42; a refusal leaves both the
        // counter and the register as seeded.
        QCOMPARE(propertyCount(t, QStringLiteral("0501")).toLongLong(), answer ? 42 : 41);
        QCOMPARE(t.count(QStringLiteral("tbFAAssetManager")), answer ? 2 : 1);
        if (answer) {
            const RowSet row = t->query(QStringLiteral("SELECT PropNum, ItemID FROM tbFAAssetManager WHERE RecordNumber = 8"));
            QCOMPARE(row.text(0, QStringLiteral("PropNum")), QStringLiteral("0501-42"));
            QVERIFY(row.value(0, QStringLiteral("ItemID")).isNull());
        }
        // Outside a transaction the numbers would not be held.
        if (server)
            QVERIFY_THROWS_EXCEPTION(DbError, tags::storeAsNext(t.db(), insert, unit, QStringLiteral("0501"),
                                                                tags::LastDraw{highest, counter}, tag));
    }

    // The member end to end, with the run-time settings and the template of
    // the database: the issued tag, then the account's counter advanced.
    void generateItemTagThenAdvanceTheAccount() {
        TestDatabase t(false);
        // gConnection points at this test's database; init and cleanup reset it before it dangles.
        runtime().gConnection = &t.db();
        runtime().gServerDate = QStringLiteral("06/01/24");
        runtime().gAssetTagSeparator = QStringLiteral("-");
        runtime().gPaddedTagSeries = true;
        runtime().gAssetSeriesLength = 5;
        // The template is account, year, series, so the counter of 41 should issue
        // 0501-2024-00042.
        setTemplate(t.db(), {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("6")});
        addAccount(t.db(), QStringLiteral("0501"), 41);

        Transaction save(t.db());  // the asset's save
        clsAssetManager am;
        const QString tag = am.GenerateItemTag(QStringLiteral("0501"), QStringLiteral("12"), QStringLiteral("03/07/2024"),
                                               QString(), QStringLiteral("345"));
        QCOMPARE(tag, QStringLiteral("0501-2024-00042"));
        QCOMPARE(propertyCount(t, QStringLiteral("0501")).toLongLong(), 41);  // writes nothing
        // "I" raises the counter by one, from 41 to 42. Issuing and raising are separate calls.
        am.IncDecreSeries(QStringLiteral("I"), QStringLiteral("0501"));
        QCOMPARE(propertyCount(t, QStringLiteral("0501")).toLongLong(), 42);

        runtime().gUseClientCodeAssetPrefix = true;
        runtime().gClientName = QStringLiteral("CL");
        // The counter is 42 now, so a drawn series would be 00043. The fourth argument "77" is
        // used as the series instead, still padded to 5. The ISO purchase date is also read for
        // the year.
        QCOMPARE(am.GenerateItemTag(QStringLiteral("0501"), {}, QStringLiteral("2024-03-07"), QStringLiteral("77"), {}),
                 QStringLiteral("CL-0501-2024-00077"));
    }

    void incDecreSeries() {
        TestDatabase t(false);
        runtime().gConnection = &t.db();
        // A NULL counter raised once becomes 1.
        addAccount(t.db(), QStringLiteral("0501"), QVariant());
        // The quote in this account code must reach the update as part of the value: the counter
        // goes 9, then 10, then back to 9 with "D".
        addAccount(t.db(), QStringLiteral("O'Neil"), 9);
        clsAssetManager am;
        am.IncDecreSeries(QStringLiteral("I"), QStringLiteral("0501"));
        QCOMPARE(propertyCount(t, QStringLiteral("0501")).toLongLong(), 1);
        am.IncDecreSeries(QStringLiteral("I"), QStringLiteral("O'Neil"));
        QCOMPARE(propertyCount(t, QStringLiteral("O'Neil")).toLongLong(), 10);
        am.IncDecreSeries(QStringLiteral("D"), QStringLiteral("O'Neil"));
        QCOMPARE(propertyCount(t, QStringLiteral("O'Neil")).toLongLong(), 9);
    }

    void nextItemCode() {
        TestDatabase t(false);
        runtime().gConnection = &t.db();
        Transaction save(t.db());  // the item's save
        clsAssetManager am;
        // With no items at all, the first code is 1.
        QCOMPARE(am.Get_NextItemCode(), qint64(1));
        for (const char* code : {"7", "12", "9", "ABC", "12A"})
            t->exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item) VALUES (:c, 'x')"),
                    {{QStringLiteral(":c"), QString::fromLatin1(code)}});
        // Only whole-number codes count: 7, 12 and 9 give a highest of 12, so 13. "ABC" and "12A"
        // are skipped.
        QCOMPARE(am.Get_NextItemCode(), qint64(13));
        t->exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item) VALUES ('40000', 'x')"));
        // 40000 + 1 = 40001, so the code is not held to 16 bits.
        QCOMPARE(am.Get_NextItemCode(), qint64(40001));
    }

    void itemSpecification() {
        TestDatabase t(false);
        runtime().gConnection = &t.db();
        // The stored specification holds a double quote, which must come back unchanged.
        t->exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, Specification) VALUES ('1', 'x', '14\" monitor')"));
        t->exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item) VALUES ('2', 'y')"));
        clsAssetManager am;
        QCOMPARE(am.GetItemSpecification(QStringLiteral("1")), QStringLiteral("14\" monitor"));
        // A NULL specification and an item with no row both give an empty string.
        QCOMPARE(am.GetItemSpecification(QStringLiteral("2")), QString());
        QCOMPARE(am.GetItemSpecification(QStringLiteral("3")), QString());

        // A failure is shown and gives an empty text.
        ui::UiScript ui;
        // Closing the connection makes the next lookup fail, which must show one critical message
        // through UiScript and return empty text.
        t->close();
        QCOMPARE(am.GetItemSpecification(QStringLiteral("1")), QString());
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, ui::Icon::Critical);
    }

    void maintenanceSequenceNames() {
        clsAssetManager am;
        // 0, 1 and 2 are the only indexes with names; 3 and -1 on either side give an empty
        // string.
        QCOMPARE(am.getMaintenanceSequence(0), QStringLiteral("MONTHLY"));
        QCOMPARE(am.getMaintenanceSequence(1), QStringLiteral("YEARLY"));
        QCOMPARE(am.getMaintenanceSequence(2), QStringLiteral("OTHER"));
        QCOMPARE(am.getMaintenanceSequence(3), QString());
        QCOMPARE(am.getMaintenanceSequence(-1), QString());
    }
};

QTEST_MAIN(TestTags)
#include "tst_tags.moc"
