#include "database/procedures/OrderReceipts.h"

#include <QHash>
#include <QSet>

#include "platform/db/DateText.h"
#include "platform/db/Database.h"

namespace fa::order_receipts {

namespace {

// A row h of tbFACAHeader that is a receiving report (not a return).
const QString kReceivingReport =
    QStringLiteral("COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET'");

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

bool flag(const QVariant& value) { return value.toString().trimmed().toLongLong() != 0; }

// The order line (tbFAPODetail, unaliased) is used up by its job: the job
// stays received, or was given back from the line by a report's cancel.
const QString kUsedUpByItsJob = QStringLiteral(
    "(tbFAPODetail.RepairSerial IS NOT NULL AND ("
    "EXISTS (SELECT 1 FROM tbFAAssetRepair rj WHERE rj.Serial = tbFAPODetail.RepairSerial "
    "AND COALESCE(rj.Post_RR, 0) = 1) OR "
    "EXISTS (SELECT 1 FROM tbFAJobGivenBack gj WHERE gj.PONum = tbFAPODetail.PONum "
    "AND gj.Serial = tbFAPODetail.RepairSerial)))");

// The received mark of the order line by the rules.
QString markSql() {
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 ") + standingReportLines() +
           QStringLiteral("AND d.POSequence = tbFAPODetail.POSequence) OR ") + kUsedUpByItsJob +
           QStringLiteral(" THEN 1 ELSE 0 END");
}

void markWhere(Database& db, const QString& where, const Params& params) {
    db.exec(QStringLiteral("UPDATE tbFAPODetail SET IsWithCA = ") + markSql() + QStringLiteral(" WHERE ") + where, params);
}

void markLinesOfOrder(Database& db, const QString& order) {
    markWhere(db, QStringLiteral("PONum = :o"), {{QStringLiteral(":o"), order}});
}

// Whether the text of job-order line `line` names the reason of repair job
// `job` (aliases): a line imported from a job ends with "REPAIR : " and its
// reason, as the order entry writes it (stored trimmed).
QString lineNamesJob(const QString& line, const QString& job) {
    const QString text = QStringLiteral("RTRIM(%1.Specification)").arg(line);
    const QString tag = QStringLiteral("RTRIM('REPAIR : ' || %1.Reason)").arg(job);
    return QStringLiteral("(LENGTH(%1) >= LENGTH(%2) AND SUBSTR(%1, LENGTH(%1) - LENGTH(%2) + 1) = %2)").arg(text, tag);
}

// The link of a job order emptied: the job may go on the next job order.
const QString kNoOrder = QStringLiteral("PO = '', Post_PO = 0, Post_PODate = ''");
// The link of a receiving report emptied.
const QString kNoReport = QStringLiteral("RR = '', Post_RR = 0, Post_RRDate = '', ReceivedBy = NULL");

// The jobs linked to the order that no line of it holds and no report
// received are given back (PO, Post_PO and Post_PODate emptied): offered to
// the next job order. The asset's repair mark stays: the job is still out.
void giveBackJobsOnNoLine(Database& db, const QString& order) {
    db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET ") + kNoOrder +
                QStringLiteral(" WHERE PO = :o AND COALESCE(Post_RR, 0) = 0 AND Serial NOT IN "
                               "(SELECT q.RepairSerial FROM tbFAPODetail q WHERE q.PONum = :o2 "
                               "AND q.RepairSerial IS NOT NULL)"),
            {{QStringLiteral(":o"), order}, {QStringLiteral(":o2"), order}});
}

// Lines of an order in the order they were stored (a key is the year and a
// counter: a shorter key is an older one).
const QString kStoredOrder = QStringLiteral(" ORDER BY LENGTH(POSequence), POSequence");

// Why a job-order line's job keeps the order from being posted.
QString postRefusal(const QString& order, qint64 serial, const QString& asset, const QString& why) {
    return QStringLiteral("Job order %1 was not posted: repair %2 of asset %3 %4.")
        .arg(order)
        .arg(serial)
        .arg(asset, why);
}

// A repair job r of asset :p sent to an outside vendor, posted and not
// cancelled.
const QString kOutsideJobOfAsset = QStringLiteral(
    "r.PropNum = :p AND r.RepairType = '1' AND COALESCE(r.Posted, 0) = 1 AND COALESCE(r.Cancelled, 0) = 0 ");

// Why job order `order` may not be posted with its line `line` of `asset`,
// stored before lines held their jobs, when the line may take no job its text
// names: the first such job held elsewhere (received, or on a receiving
// report, on another job order or on a line of one), as a post of a paired
// line is refused; "" when none is.
QString namedJobElsewhere(Database& db, const QString& order, const QString& line, const QString& asset) {
    const RowSet named = db.query(
        QStringLiteral("SELECT r.Serial, COALESCE(r.PO, '') AS PO, r.Post_PO, r.Post_RR, COALESCE(r.RR, '') AS RR, "
                       "r.ReceivedBy, (SELECT MIN(q.PONum) FROM tbFAPODetail q JOIN tbFAPOHeader qh "
                       "ON qh.PONum = q.PONum WHERE q.RepairSerial = r.Serial AND qh.POStatus <> '2' AND q.PONum <> :o "
                       "AND NOT EXISTS (SELECT 1 FROM tbFAJobGivenBack g WHERE g.PONum = q.PONum "
                       "AND g.Serial = q.RepairSerial)) AS onLineOf "
                       "FROM tbFAAssetRepair r JOIN tbFAPODetail p ON p.POSequence = :s WHERE ") +
            kOutsideJobOfAsset + QStringLiteral("AND ") + lineNamesJob(QStringLiteral("p"), QStringLiteral("r")) +
            QStringLiteral(" ORDER BY r.Serial"),
        {{QStringLiteral(":o"), order}, {QStringLiteral(":s"), line}, {QStringLiteral(":p"), asset}});
    for (int i = 0; i < named.size(); ++i) {
        const qint64 serial = named.value(i, QStringLiteral("Serial")).toLongLong();
        const QString heldBy = named.text(i, QStringLiteral("PO")).trimmed();
        QString why;
        if (flag(named.value(i, QStringLiteral("Post_RR"))))
            why = (named.isNull(i, QStringLiteral("ReceivedBy")) ? QStringLiteral("is on receiving report %1")
                                                                 : QStringLiteral("was received on receiving report %1"))
                      .arg(named.text(i, QStringLiteral("RR")).trimmed());
        else if (flag(named.value(i, QStringLiteral("Post_PO"))) && !heldBy.isEmpty() && heldBy != order)
            why = QStringLiteral("is on job order %1").arg(heldBy);
        else if (!named.isNull(i, QStringLiteral("onLineOf")))
            why = QStringLiteral("is on job order %1").arg(named.text(i, QStringLiteral("onLineOf")).trimmed());
        if (!why.isEmpty()) return postRefusal(order, serial, asset, why);
    }
    return {};
}

// The newest transfer and posted repair of the asset, and whether it stands
// under repair: what a receipt records of it.
struct AssetNow {
    qint64 transfer = 0, repair = 0;
    bool underRepair = false;
};

AssetNow assetNow(Database& db, const QString& asset) {
    const RowSet now = db.query(
        QStringLiteral("SELECT (SELECT COALESCE(MAX(t.Serial), 0) FROM tbFAAssetTransfer t WHERE t.PropNum = :p1) "
                       "AS transfer, "
                       "(SELECT COALESCE(MAX(r.Serial), 0) FROM tbFAAssetRepair r WHERE r.PropNum = :p2 "
                       "AND COALESCE(r.Posted, 0) = 1) AS repair, "
                       "(SELECT COUNT(*) FROM tbFAAssetManager a WHERE a.PropNum = :p3 AND a.TransType IS NULL "
                       "AND a.isRepair = 1) AS underRepair"),
        {{QStringLiteral(":p1"), asset}, {QStringLiteral(":p2"), asset}, {QStringLiteral(":p3"), asset}});
    return {now.value(0, QStringLiteral("transfer")).toLongLong(), now.value(0, QStringLiteral("repair")).toLongLong(),
            now.value(0, QStringLiteral("underRepair")).toLongLong() > 0};
}

// An outside job still at the vendor: not received, or linked by the save of
// a report that enters its job order by hand and is not posted yet (the link
// reads received, but the report's post is what receives it).
bool anOutsideJobIsOut(Database& db, const QString& asset) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetRepair r WHERE ") + kOutsideJobOfAsset +
                         QStringLiteral("AND (COALESCE(r.Post_RR, 0) = 0 OR (r.ReceivedBy IS NULL AND EXISTS "
                                        "(SELECT 1 FROM tbFACAHeader h WHERE h.CANum = r.RR AND ") +
                         kReceivingReport +
                         QStringLiteral(" AND COALESCE(h.CAStatus, '') NOT IN ('2', '3'))))"),
                     {{QStringLiteral(":p"), asset}})
               .toLongLong() > 0;
}

