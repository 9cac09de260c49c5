#pragma once
// Two workstations and one order: a receiving entry takes lines of a posted
// purchase or job order while another workstation works that order through
// the order routines (unpost, save, post, cancel) or receives the same line on
// a report of its own. The orders, the lines as the receiving window reads
// them, the other workstation's acts and the ledgers read after.
#include <QStringList>

#include "../orders/OrderFixture.h"
#include "../orders/RegisterFixture.h"
#include "PostingFixture.h"
#include "database/procedures/OrderReceipts.h"
#include "orders/PurchaseOrders.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"

namespace racefixture {

using fa::Database;
using fa::RowSet;

const QString kUser = QStringLiteral("E100");
const QString kVendor = QStringLiteral("SUP1");

// The lines a window takes: the paid lines of the purchase order, its free
// goods, or the job order's lines.
enum class Taken { Paid, Free, Job };

struct Orders {
    QString purchase;   // P-FA 2 x 100 and P-FB 1 x 80 paid, P-FB 1 free
    QString job;        // the repairs 71 of JP-1 and 72 of JP-2
};

// The lines' amounts and the footer's total worked out as the window does.
inline void total(fa::orders::OrderEntry& e) {
    QStringList totals;
    for (fa::orders::OrderLine& l : e.lines) {
        if (l.itemId.isEmpty()) continue;
        const auto a = fa::orders::lineAmounts(l.quantity, l.unitCost, l.laborCost, l.discount);
        l.totalCost = fa::orders::cellText(a.total);
        l.netCost = fa::orders::cellText(a.net);
        totals << l.totalCost;
    }
    e.totalCost = fa::orders::plainNumber(fa::orders::columnSum(totals));
}

// Prices the order line `row` anew: its quantity or its labour.
inline void reprice(fa::orders::OrderEntry& e, int row, const QString& quantity, const QString& labour) {
    fa::orders::OrderLine& l = e.lines[row];
    if (!quantity.isEmpty()) l.quantity = quantity;
    if (!labour.isEmpty()) l.laborCost = labour;
    total(e);
}

// A stored order as its entry window loads it, ready to be saved again.
inline fa::orders::OrderEntry storedOrder(Database& db, const QString& number) {
    QVector<fa::orders::OrderLine> lines;
    const RowSet rows = db.call(QStringLiteral("spFA_LoadPODetail"), {number});
    auto amount = [](const QVariant& v, int scale) { return fa::Decimal::fromDatabase(v, scale).toText(); };
    for (int r = 0; r < rows.size(); ++r) {
        fa::orders::OrderLine l = orderfixture::line(rows.text(r, QStringLiteral("ItemID")),
                                                     amount(rows.value(r, QStringLiteral("Quantity")), 2),
                                                     amount(rows.value(r, QStringLiteral("UnitCost")), 4));
        l.rrType = rows.text(r, QStringLiteral("RRtype")).trimmed();
        l.laborCost = amount(rows.value(r, QStringLiteral("LaborCost")), 2);
        l.propNum = rows.text(r, QStringLiteral("propNum")).trimmed();
        l.repairSerial = rows.text(r, QStringLiteral("RepairSerial")).trimmed();
        lines << l;
    }
    QVector<fa::orders::FreeItem> free;
    const RowSet freeRows = db.call(QStringLiteral("spFA_LoadPOFree"), {number});
    for (int r = 0; r < freeRows.size(); ++r)
        free << orderfixture::freeItem(freeRows.text(r, QStringLiteral("ItemID")),
                                       amount(freeRows.value(r, QStringLiteral("Quantity")), 2),
                                       amount(freeRows.value(r, QStringLiteral("UnitCost")), 4));
    fa::orders::OrderEntry e = orderfixture::order(lines, free);
    e.mode = fa::orders::Mode::Edit;
    e.number = number;
    e.loadedLineKeys = orderfixture::storedLineKeys(db, number);
    e.loadedHeader = orderfixture::storedHeader(db, number);
    e.poType = fa::orders::storedOrderType(db, number).toInt();
    e.supplierId = kVendor;
    total(e);
    return e;
}

// The order saved: its number, or "" when it was not.
inline QString saved(Database& db, const fa::orders::OrderEntry& e) {
    const fa::orders::SaveOutcome out = fa::orders::savePurchaseOrder(db, e);
    if (out.kind != fa::orders::SaveOutcome::Saved)
        qWarning("order not saved (%d): %s", int(out.kind), qPrintable(out.error));
    return out.kind == fa::orders::SaveOutcome::Saved ? out.number : QString();
}

inline bool posted(Database& db, const QString& number) {
    QString why;
    const bool done = fa::orders::postOrder(db, number, kUser, &why) == fa::orders::StatusChange::Done;
    if (!done) qWarning("order %s not posted: %s", qPrintable(number), qPrintable(why));
    return done;
}

// Items, the vendor, two assets out for repair, and the two orders posted.
inline Orders build(Database& db) {
    postfixture::addItems(db);
    db.exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES (:s, 'ACME MEDICAL', '1')"),
            {{QStringLiteral(":s"), kVendor}});
    Orders o;
    fa::orders::OrderEntry po = orderfixture::order(
        {orderfixture::line(QStringLiteral("P-FA"), QStringLiteral("2"), QStringLiteral("100")),
         orderfixture::line(QStringLiteral("P-FB"), QStringLiteral("1"), QStringLiteral("80"))},
        {orderfixture::freeItem(QStringLiteral("P-FB"), QStringLiteral("1"), QStringLiteral("80"))});
    po.supplierId = kVendor;
    o.purchase = saved(db, po);
    posted(db, o.purchase);

