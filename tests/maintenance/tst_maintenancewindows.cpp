/*
 * Drives the maintenance windows through their widgets against a fresh test database for each
 * test. These are the entry window that saves a schedule, the list that edits, posts and cancels
 * it, the due list, the asset look-up and the main window's menus. Each test seeds rows with
 * addRow, scripts the answers to message boxes through UiScript, clicks or triggers controls, then
 * checks the messages shown, the grid cells and colours, and the stored statuses and counter. init
 * leaves the counter at 41, so a new schedule proposes 42. A second connection from openAnother
 * plays another workstation changing rows between a window's load and its action.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../register/AssetListDriver.h"
#include "GridDriver.h"
#include "ShownWidget.h"
#include "app/frmAlarm.h"
#include "app/mdiFixedAsset.h"
#include "core/WindowOpener.h"
#include "maintenance/Maintenance.h"
#include "maintenance/MaintenanceGrid.h"
#include "maintenance/frmAMDetail.h"
#include "maintenance/frmAMHeader.h"
#include "maintenance/frmAssetM.h"
#include "maintenance/frmMaintenanceList.h"
#include "platform/ui/Ui.h"
#include "register/AssetListModel.h"
#include "register/frmAssetManager.h"
#include "tst_maintenance_fixture.h"

using namespace fa;
using namespace maintenance_fixture;
using ui::Answer;
using ui::Icon;
using ui::UiScript;

namespace {

// Two assets as the Fixed Asset List hands them over.
QVariantList twoAssets() {
    // The second property number carries an apostrophe, which the save and the list keep as
    // written; its date 2018-08-08 is what the entry grid later shows as 08/08/2018.
    return {QStringList{"P-001", "I-1", "AMBU BAG", "1", "2020-01-10 00:00:00", "CA-1"},
            QStringList{"P-O'BRIEN", "I-1", "AMBU BAG", "4", "2018-08-08 00:00:00", "CA-9"}};
}

// Shows a new entry window in ADD mode holding the given assets; the returned pointer owns it, so
// it is destroyed when the test's scope ends.
std::unique_ptr<frmAMDetail> openEntry(const QVariantList& assets) {
    auto w = std::make_unique<frmAMDetail>();
    w->show();
    w->setAction(QStringLiteral("ADD"));
    w->setAssetRows(assets);
    return w;
}

// Shows a new maintenance list sized 1400 by 700; the tests read its grid straight after this
// returns, so it has loaded its rows by then.
std::unique_ptr<frmAMHeader> openList() {
    auto w = std::make_unique<frmAMHeader>();
    w->resize(1400, 700);
    w->show();
    return w;
}

// The cells of one column of a grid's data rows.
QStringList columnOf(const ui::GridBase* grid, int column) {
    // Row 0 holds the column headings, so data rows start at 1; a grid holding only its blank row
    // gives {""}.
    QStringList out;
    for (int r = 1; r < grid->gridRows(); ++r) out << grid->cellText(r, column);
    return out;
}

QColor colourOf(const ui::GridBase* grid, int row) {
    // Grid row r is read at model row r - 1, so row 1 is the first data row.
    return grid->gridModel()->data(grid->gridModel()->index(row - 1, 0), Qt::BackgroundRole).value<QColor>();
}

// The row of the list showing the number and property number.
int rowOf(const frmAMHeader& w, const QString& number, const QString& prop) {
    // Matches column 1 (the number) and column 3 (the property number); returns 0, the heading
    // row, when no data row matches.
    for (int r = 1; r < w.gridMaintenance->gridRows(); ++r)
        if (w.gridMaintenance->cellText(r, 1) == number && w.gridMaintenance->cellText(r, 3) == prop) return r;
    return 0;
}

}  // namespace

// One TestDatabase per test, built in init and dropped in cleanup; the windows reach it through
// runtime().gConnection, which aFailedLoadIsShownAndTheListStaysUsable swaps out.
class TestMaintenanceWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

    Database& db() { return m_db->db(); }

    // Closing a window can leave its deletion posted; flushing DeferredDelete destroys such
    // windows now, before cleanup drops the database they were reading.
    void closeOpenWindows() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init() {
        REQUIRE_TEST_BACKEND();
        m_db = std::make_unique<TestDatabase>();
        prepare(*m_db);
        // With the counter at 41 the entry window proposes 42, and every test that stores nothing
        // checks that 41 is still there.
        setCounter(db(), 41);
    }
    void cleanup() {
        // Windows go first, then the database, so no window outlives the data it was reading.
        closeOpenWindows();
        m_db.reset();
        resetRuntime();
    }

    // ---- Entry window ----------------------------------------------------------------------

    // The Fixed Asset List's two assets above the empty row, saved as one
    // schedule: the number shown was only a proposal, the save draws it; the
    // list then shows the open rows.
    void addSavesTheHandedOverAssetsUnderOneNumber() {
        m_db->grantRights(QStringLiteral("1003"), {QStringLiteral("4")});   // the list reopens after the save
        UiScript ui;
        // Every question is answered Yes, so the save goes ahead.
        ui.answer(Answer::Yes);
        auto w = openEntry(twoAssets());
        // The proposal is the counter plus one, 41 + 1 = 42; nothing is drawn yet.
        QCOMPARE(w->txtAMNum->text(), QStringLiteral("42"));
        // The two handed-over assets come first, then one empty row.
        QCOMPARE(columnOf(w->gridDepartment, 1), (QStringList{"P-001", "P-O'BRIEN", ""}));
        QCOMPARE(w->gridDepartment->cellText(2, 5), QStringLiteral("08/08/2018"));
        QVERIFY(w->cmdSave->isEnabled() && w->txtRemarks->isEnabled() && w->dtpMaintenanceDate->isEnabled());
        // Monthly, index 0, is chosen by default; index 1 is yearly ("Y") and index 2 is others
        // with days.
        QVERIFY(w->optSequence[0]->isChecked());
        setCounter(db(), 44);   // another workstation saved two schedules meanwhile
        w->dtpMaintenanceDate->setDate(kToday.addDays(3));
        QTest::keyClicks(w->txtRemarks, QStringLiteral("Calibrate"));
        // The yearly option stores Sequence "Y", checked below.
        QTest::mouseClick(w->optSequence[1], Qt::LeftButton);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);

        // The question comes first, then the confirmation, whose title is "Message".
        QCOMPARE(ui.texts(), (QStringList{"Do you want to save Maintenance Details?",
                                          "Maintenance details has been successfully saved!"}));
        QCOMPARE(ui.messages().last().title, QStringLiteral("Message"));
        // The save draws from the counter as it then stands, 44 + 1 = 45, not the 42 shown; both
        // assets are stored under 45 with status 1.
        QCOMPARE(statuses(db()), (QStringList{"45/P-001:1", "45/P-O'BRIEN:1"}));
        QCOMPARE(counter(db()), 45);
        const RowSet rows = db().query(QStringLiteral("SELECT DISTINCT MaintenanceDate, Remarks, Sequence, NumOfDays "
                                                      "FROM tbFAAssetMaintenance"));
        QCOMPARE(rows.size(), 1);
        // kToday plus 3 days is stored as 2024-05-18, so kToday is 15 May 2024; the stored date
        // carries a zero time.
        QCOMPARE(rows.text(0, 0), QStringLiteral("2024-05-18 00:00:00"));
        QCOMPARE(rows.text(0, 1), QStringLiteral("Calibrate"));
        QCOMPARE(rows.text(0, 2), QStringLiteral("Y"));
        // NumOfDays stays NULL for a yearly schedule.
        QVERIFY(rows.value(0, 3).isNull());
        // The entry window hides after a successful save, and the list it hands over to shows the
        // two new open rows.
        QVERIFY(!w->isVisible());
        auto* list = shownWidget<frmAMHeader>();
        QVERIFY(list);
        QCOMPARE(columnOf(list->gridMaintenance, 3), (QStringList{"P-001", "P-O'BRIEN"}));
    }

    // The save's checks, in their order: each refusal says why, puts the focus
    // on its field and stores nothing; what passes them reaches the question.
    void checksInOrder_data() {
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("today");      // the server date
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("other");
        QTest::addColumn<QString>("refusal");    // empty: the question is asked
        QTest::addColumn<QString>("focus");
        const QDate may15(2024, 5, 15);
        // Blank remarks are checked first; the next row shows this holds even when the date and
        // the days would be refused too.
        QTest::newRow("blank remark") << "" << "05/15/24" << may15 << false << "Maintenance Remarks is left blank."
                                      << "txtRemarks";
        QTest::newRow("blank remark before the date") << "" << "05/15/24" << may15.addDays(-1) << true
                                                      << "Maintenance Remarks is left blank." << "txtRemarks";
        // The remark is not trimmed for this check, so spaces alone pass it.
        QTest::newRow("a remark of blanks passes") << "   " << "05/15/24" << may15 << false << "" << "";
        // A date one day before the server date is refused.
        QTest::newRow("yesterday refused") << "x" << "05/15/24" << may15.addDays(-1) << false
                                           << "Maintenance Date is invalid." << "dtpMaintenanceDate";
        QTest::newRow("today passes") << "x" << "05/15/24" << may15 << false << "" << "";
        // With the server date at 30 December 2024, 2 January 2025 lies ahead and passes.
        QTest::newRow("January next year in December") << "x" << "12/30/24" << QDate(2025, 1, 2) << false << ""
                                                        << "";
        // Others needs its days; with none typed the save stops and focuses txtNumDays.
        QTest::newRow("others without days") << "x" << "05/15/24" << may15 << true << "Other sequence is left blank."
                                             << "txtNumDays";
    }
    void checksInOrder() {
        QFETCH(QString, remarks);
        QFETCH(QString, today);
        QFETCH(QDate, date);
        QFETCH(bool, other);
        QFETCH(QString, refusal);
        QFETCH(QString, focus);
        // Both the server and the current date take the row's text, in MM/dd/yy form.
        runtime().gServerDate = runtime().gCurrentDate = today;
        UiScript ui;
        // Answering No to the question means even the passing cases store nothing, so every row
        // ends with no statuses and the counter at 41.
        ui.answer(Answer::No);
        auto w = openEntry(twoAssets());
        w->dtpMaintenanceDate->setDate(date);
        w->txtRemarks->setPlainText(remarks);
        if (other) QTest::mouseClick(w->optSequence[2], Qt::LeftButton);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        if (refusal.isEmpty()) {
            QCOMPARE(ui.texts(), QStringList{"Do you want to save Maintenance Details?"});
        } else {
            QCOMPARE(ui.texts(), QStringList{refusal});
            QCOMPARE(ui.lastMessage().icon, Icon::Information);
            QCOMPARE(ui.lastMessage().title, ui::kAppTitle);
            // Each refusal moves the focus to the field it names, checked by object name.
            QCOMPARE(w->focusWidget()->objectName(), focus);
        }
        QVERIFY(w->isVisible());
        QCOMPARE(statuses(db()), QStringList());
        QCOMPARE(counter(db()), 41);
    }

    // Monthly or yearly chosen after days were typed: the days box empties
    // and the rows keep no days.
    void monthlyOrYearlyAfterTypingDaysStoresNoDays_data() {
        // The index into optSequence: 0 is monthly, 1 is yearly.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("sequence");
        QTest::newRow("monthly") << 0 << "M";
        QTest::newRow("yearly") << 1 << "Y";
    }
    void monthlyOrYearlyAfterTypingDaysStoresNoDays() {
        QFETCH(int, option);
        UiScript ui;
        ui.answer(Answer::Yes);
        auto w = openEntry(twoAssets());
        w->txtRemarks->setPlainText(QStringLiteral("x"));
        QTest::mouseClick(w->optSequence[2], Qt::LeftButton);
        QVERIFY(w->txtNumDays->isEnabled());
        // Letters and the minus sign are dropped as they are typed, leaving 15.
        QTest::keyClicks(w->txtNumDays, QStringLiteral("1a5-"));
        QCOMPARE(w->txtNumDays->text(), QStringLiteral("15"));   // digits only
        // Choosing monthly or yearly disables the days box and empties it.
        QTest::mouseClick(w->optSequence[option], Qt::LeftButton);
        QVERIFY(!w->txtNumDays->isEnabled());
        QVERIFY(w->txtNumDays->text().isEmpty());
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        // Both assets are stored, each with the chosen letter and NULL days.
        const RowSet rows = db().query(QStringLiteral("SELECT Sequence, NumOfDays FROM tbFAAssetMaintenance"));
        QCOMPARE(rows.size(), 2);
        QTEST(rows.text(0, 0), "sequence");
        QVERIFY(rows.value(0, 1).isNull() && rows.value(1, 1).isNull());
    }

    // A save that fails stores nothing, says why, and leaves the window open
    // with what was entered.
    void aFailedSaveShowsTheErrorAndStoresNothing() {
        // A row already sits under 42 for P-O'BRIEN, the number and asset this save would write;
        // otherwise the save matches ones that pass.
        addRow(db(), {42, "P-O'BRIEN", "1"});
        UiScript ui;
        ui.answer(Answer::Yes);
        auto w = openEntry(twoAssets());
        w->txtRemarks->setPlainText(QStringLiteral("x"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        // The failure shows a Critical box rather than the confirmation.
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtRemarks->toPlainText(), QStringLiteral("x"));
        // The earlier row is unchanged, no new rows exist, and the counter at 41 shows that no
        // number was kept from the failed attempt.
        QCOMPARE(statuses(db()), QStringList{"42/P-O'BRIEN:1"});
        QCOMPARE(counter(db()), 41);
    }

    // ---- List window -------------------------------------------------------------------------

    void theListShowsTheOpenRows() {
        // Only statuses 0 and 1 appear in the list: the done P-003 (3) and the cancelled P-002 (2)
        // are left out.
        addRow(db(), {3, "P-003", "3"});
        addRow(db(), {2, "P-002", "2", kToday, "M", QVariant(), kToday});
        // The eighth value is the department: "2" shows as FINANCE in column 11, and P-001's
        // default as ADMINISTRATION.
        addRow(db(), {1, "P-005", "0", kToday, "M", QVariant(), QDate(), "2"});
        addRow(db(), {1, "P-001", "1"});
        UiScript ui;
        auto w = openList();
        QCOMPARE(w->windowTitle(), QStringLiteral("Maintenance List"));
        const ui::TextGridModel* m = w->gridMaintenance->gridModel();
        // The heading text carries a space on each side.
        QCOMPARE(m->cell(0, 1), QStringLiteral(" AMNum "));
        // Both rows have number 1; P-001 is listed first although it was added last.
        QCOMPARE(columnOf(w->gridMaintenance, 3), (QStringList{"P-001", "P-005"}));
        // addRow's default date is kToday, shown as MM/dd/yyyy.
        QCOMPARE(columnOf(w->gridMaintenance, 2), (QStringList{"05/15/2024", "05/15/2024"}));
        QCOMPARE(columnOf(w->gridMaintenance, 11), (QStringList{"ADMINISTRATION", "FINANCE"}));
        QCOMPARE(colourOf(w->gridMaintenance, 1), parts::kOpenColour);
        QCOMPARE(colourOf(w->gridMaintenance, 2), parts::kOpenColour);
        QVERIFY(ui.messages().isEmpty());
    }

    // From = To lists the rows of that one day; ticking one display box
    // unticks the other and hides its range.
    void rangesOfOneDayListThatDaysRows_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QStringList>("props");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("cancelled") << true << QStringList{"P-002"} << parts::kCancelledColour;
        QTest::newRow("done") << false << QStringList{"P-003"} << parts::kPostedColour;
    }
    void rangesOfOneDayListThatDaysRows() {
        QFETCH(bool, cancelled);
        const QDate may10(2024, 5, 10);
        // Around 10 May: P-002 was cancelled on the day and P-004 the day before; P-003 is done on
        // the day and P-005 the day after; the open P-001 on the day fits neither search.
        addRow(db(), {1, "P-001", "1", may10});
        addRow(db(), {2, "P-002", "2", kToday, "M", QVariant(), may10});
        addRow(db(), {2, "P-004", "2", kToday, "M", QVariant(), may10.addDays(-1)});
        addRow(db(), {3, "P-003", "3", may10});
        addRow(db(), {3, "P-005", "3", may10.addDays(1)});
        UiScript ui;
        auto w = openList();
        QCheckBox* box = cancelled ? w->chkCancelled : w->chkDone;
        QCheckBox* other = cancelled ? w->chkDone : w->chkCancelled;
        // Ticking the other box first and then this one shows that the second tick unticks the
        // first.
        other->click();
        box->click();
        QVERIFY(!other->isChecked());
        QCOMPARE(w->fraCancelled->isVisible(), cancelled);
        QCOMPARE(w->fraDone->isVisible(), !cancelled);
        // Setting both ends of both ranges to 10 May makes each range a single day.
        for (QDateEdit* d : {w->dtCDate1, w->dtCDate2, w->dtDDate1, w->dtDDate2}) d->setDate(may10);
        // A range search does not clear the grid first: the marker of the
        // first row stays where it was.
        GridDriver(w->gridMaintenance).moveTo(1, 2);
        // Moving to a cell puts the marker in column 0 of that row.
        QCOMPARE(w->gridMaintenance->cellText(1, 0), frmAMHeader::kMarker);
        QTest::mouseClick(cancelled ? w->cmdCancelledSearch : w->cmdSearch, Qt::LeftButton);
        // Cancelled search matches the cancelled date and Done search matches the maintenance date
        // of done rows, giving one row each.
        QTEST(columnOf(w->gridMaintenance, 3), "props");
        // The first row takes the colour of its status.
        QTEST(colourOf(w->gridMaintenance, 1), "colour");
        QCOMPARE(w->gridMaintenance->cellText(1, 0), frmAMHeader::kMarker);
    }

    // Post marks the one asset done; the other assets of its number stay open.
    void postMarksOneAssetDone() {
        addRow(db(), {5, "P-001", "1"});
        addRow(db(), {5, "P-002", "0"});
        UiScript ui;
        ui.answer(Answer::Yes);
        auto w = openList();
        // Choosing the row puts the marker beside it; Post acts on that row.
        GridDriver(w->gridMaintenance).moveTo(rowOf(*w, "5", "P-001"), 2);
        QCOMPARE(w->gridMaintenance->cellText(rowOf(*w, "5", "P-001"), 0), frmAMHeader::kMarker);
        w->toolbarButton(QStringLiteral("POST"))->trigger();
        // A warning notice comes first, then the question naming the asset, then the confirmation.
        QCOMPARE(ui.texts(), (QStringList{"You can only change the status of the Asset if it is done on the maintenance.",
                                          "Do you want to change the status of this Asset: ITEM P-001 ?",
                                          "The Asset assigned on that Maintenance Date was updated."}));
        QCOMPARE(ui.messages().first().title, QStringLiteral("Warning"));
        // Only P-001 moves from 1 to 3; P-002 of the same number keeps 0.
        QCOMPARE(statuses(db()), (QStringList{"5/P-001:3", "5/P-002:0"}));
        // The done row leaves the list; the open P-002 stays.
        QCOMPARE(columnOf(w->gridMaintenance, 3), QStringList{"P-002"});
    }

    // Cancel cancels the open rows of the number on today's date; a done row
    // of it stays done.
    void cancelLeavesADoneRowDone() {
        // Number 5 has an open and a done asset, and number 6 one open asset.
        addRow(db(), {5, "P-001", "1"});
        addRow(db(), {5, "P-002", "3"});
        addRow(db(), {6, "P-003", "1"});
        UiScript ui;
        ui.answer(Answer::Yes);
        auto w = openList();
        GridDriver(w->gridMaintenance).moveTo(rowOf(*w, "5", "P-001"), 2);
        w->toolbarButton(QStringLiteral("CANCEL"))->trigger();
        QCOMPARE(ui.texts(), (QStringList{"Once a Maintenance Date is cancelled, you can no longer process it.",
                                          "Do you want to cancel this Maintenance Date: 05/15/2024 ?",
                                          "The Maintenance Date has been cancelled."}));
        // The open P-001 becomes 2, the done P-002 stays 3, and number 6 is untouched.
        QCOMPARE(statuses(db()), (QStringList{"5/P-001:2", "5/P-002:3", "6/P-003:1"}));
        // The cancelled date is today, 2024-05-15, with a zero time.
        QCOMPARE(db().scalar(QStringLiteral("SELECT CancelledDate FROM tbFAAssetMaintenance WHERE PropNum = 'P-001'"))
                     .toString(),
                 QStringLiteral("2024-05-15 00:00:00"));
        // Both rows of number 5 leave the list, leaving P-003.
        QCOMPARE(columnOf(w->gridMaintenance, 3), QStringList{"P-003"});
    }

    // Edit, Post and Cancel refuse a cancelled or done row, and an empty list,
    // with an exclamation box; nothing changes and the marker goes.
    void refusals_data() {
        QTest::addColumn<QString>("status");   // the chosen row's; empty: an empty list
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("edit cancelled") << "2" << "EDIT"
                                        << "You can no longer edit the maintenance date because it was already cancelled.";
        QTest::newRow("edit done") << "3" << "EDIT"
                                   << "You can no longer edit the maintenance date because it was already done.";
        QTest::newRow("post cancelled") << "2" << "POST"
                                        << "You can no longer update this Asset because it was already cancelled.";
        QTest::newRow("post done") << "3" << "POST"
                                   << "You can no longer update this Asset because it is done on the maintenance.";
        QTest::newRow("cancel cancelled")
            << "2" << "CANCEL" << "You can no longer cancel this maintenance date because it was already cancelled.";
        QTest::newRow("cancel done") << "3" << "CANCEL"
                                     << "You can no longer cancel this maintenance date because it was already "
                                        "finished its maintenance.";
        QTest::newRow("edit, empty list") << "" << "EDIT" << "No request to edit.";
        QTest::newRow("post, empty list") << "" << "POST" << "No Maintenance Date to Update.";
        QTest::newRow("cancel, empty list") << "" << "CANCEL" << "No Maintenance Date to Cancel.";
    }
    void refusals() {
        QFETCH(QString, status);
        QFETCH(QString, key);
        QFETCH(QString, refusal);
        // Each case stores one row of number 5 with the given status, dated and cancelled today,
        // so the matching display box's search brings it into the list.
        if (!status.isEmpty()) addRow(db(), {5, "P-001", status == QLatin1String("2") ? "2" : "3", kToday, "M",
                                             QVariant(), kToday});
        UiScript ui;
        auto w = openList();
        if (!status.isEmpty()) {
            QCheckBox* box = status == QLatin1String("2") ? w->chkCancelled : w->chkDone;
            box->click();
            QTest::mouseClick(status == QLatin1String("2") ? w->cmdCancelledSearch : w->cmdSearch, Qt::LeftButton);
            QCOMPARE(columnOf(w->gridMaintenance, 3), QStringList{"P-001"});
        }
        // Row 1 is the stored row, or the blank row when the list is empty.
        GridDriver(w->gridMaintenance).moveTo(1, 2);
        w->toolbarButton(key)->trigger();
        // The refusal is the only message; no question is asked.
        QCOMPARE(ui.texts(), QStringList{refusal});
        QCOMPARE(ui.lastMessage().icon, Icon::Warning);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
        // The refusal clears the marker from the chosen row.
        QVERIFY(w->gridMaintenance->cellText(1, 0).isEmpty());
        // The status is unchanged, and an empty list stays empty.
        QCOMPARE(statuses(db()), status.isEmpty() ? QStringList() : QStringList{"5/P-001:" + status});
        // Edit opens no entry window when refused.
        QVERIFY(!shownWidget<frmAMDetail>());
    }

    // Another workstation changed the row after the list loaded: the action
    // changes nothing, says what the row is now, and reports no success.
    void aRowChangedElsewhereIsRefused_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("messages");   // post and cancel: the notice, the question, the refusal
        // Each update sets every row of the table, so both assets of number 5 change.
        QTest::newRow("post, cancelled meanwhile")
            << "UPDATE tbFAAssetMaintenance SET Status = '2'" << "POST"
            << "You can no longer update this Asset because it was already cancelled."
            << QStringList{"5/P-001:2", "5/P-002:2"} << 3;
        QTest::newRow("cancel, done meanwhile")
            << "UPDATE tbFAAssetMaintenance SET Status = '3'" << "CANCEL"
            << "You can no longer cancel this maintenance date because it was already finished its maintenance."
            << QStringList{"5/P-001:3", "5/P-002:3"} << 3;
        QTest::newRow("edit, cancelled meanwhile")
            << "UPDATE tbFAAssetMaintenance SET Status = '2'" << "EDIT"
            << "You can no longer edit the maintenance date because it was already cancelled."
            << QStringList{"5/P-001:2", "5/P-002:2"} << 1;
        QTest::newRow("edit, every asset done meanwhile")
            << "UPDATE tbFAAssetMaintenance SET Status = '3'" << "EDIT"
            << "You can no longer edit the maintenance date because it was already done."
            << QStringList{"5/P-001:3", "5/P-002:3"} << 1;
    }
    void aRowChangedElsewhereIsRefused() {
        QFETCH(QString, elsewhere);
        QFETCH(QString, key);
        QFETCH(QString, refusal);
        addRow(db(), {5, "P-001", "1"});
        addRow(db(), {5, "P-002", "1"});
        UiScript ui;
        ui.answer(Answer::Yes);
        auto w = openList();
        GridDriver(w->gridMaintenance).moveTo(1, 2);
        // The change goes through a second connection after the list has loaded, so the list's
        // grid still shows both rows open.
        m_db->openAnother()->exec(elsewhere);
        w->toolbarButton(key)->trigger();
        QCOMPARE(ui.lastMessage().text, refusal);
        QCOMPARE(ui.lastMessage().icon, Icon::Warning);
        // Post and cancel show three messages; edit shows only its refusal.
        QTEST(int(ui.messages().size()), "messages");
        QTEST(statuses(db()), "after");
        QVERIFY(!shownWidget<frmAMDetail>());
    }

    // Edit fills the one entry window (already open for a new schedule) with
    // the open rows of the number; a stored frequency outside the three
    // chooses no option and saves 'O'; the save changes every row and leaves
    // the counter.
    void editReplacesTheOpenEntryWindowsContents() {
        m_db->grantRights(QStringLiteral("1003"), {QStringLiteral("4")});   // the list reopens after the save
        // All three rows share number 9, a date five days ahead and sequence "X"; P-003 is done.
        addRow(db(), {9, "P-001", "1", kToday.addDays(5), "X"});
        addRow(db(), {9, "P-002", "0", kToday.addDays(5), "X"});
        addRow(db(), {9, "P-003", "3", kToday.addDays(5), "X"});
        UiScript ui;
        ui.answer(Answer::Yes);
        // An entry window is already open in ADD mode with the two handed-over assets.
        auto entry = openEntry(twoAssets());
        auto w = openList();
        GridDriver(w->gridMaintenance).moveTo(rowOf(*w, "9", "P-002"), 2);
        w->toolbarButton(QStringLiteral("EDIT"))->trigger();
        // Edit reuses that same window instead of opening a second one.
        QCOMPARE(shownWidget<frmAMDetail>(), entry.get());
        QCOMPARE(entry->action(), QStringLiteral("EDIT"));
        QCOMPARE(entry->txtAMNum->text(), QStringLiteral("9"));
        QCOMPARE(entry->dtpMaintenanceDate->date(), kToday.addDays(5));
        QCOMPARE(entry->txtRemarks->toPlainText(), QStringLiteral("check-up"));
        // Only the open rows P-001 and P-002 are loaded; the done P-003 is not.
        QCOMPARE(columnOf(entry->gridDepartment, 1), (QStringList{"P-001", "P-002"}));
        // The stored "X" matches none of the three options, so none is checked.
        for (QRadioButton* o : entry->optSequence) QVERIFY(!o->isChecked());
        // The list's marker is cleared once Edit has filled the window.
        QVERIFY(w->gridMaintenance->cellText(rowOf(*w, "9", "P-002"), 0).isEmpty());

        // The remark has spaces at both ends, which the save drops.
        entry->txtRemarks->setPlainText(QStringLiteral("  Replace filters "));
        QTest::mouseClick(entry->cmdSave, Qt::LeftButton);
        // Edit's confirmation differs from the ADD one in wording and ends with a full stop.
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Maintenance Details has been successfully saved."));
        const RowSet rows = db().query(QStringLiteral("SELECT PropNum, Remarks, Sequence FROM tbFAAssetMaintenance "
                                                      "ORDER BY PropNum"));
        QCOMPARE(rows.text(0, 1), QStringLiteral("Replace filters"));
        QCOMPARE(rows.text(1, 1), QStringLiteral("Replace filters"));
        // The done P-003 keeps its old remark.
        QCOMPARE(rows.text(2, 1), QStringLiteral("check-up"));
        // Rows are ordered by property number: the two open rows, with no option chosen, are saved
        // as "O", and the done P-003 keeps "X".
        QCOMPARE(rows.text(0, 2) + rows.text(1, 2) + rows.text(2, 2), QStringLiteral("OOX"));
        // An edit keeps its number, so the counter stays at 41.
        QCOMPARE(counter(db()), 41);
        // The entry window hides after the save.
        QVERIFY(!entry->isVisible());
    }

    // Another workstation works the schedule through the list's own
    // routines, or edits it, between Edit and Save (or before Edit, or after
    // the save). Cancelled, edited, or every asset marked done: the save is
    // refused with what became of it and changes no row. Assets marked done
    // keep their done rows while the others take the new schedule, and the
    // window names them after the save. An edit that stored what the window
    // read, one made before Edit (the window shows it, not the list's row), or
    // a mark made after the save, stands in no way.
    void anEditOfAScheduleWorkedMeanwhile_data() {
        QTest::addColumn<QString>("act");
        QTest::addColumn<QStringList>("what");   // "done": the assets; "edit": remark and days from today
        QTest::addColumn<QString>("when");       // "before Edit", "before Save", "after Save"
        QTest::addColumn<QStringList>("told");   // after the question
        QTest::addColumn<QStringList>("after");  // property:status remark day
        const QString saved = QStringLiteral("Maintenance Details has been successfully saved.");
        // Builds the expected "property:status remark date" lines in property order.
        auto rows = [](const char* p1, const char* p2, const char* p3) {
            return QStringList{QStringLiteral("P-001:") + p1, QStringLiteral("P-002:") + p2,
                               QStringLiteral("P-003:") + p3};
        };
        // What an open row holds after this window's save: status 1, its remark, and kToday plus
        // 10 days, 2024-05-25.
        const char* const mine = "1 Replace filters 2024-05-25";
        // A cancel through the other connection sets all three rows to 2 with their old remark and
        // date, kToday plus 5 days (2024-05-20).
        QTest::newRow("cancelled") << "cancel" << QStringList{} << "before Save"
                                   << QStringList{"Maintenance No. 9 was cancelled after this window loaded it. "
                                                  "Nothing was saved."}
                                   << rows("2 check-up 2024-05-20", "2 check-up 2024-05-20", "2 check-up 2024-05-20");
        QTest::newRow("one asset done")
            << "done" << QStringList{"P-002"} << "before Save"
            << QStringList{saved, "Asset P-002 of maintenance No. 9 was marked done after this window loaded it; it "
                                  "keeps its done row, and the other assets have the new schedule."}
            << rows(mine, "3 check-up 2024-05-20", mine);
        // The message lists the assets sorted, P-001 then P-003, though they were marked in the
        // other order.
        QTest::newRow("two assets done")
            << "done" << QStringList{"P-003", "P-001"} << "before Save"
            << QStringList{saved, "Assets P-001, P-003 of maintenance No. 9 were marked done after this window loaded "
                                  "them; they keep their done rows, and the other assets have the new schedule."}
            << rows("3 check-up 2024-05-20", mine, "3 check-up 2024-05-20");
        QTest::newRow("every asset done")
            << "done" << QStringList{"P-001", "P-002", "P-003"} << "before Save"
            << QStringList{"Every asset of maintenance No. 9 was marked done after this window loaded it. Nothing "
                           "was saved."}
            << rows("3 check-up 2024-05-20", "3 check-up 2024-05-20", "3 check-up 2024-05-20");
        // The other edit stores "Other" and kToday plus 6 days (2024-05-21), and this window's
        // save then stops.
        QTest::newRow("edited") << "edit" << QStringList{"Other", "6"} << "before Save"
                                << QStringList{"Maintenance No. 9 was edited after this window loaded it; edit it "
                                               "again from the list. Nothing was saved."}
                                << rows("1 Other 2024-05-21", "1 Other 2024-05-21", "1 Other 2024-05-21");
        // An edit that stores the same remark and date the window read does not stop the window's
        // save.
        QTest::newRow("saved again as it was") << "edit" << QStringList{"check-up", "5"} << "before Save"
                                               << QStringList{saved} << rows(mine, mine, mine);
        // Edited before Edit: the window loads "Other" and kToday plus 6 days from the database,
        // and its own save goes through.
        QTest::newRow("edited before Edit") << "edit" << QStringList{"Other", "6"} << "before Edit"
                                            << QStringList{saved} << rows(mine, mine, mine);
        // Marking done after the save changes only the status; P-002 keeps the remark and date
        // this window stored.
        QTest::newRow("one asset done after the save") << "done" << QStringList{"P-002"} << "after Save"
                                                       << QStringList{saved}
                                                       << rows(mine, "3 Replace filters 2024-05-25", mine);
    }
    void anEditOfAScheduleWorkedMeanwhile() {
        QFETCH(QString, act);
        QFETCH(QStringList, what);
        QFETCH(QString, when);
        QFETCH(QStringList, told);
        m_db->grantRights(QStringLiteral("1003"), {QStringLiteral("4")});   // the list reopens after a save
        // Three open rows of number 9, dated kToday plus 5 days.
        for (const char* prop : {"P-001", "P-002", "P-003"}) addRow(db(), {9, prop, "1", kToday.addDays(5)});
        UiScript ui;
        ui.answer(Answer::Yes);
        auto w = openList();
        // The second connection lives for the whole test so the lambda can use it at whichever
        // moment is chosen.
        const std::unique_ptr<Database> other = m_db->openAnother();
        const auto elsewhere = [&] {
            if (act == QLatin1String("cancel")) {
                // Cancelling through P-001 cancels the whole number, as the expected rows show all
                // three at status 2.
                QCOMPARE(maintenance::cancel(*other, 9, QStringLiteral("P-001"), kToday), maintenance::Change::Done);
            } else if (act == QLatin1String("done")) {
                for (const QString& prop : what)
                    QCOMPARE(maintenance::markDone(*other, 9, prop), maintenance::Change::Done);
            } else {
                // Loads the schedule and saves it back with a new remark and date but the loaded
                // sequence, days and rows; the save is expected to return an empty list.
                const maintenance::EditLoad load = maintenance::loadForEdit(*other, 9);
                maintenance::Schedule s;
                s.number = 9;
                s.date = kToday.addDays(what.value(1).toInt());
                s.remarks = what.value(0);
                s.sequence = load.sequence;
                s.numOfDays = load.numOfDays;
                s.rows = load.rows;
                QCOMPARE(maintenance::saveEdit(*other, s, load), QStringList());
            }
        };
        // The moment of the other workstation's act is chosen by "when": before Edit, between Edit
        // and Save, or after Save.
        if (when == QLatin1String("before Edit")) elsewhere();
        GridDriver(w->gridMaintenance).moveTo(rowOf(*w, "9", "P-001"), 2);
        w->toolbarButton(QStringLiteral("EDIT"))->trigger();
        // A QPointer, because the window may be deleted after a successful save; it then reads as
        // null instead of dangling.
        QPointer<frmAMDetail> entry = shownWidget<frmAMDetail>();
        QVERIFY(entry);
        QCOMPARE(columnOf(entry->gridDepartment, 1), (QStringList{"P-001", "P-002", "P-003"}));
        // Before Edit the window shows the other edit's remark and date, not the list's row.
        QCOMPARE(entry->txtRemarks->toPlainText(),
                 QString::fromLatin1(when == QLatin1String("before Edit") ? "Other" : "check-up"));
        QCOMPARE(entry->dtpMaintenanceDate->date(), kToday.addDays(when == QLatin1String("before Edit") ? 6 : 5));
        if (when == QLatin1String("before Save")) elsewhere();
        entry->dtpMaintenanceDate->setDate(kToday.addDays(10));
        entry->txtRemarks->setPlainText(QStringLiteral("Replace filters"));
        QTest::mouseClick(entry->cmdSave, Qt::LeftButton);
        if (when == QLatin1String("after Save")) elsewhere();
        // The first message is the save question, so it is dropped before the comparison.
        QCOMPARE(ui.texts().mid(1), told);
        const RowSet rows = db().query(QStringLiteral("SELECT PropNum, Status, Remarks, MaintenanceDate "
                                                      "FROM tbFAAssetMaintenance ORDER BY PropNum"));
        QStringList after;
        for (int r = 0; r < rows.size(); ++r)
            after << rows.text(r, 0) + QLatin1Char(':') + rows.text(r, 1) + QLatin1Char(' ') + rows.text(r, 2) +
                         QLatin1Char(' ') + rows.text(r, 3).left(10);
        QTEST(after, "after");
        // A refused save keeps the window and what was typed in it.
        const bool saved = told.first() == QLatin1String("Maintenance Details has been successfully saved.");
        QCOMPARE(ui.lastMessage().icon, saved ? Icon::Information : Icon::Warning);
        // A saved window is hidden or gone; a refused one stays shown.
        QCOMPARE(entry && entry->isVisible(), !saved);
        if (!saved) QCOMPARE(entry->txtRemarks->toPlainText(), QStringLiteral("Replace filters"));
    }

    // A failing load shows the error and leaves the list usable.
    void aFailedLoadIsShownAndTheListStaysUsable() {
        addRow(db(), {1, "P-001", "1"});
        UiScript ui;
        auto w = openList();
        // A null connection makes the refresh's load fail.
        runtime().gConnection = nullptr;
        w->toolbarButton(QStringLiteral("REFRESH"))->trigger();
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        // The failed load leaves the grid with only its blank row.
        QCOMPARE(columnOf(w->gridMaintenance, 3), QStringList{""});
        // With the connection back, the same refresh loads P-001 again.
        runtime().gConnection = &db();
        w->toolbarButton(QStringLiteral("REFRESH"))->trigger();
        QCOMPARE(columnOf(w->gridMaintenance, 3), QStringList{"P-001"});
    }

    // ---- Due list ------------------------------------------------------------------------------

    void dueRowsAreColouredByStatus() {
        // An open row dated today, an open row three days overdue, and one due tomorrow.
        addRow(db(), {1, "P-001", "0"});
        addRow(db(), {2, "P-002", "1", kToday.addDays(-3)});
        addRow(db(), {3, "P-003", "1", kToday.addDays(1)});   // not due yet
        UiScript ui;
        frmMaintenanceList w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Asset Maintenance List"));
        // Number 2, three days overdue, is listed before number 1, due today; tomorrow's row is
        // not listed.
        QCOMPARE(columnOf(w.gridMaintenance, 1), (QStringList{"2", "1"}));
        QCOMPARE(colourOf(w.gridMaintenance, 1), parts::kOpenColour);
        QCOMPARE(colourOf(w.gridMaintenance, 2), parts::kOpenColour);
        // A status outside the four gets no colour.
        w.gridMaintenance->showRows({QStringList{"", "4", "05/15/2024", "", "", "", "", "", "", "", "9"}});
        // The colour before colourByStatus runs, to compare against.
        const QColor uncoloured = colourOf(w.gridMaintenance, 1);
        // colourByStatus reads the status from column 10; for "9" it leaves the background as it
        // was.
        w.gridMaintenance->colourByStatus(10);
        QCOMPARE(colourOf(w.gridMaintenance, 1), uncoloured);
        QVERIFY(uncoloured != parts::kOpenColour);
        QVERIFY(ui.messages().isEmpty());
    }

    // A double click shows the row in the detail panel; "others" shows its
    // days, and the stored department stands beside the list's name.
    void theDetailPanelShowsTheDaysOfOther() {
        // An "O" schedule with 12 days in department 2.
        addRow(db(), {7, "P-002", "1", kToday, "O", 12, QDate(), "2"});
        UiScript ui;
        frmMaintenanceList w;
        w.show();
        // The detail panel stays hidden until a row is double-clicked.
        QVERIFY(!w.frDetail->isVisible());
        GridDriver(w.gridMaintenance).doubleClick(1, 2);
        QVERIFY(w.frDetail->isVisible());
        // The double-clicked row is marked with "---->" in column 0.
        QCOMPARE(w.gridMaintenance->cellText(1, 0), QStringLiteral("---->"));
        // "O" checks the third option only.
        QVERIFY(w.optSequence[2]->isChecked() && !w.optSequence[0]->isChecked() && !w.optSequence[1]->isChecked());
        QCOMPARE(w.txtNumDays->text(), QStringLiteral("12"));
        QCOMPARE(w.txtAMNum->text(), QStringLiteral("7"));
        QCOMPARE(w.txtCANum->text(), QStringLiteral("CA-P-002"));
        // The panel shows the stored department id, while grid column 13 shows its name.
        QCOMPARE(w.txtDept->text(), QStringLiteral("2"));
        QCOMPARE(w.gridMaintenance->cellText(1, 13), QStringLiteral("FINANCE"));
        QCOMPARE(w.dtpick1->date(), kToday);
        QVERIFY(w.txtPropNum->text().isEmpty());
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(!w.frDetail->isVisible());
        QVERIFY(ui.messages().isEmpty());
    }

    void theBlankRowHasNoAssetToView() {
        UiScript ui;
        frmMaintenanceList w;
        w.show();
        // An empty due list still has the heading row and one blank row.
        QCOMPARE(w.gridMaintenance->gridRows(), 2);
        GridDriver(w.gridMaintenance).doubleClick(1, 2);
        QCOMPARE(ui.texts(), QStringList{"No Asset to View."});
        QCOMPARE(ui.lastMessage().icon, Icon::Warning);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
        QVERIFY(!w.frDetail->isVisible());
    }

    // ---- Asset look-up ---------------------------------------------------------------------------

    // The chosen unit's details are read by its record number, not by its
    // item code (which here is another unit's record number).
    void theLookUpReadsTheChosenUnitByItsRecordNumber() {
        m_db->grantRights(QStringLiteral("1003"), {QStringLiteral("4")});   // the entry window's right
        // Item code 202 names the item OXIMETER, and 202 is also a record number below.
        db().exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, ItemType, Active) VALUES ('202', 'OXIMETER', '1', 1)"));
        // Record 201 holds item 202 and record 202 holds item I-2, so reading by item code would
        // land on the wrong unit.
        db().exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, ItemID, CANum, DeptID, DateAcquired) VALUES "
                                 "(201, '202', 'CA-A', '1', '2024-02-03 00:00:00'), "
                                 "(202, 'I-2', 'CA-B', '2', '2024-04-05 00:00:00')"));
        UiScript ui;
        auto lookUp = std::make_unique<frmAssetM>();
        lookUp->show();
        // The look-up lists I-2 first and item 202 second.
        QCOMPARE(columnOf(lookUp->gridAsset, 2), (QStringList{"I-2", "202"}));
        QCOMPARE(columnOf(lookUp->gridAsset, 15), (QStringList{"FINANCE", "ADMINISTRATION"}));
        // Row 2 is record 201, whose item code is 202.
        GridDriver(lookUp->gridAsset).doubleClick(2, 1);
        auto* entry = shownWidget<frmAMDetail>();
        QVERIFY(entry);
        QCOMPARE(entry->txtItemCode->text(), QStringLiteral("202"));
        // CA-A, not CA-B, shows that record 201 was read.
        QCOMPARE(entry->txtCANum->text(), QStringLiteral("CA-A"));
        QCOMPARE(entry->txtItemDesc->text(), QStringLiteral("OXIMETER"));
        QCOMPARE(entry->txtDept->text(), QStringLiteral("ADMINISTRATION"));
        QCOMPARE(entry->txtAcqDate->text(), QStringLiteral("02/03/2024"));
        QVERIFY(entry->cmdSave->isEnabled());
        // The look-up hides once the unit is chosen.
        QVERIFY(!lookUp->isVisible());
        QVERIFY(ui.messages().isEmpty());
    }

    // ---- Main window -----------------------------------------------------------------------------

    // With right 4 the list opens from its menu item and the "FA" drop-down;
    // New picks two assets in the Fixed Asset List, the hand-over fills the
    // entry window, and after the save the list shows them. The Fixed Asset
    // List may be open already as the normal list, a search shown: New gives
    // it the maintenance layout of a list opened afresh; the main window's
    // "Manager" makes it the normal list again, its ticks dropped.
    void fromTheMainWindowToASavedSchedule_data() {
        QTest::addColumn<bool>("listOpen");
        QTest::newRow("Fixed Asset List not open") << false;
        QTest::newRow("Fixed Asset List open") << true;
    }
    void fromTheMainWindowToASavedSchedule() {
        QFETCH(bool, listOpen);
        // Right 4 for user 1003 goes straight into the access table, and the test removes it again
        // at the end.
        db().exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) VALUES ('1003', '4', 1)"));
        UiScript ui;
        ui.answer(Answer::Yes);
        std::unique_ptr<mdiFixedAsset> main(new mdiFixedAsset);
        main->show();
        // Expected layouts of a list opened afresh: normal, and for picking maintenance assets.
        const QString normal = register_fixture::freshListLayout({});
        const QString picking = register_fixture::freshListLayout(QStringLiteral("MAINTENANCE"));
        QPointer<frmAssetManager> openBefore;
        // In the open-list case the Fixed Asset List is opened first as the normal list and a
        // search is shown in it.
        if (listOpen) {
            main->mnuFAItemManager->trigger();
            openBefore = qobject_cast<frmAssetManager*>(main->mdiArea->activeSubWindow()->widget());
            QVERIFY(openBefore);
            QCOMPARE(register_fixture::listLayout(*openBefore), normal);
            register_fixture::searchAnyCondition(*openBefore, QStringLiteral("P-00"));
            QVERIFY(openBefore->model()->rowCount() >= 2);
        }
        // Both the menu item and the "SM" drop-down are built and enabled.
        QVERIFY(!mdiFixedAsset::itemsNotBuiltYet().contains(QStringLiteral("mnuAssetMaintenance")));
        QVERIFY(!mdiFixedAsset::itemsNotBuiltYet().contains(QStringLiteral("SM")));
        QVERIFY(main->mnuFAManage->isEnabled());
        QVERIFY(main->mnuAssetMaintenance->isEnabled());
        main->mnuAssetMaintenance->trigger();
        auto* list = qobject_cast<frmAMHeader*>(main->mdiArea->activeSubWindow()->widget());
        QVERIFY(list);
        QVERIFY(main->buttonMenu(QStringLiteral("SM"))->isEnabled());
        // The "SM" drop-down brings back the open list instead of opening a second one.
        main->buttonMenu(QStringLiteral("SM"))->trigger();
        QCOMPARE(main->mdiArea->activeSubWindow()->widget(), list);

        // New shows the Fixed Asset List in MAINTENANCE mode with the picking layout.
        list->toolbarButton(QStringLiteral("NEW"))->trigger();
        auto* assets = qobject_cast<frmAssetManager*>(main->mdiArea->activeSubWindow()->widget());
        QVERIFY(assets);
        QCOMPARE(assets->ModeForm(), QStringLiteral("MAINTENANCE"));
        QCOMPARE(register_fixture::listLayout(*assets), picking);
        if (listOpen) {
            // When already open, the same list window is reused.
            QCOMPARE(assets, openBefore.data());
            register_fixture::searchAnyCondition(*assets, QStringLiteral("P-00"));
            // A tick set before "Manager" is dropped when the list goes back to normal.
            QVERIFY(assets->model()->setData(assets->model()->index(2, 0), Qt::Checked, Qt::CheckStateRole));
            main->buttonMenu(QStringLiteral("MGR"))->trigger();
            QCOMPARE(main->mdiArea->activeSubWindow()->widget(), assets);
            // "Manager" clears the mode and restores the normal layout.
            QVERIFY(assets->ModeForm().isEmpty());
            QCOMPARE(register_fixture::listLayout(*assets), normal);
            // New again gives the picking layout.
            list->toolbarButton(QStringLiteral("NEW"))->trigger();
            QCOMPARE(main->mdiArea->activeSubWindow()->widget(), assets);
            QCOMPARE(register_fixture::listLayout(*assets), picking);
        }
        // Two rows are ticked and their property numbers kept for the comparisons below.
        register_fixture::searchAnyCondition(*assets, QStringLiteral("P-00"));
        AssetListModel* model = assets->model();
        QVERIFY(model->rowCount() >= 2);
        QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        const QString first = model->text(0, 1), second = model->text(1, 1);
        QVERIFY(assets->button(2)->isVisible());
        // Button 2 hands the ticked assets to the entry window.
        assets->button(2)->trigger();
        // Flushing deferred deletes lets the closed asset list go before the active window is
        // read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        auto* entry = qobject_cast<frmAMDetail*>(main->mdiArea->activeSubWindow()->widget());
        QVERIFY(entry);
        // Only the two ticked assets appear, then the empty row; the earlier tick on row 2 is
        // gone.
        QCOMPARE(columnOf(entry->gridDepartment, 1), (QStringList{first, second, ""}));
        entry->txtRemarks->setPlainText(QStringLiteral("Quarterly check"));
        QTest::mouseClick(entry->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Maintenance details has been successfully saved!"));
        // The save's deferred deletes are flushed so the list is the active window again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(main->mdiArea->activeSubWindow()->widget(), list);
        QCOMPARE(columnOf(list->gridMaintenance, 3), (QStringList{first, second}));
        // Removes the access row inserted above.
        db().exec(QStringLiteral("DELETE FROM access"));
    }

    // The maintenance alert's notice opens the due list modally.
    void theAlertOpensTheDueList() {
        m_db->grantRights(QStringLiteral("1003"), {QStringLiteral("4")});   // the maintenance lists' right
        addRow(db(), {3, "P-003", "1", kToday.addDays(-1)});
        UiScript ui;
        QStringList listed;
        // The grid is read inside the handler, while the due list is open modally.
        ui.onModal([&](QDialog& d) {
            if (auto* due = qobject_cast<frmMaintenanceList*>(&d)) listed = columnOf(due->gridMaintenance, 1);
        });
        std::unique_ptr<mdiFixedAsset> main(new mdiFixedAsset);
        main->show();
        // The main window keeps an alert for MAINTENANCE; clicking its notice label opens the due
        // list.
        frmAlarm* alert = main->alarm(QStringLiteral("MAINTENANCE"));
        QVERIFY(alert);
        QTest::mouseClick(alert->lblNotice, Qt::LeftButton);
        // Only the overdue row of number 3 is listed.
        QCOMPARE(listed, QStringList{"3"});
        // UiScript reports nothing pending once the alert's dialog has closed.
        QCOMPARE(ui.pending(), 0);
    }
};

// QTEST_MAIN creates the application object that the widgets need, then runs every private slot as
// a test.
QTEST_MAIN(TestMaintenanceWindows)
#include "tst_maintenancewindows.moc"
