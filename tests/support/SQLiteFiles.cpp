/*
 * Builds SQLite database files spoilt or cut off in the middle of a write, and takes snapshots of
 * folders so a test can tell whether anything in them changed. spoilSQLiteFile first reads the
 * page size and first table through firstTable, using a read-only connection, and then edits the
 * bytes with QFile, or puts the bytes of another database made by writeSQLiteDatabase over them.
 * writeInterruptedSQLiteDatabase writes through writeSQLiteDatabase while an SQLiteSteps watch
 * copies the files at a chosen step. folderFingerprint joins folderContents and
 * folderModificationTimes. Every Qt connection here is added and removed within one call, with its
 * handle kept in an inner block so that it is gone before removeDatabase runs.
 */
#include "SQLiteFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <sys/stat.h>

#include "SQLiteSteps.h"

namespace {

// The SQLite file at `path`: its page size, and its first table (the one of
// the lowest root page) with its root page; zeros when it cannot be read.
struct FirstTable {
    qint64 pageSize = 0;
    // The root page is counted from 1, so its bytes start at (page - 1) * pageSize; with 4096-byte
    // pages, page 3 starts at byte 8192.
    qint64 page = 0;
    QString name;
};
// Opens the file read-only, so looking at it writes nothing into it and leaves no journal beside
// it.
FirstTable firstTable(const QString& path) {
    const QString name = QStringLiteral("a look at a file");
    FirstTable first;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next()) first.pageSize = q.value(0).toLongLong();
            // Ordered by rootpage with LIMIT 1, this picks the table whose pages come first in the
            // file; rows with a rootpage of 0 or 1 are left out.
            if (q.exec(QStringLiteral("SELECT rootpage, name FROM sqlite_master WHERE type = 'table' AND rootpage > 1 "
                                      "ORDER BY rootpage LIMIT 1")) &&
                q.next()) {
                first.page = q.value(0).toLongLong();
                first.name = q.value(1).toString();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return first;
}

}  // namespace

// Runs on an existing file as well, adding to what is there; the spoiling of a dropped table and
// the interrupted writes rely on this.
bool writeSQLiteDatabase(const QString& path, const QStringList& statements) {
    const QString name = QStringLiteral("another program");
    bool written = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        written = db.open();
        QSqlQuery q(db);
        // The && stops at the first failing statement: with three statements where the second
        // fails, the third is never run and the result is false. A failed open runs none of them.
        for (const QString& statement : statements) written = written && q.exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return written;
}

