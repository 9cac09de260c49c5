/*
 * Tests every way of drawing a number: the layout of document numbers from a NumberLayout, the
 * series in tbFALastTransNum with their padding and their yearly or monthly restarts, the line-key
 * counters in tbFALastSequence and spFA_IncrementSequence, tag, item code and property number
 * draws, and the existence checks of document numbers. Helpers set and read a series row and
 * insert request, order and receiving report headers whose stored dates drive the restart checks.
 * inTransaction runs a draw the way a save does, and one test proves each draw refuses to run
 * outside a transaction. Most tests open their own TestDatabase(false) and point the runtime's
 * connection and server date at it. Two tests draw from several threads at once, each with its own
 * connection, and check that no number repeats.
 */
#include <QMap>
#include <QMutex>
#include <functional>
#include <QSet>
#include <QTest>
#include <thread>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/mod_Global.h"
#include "platform/db/DateText.h"
#include "services/Numbering.h"
#include "services/PropertyTags.h"
#include "services/clsAssetManager.h"

using namespace fa;
using numbering::DocumentKind;

// Lets DocumentKind be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(fa::numbering::DocumentKind)

namespace {

// The values are bound, so a null QVariant stores NULL digits. Only an existing row changes; a
// name without a row is left as it is.
void setSeries(TestDatabase& t, const QString& name, const QVariant& series, const QVariant& digits,
               const QString& resetby) {
    t->exec(QStringLiteral("UPDATE tbFALastTransNum SET series = :s, digits = :d, resetby = :r WHERE TransName = :n"),
            {{QStringLiteral(":s"), series},
             {QStringLiteral(":d"), digits},
             {QStringLiteral(":r"), resetby},
             {QStringLiteral(":n"), name}});
}

// The stored series is the number the next draw will issue: after drawing 7 it reads 8.
qint64 seriesOf(TestDatabase& t, const QString& name) {
    return t->scalar(QStringLiteral("SELECT series FROM tbFALastTransNum WHERE TransName = :n"),
                     {{QStringLiteral(":n"), name}})
        .toLongLong();
}

// The table name picks the header; any name other than the request or order table writes a
// receiving report header. poType is stored only on order headers, where it separates purchase
// orders from job orders.
void addHeader(Database& db, const QString& table, const QString& number, const QString& storedAt,
               const QString& poType = {}) {
    if (table == QLatin1String("tbFAPOHeader"))
        db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, POType, TransDate) VALUES (:n, :type, :at)"),
                {{QStringLiteral(":n"), number}, {QStringLiteral(":type"), poType}, {QStringLiteral(":at"), storedAt}});
    else if (table == QLatin1String("tbFARIVHeader"))
        db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, TransDate) VALUES (:n, :at)"),
                {{QStringLiteral(":n"), number}, {QStringLiteral(":at"), storedAt}});
    else
        db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, TransDate) VALUES (:n, :at)"),
                {{QStringLiteral(":n"), number}, {QStringLiteral(":at"), storedAt}});
}

// Runs a draw the way a save does: inside a transaction that is committed.
template <typename Draw>
auto inTransaction(Database& db, Draw draw) {
    // If the draw throws, commit is never reached and the exception leaves through the
    // Transaction's destructor; badSeriesChangesNothing checks that no transaction stays open
    // afterwards.
    Transaction tx(db);
    auto drawn = draw();
    tx.commit();
    return drawn;
}

using DrawFunction = std::function<void(Database&)>;

