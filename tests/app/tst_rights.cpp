/*
 * Tests three ways the program answers rights questions. clsUserAccess loads one user's rows from
 * the access table, and the spFA_Load_UserAccess procedure can list them by class.
 * clsProgramSetting loads tbProgramSetting and answers settings by their text ids.
 * UserSettingsAllowed checks the two right codes in PASSWORD.TBPASSWORDMAIN. The loaders read
 * through runtime().gConnection, so each test points it at its own TestDatabase before loading. A
 * UiScript created before the call records any message box in place of showing it.
 */
#include <QTest>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "app/SystemSettingsGate.h"
#include "core/clsProgramSetting.h"
#include "core/clsUserAccess.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::UiScript;

namespace {

void grant(TestDatabase& t, const QString& user, const QString& accessId, int canAccess) {
    t->exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) VALUES (:u, :a, :c)"),
            {{QStringLiteral(":u"), user}, {QStringLiteral(":a"), accessId}, {QStringLiteral(":c"), canAccess}});
}

// Reads the AccessID column of every row and sorts it, so the comparisons do not depend on the
// order the procedure returns rows in. An empty RowSet gives an empty list.
QStringList ids(const RowSet& rows) {
    QStringList result;
    for (int i = 0; i < rows.size(); ++i) result << rows.text(i, QStringLiteral("AccessID"));
    result.sort();
    return result;
}

}  // namespace

