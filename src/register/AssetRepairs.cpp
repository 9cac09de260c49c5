#include "register/AssetRepairs.h"

#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "register/AssetTransfers.h"

namespace fa {

namespace {

const QString kAuditModule = QStringLiteral("Fixed Asset");

QVariant trimmed(const QString& value) { return value.trimmed(); }

}  // namespace

qint64 AssetRepairs::proposedSerial(Database& db) { return AssetTransfers::proposedSerial(db, kTable); }

AssetRepairs::RequestResult AssetRepairs::saveRequest(Database& db, const Request& request) {
    RequestResult result;
    if (request.propNum.trimmed().isEmpty()) {
        result.outcome = RequestOutcome::NoAsset;
        return result;
    }
    Params values = {{QStringLiteral(":prop"), trimmed(request.propNum)},
                     {QStringLiteral(":dept"), trimmed(request.deptFrom)},
                     {QStringLiteral(":emp"), trimmed(request.empFrom)},
                     {QStringLiteral(":remarks"), trimmed(request.remarks)}};
    Transaction tx(db);
    if (request.serial > 0) {
        values.append({QStringLiteral(":serial"), request.serial});
        const qint64 changed = db.exec(
            QStringLiteral("UPDATE tbFAAssetRepair SET PropNum = :prop, DeptFrom = :dept, EmpFrom = :emp, "
                           "Remarks = :remarks WHERE Serial = :serial AND COALESCE(Posted, 0) = 0 "
                           "AND COALESCE(Cancelled, 0) = 0"),
            values);
        if (changed != 1) return result;
        result.serial = request.serial;
    } else {
        result.serial = AssetTransfers::drawSerial(db, kTable);
        values.append({QStringLiteral(":serial"), result.serial});
        db.exec(QStringLiteral("INSERT INTO tbFAAssetRepair (Serial, PropNum, DeptFrom, EmpFrom, Remarks) "
                               "VALUES (:serial, :prop, :dept, :emp, :remarks)"),
                values);
    }
    tx.commit();
    result.outcome = RequestOutcome::Saved;
    return result;
}

bool AssetRepairs::cancelRequest(Database& db, qint64 serial, const QString& userId, const QDate& today) {
    return db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET Cancelled = 1, CancelledBy = :by, CancelledDate = :day "
                                  "WHERE Serial = :serial AND COALESCE(Posted, 0) = 0 AND COALESCE(Cancelled, 0) = 0"),
                   {{QStringLiteral(":by"), userId.trimmed()},
                    {QStringLiteral(":day"), datetext::toStored(today)},
                    {QStringLiteral(":serial"), serial}}) == 1;
}

qint64 AssetRepairs::postRepair(Database& db, const Repair& r) {
    Transaction tx(db);
    const qint64 serial = AssetTransfers::drawSerial(db, kTable);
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
    db.call(QStringLiteral("spFa_SaveUserLogs"),
            {r.userId.trimmed(), kAuditModule, QStringLiteral("Saved Asset Repair : ") + QString::number(serial)});
    // The property number is unique in the register: anything but one row
    // marked means the asset is not there any more.
    const qint64 marked = db.exec(QStringLiteral("UPDATE tbFAAssetManager SET isRepair = 1 WHERE PropNum = :prop"),
                                  {{QStringLiteral(":prop"), trimmed(r.propNum)}});
    if (marked != 1) throw std::runtime_error("Asset not Found.");
    tx.commit();
    return serial;
}

}  // namespace fa
