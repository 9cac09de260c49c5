#pragma once
// Receiving reports ready to post, stored straight into the tables: an
// account code of their own, fixed-asset and spare-parts items under it, and
// lines of any type.
#include <QDateTime>

#include "ReceivingFixture.h"
#include "receiving/ReceivingPosting.h"

namespace postfixture {

inline void addItems(fa::Database& db) {
    db.exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category, PropertyCount, Active) "
                           "VALUES ('TAC', 'TEST ACCOUNT', 0, '1')"));
    const QString sql = QStringLiteral(
        "INSERT INTO tbFAMaster (ItemCode, Item, Active, ItemType, AcctCode, OnHand, UnitCost) "
        "VALUES (:c, :n, 1, :t, 'TAC', :on, 1)");
    db.exec(sql, {{":c", "P-FA"}, {":n", "INFUSION PUMP"}, {":t", "1"}, {":on", QVariant(QMetaType::fromType<double>())}});
    db.exec(sql, {{":c", "P-FB"}, {":n", "SUCTION UNIT"}, {":t", "1"}, {":on", QVariant(QMetaType::fromType<double>())}});
    db.exec(sql, {{":c", "P-SP"}, {":n", "FILTER"}, {":t", "2"}, {":on", QVariant(QMetaType::fromType<double>())}});
}

struct Line {
    QString type = QStringLiteral("1");
    QString item = QStringLiteral("P-FA");
    int quantity = 1;
    QString poSequence;
    QString unitCost = QStringLiteral("100");
    QString propNum;
    QString backOrder = QStringLiteral("0");
};

// A report of `lines` (keys K<number>-1, -2 ...), dated and received on
// 05/02/2024 with a warranty, under order `order`.
inline void addReport(fa::Database& db, const QString& number, const QVector<Line>& lines,
                      const QString& status = QStringLiteral("1"), const QString& order = QStringLiteral("PO-9")) {
    rcvfixture::addReport(db, {.number = number, .status = status, .supplier = "SUP1", .poNum = order});
    db.exec(QStringLiteral("UPDATE tbFACAHeader SET DateReceived = '2024-05-02 00:00:00', "
                           "WarrantyBDate = '2024-05-02 00:00:00', WarrantyEDate = '2025-05-02 00:00:00', "
                           "IVNum = 'INV-7', DRNum = 'DR-7', Remarks = 'OK' WHERE CANum = :n"),
            {{":n", number}});
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        db.exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, RIVSequence, ItemID, UomID, "
                               "Quantity, UnitCost, isFree, BackOrder, RRtype, isManual, Specification, propNum, PONum, "
                               "EmpID, DeptId, LaborCost) VALUES (:n, :k, :po, '', :item, 'PCS', :q, :c, '0', :bo, :t, "
                               "'0', 'DETAILS ' || :item2, :prop, :order, '1001', 'D1', 0)"),
                {{":n", number},
                 {":k", QStringLiteral("K%1-%2").arg(number).arg(i + 1)},
                 {":po", l.poSequence},
                 {":item", l.item},
                 {":q", l.quantity},
                 {":c", l.unitCost.toDouble()},
                 {":bo", l.backOrder.toDouble()},
                 {":t", l.type},
                 {":item2", l.item},
                 {":prop", l.propNum},
                 {":order", order}});
    }
}

inline fa::receiving::PostContext context() {
    return {QStringLiteral("E100"), QDateTime(QDate(2024, 5, 2), QTime(9, 30)), QDate(2024, 5, 2)};
}

// Posts on `db`; the failed units' own messages in `failures` ("" for none).
inline fa::receiving::PostOutcome post(fa::Database& db, const QString& number, QStringList* failures = nullptr) {
    return fa::receiving::postReport(db, number, context(), [failures](const QString& own) {
        if (failures) *failures << own;
    });
}

inline QString status(fa::Database& db, const QString& number) {
    return db.scalar(QStringLiteral("SELECT CAStatus FROM tbFACAHeader WHERE CANum = :n AND RTNum IS NULL"),
                     {{":n", number}})
        .toString();
}

inline qint64 units(fa::Database& db, const QString& number) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = :n AND TransType IS NULL"),
                     {{":n", number}})
        .toLongLong();
}

}  // namespace postfixture
