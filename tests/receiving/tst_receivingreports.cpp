/*
 * Checks the receiving report's pure calculations with no window or database. Each `_data` slot
 * lists rows of input and expected output, and the slot of the same name feeds each row to one
 * function and compares. The areas covered are footer totals, Add's refusals by transaction type,
 * received quantity against the ordered amount, number reading with whole percents, and plain text
 * taken from a rich specification. `initTestCase` fixes the default locale before any row runs.
 */
#include <QLocale>
#include <QTest>

#include "receiving/ReceivingReports.h"

using namespace fa;
using namespace fa::receiving;

class TestReceivingReports : public QObject {
    Q_OBJECT
private slots:
    // The rows write grouped numbers such as 1,234.50 with a comma for thousands and a dot for
    // decimals, so every slot relies on this default being set first.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The footer from one line (unit cost, labor cost, received) and the
    // three editable boxes.
    void footer_data() {
        QTest::addColumn<QString>("unitCost");
        QTest::addColumn<QString>("labor");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("vatPerc");
        QTest::addColumn<QString>("discPerc");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QStringList>("expected");   // gross, discount, vat, net, disc %, vat %
        // VAT is taken out of a price that already holds it: the gross is 560 × 2 = 1120, and the
        // VAT is 1120 × 12 / 112 = 120, so the net stays 1120.
        QTest::newRow("VAT inside the price") << "560" << "" << "2" << "12" << "0" << "0"
                                              << QStringList{"1120", "0", "120", "1120", "0", "12"};
        // The discount comes off before VAT is taken out: 10 % of 1000 is 100, which leaves a net
        // of 900, and 900 × 12 / 112 = 96.43.
        QTest::newRow("10 % of 1000") << "1000" << "0" << "1" << "12" << "10" << "0.00"
                                      << QStringList{"1000", "100", "96.43", "900", "10", "12"};
        QTest::newRow("fixed discount") << "1000" << "" << "1" << "0" << "0.00" << "250.5"
                                        << QStringList{"1000", "250.5", "0", "749.5", "0", "0"};
        // Labor is added once per line, not once per unit: 100 × 3 + 50 = 350.
        QTest::newRow("labor once per line") << "100" << "50" << "3" << "0" << "0" << "0"
                                             << QStringList{"350", "0", "0", "350", "0", "0"};
        // A half percent rounds to the even whole number, so 12.5 becomes 12 and 100 × 12 / 112 =
        // 10.71; in the next row 13.5 becomes 14 and 100 × 14 / 114 = 12.28.
        QTest::newRow("12.5 % is 12") << "100" << "" << "1" << "12.5" << "0" << "0"
                                      << QStringList{"100", "0", "10.71", "100", "0", "12"};
        QTest::newRow("13.5 % is 14") << "100" << "" << "1" << "13.5" << "0" << "0"
                                      << QStringList{"100", "0", "12.28", "100", "0", "14"};
        // Money also rounds half to even at two places, so 10.125 becomes 10.12.
        QTest::newRow("10.125 to even") << "10.125" << "" << "1" << "0" << "0" << "0"
                                        << QStringList{"10.12", "0", "0", "10.12", "0", "0"};
        // Grouped cells are read as whole numbers: 1234.50 × 2 + 1000 = 3469.
        QTest::newRow("grouped cells read whole") << "1,234.50" << "1,000.00" << "2" << "0" << "0" << "0"
                                                  << QStringList{"3469", "0", "0", "3469", "0", "0"};
        // A VAT percent above 32767 and a text percent both count as 0, and a fixed discount given
        // as text is also read as 0.
        QTest::newRow("percent beyond 32767, text") << "100" << "" << "1" << "40000" << "abc" << "x"
                                                    << QStringList{"100", "0", "0", "100", "0", "0"};
        // A fixed discount larger than the gross is kept as entered, so the net is 100 − 150 = −50
        // and the VAT is −50 × 12 / 112 = −5.36.
        QTest::newRow("discount above the gross stays") << "100" << "" << "1" << "12" << "0" << "150"
                                                        << QStringList{"100", "150", "-5.36", "-50", "0", "12"};
    }
    void footer() {
        QFETCH(QString, unitCost);
        QFETCH(QString, labor);
        QFETCH(QString, received);
        QFETCH(QString, vatPerc);
        QFETCH(QString, discPerc);
        QFETCH(QString, fixed);
        QFETCH(QStringList, expected);
        // The gross comes from `totalCost` over the one line, and `computeFooter` then applies the
        // three editable boxes to that gross.
        const Decimal gross = totalCost({{unitCost, labor, received}, {{}, {}, {}}});
        const Footer f = computeFooter(gross, vatPerc, discPerc, fixed);
        QCOMPARE((QStringList{plainNumber(f.gross), plainNumber(f.discount), plainNumber(f.vat), plainNumber(f.net),
                              QString::number(f.discountPercent), QString::number(f.vatPercent)}),
                 expected);
    }

