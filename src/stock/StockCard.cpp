/*
 * Writes stock movements and on-hand quantities. PostStockCard inserts a batch of stock-card rows
 * under consecutive record numbers, starting from the number GetLastStockCardNumber answers,
 * binding each decimal rounded to the scale its column keeps and each null text as a typed NULL.
 * The three on-hand writers each run one UPDATE on tbFAMaster and answer whether a row matched.
 * All of them work inside the caller's open transaction; holdStockCard locks the stock card table
 * so that a writer can take it before it touches any item.
 */
#include "stock/StockCard.h"

#include "core/mod_Global.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"

namespace fa::stock {

namespace {

const QString kStockCard = QStringLiteral("tbFAStockCard");

// A null QString binds as a string-typed NULL, while an empty but non-null one binds as '';
// StockCardRow relies on this to tell the columns a kind of row leaves out from those it stores
// empty.
QVariant textOrNull(const QString& text) {
    return text.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

}  // namespace

void holdStockCard(Database& db) { db.lockForUpdate(kStockCard); }

qint64 PostStockCard(Database& db, const QVector<StockCardRow>& rows) {
    // With no rows nothing is inserted and GetLastStockCardNumber is not called, so 0 is answered
    // and no number is drawn.
    if (rows.isEmpty()) return 0;
    const qint64 first = GetLastStockCardNumber(db).toLongLong();
    const QString sql = QStringLiteral(
        "INSERT INTO tbFAStockCard (RecordNumber, TransClass, TransType, TransDate, TransNum, ItemID, Quantity, "
        "UnitCost, PropNum, DeptID, EmpID, SupplierID, UserID, PreviousCount, CANum) "
        "VALUES (:num, :class, :type, :date, :trans, :item, :qty, :cost, :prop, :dept, :emp, :supplier, :user, "
        ":previous, :ca)");
    const Backend backend = db.backend();
    // Each row takes the next number: starting from N, three rows get N, N+1 and N+2, and N is
    // answered.
    qint64 number = first;
    for (const StockCardRow& r : rows) {
        // Only rows with a previous count (the count sheet's 'ADJ' rows) bind it, rounded to whole
        // units; any other row binds an int-typed NULL.
        const QVariant previous = r.previousCount
                                      ? r.previousCount->round(kQuantityScale).toVariantForBinding(backend)
                                      : QVariant(QMetaType(QMetaType::Int));
        // An invalid transDate binds NULL through textOrNull of a null string, and a valid one
        // binds its stored text form.
        db.exec(sql, {{QStringLiteral(":num"), number++},
                      {QStringLiteral(":class"), textOrNull(r.transClass)},
                      {QStringLiteral(":type"), textOrNull(r.transType)},
                      {QStringLiteral(":date"),
                       r.transDate.isValid() ? QVariant(datetext::toStored(r.transDate)) : textOrNull(QString())},
                      {QStringLiteral(":trans"), textOrNull(r.transNum)},
                      {QStringLiteral(":item"), textOrNull(r.itemId)},
                      {QStringLiteral(":qty"), r.quantity.round(kQuantityScale).toVariantForBinding(backend)},
                      {QStringLiteral(":cost"), r.unitCost.round(kCostScale).toVariantForBinding(backend)},
                      {QStringLiteral(":prop"), textOrNull(r.propNum)},
                      {QStringLiteral(":dept"), textOrNull(r.deptId)},
                      {QStringLiteral(":emp"), textOrNull(r.empId)},
                      {QStringLiteral(":supplier"), textOrNull(r.supplierId)},
                      {QStringLiteral(":user"), textOrNull(r.userId)},
                      {QStringLiteral(":previous"), previous},
                      {QStringLiteral(":ca"), textOrNull(r.caNum)}});
    }
    return first;
}

// The sum is taken in the statement itself and COALESCE makes a NULL on-hand count as 0, so adding
// -3 to NULL stores -3; exec answers the rows changed, so false means no item with that code.
bool addToOnHand(Database& db, const QString& itemId, const Decimal& quantity) {
    return db.exec(QStringLiteral("UPDATE tbFAMaster SET OnHand = COALESCE(OnHand, 0) + :qty WHERE ItemCode = :item"),
                   {{QStringLiteral(":qty"), quantity.round(kQuantityScale).toVariantForBinding(db.backend())},
                    {QStringLiteral(":item"), itemId}}) > 0;
}

// The item's unit cost is rounded to four decimals (kItemCostScale), two more than the stock card
// keeps.
bool addToOnHand(Database& db, const QString& itemId, const Decimal& quantity, const Decimal& unitCost) {
    return db.exec(QStringLiteral("UPDATE tbFAMaster SET OnHand = COALESCE(OnHand, 0) + :qty, UnitCost = :cost "
                                  "WHERE ItemCode = :item"),
                   {{QStringLiteral(":qty"), quantity.round(kQuantityScale).toVariantForBinding(db.backend())},
                    {QStringLiteral(":cost"), unitCost.round(kItemCostScale).toVariantForBinding(db.backend())},
                    {QStringLiteral(":item"), itemId}}) > 0;
}

// Overwrites whatever was on hand, NULL included; the quantity is rounded to whole units first.
bool setOnHand(Database& db, const QString& itemId, const Decimal& quantity) {
    return db.exec(QStringLiteral("UPDATE tbFAMaster SET OnHand = :qty WHERE ItemCode = :item"),
                   {{QStringLiteral(":qty"), quantity.round(kQuantityScale).toVariantForBinding(db.backend())},
                    {QStringLiteral(":item"), itemId}}) > 0;
}

}  // namespace fa::stock
