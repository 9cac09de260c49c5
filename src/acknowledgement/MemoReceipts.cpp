/*
 * Stores and checks memorandum receipts in tbFAMemoReceipt for two windows. The acknowledgement
 * save advances the receipt counter through spFA_IncrementSequence, holds the receipts table,
 * refuses a number already stored or a unit already covered, then writes one row per unit through
 * insertReceiptRows. The memorandum-receipt save holds the same table and compares the stored rows
 * of its report and department with the "key:number" list the window read through memoRows. It
 * also refuses a number that another report or department carries, then replaces the rows with
 * one. Every check runs inside the transaction after the hold, and a refusal throws before any row
 * is written.
 */
#include "acknowledgement/MemoReceipts.h"

#include <QUuid>

#include "acknowledgement/AssetRegister.h"
#include "database/procedures/acknowledgement.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"

namespace fa::memo_receipts {

namespace {

// The table both saves hold with lockForUpdate, so a save from either window waits for any other
// receipt save to end.
const QString kReceipts = QStringLiteral("tbFAMemoReceipt");

// The first receipt that covers the register unit (its number, empty when
// none does) and the unit's item name.
struct Cover {
    QString receipt, itemName;
};
// Joins the unit to receipts on the condition kReceiptOfUnit supplies. The item name falls back to
// the unit's RequestedItem, then to empty, when tbFAMaster has no row for its ItemID. Ordering by
// MemoReceiptID picks the oldest covering row. No row gives an empty receipt, which saveReceipt
// reads as a unit on no receipt.
Cover receiptCovering(Database& db, qint64 key) {
    const RowSet row = db.query(
        QStringLiteral("SELECT m.MemoReceiptNum AS MemoReceiptNum, COALESCE(i.Item, a.RequestedItem, '') AS item "
                       "FROM tbFAAssetManager a JOIN tbFAMemoReceipt m ON %1 "
                       "LEFT JOIN tbFAMaster i ON i.ItemCode = a.ItemID "
                       "WHERE a.RecordNumber = :key ORDER BY m.MemoReceiptID LIMIT 1")
            .arg(QLatin1String(acknowledgement_sql::kReceiptOfUnit)),
        {{QStringLiteral(":key"), key}});
    if (row.isEmpty()) return {};
    return {row.text(0, QStringLiteral("MemoReceiptNum")), row.text(0, QStringLiteral("item"))};
}

// The number of the first row of `now` that was not read, else of the first
// row read that is gone.
QString receiptNotRead(const QStringList& now, const QStringList& read) {
    for (const QString& row : now)
        if (!read.contains(row)) return row.section(QLatin1Char(':'), 1);
    for (const QString& row : read)
        if (!now.contains(row)) return row.section(QLatin1Char(':'), 1);
    return {};
}

// The first receipt row, of any report and department but `caNum` and
// `deptId`, that carries `number`.
struct Holder {
    bool found = false;
    QString caNum, deptId;
};
// COALESCE turns a NULL CANum or DeptID into an empty string, which then compares with the trimmed
// inputs. A row counts only when its report or its department differs, so the report's own rows
// never block it from keeping its number.
Holder numberHolder(Database& db, const QString& number, const QString& caNum, const QString& deptId) {
    const RowSet row = db.query(
        QStringLiteral("SELECT COALESCE(CANum, '') AS CANum, COALESCE(DeptID, '') AS DeptID FROM tbFAMemoReceipt "
                       "WHERE MemoReceiptNum = :n AND (COALESCE(CANum, '') <> :ca OR COALESCE(DeptID, '') <> :dept) "
                       "ORDER BY MemoReceiptID LIMIT 1"),
        {{QStringLiteral(":n"), number}, {QStringLiteral(":ca"), caNum}, {QStringLiteral(":dept"), deptId}});
    if (row.isEmpty()) return {};
    return {true, row.text(0, QStringLiteral("CANum")), row.text(0, QStringLiteral("DeptID"))};
}

}  // namespace

// An unparsable record number or a unit missing from the register leaves every field empty, and
// insertReceiptRows passes those empty fields on unchanged.
ReceiptItem loadReceiptItem(Database& db, const QString& recordNumber) {
    ReceiptItem item;
    qint64 key = 0;
    if (!asset_register::recordKey(recordNumber, &key)) return item;
    const RowSet row = db.query(QStringLiteral("SELECT RecordNumber, COALESCE(CANum, '') AS CANum, "
                                               "COALESCE(DeptID, '') AS DeptID, COALESCE(ItemID, '') AS ItemID "
                                               "FROM tbFAAssetManager WHERE RecordNumber = :key"),
                                {{QStringLiteral(":key"), key}});
    if (row.isEmpty()) return item;
    item.recordNumber = row.text(0, QStringLiteral("RecordNumber"));
    item.caNum = row.text(0, QStringLiteral("CANum"));
    item.deptId = row.text(0, QStringLiteral("DeptID"));
    item.itemId = row.text(0, QStringLiteral("ItemID"));
    return item;
}

// Reads the counter without advancing it. A NULL mrnum counts as 0, so the first proposal is 1. A
// counter table with no row throws DbError.
qint64 proposedNumber(Database& db) {
    const RowSet row = db.query(QStringLiteral("SELECT COALESCE(mrnum, 0) + 1 AS newMRNo FROM tbFALastSequence LIMIT 1"));
    if (row.isEmpty()) throw DbError(QStringLiteral("The receipt counter has no row."));
    return row.value(0, QStringLiteral("newMRNo")).toLongLong();
}

bool numberExists(Database& db, const QString& number) {
    return !db.query(QStringLiteral("SELECT MemoReceiptNum FROM tbFAMemoReceipt WHERE MemoReceiptNum = :n LIMIT 1"),
                     {{QStringLiteral(":n"), number}})
                .isEmpty();
}

void insertReceiptRows(Database& db, const Receipt& r) {
    // The date is formatted once, so every row of the receipt carries the same date text.
    const QString date = datetext::longDate(r.date);
    for (const QString& record : r.records) {
        // Each unit is read again from the register, so its row carries the CANum, DeptID and
        // ItemID stored now rather than what the page showed.
        const ReceiptItem item = loadReceiptItem(db, record);
        db.call(QStringLiteral("spFA_InsertMemoReceipt"),
                {r.number, item.caNum, item.deptId, date, r.recipientId.trimmed(), QString(), r.remarks, r.user,
                 item.itemId, QStringLiteral("1"), item.recordNumber});
    }
}

void saveReceipt(Database& db, const Receipt& r) {
    Transaction tx(db);
    // The counter's row is held from here to the commit: two saves of one
    // number run one after the other, and the second finds the first's rows.
    db.call(QStringLiteral("spFA_IncrementSequence"), {QStringLiteral("9")});
    // The memorandum-receipt window's saves take the receipts' hold, not the
    // counter: under both, no other receipt is saved before this one ends.
    db.lockForUpdate(kReceipts);
    // Checked after both holds, so a number committed by a save that held them first is seen here.
    if (numberExists(db, r.number)) throw NumberTaken(r.number);
    // The page listed units on no receipt; one may have gone on a receipt
    // since.
    for (const QString& record : r.records) {
        qint64 key = 0;
        // A record number that does not parse skips the cover check; its row is still written,
        // with the empty fields loadReceiptItem gives.
        if (!asset_register::recordKey(record, &key)) continue;
        const Cover cover = receiptCovering(db, key);
        if (!cover.receipt.isEmpty())
            throw UnitOnAnotherReceipt(QStringLiteral("Item %1 (Record No. %2) was put on memorandum receipt %3 on "
                                                      "another workstation after this page listed it. Nothing was "
                                                      "saved.")
                                           .arg(cover.itemName, record.trimmed(), cover.receipt),
                                       record);
    }
    insertReceiptRows(db, r);
    tx.commit();
}

QString temporaryNumber() {
    // Id128 writes the UUID as 32 hex digits without braces or dashes, upper-cased after "TEMP".
    return QStringLiteral("TEMP") + QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

// The number, date, recipient, designation and remarks come from the oldest row of the report and
// department. rows lists every row, so a later save can tell whether any row changed since this
// read.
MemoEntry loadMemoEntry(Database& db, const QString& caNum, const QString& deptId) {
    MemoEntry e;
    const RowSet row = db.query(
        QStringLiteral("SELECT MemoReceiptNum, MemoReceiptDate, COALESCE(RecipientID, '') AS RecipientID, "
                       "COALESCE(Designation, '') AS Designation, COALESCE(Remarks, '') AS Remarks "
                       "FROM tbFAMemoReceipt WHERE CANum = :ca AND DeptID = :dept ORDER BY MemoReceiptID LIMIT 1"),
        {{QStringLiteral(":ca"), caNum}, {QStringLiteral(":dept"), deptId}});
    if (row.isEmpty()) return e;
    e.found = true;
    e.number = row.text(0, QStringLiteral("MemoReceiptNum"));
    e.date = datetext::parseDate(row.text(0, QStringLiteral("MemoReceiptDate")));
    e.recipientId = row.text(0, QStringLiteral("RecipientID"));
    e.designation = row.text(0, QStringLiteral("Designation"));
    e.remarks = row.text(0, QStringLiteral("Remarks"));
    e.rows = memoRows(db, caNum, deptId);
    return e;
}

// Inputs are trimmed, and each entry joins MemoReceiptID and MemoReceiptNum with ':' in key order.
// receiptNotRead compares these entries as exact strings.
QStringList memoRows(Database& db, const QString& caNum, const QString& deptId) {
    const RowSet rows = db.query(QStringLiteral("SELECT MemoReceiptID, MemoReceiptNum FROM tbFAMemoReceipt "
                                                "WHERE CANum = :ca AND DeptID = :dept ORDER BY MemoReceiptID"),
                                 {{QStringLiteral(":ca"), caNum.trimmed()}, {QStringLiteral(":dept"), deptId.trimmed()}});
    QStringList out;
    for (int i = 0; i < rows.size(); ++i)
        out << rows.text(i, QStringLiteral("MemoReceiptID")) + QLatin1Char(':') +
                   rows.text(i, QStringLiteral("MemoReceiptNum"));
    return out;
}

bool memoNumberFree(Database& db, const QString& number, bool keepsItsNumber) {
    const RowSet rows = db.query(
        QStringLiteral("SELECT MemoReceiptNum FROM tbFAMemoReceipt WHERE MemoReceiptNum = :n LIMIT 2"),
        {{QStringLiteral(":n"), number}});
    // Two rows are enough to decide. A receipt keeping its number already owns one row with it, so
    // it needs fewer than 2; a new or renumbered receipt needs none. Example: one stored "MR5" row
    // is free when keepsItsNumber is true and taken when it is false.
    return rows.size() < (keepsItsNumber ? 2 : 1);
}

void saveMemoReceipt(Database& db, const MemoSave& s) {
    // The trimmed values are used throughout, matching the trimmed keys memoRows queries with.
    const QString caNum = s.caNum.trimmed(), deptId = s.deptId.trimmed(), number = s.number.trimmed();
    Transaction tx(db);
    // Held against every other save of a receipt until this one ends; the
    // rows replaced are the rows the window read.
    db.lockForUpdate(kReceipts);
    const QStringList now = memoRows(db, caNum, deptId);
    // When the window read no rows, any stored row is a receipt it never showed. The message names
    // the number of the oldest one.
    if (!s.rowsWereRead) {
        if (!now.isEmpty())
            throw UnitOnAnotherReceipt(QStringLiteral("Memorandum receipt %1 is stored for R.R. %2, department %3, "
                                                      "whose lines this window has not listed. Nothing was saved; "
                                                      "list the report's lines for that department, then save.")
                                           .arg(now.first().section(QLatin1Char(':'), 1), caNum, deptId));
    } else {
        // When rows were read, one row added or removed since the read refuses the save.
        const QString receipt = receiptNotRead(now, s.rowsRead);
        if (!receipt.isEmpty())
            throw UnitOnAnotherReceipt(QStringLiteral("Memorandum receipt %1 was saved for R.R. %2 on another "
                                                      "workstation after this window loaded the receipt. Nothing was "
                                                      "saved; load it again.")
                                           .arg(receipt, caNum));
    }
    // The window checked the number before this hold; another report's
    // receipt may have taken it since.
    const Holder holder = numberHolder(db, number, caNum, deptId);
    if (holder.found)
        throw ReceiptRefused(QStringLiteral("Memorandum receipt number %1 is already the receipt of R.R. %2, "
                                            "department %3. Nothing was saved; enter another number.")
                                 .arg(number, holder.caNum, holder.deptId));
    // Runs only after every check has passed. Deleting all the report and department's rows and
    // then inserting one leaves a single row with the new number.
    db.exec(QStringLiteral("DELETE FROM tbFAMemoReceipt WHERE CANum = :ca AND DeptID = :dept"),
            {{QStringLiteral(":ca"), caNum}, {QStringLiteral(":dept"), deptId}});
    db.call(QStringLiteral("spFA_InsertMemoReceipt"),
            {number, caNum, deptId, datetext::longDate(s.date), s.recipientId.trimmed(), s.designation.trimmed(),
             s.remarks, s.user});
    // Only the transfers of this report's units follow the new number: a
    // transfer of another report's unit that carries the same number keeps it.
    const QString old = s.oldNumber.trimmed();
    // Skipped for a new receipt, which has no old number, and when the number is unchanged. The
    // subquery limits it to transfers whose PropNum belongs to a unit with this CANum.
    if (!old.isEmpty() && old != number)
        db.exec(QStringLiteral("UPDATE tbFAAssetTransfer SET MRNum = :new WHERE MRNum = :old AND PropNum IN "
                               "(SELECT PropNum FROM tbFAAssetManager WHERE CANum = :ca AND PropNum IS NOT NULL)"),
                {{QStringLiteral(":new"), number}, {QStringLiteral(":old"), old}, {QStringLiteral(":ca"), caNum}});
    tx.commit();
}

}  // namespace fa::memo_receipts
