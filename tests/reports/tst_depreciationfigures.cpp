/*
 * Runs the depreciation stored procedures, and the reports printed from them, against a test
 * database that initTestCase fills once from the deprfixture register. Each test starts from a
 * reset runtime whose connection is that database and whose server date is 05/15/24. summary
 * reduces procedure results to one pipe-joined string per row, and each test compares the whole
 * list. The log tests clear tbFADepreciationLogs and delete the assets they insert, so the
 * register stays as initTestCase built it. render opens a report file, writes it to a PDF in the
 * temporary reports folder and returns the PDF's text for searching.
 */
#include <QTest>

#include "DepreciationFixture.h"
#include "ReportTestKit.h"
#include "TestDatabase.h"
#include "core/Decimal.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "database/procedures/reports.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"

using namespace fa;

// The depreciation searches, the depreciation details of the asset list, the
// depreciation log and the reports printed from the searches, on both backends.
class TestDepreciationFigures : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    // Holds the reports folder made before each test and the PDFs that render writes.
    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;

    Database& db() { return m_db->db(); }

    // Each row as "column=value" pairs of the named columns.
    static QStringList summary(const RowSet& rows, const QStringList& columns) {
        // Cells follow the order of the columns. A column that reads empty gives an empty cell,
        // which is why the five-year rows below end in a bare '|' for D_6Year.
        QStringList out;
        for (int r = 0; r < rows.size(); ++r) {
            QStringList cells;
            for (const QString& c : columns) cells << rows.text(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // The UiScript is created before the report opens, so any message shown while opening is
    // captured. If opening fails, those messages are returned in place of the text, so the
    // caller's contains checks fail and print them.
    QString render(const QString& file, const QVariantList& values) {
        ui::UiScript ui;
        OpenMainReport(runtime().gReportsPath + u'/' + file, values);
        if (!runtime().gReportOpened) return QStringLiteral("<not opened: %1>").arg(ui.texts().join(u'\n'));
        const QString pdf = m_dir.filePath(file + QStringLiteral(".pdf"));
        runtime().gReport->writePdf(pdf);
        // Dropped after writing, so the next render starts with no report left open.
        runtime().gReport.reset();
        return reporttest::pdfText(pdf);
    }

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>();
        deprfixture::addRegister(db());
    }
    // Runs before every test. resetRuntime runs first, so the connection and server date are set
    // after it; the recompute list figures are computed at this 05/15/24.
    void init() {
        resetRuntime();
        runtime().gConnection = &db();
        runtime().gServerDate = QStringLiteral("05/15/24");
        reporttest::makeReportsFolder(m_dir);
    }
    void cleanupTestCase() {
        resetRuntime();
        m_db.reset();
    }

    // Like units make one row with amounts for their quantity; the years add
    // up to the amount for depreciation and the last takes the remainder;
    // purchase returns, unposted rows and other accounts stay out; the range
    // runs to the end of its last day.
    void searches_data() {
        // Arguments are mode, account, RR number, first date and last date. Mode 1 finds by RR
        // number, with blanks around it ignored; mode 2 finds by acquisition dates within an
        // account. P-1 and P-2 merge into one row of quantity 2: 2 × 16.67 = 33.34 a month, 12 ×
        // 33.34 = 400.08 a year, and year 5 takes 2000 − 4 × 400.08 = 399.68. P-6 shares the RR
        // but is unposted, so the quantity stays 2.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QStringList>("rows");
        const QString dep = QStringLiteral("spFA_SearchDepreciationValues");
        const QString book = QStringLiteral("spFA_SearchBookValues");
        // CANum|Quantity|TotalValue|ScrapValue|DeprAmount|DeprMonthly|DeprYearly|D_1Year|D_4Year|D_5Year|D_6Year
        QTest::newRow("mode 1, like units")
            << dep << QVariantList{"1", "03", " 24 000001 ", "", ""}
            << QStringList{"24 000001|2|2000.00|0.00|2000.00|33.34|400.08|400.08|400.08|399.68|"};
        // Book-value rows hold the value left at each year's end: 2000 − 400.08 = 1599.92 after
        // the first year, 399.68 after the fourth and 0.00 after the fifth.
        QTest::newRow("mode 1, book values")
            << book << QVariantList{"1", "03", "24 000001", "", ""}
            << QStringList{"24 000001|2|2000.00|0.00|2000.00|33.34|400.08|1599.92|399.68|0.00|"};
        // RR 24 000002 also holds P-4, a purchase return, so only P-3 counts: (1234.56 − 100) / 60
        // = 18.91 a month, 226.92 a year and 226.88 in the last year.
        QTest::newRow("mode 1, the return left out")
            << dep << QVariantList{"1", "03", "24 000002", "", ""}
            << QStringList{"24 000002|1|1234.56|100.00|1134.56|18.91|226.92|226.92|226.92|226.88|"};
        // P-3 was acquired at 18:00 on 03/31, so the range must run to the end of its last day to
        // include it.
        QTest::newRow("mode 2, the last day at 18:00 counts")
            << dep << QVariantList{"2", "03", "", "01/01/2024", "03/31/2024"}
            << QStringList{"24 000001|2|2000.00|0.00|2000.00|33.34|400.08|400.08|400.08|399.68|",
                           "24 000002|1|1234.56|100.00|1134.56|18.91|226.92|226.92|226.92|226.88|"};
        // 1234.56 − 226.92 = 1007.64 after the first year, 1234.56 − 4 × 226.92 = 326.88 after the
        // fourth, and exactly the salvage after the fifth.
        QTest::newRow("mode 2, book values end at salvage")
            << book << QVariantList{"2", "03", "", "03/31/2024", "03/31/2024"}
            << QStringList{"24 000002|1|1234.56|100.00|1134.56|18.91|226.92|1007.64|326.88|100.00|"};
        // Stopping on 03/30 drops P-3, while P-1 and P-2 fall before 02/01 and P-4 is a return, so
        // nothing is found.
        QTest::newRow("mode 2, the day before")
            << dep << QVariantList{"2", "03", "", "02/01/2024", "03/30/2024"} << QStringList{};
        // Account 10 holds only the land asset P-5, which gets no row.
        QTest::newRow("not depreciated")
            << dep << QVariantList{"2", "10", "", "01/01/2024", "12/31/2024"} << QStringList{};
        QTest::newRow("unknown mode") << dep << QVariantList{"3", "03", "24 000001", "", ""} << QStringList{};
    }
    void searches() {
        QFETCH(QString, procedure);
        QFETCH(QVariantList, args);
        QFETCH(QStringList, rows);
        const RowSet found = db().call(procedure, args);
        QCOMPARE(summary(found, {"CANum", "Quantity", "TotalValue", "ScrapValue", "DeprAmount", "DeprMonthly",
                                 "DeprYearly", "D_1Year", "D_4Year", "D_5Year", "D_6Year"}),
                 rows);
        if (found.isEmpty()) return;
        // Twenty-five year columns, D_1Year to D_25Year, plus thirteen others.
        QCOMPARE(found.columnCount(), 13 + 25);
        // The years of a row add up to its amount for depreciation.
        if (procedure.contains(QLatin1String("Depreciation"))) {
            for (int r = 0; r < found.size(); ++r) {
                Decimal sum(0);
                for (int y = 1; y <= 25; ++y) sum = sum + Decimal::fromDatabase(found.value(r, QStringLiteral("D_%1Year").arg(y)), 2);
                QCOMPARE(sum, Decimal::fromDatabase(found.value(r, "DeprAmount"), 2));
            }
        }
    }

    // P-3's start is its acquisition day and its end the day before the fifth anniversary:
    // 2024-03-31 to 2029-03-30.
    void periodAndItemColumns() {
        const RowSet rows = db().call(QStringLiteral("spFA_SearchDepreciationValues"), {"1", "03", "24 000002", "", ""});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.text(0, "itemCode"), QStringLiteral("2"));
        QVERIFY(!rows.text(0, "itemdesc").isEmpty());
        QCOMPARE(rows.text(0, "DateReceived").left(10), QStringLiteral("2024-03-31"));
        QCOMPARE(rows.text(0, "StartDate").left(10), QStringLiteral("2024-03-31"));
        QCOMPARE(rows.text(0, "EndDate").left(10), QStringLiteral("2029-03-30"));
    }

    // The list's filters (empty ones list all) and the figures at the server
    // date, 05/15/24.
    void recomputeList_data() {
        // Filters are text, account, major category and department. At 05/15/24 the list counts
        // the months passed since the acquisition month. P-1 from January has 4, leaving 56 months
        // and 1000 − 4 × 16.67 = 933.32. P-7 from June 2015 has 107 of its 120, leaving 13 months
        // and 5000 − 107 × 41.67 = 541.31. P-5, the land, shows a life of 0 at full cost, and P-4
        // and P-6 are not listed.
        QTest::addColumn<QVariantList>("filters");
        QTest::addColumn<QStringList>("rows");
        // PropertyNumber|LifeMonths|DepreMonthly|RemainingLifeMonths|remainingValue
        QTest::newRow("all") << QVariantList{"", "", "", ""}
                             << QStringList{"P-1|60|16.67|56|933.32", "P-2|60|16.67|56|933.32",
                                            "P-3|60|18.91|58|1196.74", "P-5|0|0.00|0|90000.00",
                                            "P-7|120|41.67|13|541.31", "P-8|60|16.67|50|833.29",
                                            "P-9|60|10.00|9|90.00"};
        QTest::newRow("text, any case") << QVariantList{" p-7 ", "", "", ""} << QStringList{"P-7|120|41.67|13|541.31"};
        QTest::newRow("account") << QVariantList{"", "01", "", ""} << QStringList{"P-7|120|41.67|13|541.31"};
        QTest::newRow("major and department") << QVariantList{"P-1", "", "00001", "3"}
                                              << QStringList{"P-1|60|16.67|56|933.32"};
        // Every fixture asset is in department 3, so department 4 finds none.
        QTest::newRow("other department") << QVariantList{"", "", "", "4"} << QStringList{};
    }
    void recomputeList() {
        QFETCH(QVariantList, filters);
        QFETCH(QStringList, rows);
        const RowSet found = db().call(QStringLiteral("spFA_Load_AssetManagerList_RecomList"), filters);
        QCOMPARE(summary(found, {"PropertyNumber", "LifeMonths", "DepreMonthly", "RemainingLifeMonths", "remainingValue"}),
                 rows);
    }

    // A period is generated once; an asset posted later joins the generated
    // periods once; editing the register changes no logged row.
    void depreciationLog() {
        const auto logRows = [&](const QString& period) {
            QStringList out;
            const RowSet rows = db().query(QStringLiteral("SELECT RecordNumber, DepreMonthly, AccumulatedDepre, BookValue "
                                                          "FROM tbFADepreciationLogs WHERE period = :p ORDER BY RecordNumber"),
                                           {{QStringLiteral(":p"), period}});
            for (int r = 0; r < rows.size(); ++r)
                out << QStringLiteral("%1|%2|%3|%4").arg(rows.text(r, 0),
                                                         Decimal::fromDatabase(rows.value(r, 1), 2).toText(),
                                                         Decimal::fromDatabase(rows.value(r, 2), 2).toText(),
                                                         Decimal::fromDatabase(rows.value(r, 3), 2).toText());
            return out;
        };
        db().exec(QStringLiteral("DELETE FROM tbFADepreciationLogs"));
        // For March 2024 the log counts the acquisition month itself. P-1 from January has 3
        // months: 3 × 16.67 = 50.01, leaving 949.99. P-3, acquired on the 31st, has its first
        // month only.
        db().call(QStringLiteral("spFA_Report_MonthlyDepreciation"), {QStringLiteral("202403")});
        const QStringList first = logRows(QStringLiteral("202403"));
        QCOMPARE(first, (QStringList{"1|16.67|50.01|949.99", "2|16.67|50.01|949.99", "3|18.91|18.91|1215.65",
                                     "7|41.67|4417.02|582.98", "8|16.67|150.03|849.96", "9|10.00|500.00|100.00"}));

        // Regenerating after raising P-1's cost leaves the period's rows unchanged; adding an
        // asset that is already logged adds nothing either.
        db().exec(QStringLiteral("UPDATE tbFAAssetManager SET UnitCost = 3000 WHERE RecordNumber = 1"));
        db().call(QStringLiteral("spFA_Report_MonthlyDepreciation"), {QStringLiteral("202403")});
        QCOMPARE(logRows(QStringLiteral("202403")), first);
        db().call(QStringLiteral("spFA_AddAssetToDepreciationLogs"), {QStringLiteral("1")});
        QCOMPARE(logRows(QStringLiteral("202403")), first);
        // Restores the fixture cost so later tests see 1000 again.
        db().exec(QStringLiteral("UPDATE tbFAAssetManager SET UnitCost = 1000 WHERE RecordNumber = 1"));

        // 600 over 60 months is 10.00 a month; acquired in February, it has two months by the end
        // of March: 20.00 accumulated and 580.00 left.
        const deprfixture::Unit late{20, "P-20", "24 000020", "1", "03", "600", "0", nullptr, "2024-02-10 09:30:00",
                                     true, nullptr};
        deprfixture::addUnit(db(), late);
        // Called twice, yet the asset gets a single row for the period.
        for (int i = 0; i < 2; ++i) db().call(QStringLiteral("spFA_AddAssetToDepreciationLogs"), {QStringLiteral("20")});
        QCOMPARE(logRows(QStringLiteral("202403")), first + QStringList{"20|10.00|20.00|580.00"});
        db().exec(QStringLiteral("DELETE FROM tbFAAssetManager WHERE RecordNumber = 20"));
        db().exec(QStringLiteral("DELETE FROM tbFADepreciationLogs"));
    }

    // A period is written by the rule's SQL form; on a table of awkward
    // assets and periods it gives exactly the rows and figures of the rule
    // itself: the acquisition and last months, ended lives, fractional lives
    // (halves to the even year), stored monthly figures, salvage, a monthly
    // share on a half cent that floating point would round down.
    void periodRowsFollowTheRule() {
        struct Case {
            deprfixture::Unit unit;
            const char* storedMonthly;
        };
        const Case cases[] = {
            {{101, "Q-1", "24 000101", "1", "03", "24.12", "0", "2", "2024-03-31 23:59:59", true, nullptr}, nullptr},
            {{102, "Q-2", "24 000102", "1", "03", "100.05", "0", "1", "2023-04-01 00:00:00", true, nullptr}, nullptr},
            {{103, "Q-3", "24 000103", "1", "03", "1000", "0", "2.5", "2022-03-15 00:00:00", true, nullptr}, nullptr},
            {{104, "Q-4", "24 000104", "1", "03", "1000", "0", "3.5", "2021-01-01 00:00:00", true, nullptr}, nullptr},
            {{105, "Q-5", "24 000105", "1", "03", "1000", "0", "0.5", "2024-01-01 00:00:00", true, nullptr}, nullptr},
            {{106, "Q-6", "24 000106", "1", "03", "1000", "0", "1.49", "2023-03-10 00:00:00", true, nullptr}, nullptr},
            {{107, "Q-7", "24 000107", "1", "03", "1200", "200", nullptr, "2019-04-30 00:00:00", true, nullptr}, nullptr},
            {{108, "Q-8", "24 000108", "1", "03", "1200", "0", "1", "2024-01-05 00:00:00", true, nullptr}, "90"},
            {{109, "Q-9", "24 000109", "1", "03", "1200", "0", "1", "2023-06-05 00:00:00", true, nullptr}, "500"},
            {{110, "Q-10", "24 000110", "1", "03", "500", "500", "3", "2023-01-01 00:00:00", true, nullptr}, nullptr},
            {{111, "Q-11", "24 000111", "1", "03", "500", "600", "3", "2023-01-01 00:00:00", true, nullptr}, nullptr},
            {{112, "Q-12", "24 000112", "1", "03", "0.01", "0", "10", "2020-01-01 00:00:00", true, nullptr}, nullptr},
            {{113, "Q-13", "24 000113", "1", "03", "99999.99", "0.01", "0", "2024-04-01 00:00:00", true, nullptr}, nullptr},
            {{114, "Q-14", "24 000114", "1", "01", "7777.77", "7.77", nullptr, "2014-03-01 00:00:00", true, nullptr}, nullptr},
        };
        // Cleared so that only rows written during this test are compared.
        db().exec(QStringLiteral("DELETE FROM tbFADepreciationLogs"));
        for (const Case& c : cases) {
            deprfixture::addUnit(db(), c.unit);
            // The stored monthly figure is set after the insert, as addUnit writes no
            // DepreMonthly.
            if (c.storedMonthly)
                db().exec(QStringLiteral("UPDATE tbFAAssetManager SET DepreMonthly = CAST(:m AS NUMERIC) "
                                         "WHERE RecordNumber = :r"),
                          {{QStringLiteral(":m"), QString::fromLatin1(c.storedMonthly)},
                           {QStringLiteral(":r"), c.unit.record}});
        }
        const auto amount = [](const char* text) { return *Decimal::parse(QString::fromLatin1(text), QLocale::c()); };
        const PeriodDepreciationRule rule = periodDepreciationRule();
        QVERIFY(rule);
        QStringList half;
        // Periods run from 2019 to 2034, across acquisition months and the months where lives end.
        for (const char* month : {"201904", "202303", "202403", "202404", "202405", "202512", "202603", "202903",
                                  "203403", "203404"}) {
            const QString period = QString::fromLatin1(month);
            db().call(QStringLiteral("spFA_Report_MonthlyDepreciation"), {period});
            const RowSet rows = db().query(
                QStringLiteral("SELECT RecordNumber, DepreMonthly, AccumulatedDepre, BookValue FROM tbFADepreciationLogs "
                               "WHERE period = :p AND RecordNumber > 100 ORDER BY RecordNumber"),
                {{QStringLiteral(":p"), period}});
            QStringList written, expected;
            for (int r = 0; r < rows.size(); ++r)
                written << QStringLiteral("%1|%2|%3|%4").arg(rows.text(r, 0),
                                                             Decimal::fromDatabase(rows.value(r, 1), 2).toText(),
                                                             Decimal::fromDatabase(rows.value(r, 2), 2).toText(),
                                                             Decimal::fromDatabase(rows.value(r, 3), 2).toText());
            // The last day of the period's month: 202403 gives 2024-03-31.
            const QDate end = QDate(period.left(4).toInt(), period.mid(4).toInt(), 1).addMonths(1).addDays(-1);
            for (const Case& c : cases) {
                const deprfixture::Unit& u = c.unit;
                DepreciableAsset asset;
                asset.unitCost = amount(u.cost);
                asset.salvage = amount(u.salvage);
                // A missing register life becomes 0, and the account's life goes alongside it: 10
                // years for account 01 and 5 otherwise, as for the fixture's accounts.
                asset.registerLife = u.life ? amount(u.life) : Decimal(0);
                asset.accountLife = amount(QByteArray(u.account) == "01" ? "10" : "5");
                asset.storedMonthly = c.storedMonthly ? amount(c.storedMonthly) : Decimal(0);
                // Only the date is kept, so Q-1's 23:59:59 on March 31 still falls in March.
                asset.acquired = QDate::fromString(QString::fromLatin1(u.acquired).left(10), Qt::ISODate);
                // The rule gives nothing where the procedure should write no row. Its figures are
                // rounded to cents to match the logged columns.
                if (const auto f = rule(asset, end))
                    expected << QStringLiteral("%1|%2|%3|%4").arg(QString::number(u.record), f->monthly.round(2).toText(),
                                                                  f->accumulated.round(2).toText(),
                                                                  f->bookValue.round(2).toText());
            }
            QCOMPARE(written, expected);
            if (period == QLatin1String("202403")) half = written;
        }
        // The table means something: the half cent goes up, a life of 2.5
        // years is 2 and 3.5 is 4, a stored figure wins.
        QVERIFY(half.contains(QStringLiteral("101|1.01|1.01|23.11")));
        // Q-2: 100.05 / 12 = 8.3375, rounded to 8.34. March 2024 is its twelfth month, so the
        // whole 100.05 is written off.
        QVERIFY(half.contains(QStringLiteral("102|8.34|100.05|0.00")));
        QVERIFY(!half.join(u' ').contains(QStringLiteral("103|")));   // 24 months, ended
        QVERIFY(half.contains(QStringLiteral("104|23.81|928.59|71.41")));
        // Q-8's stored 90 replaces 1200 / 12 = 100, so three months from January give 270.00.
        QVERIFY(half.contains(QStringLiteral("108|90.00|270.00|930.00")));
        // Removes this test's assets and log rows, so the register is again as initTestCase left
        // it.
        for (const Case& c : cases)
            db().exec(QStringLiteral("DELETE FROM tbFAAssetManager WHERE RecordNumber = :r"), {{QStringLiteral(":r"), c.unit.record}});
        db().exec(QStringLiteral("DELETE FROM tbFADepreciationLogs"));
    }

    void reportsShowTheSearchFigures() {
        // Arguments are the hospital heading, the address, the account and the date range, as for
        // a mode 2 search. The totals add the two rows: 2000 + 1134.56 = 3134.56 to depreciate,
        // and 399.68 + 226.88 = 626.56 in the last year.
        const QString depr = render(QStringLiteral("Depr_5Years.rpt"),
                                    {"HOSPITAL", "ADDRESS", "03", "01/01/2024", "03/31/2024"});
        for (const char* figure : {"Depreciation Values Of Items", "24 000001", "2,000.00", "400.08", "399.68",
                                   "24 000002", "1,134.56", "226.92", "226.88", "3,134.56", "626.56"})
            QVERIFY2(depr.contains(QLatin1String(figure)), qPrintable(QString::fromLatin1(figure) + u'\n' + depr));
        // 24 000003 is the land in account 10 and stays out.
        QVERIFY(!depr.contains(QLatin1String("24 000003")));

        // P-7 in account 01 loses 41.67 × 12 = 500.04 a year. That leaves 4499.96 after the first
        // year, 2499.80 after the fifth, 499.64 after the ninth and 0.00 at the end.
        const QString book = render(QStringLiteral("BV_10Years.rpt"),
                                    {"HOSPITAL", "ADDRESS", "01", "06/01/2015", "06/01/2015"});
        for (const char* figure : {"Book Values Of Items", "15 000007", "5,000.00", "4,499.96", "2,499.80", "499.64",
                                   "0.00", "10th"})
            QVERIFY2(book.contains(QLatin1String(figure)), qPrintable(QString::fromLatin1(figure) + u'\n' + book));
    }

    // Mode 7: one account code in every department, unit value >= the amount.
    void inventoryReportMode7() {
        // Arguments are the headings, mode 7, account 03, no department, the amount 1000 and the
        // dates. Mode 7 is account and value with operator 5 (3 + 4). P-1, P-2 and P-3 are in
        // account 03, posted, not returns and at least 1000. P-8 at 999.99 and P-9 at 600 fall
        // under the amount.
        const QString text = render(QStringLiteral("AccountMajorCategory.rpt"),
                                    {"HOSPITAL", "ADDRESS", "7", "03", "", "1000", "05/15/2024", "05/15/2024"});
        for (const char* shown : {"INVENTORY REPORT", "INFORMATION TECHNOLOGY EQUIPMENT", "P-1", "P-2", "P-3"})
            QVERIFY2(text.contains(QLatin1String(shown)), qPrintable(QString::fromLatin1(shown) + u'\n' + text));
        for (const char* left : {"P-4", "P-5", "P-6", "P-7", "P-8", "P-9"})
            QVERIFY2(!text.contains(QLatin1String(left)), qPrintable(QString::fromLatin1(left) + u'\n' + text));
        // With the mode left blank, the same account and amount print no P-1.
        QVERIFY(!render(QStringLiteral("AccountMajorCategory.rpt"),
                        {"HOSPITAL", "ADDRESS", "", "03", "", "0", "05/15/2024", "05/15/2024"})
                     .contains(QLatin1String("P-1")));
    }
};

QTEST_MAIN(TestDepreciationFigures)
#include "tst_depreciationfigures.moc"
