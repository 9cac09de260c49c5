/*
 * Provides the serial numbering that the transfer and repair tables share, plus transfer requests,
 * posting and cancelling. Requests go to asset_request_rows with Reason as their text column.
 * postTransfer holds the register, optionally checks the source place, draws a serial, inserts the
 * posted row, logs it and moves the register row, committing only when exactly one register row
 * moved. cancelTransfer flags a posted row once. When its update matches nothing, it reads the row
 * back to tell an earlier cancel from a missing serial, and cancelRefusal turns that result into
 * the window's text.
 */
#include "register/AssetTransfers.h"

#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "register/AssetRepairs.h"
#include "register/AssetRequestRows.h"

namespace fa {

namespace {

// The module name passed to spFa_SaveUserLogs with each transfer audit line.
const QString kAuditModule = QStringLiteral("Fixed Asset");

// Table names come from the program; only a plain name is put into SQL.
QString checkedTable(const QString& table) {
    // A name must be letters, digits and underscores, not starting with a digit; any other name
    // throws DbError before a query runs.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(table).hasMatch()) throw DbError(QStringLiteral("'%1' is not a table name.").arg(table));
    return table;
}

// Trims and wraps the text as a QVariant for the parameter lists below.
QVariant text(const QString& value) { return value.trimmed(); }

}  // namespace

qint64 AssetTransfers::proposedSerial(Database& db, const QString& table) {
    const QVariant highest = db.scalar(QStringLiteral("SELECT MAX(Serial) FROM %1").arg(checkedTable(table)));
    // MAX over an empty table is NULL, which gives 1; a highest serial of 41 gives 42. Nothing is
    // reserved here, so two windows can propose the same number.
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

qint64 AssetTransfers::drawSerial(Database& db, const QString& table) {
    // This only checks the table name and fixes the column to Serial; the drawing itself and the
    // hold are Database's.
    return db.drawNextNumber(checkedTable(table), QStringLiteral("Serial"));
}

AssetTransfers::RequestResult AssetTransfers::saveRequest(Database& db, const Request& request) {
    RequestResult result;
    result.serial = asset_request_rows::save(db, kTable, QStringLiteral("Reason"),
                                             {request.serial, request.propNum, request.deptFrom, request.empFrom,
                                              request.reason});
    // A serial of 0 leaves the outcome at its default, NotActive.
    if (result.serial > 0) result.outcome = RequestOutcome::Saved;
    return result;
}

bool AssetTransfers::cancelRequest(Database& db, qint64 serial, const QString& userId, const QDate& today) {
    return asset_request_rows::cancel(db, kTable, serial, userId, today);
}

AssetTransfers::PostResult AssetTransfers::postTransfer(Database& db, const Transfer& t) {
    PostResult result;
    // The register table is held first, in the same order as postRepair.
    Transaction tx(db, QStringLiteral("tbFAAssetManager"));
    // When asShown is false, nothing is compared, and the posted row records deptFrom and empFrom
    // as given.
    if (t.asShown) AssetRepairs::checkSourceHeld(db, t.propNum, t.deptFrom, t.empFrom);
    const qint64 serial = drawSerial(db, kTable);
    // The date is converted once so Transdate and PostedDate carry the same stored text.
    const QString today = datetext::toStored(t.today);
    db.exec(QStringLiteral("INSERT INTO tbFAAssetTransfer (Serial, PropNum, DeptFrom, EmpFrom, DeptTo, EmpTo, MRNum, "
                           "TransferDate, Reason, Transdate, Posted, UserID, PostedDate, PostedBy, SectionID) "
                           "VALUES (:serial, :prop, :deptFrom, :empFrom, :deptTo, :empTo, :mr, :transferDate, "
                           ":reason, :transdate, 1, :user, :postedDate, :postedBy, :section)"),
            {{QStringLiteral(":serial"), serial},
             {QStringLiteral(":prop"), text(t.propNum)},
             {QStringLiteral(":deptFrom"), text(t.deptFrom)},
             {QStringLiteral(":empFrom"), text(t.empFrom)},
             {QStringLiteral(":deptTo"), text(t.deptTo)},
             {QStringLiteral(":empTo"), text(t.empTo)},
             {QStringLiteral(":mr"), QString::number(serial)},
             {QStringLiteral(":transferDate"), datetext::toStored(t.transferDate)},
             {QStringLiteral(":reason"), text(t.reason)},
             {QStringLiteral(":transdate"), today},
             {QStringLiteral(":user"), text(t.userId)},
             {QStringLiteral(":postedDate"), today},
             {QStringLiteral(":postedBy"), text(t.userId)},
             {QStringLiteral(":section"), text(t.sectionId)}});
    db.call(QStringLiteral("spFa_SaveUserLogs"),
            {t.userId.trimmed(), kAuditModule, QStringLiteral("Saved Asset Transfer : ") + QString::number(serial)});
    // The property number is unique in the register: anything but one row
    // moved means the asset is not there any more.
    const qint64 moved = db.exec(QStringLiteral("UPDATE tbFAAssetManager SET DeptID = :dept, EmpID = :emp, "
                                                "SectionID = :section WHERE PropNum = :prop"),
                                 {{QStringLiteral(":dept"), text(t.deptTo)},
                                  {QStringLiteral(":emp"), text(t.empTo)},
                                  {QStringLiteral(":section"), text(t.sectionId)},
                                  {QStringLiteral(":prop"), text(t.propNum)}});
    // Returning before commit leaves the outcome at AssetNotFound and the serial at 0, so the
    // caller gets no serial for an uncommitted row.
    if (moved != 1) return result;
    tx.commit();
    result.outcome = PostOutcome::Posted;
    result.serial = serial;
    return result;
}

AssetTransfers::CancelResult AssetTransfers::cancelTransfer(Database& db, qint64 serial, const QString& userId) {
    CancelResult result;
    // Only a transfer not cancelled yet: the statement's row lock makes a
    // second workstation's cancel wait, then find it cancelled.
    if (db.exec(QStringLiteral("UPDATE tbFAAssetTransfer SET Cancelled = 1, CancelledBy = :by, CancelledDate = :at "
                               "WHERE Serial = :serial AND COALESCE(Cancelled, 0) = 0"),
                {{QStringLiteral(":by"), userId}, {QStringLiteral(":at"), db.serverNow()},
                 {QStringLiteral(":serial"), serial}}) == 1) {
        // Exactly one row changed, so this call made the cancel.
        result.outcome = CancelOutcome::Cancelled;
        return result;
    }
    // Zero rows changed, so the row is read back to tell an earlier cancel from a serial that is
    // not stored.
    const RowSet row =
        db.query(QStringLiteral("SELECT CancelledBy, CancelledDate FROM tbFAAssetTransfer WHERE Serial = :serial"),
                 {{QStringLiteral(":serial"), serial}});
    // With no row, the result keeps its default outcome, NotFound.
    if (row.isEmpty()) return result;
    result.outcome = CancelOutcome::AlreadyCancelled;
    result.cancelledBy = row.text(0, QStringLiteral("CancelledBy")).trimmed();
    result.cancelledDate = row.text(0, QStringLiteral("CancelledDate"));
    return result;
}

QString AssetTransfers::cancelRefusal(qint64 serial, const CancelResult& result) {
    if (result.outcome == CancelOutcome::NotFound)
        return QStringLiteral("Asset transfer %1 is not stored any more. Nothing was changed.").arg(serial);
    const QDateTime at = datetext::fromStored(result.cancelledDate);
    // A stored date that does not parse is shown as stored rather than as a long date.
    const QString day = at.isValid() ? datetext::longDate(at.date()) : result.cancelledDate;
    return QStringLiteral("Asset transfer %1 was already cancelled by %2 on %3. Nothing was changed.")
        .arg(QString::number(serial), result.cancelledBy, day);
}

}  // namespace fa
