/*
 * Computes the straight-line depreciation figures for the detail page from box text. Numbers are
 * parsed in the workstation locale or in C form. The date is read as MM/dd/yyyy, and months are
 * counted by calendar boundaries. Each figure is set as soon as it is reached, so a conversion
 * error leaves the earlier figures in place with the reason in error.
 */
#include "acknowledgement/DepreciationPreview.h"

#include <QLocale>

#include "core/Decimal.h"
#include "core/ValueConversion.h"

namespace fa {

namespace {

const QString kTypeMismatch = QStringLiteral("Type mismatch");

// A box read as a number, in the workstation's form (thousands separators
// allowed) or plain.
Decimal number(const QString& text) {
    // The workstation's locale is tried first, so "1,200.50" is accepted. Plain C form follows,
    // and anything else is "Type mismatch".
    if (auto d = Decimal::parse(text)) return *d;
    if (auto d = Decimal::parse(text, QLocale::c())) return *d;
    throw ConversionError(kTypeMismatch);
}

// An amount as a plain number: no grouping, no trailing zeros after the point.
QString plain(const Decimal& amount) {
    QString text = amount.toText();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

}  // namespace

int monthBoundaries(const QDate& from, const QDate& to) {
    // Days are ignored: from 01/31 to 02/01 of the same year gives 1.
    return (to.year() - from.year()) * 12 + (to.month() - from.month());
}

DepreciationFigures computeDepreciation(const DepreciationInputs& in) {
    DepreciationFigures out;
    if (in.nonDepreciable) {
        out.skipped = true;
        return out;
    }
    try {
        const Decimal life = number(in.life);
        if (life.isZero()) {
            out.skipped = true;
            return out;
        }
        // The whole number of years (halves to even) must fit 16 bits, and so
        // must the months made of it.
        const qint16 years = convert::toInt16(life.round(0, Rounding::HalfEven).toText());
        const int months = int(years) * 12;
        if (months > 32767 || months < -32768) throw ConversionError(QStringLiteral("Overflow"));
        out.lifeMonths = QString::number(months);

        QString salvageText = in.salvage;
        if (salvageText.isEmpty()) {
            salvageText = QStringLiteral("0");
            out.salvage = salvageText;
        }

        const QDate acquired = QDate::fromString(in.dateAcquired.trimmed(), QStringLiteral("MM/dd/yyyy"));
        if (!acquired.isValid()) throw ConversionError(kTypeMismatch);
        const QDate fullyDepreciated = acquired.addMonths(months);
        out.dateFullyDepreciated = fullyDepreciated.toString(QStringLiteral("MM/dd/yyyy"));
        out.remainingLifeMonths = QString::number(monthBoundaries(in.today, fullyDepreciated));

        const Decimal cost = number(in.unitCost);
        const Decimal salvage = number(salvageText);
        // The divisor is the typed life times 12, not the rounded months. With cost 12000, salvage
        // 0 and life 5, the monthly figure is 12000 / 60 = 200.00, shown as "200".
        const Decimal monthly = (cost - salvage).divide(life * Decimal(12), 2, Rounding::HalfAwayFromZero);
        out.monthly = plain(monthly);

        const int elapsed = monthBoundaries(acquired, in.today);
        // If the asset was acquired 01/15/2024 and today is 03/01/2025, elapsed is 14 months,
        // giving 200 × 14 = 2800 and a remaining value of 9200.
        const Decimal accumulated = (monthly * Decimal(elapsed)).round(2, Rounding::HalfAwayFromZero);
        out.accumulated = plain(accumulated);

        out.remainingValue = (cost - accumulated).round(0, Rounding::HalfEven).toText();
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what());
        // An exception with no text still reports a reason.
        if (out.error.isEmpty()) out.error = kTypeMismatch;
    }
    return out;
}

}  // namespace fa
