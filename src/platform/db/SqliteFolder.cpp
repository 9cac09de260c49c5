#include "platform/db/SqliteFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <limits>
#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/FailureTexts.h"
#include "platform/db/Migrations.h"

namespace fa {

namespace {

// A big-endian whole number of four bytes of a database header.
quint32 headerNumber(const QByteArray& header, int at) {
    quint32 n = 0;
    for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(header.at(at + i));
    return n;
}

// Whether SQLite keeps a journal of `path` beside it: a write under way on
// another workstation, or one cut off, which SQLite completes or undoes
// when it opens the file. The file's size and header may disagree till then.
bool journalBeside(const QString& path) {
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0 ||
           QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

// What is wrong with the SQLite database file at `path`, which is there
// (empty when nothing is): read from its first hundred bytes and its size,
// without opening it as a database, so that nothing of it is written.
QString sqliteFileProblem(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    static const QByteArray magic("SQLite format 3\0", 16);
    for (int look = 0; look < 2; ++look) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return kDatabaseFileUnreadableText.arg(shown);
        const qint64 size = file.size();
        if (size == 0) return kDatabaseFileEmptyText.arg(shown);
        const QByteArray header = file.read(100);
        if (!header.startsWith(magic)) return kDatabaseFileNotADatabaseText.arg(shown);
        if (header.size() < 100) return kDatabaseFileDamagedText.arg(shown);
        // The page size (1 stands for 65536), and the number of pages, which
        // counts while the write counter at 24 equals the one at 92.
        qint64 pageSize = (static_cast<unsigned char>(header.at(16)) << 8) | static_cast<unsigned char>(header.at(17));
        if (pageSize == 1) pageSize = 65536;
        const qint64 pages = headerNumber(header, 28);
        const bool pagesCount = pages != 0 && headerNumber(header, 24) == headerNumber(header, 92);
        if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return kDatabaseFileDamagedText.arg(shown);
        if (size % pageSize == 0 && (!pagesCount || pages * pageSize <= size)) break;
        // Cut short, or written by another workstation at this moment: such
        // a file has its journal beside it, and SQLite completes or undoes
        // the write when it opens it. The write may have ended between the
        // two looks: looked at once more.
        if (journalBeside(path)) break;
        if (look == 1) return kDatabaseFileDamagedText.arg(shown);
    }
    if (!QFileInfo(path).isWritable()) return kDatabaseFileReadOnlyText.arg(shown);
    return {};
}

// The suite database a SQLite connection's `schema` holds: FIXEDASSET for
// "main", otherwise the attached database of that name.
QString databaseOfSchema(const QString& schema) {
    return schema == QLatin1String("main") ? QStringLiteral("FIXEDASSET") : schema;
}

// Whether the SQLite file at `path` holds nothing: it is not there, or once
// SQLite has undone a write cut off in it (as it does at every opening) it
// is empty, or it is a database of one page with nothing in it: no table, no
// free page (what a table dropped leaves), and neither of the marks another
// program gives a database of its own (user_version, application_id). A
// first start ended while it made the files leaves them empty. The look
// reads the schema and the pragmas in one read, which writes nothing to the
// file and makes no journal beside it. Throws DbError with
// lockWaitFailureText() when another workstation holds the file longer than
// `lockWaitMilliseconds` (another first start's commit under way waits till
// it has ended).
bool holdsNothing(const QString& path, int lockWaitMilliseconds) {
    const QFileInfo file(path);
    if (!file.exists()) return true;
    if (!file.isFile()) return false;
    if (file.size() == 0) return true;
    sqlite3* connection = nullptr;
    sqlite3_stmt* look = nullptr;
    int done = sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    if (done == SQLITE_OK) done = sqlite3_busy_timeout(connection, lockWaitMilliseconds);
    if (done == SQLITE_OK)
        done = sqlite3_prepare_v2(connection,
                                  "SELECT page_count, page_size, (SELECT COUNT(*) FROM sqlite_master), freelist_count, "
                                  "user_version, application_id FROM pragma_page_count, pragma_page_size, "
                                  "pragma_freelist_count, pragma_user_version, pragma_application_id",
                                  -1, &look, nullptr);
    if (done == SQLITE_OK) done = sqlite3_step(look);
    bool nothing = false;
    if (done == SQLITE_ROW) {
        const auto column = [&](int i) { return sqlite3_column_int64(look, i); };
        const qint64 pages = column(0);
        const bool onePage = pages == 1 && QFileInfo(path).size() == column(1);
        const bool noSchema = column(2) == 0;
        const bool noFreePage = column(3) == 0;
        const bool unmarked = column(4) == 0 && column(5) == 0;
        nothing = pages == 0 || (onePage && noSchema && noFreePage && unmarked);
    }
    sqlite3_finalize(look);
    sqlite3_close(connection);
    if ((done & 0xff) == SQLITE_BUSY || (done & 0xff) == SQLITE_LOCKED) throw DbError(lockWaitFailureText());
    return nothing;
}

}  // namespace

QString existingFileUri(const QString& path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}

QString sqliteFile(const QDir& folder, const QString& database) {
    return folder.filePath(database + QStringLiteral(".db"));
}

QString missingSQLiteParts(const QString& folderPath) {
    const QDir folder(folderPath);
    if (!folder.exists()) return kDatabaseFolderMissingText.arg(folder.path());
    for (const QString& name : QStringList{QStringLiteral("FIXEDASSET")} + kSuiteDatabases) {
        const QFileInfo file(sqliteFile(folder, name));
        if (!file.exists()) return kDatabaseFileMissingText.arg(QDir::toNativeSeparators(file.filePath()));
        if (!file.isFile()) return kDatabaseFileNotAFileText.arg(QDir::toNativeSeparators(file.filePath()));
    }
    return {};
}

QString unusableSQLiteParts(const QString& folderPath) {
    const QDir folder(folderPath);
    for (const QString& name : QStringList{QStringLiteral("FIXEDASSET")} + kSuiteDatabases)
        if (const QString problem = sqliteFileProblem(sqliteFile(folder, name)); !problem.isEmpty()) return problem;
    if (!QFileInfo(folder.path()).isWritable()) return kDatabaseFolderReadOnlyText.arg(folder.path());
    return {};
}

QString shownSQLiteFile(const QDir& folder, const QString& schema) {
    return QDir::toNativeSeparators(sqliteFile(folder, databaseOfSchema(schema)));
}

QString sqliteFileRefusal(const QSqlError& error, const QDir& folder, const QString& schema) {
    const int code = error.nativeErrorCode().toInt() & 0xff;
    if (code == SQLITE_NOTADB) return kDatabaseFileNotADatabaseText.arg(shownSQLiteFile(folder, schema));
    if (code == SQLITE_CORRUPT) return kDatabaseFileDamagedText.arg(shownSQLiteFile(folder, schema));
    return {};
}

QString sqliteOpeningFailure(const QSqlError& error) {
    return sqliteLockWaitRanOut(error) ? lockWaitFailureText() : driverErrorText(error);
}

bool sqliteLockWaitRanOut(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");   // SQLITE_BUSY, SQLITE_LOCKED
}

QString sqliteContentProblem(const QSqlDatabase& db, const QDir& folder, bool everyTable, qint64 pageCheckBytes) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const auto failed = [&](const QString& schema) {
        if (const QString refused = sqliteFileRefusal(q.lastError(), folder, schema); !refused.isEmpty()) return refused;
        throw DbError(sqliteOpeningFailure(q.lastError()));
    };
    const auto damaged = [&](const QString& schema) { return kDatabaseFileDamagedText.arg(shownSQLiteFile(folder, schema)); };
    const QStringList schemas = QStringList{QStringLiteral("main")} + kSuiteDatabases;
    QHash<QString, QSet<QString>> present;
    for (const QString& schema : schemas) {
        if (!q.exec(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(schema)))
            return failed(schema);
        while (q.next()) present[schema] << q.value(0).toString().toUpper();
    }
    if (!present[QStringLiteral("main")].contains(QStringLiteral("TBSCHEMAVERSION"))) return damaged(QStringLiteral("main"));
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(Version), 0) FROM main.tbSchemaVersion")) || !q.next())
        return failed(QStringLiteral("main"));
    // A database a newer program has updated is refused as such (Migrations).
    if (const int version = q.value(0).toInt(); version <= Migrations::newestVersion()) {
        for (const QString& schema : schemas) {
            const QStringList tables = Migrations::tables(databaseOfSchema(schema), version);
            const auto held = [&](const QString& table) { return present[schema].contains(table.toUpper()); };
            if (everyTable ? !std::all_of(tables.begin(), tables.end(), held)
                           : !tables.isEmpty() && std::none_of(tables.begin(), tables.end(), held))
                return damaged(schema);
        }
    }
    for (const QString& schema : schemas) {
        if (QFileInfo(shownSQLiteFile(folder, schema)).size() > pageCheckBytes) continue;
        if (!q.exec(QStringLiteral("PRAGMA %1.quick_check(1)").arg(schema))) return failed(schema);
        if (!q.next() || q.value(0).toString() != QLatin1String("ok")) return damaged(schema);
    }
    return {};
}

