/*
 * Drives the item, account, major category and unit master windows through clicks and keys, as a
 * user would. Each test checks messages, focus, stored rows and audit lines in a fresh test
 * database. open() points the run-time state at that database, with employee 1003 and a fixed
 * server date. UiScript then queues answers, typed input and modal handlers before the click that
 * needs them. initTestCase moves the home folder once for the whole run. cleanup closes every
 * visible parentless top-level window, then resets the run-time state, then drops the database, so
 * no window outlives the connection. Several tests are data-driven, with one _data table per case
 * list.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "GridDriver.h"
#include "PickListDriver.h"
#include "TestDatabase.h"
#include "app/mdiFixedAsset.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "platform/reporting/Report.h"
#include "../reporting/ReportTestKit.h"
#include "masters/frmBuildAccount.h"
#include "masters/frmBuildItem.h"
#include "masters/frmBuildMajorCategory.h"
#include "masters/frmBuildUOM.h"
#include "platform/login/UserStore.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"

using namespace fa;
using ui::Answer;
using ui::UiScript;

namespace {

// One password serves to create the administrator, to log in and to answer the re-check. It
// contains an apostrophe and spaces.
const QString kPassword = QStringLiteral("Ward 7's key");

// Counts log rows whose remark matches the given text exactly.
qint64 auditLines(TestDatabase& t, const QString& remark) {
    return t.count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("Remarks"), remark}});
}

// The grid row whose column 1 holds `code`; 0 when none does.
int rowOf(ui::EntryGrid* grid, const QString& code) {
    // Row 0 is skipped, which lets 0 serve as "not found". The cell is trimmed before the
    // comparison.
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->CellText(r, 1).trimmed() == code) return r;
    return 0;
}

// Waits until the window is active, so setFocus, focusWidget checks and key clicks reach it. A
// failing QVERIFY here returns only from this helper, not from the test.
void showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Selects all and types over the old text. An empty target is sent as Backspace, because keyClicks
// with an empty string sends no key at all.
void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
    else QTest::keyClicks(box, text);
}

}  // namespace

// The master-file windows driven as the user drives them.
class TestItemWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Temporary home folder, set once in initTestCase and kept for the whole run.
    QTemporaryDir m_home;
    // Folder for the reports of the print tests and for the PDFs read back from the viewer.
    QTemporaryDir m_dir;

    // Unlike the settings test, this always builds the default database and also fixes the server
    // date the windows read.
    TestDatabase& open() {
        m_db = std::make_unique<TestDatabase>();
        RuntimeState& rt = runtime();
        rt.gConnection = &m_db->db();
        rt.gEmployeeCode = QStringLiteral("1003");
        rt.gServerDate = QStringLiteral("03/14/25");
        return *m_db;
    }

private slots:
    void initTestCase() { reporttest::useTemporaryHome(m_home); }
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
    }
    // Windows still open would keep using the connection, so they are closed before the run-time
    // state is reset and the database destroyed.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget() && w->isVisible()) w->close();
        resetRuntime();
        m_db.reset();
    }

    // The checks of an item's save, in their order, with the focus where
    // each leaves it; a save that passes them adds the item.
    void itemSaveChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("answer");   // to the cost question
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");    // "" when saved
        const QString question = QStringLiteral("Item Cost is left blank. Continue?");
        // A name of one space counts as blank, so the checks stop at the first one.
        QTest::newRow("blank name") << " " << "01" << "" << "abc" << "" << "" << QStringList{"Item name is left blank."} << "txtItem1";
        QTest::newRow("blank unit") << "BED" << "01" << " " << "abc" << "" << "" << QStringList{"UOM is left blank."} << "cmdUOM";
        QTest::newRow("bad cost") << "BED" << "01" << "1" << "12x" << "" << "" << QStringList{"Invalid Item Cost."} << "txtUnitCost";
        QTest::newRow("blank cost") << "BED" << "01" << "1" << " " << "" << "" << QStringList{"Invalid Item Cost."} << "txtUnitCost";
        // When the client name is QRT, a bad cost becomes a question instead of an error.
        // Answering No keeps the page, with the focus in the cost box.
        QTest::newRow("bad cost at QRT, No") << "BED" << "01" << "1" << "12x" << "QRT" << "No" << QStringList{question} << "txtUnitCost";
        // At QRT, answering Yes to the question lets a blank cost through, and the item is saved.
        QTest::newRow("blank cost at QRT, Yes") << "BED" << "01" << "1" << "" << "QRT" << "Yes" << QStringList{question} << "";
        // Both the account and the unit are checked before the save stops, so two messages appear.
        // The focus ends on the unit button, the last failing check.
        QTest::newRow("bad account and unit")
            << "BED" << "99" << "XX" << "1,250.00" << "" << ""
            << QStringList{"Account code 99 does not exist.", "Unit of Measure ID XX does not exist."} << "cmdUOM";
        // The empty code is placed into the message, which leaves two spaces between "code" and
        // "does".
        QTest::newRow("blank account") << "BED" << "" << "1" << "5" << "" << "" << QStringList{"Account code  does not exist."} << "cmdAccount";
        // A cost with a thousands separator and decimals is accepted.
        QTest::newRow("grouped cost") << "BED" << "01" << "1" << "1,250.00" << "" << "" << QStringList{} << "";
    }
    // The page is filled with setText rather than typing, so only the save's own checks run.
    void itemSaveChecks() {
        QFETCH(QString, name);
        QFETCH(QString, account);
        QFETCH(QString, unit);
        QFETCH(QString, cost);
        QFETCH(QString, client);
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        QFETCH(QString, focus);
        TestDatabase& t = open();
        // The client name is set before the window is built, so the QRT case sees it.
        runtime().gClientName = client;
        frmBuildItem w;
        showActive(w);
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        // Add shows "NEW" as the code and switches to the second tab.
        QCOMPARE(w.txtItemCode1->text(), QStringLiteral("NEW"));
        QCOMPARE(w.tab3->currentIndex(), 1);
        w.txtItem1->setText(name);
        w.txtAccountCode->setText(account);
        w.txtUOMID->setText(unit);
        w.txtUnitCost->setText(cost);
        // The script is created after Add, so only the messages of the save are recorded.
        UiScript ui;
        if (!answer.isEmpty()) ui.answer(answer == QLatin1String("Yes") ? Answer::Yes : Answer::No);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), messages);
        const qint64 saved = t.count(QStringLiteral("tbFAMaster"), {{QStringLiteral("Item"), QStringLiteral("BED")}});
        if (focus.isEmpty()) {
            QCOMPARE(saved, 1);
            // A successful save returns to the list tab and clears strMode.
            QCOMPARE(w.tab3->currentIndex(), 0);
            QCOMPARE(w.strMode, QString());
            QCOMPARE(auditLines(t, QStringLiteral("Saved/Editted Build Assets : NEW-BED")), 1);
            // The seeded list holds 60 items (see itemListOptions), and the new item appears under
            // code 61.
            QVERIFY(rowOf(w.gridItem, QStringLiteral("61")) > 0);
        } else {
            QCOMPARE(saved, 0);
            // A refused save leaves strMode at "2", as Add set it, and stays on the edit tab.
            QCOMPARE(w.strMode, QStringLiteral("2"));
            QCOMPARE(w.tab3->currentIndex(), 1);
            QVERIFY(w.focusWidget());
            QCOMPARE(w.focusWidget()->objectName(), focus);
        }
    }

    // The list: the item master or the inventory list; opening a row of
    // the inventory list whose ID is an item code shows "NEW".
    void itemListOptions() {
        TestDatabase& t = open();
        // Two inventory rows: "7", whose ID is an item code, and "INV-5", which is not.
        t->exec(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, UnitofMeasureID, ItemStatus) VALUES ('7', 'GAUZE', '1', '1')"));
        t->exec(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, UnitofMeasureID, ItemStatus) VALUES ('INV-5', 'SPLINT', '1', '1')"));
        runtime().gCanDeleteItem = true;
        frmBuildItem w;
        showActive(w);
        QCOMPARE(w.lblCount->text(), QStringLiteral("60 row(s) found."));
        // Column 9 shows the cost with thousands separators and two decimals.
        QCOMPARE(w.gridItem->CellText(rowOf(w.gridItem, QStringLiteral("1")), 9), QStringLiteral("185,000.00"));
        // The first option switches to the inventory list, hides Add and relabels Edit.
        QTest::mouseClick(w.optLOAD[0], Qt::LeftButton);
        QVERIFY(w.strFromInvList);
        QVERIFY(w.cmdAdd->isHidden());
        QCOMPARE(w.cmdEdit->text(), QStringLiteral("Add to FA Master File"));
        QCOMPARE(w.lblCount->text(), QStringLiteral("2 row(s) found."));
        // Opening "7" shows "NEW", while "INV-5" keeps its own ID. Both open with strMode "2".
        for (const auto& [id, shown] : {std::pair{QStringLiteral("7"), QStringLiteral("NEW")},
                                        std::pair{QStringLiteral("INV-5"), QStringLiteral("INV-5")}}) {
            w.gridItem->setRow(rowOf(w.gridItem, id));
            QTest::mouseClick(w.cmdEdit, Qt::LeftButton);
            QCOMPARE(w.strMode, QStringLiteral("2"));
            QCOMPARE(w.txtItemCode1->text(), shown);
            QVERIFY(w.cmdAssetDelete->isHidden());   // not an item of the item master
            QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        }
    }

    // Delete asks, needs right 15 when pressed, and removes the item.
    void deletingAnItem_data() {
        // Whether the delete right is still held when the button is pressed, and whether the item
        // is expected to be gone.
        QTest::addColumn<bool>("rightWhenPressed");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("right taken away meanwhile") << false << false;
        QTest::newRow("with the right") << true << true;
    }
    // The right is granted while the item is opened, so the delete button shows. It is then
    // changed before the click, which proves the right is checked again on press.
    void deletingAnItem() {
        QFETCH(bool, rightWhenPressed);
        QFETCH(bool, deleted);
        TestDatabase& t = open();
        runtime().gCanDeleteItem = true;
        frmBuildItem w;
        showActive(w);
        w.gridItem->setRow(rowOf(w.gridItem, QStringLiteral("5")));
        QTest::mouseClick(w.cmdEdit, Qt::LeftButton);
        QCOMPARE(w.strMode, QStringLiteral("1"));
        QVERIFY(w.cmdAssetDelete->isVisible());
        // The audit text is built before the delete, from the name the page shows.
        const QString audit = QStringLiteral("Deleted Build Assets : 5-") + w.txtItem1->text();
        runtime().gCanDeleteItem = rightWhenPressed;
        UiScript ui;
        // Yes is queued for the confirmation. Without the right no question is asked, so the
        // answer stays pending.
        ui.answer(Answer::Yes);
        QTest::mouseClick(w.cmdAssetDelete, Qt::LeftButton);
        QCOMPARE(t.count(QStringLiteral("tbFAMaster"), {{QStringLiteral("ItemCode"), QStringLiteral("5")}}),
                 deleted ? 0 : 1);
        if (deleted) {
            QCOMPARE(ui.texts(), (QStringList{"Are you sure you want to delete this asset?", "Item Deleted!"}));
            QCOMPARE(w.tab3->currentIndex(), 0);
        } else {
            QVERIFY(ui.messages().isEmpty());
            QCOMPARE(ui.pending(), 1);
        }
        QCOMPARE(auditLines(t, audit), deleted ? 1 : 0);
    }

    // A code already stored: refused by the look-up of a new code, or, after
    // an account was opened for editing, by the existence test.
    void accountDuplicates_data() {
        // Each row gives the message and title expected when code 03 is added again, depending on
        // whether an account was opened for editing first.
        QTest::addColumn<bool>("editedFirst");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("no account opened") << false << "Account code 03 already exist." << "Message";
        QTest::newRow("after an edit") << true << "Account Code Exist." << "BUILD FILE";
    }
    // Opening account 01 for editing and cancelling changes which check refuses the code.
    void accountDuplicates() {
        QFETCH(bool, editedFirst);
        QFETCH(QString, message);
        QFETCH(QString, title);
        TestDatabase& t = open();
        frmBuildAccount w;
        showActive(w);
        if (editedFirst) {
            w.gridAccount->setRow(rowOf(w.gridAccount, QStringLiteral("01")));
            QTest::mouseClick(w.cmdEdit, Qt::LeftButton);
            QCOMPARE(w.txtAccount1->text(), QStringLiteral("MEDICAL EQUIPMENT"));
            QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        }
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        // The leading space is typed on purpose. The message names "03", so the code is trimmed
        // before the check.
        QTest::keyClicks(w.txtAccountCode1, QStringLiteral(" 03"));
        UiScript ui;
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{message});
        QCOMPARE(ui.lastMessage().title, title);
        QCOMPARE(w.strMode, QStringLiteral("2"));
        // One audit line naming 03 with an empty name is counted in both rows, even though the
        // save was refused.
        QCOMPARE(auditLines(t, QStringLiteral("Save & Editted Account Codes : 03-")), 1);

        // A new code is stored trimmed.
        retype(w.txtAccountCode1, QStringLiteral(" 42 "));
        QTest::keyClicks(w.txtAccount1, QStringLiteral("dental"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Account code has been successfully saved."));
        QCOMPARE(t.count(QStringLiteral("tbFACategory"), {{QStringLiteral("CategoryID"), QStringLiteral("42")}}), 1);
        QCOMPARE(t.count(QStringLiteral("tbFACategory"), {{QStringLiteral("Category"), QStringLiteral("DENTAL")}}), 1);
    }

    // An amount the save refuses is told like the page's other checks, with
    // the focus back in its box, and nothing is stored; put right, the same
    // page saves.
    void refusedAmountsReturnToTheirBox_data() {
        // Each row names a window, the box by object name, the refused value and its message.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("item cost") << "item" << "txtUnitCost" << "-5" << "Unit cost must not be negative.";
        // A 17-digit quantity is reported with two decimals.
        QTest::newRow("item quantity") << "item" << "txtquantity" << "12345678901234567"
                                       << "Quantity 12345678901234567.00 is out of range.";
        QTest::newRow("item labor cost") << "item" << "txtLaborcost" << "-5" << "Labor cost must not be negative.";
        QTest::newRow("account life") << "account" << "txtLife" << "12345678901234567"
                                      << "Useful life 12345678901234567.00 is out of range.";
        QTest::newRow("account salvage") << "account" << "txtSalval" << "-5" << "Salvage value must not be negative.";
        // A 16-digit salvage value is reported with four decimals.
        QTest::newRow("account salvage of 16 digits") << "account" << "txtSalval" << "1234567890123456"
                                                      << "Salvage value 1234567890123456.0000 is out of range.";
        // A tag series is reported with no decimals.
        QTest::newRow("account tag series of 17 digits") << "account" << "txtTagSeries" << "12345678901234567"
                                                         << "Tag series 12345678901234567 is out of range.";
    }
    // Builds either window and fills a page that would save, then puts the refused value into one
    // box. stored counts the rows that page would add.
    void refusedAmountsReturnToTheirBox() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestDatabase& t = open();
        std::unique_ptr<QWidget> w;
        QPushButton* save = nullptr;
        // The lambda captures the database by reference and is used only while the test's database
        // lives.
        std::function<qint64()> stored;
        if (window == QLatin1String("item")) {
            auto* item = new frmBuildItem;
            w.reset(item);
            showActive(*w);
            QTest::mouseClick(item->cmdAdd, Qt::LeftButton);
            QTest::keyClicks(item->txtItem1, QStringLiteral("bed"));
            item->txtAccountCode->setText(QStringLiteral("01"));
            item->txtUOMID->setText(QStringLiteral("1"));
            retype(item->txtUnitCost, QStringLiteral("100"));
            save = item->cmdSave;
            stored = [&t] { return t.count(QStringLiteral("tbFAMaster"), {{QStringLiteral("Item"), QStringLiteral("BED")}}); };
        } else {
            auto* account = new frmBuildAccount;
            w.reset(account);
            showActive(*w);
            QTest::mouseClick(account->cmdAdd, Qt::LeftButton);
            QTest::keyClicks(account->txtAccountCode1, QStringLiteral("42"));
            QTest::keyClicks(account->txtAccount1, QStringLiteral("dental"));
            save = account->cmdSave;
            stored = [&t] { return t.count(QStringLiteral("tbFACategory"), {{QStringLiteral("CategoryID"), QStringLiteral("42")}}); };
        }
        // Looked up by object name, so each data row names its box as a string.
        auto* field = w->findChild<QLineEdit*>(box);
        QVERIFY(field);
        retype(field, typed);
        UiScript ui;
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{message});
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
        // The refused box gets the focus back.
        QCOMPARE(w->focusWidget(), field);
        QCOMPARE(stored(), 0);

        // With 5 typed, the same page saves one row.
        retype(field, QStringLiteral("5"));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(stored(), 1);
    }

    // The series of an existing account changes only after the password
    // re-check, which asks once; a wrong password leaves the series stored,
    // tags drawn meanwhile included.
    void tagSeriesAfterTheRecheck_data() {
        // The expected PropertyCount differs by password. A wrong one keeps 5, the count set
        // meanwhile. A right one stores 90, parsed from "9x0" with the letter dropped.
        QTest::addColumn<QString>("password");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("wrong password") << "not it" << qint64(5);
        QTest::newRow("confirmed") << QString(kPassword) << qint64(90);
    }
    void tagSeriesAfterTheRecheck() {
        QFETCH(QString, password);
        QFETCH(qint64, stored);
        TestDatabase& t = open();
        // A real administrator is created so the re-check has a password to compare against.
        UserStore(t.db()).createAdministrator(QStringLiteral("ADM1"), QStringLiteral("DELA CRUZ"), QStringLiteral("ANA"),
                                              kPassword);
        t.writeConfig();
        UiScript ui;
        // Logs in through the login dialog, which ShowMain opens modally.
        ui.onModal([](QDialog& d) {
            auto& login = dynamic_cast<frmLogin&>(d);
            QTest::keyClicks(login.txtEmployeeCode, QStringLiteral("ADM1"));
            QTest::keyClicks(login.txtPassword, kPassword);
            QTest::mouseClick(login.cmdOK, Qt::LeftButton);
        });
        clsCurrentUser user;
        user.ShowMain();
        QVERIFY(user.Connected);
        // A pointer to a local object; it is cleared at the end of the test so it does not dangle.
        runtime().gCurrentUser = &user;

        frmBuildAccount w;
        showActive(w);
        w.gridAccount->setRow(rowOf(w.gridAccount, QStringLiteral("01")));
        QTest::mouseClick(w.cmdEdit, Qt::LeftButton);
        QCOMPARE(w.txtTagSeries->text(), QStringLiteral("0"));
        // Simulates tags drawn between the opening of the account and the save.
        t->exec(QStringLiteral("UPDATE tbFACategory SET PropertyCount = 5 WHERE CategoryID = '01'"));  // tags drawn

        // The password is queued before the focus change that triggers the re-check.
        ui.answerInput(password);
        w.txtTagSeries->setFocus();
        QApplication::processEvents();
        QCOMPARE(ui.pending(), 0);
        QCOMPARE(ui.unanswered(), 0);   // asked once, not again when the focus came back
        const bool confirmed = password == kPassword;
        // A wrong password moves the focus to the account name. A right one leaves it in the
        // series box.
        QCOMPARE(w.focusWidget(), confirmed ? static_cast<QWidget*>(w.txtTagSeries) : w.txtAccount1);
        if (confirmed) retype(w.txtTagSeries, QStringLiteral("9x0"));   // letters are not taken
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Account code has been successfully updated."));
        QCOMPARE(t->scalar(QStringLiteral("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '01'")).toLongLong(),
                 stored);
        // The category name itself must stay unchanged.
        QCOMPARE(t->scalar(QStringLiteral("SELECT Category FROM tbFACategory WHERE CategoryID = '01'")).toString(),
                 QStringLiteral("MEDICAL EQUIPMENT"));
        runtime().gCurrentUser = nullptr;
    }

    // Add offers the next code; the save draws again and its message and
    // audit line name the code saved.
    void addingAMajorCategory() {
        TestDatabase& t = open();
        frmBuildMajorCategory w;
        showActive(w);
        QCOMPARE(w.grid1->CellText(1, 0), QStringLiteral("1"));
        QTest::mouseClick(w.cmdAdd0, Qt::LeftButton);
        // Add offers the next major code, 00019.
        QCOMPARE(w.txtMCCode->text(), QStringLiteral("00019"));
        // Another workstation takes the code meanwhile.
        t->exec(QStringLiteral("INSERT INTO tbFAMajorCategory (MajorCode, Major, Active) VALUES ('00019', 'OTHER', '1')"));
        QTest::keyClicks(w.txtCategory, QStringLiteral("dental units"));
        UiScript ui;
        QTest::mouseClick(w.cmdSave0, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{"Major category has been successfully saved."});
        // The lower-case name is stored upper-cased.
        QCOMPARE(t.count(QStringLiteral("tbFAMajorCategory"), {{QStringLiteral("Major"), QStringLiteral("DENTAL UNITS")}}), 1);
        QCOMPARE(auditLines(t, QStringLiteral("Saved/Edited Build Major Category : 00020-DENTAL UNITS")), 1);
        QCOMPARE(w.tab3->currentIndex(), 0);

        // An edit of a listed category keeps its link key.
        for (int r = 1; r < w.grid1->Rows(); ++r)
            if (w.grid1->CellText(r, 3) == QLatin1String("00002")) w.grid1->setRow(r);
        QTest::mouseClick(w.cmdEdit0, Qt::LeftButton);
        QCOMPARE(w.txtMCCode->text(), QStringLiteral("00002"));
        QTest::mouseClick(w.cmdSave0, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Major category has been successfully updated."));
        // Saving without changes keeps the stored link key as it was.
        QCOMPARE(t->scalar(QStringLiteral("SELECT FK FROM tbFAMajorCategory WHERE MajorCode = '00002'")).toString(),
                 QStringLiteral("0000100002"));
    }

    // Units: the next number, both audit lines, the search by the beginning
    // of the name, with typed wildcards.
    void addingAUnit() {
        TestDatabase& t = open();
        frmBuildUOM w;
        showActive(w);
        // Rows() includes the header row, hence the minus one; 12 units are seeded.
        const int listed = w.grdUOM->Rows() - 1;
        QCOMPARE(listed, 12);
        // The second action button starts a new unit, shown as "NEW".
        QTest::mouseClick(w.cmdAction[1], Qt::LeftButton);
        QCOMPARE(w.txtUoMId->text(), QStringLiteral("NEW"));
        QTest::keyClicks(w.txtUoMName, QStringLiteral("Ream"));
        w.chkActive->setChecked(false);
        UiScript ui;
        // The fourth action button saves with no message box.
        QTest::mouseClick(w.cmdAction[3], Qt::LeftButton);
        QVERIFY(ui.messages().isEmpty());
        // The new unit gets ID 13 and is stored inactive as status "0".
        QCOMPARE(t->scalar(QStringLiteral("SELECT Status FROM tbFAUnitOfMeasure WHERE UnitOfMeasureID = '13'")).toString(),
                 QStringLiteral("0"));
        QCOMPARE(auditLines(t, QStringLiteral("Saved/Editted Unit of Measure : NEW-Ream-Inactive")), 1);
        QCOMPARE(auditLines(t, QStringLiteral("Saved/Edited Build Unit of Measures : NEW-Ream")), 1);
        QCOMPARE(w.grdUOM->Rows() - 1, 13);
        // Typed wildcards act as wildcards in this search alone.
        retype(w.txtUoM, QStringLiteral("%"));
        QTest::keyClick(w.txtUoM, Qt::Key_Return);
        QCOMPARE(w.grdUOM->Rows() - 1, 13);
        // "_" matches any one character, so "r_a" finds only Ream: the header plus one row.
        retype(w.txtUoM, QStringLiteral("r_a"));
        QTest::keyClick(w.txtUoM, Qt::Key_Return);
        QCOMPARE(w.grdUOM->Rows(), 2);
        QCOMPARE(w.grdUOM->CellText(1, 2), QStringLiteral("Ream"));
        // A plain prefix finds Ream, shown as Inactive in column 3.
        retype(w.txtUoM, QStringLiteral("re"));
        QTest::keyClick(w.txtUoM, Qt::Key_Return);
        QCOMPARE(w.grdUOM->Rows(), 2);
        QCOMPARE(w.grdUOM->CellText(1, 3), QStringLiteral("Inactive"));
    }

    // The main window opens each window by its item, enabled by its right
    // (units need none); the pick lists' Build File opens them modally.
    void openingFromTheMainWindowAndThePickLists() {
        TestDatabase& t = open();
        // Grants rights 8, 9 and 10 to employee 1003; the unit item needs no right.
        for (const char* right : {"8", "9", "10"})
            t->exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) VALUES ('1003', :a, 1)"),
                    {{QStringLiteral(":a"), QString::fromLatin1(right)}});
        auto* main = new mdiFixedAsset;
        auto action = [main](const char* name) { return main->findChild<QAction*>(QString::fromLatin1(name)); };
        for (const char* name : {"mnu_MasterItem", "mnu_AccountCode", "mnu_MajorCategory", "mnuUOM"})
            QVERIFY2(action(name) && action(name)->isEnabled(), name);
        // The master-file windows open as windows of their own.
        auto children = [main](const char* cls) {
            int n = 0;
            for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
                if (sub->widget() && sub->widget()->inherits(cls) && !sub->isHidden()) ++n;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits(cls) && w->isVisible()) ++n;
            return n;
        };
        // Triggered twice, the item window still counts one, as does the single account trigger,
        // while two major category triggers give two windows.
        action("mnu_MasterItem")->trigger();
        action("mnu_MasterItem")->trigger();
        action("mnu_AccountCode")->trigger();
        action("mnu_MajorCategory")->trigger();
        action("mnu_MajorCategory")->trigger();
        QCOMPARE(children("fa::frmBuildItem"), 1);
        QCOMPARE(children("fa::frmBuildAccount"), 1);
        QCOMPARE(children("fa::frmBuildMajorCategory"), 2);

        UiScript ui;
        QPointer<frmBuildUOM> unitWindow;
        // The unit window opens inside a modal dialog. The handler clicks the sixth action button,
        // and pending 0 after the trigger shows the handler ran.
        ui.onModal([&](QDialog& d) {
            unitWindow = d.findChild<frmBuildUOM*>();
            QVERIFY(unitWindow);
            unitWindow->cmdAction[5]->click();
        });
        action("mnuUOM")->trigger();
        QCOMPARE(ui.pending(), 0);

        // Build File of the account picker: a modal account window beside the
        // one open from the menu.
        bool sawAccountWindow = false;
        // Inside the pick list, Maintenance is visible. A nested handler on the active script
        // catches the modal account window and closes it.
        ui.onModal(pick_driver::act({.also = [&](frmSearch_One& list) {
            QVERIFY(list.cmdMaintenance->isVisible());
            UiScript* script = UiScript::active();
            script->onModal([&](QDialog& d) {
                auto* w = d.findChild<frmBuildAccount*>();
                sawAccountWindow = w != nullptr;
                if (w) w->cmdClose->click();
            });
            list.cmdMaintenance->click();
        }}));
        // Nothing was picked, so the browse returns false. The modal account window is gone again,
        // leaving only the one opened from the menu.
        QVERIFY(!clsAssetManager().BrowseAccountCode(QString()));
        QVERIFY(sawAccountWindow);
        QCOMPARE(children("fa::frmBuildAccount"), 1);
        delete main;
    }

    // Both prints: the viewer with its caption shows the report (read back
    // from its PDF); with program setting 30 the values go to the external
    // viewer in their order.
    void printing_data() {
        // Each row gives the window, whether the external viewer is used, the texts expected in
        // the PDF or the values sent, the viewer caption and the audit remark.
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("external");
        QTest::addColumn<QStringList>("expected");   // texts of the PDF, or the values sent
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("audit");
        QTest::newRow("items") << "item" << false
                               << QStringList{"LARKFIELD VALLEY", "Built Asset Report", "01 - MEDICAL EQUIPMENT",
                                              "PATIENT MONITOR", "PATIENT MONITORING", "185,000.00"}
                               << "Fixed Asset - Built Master Items" << "Printed Report : Built Master Items";
        QTest::newRow("majors") << "major" << false
                                << QStringList{"LARKFIELD VALLEY", "1 Orchard Road", "Major Codes/Asset Types",
                                               "00002", "DIAGNOSTIC IMAGING", "01 - MEDICAL EQUIPMENT", "Active"}
                                << "Fixed Asset - Major Category Codes" << "Printed Major Codes Report";
        // The external viewer receives exactly these values in this order, empty ones included.
        QTest::newRow("majors, external viewer")
            << "major" << true << QStringList{"7", "", "", "1 Orchard Road", "LARKFIELD VALLEY"} << "" << "Printed Major Codes Report";
        QTest::newRow("items, external viewer")
            << "item" << true << QStringList{"LARKFIELD VALLEY", "1 Orchard Road"} << "" << "Printed Report : Built Master Items";
    }
    // Builds the window without showing it and prints once. The report log records whether the
    // report was opened externally and with which values.
    void printing() {
        QFETCH(QString, window);
        QFETCH(bool, external);
        QFETCH(QStringList, expected);
        QFETCH(QString, caption);
        QFETCH(QString, audit);
        TestDatabase& t = open();
        RuntimeState& rt = runtime();
        reporttest::makeReportsFolder(m_dir);
        // The company name is set in mixed case, and the report is expected to show it
        // upper-cased.
        rt.gCompanyName = QStringLiteral("Larkfield Valley");
        rt.gHospAddress = QStringLiteral("1 Orchard Road");
        rt.gUseExternalViewer = external;
        std::unique_ptr<QWidget> w;
        QPushButton* print = nullptr;
        if (window == QLatin1String("item")) {
            auto* item = new frmBuildItem;
            print = item->cmdPrint;
            w.reset(item);
        } else {
            auto* major = new frmBuildMajorCategory;
            print = major->cmdPrint;
            w.reset(major);
        }
        ReportOpenLog log;
        UiScript ui;
        QString pdfText, viewerCaption;
        if (!external) {
            // The item print first asks about an export, which is answered No.
            if (window == QLatin1String("item")) ui.answer(Answer::No);   // the export question
            // While the viewer is modal, the current report is written to a PDF and its text read
            // back. The viewer is then rejected.
            ui.onModal([&](QDialog& viewer) {
                viewerCaption = viewer.windowTitle();
                const QString pdf = m_dir.filePath(window + QStringLiteral(".pdf"));
                runtime().gReport->writePdf(pdf);
                pdfText = reporttest::pdfText(pdf);
                viewer.reject();
            });
        }
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(log.openings().size(), 1);
        QCOMPARE(log.openings()[0].external, external);
        if (external) {
            QStringList sent;
            for (const QVariant& v : log.openings()[0].values) sent << v.toString();
            QCOMPARE(sent, expected);
            // Closes every other visible top-level window before w is destroyed.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != w.get()) top->close();
        } else {
            QCOMPARE(ui.pending(), 0);
            QCOMPARE(viewerCaption, caption);
            for (const QString& text : expected)
                QVERIFY2(pdfText.contains(text), qPrintable(text + QStringLiteral(" missing from:\n") + pdfText));
        }
        QCOMPARE(auditLines(t, audit), 1);
    }

    // A report that does not open shows no viewer; the audit line, written
    // before the print, stands.
    void aMissingReportShowsNoViewer() {
        TestDatabase& t = open();
        // Points the reports path at a folder that does not exist.
        runtime().gReportsPath = m_dir.filePath(QStringLiteral("nowhere"));
        frmBuildMajorCategory w;
        UiScript ui;
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        // No modal viewer and no question: only the one message about the missing report.
        QCOMPARE(ui.unanswered(), 0);
        QCOMPARE(ui.messages().size(), 1);
        QVERIFY(ui.lastMessage().text.endsWith(QStringLiteral(" not exists. Please contact IT Department.")));
        // The audit line was written before the failed opening, so it is still there.
        QCOMPARE(auditLines(t, QStringLiteral("Printed Major Codes Report")), 1);
    }
};

// Generates main(), which creates the application object and runs every private slot of
// TestItemWindows.
QTEST_MAIN(TestItemWindows)
#include "tst_itemwindows.moc"
