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

// SQLite's side files of a database file: the rollback journal of a write
// under way or cut off, and the write-ahead log another program keeps (this
// program keeps a rollback journal).
QString journalOf(const QString& path) { return path + QStringLiteral("-journal"); }
QString writeAheadLogOf(const QString& path) { return path + QStringLiteral("-wal"); }

// The first eight bytes of a rollback journal, and its last eight when it
// names the journal of a write over several files.
const QByteArray& journalMagic() {
    static const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
    return magic;
}

// Whether SQLite keeps a journal of `path` beside it: a write under way on
// another workstation, or one cut off, which SQLite undoes when it opens the
// file. The file's size and header may disagree till then.
bool journalBeside(const QString& path) { return QFileInfo(journalOf(path)).size() > 0; }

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

// The file at `path` in the URI form of file names, with `query`.
QString fileUri(const QString& path, const QString& query) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + u'?' + query;
}

// The first `count` bytes of the file at `path`, read without opening it as
// a database (fewer when it is shorter, none when it cannot be read).
QByteArray firstBytes(const QString& path, qint64 count) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
}

// The beginning of the file SQLite writes when it begins a database, as this
// program's SQLite library makes one (its page size, UTF-8 text, no
// auto-vacuum, a rollback journal): the 100 bytes of its header and the
// 8 bytes that mark its one page an empty table of tables. Made in memory,
// so no file is touched.
const QByteArray& newDatabaseBeginning() {
    static const QByteArray beginning = [] {
        QByteArray bytes;
        sqlite3* memory = nullptr;
        if (sqlite3_open(":memory:", &memory) == SQLITE_OK &&
            sqlite3_exec(memory, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            sqlite3_int64 size = 0;
            if (unsigned char* image = sqlite3_serialize(memory, "main", &size, 0)) {
                bytes = QByteArray(reinterpret_cast<const char*>(image), int(std::min<sqlite3_int64>(size, 108)));
                sqlite3_free(image);
            }
        }
        sqlite3_close(memory);
        return bytes;
    }();
    return beginning;
}

// Whether `beginning`, the first bytes of a file of `size` bytes, is exactly
// what SQLite writes when it begins a database for this program: one page,
// with nothing in it and nothing asked of it. Only the counts SQLite keeps of
// its writes (offset 24 and 92) and the version of the library that wrote
// it (96) may differ. Another page size, UTF-16 text, auto-vacuum, a
// write-ahead log, a table made (even when dropped again), a free page, a
// user_version or application_id: another program's database.
bool isNewEmptyDatabase(const QByteArray& beginning, qint64 size) {
    const QByteArray& made = newDatabaseBeginning();
    if (made.size() < 108 || beginning.size() < 108) return false;
    const qint64 pageSize = (static_cast<unsigned char>(made.at(16)) << 8) | static_cast<unsigned char>(made.at(17));
    const auto same = [&](int from, int to) { return beginning.mid(from, to - from) == made.mid(from, to - from); };
    return size == pageSize && same(0, 24) && same(28, 92) && same(100, 108);
}

// Whether the rollback journal whose first bytes are `header` is of a write
// that began on an empty file: its header counts the file's pages at that
// beginning as none, so it holds no page to write back, and undoing its
// write leaves the file empty. What a start of this program that was ended
// while it made the database files leaves beside them. SQLite writes the
// header's first eight bytes as zeros until the journal is synced; a header
// zeroed whole (a journal another program keeps for its next write) has no
// page or sector size.
bool journalOfANewFile(const QByteArray& header) {
    return header.size() >= 28 &&
           (header.startsWith(journalMagic()) || header.startsWith(QByteArray(8, '\0'))) &&
           headerNumber(header, 16) == 0 && headerNumber(header, 20) != 0 && headerNumber(header, 24) != 0;
}

// Whether SQLite plays the rollback journal at `journal` back at the next
// opening of its file. It does unless the journal was never synced (its
// first byte still zero), or its write was committed, which a journal of a
// write over several files tells by the file it names (the journal of that
// whole write) being gone.
bool journalPlayedBack(const QString& journal) {
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16) return false;
    if (file.read(1) == QByteArray(1, '\0')) return false;
    // At its end: the name, its length, its check sum and the journal's magic.
    file.seek(file.size() - 16);
    const QByteArray tail = file.read(16);
    if (tail.size() < 16 || tail.mid(8) != journalMagic()) return true;
    const quint32 length = headerNumber(tail, 0);
    if (length == 0 || length > quint32(file.size() - 16)) return true;
    file.seek(file.size() - 16 - length);
    const QByteArray name = file.read(length);
    quint32 sum = headerNumber(tail, 4);
    for (const char c : name) sum -= static_cast<quint32>(static_cast<signed char>(c));
    return sum != 0 || QFileInfo::exists(QFile::decodeName(name));
}

