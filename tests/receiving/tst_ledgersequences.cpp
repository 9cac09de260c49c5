// Every order of a few steps on two assets, the ledgers read after each one.
//
// Two assets out at a vendor for repair, their jobs imported into job orders
// (one job a line) and received on reports; a job order holding two jobs of
// one asset; a job order entered by hand on a report, by the jobs' serials
// (one of them typed on two lines too);
// beside them a purchase order of two lines and a job order typed in, each
// line received on a report of its own. Every sequence of up to a few steps
// of a small vocabulary is played as the windows play it (a step the program
// refuses is passed over and counted), and after every step the repair
// ledger, the register, the order lines, the receiving lines, the jobs given
// back and the pick lists are read and held against the rules of repair jobs
// (Rule below); every line offered for receiving is saved on a new report,
// which is rolled back.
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
// The sequences are shared out among the test's entries by their first two
// steps (FA_SEQUENCE_PART of FA_SEQUENCE_PARTS), so that each entry stays
// short.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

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
// The job order a clerk types on a report of a job order entered by hand.
const QString kTypedOrder = QStringLiteral("JO-X");

// ---- The rules ------------------------------------------------------------------

enum class Rule {
    UnderRepair,
    ReceivedBy,
    OneReport,
    JobHeld,
    LineOnce,
    LineHeld,
    LineReceived,
    OfferedSaves,
    ReceivedOnce,
    TakenBack,
    StepFailed,
};