    QVector<fa::orders::OrderLine> jobLines;
    for (const auto& [serial, asset] : {std::pair{71, "JP-1"}, std::pair{72, "JP-2"}}) {
        registerfixture::addRepair(db, serial, QString::fromLatin1(asset), QStringLiteral("P-FA"), kVendor,
                                   QStringLiteral("NOISE"));
        db.exec(QStringLiteral("UPDATE tbFAAssetManager SET Posted = 1, isRepair = 1, DeptID = 'D1', EmpID = '1001', "
                               "Quantity = 1 WHERE PropNum = :p"),
                {{QStringLiteral(":p"), QString::fromLatin1(asset)}});
        const RowSet job = db.call(QStringLiteral("spFA_LoadPO_JO"), {QString::number(serial)});
        fa::orders::OrderLine l = orderfixture::line(QStringLiteral("P-FA"), QStringLiteral("1"), QStringLiteral("0"));
        l.rrType = fa::receiving::kLineJobOrder;
        l.propNum = job.text(0, QStringLiteral("propNum")).trimmed();
        l.repairSerial = QString::number(serial);
        jobLines << l;
    }
    fa::orders::OrderEntry jo = orderfixture::order(jobLines);
    jo.poType = 2;
    jo.supplierId = kVendor;
    for (int i = 0; i < 2; ++i) reprice(jo, i, {}, QStringLiteral("500"));
    o.job = saved(db, jo);
    posted(db, o.job);
    return o;
}

inline QStringList keysOf(Database& db, const QString& order, bool free) {
    const RowSet rows = db.query(QStringLiteral("SELECT POSequence FROM tbFAPODetail WHERE PONum = :o AND IsFree = :f "
                                                "ORDER BY LENGTH(POSequence), POSequence"),
                                 {{QStringLiteral(":o"), order}, {QStringLiteral(":f"), free ? 1 : 0}});
    QStringList keys;
    for (int r = 0; r < rows.size(); ++r) keys << rows.text(r, 0).trimmed();
    return keys;
}

// A new report of the order's lines as the receiving window reads them from
// its pickers, the whole of each; the job order's first line only.
inline fa::receiving::ReportEntry taking(Database& db, const Orders& o, Taken what) {
    const bool job = what == Taken::Job;
    const QString order = job ? o.job : o.purchase;
    fa::receiving::ReportEntry e = postfixture::reportEntry({}, {}, order);
    e.transType = job ? fa::receiving::JobOrder : what == Taken::Free ? fa::receiving::FreeGoods : fa::receiving::Regular;
    e.invoices[0] = QStringLiteral("INV-1");
    e.drNum = QStringLiteral("DR-1");
    e.remarks = QStringLiteral("COMPLETE");
    e.linkTime = QStringLiteral("2024-05-02 00:00:00");
    // The list the picker shows, read at once.
    const RowSet l =
        job ? db.call(QStringLiteral("spFA_LoadJO_Data"), {order, keysOf(db, order, false).value(0)})
            : db.query(QStringLiteral("SELECT d.POSequence, d.ItemID, d.Quantity, d.UnitCost, d.LaborCost AS Laborcost, "
                                      "'' AS propNum, '' AS Serial, m.Item AS ItemName "
                                      "FROM tbFAPODetail d JOIN tbFAMaster m ON m.ItemCode = d.ItemID "
                                      "WHERE d.PONum = :o AND d.IsFree = :f ORDER BY LENGTH(d.POSequence), d.POSequence"),
                       {{QStringLiteral(":o"), order}, {QStringLiteral(":f"), what == Taken::Free ? 1 : 0}});
    for (int i = 0; i < l.size(); ++i) {
        fa::receiving::ReportLine r;
        r.poSequence = l.text(i, QStringLiteral("POSequence")).trimmed();
        r.poNum = order;
        r.itemCode = l.text(i, QStringLiteral("ItemID"));
        r.itemDescription = l.text(i, QStringLiteral("ItemName"));
        r.uomId = QStringLiteral("PCS");
        r.qtyOrdered = r.qtyReceived = fa::Decimal::fromDatabase(l.value(i, QStringLiteral("Quantity")), 0).toText();
        r.unitCost = fa::Decimal::fromDatabase(l.value(i, QStringLiteral("UnitCost")), 4).toText();
        r.laborCost = fa::Decimal::fromDatabase(l.value(i, QStringLiteral("Laborcost")), 2).toText();
        r.isFree = what == Taken::Free ? QStringLiteral("1") : QStringLiteral("0");
        r.rrType = job ? fa::receiving::kLineJobOrder : fa::receiving::kLineFixedAsset;
        r.propertyNumber = l.text(i, QStringLiteral("propNum")).trimmed();
        r.erfNum = l.text(i, QStringLiteral("Serial")).trimmed();
        r.requisitioner = QStringLiteral("1001");
        r.department = QStringLiteral("D1");
        e.lines << r;
    }
    return e;
}

