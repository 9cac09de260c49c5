#include "TestDatabase.h"
#include "CreatedDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include "platform/db/ReportRole.h"

using namespace fa;

namespace {

QAtomicInt gCounter;

ConnectionSettings serverSettings() {
    ConnectionSettings s;
    s.backend = Backend::PostgreSQL;
    s.host = qEnvironmentVariable("FA_PG_HOST");
    s.port = qEnvironmentVariableIntValue("FA_PG_PORT");
    if (s.port == 0) s.port = 5432;
    s.user = qEnvironmentVariable("FA_PG_USER", QStringLiteral("postgres"));
    s.databaseName = QStringLiteral("postgres");
    return s;
}

QSqlDatabase addServerConnection(const QString& connectionName, const QString& databaseName) {
    const ConnectionSettings s = serverSettings();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setUserName(s.user);
    db.setDatabaseName(databaseName);
    return db;
}

// Runs one statement on a database of the server, on a connection of its
// own; the statement's first value, or the error's text in `error`.
QVariant onDatabase(const QString& databaseName, const QString& sql, QString& error) {
    const QString connectionName = QStringLiteral("fa-test-admin-%1").arg(gCounter.fetchAndAddRelaxed(1));
    QVariant value;
    {
        QSqlDatabase db = addServerConnection(connectionName, databaseName);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(sql))
                error = q.lastError().text();
            else if (q.next())
                value = q.value(0);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return value;
}

// The main thread's connection to the server's maintenance database, kept for
// the whole run (one connection instead of one per statement).
const QString kAdminConnection = QStringLiteral("fa-test-admin");

bool onMainThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void closeServerConnection() {
    if (!QSqlDatabase::contains(kAdminConnection)) return;
    QSqlDatabase::database(kAdminConnection, false).close();
    QSqlDatabase::removeDatabase(kAdminConnection);
}

// Runs one statement on the server's maintenance database; the error's text,
// empty when it ran. The database names are made up here from digits and
// letters, never from outside input.
QString onServer(const QString& sql) {
    QString error;
    if (!onMainThread()) {
        onDatabase(serverSettings().databaseName, sql, error);
        return error;
    }
    if (!QSqlDatabase::contains(kAdminConnection)) {
        addServerConnection(kAdminConnection, serverSettings().databaseName);
        // Closed when the application object goes, after the test databases
        // are dropped (post routines run last added first).
        qAddPostRoutine(closeServerConnection);
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlDatabase admin = QSqlDatabase::database(kAdminConnection, false);
        if (!admin.isOpen() && !admin.open()) return admin.lastError().text();
        {
            QSqlQuery q(admin);
            if (q.exec(sql)) return {};
            error = q.lastError().text();
        }
        // A connection the server ended: once more on a new one.
        if (admin.isOpen()) break;
        admin.close();
    }
    return error;
}

// Drops a test database and the report role its opening made (roles belong
// to the whole server, so they would pile up run after run).
void dropDatabase(const QString& name) {
    onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    onServer(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(reportRoleName(name)));
}

// ---- Test databases handed out again ---------------------------------------------
//
// On PostgreSQL a copy of the template costs the server far more than the
// test that uses it (files, write-ahead log, a checkpoint at every drop). So
// a database a test has finished with is handed to the next test after it is
// reset to what the template holds, which touches only what the test changed:
//
// - every table of the suite's schemas has a statement trigger that marks it
//   written (a sequence's next value, which a rollback does not undo); a
//   written table is emptied and refilled from a copy of its template rows,
//   in their order, and every sequence is set back;
// - event triggers note every object a test makes, changes or drops: what it
//   made is dropped again; a change to what was there before (a column, a
//   right, a dropped table) cannot be undone so, and the database is dropped
//   and a new copy made instead, as for a database another session still
//   uses.
//
// All of this lives in the schema fa_test, which no test reads. It needs a
// superuser (event triggers); without one every test gets a new copy.
QStringList recyclingStatements() {
    QStringList schemas{QStringLiteral("'fixedasset'")};
    for (const QString& name : kSuiteDatabases) schemas << QLatin1Char('\'') + name.toLower() + QLatin1Char('\'');
    return {
        QStringLiteral("CREATE SCHEMA fa_test"),
        QStringLiteral("CREATE TABLE fa_test.tables (relid regclass PRIMARY KEY, mark regclass NOT NULL, kept regclass)"),
        QStringLiteral("CREATE TABLE fa_test.sequences (seq regclass PRIMARY KEY, last_value bigint NOT NULL, "
                       "is_called boolean NOT NULL)"),
        QStringLiteral("CREATE TABLE fa_test.ddl (classid oid, objid oid, dropped boolean NOT NULL)"),
        QStringLiteral("CREATE TABLE fa_test.boundary (oid oid NOT NULL)"),
        QStringLiteral(R"SQL(
CREATE FUNCTION fa_test.mark() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $f$
BEGIN
    PERFORM nextval(TG_ARGV[0]::regclass);
    RETURN NULL;
END $f$)SQL"),
        QStringLiteral(R"SQL(
DO $do$
DECLARE
    r record;
    n integer := 0;
    hasRows boolean;
BEGIN
    FOR r IN SELECT c.oid::regclass AS rel FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace
             WHERE s.nspname IN (%1) AND c.relkind = 'r' ORDER BY c.oid LOOP
        n := n + 1;
        EXECUTE format('CREATE SEQUENCE fa_test.mark_%s', n);
        EXECUTE format('CREATE TRIGGER fa_test_written BEFORE INSERT OR UPDATE OR DELETE OR TRUNCATE ON %s '
                       'FOR EACH STATEMENT EXECUTE FUNCTION fa_test.mark(%L)', r.rel, 'fa_test.mark_' || n);
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s)', r.rel) INTO hasRows;
        IF hasRows THEN
            EXECUTE format('CREATE TABLE fa_test.rows_%s AS SELECT * FROM %s', n, r.rel);
        END IF;
        INSERT INTO fa_test.tables VALUES (r.rel, format('fa_test.mark_%s', n)::regclass,
                                           CASE WHEN hasRows THEN format('fa_test.rows_%s', n)::regclass END);
    END LOOP;
    FOR r IN SELECT c.oid::regclass AS seq FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace
             WHERE s.nspname IN (%1) AND c.relkind = 'S' LOOP
        EXECUTE format('INSERT INTO fa_test.sequences SELECT %L::regclass, last_value, is_called FROM %s', r.seq, r.seq);
    END LOOP;
END $do$)SQL")
            .arg(schemas.join(QStringLiteral(", "))),
        // The objects up to the boundary are those of a new copy; a test's
        // own lie above it.
        QStringLiteral(R"SQL(
CREATE FUNCTION fa_test.baseline() RETURNS void LANGUAGE plpgsql SET search_path = pg_catalog AS $f$
BEGIN
    DELETE FROM fa_test.boundary;
    INSERT INTO fa_test.boundary
    SELECT GREATEST((SELECT max(oid) FROM pg_class), (SELECT max(oid) FROM pg_proc), (SELECT max(oid) FROM pg_trigger),
                    (SELECT max(oid) FROM pg_type), (SELECT max(oid) FROM pg_constraint),
                    (SELECT max(oid) FROM pg_namespace), (SELECT max(oid) FROM pg_attrdef),
                    (SELECT max(oid) FROM pg_rewrite), (SELECT max(oid) FROM pg_event_trigger));
    DELETE FROM fa_test.ddl;
END $f$)SQL"),
        // '' when the database is as a new copy again; otherwise why not
        // ('busy': another session is still connected).
        QStringLiteral(R"SQL(
CREATE FUNCTION fa_test.reset() RETURNS text LANGUAGE plpgsql SET search_path = pg_catalog
SET client_min_messages = warning AS $f$
DECLARE
    below oid := (SELECT b.oid FROM fa_test.boundary b);
    r record;
    kind "char";
    made record;
    written regclass[];
BEGIN
    IF EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()
               AND backend_type = 'client backend') THEN
        RETURN 'busy';
    END IF;
    IF below IS NULL OR EXISTS (SELECT 1 FROM fa_test.ddl d WHERE d.objid IS NULL OR d.objid <= below) THEN
        RETURN 'an object of the template was changed';
    END IF;
    -- What a test made and left, the first made first (with what depends on it).
    FOR r IN SELECT DISTINCT d.classid, d.objid FROM fa_test.ddl d WHERE NOT d.dropped ORDER BY d.objid LOOP
        IF r.classid = 'pg_class'::regclass THEN
            SELECT c.relkind INTO kind FROM pg_class c WHERE c.oid = r.objid;
            IF FOUND THEN
                EXECUTE format('DROP %s %s CASCADE', CASE kind WHEN 'r' THEN 'TABLE' WHEN 'v' THEN 'VIEW'
                               WHEN 'i' THEN 'INDEX' WHEN 'S' THEN 'SEQUENCE' END, r.objid::regclass);
            END IF;
        ELSIF r.classid = 'pg_proc'::regclass THEN
            IF EXISTS (SELECT 1 FROM pg_proc p WHERE p.oid = r.objid) THEN
                EXECUTE format('DROP ROUTINE %s CASCADE', r.objid::regprocedure);
            END IF;
        ELSIF r.classid = 'pg_trigger'::regclass THEN
            FOR made IN SELECT t.tgname, t.tgrelid::regclass AS rel FROM pg_trigger t WHERE t.oid = r.objid LOOP
                EXECUTE format('DROP TRIGGER %I ON %s', made.tgname, made.rel);
            END LOOP;
        ELSIF (pg_identify_object(r.classid, r.objid, 0)).identity IS NOT NULL THEN
            RETURN 'an object of another kind was made';
        END IF;
    END LOOP;
    SELECT array_agg(t.relid) INTO written FROM fa_test.tables t WHERE pg_sequence_last_value(t.mark) IS NOT NULL;
    IF written IS NOT NULL THEN
        EXECUTE 'TRUNCATE ' || array_to_string(written, ', ');
        FOR r IN SELECT t.relid, t.kept FROM fa_test.tables t WHERE t.relid = ANY (written) AND t.kept IS NOT NULL LOOP
            EXECUTE format('INSERT INTO %s OVERRIDING SYSTEM VALUE SELECT * FROM %s', r.relid, r.kept);
        END LOOP;
        PERFORM setval(t.mark, 1, false) FROM fa_test.tables t WHERE t.relid = ANY (written);
    END IF;
    PERFORM setval(s.seq, s.last_value, s.is_called) FROM fa_test.sequences s;
    DELETE FROM fa_test.ddl;
    RETURN '';
END $f$)SQL"),
        QStringLiteral(R"SQL(
CREATE FUNCTION fa_test.noted() RETURNS event_trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog
AS $f$
BEGIN
    IF TG_EVENT = 'sql_drop' THEN
        INSERT INTO fa_test.ddl SELECT classid, objid, true FROM pg_event_trigger_dropped_objects();
    ELSE
        INSERT INTO fa_test.ddl SELECT classid, objid, false FROM pg_event_trigger_ddl_commands();
    END IF;
END $f$)SQL"),
        QStringLiteral("CREATE EVENT TRIGGER fa_test_made ON ddl_command_end EXECUTE FUNCTION fa_test.noted()"),
        QStringLiteral("CREATE EVENT TRIGGER fa_test_dropped ON sql_drop EXECUTE FUNCTION fa_test.noted()"),
    };
}

