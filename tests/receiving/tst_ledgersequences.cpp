// Every order of a few steps on two assets, the ledgers read after each one.
//
// Two assets out at a vendor for repair, their jobs on two job orders and
// received on two reports; beside them a purchase order of two lines and a
// job order entered by hand, each line received on a report of its own.
// Every sequence of up to a few steps of a small vocabulary is played as the
// windows play it (a step the program refuses is passed over and counted),
// and after every step the repair ledger, the register, the order lines and
// the job-order pick list are read and held against the rules of repair jobs
// (Rule below).
//
// Sequences share their prefixes: each step runs inside a savepoint of the
// step before it, rolled back once every continuation is played. A step that
// changes nothing is not continued (its continuations are those of the
// sequence without it), and neither is one that reaches a state already
// played with as many steps left. The test fails with every breach a step
// brings (one that stood before the step is not counted again), each with
// the shortest sequence that shows it, written as a row of
// aSequenceKeepsTheLedgersTrue, which plays it alone.
//
// The sequences are shared out among the test's entries by their first step
// (FA_SEQUENCE_PART of FA_SEQUENCE_PARTS), so that each entry stays short.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "../orders/RegisterFixture.h"
#include "PostingFixture.h"
#include "TestDatabase.h"
#include "orders/PurchaseOrders.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"
#include "register/AssetRepairs.h"
#include "register/AssetTransfers.h"

#ifndef FA_SEQUENCE_PART
#define FA_SEQUENCE_PART 1
#define FA_SEQUENCE_PARTS 1
#endif

using namespace fa;

namespace {

const QDate kDay(2024, 5, 2);
const QString kVendor = QStringLiteral("SUP1");
const QString kUser = QStringLiteral("E100");
const QStringList kAssets{QStringLiteral("JP-1"), QStringLiteral("JP-2")};

// ---- The rules ------------------------------------------------------------------

enum class Rule { UnderRepair, ReceivedBy, Offered, LineReceived, ReceivedOnce, TakenBack, StepFailed };

QString ruleText(Rule r) {
    switch (r) {
        case Rule::UnderRepair:
            return QStringLiteral("an asset with an outside job out stands under repair");
        case Rule::ReceivedBy:
            return QStringLiteral(
                "no job reads received by a report that is cancelled or no longer holds its line, unless the asset "
                "moved on (a repair or transfer was posted) after that receipt");
        case Rule::Offered:
            return QStringLiteral(
                "every outside job not received is offered by the job-order pick list or held by a job order that "
                "is not cancelled and still lists its asset");
        case Rule::LineReceived:
            return QStringLiteral(
                "a line of a posted order reads received (is not offered for receiving) exactly while a report that "
                "is not cancelled holds it, or, a job-order line, while the job it received stays closed or was given "
                "back to be ordered anew");
        case Rule::ReceivedOnce:
            return QStringLiteral(
                "no job is received twice: only a post receives, a receipt never passes from one report to another, "
                "and no post receives a line whose job another report closed or that was given back");
        case Rule::TakenBack:
            return QStringLiteral(
                "taking a receipt back (a cancel, an edit dropping its line) puts back what its post did to the "
                "repair mark: under repair again where the post took the asset off and nothing moved it on since; "
                "anywhere else as it stood, unless a job came out again");
        case Rule::StepFailed:
            return QStringLiteral("a step does its work or is refused, without an error");
    }
    return {};
}

struct Breach {
    Rule rule;
    QString detail;
};

// ---- The ledgers as one step leaves them ----------------------------------------------------

struct Job {
    qint64 serial = 0;
    QString asset, order, receivedBy;   // order: PO; receivedBy: RR of a received job
    bool outside = false, live = false, received = false;
    // Posted, not cancelled, outside, not received: still with the vendor.
    bool out() const { return outside && live && !received; }
};

struct OrderLineRow {
    QString order, key, asset;   // asset: "" for a line typed by hand
    int position = 0;            // 1, 2 ... in the order's stored order
    bool received = false;       // IsWithCA
};

struct ReportLineRow {
    QString report, orderLine, asset, order;
    bool jobLine = false;
};

struct Ledgers {
    QVector<Job> jobs;
    QMap<QString, bool> underRepair;       // asset -> its repair mark
    QMap<QString, QString> reportStatus;   // number -> CAStatus
    QVector<ReportLineRow> reportLines;
    QMap<QString, QString> orderStatus;   // number -> POStatus
    QVector<OrderLineRow> orderLines;
    QSet<qint64> offered;   // spFA_LoadJO_List of outside repairs
    QByteArray state;       // everything a later step may read, as text

    const Job* job(qint64 serial) const {
        for (const Job& j : jobs)
            if (j.serial == serial) return &j;
        return nullptr;
    }
    bool anyOut(const QString& asset) const {
        return std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.asset == asset && j.out(); });
    }
    bool standing(const QString& report) const {
        return reportStatus.contains(report) && reportStatus.value(report) != receiving::kStatusCancelled;
    }
    // Whether a standing report holds the order line `key`.
    bool standingHolds(const QString& key) const {
        return std::any_of(reportLines.begin(), reportLines.end(),
                           [&](const ReportLineRow& l) { return l.orderLine == key && standing(l.report); });
    }
    bool holdsJobLine(const QString& report, const QString& order, const QString& asset) const {
        return std::any_of(reportLines.begin(), reportLines.end(), [&](const ReportLineRow& l) {
            return l.report == report && l.jobLine && l.order == order && l.asset == asset;
        });
    }
    QStringList jobLineAssets(const QString& report) const {
        QStringList assets;
        for (const ReportLineRow& l : reportLines)
            if (l.report == report && l.jobLine && !l.asset.isEmpty() && !assets.contains(l.asset)) assets << l.asset;
        return assets;
    }
    bool orderLists(const QString& order, const QString& asset) const {
        return std::any_of(orderLines.begin(), orderLines.end(),
                           [&](const OrderLineRow& l) { return l.order == order && l.asset == asset; });
    }
};

// ---- What a sequence has done, beside the database ----------------------------------------------

struct Receipt {
    QString report, order, asset;
    int at = 0;   // the step that received the job
};

struct Path {
    QStringList steps;                // the names of the steps played
    QMap<QString, QString> numbers;   // "RR-1", "JO-2" ... -> the number stored
    QMap<QString, int> lastMove;      // asset -> the step that last repaired or transferred it
    QMap<qint64, Receipt> receipts;   // job -> its receipt, while it reads received
    std::set<std::tuple<qint64, QString, QString>> everReceived;   // (job, order, asset) of every receipt
    std::map<std::pair<QString, QString>, int> tookOff;            // (report, asset) -> its post that took it off
    QString made;                                                  // the report or order the last step made

    bool movedSince(const QString& asset, int at) const { return lastMove.value(asset, -1) > at; }
    // The name of a stored report or order number: reports and orders are
    // numbered apart, so one number may name both.
    QString label(const QString& number, bool report) const {
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
            if (it.value() == number && it.key().startsWith(QLatin1String("RR-")) == report) return it.key();
        return number.isEmpty() ? QStringLiteral("none") : number;
    }
    QStringList labelled(const QString& prefix) const {
        QStringList out;
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
            if (it.key().startsWith(prefix)) out << it.key();
        return out;
    }
    QString nextLabel(const QString& prefix) const { return prefix + QString::number(labelled(prefix).size() + 1); }
    QStringList storedNumbers(const QStringList& prefixes) const {
        QStringList out;
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
            for (const QString& p : prefixes)
                if (it.key().startsWith(p)) out << it.value();
        return out;
    }
    // The facts a later check reads, with the step numbers made relative.
    QByteArray state() const {
        QStringList parts;
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) parts << it.key() + '=' + it.value();
        for (auto it = receipts.cbegin(); it != receipts.cend(); ++it)
            parts << QStringLiteral("r%1 %2 %3 %4 %5")
                         .arg(it.key())
                         .arg(it->report, it->order, it->asset)
                         .arg(movedSince(it->asset, it->at));
        for (const auto& [job, order, asset] : everReceived)
            parts << QStringLiteral("e%1 %2 %3").arg(job).arg(order, asset);
        for (const auto& [key, at] : tookOff)
            parts << QStringLiteral("t %1 %2 %3").arg(key.first, key.second).arg(movedSince(key.second, at));
        return parts.join('\n').toUtf8();
    }
};

