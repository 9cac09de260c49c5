#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace fa {

class Database;

// Property tag numbers: the series of the next tag and the tag put together
// from the template tbFABuildPropTag; the next item code and the next
// property number.
//
// Each of them is drawn only inside the caller's open transaction (DbError
// otherwise) and writes nothing: the account code's row, or for what is
// counted over the whole register or item master the counters' row, stays
// locked until that transaction ends. A caller that draws, stores the asset
// (or item) and advances the account's counter in one transaction gets a
// number no other workstation gets at the same time.
namespace tags {

struct TagSettings {
    bool assetWide = false;     // program setting 19: one series over all assets
    bool padded = false;        // program setting 36: zero-padded series
    bool yearly = false;        // program setting 39: this year's count of assets
    int seriesLength = 0;       // width of a padded series
    QString separator;          // between the parts of a tag
    bool clientPrefix = false;  // the client name in front of every tag
    QString clientName;

    // The values loaded at start-up into the run-time state.
    static TagSettings fromRuntime();
};

// What one asset's tag is made of.
struct TagValues {
    QString accountCode;
    QString deptId;
    QString purchaseDate;
    QString itemId;
    QString series;
};

// A series of digits zero-padded on the left to at least `width`; a longer
// series, or one that is not all digits, is kept whole.
QString padSeries(const QString& series, int width);

// The series of the next tag for an asset of `accountCode`, by the settings
// (asset-wide or per account, yearly, padded, and the rules of the sites DWJ
// and GIVNER); `today` gives the year of the yearly count.
QString nextSeries(Database& db, const QString& accountCode, const TagSettings& settings, const QDate& today);

// Adds `step` to the account code's tag counter (NULL counts as 0).
void advanceAccountSeries(Database& db, const QString& accountCode, int step);

// nextSeries followed by advanceAccountSeries(accountCode, 1), with the same
// series, holds and counter as the two calls. The account's own counter
// (neither asset-wide nor yearly) is raised and read back in one statement,
// which holds its row as the draw does.
QString takeSeries(Database& db, const QString& accountCode, const TagSettings& settings, const QDate& today);

// The ids of the active template parts, in their order.
QStringList activeTemplateParts(Database& db);

// The tag made of the template parts in order ("1" account code, "2"
// department, "3" purchase year, "4" purchase month, "6" series, "7" item id,
// anything else an empty part), joined by the separator, with the client
// prefix when it is on. Without parts the tag is the series alone. Throws
// DbError when a year or month part is needed and the purchase date is not a
// date.
QString composeTag(const QStringList& partIds, const TagValues& values, const TagSettings& settings);

// The tag of the next asset from the active template: the series is drawn
// (and its row held) by nextSeries, and used unless `values.series` names
// one.
QString nextTag(Database& db, const TagValues& values, const TagSettings& settings, const QDate& today);

// The next item code: the highest item code that is a number, plus one; 1
// for none.
qint64 nextItemCode(Database& db);

// The next 20-digit property number: the highest all-digit property number
// of the register plus one, zero-padded. Tags built of parts take no part.
QString nextPropertyNumber(Database& db);

}  // namespace tags
}  // namespace fa
