#pragma once
#include <QString>
#include <QVariant>

#include "platform/db/DbError.h"

namespace fa {

// A value read from the database or typed by the user that does not convert
// to the number or truth value the program needs. Raised like a database
// error, so the caller's handler shows it the same way ("Type mismatch",
// "Overflow").
class ConversionError : public DbError {
public:
    using DbError::DbError;
};

namespace convert {

// True for a text the program accepts as a number: optional blanks around it,
// an optional sign, digits with at most one decimal point, and an optional
// exponent ("12", " -3.5 ", "+.5", "1e3"). An empty text is not a number.
bool isNumeric(const QString& text);

// A 16-bit whole number, rounded half to even. A null value gives 0; a text
// that is not a number throws ConversionError "Type mismatch", a value outside
// -32768..32767 throws ConversionError "Overflow".
qint16 toInt16(const QVariant& value);

// A truth value: a null value gives false, a number is true unless 0, and a
// text may be "True"/"False" (any case) or a number. Anything else throws
// ConversionError "Type mismatch".
bool toBool(const QVariant& value);

// A floating-point number: a null value gives 0, a number is taken as it is,
// a text must pass isNumeric; anything else throws ConversionError
// "Type mismatch".
double toNumber(const QVariant& value);

// A stored number as the user reads it: "10" for 10.00, "2.5" for 2.50
// (PostgreSQL hands NUMERIC back with all its decimals, SQLite without). A
// null value gives "", a value that is not a number its own text.
QString numberText(const QVariant& value);

// True when the text is one or more of the digits 0 to 9 and nothing else
// (no blanks, sign or point).
bool isAllDigits(const QString& text);

}  // namespace convert

// The value helpers are used everywhere under their short names.
using convert::isAllDigits;
using convert::numberText;
using convert::toNumber;
}  // namespace fa