// ---- Reading the ledgers ------------------------------------------------------------------------

// ":p0, :p1 ..." bound to `values` in `params`.
QString boundList(const QStringList& values, const QString& prefix, Params& params) {
    QStringList names;
    for (int i = 0; i < values.size(); ++i) {
        names << QStringLiteral(":%1%2").arg(prefix).arg(i);
        params.append({names.last(), values[i]});
    }
    return names.isEmpty() ? QStringLiteral("''") : names.join(QStringLiteral(", "));
}

bool flag(const QVariant& v) { return v.toString().trimmed().toLongLong() != 0; }

Ledgers readLedgers(Database& db, const Path& p) {
    Ledgers l;
    QStringList state;
    Params assetParams;
    const QString assets = boundList(kAssets, QStringLiteral("a"), assetParams);

    // Every column of the jobs but the times a link was written at.
    const RowSet jobs = db.query(
        QStringLiteral("SELECT * FROM tbFAAssetRepair WHERE PropNum IN (%1) ORDER BY Serial").arg(assets), assetParams);
    for (int r = 0; r < jobs.size(); ++r) {
        Job j;
        j.serial = jobs.value(r, QStringLiteral("Serial")).toLongLong();
        j.asset = jobs.text(r, QStringLiteral("PropNum")).trimmed();
        j.order = jobs.text(r, QStringLiteral("PO")).trimmed();
        j.outside = jobs.text(r, QStringLiteral("RepairType")).trimmed() == QLatin1String("1");
        j.live = flag(jobs.value(r, QStringLiteral("Posted"))) && !flag(jobs.value(r, QStringLiteral("Cancelled")));
        j.received = flag(jobs.value(r, QStringLiteral("Post_RR")));
        j.receivedBy = j.received ? jobs.text(r, QStringLiteral("RR")).trimmed() : QString();
        l.jobs << j;
        QStringList cells;
        for (int c = 0; c < jobs.columnCount(); ++c) {
            const QString column = jobs.columns()[c].toLower();
            if (column != QLatin1String("post_podate") && column != QLatin1String("post_rrdate"))
                cells << jobs.text(r, c);
        }
        state << cells.join('|');
    }

    const RowSet marks = db.query(
        QStringLiteral(
            "SELECT a.PropNum, COALESCE(a.isRepair, 0) AS mark, a.DeptID, a.EmpID, "
            "(SELECT COALESCE(MAX(t.Serial), 0) FROM tbFAAssetTransfer t WHERE t.PropNum = a.PropNum) AS moved "
            "FROM tbFAAssetManager a WHERE a.PropNum IN (%1) AND a.TransType IS NULL ORDER BY a.PropNum")
            .arg(assets),
        assetParams);
    for (int r = 0; r < marks.size(); ++r) {
        l.underRepair.insert(marks.text(r, 0).trimmed(), flag(marks.value(r, 1)));
        state << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(marks.text(r, 0), marks.text(r, 1), marks.text(r, 2), marks.text(r, 3), marks.text(r, 4));
    }

    Params orderParams;
    const QString orders =
        boundList(p.storedNumbers({QStringLiteral("JO-"), QStringLiteral("PO-")}), QStringLiteral("o"), orderParams);
    const RowSet headers = db.query(
        QStringLiteral("SELECT PONum, POStatus FROM tbFAPOHeader WHERE PONum IN (%1) ORDER BY PONum").arg(orders),
        orderParams);
    for (int r = 0; r < headers.size(); ++r) {
        l.orderStatus.insert(headers.text(r, 0).trimmed(), headers.text(r, 1).trimmed());
        state << headers.text(r, 0) + ' ' + headers.text(r, 1);
    }
    // An order line is known by its order and place: an edit of the order
    // gives its lines new keys.
    QMap<QString, QString> lineNames;
    const RowSet lines = db.query(
        QStringLiteral("SELECT PONum, POSequence, COALESCE(PropNum, '') AS PropNum, ItemID, IsWithCA FROM tbFAPODetail "
                       "WHERE PONum IN (%1) AND IsFree = 0 ORDER BY PONum, LENGTH(POSequence), POSequence")
            .arg(orders),
        orderParams);
    for (int r = 0; r < lines.size(); ++r) {
        OrderLineRow o;
        o.order = lines.text(r, 0).trimmed();
        o.key = lines.text(r, 1).trimmed();
        o.asset = lines.text(r, 2).trimmed();
        o.position =
            (l.orderLines.isEmpty() || l.orderLines.last().order != o.order) ? 1 : l.orderLines.last().position + 1;
        o.received = flag(lines.value(r, 4));
        l.orderLines << o;
        lineNames.insert(o.key, QStringLiteral("%1/%2").arg(o.order).arg(o.position));
        state << QStringLiteral("%1/%2 %3 %4 %5")
                     .arg(o.order)
                     .arg(o.position)
                     .arg(o.asset, lines.text(r, 3))
                     .arg(o.received);
    }

    Params reportParams;
    const QString reports = boundList(p.storedNumbers({QStringLiteral("RR-")}), QStringLiteral("r"), reportParams);
    const RowSet statuses = db.query(
        QStringLiteral("SELECT h.CANum, h.CAStatus, (SELECT COUNT(*) FROM tbFAAssetManager u WHERE u.CANum = h.CANum "
                       "AND u.TransType IS NULL) AS units FROM tbFACAHeader h WHERE h.CANum IN (%1) "
                       "AND COALESCE(h.RTNum, '') = '' ORDER BY h.CANum")
            .arg(reports),
        reportParams);
    for (int r = 0; r < statuses.size(); ++r) {
        l.reportStatus.insert(statuses.text(r, 0).trimmed(), statuses.text(r, 1).trimmed());
        state << statuses.text(r, 0) + ' ' + statuses.text(r, 1) + ' ' + statuses.text(r, 2);
    }
    const RowSet held =
        db.query(QStringLiteral("SELECT CANum, POSequence, RRtype, COALESCE(propNum, '') AS propNum, "
                                "PONum FROM tbFACADetail WHERE CANum IN (%1) AND COALESCE(RTNum, '') = ''")
                     .arg(reports),
                 reportParams);
    QStringList heldState;
    for (int r = 0; r < held.size(); ++r) {
        ReportLineRow rl;
        rl.report = held.text(r, 0).trimmed();
        rl.orderLine = held.text(r, 1).trimmed();
        rl.jobLine = held.text(r, 2).trimmed() == receiving::kLineJobOrder;
        rl.asset = held.text(r, 3).trimmed();
        rl.order = held.text(r, 4).trimmed();
        l.reportLines << rl;
        heldState << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(rl.report, lineNames.value(rl.orderLine, QStringLiteral("gone")), held.text(r, 2),
                              rl.asset, rl.order);
    }
    heldState.sort();
    state << heldState;

    const RowSet offered = db.call(QStringLiteral("spFA_LoadJO_List"), {QStringLiteral("1"), QString()});
    for (int r = 0; r < offered.size(); ++r) l.offered.insert(offered.value(r, 0).toLongLong());

    l.state = state.join('\n').toUtf8();
    return l;
}

// ---- The steps ----------------------------------------------------------------------------------

enum class Act {
    PostReport,
    UnpostReport,
    CancelReport,
    EditReport,
    Receive,
    Transfer,
    InHouseRepair,
    OutsideRepair,
    NewJobOrder,
    PostOrder,
    UnpostOrder,
    CancelOrder,
    EditOrder,
};

struct Step {
    Act act;
    QString subject;   // the report ("RR-1"), order ("JO-1") or asset ("JP-1") acted on
    QString dropped;   // the asset whose line an edit drops

