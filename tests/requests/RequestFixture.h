/*
 * Gives the request tests one shared setup and set of builders. signIn points the global runtime
 * at the test database and puts the REQUEST series row in a known state. newRequest builds an
 * Add-mode requisition whose lines come from line(). The small query helpers read counters,
 * statuses and detail keys back. Call signIn before any save: the runtime it fills is global, and
 * its UPDATE changes nothing unless the database already holds a REQUEST row.
 */
#pragma once
// What the purchase-requisition tests share: the run-time state of a signed-in
// user, a "REQUEST" series in a known state, and a requisition to save.
#include <QDate>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "requests/PurchaseRequests.h"

namespace request_fixture {

namespace pr = fa::purchase_requests;

// The employee code that signIn signs in, and that newRequest uses as both requisitioner and
// saving user.
inline const QString kUser = QStringLiteral("1003");

// The user, today's date (2 May 2024) and the number layout "PR-" + four digits,
// the series at 7.
inline void signIn(TestDatabase& t) {
    fa::RuntimeState& r = fa::runtime();
    r.gConnection = &t.db();
    r.gEmployeeCode = kUser;
    // The date is written month first with a two-digit year, so this string stands for 2 May 2024.
    r.gServerDate = QStringLiteral("05/02/24");
    r.gRIVPrefix = QStringLiteral("PR");
    r.gPrefixSeparator = QStringLiteral("-");
    r.gNumberWithYear = false;
    r.gNumberWithMonth = false;
    // Only the REQUEST row changes. Starting from series 7, one saved requisition moves it to 8.
    t->exec(QStringLiteral("UPDATE tbFALastTransNum SET series = 7, digits = 4, resetby = 'NONE' "
                           "WHERE TransName = 'REQUEST'"));
}

inline qint64 counter(fa::Database& db) {
    return db.scalar(QStringLiteral("SELECT RIVSequence FROM tbFALastSequence")).toLongLong();
}
inline qint64 series(fa::Database& db) {
    return db.scalar(QStringLiteral("SELECT series FROM tbFALastTransNum WHERE TransName = 'REQUEST'")).toLongLong();
}
inline QString departmentOf(fa::Database& db, const QString& employee) {
    return db.scalar(QStringLiteral("SELECT DepartmentCode FROM vw_emp WHERE EmpNum = :e"), {{QStringLiteral(":e"), employee}})
        .toString();
}
inline QString aUnit(fa::Database& db) {
    // MIN gives the same unit on every run, whatever order the units were seeded in.
    return db.scalar(QStringLiteral("SELECT MIN(UnitOfMeasureID) FROM tbFAUnitOfMeasure")).toString();
}

inline pr::Line line(const QString& item, const QString& uom, qint64 qty, const QString& unitCost) {
    pr::Line l;
    l.itemId = QStringLiteral("C-") + item;
    l.item = item;
    l.specification = QStringLiteral("DETAILS OF ") + item;
    l.uomId = uom;
    l.qty = fa::Decimal(qty);
    // The cost is parsed with the C locale, so the dot in "10.25" is read as the decimal separator
    // on any system locale.
    l.unitCost = *fa::Decimal::parse(unitCost, QLocale::c());
    return l;
}

// A complete new requisition of `lines` lines.
inline pr::SaveRequest newRequest(fa::Database& db, int lines) {
    pr::SaveRequest r;
    r.mode = pr::SaveMode::Add;
    r.header.rivDate = QDate(2024, 5, 2);
    r.header.requiredDate = QDate(2024, 5, 20);
    r.header.requisitionerId = kUser;
    r.header.departmentId = departmentOf(db, kUser);
    r.header.purpose = QStringLiteral("Ward's new beds");
    r.userId = kUser;
    const QString uom = aUnit(db);
    // For lines = 2 this makes ITEM 1 with quantity 1 and ITEM 2 with quantity 2, both at 10.25
    // and both using the same unit.
    for (int i = 1; i <= lines; ++i) r.lines << line(QStringLiteral("ITEM %1").arg(i), uom, i, QStringLiteral("10.25"));
    return r;
}

inline QStringList lineKeys(fa::Database& db, const QString& number) {
    QStringList keys;
    // The keys come back in the order the procedure returns them, which lets callers compare line
    // order as well as content.
    const fa::RowSet rows = db.call(QStringLiteral("spFA_LoadRIVDetail"), {number});
    for (int i = 0; i < rows.size(); ++i) keys << rows.text(i, QStringLiteral("RIVSequence"));
    return keys;
}

inline QString status(fa::Database& db, const QString& number) {
    return db.scalar(QStringLiteral("SELECT RIVStatus FROM tbFARIVHeader WHERE RIVNum = :n"), {{QStringLiteral(":n"), number}})
        .toString();
}

}  // namespace request_fixture
