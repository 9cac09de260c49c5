/*
 * Checks the stored procedure spFA_LoadCAHeader, which takes a mode, a start date, an end date and
 * a supplier ID as four strings and lists receiving reports. Each data row builds the same five
 * reports and three returns, calls the procedure and compares the CANum values it gets back. The
 * same test also checks the result columns, the values joined from the PO and supplier, and the
 * shared row condition from ReceivingReports. A separate test expects an unsupported mode to
 * throw.
 */
#include <QTest>

#include "ReceivingFixture.h"
#include "TestDatabase.h"
#include "platform/db/Database.h"
#include "receiving/ReceivingReports.h"

using namespace fa;

class TestLoadCAHeader : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    // The list by mode, date range and supplier; returns never appear, also
    // when they carry the number and status of a report.
    void listsByModeRangeAndSupplier_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("numbers");
        // Mode 1 lists RR-01 and RR-02, so the reports added without a status are open; RR-02's
        // class "3" does not hide it.
        QTest::newRow("open") << QStringList{"1", "", "", ""} << QStringList{"RR-01", "RR-02"};
        QTest::newRow("open ignores the filters") << QStringList{"1", "01/01/2020", "01/02/2020", "9"}
                                                  << QStringList{"RR-01", "RR-02"};
        QTest::newRow("posted in May") << QStringList{"3", "05/01/2024", "05/31/2024", ""}
                                       << QStringList{"RR-03", "RR-05"};
        // An end date of 05/20 still takes RR-05 at 23:59:59 that day, so the end bound covers the
        // whole last day.
        QTest::newRow("posted, last day included") << QStringList{"3", "05/01/2024", "05/20/2024", ""}
                                                   << QStringList{"RR-03", "RR-05"};
        QTest::newRow("posted, day before the last") << QStringList{"3", "05/01/2024", "05/19/2024", ""}
                                                     << QStringList{"RR-03"};
        // RR-03 has the fixture's default supplier and drops out here, so that default is not "2".
        QTest::newRow("posted of supplier 2") << QStringList{"3", "01/01/2024", "12/31/2024", "2"}
                                              << QStringList{"RR-05"};
        QTest::newRow("cancelled") << QStringList{"2", "01/01/2024", "12/31/2024", ""} << QStringList{"RR-04"};
        // RR-04 is dated 05/03, before the 06/01 start, so nothing is listed.
        QTest::newRow("cancelled before the range") << QStringList{"2", "06/01/2024", "12/31/2024", ""}
                                                    << QStringList{};
    }
    void listsByModeRangeAndSupplier() {
        QFETCH(QStringList, args);
        // Each data row builds its own TestDatabase, so the fixture rows are created again for
        // every case.
        TestDatabase t;
        Database& db = t.db();
        // RR-01 points at PO-9, so its PODate must come from this row through the join.
        db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, POStatus) VALUES ('PO-9', "
                               "'2024-04-30 00:00:00', '3')"));
        using rcvfixture::Report;
        rcvfixture::addReport(db, {.number = "RR-01", .poNum = "PO-9"});
        rcvfixture::addReport(db, {.number = "RR-02", .caClass = "3"});
        rcvfixture::addReport(db, {.number = "RR-03", .status = "3", .date = "2024-05-02 00:00:00"});
        rcvfixture::addReport(db, {.number = "RR-04", .status = "2", .date = "2024-05-03 00:00:00"});
        rcvfixture::addReport(db, {.number = "RR-05", .status = "3", .date = "2024-05-20 23:59:59", .supplier = "2"});
        // RT-2 and RT-3 reuse the numbers and statuses of RR-03 and RR-04 and still must not
        // appear.
        rcvfixture::addReturn(db, "RT-1", "RR-01", "1");
        rcvfixture::addReturn(db, "RT-2", "RR-03", "3");
        rcvfixture::addReturn(db, "RT-3", "RR-04", "2");

        QVariantList values;
        // Empty strings are passed as they are; mode 1 ignores them, and an empty supplier lists
        // every supplier.
        for (const QString& a : args) values << a;
        const RowSet rows = db.call(QStringLiteral("spFA_LoadCAHeader"), values);
        QStringList numbers;
        for (int r = 0; r < rows.size(); ++r) numbers << rows.text(r, QStringLiteral("CANum"));
        QTEST(numbers, "numbers");

        // The list's columns, names joined in.
        const QStringList columns = {"CANum",      "CADate",           "IVDate",        "DRNum",         "DRDate",
                                     "PONum",      "PODate",           "totalCost",     "Discount",      "NetCost",
                                     "DeliveryStatusID", "Delivery",   "Remarks",       "WarrantyBDate", "WarrantyEDate",
                                     "DateReceived", "supplierID",     "supplierName",  "CAStatus",      "CAClass"};
        for (const QString& c : columns) QVERIFY2(rows.hasColumn(c), qPrintable(c));
        // Only open lists start with RR-01, so the joined values are checked only in those cases.
        if (numbers.value(0) == QLatin1String("RR-01")) {
            QCOMPARE(rows.text(0, QStringLiteral("PODate")), QStringLiteral("2024-04-30 00:00:00"));
            QCOMPARE(rows.text(0, QStringLiteral("Delivery")), QStringLiteral("COMPLETE DELIVERY"));
            QCOMPARE(rows.text(0, QStringLiteral("supplierName")), QStringLiteral("Meridian Medical Supply Co."));
        }
        // The shared condition keeps the same rows out of a direct statement.
        const qint64 reports = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFACAHeader WHERE ") +
                                         receiving::receivingRowsOnly())
                                   .toLongLong();
        // Five is the count of addReport calls, so none of RT-1 to RT-3 may pass this condition.
        QCOMPARE(reports, 5);
    }

    void unknownModeIsAnError() {
        TestDatabase t;
        // Only modes 1 to 3 are exercised above; "4" must raise DbError instead of returning an
        // empty list.
        QVERIFY_THROWS_EXCEPTION(DbError, t->call(QStringLiteral("spFA_LoadCAHeader"), {"4", "", "", ""}));
    }
};

QTEST_GUILESS_MAIN(TestLoadCAHeader)
#include "tst_loadcaheader.moc"