    QString name() const {
        switch (act) {
            case Act::PostReport:
            case Act::PostOrder:
                return QStringLiteral("post ") + subject;
            case Act::UnpostReport:
            case Act::UnpostOrder:
                return QStringLiteral("unpost ") + subject;
            case Act::CancelReport:
            case Act::CancelOrder:
                return QStringLiteral("cancel ") + subject;
            case Act::EditReport:
                return QStringLiteral("edit %1 dropping %2").arg(subject, dropped);
            case Act::EditOrder:
                return QStringLiteral("edit %1 dropping %2 and post").arg(subject, dropped);
            case Act::Receive:
                return QStringLiteral("receive %1 anew").arg(subject);
            case Act::Transfer:
                return QStringLiteral("transfer ") + subject;
            case Act::InHouseRepair:
                return QStringLiteral("in-house repair ") + subject;
            case Act::OutsideRepair:
                return QStringLiteral("outside repair ") + subject;
            case Act::NewJobOrder:
                return QStringLiteral("new job order ") + subject;
        }
        return {};
    }
    bool movesAsset() const { return act == Act::Transfer || act == Act::InHouseRepair || act == Act::OutsideRepair; }
    bool posts() const { return act == Act::PostReport || act == Act::Receive; }
};

struct Outcome {
    enum Kind { Done, Refused, Failed } kind = Done;
    QString why;
};
Outcome done() { return {}; }
Outcome refused(const QString& why) { return {Outcome::Refused, why}; }
Outcome failed(const QString& why) { return {Outcome::Failed, why}; }

QString amountText(const QVariant& stored, int scale = 2) { return Decimal::fromDatabase(stored, scale).toText(); }

// ---- Orders, as the order entry window saves them --------------------------------------------------

// The line of a picked repair job, priced by the clerk.
orders::OrderLine jobOrderLine(Database& db, qint64 serial) {
    const RowSet job = db.call(QStringLiteral("spFA_LoadPO_JO"), {QString::number(serial)});
    orders::OrderLine l =
        orderfixture::line(job.text(0, QStringLiteral("ItemID")), QStringLiteral("1"), QStringLiteral("500"));
    l.rrType = receiving::kLineJobOrder;
    l.uomId = job.text(0, QStringLiteral("UomID"));
    l.requisitionerId = job.text(0, QStringLiteral("RequisitionerID"));
    l.deptId = job.text(0, QStringLiteral("DeptId"));
    l.propNum = job.text(0, QStringLiteral("propNum"));
    return l;
}

// The stored lines of an order as its entry window loads them.
QVector<orders::OrderLine> storedOrderLines(Database& db, const QString& number) {
    const RowSet rows = db.call(QStringLiteral("spFA_LoadPODetail"), {number});
    QVector<orders::OrderLine> lines;
    for (int r = 0; r < rows.size(); ++r) {
        orders::OrderLine l = orderfixture::line(rows.text(r, QStringLiteral("ItemID")),
                                                 amountText(rows.value(r, QStringLiteral("Quantity"))),
                                                 amountText(rows.value(r, QStringLiteral("UnitCost")), 4));
        l.rrType = rows.text(r, QStringLiteral("RRtype")).trimmed();
        l.uomId = rows.text(r, QStringLiteral("UomID"));
        l.requisitionerId = rows.text(r, QStringLiteral("RequisitionerID"));
        l.deptId = rows.text(r, QStringLiteral("DepartmentID"));
        l.propNum = rows.text(r, QStringLiteral("propNum")).trimmed();
        lines << l;
    }
    return lines;
}

// Saves a new order (or the order `editing`) of `lines`; its number, or ""
// with `error` set.
QString saveOrder(Database& db, int type, const QVector<orders::OrderLine>& lines, QString& error,
                  const QString& editing = {}, bool byHand = false) {
    orders::OrderEntry e = orderfixture::order(lines);
    e.poType = type;
    e.isManual = byHand;
    e.supplierId = kVendor;
    if (!editing.isEmpty()) {
        e.mode = orders::Mode::Edit;
        e.number = editing;
    }
    const orders::SaveOutcome out = orders::savePurchaseOrder(db, e);
    if (out.kind == orders::SaveOutcome::Saved) return out.number;
    error = QStringLiteral("order not saved (%1): %2").arg(out.kind).arg(out.error);
    return {};
}

// ---- Receiving reports, as the entry window saves them ---------------------------------------------

receiving::ReportEntry reportEntry(const QString& order, int transType) {
    receiving::ReportEntry e;
    e.caDate = e.ivDate = e.drDate = e.dateReceived = e.warrantyBDate = kDay;
    e.warrantyEDate = kDay.addYears(1);
    e.invoices[0] = QStringLiteral("INV-1");
    e.drNum = QStringLiteral("DR-1");
    e.poNum = order;
    e.totalCost = e.netCost = QStringLiteral("500");
    e.discount = e.vat = e.vatPerc = e.discPerc = e.fixedDiscount = QStringLiteral("0");
    e.userId = kUser;
    e.deliveryStatusId = QStringLiteral("1");
    e.remarks = QStringLiteral("COMPLETE");
    e.supplierId = kVendor;
    e.transType = transType;
    e.lineManual = QStringLiteral("0");
    return e;
}

// A new report receiving the lines `keys` of the posted order `order`: a
// job order's lines as its picker loads them, a purchase order's as its
// list shows them. Its number, or "" with `error` set.
QString saveReceipt(Database& db, const QString& order, const QStringList& keys, QString& error) {
    const bool jobOrder = orders::storedOrderType(db, order) == QLatin1String("2");
    receiving::ReportEntry e = reportEntry(order, jobOrder ? receiving::JobOrder : receiving::Regular);
    for (const QString& key : keys) {
        const RowSet l = jobOrder ? db.call(QStringLiteral("spFA_LoadJO_Data"), {order, key})
                                  : db.query(QStringLiteral("SELECT ItemID, UnitCost, LaborCost AS Laborcost, "
                                                            "RequisitionerID, DepartmentID, '' AS propNum, "
                                                            "'' AS Serial FROM tbFAPODetail WHERE POSequence = :k"),
                                             {{QStringLiteral(":k"), key}});
        receiving::ReportLine r;
        r.poSequence = key;
        r.itemCode = l.text(0, QStringLiteral("ItemID"));
        r.itemDescription = QStringLiteral("ITEM ") + r.itemCode;
        r.uomId = QStringLiteral("PCS");
        r.qtyOrdered = r.qtyReceived = QStringLiteral("1");
        r.unitCost = amountText(l.value(0, QStringLiteral("UnitCost")), 4);
        r.laborCost = amountText(l.value(0, QStringLiteral("Laborcost")));
        r.isFree = QStringLiteral("0");
        r.requisitioner = l.text(0, QStringLiteral("RequisitionerID"));
        r.department = l.text(0, QStringLiteral("DepartmentID"));
        r.rrType = jobOrder ? receiving::kLineJobOrder : receiving::kLineFixedAsset;
        r.propertyNumber = l.text(0, QStringLiteral("propNum")).trimmed();
        r.erfNum = l.text(0, QStringLiteral("Serial"));
        e.lines << r;
    }
    const receiving::SaveOutcome out = receiving::saveReceivingReport(db, e);
    if (out.kind == receiving::SaveOutcome::Saved) return out.number;
    error = QStringLiteral("report not saved (%1): %2").arg(out.kind).arg(out.error);
    return {};
}

