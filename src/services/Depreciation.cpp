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

QString Depreciation::periodFiguresQuery(const QString& assets) {
    // Amounts in cents and lives in hundredths of a year, as integers:
    // integer arithmetic is exact and alike on both backends, where SQLite
    // would reckon NUMERIC in floating point.
    // Each step is a subquery the planners keep as it is (an OFFSET does
    // that on both backends), so its figures are computed once a row rather
    // than inlined wherever the next step names them.
    const auto step = [](const QString& select) {
        return QStringLiteral("(") + select + QStringLiteral(" LIMIT 9223372036854775807 OFFSET 0)");
    };
    const auto hundredths = [](const char* column) {
        return QStringLiteral("CAST(ROUND(COALESCE(s.%1, 0) * 100) AS BIGINT)").arg(QLatin1String(column));
    };
    // The months from the acquisition month to the period's, counting both
    // (monthsTo); a date not stored as "yyyy-MM-dd" gives none.
    const QString months = QStringLiteral(
        "CASE WHEN SUBSTR(s.DateAcquired, 5, 1) = '-' AND SUBSTR(s.DateAcquired, 8, 1) = '-' "
        "THEN :periodMonth - CAST(SUBSTR(s.DateAcquired, 1, 4) AS INTEGER) * 12 "
        "- CAST(SUBSTR(s.DateAcquired, 6, 2) AS INTEGER) + 1 ELSE 0 END");
    const QString amounts =
        QStringLiteral("SELECT s.*, %1 AS dp_cost, %2 AS dp_salvage, %3 AS dp_stored, "
                       // lifeOf: the register's life when above 0, else the account's.
                       "CASE WHEN %4 > 0 THEN %4 WHEN %5 > 0 THEN %5 ELSE 0 END AS dp_life, %6 AS dp_months "
                       "FROM %7 s")
            .arg(hundredths("UnitCost"), hundredths("SalvageValue"), hundredths("DepreMonthly"), hundredths("Life"),
                 hundredths("AccountLife"), months, step(assets));
    const QString rates = QStringLiteral(
        "SELECT t.*, t.dp_cost - t.dp_salvage AS dp_whole, "
        // lifeMonths: whole years, halves to the even neighbour, times 12.
        "12 * (t.dp_life / 100 + CASE WHEN t.dp_life % 100 > 50 "
        "OR (t.dp_life % 100 = 50 AND (t.dp_life / 100) % 2 = 1) THEN 1 ELSE 0 END) AS dp_life_months, "
        // monthly: the stored figure when above 0, else (cost - salvage) /
        // life / 12 to the cent, halves away from zero (only a positive
        // amount is ever depreciated).
        "CASE WHEN t.dp_stored > 0 THEN t.dp_stored "
        "WHEN t.dp_life > 0 THEN (200 * (t.dp_cost - t.dp_salvage) + 12 * t.dp_life) / (24 * t.dp_life) "
        "ELSE 0 END AS dp_monthly FROM ") + step(amounts) + QStringLiteral(" t");
    // accumulatedAfter: months x monthly, never more than the whole amount,
    // and the whole amount from the life's last month on.
    const QString accumulated = QStringLiteral(
        "SELECT r.*, CASE WHEN r.dp_months >= r.dp_life_months OR r.dp_monthly * r.dp_months > r.dp_whole "
        "THEN r.dp_whole ELSE r.dp_monthly * r.dp_months END AS dp_accumulated FROM ") + step(rates) +
        QStringLiteral(" r WHERE r.dp_life_months > 0 AND r.dp_whole > 0 AND r.dp_months > 0 "
                       "AND r.dp_months - 1 < r.dp_life_months");
    return QStringLiteral("SELECT u.*, u.dp_monthly / 100.0 AS DeprMonthlyFigure, "
                          "u.dp_accumulated / 100.0 AS DeprAccumulatedFigure, "
                          "(u.dp_cost - u.dp_accumulated) / 100.0 AS DeprBookValueFigure FROM ") +
           step(accumulated) + QStringLiteral(" u");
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
                                              setPeriodDepreciationQuery(&Depreciation::periodFiguresQuery),
                                              setAssetDepreciationRule(&assetFigures), true);

}  // namespace

}  // namespace fa