// Every way of drawing a number, each of which must refuse to run outside a
// transaction.
const QMap<QString, DrawFunction>& drawFunctions() {
    // Built once on first use; its keys also name the data rows of
    // drawOutsideATransactionIsRefused.
    static const QMap<QString, DrawFunction> draws = [] {
        // A fixed day keeps the tag and series draws the same on every run.
        const QDate today(2024, 5, 2);
        tags::TagSettings perAccount;
        tags::TagSettings registerWide;
        registerWide.assetWide = true;
        tags::TagSettings yearly;
        yearly.yearly = true;
        QMap<QString, DrawFunction> d;
        d[QStringLiteral("document series")] = [=](Database& db) { numbering::drawSeries(db, QStringLiteral("REQUEST"), today); };
        d[QStringLiteral("document number")] = [](Database& db) {
            numbering::issueDocumentNumber(db, DocumentKind::PurchaseRequest);
        };
        // The clsAssetManager draws take no Database argument and use the runtime connection,
        // which the test points at the same database.
        d[QStringLiteral("RecheckLastTrans")] = [](Database&) { clsAssetManager().RecheckLastTrans(QStringLiteral("REQUEST")); };
        d[QStringLiteral("line counter")] = [](Database& db) { numbering::nextCounterValue(db, numbering::Counter::KeyNum); };
        d[QStringLiteral("GetAuto_RIVSequence")] = [](Database&) { clsAssetManager().GetAuto_RIVSequence(); };
        d[QStringLiteral("GetAuto_POSequence")] = [](Database&) { clsAssetManager().GetAuto_POSequence(); };
        d[QStringLiteral("GetAuto_CASequence")] = [](Database&) { clsAssetManager().GetAuto_CASequence(); };
        d[QStringLiteral("tag series per account")] = [=](Database& db) {
            tags::nextSeries(db, QStringLiteral("0501"), perAccount, today);
        };
        d[QStringLiteral("tag series over the register")] = [=](Database& db) {
            tags::nextSeries(db, QStringLiteral("0501"), registerWide, today);
        };
        d[QStringLiteral("yearly tag series")] = [=](Database& db) {
            tags::nextSeries(db, QStringLiteral("0501"), yearly, today);
        };
        // Only the account and the stored date are given; the other arguments are left empty.
        d[QStringLiteral("GenerateItemTag")] = [](Database&) {
            clsAssetManager().GenerateItemTag(QStringLiteral("0501"), {}, QStringLiteral("2024-05-02"), {}, {});
        };
        d[QStringLiteral("Get_NextItemCode")] = [](Database&) { clsAssetManager().Get_NextItemCode(); };
        d[QStringLiteral("SearchNewPropertyNumber")] = [](Database&) { clsAssetManager().SearchNewPropertyNumber(); };
        d[QStringLiteral("GetLastStockCardNumber")] = [](Database&) { GetLastStockCardNumber(); };
        return d;
    }();
    return draws;
}

}  // namespace