QString ruleText(Rule r) {
    switch (r) {
        case Rule::UnderRepair:
            return QStringLiteral(
                "an asset with an outside job out (not received, or only linked by the save of a hand-entered report "
                "not yet posted) stands under repair");
        case Rule::ReceivedBy:
            return QStringLiteral(
                "a job reads received only by a standing report one of whose lines holds it (a line of the job's "
                "order, or one typed by hand), unless the asset moved on (a repair or transfer was posted) after "
                "that report's receipt");
        case Rule::OneReport:
            return QStringLiteral("no repair job is linked to or received by two reports that stand");
        case Rule::JobHeld:
            return QStringLiteral(
                "every outside job not received is offered by the job-order pick list, or held by one standing "
                "document: linked to a job order that is not cancelled, one of whose lines holds it; a job "
                "the pick list offers is on no standing report");
        case Rule::LineOnce:
            return QStringLiteral(
                "each order line is received at most once (its quantity) while its receipt stands: by the "
                "standing reports holding it, and by its job's receipt that stays closed");
        case Rule::LineHeld:
            return QStringLiteral(
                "each line of a posted job order holds its own job (of its asset; a line holding none had no job "
                "of its asset free for it at the order's post) and is offered (its job waiting on the order), "
                "received by a standing report (its job on the order, received by that report or not yet), or its "
                "job moved on (closed by a receipt that stands since the asset moved on, or given back from the "
                "order and not linked to it again)");
        case Rule::LineReceived:
            return QStringLiteral(
                "a line of a posted order reads received, and is not offered for receiving, exactly while a "
                "standing report holds it or, a line holding a job, while its job stays received or was given back "
                "from the line's order");
        case Rule::OfferedSaves:
            return QStringLiteral(
                "a line offered for receiving saves on a new report, and a job the job-order pick list offers "
                "posts on a new job order");
        case Rule::ReceivedOnce:
            return QStringLiteral(
                "only a post receives a job, the job of one of its report's lines, while it waits on that line's "
                "order (or is linked to the report by hand); only the save of a hand-entered report holding a job "
                "links it; a receipt never passes from one report to another");
        case Rule::TakenBack:
            return QStringLiteral(
                "taking a receipt back (a cancel, an edit no longer holding its line) puts back what its post did "
                "to the repair mark: under repair again where the post took the asset off and nothing moved it on "
                "since; anywhere else as it stood, unless a job came out again");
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
    QString asset;
    QString order;        // PO: the job order it is linked to
    QString linkedTo;     // RR of a job that reads received (Post_RR 1)
    QString receivedBy;   // the report whose post received it
    bool outside = false, live = false, onOrder = false, received = false;
    // Linked by the save of a standing hand-entered report not posted yet:
    // it reads received, yet only that report's post receives it.
    bool linkedOnly = false;
    // Posted, not cancelled, outside, not received: waiting on a job order
    // or its receipt.
    bool waiting() const { return outside && live && !received; }
    // Still with the vendor: waiting, or only linked.
    bool out() const { return outside && live && (!received || linkedOnly); }
};

struct OrderLineRow {
    QString order, key, asset;   // asset: "" for a line typed without one
    qint64 job = 0;              // the job it holds; 0 for none
    Decimal quantity;
    int position = 0;       // 1, 2 ... in the order's stored order
    bool received = false;  // IsWithCA
};

struct ReportLineRow {
    QString report, orderLine, order;
    QString asset;   // the line's asset, or the asset of the job it holds
    qint64 job = 0;  // the job it receives; 0 for none
    Decimal quantity;
    bool jobLine = false;
    bool byHand() const { return orderLine.isEmpty() && job != 0; }
};

struct Ledgers {
    QVector<Job> jobs;
    QMap<QString, bool> underRepair;       // asset -> its repair mark
    QMap<QString, QString> reportStatus;   // number -> CAStatus
    QVector<ReportLineRow> reportLines;
    QMap<QString, QString> orderStatus;   // number -> POStatus
    QMap<QString, QString> orderType;     // number -> POType
    QVector<OrderLineRow> orderLines;
    std::set<std::pair<QString, qint64>> givenBack;   // (order, job) of tbFAJobGivenBack
    QSet<qint64> offered;                            // spFA_LoadJO_List of outside repairs
    QMap<QString, QString> offeredLines;             // spFA_LoadCA_JO: line key -> its job order
    QByteArray state;                                // everything a later step may read, as text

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
    bool isGivenBack(const QString& order, qint64 serial) const { return givenBack.count({order, serial}) > 0; }
    // The standing reports holding the order line `key`, and the quantity they receive of it.
    QStringList holdersOfLine(const QString& key, Decimal* quantity = nullptr) const {
        QStringList out;
        for (const ReportLineRow& l : reportLines) {
            if (l.orderLine != key || !standing(l.report)) continue;
            if (quantity) *quantity += l.quantity;
            if (!out.contains(l.report)) out << l.report;
        }
        return out;
    }
    // The standing reports one of whose lines holds the job.
    QStringList holdersOfJob(qint64 serial) const {
        QStringList out;
        for (const ReportLineRow& l : reportLines)
            if (l.job == serial && standing(l.report) && !out.contains(l.report)) out << l.report;
        return out;
    }
    // The line of `report` holding the job; null for none.
    const ReportLineRow* lineHolding(const QString& report, qint64 serial) const {
        for (const ReportLineRow& l : reportLines)
            if (l.report == report && l.job == serial) return &l;
        return nullptr;
    }
    // Whether a line of an order that is not cancelled holds the job, not given back from it.
    bool orderLineHolds(qint64 serial) const {
        return std::any_of(orderLines.begin(), orderLines.end(), [&](const OrderLineRow& o) {
            return o.job == serial && orderStatus.value(o.order) != orders::kCancelled && !isGivenBack(o.order, serial);
        });
    }
    // The job-order lines of the report, each as the job it holds (0 for
    // none) and its asset.
    std::set<std::pair<qint64, QString>> jobLinesOf(const QString& report) const {
        std::set<std::pair<qint64, QString>> out;
        for (const ReportLineRow& l : reportLines)
            if (l.report == report && l.jobLine && (l.job != 0 || !l.asset.isEmpty())) out.insert({l.job, l.asset});
        return out;
    }
};

// ---- What a sequence has done, beside the database ----------------------------------------------

struct Receipt {
    QString report, asset;
    int at = 0;   // the step that received the job
};

struct Path {
    QStringList steps;                // the names of the steps played
    QMap<QString, QString> numbers;   // "RR-1", "JO-2" ... -> the number stored
    QMap<QString, qint64> jobs;       // "A", "B" ... -> the serial of a repair job the scenario made
    QMap<QString, int> lastMove;      // asset -> the step that last repaired or transferred it
    QMap<qint64, Receipt> receipts;   // job -> the post that received it, while that receipt stands
    std::map<std::pair<QString, QString>, int> tookOff;   // (report, asset) -> its post that took it off
    QString made;                                         // the report or order the last step made

    bool movedSince(const QString& asset, int at) const { return lastMove.value(asset, -1) > at; }
    // The name of a stored report or order number: reports and orders are
    // numbered apart, so one number may name both.
    QString label(const QString& number, bool report) const {
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
            if (it.value() == number && it.key().startsWith(QLatin1String("RR-")) == report) return it.key();
        return number.isEmpty() ? QStringLiteral("none") : number;
    }
    QString jobName(qint64 serial) const {
        for (auto it = jobs.cbegin(); it != jobs.cend(); ++it)
            if (it.value() == serial) return it.key();
        return QString::number(serial);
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
            parts << QStringLiteral("r%1 %2 %3").arg(it.key()).arg(it->report).arg(movedSince(it->asset, it->at));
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
        j.onOrder = flag(jobs.value(r, QStringLiteral("Post_PO")));
        j.outside = jobs.text(r, QStringLiteral("RepairType")).trimmed() == QLatin1String("1");
        j.live = flag(jobs.value(r, QStringLiteral("Posted"))) && !flag(jobs.value(r, QStringLiteral("Cancelled")));
        j.received = flag(jobs.value(r, QStringLiteral("Post_RR")));
        j.linkedTo = j.received ? jobs.text(r, QStringLiteral("RR")).trimmed() : QString();
        j.receivedBy = jobs.text(r, QStringLiteral("ReceivedBy")).trimmed();
        l.jobs << j;
        QStringList cells;
        for (int c = 0; c < jobs.columnCount(); ++c) {
            const QString column = jobs.columns()[c].toLower();
            if (column != QLatin1String("post_podate") && column != QLatin1String("post_rrdate"))
                cells << jobs.text(r, c);
        }
        state << cells.join('|');
    }
    const auto assetOf = [&l](qint64 serial, const QString& typed) {
        const Job* j = serial != 0 ? l.job(serial) : nullptr;
        return j ? j->asset : typed;
    };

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
    const RowSet headers = db.query(QStringLiteral("SELECT PONum, POStatus, COALESCE(POType, '1') FROM tbFAPOHeader "
                                                   "WHERE PONum IN (%1) ORDER BY PONum")
                                        .arg(orders),
                                    orderParams);
    for (int r = 0; r < headers.size(); ++r) {
        l.orderStatus.insert(headers.text(r, 0).trimmed(), headers.text(r, 1).trimmed());
        l.orderType.insert(headers.text(r, 0).trimmed(), headers.text(r, 2).trimmed());
        state << headers.text(r, 0) + ' ' + headers.text(r, 1);
    }
    // An order line is known by its order and place: an edit of the order
    // gives its lines new keys.
    QMap<QString, QString> lineNames;
    const RowSet lines = db.query(
        QStringLiteral("SELECT PONum, POSequence, COALESCE(PropNum, '') AS PropNum, ItemID, IsWithCA, "
                       "COALESCE(RepairSerial, 0) AS RepairSerial, Quantity FROM tbFAPODetail "
                       "WHERE PONum IN (%1) AND IsFree = 0 ORDER BY PONum, LENGTH(POSequence), POSequence")
            .arg(orders),
        orderParams);
    for (int r = 0; r < lines.size(); ++r) {
        OrderLineRow o;
        o.order = lines.text(r, 0).trimmed();
        o.key = lines.text(r, 1).trimmed();
        o.asset = lines.text(r, 2).trimmed();
        o.job = lines.value(r, 5).toLongLong();
        o.quantity = Decimal::fromDatabase(lines.value(r, 6), 2);
        o.position =
            (l.orderLines.isEmpty() || l.orderLines.last().order != o.order) ? 1 : l.orderLines.last().position + 1;
        o.received = flag(lines.value(r, 4));
        l.orderLines << o;
        lineNames.insert(o.key, QStringLiteral("%1/%2").arg(o.order).arg(o.position));
        state << QStringLiteral("%1/%2 %3 %4 %5 %6 %7")
                     .arg(o.order)
                     .arg(o.position)
                     .arg(o.asset, lines.text(r, 3))
                     .arg(o.received)
                     .arg(o.job)
                     .arg(o.quantity.toText());
    }

    Params reportParams;
    const QString reports = boundList(p.storedNumbers({QStringLiteral("RR-")}), QStringLiteral("r"), reportParams);
    const RowSet statuses = db.query(
        QStringLiteral("SELECT h.CANum, h.CAStatus, (SELECT COUNT(*) FROM tbFAAssetManager u WHERE u.CANum = h.CANum "
                       "AND u.TransType IS NULL) AS units, h.isManual, h.PONum FROM tbFACAHeader h "
                       "WHERE h.CANum IN (%1) AND COALESCE(h.RTNum, '') = '' ORDER BY h.CANum")
            .arg(reports),
        reportParams);
    for (int r = 0; r < statuses.size(); ++r) {
        l.reportStatus.insert(statuses.text(r, 0).trimmed(), statuses.text(r, 1).trimmed());
        QStringList cells;
        for (int c = 0; c < statuses.columnCount(); ++c) cells << statuses.text(r, c);
        state << cells.join(' ');
    }
    for (Job& j : l.jobs)
        j.linkedOnly = j.received && j.receivedBy.isEmpty() && l.standing(j.linkedTo) &&
                       l.reportStatus.value(j.linkedTo) != receiving::kStatusPosted;
    const RowSet held = db.query(
        QStringLiteral("SELECT CANum, POSequence, RRtype, COALESCE(propNum, '') AS propNum, PONum, "
                       "COALESCE(RepairSerial, 0) AS RepairSerial, Quantity FROM tbFACADetail "
                       "WHERE CANum IN (%1) AND COALESCE(RTNum, '') = '' ORDER BY CANum, CASequence")
            .arg(reports),
        reportParams);
    QStringList heldState;
    for (int r = 0; r < held.size(); ++r) {
        ReportLineRow rl;
        rl.report = held.text(r, 0).trimmed();
        rl.orderLine = held.text(r, 1).trimmed();
        rl.jobLine = held.text(r, 2).trimmed() == receiving::kLineJobOrder;
        rl.job = held.value(r, 5).toLongLong();
        rl.asset = assetOf(rl.job, held.text(r, 3).trimmed());
        rl.order = held.text(r, 4).trimmed();
        rl.quantity = Decimal::fromDatabase(held.value(r, 6), 2);
        l.reportLines << rl;
        heldState << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(rl.report, lineNames.value(rl.orderLine, rl.orderLine.isEmpty() ? "-" : "gone"),
                              held.text(r, 2), held.text(r, 3), rl.order)
                         .arg(rl.job)
                         .arg(rl.quantity.toText());
    }
    heldState.sort();
    state << heldState;

    // What the corrections of receipts read: the jobs given back, and what
    // each receipt did.
    const RowSet givenBack = db.query(QStringLiteral("SELECT PONum, Serial, CANum FROM tbFAJobGivenBack "
                                                     "ORDER BY PONum, Serial, CANum"));
    for (int r = 0; r < givenBack.size(); ++r) {
        l.givenBack.insert({givenBack.text(r, 0).trimmed(), givenBack.value(r, 1).toLongLong()});
        state << QStringLiteral("given back %1 %2 %3").arg(givenBack.text(r, 0), givenBack.text(r, 1), givenBack.text(r, 2));
    }
    const RowSet receipts =
        db.query(QStringLiteral("SELECT CANum, PropNum, Serial, TookOffRepair, AfterTransfer, AfterRepair "
                                "FROM tbFARepairJobReceipt ORDER BY CANum, PropNum, Serial"));
    for (int r = 0; r < receipts.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < receipts.columnCount(); ++c) cells << receipts.text(r, c);
        state << QStringLiteral("receipt ") + cells.join(' ');
    }

    const RowSet offered = db.call(QStringLiteral("spFA_LoadJO_List"), {QStringLiteral("1"), QString()});
    for (int r = 0; r < offered.size(); ++r) l.offered.insert(offered.value(r, 0).toLongLong());
    const RowSet offeredLines = db.call(QStringLiteral("spFA_LoadCA_JO"), {QString()});
    for (int r = 0; r < offeredLines.size(); ++r)
        l.offeredLines.insert(offeredLines.text(r, QStringLiteral("POSequence")).trimmed(),
                              offeredLines.text(r, 0).trimmed());

    l.state = state.join('\n').toUtf8();
    return l;
}

// ---- The steps ----------------------------------------------------------------------------------