    // Add's checks by transaction type, and the boxes it leaves.
    void addChecks_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("jobOrder");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unitCost");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("quantityAfter");
        QTest::addColumn<QString>("unitCostAfter");
        // A negative quantity or a text quantity is refused with the same zero-quantity text as 0.
        const QString zeroQty = "Unable to add Zero Quantity to grid.", zeroCost = "Unable to add Zero Unit Cost to grid.";
        QTest::newRow("no item code: silent") << 1 << false << "" << "X" << "0" << "0" << "" << "0" << "0";
        QTest::newRow("zero quantity") << 1 << false << "A1" << "X" << "0" << "5" << zeroQty << "0" << "5";
        QTest::newRow("negative quantity") << 1 << false << "A1" << "X" << "-2" << "5" << zeroQty << "-2" << "5";
        // A quantity that is not a number comes back as "0.00", while a refused number is returned
        // as it was typed.
        QTest::newRow("abc quantity") << 1 << false << "A1" << "X" << "abc" << "5" << zeroQty << "0.00" << "5";
        QTest::newRow("regular, zero cost") << 1 << false << "A1" << "X" << "1" << "" << zeroCost << "1" << "0.00";
        QTest::newRow("emergency, zero cost") << 3 << false << "A1" << "X" << "1" << "0" << zeroCost << "1" << "0";
        // Free goods (type 4) and donations (type 5) accept a zero cost, while regular and
        // emergency rows refuse it. A blank cost is returned as "0.00".
        QTest::newRow("free goods, zero cost") << 4 << false << "A1" << "X" << "1" << "" << "" << "1" << "0.00";
        QTest::newRow("donations, zero cost") << 5 << false << "A1" << "X" << "1" << "0" << "" << "1" << "0";
        // On a job order the unit cost text is neither checked nor rewritten, so even "n/a" passes
        // through.
        QTest::newRow("job order keeps its cost text") << 2 << true << "A1" << "X" << "1" << "n/a" << "" << "1"
                                                       << "n/a";
        // A name made only of spaces counts as missing.
        QTest::newRow("no item name") << 1 << false << "A1" << "  " << "1" << "1,234.50"
                                      << "Unable to add Itemname to grid." << "1" << "1,234.50";
        QTest::newRow("accepted") << 1 << false << "A1" << "X" << "3" << "1,234.50" << "" << "3" << "1,234.50";
    }
    void addChecks() {
        QFETCH(int, type);
        QFETCH(bool, jobOrder);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        QFETCH(QString, unitCost);
        const AddCheck c = checkAdd(code, name, quantity, unitCost, type, jobOrder);
        QTEST(addRefusalText(c.refusal), "message");
        QTEST(c.quantity, "quantityAfter");
        QTEST(c.unitCost, "unitCostAfter");
        // The `NoItemCode` refusal is given exactly when the code is empty, and that refusal shows
        // no message.
        QCOMPARE(c.refusal == AddRefusal::NoItemCode, code.isEmpty());
    }

    void isFreeOnlyForFreeGoods() {
        // Types 0 through 6 are covered, and only `FreeGoods` yields "1".
        for (int type = 0; type <= 6; ++type)
            QCOMPARE(isFreeFor(type), type == FreeGoods ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // An edited received quantity against 5 ordered.
    void receivedQuantity_data() {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("backOrder");
        // When the entry is refused, the cell falls back to the ordered 5 and the back order is
        // left blank.
        QTest::newRow("7") << "7" << "The quantity received is greater than the quantity ordered." << "5" << "";
        QTest::newRow("0") << "0" << "Quantity of zero is not allowed" << "5" << "";
        QTest::newRow("-2") << "-2" << "Quantity of zero is not allowed" << "5" << "";
        QTest::newRow("no number") << "x" << "Quantity of zero is not allowed" << "5" << "";
        // A fraction is cut down to a whole number: 4.7 is stored as 4, which leaves a back order
        // of 5 − 4 = 1.
        QTest::newRow("4.7") << "4.7" << "" << "4" << "1";
        QTest::newRow("5") << "5" << "" << "5" << "0";
    }
    void receivedQuantity() {
        QFETCH(QString, received);
        const ReceivedCheck c = checkReceived(QStringLiteral("5"), received);
        QTEST(receivedRefusalText(c.kind), "message");
        QTEST(c.received, "cell");
        QTEST(c.backOrder, "backOrder");
    }

    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("percent");
        // `plainNumber` drops grouping and trailing zeros, while `wholePercent` cuts the value to
        // a whole number, so 1,234.50 gives 1234.
        QTest::newRow("grouped") << "1,234.50" << "1234.5" << 1234;
        QTest::newRow("blank") << "" << "0" << 0;
        QTest::newRow("text") << "12abc" << "0" << 0;
        QTest::newRow("32767") << "32767" << "32767" << 32767;
        // 32767 is the largest percent that is kept, so anything above it reads as 0. A negative
        // value such as −0.5 also gives 0.
        QTest::newRow("32768") << "32768" << "32768" << 0;
        QTest::newRow("-0.5") << "-0.5" << "-0.5" << 0;
    }
    void numbers() {
        QFETCH(QString, text);
        QTEST(plainNumber(numberOf(text)), "plain");
        QTEST(wholePercent(text), "percent");
    }

    void richSpecificationShowsItsText() {
        // Control words and the font table are dropped, `\par` becomes a newline, `\'e9` becomes
        // é, and escaped braces become literal braces.
        QCOMPARE(plainSpecification(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Dell "
                                                   "Optiplex\\par 8 GB \\'e9\\{x\\}}")),
                 QStringLiteral("Dell Optiplex\n8 GB \u00e9{x}"));
        // Text without an RTF header is returned unchanged, braces included.
        QCOMPARE(plainSpecification(QStringLiteral("It's {plain}")), QStringLiteral("It's {plain}"));
    }
};

// No widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestReceivingReports)
#include "tst_receivingreports.moc"
