#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "platform/ui/Ui.h"

namespace fa {

// What the acknowledgement window checks before it stores a posting or an
// edit: the boxes of its detail page as they stand.
struct AcknowledgementEntry {
    QString action;           // "POST" or another mode
    QString itemId;
    QString deptId;
    QString empId;
    QString life;
    QString accountId;
    QString accountName;
    QString propertyNumber;
    QString unitCost;
    QString dateAcquired;     // the date box's text, "_" where unfilled
    bool dateAcquiredTyped = false;   // the clerk typed it (manual posting): no receiving report gave it
    QString warrantyStart;    // the same for the other date boxes
    QString warrantyEnd;
    QString retirementDate;
    bool retired = false;     // "Retired" ticked: its date box must hold a date
    QString receivingNumber;
    QString salvage;
    QString recordNumber;
    bool nonDepreciable = false;
    bool requireReceivingNumber = false;   // program setting 23
};

// The first check that fails: its message, icon and title, and the field
// (object name) that gets the focus, empty when it stays where it is.
struct ValidationFailure {
    enum class Title { WindowCaption, Named };
    QString message;
    ui::Icon icon = ui::Icon::Critical;
    Title titleKind = Title::WindowCaption;
    QString title;            // with Title::Named
    QString focus;
};

// The refusal of a property number another register row carries.
ValidationFailure propertyNumberTakenFailure(const QString& propertyNumber);

// Runs the checks in order and answers the first failure, none when the
// entry may be stored. `propertyNumberTaken` answers whether another register
// row carries the property number; its errors reach the caller.
std::optional<ValidationFailure> validateAcknowledgement(const AcknowledgementEntry& entry,
                                                         const std::function<bool()>& propertyNumberTaken);

}  // namespace fa
