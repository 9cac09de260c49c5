#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "PickListDriver.h"
#include "GridDriver.h"
#include "TestDatabase.h"
#include "core/Decimal.h"
#include "core/RuntimeState.h"
#include "masters/SystemSettings.h"
#include "masters/frmUserSettings.h"
#include "platform/login/UserStore.h"
#include "platform/ui/Ui.h"

using namespace fa;
using ui::Icon;
using ui::UiScript;

namespace {

const QString kCaption = QStringLiteral("User & System Settings");
const QString kRightsSet = QStringLiteral("Access restrictions has been set.");
const QString kBlankUser = QStringLiteral("Unable to set restrictions to blank User ID.");
const QString kAdminCode = QStringLiteral("keeper@assets");

// Three users of the login database; 1003 is registered for two departments.
void addUsers(TestDatabase& t) {
    const char* users[][4] = {{"1001", "FA", "Reyes", "Ana"},
                              {"1002", "FA", "Santos", "Ben"},
                              {"1003", "FA", "Cruz", "Carla"},
                              {"1003", "56", "Cruz", "Carla"}};
    for (const auto& u : users)
        t->exec(QStringLiteral("INSERT INTO PASSWORD.TBPASSWORDMAIN (EmployeeID, DepartmentID, right_code1, "
                               "right_code2, LastName, FirstName, MiddleName) VALUES (:id, :dept, 'A', 'A', :last, "
                               ":first, 'M')"),
                {{QStringLiteral(":id"), QString::fromLatin1(u[0])},
                 {QStringLiteral(":dept"), QString::fromLatin1(u[1])},
                 {QStringLiteral(":last"), QString::fromLatin1(u[2])},
                 {QStringLiteral(":first"), QString::fromLatin1(u[3])}});
}

// Another workstation's write of the administrator's code, as the program
// writes it: on a connection of its own, holding the table (or the rows
// `where` picks) and running `sql`; `beforeCommit` then answers why the race
// failed, or "". Answers that, or the database's error.
QString writeOnAnotherWorkstation(TestDatabase& t, const QString& where, const QString& sql, const Params& params,
                                  const std::function<QString(Database&)>& beforeCommit) {
    try {
        std::unique_ptr<Database> conn = t.openAnother();
        Transaction tx(*conn);
        conn->lockForUpdate(QStringLiteral("tbFASystemPassword"), where);
        conn->exec(sql, params);
        const QString why = beforeCommit(*conn);
        tx.commit();
        return why;
    } catch (const DbError& e) {
        return e.message();
    }
}

// The server process of this workstation's connection (PostgreSQL), else 0.
qint64 serverPid(TestDatabase& t) {
    return TestDatabase::backend() == Backend::PostgreSQL
               ? t->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong()
               : 0;
}

// Holds what `other` (a connection of its own) has written until this
// workstation's connection `pid` waits for it; on SQLite, which gives no sign
// of a wait, until `asking` and three seconds more. Answers why not, or "".
QString holdUntilItWaits(Database& other, qint64 pid, const std::atomic<bool>& asking, const QString& what) {
    if (TestDatabase::backend() == Backend::PostgreSQL)
        return TestDatabase::waitsForALock(other, pid) ? QString() : what + QStringLiteral(" did not wait for the other one.");
    while (!asking) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return {};
}

// Another workstation's write of the administrator's code
// (writeOnAnotherWorkstation) on a thread of its own, begun at once:
// committed at once (AtOnce), or held until this workstation's connection
// `pid` waits for it (WhenWaitedFor; `what` names the wait that did not
// come); Nothing: no write at all.
class AnotherWorkstation {
public:
    enum class Commit { Nothing, AtOnce, WhenWaitedFor };
    // A test row's moment of the write: "" none, "while waiting" held till
    // this workstation waits for it, any other committed at once.
    static Commit when(const QString& moment) {
        if (moment.isEmpty()) return Commit::Nothing;
        return moment == QLatin1String("while waiting") ? Commit::WhenWaitedFor : Commit::AtOnce;
    }

    AnotherWorkstation(TestDatabase& t, qint64 pid, Commit commit, const QString& sql, const Params& params,
                       const QString& what)
        : m_commit(commit) {
        if (commit == Commit::Nothing) return;
        m_thread = std::thread([this, &t, pid, sql, params, what] {
            m_error = writeOnAnotherWorkstation(t, QString(), sql, params, [&](Database& conn) {
                if (m_commit != Commit::WhenWaitedFor) return QString();
                m_holding = true;
                return holdUntilItWaits(conn, pid, m_asking, what);
            });
            m_holding = true;
        });
    }
    ~AnotherWorkstation() { finish(); }

    // Waits till the write is committed (AtOnce) or held (WhenWaitedFor).
    void waitTillWritten() {
        if (m_commit == Commit::AtOnce) finish();
        while (m_commit == Commit::WhenWaitedFor && !m_holding) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // This workstation is about to wait for the write.
    void askingNow() { m_asking = true; }
    // Ends the write: why it failed, or "".
    QString finish() {
        m_asking = true;
        if (m_thread.joinable()) m_thread.join();
        return m_error;
    }

private:
    const Commit m_commit;
    std::atomic<bool> m_holding = false;
    std::atomic<bool> m_asking = false;
    QString m_error;
    std::thread m_thread;
};

void grant(TestDatabase& t, const QString& user, const QString& accessId, int can) {
    t->exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) VALUES (:u, :a, :c)"),
            {{QStringLiteral(":u"), user}, {QStringLiteral(":a"), accessId}, {QStringLiteral(":c"), can}});
}

// Every right row, as "user/access=flag", sorted.
QStringList accessRows(TestDatabase& t, const QString& user = {}) {
    const RowSet rows = t->query(QStringLiteral("SELECT UserID, AccessID, CanAccess FROM access"));
    QStringList out;
    for (int i = 0; i < rows.size(); ++i)
        if (user.isEmpty() || rows.text(i, "UserID") == user)
            out << rows.text(i, "UserID") + QLatin1Char('/') + rows.text(i, "AccessID") + QLatin1Char('=') +
                       QString::number(rows.value(i, "CanAccess").toInt());
    out.sort();
    return out;
}

QTreeWidgetItem* entry(QTreeWidget* list, const QString& key) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == key) return list->topLevelItem(i);
    return nullptr;
}

QStringList ticked(QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            out << list->topLevelItem(i)->data(0, Qt::UserRole).toString();
    out.sort();
    return out;
}

// Enter in the id box opens the user list, searched by last name with the
// typed text; the user is chosen from the whole list. Needs a UiScript.
void chooseUser(frmUserSettings& w, const QString& id) {
    UiScript::active()->onModal(pick_driver::act({.typed = QStringLiteral(""), .value = id.trimmed()}));
    w.txtUserID->clear();
    QTest::keyClicks(w.txtUserID, id);
    QTest::keyClick(w.txtUserID, Qt::Key_Return);
}

