// The account codes (asset classes): the list of the account codes window,
// and its insert and update. Arguments arrive as the window types them; the
// numbers are read and checked here and bound as numbers, a blank one as NULL.
#include "database/procedures/accounts.h"

#include "core/ValueConversion.h"
#include "platform/db/Database.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace account_columns {

namespace {

std::optional<Decimal> checked(const QString& typed, const QString& field, int scale, int precision,
                               const QLocale& locale = QLocale()) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return std::nullopt;
    const std::optional<Decimal> value = Decimal::parse(text, locale);
    if (!value) throw ConversionError(QStringLiteral("%1 '%2' is not a number.").arg(field, text));
    return checkedForColumn(*value, field, Sign::NotNegative, scale, precision);
}

}  // namespace

std::optional<Decimal> usefulLife(const QString& typed) {
    return checked(typed, QStringLiteral("Useful life"), 2, 9);
}

std::optional<Decimal> salvageValue(const QString& typed, const QString& what, const QLocale& locale) {
    return checked(typed, what, 4, kColumnPrecision, locale);
}

std::optional<Decimal> tagSeries(const QString& typed, const QString& what) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return std::nullopt;
    const std::optional<Decimal> value = Decimal::parseWholeNumber(text);
    if (!value) throw ConversionError(QStringLiteral("%1 '%2' is not a whole number.").arg(what, text));
    return checkedForColumn(*value, what, Sign::NotNegative, 0);
}

}  // namespace account_columns

namespace {

// A checked number bound as its backend stores it exactly; no value is NULL.
QVariant numberOrNull(Database& db, const std::optional<Decimal>& value) {
    return value ? value->toVariantForBinding(db.backend()) : QVariant();
}

QString flag(const QString& typed) { return typed.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

// spFA_SearchBuildAccount(text): every account code whose code or name holds
// the text (all for an empty text), by code, with AccountCode, Account, Life
// (0 when none), DepRMode, Active (1 or 0), salval, PropertyCount, note and
// NonDepreciable (1 or 0).
RowSet spFA_SearchBuildAccount(Database& db, const Args& a) {
    const QString text = a.text(0).trimmed();
    QString sql = QStringLiteral(
        "SELECT CategoryID AS AccountCode, Category AS Account, COALESCE(Life, 0) AS Life, DepRMode, "
        "CASE WHEN Active IN ('1', 'True', 'true') THEN 1 ELSE 0 END AS Active, SalVal AS salval, "
        "PropertyCount, Note AS note, CASE WHEN COALESCE(NonDepreciable, 0) <> 0 THEN 1 ELSE 0 END AS NonDepreciable "
        "FROM tbFACategory");
    Params params;
    if (!text.isEmpty()) {
        sql += QStringLiteral(" WHERE FOLDED(CategoryID) LIKE :t%1 OR FOLDED(Category) LIKE :n%1").arg(kLikeEscape);
        params = {{QStringLiteral(":t"), likeContains(folded(text))}, {QStringLiteral(":n"), likeContains(folded(text))}};
    }
    return db.query(sql + QStringLiteral(" ORDER BY CategoryID"), params);
}
REGISTER_PROCEDURE(spFA_SearchBuildAccount);

// spFA_InsertAccountCode(code, name, life, (unused), salvage value, active,
// tag series, note, non-depreciable): a new account code, its code trimmed.
// An existing code is refused by the key.
RowSet spFA_InsertAccountCode(Database& db, const Args& a) {
    db.exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, Active, PropertyCount, Note, "
                           "NonDepreciable) VALUES (:code, :name, :life, :salval, :active, :series, :note, :nondep)"),
            {{QStringLiteral(":code"), a.text(0).trimmed()},
             {QStringLiteral(":name"), a.text(1).trimmed()},
             {QStringLiteral(":life"), numberOrNull(db, account_columns::usefulLife(a.text(2)))},
             {QStringLiteral(":salval"), numberOrNull(db, account_columns::salvageValue(a.text(4)))},
             {QStringLiteral(":active"), flag(a.text(5))},
             {QStringLiteral(":series"), numberOrNull(db, account_columns::tagSeries(a.text(6)))},
             {QStringLiteral(":note"), a.text(7).trimmed()},
             {QStringLiteral(":nondep"), flag(a.text(8)).toInt()}});
    return {};
}
REGISTER_PROCEDURE(spFA_InsertAccountCode);

// spFA_UpdateAccountCode(code, name, life, (unused), active, (unused),
// salvage value, tag series, note, non-depreciable): rewrites the account
// code's row. The tag series is written only when it is sent: a call that
// passes no value in its place (a null, not an empty text) leaves the stored
// series alone, so tags drawn meanwhile by other workstations stay counted.
RowSet spFA_UpdateAccountCode(Database& db, const Args& a) {
    QString sql = QStringLiteral(
        "UPDATE tbFACategory SET Category = :name, Life = :life, Active = :active, SalVal = :salval, Note = :note, "
        "NonDepreciable = :nondep");
    Params params = {{QStringLiteral(":name"), a.text(1).trimmed()},
                     {QStringLiteral(":life"), numberOrNull(db, account_columns::usefulLife(a.text(2)))},
                     {QStringLiteral(":active"), flag(a.text(4))},
                     {QStringLiteral(":salval"), numberOrNull(db, account_columns::salvageValue(a.text(6)))},
                     {QStringLiteral(":note"), a.text(8).trimmed()},
                     {QStringLiteral(":nondep"), flag(a.text(9)).toInt()}};
    if (!a.at(7).isNull()) {
        sql += QStringLiteral(", PropertyCount = :series");
        params.append({QStringLiteral(":series"), numberOrNull(db, account_columns::tagSeries(a.text(7)))});
    }
    params.append({QStringLiteral(":code"), a.text(0).trimmed()});
    db.exec(sql + QStringLiteral(" WHERE CategoryID = :code"), params);
    return {};
}
REGISTER_PROCEDURE(spFA_UpdateAccountCode);

}  // namespace fa
