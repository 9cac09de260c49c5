/*
 * Tests the fixed-point Decimal type. The tests cover parsing typed text in a given locale,
 * reading database values at a column's scale with either rounding mode, arithmetic, division,
 * ordering, locale formatting and the overflow errors that replace out-of-range results. Most
 * tests are data-driven: each _data function adds rows, and its partner fetches them and compares
 * the result of toText or an error message. The tests marked REQUIRE_TEST_BACKEND round-trip
 * values through a TestDatabase temporary table, checking that binding with toVariantForBinding
 * and reading with fromDatabase return the same amounts. format changes the default locale, and
 * cleanup resets it to C after every test function.
 */
#include <QRandomGenerator>
#include <QTest>
#include <functional>

#include "TestDatabase.h"
#include "core/Decimal.h"
#include "core/ValueConversion.h"

using namespace fa;

Q_DECLARE_METATYPE(fa::Rounding)

namespace fa {
// QTest looks up toString in Decimal's namespace so that a failing QCOMPARE on Decimals prints
// their text. QTest frees the returned string with delete[], which is why a qstrdup copy is
// returned.
char* toString(const Decimal& d) { return qstrdup(qPrintable(d.toText())); }
}  // namespace fa

namespace {

// A value written in plain text, keeping its decimals ("1.50" is at scale 2).
Decimal dec(const QString& text) {
    // Parses with the C locale, so test values are always written with '.' for decimals and no
    // grouping.
    const auto d = Decimal::parse(text, QLocale::c());
    // A test value that does not parse is a mistake in the test data, so the run stops rather than
    // comparing against a made-up value.
    if (!d) qFatal("not a test value: %s", qPrintable(text));
    return *d;
}

// A failed parse is mapped to this null string in parseAsTyped, so refused rows compare equal to
// it.
const QString kRefused;  // expected text of a value that is not accepted

}  // namespace

