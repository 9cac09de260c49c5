// The requisition-line picker over 5,000 pending lines with a 300-line order
// open, and the purchase order register over 5,000 open orders, each against
// its raw listing query on the same rows. Target: under 3 times the raw query.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "BenchData.h"
#include "core/RuntimeState.h"
#include "orders/frmPODetail.h"
#include "orders/frmPOHeader.h"
#include "orders/frmRIVList.h"
#include "platform/db/Database.h"
#include "services/ctlGrid.h"

namespace {

// 50 posted requisitions of 100 lines each.
void addRequisitionLines(fa::Database& db, int count) {
    // The department, headers and lines all go in under this one transaction, which is committed
    // once at the end of the function.
    fa::Transaction tx(db);
    // Every requisition header below names department '1', so this single parent row is added
    // first.
    db.exec(QStringLiteral("INSERT INTO tbFAParentDepartment (PDeptID, PDept) VALUES ('1', 'WARD')"));
    for (int i = 0; i < count; ++i) {
        // Lines are numbered in blocks of 100, and each block shares a requisition number padded
        // to four digits: i = 250 gives "PR-0002", and 5,000 lines give PR-0000 to PR-0049.
        const QString riv = QStringLiteral("PR-%1").arg(i / 100, 4, 10, QLatin1Char('0'));
        // The header is written at the first line of its block, before any of its lines.
        if (i % 100 == 0)
            db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, RIVStatus, DepartmentID, "
                                   "RequisitionerID) VALUES (:n, '2024-05-01 00:00:00', '3', '1', 'E1')"),
                    {{QStringLiteral(":n"), riv}});
        // Each line key is "2024" followed by i + 1, so i = 0 gives "20241" and i = 4999 gives
        // "20245000"; the order rows filled below refer to some of these keys.
        db.exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, ItemID, item, Qty, UnitCost, UomID, "
                               "Specification, IsWithPO) VALUES (:k, :n, '1', 'ITEM', 2.5, 1234.5, '1', 'DETAILS', '0')"),
                {{QStringLiteral(":k"), QStringLiteral("2024%1").arg(i + 1)}, {QStringLiteral(":n"), riv}});
    }
    tx.commit();
}

// Adds one supplier and `count` open order headers that all name that supplier and carry POStatus
// '1'.
void addOpenOrders(fa::Database& db, int count) {
    fa::Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES ('S1', 'SUPPLIER', '1')"));
    // Order numbers are padded to six digits: i = 42 gives "PO-000042".
    for (int i = 0; i < count; ++i)
        db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, TermsID, Terms, TotalCost, "
                               "Discount, NetCost, Remarks, IsVAT, IsAccredited, POType, isManual, ETA, POStatus) "
                               "VALUES (:n, '2024-05-02 00:00:00', 'S1', '3', '30 DAYS', 12345.5, 100, 12245.5, "
                               "'REMARKS', '1', '0', '1', 0, 'SOON', '1')"),
                {{QStringLiteral(":n"), QStringLiteral("PO-%1").arg(i, 6, 10, QLatin1Char('0'))}});
    tx.commit();
}

// Times `raw` and then `load` in every iteration, reports only the load time to the library as the
// iteration time, and judges the run by the ratio of the two summed times.
template <typename Load, typename Raw>
void measure(benchmark::State& state, const char* name, int rows, Load load, Raw raw) {
    double rawTotal = 0, madeTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        raw();
        const double rawTime = timer.nsecsElapsed() / 1e9;
        timer.restart();
        load();
        const double made = timer.nsecsElapsed() / 1e9;
        // Only the list's time goes to the manual timer, so the library's figure is the list
        // alone; the raw time is kept just for the ratio.
        state.SetIterationTime(made);
        rawTotal += rawTime;
        madeTotal += made;
        ++runs;
    }
    // This is the ratio of the totals, not an average of the per-run ratios; totals of 0.9 s and
    // 0.3 s give 3.00, which misses because the target is strictly under 3.
    const double ratio = madeTotal / rawTotal;
    state.counters["raw_s"] = rawTotal / runs;
    state.counters["list_s"] = madeTotal / runs;
    state.counters["ratio_vs_raw"] = ratio;
    std::fprintf(stderr, "%s/%d: list %.3f s, raw query %.3f s, ratio %.2f (target under 3x): %s\n", name, rows,
                 madeTotal / runs, rawTotal / runs, ratio, ratio < 3.0 ? "met" : "MISSED");
    recordBenchResult(QStringLiteral("%1/%2").arg(QString::fromLatin1(name)).arg(rows), fa::Backend::SQLite, ratio,
                      QStringLiteral("under 3x"), ratio < 3.0);
}

void RequisitionLinePicker(benchmark::State& state) {
    const int rows = int(state.range(0));
    BenchDatabase data;
    addRequisitionLines(data.db(), rows);
    fa::resetRuntime();
    fa::runtime().gConnection = &data.db();
    fa::runtime().gServerDate = QStringLiteral("05/02/24");
    auto* order = new fa::frmPODetail;
    // The order window must be opened as a new order before its grid rows are filled.
    order->openNew(false);
    // An order already holding 300 of the lines.
    order->gridPO->setRows(301);
    for (int r = 1; r <= 300; ++r) {
        order->gridPO->SetText(r, 3, QStringLiteral("1"));
        order->gridPO->SetText(r, 18, QStringLiteral("2024%1").arg(r * 10));
    }
    // The picker is built on the open order.
    auto* picker = new fa::frmRIVList(*order);
    // These six values go to the stored procedure for the raw side; only the first is set, to the
    // same "0" the picker is loaded with.
    const QVariantList all{QStringLiteral("0"), QString(), QString(), QString(), QString(), QString()};
    measure(
        state, "RequisitionLinePicker", rows, [&] { picker->LoadRIVList(QStringLiteral("0")); },
        [&] { benchmark::DoNotOptimize(data.db().call(QStringLiteral("spFA_LoadRIVList"), all).size()); });
    // The picker goes first because it was built on the order.
    delete picker;
    delete order;
    fa::resetRuntime();
}

void PurchaseOrderRegister(benchmark::State& state) {
    const int rows = int(state.range(0));
    BenchDatabase data;
    addOpenOrders(data.db(), rows);
    fa::resetRuntime();
    fa::runtime().gConnection = &data.db();
    fa::runtime().gServerDate = QStringLiteral("05/02/24");
    fa::runtime().gUsePOETA = true;
    auto* reg = new fa::frmPOHeader;
    // The "1" matches both the status passed to Load_POHeader and the POStatus of every generated
    // order.
    const QVariantList open{QStringLiteral("1"), QString(), QString()};
    measure(
        state, "PurchaseOrderRegister", rows, [&] { reg->Load_POHeader(QStringLiteral("1")); },
        [&] { benchmark::DoNotOptimize(data.db().call(QStringLiteral("spFA_LoadPOHeader"), open).size()); });
    delete reg;
    fa::resetRuntime();
}

}  // namespace

BENCHMARK(RequisitionLinePicker)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PurchaseOrderRegister)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
