#pragma once
#include <QDate>
#include <QString>
#include <QHash>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/db/RowSet.h"
#include "services/PropertyTags.h"

namespace fa {

class Database;

// The inventory module's receiving reports brought into the register: each
// received unit becomes one unacknowledged register row with its own record
// number and property tag, stored in a transaction of its own. A unit is
// stored only while the register holds fewer of its report's units of the
// same order line and item than its place among them, counted under the
// register's hold: two workstations posting one report store each unit once.
namespace inventory_receipts {

// The list's filters; an empty text adds no condition.
struct Filter {
    QDate transDate;
    QString rrNumber;
    QString deptId;       // compared with the report's location
    QString supplierId;
};

// The reports of the day whose units the register does not hold in full:
// RRNumber, TransDate, Location, SupplierName, PONumber.
RowSet reportList(Database& db, const Filter& filter);

// One unit to store, as the report's line gives it (dates in their stored
// form, NULL where the report has none).
struct Unit {
    QString caNum, poNum, rivNum, itemId;
    QVariant warrantyStart, warrantyEnd, deliveryDate;
    QString requestedItem, empId, deptId, supplierId, invoiceNum;
    // The unit's place (0-based) among the report's units of its order line
    // and item, over all the report's lines.
    qint64 position = 0;
};

// The units of a report the register still lacks, line by line: a line
// brings in its quantity less the units of its report, line key and item
// already stored.
QVector<Unit> missingUnits(Database& db, const QString& reportNumber);

enum class Outcome {
    Stored,
    AlreadyThere,    // the register holds the unit already (another post stored it): nothing stored
    NoAccountCode,   // the item is not in the inventory item master: nothing stored
    Failed,          // a database error: nothing stored
};
struct UnitResult {
    Outcome outcome = Outcome::Stored;
    QString recordNumber;
    QString propertyNumber;
    QString error;
};

// Stores one unit in a transaction of its own: the register held, the unit
// stored only while it is still missing (fewer of its order line and item
// stored than its position + 1), record number and tag drawn, the account's
// tag counter raised, the row inserted. `transDate` is the stored date and
// time written as the row's transaction date.
UnitResult newItem(Database& db, const Unit& unit, const QString& transDate);

// What the units of one post share, read once when first needed: the tag
// settings, the tag template, the date of the yearly count and the items'
// account codes (INVENTORY.tbInvMaster GLCode).
struct PostSession {
    bool ready = false;
    tags::TagSettings settings;
    QStringList templateParts;
    QDate today;
    QHash<QString, std::optional<QString>> accounts;   // no value: not in the item master
    // The register's highest record number after this post's last unit, and
    // that unit's order line, item and position, and the account counters
    // the post left: while nobody else has written, the unit that follows it
    // on the same line is still missing and is stored in one statement (-1:
    // not known).
    qint64 highest = -1;
    QString lastLine;
    qint64 lastPosition = -1;
    QHash<QString, qint64> counters;
};

// newItem for the units of one post, sharing `session`.
UnitResult newItem(Database& db, const Unit& unit, const QString& transDate, PostSession& session);

// What a post of one report did.
struct PostOutcome {
    int stored = 0;    // the units this post stored
    // A lock wait ran out or the connection was lost: the post stopped at
    // that unit, and the units after it were not tried.
    bool stopped = false;
    QString error;     // why it stopped
};

// What a post that stopped at a lock wait that ran out or a lost connection
// tells the user: why it stopped (stopReason of the database's `error`: the
// unit in progress is not stored, and nothing asks to do the whole post
// again), then that what it stored is kept and a new post stores the rest.
// The receiving post tells its stop in the same words.
inline const QString kPostStopped =
    QStringLiteral("The post stopped there; what it stored is kept. Post again to store the rest.");
QString stoppedPostText(const QString& error);

// Posts a report: its missing units, each stored by newItem in a
// transaction of its own. `unitRefused` hears of every unit not stored for a
// reason of its own (no account code, a database error); a unit another post
// stored meanwhile is passed over in silence. The post stops at the first
// unit whose lock wait ran out or whose connection was lost, where every
// unit after it would wait or fail alike; posting the report again brings in
// the rest. Throws DbError when the report's lines cannot be read.
PostOutcome postReport(Database& db, const QString& reportNumber, const QString& transDate,
                       const std::function<void(const Unit&, const UnitResult&)>& unitRefused = {});

}  // namespace inventory_receipts
}  // namespace fa
