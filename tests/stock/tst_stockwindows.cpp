/*
 * Drives the stock windows as a clerk would, using QTest key and mouse events on a seeded test
 * database. The windows covered are the entry window frmWDDetail, its list frmWDHeader, the count
 * sheet, the materials list and the main window's rights. UiScript records the message boxes
 * shown, answers questions from its queued answers, and runs onModal handlers on the dialogs that
 * open. open() puts a fresh TestDatabase in m_db, which cleanup drops before resetRuntime, and
 * entry() builds an entry window for a given mode, class and number. Several tests also save
 * through si on a second connection to act as another workstation.
 */
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "GridDriver.h"
#include "PickListDriver.h"
#include "StockFixture.h"
#include "app/mdiFixedAsset.h"
#include "core/ErrorText.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "requests/frmRIVDetail.h"
#include "services/ctlGrid.h"
#include "stock/frmAssetMatrialsCountsheet.h"
#include "stock/frmAssetMatrialsMain.h"
#include "stock/frmWDDetail.h"
#include "stock/frmWDHeader.h"

using namespace fa;
using namespace stock_fixture;
using ui::Answer;
using ui::Icon;
using ui::UiScript;

namespace {

// Selecting all first makes the typed text replace the box's contents. An empty text is typed as a
// Backspace over the selection, and Return ends the entry as a clerk would.
void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Puts a line in the entry fields (as the item picker would) and clicks Add.
void addLine(frmWDDetail& w, const QString& item, const QString& qty, const QString& unitCost) {
    // The ID and name are set directly; the name follows the two seeded items, GASKET for SP-2 and
    // BOLT otherwise.
    w.txtItemID->setText(item);
    w.txtItem->setText(item == kTenItem ? QStringLiteral("GASKET") : QStringLiteral("BOLT"));
    retype(w.txtquantity, qty);
    retype(w.txtUnitCost, unitCost);
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
}

// The mode, class and number are set before Form_Load, which the edit tests show loading that
// document into the window. The window is shown so that focus and key events reach its boxes.
std::unique_ptr<frmWDDetail> entry(const QString& mode, const QString& cls, const QString& number = {}) {
    auto w = std::make_unique<frmWDDetail>();
    w->setTrans(mode);
    w->setTransClass(cls);
    w->setTransNum(number);
    w->Form_Load();
    w->show();
    return w;
}

// Rows are counted from 1 here, as in the grid's own calls, and the model from 0, hence row - 1.
// The background of column 1 is returned as a #rrggbb name.
QString colourOf(const ui::GridBase* grid, int row) {
    return grid->gridModel()->data(grid->gridModel()->index(row - 1, 1), Qt::BackgroundRole).value<QColor>().name();
}

}  // namespace

class TestStockWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Replaces any earlier database, so a test may call open() once per loop pass, as the class
    // loops below do. The returned reference stays valid until the next open() or cleanup.
    TestDatabase& open() {
        m_db = std::make_unique<TestDatabase>();
        prepare(*m_db);
        return *m_db;
    }