class TestRights : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test: the test is skipped or stopped when no backend is set up, then the
    // runtime state is reset so no earlier test's globals are seen.
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
    }
    // Runs after each test, when the local TestDatabase that gConnection was pointed at has
    // already been destroyed.
    void cleanup() { resetRuntime(); }

    // ---- User rights --------------------------------------------------------

    void rightsAreAnsweredAsStoredForOneUser() {
        TestDatabase t;
        // LoadSettings reads through this global connection, so it must be set before the first
        // load.
        runtime().gConnection = &t.db();
        grant(t, QStringLiteral("1007"), QStringLiteral("1"), 1);
        grant(t, QStringLiteral("1007"), QStringLiteral("2"), 0);
        grant(t, QStringLiteral("1007"), QStringLiteral("15"), 1);
        grant(t, QStringLiteral("1008"), QStringLiteral("3"), 1);

        clsUserAccess rights;
        rights.LoadSettings(QStringLiteral("1007"));
        QVERIFY(rights.CanAccess(QStringLiteral("1")));
        QVERIFY(!rights.CanAccess(QStringLiteral("2")));    // stored as not granted
        QVERIFY(rights.CanAccess(QStringLiteral("15")));
        QVERIFY(!rights.CanAccess(QStringLiteral("3")));    // another user's right
        QVERIFY(!rights.CanAccess(QStringLiteral("01")));   // ids compare as text
        // A trailing blank makes a different id: access ids are not trimmed, unlike the user id
        // passed to the procedure.
        QVERIFY(!rights.CanAccess(QStringLiteral("1 ")));

        // Loading another user keeps nothing of the first.
        rights.LoadSettings(QStringLiteral("1008"));
        QVERIFY(rights.CanAccess(QStringLiteral("3")));
        QVERIFY(!rights.CanAccess(QStringLiteral("1")));
        QVERIFY(!rights.CanAccess(QStringLiteral("15")));
        // A user with no rows loads without an error and grants nothing.
        rights.LoadSettings(QStringLiteral("nobody"));
        QVERIFY(!rights.CanAccess(QStringLiteral("3")));
    }

    void aFailedLoadLeavesNoRights() {
        TestDatabase t;
        runtime().gConnection = &t.db();
        grant(t, QStringLiteral("1007"), QStringLiteral("1"), 1);
        clsUserAccess rights;
        rights.LoadSettings(QStringLiteral("1007"));
        QVERIFY(rights.CanAccess(QStringLiteral("1")));
        t->exec(QStringLiteral("DROP TABLE access"));
        QVERIFY_THROWS_EXCEPTION(DbError, rights.LoadSettings(QStringLiteral("1007")));
        QVERIFY(!rights.CanAccess(QStringLiteral("1")));
    }

    void theProcedureListsOneClassOrAll() {
        TestDatabase t;
        // Purchasing (10): 1, 2, 23; master files (30): 6, 8; one user each.
        for (const char* id : {"1", "2", "23", "6", "8"}) grant(t, QStringLiteral("1007"), QLatin1String(id), 1);
        grant(t, QStringLiteral("1008"), QStringLiteral("1"), 1);

        // With only the user id, every right of that user is listed; a second argument limits the
        // list to one class, and a class with no rights gives an empty list.
        QCOMPARE(ids(t->call(QStringLiteral("spFA_Load_UserAccess"), {QStringLiteral("1007")})),
                 QStringList({"1", "2", "23", "6", "8"}));
        QCOMPARE(ids(t->call(QStringLiteral("spFA_Load_UserAccess"), {QStringLiteral("1007"), QStringLiteral("10")})),
                 QStringList({"1", "2", "23"}));
        QCOMPARE(ids(t->call(QStringLiteral("spFA_Load_UserAccess"), {QStringLiteral("1007"), QStringLiteral("30")})),
                 QStringList({"6", "8"}));
        QCOMPARE(ids(t->call(QStringLiteral("spFA_Load_UserAccess"), {QStringLiteral("1007"), QStringLiteral("50")})),
                 QStringList());
        // A null second argument lists the same as leaving it out.
        QCOMPARE(ids(t->call(QStringLiteral("spFA_Load_UserAccess"), {QStringLiteral("1008"), QString()})),
                 QStringList({"1"}));
        // Trailing blanks of the id are not part of it.
        QCOMPARE(ids(t->call(QStringLiteral("spFA_Load_UserAccess"), {QStringLiteral("1008  ")})),
                 QStringList({"1"}));
        // The procedure's rows also carry the CanAccess flag as stored.
        const RowSet rows = t->call(QStringLiteral("spFA_Load_UserAccess"), {QStringLiteral("1008")});
        QCOMPARE(rows.value(0, QStringLiteral("CanAccess")).toInt(), 1);
    }

    // ---- Program settings -----------------------------------------------------

    void settingsAreReadByIdAsText() {
        TestDatabase t;
        runtime().gConnection = &t.db();
        t->exec(QStringLiteral("UPDATE tbProgramSetting SET settingStatus = '0' WHERE settingID = '25'"));
        t->exec(QStringLiteral("UPDATE tbProgramSetting SET settingStatus = '1' WHERE settingID = '38'"));
        t->exec(QStringLiteral("UPDATE tbProgramSetting SET settingStatus = NULL WHERE settingID = '16'"));
        t->exec(QStringLiteral("DELETE FROM tbProgramSetting WHERE settingID = '39'"));

        UiScript script;
        clsProgramSetting settings;
        settings.LoadProgamSetting();
        QVERIFY(!settings.CanAccess(QStringLiteral("25")));
        QCOMPARE(settings.programSettingvalue(QStringLiteral("25")), QStringLiteral("0"));
        QVERIFY(settings.CanAccess(QStringLiteral("38")));
        QCOMPARE(settings.programSettingvalue(QStringLiteral("38")), QStringLiteral("1"));
        // A setting without a status is on.
        QVERIFY(settings.CanAccess(QStringLiteral("16")));
        QCOMPARE(settings.programSettingvalue(QStringLiteral("16")), QStringLiteral("1"));
        // A setting that is not there is off and has no text.
        QVERIFY(!settings.CanAccess(QStringLiteral("39")));
        QCOMPARE(settings.programSettingvalue(QStringLiteral("39")), QString());
        // "038" is not found although "38" is: settings are looked up by exact text.
        QVERIFY(!settings.CanAccess(QStringLiteral("038")));
        QCOMPARE(script.messages().size(), 0);
    }

    void aStatusThatIsNoTruthValueStopsTheLoadAtItsRow() {
        TestDatabase t;
        runtime().gConnection = &t.db();
        // Empties the table first, so only these three rows are read. For example, 25 loads as on,
        // 26 holds 'yes' and stops the load, and 27 is left unread.
        t->exec(QStringLiteral("DELETE FROM tbProgramSetting"));
        t->exec(QStringLiteral("INSERT INTO tbProgramSetting (settingID, settingStatus) VALUES ('25', '1')"));
        t->exec(QStringLiteral("INSERT INTO tbProgramSetting (settingID, settingStatus) VALUES ('26', 'yes')"));
        t->exec(QStringLiteral("INSERT INTO tbProgramSetting (settingID, settingStatus) VALUES ('27', '1')"));

        UiScript script;
        clsProgramSetting settings;
        settings.LoadProgamSetting();
        // The stop is reported as one message with the program's title and an Ok button, and the
        // load does not go on.
        QCOMPARE(script.texts(), QStringList({"Error Loading Program Setting"}));
        QCOMPARE(script.lastMessage().title, QStringLiteral("FixedAsset"));
        QCOMPARE(script.lastMessage().buttons, ui::Buttons::Ok);
        QVERIFY(settings.CanAccess(QStringLiteral("25")));      // read before the bad row
        QVERIFY(!settings.CanAccess(QStringLiteral("26")));     // the bad row
        QCOMPARE(settings.programSettingvalue(QStringLiteral("26")), QString());
        QVERIFY(!settings.CanAccess(QStringLiteral("27")));     // never read
        QCOMPARE(script.messages().size(), 1);
    }

    void anUnreadableTableIsReportedOnce() {
        TestDatabase t;
        runtime().gConnection = &t.db();
        // Without the table, the load shows its one error message, and after it every lookup
        // answers off with no text.
        t->exec(QStringLiteral("DROP TABLE tbProgramSetting"));
        UiScript script;
        clsProgramSetting settings;
        settings.LoadProgamSetting();
        QVERIFY(!settings.CanAccess(QStringLiteral("25")));
        QCOMPARE(settings.programSettingvalue(QStringLiteral("16")), QString());
        QCOMPARE(script.texts(), QStringList(1, QStringLiteral("Error Loading Program Setting")));
    }

    // ---- Right codes for the user settings --------------------------------------

    void userSettingsNeedRightCodesAOrS_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QVariant>("code1");
        QTest::addColumn<QVariant>("code2");
        QTest::addColumn<bool>("allowed");
        // A default QVariant binds as SQL NULL for the right-code columns.
        const QVariant null;
        // Allowed only when both codes are upper-case A or S and the module is FA, 56 or 00. A
        // lower-case code, an F, a NULL or module 01 is refused.
        QTest::newRow("FA A A") << "FA" << QVariant("A") << QVariant("A") << true;
        QTest::newRow("FA S A") << "FA" << QVariant("S") << QVariant("A") << true;
        QTest::newRow("56 A S") << "56" << QVariant("A") << QVariant("S") << true;
        QTest::newRow("00 S S") << "00" << QVariant("S") << QVariant("S") << true;
        QTest::newRow("FA A F") << "FA" << QVariant("A") << QVariant("F") << false;
        QTest::newRow("FA F A") << "FA" << QVariant("F") << QVariant("A") << false;
        QTest::newRow("FA A null") << "FA" << QVariant("A") << null << false;
        QTest::newRow("FA null null") << "FA" << null << null << false;
        QTest::newRow("FA lower-case a a") << "FA" << QVariant("a") << QVariant("a") << false;
        QTest::newRow("other module A A") << "01" << QVariant("A") << QVariant("A") << false;
    }
    void userSettingsNeedRightCodesAOrS() {
        QFETCH(QString, module);
        QFETCH(QVariant, code1);
        QFETCH(QVariant, code2);
        QFETCH(bool, allowed);
        TestDatabase t;
        runtime().gConnection = &t.db();
        // Stores one row for employee 1007 with the row's module as DepartmentID and its two
        // codes.
        t->exec(QStringLiteral("INSERT INTO PASSWORD.TBPASSWORDMAIN "
                               "(EmployeeID, DepartmentID, right_code1, right_code2) VALUES ('1007', :m, :c1, :c2)"),
                {{QStringLiteral(":m"), module}, {QStringLiteral(":c1"), code1}, {QStringLiteral(":c2"), code2}});
        UiScript script;
        // The code is used trimmed.
        QCOMPARE(UserSettingsAllowed(QStringLiteral("1007  "), QStringLiteral("the window's caption")), allowed);
        // A refusal shows exactly one critical message, titled with the caption passed in; an
        // allowed call shows none.
        if (allowed) {
            QCOMPARE(script.messages().size(), 0);
        } else {
            QCOMPARE(script.messages().size(), 1);
            QCOMPARE(script.lastMessage().text, QStringLiteral("You dont have rights for User Settings."));
            QCOMPARE(script.lastMessage().title, QStringLiteral("the window's caption"));
            QCOMPARE(script.lastMessage().icon, ui::Icon::Critical);
        }
    }
};

// QTEST_MAIN builds the application object and runs each private slot as a test. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRights)
#include "tst_rights.moc"
