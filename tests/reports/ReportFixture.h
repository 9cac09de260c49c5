#pragma once
// A small register and a few documents for the report tests, on top of the
// demo master files (departments 3 and 4, accounts 01 and 10, items 1 to 3).
#include "platform/db/Database.h"

namespace reportfixture {

struct Asset {
    qint64 record;
    const char* prop;
    const char* item;
    const char* account;
    const char* dept;
    const char* cost;
    const char* salvage;
    const char* life;        // nullptr: the account's life
    const char* acquired;
    int posted;              // 1 posted, 0 received only
    const char* status;      // FAStat
};

// Depreciation on 2024-03 (period 202403):
//   P-001  1500, life 5, from 01/2024: month 3, 25.00 a month, 75.00, 1425.00
//   P-002  1200, life 1, from 04/2023: its 12th and last month, 100.00, 1200.00, 0.00
//   P-003  1200, life 1, from 01/2023: fully depreciated before March: no row
//   P-004  not posted: no row;  P-005  land: no row;  P-006  acquired in April: no row
//   P-007  disposed, 600, life 5, from 02/2024: month 2, 10.00, 20.00, 580.00
inline const Asset kAssets[] = {
    {1, "P-001", "1", "01", "3", "1500", "0", "5", "2024-01-15 00:00:00", 1, "0"},
    {2, "P-002", "2", "01", "3", "1200", "0", "1", "2023-04-10 00:00:00", 1, "0"},
    {3, "P-003", "3", "01", "4", "1200", "0", "1", "2023-01-01 00:00:00", 1, "1"},
    {4, "P-004", "1", "01", "4", "900", "0", "5", "2024-01-01 00:00:00", 0, "0"},
    {5, "P-005", "1", "10", "4", "50000", "0", "5", "2024-01-01 00:00:00", 1, "0"},
    {6, "P-006", "2", "01", "4", "800", "0", "5", "2024-04-01 00:00:00", 1, "0"},
    {7, "P-007", "3", "01", "4", "600", "0", "5", "2024-02-01 00:00:00", 1, "2"},
};

inline void addRegister(fa::Database& db) {
    for (const Asset& a : kAssets) {
        db.exec(QStringLiteral(
                    "INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, AccountCode, MajorCategory, DeptID, "
                    "UnitCost, SalvageValue, Life, DateAcquired, TransDate, Posted, Cancelled, FAStat) "
                    "VALUES (:r, :p, :i, :a, '00001', :d, :c, :s, :l, :acq, :acq, :posted, 0, :st)"),
                {{QStringLiteral(":r"), a.record},
                 {QStringLiteral(":p"), QString::fromLatin1(a.prop)},
                 {QStringLiteral(":i"), QString::fromLatin1(a.item)},
                 {QStringLiteral(":a"), QString::fromLatin1(a.account)},
                 {QStringLiteral(":d"), QString::fromLatin1(a.dept)},
                 {QStringLiteral(":c"), QString::fromLatin1(a.cost).toLongLong()},
                 {QStringLiteral(":s"), QString::fromLatin1(a.salvage).toLongLong()},
                 {QStringLiteral(":l"), a.life ? QVariant(QString::fromLatin1(a.life).toLongLong()) : QVariant()},
                 {QStringLiteral(":acq"), QString::fromLatin1(a.acquired)},
                 {QStringLiteral(":posted"), a.posted ? QVariant(1) : QVariant()},
                 {QStringLiteral(":st"), QString::fromLatin1(a.status)}});
    }
}

// Requisitions of March 2024: PRS-1 pending, PRS-2 posted, PRS-3 cancelled,
// PRS-4 pending but in April.
inline void addRequisitions(fa::Database& db) {
    const struct {
        const char* num;
        const char* date;
        const char* status;
        const char* item;
    } rivs[] = {{"PRS-1", "2024-03-05 00:00:00", "1", "PENDING STRETCHER"},
                {"PRS-2", "2024-03-06 00:00:00", "3", "POSTED MONITOR"},
                {"PRS-3", "2024-03-07 00:00:00", "2", "CANCELLED OXIMETER"},
                {"PRS-4", "2024-04-02 00:00:00", "1", "APRIL PUMP"}};
    int line = 0;
    for (const auto& r : rivs) {
        db.exec(QStringLiteral("INSERT INTO tbFARIVHeader (RIVNum, RIVDate, DepartmentID, RIVStatus) "
                               "VALUES (:n, :d, '3', :s)"),
                {{QStringLiteral(":n"), QString::fromLatin1(r.num)},
                 {QStringLiteral(":d"), QString::fromLatin1(r.date)},
                 {QStringLiteral(":s"), QString::fromLatin1(r.status)}});
        db.exec(QStringLiteral("INSERT INTO tbFARIVDetail (RIVSequence, RIVNum, item, Qty, UnitCost) "
                               "VALUES (:k, :n, :i, 2, 150)"),
                {{QStringLiteral(":k"), QStringLiteral("2024%1").arg(++line)},
                 {QStringLiteral(":n"), QString::fromLatin1(r.num)},
                 {QStringLiteral(":i"), QString::fromLatin1(r.item)}});
    }
}

}  // namespace reportfixture
