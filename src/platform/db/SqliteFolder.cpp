#include "platform/db/SqliteFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <limits>
#include <optional>
#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/DriverHandles.h"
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

// The page size a database header gives (1 stands for 65536).
qint64 headerPageSize(const QByteArray& header) {
    const qint64 size = (static_cast<unsigned char>(header.at(16)) << 8) | static_cast<unsigned char>(header.at(17));
    return size == 1 ? 65536 : size;
}

// The suite's databases, each a file of the folder: FIXEDASSET first.
const QStringList& databases() {
    static const QStringList names = QStringList{QStringLiteral("FIXEDASSET")} + kSuiteDatabases;
    return names;
}

// Whether SQLite keeps a journal of `path` beside it: a write under way on
// another workstation, or one cut off, which SQLite undoes when it opens the
// file. The file's size and header may disagree till then.
bool journalBeside(const QString& path) { return QFileInfo(journalOf(path)).size() > 0; }

// What is wrong with what the SQLite database file at `path`, which is
// there, holds (empty when nothing is): read from its first hundred bytes
// and its size, without opening it as a database, so that nothing of it is
// written.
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
        // The number of pages counts while the write counter at 24 equals
        // the one at 92.
        const qint64 pageSize = headerPageSize(header);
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

// The first page SQLite writes when it begins a database, as this
// program's SQLite library makes one (its page size, UTF-8 text, no
// auto-vacuum, a rollback journal): the header and an empty table of tables,
// the rest of the page zeros. Made in memory, so no file is touched; empty
// when it could not be made.
const QByteArray& newDatabasePage() {
    static const QByteArray page = [] {
        QByteArray bytes;
        sqlite3* memory = nullptr;
        if (sqlite3_open(":memory:", &memory) == SQLITE_OK &&
            sqlite3_exec(memory, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            sqlite3_int64 size = 0;
            if (unsigned char* image = sqlite3_serialize(memory, "main", &size, 0)) {
                bytes = QByteArray(reinterpret_cast<const char*>(image), int(size));
                sqlite3_free(image);
            }
        }
        sqlite3_close(memory);
        return bytes.size() >= 100 && bytes.size() == headerPageSize(bytes) ? bytes : QByteArray();
    }();
    return page;
}

// Whether `page`, the whole of a file, is exactly what SQLite writes
// when it begins a database for this program: one page, with nothing in it
// and nothing asked of it, byte for byte. Only the counts SQLite keeps of its
// writes (offset 24 and 92) and the version of the library that wrote it
// (96) may differ. Another page size, UTF-16 text, auto-vacuum, a write-ahead
// log, a table made (even when dropped again), a free page, a user_version
// or application_id, anything written into the rest of the page: another
// program's file.
bool isNewEmptyPage(QByteArray page) {
    const QByteArray& made = newDatabasePage();
    if (made.isEmpty() || page.size() != made.size()) return false;
    for (const int counter : {24, 92, 96}) page.replace(counter, 4, made.constData() + counter, 4);
    return page == made;
}

// Whether the file at `path`, of `size` bytes, is that page (isNewEmptyPage).
bool isNewEmptyDatabase(const QString& path, qint64 size) {
    return size == newDatabasePage().size() && isNewEmptyPage(firstBytes(path, size));
}

// The super-journal that the rollback journal at `journal` names at its end,
// where it is the journal of a write over several files; nothing otherwise.
// At the journal's end: the name, its length, its check sum and the
// journal's magic.
QString superJournalOf(const QString& journal) {
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16 || !file.seek(file.size() - 16)) return {};
    const QByteArray tail = file.read(16);
    if (tail.size() < 16 || tail.mid(8) != journalMagic()) return {};
    const quint32 length = headerNumber(tail, 0);
    if (length == 0 || length > quint32(file.size() - 16) || !file.seek(file.size() - 16 - length)) return {};
    const QByteArray name = file.read(length);
    quint32 sum = headerNumber(tail, 4);
    for (const char c : name) sum -= static_cast<quint32>(static_cast<signed char>(c));
    return sum == 0 && !name.contains('\0') ? QFile::decodeName(name) : QString();
}

