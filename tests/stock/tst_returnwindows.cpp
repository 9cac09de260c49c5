// The purchase-return windows as the user drives them: the entry window's
// pickers, Return Qty cells and Save; the list's New, Edit, Post and Cancel;
// the list opened from the main window.
#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "GridDriver.h"
#include "PickListDriver.h"
#include "ReturnFixture.h"
#include "app/mdiFixedAsset.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingPosting.h"
#include "services/ctlGrid.h"
#include "stock/frmRetDetail.h"
#include "stock/frmRetHeader.h"

using namespace fa;
using namespace return_fixture;
using ui::Answer;
using ui::Icon;
using ui::UiScript;

namespace {

const QString kSaved = QStringLiteral("Return Stock entry saved.");

std::unique_ptr<frmRetDetail> entryWindow(const QString& mode, const QString& number = {}) {
    auto w = std::make_unique<frmRetDetail>();
    w->setRTTrans(mode);
    w->setRTNUm(number);
    w->Form_Load();
    w->show();
    return w;
}

// Supplier 1, then its report INV-100.
void pickReport(frmRetDetail& w, UiScript& ui) {
    ui.onModal(pick_driver::choose(QStringLiteral("1"), 2));
    QTest::mouseClick(w.cmdSupplier, Qt::LeftButton);
    ui.onModal(pick_driver::choose(QStringLiteral("INV-100")));
    QTest::mouseClick(w.cmdInvoice, Qt::LeftButton);
}

void enterQty(frmRetDetail& w, int row, const QString& qty) {
    GridDriver g(w.gridRet);
    g.moveTo(row, frmRetDetail::ColReturnQty);
    g.type(qty);
    g.tab();
}

// Types the remarks over what they hold, as the clerk does.
void typeRemark(frmRetDetail& w, const QString& text) {
    w.txtRemark->setFocus();
    w.txtRemark->selectAll();
    QTest::keyClicks(w.txtRemark, text);
}

// The return as stored: its remarks, then each line's item and Return Qty.
QStringList stored(fa::Database& db, const QString& number) {
    QStringList out{pr::loadHeader(db, number).text(0, QStringLiteral("Purpose"))};
    const RowSet lines = pr::loadLines(db, number);
    for (int i = 0; i < lines.size(); ++i)
        out << lines.text(i, QStringLiteral("ItemID")) + QLatin1Char(' ') +
                   Decimal::fromDatabase(lines.value(i, QStringLiteral("RetQty")), 0).toText();
    return out;
}

QStringList rowCells(const ctlGrid* grid, int row) {
    QStringList out;
    for (int c = 1; c < grid->cols(); ++c) out << grid->GetText(row, c);
    return out;
}

}  // namespace

class TestReturnWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    TestDatabase& open() {
        m_db = std::make_unique<TestDatabase>();
        prepare(*m_db);
        return *m_db;
    }

