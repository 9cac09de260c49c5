#pragma once
#include <QString>

namespace fa {

// The column check of a typed code or number, beside checkedForColumn
// (core/Decimal.h) for amounts.

// The longest code or document number a column takes (item, account, unit,
// department, section and supplier codes; order, delivery and invoice
// numbers), and the most a code or number box takes: both backends index it
// whatever its characters (PostgreSQL refuses an index entry over 2704
// bytes, four to a character at most; SQLite would keep anything).
inline constexpr int kCodeLength = 100;

// The code with its blanks trimmed; throws ConversionError naming `what`
// when it is longer than `length` characters, as checkedForColumn refuses an
// amount, with the code's first 20 characters ("Department code
// 77777777777777777777… is out of range.").
QString checkedCode(const QString& code, const QString& what, int length = kCodeLength);

}  // namespace fa
