/*
 * Qt Test suite that drives the fixed-asset main window, and the requests-only window, against a
 * throwaway TestDatabase. Helpers store access rights and program settings, then openMainWindow
 * points the shared runtime state at the test connection and builds the window; building it
 * applies the settings and rights and writes the login audit line. UiScript queues answers for
 * message boxes, password prompts and modal dialogs so no person is needed, and it records every
 * message shown so tests can compare texts, titles, icons and counts. init and cleanup both call
 * closeEverything, so each slot starts with no top-level widgets and fresh runtime globals. Tests
 * that go through Main() first sign in as ADM1 via the login dialog.
 */
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "TestDatabase.h"
#include "app/InstanceLock.h"
#include "core/RuntimeState.h"
#include "app/Commands.h"
#include "app/Startup.h"
#include "app/frmCenter.h"
#include "app/mdiFixedAsset.h"
#include "app/mfrmRequestsForm.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "maintenance/frmGatePassHeader.h"
#include "masters/frmUserSettings.h"
#include "masters/mfrmMainProgSettings.h"
#include "platform/login/UserStore.h"
#include "platform/login/frmLogin.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::Answer;
using fa::ui::UiScript;

// Stand-ins for the windows the main window opens, to watch how it opens them.
class ProbeWindow : public QWidget {
    Q_OBJECT
public:
    // The title is set here so the modal test can check that the dialog hosting the probe takes
    // its content's title.
    explicit ProbeWindow(QWidget* parent = nullptr) : QWidget(parent) { setWindowTitle(QStringLiteral("Probe")); }
    // Written by the configure callbacks passed to openWindow. Tests read it back to tell whether
    // the callback ran on a new instance or on the one already open.
    QString mode;
};

// A window of one fixed size.
class FixedProbeWindow : public QWidget {
    Q_OBJECT
public:
    // setFixedSize makes the minimum and maximum sizes equal. fixedSizeWindowsCannotBeMaximised
    // relies on this to expect no minimise or maximise hints and a kept 400 by 300 content size.
    explicit FixedProbeWindow(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(400, 300); }
};

namespace {

// Employee code that openMainWindow stores as the signed-in user. The audit lines end with it, for
// example "Login User : 1007" and "Logout User : 1007".
const QString kUser = QStringLiteral("1007");
// Password stored for ADM1 by prepareSignIn. signIn types it into the login dialog, and it is
// answered to the System Settings prompts when a test wants the gate to pass.
const QString kPassword = QStringLiteral("Ward 7's key");
// Exact text shown after a wrong password at the main window's System Settings gate. countOf
// counts its appearances to learn how many retries took place.
const QString kWrongPassword = QStringLiteral("Wrong Password. Please Contact EDP. Try Again?");
// Refusal shown when the signed-in user's right codes do not admit the user settings window. Both
// the main window's gate and the requests window use it.
const QString kNoRights = QStringLiteral("You dont have rights for User Settings.");

// The rights of a user: "6" granted, "6=0" stored as not granted.
void storeRights(TestDatabase& t, const QString& user, const QStringList& rights) {
    // Each entry is either an access id alone, stored with CanAccess 1, or id=value, where the
    // text after the equals sign is stored through toInt. For example, "6" inserts AccessID 6 with
    // CanAccess 1, and "15=0" inserts AccessID 15 with CanAccess 0.
    for (const QString& right : rights) {
        const QStringList parts = right.split(QLatin1Char('='));
        // Rows are inserted, never updated, so storing the same id twice for one user leaves two
        // rows for it.
        t->exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) VALUES (:u, :a, :c)"),
                {{QStringLiteral(":u"), user},
                 {QStringLiteral(":a"), parts[0]},
                 {QStringLiteral(":c"), parts.size() > 1 ? parts[1].toInt() : 1}});
    }
}

// Program settings: "11=0".
void storeSettings(TestDatabase& t, const QStringList& settings) {
    // Each entry must be written as id=status, because the second part is read as the new
    // settingStatus. Ids with no row in tbProgramSetting change nothing, since this is an UPDATE.
    for (const QString& setting : settings) {
        const QStringList parts = setting.split(QLatin1Char('='));
        t->exec(QStringLiteral("UPDATE tbProgramSetting SET settingStatus = :s WHERE settingID = :id"),
                {{QStringLiteral(":s"), parts[1]}, {QStringLiteral(":id"), parts[0]}});
    }
}

// A menu item, toolbar button or drop-down item by its name or key.
QAction* item(mdiFixedAsset* main, const QString& name) {
    // Looks first among toolbar buttons, then among drop-down items, and last at any QAction child
    // with that object name. So a toolbar key such as "PAR" resolves to the toolbar action even if
    // a menu action shares the name.
    if (QAction* b = main->button(name)) return b;
    if (QAction* b = main->buttonMenu(name)) return b;
    return main->findChild<QAction*>(name);
}

// The main window as the start-up opens it, for the user, on the test's database.
mdiFixedAsset* openMainWindow(TestDatabase& t, const QString& user = kUser) {
    // These assignments must come before the window is built, because building it reads the
    // connection and the employee code.
    RuntimeState& rt = runtime();
    rt.gConnection = &t.db();
    rt.gEmployeeCode = user;
    rt.gCompanyTitle = QStringLiteral("Larkfield Valley Medical Center");
    // The window has no parent and is not shown; tests that need events or shortcuts show it
    // themselves. closeEverything later deletes it with the other parentless top-level widgets.
    return new mdiFixedAsset;
}

// Same lookup order as item, for the requests-only window: toolbar button first, then any QAction
// child with that object name.
QAction* requestItem(mfrmRequestsForm* window, const QString& name) {
    if (QAction* b = window->button(name)) return b;
    return window->findChild<QAction*>(name);
}

// Counts tbFaUserLogs rows whose Remarks equal the text exactly, so login and logout lines are
// counted apart.
qint64 auditLines(TestDatabase& t, const QString& remark) {
    return t.count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("Remarks"), remark}});
}

template <class Window>
QList<Window*> openWindows() {
    QList<Window*> found;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* window = qobject_cast<Window*>(w); window && window->isVisible()) found << window;
    return found;
}

// Handler for UiScript::onModal that signs in as ADM1 with kPassword and presses OK. The reference
// dynamic_cast throws std::bad_cast if the modal dialog is not a frmLogin.
void signIn(QDialog& d) {
    auto& login = dynamic_cast<frmLogin&>(d);
    QTest::keyClicks(login.txtEmployeeCode, QStringLiteral("ADM1"));
    QTest::keyClicks(login.txtPassword, kPassword);
    QTest::mouseClick(login.cmdOK, Qt::LeftButton);
}

// Counts the entries of the script's recorded texts that equal text exactly.
int countOf(const UiScript& script, const QString& text) { return int(script.texts().count(text)); }

}  // namespace

// Qt Test runs each private slot in order, and each data-driven slot once per row of its _data
// twin, calling init before every run and cleanup after it.
class TestMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_lockFolder;

    // The demo hospital with its administrator ADM1 (right codes A, every right).
    void prepareSignIn(TestDatabase& t) {
        // Must run before Main() in each sign-in test, so that the credentials signIn types match
        // a stored administrator.
        UserStore(t.db()).createAdministrator(QStringLiteral("ADM1"), QStringLiteral("DELA CRUZ"),
                                              QStringLiteral("ANA"), kPassword);
        t.writeConfig();
    }
    void setRightCodes(TestDatabase& t, const QString& code1, const QString& code2) {
        // Changes only ADM1's row for department FA. The requests tests add a separate row for
        // department '00', and this update leaves that row alone.
        t->exec(QStringLiteral("UPDATE PASSWORD.TBPASSWORDMAIN SET right_code1 = :c1, right_code2 = :c2 "
                               "WHERE EmployeeID = 'ADM1' AND DepartmentID = 'FA'"),
                {{QStringLiteral(":c1"), code1}, {QStringLiteral(":c2"), code2}});
    }
    void closeEverything() {
        // After the program is ended, every parentless top-level widget is deleted and the runtime
        // reset, so the next test begins with no windows and fresh globals.
        EndProgram();
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) windows << w;
        // Pointers are collected as QPointer first because deleting one window can delete others
        // in the list. A QPointer to a deleted widget yields null, and delete on null does
        // nothing.
        for (const QPointer<QWidget>& w : windows) delete w.data();
        resetRuntime();
    }

