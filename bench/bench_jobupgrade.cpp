// Bringing up a database stored before job-order lines held their jobs: every
// migration after 0018 (0019 pairs the lines with their jobs, 0020 to 0023
// settle the orders and receipts, and whatever later one there is), run from
// their files as the schema update runs them (the file run before 0022
// included) over 1,000 and over 10,000 job-order lines as the version before
// stored them, against a plain copy of the same rows (each table the upgrade works
// over copied into a new one). Each order holds ten lines, each line an asset
// with two outside-repair jobs that the order's post took, and a receiving
// report received both; in the second data set every other order still waits
// for its receipt (no report, its jobs out and their assets under repair), so
// that the upgrade's give-back of jobs no line holds weighs waiting jobs. Target
// for each: the 10,000 within 12 times the 1,000 (the
// upgrade grows with the rows, not with their square), on SQLite and, when
// FA_PG_HOST names a server, on PostgreSQL. Each size against its copy: at
// most 20 times (the upgrade passes over the rows a few times; the pairing
// first shipped took 140 times the copy at 1,000 lines on PostgreSQL, and the
// upgrade with its statements compiled (JIT) 35 times at 10,000).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchData.h"
#include "platform/db/Database.h"
#include "platform/db/Migrations.h"

namespace {

using namespace fa;

// The schema before job-order lines held their jobs.
constexpr int kStoredAtVersion = 18;
constexpr int kLinesPerOrder = 10;

// `lines` job-order lines as the version before left them, written set by set:
// line i (from 1) of order JO-n and report RR-n is asset JA-i, whose jobs are
// 2i - 1 and 2i, both linked to the order and received by the report. With
// `halfWaiting` each even-numbered order has no report yet: its jobs are
// linked to it only, their assets under repair, its lines not received.
void storeAsBefore(Database& db, int lines, bool halfWaiting) {
    Transaction tx(db);
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :lines) ");
    const QString order = QStringLiteral("'JO-' || CAST((i - 1) / %1 + 1 AS TEXT)").arg(kLinesPerOrder);
    const QString report = QStringLiteral("'RR-' || CAST((i - 1) / %1 + 1 AS TEXT)").arg(kLinesPerOrder);
    const QString asset = QStringLiteral("'JA-' || CAST(i AS TEXT)");
    const QString day = QStringLiteral("'2024-05-02 00:00:00'");
    // 1 on the lines of an order that waits for its receipt, else 0.
    const QString waits = halfWaiting ? QStringLiteral("((i - 1) / %1 % 2)").arg(kLinesPerOrder) : QStringLiteral("0");
    const Params count{{QStringLiteral(":lines"), lines}};
    db.exec(numbers + QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Quantity, Posted, "
                                     "isRepair, DeptID, EmpID) SELECT i, %1, 'P-JOB', 1, 1, %2, 'D1', '1001' FROM n")
                          .arg(asset, waits),
            count);
    for (int job = 1; job <= 2; ++job)
        db.exec(numbers + QStringLiteral("INSERT INTO tbFAAssetRepair (Serial, PropNum, DeptFrom, EmpFrom, DeptTo, "
                                         "RepairType, Posted, Transdate, Reason, PO, Post_PO, Post_PODate, RR, Post_RR, "
                                         "Post_RRDate, ReceivedBy) SELECT 2 * i - %1, %2, 'D1', '1001', 'SUP1', '1', 1, "
                                         "'2024-04-01 00:00:00', 'NOISE', %3, 1, '2024-05-01 00:00:00', "
                                         "CASE WHEN %6 = 1 THEN '' ELSE %4 END, 1 - %6, "
                                         "CASE WHEN %6 = 1 THEN '' ELSE %5 END, CASE WHEN %6 = 1 THEN NULL ELSE %4 END "
                                         "FROM n")
                              .arg(2 - job)
                              .arg(asset, order, report, day, waits),
                count);
    db.exec(numbers + QStringLiteral("INSERT INTO tbFAPOHeader (PONum, PODate, SupplierID, POType, POStatus) "
                                     "SELECT %1, '2024-05-01 00:00:00', 'SUP1', '2', '3' FROM n WHERE (i - 1) % %2 = 0")
                          .arg(order)
                          .arg(kLinesPerOrder),
            count);
    db.exec(numbers + QStringLiteral("INSERT INTO tbFAPODetail (POSequence, PONum, ItemID, UomID, Quantity, UnitCost, "
                                     "IsFree, RRtype, POType, PropNum, RequisitionerID, DepartmentID, IsWithCA) "
                                     "SELECT %1 || '-' || CAST((i - 1) % %2 + 1 AS TEXT), %1, 'P-JOB', 'PCS', 1, 500, 0, "
                                     "'3', '2', %3, '1001', 'D1', 1 - %4 FROM n")
                          .arg(order)
                          .arg(kLinesPerOrder)
                          .arg(asset, waits),
            count);
    db.exec(numbers + QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, PONum, SupplierID, DateReceived, "
                                     "CAStatus, CAClass, isManual) SELECT %1, %2, %3, 'SUP1', %2, '3', '2', '0' "
                                     "FROM n WHERE (i - 1) % %4 = 0 AND %5 = 0")
                          .arg(report, day, order)
                          .arg(kLinesPerOrder)
                          .arg(waits),
            count);
    db.exec(numbers + QStringLiteral("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, UomID, Quantity, "
                                     "UnitCost, isFree, RRtype, isManual, propNum, PONum, EmpID, DeptId) "
                                     "SELECT %1, '2024' || CAST(i AS TEXT), %2 || '-' || CAST((i - 1) % %3 + 1 AS TEXT), "
                                     "'P-JOB', 'PCS', 1, 500, '0', '3', '0', %4, %2, '1001', 'D1' FROM n WHERE %5 = 0")
                          .arg(report, order)
                          .arg(kLinesPerOrder)
                          .arg(asset, waits),
            count);
    db.exec(numbers + QStringLiteral("INSERT INTO tbFARepairReceipt (CANum, PropNum, TookOffRepair, AfterTransfer, "
                                     "AfterRepair) SELECT %1, %2, 1, 0, 2 * i FROM n WHERE %3 = 0")
                          .arg(report, asset, waits),
            count);
    tx.commit();
    // A database in use has its planner's statistics.
    if (db.backend() == Backend::PostgreSQL) db.exec(QStringLiteral("ANALYZE"));
}

