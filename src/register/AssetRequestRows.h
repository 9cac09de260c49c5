#pragma once
#include <QDate>
#include <QString>

namespace fa {

class Database;

// The request rows the transfer and repair tables share: a request is a row
// of the table neither posted nor cancelled, its free text in one column
// (Reason for transfers, Remarks for repairs). Table and column names come
// from the program; only plain names are put into SQL.
namespace asset_request_rows {

struct Row {
    qint64 serial = 0;   // a loaded request's serial; 0 for a new request
    QString propNum;
    QString deptFrom;
    QString empFrom;
    QString text;        // goes to `textColumn`
};

// In one transaction: a new request is inserted under a serial drawn there; a
// loaded one updates its own row while it is neither posted nor cancelled.
// Values are stored trimmed. Answers the serial stored under, or 0 when the
// loaded request is no longer active (nothing stored). Database errors reach
// the caller with nothing stored.
qint64 save(Database& db, const QString& table, const QString& textColumn, const Row& row);

// Flags an active request cancelled by `userId` on `today`; false when no
// active request has the serial.
bool cancel(Database& db, const QString& table, qint64 serial, const QString& userId, const QDate& today);

}  // namespace asset_request_rows

}  // namespace fa
