/*
 * Stores suppliers, items, posted order headers and order lines straight into the tables, without
 * the order routines. `addSupplierAndItems` gives SUP1 and SUP2 and the items T-FA (ItemType 1)
 * and T-SP (ItemType 2). The `Order` and `Line` defaults name SUP1 and T-FA, so they match these
 * rows unless overridden. `value` is a shorthand for one scalar query.
 */
#pragma once
// Posted orders and their lines for the receiving save and pickers, stored
// straight into the tables, with the items and supplier they name.
#include "platform/db/Database.h"

namespace rcvorders {

inline void addSupplierAndItems(fa::Database& db) {
    db.exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES ('SUP1', 'ACME MEDICAL', '1')"));
    db.exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES ('SUP2', 'BETA TRADING', '1')"));
    const QString sql = QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, Active, ItemType) VALUES (:c, :n, 1, :t)");
    db.exec(sql, {{":c", "T-FA"}, {":n", "INFUSION PUMP"}, {":t", "1"}});
    db.exec(sql, {{":c", "T-SP"}, {":n", "FILTER"}, {":t", "2"}});
}

struct Order {
    QString number;
    QString date = QStringLiteral("2024-05-02 00:00:00");
    QString supplier = QStringLiteral("SUP1");
    // "3" is the POStatus the ledger checks in these tests read as posted.
    QString status = QStringLiteral("3");
    QString type = QStringLiteral("1");
    QString vat = QStringLiteral("0");
};

inline void addOrder(fa::Database& db, const Order& o) {
    db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POStatus, POType, IsVAT, Warranty) "
                           "VALUES (:n, :d, :s, :st, :t, :v, 'ONE YEAR')"),
            {{":n", o.number}, {":d", o.date}, {":s", o.supplier}, {":st", o.status}, {":t", o.type}, {":v", o.vat}});
}

struct Line {
    QString order;
    QString key;
    QString item = QStringLiteral("T-FA");
    double quantity = 5;
    double unitCost = 100;
    int isFree = 0;
    double discount = 0;
    QString riv;
    int withCA = 0;
};

// RIVSequence is derived: an empty `riv` binds a null QString, otherwise key + "-R" (key "L1"
// gives "L1-R"). LaborCost is always 0, the requisitioner '1001', the department 'D1' and the unit
// 'PCS'.
inline void addLine(fa::Database& db, const Line& l) {
    db.exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, RIVNum, RIVSequence, RequisitionerID, "
                           "DepartmentID, ItemID, UomID, Quantity, UnitCost, IsFree, Discount, LaborCost, IsWithCA) "
                           "VALUES (:k, :o, :r, :rs, '1001', 'D1', :i, 'PCS', :q, :c, :f, :disc, 0, :w)"),
            {{":k", l.key}, {":o", l.order}, {":r", l.riv}, {":rs", l.riv.isEmpty() ? QString() : l.key + "-R"},
             {":i", l.item}, {":q", l.quantity}, {":c", l.unitCost}, {":f", l.isFree}, {":disc", l.discount},
             {":w", l.withCA}});
}

// Returns whatever `db.scalar` gives for `sql`; the parameters default to none.
inline QVariant value(fa::Database& db, const QString& sql, const fa::Params& p = {}) { return db.scalar(sql, p); }

}  // namespace rcvorders
