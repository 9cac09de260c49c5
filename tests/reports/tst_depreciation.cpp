/*
 * Checks the straight-line depreciation rule and the inventory report helpers without a database,
 * comparing exact decimals. Each data-driven test builds a Depreciation from cost, salvage, life
 * in years, a stored monthly figure and an acquisition date. It then checks the monthly share and
 * the accumulated and book values, by month count or by year, and the month counts at given days.
 * The last two tests map inventory report choices to mode codes and lives to report file names.
 */
#include <QTest>

#include "reports/AssetFigures.h"
#include "services/Depreciation.h"

using namespace fa;

namespace {
// Parses a literal in the C locale and dereferences the result unchecked, so every text passed
// here must be a valid decimal.
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text), QLocale::c()); }
}  // namespace

// The straight-line rule, in exact decimals.
class TestDepreciation : public QObject {
    Q_OBJECT
private slots:
    // Columns are cost, salvage, life in years and the stored monthly figure (0 for none), then
    // months elapsed. After those come the expected monthly share, accumulated depreciation and
    // book value. For 1500 over 60 months the share is 25.00, so 13 months give 325.00 and leave
    // 1175.00.
    void figuresAfterMonths_data() {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("salvage");
        QTest::addColumn<QString>("life");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("monthly");
        QTest::addColumn<QString>("accumulated");
        QTest::addColumn<QString>("book");
        QTest::newRow("month 13 of 60") << "1500" << "0" << "5" << "0" << 13 << "25.00" << "325.00" << "1175.00";
        QTest::newRow("before acquisition") << "1500" << "0" << "5" << "0" << 0 << "25.00" << "0.00" << "1500.00";
        // 1000 / 36 = 27.78 a month; the last month takes the remainder.
        QTest::newRow("month 35 of 36") << "1000" << "0" << "3" << "0" << 35 << "27.78" << "972.30" << "27.70";
        // After 36 months the whole 1000 is accumulated, although 36 × 27.78 would be 1000.08, so
        // the last month takes only 27.70.
        QTest::newRow("last month") << "1000" << "0" << "3" << "0" << 36 << "27.78" << "1000" << "0";
        // (1000 − 100) / 36 = 25.00 a month; 50 months is past the life's 36, so accumulation
        // stops at 900 and the book value at the salvage of 100.
        QTest::newRow("after the life") << "1000" << "100" << "3" << "0" << 50 << "25.00" << "900" << "100";
        // Life 1 would give 1200 / 12 = 100 a month, but the stored 90 is used instead: 2 × 90 =
        // 180, leaving 1020.
        QTest::newRow("stored monthly wins") << "1200" << "0" << "1" << "90" << 2 << "90" << "180" << "1020";
    }
    void figuresAfterMonths() {
        QFETCH(QString, cost);
        QFETCH(QString, salvage);
        QFETCH(QString, life);
        QFETCH(QString, stored);
        QFETCH(int, months);
        QFETCH(QString, monthly);
        QFETCH(QString, accumulated);
        QFETCH(QString, book);
        // Arguments run cost, salvage, life, stored monthly, acquisition date; the figures below
        // are asked for by month count, not by date.
        const Depreciation rule(d(qPrintable(cost)), d(qPrintable(salvage)), d(qPrintable(life)),
                                d(qPrintable(stored)), QDate(2024, 1, 15));
        QCOMPARE(rule.monthly(), d(qPrintable(monthly)));
        QCOMPARE(rule.accumulatedAfter(months), d(qPrintable(accumulated)));
        QCOMPARE(rule.bookValueAfter(months), d(qPrintable(book)));
    }

    // Acquired 2024-01-15 with a 3-year life, the end date is the day before the third
    // anniversary. monthsTo counts the acquisition month itself, so the last day of January gives
    // 1. A year's share is 12 × 27.78 = 333.36, and the third year takes 1000 − 666.72 = 333.28.
    // Past the life, both year queries give nothing.
    void yearsDatesAndLife() {
        const Depreciation rule(d("1000"), d("0"), d("3"), d("0"), QDate(2024, 1, 15));
        QCOMPARE(rule.startDate(), QDate(2024, 1, 15));
        QCOMPARE(rule.endDate(), QDate(2027, 1, 14));
        QCOMPARE(rule.monthsTo(QDate(2024, 1, 31)), 1);
        QCOMPARE(rule.monthsTo(QDate(2023, 12, 31)), 0);
        QCOMPARE(*rule.depreciationOfYear(1), d("333.36"));
        QCOMPARE(*rule.depreciationOfYear(2), d("333.36"));
        QCOMPARE(*rule.depreciationOfYear(3), d("333.28"));   // the remainder
        QCOMPARE(*rule.bookValueAtEndOfYear(3), d("0"));
        QVERIFY(!rule.depreciationOfYear(4));
        QVERIFY(!rule.bookValueAtEndOfYear(4));
        // The register's life wins over the account's; none makes nothing to depreciate.
        QCOMPARE(Depreciation::lifeOf(d("0"), d("10")), d("10"));
        QCOMPARE(Depreciation::lifeOf(d("4"), d("10")), d("4"));
        // A zero life leaves no months to spread the cost over, and a salvage equal to cost leaves
        // nothing to depreciate.
        QVERIFY(!Depreciation(d("1000"), d("0"), d("0"), d("0"), QDate(2024, 1, 1)).isDepreciable());
        QVERIFY(!Depreciation(d("1000"), d("1000"), d("5"), d("0"), QDate(2024, 1, 1)).isDepreciable());
    }

