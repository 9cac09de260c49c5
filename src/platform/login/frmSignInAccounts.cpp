/*
 * Lets an administrator list sign-ins and add, re-password, disable or enable them.
 * openSignInAccounts checks UserStore::isAdministrator before the dialog opens; the dialog then
 * passes the administrator's trimmed code to every UserStore change, which applies the rules and
 * writes the audit line. Each change goes through run(), which turns a SignInRefused into an
 * information message and any other DbError into an error message. Afterwards the table is
 * reloaded from UserStore::accounts() with the changed row reselected, and button states follow
 * the selected row's Status cell text.
 */
#include "platform/login/frmSignInAccounts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/login/UserStore.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"

namespace fa {

namespace {
const QString kTitle = QStringLiteral("Sign-in Accounts");
// The codes offered in both combo boxes, matching the three UserStore::addSignIn takes.
const QStringList kRightCodes = {QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("F")};

// Sets the object name and hands the widget back, so creating and naming fit in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QComboBox* rightCodeBox(QWidget* parent, const char* name) {
    auto* box = named(new QComboBox(parent), name);
    box->addItems(kRightCodes);
    box->setCurrentText(QStringLiteral("F"));   // the least a new sign-in may do
    return box;
}
}  // namespace

frmSignInAccounts::frmSignInAccounts(Database& db, const QString& administratorCode, QWidget* parent)
    : QDialog(parent), m_db(db), m_administrator(administratorCode.trimmed()) {
    setObjectName(QStringLiteral("frmSignInAccounts"));
    setWindowTitle(kTitle);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);

    grdAccounts = named(new QTableWidget(0, ColumnCount, this), "grdAccounts");
    grdAccounts->setHorizontalHeaderLabels(
        {QStringLiteral("Employee Code"), QStringLiteral("Name"), QStringLiteral("Right Codes"), QStringLiteral("Status")});
    grdAccounts->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAccounts->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are read-only; changes go only through the buttons.
    grdAccounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAccounts->verticalHeader()->hide();
    grdAccounts->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);

    txtEmployeeCode = named(new QLineEdit(this), "txtEmployeeCode");
    lblEmployeeName = named(new QLabel(this), "lblEmployeeName");
    cboRightCode1 = rightCodeBox(this, "cboRightCode1");
    cboRightCode2 = rightCodeBox(this, "cboRightCode2");
    txtPassword = named(new QLineEdit(this), "txtPassword");
    txtConfirm = named(new QLineEdit(this), "txtConfirm");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtConfirm->setEchoMode(QLineEdit::Password);
    cmdAdd = named(new QPushButton(QStringLiteral("&Add"), this), "cmdAdd");
    cmdResetPassword = named(new QPushButton(QStringLiteral("&Reset Password..."), this), "cmdResetPassword");
    cmdDisable = named(new QPushButton(QStringLiteral("&Disable"), this), "cmdDisable");
    cmdEnable = named(new QPushButton(QStringLiteral("&Enable"), this), "cmdEnable");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");

    auto* rights = new QHBoxLayout;
    rights->addWidget(cboRightCode1);
    rights->addWidget(cboRightCode2);
    rights->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Employee Code"), txtEmployeeCode);
    form->addRow(QStringLiteral("Name"), lblEmployeeName);
    form->addRow(QStringLiteral("Right Codes"), rights);
    form->addRow(QStringLiteral("Password"), txtPassword);
    form->addRow(QStringLiteral("Confirm Password"), txtConfirm);
    form->addRow(QString(), cmdAdd);
    auto* newSignIn = new QGroupBox(QStringLiteral("New Sign-in"), this);
    newSignIn->setLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdResetPassword);
    buttons->addWidget(cmdDisable);
    buttons->addWidget(cmdEnable);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdAccounts);
    layout->addLayout(buttons);
    layout->addWidget(newSignIn);

    connect(grdAccounts, &QTableWidget::itemSelectionChanged, this, &frmSignInAccounts::updateButtons);
    connect(txtEmployeeCode, &QLineEdit::textChanged, this, &frmSignInAccounts::showEmployeeName);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSignInAccounts::addSignIn);
    connect(cmdResetPassword, &QPushButton::clicked, this, &frmSignInAccounts::resetPassword);
    // Both buttons share setDisabled, differing only in the flag.
    connect(cmdDisable, &QPushButton::clicked, this, [this] { setDisabled(true); });
    connect(cmdEnable, &QPushButton::clicked, this, [this] { setDisabled(false); });
    // Close accepts, but openSignInAccounts does not look at the dialog's result.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    resize(560, 480);
    // Fills the table with no row selected, so only Add and Close are usable at first.
    loadAccounts();
}

void frmSignInAccounts::loadAccounts(const QString& select) {
    QVector<SignInAccount> accounts;
    try {
        // On failure the message is shown and the table emptied, since accounts stays empty.
        accounts = UserStore(m_db).accounts();
    } catch (const DbError& e) {
        ui::message(e.message(), kTitle, ui::Icon::Critical, ui::Buttons::Ok, this);
    }
    grdAccounts->setRowCount(int(accounts.size()));
    for (int row = 0; row < accounts.size(); ++row) {
        const SignInAccount& a = accounts[row];
        // Both codes joined by a slash, so "A" and "S" give "A/S"; with no 'FA' row the cell stays
        // empty rather than showing "/".
        const QString rights = a.rightCode1.isEmpty() && a.rightCode2.isEmpty()
                                   ? QString()
                                   : a.rightCode1 + QLatin1Char('/') + a.rightCode2;
        const QStringList cells = {a.employeeCode, a.name, rights,
                                   a.disabled ? QStringLiteral("Disabled") : QStringLiteral("Enabled")};
        for (int column = 0; column < ColumnCount; ++column)
            grdAccounts->setItem(row, column, new QTableWidgetItem(cells[column]));
        // Reselects the row of the code just changed or added, so the buttons reflect its new
        // status.
        if (a.employeeCode == select) grdAccounts->selectRow(row);
    }
    // Called even after a failed load, so the buttons never point at a vanished row.
    updateButtons();
}