// Whether the journal beside the file of `database` in `folder` is the one a
// first start of this program leaves when it is cut off while it makes the
// database files: the journal of a write that began on an empty file (its
// header counts the file's pages at that beginning as none, so it holds no
// page to write back, and undoing its write leaves the file empty), in this
// program's page size, naming no super-journal or the one of a write over
// this folder's files (FIXEDASSET.db-mj...), which SQLite deletes once it has
// undone the write. SQLite writes the header's first eight bytes as zeros
// until the journal is synced; a header zeroed whole (a journal another
// program keeps for its next write) has no page or sector size. Read from the
// journal's bytes alone.
bool creationJournalOfThisProgram(const QDir& folder, const QString& database) {
    const QString journal = journalOf(sqliteFile(folder, database));
    const QByteArray header = firstBytes(journal, 28);
    if (header.size() < 28 || !(header.startsWith(journalMagic()) || header.startsWith(QByteArray(8, '\0'))) ||
        headerNumber(header, 16) != 0 || headerNumber(header, 20) == 0 ||
        headerNumber(header, 24) != quint32(newDatabasePage().size()))
        return false;
    const QString super = superJournalOf(journal);
    if (super.isEmpty()) return true;
    const QFileInfo superJournal(super);
    const QFileInfo mainFile(sqliteFile(folder, databases().first()));
    return superJournal.fileName().startsWith(mainFile.fileName() + QStringLiteral("-mj")) &&
           QFileInfo(superJournal.path()).canonicalFilePath() == QFileInfo(mainFile.path()).canonicalFilePath();
}

// Whether SQLite plays the rollback journal at `journal` back at the next
// opening of its file. It does unless the journal was never synced (its
// first byte still zero), or its write was committed, which a journal of a
// write over several files tells by the super-journal it names (the journal
// of that whole write) being gone.
bool journalPlayedBack(const QString& journal) {
    const QByteArray first = firstBytes(journal, 1);
    if (first.isEmpty() || first.at(0) == '\0') return false;
    const QString super = superJournalOf(journal);
    return super.isEmpty() || QFileInfo::exists(super);
}

// Whether the file of `database` in `folder` holds nothing in itself (its
// side files are looked at apart): it is not there, or once SQLite has
// undone the write a first start of this program was cut off in it is empty,
// or it is empty, or it is exactly the one page SQLite writes when it begins
// a database for this program. A first start ended while it made the files
// leaves them so. Read from the bytes of the file and its journal, without
// opening it as a database, so that nothing of it is written.
bool holdsNothing(const QDir& folder, const QString& database) {
    const QString path = sqliteFile(folder, database);
    const QFileInfo file(path);
    if (!file.exists()) return true;
    if (!file.isFile()) return false;
    if (creationJournalOfThisProgram(folder, database) && journalPlayedBack(journalOf(path))) return true;
    return file.size() == 0 || isNewEmptyDatabase(path, file.size());
}

// Whether every file of the database in `folder` holds nothing.
bool holdsNothingAtAll(const QDir& folder) {
    return std::all_of(databases().begin(), databases().end(),
                       [&](const QString& database) { return holdsNothing(folder, database); });
}

// The tables of the SQLite file at `path` as it stands, its journal not
// played back; nothing when it holds no byte or cannot be read so (a write
// under way or cut off may have left it half written, a page torn). Read
// through SQLite with the file taken as immutable, which makes SQLite take no
// lock, look at no journal or log and write nothing.
std::optional<QStringList> tablesAsItStands(const QString& path) {
    if (QFileInfo(path).size() <= 0) return std::nullopt;
    const QByteArray uri = fileUri(path, QStringLiteral("immutable=1")).toUtf8();
    sqlite3* connection = nullptr;
    sqlite3_stmt* look = nullptr;
    int done = sqlite3_open_v2(uri.constData(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (done == SQLITE_OK)
        done = sqlite3_prepare_v2(connection, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &look, nullptr);
    QStringList tables;
    while (done == SQLITE_OK && (done = sqlite3_step(look)) == SQLITE_ROW) {
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(look, 0)));
        done = SQLITE_OK;
    }
    sqlite3_finalize(look);
    sqlite3_close(connection);
    return done == SQLITE_DONE ? std::optional(tables) : std::nullopt;
}

// Whether `tables`, of the file of the suite database `database`, include
// one that this system has made in that database in any of its versions.
bool holdsATableOfThisSystem(const QString& database, const QStringList& tables) {
    static const QSet<QString> ours = [] {
        QSet<QString> names;
        for (const QString& name : databases())
            for (int version = 1; version <= Migrations::newestVersion(); ++version)
                for (const QString& table : Migrations::tables(name, version)) names << name + u'.' + table.toUpper();
        return names;
    }();
    return std::any_of(tables.begin(), tables.end(),
                       [&](const QString& table) { return ours.contains(database + u'.' + table.toUpper()); });
}

