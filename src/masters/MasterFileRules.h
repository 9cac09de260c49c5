#pragma once
#include <QString>
#include <QVariant>

namespace fa {

class Database;

// What the master-file rule classes (items, units, account codes, major
// categories) share.
namespace master_files {

// Writes one audit line for the signed-in user on `db`, inside whatever
// transaction `db` has open, so the line stands or falls with the change.
void auditLine(Database& db, const QString& remark);

// The highest whole number among the stored codes of `column` in `table`
// plus one (1 when there is none); codes that are not whole numbers take no
// part. Only the program's own table and column names are passed.
qint64 nextWholeNumber(Database& db, const QString& table, const QString& column);

// A number pattern of `digits` zeros: a text that reads as a whole number is
// written with at least that many digits ("12" gives "00012" for five,
// "123456" stays whole); any other text is returned as it is.
QString padded(const QString& text, int digits);

// A stored number as a plain text: "5" for 5.00, "2.5" for 2.50; "" for
// NULL and, with `blankZero`, for 0.
QString plainNumber(const QVariant& value, bool blankZero = false);

}  // namespace master_files
}  // namespace fa
