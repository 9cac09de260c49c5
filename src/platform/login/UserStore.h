#pragma once
#include <QString>
#include <QVector>
#include <optional>

#include "platform/db/DbError.h"

namespace fa {

class Database;

// A change to the sign-ins that the rules refuse. The message is the text
// the user sees; nothing was changed.
class SignInRefused : public DbError {
public:
    using DbError::DbError;
};

// The refusal shown to anyone but an administrator who tries to change the
// sign-ins.
inline const QString kOnlyAdministrators = QStringLiteral("Only an administrator can change sign-in accounts.");

// One sign-in as the sign-in accounts dialog lists it.
struct SignInAccount {
    QString employeeCode;
    QString name;          // "Last, First Middle"
    QString rightCode1;    // of the 'FA' row; empty when there is none
    QString rightCode2;
    bool disabled = false;
};

// An employee's name as the employee file holds it.
struct EmployeeName {
    QString lastName;
    QString firstName;
    QString middleName;
    // "Last, First Middle"
    QString full() const;
};

// The login component's users: an Argon2id hash per employee in
// PASSWORD.tbUserCredential, the right codes in PASSWORD.TBPASSWORDMAIN.
// An administrator is an enabled sign-in whose 'FA' right codes are both "A".
class UserStore {
public:
    static constexpr int kMinimumPasswordLength = 8;

    explicit UserStore(Database& db) : m_db(db) {}

    bool hasAnyUser();
    // False for a wrong password, an unknown code and a disabled sign-in alike.
    bool verify(const QString& employeeCode, const QString& password);
    // The first administrator: credential, an 'FA' row with right codes "A",
    // every right of the catalogue, and the employee record when the code
    // names none yet. The name comes from the employee file when the code is
    // on file; the typed name is used only for a new employee. One
    // transaction; refused (SignInRefused) when any sign-in exists by then.
    void createAdministrator(const QString& employeeCode, const QString& lastName,
                             const QString& firstName, const QString& password);
    // "Last, First Middle" from TBPASSWORDMAIN, else from the employee view.
    QString displayName(const QString& employeeCode);
    std::optional<EmployeeName> employeeOnFile(const QString& employeeCode);

    bool isAdministrator(const QString& employeeCode);
    QVector<SignInAccount> accounts();

    // Changes made by an administrator (`byAdministrator`), each in one
    // transaction with its audit line; SignInRefused when a rule forbids it.
    // A new sign-in for an employee on file, with right codes 'A', 'S' or 'F'.
    void addSignIn(const QString& byAdministrator, const QString& employeeCode, const QString& rightCode1,
                   const QString& rightCode2, const QString& password, const QString& confirmation);
    void resetPassword(const QString& byAdministrator, const QString& employeeCode, const QString& password,
                       const QString& confirmation);
    // The last enabled administrator stays enabled.
    void setDisabled(const QString& byAdministrator, const QString& employeeCode, bool disabled);

    // Why a new password cannot be taken; empty when it can.
    static QString passwordProblem(const QString& password, const QString& confirmation);
    static QString hash(const QString& password);
    static bool matches(const QString& hash, const QString& password);

private:
    void lockSignIns();
    void insertCredential(const QString& employeeCode, const QString& passwordHash);
    void requireAdministrator(const QString& employeeCode);
    bool hasSignIn(const QString& employeeCode);
    qint64 enabledAdministrators(const QString& except = {});
    void audit(const QString& byAdministrator, const QString& remark);

    Database& m_db;
};

}  // namespace fa
