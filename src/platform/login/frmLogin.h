#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fa {

class Database;

// The sign-in dialog: employee code and password, three tries.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxTries = 3;

    frmLogin(Database& db, const QString& companyName, QWidget* parent = nullptr);

    QString employeeCode() const;
    bool signedIn() const { return m_signedIn; }
    int failedTries() const { return m_failedTries; }

    QLineEdit* txtEmployeeCode;
    QLineEdit* txtPassword;
    QLabel* lblCapsLock;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void trySignIn();

    Database& m_db;
    bool m_signedIn = false;
    int m_failedTries = 0;
};

// Shown once, when the database has no user: creates the first administrator.
// A code on file fills the name from the employee file and locks it.
class frmFirstAdministrator : public QDialog {
    Q_OBJECT
public:
    explicit frmFirstAdministrator(Database& db, QWidget* parent = nullptr);

    QString employeeCode() const;
    // True when the dialog closed because a sign-in had been set up meanwhile.
    bool alreadySetUp() const { return m_alreadySetUp; }

    QLineEdit* txtEmployeeCode;
    QLineEdit* txtLastName;
    QLineEdit* txtFirstName;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirm;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookUpEmployee();
    void create();

    Database& m_db;
    bool m_onFile = false;
    bool m_alreadySetUp = false;
};

}  // namespace fa
