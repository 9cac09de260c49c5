#pragma once
#include <QDate>
#include <QString>
#include <QHash>
#include <QStringList>
#include <QVector>
#include <optional>

#include "platform/db/RowSet.h"
#include "services/PropertyTags.h"

namespace fa {

class Database;

// The inventory module's receiving reports brought into the register: each
// received unit becomes one unacknowledged register row with its own record
// number and property tag, stored in a transaction of its own.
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
};

// The units of a report the register still lacks, line by line: a line
// brings in its quantity less the units of its report, line key and item
// already stored.
QVector<Unit> missingUnits(Database& db, const QString& reportNumber);

enum class Outcome {
    Stored,
    NoAccountCode,   // the item is not in the inventory item master: nothing stored
    Failed,          // a database error: nothing stored
};
struct UnitResult {
    Outcome outcome = Outcome::Stored;
    QString recordNumber;
    QString propertyNumber;
    QString error;
};

// Stores one unit in a transaction of its own: record number and tag drawn
// with the register and the account held, the account's tag counter raised,
// the row inserted. `transDate` is the stored date and time written as the
// row's transaction date.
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
    // The register's highest record number after this post's last unit and
    // the account counters it left, for storing the next unit in one
    // statement while nobody else has written (-1: not known).
    qint64 highest = -1;
    QHash<QString, qint64> counters;
};

// newItem for the units of one post, sharing `session`.
UnitResult newItem(Database& db, const Unit& unit, const QString& transDate, PostSession& session);

}  // namespace inventory_receipts
}  // namespace fa
