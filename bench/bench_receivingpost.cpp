// Posting a receiving report of 1,000 units into the register, one
// transaction per unit (register held, units already stored counted, record
// number, series and tag drawn, tag counter raised, row inserted), against
// raw inserts of the same rows with the same 1,000 commits. Target: at most
// 1.5 times the raw inserts, on SQLite and, when FA_PG_HOST names a server,
// on PostgreSQL.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "core/Decimal.h"
#include "core/RuntimeState.h"
#include "BenchData.h"
#include "platform/db/Database.h"
#include "receiving/ReceivingPosting.h"

namespace {

using namespace fa;

// The one report that is generated, inserted raw and posted.
const QString kReport = QStringLiteral("RR-BENCH");
// The same transaction time goes into the raw rows and into the posting context.
const QDateTime kTransDate(QDate(2025, 3, 14), QTime(9, 0));

// One receiving report of `units` units: ten lines of items spread over five
// account codes.
void generateReport(Database& db, int units) {
    // All the setup rows go in under one transaction that is committed at the end.
    Transaction tx(db);
    // Five categories, A1 to A5, start with PropertyCount 0, and each item's AcctCode points at
    // one of them.
    for (int a = 1; a <= 5; ++a)
        db.exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category, Life, PropertyCount, Active) "
                               "VALUES (:id, :name, 5, 0, '1')"),
                {{QStringLiteral(":id"), QStringLiteral("A%1").arg(a)}, {QStringLiteral(":name"), QStringLiteral("ACCOUNT %1").arg(a)}});
    db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, PONum, SupplierID, DateReceived, WarrantyBDate, "
                           "WarrantyEDate, IVNum, CAStatus, CAClass) VALUES (:n, '2025-03-10 00:00:00', 'PO-BENCH', "
                           "'S1', '2025-03-10 00:00:00', '2025-03-10 00:00:00', '2026-03-10 00:00:00', 'IV-1', '1', '1')"),
            {{QStringLiteral(":n"), kReport}});
    // The posted order the report received.
    db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POStatus, POType) "
                           "VALUES ('PO-BENCH', '2025-03-01 00:00:00', 'S1', '3', '1')"));
    // Each of the ten lines gets units / lines units, which is 100 each for 1,000 units; a
    // remainder is dropped, so 1,005 units would still give 1,000.
    const int lines = 10;
    for (int l = 0; l < lines; ++l) {
        const QString item = QStringLiteral("FA%1").arg(l);
        // Order line l gets the key "PO-Ll", and the receiving line below names the same key.
        db.exec(QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, Quantity, UnitCost, IsFree, RRtype, "
                               "IsWithCA) VALUES (:po, 'PO-BENCH', :item, :qty, 100, 0, '1', 1)"),
                {{QStringLiteral(":po"), QStringLiteral("PO-L%1").arg(l)},
                 {QStringLiteral(":item"), item},
                 {QStringLiteral(":qty"), units / lines}});
        // Items are spread over the accounts by l % 5 + 1, so l = 7 goes to A3 and each account
        // holds two items.
        db.exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, ItemType, Active) "
                               "VALUES (:item, :name, :acct, '1', 1)"),
                {{QStringLiteral(":item"), item},
                 {QStringLiteral(":name"), QStringLiteral("BENCH ITEM %1").arg(l)},
                 {QStringLiteral(":acct"), QStringLiteral("A%1").arg(l % 5 + 1)}});
        // Receiving line keys are "2025" followed by l + 1, and the quantity equals the order
        // line's quantity.
        db.exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, RIVSequence, ItemID, Quantity, "
                               "UnitCost, RRtype, Specification, EmpID, DeptId, PONum, isFree) VALUES (:n, :key, :po, :riv, "
                               ":item, :qty, 100, '1', :name, '1010', '3', 'PO-BENCH', '0')"),
                {{QStringLiteral(":n"), kReport},
                 {QStringLiteral(":key"), QStringLiteral("2025%1").arg(l + 1)},
                 {QStringLiteral(":po"), QStringLiteral("PO-L%1").arg(l)},
                 {QStringLiteral(":riv"), QStringLiteral("RIV-L%1").arg(l)},
                 {QStringLiteral(":item"), item},
                 {QStringLiteral(":qty"), units / lines},
                 {QStringLiteral(":name"), QStringLiteral("BENCH ITEM %1").arg(l)}});
    }
    tx.commit();
}


// Returns the database to its state before posting: no register rows, every category counter at
// zero and the report back to status '1'. It runs before both the raw inserts and the posting, so
// each starts from the same point.
void reset(Database& db) {
    db.exec(QStringLiteral("DELETE FROM tbFAAssetManager"));
    db.exec(QStringLiteral("UPDATE tbFACategory SET PropertyCount = 0"));
    db.exec(QStringLiteral("UPDATE tbFACAHeader SET CAStatus = '1'"));
}