// What another workstation does to the order (or its line).
enum class Act {
    SavedAsItWas,       // unposted, saved as it was, posted again
    LineCorrected,      // unposted, its first line's quantity (job order: labour) corrected, saved, posted
    LineDropped,        // unposted, its first line dropped, saved, posted
    SavedLeftOpen,      // unposted, saved, left open
    Unposted,           // unposted
    Cancelled,          // unposted and cancelled
    ReceivedElsewhere,  // the same lines received on a report of its own
};

// The act on connection `db`; false when the order routines refused a step
// (as they do while a receiving report holds the order). The report it saved
// for ReceivedElsewhere in `report`.
inline bool act(Database& db, const Orders& o, Taken what, Act a, QString* report = nullptr) {
    const QString order = what == Taken::Job ? o.job : o.purchase;
    if (a == Act::ReceivedElsewhere) {
        const fa::receiving::SaveOutcome out = fa::receiving::saveReceivingReport(db, taking(db, o, what));
        if (report) *report = out.number;
        return out.kind == fa::receiving::SaveOutcome::Saved;
    }
    if (fa::orders::unpostOrder(db, order) != fa::orders::StatusChange::Done) return false;
    if (a == Act::Unposted) return true;
    if (a == Act::Cancelled) return fa::orders::cancelOrder(db, order, kUser) == fa::orders::StatusChange::Done;
    fa::orders::OrderEntry e = storedOrder(db, order);
    if (a == Act::LineCorrected) {
        if (what == Taken::Job) reprice(e, 0, {}, QStringLiteral("650"));
        else if (what == Taken::Free) e.freeItems[0].quantity = QStringLiteral("2");
        else reprice(e, 0, QStringLiteral("3"), {});
    }
    if (a == Act::LineDropped) {
        if (what == Taken::Free) e.freeItems.removeFirst();
        else e.lines.removeFirst();
    }
    total(e);
    if (saved(db, e).isEmpty()) return false;
    return a == Act::SavedLeftOpen || posted(db, order);
}

// What the ledgers break, one text each: a standing report line on a key its
// order does not have (or of an order not posted), an order line received
// beyond its quantity by the standing reports or by the register's units, a
// register unit of no order line, a repair job received twice.
inline QStringList breaches(Database& db) {
    QStringList out;
    const QString standing = fa::order_receipts::standingReportLines();
    const RowSet stray = db.query(
        QStringLiteral("SELECT d.CANum, d.POSequence ") + standing +
        QStringLiteral("AND COALESCE(d.POSequence, '') <> '' AND NOT EXISTS (SELECT 1 FROM tbFAPODetail p "
                       "JOIN tbFAPOHeader o ON o.PONum = p.PONum AND o.POStatus = '3' "
                       "WHERE p.POSequence = d.POSequence AND p.PONum = d.PONum)"));
    for (int r = 0; r < stray.size(); ++r)
        out << QStringLiteral("report %1 holds %2, no line of its posted order")
                   .arg(stray.text(r, 0).trimmed(), stray.text(r, 1).trimmed());
    const RowSet over = db.query(
        QStringLiteral("SELECT p.POSequence, p.Quantity, (SELECT COALESCE(SUM(d.Quantity), 0) ") + standing +
        QStringLiteral("AND d.POSequence = p.POSequence) AS onReports, (SELECT COUNT(*) FROM tbFAAssetManager a "
                       "WHERE a.PONum = p.POSequence AND a.TransType IS NULL) AS units FROM tbFAPODetail p"));
    for (int r = 0; r < over.size(); ++r) {
        const fa::Decimal ordered = fa::Decimal::fromDatabase(over.value(r, 1), 2);
        for (int c : {2, 3})
            if (fa::Decimal::fromDatabase(over.value(r, c), 2) > ordered)
                out << QStringLiteral("line %1 received beyond its quantity (%2)")
                           .arg(over.text(r, 0).trimmed(), c == 2 ? QStringLiteral("reports") : QStringLiteral("units"));
    }
    const qint64 strayUnits =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager a WHERE a.TransType IS NULL "
                                 "AND COALESCE(a.CANum, '') <> '' AND COALESCE(a.PONum, '') <> '' AND NOT EXISTS "
                                 "(SELECT 1 FROM tbFAPODetail p WHERE p.POSequence = a.PONum)"))
            .toLongLong();
    if (strayUnits > 0) out << QStringLiteral("%1 register units of no order line").arg(strayUnits);
    const qint64 twice = db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT Serial FROM tbFARepairJobReceipt "
                                                  "GROUP BY Serial HAVING COUNT(*) > 1) x"))
                             .toLongLong();
    if (twice > 0) out << QStringLiteral("%1 repair jobs received twice").arg(twice);
    return out;
}

}  // namespace racefixture