// The side file of the database file at `path` that holds something, or
// nothing when none does. A write-ahead log that is not empty holds pages
// (committed work of another program that SQLite would write into the file,
// or throw away beside an empty one). A rollback journal that is not empty
// holds something unless it is of a write that began on an empty file. A
// shared-memory file (-shm) only indexes its log, and SQLite leaves it alone
// where there is no log: it counts for nothing. Read without SQLite, so that
// nothing is played back or thrown away.
QString sideFileHoldingSomething(const QString& path) {
    if (QFileInfo(writeAheadLogOf(path)).size() > 0) return writeAheadLogOf(path);
    const QString journal = journalOf(path);
    if (QFileInfo(journal).size() > 0 && !journalOfANewFile(firstBytes(journal, 28))) return journal;
    return {};
}

// Whether the SQLite file at `path` holds nothing in itself (its side files
// are looked at apart): it is not there, or once SQLite has undone a write
// cut off in it it is empty (the write began on an empty file), or it is
// empty, or it is exactly the one page SQLite writes when it begins a
// database for this program. A first start ended while it made the files
// leaves them so. Read from the file's first bytes and its size, and its
// journal's, without opening it as a database, so that nothing of it is
// written.
bool holdsNothing(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) return true;
    if (!file.isFile()) return false;
    const QString journal = journalOf(path);
    if (journalOfANewFile(firstBytes(journal, 28)) && journalPlayedBack(journal)) return true;
    return file.size() == 0 || isNewEmptyDatabase(firstBytes(path, 108), file.size());
}

// Whether the SQLite file at `path`, of the suite database `database`, is
// another program's as it stands, its journal not played back: it holds a
// table, and none that this system has ever made in that database. Read
// through SQLite with the file taken as immutable, which makes SQLite take
// no lock, look at no journal and write nothing. A file it cannot read so
// (a write under way or cut off may have left it half written) is not told
// to be another program's.
bool anotherProgramsAsItStands(const QString& path, const QString& database) {
    static const QSet<QString> ours = [] {
        QSet<QString> tables;
        for (const QString& name : QStringList{QStringLiteral("FIXEDASSET")} + kSuiteDatabases)
            for (int version = 1; version <= Migrations::newestVersion(); ++version)
                for (const QString& table : Migrations::tables(name, version))
                    tables << name + u'.' + table.toUpper();
        return tables;
    }();
    const QByteArray uri = fileUri(path, QStringLiteral("immutable=1")).toUtf8();
    sqlite3* connection = nullptr;
    sqlite3_stmt* look = nullptr;
    int done = sqlite3_open_v2(uri.constData(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (done == SQLITE_OK)
        done = sqlite3_prepare_v2(connection, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &look, nullptr);
    int tables = 0;
    bool anyOfOurs = false;
    while (done == SQLITE_OK && (done = sqlite3_step(look)) == SQLITE_ROW) {
        ++tables;
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(look, 0)));
        anyOfOurs = anyOfOurs || ours.contains(database + u'.' + table.toUpper());
        done = SQLITE_OK;
    }
    sqlite3_finalize(look);
    sqlite3_close(connection);
    return done == SQLITE_DONE && tables > 0 && !anyOfOurs;
}

}  // namespace

QString existingFileUri(const QString& path) { return fileUri(path, QStringLiteral("mode=rw")); }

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
    for (const QString& name : QStringList{QStringLiteral("FIXEDASSET")} + kSuiteDatabases) {
        // This program keeps a rollback journal: a write-ahead log holds
        // another program's work, which SQLite would write into the file.
        if (const QString log = writeAheadLogOf(sqliteFile(folder, name)); QFileInfo(log).size() > 0)
            return kDatabaseSideFileText.arg(QDir::toNativeSeparators(log));
        if (const QString problem = sqliteFileProblem(sqliteFile(folder, name)); !problem.isEmpty()) return problem;
        // SQLite undoes a write cut off in this program's files from their
        // journal when it opens them, and so it would in another program's
        // file, which is refused once opened: its journal is named first.
        if (const QString journal = journalOf(sqliteFile(folder, name));
            QFileInfo(journal).size() > 0 && anotherProgramsAsItStands(sqliteFile(folder, name), name))
            return kDatabaseSideFileText.arg(QDir::toNativeSeparators(journal));
    }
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

bool createsSQLiteDatabase(const ConnectionSettings& settings) {
    const QDir folder(settings.sqliteFolder);
    if (!folder.exists()) return settings.createSQLiteFolder;
    const QStringList databases = QStringList{QStringLiteral("FIXEDASSET")} + kSuiteDatabases;
    if (!std::all_of(databases.begin(), databases.end(),
                     [&](const QString& name) { return holdsNothing(sqliteFile(folder, name)); }))
        return false;
    // A side file that holds something keeps the folder from being made
    // anew, which would throw it away: named, since no database file is to
    // blame.
    for (const QString& name : databases)
        if (const QString side = sideFileHoldingSomething(sqliteFile(folder, name)); !side.isEmpty())
            throw DbError(kDatabaseSideFileText.arg(QDir::toNativeSeparators(side)));
    return true;
}

bool sqliteFileMoved(sqlite3* connection, const QString& schema) {
    int moved = 0;
    return sqlite3_file_control(connection, schema.toUtf8().constData(), SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

}  // namespace fa
