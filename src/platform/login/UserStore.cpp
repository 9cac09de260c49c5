#include "platform/login/UserStore.h"

#include <sodium.h>

#include <QDateTime>

#include "platform/db/DateText.h"
#include "platform/db/Database.h"

namespace fa {

namespace {
void initSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw DbError(QStringLiteral("The password library could not start."));
}
}  // namespace

QString UserStore::hash(const QString& password) {
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw DbError(QStringLiteral("Not enough memory to protect the password."));
    return QString::fromLatin1(out);
}

bool UserStore::matches(const QString& storedHash, const QString& password) {
    initSodium();
    const QByteArray h = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return !h.isEmpty() && crypto_pwhash_str_verify(h.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

bool UserStore::hasAnyUser() {
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD.tbUserCredential")).toLongLong() > 0;
}

bool UserStore::verify(const QString& employeeCode, const QString& password) {
    const QVariant stored = m_db.scalar(
        QStringLiteral("SELECT PasswordHash FROM PASSWORD.tbUserCredential WHERE EmployeeID = :id"),
        {{QStringLiteral(":id"), employeeCode.trimmed()}});
    return !stored.isNull() && matches(stored.toString(), password);
}

void UserStore::setPassword(const QString& employeeCode, const QString& password) {
    const Params params = {{QStringLiteral(":id"), employeeCode.trimmed()},
                           {QStringLiteral(":hash"), hash(password)},
                           {QStringLiteral(":at"), datetext::toStored(QDateTime::currentDateTime())}};
    Transaction tx(m_db);
    const qint64 updated = m_db.exec(QStringLiteral("UPDATE PASSWORD.tbUserCredential SET PasswordHash = :hash, "
                                                    "ChangedOn = :at WHERE EmployeeID = :id"),
                                     params);
    if (updated == 0)
        m_db.exec(QStringLiteral("INSERT INTO PASSWORD.tbUserCredential (EmployeeID, PasswordHash, ChangedOn) "
                                 "VALUES (:id, :hash, :at)"),
                  params);
    tx.commit();
}

void UserStore::createAdministrator(const QString& employeeCode, const QString& lastName,
                                    const QString& firstName, const QString& password) {
    const QString code = employeeCode.trimmed();
    const Params who = {{QStringLiteral(":id"), code},
                        {QStringLiteral(":last"), lastName.trimmed()},
                        {QStringLiteral(":first"), firstName.trimmed()}};
    Transaction tx(m_db);
    setPassword(code, password);
    m_db.exec(QStringLiteral("DELETE FROM PASSWORD.TBPASSWORDMAIN WHERE EmployeeID = :id AND DepartmentID = 'FA'"),
              {who[0]});
    m_db.exec(QStringLiteral("INSERT INTO PASSWORD.TBPASSWORDMAIN (EmployeeID, DepartmentID, right_code1, "
                             "right_code2, LastName, FirstName, MiddleName) "
                             "VALUES (:id, 'FA', 'A', 'A', :last, :first, '')"),
              who);
    // Every right of the catalogue.
    m_db.exec(QStringLiteral("DELETE FROM access WHERE UserID = :id"), {who[0]});
    m_db.exec(QStringLiteral("INSERT INTO access (UserID, AccessID, CanAccess) SELECT :id, AccessID, 1 FROM ACCESSTYPES"),
              {who[0]});
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbEmployee WHERE EmpNum = :id"), {who[0]}).toLongLong() == 0)
        m_db.exec(QStringLiteral("INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, "
                                 "EmployeeStatusCode) VALUES (:id, :last, :first, '', '1')"),
                  who);
    tx.commit();
}

QString UserStore::displayName(const QString& employeeCode) {
    const Params id = {{QStringLiteral(":id"), employeeCode.trimmed()}};
    RowSet rows = m_db.query(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PASSWORD.TBPASSWORDMAIN "
                                            "WHERE EmployeeID = :id ORDER BY DepartmentID"),
                             id);
    if (rows.isEmpty())
        rows = m_db.query(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM vw_emp WHERE EmpNum = :id"), id);
    if (rows.isEmpty()) return {};
    return (rows.text(0, "LastName") + QStringLiteral(", ") + rows.text(0, "FirstName") + QLatin1Char(' ') +
            rows.text(0, "MiddleName"))
        .trimmed();
}

}  // namespace fa
