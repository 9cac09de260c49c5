#include "platform/db/DateText.h"

namespace fa::datetext {

QString toStored(const QDateTime& value) {
    return value.isValid() ? value.toString(QLatin1String(kStoredFormat)) : QString();
}

QString toStored(const QDate& value) {
    return value.isValid() ? toStored(QDateTime(value, QTime(0, 0))) : QString();
}

QDateTime fromStored(const QString& text) {
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, QLatin1String(kStoredFormat));
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = parseDate(t);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

QDate parseDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "MM/dd/yyyy", "M/d/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid()) return dt.date();
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) return d;
    }
    // Two-digit years: 00-99 map into 2000-2099, as the server dates of this
    // system are always of this century.
    for (const char* format : {"MM/dd/yy", "M/d/yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) {
            if (d.year() < 2000) d = d.addYears(100);
            return d;
        }
    }
    return {};
}

QString shortDate(const QDate& value) { return value.isValid() ? value.toString(QStringLiteral("MM/dd/yy")) : QString(); }
QString longDate(const QDate& value) { return value.isValid() ? value.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }
QString nextDayStored(const QDate& day) { return toStored(day.addDays(1)); }

}  // namespace fa::datetext
