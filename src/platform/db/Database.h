#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

#include "platform/db/DbError.h"
#include "platform/db/FileIdentity.h"
#include "platform/db/RowSet.h"

namespace fa {

// Values bound to the named placeholders (":name") of a statement. Every value
// that reaches SQL goes through here; no value is ever pasted into SQL text.
using Params = QVector<QPair<QString, QVariant>>;

enum class Backend { SQLite, PostgreSQL };

// The suite's databases. FIXEDASSET holds the module's own tables and is named
// without a prefix in SQL; the others are written "INVENTORY.tbInvSupplier" and
// are attached files on SQLite and schemas of one database on PostgreSQL.
inline const QStringList kSuiteDatabases = {
    QStringLiteral("INVENTORY"), QStringLiteral("PASSWORD"),
    QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE")};

// How long a statement waits for a lock another workstation holds before it
// fails with kLockWaitText: long enough for another workstation's save or post
// to finish, short enough that nobody sits before a window that seems hung.
constexpr int kLockWaitSeconds = 15;

// The start of the text of every error that comes from a connection the
// server ended or that broke: the routine failed (inside a transaction nothing
// of it is kept), and the next statement connects again.
inline const QString kConnectionLostText = QStringLiteral("The connection to the database server was lost.");

// The start of the text of every error from a lock wait that ran out.
inline const QString kLockWaitText =
    QStringLiteral("Another workstation is using the same records and did not finish within");

// The start of the text of every error from two workstations that each held
// what the other waited for (PostgreSQL ends one of them at once): the work
// of the one ended is not kept.
inline const QString kDeadlockText =
    QStringLiteral("Another workstation was changing the same records at the same moment.");

// SQLite: the database's folder, or one of its files, is not where the
// connection found it (moved or removed while the program ran, or before it
// connected again). This is how a lost connection is told on SQLite, which
// has no server.
inline const QString kDatabaseFolderMissingText = QStringLiteral("The database folder %1 is missing.");
inline const QString kDatabaseFileMissingText = QStringLiteral("The database file %1 is missing.");

// SQLite: a database file that is there but cannot serve (a failed copy, a
// file of another kind, one cut short or with damaged pages, a database
// without this system's tables, a folder or file that takes no writing).
// Told as a missing file is: nothing is opened or made.
inline const QString kDatabaseFileEmptyText = QStringLiteral("The database file %1 is empty.");
inline const QString kDatabaseFileNotADatabaseText = QStringLiteral("The database file %1 is not a database.");
inline const QString kDatabaseFileDamagedText = QStringLiteral("The database file %1 is damaged.");
inline const QString kDatabaseFileUnreadableText = QStringLiteral("The database file %1 cannot be read.");
inline const QString kDatabaseFileReadOnlyText = QStringLiteral("The database file %1 is read-only.");
inline const QString kDatabaseFolderReadOnlyText = QStringLiteral("The database folder %1 is read-only.");
// SQLite: a side file of a database file (its rollback journal or a
// write-ahead log) that holds another program's work, which SQLite would
// write into the file or throw away.
inline const QString kDatabaseSideFileText =
    QStringLiteral("The file %1 beside the database files holds another program's data.");
// SQLite: another file in the place of a database file the connection has
// open (one deleted and made anew, a copy put there): SQLite would go on
// with the file it has open, which no longer stands in the folder.
inline const QString kDatabaseFileReplacedText = QStringLiteral("The database file %1 was replaced by another file.");
// SQLite: a folder, a device or anything else but a file where a database
// file belongs.
inline const QString kDatabaseFileNotAFileText =
    QStringLiteral("The database file %1 is a folder or a device, not a file.");

// PostgreSQL: why connecting to the server failed, in our words: the server's
// and the client library's words (with the server's address and the
// account) go to the log (category fa.db), not to the user.
inline const QString kServerRefusedSignInText =
    QStringLiteral("The PostgreSQL server %1 (port %2) refused the user %3 or its password.");
inline const QString kServerNotReachedText =
    QStringLiteral("The PostgreSQL server %1 (port %2) is not running or cannot be reached.");
inline const QString kServerUnknownText =
    QStringLiteral("The PostgreSQL server %1 is not known: no computer of that name was found.");
inline const QString kServerConnectionRefusedText =
    QStringLiteral("The PostgreSQL server %1 (port %2) did not let the program connect. Please contact EDP.");

// A connection to the PostgreSQL server that could not be made, told in
// our words (the texts above); why, for the sign-in to act on.
class ConnectionFailedError : public DbError {
public:
    enum class Cause {
        PasswordRefused,    // a password none was given for, or a wrong one
        UserRefused,        // a user the server does not have or does not let in
        DatabaseMissing,    // the server has no database of the configured name
        ServerNotReached,   // nothing answers at the address (not running, a firewall)
        ServerUnknown,      // the host name is not known
        Other
    };
    ConnectionFailedError(Cause cause, const QString& message, const QString& serverText)
        : DbError(message), m_cause(cause), m_serverText(serverText) {}
    Cause cause() const { return m_cause; }
    // The server's or the client library's own words, for the log.
    const QString& serverText() const { return m_serverText; }

private:
    Cause m_cause;
    QString m_serverText;
};

// Whether an error's text tells of a lock wait that ran out, a deadlock or a
// lost connection (on SQLite: a database folder or file gone or unusable): a
// routine that works in many transactions stops there, since the next one
// would wait as long or fail alike.
bool lockWaitOrConnectionLost(const QString& errorText);

struct ConnectionSettings {
    Backend backend = Backend::SQLite;
    QString sqliteFolder;      // SQLite: folder of FIXEDASSET.db and the attached files
    // SQLite: the folder is the default one, made on a first start when it is
    // not there. A folder the configuration names is never made: gone, it is
    // reported as missing.
    bool createSQLiteFolder = false;
    QString host;              // PostgreSQL
    int port = 5432;
    QString databaseName;
    QString user;
    QString password;          // kept in memory only; empty lets libpq use its password file
    bool loadDemoData = true;  // a new database gets the demo data set
    // The schema version a database is brought up to: 0 the newest. An older
    // one is for the tests and benchmarks of an upgrade, which store rows as
    // an older version did, in its schema, and then run the migrations after.
    int schemaVersion = 0;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the connection and brings the database up to the newest schema.
    // Throws DbError. A connection the server ends while it is being opened
    // is opened once more; lost again, the error says so (kConnectionLostText).
    // A connection that is closed or broken later (a server restart, a killed
    // session) is opened again with the same settings before the next
    // statement that runs outside a transaction; inside a transaction the
    // statement fails with kConnectionLostText, as does the commit, and the
    // transaction is not kept. On SQLite a database whose folder or file was
    // moved or removed counts as lost, told by kDatabaseFolderMissingText or
    // kDatabaseFileMissingText.
    // On SQLite, before anything of the folder is opened, a side file that
    // SQLite would play back, write into its file or throw away while it is
    // not this system's to (a write-ahead log; a journal in a folder that does
    // not hold this system's database, but for the one a first start of this
    // program left in a folder that holds nothing else; a journal beside
    // another program's file) is named by kDatabaseSideFileText
    // (sqliteSideFileProblem), and nothing is touched.
    // SQLite makes a new database only in a folder that holds none of its
    // files (made first when createSQLiteFolder allows), or whose files all
    // hold nothing (empty, or the one page SQLite begins a database with:
    // what a first start ended while it made them leaves), writing into
    // those when they and the folder can be written (else
    // kDatabaseFileReadOnlyText or kDatabaseFolderReadOnlyText, before any
    // statement); a folder that is not
    // there, or that lacks some of the files while another holds something,
    // is reported by those texts and nothing is made. Otherwise a file that
    // is there must be a whole SQLite database that can be written, in a
    // folder that can be written (SQLite keeps its journal beside the file):
    // an empty file, one of another kind, one cut short or damaged, and a
    // read-only file or folder are named with what is wrong
    // (kDatabaseFileEmptyText ... kDatabaseFolderReadOnlyText) before
    // anything is written; a folder or device in a file's place by
    // kDatabaseFileNotAFileText. Each file must also hold this system's
    // tables (those the schema versions the database has had create in it)
    // and be whole page by page (SQLite's quick check): a database of
    // another program, or one whose tables have gone, is told as damaged.
    // Another workstation's lock that outlasts the lock wait is told by
    // lockWaitFailureText(). While the program runs, a statement that fails
    // on a file emptied, cut, damaged or exchanged under it is told by the
    // same texts, and the connection counts as lost: it is opened again
    // (and the files looked at) before the next statement, so nothing is
    // written until the file is whole again. No transaction begins or
    // commits while a file is empty, where SQLite would write a new empty
    // database.
    void open(const ConnectionSettings& settings);
    void close();
    bool isOpen() const;

    Backend backend() const { return m_settings.backend; }
    const ConnectionSettings& settings() const { return m_settings; }
    QString serverName() const;
    QSqlDatabase handle() const;

    RowSet query(const QString& sql, const Params& params = {});
    // The rows of a query as texts (a NULL as an empty text), each row its
    // columns in order after `leadingEmpty` empty ones (a list's marker
    // column): for a list that shows every row as text, read without keeping
    // the values on the way. The query's last `keyColumns` columns stay out of
    // the rows; their values in the last row read go to `lastKey` (where a
    // list read a page at a time goes on from), which is left alone when no
    // row comes.
    QVector<QStringList> queryTexts(const QString& sql, const Params& params = {}, int leadingEmpty = 0,
                                    int keyColumns = 0, QVariantList* lastKey = nullptr);
    // Runs a statement that returns no rows; answers the number of rows affected.
    qint64 exec(const QString& sql, const Params& params = {});
    // The first column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Runs a registered stored procedure with its positional arguments.
    RowSet call(const QString& procedure, const QVariantList& args = {});

    // Transactions nest: the outermost is a real transaction, inner ones are
    // savepoints. Prefer the Transaction guard to these calls. After a
    // statement fails inside a transaction or savepoint, its commit rolls it
    // back and throws: what ran before the failure is never kept.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // Holds what a number is drawn from until the open transaction ends, so
    // that no other workstation draws the same number before this one is
    // stored with it. Every number draw calls this first. `where` (with its
    // bound values) picks the counter rows of `table` to hold; without it the
    // whole table is held against other writers, for a number made as the
    // highest stored one plus one. SQLite holds the whole database from the
    // start of a transaction (BEGIN IMMEDIATE), so there only the open
    // transaction is checked. Throws DbError outside a transaction, where a
    // drawn number would be unique only until the next statement.
    void lockForUpdate(const QString& table, const QString& where = {}, const Params& params = {});
    // Draws the next whole number of `column`: locks `table` for the rest of
    // the transaction (as lockForUpdate) and answers its highest value plus
    // one, 1 for an empty table. Names come from the program, never the user.
    qint64 drawNextNumber(const QString& table, const QString& column);
    // When a transaction that holds a table from its start reaches the server.
    enum class HoldStart {
        Now,               // at once: a hold not granted fails the call
        WithNextStatement  // with the transaction's first statement (PostgreSQL)
    };
    // begin() followed by lockForUpdate(table) of the whole table; at the
    // outermost level on PostgreSQL the two go to the server in one request,
    // for postings that open one such transaction per unit. With
    // HoldStart::WithNextStatement they go there with the transaction's first
    // statement: a first exec() whose values are text, whole numbers or
    // nulls is sent in the same request, after the hold (one round trip for
    // the three), and a hold not granted fails that statement. A transaction
    // that runs no statement sends nothing.
    void beginHolding(const QString& table, HoldStart start = HoldStart::Now);

    // The text of a failed statement: the driver's own; a lock wait that ran
    // out, lockWaitFailureText(); a connection that went with the statement
    // (on SQLite: a folder or file that has gone), lostFailureText() alone.
    // For a statement sent past the driver too (the report role's).
    QString failureText(const QSqlError& error);

    // The server's current date and time as stored text.
    QString serverNow();
    // Highest schema version applied to this database.
    int schemaVersion();

private:
    void openSQLite();
    // SQLite's commit hook: refuses a commit (SQLite then rolls it back)
    // while a file of the database is empty, outside open().
    static int beforeSQLiteCommit(void* database);
    void openPostgreSQL();
    void openHandle();
    // Whether the connection is closed or the server has ended it (SQLite:
    // the main database file was moved or removed). Reads what the server
    // sent meanwhile without waiting for it: no round trip.
    bool connectionLost() const;
    // How a lost connection is told: kConnectionLostText; on SQLite, the
    // folder or file that has gone, when one has.
    QString lostText() const;
    // The whole text of a statement that failed with the connection:
    // lostText(), inside a transaction followed by kWorkNotSavedText. The
    // driver's and server's words are no part of it.
    QString lostFailureText() const;
    // Before a statement: outside a transaction opens a lost connection
    // again; inside one fails with lostText().
    void ensureConnected();
    void reopen();
    // Closes and lets go of the connection and what was prepared on it.
    void closeHandle();
    void dropKeptStatements();
    // After `sql` failed: true when the connection was opened again for the
    // statement to run once more.
    bool retryOnNewConnection(const QString& sql);
    void runStatement(const QString& sql);
    QSqlQuery runPrepared(const QString& sql, const Params& params);
    QSqlQuery prepared(const QString& sql, const Params& params);
    // Runs a query and hands it to `read`, which reads its rows; a read whose
    // connection goes while its rows come runs once more (`read` starts over).
    void readRows(const QString& sql, const Params& params, const std::function<void(QSqlQuery&)>& read);
    [[noreturn]] void fail(const QString& message);
    // The hold of beginHolding(.., WithNextStatement) not yet sent: sent now.
    void sendPendingHold();
    // The pending hold's BEGIN and LOCK and `sql` sent in one request (libpq
    // pipeline); false, with nothing sent, when a value is of another type
    // or the connection is not idle.
    bool sendHoldWith(const QString& sql, const Params& params, qint64& rowsAffected);
    // PostgreSQL: a statement whose values include bytes, run with those
    // bytes sent as binary values (the driver would send them as escaped
    // text of twice their size and more). False, with nothing sent, when
    // that cannot be done: the statement then goes through the driver.
    bool execSendingBytes(const QString& sql, const Params& params, qint64& rowsAffected);
    QString m_pendingHold;
    // Statements sent by sendHoldWith, prepared on this connection under
    // these names.
    QHash<QString, QByteArray> m_heldStatements;
    // The tests' seam (set only through DatabaseFaultSeam, which the program
    // never defines): the request of the next sendHoldWith, counted from 0,
    // that is refused as libpq refuses one it cannot queue.
    int m_refusedHoldRequest = -1;
    // The tests' seam too: run once the driver has connected to the server,
    // before the session is set up (where a session the server ends used to
    // make an opening fail).
    std::function<void()> m_connected;
    // The tests' seam too: run as each statement of a caller sets out for
    // the database, whether or not the connection is there.
    std::function<void()> m_statementStarts;
    // The tests' seam too: SQLite's busy time-out, given as the connection
    // opens.
    int m_sqliteLockWaitMilliseconds = kLockWaitSeconds * 1000;
    friend struct DatabaseFaultSeam;

    // PostgreSQL: statements with values, prepared once per connection and
    // run again by their text, so that a repeated statement costs the server
    // one round trip instead of three (prepare, run, let go).
    QHash<QString, QSqlQuery> m_statements;
    // Kept statements whose run failed, let go (and prepared afresh when run
    // again) once the transaction is rolled back and the server takes
    // commands again.
    QStringList m_failedStatements;
    void dropFailedStatements();

    ConnectionSettings m_settings;
    QString m_connectionName;
    bool m_reopenable = false;   // opened by open() and not closed since
    bool m_opening = false;      // inside open()
    bool m_reopening = false;
    // The session has ended under the statement that failed, which was
    // therefore not done: the server said it ended the session, or (SQLite)
    // the database files were moved or removed.
    bool m_sessionEnded = false;
    int m_depth = 0;
    // The open transaction has sent a statement that may store something:
    // a COMMIT lost on its way may have kept it. One that wrote nothing
    // loses nothing with its connection.
    bool m_wrote = false;
    void noteStatement(const QString& sql);
    int m_failedLevel = 0;   // the transaction level a statement failed in; 0 none
    QString m_failure;
    // SQLite: this connection is a first start, making a new database in
    // files it found holding nothing. Another program may begin its own
    // database in them, turn one to its write-ahead log, or delete one and
    // make it anew, until the first transaction holds them: that transaction
    // looks at them again (begin) and refuses a file that is no longer the
    // one looked at, or no longer empty, before anything is written or any
    // journal mode set. The files the opening made (they were not there) go
    // again when the refused connection is closed, each while it is still
    // the empty file made, so the folder stays as it was found.
    bool m_newSQLiteFolder = false;
    bool m_newSQLiteFolderRefused = false;
    QStringList m_newSQLiteFiles;
    // Every file of the new database: as the first look found it, or as the
    // opening made it.
    FileIdentities m_newSQLiteIdentities;
    // A first start's transaction, holding every file: the look again.
    // Throws DbError, the transaction rolled back, when another program has
    // taken the folder meanwhile.
    void lookAgainAtNewSQLiteFolder();
    // Sets the rollback journal on every file of the connection: only then
    // is a commit that spans the attached files atomic. Changes a file that
    // another program keeps in write-ahead-log mode: only for files judged
    // this system's.
    void useRollbackJournals();
};

// Rolls back unless commit() was called. Joins an open transaction as a
// savepoint, so a routine that needs a transaction can always open one. A
// number draw never opens its own: the number is unique only while the
// transaction that stores it holds the lock (lockForUpdate).
class Transaction {
public:
    explicit Transaction(Database& db);
    // A transaction that holds `table` from its start (Database::beginHolding).
    Transaction(Database& db, const QString& holdTable, Database::HoldStart start = Database::HoldStart::Now);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

}  // namespace fa
