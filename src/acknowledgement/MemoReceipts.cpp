#include "acknowledgement/MemoReceipts.h"

#include <QUuid>

#include "acknowledgement/AssetRegister.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"

namespace fa::memo_receipts {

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
    const QString date = datetext::longDate(r.date);
    for (const QString& record : r.records) {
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
    if (numberExists(db, r.number)) throw NumberTaken(r.number);
    insertReceiptRows(db, r);
    tx.commit();
}

QString temporaryNumber() {
    return QStringLiteral("TEMP") + QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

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
    return e;
}

bool memoNumberFree(Database& db, const QString& number, bool keepsItsNumber) {
    const RowSet rows = db.query(
        QStringLiteral("SELECT MemoReceiptNum FROM tbFAMemoReceipt WHERE MemoReceiptNum = :n LIMIT 2"),
        {{QStringLiteral(":n"), number}});
    return rows.size() < (keepsItsNumber ? 2 : 1);
}

void saveMemoReceipt(Database& db, const MemoSave& s) {
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM tbFAMemoReceipt WHERE CANum = :ca AND DeptID = :dept"),
            {{QStringLiteral(":ca"), s.caNum.trimmed()}, {QStringLiteral(":dept"), s.deptId.trimmed()}});
    const QString number = s.number.trimmed();
    db.call(QStringLiteral("spFA_InsertMemoReceipt"),
            {number, s.caNum.trimmed(), s.deptId.trimmed(), datetext::longDate(s.date), s.recipientId.trimmed(),
             s.designation.trimmed(), s.remarks, s.user});
    const QString old = s.oldNumber.trimmed();
    if (!old.isEmpty() && old != number)
        db.exec(QStringLiteral("UPDATE tbFAAssetTransfer SET MRNum = :new WHERE MRNum = :old"),
                {{QStringLiteral(":new"), number}, {QStringLiteral(":old"), old}});
    tx.commit();
}

}  // namespace fa::memo_receipts
