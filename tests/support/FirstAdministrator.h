#pragma once
// Fills the first-administrator dialog (a database without a user) as the
// user types into it.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/login/frmLogin.h"

namespace first_administrator {

struct Entry {
    QString code = QStringLiteral("ADM1");
    QString lastName = QStringLiteral("Dela Cruz");
    QString firstName = QStringLiteral("Ana");
    QString password;
    QString confirm;   // null: the password again
};

inline void fill(fa::frmFirstAdministrator& f, const Entry& e) {
    QTest::keyClicks(f.txtEmployeeCode, e.code);
    QTest::keyClicks(f.txtLastName, e.lastName);
    QTest::keyClicks(f.txtFirstName, e.firstName);
    QTest::keyClicks(f.txtPassword, e.password);
    QTest::keyClicks(f.txtConfirm, e.confirm.isNull() ? e.password : e.confirm);
}

// Fills it and clicks OK.
inline void give(fa::frmFirstAdministrator& f, const Entry& e) {
    fill(f, e);
    QTest::mouseClick(f.cmdOK, Qt::LeftButton);
}

}  // namespace first_administrator
