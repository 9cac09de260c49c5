#pragma once
// The rows a query reads, each as its trimmed cells joined by a space: a
// ledger that a test compares before and after a step.
#include <QStringList>

#include "platform/db/Database.h"

inline QStringList tableRows(fa::Database& db, const QString& sql) {
    const fa::RowSet r = db.query(sql);
    QStringList out;
    for (int i = 0; i < r.size(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.columnCount(); ++c) cells << r.text(i, c).trimmed();
        out << cells.join(' ');
    }
    return out;
}