class TestNumbering : public QObject {
    Q_OBJECT
private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        // Each test sets its own connection, server date and prefixes, so none of them may reach
        // the next test.
        resetRuntime();
    }
    void cleanup() { resetRuntime(); }

    // The whole number of each kind of document, by site and settings; the
    // series number is 0005 and the date March 2024.
    void documentNumberLayout_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("withYear");   // setting 25
        QTest::addColumn<bool>("withMonth");  // setting 38
        QTest::addColumn<bool>("separateJO");  // setting 28
        QTest::addColumn<QString>("expected");
        const QString any = QStringLiteral("HOSP");
        const QString qrt = QStringLiteral("QRT");
        const QString tapew = QStringLiteral("TAPEW");
        const auto PR = DocumentKind::PurchaseRequest;
        const auto PO = DocumentKind::PurchaseOrder;
        const auto JO = DocumentKind::JobOrder;
        const auto RR = DocumentKind::ReceivingReport;
        QTest::newRow("PR year month") << PR << any << true << true << false << "PR-24-03-0005";
        QTest::newRow("PR year") << PR << any << true << false << false << "PR-24-0005";
        QTest::newRow("PR month") << PR << any << false << true << false << "PR-03-0005";
        QTest::newRow("PR plain") << PR << any << false << false << false << "PR-0005";
        // At the QRT site a request number leaves out year and month even when both settings are
        // on.
        QTest::newRow("PR QRT ignores year and month") << PR << qrt << true << true << false << "PR-0005";
        // With separate JO series the prefix is trimmed and written directly before the series,
        // with no separator, year or month.
        QTest::newRow("PO separate series") << PO << any << true << true << true << "PO0005";
        QTest::newRow("JO separate series") << JO << any << true << true << true << "JO0005";
        QTest::newRow("JO separate series QRT") << JO << qrt << true << true << true << "JO0005";
        QTest::newRow("PO QRT") << PO << qrt << true << true << false << "PO-24-03-0005";
        // At QRT, a job order without a separate series takes the purchase order prefix and
        // layout.
        QTest::newRow("JO QRT shares the order layout") << JO << qrt << false << true << false << "PO-03-0005";
        // At other sites a purchase order number has no prefix and only the year, even with the
        // month setting on.
        QTest::newRow("PO other site: year only") << PO << any << true << true << false << "24-0005";
        QTest::newRow("PO other site, no year") << PO << any << false << true << false << "0005";
        // A receiving report elsewhere has only its prefix; at TAPEW it follows the year and month
        // settings.
        QTest::newRow("RR") << RR << any << true << true << false << "RR-0005";
        QTest::newRow("RR TAPEW") << RR << tapew << true << true << false << "RR-24-03-0005";
        QTest::newRow("RR TAPEW month") << RR << tapew << false << true << false << "RR-03-0005";
    }
    void documentNumberLayout() {
        QFETCH(DocumentKind, kind);
        QFETCH(QString, site);
        QFETCH(bool, withYear);
        QFETCH(bool, withMonth);
        QFETCH(bool, separateJO);
        QFETCH(QString, expected);
        numbering::NumberLayout l;
        l.clientName = site;
        l.rivPrefix = QStringLiteral("PR");
        l.poPrefix = separateJO ? QStringLiteral(" PO ") : QStringLiteral("PO");  // trimmed when it stands alone
        l.joPrefix = QStringLiteral("JO ");
        l.caPrefix = QStringLiteral("RR");
        l.separator = QStringLiteral("-");
        l.yearLength = 2;
        l.withYear = withYear;
        l.withMonth = withMonth;
        l.separateJOSeries = separateJO;
        // The year part is the date's year cut to yearLength digits, and the month part has two
        // digits.
        QCOMPARE(numbering::composeDocumentNumber(kind, QStringLiteral("0005"), l, QDate(2024, 3, 15)), expected);
    }

    void prefixAndYearVariants_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("yearLength");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no prefix") << QString() << QStringLiteral("-") << 2 << "24-03-0005";
        QTest::newRow("four-digit year") << QStringLiteral("PR") << QStringLiteral("/") << 4 << "PR/2024/03/0005";
        // With a year length of 0 the year part is empty but its separator stays, leaving two
        // separators in a row.
        QTest::newRow("year length 0 keeps its separator") << QStringLiteral("PR") << QStringLiteral("-") << 0
                                                           << "PR--03-0005";
        // With no separator the parts run together directly.
        QTest::newRow("no separator") << QStringLiteral("PR") << QString() << 2 << "PR24030005";
    }
    void prefixAndYearVariants() {
        QFETCH(QString, prefix);
        QFETCH(QString, separator);
        QFETCH(int, yearLength);
        QFETCH(QString, expected);
        numbering::NumberLayout l;
        l.rivPrefix = prefix;
        l.separator = separator;
        l.yearLength = yearLength;
        l.withYear = l.withMonth = true;
        QCOMPARE(numbering::composeDocumentNumber(DocumentKind::PurchaseRequest, QStringLiteral("0005"), l,
                                                  QDate(2024, 3, 1)),
                 expected);
    }

    // Drawing from a series: padding and what is left for the next draw.
    void drawPadsAndAdvances_data() {
        QTest::addColumn<QVariant>("series");
        QTest::addColumn<QVariant>("digits");
        QTest::addColumn<QString>("issued");
        QTest::newRow("three digits") << QVariant(7) << QVariant(3) << "007";
        // NULL digits count as 1, so 7 is issued without padding.
        QTest::newRow("digits NULL counts as 1") << QVariant(7) << QVariant() << "7";
        QTest::newRow("digits 0 plain") << QVariant(42) << QVariant(0) << "42";
        // A series longer than its digits is issued in full, never cut.
        QTest::newRow("longer than digits") << QVariant(12345) << QVariant(3) << "12345";
        // 40000 does not fit a signed 16-bit integer; it must still be padded to six digits and
        // advanced to 40001.
        QTest::newRow("beyond 16 bits") << QVariant(40000) << QVariant(6) << "040000";
    }
    void drawPadsAndAdvances() {
        QFETCH(QVariant, series);
        QFETCH(QVariant, digits);
        QFETCH(QString, issued);
        TestDatabase t(false);
        runtime().gConnection = &t.db();
        // The runtime server date is text as month, day and two-digit year.
        runtime().gServerDate = QStringLiteral("03/15/24");
        setSeries(t, QStringLiteral("RECEIVE"), series, digits, QStringLiteral("NONE"));
        clsAssetManager am;
        // RecheckLastTrans returns the padded number it issues and writes the next one to the
        // series in the same transaction.
        QCOMPARE(inTransaction(t.db(), [&] { return am.RecheckLastTrans(QStringLiteral("RECEIVE"), 0); }), issued);
        QCOMPARE(seriesOf(t, QStringLiteral("RECEIVE")), series.toLongLong() + 1);
        // GetLastTransaction returns the stored series as plain text, without padding.
        QCOMPARE(am.GetLastTransaction(QStringLiteral("RECEIVE")), QString::number(series.toLongLong() + 1));
    }

    // A yearly series restarts at the first draw of a new year, again at
    // every draw until a document of the new year is stored, then goes on.
    void seriesRestartsAtANewYear() {
        TestDatabase t(false);
        runtime().gConnection = &t.db();
        runtime().gServerDate = QStringLiteral("01/05/25");
        // A yearly series standing at 250, whose last request was stored in the year before the
        // runtime date.
        setSeries(t, QStringLiteral("REQUEST"), 250, 4, QStringLiteral("year"));
        addHeader(t.db(), QStringLiteral("tbFARIVHeader"), QStringLiteral("PR-24-0249"),
                  QStringLiteral("2024-12-30 16:00:00"));
        clsAssetManager am;
        // The first draw of the new year restarts: it issues 0001 and stores 2.
        QCOMPARE(inTransaction(t.db(), [&] { return am.RecheckLastTrans(QStringLiteral("REQUEST"), 0); }),
                 QStringLiteral("0001"));
        QCOMPARE(seriesOf(t, QStringLiteral("REQUEST")), 2);
        // No request of the new year is stored yet, so the restart happens again and 0001 is
        // issued a second time; the stored counter alone does not decide.
        QCOMPARE(inTransaction(t.db(), [&] { return am.RecheckLastTrans(QStringLiteral("REQUEST"), 0); }),
                 QStringLiteral("0001"));
        // Once a request of the new year is stored, the series goes on from the counter: 0002.
        addHeader(t.db(), QStringLiteral("tbFARIVHeader"), QStringLiteral("PR-25-0001"),
                  QStringLiteral("2025-01-05 09:00:00"));
        QCOMPARE(inTransaction(t.db(), [&] { return am.RecheckLastTrans(QStringLiteral("REQUEST"), 0); }),
                 QStringLiteral("0002"));
    }

    // Which headers count for the restart of each series, by month.
    void restartLooksAtItsOwnDocuments_data() {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("poType");
        QTest::addColumn<bool>("restarts");
        // JOBORDER counts only order headers of type 2, so a type 1 order this month does not stop
        // the restart.
        QTest::newRow("JOBORDER: a purchase order this month does not count")
            << "JOBORDER" << "tbFAPOHeader" << "1" << true;
        QTest::newRow("JOBORDER: a job order this month counts") << "JOBORDER" << "tbFAPOHeader" << "2" << false;
        // ORDER counts a job order of this month as one of its own documents.
        QTest::newRow("ORDER: a job order this month counts") << "ORDER" << "tbFAPOHeader" << "2" << false;
        QTest::newRow("RECEIVE: a receiving report this month") << "RECEIVE" << "tbFACAHeader" << "" << false;
        // RECEIVE counts only receiving report headers; a request this month still leaves it to
        // restart.
        QTest::newRow("RECEIVE: a request this month does not count") << "RECEIVE" << "tbFARIVHeader" << "" << true;
    }
    void restartLooksAtItsOwnDocuments() {
        QFETCH(QString, series);
        QFETCH(QString, table);
        QFETCH(QString, poType);
        QFETCH(bool, restarts);
        TestDatabase t(false);
        const QDate today(2024, 3, 10);
        // Every series had a document last month.
        addHeader(t.db(), QStringLiteral("tbFAPOHeader"), QStringLiteral("JO-OLD"), QStringLiteral("2024-02-28 10:00:00"),
                  QStringLiteral("2"));
        // Last month's documents make sure that each series has something to restart from.
        addHeader(t.db(), QStringLiteral("tbFACAHeader"), QStringLiteral("RR-OLD"), QStringLiteral("2024-02-28 10:00:00"));
        // Stored at midnight on the first of the month, the earliest time that still counts as
        // this month.
        addHeader(t.db(), table, QStringLiteral("NEW"), QStringLiteral("2024-03-01 00:00:00"), poType);
        // A monthly series at 20 with three digits: a restart issues 001, going on issues 020.
        setSeries(t, series, 20, 3, QStringLiteral("month"));
        QCOMPARE(inTransaction(t.db(), [&] { return numbering::drawSeries(t.db(), series, today); }),
                 restarts ? QStringLiteral("001") : QStringLiteral("020"));
    }

    void noDocumentsMeansNoRestart() {
        TestDatabase t(false);
        // A yearly series with no stored documents at all goes on from 9 instead of restarting.
        setSeries(t, QStringLiteral("ORDER"), 9, 2, QStringLiteral("year"));
        QCOMPARE(inTransaction(t.db(), [&] { return numbering::drawSeries(t.db(), QStringLiteral("ORDER"), QDate(2024, 1, 1)); }),
                 QStringLiteral("09"));
    }

    // A run started on New Year's Eve keeps "today" past midnight: its numbers
    // carry last year's year part, so the series must not restart under them.
    void runPastMidnightOnNewYearsEveDoesNotReissue() {
        TestDatabase t(false);
        runtime().gConnection = &t.db();
        runtime().gServerDate = QStringLiteral("12/31/24");
        runtime().gRIVPrefix = QStringLiteral("PR");
        runtime().gPrefixSeparator = QStringLiteral("-");
        runtime().gYearLength = 2;
        runtime().gNumberWithYear = true;
        // The last request of that year is 0250 and the series stands at 251.
        setSeries(t, QStringLiteral("REQUEST"), 251, 4, QStringLiteral("year"));
        addHeader(t.db(), QStringLiteral("tbFARIVHeader"), QStringLiteral("PR-24-0250"),
                  QStringLiteral("2024-12-31 23:58:00"));
        // The server's clock is well past that New Year's Eve by now.
        QVERIFY(datetext::fromStored(t->serverNow()).date() > QDate(2024, 12, 31));
        // The restart and the year part follow the runtime server date, not the database clock
        // checked above, so the series goes on to 0251 with that year's year part.
        QCOMPARE(inTransaction(t.db(), [&] { return numbering::issueDocumentNumber(t.db(), DocumentKind::PurchaseRequest); }),
                 QStringLiteral("PR-24-0251"));
    }

    void badSeriesChangesNothing_data() {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("resetby");
        // REQUEST is valid here, but the draw names a series with no row.
        QTest::newRow("no such series") << "TRANSFER" << "NONE";
        QTest::newRow("unknown date part") << "REQUEST" << "fortnight";
        // "none" in lower case is refused; only the exact rule names are accepted.
        QTest::newRow("reset rule is case-sensitive") << "REQUEST" << "none";
    }
    void badSeriesChangesNothing() {
        QFETCH(QString, series);
        QFETCH(QString, resetby);
        TestDatabase t(false);
        setSeries(t, QStringLiteral("REQUEST"), 5, 3, resetby);
        const QDate today(2024, 3, 1);
        // The failing draw throws, and inTransaction's uncommitted transaction is undone as it
        // unwinds.
        QVERIFY_THROWS_EXCEPTION(DbError, inTransaction(t.db(), [&] { return numbering::drawSeries(t.db(), series, today); }));
        // The series row keeps its value, so the failed draw changed nothing.
        QCOMPARE(seriesOf(t, QStringLiteral("REQUEST")), 5);
        QCOMPARE(t->transactionDepth(), 0);
    }

    // The draw belongs to the caller's transaction: undone with it.
    void drawIsUndoneWithTheCallersTransaction() {
        TestDatabase t(false);
        setSeries(t, QStringLiteral("ORDER"), 30, 4, QStringLiteral("NONE"));
        {
            Transaction tx(t.db());
            // Inside the caller's transaction the draw issues 0030 and writes 31.
            QCOMPARE(numbering::drawSeries(t.db(), QStringLiteral("ORDER"), QDate(2024, 3, 1)), QStringLiteral("0030"));
            // The draw opened no transaction of its own; it runs inside the one the caller holds.
            QCOMPARE(t->transactionDepth(), 1);
            // no commit: the save failed
        }
        // The block ended without commit, so the written 31 was rolled back with it.
        QCOMPARE(seriesOf(t, QStringLiteral("ORDER")), 30);
    }

    void lineKeys() {
        TestDatabase t(false);
        runtime().gConnection = &t.db();
        runtime().gServerDate = QStringLiteral("06/30/24");
        // POSequence 41 and CASequence 99999 set the line keys expected below.
        t->exec(QStringLiteral("UPDATE tbFALastSequence SET RIVSequence = 9, POSequence = 41, CASequence = 99999"));
        clsAssetManager am;
        // A line key is the four-digit year of the server date followed by the counter plus one:
        // 41 gives 42.
        QCOMPARE(inTransaction(t.db(), [&] { return am.GetAuto_POSequence(); }), QStringLiteral("202442"));
        // The getter only reads; the counter still stands at 41, so the same key comes back.
        QCOMPARE(inTransaction(t.db(), [&] { return am.GetAuto_POSequence(); }), QStringLiteral("202442"));  // nothing written
        QCOMPARE(inTransaction(t.db(), [&] { return am.GetAuto_RIVSequence(); }), QStringLiteral("202410"));
        // 99999 plus one gives 100000 in full, with no fixed width for the counter part.
        QCOMPARE(inTransaction(t.db(), [&] { return am.GetAuto_CASequence(); }), QStringLiteral("2024100000"));
        // Code 3 advances POSequence, so the next purchase order key ends in 43.
        t->call(QStringLiteral("spFA_IncrementSequence"), {QStringLiteral("3")});
        QCOMPARE(inTransaction(t.db(), [&] { return am.GetAuto_POSequence(); }), QStringLiteral("202443"));

        t->exec(QStringLiteral("DELETE FROM tbFALastSequence"));
        // With no counter row the counter counts as 0, and the key ends in 1.
        QCOMPARE(inTransaction(t.db(), [&] { return am.GetAuto_RIVSequence(); }), QStringLiteral("20241"));
    }

    void incrementSequenceAdvancesTheCounterOfItsCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("column");
        QTest::newRow("1") << "1" << "RIVSequence";
        QTest::newRow("2") << "2" << "CASequence";
        QTest::newRow("3") << "3" << "POSequence";
        QTest::newRow("4") << "4" << "KeyNum";
        QTest::newRow("7") << "7" << "amsequence";
        QTest::newRow("8") << "8" << "GatePassSequence";
        QTest::newRow("9") << "9" << "mrnum";
    }
    void incrementSequenceAdvancesTheCounterOfItsCode() {
        QFETCH(QString, code);
        QFETCH(QString, column);
        TestDatabase t(false);
        // The sum of all eight counters, pdeptsequence included, shows whether anything besides
        // the one named column moved.
        const QString all = QStringLiteral(
            "SELECT RIVSequence + CASequence + POSequence + KeyNum + amsequence + GatePassSequence + mrnum + "
            "pdeptsequence FROM tbFALastSequence");
        const RowSet r = t->call(QStringLiteral("spFA_IncrementSequence"), {code});
        // The procedure returns the new value in a column named Sequence; from a counter at 0 that
        // is 1.
        QCOMPARE(r.value(0, QStringLiteral("Sequence")).toLongLong(), 1);
        QCOMPARE(t->scalar(QStringLiteral("SELECT %1 FROM tbFALastSequence").arg(column)).toLongLong(), 1);
        QCOMPARE(t->scalar(all).toLongLong(), 1);  // no other counter moved
    }

    void incrementSequenceRefusesOtherCodes() {
        TestDatabase t(false);
        // Codes 5 and 6, an empty code, and a code with a quote all raise DbError.
        for (const char* code : {"5", "6", "", "1'; --"})
            QVERIFY_THROWS_EXCEPTION(DbError, t->call(QStringLiteral("spFA_IncrementSequence"), {QString::fromLatin1(code)}));
    }

    void incrementSequenceStartsAMissingRow() {
        TestDatabase t(false);
        t->exec(QStringLiteral("DELETE FROM tbFALastSequence"));
        // The first call creates the missing row and the second advances it, so the counter ends
        // at 2.
        t->call(QStringLiteral("spFA_IncrementSequence"), {QStringLiteral("2")});
        t->call(QStringLiteral("spFA_IncrementSequence"), {QStringLiteral("2")});
        QCOMPARE(t->scalar(QStringLiteral("SELECT CASequence FROM tbFALastSequence")).toLongLong(), 2);
    }

    // A number drawn outside a transaction would be unique only until the
    // next statement: every draw refuses, and nothing moves.
    void drawOutsideATransactionIsRefused_data() {
        QTest::addColumn<QString>("draw");
        // One row per entry of the draw map, named by its key.
        for (const QString& name : drawFunctions().keys()) QTest::newRow(qPrintable(name)) << name;
    }
    void drawOutsideATransactionIsRefused() {
        QFETCH(QString, draw);
        TestDatabase t(false);
        runtime().gConnection = &t.db();
        // The server date is set for the clsAssetManager draws, which read it from the runtime.
        runtime().gServerDate = QStringLiteral("05/02/24");
        // Account 0501 has a row with PropertyCount 4 for the tag draws to read.
        t->exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, PropertyCount) VALUES ('0501', 4)"));
        setSeries(t, QStringLiteral("REQUEST"), 8, 4, QStringLiteral("NONE"));
        try {
            drawFunctions()[draw](t.db());
            // Reached only if the draw returned normally, which is the failure under test.
            QFAIL("the draw ran outside a transaction");
        } catch (const DbError& e) {
            // The refusal must be the transaction check, identified by its message, and not some
            // other DbError.
            QVERIFY2(e.message().contains(QLatin1String("inside an open transaction")), qPrintable(e.message()));
        }
        QCOMPARE(t->transactionDepth(), 0);
        // The request series is still 8, so a refused draw leaves nothing written.
        QCOMPARE(seriesOf(t, QStringLiteral("REQUEST")), 8);
        // Inside one, the same draw runs.
        inTransaction(t.db(), [&] {
            // The same draw succeeds inside a committed transaction; the true is only a value for
            // inTransaction to return.
            drawFunctions()[draw](t.db());
            return true;
        });
    }

    void checkExist() {
        TestDatabase t(false);
        runtime().gConnection = &t.db();
        // A number with an apostrophe must still be found by its exact text.
        addHeader(t.db(), QStringLiteral("tbFARIVHeader"), QStringLiteral("PR-O'Neil"), QStringLiteral("2024-01-01 00:00:00"));
        addHeader(t.db(), QStringLiteral("tbFAPOHeader"), QStringLiteral("PO-1"), QStringLiteral("2024-01-01 00:00:00"),
                  QStringLiteral("1"));
        addHeader(t.db(), QStringLiteral("tbFACAHeader"), QStringLiteral("RR-1"), QStringLiteral("2024-01-01 00:00:00"));
        clsAssetManager am;
        QVERIFY(am.CheckExistPR(QStringLiteral("PR-O'Neil")));
        // Text holding quotes and OR is compared as a value, matches no number, and answers false.
        QVERIFY(!am.CheckExistPR(QStringLiteral("PR-1' OR '1'='1")));
        QVERIFY(am.CheckExistPO(QStringLiteral("PO-1")));
        QVERIFY(!am.CheckExistPO(QStringLiteral("PO-2")));
        QVERIFY(am.CheckExistCA(QStringLiteral("RR-1")));
        QVERIFY(!am.CheckExistCA(QStringLiteral("RR-2")));
        // A transaction name with no row reads as "1".
        QCOMPARE(am.GetLastTransaction(QStringLiteral("NOSUCH")), QStringLiteral("1"));
    }

    // Several workstations drawing at once, each drawing and storing inside
    // one transaction, never get the same number: 8 x 50 on PostgreSQL,
    // 2 x 50 on SQLite.
    void workstationsDrawingAtOnceGetDifferentNumbers_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("request numbers") << "request";
        QTest::newRow("order line keys") << "line";
        QTest::newRow("tag series per account") << "tag";
        QTest::newRow("item codes") << "item";
        QTest::newRow("property numbers") << "property";
    }
    void workstationsDrawingAtOnceGetDifferentNumbers() {
        QFETCH(QString, what);
        TestDatabase t(false);
        // A yearly series from 1 with six digits; the stored request headers of the same day keep
        // it from restarting between draws.
        setSeries(t, QStringLiteral("REQUEST"), 1, 6, QStringLiteral("year"));
        // A NULL PropertyCount makes the tag series start from nothing.
        t->exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, PropertyCount) VALUES ('0501', NULL)"));
        // Eight workstations on PostgreSQL, two on SQLite.
        const int workstations = TestDatabase::backend() == Backend::PostgreSQL ? 8 : 2;
        const int draws = 50;
        const QDate today(2024, 5, 2);

        // Guards the shared number and error lists, which every thread appends to when it ends.
        QMutex mutex;
        QStringList numbers;
        QStringList errors;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w) {
            // The lambda takes the shared state by reference and its own workstation number by
            // value.
            threads.emplace_back([&, w] {
                QStringList mine;
                try {
                    // A connection belongs to the thread that opens it.
                    std::unique_ptr<Database> db = t.openAnother();
                    for (int i = 0; i < draws; ++i) {
                        // Each draw and its store share one transaction, so the next draw already
                        // sees the stored row or counter.
                        Transaction tx(*db);
                        QString n;
                        if (what == QLatin1String("request")) {
                            n = numbering::drawSeries(*db, QStringLiteral("REQUEST"), today);
                            // Minutes and seconds come from the workstation and the draw, so every
                            // header is stored at a different time of the same day.
                            addHeader(*db, QStringLiteral("tbFARIVHeader"), n, datetext::toStored(QDateTime(today, QTime(9, w, i))));
                        } else if (what == QLatin1String("line")) {
                            // The key is read from POSequence and the counter advanced in the same
                            // transaction before the commit.
                            n = numbering::lineKey(today, numbering::nextCounterValue(*db, numbering::Counter::POSequence));
                            db->call(QStringLiteral("spFA_IncrementSequence"), {QStringLiteral("3")});
                        } else if (what == QLatin1String("tag")) {
                            tags::TagSettings s;
                            n = tags::nextSeries(*db, QStringLiteral("0501"), s, today);
                            // The tag series is read, then the account's counter is raised by one
                            // in a separate call.
                            tags::advanceAccountSeries(*db, QStringLiteral("0501"), 1);
                        } else if (what == QLatin1String("item")) {
                            n = QString::number(tags::nextItemCode(*db));
                            // The new code is stored as a master row, which the next item code
                            // draw counts.
                            db->exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item) VALUES (:c, 'x')"),
                                     {{QStringLiteral(":c"), n}});
                        } else {
                            n = tags::nextPropertyNumber(*db);
                            // The property number is also the record number, so a repeated number
                            // would also clash on RecordNumber.
                            db->exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum) VALUES (:r, :p)"),
                                     {{QStringLiteral(":r"), n.toLongLong()}, {QStringLiteral(":p"), n}});
                        }
                        tx.commit();
                        mine << n;
                    }
                } catch (const DbError& e) {
                    QMutexLocker lock(&mutex);
                    errors << QStringLiteral("workstation %1: %2").arg(w).arg(e.message());
                }
                // What the workstation drew before an error is still added, so the count check
                // below also shows lost draws.
                QMutexLocker lock(&mutex);
                numbers << mine;
            });
        }
        for (auto& th : threads) th.join();

        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(numbers.size(), workstations * draws);
        // The set drops repeats; its size equal to the number of draws proves that no two draws
        // got the same number.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), workstations * draws);
        if (what == QLatin1String("request")) {
            // The series started at 1, so after every draw it stands one past their count.
            QCOMPARE(seriesOf(t, QStringLiteral("REQUEST")), workstations * draws + 1);
            QCOMPARE(t.count(QStringLiteral("tbFARIVHeader")), workstations * draws);
        }
    }

    // The per-account series drawn and raised in one statement: several
    // workstations at once never get the same series, and the counter ends
    // at the number of draws.
    void workstationsTakingTheAccountSeriesAtOnceGetDifferentNumbers() {
        TestDatabase t(false);
        t->exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, PropertyCount) VALUES ('0501', NULL)"));
        const int workstations = TestDatabase::backend() == Backend::PostgreSQL ? 8 : 2;
        const int draws = 50;
        const QDate today(2024, 5, 2);
        QMutex mutex;
        QStringList numbers;
        QStringList errors;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w) {
            threads.emplace_back([&, w] {
                QStringList mine;
                try {
                    std::unique_ptr<Database> db = t.openAnother();
                    for (int i = 0; i < draws; ++i) {
                        Transaction tx(*db);
                        // takeSeries draws and raises the counter together, with no separate
                        // advance call as in the tag case above.
                        const QString n = tags::takeSeries(*db, QStringLiteral("0501"), tags::TagSettings(), today);
                        tx.commit();
                        mine << n;
                    }
                } catch (const DbError& e) {
                    QMutexLocker lock(&mutex);
                    errors << QStringLiteral("workstation %1: %2").arg(w).arg(e.message());
                }
                QMutexLocker lock(&mutex);
                numbers << mine;
            });
        }
        for (auto& th : threads) th.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(numbers.size(), workstations * draws);
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), workstations * draws);
        // From NULL, the counter ends at exactly the number of draws, so no draw was lost or
        // counted twice.
        QCOMPARE(t->scalar(QStringLiteral("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '0501'")).toLongLong(),
                 qint64(workstations * draws));
    }
};

// Builds main, which runs each private slot in turn with its data rows.
QTEST_MAIN(TestNumbering)
#include "tst_numbering.moc"
