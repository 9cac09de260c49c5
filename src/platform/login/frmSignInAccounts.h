#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace fa {

class Database;

// An administrator's list of the sign-ins: add one for an employee on file,
// reset a password, disable or enable a sign-in. Every change is checked and
// written by UserStore, with its audit line, in one transaction.
class frmSignInAccounts : public QDialog {
    Q_OBJECT
public:
    // `administratorCode` is the signed-in administrator making the changes.
    frmSignInAccounts(Database& db, const QString& administratorCode, QWidget* parent = nullptr);

    // Columns of grdAccounts.
    enum Column { ColCode, ColName, ColRights, ColStatus, ColumnCount };

    QTableWidget* grdAccounts;
    QLineEdit* txtEmployeeCode;
    QLabel* lblEmployeeName;
    QComboBox* cboRightCode1;
    QComboBox* cboRightCode2;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirm;
    QPushButton* cmdAdd;
    QPushButton* cmdResetPassword;
    QPushButton* cmdDisable;
    QPushButton* cmdEnable;
    QPushButton* cmdClose;

private:
    void loadAccounts(const QString& select = {});
    void showEmployeeName();
    void updateButtons();
    QString selectedCode() const;
    void addSignIn();
    void resetPassword();
    void setDisabled(bool disabled);
    // Runs one change; shows its refusal or error. True when it was made.
    template <typename Change>
    bool run(Change change);

    Database& m_db;
    QString m_administrator;
};

// Opens the sign-in accounts dialog modally for the signed-in user; refuses,
// with a message, a user who is not an administrator. False when refused.
bool openSignInAccounts(Database& db, const QString& employeeCode, QWidget* parent = nullptr);

}  // namespace fa
