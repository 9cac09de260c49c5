#pragma once
#include <QString>
#include <memory>

namespace fa {

class Database;

// The suite's login component: signs the user in, owns the database
// connection and answers questions about the signed-in user.
class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();

    // The module whose right codes the sign-in concerns ("FA").
    QString PasswordDeptCode;

    // Opens the configured database and runs the sign-in dialog (or, on a
    // database with no user yet, the first-administrator dialog). Returns when
    // the dialog closes; Connected tells whether a user signed in. Throws
    // DbError when the database cannot be opened, but for a PostgreSQL
    // database that does not exist: that is said here, in plain words, and
    // Connected stays false.
    void ShowMain();

    bool Connected = false;
    QString EmployeeCode;
    QString CompanyName;
    QString employeename;
    QString ServerName;
    QString UserID;

    // The open connection after a successful sign-in; owned by the component.
    Database* SQLConnection() const { return m_connection.get(); }
    // The database password of the report log-on. Held in memory only, never
    // written anywhere; empty when the server needs none or libpq supplies it.
    QString serverpassword() const;

    // Asks the signed-in user for the password again; true when it matches.
    bool checkusersettings();

private:
    void openConnection();
    void loadUserData();

    std::unique_ptr<Database> m_connection;
    QString m_serverPassword;
};

}  // namespace fa
