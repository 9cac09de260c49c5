#pragma once
#include <QString>

namespace fa {

class Database;

// What every document that rests on a receiving report reads of it: the
// report's stored status, and the condition that keeps purchase returns out
// of a statement on the receiving tables. The receiving routines use them,
// and so do the acknowledgement of a delivered unit and the purchase return,
// which stand beside receiving and may not reach into it.
namespace receiving {

// CAStatus of a report.
inline const QString kStatusOpen = QStringLiteral("1");
inline const QString kStatusCancelled = QStringLiteral("2");
inline const QString kStatusPosted = QStringLiteral("3");

// Purchase returns share tbFACAHeader and tbFACADetail with the receiving
// reports; their rows carry RTNum and transType 'RET'. Every statement on
// receiving reports adds this condition ("h" gives "h.RTNum ...").
QString receivingRowsOnly(const QString& alias = {});

// The stored status of a receiving report; "" when there is none.
QString storedStatus(Database& db, const QString& number);

}  // namespace receiving
}  // namespace fa
