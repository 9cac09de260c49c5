#pragma once
#include <QString>

namespace fa {

// The one row of site settings (tbFAAssigna) as the general-settings window
// holds it: the hospital's data and the signatories' employee numbers, which
// the window edits, and the document-number and property-tag options, which
// it carries from the row it read back into the row it writes.
struct GeneralSettingsRecord {
    // Edited in the window.
    QString hospName;
    QString hospAddress;
    QString hospContact;
    QString propCusID;
    QString notedByID;
    QString reviewedByID;
    QString approvedByID;
    QString validatingOfficer;
    QString receivingOfficer;

    // Read, never shown: the save always writes "Checking".
    QString checkedByID;

    // Carried unchanged. An empty column reads as the window's default; a
    // new installation (no row) starts from the same defaults, so the first
    // save stores whole numbers in the numeric columns.
    QString isShowPOApprovedBySelection = QStringLiteral("0");
    QString rivPrefix;
    QString poPrefix;
    QString joPrefix;
    QString caPrefix;
    QString prefixSeparator;
    QString yearLength = QStringLiteral("2");
    QString assetSeriesLength = QStringLiteral("0");
    QString assetTagSeparator;
    QString useClientCodeAssetPrefix = QStringLiteral("0");
    QString showCountSheetByCategory = QStringLiteral("0");
};

// Reading and writing the site settings, on the program's connection.
namespace general_settings {

// The text CheckedByID always gets.
inline const QString kCheckedBy = QStringLiteral("Checking");
// The audit line of a save.
inline const QString kAuditRemark = QStringLiteral("Updated Fixed Asset General and Assignatory Settings.");

// Reads the row into `record`; false when the table has none (the record
// then keeps its defaults). Errors reach the caller.
bool load(GeneralSettingsRecord* record);

// Replaces the row with `record` and writes the audit line, all in one
// transaction: on any error nothing is changed and the error reaches the
// caller. The hospital texts and the employee numbers are stored trimmed,
// the carried values as they are; a numeric option that is not a whole
// number is stored as NULL, never as an empty text.
void save(const GeneralSettingsRecord& record);

}  // namespace general_settings
}  // namespace fa
