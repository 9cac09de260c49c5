#pragma once
#include <QString>
#include <QStringList>

namespace fa {

class Database;

// The schema is a list of numbered migrations, kept as SQL files named
// "NNNN_name.sql" in the program's resources (":/schema"). Opening a database
// applies every migration it has not had yet, all in one transaction, and
// records each in tbSchemaVersion (up to the connection settings'
// schemaVersion where one is asked for). A database a newer program has brought
// beyond the newest migration known here is refused with a DbError naming
// both versions, and left as it is. When a new database is created and the
// settings ask for demo data, the file ":/demo/NNNN_name.sql" is applied
// together with migration NNNN, in the same transaction (the demo data marks
// the demo register due, which the program builds through routines above
// this layer).
//
// A migration that shipped with a fault keeps its file and its result on
// the databases it has run over; a later migration mends what it can. Where
// the rows a database has not yet brought through the faulty one must come
// out right, a file of the same number in ":/schema/before" runs just before
// it, on those databases only (what it sets up, the later migration undoes).
// Several files of one number there run in the order of their names.
//
// SQL in those files runs unchanged on SQLite and PostgreSQL, but for these
// markers: {AUTOID} an auto-numbered 64-bit key column, {BLOB} binary data.
// Statements end with ";" at the end of a line; "--" lines are comments.
class Migrations {
public:
    static void apply(Database& db);
    static int currentVersion(Database& db);
    static int newestVersion();
    // PostgreSQL: holds, until the open transaction ends, what lets one
    // workstation at a time update the schema (and make the report role
    // ready), waiting for another one's. Nothing on SQLite, whose writer
    // holds the whole database.
    static void holdSchemaUpdate(Database& db);
    // The tables `database` ("FIXEDASSET" for the module's own,
    // tbSchemaVersion among them, or a suite database) holds after the
    // migrations up to `version` (those they create and do not drop again),
    // named as they create them.
    static QStringList tables(const QString& database, int version);
    // Splits a migration file into statements, with the markers resolved.
    static QStringList statements(const QString& text, bool postgres);
    // Runs the statements of one migration file (or demo data file) in the
    // open transaction, as apply() runs each.
    static void runFile(Database& db, const QString& path);
    // Runs migration file `path` (":/schema/NNNN_name.sql") as apply() runs
    // it on a database that has not had it: the file run before it, where
    // there is one, then the migration. The tests and benchmarks of an
    // upgrade run the migrations after an older version through it (and
    // through runFile alone, a migration as the version that shipped it ran).
    static void runMigration(Database& db, const QString& path);
};

}  // namespace fa
