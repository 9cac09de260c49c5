#pragma once
#include <QString>

namespace fa {

class Database;

// The login component's users: an Argon2id hash per employee in
// PASSWORD.tbUserCredential, the right codes in PASSWORD.TBPASSWORDMAIN.
class UserStore {
public:
    explicit UserStore(Database& db) : m_db(db) {}

    bool hasAnyUser();
    bool verify(const QString& employeeCode, const QString& password);
    // Stores a new hash for the employee (creating the credential if needed).
    void setPassword(const QString& employeeCode, const QString& password);
    // The first administrator: credential, an 'FA' row with right codes "A",
    // every right of the catalogue, and the employee record when the code
    // names none yet. One transaction.
    void createAdministrator(const QString& employeeCode, const QString& lastName,
                             const QString& firstName, const QString& password);
    // "Last, First Middle" from TBPASSWORDMAIN, else from the employee view.
    QString displayName(const QString& employeeCode);

    static QString hash(const QString& password);
    static bool matches(const QString& hash, const QString& password);

private:
    Database& m_db;
};

}  // namespace fa