QString emptiedSQLiteFile(sqlite3* connection) {
    for (const QString& schema : QStringList{QStringLiteral("main")} + kSuiteDatabases) {
        sqlite3_file* file = nullptr;
        sqlite3_int64 size = -1;
        if (sqlite3_file_control(connection, schema.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &file) ==
                SQLITE_OK &&
            file && file->pMethods && file->pMethods->xFileSize(file, &size) == SQLITE_OK && size == 0)
            return schema;
    }
    return {};
}

QString sqliteFileBehindFailure(const QSqlError& error, const QSqlDatabase& db, const QString& folderPath) {
    const int code = error.nativeErrorCode().toInt();
    const int primary = code & 0xff;
    const bool damage = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    if (!damage && primary != SQLITE_IOERR && code != SQLITE_CONSTRAINT_COMMITHOOK &&
        !(primary == SQLITE_ERROR && driverErrorText(error).startsWith(QLatin1String("no such table"))))
        return {};
    if (const QString gone = missingSQLiteParts(folderPath); !gone.isEmpty()) return gone;
    if (const QString unusable = unusableSQLiteParts(folderPath); !unusable.isEmpty()) return unusable;
    try {
        return sqliteContentProblem(db, QDir(folderPath), false, damage ? std::numeric_limits<qint64>::max() : -1);
    } catch (const DbError&) {
        return {};   // the files could not be looked at: SQLite's words stand
    }
}

bool createsSQLiteDatabase(const ConnectionSettings& settings, int lockWaitMilliseconds) {
    const QDir folder(settings.sqliteFolder);
    if (!folder.exists()) return settings.createSQLiteFolder;
    const QStringList databases = QStringList{QStringLiteral("FIXEDASSET")} + kSuiteDatabases;
    return std::all_of(databases.begin(), databases.end(), [&](const QString& name) {
        return holdsNothing(sqliteFile(folder, name), lockWaitMilliseconds);
    });
}

bool sqliteFileMoved(sqlite3* connection, const QString& schema) {
    int moved = 0;
    return sqlite3_file_control(connection, schema.toUtf8().constData(), SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

}  // namespace fa
