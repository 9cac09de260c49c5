// Property tags and item codes.
#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/Ui.h"
#include "services/Numbering.h"
#include "services/PropertyTags.h"
#include "services/clsAssetManager.h"

namespace fa {

namespace {

// A condition true when the text expression holds digits only (and at least
// one), written so that SQLite and PostgreSQL both run it: what is left after
// every digit is removed must be empty. Eighteen digits at most, so that the
// value fits a 64-bit integer.
QString digitsOnly(const QString& expr) {
    QString stripped = QStringLiteral("TRIM(%1)").arg(expr);
    for (char d = '0'; d <= '9'; ++d) stripped = QStringLiteral("REPLACE(%1, '%2', '')").arg(stripped).arg(QChar(d));
    return QStringLiteral("(TRIM(%1) <> '' AND LENGTH(TRIM(%1)) <= 18 AND %2 = '')").arg(expr, stripped);
}

// Series counted over the whole register, and new item codes, have no row of
// their own to lock: they hold the counters' row (an update that changes
// nothing) until the open transaction ends. On SQLite the transaction's write
// lock already keeps other workstations out.
void holdRegisterSeries(Database& db) {
    db.exec(QStringLiteral("UPDATE tbFALastSequence SET pdeptsequence = pdeptsequence"));
}

bool isDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > 127) return false;
    return true;
}

}  // namespace

namespace tags {

TagSettings TagSettings::fromRuntime() {
    const RuntimeState& r = runtime();
    TagSettings s;
    s.assetWide = r.gAssetWideTagSeries;
    s.padded = r.gPaddedTagSeries;
    s.yearly = r.gYearlyTagSeries;
    s.seriesLength = r.gAssetSeriesLength;
    s.separator = r.gAssetTagSeparator;
    s.clientPrefix = r.gUseClientCodeAssetPrefix;
    s.clientName = r.gClientName;
    return s;
}

QString padSeries(const QString& series, int width) {
    if (width <= 0 || !isDigits(series)) return series;
    return series.rightJustified(width, QLatin1Char('0'));
}

QString drawSeries(Database& db, const QString& accountCode, const TagSettings& s, const QDate& today) {
    Transaction tx(db);
    QString series;

    if (s.yearly) {
        // This year's assets plus one, over the whole register in either mode.
        holdRegisterSeries(db);
        const qint64 count =
            db.scalar(QStringLiteral("SELECT COUNT(RecordNumber) FROM tbFAAssetManager "
                                     "WHERE TransDate >= :start AND TransDate < :next"),
                      {{QStringLiteral(":start"), datetext::toStored(QDate(today.year(), 1, 1))},
                       {QStringLiteral(":next"), datetext::toStored(QDate(today.year() + 1, 1, 1))}})
                .toLongLong();
        series = QString::number(count + 1);
    } else if (s.assetWide) {
        holdRegisterSeries(db);
        if (s.clientName == QLatin1String("DWJ")) {
            // The highest property number that is a number, leaving out two
            // numbers that stand apart at that site, plus one.
            const QVariant highest = db.scalar(
                QStringLiteral("SELECT MAX(CAST(TRIM(PropNum) AS BIGINT)) FROM tbFAAssetManager WHERE %1 "
                               "AND TRIM(PropNum) NOT IN ('56010', '55001')")
                    .arg(digitsOnly(QStringLiteral("PropNum"))));
            series = QString::number(highest.toLongLong() + 1);
        } else {
            const qint64 highest =
                db.scalar(QStringLiteral("SELECT MAX(RecordNumber) FROM tbFAAssetManager")).toLongLong();
            if (s.padded && s.clientName == QLatin1String("GIVNER")) {
                // That site adds one more to the padded next number: the
                // highest record number plus two (an empty register starts at 1).
                series = QString::number(highest == 0 ? 1 : highest + 2);
            } else if (s.padded) {
                series = padSeries(QString::number(highest + 1), s.seriesLength);
            } else {
                series = QString::number(highest + 1);
            }
        }
    } else {
        // The account's own counter plus one (no account row: 1), its row
        // held until the asset is stored and the counter advanced.
        const RowSet row = db.query(QStringLiteral("UPDATE tbFACategory SET PropertyCount = PropertyCount "
                                                   "WHERE CategoryID = :code RETURNING PropertyCount"),
                                    {{QStringLiteral(":code"), accountCode}});
        const qint64 count = row.isEmpty() ? 0 : row.value(0, QStringLiteral("PropertyCount")).toLongLong();
        series = QString::number(count + 1);
        if (s.padded) series = padSeries(series, s.seriesLength);
    }
    tx.commit();
    return series;
}

void advanceAccountSeries(Database& db, const QString& accountCode, int step) {
    db.exec(QStringLiteral("UPDATE tbFACategory SET PropertyCount = COALESCE(PropertyCount, 0) + :step "
                           "WHERE CategoryID = :code"),
            {{QStringLiteral(":step"), step}, {QStringLiteral(":code"), accountCode}});
}

QStringList activeTemplateParts(Database& db) {
    // Parts without a slot number come first, as the server always sorted them.
    const RowSet rows = db.query(QStringLiteral(
        "SELECT ID FROM tbFABuildPropTag WHERE COALESCE(ACTIVE, '0') = '1' "
        "ORDER BY CASE WHEN SEQUENCE IS NULL THEN 0 ELSE 1 END, CAST(SEQUENCE AS INTEGER), ID"));
    QStringList ids;
    for (int i = 0; i < rows.size(); ++i) ids << rows.text(i, QStringLiteral("ID")).trimmed();
    return ids;
}

QString composeTag(const QStringList& partIds, const TagValues& v, const TagSettings& s) {
    QString tag;
    if (partIds.isEmpty()) {
        tag = v.series;
    } else {
        const auto purchaseDate = [&v]() {
            const QDate date = datetext::parseDate(v.purchaseDate);
            if (!date.isValid())
                throw DbError(QStringLiteral("The purchase date \"%1\" is not a date.").arg(v.purchaseDate));
            return date;
        };
        QStringList parts;
        for (const QString& id : partIds) {
            if (id == QLatin1String("1")) parts << v.accountCode;
            else if (id == QLatin1String("2")) parts << v.deptId;
            else if (id == QLatin1String("3")) parts << QString::number(purchaseDate().year());
            else if (id == QLatin1String("4")) parts << QStringLiteral("%1").arg(purchaseDate().month(), 2, 10, QLatin1Char('0'));
            else if (id == QLatin1String("6")) parts << (s.padded ? padSeries(v.series, s.seriesLength) : v.series);
            else if (id == QLatin1String("7")) parts << v.itemId.trimmed();
            else parts << QString();
        }
        tag = parts.join(s.separator);
    }
    return s.clientPrefix ? s.clientName + s.separator + tag : tag;
}

}  // namespace tags

