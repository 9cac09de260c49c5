#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "TestDatabase.h"
#include "acknowledgement/frmIARAcknowledgement.h"
#include "core/RuntimeState.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"

using namespace fa;
using ui::UiScript;

namespace {

QStringList listed(const frmIARAcknowledgement& w) {
    QStringList out;
    for (int r = 1; r < w.grdIARList->Rows(); ++r) out << w.grdIARList->CellText(r, 1);
    return out;   // always ends in the empty row
}

}  // namespace

// The inventory module's receiving reports brought into the register: four
// reports, three of them of one day; report RR-A has a line of three units,
// a line of an item the inventory item master lacks and a line of none.
class TestInventoryReceipts : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    Database& db() { return m_db->db(); }
    void exec(const QString& sql) { db().exec(sql); }
    QString text(const QString& sql) { return db().scalar(sql).toString(); }

    std::unique_ptr<frmIARAcknowledgement> open(const QDate& day = QDate(2025, 3, 14)) {
        auto w = std::make_unique<frmIARAcknowledgement>();
        w->dtpTransDate->setDate(day);
        w->cmdSearchRRList->click();
        return w;
    }

    void post(frmIARAcknowledgement& w, const QString& report) {
        const int row = int(listed(w).indexOf(report)) + 1;
        QVERIFY2(row > 0, qPrintable(report));
        w.grdIARList->setRow(row);
        w.cmdPost->click();
    }

    QStringList register_(const QString& report) {
        QStringList out;
        const RowSet rows = db().query(QStringLiteral("SELECT RecordNumber, ItemID, PropNum, PONum, Posted, WarrantyStart, "
                                                      "DateAcquired FROM tbFAAssetManager WHERE CANum = :ca "
                                                      "ORDER BY RecordNumber"),
                                       {{QStringLiteral(":ca"), report}});
        for (int i = 0; i < rows.size(); ++i)
            out << QStringLiteral("%1 %2 %3 %4 posted=%5 warranty=%6 acquired=%7")
                       .arg(rows.text(i, 0), rows.text(i, 1), rows.text(i, 2), rows.text(i, 3), rows.text(i, 4),
                            rows.value(i, 5).isNull() ? QStringLiteral("NULL") : rows.text(i, 5), rows.text(i, 6));
        return out;
    }

