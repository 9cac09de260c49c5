#include "masters/SystemSettings.h"

#include "core/Decimal.h"
#include "core/RuntimeState.h"
#include "core/ValueConversion.h"
#include "database/procedures/accounts.h"
#include "platform/db/Database.h"
#include "platform/login/UserStore.h"

namespace fa::system_settings {

namespace {

// Two typed series are the same when they are the same whole number, or the
// same text when either is not one.
bool sameSeries(const QString& a, const QString& b) {
    const auto x = Decimal::parseWholeNumber(a);
    const auto y = Decimal::parseWholeNumber(b);
    if (x && y) return *x == *y;
    return a.trimmed() == b.trimmed();
}

// The grid's cells take digits and one point, whatever the workstation's
// locale.
const QLocale kGridLocale = QLocale::c();

// Two salvage values are the same when they are the same number, or the same
// text when either is not a number.
bool sameSalvage(const QString& a, const QString& b) {
    const auto x = Decimal::parse(a, kGridLocale);
    const auto y = Decimal::parse(b, kGridLocale);
    if (x && y) return *x == *y;
    return a.trimmed() == b.trimmed();
}

struct Statement {
    QString sql;
    Params params;
};

// The update of one account code: the salvage value and the tag series, each
// only when it was changed, checked as the account codes window checks them
// (an empty cell is NULL; the series then reads as 0). Rows deactivated since
// the grid was read stay inactive and unchanged. No statement when nothing
// changed; throws ConversionError, naming the account code, for a value its
// column does not take.
std::optional<Statement> accountUpdate(const Database& db, const AccountSeries& account) {
    const QString code = account.code.trimmed();
    const bool salvageChanged = !sameSalvage(account.salvageValue, account.loadedSalvage);
    const bool seriesChanged = !sameSeries(account.propertySeries, account.loadedSeries);
    if (!salvageChanged && !seriesChanged) return std::nullopt;

    const auto bound = [&](const std::optional<Decimal>& value) {
        return value ? value->toVariantForBinding(db.backend()) : QVariant();
    };
    Statement update{{}, {{QStringLiteral(":code"), code}}};
    QStringList sets;
    if (salvageChanged) {
        const QString what = QStringLiteral("Account code %1: the salvage value").arg(code);
        sets << QStringLiteral("SalVal = :salvage");
        update.params.append(
            {QStringLiteral(":salvage"), bound(account_columns::salvageValue(account.salvageValue, what, kGridLocale))});
    }
    if (seriesChanged) {
        const QString what = QStringLiteral("Account code %1: the property series").arg(code);
        sets << QStringLiteral("PropertyCount = :series");
        update.params.append(
            {QStringLiteral(":series"), bound(account_columns::tagSeries(account.propertySeries, what))});
    }
    update.sql = QStringLiteral("UPDATE tbFACategory SET ") + sets.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE CategoryID = :code AND COALESCE(Active, '0') = '1'");
    return update;
}

bool tagFormatChanged(const SaveRequest& request) {
    for (size_t i = 0; i < request.tagSlots.size(); ++i)
        if (request.tagSlots[i].trimmed() != request.loadedTagSlots[i].trimmed()) return true;
    return false;
}

}  // namespace

QVector<ProgramSwitch> loadSwitches() {
    // Numbered switches in numeric order, then the coded ones.
    const RowSet rows = connection().query(
        QStringLiteral("SELECT settingStatus, COALESCE(settingID, '') AS settingID, "
                       "COALESCE(settingName, '') AS settingName FROM tbProgramSetting "
                       "ORDER BY LENGTH(COALESCE(settingID, '')), settingID"));
    QVector<ProgramSwitch> switches;
    switches.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString status = rows.text(i, QStringLiteral("settingStatus")).trimmed();
        const bool on = status == QLatin1String("1") || status.isEmpty();
        switches.append({rows.text(i, QStringLiteral("settingID")), rows.text(i, QStringLiteral("settingName")), on, on});
    }
    return switches;
}

QVector<AccountSeries> loadAccountSeries() {
    const RowSet rows = connection().query(
        QStringLiteral("SELECT CategoryID, Category, SalVal, PropertyCount FROM tbFACategory "
                       "WHERE COALESCE(Active, '0') = '1' ORDER BY CategoryID"));
    QVector<AccountSeries> accounts;
    accounts.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString series = rows.text(i, QStringLiteral("PropertyCount"));
        const QString salvage = numberText(rows.value(i, QStringLiteral("SalVal")));
        accounts.append({rows.text(i, QStringLiteral("CategoryID")), rows.text(i, QStringLiteral("Category")), series,
                         salvage, series, salvage});
    }
    return accounts;
}