class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    // format sets the default locale, and parse with no locale argument reads it. Resetting after
    // each test function keeps one test's locale out of the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void parseAsTyped_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const QString us = QStringLiteral("en_US"), de = QStringLiteral("de_DE"), fr = QStringLiteral("fr_FR");
        QTest::newRow("grouped") << us << "1,250.00" << "1250.00";
        QTest::newRow("negative") << us << "-3.5" << "-3.5";
        QTest::newRow("blanks around") << us << "  12 " << "12";
        QTest::newRow("plus sign") << us << "+7.25" << "7.25";
        QTest::newRow("no whole part") << us << ".5" << "0.5";
        QTest::newRow("point at end") << us << "5." << "5";
        QTest::newRow("several groups") << us << "-1,234,567.891" << "-1234567.891";
        // The sign is dropped on zero but the scale is kept, so the result is "0.00" rather than
        // "-0.00" or "0".
        QTest::newRow("minus zero") << us << "-0.00" << "0.00";
        // This is 38 digits in all, which is accepted; the 39-digit row below is refused. The
        // 31-decimal row is refused even though it has fewer than 38 digits.
        QTest::newRow("38 digits") << us << "1234567890123456789012345678.9012345678"
                                   << "1234567890123456789012345678.9012345678";
        QTest::newRow("comma decimals") << de << "1.250,75" << "1250.75";
        QTest::newRow("comma decimals negative") << de << "-3,5" << "-3.5";
        // In fr_FR the group separator can be typed as an ordinary space. In en_US, however, an
        // inner blank is refused.
        QTest::newRow("space groups typed as plain space") << fr << "1 250,50" << "1250.50";
        QTest::newRow("empty") << us << "" << kRefused;
        QTest::newRow("blank") << us << "   " << kRefused;
        QTest::newRow("sign alone") << us << "-" << kRefused;
        QTest::newRow("letters") << us << "abc" << kRefused;
        QTest::newRow("trailing letter") << us << "12a" << kRefused;
        QTest::newRow("two points") << us << "1.2.3" << kRefused;
        QTest::newRow("two signs") << us << "--5" << kRefused;
        QTest::newRow("sign after") << us << "5-" << kRefused;
        QTest::newRow("comma typed for a point") << us << "12,50" << kRefused;
        // Groups after the first must have exactly three digits, and a group separator may not
        // start the number or appear among the decimals.
        QTest::newRow("short group") << us << "1,25.00" << kRefused;
        QTest::newRow("long group") << us << "1,2500" << kRefused;
        QTest::newRow("group first") << us << ",125" << kRefused;
        QTest::newRow("group in decimals") << us << "1.250,00" << kRefused;
        QTest::newRow("inner blank") << us << "1 000" << kRefused;
        QTest::newRow("exponent") << us << "1e3" << kRefused;
        QTest::newRow("point typed for a comma") << de << "3.5" << kRefused;
        QTest::newRow("39 digits") << us << "123456789012345678901234567890123456789" << kRefused;
        QTest::newRow("31 decimals") << us << "0.1234567890123456789012345678901" << kRefused;
    }
    void parseAsTyped() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const auto d = Decimal::parse(typed, QLocale(locale));
        QCOMPARE(d ? d->toText() : kRefused, expected);
    }

    void readFromDatabase_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("scale");
        QTest::addColumn<Rounding>("mode");
        QTest::addColumn<QString>("expected");  // or the error's text
        const Rounding away = Rounding::HalfAwayFromZero, even = Rounding::HalfEven;
        // A double is read as its shortest decimal text rather than its exact binary value. For
        // example, 0.1 + 0.2 prints as 0.30000000000000004 and rounds to 0.30, and the double
        // nearest 2.675, which is slightly below it, still gives 2.68.
        QTest::newRow("double drift") << QVariant(0.1 + 0.2) << 2 << away << "0.30";
        QTest::newRow("double below its decimal") << QVariant(2.675) << 2 << away << "2.68";
        QTest::newRow("double below its decimal, negative") << QVariant(-1.005) << 2 << away << "-1.01";
        QTest::newRow("double padded") << QVariant(1234.5) << 2 << away << "1234.50";
        QTest::newRow("double written with exponent") << QVariant(1e20) << 2 << away << "100000000000000000000.00";
        // A value below half a unit at scale 4 rounds to zero, padded to that scale.
        QTest::newRow("small double") << QVariant(1.5e-7) << 4 << away << "0.0000";
        QTest::newRow("integer") << QVariant(qlonglong(42)) << 2 << away << "42.00";
        QTest::newRow("exact text") << QVariant(QStringLiteral("1234.5000")) << 2 << away << "1234.50";
        QTest::newRow("text with more decimals") << QVariant(QStringLiteral("1234.5678")) << 2 << away << "1234.57";
        QTest::newRow("half, away") << QVariant(QStringLiteral("-0.125")) << 2 << away << "-0.13";
        QTest::newRow("half, even") << QVariant(QStringLiteral("-0.125")) << 2 << even << "-0.12";
        QTest::newRow("above half, even") << QVariant(QStringLiteral("0.1250001")) << 2 << even << "0.13";
        QTest::newRow("many decimals") << QVariant(QStringLiteral("3.33333333333333333333333333333333333333333"))
                                       << 2 << away << "3.33";
        // A null value reads as zero at the requested scale instead of failing.
        QTest::newRow("null") << QVariant() << 2 << away << "0.00";
        QTest::newRow("garbage text") << QVariant(QStringLiteral("12 pesos")) << 2 << away << "Type mismatch";
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << 2 << away << "Type mismatch";
        QTest::newRow("not a number") << QVariant(QStringLiteral("NaN")) << 2 << away << "Type mismatch";
        QTest::newRow("infinite double") << QVariant(qInf()) << 2 << away << "Type mismatch";
        // Text with an exponent is read as a number, which is why this row gives Overflow rather
        // than Type mismatch.
        QTest::newRow("too large") << QVariant(QStringLiteral("1e40")) << 0 << away << "Overflow";
        // Worked count: 1e37 has 38 whole digits, and at scale 2 that makes 40 digits, beyond the
        // 38 a Decimal holds.
        QTest::newRow("too large at the scale") << QVariant(1e37) << 2 << away << "Overflow";
    }
    void readFromDatabase() {
        QFETCH(QVariant, value);
        QFETCH(int, scale);
        QFETCH(Rounding, mode);
        QFETCH(QString, expected);
        QString answer;
        try {
            answer = Decimal::fromDatabase(value, scale, mode).toText();
        } catch (const ConversionError& e) {
            answer = e.message();
        }
        QCOMPARE(answer, expected);
    }

    void rounding_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("awayFromZero");
        QTest::addColumn<QString>("toEven");
        QTest::newRow("half, even below") << "2.345" << 2 << "2.35" << "2.34";
        QTest::newRow("half, even above") << "2.355" << 2 << "2.36" << "2.36";
        QTest::newRow("negative half") << "-2.345" << 2 << "-2.35" << "-2.34";
        QTest::newRow("negative half, odd") << "-2.355" << 2 << "-2.36" << "-2.36";
        QTest::newRow("above half") << "2.3451" << 2 << "2.35" << "2.35";
        QTest::newRow("below half") << "-2.3449" << 2 << "-2.34" << "-2.34";
        QTest::newRow("half to whole") << "0.5" << 0 << "1" << "0";
        QTest::newRow("one and a half") << "1.5" << 0 << "2" << "2";
        QTest::newRow("two and a half") << "2.5" << 0 << "3" << "2";
        QTest::newRow("negative half to whole") << "-0.5" << 0 << "-1" << "0";
        // A result that rounds to zero keeps no minus sign in either mode.
        QTest::newRow("to zero keeps no sign") << "-0.004" << 2 << "0.00" << "0.00";
        // Rounding can carry into a new whole digit: 999.995 becomes 1000.00.
        QTest::newRow("carry") << "999.995" << 2 << "1000.00" << "1000.00";
        QTest::newRow("padded") << "1.2" << 3 << "1.200" << "1.200";
    }
    void rounding() {
        QFETCH(QString, value);
        QFETCH(int, scale);
        QFETCH(QString, awayFromZero);
        QFETCH(QString, toEven);
        QCOMPARE(dec(value).round(scale).toText(), awayFromZero);
        QCOMPARE(dec(value).round(scale, Rounding::HalfEven).toText(), toEven);
    }

    void arithmetic_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QChar>("op");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sum a float would miss") << "0.1" << QChar('+') << "0.2" << "0.3";
        // A sum takes the larger of the two scales, so 1250 + 0.75 has scale 2.
        QTest::newRow("sum at the larger scale") << "1250" << QChar('+') << "0.75" << "1250.75";
        QTest::newRow("difference below zero") << "1.05" << QChar('-') << "2.1" << "-1.05";
        QTest::newRow("difference to zero") << "-3.50" << QChar('-') << "-3.5" << "0.00";
        // A product's scale is the sum of the operands' scales. Here 4 + 2 gives 6 decimals, and
        // for -2.5 * 4 it is 1 + 0.
        QTest::newRow("unit cost times quantity") << "1234.5678" << QChar('*') << "3.00" << "3703.703400";
        QTest::newRow("negative product") << "-2.5" << QChar('*') << "4" << "-10.0";
        // This is two 16-digit operands at scale 2, giving a 32-digit product at scale 4 that is
        // still within 38 digits.
        QTest::newRow("large product") << "99999999999999.99" << QChar('*') << "99999999999999.99"
                                       << "9999999999999998000000000000.0001";
    }
    void arithmetic() {
        QFETCH(QString, a);
        QFETCH(QChar, op);
        QFETCH(QString, b);
        QFETCH(QString, expected);
        const Decimal x = dec(a), y = dec(b);
        const Decimal result = op == '+' ? x + y : op == '-' ? x - y : x * y;
        QCOMPARE(result.toText(), expected);
    }

    void divide_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("awayFromZero");
        QTest::addColumn<QString>("toEven");
        // The quotient is rounded at the requested scale: 10000 / 36 = 277.777… becomes 277.78.
        // The exact half 1 / 8 = 0.125 is where the two modes part, giving 0.13 and 0.12.
        QTest::newRow("monthly share") << "10000.00" << "36" << 2 << "277.78" << "277.78";
        QTest::newRow("negative share") << "-100" << "60" << 2 << "-1.67" << "-1.67";
        QTest::newRow("exact half") << "1" << "8" << 2 << "0.13" << "0.12";
        // 5 / -2 = -2.5. Rounding away from zero gives -3, while the even mode gives -2.
        QTest::newRow("negative divisor, half") << "5" << "-2" << 0 << "-3" << "-2";
        QTest::newRow("divisor with decimals") << "0.10" << "0.03" << 4 << "3.3333" << "3.3333";
        QTest::newRow("more decimals than the result") << "1.23456" << "1" << 2 << "1.23" << "1.23";
        QTest::newRow("below half a unit") << "1" << "3" << 0 << "0" << "0";
    }
    void divide() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, scale);
        QFETCH(QString, awayFromZero);
        QFETCH(QString, toEven);
        QCOMPARE(dec(a).divide(dec(b), scale).toText(), awayFromZero);
        QCOMPARE(dec(a).divide(dec(b), scale, Rounding::HalfEven).toText(), toEven);
    }

    void compare_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal at other scales") << "1.5" << "1.50" << 0;
        QTest::newRow("zeros") << "0" << "-0.000" << 0;
        QTest::newRow("cent below") << "1.49" << "1.5" << -1;
        QTest::newRow("negatives") << "-2" << "-1.99" << -1;
        QTest::newRow("sign decides") << "-0.01" << "0" << -1;
        // Bringing 10^20 to scale 30 would need 51 digits, yet the ordering is still found:
        // comparison does not fail where a common scale cannot be held.
        QTest::newRow("too large to bring to the other scale")
            << "100000000000000000000" << "0.000000000000000000000000000001" << 1;
    }
    void compare() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        const Decimal x = dec(a), y = dec(b);
        const auto expected = order < 0 ? std::strong_ordering::less
                            : order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
        QVERIFY((x <=> y) == expected);
        // 0 <=> expected reverses the ordering, so swapping the operands must give the opposite
        // result.
        QVERIFY((y <=> x) == (0 <=> expected));
        QVERIFY((-x <=> -y) == (0 <=> expected));  // negation turns the order round
        QCOMPARE(x == y, order == 0);
        // isZero must agree with equality to a default-constructed Decimal, which is zero.
        QCOMPARE(x.isZero(), x == Decimal());
    }

    void format_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("grouping");
        QTest::addColumn<QString>("expected");
        const QString us = QStringLiteral("en_US"), de = QStringLiteral("de_DE");
        QTest::newRow("grouped") << us << "1234.5" << 2 << true << "1,234.50";
        QTest::newRow("negative") << us << "-1234567.891" << 2 << true << "-1,234,567.89";
        // format rounds half away from zero before grouping, so the carry adds a group:
        // "1,000.00".
        QTest::newRow("rounds up into a new group") << us << "999.995" << 2 << true << "1,000.00";
        QTest::newRow("small") << us << "0.5" << 2 << true << "0.50";
        // Rounding to zero drops the sign here as well.
        QTest::newRow("rounds to zero") << us << "-0.001" << 2 << true << "0.00";
        QTest::newRow("no grouping") << us << "1234.5" << 2 << false << "1234.50";
        QTest::newRow("no decimals") << us << "1234.5" << 0 << true << "1,235";
        // This has more digits than a double keeps exactly, so it checks that the grouped text is
        // built from the decimal digits themselves.
        QTest::newRow("beyond a double") << us << "12345678901234567.89" << 2 << true
                                         << "12,345,678,901,234,567.89";
        QTest::newRow("other locale") << de << "-1234.5" << 2 << true << "-1.234,50";
    }
    void format() {
        QFETCH(QString, locale);
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(bool, grouping);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(dec(value).format(decimals, grouping), expected);
        // What is shown can be typed back.
        QCOMPARE(Decimal::parse(expected).value_or(Decimal(-1)), dec(value).round(decimals));
    }

    void overflowIsAnErrorNeverAWrongAmount() {
        // This is the largest value with 38 digits.
        const Decimal largest = dec(QStringLiteral("99999999999999999999999999999999999999"));
        const Decimal amount = dec(QStringLiteral("1234567890123456.78"));
        const struct {
            const char* what;
            std::function<void()> run;
            QString message;
        } cases[] = {
            {"sum", [&] { (void)(largest + Decimal(1)); }, QStringLiteral("Overflow")},
            {"difference", [&] { (void)(-largest - Decimal(1)); }, QStringLiteral("Overflow")},
            {"product", [&] { (void)(amount * amount * amount); }, QStringLiteral("Overflow")},
            {"product beyond the decimals kept", [&] { (void)(dec("0.0000000000000001") * dec("0.000000000000001")); },
             QStringLiteral("Overflow")},
            {"sum at a larger scale", [&] { (void)(largest + dec("0.1")); }, QStringLiteral("Overflow")},
            {"padding decimals", [&] { amount.round(25); }, QStringLiteral("Overflow")},
            {"quotient", [&] { amount.divide(dec("0.0000001"), 20); }, QStringLiteral("Overflow")},
            {"division by zero", [&] { amount.divide(dec("0.00"), 2); }, QStringLiteral("Division by zero")},
            // A double keeps about fifteen digits: SQLite would store another amount.
            {"more digits than SQLite keeps", [&] { amount.toVariantForBinding(Backend::SQLite); },
             QStringLiteral("Overflow")},
        };
        // message stays empty if the lambda does not throw, so a case that returns normally fails
        // with its name in the message.
        for (const auto& c : cases) {
            QString message;
            try {
                c.run();
            } catch (const ConversionError& e) {
                message = e.message();
            }
            QVERIFY2(message == c.message, c.what);
        }
        // The same amount goes to PostgreSQL as it stands.
        QCOMPARE(amount.toVariantForBinding(Backend::PostgreSQL).toString(), QStringLiteral("1234567890123456.78"));
    }

    void roundedSumTakesOnlyColumnNames() {
        QCOMPARE(roundedSum(QStringLiteral("Amount"), 2), QStringLiteral("ROUND(CAST(SUM(Amount) AS NUMERIC), 2)"));
        QCOMPARE(roundedSum(QStringLiteral("d.UnitCost"), 4),
                 QStringLiteral("ROUND(CAST(SUM(d.UnitCost) AS NUMERIC), 4)"));
        // Only a plain or dot-qualified column name is taken. Empty text, a leading digit, spaces,
        // punctuation and operators each throw DbError instead of reaching the SQL.
        for (const char* bad : {"", "1Amount", "Amount) FROM x; --", "Amount AS Total", "Qty*Cost"})
            QVERIFY_THROWS_EXCEPTION(DbError, roundedSum(QString::fromLatin1(bad), 2));
    }

    // Amounts bound for the backend and read back at the column's scale are
    // the amounts that were bound.
    void boundAmountsReadBackExactly() {
        REQUIRE_TEST_BACKEND();
        TestDatabase t(false);
        // Each value gets its own row, and the other column stays NULL in that row.
        t->exec(QStringLiteral("CREATE TEMPORARY TABLE tmpDecimalValues "
                               "(Id INTEGER, Amount NUMERIC(18,2), UnitCost NUMERIC(18,4))"));
        // Values such as 0.29 and 2.68 have no exact double, so reading them back exactly shows
        // that neither binding nor reading drifted.
        const QStringList amounts = {"0.01", "0.10", "0.29", "2.68", "-0.07", "5.00", "1234567.89",
                                     "99999999999.99", "-9999999999999.99"};
        const QStringList unitCosts = {"0.0001", "1234.5678", "2.6750", "-33.3333", "12.0000"};
        int id = 0;
        for (const QString& a : amounts)
            t->exec(QStringLiteral("INSERT INTO tmpDecimalValues (Id, Amount) VALUES (:id, :v)"),
                    {{QStringLiteral(":id"), ++id}, {QStringLiteral(":v"), dec(a).toVariantForBinding(t->backend())}});
        for (const QString& c : unitCosts)
            t->exec(QStringLiteral("INSERT INTO tmpDecimalValues (Id, UnitCost) VALUES (:id, :v)"),
                    {{QStringLiteral(":id"), ++id}, {QStringLiteral(":v"), dec(c).toVariantForBinding(t->backend())}});
        // ORDER BY Id returns the rows in insertion order, because the Ids were assigned in
        // ascending order. That order lets row i be checked against the value inserted i-th.
        const RowSet rows = t->query(QStringLiteral("SELECT Amount, UnitCost FROM tmpDecimalValues ORDER BY Id"));
        QCOMPARE(rows.size(), amounts.size() + unitCosts.size());
        for (int i = 0; i < amounts.size(); ++i)
            QCOMPARE(Decimal::fromDatabase(rows.value(i, "Amount"), 2).toText(), amounts[i]);
        for (int i = 0; i < unitCosts.size(); ++i)
            QCOMPARE(Decimal::fromDatabase(rows.value(amounts.size() + i, "UnitCost"), 4).toText(), unitCosts[i]);
    }

    // The column range is what both backends keep exactly: no more digits
    // than the column's precision (PostgreSQL refuses them) and no more than
    // 15 significant digits (SQLite keeps a NUMERIC with decimals as a
    // double). What fitsColumn takes is stored on the backend and read back
    // as it was; what it refuses, the column check refuses with its message.
    void columnRangeIsTheOneBothBackendsKeep_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("fits");
        QTest::newRow("largest 18,2") << "9999999999999.99" << 18 << 2 << true;
        QTest::newRow("smallest 18,2") << "-9999999999999.99" << 18 << 2 << true;
        // Worked limit: the whole digits allowed are min(precision, 15) minus the scale. At 18,2
        // that is 13, so this 14-digit value is refused. At 18,4 it is 11, at 18,0 it is 15, and
        // at 9,2 it is 7.
        QTest::newRow("14 digits at 18,2") << "10000000000000" << 18 << 2 << false;
        QTest::newRow("largest PostgreSQL keeps at 18,2") << "9999999999999999.99" << 18 << 2 << false;
        QTest::newRow("17 digits") << "12345678901234567" << 18 << 2 << false;
        // Rounding comes before the range check. Here the value rounds to 10000000000000.00, which
        // has 14 whole digits.
        QTest::newRow("rounds past the top") << "9999999999999.995" << 18 << 2 << false;
        QTest::newRow("rounds below the top") << "9999999999999.994" << 18 << 2 << true;
        QTest::newRow("largest 18,4") << "99999999999.9999" << 18 << 4 << true;
        QTest::newRow("12 digits at 18,4") << "100000000000" << 18 << 4 << false;
        QTest::newRow("largest whole") << "999999999999999" << 18 << 0 << true;
        QTest::newRow("16 digits whole") << "1000000000000000" << 18 << 0 << false;
        QTest::newRow("largest 9,2") << "9999999.99" << 9 << 2 << true;
        QTest::newRow("8 digits at 9,2") << "-10000000" << 9 << 2 << false;
        QTest::newRow("zero") << "0" << 9 << 2 << true;
    }
    void columnRangeIsTheOneBothBackendsKeep() {
        QFETCH(QString, value);
        QFETCH(int, precision);
        QFETCH(int, scale);
        QFETCH(bool, fits);
        // The refusal message and the stored value both use the value rounded to the column's
        // scale, not the value as typed.
        const Decimal rounded = dec(value).round(scale);
        QCOMPARE(dec(value).fitsColumn(precision, scale), fits);
        if (!fits) {
            try {
                checkedForColumn(dec(value), "Amount", Sign::Any, scale, precision);
                QFAIL("accepted");
            } catch (const ConversionError& e) {
                QCOMPARE(e.message(), QStringLiteral("Amount %1 is out of range.").arg(rounded.toText()));
            }
            // Refused values return before the database part, so these rows need no backend.
            return;
        }
        QCOMPARE(checkedForColumn(dec(value), "Amount", Sign::Any, scale, precision), rounded);
        REQUIRE_TEST_BACKEND();
        TestDatabase t(false);
        t->exec(QStringLiteral("CREATE TEMPORARY TABLE tmpRange (Amount NUMERIC(%1,%2))").arg(precision).arg(scale));
        t->exec(QStringLiteral("INSERT INTO tmpRange (Amount) VALUES (:v)"),
                {{QStringLiteral(":v"), rounded.toVariantForBinding(t->backend())}});
        QCOMPARE(Decimal::fromDatabase(t->scalar(QStringLiteral("SELECT Amount FROM tmpRange")), scale), rounded);
    }

    // Every value the column check takes goes to SQLite as a double that
    // gives it back: binding never refuses it with "Overflow".
    void everyValueTheColumnTakesBindsExactly() {
        // The fixed seed makes the same 60000 values on every run.
        QRandomGenerator random(20260214);
        const qint64 limit = 1000000000000000;   // 10^15: fifteen digits
        for (const int scale : {0, 2, 4}) {
            for (int i = 0; i < 20000; ++i) {
                // Most of them with all fifteen digits, near the largest.
                const qint64 units = i % 4 == 0 ? random.bounded(limit) : limit - 1 - random.bounded(limit / 10);
                // fromUnits counts units of 10^-scale, so 123456 units at scale 2 is 1234.56. Odd
                // i gives negative values.
                const Decimal value = Decimal::fromUnits(i % 2 ? -units : units, scale);
                QVERIFY(value.fitsColumn(kColumnPrecision, scale));
                QCOMPARE(Decimal::fromDatabase(value.toVariantForBinding(Backend::SQLite), scale), value);
            }
        }
    }

    // The sign a save asks of a quantity or a cost, named in its message.
    void checkedSigns() {
        const struct {
            const char* value;
            Sign sign;
            const char* refusal;   // "" when taken
        } cases[] = {{"1", Sign::Positive, ""},
                     {"0", Sign::Positive, "Quantity must be greater than zero (0)."},
                     {"-4", Sign::Positive, "Quantity must be greater than zero (0)."},
                     {"0.004", Sign::Positive, "Quantity must be greater than zero (0)."},
                     {"0", Sign::NotNegative, ""},
                     {"-0.01", Sign::NotNegative, "Quantity must not be negative."},
                     {"-0.004", Sign::NotNegative, ""},
                     {"-5", Sign::Any, ""}};
        for (const auto& c : cases) {
            QString refusal;
            try {
                // The precision is left out here, so this call leaves precision to
                // checkedForColumn's default.
                checkedForColumn(dec(QString::fromLatin1(c.value)), QStringLiteral("Quantity"), c.sign, 2);
            } catch (const ConversionError& e) {
                refusal = e.message();
            }
            QCOMPARE(refusal, QString::fromLatin1(c.refusal));
        }
    }

    void tenThousandAmountsSumToTheSameTotal() {
        REQUIRE_TEST_BACKEND();
        TestDatabase t(false);
        t->exec(QStringLiteral("CREATE TEMPORARY TABLE tmpDecimalAmounts (Amount NUMERIC(18,2))"));
        const QString total = QStringLiteral("SELECT ") + roundedSum(QStringLiteral("Amount"), 2) +
                              QStringLiteral(" FROM tmpDecimalAmounts");
        // SUM over no rows gives NULL, which fromDatabase reads as zero at scale 2.
        QCOMPARE(Decimal::fromDatabase(t->scalar(total), 2).toText(), QStringLiteral("0.00"));  // no rows

        // 0.01 to 99,999.99, the same on every run.
        quint64 state = 20240601;
        // A fixed linear congruential step from a fixed start, so the amounts are the same on
        // every run. The upper bits modulo 9999999, plus one, give 1 to 9999999 cents.
        const auto nextAmount = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return Decimal::fromUnits(qint64((state >> 33) % 9999999) + 1, 2);
        };
        constexpr int kAmounts = 10000, kBatch = 500;
        // This is the exact total, kept as a Decimal so it is never rounded the way a double sum
        // would be.
        Decimal expected;
        {
            // The inserts go inside one transaction, and commit is called before the transaction
            // object leaves scope.
            Transaction tx(t.db());
            for (int start = 0; start < kAmounts; start += kBatch) {
                QStringList rows;
                Params params;
                for (int i = 0; i < kBatch; ++i) {
                    const Decimal amount = nextAmount();
                    expected += amount;
                    // Each batch binds :a0 to :a499 in one multi-row INSERT, so 20 statements
                    // insert all 10000 rows.
                    const QString name = QStringLiteral(":a%1").arg(i);
                    rows << QStringLiteral("(%1)").arg(name);
                    params.append({name, amount.toVariantForBinding(t->backend())});
                }
                t->exec(QStringLiteral("INSERT INTO tmpDecimalAmounts (Amount) VALUES ") + rows.join(u','), params);
            }
            tx.commit();
        }
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tmpDecimalAmounts")).toInt(), kAmounts);
        // The backend's rounded SUM must equal the exact total.
        QCOMPARE(Decimal::fromDatabase(t->scalar(total), 2), expected);
        // Sums keep the larger scale, so adding 10000 amounts at scale 2 never grows the total's
        // scale.
        QCOMPARE(expected.scale(), 2);
    }
};

// No widgets are used here, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
