/*
 * Exercises the main window's background polls, its alert windows and the transaction status
 * window against a test database. Helper functions insert requisitions, orders, receipts,
 * maintenance rows and assets, and openMainWindow fills the shared runtime state before
 * constructing mdiFixedAsset, whose construction already raises the alerts. Timers are driven by
 * emitting timeout directly instead of waiting, so each test controls exactly how many polls run.
 * A message handler counts "Polling " warnings so tests can see how often a failing poll logs.
 * init and cleanup delete every parentless top-level window and reset the runtime so no state
 * carries from one test to the next.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "TestDatabase.h"
#include "app/frmAlarm.h"
#include "app/frmFlash.h"
#include "app/mdiFixedAsset.h"
#include "core/AppEvents.h"
#include "core/RuntimeState.h"
#include "core/WarrantyRule.h"
#include "platform/db/DateText.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::UiScript;

namespace {

// Employee code placed in the runtime state and given rights in the alert tests; kToday is the
// server date the main window opens with and the base for most date offsets below.
const QString kUser = QStringLiteral("1007");
const QDate kToday(2025, 6, 15);

// Warnings of failed polls, counted while a test runs.
int g_pollWarnings = 0;
// Handler that was installed before countPollWarnings; every message that is not a poll warning is
// passed on to it.
QtMessageHandler g_previousHandler = nullptr;
void countPollWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Poll warnings are swallowed after counting so they do not reach the log, and init resets the
    // count, so g_pollWarnings holds only the current test's failures.
    if (type == QtWarningMsg && text.startsWith(QLatin1String("Polling "))) {
        ++g_pollWarnings;
        return;
    }
    // If no earlier handler was returned, other messages are simply dropped.
    if (g_previousHandler) g_previousHandler(type, context, text);
}

// Converts a date and time to the database's stored text through datetext::toStored; the time
// defaults to midnight, so stored(d) marks the start of that day.
QString stored(const QDate& d, const QTime& t = QTime(0, 0)) { return datetext::toStored(QDateTime(d, t)); }

// A posted requisition with one line per entry of `withPO` ("0" waiting for an order).
void addRequest(TestDatabase& t, const QString& number, const QString& status, const QStringList& withPO) {
    // The header carries the status that decides whether the requisition counts at all, separate
    // from the per-line IsWithPO values.
    t->exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVStatus) VALUES (:n, :s)"),
            {{QStringLiteral(":n"), number}, {QStringLiteral(":s"), status}});
    // One detail row per entry, keyed by number plus index, e.g. PRS-3/0 and PRS-3/1 for two
    // entries, so keys stay unique within a requisition.
    for (int i = 0; i < withPO.size(); ++i)
        t->exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, item, IsWithPO) "
                               "VALUES (:k, :n, 'Stethoscope', :w)"),
                {{QStringLiteral(":k"), number + QLatin1Char('/') + QString::number(i)},
                 {QStringLiteral(":n"), number},
                 {QStringLiteral(":w"), withPO[i]}});
}

// A purchase order header with exactly one detail line; `received` fills IsWithCA, and the status
// tests pass 1 for an order already received.
void addOrder(TestDatabase& t, const QString& number, const QString& status, int received = 0) {
    t->exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, POStatus) VALUES (:n, :s)"),
            {{QStringLiteral(":n"), number}, {QStringLiteral(":s"), status}});
    t->exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, IsWithCA) VALUES (:k, :n, :r)"),
            {{QStringLiteral(":k"), number + QStringLiteral("/1")},
             {QStringLiteral(":n"), number},
             {QStringLiteral(":r"), received}});
}

// A receipt for `order` with one detail line flagged as a back order of 2 units; the receipt's own
// status decides whether the status window lists the order, as the cancelled receipt RR-2 shows.
void addBackOrder(TestDatabase& t, const QString& order, const QString& receipt, const QString& receiptStatus) {
    t->exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, PONum, CAStatus) VALUES (:c, :p, :s)"),
            {{QStringLiteral(":c"), receipt}, {QStringLiteral(":p"), order}, {QStringLiteral(":s"), receiptStatus}});
    t->exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, PONum, IsBackorder, BackOrder) "
                           "VALUES (:c, :k, :p, '1', 2)"),
            {{QStringLiteral(":c"), receipt}, {QStringLiteral(":k"), receipt + QStringLiteral("/1")},
             {QStringLiteral(":p"), order}});
}

// All maintenance rows belong to property P-1 and are stamped at 9:30 rather than midnight, so a
// row dated today still carries a time of day.
void addMaintenance(TestDatabase& t, qint64 number, const QDate& date, const QString& status) {
    t->exec(QStringLiteral("INSERT INTO tbFAAssetMaintenance (AMNum, PropNum, MaintenanceDate, Status) "
                           "VALUES (:n, 'P-1', :d, :s)"),
            {{QStringLiteral(":n"), number}, {QStringLiteral(":d"), stored(date, QTime(9, 30))},
             {QStringLiteral(":s"), status}});
}

// Posted defaults to 1 and TransType to null, an ordinary row; the warranty tests override them
// for rows that must not count.
void addAsset(TestDatabase& t, qint64 record, const QString& warrantyEnd, const QVariant& posted = 1,
              const QVariant& transType = QVariant()) {
    t->exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, Posted, TransType, WarrantyEnd) "
                           "VALUES (:r, :p, :t, :w)"),
            {{QStringLiteral(":r"), record}, {QStringLiteral(":p"), posted}, {QStringLiteral(":t"), transType},
             {QStringLiteral(":w"), warrantyEnd}});
}

// Turns the warranty alert on or off through program setting 26, written as text '1' or '0'; since
// only UPDATE is used, the setting row must already exist in the test database.
void setWarrantyAlert(TestDatabase& t, bool on) {
    t->exec(QStringLiteral("UPDATE tbProgramSetting SET settingStatus = :s WHERE settingID = '26'"),
            {{QStringLiteral(":s"), on ? QStringLiteral("1") : QStringLiteral("0")}});
}

// Runtime connection, employee code and server date are filled before the window is constructed,
// because construction already runs the alert checks with them; the window has no parent and is
// deleted by closeEverything.
mdiFixedAsset* openMainWindow(TestDatabase& t) {
    RuntimeState& rt = runtime();
    rt.gConnection = &t.db();
    rt.gEmployeeCode = kUser;
    rt.gServerDate = datetext::shortDate(kToday);
    return new mdiFixedAsset;
}

QList<frmAlarm*> alarms(mdiFixedAsset* main) {
    QList<frmAlarm*> found;
    // Only alert subwindows that are not hidden count, so a hidden alert is left out of the
    // result.
    for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
        if (auto* a = qobject_cast<frmAlarm*>(sub->widget()); a && !sub->isHidden()) found << a;
    return found;
}

// A menu item as the rights leave it: shown, and enabled or not. (A hidden
// item is never enabled.)
void grant(QAction* item, bool enabled) {
    item->setVisible(true);
    item->setEnabled(enabled);
}

QString cell(const frmFlash& w, int row, int column) {
    // A missing item reads as an empty string, so unfilled cells and cells with empty text compare
    // alike.
    const QTableWidgetItem* item = w.gridStatus->item(row, column);
    return item ? item->text() : QString();
}

// Emits timeout through the meta-object so the slot runs at once and exactly once; the timer is
// neither started nor restarted here, so isActive and interval afterwards show only what the slot
// itself did.
void tick(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout"); }

}  // namespace

// Qt Test fixture: each private slot is a test, each *_data slot supplies rows for the test of the
// same name, and init and cleanup run around every test.
class TestPolls : public QObject {
    Q_OBJECT

    void closeEverything() {
        // Guarded pointers are collected first so that deleting a window that owns another leaves
        // a null entry instead of a dangling pointer; delete on null does nothing.
        QList<QPointer<QWidget>> windows;
        // Only parentless windows are deleted directly; windows with a parent go with it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) windows << w;
        for (const QPointer<QWidget>& w : windows) delete w.data();
        // Clears the shared runtime state so the next test starts with no connection, user or flag
        // left from this one.
        resetRuntime();
    }

private slots:
    // Installed once for the whole run; the returned handler keeps other messages flowing.
    void initTestCase() { g_previousHandler = qInstallMessageHandler(countPollWarnings); }
    void init() {
        REQUIRE_TEST_BACKEND();
        closeEverything();
        // Cleared per test so each assertion on g_pollWarnings sees only that test's failures.
        g_pollWarnings = 0;
    }
    void cleanup() { closeEverything(); }

    // ---- The request check -----------------------------------------------------------

    void theRequestCheckFollowsTheMenuTheFlagAndThePendingLines_data() {
        // Each row gives the menu state, the new-request flag, whether a waiting line exists and
        // whether the check timer was already running, then the expected check timer state and
        // interval, Timer1's state, and whether a query ran.
        QTest::addColumn<bool>("poEnabled");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("wasRunning");
        QTest::addColumn<bool>("checkOn");
        QTest::addColumn<int>("checkInterval");
        QTest::addColumn<bool>("timer1On");
        QTest::addColumn<bool>("queried");

        // With the menu disabled nothing starts and no query runs, whatever the flag.
        QTest::newRow("menu disabled, flag 1") << false << "1" << true << false << true << 5000 << false << false;
        QTest::newRow("menu disabled, flag 0") << false << "0" << true << false << true << 5000 << false << false;
        // Flag 0 stops a running check timer without querying.
        QTest::newRow("flag 0 stops it") << true << "0" << true << true << false << 5000 << false << false;
        QTest::newRow("flag 0, not running") << true << "0" << false << false << false << 5000 << false << false;
        // Flag 1 with a waiting line starts the check, shortens it from 5000 to 500 ms, starts
        // Timer1 and queries once; without a waiting line the check runs at 5000 ms and Timer1
        // stays off.
        QTest::newRow("flag 1, pending lines") << true << "1" << true << false << true << 500 << true << true;
        QTest::newRow("flag 1, no pending line") << true << "1" << false << false << true << 5000 << false << true;
        // An empty flag behaves like 1.
        QTest::newRow("empty flag, pending lines") << true << "" << true << false << true << 500 << true << true;
        QTest::newRow("empty flag, no pending line") << true << "" << false << true << true << 5000 << false << true;
    }
    void theRequestCheckFollowsTheMenuTheFlagAndThePendingLines() {
        QFETCH(bool, poEnabled);
        QFETCH(QString, flag);
        QFETCH(bool, pending);
        QFETCH(bool, wasRunning);
        QFETCH(bool, checkOn);
        QFETCH(int, checkInterval);
        QFETCH(bool, timer1On);
        QFETCH(bool, queried);
        TestDatabase t;
        // Lines on an order, of a request not posted, and (when pending) one waiting.
        addRequest(t, QStringLiteral("PRS-1"), QStringLiteral("3"), {QStringLiteral("1")});
        addRequest(t, QStringLiteral("PRS-2"), QStringLiteral("1"), {QStringLiteral("0")});
        // PRS-3 is posted with one ordered and one waiting line, so a single waiting line among
        // others is enough to count as pending.
        if (pending) addRequest(t, QStringLiteral("PRS-3"), QStringLiteral("3"), {QStringLiteral("1"), QStringLiteral("0")});
        UiScript script;
        mdiFixedAsset* main = openMainWindow(t);
        grant(main->mnu_PO, poEnabled);
        // Started here only to show that flag 0 stops an already running timer.
        if (wasRunning) main->tmrCheckRIV->start();
        runtime().gNewRequestFlag = flag;
        // pollQueried counts how many times the check actually reached the database.
        QSignalSpy polls(main, &mdiFixedAsset::pollQueried);

        // Run directly, as a window does after saving, without waiting for a timer.
        AppEvents::instance().requestCheck();

        QCOMPARE(main->tmrCheckRIV->isActive(), checkOn);
        QCOMPARE(main->tmrCheckRIV->interval(), checkInterval);
        QCOMPARE(main->Timer1->isActive(), timer1On);
        // Timer1's interval stays 5000 in every row; only tmrCheckRIV is shortened.
        QCOMPARE(main->Timer1->interval(), 5000);
        QCOMPARE(polls.size(), queried ? 1 : 0);
        // No row shows a message to the user.
        QCOMPARE(script.messages().size(), 0);
    }

    void withNoMainWindowTheRequestCheckDoesNothing() {
        TestDatabase t;
        // A connection and flag are set but no mdiFixedAsset exists; the check must neither show a
        // message nor log a failed poll.
        runtime().gConnection = &t.db();
        runtime().gNewRequestFlag = QStringLiteral("1");
        UiScript script;
        AppEvents::instance().requestCheck();
        QCOMPARE(script.messages().size(), 0);
        QCOMPARE(g_pollWarnings, 0);
    }

    void theOtherPollsShortenTheirIntervalOnlyWhenRowsExist() {
        TestDatabase t;
        mdiFixedAsset* main = openMainWindow(t);
        // No department requests: Timer1 keeps its interval and keeps ticking.
        main->Timer1->start();
        tick(main->Timer1);
        QVERIFY(main->Timer1->isActive());
        QCOMPARE(main->Timer1->interval(), 5000);

        // Timer2 polls open orders only while "Receiving Report" is enabled.
        addOrder(t, QStringLiteral("PO-9"), QStringLiteral("3"));
        // Interval set explicitly so the later comparison with 500 shows the shortening came from
        // the tick.
        main->Timer2->setInterval(5000);
        main->Timer2->start();
        grant(main->mnu_CA, true);
        tick(main->Timer2);
        QCOMPARE(main->Timer2->interval(), 5000);   // a posted order is not open
        addOrder(t, QStringLiteral("PO-10"), QStringLiteral("1"));
        // PO-10 is open, yet with Receiving Report disabled the tick leaves the interval at 5000.
        grant(main->mnu_CA, false);
        tick(main->Timer2);
        QCOMPARE(main->Timer2->interval(), 5000);
        grant(main->mnu_CA, true);
        tick(main->Timer2);
        // Enabled again, the open order shortens Timer2 to 500 ms and it keeps running.
        QCOMPARE(main->Timer2->interval(), 500);
        QVERIFY(main->Timer2->isActive());
    }

    void thePromptsStepTheirButtonColours() {
        TestDatabase t;
        mdiFixedAsset* main = openMainWindow(t);
        // The application's default button colour, which a button keeps while nothing is pending.
        const QColor face = QApplication::palette().color(QPalette::Button);
        // Ticks `timer` the given number of times and records the button colour's name after each
        // tick.
        auto colours = [](QPushButton* b, QTimer* timer, int ticks) {
            QStringList seen;
            for (int i = 0; i < ticks; ++i) {
                tick(timer);
                seen << b->palette().color(QPalette::Button).name();
            }
            return seen;
        };
        // Nothing pending: the colours stay.
        QCOMPARE(colours(main->cmdPendingRIV, main->tmrPromptForPR, 1), QStringList({face.name()}));
        QCOMPARE(colours(main->cmdPOPending, main->tmrPromptForPO, 1), QStringList({face.name()}));

        // A posted requisition with a waiting line and an order with status 0 make both prompts
        // pending.
        addRequest(t, QStringLiteral("PRS-1"), QStringLiteral("3"), {QStringLiteral("0")});
        addOrder(t, QStringLiteral("PO-1"), QStringLiteral("0"));
        // Each tick moves the button to the other shade of its pair, so three ticks go A, B, A.
        QCOMPARE(colours(main->cmdPendingRIV, main->tmrPromptForPR, 3),
                 QStringList({"#ffc080", "#ff8000", "#ffc080"}));
        QCOMPARE(colours(main->cmdPOPending, main->tmrPromptForPO, 3), QStringList({"#00ff00", "#ffff00", "#00ff00"}));
        // A colour outside the table stays.
        QPalette p = main->cmdPOPending->palette();
        p.setColor(QPalette::Button, Qt::blue);
        main->cmdPOPending->setPalette(p);
        QCOMPARE(colours(main->cmdPOPending, main->tmrPromptForPO, 1), QStringList({"#0000ff"}));
    }

    // ---- Failures and transactions -------------------------------------------------------

    void aFailedPollShowsNothingKeepsTheTimersAndRecovers() {
        TestDatabase t;
        addRequest(t, QStringLiteral("PRS-1"), QStringLiteral("3"), {QStringLiteral("0")});
        UiScript script;
        mdiFixedAsset* main = openMainWindow(t);
        grant(main->mnu_PO, true);
        runtime().gNewRequestFlag = QStringLiteral("1");
        main->tmrCheckRIV->start();

        // Renaming the detail table makes every requisition query fail while keeping the data to
        // restore later.
        t->exec(QStringLiteral("ALTER TABLE tbFARIVDetail RENAME TO tbFARIVDetailAway"));
        AppEvents::instance().requestCheck();   // as a window does after its save
        tick(main->tmrCheckRIV);
        tick(main->tmrCheckRIV);
        QCOMPARE(script.messages().size(), 0);
        QCOMPARE(g_pollWarnings, 1);   // logged once while it keeps failing
        QVERIFY(main->tmrCheckRIV->isActive());
        // The failure leaves the check at its normal 5000 ms and does not start Timer1, as if
        // nothing were pending.
        QCOMPARE(main->tmrCheckRIV->interval(), 5000);
        QVERIFY(!main->Timer1->isActive());

        // With the table back, one tick succeeds: it finds PRS-1's waiting line, shortens the
        // check to 500, starts Timer1 and logs nothing more.
        t->exec(QStringLiteral("ALTER TABLE tbFARIVDetailAway RENAME TO tbFARIVDetail"));
        tick(main->tmrCheckRIV);
        QCOMPARE(main->tmrCheckRIV->interval(), 500);
        QVERIFY(main->Timer1->isActive());
        QCOMPARE(g_pollWarnings, 1);

        // After a success, the next failure is logged again.
        t->exec(QStringLiteral("ALTER TABLE tbFARIVDetail RENAME TO tbFARIVDetailAway"));
        tick(main->tmrCheckRIV);
        QCOMPARE(g_pollWarnings, 2);
        QCOMPARE(script.messages().size(), 0);
    }

    void aTickInsideAnOpenTransactionRunsNothing() {
        TestDatabase t;
        mdiFixedAsset* main = openMainWindow(t);
        grant(main->mnu_PO, true);
        runtime().gNewRequestFlag = QStringLiteral("1");
        main->tmrCheckRIV->start();
        QSignalSpy polls(main, &mdiFixedAsset::pollQueried);

        {
            // With a transaction open on the same connection, none of the five timers' ticks may
            // query; a poll here would run inside the uncommitted transaction.
            Transaction tx(t.db());
            addRequest(t, QStringLiteral("PRS-7"), QStringLiteral("3"), {QStringLiteral("0")});
            for (QTimer* timer : {main->tmrCheckRIV, main->Timer1, main->Timer2, main->tmrPromptForPR,
                                  main->tmrPromptForPO})
                tick(timer);
            QCOMPARE(polls.size(), 0);
            QVERIFY(!main->Timer1->isActive());
            // After commit the row is stored, and the next check tick queries once and starts
            // Timer1.
            tx.commit();
        }
        QCOMPARE(t.count(QStringLiteral("tbFARIVDetail"), {{QStringLiteral("RIVNum"), QStringLiteral("PRS-7")}}), 1);
        tick(main->tmrCheckRIV);
        QCOMPARE(polls.size(), 1);
        QVERIFY(main->Timer1->isActive());
    }

    // ---- Alerts -----------------------------------------------------------------------------

    void theLoadRaisesTheAlertsThatAreDue_data() {
        QTest::addColumn<QString>("maintenance");   // "due", "not due" or "none"
        QTest::addColumn<bool>("warrantyEnds");
        QTest::addColumn<bool>("setting26");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("none") << "none" << false << true << QStringList();
        // "not due" adds only rows dated tomorrow, or three days back with status 3 or 2, none of
        // which raises the maintenance alert.
        QTest::newRow("maintenance done or later only") << "not due" << false << true << QStringList();
        // "due" adds a status 1 row dated today on top of those, and that row alone raises the
        // alert.
        QTest::newRow("maintenance only") << "due" << false << true << QStringList({"MAINTENANCE"});
        QTest::newRow("warranty, setting on") << "none" << true << true << QStringList({"WARRANTYEND"});
        // A warranty ending in the span raises nothing while setting 26 is off.
        QTest::newRow("warranty, setting off") << "none" << true << false << QStringList();
        QTest::newRow("both") << "due" << true << true << QStringList({"MAINTENANCE", "WARRANTYEND"});
    }
    void theLoadRaisesTheAlertsThatAreDue() {
        QFETCH(QString, maintenance);
        QFETCH(bool, warrantyEnds);
        QFETCH(bool, setting26);
        QFETCH(QStringList, expected);
        TestDatabase t;
        if (maintenance == QLatin1String("due")) addMaintenance(t, 1, kToday, QStringLiteral("1"));
        if (maintenance != QLatin1String("none")) {
            addMaintenance(t, 2, kToday.addDays(1), QStringLiteral("1"));
            addMaintenance(t, 3, kToday.addDays(-3), QStringLiteral("3"));
            addMaintenance(t, 4, kToday.addDays(-3), QStringLiteral("2"));
        }
        // An asset whose warranty ends a month from today falls in the alert span; the one ending
        // two years out, added in every row, never does.
        if (warrantyEnds) addAsset(t, 1, stored(kToday.addMonths(1)));
        addAsset(t, 2, stored(kToday.addYears(2)));
        setWarrantyAlert(t, setting26);
        t.grantRights(kUser, {QStringLiteral("4")});   // the warranty alert's list
        UiScript script;
        mdiFixedAsset* main = openMainWindow(t);
        // Raising alerts during construction shows no message box.
        QCOMPARE(script.messages().size(), 0);

        QStringList kinds;
        // Every raised alert must be set up alike: a blank title, its own notice text, only its
        // own blinking timer running at 500 ms, and an attention line still empty before the first
        // tick.
        for (frmAlarm* a : alarms(main)) {
            kinds << a->AlertType;
            QCOMPARE(a->windowTitle(), QStringLiteral(" "));
            const bool maintenanceAlert = a->AlertType == QLatin1String("MAINTENANCE");
            QCOMPARE(a->lblNotice->text(), maintenanceAlert ? frmAlarm::kMaintenanceNotice : frmAlarm::kWarrantyNotice);
            QCOMPARE(a->Timer2->isActive(), maintenanceAlert);
            QCOMPARE(a->tmrWarranty->isActive(), !maintenanceAlert);
            QCOMPARE((maintenanceAlert ? a->Timer2 : a->tmrWarranty)->interval(), 500);
            QCOMPARE(a->lblAttention1->text(), QString());
        }
        // Sorted because the order in which the alerts open is not part of what is checked.
        kinds.sort();
        QCOMPARE(kinds, expected);
    }

    void anAlertRaisedAgainIsBroughtForwardAndItsNoticeClickIsItsOwn() {
        TestDatabase t;
        // A maintenance row from yesterday with status 0 and a warranty ending today raise both
        // alerts during load.
        addMaintenance(t, 1, kToday.addDays(-1), QStringLiteral("0"));
        addAsset(t, 1, stored(kToday));
        setWarrantyAlert(t, true);
        t.grantRights(kUser, {QStringLiteral("4")});   // the warranty alert's list
        UiScript script;
        mdiFixedAsset* main = openMainWindow(t);
        frmAlarm* maintenance = main->alarm(QStringLiteral("MAINTENANCE"));
        frmAlarm* warranty = main->alarm(QStringLiteral("WARRANTYEND"));
        QVERIFY(maintenance && warranty && maintenance != warranty);

        // Checking again must not open a second window of either kind; the existing alert is
        // activated instead, so the last check decides which one is active.
        main->CheckMaintenanceAlert();
        main->CheckWarrantyAlert();
        QCOMPARE(alarms(main).size(), 2);
        QCOMPARE(main->mdiArea->activeSubWindow()->widget(), warranty);
        main->CheckMaintenanceAlert();
        QCOMPARE(main->mdiArea->activeSubWindow()->widget(), maintenance);

        // Each notice click is reported only by its own alert and carries its alert type as the
        // first argument.
        QSignalSpy maintenanceClicks(maintenance, &frmAlarm::noticeClicked);
        QSignalSpy warrantyClicks(warranty, &frmAlarm::noticeClicked);
        QTest::mouseClick(maintenance->lblNotice, Qt::LeftButton);
        QTest::mouseClick(warranty->lblNotice, Qt::LeftButton);
        QCOMPARE(maintenanceClicks.size(), 1);
        QCOMPARE(maintenanceClicks.first().first().toString(), QStringLiteral("MAINTENANCE"));
        QCOMPARE(warrantyClicks.size(), 1);
        QCOMPARE(warrantyClicks.first().first().toString(), QStringLiteral("WARRANTYEND"));
        // The maintenance notice opens the due list modally (no answer is queued
        // here, so it closes at once). The warranty notice opens the Fixed Asset
        // List on the warranty ends. Nothing is said, and both alerts stay.
        QCOMPARE(script.messages().size(), 0);
        QCOMPARE(main->mdiArea->subWindowList().size(), 4);   // the background, two alerts and the list
        QWidget* list = main->mdiArea->activeSubWindow()->widget();
        QCOMPARE(list->objectName(), QStringLiteral("frmAssetManager"));
        QCOMPARE(list->property("ModeForm").toString(), QStringLiteral("WARRANTYEND"));
        // Clicking does not change the maintenance notice text.
        QCOMPARE(maintenance->lblNotice->text(), frmAlarm::kMaintenanceNotice);

        // Closed, an alert opens anew.
        maintenance->parentWidget()->close();
        QVERIFY(!main->alarm(QStringLiteral("MAINTENANCE")));
        main->CheckMaintenanceAlert();
        QVERIFY(main->alarm(QStringLiteral("MAINTENANCE")));
    }

    void anErrorWhileTheRightsLoadSkipsTheAlerts() {
        TestDatabase t;
        // Dropping the access table makes loading the user's rights fail; the due maintenance row
        // is there so that a missing alert can only come from the error.
        addMaintenance(t, 1, kToday, QStringLiteral("1"));
        t->exec(QStringLiteral("DROP TABLE access"));
        UiScript script;
        mdiFixedAsset* main = openMainWindow(t);
        // Exactly one message reports the error, and no alert window opens.
        QCOMPARE(script.messages().size(), 1);
        QVERIFY(alarms(main).isEmpty());
    }

    void theAttentionLineBlinksGreenAndBlack() {
        frmAlarm w;
        w.AlertType = QStringLiteral("WARRANTYEND");
        w.Form_Load(800);
        QCOMPARE(w.tmrWarranty->interval(), 500);
        // After load the attention line is red and the timer runs at 500 ms; the first tick
        // switches it to black and the timer to 900 ms.
        QCOMPARE(w.lblAttention1->palette().color(QPalette::WindowText), QColor(Qt::red));
        QStringList seen;
        for (int i = 0; i < 5; ++i) {
            tick(w.tmrWarranty);
            seen << w.lblAttention1->palette().color(QPalette::WindowText).name();
            QCOMPARE(w.tmrWarranty->interval(), 900);
        }
        // Colours alternate from black to green on each tick, so an odd number of ticks ends on
        // black.
        QCOMPARE(seen, QStringList({"#000000", "#008000", "#000000", "#008000", "#000000"}));
        QCOMPARE(w.lblAttention1->text(), QStringLiteral(":: ATTENTION ::"));
        QCOMPARE(w.lblAttention1->font().pointSizeF(), 24.0);
        QVERIFY(w.lblAttention1->font().bold());
        // A warranty alert never starts the maintenance timer.
        QVERIFY(!w.Timer2->isActive());
    }

    // Each notice shows whole in the window's fixed size, before and after
    // the line above it starts blinking in its larger font.
    void everyNoticeShowsWhole_data() {
        QTest::addColumn<QString>("alertType");
        QTest::addColumn<bool>("listAllowed");
        QTest::newRow("maintenance") << "MAINTENANCE" << true;
        QTest::newRow("warranty") << "WARRANTYEND" << true;
        QTest::newRow("warranty, no right") << "WARRANTYEND" << false;
    }
    void everyNoticeShowsWhole() {
        QFETCH(QString, alertType);
        QFETCH(bool, listAllowed);
        frmAlarm w;
        w.AlertType = alertType;
        w.setListAllowed(listAllowed);
        w.Form_Load(800);
        w.show();
        // The size after show is the fixed size; it must not change when the first tick enlarges
        // the attention line.
        const QSize fixed = w.size();
        for (int blink = 0; blink < 2; ++blink) {
            // Processing events lets the layout settle before any geometry is read.
            QCoreApplication::processEvents();
            QCOMPARE(w.size(), fixed);
            const QRect inside = w.rect();
            QVERIFY(inside.contains(w.lblAttention1->geometry()));
            QVERIFY(inside.contains(w.lblNotice->geometry()));
            QVERIFY(!w.lblAttention1->geometry().intersects(w.lblNotice->geometry()));
            // The wrapped text needs no more than the label has.
            QVERIFY2(w.lblNotice->heightForWidth(w.lblNotice->width()) <= w.lblNotice->height(),
                     qPrintable(QStringLiteral("%1 > %2").arg(w.lblNotice->heightForWidth(w.lblNotice->width()))
                                    .arg(w.lblNotice->height())));
            // The attention label must be at least as tall as one line of its current font.
            QVERIFY(QFontMetrics(w.lblAttention1->font()).height() <= w.lblAttention1->height());
            // Ticks the alert's own timer so the second pass measures the blinking state.
            tick(alertType == QLatin1String("MAINTENANCE") ? w.Timer2 : w.tmrWarranty);
        }
        QCOMPARE(w.lblNotice->text().startsWith(QLatin1String("There ")), true);
        // Fitting must not come from shrinking the notice below 8 points.
        QVERIFY(w.lblNotice->font().pointSizeF() >= 8);
    }

    void theWarrantyCountTakesFourMonthsBackToTheEndOfNextMonth_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("warrantyEnd");
        QTest::addColumn<QVariant>("posted");
        QTest::addColumn<QVariant>("transType");
        QTest::addColumn<int>("counted");

        // Posted 1 with a null TransType is an ordinary row; the last three rows vary one of these
        // or the end date.
        const QVariant posted = 1;
        const QVariant none;
        // With today in mid-June the counted span runs from the first of February to the last
        // moment of July: January 31 at 23:59 is out, February 1 at midnight and July 31 at 23:59
        // are in, August 1 is out.
        QTest::newRow("five months back") << kToday << stored({2025, 1, 31}, {23, 59}) << posted << none << 0;
        QTest::newRow("first day four months back") << kToday << stored({2025, 2, 1}) << posted << none << 1;
        QTest::newRow("today") << kToday << stored(kToday) << posted << none << 1;
        QTest::newRow("last day of next month") << kToday << stored({2025, 7, 31}, {23, 59}) << posted << none << 1;
        QTest::newRow("after next month") << kToday << stored({2025, 8, 1}) << posted << none << 0;
        // Across a year boundary, a January today reaches back to September 1 of the previous
        // year, and August 31 falls outside.
        QTest::newRow("across the year, four months back") << QDate(2025, 1, 10) << stored({2024, 9, 1}) << posted
                                                           << none << 1;
        QTest::newRow("across the year, five months back") << QDate(2025, 1, 10) << stored({2024, 8, 31}) << posted
                                                           << none << 0;
        // A row with Posted 0, or a null Posted with TransType RET, is not counted even inside the
        // span.
        QTest::newRow("not acknowledged") << kToday << stored(kToday) << QVariant(0) << none << 0;
        QTest::newRow("a return row") << kToday << stored(kToday) << QVariant() << QVariant(QStringLiteral("RET"))
                                      << 0;
        // An empty warranty end counts nothing.
        QTest::newRow("no warranty end") << kToday << QString() << posted << none << 0;
    }
    void theWarrantyCountTakesFourMonthsBackToTheEndOfNextMonth() {
        QFETCH(QDate, today);
        QFETCH(QString, warrantyEnd);
        QFETCH(QVariant, posted);
        QFETCH(QVariant, transType);
        QFETCH(int, counted);
        TestDatabase t;
        addAsset(t, 1, warrantyEnd.isEmpty() ? QString() : warrantyEnd, posted, transType);
        // countWarrantyEnds and anyWarrantyEnds must agree: the boolean is true exactly when the
        // count is above zero.
        QCOMPARE(countWarrantyEnds(t.db(), today), qint64(counted));
        QCOMPARE(anyWarrantyEnds(t.db(), today), counted > 0);
    }

    // ---- Transaction status ---------------------------------------------------------------------

    void theStatusWindowWithNothingOpenIsEmpty() {
        TestDatabase t;
        addRequest(t, QStringLiteral("PRS-1"), QStringLiteral("3"), {QStringLiteral("1")});   // ordered
        addOrder(t, QStringLiteral("PO-1"), QStringLiteral("1"));                             // not posted
        addOrder(t, QStringLiteral("PO-2"), QStringLiteral("3"), 1);                          // received
        // frmFlash reads the global connection while it is constructed, so it is set before the
        // window is built.
        runtime().gConnection = &t.db();
        frmFlash w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Transaction Status"));
        for (QLabel* l : {w.lblforPO, w.lblforCA, w.lblwithBO}) QCOMPARE(l->text(), QString());
        // The grid keeps kRoom rows even when nothing is listed.
        QCOMPARE(w.gridStatus->rowCount(), frmFlash::kRoom);
        QCOMPARE(w.gridStatus->columnCount(), 4);
        // Column 0 is hidden; the three visible columns are checked cell by cell.
        QVERIFY(w.gridStatus->isColumnHidden(0));
        // The header text ends with a space, which the comparison keeps.
        QCOMPARE(w.gridStatus->horizontalHeaderItem(3)->text(), QStringLiteral("With Back Order "));
        for (int r = 0; r < w.gridStatus->rowCount(); ++r)
            for (int c = 1; c <= 3; ++c) QCOMPARE(cell(w, r, c), QString());
    }

    void theStatusWindowListsEachKindInItsColumn() {
        TestDatabase t;
        // PRS-1 has one ordered and one waiting line and still appears once.
        addRequest(t, QStringLiteral("PRS-1"), QStringLiteral("3"), {QStringLiteral("1"), QStringLiteral("0")});
        addRequest(t, QStringLiteral("PRS-2"), QStringLiteral("3"), {QStringLiteral("0")});
        addRequest(t, QStringLiteral("PRS-3"), QStringLiteral("2"), {QStringLiteral("0")});   // cancelled
        addOrder(t, QStringLiteral("PO-1"), QStringLiteral("3"));
        addOrder(t, QStringLiteral("PO-2"), QStringLiteral("3"), 1);
        addBackOrder(t, QStringLiteral("PO-2"), QStringLiteral("RR-1"), QStringLiteral("3"));
        addOrder(t, QStringLiteral("PO-3"), QStringLiteral("3"), 1);
        addBackOrder(t, QStringLiteral("PO-3"), QStringLiteral("RR-2"), QStringLiteral("2"));   // cancelled receipt
        runtime().gConnection = &t.db();
        frmFlash w;
        // Two requisitions wait for an order; PRS-3 is left out as cancelled.
        QCOMPARE(w.lblforPO->text(), QStringLiteral("For PO: 2"));
        // Only PO-1 is posted and not yet received.
        QCOMPARE(w.lblforCA->text(), QStringLiteral("For CA: 1"));
        // PO-2's posted receipt has a back order; PO-3's receipt is cancelled, so PO-3 is left
        // out.
        QCOMPARE(w.lblwithBO->text(), QStringLiteral("With Back Order: 1"));
        // Each column fills from row 0, one row per document with its prefix, and the rest of the
        // column stays empty.
        QCOMPARE(cell(w, 0, 1), QStringLiteral("RIV #: PRS-1"));
        QCOMPARE(cell(w, 1, 1), QStringLiteral("RIV #: PRS-2"));
        QCOMPARE(cell(w, 2, 1), QString());
        QCOMPARE(cell(w, 0, 2), QStringLiteral("PO #: PO-1"));
        QCOMPARE(cell(w, 0, 3), QStringLiteral("PO #: PO-2"));
        QCOMPARE(cell(w, 1, 3), QString());
        // Fewer entries than kRoom leave the row count at kRoom.
        QCOMPARE(w.gridStatus->rowCount(), frmFlash::kRoom);
    }

    void theStatusGridGrowsPastItsRoom() {
        TestDatabase t;
        // Numbers are padded to two digits, PRS-01 to PRS-25, so text order matches numeric order
        // and the 25th sits in the last row.
        for (int i = 1; i <= 25; ++i)
            addRequest(t, QStringLiteral("PRS-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("3"),
                       {QStringLiteral("0")});
        runtime().gConnection = &t.db();
        frmFlash w;
        QCOMPARE(w.lblforPO->text(), QStringLiteral("For PO: 25"));
        // More entries than kRoom grow the grid to exactly the number of entries.
        QCOMPARE(w.gridStatus->rowCount(), 25);
        QCOMPARE(cell(w, 24, 1), QStringLiteral("RIV #: PRS-25"));
    }

    void theHiddenItemAndTheOpenerShowOneStatusWindow() {
        TestDatabase t;
        addRequest(t, QStringLiteral("PRS-1"), QStringLiteral("3"), {QStringLiteral("0")});
        t.grantRights(kUser, {QStringLiteral("2")});   // the window of the order register's work
        mdiFixedAsset* main = openMainWindow(t);
        // The item is built, not among those postponed, yet it stays hidden in the menu.
        QVERIFY(!mdiFixedAsset::itemsNotBuiltYet().contains(QStringLiteral("mnu_TransactionStatus")));
        QVERIFY(!main->mnu_TransactionStatus->isVisible());
        // Triggering the hidden item and calling the opener must together leave one visible status
        // window, not two.
        main->mnu_TransactionStatus->trigger();
        main->OpenTransactionStatus();
        QList<frmFlash*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmFlash*>(w); f && f->isVisible()) open << f;
        QCOMPARE(open.size(), 1);
        QVERIFY(!open.first()->isModal());
        QCOMPARE(open.first()->lblforPO->text(), QStringLiteral("For PO: 1"));
        // Guarded, since clicking Proceed may delete the window; the check passes whether it is
        // deleted or only hidden.
        QPointer<frmFlash> status = open.first();
        QTest::mouseClick(status->cmdProceed, Qt::LeftButton);
        QVERIFY(!status || !status->isVisible());
    }
};

// Creates the QApplication the widget tests need and runs every test slot.
QTEST_MAIN(TestPolls)
#include "tst_polls.moc"
