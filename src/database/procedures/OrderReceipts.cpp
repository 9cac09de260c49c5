#include "database/procedures/OrderReceipts.h"

#include "platform/db/DateText.h"
#include "platform/db/Database.h"

namespace fa::order_receipts {

namespace {

// The register's hold, taken before the repair ledger and the order lines
// by every routine that writes them (a second hold in the same transaction
// changes nothing).
void holdRegister(Database& db) { db.lockForUpdate(QStringLiteral("tbFAAssetManager")); }

bool isJobOrder(Database& db, const QString& order) {
    return db.scalar(QStringLiteral("SELECT COALESCE(POType, '1') FROM tbFAPOHeader WHERE PONum = :o"),
                     {{QStringLiteral(":o"), order}})
               .toString()
               .trimmed() == QLatin1String("2");
}

// A job of the order line's asset (tbFAPODetail, unaliased) on the line's
// order, waiting to be received, or received.
const QString kJobWaits = QStringLiteral(
    "EXISTS (SELECT 1 FROM tbFAAssetRepair wj WHERE wj.PropNum = tbFAPODetail.PropNum "
    "AND wj.PO = tbFAPODetail.PONum AND COALESCE(wj.Post_RR, 0) = 0 AND COALESCE(wj.Cancelled, 0) = 0)");
const QString kJobReceived = QStringLiteral(
    "EXISTS (SELECT 1 FROM tbFAAssetRepair rj WHERE rj.PropNum = tbFAPODetail.PropNum "
    "AND rj.PO = tbFAPODetail.PONum AND COALESCE(rj.Post_RR, 0) = 1)");

const QString kJobGivenBack = QStringLiteral(
    "EXISTS (SELECT 1 FROM tbFAJobGivenBack gj WHERE gj.PropNum = tbFAPODetail.PropNum "
    "AND gj.PONum = tbFAPODetail.PONum)");

// The order line counts as received by its job alone.
QString receivedByJobSql() {
    return QStringLiteral("(COALESCE(tbFAPODetail.PropNum, '') <> '' AND NOT ") + kJobWaits + QStringLiteral(" AND (") +
           kJobReceived + QStringLiteral(" OR ") + kJobGivenBack + QStringLiteral("))");
}

// The received mark of the order line by the rules.
QString markSql() {
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 ") + standingReportLines() +
           QStringLiteral("AND d.POSequence = tbFAPODetail.POSequence) OR ") + receivedByJobSql() +
           QStringLiteral(" THEN 1 ELSE 0 END");
}

void markWhere(Database& db, const QString& where, const Params& params) {
    db.exec(QStringLiteral("UPDATE tbFAPODetail SET IsWithCA = ") + markSql() + QStringLiteral(" WHERE ") + where, params);
}

void markLinesOfOrder(Database& db, const QString& order) {
    markWhere(db, QStringLiteral("PONum = :o"), {{QStringLiteral(":o"), order}});
}

// The link of a job order emptied: the job may go on the next job order.
const QString kNoOrder = QStringLiteral("PO = '', Post_PO = 0, Post_PODate = ''");

// The asset's property numbers of the order's lines.
const QString kListedAssets =
    QStringLiteral("SELECT d.PropNum FROM tbFAPODetail d WHERE d.PONum = :o2 AND d.IsFree = 0 "
                   "AND COALESCE(d.PropNum, '') <> ''");

// The assets whose line on the order is used up: a job of the asset was
// received on it, or given back from it by a report's cancel. The order
// takes no job of such an asset again: its line is never received twice.
const QString kUsedUpAssets =
    QStringLiteral("SELECT u.PropNum FROM tbFAAssetRepair u WHERE u.PO = :o4 AND COALESCE(u.Post_RR, 0) = 1 "
                   "AND u.PropNum IS NOT NULL UNION SELECT g.PropNum FROM tbFAJobGivenBack g WHERE g.PONum = :o5");

}  // namespace

// ---- Order lines -------------------------------------------------------------

QString standingReportLines() {
    return QStringLiteral(
        "FROM tbFACADetail d JOIN tbFACAHeader h ON h.CANum = d.CANum "
        "AND COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET' "
        "WHERE COALESCE(d.RTNum, '') = '' AND h.CAStatus <> '2' ");
}

void markOrderLines(Database& db, const QStringList& lineKeys) {
    for (const QString& key : lineKeys)
        if (!key.trimmed().isEmpty()) markWhere(db, QStringLiteral("POSequence = :s"), {{QStringLiteral(":s"), key.trimmed()}});
}

void markLinesOfReport(Database& db, const QString& report) {
    markWhere(db,
              QStringLiteral("POSequence IN (SELECT l.POSequence FROM tbFACADetail l WHERE l.CANum = :n "
                             "AND COALESCE(l.RTNum, '') = '' AND COALESCE(l.POSequence, '') <> '')"),
              {{QStringLiteral(":n"), report.trimmed()}});
}

bool receivedByItsJob(Database& db, const QString& lineKey) {
    return db.scalar(QStringLiteral("SELECT CASE WHEN ") + receivedByJobSql() +
                         QStringLiteral(" THEN 1 ELSE 0 END FROM tbFAPODetail WHERE POSequence = :s"),
                     {{QStringLiteral(":s"), lineKey.trimmed()}})
               .toLongLong() == 1;
}

// ---- Job orders ------------------------------------------------------------------

void orderPosted(Database& db, const QString& order) {
    const QString num = order.trimmed();
    if (!isJobOrder(db, num)) return;
    Transaction tx(db);
    holdRegister(db);
    db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET PO = :o, Post_PO = 1, Post_PODate = :at "
                           "WHERE RepairType = '1' AND COALESCE(Posted, 0) = 1 AND COALESCE(Cancelled, 0) = 0 "
                           "AND (COALESCE(PO, '') = '' OR PO = :o3) AND COALESCE(Post_RR, 0) = 0 "
                           "AND PropNum IN (") +
                kListedAssets + QStringLiteral(") AND PropNum NOT IN (") + kUsedUpAssets + QStringLiteral(")"),
            {{QStringLiteral(":o"), num},
             {QStringLiteral(":at"), db.serverNow()},
             {QStringLiteral(":o3"), num},
             {QStringLiteral(":o2"), num},
             {QStringLiteral(":o4"), num},
             {QStringLiteral(":o5"), num}});
    // An edit since the last post may have dropped an asset: its job goes.
    db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET ") + kNoOrder +
                QStringLiteral(" WHERE PO = :o AND COALESCE(Post_RR, 0) = 0 AND COALESCE(PropNum, '') NOT IN (") +
                kListedAssets + QStringLiteral(")"),
            {{QStringLiteral(":o"), num}, {QStringLiteral(":o2"), num}});
    markLinesOfOrder(db, num);
    tx.commit();
}

