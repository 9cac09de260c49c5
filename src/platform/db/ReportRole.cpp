#include "platform/db/ReportRole.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QVector>
#include <algorithm>
#include <libpq-fe.h>

#include "platform/db/DriverHandles.h"
#include "platform/db/Migrations.h"
#include "platform/db/Placeholders.h"

Q_LOGGING_CATEGORY(lcReportRole, "fa.db.report")

namespace fa {

namespace {

// What a user reads when reports run without the role: the step that is
// missing is the database administrator's, and goes to the log.
const QString kNotice = QStringLiteral("Reports run without their read-only database role. Please contact EDP.");

// The suite's schemas a report may read; FIXEDASSET is the first on the path.
QStringList readableSchemas() {
    QStringList schemas{QStringLiteral("fixedasset")};
    for (const QString& name : kSuiteDatabases) schemas << name.toLower();
    return schemas;
}

// Tables a report never reads: the sign-in password hashes and the hash of
// the administrator's code of the System page.
const QStringList kHiddenTables = {QStringLiteral("password.tbusercredential"),
                                   QStringLiteral("fixedasset.tbfasystempassword")};

// The function a report's query runs in. Owned by the role and running with
// its rights only (SECURITY DEFINER), it is where the server refuses to set
// the role back to the program's user: a query run under SET ROLE alone could
// undo it with set_config('role', ...). The query's values arrive as text in
// `params` and are cast to their types in the query's text.
const QString kFunctionBody = QStringLiteral("\nBEGIN\n    RETURN QUERY EXECUTE query USING params;\nEND\n");
const QString kFunction = QStringLiteral("fixedasset.fa_report_rows");

enum class RoleState { Ready, Missing, NotMember, NoRights, Refused };

struct RoleStatus {
    QString role;
    QString login;   // the database user the program signs in as
    RoleState state = RoleState::Ready;
    QString detail;   // why the rights could not be given
    // Reports run without the role: since when it was last tried, and
    // whether the connection was opened again since (tried at the next
    // report either way).
    QElapsedTimer lastTried;
    bool openedAgain = false;
};

// Per connection (by name: each Database has its own, never reused).
QMutex gStatusMutex;
QHash<QString, RoleStatus> gStatus;

// The database and missing steps the user has been told of in this program
// run (takeReportRoleNotice), until reports on it run under the role again.
QSet<QString> gTold;

QAtomicInt gTestRetryIntervalMs;

qint64 retryIntervalMs() {
    const int forTests = gTestRetryIntervalMs.loadRelaxed();
    return forTests > 0 ? forTests : qint64(kReportRoleRetryMinutes) * 60 * 1000;
}

// What the notice of a fallback is told once for: the database and the
// missing step.
QString databaseKey(const Database& db, const RoleStatus& s) {
    return QStringLiteral("%1:%2/%3").arg(db.settings().host).arg(db.settings().port).arg(s.role);
}
QString noticeKey(const Database& db, const RoleStatus& s) {
    return databaseKey(db, s) + QStringLiteral("/%1").arg(int(s.state));
}

QString quoted(const QString& identifier) {
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString sqlList(const QStringList& texts) {
    QStringList quotedTexts;
    for (const QString& t : texts) quotedTexts << QLatin1Char('\'') + t + QLatin1Char('\'');
    return quotedTexts.join(QStringLiteral(", "));
}

// One round trip at every opening: whether the role is there, the user a
// member of it, and everything granted as it should be (nothing more on the
// hidden tables), with the current function.
QString checkStatement() {
    const QString schemas = sqlList(readableSchemas());
    return QStringLiteral(
               "SELECT current_user AS login, "
               "(SELECT rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = current_user) AS maycreate, "
               "r.oid IS NOT NULL AS roleexists, "
               "COALESCE(pg_has_role(current_user, r.oid, 'MEMBER'), false) AS member, "
               "CASE WHEN r.oid IS NULL THEN false ELSE ("
               " NOT EXISTS (SELECT 1 FROM pg_namespace n WHERE n.nspname IN (%1)"
               "  AND NOT has_schema_privilege(r.oid, n.oid, 'USAGE'))"
               " AND NOT EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
               "  WHERE n.nspname IN (%1) AND c.relkind IN ('r', 'v', 'm', 'p', 'f')"
               "  AND has_table_privilege(r.oid, c.oid, 'SELECT') = ((n.nspname || '.' || c.relname) IN (%2)))"
               " AND EXISTS (SELECT 1 FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
               "  WHERE n.nspname = 'fixedasset' AND p.proname = 'fa_report_rows' AND p.proowner = r.oid"
               "  AND p.prosecdef AND p.prosrc = :body AND NOT has_function_privilege('public', p.oid, 'EXECUTE'))"
               ") END AS ready "
               "FROM (SELECT 1 AS one) AS x LEFT JOIN pg_roles r ON r.rolname = :role")
        .arg(schemas, sqlList(kHiddenTables));
}

void grantRights(Database& db, const QString& role) {
    const QString schemas = readableSchemas().join(QStringLiteral(", "));
    db.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schemas, role));
    db.exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2").arg(schemas, role));
    db.exec(QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(kHiddenTables.join(QStringLiteral(", ")), role));
    db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1(query text, params text[]) RETURNS SETOF record "
                           "LANGUAGE plpgsql SECURITY DEFINER SET search_path = fixedasset, public, pg_temp "
                           "AS $fa$%2$fa$")
                .arg(kFunction, kFunctionBody));
    // A function's new owner needs to be allowed to create it; only for the
    // moment of the change.
    db.exec(QStringLiteral("GRANT CREATE ON SCHEMA fixedasset TO %1").arg(role));
    db.exec(QStringLiteral("ALTER FUNCTION %1(text, text[]) OWNER TO %2").arg(kFunction, role));
    db.exec(QStringLiteral("REVOKE CREATE ON SCHEMA fixedasset FROM %1").arg(role));
    db.exec(QStringLiteral("REVOKE ALL ON FUNCTION %1(text, text[]) FROM PUBLIC").arg(kFunction));
}

