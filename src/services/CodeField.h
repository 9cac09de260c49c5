#pragma once
#include <QString>

namespace fa {

// The "..." button beside a code field: the typed code is looked up exactly
// first; when that finds no single record, the code look-up list opens with
// the opener's mode, title and text, and the user picks.
struct CodeFieldRequest {
    QString mode;         // "1" accounts ... "6" departments, "9", "10": the list's modes
    QString title;        // the list's title ("Account Codes Listing", ...)
    QString text;         // the code field's text (trimmed here)
    QString accountCode;  // major categories: the account they stand under
    bool maintenance = true;  // false: the list offers no Maintenance
};

struct CodeFieldChoice {
    bool chosen = false;  // false: nothing chosen; the opener says so itself
    QString code;
    QString description;
    // A supplier's further values.
    QString address1, address2, address3, tel, fax, supplierType, supplierStatus;
};

// Exact look-up (modes "1" to "6"), else the list. Database errors reach the
// caller.
CodeFieldChoice lookUpCodeField(const CodeFieldRequest& request);
// The list alone, as the line pickers' search buttons open it.
CodeFieldChoice pickFromCodeList(const CodeFieldRequest& request);

}  // namespace fa
