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

ConnectionSettings ConnectionConfig::load() {
    QSettings ini(path(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database"));
    ConnectionSettings s;
    const QString backend = ini.value(QStringLiteral("Backend"), QStringLiteral("SQLite")).toString().trimmed();
    s.backend = backend.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0 ? Backend::PostgreSQL
                                                                                       : Backend::SQLite;
    s.sqliteFolder = ini.value(QStringLiteral("Folder"), defaultSQLiteFolder()).toString();
    s.host = ini.value(QStringLiteral("Host"), QStringLiteral("localhost")).toString();
    s.port = ini.value(QStringLiteral("Port"), 5432).toInt();
    s.databaseName = ini.value(QStringLiteral("Name"), QStringLiteral("fixedasset")).toString();
    s.user = ini.value(QStringLiteral("User"), qEnvironmentVariable("USER")).toString();
    s.loadDemoData = ini.value(QStringLiteral("DemoData"), true).toBool();
    return s;
}

}  // namespace fa
