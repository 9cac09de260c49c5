/*
 * Helpers shared by the master-file rules: an audit row written through a stored procedure, the
 * next whole-number code found by scanning a column's stored codes, zero-padding of numeric text,
 * and stored decimals shown without trailing zeros. Each database helper works on the Database the
 * caller passes.
 */
#include "masters/MasterFileRules.h"

#include "core/Decimal.h"
#include "core/RuntimeState.h"
#include "core/ValueConversion.h"
#include "platform/db/Database.h"

namespace fa::master_files {

void auditLine(Database& db, const QString& remark) {
    db.call(QStringLiteral("spFa_SaveUserLogs"), {runtime().gEmployeeCode, QStringLiteral("Fixed Asset"), remark});
}

qint64 nextWholeNumber(Database& db, const QString& table, const QString& column) {
    // Master tables are small; reading the codes and comparing them here
    // keeps codes that are not numbers out of the count on both backends.
    const RowSet rows = db.query(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
    qint64 highest = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const QString code = rows.text(i, 0).trimmed();
        // Codes longer than 18 characters are skipped, so toLongLong never overflows; stored codes
        // "007", "12" and "A1" give a highest of 12 and a result of 13.
        if (code.isEmpty() || code.size() > 18 || !convert::isAllDigits(code)) continue;
        highest = std::max<qint64>(highest, code.toLongLong());
    }
    return highest + 1;
}

QString padded(const QString& text, int digits) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18 || !convert::isAllDigits(t)) return text;
    return QString::number(t.toLongLong()).rightJustified(digits, QLatin1Char('0'));
}

QString plainNumber(const QVariant& value, bool blankZero) {
    if (value.isNull()) return {};
    Decimal d;
    try {
        d = Decimal::fromDatabase(value, 4);
    } catch (const std::exception&) {
        return value.toString();
    }
    if (blankZero && d.isZero()) return {};
    QString text = d.toText();
    // Zeros are trimmed only after a point, so "100" stays whole while "2.5000" becomes "2.5" and
    // "5.0000" becomes "5".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

}  // namespace fa::master_files
