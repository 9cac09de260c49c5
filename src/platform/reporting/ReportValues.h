#pragma once
#include <QLocale>
#include <QString>
#include <QVariant>

// How report cells turn database values into text and numbers. Amounts are
// kept exact: PostgreSQL hands NUMERIC over as its exact text, SQLite as a
// REAL, which is first brought back to the text the user typed (15
// significant digits) so that 2.675 rounds to 2.68 on both backends.
namespace fa::reporting {

// An exact amount in millionths, enough for every NUMERIC scale of the schema.
class ExactAmount {
public:
    static constexpr int kScale = 6;

    ExactAmount() = default;
    // A null, empty or unreadable value is zero; `ok` says whether it was read.
    static ExactAmount fromValue(const QVariant& value, bool* ok = nullptr);
    static ExactAmount fromText(const QString& text, bool* ok = nullptr);

    ExactAmount& operator+=(const ExactAmount& other) { m_units += other.m_units; return *this; }
    bool isZero() const { return m_units == 0; }

    // Rounded half away from zero to `scale` decimals; grouped when a locale
    // is given, plain ("-1234.50") otherwise.
    QString toText(int scale, const QLocale* grouping = nullptr) const;
    double toDouble(int scale) const;

private:
    __int128 m_units = 0;
};

// The locale reports format with: two decimals with grouping, "1,234.50".
const QLocale& reportLocale();

// A stored date or date-time text ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd",
// "mm/dd/yyyy") as a date-time; invalid when it is none of them.
QDateTime readDateTime(const QVariant& value);

}  // namespace fa::reporting
