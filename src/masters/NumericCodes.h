#pragma once
#include <QString>

namespace fa {
class Database;

// Codes of the master files that are whole numbers held as text: the next one
// is the highest stored code made only of digits, plus one ("1" when there is
// none). A stored code with any other character (a section "ICU") is not a
// number and is left out. The numbers have no size limit: they are counted as
// digits, never in a machine integer.
QString nextNumericCode(Database& db, const QString& table, const QString& column);

// The whole number written in `digits`, plus one, without leading zeros.
QString incrementDigits(const QString& digits);

}  // namespace fa