void frmSignInAccounts::showEmployeeName() {
    const QString code = txtEmployeeCode->text().trimmed();
    QString text;
    if (!code.isEmpty()) {
        try {
            const auto name = UserStore(m_db).employeeOnFile(code);
            // The full name for a code on file, "Not on file." otherwise; a database error leaves
            // the label blank.
            text = name ? name->full() : QStringLiteral("Not on file.");
        } catch (const DbError&) {
            // The add reads the file again and reports.
        }
    }
    lblEmployeeName->setText(text);
}

QString frmSignInAccounts::selectedCode() const {
    const QList<QTableWidgetItem*> chosen = grdAccounts->selectedItems();
    if (chosen.isEmpty()) return {};
    // Reads the code column of the selected row, whichever of its cells was reported first.
    const QTableWidgetItem* code = grdAccounts->item(chosen.first()->row(), ColCode);
    return code ? code->text() : QString();
}

void frmSignInAccounts::updateButtons() {
    const QList<QTableWidgetItem*> chosen = grdAccounts->selectedItems();
    const QTableWidgetItem* status = chosen.isEmpty() ? nullptr : grdAccounts->item(chosen.first()->row(), ColStatus);
    // The status comes from the cell text, so this string must match the one loadAccounts writes.
    const bool disabled = status && status->text() == QLatin1String("Disabled");
    cmdResetPassword->setEnabled(status != nullptr);
    cmdDisable->setEnabled(status && !disabled);
    // No selection disables all three; an enabled row allows Reset and Disable, a disabled one
    // Reset and Enable.
    cmdEnable->setEnabled(disabled);
}

template <typename Change>
bool frmSignInAccounts::run(Change change) {
    try {
        // Each call builds a fresh UserStore over the same connection.
        change(UserStore(m_db));
        return true;
    } catch (const SignInRefused& e) {
        ui::message(e.message(), kTitle, ui::Icon::Information, ui::Buttons::Ok, this);
    } catch (const DbError& e) {
        ui::message(e.message(), kTitle, ui::Icon::Critical, ui::Buttons::Ok, this);
    }
    return false;
}

void frmSignInAccounts::addSignIn() {
    const QString code = txtEmployeeCode->text().trimmed();
    const bool added = run([&](UserStore users) {
        users.addSignIn(m_administrator, code, cboRightCode1->currentText(), cboRightCode2->currentText(),
                        txtPassword->text(), txtConfirm->text());
    });
    // A password is never kept in a field longer than needed.
    txtPassword->clear();
    txtConfirm->clear();
    if (!added) return;
    txtEmployeeCode->clear();
    // Reloaded before the message so the new row is already selected behind it.
    loadAccounts(code);
    ui::message(QStringLiteral("The sign-in of %1 has been added.").arg(code), kTitle, ui::Icon::Information,
                ui::Buttons::Ok, this);
}

void frmSignInAccounts::resetPassword() {
    const QString code = selectedCode();
    if (code.isEmpty()) return;
    bool ok = false;
    // Cancelling either prompt ends the reset with nothing changed; both entries are handed to
    // UserStore::resetPassword together.
    const QString password =
        ui::inputBox(QStringLiteral("New password for %1:").arg(code), QStringLiteral("Reset Password"), {}, &ok, true, this);
    if (!ok) return;
    const QString confirmation = ui::inputBox(QStringLiteral("Type the new password again:"),
                                              QStringLiteral("Reset Password"), {}, &ok, true, this);
    if (!ok) return;
    // No reload follows, as a new password changes nothing the table shows.
    if (!run([&](UserStore users) { users.resetPassword(m_administrator, code, password, confirmation); })) return;
    ui::message(QStringLiteral("The password of %1 has been reset.").arg(code), kTitle, ui::Icon::Information,
                ui::Buttons::Ok, this);
}

void frmSignInAccounts::setDisabled(bool disabled) {
    const QString code = selectedCode();
    if (code.isEmpty()) return;
    const bool changed = run([&](UserStore users) { users.setDisabled(m_administrator, code, disabled); });
    // Reloads even when refused, so the table shows the status as the database holds it.
    loadAccounts(code);
    if (!changed) return;
    ui::message((disabled ? QStringLiteral("The sign-in of %1 has been disabled.")
                          : QStringLiteral("The sign-in of %1 has been enabled."))
                    .arg(code),
                kTitle, ui::Icon::Information, ui::Buttons::Ok, this);
}

bool openSignInAccounts(Database& db, const QString& employeeCode, QWidget* parent) {
    try {
        // Checked before the dialog is built, so someone who is not an administrator never sees
        // the account list.
        if (!UserStore(db).isAdministrator(employeeCode)) {
            ui::message(kOnlyAdministrators, kTitle, ui::Icon::Critical, ui::Buttons::Ok, parent);
            return false;
        }
    } catch (const DbError& e) {
        ui::message(e.message(), kTitle, ui::Icon::Critical, ui::Buttons::Ok, parent);
        return false;
    }
    frmSignInAccounts dialog(db, employeeCode, parent);
    ui::execModal(dialog);
    // True means the dialog was shown, whatever was done in it.
    return true;
}

}  // namespace fa
