/*
 * Drives the Fixed Asset List window, frmAssetManager, as a clerk would, against the fixture
 * register: the layout of each mode, searches and their keys, header sorting, ticked rows handed
 * to other windows, the windows the list opens and how it brings its row up to date afterwards,
 * prints, the barcode view, and opening the list from the main window. initTestCase creates one
 * database. init fills it again before each case, and cleanup empties every table a case may write
 * and clears the run-time state. Each case creates a UiScript whose queued onModal handlers and
 * answers are used, in order, by the dialogs and message boxes the case opens. actFromTheList is
 * the shared driver that posts in a transfer, repair, status or edit window opened from the list's
 * current row.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "AssetListDriver.h"
#include "GridDriver.h"
#include "PickListDriver.h"
#include "RegisterFixture.h"
#include "../reporting/ReportTestKit.h"
#include "acknowledgement/frmAssetManagerLookUp.h"
#include "app/mdiFixedAsset.h"
#include "core/WindowRegistry.h"
#include "core/mod_Report.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"
#include "register/AssetListModel.h"
#include "register/AssetTransfers.h"
#include "register/frmAssetManager.h"
#include "register/frmAssetRepair.h"
#include "register/frmAssetStatus.h"
#include "register/frmAssetTransfer.h"
#include "services/ctlGrid.h"
#include "register/frmBarcodeAssetView.h"
#include "reports/frmSelectDate.h"

using namespace fa;
using namespace register_fixture;
using ui::Answer;
using ui::Icon;
using ui::UiScript;

namespace {

// Resized and shown so that visibility checks and the header positions clickHeader computes
// reflect a real window.
std::unique_ptr<frmAssetManager> openList(const QString& mode = {}) {
    auto w = std::make_unique<frmAssetManager>();
    w->setModeForm(mode);
    w->resize(1400, 800);
    w->show();
    return w;
}

// The model's horizontal header text, including the "> " or "< " mark of a sorted column.
QString header(const frmAssetManager& w, int column) {
    return w.model()->headerData(column, Qt::Horizontal).toString();
}

// Column 1 of every loaded row: the property numbers in list order.
QStringList listed(const frmAssetManager& w) {
    QStringList out;
    for (int r = 0; r < w.model()->rowCount(); ++r) out << w.model()->text(r, 1);
    return out;
}

// Chooses the blank first entry of "By Condition": every status.
void anyCondition(frmAssetManager& w) {
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
    // window's handler as a user's pick would.
    w.byCondition->setCurrentIndex(0);
    emit w.byCondition->activated(0);
    QVERIFY(w.strByCondition.isEmpty());
}

// Clicks the middle of the section, in the header viewport's coordinates, as a mouse click on the
// header would.
void clickHeader(QTableView* view, int column) {
    QHeaderView* h = view->horizontalHeader();
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class TestAssetManager : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // Separate temporary home and reports folders, so prints and settings stay inside the test.
    QTemporaryDir m_home;
    QTemporaryDir m_dir;

    // Reads a column of P-004 straight from the register, bypassing the list; the column name is
    // put into the text of the query.
    QString registerValue(const char* column) {
        return m_db->db().scalar(QStringLiteral("SELECT %1 FROM tbFAAssetManager WHERE PropNum = 'P-004'")
                                     .arg(QLatin1String(column)))
            .toString();
    }
    // Every row of the list as its 24 cells.
    static QVector<QStringList> rowTexts(const frmAssetManager& w) {
        // Every loaded row as its kColumns cells.
        QVector<QStringList> rows;
        for (int r = 0; r < w.model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < AssetListModel::kColumns; ++c) cells << w.model()->text(r, c);
            rows << cells;
        }
        return rows;
    }
    // The row of an asset as a new search lists it.
    QStringList rowAsListed(const QString& prop) {
        // A new model searched for `prop` alone; its first row is how a fresh search would show
        // the asset.
        AssetListModel fresh;
        AssetListFilter filter;
        filter.text = prop;
        fresh.search(m_db->db(), filter, kToday);
        QStringList cells;
        for (int c = 0; c < AssetListModel::kColumns; ++c) cells << fresh.text(0, c);
        return cells;
    }

    // Opens `window` from the list's current row (P-004) and posts in it as
    // the clerk does: a transfer to officer 1016 (LABORATORY), an in-house
    // repair by the laboratory, the status "Inactive" or an edit giving it
    // to officer 1010. `movedMeanwhile`: another workstation moves the asset
    // to ADMINISTRATION (officer 1001) before the Save, which is refused,
    // and the clerk saves again. Answers the department and officer a
    // transfer or repair window showed when it opened.
    QString actFromTheList(UiScript& ui, frmAssetManager& list, const QString& window, bool movedMeanwhile) {
        // Stays empty for a status change or an edit, which do not show a source.
        QString shown;
        // Queued just before the final Save, so the next dialog that opens, after the store, is
        // rejected.
        const auto closeThePrint = [&ui] { ui.onModal([](QDialog& d) { d.reject(); }); };
        // The other connection posts a transfer from the department and officer the window shows,
        // so its own post is accepted. The window's first Save must then be refused and show the
        // asset at 1 / 1001; the caller clicks Save again afterwards.
        const auto saveMovedMeanwhile = [&](QPushButton* save, QLineEdit* dept, QLineEdit* emp) {
            if (!movedMeanwhile) return;
            std::unique_ptr<Database> other = m_db->openAnother();
            AssetTransfers::Transfer t{.propNum = "P-004", .deptFrom = dept->text(), .empFrom = emp->text(),
                                       .deptTo = "1", .empTo = "1001", .transferDate = kToday, .reason = "moved",
                                       .userId = "1001", .today = kToday};
            QCOMPARE(AssetTransfers::postTransfer(*other, t).outcome, AssetTransfers::PostOutcome::Posted);
            QTest::mouseClick(save, Qt::LeftButton);
            QCOMPARE(dept->text() + ' ' + emp->text(), QStringLiteral("1 1001"));
        };
        // A transfer or repair window: the receiving officer or department
        // picked, the reason typed, Save.
        const auto postIn = [&]<class Window>(int button, QPushButton* Window::*pick, const char* code) {
            ui.onModal([&](QDialog& d) {
                auto& w = static_cast<Window&>(d);
                // Read as the window opens, before any pick or refusal changes it.
                shown = w.txtSourceDepartmentID->text() + ' ' + w.txtSourceEmpID->text();
                // Queued before the click because the pick list opens as a modal inside this
                // modal.
                ui.onModal(pick_driver::choose(QLatin1String(code), 2));
                QTest::mouseClick(w.*pick, Qt::LeftButton);
                w.txtReason->setPlainText(QStringLiteral("out of order"));
                saveMovedMeanwhile(w.cmdSave, w.txtSourceDepartmentID, w.txtSourceEmpID);
                closeThePrint();
                QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            });
            // The handler above runs when this trigger opens the window modally.
            list.button(button)->trigger();
        };
        if (window == "transfer") {
            // Button 6 is the transfer, to officer 1016. Button 5 is the repair, by department 4.
            postIn(6, &frmAssetTransfer::cmdRecipient, "1016");
        } else if (window == "repair") {
            postIn(5, &frmAssetRepair::cmdReceivingDepartment, "4");
        } else if (window == "status") {
            ui.onModal([&](QDialog& d) {
                auto& s = static_cast<frmAssetStatus&>(d);
                // Grid rows start at 1 (row 0 is the header), and P-004's row is found by its
                // property number rather than assumed.
                int row = 0;
                for (int r = 1; r < s.gridAsset->Rows(); ++r)
                    if (s.gridAsset->GetText(r, frmAssetStatus::ColPropNum) == QLatin1String("P-004")) row = r;
                QVERIFY(row > 0);
                GridDriver grid(s.gridAsset);
                // Moves to the new-status cell, queues the choice of "Inactive" for the browse
                // pick list, and leaves the cell with Escape before Save.
                grid.moveTo(row, frmAssetStatus::ColNewStatus);
                ui.onModal(pick_driver::choose(QStringLiteral("Inactive")));
                grid.clickBrowse();
                grid.escape();
                QTest::mouseClick(s.cmdSave, Qt::LeftButton);
                s.close();
            });
            list.button(4)->trigger();
            // QCOMPARE returns from the function it is in on failure, so it runs inside a void
            // lambda rather than in this QString function.
            [&] { QCOMPARE(registerValue("FAStat"), QStringLiteral("1")); }();
        } else {
            runtime().gFullAssetEdit = true;   // the officer may be changed
            ui.onModal([&](QDialog& d) {
                auto& e = *d.findChild<frmAssetManagerLookUp*>();   // in the dialog that hosts it
                ui.onModal(pick_driver::choose(QStringLiteral("1010"), 2, QStringLiteral("1010")));
                QTest::mouseClick(e.cmdEmp, Qt::LeftButton);
                // The Yes goes to the question that Post raises.
                ui.answer(Answer::Yes);
                QTest::mouseClick(e.cmdPost, Qt::LeftButton);
            });
            // A click and then a double-click on the current row, P-004, open it for editing.
            QTableView* v = list.gridDepartment;
            const QPoint at = v->visualRect(v->currentIndex()).center();
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
            [&] { QCOMPARE(registerValue("EmpID"), QStringLiteral("1010")); }();
        }
        return shown;
    }

private slots:
    // The temporary home is set before the database is created; the database then lives for the
    // whole class.
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>();
    }
    // Every case starts from the full fixture register, with a reports folder in place.
    void init() {
        prepare(*m_db);
        reporttest::makeReportsFolder(m_dir);
    }
    void cleanup() {
        // Also clears `access`, so rights granted by one case do not carry into the next.
        for (const char* table : {"tbFAAssetManager", "tbFAMaster", "access", "tbFAAssetTransfer", "tbFAAssetRepair",
                                  "tbFaUserLogs", "tbFADepreciationLogs"})
            m_db->db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        resetRuntime();
    }
    void cleanupTestCase() { m_db.reset(); }

    // ---- Modes -----------------------------------------------------------------

    void eachModeShowsItsButtons_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("shown");     // buttons shown, by position
        QTest::addColumn<QString>("enabled");   // of those, enabled
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("caption2");
        // Normal and warranty modes show buttons 1, 3, 4, 5 and 8, enable only 1 and 8, and use
        // the grid. The picker modes show 1, 2 and 8, all enabled, over the check-box list.
        QTest::newRow("normal") << "" << "13458" << "18" << true << "Maintenance";
        QTest::newRow("warranty") << "WARRANTYEND" << "13458" << "18" << true << "Maintenance";
        // The maintenance and gate-pass entry windows take the ticked assets on.
        QTest::newRow("maintenance") << "MAINTENANCE" << "128" << "128" << false << "Maintenance";
        QTest::newRow("gate pass") << "GATEPASS" << "128" << "128" << false << "Gatepass";
    }
    void eachModeShowsItsButtons() {
        QFETCH(QString, mode);
        QFETCH(QString, shown);
        QFETCH(QString, enabled);
        QFETCH(bool, grid);
        QFETCH(QString, caption2);
        runtime().gShowAssetRepair = true;   // shown only once its window is there
        UiScript ui;
        auto w = openList(mode);
        QString s, e;
        for (int i = 1; i <= 8; ++i)
            if (w->button(i)->isVisible()) {
                s += QString::number(i);
                if (w->button(i)->isEnabled()) e += QString::number(i);
            }
        QCOMPARE(s, shown);
        QCOMPARE(e, enabled);
        QCOMPARE(w->gridDepartment->isVisible(), grid);
        QCOMPARE(w->lvwPosted->isVisible(), !grid);
        QCOMPARE(w->button(2)->text(), caption2);
        QCOMPARE(w->model()->rowCount(), 0);   // no search at load
        // A new list starts filtered on the Active condition.
        QCOMPARE(w->byCondition->currentText(), QStringLiteral("Active"));
        // With the run-time state prepare leaves, the print menu stays hidden; propertyTagsOfToday
        // sets a client name before opening and finds it shown.
        QVERIFY(!w->mnuPrint->menuAction()->isVisible());
        QVERIFY(ui.messages().isEmpty());
    }

    // An opener that gives the open list another mode: the list takes that
    // mode's layout and buttons at once, with no row (so no tick) of the old
    // mode, and searches and ticks as a list opened in that mode; the same
    // mode again keeps the rows and ticks.
    void anOpenListTakesTheModeItIsGiven_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("normal to gate pass") << "" << "GATEPASS";
        QTest::newRow("normal to maintenance") << "" << "MAINTENANCE";
        QTest::newRow("gate pass to normal") << "GATEPASS" << "";
        QTest::newRow("maintenance to gate pass") << "MAINTENANCE" << "GATEPASS";
        QTest::newRow("gate pass to warranty") << "GATEPASS" << "WARRANTYEND";
    }
    void anOpenListTakesTheModeItIsGiven() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        runtime().gShowAssetRepair = true;
        UiScript ui;
        auto w = openList(from);
        // "P-00" under every condition gives P-001 to P-006. In a picker mode row 1 is ticked, so
        // the switch must drop that tick.
        searchAnyCondition(*w, QStringLiteral("P-00"));
        QCOMPARE(w->model()->rowCount(), 6);
        if (w->isPickerMode()) QVERIFY(w->model()->setData(w->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));

        w->setModeForm(to);
        QCOMPARE(w->ModeForm(), to);
        // The layout string includes the row and tick counts, so matching a fresh list proves the
        // old mode's rows and ticks are gone.
        QCOMPARE(listLayout(*w), freshListLayout(to));
        QVERIFY(w->isVisible());

        auto fresh = openList(to);
        // Both lists search the same way, so the old list must list and tick exactly as one opened
        // in the new mode.
        for (frmAssetManager* list : {w.get(), fresh.get()}) searchAnyCondition(*list, QStringLiteral("P-00"));
        QVERIFY(w->model()->rowCount() > 0);
        QCOMPARE(listed(*w), listed(*fresh));
        QCOMPARE(listLayout(*w), listLayout(*fresh));
        if (w->isPickerMode()) {
            QVERIFY(w->model()->setData(w->model()->index(3, 0), Qt::Checked, Qt::CheckStateRole));
            QVERIFY(fresh->model()->setData(fresh->model()->index(3, 0), Qt::Checked, Qt::CheckStateRole));
            const bool gatePass = to == QLatin1String("GATEPASS");
            // Ticking row 3 in each gives one entry row, and the two must be equal.
            QCOMPARE(w->model()->tickedEntryRows(gatePass).size(), 1);
            QCOMPARE(w->model()->tickedEntryRows(gatePass), fresh->model()->tickedEntryRows(gatePass));
        }
        // Giving the mode the list already has must keep its rows and ticks.
        const QString before = listLayout(*w);
        w->setModeForm(to);
        QCOMPARE(listLayout(*w), before);
        QVERIFY(ui.messages().isEmpty());
    }

    void searchWithRowsThenWithout_data() {
        QTest::addColumn<bool>("right34");
        QTest::newRow("with right 34") << true;
        QTest::newRow("without right 34") << false;
    }
    void searchWithRowsThenWithout() {
        QFETCH(bool, right34);
        // Right 34 decides whether button 4 and the Asset Status menu entry are enabled after a
        // search.
        runtime().gCanSetAssetStatus = right34;
        UiScript ui;
        auto w = openList();
        anyCondition(*w);
        // F5 in the search box runs the search.
        QTest::keyClick(w->txtItemCode, Qt::Key_F5);
        // All eight acknowledged rows, since the condition is blank.
        QCOMPARE(w->lblCount->text(), QStringLiteral("Asset Count : 8"));
        QCOMPARE(w->button(3)->isEnabled(), true);
        QCOMPARE(w->button(4)->isEnabled(), right34);
        QCOMPARE(w->mnuAssetStatus->isEnabled(), right34);
        // The list records the procedure it ran, and its arguments, in the run-time state.
        QCOMPARE(runtime().gSQL, QStringLiteral("spFA_Load_AssetManagerList"));

        // Typed text is shown in capitals with apostrophes turned into backquotes, so it matches
        // nothing.
        QTest::keyClicks(w->txtItemCode, QStringLiteral("x' or '1'='1"));
        QCOMPARE(w->txtItemCode->text(), QStringLiteral("X` OR `1`=`1"));   // typed apostrophes become backquotes
        // Return also searches while barcode reading is off.
        QTest::keyClick(w->txtItemCode, Qt::Key_Return);
        QCOMPARE(w->lblCount->text(), QStringLiteral("Asset Count : 0"));
        QCOMPARE(w->model()->rowCount(), 0);
        QCOMPARE(header(*w, 1), QString());   // the header row is cleared too
        // With no rows, buttons 2 to 4 are disabled.
        for (int i = 2; i <= 4; ++i) QVERIFY(!w->button(i)->isEnabled());
        // The first argument is the text exactly as the box shows it.
        QCOMPARE(runtime().gSQLArguments.value(0).toString(), QStringLiteral("X` OR `1`=`1"));
        QVERIFY(ui.messages().isEmpty());
        // The next search with rows has its headers back.
        w->txtItemCode->clear();
        // LoadGrid runs the same search the button does, here with an empty box.
        w->LoadGrid();
        QCOMPARE(header(*w, 1), QStringLiteral("Property Number"));
    }

    void apostropheTextIsBoundAsTyped() {
        UiScript ui;
        auto w = openList();
        // setText bypasses the key handling, so the apostrophe stays and is bound as typed.
        w->txtItemCode->setText(QStringLiteral("P-O'BRIEN"));   // pasted
        w->button(1)->trigger();
        QCOMPARE(listed(*w), QStringList{QStringLiteral("P-O'BRIEN")});
    }

    void warrantyModeListsTheAlertsAssets() {
        UiScript ui;
        auto w = openList(QStringLiteral("WARRANTYEND"));
        // Searches under the default Active condition; the warranty mode passes 12 arguments, with
        // "4" as the last.
        w->button(1)->trigger();
        QCOMPARE(listed(*w), (QStringList{QStringLiteral("P-002")}));   // P-003 is not Active
        QCOMPARE(runtime().gSQLArguments.size(), 12);
        QCOMPARE(runtime().gSQLArguments.last().toString(), QStringLiteral("4"));
    }

    void headerClicksSortAndMark() {
        UiScript ui;
        auto w = openList();
        anyCondition(*w);
        w->button(1)->trigger();
        // The first click sorts ascending and marks "> ". AMBU BAG rows (P-001, P-O'BRIEN) come
        // first.
        clickHeader(w->gridDepartment, 3);
        QCOMPARE(header(*w, 3), QStringLiteral("> Item Name"));
        QCOMPARE(listed(*w).mid(0, 3), (QStringList{"P-001", "P-O'BRIEN", "P-002"}));
        // A second click on the same column sorts descending: ECG MACHINE (P-005), DEFIBRILLATOR
        // (P-004), then CENTRIFUGE with record 10 before record 3.
        clickHeader(w->gridDepartment, 3);
        QCOMPARE(header(*w, 3), QStringLiteral("< Item Name"));
        QCOMPARE(listed(*w).mid(0, 3), (QStringList{"P-005", "P-004", "P-010"}));
        // Another column takes the mark and the sort, and the run-time state records column 1 and
        // order 1.
        clickHeader(w->gridDepartment, 1);
        QCOMPARE(header(*w, 3), QStringLiteral("Item Name"));
        QCOMPARE(header(*w, 1), QStringLiteral("> Property Number"));
        QCOMPARE(runtime().gSortColumn, qint16(1));
        QCOMPARE(runtime().gSortOrder, 1);
    }

    void depreciatedRowsAreColoured() {
        UiScript ui;
        auto w = openList();
        // Under the default Active condition, "P-00" lists P-001, P-002, P-004 and P-005.
        w->txtItemCode->setText(QStringLiteral("P-00"));
        w->button(1)->trigger();
        const auto colour = [&](int row) {
            return w->model()->data(w->model()->index(row, 0), Qt::BackgroundRole).value<QColor>().name();
        };
        QCOMPARE(w->model()->text(0, 1), QStringLiteral("P-001"));
        // P-001, fully depreciated today, gets the #004000 background; P-002, not yet depreciated,
        // does not.
        QCOMPARE(colour(0), QStringLiteral("#004000"));
        QVERIFY(colour(1) != QStringLiteral("#004000"));
        // Dates show without their time, and the item code is shown as the list gives it, with a
        // trailing space.
        QCOMPARE(w->model()->text(0, 5), QStringLiteral("2020-01-10"));
        QCOMPARE(w->model()->text(0, 2), QStringLiteral("I-1 "));
    }

    // The employee chosen before a close does not filter after the window
    // opens again, while its field starts empty.
    void reopeningForgetsTheEmployee() {
        UiScript ui;
        auto w = openList();
        // The picker sets strEmp to 1001, which limits the search to P-001 and P-003; P-007 is not
        // acknowledged.
        ui.onModal(pick_driver::choose(QStringLiteral("1001"), 2));
        QTest::mouseClick(w->cmdEmpSearch, Qt::LeftButton);
        QCOMPARE(w->strEmp, QStringLiteral("1001"));
        anyCondition(*w);
        w->button(1)->trigger();
        QCOMPARE(listed(*w), (QStringList{"P-001", "P-003"}));
        // Closing and showing again must clear both the field and the filter behind it, so all
        // eight rows come back.
        w->close();
        w->show();
        QVERIFY(w->txtEmp->text().isEmpty());
        anyCondition(*w);
        w->button(1)->trigger();
        QCOMPARE(w->model()->totalCount(), qint64(8));
    }

    void lockedFieldKeys() {
        UiScript ui;
        auto w = openList();
        // A key in the locked account field opens the pick list instead of typing; choosing "01"
        // stores the code and shows its name.
        ui.onModal(pick_driver::choose(QStringLiteral("01"), 2));
        QTest::keyClick(w->txtAccount, Qt::Key_X);
        QCOMPARE(w->strAC, QStringLiteral("01"));
        QCOMPARE(w->txtAccount->text(), QStringLiteral("MEDICAL EQUIPMENT"));
                // Backspace clears the code and the name together.
                QTest::keyClick(w->txtAccount, Qt::Key_Backspace);
        QVERIFY(w->strAC.isEmpty());
        QVERIFY(w->txtAccount->text().isEmpty());
        // A cancelled pick leaves the field empty. unanswered() at 0 shows every queued answer was
        // used.
        ui.onModal(pick_driver::cancel());
        QTest::keyClick(w->txtAccount, Qt::Key_Y);
        QVERIFY(w->strAC.isEmpty());
        QCOMPARE(ui.unanswered(), 0);
    }

    void escapeClosesAndEmptiesTheMode() {
        UiScript ui;
        auto w = openList(QStringLiteral("WARRANTYEND"));
        // Escape from any field closes the list and empties its mode.
        QTest::keyClick(w->txtPropSerial, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(w->ModeForm().isEmpty());
    }

    void loadFailureIsShownAndTheWindowStaysUsable() {
        UiScript ui;
        auto w = openList();
        // With no connection the search fails with a critical message ending " Load Grid."; once
        // the connection is back, the next search works.
        runtime().gConnection = nullptr;
        w->button(1)->trigger();
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QVERIFY(ui.lastMessage().text.endsWith(QStringLiteral(" Load Grid.")));
        runtime().gConnection = &m_db->db();
        w->button(1)->trigger();
        QVERIFY(w->model()->rowCount() > 0);
    }

    // ---- Hand-offs -------------------------------------------------------------------

    void tickedAssetsInListOrder_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("department");   // column 4 of P-004's row
        // Column 4 of an entry row holds the department ID for maintenance and the department name
        // for gate passes.
        QTest::newRow("maintenance: department ID") << "MAINTENANCE" << "3";
        QTest::newRow("gate pass: department name") << "GATEPASS" << "NURSING SERVICE";
    }
    void tickedAssetsInListOrder() {
        QFETCH(QString, mode);
        QFETCH(QString, department);
        UiScript ui;
        auto w = openList(mode);
        w->txtItemCode->setText(QStringLiteral("P-00"));
        anyCondition(*w);
        w->button(1)->trigger();
        QCOMPARE(w->model()->rowCount(), 6);
        // P-004 (row 3) is ticked before P-002 (row 1), yet the entry rows come in list order,
        // P-002 first.
        QVERIFY(w->model()->setData(w->model()->index(3, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(w->model()->setData(w->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        const QVector<QStringList> rows = w->model()->tickedEntryRows(mode == QLatin1String("GATEPASS"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], (QStringList{"P-002", "I-2 ", "BED", mode == QLatin1String("GATEPASS") ? "FINANCE" : "2",
                                       "2021-03-01 00:00:00", ""}));
        QCOMPARE(rows[1].value(0), QStringLiteral("P-004"));
        QCOMPARE(rows[1].value(3), department);

        // The right button over the list pops up its menu; its entries change no tick.
        QVERIFY(!w->mnuCheckList->isVisible());
        // A right click on the list pops up its menu; QTRY_VERIFY keeps checking until it shows or
        // the wait ends.
        QTest::mouseClick(w->lvwPosted->viewport(), Qt::RightButton, {}, QPoint(20, 10));
        QTRY_VERIFY(w->mnuCheckList->isVisible());
        QStringList entries;
        for (QAction* a : w->mnuCheckList->actions()) entries << a->text();
        QCOMPARE(entries, (QStringList{"Select", "Unselect", "Cancel"}));
        // Triggering every entry in turn must leave both ticks in place.
        for (QAction* a : w->mnuCheckList->actions()) a->trigger();
        w->mnuCheckList->hide();
        QCOMPARE(w->model()->tickedEntryRows(false).size(), 2);
    }

    void doubleClickOpensTheAssetForEditing() {
        m_db->grantRights(QStringLiteral("1003"), {QStringLiteral("21")});   // the acknowledgement window's right
        UiScript ui;
        QString action, number, record;
        // The run-time values the list set for the acknowledgement window are read as it opens;
        // the window is then rejected.
        ui.onModal([&](QDialog& d) {
            action = runtime().gAcknowledgementAction;
            number = runtime().gAcknowledgementPropertyNumber;
            record = runtime().gAcknowledgementRecordNumber;
            d.reject();
        });
        auto w = openList();
        // "P-O'" set directly matches only P-O'BRIEN.
        w->txtItemCode->setText(QStringLiteral("P-O'"));
        w->button(1)->trigger();
        QTableView* v = w->gridDepartment;
        const QPoint at = v->visualRect(w->model()->index(0, 1)).center();
        // The click makes the row current, and the double-click opens it for editing with its
        // property and record numbers (record 9).
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(action, QStringLiteral("EDIT"));
        QCOMPARE(number, QStringLiteral("P-O'BRIEN"));
        QCOMPARE(record, QStringLiteral("9"));
    }

    // A window the list opens on P-004 posts, as the clerk does: the list
    // brings the asset's row up to date from the register without a search
    // (its rows, their order, the other rows and the current row stay), so
    // the next window opened from the row starts from where the asset stands
    // and stores at its first Save. A move by another workstation between
    // that window's opening and its Save is still refused once.
    void itsOwnWindowsBringTheRowUpToDate_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("movedMeanwhile");
        QTest::newRow("a transfer, then a repair") << "transfer" << "repair" << false;
        QTest::newRow("a repair, then a transfer") << "repair" << "transfer" << false;
        QTest::newRow("an edit, then a transfer") << "edit" << "transfer" << false;
        QTest::newRow("a status, then a repair") << "status" << "repair" << false;
        QTest::newRow("a transfer, then a repair moved meanwhile") << "transfer" << "repair" << true;
    }
    void itsOwnWindowsBringTheRowUpToDate() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, movedMeanwhile);
        RuntimeState& rt = runtime();
        // Shows the repair and transfer buttons and allows status changes; rights 4, 21 and 34
        // cover the windows used.
        rt.gShowAssetRepair = rt.gShowAssetTransfer = rt.gCanSetAssetStatus = true;
        m_db->grantRights(QStringLiteral("1003"), {QStringLiteral("4"), QStringLiteral("21"), QStringLiteral("34")});
        m_db->db().exec(QStringLiteral("UPDATE tbFAAssetManager SET Life = 5 WHERE PropNum = 'P-004'"));   // for the edit
        UiScript ui;
        auto w = openList();
        anyCondition(*w);
        w->button(1)->trigger();
        const QStringList before = listed(*w);
        // P-004 must not be the first row, so a change that moved the current row to the top would
        // show.
        const int row = int(before.indexOf(QStringLiteral("P-004")));
        QVERIFY(row > 0);
        const QVector<QStringList> rowsBefore = rowTexts(*w);
        w->gridDepartment->setCurrentIndex(w->model()->index(row, 1));

        // The first window never meets a meanwhile move, so nothing may be refused.
        actFromTheList(ui, *w, first, false);
        QCOMPARE(ui.texts().filter(QStringLiteral("Nothing was saved.")), QStringList());
        // The row order and the current row stay, and every other row keeps its cells exactly.
        QCOMPARE(listed(*w), before);
        QCOMPARE(w->gridDepartment->currentIndex().row(), row);
        const QVector<QStringList> rowsAfter = rowTexts(*w);
        for (int r = 0; r < rowsAfter.size(); ++r)
            if (r != row) QCOMPARE(rowsAfter[r], rowsBefore[r]);
        // The updated row must match what a new search would list for P-004.
        QCOMPARE(rowsAfter[row], rowAsListed(QStringLiteral("P-004")));
        // Where the register says the asset now stands, after the first window.
        const QString standing = registerValue("DeptID") + ' ' + registerValue("EmpID");
        // Only a transfer or an edit must change the row's text; a repair or a status change may
        // leave it as it was.
        QVERIFY(first == "repair" || first == "status" || rowsAfter[row] != rowsBefore[row]);

        // The next window starts from where the asset stands.
        const QString shown = actFromTheList(ui, *w, second, movedMeanwhile);
        // The second window opens showing the updated place, not the one first listed.
        QCOMPARE(shown, standing);
        const QString moved = QStringLiteral("Asset P-004 was %1 after it was listed: this window now shows it as "
                                             "it stands. Nothing was saved.")
                                  .arg(second == "repair" ? QStringLiteral("moved or repaired") : QStringLiteral("moved"));
        // A move made meanwhile is refused exactly once, with the wording of that window's kind;
        // otherwise nothing is refused.
        QCOMPARE(ui.texts().filter(QStringLiteral("Nothing was saved.")),
                 movedMeanwhile ? QStringList{moved} : QStringList());
        const QString table = second == "repair" ? QStringLiteral("tbFAAssetRepair") : QStringLiteral("tbFAAssetTransfer");
        // The latest posted row of the second window's table, by Serial.
        const RowSet stored = m_db->db().query(
            QStringLiteral("SELECT DeptFrom, EmpFrom FROM %1 WHERE Posted = 1 ORDER BY Serial DESC LIMIT 1").arg(table));
        // After a refusal, the window stores the place it was refreshed to (1 / 1001); otherwise
        // it stores where the asset stood.
        QCOMPARE(stored.text(0, QStringLiteral("DeptFrom")) + ' ' + stored.text(0, QStringLiteral("EmpFrom")),
                 movedMeanwhile ? QStringLiteral("1 1001") : standing);
        // After the second window too, the row matches a fresh listing and stays current.
        QCOMPARE(rowTexts(*w)[row], rowAsListed(QStringLiteral("P-004")));
        QCOMPARE(w->gridDepartment->currentIndex().row(), row);
    }

    // The database gone while a window of the list was open: reading the
    // row again fails, which is told, and the list keeps its rows as they
    // were.
    void aRowThatCannotBeReadAgainIsTold() {
        runtime().gShowAssetTransfer = true;
        m_db->grantRights(QStringLiteral("1003"), {QStringLiteral("4")});
        UiScript ui;
        auto w = openList();
        anyCondition(*w);
        w->button(1)->trigger();
        const QVector<QStringList> before = rowTexts(*w);
        w->gridDepartment->setCurrentIndex(w->model()->index(3, 1));
        ui.onModal([&](QDialog& d) {
            // The database is taken away while the transfer window is open, so the list's re-read
            // after it closes fails.
            m_db->takeAway();
            d.reject();
        });
        w->button(6)->trigger();
        // Brought back only after the trigger returns, once the failure has been shown.
        m_db->bringBack();
        // Exactly one critical message, with the rows and the current row left as they were.
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QVERIFY2(ui.lastMessage().text.endsWith(QStringLiteral(" Load Grid.")), qPrintable(ui.lastMessage().text));
        QCOMPARE(rowTexts(*w), before);
        QCOMPARE(w->gridDepartment->currentIndex().row(), 3);
    }

    void statusWindowGetsTheFilters() {
        runtime().gCanSetAssetStatus = true;
        m_db->grantRights(QStringLiteral("1003"), {QStringLiteral("4"), QStringLiteral("34")});
        UiScript ui;
        QVariantMap handed;
        ui.onModal([&](QDialog& d) {
            auto* w = qobject_cast<frmAssetStatus*>(&d);
            QVERIFY(w);
            for (const char* p : {"itemCode", "DeptId", "EmpID", "condition"})
                handed.insert(QLatin1String(p), w->property(p));
            d.reject();
        });
        auto w = openList();
        // Set with spaces around it; the status window receives "1", with an empty item code and
        // condition "0" (Active).
        w->strDept = QStringLiteral(" 1 ");
        w->button(1)->trigger();
        w->button(4)->trigger();
        QCOMPARE(handed.value(QStringLiteral("itemCode")).toString(), QString());
        QCOMPARE(handed.value(QStringLiteral("DeptId")).toString(), QStringLiteral("1"));
        QCOMPARE(handed.value(QStringLiteral("condition")).toString(), QStringLiteral("0"));

        // The menu entry hands the same filters over.
        handed.clear();
        ui.onModal([&](QDialog& d) {
            handed.insert(QStringLiteral("DeptId"), d.property("DeptId"));
            d.reject();
        });
        // The menu entry must hand the status window the same department.
        w->mnuAssetStatus->trigger();
        QCOMPARE(handed.value(QStringLiteral("DeptId")).toString(), QStringLiteral("1"));
    }

    // ---- Prints ------------------------------------------------------------------------

    void printResult_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        // "No" keeps the default title, and so does "Yes" with an empty answer; only a typed title
        // replaces it.
        QTest::newRow("No") << false << "" << "Asset Search Result";
        QTest::newRow("Yes, empty answer") << true << "" << "Asset Search Result";
        QTest::newRow("Yes, a title") << true << "Ward 3 Assets" << "Ward 3 Assets";
    }
    void printResult() {
        QFETCH(bool, edit);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        UiScript ui;
        ReportOpenLog log;
        // Answers are queued in the order the print asks: edit the title, the title text when
        // asked, then no export.
        ui.answer(edit ? Answer::Yes : Answer::No);
        if (edit) ui.answerInput(typed);
        ui.answer(Answer::No);   // no export
        QString text;
        // Counts audit lines with this exact remark.
        const auto audited = [&](const char* remark) {
            return m_db->count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("Remarks"), QString::fromUtf8(remark)}});
        };
        // The first audit line is written before the print, the second after it.
        qint64 beforeShown = -1;
        qint64 afterShown = -1;
        // Read while the report is shown: the first audit line must already exist and the second
        // not yet.
        ui.onModal([&](QDialog& d) {
            beforeShown = audited("Print Report : Asset Searched Result");
            afterShown = audited("Printed asset manager list");
            const QString pdf = m_dir.filePath(QStringLiteral("list.pdf"));
            runtime().gReport->writePdf(pdf);
            text = reporttest::pdfText(pdf);
            d.reject();
        });
        auto w = openList();
        // Department 2 limits the search to P-002 and P-005.
        w->strDept = QStringLiteral("2");
        w->button(1)->trigger();
        w->button(3)->trigger();
        QCOMPARE(log.openings().size(), 1);
        // The report opens once, with 14 values; the sixth (index 5) carries the department
        // filter.
        QCOMPARE(log.openings()[0].values.size(), 14);
        QCOMPARE(log.openings()[0].values.value(5).toString(), QStringLiteral("2"));
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("P-002")) && text.contains(QStringLiteral("P-005")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("P-001")), qPrintable(text));
        QCOMPARE(beforeShown, qint64(1));
        QCOMPARE(afterShown, qint64(0));
        QCOMPARE(audited("Printed asset manager list"), qint64(1));
        m_db->db().exec(QStringLiteral("DELETE FROM tbFaUserLogs"));
    }

    void propertyTagsOfToday() {
        // Set before the list opens; with it, the list shows its print menu.
        runtime().gClientName = QStringLiteral("ZUPA");
        UiScript ui;
        ReportOpenLog log;
        QString text;
        ui.onModal([](QDialog& d) {   // the date dialog, accepted as it opens: today to today
            auto& dates = dynamic_cast<frmSelectDateWindow&>(d);
            QTest::mouseClick(dates.cmdOk, Qt::LeftButton);
        });
        ui.onModal([&](QDialog& d) {
            const QString pdf = m_dir.filePath(QStringLiteral("tags.pdf"));
            runtime().gReport->writePdf(pdf);
            text = reporttest::pdfText(pdf);
            d.reject();
        });
        auto w = openList();
        QVERIFY(w->mnuPrint->menuAction()->isVisible());
        w->mnupropTag->trigger();
        // Choosing property tags closes the list.
        QVERIFY(!w->isVisible());
        QCOMPARE(log.openings().size(), 1);
        // The date dialog's value goes to the report as MM/dd/yyyy.
        QCOMPARE(log.openings()[0].values.value(0).toString(), QStringLiteral("05/15/2024"));
        QVERIFY2(text.contains(QStringLiteral("P-004")), qPrintable(text));   // acquired today at 09:00
        QVERIFY2(!text.contains(QStringLiteral("P-010")), qPrintable(text));  // yesterday
        QVERIFY2(!text.contains(QStringLiteral("P-007")), qPrintable(text));  // not acknowledged
    }

    // ---- Barcode view -----------------------------------------------------------------

    void barcodeView() {
        UiScript ui;
        frmBarcodeAssetView view;
        // Setting the number looks the asset up: P-O'BRIEN is in department 4 and was acquired on
        // 2018-08-08.
        view.txtViewAssetNum->setText(QStringLiteral("P-O'BRIEN"));
        QCOMPARE(view.txtEditItemName->text(), QStringLiteral("AMBU BAG"));
        QCOMPARE(view.txtDeptName->text(), QStringLiteral("LABORATORY"));
        QCOMPARE(view.PurchaseDate->text(), QStringLiteral("08/08/2018"));
        QVERIFY(view.cmdPrint->isEnabled());
        // An unknown number shows "Asset not Found.", clears every field and disables the print
        // button.
        view.txtViewAssetNum->setText(QStringLiteral("P-999"));
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Asset not Found."));
        QVERIFY(view.txtViewAssetNum->text().isEmpty());
        QVERIFY(view.txtEditItemName->text().isEmpty());
        QVERIFY(view.txtDeptName->text().isEmpty());
        QVERIFY(!view.cmdPrint->isEnabled());
    }

    void enterWithBarcodeReadingOpensTheView() {
        UiScript ui;
        auto w = openList();
        // With barcode reading on, Return opens the barcode view for the typed number, entered in
        // capitals as P-004, instead of searching.
        w->chkEnableBarcode->setChecked(true);
        QTest::keyClicks(w->txtItemCode, QStringLiteral("p-004"));
        QTest::keyClick(w->txtItemCode, Qt::Key_Return);
        frmBarcodeAssetView* view = nullptr;
        // The view is found among the visible top-level widgets.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmBarcodeAssetView*>(top); v && v->isVisible()) view = v;
        QVERIFY(view);
        QCOMPARE(view->txtEditItemName->text(), QStringLiteral("DEFIBRILLATOR"));
        QCOMPARE(w->model()->rowCount(), 0);   // no search ran
        view->close();
    }

    // ---- Main window --------------------------------------------------------------------

    void opensFromTheMainWindowByRight4_data() {
        QTest::addColumn<bool>("granted");
        QTest::newRow("right 4") << true;
        QTest::newRow("no right 4") << false;
    }
    void opensFromTheMainWindowByRight4() {
        QFETCH(bool, granted);
        // Right 4 is granted through a row in `access` before the main window is created.
        if (granted)
            m_db->db().exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) VALUES ('1003', '4', 1)"));
        UiScript ui;
        std::unique_ptr<mdiFixedAsset> main(new mdiFixedAsset);
        main->show();
        // The FA button and the management menu follow right 4, while the item manager entry is
        // always enabled.
        QCOMPARE(main->button(QStringLiteral("FA"))->isEnabled(), granted);
        QCOMPARE(main->mnuFAManage->isEnabled(), granted);
        QVERIFY(main->mnuFAItemManager->isEnabled());
        main->mnuFAItemManager->trigger();
        if (!granted) {
            // Reached in its closed menu all the same: the list needs right 4.
            QCOMPARE(ui.lastMessage().text, QStringLiteral("You dont have rights to open this window."));
            // The refusal leaves no list window open in the MDI area.
            QVERIFY(!findOpenWindow(frmAssetManager::staticMetaObject, main->mdiArea));
            return;
        }
        // The list opens as the active MDI subwindow, and while it is active only the "Other" menu
        // is visible.
        QMdiSubWindow* sub = main->mdiArea->activeSubWindow();
        QVERIFY(sub && qobject_cast<frmAssetManager*>(sub->widget()));
        QStringList menus;
        for (QAction* a : main->menuBar()->actions())
            if (a->isVisible()) menus << a->text();
        QCOMPARE(menus, QStringList{QStringLiteral("Other")});
        // Once the subwindow closes and events are processed, the main menus come back and "Other"
        // is hidden.
        sub->close();
        QCoreApplication::processEvents();
        menus.clear();
        for (QAction* a : main->menuBar()->actions())
            if (a->isVisible()) menus << a->text();
        QVERIFY(menus.contains(QStringLiteral("&Transaction Entry")));
        QVERIFY(!menus.contains(QStringLiteral("Other")));
        m_db->db().exec(QStringLiteral("DELETE FROM access"));
    }
};

QTEST_MAIN(TestAssetManager)
#include "tst_assetmanager.moc"
