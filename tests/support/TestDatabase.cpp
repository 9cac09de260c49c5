#include "TestDatabase.h"
#include "CreatedDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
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

// Runs one statement on the server's maintenance database. The database names
// are made up here from digits and letters, never from outside input.
QString onServer(const QString& sql) {
    const QString connectionName = QStringLiteral("fa-test-admin-%1").arg(gCounter.fetchAndAddRelaxed(1));
    QString error;
    {
        const ConnectionSettings s = serverSettings();
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        admin.setHostName(s.host);
        admin.setPort(s.port);
        admin.setUserName(s.user);
        admin.setDatabaseName(s.databaseName);
        if (!admin.open()) {
            error = admin.lastError().text();
        } else {
            QSqlQuery q(admin);
            if (!q.exec(sql)) error = q.lastError().text();
            admin.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return error;
}

// Drops a test database and the report role its opening made (roles belong
// to the whole server, so they would pile up run after run).
void dropDatabase(const QString& name) {
    onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    onServer(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(reportRoleName(name)));
}

// Each test process migrates one template database per demo-data choice and
// copies it for every TestDatabase, which is much faster than migrating each.
class Templates;
Templates& templates();

class Templates {
public:
    // Runs when the application object goes, while the SQL drivers are still there.
    void dropPostgres() {
        for (QString& name : m_pgNames) {
            if (!name.isEmpty()) dropDatabase(name);
            name.clear();
        }
    }

    QString postgres(bool demoData) {
        QString& name = m_pgNames[demoData ? 1 : 0];
        if (name.isEmpty()) {
            const QString candidate = QStringLiteral("fa_tpl_%1_%2").arg(QCoreApplication::applicationPid()).arg(demoData ? 1 : 0);
            const QString error = onServer(QStringLiteral("CREATE DATABASE ") + candidate);
            if (!error.isEmpty()) throw DbError(error);
            ConnectionSettings s = serverSettings();
            s.databaseName = candidate;
            s.loadDemoData = demoData;
            try {
                Database db;
                db.open(s);
            } catch (...) {
                dropDatabase(candidate);  // show the real error next time too
                throw;
            }
            if (m_pgNames[0].isEmpty() && m_pgNames[1].isEmpty()) qAddPostRoutine([] { templates().dropPostgres(); });
            name = candidate;
        }
        return name;
    }

    QString sqlite(bool demoData) {
        auto& folder = m_sqliteFolders[demoData ? 1 : 0];
        if (!folder) {
            auto made = std::make_unique<QTemporaryDir>();
            ConnectionSettings s;
            s.sqliteFolder = made->path();
            s.loadDemoData = demoData;
            Database db;
            db.open(s);
            db.close();
            folder = std::move(made);
        }
        return folder->path();
    }

private:
    QString m_pgNames[2];
    std::unique_ptr<QTemporaryDir> m_sqliteFolders[2];
};

Templates& templates() {
    static Templates t;
    return t;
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
    if (backend() == Backend::SQLite) {
        m_settings.backend = Backend::SQLite;
        m_settings.sqliteFolder = m_folder.path();
        const QDir from(templates().sqlite(demoData));
        for (const QString& file : from.entryList({QStringLiteral("*.db")}, QDir::Files))
            QFile::copy(from.filePath(file), m_folder.filePath(file));
    } else {
        m_settings = serverSettings();
        m_pgName = QStringLiteral("fa_test_%1_%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(gCounter.fetchAndAddRelaxed(1));
        const QString error =
            onServer(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_pgName, templates().postgres(demoData)));
        if (!error.isEmpty()) throw DbError(error);
        m_settings.databaseName = m_pgName;
    }
    m_settings.loadDemoData = demoData;
    m_db = std::make_unique<Database>();
    m_db->open(m_settings);
}

TestDatabase::~TestDatabase() {
    m_db.reset();
    if (!m_pgName.isEmpty()) dropDatabase(m_pgName);
}

std::unique_ptr<Database> TestDatabase::openAnother() const {
    auto other = std::make_unique<Database>();
    other->open(m_settings);
    return other;
}

QString TestDatabase::writeConfig() const {
    const QString path = m_folder.filePath(QStringLiteral("connection.ini"));
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database"));
    if (m_settings.backend == Backend::SQLite) {
        ini.setValue(QStringLiteral("Backend"), QStringLiteral("SQLite"));
        ini.setValue(QStringLiteral("Folder"), m_settings.sqliteFolder);
    } else {
        ini.setValue(QStringLiteral("Backend"), QStringLiteral("PostgreSQL"));
        ini.setValue(QStringLiteral("Host"), m_settings.host);
        ini.setValue(QStringLiteral("Port"), m_settings.port);
        ini.setValue(QStringLiteral("Name"), m_settings.databaseName);
        ini.setValue(QStringLiteral("User"), m_settings.user);
    }
    ini.setValue(QStringLiteral("DemoData"), m_settings.loadDemoData);
    ini.endGroup();
    ini.sync();
    qputenv("FIXEDASSET_CONFIG", path.toUtf8());
    return path;
}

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

CreatedDatabase::CreatedDatabase(bool demoData) {
    ConnectionSettings s;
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
