#include "masters/AccountCodes.h"

#include "platform/db/Database.h"

namespace fa::account_codes {

namespace {

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

RowSet list(Database& db) { return db.call(QStringLiteral("spFA_SearchBuildAccount"), {QString()}); }

bool exists(Database& db, const QString& code) {
    return !db.query(QStringLiteral("SELECT CategoryID FROM tbFACategory WHERE CategoryID = :c"),
                     {{QStringLiteral(":c"), code.trimmed()}})
                .isEmpty();
}

void insert(Database& db, const AccountEntry& e) {
    db.call(QStringLiteral("spFA_InsertAccountCode"),
            {e.code.trimmed(), e.name.trimmed(), e.life.trimmed(), QString(), e.salvageValue.trimmed(), flag(e.active),
             e.tagSeries.value_or(QString()).trimmed(), e.note.trimmed(), flag(e.nonDepreciable)});
}

void update(Database& db, const AccountEntry& e) {
    // The name goes as typed (trimmed): it is a name, never a number.
    db.call(QStringLiteral("spFA_UpdateAccountCode"),
            {e.code.trimmed(), e.name.trimmed(), e.life.trimmed(), QString(), flag(e.active), QString(),
             e.salvageValue.trimmed(), e.tagSeries ? QVariant(e.tagSeries->trimmed()) : QVariant(), e.note.trimmed(),
             flag(e.nonDepreciable)});
}

}  // namespace fa::account_codes
