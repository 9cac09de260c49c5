// Procedures of the main window's reports.
#include "database/procedures/reports.h"

#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

PeriodDepreciationRule gRule = nullptr;

// "yyyyMM" to the last day of that month; invalid for anything else.
QDate periodEnd(const QString& period) {
    if (period.size() != 6) return {};
    bool yearOk = false, monthOk = false;
    const int year = period.left(4).toInt(&yearOk);
    const int month = period.mid(4, 2).toInt(&monthOk);
    if (!yearOk || !monthOk || month < 1 || month > 12) return {};
    const QDate first(year, month, 1);
    return first.addMonths(1).addDays(-1);
}

}  // namespace

void setPeriodDepreciationRule(PeriodDepreciationRule rule) { gRule = rule; }
PeriodDepreciationRule periodDepreciationRule() { return gRule; }

// Adds the depreciation rows of one period (yyyyMM) to tbFADepreciationLogs:
// one row for each posted, depreciable register asset acquired by the end of
// the period and not yet fully depreciated before it. A period that has rows
// already is left as it is, so history is never rewritten; the whole period
// is written in one transaction, and a row another workstation wrote in the
// meantime is kept (ON CONFLICT ... DO NOTHING), so a period is never doubled.
RowSet spFA_Report_MonthlyDepreciation(Database& db, const Args& a) {
    const QString period = a.text(0).trimmed();
    const QDate end = periodEnd(period);
    if (!end.isValid()) throw DbError(QStringLiteral("Invalid depreciation period '%1'.").arg(period));
    if (!gRule) throw DbError(QStringLiteral("No depreciation rule is installed."));

    Transaction tx(db);
    const bool generated = !db.query(QStringLiteral("SELECT 1 FROM tbFADepreciationLogs WHERE period = :p LIMIT 1"),
                                     {{QStringLiteral(":p"), period}})
                                .isEmpty();
    if (generated) {
        tx.commit();
        return {};
    }
    const RowSet assets = db.query(
        QStringLiteral("SELECT a.RecordNumber, a.PropNum, a.ItemID, a.AccountCode, a.DeptID, a.UnitCost, "
                       "a.SalvageValue, a.Life, a.DepreMonthly, a.DateAcquired, c.Life AS AccountLife "
                       "FROM tbFAAssetManager a "
                       "LEFT JOIN tbFACategory c ON c.CategoryID = a.AccountCode "
                       "WHERE a.Posted = 1 AND COALESCE(a.Cancelled, 0) = 0 "
                       "AND COALESCE(a.TransType, '') <> 'RET' "
                       "AND COALESCE(c.NonDepreciable, 0) = 0 "
                       "AND a.DateAcquired IS NOT NULL AND a.DateAcquired < :next "
                       "ORDER BY a.RecordNumber"),
        {{QStringLiteral(":next"), datetext::nextDayStored(end)}});
    const QString now = db.serverNow();
    const Backend backend = db.backend();
    for (int i = 0; i < assets.size(); ++i) {
        DepreciableAsset asset;
        asset.unitCost = Decimal::fromDatabase(assets.value(i, QStringLiteral("UnitCost")), 2);
        asset.salvage = Decimal::fromDatabase(assets.value(i, QStringLiteral("SalvageValue")), 2);
        asset.registerLife = Decimal::fromDatabase(assets.value(i, QStringLiteral("Life")), 2);
        asset.accountLife = Decimal::fromDatabase(assets.value(i, QStringLiteral("AccountLife")), 2);
        asset.storedMonthly = Decimal::fromDatabase(assets.value(i, QStringLiteral("DepreMonthly")), 2);
        asset.acquired = datetext::parseDate(assets.text(i, QStringLiteral("DateAcquired")));
        const std::optional<PeriodDepreciation> figures = gRule(asset, end);
        if (!figures) continue;
        db.exec(QStringLiteral("INSERT INTO tbFADepreciationLogs (RecordNumber, period, PropNum, ItemID, AccountCode, "
                               "DeptID, UnitCost, SalvageValue, DepreMonthly, AccumulatedDepre, BookValue, TransDate) "
                               "VALUES (:rec, :period, :prop, :item, :acct, :dept, :cost, :salvage, :monthly, :accum, "
                               ":book, :now) ON CONFLICT (RecordNumber, period) DO NOTHING"),
                {{QStringLiteral(":rec"), assets.value(i, QStringLiteral("RecordNumber"))},
                 {QStringLiteral(":period"), period},
                 {QStringLiteral(":prop"), assets.value(i, QStringLiteral("PropNum"))},
                 {QStringLiteral(":item"), assets.value(i, QStringLiteral("ItemID"))},
                 {QStringLiteral(":acct"), assets.value(i, QStringLiteral("AccountCode"))},
                 {QStringLiteral(":dept"), assets.value(i, QStringLiteral("DeptID"))},
                 {QStringLiteral(":cost"), asset.unitCost.round(2).toVariantForBinding(backend)},
                 {QStringLiteral(":salvage"), asset.salvage.round(2).toVariantForBinding(backend)},
                 {QStringLiteral(":monthly"), figures->monthly.round(2).toVariantForBinding(backend)},
                 {QStringLiteral(":accum"), figures->accumulated.round(2).toVariantForBinding(backend)},
                 {QStringLiteral(":book"), figures->bookValue.round(2).toVariantForBinding(backend)},
                 {QStringLiteral(":now"), now}});
    }
    tx.commit();
    return {};
}
REGISTER_PROCEDURE(spFA_Report_MonthlyDepreciation);

}  // namespace fa