// A bound value in the text form its type reads: null stays null.
QString serverText(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QString && value.toString().isNull()) return {};
    QString text = value.toString();
    if (text.isNull()) text = QStringLiteral("");
    return text;
}

// Worded as the database layer words every failure (a lost connection in
// its words alone).
QString serverError(Database& db, PGconn* connection, PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection)).trimmed();
    if (message.isEmpty()) message = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    const QString code = state ? QString::fromLatin1(state) : QString();
    if (!code.isEmpty()) message += QStringLiteral(" (%1)").arg(code);
    return db.failureText(QSqlError(QString(), message, QSqlError::StatementError, code));
}

struct QueryShape {
    QVector<Oid> parameterTypes;
    QStringList columnNames;
    QVector<Oid> columnTypes;
    QVector<int> columnModifiers;
};

// What the statement takes and gives, as the server reads it: nothing of it
// runs.
QueryShape describe(Database& db, const QString& sql) {
    PGconn* connection = serverConnection(db.handle());
    if (!connection) throw DbError(QStringLiteral("The report's query cannot be read: no server connection."));
    // The driver reads a statement's last answer only when it sends the next
    // one; what is left of it is the end mark.
    if (PQtransactionStatus(connection) == PQTRANS_ACTIVE)
        while (PGresult* rest = PQgetResult(connection)) PQclear(rest);
    const QByteArray text = sql.toUtf8();
    PGresult* prepared = PQprepare(connection, "", text.constData(), 0, nullptr);
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK) {
        const QString message = serverError(db, connection, prepared);
        PQclear(prepared);
        throw DbError(message);
    }
    PQclear(prepared);
    PGresult* described = PQdescribePrepared(connection, "");
    if (PQresultStatus(described) != PGRES_COMMAND_OK) {
        const QString message = serverError(db, connection, described);
        PQclear(described);
        throw DbError(message);
    }
    QueryShape shape;
    for (int i = 0; i < PQnparams(described); ++i) shape.parameterTypes << PQparamtype(described, i);
    for (int i = 0; i < PQnfields(described); ++i) {
        shape.columnNames << QString::fromUtf8(PQfname(described, i));
        shape.columnTypes << PQftype(described, i);
        shape.columnModifiers << PQfmod(described, i);
    }
    PQclear(described);
    return shape;
}

