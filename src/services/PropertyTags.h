#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/Database.h"

namespace fa {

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

// The account's own counter (neither asset-wide nor yearly) raised by one
// and read back in one statement that also answers what the caller reads
// under the same holds: `columns` (", expr AS name" ...) are added to the
// statement's answer, and `condition` (SQL, "" for none) must hold for the
// counter to move. The values of both are bound by `params`. An empty
// answer means nothing moved: no account row, or the condition was false.
// Inside the caller's open transaction only (DbError otherwise).
RowSet raiseAccountCounter(Database& db, const QString& accountCode, const QString& columns = {},
                           const QString& condition = {}, const Params& params = {});

// What a post knows after storing a unit under an account's own counter:
// the register's highest record number (that unit's) and the counter's value
// it left. -1: not known.
struct LastDraw {
    qint64 highest = -1;
    qint64 counter = -1;
    bool known() const { return highest >= 0 && counter >= 0; }
};

// Stores the next unit of `accountCode` in one statement, inside the
// caller's transaction that holds the register: `insertSelect` is
// "INSERT INTO tbFAAssetManager (...) SELECT <values>" (no FROM, no WHERE)
// with its values bound by `params`, for record number last.highest + 1 and
// a `tag` made from the series last.counter + 1. The account's counter is
// raised to last.counter + 1 and the row written only while the counter is
// still last.counter, the register's highest record number still
// last.highest and `tag` free, and `condition` (SQL bound by `params`, ""
// for none) true; answers whether that was so. When it was not, nothing was
// written and the caller draws as usual. PostgreSQL only (SQLite answers
// false at once: it writes no rows from a WITH clause).
bool storeAsNext(Database& db, const QString& insertSelect, const Params& params, const QString& accountCode,
                 const LastDraw& last, const QString& tag, const QString& condition = {});

// The series that follows `series`: its number plus one, as wide as it was
// (a padded "0009" gives "0010"). "" for a series that is not a number.
QString seriesAfter(const QString& series);

// Whether a template's tags change with the series (a template without
// parts is the series alone). A template that leaves the series out builds
// one tag for every unit of the same account, department, date and item.
bool templateHasSeries(const QStringList& partIds);

// Whether a register row holds `tag` as its property number; with
// `ownRecord` (a record number), a row other than that one.
bool tagHeld(Database& db, const QString& tag, const QString& ownRecord = {});

// Stores a new register unit under the first tag nobody holds. `values`
// carries the drawn series; `insert(tag)` writes the unit under `tag` unless
// the register already holds it, and answers whether it wrote. A taken tag
// is passed over and the next series taken: in the account's own counting
// the account's counter is raised again, so that it ends past every number
// used; otherwise the series that follows. Answers the stored tag, with the
// series used left in `values.series`. Throws DbError when the template
// cannot build another tag (no series part, or a series that is no number).
QString storeUnderFreeTag(Database& db, const QStringList& partIds, TagValues& values, const TagSettings& settings,
                          const std::function<bool(const QString& tag)>& insert);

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

// The tag nextTag builds, unless a register row other than `ownRecord`
// already holds it; then the first free tag after it, the series counted on
// by one. A proposal: nothing is drawn or written. When the template cannot
// build another tag the taken one is answered (the posting refuses it).
QString nextFreeTag(Database& db, const TagValues& values, const TagSettings& settings, const QDate& today,
                    const QString& ownRecord);

// The next item code: the highest item code that is a number, plus one; 1
// for none.
qint64 nextItemCode(Database& db);

// The next 20-digit property number: the highest all-digit property number
// of the register plus one, zero-padded. Tags built of parts take no part.
QString nextPropertyNumber(Database& db);

}  // namespace tags
}  // namespace fa
