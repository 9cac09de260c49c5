// Property tags, item codes and property numbers.
#include "services/PropertyTags.h"

#include "core/RuntimeState.h"
#include "core/ValueConversion.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"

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

// Series counted over the whole register, new item codes and property
// numbers have no row of their own to hold: they hold the counters' row
// until the open transaction ends.
void holdRegisterSeries(Database& db) {
    db.lockForUpdate(QStringLiteral("tbFALastSequence"), QStringLiteral("SequenceRow = 1"));
}

// Digit strings of any length, compared and counted without overflow.
QString withoutLeadingZeros(const QString& digits) {
    int i = 0;
    while (i < digits.size() - 1 && digits[i] == QLatin1Char('0')) ++i;
    return digits.mid(i);
}

bool digitsLess(const QString& a, const QString& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

QString digitsPlusOne(QString digits) {
    for (int i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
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
    if (width <= 0 || !isAllDigits(series)) return series;
    return series.rightJustified(width, QLatin1Char('0'));
}

QString nextSeries(Database& db, const QString& accountCode, const TagSettings& s, const QDate& today) {
    QString series;

    if (s.yearly) {
        // This year's assets plus one, over the whole register in either mode.
        holdRegisterSeries(db);
        const qint64 count =
            db.scalar(QStringLiteral("SELECT COUNT(RecordNumber) FROM tbFAAssetManager "
                                     "WHERE TransDate >= :start AND TransDate < :next"),
                      {{QStringLiteral(":start"), datetext::toStored(QDate(today.year(), 1, 1))},
                       {QStringLiteral(":next"), datetext::nextDayStored(QDate(today.year(), 12, 31))}})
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
        const Params code = {{QStringLiteral(":code"), accountCode}};
        db.lockForUpdate(QStringLiteral("tbFACategory"), QStringLiteral("CategoryID = :code"), code);
        const RowSet row =
            db.query(QStringLiteral("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = :code"), code);
        const qint64 count = row.isEmpty() ? 0 : row.value(0, QStringLiteral("PropertyCount")).toLongLong();
        series = QString::number(count + 1);
        if (s.padded) series = padSeries(series, s.seriesLength);
    }
    return series;
}

void advanceAccountSeries(Database& db, const QString& accountCode, int step) {
    db.exec(QStringLiteral("UPDATE tbFACategory SET PropertyCount = COALESCE(PropertyCount, 0) + :step "
                           "WHERE CategoryID = :code"),
            {{QStringLiteral(":step"), step}, {QStringLiteral(":code"), accountCode}});
}

namespace {

// Outside a transaction the counter's row would be let go before the asset
// is stored with the number drawn from it.
void requireOpenTransaction(Database& db) {
    if (db.transactionDepth() == 0)
        throw DbError(QStringLiteral("A number from tbFACategory can only be drawn inside an open transaction: "
                                     "outside one, another workstation could draw the same number."));
}

}  // namespace

RowSet raiseAccountCounter(Database& db, const QString& accountCode, const QString& columns, const QString& condition,
                           const Params& params) {
    requireOpenTransaction(db);
    Params all = params;
    all.append({QStringLiteral(":code"), accountCode});
    return db.query(QStringLiteral("UPDATE tbFACategory SET PropertyCount = COALESCE(PropertyCount, 0) + 1 "
                                   "WHERE CategoryID = :code") +
                        (condition.isEmpty() ? QString() : QStringLiteral(" AND (") + condition + QLatin1Char(')')) +
                        QStringLiteral(" RETURNING PropertyCount") + columns,
                    all);
}

bool storeAsNext(Database& db, const QString& insertSelect, const Params& params, const QString& accountCode,
                 const LastDraw& last, const QString& tag, const QString& condition) {
    if (db.backend() != Backend::PostgreSQL || !last.known()) return false;
    requireOpenTransaction(db);
    Params all = params;
    all.append({QStringLiteral(":drawCode"), accountCode});
    all.append({QStringLiteral(":drawCount"), last.counter});
    all.append({QStringLiteral(":drawNext"), last.counter + 1});
    all.append({QStringLiteral(":drawHighest"), last.highest});
    all.append({QStringLiteral(":drawTaken"), tag});
    // The counter's row is updated only while it still holds the value
    // known; the rows it returns (none or one) are the rows inserted.
    return db.exec(QStringLiteral("WITH drawn AS (UPDATE tbFACategory SET PropertyCount = :drawNext "
                                  "WHERE CategoryID = :drawCode AND COALESCE(PropertyCount, 0) = :drawCount "
                                  "AND (SELECT MAX(RecordNumber) FROM tbFAAssetManager) = :drawHighest "
                                  "AND NOT EXISTS (SELECT 1 FROM tbFAAssetManager "
                                  "WHERE PropNum = :drawTaken AND PropNum <> '')") +
                       (condition.isEmpty() ? QString() : QStringLiteral(" AND (") + condition + QLatin1Char(')')) +
                       QStringLiteral(" RETURNING 1) ") + insertSelect + QStringLiteral(" FROM drawn"),
                   all) > 0;
}

QString takeSeries(Database& db, const QString& accountCode, const TagSettings& s, const QDate& today) {
    if (s.yearly || s.assetWide) {
        const QString series = nextSeries(db, accountCode, s, today);
        advanceAccountSeries(db, accountCode, 1);
        return series;
    }
    const RowSet row = raiseAccountCounter(db, accountCode);
    // No account row: the series starts at 1 and no counter moves, as before.
    QString series = QString::number(row.isEmpty() ? 1 : row.value(0, 0).toLongLong());
    if (s.padded) series = padSeries(series, s.seriesLength);
    return series;
}

QString seriesAfter(const QString& series) {
    if (!isAllDigits(series)) return {};
    return digitsPlusOne(series);
}

bool templateHasSeries(const QStringList& partIds) {
    return partIds.isEmpty() || partIds.contains(QStringLiteral("6"));
}

bool tagHeld(Database& db, const QString& tag, const QString& ownRecord) {
    const QString own = ownRecord.trimmed();
    if (isAllDigits(own) && own.size() <= 18)
        return !db.query(QStringLiteral("SELECT 1 FROM tbFAAssetManager WHERE PropNum = :tag AND PropNum <> '' "
                                        "AND RecordNumber <> :own LIMIT 1"),
                         {{QStringLiteral(":tag"), tag}, {QStringLiteral(":own"), own.toLongLong()}})
                    .isEmpty();
    return !db.query(QStringLiteral("SELECT 1 FROM tbFAAssetManager WHERE PropNum = :tag AND PropNum <> '' LIMIT 1"),
                     {{QStringLiteral(":tag"), tag}})
                .isEmpty();
}

QString storeUnderFreeTag(Database& db, const QStringList& partIds, TagValues& values, const TagSettings& s,
                          const std::function<bool(const QString& tag)>& insert) {
    const bool ownCounter = !s.yearly && !s.assetWide;
    for (;;) {
        const QString tag = composeTag(partIds, values, s);
        if (insert(tag)) return tag;
        // The tag is taken (a number handed out by hand or by the
        // acknowledgement, or drawn under another rule): the next one.
        const QString next = !templateHasSeries(partIds) ? QString()
                             : ownCounter ? takeSeries(db, values.accountCode, s, QDate())
                                          : seriesAfter(values.series);
        if (next.isEmpty() || next == values.series)
            throw DbError(QStringLiteral("The property number %1 is already in the register, and no other number "
                                         "can be made for this unit.")
                              .arg(tag));
        values.series = next;
    }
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

QString nextTag(Database& db, const TagValues& values, const TagSettings& settings, const QDate& today) {
    TagValues v = values;
    // The series is drawn (and its row held) even when the caller names it.
    const QString drawn = nextSeries(db, v.accountCode, settings, today);
    if (v.series.isEmpty()) v.series = drawn;
    return composeTag(activeTemplateParts(db), v, settings);
}

QString nextFreeTag(Database& db, const TagValues& values, const TagSettings& settings, const QDate& today,
                    const QString& ownRecord) {
    TagValues v = values;
    // The series is drawn (and its row held) even when the caller names it.
    const QString drawn = nextSeries(db, v.accountCode, settings, today);
    if (v.series.isEmpty()) v.series = drawn;
    const QStringList parts = activeTemplateParts(db);
    QString tag = composeTag(parts, v, settings);
    while (templateHasSeries(parts) && tagHeld(db, tag, ownRecord)) {
        const QString next = seriesAfter(v.series);
        if (next.isEmpty()) break;
        v.series = next;
        tag = composeTag(parts, v, settings);
    }
    return tag;
}

qint64 nextItemCode(Database& db) {
    holdRegisterSeries(db);
    // Item codes are numbers kept as text; a code that is not a number takes
    // no part in the count.
    return db.scalar(QStringLiteral("SELECT MAX(CAST(TRIM(ItemCode) AS BIGINT)) FROM tbFAMaster WHERE %1")
                         .arg(digitsOnly(QStringLiteral("ItemCode"))))
               .toLongLong() +
           1;
}

QString nextPropertyNumber(Database& db) {
    holdRegisterSeries(db);
    // Property tags are mostly built of parts ("01-2025-00042"); only the
    // all-digit ones take part, whatever their length.
    const RowSet rows =
        db.query(QStringLiteral("SELECT DISTINCT PropNum FROM tbFAAssetManager WHERE PropNum IS NOT NULL"));
    QString highest = QStringLiteral("0");
    for (int i = 0; i < rows.size(); ++i) {
        const QString propNum = rows.text(i, 0).trimmed();
        if (!isAllDigits(propNum)) continue;
        const QString number = withoutLeadingZeros(propNum);
        if (digitsLess(highest, number)) highest = number;
    }
    return digitsPlusOne(highest).rightJustified(20, QLatin1Char('0'));
}

}  // namespace tags

}  // namespace fa