void orderUnposted(Database& db, const QString& order) {
    const QString num = order.trimmed();
    Transaction tx(db);
    if (isJobOrder(db, num)) holdRegister(db);
    markLinesOfOrder(db, num);
    tx.commit();
}

void orderCancelled(Database& db, const QString& order) {
    const QString num = order.trimmed();
    if (!isJobOrder(db, num)) return;
    Transaction tx(db);
    holdRegister(db);
    db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET ") + kNoOrder +
                QStringLiteral(" WHERE PO = :o AND COALESCE(Post_RR, 0) = 0"),
            {{QStringLiteral(":o"), num}});
    tx.commit();
}

// ---- Receiving ---------------------------------------------------------------------

void linkToReport(Database& db, qint64 serial, const QString& order, const QString& report, const QString& at) {
    db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET PO = :po, Post_PO = 1, Post_PODate = :at, RR = :rr, "
                           "Post_RR = 1, Post_RRDate = :at2 WHERE Serial = :serial "
                           "AND (ReceivedBy IS NULL OR ReceivedBy = :rr2)"),
            {{QStringLiteral(":po"), order},
             {QStringLiteral(":at"), at},
             {QStringLiteral(":rr"), report},
             {QStringLiteral(":at2"), at},
             {QStringLiteral(":serial"), serial},
             {QStringLiteral(":rr2"), report}});
}

