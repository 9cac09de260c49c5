#pragma once
#include <QHash>
#include <QString>
#include <optional>

namespace fa {

// Which file a path names: its device and inode. A file deleted and made
// anew at the same path is another file, even with the same bytes; one
// written in place stays the same file.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file at `path` (a link followed); nothing when none
// is there.
std::optional<FileIdentity> fileIdentity(const QString& path);

// Files by their paths, each with its identity at a look.
using FileIdentities = QHash<QString, FileIdentity>;

}  // namespace fa
