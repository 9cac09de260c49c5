#pragma once
// What the gate-pass tests share: a signed-in user on 15 May 2024, three
// items of the item master, passes stored as another workstation left them,
// and readers of the counter and the audit lines.
#include <QDate>
#include <QStringList>

#include "TestDatabase.h"
#include "core/RuntimeState.h"
#include "maintenance/GatePasses.h"
#include "platform/db/Database.h"

namespace gatepass_fixture {

namespace gp = fa::gate_passes;

inline const QString kUser = QStringLiteral("1003");
inline const QDate kToday(2024, 5, 15);

// The run-time state; with `items` the three items too.
inline void prepare(TestDatabase& t, bool items = true) {
    fa::RuntimeState& r = fa::runtime();
    r.gConnection = &t.db();
    r.gEmployeeCode = kUser;
    r.gServerDate = QStringLiteral("05/15/24");
    r.gCurrentDate = r.gServerDate;
    r.gCompanyName = QStringLiteral("Larkfield General Hospital");
    r.gHospAddress = QStringLiteral("1 Hospital Road");
    r.gReportsPath = QStringLiteral(FA_REPORTS_DIR);
    if (!items) return;
    const char* codes[][2] = {{"I-1", "AMBU BAG"}, {"I-2", "BED"}, {"I-3", "CENTRIFUGE"}};
    for (const auto& i : codes)
        t->exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, ItemType, Active) VALUES (:c, :n, '1', 1)"),
                {{QStringLiteral(":c"), QString::fromLatin1(i[0])}, {QStringLiteral(":n"), QString::fromLatin1(i[1])}});
}

// An asset line as the Fixed Asset List hands it over (the item code with
// its trailing blank).
inline gp::Line asset(const QString& prop, const QString& item, const QString& rr, const QString& remarks = {}) {
    gp::Line l;
    l.propNum = prop;
    l.itemCode = item + QLatin1Char(' ');
    l.rrNum = rr;
    l.remarks = remarks;
    return l;
}

// A new pass of requisitioner 1001 of department 3 (NURSING SERVICE).
inline gp::NewPass pass(const QVector<gp::Line>& lines, gp::LineForm form = gp::LineForm::Asset) {
    gp::NewPass p;
    p.requisitionerId = QStringLiteral("1001");
    p.departmentId = QStringLiteral("3");
    p.returnDepartmentId = QStringLiteral("3");
    p.requestDate = kToday;
    p.returnDate = kToday.addDays(7);
    p.form = form;
    p.lines = lines;
    return p;
}

// A pass stored directly: status NULL when `status` is null; requested at
// the stored date-time given.
inline void storePass(fa::Database& db, qint64 number, const QString& status, const QString& requested,
                      int lines = 1) {
    db.exec(QStringLiteral("INSERT INTO tbFAGatePass (GatePassNum, RequisitionerID, DepartmentID, RDepartmentID, "
                           "RequestDate, ReturnDate, Status) VALUES (:n, '1001', '3', '3', :r, :r, :s)"),
            {{QStringLiteral(":n"), number},
             {QStringLiteral(":r"), requested},
             {QStringLiteral(":s"), status.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(status)}});
    for (int i = 0; i < lines; ++i)
        db.exec(QStringLiteral("INSERT INTO tbFAGatePassDetail (GatePassNum, GLCode, Quantity, Remarks, PropNum, RRNum) "
                               "VALUES (:n, 'I-1', '', 'Repair', :p, 'RR-1')"),
                {{QStringLiteral(":n"), number}, {QStringLiteral(":p"), QStringLiteral("P-%1-%2").arg(number).arg(i)}});
}

inline qint64 counter(fa::Database& db) {
    return db.scalar(QStringLiteral("SELECT GatePassSequence FROM tbFALastSequence")).toLongLong();
}

inline QString status(fa::Database& db, qint64 number) {
    const QVariant v = db.scalar(QStringLiteral("SELECT Status FROM tbFAGatePass WHERE GatePassNum = :n"),
                                 {{QStringLiteral(":n"), number}});
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

inline QStringList auditLines(fa::Database& db) {
    const fa::RowSet rows = db.query(QStringLiteral("SELECT Remarks FROM tbFaUserLogs WHERE userid = :u ORDER BY LogID"),
                                     {{QStringLiteral(":u"), kUser}});
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) out << rows.text(i, 0);
    return out;
}

}  // namespace gatepass_fixture
