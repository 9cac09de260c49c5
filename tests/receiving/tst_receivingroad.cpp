// The purchase road from end to end: a requisition saved and posted, an
// order made from it saved and posted, its line received, the report saved
// and posted; the register then holds a tagged unit per piece, waiting for
// the acknowledgement, which lists them.
#include <QTest>

#include "../orders/OrderFixture.h"
#include "PostingFixture.h"
#include "TestDatabase.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"
#include "requests/PurchaseRequests.h"

using namespace fa;

// Qt Test runs each private slot as a test function, calling init before each one, so the backend
// check guards every test here.
class TestReceivingRoad : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    // One database carries the whole road, and each stage reads back the number or line key that
    // the stage before it wrote, so the steps must keep this order.
    void requisitionToRegister() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        postfixture::addItems(t.db());
        // The order and the report below both name SUP1, so its supplier row is written before
        // either is saved.
        t->exec("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES ('SUP1', 'ACME MEDICAL', '1')");

        // The requisition.
        purchase_requests::SaveRequest request;
        request.header.rivDate = QDate(2024, 5, 2);
        request.header.requisitionerId = QStringLiteral("1001");
        request.header.departmentId = QStringLiteral("D1");
        request.header.purpose = QStringLiteral("WARD 3");
        // A single line of 3 PCS of P-FA at 100; these three pieces are what become the three
        // register units checked at the end.
        request.lines = {{QStringLiteral("P-FA"), QStringLiteral("INFUSION PUMP"), QStringLiteral("VOLUMETRIC"),
                          QStringLiteral("PCS"), Decimal(3), Decimal(100)}};
        request.userId = QStringLiteral("E100");
        const purchase_requests::SaveResult saved = purchase_requests::save(t.db(), request);
        QCOMPARE(saved.outcome, purchase_requests::SaveOutcome::Saved);
        // The requisition is posted before the order is made from it, as the road goes.
        QCOMPARE(purchase_requests::post(t.db(), saved.number, QDate(2024, 5, 2), "E100"),
                 purchase_requests::StatusChange::Done);
        // The requisition line key is read back from the database because the order line and the
        // report line both carry it; the register units must then hold it as RIVNum.
        const QString rivLine =
            t->scalar("SELECT RIVSequence FROM tbFARIVDetail WHERE RIVNum = :n", {{":n", saved.number}}).toString();

        // The order from it.
        orders::OrderEntry order = orderfixture::order(
            {orderfixture::line(QStringLiteral("P-FA"), QStringLiteral("3"), QStringLiteral("100"), saved.number, rivLine)});
        order.supplierId = QStringLiteral("SUP1");
        // The department and the requisitioner set here are the values each unit must hold as
        // DeptID D1 and EmpID 1001.
        order.lines[0].deptId = QStringLiteral("D1");
        order.lines[0].requisitionerId = QStringLiteral("1001");
        const orders::SaveOutcome ordered = orders::savePurchaseOrder(t.db(), order);
        QCOMPARE(ordered.kind, orders::SaveOutcome::Saved);
        QCOMPARE(orders::postOrder(t.db(), ordered.number, "E100"), orders::StatusChange::Done);
        // The order line key is read back so the report line can name it; each register unit must
        // then hold it as PONum.
        const QString poLine =
            t->scalar("SELECT POSequence FROM tbFAPODetail WHERE PONum = :n", {{":n", ordered.number}}).toString();

        // Its line received.
        receiving::ReportEntry e;
        e.caDate = e.ivDate = e.drDate = e.dateReceived = e.warrantyBDate = QDate(2024, 5, 2);
        // Every date of the report falls on the same day, and the warranty runs one year from it.
        e.warrantyEDate = QDate(2025, 5, 2);
        e.invoices[0] = QStringLiteral("INV-1");
        e.drNum = QStringLiteral("DR-1");
        e.poNum = ordered.number;
        // 3 pieces at 100 give 300; with no discount and no VAT, the net cost equals the total.
        e.totalCost = e.netCost = QStringLiteral("300");
        e.discount = e.vat = e.vatPerc = e.discPerc = e.fixedDiscount = QStringLiteral("0");
        e.userId = QStringLiteral("E100");
        e.deliveryStatusId = QStringLiteral("1");
        e.remarks = QStringLiteral("COMPLETE");
        e.supplierId = QStringLiteral("SUP1");
        e.transType = receiving::Regular;
        e.lineManual = QStringLiteral("0");
        // The report line carries both keys read above, which ties the report to the order line
        // and to the requisition line.
        e.lines = {{poLine, rivLine, QStringLiteral("P-FA"), QStringLiteral("INFUSION PUMP"), QStringLiteral("PCS"),
                    QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0"),
                    QStringLiteral("3"), QStringLiteral("1001"), QStringLiteral("D1"), QStringLiteral("1"),
                    QStringLiteral("VOLUMETRIC"), QString(), QString()}};
        const receiving::SaveOutcome received = receiving::saveReceivingReport(t.db(), e);
        // QVERIFY2 prints the save's error text if the save did not go through.
        QVERIFY2(received.kind == receiving::SaveOutcome::Saved, qPrintable(received.error));
        QCOMPARE(receiving::postReport(t.db(), received.number, postfixture::context(), {}).kind,
                 receiving::PostOutcome::Complete);

        // Reads the units this report placed in the register, in the order they were recorded.
        const RowSet units = t->query("SELECT PropNum, COALESCE(Posted, 0) AS Posted, PONum, RIVNum, DeptID, EmpID "
                                      "FROM tbFAAssetManager WHERE CANum = :n ORDER BY RecordNumber",
                                      {{":n", received.number}});
        // One unit per piece received: 3 pieces give 3 rows.
        QCOMPARE(units.size(), 3);
        for (int r = 0; r < units.size(); ++r) {
            QVERIFY(!units.text(r, "PropNum").isEmpty());
            // COALESCE turns a NULL Posted into 0, so each unit counts as still waiting for the
            // acknowledgement.
            QCOMPARE(units.value(r, "Posted").toInt(), 0);
            QCOMPARE(units.text(r, "PONum"), poLine);
            QCOMPARE(units.text(r, "RIVNum"), rivLine);
            // Joining the two fields checks both in one compare: "D1" + "1001" gives "D11001".
            QCOMPARE(units.text(r, "DeptID") + units.text(r, "EmpID"), QStringLiteral("D11001"));
        }
        // The stored procedure, given the report number, must list the same three units that wait
        // in the register.
        const RowSet listed = t->call("spFA_SearchMasterItem", {QString(), QString(), QString(), received.number,
                                                                QStringLiteral("1"), QStringLiteral("0")});
        QCOMPARE(listed.size(), 3);
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because Q_OBJECT is declared inside this
// .cpp file.
QTEST_MAIN(TestReceivingRoad)
#include "tst_receivingroad.moc"
