/*
 * Drives the requisition windows through simulated clicks and keys: the `frmRIVDetail` entry
 * window, the `frmRIVHeader` list, and the two main windows that open the list. `UiScript` records
 * each message shown and supplies the queued answers to questions, and `onModal` runs a callback
 * on the next modal dialog, such as the item picker, the edit dialog or the report preview.
 * `GridDriver` and `pick_driver` steer the grid and the item picker. Each test calls `open` for a
 * fresh signed-in database with the access rights it needs, and cleanup resets the runtime and
 * drops that database.
 */
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "../reporting/ReportTestKit.h"
#include "GridDriver.h"
#include "PickListDriver.h"
#include "RequestFixture.h"
#include "app/mdiFixedAsset.h"
#include "app/mfrmRequestsForm.h"
#include "platform/reporting/Report.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "requests/frmRIVDetail.h"
#include "requests/frmRIVHeader.h"
#include "services/ctlGrid.h"

using namespace fa;
using namespace request_fixture;
using ui::Icon;
using ui::UiScript;

namespace {

void grant(TestDatabase& t, const QStringList& rights) {
    // Inserts one access row for the signed-in user for each right id given, each with CanAccess
    // set to 1.
    for (const QString& right : rights)
        t->exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) VALUES (:u, :a, 1)"),
                {{QStringLiteral(":u"), kUser}, {QStringLiteral(":a"), right}});
}

// An item of the item master with a unit and a specification.
QString anItem(TestDatabase& t) {
    // Takes the lowest code among active items that have both a unit and a non-empty
    // specification, so picking it fills every field the add checks.
    return t->scalar(QStringLiteral("SELECT MIN(ItemCode) FROM tbFAMaster WHERE Active = 1 AND UomID IS NOT NULL "
                                    "AND COALESCE(Specification, '') <> ''"))
        .toString();
}

void retype(QLineEdit* box, const QString& text) {
    // Selecting all first makes the typed keys replace the box's text instead of adding to it;
    // typing through key events lets the box change the text as it would for a user.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Picks `code` with the item picker and adds it with the quantity and cost.
void addItem(frmRIVDetail& w, UiScript& ui, const QString& code, const QString& qty, const QString& cost) {
    // The picker is modal, so the handler is queued before the click that opens it.
    ui.onModal(pick_driver::choose(code, 2));
    QTest::mouseClick(w.cmdItem, Qt::LeftButton);
    retype(w.txtQuantity, qty);
    QTest::keyClick(w.txtQuantity, Qt::Key_Return);
    retype(w.txtUnitCost, cost);
    // Return in the unit cost box adds the line, after which the grid has one more row.
    QTest::keyClick(w.txtUnitCost, Qt::Key_Return);
}

}  // namespace

class TestRequestWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Replaces any earlier database; the returned reference is valid until the next `open` or
    // cleanup.
    TestDatabase& open(const QStringList& rights = {}) {
        m_db = std::make_unique<TestDatabase>();
        signIn(*m_db);
        grant(*m_db, rights);
        return *m_db;
    }

