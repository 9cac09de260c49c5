/*
 * Drives the sign-in path end to end against a throwaway test database. clsCurrentUser::ShowMain
 * reads the connection file that TestDatabase::writeConfig writes, then shows the
 * first-administrator dialog when the sign-in tables are empty, or the sign-in dialog otherwise.
 * UiScript stands in for the user: handlers given to onModal answer the modal dialogs, queued
 * answerInput and cancelInput replies answer password prompts, and message boxes are kept for
 * messages(), texts() and lastMessage(). Some tests open a second connection with openAnother to
 * play another workstation. They then compare row snapshots taken before and after a refused save
 * to show that nothing was written.
 */
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QThread>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "FirstAdministrator.h"
#include "TestDatabase.h"
#include "platform/login/ConnectionConfig.h"
#include "platform/login/UserStore.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::UiScript;

namespace {
// Shared password for these tests; it holds a quote and a space, and the tests check that it never
// appears inside a stored hash.
const QString kPassword = QStringLiteral("Secret'pass 1");

// Answers the first-administrator dialog with a password and its confirmation; the reference cast
// throws std::bad_cast if the modal shown is any other dialog, so the test fails rather than
// filling the wrong form.
void fillAdministrator(QDialog& d, const QString& password, const QString& confirm) {
    first_administrator::give(dynamic_cast<frmFirstAdministrator&>(d), {.password = password, .confirm = confirm});
}

// Fills the code, last name and password of a dialog already in hand without saving it; callers
// click OK themselves so they can act between filling and saving.
void fillFirstAdministrator(frmFirstAdministrator& f, const QString& code, const QString& password) {
    first_administrator::fill(f, {.code = code, .lastName = QStringLiteral("Reyes"), .password = password});
}

// Adds one row to the employee file with bound parameters, so names need no quoting.
void addEmployee(TestDatabase& t, const QString& code, const QString& last, const QString& first,
                 const QString& middle) {
    t->exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName) "
                           "VALUES (:id, :last, :first, :middle)"),
            {{QStringLiteral(":id"), code},
             {QStringLiteral(":last"), last},
             {QStringLiteral(":first"), first},
             {QStringLiteral(":middle"), middle}});
}

// Every sign-in row as text, to show that nothing changed.
QStringList signInRows(TestDatabase& t) {
    QStringList rows;
    // Credential rows come first as code|hash|disabled, then rights rows as
    // code|right1|right2|last|first; both queries are ordered so that two snapshots compare line
    // by line.
    const RowSet c = t->query(QStringLiteral("SELECT EmployeeID, PasswordHash, Disabled FROM PASSWORD.tbUserCredential "
                                             "ORDER BY EmployeeID"));
    for (int i = 0; i < c.size(); ++i)
        rows << c.text(i, "EmployeeID") + QLatin1Char('|') + c.text(i, "PasswordHash") + QLatin1Char('|') +
                    c.text(i, "Disabled");
    const RowSet p = t->query(QStringLiteral("SELECT EmployeeID, right_code1, right_code2, LastName, FirstName "
                                             "FROM PASSWORD.TBPASSWORDMAIN ORDER BY EmployeeID, DepartmentID"));
    for (int i = 0; i < p.size(); ++i)
        rows << QStringList{p.text(i, "EmployeeID"), p.text(i, "right_code1"), p.text(i, "right_code2"),
                            p.text(i, "LastName"), p.text(i, "FirstName")}
                    .join(QLatin1Char('|'));
    return rows;
}

