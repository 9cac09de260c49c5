#include <QRegularExpression>

#include "ReportFixture.h"
#include "ReportTestKit.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::UiScript;

// The report files of the main window's reports, run with sample values on a
// small register and drawn to PDF.
class TestReportFiles : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
    QString m_reports;

    // Opens a report through the launcher and writes it as a PDF; answers
    // the PDF's path, or why the report did not open.
    QString renderPdf(const QString& file, const QVariantList& values) {
        UiScript ui;
        OpenMainReport(m_reports + u'/' + file, values);
        if (!runtime().gReportOpened) return QStringLiteral("<not opened: %1>").arg(ui.texts().join(u'\n'));
        const QString pdf = m_dir.filePath(file + QStringLiteral(".pdf"));
        runtime().gReport->writePdf(pdf);
        runtime().gReport.reset();
        return pdf;
    }
    QString render(const QString& file, const QVariantList& values) {
        const QString pdf = renderPdf(file, values);
        return pdf.startsWith(u'<') ? pdf : reporttest::pdfText(pdf);
    }

    static void expect(const QString& text, const QStringList& present, const QStringList& absent = {}) {
        for (const QString& p : present)
            QVERIFY2(text.contains(p), qPrintable(p + QStringLiteral(" missing from:\n") + text));
        for (const QString& a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a + QStringLiteral(" should not be in:\n") + text));
    }

    // A purchase requisition of two lines and a stock transfer request whose
    // two lines have purposes of their own, for the request slip.
    static void addRequestSlips(Database& db) {
        db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, RequiredDate, RequisitionerID, DepartmentID, "
                               "Purpose, RIVStatus) VALUES ('PRS-9', '2024-03-08 00:00:00', '2024-03-29 00:00:00', "
                               "'1003', '3', 'REPLACEMENT OF WORN UNITS', '1')"));
        db.exec(QStringLiteral("INSERT INTO tbFASRHeader (SRNum, SRDate, RequiredDate, RequisitionerID, DepartmentID, "
                               "SRStatus) VALUES (77, '2024-03-09 00:00:00', '2024-03-30 00:00:00', '1003', '3', '1')"));
        const struct {
            const char* item;
            const char* purpose;
        } lines[] = {{"SLIP STRETCHER", "FOR THE EMERGENCY ROOM"}, {"SLIP MONITOR", "FOR THE WARD"}};
        for (int i = 0; i < 2; ++i) {
            const Params values{{QStringLiteral(":k"), QStringLiteral("2024%1").arg(90 + i)},
                                {QStringLiteral(":n"), i + 1},
                                {QStringLiteral(":i"), QString::fromLatin1(lines[i].item)},
                                {QStringLiteral(":p"), QString::fromLatin1(lines[i].purpose)}};
            db.exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, item, Specification, Qty, UnitCost) "
                                   "VALUES (:k, 'PRS-9', :i, 'AS SPECIFIED', 2, 150)"),
                    {values[0], values[2]});
            db.exec(QStringLiteral("INSERT INTO tbFASRDetail (SRNum, SRSequence, Item, Specification, Purpose, Qty, "
                                   "UnitCost) VALUES (77, :n, :i, 'AS SPECIFIED', :p, 1, 90)"),
                    {values[1], values[2], values[3]});
        }
    }

    // A purchase order (two lines and a free item) and a job order, a
    // receiving report of two lines from one delivery with two invoices, a
    // gate pass of two assets, a memorandum receipt of two assets and an in
    // house repair of one, for the document prints.
    static void addDocuments(Database& db) {
        db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, Terms, POType) VALUES "
                               "('PO-9', '2024-03-10 00:00:00', '1', '30 DAYS', '1'), "
                               "('JO-9', '2024-03-11 00:00:00', '7', 'COD', '2')"));
        db.exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, UomID, Quantity, UnitCost, IsFree, "
                               "Specification, Discount, LaborCost) VALUES "
                               "('PO-9-1', 'PO-9', '1', '1', 2, 185000, 0, 'BEDSIDE', 1000, 0), "
                               "('PO-9-2', 'PO-9', '2', '1', 3, 14500, 0, 'HANDHELD', 0, 0), "
                               "('PO-9-3', 'PO-9', '3', '1', 1, 0, 1, 'FREE UNIT', 0, 0), "
                               "('JO-9-1', 'JO-9', '1', '1', 1, 0, 0, 'REPAIR OF DISPLAY', 0, 2500)"));
        db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, PONum, DRNum, DRDate, DateReceived, SupplierID, "
                               "DeliveryStatusID, Remarks, TotalCost, Discount, VAT, NetCost) VALUES ('RR-9', "
                               "'2024-03-15 00:00:00', 'PO-9', 'DR-5', '2024-03-14 00:00:00', '2024-03-15 00:00:00', '1', "
                               "1, 'COMPLETE AND CHECKED', 413500, 1000, 0, 412500)"));
        db.exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, ItemID, UomID, Quantity, UnitCost, "
                               "Specification, LaborCost) VALUES ('RR-9', 'RR-9-1', '1', '1', 2, 185000, 'BEDSIDE', 0), "
                               "('RR-9', 'RR-9-2', '2', '1', 3, 14500, 'HANDHELD', 0)"));
        db.exec(QStringLiteral("INSERT INTO tbFAIVNum (CANum, DRNum, IVNum) VALUES ('RR-9', 'DR-5', 'IV-41'), "
                               "('RR-9', 'DR-5', 'IV-42')"));
        db.exec(QStringLiteral("INSERT INTO tbFAGatePass (GatePassNum, RequisitionerID, DepartmentID, RDepartmentID, "
                               "RequestDate, ReturnDate, Status) VALUES (55, '1003', '3', '4', '2024-03-18 00:00:00', "
                               "'2024-03-25 00:00:00', '1')"));
        db.exec(QStringLiteral("INSERT INTO tbFAGatePassDetail (GatePassNum, GLCode, Quantity, Remarks, PropNum, RRNum) "
                               "VALUES (55, '1', '1', 'FOR CALIBRATION OUTSIDE', 'P-001', 'RR-9'), "
                               "(55, '2', '1', '', 'P-002', 'RR-9')"));
        db.exec(QStringLiteral("INSERT INTO tbFAMemoReceipt (MemoReceiptNum, CANum, DeptID, MemoReceiptDate, RecipientID, "
                               "Designation, Remarks, RecordNumber) VALUES "
                               "('MR-9', 'RR-9', '3', '2024-03-16 00:00:00', '1003', 'SUPPLY OFFICER', 'IN GOOD ORDER', 1), "
                               "('MR-9', 'RR-9', '3', '2024-03-16 00:00:00', '1003', 'SUPPLY OFFICER', 'IN GOOD ORDER', 2)"));
        db.exec(QStringLiteral("INSERT INTO tbFAAssetRepair (Serial, PropNum, DeptFrom, EmpFrom, DeptTo, TransferDate, Reason, "
                               "RepairType, Posted, Remarks) VALUES (31, 'P-001', '3', '1003', '4', '2024-03-20 00:00:00', "
                               "'NO DISPLAY', '2', 1, 'SCREEN REPLACED')"));
    }

    // Documents of late March as a site numbers them whose orders carry no
    // prefix: a posted requisition, an order and a job order, a receiving
    // report without a prefix of its own against the order (a line of the
    // order and a line typed by hand, none with a unit of its own, from a
    // delivery without a number) and one against the job order (a labor
    // job), and a gate pass of an asset and of an item.
    static void addDocumentsWithoutPrefixes(Database& db) {
        db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, DepartmentID, RIVStatus) "
                               "VALUES ('24-000011', '2024-03-21 00:00:00', '3', '3')"));
        db.exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, item, Qty, UnitCost) "
                               "VALUES ('202411', '24-000011', 'CENTRAL STATION', 2, 397500)"));
        db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POStatus, POType) VALUES "
                               "('24-000021', '2024-03-21 00:00:00', '1', '3', '1'), "
                               "('24-000022', '2024-03-21 00:00:00', '7', '3', '2')"));
        db.exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, UomID, Quantity, UnitCost, LaborCost) "
                               "VALUES ('202421', '24-000021', '1', '2', 1, 100, 0), "
                               "('202422', '24-000022', '1', '1', 1, 0, 5000)"));
        db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, PONum, DRNum, DRDate, SupplierID, CAClass) VALUES "
                               "('000031', '2024-03-22 00:00:00', '24-000021', '', '2024-03-14 00:00:00', '1', '1'), "
                               "('RR-000032', '2024-03-23 00:00:00', '24-000022', 'DR-88', '2024-03-23 00:00:00', '7', '2')"));
        db.exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, UomID, Quantity, UnitCost, "
                               "LaborCost, RRtype) VALUES "
                               "('000031', '202431', '202421', '1', '', 1, 100, 0, '1'), "
                               "('000031', '202432', NULL, '22', NULL, 2, 50, 0, '1'), "
                               "('RR-000032', '202433', '202422', '1', '', 1, 0, 5000, '3')"));
        db.exec(QStringLiteral("INSERT INTO tbFAGatePass (GatePassNum, RequisitionerID, DepartmentID, RDepartmentID, "
                               "RequestDate, ReturnDate, Status) VALUES (56, '1003', '3', '3', '2024-03-24 00:00:00', "
                               "'2024-03-29 00:00:00', '1')"));
        db.exec(QStringLiteral("INSERT INTO tbFAGatePassDetail (GatePassNum, GLCode, Quantity, Remarks, PropNum, RRNum) "
                               "VALUES (56, '1', '', 'FOR REPAIR', 'P-003', '000031'), "
                               "(56, '22', '3', 'FOR REPAIR', NULL, NULL)"));
    }

    // A job order of January 2025 (none other is dated in that month or
    // year): one line of 1 x 1,200.00 with 5,000.00 labour, and the
    // receiving report that receives it.
    static void addJobOrderWithLabour(Database& db) {
        db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POStatus, POType) VALUES "
                               "('25-000041', '2025-01-10 00:00:00', '7', '3', '2')"));
        db.exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, UomID, Quantity, UnitCost, LaborCost, "
                               "Specification) VALUES ('202541', '25-000041', '1', '1', 1, 1200, 5000, 'NEW DISPLAY')"));
        db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, PONum, DRNum, DRDate, SupplierID, CAClass) VALUES "
                               "('RR-000042', '2025-01-15 00:00:00', '25-000041', 'DR-90', '2025-01-15 00:00:00', '7', '2')"));
        db.exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, UomID, Quantity, UnitCost, "
                               "LaborCost, RRtype, Specification) VALUES "
                               "('RR-000042', '202542', '202541', '1', '1', 1, 1200, 5000, '3', 'NEW DISPLAY')"));
    }

    // Receipts of item 1 about the year 2025 beside the job order above: a
    // posted report of 2 x 1,000.00, a saved one of 1 x 500.00 in the year's
    // last second (both received), and, none of them received in 2025, a
    // cancelled report, one of the last second of 2024, one of the first of
    // 2026, and the purchase return of one unit of the posted report (its
    // line keeps the report's number and the quantity received). An asset of
    // item 1 acquired on the first day of 2026 is not on hand in 2025. A
    // posted report of 1 x 700.00 in the last second of 9999, the last day a
    // date is stored with.
    static void addYearEndReceipts(Database& db) {
        db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, SupplierID, CAClass, CAStatus) VALUES "
                               "('RR-000043', '2025-03-03 00:00:00', '1', '1', '3'), "
                               "('RR-000044', '2025-12-31 23:59:59', '1', '1', '1'), "
                               "('RR-000045', '2025-06-02 00:00:00', '1', '1', '2'), "
                               "('RR-000046', '2024-12-31 23:59:59', '1', '1', '3'), "
                               "('RR-000047', '2026-01-01 00:00:00', '1', '1', '3'), "
                               "('RR-000048', '9999-12-31 23:59:59', '1', '1', '3')"));
        db.exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, ItemID, UomID, Quantity, UnitCost, LaborCost, "
                               "RRtype) VALUES "
                               "('RR-000043', '202543', '1', '1', 2, 1000, 0, '1'), "
                               "('RR-000044', '202544', '1', '1', 1, 500, 0, '1'), "
                               "('RR-000045', '202545', '1', '1', 5, 100, 0, '1'), "
                               "('RR-000046', '202446', '1', '1', 7, 100, 0, '1'), "
                               "('RR-000047', '202647', '1', '1', 9, 100, 0, '1'), "
                               "('RR-000048', '999948', '1', '1', 1, 700, 0, '1')"));
        db.exec(QStringLiteral("INSERT INTO tbFACAHeader (RTNum, TransDate, SupplierID, transType, CANum) VALUES "
                               "('9', '2025-04-01 00:00:00', '1', 'RET', 'RR-000043')"));
        db.exec(QStringLiteral("INSERT INTO tbFACADetail (RTNum, CANum, ItemID, Quantity, UnitCost, RetQty, RetCost) "
                               "VALUES ('9', 'RR-000043', '1', 2, 1000, 1, 1000)"));
        db.exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, AccountCode, DeptID, UnitCost, "
                               "DateAcquired, Posted, Cancelled, FAStat) VALUES "
                               "(8, 'P-008', '1', '01', '3', 3000, '2026-01-01 00:00:00', 1, 0, '0')"));
    }

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>();
        resetRuntime();
        runtime().gConnection = &m_db->db();
        m_reports = reporttest::makeReportsFolder(m_dir);
        reportfixture::addRegister(m_db->db());
        reportfixture::addRequisitions(m_db->db());
        m_db->db().call(QStringLiteral("spFA_Report_MonthlyDepreciation"), {QStringLiteral("202403")});
        addRequestSlips(m_db->db());
        addDocuments(m_db->db());
        addDocumentsWithoutPrefixes(m_db->db());
        addJobOrderWithLabour(m_db->db());
        addYearEndReceipts(m_db->db());
    }
    void cleanupTestCase() {
        resetRuntime();
        m_db.reset();
    }

    // Every file parses, runs on this backend and shows its title.
    void everyFileRenders_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("title");
        const QString C = QStringLiteral("LAKEVIEW MEDICAL CENTER"), A = QStringLiteral("12 Main Street");
        const QString from = QStringLiteral("01/01/1990"), to = QStringLiteral("12/31/2024");
        const QString all = QStringLiteral("''0'',''1'',''2'',''5''");
        const QVariantList asset = {C, A, from, to, QString(), QStringLiteral("1"), QStringLiteral("2"), all, QString()};
        const auto row = [](const char* f, const QVariantList& v, const char* t) {
            QTest::newRow(f) << QString::fromLatin1(f) << v << QString::fromLatin1(t);
        };
        row("RIVReport.rpt", {C, A, QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("4")},
            "PURCHASE REQUISITION REPORT");
        row("CAReport.rpt", {C, A, from, to, QStringLiteral("1")}, "EQUIPMENT RECEIVED REPORT");
        row("GatePassReport.rpt", {C, A, from, to, QStringLiteral("1")}, "GATE PASS REPORT");
        row("POReport.rpt", {C, A, from, to, QString(), QString()}, "PURCHASE ORDER REPORT");
        row("AssetCountSheet.rpt", asset, "FIXED ASSET COUNT SHEET");
        row("AssetCountSheet_Category.rpt", asset, "FIXED ASSET COUNT SHEET BY CATEGORY");
        row("InventoryCountSheet.rpt", {QStringLiteral("MEDICAL EQUIPMENT"), QStringLiteral("01"), to},
            "INVENTORY COUNT SHEET");
        row("AssetReportByDepartment.rpt",
            {C, A, from, to, QString(), QStringLiteral("2"), QStringLiteral("'''',''0'',''1''"), QStringLiteral("1"),
             QString()},
            "ASSET REPORT BY DEPARTMENT");
        row("AssetListDetails.rpt", {C, A}, "ASSET LIST DETAILS");
        row("AssetReportByDetailedCategory.rpt",
            {C, A, QStringLiteral("1"), from, to, QString(), QStringLiteral("3"), all, QStringLiteral("1")},
            "ASSET REPORT BY CATEGORY");
        row("AssetReportByCategory.rpt", {C, A, QStringLiteral("0")}, "ASSET REPORT BY CATEGORY");
        row("AssetSummarytByDepartmentSheetCount.rpt",
            {C, A, from, to, QString(), QStringLiteral("1"), QStringLiteral("2"), all, QString(),
             QStringLiteral("Department")},
            "SUMMARY BY DEPARTMENT");
        row("AssetSummarytByCategorySheetCount.rpt",
            {C, A, from, to, QString(), QStringLiteral("1"), QStringLiteral("2"), all, QString(),
             QStringLiteral("Category")},
            "SUMMARY BY CATEGORY");
        row("AssetMonthlyDepreciation.rpt", {C, A, QStringLiteral("202403")}, "DEPRECIATION EXPENSE");
        row("AssetMonthlyDepreciation_ByYear.rpt",
            {C, A, QStringLiteral("''202312'',''202403''"), QStringLiteral("2023-2024")}, "LAPSING SUMMARY");
        row("AssetDepreciationHistory_byPeriod.rpt", {C, A, QStringLiteral("202401"), QStringLiteral("202412")},
            "DEPRECIATION VALUES PER MONTH");
        row("AssetPurchased.rpt", {C, A, QStringLiteral("202401"), QStringLiteral("202412")},
            "FIXED ASSET PURCHASES");
        row("DOHEquipment.rpt", {C, A, QStringLiteral("MARIA SANTOS")}, "LIST OF EQUIPMENT/INSTRUMENT");
        row("EquipmentSchedule.rpt", {QStringLiteral("3"), to}, "EQUIPMENT SCHEDULE");
        row("PAR_byDept.rpt", {QStringLiteral("NURSING SERVICE"), QStringLiteral("3"), to},
            "PROPERTY ACKNOWLEDGEMENT RECEIPT");
        row("YearEnd.rpt", {QStringLiteral("2024"), QStringLiteral("ADMIN"), QString(), QStringLiteral("01")},
            "YEAR END REPORT");
        row("YearEnd_v2.rpt", {C, A, QStringLiteral("01"), QStringLiteral("2024")}, "YEAR END REPORT");
    }
    void everyFileRenders() {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, title);
        expect(render(file, values), {title});
    }

    // The year-end reports head each account with its code and name, also
    // an account without items (its totals then stand right under it).
    void yearEndNamesTheAccount_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("heading");
        QTest::newRow("YearEnd.rpt") << QStringLiteral("YearEnd.rpt")
                                     << QVariantList{QStringLiteral("2024"), QStringLiteral("ADMIN"), QString(), QStringLiteral("01")}
                                     << QStringLiteral("01 - MEDICAL EQUIPMENT");
        QTest::newRow("YearEnd_v2.rpt") << QStringLiteral("YearEnd_v2.rpt")
                                        << QVariantList{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("01"), QStringLiteral("2024")}
                                        << QStringLiteral("01 - MEDICAL EQUIPMENT");
        QTest::newRow("YearEnd.rpt, no items") << QStringLiteral("YearEnd.rpt")
                                               << QVariantList{QStringLiteral("2024"), QStringLiteral("ADMIN"), QString(), QStringLiteral("10")}
                                               << QStringLiteral("10 - LAND");
        QTest::newRow("YearEnd_v2.rpt, no items") << QStringLiteral("YearEnd_v2.rpt")
                                                  << QVariantList{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("10"), QStringLiteral("2024")}
                                                  << QStringLiteral("10 - LAND");
    }
    void yearEndNamesTheAccount() {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, heading);
        const QString text = render(file, values);
        expect(text, {heading});
        if (heading.startsWith(QLatin1String("10")))
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("10 - LAND *\\n *Total:\\s+0\\s+0\\.00\\s+0\\s+0\\.00"))),
                     qPrintable(text));
    }

    // A document print shows its header block first: the company, the
    // document's title, then its header lines (number and dates, the parties,
    // the remarks), each line's label (`labels`, the first word of each line)
    // in one column, one under the other; then the column captions over the
    // lines. `lines` are words of the lines below the captions, line by line,
    // none of them above the captions (a transfer request's purposes, an
    // order's sections of items ordered and free items, a footer).
    void documentPrintsItsHeaderFirst_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("lines");
        const QString C = QStringLiteral("LAKEVIEW MEDICAL CENTER"), A = QStringLiteral("12 Main Street");
        const auto words = [](const char* text) { return QString::fromLatin1(text).split(u' '); };
        QTest::newRow("purchase request")
            << QStringLiteral("RIV.rpt")
            << QVariantList{C, A, QStringLiteral("ANA CRUZ"), QStringLiteral("BEN REYES"), QStringLiteral("CORA LIM"),
                            QStringLiteral("PRS-9")}
            << QStringLiteral("PURCHASE") << words("P.R.S. Requisitioner: Department: Purpose/Reason:")
            << QStringLiteral("Specification") << words("STRETCHER MONITOR");
        QTest::newRow("stock transfer request")
            << QStringLiteral("RIV.rpt") << QVariantList{QStringLiteral("77"), C, A} << QStringLiteral("STOCK")
            << words("Transfer Requisitioner: Department:") << QStringLiteral("Specification")
            << words("Purpose/Reason: EMERGENCY STRETCHER Purpose/Reason: WARD MONITOR");
        QTest::newRow("receiving report")
            << QStringLiteral("CA.rpt")
            << QVariantList{QStringLiteral("RR-9"), C, A, QStringLiteral("VINA TAN"), QStringLiteral("RON UY"),
                            QStringLiteral("ADMIN")}
            << QStringLiteral("CERTIFICATE") << words("RR Supplier: DR Remarks:") << QStringLiteral("Specifications")
            << words("MONITOR OXIMETER Gross:");
        const auto order = [&](const char* number) {
            return QVariantList{A, C, QStringLiteral("TEL. 555-0100"), QStringLiteral("DINA GO"), QStringLiteral("EDWIN SY"),
                                QString::fromLatin1(number)};
        };
        QTest::newRow("purchase order")
            << QStringLiteral("PO.rpt") << order("PO-9") << QStringLiteral("PURCHASE") << words("PURCHASE Supplier:")
            << QStringLiteral("Specifications") << words("Items MONITOR OXIMETER Free ELECTROCARDIOGRAPH");
        QTest::newRow("job order") << QStringLiteral("PO.rpt") << order("JO-9") << QStringLiteral("PURCHASE")
                                   << words("JOB Supplier:") << QStringLiteral("Specifications") << words("Items MONITOR");
        QTest::newRow("gate pass")
            << QStringLiteral("GatePass1.rpt") << QVariantList{C, A, QStringLiteral("55")} << QStringLiteral("GATE")
            << words("Gate Requisitioner: Department: Remarks:") << QStringLiteral("Property")
            << words("P-001 P-002");
        QTest::newRow("memorandum receipt")
            << QStringLiteral("MR.rpt")
            << QVariantList{C, A, QString(), QString(), QString(), QStringLiteral("3"), QStringLiteral("MR-9"),
                            QStringLiteral("1003")}
            << QStringLiteral("MEMORANDUM") << words("MR Received Department: Remarks:") << QStringLiteral("Description")
            << words("P-001 P-002 Assets");
        QTest::newRow("repair form")
            << QStringLiteral("AssetRepair.rpt") << QVariantList{C, A, QStringLiteral("P-001"), QStringLiteral("31")}
            << QStringLiteral("ASSET") << words("Control Property Repair Receiving") << QStringLiteral("Source")
            << words("PATIENT");
    }
    void documentPrintsItsHeaderFirst() {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, title);
        QFETCH(QStringList, labels);
        QFETCH(QString, caption);
        QFETCH(QStringList, lines);
        const QString pdf = renderPdf(file, values);
        QVERIFY2(!pdf.startsWith(u'<'), qPrintable(pdf));
        const QVector<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
        QString all;
        for (const reporttest::PdfWord& w : words) all += w.text + u' ';
        // The first `text` of the first page below `y`.
        const auto below = [&](const QString& text, double y) {
            for (const reporttest::PdfWord& w : words)
                if (w.page == 0 && w.text == text && w.box.top() > y) return w.box;
            return QRectF();
        };
        const double captions = below(caption, 0).top();
        QVERIFY2(captions > 0, qPrintable(caption + QStringLiteral(" missing from: ") + all));
        const QRectF company = below(QStringLiteral("LAKEVIEW"), 0), heading = below(title, company.top());
        QVERIFY2(!company.isNull() && !heading.isNull() && heading.bottom() < captions, qPrintable(all));
        const double column = below(labels.first(), heading.top()).left();
        double previous = heading.top();
        for (const QString& label : labels) {
            const QRectF box = below(label, previous);
            QVERIFY2(!box.isNull() && box.bottom() < captions,
                     qPrintable(label + QStringLiteral(" is not in the header block above the captions: ") + all));
            QVERIFY2(qAbs(box.left() - column) < 0.5,
                     qPrintable(label + QStringLiteral(" does not start in the labels' column: ") + all));
            previous = box.top();
        }
        previous = captions;
        for (const QString& word : lines) {   // line by line; words of one line in any order
            const QRectF box = below(word, previous);
            QVERIFY2(!box.isNull(), qPrintable(word + QStringLiteral(" is not in order below the captions: ") + all));
            previous = box.top() - 0.5;
        }
        for (const reporttest::PdfWord& w : words)
            QVERIFY2(w.page > 0 || !lines.contains(w.text) || w.box.top() > captions,
                     qPrintable(w.text + QStringLiteral(" stands above the captions: ") + all));
    }

    // Each PRS status code keeps its own requisitions of the range.
    void prsStatusFilter_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("left");
        const QStringList all = {QStringLiteral("PENDING STRETCHER"), QStringLiteral("POSTED MONITOR"),
                                 QStringLiteral("CANCELLED OXIMETER")};
        QTest::newRow("all") << "4" << all << QStringList{QStringLiteral("APRIL PUMP")};
        QTest::newRow("pending") << "1" << QStringList{all[0]} << QStringList{all[1], all[2]};
        QTest::newRow("posted") << "3" << QStringList{all[1]} << QStringList{all[0], all[2]};
        QTest::newRow("cancelled") << "2" << QStringList{all[2]} << QStringList{all[0], all[1]};
    }
    void prsStatusFilter() {
        QFETCH(QString, code);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, left);
        expect(render(QStringLiteral("RIVReport.rpt"), {QStringLiteral("X"), QStringLiteral("Y"),
                                                        QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), code}),
               listed, left);
    }

    // The count sheet lists the assets of the ticked statuses only.
    void countSheetStatusList() {
        const QString text = render(QStringLiteral("AssetCountSheet.rpt"),
                                    {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("01/01/1990"),
                                     QStringLiteral("12/31/2024"), QString(), QStringLiteral("1"),
                                     QStringLiteral("2"), QStringLiteral("''1'',''2''"), QString()});
        expect(text, {QStringLiteral("P-003"), QStringLiteral("P-007")},
               {QStringLiteral("P-001"), QStringLiteral("P-002"), QStringLiteral("P-004")});
    }

    // The count sheet counts its first column: the "Total:" label keeps a
    // line of its own above the count on paper and a row of its own in the
    // export, and the captions stay apart.
    void countSheetTotalLabel() {
        const QVariantList values = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("01/01/1990"),
                                     QStringLiteral("12/31/2024"), QString(), QStringLiteral("1"),
                                     QStringLiteral("2"), QStringLiteral("''1'',''2''"), QString()};
        const QString text = render(QStringLiteral("AssetCountSheet.rpt"), values);
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Unit Cost\\s+Status"))), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\n\\s*Total:\\s*\\n\\s*2\\s+1,800\\.00"))), qPrintable(text));

        UiScript ui;
        OpenMainReport(m_reports + QStringLiteral("/AssetCountSheet.rpt"), values);
        QVERIFY(runtime().gReportOpened);
        const QString xlsx = m_dir.filePath(QStringLiteral("countsheet.xlsx"));
        runtime().gReport->exportSpreadsheet(xlsx);
        runtime().gReport.reset();
        const QStringList rows = reporttest::sheetCells(xlsx).split(u'\n', Qt::SkipEmptyParts);
        const int label = int(rows.indexOf(QRegularExpression(QStringLiteral("^s:Total:( \\|\\s*)*$"))));
        QVERIFY2(label >= 0 && label + 1 < rows.size(), qPrintable(rows.join(u'\n')));
        QVERIFY2(rows[label + 1].startsWith(QStringLiteral("n:2 | ")) && rows[label + 1].contains(QStringLiteral("n:1800")),
                 qPrintable(rows.join(u'\n')));
    }

    // The period's rows and their totals (the label on a line of its own
    // above the count of rows): monthly 135.00, accumulated
    // 1,295.00, book value 2,005.00 over P-001, P-002 and P-007.
    void depreciationExpenseTotals() {
        const QString text = render(QStringLiteral("AssetMonthlyDepreciation.rpt"),
                                    {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("202403")});
        expect(text, {QStringLiteral("P-001"), QStringLiteral("P-002"), QStringLiteral("P-007")},
               {QStringLiteral("P-003"), QStringLiteral("P-004"), QStringLiteral("P-005"), QStringLiteral("P-006")});
        const QString totals = text.mid(text.indexOf(QStringLiteral("Total depreciation expense:")));
        QVERIFY2(totals.contains(QRegularExpression(
                     QStringLiteral("^Total depreciation expense:\\s*\\n\\s*3\\s+3,300\\.00\\s+135\\.00\\s+1,295\\.00\\s+2,005\\.00"))),
                 qPrintable(totals));
    }

    // A number without a prefix of its own prints after its caption, one with
    // a prefix alone: never bare, never with the caption twice ("PRS PRS-9").
    // A person prints by name: the employee code the print is given for the
    // user is looked up (a code no employee has prints as it is, and so does
    // the code where no row names the person).
    void numbersOnceAndPeopleByName_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QString C = QStringLiteral("LAKEVIEW MEDICAL CENTER"), A = QStringLiteral("12 Main Street");
        const QString from = QStringLiteral("03/01/2024"), to = QStringLiteral("03/31/2024");
        const QStringList doubled{"PRS PRS", "RR RR", "PO PO", "JO JO", "PO JO"};
        QTest::newRow("requisitions") << QStringLiteral("RIVReport.rpt") << QVariantList{C, A, from, to, QStringLiteral("4")}
                                      << QStringList{"PRS-9 -", "PRS 24-000011 - NURSING SERVICE",
                                                     "Total of PRS 24-000011:"}
                                      << doubled;
        QTest::newRow("receiving reports")
            << QStringLiteral("CAReport.rpt") << QVariantList{C, A, from, to, QStringLiteral("1")}
            << QStringList{"RR-7 - ", "(PO-7)", "RR 000031 - Meridian Medical Supply Co. (PO 24-000021)",
                           "Total of RR 000031:"}
            << doubled;
        QTest::newRow("job-order receiving reports")
            << QStringLiteral("CAReport.rpt") << QVariantList{C, A, from, to, QStringLiteral("2")}
            << QStringList{"RR-000032 - ", "(JO 24-000022)", "Total of RR-000032:"} << doubled;
        QTest::newRow("orders") << QStringLiteral("POReport.rpt") << QVariantList{C, A, from, to, QString(), QString()}
                                << QStringList{"PO-7 -", "PO 24-000021 - Meridian Medical Supply Co.", "JO 24-000022 - ",
                                               "Total of PO 24-000021:"}
                                << doubled;
        QTest::newRow("receiving report print")
            << QStringLiteral("CA.rpt")
            << QVariantList{QStringLiteral("RR-9"), C, A, QStringLiteral("VINA TAN"), QStringLiteral("RON UY"),
                            QStringLiteral("1003")}
            << QStringList{"Printed by: Castillo, Ramon Dizon"} << QStringList{"1003"};
        QTest::newRow("year end")
            << QStringLiteral("YearEnd.rpt")
            << QVariantList{QStringLiteral("2024"), QStringLiteral("1003"), QString(), QStringLiteral("01")}
            << QStringList{"Prepared by: Castillo, Ramon Dizon"} << QStringList{"1003"};
        QTest::newRow("year end, no such employee")
            << QStringLiteral("YearEnd.rpt")
            << QVariantList{QStringLiteral("2024"), QStringLiteral("ADMIN"), QString(), QStringLiteral("01")}
            << QStringList{"Prepared by: ADMIN"} << QStringList{};
        QTest::newRow("year end, account without items")
            << QStringLiteral("YearEnd.rpt")
            << QVariantList{QStringLiteral("2024"), QStringLiteral("1003"), QString(), QStringLiteral("10")}
            << QStringList{"Prepared by: Castillo, Ramon Dizon", "10 - LAND"} << QStringList{"1003"};
    }
    void numbersOnceAndPeopleByName() {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        Database& db = m_db->db();
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFACAHeader WHERE CANum = 'RR-7'")).toInt() == 0) {
            // A receiving report of the regular class against an open order.
            db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POStatus, POType) VALUES "
                                   "('PO-7', '2024-03-19 00:00:00', '1', '1', '1')"));
            db.exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, UomID, Quantity, UnitCost) "
                                   "VALUES ('PO-7-1', 'PO-7', '1', '1', 1, 100)"));
            db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, PONum, SupplierID, CAClass) VALUES "
                                   "('RR-7', '2024-03-20 00:00:00', 'PO-7', '1', '1')"));
            db.exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, ItemID, UomID, Quantity, UnitCost) "
                                   "VALUES ('RR-7', 'RR-7-1', '1', '1', 1, 100)"));
        }
        const QString text = render(file, values).simplified();
        expect(text, present, absent);
    }

    // A line prints what its document holds, column by column (`lines`,
    // patterns over the PDF's text laid out): a job-order line is worth its
    // labor with its goods, on the registers and the prints (the year end
    // counts no job order); an asset on a gate pass is one unit and an item
    // keeps its quantity; a receiving line without a unit of its own takes
    // the unit of the order line it receives or, typed by hand, the item's;
    // a delivery without a number shows no date in its place.
    void linesPrintTheirFigures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("absent");
        const QString C = QStringLiteral("LAKEVIEW MEDICAL CENTER"), A = QStringLiteral("12 Main Street");
        const QString from = QStringLiteral("03/01/2024"), to = QStringLiteral("03/31/2024");
        QTest::newRow("job-order register")
            << QStringLiteral("CAReport.rpt") << QVariantList{C, A, from, to, QStringLiteral("2")}
            << QStringList{"Labor Cost\\s+Amount", "PATIENT MONITOR\\s+1\\.00\\s+0\\.00\\s+5,000\\.00\\s+5,000\\.00\\s*\\n",
                           "Total of RR-000032:\\s+5,000\\.00"}
            << QStringList{};
        // The job order of 1 x 1,200.00 with 5,000.00 labour is worth
        // 6,200.00 on every print of its order or its receipt.
        const QString jan1 = QStringLiteral("01/01/2025"), jan31 = QStringLiteral("01/31/2025");
        const QString withLabour = QStringLiteral("1\\.00\\s+1,200\\.00\\s+5,000\\.00\\s+6,200\\.00\\s*\\n");
        QTest::newRow("order register, job order with labour")
            << QStringLiteral("POReport.rpt") << QVariantList{C, A, jan1, jan31, QString(), QString()}
            << QStringList{"Unit Cost\\s+Labor Cost\\s+Amount", "PATIENT MONITOR\\s+" + withLabour,
                           "Total of JO 25-000041:\\s+6,200\\.00", "Grand total:\\s+6,200\\.00"}
            << QStringList{};
        QTest::newRow("receiving register, job order with labour")
            << QStringLiteral("CAReport.rpt") << QVariantList{C, A, jan1, jan31, QStringLiteral("2")}
            << QStringList{"PATIENT MONITOR\\s+" + withLabour, "Total of RR-000042:\\s+6,200\\.00",
                           "Grand total:\\s+6,200\\.00"}
            << QStringList{};
        QTest::newRow("job order print")
            << QStringLiteral("PO.rpt")
            << QVariantList{A, C, QStringLiteral("TEL. 555-0100"), QStringLiteral("DINA GO"), QStringLiteral("EDWIN SY"),
                            QStringLiteral("25-000041")}
            << QStringList{"1,200\\.00\\s+5,000\\.00\\s+6,200\\.00\\s+0\\.00\\s+6,200\\.00"} << QStringList{};
        QTest::newRow("receiving report print, job order with labour")
            << QStringLiteral("CA.rpt")
            << QVariantList{QStringLiteral("RR-000042"), C, A, QStringLiteral("VINA TAN"), QStringLiteral("RON UY"),
                            QStringLiteral("ADMIN")}
            << QStringList{"1,200\\.00\\s+5,000\\.00\\s+6,200\\.00\\s*\\n"} << QStringList{};
        // The year end counts what the year's saved and posted reports
        // received: not the job order (a repair of an asset on hand), a
        // cancelled report, a purchase return, nor a day of another year.
        // Item 1 received 2 x 1,000.00 and 1 x 500.00; on hand P-001 and
        // P-005 (51,500.00).
        const QStringList yearEnd{"PATIENT MONITOR\\s+3\\s+2,500\\.00\\s+2\\s+51,500\\.00\\s*\\n",
                                  "Total:\\s+3\\s+2,500\\.00\\s"};
        QTest::newRow("year end, a job order beside the receipts")
            << QStringLiteral("YearEnd.rpt")
            << QVariantList{QStringLiteral("2025"), QStringLiteral("ADMIN"), QString(), QStringLiteral("01")} << yearEnd
            << QStringList{"6,200.00"};
        QTest::newRow("year end at BRX, a job order beside the receipts")
            << QStringLiteral("YearEnd_v2.rpt") << QVariantList{C, A, QStringLiteral("01"), QStringLiteral("2025")}
            << yearEnd << QStringList{"6,200.00"};
        // A period may end on the last day of 9999 as on any other: the
        // register from 2026 on lists the receipts of its first and its last
        // second, and the year end of 9999 counts the receipt of its last
        // second and every asset on hand (P-001, P-005 and P-008).
        QTest::newRow("receiving register up to the last day of 9999")
            << QStringLiteral("CAReport.rpt")
            << QVariantList{C, A, QStringLiteral("01/01/2026"), QStringLiteral("12/31/9999"), QStringLiteral("1")}
            << QStringList{"Total of RR-000047:\\s+900\\.00", "Total of RR-000048:\\s+700\\.00",
                           "Grand total:\\s+1,600\\.00"}
            << QStringList{};
        const QStringList lastYearEnd{"PATIENT MONITOR\\s+1\\s+700\\.00\\s+3\\s+54,500\\.00\\s*\\n",
                                      "Total:\\s+1\\s+700\\.00\\s"};
        QTest::newRow("year end of 9999")
            << QStringLiteral("YearEnd.rpt")
            << QVariantList{QStringLiteral("9999"), QStringLiteral("ADMIN"), QString(), QStringLiteral("01")}
            << lastYearEnd << QStringList{};
        QTest::newRow("year end of 9999 at BRX")
            << QStringLiteral("YearEnd_v2.rpt") << QVariantList{C, A, QStringLiteral("01"), QStringLiteral("9999")}
            << lastYearEnd << QStringList{};
        QTest::newRow("gate pass")
            << QStringLiteral("GatePass1.rpt") << QVariantList{C, A, QStringLiteral("56")}
            << QStringList{"P-003\\s+PATIENT MONITOR\\s+000031\\s+1\\s*\\n", "DESKTOP COMPUTER\\s+3\\s*\\n"} << QStringList{};
        QTest::newRow("gate-pass register")
            << QStringLiteral("GatePassReport.rpt") << QVariantList{C, A, from, to, QStringLiteral("1")}
            << QStringList{"P-003\\s+PATIENT MONITOR\\s+1\\s+FOR REPAIR", "DESKTOP COMPUTER\\s+3\\s+FOR REPAIR"}
            << QStringList{};
        QTest::newRow("receiving report")
            << QStringLiteral("CA.rpt")
            << QVariantList{QStringLiteral("000031"), C, A, QStringLiteral("VINA TAN"), QStringLiteral("RON UY"),
                            QStringLiteral("ADMIN")}
            << QStringList{"DR No.:\\s+DR Date: 03/14/2024", "PATIENT MONITOR\\s+1\\s+PIECE\\s+100\\.00",
                           "DESKTOP COMPUTER\\s+2\\s+SET\\s+50\\.00"}
            << QStringList{"("};
    }
    void linesPrintTheirFigures() {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, absent);
        const QString text = render(file, values);
        for (const QString& line : lines)
            QVERIFY2(text.contains(QRegularExpression(line)), qPrintable(line + QStringLiteral(" does not match:\n") + text));
        expect(text, {}, absent);
    }

    // A text beside a column of figures stands a word's gap clear of them:
    // the requisition register's amount and status read as two.
    void figuresStandClearOfTheTextBeside() {
        const QString pdf = renderPdf(QStringLiteral("RIVReport.rpt"),
                                      {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("03/21/2024"),
                                       QStringLiteral("03/21/2024"), QStringLiteral("4")});
        QVERIFY2(!pdf.startsWith(u'<'), qPrintable(pdf));
        const QVector<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
        const auto find = [&](const QString& text) {
            const auto it = std::find_if(words.begin(), words.end(), [&](const reporttest::PdfWord& w) { return w.text == text; });
            return it == words.end() ? QRectF() : it->box;
        };
        const QRectF amount = find(QStringLiteral("795,000.00")), status = find(QStringLiteral("Posted"));
        const QRectF caption = find(QStringLiteral("Amount")), statusCaption = find(QStringLiteral("Status"));
        QVERIFY(!amount.isNull() && !status.isNull() && !caption.isNull() && !statusCaption.isNull());
        QVERIFY(qAbs(amount.top() - status.top()) < 1);
        QVERIFY2(status.left() - amount.right() >= 5, qPrintable(QString::number(status.left() - amount.right())));
        QVERIFY2(statusCaption.left() - caption.right() >= 5,
                 qPrintable(QString::number(statusCaption.left() - caption.right())));
    }
};

QTEST_MAIN(TestReportFiles)
#include "tst_reportfiles.moc"
