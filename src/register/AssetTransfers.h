#pragma once
#include <QDate>
#include <QString>

#include "register/AssetRepairs.h"

namespace fa {

class Database;

// The rules of transfer requests and posted transfers, which share one
// table (tbFAAssetTransfer) and one series of serials. No widget here: the
// request and transfer windows call these and show what they answer.
//
// A serial is drawn inside the transaction that stores its row, with the
// table held against other writers, so two workstations never store the same
// serial; the serial a window shows before the save is only a proposal.
class AssetTransfers {
public:
    static inline const QString kTable = QStringLiteral("tbFAAssetTransfer");

    // ---- Serials (also the repair table's) ---------------------------------------

    // The highest Serial of `table` plus one, 1 for an empty table, read as it
    // stands: the serial a window proposes. `table` is a table of the program
    // with a whole-number Serial column.
    static qint64 proposedSerial(Database& db, const QString& table);
    // The same, drawn inside the caller's open transaction with the table held
    // until it ends (DbError without one). The caller stores its row with the
    // serial in that transaction.
    static qint64 drawSerial(Database& db, const QString& table);

    // ---- Requests --------------------------------------------------------------

    struct Request {
        qint64 serial = 0;   // a loaded request's serial; 0 for a new request
        QString propNum;
        QString deptFrom;
        QString empFrom;
        QString reason;
    };
    enum class RequestOutcome {
        Saved,
        NotActive,   // the loaded request is posted, cancelled or gone: nothing stored
    };
    struct RequestResult {
        RequestOutcome outcome = RequestOutcome::NotActive;
        qint64 serial = 0;   // the serial stored under
    };
    // A new request is inserted under a serial drawn in the save's
    // transaction; a loaded request updates its own row while it is neither
    // posted nor cancelled. Nothing is ever deleted. Database errors reach the
    // caller with nothing stored.
    static RequestResult saveRequest(Database& db, const Request& request);
    // Flags an active request cancelled by `userId` on `today`; false when no
    // active request has the serial.
    static bool cancelRequest(Database& db, qint64 serial, const QString& userId, const QDate& today);

    // ---- Posted transfers ---------------------------------------------------------

    struct Transfer {
        QString propNum;
        QString deptFrom;
        QString empFrom;
        QString deptTo;
        QString empTo;
        QString sectionId;   // may be empty: the register row's section is emptied
        QDate transferDate;
        QString reason;
        QString userId;
        QDate today;
        // A window's post: the department and officer it shows are compared
        // with the asset as it stands (AssetRepairs::checkSourceHeld); false:
        // nothing compared.
        bool asShown = false;
    };
    enum class PostOutcome {
        Posted,
        AssetNotFound,   // the register has no row of the property number: nothing stored
    };
    struct PostResult {
        PostOutcome outcome = PostOutcome::AssetNotFound;
        qint64 serial = 0;   // the serial stored under
    };
    // In one transaction that holds the register first, as every writer of
    // the register does: checks the asset against what the window shows
    // (AssetRepairs::checkSourceHeld), draws the serial, stores the posted row (its
    // MRNum its own serial), writes the audit line "Saved Asset Transfer : "
    // and the serial, and moves the asset's register row to the receiving
    // department, officer and section. Any failure rolls all of it back;
    // database errors reach the caller.
    static PostResult postTransfer(Database& db, const Transfer& transfer);
    enum class CancelOutcome {
        Cancelled,
        AlreadyCancelled,   // cancelled before (the history lists cancelled rows too): nothing changed
        NotFound,           // no row has the serial: nothing changed
    };
    struct CancelResult {
        CancelOutcome outcome = CancelOutcome::NotFound;
        QString cancelledBy;     // AlreadyCancelled: who cancelled it, as stored
        QString cancelledDate;   // AlreadyCancelled: when, as stored
    };
    // Flags a posted transfer cancelled by `userId` at the server's current
    // date and time, only while it is not cancelled: a second cancel (from a
    // history listed before another workstation cancelled it) keeps the first
    // one's user and date. The asset stays where the transfer put it.
    static CancelResult cancelTransfer(Database& db, qint64 serial, const QString& userId);
    // The window's text for a cancel that changed nothing.
    static QString cancelRefusal(qint64 serial, const CancelResult& result);
};

}  // namespace fa