// Types ADM1 once, then tries each password in turn on the same dialog; the code field is not
// retyped, so every attempt uses ADM1.
void signIn(QDialog& d, const QStringList& passwords) {
    auto& f = dynamic_cast<frmLogin&>(d);
    QTest::keyClicks(f.txtEmployeeCode, QStringLiteral("ADM1"));
    for (const QString& password : passwords) {
        f.txtPassword->setText(password);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        // Once the dialog is hidden, no further password is set or clicked.
        if (!f.isVisible()) return;
    }
}
}  // namespace

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function, so each one first passes REQUIRE_TEST_BACKEND.
    void init() { REQUIRE_TEST_BACKEND(); }

    void firstSignInCreatesTheAdministrator() {
        TestDatabase t(false);
        // Writes the connection file so that ShowMain below opens this test's database.
        t.writeConfig();
        UiScript script;
        script.onModal([](QDialog& d) { fillAdministrator(d, kPassword, kPassword); });
        clsCurrentUser user;
        // Department under which the rights row is written; the query below looks for DepartmentID
        // 'FA'.
        user.PasswordDeptCode = QStringLiteral("FA");
        user.ShowMain();
        // With empty tables ShowMain shows the first-administrator dialog, and only that one
        // handler is given, yet the user ends up connected.
        QVERIFY(user.Connected);
        QCOMPARE(user.EmployeeCode, QStringLiteral("ADM1"));
        QCOMPARE(user.employeename, QStringLiteral("Dela Cruz, Ana"));
        QVERIFY(user.SQLConnection() != nullptr);

        const RowSet rights = t->query(QStringLiteral("SELECT right_code1, right_code2 FROM PASSWORD.TBPASSWORDMAIN "
                                                      "WHERE EmployeeID = 'ADM1' AND DepartmentID = 'FA'"));
        QCOMPARE(rights.size(), 1);
        QCOMPARE(rights.text(0, "right_code1"), QStringLiteral("A"));
        QCOMPARE(rights.text(0, "right_code2"), QStringLiteral("A"));
        // Every access type gets one granted row for ADM1; the first check keeps the equality from
        // passing with both counts at zero.
        QVERIFY(t.count(QStringLiteral("ACCESSTYPES")) > 0);
        QCOMPARE(t.count(QStringLiteral("access"), {{QStringLiteral("UserID"), QStringLiteral("ADM1")},
                                                   {QStringLiteral("CanAccess"), 1}}),
                 t.count(QStringLiteral("ACCESSTYPES")));
        // Only a salted Argon2id hash is stored.
        const QString stored = t->scalar(QStringLiteral("SELECT PasswordHash FROM PASSWORD.tbUserCredential")).toString();
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!stored.contains(kPassword));
        // The hash must still verify, so the checks above cannot pass by storing something
        // unrelated.
        QVERIFY(UserStore(t.db()).verify(QStringLiteral("ADM1"), kPassword));
    }

    void mismatchedConfirmationStoresNothing() {
        TestDatabase t(false);
        t.writeConfig();
        UiScript script;
        // The mismatch is reported while the dialog stays open, so the handler cancels it to let
        // ShowMain return.
        script.onModal([](QDialog& d) {
            fillAdministrator(d, kPassword, QStringLiteral("something else"));
            QVERIFY(d.isVisible());
            dynamic_cast<frmFirstAdministrator&>(d).cmdCancel->click();
        });
        clsCurrentUser user;
        user.ShowMain();
        // A cancelled first administrator leaves no connection and both sign-in tables empty.
        QVERIFY(!user.Connected);
        QCOMPARE(script.lastMessage().text, QStringLiteral("The two passwords are not the same."));
        QCOMPARE(t.count(QStringLiteral("PASSWORD.tbUserCredential")), 0);
        QCOMPARE(t.count(QStringLiteral("PASSWORD.TBPASSWORDMAIN")), 0);
    }

    void signInTakesTheRightPasswordAndRefusesAfterThreeWrongOnes() {
        TestDatabase t(false);
        // The administrator is created directly through UserStore, so ShowMain shows the sign-in
        // dialog rather than the first-administrator one.
        UserStore(t.db()).createAdministrator(QStringLiteral("ADM1"), QStringLiteral("Dela Cruz"),
                                              QStringLiteral("Ana"), kPassword);
        t.writeConfig();
        {
            // Each block has its own UiScript and clsCurrentUser, so the messages and connection
            // of one attempt do not carry into the next.
            UiScript script;
            script.onModal([](QDialog& d) { signIn(d, {QStringLiteral("wrong"), kPassword}); });
            clsCurrentUser user;
            user.ShowMain();
            QVERIFY(user.Connected);
            // One wrong password gives exactly one message; the right one then signs in.
            QCOMPARE(script.texts(), QStringList{QStringLiteral("Invalid employee code or password.")});
        }
        {
            UiScript script;
            script.onModal([](QDialog& d) {
                // Three wrong passwords, then the right one: the test expects three messages and
                // no connection, so the right password after the third failure does not sign in.
                signIn(d, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), kPassword});
            });
            clsCurrentUser user;
            user.ShowMain();
            QVERIFY(!user.Connected);
            QCOMPARE(script.messages().size(), 3);
        }
    }

    // The title bar shows "<hospital> - Sign In" whole: the dialog is as wide
    // as the title in a bold title-bar font, with room for the icon and the
    // window's buttons.
    void theTitleShowsWhole_data() {
        QTest::addColumn<QString>("company");
        QTest::newRow("demo hospital") << "Larkfield Valley Medical Center";
        QTest::newRow("long name") << "Larkfield Valley Medical Center and Teaching Hospital Foundation";
    }
    void theTitleShowsWhole() {
        QFETCH(QString, company);
        TestDatabase t(false);
        frmLogin login(t.db(), company);
        login.show();
        QCOMPARE(login.windowTitle(), company + QStringLiteral(" - Sign In"));
        // Title bars are measured in the font QApplication gives the QMdiSubWindowTitleBar class,
        // made bold.
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        // Four 24-pixel slots for the icon and the window's buttons, 96 pixels in all; a title 410
        // pixels wide needs a dialog at least 506 wide.
        const int iconAndButtons = 4 * 24;
        // On failure the message shows the dialog's actual width.
        QVERIFY2(login.width() >= QFontMetrics(titleFont).horizontalAdvance(login.windowTitle()) + iconAndButtons,
                 qPrintable(QString::number(login.width())));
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
    // Both spellings of either backend are taken; anything else is refused
    // with the value and the two allowed, before any database is opened.
    void connectionFileBackend_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("backend");
        QTest::newRow("SQLite") << "SQLite" << true << int(Backend::SQLite);
        // Surrounding spaces and letter case are ignored.
        QTest::newRow("sqlite") << " sqlite " << true << int(Backend::SQLite);
        QTest::newRow("PostgreSQL") << "PostgreSQL" << true << int(Backend::PostgreSQL);
        QTest::newRow("POSTGRESQL") << "POSTGRESQL" << true << int(Backend::PostgreSQL);
        // The backend column is unused for refused values; they are checked through ShowMain
        // instead.
        QTest::newRow("typo") << "Postgres" << false << 0;
        QTest::newRow("other product") << "MySQL" << false << 0;
        QTest::newRow("blank") << "" << false << 0;
    }
    void connectionFileBackend() {
        QFETCH(QString, value);
        QFETCH(bool, known);
        QFETCH(int, backend);
        QTemporaryDir folder;
        const QString ini = folder.filePath(QStringLiteral("connection.ini"));
        const QString dataFolder = folder.filePath(QStringLiteral("data"));
        {
            // The QSettings object is destroyed at the end of this block, which writes the file
            // before it is read back.
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Database/Backend"), value);
            settings.setValue(QStringLiteral("Database/Folder"), dataFolder);
        }
        // Points the configuration load at this file; the variable stays set in this process after
        // the test ends.
        qputenv("FIXEDASSET_CONFIG", ini.toLocal8Bit());
        // Accepted values only need to parse; no database is opened for them.
        if (known) {
            QCOMPARE(int(ConnectionConfig::load().backend), backend);
            return;
        }
        UiScript script;
        clsCurrentUser user;
        try {
            user.ShowMain();
            // Reaching this line means ShowMain returned normally; the refusal must come as a
            // DbError.
            QFAIL("an unknown backend was accepted");
        } catch (const DbError& e) {
            // The message quotes the trimmed value and the file's path with native separators, and
            // names both allowed spellings.
            QCOMPARE(e.message(), QStringLiteral("Unknown database backend \"%1\" in %2 (Backend=): use SQLite or "
                                                 "PostgreSQL")
                                      .arg(value.trimmed(), QDir::toNativeSeparators(ini)));
        }
        QVERIFY(!user.Connected);
        QVERIFY(user.SQLConnection() == nullptr);
        // The data folder is only named in the file; its absence shows that nothing was opened or
        // created before the refusal.
        QVERIFY(!QFileInfo::exists(dataFolder));
    }

    // PostgreSQL: a database name the server does not have is said once, in
    // plain words with what to do, and nobody is signed in.
    void aMissingServerDatabaseIsSaidInPlainWords() {
        // SQLite runs skip this test.
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("only a server can lack the named database");
        TestDatabase t(false);
        // writeConfig returns the path of the file it wrote; the database name in it is then
        // replaced with one the test server is expected not to have.
        const QString ini = t.writeConfig();
        {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Database/Name"), QStringLiteral("fa_no_such_database"));
        }
        UiScript script;
        clsCurrentUser user;
        user.ShowMain();
        QVERIFY(!user.Connected);
        QVERIFY(user.SQLConnection() == nullptr);
        // Exactly one message, so the failure is not reported twice.
        QCOMPARE(script.messages().size(), 1);
        const QString text = script.lastMessage().text;
        QVERIFY2(text.startsWith(QStringLiteral("The database \"fa_no_such_database\" does not exist on the PostgreSQL "
                                                "server %1 (port %2).")
                                     .arg(t.settings().host)
                                     .arg(t.settings().port)),
                 qPrintable(text));
        // The text must also name the user who should own the database and the path of the
        // connection file to change.
        QVERIFY2(text.contains(QStringLiteral("owned by the user ") + t.settings().user) && text.contains(ini),
                 qPrintable(text));
        QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
    }

    // A second first-administrator dialog, open on another workstation while
    // the first was saved, is refused and changes nothing: neither a second
    // administrator nor a new password for the first.
    void secondFirstAdministratorDialogIsRefused_data() {
        QTest::addColumn<QString>("secondCode");
        QTest::newRow("another code") << "ADM2";
        QTest::newRow("the same code") << "ADM1";
    }
    void secondFirstAdministratorDialogIsRefused() {
        QFETCH(QString, secondCode);
        TestDatabase t(false);
        // A second connection to the same database plays the other workstation.
        std::unique_ptr<Database> other = t.openAnother();
        UiScript script;
        frmFirstAdministrator first(t.db());
        frmFirstAdministrator second(*other);
        first.show();
        second.show();
        // Both dialogs are filled before either is saved, so the second has passed every check
        // made while typing.
        fillFirstAdministrator(first, QStringLiteral("ADM1"), kPassword);
        fillFirstAdministrator(second, secondCode, QStringLiteral("another password"));
        QTest::mouseClick(first.cmdOK, Qt::LeftButton);
        QCOMPARE(first.result(), int(QDialog::Accepted));
        // Snapshots are taken after the first save, so only the effect of the second save is
        // compared.
        const QStringList before = signInRows(t);
        const qint64 employees = t.count(QStringLiteral("tbEmployee"));
        const qint64 rights = t.count(QStringLiteral("access"));

        QTest::mouseClick(second.cmdOK, Qt::LeftButton);
        QCOMPARE(script.texts(), QStringList{QStringLiteral("A sign-in has already been set up on this database. "
                                                            "Sign in with your employee code and password.")});
        QVERIFY(second.alreadySetUp());
        QCOMPARE(second.result(), int(QDialog::Rejected));
        // With the same code ADM1, the hash is part of the snapshot, so a replaced password would
        // show here as well as in the verify below.
        QCOMPARE(signInRows(t), before);
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), employees);
        QCOMPARE(t.count(QStringLiteral("access")), rights);
        QVERIFY(UserStore(t.db()).verify(QStringLiteral("ADM1"), kPassword));
    }

    // The first-administrator dialog refused because another workstation set
    // one up meanwhile gives way to the sign-in dialog.
    void refusedFirstAdministratorSignsInAsUsual() {
        TestDatabase t(false);
        t.writeConfig();
        UiScript script;
        // Captures t by reference so the handler can open a second connection.
        script.onModal([&](QDialog& d) {
            auto& f = dynamic_cast<frmFirstAdministrator&>(d);
            fillFirstAdministrator(f, QStringLiteral("ADM2"), QStringLiteral("another password"));
            // Between filling and OK, another connection creates ADM1, as another workstation
            // would.
            std::unique_ptr<Database> other = t.openAnother();
            UserStore(*other).createAdministrator(QStringLiteral("ADM1"), QStringLiteral("Dela Cruz"),
                                                  QStringLiteral("Ana"), kPassword);
            // This OK is refused; the test expects the sign-in dialog next, answered by the second
            // handler with ADM1's password.
            QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        });
        script.onModal([](QDialog& d) { signIn(d, {kPassword}); });
        clsCurrentUser user;
        user.ShowMain();
        QVERIFY(user.Connected);
        QCOMPARE(user.EmployeeCode, QStringLiteral("ADM1"));
        // Only ADM1's credential exists; ADM2 was never saved.
        QCOMPARE(t.count(QStringLiteral("PASSWORD.tbUserCredential")), 1);
    }

    // Two workstations saving the first administrator at the same moment:
    // the second save, made while the first one's transaction is still open,
    // waits for it and is then refused.
    void racingFirstAdministratorsCreateOne() {
        TestDatabase t(false);
        // The transaction stays open through the whole second save, so the first administrator's
        // rows exist but are not yet committed.
        Transaction first(t.db());
        UserStore(t.db()).createAdministrator(QStringLiteral("ADM1"), QStringLiteral("Reyes"), QStringLiteral("Ana"),
                                              kPassword);
        QString outcome;
        // outcome is written by the thread and read only after join, which orders the two.
        std::thread second([&] {
            try {
                // A connection belongs to the thread that opens it.
                std::unique_ptr<Database> db = t.openAnother();
                UserStore(*db).createAdministrator(QStringLiteral("ADM2"), QStringLiteral("Santos"),
                                                   QStringLiteral("Luz"), kPassword);
                outcome = QStringLiteral("created");
            } catch (const SignInRefused&) {
                outcome = QStringLiteral("refused");
            } catch (const DbError& e) {
                // Any other database error keeps its message, so a failure prints that text in the
                // QCOMPARE instead of a bare mismatch.
                outcome = e.message();
            }
        });
        QThread::msleep(500);   // let the second save reach the database
        // The commit lets the waiting save go on; it must then see ADM1 and refuse.
        first.commit();
        second.join();
        QCOMPARE(outcome, QStringLiteral("refused"));
        QCOMPARE(t.count(QStringLiteral("PASSWORD.tbUserCredential")), 1);
        QCOMPARE(t.count(QStringLiteral("PASSWORD.TBPASSWORDMAIN")), 1);
        // Still one employee row, so the refused save added none.
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 1);
    }

    // An administrator whose code is on file takes the employee file's name,
    // whatever was typed; the dialog shows that name and locks it. A code not
    // on file asks for the name.
    void firstAdministratorOnFileTakesTheFilesName() {
        TestDatabase t(false);
        // Employee 1003 is on file before any sign-in exists.
        addEmployee(t, QStringLiteral("1003"), QStringLiteral("Castillo"), QStringLiteral("Ramon"),
                    QStringLiteral("Dizon"));
        t.writeConfig();
        UiScript script;
        script.onModal([](QDialog& d) {
            auto& f = dynamic_cast<frmFirstAdministrator&>(d);
            QTest::keyClicks(f.txtEmployeeCode, QStringLiteral("1003"));
            QCOMPARE(f.txtLastName->text(), QStringLiteral("Castillo"));
            QCOMPARE(f.txtFirstName->text(), QStringLiteral("Ramon"));
            QVERIFY(f.txtLastName->isReadOnly() && f.txtFirstName->isReadOnly());
            // Another code: the name is asked for again.
            QTest::keyClick(f.txtEmployeeCode, Qt::Key_4);
            QVERIFY(f.txtLastName->text().isEmpty() && !f.txtLastName->isReadOnly());
            QVERIFY(f.txtFirstName->text().isEmpty() && !f.txtFirstName->isReadOnly());
            // Backspace returns the code to 1003; the typing below expects the name to be filled
            // and locked again.
            QTest::keyClick(f.txtEmployeeCode, Qt::Key_Backspace);
            QTest::keyClicks(f.txtLastName, QStringLiteral("Reyes"));   // locked: nothing typed
            QTest::keyClicks(f.txtPassword, kPassword);
            QTest::keyClicks(f.txtConfirm, kPassword);
            QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        });
        clsCurrentUser user;
        user.ShowMain();
        QVERIFY(user.Connected);
        // The display name is "Last, First Middle" and includes the middle name, though the dialog
        // showed only the last and first names.
        QCOMPARE(user.employeename, QStringLiteral("Castillo, Ramon Dizon"));
        // The save went through with no message box at all.
        QCOMPARE(script.messages().size(), 0);
        const RowSet row = t->query(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PASSWORD.TBPASSWORDMAIN "
                                                   "WHERE EmployeeID = '1003'"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(row.text(0, "LastName") + QLatin1Char('|') + row.text(0, "FirstName") + QLatin1Char('|') +
                     row.text(0, "MiddleName"),
                 QStringLiteral("Castillo|Ramon|Dizon"));
        // Still one employee, so the administrator reused the existing record.
        QCOMPARE(t.count(QStringLiteral("tbEmployee")), 1);
    }

    // The store itself takes the file's name over a typed one (a caller that
    // skips the dialog's lookup), and leaves the employee record as it was.
    void firstAdministratorStoreIgnoresTypedNameOfAnEmployeeOnFile() {
        TestDatabase t(false);
        addEmployee(t, QStringLiteral("1003"), QStringLiteral("Castillo"), QStringLiteral("Ramon"),
                    QStringLiteral("Dizon"));
        UserStore users(t.db());
        // The last and first names typed here differ from those on file; the file's names are
        // kept.
        users.createAdministrator(QStringLiteral("1003"), QStringLiteral("Reyes"), QStringLiteral("Ana"), kPassword);
        QCOMPARE(users.displayName(QStringLiteral("1003")), QStringLiteral("Castillo, Ramon Dizon"));
        // The employee record's last name is left unchanged.
        QCOMPARE(t->scalar(QStringLiteral("SELECT LastName FROM tbEmployee WHERE EmpNum = '1003'")).toString(),
                 QStringLiteral("Castillo"));
    }
};

// QTEST_MAIN gives a main that builds a QApplication and runs each private slot of TestLogin.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