QVector<DocumentSeries> loadSequences() {
    const RowSet rows = connection().query(QStringLiteral("SELECT TransName, series FROM tbFALastTransNum"));
    QVector<DocumentSeries> series;
    for (const QString& name : kSeriesNames) {
        DocumentSeries one{name, {}, {}};
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.text(i, QStringLiteral("TransName")).trimmed() != name) continue;
            one.floor = rows.text(i, QStringLiteral("series"));
            one.typed = one.floor;
            break;
        }
        series.append(one);
    }
    return series;
}

TagSlots loadPropTagFormat() {
    const RowSet rows = connection().query(
        QStringLiteral("SELECT ID, SEQUENCE FROM tbFABuildPropTag WHERE COALESCE(ACTIVE, '0') = '1' "
                       "AND SEQUENCE IS NOT NULL ORDER BY SEQUENCE ASC"));
    TagSlots parts;
    for (int i = 0; i < rows.size(); ++i) {
        bool ok = false;
        const int position = rows.text(i, QStringLiteral("SEQUENCE")).trimmed().toInt(&ok);
        if (ok && position >= 0 && position < int(parts.size()))
            parts[size_t(position)] = rows.text(i, QStringLiteral("ID"));
    }
    return parts;
}

bool tagPartExists(const QString& id) {
    if (id.trimmed().isEmpty()) return false;
    return connection()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM tbFABuildPropTag WHERE ID = :id"),
                       {{QStringLiteral(":id"), id.trimmed()}})
               .toLongLong() > 0;
}

SaveResult save(const SaveRequest& request) {
    Database& db = connection();
    // Every typed value is read and checked first: a refusal writes nothing
    // at all.
    QVector<QPair<QString, Decimal>> changedSeries;
    for (const DocumentSeries& s : request.series) {
        if (s.floor.trimmed().isEmpty()) continue;   // no such series to write
        const std::optional<Decimal> typed = Decimal::parseWholeNumber(s.typed);
        if (!typed) return {SaveOutcome::SeriesNotANumber, {}};
        const std::optional<Decimal> floor = Decimal::parseWholeNumber(s.floor);
        if (floor && *typed < *floor) return {SaveOutcome::SeriesBelowFloor, {}};
        if (floor && *typed == *floor) continue;
        try {
            const int box = int(kSeriesNames.indexOf(s.name));
            const QString what = box >= 0 ? kSeriesLabels[box] : s.name;
            changedSeries.append({s.name, checkedForColumn(*typed, what, Sign::NotNegative, 0)});
        } catch (const ConversionError& e) {
            return {SaveOutcome::Refused, e.message()};
        }
    }
    QVector<Statement> accountUpdates;
    try {
        for (const AccountSeries& account : request.accounts)
            if (!account.code.trimmed().isEmpty())
                if (const auto update = accountUpdate(db, account)) accountUpdates.append(*update);
    } catch (const ConversionError& e) {
        return {SaveOutcome::Refused, e.message()};
    }

    try {
        Transaction tx(db);
        for (const ProgramSwitch& sw : request.switches)
            if (sw.on != sw.loadedOn)
                db.exec(QStringLiteral("UPDATE tbProgramSetting SET settingStatus = :status WHERE settingID = :id"),
                    {{QStringLiteral(":status"), sw.on ? QStringLiteral("1") : QStringLiteral("0")},
                     {QStringLiteral(":id"), sw.id}});

        for (const Statement& update : accountUpdates) db.exec(update.sql, update.params);
        if (tagFormatChanged(request)) {
            db.exec(QStringLiteral("UPDATE tbFABuildPropTag SET ACTIVE = '0'"));
            for (int slot = 0; slot < int(request.tagSlots.size()); ++slot) {
                const QString id = request.tagSlots[size_t(slot)].trimmed();
                if (id.isEmpty()) continue;
                db.exec(
                    QStringLiteral("UPDATE tbFABuildPropTag SET SEQUENCE = :position, ACTIVE = '1' WHERE ID = :id"),
                    {{QStringLiteral(":position"), slot}, {QStringLiteral(":id"), id}});
            }
        }

        // Each changed series goes up only from what is stored now: numbers
        // another workstation issued since the window opened are never
        // handed out again.
        try {
            for (const auto& [name, value] : changedSeries) {
                const QVariant series = value.toVariantForBinding(db.backend());
                const qint64 written = db.exec(
                    QStringLiteral("UPDATE tbFALastTransNum SET series = :series "
                                   "WHERE TransName = :name AND series <= :ceiling"),
                    {{QStringLiteral(":series"), series},
                     {QStringLiteral(":name"), name},
                     {QStringLiteral(":ceiling"), series}});
                if (written == 0) return {SaveOutcome::SeriesBelowFloor, {}};
            }
        } catch (const DbError& e) {
            return {SaveOutcome::SeriesFailed, e.message()};
        }
        tx.commit();
    } catch (const DbError& e) {
        return {SaveOutcome::Failed, e.message()};
    }
    return {SaveOutcome::Saved, {}};
}

