#pragma once
#include <QDir>
#include <QSqlDatabase>
#include <QString>

#include "platform/db/FileIdentity.h"

class QSqlError;
struct sqlite3;

namespace fa {

struct ConnectionSettings;

// A SQLite database is a folder of five files: FIXEDASSET.db, the main
// database ("main" on a connection), and one file for each suite database,
// attached under its name. What the connection finds in that folder and
// its files, at its opening and after a failed statement, told by the texts
// of Database.h (kDatabaseFolderMissingText ... kDatabaseFileNotAFileText).

// The SQLite file of a suite database ("FIXEDASSET" or one of
// kSuiteDatabases) in `folder`.
QString sqliteFile(const QDir& folder, const QString& database);

// The file of `schema` of a SQLite connection ("main" or an attached suite
// database) in `folder`, as the texts name it.
QString shownSQLiteFile(const QDir& folder, const QString& schema);

// A database file named so that SQLite opens it only when it is there
// (never creates it), for the URI form of file names.
QString existingFileUri(const QString& path);

// The side file of the database in `folderPath` that SQLite would play
// back, write into its file or throw away at its opening, while it is not
// this system's to: named by kDatabaseSideFileText; nothing when none is. A
// write-ahead log that is not empty (this program keeps a rollback journal);
// in a folder that does not hold this system's database (none of its files,
// as it stands, holds a table of this system's), any journal that is not
// empty, whatever the file beside it is (readable, torn, missing, empty),
// but the journal a first start of this program leaves when it is cut off
// while it makes the files in a folder that holds nothing else; in this
// system's database, a journal beside a file that as it stands holds no
// table of this system's (another program's file put in its place). A
// journal beside a file of this system's database is SQLite's to play back
// (a save cut off, one under way on another workstation), and so it is
// beside a file of that folder that cannot be read as it stands (taken for a
// page torn by the cut). Read from the bytes of the files and their side
// files (journals, logs, the super-journal a journal names), and the names
// of the files' tables as they stand, read through SQLite with each file
// taken as immutable (no lock, no journal or log looked at, nothing
// written): no journal is played back, and every byte, time and entry of the
// folder stays. To be looked at before anything of the folder is opened.
QString sqliteSideFileProblem(const QString& folderPath);

// Whether a new database is to be made for `settings`: the folder is there
// (or is the default one, made on a first start) and every file of the
// database that is in it holds nothing, none at all being there the usual
// case. A file holds nothing when it is empty, or is exactly the one page
// SQLite writes when it begins a database for this program, byte for byte
// but for the header's write counters and library version (its page size,
// UTF-8, no auto-vacuum, no table, no free page, user_version and
// application_id 0, the rest of the page zeros), or will be empty once SQLite
// has undone the write a first start of this program was cut off in while it
// made the files (its journal beside it). Anything else (another program's
// database, a folder, another kind of file) counts as holding something, and
// the database is opened as an existing one (its texts tell what is wrong).
// Read from the bytes of the files and their journals only, never with
// SQLite, so that no journal is played back: every byte and time of the
// folder stays. The side files are sqliteSideFileProblem's.
bool createsSQLiteDatabase(const ConnectionSettings& settings);

// In a folder that does not hold this system's database (none of its files,
// as it stands, holds a table of this system's) while a file of it holds
// something (createsSQLiteDatabase): the first such file, another program's,
// named with what is wrong with it (kDatabaseFileNotAFileText, a text of
// unusableSQLiteParts, or as damaged: a whole database without this system's
// tables); nothing otherwise. Its files beside it that are missing or hold
// nothing are no fault of their own. Read as sqliteSideFileProblem reads.
QString foreignSQLiteFile(const QString& folderPath);

// What of the database in `folderPath` is not there (its folder or the
// first file missing, or something else than a file in a file's place), or
// nothing when all of it is.
QString missingSQLiteParts(const QString& folderPath);

// The first of the database's files in `folderPath` (all there) that cannot
// serve, or the first that takes no writing, or the folder when it takes
// none (unwritableSQLiteParts); nothing when the database can be opened.
// Read from each file's first hundred bytes and its size, so that nothing of
// it is written. Its side files are sqliteSideFileProblem's.
QString unusableSQLiteParts(const QString& folderPath);

// The first of the database's files in `folderPath` that is there and takes
// no writing (its mode, its owner, an immutable mark), named by
// kDatabaseFileReadOnlyText, or the folder when it takes none
// (kDatabaseFolderReadOnlyText: SQLite keeps its journal beside the files);
// nothing when all can be written. Looks at their permissions only.
QString unwritableSQLiteParts(const QString& folderPath);

// A read of `schema` that SQLite refused for what its file holds, named with
// what is wrong (not a database, damaged); nothing for any other failure.
QString sqliteFileRefusal(const QSqlError& error, const QDir& folder, const QString& schema);

// The text of a read that failed while the database files are opened and
// looked at, when no file is to blame: another workstation's lock that
// outlasted the lock wait, in our words; otherwise SQLite's.
QString sqliteOpeningFailure(const QSqlError& error);

// Whether a SQLite statement failed on another workstation's lock that it
// waited for as long as the busy time-out lets it.
bool sqliteLockWaitRanOut(const QSqlError& error);

// How large a SQLite file start-up reads through page by page (SQLite's
// quick check reads every page once: about 5 ms a megabyte from the system's
// cache). A larger file's damage is told when a statement meets it.
constexpr qint64 kOpeningPageCheckBytes = qint64(64) << 20;

// The first file of the open database `db` (its files in `folder`) that is
// not this system's, or among those of up to `pageCheckBytes` that is not
// whole page by page (SQLite's quick check), named as damaged; nothing when
// all are sound. A file is this system's when it holds the tables the
// schema versions the database has had create in it: with `everyTable` all
// of them, otherwise one at least (a database of another program, or a new
// empty one, holds none; a table missing alone is left to SQLite's words). A
// read the file's content makes SQLite refuse is told by sqliteFileRefusal;
// any other failed read throws DbError with sqliteOpeningFailure's text.
// Reads only.
QString sqliteContentProblem(const QSqlDatabase& db, const QDir& folder, bool everyTable, qint64 pageCheckBytes);

// The first of the connection's databases ("main" or a suite database)
// whose file, as the connection has it open, is empty (emptied under it: a
// failed copy or synchronisation); nothing when none is. SQLite takes such a
// file for a new database and writes one into it with the next transaction
// that writes, or that begins as a writer. One look at the size of each open
// file, no read.
QString emptiedSQLiteFile(sqlite3* connection);

// What another program has written meanwhile into the files of a new
// database in `folder`, which a first start found holding nothing
// (createsSQLiteDatabase) and `db` has opened: to be asked once its first
// transaction holds the write lock on every file. Nothing while every file
// still holds nothing, or when another workstation has made this system's
// database in them meanwhile and it is whole (sqliteContentProblem); a suite
// file that holds something beside a main file that holds nothing is named
// as damaged (another program's database); with the main file holding
// something, what sqliteContentProblem finds is told. Reads through
// the connection's own files and statements only, writes nothing; a failed
// read throws DbError as sqliteContentProblem does.
QString sqliteFolderTakenMeanwhile(const QSqlDatabase& db, const QDir& folder);

// After a statement of `db` failed, the folder or file behind the failure
// when one was emptied, cut, damaged, exchanged for another program's
// database or taken away under the connection, told as start-up tells it;
// nothing otherwise. SQLite's words then are "no such table", "database disk
// image is malformed", "file is not a database", a refused read or write, or
// the refusal of the commit hook (an empty file). Only for SQLite's damage
// are the pages read through, every file's whatever its size.
QString sqliteFileBehindFailure(const QSqlError& error, const QSqlDatabase& db, const QString& folderPath);

// The identities of the database's files in `folder` that are there.
FileIdentities sqliteFileIdentities(const QDir& folder);

// The first file of the open database `connection` (its files in `folder`)
// that another file has taken the place of: the file at its path is not the
// one the connection has open or, for a path `identities` hold, not the file
// they name (a file deleted and made anew, even with the same bytes). Named
// by kDatabaseFileReplacedText, or by kDatabaseFileMissingText when no file
// is there; nothing when each is the file it was. Looks at the files'
// identities only.
QString sqliteFileReplaced(sqlite3* connection, const QDir& folder, const FileIdentities& identities = {});

// Whether the file of `schema` ("main" or an attached database) was moved or
// removed since the connection opened it. SQLite goes on reading such a file
// and refuses every write to it ("attempt to write a readonly database").
bool sqliteFileMoved(sqlite3* connection, const QString& schema);

}  // namespace fa
