/*
 * Tests the save of a receiving report, both through saveReceivingReport directly and through the
 * frmcadetail window. The tests cover what a new report and an edit store, which checks refuse a
 * save and with what wording, that a failure rolls everything back, and how workstations saving at
 * once are kept from receiving one order line or repair twice. Helpers in the anonymous namespace
 * build a valid report line and report, and read back the CA line counter, the RECEIVE series, an
 * order line's IsWithCA mark and a report's own line keys. Each test opens its own TestDatabase,
 * points the runtime at it and loads order PO1; cleanup resets the runtime after each test.
 */
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <thread>

#include "ReceivingFixture.h"
#include "ReceivingOrders.h"
#include "TestDatabase.h"
#include "Workstations.h"
#include "core/mod_Global.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmcadetail.h"

using namespace fa;
using namespace fa::receiving;
using fa::ui::UiScript;
using namespace rcvorders;

namespace {

// Builds one report line for order line key `key`: cost 100, labor 0, not free, type 1,
// requisitioner 1001, department D1. Callers vary only the key, the ordered and received
// quantities and the item.
ReportLine line(const QString& key, const QString& ordered, const QString& received, const QString& item = "T-FA",
                const QString& description = "INFUSION PUMP") {
    ReportLine l;
    l.poSequence = key;
    l.itemCode = item;
    l.itemDescription = description;
    l.uomId = "PCS";
    l.qtyOrdered = ordered;
    l.qtyReceived = received;
    l.unitCost = "100";
    l.laborCost = "0";
    l.isFree = "0";
    l.rrType = "1";
    l.requisitioner = "1001";
    l.department = "D1";
    return l;
}

// Builds a valid report dated 2024-05-02 against `order`, with one invoice. Its total is written
// with a thousands separator ("1,500.00") but its net cost is not, and the save must read both,
// since TotalCost is later read back as 1500. Its linkTime is the value a repair link stores as
// Post_RRDate.
ReportEntry entry(const QVector<ReportLine>& lines, const QString& order = "PO1") {
    ReportEntry e;
    const QDate day(2024, 5, 2);
    e.caDate = e.ivDate = e.drDate = e.warrantyBDate = e.dateReceived = day;
    e.warrantyEDate = day.addYears(1);
    e.invoices[0] = "INV1";
    e.drNum = "DR1";
    e.poNum = order;
    e.totalCost = "1,500.00";
    e.discount = "0";
    e.netCost = "1500";
    e.userId = "E100";
    e.deliveryStatusId = "1";
    e.remarks = "OK";
    e.supplierId = "SUP1";
    e.vat = e.vatPerc = e.discPerc = e.fixedDiscount = "0";
    e.transType = Regular;
    e.lineManual = "0";
    e.warranty = "TWO YEARS";
    e.linkTime = "2024-05-02 09:00:00";
    e.lines = lines;
    return e;
}

// PO1 (posted): L1 5 and L2 3 units; L3 2 units.
void orderFixture(Database& db) {
    addSupplierAndItems(db);
    addOrder(db, {"PO1"});
    addLine(db, {"PO1", "L1"});
    addLine(db, {"PO1", "L2", "T-SP", 3});
    addLine(db, {"PO1", "L3", "T-FA", 2});
}

// The last CA line sequence drawn; tests compare it before and after a save to see how many line
// keys were drawn or whether a rollback returned them.
qint64 counter(Database& db) { return db.scalar("SELECT CASequence FROM tbFALastSequence").toLongLong(); }
// The last RECEIVE number drawn; it reads 1 before any save and 2 after the first one.
qint64 series(Database& db) { return db.scalar("SELECT series FROM tbFALastTransNum WHERE TransName = 'RECEIVE'").toLongLong(); }
int withCA(Database& db, const QString& key) {
    // IsWithCA of an order line reads 1 while a report holds that line and 0 once it is freed.
    return db.scalar("SELECT IsWithCA FROM tbFAPODetail WHERE POSequence = :k", {{":k", key}}).toInt();
}
QStringList keysOf(Database& db, const QString& number) {
    // Only lines with no RTNum are a report's own lines; purchase-return lines filed under the
    // same CANum are left out. The keys are sorted so comparisons do not depend on insertion
    // order.
    const RowSet r = db.query("SELECT CASequence FROM tbFACADetail WHERE CANum = :n AND RTNum IS NULL ORDER BY CASequence",
                              {{":n", number}});
    QStringList keys;
    for (int i = 0; i < r.size(); ++i) keys << r.text(i, 0);
    return keys;
}

}  // namespace

