// Procedures of the main window's reports.
#include "database/procedures/reports.h"


#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

PeriodDepreciationRule gRule = nullptr;
PeriodDepreciationQuery gQuery = nullptr;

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
void setPeriodDepreciationQuery(PeriodDepreciationQuery query) { gQuery = query; }
PeriodDepreciationQuery periodDepreciationQuery() { return gQuery; }

// Adds the depreciation rows of one period (yyyyMM) to tbFADepreciationLogs:
// one row for each posted, depreciable register asset acquired by the end of
// the period and not yet fully depreciated before it. A period that has rows
// already is left as it is, so history is never rewritten; the whole period
// is written by one statement in one transaction, its figures computed on the
// server by the depreciation rule's SQL form, and a row another workstation
// wrote in the meantime is kept (ON CONFLICT ... DO NOTHING), so a period is
// never doubled.
//
// The register is held first, as the postings hold it: a unit acknowledged
// meanwhile is either committed before the check (and the insert, a later
// statement, sees it) or waits and then finds the period among those that
// have rows, so it ends in the period exactly once. Only the log is written
// under the hold, which postings take first too.
RowSet spFA_Report_MonthlyDepreciation(Database& db, const Args& a) {
    const QString period = a.text(0).trimmed();
    const QDate end = periodEnd(period);
    if (!end.isValid()) throw DbError(QStringLiteral("Invalid depreciation period '%1'.").arg(period));
    if (!gQuery) throw DbError(QStringLiteral("No depreciation rule is installed."));

    Transaction tx(db, QStringLiteral("tbFAAssetManager"));
    const bool generated = !db.query(QStringLiteral("SELECT 1 FROM tbFADepreciationLogs WHERE period = :p LIMIT 1"),
                                     {{QStringLiteral(":p"), period}})
                                .isEmpty();
    if (generated) {
        tx.commit();
        return {};
    }
    const QString assets = QStringLiteral(
        "SELECT a.RecordNumber, a.PropNum, a.ItemID, a.AccountCode, a.DeptID, a.UnitCost, "
        "a.SalvageValue, a.Life, a.DepreMonthly, a.DateAcquired, c.Life AS AccountLife "
        "FROM tbFAAssetManager a "
        "LEFT JOIN tbFACategory c ON c.CategoryID = a.AccountCode "
        "WHERE a.Posted = 1 AND COALESCE(a.Cancelled, 0) = 0 "
        "AND COALESCE(a.TransType, '') <> 'RET' "
        "AND COALESCE(c.NonDepreciable, 0) = 0 "
        "AND a.DateAcquired IS NOT NULL AND a.DateAcquired < :next");
    // WHERE before ON CONFLICT: SQLite reads an upsert after a bare FROM as a
    // join's ON.
    db.exec(QStringLiteral("INSERT INTO tbFADepreciationLogs (RecordNumber, period, PropNum, ItemID, AccountCode, "
                           "DeptID, UnitCost, SalvageValue, DepreMonthly, AccumulatedDepre, BookValue, TransDate) "
                           "SELECT f.RecordNumber, :period, f.PropNum, f.ItemID, f.AccountCode, f.DeptID, f.UnitCost, "
                           "f.SalvageValue, f.DeprMonthlyFigure, f.DeprAccumulatedFigure, f.DeprBookValueFigure, :now "
                           "FROM (") +
                gQuery(assets) +
                QStringLiteral(") f WHERE 1 = 1 ON CONFLICT (RecordNumber, period) DO NOTHING"),
            {{QStringLiteral(":period"), period},
             {QStringLiteral(":now"), db.serverNow()},
             {QStringLiteral(":next"), datetext::nextDayStored(end)},
             {QStringLiteral(":periodMonth"), end.year() * 12 + end.month()}});
    tx.commit();
    return {};
}
REGISTER_PROCEDURE(spFA_Report_MonthlyDepreciation);

}  // namespace fa
