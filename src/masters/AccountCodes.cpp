/*
 * Reads and saves account codes through database calls. list runs the search procedure, and exists
 * queries tbFACategory by the trimmed code. insert and update validate the entry before calling
 * their procedure. checkAmounts runs each number through its account_columns reader and turns a
 * ConversionError into AmountRefused naming the box, so nothing is written when a number is
 * refused.
 */
#include "masters/AccountCodes.h"

#include "core/CodeCheck.h"
#include "database/procedures/accounts.h"
#include "platform/db/Database.h"

namespace fa::account_codes {

namespace {

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The procedures check the numbers again for every caller; here a refusal
// learns which box it came from.
void checkAmounts(const AccountEntry& e) {
    // Runs one reader and rethrows its ConversionError as AmountRefused for `field`.
    const auto check = [](AmountField field, const auto& read) {
        try {
            read();
        } catch (const ConversionError& error) {
            throw AmountRefused(field, error.message());
        }
    };
    check(AmountField::Life, [&] { account_columns::usefulLife(e.life); });
    check(AmountField::SalvageValue, [&] { account_columns::salvageValue(e.salvageValue); });
    // The tag series is checked only when the entry carries one.
    if (e.tagSeries) check(AmountField::TagSeries, [&] { account_columns::tagSeries(*e.tagSeries); });
}

}  // namespace

RowSet list(Database& db) { return db.call(QStringLiteral("spFA_SearchBuildAccount"), {QString()}); }

bool exists(Database& db, const QString& code) {
    return !db.query(QStringLiteral("SELECT CategoryID FROM tbFACategory WHERE CategoryID = :c"),
                     {{QStringLiteral(":c"), code.trimmed()}})
                .isEmpty();
}

void insert(Database& db, const AccountEntry& e) {
    checkedCode(e.code, QStringLiteral("Account code"));
    checkAmounts(e);
    // Without a tag series, insert sends empty text, while update sends a null value in that
    // place.
    db.call(QStringLiteral("spFA_InsertAccountCode"),
            {e.code.trimmed(), e.name.trimmed(), e.life.trimmed(), QString(), e.salvageValue.trimmed(), flag(e.active),
             e.tagSeries.value_or(QString()).trimmed(), e.note.trimmed(), flag(e.nonDepreciable)});
}

void update(Database& db, const AccountEntry& e) {
    checkAmounts(e);
    // The name goes as typed (trimmed): it is a name, never a number.
    db.call(QStringLiteral("spFA_UpdateAccountCode"),
            {e.code.trimmed(), e.name.trimmed(), e.life.trimmed(), QString(), flag(e.active), QString(),
             e.salvageValue.trimmed(), e.tagSeries ? QVariant(e.tagSeries->trimmed()) : QVariant(), e.note.trimmed(),
             flag(e.nonDepreciable)});
}

}  // namespace fa::account_codes