QString spoilSQLiteFile(const QString& path, const QString& how) {
    // These two cases read nothing from the file; the file has to be removed before a folder or a
    // link can take its name.
    if (how == QLatin1String("folder") || how == QLatin1String("device")) {
        if (!QFile::remove(path)) return QStringLiteral("not removed");
        // A "device" is a symbolic link to /dev/null, not a device node made here.
        const bool put = how == QLatin1String("folder") ? QDir().mkdir(path) : QFile::link(QStringLiteral("/dev/null"), path);
        return put ? QString() : QStringLiteral("nothing put in its place");
    }
    // Filled only for "another program's" and "without tables"; being non-empty is what sends
    // those two cases to the branch that writes over the file below.
    QByteArray other;   // another database's bytes
    if (how == QLatin1String("another program's") || how == QLatin1String("without tables")) {
        // The other database is built beside the target, read into memory, and then deleted.
        const QString otherPath = path + QStringLiteral(".other");
        const QStringList statements =
            how == QLatin1String("without tables")
                ? QStringList{QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("COMMIT")}
                : QStringList{QStringLiteral("CREATE TABLE WardStock (Item TEXT, Qty INTEGER)"),
                              QStringLiteral("INSERT INTO WardStock VALUES ('Gauze', 40)")};
        QFile otherFile(otherPath);
        const bool made = writeSQLiteDatabase(otherPath, statements) && otherFile.open(QIODevice::ReadOnly);
        other = otherFile.readAll();
        // Removed whether or not it was made, so a failed attempt leaves no file behind.
        otherFile.remove();
        if (!made || other.isEmpty()) return QStringLiteral("no other database made");
    }
    // Read through its own connection before the file is opened for writing below.
    const FirstTable first = firstTable(path);
    if (how == QLatin1String("a table dropped"))
        return !first.name.isEmpty() && writeSQLiteDatabase(path, {QStringLiteral("DROP TABLE ") + first.name})
                   ? QString()
                   : QStringLiteral("no table dropped");
    const qint64 pageSize = first.pageSize;
    QFile file(path);
    // ReadWrite does not truncate, so the file is changed in place and keeps the identity an open
    // connection holds.
    if (!file.open(QIODevice::ReadWrite)) return QStringLiteral("not opened");
    const qint64 size = file.size();
    if (how == QLatin1String("empty")) return file.resize(0) ? QString() : QStringLiteral("not emptied");
    if (how == QLatin1String("text") || !other.isEmpty()) {
        // The text line is 22 bytes, so 500 repeats give 11000 bytes.
        const QByteArray text = other.isEmpty() ? QByteArray("Ward inventory, March\n").repeated(500) : other;
        return file.resize(0) && file.write(text) == text.size() ? QString() : QStringLiteral("not written");
    }
    // The cut and garbage cases need a page size, a table beyond page 1, and at least three pages:
    // with 4096-byte pages the file must hold 12288 bytes or more.
    if (pageSize <= 0 || first.page <= 1 || size < 3 * pageSize) return QStringLiteral("no pages to spoil");
    // A 16384-byte file is cut to 8192 bytes, an exact page boundary.
    if (how == QLatin1String("cut at a page")) return file.resize(size - 2 * pageSize) ? QString() : QStringLiteral("not cut");
    // A 16384-byte file becomes 15384 bytes, which ends 1000 bytes into the last page (less than
    // one page for any size that passes the check above).
    if (how == QLatin1String("cut within a page")) return file.resize(size - 1000) ? QString() : QStringLiteral("not cut");
    // 60 bytes is inside the 100-byte header, so even the header is incomplete.
    if (how == QLatin1String("cut within its header")) return file.resize(60) ? QString() : QStringLiteral("not cut");
    // With the first table on page 3 and 4096-byte pages, 8192 bytes remain: pages 1 and 2 only.
    if (how == QLatin1String("cut before its tables"))
        return file.resize((first.page - 1) * pageSize) ? QString() : QStringLiteral("not cut");
    if (how == QLatin1String("garbage pages")) {
        // With 4096-byte pages, 4096 / 22 + 1 = 187 repeats give 4114 bytes, trimmed to exactly
        // 4096, so the write never spills into the next page.
        const QByteArray garbage = QByteArray("Ward inventory, March\n").repeated(int(pageSize / 22) + 1).left(int(pageSize));
        return file.seek((first.page - 1) * pageSize) && file.write(garbage) == garbage.size()
                   ? QString()
                   : QStringLiteral("not written");
    }
    return QStringLiteral("no such spoiling: ") + how;
}

// Entries that are not regular files, and files that cannot be opened, map to empty bytes, so they
// still show up by name. The extra flags include hidden entries and broken links.
QMap<QString, QByteArray> folderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        contents.insert(name, QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return contents;
}

