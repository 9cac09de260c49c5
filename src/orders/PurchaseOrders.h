#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "core/Decimal.h"

namespace fa {

class Database;

// The rules of purchase and job orders that touch no window: reading and
// writing the amounts of the order grids, the line arithmetic, the footer
// sums, the pending check, the order number and the save.
namespace orders {

// ---- Amounts in the grids ------------------------------------------------------

// Scales the order columns are stored at.
inline constexpr int kMoneyScale = 2;
inline constexpr int kUnitCostScale = 4;
inline constexpr int kRateScale = 4;   // exchange value

// A cell read as a number: blank is 0; a number in the workstation's form,
// grouping accepted ("1,500.00"); no value for any other text.
std::optional<Decimal> readNumber(const QString& cell);
// The same for the arithmetic of the window: text that is no number counts
// as 0 there, as a blank cell does.
Decimal cellValue(const QString& cell);
// The whole part of the number at the start of a typed quantity, cut towards
// zero: "2.9" gives "2", "12 pcs" "12", "abc" "0", "-3.5" "-3".
QString wholeQuantity(const QString& typed);

// A cell's text: two decimals with grouping ("4,700.00").
QString cellText(const Decimal& value);
// A stored price as a cell shows it: two decimals with grouping, or four
// when the stored value has more than two, so a save gives it back unchanged.
QString priceText(const Decimal& value);
// A footer box's text: no grouping, no trailing zeros ("4700", "1234.5").
QString plainNumber(const Decimal& value);

struct LineAmounts {
    Decimal total;   // quantity x unit cost + labour
    Decimal net;     // total - discount
};
// The amounts of one order line from its cells (blank or unreadable = 0).
LineAmounts lineAmounts(const QString& quantity, const QString& unitCost, const QString& laborCost,
                        const QString& discount);
// The value of one free item: quantity x unit cost, plus labour when given.
Decimal freeItemValue(const QString& quantity, const QString& unitCost, const QString& laborCost = {});

// A footer sum: the cells added as they read (blank or unreadable = 0), then
// rounded to two decimals.
Decimal columnSum(const QStringList& cells);

// A line that names an item but lacks a quantity or a unit cost; the window
// paints it.
bool lineLacksValue(const QString& itemId, const QString& quantity, const QString& unitCost);
// The order is pending while it has at least one line row and its net amount
// and free goods together come to nothing.
bool orderIsPending(int lineRows, const QString& netCostBox, const QString& freeGoodsBox);

// ---- Register actions -------------------------------------------------------------

// Status codes of POStatus.
inline const QString kOpen = QStringLiteral("0");
inline const QString kOpenToo = QStringLiteral("1");
inline const QString kCancelled = QStringLiteral("2");
inline const QString kPosted = QStringLiteral("3");

bool isOpenStatus(const QString& status);

// What a status change found. Each change is one transaction that holds the
// order's header row, reads its stored status and changes it only from the
// status it expects; otherwise nothing is changed and the answer says what
// the order already is.
enum class StatusChange {
    Done,
    AlreadyPosted,      // stored as posted; for unpost also: a receiving report holds it
    AlreadyCancelled,   // stored as cancelled
    AlreadyOpen,        // unpost: stored as open already
    JobRefused,         // post: a job-order line's repair job cannot go on the order (the refusal's text)
};

// Post: open to posted ('3'), then the repair jobs of a job order
// (spFA_UpdatePO_PostJO: linked, given back, its lines marked) and the audit
// line, all or nothing. JobRefused, with the text in `refusal`, when a line's
// repair job is on another job order, was received on a report, or is no
// longer an outside repair waiting: nothing is changed.
StatusChange postOrder(Database& db, const QString& number, const QString& userId, QString* refusal = nullptr);
// Cancel: open to cancelled ('2'); frees exactly the requisition lines this
// order holds; a job order gives back the repair jobs no report received;
// the audit line.
StatusChange cancelOrder(Database& db, const QString& number, const QString& userId);
// Unpost: posted to '1', only while no receiving report that is not
// cancelled names the order; its lines are marked by the rules of
// order_receipts: a purchase-order line is no longer received, a job-order
// line stays received where its job was received and stays closed, or was
// given back. No audit line.
StatusChange unpostOrder(Database& db, const QString& number);

// A receiving report of the order in this status exists ('3' posted).
bool hasReceivingReport(Database& db, const QString& number, const QString& caStatus);
// A receiving report of the order that is not cancelled exists (saved or
// posted): the order can no longer be unposted.
bool hasLiveReceivingReport(Database& db, const QString& number);

// The order's type as stored: "2" job order, "1" otherwise (also when the
// header has none).
QString storedOrderType(Database& db, const QString& number);

// One order of the register's list, its values as stored.
struct OrderRow {
    QString number;
    QDate poDate;
    QString supplierId;
    QString supplierName;
    QString termsId;
    QString terms;
    Decimal totalCost;
    Decimal discount;
    Decimal netCost;
    QString remarks;
    QString footer;
    bool withVAT = false;
    bool accredited = false;
    QString currencyId;
    QString currency;
    QString status;
    QString warranty;
    bool isManual = false;
    QString eta;
};

// A stored flag read as true: "1" or "True" (any case), or a non-zero number.
bool flagIsSet(const QVariant& value);

// One order's header as stored, read when the entry window opens the order
// for editing, with its lines (never taken from a list read earlier).
struct StoredOrder {
    OrderRow header;   // what the window shows
    int poType = 1;    // 2 job order, 1 otherwise
    // Every value an edit's save writes back, as stored; the save compares
    // them with the order as it stands.
    QStringList written;
};

// The stored header of order `number`; none when there is no such order.
std::optional<StoredOrder> readStoredOrder(Database& db, const QString& number);

// ---- Number ---------------------------------------------------------------------

// The order number drawn for an order of type 1 (purchase order) or 2 (job
// order): the "ORDER" series, or "JOBORDER" for a job order while job orders
// have their own series, in the site's layout. Only inside the save's open
// transaction.
QString drawOrderNumber(Database& db, int poType);

// ---- Save -----------------------------------------------------------------------

enum class Mode { Add, Edit };

// One row of the order-line grid, its cells as the grid holds them.
struct OrderLine {
    QString rrType;
    QString itemId;
    QString specification;
    QString uomId;
    QString quantity;
    QString unitCost;
    QString laborCost;
    QString totalCost;
    QString discount;
    QString netCost;
    QString requisitionerId;
    QString deptId;
    QString rivNum;
    QString rivSequence;
    QString propNum;
    QString repairSerial;   // the repair job a job-order line was imported for; "" for none
};

// One row of the free-goods grid.
struct FreeItem {
    QString rrType;
    QString itemId;
    QString uomId;
    QString quantity;
    QString unitCost;
    QString deptId;
};

// What the entry window hands to the save.
struct OrderEntry {
    Mode mode = Mode::Add;
    QString number;        // the order being edited; ignored for a new one
    int poType = 1;        // 1 purchase order, 2 job order
    bool isManual = false;
    QDate poDate;
    QString supplierId;
    QString termsId;
    QString terms;         // the term's name
    QString totalCost;     // the footer boxes as they show
    QString discount;
    QString remarks;
    QString warranty;
    bool withVAT = false;
    bool accredited = false;
    QString approvedBy;
    bool sendEta = false;  // program setting 42
    QString eta;
    QString userId;
    QVector<OrderLine> lines;      // every row of the line grid, the last (entry) row included
    QVector<FreeItem> freeItems;   // every row of the free-goods grid
    // Edit: the keys of the order's lines and free items as the window loaded
    // them. Every save stores the lines anew under new keys, so other stored
    // keys mean the order was saved again since.
    QStringList loadedLineKeys;
    // Edit: the header as the window loaded it (StoredOrder::written).
    QStringList loadedHeader;
};

struct SaveOutcome {
    enum Kind {
        Saved,            // stored and committed
        InvalidDiscount,  // the total is not above the discount; nothing done
        BlankItem,        // a line before the last has no item (blankRow); nothing done
        Refused,          // incomplete header or no line row: committed without storing
        Failed,           // an error rolled everything back (error)
        Overtaken,        // an edit of an order no longer open as loaded: posted, cancelled or
                          // saved again elsewhere (error names it); nothing done
    };
    Kind kind = Failed;
    QString number;   // the number drawn or edited (also after a refusal)
    QString netCost;  // the net amount as the footer shows it
    int blankRow = 0;
    QString error;
};

// The supplier and the term are filled in.
bool isHeaderComplete(const QString& supplierId, const QString& terms);

// Stores a new or edited order with its lines and free items in one
// transaction on `db`: draws the number (new orders) or, for an edit, holds
// the order's header row and refuses (Overtaken) unless it is still open with
// the header and the lines the window loaded (`loadedHeader`,
// `loadedLineKeys`), stores the header,
// replaces the lines, frees the requisition lines the order held before,
// marks the requisition lines it now takes and writes the audit line. Speaks
// to no one: the caller shows what the outcome says once the transaction
// has ended.
SaveOutcome savePurchaseOrder(Database& db, const OrderEntry& entry);

// The refusal's text, the messages' own.
QString refusalText();

}  // namespace orders
}  // namespace fa
