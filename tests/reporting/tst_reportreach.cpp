#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "ReportTestKit.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "platform/db/ReportQuery.h"
#include "platform/db/ReportRole.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"

using namespace fa;
using fa::ui::Icon;
using fa::ui::UiScript;

// A report file in the customised folder runs for every user who prints it:
// whatever its query tries, it only reads, for a limited time, and leaves
// nothing behind on the connection.

namespace {

QString reportFile(const QString& query) {
    return QStringLiteral("[report]\ntitle: Reach\n[query]\n%1\n[columns]\ncolumn: A | A | 40\n").arg(query);
}

// A statement on the server's maintenance database (or on `database`), as
// its administrator.
QString asAdministrator(const QString& sql, const QString& database = QStringLiteral("postgres")) {
    static int counter = 0;
    const QString name = QStringLiteral("reach-admin-%1").arg(++counter);
    QString error;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setHostName(qEnvironmentVariable("FA_PG_HOST"));
        admin.setPort(qEnvironmentVariableIntValue("FA_PG_PORT"));
        admin.setUserName(qEnvironmentVariable("FA_PG_USER", QStringLiteral("postgres")));
        admin.setDatabaseName(database);
        if (!admin.open()) {
            error = admin.lastError().text();
        } else {
            QSqlQuery q(admin);
            if (!q.exec(sql)) error = q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// A database owned by a user of its own, as a site sets it up; dropped after.
class SiteDatabase {
public:
    explicit SiteDatabase(bool mayCreateRoles) {
        static int counter = 0;
        const QString id = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        m_user = QStringLiteral("fa_site_") + id;
        m_name = QStringLiteral("fa_sitedb_") + id;
        m_error = asAdministrator(QStringLiteral("CREATE ROLE %1 LOGIN %2")
                                      .arg(m_user, mayCreateRoles ? QStringLiteral("CREATEROLE") : QString()));
        if (m_error.isEmpty()) m_error = asAdministrator(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(m_name, m_user));
    }
    ~SiteDatabase() {
        m_db.reset();
        asAdministrator(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        asAdministrator(QStringLiteral("DROP ROLE IF EXISTS %1").arg(reportRoleName(m_name)));
        asAdministrator(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_user));
    }
    QString error() const { return m_error; }
    QString user() const { return m_user; }
    QString name() const { return m_name; }
    QString role() const { return reportRoleName(m_name); }
    // Signs in as the site's user: the program's start, schema check included.
    Database& open() {
        m_db = std::make_unique<Database>();
        ConnectionSettings s;
        s.backend = Backend::PostgreSQL;
        s.host = qEnvironmentVariable("FA_PG_HOST");
        s.port = qEnvironmentVariableIntValue("FA_PG_PORT");
        s.databaseName = m_name;
        s.user = m_user;
        s.loadDemoData = false;
        m_db->open(s);
        return *m_db;
    }

private:
    QString m_user, m_name, m_error;
    std::unique_ptr<Database> m_db;
};

}  // namespace

class TestReportReach : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
    QString m_reports;

    bool postgres() const { return TestDatabase::backend() == Backend::PostgreSQL; }

    // Prints the customised report NAME.rpt with `query`; true when it opened.
    bool print(const QString& name, const QString& query, UiScript& ui) {
        reporttest::writeFile(m_reports + QStringLiteral("/customised/") + name + QStringLiteral(".rpt"), reportFile(query));
        const qsizetype before = ui.messages().size();
        OpenMainReport(m_reports + u'/' + name + QStringLiteral(".rpt"), {});
        if (!runtime().gReportOpened) {
            // The refusal names the report.
            [&] {
                QCOMPARE(ui.messages().size(), before + 1);
                QCOMPARE(ui.lastMessage().icon, Icon::Critical);
                QVERIFY2(ui.lastMessage().text.contains(name + QStringLiteral(".rpt: ")), qPrintable(ui.lastMessage().text));
            }();
        }
        return runtime().gReportOpened;
    }

    // A normal report still prints on the connection, which writes again.
    void connectionStillServes(Database& db) {
        UiScript ui;
        QVERIFY2(print(QStringLiteral("Plain"), QStringLiteral("SELECT Remarks AS A FROM tbFaUserLogs ORDER BY Remarks"), ui),
                 qPrintable(ui.texts().join(u'\n')));
        QCOMPARE(runtime().gReport->rows().text(0, 0), QStringLiteral("kept"));
        QCOMPARE(db.exec(QStringLiteral("UPDATE tbFaUserLogs SET Module = 'FA' WHERE Remarks = 'kept'")), 1);
    }

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        reporttest::useTemporaryHome(m_home);
        m_db = std::make_unique<TestDatabase>(false);
        m_db->db().exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) "
                                       "VALUES ('1001', 'FA', 'kept', '2024-01-01 08:00:00')"));
    }
    void init() {
        resetRuntime();
        runtime().gConnection = &m_db->db();
        m_reports = reporttest::makeReportsFolder(m_dir);
    }
    void cleanup() {
        setReportTimeLimitForTests(0);
        resetRuntime();
    }
    void cleanupTestCase() { m_db.reset(); }

    // Another workstation's connection is neither ended nor interrupted,
    // also when the query first tries to set the role back to the
    // program's user (directly, or through a query in a text).
    void otherConnectionsAreOutOfReach_data() {
        QTest::addColumn<QString>("query");   // PID: the other connection's server process
        QTest::newRow("end it") << "SELECT CAST(pg_terminate_backend(PID) AS TEXT) AS A";
        QTest::newRow("cancel its statement") << "SELECT CAST(pg_cancel_backend(PID) AS TEXT) AS A";
        QTest::newRow("role set back first")
            << "SELECT set_config('role', 'none', true) AS R, CAST(pg_terminate_backend(PID) AS TEXT) AS A";
        QTest::newRow("session user first")
            << "SELECT set_config('session_authorization', session_user, true) AS R, "
               "CAST(pg_terminate_backend(PID) AS TEXT) AS A";
        QTest::newRow("role set back inside a query text")
            << "SELECT CAST(query_to_xml('SELECT set_config(''role'', ''none'', true), "
               "pg_terminate_backend(PID)', true, false, '') AS TEXT) AS A";
    }
    void otherConnectionsAreOutOfReach() {
        if (!postgres()) QSKIP("A SQLite connection has no other connections to reach.");
        QFETCH(QString, query);
        auto other = m_db->openAnother();
        const QString pid = other->scalar(QStringLiteral("SELECT pg_backend_pid()")).toString();
        {
            UiScript ui;
            QVERIFY(!print(QStringLiteral("Reach"), query.replace(QStringLiteral("PID"), pid), ui));
        }
        // An ended connection leaves the server within moments.
        QTest::qWait(200);
        QCOMPARE(m_db->db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(:p AS integer)"),
                                   {{QStringLiteral(":p"), pid}}).toInt(), 1);
        other->begin();   // inside a transaction a lost connection is not opened again
        QCOMPARE(other->scalar(QStringLiteral("SELECT pg_backend_pid()")).toString(), pid);
        other->rollback();
        connectionStillServes(m_db->db());
    }

    // The report reads every suite table it needs, but never a password hash.
    void passwordHashesAreOutOfReach_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("opens");
        QTest::newRow("sign-in hashes") << "SELECT PasswordHash AS A FROM PASSWORD.tbUserCredential" << false;
        QTest::newRow("System page code") << "SELECT PasswordHash AS A FROM tbFASystemPassword" << false;
        QTest::newRow("hashes inside a query text")
            << "SELECT CAST(query_to_xml('SELECT PasswordHash FROM PASSWORD.tbUserCredential', true, false, '') AS TEXT) AS A"
            << false;
        QTest::newRow("users' names") << "SELECT EmployeeID AS A FROM PASSWORD.TBPASSWORDMAIN" << true;
        QTest::newRow("a view and the other suite schemas")
            << "SELECT e.EmpName AS A FROM vw_emp e, INVENTORY.tbInvSupplier s, PATIENT_DATA.tbHospitalInfo h, "
               "BUILD_FILE.tbDBImage i"
            << true;
    }
    void passwordHashesAreOutOfReach() {
        if (!postgres()) QSKIP("The SQLite files are the workstation's own: there is no server role.");
        QFETCH(QString, query);
        QFETCH(bool, opens);
        UiScript ui;
        QCOMPARE(print(QStringLiteral("Hashes"), query, ui), opens);
        if (!opens) QVERIFY2(ui.lastMessage().text.contains(QStringLiteral("permission denied")), qPrintable(ui.lastMessage().text));
    }

    // An advisory lock the report takes is gone when it ends: another
    // workstation takes it at once.
    void advisoryLocksEndWithTheReport_data() {
        QTest::addColumn<QString>("query");
        QTest::newRow("session lock") << "SELECT CAST(pg_advisory_lock(4711) AS TEXT) AS A";
        QTest::newRow("shared session lock, twice")
            << "SELECT CAST(pg_advisory_lock_shared(4711) AS TEXT) || CAST(pg_advisory_lock_shared(4711) AS TEXT) AS A";
        QTest::newRow("transaction lock") << "SELECT CAST(pg_advisory_xact_lock(4711) AS TEXT) AS A";
    }
    void advisoryLocksEndWithTheReport() {
        if (!postgres()) QSKIP("SQLite has no advisory locks.");
        QFETCH(QString, query);
        auto other = m_db->openAnother();
        for (const bool insideTransaction : {false, true}) {
            if (insideTransaction) m_db->db().begin();
            {
                UiScript ui;
                QVERIFY2(print(QStringLiteral("Lock"), query, ui), qPrintable(ui.texts().join(u'\n')));
            }
            QVERIFY2(other->scalar(QStringLiteral("SELECT pg_try_advisory_lock(4711)")).toBool(),
                     insideTransaction ? "inside a transaction" : "outside a transaction");
            other->exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
            if (insideTransaction) m_db->db().commit();
        }
    }

    // A query that would read without end is stopped at the time limit, with
    // a message naming the report; the connection works on as before, with
    // no limit left on its statements.
    void endlessReadingIsStopped_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("postgresOnly");
        QTest::newRow("recursion without end")
            << "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT COUNT(*) AS A FROM r" << false;
        QTest::newRow("sleep") << "SELECT CAST(pg_sleep(30) AS TEXT) AS A" << true;
        QTest::newRow("sleep after putting the limit off")
            << "SELECT set_config('statement_timeout', '0', true) AS R, CAST(pg_sleep(30) AS TEXT) AS A" << true;
    }
    void endlessReadingIsStopped() {
        QFETCH(QString, query);
        QFETCH(bool, postgresOnly);
        if (postgresOnly && !postgres()) QSKIP("PostgreSQL only.");
        setReportTimeLimitForTests(1000);
        QElapsedTimer clock;
        clock.start();
        {
            UiScript ui;
            QVERIFY(!print(QStringLiteral("Endless"), query, ui));
            QVERIFY2(ui.lastMessage().text.contains(
                         QStringLiteral("Endless.rpt: the report's query did not finish within 1 seconds and was stopped")),
                     qPrintable(ui.lastMessage().text));
        }
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        setReportTimeLimitForTests(0);
        if (postgres()) m_db->db().query(QStringLiteral("SELECT pg_sleep(1.2)"));
        connectionStillServes(m_db->db());
    }

    // A site whose database user may create roles: the schema update makes
    // the report role, grants it the reading of tables added later too, and
    // reports run under it without a word.
    void schemaUpdateMakesTheRole() {
        if (!postgres()) QSKIP("PostgreSQL only.");
        SiteDatabase site(true);
        QVERIFY2(site.error().isEmpty(), qPrintable(site.error()));
        Database& db = site.open();
        QCOMPARE(readyReportRole(db), site.role());
        runtime().gConnection = &db;
        {
            UiScript ui;
            QVERIFY2(print(QStringLiteral("Who"), QStringLiteral("SELECT CAST(current_user AS TEXT) AS A"), ui),
                     qPrintable(ui.texts().join(u'\n')));
            QCOMPARE(runtime().gReport->rows().text(0, 0), site.role());
            QVERIFY(ui.messages().isEmpty());
            QVERIFY(!print(QStringLiteral("Hashes"), QStringLiteral("SELECT PasswordHash AS A FROM PASSWORD.tbUserCredential"), ui));
        }
        // A table as a later migration adds one.
        db.exec(QStringLiteral("CREATE TABLE INVENTORY.tbLater (A TEXT)"));
        Database& again = site.open();
        runtime().gConnection = &again;
        UiScript ui;
        QVERIFY2(print(QStringLiteral("Later"), QStringLiteral("SELECT A FROM INVENTORY.tbLater"), ui),
                 qPrintable(ui.texts().join(u'\n')));
        QVERIFY(ui.messages().isEmpty());
    }

    // A site whose database user may not create roles: reports still run,
    // the user is told once in one short line, and the log names the step
    // of the README that is missing; after the administrator did it, the
    // next start makes the role ready.
    void withoutTheRoleTheMissingStepIsNamed() {
        if (!postgres()) QSKIP("PostgreSQL only.");
        SiteDatabase site(false);
        QVERIFY2(site.error().isEmpty(), qPrintable(site.error()));
        const QString role = site.role();
        const QString create = QStringLiteral("CREATE ROLE \"%1\" NOLOGIN;").arg(role);
        const QString grant = QStringLiteral("GRANT \"%1\" TO \"%2\";").arg(role, site.user());
        const QString who = QStringLiteral("SELECT CAST(current_user AS TEXT) AS A");

        const QString notice = QStringLiteral("Reports run without their read-only database role. Please contact EDP.");
        const auto logged = [](const QString& pattern) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption));
        };
        runtime().gConnection = &site.open();
        QVERIFY(readyReportRole(*runtime().gConnection).isEmpty());
        {
            UiScript ui;
            logged(QStringLiteral("\"%1\" may not create roles.*\"Connection settings\".*")
                       .arg(site.user()) + QRegularExpression::escape(create + u'\n' + grant));
            QVERIFY2(print(QStringLiteral("Who"), who, ui), qPrintable(ui.texts().join(u'\n')));
            QCOMPARE(runtime().gReport->rows().text(0, 0), site.user());
            QCOMPARE(ui.messages().size(), 1);
            QCOMPARE(ui.lastMessage().text, notice);
            QCOMPARE(ui.lastMessage().icon, Icon::Information);
            QVERIFY(print(QStringLiteral("Who"), who, ui));
            QCOMPARE(ui.messages().size(), 1);   // once
        }

        // The administrator creates the role but forgets the member.
        QCOMPARE(asAdministrator(create.chopped(1)), QString());
        runtime().gConnection = &site.open();
        {
            UiScript ui;
            logged(QStringLiteral("^(?!.*CREATE ROLE).*") + QRegularExpression::escape(grant));
            QVERIFY(print(QStringLiteral("Who"), who, ui));
            QCOMPARE(ui.messages().size(), 1);
            QCOMPARE(ui.lastMessage().text, notice);
        }

        QCOMPARE(asAdministrator(grant.chopped(1)), QString());
        runtime().gConnection = &site.open();
        QCOMPARE(readyReportRole(*runtime().gConnection), role);
        UiScript ui;
        QVERIFY(print(QStringLiteral("Who"), who, ui));
        QCOMPARE(runtime().gReport->rows().text(0, 0), role);
        QVERIFY(ui.messages().isEmpty());
    }

    // A user who is no member of a role that has all its rights (the grant
    // taken back after the set-up): one who may not make itself a member
    // is told once in the same line, the log names the grant, and reports
    // run with the user's rights instead of failing; one who may create
    // roles becomes a member again and reports run under the role.
    void aUserOutsideTheRoleIsToldOrJoinsIt_data() {
        QTest::addColumn<bool>("mayCreateRoles");
        QTest::newRow("may not create roles") << false;
        QTest::newRow("may create roles") << true;
    }
    void aUserOutsideTheRoleIsToldOrJoinsIt() {
        QFETCH(bool, mayCreateRoles);
        if (!postgres()) QSKIP("PostgreSQL only.");
        SiteDatabase site(mayCreateRoles);
        QVERIFY2(site.error().isEmpty(), qPrintable(site.error()));
        const QString role = site.role();
        const QString grant = QStringLiteral("GRANT \"%1\" TO \"%2\"").arg(role, site.user());
        if (!mayCreateRoles) QCOMPARE(asAdministrator(QStringLiteral("CREATE ROLE \"%1\" NOLOGIN").arg(role)), QString());
        if (!mayCreateRoles) QCOMPARE(asAdministrator(grant), QString());
        QCOMPARE(readyReportRole(site.open()), role);
        QCOMPARE(asAdministrator(QStringLiteral("REVOKE \"%1\" FROM \"%2\"").arg(role, site.user())), QString());

        runtime().gConnection = &site.open();
        const QString who = QStringLiteral("SELECT CAST(current_user AS TEXT) AS A");
        UiScript ui;
        if (!mayCreateRoles)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("is not a member of the database role.*") +
                                                        QRegularExpression::escape(grant + u';'),
                                                    QRegularExpression::DotMatchesEverythingOption));
        QVERIFY2(print(QStringLiteral("Who"), who, ui), qPrintable(ui.texts().join(u'\n')));
        QCOMPARE(runtime().gReport->rows().text(0, 0), mayCreateRoles ? role : site.user());
        QCOMPARE(ui.texts(), mayCreateRoles ? QStringList() : QStringList({QStringLiteral(
                                                                  "Reports run without their read-only database role. "
                                                                  "Please contact EDP.")}));
        QVERIFY(print(QStringLiteral("Who"), who, ui));
        QCOMPARE(ui.messages().size(), mayCreateRoles ? 0 : 1);   // once
    }

    // The role taken away while the program runs (the membership revoked,
    // or the role dropped): the next report, a report file's own query or a
    // procedure's, runs at once with the user's own rights, the user is told
    // once in the same line, the log gives the grant, and printing goes on.
    void aRoleTakenAwayWhileRunningFallsBackAtOnce_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("membership revoked") << false;
        QTest::newRow("role dropped") << true;
    }
    void aRoleTakenAwayWhileRunningFallsBackAtOnce() {
        QFETCH(bool, dropped);
        if (!postgres()) QSKIP("PostgreSQL only.");
        SiteDatabase site(true);
        QVERIFY2(site.error().isEmpty(), qPrintable(site.error()));
        const QString role = site.role();
        Database& db = site.open();
        QCOMPARE(readyReportRole(db), role);
        runtime().gConnection = &db;
        const QString who = QStringLiteral("SELECT CAST(current_user AS TEXT) AS A");
        UiScript ui;
        QVERIFY(print(QStringLiteral("Who"), who, ui));
        QCOMPARE(runtime().gReport->rows().text(0, 0), role);

        const QString quotedRole = QStringLiteral("\"%1\"").arg(role);
        QCOMPARE(asAdministrator(dropped ? QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(quotedRole)
                                         : QStringLiteral("REVOKE %1 FROM \"%2\"").arg(quotedRole, site.user()),
                                 site.name()),
                 QString());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("the server refused to set the database role.*") +
                                                    QRegularExpression::escape(
                                                        QStringLiteral("GRANT %1 TO \"%2\";").arg(quotedRole, site.user())),
                                                QRegularExpression::DotMatchesEverythingOption));
        QVERIFY2(print(QStringLiteral("Who"), who, ui), qPrintable(ui.texts().join(u'\n')));
        QCOMPARE(runtime().gReport->rows().text(0, 0), site.user());
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Reports run without their read-only database role. "
                                                        "Please contact EDP.")});
        QCOMPARE(readReportProcedure(db, [&] { return db.query(who); }).text(0, 0), site.user());
        QVERIFY(print(QStringLiteral("Who"), who, ui));
        QCOMPARE(ui.messages().size(), 1);   // once
        // The connection still writes: the fallback left no transaction open.
        QCOMPARE(db.transactionDepth(), 0);
        db.exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) "
                               "VALUES ('1001', 'FA', 'after', '2024-01-01 08:00:00')"));
    }

    // The role given back while the program runs (the membership granted
    // again, the role created again and granted): reports go on without it
    // until the connection is opened again or the retry interval has
    // passed, then run under it without a restart; a later fallback is told
    // again, once.
    void aRoleGivenBackServesWithoutARestart_data() { aRoleTakenAwayWhileRunningFallsBackAtOnce_data(); }
    void aRoleGivenBackServesWithoutARestart() {
        QFETCH(bool, dropped);
        if (!postgres()) QSKIP("PostgreSQL only.");
        // A user who may not create roles: only the administrator gives the
        // role back.
        SiteDatabase site(false);
        QVERIFY2(site.error().isEmpty(), qPrintable(site.error()));
        const QString role = QStringLiteral("\"%1\"").arg(site.role());
        const QString user = QStringLiteral("\"%1\"").arg(site.user());
        const QString create = QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role);
        const QString grant = QStringLiteral("GRANT %1 TO %2").arg(role, user);
        QCOMPARE(asAdministrator(create), QString());
        QCOMPARE(asAdministrator(grant), QString());
        Database& db = site.open();
        QCOMPARE(readyReportRole(db), site.role());
        runtime().gConnection = &db;
        const QString who = QStringLiteral("SELECT CAST(current_user AS TEXT) AS A");
        const QString notice = QStringLiteral("Reports run without their read-only database role. Please contact EDP.");
        const auto printedAs = [&](UiScript& ui) {
            return print(QStringLiteral("Who"), who, ui) ? runtime().gReport->rows().text(0, 0) : QString();
        };
        const auto takeAway = [&] {
            QCOMPARE(asAdministrator(dropped ? QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(role)
                                             : QStringLiteral("REVOKE %1 FROM %2").arg(role, user),
                                     site.name()),
                     QString());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the server refused to set the "
                                                                                 "database role")));
        };
        const auto giveBack = [&] {
            if (dropped) QCOMPARE(asAdministrator(create), QString());
            QCOMPARE(asAdministrator(grant), QString());
        };

        UiScript ui;
        takeAway();
        QCOMPARE(printedAs(ui), site.user());
        QCOMPARE(ui.texts(), QStringList{notice});
        giveBack();
        // Tried again at most every few minutes: not yet.
        QCOMPARE(printedAs(ui), site.user());
        // The connection ended by the server and opened again (by the main
        // window's next poll): the next report tries the role again.
        const qint64 session = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        QCOMPARE(asAdministrator(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(session)), QString());
        db.query(QStringLiteral("SELECT 1"));
        QVERIFY(db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() != session);
        QCOMPARE(printedAs(ui), site.role());
        QCOMPARE(readyReportRole(db), site.role());
        QCOMPARE(ui.messages().size(), 1);

        // Taken away again: a new fallback, told again once.
        takeAway();
        QCOMPARE(printedAs(ui), site.user());
        QCOMPARE(printedAs(ui), site.user());
        QCOMPARE(ui.texts(), QStringList({notice, notice}));
        giveBack();
        // The interval passed: the next report tries again.
        setReportRoleRetryIntervalForTests(200);
        const auto restore = qScopeGuard([] { setReportRoleRetryIntervalForTests(0); });
        QTest::qWait(300);
        QCOMPARE(printedAs(ui), site.role());
        QCOMPARE(ui.messages().size(), 2);
        QCOMPARE(db.transactionDepth(), 0);
    }
};

QTEST_MAIN(TestReportReach)
#include "tst_reportreach.moc"