enum class Act {
    PostReport,
    UnpostReport,
    CancelReport,
    EditReport,
    EditOneLine,
    EditAsLoaded,
    HandReport,
    Receive,
    Transfer,
    InHouseRepair,
    OutsideRepair,
    NewJobOrder,
    PostOrder,
    UnpostOrder,
    CancelOrder,
    EditOrder,
    SaveOrder,
    AddLine,
};

struct Step {
    Act act;
    QString subject;   // the report ("RR-1"), order ("JO-1"), asset ("JP-1") or job ("A") acted on
    QString other;     // the asset or job whose lines an edit drops; the job a line is added for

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
                return QStringLiteral("edit %1 dropping %2").arg(subject, other);
            case Act::EditOneLine:
                return QStringLiteral("edit %1 dropping a line of %2").arg(subject, other);
            case Act::EditAsLoaded:
                return QStringLiteral("edit %1 as loaded").arg(subject);
            case Act::HandReport:
                return QStringLiteral("hand-entered report of ") + subject +
                       (other.isEmpty() ? QString() : QStringLiteral(" on two lines"));
            case Act::EditOrder:
                return QStringLiteral("edit %1 dropping %2 and post").arg(subject, other);
            case Act::SaveOrder:
                return QStringLiteral("edit %1 dropping %2").arg(subject, other);
            case Act::AddLine:
                return QStringLiteral("add a line for %1 to %2 and post").arg(other, subject);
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
    bool editsReport() const { return act == Act::EditReport || act == Act::EditOneLine || act == Act::EditAsLoaded; }
    bool savesReport() const { return editsReport() || act == Act::HandReport; }
    bool correctsReport() const { return act == Act::CancelReport || editsReport(); }
    bool postsOrder() const { return act == Act::PostOrder || act == Act::EditOrder || act == Act::AddLine; }
    // The report the step works on: the one it names, or the one it made.
    QString report(const Path& p) const {
        return p.numbers.value(act == Act::Receive || act == Act::HandReport ? p.made : subject);
    }
};

struct Outcome {
    enum Kind { Done, Refused, Failed } kind = Done;
    QString why;
    Rule rule = Rule::StepFailed;   // the rule a failure breaks
};
Outcome done() { return {}; }
Outcome refused(const QString& why) { return {Outcome::Refused, why}; }
Outcome failed(const QString& why, Rule rule = Rule::StepFailed) { return {Outcome::Failed, why, rule}; }

QString amountText(const QVariant& stored, int scale = 2) { return Decimal::fromDatabase(stored, scale).toText(); }

// Whether the asset or job named `name` is the line's (its asset, or the job it holds).
bool isNamed(const Path& p, const QString& name, const QString& asset, qint64 job) {
    return (!asset.isEmpty() && asset == name) || (job != 0 && p.jobs.value(name, -1) == job);
}

// The job a step names among the rows of a pick list (serial, property
// number ...): the fixture's job of that name, or the oldest of the asset
// named; 0 for none.
qint64 pickedJob(const Path& p, const QString& name, const RowSet& offered) {
    qint64 serial = 0;
    for (int r = 0; r < offered.size(); ++r) {
        const qint64 job = offered.value(r, 0).toLongLong();
        if (isNamed(p, name, offered.text(r, 1).trimmed(), job) && (serial == 0 || job < serial)) serial = job;
    }
    return serial;
}

// ---- Orders, as the order entry window saves them --------------------------------------------------

// The line of a repair job imported from the pick list, priced by the clerk.
orders::OrderLine jobOrderLine(Database& db, qint64 serial) {
    const RowSet job = db.call(QStringLiteral("spFA_LoadPO_JO"), {QString::number(serial)});
    orders::OrderLine l =
        orderfixture::line(job.text(0, QStringLiteral("ItemID")), QStringLiteral("1"), QStringLiteral("500"));
    l.rrType = receiving::kLineJobOrder;
    l.uomId = job.text(0, QStringLiteral("UomID"));
    l.requisitionerId = job.text(0, QStringLiteral("RequisitionerID"));
    l.deptId = job.text(0, QStringLiteral("DeptId"));
    l.propNum = job.text(0, QStringLiteral("propNum"));
    l.repairSerial = QString::number(serial);
    return l;
}

// A job-order line typed in with the property number of `asset` and no job.
orders::OrderLine typedJobLine(const QString& asset) {
    orders::OrderLine l = orderfixture::line(QStringLiteral("P-FA"), QStringLiteral("1"), QStringLiteral("500"));
    l.rrType = receiving::kLineJobOrder;
    l.propNum = asset;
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
        l.repairSerial = rows.text(r, QStringLiteral("RepairSerial")).trimmed();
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
        e.loadedLineKeys = orderfixture::storedLineKeys(db, editing);
        e.loadedHeader = orderfixture::storedHeader(db, editing);
    }
    const orders::SaveOutcome out = orders::savePurchaseOrder(db, e);
    if (out.kind == orders::SaveOutcome::Saved) return out.number;
    error = QStringLiteral("order not saved (%1): %2").arg(out.kind).arg(out.error);
    return {};
}

// The post of an open order; a line's job the post refuses refuses the step.
Outcome postOpenOrder(Database& db, const QString& number) {
    QString why;
    switch (orders::postOrder(db, number, kUser, &why)) {
        case orders::StatusChange::Done: return done();
        case orders::StatusChange::JobRefused: return refused(why);
        default: return failed(QStringLiteral("post refused"));
    }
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
    e.linkTime = QStringLiteral("2024-05-02 00:00:00");
    return e;
}

