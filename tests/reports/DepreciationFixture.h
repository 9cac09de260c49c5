#pragma once
// A small register for the depreciation windows and their procedures, on the
// demo accounts: 03 (life 5), 01 (life 10), 06 (life 7), 10 (land, not
// depreciated).
#include "platform/db/Database.h"

namespace deprfixture {

struct Unit {
    qint64 record;
    const char* prop;
    const char* rr;
    const char* item;
    const char* account;
    const char* cost;
    const char* salvage;
    const char* life;       // nullptr: the account's
    const char* acquired;
    bool posted;
    const char* transType;  // nullptr for a register asset
};

//   P-1, P-2  like units of RR 24 000001: 1000, life 5: 16.67 a month, years of
//             200.04 and a last one of 199.84 (each doubled for the row)
//   P-3       1234.56, salvage 100, life 5, acquired on the last day of March at 18:00
//   P-4       a purchase return; P-5 land; P-6 not posted
//   P-7       5000, account 01 (life 10), acquired 06/01/2015
//   P-8       999.99 in account 03, under the inventory report's 1000
//   P-9       RR 26 000123, found only by its number
inline const Unit kUnits[] = {
    {1, "P-1", "24 000001", "1", "03", "1000", "0", nullptr, "2024-01-15 00:00:00", true, nullptr},
    {2, "P-2", "24 000001", "1", "03", "1000", "0", nullptr, "2024-01-15 00:00:00", true, nullptr},
    {3, "P-3", "24 000002", "2", "03", "1234.56", "100", "5", "2024-03-31 18:00:00", true, nullptr},
    {4, "P-4", "24 000002", "2", "03", "1234.56", "0", "5", "2024-03-10 00:00:00", true, "RET"},
    {5, "P-5", "24 000003", "3", "10", "90000", "0", nullptr, "2024-02-01 00:00:00", true, nullptr},
    {6, "P-6", "24 000001", "1", "03", "700", "0", nullptr, "2024-01-20 00:00:00", false, nullptr},
    {7, "P-7", "15 000007", "2", "01", "5000", "0", nullptr, "2015-06-01 00:00:00", true, nullptr},
    {8, "P-8", "23 000008", "3", "03", "999.99", "0", nullptr, "2023-07-01 00:00:00", true, nullptr},
    {9, "P-9", "26 000123", "3", "03", "600", "0", nullptr, "2020-02-01 00:00:00", true, nullptr},
};

inline void addUnit(fa::Database& db, const Unit& u) {
    db.exec(QStringLiteral(
                "INSERT INTO tbFAAssetManager (RecordNumber, PropNum, CANum, ItemID, AccountCode, MajorCategory, "
                "DeptID, UnitCost, SalvageValue, Life, DateAcquired, TransDate, Posted, Cancelled, FAStat, TransType) "
                "VALUES (:r, :p, :ca, :i, :a, '00001', '3', CAST(:c AS NUMERIC), CAST(:s AS NUMERIC), "
                "CAST(:l AS NUMERIC), :acq, :acq2, :posted, 0, '0', :tt)"),
            {{QStringLiteral(":r"), u.record},
             {QStringLiteral(":p"), QString::fromLatin1(u.prop)},
             {QStringLiteral(":ca"), QString::fromLatin1(u.rr)},
             {QStringLiteral(":i"), QString::fromLatin1(u.item)},
             {QStringLiteral(":a"), QString::fromLatin1(u.account)},
             {QStringLiteral(":c"), QString::fromLatin1(u.cost)},
             {QStringLiteral(":s"), QString::fromLatin1(u.salvage)},
             {QStringLiteral(":l"), u.life ? QVariant(QString::fromLatin1(u.life)) : QVariant(QMetaType(QMetaType::QString))},
             {QStringLiteral(":acq"), QString::fromLatin1(u.acquired)},
             {QStringLiteral(":acq2"), QString::fromLatin1(u.acquired)},
             {QStringLiteral(":posted"), u.posted ? QVariant(1) : QVariant(QMetaType(QMetaType::Int))},
             {QStringLiteral(":tt"), u.transType ? QVariant(QString::fromLatin1(u.transType))
                                                 : QVariant(QMetaType(QMetaType::QString))}});
}

inline void addRegister(fa::Database& db) {
    for (const Unit& u : kUnits) addUnit(db, u);
}

}  // namespace deprfixture
