#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "core/Decimal.h"
#include "platform/db/RowSet.h"
#include "services/ReceivingStatus.h"

namespace fa {

class Database;

// The rules of receiving reports that touch no window: the codes stored with
// a report, the condition that keeps purchase returns out of the receiving
// statements, the checks of the item lines and the footer totals.
namespace receiving {

// ---- Codes -----------------------------------------------------------------------

// CAClass, the transaction type: the code is also the position in the entry
// window's list, whose position 0 is the placeholder.
enum TransType {
    NoTransType = 0,
    Regular = 1,
    JobOrder = 2,
    Emergency = 3,
    FreeGoods = 4,
    Donations = 5,
    InHouseAcquisition = 6,
};
// The list texts by code, the placeholder "[Select Trans Type]" first.
const QStringList& transTypeTexts();

// RRtype of a line.
inline const QString kLineFixedAsset = QStringLiteral("1");
inline const QString kLineSpareParts = QStringLiteral("2");
inline const QString kLineJobOrder = QStringLiteral("3");

// The key a new line shows until the save issues the stored ones: the year of
// the number date followed by the receiving-line counter plus one, read as it
// stands (no lock, nothing advanced), so every line added before a save
// shows the same key.
QString provisionalLineKey(Database& db);

// A specification as plain text: a value stored as rich text (RTF) gives its
// text, any other value is kept as it is.
QString plainSpecification(const QString& stored);

// ---- Numbers in cells and boxes ----------------------------------------------------

// Scales the report's amounts are kept at.
inline constexpr int kMoneyScale = 2;
inline constexpr int kFixedDiscountScale = 4;

// A cell or box read as a number in the workstation's form, grouping
// accepted ("1,234.50"); no value for blank or any other text.
std::optional<Decimal> readNumber(const QString& text);
// The same where text that is no number counts as 0, as a blank does.
Decimal numberOf(const QString& text);
// The number at the start of a text, read up to the first character that
// cannot continue it ("1,000.00" reads 1; "" and "abc" read 0).
Decimal leadingNumber(const QString& text);
// A plain number: no grouping, no trailing zeros ("1234.5", "100", "0").
QString plainNumber(const Decimal& value);
// The integer part of a number (towards zero) as text; "0" for no number.
QString wholePart(const QString& text);
// A percentage box as a whole number: a number rounded half to even
// (12.5 gives 12, 13.5 gives 14); 0 for text that is no number or a value
// beyond -32768 .. 32767.
int wholePercent(const QString& text);
// Cell text with digit grouping, for the grid's view only ("1,234.50").
QString groupedView(const QString& cell, int decimals = 2);

// ---- Item lines ---------------------------------------------------------------------

enum class AddRefusal { None, NoItemCode, ZeroQuantity, ZeroUnitCost, NoItemName };

struct AddCheck {
    AddRefusal refusal = AddRefusal::None;
    // The quantity and unit-cost boxes after the check: text that is no
    // number becomes "0.00" (the unit cost only when not a job order).
    QString quantity;
    QString unitCost;
};

// The checks of "Add to List" on the item panel, in their order. A quantity
// of 0 or less is refused; a zero unit cost is allowed for job orders, free
// goods and donations.
AddCheck checkAdd(const QString& itemCode, const QString& itemName, const QString& quantity,
                  const QString& unitCost, int transType, bool isJobOrder);
// The refusal's message ("" for none and for an empty item code, which
// refuses silently).
QString addRefusalText(AddRefusal refusal);

// "1" on a free-goods report, "0" for every other type.
QString isFreeFor(int transType);

struct ReceivedCheck {
    enum Kind { Accepted, Zero, AboveOrdered };
    Kind kind = Accepted;
    QString received;    // the Qty Received cell afterwards
    QString backOrder;   // the Back Order cell (Accepted only)
};
// An edited received quantity against the ordered one: 0 or less is refused
// (the cell gets the ordered text back), above the ordered quantity is
// refused (the cell gets its whole part); otherwise both cells take whole
// numbers and the back order is ordered minus received.
ReceivedCheck checkReceived(const QString& ordered, const QString& received);
QString receivedRefusalText(ReceivedCheck::Kind kind);

// ---- Totals -----------------------------------------------------------------------

// The cells of one grid line the totals read.
struct LineCells {
    QString unitCost;    // column 10
    QString laborCost;   // column 11
    QString received;    // column 13
};
// Unit cost x quantity received of every line, plus each line's labor cost
// once; not rounded.
Decimal totalCost(const QVector<LineCells>& lines);

struct Footer {
    Decimal gross;
    Decimal discount;
    Decimal vat;
    Decimal net;
    int discountPercent = 0;
    int vatPercent = 0;
};
// The footer from the gross and the three editable boxes: the discount is
// the percentage of the gross plus the fixed discount; the VAT is contained
// in the discounted gross (the prices include it); the net is the gross less
// the discount. Amounts are rounded to two decimals half to even, the fixed
// discount to four.
Footer computeFooter(const Decimal& gross, const QString& vatPercent, const QString& discountPercent,
                     const QString& fixedDiscount);


// ---- Checks of the save ------------------------------------------------------------

// Whether every item line has a quantity received above 0 as it is stored
// (a whole number, storedQuantity): a blank cell, a text that is no number,
// 0 ("0", "0.00"), a quantity that rounds to 0 ("0.5", "0.004") or less is
// refused.
bool allQtyReceivedEntered(const QStringList& received);
inline const QString kQtyReceivedRefusal =
    QStringLiteral("Invalid quantity received entered. It should be greater than zero (0).");

// The header check: "" when it passes, else its message. The delivery
// status text and the order number are tested untrimmed.
QString headerRefusal(const QString& firstInvoice, const QString& deliveryStatusText, const QString& orderNumber,
                      bool manualTicked, bool allowManualWithoutOrder);

// Whether the remarks, delivery number, first invoice and delivery status
// are all filled in (no question is needed then).
bool deliveryInfoComplete(const QString& remarks, const QString& deliveryNumber, const QString& firstInvoice,
                          const QString& deliveryStatusText);
QString missingDeliveryInfoQuestion();

// The back order of a line: the whole part of the ordered quantity less the
// whole part of the received one.
Decimal backOrderOf(const QString& ordered, const QString& received);

// The quantity a line stores: the received quantity as a whole number,
// halves to the even number (2.5 gives 2, 3.5 gives 4); no value for text
// that is no number or a value beyond -32768 .. 32767.
std::optional<qint64> storedQuantity(const QString& received);

inline const QString kAboveOrdered = QStringLiteral("The quantity received is greater than the quantity ordered.");
inline const QString kEditPosted = QStringLiteral("You can no longer edit this CA because it was already posted.");
inline const QString kEditCancelled = QStringLiteral("Once CA is cancelled, you can no longer process it.");

// ---- Order lines taken -----------------------------------------------------------------

// An order line a receiving report takes, by its key, as the report read it.
struct TakenLine {
    QString key;
    QString order;   // the order it was read from
    QString item;
    bool free = false;
    QString asset;   // a job-order line's asset; "" for other lines
};

// Why a report may not be saved or posted on the order lines it took, read
// under the holds its save or post takes: each key must still be a line of
// the order it was read from, of the item (free or paid, and of the asset)
// read, and that order still posted. An order's save stores its lines anew
// under new keys, so another workstation's unpost, save and post of it
// leaves none of the keys read. The text names the order and what became of
// it (cancelled, unposted, saved again) and ends with `nothingDone`; "" when
// every line stands.
QString takenLinesRefusal(Database& db, const QVector<TakenLine>& lines, const QString& nothingDone);

// Why the receipt of order line `key` (of `item`) would take it beyond its
// quantity: the newest standing receiving report other than `report` that
// holds it took it meanwhile (a text naming that report, ending with
// `nothingDone`); "" when no other report holds it.
QString lineTakenElsewhereRefusal(Database& db, const QString& key, const QString& item, const QString& report,
                                  const QString& nothingDone);

inline const QString kNothingSaved = QStringLiteral("Nothing was saved.");
inline const QString kNothingPosted = QStringLiteral("Nothing was posted.");

// ---- Edit -----------------------------------------------------------------------------

// A stored report as the entry window loads it for editing: its header
// (spFA_LoadCAHeaderDetails), the invoice numbers stored with its delivery
// number (IVNum, in the order stored) and its lines (spFA_LoadCADetails).
struct StoredReport {
    RowSet header;
    RowSet invoices;
    RowSet lines;
};
StoredReport loadForEdit(Database& db, const QString& number);

// What the edit's save compares with the report as it stands: of what the
// window loaded, the header's own columns (not its order's date and warranty,
// nor its status), the invoice numbers and the lines' keys. Every save
// stores the lines anew under new keys.
QStringList asLoaded(const StoredReport& report);

// ---- Save -----------------------------------------------------------------------------

// One item line of the entry grid as the save reads it.
struct ReportLine {
    QString poSequence;
    QString rivSequence;
    QString itemCode;
    QString itemDescription;
    QString uomId;
    QString qtyOrdered;
    QString unitCost;
    QString laborCost;
    QString isFree;
    QString qtyReceived;
    QString requisitioner;
    QString department;
    QString rrType;
    QString specifications;
    QString propertyNumber;
    QString erfNum;
    QString poNum;   // the order the line was taken from; "" for the report's order
};

// What the entry window hands to the save.
struct ReportEntry {
    bool isNew = true;
    QString number;              // the report being edited; ignored for a new one
    QDate caDate;
    QString invoices[6];         // the header's invoice box, then the five of the panel
    QDate ivDate;
    QString drNum;
    QDate drDate;
    QString poNum;
    QString totalCost;           // footer boxes as they show
    QString discount;
    QString netCost;
    QString userId;
    QString deliveryStatusId;
    QString remarks;
    QDate warrantyBDate;
    QDate warrantyEDate;
    QDate dateReceived;
    bool manual = false;         // the "< Manual Receiving >" mark: the header's isManual
    QString supplierId;
    QString vat;
    QString vatPerc;
    QString discPerc;
    QString erfNum;
    QString fixedDiscount;
    QString prNum;
    int transType = 0;
    QString lineManual;          // the manual mark each line stores
    QString warranty;            // written onto the order
    bool isManualJO = false;     // a hand-entered job order links its repair jobs
    QString linkTime;            // stored date-time of the repair link
    QVector<ReportLine> lines;   // the item lines, the empty entry row left out
    QStringList loaded;          // an edit: the report as the window loaded it (asLoaded)
};

struct SaveOutcome {
    enum Kind {
        Saved,          // committed, the audit line with it
        AboveOrdered,   // a line receives more than it orders (row); nothing written
        OverReceived,   // the order line would be received beyond its quantity (item); rolled back
        JobRefused,     // a job-order line's repair job was received or given back meanwhile, or a typed
                        // repair serial is received, held by another report or a job order (error); rolled back
        OrderChanged,   // an order line taken is no longer as read: its order cancelled, unposted or saved
                        // again, or the line received on another report meanwhile (error); rolled back
        Posted,         // edit of a report posted meanwhile; rolled back
        Cancelled,      // edit of a report cancelled meanwhile; rolled back
        Overtaken,      // edit of a report saved again since the window loaded it (error names it); rolled back
        Booked,         // edit of a report part of which is on the stock card or in the register (error); rolled back
        Failed,         // an error; rolled back (error)
    };
    Kind kind = Failed;
    // The report's number; for a new report the number issued, kept after a
    // rollback (the next save issues it again), empty when none was issued.
    QString number;
    int row = 0;                 // the line (0-based) of AboveOrdered
    QString item;                // the item of OverReceived
    QStringList backOrders;      // the Back Order of every line, as the grid shows it
    QString error;
};

// Stores a new or edited receiving report in one transaction on `db`: holds
// the orders it receives against, refuses an edit of a report no longer as
// its window loaded it (`loaded`), draws the number (new reports), stores the
// header and the lines with new keys, keeps the back-order marks and the
// received marks of the order lines true (order_receipts), refuses to receive
// an order line beyond its quantity, a job-order line it did not hold whose
// repair job was received or given back meanwhile, or a typed repair serial
// another report received or holds or a job order holds; takes back what the
// post received of a repair job an edit no longer holds, replaces the invoice
// numbers, writes the order's warranty, the repair links and the audit line.
// Quantities received must be above 0, costs not negative, and every amount
// within its column.
// Shows nothing: the caller tells the user what the outcome says.
SaveOutcome saveReceivingReport(Database& db, const ReportEntry& entry);

// The text of a failed save.
QString failureText(const QString& error);

}  // namespace receiving
}  // namespace fa
