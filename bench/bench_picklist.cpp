// One keystroke in the item pick list over 20,000 items: the list re-filtered
// and the view repainted, against the raw query of the same statement reading
// every cell, on SQLite and, when FA_PG_HOST names a server, on PostgreSQL.
// Reports the time of both and their ratio (target: at most 30 ms and 2x).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include "core/RuntimeState.h"
#include "BenchData.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"
#include "services/frmSearch_One.h"

using namespace fa;

namespace {

constexpr int kItems = 20000;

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
                               "ItemType, UnitCost) VALUES (:code, :item, '01', '00001', 'U1', 1, :itemDetails, :type, 1500)"),
                {{QStringLiteral(":code"), QString::number(i)},
                 {QStringLiteral(":item"), name},
                 {QStringLiteral(":itemDetails"), QStringLiteral("Details of ") + name},
                 {QStringLiteral(":type"), i % 4 == 0 ? QStringLiteral("2") : QStringLiteral("1")}});
    }
    t.commit();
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
    ensureBenchApplication();
    if (skipWithoutServer(state, backend)) return;
    // A database of its own for each backend, made once.
    BackendBenchDatabase& data = keptBenchDatabase(backend, QStringLiteral("picklist"), false, generateItems);
    if (skipOnError(state, data)) return;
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
        const double ratio = rawSeconds > 0 ? listSeconds / rawSeconds : 0;
        recordBenchResult(QStringLiteral("itemPickListKeystroke"), backend, ratio, QStringLiteral("30 ms and 2x"),
                          listSeconds / iterations <= 0.030 && ratio <= 2.0);
    }
}

}  // namespace

BENCHMARK_CAPTURE(itemPickListKeystroke, sqlite, Backend::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(itemPickListKeystroke, postgresql, Backend::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond);