// The types' names as they are written in SQL, in order.
QStringList typeNames(Database& db, const QVector<Oid>& types, const QVector<int>& modifiers) {
    if (types.isEmpty()) return {};
    QStringList typeTexts, modifierTexts;
    for (qsizetype i = 0; i < types.size(); ++i) {
        typeTexts << QString::number(types[i]);
        modifierTexts << QString::number(modifiers[i]);
    }
    const RowSet names = db.query(
        QStringLiteral("SELECT format_type(CAST(u.t AS oid), CAST(u.m AS integer)) AS name "
                       "FROM unnest(CAST(:types AS text[]), CAST(:modifiers AS text[])) WITH ORDINALITY AS u(t, m, n) "
                       "ORDER BY u.n"),
        {{QStringLiteral(":types"), QLatin1Char('{') + typeTexts.join(u',') + QLatin1Char('}')},
         {QStringLiteral(":modifiers"), QLatin1Char('{') + modifierTexts.join(u',') + QLatin1Char('}')}});
    QStringList out;
    for (int i = 0; i < names.size(); ++i) out << names.text(i, 0);
    return out;
}

// The set-up step that is missing, for the log.
QString missingStep(const RoleStatus& s) {
    const QString readme = QStringLiteral("as the README says under \"Connection settings\"");
    const QString tries = QStringLiteral("The program tries the role again every %1 minutes and at every start.")
                              .arg(kReportRoleRetryMinutes);
    switch (s.state) {
        case RoleState::Missing:
            return QStringLiteral(
                       "Reports run with all the rights of the database user \"%2\": the database role \"%1\", "
                       "under which a report can only read, is missing, and \"%2\" may not create roles. "
                       "A database administrator creates it once, %3:\n\n"
                       "CREATE ROLE %4 NOLOGIN;\nGRANT %4 TO %5;\n\n"
                       "%6")
                .arg(s.role, s.login, readme, quoted(s.role), quoted(s.login), tries);
        case RoleState::NotMember:
            return QStringLiteral(
                       "Reports run with all the rights of the database user \"%2\": \"%2\" is not a member of the "
                       "database role \"%1\", under which a report can only read, and may not make itself one. "
                       "A database administrator runs once, %3:\n\n"
                       "GRANT %4 TO %5;\n\n"
                       "%6")
                .arg(s.role, s.login, readme, quoted(s.role), quoted(s.login), tries);
        case RoleState::NoRights:
            return QStringLiteral(
                       "Reports run with all the rights of the database user \"%2\": the database role \"%1\", "
                       "under which a report can only read, could not be given its rights (%3). Start the program "
                       "once signed in as the owner of the database, %4.")
                .arg(s.role, s.login, s.detail, readme);
        case RoleState::Refused:
            return QStringLiteral(
                       "Reports run with all the rights of the database user \"%2\": the server refused to set the "
                       "database role \"%1\", under which a report can only read, while the program ran (%3). "
                       "A database administrator gives it back to the user, %4 (creating the role first where it "
                       "is gone):\n\n"
                       "GRANT %5 TO %6;\n\n"
                       "%7")
                .arg(s.role, s.login, s.detail, readme, quoted(s.role), quoted(s.login), tries);
        case RoleState::Ready:
            break;
    }
    return {};
}

}  // namespace

