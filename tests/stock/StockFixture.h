#pragma once
// What the stock tests share: a signed-in user, two spare parts (one whose
// on-hand is NULL, one with 10 on hand) and the stock card replayed.
#include <QDate>
#include <QHash>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "stock/StockIssues.h"

namespace stock_fixture {

namespace si = fa::stock_issues;

inline const QString kUser = QStringLiteral("1003");
inline const QString kNullItem = QStringLiteral("SP-1");   // on hand NULL
inline const QString kTenItem = QStringLiteral("SP-2");    // on hand 10
inline const QDate kToday(2024, 5, 2);

inline void addItem(TestDatabase& t, const QString& code, const QString& name, const QVariant& onHand,
                    const QString& unitCost = QStringLiteral("10")) {
    t->exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, ItemType, Active, OnHand, UnitCost) "
                           "VALUES (:c, :n, '2', 1, :o, :u)"),
            {{QStringLiteral(":c"), code}, {QStringLiteral(":n"), name}, {QStringLiteral(":o"), onHand},
             {QStringLiteral(":u"), unitCost}});
}

// The two items; the run-time state of a signed-in user on 2 May 2024.
inline void prepare(TestDatabase& t) {
    fa::RuntimeState& r = fa::runtime();
    r.gConnection = &t.db();
    r.gEmployeeCode = kUser;
    r.gCurrentDate = QStringLiteral("05/02/24");
    r.gServerDate = r.gCurrentDate;
    t->exec(QStringLiteral("UPDATE tbFAMaster SET ItemType = '1' WHERE ItemType = '2'"));
    addItem(t, kNullItem, QStringLiteral("BOLT"), QVariant(QMetaType(QMetaType::Int)));
    addItem(t, kTenItem, QStringLiteral("GASKET"), 10);
}

// The on-hand; "NULL" for a NULL one.
inline QString onHand(fa::Database& db, const QString& item) {
    const QVariant v = db.scalar(QStringLiteral("SELECT OnHand FROM tbFAMaster WHERE ItemCode = :c"),
                                 {{QStringLiteral(":c"), item}});
    return v.isNull() ? QStringLiteral("NULL") : fa::Decimal::fromDatabase(v, 0).toText();
}

// The stock card replayed from the opening balances: IN and RT add, WD
// subtracts, ADJ sets.
inline QHash<QString, qint64> replay(fa::Database& db, QHash<QString, qint64> balance) {
    const fa::RowSet rows = db.query(QStringLiteral(
        "SELECT TransClass, TransType, ItemID, Quantity FROM tbFAStockCard ORDER BY RecordNumber"));
    for (int i = 0; i < rows.size(); ++i) {
        const QString cls = rows.text(i, 0);
        const QString type = rows.text(i, 1);
        const QString item = rows.text(i, 2);
        const qint64 qty = fa::Decimal::fromDatabase(rows.value(i, 3), 0).toText().toLongLong();
        if (cls == QLatin1String("WD")) balance[item] -= qty;
        else if (cls == QLatin1String("RT") || type == QLatin1String("IN")) balance[item] += qty;
        else if (cls == QLatin1String("ADJ")) balance[item] = qty;
    }
    return balance;
}

inline si::Line line(const QString& item, qint64 quantity, const QString& unitCost) {
    si::Line l;
    l.itemId = item;
    l.quantity = fa::Decimal(quantity);
    l.unitCost = *fa::Decimal::parse(unitCost, QLocale::c());
    return l;
}

// The document as an edit window that opens it now loads it.
inline QStringList loaded(fa::Database& db, si::DocClass cls, const QString& number) {
    return si::asLoaded(si::loadHeader(db, cls, number), si::loadLines(db, cls, number));
}

inline si::SaveRequest request(si::DocClass cls, si::SaveMode mode, const QString& number,
                               const QVector<si::Line>& lines) {
    si::SaveRequest r;
    r.cls = cls;
    r.mode = mode;
    r.document.number = number;
    r.document.transType = QStringLiteral("PR");
    r.document.transferDate = kToday;
    r.document.transDate = kToday;
    r.document.propNum = QStringLiteral("P-77");
    r.document.empId = QStringLiteral("E-5");
    r.document.deptId = QStringLiteral("D-9");
    r.document.purpose = QStringLiteral("Ward's pump");
    r.document.lines = lines;
    r.userId = kUser;
    r.today = kToday;
    return r;
}

}  // namespace stock_fixture
