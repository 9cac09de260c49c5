#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace fa {

// One running copy of the program per user: a lock file in the user's
// run-time folder (the temporary folder, with the user's name, where there is
// none). A copy that ended without releasing it leaves a stale lock, which the
// next start takes over.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another running copy holds the lock. When the lock file
    // cannot be made at all (no writable folder) the program is not held up.
    bool acquire();
    void release();
    bool held() const;

    // The lock file's path; setPath() moves it (tests give each run its own).
    static QString path();
    static void setPath(const QString& path);

private:
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace fa
