#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/Decimal.h"
#include "platform/db/RowSet.h"
#include "requests/RequestStatus.h"

namespace fa {

class Database;

// The rules of purchase requisitions (PRS): the save of a new or an edited
// requisition, post, cancel and unpost, the list query and the print. No
// widget here: the entry window and the list window call these and show what
// they answer.
namespace purchase_requests {

// Status codes of RIVStatus.
using request_status::kCancelled;
using request_status::kOpen;
using request_status::kOpenToo;
using request_status::kPosted;

enum class SaveMode { Add, Edit };

struct Header {
    QString number;           // Edit: the requisition's number; Add: drawn by the save
    QDate rivDate;
    QDate requiredDate;       // may be invalid (no date)
    QString requisitionerId;
    QString departmentId;
    QString sectionId;
    QString purpose;
    QString postingRemarks;   // stored as typed
    bool isRush = false;
};

struct Line {
    QString itemId;           // empty for an item not taken from a master
    QString item;
    QString specification;
    QString uomId;
    Decimal qty;
    Decimal unitCost;
};

// A line's amount: quantity times the unit cost rounded at two decimals,
// rounded at two decimals.
Decimal lineAmount(const Line& line);
// The requisition's total: the sum of the rounded line amounts.
Decimal totalCost(const QVector<Line>& lines);

struct SaveRequest {
    SaveMode mode = SaveMode::Add;
    Header header;
    QVector<Line> lines;
    bool pendingEntry = false;   // the entry fields still hold a line not added
    QString userId;              // the signed-in employee code
    // The department request the requisition was made from; empty when it
    // was not made from one (nothing is then sent to close it).
    QString requestControlNum;
    // Edit: the keys of the lines as the window loaded them. Every save
    // stores the lines anew under new keys, so other stored keys mean the
    // requisition was saved again since.
    QStringList loadedLineKeys;
};

enum class SaveOutcome {
    Saved,
    Refused,     // incomplete header, a pending entry or no lines: nothing stored but the number drawn
    Overtaken,   // an edit of a requisition no longer open as loaded: posted (its lines perhaps
                 // ordered), cancelled or saved again elsewhere (`refusal` names it); nothing stored
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Refused;
    QString number;    // the number drawn (Add) or the one edited
    QString refusal;   // Overtaken: what became of the requisition
};

// Whether a save of `request` would be refused: requisitioner, number and
// department given, no pending entry, at least one line. The number is the
// one the save would use.
bool isComplete(const SaveRequest& request, const QString& number);

// Saves the requisition in one transaction: for Add the number is drawn
// from the "REQUEST" series first; a refused save commits that draw alone
// (the series has advanced). An edit first holds the requisition's header
// row and goes on only while it is open with the lines the window loaded
// (`loadedLineKeys`); otherwise it is Overtaken. Then the header is stored
// (Add) or rewritten (Edit, whose old lines are deleted), every line stored under a
// new line key, the department request closed when there is one, and the
// audit line written. Any error rolls everything back, the draw included,
// and reaches the caller. A line whose quantity is not above 0, whose unit
// cost is negative, or an amount beyond its column throws ConversionError
// before anything is drawn.
SaveResult save(Database& db, const SaveRequest& request);

// What a status change found.
enum class StatusChange {
    Done,
    AlreadyPosted,      // stored as posted (or an order was made from it, for unpost)
    AlreadyCancelled,   // stored as cancelled
    AlreadyOpen,        // unpost: stored as open already
};

// Post and cancel: each one transaction that holds the request's header row,
// reads its stored status and changes it only from open ('0' or '1'); the
// audit line goes with it. The date is the day of posting or cancelling.
StatusChange post(Database& db, const QString& number, const QDate& day, const QString& userId);
StatusChange cancel(Database& db, const QString& number, const QDate& day, const QString& userId);

// Whether an order that is not cancelled names a line of the request.
bool hasOrder(Database& db, const QString& number);

// Unpost: one transaction that holds the header row, changes it only from
// posted ('3') to '0' and its lines back to "not on an order", and only while
// no order that is not cancelled names the request. Writes no audit line.
StatusChange unpost(Database& db, const QString& number);

// The list: open requests (mode "1"), or the posted ("3") or cancelled ("2")
// ones dated from `from` to `to`, both days included; newest first. Columns:
// RIVNum, RIVDate, RequiredDate, TotalCost, DepartmentID, Department,
// Purpose, RequisitionerID, Requisitioner, UserID, RIVStatus, IsRush,
// TotalItems.
RowSet listRequests(Database& db, const QString& mode, const QDate& from = {}, const QDate& to = {});

// The stored header of one request with the names the entry window shows:
// every column of tbFARIVHeader, Rush (IsRush, NULL as not rush), EmpName
// (the requisitioner), PDept (the department) and Department (the section).
RowSet loadHeader(Database& db, const QString& number);

// What a line takes from an item of the inventory module's item master
// (program setting 14): its description as specification, its unit and unit
// cost, and the unit's name. False when there is no such item.
struct InventoryItem {
    QString specification;
    QString uomId;
    QString uomName;
    Decimal unitCost;
};
bool inventoryItem(Database& db, const QString& itemCode, InventoryItem* item);

// The print form of one request: the built-in viewer ("Purchase Request
// Print Form") or the external viewer by program setting 30. True when the
// report opened; the audit line is written whether or not it did.
bool print(const QString& number);

}  // namespace purchase_requests
}  // namespace fa
