#include "platform/login/ConnectionConfig.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace fa {

QString ConnectionConfig::path() {
    const QString fromEnvironment = qEnvironmentVariable("FIXEDASSET_CONFIG");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("connection.ini"));
}

QString ConnectionConfig::defaultSQLiteFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("database"));
}

Backend ConnectionConfig::backendNamed(const QString& value) {
    const QString name = value.trimmed();
    if (name.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) return Backend::SQLite;
    if (name.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) return Backend::PostgreSQL;
    // A misspelt backend must not quietly open the local database: the
    // workstation would then work on its own data instead of the server's.
    // No closing full stop: start-up adds its own suffix to the message.
    throw DbError(QStringLiteral("Unknown database backend \"%1\" in %2 (Backend=): use SQLite or PostgreSQL")
                      .arg(name, QDir::toNativeSeparators(path())));
}

ConnectionSettings ConnectionConfig::load() {
    QSettings ini(path(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database"));
    ConnectionSettings s;
    s.backend = backendNamed(ini.value(QStringLiteral("Backend"), QStringLiteral("SQLite")).toString());
    s.sqliteFolder = ini.value(QStringLiteral("Folder"), defaultSQLiteFolder()).toString();
    // Only the default folder is made on a first start; a named one must be there.
    s.createSQLiteFolder = !ini.contains(QStringLiteral("Folder"));
    s.host = ini.value(QStringLiteral("Host"), QStringLiteral("localhost")).toString();
    s.port = ini.value(QStringLiteral("Port"), 5432).toInt();
    s.databaseName = ini.value(QStringLiteral("Name"), QStringLiteral("fixedasset")).toString();
    s.user = ini.value(QStringLiteral("User"), qEnvironmentVariable("USER")).toString();
    s.loadDemoData = ini.value(QStringLiteral("DemoData"), true).toBool();
    return s;
}

}  // namespace fa
