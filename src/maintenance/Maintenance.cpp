/*
 * Carries out the maintenance schedules' checks and database work: proposing and drawing numbers,
 * saving new and edited schedules, marking rows done or cancelled, and turning procedure answers
 * into grid rows. Each write runs in a Transaction whose commit is its last step, so a throw
 * anywhere before it leaves nothing committed. The edit save depends on the EditLoad that
 * loadForEdit read. It first calls checkAsLoaded, which locks the number's rows and compares them
 * with that load. The list loads find their columns by name and fill any column the answer lacks
 * with empty text.
 */
#include "maintenance/Maintenance.h"

#include <QHash>

#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "services/Numbering.h"

namespace fa::maintenance {

namespace {

// The code spFA_IncrementSequence takes to advance the amsequence counter, the same counter
// proposedNumber reads.
const QString kSequenceCode = QStringLiteral("7");   // spFA_IncrementSequence: amsequence

// A negative column, which the name lookups below hold for a name the answer lacks, reads as empty
// text instead of reaching into the row set.
QString text(const RowSet& rows, int row, int column) { return column < 0 ? QString() : rows.text(row, column); }

// The eleven arguments both save procedures take, in their order.
QVariantList saveArguments(qint64 number, const Schedule& s, const AssetRow& r) {
    // The order must match the procedures' parameters. Remarks are trimmed here, so a remark of
    // blanks, which check lets through, is stored empty.
    return {number,       s.date,      s.remarks.trimmed(), r.caNum,      r.itemCode, r.itemDesc,
            r.department, r.acqDate,   r.propNum,           s.sequence,   s.numOfDays};
}

// The status of the row of the number and property number; empty when there
// is none.
QString statusOf(Database& db, qint64 number, const QString& propNum) {
    // Trimmed so that padded statuses equal the constants. With no row, the null scalar reads as
    // empty, and standing turns that into Missing.
    return db.scalar(QStringLiteral("SELECT Status FROM tbFAAssetMaintenance WHERE AMNum = :n AND PropNum = :p"),
                     {{QStringLiteral(":n"), number}, {QStringLiteral(":p"), propNum}})
        .toString()
        .trimmed();
}

// Only for statuses already known not to be open. Anything other than cancelled or done, empty
// included, counts as Missing.
Change standing(const QString& status) {
    if (status == kStatusCancelled) return Change::AlreadyCancelled;
    if (status == kStatusDone) return Change::AlreadyDone;
    return Change::Missing;
}

// A row's date, remark, frequency and days as stored.
ScheduleFields fieldsOf(const RowSet& rows, int row) {
    // Reads by column name, so the same helper serves both the edit load's query and
    // checkAsLoaded's query.
    return {rows.text(row, QStringLiteral("MaintenanceDate")), rows.text(row, QStringLiteral("Remarks")),
            rows.text(row, QStringLiteral("Sequence")), rows.text(row, QStringLiteral("NumOfDays"))};
}

// Holds the schedule's rows until the edit ends (a post or cancel from the
// list waits for it, and it for them) and reads them again. Refuses the edit
// when an asset of the window was cancelled, when an open row's fields are no
// longer those the window loaded (another edit saved meanwhile), or when no
// asset of the window is open any more. Answers the assets marked done
// meanwhile: the edit leaves their done rows as they are. An asset with no
// row on the number was not loaded from it: the edit leaves it as before.
QStringList checkAsLoaded(Database& db, const Schedule& schedule, const EditLoad& loaded) {
    const Params number{{QStringLiteral(":n"), schedule.number}};
    // Locking before the read, inside the caller's transaction, keeps a concurrent markDone or
    // cancel from changing a row between this check and the edit's writes.
    db.lockForUpdate(QStringLiteral("tbFAAssetMaintenance"), QStringLiteral("AMNum = :n"), number);
    const RowSet rows = db.query(QStringLiteral("SELECT PropNum, Status, MaintenanceDate, Remarks, Sequence, NumOfDays "
                                                "FROM tbFAAssetMaintenance WHERE AMNum = :n"),
                                 number);
    QHash<QString, QString> closed;           // property number -> status, for assets with no open row
    QHash<QString, ScheduleFields> open;      // property number -> its open row's fields
    // Rows are split by status. A property number with two rows of the same kind keeps the last
    // one read, and an asset may appear in both maps.
    for (int r = 0; r < rows.size(); ++r) {
        const QString prop = rows.text(r, 0);
        const QString status = rows.text(r, 1).trimmed();
        if (isOpenStatus(status)) open.insert(prop, fieldsOf(rows, r));
        else closed.insert(prop, status);
    }
    QStringList keptDone;
    bool anyOpen = false;
    for (const AssetRow& row : schedule.rows) {
        // Blank property numbers, such as the grid's empty last row, are neither checked nor
        // counted as open.
        if (row.propNum.isEmpty()) continue;
        if (open.contains(row.propNum)) {
            // Compared as stored text, field by field. An asset missing from `loaded` compares
            // against empty fields and is refused unless its row is empty too.
            if (open.value(row.propNum) != loaded.loaded.value(row.propNum))
                throw ChangedMeanwhile(QStringLiteral("Maintenance No. %1 was edited after this window loaded it; edit "
                                                      "it again from the list. Nothing was saved.")
                                           .arg(schedule.number));
            anyOpen = true;
            continue;
        }
        // An asset with no row at all reads as empty status here: it passes both tests below,
        // counts nowhere and is left alone.
        const QString status = closed.value(row.propNum);
        if (status == kStatusCancelled)
            throw ChangedMeanwhile(
                QStringLiteral("Maintenance No. %1 was cancelled after this window loaded it. Nothing was saved.")
                    .arg(schedule.number));
        if (status == kStatusDone) keptDone << row.propNum.trimmed();
    }
    // Example: the window loaded A and B. A is now done and B has no row, so anyOpen is false and
    // keptDone is [A], and the edit is refused. When no asset is open and keptDone is empty, the
    // edit goes on.
    if (!anyOpen && !keptDone.isEmpty())
        throw ChangedMeanwhile(QStringLiteral("Every asset of maintenance No. %1 was marked done after this window "
                                              "loaded it. Nothing was saved.")
                                   .arg(schedule.number));
    return keptDone;
}

}  // namespace

// Trimmed, so a padded '1' is open. Empty, as a missing row or NULL reads, is not open.
bool isOpenStatus(const QString& status) {
    const QString s = status.trimmed();
    return s == QLatin1String("0") || s == QLatin1String("1");
}

QString sequenceCode(bool monthly, bool yearly) {
    // Monthly wins when both flags are set.
    if (monthly) return QStringLiteral("M");
    if (yearly) return QStringLiteral("Y");
    return QStringLiteral("O");
}

Refusal check(const QString& remarks, const QDate& date, const QDate& today, bool otherChosen, const QString& days) {
    // Checks stop at the first failure, so a blank remark hides a bad date. A date equal to
    // `today` passes.
    if (remarks.isEmpty()) return Refusal::RemarksBlank;
    if (date < today) return Refusal::DateInvalid;
    if (otherChosen && days.isEmpty()) return Refusal::DaysBlank;
    return Refusal::None;
}

QString refusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::RemarksBlank: return QStringLiteral("Maintenance Remarks is left blank.");
        case Refusal::DateInvalid: return QStringLiteral("Maintenance Date is invalid.");
        case Refusal::DaysBlank: return QStringLiteral("Other sequence is left blank.");
        case Refusal::None: break;
    }
    return {};
}

