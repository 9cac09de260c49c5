#include "TestDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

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

}  // namespace

Backend TestDatabase::backend() {
    return qEnvironmentVariable("FA_TEST_BACKEND").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
               ? Backend::PostgreSQL
               : Backend::SQLite;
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
    } else {
        m_settings = serverSettings();
        m_pgName = QStringLiteral("fa_test_%1_%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(gCounter.fetchAndAddRelaxed(1));
        const QString error = onServer(QStringLiteral("CREATE DATABASE ") + m_pgName);
        if (!error.isEmpty()) throw DbError(error);
        m_settings.databaseName = m_pgName;
    }
    m_settings.loadDemoData = demoData;
    m_db = std::make_unique<Database>();
    m_db->open(m_settings);
}

TestDatabase::~TestDatabase() {
    m_db.reset();
    if (!m_pgName.isEmpty()) onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName));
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
