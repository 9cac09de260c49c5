/*
 * Two dialogs for getting a user in. frmLogin checks an employee code and password through
 * UserStore::verify and closes after kMaxTries failures. frmFirstAdministrator, shown while no
 * user exists, collects a code, name and password and calls UserStore::createAdministrator. Both
 * filter key presses on their fields so Enter moves focus on instead of reaching the default OK
 * button too early. frmFirstAdministrator fills and locks the name fields whenever the typed code
 * is on the employee file, recording that in m_onFile, which create() uses to decide whether typed
 * names are required.
 */
#include "platform/login/frmLogin.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/login/UserStore.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Ui.h"

namespace fa {

namespace {
// Parented to the dialog, so Qt deletes the field along with it.
QLineEdit* makeField(QWidget* parent, const char* name, bool password = false) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    if (password) field->setEchoMode(QLineEdit::Password);
    return field;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
}  // namespace

frmLogin::frmLogin(Database& db, const QString& companyName, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("frmLogin"));
    // An empty company name gives just "Sign In"; "ABC" gives "ABC - Sign In".
    setWindowTitle(companyName.isEmpty() ? QStringLiteral("Sign In") : companyName + QStringLiteral(" - Sign In"));
    txtEmployeeCode = makeField(this, "txtEmployeeCode");
    txtPassword = makeField(this, "txtPassword", true);
    lblCapsLock = new QLabel(this);
    lblCapsLock->setObjectName(QStringLiteral("lblCapsLock"));
    cmdOK = makeButton(this, "cmdOK", QStringLiteral("&OK"));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    // Enter in the password field, which the filter lets through, clicks this default button.
    cmdOK->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Employee Code"), txtEmployeeCode);
    form->addRow(QStringLiteral("Password"), txtPassword);
    form->addRow(QString(), lblCapsLock);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Wide enough for the title bar to show the hospital's name whole.
    setMinimumWidth(ui::titleBarWidth(*this));

    txtEmployeeCode->installEventFilter(this);
    txtPassword->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::trySignIn);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Trimmed, so surrounding spaces never reach verify or the caller.
QString frmLogin::employeeCode() const { return txtEmployeeCode->text().trimmed(); }

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the code moves on to the password; Enter there signs in.
    if (watched == txtEmployeeCode && event->type() == QEvent::KeyPress &&
        ui::isEnterKey(*static_cast<QKeyEvent*>(event))) {
        focusNextChild();
        // Returning true consumes the key, so the default OK button is not pressed before a
        // password is typed.
        return true;
    }
    // Warn while Caps Lock is on, as passwords are case-sensitive.
    if (watched == txtPassword && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() == 1 && text[0].isLetter()) {
            const bool shift = key->modifiers() & Qt::ShiftModifier;
            // Caps Lock is inferred from a letter whose case disagrees with Shift: upper-case "A"
            // without Shift, or lower-case "a" with Shift, shows the warning; non-letter keys
            // leave the label as it was.
            const bool caps = text[0].isUpper() != shift;
            lblCapsLock->setText(caps ? QStringLiteral("Caps Lock is on.") : QString());
        }
    }
    // The key still reaches the field; this branch only observes it.
    return QDialog::eventFilter(watched, event);
}

void frmLogin::trySignIn() {
    // No verify and no counted try for an empty code.
    if (employeeCode().isEmpty()) {
        ui::message(QStringLiteral("Please enter your employee code."), QStringLiteral("Message"), ui::Icon::Information);
        txtEmployeeCode->setFocus();
        return;
    }
    bool valid = false;
    try {
        valid = UserStore(m_db).verify(employeeCode(), txtPassword->text());
    } catch (const DbError& e) {
        ui::message(e.message(), QStringLiteral("Message"), ui::Icon::Critical);
        return;
    }
    if (valid) {
        m_signedIn = true;
        accept();
        return;
    }
    // Only a wrong code or password counts; with kMaxTries 3, the third failure rejects the dialog
    // and ShowMain returns with no user.
    ++m_failedTries;
    // The code is kept so only the password needs retyping.
    txtPassword->clear();
    if (m_failedTries >= kMaxTries) {
        ui::message(QStringLiteral("Invalid employee code or password. The sign-in is closed."),
                    QStringLiteral("Message"), ui::Icon::Critical);
        reject();
        return;
    }
    ui::message(QStringLiteral("Invalid employee code or password."), QStringLiteral("Message"), ui::Icon::Critical);
    txtPassword->setFocus();
}