// The stored report with its lines but the job-order lines of `dropped`, as
// its entry window saves it after the clerk deleted them; `stored`: how many
// lines it holds now.
receiving::ReportEntry reportWithout(Database& db, const QString& number, const QString& dropped, int& stored) {
    const RowSet header = db.query(QStringLiteral("SELECT PONum, CAClass FROM tbFACAHeader WHERE CANum = :n AND ") +
                                       receiving::receivingRowsOnly(),
                                   {{QStringLiteral(":n"), number}});
    receiving::ReportEntry e =
        reportEntry(header.text(0, QStringLiteral("PONum")), header.text(0, QStringLiteral("CAClass")).toInt());
    e.isNew = false;
    e.number = number;
    const RowSet rows = db.call(QStringLiteral("spFA_LoadCADetails"), {number});
    stored = rows.size();
    for (int r = 0; r < rows.size(); ++r) {
        const auto text = [&](const char* column) { return rows.text(r, QString::fromLatin1(column)); };
        if (text("RRtype").trimmed() == receiving::kLineJobOrder && text("propNum").trimmed() == dropped) continue;
        receiving::ReportLine l;
        l.poSequence = text("POSequence");
        l.rivSequence = text("RIVSequence");
        l.itemCode = text("ItemID");
        l.itemDescription = QStringLiteral("ITEM ") + l.itemCode;
        l.uomId = text("UomID");
        l.qtyOrdered = l.qtyReceived = amountText(rows.value(r, QStringLiteral("Quantity")), 0);
        l.unitCost = amountText(rows.value(r, QStringLiteral("UnitCost")), 4);
        l.laborCost = amountText(rows.value(r, QStringLiteral("TempLaborCost")));
        l.isFree = text("isFree").trimmed();
        l.requisitioner = text("EmpID");
        l.department = text("DeptId");
        l.rrType = text("RRtype").trimmed();
        l.specifications = text("specs");
        l.propertyNumber = text("propNum").trimmed();
        l.erfNum = text("ERFNum");
        e.lines << l;
    }
    return e;
}

Outcome postStored(Database& db, const QString& number) {
    QStringList unitMessages;
    const receiving::PostOutcome out =
        receiving::postReport(db, number, postfixture::context(), [&](const QString& own) { unitMessages << own; });
    if (out.kind == receiving::PostOutcome::Complete) return done();
    if (out.kind == receiving::PostOutcome::Refused) return refused(QStringLiteral("status ") + out.status);
    return failed(QStringLiteral("post ended %1: %2 %3").arg(out.kind).arg(out.error, unitMessages.join(' ')));
}

// ---- Playing a step as its window does -------------------------------------------------------------

// A repair or transfer of `asset` from where it stands, as the asset list's
// windows post them.
Outcome moveAsset(Database& db, Act act, const QString& asset) {
    const std::optional<AssetStanding> now = AssetRepairs::standing(db, asset);
    if (!now) return failed(QStringLiteral("no asset ") + asset);
    const AssetSeen seen{now->underRepair, now->newestRepair};
    if (act == Act::Transfer) {
        const bool fromFirst = now->deptId == QLatin1String("D1");
        AssetTransfers::Transfer t{.propNum = asset,
                                   .deptFrom = now->deptId,
                                   .empFrom = now->empId,
                                   .deptTo = fromFirst ? QStringLiteral("D2") : QStringLiteral("D1"),
                                   .empTo = fromFirst ? QStringLiteral("1002") : QStringLiteral("1001"),
                                   .transferDate = kDay,
                                   .reason = QStringLiteral("MOVED"),
                                   .userId = kUser,
                                   .today = kDay,
                                   .asShown = true};
        return AssetTransfers::postTransfer(db, t).outcome == AssetTransfers::PostOutcome::Posted
                   ? done()
                   : failed(QStringLiteral("transfer not posted"));
    }
    const bool outside = act == Act::OutsideRepair;
    AssetRepairs::Repair r{.propNum = asset,
                           .deptFrom = now->deptId,
                           .empFrom = now->empId,
                           .type = outside ? AssetRepairs::RepairType::JobOrder : AssetRepairs::RepairType::InHouse,
                           .repairedBy = outside ? kVendor : QStringLiteral("D3"),
                           .postedDate = kDay,
                           .findings = QStringLiteral("NOISE"),
                           .userId = kUser,
                           .today = kDay,
                           .seen = seen};
    AssetRepairs::postRepair(db, r);
    return done();
}

// The order window's way to an open order: a posted one is unposted first,
// which it offers only while no standing report names the order.
Outcome openOrder(Database& db, const QString& number) {
    const QString status = registerfixture::orderStatus(db, number).trimmed();
    if (status == orders::kCancelled) return refused(QStringLiteral("cancelled"));
    if (orders::isOpenStatus(status)) return done();
    if (orders::hasLiveReceivingReport(db, number)) return refused(QStringLiteral("a report holds it"));
    if (orders::unpostOrder(db, number) != orders::StatusChange::Done) return failed(QStringLiteral("unpost refused"));
    return done();
}

Outcome play(Database& db, const Step& s, Path& p) {
    const QString number = p.numbers.value(s.subject);
    switch (s.act) {
        case Act::Transfer:
        case Act::InHouseRepair:
        case Act::OutsideRepair:
            return moveAsset(db, s.act, s.subject);

        case Act::PostReport: {
            if (number.isEmpty()) return refused(QStringLiteral("no such report"));
            const receiving::PostedCheck check = receiving::checkPosted(db, number);
            if (check != receiving::PostedCheck::NotPosted && check != receiving::PostedCheck::AlreadyUnposted)
                return refused(QStringLiteral("posted"));
            return postStored(db, number);
        }
        case Act::UnpostReport: {
            if (number.isEmpty() || receiving::checkPosted(db, number) != receiving::PostedCheck::UnpostOffered)
                return refused(QStringLiteral("no unpost offered"));
            const receiving::StatusOutcome out = receiving::unpostReport(db, number);
            return out.kind == receiving::StatusOutcome::Done ? done() : failed(out.error);
        }
        case Act::CancelReport: {
            if (number.isEmpty() || receiving::storedStatus(db, number) == receiving::kStatusCancelled)
                return refused(QStringLiteral("no report to cancel"));
            const receiving::PostedCheck check = receiving::checkPosted(db, number);
            if (check == receiving::PostedCheck::Posted || check == receiving::PostedCheck::StockBooked)
                return refused(QStringLiteral("posted"));
            const receiving::StatusOutcome out =
                receiving::cancelReport(db, number,
                                        check == receiving::PostedCheck::UnpostOffered ? receiving::CancelFrom::Posted
                                                                                       : receiving::CancelFrom::Open);
            if (out.kind == receiving::StatusOutcome::Done) return done();
            return out.kind == receiving::StatusOutcome::Failed ? failed(out.error)
                                                                : refused(QStringLiteral("status ") + out.status);
        }
        case Act::EditReport: {
            // The save refuses a cancelled report whatever the clerk changed.
            if (number.isEmpty() || receiving::storedStatus(db, number) == receiving::kStatusCancelled)
                return refused(QStringLiteral("no report to edit"));
            const receiving::PostedCheck check = receiving::checkPosted(db, number);
            if (check == receiving::PostedCheck::Posted || check == receiving::PostedCheck::StockBooked ||
                check == receiving::PostedCheck::UnpostOffered)
                return refused(QStringLiteral("posted"));
            if (!receiving::bookedRefusal(db, number, receiving::BookedCheck::CancelOrEdit).isEmpty())
                return refused(QStringLiteral("booked"));
            int lines = 0;
            const receiving::ReportEntry e = reportWithout(db, number, s.dropped, lines);
            if (e.lines.size() == lines) return refused(QStringLiteral("no line of ") + s.dropped);
            if (e.lines.isEmpty()) return refused(QStringLiteral("no line would be left"));
            const receiving::SaveOutcome out = receiving::saveReceivingReport(db, e);
            if (out.kind == receiving::SaveOutcome::Saved) return done();
            return out.kind == receiving::SaveOutcome::Failed ? failed(out.error) : refused(out.error);
        }
        case Act::Receive: {
            const RowSet offered = db.call(QStringLiteral("spFA_LoadCA_JO"), {QString()});
            for (int r = 0; r < offered.size(); ++r) {
                if (offered.text(r, QStringLiteral("PropNum")).trimmed() != s.subject) continue;
                QString error;
                const QString saved = saveReceipt(db, offered.text(r, 0).trimmed(),
                                                  {offered.text(r, QStringLiteral("POSequence")).trimmed()}, error);
                if (saved.isEmpty()) return failed(error);
                p.made = p.nextLabel(QStringLiteral("RR-"));
                p.numbers.insert(p.made, saved);
                return postStored(db, saved);
            }
            return refused(QStringLiteral("no job-order line offered"));
        }

        case Act::NewJobOrder: {
            const RowSet offered = db.call(QStringLiteral("spFA_LoadJO_List"), {QStringLiteral("1"), QString()});
            qint64 serial = 0;
            for (int r = 0; r < offered.size(); ++r)
                if (offered.text(r, 1).trimmed() == s.subject &&
                    (serial == 0 || offered.value(r, 0).toLongLong() < serial))
                    serial = offered.value(r, 0).toLongLong();
            if (serial == 0) return refused(QStringLiteral("no job offered"));
            QString error;
            const QString saved = saveOrder(db, 2, {jobOrderLine(db, serial)}, error);
            if (saved.isEmpty()) return failed(error);
            p.made = p.nextLabel(QStringLiteral("JO-"));
            p.numbers.insert(p.made, saved);
            return orders::postOrder(db, saved, kUser) == orders::StatusChange::Done
                       ? done()
                       : failed(QStringLiteral("new order not posted"));
        }
        case Act::PostOrder:
            if (number.isEmpty() || !orders::isOpenStatus(registerfixture::orderStatus(db, number).trimmed()))
                return refused(QStringLiteral("not open"));
            return orders::postOrder(db, number, kUser) == orders::StatusChange::Done
                       ? done()
                       : failed(QStringLiteral("post refused"));
        case Act::UnpostOrder:
            if (number.isEmpty() || registerfixture::orderStatus(db, number).trimmed() != orders::kPosted)
                return refused(QStringLiteral("not posted"));
            if (orders::hasLiveReceivingReport(db, number)) return refused(QStringLiteral("a report holds it"));
            return orders::unpostOrder(db, number) == orders::StatusChange::Done
                       ? done()
                       : failed(QStringLiteral("unpost refused"));
        case Act::CancelOrder: {
            if (number.isEmpty()) return refused(QStringLiteral("no such order"));
            if (const Outcome open = openOrder(db, number); open.kind != Outcome::Done) return open;
            return orders::cancelOrder(db, number, kUser) == orders::StatusChange::Done
                       ? done()
                       : failed(QStringLiteral("cancel refused"));
        }
        case Act::EditOrder: {
            if (number.isEmpty()) return refused(QStringLiteral("no such order"));
            QVector<orders::OrderLine> kept = storedOrderLines(db, number);
            const qsizetype before = kept.size();
            kept.removeIf([&](const orders::OrderLine& l) { return l.propNum == s.dropped; });
            if (kept.size() == before) return refused(QStringLiteral("no line of ") + s.dropped);
            if (kept.isEmpty()) return refused(QStringLiteral("no line would be left"));
            if (const Outcome open = openOrder(db, number); open.kind != Outcome::Done) return open;
            QString error;
            if (saveOrder(db, 2, kept, error, number).isEmpty()) return failed(error);
            return orders::postOrder(db, number, kUser) == orders::StatusChange::Done
                       ? done()
                       : failed(QStringLiteral("post refused"));
        }
    }
    return failed(QStringLiteral("unknown step"));
}

