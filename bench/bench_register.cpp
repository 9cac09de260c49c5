// The Fixed Asset List over 100,000 acknowledged assets on the demo masters,
// against the same SELECT run bare through QSqlQuery and read to its end:
// - a search sorted by "Asset Name" and one by text, from the click to the
//   first screen with its count;
// - reading the whole result through the list's model, page after page.
// Target: each at most twice the bare statement, on SQLite and, when
// FA_PG_HOST names a server, on PostgreSQL.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <functional>

#include "database/procedures/AssetList.h"
#include "BenchData.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "register/AssetListModel.h"

using namespace fa;

namespace {

constexpr int kAssets = 100000;
// The same fixed date goes to both the bare statement and the model, so both build one statement
// with the same parameters.
const QDate kToday(2024, 5, 15);

// 100,000 acknowledged assets spread over the demo's items, departments,
// sections, employees, account codes and statuses.
void generateAssets(Database& db) {
    // Reads the first column of every returned row into a list; each master query is sorted so the
    // code picked for a given asset number is the same on every build.
    const auto codes = [&](const QString& sql) {
        QStringList out;
        const RowSet rows = db.query(sql);
        for (int i = 0; i < rows.size(); ++i) out << rows.text(i, 0);
        return out;
    };
    // Each of these lists is used as a modulus below, so every master table must hold at least one
    // code.
    const QStringList items = codes(QStringLiteral("SELECT ItemCode FROM tbFAMaster ORDER BY ItemCode"));
    const QStringList depts = codes(QStringLiteral("SELECT PDeptID FROM tbFAParentDepartment ORDER BY PDeptID"));
    const QStringList sections = codes(QStringLiteral("SELECT DeptID FROM tbFADepartment ORDER BY DeptID"));
    const QStringList emps = codes(QStringLiteral("SELECT EmpNum FROM tbEmployee ORDER BY EmpNum"));
    const QStringList accounts = codes(QStringLiteral("SELECT CategoryID FROM tbFACategory ORDER BY CategoryID"));
    const QStringList majors = codes(QStringLiteral("SELECT MajorCode FROM tbFAMajorCategory ORDER BY MajorCode"));
    // All 100,000 inserts share one transaction, committed once after the loop.
    Transaction t(db);
    for (int i = 1; i <= kAssets; ++i) {
        // Acquisition dates cycle over 5,000 days: i = 1 gives 2010-01-02, and i = 5000 wraps back
        // to 2010-01-01.
        const QDate acquired = QDate(2010, 1, 1).addDays(i % 5000);
        // PropNum is FA- plus i padded to eight digits (i = 42 gives FA-00000042); UnitCost for i
        // = 12345 is "12445.45"; every tenth asset gets FAStat "1"; warranty ends 3 years and full
        // depreciation 10 years after acquisition.
        db.exec(QStringLiteral(
                    "INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, DeptID, SectionID, EmpID, AccountCode, "
                    "MajorCategory, UnitCost, DateAcquired, DateFullDepre, FAStat, PropSerial, WarrantyEnd, Posted) "
                    "VALUES (:r, :p, :i, :d, :s, :e, :a, :m, :c, :q, :f, :st, :sn, :w, 1)"),
                {{QStringLiteral(":r"), i},
                 {QStringLiteral(":p"), QStringLiteral("FA-%1").arg(i, 8, 10, QChar(u'0'))},
                 {QStringLiteral(":i"), items.value(i % items.size())},
                 {QStringLiteral(":d"), depts.value(i % depts.size())},
                 {QStringLiteral(":s"), sections.value(i % sections.size())},
                 {QStringLiteral(":e"), emps.value(i % emps.size())},
                 {QStringLiteral(":a"), accounts.value(i % accounts.size())},
                 {QStringLiteral(":m"), majors.value(i % majors.size())},
                 {QStringLiteral(":c"), QStringLiteral("%1.%2").arg(100 + i % 90000).arg(i % 100, 2, 10, QChar(u'0'))},
                 {QStringLiteral(":q"), datetext::toStored(acquired)},
                 {QStringLiteral(":f"), datetext::toStored(acquired.addYears(10))},
                 {QStringLiteral(":st"), i % 10 == 0 ? QStringLiteral("1") : QStringLiteral("0")},
                 {QStringLiteral(":sn"), QStringLiteral("SN%1").arg(i)},
                 {QStringLiteral(":w"), datetext::toStored(acquired.addYears(3))}});
    }
    t.commit();
}

// The list's whole SELECT, bare, every cell read.
qint64 bareSelect(Database& db, const AssetListFilter& filter) {
    Params params;
    // assetListStatement fills params with the named values that are bound below; the order is
    // whatever assetListOrder derives from the filter.
    const QString sql = assetListStatement(db, filter, assetListOrder(filter), {}, 0, kToday, params);
    // Runs on the raw connection handle, not through Database::query, so only the driver's own
    // cost is measured.
    QSqlQuery q(db.handle());
    // Forward-only, so the driver keeps no rows for scrolling back.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const auto& [name, value] : params) q.bindValue(name, value);
    q.exec();
    // Summing the text length of every cell forces each value to be fetched and converted; the sum
    // goes to DoNotOptimize so the loop cannot be dropped.
    qint64 cells = 0;
    const int columns = q.record().count();
    while (q.next())
        for (int c = 0; c < columns; ++c) cells += q.value(c).toString().size();
    return cells;
}

// With whole false only the search is timed and the row count comes from totalCount; with whole
// true fetchAll reads every page and rowCount gives the count.
void run(benchmark::State& state, Backend backend, const char* name, const AssetListFilter& filter, bool whole) {
    if (skipWithoutServer(state, backend)) return;
    // The builder generates the assets, and on PostgreSQL it runs ANALYZE so the planner has
    // statistics for the new rows before the first search.
    BackendBenchDatabase& data = keptBenchDatabase(backend, QStringLiteral("register"), true, [backend](Database& db) {
        generateAssets(db);
        if (backend == Backend::PostgreSQL) db.exec(QStringLiteral("ANALYZE"));
    });
    if (skipOnError(state, data)) return;
    double rawTotal = 0, listTotal = 0;
    int runs = 0;
    qint64 rows = 0;
    // Each iteration times the bare statement first and the list second, over the same data and
    // filter.
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(bareSelect(data.db, filter));
        const double raw = timer.nsecsElapsed() / 1e9;
        timer.restart();
        // A fresh model is built on every iteration, so no rows fetched in an earlier pass are
        // reused.
        AssetListModel model;
        model.search(data.db, filter, kToday);   // the first screen and its count
        if (whole) model.fetchAll();
        const double list = timer.nsecsElapsed() / 1e9;
        rows = whole ? model.rowCount() : model.totalCount();
        // Manual time reports the list alone; the bare time feeds only the ratio.
        state.SetIterationTime(list);
        rawTotal += raw;
        listTotal += list;
        ++runs;
    }
    // The ratio is taken on the totals, not averaged from per-run ratios; the target counts as met
    // at exactly 2.0.
    const double ratio = listTotal / rawTotal;
    state.counters["raw_s"] = rawTotal / runs;
    state.counters["list_s"] = listTotal / runs;
    state.counters["ratio_vs_raw"] = ratio;
    std::fprintf(stderr, "%s/%s (%lld rows): list %.3f s, bare select %.3f s, ratio %.2f (target 2x): %s\n", name,
                 backend == Backend::SQLite ? "sqlite" : "postgresql", static_cast<long long>(rows),
                 listTotal / runs, rawTotal / runs, ratio, ratio <= 2.0 ? "met" : "MISSED");
    recordBenchResult(QString::fromLatin1(name), backend, ratio, QStringLiteral("2x"), ratio <= 2.0);
}

