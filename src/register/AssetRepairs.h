#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <utility>

#include "platform/db/DbError.h"

namespace fa {

class Database;

// An asset of the register as a transfer or repair window shows it: its
// department and officer (codes and names), its repair mark and its newest
// posted repair (0 for none).
struct AssetStanding {
    QString deptId, department, empId, officer;
    bool underRepair = false;
    qint64 newestRepair = 0;
};

// What a repair or transfer window showed of its asset besides the
// department and officer it posts from.
struct AssetSeen {
    bool underRepair = false;
    qint64 newestRepair = 0;
};

// A repair or transfer whose asset changed, in what the window shows and
// posts from, after the window read it: nothing was written, so that nobody
// acts unseen on an asset whose state has changed (a second open repair job,
// a repair of an asset that came back from repair meanwhile, a move recorded
// from where the asset no longer stands). `now` is the asset as it stands,
// for the window to show.
class AssetChangedMeanwhile : public DbError {
public:
    AssetChangedMeanwhile(const QString& message, AssetStanding nowStanding)
        : DbError(message), now(std::move(nowStanding)) {}
    AssetStanding now;
};

// The asset went under repair, or came back from it.
class RepairStateChanged : public AssetChangedMeanwhile {
public:
    RepairStateChanged(const QString& propertyNumber, bool nowUnderRepair, AssetStanding nowStanding = {})
        : AssetChangedMeanwhile((nowUnderRepair ? QStringLiteral("Asset %1 went under repair on another workstation "
                                                                 "after this window opened. Nothing was saved.")
                                                : QStringLiteral("Asset %1 came back from repair on another "
                                                                 "workstation after this window opened. Nothing was "
                                                                 "saved."))
                                    .arg(propertyNumber),
                                withMark(std::move(nowStanding), nowUnderRepair)),
          underRepair(nowUnderRepair) {}
    bool underRepair;

private:
    static AssetStanding withMark(AssetStanding standing, bool mark) {
        standing.underRepair = mark;
        return standing;
    }
};

// The asset's department or officer, or (for a repair window, which
// compares them) its repairs, are no longer what the window showed. The
// window shows the department and officer of the list's row, so the change
// may have come before the window opened, from another window of this
// workstation as well as from another workstation: the text names neither.
class AssetMovedMeanwhile : public AssetChangedMeanwhile {
public:
    enum class Compared { PlaceAndRepairs, PlaceOnly };
    AssetMovedMeanwhile(const QString& propertyNumber, AssetStanding nowStanding,
                        Compared compared = Compared::PlaceAndRepairs)
        : AssetChangedMeanwhile(QStringLiteral("Asset %1 was %2 after it was listed: this window now "
                                               "shows it as it stands. Nothing was saved.")
                                    .arg(propertyNumber, compared == Compared::PlaceOnly
                                                             ? QStringLiteral("moved")
                                                             : QStringLiteral("moved or repaired")),
                                std::move(nowStanding)) {}
};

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

    // The register's asset as it stands, its names as the asset list shows
    // them; none when the register has no such asset.
    static std::optional<AssetStanding> standing(Database& db, const QString& propNum);
    // What a repair or transfer window saw when it opened; none when the
    // register has no such asset.
    static std::optional<AssetSeen> seenNow(Database& db, const QString& propNum);
    // Inside the caller's transaction, which holds the register: compares
    // what a repair window takes its post from and shows (the department
    // `deptFrom` and officer `empFrom`, and `seen`) with the asset as it
    // stands, and throws RepairStateChanged when the repair mark differs, else
    // AssetMovedMeanwhile when anything else differs. Nothing to compare when
    // `seen` is empty or the asset is not there.
    static void checkAsSeenHeld(Database& db, const QString& propNum, const QString& deptFrom, const QString& empFrom,
                                const std::optional<AssetSeen>& seen);
    // The same for a transfer window, which takes and shows the department
    // and officer alone: AssetMovedMeanwhile when either differs. The asset's
    // repairs are not compared: the transfer neither shows nor changes them.
    static void checkSourceHeld(Database& db, const QString& propNum, const QString& deptFrom, const QString& empFrom);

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
        // What the window saw of the asset when it read it; none: nothing
        // compared, neither this nor the department and officer.
        std::optional<AssetSeen> seen;
    };
    // In one transaction that holds the register first (as every writer of
    // the register and the repair ledger does, so that two of them never
    // wait on each other in turn): checks the asset against what the window
    // saw (checkAsSeenHeld), draws the serial, stores the posted
    // row (its MRNum its own serial, EmpTo empty, the job-order columns left
    // NULL for receiving to write), writes the audit line "Saved Asset
    // Repair : " and the serial, and marks the asset's register row under
    // repair. When the register has no row of the property number, throws
    // "Asset not Found." and nothing stays stored; database errors likewise.
    // Answers the serial.
    static qint64 postRepair(Database& db, const Repair& repair);
};

}  // namespace fa
