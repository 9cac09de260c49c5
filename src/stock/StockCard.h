#pragma once
#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

#include "core/Decimal.h"

namespace fa {

class Database;

// The stock card (tbFAStockCard) and the quantity on hand of spare parts and
// materials (tbFAMaster.OnHand). Every writer of stock movements goes through
// here: the stock issues and their reversals, the count sheet, the posting of
// receiving reports and the purchase returns.
//
// Lock order: a stock writer holds the stock card (holdStockCard, or the
// first PostStockCard) before it changes any item's on-hand, so two saves
// never wait on each other's rows.
namespace stock {

// One movement of one item. A null text is stored as NULL (the columns a kind
// of row does not write); an empty text is stored as ''.
struct StockCardRow {
    QString transClass;          // 'WD', 'RT', 'ADJ'; null on 'IN' rows
    QString transType;           // 'OUT', 'PR', 'ADJ', 'IN'
    QDateTime transDate;         // invalid: NULL
    QString transNum;            // the document's number; '' on 'ADJ', null on 'IN'
    QString itemId;
    Decimal quantity;            // whole units, signed
    Decimal unitCost;            // stock issues: the line's cost; others: the unit cost
    QString propNum;
    QString deptId;
    QString empId;
    QString supplierId;
    QString userId;
    std::optional<Decimal> previousCount;   // 'ADJ' rows of the count sheet
    QString caNum;               // 'IN' rows: the receiving report
};

// Holds the stock card until the open transaction ends (DbError without one).
void holdStockCard(Database& db);

// Inserts the rows in the caller's open transaction under consecutive record
// numbers, the first drawn with GetLastStockCardNumber (which holds the stock
// card until that transaction ends). Answers the first number; nothing for
// no rows.
qint64 PostStockCard(Database& db, const QVector<StockCardRow>& rows);
inline qint64 PostStockCard(Database& db, const StockCardRow& row) { return PostStockCard(db, QVector<StockCardRow>{row}); }

// Adds `quantity` (signed) to the item's on-hand in one statement; a NULL
// on-hand counts as 0. Answers whether the item exists.
bool addToOnHand(Database& db, const QString& itemId, const Decimal& quantity);
// The same, and the item's unit cost set to `unitCost`, in the same statement.
bool addToOnHand(Database& db, const QString& itemId, const Decimal& quantity, const Decimal& unitCost);

// Sets the item's on-hand outright (the count). Answers whether the item exists.
bool setOnHand(Database& db, const QString& itemId, const Decimal& quantity);

// Quantities and costs as the stock tables keep them.
inline constexpr int kQuantityScale = 0;
inline constexpr int kCostScale = 2;
// The item master's unit cost.
inline constexpr int kItemCostScale = 4;

}  // namespace stock
}  // namespace fa