// The same rows, numbers, series and tags known beforehand, one commit each.
void rawInserts(Database& db) {
    // Reads the report's lines through the same stored procedure, once per run and outside the
    // per-unit transactions.
    const RowSet lines = db.call(QStringLiteral("spFA_LoadPO_forBreakdown"), {kReport});
    const QString trans = kTransDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    qint64 record = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // The quantity is read as a decimal and turned into a whole count, so 100 gives 100 rows
        // for that line.
        const qint64 quantity = Decimal::fromDatabase(lines.value(i, QStringLiteral("Quantity")), 0).toText().toLongLong();
        // One row is written per unit, and `record` keeps counting across lines, from 1 to 1,000.
        for (qint64 n = 0; n < quantity; ++n) {
            ++record;
            // Each unit is committed on its own, so the raw side pays the same 1,000 commits as
            // the posting.
            Transaction tx(db);
            // The record number also serves as the property number and the series, so the first
            // unit of the second line gets 101 for all three.
            db.exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, RIVNum, ItemID, Quantity, "
                                   "Cancelled, WarrantyStart, WarrantyEnd, DateAcquired, RequestedItem, EmpID, DeptID, "
                                   "PropNum, TransDate, SupplierID, IVNum, PropertySeries) VALUES (:rec, :ca, :po, :riv, "
                                   ":item, 1, 0, '2025-03-10 00:00:00', '2026-03-10 00:00:00', '2025-03-10 00:00:00', "
                                   ":req, :emp, :dept, :prop, :trans, :supp, :iv, :series)"),
                    {{QStringLiteral(":rec"), record},
                     {QStringLiteral(":ca"), kReport},
                     {QStringLiteral(":po"), lines.text(i, QStringLiteral("POSequence"))},
                     {QStringLiteral(":riv"), lines.text(i, QStringLiteral("RIVSequence"))},
                     {QStringLiteral(":item"), lines.text(i, QStringLiteral("ItemID"))},
                     {QStringLiteral(":req"), lines.text(i, QStringLiteral("requestedItem"))},
                     {QStringLiteral(":emp"), lines.text(i, QStringLiteral("EmpID"))},
                     {QStringLiteral(":dept"), lines.text(i, QStringLiteral("DeptId"))},
                     {QStringLiteral(":prop"), QString::number(record)},
                     {QStringLiteral(":trans"), trans},
                     {QStringLiteral(":supp"), lines.text(i, QStringLiteral("Supplier"))},
                     {QStringLiteral(":iv"), lines.text(i, QStringLiteral("IVNum"))},
                     {QStringLiteral(":series"), record}});
            tx.commit();
        }
    }
}

void ReceivingReportPost(benchmark::State& state, Backend backend) {
    // On a skip, the state loop is still run empty before returning.
    if (skipWithoutServer(state, backend)) {
        for (auto _ : state) {}
        return;
    }
    // This database is built for this run rather than kept, and it holds one report of 1,000
    // units.
    BackendBenchDatabase data(backend, QStringLiteral("rrpost"), false, [](Database& db) { generateReport(db, 1000); });
    if (skipOnError(state, data)) {
        for (auto _ : state) {}
        return;
    }
    Database& db = data.db;
    // The posting context carries employee "E1", the transaction time and its date.
    const receiving::PostContext context{QStringLiteral("E1"), kTransDate, kTransDate.date()};
    double rawTotal = 0, postTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        reset(db);
        QElapsedTimer timer;
        timer.start();
        rawInserts(db);
        const double raw = timer.nsecsElapsed() / 1e9;

        // The register is cleared again, so the posting does not meet the rows the raw inserts
        // just wrote.
        reset(db);
        timer.restart();
        const receiving::PostOutcome out = receiving::postReport(db, kReport, context, {});
        const double posted = timer.nsecsElapsed() / 1e9;
        // A run that stops early or stores a count other than 1,000 is marked as an error and not
        // passed off as a time.
        if (out.kind != receiving::PostOutcome::Complete || out.stored != 1000)
            state.SkipWithError("not every unit was stored");
        // Only the posting time goes to the manual timer; the raw time is used for the ratio
        // alone.
        state.SetIterationTime(posted);
        rawTotal += raw;
        postTotal += posted;
        ++runs;
    }
    // A total of 1.2 s against 0.8 s gives exactly 1.5, which is still met because the target is
    // at most 1.5.
    const double ratio = postTotal / rawTotal;
    state.counters["raw_s"] = rawTotal / runs;
    state.counters["post_s"] = postTotal / runs;
    state.counters["ratio_vs_raw"] = ratio;
    std::fprintf(stderr, "ReceivingReportPost/%s: post %.3f s, raw inserts %.3f s, ratio %.2f (target at most 1.5x): %s\n",
                 backend == Backend::SQLite ? "sqlite" : "postgresql", postTotal / runs, rawTotal / runs, ratio,
                 ratio <= 1.5 ? "met" : "MISSED");
    recordBenchResult(QStringLiteral("ReceivingReportPost"), backend, ratio, QStringLiteral("1.5x"), ratio <= 1.5);
}

}  // namespace

// Three runs are made per backend, each paying for 1,000 raw commits and a full posting.
BENCHMARK_CAPTURE(ReceivingReportPost, sqlite, Backend::SQLite)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ReceivingReportPost, postgresql, Backend::PostgreSQL)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
