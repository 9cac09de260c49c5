#pragma once
#include <QLocale>
#include <QString>
#include <QVariant>
#include <compare>
#include <concepts>
#include <optional>

#include "platform/db/Database.h"

namespace fa {

// How a value is brought to fewer decimals when it lies exactly halfway:
// 2.345 gives 2.35 and -2.345 gives -2.35 away from zero, 2.34 and -2.34 to even.
enum class Rounding { HalfAwayFromZero, HalfEven };

// An exact decimal amount or quantity: a whole number of units of 10^-scale
// (1234.50 is 123450 at scale 2). Amounts are carried in this form from the
// keyboard or the database to the database or the screen, never as floating
// point, so a total is the same to the cent on SQLite and PostgreSQL.
//
// Up to 38 digits in all and 30 after the point. An operation whose answer
// does not fit throws ConversionError "Overflow"; an answer is never cut
// short or wrapped round. Parsing answers no value for a text that is not a
// number or does not fit.
class Decimal {
public:
    static constexpr int kMaxScale = 30;
    // The significant digits a double keeps exactly (DBL_DIG), and so the
    // most a column keeps alike on SQLite and PostgreSQL.
    static constexpr int kExactDigits = 15;

    Decimal() = default;  // 0
    template <std::integral T>
    explicit Decimal(T whole) : m_units(whole) {}
    // units / 10^scale: fromUnits(123450, 2) is 1234.50.
    static Decimal fromUnits(qint64 units, int scale);

    // A number as typed at the workstation, in the locale's form: optional
    // blanks around it, a sign, the group separator between groups of three
    // digits, the decimal separator ("1,250.00", "-3.5", "  12 "). The value
    // keeps the decimals typed. No value for anything else ("12,50" in a
    // locale that groups with commas is refused, not read as 1250).
    static std::optional<Decimal> parse(const QString& typed, const QLocale& locale = QLocale());
    // A whole number as typed into a counter's box, in the plain form
    // whatever the locale: "12", " 12 ", also "12." or "12.0"; at scale 0.
    // No value for anything else ("12.5", "", "x").
    static std::optional<Decimal> parseWholeNumber(const QString& typed);

    // A value read from the database, rounded at the column's scale: exact
    // text from PostgreSQL, a whole number or floating point from SQLite (read
    // through the shortest text that gives back the same double, so 2.675
    // stored is 2.675, not 2.67499999...). NULL gives 0. Throws
    // ConversionError "Type mismatch" for a value that is not a number and
    // "Overflow" for one that does not fit.
    static Decimal fromDatabase(const QVariant& value, int scale,
                                Rounding mode = Rounding::HalfAwayFromZero);

    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }

    // The value at exactly `scale` decimals: rounded when it had more,
    // padded with zeros when it had fewer.
    Decimal round(int scale, Rounding mode = Rounding::HalfAwayFromZero) const;

    // Exact. A sum or difference has the larger scale of the two, a product
    // the sum of the scales (round it at the column's scale before binding).
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    // The quotient rounded at `scale` (a monthly share is amount / months at
    // the amount's scale). Throws ConversionError "Division by zero".
    Decimal divide(const Decimal& divisor, int scale, Rounding mode = Rounding::HalfAwayFromZero) const;

    // By value: 1.5 equals 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

    // Plain text at the value's scale, for binding and logs: "-1234.50".
    QString toText() const;
    // The value to bind to a NUMERIC column. PostgreSQL gets the exact text.
    // SQLite keeps a NUMERIC with decimals as a double whatever is bound, so
    // it gets the nearest double (a whole value goes as an integer and is
    // stored exactly); reading it back with fromDatabase at the same scale
    // gives this value again. A value with more significant digits than a
    // double keeps (about fifteen) throws ConversionError "Overflow" on SQLite
    // rather than being stored as another amount.
    QVariant toVariantForBinding(Backend backend) const;
    // Whether the value, rounded at `scale`, fits a NUMERIC(precision, scale)
    // column on both backends: at most min(precision, kExactDigits) - scale
    // digits before the point. PostgreSQL refuses more than precision digits;
    // SQLite keeps a NUMERIC with decimals as a double, which gives back
    // exactly every decimal of up to kExactDigits significant digits and no
    // more (9999999999999999.99 would come back as another amount). So a
    // NUMERIC(18,2) column takes up to 9999999999999.99 on both.
    bool fitsColumn(int precision, int scale) const;
    // For display in the default locale: rounded half away from zero at
    // `decimals`, with the locale's group separator when `grouping`
    // ("1,234.50"). A value that rounds to zero shows without a sign.
    QString format(int decimals = 2, bool grouping = true) const;

private:
    __int128 m_units = 0;
    int m_scale = 0;
};

// The checks a save applies to a quantity or amount before it binds it,
// whichever window or caller hands the value over.
enum class Sign { Any, NotNegative, Positive };
// Most money and quantity columns are NUMERIC(18, scale).
inline constexpr int kColumnPrecision = 18;
// The value rounded at `scale`; throws ConversionError naming `what` when it
// has the wrong sign ("Quantity must be greater than zero (0).", "Unit Cost
// must not be negative.") or does not fit NUMERIC(precision, scale) on both
// backends (fitsColumn: "Net 10000000000000.00 is out of range.").
Decimal checkedForColumn(const Decimal& value, const QString& what, Sign sign, int scale,
                         int precision = kColumnPrecision);

// SQL for the sum of a NUMERIC column rounded at its scale, the same text on
// both backends: roundedSum("Amount", 2) is
// "ROUND(CAST(SUM(Amount) AS NUMERIC), 2)". Read the answer with
// Decimal::fromDatabase at the same scale (a sum of no rows is NULL, read as
// 0). The column is the program's own name, never typed text: anything but a
// plain or table-qualified column name throws DbError.
QString roundedSum(const QString& column, int scale);

}  // namespace fa