// ---- The checks -----------------------------------------------------------------------------------

// Names for what a breach speaks of.
struct Names {
    const Path& path;
    const QMap<qint64, QString>& jobs;   // the fixture's jobs by serial
    QString report(const QString& number) const { return path.label(number, true); }
    QString order(const QString& number) const { return path.label(number, false); }
    QString job(const Job& j) const {
        return QStringLiteral("%1's job %2").arg(j.asset, jobs.value(j.serial, QString::number(j.serial)));
    }
    QString line(const OrderLineRow& l) const {
        return l.asset.isEmpty() ? QStringLiteral("%1's line %2").arg(order(l.order)).arg(l.position)
                                 : QStringLiteral("%1's line for %2").arg(order(l.order), l.asset);
    }
};

// A job an order line received at some step that is closed now, or given
// back from that order; null when none.
const Job* spentJob(const Ledgers& l, const Path& p, const QString& order, const QString& asset) {
    for (const auto& [serial, o, a] : p.everReceived) {
        if (o != order || a != asset) continue;
        const Job* j = l.job(serial);
        if (j && (j->received || j->order != order)) return j;
    }
    return nullptr;
}

// The rules that look at the ledgers as they stand.
QVector<Breach> checkLedgers(const Ledgers& l, const Path& p, const Names& n) {
    QVector<Breach> out;
    for (const Job& j : l.jobs) {
        if (j.out() && !l.underRepair.value(j.asset))
            out << Breach{Rule::UnderRepair,
                          QStringLiteral("%1 is out, yet %2 does not stand under repair").arg(n.job(j), j.asset)};
        if (j.out() && !l.offered.contains(j.serial)) {
            const QString status = l.orderStatus.value(j.order);
            if (!l.orderStatus.contains(j.order))
                out << Breach{Rule::Offered, QStringLiteral("%1 is out, on no order, and not offered").arg(n.job(j))};
            else if (status == orders::kCancelled)
                out << Breach{Rule::Offered, QStringLiteral("%1 is out, not offered, and names %2, which is cancelled")
                                                 .arg(n.job(j), n.order(j.order))};
            else if (!l.orderLists(j.order, j.asset))
                out << Breach{Rule::Offered,
                              QStringLiteral("%1 is out, not offered, and names %2, which no longer lists %3")
                                  .arg(n.job(j), n.order(j.order), j.asset)};
        }
        if (j.received && !(l.standing(j.receivedBy) && l.holdsJobLine(j.receivedBy, j.order, j.asset))) {
            const auto receipt = p.receipts.constFind(j.serial);
            if (receipt == p.receipts.cend() || !p.movedSince(j.asset, receipt->at))
                out << Breach{
                    Rule::ReceivedBy,
                    QStringLiteral("%1 reads received by %2, which %3, though nothing moved %4 on since that receipt")
                        .arg(n.job(j), n.report(j.receivedBy),
                             l.standing(j.receivedBy) ? QStringLiteral("no longer holds its line")
                                                      : QStringLiteral("is cancelled"),
                             j.asset)};
        }
    }
    for (const OrderLineRow& o : l.orderLines) {
        if (l.orderStatus.value(o.order) != orders::kPosted) continue;   // only a posted order's lines are offered
        const bool held = l.standingHolds(o.key);
        const Job* spent = (held || o.asset.isEmpty()) ? nullptr : spentJob(l, p, o.order, o.asset);
        if (o.received == (held || spent)) continue;
        QString why;
        if (held)
            why = QStringLiteral("is offered for receiving, though a standing report holds it");
        else if (spent)
            why = QStringLiteral("is offered for receiving, though the job it received, %1, %2")
                      .arg(n.job(*spent), spent->received ? QStringLiteral("stays closed")
                                                          : QStringLiteral("was given back from the order"));
        else
            why = QStringLiteral(
                "reads received, though no standing report holds it and it received no job that "
                "stays closed or was given back");
        out << Breach{Rule::LineReceived, n.line(o) + ' ' + why};
    }
    return out;
}