frmFirstAdministrator::frmFirstAdministrator(Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("frmFirstAdministrator"));
    setWindowTitle(QStringLiteral("First Administrator"));
    txtEmployeeCode = makeField(this, "txtEmployeeCode");
    txtLastName = makeField(this, "txtLastName");
    txtFirstName = makeField(this, "txtFirstName");
    txtPassword = makeField(this, "txtPassword", true);
    txtConfirm = makeField(this, "txtConfirm", true);
    cmdOK = makeButton(this, "cmdOK", QStringLiteral("&OK"));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdOK->setDefault(true);

    auto* intro = new QLabel(QStringLiteral("No user has been set up yet. Enter the administrator of the "
                                            "Fixed Asset system. For an employee on file, the name comes "
                                            "from the employee file."),
                             this);
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Employee Code"), txtEmployeeCode);
    form->addRow(QStringLiteral("Last Name"), txtLastName);
    form->addRow(QStringLiteral("First Name"), txtFirstName);
    form->addRow(QStringLiteral("Password"), txtPassword);
    form->addRow(QStringLiteral("Confirm Password"), txtConfirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // txtConfirm is not filtered, so Enter there reaches the default OK button and runs create().
    for (QLineEdit* field : {txtEmployeeCode, txtLastName, txtFirstName, txtPassword}) field->installEventFilter(this);
    // Every edit of the code looks the employee up again, one query per change.
    connect(txtEmployeeCode, &QLineEdit::textChanged, this, &frmFirstAdministrator::lookUpEmployee);
    connect(cmdOK, &QPushButton::clicked, this, &frmFirstAdministrator::create);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmFirstAdministrator::employeeCode() const { return txtEmployeeCode->text().trimmed(); }

bool frmFirstAdministrator::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves on from field to field; Enter in the confirmation creates.
    if (event->type() == QEvent::KeyPress && ui::isEnterKey(*static_cast<QKeyEvent*>(event))) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmFirstAdministrator::lookUpEmployee() {
    std::optional<EmployeeName> onFile;
    try {
        if (!employeeCode().isEmpty()) onFile = UserStore(m_db).employeeOnFile(employeeCode());
    } catch (const DbError&) {
        // Left to the save, which reads the file again and reports.
    }
    // A code on file brings its own name; only a new employee's is typed.
    if (onFile) {
        txtLastName->setText(onFile->lastName);
        txtFirstName->setText(onFile->firstName);
    } else if (m_onFile) {
        txtLastName->clear();
        txtFirstName->clear();
    }
    m_onFile = onFile.has_value();
    // Names from the file only show: Tab and Enter pass them by (a click
    // still reaches them).
    for (QLineEdit* name : {txtLastName, txtFirstName}) {
        name->setReadOnly(m_onFile);
        name->setFocusPolicy(m_onFile ? Qt::ClickFocus : Qt::StrongFocus);
    }
}

void frmFirstAdministrator::create() {
    const auto refuse = [](const QString& text, QLineEdit* field) {
        ui::message(text, QStringLiteral("Message"), ui::Icon::Information);
        field->setFocus();
    };
    if (employeeCode().isEmpty()) return refuse(QStringLiteral("Please enter the employee code."), txtEmployeeCode);
    // For a code on file the names are not checked; createAdministrator takes them from the
    // employee file.
    if (!m_onFile) {
        if (txtLastName->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Please enter the last name."), txtLastName);
        if (txtFirstName->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Please enter the first name."), txtFirstName);
    }
    if (const QString problem = UserStore::passwordProblem(txtPassword->text(), txtConfirm->text());
        !problem.isEmpty()) {
        // A password shorter than kMinimumPasswordLength gets the focus; any other problem is
        // placed on the confirmation, which is cleared for retyping.
        if (txtPassword->text().size() < UserStore::kMinimumPasswordLength) return refuse(problem, txtPassword);
        txtConfirm->clear();
        return refuse(problem, txtConfirm);
    }
    try {
        UserStore(m_db).createAdministrator(employeeCode(), txtLastName->text(), txtFirstName->text(),
                                            txtPassword->text());
    } catch (const SignInRefused& e) {
        // Set up meanwhile elsewhere: this dialog has nothing left to do.
        ui::message(e.message(), QStringLiteral("Message"), ui::Icon::Information);
        // ShowMain reads this to fall through to the sign-in dialog instead of ending start-up.
        m_alreadySetUp = true;
        reject();
        return;
    } catch (const DbError& e) {
        ui::message(e.message(), QStringLiteral("Message"), ui::Icon::Critical);
        // Other database errors keep the dialog open with everything entered, so the user can try
        // again.
        return;
    }
    accept();
}

}  // namespace fa
