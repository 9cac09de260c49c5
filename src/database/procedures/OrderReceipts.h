#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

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
// - An outside repair job no report has received goes on at most one job
//   order: the one whose post linked it, until that order is cancelled or
//   posted again without the job's asset, which gives it back (PO, Post_PO and
//   Post_PODate emptied) to be put on the next job order. An order takes no
//   job of an asset whose line on it is used up (a job of the asset received
//   on it, or given back from it: tbFAJobGivenBack, kept by order and asset,
//   since an edit of the order stores its lines anew).
// - A report's post receives, for a job-order line, the jobs of the line's
//   asset on the line's order that no report has received yet, and takes the
//   asset off repair when no outside job of it is still out (an open in-house
//   repair ends there too). It records per report and asset what it did
//   (tbFARepairReceipt): whether it took the asset off repair, and the asset's
//   newest transfer and repair then. A second post of the report receives
//   nothing again.
// - A cancel, or an edit that drops the asset's line, takes the receipt back.
//   Where a repair or transfer was posted after the receipt (the asset moved
//   on), nothing changes: the jobs stay closed with their order and receipt.
//   Otherwise the receipt is undone: the asset stands under repair again
//   where the receipt received a job or took it off repair; the jobs are out
//   again, after a cancel with their order's link emptied too (given back),
//   after an edit still on their order.
// - An order line counts as received (IsWithCA 1) while a receiving report
//   that is not cancelled holds it. A job-order line (one with an asset)
//   counts as received besides while no job of its asset waits on its order
//   and one did: received and closed, or given back by a report's cancel. So
//   no job is received twice, and a line whose order never held a job of its
//   asset goes by the first rule, as a purchase-order line does.
namespace order_receipts {

// ---- Order lines -------------------------------------------------------------

// The lines of receiving reports that are not cancelled, joined to their
// header (d, h), as "FROM ... WHERE ... ": a condition may follow with AND.
QString standingReportLines();

// Sets the received mark of the order lines with these keys by the rules.
void markOrderLines(Database& db, const QStringList& lineKeys);
// The same for the order lines a receiving report holds (cancelled or not).
void markLinesOfReport(Database& db, const QString& report);

// Whether the order line counts as received by its repair job alone, which
// no other report may receive again: a job-order line none of whose asset's
// jobs waits on its order, one of which was received or given back.
bool receivedByItsJob(Database& db, const QString& lineKey);

// ---- Job orders ------------------------------------------------------------------

// A job order's post: links to it each outside repair of its lines' assets
// that is posted, not cancelled, on no other order and received by no
// report; gives back the jobs it held of assets it no longer lists; marks its
// lines. Nothing for a purchase order.
void orderPosted(Database& db, const QString& order);
// An order's unpost: marks its lines (no report holds them any more).
void orderUnposted(Database& db, const QString& order);
// A job order's cancel: gives back the jobs it holds that no report
// received. A received job keeps its order.
void orderCancelled(Database& db, const QString& order);

// ---- Receiving ---------------------------------------------------------------------

// A hand-entered job order's save: ties the repair job `serial` to the
// typed order and the report (received, at `at`), unless another report
// received it already.
void linkToReport(Database& db, qint64 serial, const QString& order, const QString& report, const QString& at);

// The post of one job-order line (report, its order, the line's asset),
// under the register's hold. AlreadyThere: the report has received the asset
// already; nothing changes.
enum class Receipt { Received, AlreadyThere };
Receipt receive(Database& db, const QString& report, const QString& order, const QString& asset,
                const QDate& ledgerDate);

// The report's receipts and links taken back, under the register's hold:
// by its cancel every one; by its edit those of assets the report no longer
// holds a job-order line of (`keptAssets`). Never refuses.
enum class Correction { Cancel, Edit };
void takeBack(Database& db, const QString& report, Correction how, const QStringList& keptAssets = {});

}  // namespace order_receipts
}  // namespace fa
