#include "masters/NumericCodes.h"

#include "platform/db/Database.h"

namespace fa {

QString incrementDigits(const QString& digits) {
    QString number = digits;
    while (number.size() > 1 && number.startsWith(u'0')) number.remove(0, 1);
    if (number.isEmpty()) return QStringLiteral("1");
    int i = int(number.size()) - 1;
    while (i >= 0 && number[i] == u'9') number[i--] = u'0';
    if (i < 0) return u'1' + number;
    number[i] = QChar(number[i].unicode() + 1);
    return number;
}

QString nextNumericCode(Database& db, const QString& table, const QString& column) {
    // LTRIM with a set of characters is the same function on both backends:
    // what is left after taking the digits off is empty only for a number.
    // The highest number is then the longest one without leading zeros, and
    // among those of one length the greatest text.
    const QString bare = QStringLiteral("LTRIM(") + column + QStringLiteral(", '0')");
    const QVariant highest = db.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                                       QStringLiteral(" WHERE ") + column + QStringLiteral(" <> '' AND LTRIM(") +
                                       column + QStringLiteral(", '0123456789') = '' ORDER BY LENGTH(") + bare +
                                       QStringLiteral(") DESC, ") + bare + QStringLiteral(" DESC LIMIT 1"));
    if (highest.isNull()) return QStringLiteral("1");
    return incrementDigits(highest.toString());
}

}  // namespace fa
