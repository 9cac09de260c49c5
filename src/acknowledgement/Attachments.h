#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

namespace fa {

class Database;

// The photos and documents of an asset, kept in BUILD_FILE.tbDBImage under
// its property number. A row is a document when its PDF column holds bytes,
// otherwise a photo (DBImage).
namespace attachments {

struct Stored {
    qint64 id = 0;
    int itemKey = 0;
    bool pdf = false;
    QByteArray bytes;
};

// Every attachment of the property number, oldest first.
QVector<Stored> load(Database& db, const QString& propertyNumber);
// The photos only (rows without document bytes), oldest first.
QVector<QByteArray> photos(Database& db, const QString& propertyNumber);

// Whether a file is stored as a document: its name ends in ".pdf", in any case.
bool isDocument(const QString& path);

// The largest file an asset takes as an attachment.
constexpr qint64 kMaxFileBytes = 20 * 1024 * 1024;

// Throws DbError, with the reason in words, unless the path names a regular
// file (not a folder or a device, which could be read for ever) of at most
// kMaxFileBytes.
void checkFile(const QString& path);

// One row of the attachment grid as the posting stores it.
struct GridRow {
    QString path;        // the file shown: a copy of the stored one, or one the user chose; empty: removed
    QString id;          // ID of the stored attachment; empty for a new file
    bool changed = false;   // the path is not the copy the row was loaded with
};

// Stores the grid in the caller's transaction: a stored attachment whose path
// was emptied is deleted, a changed one is rewritten (the other byte column
// emptied), a new file is added under the highest ItemKey of the asset plus
// one; untouched rows are not written. A file that cannot be read or that
// checkFile refuses throws.
void save(Database& db, const QString& propertyNumber, const QVector<GridRow>& rows);

}  // namespace attachments
}  // namespace fa
