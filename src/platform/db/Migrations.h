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
    // open transaction, as apply() runs each; the tests and benchmarks of an
    // upgrade run the files after an older version through it.
    static void runFile(Database& db, const QString& path);
};

}  // namespace fa
