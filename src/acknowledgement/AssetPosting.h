#pragma once
#include <QDate>
#include <QString>

#include "core/ValueConversion.h"
#include "platform/db/DbError.h"

namespace fa {

class Database;

// The register writes of one posting from the acknowledgement window: the
// new row of a manual posting, the item-master and master-department
// quantities, the completing update of the row and its depreciation-log
// entry. Every routine runs inside the caller's open transaction and lets a
// failure reach the caller, whose roll-back leaves no row, quantity or
// counter behind.
namespace asset_posting {

enum class Kind {
    DeliveredUnit,   // completes the row receiving made
    Manual,          // inserts a row first, then completes it
    Edit,            // rewrites an acknowledged row
};

// A figure of the page that its column cannot keep (a negative amount,
// life or cost, or one too large for the column), refused before anything is
// written; the text names the figure ("Unit Cost must not be negative.").
class FigureRefused : public ConversionError {
public:
    using ConversionError::ConversionError;
};

// Another register row carries the page's property number (stored by
// another workstation since it was proposed): nothing was written.
class PropertyNumberTaken : public DbError {
public:
    explicit PropertyNumberTaken(const QString& propertyNumber)
        : DbError(QStringLiteral("Property Number : ") + propertyNumber + QStringLiteral(" already exist.")),
          number(propertyNumber) {}
    QString number;
};

// An edit whose asset another workstation changed (a transfer, a repair, a
// status, another edit) since the page loaded it: nothing was written, so
// that the page never writes back what the clerk did not see.
class AssetChangedMeanwhile : public DbError {
public:
    explicit AssetChangedMeanwhile(const QString& propertyNumber)
        : DbError(QStringLiteral("Property Number : ") + propertyNumber +
                  QStringLiteral(" was changed on another workstation after it was loaded. Nothing was saved; "
                                 "the details now show the asset as it stands.")) {}
};

// A received unit that no longer waits, as its page loaded it, to be
// acknowledged: nothing was written and nothing counted twice.
class UnitNotAsLoaded : public DbError {
public:
    using DbError::DbError;
};

// A received unit that another workstation acknowledged since the page
// loaded it.
class UnitAcknowledgedMeanwhile : public UnitNotAsLoaded {
public:
    explicit UnitAcknowledgedMeanwhile(const QString& itemName, const QString& recordNumber)
        : UnitNotAsLoaded(QStringLiteral("Item ") + itemName + QStringLiteral(" (Record No. ") + recordNumber +
                          QStringLiteral(") was acknowledged on another workstation. Nothing was saved.")) {}
};

// A received unit taken out of the register since the page loaded it: its
// receiving report was cancelled, unposted, or saved again and posted anew
// on another workstation (the text names the report), and the record number
// may since carry another unit, of that report or another.
class UnitRemovedMeanwhile : public UnitNotAsLoaded {
public:
    using UnitNotAsLoaded::UnitNotAsLoaded;
};

// A delivered unit as its page loaded it: the register row's receiving
// report and order line, the item the list showed, and the key of the
// receiving line the page took the unit's figures from (its cost; the
// report's invoice and dates come with it). A receiving report's cancel or
// unpost deletes its units, and the next post draws their record numbers
// again (the highest plus one) for other units; a save of the report stores
// its lines anew under new keys, so a unit its post made again after a
// correction comes from another line: the posting compares these, never the
// record number alone.
struct UnitAsLoaded {
    QString caNum, poNum, itemId, lineKey;
};

// The detail page as the posting writes it: boxes as the user sees them
// (dates "mm/dd/yyyy" with "_" where unfilled, numbers in the workstation's
// form).
struct Entry {
    Kind kind = Kind::DeliveredUnit;
    QString recordNumber;   // the row to complete; a manual posting's is drawn by post()
    QString caNum, poNum, rivNum;
    QString itemId, itemName;
    QString deptId, sectionId, location, empId, remarks;
    QString accountCode, majorCode;
    QString serial, supplierId, invoiceNum;
    QString propertyNumber;
    QString dateAcquired, warrantyStart, warrantyEnd;
    QString unitCost, life, monthly, dateFullyDepreciated, salvage;
    bool retired = false;
    QString retirementDate, retiredAmount;
    // An edit: storedState() of the row when the page loaded it; a saved
    // edit puts the row's new state here.
    QString loadedState;
    // A delivered unit: the unit the page loaded.
    UnitAsLoaded loadedUnit;
};

// The stored values of the register row's columns an edit writes, with its
// repair mark, in one text: equal texts, an unchanged row. Empty when no row
// has the record number.
QString storedState(Database& db, const QString& recordNumber);

// Inserts the new row of a manual posting (Quantity 1, Cancelled 0, Posted 0)
// under the next record number, drawn with the register held; answers it.
QString insertAssetRecord(Database& db, const Entry& e);

// Raises the item master by one unit (creating the item when it has none)
// and the master-department row of the unit's own receiving line (creating
// it under a new key when there is none). The unit's line is the line of
// `receivingNumber` whose order-line key is `orderLine`, else the first line
// of the item; without one only the item master moves.
void postToMasterFiles(Database& db, const QString& receivingNumber, const QString& orderLine, const QString& itemId,
                       const QString& itemName, const QString& user);

// The key of the master-department row of a receiving report, department and
// item; empty when there is none.
QString masterDepartmentKey(Database& db, const QString& receivingNumber, const QString& deptId,
                            const QString& itemId);

// Writes the page into the row `e.recordNumber`: posted, active, today as
// its transaction date. Throws FigureRefused for a figure its column cannot
// keep, DbError when no row has that number.
void updateAssetRecord(Database& db, const Entry& e, const QDate& today);

// Enters the asset in the depreciation log of the periods generated so far.
void addToDepreciationLogs(Database& db, const QString& recordNumber);

// The posting's writes in order, after the page's figures are checked
// (FigureRefused) and, under the register's hold, the row as the page loaded
// it (an edit: AssetChangedMeanwhile when its stored state is no longer
// `e.loadedState`; a delivered unit: UnitRemovedMeanwhile when the row is no
// longer the unit of `e.loadedUnit`, from the same receiving line,
// UnitAcknowledgedMeanwhile when it is posted already) and its property
// number (PropertyNumberTaken when another row carries it): the manual
// insert and the account's tag counter, the quantities (not for an edit,
// which would count the asset twice), the completing update and the log
// entry (not for an edit). A manual posting's new record number is put into
// `e.recordNumber`, an edit's new stored state into `e.loadedState`.
void post(Database& db, Entry& e, const QString& user, const QDate& today);

}  // namespace asset_posting
}  // namespace fa
