#include "app/Startup.h"
#include "core/ErrorText.h"

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <memory>

#include "app/DemoRegister.h"
#include "app/InstanceLock.h"
#include "core/HospitalInfo.h"
#include "core/RuntimeState.h"
#include "core/ValueConversion.h"
#include "app/mdiFixedAsset.h"
#include "app/mfrmRequestsForm.h"
#include "masters/mfrmMainProgSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Ui.h"

namespace fa {

namespace {

const QString kSignInSuffix = QStringLiteral(". Check login DLL(currentuser.dll)");
const QString kSystemDataSuffix = QStringLiteral(". Check FA System Data");
const QString kRightsSuffix = QStringLiteral(". Check User's Right Setting");
const QString kMainLoadingTitle = ui::kAppTitle + QStringLiteral(".Sub Main Loading");

// What start-up keeps for the whole run.
struct Session {
    InstanceLock lock;
    std::unique_ptr<clsCurrentUser> currentUser;
    QPointer<QWidget> firstWindow;
    QPointer<QWidget> settingsWindow;   // the general settings opened on a first run
};

Session& session() {
    static Session s;
    return s;
}

// The error's text, then the stage's suffix. The suffix begins with its own
// full stop, so a text that ends with one ("... was lost.") gives it up
// rather than show two.
void showStageError(const std::exception& e, const QString& suffix) {
    ui::message(errorTextWith(e, suffix), kMainLoadingTitle, ui::Icon::Critical);
}

// Whether the program has a window left to live in.
bool anyWindowOpen() {
    const Session& s = session();
    return (s.firstWindow && s.firstWindow->isVisible()) || (s.settingsWindow && s.settingsWindow->isVisible());
}

// Stage 1: sign-in and connection. False when start-up ends here.
bool signIn() {
    RuntimeState& rt = runtime();
    Session& s = session();
    s.currentUser = std::make_unique<clsCurrentUser>();
    rt.gCurrentUser = s.currentUser.get();
    s.currentUser->PasswordDeptCode = QStringLiteral("FA");
    s.currentUser->ShowMain();
    if (!s.currentUser->Connected) return false;
    // The component's connection already works in FIXEDASSET and hands back
    // whole result sets; it becomes the program's only connection.
    rt.gConnection = s.currentUser->SQLConnection();
    if (!rt.gConnection) throw DbError(QStringLiteral("The login component has no connection."));
    rt.gEmployeeCode = s.currentUser->EmployeeCode;
    return true;
}

// The general settings in first-run mode, opened once.
void openFirstRunSettings() {
    Session& s = session();
    if (!s.settingsWindow) {
        auto* window = new mfrmMainProgSettings;
        window->setAttribute(Qt::WA_DeleteOnClose);
        s.settingsWindow = window;
    }
    auto* window = static_cast<mfrmMainProgSettings*>(s.settingsWindow.data());
    window->strMode = QStringLiteral("1");
    window->show();
    window->raise();
}

// Stage 2: site settings, client name, server date, reports folder.
void loadSystemData() {
    RuntimeState& rt = runtime();
    // A new installation has no site settings: the general settings come
    // first, beside the first window. Start-up goes on with the site settings
    // empty; the settings' save loads them.
    if (!HospitalInfo()) openFirstRunSettings();

    Database& db = connection();
    const RowSet client = db.query(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo LIMIT 1"));
    if (!client.isEmpty()) rt.gClientName = client.text(0, QStringLiteral("ClientName"));

    // The server's date and time, read once: "today" until the program ends.
    const QString now = db.serverNow();
    const QDateTime serverNow = datetext::fromStored(now);
    if (!serverNow.isValid()) throw DbError(QStringLiteral("The server's date could not be read (%1).").arg(now));
    rt.gServerDateTime = serverNow.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    rt.gServerDate = datetext::shortDate(serverNow.date());
    rt.gCurrentDate = datetext::shortDate(serverNow.date());

    rt.gReportsPath = QCoreApplication::applicationDirPath() + QStringLiteral("/Reports");

    // A demo database gets its demo register at the first start that gets
    // this far, as the signed-in user, with the tag settings just loaded.
    demo_register::buildIfDue(db);
}

// Stage 3: the user's right codes and the first window.
void openFirstWindow() {
    RuntimeState& rt = runtime();
    const RowSet rights = connection().query(
        QStringLiteral("SELECT COALESCE(right_code1, '') AS right_code1, COALESCE(right_code2, '') AS right_code2 "
                       "FROM PASSWORD.TBPASSWORDMAIN WHERE EmployeeID = :employee AND DepartmentID = 'FA'"),
        {{QStringLiteral(":employee"), rt.gEmployeeCode.trimmed()}});
    if (rights.isEmpty()) {
        rt.gRightCode1 = QStringLiteral("F");
    } else {
        rt.gRightCode1 = rights.text(0, QStringLiteral("right_code1"));
        rt.gRightCode2 = rights.text(0, QStringLiteral("right_code2"));
    }

    Session& s = session();
    if (rt.gRightCode1 == QLatin1String("F")) {
        auto* window = new mfrmRequestsForm;
        s.firstWindow = window;
        window->show();
        window->setWindowTitle(QStringLiteral("Requests Form"));
    } else {
        auto* window = new mdiFixedAsset;
        s.firstWindow = window;
        window->showMaximized();
    }
}

}  // namespace

bool Main() {
    Session& s = session();
    if (!s.lock.acquire()) {
        ui::message(QStringLiteral("Fixed Asset Program is Already Loaded.\r\nCheck on Windows Task Manager."),
                    ui::kAppTitle, ui::Icon::Critical);
        return false;
    }

    try {
        if (!signIn()) return false;
    } catch (const std::exception& e) {
        showStageError(e, kSignInSuffix);
        return false;
    }

    try {
        loadSystemData();
    } catch (const std::exception& e) {
        showStageError(e, kSystemDataSuffix);
        return anyWindowOpen();
    }

    try {
        openFirstWindow();
    } catch (const std::exception& e) {
        showStageError(e, kRightsSuffix);
        return anyWindowOpen();
    }
    return true;
}

void EndProgram() {
    Session& s = session();
    delete s.firstWindow.data();
    delete s.settingsWindow.data();
    s.currentUser.reset();
    s.lock.release();
    resetRuntime();
}

}  // namespace fa