Receipt receive(Database& db, const QString& report, const QString& order, const QString& asset,
                const QDate& ledgerDate) {
    // A line of no asset (a job order entered by hand whose repair the save
    // tied to the report) has no job or repair mark of its own to receive.
    if (asset.isEmpty()) return Receipt::Received;
    const Params receipt{{QStringLiteral(":rr"), report}, {QStringLiteral(":p"), asset}};
    if (!db.query(QStringLiteral("SELECT 1 FROM tbFARepairReceipt WHERE CANum = :rr AND PropNum = :p"), receipt)
             .isEmpty())
        return Receipt::AlreadyThere;
    // The asset as the receipt finds it: its newest transfer and repair (a
    // later one moves it on) and its repair mark.
    const RowSet now = db.query(
        QStringLiteral("SELECT (SELECT COALESCE(MAX(t.Serial), 0) FROM tbFAAssetTransfer t WHERE t.PropNum = :p1) "
                       "AS transfer, "
                       "(SELECT COALESCE(MAX(r.Serial), 0) FROM tbFAAssetRepair r WHERE r.PropNum = :p2 "
                       "AND COALESCE(r.Posted, 0) = 1) AS repair, "
                       "(SELECT COUNT(*) FROM tbFAAssetManager a WHERE a.PropNum = :p3 AND a.TransType IS NULL "
                       "AND a.isRepair = 1) AS underRepair"),
        {{QStringLiteral(":p1"), asset}, {QStringLiteral(":p2"), asset}, {QStringLiteral(":p3"), asset}});
    db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET Post_RR = 1, RR = :rr, Post_RRDate = :d, ReceivedBy = :rr2 "
                           "WHERE PO = :po AND PropNum = :p AND ReceivedBy IS NULL "
                           "AND (COALESCE(Post_RR, 0) = 0 OR RR = :rr3)"),
            {{QStringLiteral(":rr"), report},
             {QStringLiteral(":d"), datetext::toStored(ledgerDate)},
             {QStringLiteral(":rr2"), report},
             {QStringLiteral(":po"), order},
             {QStringLiteral(":p"), asset},
             {QStringLiteral(":rr3"), report}});
    // Off repair only when no outside job of the asset is still out; an open
    // in-house repair ends here too.
    const bool tookOff =
        now.value(0, QStringLiteral("underRepair")).toLongLong() > 0 &&
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetRepair WHERE PropNum = :p AND RepairType = '1' "
                                 "AND COALESCE(Posted, 0) = 1 AND COALESCE(Cancelled, 0) = 0 "
                                 "AND COALESCE(Post_RR, 0) = 0"),
                  {{QStringLiteral(":p"), asset}})
                .toLongLong() == 0;
    if (tookOff)
        db.exec(QStringLiteral("UPDATE tbFAAssetManager SET isRepair = 0 WHERE PropNum = :p AND TransType IS NULL"),
                {{QStringLiteral(":p"), asset}});
    db.exec(QStringLiteral("INSERT INTO tbFARepairReceipt (CANum, PropNum, TookOffRepair, AfterTransfer, AfterRepair) "
                           "VALUES (:rr, :p, :off, :t, :r)"),
            {{QStringLiteral(":rr"), report},
             {QStringLiteral(":p"), asset},
             {QStringLiteral(":off"), tookOff ? 1 : 0},
             {QStringLiteral(":t"), now.value(0, QStringLiteral("transfer")).toLongLong()},
             {QStringLiteral(":r"), now.value(0, QStringLiteral("repair")).toLongLong()}});
    return Receipt::Received;
}

