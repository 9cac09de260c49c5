// One tick of each poll of the main window (and the two start-up alerts) over
// 100,000 register rows and 20,000 request lines, against a bare EXISTS over
// the same rows in the same run (target: at most 1.5 times). The data hold
// nothing pending, as on most ticks. The polls that run all day on every
// workstation over the largest tables (the warranty alert, the prompt for
// requests) are also held against a single-row EXISTS through a key of the
// same tables (target: at most 5 times), so a poll that reads every row at
// each tick shows. On SQLite and, when FA_PG_HOST names a server, on
// PostgreSQL.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchData.h"
#include "core/WarrantyRule.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"

using namespace fa;

namespace {

// The poll lambdas read this pointer, so they may run only while main has it set for the current
// backend.
Database* g_db = nullptr;
// The current date, unlike the other benches, so the data below are dated relative to the run day
// and stay not pending whatever the day.
const QDate kToday = QDate::currentDate();

constexpr int kRegisterRows = 100000;
// 20,000 lines at 5 per request make 4,000 request headers.
constexpr int kRequestLines = 20000;
constexpr int kLinesPerRequest = 5;
constexpr int kOrders = 4000;
constexpr int kMaintenanceRows = 20000;

void fill(Database& db) {
    Transaction tx(db);
    // Every header has status '3' and every line IsWithPO '1', so the pending-line conditions,
    // which need IsWithPO '0', find nothing.
    for (int r = 0; r < kRequestLines / kLinesPerRequest; ++r) {
        const QString number = QStringLiteral("PRS-%1").arg(r, 6, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVStatus, DepartmentID) VALUES (:n, '3', 'D1')"),
                {{QStringLiteral(":n"), number}});
        for (int l = 0; l < kLinesPerRequest; ++l)
            db.exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, item, IsWithPO) "
                                   "VALUES (:k, :n, 'Infusion pump', '1')"),
                    {{QStringLiteral(":k"), number + QLatin1Char('/') + QString::number(l)},
                     {QStringLiteral(":n"), number}});
    }
    // All orders have status '3', so conditions on statuses '0' and '1' find none.
    for (int o = 0; o < kOrders; ++o)
        db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, POStatus) VALUES (:n, '3')"),
                {{QStringLiteral(":n"), QStringLiteral("PO-%1").arg(o, 6, 10, QLatin1Char('0'))}});
    // Odd m is dated in the past with status 3 (m = 3 is 4 days ago); even m is open but at least
    // tomorrow (m = 0 is +1 day), so "date before the day after today" finds no open row.
    for (int m = 0; m < kMaintenanceRows; ++m)
        db.exec(QStringLiteral("INSERT INTO tbFAAssetMaintenance (AMNum, PropNum, MaintenanceDate, Status) "
                               "VALUES (:n, :p, :d, :s)"),
                {{QStringLiteral(":n"), m},
                 {QStringLiteral(":p"), QStringLiteral("P-%1").arg(m)},
                 // Done when past, still to come when open.
                 {QStringLiteral(":d"), datetext::toStored(kToday.addDays(m % 2 ? -(m % 700) - 1 : m % 700 + 1))},
                 {QStringLiteral(":s"), m % 2 ? QStringLiteral("3") : QStringLiteral("1")}});
    // The register, many rows to a statement (one round trip each on a server).
    constexpr int perStatement = 500;
    // Batches start at 1, 501, …, 99,501, making 200 statements; the inner bound stops at the last
    // row.
    for (int first = 1; first <= kRegisterRows; first += perStatement) {
        QString sql = QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, Posted, WarrantyEnd) VALUES ");
        Params p;
        // Warranty ends fall six months before today, less a % 3000 more days.
        for (int a = first; a < first + perStatement && a <= kRegisterRows; ++a) {
            const QString n = QString::number(a);
            // A comma goes before every tuple but the first.
            if (a > first) sql += QLatin1Char(',');
            // Placeholders carry the row number, such as :r1, :p1 and :w1, so every name in a
            // statement is unique.
            sql += QStringLiteral("(:r%1, :p%1, 1, :w%1)").arg(n);
            p.append({QStringLiteral(":r") + n, a});
            p.append({QStringLiteral(":p") + n, QStringLiteral("P-%1").arg(a)});
            // Warranties that ended more than five months ago.
            p.append({QStringLiteral(":w") + n, datetext::toStored(kToday.addMonths(-6).addDays(-(a % 3000)))});
        }
        db.exec(sql, p);
    }
    tx.commit();
    // ANALYZE runs after the commit, so PostgreSQL plans the polls with statistics for the filled
    // tables.
    if (db.backend() == Backend::PostgreSQL) db.exec(QStringLiteral("ANALYZE"));
}