// ---- clsAssetManager members -----------------------------------------------

QString clsAssetManager::GenerateItemTag(const QString& acctCodeField, const QString& DeptId,
                                         const QString& PurchaseDate, const QString& RecordNum,
                                         const QString& ItemID) {
    Database& db = connection();
    const tags::TagSettings settings = tags::TagSettings::fromRuntime();
    Transaction tx(db);
    tags::TagValues values;
    values.accountCode = acctCodeField;
    values.deptId = DeptId;
    values.purchaseDate = PurchaseDate;
    values.itemId = ItemID;
    // The series is drawn (and its row held) even when the caller names it.
    values.series = tags::drawSeries(db, acctCodeField, settings, numbering::numberDate(db));
    if (!RecordNum.isEmpty()) values.series = RecordNum;
    const QString tag = tags::composeTag(tags::activeTemplateParts(db), values, settings);
    tx.commit();
    return tag;
}

void clsAssetManager::IncDecreSeries(const QString& scheme, const QString& acctCodeField) {
    tags::advanceAccountSeries(connection(), acctCodeField, scheme == QLatin1String("I") ? 1 : -1);
}

qint64 clsAssetManager::Get_NextItemCode() {
    Database& db = connection();
    Transaction tx(db);
    holdRegisterSeries(db);
    // Item codes are numbers kept as text; a code that is not a number takes
    // no part in the count.
    const qint64 highest =
        db.scalar(QStringLiteral("SELECT MAX(CAST(TRIM(ItemCode) AS BIGINT)) FROM tbFAMaster WHERE %1")
                      .arg(digitsOnly(QStringLiteral("ItemCode"))))
            .toLongLong();
    tx.commit();
    return highest + 1;
}

QString clsAssetManager::GetItemSpecification(const QString& strItemId) {
    try {
        const RowSet rows = connection().query(
            QStringLiteral("SELECT COALESCE(Specification, '') AS SPECIFICATION FROM tbFAMaster WHERE ItemCode = :code"),
            {{QStringLiteral(":code"), strItemId}});
        return rows.isEmpty() ? QString() : rows.text(0, QStringLiteral("SPECIFICATION"));
    } catch (const DbError& e) {
        ui::message(e.message(), ui::kAppTitle, ui::Icon::Critical);
        return {};
    }
}

QString clsAssetManager::getMaintenanceSequence(qint16 Code) {
    switch (Code) {
    case 0: return QStringLiteral("MONTHLY");
    case 1: return QStringLiteral("YEARLY");
    case 2: return QStringLiteral("OTHER");
    default: return {};
    }
}

}  // namespace fa
