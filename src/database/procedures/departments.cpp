// The lists of the departments and sections window (and of the code look-up's
// department list): every record whose code is the text or whose name or code
// contains it, by name, with the head's name and the payroll link.
#include "database/procedures/CodeOrNameSearch.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

// spFA_SearchBuildPDepartment(text): pDepartmentID, pDepartment,
// PDepartmentHeadID, PDepartmentHead, Status (1 active, 0 not),
// PayrollDeptID, PayrollDept.
RowSet spFA_SearchBuildPDepartment(Database& db, const Args& a) {
    return searchByCodeOrName(
        db,
        QStringLiteral("SELECT d.PDeptID AS pDepartmentID, COALESCE(d.PDept, '') AS pDepartment, "
                       "COALESCE(d.PDeptHeadID, '') AS PDepartmentHeadID, COALESCE(e.EmpName, '') AS PDepartmentHead, "
                       "CASE WHEN d.Status = 1 THEN 1 ELSE 0 END AS Status, "
                       "COALESCE(d.PayrollDeptID, '') AS PayrollDeptID, COALESCE(p.Description, '') AS PayrollDept "
                       "FROM tbFAParentDepartment d "
                       "LEFT JOIN vw_emp e ON e.EmpNum = d.PDeptHeadID "
                       "LEFT JOIN vw_department p ON p.Code = d.PayrollDeptID"),
        {}, QStringLiteral("d.PDeptID"), QStringLiteral("d.PDept"), QStringLiteral("COALESCE(d.PDept, ''), d.PDeptID"),
        a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchBuildPDepartment);

// spFA_SearchBuildDepartment(text): the sections: SecID, Sec, SecHeadID,
// DepartmentHead, DeptId (the section's department), dept (its name), Status,
// PayrollSecID, PayrollSec.
RowSet spFA_SearchBuildDepartment(Database& db, const Args& a) {
    return searchByCodeOrName(
        db,
        QStringLiteral("SELECT s.DeptID AS SecID, COALESCE(s.Department, '') AS Sec, "
                       "COALESCE(s.DeptHeadID, '') AS SecHeadID, COALESCE(e.EmpName, '') AS DepartmentHead, "
                       "COALESCE(s.PDeptID, '') AS DeptId, COALESCE(d.PDept, '') AS dept, "
                       "CASE WHEN s.Status = 1 THEN 1 ELSE 0 END AS Status, "
                       "COALESCE(s.PayrollSecID, '') AS PayrollSecID, COALESCE(p.Description, '') AS PayrollSec "
                       "FROM tbFADepartment s "
                       "LEFT JOIN vw_emp e ON e.EmpNum = s.DeptHeadID "
                       "LEFT JOIN tbFAParentDepartment d ON d.PDeptID = s.PDeptID "
                       "LEFT JOIN tbcsectioncode p ON p.Code = s.PayrollSecID"),
        {}, QStringLiteral("s.DeptID"), QStringLiteral("s.Department"),
        QStringLiteral("COALESCE(s.Department, ''), s.DeptID"), a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchBuildDepartment);

}  // namespace fa
