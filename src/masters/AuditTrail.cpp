#include "masters/AuditTrail.h"

#include <QHash>
#include <QLocale>

#include "platform/db/DateText.h"
#include "platform/db/Database.h"

namespace fa::audit_trail {

QString workstationDateTime(const QString& stored) {
    const QDateTime when = datetext::fromStored(stored);
    if (!when.isValid()) return stored;
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(when.time(), QStringLiteral("h:mm:ss AP"));
}

namespace {

// The stored times of many lines share their days: each day is written once.
class TimeWriter {
public:
    QString write(const QString& stored) {
        // "yyyy-MM-dd HH:mm:ss", read by position; anything else the slow way.
        if (stored.size() != 19 || stored[4] != u'-' || stored[7] != u'-' || stored[10] != u' ' ||
            stored[13] != u':' || stored[16] != u':')
            return workstationDateTime(stored);
        const QStringView text(stored);
        bool ok[6] = {};
        const int year = text.mid(0, 4).toInt(&ok[0]);
        const int month = text.mid(5, 2).toInt(&ok[1]);
        const int dayOfMonth = text.mid(8, 2).toInt(&ok[2]);
        const int hour = text.mid(11, 2).toInt(&ok[3]);
        const int minute = text.mid(14, 2).toInt(&ok[4]);
        const int second = text.mid(17, 2).toInt(&ok[5]);
        for (bool b : ok)
            if (!b) return workstationDateTime(stored);
        if (hour > 23 || minute > 59 || second > 59) return workstationDateTime(stored);
        const int day = year * 10000 + month * 100 + dayOfMonth;
        auto it = m_days.constFind(day);
        if (it == m_days.constEnd()) {
            const QDate date(year, month, dayOfMonth);
            if (!date.isValid()) return workstationDateTime(stored);
            it = m_days.insert(day, m_locale.toString(date, QLocale::ShortFormat));
        }
        const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
        QString out;
        out.reserve(it->size() + 12);
        out.append(*it).append(u' ');
        if (hour12 >= 10) out.append(QChar(u'1'));
        out.append(QChar(u'0' + hour12 % 10)).append(text.mid(13, 6));
        out.append(hour < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
        return out;
    }

private:
    QLocale m_locale;
    QHash<int, QString> m_days;
};

}  // namespace

QVector<QStringList> userLines(Database& db, const QString& userId) {
    // The rows come as the list's lines: the marker column (empty), the
    // remark and the stored time, which is written over as the workstation
    // writes it.
    QVector<QStringList> lines =
        db.queryTexts(QStringLiteral("SELECT '' AS Marker, Remarks, Transdate FROM tbFaUserLogs WHERE userid = :user "
                                     "ORDER BY Transdate DESC, LogID DESC"),
                      {{QStringLiteral(":user"), userId}});
    TimeWriter times;
    for (QStringList& line : lines) line[2] = times.write(line[2]);
    return lines;
}

}  // namespace fa::audit_trail
