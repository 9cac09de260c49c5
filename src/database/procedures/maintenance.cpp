// Procedures of the preventive-maintenance schedules: storing a new schedule
// row, changing the open row of a schedule, and the maintenance list. The
// due list (spFA_CheckMaintenanceDate) is with the polls.
#include "core/ValueConversion.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

// The positions of the eleven arguments both save procedures take.
enum ScheduleArg {
    kNumber, kDate, kRemarks, kReceiving, kItemCode, kItemDesc, kDepartment, kAcquired, kPropNum, kSequence, kDays
};

// A date argument: a date as bound by the program, or a date's text.
QDate dateArgument(const Args& a, int i) {
    const QVariant v = a.at(i);
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return datetext::parseDate(a.text(i));
}

QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }

// A text argument as stored: an empty one is empty text, never NULL.
QString given(const Args& a, int i) {
    const QString text = a.text(i);
    return text.isNull() ? QStringLiteral("") : text;
}

// The schedule's number: a positive whole number.
qint64 scheduleNumber(const Args& a, const char* procedure) {
    const QString text = a.text(kNumber).trimmed();
    const qint64 number = a.integer(kNumber);
    if (!isAllDigits(text) || number <= 0)
        throw DbError(QStringLiteral("%1: '%2' is not a maintenance number.").arg(QLatin1String(procedure), text));
    return number;
}

// The values both save procedures store: the schedule's date, frequency and
// days, bound under the names the statements use.
Params scheduleValues(const Args& a, const char* procedure) {
    const QDate date = dateArgument(a, kDate);
    if (!date.isValid())
        throw DbError(QStringLiteral("%1: '%2' is not a date.").arg(QLatin1String(procedure), a.text(kDate)));
    const QString days = a.text(kDays).trimmed();
    if (!days.isEmpty() && (!isAllDigits(days) || days.size() > 3))
        throw DbError(QStringLiteral("%1: '%2' is not a number of days.").arg(QLatin1String(procedure), days));
    const QString sequence = a.text(kSequence).trimmed().toUpper();
    if (sequence != QLatin1String("M") && sequence != QLatin1String("Y") && sequence != QLatin1String("O"))
        throw DbError(QStringLiteral("%1: '%2' is not a frequency.").arg(QLatin1String(procedure), sequence));
    return {{QStringLiteral(":number"), scheduleNumber(a, procedure)},
            {QStringLiteral(":prop"), given(a, kPropNum)},
            {QStringLiteral(":date"), datetext::toStored(date)},
            {QStringLiteral(":remarks"), given(a, kRemarks)},
            {QStringLiteral(":sequence"), sequence},
            {QStringLiteral(":days"), days.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(days.toInt())}};
}

// The asset's date acquired in the stored form; a text that is no date is
// kept as it came, an empty one is NULL.
QVariant acquiredValue(const Args& a) {
    const QString text = a.text(kAcquired).trimmed();
    if (text.isEmpty()) return nullText();
    const QDate d = datetext::parseDate(text);
    return d.isValid() ? QVariant(datetext::toStored(d)) : QVariant(text);
}

const char* const kListColumns =
    "SELECT m.AMNum AS AMNum, m.MaintenanceDate AS MaintenanceDate, m.PropNum AS propNum, "
    "m.ItemCode AS itemCode, m.ItemDesc AS itemdesc, m.Department AS department, m.AcqDate AS AcqDate, "
    "m.Status AS Status, m.Remarks AS Remarks, v.Description AS PDept "
    "FROM tbFAAssetMaintenance m LEFT JOIN vw_department v ON v.Code = m.Department ";

}  // namespace

