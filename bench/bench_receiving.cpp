// 5,000 open receiving reports loaded into the receiving report list,
// against the raw list query on the same rows. Target: under 3 times the raw
// query.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "BenchData.h"
#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "receiving/frmCAHeader.h"

namespace {

// The raw list joins each report to its order, its delivery status and its supplier, and keeps
// rows with no RTNum, a transType other than 'RET' and CAStatus '1'. Every generated report passes
// this filter because the insert sets CAStatus '1' and leaves RTNum and transType out.
const QString kRawList = QStringLiteral(
    "SELECT h.CANum, h.CADate, h.IVDate, h.DRNum, h.DRDate, h.PONum, p.PODate, h.TotalCost AS totalCost, h.Discount, "
    "h.NetCost, h.DeliveryStatusID, s.Delivery, h.Remarks, h.WarrantyBDate, h.WarrantyEDate, h.DateReceived, "
    "h.SupplierID AS supplierID, v.SupplierName AS supplierName, h.CAStatus, h.CAClass "
    "FROM tbFACAHeader h LEFT JOIN tbFAPOHeader p ON p.PONum = h.PONum "
    "LEFT JOIN tbFADeliveryStatus s ON s.DeliveryID = h.DeliveryStatusID "
    "LEFT JOIN vw_supplier v ON v.SupplierID = h.SupplierID "
    "WHERE COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET' AND h.CAStatus = '1' ORDER BY h.CANum");

// Adds one supplier, then one order and one receiving report for each of the `count` rows.
void addReports(fa::Database& db, int count) {
    fa::Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES ('S1', 'SUPPLIER', '1')"));
    for (int i = 0; i < count; ++i) {
        // Each report gets its own order padded to six digits: i = 7 gives "PO-000007".
        const QString po = QStringLiteral("PO-%1").arg(i, 6, 10, QLatin1Char('0'));
        // The order is dated before the report and posted with status '3', and the list's join
        // reads its PODate.
        db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, POStatus) VALUES (:po, '2024-04-01 00:00:00', '3')"),
                {{QStringLiteral(":po"), po}});
        // Reports are padded like the orders ("RR-000007"), and CAClass cycles from 1 to 6: i = 7
        // gives 1 + 7 % 6 = 2.
        db.exec(QStringLiteral(
                    "INSERT INTO tbFACAHeader (CANum, CADate, IVDate, DRNum, DRDate, PONum, TotalCost, Discount, "
                    "NetCost, DeliveryStatusID, Remarks, WarrantyBDate, WarrantyEDate, DateReceived, SupplierID, "
                    "CAStatus, CAClass) VALUES (:n, '2024-05-02 00:00:00', '2024-05-01 00:00:00', :dr, "
                    "'2024-05-01 00:00:00', :po, 12345.5, 100, 12245.5, 1, 'REMARKS', '2024-05-02 00:00:00', "
                    "'2025-05-02 00:00:00', '2024-05-02 00:00:00', 'S1', '1', :c)"),
                {{QStringLiteral(":n"), QStringLiteral("RR-%1").arg(i, 6, 10, QLatin1Char('0'))},
                 {QStringLiteral(":dr"), QStringLiteral("DR-%1").arg(i)},
                 {QStringLiteral(":po"), po},
                 {QStringLiteral(":c"), QString::number(1 + i % 6)}});
    }
    tx.commit();
}

void ReceivingListLoad(benchmark::State& state) {
    const int rows = int(state.range(0));
    BenchDatabase data;
    addReports(data.db(), rows);
    fa::resetRuntime();
    fa::runtime().gConnection = &data.db();
    fa::runtime().gServerDate = QStringLiteral("05/02/24");
    // The list window is made once and reloaded in every iteration.
    auto* list = new fa::frmCAHeader;
    double rawTotal = 0, listTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The raw list takes no parameters and runs before the window's load in each iteration.
        const fa::RowSet raw = data.db().query(kRawList);
        benchmark::DoNotOptimize(raw.size());
        const double rawTime = timer.nsecsElapsed() / 1e9;
        timer.restart();
        // Status "1" matches the CAStatus filter of the raw list, and the four empty values leave
        // the other arguments unset.
        list->Load_CAHeader(QStringLiteral("1"), {}, {}, {}, {});
        const double made = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(made);
        rawTotal += rawTime;
        listTotal += made;
        ++runs;
    }
    // This is the ratio of summed times; under 3 is met, and exactly 3 is not.
    const double ratio = listTotal / rawTotal;
    state.counters["raw_s"] = rawTotal / runs;
    state.counters["list_s"] = listTotal / runs;
    state.counters["ratio_vs_raw"] = ratio;
    std::fprintf(stderr, "ReceivingListLoad/%d: list %.3f s, raw query %.3f s, ratio %.2f (target under 3x): %s\n",
                 rows, listTotal / runs, rawTotal / runs, ratio, ratio < 3.0 ? "met" : "MISSED");
    recordBenchResult(QStringLiteral("ReceivingListLoad/%1").arg(rows), fa::Backend::SQLite, ratio,
                      QStringLiteral("under 3x"), ratio < 3.0);
    // The window is deleted and the runtime reset while the database it points to is still in
    // scope.
    delete list;
    fa::resetRuntime();
}

}  // namespace

BENCHMARK(ReceivingListLoad)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
