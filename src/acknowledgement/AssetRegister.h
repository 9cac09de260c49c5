#pragma once
#include <QString>
#include <QVariant>

#include "core/ValueConversion.h"

namespace fa {

class Database;
class RowSet;

// The asset register tbFAAssetManager: one row per physical unit, created by
// receiving (or by a manual posting) and completed by the acknowledgement.
// The record number is the row's key, a whole number; the property number
// names the unit everywhere else and is unique among rows.
namespace asset_register {

// The record number of a register row typed or held as text; false for a
// text that is no whole number (blank included).
bool recordKey(const QString& text, qint64* key);

// The record number for a new register row: the highest one plus one, "1"
// for an empty register. Drawn only inside the caller's open transaction
// (DbError otherwise): the register stays locked for other workstations
// until that transaction ends, so the caller inserts its row with the number
// before anyone else draws one.
QString nextRecordNumber(Database& db);

// The two halves of nextRecordNumber, for a caller that reads the highest
// record number within a statement of its own: the register held for the
// open transaction (DbError outside one), and the number that follows the
// highest one read under that hold (NULL: an empty register, "1").
void holdRegister(Database& db);
QString recordNumberAfter(const QVariant& highest);
// The expression of the highest record number, for such a statement.
inline constexpr const char* kHighestRecordSql = "(SELECT MAX(RecordNumber) FROM tbFAAssetManager)";

// Whether a row other than `recordNumber` carries the property number
// (trimmed). A record number that names no row (a manual posting, whose row
// is not inserted yet) leaves no row out.
bool propertyNumberTaken(Database& db, const QString& propertyNumber, const QString& recordNumber);

// What a row's columns say about the unit.
enum class RowState {
    Received,       // made by receiving, not acknowledged yet
    Active,         // acknowledged, in use
    UnderRepair,    // a repair is posted for it
    Counted,        // the inventory count gave it another status
    Retired,        // retired, with date and amount
    ReturnRecord,   // the record of a purchase return, no unit
};
struct RowColumns {
    QVariant posted;
    QVariant faStat;
    QVariant isRepair;
    QVariant isRetired;
    QVariant transType;
};
RowState stateOf(const RowColumns& row);
// The columns of row `row` of a rowset that selected Posted, FAStat,
// isRepair, IsRetired and TransType.
RowColumns columnsOf(const RowSet& rows, int row);

// Dates: stored as ISO text, shown "mm/dd/yyyy". A date box whose text is
// incomplete (holds the mask's "_", or is empty) stores NULL; a filled box
// must hold a real date, else nothing of it is stored.
//
// A filled date box that holds no real date ("02/30/2026", "13/45/2026", a
// year past 9999): the message names the box ("Warranty End is INVALID").
class DateRefused : public ConversionError {
public:
    using ConversionError::ConversionError;
};
// The refusal of the date box captioned `box`.
QString invalidDateMessage(const QString& box);
// Whether a box may be left unfilled (stored as NULL) or must hold a date
// (the retirement date of a retired asset).
enum class DateNeed { Optional, Required };
// Whether a date box's text can be stored: a real date, or incomplete where
// the date is optional.
bool storableDate(const QString& shown, DateNeed need = DateNeed::Optional);
// The box's date as stored text, NULL when incomplete and optional; throws
// DateRefused, naming `box`, for a box that holds no real date where one is
// required or the box is filled.
QVariant storedDate(const QString& shown, const QString& box, DateNeed need = DateNeed::Optional);
// "" for NULL, empty or unreadable text.
QString shownDate(const QVariant& stored);

}  // namespace asset_register
}  // namespace fa
