// A stored receiving report loaded into the entry window for editing, and
// the job-order branch of its order button.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "GridDriver.h"
#include "PickListDriver.h"
#include "PostingFixture.h"
#include "TableRows.h"
#include "TestDatabase.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmcadetail.h"

using namespace fa;
using namespace fa::ui;
using C = frmcadetail::Column;

namespace {

frmcadetail* openEdit(const QString& number) {
    auto* w = new frmcadetail;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->open(QStringLiteral("EDIT"), number);
    return w;
}

// Types over what the box holds, as the clerk does.
void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void addSupplier(Database& db) {
    db.exec("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES ('SUP1', 'ACME MEDICAL', '1')");
}

// A new job-order receiving report in the entry window, its header filled:
// entered by hand against the typed order `order`, or (`order` empty) taking
// its lines from posted job orders through the order button.
frmcadetail* openJobOrderEntry(const QString& order) {
    auto* w = new frmcadetail;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->open(QStringLiteral("ADD"), {});
    w->show();
    w->comboTrans->setCurrentIndex(2);
    w->chkIsManual->setChecked(!order.isEmpty());
    QTest::mouseClick(w->cmdPostedRR, Qt::LeftButton);
    w->txtPONum->setText(order);
    w->txtSupplierID->setText(QStringLiteral("SUP1"));
    w->txtIVNum[0]->setText(QStringLiteral("INV-1"));
    w->cboDeliveryStatus->setCurrentIndex(0);
    return w;
}

// A line typed into the item panel of a job order entered by hand, with its
// repair's serial, and added.
void addRepairLine(frmcadetail* w, const QString& serial, const QString& item = QStringLiteral("P-FA"),
                   const QString& name = QStringLiteral("INFUSION PUMP")) {
    w->txtItemCode->setText(item);
    w->txtItem->setText(name);
    w->txtQuantity->setText(QStringLiteral("1"));
    w->txtUnitCost->setText(QStringLiteral("700"));
    w->TXTerfnum->setText(serial);
    QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
    w->ComputeAll();
}

QString repairLink(Database& db, int serial) {
    const RowSet r = db.query("SELECT COALESCE(PO, '-'), COALESCE(NULLIF(RR, ''), '-'), COALESCE(Post_RR, 0), "
                              "COALESCE(ReceivedBy, '-') FROM tbFAAssetRepair WHERE Serial = :s",
                              {{":s", serial}});
    return QStringList{r.text(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3)}.join(' ');
}

QString repairMark(Database& db, const QString& asset) {
    return db.scalar("SELECT isRepair FROM tbFAAssetManager WHERE PropNum = :p", {{":p", asset}}).toString();
}

}  // namespace

