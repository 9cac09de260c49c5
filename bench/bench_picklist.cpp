// One keystroke in the item pick list over 20,000 items: the list re-filtered
// and the view repainted, against the raw query of the same statement reading
// every cell, on SQLite and, when FA_PG_HOST names a server, on PostgreSQL.
// Reports the time of both and their ratio (target: at most 30 ms and 2x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"
#include "services/frmSearch_One.h"

using namespace fa;

namespace {

constexpr int kItems = 20000;

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_picklist";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// The 20,000 items: names of two words and a number, both item types, a unit.
void generateItems(Database& db) {
    const char* kinds[] = {"PUMP", "MONITOR", "SCALE", "CHAIR", "TABLE", "PRINTER", "SCANNER", "BED",
                           "CABINET", "STERILIZER", "CENTRIFUGE", "MICROSCOPE", "VENTILATOR", "OXIMETER"};
    const char* traits[] = {"PORTABLE", "DIGITAL", "MANUAL", "ELECTRIC", "STEEL", "PEDIATRIC", "ADULT",
                            "COMPACT", "HEAVY DUTY", "WALL MOUNTED", "MOBILE"};
    Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('U1', 'UNIT', '1')"));
    for (int i = 1; i <= kItems; ++i) {
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(QLatin1String(traits[i % 11]), QLatin1String(kinds[(i / 11) % 14]))
                                 .arg(i, 5, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, Specification, "
                               "ItemType, UnitCost) VALUES (:code, :item, '01', '00001', 'U1', 1, :spec, :type, 1500)"),
                {{QStringLiteral(":code"), QString::number(i)},
                 {QStringLiteral(":item"), name},
                 {QStringLiteral(":spec"), QStringLiteral("Specification of ") + name},
                 {QStringLiteral(":type"), i % 4 == 0 ? QStringLiteral("2") : QStringLiteral("1")}});
    }
    t.commit();
}

// A database of its own for each backend, made once.
struct BenchDatabase {
    QTemporaryDir folder;
    Database db;
    QString pgName;
    QString error;

    explicit BenchDatabase(Backend backend) {
        ConnectionSettings s;
        s.backend = backend;
        s.loadDemoData = false;
        try {
            if (backend == Backend::SQLite) {
                s.sqliteFolder = folder.path();
            } else {
                s.host = qEnvironmentVariable("FA_PG_HOST");
                s.port = qEnvironmentVariableIntValue("FA_PG_PORT") ? qEnvironmentVariableIntValue("FA_PG_PORT") : 5432;
                s.user = qEnvironmentVariable("FA_PG_USER");
                pgName = QStringLiteral("fa_bench_picklist_%1").arg(QCoreApplication::applicationPid());
                onServer(s, QStringLiteral("CREATE DATABASE ") + pgName);
                s.databaseName = pgName;
            }
            db.open(s);
            generateItems(db);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    ~BenchDatabase() {
        if (pgName.isEmpty()) return;
        ConnectionSettings s = db.settings();
        db.close();
        onServer(s, QStringLiteral("DROP DATABASE IF EXISTS ") + pgName);
    }
    static void onServer(const ConnectionSettings& s, const QString& sql) {
        {
            QSqlDatabase server = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_server"));
            server.setHostName(s.host);
            server.setPort(s.port);
            server.setUserName(s.user);
            server.setDatabaseName(QStringLiteral("postgres"));
            if (server.open()) QSqlQuery(server).exec(sql);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_server"));
    }
};

std::unique_ptr<BenchDatabase> g_sqlite, g_postgres;

// The databases go while the application object still exists: at exit the
// SQL drivers are already gone.
void releaseDatabases() {
    g_sqlite.reset();
    g_postgres.reset();
}

BenchDatabase& benchDatabase(Backend backend) {
    auto& slot = backend == Backend::SQLite ? g_sqlite : g_postgres;
    if (!g_sqlite && !g_postgres) qAddPostRoutine(releaseDatabases);
    if (!slot) slot = std::make_unique<BenchDatabase>(backend);
    return *slot;
}

// The same statement as the list runs, read cell by cell with nothing else.
qint64 rawQuery(Database& db, const PickStatement& s) {
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.prepare(s.sql);
    for (const auto& [name, value] : s.params) q.bindValue(name, value);
    q.exec();
    qint64 cells = 0;
    const int columns = q.record().count();
    while (q.next())
        for (int c = 0; c < columns; ++c) cells += q.value(c).toString().size();
    return cells;
}

void itemPickListKeystroke(benchmark::State& state, Backend backend) {
    ensureApplication();
    if (backend == Backend::PostgreSQL && qEnvironmentVariableIsEmpty("FA_PG_HOST")) {
        state.SkipWithError("FA_PG_HOST is not set");
        return;
    }
    BenchDatabase& data = benchDatabase(backend);
    if (!data.error.isEmpty()) {
        state.SkipWithError(data.error.toStdString().c_str());
        return;
    }
    resetRuntime();
    runtime().gConnection = &data.db;

    double listSeconds = 0, rawSeconds = 0;
    qint64 iterations = 0;
    ui::UiScript script;
    script.onModal([&](QDialog& d) {
        auto& list = static_cast<frmSearch_One&>(d);
        const QString typed[] = {QStringLiteral("P"), QStringLiteral("PU")};
        for (auto _ : state) {
            const QString text = typed[iterations % 2];
            QElapsedTimer timer;
            timer.start();
            emit list.txtSearchStr->textEdited(text);   // as a key typed into the box
            list.grdDispWindow->viewport()->repaint();
            const double listTime = timer.nsecsElapsed() / 1e9;

            timer.restart();
            benchmark::DoNotOptimize(rawQuery(data.db, pickStatement(list.source, list.SearchType, text,
                                                                     list.Condition2, list.SearchOrder)));
            const double rawTime = timer.nsecsElapsed() / 1e9;

            state.SetIterationTime(listTime);
            listSeconds += listTime;
            rawSeconds += rawTime;
            ++iterations;
        }
        list.reject();
    });
    clsAssetManager items;
    items.BrowseItemCode(QString(), false, QString(), false);
    runtime().gConnection = nullptr;

    if (iterations > 0) {
        state.counters["list_ms"] = listSeconds / iterations * 1e3;
        state.counters["raw_ms"] = rawSeconds / iterations * 1e3;
        state.counters["ratio"] = rawSeconds > 0 ? listSeconds / rawSeconds : 0;
    }
}

}  // namespace

BENCHMARK_CAPTURE(itemPickListKeystroke, sqlite, Backend::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(itemPickListKeystroke, postgresql, Backend::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond);