void setReportRoleRetryIntervalForTests(int milliseconds) { gTestRetryIntervalMs.storeRelaxed(milliseconds); }

QString reportRoleName(const QString& databaseName) {
    // The server keeps 63 bytes of a name: a long database name is shortened
    // so the role's name stays whole.
    const QString suffix = QStringLiteral("_report");
    QString base = databaseName;
    while (!base.isEmpty() && (base + suffix).toUtf8().size() > 63) base.chop(1);
    return base + suffix;
}

namespace {

// The role's state on this connection, with each missing step made good
// where the user may do it. Inside a transaction that holds the schema
// update's lock.
RoleStatus checkedStatus(Database& db) {
    RoleStatus status;
    status.role = reportRoleName(db.settings().databaseName);
    const RowSet check = db.query(checkStatement(), {{QStringLiteral(":role"), status.role},
                                                     {QStringLiteral(":body"), kFunctionBody}});
    status.login = check.text(0, QStringLiteral("login"));
    const bool mayCreate = check.value(0, QStringLiteral("maycreate")).toBool();
    const bool exists = check.value(0, QStringLiteral("roleexists")).toBool();
    const bool member = check.value(0, QStringLiteral("member")).toBool();
    const bool ready = check.value(0, QStringLiteral("ready")).toBool();
    // A role with all its rights is still of no use to a user who is not
    // its member (never made one, or no longer): the server refuses to set
    // it, so reports run without it.
    if (!ready || !member) {
        // Each step where it is missing; a step the user may not do is left
        // to the administrator, without trying it.
        if (!exists && !mayCreate) status.state = RoleState::Missing;
        else if (exists && !member && !mayCreate) status.state = RoleState::NotMember;
        else {
            RoleState failing = RoleState::Missing;
            const QString role = quoted(status.role);
            Transaction step(db);   // a savepoint: the schema update goes on without it
            try {
                if (!exists) db.exec(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role));
                failing = RoleState::NotMember;
                if (!member) db.exec(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(role));
                failing = RoleState::NoRights;
                if (!ready) grantRights(db, role);
                step.commit();
            } catch (const DbError& e) {
                status.state = failing;
                status.detail = e.message();
            }
        }
    }
    if (status.state != RoleState::Ready) status.lastTried.start();
    return status;
}

}  // namespace

void prepareReportRole(Database& db) {
    const QString key = db.handle().connectionName();
    if (db.backend() != Backend::PostgreSQL) {
        const QMutexLocker lock(&gStatusMutex);
        gStatus.remove(key);
        return;
    }
    const RoleStatus status = checkedStatus(db);
    const QMutexLocker lock(&gStatusMutex);
    gStatus.insert(key, status);
}

void reportRoleOpenedAgain(const Database& db) {
    const QMutexLocker lock(&gStatusMutex);
    const auto it = gStatus.find(db.handle().connectionName());
    if (it != gStatus.end() && it->state != RoleState::Ready) it->openedAgain = true;
}

void retryReportRoleWhenDue(Database& db) {
    const QString key = db.handle().connectionName();
    {
        const QMutexLocker lock(&gStatusMutex);
        const auto it = gStatus.constFind(key);
        if (it == gStatus.constEnd() || it->state == RoleState::Ready) return;
        if (!it->openedAgain && it->lastTried.isValid() && it->lastTried.elapsed() < retryIntervalMs()) return;
    }
    // The set-up's statements belong to no caller's transaction: one that
    // is open now is left alone, and the role tried at a later report.
    if (db.transactionDepth() > 0) return;
    RoleStatus tried;
    try {
        // One workstation at a time, as the schema update makes it ready.
        Transaction tx(db);
        Migrations::holdSchemaUpdate(db);
        tried = checkedStatus(db);
        tx.commit();
    } catch (const DbError& e) {
        qCWarning(lcReportRole).noquote() << "The report role could not be tried again:" << e.message();
        tried.state = RoleState::Refused;
    }
    const QMutexLocker lock(&gStatusMutex);
    const auto it = gStatus.find(key);
    if (it == gStatus.end()) return;
    if (tried.state == RoleState::Ready) {
        // The fallback ends: a later one is told again.
        const QString database = databaseKey(db, *it) + u'/';
        gTold.removeIf([&](const QString& told) { return told.startsWith(database); });
        *it = tried;
        return;
    }
    // Still without the role: the fallback goes on as it was told, and is
    // tried again after the interval or the next opening.
    it->openedAgain = false;
    it->lastTried.start();
}

