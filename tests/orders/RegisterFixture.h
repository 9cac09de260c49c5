/*
 * Seeds the rows the register and line tests read and saves orders through the same save the
 * windows use. Requisitions are inserted already posted (status '3'), with every line unordered.
 * Orders are built by orderfixture::order, given their type and passed to savePurchaseOrder.
 * Repairs add an asset only when its property number is new. The status and receiving-report
 * helpers write single rows straight to the tables, without any post or cancel step.
 */
#pragma once
// What the register and line tests share beside the order fixture: posted
// requisitions with priced lines, saved orders, repairs and receiving reports.
#include <QDate>
#include <QStringList>

#include "OrderFixture.h"

namespace registerfixture {

// One requisition line: key becomes its RIVSequence, and item is the text stored beside ItemID.
// Quantity and cost go in as the given strings.
struct RivLine {
    QString key;
    QString itemId;
    QString item;
    QString qty;
    QString cost;
};

// A posted requisition of department 1, requisitioner 1001, dated `day`.
inline void addPostedRequisition(fa::Database& db, const QString& number, const QDate& day,
                                 const QVector<RivLine>& lines, const QString& dept = QStringLiteral("1"),
                                 const QString& requisitioner = QStringLiteral("1001")) {
    // The day is stored as text at midnight, so 2 May 2024 becomes "2024-05-02 00:00:00".
    db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, RIVStatus, DepartmentID, RequisitionerID) "
                           "VALUES (:n, :d, '3', :dept, :req)"),
            {{QStringLiteral(":n"), number},
             {QStringLiteral(":d"), day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))},
             {QStringLiteral(":dept"), dept},
             {QStringLiteral(":req"), requisitioner}});
    // Each line gets UomID '1' and IsWithPO '0', so no order holds it yet.
    for (const RivLine& l : lines)
        db.exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, ItemID, item, Qty, UnitCost, UomID, "
                               "IsWithPO) VALUES (:k, :n, :i, :item, :q, :c, '1', '0')"),
                {{QStringLiteral(":k"), l.key},
                 {QStringLiteral(":n"), number},
                 {QStringLiteral(":i"), l.itemId},
                 {QStringLiteral(":item"), l.item},
                 {QStringLiteral(":q"), l.qty},
                 {QStringLiteral(":c"), l.cost}});
}

// Saves a new order of these lines (type 1 or 2); answers its number.
inline QString saveOrder(fa::Database& db, const QVector<fa::orders::OrderLine>& lines, int type = 1,
                         const QVector<fa::orders::FreeItem>& free = {}) {
    // The fixture appends the grid's blank row and sums the footer, so only the type is set here.
    fa::orders::OrderEntry e = orderfixture::order(lines, free);
    e.poType = type;
    const fa::orders::SaveOutcome out = fa::orders::savePurchaseOrder(db, e);
    // A failed save only warns, so a caller that needs the order should check that the returned
    // number is not empty.
    if (out.kind != fa::orders::SaveOutcome::Saved) qWarning("order not saved: %s", qPrintable(out.error));
    return out.number;
}

inline QString orderStatus(fa::Database& db, const QString& number) {
    return db.scalar(QStringLiteral("SELECT POStatus FROM tbFAPOHeader WHERE PONum = :n"), {{QStringLiteral(":n"), number}})
        .toString();
}

// Touches only the header's POStatus, not its lines or the requisition lines they hold.
inline void setOrderStatus(fa::Database& db, const QString& number, const QString& status) {
    db.exec(QStringLiteral("UPDATE tbFAPOHeader SET POStatus = :s WHERE PONum = :n"),
            {{QStringLiteral(":s"), status}, {QStringLiteral(":n"), number}});
}

// Only the report header is inserted; no report lines are written.
inline void addReceivingReport(fa::Database& db, const QString& caNum, const QString& poNum, const QString& status) {
    db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, PONum, CAStatus) VALUES (:c, :p, :s)"),
            {{QStringLiteral(":c"), caNum}, {QStringLiteral(":p"), poNum}, {QStringLiteral(":s"), status}});
}

// An asset of item `itemId` and a posted outside repair of it at `supplier`.
inline void addRepair(fa::Database& db, qint64 serial, const QString& propNum, const QString& itemId,
                      const QString& supplier, const QString& reason, const QString& heldBy = {}) {
    // The asset row is added once per property number, so several repairs can share one asset. Its
    // RecordNumber is serial + 1000, so serial 31 gives 1031.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager WHERE PropNum = :p"),
                  {{QStringLiteral(":p"), propNum}})
            .toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID) VALUES (:r, :p, :i)"),
                {{QStringLiteral(":r"), serial + 1000}, {QStringLiteral(":p"), propNum}, {QStringLiteral(":i"), itemId}});
    // Posted is 1 and Cancelled is 0 for every repair. Post_PO is 1 exactly when heldBy names an
    // order; an empty heldBy leaves no order holding the repair.
    db.exec(QStringLiteral("INSERT INTO tbFAAssetRepair (Serial, PropNum, DeptFrom, EmpFrom, DeptTo, Reason, "
                           "RepairType, Posted, Cancelled, PO, Post_PO) "
                           "VALUES (:s, :p, '2', '1002', :sup, :reason, '1', 1, 0, :po, :posted)"),
            {{QStringLiteral(":s"), serial},
             {QStringLiteral(":p"), propNum},
             {QStringLiteral(":sup"), supplier},
             {QStringLiteral(":reason"), reason},
             {QStringLiteral(":po"), heldBy},
             {QStringLiteral(":posted"), heldBy.isEmpty() ? 0 : 1}});
}

}  // namespace registerfixture
