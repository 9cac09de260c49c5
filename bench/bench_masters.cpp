// The master-file lists against their raw queries on the same rows:
// - one more character typed into the suppliers window's search box over
//   20,000 suppliers (the query and the grid), against the raw vw_supplier
//   query of the same condition read cell by cell;
// - the audit-trail viewer choosing a user with 50,000 lines (the first
//   screen read and handed to the grid; the rest is read as the list is
//   scrolled), against the raw query of all the user's lines, on both
//   backends.
// Target: at most 2 times the raw query.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

#include "BenchData.h"
#include "core/RuntimeState.h"
#include "masters/AuditTrail.h"
#include "masters/frmBuildSupplier.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"

using namespace fa;

namespace {

qint64 rawQuery(Database& db, const QString& sql, const QString& name, const QString& value) {
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(name, value);
    q.exec();
    qint64 cells = 0;
    const int columns = q.record().count();
    while (q.next())
        for (int c = 0; c < columns; ++c) cells += q.value(c).toString().size();
    return cells;
}

void report(const char* name, Backend backend, double made, double raw) {
    const double ratio = made / raw;
    std::fprintf(stderr, "%s/%s: %.2f ms, raw query %.2f ms, ratio %.2f (target 2x): %s\n", name,
                 backend == Backend::SQLite ? "sqlite" : "postgresql", made * 1e3, raw * 1e3, ratio,
                 ratio <= 2.0 ? "met" : "MISSED");
    recordBenchResult(QString::fromLatin1(name), backend, ratio, QStringLiteral("2x"), ratio <= 2.0);
}

void SupplierSearchKeystroke(benchmark::State& state) {
    BenchDatabase data;
    Database& db = data.db();
    const char* kinds[] = {"MEDICAL", "TRADING", "ENTERPRISES", "SUPPLY", "HARDWARE", "SERVICES", "MOTORS"};
    {
        Transaction t(db);
        for (int i = 1; i <= int(state.range(0)); ++i)
            db.exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, TelNum, SupplierType, "
                                   "Status, ContactPerson, TIN) VALUES (:id, :name, 'STREET', '555', 'R', '1', 'C', 'T')"),
                    {{QStringLiteral(":id"), QString::number(i)},
                     {QStringLiteral(":name"), QStringLiteral("SUPPLIER %1 %2").arg(QLatin1String(kinds[i % 7])).arg(i)}});
        t.commit();
    }
    resetRuntime();
    runtime().gConnection = &db;
    ui::UiScript quiet;
    frmBuildSupplier w;
    const QString sql = QStringLiteral(
        "SELECT SupplierID, SupplierName, COALESCE(Address1, '') AS Address1, COALESCE(Address2, '') AS Address2, "
        "COALESCE(Address3, '') AS Address3, COALESCE(ContactPerson, '') AS ContactPerson, "
        "COALESCE(TelNum, '') AS TelNum, COALESCE(FaxNo, '') AS FaxNo, COALESCE(SupplierType, '') AS SupplierType, "
        "COALESCE(Status, '1') AS Status, COALESCE(TIN, '') AS TIN FROM vw_supplier "
        "WHERE FOLDED(SupplierName) LIKE :pattern ESCAPE '!' ORDER BY SupplierName");
    double madeTotal = 0, rawTotal = 0;
    for (auto _ : state) {
        // "SUPPLIE" to "SUPPLIER": every supplier is listed again.
        w.txtSupplierID->setText(QStringLiteral("SUPPLIE"));
        QElapsedTimer timer;
        timer.start();
        w.txtSupplierID->insert(QStringLiteral("R"));
        const double made = timer.nsecsElapsed() / 1e9;
        timer.restart();
        benchmark::DoNotOptimize(rawQuery(db, sql, QStringLiteral(":pattern"), QStringLiteral("%SUPPLIER%")));
        const double raw = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(made);
        madeTotal += made;
        rawTotal += raw;
    }
    state.counters["ratio_vs_raw"] = madeTotal / rawTotal;
    report("SupplierSearchKeystroke", Backend::SQLite, madeTotal, rawTotal);
    resetRuntime();
}

// 50,000 lines of user 1003 among those of another user, a minute apart.
void fillAuditLines(Database& db) {
    Transaction t(db);
    for (int i = 0; i < 55000; ++i)
        db.exec(QStringLiteral("INSERT INTO tbFaUserLogs (userid, Module, Remarks, Transdate) VALUES (:u, 'Fixed Asset', "
                               ":r, :t)"),
                {{QStringLiteral(":u"), i % 11 == 10 ? QStringLiteral("OTHER") : QStringLiteral("1003")},
                 {QStringLiteral(":r"), QStringLiteral("Viewed Build Supplier : %1 - SUPPLIER").arg(i)},
                 {QStringLiteral(":t"), QDateTime(QDate(2020, 1, 1), QTime(8, 0)).addSecs(i * 61).toString(
                                            QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    t.commit();
    if (db.backend() == Backend::PostgreSQL) db.exec(QStringLiteral("ANALYZE"));
}

// What the window does when the user is chosen: the list shows about a
// screen of the user's lines and reads the rest as it is scrolled.
void AuditLinesOfOneUser(benchmark::State& state, Backend backend) {
    if (skipWithoutServer(state, backend)) return;
    BackendBenchDatabase& data = keptBenchDatabase(backend, QStringLiteral("auditlines"), false, fillAuditLines);
    if (skipOnError(state, data)) return;
    Database& db = data.db;
    ui::EntryGrid grid;
    grid.setFormatString(QStringLiteral(" |^Action |^Date "));
    grid.gridModel()->setColumnDisplay(2, audit_trail::workstationDateTime);   // as the window shows it
    const QString sql = QStringLiteral("SELECT Remarks, Transdate FROM tbFaUserLogs WHERE userid = :user "
                                       "ORDER BY Transdate DESC, LogID DESC");
    double madeTotal = 0, rawTotal = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        audit_trail::showUserLines(*grid.gridModel(), db, QStringLiteral("1003"));
        const double made = timer.nsecsElapsed() / 1e9;
        timer.restart();
        benchmark::DoNotOptimize(rawQuery(db, sql, QStringLiteral(":user"), QStringLiteral("1003")));
        const double raw = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(made);
        madeTotal += made;
        rawTotal += raw;
    }
    state.counters["ratio_vs_raw"] = madeTotal / rawTotal;
    report("AuditLinesOfOneUser", backend, madeTotal, rawTotal);
}

}  // namespace

BENCHMARK(SupplierSearchKeystroke)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(AuditLinesOfOneUser, sqlite, Backend::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(AuditLinesOfOneUser, postgresql, Backend::PostgreSQL)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
