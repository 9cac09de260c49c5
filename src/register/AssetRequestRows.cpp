/*
 * Saves and cancels request rows for whichever table and text column the caller names, checking
 * both as plain identifiers before putting them into SQL. save runs in one transaction: it inserts
 * a new row under a freshly drawn serial, or updates a loaded row only while that row is still
 * neither posted nor cancelled. cancel flags such a row in a single statement.
 */
#include "register/AssetRequestRows.h"

#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "register/AssetTransfers.h"

namespace fa::asset_request_rows {

namespace {

QString checkedName(const QString& name) {
    // Accepts a letter or underscore followed by letters, digits or underscores; any other name,
    // such as one with a space or a dot, throws DbError before any SQL is built.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(name).hasMatch()) throw DbError(QStringLiteral("'%1' is not a table name.").arg(name));
    return name;
}

}  // namespace

qint64 save(Database& db, const QString& table, const QString& textColumn, const Row& row) {
    const QString t = checkedName(table);
    const QString column = checkedName(textColumn);
    Params values = {{QStringLiteral(":prop"), row.propNum.trimmed()},
                     {QStringLiteral(":dept"), row.deptFrom.trimmed()},
                     {QStringLiteral(":emp"), row.empFrom.trimmed()},
                     {QStringLiteral(":text"), row.text.trimmed()}};
    Transaction tx(db);
    qint64 serial = row.serial;
    // A positive serial means a loaded request, which is updated in place and never inserted
    // again.
    if (serial > 0) {
        values.append({QStringLiteral(":serial"), serial});
        const qint64 changed = db.exec(
            QStringLiteral("UPDATE %1 SET PropNum = :prop, DeptFrom = :dept, EmpFrom = :emp, %2 = :text "
                           "WHERE Serial = :serial AND COALESCE(Posted, 0) = 0 AND COALESCE(Cancelled, 0) = 0")
                .arg(t, column),
            values);
        // No matching row means the request was posted, cancelled or removed meanwhile; returning
        // 0 before commit stores nothing.
        if (changed != 1) return 0;
    } else {
        // The serial is drawn inside the open transaction, as drawSerial requires.
        serial = AssetTransfers::drawSerial(db, t);
        values.append({QStringLiteral(":serial"), serial});
        db.exec(QStringLiteral("INSERT INTO %1 (Serial, PropNum, DeptFrom, EmpFrom, %2) "
                               "VALUES (:serial, :prop, :dept, :emp, :text)")
                    .arg(t, column),
                values);
    }
    tx.commit();
    return serial;
}

bool cancel(Database& db, const QString& table, qint64 serial, const QString& userId, const QDate& today) {
    // Comparing the row count with 1 turns a posted, cancelled or unknown serial into false.
    return db.exec(QStringLiteral("UPDATE %1 SET Cancelled = 1, CancelledBy = :by, CancelledDate = :day "
                                  "WHERE Serial = :serial AND COALESCE(Posted, 0) = 0 AND COALESCE(Cancelled, 0) = 0")
                       .arg(checkedName(table)),
                   {{QStringLiteral(":by"), userId.trimmed()},
                    {QStringLiteral(":day"), datetext::toStored(today)},
                    {QStringLiteral(":serial"), serial}}) == 1;
}

}  // namespace fa::asset_request_rows