void putUnderRepair(Database& db, const QString& asset) {
    db.exec(QStringLiteral("UPDATE tbFAAssetManager SET isRepair = 1 WHERE PropNum = :p "
                           "AND TransType IS NULL AND COALESCE(isRepair, 0) = 0"),
            {{QStringLiteral(":p"), asset}});
}

}  // namespace

// ---- Order lines -------------------------------------------------------------

QString standingReportLines() {
    return QStringLiteral("FROM tbFACADetail d JOIN tbFACAHeader h ON h.CANum = d.CANum AND ") + kReceivingReport +
           QStringLiteral(" WHERE COALESCE(d.RTNum, '') = '' AND h.CAStatus <> '2' ");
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

qint64 jobOfLine(Database& db, const QString& lineKey) {
    return db.scalar(QStringLiteral("SELECT COALESCE(RepairSerial, 0) FROM tbFAPODetail WHERE POSequence = :s"),
                     {{QStringLiteral(":s"), lineKey.trimmed()}})
        .toLongLong();
}

QString lineTakenRefusal(Database& db, const QString& lineKey, const QString& heldApartFrom) {
    const RowSet line = db.query(
        QStringLiteral("SELECT p.PONum, p.RepairSerial, r.Post_RR, r.RR, r.ReceivedBy, "
                       "(SELECT g.CANum FROM tbFAJobGivenBack g WHERE g.PONum = p.PONum AND g.Serial = p.RepairSerial "
                       "LIMIT 1) AS givenBackBy, "
                       "(SELECT d.CANum ") +
            standingReportLines() +
            QStringLiteral("AND d.POSequence = p.POSequence AND d.CANum <> :n ORDER BY d.CANum LIMIT 1) AS heldBy "
                           "FROM tbFAPODetail p LEFT JOIN tbFAAssetRepair r ON r.Serial = p.RepairSerial "
                           "WHERE p.POSequence = :s AND p.RepairSerial IS NOT NULL"),
        {{QStringLiteral(":n"), heldApartFrom.trimmed()}, {QStringLiteral(":s"), lineKey.trimmed()}});
    if (line.isEmpty()) return {};
    const QString order = line.text(0, QStringLiteral("PONum")).trimmed();
    const qint64 serial = line.value(0, QStringLiteral("RepairSerial")).toLongLong();
    // Received by that report's post, or only on it: saved (or linked by
    // the save of a job order entered by hand), not posted.
    const QString receivedBy = line.text(0, QStringLiteral("ReceivedBy")).trimmed();
    const auto takenBy = [&](const QString& report) {
        const QString text =
            !receivedBy.isEmpty() && report == receivedBy
                ? QStringLiteral("Repair %1 of job order %2 was received on receiving report %3 meanwhile. "
                                 "Nothing was saved.")
                : QStringLiteral("Repair %1 of job order %2 is on receiving report %3. Nothing was saved.");
        return text.arg(serial).arg(order, report);
    };
    if (flag(line.value(0, QStringLiteral("Post_RR")))) return takenBy(line.text(0, QStringLiteral("RR")).trimmed());
    if (!heldApartFrom.trimmed().isEmpty() && !line.isNull(0, QStringLiteral("heldBy")))
        return takenBy(line.text(0, QStringLiteral("heldBy")).trimmed());
    if (!line.isNull(0, QStringLiteral("givenBackBy")))
        return QStringLiteral("Repair %1 of job order %2 was given back to be ordered anew when receiving report "
                              "%3 was cancelled. Nothing was saved.")
            .arg(serial)
            .arg(order, line.text(0, QStringLiteral("givenBackBy")).trimmed());
    return {};
}

// ---- Job orders ------------------------------------------------------------------

QString orderPosted(Database& db, const QString& order) {
    const QString num = order.trimmed();
    if (!isJobOrder(db, num)) return {};
    Transaction tx(db);
    holdRegister(db);
    const Params key{{QStringLiteral(":o"), num}};

    // Lines stored before lines held their jobs take jobs of their asset that
    // this order holds or that are free (no line of an order that is not
    // cancelled holds them, but for one they were given back from), as a set
    // per asset: first every line whose text names exactly one of them takes
    // it, where no other such line names it; then the other lines, oldest
    // first, take the jobs left, oldest first. A line whose text names jobs
    // of its asset none of which it may take was imported for a job that has
    // gone elsewhere since: the post is refused, naming where.
    struct Unpaired {
        QString key, asset;
        QList<qint64> jobs, named;
    };
    QList<Unpaired> unpaired;
    {
        const RowSet rows = db.query(QStringLiteral("SELECT POSequence, PropNum FROM tbFAPODetail WHERE PONum = :o "
                                                    "AND IsFree = 0 AND RepairSerial IS NULL "
                                                    "AND COALESCE(PropNum, '') <> ''") +
                                         kStoredOrder,
                                     key);
        for (int i = 0; i < rows.size(); ++i)
            unpaired.append({rows.text(i, QStringLiteral("POSequence")),
                             rows.text(i, QStringLiteral("PropNum")).trimmed(), {}, {}});
    }
    QHash<qint64, int> namers;
    for (Unpaired& line : unpaired) {
        const RowSet jobs = db.query(
            QStringLiteral("SELECT r.Serial, CASE WHEN ") + lineNamesJob(QStringLiteral("p"), QStringLiteral("r")) +
                QStringLiteral(" THEN 1 ELSE 0 END AS named "
                               "FROM tbFAAssetRepair r JOIN tbFAPODetail p ON p.POSequence = :s WHERE ") +
                kOutsideJobOfAsset +
                QStringLiteral("AND COALESCE(r.Post_RR, 0) = 0 AND (COALESCE(r.PO, '') = '' OR r.PO = :o) "
                               "AND NOT EXISTS (SELECT 1 FROM tbFAPODetail q JOIN tbFAPOHeader qh ON qh.PONum = q.PONum "
                               "WHERE q.RepairSerial = r.Serial AND qh.POStatus <> '2' AND NOT EXISTS "
                               "(SELECT 1 FROM tbFAJobGivenBack g WHERE g.PONum = q.PONum AND g.Serial = q.RepairSerial)) "
                               "ORDER BY r.Serial"),
            {{QStringLiteral(":s"), line.key}, {QStringLiteral(":p"), line.asset}, {QStringLiteral(":o"), num}});
        for (int r = 0; r < jobs.size(); ++r) {
            const qint64 serial = jobs.value(r, QStringLiteral("Serial")).toLongLong();
            line.jobs << serial;
            if (flag(jobs.value(r, QStringLiteral("named")))) line.named << serial;
        }
        if (line.named.size() == 1) ++namers[line.named.first()];
    }
    QHash<QString, qint64> pairs;
    QSet<qint64> taken;
    for (const Unpaired& line : unpaired)
        if (line.named.size() == 1 && namers.value(line.named.first()) == 1) {
            pairs.insert(line.key, line.named.first());
            taken.insert(line.named.first());
        }
    for (const Unpaired& line : unpaired) {
        if (pairs.contains(line.key)) continue;
        if (line.named.isEmpty()) {
            const QString refusal = namedJobElsewhere(db, num, line.key, line.asset);
            if (!refusal.isEmpty()) return refusal;
        }
        for (qint64 serial : line.jobs)
            if (!taken.contains(serial)) {
                pairs.insert(line.key, serial);
                taken.insert(serial);
                break;
            }
    }
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
        db.exec(QStringLiteral("UPDATE tbFAPODetail SET RepairSerial = :j WHERE POSequence = :s"),
                {{QStringLiteral(":j"), it.value()}, {QStringLiteral(":s"), it.key()}});

    // Each line's job: already this order's, or free to be linked to it.
    const RowSet lines = db.query(
        QStringLiteral(
            "SELECT p.PropNum AS lineAsset, p.RepairSerial, r.Serial AS job, r.PropNum AS jobAsset, r.RepairType, "
            "r.Posted, r.Cancelled, COALESCE(r.PO, '') AS PO, r.Post_PO, r.Post_RR, r.RR, r.ReceivedBy, "
            "(SELECT COUNT(*) FROM tbFAPODetail q WHERE q.PONum = p.PONum AND q.RepairSerial = p.RepairSerial) "
            "AS linesOfJob, "
            "CASE WHEN EXISTS (SELECT 1 FROM tbFACADetail c WHERE c.CANum = r.RR AND c.RepairSerial = r.Serial "
            "AND COALESCE(c.POSequence, '') = '' AND COALESCE(c.RTNum, '') = '') THEN 1 ELSE 0 END AS byHand "
            "FROM tbFAPODetail p LEFT JOIN tbFAAssetRepair r ON r.Serial = p.RepairSerial "
            "WHERE p.PONum = :o AND p.IsFree = 0 AND p.RepairSerial IS NOT NULL "
            "ORDER BY LENGTH(p.POSequence), p.POSequence"),
        key);
    QList<qint64> toLink;
    for (int i = 0; i < lines.size(); ++i) {
        const qint64 serial = lines.value(i, QStringLiteral("RepairSerial")).toLongLong();
        const QString asset = lines.isNull(i, QStringLiteral("jobAsset"))
                                  ? lines.text(i, QStringLiteral("lineAsset")).trimmed()
                                  : lines.text(i, QStringLiteral("jobAsset")).trimmed();
        if (lines.value(i, QStringLiteral("linesOfJob")).toLongLong() > 1)
            return postRefusal(num, serial, asset, QStringLiteral("is on two of its lines"));
        const QString heldBy = lines.text(i, QStringLiteral("PO")).trimmed();
        const bool received = flag(lines.value(i, QStringLiteral("Post_RR")));
        const bool linked = flag(lines.value(i, QStringLiteral("Post_PO")));
        if (!lines.isNull(i, QStringLiteral("job")) && linked && heldBy == num &&
            (!received || !flag(lines.value(i, QStringLiteral("byHand")))))
            continue;   // this order's already, waiting or received on its line
        if (received)
            return postRefusal(num, serial, asset,
                               (lines.isNull(i, QStringLiteral("ReceivedBy"))
                                    ? QStringLiteral("is on receiving report %1")
                                    : QStringLiteral("was received on receiving report %1"))
                                   .arg(lines.text(i, QStringLiteral("RR")).trimmed()));
        if (linked && !heldBy.isEmpty() && heldBy != num)
            return postRefusal(num, serial, asset, QStringLiteral("is on job order %1").arg(heldBy));
        if (lines.isNull(i, QStringLiteral("job")) ||
            lines.text(i, QStringLiteral("RepairType")).trimmed() != QLatin1String("1") ||
            !flag(lines.value(i, QStringLiteral("Posted"))) || flag(lines.value(i, QStringLiteral("Cancelled"))))
            return postRefusal(num, serial, asset,
                               QStringLiteral("is no longer an outside repair waiting for a job order"));
        toLink << serial;
    }
    for (qint64 serial : toLink) {
        const Params job{{QStringLiteral(":o"), num}, {QStringLiteral(":s"), serial}};
        db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET PO = :o, Post_PO = 1, Post_PODate = :at WHERE Serial = :s"),
                {{QStringLiteral(":o"), num}, {QStringLiteral(":at"), db.serverNow()}, {QStringLiteral(":s"), serial}});
        // A job linked anew is the line's to be received again.
        db.exec(QStringLiteral("DELETE FROM tbFAJobGivenBack WHERE PONum = :o AND Serial = :s"), job);
    }
    // A line dropped by an edit an older version saved: its job goes (the
    // save gives it back now).
    giveBackJobsOnNoLine(db, num);
    markLinesOfOrder(db, num);
    tx.commit();
    return {};
}

