// Name searches of the application core: departments and employees.
#include "database/procedures/CodeOrNameSearch.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

// spFA_SearchDepartment(text): the departments of vw_department whose code is
// the text, or else whose code or name contains it; columns Description, Code.
RowSet spFA_SearchDepartment(Database& db, const Args& a) {
    return searchByCodeOrName(db, QStringLiteral("SELECT Description, Code FROM vw_department"), {},
                              QStringLiteral("Code"), QStringLiteral("Description"),
                              QStringLiteral("COALESCE(Description, ''), Code"), a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchDepartment);

// spFA_SearchEmployee(text): the employees of vw_emp whose number is the
// text, or else whose number or name contains it; columns "Employee Name",
// "Employee ID".
RowSet spFA_SearchEmployee(Database& db, const Args& a) {
    return searchByCodeOrName(
        db, QStringLiteral("SELECT EmpName AS \"Employee Name\", EmpNum AS \"Employee ID\" FROM vw_emp"), {},
        QStringLiteral("EmpNum"), QStringLiteral("EmpName"), QStringLiteral("COALESCE(EmpName, ''), EmpNum"),
        a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchEmployee);

}  // namespace fa
