#pragma once
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include "Require.h"
#include <memory>

#include "platform/db/Database.h"

// A fresh database for one test, on the backend the test run asks for:
// FA_TEST_BACKEND=sqlite (default) or postgresql. PostgreSQL needs a server:
// FA_PG_HOST, FA_PG_PORT and FA_PG_USER name it (a user that may create
// databases). Each TestDatabase has a database of its own, as a copy of a
// template migrated once per test process holds it: on SQLite a copy of the
// files; on PostgreSQL a copy of the template database, or one an earlier
// test of the process used, reset to the template's rows (see TestDatabase.cpp;
// a server user that is no superuser gets a copy every time). Every database
// is dropped when the process ends.
class TestDatabase {
public:
    explicit TestDatabase(bool demoData = true);
    ~TestDatabase();

    fa::Database& db() { return *m_db; }
    fa::Database* operator->() { return m_db.get(); }
    const fa::ConnectionSettings& settings() const { return m_settings; }
    // A second connection to the same database (another workstation).
    std::unique_ptr<fa::Database> openAnother() const;
    // Writes a connection INI for this database and points FIXEDASSET_CONFIG at it.
    QString writeConfig() const;
    qint64 count(const QString& table, const fa::Params& where = {});
    // Grants the user the rights ("3", "8", ...) that the windows a test opens ask for.
    void grantRights(const QString& user, const QStringList& rights);
    // Every right there is (the ids of ACCESSTYPES).
    QStringList everyRight();

    // Takes the database away from every connection, as a stopped server or a
    // database folder moved aside does: on SQLite the folder is moved aside;
    // on PostgreSQL the database stops taking connections and the server ends
    // its sessions. Every statement fails, and so does connecting again, until
    // bringBack() (the destructor brings it back too).
    void takeAway();
    void bringBack();
    // The text a statement fails with while the database is away: the start
    // of its message.
    QString awayText() const;

    // PostgreSQL: waits until the server connection `pid` waits for a lock;
    // false when it has not after ten seconds. `db` is a connection of its own.
    static bool waitsForALock(fa::Database& db, qint64 pid);

    static fa::Backend backend();
    // Empty when the backend can be used; otherwise why not.
    static QString unavailableReason();

private:
    fa::ConnectionSettings m_settings;
    std::unique_ptr<fa::Database> m_db;
    QTemporaryDir m_folder;
    QString m_pgName;
    bool m_away = false;
};

// Skips the test when the backend is not there; in CI (CI=true) fails instead.
#define REQUIRE_TEST_BACKEND() REQUIRE_AVAILABLE(TestDatabase::unavailableReason())
