#include "platform/db/Database.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <utility>

#include "platform/db/DriverHandles.h"
#include "platform/db/FailureTexts.h"
#include "platform/db/Migrations.h"
#include "platform/db/Placeholders.h"
#include "platform/db/Procedures.h"
#include "platform/db/ReportRole.h"
#include "platform/db/SqliteFolder.h"

Q_LOGGING_CATEGORY(lcDatabase, "fa.db")

namespace fa {

namespace {

QAtomicInt gConnectionCounter;
QAtomicInt gHeldStatementCounter;   // names of statements prepared by sendHoldWith

}  // namespace

QString driverErrorText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.text().trimmed();
    // The PostgreSQL driver ends its text with the server's code in brackets,
    // which stay empty for an error of the client (a connection gone).
    if (error.nativeErrorCode().isEmpty() && text.endsWith(QLatin1String("()"))) {
        text.chop(2);
        text = text.trimmed();
    }
    return text;
}

namespace {

// A statement that waited for another workstation's lock longer than
// kLockWaitSeconds: PostgreSQL's lock_timeout, SQLite's busy time-out.
bool lockWaitRanOut(const QSqlError& error, Backend backend) {
    if (backend == Backend::PostgreSQL) return error.nativeErrorCode() == QLatin1String("55P03");
    return sqliteLockWaitRanOut(error);
}

// PostgreSQL ended the statement's transaction to break a deadlock with
// another workstation's.
bool deadlockBroken(const QSqlError& error, Backend backend) {
    return backend == Backend::PostgreSQL && error.nativeErrorCode() == QLatin1String("40P01");
}

// The server ended the session (an administrator, a shut-down or restart)
// before or while the statement ran: the statement was not done.
bool sessionEndedByServer(const QSqlError& error, Backend backend) {
    return backend == Backend::PostgreSQL && error.nativeErrorCode().startsWith(QLatin1String("57P0"));
}

// SQLite's own UPPER folds the letters A to Z only. Each SQLite connection
// gets an UPPER and a FOLDED (the fold searches compare by, LikePattern.h)
// that fold with Qt's full Unicode case mapping, the one the program folds
// typed search text with, so that both sides of a search compare alike.
void upperFolded(sqlite3_context* context, int, sqlite3_value** values) {
    sqlite3_value* value = values[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const int bytes = sqlite3_value_bytes(value);
    // Text of the letters A to Z alone (most of it) is folded as it stands.
    QByteArray upper(text, bytes);
    bool ascii = true;
    for (char& c : upper) {
        ascii = static_cast<unsigned char>(c) < 0x80;
        if (!ascii) break;
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    if (!ascii) upper = QString::fromUtf8(text, bytes).toUpper().toUtf8();
    sqlite3_result_text(context, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

bool foldLettersOnSQLite(const QSqlDatabase& db) {
    sqlite3* connection = sqliteConnection(db);
    if (!connection) return false;
    for (const char* name : {"upper", "folded"})
        if (sqlite3_create_function_v2(connection, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                       nullptr, upperFolded, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    return true;
}

// The texts that name a database folder or file of SQLite that is gone or
// cannot serve.
const QStringList& databaseFolderAndFileTexts() {
    static const QStringList texts = {kDatabaseFolderMissingText,     kDatabaseFileMissingText,
                                      kDatabaseFileEmptyText,         kDatabaseFileNotADatabaseText,
                                      kDatabaseFileDamagedText,       kDatabaseFileUnreadableText,
                                      kDatabaseFileReadOnlyText,      kDatabaseFolderReadOnlyText,
                                      kDatabaseFileNotAFileText,      kDatabaseFileReplacedText};
    return texts;
}

// A statement that cannot store anything, however often it runs: a read, or
// one that sets up the session, opens a transaction, holds a table or marks
// a savepoint.
bool storesNothing(const QString& sql) {
    static const QRegularExpression head(QStringLiteral("^[\\s(]*(SELECT|SHOW|SET|BEGIN|LOCK|SAVEPOINT|RELEASE)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return head.match(sql).hasMatch();
}

// A plain (optionally schema-qualified) table name, the only kind put into
// a statement's text.
bool plainTableName(const QString& table) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return plainName.match(table).hasMatch();
}

QString holdStatement(const QString& table) {
    return QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table);
}

// `sql` with its :name placeholders numbered $1, $2 ... in order of first
// appearance (a name used twice keeps its number), and their values as the
// server's text form: null for a null value. False when a placeholder has no
// value or a value is not text, a whole number or null (those go through the
// driver, which knows their forms). With `formats`, bytes are taken too, as
// they are, and `formats` says which values are bytes (1) and which text (0).
// Quoted text and "::" casts are left as they are.
bool toServerParams(const QString& sql, const Params& params, QByteArray& text, QVector<QByteArray>& values,
                    QVector<bool>& nulls, QVector<int>* formats = nullptr) {
    QStringList names;
    bool quotesClosed = true;
    const QString numbered =
        numberPlaceholders(sql, names, [](int n) { return u'$' + QString::number(n); }, &quotesClosed);
    if (!quotesClosed) return false;
    for (const QString& name : std::as_const(names)) {
        const auto value = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
        if (value == params.end()) return false;
        const QVariant& v = value->second;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            values << QByteArray();
            nulls << true;
            break;
        case QMetaType::QString:
            values << v.toString().toUtf8();
            nulls << v.toString().isNull();
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            values << (v.isNull() ? QByteArray() : v.toString().toLatin1());
            nulls << v.isNull();
            break;
        case QMetaType::QByteArray:
            if (!formats) return false;
            values << v.toByteArray();
            nulls << v.isNull();
            break;
        default:
            return false;
        }
        if (formats) *formats << (v.typeId() == QMetaType::QByteArray ? 1 : 0);
    }
    text = numbered.toUtf8();
    return true;
}

// Ends a pipeline: what was queued goes to the server with the end mark
// (unless the mark went already) and every answer up to that mark is read, so
// that the connection leaves pipeline mode and takes the driver's statements
// again. False when it cannot: the connection is then of no further use.
bool leavePipeline(PGconn* connection, bool markSent) {
    if (!markSent && PQpipelineSync(connection) != 1) return false;
    // Each request's answers end with an empty result; two in a row mean
    // nothing more is coming (no mark was queued).
    int empty = 0;
    while (PQstatus(connection) != CONNECTION_BAD && empty < 2) {
        PGresult* result = PQgetResult(connection);
        if (!result) {
            ++empty;
            continue;
        }
        empty = 0;
        const bool end = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
        PQclear(result);
        if (end) return PQexitPipelineMode(connection) == 1;
    }
    return false;
}

// The values as they are bound: text without NUL characters, alike on both
// backends. PostgreSQL's text cannot hold one (and the driver's statement
// text would end at it), while SQLite would store it; a NUL pasted into a
// field is dropped instead. `cleaned` holds the copy when one is needed.
const Params& withoutNul(const Params& params, Params& cleaned) {
    const auto hasNul = [](const QPair<QString, QVariant>& p) {
        return p.second.typeId() == QMetaType::QString && p.second.toString().contains(QChar(0));
    };
    if (std::none_of(params.begin(), params.end(), hasNul)) return params;
    cleaned = params;
    for (auto& p : cleaned)
        if (hasNul(p)) p.second = p.second.toString().remove(QChar(0));
    return cleaned;
}

// Why a connection to the PostgreSQL server failed, read from the client
// library's text (which carries the server's): the first cause that fits,
// told in our words.
ConnectionFailedError connectionFailure(const QString& serverText, const ConnectionSettings& s) {
    using Cause = ConnectionFailedError::Cause;
    const QString host = s.host.isEmpty() ? QStringLiteral("localhost") : s.host;
    const auto says = [&](std::initializer_list<const char*> phrases) {
        return std::any_of(phrases.begin(), phrases.end(), [&](const char* phrase) {
            return serverText.contains(QLatin1String(phrase), Qt::CaseInsensitive);
        });
    };
    Cause cause = Cause::Other;
    if (says({"password authentication failed", "no password supplied", "password is required"}))
        cause = Cause::PasswordRefused;
    else if (says({"role \"", "no pg_hba.conf entry", "pg_hba.conf rejects", "authentication failed for user",
                   "permission denied for database"}))
        cause = Cause::UserRefused;
    else if (serverText.contains(QStringLiteral("database \"%1\" does not exist").arg(s.databaseName)))
        cause = Cause::DatabaseMissing;
    else if (says({"could not translate host name"}))
        cause = Cause::ServerUnknown;
    else if (says({"connection refused", "no route to host", "network is unreachable", "timeout expired",
                   "timed out", "no such file or directory", "the database system is"}))
        cause = Cause::ServerNotReached;
    QString text;
    switch (cause) {
        case Cause::PasswordRefused:
        case Cause::UserRefused: text = kServerRefusedSignInText.arg(host).arg(s.port).arg(s.user); break;
        case Cause::ServerUnknown: text = kServerUnknownText.arg(host); break;
        case Cause::ServerNotReached: text = kServerNotReachedText.arg(host).arg(s.port); break;
        case Cause::DatabaseMissing:   // the sign-in says it in full
        case Cause::Other: text = kServerConnectionRefusedText.arg(host).arg(s.port); break;
    }
    return ConnectionFailedError(cause, text, serverText);
}

}  // namespace

namespace {
// The sentence of a database folder or file text within an error's text.
QRegularExpression folderOrFileSentence(const QString& text) {
    return QRegularExpression(QRegularExpression::escape(text.section(QStringLiteral("%1"), 0, 0)) +
                              QStringLiteral(".*") + QRegularExpression::escape(text.section(QStringLiteral("%1"), 1)));
}
}  // namespace

bool lockWaitOrConnectionLost(const QString& errorText) {
    if (errorText.contains(kLockWaitText) || errorText.contains(kDeadlockText) ||
        errorText.contains(kConnectionLostText))
        return true;
    const QStringList& texts = databaseFolderAndFileTexts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString& text) { return folderOrFileSentence(text).match(errorText).hasMatch(); });
}

QString lockWaitFailureText() {
    return kLockWaitText + QStringLiteral(" %1 seconds. Please try again in a moment.").arg(kLockWaitSeconds);
}

QString stopReason(const QString& errorText) {
    if (errorText.contains(kLockWaitText)) return lockWaitFailureText();
    if (errorText.contains(kDeadlockText)) return kDeadlockText;
    if (errorText.contains(kConnectionLostText)) return kConnectionLostText;
    for (const QString& text : databaseFolderAndFileTexts())
        if (const QRegularExpressionMatch m = folderOrFileSentence(text).match(errorText); m.hasMatch())
            return m.captured(0);
    return errorText;
}

Database::Database()
    : m_connectionName(QStringLiteral("fa-connection-%1").arg(gConnectionCounter.fetchAndAddRelaxed(1))) {}

Database::~Database() { close(); }

QSqlDatabase Database::handle() const { return QSqlDatabase::database(m_connectionName, false); }

bool Database::isOpen() const {
    return QSqlDatabase::contains(m_connectionName) && handle().isOpen();
}

void Database::close() {
    m_reopenable = false;
    m_sessionEnded = false;
    if (!m_pendingHold.isEmpty()) {
        m_pendingHold.clear();
        --m_depth;
    }
    if (m_depth > 0 && isOpen()) {
        QSqlQuery q(handle());
        q.exec(QStringLiteral("ROLLBACK"));
    }
    closeHandle();
    m_depth = 0;
    m_failedLevel = 0;
    // Nothing was written: the files a refused first start made are still
    // empty. One that another program has put in a made file's place is
    // that program's.
    if (m_newSQLiteFolderRefused)
        for (const QString& path : std::as_const(m_newSQLiteFiles))
            if (QFileInfo(path).size() == 0 && fileIdentity(path) == m_newSQLiteIdentities.value(path))
                QFile::remove(path);
    m_newSQLiteFolder = m_newSQLiteFolderRefused = false;
    m_newSQLiteFiles.clear();
    m_newSQLiteIdentities.clear();
}

void Database::dropKeptStatements() {
    // Called once the connection is gone: a statement prepared on it goes with
    // it, so none is let go one by one (on a broken connection each attempt
    // would only complain that there is no connection).
    m_failedStatements.clear();
    m_statements.clear();
    m_heldStatements.clear();
}

void Database::open(const ConnectionSettings& settings) {
    close();
    // A procedure name registered twice would leave one of the two callers
    // running the other's code: refuse to work at all.
    ProcedureRegistry::checkUnique();
    m_settings = settings;
    // A session the server ends while it is being opened (a restart, an
    // administrator) is opened once more, as a connection lost later is.
    m_opening = true;
    for (int attempt = 1;; ++attempt) {
        try {
            openHandle();
            m_reopenable = true;
            Migrations::apply(*this);
            m_opening = false;
            return;
        } catch (const DbError& e) {
            // A database that cannot be brought to this program's schema (or
            // is newer than it) is not worked on.
            close();
            const bool lost = m_settings.backend == Backend::PostgreSQL && e.message().contains(kConnectionLostText);
            if (!lost || attempt == 2) {
                m_opening = false;
                throw;
            }
        } catch (...) {
            close();
            m_opening = false;
            throw;
        }
    }
}

void Database::openHandle() {
    if (m_settings.backend == Backend::SQLite)
        openSQLite();
    else
        openPostgreSQL();
}

void Database::openSQLite() {
    if (m_settings.sqliteFolder.isEmpty()) throw DbError(QStringLiteral("No database folder is configured."));
    QDir folder(m_settings.sqliteFolder);
    // A database is made only where none of it is there yet: in a folder
    // without any of its files, or in the default folder when that is not
    // there (a first start), or where its files hold nothing (a first start
    // ended while it made them: it writes all of them in one transaction,
    // so a first start ended half-way leaves them empty once SQLite has
    // undone its write). A
    // configured folder that has gone (moved, renamed, a drive not mounted),
    // or a folder where some of the files are missing or empty beside one
    // that holds something, is reported and nothing is made: a new database
    // there would stand in for the real one, or fail every routine with "no
    // such table". Opened again after the connection was
    // lost, the database must be the one that was there. Two workstations
    // that make one at the same moment make it once: the second waits for
    // the first one's transaction (SQLite's lock on each file) and finds
    // the database made; a file another program has begun its own database
    // in meanwhile is found the same way, and refused. A folder that holds
    // another program's data and none of this system's database names that
    // program's file. Before anything of the folder is opened, a side
    // file SQLite would play back, write into its file or throw away while
    // it is not this system's to is named: a refused folder keeps every byte.
    // Which files the look below looks at: a file deleted and made anew
    // meanwhile is another.
    const FileIdentities looked = sqliteFileIdentities(folder);
    if (const QString side = sqliteSideFileProblem(m_settings.sqliteFolder); !side.isEmpty()) throw DbError(side);
    const bool create = !m_reopening && createsSQLiteDatabase(m_settings);
    const auto missing = [&] { return missingSQLiteParts(m_settings.sqliteFolder); };
    // An existing database is opened so that SQLite never makes one of its
    // files anew, should it go between the look above and the open.
    const auto name = [&](const QString& database) {
        return create ? sqliteFile(folder, database) : existingFileUri(sqliteFile(folder, database));
    };
    if (create) {
        if (!folder.exists() && !folder.mkpath(QStringLiteral(".")))
            throw DbError(QStringLiteral("Cannot create the database folder %1.").arg(m_settings.sqliteFolder));
        // A file there (empty, or a page without tables) that takes no
        // writing would be opened read-only and fail the first statement.
        if (const QString readOnly = unwritableSQLiteParts(m_settings.sqliteFolder); !readOnly.isEmpty())
            throw DbError(readOnly);
        m_newSQLiteFolder = true;
        m_newSQLiteFolderRefused = false;
        m_newSQLiteIdentities = looked;
        m_newSQLiteFiles.clear();
        for (const QString& database : QStringList{QStringLiteral("FIXEDASSET")} + kSuiteDatabases)
            if (!looked.contains(sqliteFile(folder, database))) m_newSQLiteFiles << sqliteFile(folder, database);
    } else if (const QString foreign = foreignSQLiteFile(m_settings.sqliteFolder); !foreign.isEmpty()) {
        // A folder of another program's data: its file is named, not one
        // missing or empty beside it.
        throw DbError(foreign);
    } else if (const QString gone = missing(); !gone.isEmpty()) {
        throw DbError(gone);
    } else if (const QString unusable = unusableSQLiteParts(m_settings.sqliteFolder); !unusable.isEmpty()) {
        // An empty file would be taken for an empty database, and the
        // others fail with SQLite's words, which name no file.
        throw DbError(unusable);
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(name(QStringLiteral("FIXEDASSET")));
    // Wait for another workstation's write instead of failing at once.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_sqliteLockWaitMilliseconds);
    if (!create) options += QStringLiteral(";QSQLITE_OPEN_URI");
    db.setConnectOptions(options);
    try {
        if (!db.open()) throw DbError(driverErrorText(db.lastError()));
        // A file another program has turned to its write-ahead log is read
        // through the log; closing, SQLite would write that program's log
        // into its file and delete it. This program keeps a rollback journal:
        // a log at the close is never its own.
        sqlite3_db_config(sqliteConnection(db), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (!foldLettersOnSQLite(db))
            throw DbError(QStringLiteral("The SQLite library refused the program's letter-case folding."));

        // Each file is read first (its schema), so that SQLite's refusal of
        // damage the look above cannot see is told with the file's name.
        const auto readFile = [&](const QString& schema, const QString& sql, const QString& file = {}) {
            QSqlQuery q(db);
            bool done = q.prepare(sql);
            if (done) {
                if (!file.isEmpty()) q.bindValue(QStringLiteral(":file"), file);
                done = q.exec();
            }
            if (done) return;
            if (const QString refused = sqliteFileRefusal(q.lastError(), folder, schema); !refused.isEmpty())
                throw DbError(refused);
            throw DbError(sqliteOpeningFailure(q.lastError()));
        };
        const auto readSchema = [&](const QString& schema) {
            readFile(schema, QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master").arg(schema));
        };
        readSchema(QStringLiteral("main"));
        for (const QString& suiteDatabase : kSuiteDatabases) {
            readFile(suiteDatabase, QStringLiteral("ATTACH DATABASE :file AS ") + suiteDatabase, name(suiteDatabase));
            readSchema(suiteDatabase);
        }
        // The files the opening made are the files looked at again.
        if (create)
            for (const QString& path : std::as_const(m_newSQLiteFiles))
                if (const std::optional<FileIdentity> made = fileIdentity(path)) m_newSQLiteIdentities.insert(path, *made);
        // An existing database's files hold this system's tables, whole,
        // before anything is written to them (a journal mode changed would
        // be). A new database's are judged by its first transaction, which
        // holds them (lookAgainAtNewSQLiteFolder).
        if (!create) {
            if (const QString problem = sqliteContentProblem(db, folder, true, kOpeningPageCheckBytes); !problem.isEmpty())
                throw DbError(problem);
            useRollbackJournals();
        }
        // Sorts of long lists stay in memory instead of temporary files.
        runStatement(QStringLiteral("PRAGMA temp_store=MEMORY"));
        sqlite3_commit_hook(sqliteConnection(db), beforeSQLiteCommit, this);
    } catch (const DbError&) {
        // A file that went between the look above and the open.
        if (!create)
            if (const QString gone = missing(); !gone.isEmpty()) throw DbError(gone);
        throw;
    }
}

void Database::useRollbackJournals() {
    for (const QString& schema : QStringList{QStringLiteral("main")} + kSuiteDatabases)
        runStatement(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema));
}

int Database::beforeSQLiteCommit(void* database) {
    // open() writes a new database into its empty files, and works on
    // existing ones it has just looked at.
    const auto* self = static_cast<const Database*>(database);
    if (self->m_opening) return 0;
    sqlite3* connection = sqliteConnection(self->handle());
    return connection && !emptiedSQLiteFile(connection).isEmpty() ? 1 : 0;
}

void Database::openPostgreSQL() {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    db.setHostName(m_settings.host);
    db.setPort(m_settings.port);
    db.setDatabaseName(m_settings.databaseName);
    db.setUserName(m_settings.user);
    if (!m_settings.password.isEmpty()) db.setPassword(m_settings.password);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);  // NUMERIC keeps its cents as text
    if (!db.open()) {
        const QString serverText = driverErrorText(db.lastError());
        // Connecting again logs it itself (reopen).
        if (!m_reopening) qCWarning(lcDatabase).noquote() << "Connecting to the database server failed:" << serverText;
        throw connectionFailure(serverText, m_settings);
    }
    if (m_connected) m_connected();
    // FIXEDASSET tables are unqualified: they live in the schema first on the path.
    runStatement(QStringLiteral("SET search_path TO fixedasset, public"));
    runStatement(QStringLiteral("SET client_min_messages TO warning"));
    // Wait for another workstation's lock as long as SQLite does, then fail
    // with a message instead of leaving the window hanging.
    runStatement(QStringLiteral("SET lock_timeout TO '%1s'").arg(kLockWaitSeconds));
}

bool Database::connectionLost() const {
    if (!QSqlDatabase::contains(m_connectionName)) return true;
    const QSqlDatabase db = handle();
    if (!db.isOpen()) return true;
    if (m_settings.backend == Backend::SQLite) {
        // Its folder moved or removed under the program: reads would go on
        // from the old files and every write be refused. The attached
        // files are looked at when a statement fails (failureText).
        sqlite3* connection = sqliteConnection(db);
        return connection && sqliteFileMoved(connection, QStringLiteral("main"));
    }
    PGconn* connection = serverConnection(db);
    if (!connection) return false;   // no libpq handle to look at
    if (PQstatus(connection) == CONNECTION_BAD) return true;
    // A server that ended this session (restart, terminated backend) has
    // sent its last message and closed the socket. Reading what is there,
    // without waiting, marks the connection bad at the socket's end; one read
    // may stop after the last message, so a second looks for the end.
    for (int read = 0; read < 2; ++read)
        if (!PQconsumeInput(connection)) return true;
    return PQstatus(connection) == CONNECTION_BAD;
}

QString Database::lostText() const {
    if (m_settings.backend == Backend::SQLite) {
        if (const QString gone = missingSQLiteParts(m_settings.sqliteFolder); !gone.isEmpty()) return gone;
        if (sqlite3* connection = isOpen() ? sqliteConnection(handle()) : nullptr)
            if (const QString replaced = sqliteFileReplaced(connection, QDir(m_settings.sqliteFolder)); !replaced.isEmpty())
                return replaced;
    }
    return kConnectionLostText;
}

void Database::ensureConnected() {
    if (m_statementStarts && !m_reopening) m_statementStarts();
    if (m_reopening || (!m_sessionEnded && !connectionLost())) return;
    // Lost while open() opens it: open() tries once more. A first start
    // whose main file another program has deleted or replaced meanwhile is
    // refused, as its look again refuses a folder taken.
    if (!m_reopenable) {
        if (m_newSQLiteFolder) m_newSQLiteFolderRefused = true;
        throw DbError(m_opening ? lostText() : QStringLiteral("No database is open."));
    }
    // The server has already rolled back what the transaction wrote; going
    // on with a new connection would keep only its second half. A hold not
    // sent yet is a transaction the server has not seen.
    const bool onlyHoldPending = m_depth == 1 && !m_pendingHold.isEmpty();
    if (m_depth > 0 && !onlyHoldPending) fail(lostFailureText());
    reopen();
}

QString Database::lostFailureText() const {
    if (m_depth == 0) return lostText();
    return lostText() + QLatin1Char(' ') + kWorkNotSavedText;
}

void Database::reopen() {
    m_failedLevel = 0;
    m_failure.clear();
    m_sessionEnded = false;
    closeHandle();
    m_reopening = true;
    try {
        openHandle();   // SQLite attaches the suite's files again
    } catch (const DbError& e) {
        m_reopening = false;
        // Half opened (a file not attached) is not open: the next statement
        // tries again.
        closeHandle();
        // SQLite has no server: what stops it (a folder or file gone) is
        // said as it is. The server's own words on why it cannot be reached
        // go to the log, not into the text the user reads.
        if (m_settings.backend == Backend::SQLite) throw;
        const auto* failed = dynamic_cast<const ConnectionFailedError*>(&e);
        qCWarning(lcDatabase).noquote() << "Connecting again failed:" << (failed ? failed->serverText() : e.message());
        throw DbError(kConnectionLostText + QLatin1Char(' ') + kConnectingAgainFailedText);
    }
    m_reopening = false;
    // Reports that ran without their role try it again on the new session.
    reportRoleOpenedAgain(*this);
}

void Database::closeHandle() {
    if (QSqlDatabase::contains(m_connectionName)) {
        handle().close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    // Statements prepared on the old connection do not exist on a new one.
    dropKeptStatements();
}

QString Database::failureText(const QSqlError& error) {
    const QString text = driverErrorText(error);
    if (sessionEndedByServer(error, m_settings.backend)) m_sessionEnded = true;
    if (m_settings.backend == Backend::SQLite) {
        // A database file moved or removed under the connection: SQLite
        // refused the statement ("attempt to write a readonly database"),
        // which changed nothing, and the connection is as good as lost.
        sqlite3* connection = sqliteConnection(handle());
        const QStringList schemas = QStringList{QStringLiteral("main")} + kSuiteDatabases;
        if (connection && std::any_of(schemas.begin(), schemas.end(),
                                      [&](const QString& schema) { return sqliteFileMoved(connection, schema); })) {
            m_sessionEnded = true;
            return lostFailureText();
        }
        // A file emptied, cut, damaged or exchanged under the connection:
        // told by its file, and the connection counts as lost, so that the
        // next statement opens it again (looking at the files) rather than
        // work on, or write into, such a file.
        if (const QString unusable = sqliteFileBehindFailure(error, handle(), m_settings.sqliteFolder);
            !unusable.isEmpty()) {
            m_sessionEnded = true;
            return m_depth == 0 ? unusable : unusable + QLatin1Char(' ') + kWorkNotSavedText;
        }
    }
    // The server's text of a lock wait names the statement it cancelled,
    // which tells the user nothing.
    if (lockWaitRanOut(error, m_settings.backend)) return lockWaitFailureText();
    // Its words on a deadlock name internal statements; the work was not done.
    if (deadlockBroken(error, m_settings.backend)) return kDeadlockText + QLatin1Char(' ') + kWorkNotSavedText;
    // Nor do its words on a connection that went ("terminating connection
    // due to administrator command", "server closed the connection
    // unexpectedly", the statement it was running): the loss is told in our
    // words alone, inside a transaction or outside, on every path.
    if (m_sessionEnded || connectionLost()) return lostFailureText();
    return text;
}

QString Database::serverName() const {
    if (m_settings.backend == Backend::SQLite) return QStringLiteral("localhost");
    return m_settings.host.isEmpty() ? QStringLiteral("localhost") : m_settings.host;
}

namespace {

// A statement that may change what a table's rows look like, after which a
// statement prepared before it could no longer run.
bool changesSchema(const QString& sql) {
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER")) ||
           head.startsWith(QLatin1String("DROP"));
}

// Prepared statements kept per connection at most; more are prepared afresh.
constexpr int kMaxKeptStatements = 256;

}  // namespace

void Database::runStatement(const QString& sql) {
    ensureConnected();
    noteStatement(sql);
    if (!m_reopening) sendPendingHold();
    if (changesSchema(sql)) {
        m_statements.clear();
        m_heldStatements.clear();
    }
    QSqlQuery q(handle());
    if (q.exec(sql)) return;
    const QString message = failureText(q.lastError());
    if (!retryOnNewConnection(sql)) throw DbError(message);
    QSqlQuery again(handle());
    if (!again.exec(sql)) throw DbError(failureText(again.lastError()));
}

bool Database::retryOnNewConnection(const QString& sql) {
    // Outside a transaction, a statement that cannot have stored anything
    // runs once more on a new connection: one refused because the session
    // was ending (it was not done), and one that stores nothing. A write
    // whose connection broke while it was on its way or running (the driver
    // says so with no code of the server's) may have been stored: it is not
    // run twice. Inside a transaction, the transaction is gone and fails as a
    // whole; while open() opens the connection, open() tries once more.
    if (m_depth > 0 || m_reopening || !m_reopenable) return false;
    if (!m_sessionEnded && !(storesNothing(sql) && connectionLost())) return false;
    reopen();
    return true;
}

void Database::fail(const QString& message) {
    // PostgreSQL abandons a whole transaction after a failed statement, while
    // SQLite keeps what ran before it. So that both behave alike and no caller
    // that caught the error can commit half a document, the open transaction
    // (or savepoint) is marked and its commit refused.
    if (m_depth > 0 && m_failedLevel == 0) {
        m_failedLevel = m_depth;
        m_failure = message;
    }
    throw DbError(message);
}

QSqlQuery Database::prepared(const QString& sql, const Params& params) {
    ensureConnected();
    sendPendingHold();
    try {
        return runPrepared(sql, params);
    } catch (const DbError&) {
        if (!retryOnNewConnection(sql)) throw;
    }
    return runPrepared(sql, params);
}

QSqlQuery Database::runPrepared(const QString& sql, const Params& params) {
    noteStatement(sql);
    QSqlDatabase db = handle();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A statement without values runs as it is (PostgreSQL cannot prepare DDL).
    if (params.isEmpty()) {
        if (changesSchema(sql)) {
            m_statements.clear();
            m_heldStatements.clear();
        }
        if (!q.exec(sql)) fail(failureText(q.lastError()));
        return q;
    }
    if (m_settings.backend == Backend::PostgreSQL) {
        auto kept = m_statements.find(sql);
        if (kept == m_statements.end()) {
            if (!q.prepare(sql)) {
                const QString message = failureText(q.lastError());
                // Preparing changes nothing: when the connection went with it
                // (the driver gives no server code then), the statement runs
                // once more on a new connection, as after the server's
                // "terminating connection".
                if (connectionLost()) m_sessionEnded = true;
                fail(message);
            }
            if (m_statements.size() >= kMaxKeptStatements) m_statements.clear();
            kept = m_statements.insert(sql, std::move(q));
        }
        QSqlQuery& statement = kept.value();
        // No value of the statement's previous run is carried over.
        const qsizetype bound = statement.boundValues().size();
        for (qsizetype i = 0; i < bound; ++i) statement.bindValue(int(i), QVariant());
        for (const auto& [name, value] : params) statement.bindValue(name, value);
        if (!statement.exec()) {
            const QString message = failureText(statement.lastError());
            m_failedStatements << sql;
            if (m_depth == 0) dropFailedStatements();
            fail(message);
        }
        // The caller reads the results through a second handle on the kept
        // statement: Qt frowns on copying a query, but sharing is the point here.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        return statement;
        QT_WARNING_POP
    }
    if (!q.prepare(sql)) fail(failureText(q.lastError()));
    for (const auto& [name, value] : params) q.bindValue(name, value);
    if (!q.exec()) fail(failureText(q.lastError()));
    return q;
}

// Text values are bound without NUL characters on both backends (withoutNul).
void Database::readRows(const QString& sql, const Params& given, const std::function<void(QSqlQuery&)>& read) {
    Params cleaned;
    const Params& params = withoutNul(given, cleaned);
    // A read whose connection goes while its rows come runs once more, as
    // one whose connection goes before (retryOnNewConnection).
    for (bool firstRun = true;; firstRun = false) {
        QString message;
        {
            QSqlQuery q = prepared(sql, params);
            read(q);
            if (!q.lastError().isValid()) return;
            message = failureText(q.lastError());
        }
        if (!firstRun || !retryOnNewConnection(sql)) fail(message);
    }
}

RowSet Database::query(const QString& sql, const Params& params) {
    QStringList columns;
    QVector<QVariantList> rows;
    readRows(sql, params, [&](QSqlQuery& q) {
        const QSqlRecord record = q.record();
        columns.clear();
        for (int i = 0; i < record.count(); ++i) columns << record.fieldName(i);
        rows.clear();
        while (q.next()) {
            QVariantList row;
            row.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i) row << q.value(i);
            rows << row;
        }
    });
    return RowSet(columns, rows);
}

QVector<QStringList> Database::queryTexts(const QString& sql, const Params& params, int leadingEmpty, int keyColumns,
                                          QVariantList* lastKey) {
    QVector<QStringList> rows;
    QVariantList key;
    readRows(sql, params, [&](QSqlQuery& q) {
        const int all = q.record().count();
        const int columns = std::max(all - keyColumns, 0);
        rows.clear();
        key.clear();
        while (q.next()) {
            QStringList row;
            row.reserve(leadingEmpty + columns);
            for (int i = 0; i < leadingEmpty; ++i) row << QString();
            for (int i = 0; i < columns; ++i) row << q.value(i).toString();
            rows << std::move(row);
            key.resize(all - columns);
            for (int i = columns; i < all; ++i) key[i - columns] = q.value(i);
        }
    });
    if (lastKey && !rows.isEmpty()) *lastKey = std::move(key);
    return rows;
}

qint64 Database::exec(const QString& sql, const Params& given) {
    Params cleaned;
    const Params& params = withoutNul(given, cleaned);
    if (!m_pendingHold.isEmpty()) {
        ensureConnected();
        qint64 rows = 0;
        if (sendHoldWith(sql, params, rows)) return rows;
    }
    if (m_settings.backend == Backend::PostgreSQL &&
        std::any_of(params.begin(), params.end(), [](const auto& p) { return p.second.typeId() == QMetaType::QByteArray; })) {
        qint64 rows = 0;
        if (execSendingBytes(sql, params, rows)) return rows;
    }
    QSqlQuery q = prepared(sql, params);
    return q.numRowsAffected();
}

QVariant Database::scalar(const QString& sql, const Params& params) {
    const RowSet rows = query(sql, params);
    if (rows.isEmpty() || rows.columnCount() == 0) return {};
    return rows.value(0, 0);
}

RowSet Database::call(const QString& procedure, const QVariantList& args) {
    const Procedure fn = ProcedureRegistry::find(procedure);
    if (!fn) throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
    return fn(*this, Args(args));
}

void Database::noteStatement(const QString& sql) {
    if (m_depth > 0 && !m_wrote && !storesNothing(sql)) m_wrote = true;
}

void Database::begin() {
    if (m_depth == 0 && m_settings.backend == Backend::SQLite && !m_opening) {
        // Beginning as a writer, SQLite would write a new empty database
        // into a file emptied under it (the commit hook refuses that too).
        // The connection counts as lost: opening it again tells of the file.
        sqlite3* connection = sqliteConnection(handle());
        if (const QString emptied = connection ? emptiedSQLiteFile(connection) : QString(); !emptied.isEmpty()) {
            m_sessionEnded = true;
            throw DbError(kDatabaseFileEmptyText.arg(shownSQLiteFile(QDir(m_settings.sqliteFolder), emptied)));
        }
    }
    if (m_depth == 0) {
        m_wrote = false;
        // SQLite: take the write lock at once, so two workstations never both
        // read a counter and then wait on each other to write it.
        runStatement(m_settings.backend == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                           : QStringLiteral("BEGIN"));
        if (m_newSQLiteFolder && !m_newSQLiteFolderRefused) lookAgainAtNewSQLiteFolder();
    } else {
        runStatement(QStringLiteral("SAVEPOINT fa_sp%1").arg(m_depth));
    }
    ++m_depth;
}

void Database::lookAgainAtNewSQLiteFolder() {
    const QDir folder(m_settings.sqliteFolder);
    try {
        // Each file first as a file: one deleted meanwhile is read through
        // the connection's own handle, as empty as it was, while another
        // file stands in its place.
        QString taken = missingSQLiteParts(m_settings.sqliteFolder);
        if (taken.isEmpty()) taken = sqliteFileReplaced(sqliteConnection(handle()), folder, m_newSQLiteIdentities);
        if (taken.isEmpty()) taken = sqliteFolderTakenMeanwhile(handle(), folder);
        if (!taken.isEmpty()) {
            m_newSQLiteFolderRefused = true;
            throw DbError(taken);
        }
        // Judged this system's, empty and held: the journal mode is set.
        useRollbackJournals();
    } catch (const DbError&) {
        QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    m_newSQLiteFolder = false;
    m_newSQLiteFiles.clear();
    m_newSQLiteIdentities.clear();
}

void Database::commit() {
    if (m_depth == 0) throw DbError(QStringLiteral("No transaction is open."));
    if (!m_pendingHold.isEmpty()) {   // nothing reached the server
        m_pendingHold.clear();
        --m_depth;
        return;
    }
    if (m_failedLevel != 0 && m_failedLevel >= m_depth) {
        const QString failure = m_failure;
        rollback();
        // A lost connection's text says already that nothing was kept.
        if (failure.contains(kWorkNotSavedText)) throw DbError(failure);
        throw DbError(QStringLiteral("Nothing was saved: a statement of the transaction failed. ") + failure);
    }
    if (m_depth == 1) {
        // Lost before the COMMIT went: nothing was kept (ensureConnected
        // says so). Lost while it went: the server may have committed. A
        // transaction that wrote nothing lost nothing either way: the loss
        // is told alone.
        try {
            ensureConnected();
        } catch (const DbError&) {
            if (!m_wrote) throw DbError(lostText());
            throw;
        }
        try {
            runStatement(QStringLiteral("COMMIT"));
        } catch (const DbError&) {
            const bool lost = m_sessionEnded || connectionLost();
            if (lost && !m_wrote) throw DbError(lostText());
            // SQLite's COMMIT keeps all or nothing, and a failed one nothing.
            if (m_settings.backend == Backend::SQLite || !lost) throw;
            throw DbError(lostText() + QLatin1Char(' ') + kSaveUnknownText);
        }
    } else {
        runStatement(QStringLiteral("RELEASE SAVEPOINT fa_sp%1").arg(m_depth - 1));
    }
    --m_depth;
}

void Database::dropFailedStatements() {
    // On a connection that has gone they go with the others when it is
    // opened again.
    if (m_sessionEnded || connectionLost()) return;
    for (const QString& sql : std::as_const(m_failedStatements)) m_statements.remove(sql);
    m_failedStatements.clear();
}

void Database::rollback() {
    if (m_depth == 0) return;
    if (!m_pendingHold.isEmpty()) {   // nothing reached the server
        m_pendingHold.clear();
        --m_depth;
        return;
    }
    --m_depth;
    if (m_failedLevel > m_depth) {
        m_failedLevel = 0;
        m_failure.clear();
    }
    // A lost connection took the transaction with it: nothing to roll back.
    if (m_sessionEnded || connectionLost()) return;
    QSqlQuery q(handle());
    if (m_depth == 0) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT fa_sp%1").arg(m_depth));
        q.exec(QStringLiteral("RELEASE SAVEPOINT fa_sp%1").arg(m_depth));
    }
    if (m_failedLevel == 0) dropFailedStatements();
}

void Database::lockForUpdate(const QString& table, const QString& where, const Params& params) {
    // Table names come from the program, never from the user; still, only a
    // plain (optionally qualified) name is put into the statement.
    if (!plainTableName(table)) throw DbError(QStringLiteral("'%1' is not a table name.").arg(table));
    if (m_depth == 0)
        throw DbError(QStringLiteral("A number from %1 can only be drawn inside an open transaction: outside one, "
                                     "another workstation could draw the same number.")
                          .arg(table));
    if (m_settings.backend == Backend::SQLite) return;
    if (where.isEmpty()) {
        // Readers go on; other writers, and other draws, wait for this
        // transaction to end.
        exec(holdStatement(table));
    } else {
        query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 FOR UPDATE").arg(table, where), params);
    }
}

qint64 Database::drawNextNumber(const QString& table, const QString& column) {
    static const QRegularExpression plainColumn(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainColumn.match(column).hasMatch()) throw DbError(QStringLiteral("'%1' is not a column name.").arg(column));
    lockForUpdate(table);
    const QVariant highest = scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table));
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

void Database::beginHolding(const QString& table, HoldStart start) {
    if (m_depth > 0 || m_settings.backend != Backend::PostgreSQL || !plainTableName(table)) {
        begin();
        try {
            lockForUpdate(table);
        } catch (...) {
            rollback();
            throw;
        }
        return;
    }
    m_pendingHold = table;
    m_wrote = false;
    ++m_depth;
    if (start == HoldStart::Now) {
        try {
            sendPendingHold();
        } catch (...) {
            rollback();
            throw;
        }
    }
}

void Database::sendPendingHold() {
    if (m_pendingHold.isEmpty()) return;
    const QString table = m_pendingHold;
    m_pendingHold.clear();
    QSqlQuery q(handle());
    bool ok = q.exec(QStringLiteral("BEGIN; ") + holdStatement(table));
    // The answer to BEGIN comes first; the lock's (a lock timeout, say) is
    // the next result.
    if (ok) {
        q.nextResult();
        ok = !q.lastError().isValid();
    }
    // The transaction BEGIN opened ends with the caller's rollback.
    if (!ok) fail(failureText(q.lastError()));
}

bool Database::sendHoldWith(const QString& sql, const Params& params, qint64& rowsAffected) {
    PGconn* connection = serverConnection(handle());
    if (!connection || PQpipelineStatus(connection) != PQ_PIPELINE_OFF) return false;
    // The driver reads a statement's last answer only when it sends the
    // next one; every statement here has been read to its end, so what is
    // left is the end mark, read as the driver would.
    if (PQtransactionStatus(connection) == PQTRANS_ACTIVE)
        while (PGresult* rest = PQgetResult(connection)) PQclear(rest);
    if (PQtransactionStatus(connection) != PQTRANS_IDLE) return false;
    QByteArray text;
    QVector<QByteArray> values;
    QVector<bool> nulls;
    if (!toServerParams(sql, params, text, values, nulls)) return false;
    QVector<const char*> pointers;
    for (qsizetype i = 0; i < values.size(); ++i) pointers << (nulls.at(i) ? nullptr : values.at(i).constData());
    if (!PQenterPipelineMode(connection)) return false;
    noteStatement(sql);

    // Prepared once per connection, with the first run.
    auto name = m_heldStatements.constFind(sql);
    const bool prepare = name == m_heldStatements.constEnd();
    if (prepare && m_heldStatements.size() >= kMaxKeptStatements) {
        PQexitPipelineMode(connection);
        return false;
    }
    const QByteArray statementName =
        prepare ? QByteArrayLiteral("fa_held_") + QByteArray::number(gHeldStatementCounter.fetchAndAddRelaxed(1))
                : name.value();
    const QByteArray hold = holdStatement(m_pendingHold).toUtf8();
    m_pendingHold.clear();
    // The server runs them in order: the statement is prepared and run once
    // the hold is granted (preparing takes the statement's own locks on its
    // tables, which would keep another workstation's hold waiting on this
    // one's), and sees everything committed before. libpq may refuse to
    // queue one (no memory, a connection gone bad): the rest is not queued.
    int request = 0;
    const auto queue = [&](const auto& send) {
        const bool refused = m_refusedHoldRequest == request++;
        if (refused) m_refusedHoldRequest = -1;
        return !refused && send() == 1;
    };
    const bool sent =
        queue([&] { return PQsendQueryParams(connection, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0); }) &&
        queue([&] { return PQsendQueryParams(connection, hold.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); }) &&
        (!prepare || queue([&] {
             return PQsendPrepare(connection, statementName.constData(), text.constData(), int(pointers.size()), nullptr);
         })) &&
        queue([&] {
            return PQsendQueryPrepared(connection, statementName.constData(), int(pointers.size()), pointers.constData(),
                                       nullptr, nullptr, 0);
        }) &&
        queue([&] { return PQpipelineSync(connection); });
    QString message;
    QString state;
    bool prepared = false;
    rowsAffected = 0;
    if (!sent) {
        message = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
        if (message.isEmpty()) message = QStringLiteral("The statement could not be sent to the database server.");
    }
    // Each answers with one result and an end mark; the pipeline's end
    // follows.
    const int statements = prepare ? 4 : 3;
    for (int statement = 0; sent && statement < statements && PQstatus(connection) != CONNECTION_BAD; ++statement) {
        PGresult* result = PQgetResult(connection);
        if (!result) break;
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_FATAL_ERROR && message.isEmpty()) {
            // The driver's form: the server's message and its code.
            state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
            message = QString::fromUtf8(PQresultErrorMessage(result));
            if (!state.isEmpty()) message += QStringLiteral("(%1)").arg(state);
        } else if (prepare && statement == 2 && status == PGRES_COMMAND_OK) {
            prepared = true;
        } else if (statement == statements - 1 && status == PGRES_COMMAND_OK) {
            rowsAffected = QByteArray(PQcmdTuples(result)).toLongLong();
        }
        PQclear(result);
        while ((result = PQgetResult(connection))) PQclear(result);
    }
    if (prepared) m_heldStatements.insert(sql, statementName);
    // The connection must leave pipeline mode whatever happened: the driver's
    // next statement (the caller's rollback) would otherwise wait for ever
    // for answers to requests the server never got.
    const bool ended = leavePipeline(connection, sent);
    if (message.isEmpty() && (!ended || PQstatus(connection) == CONNECTION_BAD))
        message = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    if (!ended) {
        // Of no further use: closed, it counts as lost, the rollback has
        // nothing to do and the next statement connects again.
        closeHandle();
        if (message.isEmpty()) message = QStringLiteral("The database server did not answer the statement.");
    }
    if (!message.isEmpty()) {
        // The transaction is open on the server (or gone with the
        // connection) and refuses everything until the caller's rollback.
        fail(failureText(QSqlError(QString(), message, QSqlError::StatementError, state)));
    }
    return true;
}

bool Database::execSendingBytes(const QString& sql, const Params& params, qint64& rowsAffected) {
    ensureConnected();
    sendPendingHold();
    PGconn* connection = serverConnection(handle());
    if (!connection || PQpipelineStatus(connection) != PQ_PIPELINE_OFF) return false;
    QByteArray text;
    QVector<QByteArray> values;
    QVector<bool> nulls;
    QVector<int> formats;
    if (!toServerParams(sql, params, text, values, nulls, &formats)) return false;
    noteStatement(sql);
    QVector<const char*> pointers;
    QVector<int> lengths;
    for (qsizetype i = 0; i < values.size(); ++i) {
        pointers << (nulls.at(i) ? nullptr : values.at(i).constData());
        lengths << int(values.at(i).size());
    }
    // What the driver left unread of the last statement, read as it would.
    if (PQtransactionStatus(connection) == PQTRANS_ACTIVE)
        while (PGresult* rest = PQgetResult(connection)) PQclear(rest);
    // The server takes each value's type from where it stands.
    PGresult* result = PQexecParams(connection, text.constData(), int(values.size()), nullptr, pointers.constData(),
                                    lengths.constData(), formats.constData(), 0);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        rowsAffected = QByteArray(PQcmdTuples(result)).toLongLong();
        PQclear(result);
        return true;
    }
    // The driver's form: the server's message and its code.
    const QString state = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection));
    if (!state.isEmpty()) message += QStringLiteral("(%1)").arg(state);
    PQclear(result);
    fail(failureText(QSqlError(QString(), message, QSqlError::StatementError, state)));
}

QString Database::serverNow() {
    const QString sql = m_settings.backend == Backend::SQLite
        ? QStringLiteral("SELECT datetime('now','localtime')")
        : QStringLiteral("SELECT to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')");
    return scalar(sql).toString();
}

int Database::schemaVersion() { return Migrations::currentVersion(*this); }

Transaction::Transaction(Database& db) : m_db(db) { m_db.begin(); }

Transaction::Transaction(Database& db, const QString& holdTable, Database::HoldStart start) : m_db(db) {
    m_db.beginHolding(holdTable, start);
}

Transaction::~Transaction() {
    if (!m_done) m_db.rollback();
}

void Transaction::commit() {
    if (m_done) return;
    const int depth = m_db.transactionDepth();
    try {
        m_db.commit();
    } catch (...) {
        // A refused commit may already have rolled this level back.
        if (m_db.transactionDepth() < depth) m_done = true;
        throw;
    }
    m_done = true;
}

}  // namespace fa
