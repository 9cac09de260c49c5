// Name searches of the application core: departments and employees.
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {
// A search answers the one record whose code is the text when there is one
// (so a typed code is found as exactly one record), otherwise every record
// whose code or name contains the text, in either case.
RowSet searchByCodeOrName(Database& db, const QString& exactSql, const QString& likeSql, const QString& text) {
    RowSet exact = db.query(exactSql, {{QStringLiteral(":code"), text}});
    if (!exact.isEmpty()) return exact;
    const QString pattern = QStringLiteral("%") + text.toUpper() + QStringLiteral("%");
    return db.query(likeSql, {{QStringLiteral(":codePattern"), pattern}, {QStringLiteral(":namePattern"), pattern}});
}
}  // namespace

// spFA_SearchDepartment(text): the departments of vw_department whose code is
// the text, or else whose code or name contains it; columns Description, Code.
RowSet spFA_SearchDepartment(Database& db, const Args& a) {
    return searchByCodeOrName(
        db,
        QStringLiteral("SELECT Description, Code FROM vw_department WHERE Code = :code"),
        QStringLiteral("SELECT Description, Code FROM vw_department "
                       "WHERE UPPER(Code) LIKE :codePattern OR UPPER(Description) LIKE :namePattern "
                       "ORDER BY Description, Code"),
        a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchDepartment);

// spFA_SearchEmployee(text): the employees of vw_emp whose number is the
// text, or else whose number or name contains it; columns "Employee Name",
// "Employee ID".
RowSet spFA_SearchEmployee(Database& db, const Args& a) {
    return searchByCodeOrName(
        db,
        QStringLiteral("SELECT EmpName AS \"Employee Name\", EmpNum AS \"Employee ID\" FROM vw_emp "
                       "WHERE EmpNum = :code"),
        QStringLiteral("SELECT EmpName AS \"Employee Name\", EmpNum AS \"Employee ID\" FROM vw_emp "
                       "WHERE UPPER(EmpNum) LIKE :codePattern OR UPPER(EmpName) LIKE :namePattern "
                       "ORDER BY EmpName, EmpNum"),
        a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchEmployee);

}  // namespace fa
