#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

#include "services/ReceivingStatus.h"

namespace fa {

class Database;

// Posting, cancelling and unposting a receiving report: the database work
// of the list window's actions, without a window. Each reads the report's
// status as stored, under the header row's lock, and acts only from the
// status it starts from; otherwise nothing changes and the stored status is
// answered. Purchase returns share the header table and the register: no
// statement here touches their rows.
namespace receiving {

// ---- The status ----------------------------------------------------------------

// (The stored status itself, storedStatus, is read in services/ReceivingStatus.)

// Whether the report may still change as an open report: status '1', or '3'
// of a fixed-asset report none of whose units is in the register.
bool countsAsOpen(Database& db, const QString& number);

// Why the report may not be cancelled, edited or unposted while what its
// post stored stands: a posted purchase return of its goods (kReturnPosted),
// spare parts booked on the stock card ('IN' rows), or (cancel and edit)
// units of a post that stopped part-way still in the register: kUnitsBooked.
// "" when nothing stands in the way. Taking those back silently would hide
// movements the stock card already shows, so the user is told what to do
// instead: finish an open report's post (kStockBooked), or send a posted
// report's parts back with a purchase return (kStockPosted). A repair job the post received stands in no way:
// the cancel, and an edit that drops its line, take the receipt back
// (order_receipts::takeBack).
enum class BookedCheck { CancelOrEdit, Unpost };
QString bookedRefusal(Database& db, const QString& number, BookedCheck check);
inline const QString kStockBooked = QStringLiteral(
    "Spare parts of this CA are already on the stock card. Post the CA to finish it, then send back what "
    "must go back with a purchase return.");
inline const QString kStockPosted = QStringLiteral(
    "Spare parts of this CA are already on the stock card, so the CA can no longer be unposted. Send back what "
    "must go back with a purchase return.");
inline const QString kReturnPosted = QStringLiteral(
    "Purchase return %1 has sent goods of this CA back to the supplier, so the CA can no longer be changed.");
inline const QString kUnitsBooked = QStringLiteral(
    "Part of this CA is already in the asset register. Post the CA again to finish it, then unpost it "
    "before you cancel or edit it.");

// What the posted check finds.
enum class PostedCheck {
    NotPosted,         // the stored status is not '3'
    AlreadyUnposted,   // '3', a report of fixed-asset or job-order lines without register
                       // units: counts as open
    Posted,            // an acknowledged unit, or a report with spare-parts lines
    UnpostOffered,     // units in the register, none acknowledged yet
    StockBooked,       // units none of which is acknowledged, but spare parts on the
                       // stock card or a posted purchase return: posted, and no
                       // unpost is offered (bookedRefusal)
};
PostedCheck checkPosted(Database& db, const QString& number);

// ---- Unpost and cancel -----------------------------------------------------------------

struct StatusOutcome {
    enum Kind {
        Done,          // committed
        Refused,       // the stored status did not allow it (status)
        Acknowledged,  // unpost: a unit was acknowledged meanwhile
        Booked,        // what the post stored stands in the way (error: bookedRefusal)
        Failed,        // a database error, rolled back (error)
    };
    Kind kind = Failed;
    QString status;
    QString error;
};

// Takes a posted report back to '1' and deletes its units from the
// register, in one transaction; only while none of them is acknowledged and
// no spare part of it is on the stock card.
StatusOutcome unpostReport(Database& db, const QString& number);

// Cancels an open report ('2') in one transaction, takes back what its
// job-order lines received (order_receipts::takeBack, the job order's link
// too) and marks the order lines it held received only by the rules of
// order_receipts (a purchase-order line no longer); only while nothing of it
// is in the register or on the stock card. From a
// posted report whose units wait for acknowledgement (Posted), the same
// transaction first unposts it, as unpostReport does: a cancel that is
// refused leaves the report posted.
enum class CancelFrom { Open, Posted };
StatusOutcome cancelReport(Database& db, const QString& number, CancelFrom from = CancelFrom::Open);

// ---- Post ------------------------------------------------------------------------------

// What a post writes besides the report's own values.
struct PostContext {
    QString userId;        // on stock-card entries
    QDateTime transDate;   // the start-up server time, on new register rows and entries
    QDate ledgerDate;      // the start-up server date, on the repair ledger
};

struct PostOutcome {
    enum Kind {
        Complete,     // every unit, entry and repair stored; status '3'
        Incomplete,   // something failed or there was nothing to post; status unchanged
        Refused,      // the stored status did not allow a post (status)
        Failed,       // a database error outside the units (error)
        Stopped,      // a unit, or the status after the last one, waited too long for
                      // another workstation or lost the connection: the post stopped
                      // there, what it stored stays (error, the database's text)
        Changed,      // another workstation cancelled, edited or unposted the report
                      // meanwhile: the post stopped before its next unit, or before
                      // the status (status, error)
        JobRefused,   // a job-order line holds a repair job another report received
                      // (order_receipts::receivedOnAnotherReport): nothing stored (error)
        OrderChanged, // an order line the report holds is no longer on its posted order as
                      // stored (takenLinesRefusal): nothing stored (error)
    };
    Kind kind = Failed;
    QString status;
    QString error;
    int stored = 0;   // units, entries and repairs written by this post
};

// Posts the report: each line by its own type, every register unit,
// stock-card entry and repair-ledger change in a transaction of its own.
// Only what the report has not stored yet is stored: for each order line
// and item, the register units or stock-card quantity already there count,
// so a repeated or concurrent post adds nothing. Each of those transactions
// checks that the report is not cancelled, the line still is as read and
// the register units the post has stored or found so far still stand
// (Changed otherwise: cancelled, edited or unposted meanwhile). When all is
// stored, and every unit of every fixed-asset line stands, the status
// becomes '3'.
// `unitFailed` is called after each failed unit's roll back with the unit's
// own message ("" when it has none); a unit that waited too long for another
// workstation's records or lost the connection stops the post (Stopped)
// instead. Whatever stops the post, every unit stored before stays whole.
PostOutcome postReport(Database& db, const QString& number, const PostContext& context,
                       const std::function<void(const QString&)>& unitFailed);

// Messages of the post.
inline const QString kUnitFailed = QStringLiteral("Please contact EDP for assistance.");
inline const QString kNoAccountCode = QStringLiteral("Account code not found.Item:");
inline const QString kInvalidJobOrder =
    QStringLiteral("Equipment Repair Ledger was NOT SUCCESSFULLY updated! Invalid Job Order Number.");
inline const QString kPostStoppedCancelled =
    QStringLiteral("Another workstation cancelled this CA while it was being posted, so the post stopped.");
inline const QString kPostStoppedChanged = QStringLiteral(
    "Another workstation changed this CA while it was being posted, so the post stopped. Look the CA over and "
    "post it again.");

}  // namespace receiving
}  // namespace fa