// A test database stands for one in use, whose demo register (where it has
// the demo data) is no longer due: the program's start-up never builds one
// there. CreatedDatabase makes a database as the program's first start does.
void notDue(Database& db) { db.exec(QStringLiteral("UPDATE tbFADemoRegister SET Due = 0")); }

// The test databases of this process: one template per demo-data choice,
// migrated once and copied for every TestDatabase, and the databases tests
// have finished with, to be reset and handed out again.
class Databases;
Databases& databases();

class Databases {
public:
    // A database for a TestDatabase; `copied` tells a new copy of the
    // template from a database handed out again.
    QString take(bool demoData, bool& copied) {
        const QMutexLocker lock(&m_mutex);
        const int kind = demoData ? 1 : 0;
        const QString from = templateName(kind);
        // The latest first: its pages are the ones the server still holds.
        while (!m_finished[kind].isEmpty()) {
            const QString name = m_finished[kind].takeLast();
            if (reset(name)) {
                copied = false;
                return name;
            }
            dropDatabase(name);
        }
        const QString name =
            QStringLiteral("fa_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(gCounter.fetchAndAddRelaxed(1));
        // A copy of the files (no write-ahead log of their pages) where the
        // server can.
        const QString error = onServer(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3")
                                           .arg(name, from, m_fileCopy ? QStringLiteral(" STRATEGY FILE_COPY") : QString()));
        if (!error.isEmpty()) throw DbError(error);
        copied = true;
        return name;
    }

    // After a new copy's first opening (which gives its report role its
    // rights): what the copy holds now is what a reset brings it back to.
    void opened(Database& db, bool demoData, bool copied) {
        if (copied && m_recycled[demoData ? 1 : 0]) db.query(QStringLiteral("SELECT fa_test.baseline()"));
    }

    void finished(const QString& name, bool demoData) {
        const QMutexLocker lock(&m_mutex);
        if (m_recycled[demoData ? 1 : 0])
            m_finished[demoData ? 1 : 0] << name;
        else
            dropDatabase(name);
    }

    // Runs when the application object goes, while the SQL drivers are still there.
    void dropAll() {
        const QMutexLocker lock(&m_mutex);
        for (int kind = 0; kind < 2; ++kind) {
            for (const QString& name : std::as_const(m_finished[kind])) dropDatabase(name);
            m_finished[kind].clear();
            if (!m_templates[kind].isEmpty()) dropDatabase(m_templates[kind]);
            m_templates[kind].clear();
        }
    }

    QString sqliteTemplate(bool demoData) {
        const QMutexLocker lock(&m_mutex);
        auto& folder = m_sqliteFolders[demoData ? 1 : 0];
        if (!folder) {
            auto made = std::make_unique<QTemporaryDir>();
            ConnectionSettings s;
            s.sqliteFolder = made->path();
            s.loadDemoData = demoData;
            Database db;
            db.open(s);
            notDue(db);
            db.close();
            folder = std::move(made);
        }
        return folder->path();
    }

private:
    // Migrated once per process, which is much faster than migrating each copy.
    QString templateName(int kind) {
        QString& name = m_templates[kind];
        if (!name.isEmpty()) return name;
        const QString candidate = QStringLiteral("fa_tpl_%1_%2").arg(QCoreApplication::applicationPid()).arg(kind);
        const QString error = onServer(QStringLiteral("CREATE DATABASE ") + candidate);
        if (!error.isEmpty()) throw DbError(error);
        ConnectionSettings s = serverSettings();
        s.databaseName = candidate;
        s.loadDemoData = kind == 1;
        try {
            Database db;
            db.open(s);
            notDue(db);
            m_fileCopy = db.scalar(QStringLiteral("SHOW server_version_num")).toInt() >= 150000;
            m_recycled[kind] = db.scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool();
            if (m_recycled[kind]) {
                try {
                    Transaction tx(db);
                    for (const QString& statement : recyclingStatements()) db.exec(statement);
                    tx.commit();
                } catch (const DbError& e) {
                    m_recycled[kind] = false;
                    qWarning("Every test gets a new copy of the template: %s", qPrintable(e.message()));
                }
            }
        } catch (...) {
            dropDatabase(candidate);  // show the real error next time too
            throw;
        }
        if (m_templates[0].isEmpty() && m_templates[1].isEmpty()) qAddPostRoutine([] { databases().dropAll(); });
        name = candidate;
        return name;
    }

    // Brings a database a test has finished with back to what a new copy
    // holds; false when it cannot be.
    static bool reset(const QString& name) {
        // Sessions of the test that ended a moment ago may still be going.
        for (QDeadlineTimer deadline(2000);; QThread::msleep(10)) {
            QString error;
            const QString outcome = onDatabase(name, QStringLiteral("SELECT fa_test.reset()"), error).toString();
            if (!error.isEmpty()) return false;
            if (outcome != QLatin1String("busy") || deadline.hasExpired()) return outcome.isEmpty();
        }
    }

    QMutex m_mutex;
    QString m_templates[2];
    bool m_recycled[2] = {false, false};
    bool m_fileCopy = false;
    QStringList m_finished[2];
    std::unique_ptr<QTemporaryDir> m_sqliteFolders[2];
};

Databases& databases() {
    static Databases d;
    return d;
}

}  // namespace

