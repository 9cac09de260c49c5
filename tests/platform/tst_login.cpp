#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TestDatabase.h"
#include "platform/login/UserStore.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::UiScript;

namespace {
const QString kPassword = QStringLiteral("Secret'pass 1");

void fillAdministrator(QDialog& d, const QString& password, const QString& confirm) {
    auto& f = dynamic_cast<frmFirstAdministrator&>(d);
    QTest::keyClicks(f.txtEmployeeCode, QStringLiteral("ADM1"));
    QTest::keyClicks(f.txtLastName, QStringLiteral("Dela Cruz"));
    QTest::keyClicks(f.txtFirstName, QStringLiteral("Ana"));
    QTest::keyClicks(f.txtPassword, password);
    QTest::keyClicks(f.txtConfirm, confirm);
    QTest::mouseClick(f.cmdOK, Qt::LeftButton);
}

void signIn(QDialog& d, const QStringList& passwords) {
    auto& f = dynamic_cast<frmLogin&>(d);
    QTest::keyClicks(f.txtEmployeeCode, QStringLiteral("ADM1"));
    for (const QString& password : passwords) {
        f.txtPassword->setText(password);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        if (!f.isVisible()) return;
    }
}
}  // namespace

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    void firstSignInCreatesTheAdministrator() {
        TestDatabase t(false);
        t.writeConfig();
        UiScript script;
        script.onModal([](QDialog& d) { fillAdministrator(d, kPassword, kPassword); });
        clsCurrentUser user;
        user.PasswordDeptCode = QStringLiteral("FA");
        user.ShowMain();
        QVERIFY(user.Connected);
        QCOMPARE(user.EmployeeCode, QStringLiteral("ADM1"));
        QCOMPARE(user.employeename, QStringLiteral("Dela Cruz, Ana"));
        QVERIFY(user.SQLConnection() != nullptr);

        const RowSet rights = t->query(QStringLiteral("SELECT right_code1, right_code2 FROM PASSWORD.TBPASSWORDMAIN "
                                                      "WHERE EmployeeID = 'ADM1' AND DepartmentID = 'FA'"));
        QCOMPARE(rights.size(), 1);
        QCOMPARE(rights.text(0, "right_code1"), QStringLiteral("A"));
        QCOMPARE(rights.text(0, "right_code2"), QStringLiteral("A"));
        QVERIFY(t.count(QStringLiteral("ACCESSTYPES")) > 0);
        QCOMPARE(t.count(QStringLiteral("access"), {{QStringLiteral("UserID"), QStringLiteral("ADM1")},
                                                   {QStringLiteral("CanAccess"), 1}}),
                 t.count(QStringLiteral("ACCESSTYPES")));
        // Only a salted Argon2id hash is stored.
        const QString stored = t->scalar(QStringLiteral("SELECT PasswordHash FROM PASSWORD.tbUserCredential")).toString();
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!stored.contains(kPassword));
        QVERIFY(UserStore(t.db()).verify(QStringLiteral("ADM1"), kPassword));
    }

    void mismatchedConfirmationStoresNothing() {
        TestDatabase t(false);
        t.writeConfig();
        UiScript script;
        script.onModal([](QDialog& d) {
            fillAdministrator(d, kPassword, QStringLiteral("something else"));
            QVERIFY(d.isVisible());
            dynamic_cast<frmFirstAdministrator&>(d).cmdCancel->click();
        });
        clsCurrentUser user;
        user.ShowMain();
        QVERIFY(!user.Connected);
        QCOMPARE(script.lastMessage().text, QStringLiteral("The two passwords are not the same."));
        QCOMPARE(t.count(QStringLiteral("PASSWORD.tbUserCredential")), 0);
        QCOMPARE(t.count(QStringLiteral("PASSWORD.TBPASSWORDMAIN")), 0);
    }

    void signInTakesTheRightPasswordAndRefusesAfterThreeWrongOnes() {
        TestDatabase t(false);
        UserStore(t.db()).createAdministrator(QStringLiteral("ADM1"), QStringLiteral("Dela Cruz"),
                                              QStringLiteral("Ana"), kPassword);
        t.writeConfig();
        {
            UiScript script;
            script.onModal([](QDialog& d) { signIn(d, {QStringLiteral("wrong"), kPassword}); });
            clsCurrentUser user;
            user.ShowMain();
            QVERIFY(user.Connected);
            QCOMPARE(script.texts(), QStringList{QStringLiteral("Invalid employee code or password.")});
        }
        {
            UiScript script;
            script.onModal([](QDialog& d) {
                signIn(d, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), kPassword});
            });
            clsCurrentUser user;
            user.ShowMain();
            QVERIFY(!user.Connected);
            QCOMPARE(script.messages().size(), 3);
        }
    }

    void passwordRecheck() {
        TestDatabase t(false);
        UserStore(t.db()).createAdministrator(QStringLiteral("ADM1"), QStringLiteral("Dela Cruz"),
                                              QStringLiteral("Ana"), kPassword);
        t.writeConfig();
        UiScript script;
        script.onModal([](QDialog& d) { signIn(d, {kPassword}); });
        clsCurrentUser user;
        user.ShowMain();
        QVERIFY(user.Connected);
        script.answerInput(kPassword).answerInput(QStringLiteral("nope")).cancelInput();
        QVERIFY(user.checkusersettings());
        QVERIFY(!user.checkusersettings());
        QVERIFY(!user.checkusersettings());
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
