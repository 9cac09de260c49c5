/*
 * Reads and writes the asset register's keys, property numbers, row states and dates. New record
 * numbers come from nextRecordNumber, or from holdRegister and then recordNumberAfter on a MAX
 * read under that hold. Rows are classified from five columns that columnsOf gathers. Date boxes
 * go through storableDate and storedDate on the way in, and through shownDate on the way out.
 */
#include "acknowledgement/AssetRegister.h"

#include "core/ValueConversion.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"

namespace fa::asset_register {

bool recordKey(const QString& text, qint64* key) {
    const QString t = text.trimmed();
    // Eighteen digits stay below the qint64 maximum, which has nineteen, so toLongLong cannot
    // overflow. For example, " 0042 " gives 42.
    if (!isAllDigits(t) || t.size() > 18) return false;
    *key = t.toLongLong();
    return true;
}

void holdRegister(Database& db) {
    // A second workstation waits for this transaction's rows instead of
    // drawing the same number.
    db.lockForUpdate(QStringLiteral("tbFAAssetManager"));
}

QString recordNumberAfter(const QVariant& highest) {
    if (highest.isNull()) return QStringLiteral("1");
    return QString::number(highest.toLongLong() + 1);
}

QString nextRecordNumber(Database& db) {
    return QString::number(db.drawNextNumber(QStringLiteral("tbFAAssetManager"), QStringLiteral("RecordNumber")));
}

bool propertyNumberTaken(Database& db, const QString& propertyNumber, const QString& recordNumber) {
    qint64 key = 0;
    // A number that parses leaves its own row out of the search. Any other text, such as one for a
    // manual posting whose row is not yet inserted, checks every row.
    if (recordKey(recordNumber, &key)) {
        return !db.query(QStringLiteral("SELECT RecordNumber FROM tbFAAssetManager "
                                        "WHERE PropNum = :prop AND RecordNumber <> :key LIMIT 1"),
                         {{QStringLiteral(":prop"), propertyNumber.trimmed()}, {QStringLiteral(":key"), key}})
                    .isEmpty();
    }
    return !db.query(QStringLiteral("SELECT RecordNumber FROM tbFAAssetManager WHERE PropNum = :prop LIMIT 1"),
                     {{QStringLiteral(":prop"), propertyNumber.trimmed()}})
                .isEmpty();
}

namespace {
bool isOne(const QVariant& v) {
    // Only the text "1" counts after trimming: " 1 " is true, while "2", "0" and NULL are false.
    if (v.isNull()) return false;
    return v.toString().trimmed() == QLatin1String("1");
}
}  // namespace

RowState stateOf(const RowColumns& row) {
    // The checks run in priority order. A return record wins over every flag, and repair wins over
    // retirement. A row that is not posted is Received whatever FAStat says.
    if (row.transType.toString().trimmed().compare(QLatin1String("RET"), Qt::CaseInsensitive) == 0)
        return RowState::ReturnRecord;
    if (isOne(row.isRepair)) return RowState::UnderRepair;
    if (isOne(row.isRetired)) return RowState::Retired;
    if (!isOne(row.posted)) return RowState::Received;
    const QString status = row.faStat.toString().trimmed();
    // With Posted "1" and FAStat "0" or NULL, the row is Active. Any other FAStat text makes it
    // Counted.
    if (!row.faStat.isNull() && status != QLatin1String("0")) return RowState::Counted;
    return RowState::Active;
}

RowColumns columnsOf(const RowSet& rows, int row) {
    return {rows.value(row, QStringLiteral("Posted")), rows.value(row, QStringLiteral("FAStat")),
            rows.value(row, QStringLiteral("isRepair")), rows.value(row, QStringLiteral("IsRetired")),
            rows.value(row, QStringLiteral("TransType"))};
}

namespace {
// A box not filled in: the mask's "_" in it, or no text at all.
bool incomplete(const QString& shown) { return shown.contains(QLatin1Char('_')) || shown.trimmed().isEmpty(); }
// The parse is strict: "02/30/2026" and "2/3/2026" both give an invalid date.
QDate dateOf(const QString& shown) { return QDate::fromString(shown.trimmed(), QStringLiteral("MM/dd/yyyy")); }
}  // namespace

QString invalidDateMessage(const QString& box) { return box + QStringLiteral(" is INVALID"); }

bool storableDate(const QString& shown, DateNeed need) {
    // When the date is Required, incomplete text reaches dateOf, fails there, and gives false.
    return (need == DateNeed::Optional && incomplete(shown)) || dateOf(shown).isValid();
}

QVariant storedDate(const QString& shown, const QString& box, DateNeed need) {
    // A typed null QString, so the column receives NULL rather than an empty text.
    if (need == DateNeed::Optional && incomplete(shown)) return QVariant(QMetaType::fromType<QString>());
    const QDate date = dateOf(shown);
    // Stored as nothing, a date typed wrong would erase the one kept.
    if (!date.isValid()) throw DateRefused(invalidDateMessage(box));
    return datetext::toStored(date);
}

QString shownDate(const QVariant& stored) {
    if (stored.isNull()) return {};
    const QDate date = datetext::parseDate(stored.toString().trimmed());
    // Text that does not parse shows as an empty box rather than as the raw stored value.
    return date.isValid() ? datetext::longDate(date) : QString();
}

}  // namespace fa::asset_register
