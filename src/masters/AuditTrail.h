#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace fa {
class Database;

// Reading the audit trail of one user.
namespace audit_trail {

// The user's audit lines, newest first: each the remark and the time as the
// workstation writes a date and time.
QVector<QStringList> userLines(Database& db, const QString& userId);

// A stored time ("yyyy-MM-dd HH:mm:ss") as the workstation writes it; a text
// that is no time stays as it is.
QString workstationDateTime(const QString& stored);

}  // namespace audit_trail
}  // namespace fa
