#pragma once
#include <QLocale>
#include <QString>
#include <optional>

#include "core/Decimal.h"

// The numbers of an account code as its procedures store them, for the
// procedures and for a window that checks a field before it saves.
namespace fa::account_columns {

// The useful life (Life, NUMERIC(9,2)) and the salvage value (SalVal,
// NUMERIC(18,4)) as typed (in `locale`'s form), rounded at their column's
// scale; no value for a blank text. Throws ConversionError naming the field
// (`what`) for a text that is no number ("Useful life 'x' is not a number."),
// a value below zero ("Salvage value must not be negative.") or one too large
// for the column on either backend ("Useful life 10000000.00 is out of
// range."), so both backends refuse alike.
std::optional<Decimal> usefulLife(const QString& typed);
std::optional<Decimal> salvageValue(const QString& typed, const QString& what = QStringLiteral("Salvage value"),
                                    const QLocale& locale = QLocale());

// The tag series (PropertyCount, the last tag number drawn for the class) as
// typed: a whole number; no value for a blank text. Throws ConversionError
// naming it for a text that is no whole number ("Tag series '1.5' is not a
// whole number."), a value below zero ("Tag series must not be negative.")
// or one beyond what both backends keep ("Tag series 1000000000000000 is out
// of range.").
std::optional<Decimal> tagSeries(const QString& typed, const QString& what = QStringLiteral("Tag series"));

}  // namespace fa::account_columns
