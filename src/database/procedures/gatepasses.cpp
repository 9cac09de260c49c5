// Gate passes: storing a pass and its lines, and reading one pass back with
// its lines for the entry windows and the printed pass.
#include <optional>

#include "database/procedures/ArgumentValues.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

// A pass number as sent: digits only, within 64 bits; none otherwise (no
// pass has such a number).
std::optional<qint64> passNumber(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty()) return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

qint64 requiredNumber(const Args& a) {
    const std::optional<qint64> number = passNumber(a.text(0));
    if (!number) throw DbError(QStringLiteral("'%1' is not a gate pass number.").arg(a.text(0)));
    return *number;
}

// A date sent as "mm/dd/yyyy" (or stored text), kept as the stored text of
// that day; NULL when none was sent.
using procedure_args::storedDate;

QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }

// A text argument as sent; an empty one is stored as empty text, not NULL.
QString textOf(const Args& a, int i) {
    const QString text = a.text(i);
    return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace

// spFA_SaveGatePass(number, requisitioner, department, notes, return
// department, request date, return date): stores a new pass, open (Status
// NULL). A number already used is refused by the table's key.
RowSet spFA_SaveGatePass(Database& db, const Args& a) {
    db.exec(QStringLiteral("INSERT INTO tbFAGatePass (GatePassNum, RequisitionerID, DepartmentID, Notes, "
                           "RDepartmentID, RequestDate, ReturnDate, Status) "
                           "VALUES (:num, :req, :dept, :notes, :rdept, :requested, :returning, NULL)"),
            {{QStringLiteral(":num"), requiredNumber(a)},
             {QStringLiteral(":req"), textOf(a, 1)},
             {QStringLiteral(":dept"), textOf(a, 2)},
             {QStringLiteral(":notes"), textOf(a, 3)},
             {QStringLiteral(":rdept"), textOf(a, 4)},
             {QStringLiteral(":requested"), storedDate(a, 5)},
             {QStringLiteral(":returning"), storedDate(a, 6)}});
    return {};
}
REGISTER_PROCEDURE(spFA_SaveGatePass);

// spFA_SaveGatePassDetail(number, item code, quantity, remarks[, property
// number, receiving-report number]): stores one line of a pass. The
// four-value form (item lines) leaves property and receiving numbers NULL.
RowSet spFA_SaveGatePassDetail(Database& db, const Args& a) {
    const bool assetLine = a.size() > 4;
    db.exec(QStringLiteral("INSERT INTO tbFAGatePassDetail (GatePassNum, GLCode, Quantity, Remarks, PropNum, RRNum) "
                           "VALUES (:num, :item, :qty, :remarks, :prop, :rr)"),
            {{QStringLiteral(":num"), requiredNumber(a)},
             {QStringLiteral(":item"), textOf(a, 1)},
             {QStringLiteral(":qty"), textOf(a, 2)},
             {QStringLiteral(":remarks"), textOf(a, 3)},
             {QStringLiteral(":prop"), assetLine ? QVariant(textOf(a, 4)) : nullText()},
             {QStringLiteral(":rr"), assetLine ? QVariant(textOf(a, 5)) : nullText()}});
    return {};
}
REGISTER_PROCEDURE(spFA_SaveGatePassDetail);

// spFA_ReportGatePass(number): one row per line of the pass, in the order the
// lines were stored, each with the pass's own values; a pass without lines
// gives one row of its values with empty line columns. No row for a number
// that no pass has.
RowSet spFA_ReportGatePass(Database& db, const Args& a) {
    const std::optional<qint64> number = passNumber(a.text(0));
    if (!number) return {};
    return db.query(
        QStringLiteral(
            "SELECT CAST(g.GatePassNum AS TEXT) AS gatePassNum, g.RequisitionerID AS RequisitionerID, "
            "e.EmpName AS employeename, g.DepartmentID AS DepartmentID, d.Description AS department, "
            "g.RDepartmentID AS RDepartmentID, rd.Description AS ReturnDepartment, g.RequestDate AS RequestDate, "
            "g.ReturnDate AS ReturnDate, l.PropNum AS propNum, l.GLCode AS GLCode, m.Item AS item, "
            "l.Quantity AS Quantity, l.RRNum AS rrnum, l.Remarks AS Remarks "
            "FROM tbFAGatePass g "
            "LEFT JOIN tbFAGatePassDetail l ON l.GatePassNum = g.GatePassNum "
            "LEFT JOIN vw_emp e ON e.EmpNum = g.RequisitionerID "
            "LEFT JOIN vw_department d ON d.Code = g.DepartmentID "
            "LEFT JOIN vw_department rd ON rd.Code = g.RDepartmentID "
            "LEFT JOIN tbFAMaster m ON m.ItemCode = l.GLCode "
            "WHERE g.GatePassNum = :num "
            "ORDER BY l.GatePassDetailID"),
        {{QStringLiteral(":num"), *number}});
}
REGISTER_PROCEDURE(spFA_ReportGatePass);

}  // namespace fa