AssetListFilter byAssetName() {
    AssetListFilter f;
    // The sort key "2" is the one the header names "Asset Name".
    f.sortBy = QStringLiteral("2");
    return f;
}

AssetListFilter byText() {
    AssetListFilter f;
    // Only property numbers 1 to 9,999 carry FA-0000 after padding: FA-00009999 matches and
    // FA-00010000 does not.
    f.text = QStringLiteral("FA-0000");   // about a tenth of the register
    return f;
}

// Two first-screen cases and one whole read; the text filter is not read whole.
void assetListFirstScreenByName(benchmark::State& s, Backend b) { run(s, b, "assetListFirstScreenByName", byAssetName(), false); }
void assetListFirstScreenByText(benchmark::State& s, Backend b) { run(s, b, "assetListFirstScreenByText", byText(), false); }
void assetListWholeByName(benchmark::State& s, Backend b) { run(s, b, "assetListWholeByName", byAssetName(), true); }

}  // namespace

// UseManualTime makes the reported figure the list time set in run, over three iterations.
BENCHMARK_CAPTURE(assetListFirstScreenByName, sqlite, Backend::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(assetListFirstScreenByText, sqlite, Backend::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(assetListWholeByName, sqlite, Backend::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(assetListFirstScreenByName, postgresql, Backend::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(assetListFirstScreenByText, postgresql, Backend::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(assetListWholeByName, postgresql, Backend::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