Backend TestDatabase::backend() {
    return qEnvironmentVariable("FA_TEST_BACKEND").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
               ? Backend::PostgreSQL
               : Backend::SQLite;
}

bool TestDatabase::waitsForALock(fa::Database& db, qint64 pid) {
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(20))
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = :pid AND NOT granted"),
                      {{QStringLiteral(":pid"), pid}})
                .toInt() > 0)
            return true;
    return false;
}

QString TestDatabase::unavailableReason() {
    if (backend() == Backend::SQLite) return {};
    if (qEnvironmentVariable("FA_PG_HOST").isEmpty())
        return QStringLiteral("No PostgreSQL server for the tests (FA_PG_HOST is not set).");
    static const QString probe = onServer(QStringLiteral("SELECT 1"));
    return probe.isEmpty() ? QString() : QStringLiteral("PostgreSQL server not reachable: ") + probe;
}

TestDatabase::TestDatabase(bool demoData) {
    bool copied = true;
    if (backend() == Backend::SQLite) {
        m_settings.backend = Backend::SQLite;
        m_settings.sqliteFolder = m_folder.path();
        const QDir from(databases().sqliteTemplate(demoData));
        for (const QString& file : from.entryList({QStringLiteral("*.db")}, QDir::Files))
            QFile::copy(from.filePath(file), m_folder.filePath(file));
    } else {
        m_settings = serverSettings();
        m_pgName = databases().take(demoData, copied);
        m_settings.databaseName = m_pgName;
    }
    m_settings.loadDemoData = demoData;
    m_db = std::make_unique<Database>();
    try {
        m_db->open(m_settings);
        if (!m_pgName.isEmpty()) databases().opened(*m_db, demoData, copied);
    } catch (...) {
        m_db.reset();
        if (!m_pgName.isEmpty()) dropDatabase(m_pgName);
        throw;
    }
}