// spFA_SaveAssetMaintenance(number, date, remarks, receiving number, item
// code, item name, department id, date acquired, property number, frequency
// 'M'/'Y'/'O', days): stores one asset row of a new schedule, open ('1').
RowSet spFA_SaveAssetMaintenance(Database& db, const Args& a) {
    Params p = scheduleValues(a, "spFA_SaveAssetMaintenance");
    p << qMakePair(QStringLiteral(":receiving"), QVariant(given(a, kReceiving)))
      << qMakePair(QStringLiteral(":item"), QVariant(given(a, kItemCode)))
      << qMakePair(QStringLiteral(":desc"), QVariant(given(a, kItemDesc)))
      << qMakePair(QStringLiteral(":dept"), QVariant(given(a, kDepartment)))
      << qMakePair(QStringLiteral(":acquired"), acquiredValue(a));
    db.exec(QStringLiteral("INSERT INTO tbFAAssetMaintenance (AMNum, PropNum, MaintenanceDate, Remarks, CANum, "
                           "ItemCode, ItemDesc, Department, AcqDate, Sequence, NumOfDays) "
                           "VALUES (:number, :prop, :date, :remarks, :receiving, :item, :desc, :dept, :acquired, "
                           ":sequence, :days)"),
            p);
    return {};
}
REGISTER_PROCEDURE(spFA_SaveAssetMaintenance);

// spFA_EditMaintenanceHeader(the same eleven arguments): gives the open row
// ('0' or '1') of the number and property number the date, remarks,
// frequency and days; done and cancelled rows are left as they are. Answers
// "Changed", the number of rows changed.
RowSet spFA_EditMaintenanceHeader(Database& db, const Args& a) {
    const qint64 changed = db.exec(
        QStringLiteral("UPDATE tbFAAssetMaintenance SET MaintenanceDate = :date, Remarks = :remarks, "
                       "Sequence = :sequence, NumOfDays = :days "
                       "WHERE AMNum = :number AND PropNum = :prop AND Status IN ('0', '1')"),
        scheduleValues(a, "spFA_EditMaintenanceHeader"));
    return RowSet({QStringLiteral("Changed")}, {{QVariant(changed)}});
}
REGISTER_PROCEDURE(spFA_EditMaintenanceHeader);

// spFA_LoadMaintenanceHeader(mode, first day, last day): the rows of the
// maintenance list by number, then property number. Mode "1" the open rows
// ('0', '1'); "2" the cancelled rows cancelled within the days; "3" the done
// rows scheduled within them. The days run from the first day's start to the
// end of the last; modes "2" and "3" need both.
RowSet spFA_LoadMaintenanceHeader(Database& db, const Args& a) {
    const QString mode = a.text(0).trimmed();
    const QString order = QStringLiteral(" ORDER BY m.AMNum, m.PropNum");
    if (mode == QLatin1String("1"))
        return db.query(QString::fromLatin1(kListColumns) + QStringLiteral("WHERE m.Status IN ('0', '1')") + order);
    if (mode != QLatin1String("2") && mode != QLatin1String("3"))
        throw DbError(QStringLiteral("spFA_LoadMaintenanceHeader: there is no list of mode '%1'.").arg(mode));
    const QDate first = dateArgument(a, 1);
    const QDate last = dateArgument(a, 2);
    if (!first.isValid() || !last.isValid())
        throw DbError(QStringLiteral("spFA_LoadMaintenanceHeader: '%1' to '%2' is not a range of days.")
                          .arg(a.text(1), a.text(2)));
    const QString where = mode == QLatin1String("2")
                              ? QStringLiteral("WHERE m.Status = '2' AND m.CancelledDate >= :first "
                                               "AND m.CancelledDate < :after")
                              : QStringLiteral("WHERE m.Status = '3' AND m.MaintenanceDate >= :first "
                                               "AND m.MaintenanceDate < :after");
    return db.query(QString::fromLatin1(kListColumns) + where + order,
                    {{QStringLiteral(":first"), datetext::toStored(first)},
                     {QStringLiteral(":after"), datetext::nextDayStored(last)}});
}
REGISTER_PROCEDURE(spFA_LoadMaintenanceHeader);

}  // namespace fa