class TestCAEdit : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    // The lines as the grid shows them: what was ordered is the received
    // quantity plus the back order; an empty type reads "1"; only job-order
    // lines show their asset and repair; NULLs show empty.
    void linesAsLoaded() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        addSupplier(t.db());
        postfixture::addReport(t.db(), "RR-E",
                               {{.type = "", .quantity = 3, .poSequence = "L1", .unitCost = "1234.5", .backOrder = "2"},
                                {.type = "3", .item = "P-FB", .quantity = 1, .propNum = "JP-1", .repairSerial = 71},
                                {.type = "2", .item = "P-SP", .quantity = 4, .propNum = "X-9"}});
        t->exec("UPDATE tbFACADetail SET EmpID = NULL, LaborCost = NULL WHERE CASequence = 'KRR-E-3'");
        t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, PO) VALUES (71, 'JP-1', '1', 1, 'PO-9')");
        QPointer<frmcadetail> w = openEdit("RR-E");
        struct Cell {
            int row, col;
            const char* text;
        };
        const Cell cells[] = {
            {1, C::colRRSequence, "KRR-E-1"}, {1, C::colPOSequence, "L1"},      {1, C::colItemCode, "P-FA"},
            {1, C::colItemDescription, "INFUSION PUMP"}, {1, C::colUomID, "PCS"}, {1, C::colQtyOrdered, "5"},
            {1, C::colUnitCost, "1,234.5000"}, {1, C::colQtyReceived, "3"},      {1, C::colBackOrder, "2"},
            {1, C::colIsEdited, "0"},         {1, C::colRequisitioner, "1001"}, {1, C::colDepartment, "D1"},
            {1, C::colManual, "0"},           {1, C::colLineType, "1"},         {1, C::colSpecifications, "DETAILS P-FA"},
            {1, C::colPropertyNumber, ""},    {1, C::colPONum, "PO-9"},         {1, C::colERFNum, ""},
            {2, C::colLineType, "3"},         {2, C::colPropertyNumber, "JP-1"}, {2, C::colERFNum, "71"},
            {3, C::colLineType, "2"},         {3, C::colPropertyNumber, ""},     {3, C::colRequisitioner, ""},
            {3, C::colLaborCost, "0"},         {4, C::colItemCode, ""},
        };
        for (const Cell& c : cells)
            QVERIFY2(w->gridCA->CellText(c.row, c.col) == QString::fromLatin1(c.text),
                     qPrintable(QStringLiteral("row %1 col %2: %3").arg(c.row).arg(c.col).arg(w->gridCA->CellText(c.row, c.col))));
        QCOMPARE(w->gridCA->Rows(), 5);
        // The loaded unit cost shows its four decimals.
        QCOMPARE(w->gridCA->gridModel()->data(w->gridCA->gridModel()->index(0, C::colUnitCost), Qt::DisplayRole).toString(),
                 QStringLiteral("1,234.5000"));
        QCOMPARE(w->txtSupplier->text(), QStringLiteral("ACME MEDICAL"));
        QCOMPARE(w->txtIVNum[0]->text(), QStringLiteral("INV-7"));
        // 3 x 1,234.50 + 1 x 100 + 4 x 100
        QCOMPARE(w->txtTotalCost->text(), QStringLiteral("4,203.50"));
        delete w;
    }

    // The header's codes and flags, and the captions of the order: a job
    // order's as when one is entered.
    void headerAsLoaded_data() {
        QTest::addColumn<QString>("caClass");
        QTest::addColumn<QString>("manual");
        QTest::addColumn<int>("delivery");
        QTest::addColumn<QString>("discPerc");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<bool>("jobOrder");
        QTest::addColumn<bool>("manualJO");
        QTest::addColumn<int>("deliveryIndex");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("captions");   // order button, order, supplier, item
        QTest::newRow("regular") << "1" << "0" << 2 << "10" << 1 << false << false << 1 << "12.5"
                                 << QStringList{"P O", "PO No.:", "Supplier:", "Item Name"};
        QTest::newRow("job order, manual") << "2" << "1" << 1 << "0" << 2 << true << true << 0 << "0.00"
                                           << QStringList{"J O", "JO No.:", "Repairing:", "Repaired Item"};
        QTest::newRow("job order") << "2" << "0" << 1 << "0" << 2 << true << false << 0 << "0.00"
                                   << QStringList{"J O", "JO No.:", "Repairing:", "Item Name"};
        QTest::newRow("class not listed, status not listed")
            << "7" << "" << 99 << "0" << 0 << false << false << 0 << "0.00"
            << QStringList{"P O", "Order No:", "Supplier:", "Item Name:"};
    }
    void headerAsLoaded() {
        QFETCH(QString, caClass);
        QFETCH(QString, manual);
        QFETCH(int, delivery);
        QFETCH(QString, discPerc);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-H", {{.quantity = 1}});
        t->exec("UPDATE tbFACAHeader SET CAClass = :c, isManual = :m, DeliveryStatusID = :d, DiscPerc = :p, "
                "Discount = 12.5 WHERE CANum = 'RR-H'",
                {{":c", caClass}, {":m", manual.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : manual},
                 {":d", delivery}, {":p", discPerc.toDouble()}});
        t->exec("UPDATE tbFACADetail SET CAClass = :c, isManual = :m WHERE CANum = 'RR-H'", {{":c", caClass}, {":m", manual}});
        QPointer<frmcadetail> w = openEdit("RR-H");
        QTEST(w->comboTrans->currentIndex(), "typeIndex");
        QTEST(w->isJobOrder, "jobOrder");
        QTEST(w->isManualJO, "manualJO");
        QTEST(w->cboDeliveryStatus->currentIndex(), "deliveryIndex");
        QTEST(w->txtDiscount->text(), "discount");
        QCOMPARE(w->chkIsManual->isChecked(), manual == "1");
        QCOMPARE(w->cmdBO->isEnabled(), manual != "1");
        QVERIFY(!w->frameButtons->isEnabled());
        QTEST(QStringList({w->cmdPO->text(), w->lblPJONum->text(), w->lblSupplier->text(), w->lblAsset->text()}),
              "captions");
        delete w;
    }

    // A line of 3 of 5 saved unchanged keeps its back order of 2, and the
    // delivery's further invoice numbers stay.
    void unchangedSaveKeepsTheBackOrder() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-B", {{.quantity = 3, .poSequence = "L1", .backOrder = "2"}});
        t->exec("INSERT INTO tbFAIVNum (CANum, DRNum, IVNum) VALUES ('RR-B', 'DR-7', 'INV-7'), ('RR-B', 'DR-7', 'INV-8')");
        // Amounts never stored load as 0.
        t->exec("UPDATE tbFACAHeader SET VAT = NULL, VATPerc = NULL, DiscPerc = NULL WHERE CANum = 'RR-B'");
        UiScript ui;
        ui.answer(Answer::Yes);
        QPointer<frmcadetail> w = openEdit("RR-B");
        QCOMPARE(w->txtIVNum[1]->text(), QStringLiteral("INV-8"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("RR Details has been successfully saved."));
        QCOMPARE(Decimal::fromDatabase(t->scalar("SELECT BackOrder FROM tbFACADetail WHERE CANum = 'RR-B'"), 2), Decimal(2));
        QCOMPARE(Decimal::fromDatabase(t->scalar("SELECT Quantity FROM tbFACADetail WHERE CANum = 'RR-B'"), 2), Decimal(3));
        QCOMPARE(t->scalar("SELECT UomID FROM tbFACADetail WHERE CANum = 'RR-B'").toString(), QStringLiteral("PCS"));
        QCOMPARE(t.count("tbFAIVNum", {{"CANum", "RR-B"}}), 2);
        delete w;
    }

    void missingReport() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        UiScript ui;
        QPointer<frmcadetail> w = openEdit("NOPE");
        QCOMPARE(ui.lastMessage().text, QStringLiteral("No CA to edit."));
        QTRY_VERIFY(!w->isVisible());
        delete w;
    }

    // The report open in its edit window, its remarks changed, while another
    // workstation that loaded it at the same time saves its own edit, or posts
    // and unposts it. The save that comes after the other's save is refused
    // naming the report and writes nothing; the earlier save stands; the
    // window opened again saves. A post undone meanwhile changed nothing the
    // window loaded, and a save the window itself had refused (a receipt
    // beyond the order line, rolled back) leaves it free to save.
    void anEditAndAnotherWorkstation_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("windowFirst");
        QTest::newRow("saved again, then the window") << "save" << false;
        QTest::newRow("the window, then saved again") << "save" << true;
        QTest::newRow("posted and unposted, then the window") << "unpost" << false;
        QTest::newRow("the window's own refused save, then the window") << "own" << false;
    }
    void anEditAndAnotherWorkstation() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, windowFirst);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        addSupplier(t.db());
        // 3 of the order line's 3 received, the window showing 5 ordered.
        postfixture::addReport(t.db(), "RR-B", {{.quantity = 3, .poSequence = "L1", .backOrder = "2"}});
        t->exec("INSERT INTO tbFAIVNum (CANum, DRNum, IVNum) VALUES ('RR-B', 'DR-7', 'INV-7')");
        const auto ledgers = [&t] {
            return tableRows(t.db(), "SELECT CANum, CAStatus, Remarks FROM tbFACAHeader") +
                   tableRows(t.db(), "SELECT CASequence, Quantity, BackOrder FROM tbFACADetail ORDER BY CASequence") +
                   tableRows(t.db(), "SELECT DRNum, IVNum FROM tbFAIVNum ORDER BY IVNumID") +
                   tableRows(t.db(), "SELECT POSequence, IsWithCA FROM tbFAPODetail") +
                   tableRows(t.db(), "SELECT COUNT(*) FROM tbFAAssetManager") +
                   tableRows(t.db(), "SELECT COUNT(*) FROM tbFaUserLogs");
        };
        const QString saved = QStringLiteral("RR Details has been successfully saved.");
        const QString again = QStringLiteral("Receiving report RR-B was saved again on another workstation after this "
                                             "window loaded it; open it again to change it. Nothing was saved.");
        std::unique_ptr<Database> other = t.openAnother();
        receiving::ReportEntry theirs = postfixture::reportEntry("RR-B", {{.quantity = 3, .poSequence = "L1"}});
        theirs.invoices[0] = QStringLiteral("INV-7");
        theirs.drNum = QStringLiteral("DR-7");
        theirs.remarks = QStringLiteral("OTHER");
        theirs.loaded = postfixture::loaded(*other, "RR-B");

        UiScript ui;
        QPointer<frmcadetail> w = openEdit("RR-B");
        retype(w->txtRemark, QStringLiteral("WINDOW"));
        // The other workstation's save, or its post and unpost (Saved when both are done).
        const auto elsewhere = [&]() -> receiving::SaveOutcome {
            if (meanwhile == "save") return receiving::saveReceivingReport(*other, theirs);
            receiving::SaveOutcome done;
            done.kind = receiving::SaveOutcome::Saved;
            if (meanwhile == "unpost") {
                const receiving::PostOutcome posted = postfixture::post(*other, "RR-B");
                const receiving::StatusOutcome unposted = receiving::unpostReport(*other, "RR-B");
                if (posted.kind != receiving::PostOutcome::Complete ||
                    unposted.kind != receiving::StatusOutcome::Done) {
                    done.kind = receiving::SaveOutcome::Failed;
                    done.error = posted.error + QLatin1Char(' ') + unposted.error;
                }
            }
            return done;
        };
        if (windowFirst) {
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QCOMPARE(ui.lastMessage().text, saved);
            const QStringList before = ledgers();
            const receiving::SaveOutcome out = elsewhere();
            QCOMPARE(out.kind, receiving::SaveOutcome::Overtaken);
            QCOMPARE(out.error, again);
            QCOMPARE(ledgers(), before);
        } else {
            const receiving::SaveOutcome done = elsewhere();
            QVERIFY2(done.kind == receiving::SaveOutcome::Saved, qPrintable(done.error));
            if (meanwhile == "own") {
                GridDriver g(w->gridCA);
                g.moveTo(1, C::colQtyReceived);
                g.type(QStringLiteral("4"));
                g.enter();
                const QStringList before = ledgers();
                QTest::mouseClick(w->cmdSave, Qt::LeftButton);
                QCOMPARE(ui.lastMessage().text, receiving::kAboveOrdered + QStringLiteral("\r\n") +
                                                    w->gridCA->CellText(1, C::colItemDescription));
                QCOMPARE(ledgers(), before);
                g.moveTo(1, C::colQtyReceived);
                g.type(QStringLiteral("3"));
                g.enter();
            }
            const QStringList before = ledgers();
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            if (meanwhile == "save") {
                QCOMPARE(ui.lastMessage().text, again);
                QCOMPARE(ui.lastMessage().icon, Icon::Warning);
                QCOMPARE(ledgers(), before);
                QVERIFY(w->isVisible());
                delete w;
                // Opened again, it shows the other save and saves over it.
                w = openEdit("RR-B");
                QCOMPARE(w->txtRemark->text(), QStringLiteral("OTHER"));
                retype(w->txtRemark, QStringLiteral("WINDOW"));
                QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            }
            QCOMPARE(ui.lastMessage().text, saved);
        }
        QCOMPARE(tableRows(t.db(), "SELECT Remarks FROM tbFACAHeader"), QStringList{"WINDOW"});
        QCOMPARE(Decimal::fromDatabase(t->scalar("SELECT Quantity FROM tbFACADetail"), 2), Decimal(3));
        QCOMPARE(postfixture::status(t.db(), "RR-B"), QStringLiteral("1"));
        QCOMPARE(t->transactionDepth(), 0);
        delete w;
    }

    // ---- Job orders ----------------------------------------------------------

    // A posted job order's line fills the item panel: the repair's serial as
    // ERF, "REPAIRED : " and the item's details; Add keeps the asset, order
    // and ERF. The same item again, or an order other than the one typed,
    // is refused with its message.
    void jobOrderLine() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        addSupplier(t.db());
        t->exec("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POStatus, POType, IsVAT) "
                "VALUES ('JO-1', '2024-05-01', 'SUP1', '3', '2', '1')");
        t->exec("INSERT INTO tbFAPODetail (POSequence, PONum, RequisitionerID, DepartmentID, ItemID, UomID, Quantity, "
                "UnitCost, LaborCost, Specification, RRtype, PropNum, RepairSerial, IsWithCA) VALUES "
                "('J1', 'JO-1', '1001', 'D1', 'P-FA', 'PCS', 1, 0, 850, 'BROKEN SCREEN', '3', 'JP-1', 71, 0)");
        t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, PO) VALUES (71, 'JP-1', '1', 1, 'JO-1')");

        UiScript ui;
        frmcadetail w;
        w.show();
        w.open(QStringLiteral("ADD"), {});
        w.comboTrans->setCurrentIndex(2);
        QTest::mouseClick(w.cmdPostedRR, Qt::LeftButton);
        w.isFromGrid = true;
        ui.onModal(pick_driver::choose(QStringLiteral("JO-1")));
        QTest::mouseClick(w.cmdPO, Qt::LeftButton);
        QVERIFY(w.isFromGrid);   // left as it was
        QCOMPARE(w.txtPONum->text(), QStringLiteral("JO-1"));
        QCOMPARE(w.txtSupplier->text(), QStringLiteral("ACME MEDICAL"));
        QCOMPARE(w.txtItemCode->text(), QStringLiteral("P-FA"));
        QCOMPARE(w.TXTerfnum->text(), QStringLiteral("71"));
        QCOMPARE(w.rtfItemDesc->toPlainText(), QStringLiteral("REPAIRED : BROKEN SCREEN"));
        QCOMPARE(w.txtLaborCost->text(), QStringLiteral("850"));
        QCOMPARE(w.strPropNumFromRepair, QStringLiteral("JP-1"));
        QCOMPARE(w.POSequence, QStringLiteral("J1"));
        QVERIFY(w.isWithVat);
        w.isFromGrid = false;
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        QCOMPARE(w.gridCA->CellText(1, C::colLineType), QStringLiteral("3"));
        QCOMPARE(w.gridCA->CellText(1, C::colPropertyNumber), QStringLiteral("JP-1"));
        QCOMPARE(w.gridCA->CellText(1, C::colPONum), QStringLiteral("JO-1"));
        QCOMPARE(w.gridCA->CellText(1, C::colERFNum), QStringLiteral("71"));

        ui.onModal(pick_driver::choose(QStringLiteral("JO-1")));
        QTest::mouseClick(w.cmdPO, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Selected Item already in the list"));

        w.txtPONum->setText(QStringLiteral("JO-2"));
        ui.onModal(pick_driver::choose(QStringLiteral("JO-1"), 1, QStringLiteral("")));
        QTest::mouseClick(w.cmdPO, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Selected Item does not belong to this Job Order No. 'JO-2'"));
        QCOMPARE(w.txtItemCode->text(), QString());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A job order entered by hand: its save links the typed repair to the
    // report, which another report may then neither hold nor receive (said
    // by a text naming the report; nothing is stored). Opened for editing,
    // each line shows its repair's serial again, and a save as loaded keeps
    // the link, after the post too; only the cancel takes it back.
    void aJobOrderEnteredByHandKeepsItsRepair() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        addSupplier(t.db());
        t->exec("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Quantity, Posted, isRepair) "
                "VALUES (801, 'JP-1', 'P-FA', 1, 1, 1)");
        t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted) VALUES (71, 'JP-1', '1', 1)");
        UiScript ui;
        QPointer<frmcadetail> first = openJobOrderEntry(QStringLiteral("JO-H"));
        addRepairLine(first, QStringLiteral("71"));
        QTest::mouseClick(first->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Job Order Details has been successfully saved."));
        const QString number = t->scalar("SELECT CANum FROM tbFACAHeader").toString();
        QCOMPARE(repairLink(t.db(), 71), "JO-H " + number + " 1 -");
        delete first;

        QPointer<frmcadetail> second = openJobOrderEntry(QStringLiteral("JO-K"));
        addRepairLine(second, QStringLiteral("71"));
        QTest::mouseClick(second->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text,
                 QStringLiteral("Repair 71 is on receiving report %1. Nothing was saved.").arg(number));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
        QCOMPARE(t.count("tbFACAHeader"), 1);
        QVERIFY(second->isVisible());

        QCOMPARE(postfixture::post(t.db(), number).kind, receiving::PostOutcome::Complete);
        QCOMPARE(repairLink(t.db(), 71), "JO-H " + number + " 1 " + number);
        QCOMPARE(repairMark(t.db(), "JP-1"), QStringLiteral("0"));
        QTest::mouseClick(second->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text,
                 QStringLiteral("Repair 71 was received on receiving report %1. Nothing was saved.").arg(number));
        QCOMPARE(t.count("tbFACAHeader"), 1);
        delete second;

        for (int time = 0; time < 2; ++time) {
            QPointer<frmcadetail> w = openEdit(number);
            QCOMPARE(w->gridCA->CellText(1, C::colERFNum), QStringLiteral("71"));
            w->txtRemark->setText(QStringLiteral("INVOICE CORRECTED"));
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QCOMPARE(ui.lastMessage().text, QStringLiteral("Job Order Details has been successfully saved."));
            delete w;
            QCOMPARE(repairLink(t.db(), 71), "JO-H " + number + " 1 " + number);
            QCOMPARE(repairMark(t.db(), "JP-1"), QStringLiteral("0"));
            // Posted again, it receives nothing twice.
            QCOMPARE(postfixture::post(t.db(), number).kind, receiving::PostOutcome::Complete);
        }
        QCOMPARE(receiving::cancelReport(t.db(), number).kind, receiving::StatusOutcome::Done);
        QCOMPARE(repairLink(t.db(), 71), QStringLiteral(" - 0 -"));
        QCOMPARE(repairMark(t.db(), "JP-1"), QStringLiteral("1"));
    }

    // One repair typed for two items of a job order entered by hand (the
    // "ERF No." stays as typed for the next item): the lines share it, linked
    // once by the save and received once by the post. Until that post the
    // repair is still out, so another job of its asset received meanwhile
    // leaves the asset under repair. Edited as loaded, both lines keep it;
    // the cancel takes it back once.
    void oneRepairTypedForTwoItems() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        addSupplier(t.db());
        postfixture::addRepairJob(t.db(), "JP-1", 72, "JO-1");
        t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted) VALUES (71, 'JP-1', '1', 1)");
        UiScript ui;
        QPointer<frmcadetail> w = openJobOrderEntry(QStringLiteral("JO-H"));
        addRepairLine(w, QStringLiteral("71"));
        QCOMPARE(w->TXTerfnum->text(), QStringLiteral("71"));
        addRepairLine(w, w->TXTerfnum->text(), QStringLiteral("P-FB"), QStringLiteral("SUCTION UNIT"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Job Order Details has been successfully saved."));
        delete w;
        const QString number = t->scalar("SELECT CANum FROM tbFACAHeader").toString();
        QCOMPARE(t.count("tbFACADetail", {{"CANum", number}, {"RepairSerial", 71}}), 2);
        QCOMPARE(repairLink(t.db(), 71), "JO-H " + number + " 1 -");

        std::unique_ptr<Database> other = t.openAnother();
        const receiving::SaveOutcome theirs = receiving::saveReceivingReport(
            *other, postfixture::reportEntry({}, {{.type = "3", .poSequence = "JL72", .propNum = "JP-1"}}, "JO-1"));
        QCOMPARE(theirs.kind, receiving::SaveOutcome::Saved);
        QCOMPARE(postfixture::post(*other, theirs.number).kind, receiving::PostOutcome::Complete);
        QCOMPARE(repairLink(t.db(), 72), "JO-1 " + theirs.number + " 1 " + theirs.number);
        QCOMPARE(repairMark(t.db(), "JP-1"), QStringLiteral("1"));

        QCOMPARE(postfixture::post(t.db(), number).kind, receiving::PostOutcome::Complete);
        QCOMPARE(repairLink(t.db(), 71), "JO-H " + number + " 1 " + number);
        QCOMPARE(t.count("tbFARepairJobReceipt", {{"CANum", number}}), 1);
        QCOMPARE(repairMark(t.db(), "JP-1"), QStringLiteral("0"));

        w = openEdit(number);
        QCOMPARE(w->gridCA->CellText(1, C::colERFNum), QStringLiteral("71"));
        QCOMPARE(w->gridCA->CellText(2, C::colERFNum), QStringLiteral("71"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Job Order Details has been successfully saved."));
        delete w;
        QCOMPARE(repairLink(t.db(), 71), "JO-H " + number + " 1 " + number);
        QCOMPARE(t.count("tbFARepairJobReceipt", {{"CANum", number}}), 1);
        QCOMPARE(repairMark(t.db(), "JP-1"), QStringLiteral("0"));

        QCOMPARE(receiving::cancelReport(t.db(), number).kind, receiving::StatusOutcome::Done);
        QCOMPARE(repairLink(t.db(), 71), QStringLiteral(" - 0 -"));
        QCOMPARE(t.count("tbFARepairJobReceipt", {{"CANum", number}}), 0);
        QCOMPARE(repairMark(t.db(), "JP-1"), QStringLiteral("1"));
        QCOMPARE(repairLink(t.db(), 72), "JO-1 " + theirs.number + " 1 " + theirs.number);
    }

    // A job-order line taken in the window while offered, which another
    // workstation took on a report of its own before this Save: that report
    // saved (the line is on it), or posted (it received the repair), holds
    // the line; its repair received and the report cancelled, the repair was
    // given back to be ordered anew (nothing moved on), or closed for good
    // (the asset repaired again since). The save says which and names that
    // report, and stores nothing.
    void aLineTakenMeanwhileIsToldByItsReport_data() {
        QTest::addColumn<bool>("posted");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("movedOn");
        QTest::addColumn<QString>("message");
        const QString received = QStringLiteral(
            "Repair 71 of job order JO-1 was received on receiving report %1 meanwhile. Nothing was saved.");
        QTest::newRow("saved") << false << false << false
                               << "Repair 71 of job order JO-1 is on receiving report %1. Nothing was saved.";
        QTest::newRow("posted") << true << false << false << received;
        QTest::newRow("given back") << true << true << false
                                    << "Repair 71 of job order JO-1 was given back to be ordered anew when receiving "
                                       "report %1 was cancelled. Nothing was saved.";
        QTest::newRow("received") << true << true << true << received;
    }
    void aLineTakenMeanwhileIsToldByItsReport() {
        QFETCH(bool, posted);
        QFETCH(bool, cancelled);
        QFETCH(bool, movedOn);
        QFETCH(QString, message);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        addSupplier(t.db());
        postfixture::addRepairJob(t.db(), "JP-1", 71, "JO-1");
        UiScript ui;
        QPointer<frmcadetail> w = openJobOrderEntry({});
        ui.onModal(pick_driver::choose(QStringLiteral("JO-1")));
        QTest::mouseClick(w->cmdPO, Qt::LeftButton);
        QCOMPARE(w->TXTerfnum->text(), QStringLiteral("71"));
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        w->ComputeAll();

        // Another workstation, meanwhile.
        std::unique_ptr<Database> other = t.openAnother();
        receiving::ReportEntry e = postfixture::reportEntry({}, {{.type = "3", .poSequence = "JL71", .propNum = "JP-1"}},
                                                            QStringLiteral("JO-1"));
        const receiving::SaveOutcome theirs = receiving::saveReceivingReport(*other, e);
        QCOMPARE(theirs.kind, receiving::SaveOutcome::Saved);
        if (posted) QCOMPARE(postfixture::post(*other, theirs.number).kind, receiving::PostOutcome::Complete);
        if (movedOn)
            other->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted) VALUES (80, 'JP-1', '0', 1)");
        if (cancelled) QCOMPARE(receiving::cancelReport(*other, theirs.number).kind, receiving::StatusOutcome::Done);
        const QString ledger = repairLink(t.db(), 71);

        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, message.arg(theirs.number));
        QCOMPARE(t.count("tbFACAHeader"), 1);
        QCOMPARE(t.count("tbFACADetail"), 1);
        QCOMPARE(repairLink(t.db(), 71), ledger);
        QVERIFY(w->isVisible());
        delete w;
    }

    // A report an older version left holding a job-order line whose repair
    // the post of another report received (through that report's own line):
    // loaded, the window tells once which report received it and what can be
    // done; saved as loaded, it says so again and stores nothing. The report
    // that received it loads without a word.
    void aLineReceivedOnAnotherReportIsToldOnLoading() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        addSupplier(t.db());
        postfixture::addAnOlderPostOfTwoJobs(t.db());
        const QString told = QStringLiteral(
            "Repair 25 of job order 000014 was received on receiving report RR-000003. Take its line off this "
            "report, or cancel this report.");
        UiScript ui;
        ui.answer(Answer::Yes);
        QPointer<frmcadetail> w = openEdit(QStringLiteral("RR-000004"));
        QCOMPARE(ui.texts(), QStringList{told});
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
        QCOMPARE(ui.lastMessage().icon, Icon::Information);
        QCOMPARE(w->gridCA->CellText(1, C::colERFNum), QStringLiteral("25"));
        QCOMPARE(w->gridCA->CellText(2, C::colERFNum), QStringLiteral("26"));
        const qint64 lines = t.count("tbFACADetail", {{"CANum", "RR-000004"}, {"POSequence", "L25"}});
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, told + QStringLiteral(" Nothing was saved."));
        QCOMPARE(t.count("tbFACADetail", {{"CANum", "RR-000004"}, {"POSequence", "L25"}}), lines);
        QVERIFY(w->isVisible());
        delete w;

        const int shown = int(ui.messages().size());
        QPointer<frmcadetail> first = openEdit(QStringLiteral("RR-000003"));
        QCOMPARE(ui.messages().size(), shown);
        delete first;
    }

    // At FYRO the picker lists petty job orders; the order box gets the
    // record number and the header the petty order's delivery.
    void pettyJobOrderAtFyro() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        runtime().gClientName = QStringLiteral("FYRO");
        t->exec("INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('IS1', 'FIXIT CO')");
        t->exec("INSERT INTO INVENTORY.tbInvPettyJobOrder (RecordNumber, PONumber, RIVNumber, Requisitioner, Supplier, "
                "InvoiceNum, PODate, DRNumber, DRDate, Details) VALUES (5, 'PJ-1', 'R-5', 'NURSE', 'IS1', 'INV-P', "
                "'2024-04-30', 'DR-P', '2024-05-01', 'OVERHAUL')");
        UiScript ui;
        frmcadetail w;
        w.show();
        w.open(QStringLiteral("ADD"), {});
        w.comboTrans->setCurrentIndex(2);
        QTest::mouseClick(w.cmdPostedRR, Qt::LeftButton);
        ui.onModal(pick_driver::choose(QStringLiteral("5")));
        QTest::mouseClick(w.cmdPO, Qt::LeftButton);
        QCOMPARE(w.txtPONum->text(), QStringLiteral("5"));
        QCOMPARE(w.PurchaseOrderNumber, QStringLiteral("5"));
        QCOMPARE(w.txtSupplier->text(), QStringLiteral("FIXIT CO"));
        QCOMPARE(w.txtDRnum->text(), QStringLiteral("DR-P"));
        QCOMPARE(w.txtIVNum[0]->text(), QStringLiteral("INV-P"));
        QCOMPARE(w.RIVNum, QStringLiteral("R-5"));
        QCOMPARE(w.rtfItemDesc->toPlainText(), QStringLiteral("OVERHAUL"));
        QCOMPARE(w.txtItemCode->text(), QString());
    }
};

QTEST_MAIN(TestCAEdit)
#include "tst_caedit.moc"
