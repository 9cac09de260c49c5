/*
 * Tests gate-pass storage through gp: saving new passes with their lines and the counter, loading,
 * editing, changing status, listing by status and date range, looking up a typed number, and
 * printing. Each test calls open(), which builds a new demo database and uses the fixture's
 * prepare to point the run-time state at it and add the three items; cleanup drops that database
 * and resets the run-time state. The helpers lines and column turn results into string lists so
 * whole passes compare at once. A private routine saves from several threads, each with its own
 * connection, to check that numbers stay distinct while saves overlap.
 */
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "../reporting/ReportTestKit.h"
#include "GatePassFixture.h"
#include "core/mod_Report.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"

using namespace fa;
using namespace gatepass_fixture;

namespace {

// Lines of a pass in stored order: item, quantity, remarks, property, receiving number.
QStringList lines(Database& db, qint64 number) {
    // Ordered by detail id, so the list follows the order in which the lines were inserted.
    const RowSet rows = db.query(QStringLiteral("SELECT GLCode, Quantity, Remarks, PropNum, RRNum FROM tbFAGatePassDetail "
                                                "WHERE GatePassNum = :n ORDER BY GatePassDetailID"),
                                 {{QStringLiteral(":n"), number}});
    // Each line becomes one text, for example "I-1||Ward 7's monitor |P-1|RR-1", where the empty
    // second field is an empty quantity.
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) {
        QStringList cells;
        // A NULL cell is written as "NULL", so it is told apart from empty text in the
        // comparisons.
        for (int c = 0; c < 5; ++c) cells << (rows.value(i, c).isNull() ? QStringLiteral("NULL") : rows.text(i, c));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The values of one named column, in row order and not sorted, so the comparisons also check the
// order of the rows.
QStringList column(const RowSet& rows, const QString& name) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) out << rows.text(i, name);
    return out;
}

}  // namespace

// Each test function starts from a new database through open(); cleanup releases it afterwards.
class TestGatePasses : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Temporary home for the whole run: initTestCase passes it to the report kit, and the printed
    // PDF is written inside it.
    QTemporaryDir m_home;

    // Replaces any database from an earlier call, so a loop that calls open() gets a new database
    // on each turn; prepare sets gConnection to this one.
    TestDatabase& open() {
        m_db = std::make_unique<TestDatabase>();
        prepare(*m_db);
        return *m_db;
    }

    // Passes saved by `workstations` connections at once, `each` apiece,
    // two lines each: every number different, every line under its own pass.
    void saveFromSeveralWorkstations(int workstations, int each) {
        // The main connection is kept for the checks, which run after every thread has joined.
        TestDatabase& t = open();
        // Guards numbers and errors, which all the threads append to.
        QMutex mutex;
        QList<qint64> numbers;
        QStringList errors;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w)
            threads.emplace_back([&, w] {
                try {
                    // Each thread opens its own connection, so two workstations never share one
                    // Database object.
                    std::unique_ptr<Database> db = t.openAnother();
                    for (int i = 0; i < each; ++i) {
                        // For example "W1-3" is the receiving number of both lines of the fourth
                        // pass from workstation 1; the check below uses it to prove that both
                        // lines came from one save.
                        const QString tag = QStringLiteral("W%1-%2").arg(w).arg(i);
                        const qint64 n = gp::saveNew(*db, pass({asset(tag + QStringLiteral("-A"), "I-1", tag),
                                                                asset(tag + QStringLiteral("-B"), "I-2", tag)}));
                        // The lock covers only the append, so the saves themselves can overlap.
                        QMutexLocker lock(&mutex);
                        numbers << n;
                    }
                } catch (const std::exception& e) {
                    QMutexLocker lock(&mutex);
                    errors << QString::fromUtf8(e.what());
                }
            });
        // Joins every thread before any check reads the shared lists.
        for (auto& th : threads) th.join();
        const int total = workstations * each;
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // With 2 workstations of 25, a set of 50 numbers proves that no two saves got the same
        // number.
        QCOMPARE(QSet<qint64>(numbers.begin(), numbers.end()).size(), total);
        QCOMPARE(t.count(QStringLiteral("tbFAGatePass")), total);
        QCOMPARE(t.count(QStringLiteral("tbFAGatePassDetail")), 2 * total);
        // Both lines of a pass came from the same save (the same RR number).
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT GatePassNum FROM tbFAGatePassDetail "
                                          "GROUP BY GatePassNum HAVING COUNT(*) = 2 AND MIN(RRNum) = MAX(RRNum)) x"))
                     .toInt(),
                 total);
        // The counter rose exactly once for each save.
        QCOMPARE(counter(t.db()), total);
    }