class TestReceivingSave : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    // Resetting the runtime keeps a setting changed by one test, such as
    // gAllowManualReceivingNoPO, from reaching the next test.
    void cleanup() { resetRuntime(); }

    // A new report: the next number, a new key per line, the order lines
    // marked, the quantity as a whole number with the back order beside it,
    // six invoice rows, the order's warranty, texts as typed, the audit line.
    void aNewReportStoresItsHeaderLinesAndMarks() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        orderFixture(t.db());
        const qint64 before = counter(t.db());
        // L1 receives 3.5 of 5, which is stored as the whole number 4 with a back order of 5 − 4 =
        // 1. L2 receives all 3, leaving a back order of 0, which gives backOrders {"1","0"}.
        ReportEntry e = entry({line("L1", "5", "3.5"), line("L2", "3", "3", "T-SP", "FILTER")});
        // Quotes, a percent sign and underscores must come back exactly as typed, so the save must
        // neither drop nor alter them.
        e.remarks = "O'Brien's 100% _check_";
        e.lines[0].specifications = "It's 'A'";
        // Invoices 2 to 5 become INV2 to INV5, and the sixth is only blanks; it is still stored,
        // as an empty IVNum, so six rows result.
        for (int i = 1; i < 6; ++i) e.invoices[i] = i == 5 ? QStringLiteral("  ") : QStringLiteral("INV%1").arg(i + 1);
        const SaveOutcome out = saveReceivingReport(t.db(), e);
        QCOMPARE(out.kind, SaveOutcome::Saved);
        QCOMPARE(out.number, QStringLiteral("000001"));
        QCOMPARE(out.backOrders, (QStringList{"1", "0"}));
        QCOMPARE(series(t.db()), 2);
        // The two lines draw two counter values, and each key is made from the report date and its
        // value in line order.
        QCOMPARE(counter(t.db()), before + 2);
        QCOMPARE(keysOf(t.db(), "000001"), (QStringList{numbering::lineKey(QDate(2024, 5, 2), before + 1),
                                                         numbering::lineKey(QDate(2024, 5, 2), before + 2)}));

        const RowSet l1 = t->query("SELECT Quantity, BackOrder, IsBackorder, isFree, Specification, RRtype, PONum "
                                   "FROM tbFACADetail WHERE POSequence = 'L1'");
        QCOMPARE(Decimal::fromDatabase(l1.value(0, "Quantity"), 2), Decimal(4));
        QCOMPARE(Decimal::fromDatabase(l1.value(0, "BackOrder"), 2), Decimal(1));
        QCOMPARE(l1.text(0, "IsBackorder"), QStringLiteral("1"));
        QCOMPARE(l1.text(0, "Specification"), QStringLiteral("It's 'A'"));
        QCOMPARE(l1.text(0, "PONum"), QStringLiteral("PO1"));
        QCOMPARE(withCA(t.db(), "L1"), 1);
        QCOMPARE(withCA(t.db(), "L2"), 1);
        // L3 is not on the report, so its mark stays 0.
        QCOMPARE(withCA(t.db(), "L3"), 0);

        const RowSet h = t->query("SELECT CAStatus, TransDate, Remarks, DeliveryStatusID, TotalCost, IVNum "
                                  "FROM tbFACAHeader WHERE CANum = '000001'");
        QCOMPARE(h.text(0, "CAStatus"), QStringLiteral("1"));
        QVERIFY(!h.text(0, "TransDate").isEmpty());
        QCOMPARE(h.text(0, "Remarks"), QStringLiteral("O'Brien's 100% _check_"));
        QCOMPARE(h.value(0, "DeliveryStatusID").toInt(), 1);
        QCOMPARE(Decimal::fromDatabase(h.value(0, "TotalCost"), 2), Decimal(1500));
        QCOMPARE(t.count("tbFAIVNum", {{"CANum", "000001"}, {"DRNum", "DR1"}}), 6);
        QCOMPARE(t.count("tbFAIVNum", {{"CANum", "000001"}, {"IVNum", ""}}), 1);
        QCOMPARE(t->scalar("SELECT Warranty FROM tbFAPOHeader WHERE PONum = 'PO1'").toString(), QStringLiteral("TWO YEARS"));
        QCOMPARE(t.count("tbFaUserLogs", {{"Remarks", "Added Certification of Acceptance Report : 000001"}}), 1);

        // A later receipt of the same order line takes the back-order mark.
        const SaveOutcome second = saveReceivingReport(t.db(), entry({line("L1", "2", "1")}));
        QCOMPARE(second.kind, SaveOutcome::Saved);
        QCOMPARE(t->scalar("SELECT IsBackorder FROM tbFACADetail WHERE CANum = '000001' AND POSequence = 'L1'").toString(),
                 QStringLiteral("0"));
        QCOMPARE(t->scalar("SELECT IsBackorder FROM tbFACADetail WHERE CANum = '000002'").toString(), QStringLiteral("1"));
    }

    // The window's checks, in their order; a refused save stores nothing.
    void theChecksOfTheSave_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("setting40");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("message");
        const QString qty = kQtyReceivedRefusal;
        QTest::newRow("no delivery status") << -1 << "INV" << "PO1" << false << false << "5" << "Select Delivery Status.";
        QTest::newRow("no invoice") << 0 << " " << "PO1" << false << false << "5" << "Invoice Number not filled up.";
        QTest::newRow("no order") << 0 << "INV" << "" << false << false << "5" << "Item Purchase Order Number not filled up.";
        QTest::newRow("manual, no order, setting 40 off")
            << 0 << "INV" << "" << true << false << "5" << "Item Purchase Order Number not filled up.";
        QTest::newRow("manual, no order, setting 40 on")
            << 0 << "INV" << "" << true << true << "5" << "RR Details has been successfully saved.";
        QTest::newRow("received 0") << 0 << "INV" << "PO1" << false << false << "0" << qty;
        QTest::newRow("received 0.00") << 0 << "INV" << "PO1" << false << false << "0.00" << qty;
        QTest::newRow("received -1") << 0 << "INV" << "PO1" << false << false << "-1" << qty;
        QTest::newRow("received 0.5, a whole 0") << 0 << "INV" << "PO1" << false << false << "0.5" << qty;
        QTest::newRow("received 0.004") << 0 << "INV" << "PO1" << false << false << "0.004" << qty;
        QTest::newRow("received blank") << 0 << "INV" << "PO1" << false << false << "" << qty;
        QTest::newRow("above ordered") << 0 << "INV" << "PO1" << false << false << "6" << kAboveOrdered;
    }
    void theChecksOfTheSave() {
        QFETCH(int, status);
        QFETCH(QString, invoice);
        QFETCH(QString, order);
        QFETCH(bool, manual);
        QFETCH(bool, setting40);
        QFETCH(QString, received);
        QFETCH(QString, message);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        // Setting 40 is the runtime flag gAllowManualReceivingNoPO, which lets a manual line be
        // saved without an order number.
        runtime().gAllowManualReceivingNoPO = setting40;
        orderFixture(t.db());
        UiScript ui;
        QPointer<frmcadetail> w = new frmcadetail;
        w->open("ADD", {});
        w->show();
        w->comboTrans->setCurrentIndex(Regular);
        w->chkIsManual->setChecked(manual);
        QTest::mouseClick(w->cmdPostedRR, Qt::LeftButton);
        w->txtPONum->setText(order);
        w->txtIVNum[0]->setText(invoice);
        w->cboDeliveryStatus->setCurrentIndex(status);
        ui::EntryGrid* g = w->gridCA;
        // Cells of grid row 1; a manual line carries no order line key.
        const QList<QPair<int, QString>> cells = {
            {frmcadetail::colPOSequence, manual ? QString() : QStringLiteral("L1")},
            {frmcadetail::colItemCode, "T-FA"}, {frmcadetail::colItemDescription, "INFUSION PUMP"},
            {frmcadetail::colQtyOrdered, "5"}, {frmcadetail::colUnitCost, "100"}, {frmcadetail::colLaborCost, "0.00"},
            {frmcadetail::colIsFree, "0"}, {frmcadetail::colQtyReceived, received}, {frmcadetail::colLineType, "1"}};
        for (const auto& [col, text] : cells) g->setCellText(1, col, text);
        g->setRows(3);
        w->ComputeAll();
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QVERIFY(!ui.messages().isEmpty());
        // Only the first message is compared, because the checks run in order and the first one
        // that fails is shown.
        QCOMPARE(ui.messages().first().text, message);
        // A save is recognised by its success text; every other row is a refusal and must store
        // nothing and draw no number.
        const bool saved = message.startsWith(QLatin1String("RR Details"));
        QCOMPARE(t.count("tbFACAHeader"), saved ? 1 : 0);
        QCOMPARE(t.count("tbFACADetail"), saved ? 1 : 0);
        QCOMPARE(series(t.db()), saved ? 2 : 1);
        if (saved) {
            // Pending deferred deletions are processed, and the QPointer becomes null once the
            // window has been deleted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!w);   // the window closed
            // Only the manual row saves, so the line it stored is marked manual.
            QCOMPARE(t->scalar("SELECT isManual FROM tbFACADetail").toString(), QStringLiteral("1"));
        } else {
            QVERIFY(w);
            // When the quantity is above the ordered amount, the received cell is set back to the
            // ordered 5.
            if (message == kAboveOrdered) QCOMPARE(g->CellText(1, frmcadetail::colQtyReceived), QStringLiteral("5"));
            // The refused window stays open, so it is deleted here to give the next data row a
            // fresh one.
            delete w;
        }
    }

    // A failure at the last line keeps nothing of the save: the series, the
    // line counter, the order-line marks, the invoices, the repair link and
    // the audit trail stay as they were. Then the save goes through and
    // links only the line that names a repair job.
    void aFailureAtTheLastLineKeepsNothing() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        orderFixture(t.db());
        // Repair serial 7 starts with no RR link, so the later link can be seen and the rollback
        // shown to undo it.
        t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum) VALUES (7, 'P-7')");
        const qint64 before = counter(t.db());
        const qint64 logs = t.count("tbFaUserLogs");
        // Another row already holds the key the second line would get.
        t->exec("INSERT INTO tbFACADetail (CANum, CASequence) VALUES ('OTHER', :k)",
                {{":k", numbering::lineKey(QDate(2024, 5, 2), before + 2)}});
        ReportEntry e = entry({line("L1", "5", "5"), line("L2", "3", "3", "T-SP", "FILTER")});
        e.isManualJO = true;
        e.lines[0].poSequence.clear();   // a line of a job order entered by hand
        // The first line is a job-order line entered by hand with no order line key, and it names
        // repair 7.
        e.lines[0].erfNum = "7";
        const SaveOutcome failed = saveReceivingReport(t.db(), e);
        QCOMPARE(failed.kind, SaveOutcome::Failed);
        QVERIFY(failureText(failed.error).startsWith(QLatin1String("ERROR: ")));
        // The number is drawn before the failure; the rollback returns it together with the
        // series, so the retry gets the same number.
        QVERIFY(!failed.number.isEmpty());   // issued, then rolled back with the series
        QCOMPARE(series(t.db()), 1);
        QCOMPARE(counter(t.db()), before);
        QCOMPARE(withCA(t.db(), "L1"), 0);
        QCOMPARE(t.count("tbFACAHeader"), 0);
        // The one detail row left is the blocking 'OTHER' row.
        QCOMPARE(t.count("tbFACADetail"), 1);
        QCOMPARE(t.count("tbFAIVNum"), 0);
        QCOMPARE(t->scalar("SELECT COALESCE(RR, '') FROM tbFAAssetRepair WHERE Serial = 7").toString(), QString());
        QCOMPARE(t.count("tbFaUserLogs"), logs);

        // With the blocking row gone, the same entry is saved again.
        t->exec("DELETE FROM tbFACADetail WHERE CANum = 'OTHER'");
        const SaveOutcome saved = saveReceivingReport(t.db(), e);
        QCOMPARE(saved.kind, SaveOutcome::Saved);
        QCOMPARE(saved.number, failed.number);   // the same number issued again
        const RowSet link = t->query("SELECT PO, Post_PO, RR, Post_RR, Post_RRDate FROM tbFAAssetRepair WHERE Serial = 7");
        // The repair takes PO from the report's order PO1 and Post_RRDate from the entry's
        // linkTime.
        QCOMPARE(link.text(0, "PO"), QStringLiteral("PO1"));
        QCOMPARE(link.text(0, "RR"), saved.number);
        QCOMPARE(link.value(0, "Post_RR").toInt(), 1);
        QCOMPARE(link.text(0, "Post_RRDate"), QStringLiteral("2024-05-02 09:00:00"));
    }

    // Quantities, costs and amounts are checked whichever caller hands them
    // over: a quantity received of 0 or less, or one that is 0 as the whole
    // number it is stored as, a negative cost, and an amount beyond its
    // column (stored by SQLite, refused by PostgreSQL) are refused alike on
    // both backends, before anything is drawn or written.
    void numbersOutsideTheirColumnsAreRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("negative received") << "received" << "-1" << "Qty Received of line 1 must be greater than zero (0).";
        QTest::newRow("received 0.5, a whole 0") << "received" << "0.5"
                                                 << "Qty Received of line 1 must be greater than zero (0).";
        QTest::newRow("received 0.004") << "received" << "0.004" << "Qty Received of line 1 must be greater than zero (0).";
        QTest::newRow("negative unit cost") << "unitCost" << "-5" << "Unit Cost of line 1 must not be negative.";
        QTest::newRow("negative labor cost") << "laborCost" << "-0.01" << "Labor Cost of line 1 must not be negative.";
        QTest::newRow("17-digit gross") << "gross" << "12,345,678,901,234,567.00"
                                        << "Gross 12345678901234567.00 is out of range.";
        QTest::newRow("16-digit unit cost") << "unitCost" << "1234567890123456"
                                            << "Unit Cost of line 1 1234567890123456.0000 is out of range.";
        QTest::newRow("VAT % beyond its column") << "vatPerc" << "10000000" << "VAT % 10000000.00 is out of range.";
        // A typed number longer than its column, named by the window's caption.
        const QString longNumber(101, QLatin1Char('7'));
        const QString shown = QString(20, QLatin1Char('7')) + QChar(0x2026);
        QTest::newRow("order number") << "poNum" << longNumber << "PO No. " + shown + " is out of range.";
        QTest::newRow("job-order number") << "joNum" << longNumber << "JO No. " + shown + " is out of range.";
        QTest::newRow("delivery number") << "drNum" << longNumber << "Delivery No. " + shown + " is out of range.";
        QTest::newRow("invoice number") << "invoice" << longNumber << "Invoice No. " + shown + " is out of range.";
    }
    void numbersOutsideTheirColumnsAreRefused() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, error);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        orderFixture(t.db());
        const qint64 before = counter(t.db());
        ReportEntry e = entry({line("L1", "5", "5")});
        if (field == "received") e.lines[0].qtyReceived = value;
        if (field == "unitCost") e.lines[0].unitCost = value;
        if (field == "laborCost") e.lines[0].laborCost = value;
        if (field == "gross") e.totalCost = value;
        if (field == "vatPerc") e.vatPerc = value;
        if (field == "poNum" || field == "joNum") e.poNum = value;
        // A job-order number uses the same poNum field, but the JobOrder type changes the caption
        // to "JO No.".
        if (field == "joNum") e.transType = JobOrder;
        if (field == "drNum") e.drNum = value;
        // The long number is placed in the fourth invoice slot, so slots other than the first are
        // checked too.
        if (field == "invoice") e.invoices[3] = value;
        const SaveOutcome out = saveReceivingReport(t.db(), e);
        QCOMPARE(out.kind, SaveOutcome::Failed);
        QCOMPARE(out.error, error);
        // Every refusal comes before anything is drawn: the series stays 1, the counter is
        // unchanged and no row or mark is written.
        QCOMPARE(series(t.db()), 1);
        QCOMPARE(counter(t.db()), before);
        QCOMPARE(t.count("tbFACAHeader"), 0);
        QCOMPARE(t.count("tbFACADetail"), 0);
        QCOMPARE(withCA(t.db(), "L1"), 0);
    }

    // An edit keeps the number, gives every line a new key, keeps the marks
    // of lines another report received and a purchase return's lines, and
    // frees the order lines it no longer holds.
    void anEditKeepsWhatOtherReportsHold() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        orderFixture(t.db());
        const QString first = saveReceivingReport(t.db(), entry({line("L1", "5", "5")})).number;
        const QString second = saveReceivingReport(t.db(), entry({line("L2", "3", "3", "T-SP", "FILTER")})).number;
        // A return RT1 against the first report, and a detail line filed under its number with
        // RTNum set; keysOf leaves that line out.
        rcvfixture::addReturn(t.db(), "RT1", first, "1");
        t->exec("INSERT INTO tbFACADetail (CANum, RTNum, ItemID, Quantity) VALUES (:n, 'RT1', 'T-FA', 1)", {{":n", first}});
        const QStringList keys = keysOf(t.db(), first);

        ReportEntry e = entry({line("L1", "5", "4")});
        e.isNew = false;
        e.number = first;
        // The loaded state is taken from the database, so the edit is compared against what is
        // stored now.
        e.loaded = asLoaded(loadForEdit(t.db(), first));
        const SaveOutcome out = saveReceivingReport(t.db(), e);
        QCOMPARE(out.kind, SaveOutcome::Saved);
        QCOMPARE(out.number, first);
        // Two headers still exist, the first report and the second, so the edit added no header.
        QCOMPARE(t->scalar("SELECT COUNT(*) FROM tbFACAHeader WHERE RTNum IS NULL").toInt(), 2);
        const QStringList renewed = keysOf(t.db(), first);
        QCOMPARE(renewed.size(), 1);
        QVERIFY(!keys.contains(renewed.first()));
        QCOMPARE(withCA(t.db(), "L1"), 1);
        // L2 belongs to the second report, so editing the first report leaves its mark alone.
        QCOMPARE(withCA(t.db(), "L2"), 1);
        // The return's line survives, even though the edit renews every line of the report.
        QCOMPARE(t.count("tbFACADetail", {{"RTNum", "RT1"}}), 1);
        QCOMPARE(t.count("tbFaUserLogs", {{"Remarks", "Edited Certification of Acceptance Report : " + first}}), 1);

        // Opened again (the window closes once saved), it takes another line.
        e.loaded = asLoaded(loadForEdit(t.db(), first));
        e.lines = {line("L3", "2", "2")};
        QCOMPARE(saveReceivingReport(t.db(), e).kind, SaveOutcome::Saved);
        // L1 is no longer on the report, so its order line is freed; L3 is now held.
        QCOMPARE(withCA(t.db(), "L1"), 0);
        QCOMPARE(withCA(t.db(), "L2"), 1);
        QCOMPARE(withCA(t.db(), "L3"), 1);
        // The second report exists only to hold L2.
        Q_UNUSED(second);

        // Posted without units in the register (all gone): it counts as
        // open, is saved and keeps its status.
        t->exec("UPDATE tbFACAHeader SET CAStatus = '3' WHERE CANum = :n AND RTNum IS NULL", {{":n", first}});
        e.loaded = asLoaded(loadForEdit(t.db(), first));
        e.lines = {line("L3", "2", "2")};
        QCOMPARE(saveReceivingReport(t.db(), e).kind, SaveOutcome::Saved);
        QCOMPARE(t->scalar("SELECT CAStatus FROM tbFACAHeader WHERE CANum = :n AND RTNum IS NULL", {{":n", first}})
                     .toString(),
                 QStringLiteral("3"));

        // Posted (a unit in the register) or cancelled meanwhile: refused,
        // the lines stay.
        t->exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, ItemID, Quantity) VALUES (1, :n, 'T-FA', 1)",
                {{":n", first}});
        const QStringList held = keysOf(t.db(), first);
        // Status 3 with a unit gives Posted, and status 2 gives Cancelled; both are refused, and
        // the report's line keys stay as they were.
        for (const auto& [status, kind] : {std::pair{"3", SaveOutcome::Posted}, std::pair{"2", SaveOutcome::Cancelled}}) {
            t->exec("UPDATE tbFACAHeader SET CAStatus = :s WHERE CANum = :n AND RTNum IS NULL",
                    {{":s", QString::fromLatin1(status)}, {":n", first}});
            e.lines = {line("L1", "5", "5")};
            QCOMPARE(saveReceivingReport(t.db(), e).kind, kind);
            QCOMPARE(keysOf(t.db(), first), held);
        }
    }

    // Receipts of one order line over reports that are not cancelled never
    // exceed its quantity: beyond it, a line another report received is
    // refused naming that report, two lines of one report by the quantity.
    // A cancelled report's quantity is free again.
    void anOrderLineIsNeverReceivedBeyondItsQuantity() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        orderFixture(t.db());
        // The first report takes 3 of L1's 5; asking for 3 more would make 6 > 5, so the second
        // save is refused with a message naming the first report.
        const QString first = saveReceivingReport(t.db(), entry({line("L1", "5", "3")})).number;
        const SaveOutcome over = saveReceivingReport(t.db(), entry({line("L1", "5", "3")}));
        QCOMPARE(over.kind, SaveOutcome::OrderChanged);
        QCOMPARE(over.error, QStringLiteral("The INFUSION PUMP of purchase order PO1 was received on receiving report "
                                            "%1 on another workstation after this report took it; load the order's "
                                            "lines again. Nothing was saved.")
                                 .arg(first));
        QCOMPARE(t->scalar("SELECT COUNT(*) FROM tbFACAHeader").toInt(), 1);
        // The refused save drew no number, so the series still reads 2, from the first report
        // alone.
        QCOMPARE(series(t.db()), 2);
        // Two lines of L3 at 2 each total 4 against the 2 ordered, so the save is refused naming
        // the item.
        const SaveOutcome twice = saveReceivingReport(t.db(), entry({line("L3", "2", "2"), line("L3", "2", "2")}));
        QCOMPARE(twice.kind, SaveOutcome::OverReceived);
        QCOMPARE(twice.item, QStringLiteral("INFUSION PUMP"));
        QCOMPARE(t->scalar("SELECT COUNT(*) FROM tbFACAHeader").toInt(), 1);

        // Cancelling the first report frees its 3, so 3 of the 5 can be received again.
        t->exec("UPDATE tbFACAHeader SET CAStatus = '2' WHERE CANum = :n", {{":n", first}});
        QCOMPARE(saveReceivingReport(t.db(), entry({line("L1", "5", "3")})).kind, SaveOutcome::Saved);
    }

    // Two workstations each typing one repair's serial into a job order
    // entered by hand: the repair is read under the register's hold, so one
    // stores and links it, the other is told which report holds it and
    // stores nothing. So does a third afterwards.
    void twoWorkstationsTypingOneRepair() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        orderFixture(t.db());
        t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted) VALUES (7, 'P-7', '1', 1)");
        // The line has no order line key, and the job-order number is typed by hand.
        ReportEntry e = entry({line("", "1", "1")}, "JO-TYPED");
        e.isManualJO = e.manual = true;
        e.transType = JobOrder;
        e.lines[0].rrType = kLineJobOrder;
        e.lines[0].erfNum = "7";
        QVector<SaveOutcome> outcomes =
            atOnce<SaveOutcome>(t, 2, [&](Database& db) { return saveReceivingReport(db, e); });
        // A third save of the same entry follows, on the test's own connection, after the two
        // saves started together.
        outcomes << saveReceivingReport(t.db(), e);
        QStringList kinds;
        for (const SaveOutcome& o : outcomes) kinds << QString::number(o.kind);
        // Sorting makes the check independent of which save finished first.
        kinds.sort();
        QCOMPARE(kinds, (QStringList{QString::number(SaveOutcome::Saved), QString::number(SaveOutcome::JobRefused),
                                     QString::number(SaveOutcome::JobRefused)}));
        const QString number = t->scalar("SELECT CANum FROM tbFACAHeader").toString();
        for (const SaveOutcome& o : outcomes)
            if (o.kind == SaveOutcome::JobRefused)
                QCOMPARE(o.error, QStringLiteral("Repair 7 is on receiving report %1. Nothing was saved.").arg(number));
        QCOMPARE(t.count("tbFACAHeader"), 1);
        // Exactly one repair row is linked to the saved report and to the typed job order.
        QCOMPARE(t.count("tbFAAssetRepair", {{"Serial", 7}, {"RR", number}, {"PO", "JO-TYPED"}, {"Post_RR", 1}}), 1);
    }

    // Two workstations each receiving the whole of one line: one stores,
    // the other nothing. A purchase-order line is refused by its quantity, a
    // job-order line by the text naming the report that took it: the line
    // is on it. Once that report's post received the repair, a later save is
    // told it was received there.
    void twoWorkstationsReceivingOneLine_data() {
        QTest::addColumn<bool>("jobOrder");
        QTest::newRow("purchase order") << false;
        QTest::newRow("job order") << true;
    }
    void twoWorkstationsReceivingOneLine() {
        QFETCH(bool, jobOrder);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        orderFixture(t.db());
        ReportEntry e = entry({line("L1", "5", "5")});
        if (jobOrder) {
            addOrder(t.db(), {.number = "JO1", .type = "2"});
            addLine(t.db(), {"JO1", "J1", "T-FA", 1});
            // J1 becomes a job-order line for repair 7, and repair 7 is already linked to JO1 and
            // posted there.
            t->exec("UPDATE tbFAPODetail SET RRtype = '3', PropNum = 'P-7', RepairSerial = 7 WHERE POSequence = 'J1'");
            t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, PO, Post_PO) "
                    "VALUES (7, 'P-7', '1', 1, 'JO1', 1)");
            e = entry({line("J1", "1", "1")}, "JO1");
            e.transType = JobOrder;
            e.lines[0].rrType = kLineJobOrder;
            e.lines[0].propertyNumber = "P-7";
        }
        const qint64 before = series(t.db());
        const QVector<SaveOutcome> outcomes =
            atOnce<SaveOutcome>(t, 2, [&](Database& db) { return saveReceivingReport(db, e); });
        QCOMPARE(outcomes.size(), 2);
        // Either of the two saves may win; the other must be the refused one.
        const int winner = outcomes[0].kind == SaveOutcome::Saved ? 0 : 1;
        QCOMPARE(outcomes[winner].kind, SaveOutcome::Saved);
        const SaveOutcome& loser = outcomes[1 - winner];
        if (jobOrder) {
            QCOMPARE(loser.kind, SaveOutcome::JobRefused);
            QCOMPARE(loser.error, QStringLiteral("Repair 7 of job order JO1 is on receiving report %1. "
                                                 "Nothing was saved.")
                                      .arg(outcomes[winner].number));
            // Post context: user E100, posting time 09:30 and date 2024-05-02, all on the report's
            // day.
            const PostContext c{"E100", QDateTime(QDate(2024, 5, 2), QTime(9, 30)), QDate(2024, 5, 2)};
            QCOMPARE(postReport(t.db(), outcomes[winner].number, c, {}).kind, PostOutcome::Complete);
            // Once the post has received the repair, the refusal changes from "is on" to "was
            // received … meanwhile".
            const SaveOutcome later = saveReceivingReport(t.db(), e);
            QCOMPARE(later.kind, SaveOutcome::JobRefused);
            QCOMPARE(later.error, QStringLiteral("Repair 7 of job order JO1 was received on receiving report %1 "
                                                 "meanwhile. Nothing was saved.")
                                      .arg(outcomes[winner].number));
        } else {
            QCOMPARE(loser.kind, SaveOutcome::OrderChanged);
            QCOMPARE(loser.error, QStringLiteral("The INFUSION PUMP of purchase order PO1 was received on receiving "
                                                 "report %1 on another workstation after this report took it; load "
                                                 "the order's lines again. Nothing was saved.")
                                      .arg(outcomes[winner].number));
        }
        QCOMPARE(t.count("tbFACAHeader"), 1);
        QCOMPARE(t.count("tbFACADetail"), 1);
        // Only the winning save consumed a series number.
        QCOMPARE(series(t.db()), before + 1);
    }

    void workstationsSavingAtOnceGetDistinctNumbersAndKeys() {
        // Four threads each save 25 times on their own connection: 100 reports with 2 lines each
        // must give 100 distinct numbers and 200 distinct line keys.
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("several workstations: PostgreSQL");
        TestDatabase t;
        rcvfixture::useRuntime(t);
        orderFixture(t.db());
        // The lines name no order line and the report names no order, so the same entry can be
        // saved all 100 times.
        const ReportEntry e = entry({line({}, "1", "1"), line({}, "2", "2", "T-SP", "FILTER")}, {});
        QMutex mutex;
        QStringList numbers, errors;
        std::vector<std::thread> threads;
        for (int w = 0; w < 4; ++w)
            threads.emplace_back([&] {
                std::unique_ptr<Database> db = t.openAnother();
                for (int i = 0; i < 25; ++i) {
                    const SaveOutcome out = saveReceivingReport(*db, e);
                    // The mutex guards the two lists that all four threads append to.
                    QMutexLocker lock(&mutex);
                    if (out.kind == SaveOutcome::Saved) numbers << out.number;
                    else errors << out.error;
                }
            });
        for (auto& th : threads) th.join();
        // On failure, every collected error is printed, one per line.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 100);
        QCOMPARE(t->scalar("SELECT COUNT(DISTINCT CASequence) FROM tbFACADetail").toInt(), 200);
        QCOMPARE(t.count("tbFACADetail"), 200);
    }
};

// QTEST_MAIN supplies main(); the moc include is needed for the Q_OBJECT class in this .cpp file.
QTEST_MAIN(TestReceivingSave)
#include "tst_receivingsave.moc"
