// One tick of each poll of the main window (and the two start-up alerts) over
// 100,000 register rows and 20,000 request lines, against a bare EXISTS over
// the same rows in the same run. The data hold nothing pending, as on most
// ticks: every poll reads its whole candidate set and finds no row.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>

#include "core/WarrantyRule.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"

using namespace fa;

namespace {

Database* g_db = nullptr;
const QDate kToday = QDate::currentDate();

constexpr int kRegisterRows = 100000;
constexpr int kRequestLines = 20000;
constexpr int kLinesPerRequest = 5;
constexpr int kOrders = 4000;
constexpr int kMaintenanceRows = 20000;

void fill(Database& db) {
    Transaction tx(db);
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
    for (int o = 0; o < kOrders; ++o)
        db.exec(QStringLiteral("INSERT INTO tbFAPOHeader (PONum, POStatus) VALUES (:n, '3')"),
                {{QStringLiteral(":n"), QStringLiteral("PO-%1").arg(o, 6, 10, QLatin1Char('0'))}});
    for (int m = 0; m < kMaintenanceRows; ++m)
        db.exec(QStringLiteral("INSERT INTO tbFAAssetMaintenance (AMNum, PropNum, MaintenanceDate, Status) "
                               "VALUES (:n, :p, :d, :s)"),
                {{QStringLiteral(":n"), m},
                 {QStringLiteral(":p"), QStringLiteral("P-%1").arg(m)},
                 // Done when past, still to come when open.
                 {QStringLiteral(":d"), datetext::toStored(kToday.addDays(m % 2 ? -(m % 700) - 1 : m % 700 + 1))},
                 {QStringLiteral(":s"), m % 2 ? QStringLiteral("3") : QStringLiteral("1")}});
    for (int a = 1; a <= kRegisterRows; ++a)
        db.exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, Posted, WarrantyEnd) "
                               "VALUES (:r, :p, 1, :w)"),
                {{QStringLiteral(":r"), a},
                 {QStringLiteral(":p"), QStringLiteral("P-%1").arg(a)},
                 // Warranties that ended more than five months ago.
                 {QStringLiteral(":w"), datetext::toStored(kToday.addMonths(-6).addDays(-(a % 3000)))}});
    tx.commit();
}

const QString kEmpty;

struct Poll {
    const char* name;
    std::function<bool()> tick;   // the poll as the main window runs it
    std::function<bool()> raw;    // a bare EXISTS over the same rows
};

bool exists(const QString& from, const Params& params = {}) {
    return g_db->scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 ") + from +
                            QStringLiteral(") THEN 1 ELSE 0 END"),
                        params)
               .toInt() == 1;
}

bool call(const QString& procedure, const QVariantList& args) { return !g_db->call(procedure, args).isEmpty(); }

const QVector<Poll>& polls() {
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
             return exists(QStringLiteral("FROM tbFAAssetManager WHERE ") + warrantyAlertCondition(),
                           warrantyAlertParams(kToday));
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    ConnectionSettings settings;
    settings.backend = Backend::SQLite;
    settings.sqliteFolder = folder.path();
    settings.loadDemoData = false;
    Database db;
    db.open(settings);
    g_db = &db;
    fill(db);

    for (const Poll& p : polls()) {
        benchmark::RegisterBenchmark((std::string(p.name) + "/poll").c_str(), [&p](benchmark::State& s) {
            for (auto _ : s) benchmark::DoNotOptimize(p.tick());
        });
        benchmark::RegisterBenchmark((std::string(p.name) + "/raw EXISTS").c_str(), [&p](benchmark::State& s) {
            for (auto _ : s) benchmark::DoNotOptimize(p.raw());
        });
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nratio poll / raw EXISTS (target at most 1.5)\n");
    for (const Poll& p : polls()) {
        const double poll = reporter.times.value(QString::fromLatin1(p.name) + QStringLiteral("/poll"));
        const double raw = reporter.times.value(QString::fromLatin1(p.name) + QStringLiteral("/raw EXISTS"));
        if (raw <= 0) continue;
        const double ratio = poll / raw;
        std::printf("  %-40s %.2f%s\n", p.name, ratio, ratio <= 1.5 ? "" : "  (over the target)");
    }
    benchmark::Shutdown();
    return 0;
}
