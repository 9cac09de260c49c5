/*
 * Tests the administrator's sign-in accounts dialog and the UserStore calls behind it. It covers
 * adding a sign-in with two right codes, resetting its password, disabling and enabling it, and
 * who may open the dialog at all. Each test builds a Fixture with three employees on file and 1001
 * as first administrator, then drives frmSignInAccounts directly while UiScript keeps the messages
 * and answers password prompts. Results are checked in the grid's cells, by a real sign-in through
 * frmLogin, and in the audit rows of tbFaUserLogs. Refused actions are checked by comparing
 * snapshots of the sign-in and audit rows taken before and after.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "TestDatabase.h"
#include "platform/login/UserStore.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "platform/login/frmSignInAccounts.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::UiScript;

namespace {
// Administrator password, used only by 1001.
const QString kAdminPassword = QStringLiteral("Admin'pass 1");
// Password given to the sign-ins the tests add; kNewPassword below replaces it in the reset tests.
const QString kPassword = QStringLiteral("Clerk pass 22");
const QString kNewPassword = QStringLiteral("Clerk pass 33");

// Three employees on file; 1001 is the first administrator.
struct Fixture {
    // A fresh test database for each Fixture, so every test starts with only the administrator's
    // sign-in.
    TestDatabase t{false};
    Fixture() {
        // Each entry is code|last|first|middle, split below into the four bound values.
        const QStringList employees = {QStringLiteral("1001|Alvarez|Marissa|Torres"),
                                       QStringLiteral("1002|Bernardo|Cecilia|Ramos"),
                                       QStringLiteral("1003|Castillo|Ramon|Dizon")};
        for (const QString& e : employees) {
            const QStringList f = e.split(QLatin1Char('|'));
            t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName) "
                                   "VALUES (:id, :last, :first, :middle)"),
                    {{QStringLiteral(":id"), f[0]},
                     {QStringLiteral(":last"), f[1]},
                     {QStringLiteral(":first"), f[2]},
                     {QStringLiteral(":middle"), f[3]}});
        }
        // No names are passed for 1001; the grid later shows the name from the employee file.
        UserStore(t.db()).createAdministrator(QStringLiteral("1001"), {}, {}, kAdminPassword);
    }

    // Signs in through the sign-in dialog as a user would; true when let in.
    bool signsIn(const QString& code, const QString& password) {
        // The connection file is rewritten before every attempt so that ShowMain opens this
        // fixture's database.
        t.writeConfig();
        UiScript script;
        script.onModal([&](QDialog& d) {
            auto& f = dynamic_cast<frmLogin&>(d);
            QTest::keyClicks(f.txtEmployeeCode, code);
            QTest::keyClicks(f.txtPassword, password);
            QTest::mouseClick(f.cmdOK, Qt::LeftButton);
            // A refused attempt leaves the dialog open; cancelling it lets ShowMain return with
            // Connected false.
            if (f.isVisible()) f.cmdCancel->click();
        });
        // A new clsCurrentUser for each attempt, so one connection never carries into the next.
        clsCurrentUser user;
        user.ShowMain();
        return user.Connected;
    }

    // Audit lines as userid|Module|Remarks, in insertion order by LogID.
    QStringList auditRemarks() {
        const RowSet rows = t->query(QStringLiteral("SELECT userid, Module, Remarks FROM tbFaUserLogs ORDER BY LogID"));
        QStringList result;
        for (int i = 0; i < rows.size(); ++i)
            result << rows.text(i, "userid") + QLatin1Char('|') + rows.text(i, "Module") + QLatin1Char('|') +
                          rows.text(i, "Remarks");
        return result;
    }

    // Every sign-in row as text, to show that nothing changed.
    QStringList signInRows() {
        QStringList rows;
        const RowSet c = t->query(QStringLiteral("SELECT EmployeeID, PasswordHash, Disabled "
                                                 "FROM PASSWORD.tbUserCredential ORDER BY EmployeeID"));
        for (int i = 0; i < c.size(); ++i)
            rows << c.text(i, "EmployeeID") + QLatin1Char('|') + c.text(i, "PasswordHash") + QLatin1Char('|') +
                        c.text(i, "Disabled");
        const RowSet p = t->query(QStringLiteral("SELECT EmployeeID, right_code1, right_code2 "
                                                 "FROM PASSWORD.TBPASSWORDMAIN ORDER BY EmployeeID, DepartmentID"));
        // Right codes are joined here without a separator, as in 1002|SF.
        for (int i = 0; i < p.size(); ++i)
            rows << p.text(i, "EmployeeID") + QLatin1Char('|') + p.text(i, "right_code1") + p.text(i, "right_code2");
        return rows;
    }
};

// rights holds the two codes as two letters: "SF" puts S in the first box and F in the second. The
// password fields are typed, then Add is clicked.
void fillNewSignIn(frmSignInAccounts& w, const QString& code, const QString& rights, const QString& password,
                   const QString& confirmation) {
    QTest::keyClicks(w.txtEmployeeCode, code);
    w.cboRightCode1->setCurrentText(rights.left(1));
    w.cboRightCode2->setCurrentText(rights.right(1));
    QTest::keyClicks(w.txtPassword, password);
    QTest::keyClicks(w.txtConfirm, confirmation);
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
}

// Linear search of the grid's code column; returns -1 when no row has the code.
int rowOf(const frmSignInAccounts& w, const QString& code) {
    for (int row = 0; row < w.grdAccounts->rowCount(); ++row)
        if (w.grdAccounts->item(row, frmSignInAccounts::ColCode)->text() == code) return row;
    return -1;
}

QString cell(const frmSignInAccounts& w, const QString& code, int column) {
    const int row = rowOf(w, code);
    // Gives an empty string for a missing row, so a comparison fails rather than reading a null
    // item.
    return row < 0 ? QString() : w.grdAccounts->item(row, column)->text();
}

void choose(frmSignInAccounts& w, const QString& code) {
    const int row = rowOf(w, code);
    QVERIFY(row >= 0);
    // The buttons act on the selected row, as the tests that follow rely on.
    w.grdAccounts->selectRow(row);
}
}  // namespace

class TestSignInAccounts : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, which first passes REQUIRE_TEST_BACKEND.
    void init() { REQUIRE_TEST_BACKEND(); }

    // An administrator adds a sign-in, resets its password, disables and
    // enables it; the sign-in follows each step and each writes its audit line.
    void addResetDisableEnable() {
        Fixture f;
        UiScript script;
        // Opened as 1001, the acting administrator whose code appears in each audit line.
        frmSignInAccounts w(f.t.db(), QStringLiteral("1001"));
        w.show();
        // At the start only the administrator's own sign-in is listed.
        QCOMPARE(w.grdAccounts->rowCount(), 1);
        QCOMPARE(cell(w, QStringLiteral("1001"), frmSignInAccounts::ColName), QStringLiteral("Alvarez, Marissa Torres"));

        fillNewSignIn(w, QStringLiteral("1002"), QStringLiteral("SF"), kPassword, kPassword);
        QCOMPARE(script.lastMessage().text, QStringLiteral("The sign-in of 1002 has been added."));
        QCOMPARE(cell(w, QStringLiteral("1002"), frmSignInAccounts::ColName), QStringLiteral("Bernardo, Cecilia Ramos"));
        // Rights show as first/second, here S/F.
        QCOMPARE(cell(w, QStringLiteral("1002"), frmSignInAccounts::ColRights), QStringLiteral("S/F"));
        QCOMPARE(cell(w, QStringLiteral("1002"), frmSignInAccounts::ColStatus), QStringLiteral("Enabled"));
        // Both password fields are cleared after a successful add.
        QVERIFY(w.txtPassword->text().isEmpty() && w.txtConfirm->text().isEmpty());
        const RowSet row = f.t->query(QStringLiteral("SELECT right_code1, right_code2, LastName, FirstName "
                                                     "FROM PASSWORD.TBPASSWORDMAIN WHERE EmployeeID = '1002' "
                                                     "AND DepartmentID = 'FA'"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(QStringList({row.text(0, "right_code1"), row.text(0, "right_code2"), row.text(0, "LastName"),
                              row.text(0, "FirstName")}),
                 QStringList({"S", "F", "Bernardo", "Cecilia"}));
        const QString stored = f.t->scalar(QStringLiteral("SELECT PasswordHash FROM PASSWORD.tbUserCredential "
                                                          "WHERE EmployeeID = '1002'"))
                                   .toString();
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")) && !stored.contains(kPassword));
        // The new sign-in works through the real sign-in dialog.
        QVERIFY(f.signsIn(QStringLiteral("1002"), kPassword));

        choose(w, QStringLiteral("1002"));
        // Two queued answers, the new password and then its confirmation.
        script.answerInput(kNewPassword).answerInput(kNewPassword);
        QTest::mouseClick(w.cmdResetPassword, Qt::LeftButton);
        QCOMPARE(script.lastMessage().text, QStringLiteral("The password of 1002 has been reset."));
        // After the reset the old password fails and the new one works.
        QVERIFY(!f.signsIn(QStringLiteral("1002"), kPassword));
        QVERIFY(f.signsIn(QStringLiteral("1002"), kNewPassword));

        choose(w, QStringLiteral("1002"));
        // The buttons follow the selected row's state: an enabled sign-in offers only Disable.
        QVERIFY(w.cmdDisable->isEnabled() && !w.cmdEnable->isEnabled());
        QTest::mouseClick(w.cmdDisable, Qt::LeftButton);
        QCOMPARE(script.lastMessage().text, QStringLiteral("The sign-in of 1002 has been disabled."));
        QCOMPARE(cell(w, QStringLiteral("1002"), frmSignInAccounts::ColStatus), QStringLiteral("Disabled"));
        // Refused as a wrong password is: the same message, nothing told.
        {
            f.t.writeConfig();
            UiScript login;
            login.onModal([](QDialog& d) {
                auto& l = dynamic_cast<frmLogin&>(d);
                QTest::keyClicks(l.txtEmployeeCode, QStringLiteral("1002"));
                QTest::keyClicks(l.txtPassword, kNewPassword);
                QTest::mouseClick(l.cmdOK, Qt::LeftButton);
                // Closes the dialog that stays open after the refusal, so ShowMain returns.
                l.cmdCancel->click();
            });
            clsCurrentUser user;
            user.ShowMain();
            QVERIFY(!user.Connected);
            QCOMPARE(login.texts(), QStringList{QStringLiteral("Invalid employee code or password.")});
        }
        // The store itself refuses a disabled sign-in even with the right password.
        QVERIFY(!UserStore(f.t.db()).verify(QStringLiteral("1002"), kNewPassword));

        choose(w, QStringLiteral("1002"));
        QVERIFY(!w.cmdDisable->isEnabled() && w.cmdEnable->isEnabled());
        QTest::mouseClick(w.cmdEnable, Qt::LeftButton);
        QCOMPARE(script.lastMessage().text, QStringLiteral("The sign-in of 1002 has been enabled."));
        QVERIFY(f.signsIn(QStringLiteral("1002"), kNewPassword));

        // One audit line for each change, all by 1001 and in order; the sign-ins, let in or
        // refused, add none.
        QCOMPARE(f.auditRemarks(), QStringList({QStringLiteral("1001|Fixed Asset|Added the sign-in of 1002 (right codes S/F)"),
                                                QStringLiteral("1001|Fixed Asset|Reset the password of 1002"),
                                                QStringLiteral("1001|Fixed Asset|Disabled the sign-in of 1002"),
                                                QStringLiteral("1001|Fixed Asset|Enabled the sign-in of 1002")}));
        // No password in any text the trail or a message holds.
        for (const QString& text : f.auditRemarks() + script.texts()) {
            QVERIFY(!text.contains(kPassword));
            QVERIFY(!text.contains(kNewPassword));
        }
    }

    // Refused changes show why and change nothing: no sign-in, no right
    // codes, no audit line.
    void refusedChangesChangeNothing_data() {
        // Action is add or reset; the code is typed for an add or chosen in the grid for a reset;
        // the password pair goes into the fields for an add and into the two input answers for a
        // reset.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::newRow("add: passwords differ")
            << "add" << "1002" << kPassword << kNewPassword << "The two passwords are not the same.";
        QTest::newRow("add: password too short")
            << "add" << "1002" << "short" << "short" << "The password must have at least 8 characters.";
        QTest::newRow("add: not on file")
            << "add" << "9999" << kPassword << kPassword << "No employee on file has the code 9999.";
        QTest::newRow("add: no code") << "add" << "" << kPassword << kPassword << "Please enter the employee code.";
        // 1003 gets its sign-in in the test body, so adding it again is refused.
        QTest::newRow("add: has a sign-in")
            << "add" << "1003" << kPassword << kPassword << "Employee 1003 already has a sign-in.";
        QTest::newRow("reset: passwords differ")
            << "reset" << "1003" << kNewPassword << kPassword << "The two passwords are not the same.";
        QTest::newRow("reset: password too short")
            << "reset" << "1003" << "short" << "short" << "The password must have at least 8 characters.";
    }
    void refusedChangesChangeNothing() {
        QFETCH(QString, action);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        Fixture f;
        // 1003 is given an S/S sign-in first, so the reset rows have a row to choose and the
        // duplicate add has one to meet.
        UserStore(f.t.db()).addSignIn(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("S"),
                                      QStringLiteral("S"), kPassword, kPassword);
        // Snapshots are taken before the dialog opens.
        const QStringList before = f.signInRows();
        const QStringList trail = f.auditRemarks();

        UiScript script;
        frmSignInAccounts w(f.t.db(), QStringLiteral("1001"));
        w.show();
        if (action == QLatin1String("add")) {
            // Every add uses the rights AA, so no refusal here can come from the right codes.
            fillNewSignIn(w, code, QStringLiteral("AA"), password, confirmation);
        } else {
            choose(w, code);
            script.answerInput(password).answerInput(confirmation);
            QTest::mouseClick(w.cmdResetPassword, Qt::LeftButton);
        }
        QCOMPARE(script.lastMessage().text, message);
        // Each refusal's message box carries the dialog's title.
        QCOMPARE(script.lastMessage().title, QStringLiteral("Sign-in Accounts"));
        QCOMPARE(f.signInRows(), before);
        QCOMPARE(f.auditRemarks(), trail);
        // Refused or not, both password fields end empty; a reset never types into them.
        QVERIFY(w.txtPassword->text().isEmpty() && w.txtConfirm->text().isEmpty());
    }

    // The last enabled administrator stays enabled; a disabled one is no
    // longer an administrator, so it can neither count nor make changes.
    void lastEnabledAdministratorStaysEnabled() {
        Fixture f;
        UiScript script;
        // %1 takes the code of the administrator being refused.
        const QString lastOne = QStringLiteral("%1 is the last administrator who can sign in; the sign-in stays enabled.");
        {
            frmSignInAccounts w(f.t.db(), QStringLiteral("1001"));
            w.show();
            choose(w, QStringLiteral("1001"));
            QTest::mouseClick(w.cmdDisable, Qt::LeftButton);
            // Disabling the only enabled administrator is refused, and it leaves no audit line.
            QCOMPARE(script.lastMessage().text, lastOne.arg(QStringLiteral("1001")));
            QCOMPARE(cell(w, QStringLiteral("1001"), frmSignInAccounts::ColStatus), QStringLiteral("Enabled"));
            QVERIFY(f.auditRemarks().isEmpty());

            // A second administrator: now the first may go.
            fillNewSignIn(w, QStringLiteral("1003"), QStringLiteral("AA"), kPassword, kPassword);
            // 1003, just added with rights A/A, is a second enabled administrator, so disabling
            // 1001 succeeds.
            choose(w, QStringLiteral("1001"));
            QTest::mouseClick(w.cmdDisable, Qt::LeftButton);
            QCOMPARE(script.lastMessage().text, QStringLiteral("The sign-in of 1001 has been disabled."));
            // The disabled administrator can change nothing more.
            choose(w, QStringLiteral("1003"));
            QTest::mouseClick(w.cmdDisable, Qt::LeftButton);
            // 1001 is now disabled, so this window, which acts as 1001, is refused.
            QCOMPARE(script.lastMessage().text, kOnlyAdministrators);
        }
        // A new window acting as 1003, now the only enabled administrator, cannot disable its own
        // sign-in.
        frmSignInAccounts w(f.t.db(), QStringLiteral("1003"));
        w.show();
        choose(w, QStringLiteral("1003"));
        QTest::mouseClick(w.cmdDisable, Qt::LeftButton);
        QCOMPARE(script.lastMessage().text, lastOne.arg(QStringLiteral("1003")));
        // 1003 still counts as an administrator after the refused disable.
        QVERIFY(UserStore(f.t.db()).isAdministrator(QStringLiteral("1003")));
        // A sign-in that is not an administrator's may always be disabled.
        UserStore(f.t.db()).addSignIn(QStringLiteral("1003"), QStringLiteral("1002"), QStringLiteral("S"),
                                      QStringLiteral("S"), kPassword, kPassword);
        // Store calls take the acting administrator's code first; here 1003 disables 1002.
        UserStore(f.t.db()).setDisabled(QStringLiteral("1003"), QStringLiteral("1002"), true);
        QVERIFY(!f.signsIn(QStringLiteral("1002"), kPassword));
        // 1003 still signs in, so disabling 1002 did not touch it.
        QVERIFY(f.signsIn(QStringLiteral("1003"), kPassword));
    }

    // Only an enabled administrator gets the dialog.
    void onlyAnAdministratorOpensTheDialog_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("opens");
        // Only A/A counts as an administrator: S/S and A/S are refused, and so is a disabled A/A.
        QTest::newRow("administrator") << "1001" << true;
        QTest::newRow("right codes S/S") << "1002" << false;
        QTest::newRow("right codes A/S") << "1003" << false;
        QTest::newRow("disabled administrator") << "1004" << false;
        QTest::newRow("no sign-in") << "9999" << false;
    }
    void onlyAnAdministratorOpensTheDialog() {
        QFETCH(QString, code);
        QFETCH(bool, opens);
        Fixture f;
        // 1004 is put on file here, with no middle name, so that it can be given a sign-in.
        f.t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName, FirstName) VALUES ('1004', 'Delgado', 'Teresa')"));
        UserStore users(f.t.db());
        const QString admin = QStringLiteral("1001");
        users.addSignIn(admin, QStringLiteral("1002"), QStringLiteral("S"), QStringLiteral("S"), kPassword, kPassword);
        users.addSignIn(admin, QStringLiteral("1003"), QStringLiteral("A"), QStringLiteral("S"), kPassword, kPassword);
        users.addSignIn(admin, QStringLiteral("1004"), QStringLiteral("A"), QStringLiteral("A"), kPassword, kPassword);
        users.setDisabled(admin, QStringLiteral("1004"), true);

        UiScript script;
        bool shown = false;
        script.onModal([&](QDialog& d) {
            // Records by object name whether the dialog shown is the accounts dialog, and accepts
            // it so that openSignInAccounts returns.
            shown = d.objectName() == QLatin1String("frmSignInAccounts");
            d.accept();
        });
        // The return value and the shown flag must agree: both are true only when the dialog
        // opened.
        QCOMPARE(openSignInAccounts(f.t.db(), code), opens);
        QCOMPARE(shown, opens);
        if (opens) {
            QVERIFY(script.messages().isEmpty());
        } else {
            // A refusal gives exactly one message, with a critical icon.
            QCOMPARE(script.texts(), QStringList{kOnlyAdministrators});
            QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
        }
    }
};

// QTEST_MAIN gives a main that builds a QApplication and runs each private slot of
// TestSignInAccounts.
QTEST_MAIN(TestSignInAccounts)
#include "tst_signinaccounts.moc"
