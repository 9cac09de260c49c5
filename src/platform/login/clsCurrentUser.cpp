/*
 * Connects to the configured database and signs a user in. ShowMain opens the connection on first
 * use, reads the hospital name, then runs either the first-administrator dialog or the sign-in
 * dialog; only once it has a code does it fill the user fields and set Connected. The connection
 * lives in m_connection and is reused by later calls. A refused database password is asked for
 * once and, when the retry opens the connection, is kept for serverpassword().
 */
#include "platform/login/clsCurrentUser.h"

#include "platform/db/Database.h"
#include "platform/login/ConnectionConfig.h"
#include "platform/login/UserStore.h"
#include "platform/login/frmLogin.h"
#include "platform/ui/Ui.h"

namespace fa {

clsCurrentUser::clsCurrentUser() = default;
clsCurrentUser::~clsCurrentUser() = default;

QString clsCurrentUser::serverpassword() const { return m_serverPassword; }

namespace {

// Opens the connection. A PostgreSQL server without the configured database
// is said in plain words here, where the settings are known, and answers
// false: start-up then ends without a second message.
bool openOrExplain(Database& db, const ConnectionSettings& settings) {
    try {
        db.open(settings);
        return true;
    } catch (const ConnectionFailedError& e) {
        // Any other connection failure goes to the caller unchanged; only a missing database
        // becomes a message and false.
        if (e.cause() != ConnectionFailedError::Cause::DatabaseMissing) throw;
    }
    ui::message(QStringLiteral("The database \"%1\" does not exist on the PostgreSQL server %2 (port %3).\n\n"
                               "Ask the server's administrator to create it, owned by the user %4 (an empty database "
                               "is enough: the program creates its tables at its first start), or name an existing "
                               "database under Name= in %5.")
                    .arg(settings.databaseName, settings.host.isEmpty() ? QStringLiteral("localhost") : settings.host)
                    .arg(settings.port)
                    .arg(settings.user, ConnectionConfig::path()),
                ui::kAppTitle, ui::Icon::Critical);
    return false;
}

}  // namespace

void clsCurrentUser::openConnection() {
    ConnectionSettings settings = ConnectionConfig::load();
    // Built locally and moved into m_connection only once open, so a failed or cancelled attempt
    // leaves m_connection null.
    auto db = std::make_unique<Database>();
    try {
        if (!openOrExplain(*db, settings)) return;
    } catch (const ConnectionFailedError& e) {
        // A server that wants a password libpq could not supply (or refused
        // the one it had): ask for it once.
        if (e.cause() != ConnectionFailedError::Cause::PasswordRefused) throw;
        bool ok = false;
        const QString password = ui::inputBox(QStringLiteral("Password of database user %1:").arg(settings.user),
                                              QStringLiteral("Sign In"), {}, &ok, true);
        if (!ok) return;
        settings.password = password;
        // A second refusal is not caught here and leaves openConnection as a thrown
        // ConnectionFailedError.
        if (!openOrExplain(*db, settings)) return;
        // Kept only when the retry has opened the connection.
        m_serverPassword = password;
    }
    m_connection = std::move(db);
}

void clsCurrentUser::ShowMain() {
    // Reset first so every early return reports no sign-in.
    Connected = false;
    if (!m_connection) openConnection();
    // Null after a missing database or a cancelled password prompt.
    if (!m_connection) return;

    Database& db = *m_connection;
    CompanyName = db.scalar(QStringLiteral("SELECT COALESCE(HospitalName, '') FROM PATIENT_DATA.tbHospitalInfo "
                                           "LIMIT 1"))
                      .toString();
    UserStore users(db);
    QString code;
    if (!users.hasAnyUser()) {
        frmFirstAdministrator first(db);
        // When set up meanwhile, code stays empty, so the sign-in dialog below runs instead.
        if (ui::execModal(first) == QDialog::Accepted) code = first.employeeCode();
        // Unless set up meanwhile on another workstation, which means signing in as usual.
        else if (!first.alreadySetUp()) return;
    }
    if (code.isEmpty()) {
        frmLogin login(db, CompanyName);
        // signedIn guards against an accepted dialog that verified no password.
        if (ui::execModal(login) != QDialog::Accepted || !login.signedIn()) return;
        code = login.employeeCode();
    }
    EmployeeCode = code;
    loadUserData();
    Connected = true;
}

void clsCurrentUser::loadUserData() {
    Database& db = *m_connection;
    employeename = UserStore(db).displayName(EmployeeCode);
    ServerName = db.serverName();
    // On PostgreSQL the user ID is the database login from the settings; on any other backend it
    // is the employee code.
    UserID = db.backend() == Backend::PostgreSQL ? db.settings().user : EmployeeCode;
}

bool clsCurrentUser::checkusersettings() {
    if (!m_connection || EmployeeCode.isEmpty()) return false;
    bool ok = false;
    const QString password =
        ui::inputBox(QStringLiteral("Enter your password:"), QStringLiteral("Password"), {}, &ok, true);
    // A cancelled prompt answers false without querying the database.
    return ok && UserStore(*m_connection).verify(EmployeeCode, password);
}

}  // namespace fa