void takeBack(Database& db, const QString& report, Correction how, const QStringList& keptAssets) {
    const QString number = report.trimmed();
    const bool cancel = how == Correction::Cancel;
    // The assets the report received, and those of the jobs it only linked
    // (a hand-entered job order saved, never posted).
    const RowSet assets = db.query(
        QStringLiteral("SELECT PropNum FROM tbFARepairReceipt WHERE CANum = :n UNION "
                       "SELECT PropNum FROM tbFAAssetRepair WHERE RR = :n2 AND ReceivedBy IS NULL "
                       "AND COALESCE(PropNum, '') <> ''"),
        {{QStringLiteral(":n"), number}, {QStringLiteral(":n2"), number}});
    const QString released = QStringLiteral("UPDATE tbFAAssetRepair SET ") +
                             (cancel ? kNoOrder + QStringLiteral(", ") : QString()) +
                             QStringLiteral("RR = '', Post_RR = 0, Post_RRDate = '', ReceivedBy = NULL ");
    for (int i = 0; i < assets.size(); ++i) {
        const QString asset = assets.text(i, 0);
        if (!cancel && keptAssets.contains(asset.trimmed())) continue;
        const Params key{{QStringLiteral(":p"), asset}, {QStringLiteral(":n"), number}};
        const RowSet receipt = db.query(QStringLiteral("SELECT TookOffRepair, AfterTransfer, AfterRepair "
                                                       "FROM tbFARepairReceipt WHERE PropNum = :p AND CANum = :n"),
                                        key);
        if (!receipt.isEmpty()) {
            // Only a repair or transfer posted after the receipt moves the
            // asset on; the receipt then stands as it is.
            const bool movedOn =
                db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM tbFAAssetRepair WHERE PropNum = :p "
                                         "AND Serial > :s AND COALESCE(Posted, 0) = 1) + "
                                         "(SELECT COUNT(*) FROM tbFAAssetTransfer WHERE PropNum = :p2 "
                                         "AND Serial > :t AND COALESCE(Posted, 0) = 1)"),
                          {{QStringLiteral(":p"), asset},
                           {QStringLiteral(":s"), receipt.value(0, QStringLiteral("AfterRepair")).toLongLong()},
                           {QStringLiteral(":p2"), asset},
                           {QStringLiteral(":t"), receipt.value(0, QStringLiteral("AfterTransfer")).toLongLong()}})
                    .toLongLong() > 0;
            if (!movedOn) {
                const qint64 jobs = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetRepair "
                                                             "WHERE PropNum = :p AND ReceivedBy = :n"),
                                              key)
                                        .toLongLong();
                // A job received is out again; a receipt of none puts back
                // the mark it took.
                if (jobs > 0 || receipt.value(0, QStringLiteral("TookOffRepair")).toLongLong() == 1)
                    db.exec(QStringLiteral("UPDATE tbFAAssetManager SET isRepair = 1 WHERE PropNum = :p "
                                           "AND TransType IS NULL AND COALESCE(isRepair, 0) = 0"),
                            {{QStringLiteral(":p"), asset}});
                // A job given back leaves its order line received: the job
                // goes on a new job order, the line is not received again.
                if (cancel)
                    db.exec(QStringLiteral("INSERT INTO tbFAJobGivenBack (PONum, PropNum, Serial, CANum) "
                                           "SELECT j.PO, j.PropNum, j.Serial, :n FROM tbFAAssetRepair j "
                                           "WHERE j.PropNum = :p AND j.ReceivedBy = :n2 AND COALESCE(j.PO, '') <> '' "
                                           "AND NOT EXISTS (SELECT 1 FROM tbFAJobGivenBack g WHERE g.PONum = j.PO "
                                           "AND g.PropNum = j.PropNum AND g.Serial = j.Serial)"),
                            {{QStringLiteral(":n"), number}, {QStringLiteral(":p"), asset}, {QStringLiteral(":n2"), number}});
                db.exec(released + QStringLiteral("WHERE PropNum = :p AND ReceivedBy = :n"), key);
                db.exec(QStringLiteral("DELETE FROM tbFARepairReceipt WHERE PropNum = :p AND CANum = :n"), key);
            }
        }
        db.exec(released + QStringLiteral("WHERE PropNum = :p AND RR = :n AND ReceivedBy IS NULL"), key);
    }
}

}  // namespace fa::order_receipts
