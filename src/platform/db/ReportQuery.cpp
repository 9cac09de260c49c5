#include "platform/db/ReportQuery.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <chrono>

#include "platform/db/ReportRole.h"
#include "platform/db/SqliteTimeLimit.h"

Q_LOGGING_CATEGORY(lcReportQuery, "fa.db.report")

namespace fa {

namespace {

QAtomicInt gTestTimeLimitMs;

int timeLimitMs() {
    const int forTests = gTestTimeLimitMs.loadRelaxed();
    return forTests > 0 ? forTests : kReportTimeLimitSeconds * 1000;
}

int timeLimitSeconds() { return (timeLimitMs() + 999) / 1000; }

// PostgreSQL's answer to a statement it stopped (query_canceled), as the
// error text carries it, after the time the limit allows: another reason to
// cancel would come sooner.
bool stoppedByServerTimeLimit(const DbError& e, const QElapsedTimer& clock) {
    return e.message().contains(QLatin1String("(57014)")) && clock.elapsed() >= timeLimitMs();
}

RowSet readOnSqlite(Database& db, const std::function<RowSet()>& read) {
    const bool wasReadOnly = db.scalar(QStringLiteral("PRAGMA query_only")).toInt() != 0;
    db.exec(QStringLiteral("PRAGMA query_only = 1"));
    const auto restore = [&] {
        if (!wasReadOnly) db.exec(QStringLiteral("PRAGMA query_only = 0"));
    };
    RowSet rows;
    try {
        SqliteTimeLimit limit(db.handle(), std::chrono::milliseconds(timeLimitMs()));
        try {
            rows = read();
        } catch (const DbError&) {
            if (limit.reached()) throw ReportTimeLimitError(timeLimitSeconds());
            throw;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return rows;
}

// Session-level advisory locks outlive the transaction; the program takes
// none of its own, so every one held now is the report's.
void releaseSessionLocks(Database& db) {
    try {
        db.exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
    } catch (const DbError& e) {
        // Only a lost connection fails here, and it took the locks with it.
        qCWarning(lcReportQuery) << "advisory locks not released:" << e.message();
    }
}

// The server's refusal to set the report role: the user is no longer a
// member of it (permission denied), or it is gone (no such role).
bool roleRefused(const DbError& e) {
    return e.message().contains(QLatin1String("(42501)")) || e.message().contains(QLatin1String("(22023)"));
}

// Opens the report's read-only transaction with its time limit, under
// `role` when one is given. Throws with the transaction rolled back.
void beginReading(Database& db, const QString& role) {
    db.begin();
    try {
        db.exec(QStringLiteral("SET TRANSACTION READ ONLY"));
        Params settings{{QStringLiteral(":limit"), QString::number(timeLimitMs())}};
        QString sql = QStringLiteral("SELECT set_config('statement_timeout', :limit, true)");
        if (!role.isEmpty()) {
            // SET LOCAL ROLE, with the name bound.
            sql += QStringLiteral(", set_config('role', :role, true)");
            settings.append({QStringLiteral(":role"), role});
        }
        db.query(sql, settings);
    } catch (...) {
        db.rollback();
        throw;
    }
}

RowSet readOnPostgres(Database& db, const std::function<RowSet(const QString& role)>& read) {
    // A role given back while reports ran without it serves again.
    retryReportRoleWhenDue(db);
    QString role = readyReportRole(db);
    try {
        beginReading(db, role);
    } catch (const DbError& e) {
        // The role taken away while the program runs: reports go on with the
        // user's own rights at once, as when it was not ready at the opening.
        if (role.isEmpty() || !roleRefused(e)) throw;
        reportRoleRefused(db, e.message());
        role.clear();
        beginReading(db, role);
    }
    RowSet rows;
    QElapsedTimer clock;
    clock.start();
    try {
        rows = read(role);
    } catch (const DbError& e) {
        db.rollback();
        releaseSessionLocks(db);
        if (stoppedByServerTimeLimit(e, clock)) throw ReportTimeLimitError(timeLimitSeconds());
        throw;
    } catch (...) {
        db.rollback();
        releaseSessionLocks(db);
        throw;
    }
    db.rollback();
    releaseSessionLocks(db);
    return rows;
}

}  // namespace

RowSet readReportQuery(Database& db, const QString& sql, const Params& params) {
    if (db.backend() == Backend::SQLite) return readOnSqlite(db, [&] { return db.query(sql, params); });
    return readOnPostgres(db, [&](const QString& role) {
        return role.isEmpty() ? db.query(sql, params) : queryAsReportRole(db, sql, params);
    });
}

RowSet readReportProcedure(Database& db, const std::function<RowSet()>& read) {
    if (db.backend() == Backend::SQLite) return readOnSqlite(db, read);
    return readOnPostgres(db, [&](const QString&) { return read(); });
}

void setReportTimeLimitForTests(int milliseconds) { gTestTimeLimitMs.storeRelaxed(milliseconds); }

}  // namespace fa
