/*
 * Drives the gate-pass windows end to end against a test database. It covers the entry window that
 * saves handed assets as a pass, and the list window whose toolbar posts, cancels, edits and
 * prints. It also covers the request window that takes typed item lines or looks passes up, and
 * the main window's menus that open these windows. Each test gets a fresh TestDatabase through
 * open(), queues message-box answers and modal-dialog handlers on a UiScript before the click that
 * raises them, then checks the texts shown, the rows stored, the counter and the audit lines.
 * cleanup closes every visible top-level window before dropping the database and resetting the
 * runtime, so nothing carries into the next test.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "../register/AssetListDriver.h"
#include "../register/RegisterFixture.h"
#include "GatePassFixture.h"
#include "GridDriver.h"
#include "PickListDriver.h"
#include "app/mdiFixedAsset.h"
#include "core/WindowOpener.h"
#include "core/mod_Report.h"
#include "maintenance/GatePassesList.h"
#include "maintenance/frmGatePass.h"
#include "maintenance/frmGatePassDetails.h"
#include "maintenance/frmGatePassHeader.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "register/AssetListModel.h"
#include "register/frmAssetManager.h"

using namespace fa;
using namespace gatepass_fixture;
using ui::Answer;
using ui::Icon;
using ui::UiScript;
using D = frmGatePassDetails;
using H = frmGatePassHeader;

namespace {

// The question the entry window asks before saving; tests compare whole message lists against it,
// so a change in wording breaks every comparison that uses it.
const QString kAsk = QStringLiteral("Do you want to save Gate pass request Details?");
// The question after a successful save; Yes opens the pass report in the viewer, No still leaves
// the pass saved and the window closed.
const QString kSavedAsk = QStringLiteral("Data Successfully Saved.\nDo you want to print the Request now?");

// Assets as the Fixed Asset List hands them over: property number, item code
// (with its blank), item, department name, date acquired, receiving number.
QVariantList handedAssets() {
    // Three rows, so with the title row and the trailing blank row the entry grid shows five; the
    // last asset has an empty receiving number.
    return {QStringList{"P-1", "I-1 ", "AMBU BAG", "NURSING SERVICE", "2024-01-10", "RR-1"},
            QStringList{"P-2", "I-2 ", "BED", "NURSING SERVICE", "2024-01-11", "RR-2"},
            QStringList{"P-3", "I-3 ", "CENTRIFUGE", "FINANCE", "2024-01-12", ""}};
}

// For ADD the second argument becomes the assetRows property; for any other action it is read as
// the pass number. Both are set before show(), and the caller owns the shown window through the
// returned pointer.
std::unique_ptr<D> entry(const QString& action, const QVariant& assetsOrNumber) {
    auto w = std::make_unique<D>();
    w->setProperty("action", action);
    if (action == QLatin1String("ADD"))
        w->setProperty("assetRows", assetsOrNumber);
    else
        w->setGatePassNum(assetsOrNumber.toString());
    w->show();
    return w;
}

// Fills the requisitioner and department boxes directly instead of through their look-up buttons;
// the department id keeps a trailing blank, yet addSavesTheHandedAssets reads RDepartmentID back
// as 3.
void fillHeader(D& w, const QString& remark) {
    w.txtRequisitionerID->setText(QStringLiteral("1001"));
    w.txtRequisitioner->setText(QStringLiteral("Alvarez, Marissa Torres"));
    w.txtDepartmentID->setText(QStringLiteral("3 "));
    w.txtDepartment->setText(QStringLiteral("NURSING SERVICE"));
    w.txtRemarks->setText(remark);
}

// The title of each recorded message, in the order the messages were shown.
QStringList titles(const UiScript& ui) {
    QStringList out;
    for (const ui::Message& m : ui.messages()) out << m.title;
    return out;
}

// Puts the text in the box and sends Return to it, so the window's Return handling runs on the
// typed number.
void pressEnter(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace

// Each private slot is one test; the helpers share the single database in m_db, which every open()
// call replaces.
class TestGatePassWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Any earlier database is destroyed here, so references from a previous open() must not be
    // used after this call. The tests that add the register themselves pass false.
    TestDatabase& open(bool items = true) {
        m_db = std::make_unique<TestDatabase>();
        prepare(*m_db, items);
        return *m_db;
    }

    // A list showing the pass of the status: open ones at load, the others
    // through their display option and range search (today's range).
    std::unique_ptr<H> listShowing(const QString& status) {
        // Open passes need nothing beyond show(). Checking a display option alone still lists the
        // open passes (see displayOptionsShowOneRangeAtATime), so the matching Search must follow.
        // Any other status, empty included, keeps the default view.
        auto w = std::make_unique<H>();
        w->show();
        if (status == gp::kCancelled) {
            QTest::mouseClick(w->chkCancelled, Qt::LeftButton);
            QTest::mouseClick(w->cmdCancelledSearch, Qt::LeftButton);
        } else if (status == gp::kReturned) {
            QTest::mouseClick(w->chkDone, Qt::LeftButton);
            QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        }
        return w;
    }

    // The main window's Gate Pass > New: the gate-pass list's "New".
    static void gatePassNew(UiScript& ui, mdiFixedAsset& main) {
        // The handler is registered before the menu fires because the list runs as a modal dialog
        // inside trigger(); pressing New there is what brings up the Fixed Asset List in picking
        // mode.
        ui.onModal([](QDialog& d) { dynamic_cast<H&>(d).button(QStringLiteral("NEW"))->trigger(); });
        main.mnuGatePass->trigger();
    }
    static frmAssetManager* openList(mdiFixedAsset& main) {
        // Searches only the main window's MDI area; null when no asset manager is open there.
        return qobject_cast<frmAssetManager*>(findOpenWindow(frmAssetManager::staticMetaObject, main.mdiArea));
    }

    // In the Fixed Asset List, a child window picking for a gate pass: a
    // search, the first two rows ticked and handed to the entry window, which
    // saves them as a pass; the list closes.
    void savePassOfTwoAssets(TestDatabase& t, UiScript& ui, frmAssetManager* list) {
        // QVERIFY and QCOMPARE return from this helper, not from the test, so callers check
        // QTest::currentTestFailed() right after calling it.
        QVERIFY(list);
        // The list must live inside an MDI sub-window, not as a top-level window of its own.
        QVERIFY(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
        register_fixture::searchAnyCondition(*list, QStringLiteral("P-00"));
        QVERIFY(list->model()->rowCount() >= 2);
        // Ticks the first two rows through the model's check state, as a click in the check column
        // would.
        QVERIFY(list->model()->setData(list->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(list->model()->setData(list->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        // The property numbers are read now because the list may already be gone when the stored
        // lines are checked.
        const QString first = list->model()->text(0, 1), second = list->model()->text(1, 1);
        // A QPointer turns null if the list is deleted, so the later check accepts either deletion
        // or hiding.
        QPointer<frmAssetManager> watched = list;
        // Yes answers the save question, then No declines printing.
        ui.answer(Answer::Yes).answer(Answer::No);
        ui.onModal([](QDialog& d) {
            auto& entry = dynamic_cast<D&>(d);
            // Two ticked assets plus the title row and the trailing blank row make four grid rows.
            QCOMPARE(entry.gridDepartment->Rows(), 4);
            fillHeader(entry, QStringLiteral("Calibration"));
            QTest::mouseClick(entry.cmdSave, Qt::LeftButton);
        });
        // Button 2 is the list's Gatepass key (see anEmptyListIgnoresTheKeysThatNeedARow); it
        // hands the ticked rows over, and the modal handler above runs inside this call.
        list->button(2)->trigger();
        // Lets queued events such as a deferred close or deletion run before the list's state is
        // checked.
        QTest::qWait(0);
        QVERIFY(!watched || !watched->isVisible());
        // Exactly two detail lines, and each ticked property number appears on exactly one of
        // them.
        QCOMPARE(t.count(QStringLiteral("tbFAGatePassDetail")), 2);
        for (const QString& prop : {first, second})
            QCOMPARE(t.count(QStringLiteral("tbFAGatePassDetail"), {{QStringLiteral("PropNum"), prop}}), 1);
    }

private slots:
    // Every test first requires the test backend.
    void init() { REQUIRE_TEST_BACKEND(); }
    void cleanup() {
        // Closes whatever a failed test left open before the database those windows use is
        // dropped.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        m_db.reset();
        // Undoes runtime changes such as gUseExternalViewer set in toolbarKeysFollowTheStatus.
        resetRuntime();
    }

    // ---- Entry window ------------------------------------------------------------

    // Three handed assets and the blank row: one pass, three lines, the
    // counter once, the audit line with the number; No to the print question
    // still saves and closes, Yes prints in the built-in viewer.
    void addSavesTheHandedAssets() {
        // Both rounds share one database, so the first round saves pass 1 and the second saves
        // pass 2; the counter ends at 2.
        TestDatabase& t = open();
        for (const bool printNow : {false, true}) {
            auto w = entry(QStringLiteral("ADD"), handedAssets());
            QCOMPARE(w->windowTitle(), QStringLiteral("Gate Pass Request Details"));
            QCOMPARE(w->fraDetails->title(), QStringLiteral("Gate pass details"));
            // The number reads AUTO until the save assigns one.
            QCOMPARE(w->txtGatePassNum->text(), QStringLiteral("AUTO"));
            QCOMPARE(w->dtRequestDate->date(), kToday);
            QCOMPARE(w->dtReturnDate->date(), kToday);
            // Three handed assets plus the title row and the blank row give five rows.
            QCOMPARE(w->gridDepartment->Rows(), 5);
            QCOMPARE(w->gridDepartment->CellText(0, D::ColRRNum), QStringLiteral("RR Number"));
            QCOMPARE(w->gridDepartment->CellText(3, D::ColDepartment), QStringLiteral("FINANCE"));
            // Row 4 is the blank row left for another asset.
            QCOMPARE(w->gridDepartment->CellText(4, D::ColPropNum), QString());
            fillHeader(*w, QStringLiteral("Ward 7's monitor"));

            // Created inside the loop, so each round sees only its own report openings.
            ReportOpenLog log;
            UiScript ui;
            // Yes to the save question, then this round's choice for the print question.
            ui.answer(Answer::Yes).answer(printNow ? Answer::Yes : Answer::No);
            QString viewer;
            // A viewer dialog appears only in the printing round; its title is kept and it is
            // rejected so the click can return.
            if (printNow) ui.onModal([&](QDialog& d) {
                viewer = d.windowTitle();
                d.reject();
            });
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            // Exactly two messages: the empty receiving number on the third asset adds none.
            QCOMPARE(ui.texts(), (QStringList{kAsk, kSavedAsk}));
            QCOMPARE(titles(ui), (QStringList{"Message", "Confirmation"}));
            // Every queued answer was used, so no question was skipped.
            QCOMPARE(ui.unanswered(), 0);
            QVERIFY(!w->isVisible());
            // The dialog ends Accepted whether or not printing was declined.
            QCOMPARE(w->result(), int(QDialog::Accepted));
            // Round one (no print) saves pass 1 and round two saves pass 2.
            const QString number = printNow ? QStringLiteral("2") : QStringLiteral("1");
            QCOMPARE(auditLines(t.db()).last(), QStringLiteral("Saved gate pass : ") + number);
            // No report opens when printing is declined; exactly one opens when it is accepted.
            QCOMPARE(log.openings().size(), printNow ? 1 : 0);
            if (printNow) {
                QCOMPARE(viewer, QStringLiteral("Gate Pass Request"));
                // The report gets the hospital name and address from the prepared settings, then
                // the pass number as its last value.
                QCOMPARE(log.openings()[0].values,
                         (QVariantList{"LARKFIELD GENERAL HOSPITAL", "1 Hospital Road", number}));
            }
        }
        QCOMPARE(t.count(QStringLiteral("tbFAGatePass")), 2);
        // All three lines of pass 1 carry the header remark and an empty quantity string, not
        // NULL.
        QCOMPARE(t.count(QStringLiteral("tbFAGatePassDetail"),
                         {{QStringLiteral("GatePassNum"), 1}, {QStringLiteral("Remarks"), QStringLiteral("Ward 7's monitor")},
                          {QStringLiteral("Quantity"), QStringLiteral("")}}),
                 3);
        // The trailing blank typed after the department id does not survive into the stored value.
        QCOMPARE(t->scalar(QStringLiteral("SELECT RDepartmentID FROM tbFAGatePass WHERE GatePassNum = 1")).toString(),
                 QStringLiteral("3"));
        // The counter rises once per saved pass, not once per line.
        QCOMPARE(counter(t.db()), 2);
        QCOMPARE(auditLines(t.db()).size(), 2);   // no line for the print
    }

    // Refusals store nothing: an empty remark, a request date before today
    // (in "ADD"); a remark of blanks passes the check.
    void addRefusesEmptyRemarkAndPastRequestDate() {
        // Each case gets its own window. The No answer is used only by the blank-remark case,
        // where it stops the save after the check, so no case stores anything.
        TestDatabase& t = open();
        const struct {
            const char* remark;
            int daysBack;
            QStringList texts;
        } cases[] = {{"", 0, {"Maintenance Remarks is left blank."}},
                     {"Repair", 1, {"Request Date is invalid."}},
                     {"  ", 0, {kAsk}}};
        for (const auto& c : cases) {
            auto w = entry(QStringLiteral("ADD"), handedAssets());
            fillHeader(*w, QString::fromLatin1(c.remark));
            // daysBack 1 puts the request date at yesterday, which ADD refuses; 0 keeps today.
            w->dtRequestDate->setDate(kToday.addDays(-c.daysBack));
            UiScript ui;
            // Queued for the third case's save question; the two refused cases never ask it.
            ui.answer(Answer::No);
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QCOMPARE(ui.texts(), c.texts);
            // Refusals show as information messages; the third case's only message is the question
            // itself.
            if (c.texts.first() != kAsk) QCOMPARE(ui.lastMessage().icon, Icon::Information);
            // The window stays open after a refusal or a declined save.
            QVERIFY(w->isVisible());
        }
        QCOMPARE(t.count(QStringLiteral("tbFAGatePass")), 0);
    }

    // A failed save shows the error, stores nothing and writes no audit line.
    void aFailedAddShowsTheErrorAndStoresNothing() {
        TestDatabase& t = open();
        // Pass 1 is stored directly, leaving the counter at 0; the save that follows fails, and
        // afterwards only that pass's single line remains.
        storePass(t.db(), 1, QString(), QStringLiteral("2024-05-15 08:00:00"));
        auto w = entry(QStringLiteral("ADD"), handedAssets());
        fillHeader(*w, QStringLiteral("Repair"));
        UiScript ui;
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        // The save question and then the error, nothing more.
        QCOMPARE(ui.messages().size(), 2);
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QVERIFY(w->isVisible());
        QCOMPARE(t.count(QStringLiteral("tbFAGatePassDetail")), 1);
        // The failed save leaves the counter unchanged.
        QCOMPARE(counter(t.db()), 0);
        QVERIFY(auditLines(t.db()).isEmpty());
    }

    // "EDIT" shows the pass with each line's receiving number and changes
    // its return date and remark only, whatever its request date.
    void editLoadsThePassAndChangesReturnDateAndRemark() {
        TestDatabase& t = open();
        // Pass 1 with two lines whose remark is Out.
        gp::saveNew(t.db(), pass({asset("P-1", "I-1", "RR-1", "Out"), asset("P-2", "I-2", "RR-2", "Out")}));
        // The request date is pushed into the past, which ADD would refuse, to show that EDIT
        // skips that check.
        t->exec(QStringLiteral("UPDATE tbFAGatePass SET RequestDate = '2024-05-01 00:00:00'"));
        auto w = entry(QStringLiteral("EDIT"), QStringLiteral("1"));
        QCOMPARE(w->fraDetails->title(), QStringLiteral("EDIT Gate pass details"));
        QCOMPARE(w->txtGatePassNum->text(), QStringLiteral("1"));
        QCOMPARE(w->txtRequisitioner->text(), QStringLiteral("Alvarez, Marissa Torres"));
        QCOMPARE(w->txtDepartment->text(), QStringLiteral("NURSING SERVICE"));
        QCOMPARE(w->txtRemarks->text(), QStringLiteral("Out"));
        QCOMPARE(w->dtRequestDate->date(), QDate(2024, 5, 1));
        // Everything that fixes who asked and when is disabled, along with Cancel.
        for (QWidget* off : std::initializer_list<QWidget*>{w->txtRequisitionerID, w->cmdRequisitioner,
                                                            w->txtDepartmentID, w->cmdDepartment, w->dtRequestDate,
                                                            w->cmdCancel})
            QVERIFY(!off->isEnabled());
        // Two lines plus the title row; EDIT adds no trailing blank row.
        QCOMPARE(w->gridDepartment->Rows(), 3);
        QCOMPARE(w->gridDepartment->CellText(1, D::ColRRNum), QStringLiteral("RR-1"));
        QCOMPARE(w->gridDepartment->CellText(2, D::ColItem), QStringLiteral("BED"));
        // Moving onto row 2 fills the detail boxes below the grid from that line.
        GridDriver(w->gridDepartment).moveTo(2, D::ColPropNum);
        QCOMPARE(w->txtRRNum->text(), QStringLiteral("RR-2"));
        QCOMPARE(w->txtPropNum->text(), QStringLiteral("P-2"));

        w->dtReturnDate->setDate(QDate(2024, 6, 1));
        // The apostrophes exercise quoting in the update.
        w->txtRemarks->setText(QStringLiteral("O'Neil's repair"));
        UiScript ui;
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), (QStringList{kAsk, "Remarks successfully updated."}));
        QVERIFY(!w->isVisible());
        QCOMPARE(auditLines(t.db()), QStringList{"Edited gate pass : 1"});
        const RowSet after = gp::load(t.db(), QStringLiteral("1"));
        // The new return date is stored with a midnight time, while the request date is left as it
        // was.
        QCOMPARE(after.text(0, QStringLiteral("ReturnDate")), QStringLiteral("2024-06-01 00:00:00"));
        QCOMPARE(after.text(0, QStringLiteral("RequestDate")), QStringLiteral("2024-05-01 00:00:00"));
        // The second loaded row shows the new remark and keeps its own receiving number.
        QCOMPARE(after.text(1, QStringLiteral("Remarks")), QStringLiteral("O'Neil's repair"));
        QCOMPARE(after.text(1, QStringLiteral("rrnum")), QStringLiteral("RR-2"));
    }

    // A pass without lines loads its header; a pass gone before the save
    // says so and writes no audit line.
    void editOfAPassWithoutLinesOrGone() {
        TestDatabase& t = open();
        // A pass with a header and no lines.
        gp::saveNew(t.db(), pass({}));
        auto w = entry(QStringLiteral("EDIT"), QStringLiteral("1"));
        QCOMPARE(w->txtGatePassNum->text(), QStringLiteral("1"));
        QCOMPARE(w->txtRequisitionerID->text(), QStringLiteral("1001"));
        // Only the title row: no lines load and no blank row is added.
        QCOMPARE(w->gridDepartment->Rows(), 1);

        // The pass is removed behind the open window's back, so the save finds nothing to update.
        t->exec(QStringLiteral("DELETE FROM tbFAGatePass"));
        w->txtRemarks->setText(QStringLiteral("Late"));
        UiScript ui;
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), (QStringList{kAsk, "GatePass # 1 was not found in the computer record."}));
        // The window stays open after the not-found message.
        QVERIFY(w->isVisible());
        QVERIFY(auditLines(t.db()).isEmpty());
    }

    // ---- List window -------------------------------------------------------------

    // Each toolbar key against an open, a returned and a cancelled pass.
    void toolbarKeysFollowTheStatus() {
        const QString askPost = QStringLiteral("Update item as returned?");
        const QString warnCancel = QStringLiteral("Once a Gate Pass details is cancelled, you can no longer process it.");
        const QString askCancel = QStringLiteral("Do you want to cancel this Gatepass Details?");
        // Each case stores pass 7 with a status (nullptr stores NULL), presses one key and gives
        // the answer to the first question. It expects the texts shown, the status afterwards, the
        // one audit line, and whether the row marker remains. Ok means no answer is queued.
        const struct {
            const char* status;   // nullptr: NULL
            const char* key;
            Answer answer;
            QStringList texts;
            const char* after;
            const char* audit;    // nullptr: none
            bool markerKept;
        } cases[] = {
            {nullptr, "POST", Answer::Yes, {askPost, "Item(s) updated."}, "3", "Posted gate pass : 7", false},
            {"0", "POST", Answer::No, {askPost}, "0", nullptr, true},
            {"1", "CANCEL", Answer::Yes, {warnCancel, askCancel, "Gate pass details has been cancelled."}, "2",
             "Cancelled gate pass : 7", false},
            {nullptr, "PRINT", Answer::Ok, {}, "NULL", "Printed gate pass : 7", true},
            {"3", "PRINT", Answer::Ok, {}, "3", "Printed gate pass : 7", true},
            {"3", "POST", Answer::Ok, {"You can no longer update this because it is already returned."}, "3", nullptr,
             false},
            {"3", "CANCEL", Answer::Ok, {"You can no longer cancel because it was already returned."}, "3", nullptr,
             false},
            {"3", "EDIT", Answer::Ok, {"You can  longer edit the maintenance date because it was already done."}, "3",
             nullptr, false},
            {"2", "POST", Answer::Ok, {"You can no longer update this because it was already cancelled."}, "2",
             nullptr, false},
            {"2", "CANCEL", Answer::Ok, {"You can no longer cancel because it was already cancelled."}, "2", nullptr,
             false},
            {"2", "EDIT", Answer::Ok, {"You can no longer edit the maintenance date because it was already cancelled."},
             "2", nullptr, false},
            {"2", "PRINT", Answer::Ok, {"You can no longer print because it was already cancelled."}, "2", nullptr,
             true},
        };
        for (const auto& c : cases) {
            // A fresh database per case keeps status and audit lines from earlier cases out.
            TestDatabase& t = open();
            const QString stored = c.status ? QString::fromLatin1(c.status) : QString();
            storePass(t.db(), 7, stored, QStringLiteral("2024-05-15 19:45:00"), 2);
            // Passing the stored status lists returned and cancelled passes through their own
            // option, so every case shows exactly one row.
            auto w = listShowing(stored);
            QCOMPARE(w->model()->rowCount(), 1);
            // A NULL status is shown as 0 in the status column.
            QCOMPARE(w->currentText(H::ColStatus), c.status ? stored : QStringLiteral("0"));
            // Clicking the number cell of row 0 sets the row marker, which column 0 then shows as
            // an arrow.
            QTest::mouseClick(w->gridMaintenance->viewport(), Qt::LeftButton, {},
                              w->gridMaintenance->visualRect(w->model()->index(0, H::ColNumber)).center());
            QCOMPARE(w->model()->data(w->model()->index(0, 0)).toString(), QStringLiteral("---->"));

            // The external viewer is switched on so the print cases show that the pass report
            // still opens in the built-in one.
            runtime().gUseExternalViewer = true;   // the printed pass never goes there
            ReportOpenLog log;
            UiScript ui;
            // Ok cases expect no question, so nothing is queued for them.
            if (c.answer != Answer::Ok) ui.answer(c.answer);
            QString viewer;
            ui.onModal([&](QDialog& d) {
                viewer = d.windowTitle();
                d.reject();
            });
            w->button(QString::fromLatin1(c.key))->trigger();
            const QString label = QStringLiteral("%1 %2").arg(stored, QString::fromLatin1(c.key));
            // The label names the status and key, so a failing case can be identified from the
            // output.
            QVERIFY2(ui.texts() == c.texts, qPrintable(label + QStringLiteral(": ") + ui.texts().join(u'|')));
            for (const ui::Message& m : ui.messages())
                if (m.icon == Icon::Warning) QCOMPARE(m.title, QStringLiteral("Message"));
            QCOMPARE(status(t.db(), 7), QString::fromLatin1(c.after));
            QCOMPARE(auditLines(t.db()), c.audit ? QStringList{QString::fromLatin1(c.audit)} : QStringList{});
            // Printing happened only where an audit line is expected; the cancelled pass's print
            // is refused.
            const bool printed = QByteArray(c.key) == "PRINT" && c.audit;
            QCOMPARE(viewer, printed ? QStringLiteral("Gate Pass Request") : QString());
            if (printed) {
                QCOMPARE(log.openings()[0].values.last().toString(), QStringLiteral("7"));
                QVERIFY(!log.openings()[0].external);
            }
            // Single-message cases are refusals or the declined post, and print keeps its row.
            // Successful post and cancel reload the list, so the marker is not checked for them.
            if (c.texts.size() == 1 || QByteArray(c.key) == "PRINT")
                QVERIFY2((w->model()->markedRow() == 0) == c.markerKept, qPrintable(label));
            // After a successful post or cancel the list reloads the open passes, and this pass is
            // no longer among them.
            if (c.audit && QByteArray(c.key) != "PRINT") QCOMPARE(w->model()->rowCount(), 0);   // open passes again
        }
    }

    // Edit opens the entry window on the selected pass; the list is not reloaded.
    void editOpensTheEntryWindow() {
        TestDatabase& t = open();
        storePass(t.db(), 4, QString(), QStringLiteral("2024-05-15 08:00:00"));
        // A pass with status 1 is still listed among the open passes, so the list shows two rows.
        storePass(t.db(), 9, QStringLiteral("1"), QStringLiteral("2024-05-15 08:00:00"));
        auto w = listShowing({});
        QCOMPARE(w->model()->rowCount(), 2);
        // Selects the second row, which holds pass 9 as the later check on the number shows.
        w->gridMaintenance->setCurrentIndex(w->model()->index(1, 1));
        UiScript ui;
        QString caption, number;
        ui.onModal([&](QDialog& d) {
            auto& entry = dynamic_cast<D&>(d);
            caption = entry.fraDetails->title();
            number = entry.txtGatePassNum->text();
            d.reject();
        });
        w->button(QStringLiteral("EDIT"))->trigger();
        QCOMPARE(caption, QStringLiteral("EDIT Gate pass details"));
        QCOMPARE(number, QStringLiteral("9"));
    }

    // An empty list ignores Edit, Cancel, Print and Post; New closes the
    // list and opens the Fixed Asset List picking assets for a gate pass.
    void anEmptyListIgnoresTheKeysThatNeedARow() {
        // Right 4 is granted so that New can open the Fixed Asset List.
        open().grantRights(kUser, {QStringLiteral("4")});   // New opens the Fixed Asset List
        auto w = listShowing({});
        QCOMPARE(w->model()->rowCount(), 0);
        UiScript ui;
        // REFRESH is included: reloading an empty list also shows nothing.
        for (const char* key : {"EDIT", "CANCEL", "PRINT", "POST", "REFRESH"})
            w->button(QString::fromLatin1(key))->trigger();
        QVERIFY(ui.messages().isEmpty());
        QCOMPARE(ui.unanswered(), 0);

        w->button(QStringLiteral("NEW"))->trigger();
        QVERIFY(!w->isVisible());
        // Without a main window the list is searched for outside any MDI area.
        auto* list = qobject_cast<frmAssetManager*>(findOpenWindow(frmAssetManager::staticMetaObject, nullptr));
        QVERIFY(list);
        QCOMPARE(list->ModeForm(), QStringLiteral("GATEPASS"));
        // In picking mode button 2 is relabelled Gatepass and shown.
        QCOMPARE(list->button(2)->text(), QStringLiteral("Gatepass"));
        QVERIFY(list->button(2)->isVisible());
        list->close();
    }

    // A list that cannot be read says why and stays usable.
    void aFailedLoadShowsTheError() {
        TestDatabase& t = open();
        t->exec(QStringLiteral("DROP TABLE tbFAGatePassDetail"));
        t->exec(QStringLiteral("DROP TABLE tbFAGatePass"));
        // The script exists before the list is shown, so the error raised by the first load is
        // recorded.
        UiScript ui;
        auto w = listShowing({});
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Gate Pass Request List"));
        w->button(QStringLiteral("POST"))->trigger();
        w->button(QStringLiteral("REFRESH"))->trigger();
        // POST on the empty list does nothing, while REFRESH retries the load and shows the error
        // a second time.
        QCOMPARE(ui.messages().size(), 2);
        QVERIFY(w->isVisible());
    }

    // A pass changed by another workstation after the list was read: the
    // return or cancel refuses by the status now, with nothing changed.
    void aPassChangedElsewhereIsRefusedByItsStatusNow() {
        const struct {
            const char* key;
            const char* other;
            QStringList texts;
        } cases[] = {{"POST", "2", {"Update item as returned?", "You can no longer update this because it was already cancelled."}},
                     {"CANCEL", "3",
                      {"Once a Gate Pass details is cancelled, you can no longer process it.",
                       "Do you want to cancel this Gatepass Details?",
                       "You can no longer cancel because it was already returned."}}};
        for (const auto& c : cases) {
            TestDatabase& t = open();
            storePass(t.db(), 3, QString(), QStringLiteral("2024-05-15 08:00:00"));
            auto w = listShowing({});
            // A second connection changes the status after this list has read the pass.
            std::unique_ptr<Database> other = t.openAnother();
            other->exec(QStringLiteral("UPDATE tbFAGatePass SET Status = :s"), {{QStringLiteral(":s"), QString::fromLatin1(c.other)}});
            UiScript ui;
            // Yes to every question, so any refusal comes from the status check alone.
            ui.answer(Answer::Yes);
            w->button(QString::fromLatin1(c.key))->trigger();
            // The refusal appears after the confirmations, so the status is read again once the
            // user has agreed.
            QCOMPARE(ui.texts(), c.texts);
            QCOMPARE(status(t.db(), 3), QString::fromLatin1(c.other));
            QVERIFY(auditLines(t.db()).isEmpty());
        }
    }

    // The display options: one at a time; checking one shows the open
    // passes until its Search; the range runs to the end of its last day.
    void displayOptionsShowOneRangeAtATime() {
        TestDatabase& t = open();
        storePass(t.db(), 1, QString(), QStringLiteral("2024-05-15 08:00:00"));
        // Stored at the last second of the day, so the returned search finds it only if the range
        // reaches the end of that day.
        storePass(t.db(), 2, QStringLiteral("3"), QStringLiteral("2024-05-15 23:59:59"));
        auto w = listShowing(gp::kReturned);
        QCOMPARE(w->model()->text(0, H::ColNumber), QStringLiteral("2"));
        QCOMPARE(w->model()->headerData(H::ColRequisitioner, Qt::Horizontal).toString(),
                 QStringLiteral("Requisitioner Name"));
        // Checking the cancelled option unchecks the other, swaps the visible frames and shows the
        // open passes until Search is pressed.
        QTest::mouseClick(w->chkCancelled, Qt::LeftButton);
        QVERIFY(w->chkCancelled->isChecked());
        QVERIFY(!w->chkDone->isChecked());
        QVERIFY(w->fraCancelled->isVisible());
        QVERIFY(!w->fraDone->isVisible());
        QCOMPARE(w->model()->text(0, H::ColNumber), QStringLiteral("1"));
        QTest::mouseClick(w->cmdCancelledSearch, Qt::LeftButton);
        // The cancelled search over today's range finds nothing, since neither stored pass is
        // cancelled.
        QCOMPARE(w->model()->rowCount(), 0);
    }

    // ---- Request window ----------------------------------------------------------

    // Picking an item already on another row empties that row.
    void aRepeatedItemEmptiesTheFirstRow() {
        open();
        frmGatePass w;
        // Mode 1 is a new request: number AUTO and disabled, posting frame shown, posted-action
        // frame hidden.
        w.setModeForm(QStringLiteral("1"));
        w.show();
        QCOMPARE(w.txtGatePassNum->text(), QStringLiteral("AUTO"));
        QVERIFY(!w.txtGatePassNum->isEnabled());
        QVERIFY(w.fraPosting->isVisible());
        QVERIFY(!w.fraPostedAction->isVisible());
        GridDriver g(w.gridGatePass);
        UiScript ui;
        // Two picker dialogs are queued, both choosing I-1, one for each typed look-up.
        ui.onModal(pick_driver::choose(QStringLiteral("I-1"), 2)).onModal(pick_driver::choose(QStringLiteral("I-1"), 2));
        g.moveTo(1, frmGatePass::ColItemNo);
        g.type(QStringLiteral("AMB"));
        // Enter on the typed text opens the picker, fills the description and moves the cursor to
        // the quantity column.
        g.enter();
        QCOMPARE(g.text(1, frmGatePass::ColDescription), QStringLiteral("AMBU BAG"));
        QCOMPARE(g.col(), int(frmGatePass::ColQuantity));
        g.moveTo(1, frmGatePass::ColRemarks);
        g.type(QStringLiteral("x"));
        // Enter in the remarks column of the last row adds a row and moves to it.
        g.enter();
        QCOMPARE(w.gridGatePass->Rows(), 3);
        QCOMPARE(g.row(), 2);
        g.moveTo(2, frmGatePass::ColItemNo);
        g.type(QStringLiteral("AMB"));
        g.enter();
        // The duplicate pick is reported as critical; the earlier row 1 is emptied and the new row
        // keeps the item.
        QCOMPARE(ui.texts(), QStringList{"Item was already in the list."});
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(g.text(1, frmGatePass::ColItemNo), QString());
        QCOMPARE(g.text(1, frmGatePass::ColDescription), QString());
        QCOMPARE(g.text(2, frmGatePass::ColItemNo), QStringLiteral("I-1"));
    }

    // A return date before the request date is refused; equal dates pass and
    // the lines go in the four-value form.
    void requestWindowChecksDatesAndSavesItemLines() {
        TestDatabase& t = open();
        frmGatePass w;
        w.setModeForm(QStringLiteral("1"));
        w.show();
        w.txtRequisitionerID->setText(QStringLiteral("1001"));
        w.txtRequisitioner->setText(QStringLiteral("Alvarez, Marissa Torres"));
        w.txtDepartmentID->setText(QStringLiteral("3"));
        w.txtDepartment->setText(QStringLiteral("NURSING SERVICE"));
        w.txtReturnDeptID->setText(QStringLiteral("5"));
        // The title row plus two item lines.
        w.gridGatePass->setRows(3);
        const char* cells[][4] = {{"", "I-2", "BED", "1"}, {"", "I-1", "AMBU BAG", " 2 "}};
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c) w.gridGatePass->setCellText(r, c, QString::fromLatin1(cells[r - 1][c]));
        // Surrounding blanks and an apostrophe; the stored remark is trimmed, as is the quantity "
        // 2 ".
        w.gridGatePass->setCellText(2, frmGatePass::ColRemarks, QStringLiteral(" O'Hara's "));
        w.gridGatePass->setRow(2);
        // A return date one day before today's request date.
        w.dtReturnDate->setDate(kToday.addDays(-1));
        UiScript ui;
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // The date refusal is the only message; the save question is never asked.
        QCOMPARE(ui.texts(), QStringList{"Please Check the Return and the Request Date."});
        QCOMPARE(t.count(QStringLiteral("tbFAGatePass")), 0);

        w.dtReturnDate->setDate(kToday);
        // No to printing and No to another request, which closes the window.
        ui.answer(Answer::No).answer(Answer::No);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // The first recorded text is the earlier date refusal; this save asks no question before
        // storing.
        QCOMPARE(ui.texts().mid(1), (QStringList{kSavedAsk, "Do you want to process another GatePass Request?"}));
        QVERIFY(!w.isVisible());
        const RowSet lines = t->query(QStringLiteral("SELECT GLCode, Quantity, Remarks, PropNum FROM tbFAGatePassDetail "
                                                     "ORDER BY GatePassDetailID"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.text(1, 1), QStringLiteral("2"));
        QCOMPARE(lines.text(1, 2), QStringLiteral("O'Hara's"));
        // Typed item lines carry no property number.
        QVERIFY(lines.isNull(1, QStringLiteral("PropNum")));
        // The header's return department comes from the return department box, not the
        // requisitioner's department.
        QCOMPARE(t->scalar(QStringLiteral("SELECT RDepartmentID FROM tbFAGatePass")).toString(), QStringLiteral("5"));
        // One save, one counter increment.
        QCOMPARE(counter(t.db()), 1);
    }

    // The look-up finds passes that are not cancelled; a returned pass found
    // there cannot be cancelled, an open one can.
    void lookUpAndCancel() {
        TestDatabase& t = open();
        storePass(t.db(), 1, gp::kCancelled, QStringLiteral("2024-05-15 08:00:00"));
        storePass(t.db(), 2, gp::kReturned, QStringLiteral("2024-05-15 08:00:00"));
        storePass(t.db(), 3, QString(), QStringLiteral("2024-05-15 08:00:00"));
        frmGatePass w;
        // Mode 2 is the look-up: the number can be typed and Cancel is hidden.
        w.setModeForm(QStringLiteral("2"));
        w.show();
        QVERIFY(w.txtGatePassNum->isEnabled());
        QVERIFY(!w.cmdCancel->isVisible());
        UiScript ui;
        // Reprint with no pass loaded only reports that there is nothing to print.
        QTest::mouseClick(w.cmdReprint, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("No details to print."));
        // Pass 1 is cancelled and "2x" is not a plain number; both are reported as not found,
        // echoing the typed text.
        for (const char* typed : {"1", "2x"}) {
            pressEnter(w.txtGatePassNum, QString::fromLatin1(typed));
            QCOMPARE(ui.lastMessage().text,
                     QStringLiteral("GatePass # %1 was not found in the computer record.").arg(QString::fromLatin1(typed)));
        }

        const QString warn = QStringLiteral("Once GatePass is cancelled, you can no longer process or edit it.");
        // An open pass is cancelled and the window cleared; a returned one
        // stays as it is, shown read-only.
        for (const qint64 number : {3, 2}) {
            pressEnter(w.txtGatePassNum, QString::number(number));
            QCOMPARE(w.txtRequisitioner->text(), QStringLiteral("Alvarez, Marissa Torres"));
            QCOMPARE(w.gridGatePass->CellText(1, frmGatePass::ColItemNo), QStringLiteral("I-1"));
            QCOMPARE(w.gridGatePass->CellText(1, frmGatePass::ColRemarks), QStringLiteral("Repair"));
            // A loaded pass is shown with both frames disabled.
            QVERIFY(!w.Frame2->isEnabled());
            QVERIFY(!w.Frame3->isEnabled());
            UiScript answers;
            answers.answer(Answer::Yes);
            QTest::mouseClick(w.cmdCancelGatepass, Qt::LeftButton);
            const QString last = number == 2 ? QStringLiteral("You can no longer cancel because it was already returned.")
                                             : QStringLiteral("GatePass cancelled!");
            QCOMPARE(answers.texts(),
                     (QStringList{warn, QStringLiteral("Are you sure you want to cancel GatePass Number %1?").arg(number),
                                  last}));
            // The open pass becomes status 2; the returned pass keeps 3.
            QCOMPARE(status(t.db(), number), number == 2 ? QStringLiteral("3") : QStringLiteral("2"));
            // A cancel clears the number box, while a refused cancel leaves the returned pass
            // shown.
            QCOMPARE(w.txtGatePassNum->text(), number == 2 ? QStringLiteral("2") : QString());
            QCOMPARE(w.Frame2->isEnabled(), number == 3);
        }
    }

    // ---- From the main window ----------------------------------------------------

    // Gate Pass > New while the Fixed Asset List is open as the normal list,
    // a search shown: the list picks assets for the pass as one opened afresh
    // does. The other way, the main window's "Asset Management" makes the
    // list picking for a gate pass the normal list again, its ticks dropped.
    void newWithTheListOpen() {
        // Starts without the prepared items; the register added next supplies the assets.
        TestDatabase& t = open(false);
        register_fixture::addRegister(t.db());
        // Right 4 opens the asset manager and right 13 the gate-pass menu.
        t.grantRights(kUser, {QStringLiteral("4"), QStringLiteral("13")});
        const auto main = std::make_unique<mdiFixedAsset>();
        main->show();
        UiScript ui;
        main->mnuFAItemManager->trigger();
        frmAssetManager* list = openList(*main);
        QVERIFY(list);
        const QString normal = register_fixture::freshListLayout({});
        const QString picking = register_fixture::freshListLayout(QStringLiteral("GATEPASS"));
        // The picking layout must differ from the normal one, or the layout checks below would
        // prove nothing.
        QVERIFY(normal != picking);
        QCOMPARE(register_fixture::listLayout(*list), normal);
        register_fixture::searchAnyCondition(*list, QStringLiteral("P-00"));
        QVERIFY(list->model()->rowCount() >= 2);

        gatePassNew(ui, *main);
        // The already open list is reused and brought to the front, not opened a second time.
        QCOMPARE(openList(*main), list);
        QCOMPARE(main->mdiArea->activeSubWindow(), list->parentWidget());
        QCOMPARE(list->ModeForm(), QStringLiteral("GATEPASS"));
        QCOMPARE(register_fixture::listLayout(*list), picking);

        register_fixture::searchAnyCondition(*list, QStringLiteral("P-00"));
        // A tick made in picking mode, which switching back to the normal list must drop.
        QVERIFY(list->model()->setData(list->model()->index(2, 0), Qt::Checked, Qt::CheckStateRole));
        main->button(QStringLiteral("FA"))->trigger();
        QCOMPARE(openList(*main), list);
        QVERIFY(list->ModeForm().isEmpty());
        QCOMPARE(register_fixture::listLayout(*list), normal);
        register_fixture::searchAnyCondition(*list, QStringLiteral("P-00"));
        // The count label agrees with the rows of the fresh search in the normal layout.
        QCOMPARE(list->lblCount->text(), QStringLiteral("Asset Count : ") + QString::number(list->model()->rowCount()));

        gatePassNew(ui, *main);
        QCOMPARE(openList(*main), list);
        QCOMPARE(register_fixture::listLayout(*list), picking);
        savePassOfTwoAssets(t, ui, list);
        // savePassOfTwoAssets fails only itself, so the test stops here if it did.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ui.unanswered(), 0);
        // No error was shown along the whole path.
        for (const ui::Message& m : ui.messages()) QVERIFY2(m.icon != Icon::Critical, qPrintable(m.text));
    }

    // "Gate Pass" follows right 13; New, two assets ticked and handed over,
    // Save: the list shows the pass. The two openers of the request window.
    void fromTheMainWindow() {
        // Runs once with right 13 refused and once with it granted.
        for (const bool granted : {false, true}) {
            TestDatabase& t = open(false);
            register_fixture::addRegister(t.db());
            // The access row is written directly so that the refused round has an explicit 0
            // rather than no row.
            t->exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) VALUES (:u, '13', :c)"),
                    {{QStringLiteral(":u"), kUser}, {QStringLiteral(":c"), granted ? 1 : 0}});
            t.grantRights(kUser, {QStringLiteral("4")});   // the "Fixed Asset Management" menu
            // Created with new and deleted inside each round, so the window is gone before the
            // next open() replaces the database.
            auto* main = new mdiFixedAsset;
            main->show();
            QAction* item = main->findChild<QAction*>(QStringLiteral("mnuGatePass"));
            QCOMPARE(item->isEnabled() && item->isVisible(), granted);
            // The gate-pass item is not among the main window's unfinished items.
            QVERIFY(!mdiFixedAsset::itemsNotBuiltYet().contains(QStringLiteral("mnuGatePass")));
            if (!granted) {
                delete main;
                continue;
            }

            UiScript ui;
            gatePassNew(ui, *main);
            savePassOfTwoAssets(t, ui, openList(*main));
            if (QTest::currentTestFailed()) return;

            QStringList shown;
            // The list the menu opens is modal; the handler records each listed pass number, then
            // rejects it.
            ui.onModal([&](QDialog& d) {
                auto& l = dynamic_cast<H&>(d);
                for (int r = 0; r < l.model()->rowCount(); ++r) shown << l.model()->text(r, H::ColNumber);
                d.reject();
            });
            item->trigger();
            // Only the pass just saved through the asset list.
            QCOMPARE(shown, QStringList{"1"});
            QCOMPARE(ui.unanswered(), 0);

            for (const QString& mode : {QStringLiteral("1"), QStringLiteral("2")}) {
                // Mode 1 opens a new request and mode 2 opens the look-up.
                if (mode == QLatin1String("1"))
                    main->OpenNewGatePass();
                else
                    main->OpenGatePassLookup();
                // The request window is searched for outside any MDI area.
                auto* request = qobject_cast<frmGatePass*>(findOpenWindow(frmGatePass::staticMetaObject, nullptr));
                QVERIFY(request);
                QCOMPARE(request->ModeForm(), mode);
                QCOMPARE(request->fraPosting->isVisible(), mode == QLatin1String("1"));
                request->close();
                // Lets the close finish before the next opener looks for a request window.
                QTest::qWait(0);
            }
            delete main;
        }
    }
};

// Creates the application and runs each private slot in turn, with init before and cleanup after
// each test.
QTEST_MAIN(TestGatePassWindows)
#include "tst_gatepasswindows.moc"
