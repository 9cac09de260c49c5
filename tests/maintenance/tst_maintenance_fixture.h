/*
 * Writes tbFAAssetMaintenance rows through plain SQL without the maintenance module, and reads
 * back the counter and a compact status listing. Row carries defaults, so a test names only the
 * number, property and status; prepare hands the whole setup to the register fixture.
 */
#pragma once
// What the maintenance tests share: the register of the asset-list tests, a
// signed-in user on 15 May 2024, and schedule rows written directly.
#include <QDate>
#include <QStringList>

#include "../register/RegisterFixture.h"
#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"

namespace maintenance_fixture {

using register_fixture::kToday;   // 15 May 2024

inline void prepare(TestDatabase& t) { register_fixture::prepare(t); }

// Filled in by position, so callers such as {1, "P-002", "1", kToday, "M", QVariant(), QDate(),
// "2"} depend on this field order.
struct Row {
    qint64 number;
    const char* prop;
    const char* status;
    QDate date = kToday;
    const char* sequence = "M";
    // A typed QVariant with no value binds NULL, so NumOfDays is stored NULL unless a test gives
    // days.
    QVariant days = QVariant(QMetaType(QMetaType::Int));
    QDate cancelled = {};
    const char* dept = "1";
};

// The remark is always "check-up"; CANum and ItemDesc come from the property, e.g. "P-001" gives
// "CA-P-001" and "ITEM P-001". Dates go through toStored so they match the stored text.
inline void addRow(fa::Database& db, const Row& r) {
    db.exec(QStringLiteral("INSERT INTO tbFAAssetMaintenance (AMNum, PropNum, MaintenanceDate, Remarks, CANum, ItemCode, "
                           "ItemDesc, Department, AcqDate, Sequence, NumOfDays, Status, CancelledDate) "
                           "VALUES (:n, :p, :d, 'check-up', :ca, 'I-1', :desc, :dept, '2020-01-10 00:00:00', :s, :days, "
                           ":st, :c)"),
            {{QStringLiteral(":n"), r.number},
             {QStringLiteral(":p"), QString::fromUtf8(r.prop)},
             {QStringLiteral(":d"), fa::datetext::toStored(r.date)},
             {QStringLiteral(":ca"), QStringLiteral("CA-") + QString::fromUtf8(r.prop)},
             {QStringLiteral(":desc"), QStringLiteral("ITEM ") + QString::fromUtf8(r.prop)},
             {QStringLiteral(":dept"), QString::fromUtf8(r.dept)},
             {QStringLiteral(":s"), QString::fromUtf8(r.sequence)},
             {QStringLiteral(":days"), r.days},
             {QStringLiteral(":st"), QString::fromUtf8(r.status)},
             {QStringLiteral(":c"), r.cancelled.isValid() ? QVariant(fa::datetext::toStored(r.cancelled))
                                                          : QVariant(QMetaType(QMetaType::QString))}});
}

inline qint64 counter(fa::Database& db) {
    // Reads the counter as a single scalar; setCounter below writes every row of the table.
    return db.scalar(QStringLiteral("SELECT amsequence FROM tbFALastSequence")).toLongLong();
}

inline void setCounter(fa::Database& db, qint64 value) {
    db.exec(QStringLiteral("UPDATE tbFALastSequence SET amsequence = :v"), {{QStringLiteral(":v"), value}});
}

// "number/property:status" of every row, by number and property number.
inline QStringList statuses(fa::Database& db) {
    const fa::RowSet rows =
        db.query(QStringLiteral("SELECT AMNum, PropNum, Status FROM tbFAAssetMaintenance ORDER BY AMNum, PropNum"));
    QStringList out;
    for (int i = 0; i < rows.size(); ++i)
        out << rows.text(i, 0) + QLatin1Char('/') + rows.text(i, 1) + QLatin1Char(':') + rows.text(i, 2);
    return out;
}

}  // namespace maintenance_fixture
