#pragma once
#include <QDate>
#include <QString>

namespace fa {

class Database;

// The rules of repair requests and posted repairs, which share one table
// (tbFAAssetRepair) and one series of serials. No widget here: the request
// and repair windows call these and show what they answer.
//
// A serial is drawn inside the transaction that stores its row, with the
// table held against other writers, so two workstations never store the same
// serial; the serial a window shows before the save is only a proposal.
class AssetRepairs {
public:
    static inline const QString kTable = QStringLiteral("tbFAAssetRepair");

    // The serial a window proposes: the highest stored plus one, 1 for an
    // empty table, read as it stands.
    static qint64 proposedSerial(Database& db);

    // ---- Requests --------------------------------------------------------------

    struct Request {
        qint64 serial = 0;   // a loaded request's serial; 0 for a new request
        QString propNum;
        QString deptFrom;
        QString empFrom;
        QString remarks;     // the reason for the repair
    };
    enum class RequestOutcome {
        Saved,
        NoAsset,     // no asset picked: nothing stored, nothing removed
        NotActive,   // the loaded request is posted, cancelled or gone: nothing stored
    };
    struct RequestResult {
        RequestOutcome outcome = RequestOutcome::NotActive;
        qint64 serial = 0;   // the serial stored under
    };
    // A new request is inserted under a serial drawn in the save's
    // transaction; a loaded request updates its own row while it is neither
    // posted nor cancelled. Nothing is ever deleted. Values are stored
    // trimmed. Database errors reach the caller with nothing stored.
    static RequestResult saveRequest(Database& db, const Request& request);
    // Flags an active request cancelled by `userId` on `today`; false when no
    // active request has the serial.
    static bool cancelRequest(Database& db, qint64 serial, const QString& userId, const QDate& today);

    // ---- Posted repairs -----------------------------------------------------------

    enum class RepairType { InHouse, JobOrder };
    struct Repair {
        QString propNum;
        QString deptFrom;
        QString empFrom;
        RepairType type = RepairType::InHouse;
        QString repairedBy;   // the receiving department (in house) or the vendor's supplier ID (job order)
        QDate postedDate;
        QString findings;
        QString remarks;      // stored as typed, blanks kept
        QString userId;
        QDate today;
    };
    // In one transaction: draws the serial, stores the posted row (its MRNum
    // its own serial, EmpTo empty, the job-order columns left NULL for
    // receiving to write), writes the audit line "Saved Asset Repair : " and
    // the serial, and marks the asset's register row under repair. When the
    // register has no row of the property number, throws "Asset not Found."
    // and nothing stays stored; database errors likewise. Answers the serial.
    static qint64 postRepair(Database& db, const Repair& repair);
};

}  // namespace fa
