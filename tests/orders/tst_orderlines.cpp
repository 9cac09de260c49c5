/*
 * Drives the purchase-order entry window (frmPODetail) against a fresh test database to check how
 * order lines are made and kept. It covers the requisition-line picker (frmRIVList) and its
 * listing, selection and ADD, the import of asset-repair jobs into job orders, reloading a saved
 * order, and a full run from a saved requisition to a posted order. Each slot builds its own
 * TestDatabase and points the runtime at it through orderfixture::useRuntime, then seeds rows with
 * the fixture helpers. Modal dialogs are scripted with UiScript: a handler or answer is queued
 * before the click that raises the dialog, and unanswered() checks that every queued handler was
 * used. The helpers below read grid cells through the column constants and walk data rows from row
 * 1, skipping row 0.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "GridDriver.h"
#include "PickListDriver.h"
#include "RegisterFixture.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "orders/PurchaseOrders.h"
#include "orders/frmPODetail.h"
#include "orders/frmPOHeader.h"
#include "orders/frmRIVList.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "requests/PurchaseRequests.h"
#include "services/ctlGrid.h"
#include "services/frmCodeLookUp.h"

using namespace fa;
using namespace registerfixture;
using fa::ui::Answer;
using fa::ui::UiScript;

namespace {

// Line grid columns read here.
enum { cItemID = 3, cQuantity = 8, cUnitCost = 9, cLabor = 10, cTotal = 11, cDiscount = 12, cNet = 13, cRIVSeq = 18,
       // cRepair holds the repair serial imported into a line; eachLineHoldsTheJobImportedIntoIt
       // expects this column to have width 0.
       cPropNum = 21, cRepair = 22 };

// Creates an unparented entry window, opens a new order (manual is passed through), shows it and
// selects the transaction type by combo index; the caller owns and deletes the window. The tests
// use 1 for requisition lines, and 2 for job orders, where cmdRIV reads "Asset Repair".
frmPODetail* openNew(int type, bool manual = false) {
    auto* w = new frmPODetail;
    w->openNew(manual);
    w->show();
    // A window that is not exposed only logs a warning, so the test still runs and its later
    // assertions report what happened.
    if (!QTest::qWaitForWindowExposed(w)) qWarning("window not exposed");
    // The type is set after openNew so that opening the order does not reset it.
    w->comboTrans->setCurrentIndex(type);
    return w;
}

// Two posted requisitions: A of department 1 on 1 May, B of department 2
// by 1002 on 2 May.
void twoRequisitions(TestDatabase& t) {
    addPostedRequisition(t.db(), "PR-A", QDate(2024, 5, 1),
                         {{"20241", "1", "PATIENT MONITOR", "2.5", "100.00"}, {"20242", "2", "PULSE OXIMETER", "1", "50"}});
    addPostedRequisition(t.db(), "PR-B", QDate(2024, 5, 2), {{"20243", "3", "ECG MACHINE", "3", "10"}}, "2", "1002");
}

// Collects the ColPRSSequence key of each data row whose ColPRS cell is not empty, in grid order,
// so blank padding rows are left out.
QStringList listedKeys(frmRIVList& list) {
    QStringList keys;
    for (int r = 1; r < list.gridRequest->Rows(); ++r)
        if (!list.gridRequest->CellText(r, frmRIVList::ColPRS).isEmpty())
            keys << list.gridRequest->CellText(r, frmRIVList::ColPRSSequence);
    return keys;
}

// A row counts as selected only when its ColSelect cell holds the marker "---->".
QStringList selectedKeys(frmRIVList& list) {
    QStringList keys;
    for (int r = 1; r < list.gridRequest->Rows(); ++r)
        if (list.gridRequest->CellText(r, frmRIVList::ColSelect) == QLatin1String("---->"))
            keys << list.gridRequest->CellText(r, frmRIVList::ColPRSSequence);
    return keys;
}

// Returns -1 when no row carries the key.
int rowOfKey(frmRIVList& list, const QString& key) {
    for (int r = 1; r < list.gridRequest->Rows(); ++r)
        if (list.gridRequest->CellText(r, frmRIVList::ColPRSSequence) == key) return r;
    return -1;
}

// Gives column 0 of each row as text, in the order the query returned them.
QStringList firstColumn(const RowSet& rows) {
    QStringList out;
    for (int r = 0; r < rows.size(); ++r) out << rows.text(r, 0);
    return out;
}

// The code look-up dialog answers with `code` (column 2) when shown.
std::function<void(QDialog&)> lookUpChooses(const QString& code) {
    // The code is captured by value so the handler stays valid after this call returns. It marks
    // the look-up valid and sets its code before closing the dialog as Accepted, so the caller
    // sees a look-up that was accepted with that code.
    return [code](QDialog& d) {
        // Assumes that the next modal dialog shown is a frmCodeLookUp.
        auto& lookup = static_cast<frmCodeLookUp&>(d);
        lookup.pv_IsValid = true;
        lookup.pv_Code = code;
        lookup.done(QDialog::Accepted);
    };
}

}  // namespace

class TestOrderLines : public QObject {
    Q_OBJECT
private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        // strLastDeptID is static on frmPODetail; clearing it stops a department remembered in one
        // slot from carrying into the next.
        frmPODetail::strLastDeptID.clear();
    }
    // Undoes useRuntime and any runtime flags a slot changed, such as gUsePOETA and the report
    // settings.
    void cleanup() { resetRuntime(); }

    // ---- The requisition-line picker ---------------------------------------------

    // A line already on the order is listed in no mode.
    void aLineOnTheOrderIsNeverListed_data() {
        // An empty searchBy leaves the picker in the mode it opens in.
        QTest::addColumn<QString>("searchBy");   // empty: the opening listing
        QTest::addColumn<QString>("code");       // what the look-up answers
        QTest::addColumn<QStringList>("listed");
        // Row 1 of the order already holds 20241, so even the opening listing shows only 20242 and
        // 20243.
        QTest::newRow("opening") << QString() << QString() << QStringList{"20242", "20243"};
        QTest::newRow("all") << "All PRSs" << QString() << QStringList{"20242", "20243"};
        // The date filter is set to 1 May, so B, dated 2 May, drops out, and 20241 is excluded
        // because it is on the order.
        QTest::newRow("PRS date") << "PRS Date" << QString() << QStringList{"20242"};
        QTest::newRow("PRS #") << "PRS #" << "PR-A" << QStringList{"20242"};
        QTest::newRow("department") << "Requesting Dept." << "1" << QStringList{"20242"};
        // Every filtered mode matches only requisition A, so each filter leaves 20242 as the only
        // line it can list.
        QTest::newRow("requisitioner") << "Requisitioner" << "1001" << QStringList{"20242"};
    }
    void aLineOnTheOrderIsNeverListed() {
        QFETCH(QString, searchBy);
        QFETCH(QString, code);
        QFETCH(QStringList, listed);
        TestDatabase t;
        orderfixture::useRuntime(t);
        twoRequisitions(t);
        UiScript ui;
        QPointer<frmPODetail> w = openNew(1);
        // Writing the item and the RIV sequence straight into row 1 puts 20241 on the order
        // without ADD, so the exclusion has to be based on what the grid holds.
        w->gridPO->SetText(1, cItemID, "1");
        w->gridPO->SetText(1, cRIVSeq, "20241");
        // The picker is built on the stack and never exec'd, so its grid can be read directly
        // after each step.
        frmRIVList list(*w);
        if (!searchBy.isEmpty()) {
            list.cboSearchBy->setCurrentIndex(list.cboSearchBy->findText(searchBy));
            // setCurrentIndex does not emit activated, which Qt sends only for user choices, so
            // the test emits it to run the picker's mode change.
            emit list.cboSearchBy->activated(list.cboSearchBy->currentIndex());
            if (searchBy == "PRS Date") list.dtDate->setDate(QDate(2024, 5, 1));
            // The look-up handler is queued before the Search click that raises the look-up.
            if (!code.isEmpty()) ui.onModal(lookUpChooses(code));
            // "All PRSs" lists on activation and hides Search (selectingAndReloading checks this),
            // so no click is made for that mode.
            if (searchBy != "All PRSs") QTest::mouseClick(list.cmdSearch, Qt::LeftButton);
        }
        QCOMPARE(listedKeys(list), listed);
        // Rows without a code queue no handler, so this also shows that no look-up was left
        // waiting.
        QCOMPARE(ui.unanswered(), 0);
        delete w;
    }

    // A cancelled look-up warns and lists nothing.
    void aCancelledLookUpListsNothing() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        twoRequisitions(t);
        UiScript ui;
        QPointer<frmPODetail> w = openNew(1);
        frmRIVList list(*w);
        // Index 2 is a mode whose Search raises the code look-up.
        list.cboSearchBy->setCurrentIndex(2);
        emit list.cboSearchBy->activated(2);
        // Rejecting the look-up stands for the user cancelling it.
        ui.onModal([](QDialog& d) { d.reject(); });
        QTest::mouseClick(list.cmdSearch, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("No RIV selected."));
        QVERIFY(listedKeys(list).isEmpty());
        delete w;
    }

    // A double-click selects every line of that PRS alone; a right click
    // deselects the current line; "All PRSs" twice lists each line once.
    void selectingAndReloading() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        twoRequisitions(t);
        UiScript ui;
        QPointer<frmPODetail> w = openNew(1);
        frmRIVList list(*w);
        // The picker is shown so that GridDriver's mouse events reach a visible grid.
        list.show();
        GridDriver g(list.gridRequest);
        // A double-click on any line of a PRS selects all of that PRS's lines, here 20241 and
        // 20242.
        g.doubleClick(rowOfKey(list, "20241"), frmRIVList::ColPRS);
        QCOMPARE(selectedKeys(list), (QStringList{"20241", "20242"}));
        // A double-click on B replaces A's selection rather than adding to it.
        g.doubleClick(rowOfKey(list, "20243"), frmRIVList::ColPRS);
        QCOMPARE(selectedKeys(list), QStringList{"20243"});
        g.doubleClick(rowOfKey(list, "20241"), frmRIVList::ColPRS);
        // The right click acts on the current line, so the test moves onto 20242 before clicking
        // it.
        g.moveTo(rowOfKey(list, "20242"), frmRIVList::ColPRS);
        g.rightClick(rowOfKey(list, "20242"), frmRIVList::ColPRS);
        QCOMPARE(selectedKeys(list), QStringList{"20241"});

        // Choosing "All PRSs" twice checks that a reload replaces the rows and does not append a
        // second copy.
        for (int i = 0; i < 2; ++i) {
            list.cboSearchBy->setCurrentIndex(0);
            emit list.cboSearchBy->activated(0);
        }
        QCOMPARE(listedKeys(list), (QStringList{"20241", "20242", "20243"}));
        QVERIFY(!list.cmdSearch->isVisible() && !list.txtSearch->isVisible());
        list.close();
        delete w;
    }

    // ADD writes the selected lines on the whole quantity, valued as every
    // line is (whole quantity x unit cost + labour); one blank row stays.
    void addWritesValuedLines_data() {
        QTest::addColumn<QString>("labor");
        QTest::addColumn<QString>("total");
        QTest::newRow("no labour") << "0" << "200.00";
        QTest::newRow("labour in the item master") << "50" << "250.00";
    }
    void addWritesValuedLines() {
        QFETCH(QString, labor);
        QFETCH(QString, total);
        TestDatabase t;
        orderfixture::useRuntime(t);
        twoRequisitions(t);
        t->exec(QStringLiteral("UPDATE tbFAMaster SET LaborCost = :l WHERE ItemCode = '1'"), {{":l", labor}});
        UiScript ui;
        QPointer<frmPODetail> w = openNew(1);
        // The handler runs when cmdRIV opens the picker modally; it selects A's lines and presses
        // ADD, which writes them into the order and closes the picker.
        ui.onModal([](QDialog& d) {
            auto& list = static_cast<frmRIVList&>(d);
            GridDriver g(list.gridRequest);
            g.doubleClick(rowOfKey(list, "20241"), frmRIVList::ColPRS);
            QTest::mouseClick(list.cmdAdd, Qt::LeftButton);
        });
        // Term and supplier are filled before the picker opens.
        w->cboTerm->setCurrentIndex(w->cboTerm->findText("30 DAYS"));
        w->txtSupplierID->setText("1");
        QTest::mouseClick(w->cmdRIV, Qt::LeftButton);
        ctlGrid* grid = w->gridPO;
        // Row 0 plus the two added lines plus the one blank entry row gives 4.
        QCOMPARE(grid->Rows(), 4);   // two lines and the blank entry row
        QCOMPARE(grid->GetText(1, cQuantity), QStringLiteral("2"));
        QCOMPARE(grid->GetText(1, cUnitCost), QStringLiteral("100.00"));
        QCOMPARE(grid->GetText(1, cTotal), total);
        QCOMPARE(grid->GetText(1, cNet), total);
        // Lines from a requisition carry no discount, so net equals total.
        QCOMPARE(grid->GetText(1, cDiscount), QStringLiteral("0.00"));
        QCOMPARE(grid->GetText(2, cTotal), QStringLiteral("50.00"));
        QCOMPARE(grid->GetText(3, cItemID), QString());
        // The footer is the same whichever row is current.
        const QString footer = orders::plainNumber(*Decimal::parse(total, QLocale()) + Decimal(50));
        QCOMPARE(w->txtTotalCost->text(), footer);
        // The footer is recomputed with row 2 current, and it must still equal the sum of all
        // rows, not the value of the current row.
        grid->setRow(2);
        w->RecomputeCurrentRow();
        QCOMPARE(w->txtTotalCost->text(), footer);
        QCOMPARE(ui.unanswered(), 0);
        delete w;
    }

    // ADD into an order opened for editing appends after its last line.
    void addIntoALoadedOrderAppends() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        twoRequisitions(t);
        // The saved order holds one line for 20241 (quantity 2, cost 100), so reopening it must
        // show a total of 200.00.
        const QString n = saveOrder(t.db(), {orderfixture::line("1", "2", "100", "PR-A", "20241")});
        UiScript ui;
        QPointer<frmPODetail> w = new frmPODetail;
        w->openSaved(n);
        w->show();
        w->txtSupplierID->setText("1");
        w->cboTerm->setCurrentIndex(w->cboTerm->findText("30 DAYS"));
        // A loaded order has no blank entry row: row 0 plus its one saved line gives 2.
        QCOMPARE(w->gridPO->Rows(), 2);   // the saved line, no entry row
        ui.onModal([](QDialog& d) {
            auto& list = static_cast<frmRIVList&>(d);
            // Inside the handler the saved line's key 20241 is already excluded from the listing.
            QCOMPARE(listedKeys(list), (QStringList{"20242", "20243"}));
            GridDriver g(list.gridRequest);
            g.doubleClick(rowOfKey(list, "20243"), frmRIVList::ColPRS);
            QTest::mouseClick(list.cmdAdd, Qt::LeftButton);
        });
        QTest::mouseClick(w->cmdRIV, Qt::LeftButton);
        // The new line follows the saved line, and a blank entry row is added after it: 1 + 1 + 1
        // data rows.
        QCOMPARE(w->gridPO->Rows(), 4);
        QCOMPARE(w->gridPO->GetText(1, cRIVSeq), QStringLiteral("20241"));
        QCOMPARE(w->gridPO->GetText(1, cTotal), QStringLiteral("200.00"));
        QCOMPARE(w->gridPO->GetText(2, cRIVSeq), QStringLiteral("20243"));
        QCOMPARE(w->gridPO->GetText(3, cItemID), QString());
        delete w;
    }

    // ---- Job-order import ----------------------------------------------------------

    void importARepairJob() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        // Repair serial 7 on asset P-7 for item 4. The assertions below expect supplier 2 and the
        // fault text to come in with the job.
        addRepair(t.db(), 7, "P-7", "4", "2", "Occlusion alarm");
        UiScript ui;
        QPointer<frmPODetail> w = openNew(2);
        QCOMPARE(w->cmdRIV->text(), QStringLiteral("Asset Repair"));
        // A typed row 1 and a blank row 2.
        w->gridPO->SetText(1, cItemID, "1");
        w->gridPO->SetText(1, cQuantity, "2");
        w->gridPO->InsertRow(2);
        // The pick dialog is scripted to choose job 7.
        ui.onModal(pick_driver::choose(QStringLiteral("7"), 1));
        QTest::mouseClick(w->cmdRIV, Qt::LeftButton);
        ctlGrid* grid = w->gridPO;
        QCOMPARE(grid->Rows(), 4);
        QCOMPARE(grid->GetText(2, 1), QStringLiteral("3"));
        QCOMPARE(grid->GetText(2, 2), QStringLiteral("REPAIR : Occlusion alarm"));
        QCOMPARE(grid->GetText(2, cItemID), QStringLiteral("4"));
        QCOMPARE(grid->GetText(2, 4), QStringLiteral("INFUSION PUMP"));
        // The line's description is the item's description, then CRLF, then the "REPAIR : " text
        // from the job.
        QCOMPARE(grid->GetText(2, 5), QStringLiteral("Volumetric, single channel\r\nREPAIR : Occlusion alarm"));
        QCOMPARE(grid->GetText(2, cQuantity), QStringLiteral("1"));
        QCOMPARE(grid->GetText(2, 14), QStringLiteral("1002"));
        QCOMPARE(grid->GetText(2, 15), QStringLiteral("2"));
        QCOMPARE(grid->GetText(2, cPropNum), QStringLiteral("P-7"));
        QCOMPARE(grid->GetText(3, cItemID), QString());
        QCOMPARE(w->txtSupplierID->text(), QStringLiteral("2"));
        QCOMPARE(w->txtSupplier->text(), QStringLiteral("Northgate Laboratory Systems"));
        // A repair line comes with its quantity and the columns computed from it locked; only unit
        // cost, labour and discount stay open for pricing.
        for (int c : {int(cQuantity), 1, 5, 6, int(cTotal), int(cNet)}) QVERIFY(grid->columnLocked(c));
        for (int c : {cUnitCost, cLabor, cDiscount}) QVERIFY(!grid->columnLocked(c));

        // Priced by the user: quantity x unit cost + labour.
        GridDriver g(grid);
        g.moveTo(2, cUnitCost);
        g.type("1500");
        g.tab();
        g.moveTo(2, cLabor);
        g.type("200");
        g.tab();
        // 1 x 1500 + 200 = 1,700.00, shown with thousands grouping.
        QCOMPARE(grid->GetText(2, cTotal), QStringLiteral("1,700.00"));
        delete w;
    }

    // Two outside jobs of one asset and one of another, a line each. The
    // pick list no longer offers a job already imported into the order being
    // entered; each line keeps the job imported into it through the order's
    // save and load, and the post links exactly those jobs: the job not
    // imported stays offered. Another order that imported one of them too is
    // refused at its post with why, and stays open.
    void eachLineHoldsTheJobImportedIntoIt() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        addRepair(t.db(), 7, "P-7", "4", "2", "Occlusion alarm");
        addRepair(t.db(), 8, "P-7", "4", "2", "Door latch");
        addRepair(t.db(), 9, "P-9", "4", "2", "Battery");
        // A second job order, saved but not posted, that also imported repair 7 of P-7. Its later
        // post must be refused because the order entered below takes repair 7 first.
        orders::OrderLine other = orderfixture::line("4", "1", "300");
        other.rrType = "3";
        other.propNum = "P-7";
        other.repairSerial = "7";
        orders::OrderEntry early = orderfixture::order({other});
        early.poType = 2;
        early.supplierId = "2";
        const QString otherOrder = orders::savePurchaseOrder(t.db(), early).number;
        QVERIFY(!otherOrder.isEmpty());

        UiScript ui;
        QPointer<frmPODetail> w = openNew(2);
        QStringList listed;
        // Imports job 7 and then job 8, each into its own line. listed keeps what the last pick
        // dialog offered.
        for (const char* job : {"7", "8"}) {
            ui.onModal(pick_driver::act({.value = QString::fromLatin1(job), .listed = &listed}));
            QTest::mouseClick(w->cmdRIV, Qt::LeftButton);
        }
        // Job 7 is already on the order, so the second pick offers only 8 and 9.
        QCOMPARE(listed, (QStringList{"8", "9"}));   // the second import: 7 is on the order
        QCOMPARE(w->gridPO->GetText(1, cRepair), QStringLiteral("7"));
        QCOMPARE(w->gridPO->GetText(2, cRepair), QStringLiteral("8"));
        QCOMPARE(w->gridPO->GetColWidth(cRepair), 0);
        GridDriver g(w->gridPO);
        // Each line is priced before saving.
        for (int row : {1, 2}) {
            g.moveTo(row, cUnitCost);
            g.type("1500");
            g.tab();
        }
        w->cboTerm->setCurrentIndex(w->cboTerm->findText("30 DAYS"));
        // Yes answers the save confirmation.
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PO successfully saved."));
        // A successful save closes and deletes the entry window, which sets the QPointer to null;
        // QTRY_VERIFY waits for that to happen.
        QTRY_VERIFY(!w);
        // The order just saved is the only header that is not otherOrder.
        const QString order = t->scalar("SELECT PONum FROM tbFAPOHeader WHERE PONum <> :o", {{":o", otherOrder}}).toString();
        const QString held = QStringLiteral(
            "SELECT PropNum || ' ' || COALESCE(CAST(RepairSerial AS TEXT), '-') FROM tbFAPODetail WHERE PONum = :o "
            "ORDER BY LENGTH(POSequence), POSequence");
        QCOMPARE(firstColumn(t->query(held, {{":o", order}})), (QStringList{"P-7 7", "P-7 8"}));

        // Loaded again from the register: the jobs come back with their
        // lines, and the pick list offers only the job not on the order.
        QPointer<frmPOHeader> reg = new frmPOHeader;
        reg->show();
        GridDriver rg(reg->gridPO);
        // Both orders are open, so the register lists them in rows 1 and 2; the row holding this
        // order is chosen.
        const int row = reg->gridPO->CellText(1, 1).trimmed() == order ? 1 : 2;
        rg.doubleClick(row, 1);
        auto* loaded = qobject_cast<frmPODetail*>(findOpenWindow(frmPODetail::staticMetaObject, nullptr));
        QVERIFY(loaded);
        QCOMPARE(loaded->gridPO->GetText(1, cRepair), QStringLiteral("7"));
        QCOMPARE(loaded->gridPO->GetText(2, cRepair), QStringLiteral("8"));
        QCOMPARE(loaded->gridPO->GetText(1, 2), QStringLiteral("REPAIR : Occlusion alarm"));
        QCOMPARE(loaded->gridPO->GetText(2, 2), QStringLiteral("REPAIR : Door latch"));
        // No value is given, so this pick only records the jobs offered for the order as loaded.
        ui.onModal(pick_driver::act({.listed = &listed}));
        QTest::mouseClick(loaded->cmdRIV, Qt::LeftButton);
        QCOMPARE(listed, QStringList{"9"});
        ui.answer(Answer::Yes);
        QTest::mouseClick(loaded->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PO successfully saved."));
        // Saving again without changes keeps both repair serials on their lines.
        QCOMPARE(firstColumn(t->query(held, {{":o", order}})), (QStringList{"P-7 7", "P-7 8"}));

        // Posted: exactly its two jobs.
        const auto post = [&](const QString& number) {
            reg->DoToolbarAction(5);
            for (int r = 1; r < reg->gridPO->Rows(); ++r)
                if (reg->gridPO->CellText(r, 1).trimmed() == number) rg.moveTo(r, 1);
            ui.answer(Answer::Yes);
            reg->DoToolbarAction(3);
        };
        post(order);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PO has been posted in the list of Receiving Orders."));
        // Posting linked repairs 7 and 8 to this order and left 9 unlinked.
        QCOMPARE(firstColumn(t->query("SELECT Serial || ' ' || COALESCE(PO, '-') FROM tbFAAssetRepair ORDER BY Serial")),
                 (QStringList{"7 " + order, "8 " + order, "9 -"}));
        // The job-order listing procedure still offers 9, the only repair not linked.
        QCOMPARE(firstColumn(t->call("spFA_LoadJO_List", {"1", ""})), QStringList{"9"});

        post(otherOrder);
        // The earlier order is refused because its repair 7 is now held by this order; the message
        // names both orders.
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Job order %1 was not posted: repair 7 of asset P-7 is on job "
                                                       "order %2.")
                                             .arg(otherOrder, order));
        // The refused order stays open (status "1"), and repair 7 stays linked to the order that
        // won.
        QCOMPARE(orderStatus(t.db(), otherOrder), QStringLiteral("1"));
        QCOMPARE(t.count("tbFAAssetRepair", {{"Serial", 7}, {"PO", order}}), 1);
        QCOMPARE(ui.unanswered(), 0);
        delete reg;
    }

    // ---- Loading a saved order -----------------------------------------------------

    // The lines come back valued as any line is, the footer sums them, and
    // saving the order unchanged stores the same lines, totals and ETA.
    void loadingAndSavingUnchanged() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        // Turns on the ETA field so that the ETA is loaded and saved.
        runtime().gUsePOETA = true;
        orders::OrderLine first = orderfixture::line("1", "3", "1000");
        first.laborCost = "200.00";
        first.discount = "50.00";
        orders::OrderLine second = orderfixture::line("2", "1", "500");
        second.laborCost = "100.00";
        for (orders::OrderLine* l : {&first, &second}) {
            const auto a = orders::lineAmounts(l->quantity, l->unitCost, l->laborCost, l->discount);
            l->totalCost = orders::cellText(a.total);
            l->netCost = orders::cellText(a.net);
        }
        orders::OrderEntry e = orderfixture::order(
            {first, second}, {orderfixture::freeItem("8", "1", "10"), orderfixture::freeItem("9", "2", "5"),
                              orderfixture::freeItem("10", "3", "1")});
        // The header total is 3200 + 600 = 3800; with discount 50 the net shown is 3750.
        e.totalCost = "3800";
        e.discount = "50";
        e.sendEta = true;
        e.eta = "in a month";
        const QString n = orders::savePurchaseOrder(t.db(), e).number;
        const QString lines = QStringLiteral(
            "SELECT ItemID, Quantity, UnitCost, Discount, LaborCost, IsFree, RRtype, DepartmentID, UomID "
            "FROM tbFAPODetail ORDER BY IsFree, ItemID");
        // A snapshot of the stored lines, ordered by IsFree and then ItemID, to compare cell by
        // cell after the unchanged save.
        const RowSet before = t->query(lines);

        UiScript ui;
        QPointer<frmPOHeader> reg = new frmPOHeader;
        reg->show();
        GridDriver rg(reg->gridPO);
        // The only order is in row 1; a double-click opens it in the entry window.
        rg.doubleClick(1, 1);
        auto* w = qobject_cast<frmPODetail*>(findOpenWindow(frmPODetail::staticMetaObject, nullptr));
        QVERIFY(w);
        ctlGrid* grid = w->gridPO;
        // Row 0 plus the two paid lines; a loaded order has no entry row.
        QCOMPARE(grid->Rows(), 3);
        QCOMPARE(grid->GetText(1, cTotal), QStringLiteral("3,200.00"));
        QCOMPARE(grid->GetText(1, cNet), QStringLiteral("3,150.00"));
        QCOMPARE(grid->GetText(2, cTotal), QStringLiteral("600.00"));
        QCOMPARE(grid->GetText(2, cNet), QStringLiteral("600.00"));
        QCOMPARE(w->txtTotalCost->text(), QStringLiteral("3800"));
        QCOMPARE(w->txtDiscount->text(), QStringLiteral("50"));
        QCOMPARE(w->txtNetCost->text(), QStringLiteral("3750"));
        // Row 0 plus the three free items.
        QCOMPARE(w->gridPOFree->Rows(), 4);
        for (int r = 1; r <= 3; ++r) QCOMPARE(w->gridPOFree->GetText(r, 13), QStringLiteral("1"));
        QCOMPARE(w->txtETA->text(), QStringLiteral("in a month"));

        // Saving right after loading, with nothing edited, must write back exactly the same rows.
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PO successfully saved."));
        const RowSet after = t->query(lines);
        QCOMPARE(after.size(), before.size());
        for (int r = 0; r < before.size(); ++r)
            for (int c = 0; c < before.columnCount(); ++c)
                QCOMPARE(after.text(r, c), before.text(r, c));
        const RowSet h = t->query(QStringLiteral("SELECT TotalCost, Discount, NetCost, ETA FROM tbFAPOHeader"));
        // The totals are compared as Decimals with two places, so the form the database stores
        // them in does not matter.
        QCOMPARE(Decimal::fromDatabase(h.value(0, "TotalCost"), 2), Decimal(3800));
        QCOMPARE(Decimal::fromDatabase(h.value(0, "Discount"), 2), Decimal(50));
        QCOMPARE(Decimal::fromDatabase(h.value(0, "NetCost"), 2), Decimal(3750));
        QCOMPARE(h.text(0, "ETA"), QStringLiteral("in a month"));
        delete reg;
    }

    // ---- The whole road -------------------------------------------------------------

    // A requisition saved and posted; an order made from its line in the
    // entry window, saved, then posted in the register.
    void fromRequisitionToPostedOrder() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        namespace pr = purchase_requests;
        // A requisition of 2 syringe pumps at 48000 each, saved and then posted so its line can be
        // picked.
        pr::SaveRequest request;
        request.header.rivDate = QDate(2024, 5, 2);
        request.header.requisitionerId = "1001";
        request.header.departmentId = "1";
        request.userId = "E100";
        pr::Line l;
        l.itemId = "5";
        l.item = "SYRINGE PUMP";
        l.uomId = "1";
        l.qty = Decimal(2);
        l.unitCost = Decimal(48000);
        request.lines << l;
        const QString riv = pr::save(t.db(), request).number;
        QCOMPARE(pr::post(t.db(), riv, QDate(2024, 5, 2), "E100"), pr::StatusChange::Done);

        UiScript ui;
        QPointer<frmPOHeader> reg = new frmPOHeader;
        reg->show();
        // Action 0 is NEW; it opens an empty entry window, which findOpenWindow returns.
        reg->DoToolbarAction(0);
        auto* w = qobject_cast<frmPODetail*>(findOpenWindow(frmPODetail::staticMetaObject, nullptr));
        QVERIFY(w);
        w->comboTrans->setCurrentIndex(1);
        // The supplier picker is scripted to choose supplier "1".
        ui.onModal(pick_driver::choose("1", 2));
        QTest::mouseClick(w->cmdSupplier, Qt::LeftButton);
        w->cboTerm->setCurrentIndex(w->cboTerm->findText("30 DAYS"));
        ui.onModal([](QDialog& d) {
            auto& list = static_cast<frmRIVList&>(d);
            GridDriver g(list.gridRequest);
            // The posted requisition's line is the only one listed, so it is in row 1.
            g.doubleClick(1, frmRIVList::ColPRS);
            QTest::mouseClick(list.cmdAdd, Qt::LeftButton);
        });
        QTest::mouseClick(w->cmdRIV, Qt::LeftButton);
        // 2 x 48000 = 96000, with no labour or discount.
        QCOMPARE(w->txtNetCost->text(), QStringLiteral("96000"));
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PO successfully saved."));
        // The save closes the entry window.
        QTRY_VERIFY(!findOpenWindow(frmPODetail::staticMetaObject, nullptr));
        const QString order = t->scalar("SELECT PONum FROM tbFAPOHeader").toString();
        // Saving the order marks the requisition line as taken by an order.
        QCOMPARE(t->scalar("SELECT IsWithPO FROM tbFARIVDetail").toString(), QStringLiteral("1"));

        // The register is refreshed so it lists the saved order in row 1 before it is posted.
        reg->DoToolbarAction(5);
        GridDriver g(reg->gridPO);
        g.moveTo(1, 1);
        ui.answer(Answer::Yes);
        reg->DoToolbarAction(3);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PO has been posted in the list of Receiving Orders."));
        // Status "3" is posted.
        QCOMPARE(orderStatus(t.db(), order), QStringLiteral("3"));
        QCOMPARE(t->scalar("SELECT NetCost FROM tbFAPOHeader").toString().toDouble(), 96000.0);
        QCOMPARE(ui.unanswered(), 0);
        delete reg;
    }
};

QTEST_MAIN(TestOrderLines)
#include "tst_orderlines.moc"
