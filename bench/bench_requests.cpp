// The purchase requisition list loaded with 5,000 open requisitions, against
// the raw list query on the same rows (names joined in the query). Target:
// at most 3 times the raw query.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "BenchData.h"
#include "core/RuntimeState.h"
#include "platform/db/DateText.h"
#include "requests/PurchaseRequests.h"
#include "requests/frmRIVHeader.h"

namespace {

// Makes 20 departments D0 to D19, each with one employee numbered 2000 to 2019, then the
// requisitions, all in one transaction.
void addRequests(fa::Database& db, int count) {
    fa::Transaction tx(db);
    for (int d = 0; d < 20; ++d) {
        const QString dept = QStringLiteral("D%1").arg(d);
        db.exec(QStringLiteral("INSERT INTO tbFAParentDepartment (PDeptID, PDept, Status) VALUES (:id, :name, 1)"),
                {{QStringLiteral(":id"), dept}, {QStringLiteral(":name"), QStringLiteral("Department %1").arg(d)}});
        db.exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, DepartmentCode, "
                               "EmployeeStatusCode) VALUES (:n, :last, 'Ana', 'B', :dept, '1')"),
                {{QStringLiteral(":n"), QStringLiteral("%1").arg(2000 + d)},
                 {QStringLiteral(":last"), QStringLiteral("Employee%1").arg(d)},
                 {QStringLiteral(":dept"), dept}});
    }
    for (int i = 0; i < count; ++i) {
        // Requisition numbers are zero-padded to six digits, so i = 42 gives PR-000042.
        const QString number = QStringLiteral("PR-%1").arg(i, 6, 10, QLatin1Char('0'));
        // Dates cycle over 300 days from 2024-01-01.
        const QDate date = QDate(2024, 1, 1).addDays(i % 300);
        // One date fills RIVDate, RequiredDate and TransDate; requisition i = 25 goes to employee
        // 2005 in D5, so each requisitioner belongs to the department on the header; RIVStatus is
        // "1" for odd i, so half the rows, 2,500 of 5,000, match the status listed.
        db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, RequiredDate, TotalCost, RequisitionerID, "
                               "DepartmentID, Purpose, UserID, IsRush, RIVStatus, TransDate) "
                               "VALUES (:n, :d, :d, 123.45, :emp, :dept, 'Purpose', 'U', '0', :s, :d)"),
                {{QStringLiteral(":n"), number},
                 {QStringLiteral(":d"), fa::datetext::toStored(date)},
                 {QStringLiteral(":emp"), QStringLiteral("%1").arg(2000 + i % 20)},
                 {QStringLiteral(":dept"), QStringLiteral("D%1").arg(i % 20)},
                 {QStringLiteral(":s"), i % 2 ? QStringLiteral("1") : QStringLiteral("0")}});
        // Two detail lines per requisition, keyed "2024" followed by 2i + l; i = 3 gives 20246 and
        // 20247, and no two pairs produce the same key.
        for (int l = 0; l < 2; ++l)
            db.exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, item, Qty, UnitCost) "
                                   "VALUES (:k, :n, 'ITEM', 1, 10)"),
                    {{QStringLiteral(":k"), QStringLiteral("2024%1").arg(i * 2 + l)}, {QStringLiteral(":n"), number}});
    }
    tx.commit();
}

void RequestListLoad(benchmark::State& state) {
    const int count = int(state.range(0));
    BenchDatabase data;
    addRequests(data.db(), count);
    // The runtime globals point at the bench database before the window is built; the connection
    // is cleared again after the loop.
    fa::runtime().gConnection = &data.db();
    fa::runtime().gEmployeeCode = QStringLiteral("U");
    // One window serves every iteration; Initialize_Grid runs before each load so every pass
    // starts from a fresh grid.
    fa::frmRIVHeader window;
    double rawTotal = 0, listTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The raw side calls the list query directly with the same status "1" the window loads.
        const fa::RowSet rows = fa::purchase_requests::listRequests(data.db(), QStringLiteral("1"));
        const double raw = timer.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(rows.size());
        timer.restart();
        window.Initialize_Grid();
        window.Load_RIVHeader(QStringLiteral("1"));
        const double loaded = timer.nsecsElapsed() / 1e9;
        // Only the window load is reported as the iteration time.
        state.SetIterationTime(loaded);
        rawTotal += raw;
        listTotal += loaded;
        ++runs;
    }
    fa::runtime().gConnection = nullptr;
    const double ratio = listTotal / rawTotal;
    state.counters["raw_s"] = rawTotal / runs;
    state.counters["list_s"] = listTotal / runs;
    state.counters["ratio_vs_raw"] = ratio;
    std::fprintf(stderr, "RequestListLoad/%d: list %.3f s, raw query %.3f s, ratio %.2f (target at most 3x): %s\n",
                 count, listTotal / runs, rawTotal / runs, ratio, ratio <= 3.0 ? "met" : "MISSED");
    recordBenchResult(QStringLiteral("RequestListLoad/%1").arg(count), fa::Backend::SQLite, ratio,
                      QStringLiteral("3x"), ratio <= 3.0);
}

}  // namespace

BENCHMARK(RequestListLoad)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
