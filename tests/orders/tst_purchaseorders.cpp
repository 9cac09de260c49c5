/*
 * Qt Test cases for purchase orders: pure helpers that turn typed cell text into amounts,
 * quantities and pending flags, and savePurchaseOrder run against a TestDatabase, checking the
 * rows, number series, key counter, requisition marks and user log each save leaves. Each database
 * test builds its own TestDatabase and points the runtime at it with useRuntime, and cleanup
 * resets the runtime after every test function. Orders come from the fixture builders order, line
 * and freeItem, while the helpers in the anonymous namespace read the series, the key counter and
 * an order's detail keys straight from the tables. The two last tests open several connections at
 * once and are skipped unless the backend is PostgreSQL.
 */
#include <QMutex>
#include <QSet>
#include <QTest>
#include <thread>

#include "OrderFixture.h"
#include "TestDatabase.h"
#include "Workstations.h"
#include "core/RuntimeState.h"
#include "orders/PurchaseOrders.h"

using namespace fa;
using namespace fa::orders;
using namespace orderfixture;

namespace {

// Reads the next number a named series will hand out; a fresh test database shows 1 for ORDER, and
// drawing 000001 leaves it at 2, which is how the tests tell whether a number was drawn.
qint64 series(Database& db, const QString& name) {
    return db.scalar(QStringLiteral("SELECT series FROM tbFALastTransNum WHERE TransName = :n"), {{QStringLiteral(":n"), name}})
        .toLongLong();
}
// Reads the detail-key counter; it rises by one per stored line or free item, so 0 means no key
// was ever drawn.
qint64 poCounter(Database& db) { return db.scalar(QStringLiteral("SELECT POSequence FROM tbFALastSequence")).toLongLong(); }

// Returns the detail keys of one order, lines when free is 0 and free items when free is 1, in key
// order.
QStringList keysOf(Database& db, const QString& number, int free) {
    // Ordering by length first sorts text keys as numbers would sort, so "9" comes before "10".
    const RowSet r = db.query(QStringLiteral("SELECT POSequence FROM tbFAPODetail WHERE PONum = :n AND IsFree = :f "
                                             "ORDER BY LENGTH(POSequence), POSequence"),
                              {{QStringLiteral(":n"), number}, {QStringLiteral(":f"), free}});
    QStringList out;
    for (int i = 0; i < r.size(); ++i) out << r.text(i, 0);
    return out;
}

}  // namespace

// Each private slot is a test function, and a slot named with _data supplies the rows its partner
// fetches with QFETCH and QTEST.
class TestPurchaseOrders : public QObject {
    Q_OBJECT
private slots:
    // Qt calls init before every test function.
    void init() { REQUIRE_TEST_BACKEND(); }
    // Qt calls cleanup after every test function, so a flag set through runtime(), such as
    // gSeparateJOSeries, does not leak into the next test.
    void cleanup() { resetRuntime(); }

    // ---- Arithmetic ---------------------------------------------------------

