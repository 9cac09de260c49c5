/*
 * Resolves a code field's text in two steps. lookUpCodeField first runs the global lookup object's
 * exact search for the request's mode and opens the shared frmCodeLookUp list only when that finds
 * no record. The list is set up for the mode, loaded with the trimmed text and shown modally, and
 * the user's pick is read back from its pv_ values. Both paths fill the same CodeFieldChoice;
 * supplier mode "3" also carries the address lines, phone, fax, type and status.
 */
#include "services/CodeField.h"

#include "core/cls_global.h"
#include "services/frmCodeLookUp.h"

namespace fa {

namespace {

// The exact look-up of a mode; false when the mode has none or it did not
// find exactly one record.
bool foundExactly(const CodeFieldRequest& request, const QString& text, CodeFieldChoice& choice) {
    // Each *_Found call leaves its record in g, which the accessors then read, so the search must
    // run before the reads.
    cls_global& g = gGlobal();
    const QString& mode = request.mode;
    auto found = [&](const QString& description, const QString& code) {
        choice.chosen = true;
        choice.description = description;
        choice.code = code;
        return true;
    };
    // For example, when Account_Found(text) is true, found fills choice and returns true; when it
    // is false, && stops there and choice stays untouched.
    if (mode == QLatin1String("1")) return g.Account_Found(text) && found(g.Account(), g.AccountCode());
    if (mode == QLatin1String("2"))
        return g.MajorCategory_Found(QStringLiteral("1"), request.accountCode, text) && found(g.Major(), g.MajorCode());
    if (mode == QLatin1String("3")) {
        // The supplier's extra values are copied before found marks the choice as chosen.
        if (!g.Supplier_Found(text)) return false;
        choice.address1 = g.Address1();
        choice.address2 = g.Address2();
        choice.address3 = g.Address3();
        choice.tel = g.TelNum();
        choice.fax = g.FaxNum();
        choice.supplierType = g.suppliertype();
        choice.supplierStatus = g.SupplierStatus();
        return found(g.Supplier(), g.supplierID());
    }
    if (mode == QLatin1String("4")) return g.UOM_Found(text) && found(g.Uom(), g.UomID());
    if (mode == QLatin1String("5")) return g.Employee_Found(text) && found(g.Employee(), g.EmployeeID());
    if (mode == QLatin1String("6")) return g.Department_Found(text) && found(g.department(), g.DepartmentID());
    // Modes "9", "10" and any other never match exactly, so they always go on to the list.
    return false;
}

}  // namespace

CodeFieldChoice pickFromCodeList(const CodeFieldRequest& request) {
    const QString text = request.text.trimmed();
    // One list instance serves every caller, so it is set up again on each call before it loads.
    frmCodeLookUp& list = frmCodeLookUp::instance();
    list.setObject(request.mode);
    if (request.mode == QLatin1String("2")) list.setAccountCode(request.accountCode);
    list.setTitle(request.title);
    if (!request.maintenance) list.hideMaintenance();
    const QString& mode = request.mode;
    if (mode == QLatin1String("1")) list.Load_Account(text);
    // Under an account as the asset window lists them, else all of them.
    else if (mode == QLatin1String("2"))
        list.Load_MajorCategory(request.accountCode.isEmpty() ? QStringLiteral("2") : QStringLiteral("1"),
                                request.accountCode, text);
    else if (mode == QLatin1String("3")) list.Load_Supplier(text);
    else if (mode == QLatin1String("4")) list.Load_UOM(text);
    else if (mode == QLatin1String("5")) list.Load_Employee(text);
    else if (mode == QLatin1String("6")) list.Load_Department(text);
    else if (mode == QLatin1String("9")) list.Load_RIVNum(text);
    else if (mode == QLatin1String("10")) list.Load_PONum(text);

    CodeFieldChoice choice;
    // A list closed without a pick returns the default choice: chosen false and every field empty.
    if (!list.showModal()) return choice;
    choice.chosen = true;
    choice.code = list.pv_Code;
    choice.description = list.pv_Description;
    if (mode == QLatin1String("3")) {
        choice.address1 = list.pv_Address1;
        choice.address2 = list.pv_Address2;
        choice.address3 = list.pv_Address3;
        choice.tel = list.pv_Tel;
        // Only mode "3" copies these; other modes leave the supplier fields empty.
        choice.fax = list.pv_Fax;
        choice.supplierType = list.pv_SupplierType;
        choice.supplierStatus = list.pv_SupplierStatus;
    }
    return choice;
}

CodeFieldChoice lookUpCodeField(const CodeFieldRequest& request) {
    CodeFieldChoice choice;
    if (foundExactly(request, request.text.trimmed(), choice)) return choice;
    return pickFromCodeList(request);
}

}  // namespace fa
