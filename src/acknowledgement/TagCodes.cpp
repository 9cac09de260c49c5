/*
 * Builds the codes printed on property tags by joining the client name with parts of the property
 * number, the date acquired and the department code. A part made only of ASCII digits is
 * zero-padded to its width.
 */
#include "acknowledgement/TagCodes.h"

#include <QDate>

namespace fa::tag_codes {

namespace {
// right(5) returns the whole trimmed string when it is shorter than five characters.
QString lastFive(const QString& propertyNumber) { return propertyNumber.trimmed().right(5); }
}  // namespace

// Only a non-empty code of ASCII digits 0–9 is padded. rightJustified never truncates, so "12345"
// at width 4 stays "12345". Example: "7" at width 4 becomes "0007", while "A7" and an empty code
// are returned unchanged.
QString padded(const QString& code, int width) {
    bool numeric = !code.isEmpty();
    for (const QChar c : code) numeric = numeric && c.isDigit() && c.unicode() < 128;
    return numeric ? code.rightJustified(width, QLatin1Char('0')) : code;
}

QString siteAndNumber(const QString& client, const QString& propertyNumber) {
    return client + propertyNumber.trimmed();
}

QString dated(const QString& client, const QString& propertyNumber, const QString& dateAcquired,
              const QString& department, bool departmentTwice) {
    // Text not in MM/dd/yyyy form gives an invalid date and an empty code. Example: client "X",
    // number "PN0012345", date "03/07/2024", department "7" give "X"+"12345"+"3"+"7"+"24"+"0007" =
    // "X12345372400007", and departmentTwice appends "07".
    const QDate date = QDate::fromString(dateAcquired.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid()) return {};
    const QString dept = department.trimmed();
    QString code = client + lastFive(propertyNumber) + QString::number(date.month()) + QString::number(date.day()) +
                   QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0')) + padded(dept, 4);
    if (departmentTwice) code += padded(dept, 2);
    return code;
}

QString undated(const QString& client, const QString& propertyNumber, const QString& department) {
    const QString dept = department.trimmed();
    // Unlike dated, the last five characters are padded to five, and "000000" fills the place of
    // month, day and year.
    return client + padded(lastFive(propertyNumber), 5) + QStringLiteral("000000") + padded(dept, 4) + padded(dept, 2);
}

}  // namespace fa::tag_codes