qint64 proposedNumber(Database& db) {
    // An empty counter table makes MAX null, hence 1. The number is only shown: saveNew draws its
    // own, which differs when another save came in between.
    const QVariant v = db.scalar(QStringLiteral("SELECT MAX(amsequence) + 1 AS AMNum FROM tbFALastSequence"));
    return v.isNull() ? 1 : v.toLongLong();
}

qint64 saveNew(Database& db, const Schedule& schedule) {
    Transaction tx(db);
    // Drawn inside the transaction. The counter is advanced only after every row is stored, just
    // before the commit.
    const qint64 number = numbering::nextCounterValue(db, numbering::Counter::AMSequence);
    for (const AssetRow& row : schedule.rows) {
        // The grid's empty last row, and any row without a real property number.
        if (row.propNum.size() < 2) continue;
        db.call(QStringLiteral("spFA_SaveAssetMaintenance"), saveArguments(number, schedule, row));
    }
    // Runs even when no row was stored, so a schedule without assets still uses up a number.
    db.call(QStringLiteral("spFA_IncrementSequence"), {kSequenceCode});
    tx.commit();
    return number;
}

QStringList saveEdit(Database& db, const Schedule& schedule, const EditLoad& loaded) {
    Transaction tx(db);
    // Runs before any write. A ChangedMeanwhile from here leaves the transaction uncommitted, so
    // no row changes.
    const QStringList keptDone = checkAsLoaded(db, schedule, loaded);
    // The procedure changes open rows only: a done row stays as it is.
    for (const AssetRow& row : schedule.rows)
        db.call(QStringLiteral("spFA_EditMaintenanceHeader"), saveArguments(schedule.number, schedule, row));
    tx.commit();
    return keptDone;
}