TestDatabase::~TestDatabase() {
    try {
        bringBack();
    } catch (const DbError& e) {
        qWarning("%s", qPrintable(e.message()));
    }
    m_db.reset();
    if (!m_pgName.isEmpty()) databases().finished(m_pgName, m_settings.loadDemoData);
}

namespace {

QString asideFolder(const QString& folder) { return folder + QStringLiteral("-aside"); }

}  // namespace

void TestDatabase::takeAway() {
    if (m_away) return;
    m_away = true;
    if (m_pgName.isEmpty()) {
        if (!QDir().rename(m_folder.path(), asideFolder(m_folder.path())))
            throw DbError(QStringLiteral("The test database folder could not be moved aside."));
        return;
    }
    // The names are the test's own, made of letters and digits.
    QString error = onServer(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(m_pgName));
    if (error.isEmpty())
        error = onServer(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                                        "WHERE datname = '%1' AND pid <> pg_backend_pid()")
                             .arg(m_pgName));
    if (!error.isEmpty()) throw DbError(error);
}

void TestDatabase::bringBack() {
    if (!m_away) return;
    m_away = false;
    if (m_pgName.isEmpty()) {
        if (!QDir().rename(asideFolder(m_folder.path()), m_folder.path()))
            throw DbError(QStringLiteral("The test database folder could not be brought back."));
        return;
    }
    const QString error = onServer(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(m_pgName));
    if (!error.isEmpty()) throw DbError(error);
}

