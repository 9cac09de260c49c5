/*
 * Builds the condition that keeps purchase-return rows out of receiving statements, and reads a
 * report's CAStatus under that condition, trimming both the number given and the status read.
 */
#include "services/ReceivingStatus.h"

#include "platform/db/Database.h"

namespace fa::receiving {

QString receivingRowsOnly(const QString& alias) {
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("COALESCE(%1RTNum, '') = '' AND COALESCE(%1transType, '') <> 'RET'").arg(p);
}

QString storedStatus(Database& db, const QString& number) {
    return db.scalar(QStringLiteral("SELECT CAStatus FROM tbFACAHeader WHERE CANum = :n AND ") + receivingRowsOnly(),
                     {{QStringLiteral(":n"), number.trimmed()}})
        .toString()
        .trimmed();
}

}  // namespace fa::receiving
