/*
 * Points the shared run-time state at a test database and writes receiving-report headers straight
 * into tbFACAHeader, without going through the save routines. `useRuntime` resets that state and
 * fills the values the windows read, so it comes before any window is opened. `addReport` and
 * `addReturn` then insert one header row each, with fixed dates.
 */
#pragma once
// What the receiving tests share: the run-time values the windows read and
// receiving reports (and purchase returns) stored straight into the tables.
#include <QLocale>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "platform/db/Database.h"

namespace rcvfixture {

// Resets the run-time state first, so nothing carries over from an earlier test. The US English
// locale makes numbers read and show the same on any machine, e.g. "1,234.50". The connection
// pointer is not owned and must not outlive `t`.
inline void useRuntime(TestDatabase& t) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fa::resetRuntime();
    fa::RuntimeState& r = fa::runtime();
    r.gConnection = &t.db();
    r.gServerDate = QStringLiteral("05/02/24");
    r.gEmployeeCode = QStringLiteral("E100");
    r.gClientName = QStringLiteral("GEN");
}

struct Report {
    QString number;
    QString status = QStringLiteral("1");
    QString caClass = QStringLiteral("1");
    QString date = QStringLiteral("2024-05-02 00:00:00");
    QString supplier = QStringLiteral("1");
    QString poNum;
    QString total = QStringLiteral("1234.5");
};

inline void addReport(fa::Database& db, const Report& r) {
    db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, CADate, PONum, SupplierID, TotalCost, Discount, NetCost, "
                           "DeliveryStatusID, CAStatus, CAClass) "
                           "VALUES (:n, :d, :po, :s, :t, 0, :t, 1, :st, :c)"),
            {{QStringLiteral(":n"), r.number},
             {QStringLiteral(":d"), r.date},
             {QStringLiteral(":po"), r.poNum},
             {QStringLiteral(":s"), r.supplier},
             {QStringLiteral(":t"), r.total.toDouble()},
             {QStringLiteral(":st"), r.status},
             {QStringLiteral(":c"), r.caClass}});
}

// A purchase return of goods of report `from`: its own number, transType 'RET'.
inline void addReturn(fa::Database& db, const QString& rtNum, const QString& from, const QString& status) {
    // The return's row carries the source report's number in CANum and its own number in RTNum.
    db.exec(QStringLiteral("INSERT INTO tbFACAHeader (CANum, RTNum, transType, CADate, SupplierID, CAStatus, TransDate) "
                           "VALUES (:from, :rt, 'RET', '2024-05-02 00:00:00', '1', :st, '2024-05-02 00:00:00')"),
            {{QStringLiteral(":from"), from}, {QStringLiteral(":rt"), rtNum}, {QStringLiteral(":st"), status}});
}

}  // namespace rcvfixture
