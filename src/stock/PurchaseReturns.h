#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "core/Decimal.h"
#include "platform/db/RowSet.h"

namespace fa {

class Database;

// Purchase returns: goods of a posted receiving report sent back to the
// supplier. A return is kept in the receiving tables themselves: one
// tbFACAHeader row with transType 'RET' and its lines in tbFACADetail, both
// under the return number RTNum. Its state is two flags on the header and
// every line: open (neither), posted, cancelled. Posting writes a 'RET' row
// into the asset register for each line and lowers the item's on-hand.
//
// The entry and list windows call these; every change runs in one
// transaction that reads the return's flags under the header's lock.
namespace purchase_returns {

// ---- The lines as the entry grid shows them -----------------------------------

// One grid line, cell by cell, as display text in the workstation's locale
// ("1,234.50"); an empty Return Qty counts 0.
struct Line {
    QString caNum;
    QString itemId;
    QString received;
    QString unitCost;
    QString returnQty;
    QString returnCost;
};

// A cell read with the workstation's locale; an empty cell is 0, a text that
// is no number gives none.
std::optional<Decimal> cellNumber(const QString& cell);

// Why a typed Return Qty is refused: anything but a whole number from 0 to
// the received quantity (the cell `receivedCell`). Empty when it is taken.
QString returnQtyRefusal(const QString& typed, const QString& receivedCell);

// What a line returns: quantity times unit cost, at two decimals.
Decimal returnCost(const Decimal& quantity, const Decimal& unitCost);

// How the grid shows an amount, a unit cost (two decimals, four when it has
// them) and a quantity; a NULL shows empty.
QString amountCell(const QVariant& stored);
QString unitCostCell(const QVariant& stored);

// ---- Numbers, loading, the list ----------------------------------------------

// The number a new return would get: the highest purchase-return number plus
// one, read without holding anything. Only a proposal: the save draws again.
QString proposedNumber(Database& db);

// The stored return's header (RTNum, TransDate, SupplierID, Purpose,
// TotalCost, UserID, IVnum, SupplierName) and its lines (RTNum, ItemID,
// Quantity, UnitCost, RetQty, RetCost, CANum, Item, and LineKey, the line's
// own key) in the order stored.
RowSet loadHeader(Database& db, const QString& number);
RowSet loadLines(Database& db, const QString& number);

// What an edit's save compares with the return as it stands: of the header
// and lines the entry window loaded, the header's columns it shows and writes
// back and the lines' keys. Every save stores the lines anew under new keys.
QStringList asLoaded(const RowSet& header, const RowSet& lines);

// The lines of the supplier's posted receiving report with that invoice
// number, to be returned (spFA_LoadCADetails_Return).
RowSet receivingLines(Database& db, const QString& supplierId, const QString& invoice);

// The returns listed (spFA_LoadRTHeader).
RowSet list(Database& db, const QString& search);

// "POSTED" when the return is posted (also when cancelled too),
// "CANCELLED" when only cancelled, empty when it is open or not stored.
QString closedState(Database& db, const QString& number);

// ---- Save ------------------------------------------------------------------------

enum class SaveMode { New, Edit };

struct Entry {
    SaveMode mode = SaveMode::New;
    QString number;     // Edit: the return's number; New: drawn by the save
    QDate transDate;
    QString supplierId;
    QString invoice;
    QString purpose;
    QString userId;
    QVector<Line> lines;   // in grid order; lines without an Item ID are not stored
    QStringList loaded;    // Edit: the return as the window loaded it (asLoaded)
};

struct SaveOutcome {
    enum Kind {
        Saved,     // stored under `number`
        Ignored,   // line 1 has no CA Num: nothing done
        Refused,   // an edit of a posted or cancelled return (`state`)
        Overtaken, // an edit of a return saved again since the window loaded it (`error` names it)
        Changed,   // a receiving report no longer as the return took its lines (`error`)
        Failed,    // nothing stored (`error`)
    };
    Kind kind = Failed;
    QString number;
    QString state;
    QString error;
};

// Stores the return in one transaction. Each receiving report it returns
// from must still be posted and hold every line's item at the unit cost the
// return took (Changed, the report named in `error`, nothing stored). The
// returns of a receiving report's item that are not cancelled, this one
// included, may not come to more than the report received (Failed, the
// reason in `error`, nothing stored); post checks both the same. New: the
// number is drawn inside it (the highest purchase-return number plus one)
// and nothing stored is touched. Edit: the return's header is rewritten and its lines replaced,
// unless it is posted or cancelled, or no longer as the window loaded it
// (`loaded`, read again under the header's lock). Every Return Qty must be a whole number
// from 0 to the line's received quantity, and at least one must be entered;
// the total is the sum of the lines' return costs.
SaveOutcome save(Database& db, const Entry& entry);

// ---- Post and cancel -----------------------------------------------------------

struct ActionOutcome {
    enum Kind {
        Done,      // committed
        Nothing,   // no such return, or (post) a return without lines
        Refused,   // already posted or cancelled (`state`)
        Changed,   // (post) a receiving report no longer as the return took its lines (`error`)
        Failed,    // rolled back (`error`)
    };
    Kind kind = Failed;
    QString state;
    QString error;
};

// Posts every line and flags the return and its lines posted, all in one
// transaction, unless a receiving report it returns from is no longer as its
// lines were taken (Changed) or the returns would come to more than was
// received (Failed), when nothing is posted: per line a 'RET' register row
// (the next record number, the returned quantity negated, the unit cost, the
// RR number) and the item's on-hand lowered by the returned quantity with
// its unit cost set.
ActionOutcome post(Database& db, const QString& number);

// Flags an open return and its lines cancelled.
ActionOutcome cancel(Database& db, const QString& number);

}  // namespace purchase_returns
}  // namespace fa
