#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/Database.h"

// A new database created by its own opening, as the program's first start
// creates one, on the backend the test run asks for (see TestDatabase), and
// dropped after. Unlike a TestDatabase it is no copy of a template, so what
// the program does only for a database it has just created can be tried.
class CreatedDatabase {
public:
    // Without `openNow` the database is left to be created by the program
    // (an empty folder, an empty server database), and db() is not open.
    explicit CreatedDatabase(bool demoData, bool openNow = true);
    ~CreatedDatabase();
    CreatedDatabase(const CreatedDatabase&) = delete;
    CreatedDatabase& operator=(const CreatedDatabase&) = delete;

    fa::Database& db() { return *m_db; }
    fa::Database* operator->() { return m_db.get(); }
    const fa::ConnectionSettings& settings() const { return m_settings; }
    // Writes a connection INI for this database and points FIXEDASSET_CONFIG at it.
    QString writeConfig() const;

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_configFolder;
    fa::ConnectionSettings m_settings;
    QString m_pgName;
    std::unique_ptr<fa::Database> m_db;
};
