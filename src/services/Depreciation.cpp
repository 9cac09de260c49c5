#include "services/Depreciation.h"

#include <algorithm>

#include "database/procedures/reports.h"

namespace fa {

namespace {

// The whole number of a life in years, halves to the even neighbour.
int wholeYears(const Decimal& years) {
    const Decimal whole = years.round(0, Rounding::HalfEven);
    return whole.toText().toInt();
}

}  // namespace

Depreciation::Depreciation(const Decimal& unitCost, const Decimal& salvage, const Decimal& lifeYears,
                           const Decimal& storedMonthly, const QDate& acquired)
    : m_cost(unitCost), m_salvage(salvage), m_acquired(acquired) {
    if (lifeYears > Decimal(0)) m_lifeMonths = std::max(0, wholeYears(lifeYears) * 12);
    if (storedMonthly > Decimal(0))
        m_monthly = storedMonthly;
    else if (lifeYears > Decimal(0))
        m_monthly = depreciableAmount().divide(lifeYears * Decimal(12), 2);
    else
        m_monthly = Decimal(0).round(2);
}

Decimal Depreciation::lifeOf(const Decimal& registerLife, const Decimal& accountLife) {
    if (registerLife > Decimal(0)) return registerLife;
    if (accountLife > Decimal(0)) return accountLife;
    return Decimal(0);
}

bool Depreciation::isDepreciable() const {
    return m_lifeMonths > 0 && m_acquired.isValid() && depreciableAmount() > Decimal(0);
}

QDate Depreciation::endDate() const {
    if (!m_acquired.isValid() || m_lifeMonths <= 0) return {};
    return m_acquired.addMonths(m_lifeMonths).addDays(-1);
}

int Depreciation::monthsTo(const QDate& day) const {
    if (!m_acquired.isValid() || !day.isValid()) return 0;
    const int months = (day.year() - m_acquired.year()) * 12 + (day.month() - m_acquired.month()) + 1;
    return std::max(0, months);
}

int Depreciation::elapsedMonthsTo(const QDate& day) const {
    if (!m_acquired.isValid() || !day.isValid()) return 0;
    const int months = (day.year() - m_acquired.year()) * 12 + (day.month() - m_acquired.month());
    return std::clamp(months, 0, std::max(0, m_lifeMonths));
}

Decimal Depreciation::accumulatedAfter(int months) const {
    if (!isDepreciable() || months <= 0) return Decimal(0).round(2);
    const Decimal whole = depreciableAmount();
    if (months >= m_lifeMonths) return whole;
    const Decimal share = m_monthly * Decimal(months);
    return share > whole ? whole : share;
}

std::optional<Decimal> Depreciation::depreciationOfYear(int year) const {
    if (!isDepreciable() || year < 1 || (year - 1) * 12 >= m_lifeMonths) return std::nullopt;
    return accumulatedAfter(year * 12) - accumulatedAfter((year - 1) * 12);
}

std::optional<Decimal> Depreciation::bookValueAtEndOfYear(int year) const {
    if (!isDepreciable() || year < 1 || (year - 1) * 12 >= m_lifeMonths) return std::nullopt;
    return bookValueAfter(year * 12);
}

namespace {

// The figures of one asset for the depreciation log's period rows.
std::optional<PeriodDepreciation> periodFigures(const DepreciableAsset& asset, const QDate& periodEnd) {
    const Depreciation rule(asset.unitCost, asset.salvage, Depreciation::lifeOf(asset.registerLife, asset.accountLife),
                            asset.storedMonthly, asset.acquired);
    const int months = rule.monthsTo(periodEnd);
    if (!rule.isDepreciable() || months <= 0 || rule.fullyDepreciatedBefore(months)) return std::nullopt;
    return PeriodDepreciation{rule.monthly(), rule.accumulatedAfter(months), rule.bookValueAfter(months)};
}

// The figures of one asset for the depreciation and book-value searches and
// the asset depreciation details.
AssetDepreciationFigures assetFigures(const DepreciableAsset& asset, const QDate& asOf) {
    const Depreciation rule(asset.unitCost, asset.salvage, Depreciation::lifeOf(asset.registerLife, asset.accountLife),
                            asset.storedMonthly, asset.acquired);
    AssetDepreciationFigures f;
    f.depreciable = rule.isDepreciable();
    f.lifeMonths = rule.lifeMonths();
    f.monthly = f.depreciable ? rule.monthly() : Decimal(0).round(2);
    f.yearly = f.depreciable ? rule.accumulatedAfter(std::min(12, f.lifeMonths)) : Decimal(0).round(2);
    f.startDate = rule.startDate();
    f.endDate = rule.endDate();
    for (int year = 1; year <= Depreciation::kYearColumns; ++year) {
        f.yearDepreciation.append(rule.depreciationOfYear(year));
        f.yearBookValue.append(rule.bookValueAtEndOfYear(year));
    }
    f.elapsedMonths = rule.elapsedMonthsTo(asOf);
    f.accumulated = rule.accumulatedAfter(f.elapsedMonths);
    return f;
}

[[maybe_unused]] const bool kRuleInstalled = (setPeriodDepreciationRule(&periodFigures),
                                              setAssetDepreciationRule(&assetFigures), true);

}  // namespace

}  // namespace fa