// ---- Administrator's code ---------------------------------------------------

bool hasAdminPassword() {
    return connection().scalar(QStringLiteral("SELECT COUNT(*) FROM tbFASystemPassword")).toLongLong() > 0;
}

namespace {

QVariant storedAdminCode(Database& db) {
    return db.scalar(QStringLiteral("SELECT PasswordHash FROM tbFASystemPassword WHERE PasswordRow = 1"));
}

}  // namespace

bool adminPasswordMatches(const QString& password) { return !adminCodeUnlockedBy(password).isEmpty(); }

QString adminCodeUnlockedBy(const QString& password) {
    const QVariant stored = storedAdminCode(connection());
    return !stored.isNull() && UserStore::matches(stored.toString(), password) ? stored.toString() : QString();
}

namespace {

// Stores the first code, under the hold of the code's table; false (and
// nothing written) when one is set already.
bool insertFirstCode(Database& db, const QString& hash, const QString& changedBy) {
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFASystemPassword")).toLongLong() > 0) return false;
    db.exec(QStringLiteral("INSERT INTO tbFASystemPassword (PasswordRow, PasswordHash, ChangedBy, ChangedOn) "
                           "VALUES (1, :hash, :by, :at)"),
            {{QStringLiteral(":hash"), hash}, {QStringLiteral(":by"), changedBy}, {QStringLiteral(":at"), db.serverNow()}});
    return true;
}

// Holds the administrator's code (the whole table: the first code has no row
// yet), so that two administrators setting or changing it take turns, and
// reads the employee's standing again under that hold: rights taken away
// while the code was typed, or since the page was unlocked, count.
bool holdCodeAsAdministrator(Database& db, const QString& employeeCode) {
    db.lockForUpdate(QStringLiteral("tbFASystemPassword"));
    return isAdministrator(employeeCode);
}

}  // namespace

bool setFirstAdminPassword(const QString& password, const QString& changedBy, QString* storedHash) {
    Database& db = connection();
    const QString hash = UserStore::hash(password);
    Transaction tx(db);
    // Two administrators setting it at once: the second waits for the first
    // and finds its code.
    db.lockForUpdate(QStringLiteral("tbFASystemPassword"));
    if (!insertFirstCode(db, hash, changedBy)) return false;
    tx.commit();
    if (storedHash) *storedHash = hash;
    return true;
}

bool isAdministrator(const QString& employeeCode) {
    return !connection()
                .query(QStringLiteral("SELECT EmployeeID FROM PASSWORD.TBPASSWORDMAIN WHERE EmployeeID = :employee "
                                      "AND DepartmentID = 'FA' AND right_code1 = 'A' AND right_code2 = 'A'"),
                       {{QStringLiteral(":employee"), employeeCode.trimmed()}})
                .isEmpty();
}

FirstCode setFirstAdminPasswordAs(const QString& password, const QString& employeeCode, QString* storedHash) {
    Database& db = connection();
    const QString hash = UserStore::hash(password);
    Transaction tx(db);
    if (!holdCodeAsAdministrator(db, employeeCode)) return FirstCode::NotAdministrator;
    if (!insertFirstCode(db, hash, employeeCode)) return FirstCode::AlreadySet;
    tx.commit();
    if (storedHash) *storedHash = hash;
    return FirstCode::Set;
}

CodeChange changeAdminPassword(const QString& password, const QString& employeeCode, QString& unlockedWith) {
    Database& db = connection();
    const QString hash = UserStore::hash(password);
    const Params values = {{QStringLiteral(":hash"), hash},
                           {QStringLiteral(":by"), employeeCode},
                           {QStringLiteral(":at"), db.serverNow()}};
    Transaction tx(db);
    if (!holdCodeAsAdministrator(db, employeeCode)) return CodeChange::NotAdministrator;
    // Two administrators changing it at once: the second waits for the
    // first and finds a code other than the one its page was unlocked with.
    const QVariant stored = storedAdminCode(db);
    if (stored.isNull() || stored.toString() != unlockedWith) return CodeChange::ChangedMeanwhile;
    db.exec(QStringLiteral("UPDATE tbFASystemPassword SET PasswordHash = :hash, ChangedBy = :by, ChangedOn = :at "
                           "WHERE PasswordRow = 1"),
            values);
    tx.commit();
    unlockedWith = hash;
    return CodeChange::Changed;
}

}  // namespace fa::system_settings
