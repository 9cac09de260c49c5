#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

#include "platform/db/Database.h"

namespace fa {

class Args;

// The search of the Fixed Asset List over the asset register: which
// acknowledged assets it selects and in which order. The list procedure, the
// list window's pages and count, the printed list and the status window all
// select through here, so they always show the same rows.
struct AssetListFilter {
    QString text;        // property number or item name, anywhere, ignoring case
    QString account;     // account code
    QString major;       // major-category code
    QString department;  // department code
    QString employee;    // accountable employee
    QString limit;       // "" all, "0" current, "1" fully depreciated
    QString sortBy;      // "" none, "0" unit cost, "1" date acquired, "2" asset name
    QString sortType;    // "2" descending, anything else ascending
    QString condition;   // position of a status in the statuses ordered by FAStatID
    QString section;     // section code
    QString serial;      // serial number, anywhere, ignoring case
    QString mode;        // "4": the warranty ends the warranty alert counts

    // From the positional arguments of the list procedure; missing ones are empty.
    static AssetListFilter fromArgs(const Args& args);
    // Back to the twelve arguments (the mode only when set), as the list sends them.
    QVariantList toArgs() const;
};

// One order of the list: a key (a column of the result, or the record number
// alone) and a direction; ties are broken by the record number.
struct AssetListOrder {
    enum class Key { RecordNumber, Text, Number };
    QString expression;   // SQL of the key, never NULL; empty orders by record number alone
    Key key = Key::RecordNumber;
    bool descending = false;
};

// The order the filter's sort arguments ask for.
AssetListOrder assetListOrder(const AssetListFilter& filter);
// The order of a result column (as the list numbers its 24 columns, 0 to 23).
AssetListOrder assetListColumnOrder(int gridColumn, bool descending);

// Where a page ends: the last row's key and record number.
struct AssetListCursor {
    QVariant key;
    qint64 recordNumber = 0;
    bool valid = false;
};

// The rows of the filter in the order, after `after` when it is valid, at
// most `limit` rows (0 for all). Besides the list's columns each row carries
// SortKey, the value of the order's key. `today` decides what counts as
// fully depreciated.
// The statement assetListRows runs, with its values.
QString assetListStatement(Database& db, const AssetListFilter& filter, const AssetListOrder& order,
                           const AssetListCursor& after, int limit, const QDate& today, Params& params);
RowSet assetListRows(Database& db, const AssetListFilter& filter, const AssetListOrder& order,
                     const AssetListCursor& after, int limit, const QDate& today);
// How many rows the filter selects.
qint64 assetListCount(Database& db, const AssetListFilter& filter, const QDate& today);

}  // namespace fa
