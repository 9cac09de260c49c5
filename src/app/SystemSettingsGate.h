#pragma once
#include <QString>

namespace fa {

class mdiFixedAsset;

// Whether the employee may open the user settings: a row of the suite's
// password table for module 'FA', '56' or '00' whose two right codes are each
// 'A' or 'S'. When not, says "You dont have rights for User Settings." under
// `refusalTitle` and answers false. Errors reach the caller.
bool UserSettingsAllowed(const QString& employeeCode, const QString& refusalTitle);

// The main window's "System Settings": the password asked again (as often as
// the user chooses to try again), the right codes checked, then the user
// settings shown modeless; the signed-in user's rights are applied again when
// the last rights save in that window was for the signed-in user.
void SystemSettingsGate(mdiFixedAsset& main);

}  // namespace fa