// Every migration file after the version the rows were stored at, in order.
QStringList migrationsAfter(int version) {
    static const QRegularExpression numbered(QStringLiteral("^(\\d{4})_.+\\.sql$"));
    QStringList files;
    for (const QString& name : QDir(QStringLiteral(":/schema")).entryList(QDir::Files, QDir::Name))
        if (const auto match = numbered.match(name); match.hasMatch() && match.captured(1).toInt() > version)
            files << QStringLiteral(":/schema/") + name;
    return files;
}

// Each is timed in a transaction rolled back after it, so that every run
// starts from the rows as stored; seconds taken.

// The files run as the schema update runs them, in one transaction; every
// line has its job after them.
double upgrade(Database& db, const QStringList& files, int lines) {
    Transaction undone(db);
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : files) Migrations::runMigration(db, path);
    const double took = timer.nsecsElapsed() / 1e9;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAPODetail WHERE RepairSerial IS NOT NULL")).toInt() != lines)
        throw DbError(QStringLiteral("The upgrade left lines without their jobs."));
    return took;
}

// The raw work: every table the upgrade reads or writes, copied as it stands.
double plainCopy(Database& db) {
    Transaction undone(db);
    QElapsedTimer timer;
    timer.start();
    for (const char* table : {"tbFAPOHeader", "tbFAPODetail", "tbFACAHeader", "tbFACADetail", "tbFAAssetRepair",
                              "tbFARepairReceipt"})
        db.exec(QStringLiteral("CREATE TABLE benchcopy_%1 AS SELECT * FROM %1").arg(QLatin1String(table)));
    return timer.nsecsElapsed() / 1e9;
}

void JobOrderUpgrade(benchmark::State& state, Backend backend, bool halfWaiting) {
    if (skipWithoutServer(state, backend)) {
        for (auto _ : state) {}
        return;
    }
    const int sizes[] = {1000, 10000};
    std::vector<std::unique_ptr<BackendBenchDatabase>> data;
    for (int lines : sizes) {
        data.push_back(std::make_unique<BackendBenchDatabase>(
            backend, QString::fromLatin1(halfWaiting ? "jobupgradewaiting%1" : "jobupgrade%1").arg(lines), false,
            [lines, halfWaiting](Database& db) { storeAsBefore(db, lines, halfWaiting); }, kStoredAtVersion));
        if (skipOnError(state, *data.back())) {
            for (auto _ : state) {}
            return;
        }
    }
    const QStringList files = migrationsAfter(kStoredAtVersion);
    double upgraded[2] = {0, 0}, copied[2] = {0, 0};
    int runs = 0;
    try {
        for (auto _ : state) {
            for (int s = 0; s < 2; ++s) {
                copied[s] += plainCopy(data[s]->db);
                const double took = upgrade(data[s]->db, files, sizes[s]);
                upgraded[s] += took;
                if (s == 1) state.SetIterationTime(took);
            }
            ++runs;
        }
    } catch (const DbError& e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    const QByteArray name = QByteArray(backend == Backend::SQLite ? "sqlite" : "postgresql") +
                            (halfWaiting ? "_half_waiting" : "");
    const QString set = halfWaiting ? QStringLiteral(", half waiting,") : QString();
    const double growth = upgraded[1] / upgraded[0];
    for (int s = 0; s < 2; ++s) {
        const double ratio = upgraded[s] / copied[s];
        state.counters[QStringLiteral("upgrade_%1_s").arg(sizes[s]).toStdString()] = upgraded[s] / runs;
        state.counters[QStringLiteral("copy_%1_s").arg(sizes[s]).toStdString()] = copied[s] / runs;
        state.counters[QStringLiteral("ratio_%1").arg(sizes[s]).toStdString()] = ratio;
        std::fprintf(stderr,
                     "JobOrderUpgrade/%s: %d lines, upgrade %.3f s, plain copy %.3f s, ratio %.2f (target at most "
                     "20x): %s\n",
                     name.constData(), sizes[s], upgraded[s] / runs, copied[s] / runs, ratio,
                     ratio <= 20 ? "met" : "MISSED");
        recordBenchResult(QStringLiteral("JobOrderUpgrade%1 %2 lines").arg(set).arg(sizes[s]), backend, ratio,
                          QStringLiteral("20x"), ratio <= 20);
    }
    state.counters["growth"] = growth;
    std::fprintf(stderr, "JobOrderUpgrade/%s: 10,000 lines against 1,000: %.2fx (target at most 12x): %s\n",
                 name.constData(), growth, growth <= 12 ? "met" : "MISSED");
    recordBenchResult(QStringLiteral("JobOrderUpgrade%1 growth 10000/1000").arg(set), backend, growth,
                      QStringLiteral("12x"), growth <= 12);
}

}  // namespace

BENCHMARK_CAPTURE(JobOrderUpgrade, sqlite, Backend::SQLite, false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(JobOrderUpgrade, postgresql, Backend::PostgreSQL, false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(JobOrderUpgrade, sqlite_half_waiting, Backend::SQLite, true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(JobOrderUpgrade, postgresql_half_waiting, Backend::PostgreSQL, true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
