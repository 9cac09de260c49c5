/*
 * A watch placed in front of SQLite's default VFS, so that a callback runs right before each step
 * that changes a file. watchedOpen gives each file a WatchedFile header, with SQLite's own file
 * object right after it in the block sized by szOsFile. Every method forwards to that inner file;
 * writes, truncations and syncs report their step first, and open and delete report "make" and
 * "delete". The state lives in globals set by the constructor and cleared by the destructor, which
 * is why only one watch can exist at a time.
 */
#include "SQLiteSteps.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// A file opened through the watch: SQLite's own file behind it follows in
// the same block (the watch's szOsFile makes room for both).
struct WatchedFile {
    // Must come first, so that the sqlite3_file pointer SQLite passes can be cast to WatchedFile.
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;   // SQLite keeps it until the file is closed
};

sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gWatch;
sqlite3_io_methods gMethods;
SQLiteSteps::Before gBefore;

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->real; }

// SQLite opens some temporary files with a null name; those are never reported.
void before(const char* step, const char* path) {
    if (gBefore && path) gBefore(QString::fromLatin1(step), QFileInfo(QString::fromUtf8(path)).fileName());
}

int watchedOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    // The inner file sits directly after this header, in the space that szOsFile adds.
    watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
    watched->name = name;
    // Checked before the real open, which is what creates the file.
    if ((flags & SQLITE_OPEN_CREATE) && name && !QFileInfo::exists(QString::fromUtf8(name))) before("make", name);
    const int rc = gReal->xOpen(gReal, name, watched->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // On failure any partly opened inner file is closed, and a null pMethods tells SQLite
        // there is nothing to close.
        if (watched->real->pMethods) watched->real->pMethods->xClose(watched->real);
        watched->base.pMethods = nullptr;
        return rc;
    }
    watched->base.pMethods = &gMethods;
    return rc;
}

int watchedDelete(sqlite3_vfs*, const char* name, int syncFolder) {
    if (name && QFileInfo::exists(QString::fromUtf8(name))) before("delete", name);
    return gReal->xDelete(gReal, name, syncFolder);
}

sqlite3_io_methods watchedMethods() {
    sqlite3_io_methods m{};
    m.iVersion = 1;   // no shared memory (WAL) and no memory mapping
    m.xClose = [](sqlite3_file* f) {
        sqlite3_file* r = real(f);
        return r->pMethods->xClose(r);
    };
    m.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return real(f)->pMethods->xRead(real(f), data, amount, offset);
    };
    m.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        // Reported before forwarding, so the callback sees the file as it was before this write.
        before("write", reinterpret_cast<WatchedFile*>(f)->name);
        return real(f)->pMethods->xWrite(real(f), data, amount, offset);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        before("cut", reinterpret_cast<WatchedFile*>(f)->name);
        return real(f)->pMethods->xTruncate(real(f), size);
    };
    m.xSync = [](sqlite3_file* f, int flags) {
        before("sync", reinterpret_cast<WatchedFile*>(f)->name);
        return real(f)->pMethods->xSync(real(f), flags);
    };
    // These methods change no file and are forwarded without a report.
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); };
    m.xLock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); };
    m.xUnlock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); };
    m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
    return m;
}

}  // namespace

SQLiteSteps::SQLiteSteps(Before before) {
    // Initialised first so that a default VFS exists to be found and wrapped.
    sqlite3_initialize();
    gReal = sqlite3_vfs_find(nullptr);
    gBefore = std::move(before);
    gMethods = watchedMethods();
    // Copying the real VFS keeps every method not replaced below, such as access checks, working
    // unchanged.
    gWatch = *gReal;
    gWatch.pNext = nullptr;
    gWatch.zName = "fa-watched-steps";
    gWatch.szOsFile = int(sizeof(WatchedFile)) + gReal->szOsFile;
    gWatch.xOpen = watchedOpen;
    gWatch.xDelete = watchedDelete;
    // Made the default, so connections opened from now on use the watch; connections already open
    // keep their own VFS.
    sqlite3_vfs_register(&gWatch, 1);
}

SQLiteSteps::~SQLiteSteps() {
    // The real VFS is made the default again before the watch is unregistered, so there is always
    // a default.
    sqlite3_vfs_register(gReal, 1);
    sqlite3_vfs_unregister(&gWatch);
    gBefore = nullptr;
}
