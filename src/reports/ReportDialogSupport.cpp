/*
 * Builds the shared pieces of the report dialogs and holds their small rules. Date texts from
 * openers go through dateOf, and the pickers are capped at the start-up server date. The window,
 * button, label, picker and note factories give each widget the object name its dialog looks it up
 * by. layOutBesideOptions assembles the date dialogs from the dates, the Messages frame and the
 * options. refusedStartAfterEnd and lookUpAccountCode carry the range check and the account
 * look-up those dialogs run from their buttons.
 */
#include "reports/ReportDialogSupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/clsCommon.h"
#include "core/cls_global.h"
#include "platform/db/DateText.h"
#include "services/frmCodeLookUp.h"

namespace fa::reportdialogs {

QDate dateOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    QDate d = datetext::parseDate(trimmed);
    if (d.isValid()) return d;
    // When the whole text does not parse, only what comes before the first space is tried, so a
    // date followed by a time such as "03/15/2024 10:30:00" can still be read from "03/15/2024".
    const QString datePart = trimmed.section(u' ', 0, 0);
    d = datetext::parseDate(datePart);
    return d;
}

QString nowText() { return QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")); }

// Parses the start-up text at each call, so an unset or unparsable gCurrentDate gives an invalid
// date and therefore no cap.
QDate startupServerDate() { return datetext::parseDate(runtime().gCurrentDate); }

void capAtStartupServerDate(std::initializer_list<QDateEdit*> pickers) {
    const QDate latest = startupServerDate();
    // With no known server date every picker keeps the maximum it already had.
    for (QDateEdit* picker : pickers)
        if (latest.isValid()) picker->setMaximumDate(latest);
}

void setUpDialogWindow(QDialog* dialog, const char* name, const QString& caption, bool closeBox) {
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(caption);
    // CustomizeWindowHint switches off the default title-bar buttons, so with closeBox false the
    // title shows no close button; both variants keep the fixed-size hint.
    if (closeBox)
        dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint);
    else
        dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::MSWindowsFixedSizeDialogHint);
}

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

AccountFields accountFields(QWidget* dialog) {
    AccountFields fields;
    fields.code = new QLineEdit(dialog);
    fields.code->setObjectName(QStringLiteral("txtAccountCode"));
    fields.button = namedButton(dialog, "cmdAccount", QStringLiteral("..."));
    fields.button->setFixedWidth(28);
    fields.button->setAutoDefault(false);
    fields.name = new QLineEdit(dialog);
    fields.name->setObjectName(QStringLiteral("txtAccount"));
    fields.name->setReadOnly(true);
    return fields;
}

PrintClose printCloseButtons(QWidget* dialog) {
    PrintClose buttons;
    buttons.print = namedButton(dialog, "cmdPrint", QStringLiteral("&PRINT"));
    buttons.print->setAutoDefault(false);
    buttons.close = namedButton(dialog, "cmdClose", QStringLiteral("&CLOSE"));
    buttons.close->setAutoDefault(false);
    return buttons;
}

QHBoxLayout* printCloseRow(const PrintClose& buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.print);
    row->addWidget(buttons.close);
    return row;
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QDateEdit* datePicker(QWidget* parent, const char* name, const QString& format) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(format);
    picker->setCalendarPopup(true);
    return picker;
}

QCheckBox* exportTick(QWidget* parent) {
    auto* tick = new QCheckBox(QStringLiteral("&Export to Excel"), parent);
    tick->setObjectName(QStringLiteral("chkExport"));
    return tick;
}

QLabel* redNote(const QString& text, QWidget* parent) {
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: red"));
    return note;
}

QGroupBox* dateNoteFrame(QWidget* parent) {
    auto* messages = new QGroupBox(QStringLiteral("Messages"), parent);
    (new QVBoxLayout(messages))
        ->addWidget(redNote(QStringLiteral("NOTE: The Date Entered Determines  the date of transaction to be  "
                                           "included in the report."),
                            messages));
    return messages;
}

void layOutBesideOptions(QDialog* dialog, QWidget* dates, QWidget* messages, QWidget* options) {
    auto* left = new QVBoxLayout;
    left->addWidget(dates);
    left->addWidget(messages);
    auto* all = new QHBoxLayout(dialog);
    all->addLayout(left);
    all->addWidget(options);
    // This runs after the layout above is installed on the dialog, so dialog->layout() is that
    // layout; the fixed-size constraint makes the window follow its contents' size hint and stops
    // the user resizing it.
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool refusedStartAfterEnd(QWidget* parent, const QDateEdit* start, const QDateEdit* end) {
    // A disabled end picker means there is no range to check, and equal dates pass; only a start
    // strictly later than the end, e.g. 03/02 against 03/01, shows the warning and returns true.
    if (!end->isEnabled() || start->date() <= end->date()) return false;
    ui::message(QStringLiteral("The Start Date must not be greater than End Date."), ui::kAppTitle, ui::Icon::Warning,
                ui::Buttons::Ok, parent);
    return true;
}

void lookUpAccountCode(QWidget* dialog, QLineEdit* code, QLineEdit* name, const std::function<void(bool found)>& filled) {
    const QString typed = code->text().trimmed();
    try {
        cls_global& global = gGlobal();
        // A code the register finds fills both boxes with the register's values, not the typed
        // text.
        if (global.Account_Found(typed)) {
            name->setText(global.Account());
            code->setText(global.AccountCode());
            filled(true);
            return;
        }
        // Otherwise the shared code list is set up for accounts and opened modally on the typed
        // text; its pv_IsValid, pv_Code and pv_Description are read after it closes.
        frmCodeLookUp& list = frmCodeLookUp::instance();
        list.setObject(QStringLiteral("1"));
        list.setTitle(QStringLiteral("Account Codes Listing"));
        list.Load_Account(typed);
        list.showModal();
        if (list.pv_IsValid) {
            code->setText(list.pv_Code);
            name->setText(list.pv_Description);
            filled(false);
            code->setFocus();
            // Focus returns to the code box before the Tab is sent, so the simulated key moves on
            // from there to the next field.
            gCommon().Sendkeys(QStringLiteral("{TAB}"));
        } else {
            ui::message(QStringLiteral("No account code selected."), QStringLiteral("Message"), ui::Icon::Warning,
                        ui::Buttons::Ok, dialog);
            code->setFocus();
        }
    } catch (const std::exception& e) {
        // Any std::exception from the register or the list ends the look-up with a critical
        // message, and filled is not called.
        ui::critical(errorText(e), ui::kAppTitle, dialog);
    }
}

}  // namespace fa::reportdialogs