// Empty text arguments for the procedure calls.
const QString kEmpty;

struct Poll {
    const char* name;
    std::function<bool()> tick;   // the poll as the main window runs it
    std::function<bool()> raw;    // a bare EXISTS over the same rows
    // Left empty for most polls; an empty function tests false and gets no keyed benchmark.
    std::function<bool()> keyed = {};   // a single-row EXISTS through a key of the same tables
};

// Wraps the given FROM/WHERE text in CASE WHEN EXISTS, so each backend returns a plain 1 or 0
// rather than a boolean type.
bool exists(const QString& from, const Params& params = {}) {
    return g_db->scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 ") + from +
                            QStringLiteral(") THEN 1 ELSE 0 END"),
                        params)
               .toInt() == 1;
}

// True when the procedure returns any row.
bool call(const QString& procedure, const QVariantList& args) { return !g_db->call(procedure, args).isEmpty(); }

const QVector<Poll>& polls() {
    // Built once; the lambdas capture nothing and read g_db only when called.
    static const QVector<Poll> list = {
        {"request check (pending request lines)",
         [] { return call(QStringLiteral("spFA_LoadRIVList"), {"6", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, 1}); },
         [] {
             return exists(QStringLiteral("FROM tbFARIVDetail d JOIN tbFARIVHeader h ON h.RIVNum = d.RIVNum "
                                          "WHERE h.RIVStatus = '3' AND d.IsWithPO = '0'"));
         }},
        {"Timer2 (open orders)", [] { return call(QStringLiteral("spFA_LoadPOHeader"), {"1", kEmpty, kEmpty, 1}); },
         [] { return exists(QStringLiteral("FROM tbFAPOHeader h WHERE h.POStatus IN ('0', '1')")); }},
        {"prompt for requests", [] { return call(QStringLiteral("spFA_CheckForPR"), {1}); },
         [] {
             return exists(QStringLiteral("FROM tbFARIVHeader h WHERE h.RIVStatus = '3' AND EXISTS (SELECT 1 FROM "
                                          "tbFARIVDetail d WHERE d.RIVNum = h.RIVNum AND d.IsWithPO = '0')"));
         },
         [] {
             // Request PRS-000042 and its line PRS-000042/3 exist after fill, so this finds its
             // one row through the keys.
             return exists(QStringLiteral("FROM tbFARIVHeader h WHERE h.RIVNum = :n AND EXISTS (SELECT 1 FROM "
                                          "tbFARIVDetail d WHERE d.RIVSequence = :k AND d.RIVNum = h.RIVNum)"),
                           {{QStringLiteral(":n"), QStringLiteral("PRS-000042")},
                            {QStringLiteral(":k"), QStringLiteral("PRS-000042/3")}});
         }},
        {"prompt for orders", [] { return call(QStringLiteral("spFA_CheckForOrder"), {1}); },
         [] { return exists(QStringLiteral("FROM tbFAPOHeader h WHERE h.POStatus IN ('0', '1')")); }},
        {"maintenance alert",
         [] { return call(QStringLiteral("spFA_CheckMaintenanceDate"), {kToday, 1}); },
         [] {
             return exists(QStringLiteral("FROM tbFAAssetMaintenance m WHERE m.Status IN ('0', '1') "
                                          "AND m.MaintenanceDate < :d"),
                           {{QStringLiteral(":d"), datetext::nextDayStored(kToday)}});
         }},
        {"warranty alert", [] { return anyWarrantyEnds(*g_db, kToday); },
         [] {
             // The WHERE text and parameters come from the warranty rule's helpers.
             return exists(QStringLiteral("FROM tbFAAssetManager WHERE ") + warrantyAlertCondition(),
                           warrantyAlertParams(kToday));
         },
         [] {
             // Record 4242 lies within 1 to 100,000, so the key lookup finds one row.
             return exists(QStringLiteral("FROM tbFAAssetManager WHERE RecordNumber = :r"),
                           {{QStringLiteral(":r"), 4242}});
         }},
    };
    return list;
}

