#include "app/SystemSettingsGate.h"
#include "core/ErrorText.h"

#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "app/mdiFixedAsset.h"
#include "masters/frmUserSettings.h"
#include "platform/db/Database.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Ui.h"

namespace fa {


bool UserSettingsAllowed(const QString& employeeCode, const QString& refusalTitle) {
    const RowSet rows = connection().query(
        QStringLiteral("SELECT COALESCE(right_code1, '') AS right_code1, COALESCE(right_code2, '') AS right_code2 "
                       "FROM PASSWORD.TBPASSWORDMAIN WHERE EmployeeID = :employee "
                       "AND DepartmentID IN ('FA', '56', '00') "
                       "AND right_code1 IN ('A', 'S') AND right_code2 IN ('A', 'S')"),
        {{QStringLiteral(":employee"), employeeCode.trimmed()}});
    if (!rows.isEmpty()) return true;
    ui::message(QStringLiteral("You dont have rights for User Settings."), refusalTitle, ui::Icon::Critical);
    return false;
}

void SystemSettingsGate(mdiFixedAsset& main) {
    const RuntimeState& rt = runtime();
    try {
        for (;;) {
            if (!rt.gCurrentUser) throw DbError(QStringLiteral("There is no signed-in user."));
            if (rt.gCurrentUser->checkusersettings()) break;
            const ui::Answer again =
                ui::message(QStringLiteral("Wrong Password. Please Contact EDP. Try Again?"), ui::kAppTitle,
                            ui::Icon::Critical, ui::Buttons::OkCancel, &main);
            if (again != ui::Answer::Ok) return;
        }
        if (!UserSettingsAllowed(rt.gEmployeeCode, main.windowTitle())) return;
        main.openWindow<frmUserSettings>(OpenAs::Free);
        // Before the user has done anything in it: the rights are applied again
        // when the last rights save there was for the signed-in user.
        if (main.pubUser() == rt.gEmployeeCode) main.SetUserAccess();
    } catch (const std::exception& e) {
        ui::message(QStringLiteral("Error Loading User Rights. ") + errorText(e), QStringLiteral("MESSAGE"),
                    ui::Icon::Critical);
    }
}

}  // namespace fa
