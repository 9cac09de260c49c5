#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/db/DbError.h"

namespace fa {

class Database;
class RowSet;

// The rules and database work of the preventive-maintenance schedules
// (tbFAAssetMaintenance): the entry window's checks and save, the list's
// marking done and cancelling, and the loads of the three lists. A schedule
// is one maintenance number with one date, frequency and remark for all its
// assets, one row per asset, each with a status of its own.
namespace maintenance {

// Row statuses: '0' and '1' open (a new row is '1'), '2' cancelled, '3' done.
inline const QString kStatusCancelled = QStringLiteral("2");
inline const QString kStatusDone = QStringLiteral("3");
bool isOpenStatus(const QString& status);

// One asset of a schedule as the entry grid holds it.
struct AssetRow {
    QString propNum;
    QString itemCode;
    QString itemDesc;
    QString department;   // department id
    QString acqDate;
    QString caNum;        // receiving-report number
};

// What the entry window saves: the same date, remark, frequency and days for
// every row.
struct Schedule {
    qint64 number = 0;          // "EDIT": the number edited; "ADD" draws its own
    QDate date;
    QString remarks;            // stored trimmed
    QString sequence;           // 'M', 'Y' or 'O'
    QString numOfDays;          // empty unless 'O'
    QVector<AssetRow> rows;
};

// The frequency code of the chosen option: 'M' monthly, else 'Y' yearly,
// else 'O' (also when no option is chosen).
QString sequenceCode(bool monthly, bool yearly);

// The save's checks, in the order they are made.
enum class Refusal { None, RemarksBlank, DateInvalid, DaysBlank };
// `remarks` as typed (a remark of blanks passes); the date is refused only
// when it is before `today`.
Refusal check(const QString& remarks, const QDate& date, const QDate& today, bool otherChosen, const QString& days);
QString refusalText(Refusal refusal);

// The next number as it stands, for showing when the window opens: the
// counter plus one, 1 when there is no counter row. Draws nothing: the save
// draws the number again.
qint64 proposedNumber(Database& db);

// Stores a new schedule in one transaction: draws the number from the
// counter, stores every row whose property number has two characters or
// more, and advances the counter once (also with no row stored). Answers the
// number drawn. Throws DbError; then nothing is stored and the counter is
// unchanged.
qint64 saveNew(Database& db, const Schedule& schedule);

// The fields of a schedule row that an edit writes, as the row stores them:
// what the edit compares with the row as its window loaded it.
struct ScheduleFields {
    QString date;
    QString remarks;
    QString sequence;
    QString numOfDays;
    bool operator==(const ScheduleFields&) const = default;
};

// The open rows of a number for the edit: the schedule's date, remark,
// frequency and days from its first row, the assets, and each asset's row
// fields as read.
struct EditLoad {
    QDate date;
    QString remarks;
    QString sequence;
    QString numOfDays;
    QVector<AssetRow> rows;
    QHash<QString, ScheduleFields> loaded;   // by property number
};
EditLoad loadForEdit(Database& db, qint64 number);

// An edit refused because the schedule is no longer as the window loaded
// it: cancelled, edited, or every asset of the window marked done (on
// another workstation, or in the list beside the window).
class ChangedMeanwhile : public DbError {
public:
    using DbError::DbError;
};

// Stores an edited schedule in one transaction: every row's open row gets the
// date, remark, frequency and days. The schedule's rows are held first and
// read again: when one of the window's assets was cancelled, when an open
// row's date, remark, frequency or days are no longer as `loaded` read them,
// or when none of the window's assets is open any more, ChangedMeanwhile
// names the schedule and what became of it, and nothing is changed. An asset
// marked done meanwhile keeps its done row as it is, and the others are
// saved: the answer names those assets, in the window's order. The counter
// is not touched. Throws DbError; then nothing is changed.
QStringList saveEdit(Database& db, const Schedule& schedule, const EditLoad& loaded);

// What the window tells after an edit that left the assets `keptDone` (the
// answer of saveEdit) as they were marked done.
QString keptDoneText(qint64 number, const QStringList& keptDone);

// What marking an asset done or cancelling a number changed.
enum class Change { Done, AlreadyCancelled, AlreadyDone, Missing };

// Marks the open row of the number and property number done ('3'). When it is
// no longer open, nothing changes and the answer says what it is now.
Change markDone(Database& db, qint64 number, const QString& propNum);
// Cancels the open rows of the number ('2', cancelled on `today`); done rows
// stay done. When no row was open, nothing changes and the answer says what
// the chosen row (number and property number) is now.
Change cancel(Database& db, qint64 number, const QString& propNum, const QDate& today);

// What the row of the number and property number is now, when it is no
// longer open: cancelled, done, or gone (Missing); Done while it is open.
Change standingOf(Database& db, qint64 number, const QString& propNum);

// A list date as the lists show it: "MM/dd/yyyy" (a text that is no date as it is).
QString listDate(const QString& stored);

// The rows of the maintenance list (mode "1" open, "2" cancelled, "3" done
// within the two days), as grid rows of 13 columns.
QVector<QStringList> loadList(Database& db, const QString& mode, const QDate& first, const QDate& last);

// The maintenance due on `today`, as grid rows of 14 columns.
QVector<QStringList> loadDue(Database& db, const QDate& today);

// The received items of the asset look-up: grid rows of 16 columns, and
// beside them each row's register record number.
struct ItemList {
    QVector<QStringList> rows;
    QStringList recordNumbers;
};
ItemList loadItems(Database& db);

// The details of one received unit, by its record number; empty texts when
// there is no such unit.
struct ItemDetails {
    bool found = false;
    QString caNum;
    QString propDesc;
    QString department;
    QString acqDate;   // "MM/dd/yyyy"
};
ItemDetails loadItemDetails(Database& db, const QString& recordNumber);

}  // namespace maintenance
}  // namespace fa
