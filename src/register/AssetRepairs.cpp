/*
 * Reads an asset's live register row and checks a window's view of it inside a transaction. It
 * also stores repair requests and posted repairs in the repair table. standing is the one read
 * every check builds on: seenNow snapshots it when a window opens, and checkAsSeenHeld and
 * checkSourceHeld read it again once the caller's transaction holds the register. postRepair
 * chains the check, the serial draw, the insert, the audit call and the register mark in one
 * transaction, which commits only when exactly one register row was marked.
 */
#include "register/AssetRepairs.h"

#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "register/AssetRequestRows.h"
#include "register/AssetTransfers.h"

namespace fa {

namespace {

const QString kAuditModule = QStringLiteral("Fixed Asset");

// Trims and wraps the text as a QVariant so it goes straight into a parameter list; remarks bypass
// this in postRepair and keep their blanks.
QVariant trimmed(const QString& value) { return value.trimmed(); }

}  // namespace

// This is the same MAX(Serial)+1 reading that transfers use, pointed at the repair table.
qint64 AssetRepairs::proposedSerial(Database& db) { return AssetTransfers::proposedSerial(db, kTable); }

std::optional<AssetStanding> AssetRepairs::standing(Database& db, const QString& propNum) {
    // Only the live row (TransType NULL) counts. The ids are trimmed and coalesced to '' so they
    // compare with trimmed window text. newestRepair is the highest serial among posted repairs
    // only, and 0 when there are none.
    const RowSet row = db.query(
        QStringLiteral("SELECT COALESCE(TRIM(a.DeptID), '') AS deptId, d.Description AS department, "
                       "COALESCE(TRIM(a.EmpID), '') AS empId, e.EmpName AS officer, COALESCE(a.isRepair, 0) AS mark, "
                       "(SELECT COALESCE(MAX(r.Serial), 0) FROM tbFAAssetRepair r WHERE r.PropNum = a.PropNum "
                       "AND COALESCE(r.Posted, 0) = 1) AS newestRepair "
                       "FROM tbFAAssetManager a "
                       "LEFT JOIN vw_department d ON d.Code = a.DeptID "
                       "LEFT JOIN vw_emp e ON e.EmpNum = a.EmpID "
                       "WHERE a.PropNum = :prop AND a.TransType IS NULL"),
        {{QStringLiteral(":prop"), trimmed(propNum)}});
    // No row, or more than one, is treated as no such asset, so the checks below compare nothing.
    if (row.size() != 1) return std::nullopt;
    AssetStanding s;
    s.deptId = row.text(0, QStringLiteral("deptId"));
    s.department = row.text(0, QStringLiteral("department"));
    s.empId = row.text(0, QStringLiteral("empId"));
    s.officer = row.text(0, QStringLiteral("officer"));
    // A NULL mark reads as 0; only exactly 1 means under repair.
    s.underRepair = row.value(0, QStringLiteral("mark")).toLongLong() == 1;
    s.newestRepair = row.value(0, QStringLiteral("newestRepair")).toLongLong();
    return s;
}

std::optional<AssetSeen> AssetRepairs::seenNow(Database& db, const QString& propNum) {
    const std::optional<AssetStanding> now = standing(db, propNum);
    if (!now) return std::nullopt;
    return AssetSeen{now->underRepair, now->newestRepair};
}

namespace {

// True when either id differs once the window's side is trimmed; for example, deptFrom " ACC "
// against a stored "ACC" is not a move.
bool movedFrom(const AssetStanding& now, const QString& deptFrom, const QString& empFrom) {
    return now.deptId != deptFrom.trimmed() || now.empId != empFrom.trimmed();
}

}  // namespace

void AssetRepairs::checkAsSeenHeld(Database& db, const QString& propNum, const QString& deptFrom,
                                   const QString& empFrom, const std::optional<AssetSeen>& seen) {
    // An empty snapshot skips the whole comparison, the department and officer included.
    if (!seen) return;
    const std::optional<AssetStanding> now = standing(db, propNum);
    if (!now) return;
    // The mark is checked first, so an asset that was both moved and sent to repair reports
    // RepairStateChanged.
    if (now->underRepair != seen->underRepair) throw RepairStateChanged(propNum.trimmed(), now->underRepair, *now);
    // A repair posted since the window opened raises newestRepair (say from 7 to 8) and counts as
    // a move even when the place is unchanged.
    if (movedFrom(*now, deptFrom, empFrom) || now->newestRepair != seen->newestRepair)
        throw AssetMovedMeanwhile(propNum.trimmed(), *now);
}

void AssetRepairs::checkSourceHeld(Database& db, const QString& propNum, const QString& deptFrom,
                                   const QString& empFrom) {
    const std::optional<AssetStanding> now = standing(db, propNum);
    if (now && movedFrom(*now, deptFrom, empFrom))
        throw AssetMovedMeanwhile(propNum.trimmed(), *now, AssetMovedMeanwhile::Compared::PlaceOnly);
}

AssetRepairs::RequestResult AssetRepairs::saveRequest(Database& db, const Request& request) {
    RequestResult result;
    // This is checked before any database access, so an empty pick neither draws a serial nor
    // touches a loaded request.
    if (request.propNum.trimmed().isEmpty()) {
        result.outcome = RequestOutcome::NoAsset;
        return result;
    }
    result.serial = asset_request_rows::save(
        db, kTable, QStringLiteral("Remarks"),
        {request.serial, request.propNum, request.deptFrom, request.empFrom, request.remarks});
    // A serial of 0 means the loaded request matched no active row, so the outcome keeps its
    // default, NotActive.
    if (result.serial > 0) result.outcome = RequestOutcome::Saved;
    return result;
}

bool AssetRepairs::cancelRequest(Database& db, qint64 serial, const QString& userId, const QDate& today) {
    return asset_request_rows::cancel(db, kTable, serial, userId, today);
}

qint64 AssetRepairs::postRepair(Database& db, const Repair& r) {
    Transaction tx(db, QStringLiteral("tbFAAssetManager"));
    // The check runs before the serial draw, so a refused post draws and stores nothing.
    checkAsSeenHeld(db, r.propNum, r.deptFrom, r.empFrom, r.seen);
    const qint64 serial = AssetTransfers::drawSerial(db, kTable);
    // TransferDate takes the posted date and Transdate takes today. DeptTo holds whoever repaired
    // the asset, MRNum holds the serial as text, and RepairType is "1" for a job order and "0" in
    // house.
    db.exec(QStringLiteral("INSERT INTO tbFAAssetRepair (Serial, PropNum, DeptFrom, EmpFrom, DeptTo, EmpTo, MRNum, "
                           "TransferDate, Reason, Transdate, UserID, RepairType, Posted, Remarks) "
                           "VALUES (:serial, :prop, :deptFrom, :empFrom, :deptTo, '', :mr, :posted, :reason, "
                           ":transdate, :user, :type, 1, :remarks)"),
            {{QStringLiteral(":serial"), serial},
             {QStringLiteral(":prop"), trimmed(r.propNum)},
             {QStringLiteral(":deptFrom"), trimmed(r.deptFrom)},
             {QStringLiteral(":empFrom"), trimmed(r.empFrom)},
             {QStringLiteral(":deptTo"), trimmed(r.repairedBy)},
             {QStringLiteral(":mr"), QString::number(serial)},
             {QStringLiteral(":posted"), datetext::toStored(r.postedDate)},
             {QStringLiteral(":reason"), trimmed(r.findings)},
             {QStringLiteral(":transdate"), datetext::toStored(r.today)},
             {QStringLiteral(":user"), trimmed(r.userId)},
             {QStringLiteral(":type"), r.type == RepairType::JobOrder ? QStringLiteral("1") : QStringLiteral("0")},
             {QStringLiteral(":remarks"), r.remarks}});
    // The audit line is written before the register is marked, so a missing asset leaves it
    // uncommitted along with the repair row.
    db.call(QStringLiteral("spFa_SaveUserLogs"),
            {r.userId.trimmed(), kAuditModule, QStringLiteral("Saved Asset Repair : ") + QString::number(serial)});
    // The property number is unique in the register: anything but one row
    // marked means the asset is not there any more.
    const qint64 marked = db.exec(QStringLiteral("UPDATE tbFAAssetManager SET isRepair = 1 WHERE PropNum = :prop"),
                                  {{QStringLiteral(":prop"), trimmed(r.propNum)}});
    // Throwing here, before commit, leaves the repair row and the audit line uncommitted.
    if (marked != 1) throw std::runtime_error("Asset not Found.");
    tx.commit();
    return serial;
}

}  // namespace fa