private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    void cleanup() {
        m_db.reset();
        resetRuntime();
    }

    // Save refuses an empty list and an empty number, the empty list first.
    void saveRefusesAnEmptyDocument() {
        open();
        // The third case lacks both the number and the lines and must show the empty-list message,
        // so the line check comes first.
        const struct {
            bool number, lines;
            const char* message;
        } cases[] = {{true, false, "No Items to withdraw. Unable to save transaction."},
                     {false, true, "No WD Num Generated. Unable to save transaction."},
                     {false, false, "No Items to withdraw. Unable to save transaction."}};
        for (const auto& c : cases) {
            auto w = entry(QStringLiteral("NEW"), QStringLiteral("WD"));
            // A new window proposes number 1 on the empty database; clearing the box is how an
            // empty number is produced.
            QCOMPARE(w->txtWDNum->text(), QStringLiteral("1"));
            UiScript ui;
            if (c.lines) addLine(*w, kTenItem, QStringLiteral("1"), QStringLiteral("5"));
            if (!c.number) w->txtWDNum->clear();
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QCOMPARE(ui.lastMessage().text, QString::fromLatin1(c.message));
            QCOMPARE(ui.lastMessage().title, QStringLiteral("Stock Withdrawals"));
            QCOMPARE(ui.lastMessage().icon, Icon::Critical);
            // No refusal may write a header.
            QCOMPARE(m_db->count(QStringLiteral("tbFAWDHeader")), 0);
        }
    }

    // Add refuses a line without item, quantity, cost or a whole quantity.
    void addRefusesIncompleteLines() {
        open();
        const struct {
            const char* item;
            const char* qty;
            const char* cost;
            const char* message;
        } cases[] = {{"", "1", "5", "Blank Item ID. Please fill up"},
                     {"SP-2", "0.4", "5", "Zero Quantity. Please fill up"},
                     {"SP-2", "2", "0", "Zero Withdrawal Cost. Please fill up Unit Cost to generate needed data."},
                     {"SP-2", "2.5", "5", "Quantity must be a whole number. Please correct the quantity."}};
        for (const auto& c : cases) {
            auto w = entry(QStringLiteral("NEW"), QStringLiteral("WD"));
            UiScript ui;
            addLine(*w, QString::fromLatin1(c.item), QString::fromLatin1(c.qty), QString::fromLatin1(c.cost));
            QCOMPARE(ui.texts(), QStringList{QString::fromLatin1(c.message)});
            QCOMPARE(ui.lastMessage().icon, Icon::Critical);
            // Rows() of 1 means no line was added; the edit tests show a document with one line as
            // 2.
            QCOMPARE(w->gridRIV->Rows(), 1);
        }
    }

    // Two lines (2 x 10.00 and 1 x 5.00): total 25.00, stored as saved; the
    // window is emptied with the next number; keys other than digits and one
    // point are dropped.
    void newWithdrawalIsTotalledAndSaved() {
        TestDatabase& t = open();
        auto w = entry(QStringLiteral("NEW"), QStringLiteral("WD"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Stock Withdrawals"));
        QCOMPARE(w->Label1->text(), QStringLiteral("Stock Withdrawals"));
        QVERIFY(!w->txtPropNo->isEnabled());
        QVERIFY(w->txtSupplierID->isEnabled());
        // The letter, the second point and the minus are dropped, leaving 1.2.
        retype(w->txtquantity, QStringLiteral("1a.2.-"));
        QCOMPARE(w->txtquantity->text(), QStringLiteral("1.2"));
        addLine(*w, kTenItem, QStringLiteral("2"), QStringLiteral("10"));
        addLine(*w, kNullItem, QStringLiteral("1"), QStringLiteral("5"));
        // ColWDCost shows the line cost 2 x 10 = 20.00, and the total adds the 5.00 line.
        QCOMPARE(w->gridRIV->CellText(1, frmWDDetail::ColWDCost), QStringLiteral("20.00"));
        QCOMPARE(w->txtTotalCost->text(), QStringLiteral("25.00"));
        // A line taken back for editing leaves the total.
        w->gridRIV->setRow(2);
        QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
        QCOMPARE(w->txtTotalCost->text(), QStringLiteral("20.00"));
        addLine(*w, kNullItem, QStringLiteral("1"), QStringLiteral("5"));

        UiScript ui;
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Transaction successfully Saved")});
        QCOMPARE(ui.lastMessage().icon, Icon::Information);
        QCOMPARE(Decimal::fromDatabase(t->scalar(QStringLiteral("SELECT totalCost FROM tbFAWDHeader WHERE WDNum = 1")), 2)
                     .toText(),
                 QStringLiteral("25.00"));
        // The ten item ends at 10 - 2 = 8. The window is then emptied for number 2, with a total
        // of 0.00.
        QCOMPARE(onHand(t.db(), kTenItem), QStringLiteral("8"));
        QCOMPARE(w->txtWDNum->text(), QStringLiteral("2"));
        QCOMPARE(w->gridRIV->Rows(), 1);
        QCOMPARE(w->txtTotalCost->text(), QStringLiteral("0.00"));
    }

    // An edited document is loaded, saved, and the window turns to "NEW":
    // the next document saved there changes on-hand like any new one. A
    // return of issued items is numbered and edited the same way.
    void editedDocumentsTurnTheWindowToNew() {
        // Each class gets a fresh database and a document 1 of 3 at 10.00 saved outside the
        // window. An edit then saves it unchanged, so the on-hand stays where the first save left
        // it (7 or 13).
        for (const QString& cls : {QStringLiteral("WD"), QStringLiteral("RT")}) {
            TestDatabase& t = open();
            const si::DocClass docClass = si::classOf(cls);
            si::save(t.db(), request(docClass, si::SaveMode::New, {}, {line(kTenItem, 3, "10.00")}));
            const QString stored = onHand(t.db(), kTenItem);

            auto w = entry(QStringLiteral("EDIT"), cls, QStringLiteral("1"));
            QCOMPARE(w->windowTitle(),
                     cls == QLatin1String("WD") ? QStringLiteral("Stock Withdrawals")
                                                : QStringLiteral("Return Issued Items to Stocks"));
            QCOMPARE(w->txtWDNum->text(), QStringLiteral("1"));
            QCOMPARE(w->txtPropNo->text(), QStringLiteral("P-77"));
            QCOMPARE(w->transType(), QStringLiteral("PR"));
            // Two grid rows for the one line, whose ColWDCost is 3 x 10.00.
            QCOMPARE(w->gridRIV->Rows(), 2);
            QCOMPARE(w->gridRIV->CellText(1, frmWDDetail::ColWDCost), QStringLiteral("30.00"));
            QCOMPARE(w->txtTotalCost->text(), QStringLiteral("30.00"));
            UiScript ui;
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QCOMPARE(ui.lastMessage().text, QStringLiteral("Transaction successfully Saved"));
            QCOMPARE(onHand(t.db(), kTenItem), stored);
            QCOMPARE(w->Trans(), QStringLiteral("NEW"));
            QCOMPARE(w->txtWDNum->text(), QStringLiteral("2"));

            // Now in NEW mode, a line of 1 is saved as document 2. A withdrawal gives 7 - 1 = 6, a
            // return 13 + 1 = 14, and either adds a second header.
            addLine(*w, kTenItem, QStringLiteral("1"), QStringLiteral("10"));
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QCOMPARE(onHand(t.db(), kTenItem), cls == QLatin1String("WD") ? QStringLiteral("6") : QStringLiteral("14"));
            QCOMPARE(t.count(cls == QLatin1String("WD") ? QStringLiteral("tbFAWDHeader") : QStringLiteral("tbFARTHeader")),
                     2);
        }
    }

    // A document open in its edit window, its line of 2 changed to 5, while
    // another workstation posts or cancels it from the list: a save after
    // that is refused, naming the document, and nothing is written or moved;
    // a save before it stands, and the document is posted or cancelled as
    // saved. Either way the stock card replays to the on-hand.
    void editAgainstAPostOrCancel_data() {
        // Eight rows: each class, with a post or a cancel, done before or after the window's save.
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("savedFirst");
        for (const char* cls : {"WD", "RT"})
            for (const char* action : {"post", "cancel"})
                for (const bool savedFirst : {false, true})
                    QTest::addRow("%s %s, %s", cls, action, savedFirst ? "saved first" : "then saved")
                        << QString::fromLatin1(cls) << QString::fromLatin1(action) << savedFirst;
    }
    // The window edits document 1's line from 2 to 5, while a second connection from openAnother
    // posts or cancels the same document.
    void editAgainstAPostOrCancel() {
        QFETCH(QString, cls);
        QFETCH(QString, action);
        QFETCH(bool, savedFirst);
        TestDatabase& t = open();
        const si::DocClass docClass = si::classOf(cls);
        const bool withdrawal = docClass == si::DocClass::Withdrawal;
        si::save(t.db(), request(docClass, si::SaveMode::New, {}, {line(kTenItem, 2, "10.00")}));

        auto w = entry(QStringLiteral("EDIT"), cls, QStringLiteral("1"));
        w->gridRIV->setRow(1);
        QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
        addLine(*w, kTenItem, QStringLiteral("5"), QStringLiteral("10"));
        std::unique_ptr<Database> other = t.openAnother();
        const auto otherWorkstation = [&] {
            return action == QLatin1String("post") ? si::post(*other, docClass, QStringLiteral("1"))
                                                   : si::cancel(*other, docClass, QStringLiteral("1"));
        };
        UiScript ui;
        // When the other workstation acts first, it does so between the window's load and its
        // save, so the save must be refused. When the window saves first, the post or cancel that
        // follows must still succeed.
        if (!savedFirst) QVERIFY(otherWorkstation());
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        if (savedFirst) QVERIFY(otherWorkstation());

        // The quantity that stands is 5 if the window saved first and 2 otherwise. The on-hand is
        // 10 - stored for a withdrawal and 10 + stored for a return, for example 5 or 8 for a
        // withdrawal.
        const int stored = savedFirst ? 5 : 2;
        QCOMPARE(ui.texts(), QStringList(savedFirst ? QStringLiteral("Transaction successfully Saved")
                                                    : QStringLiteral("%1 1 was %2 on another workstation after this "
                                                                     "window loaded it. Nothing was saved.")
                                                          .arg(withdrawal ? QStringLiteral("Withdrawal")
                                                                          : QStringLiteral("Return of issued items"),
                                                               action == QLatin1String("post")
                                                                   ? QStringLiteral("posted")
                                                                   : QStringLiteral("cancelled"))));
        const QString onHandNow = QString::number(withdrawal ? 10 - stored : 10 + stored);
        QCOMPARE(onHand(t.db(), kTenItem), onHandNow);
        QCOMPARE(QString::number(replay(t.db(), {{kTenItem, 10}}).value(kTenItem)), onHandNow);
        const QString details = withdrawal ? QStringLiteral("tbFAWDDetails") : QStringLiteral("tbFARTDetails");
        QCOMPARE(Decimal::fromDatabase(t->scalar(QStringLiteral("SELECT SUM(Quantity) FROM ") + details), 0), Decimal(stored));
        // The first save's row; an edit adds its reversal and its new line.
        QCOMPARE(t.count(QStringLiteral("tbFAStockCard")), savedFirst ? 3 : 1);
        // Whichever came first, the other workstation's flag makes the document refuse edits.
        QCOMPARE(si::editRefusal(t.db(), docClass, QStringLiteral("1")),
                 action == QLatin1String("post") ? QStringLiteral("POSTED") : QStringLiteral("CANCELLED"));
        // A refused window keeps the clerk's lines for another look.
        QCOMPARE(w->Trans(), savedFirst ? QStringLiteral("NEW") : QStringLiteral("EDIT"));
        // A successful save empties the window to its single row; a refused one keeps the line the
        // clerk changed.
        QCOMPARE(w->gridRIV->Rows(), savedFirst ? 1 : 2);
    }

    // The document open in its edit window (its line of 2 made 5, its
    // purpose changed) while another workstation that loaded it at the same
    // time saves its own edit (a line of 4): the save that comes after is
    // refused naming the document and writes or moves nothing, the earlier
    // one stands; opened again from the list, the window saves over it. The
    // stock card replays to the on-hand either way.
    void editAgainstAnotherSave_data() {
        // Four rows: each class, with either the window or the other workstation saving first.
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("windowFirst");
        for (const char* cls : {"WD", "RT"})
            for (const bool windowFirst : {false, true})
                QTest::addRow("%s, %s", cls, windowFirst ? "the window first" : "the other first")
                    << QString::fromLatin1(cls) << windowFirst;
    }
    // Both sides edit document 1, first saved as 2 at 10.00. The window makes it 5 with purpose
    // WINDOW, and the other connection makes it 4 with purpose OTHER. Whichever saves second gets
    // the saved-again refusal and changes none of the ledgers.
    void editAgainstAnotherSave() {
        QFETCH(QString, cls);
        QFETCH(bool, windowFirst);
        TestDatabase& t = open();
        const si::DocClass docClass = si::classOf(cls);
        const bool withdrawal = docClass == si::DocClass::Withdrawal;
        si::save(t.db(), request(docClass, si::SaveMode::New, {}, {line(kTenItem, 2, "10.00")}));
        const QString header = withdrawal ? QStringLiteral("tbFAWDHeader") : QStringLiteral("tbFARTHeader");
        const QString details = withdrawal ? QStringLiteral("tbFAWDDetails") : QStringLiteral("tbFARTDetails");
        // The document's purpose and quantity, its lines, the stock card's rows and the on-hand.
        const auto ledgers = [&] {
            const QVariant quantity = t->scalar(QStringLiteral("SELECT SUM(Quantity) FROM ") + details);
            return QStringList{t->scalar(QStringLiteral("SELECT Purpose FROM ") + header).toString(),
                               Decimal::fromDatabase(quantity, 0).toText(), QString::number(t.count(details)),
                               QString::number(t.count(QStringLiteral("tbFAStockCard"))), onHand(t.db(), kTenItem)};
        };
        // Select-all followed by typing replaces the purpose; no Return is sent.
        const auto typePurpose = [](frmWDDetail& w, const QString& text) {
            w.txtPurpose->setFocus();
            w.txtPurpose->selectAll();
            QTest::keyClicks(w.txtPurpose, text);
        };
        const QString saved = QStringLiteral("Transaction successfully Saved");
        const QString again = (withdrawal ? QStringLiteral("Withdrawal") : QStringLiteral("Return of issued items")) +
                              QStringLiteral(" 1 was saved again on another workstation after this window loaded it; "
                                             "open it again to change it. Nothing was saved.");

        std::unique_ptr<Database> other = t.openAnother();
        si::SaveRequest theirs =
            request(docClass, si::SaveMode::Edit, QStringLiteral("1"), {line(kTenItem, 4, "10.00")});
        theirs.document.purpose = QStringLiteral("OTHER");
        // The other workstation's snapshot is read before the window loads the document, so both
        // start from the same saved version.
        theirs.loaded = loaded(*other, docClass, QStringLiteral("1"));
        const auto otherSaves = [&]() -> QString {
            try {
                si::save(*other, theirs);
                return {};
            } catch (const std::exception& e) {
                // errorText gives the text the window would show, so both sides can be checked
                // against the same message.
                return errorText(e);
            }
        };

        auto w = entry(QStringLiteral("EDIT"), cls, QStringLiteral("1"));
        w->gridRIV->setRow(1);
        QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
        addLine(*w, kTenItem, QStringLiteral("5"), QStringLiteral("10"));
        typePurpose(*w, QStringLiteral("WINDOW"));
        UiScript ui;
        if (windowFirst) {
            // Window first: its save stands, and the other side's later save is refused with the
            // ledgers unchanged.
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QCOMPARE(ui.texts(), QStringList{saved});
            const QStringList before = ledgers();
            QCOMPARE(otherSaves(), again);
            QCOMPARE(ledgers(), before);
        } else {
            // Other first: its edit stands, and the window's save, which rests on the older load,
            // is refused.
            QCOMPARE(otherSaves(), QString());
            const QStringList before = ledgers();
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QCOMPARE(ui.texts(), QStringList{again});
            QCOMPARE(ui.lastMessage().icon, Icon::Critical);
            QCOMPARE(ledgers(), before);
            // The refused window keeps the clerk's work.
            QCOMPARE(w->Trans(), QStringLiteral("EDIT"));
            QCOMPARE(w->gridRIV->CellText(1, frmWDDetail::ColQuantity), QStringLiteral("5"));

            // Reopening from the list loads the other workstation's version, OTHER with 4. The
            // handler sets the purpose to WINDOW again and saves, which now succeeds because it
            // rests on a fresh load.
            frmWDHeader list;
            list.setTransClass(cls);
            QString shown;
            ui.onModal([&](QDialog& d) {
                // This cast relies on the list opening the entry window as its modal dialog.
                auto& e = static_cast<frmWDDetail&>(d);
                shown = e.txtPurpose->text() + QLatin1Char(' ') + e.gridRIV->CellText(1, frmWDDetail::ColQuantity);
                typePurpose(e, QStringLiteral("WINDOW"));
                QTest::mouseClick(e.cmdSave, Qt::LeftButton);
                d.reject();
            });
            // Row 1 of the list is document 1, the only document.
            list.gridRIV->setRow(1);
            list.button(QStringLiteral("EDIT"))->trigger();
            QCOMPARE(shown, QStringLiteral("OTHER 4"));
            QCOMPARE(ui.lastMessage().text, saved);
        }
        // In both orders the final purpose is WINDOW. The quantity is 5 when the window saved
        // first; otherwise it is 4, from the other workstation's line kept by the reopened window.
        // A return, for example, then has 10 + 4 = 14.
        const int stored = windowFirst ? 5 : 4;
        const QString onHandNow = QString::number(withdrawal ? 10 - stored : 10 + stored);
        QCOMPARE(ledgers().mid(0, 2), QStringList({QStringLiteral("WINDOW"), QString::number(stored)}));
        QCOMPARE(onHand(t.db(), kTenItem), onHandNow);
        QCOMPARE(QString::number(replay(t.db(), {{kTenItem, 10}}).value(kTenItem)), onHandNow);
        // No transaction was left open by the refused save.
        QCOMPARE(t->transactionDepth(), 0);
    }

    // The item picker fills the unit cost and on-hand from the item master.
    void itemPickerFillsCostAndOnHand() {
        open();
        auto w = entry(QStringLiteral("NEW"), QStringLiteral("WD"));
        UiScript ui;
        // The scripted picker chooses SP-2, and the window takes its unit cost 10.00 and on-hand
        // 10.
        ui.onModal(pick_driver::choose(kTenItem, 2));
        QTest::mouseClick(w->cmdItem, Qt::LeftButton);
        QCOMPARE(w->txtItemID->text(), kTenItem);
        QCOMPARE(w->txtUnitCost->text(), QStringLiteral("10.00"));
        QCOMPARE(w->txtOnHand->text(), QStringLiteral("10"));
        // A cancelled pick clears the item and resets the unit cost to 0.
        ui.onModal(pick_driver::cancel());
        QTest::mouseClick(w->cmdItem, Qt::LeftButton);
        QCOMPARE(w->txtItemID->text(), QString());
        QCOMPARE(w->txtUnitCost->text(), QStringLiteral("0"));
    }

    // The list: Edit of posted, cancelled and both-flagged documents is
    // refused; Post and Cancel set their flags after Yes; nothing happens
    // without a selection; the check boxes act at the next reload.
    void listRefusesEditsAndSetsFlags() {
        TestDatabase& t = open();
        // Four withdrawals of 1 leave 6 on hand. The flags are then set by SQL on the headers
        // only, so their detail lines stay unflagged.
        for (int i = 0; i < 4; ++i)
            si::save(t.db(), request(si::DocClass::Withdrawal, si::SaveMode::New, {}, {line(kTenItem, 1, "1.00")}));
        t->exec(QStringLiteral("UPDATE tbFAWDHeader SET Posted = 1 WHERE WDNum IN (2, 4)"));
        t->exec(QStringLiteral("UPDATE tbFAWDHeader SET Cancelled = 1 WHERE WDNum IN (3, 4)"));

        frmWDHeader list;
        // The class is given in lower case and still produces the withdrawal title.
        list.setTransClass(QStringLiteral("wd"));
        QCOMPARE(list.windowTitle(), QStringLiteral("Stock Withdrawals"));
        QCOMPARE(list.gridRIV->Rows(), 2);   // only the open one
        list.chkShowPosted->setChecked(true);
        list.chkShowCancelled->setChecked(true);
        QCOMPARE(list.gridRIV->Rows(), 2);   // until the next reload
        // After REFRESH all four documents show, newest first, so row 1 is document 4 and row 4 is
        // document 1.
        list.button(QStringLiteral("REFRESH"))->trigger();
        QCOMPARE(list.gridRIV->Rows(), 5);
        QCOMPARE(list.gridRIV->CellText(1, frmWDHeader::ColNumber), QStringLiteral("4"));

        const struct {
            int row;
            const char* status;
        } refusals[] = {{1, "POSTED"}, {2, "CANCELLED"}, {3, "POSTED"}};
        for (const auto& r : refusals) {
            UiScript ui;
            list.gridRIV->setRow(r.row);
            list.button(QStringLiteral("EDIT"))->trigger();
            QCOMPARE(ui.texts(), QStringList{QStringLiteral("Unable to edit this transaction because its already ") +
                                             QString::fromLatin1(r.status) + QLatin1Char('.')});
            QCOMPARE(ui.unanswered(), 0);
        }
        {
            UiScript ui;
            QString opened;
            // The open document 1 opens in an EDIT window with its number, and the handler closes
            // it at once.
            ui.onModal([&](QDialog& d) {
                if (auto* e = qobject_cast<frmWDDetail*>(&d)) opened = e->Trans() + QLatin1Char(' ') + e->txtWDNum->text();
                d.reject();
            });
            list.gridRIV->setRow(4);
            list.button(QStringLiteral("EDIT"))->trigger();
            QCOMPARE(opened, QStringLiteral("EDIT 1"));
        }
        {
            UiScript ui;
            // Answers are used in order: No to the first POST of document 1, which posts nothing;
            // Yes to the second POST; and Yes to cancelling document 2, although it is posted.
            ui.answer(Answer::No).answer(Answer::Yes).answer(Answer::Yes);
            list.gridRIV->setRow(4);   // document 1
            list.button(QStringLiteral("POST"))->trigger();
            QCOMPARE(t.count(QStringLiteral("tbFAWDHeader"), {{QStringLiteral("Posted"), 1}}), 2);
            list.gridRIV->setRow(4);
            list.button(QStringLiteral("POST"))->trigger();
            QCOMPARE(ui.messages().first().text, QStringLiteral("Are ou sure you want to post this Transaction"));
            list.gridRIV->setRow(3);   // document 2, posted
            list.button(QStringLiteral("CANCEL"))->trigger();
            QCOMPARE(ui.messages().last().text, QStringLiteral("Are ou sure you want to cancel this Transaction"));
        }
        // Posted headers are now 2, 4 and 1; cancelled headers are 3, 4 and 2. The details carry
        // only the flags the window set, one each, because the SQL above touched headers only.
        // Stock and the card's four rows are unchanged.
        QCOMPARE(t.count(QStringLiteral("tbFAWDHeader"), {{QStringLiteral("Posted"), 1}}), 3);
        QCOMPARE(t.count(QStringLiteral("tbFAWDDetails"), {{QStringLiteral("Posted"), 1}}), 1);
        QCOMPARE(t.count(QStringLiteral("tbFAWDHeader"), {{QStringLiteral("Cancelled"), 1}}), 3);
        QCOMPARE(t.count(QStringLiteral("tbFAWDDetails"), {{QStringLiteral("Cancelled"), 1}}), 1);
        QCOMPARE(onHand(t.db(), kTenItem), QStringLiteral("6"));
        QCOMPARE(t.count(QStringLiteral("tbFAStockCard")), 4);

        // An empty list: Edit, Post and Cancel do nothing.
        frmWDHeader returns;
        // The return list is empty. With no row selected, the three buttons show nothing and ask
        // nothing.
        returns.setTransClass(QStringLiteral("RT"));
        QCOMPARE(returns.windowTitle(), QStringLiteral("Return Issued Items to Stocks"));
        UiScript ui;
        for (const char* key : {"EDIT", "POST", "CANCEL"}) returns.button(QString::fromLatin1(key))->trigger();
        QCOMPARE(ui.messages().size(), 0);
        QCOMPARE(ui.unanswered(), 0);
    }

    // The count sheet: No writes nothing; a blank row in the middle is
    // skipped and the later rows written; a "+" is refused naming its row.
    void countSheetSavesCheckedCounts() {
        TestDatabase& t = open();
        // The sheet opens with the second edit type checked, showing ctlGrid1 with the two seeded
        // items ordered by name, BOLT first.
        frmAssetMatrialsCountsheet sheet;
        sheet.show();
        QVERIFY(sheet.optEditType[1]->isChecked());
        QVERIFY(sheet.ctlGrid1->isVisible());
        QCOMPARE(sheet.GridRows(), 2);
        QCOMPARE(sheet.ctlGrid1->GetText(1, 2), QStringLiteral("BOLT"));
        GridDriver grid(sheet.ctlGrid1);
        // Typing 7.5 into row 2's on-hand column displays 7.50.
        grid.moveTo(2, frmAssetMatrialsCountsheet::ColOnHand);
        grid.type(QStringLiteral("7.5"));
        grid.enter();
        QCOMPARE(sheet.ctlGrid1->GetText(2, 3), QStringLiteral("7.50"));

        {
            UiScript ui;
            // Answering No to the confirmation writes nothing.
            ui.answer(Answer::No);
            sheet.button(QStringLiteral("SAVE"))->trigger();
            QCOMPARE(ui.lastMessage().text, QStringLiteral("Update Materials/Spareparts Items Current Onhand?"));
            QCOMPARE(ui.lastMessage().title, QStringLiteral("Materials/Spare Parts Countsheet "));
            QCOMPARE(ui.lastMessage().defaultButton, Answer::No);   // Enter overwrites nothing
            QCOMPARE(t.count(QStringLiteral("tbFAStockCard")), 0);
        }
        {
            // A + in row 1 is refused with a message naming that row, and nothing is written,
            // although row 2 holds a valid count.
            sheet.ctlGrid1->SetText(1, 3, QStringLiteral("+"));
            UiScript ui;
            ui.answer(Answer::Yes);
            sheet.button(QStringLiteral("SAVE"))->trigger();
            QCOMPARE(ui.lastMessage().text, QStringLiteral("The count of row 1 (SP-1) is not a number. Nothing was saved."));
            QCOMPARE(t.count(QStringLiteral("tbFAStockCard")), 0);
        }
        {
            // A blank row between two items, and the one Enter added after the last.
            sheet.ctlGrid1->InsertRow(2);
            // Row 1 now counts 4. The rows are SP-1, the inserted blank, SP-2, and the empty row
            // 4.
            sheet.ctlGrid1->SetText(1, 3, QStringLiteral("4"));
            QCOMPARE(sheet.GridRows(), 4);
            QVERIFY(sheet.gridItemID(4).isEmpty());
            UiScript ui;
            ui.answer(Answer::Yes);
            sheet.button(QStringLiteral("SAVE"))->trigger();
            QCOMPARE(ui.texts(), QStringList({QStringLiteral("Update Materials/Spareparts Items Current Onhand?"),
                                              QStringLiteral("Update Complete!")}));
        }
        // Two stock-card rows, one per counted item: SP-1 set to 4, and SP-2's 7.5 rounded to the
        // even 8.
        QCOMPARE(t.count(QStringLiteral("tbFAStockCard")), 2);
        QCOMPARE(onHand(t.db(), kNullItem), QStringLiteral("4"));
        QCOMPARE(onHand(t.db(), kTenItem), QStringLiteral("8"));
    }

    // The search lists the items whose name or code begins with the text;
    // rows are coloured by their on-hand in both modes.
    void countSheetSearchAndColours() {
        TestDatabase& t = open();
        // The added on-hands of -2 and 0 put a negative row and a zero row beside the seeded NULL
        // and 10.
        addItem(t, QStringLiteral("X-1"), QStringLiteral("NUT BOLT"), -2);
        addItem(t, QStringLiteral("X-2"), QStringLiteral("O-RING"), 0);
        frmAssetMatrialsCountsheet sheet;
        sheet.show();
        // BO matches BOLT only, because NUT BOLT holds it past the start.
        QTest::keyClicks(sheet.txtItemCode, QStringLiteral("BO"));
        QCOMPARE(sheet.GridRows(), 1);
        QCOMPARE(sheet.gridItemID(1), kNullItem);
        sheet.txtItemCode->clear();
        QCOMPARE(sheet.GridRows(), 4);

        for (ui::GridBase* grid : {static_cast<ui::GridBase*>(sheet.ctlGrid1), static_cast<ui::GridBase*>(sheet.grid)}) {
            // The same colours must appear in the other edit type's grid, which the first option
            // selects.
            if (grid == sheet.grid) QTest::mouseClick(sheet.optEditType[0], Qt::LeftButton);
            QVERIFY(grid->isVisible());
            // BOLT (NULL: 0), GASKET (10), NUT BOLT (-2), O-RING (0), by name.
            QCOMPARE(colourOf(grid, 1), QStringLiteral("#c0c0ff"));
            QCOMPARE(colourOf(grid, 2), QStringLiteral("#ffffff"));
            QCOMPARE(colourOf(grid, 3), QStringLiteral("#ff8080"));
            QCOMPARE(colourOf(grid, 4), QStringLiteral("#c0c0ff"));
        }
        // No item found: one empty row, and a save writes nothing and says nothing more.
        QTest::keyClicks(sheet.txtItemCode, QStringLiteral("ZZZ"));
        QCOMPARE(sheet.GridRows(), 1);
        UiScript ui;
        ui.answer(Answer::Yes);
        sheet.button(QStringLiteral("SAVE"))->trigger();
        // The only message is the confirmation; no completion message follows a save with nothing
        // to write.
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(t.count(QStringLiteral("tbFAStockCard")), 0);
    }

    // The materials list opens a new requisition and the count sheet.
    void materialsListOpensRequisitionAndCountSheet() {
        // The count sheet's right, and the purchase requests' for a new requisition.
        open().grantRights(kUser, {QStringLiteral("4"), QStringLiteral("1")});
        // The list shows the two seeded items.
        frmAssetMatrialsMain list;
        QCOMPARE(list.windowTitle(), QStringLiteral("Maintenance Materials Manager"));
        QCOMPARE(list.GridRows(), 2);
        UiScript ui;
        QString requisition;
        bool countSheet = false;
        // Two handlers for the two dialogs opened below. The first reads the action of a
        // requisition window found inside the dialog; the second notes whether the dialog is the
        // count sheet. Both close their dialog.
        ui.onModal([&](QDialog& d) {
            if (auto* r = d.findChild<frmRIVDetail*>()) requisition = r->action();
            d.reject();
        });
        ui.onModal([&](QDialog& d) {
            countSheet = qobject_cast<frmAssetMatrialsCountsheet*>(&d) != nullptr;
            d.reject();
        });
        list.button(QStringLiteral("PURCREQ"))->trigger();
        list.button(QStringLiteral("MATCOUNT"))->trigger();
        // The remaining buttons are triggered as well, and afterwards no question may be left
        // unanswered.
        for (const char* key : {"STOCKREQ", "RETSUP", "PRINTCOUNT"}) list.button(QString::fromLatin1(key))->trigger();
        QCOMPARE(requisition, QStringLiteral("ADD"));
        QVERIFY(countSheet);
        QCOMPARE(ui.unanswered(), 0);
    }

    // In the main window the stock issues follow right 5 and the count
    // sheet right 4; the items open their windows modally, the stock list
    // with its class, and only with right 5 (also from the hidden "Stock"
    // menu, which no right governs).
    void mainWindowItemsFollowTheirRights() {
        // Each pass opens a fresh database that grants only right 5, or only right 4, to the
        // test's user.
        for (const QString& right : {QStringLiteral("5"), QStringLiteral("4")}) {
            TestDatabase& t = open();
            t->exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) VALUES (:u, :a, 1)"),
                    {{QStringLiteral(":u"), kUser}, {QStringLiteral(":a"), right}});
            auto main = std::make_unique<mdiFixedAsset>();
            // Looks the item up as a menu action first, then as a button of the main window.
            auto state = [&](const char* name) {
                QAction* a = main->findChild<QAction*>(QString::fromLatin1(name));
                if (!a) a = main->button(QString::fromLatin1(name));
                a->setVisible(true);   // a hidden item is never enabled
                return a->isEnabled();
            };
            // Right 5 enables the stock issue menu and the WD button, and right 4 the materials
            // manager. mnuStockWD and mnuFASpareItemManager are enabled under either right.
            QCOMPARE(state("mnuStockIssue"), right == QLatin1String("5"));
            QCOMPARE(state("WD"), right == QLatin1String("5"));
            QCOMPARE(state("mnuFAManage"), right == QLatin1String("4"));
            QVERIFY(state("mnuStockWD"));
            QVERIFY(state("mnuFASpareItemManager"));

            UiScript ui;
            QStringList opened;
            // One handler per list window expected, each recording the window's class and closing
            // it.
            ui.onModal([&](QDialog& d) {
                if (auto* l = qobject_cast<frmWDHeader*>(&d)) opened << l->TransClass();
                d.reject();
            });
            ui.onModal([&](QDialog& d) {
                if (auto* l = qobject_cast<frmWDHeader*>(&d)) opened << l->TransClass();
                d.reject();
            });
            main->findChild<QAction*>(QStringLiteral("mnuStockWD"))->trigger();
            main->findChild<QAction*>(QStringLiteral("mnuStockRTsub"))->trigger();
            // Only with right 5 do the two menu items open lists, WD then RT; with right 4 neither
            // opens anything.
            QCOMPARE(opened, right == QLatin1String("5") ? QStringList({QStringLiteral("WD"), QStringLiteral("RT")})
                                                         : QStringList());
            // The main window is destroyed before the next pass's open() replaces the database.
            main.reset();
        }
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestStockWindows)
#include "tst_stockwindows.moc"
