// Procedures of the depreciation windows: the depreciation and book values of
// an account's assets by year of life, and the depreciation details of the
// assets the Fixed Asset List filters. Every figure comes from the one
// depreciation rule (installed by the services, see reports.h).
#include <QHash>

#include "core/RuntimeState.h"
#include "database/procedures/AssetList.h"
#include "database/procedures/reports.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

AssetDepreciationRule gAssetRule = nullptr;

AssetDepreciationRule installedRule() {
    if (!gAssetRule) throw DbError(QStringLiteral("No depreciation rule is installed."));
    return gAssetRule;
}

QDate serverToday(Database& db) {
    const QDate day = datetext::parseDate(runtime().gServerDate);
    return day.isValid() ? day : datetext::parseDate(db.serverNow());
}

QVariant amount(const Decimal& value) { return value.round(2).toText(); }
QVariant dateValue(const QDate& day) { return day.isValid() ? QVariant(datetext::toStored(day)) : QVariant(); }

DepreciableAsset depreciableOf(const RowSet& rows, int i) {
    DepreciableAsset d;
    d.unitCost = Decimal::fromDatabase(rows.value(i, QStringLiteral("UnitCost")), 2);
    d.salvage = Decimal::fromDatabase(rows.value(i, QStringLiteral("SalvageValue")), 2);
    d.registerLife = Decimal::fromDatabase(rows.value(i, QStringLiteral("Life")), 2);
    d.accountLife = Decimal::fromDatabase(rows.value(i, QStringLiteral("AccountLife")), 2);
    d.storedMonthly = Decimal::fromDatabase(rows.value(i, QStringLiteral("DepreMonthly")), 2);
    d.acquired = datetext::parseDate(rows.text(i, QStringLiteral("DateAcquired")));
    return d;
}

enum class Figures { Depreciation, BookValue };

// spFA_SearchDepreciationValues / spFA_SearchBookValues (mode, account code,
// RR number, from, to): the posted register units of the account (never a
// purchase return, never an account that is not depreciated), mode '1' those
// of one receiving report, mode '2' those acquired from the first day to the
// end of the last. Units of one receiving report, item, cost, acquisition
// day, salvage and life make one row; Quantity is their number and every
// amount is for that quantity. D_1Year to D_25Year: the depreciation of each
// year of the life, or the book value at its end; empty after the life.
RowSet searchValues(Database& db, const Args& a, Figures kind) {
    const QString mode = a.text(0).trimmed();
    // Codes compare as the server compared them: trailing blanks do not count.
    QString account = a.text(1);
    while (account.endsWith(QLatin1Char(' '))) account.chop(1);

    QString where = QStringLiteral(
        "WHERE a.Posted = 1 AND COALESCE(a.Cancelled, 0) = 0 AND COALESCE(a.TransType, '') <> 'RET' "
        "AND COALESCE(c.NonDepreciable, 0) = 0 AND a.AccountCode = :acct ");
    Params p{{QStringLiteral(":acct"), account}};
    QStringList columns{QStringLiteral("CANum"),      QStringLiteral("DateReceived"), QStringLiteral("itemCode"),
                        QStringLiteral("itemdesc"),   QStringLiteral("UnitCost"),     QStringLiteral("Quantity"),
                        QStringLiteral("TotalValue"), QStringLiteral("ScrapValue"),   QStringLiteral("DeprAmount"),
                        QStringLiteral("StartDate"),  QStringLiteral("EndDate"),      QStringLiteral("DeprMonthly"),
                        QStringLiteral("DeprYearly")};
    for (int year = 1; year <= 25; ++year) columns << QStringLiteral("D_%1Year").arg(year);

    if (mode == QLatin1String("1")) {
        where += QStringLiteral("AND a.CANum = :rr ");
        p.append({QStringLiteral(":rr"), a.text(2).trimmed()});
    } else if (mode == QLatin1String("2")) {
        const QDate from = datetext::parseDate(a.text(3).trimmed());
        const QDate to = datetext::parseDate(a.text(4).trimmed());
        if (!from.isValid() || !to.isValid()) return RowSet(columns, {});
        // Stored dates carry a time: the range runs to the end of its last day.
        where += QStringLiteral("AND a.DateAcquired >= :from AND a.DateAcquired < :next ");
        p.append({QStringLiteral(":from"), datetext::toStored(from)});
        p.append({QStringLiteral(":next"), datetext::nextDayStored(to)});
    } else {
        return RowSet(columns, {});
    }
    const AssetDepreciationRule rule = installedRule();
    const RowSet units = db.query(
        QStringLiteral("SELECT a.CANum, a.ItemID, COALESCE(m.Item, '') AS Item, a.UnitCost, a.SalvageValue, a.Life, "
                       "a.DepreMonthly, a.DateAcquired, c.Life AS AccountLife "
                       "FROM tbFAAssetManager a "
                       "LEFT JOIN tbFACategory c ON c.CategoryID = a.AccountCode "
                       "LEFT JOIN tbFAMaster m ON m.ItemCode = a.ItemID ") +
            where + QStringLiteral("ORDER BY a.DateAcquired, a.CANum, a.ItemID, a.RecordNumber"),
        p);

    // The units of one row, in the order their first unit comes.
    struct Group {
        int first = 0;
        int quantity = 0;
        DepreciableAsset asset;
    };
    QVector<Group> groups;
    QHash<QString, int> byKey;
    for (int i = 0; i < units.size(); ++i) {
        const DepreciableAsset d = depreciableOf(units, i);
        const QString key = QStringList{units.text(i, QStringLiteral("CANum")),
                                        units.text(i, QStringLiteral("ItemID")),
                                        d.unitCost.toText(),
                                        d.acquired.toString(Qt::ISODate),
                                        d.salvage.toText(),
                                        d.registerLife.toText(),
                                        d.accountLife.toText(),
                                        d.storedMonthly.toText()}
                                .join(QChar(0x1f));
        const auto found = byKey.constFind(key);
        if (found != byKey.constEnd()) {
            ++groups[*found].quantity;
            continue;
        }
        byKey.insert(key, int(groups.size()));
        groups.append({i, 1, d});
    }

    QVector<QVariantList> rows;
    rows.reserve(groups.size());
    for (const Group& g : groups) {
        const AssetDepreciationFigures f = rule(g.asset, g.asset.acquired);
        const Decimal qty(g.quantity);
        const auto times = [&](const Decimal& v) { return v * qty; };
        QVariantList row{units.value(g.first, QStringLiteral("CANum")),
                         dateValue(g.asset.acquired),
                         units.value(g.first, QStringLiteral("ItemID")),
                         units.value(g.first, QStringLiteral("Item")),
                         amount(g.asset.unitCost),
                         g.quantity,
                         amount(times(g.asset.unitCost)),
                         amount(times(g.asset.salvage)),
                         amount(times(g.asset.unitCost - g.asset.salvage)),
                         dateValue(f.startDate),
                         dateValue(f.endDate),
                         amount(times(f.monthly)),
                         amount(times(f.yearly))};
        const QVector<std::optional<Decimal>>& years =
            kind == Figures::Depreciation ? f.yearDepreciation : f.yearBookValue;
        for (int year = 0; year < 25; ++year) {
            const std::optional<Decimal> v = year < years.size() ? years[year] : std::nullopt;
            row << (v ? amount(times(*v)) : QVariant());
        }
        rows.append(row);
    }
    return RowSet(columns, rows);
}

}  // namespace

