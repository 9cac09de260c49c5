#pragma once
#include <QString>

// The tag code a property tag print carries, built from the site's client
// name and the asset's fields.
namespace fa::tag_codes {

// Client name followed by the trimmed property number.
QString siteAndNumber(const QString& client, const QString& propertyNumber);

// Client name, the last five characters of the property number, the month
// and day of the date acquired ("mm/dd/yyyy", no leading zeros), its
// two-digit year and the department code formatted "0000"; with
// `departmentTwice` the department code once more, formatted "00". Empty
// when the date is not a complete date.
QString dated(const QString& client, const QString& propertyNumber, const QString& dateAcquired,
              const QString& department, bool departmentTwice);

// Client name, the last five characters of the property number formatted
// "00000", "000000", the department code formatted "0000" and again "00".
QString undated(const QString& client, const QString& propertyNumber, const QString& department);

// A numeric code padded with leading zeros to `width`; other text unchanged.
QString padded(const QString& code, int width);

}  // namespace fa::tag_codes
