/*
 * Drives the purchase-order detail window through its widgets as a user would, and checks what it
 * shows, what it asks and what reaches the database. Each test builds its own TestDatabase and
 * points the runtime at it with orderfixture::useRuntime. Answers and modal handlers are queued on
 * a UiScript before the click that raises them, so they are ready when each dialog appears. The
 * helpers follow one order: open the window, choose the order type so the entry frames appear,
 * fill the header through the supplier picker, then type lines into the grid. A save answered Yes
 * closes and deletes the window, so those tests wait on a QPointer going null instead of deleting
 * it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "GridDriver.h"
#include "OrderFixture.h"
#include "PickListDriver.h"
#include "TestDatabase.h"
#include "core/AppEvents.h"
#include "core/RuntimeState.h"
#include "orders/frmPODetail.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"
#include "services/ctlGrid.h"

using namespace fa;
using fa::ui::Answer;
using fa::ui::UiScript;

namespace {

// The question a save asks first; saveOnlySpeaksAtEveryStep expects it as the first of the last
// three messages.
const QString kYesNoSave = QStringLiteral("Do you want to save the PO now?");

// Creates a parentless window and passes manual straight to frmPODetail::openNew. The caller owns
// the result: tests either delete it or let a successful save close it. A failed exposure wait
// only warns, so the test still goes on.
frmPODetail* openNew(bool manual = false) {
    auto* w = new frmPODetail;
    w->openNew(manual);
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) qWarning("window not exposed");
    return w;
}

// Chooses the order type as the user does: picks it from the list.
void chooseType(frmPODetail* w, int code) { w->comboTrans->setCurrentIndex(code); }

// The supplier through its picker, then the term by its name.
void fillHeader(frmPODetail* w, UiScript& ui, const QString& supplier = QStringLiteral("1"),
                const QString& term = QStringLiteral("30 DAYS")) {
    // Queued before the click that opens the picker, so the handler is waiting when the modal
    // dialog appears.
    ui.onModal(pick_driver::choose(supplier, 2));
    QTest::mouseClick(w->cmdSupplier, Qt::LeftButton);
    // findText returns -1 for a term not in the list, and index -1 leaves the combo with no
    // selection.
    w->cboTerm->setCurrentIndex(w->cboTerm->findText(term));
}

// Each cell is left with Tab before the next one is entered, as a user would, so later checks read
// values after the cell was left.
void typeInto(GridDriver& g, int row, int col, const QString& text) {
    g.moveTo(row, col);
    g.type(text);
    g.tab();
}

// A manual line: the item typed and chosen in the picker, then the amounts.
void enterLine(frmPODetail* w, UiScript& ui, int row, const QString& item, const QString& qty, const QString& cost,
               const QString& labor = {}, const QString& discount = {}) {
    // Columns used here: 3 item, 8 quantity, 9 unit cost, 10 labor, 12 discount;
    // linesAreComputedAsTyped reads the totals in 11 and 13.
    GridDriver g(w->gridPO);
    // The item picker is expected when the item is typed into column 3, so its handler is queued
    // first.
    ui.onModal(pick_driver::choose(item, 2));
    typeInto(g, row, 3, item);
    typeInto(g, row, 8, qty);
    typeInto(g, row, 9, cost);
    // An omitted labor or discount is a null QString and leaves its cell untouched; any passed
    // value, even a non-null empty one, is typed.
    if (!labor.isNull()) typeInto(g, row, 10, labor);
    if (!discount.isNull()) typeInto(g, row, 12, discount);
}

}  // namespace

// Every test makes its own TestDatabase, which is why each first save expects the number 000001.
class TestFrmPODetail : public QObject {
    Q_OBJECT
private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        // strLastDeptID is a static of frmPODetail, so without this a value from one test would
        // carry into the next window.
        frmPODetail::strLastDeptID.clear();
    }
    // Undoes runtime settings that tests write directly, such as gShowPOApprovedBy, gUsePOETA and
    // gNewRequestFlag.
    void cleanup() { resetRuntime(); }

    // The order type opens the entry area and fixes itself; the free goods
    // show Labor Cost only for a job order.
    void choosingTheOrderTypeProceeds_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("laborWidth");
        QTest::addColumn<QString>("importCaption");
        // The type is the combo index: 0 is the "<Choose Order Type>" prompt, 1 a purchase order,
        // 2 a job order.
        QTest::newRow("purchase order") << 1 << 0 << "Purchase Requisitions";
        QTest::newRow("job order") << 2 << 2500 << "Asset Repair";
    }
    void choosingTheOrderTypeProceeds() {
        QFETCH(int, type);
        QFETCH(int, laborWidth);
        TestDatabase t;
        orderfixture::useRuntime(t);
        UiScript ui;
        QPointer<frmPODetail> w = openNew();
        // Before a type is chosen the entry frames and save buttons are hidden, and the number
        // shows NEW, disabled.
        QCOMPARE(w->windowTitle(), QStringLiteral("PURCHASE ORDER"));
        QCOMPARE(w->comboTrans->itemText(0), QStringLiteral("<Choose Order Type>"));
        QVERIFY(!w->Frame2->isVisible());
        QVERIFY(!w->cmdSave->isVisible());
        QCOMPARE(w->txtPONum->text(), QStringLiteral("NEW"));
        QVERIFY(!w->txtPONum->isEnabled());
        QCOMPARE(w->txtDiscount->text(), QStringLiteral("0"));

        chooseType(w, type);
        QVERIFY(w->Frame1->isVisible() && w->Frame2->isVisible() && w->Frame3->isVisible());
        QVERIFY(w->cmdSave->isVisible() && w->cmdSavePrint->isVisible() && w->cmdReset->isVisible());
        // After the choice the type combo, cmdPostedRR and the manual check box are all disabled,
        // so the choice stays fixed for this order.
        QVERIFY(!w->comboTrans->isEnabled() && !w->cmdPostedRR->isEnabled() && !w->chkIsManualPO->isEnabled());
        QTEST(w->cmdRIV->text(), "importCaption");
        QVERIFY(w->cmdRIV->isEnabled());   // lines come in through the import
        QVERIFY(qAbs(w->gridPOFree->GetColWidth(8) - laborWidth) < 15);   // whole pixels
        // Locking follows the width: the column is locked exactly when it is hidden.
        QCOMPARE(w->gridPOFree->columnLocked(8), laborWidth == 0);
        // The line grid: 22 captions, one blank line, the key columns hidden.
        QCOMPARE(w->gridPO->cols(), 23);
        QCOMPARE(w->gridPO->Rows(), 2);
        QCOMPARE(w->gridPO->GetText(0, 21), QStringLiteral("Property Number"));
        // Ten columns have width 0; column 21, captioned Property Number, is one of them.
        for (int c : {1, 2, 6, 7, 14, 18, 19, 20, 21, 22}) QCOMPARE(w->gridPO->GetColWidth(c), 0);
        QVERIFY(qAbs(w->gridPO->GetColWidth(10) - 2500) < 15);
        QVERIFY(w->gridPO->columnLocked(3));   // lines come from requisitions
        delete w;
    }

    // A manual entry disables the import button; Enter in the warranty still
    // runs its handler, which asks about the missing supplier first.
    void enterInTheWarrantyImportsEvenForAManualEntry() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        UiScript ui;
        QPointer<frmPODetail> w = openNew(true);
        chooseType(w, 1);
        // With manual true, cmdRIV stays disabled after the type is chosen, unlike the non-manual
        // case in choosingTheOrderTypeProceeds.
        QVERIFY(!w->cmdRIV->isEnabled());
        ui.answer(Answer::No);
        w->txtWarranty->setFocus();
        QTest::keyClick(w->txtWarranty, Qt::Key_Return);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Supplier is not properly filled up. Do you still want to proceed?"));
        // The single No was used by the supplier question, so no other question was asked.
        QCOMPARE(ui.unanswered(), 0);
        QVERIFY(w->txtWarranty->toPlainText().isEmpty());   // the Enter itself goes no further
        delete w;
    }

    // Setting 27 shows the approver footer, setting 42 the ETA; both reach
    // the stored header only when on.
    void footerAndETAFollowTheirSettings_data() {
        QTest::addColumn<bool>("footer");
        QTest::addColumn<bool>("eta");
        QTest::newRow("both off") << false << false;
        QTest::newRow("approver only") << true << false;
        QTest::newRow("ETA only") << false << true;
        QTest::newRow("both on") << true << true;
    }
    void footerAndETAFollowTheirSettings() {
        QFETCH(bool, footer);
        QFETCH(bool, eta);
        TestDatabase t;
        orderfixture::useRuntime(t);
        // Written after useRuntime and before the window opens, since the ETA label is checked
        // before any type is chosen.
        runtime().gShowPOApprovedBy = footer;
        runtime().gUsePOETA = eta;
        UiScript ui;
        QPointer<frmPODetail> w = openNew(true);
        // isHidden reads the label's own flag; isVisible would be false either way because Frame2
        // is still hidden here.
        QCOMPARE(!w->lblETA->isHidden(), eta);
        QCOMPARE(w->txtETA->isEnabledTo(w->Frame2), eta);
        chooseType(w, 1);
        QCOMPARE(w->frmFooter->isVisible(), footer);
        QCOMPARE(w->txtETA->text(), eta ? QStringLiteral("05/02/24") : QString());
        if (footer) {
            // Three approver entries; index 1 is the name expected later in the stored ApprovedBy.
            QCOMPARE(w->cboApprovedBy->count(), 3);
            w->cboApprovedBy->setCurrentIndex(1);
        }
        if (eta) w->txtETA->setText(QStringLiteral("in 2 weeks"));
        fillHeader(w, ui);
        enterLine(w, ui, 1, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("100"));
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        // last() because the save question comes earlier in the message list.
        QCOMPARE(ui.texts().last(), QStringLiteral("PO successfully saved."));
        const RowSet h = t->query(QStringLiteral("SELECT ApprovedBy, ETA FROM tbFAPOHeader"));
        QCOMPARE(h.text(0, QStringLiteral("ApprovedBy")), footer ? QStringLiteral("Angela S. Ferrer") : QString());
        QCOMPARE(h.text(0, QStringLiteral("ETA")), eta ? QStringLiteral("in 2 weeks") : QString());
        // The successful save deleted the window, so the QPointer turns null instead of the test
        // deleting it.
        QTRY_VERIFY(w.isNull());
    }

    // Typed amounts give the line's totals and the footer's plain sums.
    void linesAreComputedAsTyped() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        UiScript ui;
        QPointer<frmPODetail> w = openNew(true);
        chooseType(w, 1);
        enterLine(w, ui, 1, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1500"), QStringLiteral("200"),
                  QStringLiteral("100"));
        // Quantity 3 x 1,500 = 4,500, plus labor 200 gives the line total 4,700 in column 11; less
        // discount 100 gives 4,600 in column 13. The footer fields show the same sums without
        // grouping or decimals.
        QCOMPARE(w->gridPO->GetText(1, 4), QStringLiteral("PATIENT MONITOR"));
        QCOMPARE(w->gridPO->GetText(1, 9), QStringLiteral("1,500.00"));
        QCOMPARE(w->gridPO->GetText(1, 11), QStringLiteral("4,700.00"));
        QCOMPARE(w->gridPO->GetText(1, 13), QStringLiteral("4,600.00"));
        QCOMPARE(w->txtTotalCost->text(), QStringLiteral("4700"));
        QCOMPARE(w->txtDiscount->text(), QStringLiteral("100"));
        QCOMPARE(w->txtNetCost->text(), QStringLiteral("4600"));

        GridDriver g(w->gridPO);
        typeInto(g, 1, 8, QStringLiteral("2.9"));
        // 2.9 is cut to 2, not rounded to 3; the net becomes 2 x 1,500 + 200 - 100 = 3,100.
        QCOMPARE(w->gridPO->GetText(1, 8), QStringLiteral("2"));
        QCOMPARE(w->txtNetCost->text(), QStringLiteral("3100"));

        // Free goods: quantity x unit cost.
        GridDriver f(w->gridPOFree);
        ui.onModal(pick_driver::choose(QStringLiteral("2"), 2));
        // Free-goods columns: 2 item, 6 quantity, 7 unit cost, 9 total, so 4 x 250 = 1,000.
        typeInto(f, 1, 2, QStringLiteral("2"));
        typeInto(f, 1, 6, QStringLiteral("4"));
        typeInto(f, 1, 7, QStringLiteral("250"));
        QCOMPARE(w->gridPOFree->GetText(1, 9), QStringLiteral("1,000.00"));
        QCOMPARE(w->txtFreeGoods->text(), QStringLiteral("1000"));
        // Nothing queued on the UiScript is left unused, so no unexpected extra question was
        // asked.
        QCOMPARE(ui.unanswered(), 0);
        delete w;
    }

    // Takes one order through each refusal in turn and then a good save, checking the message at
    // each step and that nothing is stored until the last.
    void saveOnlySpeaksAtEveryStep() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        // The flag starts at 1 and requestCheckWanted is counted, so the final save can be seen to
        // reset the flag to 0 and emit the signal once.
        runtime().gNewRequestFlag = QStringLiteral("1");
        int checks = 0;
        const auto conn = QObject::connect(&AppEvents::instance(), &AppEvents::requestCheckWanted, [&] { ++checks; });
        UiScript ui;
        QPointer<frmPODetail> w = openNew(true);
        chooseType(w, 1);

        // No supplier or term yet.
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        // The expected text includes its trailing space, and the comparison is exact.
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Cannot process undone PO. Incomplete entry. "));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("PURCHASE ORDER"));

        fillHeader(w, ui);
        QCOMPARE(w->txtSupplier->text(), QStringLiteral("Meridian Medical Supply Co."));
        enterLine(w, ui, 1, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1500"));
        // A line without a quantity leaves nothing valued: pending.
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("There are stil pending PO to be processed."));

        GridDriver g(w->gridPO);
        typeInto(g, 1, 8, QStringLiteral("3"));
        // No to the save question leaves the order unsaved with its own message.
        ui.answer(Answer::No);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PO no yet saved."));

        // A blank line above a filled one.
        QTest::mouseClick(w->cmdAddGridPO, Qt::LeftButton);
        QTest::mouseClick(w->cmdAddGridPO, Qt::LeftButton);
        enterLine(w, ui, 3, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("100"));
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts().mid(ui.texts().size() - 3),
                 (QStringList{kYesNoSave, QStringLiteral("Item in row 2 is left blank."),
                              QStringLiteral("PO no yet saved. Please complete the needed data before saving.")}));
        // The refused save wrote no header.
        QCOMPARE(t.count(QStringLiteral("tbFAPOHeader")), 0);

        w->gridPO->setRow(2);
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
        // The net stays 3 x 1,500 + 1 x 100 = 4,600, so removing the blank row changed no total.
        QCOMPARE(w->txtNetCost->text(), QStringLiteral("4600"));
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PO successfully saved."));
        // A successful save uses the title Message, not PURCHASE ORDER.
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
        QCOMPARE(runtime().gNewRequestFlag, QStringLiteral("0"));
        QCOMPARE(checks, 1);
        QTRY_VERIFY(w.isNull());
        // One header numbered 000001 with two detail lines; the removed blank row is not stored.
        QCOMPARE(t.count(QStringLiteral("tbFAPOHeader"), {{QStringLiteral("PONum"), QStringLiteral("000001")}}), 1);
        QCOMPARE(t.count(QStringLiteral("tbFAPODetail")), 2);
        // The lambda captures the local counter by reference, so it is disconnected from the
        // AppEvents instance before the test returns.
        QObject::disconnect(conn);
    }

    void closingAPendingOrderAsks() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        UiScript ui;
        QPointer<frmPODetail> w = openNew(true);
        chooseType(w, 1);
        // A line with quantity 0 leaves the order pending, which makes the close ask first.
        enterLine(w, ui, 1, QStringLiteral("1"), QStringLiteral("0"), QString());
        ui.answer(Answer::No);
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("There is a pending PO. Do you want to close it now?"));
        // No keeps the window open with its line intact.
        QVERIFY(!w.isNull() && w->isVisible());
        QCOMPARE(w->gridPO->GetText(1, 3), QStringLiteral("1"));
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
    }

    // Reset of an order opened for editing starts a new order: the next
    // save draws a number and the edited order stays as it was.
    void resetInEditStartsANewOrder() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        // The first order is saved through the orders service, not the window, so 000001 already
        // exists with supplier 1 before the window opens it.
        QCOMPARE(orders::savePurchaseOrder(t.db(), orderfixture::order({orderfixture::line(
                                                    QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"))}))
                     .kind,
                 orders::SaveOutcome::Saved);
        UiScript ui;
        // openSaved is used here instead of the openNew helper, and there is no exposure wait.
        QPointer<frmPODetail> w = new frmPODetail;
        w->openSaved(QStringLiteral("000001"));
        w->show();
        QCOMPARE(w->txtPONum->text(), QStringLiteral("000001"));
        QCOMPARE(w->comboTrans->currentIndex(), 1);
        QVERIFY(!w->comboTrans->isEnabled());

        QTest::mouseClick(w->cmdReset, Qt::LeftButton);
        // Reset returns the window to Add mode with a fresh, unchosen type.
        QCOMPARE(w->mode(), orders::Mode::Add);
        QCOMPARE(w->txtPONum->text(), QStringLiteral("NEW"));
        QCOMPARE(w->comboTrans->currentIndex(), 0);
        QVERIFY(w->comboTrans->isEnabled() && w->cmdPostedRR->isEnabled());
        QVERIFY(!w->Frame2->isVisible() && !w->cmdSave->isVisible());

        chooseType(w, 1);
        fillHeader(w, ui, QStringLiteral("2"));
        enterLine(w, ui, 1, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("100"));
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PO successfully saved."));
        // The edited order keeps supplier 1, the new order gets 000002 with supplier 2, and no row
        // is stored under the placeholder NEW.
        QCOMPARE(t->scalar(QStringLiteral("SELECT SupplierID FROM tbFAPOHeader WHERE PONum = '000001'")).toString(),
                 QStringLiteral("1"));
        QCOMPARE(t->scalar(QStringLiteral("SELECT SupplierID FROM tbFAPOHeader WHERE PONum = '000002'")).toString(),
                 QStringLiteral("2"));
        QCOMPARE(t.count(QStringLiteral("tbFAPOHeader"), {{QStringLiteral("PONum"), QStringLiteral("NEW")}}), 0);
    }

    void saveAndPrintPreviewsTheOrder() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        // FA_REPORTS_DIR is a string macro fixed at compile time; the company name and address are
        // set so they can be found in the printout.
        runtime().gReportsPath = QStringLiteral(FA_REPORTS_DIR);
        runtime().gCompanyName = QStringLiteral("Larkfield General Hospital");
        runtime().gHospAddress = QStringLiteral("1 Hospital Road");
        // The temporary directory and the PDF in it are removed when the test ends.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("po.pdf"));
        UiScript ui;
        QPointer<frmPODetail> w = openNew(true);
        chooseType(w, 1);
        fillHeader(w, ui);
        enterLine(w, ui, 1, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1500"), QStringLiteral("200"),
                  QStringLiteral("100"));
        GridDriver f(w->gridPOFree);
        ui.onModal(pick_driver::choose(QStringLiteral("8"), 2));
        typeInto(f, 1, 2, QStringLiteral("8"));
        typeInto(f, 1, 7, QStringLiteral("250"));
        ui.answer(Answer::Yes);
        QString caption;
        // The preview is modal: the handler keeps its caption, writes the report held in
        // runtime().gReport to the PDF, and closes the dialog so the click can return.
        ui.onModal([&](QDialog& d) {
            caption = d.windowTitle();
            QVERIFY(runtime().gReport);
            runtime().gReport->writePdf(pdf);
            d.close();
        });
        QTest::mouseClick(w->cmdSavePrint, Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("Purchase Order"));
        QProcess p;
        // pdftotext must be on the PATH; "-" sends the text to standard output, read after a wait
        // of up to 60 seconds.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // The company name is expected upper-cased; 4,700.00 and 4,600.00 are the line total and
        // net from 3 x 1,500 + 200 - 100.
        for (const QString& expected :
             {QStringLiteral("LARKFIELD GENERAL HOSPITAL"), QStringLiteral("1 Hospital Road"), QStringLiteral("000001"),
              QStringLiteral("Meridian Medical Supply Co."), QStringLiteral("30 DAYS"), QStringLiteral("PATIENT MONITOR"),
              QStringLiteral("SUCTION MACHINE"), QStringLiteral("4,700.00"), QStringLiteral("4,600.00"),
              QStringLiteral("Free Items")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));
        QTRY_VERIFY(w.isNull());
    }
};

// QTEST_MAIN supplies main with the application object the widgets need; the moc output is
// included below because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestFrmPODetail)
#include "tst_frmpodetail.moc"
