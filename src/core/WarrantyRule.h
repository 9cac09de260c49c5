#pragma once
#include <QDate>
#include <QString>

#include "platform/db/Database.h"

namespace fa {

// Which warranty ends the warranty alert counts, and the Fixed Asset List's
// warranty listing shows: acknowledged register rows (Posted 1, no
// transaction type, so no return rows) whose warranty ends from the first day
// of the month four months before today's month to the last day of next
// month. The alert fires exactly when the listing has rows.
struct WarrantyPeriod {
    QDate first;   // the first day of the month four months back
    QDate last;    // the last day of next month
};

WarrantyPeriod warrantyAlertPeriod(const QDate& today);

// The condition over the register, for a WHERE clause; `alias` prefixes the
// columns ("a" gives "a.WarrantyEnd"). It uses the placeholders
// :warrantyFrom and :warrantyBefore, which warrantyAlertParams binds.
QString warrantyAlertCondition(const QString& alias = {});
Params warrantyAlertParams(const QDate& today);

// How many register rows the rule takes for `today`.
qint64 countWarrantyEnds(Database& db, const QDate& today);
// Whether the rule takes any row; reads at most one.
bool anyWarrantyEnds(Database& db, const QDate& today);

}  // namespace fa
