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

// Writes the log rows of one period many to a statement, every value bound.
// A row already there (another workstation's) is kept.
class LogRowWriter {
public:
    // Record number, property number, item, account, department, cost,
    // salvage, monthly, accumulated, book value.
    static constexpr int kValues = 10;
    static constexpr int kRowsPerStatement = 250;

    LogRowWriter(Database& db, const QString& period, const QString& now) : m_db(db), m_period(period), m_now(now) {}

    void add(const QVariantList& values) {
        m_rows.append(values);
        if (m_rows.size() == kRowsPerStatement) flush();
    }

    void flush() {
        if (m_rows.isEmpty()) return;
        QString sql = QStringLiteral(
            "INSERT INTO tbFADepreciationLogs (RecordNumber, period, PropNum, ItemID, AccountCode, DeptID, UnitCost, "
            "SalvageValue, DepreMonthly, AccumulatedDepre, BookValue, TransDate) VALUES ");
        Params params;
        // Each placeholder appears once: the drivers bind a name at one place.
        params.reserve(m_rows.size() * (kValues + 2));
        for (int r = 0; r < m_rows.size(); ++r) {
            if (r > 0) sql += QLatin1Char(',');
            const QString row = QString::number(r);
            sql += QLatin1Char('(');
            for (int v = 0; v < kValues; ++v) {
                const QString name = QStringLiteral(":v") + row + QLatin1Char('_') + QString::number(v);
                sql += name;
                params.append({name, m_rows[r][v]});
                if (v == 0) {
                    sql += QStringLiteral(", :p") + row;
                    params.append({QStringLiteral(":p") + row, m_period});
                }
                sql += QStringLiteral(", ");
            }
            sql += QStringLiteral(":t") + row + QLatin1Char(')');
            params.append({QStringLiteral(":t") + row, m_now});
        }
        sql += QStringLiteral(" ON CONFLICT (RecordNumber, period) DO NOTHING");
        m_db.exec(sql, params);
        m_rows.clear();
    }

private:
    Database& m_db;
    QString m_period;
    QString m_now;
    QVector<QVariantList> m_rows;
};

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
    LogRowWriter writer(db, period, now);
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
        writer.add({assets.value(i, QStringLiteral("RecordNumber")), assets.value(i, QStringLiteral("PropNum")),
                    assets.value(i, QStringLiteral("ItemID")), assets.value(i, QStringLiteral("AccountCode")),
                    assets.value(i, QStringLiteral("DeptID")), asset.unitCost.round(2).toVariantForBinding(backend),
                    asset.salvage.round(2).toVariantForBinding(backend),
                    figures->monthly.round(2).toVariantForBinding(backend),
                    figures->accumulated.round(2).toVariantForBinding(backend),
                    figures->bookValue.round(2).toVariantForBinding(backend)});
    }
    writer.flush();
    tx.commit();
    return {};
}
REGISTER_PROCEDURE(spFA_Report_MonthlyDepreciation);

}  // namespace fa
