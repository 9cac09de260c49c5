/*
 * Saves departments to tbFAParentDepartment and sections to tbFADepartment through one rule,
 * saveByCode. It opens a transaction, locks the table and checks whether the code is stored. It
 * then either reports the code taken, offering the next numeric code for a new record, or runs the
 * table's update or insert and commits. Codes pass checkedCode first, and the other texts are
 * trimmed.
 */
#include "masters/Departments.h"

#include "core/CodeCheck.h"
#include "masters/NumericCodes.h"
#include "platform/db/Database.h"

namespace fa::departments {

namespace {

// One of the two tables, by its column names.
struct CodeTable {
    const char* table;
    const char* codeColumn;
};
// Departments are stored in tbFAParentDepartment, and sections in tbFADepartment.
constexpr CodeTable kDepartments{"tbFAParentDepartment", "PDeptID"};
constexpr CodeTable kSections{"tbFADepartment", "DeptID"};

bool codeStored(Database& db, const CodeTable& t, const QString& code) {
    // Only the constant table and column names are put into the text; the code is bound as a
    // parameter.
    return !db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :code")
                         .arg(QLatin1String(t.codeColumn), QLatin1String(t.table)),
                     {{QStringLiteral(":code"), code}})
                .isEmpty();
}

// The save rule both tables share. `write` runs the update (when `update`)
// or the insert; it answers the rows it changed.
template <typename Write>
MasterSaveResult saveByCode(Database& db, const CodeTable& t, const QString& code, const QString& openedCode,
                            bool replaceByCode, Write write) {
    MasterSaveResult result;
    Transaction tx(db);
    // The whole table is held until the save ends, so that no other
    // workstation stores the code between the check and the write.
    db.lockForUpdate(QLatin1String(t.table));
    // An edit keeps its code when the checked code equals the opened code trimmed: opened " 12"
    // and checked "12" keep it.
    const bool keepsItsCode = !openedCode.isEmpty() && code == openedCode.trimmed();
    const bool stored = codeStored(db, t, code);
    // The code is taken when it is stored, the record was not opened under it and the caller did
    // not ask to replace by code; saveSection can pass replaceByCode to overwrite it.
    if (stored && !keepsItsCode && !replaceByCode) {
        result.codeTaken = true;
        // Only a new record, with no opened code, gets an offered code; an edit gets none.
        if (openedCode.isEmpty())
            result.offeredCode = nextNumericCode(db, QLatin1String(t.table), QLatin1String(t.codeColumn));
        // Returns before the commit, so nothing is written.
        return result;
    }
    // A stored code is updated, and a code not yet stored is inserted.
    write(stored);
    tx.commit();
    result.saved = true;
    return result;
}

}  // namespace

QString nextDepartmentCode(Database& db) {
    return nextNumericCode(db, QLatin1String(kDepartments.table), QLatin1String(kDepartments.codeColumn));
}

QString nextSectionCode(Database& db) {
    return nextNumericCode(db, QLatin1String(kSections.table), QLatin1String(kSections.codeColumn));
}

bool departmentExists(Database& db, const QString& code) { return codeStored(db, kDepartments, code); }

MasterSaveResult saveDepartment(Database& db, const DepartmentRecord& r, const QString& openedCode) {
    const QString code = checkedCode(r.code, QStringLiteral("Department code"));
    const Params values{{QStringLiteral(":code"), code},
                        {QStringLiteral(":name"), r.name.trimmed()},
                        {QStringLiteral(":head"), r.headId.trimmed()},
                        {QStringLiteral(":status"), r.active ? 1 : 0},
                        {QStringLiteral(":payroll"), r.payrollId.trimmed()}};
    // Departments never replace by code, so a stored code the department was not opened under is
    // refused.
    return saveByCode(db, kDepartments, code, openedCode, false, [&](bool update) {
        if (update)
            db.exec(QStringLiteral("UPDATE tbFAParentDepartment SET PDept = :name, PDeptHeadID = :head, "
                                   "Status = :status, PayrollDeptID = :payroll WHERE PDeptID = :code"),
                    values);
        else
            db.exec(QStringLiteral("INSERT INTO tbFAParentDepartment (PDeptID, PDept, PDeptHeadID, Status, "
                                   "PayrollDeptID) VALUES (:code, :name, :head, :status, :payroll)"),
                    values);
    });
}

MasterSaveResult saveSection(Database& db, const SectionRecord& r, const QString& openedCode, bool replaceByCode) {
    const QString code = checkedCode(r.code, QStringLiteral("Section code"));
    const Params values{{QStringLiteral(":code"), code},
                        {QStringLiteral(":name"), r.name.trimmed()},
                        {QStringLiteral(":head"), r.headId.trimmed()},
                        {QStringLiteral(":dept"), r.departmentId.trimmed()},
                        {QStringLiteral(":status"), r.active ? 1 : 0},
                        {QStringLiteral(":payroll"), r.payrollId.trimmed()}};
    return saveByCode(db, kSections, code, openedCode, replaceByCode, [&](bool update) {
        if (update)
            db.exec(QStringLiteral("UPDATE tbFADepartment SET Department = :name, DeptHeadID = :head, "
                                   "PDeptID = :dept, Status = :status, PayrollSecID = :payroll WHERE DeptID = :code"),
                    values);
        else
            db.exec(QStringLiteral("INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, "
                                   "PayrollSecID) VALUES (:code, :name, :head, :dept, :status, :payroll)"),
                    values);
    });
}

}  // namespace fa::departments
