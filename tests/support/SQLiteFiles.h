#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// SQLite database files spoilt as a failed copy, a synchronisation or
// another program would leave them, for the tests of what the program then
// says and leaves alone.

// Writes a new SQLite database at `path` with `statements`, as another
// program would; false when it cannot.
bool writeSQLiteDatabase(const QString& path, const QStringList& statements);

// Spoils the SQLite file at `path` in place (the file stays the one an open
// connection has), or puts something else in its place:
//   "empty"                 emptied;
//   "text"                  text written over it;
//   "cut at a page"         two pages cut off its end;
//   "cut within a page"     a part of its last page cut off;
//   "cut within its header" cut within its first hundred bytes;
//   "cut before its tables" cut right before its first table's pages;
//   "garbage pages"         garbage over its first table's first page;
//   "another program's"     another program's whole database over it;
//   "without tables"        a new database without tables over it (what
//                           SQLite writes into an empty file);
//   "a table dropped"       its first table dropped;
//   "folder", "device"      removed, a folder or a device in its place.
// Empty when done; otherwise what went wrong.
QString spoilSQLiteFile(const QString& path, const QString& how);

// Writes at `path` another program's database with a table and a row, as
// that program leaves it when it is ended (killed, a power cut) in the
// middle of its work:
//   "log"      kept in write-ahead-log mode: the file holds its first page,
//              and the table and row are committed in the log beside it
//              (path-wal), not yet written into the file;
//   "journal"  a second row's write cut off once its journal (path-journal,
//              with the pages it changes) was synced, before the file was
//              written: SQLite plays the journal back at the next opening;
//   "torn"     a write of many rows cut off once the file was written (its
//              journal still beside it), and the file's first page then torn
//              past its header, as a power cut in the middle of that page
//              leaves it: the file as it stands cannot be read;
//   "first write" a database of one page without a table (its own
//              user_version), whose first table's write is cut off once its
//              journal was synced, before the file was written.
// Empty when done; otherwise what went wrong.
QString writeInterruptedSQLiteDatabase(const QString& path, const QString& how);

// Tears the first page of the SQLite file at `path` past its header, as a
// power cut in the middle of writing that page leaves it. Empty when done;
// otherwise what went wrong.
QString tearFirstSQLitePage(const QString& path);

// Every entry of `folder` (hidden ones, folders and devices too), by name,
// with the bytes of each file.
QMap<QString, QByteArray> folderContents(const QString& folder);

// The modification time of every entry of `folder`, by name, in
// nanoseconds.
QMap<QString, qint64> folderModificationTimes(const QString& folder);

// One line for every entry of `folder` (hidden ones, folders and devices
// too): its name, size, modification time and a hash of its bytes; two looks
// compare equal only when no entry was added, removed, written or touched.
QStringList folderFingerprint(const QString& folder);
