/*
 * Qt Test cases for the receiving-report list window. Each slot seeds a TestDatabase through
 * rcvfixture, opens the list, and drives it by mouse, keys, ExecuteAction numbers or a GridDriver.
 * It then checks grid text and colours, which toolbar buttons are enabled, the messages caught by
 * UiScript and the entry windows the list opens. init skips the case unless a test backend is
 * present. cleanup deletes any leftover frmcadetail windows and resets the runtime, so each case
 * starts with no stray entry window.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "GridDriver.h"
#include "PickListDriver.h"
#include "ReceivingFixture.h"
#include "TestDatabase.h"
#include "app/Commands.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Ui.h"
#include "receiving/frmCAHeader.h"
#include "receiving/frmcadetail.h"

using namespace fa;
using fa::ui::UiScript;

namespace {

// Audit remark the list writes when it opens; counting it in tbFaUserLogs shows one entry per
// opening.
const QString kViewed = QStringLiteral("Viewed Certification of Acceptance");

frmCAHeader* openList() {
    // Created without a parent, so the caller owns the window and deletes it. A failed exposure
    // only warns, so the later checks still run and report the failure.
    auto* w = new frmCAHeader;
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) qWarning("list not exposed");
    return w;
}

// NEW EDIT CANCEL PRINT REFRESH POST CLOSE, "1" on.
QString toolbarState(const frmCAHeader& w) {
    // One character per key in the fixed order of the comment above, so "1000101" means only NEW,
    // REFRESH and CLOSE are enabled.
    QString s;
    for (const char* key : {"NEW", "EDIT", "CANCEL", "PRINT", "REFRESH", "POST", "CLOSE"})
        s += w.toolbarButton(QString::fromLatin1(key))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QStringList listedNumbers(const frmCAHeader& w) {
    QStringList out;
    // Row 0 holds the headers, so data starts at row 1. Rows with an empty column 1 are skipped,
    // so an empty list, with its one blank row, yields no numbers.
    for (int r = 1; r < w.gridCA->gridRows(); ++r)
        if (!w.gridCA->cellText(r, 1).isEmpty()) out << w.gridCA->cellText(r, 1);
    return out;
}

frmcadetail* openEntryWindow() {
    // Returns the first visible entry window among the top-level widgets, or nullptr; a hidden one
    // does not count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<frmcadetail*>(w); e && e->isVisible()) return e;
    return nullptr;
}

void closeEntryWindows() {
    // The windows are collected first and held as QPointer. A window destroyed while another is
    // deleted then reads as null, and deleting null does nothing.
    QList<QPointer<frmcadetail>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<frmcadetail*>(w)) open.append(e);
    for (const auto& e : open) delete e.data();
}

}  // namespace

class TestFrmCAHeader : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    void cleanup() {
        closeEntryWindows();
        resetRuntime();
    }

    // An empty list: one empty, disabled row; only New, Refresh and Exit;
    // the audit line all the same. Edit on it has no number to open.
    void openingOnAnEmptyList() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        UiScript ui;
        QPointer<frmCAHeader> w = openList();
        QCOMPARE(w->windowTitle(), QStringLiteral("RECEIVING REPORT"));
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        // An empty list still shows the header row plus one blank row, hence 2.
        QCOMPARE(w->gridCA->gridRows(), 2);
        QCOMPARE(w->gridCA->gridCols(), 24);
        QCOMPARE(w->gridCA->cellText(0, 13), QStringLiteral("Delivery Status "));
        QVERIFY(!w->gridCA->isEnabled());
        QCOMPARE(toolbarState(*w), QStringLiteral("1000101"));
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("Remarks"), kViewed}}), 1);
        QCOMPARE(w->dtCADate1->date(), QDate(2024, 5, 2));
        QVERIFY(!w->fraPostedCA->isEnabled() && !w->cmdSearch->isEnabled());

        // Edit with no report marked shows the message and opens nothing.
        w->ExecuteAction(1);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("No CA to edit."));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
        QVERIFY(!openEntryWindow());
        delete w;
    }

    // Column 0 only, by class: emergency red, free goods light green, the
    // rest uncoloured; a later load leaves no colour or marker behind.
    void classColoursAndMarker() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        rcvfixture::addReport(t.db(), {.number = "RR-1", .caClass = "3"});
        rcvfixture::addReport(t.db(), {.number = "RR-2", .caClass = "4"});
        rcvfixture::addReport(t.db(), {.number = "RR-3", .caClass = "5"});
        UiScript ui;
        QPointer<frmCAHeader> w = openList();
        // Grid rows count the header, so grid row r is model row r - 1.
        auto colour = [&](int row, int col) {
            return w->gridCA->gridModel()->data(w->gridCA->gridModel()->index(row - 1, col), Qt::BackgroundRole);
        };
        QCOMPARE(colour(1, 0).value<QColor>(), QColor(0xFF, 0, 0));
        QCOMPARE(colour(2, 0).value<QColor>(), QColor(0xC0, 0xFF, 0xC0));
        QVERIFY(colour(3, 0).value<QColor>() != QColor(0xFF, 0, 0) &&
                colour(3, 0).value<QColor>() != QColor(0xC0, 0xFF, 0xC0));
        // Only column 0 is coloured; every other column of the emergency row gives an invalid
        // QVariant.
        for (int c = 1; c < 24; ++c) QVERIFY(!colour(1, c).isValid());
        QCOMPARE(w->gridCA->cellText(1, 9), QStringLiteral("1,234.50"));
        QCOMPARE(w->gridCA->cellText(1, 2), QStringLiteral("05/02/2024"));

        GridDriver g(w->gridCA);
        // Moving to row 2 puts the marker in its column 0 and leaves row 1's empty.
        g.moveTo(2, 1);
        QCOMPARE(w->gridCA->cellText(2, 0), frmCAHeader::kMarker);
        QCOMPARE(w->gridCA->cellText(1, 0), QString());
        // Refresh with the third report posted meanwhile: two rows, clean.
        t->exec(QStringLiteral("UPDATE tbFACAHeader SET CAStatus = '3' WHERE CANum = 'RR-1'"));
        // RR-1 now has status 3, so Refresh drops it from the open list. RR-2 moves up to row 1
        // with its light green, and no marker carries over.
        w->ExecuteAction(5);
        QCOMPARE(listedNumbers(*w), (QStringList{"RR-2", "RR-3"}));
        QCOMPARE(colour(1, 0).value<QColor>(), QColor(0xC0, 0xFF, 0xC0));
        QVERIFY(!colour(2, 0).value<QColor>().isValid() || colour(2, 0).value<QColor>() != QColor(0xFF, 0, 0));
        QCOMPARE(w->gridCA->cellText(1, 0), QString());
        delete w;
    }

    // The search: "Posted" by default with the two dates; "Cancelled" with a
    // supplier from the picker. Clearing "Search RR" shows the open reports.
    void searchArguments() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        rcvfixture::addReport(t.db(), {.number = "RR-OPEN"});
        rcvfixture::addReport(t.db(), {.number = "RR-P", .status = "3"});
        rcvfixture::addReport(t.db(), {.number = "RR-P-OLD", .status = "3", .date = "2024-04-01 00:00:00"});
        rcvfixture::addReport(t.db(), {.number = "RR-C1", .status = "2", .supplier = "1"});
        rcvfixture::addReport(t.db(), {.number = "RR-C2", .status = "2", .supplier = "2"});
        UiScript ui;
        QPointer<frmCAHeader> w = openList();
        // Checking the box enables the search frame and button, with the mode defaulting to "3".
        // RR-P-OLD is dated 2024-04-01, before the start date the list opened with (2024-05-02),
        // so only RR-P is found.
        QTest::mouseClick(w->chkSearchCA, Qt::LeftButton);
        QVERIFY(w->fraPostedCA->isEnabled() && w->cmdSearch->isEnabled());
        QCOMPARE(w->strSearchMode, QStringLiteral("3"));
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        QCOMPARE(listedNumbers(*w), QStringList{"RR-P"});

        QTest::mouseClick(w->optShowCA[1], Qt::LeftButton);
        QCOMPARE(w->strSearchMode, QStringLiteral("2"));
        // The picker's answer is queued before the click that opens it, so the modal is answered
        // as soon as it appears.
        ui.onModal(pick_driver::choose(QStringLiteral("2"), 2));
        QTest::mouseClick(w->cmdSupplierSearch, Qt::LeftButton);
        QCOMPARE(w->txtSearchsupplierID->text(), QStringLiteral("2"));
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        QCOMPARE(listedNumbers(*w), QStringList{"RR-C2"});

        // Backspace in the name box empties both boxes; a letter opens the picker.
        w->txtSearchSupplier->setFocus();
        QTest::keyClick(w->txtSearchSupplier, Qt::Key_Backspace);
        QVERIFY(w->txtSearchSupplier->text().isEmpty() && w->txtSearchsupplierID->text().isEmpty());
        ui.onModal(pick_driver::cancel());
        QTest::keyClick(w->txtSearchSupplier, Qt::Key_M);
        // With nothing unanswered or pending, the letter opened exactly one picker and the queued
        // cancel closed it.
        QCOMPARE(ui.unanswered(), 0);
        QCOMPARE(ui.pending(), 0);

        w->dtCADate1->setDate(QDate(2024, 1, 1));
        // Unchecking the box lists the open reports again and keeps the date typed in.
        QTest::mouseClick(w->chkSearchCA, Qt::LeftButton);
        QCOMPARE(listedNumbers(*w), QStringList{"RR-OPEN"});
        QVERIFY(!w->fraPostedCA->isEnabled());
        QCOMPARE(w->dtCADate1->date(), QDate(2024, 1, 1));
        delete w;
    }

    // The toolbar after each step.
    void toolbarStates() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        rcvfixture::addReport(t.db(), {.number = "RR-1"});
        UiScript ui;
        QPointer<frmCAHeader> w = openList();
        GridDriver g(w->gridCA);
        // Steps run in order and state carries over: marking a row turns New off and the rest on,
        // Refresh restores the empty-selection state, and checking the search box turns them back
        // on.
        const QList<QPair<QString, std::function<void()>>> steps = {
            {"1000101", [] {}},
            {"0111111", [&] { g.moveTo(1, 1); }},
            {"1000101", [&] { w->ExecuteAction(5); }},
            {"0111111", [&] { QTest::mouseClick(w->chkSearchCA, Qt::LeftButton); }},
        };
        // The expected state is compared after each step has run, not before.
        for (const auto& [state, step] : steps) {
            step();
            QCOMPARE(toolbarState(*w), state);
        }
        delete w;
    }

    // New and Edit open the entry window and fix its report; while it is
    // open they only bring it forward. Ctrl+N works with New off; Edit
    // refuses an unmarked row.
    void newAndEditOpenTheEntryWindowOnce() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        rcvfixture::addReport(t.db(), {.number = "RR-1"});
        rcvfixture::addReport(t.db(), {.number = "RR-2"});
        UiScript ui;
        QPointer<frmCAHeader> w = openList();
        w->ExecuteAction(1);   // after a load the current row is the last, unmarked
        QCOMPARE(ui.lastMessage().text, QStringLiteral("No CA to edit."));
        QVERIFY(!openEntryWindow());

        GridDriver g(w->gridCA);
        g.moveTo(1, 1);
        QVERIFY(!w->toolbarButton(QStringLiteral("NEW"))->isEnabled());
        w->activateWindow();
        // The shortcut opens the entry window even though the New button is disabled by the marked
        // row.
        QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_N));
        QPointer<frmcadetail> entry = openEntryWindow();
        QVERIFY(entry);
        QCOMPARE(entry->action(), QStringLiteral("ADD"));
        QCOMPARE(entry->txtCANum->text(), QStringLiteral("NEW"));

        // While an entry window is open, a double-click only brings it forward: it is the same
        // window, still in ADD with no report number.
        g.doubleClick(1, 1);
        QCOMPARE(openEntryWindow(), entry.data());
        QCOMPARE(entry->action(), QStringLiteral("ADD"));
        QVERIFY(entry->CANum().isEmpty());
        // Deleting it lets the next double-click open a fresh window in EDIT.
        delete entry;

        g.doubleClick(2, 1);
        entry = openEntryWindow();
        QVERIFY(entry);
        QCOMPARE(entry->action(), QStringLiteral("EDIT"));
        QCOMPARE(entry->CANum(), QStringLiteral("RR-2"));
        // In EDIT the report number and the button frame are locked.
        QVERIFY(!entry->txtCANum->isEnabled() && !entry->frameButtons->isEnabled());
        // Closing the list leaves the entry window open.
        w->close();
        QVERIFY(entry && entry->isVisible());
    }

    void postedReportIsNotEdited() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        rcvfixture::addReport(t.db(), {.number = "RR-P", .status = "3"});
        // One of its units is acknowledged: no unpost is offered.
        t->exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, ItemID, Quantity, Posted) "
                "VALUES (1, 'RR-P', 'T-FA', 1, 1)");
        UiScript ui;
        QPointer<frmCAHeader> w = openList();
        QTest::mouseClick(w->chkSearchCA, Qt::LeftButton);
        w->dtCADate1->setDate(QDate(2024, 1, 1));
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        // A temporary driver is enough for a single double-click on the first found report.
        GridDriver(w->gridCA).doubleClick(1, 1);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("You can no longer edit this CA because it was already posted."));
        // A refused edit leaves no marker on the row.
        QCOMPARE(w->gridCA->cellText(1, 0), QString());
        QVERIFY(!openEntryWindow());
        delete w;
    }

    // The main window's row: right 3, and it opens the list as a window of
    // its own, once.
    void mainWindowRowOpensTheList() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        // Grants right "3" to the current employee so that the main window's command row is built.
        t.grantRights(runtime().gEmployeeCode, {QStringLiteral("3")});
        UiScript ui;
        const Command* row = findCommand(Host::Main, QStringLiteral("mnu_CA"));
        QVERIFY(row && isBuilt(*row, {}));
        QCOMPARE(row->right, QStringLiteral("3"));
        QWidget* first = openRegisteredWindow(row->window, row->how, row->instances, nullptr);
        QVERIFY(qobject_cast<frmCAHeader*>(first) && first->isWindow() && first->isVisible());
        // A second open returns the same window, and the audit count below stays at 1.
        QCOMPARE(openRegisteredWindow(row->window, row->how, row->instances, nullptr), first);
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("Remarks"), kViewed}}), 1);
        delete first;
    }
};

// QTEST_MAIN creates the QApplication that the widgets and top-level window lookups need.
QTEST_MAIN(TestFrmCAHeader)
#include "tst_frmcaheader.moc"
