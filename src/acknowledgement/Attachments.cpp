/*
 * Loads, checks and stores an asset's photos and PDF documents in BUILD_FILE.tbDBImage. Every
 * statement is confined by kOwnRows, whose :key the caller binds to the property number. save
 * walks the grid rows and turns each one into a delete, an update, an insert or nothing. readFile
 * repeats checkFile and also caps the read itself.
 */
#include "acknowledgement/Attachments.h"

#include <QFile>
#include <QFileInfo>

#include "platform/db/Database.h"

namespace fa::attachments {

namespace {

// Each statement that embeds this filter must bind :key to the property number.
const char* const kOwnRows = "TableName = 'FixedAsset' AND FieldName = 'assetPhoto' AND IDKEY = :key";

[[noreturn]] void tooLarge(const QString& path) {
    // The limit is shown in whole megabytes: 20 * 1024 * 1024 / (1024 * 1024) = 20.
    throw DbError(QStringLiteral("The file %1 is larger than %2 MB and cannot be attached.")
                      .arg(path)
                      .arg(kMaxFileBytes / (1024 * 1024)));
}

QByteArray readFile(const QString& path) {
    checkFile(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Cannot read the file %1: %2").arg(path, f.errorString()));
    // Never more than the limit, even from a file that grew since the check.
    const QByteArray bytes = f.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) tooLarge(path);
    return bytes;
}

// A NULL of byte-array type, which empties the column not used by this file.
QVariant noBytes() { return QVariant(QMetaType::fromType<QByteArray>()); }

}  // namespace

QVector<Stored> load(Database& db, const QString& propertyNumber) {
    const RowSet rows = db.query(QStringLiteral("SELECT ID, ItemKey, DBImage, PDF FROM BUILD_FILE.tbDBImage WHERE %1 "
                                                "ORDER BY ID")
                                     .arg(QLatin1String(kOwnRows)),
                                 {{QStringLiteral(":key"), propertyNumber}});
    QVector<Stored> out;
    for (int i = 0; i < rows.size(); ++i) {
        Stored s;
        s.id = rows.value(i, QStringLiteral("ID")).toLongLong();
        s.itemKey = rows.value(i, QStringLiteral("ItemKey")).toInt();
        const QByteArray pdf = rows.value(i, QStringLiteral("PDF")).toByteArray();
        // An empty PDF column, whether NULL or zero bytes, marks the row as a photo, and its
        // DBImage bytes are returned instead.
        s.pdf = !pdf.isEmpty();
        s.bytes = s.pdf ? pdf : rows.value(i, QStringLiteral("DBImage")).toByteArray();
        out.append(s);
    }
    return out;
}

QVector<QByteArray> photos(Database& db, const QString& propertyNumber) {
    QVector<QByteArray> out;
    for (const Stored& s : load(db, propertyNumber))
        if (!s.pdf) out.append(s.bytes);
    return out;
}

bool isDocument(const QString& path) { return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); }

void checkFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) throw DbError(QStringLiteral("The file %1 does not exist.").arg(path));
    if (!info.isFile())
        throw DbError(QStringLiteral("%1 is not a file (a folder or a device) and cannot be attached.").arg(path));
    if (info.size() > kMaxFileBytes) tooLarge(path);
}

void save(Database& db, const QString& propertyNumber, const QVector<GridRow>& rows) {
    const QString own = QLatin1String(kOwnRows);
    for (const GridRow& row : rows) {
        const QString path = row.path.trimmed();
        // A stored row whose path was cleared is deleted. The delete also matches :key, so an ID
        // belonging to another asset removes nothing.
        if (!row.id.isEmpty() && path.isEmpty()) {
            db.exec(QStringLiteral("DELETE FROM BUILD_FILE.tbDBImage WHERE %1 AND ID = :id").arg(own),
                    {{QStringLiteral(":key"), propertyNumber}, {QStringLiteral(":id"), row.id.toLongLong()}});
            continue;
        }
        // Empty new rows and untouched stored rows are skipped before any file is read.
        if (path.isEmpty() || (!row.id.isEmpty() && !row.changed)) continue;
        // A throw here aborts the remaining rows. Rows already written stay in the caller's
        // transaction for it to roll back or commit.
        const QByteArray bytes = readFile(path);
        const bool document = isDocument(path);
        const QVariant photo = document ? noBytes() : QVariant(bytes);
        const QVariant pdf = document ? QVariant(bytes) : noBytes();
        if (!row.id.isEmpty()) {
            db.exec(QStringLiteral("UPDATE BUILD_FILE.tbDBImage SET DBImage = :photo, PDF = :pdf WHERE %1 AND ID = :id")
                        .arg(own),
                    {{QStringLiteral(":photo"), photo},
                     {QStringLiteral(":pdf"), pdf},
                     {QStringLiteral(":key"), propertyNumber},
                     {QStringLiteral(":id"), row.id.toLongLong()}});
            continue;
        }
        // Numbers run per property number. Existing keys 1 and 3 give 4, and an asset with no
        // attachments gets 1.
        const qint64 next =
            db.scalar(QStringLiteral("SELECT COALESCE(MAX(ItemKey), 0) + 1 FROM BUILD_FILE.tbDBImage WHERE %1").arg(own),
                      {{QStringLiteral(":key"), propertyNumber}})
                .toLongLong();
        db.exec(QStringLiteral("INSERT INTO BUILD_FILE.tbDBImage (TableName, FieldName, IDKEY, ItemKey, DBImage, PDF) "
                               "VALUES ('FixedAsset', 'assetPhoto', :key, :itemKey, :photo, :pdf)"),
                {{QStringLiteral(":key"), propertyNumber},
                 {QStringLiteral(":itemKey"), next},
                 {QStringLiteral(":photo"), photo},
                 {QStringLiteral(":pdf"), pdf}});
    }
}

}  // namespace fa::attachments