receiving::ReportLine reportLine(const QString& item, const QString& unitCost, const QString& laborCost) {
    receiving::ReportLine r;
    r.itemCode = item;
    r.itemDescription = QStringLiteral("ITEM ") + item;
    r.uomId = QStringLiteral("PCS");
    r.qtyOrdered = r.qtyReceived = QStringLiteral("1");
    r.unitCost = unitCost;
    r.laborCost = laborCost;
    r.isFree = QStringLiteral("0");
    return r;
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
        receiving::ReportLine r = reportLine(l.text(0, QStringLiteral("ItemID")),
                                             amountText(l.value(0, QStringLiteral("UnitCost")), 4),
                                             amountText(l.value(0, QStringLiteral("Laborcost"))));
        r.poSequence = key;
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

// A new report of a job order entered by hand (typed order, "< Manual
// Receiving >"), a line per typed repair serial, as its entry window saves it.
receiving::SaveOutcome saveHandReport(Database& db, const QList<qint64>& serials) {
    receiving::ReportEntry e = reportEntry(kTypedOrder, receiving::JobOrder);
    e.manual = e.isManualJO = true;
    e.lineManual = QStringLiteral("1");
    for (qint64 serial : serials) {
        receiving::ReportLine r = reportLine(QStringLiteral("P-FA"), QStringLiteral("500"), QStringLiteral("0"));
        r.requisitioner = QStringLiteral("1001");
        r.department = QStringLiteral("D1");
        r.rrType = receiving::kLineJobOrder;
        r.erfNum = QString::number(serial);
        e.lines << r;
    }
    return receiving::saveReceivingReport(db, e);
}

// The stored report as its entry window loads it (a job order entered by hand
// as such, each line with its ERF #), less the lines of the asset or job
// `dropped` the clerk deleted (the first of them alone with `oneLine`);
// `stored`: how many lines it holds now.
receiving::ReportEntry reportAsLoaded(Database& db, const Path& p, const QString& number, const QString& dropped,
                                      int& stored, bool oneLine = false) {
    const RowSet header = db.call(QStringLiteral("spFA_LoadCAHeaderDetails"), {number});
    receiving::ReportEntry e =
        reportEntry(header.text(0, QStringLiteral("PONum")), header.text(0, QStringLiteral("CAClass")).toInt());
    e.isNew = false;
    e.number = number;
    e.loaded = receiving::asLoaded(receiving::loadForEdit(db, number));
    e.manual = flag(header.value(0, QStringLiteral("isManual")));
    e.isManualJO = e.manual && e.transType == receiving::JobOrder;
    e.lineManual = e.manual ? QStringLiteral("1") : QStringLiteral("0");
    const RowSet rows = db.call(QStringLiteral("spFA_LoadCADetails"), {number});
    stored = rows.size();
    bool droppedOne = false;
    for (int r = 0; r < rows.size(); ++r) {
        const auto text = [&](const char* column) { return rows.text(r, QString::fromLatin1(column)); };
        if (!(oneLine && droppedOne) && text("RRtype").trimmed() == receiving::kLineJobOrder &&
            isNamed(p, dropped, text("propNum").trimmed(), text("ERFNum").trimmed().toLongLong())) {
            droppedOne = true;
            continue;
        }
        receiving::ReportLine l = reportLine(text("ItemID"), amountText(rows.value(r, QStringLiteral("UnitCost")), 4),
                                             amountText(rows.value(r, QStringLiteral("TempLaborCost"))));
        l.poSequence = text("POSequence");
        l.rivSequence = text("RIVSequence");
        l.uomId = text("UomID");
        l.qtyOrdered = l.qtyReceived = amountText(rows.value(r, QStringLiteral("Quantity")), 0);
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

// The order `number` opened, stored with `lines` and posted again.
Outcome saveAndPost(Database& db, const QString& number, const QVector<orders::OrderLine>& lines) {
    if (const Outcome open = openOrder(db, number); open.kind != Outcome::Done) return open;
    QString error;
    if (saveOrder(db, 2, lines, error, number).isEmpty()) return failed(error);
    return postOpenOrder(db, number);
}

// Refuses an edit of a report its entry window does not offer to edit.
std::optional<Outcome> editRefusal(Database& db, const QString& number) {
    // The save refuses a cancelled report whatever the clerk changed.
    if (number.isEmpty() || receiving::storedStatus(db, number) == receiving::kStatusCancelled)
        return refused(QStringLiteral("no report to edit"));
    const receiving::PostedCheck check = receiving::checkPosted(db, number);
    if (check == receiving::PostedCheck::Posted || check == receiving::PostedCheck::StockBooked ||
        check == receiving::PostedCheck::UnpostOffered)
        return refused(QStringLiteral("posted"));
    if (!receiving::bookedRefusal(db, number, receiving::BookedCheck::CancelOrEdit).isEmpty())
        return refused(QStringLiteral("booked"));
    return std::nullopt;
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
        case Act::EditReport:
        case Act::EditOneLine:
        case Act::EditAsLoaded: {
            if (const std::optional<Outcome> no = editRefusal(db, number)) return *no;
            int lines = 0;
            const receiving::ReportEntry e = reportAsLoaded(db, p, number, s.other, lines, s.act == Act::EditOneLine);
            if (s.act != Act::EditAsLoaded && e.lines.size() == lines)
                return refused(QStringLiteral("no line of ") + s.other);
            if (e.lines.isEmpty()) return refused(QStringLiteral("no line would be left"));
            // An edit keeps or drops lines the report holds: nothing in it is
            // refused once the window offers the edit.
            const receiving::SaveOutcome out = receiving::saveReceivingReport(db, e);
            if (out.kind == receiving::SaveOutcome::Saved) return done();
            return failed(QStringLiteral("edit not saved (%1): %2").arg(out.kind).arg(out.error));
        }
        case Act::HandReport: {
            const qint64 serial = p.jobs.value(s.subject);
            const receiving::SaveOutcome out =
                saveHandReport(db, s.other.isEmpty() ? QList<qint64>{serial} : QList<qint64>{serial, serial});
            if (out.kind == receiving::SaveOutcome::JobRefused) return refused(out.error);
            if (out.kind != receiving::SaveOutcome::Saved)
                return failed(QStringLiteral("report not saved (%1): %2").arg(out.kind).arg(out.error));
            p.made = p.nextLabel(QStringLiteral("RR-"));
            p.numbers.insert(p.made, out.number);
            return done();
        }
        case Act::Receive: {
            // The job-order picker's line of the asset, or holding the job, named.
            const RowSet offered = db.call(QStringLiteral("spFA_LoadCA_JO"), {QString()});
            const qint64 job = p.jobs.value(s.subject, 0);
            for (int r = 0; r < offered.size(); ++r) {
                const QString order = offered.text(r, 0).trimmed();
                const QString key = offered.text(r, QStringLiteral("POSequence")).trimmed();
                if (job != 0 ? db.call(QStringLiteral("spFA_LoadJO_Data"), {order, key})
                                       .value(0, QStringLiteral("Serial"))
                                       .toLongLong() != job
                             : offered.text(r, QStringLiteral("PropNum")).trimmed() != s.subject)
                    continue;
                QString error;
                const QString saved = saveReceipt(db, order, {key}, error);
                // An offered line that does not save is the offered lines' breach.
                if (saved.isEmpty()) return refused(error);
                p.made = p.nextLabel(QStringLiteral("RR-"));
                p.numbers.insert(p.made, saved);
                return postStored(db, saved);
            }
            return refused(QStringLiteral("no job-order line offered"));
        }

        case Act::NewJobOrder: {
            const qint64 serial =
                pickedJob(p, s.subject, db.call(QStringLiteral("spFA_LoadJO_List"), {QStringLiteral("1"), QString()}));
            if (serial == 0) return refused(QStringLiteral("no job offered"));
            QString error;
            const QString saved = saveOrder(db, 2, {jobOrderLine(db, serial)}, error);
            if (saved.isEmpty()) return failed(error);
            p.made = p.nextLabel(QStringLiteral("JO-"));
            p.numbers.insert(p.made, saved);
            const Outcome posted = postOpenOrder(db, saved);
            if (posted.kind == Outcome::Refused)
                return failed(QStringLiteral("the pick list offers %1, yet the post of a new job order of it is "
                                             "refused: %2")
                                  .arg(p.jobName(serial), posted.why),
                              Rule::OfferedSaves);
            return posted;
        }
        case Act::PostOrder:
            if (number.isEmpty() || !orders::isOpenStatus(registerfixture::orderStatus(db, number).trimmed()))
                return refused(QStringLiteral("not open"));
            return postOpenOrder(db, number);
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
        case Act::EditOrder:
        case Act::SaveOrder: {
            if (number.isEmpty()) return refused(QStringLiteral("no such order"));
            QVector<orders::OrderLine> kept = storedOrderLines(db, number);
            const qsizetype before = kept.size();
            kept.removeIf([&](const orders::OrderLine& l) {
                return isNamed(p, s.other, l.propNum, l.repairSerial.toLongLong());
            });
            if (kept.size() == before) return refused(QStringLiteral("no line of ") + s.other);
            if (kept.isEmpty()) return refused(QStringLiteral("no line would be left"));
            if (s.act == Act::EditOrder) return saveAndPost(db, number, kept);
            // Saved, not posted: the order stays open.
            if (const Outcome open = openOrder(db, number); open.kind != Outcome::Done) return open;
            QString error;
            return saveOrder(db, 2, kept, error, number).isEmpty() ? failed(error) : done();
        }
        case Act::AddLine: {
            if (number.isEmpty()) return refused(QStringLiteral("no such order"));
            QVector<orders::OrderLine> lines = storedOrderLines(db, number);
            // The pick list of the order's window leaves out the jobs its
            // lines hold.
            QStringList imported;
            for (const orders::OrderLine& l : lines)
                if (!l.repairSerial.isEmpty()) imported << l.repairSerial;
            const qint64 serial = pickedJob(
                p, s.other,
                db.call(QStringLiteral("spFA_LoadJO_List"),
                        imported.isEmpty() ? QVariantList{QStringLiteral("1"), QString()}
                                           : QVariantList{QStringLiteral("1"), imported.join(QLatin1Char(',')), QString()}));
            if (serial == 0) return refused(QStringLiteral("not offered to the order"));
            lines << jobOrderLine(db, serial);
            return saveAndPost(db, number, lines);
        }
    }
    return failed(QStringLiteral("unknown step"));
}

// ---- The checks -----------------------------------------------------------------------------------

// Names for what a breach speaks of.
struct Names {
    const Path& path;
    QString report(const QString& number) const { return path.label(number, true); }
    QString order(const QString& number) const { return path.label(number, false); }
    QString job(const Job& j) const { return QStringLiteral("%1's job %2").arg(j.asset, path.jobName(j.serial)); }
    QString job(qint64 serial) const { return QStringLiteral("job ") + path.jobName(serial); }
    QString line(const OrderLineRow& l) const {
        if (l.job != 0) return QStringLiteral("%1's line for job %2").arg(order(l.order), path.jobName(l.job));
        return l.asset.isEmpty() ? QStringLiteral("%1's line %2").arg(order(l.order)).arg(l.position)
                                 : QStringLiteral("%1's line for %2").arg(order(l.order), l.asset);
    }
    QString reports(const QStringList& numbers) const {
        QStringList out;
        for (const QString& n : numbers) out << report(n);
        return out.join(QStringLiteral(" and "));
    }
};

// The rules that look at the ledgers as they stand.
QVector<Breach> checkLedgers(const Ledgers& l, const Path& p, const Names& n) {
    QVector<Breach> out;
    for (const Job& j : l.jobs) {
        if (j.out() && !l.underRepair.value(j.asset))
            out << Breach{Rule::UnderRepair,
                          QStringLiteral("%1 is out, yet %2 does not stand under repair").arg(n.job(j), j.asset)};

        const QStringList holders = l.holdersOfJob(j.serial);
        if (j.waiting()) {
            const QString status = l.orderStatus.value(j.order);
            if (l.offered.contains(j.serial)) {
                if (!holders.isEmpty())
                    out << Breach{Rule::JobHeld, QStringLiteral("%1 is offered by the job-order pick list, though %2 "
                                                                "holds it")
                                                     .arg(n.job(j), n.reports(holders))};
            } else if (!j.onOrder || !l.orderStatus.contains(j.order)) {
                out << Breach{Rule::JobHeld,
                              QStringLiteral("%1 is out, not offered, and on no job order").arg(n.job(j))};
            } else if (status == orders::kCancelled) {
                out << Breach{Rule::JobHeld, QStringLiteral("%1 is out, not offered, and names %2, which is cancelled")
                                                 .arg(n.job(j), n.order(j.order))};
            } else if (std::none_of(l.orderLines.begin(), l.orderLines.end(),
                                    [&](const OrderLineRow& o) { return o.order == j.order && o.job == j.serial; })) {
                out << Breach{Rule::JobHeld,
                              QStringLiteral("%1 is out, not offered, and names %2, %3, none of whose lines holds it")
                                  .arg(n.job(j), n.order(j.order),
                                       status == orders::kPosted ? QStringLiteral("posted") : QStringLiteral("open"))};
            }
        }

        if (j.received) {
            if (!j.receivedBy.isEmpty() && j.receivedBy != j.linkedTo)
                out << Breach{Rule::ReceivedBy, QStringLiteral("%1 reads received by %2, though %3's post received it")
                                                    .arg(n.job(j), n.report(j.linkedTo), n.report(j.receivedBy))};
            const ReportLineRow* line = l.lineHolding(j.linkedTo, j.serial);
            const bool heldThere =
                l.standing(j.linkedTo) && line && (line->byHand() || line->order == j.order);
            const auto receipt = p.receipts.constFind(j.serial);
            const bool closed = receipt != p.receipts.cend() && receipt->report == j.receivedBy &&
                                p.movedSince(j.asset, receipt->at);
            if (!heldThere && !closed)
                out << Breach{Rule::ReceivedBy,
                              QStringLiteral("%1 reads received by %2, which %3, though nothing moved %4 on since "
                                             "a receipt of it")
                                  .arg(n.job(j), n.report(j.linkedTo),
                                       !l.standing(j.linkedTo) ? QStringLiteral("is cancelled")
                                       : line                  ? QStringLiteral("holds it on a line of another order")
                                                               : QStringLiteral("holds no line of it"),
                                       j.asset)};
        }

        QStringList reports = holders;
        if (j.received && l.standing(j.linkedTo) && !reports.contains(j.linkedTo)) reports << j.linkedTo;
        if (reports.size() > 1)
            out << Breach{Rule::OneReport, QStringLiteral("%1 is linked to or received by %2, which both stand")
                                               .arg(n.job(j), n.reports(reports))};
    }

    for (const OrderLineRow& o : l.orderLines) {
        Decimal received;
        const QStringList holders = l.holdersOfLine(o.key, &received);
        const Job* job = o.job != 0 ? l.job(o.job) : nullptr;
        // Its job's receipt on its order that stays closed, no standing report holding the line.
        if (job && job->received && job->order == o.order && !job->receivedBy.isEmpty() &&
            !holders.contains(job->receivedBy))
            received += o.quantity;
        if (received > o.quantity)
            out << Breach{Rule::LineOnce,
                          QStringLiteral("%1 is received %2 times over (%3), its quantity %4")
                              .arg(n.line(o), received.toText(),
                                   holders.isEmpty() ? QStringLiteral("its job's receipt") : n.reports(holders),
                                   o.quantity.toText())};

        if (l.orderStatus.value(o.order) != orders::kPosted) continue;   // only a posted order's lines are offered
        const bool jobOrder = l.orderType.value(o.order) == QLatin1String("2");
        const bool givenBack = o.job != 0 && l.isGivenBack(o.order, o.job);
        const bool usedUp = (job && job->received) || givenBack;
        if (o.received != (!holders.isEmpty() || usedUp)) {
            QString why;
            if (!holders.isEmpty())
                why = QStringLiteral("is offered for receiving, though %1 holds it").arg(n.reports(holders));
            else if (usedUp)
                why = QStringLiteral("is offered for receiving, though its job %1")
                          .arg(givenBack ? QStringLiteral("was given back from the order")
                                         : QStringLiteral("stays received by ") + n.report(job->linkedTo));
            else
                why = QStringLiteral("reads received, though no standing report holds it and its job neither stays "
                                     "received nor was given back");
            out << Breach{Rule::LineReceived, n.line(o) + ' ' + why};
        }
        if (jobOrder && l.offeredLines.contains(o.key) == o.received)
            out << Breach{Rule::LineReceived,
                          n.line(o) + (o.received ? QStringLiteral(" reads received, yet the job-order picker offers it")
                                                  : QStringLiteral(" reads not received, yet the job-order picker "
                                                                   "does not offer it"))};
        if (!jobOrder || o.job == 0) continue;

        QString wrong;
        if (!job)
            wrong = QStringLiteral("holds %1, which is no repair job").arg(n.job(o.job));
        else if (!o.asset.isEmpty() && job->asset != o.asset)
            wrong = QStringLiteral("holds %1, a job of another asset").arg(n.job(*job));
        else if (!holders.isEmpty()) {
            if (job->order != o.order || (job->received && !holders.contains(job->linkedTo)))
                wrong = QStringLiteral("is held by %1, yet its job is on %2%3")
                            .arg(n.reports(holders), job->order.isEmpty() ? QStringLiteral("no order") : n.order(job->order),
                                 job->received ? QStringLiteral(", received by ") + n.report(job->linkedTo) : QString());
        } else if (!o.received) {
            if (!job->onOrder || job->order != o.order || job->received)
                wrong = QStringLiteral("is offered for receiving, yet its job does not wait on the order (on %1%2)")
                            .arg(job->order.isEmpty() ? QStringLiteral("no order") : n.order(job->order),
                                 job->received ? QStringLiteral(", received by ") + n.report(job->linkedTo) : QString());
        } else {
            const auto receipt = p.receipts.constFind(o.job);
            const bool closed = job->received && job->order == o.order && receipt != p.receipts.cend() &&
                                receipt->report == job->receivedBy && p.movedSince(job->asset, receipt->at);
            // Given back: gone from the order, not linked to it again.
            const bool gone = givenBack && !(job->onOrder && job->order == o.order);
            if (!gone && !closed)
                wrong = QStringLiteral(
                            "is neither offered nor held by a standing report, and its job neither stays closed by a "
                            "receipt since %1 moved on nor was given back from the order%2")
                            .arg(job->asset, givenBack ? QStringLiteral(" (it reads given back, yet waits on the order)")
                                                       : QString());
        }
        if (!wrong.isEmpty()) out << Breach{Rule::LineHeld, n.line(o) + ' ' + wrong};
    }
    return out;
}

// The lines offered for receiving: a job order's by its picker, a purchase
// order's by its list (a line of a posted order not received).
QVector<const OrderLineRow*> offeredForReceiving(const Ledgers& l) {
    QVector<const OrderLineRow*> out;
    for (const OrderLineRow& o : l.orderLines)
        if (l.orderType.value(o.order) == QLatin1String("2")
                ? l.offeredLines.contains(o.key)
                : l.orderStatus.value(o.order) == orders::kPosted && !o.received)
            out << &o;
    return out;
}

// What the save of a report of the order line `o` reads: its order and the
// order's lines, its job and the jobs of its asset, the jobs given back from
// the order, and the receiving lines holding the line or its job with their
// reports' statuses.
QByteArray offerNeighbourhood(const Ledgers& l, const OrderLineRow& o) {
    QStringList parts{QStringLiteral("%1 %2 %3").arg(o.order, l.orderStatus.value(o.order), l.orderType.value(o.order))};
    for (const OrderLineRow& x : l.orderLines)
        if (x.order == o.order)
            parts << QStringLiteral("line %1 %2 %3 %4 %5 %6")
                         .arg(x.position)
                         .arg(x.asset)
                         .arg(x.job)
                         .arg(x.quantity.toText())
                         .arg(x.received)
                         .arg(x.key == o.key);
    for (const Job& j : l.jobs)
        if (j.serial == o.job || (!o.asset.isEmpty() && j.asset == o.asset))
            parts << QStringLiteral("job %1 %2 %3 %4 %5 ")
                             .arg(j.serial)
                             .arg(j.asset, j.order, j.linkedTo, j.receivedBy) +
                         QStringLiteral("%1%2%3%4").arg(j.outside).arg(j.live).arg(j.onOrder).arg(j.received);
    for (const auto& [order, serial] : l.givenBack)
        if (order == o.order || (o.job != 0 && serial == o.job))
            parts << QStringLiteral("given back %1 %2").arg(order).arg(serial);
    for (const ReportLineRow& r : l.reportLines)
        if (r.orderLine == o.key || (o.job != 0 && r.job == o.job))
            parts << QStringLiteral("held %1 %2 %3 %4 %5")
                         .arg(r.report, l.reportStatus.value(r.report))
                         .arg(r.orderLine == o.key)
                         .arg(r.job)
                         .arg(r.quantity.toText());
    return QCryptographicHash::hash(parts.join('\n').toUtf8(), QCryptographicHash::Sha1);
}

// The order line `o` saved alone on a new report, rolled back: why the save
// refused it, "" when it saved.
QString offerRefusal(Database& db, const OrderLineRow& o) {
    Transaction probe(db);   // rolled back
    QString error;
    try {
        if (saveReceipt(db, o.order, {o.key}, error).isEmpty()) return error;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Learns what the step `s`, the `at`th of its sequence, did (receipts, moves,
// what a post did to the repair mark) and checks the rules that look at the
// step itself: a receipt by a post of a waiting job alone, never passed on; a
// link by a hand-entered report's save alone; a taking back that puts back
// what its post did; a job order's post pairing its lines.
QVector<Breach> learnStep(const Ledgers& before, const Ledgers& after, const Step& s, int at, Path& p, const Names& n) {
    QVector<Breach> out;
    const QString report = s.report(p);
    if (s.movesAsset()) p.lastMove.insert(s.subject, at);
    for (const Job& j : after.jobs) {
        const Job* was = before.job(j.serial);
        const QString wasBy = was ? was->receivedBy : QString();
        if (j.receivedBy != wasBy) {
            if (j.receivedBy.isEmpty()) {
                p.receipts.remove(j.serial);
            } else {
                const ReportLineRow* line = after.lineHolding(j.receivedBy, j.serial);
                QString wrong;
                if (!wasBy.isEmpty())
                    wrong = QStringLiteral("the receipt of %1 passed from %2 to %3")
                                .arg(n.job(j), n.report(wasBy), n.report(j.receivedBy));
                else if (!s.posts() || j.receivedBy != report)
                    wrong = QStringLiteral("%1 was received by %2, which posts no report of it")
                                .arg(n.job(j), n.report(j.receivedBy));
                else if (!line)
                    wrong = QStringLiteral("%1's post received %2, which none of its lines holds")
                                .arg(n.report(report), n.job(j));
                else if (line->byHand() ? !(was && was->received && was->linkedTo == report)
                                        : !(was && was->onOrder && was->order == line->order && !was->received))
                    wrong = QStringLiteral("%1's post received %2, which did not wait on %3 to be received")
                                .arg(n.report(report), n.job(j),
                                     line->byHand() ? QStringLiteral("its link to the report") : n.order(line->order));
                if (!wrong.isEmpty()) out << Breach{Rule::ReceivedOnce, wrong};
                p.receipts.insert(j.serial, {j.receivedBy, j.asset, at});
            }
        }
        if (j.received && !(was && was->received) && j.receivedBy.isEmpty()) {
            const ReportLineRow* line = after.lineHolding(j.linkedTo, j.serial);
            if (!s.savesReport() || j.linkedTo != report || !line || !line->byHand())
                out << Breach{Rule::ReceivedOnce,
                              QStringLiteral("%1 was linked to %2 by %3, which saves no hand-entered report holding it")
                                  .arg(n.job(j), n.report(j.linkedTo), s.name())};
        }
    }
    if (s.posts())
        for (const auto& [job, asset] : after.jobLinesOf(report))
            if (before.underRepair.value(asset) && !after.underRepair.value(asset)) p.tookOff[{report, asset}] = at;

    if (s.correctsReport()) {
        // The assets of the lines the correction took back.
        const auto held = before.jobLinesOf(report);
        const auto kept = s.act == Act::CancelReport ? std::set<std::pair<qint64, QString>>{} : after.jobLinesOf(report);
        QStringList takenBack;
        for (const auto& line : held)
            if (!kept.count(line) && !takenBack.contains(line.second)) takenBack << line.second;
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
                out << Breach{Rule::TakenBack,
                              QStringLiteral("%1 put %2 under repair, which the post of %3 had not taken off repair "
                                             "(or it moved on since), with no job out")
                                  .arg(s.name(), asset, n.report(report))};
            const bool stillHeld = std::any_of(kept.begin(), kept.end(), [&](const auto& l) { return l.second == asset; });
            if (post != p.tookOff.end() && !stillHeld) p.tookOff.erase(post);
        }
    }

    if (s.postsOrder()) {
        // A line stored without a job takes a free job of its asset at the post.
        const QString order = p.numbers.value(s.subject);
        for (const OrderLineRow& o : after.orderLines) {
            if (o.order != order || o.job != 0 || o.asset.isEmpty()) continue;
            for (const Job& j : after.jobs)
                if (j.asset == o.asset && j.waiting() && !j.onOrder && j.order.isEmpty() && !after.orderLineHolds(j.serial))
                    out << Breach{Rule::LineHeld, QStringLiteral("%1 holds no job after %2, though %3 was free for it")
                                                      .arg(n.line(o), s.name(), n.job(j))};
        }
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

// An outside repair of `asset`, posted, its job named `name`: the job's serial.
qint64 sendOut(Database& db, Path& p, const QString& asset, const QString& name) {
    if (moveAsset(db, Act::OutsideRepair, asset).kind != Outcome::Done) fixtureFailed(QStringLiteral("no repair"));
    const qint64 serial = newestJob(db, asset);
    p.jobs.insert(name, serial);
    return serial;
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
    // Builds the state every sequence starts from; the path names what it made.
    std::function<Path(Database&)> build;
    QVector<Step> steps;
};

QVector<Scenario> scenarios() {
    // JP-1's jobs A and B, JP-2's job C. JO-1 imported A and C; JO-2, entered
    // while A and B were both offered, imported B alone and has a line typed
    // for JP-2, which holds no job (C is JO-1's). RR-1 holds JO-1's two lines,
    // RR-2 JO-2's.
    Scenario jobs;
    jobs.name = QStringLiteral("job orders");
    jobs.depth = 4;
    jobs.build = [](Database& db) {
        Path p;
        addAssets(db);
        const qint64 a = sendOut(db, p, QStringLiteral("JP-1"), QStringLiteral("A"));
        const qint64 c = sendOut(db, p, QStringLiteral("JP-2"), QStringLiteral("C"));
        addOrder(db, p, QStringLiteral("JO-1"), 2, {jobOrderLine(db, a), jobOrderLine(db, c)});
        const qint64 b = sendOut(db, p, QStringLiteral("JP-1"), QStringLiteral("B"));
        addOrder(db, p, QStringLiteral("JO-2"), 2, {jobOrderLine(db, b), typedJobLine(QStringLiteral("JP-2"))});
        postOrder(db, p, QStringLiteral("JO-1"));
        postOrder(db, p, QStringLiteral("JO-2"));
        addReceipt(db, p, QStringLiteral("RR-1"), QStringLiteral("JO-1"));
        addReceipt(db, p, QStringLiteral("RR-2"), QStringLiteral("JO-2"));
        return p;
    };
    for (const char* r : {"RR-1", "RR-2"}) {
        const QString report = QString::fromLatin1(r);
        jobs.steps << Step{Act::PostReport, report, {}} << Step{Act::CancelReport, report, {}};
        for (const QString& asset : kAssets) jobs.steps << Step{Act::EditReport, report, asset};
    }
    // The reports "receive ... anew" makes.
    jobs.steps << Step{Act::CancelReport, QStringLiteral("RR-3"), {}}
               << Step{Act::CancelReport, QStringLiteral("RR-4"), {}};
    for (const QString& asset : kAssets)
        for (Act act : {Act::Transfer, Act::InHouseRepair, Act::OutsideRepair, Act::NewJobOrder, Act::Receive})
            jobs.steps << Step{act, asset, {}};
    for (const char* o : {"JO-1", "JO-2"}) {
        const QString order = QString::fromLatin1(o);
        jobs.steps << Step{Act::UnpostOrder, order, {}} << Step{Act::PostOrder, order, {}}
                   << Step{Act::CancelOrder, order, {}};
        for (const QString& asset : kAssets) jobs.steps << Step{Act::EditOrder, order, asset};
        for (const char* job : {"A", "B", "C"}) jobs.steps << Step{Act::AddLine, order, QString::fromLatin1(job)};
    }

    // JP-1's jobs A and B on one job order, a line each, both lines on RR-1;
    // JP-2's job C offered. The order is edited to drop a job's line and
    // posted, or only saved.
    Scenario pair;
    pair.name = QStringLiteral("two jobs on one order");
    pair.depth = 5;
    pair.build = [](Database& db) {
        Path p;
        addAssets(db);
        const qint64 a = sendOut(db, p, QStringLiteral("JP-1"), QStringLiteral("A"));
        const qint64 b = sendOut(db, p, QStringLiteral("JP-1"), QStringLiteral("B"));
        sendOut(db, p, QStringLiteral("JP-2"), QStringLiteral("C"));
        addOrder(db, p, QStringLiteral("JO-1"), 2, {jobOrderLine(db, a), jobOrderLine(db, b)});
        postOrder(db, p, QStringLiteral("JO-1"));
        addReceipt(db, p, QStringLiteral("RR-1"), QStringLiteral("JO-1"));
        return p;
    };
    pair.steps << Step{Act::PostReport, QStringLiteral("RR-1"), {}} << Step{Act::CancelReport, QStringLiteral("RR-1"), {}};
    for (const char* job : {"A", "B"}) {
        const QString name = QString::fromLatin1(job);
        pair.steps << Step{Act::EditReport, QStringLiteral("RR-1"), name} << Step{Act::Receive, name, {}}
                   << Step{Act::EditOrder, QStringLiteral("JO-1"), name}
                   << Step{Act::SaveOrder, QStringLiteral("JO-1"), name};
    }
    for (const char* r : {"RR-2", "RR-3"}) pair.steps << Step{Act::CancelReport, QString::fromLatin1(r), {}};
    for (Act act : {Act::Transfer, Act::InHouseRepair, Act::OutsideRepair})
        pair.steps << Step{act, QStringLiteral("JP-1"), {}};
    for (const char* job : {"A", "B", "C"}) {
        pair.steps << Step{Act::NewJobOrder, QString::fromLatin1(job), {}}
                   << Step{Act::AddLine, QStringLiteral("JO-1"), QString::fromLatin1(job)};
    }
    for (const char* o : {"JO-1", "JO-2"})
        for (Act act : {Act::UnpostOrder, Act::PostOrder, Act::CancelOrder})
            pair.steps << Step{act, QString::fromLatin1(o), {}};

    // A job order entered by hand on RR-1, typing the serials of JP-1's job A
    // (on two lines, two items of one repair, with `aTwice`) and JP-2's job
    // C; JP-1's job B on JO-1, posted.
    const auto handEntered = [](bool aTwice) {
        return [aTwice](Database& db) {
            Path p;
            addAssets(db);
            const qint64 a = sendOut(db, p, QStringLiteral("JP-1"), QStringLiteral("A"));
            const qint64 c = sendOut(db, p, QStringLiteral("JP-2"), QStringLiteral("C"));
            const qint64 b = sendOut(db, p, QStringLiteral("JP-1"), QStringLiteral("B"));
            addOrder(db, p, QStringLiteral("JO-1"), 2, {jobOrderLine(db, b)});
            postOrder(db, p, QStringLiteral("JO-1"));
            const receiving::SaveOutcome out = saveHandReport(db, aTwice ? QList<qint64>{a, a, c} : QList<qint64>{a, c});
            if (out.kind != receiving::SaveOutcome::Saved) fixtureFailed(QStringLiteral("RR-1 not saved: ") + out.error);
            p.numbers.insert(QStringLiteral("RR-1"), out.number);
            return p;
        };
    };
    Scenario hand;
    hand.name = QStringLiteral("hand-entered job orders");
    hand.depth = 5;
    hand.build = handEntered(false);
    for (const char* r : {"RR-1", "RR-2", "RR-3"}) {
        const QString report = QString::fromLatin1(r);
        hand.steps << Step{Act::PostReport, report, {}} << Step{Act::CancelReport, report, {}}
                   << Step{Act::EditAsLoaded, report, {}};
    }
    for (const char* job : {"A", "C"}) hand.steps << Step{Act::EditReport, QStringLiteral("RR-1"), QString::fromLatin1(job)};
    for (const char* job : {"A", "B", "C"}) hand.steps << Step{Act::HandReport, QString::fromLatin1(job), {}};
    for (const char* job : {"A", "C"}) hand.steps << Step{Act::NewJobOrder, QString::fromLatin1(job), {}};
    for (Act act : {Act::UnpostOrder, Act::PostOrder, Act::CancelOrder})
        hand.steps << Step{act, QStringLiteral("JO-1"), {}};
    hand.steps << Step{Act::CancelOrder, QStringLiteral("JO-2"), {}};
    for (const char* job : {"A", "B"}) hand.steps << Step{Act::Receive, QString::fromLatin1(job), {}};
    for (Act act : {Act::Transfer, Act::InHouseRepair}) hand.steps << Step{act, QStringLiteral("JP-1"), {}};

    // The same with A typed on two lines of RR-1: the lines share it, and
    // it is taken back once no line of the report names it.
    Scenario twice;
    twice.name = QStringLiteral("one serial on two lines");
    twice.depth = 5;
    twice.build = handEntered(true);
    for (const char* r : {"RR-1", "RR-2"}) {
        const QString report = QString::fromLatin1(r);
        twice.steps << Step{Act::PostReport, report, {}} << Step{Act::CancelReport, report, {}}
                    << Step{Act::EditAsLoaded, report, {}} << Step{Act::EditOneLine, report, QStringLiteral("A")};
    }
    for (const char* job : {"A", "C"}) twice.steps << Step{Act::EditReport, QStringLiteral("RR-1"), QString::fromLatin1(job)};
    for (const char* job : {"A", "B", "C"})
        twice.steps << Step{Act::HandReport, QString::fromLatin1(job), QStringLiteral("twice")};
    twice.steps << Step{Act::NewJobOrder, QStringLiteral("A"), {}} << Step{Act::CancelOrder, QStringLiteral("JO-1"), {}}
                << Step{Act::Receive, QStringLiteral("B"), {}};
    for (Act act : {Act::Transfer, Act::InHouseRepair}) twice.steps << Step{act, QStringLiteral("JP-1"), {}};

    // PO-1's two lines received on RR-1 and RR-2; a job order typed in, JO-1,
    // its line received on RR-3.
    Scenario lines;
    lines.name = QStringLiteral("order lines");
    lines.depth = 6;
    lines.build = [](Database& db) {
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
            lines.steps << Step{act, QString::fromLatin1(r), {}};
    for (const char* o : {"PO-1", "JO-1"})
        for (Act act : {Act::UnpostOrder, Act::PostOrder, Act::CancelOrder})
            lines.steps << Step{act, QString::fromLatin1(o), {}};
    return {jobs, pair, hand, twice, lines};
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
    Sequences(Database& db, const Scenario& s) : m_db(db), m_scenario(s), m_root(s.build(db)) {}

    // The first two steps of the sequences, as far as the starting state
    // allows them (a first step alone where no second may follow it): the
    // shares the sequences are split into.
    QVector<QVector<int>> openings() {
        QVector<QVector<int>> out;
        for (int first = 0; first < m_scenario.steps.size(); ++first) {
            Transaction tx(m_db);
            Path afterFirst = m_root;
            const Outcome o = playOnly(first, afterFirst);
            if (o.kind == Outcome::Refused) continue;
            const qsizetype before = out.size();
            for (int second = 0; o.kind == Outcome::Done && second < m_scenario.steps.size(); ++second) {
                Transaction inner(m_db);
                Path afterSecond = afterFirst;
                if (playOnly(second, afterSecond).kind != Outcome::Refused) out << QVector<int>{first, second};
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
        const QVector<Breach> standing = standingBreaches(now, m_root);
        if (withStart) note({}, standing);
        visit(m_root, now, standing, {}, key(now, m_root));
    }

    // Plays the steps named, one after another, each kept unless refused:
    // the breaches each step brings, with the steps up to it; none when every
    // rule holds after every step.
    QStringList replay(const QStringList& names) {
        Path path = m_root;
        Ledgers now = readLedgers(m_db, m_root);
        QVector<Breach> standing = standingBreaches(now, m_root);
        QStringList found;
        if (!standing.isEmpty()) found << describe({}, standing);
        for (const QString& name : names) {
            const auto step = std::find_if(m_scenario.steps.begin(), m_scenario.steps.end(),
                                           [&](const Step& s) { return s.name() == name; });
            if (step == m_scenario.steps.end())
                return {QStringLiteral("no step \"%1\" in %2").arg(name, m_scenario.name)};
            Transaction tx(m_db);
            Path next = path;
            const Taken t = take(int(step - m_scenario.steps.begin()), int(path.steps.size()), next, now);
            if (t.outcome.kind == Outcome::Refused) {
                qInfo("%s: refused (%s)", qPrintable(name), qPrintable(t.outcome.why));
                continue;
            }
            tx.commit();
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
        return QStringLiteral("%1 steps played, %2 refused (%3), %4 changed nothing, %5 reached a state played before, "
                              "%6 offered lines saved")
            .arg(m_played)
            .arg(refused)
            .arg(byStep.join(QStringLiteral(", ")))
            .arg(m_unchanged)
            .arg(m_merged)
            .arg(m_offersSaved);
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

    // Plays step `index` after `next`, as far as its outcome.
    Outcome playOnly(int index, Path& next) {
        const Step& s = m_scenario.steps[index];
        next.steps << s.name();
        next.made.clear();
        try {
            return play(m_db, s, next);
        } catch (const std::exception& e) {
            return failed(QString::fromUtf8(e.what()));
        }
    }

    // The breaches of the ledgers as they stand: the rules read from them,
    // and the offered lines that do not save (each tried once for every
    // neighbourhood its save reads).
    QVector<Breach> standingBreaches(const Ledgers& l, const Path& p) {
        const Names names{p};
        QVector<Breach> out = checkLedgers(l, p, names);
        for (const OrderLineRow* o : offeredForReceiving(l)) {
            const QByteArray around = offerNeighbourhood(l, *o);
            auto tried = m_offersTried.constFind(around);
            if (tried == m_offersTried.cend()) {
                tried = m_offersTried.insert(around, offerRefusal(m_db, *o));
                ++m_offersSaved;
            }
            if (!tried->isEmpty())
                out << Breach{Rule::OfferedSaves,
                              QStringLiteral("%1 is offered for receiving, yet a report of it is refused: %2")
                                  .arg(names.line(*o), *tried)};
        }
        return out;
    }

    // Plays step `index` as the `at`th of `next`, from the ledgers `before`.
    Taken take(int index, int at, Path& next, const Ledgers& before) {
        const Step& s = m_scenario.steps[index];
        Taken t;
        t.outcome = playOnly(index, next);
        if (t.outcome.kind == Outcome::Refused) return t;
        if (t.outcome.kind == Outcome::Failed) {
            t.ofStep << Breach{t.outcome.rule, s.name() + QStringLiteral(": ") + t.outcome.why};
            return t;
        }
        t.after = readLedgers(m_db, next);
        t.ofStep = learnStep(before, t.after, s, at, next, Names{next});
        t.standing = standingBreaches(t.after, next);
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
    Path m_root;
    QVector<QVector<int>> m_openings;   // the first steps of the sequences to play
    QHash<QByteArray, int> m_seen;      // state -> the most steps left it was played with
    QHash<QByteArray, QString> m_offersTried;   // an offered line's neighbourhood -> why its save was refused
    QMap<QString, Finding> m_findings;
    QMap<QString, int> m_refusals;   // step -> the times it was refused
    int m_played = 0, m_unchanged = 0, m_merged = 0, m_offersSaved = 0;
};

}   // namespace

class TestLedgerSequences : public QObject {
    Q_OBJECT

private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    // Every sequence of this entry's share (by its first two steps) of each scenario.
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
        QTest::newRow("a job order whose given-back job went on a new order, posted again keeping it")
            << jobs << "post RR-1; cancel RR-1; new job order JP-1; edit JO-1 dropping JP-2 and post";
        QTest::newRow("a job order whose given-back job went on a new order, edited to drop it")
            << jobs << "post RR-1; cancel RR-1; new job order JP-1; edit JO-1 dropping JP-1 and post";
        QTest::newRow("a job order edited and posted again after a receipt that stays closed")
            << jobs << "post RR-1; outside repair JP-1; cancel RR-1; edit JO-1 dropping JP-2 and post";
        QTest::newRow("a line typed without a job takes a new job of its asset at the order's post")
            << jobs << "cancel RR-2; unpost JO-2; outside repair JP-2; post JO-2";
        QTest::newRow("a job given back from one order added to another, whose typed line takes the other")
            << jobs << "post RR-1; cancel RR-1; cancel RR-2; add a line for A to JO-2 and post; receive JP-2 anew";
        const QString pair = QStringLiteral("two jobs on one order");
        QTest::newRow("two jobs of one asset received on one report, the report cancelled")
            << pair << "post RR-1; cancel RR-1";
        QTest::newRow("one of two jobs of one asset edited off its report and received anew")
            << pair << "post RR-1; edit RR-1 dropping A; receive A anew; cancel RR-2";
        QTest::newRow("an order of two jobs of one asset edited to drop one after a receipt's cancel")
            << pair << "cancel RR-1; edit JO-1 dropping A and post";
        QTest::newRow("an order of two jobs of one asset edited to drop one, saved, the job ordered anew")
            << pair << "cancel RR-1; edit JO-1 dropping A; new job order A; post JO-1; receive A anew";
        QTest::newRow("an order of two jobs of one asset edited to drop one, saved, the job imported back")
            << pair << "cancel RR-1; edit JO-1 dropping A; add a line for A to JO-1 and post; receive A anew";
        QTest::newRow("a line added to an order after a receipt's cancel; the order unposted, edited and posted")
            << pair << "post RR-1; cancel RR-1; add a line for C to JO-1 and post; unpost JO-1; "
                       "edit JO-1 dropping A and post";
        const QString hand = QStringLiteral("hand-entered job orders");
        QTest::newRow("a hand-entered link cancelled after a receipt of another job of its asset")
            << hand << "receive B anew; cancel RR-1";
        QTest::newRow("a hand-entered link edited away after a receipt of another job of its asset")
            << hand << "receive B anew; edit RR-1 dropping A";
        QTest::newRow("a hand-entered link of a job given back by its order, cancelled after another receipt")
            << hand << "cancel JO-1; hand-entered report of B; post RR-1; cancel RR-2";
        QTest::newRow("the same serial on two hand-entered reports")
            << hand << "hand-entered report of A; cancel RR-1; hand-entered report of A; post RR-2";
        QTest::newRow("a hand-entered serial a job order holds")
            << hand << "hand-entered report of B; cancel JO-1; hand-entered report of B; post RR-2";
        QTest::newRow("a hand-entered report posted, edited as loaded, posted and edited")
            << hand << "post RR-1; edit RR-1 as loaded; post RR-1; edit RR-1 dropping A; cancel RR-1";
        const QString twice = QStringLiteral("one serial on two lines");
        QTest::newRow("one serial on two lines, another job of its asset received before the post")
            << twice << "receive B anew; post RR-1; edit RR-1 dropping a line of A; cancel RR-1";
        QTest::newRow("one serial on two lines, its lines edited away one by one")
            << twice << "edit RR-1 dropping a line of A; edit RR-1 as loaded; edit RR-1 dropping a line of A; "
                        "hand-entered report of A on two lines; post RR-2";
        const QString lines = QStringLiteral("order lines");
        QTest::newRow("a report of a purchase-order line cancelled") << lines << "post RR-1; cancel RR-2";
        QTest::newRow("a report of a line of a job order typed in cancelled") << lines << "cancel RR-3";
        QTest::newRow("a report of a line of a job order typed in posted") << lines << "post RR-3";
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
