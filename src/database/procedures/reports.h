#pragma once
#include <QDate>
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

}  // namespace fa