void retype(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
}

QString series(TestDatabase& t, const QString& name) {
    return t->scalar(QStringLiteral("SELECT series FROM tbFALastTransNum WHERE TransName = :n"),
                     {{QStringLiteral(":n"), name}})
        .toString();
}

QString switchStatus(TestDatabase& t, const QString& id) {
    return t->scalar(QStringLiteral("SELECT settingStatus FROM tbProgramSetting WHERE settingID = :id"),
                     {{QStringLiteral(":id"), id}})
        .toString();
}

// The four groups of the "System" page as stored, to tell whether a save
// changed any of them.
QString systemSnapshot(TestDatabase& t) {
    QStringList parts;
    for (const char* sql : {"SELECT settingID, settingStatus FROM tbProgramSetting ORDER BY settingID",
                            "SELECT ID, SEQUENCE, ACTIVE FROM tbFABuildPropTag ORDER BY ID",
                            "SELECT CategoryID, SalVal, PropertyCount, Active FROM tbFACategory ORDER BY CategoryID",
                            "SELECT TransName, series FROM tbFALastTransNum ORDER BY TransName"}) {
        const RowSet rows = t->query(QString::fromLatin1(sql));
        for (int r = 0; r < rows.size(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columnCount(); ++c) {
                const QVariant v = rows.value(r, c);
                bool number = false;
                const double d = v.toString().toDouble(&number);
                cells << (number ? QString::number(d) : v.toString());
            }
            parts << cells.join(QLatin1Char('|'));
        }
    }
    return parts.join(QLatin1Char('\n'));
}

// The grid row of an account code.
int accountRow(frmUserSettings& w, const QString& code) {
    for (int r = 1; r < w.grdAcctCodeSetting->Rows(); ++r)
        if (w.grdAcctCodeSetting->CellText(r, 1) == code) return r;
    return -1;
}

}  // namespace

class TestUserSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    TestDatabase& open() {
        m_db = std::make_unique<TestDatabase>();
        runtime().gConnection = &m_db->db();
        runtime().gEmployeeCode = QStringLiteral("1001");
        addUsers(*m_db);
        return *m_db;
    }

    // The window on its "System" page, unlocked with the administrator's code.
    void unlock(frmUserSettings& w) {
        QVERIFY(system_settings::setFirstAdminPassword(kAdminCode, QStringLiteral("1001")) ||
                system_settings::hasAdminPassword());
        w.TabSetting->setCurrentIndex(1);
        QTest::keyClicks(w.txtAdminPass, kAdminCode);
        QTest::keyClick(w.txtAdminPass, Qt::Key_Return);
        QVERIFY(w.systemUnlocked());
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

    // ---- "User" page ----------------------------------------------------------

    void openingShowsEveryRightAndNoUser() {
        TestDatabase& t = open();
        UiScript ui;
        frmUserSettings w;
        QCOMPARE(w.windowTitle(), kCaption);
        QCOMPARE(w.TabSetting->tabText(w.TabSetting->currentIndex()), QStringLiteral("User"));
        QCOMPARE(qint64(w.lvwAccess->topLevelItemCount()), t.count(QStringLiteral("ACCESSTYPES")));
        QCOMPARE(w.cmbClassification->count(), 5);
        QCOMPARE(w.cmbClassification->currentIndex(), -1);
        QVERIFY(!w.cmbClassification->isEnabled());
        QVERIFY(!w.cmdSave->isEnabled());
        QVERIFY(!w.optCheck[0]->isEnabled());
        QVERIFY(w.fraProgSetting->isHidden());
        QVERIFY(ui.messages().isEmpty());

        // Without any class the list offers one entry, which lists no right.
        t->exec(QStringLiteral("DELETE FROM tbFAFormTypes"));
        frmUserSettings bare;
        chooseUser(bare, QStringLiteral("1001"));
        QCOMPARE(bare.cmbClassification->count(), 1);
        QCOMPARE(bare.cmbClassification->itemText(0), QStringLiteral("NO BUILD FILE. NOTIFY IT ADMIN"));
        bare.cmbClassification->setCurrentIndex(0);
        emit bare.cmbClassification->activated(0);
        QCOMPARE(bare.lvwAccess->topLevelItemCount(), 0);
        QVERIFY(ui.messages().isEmpty());
    }

    // The first save of a user inserts one row per listed right of the class
    // shown; a second save updates them. Nobody else's rows change.
    void savingOneUserLeavesTheOthersUntouched() {
        TestDatabase& t = open();
        grant(t, QStringLiteral("1002"), QStringLiteral("1"), 1);
        grant(t, QStringLiteral("1002"), QStringLiteral("8"), 0);
        grant(t, QStringLiteral("1003"), QStringLiteral("32"), 1);
        grant(t, QStringLiteral("1001"), QStringLiteral("32"), 1);   // outside the class saved below
        const QStringList othersBefore = accessRows(t, QStringLiteral("1002")) + accessRows(t, QStringLiteral("1003"));

        UiScript ui;
        frmUserSettings w;
        w.show();
        chooseUser(w, QStringLiteral(" 1001 "));
        QCOMPARE(w.txtUserID->text(), QStringLiteral("1001"));
        QCOMPARE(w.txtUser->text(), QStringLiteral("REYES, ANA M"));
        QVERIFY(w.cmdSave->isEnabled());
        // The "PURCHASING" class only.
        w.cmbClassification->setCurrentIndex(0);
        emit w.cmbClassification->activated(0);
        const QStringList purchasing = {QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("23"),
                                        QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("26"),
                                        QStringLiteral("3"),  QStringLiteral("33")};
        QStringList listed;
        for (int i = 0; i < w.lvwAccess->topLevelItemCount(); ++i)
            listed << w.lvwAccess->topLevelItem(i)->data(0, Qt::UserRole).toString();
        listed.sort();
        QCOMPARE(listed, purchasing);
        entry(w.lvwAccess, QStringLiteral("1"))->setCheckState(0, Qt::Checked);
        entry(w.lvwAccess, QStringLiteral("3"))->setCheckState(0, Qt::Checked);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);

        QCOMPARE(ui.texts(), QStringList{kRightsSet});
        QCOMPARE(ui.lastMessage().title, kCaption);
        QCOMPARE(ui.lastMessage().icon, Icon::Information);
        QStringList expected{QStringLiteral("1001/32=1")};
        for (const QString& id : purchasing)
            expected << QStringLiteral("1001/%1=%2").arg(id).arg(id == QLatin1String("1") || id == QLatin1String("3") ? 1 : 0);
        expected.sort();
        QCOMPARE(accessRows(t, QStringLiteral("1001")), expected);
        QCOMPARE(accessRows(t, QStringLiteral("1002")) + accessRows(t, QStringLiteral("1003")), othersBefore);
        // The page is back without a user.
        QCOMPARE(w.txtUserID->text(), QString());
        QVERIFY(!w.lvwAccess->isEnabled());

        // Again: the rows are updated, none is added.
        chooseUser(w, QStringLiteral("1001"));
        QCOMPARE(ticked(w.lvwAccess), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
        w.optCheck[1]->click();
        QVERIFY(ticked(w.lvwAccess).isEmpty());
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        expected = QStringList{QStringLiteral("1001/32=1")};
        for (const QString& id : purchasing) expected << QStringLiteral("1001/%1=0").arg(id);
        expected.sort();
        QCOMPARE(accessRows(t, QStringLiteral("1001")), expected);
        QCOMPARE(accessRows(t, QStringLiteral("1002")) + accessRows(t, QStringLiteral("1003")), othersBefore);
    }

    // The save checks again that the saver may edit rights (right codes A or
    // S), whatever opened the window and whatever changed since: a saver
    // without them is refused and nothing is written.
    void onlyASaverWithRightCodesAOrSSavesRights_data() {
        QTest::addColumn<QString>("saver");
        QTest::addColumn<QString>("codes");   // the saver's 'FA' codes by the time of the save
        QTest::addColumn<bool>("saved");
        QTest::newRow("A and A") << "1001" << "AA" << true;
        QTest::newRow("S and S") << "1001" << "SS" << true;
        QTest::newRow("codes taken away meanwhile") << "1001" << "FF" << false;
        QTest::newRow("A and F") << "1001" << "AF" << false;
        QTest::newRow("not in the password table") << "2001" << "" << false;
    }
    void onlyASaverWithRightCodesAOrSSavesRights() {
        QFETCH(QString, saver);
        QFETCH(QString, codes);
        QFETCH(bool, saved);
        TestDatabase& t = open();
        runtime().gEmployeeCode = saver;
        UiScript ui;
        frmUserSettings w;
        w.show();
        chooseUser(w, QStringLiteral("1002"));
        entry(w.lvwAccess, QStringLiteral("1"))->setCheckState(0, Qt::Checked);
        if (!codes.isEmpty())
            m_db->openAnother()->exec(QStringLiteral("UPDATE PASSWORD.TBPASSWORDMAIN SET right_code1 = :c1, "
                                                     "right_code2 = :c2 WHERE EmployeeID = :id AND DepartmentID = 'FA'"),
                                      {{QStringLiteral(":c1"), codes.left(1)},
                                       {QStringLiteral(":c2"), codes.mid(1)},
                                       {QStringLiteral(":id"), saver}});
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        if (saved) {
            QCOMPARE(ui.texts(), QStringList{kRightsSet});
            QVERIFY(accessRows(t, QStringLiteral("1002")).contains(QStringLiteral("1002/1=1")));
        } else {
            QCOMPARE(ui.texts(), QStringList{QStringLiteral("You dont have rights for User Settings.")});
            QCOMPARE(ui.lastMessage().icon, Icon::Critical);
            QCOMPARE(ui.lastMessage().title, kCaption);
            QCOMPARE(accessRows(t), QStringList());
            QCOMPARE(w.txtUserID->text(), QStringLiteral("1002"));   // the user and the ticks stay
        }
    }

    // Loading another user shows that user's rights only: a right the next
    // user has no row for is not left ticked from the user shown before.
    void nextUserShowsNoneOfThePreviousUsersTicks() {
        TestDatabase& t = open();
        for (const QString& id : {QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("32")})
            grant(t, QStringLiteral("1001"), id, 1);
        grant(t, QStringLiteral("1002"), QStringLiteral("8"), 0);
        grant(t, QStringLiteral("1002"), QStringLiteral("13"), 1);

        UiScript ui;
        frmUserSettings w;
        w.show();
        chooseUser(w, QStringLiteral("1001"));
        QCOMPARE(ticked(w.lvwAccess), (QStringList{QStringLiteral("1"), QStringLiteral("32"), QStringLiteral("8")}));

        // Enter in the id box, and a pick from the list.
        ui.onModal(pick_driver::act({.typed = QStringLiteral("san"), .value = QStringLiteral("1002")}));
        w.txtUserID->setText(QStringLiteral("1002"));
        QTest::keyClick(w.txtUserID, Qt::Key_Return);
        QCOMPARE(w.txtUser->text(), QStringLiteral("SANTOS, BEN M"));
        QCOMPARE(ticked(w.lvwAccess), QStringList{QStringLiteral("13")});

        chooseUser(w, QStringLiteral("1003"));   // no rows at all
        QCOMPARE(w.txtUser->text(), QStringLiteral("CRUZ, CARLA M"));
        QVERIFY(ticked(w.lvwAccess).isEmpty());

        // Typing another id takes the shown rights away at once.
        chooseUser(w, QStringLiteral("1001"));
        QTest::keyClicks(w.txtUserID, QStringLiteral("9"));
        QCOMPARE(w.txtUser->text(), QString());
        QVERIFY(ticked(w.lvwAccess).isEmpty());
        QVERIFY(ui.messages().isEmpty());
    }

    // An id that names no user of the login database saves nothing, however
    // the page got there; a blank id neither.
    void unknownOrBlankUserSavesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown id") << QStringLiteral("9999")
                                    << QStringLiteral("User ID 9999 does not exist. Access restrictions were not set.");
        QTest::newRow("blank id") << QString() << kBlankUser;
    }
    void unknownOrBlankUserSavesNothing() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestDatabase& t = open();
        grant(t, QStringLiteral("1001"), QStringLiteral("1"), 1);
        const QStringList before = accessRows(t);

        UiScript ui;
        frmUserSettings w;
        w.show();
        chooseUser(w, QStringLiteral("1001"));
        w.optCheck[0]->click();   // every right ticked for 1001, not saved
        retype(w.txtUserID, typed);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);

        QCOMPARE(ui.texts(), QStringList{message});
        QCOMPARE(ui.lastMessage().title, kCaption);
        QCOMPARE(accessRows(t), before);
    }

    // The "..." button opens the list of users registered for the asset
    // departments, searched by last name: a pick shows the user, Cancel
    // empties the page.
    void userButtonOpensTheUserList() {
        open();
        UiScript ui;
        QStringList listed;
        ui.onModal(pick_driver::act({.typed = QStringLiteral("cr"), .value = QStringLiteral("1003"), .listed = &listed}));
        ui.onModal(pick_driver::cancel());
        frmUserSettings w;
        w.show();
        retype(w.txtUserID, QStringLiteral("1001"));
        QTest::mouseClick(w.cmdEmp, Qt::LeftButton);
        QCOMPARE(listed, (QStringList{QStringLiteral("1003"), QStringLiteral("1003")}));   // FA and 56
        QCOMPARE(w.txtUserID->text(), QStringLiteral("1003"));
        QCOMPARE(w.txtUser->text(), QStringLiteral("CRUZ, CARLA M"));
        QVERIFY(w.lvwAccess->isEnabled());
        QVERIFY(w.optCheck[0]->isEnabled());

        QTest::mouseClick(w.cmdEmp, Qt::LeftButton);
        QCOMPARE(w.txtUserID->text(), QString());
        QCOMPARE(w.txtUser->text(), QString());
        QVERIFY(!w.lvwAccess->isEnabled());
        QVERIFY(!w.optCheck[0]->isEnabled());
        QVERIFY(ui.messages().isEmpty());
        QCOMPARE(ui.pending(), 0);
    }

    // Leaving the id box looks the id up: a user shows that user's rights, an
    // id that names nobody leaves no name and no tick behind.
    void leavingTheIdBoxLooksTheIdUp() {
        TestDatabase& t = open();
        grant(t, QStringLiteral("1001"), QStringLiteral("8"), 1);
        grant(t, QStringLiteral("1002"), QStringLiteral("13"), 1);
        UiScript ui;
        frmUserSettings w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        chooseUser(w, QStringLiteral("1001"));

        w.txtUserID->setFocus();
        w.txtUserID->setText(QStringLiteral("1002"));
        w.cmdEmp->setFocus();
        QCOMPARE(w.txtUser->text(), QStringLiteral("SANTOS, BEN M"));
        QCOMPARE(ticked(w.lvwAccess), QStringList{QStringLiteral("13")});
        QVERIFY(w.cmbClassification->isEnabled());

        w.txtUserID->setFocus();
        w.txtUserID->setText(QStringLiteral("9999"));
        w.cmdEmp->setFocus();
        QCOMPARE(w.txtUserID->text(), QStringLiteral("9999"));
        QCOMPARE(w.txtUser->text(), QString());
        QVERIFY(ticked(w.lvwAccess).isEmpty());
        QVERIFY(!w.lvwAccess->isEnabled());
        QVERIFY(ui.messages().isEmpty());
    }

    // ---- "System" page: the administrator's code ------------------------------

    void systemPageUnlocksOnlyForTheAdministratorsCode() {
        TestDatabase& t = open();
        QVERIFY(system_settings::setFirstAdminPassword(kAdminCode, QStringLiteral("1001")));
        UiScript ui;
        frmUserSettings w;
        w.show();
        w.TabSetting->setCurrentIndex(1);
        QVERIFY(w.fraProgSetting->isHidden());
        QVERIFY(!w.txtAdminPass->isHidden());
        QVERIFY(w.cmdSave->isEnabled());

        for (const QString& wrong : {QStringLiteral("KEEPER@ASSETS"), QStringLiteral("keeper@asset"), QString()}) {
            retype(w.txtAdminPass, wrong);
            QTest::keyClick(w.txtAdminPass, Qt::Key_Return);
            QVERIFY(w.fraProgSetting->isHidden());
            QVERIFY(!w.systemUnlocked());
        }
        retype(w.txtAdminPass, kAdminCode);
        QTest::keyClick(w.txtAdminPass, Qt::Key_Return);
        QVERIFY(!w.fraProgSetting->isHidden());
        QVERIFY(w.fraProgSetting->isEnabled());
        QVERIFY(w.txtAdminPass->isHidden());
        QCOMPARE(w.txtAdminPass->text(), QString());
        QVERIFY(ui.messages().isEmpty());

        // Each visit asks again.
        w.TabSetting->setCurrentIndex(0);
        w.TabSetting->setCurrentIndex(1);
        QVERIFY(w.fraProgSetting->isHidden());
        QVERIFY(!w.systemUnlocked());
        QCOMPARE(t.count(QStringLiteral("tbFASystemPassword")), 1);
    }

    // No code yet: the page asks for a new one, twice, and keeps only its
    // Argon2id hash; once unlocked, the code can be changed.
    void firstCodeIsSetTwiceAndStoredAsAHashOnly() {
        TestDatabase& t = open();
        const QString code = QStringLiteral("first@Code'1");
        UiScript ui;
        ui.answerInput(code).answerInput(QStringLiteral("first@code'1"));   // mistyped
        frmUserSettings w;
        w.show();
        w.TabSetting->setCurrentIndex(1);
        QCOMPARE(ui.lastMessage().text,
                 QStringLiteral("The two entries do not match. The administrator's code was not changed."));
        QCOMPARE(t.count(QStringLiteral("tbFASystemPassword")), 0);
        QVERIFY(!w.systemUnlocked());

        ui.answerInput(code).answerInput(code);
        QTest::keyClick(w.txtAdminPass, Qt::Key_Return);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("The administrator's code has been set."));
        QVERIFY(w.systemUnlocked());
        const QString stored = t->scalar(QStringLiteral("SELECT PasswordHash FROM tbFASystemPassword")).toString();
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!stored.contains(code));
        const RowSet remarks = t->query(QStringLiteral("SELECT Remarks FROM tbFaUserLogs"));
        for (int i = 0; i < remarks.size(); ++i) QVERIFY(!remarks.text(i, "Remarks").contains(code));
        for (const ui::Message& m : ui.messages()) QVERIFY(!m.text.contains(code));

        // Changed: the old code no longer opens the page, the new one does.
        const QString next = QStringLiteral("second@code");
        ui.answerInput(next).answerInput(next);
        QTest::mouseClick(w.cmdChangePass, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("The administrator's code has been changed."));
        QCOMPARE(t.count(QStringLiteral("tbFASystemPassword")), 1);
        QVERIFY(!system_settings::adminPasswordMatches(code));
        QVERIFY(system_settings::adminPasswordMatches(next));
        QCOMPARE(ui.unanswered(), 0);
    }

    // Only an administrator (both 'FA' right codes "A") sets the first code:
    // anyone else who reaches the page is told so, is asked for no code, and
    // nothing is stored; the page stays locked.
    void onlyAnAdministratorSetsTheFirstCode_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("codes");   // the user's 'FA' right codes; empty: as added
        QTest::addColumn<bool>("set");
        QTest::newRow("A and A") << "1001" << "" << true;
        QTest::newRow("S and S") << "1001" << "SS" << false;
        QTest::newRow("A and S") << "1001" << "AS" << false;
        QTest::newRow("not in the password table") << "2001" << "" << false;
    }
    void onlyAnAdministratorSetsTheFirstCode() {
        QFETCH(QString, user);
        QFETCH(QString, codes);
        QFETCH(bool, set);
        TestDatabase& t = open();
        runtime().gEmployeeCode = user;
        if (!codes.isEmpty())
            t->exec(QStringLiteral("UPDATE PASSWORD.TBPASSWORDMAIN SET right_code1 = :c1, right_code2 = :c2 "
                                   "WHERE EmployeeID = :id AND DepartmentID = 'FA'"),
                    {{QStringLiteral(":c1"), codes.left(1)},
                     {QStringLiteral(":c2"), codes.mid(1)},
                     {QStringLiteral(":id"), user}});
        const QString refused = QStringLiteral(
            "No administrator's code has been set for program settings yet. The administrator must set it first.");
        UiScript ui;
        ui.answerInput(kAdminCode).answerInput(kAdminCode);
        frmUserSettings w;
        w.show();
        w.TabSetting->setCurrentIndex(1);
        if (set) {
            QCOMPARE(ui.lastMessage().text, QStringLiteral("The administrator's code has been set."));
            QCOMPARE(ui.pending(), 0);
            QVERIFY(w.systemUnlocked());
            QVERIFY(system_settings::adminPasswordMatches(kAdminCode));
            return;
        }
        QCOMPARE(ui.texts(), QStringList{refused});   // asked for no code
        QCOMPARE(ui.lastMessage().title, kCaption);
        QCOMPARE(ui.pending(), 2);
        QTest::keyClicks(w.txtAdminPass, kAdminCode);
        QTest::keyClick(w.txtAdminPass, Qt::Key_Return);
        QCOMPARE(ui.texts(), QStringList({refused, refused}));
        QVERIFY(!w.systemUnlocked());
        QVERIFY(w.fraProgSetting->isHidden());
        // The store checks the rights again (they may change while the code is typed).
        QVERIFY(system_settings::setFirstAdminPasswordAs(kAdminCode, user) ==
                system_settings::FirstCode::NotAdministrator);
        QCOMPARE(t.count(QStringLiteral("tbFASystemPassword")), 0);
    }

    // Two administrators set the first code at once, on two workstations: the
    // second waits for the first and is told, in the same words on both
    // backends, that a code is set; the first one's code stands.
    void twoAdministratorsSettingTheFirstCodeAtOnce() {
        TestDatabase& t = open();
        const qint64 pid = serverPid(t);
        const QString otherCode = QStringLiteral("ward@keeper");
        // The other administrator's store, as setFirstAdminPassword does it:
        // committed once this workstation waits for it.
        AnotherWorkstation other(
            t, pid, AnotherWorkstation::Commit::WhenWaitedFor,
            QStringLiteral("INSERT INTO tbFASystemPassword (PasswordRow, PasswordHash, ChangedBy, ChangedOn) "
                           "VALUES (1, :hash, '1002', '2025-03-14 08:00:00')"),
            {{QStringLiteral(":hash"), UserStore::hash(otherCode)}}, QStringLiteral("The first code's store"));
        other.waitTillWritten();
        UiScript ui;
        ui.answerInput(kAdminCode).answerInput(kAdminCode);
        frmUserSettings w;
        w.show();
        other.askingNow();
        w.TabSetting->setCurrentIndex(1);
        const QString otherError = other.finish();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        // Asked for the code twice, then told.
        QCOMPARE(ui.texts().size(), 3);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("An administrator's code has already been set."));
        QCOMPARE(ui.lastMessage().title, kCaption);
        QVERIFY(!w.systemUnlocked());
        QCOMPARE(t.count(QStringLiteral("tbFASystemPassword")), 1);
        QVERIFY(system_settings::adminPasswordMatches(otherCode));
    }

    // Two administrators change the code at once: the page unlocked with the
    // code another administrator has changed since (before this change, or
    // while this change waits for that one's row) is told so, in the same
    // words on both backends, and stores nothing; the other one's code
    // stands. Without another change, one unlock changes the code twice.
    void twoAdministratorsChangingTheCodeAtOnce_data() {
        QTest::addColumn<QString>("other");   // "", "before", "while waiting"
        QTest::newRow("no other change") << "";
        QTest::newRow("changed before") << "before";
        QTest::newRow("changed while this change waits") << "while waiting";
    }
    void twoAdministratorsChangingTheCodeAtOnce() {
        QFETCH(QString, other);
        TestDatabase& t = open();
        const qint64 pid = serverPid(t);
        const QString otherCode = QStringLiteral("ward@keeper"), myCode = QStringLiteral("desk@keeper");
        UiScript ui;
        frmUserSettings w;
        w.show();
        unlock(w);

        // The other administrator's change, as changeAdminPassword does it;
        // committed at once, or once this workstation waits for it.
        AnotherWorkstation change(t, pid, AnotherWorkstation::when(other),
                                  QStringLiteral("UPDATE tbFASystemPassword SET PasswordHash = :hash, ChangedBy = '1002' "
                                                 "WHERE PasswordRow = 1"),
                                  {{QStringLiteral(":hash"), UserStore::hash(otherCode)}}, QStringLiteral("The change"));
        change.waitTillWritten();

        ui.answerInput(myCode).answerInput(myCode);
        change.askingNow();
        QTest::mouseClick(w.cmdChangePass, Qt::LeftButton);
        const QString otherError = change.finish();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QCOMPARE(ui.texts().size(), 3);   // asked for the code twice, then told
        QCOMPARE(ui.lastMessage().title, kCaption);
        QCOMPARE(t.count(QStringLiteral("tbFASystemPassword")), 1);
        if (other.isEmpty()) {
            QCOMPARE(ui.lastMessage().text, QStringLiteral("The administrator's code has been changed."));
            QVERIFY(system_settings::adminPasswordMatches(myCode));
            // The page now stands on the new code: a second change goes through.
            ui.answerInput(otherCode).answerInput(otherCode);
            QTest::mouseClick(w.cmdChangePass, Qt::LeftButton);
            QCOMPARE(ui.lastMessage().text, QStringLiteral("The administrator's code has been changed."));
        } else {
            QCOMPARE(ui.lastMessage().text,
                     QStringLiteral("Another administrator changed the administrator's code meanwhile. "
                                    "Your new code was not saved."));
            QVERIFY(!system_settings::adminPasswordMatches(myCode));
            QCOMPARE(t->scalar(QStringLiteral("SELECT ChangedBy FROM tbFASystemPassword")).toString(),
                     QStringLiteral("1002"));
        }
        QVERIFY(system_settings::adminPasswordMatches(otherCode));
        QVERIFY(!system_settings::adminPasswordMatches(kAdminCode));
        QCOMPARE(ui.unanswered(), 0);
    }

    // Only an administrator changes the code; whoever else may open the page
    // keeps the rest of it once unlocked. A user whose right codes are not
    // both "A" (when the page is unlocked, or taken away on another
    // workstation after it, or by one that holds the code while this change
    // waits for it) is told so and nothing is stored; the page stays unlocked
    // and its save still stores the switches. The same hold and re-read guard
    // the first code's store.
    void onlyAnAdministratorChangesTheCode_data() {
        QTest::addColumn<QString>("codes");      // the user's 'FA' right codes when the page opens
        QTest::addColumn<QString>("demoted");    // "", "unlocked", "while waiting"
        QTest::addColumn<bool>("firstCode");     // no code yet: the first code's store
        QTest::addColumn<bool>("changed");
        QTest::newRow("A and A") << "AA" << "" << false << true;
        QTest::newRow("S and S") << "SS" << "" << false << false;
        QTest::newRow("A and S") << "AS" << "" << false << false;
        QTest::newRow("demoted while the page was unlocked") << "AA" << "unlocked" << false << false;
        QTest::newRow("demoted while the change waits for the code") << "AA" << "while waiting" << false << false;
        QTest::newRow("first code, demoted while its store waits for the code") << "AA" << "while waiting" << true
                                                                                << false;
    }
    void onlyAnAdministratorChangesTheCode() {
        QFETCH(QString, codes);
        QFETCH(QString, demoted);
        QFETCH(bool, firstCode);
        QFETCH(bool, changed);
        TestDatabase& t = open();
        const qint64 pid = serverPid(t);
        const QString rightCodes =
            QStringLiteral("UPDATE PASSWORD.TBPASSWORDMAIN SET right_code1 = :c1, right_code2 = :c2 "
                           "WHERE EmployeeID = '1001' AND DepartmentID = 'FA'");
        t->exec(rightCodes, {{QStringLiteral(":c1"), codes.left(1)}, {QStringLiteral(":c2"), codes.mid(1)}});
        if (!firstCode) QVERIFY(system_settings::setFirstAdminPassword(kAdminCode, QStringLiteral("1001")));
        const QString storedBefore = t->scalar(QStringLiteral("SELECT PasswordHash FROM tbFASystemPassword")).toString();
        const QString myCode = QStringLiteral("desk@keeper");
        UiScript ui;
        frmUserSettings w;
        w.show();
        if (!firstCode) unlock(w);

        // Another workstation takes the user's rights away ("S" and "S"),
        // holding the code: committed at once, or once this workstation
        // waits for the code.
        AnotherWorkstation demotion(t, pid, AnotherWorkstation::when(demoted), rightCodes,
                                    {{QStringLiteral(":c1"), QStringLiteral("S")}, {QStringLiteral(":c2"), QStringLiteral("S")}},
                                    QStringLiteral("The store of the code"));
        demotion.waitTillWritten();

        ui.answerInput(myCode).answerInput(myCode);
        demotion.askingNow();
        if (firstCode) w.TabSetting->setCurrentIndex(1);
        else QTest::mouseClick(w.cmdChangePass, Qt::LeftButton);
        const QString otherError = demotion.finish();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QCOMPARE(ui.lastMessage().title, kCaption);
        QCOMPARE(ui.unanswered(), 0);
        if (changed) {
            QCOMPARE(ui.lastMessage().text, QStringLiteral("The administrator's code has been changed."));
            QVERIFY(system_settings::adminPasswordMatches(myCode));
            return;
        }
        // Asked for the code only where the user still stood as an
        // administrator when the window checked.
        QCOMPARE(ui.pending(), demoted == QLatin1String("while waiting") ? 0 : 2);
        QCOMPARE(ui.lastMessage().text,
                 firstCode ? QStringLiteral("No administrator's code has been set for program settings yet. "
                                            "The administrator must set it first.")
                           : QStringLiteral("Only an administrator can change the administrator's code. "
                                            "The code was not changed."));
        QCOMPARE(t->scalar(QStringLiteral("SELECT PasswordHash FROM tbFASystemPassword")).toString(), storedBefore);
        QVERIFY(!system_settings::adminPasswordMatches(myCode));
        if (firstCode) {
            QVERIFY(!w.systemUnlocked());
            return;
        }
        QVERIFY(w.systemUnlocked());
        // The store refuses too, whoever calls it.
        QString unlockedWith = storedBefore;
        QVERIFY(system_settings::changeAdminPassword(myCode, QStringLiteral("1001"), unlockedWith) ==
                system_settings::CodeChange::NotAdministrator);
        QCOMPARE(unlockedWith, storedBefore);
        QVERIFY(system_settings::adminPasswordMatches(kAdminCode));
        // The rest of the page is still the user's.
        const bool was = switchStatus(t, QStringLiteral("13")) == QLatin1String("1");
        entry(w.lvwPrgrmFeat, QStringLiteral("13"))->setCheckState(0, was ? Qt::Unchecked : Qt::Checked);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Settings updated!"));
        QCOMPARE(switchStatus(t, QStringLiteral("13")), was ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // ---- "System" page: the save ----------------------------------------------

    void saveWritesTheFourGroupsAndSaysSo() {
        TestDatabase& t = open();
        t->exec(QStringLiteral("UPDATE tbFALastTransNum SET series = 9 WHERE TransName = 'REQUEST'"));
        t->exec(QStringLiteral("UPDATE tbFALastTransNum SET series = 10 WHERE TransName = 'ORDER'"));
        UiScript ui;
        frmUserSettings w;
        w.show();
        unlock(w);
        QCOMPARE(w.txtPR->text(), QStringLiteral("9"));
        QCOMPARE(w.txtFields[0]->text(), QStringLiteral("1"));
        QCOMPARE(w.txtFields[1]->text(), QStringLiteral("3"));
        QCOMPARE(w.txtFields[2]->text(), QStringLiteral("6"));

        entry(w.lvwPrgrmFeat, QStringLiteral("6"))->setCheckState(0, Qt::Unchecked);
        entry(w.lvwPrgrmFeat, QStringLiteral("13"))->setCheckState(0, Qt::Checked);
        // Format: department, series (the year dropped).
        w.txtFields[0]->setText(QStringLiteral("2"));
        w.txtFields[1]->setText(QStringLiteral("6"));
        w.txtFields[2]->clear();
        const int row = accountRow(w, QStringLiteral("03"));
        QVERIFY(row >= 0);
        // Typed into the grid: letters and a second point are not taken.
        GridDriver grid(w.grdAcctCodeSetting);
        grid.moveTo(row, 3);
        grid.type(QStringLiteral("1a2x0"));
        grid.enter();
        QCOMPARE(grid.col(), 4);
        grid.type(QStringLiteral("0.1.5"));
        grid.enter();
        QCOMPARE(grid.text(row, 3), QStringLiteral("120"));
        QCOMPARE(grid.text(row, 4), QStringLiteral("0.15"));
        retype(w.txtPR, QStringLiteral("10"));   // raised
        // "Purchase Order :" left at its value: saved unchanged.
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);

        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Settings updated!")});
        QCOMPARE(ui.lastMessage().title, QStringLiteral("FixedAsset"));
        QCOMPARE(ui.lastMessage().icon, Icon::Information);
        QCOMPARE(switchStatus(t, QStringLiteral("6")), QStringLiteral("0"));
        QCOMPARE(switchStatus(t, QStringLiteral("13")), QStringLiteral("1"));
        QCOMPARE(system_settings::loadPropTagFormat(),
                 (system_settings::TagSlots{QStringLiteral("2"), QStringLiteral("6"), {}, {}, {}, {}}));
        QCOMPARE(t.count(QStringLiteral("tbFABuildPropTag"), {{QStringLiteral("ACTIVE"), QStringLiteral("1")}}), 2);
        const RowSet account = t->query(QStringLiteral("SELECT SalVal, PropertyCount FROM tbFACategory "
                                                       "WHERE CategoryID = '03'"));
        QCOMPARE(account.value(0, "PropertyCount").toLongLong(), 120);
        QCOMPARE(account.value(0, "SalVal").toDouble(), 0.15);
        QCOMPARE(series(t, QStringLiteral("REQUEST")), QStringLiteral("10"));
        QCOMPARE(series(t, QStringLiteral("ORDER")), QStringLiteral("10"));
    }

    // A typed series below the value loaded or not a number, and a salvage
    // value, tag series or document series its column does not take (below
    // zero, or beyond what both backends keep), refuse the whole save: nothing
    // of the four groups changes and "Settings updated!" is not shown; a
    // refused value's message names it, and its account code. The largest
    // values are stored and read back as typed.
    void badValuesRefuseTheWholeSave_data() {
        QTest::addColumn<int>("column");   // 3 or 4 of the account code 01's row; 0: the receiving series
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: saved
        QTest::newRow("series lowered") << 0 << "9" << "Cannot assign value lesser than value loaded.";
        QTest::newRow("series empty") << 0 << "" << "Sequences must be whole numbers.";
        QTest::newRow("series fraction") << 0 << "12.5" << "Sequences must be whole numbers.";
        QTest::newRow("series of 17 digits") << 0 << "12345678901234567" << "Receiving 12345678901234567 is out of range.";
        QTest::newRow("largest series") << 0 << "999999999999999" << "";
        QTest::newRow("salvage -5") << 4 << "-5" << "Account code 01: the salvage value must not be negative.";
        QTest::newRow("salvage of 16 digits")
            << 4 << "1234567890123456" << "Account code 01: the salvage value 1234567890123456.0000 is out of range.";
        QTest::newRow("salvage not a number") << 4 << "." << "Account code 01: the salvage value '.' is not a number.";
        QTest::newRow("largest salvage") << 4 << "99999999999.9999" << "";
        QTest::newRow("tag series -5") << 3 << "-5" << "Account code 01: the property series must not be negative.";
        QTest::newRow("tag series of 17 digits")
            << 3 << "12345678901234567" << "Account code 01: the property series 12345678901234567 is out of range.";
        QTest::newRow("largest tag series") << 3 << "999999999999999" << "";
    }
    void badValuesRefuseTheWholeSave() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestDatabase& t = open();
        t->exec(QStringLiteral("UPDATE tbFALastTransNum SET series = 10 WHERE TransName = 'RECEIVE'"));
        UiScript ui;
        frmUserSettings w;
        w.show();
        unlock(w);
        const QString before = systemSnapshot(t);
        entry(w.lvwPrgrmFeat, QStringLiteral("6"))->setCheckState(0, Qt::Unchecked);
        const int row = accountRow(w, QStringLiteral("01"));
        w.grdAcctCodeSetting->setCellText(row, 3, QStringLiteral("77"));
        retype(w.txtPR, QStringLiteral("50"));
        if (column == 0)
            retype(w.txtRR, typed);
        else
            w.grdAcctCodeSetting->setCellText(row, column, typed);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);

        if (!message.isEmpty()) {
            QCOMPARE(ui.texts(), QStringList{message});
            QCOMPARE(ui.lastMessage().icon, Icon::Information);
            QCOMPARE(t->transactionDepth(), 0);
            QCOMPARE(systemSnapshot(t), before);
            return;
        }
        QCOMPARE(ui.texts(), QStringList{system_settings::kSettingsUpdated});
        const QString sql = column == 0 ? QStringLiteral("SELECT series FROM tbFALastTransNum WHERE TransName = 'RECEIVE'")
                            : column == 3 ? QStringLiteral("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '01'")
                                          : QStringLiteral("SELECT SalVal FROM tbFACategory WHERE CategoryID = '01'");
        QCOMPARE(Decimal::fromDatabase(t->scalar(sql), column == 4 ? 4 : 0).toText(), typed);
        QCOMPARE(switchStatus(t, QStringLiteral("6")), QStringLiteral("0"));
    }

    // A failure while saving rolls every group back and shows the error, with
    // the series prefix when the series failed.
    void failedSaveRollsBackEveryGroup_data() {
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("series") << QStringLiteral("ALTER TABLE tbFALastTransNum RENAME TO tbFALastTransNumGone")
                                << QStringLiteral("There is a problem updating sequences. Error ");
        QTest::newRow("tag format") << QStringLiteral("ALTER TABLE tbFABuildPropTag RENAME TO tbFABuildPropTagGone")
                                    << QString();
    }
    void failedSaveRollsBackEveryGroup() {
        QFETCH(QString, sabotage);
        QFETCH(QString, prefix);
        TestDatabase& t = open();
        UiScript ui;
        frmUserSettings w;
        w.show();
        unlock(w);
        entry(w.lvwPrgrmFeat, QStringLiteral("6"))->setCheckState(0, Qt::Unchecked);
        w.grdAcctCodeSetting->setCellText(accountRow(w, QStringLiteral("01")), 3, QStringLiteral("77"));
        w.grdAcctCodeSetting->setCellText(accountRow(w, QStringLiteral("01")), 4, QStringLiteral("0.3"));
        retype(w.txtPR, QStringLiteral("50"));
        // A changed slot, so that the tag format is written too.
        w.txtFields[5]->setText(w.txtFields[5]->text() + QStringLiteral("X"));
        t->exec(sabotage);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);

        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QVERIFY(ui.lastMessage().text.startsWith(prefix));
        QVERIFY(ui.lastMessage().text.size() > prefix.size());
        QVERIFY(!ui.texts().contains(QStringLiteral("Settings updated!")));
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(switchStatus(t, QStringLiteral("6")), QStringLiteral("1"));
        const RowSet account =
            t->query(QStringLiteral("SELECT SalVal, PropertyCount FROM tbFACategory WHERE CategoryID = '01'"));
        QCOMPARE(account.value(0, "PropertyCount").toLongLong(), 0);
        QCOMPARE(account.value(0, "SalVal").toDouble(), 0.1);
    }

    // Two workstations: a series another one advanced since the window opened
    // is never taken back, neither by a typed value between the two nor by a
    // save that left the box alone; likewise an account's tag counter.
    void seriesNeverGoesBackBelowWhatAnotherWorkstationIssued() {
        TestDatabase& t = open();
        t->exec(QStringLiteral("UPDATE tbFALastTransNum SET series = 10 WHERE TransName = 'ORDER'"));
        UiScript ui;
        frmUserSettings w;
        w.show();
        unlock(w);
        QCOMPARE(w.txtPO->text(), QStringLiteral("10"));

        auto other = t.openAnother();
        other->exec(QStringLiteral("UPDATE tbFALastTransNum SET series = 20 WHERE TransName = 'ORDER'"));
        other->exec(QStringLiteral("UPDATE tbFACategory SET PropertyCount = 5 WHERE CategoryID = '02'"));

        entry(w.lvwPrgrmFeat, QStringLiteral("6"))->setCheckState(0, Qt::Unchecked);
        retype(w.txtPO, QStringLiteral("15"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Cannot assign value lesser than value loaded.")});
        QCOMPARE(series(t, QStringLiteral("ORDER")), QStringLiteral("20"));
        QCOMPARE(switchStatus(t, QStringLiteral("6")), QStringLiteral("1"));

        retype(w.txtPO, QStringLiteral("10"));   // as loaded: not written
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Settings updated!"));
        QCOMPARE(series(t, QStringLiteral("ORDER")), QStringLiteral("20"));
        QCOMPARE(switchStatus(t, QStringLiteral("6")), QStringLiteral("0"));
        QCOMPARE(t->scalar(QStringLiteral("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '02'")).toInt(),
                 5);

        retype(w.txtPO, QStringLiteral("25"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Settings updated!"));
        QCOMPARE(series(t, QStringLiteral("ORDER")), QStringLiteral("25"));

        // Orders drawn since: a later save that leaves the box alone still
        // saves the rest and does not take the series back.
        other->exec(QStringLiteral("UPDATE tbFALastTransNum SET series = 27 WHERE TransName = 'ORDER'"));
        entry(w.lvwPrgrmFeat, QStringLiteral("6"))->setCheckState(0, Qt::Checked);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Settings updated!"));
        QCOMPARE(series(t, QStringLiteral("ORDER")), QStringLiteral("27"));
        QCOMPARE(switchStatus(t, QStringLiteral("6")), QStringLiteral("1"));
    }

    // Enter in a tag-format slot opens the list of tag parts: a pick fills
    // the slot, Cancel leaves it empty; a slot after an empty one sends the
    // focus back, and a part used twice is refused.
    void tagFormatSlots() {
        TestDatabase& t = open();
        Q_UNUSED(t);
        UiScript ui;
        frmUserSettings w;
        w.show();
        unlock(w);
        w.txtFields[4]->setText(QStringLiteral("7"));
        QTest::keyClick(w.txtFields[4], Qt::Key_Return);   // slot 3 before it is empty
        QCOMPARE(w.txtFields[4]->text(), QString());
        QCOMPARE(w.txtFields[3]->text(), QString());
        QVERIFY(ui.messages().isEmpty());
        QCOMPARE(ui.unanswered(), 0);   // no list

        ui.onModal([](QDialog& d) {
            auto& list = static_cast<frmSearch_One&>(d);
            QCOMPARE(list.lblSTitle->text(), QStringLiteral("List of Property Tag Fields"));
            QCOMPARE(list.lblTotal->text(), QStringLiteral("7"));   // every part
            QTest::mouseClick(list.cmdCancel, Qt::LeftButton);
        });
        retype(w.txtFields[3], QStringLiteral("9"));
        QTest::keyClick(w.txtFields[3], Qt::Key_Return);
        QCOMPARE(w.txtFields[3]->text(), QString());

        ui.onModal(pick_driver::choose(QStringLiteral("1")));   // slot 0 holds it already
        QTest::keyClick(w.txtFields[3], Qt::Key_Return);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Cannot assign same field to format!")});
        QCOMPARE(w.txtFields[3]->text(), QString());

        ui.onModal(pick_driver::choose(QStringLiteral("7")));
        QTest::keyClick(w.txtFields[3], Qt::Key_Return);
        QCOMPARE(w.txtFields[3]->text(), QStringLiteral("7"));
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.pending(), 0);
    }

    // The System page saves nothing until the administrator's code unlocks
    // it, and says so.
    void lockedSystemPageSavesNothing() {
        TestDatabase& t = open();
        QVERIFY(system_settings::setFirstAdminPassword(kAdminCode, QStringLiteral("1001")));
        UiScript ui;
        frmUserSettings w;
        w.show();
        w.TabSetting->setCurrentIndex(1);
        QVERIFY(!w.systemUnlocked());
        const QString before = systemSnapshot(t);
        entry(w.lvwPrgrmFeat, QStringLiteral("6"))->setCheckState(0, Qt::Unchecked);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{system_settings::kSystemLocked});
        QCOMPARE(systemSnapshot(t), before);
    }

    // Two workstations change different settings from windows opened at the
    // same time: each save writes only its own changes, so both stay.
    void twoWorkstationsKeepEachOthersChanges() {
        TestDatabase& t = open();
        UiScript ui;
        frmUserSettings first;
        first.show();
        unlock(first);
        frmUserSettings second;
        second.show();
        unlock(second);

        entry(first.lvwPrgrmFeat, QStringLiteral("6"))->setCheckState(0, Qt::Unchecked);
        first.grdAcctCodeSetting->setCellText(accountRow(first, QStringLiteral("01")), 4, QStringLiteral("0.25"));
        QTest::mouseClick(first.cmdSave, Qt::LeftButton);
        entry(second.lvwPrgrmFeat, QStringLiteral("7"))->setCheckState(0, Qt::Unchecked);
        second.grdAcctCodeSetting->setCellText(accountRow(second, QStringLiteral("02")), 4, QStringLiteral("0.5"));
        QTest::mouseClick(second.cmdSave, Qt::LeftButton);

        QCOMPARE(ui.texts(), QStringList({system_settings::kSettingsUpdated, system_settings::kSettingsUpdated}));
        QCOMPARE(switchStatus(t, QStringLiteral("6")), QStringLiteral("0"));
        QCOMPARE(switchStatus(t, QStringLiteral("7")), QStringLiteral("0"));
        auto salvage = [&](const char* code) {
            return t->scalar(QStringLiteral("SELECT SalVal FROM tbFACategory WHERE CategoryID = :c"),
                             {{QStringLiteral(":c"), QLatin1String(code)}})
                .toDouble();
        };
        QCOMPARE(salvage("01"), 0.25);
        QCOMPARE(salvage("02"), 0.5);
    }
};

QTEST_MAIN(TestUserSettings)
#include "tst_usersettings.moc"