QString keptDoneText(qint64 number, const QStringList& keptDone) {
    // One name gets the singular sentence. Two or more are joined with commas, as "Assets P1, P2
    // of maintenance No. 12 …". An empty list would get the plural text with no names.
    if (keptDone.size() == 1)
        return QStringLiteral("Asset %1 of maintenance No. %2 was marked done after this window loaded it; it keeps "
                              "its done row, and the other assets have the new schedule.")
            .arg(keptDone.first(), QString::number(number));
    return QStringLiteral("Assets %1 of maintenance No. %2 were marked done after this window loaded them; they keep "
                          "their done rows, and the other assets have the new schedule.")
        .arg(keptDone.join(QStringLiteral(", ")), QString::number(number));
}

Change standingOf(Database& db, qint64 number, const QString& propNum) {
    const QString status = statusOf(db, number, propNum);
    // Missing also covers a status outside '0' to '3', not just a missing row.
    return isOpenStatus(status) ? Change::Done : standing(status);
}

Change markDone(Database& db, qint64 number, const QString& propNum) {
    Transaction tx(db);
    // Because the WHERE tests for an open status, the update does nothing on a row already closed.
    // Of two workstations marking the same row, only one changes it, and the affected count tells
    // which.
    const qint64 changed = db.exec(QStringLiteral("UPDATE tbFAAssetMaintenance SET Status = '3' "
                                                  "WHERE AMNum = :n AND PropNum = :p AND Status IN ('0', '1')"),
                                   {{QStringLiteral(":n"), number}, {QStringLiteral(":p"), propNum}});
    // When nothing changed, the row is read again in the same transaction to say why.
    const Change answer = changed > 0 ? Change::Done : standing(statusOf(db, number, propNum));
    tx.commit();
    return answer;
}

Change cancel(Database& db, qint64 number, const QString& propNum, const QDate& today) {
    Transaction tx(db);
    // Cancels every open row of the number, whatever propNum is. propNum only picks the row whose
    // status is reported when nothing was open. Example: A open and B done gives A '2', B still
    // '3', answer Done.
    const qint64 changed = db.exec(QStringLiteral("UPDATE tbFAAssetMaintenance SET Status = '2', CancelledDate = :day "
                                                  "WHERE AMNum = :n AND Status IN ('0', '1')"),
                                   {{QStringLiteral(":day"), datetext::toStored(today)},
                                    {QStringLiteral(":n"), number}});
    const Change answer = changed > 0 ? Change::Done : standing(statusOf(db, number, propNum));
    tx.commit();
    return answer;
}

