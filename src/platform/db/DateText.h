#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// Dates and times are stored as ISO text "yyyy-MM-dd HH:mm:ss" on every backend,
// so they sort and compare as text. The "mm/dd/yy" and "mm/dd/yyyy" forms are
// display forms only.
namespace fa::datetext {

inline constexpr const char* kStoredFormat = "yyyy-MM-dd HH:mm:ss";

QString toStored(const QDateTime& value);
QString toStored(const QDate& value);           // midnight of that day
QDateTime fromStored(const QString& text);      // invalid for an empty or bad text
// Accepts the stored form, a bare "yyyy-MM-dd", "mm/dd/yyyy" and "mm/dd/yy".
QDate parseDate(const QString& text);

QString shortDate(const QDate& value);          // "MM/dd/yy"
QString longDate(const QDate& value);           // "MM/dd/yyyy"

// A date-time field as a list shows it: a text in the stored form becomes
// the date, "MM/dd/yyyy", followed by its time "HH:mm:ss" only when that is
// not midnight; any other text stays as it is.
QString shownText(const QString& text);

// The end of `day` as a stored text that sorts after each of its instants
// and before the next day's, for range tests written as ">= start AND < next":
// the first instant of the day after it; for 9999-12-31, which has no next
// day in the stored form, "9999-12-31 24:00:00".
QString nextDayStored(const QDate& day);

}  // namespace fa::datetext
