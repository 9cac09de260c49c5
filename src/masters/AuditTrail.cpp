#include "masters/AuditTrail.h"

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

QVector<QStringList> userLines(Database& db, const QString& userId) {
    const RowSet rows = db.query(QStringLiteral("SELECT Remarks, Transdate FROM tbFaUserLogs WHERE userid = :user "
                                                "ORDER BY Transdate DESC, LogID DESC"),
                                 {{QStringLiteral(":user"), userId}});
    QVector<QStringList> lines;
    lines.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        lines.append({QString(), rows.text(i, 0), workstationDateTime(rows.text(i, 1))});
    return lines;
}

}  // namespace fa::audit_trail
