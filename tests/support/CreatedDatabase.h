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
    explicit CreatedDatabase(bool demoData);
    ~CreatedDatabase();
    CreatedDatabase(const CreatedDatabase&) = delete;
    CreatedDatabase& operator=(const CreatedDatabase&) = delete;

    fa::Database& db() { return *m_db; }
    fa::Database* operator->() { return m_db.get(); }

private:
    QTemporaryDir m_folder;
    QString m_pgName;
    std::unique_ptr<fa::Database> m_db;
};
