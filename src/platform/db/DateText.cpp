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

namespace {

// The stored form, "yyyy-MM-dd HH:mm:ss" or its date alone, read without the
// general parser (which looks up the time zone on every call); invalid for
// any other text.
QDate storedFormDate(QStringView t) {
    if (t.size() != 19 && t.size() != 10) return {};
    const auto number = [&t](qsizetype from, qsizetype length, int& value) {
        value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0;
    if (!number(0, 4, year) || t[4] != u'-' || !number(5, 2, month) || t[7] != u'-' || !number(8, 2, day)) return {};
    if (t.size() == 19) {
        int hour = 0, minute = 0, second = 0;
        if (t[10] != u' ' || !number(11, 2, hour) || t[13] != u':' || !number(14, 2, minute) || t[16] != u':' ||
            !number(17, 2, second) || !QTime::isValid(hour, minute, second))
            return {};
    }
    return QDate(year, month, day);
}

}  // namespace

QDate parseDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (const QDate stored = storedFormDate(t); stored.isValid()) return stored;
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
QString shownText(const QString& text) {
    if (text.size() != 19) return text;
    const QDate day = storedFormDate(text);
    if (!day.isValid()) return text;
    const QStringView time = QStringView(text).mid(11);
    return time == u"00:00:00" ? longDate(day) : longDate(day) + QLatin1Char(' ') + time.toString();
}

QString nextDayStored(const QDate& day) {
    const QDate next = day.addDays(1);
    if (!next.isValid() || next.year() <= 9999) return toStored(next);
    // The stored form has four-digit years: "10000-01-01 00:00:00" would sort
    // before every stored date. The day's own hour 24 ends it instead, which
    // sorts after each of its instants.
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 24:00:00");
}

}  // namespace fa::datetext