QString writeInterruptedSQLiteDatabase(const QString& path, const QString& how) {
    // Everything is first built in this temporary folder, which is deleted on return; only the
    // copies at `path` remain.
    QTemporaryDir scratch;
    const QString made = scratch.filePath(QStringLiteral("ward.db"));
    const QStringList table = {QStringLiteral("CREATE TABLE WardStock (Item TEXT, Qty INTEGER)"),
                               QStringLiteral("INSERT INTO WardStock VALUES ('Gauze', 40)")};
    const QString side = how == QLatin1String("log") ? QStringLiteral("-wal") : QStringLiteral("-journal");
    // The files are copied while the program that writes them is in the
    // middle of its work; closed, it would finish it.
    bool copied = false;
    // QFile::copy does not overwrite, so `path` and its side file must not exist yet; otherwise
    // `copied` stays false.
    const auto copy = [&] {
        copied = QFile::copy(made, path) && QFile::copy(made + side, path + side);
    };
    if (how == QLatin1String("log")) {
        const QString name = QStringLiteral("another program in log mode");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(made);
            QSqlQuery q(db);
            // The main file and its -wal are copied while this connection is still open, before
            // close can fold the log into the file.
            bool written = db.open() && q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            for (const QString& statement : table) written = written && q.exec(statement);
            if (written) copy();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    } else {
        // The database the work begins on, the work cut off, and the step
        // of the file it is cut off before: its first write, or its sync
        // once every page is written.
        struct Work {
            QStringList begun;
            QStringList cutOff;
            QString before;
        };
        // 2000 rows of about 340 bytes each, more than 600 KB, enough that the write spans many
        // pages before its sync.
        const QStringList manyRows = {QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO WardStock "
            "SELECT printf('Dressing pack %05d, sterile, single use', i) || zeroblob(300), i FROM n")};
        const QHash<QString, Work> works = {
            {QStringLiteral("journal"),
             {table, {QStringLiteral("INSERT INTO WardStock VALUES ('Gloves', 12)")}, QStringLiteral("write")}},
            {QStringLiteral("torn"), {table, manyRows, QStringLiteral("sync")}},
            {QStringLiteral("first write"),
             {{QStringLiteral("PRAGMA user_version = 7")}, table, QStringLiteral("write")}},
        };
        if (!works.contains(how)) return QStringLiteral("no such work: ") + how;
        const Work& work = works[how];
        // Written and closed without a watch, so the starting database is whole before any step is
        // watched.
        if (!writeSQLiteDatabase(made, work.begun)) return QStringLiteral("no database made");
        // The watch reports names without their folder. Steps on ward.db-journal do not match, so
        // only steps on the main file can trigger the copy.
        const QString file = QFileInfo(made).fileName();
        // `copied` lets only the first matching step copy; the watch lives until the end of this
        // block, so only the write below is watched.
        SQLiteSteps steps([&](const QString& step, const QString& stepFile) {
            if (!copied && step == work.before && stepFile == file) copy();
        });
        // Its result is not checked: this write completes in the scratch file, and what counts is
        // the copy taken before the chosen step.
        writeSQLiteDatabase(made, work.cutOff);
        // The tear goes into the copy at `path`, not into the scratch file.
        if (copied && how == QLatin1String("torn"))
            if (const QString failed = tearFirstSQLitePage(path); !failed.isEmpty()) return failed;
    }
    // An empty side file fails too: a copy taken before anything reached the journal or log would
    // not be an interrupted write.
    return copied && QFileInfo(path + side).size() > 0 ? QString() : QStringLiteral("not copied in the middle of the work");
}

QString tearFirstSQLitePage(const QString& path) {
    // The page size from the header, which the tear leaves whole: the file
    // is not opened as a database, which would play its journal back.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return QStringLiteral("not opened");
    const QByteArray header = file.read(100);
    // Bytes 16 and 17 hold the page size, big-endian: 0x10 and 0x00 give 4096. A short file gives
    // 0.
    qint64 pageSize = header.size() == 100 ? (quint8(header.at(16)) << 8) | quint8(header.at(17)) : 0;
    // The value 1 is how the header stores a page size of 65536, which does not fit in two bytes.
    if (pageSize == 1) pageSize = 65536;
    // Rejects a missing or too-small page size, and a file shorter than one page.
    if (pageSize < 512 || file.size() < pageSize) return QStringLiteral("no page to tear");
    // The 6-byte pattern is repeated pageSize / 6 + 1 times and trimmed to pageSize - 100: with
    // 4096-byte pages, 683 repeats give 4098 bytes, cut to 3996. Written from byte 100, it ends
    // exactly at the end of page 1.
    const QByteArray garbage = QByteArray("\xff\x13torn").repeated(int(pageSize / 6) + 1).left(int(pageSize - 100));
    return file.seek(100) && file.write(garbage) == garbage.size() ? QString() : QStringLiteral("not torn");
}

QStringList folderFingerprint(const QString& folder) {
    const QMap<QString, QByteArray> contents = folderContents(folder);
    const QMap<QString, qint64> times = folderModificationTimes(folder);
    QStringList lines;
    // QMap iterates in name order, so two fingerprints of the same folder line up entry by entry.
    for (auto entry = contents.begin(); entry != contents.end(); ++entry) {
        const QByteArray hash = QCryptographicHash::hash(entry.value(), QCryptographicHash::Sha256).toHex();
        // An entry with no recorded time shows 0; a folder or device shows 0 bytes and the hash of
        // nothing.
        lines << QStringLiteral("%1 %2 bytes, modified %3, %4")
                     .arg(entry.key())
                     .arg(entry.value().size())
                     .arg(times.value(entry.key()))
                     .arg(QString::fromLatin1(hash));
    }
    return lines;
}

QMap<QString, qint64> folderModificationTimes(const QString& folder) {
    QMap<QString, qint64> times;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden)) {
        struct stat status {};
        // lstat reads a link's own time rather than its target's, so a link to /dev/null does not
        // report the device's time. An entry whose lstat fails is left out.
        if (::lstat(QFile::encodeName(dir.filePath(name)).constData(), &status) == 0)
            times.insert(name, qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec);
    }
    return times;
}