private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
    }
    void cleanup() {
        resetRuntime();
        m_db.reset();
    }

    // The add refuses an incomplete entry with its message, in this order,
    // and leaves the focus where the entry can be put right.
    void addingChecksTheEntry_data() {
        // Each row blanks exactly one field and fills the rest, so the message shown belongs to
        // that field alone.
        QTest::addColumn<QStringList>("entry");   // item, specification, unit id, quantity, unit cost
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // An empty focus value means the row does not check which widget gets the focus.
        QTest::newRow("item") << QStringList({"", "S", "U", "1", "1"}) << "Item is left blank." << "";
        QTest::newRow("specification") << QStringList({"I", " ", "U", "1", "1"}) << "Specification is left blank."
                                       << "txtSpecification";
        // A missing unit sends the focus to the item box, since the unit is filled by picking an
        // item.
        QTest::newRow("unit") << QStringList({"I", "S", "", "1", "1"}) << "Unit of measure is left blank." << "txtItem";
        QTest::newRow("quantity") << QStringList({"I", "S", "U", "", "1"}) << "Quantity is left blank."
                                  << "txtQuantity";
        // "000" is not blank, so it gets the greater-than-zero message instead of the blank one.
        QTest::newRow("quantity 000") << QStringList({"I", "S", "U", "000", "1"})
                                      << "Please enter quantity greater than zero." << "txtQuantity";
        QTest::newRow("unit cost") << QStringList({"I", "S", "U", "2", " "}) << "Unit cost is left blank."
                                   << "txtUnitCost";
    }
    void addingChecksTheEntry() {
        QFETCH(QStringList, entry);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        open();
        UiScript ui;
        frmRIVDetail w;
        w.open(QStringLiteral("ADD"));
        w.show();
        // The window must be active for the focus check at the end to mean anything.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtItem->setText(entry[0]);
        w.txtSpecification->setPlainText(entry[1]);
        w.txtUOMID->setText(entry[2]);
        w.txtQuantity->setText(entry[3]);
        w.txtUnitCost->setText(entry[4]);
        w.cmdAdd->setFocus();
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        // Exactly one message, a warning titled "Message".
        QCOMPARE(ui.texts(), QStringList{message});
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
        QCOMPARE(ui.lastMessage().icon, Icon::Warning);
        if (!focus.isEmpty()) QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // The grid still has its two rows with no line, where one added line makes three, and save
        // stays disabled.
        QCOMPARE(w.gridRIV->Rows(), 2);
        QVERIFY(!w.cmdSave->isEnabled());
    }

    // A new window as the user finds it; lines added, taken back by picking
    // the same item or by double-click, and removed.
    void linesAreAddedTakenBackAndRemoved() {
        TestDatabase& t = open();
        const QString code = anItem(t);
        UiScript ui;
        frmRIVDetail w;
        w.open(QStringLiteral("ADD"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A new window shows "NEW" as its number, the signed-in user and their department, and the
        // server date 2024-05-02.
        QCOMPARE(w.txtRIVNum->text(), QStringLiteral("NEW"));
        QCOMPARE(w.txtRequisitionerID->text(), kUser);
        QCOMPARE(w.txtDepartmentID->text(), departmentOf(t.db(), kUser));
        QCOMPARE(w.dtRIVDate->date(), QDate(2024, 5, 2));
        QCOMPARE(w.txtQuantity->text(), QStringLiteral("0"));
        QCOMPARE(w.txtUnitCost->text(), QStringLiteral("0.00"));
        QVERIFY(!w.cmdSave->isEnabled());
        GridDriver grid(w.gridRIV);
        // Double-clicking the empty row of an empty grid only reports that there is nothing to
        // edit.
        grid.doubleClick(1, frmRIVDetail::ColItem);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("No request to edit.")});

        addItem(w, ui, code, QStringLiteral("1000"), QStringLiteral("12.5"));
        QCOMPARE(w.gridRIV->GetText(1, frmRIVDetail::ColItemID), code);
        // The quantity is shown with no decimals and the unit cost with two, in the same
        // formatting Decimal::format gives.
        QCOMPARE(w.gridRIV->GetText(1, frmRIVDetail::ColQuantity), Decimal(1000).format(0, true));
        QCOMPARE(w.gridRIV->GetText(1, frmRIVDetail::ColUnitCost), Decimal::fromUnits(1250, 2).format(2, true));
        // A line not yet saved has key "0".
        QCOMPARE(w.gridRIV->GetText(1, frmRIVDetail::ColRIVSequence), QStringLiteral("0"));
        QCOMPARE(w.gridRIV->Rows(), 3);
        QVERIFY(w.cmdSave->isEnabled());
        // 1000 x 12.50 = 12500.
        QCOMPARE(w.ComputeTotalCost(), Decimal(12500));
        QCOMPARE(QApplication::focusWidget(), w.txtItem);

        // Picking the same item brings its line back with its quantity.
        ui.onModal(pick_driver::choose(code, 2));
        // Picking an item already in the grid removes its line and puts it back into the entry, so
        // the rows drop to 2 and the total to zero.
        QTest::mouseClick(w.cmdItem, Qt::LeftButton);
        QCOMPARE(w.gridRIV->Rows(), 2);
        QCOMPARE(w.txtQuantity->text(), QStringLiteral("1000"));
        QVERIFY(w.ComputeTotalCost().isZero());
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        QCOMPARE(w.gridRIV->Rows(), 3);

        // Double-click takes it back only while the entry is empty: a
        // quantity of "0" is an entry.
        w.txtQuantity->setText(QStringLiteral("0"));
        // A quantity of "0" counts as a pending entry, so the double-click is refused and the line
        // stays.
        grid.doubleClick(1, frmRIVDetail::ColItem);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("There is still a pending entry entered."));
        QCOMPARE(w.gridRIV->Rows(), 3);
        w.txtQuantity->clear();
        w.txtUnitCost->clear();
        grid.doubleClick(1, frmRIVDetail::ColItem);
        QCOMPARE(w.txtItemID->text(), code);
        QCOMPARE(w.txtQuantity->text(), QStringLiteral("1000"));
        QCOMPARE(w.gridRIV->Rows(), 2);
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);

        // Remove: refused on the empty row, asked on a line.
        const int before = ui.messages().size();
        // Row 2 is the empty row below the only line.
        grid.moveTo(2, frmRIVDetail::ColItem);
        QTest::mouseClick(w.cmdRemove, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("No item to remove."));
        grid.moveTo(1, frmRIVDetail::ColItem);
        const QString name = w.gridRIV->GetText(1, frmRIVDetail::ColItem);
        // Answering No to the question keeps the line.
        ui.answer(ui::Answer::No);
        QTest::mouseClick(w.cmdRemove, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Do you want to remove item ") + name + QStringLiteral("?"));
        QCOMPARE(w.gridRIV->Rows(), 3);
        ui.answer(ui::Answer::Yes);
        QTest::mouseClick(w.cmdRemove, Qt::LeftButton);
        // Three messages in total: the refusal on the empty row and the two questions; the removal
        // itself shows none.
        QCOMPARE(ui.messages().size(), before + 3);
        QCOMPARE(w.gridRIV->GetText(1, frmRIVDetail::ColItem), QString());
        // Save stays enabled after the last line is removed.
        QVERIFY(w.cmdSave->isEnabled());
        // Every queued answer was used.
        QCOMPARE(ui.unanswered(), 0);
    }

    // Only a day the user picks before today becomes today.
    void theRequiredDateRuleAppliesToTheUsersChanges() {
        open();
        frmRIVDetail w;
        w.open(QStringLiteral("ADD"));
        // The window's own past date is kept; the rule acts only on later changes to the date.
        QCOMPARE(w.dtRequiredDate->date(), QDate(2024, 5, 2));   // the server date, set by the window
        const QDate today = QDate::currentDate();
        // A day before today is moved to today, and the real clock decides what today is here.
        w.dtRequiredDate->setDate(today.addDays(-1));
        QCOMPARE(w.dtRequiredDate->date(), today);
        // A later day, 15 January of next year, is kept as given.
        const QDate nextJanuary(today.year() + 1, 1, 15);
        w.dtRequiredDate->setDate(nextJanuary);
        QCOMPARE(w.dtRequiredDate->date(), nextJanuary);
    }

    void closeAsksOnlyWithAPendingRequest() {
        open();
        UiScript ui;
        {
            // A window with nothing entered closes at once, without a question.
            frmRIVDetail w;
            w.open(QStringLiteral("ADD"));
            w.show();
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
            QVERIFY(!w.isVisible());
            QVERIFY(ui.messages().isEmpty());
        }
        frmRIVDetail w;
        w.open(QStringLiteral("ADD"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The item box turns typed text into capitals.
        QTest::keyClicks(w.txtItem, QStringLiteral("chair"));
        QCOMPARE(w.txtItem->text(), QStringLiteral("CHAIR"));
        // Answering No keeps the window open and puts the focus on the add button.
        ui.answer(ui::Answer::No);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("There is a pending request. Do you want to close it now?"));
        QVERIFY(w.isVisible());
        QCOMPARE(QApplication::focusWidget(), w.cmdAdd);
        ui.answer(ui::Answer::Yes);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    // The window's save: refused with the number shown (the retry shows the
    // next), an error shown with the window and its entries kept, then saved.
    void theWindowSavesAndReportsEachOutcome() {
        // Rights 23 and 24 are granted along with the sign-in.
        TestDatabase& t = open({"23", "24"});
        const QString code = anItem(t);
        UiScript ui;
        frmRIVHeader list;
        // The guarded pointer turns null when the window deletes itself on close, which
        // QTRY_VERIFY(!w) waits for below.
        QPointer<frmRIVDetail> w = new frmRIVDetail;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->open(QStringLiteral("ADD"));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        addItem(*w, ui, code, QStringLiteral("2"), QStringLiteral("3.10"));

        // An empty department makes the save refused, and it is refused after the Yes to the save
        // question.
        w->txtDepartmentID->clear();
        ui.answer(ui::Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Error Description"));
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QVERIFY(ui.lastMessage().text.startsWith(QStringLiteral("Either one of the following has occured.\n\n")));
        // The refused save has still drawn PR-0007 and shows it, and the runtime new-request flag
        // is "1".
        QCOMPARE(w->txtRIVNum->text(), QStringLiteral("PR-0007"));
        QCOMPARE(runtime().gNewRequestFlag, QStringLiteral("1"));
        w->txtDepartmentID->setText(departmentOf(t.db(), kUser));

        // A failing save: nothing stored, the window and its line stay.
        // Another workstation has stored the next number by hand.
        t->exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum) VALUES ('PR-0008')"));
        // This save draws PR-0008, which collides with the row inserted by hand, so it fails.
        ui.answer(ui::Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QVERIFY(ui.lastMessage().text.startsWith(QStringLiteral("ERROR: ")));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
        QCOMPARE(ui.lastMessage().icon, Icon::Warning);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->gridRIV->GetText(1, frmRIVDetail::ColItemID), code);
        // Only the hand-inserted header is in the table; the failed save stored no header or line
        // of its own.
        QCOMPARE(t.count(QStringLiteral("tbFARIVHeader")), 1);
        QCOMPARE(t.count(QStringLiteral("tbFARIVDetail")), 0);
        QCOMPARE(series(t.db()), 8);   // the failed save's draw went back with it
        // After the failure the window still shows the number of the earlier refusal.
        QCOMPARE(w->txtRIVNum->text(), QStringLiteral("PR-0007"));
        t->exec(QStringLiteral("DELETE FROM tbFARIVHeader"));

        // Answering No to the save question only reports that nothing was saved yet.
        ui.answer(ui::Answer::No);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Request no yet saved."));

        // The refused save used up 7 and the failed one gave its draw back, so this save stores
        // PR-0008 and the window closes.
        ui.answer(ui::Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("The request has been successfully saved."));
        QTRY_VERIFY(!w);
        QCOMPARE(status(t.db(), QStringLiteral("PR-0008")), QStringLiteral("0"));
        // The open list shows it.
        QCOMPARE(list.gridRIV->CellText(1, frmRIVHeader::ColNumber), QStringLiteral("PR-0008"));
        // All queued answers were used.
        QCOMPARE(ui.unanswered(), 0);
    }

    // The toolbar: buttons shown by the user's rights, enabled by whether a
    // row is selected.
    void theListToolbarFollowsRightsAndSelection_data() {
        // In the rows shown, rights 23 and 33 show NEW and POST, adding 24, 25 and 26 shows EDIT,
        // PRINT and CANCEL, and REFRESH and CLOSE are shown in every row.
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none") << QStringList() << QStringList({"REFRESH", "CLOSE"});
        QTest::newRow("new and post") << QStringList({"23", "33"}) << QStringList({"NEW", "REFRESH", "POST", "CLOSE"});
        QTest::newRow("all") << QStringList({"23", "24", "25", "26", "33"})
                             << QStringList({"NEW", "EDIT", "PRINT", "CANCEL", "REFRESH", "POST", "CLOSE"});
    }
    void theListToolbarFollowsRightsAndSelection() {
        QFETCH(QStringList, rights);
        QFETCH(QStringList, shown);
        TestDatabase& t = open(rights + QStringList{"1"});   // with the list's own right, which its entry takes
        // One open request, PR-0007, gives the list a row to select.
        pr::save(t.db(), newRequest(t.db(), 1));
        frmRIVHeader w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QStringList keys = {"NEW", "EDIT", "PRINT", "CANCEL", "REFRESH", "POST", "CLOSE"};
        // Of the shown buttons, those whose enabled state equals `enabled`.
        auto state = [&](bool enabled) {
            QStringList out;
            for (const QString& k : shown)
                if (w.button(k)->isEnabled() == enabled) out << k;
            return out;
        };
        // What the user sees enabled of the buttons `all`.
        auto seen = [&](const QStringList& all) {
            QStringList out;
            for (const QString& k : all)
                if (shown.contains(k)) out << k;
            return out;
        };
        QStringList visible;
        for (const QString& k : keys)
            if (w.button(k)->isVisible()) visible << k;
        QCOMPARE(visible, shown);
        // With no row selected, only NEW, REFRESH and CLOSE are enabled.
        QCOMPARE(state(true), seen({"NEW", "REFRESH", "CLOSE"}));

        GridDriver grid(w.gridRIV);
        // Selecting a row marks it with "---->", disables NEW and enables the buttons that act on
        // a row.
        grid.moveTo(1, frmRIVHeader::ColNumber);
        QCOMPARE(w.gridRIV->CellText(1, frmRIVHeader::ColMarker), QStringLiteral("---->"));
        QCOMPARE(state(true), seen({"EDIT", "PRINT", "CANCEL", "REFRESH", "POST", "CLOSE"}));
        // Refresh clears both the selection and the marker.
        w.button(QStringLiteral("REFRESH"))->trigger();
        QCOMPARE(state(true), seen({"NEW", "REFRESH", "CLOSE"}));
        QCOMPARE(w.gridRIV->CellText(1, frmRIVHeader::ColMarker), QString());

        // Double-click edits only with the right to edit.
        UiScript ui;
        bool opened = false;
        // The edit opens as a modal dialog with an entry window in EDIT mode, loaded with PR-0007
        // and its one line (three grid rows).
        ui.onModal([&](QDialog& d) {
            auto* entry = d.findChild<frmRIVDetail*>();
            opened = entry && entry->action() == QLatin1String("EDIT") &&
                     entry->txtRIVNum->text() == QLatin1String("PR-0007") && entry->gridRIV->Rows() == 3;
            d.reject();
        });
        grid.doubleClick(1, frmRIVHeader::ColNumber);
        // The edit dialog opens only when right 24 was granted.
        QCOMPARE(opened, rights.contains(QStringLiteral("24")));
    }

    // Post through the list of a request another workstation cancelled:
    // the answer says so and nothing changes.
    void postingARequestCancelledElsewhereSaysSo() {
        // Right 33 is the one that shows POST.
        TestDatabase& t = open({"33"});
        const QString number = pr::save(t.db(), newRequest(t.db(), 1)).number;
        frmRIVHeader w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The row is selected before the other workstation cancels the request, so the list still
        // shows it as open.
        GridDriver(w.gridRIV).moveTo(1, frmRIVHeader::ColNumber);
        // The temporary second connection stores the cancellation and closes at the end of the
        // statement.
        t.openAnother()->exec(QStringLiteral("UPDATE tbFARIVHeader SET RIVStatus = '2'"));
        UiScript ui;
        ui.answer(ui::Answer::Yes);
        // The two answers of Yes get through the warning and the question; the third message is
        // the refusal read from the stored status.
        w.button(QStringLiteral("POST"))->trigger();
        QCOMPARE(ui.texts(),
                 QStringList({"Once RIV is posted, it will be forwarded in the Purchase Orders list and you can no longer edit it.",
                              "Do you want to post RIV #: " + number + " ?",
                              "You can no longer post this request because it was already cancelled."}));
        // The request stays cancelled, and the list's marker is cleared.
        QCOMPARE(status(t.db(), number), QStringLiteral("2"));
        QCOMPARE(w.gridRIV->CellText(1, frmRIVHeader::ColMarker), QString());
    }

    // The print form read back from a PDF: number, lines and total; the
    // audit line records every print command, also one whose report fails.
    void thePrintFormShowsTheRequest() {
        // Right 26 is the one that shows PRINT.
        TestDatabase& t = open({"26"});
        QTemporaryDir dir;
        const QString reports = reporttest::makeReportsFolder(dir);
        // The company name is printed in capitals.
        runtime().gCompanyName = QStringLiteral("Larkfield Valley Medical Center");
        pr::SaveRequest r = newRequest(t.db(), 2);
        // The lines come to 1 x 10.25 = 10.25 and 2 x 1234.50 = 2469.00, so the total is 2479.25.
        r.lines[1].unitCost = Decimal::fromUnits(123450, 2);
        const QString number = pr::save(t.db(), r).number;
        frmRIVHeader w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        GridDriver grid(w.gridRIV);

        UiScript ui;
        const QString pdf = dir.path() + QStringLiteral("/riv.pdf");
        QString caption;
        // The preview dialog's caption is recorded and the report loaded for it is written to the
        // PDF before the dialog closes.
        ui.onModal([&](QDialog& d) {
            caption = d.windowTitle();
            runtime().gReport->writePdf(pdf);
            d.close();
        });
        grid.moveTo(1, frmRIVHeader::ColNumber);
        w.button(QStringLiteral("PRINT"))->trigger();
        QCOMPARE(caption, QStringLiteral("Purchase Request Print Form"));
        const QString text = reporttest::pdfText(pdf);
        for (const QString& expected : {number, QStringLiteral("LARKFIELD VALLEY MEDICAL CENTER"), QStringLiteral("ITEM 1"),
                                        QStringLiteral("DETAILS OF ITEM 2"), QStringLiteral("1,234.50"),
                                        QStringLiteral("2,469.00"), QStringLiteral("2,479.25")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + text));
        const auto printed = [&] {
            return t.count(QStringLiteral("tbFaUserLogs"),
                           {{QStringLiteral("Remarks"), QStringLiteral("Printed Purchase Requisition Report : ") + number}});
        };
        // One print command, one log line.
        QCOMPARE(printed(), 1);

        // A report that does not open: the launcher tells, the line stands.
        QFile::remove(reports + QStringLiteral("/RIV.rpt"));
        // With RIV.rpt removed, the launcher reports a file that does not exist, yet the print
        // command still logs a second line.
        grid.moveTo(1, frmRIVHeader::ColNumber);
        w.button(QStringLiteral("PRINT"))->trigger();
        QVERIFY(ui.lastMessage().text.contains(QStringLiteral("not exists")));
        QCOMPARE(printed(), 2);
    }

    // The main window's "Purchase Request Slip" (access id 1) opens the list
    // as a child window; the requests-only window's "Purchase request" opens
    // it modal.
    void theListOpensFromBothMainWindows() {
        // Right "1" enables both the main window's menu item and its PRS button.
        TestDatabase& t = open({"1"});
        runtime().gCompanyTitle = QStringLiteral("Larkfield Valley Medical Center");
        {
            UiScript ui;
            // The main window is created on the heap and deleted by its own close, once the Yes
            // answer has been given.
            auto* main = new mdiFixedAsset;
            QVERIFY(main->mnu_RIV->isEnabled());
            QVERIFY(main->button(QStringLiteral("PRS"))->isEnabled());
            main->mnu_RIV->trigger();
            QMdiSubWindow* sub = main->mdiArea->activeSubWindow();
            QVERIFY(sub && qobject_cast<frmRIVHeader*>(sub->widget()));
            // The PRS button shows the list already open instead of adding a second one, so
            // exactly one list sub-window is counted.
            main->button(QStringLiteral("PRS"))->trigger();
            int lists = 0;
            for (QMdiSubWindow* s : main->mdiArea->subWindowList()) lists += qobject_cast<frmRIVHeader*>(s->widget()) ? 1 : 0;
            QCOMPARE(lists, 1);
            main->setAttribute(Qt::WA_DeleteOnClose);
            // Closing the main window asks a question, which this answer accepts.
            ui.answer(ui::Answer::Yes);
            main->close();
        }
        // With every access row deleted, the requests-only window's menu item is still enabled.
        t->exec(QStringLiteral("DELETE FROM access"));
        UiScript ui;
        mfrmRequestsForm requests;
        QVERIFY(requests.mnuPurchReq->isEnabled());
        bool listed = false;
        // There the list opens inside a modal dialog, which the handler finds and rejects.
        ui.onModal([&](QDialog& d) {
            listed = d.findChild<frmRIVHeader*>() != nullptr;
            d.reject();
        });
        requests.button(QStringLiteral("PurchReq"))->trigger();
        QVERIFY(listed);
    }
};

// QTEST_MAIN provides main(), creates the application object that these widget tests need, and
// runs each private slot.
QTEST_MAIN(TestRequestWindows)
#include "tst_requestwindows.moc"
