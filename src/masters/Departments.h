#pragma once
#include <QString>

namespace fa {
class Database;

// A department (tbFAParentDepartment) as the departments window saves it.
struct DepartmentRecord {
    QString code;
    QString name;
    QString headId;
    bool active = true;
    QString payrollId;
};

// A section (tbFADepartment) of a department.
struct SectionRecord {
    QString code;
    QString name;
    QString headId;
    QString departmentId;
    bool active = true;
    QString payrollId;
};

// How a save ended.
struct MasterSaveResult {
    bool saved = false;
    // Refused because the code belongs to another record by now; for an add,
    // the next free code to offer instead.
    bool codeTaken = false;
    QString offeredCode;
};

// The rules and database work of the departments and sections window.
namespace departments {

inline const QString kCodeExists = QStringLiteral("Department Code Exist..");

// The code proposed for a new department or section (a plain read: the save
// checks again).
QString nextDepartmentCode(Database& db);
QString nextSectionCode(Database& db);

// Whether a department has the code.
bool departmentExists(Database& db, const QString& code);

// Saves a department in one transaction; values are stored trimmed.
// `openedCode` is the code the record had when it was opened for editing,
// empty for an add. The stored row of the code is updated when the code is
// the opened one; an add, or an edit that changes the code, inserts a new row
// and is refused (nothing written) when another department has the code by
// then. A failed write leaves every stored row as it was and throws.
MasterSaveResult saveDepartment(Database& db, const DepartmentRecord& record, const QString& openedCode);

// Saves a section the same way. With `replaceByCode` (the sites whose
// section codes follow the chosen department) the section stored under the
// code is replaced whatever the entry came from.
MasterSaveResult saveSection(Database& db, const SectionRecord& record, const QString& openedCode,
                             bool replaceByCode);

}  // namespace departments
}  // namespace fa
