#pragma once
#include <QString>
#include <optional>

#include "core/ValueConversion.h"
#include "platform/db/RowSet.h"

namespace fa {

class Database;

// The account codes (tbFACategory) as the account codes window keeps them,
// through the account-code procedures.
namespace account_codes {

// What the entry page holds when Save is pressed, texts as typed.
struct AccountEntry {
    QString code;
    QString name;
    QString life;
    QString salvageValue;
    QString note;
    bool active = true;
    bool nonDepreciable = false;
    // The tag series to store; none leaves the stored series alone (an edit
    // stores it only when the user changed it after a confirmed re-check).
    std::optional<QString> tagSeries;
};

// The number boxes of the entry page.
enum class AmountField { Life, SalvageValue, TagSeries };

// A useful life, salvage value or tag series the save refuses, with the box
// it came from: a text that is no number, a value below zero, or one too
// large for its column. Nothing is stored.
class AmountRefused : public ConversionError {
public:
    AmountRefused(AmountField field, const QString& message) : ConversionError(message), field(field) {}
    AmountField field;
};

// Every account code, as the list shows them.
RowSet list(Database& db);

// Whether an account code is stored under the code (trimmed).
bool exists(Database& db, const QString& code);

// A new account code, its code trimmed. Throws AmountRefused before
// anything is written when the life, the salvage value or the tag series
// will not be stored.
void insert(Database& db, const AccountEntry& entry);

// Rewrites the account code of entry.code; throws AmountRefused as insert.
void update(Database& db, const AccountEntry& entry);

}  // namespace account_codes
}  // namespace fa
