#pragma once
#include <QTemporaryDir>
#include <memory>

#include "platform/db/Database.h"

// A fresh SQLite database in a temporary folder, with the schema and no demo
// data, for the benchmarks to fill.
class BenchDatabase {
public:
    BenchDatabase();
    fa::Database& db() { return *m_db; }
    // `count` items in tbFAMaster spread over ten account codes, in one
    // transaction with bound values.
    void addItems(int count);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<fa::Database> m_db;
};
