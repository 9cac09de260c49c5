/*
 * Qt Test suite for the two pickers of the receiving entry window: the posted-order-line picker
 * (frmPOList) and the back-order picker (frmBOList). Each test builds a TestDatabase, points the
 * runtime at it, and seeds it with pickerFixture and receive. It then opens a frmcadetail through
 * openEntry and drives the picker with clicks and double-clicks. UiScript records every message
 * box and answers modal dialogs through onModal. frmPOList::Valid is static and outlives each
 * picker, so tests set it before relying on it and reset it at the end. The listed and rowOf
 * helpers read grids from row 1 onward.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "GridDriver.h"
#include "ReceivingFixture.h"
#include "ReceivingOrders.h"
#include "TestDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmBOList.h"
#include "receiving/frmPOList.h"
#include "receiving/frmcadetail.h"
#include "services/frmCodeLookUp.h"

using namespace fa;
using namespace rcvorders;
using fa::ui::UiScript;

namespace {

// PO1 (SUP1, today): paid L1 of request PR-1, free F1, L5 already received;
// PO2 (SUP2, 1 April): L4; PO'% (SUP1, today): Q1; the job order JO1 and the
// open PO3, both today, never listed.
void pickerFixture(Database& db) {
    addSupplierAndItems(db);
    // PR-1's requisitioner 1001 is what addingBackOrders later expects in the entry grid's
    // requisitioner column.
    db.exec("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, RequisitionerID) VALUES ('PR-1', '2024-04-20 00:00:00', '1001')");
    addOrder(db, {"PO1"});
    addOrder(db, {"PO2", "2024-04-01 00:00:00", "SUP2"});
    addOrder(db, {"PO'%"});
    addOrder(db, {"JO1", "2024-05-02 00:00:00", "SUP1", "3", "2"});
    addOrder(db, {"PO3", "2024-05-02 00:00:00", "SUP1", "1"});
    addLine(db, {"PO1", "L1", "T-FA", 5, 1234.5, 0, 0, "PR-1"});
    addLine(db, {"PO1", "F1", "T-SP", 2, 0, 1});
    addLine(db, {"PO1", "L5", "T-FA", 1, 10, 0, 0, {}, 1});
    addLine(db, {"PO2", "L4", "T-SP", 3});
    addLine(db, {"PO'%", "Q1"});
    addLine(db, {"JO1", "J1"});
    addLine(db, {"PO3", "U1"});
}

// The caller owns the returned window; tests hold it in a QPointer and delete it themselves. The
// transaction type is chosen before cmdPostedRR is clicked.
frmcadetail* openEntry(int type = receiving::Regular) {
    auto* w = new frmcadetail;
    w->open("ADD", {});
    w->show();
    w->comboTrans->setCurrentIndex(type);
    QTest::mouseClick(w->cmdPostedRR, Qt::LeftButton);
    return w;
}

// The picker as the order button opens it, listed and shown.
frmPOList* openPOList(frmcadetail* entry, const QString& type, const QString& supplier = {}) {
    // All properties are set before show(), since showing fills the grid: choosingALine finds L1
    // without any search click.
    auto* p = new frmPOList(entry);
    // The entry's current PO number is what later refuses a line of another order once one order
    // is on the entry.
    p->setProperty("PONum", entry->txtPONum->text().trimmed());
    p->setProperty("supplierID", supplier);
    p->setProperty("strSearchPOType", type);
    // The picker writes a chosen line back into this window's fields.
    p->setProperty("entryWindow", QVariant::fromValue<QObject*>(entry));
    p->show();
    return p;
}

// Row 0 is skipped, and rows whose key cell is empty are dropped. Sorting makes comparisons
// independent of grid order, e.g. keys "Q1", "", "L1" give {"L1", "Q1"}.
QStringList listed(ui::EntryGrid* grid, int keyColumn) {
    QStringList keys;
    for (int r = 1; r < grid->Rows(); ++r)
        if (!grid->CellText(r, keyColumn).isEmpty()) keys << grid->CellText(r, keyColumn);
    keys.sort();
    return keys;
}

// Returns -1 when no row matches; qtyOf turns that into an empty quantity.
int rowOf(ui::EntryGrid* grid, int keyColumn, const QString& key) {
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->CellText(r, keyColumn) == key) return r;
    return -1;
}

// Stores a report receiving `quantity` of order line `key`.
void receive(Database& db, const QString& number, const QString& key, double quantity, const QString& status = "1") {
    // The header always names SUP1 and PO1, even for lines of other orders. RR2 receives L4 of PO2
    // this way, so the tests rely on the detail's POSequence alone. Status "2" is used for
    // cancelled reports.
    rcvfixture::addReport(db, {number, status, "1", "2024-05-02 00:00:00", "SUP1", "PO1"});
    // CASequence joins the report number and the key, so each report-line pair gets its own key.
    db.exec("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, Quantity) VALUES (:n, :k, :s, 'T-FA', :q)",
            {{":n", number}, {":k", number + key}, {":s", key}, {":q", quantity}});
}

}  // namespace

class TestReceivingPickers : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    void cleanup() { resetRuntime(); }

    // ---- Posted-PO-line picker ----------------------------------------------------------

    void thePostedLinesListed_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("po");
        QTest::addColumn<QString>("pr");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QStringList>("keys");
        // 2 May 2024 is the fixture's default order date; `first` is the earliest order date
        // searched.
        const QDate today(2024, 5, 2), april(2024, 4, 1);
        QTest::newRow("opening: today's paid lines") << "REGULAR" << "" << "" << "" << today << QStringList{"L1", "Q1"};
        QTest::newRow("no type: paid lines") << "" << "" << "" << "" << today << QStringList{"L1", "Q1"};
        QTest::newRow("free goods: free lines") << "FREE GOODS" << "" << "" << "" << today << QStringList{"F1"};
        QTest::newRow("from April") << "REGULAR" << "" << "" << "" << april << QStringList{"L1", "L4", "Q1"};
        QTest::newRow("supplier") << "REGULAR" << "SUP2" << "" << "" << april << QStringList{"L4"};
        // The quote and percent sign match as typed.
        QTest::newRow("PO # as typed") << "REGULAR" << "" << "PO'%" << "" << april << QStringList{"Q1"};
        // "PO%" finds nothing, so the number is compared literally, not as a LIKE pattern.
        QTest::newRow("PO # is no pattern") << "REGULAR" << "" << "PO%" << "" << april << QStringList{};
        // PO2 is dated 1 April and so falls before a search starting today.
        QTest::newRow("PO # outside the dates") << "REGULAR" << "" << "PO2" << "" << today << QStringList{};
        QTest::newRow("PR #") << "REGULAR" << "" << "" << "PR-1" << april << QStringList{"L1"};
    }
    void thePostedLinesListed() {
        QFETCH(QString, type);
        QFETCH(QString, supplier);
        QFETCH(QString, po);
        QFETCH(QString, pr);
        QFETCH(QDate, first);
        QFETCH(QStringList, keys);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        pickerFixture(t.db());
        UiScript ui;
        QPointer<frmcadetail> entry = openEntry();
        frmPOList* p = openPOList(entry, type, supplier);
        p->txtPoNumber->setText(po);
        p->txtRIVNum->setText(pr);
        p->DTPicker1->setDate(first);
        // Searches again with the filters typed above.
        QTest::mouseClick(p->cpvButton1, Qt::LeftButton);
        QCOMPARE(listed(p->gridPO, frmPOList::ColPOSequence), keys);
        // The grid has two rows beyond its keyed ones, so an empty result still has 2 rows.
        QCOMPARE(p->gridPO->Rows(), keys.size() + 2);
        if (keys.isEmpty()) QCOMPARE(p->gridPO->CellText(0, frmPOList::ColSupplier), QString());
        if (keys.contains("L1")) {
            const int r = rowOf(p->gridPO, frmPOList::ColPOSequence, "L1");
            QCOMPARE(p->gridPO->CellText(r, frmPOList::ColPRSNum), QStringLiteral("PR-1"));
            // 1234.5 shows with a thousands separator and two decimals.
            QCOMPARE(p->gridPO->CellText(r, frmPOList::ColUnitCost), QStringLiteral("1,234.50"));
            QCOMPARE(p->gridPO->CellText(r, frmPOList::ColQty), QStringLiteral("5"));
            QCOMPARE(p->gridPO->CellText(r, frmPOList::ColSupplier), QStringLiteral("ACME MEDICAL"));
        }
        if (keys == QStringList{"F1"})
            QCOMPARE(p->gridPO->CellText(1, frmPOList::ColItem), QStringLiteral("(FREE) FILTER"));
        // A successful listing raises no message box at all.
        QVERIFY(ui.messages().isEmpty());
        delete p;
        delete entry;
    }

    // Select: the copy, "Item already added", a second order, Close; and
    // what the order button makes of Valid.
    void choosingALine() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        pickerFixture(t.db());
        UiScript ui;
        QPointer<frmcadetail> entry = openEntry();

        // A line of another supplier than the window's: nothing written, yet Valid.
        frmPOList::Valid = false;
        frmPOList* p = openPOList(entry, "REGULAR");
        // Set after the picker opened but before the pick. L1's supplier SUP1 differs, so nothing
        // is copied, yet Valid still turns true.
        entry->txtSupplierID->setText(QStringLiteral("SUP9"));
        GridDriver(p->gridPO).doubleClick(rowOf(p->gridPO, frmPOList::ColPOSequence, "L1"), frmPOList::ColSupplier);
        QVERIFY(frmPOList::Valid);
        QVERIFY(entry->txtPONum->text().isEmpty() && entry->POSequence.isEmpty());
        delete p;
        entry->txtSupplierID->clear();

        p = openPOList(entry, "REGULAR");
        // Opening a picker does not reset Valid.
        QVERIFY(frmPOList::Valid);   // kept from the last use
        GridDriver(p->gridPO).doubleClick(rowOf(p->gridPO, frmPOList::ColPOSequence, "L1"), frmPOList::ColSupplier);
        QVERIFY(frmPOList::Valid);
        QCOMPARE(entry->txtPONum->text(), QStringLiteral("PO1"));
        QCOMPARE(entry->txtSupplierID->text(), QStringLiteral("SUP1"));
        QCOMPARE(entry->txtSupplier->text(), QStringLiteral("ACME MEDICAL"));
        QCOMPARE(entry->POSequence, QStringLiteral("L1"));
        QCOMPARE(entry->RIVNum, QStringLiteral("PR-1"));
        // The order date is copied as MM/dd/yyyy.
        QCOMPARE(entry->PODate, QStringLiteral("05/02/2024"));
        QCOMPARE(entry->txtItemCode->text(), QStringLiteral("T-FA"));
        QCOMPARE(entry->txtQuantity->text(), QStringLiteral("5"));
        QCOMPARE(entry->txtUnitCost->text(), QStringLiteral("1,234.50"));
        QCOMPARE(entry->txtWarranty->toPlainText(), QStringLiteral("ONE YEAR"));
        QVERIFY(entry->optMode[1]->isChecked());
        QCOMPARE(entry->gridCA->Rows(), 2);   // the grid is the Add button's
        delete p;

        // The line on the grid under the same order: refused, mark kept.
        entry->gridCA->setCellText(1, frmcadetail::colPOSequence, "L1");
        entry->gridCA->setRows(3);
        p = openPOList(entry, "REGULAR");
        const int r = rowOf(p->gridPO, frmPOList::ColPOSequence, "L1");
        QCOMPARE(p->gridPO->CellText(r, frmPOList::ColIsAdded), QStringLiteral("1"));
        GridDriver(p->gridPO).doubleClick(r, frmPOList::ColSupplier);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Item already added"));
        // The refused line keeps its selection mark.
        QCOMPARE(p->gridPO->CellText(r, frmPOList::ColSelect), QStringLiteral("---->"));
        // A line of another order.
        GridDriver(p->gridPO).doubleClick(rowOf(p->gridPO, frmPOList::ColPOSequence, "Q1"), frmPOList::ColSupplier);
        QCOMPARE(ui.lastMessage().text,
                 QStringLiteral("You are about to add another PO #.\r\nMultiple PO # to a single CA # is not permitted."));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Error Description"));
        // After the other-order refusal, no row keeps a selection mark.
        QCOMPARE(listed(p->gridPO, frmPOList::ColSelect), QStringList{});
        QVERIFY(p->isVisible());
        // Close is what turns Valid false.
        QTest::mouseClick(p->cmdClose, Qt::LeftButton);
        QVERIFY(!frmPOList::Valid);
        delete p;

        // Through the order button: isFromGrid becomes the opposite of Valid
        // as the picker's Select, Close or close box left it.
        if (!WindowRegistry::has("frmPOList")) QFAIL("frmPOList is not registered");
        t.grantRights(runtime().gEmployeeCode, {QStringLiteral("3")});   // the receiving list's right
        entry->txtPONum->clear();
        // Clears the order and item grid so the order button's picker starts without the one-order
        // rule.
        entry->Initialize_ItemGrid();
        entry->isFromGrid = false;
        // The modal picker is answered by its Close button.
        ui.onModal([](QDialog& d) { static_cast<frmPOList&>(d).cmdClose->click(); });
        QTest::mouseClick(entry->cmdPO, Qt::LeftButton);
        QVERIFY(entry->isFromGrid && !frmPOList::Valid);
        ui.onModal([](QDialog& d) {
            auto& p = static_cast<frmPOList&>(d);
            GridDriver(p.gridPO).doubleClick(rowOf(p.gridPO, frmPOList::ColPOSequence, "L1"), frmPOList::ColSupplier);
        });
        QTest::mouseClick(entry->cmdPO, Qt::LeftButton);
        QVERIFY(!entry->isFromGrid && frmPOList::Valid);
        entry->isFromGrid = true;
        // reject() bypasses both Select and Close, so Valid keeps the true left by the pick above
        // and isFromGrid comes out false.
        ui.onModal([](QDialog& d) { d.reject(); });   // the window's close box: Valid stays true
        QTest::mouseClick(entry->cmdPO, Qt::LeftButton);
        QVERIFY(!entry->isFromGrid && frmPOList::Valid);
        // Resets the static so later tests do not inherit it.
        frmPOList::Valid = false;
        delete entry;
    }

    // ---- Back-order picker --------------------------------------------------------------

    // What is outstanding: 3 of 5 received leaves 2; a cancelled report
    // counts for nothing; a line received in full is not listed, nor is one
    // that no report received yet (F1, L5), or only a cancelled one (U1).
    void theBackOrdersListed() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        pickerFixture(t.db());
        // L1: 5 ordered, 3 received, leaving 2.
        receive(t.db(), "RR1", "L1", 3);
        // L4: all 3 received, so it is not listed.
        receive(t.db(), "RR2", "L4", 3);
        // Cancelled (status 2), so these 5 do not count.
        receive(t.db(), "RR3", "Q1", 5, "2");
        // Q1's expected 4.0 is its order less this 1; counting RR3's 5 would leave nothing.
        receive(t.db(), "RR4", "Q1", 1);
        // U1's only receipt is cancelled.
        receive(t.db(), "RR6", "U1", 1, "2");
        t->exec("UPDATE tbFAPOHeader SET POStatus = '3' WHERE PONum = 'PO3'");
        UiScript ui;
        QPointer<frmcadetail> entry = openEntry();
        // Lists on construction; qtyOf reads the grid without any search.
        frmBOList p(*entry);
        auto qtyOf = [&p](const QString& key) {
            const int r = rowOf(p.gridBO, frmBOList::ColPOSequence, key);
            return r < 0 ? QString() : p.gridBO->CellText(r, frmBOList::ColQty);
        };
        QCOMPARE(qtyOf("L1"), QStringLiteral("2.0"));
        QCOMPARE(qtyOf("Q1"), QStringLiteral("4.0"));
        QCOMPARE(qtyOf("L4"), QString());
        for (const char* never : {"F1", "L5", "U1"}) QVERIFY2(qtyOf(never).isEmpty(), never);
        QVERIFY(qtyOf("J1").isEmpty());

        // By order number: the look-up chooses PO1, then closes without one.
        p.cboSearchBy->setCurrentIndex(3);
        emit p.cboSearchBy->activated(3);
        ui.onModal([](QDialog& d) {
            auto& lookup = static_cast<frmCodeLookUp&>(d);
            QCOMPARE(lookup.Object(), QStringLiteral("10"));
            // Answers the look-up as though PO1 were chosen.
            lookup.pv_IsValid = true;
            lookup.pv_Code = "PO1";
            lookup.done(QDialog::Accepted);
        });
        QTest::mouseClick(p.cmdSearch, Qt::LeftButton);
        QCOMPARE(listed(p.gridBO, frmBOList::ColPONum), (QStringList{"PO1"}));
        // A look-up closed without a choice clears the grid to 2 rows and reports it.
        ui.onModal([](QDialog& d) { d.reject(); });
        QTest::mouseClick(p.cmdSearch, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("No PO selected."));
        QCOMPARE(p.gridBO->Rows(), 2);
        // With the grid empty, Add refuses.
        QTest::mouseClick(p.cmdAdd, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("No Back Order to add."));
        delete entry;
    }

    // The back orders of orders dated on a day (mode 6) or in its month
    // (mode 7), every instant of the day or month included, also of the
    // last day of 9999: PO1 moved to that day's last second, PO2 of 1 April
    // and PO'% of 2 May 2024.
    void backOrdersOfADayOrAMonth_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("the last day of 9999") << "6" << "12/31/9999" << QStringList{"L1"};
        QTest::newRow("the day before") << "6" << "12/30/9999" << QStringList{};
        QTest::newRow("December 9999") << "7" << "12/01/9999" << QStringList{"L1"};
        QTest::newRow("1 April 2024") << "6" << "04/01/2024" << QStringList{"L4"};
        QTest::newRow("April 2024, by its last day") << "7" << "04/30/2024" << QStringList{"L4"};
        QTest::newRow("May 2024") << "7" << "05/31/2024" << QStringList{"Q1"};
    }
    void backOrdersOfADayOrAMonth() {
        QFETCH(QString, mode);
        QFETCH(QString, date);
        QFETCH(QStringList, keys);
        TestDatabase t;
        // No runtime is set: the stored procedure is called directly.
        pickerFixture(t.db());
        // PO1 moved to the last second of its day checks that day and month ranges reach the end
        // of the day.
        t->exec("UPDATE tbFAPOHeader SET PODate = '9999-12-31 23:59:59' WHERE PONum = 'PO1'");
        receive(t.db(), "RR1", "L1", 3);
        receive(t.db(), "RR2", "L4", 2);
        receive(t.db(), "RR4", "Q1", 1);
        // The mode goes first. The day fills the seventh argument for mode 6, the month's date the
        // eighth for mode 7, e.g. "7" with "04/30/2024" selects all of April.
        const RowSet rows = t->call("spFA_LoadBOList", {mode, "", "", "", "", "", mode == "6" ? date : QString(),
                                                        mode == "7" ? date : QString(), ""});
        QStringList listed;
        for (int r = 0; r < rows.size(); ++r) listed << rows.text(r, "POSequence");
        QCOMPARE(listed, keys);
    }

    // ADD: the marked lines of one order, each with its own discount, the
    // receiving type of its item and the order number, whatever row is
    // current; the one-order rule.
    void addingBackOrders() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        pickerFixture(t.db());
        // L1's discount 100 plus F1's 50 gives the 150 item discount expected below.
        t->exec("UPDATE tbFAPODetail SET Discount = 100 WHERE POSequence = 'L1'");
        // F1, no longer free, becomes an ordinary outstanding line.
        t->exec("UPDATE tbFAPODetail SET Discount = 50, IsFree = 0 WHERE POSequence = 'F1'");
        t->exec("UPDATE tbFAPOHeader SET IsVAT = '1' WHERE PONum = 'PO1'");
        receive(t.db(), "RR1", "L1", 3);
        // L5's single unit is fully received, so it is not offered.
        receive(t.db(), "RR5", "L5", 1);
        // F1: 1 of 2 received, leaving 1.
        receive(t.db(), "RR6", "F1", 1);
        receive(t.db(), "RR7", "Q1", 1);
        UiScript ui;
        QPointer<frmcadetail> entry = openEntry();
        entry->txtRemark->setText("R");
        entry->txtDRnum->setText("DR");
        entry->txtIVNum[0]->setText("IV");
        entry->cboDeliveryStatus->setCurrentIndex(0);
        ui.onModal([](QDialog& d) {
            auto& p = static_cast<frmBOList&>(d);
            // Mark PO1's lines, then move to a line of another order.
            GridDriver(p.gridBO).doubleClick(rowOf(p.gridBO, frmBOList::ColPOSequence, "L1"), frmBOList::ColSupplier);
            // One double-click marks both outstanding lines of PO1: L1 and F1.
            QCOMPARE(listed(p.gridBO, frmBOList::ColSelect).size(), 2);
            // Moving to another order's row before Add checks that Add takes the marks, not the
            // current row.
            GridDriver(p.gridBO).moveTo(rowOf(p.gridBO, frmBOList::ColPOSequence, "Q1"), frmBOList::ColSupplier);
            QTest::mouseClick(p.cmdAdd, Qt::LeftButton);
        });
        QTest::mouseClick(entry->cmdBO, Qt::LeftButton);
        ui::EntryGrid* g = entry->gridCA;
        // Two added lines plus the 2 rows of the empty grid.
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(entry->txtPONum->text(), QStringLiteral("PO1"));
        QCOMPARE(entry->txtSupplierID->text(), QStringLiteral("SUP1"));
        const int l1 = rowOf(g, frmcadetail::colPOSequence, "L1");
        const int f1 = rowOf(g, frmcadetail::colPOSequence, "F1");
        QVERIFY(l1 > 0 && f1 > 0);
        // Quantity ordered is the outstanding 2, not L1's original 5.
        const QList<QPair<int, QString>> cells = {
            {frmcadetail::colRRSequence, "0"}, {frmcadetail::colQtyOrdered, "2"}, {frmcadetail::colQtyReceived, "2"},
            {frmcadetail::colUnitCost, "1234.5"}, {frmcadetail::colLaborCost, "0.00"}, {frmcadetail::colBackOrder, "0"},
            {frmcadetail::colIsFree, "0"}, {frmcadetail::colLineType, "1"}, {frmcadetail::colPONum, "PO1"},
            {frmcadetail::colRequisitioner, "1001"}, {frmcadetail::colDepartment, "D1"}, {frmcadetail::colManual, "0"}};
        for (const auto& [col, text] : cells) QCOMPARE(g->CellText(l1, col), text);
        // F1's item T-SP makes its line type 2.
        QCOMPARE(g->CellText(f1, frmcadetail::colLineType), QStringLiteral("2"));
        QCOMPARE(entry->txtItemDiscount->text(), QStringLiteral("150"));
        // The combined discount is entered as a fixed amount.
        QVERIFY(entry->ChkIsFixed->isChecked());
        QCOMPARE(entry->txtFixedDisc->text(), QStringLiteral("150"));
        QCOMPARE(entry->txtVATPerc->text(), QStringLiteral("12"));
        QCOMPARE(entry->BackOrder, QStringLiteral("1"));
        QVERIFY(entry->cmdSave->isEnabled());

        // The receiving window now holds PO1: another order is refused.
        ui.onModal([](QDialog& d) {
            auto& p = static_cast<frmBOList&>(d);
            GridDriver(p.gridBO).doubleClick(rowOf(p.gridBO, frmBOList::ColPOSequence, "Q1"), frmBOList::ColSupplier);
            QTest::mouseClick(p.cmdAdd, Qt::LeftButton);
            QVERIFY(p.isVisible());
            p.reject();
        });
        // The order button opens the back-order picker modally; the handler above answers it.
        QTest::mouseClick(entry->cmdBO, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text,
                 QStringLiteral("You are about to add another PO #.\r\nMultiple PO # to a single CA # is not permitted."));
        // The refusal added no rows.
        QCOMPARE(g->Rows(), 4);

        // The lines saved: spare parts post as spare parts.
        entry->ComputeAll();
        QTest::mouseClick(entry->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("RR Details has been successfully saved."));
        // Excludes the fixture's own receipt RR6 to find the line just saved.
        QCOMPARE(t->scalar("SELECT RRtype FROM tbFACADetail WHERE POSequence = 'F1' AND CANum <> 'RR6'").toString(), QStringLiteral("2"));
        QCOMPARE(t->scalar("SELECT PONum FROM tbFACADetail WHERE POSequence = 'L1' AND CANum <> 'RR1'").toString(),
                 QStringLiteral("PO1"));
        delete entry;
    }

    // An order that is not posted is refused by name.
    void aPendingOrderIsRefused() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        pickerFixture(t.db());
        receive(t.db(), "RR1", "Q1", 1);
        UiScript ui;
        QPointer<frmcadetail> entry = openEntry();
        frmBOList p(*entry);
        p.show();
        // Marks Q1 while PO'% is still posted in the listing.
        GridDriver(p.gridBO).doubleClick(rowOf(p.gridBO, frmBOList::ColPOSequence, "Q1"), frmBOList::ColSupplier);
        // The quote is doubled for SQL. The status changes after listing, so the check happens at
        // Add against the stored status.
        t->exec("UPDATE tbFAPOHeader SET POStatus = '1' WHERE PONum = 'PO''%'");
        QTest::mouseClick(p.cmdAdd, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PO #: PO'% is still pending in CA header. Post it first."));
        // The refusal added nothing to the entry grid.
        QCOMPARE(entry->gridCA->Rows(), 2);
        delete entry;
    }
};

QTEST_MAIN(TestReceivingPickers)
#include "tst_receivingpickers.moc"
