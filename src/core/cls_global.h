#pragma once
#include <QString>

namespace fa {

class RowSet;

// The look-up of one record by the code typed beside a "..." button. Each
// method searches once and answers true only when exactly one record comes
// back; it then keeps that record's name and code (and, for a supplier, its
// other fields) in its read-only properties. No record or several: false,
// and the properties keep the last record found by that method; the window
// then offers the code look-up list with the typed text.
//
// The code goes to the search as given (callers trim it). A NULL column
// reads as an empty text. Database errors reach the caller.
class cls_global {
public:
    // Written by the main window's legacy rights routine; read by nothing.
    QString RightsID() const { return m_rightsID; }
    void setRightsID(const QString& value) { m_rightsID = value; }

    bool Employee_Found(const QString& ItemID);
    // `dbcode` (the department source) is not read.
    bool Department_Found(const QString& ItemID, const QString& dbcode = {});
    bool PDepartment_Found(const QString& ItemID);
    bool MasterDepartment_Found(const QString& ItemID);
    // A fixed-asset item of the item master by its item code.
    bool Item_Found(const QString& ItemID);
    bool MasterItem_Found(const QString& ItemID);
    bool UOM_Found(const QString& ItemID);
    bool Supplier_Found(const QString& ItemID);
    bool BudgetClass_Found(const QString& item);
    bool FAUser_Found(const QString& item);
    bool Account_Found(const QString& item);
    // Mode "1": a major category under the account code, by the text (its
    // code or name); mode "2": the link of the account code and major code
    // given as the text. Any other mode answers false without a search.
    bool MajorCategory_Found(const QString& mode, const QString& AccountCode, const QString& item);
    // An asset status by its id.
    bool FAStatus_Found(const QString& item);

    QString Employee() const { return m_employee; }
    QString EmployeeID() const { return m_employeeID; }
    QString department() const { return m_department; }
    QString DepartmentID() const { return m_departmentID; }
    QString pDepartment() const { return m_pDepartment; }
    QString pDepartmentID() const { return m_pDepartmentID; }
    QString MasterDepartment() const { return m_masterDepartment; }
    QString Masterdepartmentid() const { return m_masterDepartmentID; }
    QString item() const { return m_item; }
    QString ItemID() const { return m_itemID; }
    QString MasterItem() const { return m_masterItem; }
    QString MasterItemID() const { return m_masterItemID; }
    QString Uom() const { return m_uom; }
    QString UomID() const { return m_uomID; }
    QString Supplier() const { return m_supplier; }
    QString supplierID() const { return m_supplierID; }
    QString Address1() const { return m_address1; }
    QString Address2() const { return m_address2; }
    QString Address3() const { return m_address3; }
    QString TelNum() const { return m_telNum; }
    QString FaxNum() const { return m_faxNum; }
    QString suppliertype() const { return m_supplierType; }
    QString SupplierStatus() const { return m_supplierStatus; }
    QString BudgetClass() const { return m_budgetClass; }
    QString BudgetClassID() const { return m_budgetClassID; }
    QString FAUser() const { return m_faUser; }
    QString FAUserID() const { return m_faUserID; }
    QString Account() const { return m_account; }
    QString AccountCode() const { return m_accountCode; }
    QString Major() const { return m_major; }
    QString MajorCode() const { return m_majorCode; }
    QString RefDef() const { return m_refDef; }
    QString Status() const { return m_status; }
    QString statusID() const { return m_statusID; }

private:
    QString m_rightsID;
    QString m_employee, m_employeeID;
    QString m_department, m_departmentID;
    QString m_pDepartment, m_pDepartmentID;
    QString m_masterDepartment, m_masterDepartmentID;
    QString m_item, m_itemID;
    QString m_masterItem, m_masterItemID;
    QString m_uom, m_uomID;
    QString m_supplier, m_supplierID, m_address1, m_address2, m_address3, m_telNum, m_faxNum, m_supplierType,
        m_supplierStatus;
    QString m_budgetClass, m_budgetClassID;
    QString m_faUser, m_faUserID;
    QString m_account, m_accountCode;
    QString m_major, m_majorCode, m_refDef;
    QString m_status, m_statusID;
};

// The program's shared look-up object, created on first use.
cls_global& gGlobal();

}  // namespace fa