// Learns what the step `s`, the `at`th of its sequence, did (receipts, moves,
// what a post did to the repair mark) and checks the rules that look at the
// step itself: a receipt by a post alone, never twice; a taking back that puts
// back what its post did.
QVector<Breach> learnStep(const Ledgers& before, const Ledgers& after, const Step& s, int at, Path& p, const Names& n) {
    QVector<Breach> out;
    const QString report = s.act == Act::Receive ? p.numbers.value(p.made) : p.numbers.value(s.subject);
    if (s.posts()) {
        for (const ReportLineRow& l : after.reportLines) {
            if (l.report != report || !l.jobLine) continue;
            if (const Job* spent = spentJob(before, p, l.order, l.asset);
                spent && (spent->receivedBy != report || spent->order != l.order))
                out << Breach{Rule::ReceivedOnce,
                              QStringLiteral("%1 posted %2's line for %3, though its job, %4, %5")
                                  .arg(n.report(report), n.order(l.order), l.asset, n.job(*spent),
                                       spent->received ? QStringLiteral("was closed by ") + n.report(spent->receivedBy)
                                                       : QStringLiteral("was given back from the order"))};
        }
    }
    if (s.movesAsset()) p.lastMove.insert(s.subject, at);
    for (const Job& j : after.jobs) {
        const Job* was = before.job(j.serial);
        const bool wasReceived = was && was->received;
        if (j.received && (!wasReceived || was->receivedBy != j.receivedBy)) {
            if (wasReceived)
                out << Breach{Rule::ReceivedOnce,
                              QStringLiteral("the receipt of %1 passed from %2 to %3")
                                  .arg(n.job(j), n.report(was->receivedBy), n.report(j.receivedBy))};
            else if (!s.posts())
                out << Breach{Rule::ReceivedOnce,
                              QStringLiteral("%1 was received by %2, which posts no report").arg(n.job(j), s.name())};
            p.receipts.insert(j.serial, {j.receivedBy, j.order, j.asset, at});
            p.everReceived.insert({j.serial, j.order, j.asset});
        } else if (!j.received && wasReceived) {
            p.receipts.remove(j.serial);
        }
    }
    if (s.posts())
        for (const QString& asset : after.jobLineAssets(report))
            if (before.underRepair.value(asset) && !after.underRepair.value(asset)) p.tookOff[{report, asset}] = at;

    QStringList takenBack;
    if (s.act == Act::CancelReport) takenBack = before.jobLineAssets(report);
    if (s.act == Act::EditReport && before.jobLineAssets(report).contains(s.dropped)) takenBack << s.dropped;
    for (const QString& asset : takenBack) {
        const auto post = p.tookOff.find({report, asset});
        const bool putBack = post != p.tookOff.end() && !p.movedSince(asset, post->second);
        const bool was = before.underRepair.value(asset), now = after.underRepair.value(asset);
        if (putBack && !now)
            out << Breach{Rule::TakenBack,
                          QStringLiteral("%1 left %2 off repair, though the post of %3 took it off repair "
                                         "and nothing moved it on since")
                              .arg(s.name(), asset, n.report(report))};
        else if (!putBack && was && !now)
            out << Breach{Rule::TakenBack, QStringLiteral("%1 took %2 off repair").arg(s.name(), asset)};
        else if (!putBack && !was && now && !after.anyOut(asset))
            out << Breach{Rule::TakenBack, QStringLiteral("%1 put %2 under repair, which the post of %3 had not taken "
                                                          "off repair (or it moved on since), with no job out")
                                               .arg(s.name(), asset, n.report(report))};
        if (post != p.tookOff.end()) p.tookOff.erase(post);
    }
    return out;
}

// ---- The scenarios --------------------------------------------------------------------------------

[[noreturn]] void fixtureFailed(const QString& what) { throw std::runtime_error(what.toStdString()); }

qint64 newestJob(Database& db, const QString& asset) {
    return db
        .scalar(QStringLiteral("SELECT MAX(Serial) FROM tbFAAssetRepair WHERE PropNum = :p"),
                {{QStringLiteral(":p"), asset}})
        .toLongLong();
}

QStringList orderLineKeys(Database& db, const QString& number) {
    const RowSet rows = db.query(QStringLiteral("SELECT POSequence FROM tbFAPODetail WHERE PONum = :n AND IsFree = 0 "
                                                "ORDER BY LENGTH(POSequence), POSequence"),
                                 {{QStringLiteral(":n"), number}});
    QStringList keys;
    for (int r = 0; r < rows.size(); ++r) keys << rows.text(r, 0).trimmed();
    return keys;
}

// Stores an order of `lines` under `label`, open.
void addOrder(Database& db, Path& p, const QString& label, int type, const QVector<orders::OrderLine>& lines,
              bool byHand = false) {
    QString error;
    const QString number = saveOrder(db, type, lines, error, {}, byHand);
    if (number.isEmpty()) fixtureFailed(error);
    p.numbers.insert(label, number);
}

void postOrder(Database& db, const Path& p, const QString& label) {
    if (orders::postOrder(db, p.numbers.value(label), kUser) != orders::StatusChange::Done)
        fixtureFailed(label + QStringLiteral(" not posted"));
}

// Stores a report `label` of the lines `keys` of `order`, of all its lines
// when none are given.
void addReceipt(Database& db, Path& p, const QString& label, const QString& order, QStringList keys = {}) {
    QString error;
    const QString orderNumber = p.numbers.value(order);
    if (keys.isEmpty()) keys = orderLineKeys(db, orderNumber);
    const QString number = saveReceipt(db, orderNumber, keys, error);
    if (number.isEmpty()) fixtureFailed(error);
    p.numbers.insert(label, number);
}

void addAssets(Database& db) {
    postfixture::addItems(db);
    db.exec(
        QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES (:s, 'ACME MEDICAL', '1')"),
        {{QStringLiteral(":s"), kVendor}});
    for (int i = 0; i < kAssets.size(); ++i)
        db.exec(
            QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Quantity, Posted, isRepair, "
                           "DeptID, EmpID) VALUES (:r, :p, 'P-FA', 1, 1, 0, 'D1', '1001')"),
            {{QStringLiteral(":r"), 801 + i}, {QStringLiteral(":p"), kAssets[i]}});
}

struct Scenario {
    QString name;
    int depth = 0;
    // Builds the state every sequence starts from; the path's names of what
    // it made, and names for its repair jobs.
    std::function<Path(Database&, QMap<qint64, QString>&)> build;
    QVector<Step> steps;
};