QString listDate(const QString& stored) {
    // A text in year-dash-month-dash-day form is rearranged by position: characters 5–6 become the
    // month, 8–9 the day and the first four the year. Any time part is dropped.
    if (stored.size() >= 10 && stored[4] == QLatin1Char('-') && stored[7] == QLatin1Char('-'))
        return stored.mid(5, 2) + QLatin1Char('/') + stored.mid(8, 2) + QLatin1Char('/') + stored.left(4);
    // Other texts go through the shared parser. Text it cannot parse is shown unchanged.
    const QDate d = datetext::parseDate(stored);
    return d.isValid() ? datetext::longDate(d) : stored;
}

QVector<QStringList> loadList(Database& db, const QString& mode, const QDate& first, const QDate& last) {
    // A typed null date, so an unset bound reaches the procedure as NULL rather than as an invalid
    // date.
    const QVariant none{QMetaType(QMetaType::QDate)};
    const RowSet rows = db.call(QStringLiteral("spFA_LoadMaintenanceHeader"),
                                {mode, first.isValid() ? QVariant(first) : none, last.isValid() ? QVariant(last) : none});
    const int cNum = rows.columnIndex(QStringLiteral("AMNum")), cDate = rows.columnIndex(QStringLiteral("MaintenanceDate")),
              cProp = rows.columnIndex(QStringLiteral("propNum")), cItem = rows.columnIndex(QStringLiteral("itemCode")),
              cDesc = rows.columnIndex(QStringLiteral("itemdesc")),
              cDept = rows.columnIndex(QStringLiteral("department")),
              cAcq = rows.columnIndex(QStringLiteral("AcqDate")), cStatus = rows.columnIndex(QStringLiteral("Status")),
              cRem = rows.columnIndex(QStringLiteral("Remarks")), cName = rows.columnIndex(QStringLiteral("PDept"));
    QVector<QStringList> list;
    list.reserve(rows.size());
    // Each grid row has 13 cells. Cell 0 (the marker) and cells 6 and 12 stay empty, the dates in
    // cells 2 and 8 go through listDate, and the status sits in cell 10.
    for (int r = 0; r < rows.size(); ++r)
        list.append({QString(), text(rows, r, cNum), listDate(text(rows, r, cDate)), text(rows, r, cProp),
                     text(rows, r, cItem), text(rows, r, cDesc), QString(), text(rows, r, cDept),
                     listDate(text(rows, r, cAcq)), text(rows, r, cRem), text(rows, r, cStatus), text(rows, r, cName),
                     QString()});
    return list;
}

EditLoad loadForEdit(Database& db, qint64 number) {
    // Only open rows are read, ordered by property number, so the schedule-wide fields come from
    // the lowest property number.
    const RowSet rows = db.query(QStringLiteral("SELECT PropNum, ItemCode, ItemDesc, Department, AcqDate, CANum, "
                                                "MaintenanceDate, Remarks, Sequence, NumOfDays FROM tbFAAssetMaintenance "
                                                "WHERE AMNum = :n AND Status IN ('0', '1') ORDER BY PropNum"),
                                 {{QStringLiteral(":n"), number}});
    EditLoad load;
    // With no open row, the answer has no rows and an invalid date.
    if (rows.isEmpty()) return load;
    const ScheduleFields first = fieldsOf(rows, 0);
    load.date = datetext::parseDate(first.date);
    load.remarks = first.remarks;
    load.sequence = first.sequence.trimmed();
    load.numOfDays = first.numOfDays.trimmed();
    for (int r = 0; r < rows.size(); ++r) {
        // The grid gets the reformatted acquisition date, while `loaded` keeps the stored texts,
        // so checkAsLoaded compares stored text with stored text.
        load.rows.append({rows.text(r, 0), rows.text(r, 1), rows.text(r, 2), rows.text(r, 3), listDate(rows.text(r, 4)),
                          rows.text(r, 5)});
        load.loaded.insert(rows.text(r, 0), fieldsOf(rows, r));
    }
    return load;
}

