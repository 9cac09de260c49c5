#pragma once
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/db/Database.h"

namespace benchmark {
class State;
}

// A fresh SQLite database in a temporary folder, with the schema and no demo
// data, for the benchmarks to fill.
class BenchDatabase {
public:
    BenchDatabase();
    fa::Database& db() { return *m_db; }
    // `count` items in tbFAMaster spread over ten account codes, in one
    // transaction with bound values.
    void addItems(int count);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<fa::Database> m_db;
};

// A database on either backend for the benchmarks that run on both: SQLite in
// a temporary folder, or on the PostgreSQL server FA_PG_HOST / FA_PG_PORT /
// FA_PG_USER name a database of its own (fa_bench_<name>_<pid>), created here
// and dropped again when this goes. `fill` adds the benchmark's rows; a
// failure while opening or filling lands in `error`. With `schemaVersion` the
// database stands at that older schema version (a benchmark of an upgrade).
class BackendBenchDatabase {
public:
    using Fill = std::function<void(fa::Database&)>;
    BackendBenchDatabase(fa::Backend backend, const QString& name, bool demoData, const Fill& fill,
                         int schemaVersion = 0);
    ~BackendBenchDatabase();
    BackendBenchDatabase(const BackendBenchDatabase&) = delete;
    BackendBenchDatabase& operator=(const BackendBenchDatabase&) = delete;

    fa::Database db;
    QString error;

private:
    QTemporaryDir m_folder;
    QString m_pgName;
};

// One BackendBenchDatabase per name and backend, made on first use and kept
// for the benchmarks after it; they go while the application object still
// exists, since at exit the SQL drivers are already gone.
BackendBenchDatabase& keptBenchDatabase(fa::Backend backend, const QString& name, bool demoData,
                                        const BackendBenchDatabase::Fill& fill);

// Marks the run skipped when it can't have its database: PostgreSQL with no
// FA_PG_HOST, or (with `data`) a database that failed to open or fill.
bool skipWithoutServer(benchmark::State& state, fa::Backend backend);
bool skipOnError(benchmark::State& state, const BackendBenchDatabase& data);

// Adds one row to the summary table `make bench` prints at its end: the
// benchmark, its backend, the ratio measured, the target (as text, "1.5x")
// and whether it was met. Rows go, tab-separated, to the file that
// FA_BENCH_SUMMARY names; without it nothing is recorded.
void recordBenchResult(const QString& benchmark, fa::Backend backend, double ratio, const QString& target, bool met);

// A QApplication for benchmarks that show widgets, offscreen unless
// QT_QPA_PLATFORM says otherwise; made once.
void ensureBenchApplication();