    void lineArithmetic_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("labor");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("net");
        QTest::newRow("priced line") << "3" << "1,500.00" << "200" << "100" << "4,700.00" << "4,600.00";
        // Net is not clamped at zero: 1 × 50 − 80 gives −30.00.
        QTest::newRow("discount above total") << "1" << "50" << "" << "80" << "50.00" << "-30.00";
        QTest::newRow("blank cells count 0") << "" << "" << "" << "" << "0.00" << "0.00";
        // "1+2" is read as no number, so the cost counts 0 and 2 × 0 gives 0.00.
        QTest::newRow("text that is no number counts 0") << "2" << "1+2" << "" << "" << "0.00" << "0.00";
        // 3 × 0.10 + 0.20 must come out exactly 0.50, which binary floating point would miss.
        QTest::newRow("exact, no binary drift") << "3" << "0.10" << "0.20" << "0" << "0.50" << "0.50";
        // A unit cost of 2.345 gives a total of 2.35: the half is rounded up, away from zero.
        QTest::newRow("four-decimal unit cost, half away from zero") << "1" << "2.345" << "" << "" << "2.35" << "2.35";
    }
    void lineArithmetic() {
        QFETCH(QString, qty);
        QFETCH(QString, cost);
        QFETCH(QString, labor);
        QFETCH(QString, discount);
        // The expected cells use a comma for grouping and a dot for decimals, so the default
        // locale is fixed before any text is parsed or formatted.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const LineAmounts a = lineAmounts(qty, cost, labor, discount);
        QTEST(cellText(a.total), "total");
        QTEST(cellText(a.net), "net");
    }

    // columnSum adds the raw cell values first and rounds the sum after. plainNumber then drops
    // grouping and trailing zeros, so "4,700.00" shows as "4700" and 1,234.50 as "1234.5".
    void footerSumsRoundAfterAddingAndShowPlainNumbers_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("plain");
        QTest::newRow("one line's total") << QStringList{"4,700.00", ""} << "4700";
        // 0.125 + 0.333 = 0.458, which shows as 0.46.
        QTest::newRow("discounts 0.125 and 0.333") << QStringList{"0.125", "0.333"} << "0.46";
        QTest::newRow("grouped and fractional") << QStringList{"1,234.50", "0"} << "1234.5";
        // A blank cell counts 0 and the sum shows as "0".
        QTest::newRow("nothing") << QStringList{""} << "0";
        QTest::newRow("negative") << QStringList{"-30.00", "10"} << "-20";
    }
    void footerSumsRoundAfterAddingAndShowPlainNumbers() {
        QFETCH(QStringList, cells);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QTEST(plainNumber(columnSum(cells)), "plain");
    }

    // wholeQuantity drops every character that is not part of a number and cuts the fraction off
    // toward zero.
    void quantityKeepsTheWholePartOfWhatWasTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("2.9") << "2.9" << "2";
        QTest::newRow("12 pcs") << "12 pcs" << "12";
        QTest::newRow("abc") << "abc" << "0";
        // Cutting toward zero gives −3 for −3.5, not −4.
        QTest::newRow("-3.5") << "-3.5" << "-3";
        // −0.5 becomes "0", not "-0".
        QTest::newRow("-0.5") << "-0.5" << "0";
        // The blanks between digits are removed, so " 1 2 " is stored as 12.
        QTest::newRow("blanks inside") << " 1 2 " << "12";
    }
    void quantityKeepsTheWholePartOfWhatWasTyped() {
        QFETCH(QString, typed);
        QTEST(wholeQuantity(typed), "stored");
    }

    // An order is pending when it has line rows and its net plus its free amount is 0, with blank
    // boxes counting 0.
    void pendingCheck_data() {
        QTest::addColumn<int>("lineRows");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("free");
        QTest::addColumn<bool>("pending");
        QTest::newRow("valued order") << 2 << "4600" << "0" << false;
        QTest::newRow("nothing valued") << 1 << "0" << "" << true;
        QTest::newRow("blank boxes") << 1 << "" << "" << true;
        // Free goods alone are enough: 0 + 1000 is not 0.
        QTest::newRow("free goods only") << 1 << "0" << "1000" << false;
        // −50 + 50 = 0, so the order is pending.
        QTest::newRow("net and free cancel out") << 1 << "-50" << "50" << true;
        // With no line rows the order is never pending, whatever the amounts are.
        QTest::newRow("header row only") << 0 << "0" << "0" << false;
    }
    void pendingCheck() {
        QFETCH(int, lineRows);
        QFETCH(QString, net);
        QFETCH(QString, free);
        QTEST(orderIsPending(lineRows, net, free), "pending");
    }

    // A line with its first value set lacks value when its second value is 0 or its third is
    // blank. A line with all three blank never counts as lacking value.
    void lineLacksValueOnlyWithAnItem() {
        QVERIFY(lineLacksValue(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("5.00")));
        QVERIFY(lineLacksValue(QStringLiteral("1"), QStringLiteral("2"), QString()));
        QVERIFY(!lineLacksValue(QString(), QString(), QString()));
        QVERIFY(!lineLacksValue(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5.00")));
    }

    // ---- Number -------------------------------------------------------------

    void jobOrderWithItsOwnSeriesDrawsJOBORDER() {
        // With gSeparateJOSeries on, an order of type 2 draws from the JOBORDER series and gets a
        // "JO" prefix. JOBORDER moves to 2 while ORDER stays at 1, and the type is kept on the
        // detail rows.
        TestDatabase t;
        useRuntime(t);
        runtime().gSeparateJOSeries = true;
        addRequisition(t.db(), QStringLiteral("R1"), {QStringLiteral("20241")});
        OrderEntry e = order({line(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"))});
        e.poType = 2;
        const SaveOutcome out = savePurchaseOrder(t.db(), e);
        QCOMPARE(out.kind, SaveOutcome::Saved);
        QCOMPARE(out.number, QStringLiteral("JO000001"));
        QCOMPARE(series(t.db(), QStringLiteral("JOBORDER")), 2);
        QCOMPARE(series(t.db(), QStringLiteral("ORDER")), 1);
        QCOMPARE(t->scalar(QStringLiteral("SELECT POType FROM tbFAPODetail WHERE PONum = 'JO000001'")).toString(),
                 QStringLiteral("2"));
    }

    // The order date the header procedure is sent: stored as the day, NULL
    // when none is sent, refused when it names no day.
    void theHeaderDateNamesADayOrIsRefused_data() {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("stored");   // "refused": no header row
        QTest::newRow("a day") << "03/15/2024" << "2024-03-15 00:00:00";
        QTest::newRow("none") << "" << "NULL";
        QTest::newRow("30 February") << "02/30/2026" << "refused";
        // Here the month itself is 13, so the date names no day.
        QTest::newRow("month 13") << "13/45/2026" << "refused";
    }
    void theHeaderDateNamesADayOrIsRefused() {
        QFETCH(QString, sent);
        QFETCH(QString, stored);
        TestDatabase t;
        // The header procedure takes 19 values. The number and the date come first, and the rest
        // are padded with "0" so that only the date can cause a refusal.
        QVariantList args{QStringLiteral("PO-D"), sent};
        while (args.size() < 19) args << QStringLiteral("0");
        QString got;
        try {
            // The date is sent month first, as MM/DD/YYYY.
            t.db().call(QStringLiteral("spFA_SavePOHeader"), args);
            const QVariant date = t->scalar(QStringLiteral("SELECT PODate FROM tbFAPOHeader WHERE PONum = 'PO-D'"));
            got = date.isNull() ? QStringLiteral("NULL") : date.toString();
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid date.").arg(sent));
            QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAPOHeader")).toInt(), 0);
            got = QStringLiteral("refused");
        }
        QCOMPARE(got, stored);
    }

    // ---- Save ---------------------------------------------------------------

    void aNewOrderIsStoredWithEveryValueAsTyped() {
        // Stores one priced line from requisition R1 and one free item. The order total is 3 ×
        // 1,500.1234 + 200 = 4,700.3702, which is 4,700.37, and the net is 4,600.37 after the
        // discount of 100.
        TestDatabase t;
        useRuntime(t);
        addRequisition(t.db(), QStringLiteral("R1"), {QStringLiteral("20241"), QStringLiteral("20242")});
        OrderLine l = line(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1,500.1234"), QStringLiteral("R1"),
                           QStringLiteral("20241"));
        // The apostrophes here and in the remarks check that quoted text is stored unchanged.
        l.specification = QStringLiteral("Children's size, 5' cable");
        l.laborCost = QStringLiteral("200");
        l.discount = QStringLiteral("100");
        const LineAmounts a = lineAmounts(l.quantity, l.unitCost, l.laborCost, l.discount);
        l.totalCost = cellText(a.total);
        l.netCost = cellText(a.net);
        OrderEntry e = order({l}, {freeItem(QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("250"))});
        e.totalCost = plainNumber(columnSum({l.totalCost}));
        e.discount = QStringLiteral("100");
        e.termsId = QStringLiteral("105");
        e.terms = QStringLiteral("NET 105 DAYS");
        e.remarks = QStringLiteral("Deliver to O'Neil's ward");
        e.warranty = QStringLiteral("1 year");
        e.sendEta = true;
        e.eta = QStringLiteral("2 weeks");
        e.withVAT = true;

        const SaveOutcome out = savePurchaseOrder(t.db(), e);
        QCOMPARE(out.kind, SaveOutcome::Saved);
        QCOMPARE(out.number, QStringLiteral("000001"));
        // The reported net is a plain number with no grouping.
        QCOMPARE(out.netCost, QStringLiteral("4600.37"));

        const RowSet h = t->query(QStringLiteral("SELECT * FROM tbFAPOHeader"));
        QCOMPARE(h.size(), 1);
        QCOMPARE(h.text(0, QStringLiteral("TermsID")), QStringLiteral("105"));
        QCOMPARE(h.text(0, QStringLiteral("Terms")), QStringLiteral("NET 105 DAYS"));
        QCOMPARE(h.text(0, QStringLiteral("Remarks")), QStringLiteral("Deliver to O'Neil's ward"));
        QCOMPARE(h.text(0, QStringLiteral("ETA")), QStringLiteral("2 weeks"));
        QCOMPARE(h.text(0, QStringLiteral("POStatus")), QStringLiteral("1"));
        QCOMPARE(h.text(0, QStringLiteral("IsVAT")), QStringLiteral("1"));
        QCOMPARE(h.text(0, QStringLiteral("PODate")), QStringLiteral("2024-05-02 00:00:00"));
        QVERIFY(!h.text(0, QStringLiteral("TransDate")).isEmpty());
        // fromUnits(470037, 2) is 4,700.37; the header keeps amounts with 2 decimals.
        QCOMPARE(Decimal::fromDatabase(h.value(0, QStringLiteral("TotalCost")), 2), Decimal::fromUnits(470037, 2));
        QCOMPARE(Decimal::fromDatabase(h.value(0, QStringLiteral("NetCost")), 2), Decimal::fromUnits(460037, 2));

        // ValueInPeso is read with 4 decimals and must be exactly 1.
        QCOMPARE(Decimal::fromDatabase(h.value(0, QStringLiteral("ValueInPeso")), 4), Decimal(1));

        const RowSet d = t->query(QStringLiteral("SELECT * FROM tbFAPODetail WHERE IsFree = 0"));
        QCOMPARE(d.size(), 1);
        QCOMPARE(d.text(0, QStringLiteral("Specification")), QStringLiteral("Children's size, 5' cable"));
        // The unit cost keeps all 4 typed decimals, 1,500.1234, with no rounding to 2.
        QCOMPARE(Decimal::fromDatabase(d.value(0, QStringLiteral("UnitCost")), 4), Decimal::fromUnits(15001234, 4));
        QCOMPARE(d.text(0, QStringLiteral("RIVSequence")), QStringLiteral("20241"));
        QCOMPARE(d.value(0, QStringLiteral("IsWithCA")).toInt(), 0);
        // A free item carries no requisition, specification, discount or labor.
        const RowSet f = t->query(QStringLiteral("SELECT * FROM tbFAPODetail WHERE IsFree = 1"));
        QCOMPARE(f.size(), 1);
        QCOMPARE(f.text(0, QStringLiteral("RIVNum")), QString());
        QCOMPARE(f.text(0, QStringLiteral("Specification")), QString());
        QCOMPARE(Decimal::fromDatabase(f.value(0, QStringLiteral("Discount")), 2), Decimal());
        QCOMPARE(Decimal::fromDatabase(f.value(0, QStringLiteral("LaborCost")), 2), Decimal());

        // Only the requisition line that was ordered is marked; its sibling 20242 stays "0".
        QCOMPARE(isWithPO(t.db(), QStringLiteral("20241")), QStringLiteral("1"));
        QCOMPARE(isWithPO(t.db(), QStringLiteral("20242")), QStringLiteral("0"));
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("Remarks"), QStringLiteral("Saved Purchase Order : 000001")}}), 1);
    }

    // Refusals before the transaction store nothing and draw no number.
    void checksBeforeTheSaveChangeNothing_data() {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("blankFirstLine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("blankRow");
        QTest::newRow("total equal to discount") << "0" << "0" << false << int(SaveOutcome::InvalidDiscount) << 0;
        QTest::newRow("total below discount") << "100" << "150" << false << int(SaveOutcome::InvalidDiscount) << 0;
        // The prepended empty line is row 1, and blankRow reports that row counted from 1.
        QTest::newRow("line without item") << "100" << "0" << true << int(SaveOutcome::BlankItem) << 1;
        // A discount that cannot be read is returned as Failed, not as InvalidDiscount.
        QTest::newRow("unreadable discount") << "100" << "abc" << false << int(SaveOutcome::Failed) << 0;
    }
    void checksBeforeTheSaveChangeNothing() {
        QFETCH(QString, total);
        QFETCH(QString, discount);
        QFETCH(bool, blankFirstLine);
        TestDatabase t;
        useRuntime(t);
        OrderEntry e = order({line(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"))});
        if (blankFirstLine) e.lines.prepend(OrderLine{});
        e.totalCost = total;
        e.discount = discount;
        const SaveOutcome out = savePurchaseOrder(t.db(), e);
        QTEST(int(out.kind), "kind");
        QTEST(out.blankRow, "blankRow");
        // No header is stored and ORDER still shows 1, so no number was drawn.
        QCOMPARE(t.count(QStringLiteral("tbFAPOHeader")), 0);
        QCOMPARE(series(t.db(), QStringLiteral("ORDER")), 1);
    }

    // Whichever caller hands the lines over, a quantity not above 0, a
    // negative cost and an amount beyond its column are refused with their
    // row, and nothing is kept: not even the number drawn.
    void numbersOutsideTheirColumnsStoreNothing_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("error");
        QTest::newRow("negative quantity") << "-2" << "100" << "1000" << "Quantity in row 1 must be greater than zero (0).";
        QTest::newRow("zero quantity") << "0" << "100" << "1000" << "Quantity in row 1 must be greater than zero (0).";
        QTest::newRow("negative unit cost") << "1" << "-5" << "1000" << "Unit Cost in row 1 must not be negative.";
        QTest::newRow("12-digit unit cost") << "1" << "123456789012" << "1000"
                                            << "Unit Cost in row 1 123456789012.0000 is out of range.";
        QTest::newRow("17-digit total") << "1" << "100" << "12345678901234567"
                                        << "Total Amount 12345678901234567.00 is out of range.";
    }
    void numbersOutsideTheirColumnsStoreNothing() {
        QFETCH(QString, qty);
        QFETCH(QString, cost);
        QFETCH(QString, total);
        QFETCH(QString, error);
        TestDatabase t;
        useRuntime(t);
        OrderEntry e = order({line(QStringLiteral("1"), qty, cost)});
        e.totalCost = total;
        const SaveOutcome out = savePurchaseOrder(t.db(), e);
        QCOMPARE(out.kind, SaveOutcome::Failed);
        QCOMPARE(out.error, error);
        QCOMPARE(t.count(QStringLiteral("tbFAPOHeader")), 0);
        QCOMPARE(t.count(QStringLiteral("tbFAPODetail")), 0);
        QCOMPARE(series(t.db(), QStringLiteral("ORDER")), 1);
        // The key counter is still 0, so no detail key was drawn either.
        QCOMPARE(poCounter(t.db()), 0);
    }

    // This refusal comes after the number is drawn. 000001 is consumed and ORDER moves to 2, but
    // no header is stored.
    void anIncompleteNewOrderKeepsTheNumberItDrew() {
        TestDatabase t;
        useRuntime(t);
        OrderEntry e = order({line(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"))});
        // Clearing the terms makes the order incomplete.
        e.terms.clear();
        const SaveOutcome out = savePurchaseOrder(t.db(), e);
        QCOMPARE(out.kind, SaveOutcome::Refused);
        QCOMPARE(out.number, QStringLiteral("000001"));
        QCOMPARE(series(t.db(), QStringLiteral("ORDER")), 2);
        QCOMPARE(t.count(QStringLiteral("tbFAPOHeader")), 0);
    }

    // Lines take keys first, and free items follow in their own order. A free item with every
    // value blank gets no key and no row, so four rows draw 20241 to 20244 and the counter ends at
    // 4.
    void freeItemsAreKeyedAfterTheLines() {
        TestDatabase t;
        useRuntime(t);
        const OrderEntry e = order({line(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100")),
                                    line(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("50"))},
                                   {freeItem(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("10")),
                                    freeItem(QString(), QString(), QString()),
                                    freeItem(QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("10"))});
        QCOMPARE(savePurchaseOrder(t.db(), e).kind, SaveOutcome::Saved);
        QCOMPARE(keysOf(t.db(), QStringLiteral("000001"), 0), (QStringList{"20241", "20242"}));
        QCOMPARE(keysOf(t.db(), QStringLiteral("000001"), 1), (QStringList{"20243", "20244"}));
        QCOMPARE(poCounter(t.db()), 4);
    }

    // A save that fails at its last statement leaves no trace.
    void aFailureAtTheLastFreeItemLeavesEverythingAsBefore() {
        // The line draws 20241 and the first free item 20242. The second free item draws 20243,
        // which is already taken, so the last insert fails.
        TestDatabase t;
        useRuntime(t);
        addRequisition(t.db(), QStringLiteral("R1"), {QStringLiteral("R1-1")});
        // The key the second free item will draw is taken already.
        t->exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum) VALUES ('20243', 'OTHER')"));
        // The log count is noted before the save, so the test can show that the failed save adds
        // no log row.
        const qint64 logs = t.count(QStringLiteral("tbFaUserLogs"));
        const OrderEntry e =
            order({line(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("R1"), QStringLiteral("R1-1"))},
                  {freeItem(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("10")),
                   freeItem(QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("10"))});
        const SaveOutcome out = savePurchaseOrder(t.db(), e);
        // The whole save is undone: the series, the key counter, the requisition mark, the log,
        // the header and the details are all as before.
        QCOMPARE(out.kind, SaveOutcome::Failed);
        QVERIFY(!out.error.isEmpty());
        QCOMPARE(series(t.db(), QStringLiteral("ORDER")), 1);
        QCOMPARE(poCounter(t.db()), 0);
        QCOMPARE(isWithPO(t.db(), QStringLiteral("R1-1")), QStringLiteral("0"));
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs")), logs);
        QCOMPARE(t.count(QStringLiteral("tbFAPOHeader")), 0);
        // The one detail row left is the one inserted before the save.
        QCOMPARE(t.count(QStringLiteral("tbFAPODetail")), 1);
    }

    // Lines already on an order, of a requisition no longer posted, or gone,
    // are not ordered; the error names the row, the requisition and, for a
    // line on an order, that order. `held`: "order" another order holds the
    // second line, "mark" the line is marked ordered with no order holding
    // it (a cancelled one does not), "" neither.
    void requisitionLinesAreTakenOnce_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("secondKey");
        QTest::addColumn<QString>("error");
        QTest::newRow("on another order") << "3" << "order" << "R1-2"
                                          << "Requisition line R1-2 of purchase request R1 in row 2 is already on "
                                             "purchase order 000002.";
        QTest::newRow("marked, no order holds it") << "3" << "mark" << "R1-2"
                                                   << "Requisition line R1-2 of purchase request R1 in row 2 is already "
                                                      "on a purchase order.";
        QTest::newRow("line gone") << "3" << "" << "R1-9"
                                   << "Requisition line R1-9 of purchase request R1 in row 2 does not exist.";
        QTest::newRow("requisition cancelled") << "2" << "" << "R1-2" << "Purchase request R1 in row 1 is no longer posted.";
    }
    void requisitionLinesAreTakenOnce() {
        QFETCH(QString, status);
        QFETCH(QString, held);
        QFETCH(QString, secondKey);
        TestDatabase t;
        useRuntime(t);
        addRequisition(t.db(), QStringLiteral("R1"), {QStringLiteral("R1-1"), QStringLiteral("R1-2")}, status);
        if (held == "order") {
            // 000001 held it first and gave it back by its cancel; 000002 holds it now.
            const OrderEntry holder = order(
                {line(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("R1"), QStringLiteral("R1-2"))});
            QCOMPARE(savePurchaseOrder(t.db(), holder).kind, SaveOutcome::Saved);
            QCOMPARE(cancelOrder(t.db(), QStringLiteral("000001"), QStringLiteral("E100")), StatusChange::Done);
            QCOMPARE(savePurchaseOrder(t.db(), holder).number, QStringLiteral("000002"));
        }
        // Marks the line as ordered directly, with no detail row of any order behind it.
        if (held == "mark") t->exec(QStringLiteral("UPDATE tbFARIVDetail SET IsWithPO = '1' WHERE RIVSequence = 'R1-2'"));
        // The header count is noted before the save, since the "order" case stores two headers
        // beforehand.
        const qint64 orders = t.count(QStringLiteral("tbFAPOHeader"));
        const OrderEntry e =
            order({line(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("R1"), QStringLiteral("R1-1")),
                   line(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("R1"), secondKey)});
        const SaveOutcome out = savePurchaseOrder(t.db(), e);
        // The whole save fails, so even the valid first line R1-1 stays unmarked.
        QCOMPARE(out.kind, SaveOutcome::Failed);
        QTEST(out.error, "error");
        QCOMPARE(isWithPO(t.db(), QStringLiteral("R1-1")), QStringLiteral("0"));
        QCOMPARE(t.count(QStringLiteral("tbFAPOHeader")), orders);
    }

    // An edit frees exactly the lines the order held and drops, whatever
    // other orders hold of the same requisition; it keeps its number and,
    // with 19 header values, its ETA.
    void anEditFreesOnlyTheLinesItDrops() {
        // 000001 takes R1-1 and R1-2, and 000002 takes R1-3 from the same requisition. The edit of
        // 000001 keeps only R1-1.
        TestDatabase t;
        useRuntime(t);
        addRequisition(t.db(), QStringLiteral("R1"), {QStringLiteral("R1-1"), QStringLiteral("R1-2"), QStringLiteral("R1-3")});
        const OrderLine a = line(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("R1"), QStringLiteral("R1-1"));
        const OrderLine b = line(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("R1"), QStringLiteral("R1-2"));
        const OrderLine c = line(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("R1"), QStringLiteral("R1-3"));
        OrderEntry first = order({a, b});
        first.sendEta = true;
        first.eta = QStringLiteral("June");
        QCOMPARE(savePurchaseOrder(t.db(), first).kind, SaveOutcome::Saved);
        QCOMPARE(savePurchaseOrder(t.db(), order({c})).kind, SaveOutcome::Saved);   // 000002 holds R1-3

        OrderEntry edit = order({a});
        edit.mode = Mode::Edit;
        // The blanks around the number are trimmed, so the save reports "000001".
        edit.number = QStringLiteral(" 000001 ");
        // The keys and header read back from the stored order let the save tell which lines it
        // held and which it drops.
        edit.loadedLineKeys = storedLineKeys(t.db(), QStringLiteral("000001"));
        edit.loadedHeader = storedHeader(t.db(), QStringLiteral("000001"));
        edit.terms = QStringLiteral("15 DAYS");
        const SaveOutcome out = savePurchaseOrder(t.db(), edit);
        QCOMPARE(out.kind, SaveOutcome::Saved);
        QCOMPARE(out.number, QStringLiteral("000001"));

        QCOMPARE(isWithPO(t.db(), QStringLiteral("R1-1")), QStringLiteral("1"));
        QCOMPARE(isWithPO(t.db(), QStringLiteral("R1-2")), QStringLiteral("0"));
        // R1-3 stays marked because 000002 still holds it.
        QCOMPARE(isWithPO(t.db(), QStringLiteral("R1-3")), QStringLiteral("1"));
        QCOMPARE(t.count(QStringLiteral("tbFAPODetail"), {{QStringLiteral("PONum"), QStringLiteral("000001")}}), 1);
        QCOMPARE(t.count(QStringLiteral("tbFAPODetail"), {{QStringLiteral("PONum"), QStringLiteral("000002")}}), 1);
        // ORDER still shows 3 after two new orders, so the edit drew no number.
        QCOMPARE(series(t.db(), QStringLiteral("ORDER")), 3);
        const RowSet h = t->query(QStringLiteral("SELECT Terms, ETA FROM tbFAPOHeader WHERE PONum = '000001'"));
        QCOMPARE(h.text(0, QStringLiteral("Terms")), QStringLiteral("15 DAYS"));
        // The ETA stored by the first save stays "June" although the edit sets none.
        QCOMPARE(h.text(0, QStringLiteral("ETA")), QStringLiteral("June"));
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("Remarks"), QStringLiteral("Edited Purchase Order : 000001")}}), 1);
    }

    // ---- Workstations at once (PostgreSQL) -----------------------------------

    void twoWorkstationsOrderingTheSameLineStoreOneOrder() {
        // The test needs row locks held across connections, which only PostgreSQL is run for here.
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("row locks between workstations: PostgreSQL");
        TestDatabase t;
        useRuntime(t);
        addRequisition(t.db(), QStringLiteral("R1"), {QStringLiteral("R1-1")});
        const OrderEntry e =
            order({line(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("R1"), QStringLiteral("R1-1"))});

        // The first holds its transaction open over the line while the
        // second saves; the second must wait and then find the line taken.
        std::unique_ptr<Database> first = t.openAnother();
        // The first connection opens a transaction and marks R1-1 with a conditional update, which
        // keeps that row locked until commit.
        first->begin();
        first->exec(QStringLiteral("UPDATE tbFARIVDetail SET IsWithPO = '1' WHERE RIVSequence = 'R1-1' AND IsWithPO = '0'"));
        SaveOutcome second;
        std::thread other([&] {
            std::unique_ptr<Database> db = t.openAnother();
            // The save on the second connection blocks on the locked line until the first
            // connection commits.
            second = savePurchaseOrder(*db, e);
        });
        // The 300 ms pause gives the other thread time to reach the lock before the first
        // connection commits.
        QTest::qWait(300);
        first->exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum) VALUES ('FIRST')"));
        // After the commit the line is marked, so the waiting save finds it taken and fails with
        // an error naming R1-1.
        first->commit();
        other.join();
        QCOMPARE(second.kind, SaveOutcome::Failed);
        QVERIFY2(second.error.contains(QStringLiteral("R1-1")), qPrintable(second.error));
        // The only header is the FIRST row inserted by the first connection.
        QCOMPARE(t.count(QStringLiteral("tbFAPOHeader")), 1);

        // Both through the save: exactly one stores.
        t->exec(QStringLiteral("UPDATE tbFARIVDetail SET IsWithPO = '0'"));
        // After the line is unmarked, two saves run at once through atOnce. Exactly one stores,
        // which adds one header to FIRST and one detail row.
        const QVector<SaveOutcome> outcomes =
            atOnce<SaveOutcome>(t, 2, [&](Database& db) { return savePurchaseOrder(db, e); });
        int saved = 0;
        for (const SaveOutcome& o : outcomes) saved += o.kind == SaveOutcome::Saved ? 1 : 0;
        QCOMPARE(saved, 1);
        QCOMPARE(t.count(QStringLiteral("tbFAPOHeader")), 2);
        QCOMPARE(t.count(QStringLiteral("tbFAPODetail")), 1);
    }

    void workstationsSavingAtOnceGetDistinctNumbers() {
        // Four connections each save the same order 25 times, giving 100 orders. Each order has
        // one line and one free item, so 200 detail rows and 200 keys are expected.
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("several workstations: PostgreSQL");
        TestDatabase t;
        useRuntime(t);
        const OrderEntry e = order({line(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"))},
                                   {freeItem(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("5"))});
        // The mutex guards the two lists that all threads append to.
        QMutex mutex;
        QStringList numbers, errors;
        std::vector<std::thread> threads;
        // Each thread opens its own connection, so the saves run as separate workstations.
        for (int w = 0; w < 4; ++w)
            threads.emplace_back([&] {
                std::unique_ptr<Database> db = t.openAnother();
                for (int i = 0; i < 25; ++i) {
                    const SaveOutcome out = savePurchaseOrder(*db, e);
                    QMutexLocker lock(&mutex);
                    if (out.kind == SaveOutcome::Saved) numbers << out.number;
                    else errors << out.error;
                }
            });
        for (auto& th : threads) th.join();
        // Any error text is printed when the check fails.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // All 100 numbers must be distinct.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 100);
        QCOMPARE(t.count(QStringLiteral("tbFAPOHeader")), 100);
        QCOMPARE(t.count(QStringLiteral("tbFAPODetail")), 200);
        QCOMPARE(poCounter(t.db()), 200);
    }
};

// QTEST_MAIN supplies main, which runs every test function in the class. The moc include is needed
// because Q_OBJECT is declared inside this .cpp.
QTEST_MAIN(TestPurchaseOrders)
#include "tst_purchaseorders.moc"
