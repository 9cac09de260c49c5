/*
 * Carries out the stored side of purchase requisitions in tbFARIVHeader and tbFARIVDetail. post,
 * cancel, unpost and the save of an edit each run in one Transaction that first locks the header
 * row through lockedStatus, so they take turns on the same requisition. save checks every amount
 * before opening its transaction, draws or keeps the number, refuses an overtaken edit, and then
 * rewrites the header and all lines under fresh keys built from the RIVSequence counter. The list,
 * header and inventory functions are plain reads. print hands RIV.rpt to PrintReport with names
 * taken from the runtime state.
 */
#include "requests/PurchaseRequests.h"

#include "core/RuntimeState.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "services/EditedDocument.h"
#include "services/Numbering.h"

namespace fa::purchase_requests {

namespace {

// Every audit line written through auditLine is filed under this module name.
const QString kModule = QStringLiteral("Fixed Asset");

void auditLine(Database& db, const QString& userId, const QString& remark) {
    db.call(QStringLiteral("spFa_SaveUserLogs"), {userId, kModule, remark});
}

// An invalid date, such as a required date left blank, is sent as a null QString instead of stored
// date text.
QString dateArgument(const QDate& date) { return date.isValid() ? datetext::toStored(date) : QString(); }

// Holds the request's header row until the transaction ends and answers its
// stored status; DbError when there is no such request.
QString lockedStatus(Database& db, const QString& number) {
    const Params key{{QStringLiteral(":num"), number}};
    // The lock comes before the read, so the status cannot change between this read and the
    // caller's update.
    db.lockForUpdate(QStringLiteral("tbFARIVHeader"), QStringLiteral("RIVNum = :num"), key);
    const RowSet row = db.query(QStringLiteral("SELECT RIVStatus FROM tbFARIVHeader WHERE RIVNum = :num"), key);
    // The throw leaves the caller's transaction before its commit, so nothing after the lock runs.
    if (row.isEmpty()) throw DbError(QStringLiteral("The purchase requisition %1 does not exist.").arg(number));
    // The status is trimmed so that padded codes still compare equal to kOpen, kPosted and
    // kCancelled.
    return row.text(0, QStringLiteral("RIVStatus")).trimmed();
}

// Both stored codes count as open; the UPDATE statements below match the same pair as '0' and '1'.
bool isOpenStatus(const QString& status) { return status == kOpen || status == kOpenToo; }

// Called only for a status that is not open, so any code other than cancelled is reported as
// already posted, an unknown code included.
StatusChange notOpen(const QString& status) {
    return status == kCancelled ? StatusChange::AlreadyCancelled : StatusChange::AlreadyPosted;
}

// Why the edit of requisition `number`, loaded open with the lines
// `loadedKeys`, may no longer be saved over it; "" while it stands as
// loaded. Holds the header row, as its post and unpost and every order save
// that takes its lines do, so none of them can come between this check and
// the save's commit. A posted requisition's lines may be on an order by
// their keys, which the edit would delete; a cancelled one is finished; one
// saved again has other lines under new keys.
QString editOvertaken(Database& db, const QString& number, const QStringList& loadedKeys) {
    using edited_document::Stored;
    const Stored stored = edited_document::fromStatus(lockedStatus(db, number));
    QString posted;
    // For a posted requisition only, this looks for a non-free line of its own on an order whose
    // status is not '2'. The lowest order number goes into the message. If none is found, posted
    // stays empty and refusal decides from the stored status and line keys alone.
    if (stored == Stored::Posted) {
        const QString order =
            db.scalar(QStringLiteral("SELECT d.PONum FROM tbFAPODetail d "
                                     "JOIN tbFAPOHeader h ON h.PONum = d.PONum "
                                     "JOIN tbFARIVDetail r ON r.RIVSequence = d.RIVSequence "
                                     "WHERE r.RIVNum = :num AND d.IsFree = 0 AND COALESCE(h.POStatus, '') <> '2' "
                                     "ORDER BY d.PONum LIMIT 1"),
                      {{QStringLiteral(":num"), number}})
                .toString()
                .trimmed();
        if (!order.isEmpty()) posted = QStringLiteral("was posted and had a line ordered on purchase order %1").arg(order);
    }
    // The detail-key query and loadedKeys let edited_document tell whether the stored lines are
    // still the ones the window loaded.
    return edited_document::refusal(db, QStringLiteral("Purchase requisition ") + number, stored,
                                    QStringLiteral("SELECT RIVSequence FROM tbFARIVDetail WHERE RIVNum = :num"),
                                    {{QStringLiteral(":num"), number}}, loadedKeys, posted);
}

}  // namespace

// Quantity 3 at a unit cost of 1.234 gives 1.23 × 3 = 3.69, not 3.702 rounded to 3.70.
Decimal lineAmount(const Line& line) { return (line.qty * line.unitCost.round(2)).round(2); }

Decimal totalCost(const QVector<Line>& lines) {
    // The total starts at zero already at two decimals, so an empty list totals 0.00.
    Decimal total = Decimal().round(2);
    for (const Line& line : lines) total += lineAmount(line);
    return total;
}

// Every text is trimmed first, so a field holding only spaces counts as missing.
bool isComplete(const SaveRequest& request, const QString& number) {
    return !request.header.requisitionerId.trimmed().isEmpty() && !number.trimmed().isEmpty() &&
           !request.header.departmentId.trimmed().isEmpty() && !request.pendingEntry && !request.lines.isEmpty();
}

SaveResult save(Database& db, const SaveRequest& request) {
    const bool adding = request.mode == SaveMode::Add;
    const Header& h = request.header;
    SaveResult result;
    // Whichever caller hands the lines over, nothing is drawn or stored for a
    // line that orders nothing or costs less than nothing.
    for (const Line& line : request.lines) {
        const QString item = line.item.trimmed();
        // Quantity must be above zero and unit cost zero or more, each fitting two decimals; the
        // trimmed item name labels the error.
        checkedForColumn(line.qty, QStringLiteral("The quantity of %1").arg(item), Sign::Positive, 2);
        checkedForColumn(line.unitCost, QStringLiteral("The unit cost of %1").arg(item), Sign::NotNegative, 2);
    }
    // The total may have any sign here; it is checked only for fitting its column.
    checkedForColumn(totalCost(request.lines), QStringLiteral("The total cost"), Sign::Any, 2);

    Transaction tx(db);
    // A new requisition's number is drawn before anything is checked, so a
    // refused save still uses it up.
    result.number = adding ? numbering::issueDocumentNumber(db, numbering::DocumentKind::PurchaseRequest)
                           : h.number.trimmed();
    // An edit with an empty number skips this check and falls through to isComplete, which refuses
    // it.
    if (!adding && !result.number.isEmpty()) {
        result.refusal = editOvertaken(db, result.number, request.loadedLineKeys);
        if (!result.refusal.isEmpty()) {
            result.outcome = SaveOutcome::Overtaken;
            return result;   // nothing was written
        }
    }
    if (!isComplete(request, result.number)) {
        // Committing keeps a new number drawn. For an edit nothing has been written, so the commit
        // only ends the transaction that held the header lock.
        tx.commit();
        result.outcome = SaveOutcome::Refused;
        return result;
    }

    // The arguments are positional and shared by the add and edit procedures. The total is
    // recomputed from the lines, the rush flag goes as "1" or "0", and postingRemarks is the only
    // text sent untrimmed.
    const QVariantList header{result.number,
                              dateArgument(h.rivDate),
                              dateArgument(h.requiredDate),
                              totalCost(request.lines).toText(),
                              h.requisitionerId.trimmed(),
                              h.departmentId.trimmed(),
                              h.purpose.trimmed(),
                              request.userId,
                              h.isRush ? QStringLiteral("1") : QStringLiteral("0"),
                              h.postingRemarks,
                              h.sectionId.trimmed()};
    if (adding) {
        db.call(QStringLiteral("spFA_SaveRIVHeader"), header);
    } else {
        db.call(QStringLiteral("spFA_EditRIVHeader"), header);
        // Every old line is deleted and the loop below re-adds them all under fresh keys. This is
        // why keys loaded before a save no longer match after it.
        db.exec(QStringLiteral("DELETE FROM tbFARIVDetail WHERE RIVNum = :num"),
                {{QStringLiteral(":num"), result.number}});
    }

    // The key date is read once, so every line of this save shares the same date part.
    const QDate keyDate = numbering::numberDate(db);
    for (const Line& line : request.lines) {
        // Take the key, advance the counter, then store the line.
        const QString key =
            numbering::lineKey(keyDate, numbering::nextCounterValue(db, numbering::Counter::RIVSequence));
        db.call(QStringLiteral("spFA_IncrementSequence"), {QStringLiteral("1")});
        // An added line's specification loses only trailing newlines, while an edited line's is
        // trimmed at both ends. The unit cost is stored rounded at two decimals, as lineAmount
        // uses it, and two null QStrings fill positional slots.
        db.call(QStringLiteral("spFA_SaveRIVDetail"),
                {result.number, key, TrimTrailingNewlines(line.item),
                 adding ? TrimTrailingNewlines(line.specification) : line.specification.trimmed(), line.uomId,
                 line.qty.toText(), line.unitCost.round(2).toText(), QString(), QString(),
                 TrimTrailingNewlines(line.itemId)});
    }

    // Only a new requisition closes its department request; an edit never calls
    // spFA_UpdatePRSRequest.
    if (adding && !request.requestControlNum.trimmed().isEmpty())
        db.call(QStringLiteral("spFA_UpdatePRSRequest"), {request.requestControlNum.trimmed()});

    // The audit line is written inside the transaction, so it is kept or dropped together with the
    // save.
    auditLine(db, request.userId,
              (adding ? QStringLiteral("Saved Purchase Requisition : ") : QStringLiteral("Edited Purchase Requisition : ")) +
                  result.number);
    tx.commit();
    result.outcome = SaveOutcome::Saved;
    return result;
}

StatusChange post(Database& db, const QString& number, const QDate& day, const QString& userId) {
    const QString num = number.trimmed();
    Transaction tx(db);
    const QString status = lockedStatus(db, num);
    // A requisition that is already posted or cancelled returns before any write, and the
    // transaction is never committed.
    if (!isOpenStatus(status)) return notOpen(status);
    // The WHERE clause repeats the open condition on top of the locked read.
    db.exec(QStringLiteral("UPDATE tbFARIVHeader SET RIVStatus = :posted, PostedDate = :day "
                           "WHERE RIVNum = :num AND RIVStatus IN ('0', '1')"),
            {{QStringLiteral(":posted"), kPosted}, {QStringLiteral(":day"), dateArgument(day)},
             {QStringLiteral(":num"), num}});
    auditLine(db, userId, QStringLiteral("Posted Purchase Requisition : ") + num);
    tx.commit();
    return StatusChange::Done;
}

StatusChange cancel(Database& db, const QString& number, const QDate& day, const QString& userId) {
    const QString num = number.trimmed();
    Transaction tx(db);
    const QString status = lockedStatus(db, num);
    if (!isOpenStatus(status)) return notOpen(status);
    db.exec(QStringLiteral("UPDATE tbFARIVHeader SET RIVStatus = :cancelled, CancelledDate = :day, CancelledBy = :user "
                           "WHERE RIVNum = :num AND RIVStatus IN ('0', '1')"),
            {{QStringLiteral(":cancelled"), kCancelled}, {QStringLiteral(":day"), dateArgument(day)},
             {QStringLiteral(":user"), userId}, {QStringLiteral(":num"), num}});
    auditLine(db, userId, QStringLiteral("Cancelled Purchase Requisition : ") + num);
    tx.commit();
    return StatusChange::Done;
}

bool hasOrder(Database& db, const QString& number) {
    // Any line of any order counts, free lines included, as long as the order's status is not '2'.
    // COALESCE makes a NULL order status count as not '2'.
    return !db.query(QStringLiteral("SELECT 1 FROM tbFAPODetail d JOIN tbFAPOHeader h ON h.PONum = d.PONum "
                                    "WHERE d.RIVNum = :num AND COALESCE(h.POStatus, '') <> '2' LIMIT 1"),
                     {{QStringLiteral(":num"), number.trimmed()}})
                .isEmpty();
}

StatusChange unpost(Database& db, const QString& number) {
    const QString num = number.trimmed();
    Transaction tx(db);
    const QString status = lockedStatus(db, num);
    // The checks run in order. Open and cancelled are told apart first, and anything else that is
    // not posted, or is posted but still on an order, answers AlreadyPosted.
    if (isOpenStatus(status)) return StatusChange::AlreadyOpen;
    if (status == kCancelled) return StatusChange::AlreadyCancelled;
    if (status != kPosted || hasOrder(db, num)) return StatusChange::AlreadyPosted;
    const Params key{{QStringLiteral(":num"), num}};
    db.exec(QStringLiteral("UPDATE tbFARIVHeader SET RIVStatus = '0' WHERE RIVNum = :num AND RIVStatus = '3'"), key);
    // Every line of the requisition is marked as not on an order, whatever it held before.
    db.exec(QStringLiteral("UPDATE tbFARIVDetail SET IsWithPO = '0' WHERE RIVNum = :num"), key);
    tx.commit();
    return StatusChange::Done;
}

RowSet listRequests(Database& db, const QString& mode, const QDate& from, const QDate& to) {
    // Names are joined here, once, rather than looked up row by row.
    QString sql = QStringLiteral(
        "SELECT rh.RIVNum, rh.RIVDate, rh.RequiredDate, rh.TotalCost, rh.DepartmentID, dp.Description AS Department, "
        "COALESCE(rh.Purpose, '') AS Purpose, rh.RequisitionerID, e.EmpName AS Requisitioner, rh.UserID, "
        "rh.RIVStatus, rh.IsRush, COALESCE(n.TotalItems, 0) AS TotalItems "
        "FROM tbFARIVHeader rh "
        "LEFT JOIN vw_department dp ON dp.Code = rh.DepartmentID "
        "LEFT JOIN vw_emp e ON e.EmpNum = rh.RequisitionerID "
        "LEFT JOIN (SELECT RIVNum, COUNT(*) AS TotalItems FROM tbFARIVDetail GROUP BY RIVNum) n "
        "ON n.RIVNum = rh.RIVNum ");
    Params params;
    // Mode "1" ignores from and to. Any other mode is used as the status code and needs both
    // dates.
    if (mode == QLatin1String("1")) {
        sql += QStringLiteral("WHERE rh.RIVStatus IN ('0', '1') ");
    } else {
        // The upper bound is the day after `to`, excluded. With from and to on the same day D,
        // rows dated at any time on D match.
        sql += QStringLiteral("WHERE rh.RIVStatus = :status AND rh.RIVDate >= :from AND rh.RIVDate < :next ");
        params = {{QStringLiteral(":status"), mode},
                  {QStringLiteral(":from"), datetext::toStored(from)},
                  {QStringLiteral(":next"), datetext::nextDayStored(to)}};
    }
    sql += QStringLiteral("ORDER BY rh.RIVDate DESC, rh.RIVNum DESC");
    return db.query(sql, params);
}

RowSet loadHeader(Database& db, const QString& number) {
    // The joins are LEFT JOINs, so a missing employee, department or section gives NULL names but
    // still returns the row. An unknown number gives an empty RowSet.
    return db.query(QStringLiteral("SELECT a.*, CASE WHEN a.IsRush = '1' THEN 1 ELSE 0 END AS Rush, b.EmpName, "
                                   "c.Description AS PDept, d.Department "
                                   "FROM tbFARIVHeader a "
                                   "LEFT JOIN vw_emp b ON b.EmpNum = a.RequisitionerID "
                                   "LEFT JOIN vw_department c ON c.Code = a.DepartmentID "
                                   "LEFT JOIN tbFADepartment d ON d.DeptID = a.SectionID "
                                   "WHERE a.RIVNum = :num"),
                    {{QStringLiteral(":num"), number.trimmed()}});
}

bool inventoryItem(Database& db, const QString& itemCode, InventoryItem* item) {
    const RowSet row = db.query(QStringLiteral("SELECT m.ItemDesc, m.UnitofMeasureID, m.UnitCost, u.UnitofMeasure "
                                               "FROM INVENTORY.tbInvMaster m "
                                               "LEFT JOIN INVENTORY.tbInvUnitOfMeasure u "
                                               "ON u.UnitofMeasureID = m.UnitofMeasureID "
                                               "WHERE m.ItemID = :code"),
                                {{QStringLiteral(":code"), itemCode.trimmed()}});
    // `item` is written only when a row is found, so on false the caller's values are left as they
    // were.
    if (row.isEmpty()) return false;
    item->specification = row.text(0, QStringLiteral("ItemDesc"));
    item->uomId = row.text(0, QStringLiteral("UnitofMeasureID"));
    item->uomName = row.text(0, QStringLiteral("UnitofMeasure"));
    // The unit cost is read at four decimals, while save stores line costs rounded at two.
    item->unitCost = Decimal::fromDatabase(row.value(0, QStringLiteral("UnitCost")), 4);
    return true;
}

bool print(const QString& number) {
    const RuntimeState& r = runtime();
    const QString num = number.trimmed();
    ReportPrint form;
    form.path = r.gReportsPath + QStringLiteral("/RIV.rpt");
    // The report parameters are positional. Every name except the address is upper-cased, and the
    // requisition number comes last.
    form.parameters = {r.gCompanyName.toUpper(),     r.gHospAddress,           r.gPropertyCustodianName.toUpper(),
                       r.gApprovedByName.toUpper(), r.gNotedByName.toUpper(), num};
    form.showGroupTree = false;
    form.caption = QStringLiteral("Purchase Request Print Form");
    // The audit line records the print command, whether or not the report opened.
    const bool opened = PrintReport(form);
    // SaveUserLog writes this audit line without the Database handle or transaction that auditLine
    // uses.
    SaveUserLog(QStringLiteral("Printed Purchase Requisition Report : ") + num);
    return opened;
}

}  // namespace fa::purchase_requests
