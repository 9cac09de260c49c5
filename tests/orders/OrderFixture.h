#pragma once
// What the order tests share: the run-time values an order save reads, a
// posted requisition to draw lines from, and order lines as the grids hold them.
#include <QLocale>
#include <QStringList>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "orders/PurchaseOrders.h"
#include "platform/db/Database.h"

namespace orderfixture {

inline void useRuntime(TestDatabase& t) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fa::resetRuntime();
    fa::RuntimeState& r = fa::runtime();
    r.gConnection = &t.db();
    r.gServerDate = QStringLiteral("05/02/24");
    r.gEmployeeCode = QStringLiteral("E100");
    r.gClientName = QStringLiteral("GEN");
    r.gPOPrefix = QStringLiteral("PO");
    r.gJOPrefix = QStringLiteral("JO");
    r.gPrefixSeparator = QStringLiteral("-");
    r.gYearLength = 2;
}

// A requisition with its lines, none on an order yet.
inline void addRequisition(fa::Database& db, const QString& number, const QStringList& lineKeys,
                           const QString& status = QStringLiteral("3")) {
    db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVStatus) VALUES (:n, :s)"),
            {{QStringLiteral(":n"), number}, {QStringLiteral(":s"), status}});
    for (const QString& key : lineKeys)
        db.exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, IsWithPO) VALUES (:k, :n, '0')"),
                {{QStringLiteral(":k"), key}, {QStringLiteral(":n"), number}});
}

inline QString isWithPO(fa::Database& db, const QString& lineKey) {
    return db.scalar(QStringLiteral("SELECT IsWithPO FROM tbFARIVDetail WHERE RIVSequence = :k"),
                     {{QStringLiteral(":k"), lineKey}})
        .toString();
}

// The keys of the order's lines and free items, as its edit window loads them.
inline QStringList storedLineKeys(fa::Database& db, const QString& number) {
    const fa::RowSet rows = db.query(QStringLiteral("SELECT POSequence FROM tbFAPODetail WHERE PONum = :n"),
                                     {{QStringLiteral(":n"), number}});
    QStringList keys;
    for (int r = 0; r < rows.size(); ++r) keys << rows.text(r, 0);
    return keys;
}

// The header of order `number` as an edit window loading it now keeps it.
inline QStringList storedHeader(fa::Database& db, const QString& number) {
    const std::optional<fa::orders::StoredOrder> stored = fa::orders::readStoredOrder(db, number);
    return stored ? stored->written : QStringList();
}

// An order line of item `item` as the grid holds it once computed.
inline fa::orders::OrderLine line(const QString& item, const QString& qty, const QString& cost,
                                  const QString& riv = {}, const QString& rivSeq = {}) {
    fa::orders::OrderLine l;
    l.rrType = QStringLiteral("1");
    l.itemId = item;
    l.uomId = QStringLiteral("1");
    l.quantity = qty;
    l.unitCost = cost;
    l.deptId = QStringLiteral("1");
    l.rivNum = riv;
    l.rivSequence = rivSeq;
    const auto a = fa::orders::lineAmounts(qty, cost, {}, {});
    l.totalCost = fa::orders::cellText(a.total);
    l.netCost = fa::orders::cellText(a.net);
    return l;
}

inline fa::orders::FreeItem freeItem(const QString& item, const QString& qty, const QString& cost) {
    fa::orders::FreeItem f;
    f.rrType = QStringLiteral("1");
    f.itemId = item;
    f.uomId = QStringLiteral("1");
    f.quantity = qty;
    f.unitCost = cost;
    f.deptId = QStringLiteral("1");
    return f;
}

// A complete new order of the lines given, its footer summed as the window does.
inline fa::orders::OrderEntry order(const QVector<fa::orders::OrderLine>& lines,
                                    const QVector<fa::orders::FreeItem>& free = {}) {
    fa::orders::OrderEntry e;
    e.poDate = QDate(2024, 5, 2);
    e.supplierId = QStringLiteral("1");
    e.termsId = QStringLiteral("3");
    e.terms = QStringLiteral("30 DAYS");
    e.userId = QStringLiteral("E100");
    e.lines = lines;
    e.lines.append(fa::orders::OrderLine{});   // the grid's blank entry row
    e.freeItems = free;
    QStringList totals, nets;
    for (const auto& l : lines) {
        totals << l.totalCost;
        nets << l.netCost;
    }
    e.totalCost = fa::orders::plainNumber(fa::orders::columnSum(totals));
    e.discount = QStringLiteral("0");
    return e;
}

}  // namespace orderfixture
