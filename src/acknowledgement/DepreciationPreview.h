#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace fa {

// The straight-line depreciation the acknowledgement window shows for the
// asset on its detail page: life in months, the date it is fully
// depreciated, the months left, the monthly depreciation, the depreciation
// accumulated up to today and the value that remains. Computed from the
// boxes as the user sees them: numbers in the workstation's form, the date
// "mm/dd/yyyy".
struct DepreciationInputs {
    QString life;           // years, as typed (may be fractional)
    QString salvage;        // an empty box counts as "0"
    QString unitCost;
    QString dateAcquired;   // the date box's text, "_" where unfilled
    bool nonDepreciable = false;
    QDate today;            // the server date of the run
};

struct DepreciationFigures {
    // No figures: a non-depreciable account or a life of 0. The boxes are
    // emptied, so no figure of an earlier unit stays to be stored.
    bool skipped = false;
    // The salvage box's new text when it was empty ("0").
    std::optional<QString> salvage;
    // Each figure, as the box shows it; unset when it was not reached.
    std::optional<QString> lifeMonths;
    std::optional<QString> dateFullyDepreciated;
    std::optional<QString> remainingLifeMonths;
    std::optional<QString> monthly;
    std::optional<QString> accumulated;
    std::optional<QString> remainingValue;
    // Why the computation stopped ("Type mismatch", "Overflow"); empty
    // when it ran to the end or was skipped. The figures reached before stay.
    QString error;
};

DepreciationFigures computeDepreciation(const DepreciationInputs& in);

// Whole calendar months from `from` to `to`, the days playing no part
// (negative when `to` is earlier).
int monthBoundaries(const QDate& from, const QDate& to);

}  // namespace fa
