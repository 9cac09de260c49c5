#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace fa {

class Database;

// What receiving an order does to the order and to the repair ledger, in one
// place: the received mark of an order line (IsWithCA), and the repair jobs
// of job orders: linked to an order by its post, received by a receiving
// report's post, taken back by the report's cancel or edit, given back by the
// order's cancel or post. The order's post, unpost and cancel, the receiving
// save, post and cancel all call these, inside their own transaction. A
// routine that writes the repair ledger runs under the register's hold, taken
// before the repair ledger and the order lines (the receiving routines hold
// it already; the order's routines take it here).
//
// The rules:
// - A job-order line holds the one repair job imported into it
//   (tbFAPODetail.RepairSerial); the lines stored before lines held their
//   jobs get, at the order's next post, jobs of their asset the order may
//   take, as a set per asset: first each line whose text names ("REPAIR : "
//   and the reason) exactly one of them that no other line names takes it,
//   then the other lines, oldest first, the jobs left, oldest first. A line
//   whose text names only jobs gone elsewhere refuses the post, naming where.
//   The order's post links exactly its lines' jobs and refuses, naming
//   it, a job another order holds, another report received, or that is no
//   longer an outside repair waiting; it gives back the jobs it held that no
//   line holds any more. An outside repair job no report has received goes
//   on at most one job order, until that order is cancelled, or saved or
//   posted without it, which gives it back (PO, Post_PO and Post_PODate
//   emptied) to be put on the next job order.
// - A receiving line of a job order holds the job it receives
//   (tbFACADetail.RepairSerial): the order line's job, or for a job order
//   entered by hand on the report the typed serial, which the save takes only
//   where no other report received it or holds it and no job order holds it.
//   Lines of one report may share a typed serial: its job is linked once.
// - A report's post receives a line's own job and no other, and takes the
//   asset off repair when no outside job of it is still out (an open in-house
//   repair ends there too; a line of no job still does that). A job a
//   hand-entered report's save linked is out until that report's post
//   receives it. It records per report, asset and job what it did
//   (tbFARepairJobReceipt): whether it took the asset off repair, and the
//   asset's newest transfer and repair then. A second post of the report, or
//   a second line of the same job, receives nothing again.
// - A cancel, or an edit that no longer holds the job, takes the receipt
//   back. Where a repair or transfer was posted after the receipt (the asset
//   moved on), nothing changes: the job stays closed with its order and
//   receipt. Otherwise the receipt is undone: the job is out again and the
//   asset under repair (a receipt of no job puts back the mark it took). A
//   job its order's line holds stays on that order after an edit; after a
//   cancel it is given back to be ordered anew, and the line stays received
//   while the order stays posted (tbFAJobGivenBack); the order's unpost frees
//   the line again. A job a report linked by hand is unlinked wholly.
// - An order line counts as received (IsWithCA 1) while a receiving report
//   that is not cancelled holds it, and a job-order line besides while its
//   job stays received or was given back from it. So no job is received twice.
// - A receipt kept from before lines held their jobs may be of a job other
//   than its line's (tbFARepairJobReceipt.LineSerial: the line's job): an
//   edit that keeps that line keeps it, and taking it back marks the order
//   line that holds the job.
namespace order_receipts {

// ---- Order lines -------------------------------------------------------------

// The lines of receiving reports that are not cancelled, joined to their
// header (d, h), as "FROM ... WHERE ... ": a condition may follow with AND.
QString standingReportLines();

// Sets the received mark of the order lines with these keys by the rules.
void markOrderLines(Database& db, const QStringList& lineKeys);
// The same for the order lines a receiving report holds (cancelled or not).
void markLinesOfReport(Database& db, const QString& report);

// The repair job the order line holds; 0 for none.
qint64 jobOfLine(Database& db, const QString& lineKey);

// Why a receiving report may not take the job-order line `lineKey` it did
// not hold: its job was received, or given back from it, meanwhile, or (with
// `heldApartFrom`, the report itself) a standing report other than that one
// holds the line, as where two workstations take the line at once (a text
// naming the report: "was received on" it where its post received the job,
// "is on" it where it only holds the line); "" when it may.
QString lineTakenRefusal(Database& db, const QString& lineKey, const QString& heldApartFrom = {});

// ---- Job orders ------------------------------------------------------------------

// A job order's post, under the register's hold: pairs its lines stored
// without a job, links its lines' jobs, gives back the jobs it held that no
// line holds, marks its lines. Answers why the order may not be posted (a
// text naming the line's job and what holds it), having changed nothing the
// caller does not roll back; "" when done. Nothing for a purchase order.
QString orderPosted(Database& db, const QString& order);
// A job order's edit, which replaces its lines (the order is open), inside
// its save's transaction: holdForOrderEdit takes the register's hold before
// the lines go; orderSaved, once the new lines are stored, gives back the
// jobs the order held that no line holds any more and no report received,
// as its post gives them back, so the next job order may take them. A job
// added back is imported anew: linked again by the order's next post.
void holdForOrderEdit(Database& db);
void orderSaved(Database& db, const QString& order);
// An order's unpost: its lines' jobs given back by a report's cancel are
// theirs again, and its lines are marked (no report holds them any more).
void orderUnposted(Database& db, const QString& order);
// A job order's cancel: gives back the jobs it holds that no report
// received. A received job keeps its order.
void orderCancelled(Database& db, const QString& order);

// ---- Receiving ---------------------------------------------------------------------

// Why a job order entered by hand on report `report` ("" for a new one) may
// not take the repair job `serial`: received already, held by another
// report that is not cancelled, or held by a job order (a text naming it);
// "" when it may, also for a serial that names no job.
QString handEnteredRefusal(Database& db, qint64 serial, const QString& report);
// Whether `serial` names a repair job.
bool jobExists(Database& db, qint64 serial);

// A hand-entered job order's save: ties the repair job `serial` to the
// typed order and the report (received, at `at`).
void linkToReport(Database& db, qint64 serial, const QString& order, const QString& report, const QString& at);

// Why report `report` may neither be posted nor saved as it stands: a
// job-order line of it holds a repair job another report received. Kept from
// before lines held their jobs: two reports each saved on one of two lines
// of an order, for two jobs of one asset, and an older version's post of the
// first received both through its own line. That report keeps the receipt;
// this one may only lose the line, or be cancelled. Of the report's stored
// lines, or with `jobs` of the lines being saved (the jobs they hold, in
// their order), the first such line: a text naming its job, the job's order
// and the report that received it, and saying what can be done; "" when
// there is none.
QString receivedOnAnotherReport(Database& db, const QString& report,
                                const std::optional<QList<qint64>>& jobs = std::nullopt);

// The post of one job-order line (report, its order, the line's asset, the
// line's job or 0), under the register's hold. AlreadyThere: the report has
// received it already; NotWaiting: the job is no longer on the order (or
// linked to the report) to be received: nothing changes.
enum class Receipt { Received, AlreadyThere, NotWaiting };
Receipt receive(Database& db, const QString& report, const QString& order, const QString& asset, qint64 serial,
                const QDate& ledgerDate);

// What an edit of a report still holds: the jobs of its job-order lines, and
// the assets of its job-order lines that hold no job.
struct HeldJobs {
    QList<qint64> jobs;
    QStringList assetsWithoutJob;
};

// The report's receipts and links taken back, under the register's hold:
// by its cancel every one; by its edit those the edited report no longer
// holds (`kept`). Runs before the edit replaces the report's lines. Never
// refuses.
enum class Correction { Cancel, Edit };
void takeBack(Database& db, const QString& report, Correction how, const HeldJobs& kept = {});

}  // namespace order_receipts
}  // namespace fa