private slots:
    void initTestCase() {
        // The name and version set here feed the main window title, which ends with "ver.1.0.0".
        QCoreApplication::setApplicationName(QStringLiteral("FixedAsset"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        // Puts the single-instance lock file in a temporary folder owned by the test object, so
        // test runs do not share a lock path with a running copy of the program.
        InstanceLock::setPath(m_lockFolder.filePath(QStringLiteral("FixedAsset.lock")));
    }
    void init() {
        REQUIRE_TEST_BACKEND();
        // Clearing before as well as after each slot means a test starts clean even if an earlier
        // slot left windows or runtime state behind.
        closeEverything();
    }
    void cleanup() { closeEverything(); }

    // ---- Layout ------------------------------------------------------------------

    void itemsHaveTheirCaptionsAndKeys_data() {
        // Each row holds the object name or toolbar key, the exact stored text including mnemonic
        // ampersands, and the shortcut as text. An empty key expects no shortcut, since
        // QKeySequence of an empty string is empty.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::newRow("mnu_TransactionEntry") << "mnu_TransactionEntry" << "&Transaction Entry" << "";
        QTest::newRow("mnu_RIV") << "mnu_RIV" << "Purchase Request Slip" << "Ctrl+A";
        // The trailing space is part of the expected caption, because QCOMPARE matches the text
        // exactly.
        QTest::newRow("mnu_PO") << "mnu_PO" << "Purchase Order " << "Ctrl+B";
        QTest::newRow("mnu_CA") << "mnu_CA" << "Receiving Report" << "Ctrl+C";
        QTest::newRow("addManual") << "addManual" << "Manual Add Asset" << "Ctrl+N";
        QTest::newRow("mnuFAItemManager") << "mnuFAItemManager" << "Fixed Asset Items Manager" << "Ctrl+M";
        QTest::newRow("mnuFASpareItemManager") << "mnuFASpareItemManager" << "Spareparts/Mat'ls Manager" << "";
        QTest::newRow("mnuAssetMaintenance") << "mnuAssetMaintenance" << "Fixed Asset Maintenance (PMS)" << "";
        QTest::newRow("mnu_Exit") << "mnu_Exit" << "Exit" << "Ctrl+X";
        QTest::newRow("mnu_Maintenance") << "mnu_Maintenance" << "&Maintenance" << "";
        QTest::newRow("mnu_MasterItem") << "mnu_MasterItem" << "Master &Item" << "F8";
        QTest::newRow("mnu_Department") << "mnu_Department" << "&Section/Department" << "";
        QTest::newRow("mnu_GeneralSetting") << "mnu_GeneralSetting" << "General Setting" << "";
        QTest::newRow("mnu_UserRights") << "mnu_UserRights" << "System Settings" << "";
        QTest::newRow("dbmanage") << "dbmanage" << "Manage DB" << "Ctrl+D";
        QTest::newRow("mnu_ReportsFA") << "mnu_ReportsFA" << "&Reports" << "";
        QTest::newRow("mnu_DOHEquipment") << "mnu_DOHEquipment" << "DOH List of Equipment/Instrument" << "";
        QTest::newRow("mnu_CAReport") << "mnu_CAReport" << "Equipment Received Report" << "";
        QTest::newRow("mnu_PAR") << "mnu_PAR" << "Property Acknowledgement Receipt" << "";
        QTest::newRow("mduPropBarcode") << "mduPropBarcode" << "Print Property Barcode" << "";
        QTest::newRow("mnu_AccountCodeMajorCategory")
            << "mnu_AccountCodeMajorCategory" << "Account Code - Major Category  Inventory Report" << "";
        QTest::newRow("MANUALPOST") << "MANUALPOST" << "Manual Posting of Items" << "";
        // In Qt action text, "&&" shows one literal ampersand, so this item reads "Print Delivered
        // & Posted Item(s)".
        QTest::newRow("PRINT") << "PRINT" << "Print Delivered && Posted Item(s)" << "";
        QTest::newRow("PTRANS") << "PTRANS" << "Print Transferred Item(s)" << "";
    }
    void itemsHaveTheirCaptionsAndKeys() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, key);
        TestDatabase t;
        // No rights are stored. Captions and shortcuts are set when the window is built, so they
        // can be checked without any rights.
        mdiFixedAsset* main = openMainWindow(t);
        QAction* found = item(main, name);
        QVERIFY2(found, qPrintable(name));
        QCOMPARE(found->text(), caption);
        // Compared as QKeySequence so that "Ctrl+A" matches whatever internal form the action
        // keeps, and an empty key checks that no shortcut is set.
        QCOMPARE(found->shortcut(), QKeySequence(key));
    }

    void menusToolbarAndTimersStandInTheirOrder() {
        TestDatabase t;
        storeRights(t, kUser, t.everyRight());
        mdiFixedAsset* main = openMainWindow(t);

        QStringList menus;
        // Menu-bar entries are recorded in bar order, each marked when hidden. Hidden entries keep
        // their place in the list.
        for (QAction* a : main->menuBar()->actions()) menus << a->objectName() + (a->isVisible() ? "" : " (hidden)");
        QCOMPARE(menus, QStringList({"mnu_TransactionEntry", "mnu_Maintenance", "mnu_AssetFigures_View (hidden)",
                                     "mnu_ReportsFA", "mnu_Reports (hidden)", "mnuStockIssuesub (hidden)",
                                     "mnuFAManageSub (hidden)"}));

        QStringList buttons;
        // Toolbar entries are recorded in three forms: "|" for a separator, the widget's object
        // name for a push button embedded in the bar, and name=text/tooltip for a plain action.
        for (QAction* a : main->Toolbar1->actions()) {
            if (a->isSeparator()) buttons << "|";
            else if (QWidget* w = main->Toolbar1->widgetForAction(a); qobject_cast<QPushButton*>(w))
                buttons << w->objectName() + (a->isVisible() ? "" : " (hidden)");
            else
                buttons << a->objectName() + "=" + a->text() + "/" + a->toolTip() + (a->isVisible() ? "" : " (hidden)");
        }
        // Even with every right stored, WD and the two pending push buttons stay hidden.
        QCOMPARE(buttons, QStringList({"PRS=Purchase Request/Purchase Request Slip", "PO=Purchase Order/Purchase Order",
                                       "CA=Receiving Report/Asset Receiving",
                                       "PAR=Acknowledgement/Property Acknowledgement",
                                       "WD=Maintenance/Maintenance (hidden)",
                                       "FA=Asset Management/Fixed Asset Manager", "|", "EXIT=Exit Program/Exit Program",
                                       "cmdPendingRIV (hidden)", "cmdPOPending (hidden)"}));
        QCOMPARE(main->cmdPendingRIV->text(), QStringLiteral("Pending PR"));
        QCOMPARE(main->cmdPOPending->text(), QStringLiteral("Pending PO"));

        QStringList dropDown;
        for (QAction* a : main->button(QStringLiteral("PAR"))->menu()->actions())
            dropDown << a->objectName() + (a->isVisible() ? "" : " (hidden)");
        // The empty name is the divider, an action with no object name whose text is 26
        // underscores. PTRANS stays hidden even with every right.
        QCOMPARE(dropDown, QStringList({"MANUALPOST", "", "POST", "PRINT", "PTRANS (hidden)"}));
        QCOMPARE(main->parDivider->text(), QString(26, QLatin1Char('_')));
        // FA opens its window directly, with no drop-down. MGR and SM are found through
        // buttonMenu, so item reaches them as drop-down entries.
        QVERIFY(main->button(QStringLiteral("FA"))->menu() == nullptr);   // a plain button
        QVERIFY(main->buttonMenu(QStringLiteral("MGR")) && main->buttonMenu(QStringLiteral("SM")));

        // Timers, all stopped.
        const QList<std::pair<QTimer*, int>> timers = {{main->tmrPromptForPR, 100}, {main->tmrPromptForPO, 100},
                                                       {main->tmrCheckRIV, 5000}, {main->Timer1, 5000},
                                                       {main->Timer2, 500}};
        for (const auto& [timer, interval] : timers) {
            QCOMPARE(timer->interval(), interval);
            QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
        }
        QCOMPARE(main->tmrCheckRIV->objectName(), QStringLiteral("tmrCheckRIV"));
    }

    void itemsHiddenInTheLayoutStayHiddenWithEveryRight() {
        TestDatabase t;
        storeRights(t, kUser, t.everyRight());
        mdiFixedAsset* main = openMainWindow(t);
        // Even with every right stored, the first list stays hidden by the layout, the second list
        // stays visible, and the third stays disabled.
        for (const char* name :
             {"mnuReturn", "mnu_Request", "mnu_Sep1", "mnuStockIssue", "mnu_sep2", "mnu_TransactionStatus", "mnu_Sep4",
              "mnuAccessory", "mnu_AssetManagement", "mnu_BuildFile", "mnuBegBal", "dbmanage", "mnu_AssetFigures_View",
              "SummaryByItem", "mnuSepRep1", "mnuEmergency", "mnuFree", "mnuDonation", "mnuseprep8", "mnu_Reports",
              "mnuStockIssuesub", "mnuFAManageSub", "WD", "PTRANS"})
            QVERIFY2(!item(main, QLatin1String(name))->isVisible(), name);
        for (const char* name : {"mnu_sep8", "mnusep1", "sep", "mnu_RIV", "mnu_PO", "addManual"})
            QVERIFY2(item(main, QLatin1String(name))->isVisible(), name);
        for (const char* name : {"mnuReturn", "mnu_AssetFigures_View", "PTRANS"})
            QVERIFY2(!item(main, QLatin1String(name))->isEnabled(), name);
        // Windows not built yet: their items stay disabled whatever the rights.
        for (const QString& name : mdiFixedAsset::itemsNotBuiltYet()) {
            QVERIFY2(item(main, name), qPrintable(name));
            QVERIFY2(!item(main, name)->isEnabled(), qPrintable(name));
        }
    }

    void shortcutsOfHiddenItemsCannotBeChosen() {
        TestDatabase t;
        storeRights(t, kUser, t.everyRight());
        mdiFixedAsset* main = openMainWindow(t);
        // The window must be shown and active for QTest::keyClick to reach its shortcuts.
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QSignalSpy manageDb(main->dbmanage, &QAction::triggered);
        QSignalSpy exit(main->mnu_Exit, &QAction::triggered);
        UiScript script;
        // No is queued for the exit question, so Ctrl+X asks but the program keeps running.
        script.answer(Answer::No);
        // Ctrl+D belongs to dbmanage, which the layout hides, so its triggered signal must not
        // fire.
        QTest::keyClick(main, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(manageDb.count(), 0);
        QTest::keyClick(main, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(exit.count(), 1);
        QCOMPARE(script.lastMessage().title, QStringLiteral("Verification"));
    }

    // ---- Rights and settings -------------------------------------------------------

    void menusFollowRightsAndSettings_data() {
        QTest::addColumn<QStringList>("rights");     // "6" granted, "6=0" stored as not granted
        QTest::addColumn<QStringList>("settings");   // "11=0"
        QTest::addColumn<QStringList>("expected");   // "item shown|hidden|enabled|disabled", "flag on|off"

        // With no rights, the governed items are hidden. mnuFAManage, FA, general setting and
        // master item stay in place but disabled, and user rights, units, audit and exit stay
        // reachable. Both runtime flags stay off.
        QTest::newRow("no rights") << QStringList() << QStringList()
                                   << QStringList({"mnu_RIV hidden", "PRS hidden", "mnu_RIVReport hidden",
                                                   "mnu_PO hidden", "PO hidden", "mnu_POReport hidden",
                                                   "mnu_CA hidden", "CA hidden", "mnu_CAReport hidden",
                                                   "mnu_Department hidden", "mnu_Supplier hidden",
                                                   "mnuGatePass hidden", "mnu_propAcceptance hidden", "PAR hidden",
                                                   "MANUALPOST hidden", "addManual hidden", "mnu_ReportsFA hidden",
                                                   "mnuFAManage shown", "mnuFAManage disabled", "FA disabled",
                                                   "mnu_GeneralSetting shown", "mnu_GeneralSetting disabled",
                                                   "mnu_MasterItem shown", "mnu_MasterItem disabled",
                                                   "mnu_UserRights shown", "mnu_UserRights enabled", "mnuUOM shown",
                                                   "mnuAudit shown", "mnu_Exit enabled", "EXIT enabled",
                                                   "gCanDeleteItem off", "gCanSetAssetStatus off"});
        // All eighteen access ids are stored as granted.
        QTest::newRow("every right")
            << QStringList({"1", "2", "3", "4", "5", "6", "8", "9", "10", "11", "12", "13", "14", "15", "21", "31",
                            "32", "34"})
            << QStringList()
            << QStringList({"mnu_RIV shown", "PRS shown", "mnu_RIVReport shown", "mnu_PO shown", "PO shown",
                            "mnu_POReport shown", "mnu_CA shown", "CA shown", "mnu_CAReport shown",
                            "mnu_Department shown", "mnu_Supplier shown", "mnuGatePass shown",
                            "mnu_propAcceptance shown", "PAR shown", "MANUALPOST shown", "addManual shown",
                            "mnu_ReportsFA shown", "mnuFAManage enabled", "mnuStockIssue hidden", "WD hidden",
                            "mnu_GeneralSetting enabled", "mnu_MasterItem enabled", "mnu_RIV enabled",
                            "PRS enabled", "mnu_PO enabled", "PO enabled", "mnu_CA enabled", "CA enabled",
                            "FA enabled", "addManual enabled", "PAR enabled",
                            // their windows are not built yet
                            "WD disabled", "mnuAccessory disabled",
                            "gCanDeleteItem on", "gCanSetAssetStatus on"});
        QTest::newRow("general settings only")
            << QStringList({"6"}) << QStringList()
            << QStringList({"mnu_GeneralSetting enabled", "mnuFAManage disabled", "mnu_ReportsFA hidden"});
        // A row stored with value 0 acts as not granted. "6=0" leaves general setting disabled,
        // while "1" alone shows the request item and its report.
        QTest::newRow("a right stored as not granted")
            << QStringList({"6=0", "1", "15=0"}) << QStringList()
            << QStringList({"mnu_GeneralSetting disabled", "mnu_RIV shown", "mnu_RIVReport shown",
                            "gCanDeleteItem off"});
        QTest::newRow("asset management only")
            << QStringList({"4", "34"}) << QStringList()
            << QStringList({"mnuFAManage enabled", "mnu_GeneralSetting disabled", "gCanSetAssetStatus on",
                            "gCanDeleteItem off"});
        // PAR and MANUALPOST are governed separately. With 31 alone, manual posting shows but the
        // toolbar Acknowledgement stays hidden. With 21 alone, the reverse holds, and POST stays
        // shown.
        QTest::newRow("manual posting without acknowledgement")
            << QStringList({"31"}) << QStringList()
            << QStringList({"PAR hidden", "MANUALPOST shown", "mnu_propAcceptance hidden"});
        QTest::newRow("acknowledgement without manual posting")
            << QStringList({"21"}) << QStringList()
            << QStringList({"PAR shown", "mnu_propAcceptance shown", "MANUALPOST hidden", "POST shown"});
        QTest::newRow("received report: setting on, right off")
            << QStringList({"32"}) << QStringList({"11=1"}) << QStringList({"mnu_CAReport hidden"});
        QTest::newRow("received report: setting off, right on")
            << QStringList({"3", "32"}) << QStringList({"11=0"}) << QStringList({"mnu_CAReport shown"});
        QTest::newRow("report settings on")
            << QStringList({"32"}) << QStringList({"10=1", "12=1", "29=1", "35=1", "37=1"})
            << QStringList({"mnu_DOHEquipment shown", "mnu_YearEnd shown", "mnuEquipmentSchedule shown",
                            "mnu_PAR shown", "mnuLapsingSummary shown"});
        // Turning the five report settings off hides their items together. mnu_CountSheet stays
        // shown, so it does not follow these settings.
        QTest::newRow("report settings off")
            << QStringList({"32"}) << QStringList({"10=0", "12=0", "29=0", "35=0", "37=0"})
            << QStringList({"mnu_DOHEquipment hidden", "mnu_YearEnd hidden", "mnuEquipmentSchedule hidden",
                            "mnu_PAR hidden", "mnuLapsingSummary hidden", "mnu_CountSheet shown"});
    }
    void menusFollowRightsAndSettings() {
        QFETCH(QStringList, rights);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, expected);
        TestDatabase t;
        storeRights(t, kUser, rights);
        storeRights(t, QStringLiteral("1008"), t.everyRight());   // another user's rights change nothing
        storeSettings(t, settings);
        UiScript script;
        mdiFixedAsset* main = openMainWindow(t);
        // Building the window with any mix of rights and settings shows no message.
        QCOMPARE(script.messages().size(), 0);

        const RuntimeState& rt = runtime();
        for (const QString& line : expected) {
            // Each expectation is split at its first space into the item name and the state word.
            // For example, "mnu_RIV hidden" gives name mnu_RIV and state hidden.
            const auto [name, state] = std::pair(line.section(' ', 0, 0), line.section(' ', 1));
            // The two flags are runtime variables, not actions, so they are compared with on or
            // off and skip the action lookup.
            if (name == QLatin1String("gCanDeleteItem") || name == QLatin1String("gCanSetAssetStatus")) {
                const bool flag = name == QLatin1String("gCanDeleteItem") ? rt.gCanDeleteItem : rt.gCanSetAssetStatus;
                QVERIFY2(flag == (state == QLatin1String("on")), qPrintable(line));
                continue;
            }
            QAction* a = item(main, name);
            QVERIFY2(a, qPrintable(line));
            if (state == QLatin1String("shown")) QVERIFY2(a->isVisible(), qPrintable(line));
            else if (state == QLatin1String("hidden")) QVERIFY2(!a->isVisible(), qPrintable(line));
            else if (state == QLatin1String("enabled")) QVERIFY2(a->isEnabled(), qPrintable(line));
            else if (state == QLatin1String("disabled")) QVERIFY2(!a->isEnabled(), qPrintable(line));
            else QFAIL(qPrintable(line));
        }
    }

    void everySwitchFollowsItsSetting() {
        TestDatabase t;
        mdiFixedAsset* main = openMainWindow(t);
        RuntimeState& rt = runtime();
        // Pairs each settingID with the runtime flag it drives. The pointer to member lets one
        // loop read any of the flags.
        const QList<std::pair<const char*, bool RuntimeState::*>> switches = {
            {"14", &RuntimeState::gUseInventoryItems},   {"7", &RuntimeState::gShowAssetRepair},
            {"6", &RuntimeState::gShowAssetTransfer},    {"17", &RuntimeState::gUseNewReportDialogs},
            {"19", &RuntimeState::gAssetWideTagSeries},  {"18", &RuntimeState::gShowReceiveItemFrom},
            {"21", &RuntimeState::gUseTextDepartment},   {"22", &RuntimeState::gFullAssetEdit},
            {"23", &RuntimeState::gRequireRRNumber},     {"24", &RuntimeState::gUseAttachments},
            {"25", &RuntimeState::gNumberWithYear},      {"26", &RuntimeState::gWarrantyAlertOn},
            {"27", &RuntimeState::gShowPOApprovedBy},    {"28", &RuntimeState::gSeparateJOSeries},
            {"29", &RuntimeState::gShowRetirement},      {"30", &RuntimeState::gUseExternalViewer},
            {"31", &RuntimeState::gIARMode},             {"35", &RuntimeState::gShowPARReport},
            {"36", &RuntimeState::gPaddedTagSeries},     {"38", &RuntimeState::gNumberWithMonth},
            {"39", &RuntimeState::gYearlyTagSeries},     {"40", &RuntimeState::gAllowManualReceivingNoPO},
            {"41", &RuntimeState::gJOItemEditable},      {"42", &RuntimeState::gUsePOETA},
        };
        // Each switch alone on: only its own variable follows.
        for (const auto& [id, variable] : switches) {
            // Every setting is zeroed first and then one is set, so each pass sees exactly one
            // switch on. ProgramSetting then reads the table into the runtime state again.
            t->exec(QStringLiteral("UPDATE tbProgramSetting SET settingStatus = '0'"));
            t->exec(QStringLiteral("UPDATE tbProgramSetting SET settingStatus = '1' WHERE settingID = :id"),
                    {{QStringLiteral(":id"), QLatin1String(id)}});
            main->ProgramSetting();
            // A flag must be true exactly when its id equals the one switched on. qstrcmp compares
            // C strings by content, so "7" against "17" counts as different.
            for (const auto& [otherId, other] : switches)
                QVERIFY2(rt.*other == (qstrcmp(id, otherId) == 0),
                         qPrintable(QStringLiteral("%1 on, %2 read").arg(id, otherId)));
            // The supplier and department sources are kept as text, "False"/"True" and "0"/"1",
            // not as bools. Tag printing stays on even when every setting is zero.
            QCOMPARE(rt.gSupplierSource, QStringLiteral("False"));
            QCOMPARE(rt.gDepartmentSource, QStringLiteral("0"));
            QVERIFY(rt.gTagPrintingOn);
        }
        // Setting QSF and 16 turns the supplier source to "True" and the department source to "1".
        t->exec(QStringLiteral("UPDATE tbProgramSetting SET settingStatus = '1' WHERE settingID IN ('QSF', '16')"));
        main->ProgramSetting();
        QCOMPARE(rt.gSupplierSource, QStringLiteral("True"));
        QCOMPARE(rt.gDepartmentSource, QStringLiteral("1"));
        // A missing supplier switch reads as off.
        t->exec(QStringLiteral("DELETE FROM tbProgramSetting WHERE settingID = 'QSF'"));
        main->ProgramSetting();
        QCOMPARE(rt.gSupplierSource, QStringLiteral("False"));
    }

    void applyingTheRightsAgainFollowsTheDatabaseAndStopsThePolls() {
        TestDatabase t;
        storeRights(t, kUser, {"6", "32"});
        mdiFixedAsset* main = openMainWindow(t);
        QVERIFY(main->mnu_GeneralSetting->isEnabled());
        // Both of the user's rights are withdrawn in the table after the window was built.
        t->exec(QStringLiteral("UPDATE access SET CanAccess = 0 WHERE UserID = :u"), {{QStringLiteral(":u"), kUser}});
        // The three pollers are started by hand so the test can see SetUserAccess stop them.
        main->tmrCheckRIV->start();
        main->Timer1->start();
        main->Timer2->start();
        QVERIFY(main->mnu_GeneralSetting->isEnabled());   // nothing re-reads the rights by itself
        // SetUserAccess reads the user's access rows again. With CanAccess now 0, general setting
        // is disabled and the reports menu hidden.
        main->SetUserAccess();
        QVERIFY(!main->mnu_GeneralSetting->isEnabled());
        QVERIFY(!main->mnu_ReportsFA->isVisible());
        QVERIFY(!main->tmrCheckRIV->isActive());
        QVERIFY(!main->Timer1->isActive());
        QVERIFY(!main->Timer2->isActive());
    }

    // ---- Loading, Exit and closing ---------------------------------------------------

    void loadingWritesTheLoginLineOnce() {
        TestDatabase t;
        UiScript script;
        mdiFixedAsset* main = openMainWindow(t);
        // Building the window writes exactly one audit row, the login line, and shows no message.
        QCOMPARE(auditLines(t, QStringLiteral("Login User : 1007")), 1);
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs")), 1);
        QCOMPARE(script.messages().size(), 0);
        // The title joins the fixed program name, the company title set in openMainWindow, and the
        // version set in initTestCase.
        QCOMPARE(main->windowTitle(),
                 QStringLiteral("Fixed Asset and Management System - Larkfield Valley Medical Center ver.1.0.0"));
        QVERIFY(main->Center);
        // The background form Center sits in a frameless sub-window of the document area.
        auto* frame = qobject_cast<QMdiSubWindow*>(main->Center->parentWidget());
        QVERIFY(frame);
        QVERIFY(frame->windowFlags() & Qt::FramelessWindowHint);
        // The expected size is stored in twips and divided by twips per pixel, truncated to int.
        // At 15 twips per pixel, 6885 and 3165 give 459 by 211.
        const double tpp = twipsPerPixel(main->Center);
        QCOMPARE(main->Center->size(), QSize(int(6885 / tpp), int(3165 / tpp)));
    }

    void aFailedLoadSaysSoAndLeavesTheWindowOpen() {
        TestDatabase t;
        // Dropping the access table makes reading the rights fail while the window is being built.
        t->exec(QStringLiteral("DROP TABLE access"));
        UiScript script;
        // Held in a QPointer so the check below can tell whether the failure destroyed the window.
        QPointer<mdiFixedAsset> main = openMainWindow(t);
        QCOMPARE(script.messages().size(), 1);
        QCOMPARE(script.lastMessage().title, QStringLiteral("FixedAsset.Main Form Load Error."));
        QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
        QVERIFY(!script.lastMessage().text.isEmpty());
        QVERIFY(main);
        // The login line is written even though loading then failed.
        QCOMPARE(auditLines(t, QStringLiteral("Login User : 1007")), 1);
        // The settings were applied before the rights failed; the rights were not.
        QVERIFY(runtime().gTagPrintingOn);
        QVERIFY(main->mnu_ReportsFA->isVisible());
    }

    void exitAsksAndWritesTheLogoutLineOnce_data() {
        QTest::addColumn<bool>("fromToolbar");
        QTest::addColumn<QString>("question");
        // The menu Exit and the toolbar EXIT ask different questions. Both use the Verification
        // title, the question icon and Yes/No buttons.
        QTest::newRow("menu") << false << "Are you sure you want to exit the FIXED ASSET program ?";
        QTest::newRow("toolbar") << true << "Are you sure you want to exit the program?";
    }
    void exitAsksAndWritesTheLogoutLineOnce() {
        QFETCH(bool, fromToolbar);
        QFETCH(QString, question);
        TestDatabase t;
        storeRights(t, kUser, {"6"});
        QPointer<mdiFixedAsset> main = openMainWindow(t);
        main->show();
        // Opens the general settings window so the test can check that a confirmed Exit hides it
        // too.
        main->mnu_GeneralSetting->trigger();
        QPointer<mfrmMainProgSettings> settings = openWindows<mfrmMainProgSettings>().value(0);
        QVERIFY(settings);
        QAction* exit = fromToolbar ? main->button(QStringLiteral("EXIT")) : main->mnu_Exit;
        const QString logout = QStringLiteral("Logout User : 1007");

        UiScript script;
        // Two answers are queued: No for the first trigger and Yes for the second. Each Exit uses
        // one.
        script.answer(Answer::No).answer(Answer::Yes);
        exit->trigger();
        QCOMPARE(script.messages().size(), 1);
        QCOMPARE(script.lastMessage().text, question);
        QCOMPARE(script.lastMessage().title, QStringLiteral("Verification"));
        QCOMPARE(script.lastMessage().icon, ui::Icon::Question);
        QCOMPARE(script.lastMessage().buttons, ui::Buttons::YesNo);
        // After No, nothing is logged and the main window stays visible.
        QCOMPARE(auditLines(t, logout), 0);
        QVERIFY(main->isVisible());

        // After Yes, the main window and the settings window are hidden and the logout line is
        // written once.
        exit->trigger();
        QCOMPARE(script.messages().size(), 2);
        QCOMPARE(auditLines(t, logout), 1);
        QVERIFY(!main->isVisible());
        QVERIFY(!settings->isVisible());
        // The program is ending: a close after it writes no second line.
        main->close();
        QCOMPARE(auditLines(t, logout), 1);
        QCOMPARE(script.messages().size(), 2);
    }

    void closingWritesTheLogoutLineAndClosesTheOtherWindows() {
        TestDatabase t;
        storeRights(t, kUser, {"6"});
        QPointer<mdiFixedAsset> main = openMainWindow(t);
        main->show();
        // The general settings: one window, brought forward when chosen again.
        main->mnu_GeneralSetting->trigger();
        main->mnu_GeneralSetting->trigger();
        QCOMPARE(openWindows<mfrmMainProgSettings>().size(), 1);
        QPointer<mfrmMainProgSettings> settings = openWindows<mfrmMainProgSettings>().value(0);
        // The settings window is a separate top-level window owned by the main window, not a frame
        // in the document area.
        QVERIFY(settings->isWindow());
        QVERIFY(settings->parentWidget() == main);

        UiScript script;
        // A direct close asks nothing, unlike Exit, yet still writes the logout line once.
        QVERIFY(main->close());
        QCOMPARE(script.messages().size(), 0);
        QCOMPARE(auditLines(t, QStringLiteral("Logout User : 1007")), 1);
        QVERIFY(!settings || !settings->isVisible());
        // Deferred deletes are flushed so the QPointer can show that the closed main window was
        // then destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main);
    }

    // ---- How windows open ---------------------------------------------------------

    void oneInstanceIsBroughtForwardOthersAreNew() {
        TestDatabase t;
        mdiFixedAsset* main = openMainWindow(t);
        // Counts ProbeWindow frames in the document area that are not hidden, so a closed frame
        // still awaiting deletion is not counted.
        auto probes = [main] {
            int n = 0;
            for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
                if (qobject_cast<ProbeWindow*>(sub->widget()) && !sub->isHidden()) ++n;
            return n;
        };
        ProbeWindow* first = main->openWindow<ProbeWindow>(OpenAs::Child);
        // With Instances::One, the second call returns the window already open, runs its configure
        // callback on that window, and activates its frame.
        ProbeWindow* again = main->openWindow<ProbeWindow>(OpenAs::Child, Instances::One,
                                                           [](ProbeWindow& w) { w.mode = QStringLiteral("2"); });
        QCOMPARE(again, first);
        QCOMPARE(first->mode, QStringLiteral("2"));   // set on the open window
        QCOMPARE(probes(), 1);
        QCOMPARE(main->mdiArea->activeSubWindow()->widget(), first);

        // NewEachTime builds a second window even though one is open.
        ProbeWindow* another = main->openWindow<ProbeWindow>(OpenAs::Child, Instances::NewEachTime);
        QVERIFY(another != first);
        QCOMPARE(probes(), 2);

        // A closed window no longer counts, even before it is deleted.
        QPointer<ProbeWindow> closed = first;
        // Closing the frames hides them at once, while deletion waits for the event loop. The next
        // open still builds a fresh window rather than reusing the closed one.
        first->parentWidget()->close();
        another->parentWidget()->close();
        ProbeWindow* fresh = main->openWindow<ProbeWindow>(OpenAs::Child);
        QVERIFY(fresh != closed.data());
        QCOMPARE(probes(), 1);
        // Flushing deferred deletes shows that the closed window was destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);
    }

    void aModalWindowIsWaitedForAndGone() {
        TestDatabase t;
        mdiFixedAsset* main = openMainWindow(t);
        UiScript script;
        QPointer<ProbeWindow> seen;
        // The handler runs while the modal loop is active. The probe sits inside a host dialog
        // that takes its title, and closing the probe must also hide that dialog.
        script.onModal([&](QDialog& d) {
            seen = d.findChild<ProbeWindow*>();
            QVERIFY(seen);
            QCOMPARE(seen->mode, QStringLiteral("X"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Probe"));
            seen->close();   // the window's own Close ends the modal run
            QVERIFY(!d.isVisible());
        });
        // A modal open returns null after the run ends. By then the probe is gone, as the null
        // QPointer below confirms.
        QVERIFY(!main->openWindow<ProbeWindow>(OpenAs::Modal, Instances::One,
                                               [](ProbeWindow& w) { w.mode = QStringLiteral("X"); }));
        // A pending count of 0 shows that the queued modal handler was used.
        QCOMPARE(script.pending(), 0);
        QVERIFY(!seen);
    }

    // A child window's own Close (or a hide) closes its frame: no empty frame
    // stays in the document area.
    void closingTheContentClosesItsFrame() {
        TestDatabase t;
        mdiFixedAsset* main = openMainWindow(t);
        main->show();
        // Counts visible frames other than the background frame named frmCenterFrame.
        auto frames = [main] {
            int n = 0;
            for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
                if (sub->isVisible() && sub->objectName() != QLatin1String("frmCenterFrame")) ++n;
            return n;
        };
        // Both a close and a plain hide of the content must take its frame down.
        for (const bool hideOnly : {false, true}) {
            ProbeWindow* probe = main->openWindow<ProbeWindow>(OpenAs::Child, Instances::NewEachTime);
            QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(probe->parentWidget());
            QVERIFY(frame);
            QCOMPARE(frames(), 1);
            if (hideOnly) probe->hide();
            else probe->close();
            // QTRY_COMPARE keeps processing events until the count matches or it times out,
            // because the frame may close after the content's close returns.
            QTRY_COMPARE(frames(), 0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!frame);
        }
        // Closing the frame closes its content once, as before.
        ProbeWindow* probe = main->openWindow<ProbeWindow>(OpenAs::Child);
        QPointer<ProbeWindow> watched = probe;
        // Closing the frame deletes its content once deferred deletes are flushed.
        probe->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!watched);
        QCOMPARE(frames(), 0);
    }

    // A window of one size has no minimise or maximise button, as a child or
    // on its own; a child window opens at the size it gave itself.
    void fixedSizeWindowsCannotBeMaximised() {
        TestDatabase t;
        mdiFixedAsset* main = openMainWindow(t);
        main->show();
        // Both hints are tested together, so neither button may appear.
        const Qt::WindowFlags sizing = Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint;
        FixedProbeWindow* child = main->openWindow<FixedProbeWindow>(OpenAs::Child);
        auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
        QVERIFY(frame);
        QVERIFY(!(frame->windowFlags() & sizing));
        QVERIFY(frame->windowFlags() & Qt::WindowCloseButtonHint);
        // Inside the frame, the child keeps its fixed 400 by 300 size.
        QCOMPARE(child->size(), QSize(400, 300));
        frame->close();
        // OpenAs::Free makes a top-level window, which must also lack the sizing hints.
        FixedProbeWindow* free = main->openWindow<FixedProbeWindow>(OpenAs::Free);
        QVERIFY(free->isWindow());
        QVERIFY(!(free->windowFlags() & sizing));
        free->close();

        // A window that resizes itself in the configure callback keeps 700 by 500. Since its size
        // is not fixed, its frame keeps the maximise hint.
        ProbeWindow* sized = main->openWindow<ProbeWindow>(OpenAs::Child, Instances::One,
                                                           [](ProbeWindow& w) { w.resize(700, 500); });
        QCOMPARE(sized->size(), QSize(700, 500));
        QVERIFY(qobject_cast<QMdiSubWindow*>(sized->parentWidget())->windowFlags() & Qt::WindowMaximizeButtonHint);
    }

    // No database error ends the program: every registered window, opened
    // while the connection is gone, opens or says why, and nothing half-made
    // stays. The lists that load as they are made open nothing.
    void aDatabaseErrorWhileOpeningIsShownAndOpensNothing() {
        TestDatabase t;
        storeRights(t, kUser, t.everyRight());
        QPointer<mdiFixedAsset> main = openMainWindow(t);
        main->show();
        // These windows load their lists while being built. With the connection closed, they must
        // not open and must show a critical message.
        const QStringList loadingOnOpen = {QStringLiteral("frmRIVHeader"), QStringLiteral("frmCAHeader"),
                                           QStringLiteral("frmPending"), QStringLiteral("frmPendingRIV"),
                                           QStringLiteral("frmStockTransReqHeader")};
        // Closing the connection makes every query fail from here on.
        t.db().close();
        for (const QString& name : WindowRegistry::names()) {
            const QMetaObject* type = WindowRegistry::type(name);
            UiScript script;
            // Every registered name is opened as a new child of the document area, and the main
            // window must survive each attempt.
            QWidget* opened =
                openRegisteredWindow(name, OpenAs::Child, Instances::NewEachTime, main, main->mdiArea);
            QVERIFY2(main, qPrintable(name));
            if (loadingOnOpen.contains(name)) {
                QVERIFY2(!opened, qPrintable(name));
                QVERIFY2(!script.messages().isEmpty(), qPrintable(name));
                QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // After deferred deletes, no half-built window of that type may remain in the
                // document area.
                QVERIFY2(!findOpenWindow(*type, main->mdiArea), qPrintable(name));
            }
            // Any window that did not open must have said why in at least one message.
            if (!opened) QVERIFY2(!script.messages().isEmpty(), qPrintable(name));
            // Sub-windows and stray visible top-level windows, menus aside, are closed after each
            // name, so the next name starts alone.
            main->mdiArea->closeAllSubWindows();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != main.data() && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // A command of the menu says so too, and the program goes on.
        UiScript script;
        QAction* requests = item(main, QStringLiteral("mnu_RIV"));
        // Enabled by hand so the trigger reaches the command. It must show a critical message
        // while the main window stays visible.
        requests->setEnabled(true);
        requests->trigger();
        QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
        QVERIFY(main->isVisible());
    }

    // The background window stays behind the others when a child window
    // closes, and when it is clicked.
    void theBackgroundStaysBehind() {
        TestDatabase t;
        mdiFixedAsset* main = openMainWindow(t);
        main->show();
        // The background frame is found by its object name among the main window's descendants.
        auto* centre = main->findChild<QMdiSubWindow*>(QStringLiteral("frmCenterFrame"));
        QVERIFY(centre);
        ProbeWindow* first = main->openWindow<ProbeWindow>(OpenAs::Child, Instances::NewEachTime);
        ProbeWindow* second = main->openWindow<ProbeWindow>(OpenAs::Child, Instances::NewEachTime);
        // The second probe is closed, and deferred deletes and events are processed before
        // checking.
        second->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // StackingOrder lists windows from bottom to top, so the first entry must be the
        // background. Activation passes to the remaining probe.
        QCOMPARE(main->mdiArea->subWindowList(QMdiArea::StackingOrder).first(), centre);
        QCOMPARE(main->mdiArea->activeSubWindow(), first->parentWidget());
        // Activating the background, as a click would, must hand activation back to the probe and
        // leave the background at the bottom.
        main->mdiArea->setActiveSubWindow(centre);   // a click on the background
        QCoreApplication::processEvents();
        QCOMPARE(main->mdiArea->subWindowList(QMdiArea::StackingOrder).first(), centre);
        QCOMPARE(main->mdiArea->activeSubWindow(), first->parentWidget());
    }

    // There is one Fixed Asset List, maximised: the gate-pass list's New
    // brings the open one forward.
    void oneFixedAssetListOpensMaximised() {
        TestDatabase t;
        storeRights(t, kUser, t.everyRight());
        mdiFixedAsset* main = openMainWindow(t);
        main->show();
        // The asset list is known here only by its registry name, so the test works with its
        // meta-object.
        const QMetaObject& type = *WindowRegistry::type(QStringLiteral("frmAssetManager"));
        item(main, QStringLiteral("FA"))->trigger();
        QWidget* list = findOpenWindow(type, main->mdiArea);
        QVERIFY(list);
        QVERIFY(list->parentWidget()->isMaximized());
        UiScript script;
        // The gate-pass list opens modally. Pressing its NEW inside the handler must bring the
        // open asset list forward instead of adding a second one.
        script.onModal([](QDialog& d) { dynamic_cast<frmGatePassHeader&>(d).button(QStringLiteral("NEW"))->trigger(); });
        item(main, QStringLiteral("mnuGatePass"))->trigger();
        QCOMPARE(findOpenWindow(type, main->mdiArea), list);
        int lists = 0;
        for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
            if (type.cast(sub->widget()) && sub->isVisible()) ++lists;
        QCOMPARE(lists, 1);
        // The open list's ModeForm property now reads GATEPASS, so the gate-pass New switched the
        // existing list to that mode.
        QCOMPARE(list->property("ModeForm").toString(), QStringLiteral("GATEPASS"));
    }

    // ---- System Settings gate ------------------------------------------------------

    void theGateAsksThePasswordUntilCancelled() {
        TestDatabase t;
        prepareSignIn(t);
        UiScript script;
        // signIn answers the login dialog that Main() shows. Afterwards, mdiFixedAsset::instance
        // returns the window Main built.
        script.onModal(signIn);
        QVERIFY(Main());
        mdiFixedAsset* main = mdiFixedAsset::instance();
        QVERIFY(main);

        // The script gives a wrong password, then Ok to retry, then cancels the second prompt,
        // then Cancel. A cancelled prompt also shows the wrong-password message, so it appears
        // twice and Cancel ends the loop.
        script.answerInput(QStringLiteral("not it")).answer(Answer::Ok).cancelInput().answer(Answer::Cancel);
        main->mnu_UserRights->trigger();
        QCOMPARE(countOf(script, kWrongPassword), 2);
        QCOMPARE(script.lastMessage().text, kWrongPassword);
        QCOMPARE(script.lastMessage().title, QStringLiteral("FixedAsset"));
        QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
        // Ok on this message asks for the password again, and Cancel stops asking.
        QCOMPARE(script.lastMessage().buttons, ui::Buttons::OkCancel);
        QCOMPARE(script.pending(), 0);
        QVERIFY(openWindows<frmUserSettings>().isEmpty());

        // Trying again with the right password opens the window.
        script.answerInput(QStringLiteral("not it")).answer(Answer::Ok).answerInput(kPassword);
        main->mnu_UserRights->trigger();
        QCOMPARE(countOf(script, kWrongPassword), 3);
        QCOMPARE(openWindows<frmUserSettings>().size(), 1);
    }

    void theGateOpensTheUserSettingsOnlyForRightCodesAOrS_data() {
        QTest::addColumn<QString>("code2");
        QTest::addColumn<bool>("opens");
        // The first code is A in every row, and only the second varies.
        QTest::newRow("A and A") << "A" << true;
        QTest::newRow("A and S") << "S" << true;
        QTest::newRow("A and F") << "F" << false;
        QTest::newRow("A and nothing") << "" << false;
    }
    void theGateOpensTheUserSettingsOnlyForRightCodesAOrS() {
        QFETCH(QString, code2);
        QFETCH(bool, opens);
        TestDatabase t;
        prepareSignIn(t);
        setRightCodes(t, QStringLiteral("A"), code2);
        UiScript script;
        script.onModal(signIn);
        QVERIFY(Main());
        mdiFixedAsset* main = mdiFixedAsset::instance();
        // Messages shown so far, the sign-in included, are counted first, so the checks see only
        // what the gate adds.
        const int before = int(script.messages().size());

        script.answerInput(kPassword);
        main->mnu_UserRights->trigger();
        if (opens) {
            QCOMPARE(script.messages().size(), before + 1);   // the password prompt alone
            const QList<frmUserSettings*> windows = openWindows<frmUserSettings>();
            QCOMPARE(windows.size(), 1);
            QVERIFY(windows[0]->isWindow());
            QVERIFY(!windows[0]->isModal());   // modeless: the main window stays usable
            // Chosen again: the same window comes forward.
            script.answerInput(kPassword);
            main->mnu_UserRights->trigger();
            // The same list of the same pointer shows that the second trigger brought the existing
            // window forward.
            QCOMPARE(openWindows<frmUserSettings>(), windows);
        } else {
            QCOMPARE(script.lastMessage().text, kNoRights);
            // The refusal uses the main window's title as its message title.
            QCOMPARE(script.lastMessage().title, main->windowTitle());
            QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
            QVERIFY(openWindows<frmUserSettings>().isEmpty());
        }
    }

    void theGateAppliesTheRightsAgainAfterASaveOfTheSignedInUser() {
        TestDatabase t;
        prepareSignIn(t);
        UiScript script;
        script.onModal(signIn);
        QVERIFY(Main());
        mdiFixedAsset* main = mdiFixedAsset::instance();
        QVERIFY(main->mnu_GeneralSetting->isEnabled());
        // ADM1 loses access id 6 in the table, but the window keeps general setting enabled until
        // the rights are applied again.
        t->exec(QStringLiteral("UPDATE access SET CanAccess = 0 WHERE UserID = 'ADM1' AND AccessID = '6'"));

        // The last rights save was for someone else: nothing is applied.
        main->setPubUser(QStringLiteral("1007"));
        script.answerInput(kPassword);
        main->mnu_UserRights->trigger();
        QVERIFY(main->mnu_GeneralSetting->isEnabled());

        // It was for the signed-in user: the rights are applied at opening.
        main->setPubUser(QStringLiteral("ADM1"));
        script.answerInput(kPassword);
        main->mnu_UserRights->trigger();
        QVERIFY(!main->mnu_GeneralSetting->isEnabled());
        QCOMPARE(script.pending(), 0);
    }

    void aGateErrorShowsItsMessage() {
        TestDatabase t;
        prepareSignIn(t);
        UiScript script;
        script.onModal(signIn);
        QVERIFY(Main());
        mdiFixedAsset* main = mdiFixedAsset::instance();
        // Dropping the password table makes the gate's lookup of user rights fail.
        t->exec(QStringLiteral("DROP TABLE PASSWORD.TBPASSWORDMAIN"));
        script.answerInput(kPassword);
        main->mnu_UserRights->trigger();
        // The message is a fixed prefix followed by the error's own text, so it must be longer
        // than the prefix.
        QVERIFY2(script.lastMessage().text.startsWith(QLatin1String("Error Loading User Rights. ")),
                 qPrintable(script.lastMessage().text));
        QVERIFY(script.lastMessage().text.size() > QStringLiteral("Error Loading User Rights. ").size());
        QCOMPARE(script.lastMessage().title, QStringLiteral("MESSAGE"));
        QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
        QVERIFY(openWindows<frmUserSettings>().isEmpty());
    }

    // The gate belongs to the window: opened by any other path (here by its
    // name, over the main window), the user settings ask for the password
    // and check the right codes all the same.
    void theUserSettingsAskThePasswordWhateverOpensThem() {
        TestDatabase t;
        prepareSignIn(t);
        UiScript script;
        script.onModal(signIn);
        QVERIFY(Main());
        mdiFixedAsset* main = mdiFixedAsset::instance();
        int opened = 0;
        // A second handler is queued after signIn. It counts openings that got past the gate and
        // rejects each dialog so the call returns.
        script.onModal([&](QDialog& d) {   // for the one opening that gets through
            opened += d.findChild<frmUserSettings*>() != nullptr ? 1 : 0;
            d.reject();
        });
        // openRegisteredModal returns true for a registered name even when the gate inside the
        // window refuses, so the QVERIFY holds in all three calls below.
        const auto openByName = [&] { QVERIFY(openRegisteredModal(QStringLiteral("frmUserSettings"), main)); };

        // A wrong password, then Cancel on its message: the window never appears.
        script.answerInput(QStringLiteral("not it")).answer(Answer::Cancel);
        openByName();
        QCOMPARE(opened, 0);
        QCOMPARE(script.lastMessage().text, kWrongPassword);
        QCOMPARE(script.pending(), 1);   // the window's action, unused

        // The right password with codes A and A opens the window. This uses the queued modal
        // handler and adds only the prompt.
        script.answerInput(kPassword);
        const int before = int(script.messages().size());
        openByName();
        QCOMPARE(opened, 1);
        QCOMPARE(script.messages().size(), before + 1);   // the password prompt alone

        // With codes A and F, the right password is taken but the window is refused, so the opened
        // count stays at 1.
        setRightCodes(t, QStringLiteral("A"), QStringLiteral("F"));
        script.answerInput(kPassword);
        openByName();
        QCOMPARE(opened, 1);
        QCOMPARE(script.lastMessage().text, kNoRights);
        QCOMPARE(script.pending(), 0);
    }

    // ---- Requests-only window ---------------------------------------------------------

    void theRequestsWindowChecksPasswordAndRightCodes_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("otherModuleCodes");   // a row of module '00', "" for none
        QTest::addColumn<QString>("message");            // "" when the window opens
        QTest::addColumn<QString>("title");
        // Here a wrong password shows a shorter text with no retry offered, titled FixedAsset.
        QTest::newRow("wrong password") << "not it" << "AS" << "Wrong Password. Please Contact EDP."
                                        << "FixedAsset";
        QTest::newRow("no right codes") << kPassword << "" << kNoRights << "Requests Form";
        QTest::newRow("codes A and F") << kPassword << "AF" << kNoRights << "Requests Form";
        QTest::newRow("codes A and S") << kPassword << "AS" << "" << "";
    }
    void theRequestsWindowChecksPasswordAndRightCodes() {
        QFETCH(QString, password);
        QFETCH(QString, otherModuleCodes);
        QFETCH(QString, message);
        QFETCH(QString, title);
        TestDatabase t;
        prepareSignIn(t);
        // The FA row gets codes F and F, so only a row for module '00' can admit the settings. The
        // two codes are the first character of otherModuleCodes and the rest.
        setRightCodes(t, QStringLiteral("F"), QStringLiteral("F"));
        if (!otherModuleCodes.isEmpty())
            t->exec(QStringLiteral("INSERT INTO PASSWORD.TBPASSWORDMAIN (EmployeeID, DepartmentID, right_code1, "
                                   "right_code2) VALUES ('ADM1', '00', :c1, :c2)"),
                    {{QStringLiteral(":c1"), otherModuleCodes.left(1)},
                     {QStringLiteral(":c2"), otherModuleCodes.mid(1)}});
        UiScript script;
        script.onModal(signIn);
        QVERIFY(Main());
        // After signing in with these codes, the requests window is open.
        auto* requests = openWindows<mfrmRequestsForm>().value(0);
        QVERIFY(requests);
        const int before = int(script.messages().size());

        bool opened = false;
        script.answerInput(password);
        script.onModal([&](QDialog& d) {
            opened = true;
            auto* settings = d.findChild<frmUserSettings*>();
            QVERIFY(settings);
            QTest::mouseClick(settings->cmdExit, Qt::LeftButton);   // closed without saving
            QVERIFY(!d.isVisible());
        });
        requests->mnuSetting->trigger();
        QCOMPARE(opened, message.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(script.messages().size(), before + 1);   // the password prompt alone
        } else {
            QCOMPARE(script.messages().size(), before + 2);   // no second try
            QCOMPARE(script.lastMessage().text, message);
            QCOMPARE(script.lastMessage().title, title);
            QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
            QCOMPARE(script.pending(), 1);   // the user settings never opened
        }
        // In every row, no settings window stays open and the requests window stays visible.
        QVERIFY(openWindows<frmUserSettings>().isEmpty());
        QVERIFY(requests->isVisible());
    }

    void theRequestsWindowExitsWithoutQuestionOrAuditLine() {
        TestDatabase t;
        prepareSignIn(t);
        // Codes F and empty: after signing in, the requests window is open.
        setRightCodes(t, QStringLiteral("F"), QString());
        UiScript script;
        script.onModal(signIn);
        QVERIFY(Main());
        QPointer<mfrmRequestsForm> requests = openWindows<mfrmRequestsForm>().value(0);
        QVERIFY(requests);
        // The panel shows the stored surname and given name as "Surname, Given", changed from
        // their stored upper case.
        QCOMPARE(requests->Panel1->text(), QStringLiteral("Dela Cruz, Ana"));
        QVERIFY(!requests->mnuExit->isVisible());
        for (const QString& name : mfrmRequestsForm::itemsNotBuiltYet()) {
            QAction* a = requests->button(name) ? requests->button(name) : requests->findChild<QAction*>(name);
            QVERIFY2(a && !a->isEnabled(), qPrintable(name));
        }
        QVERIFY(requests->mnuSetting->isEnabled());
        QVERIFY(requests->button(QStringLiteral("Exit"))->isEnabled());

        // This Exit asks nothing and writes no audit row, unlike the main window's Exit.
        requests->button(QStringLiteral("Exit"))->trigger();
        QCOMPARE(script.messages().size(), 0);
        QVERIFY(!requests || !requests->isVisible());
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs")), 0);
    }

    // Every row of the command table names an item its window has, and the
    // README's list of what is not built yet is the table's.
    void commandTableMatchesTheWindowsAndTheReadme() {
        TestDatabase t;
        storeRights(t, kUser, t.everyRight());
        mdiFixedAsset* main = openMainWindow(t);
        auto* requests = new mfrmRequestsForm;
        // Every row of the command table must resolve to an action in its host window. A missing
        // one fails with the item's name.
        for (const Command& row : commandTable()) {
            QAction* action = row.host == Host::Main ? item(main, row.item) : requestItem(requests, row.item);
            QVERIFY2(action, qPrintable(row.item));
        }

        // The list, grouped as the table groups its rows.
        QStringList groups;
        QHash<QString, QStringList> captions;
        // Walks the table in its own order and keeps the rows listed as not built. So groups
        // appear in the order their first kept row appears, main window rows before requests rows.
        auto collect = [&](Host host, const QStringList& notBuilt) {
            for (const Command& row : commandTable()) {
                if (row.host != host || !notBuilt.contains(row.item)) continue;
                QAction* action = host == Host::Main ? item(main, row.item) : requestItem(requests, row.item);
                QString caption = action->text();
                // Removes mnemonic ampersands but keeps literal ones. "&&" is parked as \x01,
                // single ampersands are removed, and \x01 turns back into one "&". "Print
                // Delivered && Posted Item(s)" becomes "Print Delivered & Posted Item(s)".
                caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
                caption.remove(QLatin1Char('&'));
                caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
                QString kind;
                if (host == Host::Main && main->button(row.item)) kind = QStringLiteral("toolbar ");
                // For the main window, drop-down is assigned after toolbar, so a name found both
                // ways is listed as a drop-down entry.
                if (host == Host::Main && main->buttonMenu(row.item)) kind = QStringLiteral("drop-down ");
                if (host == Host::Requests && requests->button(row.item)) kind = QStringLiteral("toolbar ");
                // A button that acts as a menu item goes with that item.
                const Command* target = row.actsAs.isEmpty() ? &row : findCommand(host, row.actsAs);
                const QString group = target->group;
                if (!groups.contains(group)) groups << group;
                // Each entry is the kind followed by the quoted, trimmed caption, for example
                // toolbar "Caption".
                captions[group] << kind + QLatin1Char('"') + caption.trimmed() + QLatin1Char('"');
            }
        };
        collect(Host::Main, mdiFixedAsset::itemsNotBuiltYet());
        collect(Host::Requests, mfrmRequestsForm::itemsNotBuiltYet());
        QStringList expected;
        // One line per group, of the form "- Group: first, second.", with lines joined by
        // newlines.
        for (const QString& group : groups)
            expected << QStringLiteral("- ") + group + QStringLiteral(": ") + captions[group].join(QStringLiteral(", ")) +
                            QLatin1Char('.');

        QFile readme(QStringLiteral(FA_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(readme.readAll());
        const QString begin = QStringLiteral("<!-- not built yet: begin -->\n");
        const QString end = QStringLiteral("<!-- not built yet: end -->");
        // The text between the two HTML comment markers in README.md is trimmed and compared as a
        // whole. A mismatch first logs the wanted text, then fails.
        const qsizetype from = text.indexOf(begin);
        const qsizetype to = text.indexOf(end);
        QVERIFY2(from >= 0 && to > from, "README.md has no list of items not built yet");
        const QString listed = text.mid(from + begin.size(), to - from - begin.size()).trimmed();
        const QString wanted = expected.join(QLatin1Char('\n'));
        if (listed != wanted) qWarning().noquote() << "README.md's list should read:\n" << wanted;
        QCOMPARE(listed, wanted);
        delete requests;
    }

    // Every item whose window is built opens that window, as its row says:
    // a child window in the document area, a window of its own, or modally.
    void everyBuiltItemOpensItsWindow() {
        TestDatabase t;
        storeRights(t, kUser, t.everyRight());
        mdiFixedAsset* main = openMainWindow(t);
        main->show();
        int opened = 0;
        for (const Command& row : commandTable()) {
            // Only main-window rows that name a window and do not act as another row are tried.
            // Names the registry lacks are skipped.
            if (row.host != Host::Main || row.window.isEmpty() || !row.actsAs.isEmpty()) continue;
            const QMetaObject* type = WindowRegistry::type(row.window);
            if (!type) continue;
            QAction* action = item(main, row.item);
            QVERIFY2(action, qPrintable(row.item));
            // Forced visible and enabled so each command can be triggered whatever its layout or
            // rights.
            action->setVisible(true);
            action->setEnabled(true);
            UiScript script;
            bool seenModal = false;
            // For modal rows, the dialog counts as seen if it, or any of its children, is of the
            // window's type. It is then rejected so the trigger returns.
            script.onModal([&](QDialog& d) {
                seenModal = type->cast(&d) != nullptr;
                for (QWidget* w : d.findChildren<QWidget*>())
                    if (type->cast(w)) seenModal = true;
                d.reject();
            });
            action->trigger();
            // "Beginning Balance" sets the mode; each other opener of the list clears it.
            if (row.window == QLatin1String("frmAssetManager"))
                QVERIFY2(runtime().gBeginningBalanceMode == (row.item == QLatin1String("mnuBegBal")),
                         qPrintable(row.item));
            if (row.how == OpenAs::Modal) {
                QVERIFY2(seenModal, qPrintable(row.item));
            } else {
                // Child windows are looked for in the document area, and free ones with no area.
                QWidget* open = findOpenWindow(*type, row.how == OpenAs::Child ? main->mdiArea : nullptr);
                QVERIFY2(open, qPrintable(row.item));
                if (row.how == OpenAs::Child)
                    QVERIFY2(qobject_cast<QMdiSubWindow*>(open->parentWidget()), qPrintable(row.item));
                open->close();
            }
            ++opened;
        }
        // At least five rows must have been tried, so an empty or over-filtered table fails.
        QVERIFY(opened >= 5);
    }

    void acknowledgementItemsOpenTheWindowWithTheRight_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("right");
        QTest::newRow("Manual Add Asset") << "addManual" << "14";
        QTest::newRow("toolbar Acknowledgement") << "PAR" << "21";
        QTest::newRow("Property Acknowledgement") << "mnu_propAcceptance" << "21";
        QTest::newRow("Print Delivered & Posted Item(s)") << "PRINT" << "21";
    }
    void acknowledgementItemsOpenTheWindowWithTheRight() {
        QFETCH(QString, name);
        QFETCH(QString, right);
        const QMetaObject* type = WindowRegistry::type(QStringLiteral("frmAssetManagerLookUp"));
        QVERIFY(type);
        // Each row runs twice, each time on a fresh database and window: once with the right
        // stored as 0, and once granted.
        for (const bool granted : {false, true}) {
            TestDatabase t;
            storeRights(t, kUser, {granted ? right : right + QStringLiteral("=0")});
            mdiFixedAsset* main = openMainWindow(t);
            main->show();
            // The receipt print sits in the drop-down of the toolbar's
            // "Acknowledgement", which the right governs.
            const bool dropDown = name == QLatin1String("PRINT");
            QAction* holder = item(main, dropDown ? QStringLiteral("PAR") : name);
            // The holder, which is the item itself or, for PRINT, the toolbar PAR, must be shown
            // and enabled only when the right is granted.
            QCOMPARE(holder->isEnabled() && holder->isVisible(), granted);
            QAction* action = item(main, name);
            if (!granted) {
                // The refused round ends here. Each round builds its own window, so it is deleted
                // by hand.
                delete main;
                continue;
            }
            UiScript script;
            bool opened = false;
            // Any child of the modal dialog with the lookup's type marks the window as opened. The
            // dialog is then rejected so the trigger returns.
            script.onModal([&](QDialog& d) {
                for (QWidget* w : d.findChildren<QWidget*>())
                    if (type->cast(w)) opened = true;
                d.reject();
            });
            action->trigger();
            QVERIFY(opened);
            delete main;
        }
    }

    // A window opened by name: a registered name opens its window, a second
    // registration of a name is refused, and the program has none.
    void windowsOpenByRegisteredName() {
        // The program registers no name twice.
        QVERIFY(WindowRegistry::duplicates().isEmpty());
        QVERIFY(WindowRegistry::has(QStringLiteral("mfrmMainProgSettings")));
        // add refuses a name already present and records it as a duplicate, so duplicates now
        // lists exactly that one name.
        QVERIFY(!WindowRegistry::add(QStringLiteral("mfrmMainProgSettings"), ProbeWindow::staticMetaObject,
                                     [] { return static_cast<QWidget*>(new ProbeWindow); }));
        QCOMPARE(WindowRegistry::duplicates(), QStringList{QStringLiteral("mfrmMainProgSettings")});
        // An unregistered name opens nothing, and the call returns false.
        QVERIFY(!openRegisteredModal(QStringLiteral("frmNoSuchWindow"), nullptr));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs the test object. The moc include
// supplies the meta-objects for the Q_OBJECT classes declared in this file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