private slots:
    // Runs once, before the first test function.
    void initTestCase() { reporttest::useTemporaryHome(m_home); }
    void init() { REQUIRE_TEST_BACKEND(); }
    // Runs after each test function: releases the database, then clears the run-time state that
    // prepare set.
    void cleanup() {
        m_db.reset();
        resetRuntime();
    }

    // Three assets and the blank row give one pass, three lines with the
    // remark as typed and an empty quantity, and the counter up once; a row
    // without item code is skipped; a save without assets still takes a number.
    void newPassIsStoredWithItsLinesAndNumber() {
        // The remark keeps its apostrophe and trailing blank, and each asset's item code carries
        // the blank that asset() appends.
        TestDatabase& t = open();
        const QString remark = QStringLiteral("Ward 7's monitor ");
        // P-3 has no receiving number and is still stored; P-4 has no item code and the empty Line
        // has nothing, so both are skipped.
        QVector<gp::Line> rows = {asset("P-1", "I-1", "RR-1", remark), asset("P-2", "I-2", "RR-2", remark),
                                  asset("P-3", "I-3", "", remark), asset("P-4", "", "RR-4", remark), gp::Line{}};
        // The item code ends in CR LF, yet it is stored as "I-1", so line ends are trimmed from
        // item codes.
        rows[0].itemCode = QStringLiteral("I-1\r\n");
        // The first pass on a new counter is number 1.
        QCOMPARE(gp::saveNew(t.db(), pass(rows)), 1);
        const RowSet header = t->query(QStringLiteral(
            "SELECT RequisitionerID, DepartmentID, Notes, RDepartmentID, RequestDate, ReturnDate, Status FROM tbFAGatePass"));
        QCOMPARE(header.size(), 1);
        QCOMPARE(header.text(0, 0), QStringLiteral("1001"));
        QCOMPARE(header.text(0, 1), QStringLiteral("3"));
        // Notes is stored as empty text, not as NULL.
        QVERIFY(!header.isNull(0, QStringLiteral("Notes")));
        QCOMPARE(header.text(0, 2), QString());
        QCOMPARE(header.text(0, 3), QStringLiteral("3"));
        // Dates are stored as date-time text at midnight.
        QCOMPARE(header.text(0, 4), QStringLiteral("2024-05-15 00:00:00"));
        // The return date is kToday plus 7 days: 2024-05-15 becomes 2024-05-22.
        QCOMPARE(header.text(0, 5), QStringLiteral("2024-05-22 00:00:00"));
        // A new pass keeps a NULL status, which the list counts as open.
        QVERIFY(header.isNull(0, QStringLiteral("Status")));
        // Asset lines store an empty quantity as empty text, and P-3's missing receiving number as
        // empty text too.
        QCOMPARE(lines(t.db(), 1), (QStringList{QStringLiteral("I-1||Ward 7's monitor |P-1|RR-1"),
                                                QStringLiteral("I-2||Ward 7's monitor |P-2|RR-2"),
                                                QStringLiteral("I-3||Ward 7's monitor |P-3|")}));
        QCOMPARE(counter(t.db()), 1);

        // A pass without lines still takes the next number, 2, and moves the counter.
        QCOMPARE(gp::saveNew(t.db(), pass({})), 2);
        QCOMPARE(t.count(QStringLiteral("tbFAGatePassDetail"), {{QStringLiteral("GatePassNum"), 2}}), 0);
        QCOMPARE(counter(t.db()), 2);
    }

    // Item lines go in the four-value form: quantity and remarks trimmed, no
    // property or receiving number.
    void itemLinesAreStoredWithoutPropertyNumbers() {
        // Item-form lines with padded quantity and remarks, and a second line with neither.
        TestDatabase& t = open();
        gp::Line a;
        a.itemCode = QStringLiteral("I-1");
        a.quantity = QStringLiteral(" 2 ");
        a.remarks = QStringLiteral(" for calibration ");
        gp::Line b;
        b.itemCode = QStringLiteral("I-2");
        // The Item form is passed explicitly, so no property or receiving number is written.
        QCOMPARE(gp::saveNew(t.db(), pass({a, b}, gp::LineForm::Item)), 1);
        // " 2 " becomes "2" and the remark loses its outer blanks; the property and receiving
        // columns stay NULL.
        QCOMPARE(lines(t.db(), 1), (QStringList{QStringLiteral("I-1|2|for calibration|NULL|NULL"),
                                                QStringLiteral("I-2|||NULL|NULL")}));
    }

    // A save that fails stores nothing and leaves the counter: a number taken
    // by a pass the counter does not know of is refused, and that pass keeps
    // its own lines alone.
    void aFailedSaveStoresNothing() {
        // Pass 1 is stored without touching the counter, so the counter still stands at 0.
        TestDatabase& t = open();
        storePass(t.db(), 1, QString(), QStringLiteral("2024-05-15 08:00:00"));
        // The save draws number 1 from the counter, meets the stored pass 1 and throws.
        QVERIFY_THROWS_EXCEPTION(std::exception, gp::saveNew(t.db(), pass({asset("P-9", "I-1", "RR-9")})));
        // The counter is unchanged, so the failed number was not used up.
        QCOMPARE(counter(t.db()), 0);
        QCOMPARE(t.count(QStringLiteral("tbFAGatePass")), 1);
        // The stored pass keeps its one line; none of the failed save's lines were added.
        QCOMPARE(t.count(QStringLiteral("tbFAGatePassDetail")), 1);
        // No transaction is left open after the failure.
        QCOMPARE(t->transactionDepth(), 0);
    }

    // Numbers run past 32,767.
    void numbersAreNotLimitedTo16Bits() {
        // 32767 is the largest 16-bit signed value; the next save must give 32768.
        TestDatabase& t = open();
        t->exec(QStringLiteral("UPDATE tbFALastSequence SET GatePassSequence = 32767"));
        QCOMPARE(gp::saveNew(t.db(), pass({asset("P-1", "I-1", "RR-1")})), 32768);
        // Loading by the text "32768" finds the pass's first line.
        QCOMPARE(gp::load(t.db(), QStringLiteral("32768")).text(0, QStringLiteral("propNum")), QStringLiteral("P-1"));
        // The open list shows the number in full.
        QCOMPARE(column(gp::list(t.db(), gp::ListMode::Open), QStringLiteral("Pass#")), QStringList{"32768"});
    }

    // The pass with its lines and names; a pass without lines gives its own
    // values with empty line columns; a number no pass has gives nothing.
    void loadGivesOneRowPerLineOrTheHeaderAlone() {
        // Pass 1 has two lines and pass 2 has none.
        TestDatabase& t = open();
        gp::saveNew(t.db(), pass({asset("P-1", "I-1", "RR-1", "Out"), asset("P-2", "I-2", "RR-2", "Out")}));
        gp::saveNew(t.db(), pass({}));
        // One row per line, each with the item, employee and department names joined in.
        const RowSet two = gp::load(t.db(), QStringLiteral("1"));
        QCOMPARE(column(two, QStringLiteral("propNum")), (QStringList{"P-1", "P-2"}));
        QCOMPARE(column(two, QStringLiteral("item")), (QStringList{"AMBU BAG", "BED"}));
        QCOMPARE(column(two, QStringLiteral("rrnum")), (QStringList{"RR-1", "RR-2"}));
        QCOMPARE(column(two, QStringLiteral("employeename")),
                 (QStringList{"Alvarez, Marissa Torres", "Alvarez, Marissa Torres"}));
        QCOMPARE(column(two, QStringLiteral("department")), (QStringList{"NURSING SERVICE", "NURSING SERVICE"}));
        QCOMPARE(column(two, QStringLiteral("ReturnDepartment")), (QStringList{"NURSING SERVICE", "NURSING SERVICE"}));
        QCOMPARE(column(two, QStringLiteral("gatePassNum")), (QStringList{"1", "1"}));

        // A pass without lines gives exactly one row, with its header values and NULL in the line
        // columns.
        const RowSet alone = gp::load(t.db(), QStringLiteral("2"));
        QCOMPARE(alone.size(), 1);
        QCOMPARE(alone.text(0, QStringLiteral("RequisitionerID")), QStringLiteral("1001"));
        QVERIFY(alone.isNull(0, QStringLiteral("GLCode")));
        // An unknown number, a non-numeric text, an empty text and a negative number all give no
        // rows.
        for (const char* none : {"3", "1a", "", "-1"}) QVERIFY(gp::load(t.db(), QString::fromLatin1(none)).isEmpty());
    }

    // The edit changes the return date and every line's remark, nothing
    // else; a number no pass has changes nothing.
    void editChangesReturnDateAndRemarksOnly() {
        // The pass starts with request and return dates of 2024-05-15 and 2024-05-22, and the
        // remark "Out" on both lines.
        TestDatabase& t = open();
        gp::saveNew(t.db(), pass({asset("P-1", "I-1", "RR-1", "Out"), asset("P-2", "I-2", "RR-2", "Out")}));
        // Returns true when the pass exists; the apostrophes of the remark are stored as they are.
        QVERIFY(gp::saveEdit(t.db(), QStringLiteral("1"), QDate(2024, 6, 1), QStringLiteral("O'Neil's repair")));
        QCOMPARE(t->scalar(QStringLiteral("SELECT ReturnDate FROM tbFAGatePass")).toString(),
                 QStringLiteral("2024-06-01 00:00:00"));
        // The request date is left as it was.
        QCOMPARE(t->scalar(QStringLiteral("SELECT RequestDate FROM tbFAGatePass")).toString(),
                 QStringLiteral("2024-05-15 00:00:00"));
        // Every line takes the new remark, and its other fields stay unchanged.
        QCOMPARE(lines(t.db(), 1), (QStringList{QStringLiteral("I-1||O'Neil's repair|P-1|RR-1"),
                                                QStringLiteral("I-2||O'Neil's repair|P-2|RR-2")}));
        // "2" names no pass and "x" is not a number; both return false.
        for (const char* none : {"2", "x"})
            QVERIFY(!gp::saveEdit(t.db(), QString::fromLatin1(none), QDate(2024, 7, 1), QStringLiteral("No")));
        // Neither failed edit wrote its remark anywhere.
        QCOMPARE(t.count(QStringLiteral("tbFAGatePassDetail"), {{QStringLiteral("Remarks"), QStringLiteral("No")}}), 0);
    }

    // Only open passes change status; otherwise the status as it stands now.
    void onlyOpenPassesAreReturnedOrCancelled() {
        // Each case gives the stored status, the requested status, whether it changes, and the
        // status afterwards.
        const struct {
            const char* status;   // nullptr: NULL
            const char* target;
            bool changed;
            const char* after;
        } cases[] = {{nullptr, "3", true, "3"}, {"0", "2", true, "2"}, {"1", "3", true, "3"},
                     {"2", "3", false, "2"},    {"3", "2", false, "3"}};
        for (const auto& c : cases) {
            // A new database for each case, so one case's pass does not affect the next.
            TestDatabase& t = open();
            storePass(t.db(), 7, c.status ? QString::fromLatin1(c.status) : QString(),
                      QStringLiteral("2024-05-15 08:00:00"));
            const gp::StatusChange change = gp::setStatus(t.db(), QStringLiteral("7"), QString::fromLatin1(c.target));
            QCOMPARE(change.changed, c.changed);
            QVERIFY(change.found);
            // When refused, the result reports the status the pass holds now.
            if (!c.changed) QCOMPARE(change.status, QString::fromLatin1(c.after));
            QCOMPARE(status(t.db(), 7), QString::fromLatin1(c.after));
            // An unknown number comes back with found false.
            QVERIFY(!gp::setStatus(t.db(), QStringLiteral("8"), QStringLiteral("2")).found);
        }
    }

    // The list: open passes (NULL, '0', '1') by default, one row per pass in
    // number order; cancelled and returned passes of a request-date range
    // from its first day to the end of its last.
    void listShowsPassesByStatusAndRange() {
        // Pass 5 has three lines but must still give one list row.
        TestDatabase& t = open();
        storePass(t.db(), 5, QString(), QStringLiteral("2024-05-15 08:00:00"), 3);
        storePass(t.db(), 2, QStringLiteral("0"), QStringLiteral("2024-05-15 08:00:00"));
        storePass(t.db(), 3, QStringLiteral("1"), QStringLiteral("2024-05-15 08:00:00"));
        // Cancelled passes (status "2") are stored at 21:30 on the 14th, 23:59:59 on the 13th and
        // midnight on the 15th.
        storePass(t.db(), 10, QStringLiteral("2"), QStringLiteral("2024-05-14 21:30:00"));
        storePass(t.db(), 11, QStringLiteral("2"), QStringLiteral("2024-05-13 23:59:59"));
        storePass(t.db(), 12, QStringLiteral("2"), QStringLiteral("2024-05-15 00:00:00"));
        // Returned passes (status "3") are stored at both ends of the 14th.
        storePass(t.db(), 20, QStringLiteral("3"), QStringLiteral("2024-05-14 23:59:59"));
        storePass(t.db(), 21, QStringLiteral("3"), QStringLiteral("2024-05-14 00:00:00"));
        const QDate day(2024, 5, 14);
        const struct {
            gp::ListMode mode;
            QDate from, to;
            QStringList numbers;
        } cases[] = {{gp::ListMode::Open, {}, {}, {"2", "3", "5"}},
                     {gp::ListMode::Cancelled, day, day, {"10"}},
                     {gp::ListMode::Cancelled, day.addDays(-1), day.addDays(1), {"10", "11", "12"}},
                     {gp::ListMode::Returned, day, day, {"20", "21"}},
                     {gp::ListMode::Returned, day.addDays(1), day.addDays(1), {}}};
        // For example, Cancelled from the 14th to the 14th keeps pass 10 only, because the range
        // ends at the end of its last day; widening it by a day on each side adds 11 and 12.
        for (const auto& c : cases) {
            const RowSet rows = gp::list(t.db(), c.mode, c.from, c.to);
            QCOMPARE(column(rows, QStringLiteral("Pass#")), c.numbers);
        }
        // Calling without dates lists open passes.
        const RowSet open = gp::list(t.db(), gp::ListMode::Open);
        // The column names, spaces and case included, are fixed.
        QCOMPARE(open.columns(), (QStringList{"Pass#", "RequisitionerID", "Requisitioner Name", "DepartmentID",
                                              "Department", "Request", "Return", "GLCode", "Item", "Remarks",
                                              "status"}));
        // Passes 2, 3 and 5 in number order; pass 5's NULL status is listed as "0".
        QCOMPARE(column(open, QStringLiteral("status")), (QStringList{"0", "1", "0"}));
        QCOMPARE(open.text(0, QStringLiteral("Requisitioner Name")), QStringLiteral("Alvarez, Marissa Torres"));
        QCOMPARE(open.text(0, QStringLiteral("Department")), QStringLiteral("NURSING SERVICE"));
        // The request date is shown as MM/dd/yyyy.
        QCOMPARE(open.text(0, QStringLiteral("Request")), QStringLiteral("05/15/2024"));
        QCOMPARE(open.text(0, QStringLiteral("Item")), QString());
        // An unlisted status code such as "9" maps to Returned.
        QCOMPARE(gp::listModeOf(QStringLiteral("9")), gp::ListMode::Returned);
    }

    // The look-up finds a pass that is not cancelled, by a number of digits only.
    void lookUpSkipsCancelledPassesAndOtherTexts() {
        // Pass 1 is returned ("3") and pass 2 is cancelled ("2").
        TestDatabase& t = open();
        storePass(t.db(), 1, QStringLiteral("3"), QStringLiteral("2024-05-15 08:00:00"));
        storePass(t.db(), 2, QStringLiteral("2"), QStringLiteral("2024-05-15 08:00:00"));
        const struct {
            const char* typed;
            bool found;
        } cases[] = {{"1", true}, {" 1 ", true}, {"2", false}, {"3", false}, {"1'", false}, {"1 OR 1=1", false},
                     {"-1", false}, {"99999999999999999999", false}};
        for (const auto& c : cases) QCOMPARE(gp::existsNotCancelled(t.db(), QString::fromLatin1(c.typed)), c.found);
    }

    // The printed pass: number, requisitioner and each property number.
    void printedPassShowsItsValues() {
        TestDatabase& t = open();
        // Pass 1, with two assets and a return date of 2024-05-22.
        gp::saveNew(t.db(), pass({asset("P-101", "I-1", "RR-7"), asset("P-102", "I-2", "RR-8")}));
        ui::UiScript ui;
        // The report parameters are the upper-cased company name, the address and the pass number
        // "1".
        OpenMainReport(runtime().gReportsPath + QStringLiteral("/GatePass1.rpt"),
                       {QStringLiteral("LARKFIELD GENERAL HOSPITAL"), QStringLiteral("1 Hospital Road"),
                        QStringLiteral("1")});
        // On failure, the texts the scripted UI collected are shown.
        QVERIFY2(runtime().gReportOpened, qPrintable(ui.texts().join(QLatin1Char('\n'))));
        const QString pdf = m_home.filePath(QStringLiteral("gatepass.pdf"));
        runtime().gReport->writePdf(pdf);
        // The report is released after writing, before its PDF is read.
        runtime().gReport.reset();
        const QString text = reporttest::pdfText(pdf);
        // Each value, the return date in MM/dd/yyyy form included, must appear in the PDF text.
        for (const QString& expected : {QStringLiteral("Gate Pass No: 1"), QStringLiteral("Alvarez, Marissa Torres"),
                                        QStringLiteral("P-101"), QStringLiteral("P-102"), QStringLiteral("RR-7"),
                                        QStringLiteral("BED"), QStringLiteral("NURSING SERVICE"),
                                        QStringLiteral("05/22/2024")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));
    }

    // PostgreSQL runs 4 workstations of 25 passes (100 saves); other backends run 2 of 25 (50
    // saves).
    void workstationsSavingAtOnceGetDistinctNumbers() {
        if (TestDatabase::backend() == Backend::PostgreSQL)
            saveFromSeveralWorkstations(4, 25);
        else
            saveFromSeveralWorkstations(2, 25);
    }
};

// Creates the test main; the moc include follows because TestGatePasses declares Q_OBJECT in this
// .cpp file.
QTEST_MAIN(TestGatePasses)
#include "tst_gatepasses.moc"