    // Every year of a life, in whole cents: the years add up to the
    // depreciable amount, the last takes the remainder, and the book value
    // never falls below salvage.
    void yearsOfALife_data() {
        // A regular year is 12 times the monthly share in cents. For 1234.56 less 100 over 60
        // months that is 12 × 18.91 = 226.92, and the fifth year takes 1134.56 − 4 × 226.92 =
        // 226.88. For 0.07 over 300 months the share rounds to 0.00, so the last year takes all
        // 0.07.
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("salvage");
        QTest::addColumn<QString>("life");
        QTest::addColumn<QString>("regularYear");
        QTest::addColumn<QString>("lastYear");
        QTest::newRow("5 years, even") << "1500" << "0" << "5" << "300.00" << "300.00";
        QTest::newRow("5 years, salvage") << "1234.56" << "100" << "5" << "226.92" << "226.88";
        QTest::newRow("10 years, uneven") << "1000" << "0" << "10" << "99.96" << "100.36";
        QTest::newRow("25 years, salvage") << "99999.99" << "5000" << "25" << "3800.04" << "3799.03";
        QTest::newRow("25 years, cents") << "0.07" << "0" << "25" << "0.00" << "0.07";
    }
    void yearsOfALife() {
        QFETCH(QString, cost);
        QFETCH(QString, salvage);
        QFETCH(QString, life);
        QFETCH(QString, regularYear);
        QFETCH(QString, lastYear);
        const Depreciation rule(d(qPrintable(cost)), d(qPrintable(salvage)), d(qPrintable(life)), d("0"),
                                QDate(2024, 7, 31));
        // Every row here has a whole number of years, so this is the count of year figures to
        // check.
        const int years = life.toInt();
        Decimal sum(0);
        for (int y = 1; y <= years; ++y) {
            const Decimal year = *rule.depreciationOfYear(y);
            if (y < years) QCOMPARE(year, d(qPrintable(regularYear)));
            sum = sum + year;
            QVERIFY(*rule.bookValueAtEndOfYear(y) >= d(qPrintable(salvage)));
            // Each year is already in whole cents, so rounding it to two places changes nothing.
            QCOMPARE(year.round(2), year);
        }
        QCOMPARE(*rule.depreciationOfYear(years), d(qPrintable(lastYear)));
        // The years together equal cost less salvage exactly, since the last year absorbs the
        // rounding.
        QCOMPARE(sum, rule.depreciableAmount());
        QCOMPARE(*rule.bookValueAtEndOfYear(years), d(qPrintable(salvage)));
        QVERIFY(!rule.depreciationOfYear(years + 1));
        // Long past its life an asset stays at salvage.
        QCOMPARE(rule.bookValueAfter(years * 12 + 40), d(qPrintable(salvage)));
        // Elapsed months stop at the life's length however late the day asked.
        QCOMPARE(rule.elapsedMonthsTo(QDate(2090, 1, 1)), years * 12);
    }

    // 1500, life 5, acquired on the fifteenth 13 months ago: 60 months, 25 a
    // month, 47 left, 1175 remaining. The days of the month play no part.
    void figuresAtADay_data() {
        // elapsedMonthsTo counts only month boundaries passed since acquisition. From January 2024
        // to February 2025 that is 13, whatever the days. A day in the acquisition month gives 0,
        // a day before it also 0 rather than a negative count, and a day past the life gives 60.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("13 months") << QDate(2025, 2, 1) << 13 << "1175";
        QTest::newRow("same month") << QDate(2024, 1, 31) << 0 << "1500";
        QTest::newRow("before acquisition") << QDate(2023, 12, 1) << 0 << "1500";
        QTest::newRow("past the life") << QDate(2031, 6, 1) << 60 << "0";
    }
    void figuresAtADay() {
        QFETCH(QDate, today);
        QFETCH(int, elapsed);
        QFETCH(QString, remaining);
        const Depreciation rule(d("1500"), d("0"), d("5"), d("0"), QDate(2024, 1, 15));
        QCOMPARE(rule.lifeMonths(), 60);
        QCOMPARE(rule.monthly(), d("25"));
        QCOMPARE(rule.elapsedMonthsTo(today), elapsed);
        QCOMPARE(rule.lifeMonths() - rule.elapsedMonthsTo(today), 60 - elapsed);
        QCOMPARE(rule.bookValueAfter(rule.elapsedMonthsTo(today)), d(qPrintable(remaining)));
    }

