// Procedures of the main window's reports.
#include "database/procedures/reports.h"

#include <QSqlError>
#include <QSqlQuery>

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

// The day of a stored date ("yyyy-MM-dd" and a time), read directly: the
// period reads one for every asset of the register.
QDate storedDay(const QString& text) {
    if (text.size() >= 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')) {
        bool y = false, m = false, d = false;
        const QDate day(text.left(4).toInt(&y), text.mid(5, 2).toInt(&m), text.mid(8, 2).toInt(&d));
        if (y && m && d && day.isValid()) return day;
    }
    return datetext::parseDate(text);
}

// An amount at the log's two decimals, for binding. Its text is exact on
// both backends (SQLite turns it into the same number the column keeps);
// only an amount too long for that goes the checked way.
QVariant amountForBinding(const Decimal& amount, Backend backend) {
    static const Decimal kExactText(1000000000000LL);
    const Decimal cents = amount.round(2);
    if (cents < kExactText && -cents < kExactText) return cents.toText();
    return cents.toVariantForBinding(backend);
}

// Writes the log rows of one period many to a statement, every value bound.
// A row already there (another workstation's) is kept. The statement of a
// full batch is prepared once and run again with each batch's values: a
// period holds a row for every asset of the register.
class LogRowWriter {
public:
    // Record number, property number, item, account, department, cost,
    // salvage, monthly, accumulated, book value.
    static constexpr int kValues = 10;
    LogRowWriter(Database& db, const QString& period, const QString& now)
        : m_db(db),
          m_period(period),
          m_now(now),
          // SQLite runs a prepared statement again at no cost, while the
          // server is reached once per statement; the SQLite driver also
          // looks each value's place up among all of the statement's.
          m_rowsPerStatement(db.backend() == Backend::SQLite ? 8 : 10000),
          m_full(db.handle()) {}

    void add(const QVariantList& values) {
        m_rows.append(values);
        if (m_rows.size() == m_rowsPerStatement) flush();
    }

    void flush() {
        if (m_rows.isEmpty()) return;
        if (m_db.backend() == Backend::PostgreSQL) {
            flushAsArrays();
            return;
        }
        const bool full = m_rows.size() == m_rowsPerStatement;
        QSqlQuery partial(m_db.handle());
        QSqlQuery& q = full ? m_full : partial;
        if (!full || !m_fullPrepared) {
            if (!q.prepare(statement(int(m_rows.size())))) throw DbError(errorText(q.lastError()));
            if (full) m_fullPrepared = true;
        }
        for (const QVariantList& row : m_rows) {
            for (int v = 0; v < kValues; ++v) {
                q.addBindValue(row[v]);
                if (v == 0) q.addBindValue(m_period);
            }
            q.addBindValue(m_now);
        }
        if (!q.exec()) throw DbError(errorText(q.lastError()));
        m_rows.clear();
    }

private:
    // PostgreSQL: each column of the batch as one array value, unnested by
    // the server into the rows.
    void flushAsArrays() {
        static const char* const types[kValues] = {"bigint", "text",    "text",    "text",    "text",
                                                   "numeric", "numeric", "numeric", "numeric", "numeric"};
        QString sql = QStringLiteral(
            "INSERT INTO tbFADepreciationLogs (RecordNumber, period, PropNum, ItemID, AccountCode, DeptID, UnitCost, "
            "SalvageValue, DepreMonthly, AccumulatedDepre, BookValue, TransDate) "
            "SELECT v0, :period, v1, v2, v3, v4, v5, v6, v7, v8, v9, :now FROM unnest(");
        Params params{{QStringLiteral(":period"), m_period}, {QStringLiteral(":now"), m_now}};
        for (int v = 0; v < kValues; ++v) {
            const QString name = QStringLiteral(":a%1").arg(v);
            sql += QStringLiteral("%1CAST(%2 AS %3[])").arg(v ? QStringLiteral(", ") : QString(), name,
                                                              QLatin1String(types[v]));
            QString array = QStringLiteral("{");
            for (int r = 0; r < m_rows.size(); ++r) {
                if (r > 0) array += QLatin1Char(',');
                array += arrayElement(m_rows[r][v]);
            }
            array += QLatin1Char('}');
            params.append({name, array});
        }
        sql += QStringLiteral(") AS u(v0, v1, v2, v3, v4, v5, v6, v7, v8, v9) "
                              "ON CONFLICT (RecordNumber, period) DO NOTHING");
        m_db.exec(sql, params);
        m_rows.clear();
    }
    // One element of an array value: NULL, or the text quoted with its
    // quotes and backslashes escaped.
    static QString arrayElement(const QVariant& value) {
        if (value.isNull()) return QStringLiteral("NULL");
        QString text = value.toString();
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }

    static QString statement(int rows) {
        QString row = QStringLiteral("(?");
        for (int v = 1; v < kValues + 2; ++v) row += QStringLiteral(", ?");
        row += QLatin1Char(')');
        QStringList all;
        for (int r = 0; r < rows; ++r) all << row;
        return QStringLiteral("INSERT INTO tbFADepreciationLogs (RecordNumber, period, PropNum, ItemID, AccountCode, "
                              "DeptID, UnitCost, SalvageValue, DepreMonthly, AccumulatedDepre, BookValue, TransDate) "
                              "VALUES ") +
               all.join(QStringLiteral(", ")) + QStringLiteral(" ON CONFLICT (RecordNumber, period) DO NOTHING");
    }
    static QString errorText(const QSqlError& e) {
        return e.databaseText().isEmpty() ? e.text() : e.databaseText();
    }

    Database& m_db;
    QString m_period;
    QString m_now;
    int m_rowsPerStatement;
    QSqlQuery m_full;
    bool m_fullPrepared = false;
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
    const auto column = [&](const char* name) { return assets.columnIndex(QLatin1String(name)); };
    const int record = column("RecordNumber"), prop = column("PropNum"), item = column("ItemID"),
              account = column("AccountCode"), dept = column("DeptID"), cost = column("UnitCost"),
              salvage = column("SalvageValue"), life = column("Life"), monthly = column("DepreMonthly"),
              acquired = column("DateAcquired"), accountLife = column("AccountLife");
    for (int i = 0; i < assets.size(); ++i) {
        DepreciableAsset asset;
        asset.unitCost = Decimal::fromDatabase(assets.value(i, cost), 2);
        asset.salvage = Decimal::fromDatabase(assets.value(i, salvage), 2);
        asset.registerLife = Decimal::fromDatabase(assets.value(i, life), 2);
        asset.accountLife = Decimal::fromDatabase(assets.value(i, accountLife), 2);
        asset.storedMonthly = Decimal::fromDatabase(assets.value(i, monthly), 2);
        asset.acquired = storedDay(assets.text(i, acquired));
        const std::optional<PeriodDepreciation> figures = gRule(asset, end);
        if (!figures) continue;
        writer.add({assets.value(i, record), assets.value(i, prop), assets.value(i, item), assets.value(i, account),
                    assets.value(i, dept), assets.value(i, cost), assets.value(i, salvage),
                    amountForBinding(figures->monthly, backend), amountForBinding(figures->accumulated, backend),
                    amountForBinding(figures->bookValue, backend)});
    }
    writer.flush();
    tx.commit();
    return {};
}
REGISTER_PROCEDURE(spFA_Report_MonthlyDepreciation);

}  // namespace fa
