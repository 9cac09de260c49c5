// The lists the main window's timers and alerts poll, and the transaction
// status lists. Each procedure that a poll calls takes, after its own
// arguments, one more: 1 limits the answer to its first row, since a poll only
// asks whether a row exists. A list window leaves it out and gets every row.
// The request lists the request poll reads (spFA_LoadRIVList,
// spFA_LoadRequestList) are with the other request procedures, the order
// list (spFA_LoadPOHeader) with the order procedures.
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

// The rows of `select`, every one ordered by `orderBy`, or the first one found
// (in no particular order) when the caller asks for the first row only.
RowSet listOrFirstRow(Database& db, const Args& a, int firstRowOnlyArg, const QString& select,
                      const QString& orderBy, const Params& params = {}) {
    if (a.integer(firstRowOnlyArg) == 1) return db.query(select + QStringLiteral(" LIMIT 1"), params);
    return db.query(select + QStringLiteral(" ORDER BY ") + orderBy, params);
}

[[noreturn]] void unknownMode(const char* procedure, const QString& mode) {
    throw DbError(QStringLiteral("%1: there is no list of mode '%2'.").arg(QLatin1String(procedure), mode));
}

// Posted requisitions ('3') with a line not yet on a purchase order. Read
// from the waiting lines (an index holds only those), not from every posted
// requisition: a poll asks this every few seconds on every workstation.
const QString kRequestsWaitingForOrder = QStringLiteral(
    "FROM tbFARIVHeader h WHERE h.RIVStatus = '3' AND h.RIVNum IN (SELECT d.RIVNum FROM tbFARIVDetail d "
    "WHERE d.IsWithPO = '0')");

// Open purchase and job orders ('0' or '1').
const QString kOpenOrders = QStringLiteral("FROM tbFAPOHeader h WHERE h.POStatus IN ('0', '1')");

}  // namespace

// spFA_CheckMaintenanceDate(day[, first row only]): the maintenance due on
// the day: open schedule entries ('0' or '1') dated on or before it. The day
// comes as the server date's text ("mm/dd/yy") or as a date.
RowSet spFA_CheckMaintenanceDate(Database& db, const Args& a) {
    const QVariant day = a.at(0);
    const QDate date = day.metaType().id() == QMetaType::QDate ? day.toDate() : datetext::parseDate(a.text(0));
    if (!date.isValid())
        throw DbError(QStringLiteral("spFA_CheckMaintenanceDate: '%1' is not a date.").arg(a.text(0)));
    const Params dayAfter = {{QStringLiteral(":dayAfter"), datetext::nextDayStored(date)}};
    // An alert only asks whether one is due: one key of one row answers it.
    if (a.integer(1) == 1)
        return db.query(QStringLiteral("SELECT m.AMNum FROM tbFAAssetMaintenance m "
                                       "WHERE m.Status IN ('0', '1') AND m.MaintenanceDate < :dayAfter LIMIT 1"),
                        dayAfter);
    return listOrFirstRow(
        db, a, 1,
        QStringLiteral("SELECT m.AMNum, m.MaintenanceDate, m.CANum, m.ItemCode AS itemCode, m.ItemDesc AS itemdesc, "
                       "(SELECT r.Quantity FROM tbFAAssetManager r WHERE r.PropNum = m.PropNum "
                       "AND r.PropNum IS NOT NULL AND r.PropNum <> '' LIMIT 1) AS Quantity, "
                       "m.Department AS department, m.AcqDate, m.Remarks, m.Status, m.Sequence, m.NumOfDays, "
                       "p.PDept "
                       "FROM tbFAAssetMaintenance m "
                       "LEFT JOIN tbFAParentDepartment p ON p.PDeptID = m.Department "
                       "WHERE m.Status IN ('0', '1') AND m.MaintenanceDate < :dayAfter"),
        QStringLiteral("m.MaintenanceDate, m.AMNum, m.PropNum"), dayAfter);
}
REGISTER_PROCEDURE(spFA_CheckMaintenanceDate);

// spFA_CheckForPR([first row only]): one row per posted requisition with a
// line waiting for a purchase order.
RowSet spFA_CheckForPR(Database& db, const Args& a) {
    return listOrFirstRow(db, a, 0, QStringLiteral("SELECT h.RIVNum ") + kRequestsWaitingForOrder,
                          QStringLiteral("h.RIVNum"));
}
REGISTER_PROCEDURE(spFA_CheckForPR);

// spFA_CheckForOrder([first row only]): one row per open order.
RowSet spFA_CheckForOrder(Database& db, const Args& a) {
    return listOrFirstRow(db, a, 0, QStringLiteral("SELECT h.PONum ") + kOpenOrders, QStringLiteral("h.PONum"));
}
REGISTER_PROCEDURE(spFA_CheckForOrder);

// spFA_TransactionStatus(mode): the open purchasing work of one kind, one
// row per document. '1' requisitions waiting for an order (forPO), '2'
// posted orders with nothing received yet (forCA), '3' posted orders with a
// quantity still outstanding on a receipt (withBO).
RowSet spFA_TransactionStatus(Database& db, const Args& a) {
    const QString mode = a.text(0).trimmed();
    if (mode == QLatin1String("1"))
        return db.query(QStringLiteral("SELECT h.RIVNum AS forPO ") + kRequestsWaitingForOrder +
                        QStringLiteral(" ORDER BY h.RIVNum"));
    if (mode == QLatin1String("2"))
        return db.query(QStringLiteral("SELECT h.PONum AS forCA FROM tbFAPOHeader h WHERE h.POStatus = '3' "
                                       "AND NOT EXISTS (SELECT 1 FROM tbFAPODetail d "
                                       "WHERE d.PONum = h.PONum AND d.IsWithCA = 1) ORDER BY h.PONum"));
    if (mode == QLatin1String("3"))
        return db.query(QStringLiteral(
            "SELECT h.PONum AS withBO FROM tbFAPOHeader h WHERE h.POStatus = '3' "
            "AND EXISTS (SELECT 1 FROM tbFACAHeader c JOIN tbFACADetail d ON d.CANum = c.CANum "
            "WHERE c.PONum = h.PONum AND (c.transType IS NULL OR c.transType <> 'RET') AND c.CAStatus <> '2' "
            "AND d.RTNum IS NULL AND d.IsBackorder = '1' AND d.BackOrder > 0) ORDER BY h.PONum"));
    unknownMode("spFA_TransactionStatus", mode);
}
REGISTER_PROCEDURE(spFA_TransactionStatus);

}  // namespace fa