// Whether `folder` holds this system's database: one of its files, as it
// stands, holds a table this system made in it. A folder of files that hold
// nothing, or another program's, does not.
bool holdsThisSystemsDatabase(const QDir& folder) {
    return std::any_of(databases().begin(), databases().end(), [&](const QString& database) {
        const std::optional<QStringList> tables = tablesAsItStands(sqliteFile(folder, database));
        return tables && holdsATableOfThisSystem(database, *tables);
    });
}

// The file `connection` has open for `schema` ("main" or an attached suite
// database), and its size in `size`; null when it cannot be had.
sqlite3_file* openFileOf(sqlite3* connection, const QString& schema, sqlite3_int64& size) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(connection, schema.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return nullptr;
    return file;
}

// Whether the file `connection` has open for `schema` holds nothing: it is
// empty, or it is the one page SQLite writes when it begins a database for
// this program. Read through the connection's own file: a file opened and
// closed again beside it would let go of the locks the connection holds.
bool holdsNothingAsOpen(sqlite3* connection, const QString& schema) {
    sqlite3_int64 size = -1;
    sqlite3_file* file = openFileOf(connection, schema, size);
    if (!file) return false;
    if (size == 0) return true;
    if (size != newDatabasePage().size()) return false;
    QByteArray page(int(size), '\0');
    return file->pMethods->xRead(file, page.data(), int(size), 0) == SQLITE_OK && isNewEmptyPage(page);
}

// The side file in `folder` that SQLite would take pages from, play back or
// throw away while it is not this system's to: named by kDatabaseSideFileText;
// nothing when there is none. `thisSystems` tells whether the folder is known
// to hold this system's database (open on it); otherwise its files are
// looked at for it when a journal is there.
//
// A write-ahead log that is not empty is always another program's work (this
// program keeps a rollback journal). A journal that is not empty, in a folder
// that does not hold this system's database, is another program's whatever
// the file beside it is (readable, torn, missing, empty), unless the folder
// holds nothing at all and it is the journal of a first start of this
// program cut off while it made the files, which the new database undoes. In
// this system's database a journal is SQLite's to play back (a save cut off,
// or one under way on another workstation), unless the file beside it, read
// as it stands, holds tables, none of them this system's, or no table at all:
// another program's file put in its place. A file there that cannot be read
// as it stands is taken for this system's with a page torn by the cut. A
// shared-memory index (-shm) only indexes its log, and SQLite leaves it alone
// where there is no log: it counts for nothing.
QString sideFileProblem(const QDir& folder, std::optional<bool> thisSystems) {
    const auto named = [](const QString& side) { return kDatabaseSideFileText.arg(QDir::toNativeSeparators(side)); };
    std::optional<bool> holdsNothingElse;
    for (const QString& database : databases()) {
        const QString path = sqliteFile(folder, database);
        if (const QString log = writeAheadLogOf(path); QFileInfo(log).size() > 0) return named(log);
        const QString journal = journalOf(path);
        if (QFileInfo(journal).size() == 0) continue;
        if (!thisSystems) thisSystems = holdsThisSystemsDatabase(folder);
        if (*thisSystems) {
            if (const std::optional<QStringList> tables = tablesAsItStands(path);
                tables && !holdsATableOfThisSystem(database, *tables))
                return named(journal);
        } else {
            if (!creationJournalOfThisProgram(folder, database)) return named(journal);
            if (!holdsNothingElse) holdsNothingElse = holdsNothingAtAll(folder);
            if (!*holdsNothingElse) return named(journal);
        }
    }
    return {};
}

}  // namespace

QString sqliteSideFileProblem(const QString& folderPath) { return sideFileProblem(QDir(folderPath), std::nullopt); }

QString existingFileUri(const QString& path) { return fileUri(path, QStringLiteral("mode=rw")); }

QString sqliteFile(const QDir& folder, const QString& database) {
    return folder.filePath(database + QStringLiteral(".db"));
}

QString missingSQLiteParts(const QString& folderPath) {
    const QDir folder(folderPath);
    if (!folder.exists()) return kDatabaseFolderMissingText.arg(folder.path());
    for (const QString& name : databases()) {
        const QFileInfo file(sqliteFile(folder, name));
        if (!file.exists()) return kDatabaseFileMissingText.arg(QDir::toNativeSeparators(file.filePath()));
        if (!file.isFile()) return kDatabaseFileNotAFileText.arg(QDir::toNativeSeparators(file.filePath()));
    }
    return {};
}

QString unusableSQLiteParts(const QString& folderPath) {
    const QDir folder(folderPath);
    for (const QString& name : databases())
        if (const QString problem = sqliteFileProblem(sqliteFile(folder, name)); !problem.isEmpty()) return problem;
    return unwritableSQLiteParts(folderPath);
}

