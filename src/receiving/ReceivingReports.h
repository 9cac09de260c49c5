#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "core/Decimal.h"

namespace fa {

class Database;

// The rules of receiving reports that touch no window: the codes stored with
// a report, the condition that keeps purchase returns out of the receiving
// statements, the checks of the item lines and the footer totals.
namespace receiving {

// ---- Codes -----------------------------------------------------------------------

// CAStatus of a report.
inline const QString kStatusOpen = QStringLiteral("1");
inline const QString kStatusCancelled = QStringLiteral("2");
inline const QString kStatusPosted = QStringLiteral("3");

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

// Purchase returns share tbFACAHeader and tbFACADetail with the receiving
// reports; their rows carry RTNum and transType 'RET'. Every statement on
// receiving reports adds this condition ("h" gives "h.RTNum ...").
QString receivingRowsOnly(const QString& alias = {});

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

}  // namespace receiving
}  // namespace fa