private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
        m_db = std::make_unique<TestDatabase>();
        runtime().gConnection = &m_db->db();
        runtime().gServerDate = QStringLiteral("03/14/25");
        exec("INSERT INTO tbFACategory (CategoryID, Category, Life, PropertyCount, Active) "
             "VALUES ('101', 'X-RAY ROOM EQUIPMENT', 4, 5, '1')");
        exec("UPDATE tbFABuildPropTag SET ACTIVE = '0'");   // a tag is its series
        exec("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, GLCode) VALUES ('T1', 'X-RAY TABLE', '101')");
        exec("INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('S1', 'NORTHWIND MEDICAL')");
        exec("INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('L1', 'CENTRAL STORE')");
        const QString header = QStringLiteral(
            "INSERT INTO INVENTORY.tbInvRRHeader (RRNumber, TransDate, LocationID, SupplierID, PONumber, DRDate, "
            "WarrantyStart, InvoiceNum) VALUES ");
        exec(header + "('RR-A', '2025-03-14 10:30:00', 'L1', 'S1', 'PO-A', '2025-03-10 00:00:00', NULL, 'IV-1')");
        exec(header + "('RR-B', '2025-03-14 00:00:00', 'L2', 'S1', 'PO-B', '2025-03-10 00:00:00', NULL, NULL)");
        exec(header + "('RR-C', '2025-03-14 23:59:59', 'L1', 'S2', 'PO-C', '2025-03-10 00:00:00', NULL, NULL)");
        exec(header + "('RR-D', '2025-03-13 16:00:00', 'L1', 'S1', 'PO-D', '2025-03-10 00:00:00', NULL, NULL)");
        const QString line = QStringLiteral(
            "INSERT INTO INVENTORY.tbInvRRDetail (RRNumber, ItemID, Quantity, POSequence, DeptID) VALUES ");
        exec(line + "('RR-A', 'T1', 3, 'PA1', '3')");
        exec(line + "('RR-A', 'T9', 2, 'PA2', '3')");
        exec(line + "('RR-A', 'T1', 0, 'PA3', '3')");
        for (const char* r : {"RR-B", "RR-C", "RR-D"})
            exec(line + QStringLiteral("('%1', 'T1', 1, NULL, '3')").arg(QLatin1String(r)));
    }
    void cleanup() {
        m_db.reset();
        resetRuntime();
    }

    void postingStoresEachMissingUnit() {
        auto w = open();
        {
            UiScript ui;
            post(*w, QStringLiteral("RR-A"));
            QCOMPARE(ui.texts(), QStringList({"Account code not found.Item:T9", "Account code not found.Item:T9"}));
        }
        QCOMPARE(register_(QStringLiteral("RR-A")),
                 QStringList({"1 T1 6 PA1 posted= warranty=NULL acquired=2025-03-10 00:00:00",
                              "2 T1 7 PA1 posted= warranty=NULL acquired=2025-03-10 00:00:00",
                              "3 T1 8 PA1 posted= warranty=NULL acquired=2025-03-10 00:00:00"}));
        QCOMPARE(text("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '101'"), QStringLiteral("8"));
        QVERIFY(listed(*w).contains(QStringLiteral("RR-A")));   // two units still missing

        exec("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, GLCode) VALUES ('T9', 'SUCTION PUMP', '101')");
        {
            UiScript ui;
            post(*w, QStringLiteral("RR-A"));
            QCOMPARE(ui.texts(), QStringList());
        }
        const QStringList stored = register_(QStringLiteral("RR-A"));
        QCOMPARE(stored.size(), 5);
        QVERIFY(stored[3].startsWith(QStringLiteral("4 T9 9 PA2")));
        QVERIFY(stored[4].startsWith(QStringLiteral("5 T9 10 PA2")));
        QVERIFY(!listed(*w).contains(QStringLiteral("RR-A")));
    }

    void postingOnTheEmptyRowDoesNothing() {
        auto w = open();
        w->grdIARList->setRow(w->grdIARList->Rows() - 1);
        UiScript ui;
        w->cmdPost->click();
        QCOMPARE(text("SELECT COUNT(*) FROM tbFAAssetManager"), QStringLiteral("0"));
        QVERIFY(ui.messages().isEmpty());
    }

    void filtersCombine_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QStringList>("expected");
        const QDate day(2025, 3, 14);
        QTest::newRow("the day") << day << "" << "" << "" << QStringList{"RR-A", "RR-B", "RR-C", ""};
        QTest::newRow("another day") << day.addDays(-1) << "" << "" << "" << QStringList{"RR-D", ""};
        QTest::newRow("department") << day << "" << "L1" << "" << QStringList{"RR-A", "RR-C", ""};
        QTest::newRow("department and supplier") << day << "" << "L1" << "S1" << QStringList{"RR-A", ""};
        QTest::newRow("all four") << day << "RR-A" << "L1" << "S1" << QStringList{"RR-A", ""};
        QTest::newRow("number and another department") << day << "RR-B" << "L1" << "" << QStringList{""};
        QTest::newRow("typed text stays a value") << day << "RR-A' OR '1'='1" << "" << "" << QStringList{""};
    }
    void filtersCombine() {
        QFETCH(QDate, day);
        QFETCH(QString, report);
        QFETCH(QString, dept);
        QFETCH(QString, supplier);
        QFETCH(QStringList, expected);
        // A report in full in the register is never listed.
        exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, ItemID) VALUES (1, 'RR-X', NULL, 'T1')");
        auto w = std::make_unique<frmIARAcknowledgement>();
        w->dtpTransDate->setDate(day);
        w->txtRRNumber->setText(report);
        w->txtDeptId->setText(dept);
        w->txtSupllierId->setText(supplier);
        w->cmdSearchRRList->click();
        QCOMPARE(listed(*w), expected);
        if (expected.first() == QLatin1String("RR-A")) {
            QCOMPARE(w->grdIARList->CellText(1, 2), QStringLiteral("03/14/2025"));
            QCOMPARE(w->grdIARList->CellText(1, 4), QStringLiteral("CENTRAL STORE"));
            QCOMPARE(w->grdIARList->CellText(1, 5), QStringLiteral("NORTHWIND MEDICAL"));
        }
    }
};

QTEST_MAIN(TestInventoryReceipts)
#include "tst_inventoryreceipts.moc"