QString unwritableSQLiteParts(const QString& folderPath) {
    const QDir folder(folderPath);
    for (const QString& name : databases())
        if (const QFileInfo file(sqliteFile(folder, name)); file.exists() && !file.isWritable())
            return kDatabaseFileReadOnlyText.arg(QDir::toNativeSeparators(file.filePath()));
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
        sqlite3_int64 size = -1;
        if (openFileOf(connection, schema, size) && size == 0) return schema;
    }
    return {};
}

QString sqliteFolderTakenMeanwhile(const QSqlDatabase& db, const QDir& folder) {
    sqlite3* connection = sqliteConnection(db);
    const QStringList schemas = QStringList{QStringLiteral("main")} + kSuiteDatabases;
    const auto holding = std::find_if(schemas.begin(), schemas.end(),
                                      [&](const QString& schema) { return !holdsNothingAsOpen(connection, schema); });
    if (holding == schemas.end()) return {};
    // Another workstation's first start writes all five files in one
    // transaction: with the main file still holding nothing, what a file
    // holds is another program's. Otherwise the files are looked at as an
    // existing database's are.
    if (*holding != QLatin1String("main")) return kDatabaseFileDamagedText.arg(shownSQLiteFile(folder, *holding));
    return sqliteContentProblem(db, folder, true, kOpeningPageCheckBytes);
}

QString sqliteFileBehindFailure(const QSqlError& error, const QSqlDatabase& db, const QString& folderPath) {
    const int code = error.nativeErrorCode().toInt();
    const int primary = code & 0xff;
    const bool damage = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    if (!damage && primary != SQLITE_IOERR && code != SQLITE_CONSTRAINT_COMMITHOOK &&
        !(primary == SQLITE_ERROR && driverErrorText(error).startsWith(QLatin1String("no such table"))))
        return {};
    if (const QString gone = missingSQLiteParts(folderPath); !gone.isEmpty()) return gone;
    if (const QString side = sideFileProblem(QDir(folderPath), true); !side.isEmpty()) return side;
    if (const QString unusable = unusableSQLiteParts(folderPath); !unusable.isEmpty()) return unusable;
    try {
        return sqliteContentProblem(db, QDir(folderPath), false, damage ? std::numeric_limits<qint64>::max() : -1);
    } catch (const DbError&) {
        return {};   // the files could not be looked at: SQLite's words stand
    }
}

QString foreignSQLiteFile(const QString& folderPath) {
    const QDir folder(folderPath);
    if (!folder.exists() || holdsThisSystemsDatabase(folder)) return {};
    for (const QString& database : databases()) {
        if (holdsNothing(folder, database)) continue;
        const QString path = sqliteFile(folder, database);
        if (!QFileInfo(path).isFile()) return kDatabaseFileNotAFileText.arg(QDir::toNativeSeparators(path));
        // A whole SQLite database, but not this system's.
        const QString problem = sqliteFileProblem(path);
        return problem.isEmpty() ? kDatabaseFileDamagedText.arg(QDir::toNativeSeparators(path)) : problem;
    }
    return {};
}

bool createsSQLiteDatabase(const ConnectionSettings& settings) {
    const QDir folder(settings.sqliteFolder);
    return folder.exists() ? holdsNothingAtAll(folder) : settings.createSQLiteFolder;
}

FileIdentities sqliteFileIdentities(const QDir& folder) {
    FileIdentities identities;
    for (const QString& database : databases())
        if (const std::optional<FileIdentity> identity = fileIdentity(sqliteFile(folder, database)))
            identities.insert(sqliteFile(folder, database), *identity);
    return identities;
}

QString sqliteFileReplaced(sqlite3* connection, const QDir& folder, const FileIdentities& identities) {
    for (const QString& database : databases()) {
        const QString path = sqliteFile(folder, database);
        const std::optional<FileIdentity> now = fileIdentity(path);
        if (!now) return kDatabaseFileMissingText.arg(QDir::toNativeSeparators(path));
        const auto looked = identities.constFind(path);
        const QString schema = database == databases().first() ? QStringLiteral("main") : database;
        if ((connection && sqliteFileMoved(connection, schema)) || (looked != identities.constEnd() && *looked != *now))
            return kDatabaseFileReplacedText.arg(QDir::toNativeSeparators(path));
    }
    return {};
}

bool sqliteFileMoved(sqlite3* connection, const QString& schema) {
    int moved = 0;
    return sqlite3_file_control(connection, schema.toUtf8().constData(), SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

}  // namespace fa