    // The inventory report's mode code: every row of its table, each
    // operator, and no code for the three choices the report cannot print.
    void inventoryModeCode_data() {
        // Choices are all accounts, all departments, a unit-value filter, a date range, and a
        // comparison operator from 1 to 5 that only value filters use. first is the code for
        // operator 1, and each further operator adds one, so account and value with operator 5
        // give 3 + 4 = 7. Rows with -1 have no code.
        QTest::addColumn<bool>("allAccounts");
        QTest::addColumn<bool>("allDepartments");
        QTest::addColumn<bool>("unitValue");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<int>("first");   // the code of "=", -1 for none
        QTest::addColumn<bool>("withOperators");
        QTest::newRow("all") << true << true << false << false << 0 << false;
        QTest::newRow("account") << false << true << false << false << 1 << false;
        QTest::newRow("account, department") << false << false << false << false << 2 << false;
        QTest::newRow("account, value") << false << true << true << false << 3 << true;
        QTest::newRow("account, department, value") << false << false << true << false << 8 << true;
        QTest::newRow("account, dates") << false << true << false << true << 13 << false;
        QTest::newRow("account, department, dates") << false << false << false << true << 14 << false;
        QTest::newRow("account, department, value, dates") << false << false << true << true << 15 << true;
        QTest::newRow("all, value") << true << true << true << false << 20 << true;
        QTest::newRow("all, value, dates") << true << true << true << true << 25 << true;
        QTest::newRow("account, value, dates") << false << true << true << true << -1 << true;
        QTest::newRow("all, dates") << true << true << false << true << -1 << false;
        QTest::newRow("all accounts, one department") << true << false << false << false << -1 << false;
        QTest::newRow("all accounts, one department, value, dates") << true << false << true << true << -1 << true;
    }
    void inventoryModeCode() {
        QFETCH(bool, allAccounts);
        QFETCH(bool, allDepartments);
        QFETCH(bool, unitValue);
        QFETCH(bool, dates);
        QFETCH(int, first);
        QFETCH(bool, withOperators);
        // Value rows try operators 1 through 5; the other rows try only operator 0.
        for (int op = withOperators ? 1 : 0; op <= (withOperators ? 5 : 0); ++op) {
            const assetfigures::InventoryChoice choice{allAccounts, allDepartments, unitValue, dates, op};
            // Operators 0 and 1 both give first itself; a choice without a code expects the empty
            // string.
            const QString expected = first < 0 ? QString() : QString::number(first + std::max(0, op - 1));
            QCOMPARE(assetfigures::inventoryModeCode(choice), expected);
            // A refusal message is given exactly for the choices that have no code.
            QCOMPARE(assetfigures::refusedInventoryChoice(choice).isEmpty(), first >= 0);
        }
    }

    // Only lives 5, 10, 15 and 25 have report files, each named with a leading slash. Any other
    // life gives the empty string for both kinds, including a fractional one, one with a blank
    // around it, or none.
    void reportFileForLife_data() {
        QTest::addColumn<QString>("life");
        QTest::addColumn<QString>("depreciation");
        QTest::addColumn<QString>("bookValues");
        QTest::newRow("5") << "5" << "/Depr_5Years.rpt" << "/BV_5Years.rpt";
        QTest::newRow("10") << "10" << "/Depr_10Years.rpt" << "/BV_10Years.rpt";
        QTest::newRow("15") << "15" << "/Depr_15Years.rpt" << "/BV_15Years.rpt";
        QTest::newRow("25") << "25" << "/Depr_25Years.rpt" << "/BV_25Years.rpt";
        QTest::newRow("7") << "7" << "" << "";
        QTest::newRow("5.5") << "5.5" << "" << "";
        QTest::newRow("blank around") << " 5" << "" << "";
        QTest::newRow("none") << "" << "" << "";
    }
    void reportFileForLife() {
        QFETCH(QString, life);
        QFETCH(QString, depreciation);
        QFETCH(QString, bookValues);
        QCOMPARE(assetfigures::reportFileForLife(life, assetfigures::Kind::Depreciation), depreciation);
        QCOMPARE(assetfigures::reportFileForLife(life, assetfigures::Kind::BookValue), bookValues);
    }
};

QTEST_GUILESS_MAIN(TestDepreciation)
#include "tst_depreciation.moc"
