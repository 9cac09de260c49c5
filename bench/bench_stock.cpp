// Saving a count sheet of 5,000 spare parts, against the same inserts and
// updates run bare in one transaction (no checks, no reads, no number
// draw). Target: at most 2 times the bare statements.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "BenchData.h"
#include "platform/db/DateText.h"
#include "stock/CountSheet.h"

namespace {

// Item codes are S plus six digits, matching the codes the count sheet uses, with OnHand set to i
// % 40.
void addStockItems(fa::Database& db, int count) {
    fa::Transaction tx(db);
    for (int i = 0; i < count; ++i)
        db.exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, ItemType, OnHand, UnitCost) "
                               "VALUES (:c, :n, '2', :o, 12.5)"),
                {{QStringLiteral(":c"), QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0'))},
                 {QStringLiteral(":n"), QStringLiteral("PART %1").arg(i)},
                 {QStringLiteral(":o"), i % 40}});
    tx.commit();
}

// For each row, one stock card insert and one OnHand update, in a single transaction, with record
// numbers counting up from firstNumber and no reads or checks.
void bareCount(fa::Database& db, const QVector<fa::count_sheet::Row>& rows, qint64 firstNumber) {
    fa::Transaction tx(db);
    qint64 number = firstNumber;
    const QString date = fa::datetext::toStored(QDate(2024, 5, 2));
    for (const auto& row : rows) {
        db.exec(QStringLiteral("INSERT INTO tbFAStockCard (RecordNumber, TransClass, TransType, TransDate, TransNum, "
                               "ItemID, Quantity, UnitCost, PropNum, DeptID, EmpID, SupplierID, UserID, PreviousCount) "
                               "VALUES (:num, 'ADJ', 'ADJ', :date, '', :item, :qty, 12.5, '', '', '', '', 'U', 0)"),
                {{QStringLiteral(":num"), number++},
                 {QStringLiteral(":date"), date},
                 {QStringLiteral(":item"), row.itemId},
                 {QStringLiteral(":qty"), row.count.toLongLong()}});
        db.exec(QStringLiteral("UPDATE tbFAMaster SET OnHand = :qty WHERE ItemCode = :item"),
                {{QStringLiteral(":qty"), row.count.toLongLong()}, {QStringLiteral(":item"), row.itemId}});
    }
    tx.commit();
}

void CountSheetSave(benchmark::State& state) {
    const int count = int(state.range(0));
    BenchDatabase data;
    addStockItems(data.db(), count);
    // Counts are i % 37 while OnHand was i % 40, so most rows change; i = 40 goes from 0 to 3.
    QVector<fa::count_sheet::Row> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')), QString::number(i % 37)});
    double bareTotal = 0, saveTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        // The stock card table is emptied before each timed part, so both start from no cards and
        // the bare numbering from 1 meets no earlier rows; tbFAMaster is not reset, so from the
        // second pass on OnHand already holds the counts.
        data.db().exec(QStringLiteral("DELETE FROM tbFAStockCard"));
        QElapsedTimer timer;
        timer.start();
        bareCount(data.db(), rows, 1);
        const double bare = timer.nsecsElapsed() / 1e9;
        data.db().exec(QStringLiteral("DELETE FROM tbFAStockCard"));
        timer.restart();
        // The count sheet is saved with user "U", the same date as the bare path, and the C locale
        // for reading the count text.
        const auto result = fa::count_sheet::save(data.db(), rows, QStringLiteral("U"), QDate(2024, 5, 2), QLocale::c());
        const double saved = timer.nsecsElapsed() / 1e9;
        // Passing result.saved to DoNotOptimize keeps the save's result in use.
        benchmark::DoNotOptimize(result.saved);
        state.SetIterationTime(saved);
        bareTotal += bare;
        saveTotal += saved;
        ++runs;
    }
    // The ratio is taken over the totals; the target counts as met at exactly 2.0.
    const double ratio = saveTotal / bareTotal;
    state.counters["bare_s"] = bareTotal / runs;
    state.counters["save_s"] = saveTotal / runs;
    state.counters["ratio_vs_raw"] = ratio;
    std::fprintf(stderr, "CountSheetSave/%d: save %.3f s, bare statements %.3f s, ratio %.2f (target at most 2x): %s\n",
                 count, saveTotal / runs, bareTotal / runs, ratio, ratio <= 2.0 ? "met" : "MISSED");
    recordBenchResult(QStringLiteral("CountSheetSave/%1").arg(count), fa::Backend::SQLite, ratio, QStringLiteral("2x"),
                      ratio <= 2.0);
}

}  // namespace

BENCHMARK(CountSheetSave)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