QVector<Scenario> scenarios() {
    // JP-1's jobs A and B on JO-1 and JO-2, JP-2's job C on JO-1; RR-1 holds
    // JO-1's two lines, RR-2 JO-2's. JO-2 was made at the same time as JO-1
    // from the same pick list, so its line for JP-2 holds no job.
    Scenario jobs;
    jobs.name = QStringLiteral("job orders");
    jobs.depth = 4;
    jobs.build = [](Database& db, QMap<qint64, QString>& names) {
        Path p;
        addAssets(db);
        const auto outsideRepair = [&](const QString& asset, const QString& name) {
            if (moveAsset(db, Act::OutsideRepair, asset).kind != Outcome::Done)
                fixtureFailed(QStringLiteral("no repair"));
            names.insert(newestJob(db, asset), name);
            return newestJob(db, asset);
        };
        const qint64 a = outsideRepair(QStringLiteral("JP-1"), QStringLiteral("A"));
        const qint64 c = outsideRepair(QStringLiteral("JP-2"), QStringLiteral("C"));
        addOrder(db, p, QStringLiteral("JO-1"), 2, {jobOrderLine(db, a), jobOrderLine(db, c)});
        addOrder(db, p, QStringLiteral("JO-2"), 2, {jobOrderLine(db, a), jobOrderLine(db, c)});
        postOrder(db, p, QStringLiteral("JO-1"));
        outsideRepair(QStringLiteral("JP-1"), QStringLiteral("B"));
        postOrder(db, p, QStringLiteral("JO-2"));
        addReceipt(db, p, QStringLiteral("RR-1"), QStringLiteral("JO-1"));
        addReceipt(db, p, QStringLiteral("RR-2"), QStringLiteral("JO-2"));
        return p;
    };
    for (const char* r : {"RR-1", "RR-2"}) {
        const QString report = QString::fromLatin1(r);
        jobs.steps << Step{Act::PostReport, report, QString()} << Step{Act::CancelReport, report, QString()};
        for (const QString& asset : kAssets) jobs.steps << Step{Act::EditReport, report, asset};
    }
    // The reports "receive ... anew" makes.
    jobs.steps << Step{Act::CancelReport, QStringLiteral("RR-3"), QString()}
               << Step{Act::CancelReport, QStringLiteral("RR-4"), QString()};
    for (const QString& asset : kAssets)
        for (Act act : {Act::Transfer, Act::InHouseRepair, Act::OutsideRepair, Act::NewJobOrder, Act::Receive})
            jobs.steps << Step{act, asset, QString()};
    for (const char* o : {"JO-1", "JO-2"}) {
        const QString order = QString::fromLatin1(o);
        jobs.steps << Step{Act::UnpostOrder, order, QString()} << Step{Act::PostOrder, order, QString()}
                   << Step{Act::CancelOrder, order, QString()};
        for (const QString& asset : kAssets) jobs.steps << Step{Act::EditOrder, order, asset};
    }

    // PO-1's two lines received on RR-1 and RR-2; a job order entered by
    // hand, JO-1, its line received on RR-3.
    Scenario lines;
    lines.name = QStringLiteral("order lines");
    lines.depth = 6;
    lines.build = [](Database& db, QMap<qint64, QString>&) {
        Path p;
        addAssets(db);
        const orders::OrderLine unit =
            orderfixture::line(QStringLiteral("P-FA"), QStringLiteral("1"), QStringLiteral("100"));
        addOrder(db, p, QStringLiteral("PO-1"), 1, {unit, unit});
        postOrder(db, p, QStringLiteral("PO-1"));
        orders::OrderLine typed =
            orderfixture::line(QStringLiteral("P-FA"), QStringLiteral("1"), QStringLiteral("300"));
        typed.rrType = receiving::kLineJobOrder;
        addOrder(db, p, QStringLiteral("JO-1"), 2, {typed}, true);
        postOrder(db, p, QStringLiteral("JO-1"));
        const QStringList keys = orderLineKeys(db, p.numbers.value(QStringLiteral("PO-1")));
        addReceipt(db, p, QStringLiteral("RR-1"), QStringLiteral("PO-1"), {keys.value(0)});
        addReceipt(db, p, QStringLiteral("RR-2"), QStringLiteral("PO-1"), {keys.value(1)});
        addReceipt(db, p, QStringLiteral("RR-3"), QStringLiteral("JO-1"));
        return p;
    };
    for (const char* r : {"RR-1", "RR-2", "RR-3"})
        for (Act act : {Act::PostReport, Act::UnpostReport, Act::CancelReport})
            lines.steps << Step{act, QString::fromLatin1(r), QString()};
    for (const char* o : {"PO-1", "JO-1"})
        for (Act act : {Act::UnpostOrder, Act::PostOrder, Act::CancelOrder})
            lines.steps << Step{act, QString::fromLatin1(o), QString()};
    return {jobs, lines};
}

Scenario scenarioNamed(const QString& name) {
    for (const Scenario& s : scenarios())
        if (s.name == name) return s;
    return {};
}

// ---- Playing sequences ----------------------------------------------------------------------------

// A breach and the shortest sequence found to show it.
struct Finding {
    Rule rule;
    QString detail;
    QStringList steps;
    int sequences = 0;
};

class Sequences {
public:
    Sequences(Database& db, const Scenario& s) : m_db(db), m_scenario(s), m_root(s.build(db, m_jobNames)) {}

    // The first two steps of the sequences, as far as the starting state
    // allows them (a first step alone where no second may follow it): the
    // shares the sequences are split into.
    QVector<QVector<int>> openings() {
        QVector<QVector<int>> out;
        const Ledgers start = readLedgers(m_db, m_root);
        for (int first = 0; first < m_scenario.steps.size(); ++first) {
            Transaction tx(m_db);
            Path afterFirst = m_root;
            const Taken t = take(first, 0, afterFirst, start);
            if (t.outcome.kind == Outcome::Refused) continue;
            const qsizetype before = out.size();
            for (int second = 0; t.outcome.kind == Outcome::Done && second < m_scenario.steps.size(); ++second) {
                Transaction inner(m_db);
                Path afterSecond = afterFirst;
                if (take(second, 1, afterSecond, t.after).outcome.kind != Outcome::Refused)
                    out << QVector<int>{first, second};
            }
            if (out.size() == before) out << QVector<int>{first};
        }
        return out;
    }

    // Every sequence of up to the scenario's depth that opens with one of
    // `openings`; the starting state's own breaches too when `withStart`.
    void explore(const QVector<QVector<int>>& openings, bool withStart) {
        m_openings = openings;
        const Ledgers now = readLedgers(m_db, m_root);
        const QVector<Breach> standing = checkLedgers(now, m_root, Names{m_root, m_jobNames});
        if (withStart) note({}, standing);
        visit(m_root, now, standing, {}, key(now, m_root));
    }

    // Plays the steps named, one after another: the breaches each step
    // brings, with the steps up to it; none when every rule holds after
    // every step.
    QStringList replay(const QStringList& names) {
        Path path = m_root;
        Ledgers now = readLedgers(m_db, m_root);
        QVector<Breach> standing = checkLedgers(now, m_root, Names{m_root, m_jobNames});
        QStringList found;
        if (!standing.isEmpty()) found << describe({}, standing);
        for (const QString& name : names) {
            const auto step = std::find_if(m_scenario.steps.begin(), m_scenario.steps.end(),
                                           [&](const Step& s) { return s.name() == name; });
            if (step == m_scenario.steps.end())
                return {QStringLiteral("no step \"%1\" in %2").arg(name, m_scenario.name)};
            Path next = path;
            const Taken t = take(int(step - m_scenario.steps.begin()), int(path.steps.size()), next, now);
            if (t.outcome.kind == Outcome::Refused) {
                qInfo("%s: refused (%s)", qPrintable(name), qPrintable(t.outcome.why));
                continue;
            }
            if (const QVector<Breach> fresh = t.freshSince(standing); !fresh.isEmpty())
                found << describe(next.steps, fresh);
            if (t.outcome.kind == Outcome::Failed) break;
            path = next;
            now = t.after;
            standing = t.standing;
        }
        return found;
    }

    const QMap<QString, Finding>& findings() const { return m_findings; }
    QString statistics() const {
        int refused = 0;
        QStringList byStep;
        for (auto it = m_refusals.cbegin(); it != m_refusals.cend(); ++it) {
            refused += it.value();
            byStep << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        }
        return QStringLiteral("%1 steps played, %2 refused (%3), %4 changed nothing, %5 reached a state played before")
            .arg(m_played)
            .arg(refused)
            .arg(byStep.join(QStringLiteral(", ")))
            .arg(m_unchanged)
            .arg(m_merged);
    }
    static QString describe(const QStringList& steps, const QVector<Breach>& breaches) {
        QStringList lines;
        for (const Breach& b : breaches)
            lines << b.detail + QStringLiteral(" [rule: ") + ruleText(b.rule) + QLatin1Char(']');
        return QStringLiteral("after %1:\n  %2")
            .arg(steps.isEmpty() ? QStringLiteral("the start") : steps.join(QStringLiteral("; ")),
                 lines.join(QStringLiteral("\n  ")));
    }

private:
    // A step played: what became of it, the ledgers it left, the breaches of
    // the step itself and those of the ledgers as they now stand.
    struct Taken {
        Outcome outcome;
        Ledgers after;
        QVector<Breach> ofStep, standing;
        // The breaches this step brought: its own, and those of the ledgers
        // that did not stand before it.
        QVector<Breach> freshSince(const QVector<Breach>& before) const {
            QVector<Breach> fresh = ofStep;
            for (const Breach& b : standing)
                if (std::none_of(before.begin(), before.end(),
                                 [&](const Breach& o) { return o.rule == b.rule && o.detail == b.detail; }))
                    fresh << b;
            return fresh;
        }
    };

    // Plays step `index` as the `at`th of `next`, from the ledgers `before`.
    Taken take(int index, int at, Path& next, const Ledgers& before) {
        const Step& s = m_scenario.steps[index];
        Taken t;
        next.steps << s.name();
        next.made.clear();
        try {
            t.outcome = play(m_db, s, next);
        } catch (const std::exception& e) {
            t.outcome = failed(QString::fromUtf8(e.what()));
        }
        if (t.outcome.kind == Outcome::Refused) return t;
        if (t.outcome.kind == Outcome::Failed) {
            t.ofStep << Breach{Rule::StepFailed, s.name() + QStringLiteral(": ") + t.outcome.why};
            return t;
        }
        t.after = readLedgers(m_db, next);
        const Names names{next, m_jobNames};
        t.ofStep = learnStep(before, t.after, s, at, next, names);
        t.standing = checkLedgers(t.after, next, names);
        return t;
    }