// Collects each run's time per iteration by name, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    QMap<QString, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times[QString::fromStdString(r.benchmark_name())] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

const char* backendName(Backend backend) { return backend == Backend::SQLite ? "sqlite" : "postgresql"; }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // SQLite always runs; PostgreSQL is added only when FA_PG_HOST is set.
    QVector<Backend> backends{Backend::SQLite};
    if (!qEnvironmentVariableIsEmpty("FA_PG_HOST")) backends << Backend::PostgreSQL;
    else std::printf("FA_PG_HOST is not set: SQLite only\n");

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    for (const Backend backend : backends) {
        // The database is built per backend, filled through fill, and goes out of scope at the end
        // of each pass.
        BackendBenchDatabase data(backend, QStringLiteral("polls"), false, fill);
        if (!data.error.isEmpty()) {
            std::printf("%s: %s\n", backendName(backend), qPrintable(data.error));
            continue;
        }
        g_db = &data.db;
        const std::string suffix = std::string("/") + backendName(backend);
        // Clearing the registry keeps a second backend from running the first backend's benchmarks
        // again.
        benchmark::ClearRegisteredBenchmarks();
        for (const Poll& p : polls()) {
            // Names run "<poll>/poll/<backend>"; the lambdas hold a reference into the static
            // list, which outlives them.
            benchmark::RegisterBenchmark((std::string(p.name) + "/poll" + suffix).c_str(), [&p](benchmark::State& s) {
                for (auto _ : s) benchmark::DoNotOptimize(p.tick());
            });
            benchmark::RegisterBenchmark((std::string(p.name) + "/raw EXISTS" + suffix).c_str(),
                                         [&p](benchmark::State& s) {
                                             for (auto _ : s) benchmark::DoNotOptimize(p.raw());
                                         });
            if (p.keyed)
                benchmark::RegisterBenchmark((std::string(p.name) + "/keyed EXISTS" + suffix).c_str(),
                                             [&p](benchmark::State& s) {
                                                 for (auto _ : s) benchmark::DoNotOptimize(p.keyed());
                                             });
        }
        // Times gather in one reporter across backends; the backend suffix keeps the names apart.
        benchmark::RunSpecifiedBenchmarks(&reporter);

        // Returns 0 for a name that did not run, such as a missing keyed benchmark or one left out
        // by a filter.
        const auto time = [&](const Poll& p, const char* kind) {
            return reporter.times.value(QString::fromLatin1(p.name) + QLatin1Char('/') + QLatin1String(kind) +
                                        QString::fromStdString(suffix));
        };
        std::printf("\n%s: ratio poll / raw EXISTS (target at most 1.5), poll / keyed EXISTS (target at most 5)\n",
                    backendName(backend));
        for (const Poll& p : polls()) {
            const double poll = time(p, "poll"), raw = time(p, "raw EXISTS"), keyed = time(p, "keyed EXISTS");
            // A poll whose raw benchmark has no time gets no ratio.
            if (raw <= 0) continue;
            const double ratio = poll / raw;
            std::printf("  %-40s %.2f%s", p.name, ratio, ratio <= 1.5 ? "" : "  (over the target)");
            recordBenchResult(QStringLiteral("poll: %1").arg(QLatin1String(p.name)), backend, ratio,
                              QStringLiteral("1.5x bare EXISTS"), ratio <= 1.5);
            // A keyed ratio is printed and recorded only when that benchmark ran.
            if (keyed > 0) {
                const double toKey = poll / keyed;
                std::printf("   keyed %.2f%s", toKey, toKey <= 5 ? "" : "  (over the target)");
                recordBenchResult(QStringLiteral("poll: %1").arg(QLatin1String(p.name)), backend, toKey,
                                  QStringLiteral("5x keyed EXISTS"), toKey <= 5);
            }
            std::printf("\n");
        }
        std::printf("\n");
        // Cleared before data leaves scope, so no lambda can reach the destroyed database.
        g_db = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
