#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace fa {
class Database;

// Reading the audit trail of one user.
namespace audit_trail {

// The user's audit lines, newest first: each an empty marker, the remark and
// the stored time. The list writes the time as the workstation does
// (workstationDateTime) for the lines it shows, not for every line it holds.
QVector<QStringList> userLines(Database& db, const QString& userId);

// A stored time ("yyyy-MM-dd HH:mm:ss") as the workstation writes it; a text
// that is no time stays as it is.
QString workstationDateTime(const QString& stored);

}  // namespace audit_trail
}  // namespace fa
