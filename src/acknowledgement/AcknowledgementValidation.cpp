#include "acknowledgement/AcknowledgementValidation.h"

#include <QDate>
#include <QLocale>

#include "acknowledgement/AssetRegister.h"
#include "acknowledgement/DepreciationPreview.h"
#include "core/Decimal.h"

namespace fa {

namespace {

using Failure = ValidationFailure;

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// A box read as a number in the workstation's form (thousands separators
// allowed) or plain; none when it is no number.
std::optional<Decimal> number(const QString& text) {
    if (auto d = Decimal::parse(text)) return d;
    return Decimal::parse(text, QLocale::c());
}

Failure error(const QString& message, const QString& focus = {}) {
    return Failure{message, ui::Icon::Critical, Failure::Title::WindowCaption, {}, focus};
}

}  // namespace

ValidationFailure propertyNumberTakenFailure(const QString& propertyNumber) {
    return Failure{QStringLiteral("Property Number : ") + propertyNumber.trimmed() +
                       QStringLiteral(" already exist.\r\n\r\nPlease update property tag sequence at Account "
                                      "Code Build File / Contact IT Department."),
                   ui::Icon::Critical, Failure::Title::Named, QStringLiteral("Validation"), {}};
}

std::optional<ValidationFailure> validateAcknowledgement(const AcknowledgementEntry& e,
                                                         const std::function<bool()>& propertyNumberTaken) {
    // The item code itself: a name typed in a search field of another page
    // names no item.
    if (blank(e.itemId))
        return error(QStringLiteral("Item is Blank please contact RUZ/ADE for assistance."), QStringLiteral("txtItemID"));
    if (blank(e.deptId))
        return error(QStringLiteral("Accountable Dept is Blank please assign a department."), QStringLiteral("txtDeptID"));
    if (blank(e.empId)) return error(QStringLiteral("Accountable Employee is Blank please assign an employee."));
    if (blank(e.life) && !e.nonDepreciable)
        return error(QStringLiteral("Life Span is Blank please assign Life Span in years."));
    // A life that is no number would be stored as nothing.
    if (!blank(e.life) && !number(e.life))
        return Failure{QStringLiteral("Life Span is INVALID"), ui::Icon::Information, Failure::Title::WindowCaption, {},
                       QStringLiteral("txtLife")};
    if (blank(e.accountName) && blank(e.accountId))
        return error(QStringLiteral("Account Code is Blank please assign Account Code."), QStringLiteral("txtAccountID"));
    if (blank(e.propertyNumber))
        return error(QStringLiteral("Property Number is Blank please assign item's property number."),
                     QStringLiteral("txtPropertyNum"));
    if (blank(e.unitCost))
        return error(QStringLiteral("Unit Cost field is left blank. Please fill out cost per unit field."),
                     QStringLiteral("txtUnitCost"));
    const std::optional<Decimal> cost = number(e.unitCost);
    if (!cost) return error(QStringLiteral("Unit Cost is INVALID"), QStringLiteral("txtUnitCost"));
    if (e.dateAcquired.contains(QLatin1Char('_')))
        return error(QStringLiteral("Date Acquired is left blank."), QStringLiteral("dtpDateAcquired"));
    if (!QDate::fromString(e.dateAcquired.trimmed(), QStringLiteral("MM/dd/yyyy")).isValid())
        return error(asset_register::invalidDateMessage(QStringLiteral("Date Acquired")), QStringLiteral("dtpDateAcquired"));
    // The other date boxes may stay unfilled (stored as nothing); a filled
    // one must hold a real date, or the date kept would be erased.
    struct DateBox {
        const QString& text;
        const char* caption;
        const char* name;
    };
    for (const DateBox& box : {DateBox{e.warrantyStart, "Warranty Start", "dtpWarrantyStart"},
                               DateBox{e.warrantyEnd, "Warranty End", "dtpWarrantyEnd"},
                               DateBox{e.retirementDate, "Retirement Date", "dtpRetired"}})
        if (!asset_register::storableDate(box.text))
            return error(asset_register::invalidDateMessage(QLatin1String(box.caption)), QLatin1String(box.name));
    // A retired asset without its retirement date would be stored so.
    if (e.retired && !asset_register::storableDate(e.retirementDate, asset_register::DateNeed::Required))
        return error(asset_register::invalidDateMessage(QStringLiteral("Retirement Date")), QStringLiteral("dtpRetired"));
    if (e.action == QLatin1String("POST")) {
        if (blank(e.receivingNumber) && e.requireReceivingNumber)
            return error(QStringLiteral("Please fill out RR number field."));
        if (propertyNumberTaken && propertyNumberTaken()) return propertyNumberTakenFailure(e.propertyNumber);
    }
    // A salvage value that is no number would be stored as nothing; an empty
    // one becomes 0 when the depreciation is computed.
    std::optional<Decimal> salvage = blank(e.salvage) ? std::optional<Decimal>(Decimal()) : number(e.salvage);
    if (!salvage) return error(QStringLiteral("Salvage Value is INVALID"), QStringLiteral("txtSalval"));
    if (e.nonDepreciable) return std::nullopt;
    if (*number(e.life) <= Decimal())
        return Failure{QStringLiteral("Life Span is INVALID"), ui::Icon::Information, Failure::Title::WindowCaption, {}, {}};
    // The date the asset is fully depreciated, as the posting computes and
    // stores it, must be a date the register can keep.
    const DepreciationFigures figures = computeDepreciation(
        {e.life, e.salvage, e.unitCost, e.dateAcquired, false,
         QDate::fromString(e.dateAcquired.trimmed(), QStringLiteral("MM/dd/yyyy"))});
    if (figures.dateFullyDepreciated && !asset_register::storableDate(*figures.dateFullyDepreciated)) {
        QString message = QStringLiteral("Date Acquired is INVALID. With this Life Span the asset is fully "
                                         "depreciated after 12/31/9999.");
        // Where the date came from a receiving report the clerk cannot
        // change the box: the report is where it is to be corrected. A
        // typed date (manual posting) is corrected in the box.
        const QString report = e.receivingNumber.trimmed();
        if (!e.dateAcquiredTyped && !report.isEmpty())
            message += QStringLiteral(" The Date Acquired comes from the date of receiving report ") + report +
                       QLatin1Char('.');
        return error(message, QStringLiteral("dtpDateAcquired"));
    }
    if (*salvage >= *cost)
        return Failure{QStringLiteral("Invalid Salvage Value. It must be lesser than Unit Cost."), ui::Icon::Warning,
                       Failure::Title::Named, ui::kAppTitle, {}};
    return std::nullopt;
}

}  // namespace fa