QVector<QStringList> loadDue(Database& db, const QDate& today) {
    // Cell 0 is the empty marker and the 13 named columns follow it, shifting each index by one.
    // So row[2] is MaintenanceDate and row[8] is AcqDate, both reformatted.
    const RowSet rows = db.call(QStringLiteral("spFA_CheckMaintenanceDate"), {today});
    static const char* const names[] = {"AMNum",   "MaintenanceDate", "CANum",   "itemCode", "itemdesc",
                                        "Quantity", "department",     "AcqDate", "Remarks",  "Status",
                                        "Sequence", "NumOfDays",      "PDept"};
    int column[13];
    for (int c = 0; c < 13; ++c) column[c] = rows.columnIndex(QString::fromLatin1(names[c]));
    QVector<QStringList> list;
    list.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        QStringList row{QString()};
        for (int c = 0; c < 13; ++c) row << text(rows, r, column[c]);
        row[2] = listDate(row[2]);
        row[8] = listDate(row[8]);
        list.append(row);
    }
    return list;
}

ItemList loadItems(Database& db) {
    // Called with four empty search texts.
    const RowSet rows = db.call(QStringLiteral("spFA_SearchMasterItem"), {QString(""), QString(""), QString(""), QString("")});
    static const char* const names[] = {"item",  "ItemID",  "UomID",   "UnitofMeasure", "Quantity", "MajorCode",
                                        "Major", "acctcode", "Account", "MinorCode",     "SpecCode"};
    int column[11];
    for (int c = 0; c < 11; ++c) column[c] = rows.columnIndex(QString::fromLatin1(names[c]));
    const int cActive = rows.columnIndex(QStringLiteral("Active")), cDept = rows.columnIndex(QStringLiteral("DeptId")),
              cName = rows.columnIndex(QStringLiteral("department")),
              cRecord = rows.columnIndex(QStringLiteral("RecordNumber"));
    ItemList items;
    items.rows.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        // Each grid row has 16 cells: the marker, the 11 named columns, the active flag, an empty
        // cell, then department id and name.
        QStringList row{QString()};
        for (int c = 0; c < 11; ++c) row << text(rows, r, column[c]);
        const QVariant active = cActive < 0 ? QVariant() : rows.value(r, cActive);
        // Active may come as a number or as a boolean text. Any non-zero number or "true" in any
        // case gives "1". Anything else, a missing column included, gives "0".
        row << (active.toInt() != 0 || active.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                    ? QStringLiteral("1")
                    : QStringLiteral("0"))
            << QString() << text(rows, r, cDept) << text(rows, r, cName);
        items.rows.append(row);
        // recordNumbers holds one entry per grid row, in the same order, so a row index finds its
        // record number.
        items.recordNumbers << text(rows, r, cRecord);
    }
    return items;
}

ItemDetails loadItemDetails(Database& db, const QString& recordNumber) {
    // Only the first row is read. Unlike listDate, an acquisition date that does not parse is left
    // empty instead of shown as stored.
    const RowSet rows = db.call(QStringLiteral("spFA_LoadMasterDepartment"), {recordNumber});
    ItemDetails d;
    if (rows.isEmpty()) return d;
    d.found = true;
    d.caNum = rows.text(0, QStringLiteral("CANum"));
    d.propDesc = rows.text(0, QStringLiteral("PropDesc"));
    d.department = rows.text(0, QStringLiteral("department"));
    const QDate acquired = datetext::parseDate(rows.text(0, QStringLiteral("AcqDate")));
    d.acqDate = acquired.isValid() ? datetext::longDate(acquired) : QString();
    return d;
}

}  // namespace fa::maintenance
