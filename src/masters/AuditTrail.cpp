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
    return db.queryTexts(QStringLiteral("SELECT Remarks, Transdate FROM tbFaUserLogs WHERE userid = :user "
                                        "ORDER BY Transdate DESC, LogID DESC"),
                         {{QStringLiteral(":user"), userId}}, 1);
}

}  // namespace fa::audit_trail
