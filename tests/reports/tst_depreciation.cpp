#include <QTest>

#include "services/Depreciation.h"

using namespace fa;

namespace {
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text), QLocale::c()); }
}  // namespace

// The straight-line rule, in exact decimals.
class TestDepreciation : public QObject {
    Q_OBJECT
private slots:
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
        QTest::newRow("last month") << "1000" << "0" << "3" << "0" << 36 << "27.78" << "1000" << "0";
        QTest::newRow("after the life") << "1000" << "100" << "3" << "0" << 50 << "25.00" << "900" << "100";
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
        const Depreciation rule(d(qPrintable(cost)), d(qPrintable(salvage)), d(qPrintable(life)),
                                d(qPrintable(stored)), QDate(2024, 1, 15));
        QCOMPARE(rule.monthly(), d(qPrintable(monthly)));
        QCOMPARE(rule.accumulatedAfter(months), d(qPrintable(accumulated)));
        QCOMPARE(rule.bookValueAfter(months), d(qPrintable(book)));
    }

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
        QVERIFY(!Depreciation(d("1000"), d("0"), d("0"), d("0"), QDate(2024, 1, 1)).isDepreciable());
        QVERIFY(!Depreciation(d("1000"), d("1000"), d("5"), d("0"), QDate(2024, 1, 1)).isDepreciable());
    }
};

QTEST_GUILESS_MAIN(TestDepreciation)
#include "tst_depreciation.moc"