QString readyReportRole(const Database& db) {
    const QMutexLocker lock(&gStatusMutex);
    const auto it = gStatus.constFind(db.handle().connectionName());
    return it != gStatus.constEnd() && it->state == RoleState::Ready ? it->role : QString();
}

void reportRoleRefused(const Database& db, const QString& reason) {
    const QMutexLocker lock(&gStatusMutex);
    const auto it = gStatus.find(db.handle().connectionName());
    if (it == gStatus.end() || it->state != RoleState::Ready) return;
    it->state = RoleState::Refused;
    it->detail = reason;
    it->openedAgain = false;
    it->lastTried.start();
}

QString takeReportRoleNotice(const Database& db) {
    // Once per fallback for each database and missing step, whichever
    // connection reads it.
    const QMutexLocker lock(&gStatusMutex);
    const auto it = gStatus.constFind(db.handle().connectionName());
    if (it == gStatus.constEnd() || it->state == RoleState::Ready) return {};
    const QString what = noticeKey(db, *it);
    if (gTold.contains(what)) return {};
    gTold.insert(what);
    qCWarning(lcReportRole).noquote() << missingStep(*it);
    return kNotice;
}

RowSet queryAsReportRole(Database& db, const QString& sql, const Params& params) {
    QStringList names;
    const QString numbered = numberPlaceholders(sql, names, [](int n) { return QStringLiteral("$%1").arg(n); });
    QStringList values;
    for (const QString& name : std::as_const(names)) {
        const auto value = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
        if (value == params.end()) throw DbError(QStringLiteral("No value is bound to %1.").arg(name));
        values << serverText(value->second);
    }
    const QueryShape shape = describe(db, numbered);
    const QStringList parameterTypes =
        typeNames(db, shape.parameterTypes, QVector<int>(shape.parameterTypes.size(), -1));
    const QStringList columnTypes = typeNames(db, shape.columnTypes, shape.columnModifiers);

    // The values reach the query as the function's text array, each cast to
    // the type the server gave its placeholder.
    QStringList again;
    const QString inner = numberPlaceholders(sql, again, [&](int n) {
        return QStringLiteral("CAST($1[%1] AS %2)").arg(n).arg(parameterTypes.value(n - 1, QStringLiteral("text")));
    });
    QStringList selected, declared, valueNames;
    Params bound{{QStringLiteral(":query"), inner}};
    for (qsizetype i = 0; i < columnTypes.size(); ++i) {
        selected << QStringLiteral("r.c%1 AS %2").arg(i + 1).arg(quoted(shape.columnNames.value(i)));
        declared << QStringLiteral("c%1 %2").arg(i + 1).arg(columnTypes[i]);
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString name = QStringLiteral(":v%1").arg(i + 1);
        valueNames << name;
        bound.append({name, values[i]});
    }
    return db.query(QStringLiteral("SELECT %1 FROM %2(:query, CAST(ARRAY[%3] AS text[])) AS r(%4)")
                        .arg(selected.join(QStringLiteral(", ")), kFunction, valueNames.join(QStringLiteral(", ")),
                             declared.join(QStringLiteral(", "))),
                    bound);
}

}  // namespace fa
