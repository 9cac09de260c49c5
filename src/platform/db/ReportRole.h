#pragma once
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/RowSet.h"

namespace fa {

// PostgreSQL: the role a report file's query runs under. It may only read the
// suite's tables and views (not the sign-in password hashes), so a report
// cannot end other workstations' connections or read what it must not, even
// though the program's own user may. Roles belong to the whole server, so each
// database has its own: its name followed by "_report".
//
// The schema update makes it ready (prepareReportRole): it creates the role
// where the database user may create roles, makes that user a member, grants
// it the reading of every suite table, again whenever a table is added, and
// stores the function that runs a report's query as the role. Where the user
// may not create roles, a database administrator creates the role once; until
// then reports run with the user's own rights, the user is told so in one
// line, and the log says which step is missing.

QString reportRoleName(const QString& databaseName);

// While reports run without the role, how often it is tried again at most
// (besides whenever the connection is opened again).
constexpr int kReportRoleRetryMinutes = 5;

// At every opening, inside the schema update's transaction (which one
// workstation at a time runs): checks the role and makes good what is
// missing. Never fails the update: what cannot be done is remembered for
// the connection. On SQLite it only forgets an earlier state.
void prepareReportRole(Database& db);

// The role's name when reports on this connection run under it; empty
// otherwise (SQLite, or the role not ready).
QString readyReportRole(const Database& db);

// The server refused to set the role on this connection (its membership
// taken back, the role dropped, while the program runs): from now on
// reports on it run with the user's own rights, and the notice and the log
// say so once, as when the role was not ready at the opening. `reason` is
// the server's text, for the log.
void reportRoleRefused(const Database& db, const QString& reason);

// The connection was opened again (after it was lost): where reports on it
// run without the role, the next report tries the role again.
void reportRoleOpenedAgain(const Database& db);

// Before a report reads: where reports on this connection run without the
// role, tries it again, as the schema update makes it ready, when the
// connection has been opened again since or the last try is
// kReportRoleRetryMinutes old; never inside an open transaction. A role
// given back (a GRANT, the role created again) serves the next report
// without a restart. Never fails: what cannot be done waits for the next
// try.
void retryReportRoleWhenDue(Database& db);

// When reports on this PostgreSQL connection run without the role: once per
// fallback, database and missing set-up step, the line that tells the user
// (the step itself goes to the log). Empty otherwise and every later time,
// until reports run under the role again.
QString takeReportRoleNotice(const Database& db);

// Runs a report's query as `role` (which the open transaction has set): the
// server checks every function and table it reaches with the role's rights
// only, and the query cannot set the role back to the program's user. The
// result has the columns, names and types the query gives.
RowSet queryAsReportRole(Database& db, const QString& sql, const Params& params);

// Tests only: the interval of retryReportRoleWhenDue in milliseconds instead
// of kReportRoleRetryMinutes; 0 restores it.
void setReportRoleRetryIntervalForTests(int milliseconds);

}  // namespace fa
