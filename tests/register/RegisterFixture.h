/*
 * Builds the small register the list tests read: five item names in tbFAMaster and ten rows in
 * tbFAAssetManager, bound by name from the kAssets table, with a null pointer or a zero `posted`
 * stored as SQL NULL. prepare is what a test calls. It clears the run-time state, makes the test
 * database the connection of employee 1003 on kToday, and then inserts the register. The date
 * columns of the rows sit on both sides of kToday, so filters on "today" can be checked row by
 * row. column turns one named column of a result into a list for comparisons.
 */
#pragma once
// A small register for the list tests: ten rows, eight of them acknowledged
// assets, on 15 May 2024.
#include <QDate>
#include <QStringList>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "platform/db/Database.h"

namespace register_fixture {

// The fixed "today" of every list test. P-001 is fully depreciated at 14:30 on this day, P-005
// only on the next, and P-004 is acquired at 09:00 on it, so inclusive and exclusive day ends give
// different results.
inline const QDate kToday(2024, 5, 15);

// One register row as text, in the order of the INSERT's columns. A null pointer stands for a NULL
// column; `posted` is the only integer field besides the record number.
struct Asset {
    qint64 record;
    const char* prop;
    const char* item;
    const char* dept;
    const char* section;
    const char* emp;
    const char* account;
    const char* major;
    const char* cost;
    const char* acquired;
    const char* fullyDepreciated;
    const char* status;
    const char* serial;
    const char* warrantyEnd;
    int posted;          // 0: NULL (received, not acknowledged)
    const char* transType;
};

// Property numbers in record order; P-007 is not acknowledged, R-008 a return.
inline const Asset kAssets[] = {
    {1, "P-001", "I-1", "1", "1", "1001", "A1", "M1", "100.00", "2020-01-10 00:00:00", "2024-05-15 14:30:00", "0",
     "SN-A1", nullptr, 1, nullptr},
    {2, "P-002", "I-2", "2", nullptr, "1002", "A2", "M2", "2500.50", "2021-03-01 00:00:00", "2030-01-01 00:00:00", "0",
     "SN-B2", "2024-01-01 00:00:00", 1, nullptr},
    {3, "P-003", "I-3", "1", "2", "1001", "A1", "M1", "50.00", "2022-07-07 00:00:00", nullptr, "1", "SN-C3",
     "2024-06-30 10:00:00", 1, nullptr},
    {4, "P-004", "I-4", "3", nullptr, "1003", "A2", "M2", "999.99", "2024-05-15 09:00:00", nullptr, "0", "SN-D4",
     "2023-12-31 00:00:00", 1, nullptr},
    {5, "P-005", "I-5", "2", nullptr, "1002", "A1", "M1", "10.00", "2019-02-02 00:00:00", "2024-05-16 00:00:00", "0",
     "X%1", "2024-07-01 00:00:00", 1, nullptr},
    {6, "P-006", "I-2", "3", nullptr, "1003", "A2", "M1", "300.00", "2023-01-01 00:00:00", nullptr, "2", "SN_6",
     nullptr, 1, nullptr},
    {7, "P-007", "I-1", "1", nullptr, "1001", "A1", "M1", "70.00", "2024-05-15 00:00:00", nullptr, nullptr, "SN-G7",
     "2024-02-01 00:00:00", 0, nullptr},
    {8, "R-008", "I-1", "1", nullptr, "1001", "A1", "M1", "70.00", "2024-05-15 00:00:00", nullptr, "0", "SN-H8",
     "2024-02-01 00:00:00", 1, "RET"},
    {9, "P-O'BRIEN", "I-1", "4", nullptr, "1004", "A1", "M2", "100.00", "2018-08-08 00:00:00", nullptr, "0", "SN-I9",
     nullptr, 1, nullptr},
    {10, "P-010", "I-3", "4", nullptr, "1004", "A2", "M2", "75.25", "2024-05-14 23:59:59", nullptr, "0", "", nullptr, 1,
     nullptr},
};

// A null pointer becomes a null QVariant typed as a string, so the parameter binds as a typed NULL
// rather than an invalid value. Any other pointer, even one to an empty string such as P-010's
// serial, binds as text.
inline QVariant orNull(const char* text) {
    return text ? QVariant(QString::fromUtf8(text)) : QVariant(QMetaType(QMetaType::QString));
}

// The item master goes in first, all five active with ItemType '1'; each asset's ItemID names one
// of these codes.
inline void addRegister(fa::Database& db) {
    const char* items[][2] = {{"I-1", "AMBU BAG"}, {"I-2", "BED"}, {"I-3", "CENTRIFUGE"},
                              {"I-4", "DEFIBRILLATOR"}, {"I-5", "ECG MACHINE"}};
    for (const auto& i : items)
        db.exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, ItemType, Active) VALUES (:c, :n, '1', 1)"),
                {{QStringLiteral(":c"), QString::fromUtf8(i[0])}, {QStringLiteral(":n"), QString::fromUtf8(i[1])}});
    // One INSERT per asset, every column bound as a parameter, so names such as P-O'BRIEN and
    // serials such as X%1 are stored exactly as written.
    for (const Asset& a : kAssets)
        db.exec(QStringLiteral(
                    "INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, DeptID, SectionID, EmpID, AccountCode, "
                    "MajorCategory, UnitCost, DateAcquired, DateFullDepre, FAStat, PropSerial, WarrantyEnd, Posted, "
                    "TransType) VALUES (:r, :p, :i, :d, :s, :e, :a, :m, :c, :q, :f, :st, :sn, :w, :po, :t)"),
                {{QStringLiteral(":r"), a.record},
                 {QStringLiteral(":p"), orNull(a.prop)},
                 {QStringLiteral(":i"), orNull(a.item)},
                 {QStringLiteral(":d"), orNull(a.dept)},
                 {QStringLiteral(":s"), orNull(a.section)},
                 {QStringLiteral(":e"), orNull(a.emp)},
                 {QStringLiteral(":a"), orNull(a.account)},
                 {QStringLiteral(":m"), orNull(a.major)},
                 {QStringLiteral(":c"), orNull(a.cost)},
                 {QStringLiteral(":q"), orNull(a.acquired)},
                 {QStringLiteral(":f"), orNull(a.fullyDepreciated)},
                 {QStringLiteral(":st"), orNull(a.status)},
                 {QStringLiteral(":sn"), orNull(a.serial)},
                 {QStringLiteral(":w"), orNull(a.warrantyEnd)},
                 {QStringLiteral(":po"), a.posted ? QVariant(a.posted) : QVariant(QMetaType(QMetaType::Int))},
                 {QStringLiteral(":t"), orNull(a.transType)}});
}

// The database and run-time state of a signed-in user on the fixture's day.
inline void prepare(TestDatabase& t) {
    // Clears whatever an earlier test left in the run-time state before the connection and dates
    // are set again.
    fa::resetRuntime();
    fa::RuntimeState& r = fa::runtime();
    r.gConnection = &t.db();
    r.gEmployeeCode = QStringLiteral("1003");
    // kToday in the MM/dd/yy form, "05/15/24", becomes both the server date and the current date.
    r.gServerDate = kToday.toString(QStringLiteral("MM/dd/yy"));
    r.gCurrentDate = r.gServerDate;
    r.gCompanyName = QStringLiteral("Mercy General Hospital");
    r.gHospAddress = QStringLiteral("1 Hospital Road");
    addRegister(t.db());
}

// One string per row, in the result's order; an empty result gives an empty list.
inline QStringList column(const fa::RowSet& rows, const QString& name) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) out << rows.text(i, name);
    return out;
}

}  // namespace register_fixture