private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    void cleanup() { m_db.reset(); }

    // A new return: the proposed number, today's server date, an empty
    // total. Picking the supplier and an RR fills the header and the lines;
    // a cancelled RR pick empties only the invoice number.
    void pickingAnRRFillsTheReturn() {
        TestDatabase& t = open();
        saveNew(t.db());
        UiScript ui;
        auto w = entryWindow(QStringLiteral("NEW"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Purchase Return"));
        QCOMPARE(w->txtRTNum->text(), QStringLiteral("2"));
        QVERIFY(!w->txtRTNum->isEnabled());
        QCOMPARE(w->dtTransDate->date(), QDate(2024, 5, 2));
        QCOMPARE(w->txtTotalCost->text(), QString());
        QCOMPARE(rowCells(w->gridRet, 0), QStringList({"CA Num", "Item ID", "Item", "Recieved Qty", "Unit Cost",
                                                        "Return Qty", "Return Cost"}));

        QStringList listed;
        ui.onModal(pick_driver::act({.typed = QString(), .value = QStringLiteral("INV-100"), .listed = &listed}));
        QTest::mouseClick(w->cmdInvoice, Qt::LeftButton);
        QCOMPARE(listed, QStringList({"INV-100", "INV-200"}));   // no supplier yet: every posted report
        QCOMPARE(w->txtIVNum->text(), QStringLiteral("INV-100"));
        QCOMPARE(w->txtSupplierID->text(), QStringLiteral("1"));
        QCOMPARE(w->txtSupplier->text(), QStringLiteral("Meridian Medical Supply Co."));
        QCOMPARE(w->gridRet->Rows(), 3);
        QCOMPARE(rowCells(w->gridRet, 1), QStringList({"RR-1", "SP-1", "BOLT", "5.00", "250.00", "", ""}));
        QCOMPARE(rowCells(w->gridRet, 2), QStringList({"RR-1", "SP-2", "GASKET", "4.00", "100.00", "", ""}));

        ui.onModal(pick_driver::cancel());
        QTest::mouseClick(w->cmdInvoice, Qt::LeftButton);
        QCOMPARE(w->txtIVNum->text(), QString());
        QCOMPARE(w->txtSupplierID->text(), QStringLiteral("1"));
        QCOMPARE(w->txtSupplier->text(), QStringLiteral("Meridian Medical Supply Co."));
        QCOMPARE(w->gridRet->GetText(2, frmRetDetail::ColItemID), QStringLiteral("SP-2"));
        QCOMPARE(ui.unanswered(), 0);
    }

    // Return Cost is Return Qty times Unit Cost; the total sums every line,
    // whichever line was edited last.
    void returnCostsAndTotal_data() {
        QTest::addColumn<bool>("gasketFirst");
        QTest::newRow("bolts last") << true;
        QTest::newRow("gaskets last") << false;
    }
    void returnCostsAndTotal() {
        QFETCH(bool, gasketFirst);
        open();
        UiScript ui;
        auto w = entryWindow(QStringLiteral("NEW"));
        pickReport(*w, ui);
        if (gasketFirst) enterQty(*w, 2, QStringLiteral("1"));
        enterQty(*w, 1, QStringLiteral("3"));
        if (!gasketFirst) enterQty(*w, 2, QStringLiteral("1"));
        QCOMPARE(w->gridRet->GetText(1, frmRetDetail::ColReturnQty), QStringLiteral("3.00"));
        QCOMPARE(w->gridRet->GetText(1, frmRetDetail::ColReturnCost), QStringLiteral("750.00"));
        QCOMPARE(w->gridRet->GetText(2, frmRetDetail::ColReturnCost), QStringLiteral("100.00"));
        QCOMPARE(w->txtTotalCost->text(), QStringLiteral("850.00"));
        QVERIFY(ui.messages().isEmpty());
    }

    // A Return Qty that is negative, a fraction or more than received is
    // refused when the cell is left; the cell keeps its value.
    void returnQtyOutsideTheReceivedIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("negative") << "-1";
        QTest::newRow("fraction") << "2.5";
        QTest::newRow("received + 1") << "6";
        QTest::newRow("lone sign") << "+";
    }
    void returnQtyOutsideTheReceivedIsRefused() {
        QFETCH(QString, typed);
        open();
        UiScript ui;
        auto w = entryWindow(QStringLiteral("NEW"));
        pickReport(*w, ui);
        enterQty(*w, 1, QStringLiteral("2"));
        enterQty(*w, 1, typed);
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().text,
                 QStringLiteral("Return Qty must be a whole number from 0 to 5, the quantity received."));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Purchase Return"));
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(w->gridRet->GetText(1, frmRetDetail::ColReturnQty), QStringLiteral("2.00"));
        QCOMPARE(w->gridRet->GetText(1, frmRetDetail::ColReturnCost), QStringLiteral("500.00"));
        QCOMPARE(w->txtTotalCost->text(), QStringLiteral("500.00"));
    }

    // Save asks first; line 1 without a CA Num saves nothing and says
    // nothing; no Return Qty is "Saving not successful. " with the reason.
    void savesThatStoreNothing() {
        TestDatabase& t = open();
        UiScript ui;
        auto w = entryWindow(QStringLiteral("NEW"));
        ui.answer(Answer::No);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList({"Continue to Save this transaction?", "Continue to Save this transaction?"}));

        pickReport(*w, ui);
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Saving not successful. No Return Qty has been entered."));
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QVERIFY(w->isVisible());
        QCOMPARE(t.count(QStringLiteral("tbFACAHeader"), {{QStringLiteral("transType"), QStringLiteral("RET")}}), 0);
        QCOMPARE(ui.unanswered(), 0);
    }

    // Save stores the return and closes; Edit from the list opens it with
    // what the save wrote, and a second save keeps it under its number.
    void savedReturnOpensAsStored() {
        TestDatabase& t = open();
        UiScript ui;
        auto w = entryWindow(QStringLiteral("NEW"));
        pickReport(*w, ui);
        enterQty(*w, 1, QStringLiteral("3"));
        w->dtTransDate->setDate(QDate(2024, 4, 30));
        w->txtRemark->setPlainText(QStringLiteral("Supplier's mistake"));
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, kSaved);
        QCOMPARE(ui.lastMessage().icon, Icon::Information);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));

        frmRetHeader list;
        list.show();
        QCOMPARE(list.gridCA->CellText(1, frmRetHeader::ColRTNum), QStringLiteral("1"));
        QCOMPARE(list.gridCA->CellText(1, frmRetHeader::ColInvoice), QStringLiteral("INV-100"));
        QCOMPARE(list.gridCA->CellText(1, frmRetHeader::ColSupplier), QStringLiteral("Meridian Medical Supply Co."));
        QCOMPARE(list.gridCA->CellText(1, frmRetHeader::ColTransDate), QStringLiteral("04/30/2024"));
        QCOMPARE(list.gridCA->CellText(1, frmRetHeader::ColPurpose), QStringLiteral("Supplier's mistake"));

        QStringList header, line1, line2;
        QString total;
        QDate date;
        QList<bool> locked;
        ui.onModal([&](QDialog& d) {
            auto& e = static_cast<frmRetDetail&>(d);
            header = {e.txtRTNum->text(), e.txtSupplierID->text(), e.txtSupplier->text(), e.txtIVNum->text(),
                      e.txtRemark->toPlainText()};
            date = e.dtTransDate->date();
            total = e.txtTotalCost->text();
            line1 = rowCells(e.gridRet, 1);
            line2 = rowCells(e.gridRet, 2);
            for (QWidget* c : std::initializer_list<QWidget*>{e.cmdSupplier, e.cmdInvoice, e.cmdReset})
                locked << !c->isEnabled();
            enterQty(e, 2, QStringLiteral("2"));
            ui.answer(Answer::Yes);
            QTest::mouseClick(e.cmdSave, Qt::LeftButton);
        });
        list.button(QStringLiteral("EDIT"))->trigger();
        QCOMPARE(header, QStringList({"1", "1", "Meridian Medical Supply Co.", "INV-100", "Supplier's mistake"}));
        QCOMPARE(date, QDate(2024, 4, 30));
        QCOMPARE(total, QStringLiteral("750.00"));
        QCOMPARE(line1, QStringList({"RR-1", "SP-1", "BOLT", "5.00", "250.00", "3.00", "750.00"}));
        QCOMPARE(line2, QStringList({"RR-1", "SP-2", "GASKET", "4.00", "100.00", "0.00", "0.00"}));
        QCOMPARE(locked, QList<bool>({true, true, true}));
        QCOMPARE(ui.lastMessage().text, kSaved);
        QCOMPARE(t.count(QStringLiteral("tbFACAHeader"), {{QStringLiteral("transType"), QStringLiteral("RET")}}), 1);
        QCOMPARE(Decimal::fromDatabase(t->scalar(QStringLiteral("SELECT TotalCost FROM tbFACAHeader WHERE RTNum = '1'")), 2),
                 Decimal(950));
        QCOMPARE(ui.unanswered(), 0);
    }

    // The list shows what its entry window saved without a Refresh: a new
    // return, then the same return edited.
    void theListShowsWhatItsEntryWindowSaved() {
        open();
        UiScript ui;
        frmRetHeader list;
        list.show();
        QCOMPARE(list.gridCA->CellText(1, frmRetHeader::ColRTNum), QString());
        ui.onModal([&](QDialog& d) {
            auto& e = static_cast<frmRetDetail&>(d);
            pickReport(e, ui);
            enterQty(e, 1, QStringLiteral("3"));
            typeRemark(e, QStringLiteral("FIRST"));
            ui.answer(Answer::Yes);
            QTest::mouseClick(e.cmdSave, Qt::LeftButton);
        });
        list.button(QStringLiteral("NEW"))->trigger();
        QCOMPARE(ui.lastMessage().text, kSaved);
        QCOMPARE(list.gridCA->CellText(1, frmRetHeader::ColRTNum), QStringLiteral("1"));
        QCOMPARE(list.gridCA->CellText(1, frmRetHeader::ColPurpose), QStringLiteral("FIRST"));

        ui.onModal([&](QDialog& d) {
            auto& e = static_cast<frmRetDetail&>(d);
            typeRemark(e, QStringLiteral("SECOND"));
            ui.answer(Answer::Yes);
            QTest::mouseClick(e.cmdSave, Qt::LeftButton);
        });
        list.button(QStringLiteral("EDIT"))->trigger();
        QCOMPARE(ui.lastMessage().text, kSaved);
        QCOMPARE(list.gridCA->Rows(), 2);
        QCOMPARE(list.gridCA->CellText(1, frmRetHeader::ColPurpose), QStringLiteral("SECOND"));
        QCOMPARE(ui.unanswered(), 0);
    }

    // The return open in its edit window (2 gaskets, its remarks changed)
    // while another workstation that loaded it at the same time saves its
    // own edit (1 bolt, 1 gasket): the save that comes after is refused
    // naming the return and writes nothing, the earlier one stands; opened
    // again from the list, the window saves over it.
    void editAgainstAnotherSave_data() {
        QTest::addColumn<bool>("windowFirst");
        QTest::newRow("the other first") << false;
        QTest::newRow("the window first") << true;
    }
    void editAgainstAnotherSave() {
        QFETCH(bool, windowFirst);
        TestDatabase& t = open();
        const QString number = saveNew(t.db());   // 3 bolts, 1 gasket
        const QString again = QStringLiteral("Purchase return 1 was saved again on another workstation after this "
                                             "window loaded it; open it again to change it. Nothing was saved.");
        std::unique_ptr<Database> other = t.openAnother();
        pr::Entry theirs = entry({line(QStringLiteral("SP-1"), QStringLiteral("5.00"), QStringLiteral("250.00"),
                                       QStringLiteral("1")),
                                  line(QStringLiteral("SP-2"), QStringLiteral("4.00"), QStringLiteral("100.00"),
                                       QStringLiteral("1"))});
        theirs.mode = pr::SaveMode::Edit;
        theirs.number = number;
        theirs.purpose = QStringLiteral("OTHER");
        theirs.loaded = loaded(*other, number);

        UiScript ui;
        auto w = entryWindow(QStringLiteral("EDIT"), number);
        enterQty(*w, 2, QStringLiteral("2"));
        typeRemark(*w, QStringLiteral("WINDOW"));
        if (windowFirst) {
            ui.answer(Answer::Yes);
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QCOMPARE(ui.lastMessage().text, kSaved);
            const QStringList before = stored(t.db(), number);
            const pr::SaveOutcome out = pr::save(*other, theirs);
            QCOMPARE(out.kind, pr::SaveOutcome::Overtaken);
            QCOMPARE(out.error, again);
            QCOMPARE(stored(t.db(), number), before);
            QCOMPARE(before, QStringList({"WINDOW", "SP-1 3", "SP-2 2"}));
        } else {
            QCOMPARE(pr::save(*other, theirs).kind, pr::SaveOutcome::Saved);
            const QStringList before = stored(t.db(), number);
            ui.answer(Answer::Yes);
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QCOMPARE(ui.lastMessage().text, again);
            QCOMPARE(ui.lastMessage().icon, Icon::Critical);
            QVERIFY(w->isVisible());
            QCOMPARE(stored(t.db(), number), before);

            frmRetHeader list;
            list.show();
            QStringList shown;
            ui.onModal([&](QDialog& d) {
                auto& e = static_cast<frmRetDetail&>(d);
                shown = QStringList{e.txtRemark->toPlainText(), e.gridRet->GetText(1, frmRetDetail::ColReturnQty)};
                typeRemark(e, QStringLiteral("WINDOW"));
                ui.answer(Answer::Yes);
                QTest::mouseClick(e.cmdSave, Qt::LeftButton);
            });
            list.button(QStringLiteral("EDIT"))->trigger();
            QCOMPARE(shown, QStringList({"OTHER", "1.00"}));
            QCOMPARE(ui.lastMessage().text, kSaved);
            QCOMPARE(stored(t.db(), number), QStringList({"WINDOW", "SP-1 1", "SP-2 1"}));
        }
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(ui.unanswered(), 0);
    }

    // The list's Post: applied once with its message; Post, Cancel and Edit
    // of a posted return are refused in the list's words; Print does nothing.
    void listPostsAndRefuses() {
        TestDatabase& t = open();
        saveNew(t.db());
        UiScript ui;
        frmRetHeader list;
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("Purchase Returns"));
        list.button(QStringLiteral("PRINT"))->trigger();
        QVERIFY(ui.messages().isEmpty());
        list.button(QStringLiteral("POST"))->trigger();
        QCOMPARE(ui.texts(), QStringList({"Return Items are now posted to Stock Card."}));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Purchase Returns"));
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-1")), QStringLiteral("-3"));

        for (const char* key : {"POST", "CANCEL", "EDIT"}) list.button(QString::fromLatin1(key))->trigger();
        QCOMPARE(ui.texts().mid(1), QStringList({"Unable to post this transaction because its already POSTED.",
                                                 "Unable to cancel this transaction because its already POSTED.",
                                                 "Unable to edit this transaction because its already POSTED."}));
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-1")), QStringLiteral("-3"));
        QCOMPARE(flags(t.db(), QStringLiteral("1")), QStringLiteral("1/0 1/0 1/0"));
        QCOMPARE(ui.unanswered(), 0);
    }

    // The report cancelled on another workstation after the entry window
    // took its lines: the window's save is refused in words that name the
    // report, and stays open; the list's post of a return saved before is
    // refused the same way. Nothing is stored or posted.
    void reportCancelledMeanwhile() {
        TestDatabase& t = open();
        const QString saved = saveNew(t.db());
        UiScript ui;
        auto w = entryWindow(QStringLiteral("NEW"));
        pickReport(*w, ui);
        enterQty(*w, 1, QStringLiteral("1"));
        std::unique_ptr<Database> other = t.openAnother();
        QCOMPARE(receiving::cancelReport(*other, QStringLiteral("RR-1"), receiving::CancelFrom::Posted).kind,
                 receiving::StatusOutcome::Done);

        const QString cancelled = QStringLiteral(
            "Receiving report RR-1 was cancelled on another workstation after this return took its lines. ");
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, cancelled + QStringLiteral("Nothing was saved."));
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QVERIFY(w->isVisible());
        QCOMPARE(t.count(QStringLiteral("tbFACAHeader"), {{QStringLiteral("transType"), QStringLiteral("RET")}}), 1);

        frmRetHeader list;
        list.show();
        QCOMPARE(list.gridCA->CellText(1, frmRetHeader::ColRTNum), saved);
        list.button(QStringLiteral("POST"))->trigger();
        QCOMPARE(ui.lastMessage().text, cancelled + QStringLiteral("Nothing was posted."));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Purchase Returns"));
        QCOMPARE(flags(t.db(), saved), QStringLiteral("0/0 0/0 0/0"));
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-1")), QStringLiteral("NULL"));
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-2")), QStringLiteral("10"));
        QCOMPARE(t.count(QStringLiteral("tbFAAssetManager"), {{QStringLiteral("TransType"), QStringLiteral("RET")}}), 0);
        QCOMPARE(ui.unanswered(), 0);
    }

    // From the main window (its hidden items shown): the one list opens as a
    // child window; New, Save, Refresh and Post work end to end.
    void mainWindowOpensTheListEndToEnd() {
        TestDatabase& t = open();
        t.grantRights(kUser, {QStringLiteral("5")});   // the list's right, as "Stock Issuances"
        auto main = std::make_unique<mdiFixedAsset>();
        UiScript ui;
        // "Return Non FA Items" is live now that the list is built; "Purchase
        // Return" is kept disabled as well as hidden, so the test enables it.
        QAction* nonFA = main->findChild<QAction*>(QStringLiteral("mnuStockRT_NonFA"));
        nonFA->setVisible(true);
        QVERIFY(nonFA->isEnabled());
        QAction* purchaseReturn = main->findChild<QAction*>(QStringLiteral("mnuReturn"));
        purchaseReturn->setVisible(true);
        purchaseReturn->setEnabled(true);
        nonFA->trigger();
        purchaseReturn->trigger();
        const QList<frmRetHeader*> lists = main->findChildren<frmRetHeader*>();
        QCOMPARE(lists.size(), 1);
        frmRetHeader* list = lists.first();

        ui.onModal([&](QDialog& d) {
            auto& e = static_cast<frmRetDetail&>(d);
            pickReport(e, ui);
            enterQty(e, 2, QStringLiteral("4"));
            ui.answer(Answer::Yes);
            QTest::mouseClick(e.cmdSave, Qt::LeftButton);
        });
        list->button(QStringLiteral("NEW"))->trigger();
        QCOMPARE(ui.lastMessage().text, kSaved);
        list->button(QStringLiteral("REFRESH"))->trigger();
        QCOMPARE(list->gridCA->CellText(1, frmRetHeader::ColRTNum), QStringLiteral("1"));
        list->button(QStringLiteral("POST"))->trigger();
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Return Items are now posted to Stock Card."));
        QCOMPARE(onHand(t.db(), QStringLiteral("SP-2")), QStringLiteral("6"));
        QCOMPARE(t.count(QStringLiteral("tbFAAssetManager"), {{QStringLiteral("TransType"), QStringLiteral("RET")}}), 2);
        QCOMPARE(ui.unanswered(), 0);
        main.reset();
    }
};

QTEST_MAIN(TestReturnWindows)
#include "tst_returnwindows.moc"