QString TestDatabase::awayText() const {
    return m_pgName.isEmpty() ? kDatabaseFolderMissingText.arg(QDir(m_folder.path()).path()) : kConnectionLostText;
}

std::unique_ptr<Database> TestDatabase::openAnother() const {
    auto other = std::make_unique<Database>();
    other->open(m_settings);
    return other;
}

namespace {

// A connection INI for `s` in `folder`, made the program's configuration.
QString writeConnectionConfig(const ConnectionSettings& s, const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("connection.ini"));
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database"));
    if (s.backend == Backend::SQLite) {
        ini.setValue(QStringLiteral("Backend"), QStringLiteral("SQLite"));
        ini.setValue(QStringLiteral("Folder"), s.sqliteFolder);
    } else {
        ini.setValue(QStringLiteral("Backend"), QStringLiteral("PostgreSQL"));
        ini.setValue(QStringLiteral("Host"), s.host);
        ini.setValue(QStringLiteral("Port"), s.port);
        ini.setValue(QStringLiteral("Name"), s.databaseName);
        ini.setValue(QStringLiteral("User"), s.user);
    }
    ini.setValue(QStringLiteral("DemoData"), s.loadDemoData);
    ini.endGroup();
    ini.sync();
    qputenv("FIXEDASSET_CONFIG", path.toUtf8());
    return path;
}

}  // namespace

