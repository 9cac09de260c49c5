#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "platform/db/DbError.h"

namespace fa {

class Database;

// Memorandum receipts: the receipt an employee signs for posted assets. The
// acknowledgement window saves one row per asset under the next number of
// the receipt counter; the memorandum-receipt window keeps one row per
// receiving report and department.
namespace memo_receipts {

// The receipt number is already carried by a stored receipt.
class NumberTaken : public std::runtime_error {
public:
    explicit NumberTaken(const QString& number)
        : std::runtime_error("MR Number already exists!"), m_number(number) {}
    const QString& number() const { return m_number; }

private:
    QString m_number;
};

// A save refused because a receipt stored meanwhile stands in its way (the
// text names it and says what to do): nothing was written.
class ReceiptRefused : public DbError {
public:
    using DbError::DbError;
};

// A unit of the receipt went on another receipt (the text names it) on
// another workstation after the window listed or loaded it: nothing was
// written, so that no unit is on two receipts.
class UnitOnAnotherReceipt : public ReceiptRefused {
public:
    explicit UnitOnAnotherReceipt(const QString& text, const QString& recordNumber = {})
        : ReceiptRefused(text), m_record(recordNumber) {}
    // The unit's record number, when the receipt names its units.
    const QString& recordNumber() const { return m_record; }

private:
    QString m_record;
};

// The register values one receipt row takes from its unit; all empty when
// the unit is no longer in the register.
struct ReceiptItem {
    QString recordNumber, caNum, deptId, itemId;
};
ReceiptItem loadReceiptItem(Database& db, const QString& recordNumber);

// The receipt counter plus one: a proposal only, nothing is drawn.
qint64 proposedNumber(Database& db);

bool numberExists(Database& db, const QString& number);

// A receipt of the acknowledgement window.
struct Receipt {
    QString number;          // as shown in "MR No.", trimmed
    QDate date;              // the receipt date
    QString recipientId;
    QString remarks;
    QString user;
    QStringList records;     // record numbers of the units, in order
};

// Writes one row per unit, in the caller's transaction. Used by the save and
// by the trial print.
void insertReceiptRows(Database& db, const Receipt& r);

// The save, in one transaction: advances the receipt counter (which holds
// every other save of a receipt until this one ends) and holds the receipts
// against the memorandum-receipt window's saves, refuses a number that a
// receipt carries by then (NumberTaken) and a unit that a receipt covers by
// then (UnitOnAnotherReceipt), and writes the rows. Nothing is left of a
// save that fails.
void saveReceipt(Database& db, const Receipt& r);

// A trial print's number: "TEMP" and a key no other workstation draws.
QString temporaryNumber();

// ---- The memorandum-receipt window ------------------------------------------------

// The receipt kept for one receiving report and department.
struct MemoEntry {
    bool found = false;
    QString number;
    QDate date;
    QString recipientId, designation, remarks;
    // Every receipt row of the report and department as read with it (its
    // key and number, in key order): what a save replaces.
    QStringList rows;
};
MemoEntry loadMemoEntry(Database& db, const QString& caNum, const QString& deptId);

// The receipt rows of a report and department, each "key:number", in key
// order: what a save of their receipt replaces.
QStringList memoRows(Database& db, const QString& caNum, const QString& deptId);

// Whether `number` may be given to the receipt: a receipt keeping its stored
// number may share it with its own row only.
bool memoNumberFree(Database& db, const QString& number, bool keepsItsNumber);

struct MemoSave {
    QString caNum, deptId;   // the report and department confirmed for the search
    QString number;          // the receipt's number now
    QString oldNumber;       // the number it was loaded with; empty for a new receipt
    QDate date;
    QString recipientId, designation, remarks, user;
    QStringList rowsRead;    // memoRows of caNum and deptId as the window read them
    // False when the window read no rows of caNum and deptId (the two were
    // confirmed by a search that found no line): a save then replaces no
    // stored receipt.
    bool rowsWereRead = true;
};

// Replaces the report and department's receipt rows by one, and moves the
// transfers of the report's units that carried the old number to the new one
// (only when there was an old number and it changed); one transaction,
// holding the receipts. Refused with a ReceiptRefused, nothing written:
// - rows that are not the rows the window read: a receipt saved for the
//   report and department on another workstation since (a unit of it put on
//   a receipt of the acknowledgement window, or the receipt saved again), or
//   a stored receipt the window did not read (UnitOnAnotherReceipt);
// - a number that a receipt of another report or department carries by then.
void saveMemoReceipt(Database& db, const MemoSave& s);

}  // namespace memo_receipts
}  // namespace fa