void setAssetDepreciationRule(AssetDepreciationRule rule) { gAssetRule = rule; }
AssetDepreciationRule assetDepreciationRule() { return gAssetRule; }

RowSet spFA_SearchDepreciationValues(Database& db, const Args& a) { return searchValues(db, a, Figures::Depreciation); }
REGISTER_PROCEDURE(spFA_SearchDepreciationValues);

RowSet spFA_SearchBookValues(Database& db, const Args& a) { return searchValues(db, a, Figures::BookValue); }
REGISTER_PROCEDURE(spFA_SearchBookValues);

// spFA_Load_AssetManagerList_RecomList(item text, account code, major
// category, department): the assets the Fixed Asset List selects with these
// filters (empty ones select all), in record order, each with its life in
// months, monthly depreciation, the months of life left at the server date
// and the value left (cost less the depreciation of the months elapsed, so
// never below salvage). An asset of an account that is not depreciated has
// no life here.
RowSet spFA_Load_AssetManagerList_RecomList(Database& db, const Args& a) {
    AssetListFilter filter;
    filter.text = a.text(0).trimmed();
    filter.account = a.text(1).trimmed();
    filter.major = a.text(2).trimmed();
    filter.department = a.text(3).trimmed();
    const QDate today = serverToday(db);
    Params p;
    const QString list = assetListStatement(db, filter, AssetListOrder{}, {}, 0, today, p);
    const RowSet assets = db.query(
        QStringLiteral("SELECT l.PropertyNumber, l.ItemID, l.ItemName, l.DateAcquired, a.TransDate, a.UnitCost, "
                       "a.SalvageValue, a.DepreMonthly, "
                       "CASE WHEN COALESCE(c.NonDepreciable, 0) = 0 THEN a.Life END AS Life, "
                       "CASE WHEN COALESCE(c.NonDepreciable, 0) = 0 THEN c.Life END AS AccountLife "
                       "FROM (") +
            list +
            QStringLiteral(") l JOIN tbFAAssetManager a ON a.RecordNumber = l.RecordNumber "
                           "LEFT JOIN tbFACategory c ON c.CategoryID = a.AccountCode "
                           "ORDER BY l.RecordNumber"),
        p);
    const AssetDepreciationRule rule = installedRule();
    QVector<QVariantList> rows;
    rows.reserve(assets.size());
    for (int i = 0; i < assets.size(); ++i) {
        const DepreciableAsset d = depreciableOf(assets, i);
        const AssetDepreciationFigures f = rule(d, today);
        rows.append({assets.value(i, QStringLiteral("PropertyNumber")), assets.value(i, QStringLiteral("ItemID")),
                     assets.value(i, QStringLiteral("ItemName")), assets.value(i, QStringLiteral("DateAcquired")),
                     assets.value(i, QStringLiteral("TransDate")), f.lifeMonths, amount(d.unitCost),
                     amount(f.monthly), f.lifeMonths - f.elapsedMonths, amount(d.unitCost - f.accumulated)});
    }
    return RowSet({QStringLiteral("PropertyNumber"), QStringLiteral("ItemID"), QStringLiteral("ItemName"),
                   QStringLiteral("DateAcquired"), QStringLiteral("Transdate"), QStringLiteral("LifeMonths"),
                   QStringLiteral("UnitCost"), QStringLiteral("DepreMonthly"), QStringLiteral("RemainingLifeMonths"),
                   QStringLiteral("remainingValue")},
                  rows);
}
REGISTER_PROCEDURE(spFA_Load_AssetManagerList_RecomList);

}  // namespace fa