QString TestDatabase::writeConfig() const { return writeConnectionConfig(m_settings, m_folder.path()); }

void TestDatabase::grantRights(const QString& user, const QStringList& rights) {
    for (const QString& right : rights)
        m_db->exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) VALUES (:u, :a, 1)"),
                   {{QStringLiteral(":u"), user}, {QStringLiteral(":a"), right}});
}

QStringList TestDatabase::everyRight() {
    QStringList ids;
    const RowSet rows = m_db->query(QStringLiteral("SELECT AccessID FROM ACCESSTYPES"));
    for (int i = 0; i < rows.size(); ++i) ids << rows.text(i, QStringLiteral("AccessID"));
    return ids;
}

qint64 TestDatabase::count(const QString& table, const Params& where) {
    // Table and column names come from the test's own text; values are bound.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    QStringList conditions;
    Params bound;
    int i = 0;
    for (const auto& [column, value] : where) {
        const QString name = QStringLiteral(":w%1").arg(i++);
        conditions << column + QStringLiteral(" = ") + name;
        bound.append({name, value});
    }
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return m_db->scalar(sql, bound).toLongLong();
}

CreatedDatabase::CreatedDatabase(bool demoData, bool openNow) {
    ConnectionSettings& s = m_settings;
    if (TestDatabase::backend() == Backend::SQLite) {
        s.sqliteFolder = m_folder.path();
    } else {
        s = serverSettings();
        m_pgName = QStringLiteral("fa_new_%1_%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(gCounter.fetchAndAddRelaxed(1));
        const QString error = onServer(QStringLiteral("CREATE DATABASE ") + m_pgName);
        if (!error.isEmpty()) throw DbError(error);
        s.databaseName = m_pgName;
    }
    s.loadDemoData = demoData;
    m_db = std::make_unique<Database>();
    if (!openNow) return;
    try {
        m_db->open(s);
    } catch (...) {
        m_db.reset();
        if (!m_pgName.isEmpty()) dropDatabase(m_pgName);
        throw;
    }
}

CreatedDatabase::~CreatedDatabase() {
    m_db.reset();
    if (!m_pgName.isEmpty()) dropDatabase(m_pgName);
}

QString CreatedDatabase::writeConfig() const {
    // SQLite: the INI beside where the files go; a folder without them.
    return writeConnectionConfig(m_settings, m_configFolder.path());
}