void holdForOrderEdit(Database& db) { holdRegister(db); }

void orderSaved(Database& db, const QString& order) {
    Transaction tx(db);
    holdRegister(db);
    giveBackJobsOnNoLine(db, order.trimmed());
    tx.commit();
}

void orderUnposted(Database& db, const QString& order) {
    const QString num = order.trimmed();
    Transaction tx(db);
    if (isJobOrder(db, num)) {
        holdRegister(db);
        // A line whose job a report's cancel gave back may take it again at
        // the order's next post.
        db.exec(QStringLiteral("DELETE FROM tbFAJobGivenBack WHERE PONum = :o"), {{QStringLiteral(":o"), num}});
    }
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

QString handEnteredRefusal(Database& db, qint64 serial, const QString& report) {
    const QString number = report.trimmed();
    const RowSet job = db.query(QStringLiteral("SELECT COALESCE(PO, '') AS PO, Post_PO, COALESCE(RR, '') AS RR, Post_RR, "
                                               "ReceivedBy FROM tbFAAssetRepair WHERE Serial = :s"),
                                {{QStringLiteral(":s"), serial}});
    if (job.isEmpty()) return {};
    // Received by another report's post, or linked to another report that
    // entered it by hand and is not posted yet.
    const QString linkedTo = job.text(0, QStringLiteral("RR")).trimmed();
    if (flag(job.value(0, QStringLiteral("Post_RR"))) && (number.isEmpty() || linkedTo != number))
        return (job.isNull(0, QStringLiteral("ReceivedBy"))
                    ? QStringLiteral("Repair %1 is on receiving report %2. Nothing was saved.")
                    : QStringLiteral("Repair %1 was received on receiving report %2. Nothing was saved."))
            .arg(serial)
            .arg(linkedTo);
    const QVariant other =
        db.scalar(QStringLiteral("SELECT d.CANum ") + standingReportLines() +
                      QStringLiteral("AND d.RepairSerial = :s AND d.CANum <> :n ORDER BY d.CANum LIMIT 1"),
                  {{QStringLiteral(":s"), serial}, {QStringLiteral(":n"), number}});
    if (!other.isNull())
        return QStringLiteral("Repair %1 is on receiving report %2. Nothing was saved.")
            .arg(serial)
            .arg(other.toString().trimmed());
    const QString order = job.text(0, QStringLiteral("PO")).trimmed();
    if (flag(job.value(0, QStringLiteral("Post_PO"))) && !order.isEmpty() && !flag(job.value(0, QStringLiteral("Post_RR"))))
        return QStringLiteral("Repair %1 is on job order %2: receive it from that job order. Nothing was saved.")
            .arg(serial)
            .arg(order);
    return {};
}

bool jobExists(Database& db, qint64 serial) {
    return !db.query(QStringLiteral("SELECT 1 FROM tbFAAssetRepair WHERE Serial = :s"), {{QStringLiteral(":s"), serial}})
                .isEmpty();
}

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

QString receivedOnAnotherReport(Database& db, const QString& report, const std::optional<QList<qint64>>& jobs) {
    const QString number = report.trimmed();
    QList<qint64> held;
    if (jobs) {
        held = *jobs;
    } else {
        const RowSet lines = db.query(QStringLiteral("SELECT RepairSerial FROM tbFACADetail WHERE CANum = :n "
                                                     "AND COALESCE(RTNum, '') = '' AND RepairSerial IS NOT NULL "
                                                     "ORDER BY LENGTH(CASequence), CASequence"),
                                      {{QStringLiteral(":n"), number}});
        for (int i = 0; i < lines.size(); ++i) held << lines.value(i, 0).toLongLong();
    }
    for (qint64 serial : held) {
        if (serial == 0) continue;
        const RowSet job = db.query(QStringLiteral("SELECT COALESCE(PO, '') AS PO, ReceivedBy FROM tbFAAssetRepair "
                                                   "WHERE Serial = :s AND ReceivedBy IS NOT NULL AND ReceivedBy <> :n"),
                                    {{QStringLiteral(":s"), serial}, {QStringLiteral(":n"), number}});
        if (!job.isEmpty())
            return QStringLiteral("Repair %1 of job order %2 was received on receiving report %3. Take its line off "
                                  "this report, or cancel this report.")
                .arg(serial)
                .arg(job.text(0, QStringLiteral("PO")).trimmed(), job.text(0, QStringLiteral("ReceivedBy")).trimmed());
    }
    return {};
}

Receipt receive(Database& db, const QString& report, const QString& order, const QString& lineAsset, qint64 serial,
                const QDate& ledgerDate) {
    QString asset = lineAsset.trimmed();
    if (serial != 0) {
        const QVariant jobAsset = db.scalar(QStringLiteral("SELECT COALESCE(PropNum, '') FROM tbFAAssetRepair WHERE Serial = :s"),
                                            {{QStringLiteral(":s"), serial}});
        if (jobAsset.isNull()) return Receipt::NotWaiting;
        asset = jobAsset.toString().trimmed();
    } else if (asset.isEmpty()) {
        // A line of no job and no asset has nothing of its own to receive.
        return Receipt::Received;
    }
    const Params receipt{{QStringLiteral(":rr"), report}, {QStringLiteral(":p"), asset}, {QStringLiteral(":s"), serial}};
    if (!db.query(QStringLiteral("SELECT 1 FROM tbFARepairJobReceipt WHERE CANum = :rr AND PropNum = :p AND Serial = :s"),
                  receipt)
             .isEmpty())
        return Receipt::AlreadyThere;
    // The asset as the receipt finds it: its newest transfer and repair (a
    // later one moves it on) and its repair mark.
    const AssetNow now = assetNow(db, asset);
    if (serial != 0) {
        // The line's own job: on the line's order, or linked to this report
        // by its save (a job order entered by hand).
        const qint64 received = db.exec(
            QStringLiteral("UPDATE tbFAAssetRepair SET Post_RR = 1, RR = :rr, Post_RRDate = :d, ReceivedBy = :rr2 "
                           "WHERE Serial = :s AND ReceivedBy IS NULL "
                           "AND ((COALESCE(Post_RR, 0) = 0 AND PO = :po) OR (Post_RR = 1 AND RR = :rr3))"),
            {{QStringLiteral(":rr"), report},
             {QStringLiteral(":d"), datetext::toStored(ledgerDate)},
             {QStringLiteral(":rr2"), report},
             {QStringLiteral(":s"), serial},
             {QStringLiteral(":po"), order},
             {QStringLiteral(":rr3"), report}});
        if (received == 0) return Receipt::NotWaiting;
    }
    // Off repair only when no outside job of the asset is still out; an open
    // in-house repair ends here too.
    const bool tookOff = now.underRepair && !anOutsideJobIsOut(db, asset);
    if (tookOff)
        db.exec(QStringLiteral("UPDATE tbFAAssetManager SET isRepair = 0 WHERE PropNum = :p AND TransType IS NULL"),
                {{QStringLiteral(":p"), asset}});
    db.exec(QStringLiteral("INSERT INTO tbFARepairJobReceipt (CANum, PropNum, Serial, TookOffRepair, AfterTransfer, "
                           "AfterRepair) VALUES (:rr, :p, :s, :off, :t, :r)"),
            {{QStringLiteral(":rr"), report},
             {QStringLiteral(":p"), asset},
             {QStringLiteral(":s"), serial},
             {QStringLiteral(":off"), tookOff ? 1 : 0},
             {QStringLiteral(":t"), now.transfer},
             {QStringLiteral(":r"), now.repair}});
    return Receipt::Received;
}

void takeBack(Database& db, const QString& report, Correction how, const HeldJobs& kept) {
    const QString number = report.trimmed();
    const bool cancel = how == Correction::Cancel;
    const QSet<qint64> keptJobs(kept.jobs.cbegin(), kept.jobs.cend());

    // What the report's posts received; a receipt made through a line that
    // holds another job (kept from before lines held their jobs) goes with
    // that line.
    const RowSet receipts =
        db.query(QStringLiteral("SELECT PropNum, Serial, LineSerial, TookOffRepair, AfterTransfer, AfterRepair "
                                "FROM tbFARepairJobReceipt WHERE CANum = :n ORDER BY PropNum, Serial"),
                 {{QStringLiteral(":n"), number}});
    for (int i = 0; i < receipts.size(); ++i) {
        const QString asset = receipts.text(i, QStringLiteral("PropNum")).trimmed();
        const qint64 serial = receipts.value(i, QStringLiteral("Serial")).toLongLong();
        const bool throughAnotherLine = !receipts.isNull(i, QStringLiteral("LineSerial"));
        const bool lineKept =
            serial != 0 ? keptJobs.contains(serial) ||
                              (throughAnotherLine &&
                               keptJobs.contains(receipts.value(i, QStringLiteral("LineSerial")).toLongLong()))
                        : kept.assetsWithoutJob.contains(asset);
        if (!cancel && lineKept) continue;
        // Only a repair or transfer posted after the receipt moves the asset
        // on; the receipt then stands as it is.
        const bool movedOn =
            db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM tbFAAssetRepair WHERE PropNum = :p "
                                     "AND Serial > :s AND COALESCE(Posted, 0) = 1) + "
                                     "(SELECT COUNT(*) FROM tbFAAssetTransfer WHERE PropNum = :p2 "
                                     "AND Serial > :t AND COALESCE(Posted, 0) = 1)"),
                      {{QStringLiteral(":p"), asset},
                       {QStringLiteral(":s"), receipts.value(i, QStringLiteral("AfterRepair")).toLongLong()},
                       {QStringLiteral(":p2"), asset},
                       {QStringLiteral(":t"), receipts.value(i, QStringLiteral("AfterTransfer")).toLongLong()}})
                .toLongLong() > 0;
        if (movedOn) continue;
        const Params job{{QStringLiteral(":s"), serial}, {QStringLiteral(":n"), number}};
        if (serial != 0) {
            // The job is out again, and its asset under repair.
            putUnderRepair(db, asset);
            // A job its order's line holds stays on that order after an
            // edit; a cancel gives it back to be ordered anew, the line
            // staying received while the order stays posted. A job the
            // report linked by hand goes back as it was before the link.
            const bool onOrderLine =
                !db.query(QStringLiteral("SELECT 1 FROM tbFAAssetRepair r JOIN tbFAPODetail p ON p.PONum = r.PO "
                                         "AND p.RepairSerial = r.Serial WHERE r.Serial = :s"),
                          {{QStringLiteral(":s"), serial}})
                     .isEmpty();
            if (!onOrderLine) {
                db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET ") + kNoOrder + QStringLiteral(", ") + kNoReport +
                            QStringLiteral(" WHERE Serial = :s AND ReceivedBy = :n"),
                        job);
            } else if (cancel) {
                db.exec(QStringLiteral("INSERT INTO tbFAJobGivenBack (PONum, PropNum, Serial, CANum) "
                                       "SELECT j.PO, j.PropNum, j.Serial, :n FROM tbFAAssetRepair j "
                                       "WHERE j.Serial = :s AND j.ReceivedBy = :n2 AND NOT EXISTS "
                                       "(SELECT 1 FROM tbFAJobGivenBack g WHERE g.PONum = j.PO "
                                       "AND g.PropNum = j.PropNum AND g.Serial = j.Serial)"),
                        {{QStringLiteral(":n"), number}, {QStringLiteral(":s"), serial}, {QStringLiteral(":n2"), number}});
                db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET ") + kNoOrder + QStringLiteral(", ") + kNoReport +
                            QStringLiteral(" WHERE Serial = :s AND ReceivedBy = :n"),
                        job);
            } else {
                db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET ") + kNoReport +
                            QStringLiteral(" WHERE Serial = :s AND ReceivedBy = :n"),
                        job);
            }
        } else if (flag(receipts.value(i, QStringLiteral("TookOffRepair")))) {
            // A receipt of no job puts back the mark it took.
            putUnderRepair(db, asset);
        }
        db.exec(QStringLiteral("DELETE FROM tbFARepairJobReceipt WHERE CANum = :n AND PropNum = :p AND Serial = :s"),
                {{QStringLiteral(":n"), number}, {QStringLiteral(":p"), asset}, {QStringLiteral(":s"), serial}});
        // The order line that holds the job is no line of this report: it is
        // marked here.
        if (throughAnotherLine) markWhere(db, QStringLiteral("RepairSerial = :s"), {{QStringLiteral(":s"), serial}});
    }

    // The jobs the report only linked (a job order entered by hand, saved and
    // not posted) go back as they were before the link. An outside job is out
    // again, so its asset stands under repair: while the job read received,
    // another job's receipt may have taken the asset off repair.
    const RowSet links = db.query(
        QStringLiteral("SELECT Serial, PropNum, CASE WHEN RepairType = '1' AND COALESCE(Posted, 0) = 1 "
                       "AND COALESCE(Cancelled, 0) = 0 THEN 1 ELSE 0 END AS outside "
                       "FROM tbFAAssetRepair WHERE RR = :n AND ReceivedBy IS NULL"),
        {{QStringLiteral(":n"), number}});
    for (int i = 0; i < links.size(); ++i) {
        const qint64 serial = links.value(i, QStringLiteral("Serial")).toLongLong();
        if (!cancel && keptJobs.contains(serial)) continue;
        db.exec(QStringLiteral("UPDATE tbFAAssetRepair SET ") + kNoOrder + QStringLiteral(", ") + kNoReport +
                    QStringLiteral(" WHERE Serial = :s AND RR = :n AND ReceivedBy IS NULL"),
                {{QStringLiteral(":s"), serial}, {QStringLiteral(":n"), number}});
        if (flag(links.value(i, QStringLiteral("outside"))))
            putUnderRepair(db, links.text(i, QStringLiteral("PropNum")).trimmed());
    }
}

}  // namespace fa::order_receipts