    static QByteArray key(const Ledgers& l, const Path& p) {
        return QCryptographicHash::hash(l.state + "\n--\n" + p.state(), QCryptographicHash::Sha1);
    }

    // Whether `step` after `prefix` opens a sequence of this share.
    bool inShare(QVector<int> prefix, int step) const {
        if (prefix.size() >= 2) return true;
        prefix << step;
        return std::any_of(m_openings.begin(), m_openings.end(),
                           [&](const QVector<int>& o) { return o.mid(0, prefix.size()) == prefix; });
    }

    void visit(const Path& path, const Ledgers& now, const QVector<Breach>& standing, const QVector<int>& prefix,
               const QByteArray& nowKey) {
        const int depth = int(prefix.size());
        for (int i = 0; i < m_scenario.steps.size(); ++i) {
            if (!inShare(prefix, i)) continue;
            // Rolled back once the step's continuations are played.
            Transaction tx(m_db);
            Path next = path;
            const Taken t = take(i, depth, next, now);
            if (t.outcome.kind == Outcome::Refused) {
                ++m_refusals[next.steps.last()];
                continue;
            }
            ++m_played;
            note(next.steps, t.freshSince(standing));
            const int left = m_scenario.depth - depth - 1;
            if (t.outcome.kind == Outcome::Failed || left <= 0) continue;
            const QByteArray afterKey = key(t.after, next);
            if (afterKey == nowKey) {
                ++m_unchanged;
                continue;
            }
            const auto seen = m_seen.constFind(afterKey);
            if (seen != m_seen.cend() && *seen >= left) {
                ++m_merged;
                continue;
            }
            m_seen.insert(afterKey, left);
            visit(next, t.after, t.standing, QVector<int>(prefix) << i, afterKey);
        }
    }

    void note(const QStringList& steps, const QVector<Breach>& breaches) {
        for (const Breach& b : breaches) {
            Finding& f = m_findings[QString::number(int(b.rule)) + b.detail];
            if (f.sequences == 0 || steps.size() < f.steps.size()) f = Finding{b.rule, b.detail, steps, f.sequences};
            ++f.sequences;
        }
    }

    Database& m_db;
    Scenario m_scenario;
    QMap<qint64, QString> m_jobNames;
    Path m_root;
    QVector<QVector<int>> m_openings;   // the first steps of the sequences to play
    QHash<QByteArray, int> m_seen;      // state -> the most steps left it was played with
    QMap<QString, Finding> m_findings;
    QMap<QString, int> m_refusals;   // step -> the times it was refused
    int m_played = 0, m_unchanged = 0, m_merged = 0;
};

}   // namespace

class TestLedgerSequences : public QObject {
    Q_OBJECT

private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    // Every sequence of this entry's share (by first step) of each scenario.
    void everySequenceKeepsTheLedgersTrue_data() {
        QTest::addColumn<QString>("scenario");
        for (const Scenario& s : scenarios()) QTest::newRow(qPrintable(s.name)) << s.name;
    }
    void everySequenceKeepsTheLedgersTrue() {
        QFETCH(QString, scenario);
        QElapsedTimer clock;
        clock.start();
        TestDatabase t;
        orderfixture::useRuntime(t);
        std::optional<Sequences> sequences;
        try {
            sequences.emplace(t.db(), scenarioNamed(scenario));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // This entry's share: every FA_SEQUENCE_PARTS-th opening.
        const QVector<QVector<int>> openings = sequences->openings();
        QVector<QVector<int>> share;
        for (qsizetype i = FA_SEQUENCE_PART - 1; i < openings.size(); i += FA_SEQUENCE_PARTS) share << openings[i];
        sequences->explore(share, FA_SEQUENCE_PART == 1);
        qInfo("%s, part %d of %d: %s, in %.1f s", qPrintable(scenario), FA_SEQUENCE_PART, FA_SEQUENCE_PARTS,
              qPrintable(sequences->statistics()), clock.elapsed() / 1000.0);
        // Each breach told on its own, the shortest sequence first, as a row
        // for aSequenceKeepsTheLedgersTrue.
        QList<Finding> found = sequences->findings().values();
        std::stable_sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) {
            return a.rule != b.rule ? a.rule < b.rule : a.steps.size() < b.steps.size();
        });
        for (const Finding& f : found)
            qWarning("%s (%d sequences)\n    QTest::newRow(\"\") << \"%s\" << \"%s\";",
                     qPrintable(Sequences::describe(f.steps, {Breach{f.rule, f.detail}})), f.sequences,
                     qPrintable(scenario), qPrintable(f.steps.join(QStringLiteral("; "))));
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 breaches, each told above").arg(found.size())));
    }

    // One sequence, played alone and checked after every step: the shortest
    // sequences that showed each kind of breach.
    void aSequenceKeepsTheLedgersTrue_data() {
        if (FA_SEQUENCE_PART != 1) QSKIP("Played by the first part.");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("steps");
        const QString jobs = QStringLiteral("job orders");
        QTest::newRow("a receipt left under repair by the other job, then cancelled")
            << jobs << "post RR-1; post RR-2; cancel RR-1";
        QTest::newRow("a receipt left under repair by the other job, then edited away")
            << jobs << "post RR-1; post RR-2; edit RR-1 dropping JP-1";
        QTest::newRow("a line dropped after its asset moved on")
            << jobs << "post RR-1; in-house repair JP-2; edit RR-1 dropping JP-2";
        QTest::newRow("a line dropped after its asset moved on, received again")
            << jobs << "post RR-1; in-house repair JP-2; edit RR-1 dropping JP-2; receive JP-2 anew";
        QTest::newRow("a receipt of no job taken back")
            << jobs << "post RR-1; in-house repair JP-2; post RR-2; cancel RR-2";
        QTest::newRow("a job order cancelled") << jobs << "cancel RR-1; cancel JO-1";
        QTest::newRow("a job order edited to drop an asset") << jobs << "cancel RR-1; edit JO-1 dropping JP-1 and post";
        QTest::newRow("a report of job-order lines cancelled") << jobs << "cancel RR-2";
        QTest::newRow("a job order edited after its job was given back and ordered anew")
            << jobs << "post RR-1; cancel RR-1; new job order JP-1; edit JO-1 dropping JP-2 and post";
        QTest::newRow("a job order edited and posted again after a receipt that stays closed")
            << jobs << "post RR-1; outside repair JP-1; cancel RR-1; edit JO-1 dropping JP-2 and post";
        const QString lines = QStringLiteral("order lines");
        QTest::newRow("a report of a purchase-order line cancelled") << lines << "post RR-1; cancel RR-2";
        QTest::newRow("a report of a line of a job order entered by hand cancelled") << lines << "cancel RR-3";
        QTest::newRow("a report of a line of a job order entered by hand posted") << lines << "post RR-3";
    }
    void aSequenceKeepsTheLedgersTrue() {
        QFETCH(QString, scenario);
        QFETCH(QString, steps);
        TestDatabase t;
        orderfixture::useRuntime(t);
        QStringList found;
        try {
            Sequences sequences(t.db(), scenarioNamed(scenario));
            found = sequences.replay(steps.split(QStringLiteral("; ")));
        } catch (const std::exception& e) {
            found << QString::fromUtf8(e.what());
        }
        for (const QString& f : found) qWarning("%s", qPrintable(f));
        QVERIFY2(found.isEmpty(),
                 qPrintable(QStringLiteral("Steps that broke a rule: %1, each told above").arg(found.size())));
    }
};

QTEST_MAIN(TestLedgerSequences)
#include "tst_ledgersequences.moc"
