#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace fa {

// What configures the whole system, as the "System" page of the user-settings
// window edits it: the program switches (tbProgramSetting), the property-tag
// format (tbFABuildPropTag), the tag series and salvage value of each active
// account code (tbFACategory), the four document series (tbFALastTransNum)
// and the administrator's code that unlocks the page (tbFASystemPassword).
// All on the program's connection.
namespace system_settings {

// One program switch. A switch whose status is empty counts as on, as the
// main window reads it. `loadedOn` is the state read: a save writes only a
// switch the user changed.
struct ProgramSwitch {
    QString id;
    QString name;
    bool on = false;
    bool loadedOn = false;
};

// One active account code of the tag-series grid: the series and salvage
// value as shown (and, when saving, as typed) and both as read.
struct AccountSeries {
    QString code;
    QString name;
    QString propertySeries;
    QString salvageValue;
    QString loadedSeries;
    QString loadedSalvage;
};

// The four document series, in the order the page shows and checks them,
// and the boxes' labels.
inline const QStringList kSeriesNames = {QStringLiteral("REQUEST"), QStringLiteral("ORDER"),
                                         QStringLiteral("RECEIVE"), QStringLiteral("JOBORDER")};
inline const QStringList kSeriesLabels = {QStringLiteral("Purchase Request"), QStringLiteral("Purchase Order"),
                                          QStringLiteral("Receiving"), QStringLiteral("Job Order")};

// One document series: the value read when the window opened (its floor;
// empty when the series has no row) and the value typed.
struct DocumentSeries {
    QString name;
    QString floor;
    QString typed;
};

// The six slots of the tag format: each holds the ID of a template part, or
// is empty.
using TagSlots = std::array<QString, 6>;

// Messages of the page.
inline const QString kSeriesBelowFloor = QStringLiteral("Cannot assign value lesser than value loaded.");
inline const QString kSeriesProblem = QStringLiteral("There is a problem updating sequences. Error ");
inline const QString kSettingsUpdated = QStringLiteral("Settings updated!");
inline const QString kSeriesNotANumber = QStringLiteral("Sequences must be whole numbers.");
inline const QString kSystemLocked =
    QStringLiteral("Enter the administrator's code first. The system settings were not saved.");

QVector<ProgramSwitch> loadSwitches();
QVector<AccountSeries> loadAccountSeries();
// The series of the four names, in the order of kSeriesNames; a name without
// a row gets an empty floor.
QVector<DocumentSeries> loadSequences();
// The active template parts by their SEQUENCE; a part whose SEQUENCE is
// outside 0 to 5 has no slot.
TagSlots loadPropTagFormat();
// Whether a template part has this ID.
bool tagPartExists(const QString& id);

// What a save writes.
struct SaveRequest {
    QVector<ProgramSwitch> switches;
    TagSlots tagSlots;
    TagSlots loadedTagSlots;
    QVector<AccountSeries> accounts;
    QVector<DocumentSeries> series;
};

enum class SaveOutcome {
    Saved,
    SeriesNotANumber,   // a typed series is not a whole number: nothing written
    SeriesBelowFloor,   // a series below the value loaded or the value stored: nothing written
    Refused,            // a salvage value, tag series or series its column does not take: nothing written (see error)
    SeriesFailed,       // writing the series failed: nothing written (see error)
    Failed,             // writing the switches, tag format or account codes failed (see error)
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    QString error;   // why a value was refused; the database's text for the two failures
};

// Saves what the user changed of the four groups, in one transaction, so that
// a save never undoes what another workstation changed meanwhile: the switches
// changed, the tag format when a slot changed (every part inactive, then each
// filled slot's part active at that slot's position), of the account codes
// still active the salvage value and the tag series each only when changed
// (so a counter another workstation advanced meanwhile is kept), and the
// document series. A series left at the value loaded is not written; a
// changed one must not be below the value loaded nor below the value stored
// now, else the whole save is refused. Salvage values, tag series and
// document series are checked as their columns take them (not below zero,
// not beyond what both backends keep: "Account code 03: the salvage value
// must not be negative.", "Receiving 1000000000000000 is out of range.")
// before anything is written. Anything refused or failed leaves every group
// as it was.
SaveResult save(const SaveRequest& request);

// ---- Administrator's code ---------------------------------------------------
// Kept as an Argon2id hash only.

bool hasAdminPassword();
bool adminPasswordMatches(const QString& password);
// The stored hash when `password` is the administrator's code, else empty:
// what the page is unlocked with.
QString adminCodeUnlockedBy(const QString& password);
// Stores the first code; false (and nothing written) when one is set already.
// `storedHash`, when given, gets the hash stored.
bool setFirstAdminPassword(const QString& password, const QString& changedBy, QString* storedHash = nullptr);
// Whether the employee is an administrator (both 'FA' right codes "A"), the
// only one who sets or changes the code (whoever else may open the page).
bool isAdministrator(const QString& employeeCode);
enum class FirstCode { Set, AlreadySet, NotAdministrator };
// Stores the first code as `employeeCode` sets it, checking under the hold of
// the code that the employee is still an administrator; anything but Set
// writes nothing.
FirstCode setFirstAdminPasswordAs(const QString& password, const QString& employeeCode,
                                  QString* storedHash = nullptr);
enum class CodeChange { Changed, ChangedMeanwhile, NotAdministrator };
// Replaces the code as `employeeCode` changes it, holding the code as the
// first code's store does: only while the employee is still an
// administrator and the stored code is still `unlockedWith` (the hash the
// page was unlocked with), which then becomes the new hash. Anything but
// Changed writes nothing.
CodeChange changeAdminPassword(const QString& password, const QString& employeeCode, QString& unlockedWith);

}  // namespace system_settings
}  // namespace fa
