#pragma once
#include <QDate>
#include <QVector>
#include <optional>

#include "core/Decimal.h"

namespace fa {

// What the period procedure of the depreciation log reads of one register
// asset, and the figures it stores for one period.
struct DepreciableAsset {
    Decimal unitCost;
    Decimal salvage;
    Decimal registerLife;
    Decimal accountLife;
    Decimal storedMonthly;
    QDate acquired;
};

struct PeriodDepreciation {
    Decimal monthly;
    Decimal accumulated;
    Decimal bookValue;
};

// The figures of an asset at the end of a period; none when it has no row in
// that period (not acquired yet, nothing to depreciate, already fully
// depreciated). The depreciation rule of the services installs itself here
// when the program loads, so the log and every report compute alike.
using PeriodDepreciationRule = std::optional<PeriodDepreciation> (*)(const DepreciableAsset&, const QDate& periodEnd);
void setPeriodDepreciationRule(PeriodDepreciationRule rule);
// The rule installed; none before the services load.
PeriodDepreciationRule periodDepreciationRule();

// The same rule as SQL, so a whole period is written by one statement on the
// server. Given a SELECT of assets (its columns include UnitCost,
// SalvageValue, Life, AccountLife, DepreMonthly and DateAcquired), it answers
// a SELECT of the assets that have a row in the period whose month number
// (year x 12 + month) is bound as :periodMonth: every column of the given
// SELECT, and DeprMonthlyFigure, DeprAccumulatedFigure, DeprBookValueFigure.
// The services install it beside the rule; a test holds the two equal.
using PeriodDepreciationQuery = QString (*)(const QString& assets);
void setPeriodDepreciationQuery(PeriodDepreciationQuery query);
PeriodDepreciationQuery periodDepreciationQuery();

// The figures of one asset (one unit) for the depreciation and book-value
// searches and the asset depreciation details.
struct AssetDepreciationFigures {
    bool depreciable = false;
    int lifeMonths = 0;
    Decimal monthly;
    Decimal yearly;          // a full year's depreciation (the first year's)
    QDate startDate;
    QDate endDate;
    // Years 1 to 25 of the life: the depreciation of each and the book value
    // at its end; none for the years after the life.
    QVector<std::optional<Decimal>> yearDepreciation;
    QVector<std::optional<Decimal>> yearBookValue;
    // At the day asked for: the calendar months elapsed since acquisition
    // (at most the life) and the depreciation accumulated in them.
    int elapsedMonths = 0;
    Decimal accumulated;
};
using AssetDepreciationRule = AssetDepreciationFigures (*)(const DepreciableAsset&, const QDate& asOf);
void setAssetDepreciationRule(AssetDepreciationRule rule);
AssetDepreciationRule assetDepreciationRule();

}  // namespace fa
