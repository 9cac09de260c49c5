#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "core/Decimal.h"

namespace fa {

// Straight-line depreciation of one register asset: the one rule every
// depreciation figure of the program comes from (the period rows of the
// depreciation log, the yearly depreciation and book-value reports).
//
// The depreciable amount is the unit cost less the salvage value, spread over
// the life in equal monthly shares. The acquisition month is the first month
// of depreciation; life-year k covers the 12 months from the acquisition
// month on. The share of the life's last month, and so of its last year, is
// whatever remains, so the accumulated depreciation reaches the depreciable
// amount exactly and the book value ends at the salvage value.
class Depreciation {
public:
    // `lifeYears`: the register row's life when above 0, else its account's.
    // `storedMonthly`: the register row's monthly depreciation, used when
    // above 0; otherwise (cost - salvage) / life / 12, rounded to the cent.
    Depreciation(const Decimal& unitCost, const Decimal& salvage, const Decimal& lifeYears,
                 const Decimal& storedMonthly, const QDate& acquired);

    // The register's life when above 0, else the account's (0 when neither).
    static Decimal lifeOf(const Decimal& registerLife, const Decimal& accountLife);

    // Whether there is anything to depreciate: a life, an acquisition date
    // and a depreciable amount above 0.
    bool isDepreciable() const;

    Decimal unitCost() const { return m_cost; }
    Decimal depreciableAmount() const { return m_cost - m_salvage; }
    Decimal monthly() const { return m_monthly; }
    // The life in months: the life in years as a whole number (halves to the
    // even neighbour) times 12.
    int lifeMonths() const { return m_lifeMonths; }
    // The acquisition date, and the day before the life's last anniversary.
    QDate startDate() const { return m_acquired; }
    QDate endDate() const;

    // Months of depreciation up to the end of the month of `day`, counting
    // the acquisition month as the first (0 before it).
    int monthsTo(const QDate& day) const;
    // The calendar-month boundaries from the acquisition date to `day` (the
    // days of the month play no part), from 0 to the life in months.
    int elapsedMonthsTo(const QDate& day) const;
    // After m months: m x monthly, and the whole depreciable amount from the
    // life's last month on (never more).
    Decimal accumulatedAfter(int months) const;
    Decimal bookValueAfter(int months) const { return m_cost - accumulatedAfter(months); }
    // Whether the asset is fully depreciated before month `months` begins.
    bool fullyDepreciatedBefore(int months) const { return isDepreciable() && months - 1 >= m_lifeMonths; }

    // The period figures of this rule in SQL, over a SELECT of assets with
    // the columns UnitCost, SalvageValue, Life (the register's), AccountLife,
    // DepreMonthly and DateAcquired ("yyyy-MM-dd ..."), for the month whose
    // number (year x 12 + month) is bound as :periodMonth. It answers the
    // assets that have a row in that month (as monthsTo, isDepreciable and
    // fullyDepreciatedBefore decide), with every column of `assets` and
    // DeprMonthlyFigure, DeprAccumulatedFigure (accumulatedAfter) and
    // DeprBookValueFigure (bookValueAfter). It reckons in whole cents and
    // hundredths of a year, integers on both backends, so its figures are
    // exactly this class's.
    static QString periodFiguresQuery(const QString& assets);

    // The most life-years a depreciation or book-value row shows.
    static constexpr int kYearColumns = 25;

    // Life-year k (1 = the first): its depreciation and the book value at its
    // end. Years after the life have none. The years of a life add up to the
    // depreciable amount: the last one takes what the others leave.
    std::optional<Decimal> depreciationOfYear(int year) const;
    std::optional<Decimal> bookValueAtEndOfYear(int year) const;

private:
    Decimal m_cost;
    Decimal m_salvage;
    Decimal m_monthly;
    int m_lifeMonths = 0;
    QDate m_acquired;
};

}  // namespace fa
