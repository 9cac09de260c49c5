/*
 * Runs the year-end report window: an account code field with a lookup, a year-only date and
 * Print/Close buttons. It opens with empty fields and the year of the server date. Enter in the
 * code field or the lookup button fills the account name. Print checks that the trimmed code is
 * non-blank and exists, then opens a report file whose name and parameter layout both depend on
 * the client name. The window stays open after each print.
 */
#include "reports/frmReportYearEnd.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/DateText.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "reports/ReportDialogSupport.h"
#include "services/WindowParts.h"

namespace fa {

namespace {

const QString kMessageTitle = QStringLiteral("Message");

// This is evaluated from runtime state on every call, so reportFile, parameters and print always
// agree on the client name.
bool isBrx() { return runtime().gClientName == QLatin1String("BRX"); }

}  // namespace

frmReportYearEnd::frmReportYearEnd(QWidget* parent) : QDialog(parent) {
    reportdialogs::setUpDialogWindow(this, "frmReportYearEnd", QStringLiteral("Year End Report"), true);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);

    auto* heading = new QLabel(QStringLiteral("Year End Report"), this);
    heading->setAutoFillBackground(true);
    heading->setStyleSheet(QStringLiteral("background-color: #004000; color: white; font-weight: bold; padding: 6px"));
    auto* explanation = new QLabel(
        QStringLiteral("This generates the year end report of fixed asset by account name showing the quantity and "
                       "unit value that where received during C.A. against to the quantity and unit value on hand."),
        this);
    explanation->setWordWrap(true);

    const reportdialogs::AccountFields account = reportdialogs::accountFields(this);
    txtAccountCode = account.code;
    cmdAccount = account.button;
    txtAccount = account.name;
    dtYear = new QDateEdit(this);
    dtYear->setObjectName(QStringLiteral("dtYear"));
    // Only the year is shown and edited, and print sends only the four-digit year text.
    dtYear->setDisplayFormat(QStringLiteral("yyyy"));
    const reportdialogs::PrintClose printClose = reportdialogs::printCloseButtons(this);
    cmdPrint = printClose.print;
    cmdClose = printClose.close;

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Account Code"), this), 0, 0);
    fields->addWidget(txtAccountCode, 0, 1);
    fields->addWidget(cmdAccount, 0, 2);
    fields->addWidget(txtAccount, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Year Report"), this), 2, 0);
    fields->addWidget(dtYear, 2, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(heading);
    all->addWidget(explanation);
    all->addLayout(fields);
    all->addLayout(reportdialogs::printCloseRow(printClose));
    setFixedWidth(420);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Opening: empty fields, the year of the server date.
    txtAccountCode->clear();
    txtAccount->clear();
    const QDate server = datetext::parseDate(runtime().gServerDate);
    // If gServerDate does not parse, the year comes from the local current date.
    dtYear->setDate(server.isValid() ? server : QDate::currentDate());

    // The filter gives eventFilter the code field's focus and Enter events.
    txtAccountCode->installEventFilter(this);
    parts::upperCaseAsTyped(txtAccountCode);
    connect(cmdAccount, &QPushButton::clicked, this, &frmReportYearEnd::lookUpAccount);
    connect(cmdPrint, &QPushButton::clicked, this, &frmReportYearEnd::print);
    // Only Close shuts the window; print returns without closing it.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmReportYearEnd::showEvent(QShowEvent* event) {
    // Centering happens on the first show only, so a window the user moved keeps its place when
    // shown again.
    if (!m_placed) {
        m_placed = true;
        CenterFormTop(this);
    }
    QDialog::showEvent(event);
}

bool frmReportYearEnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAccountCode) {
        // On focus the whole code is selected and highlighted, so typing replaces it; the
        // highlight is removed on focus loss.
        if (event->type() == QEvent::FocusIn) {
            SelectAllText(txtAccountCode);
            HighlightField(txtAccountCode);
        } else if (event->type() == QEvent::FocusOut) {
            UnhighlightField(txtAccountCode);
        } else if (ui::isEnterPress(*event)) {
            lookUpAccount();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmReportYearEnd::lookUpAccount() {
    // A known code keeps the focus; a chosen one moves the input on.
    reportdialogs::lookUpAccountCode(this, txtAccountCode, txtAccount, [](bool) {});
}

QString frmReportYearEnd::reportFile() {
    // When the client name is BRX the file is YearEnd_v2.rpt, otherwise YearEnd.rpt, both under
    // gReportsPath.
    return runtime().gReportsPath + (isBrx() ? QStringLiteral("/YearEnd_v2.rpt") : QStringLiteral("/YearEnd.rpt"));
}

QVariantList frmReportYearEnd::parameters(const QString& year, const QString& accountCode) {
    const RuntimeState& rt = runtime();
    // The two layouts differ in order and content. For code "ABC", BRX gets {company name
    // upper-cased, hospital address, "ABC", year}, and any other client gets {year, employee code
    // upper-cased, empty text, "ABC"}.
    if (isBrx()) return {rt.gCompanyName.toUpper(), rt.gHospAddress, accountCode, year};
    return {year, rt.gEmployeeCode.toUpper(), QString(), accountCode};
}

void frmReportYearEnd::print() {
    // The code is trimmed, so a field of only spaces counts as blank; the trimmed code is used for
    // the check and the report, but the field text is left unchanged.
    const QString code = txtAccountCode->text().trimmed();
    if (code.isEmpty()) {
        ui::message(QStringLiteral("Account code is left blank."), kMessageTitle, ui::Icon::Warning, ui::Buttons::Ok,
                    this);
        return;
    }
    // A std::exception from the existence check is shown as a critical message under the
    // application title, and nothing is printed.
    try {
        if (!AccountCodeExists(code)) {
            ui::message(QStringLiteral("Account code ") + code + QStringLiteral(" does not exist."), kMessageTitle,
                        ui::Icon::Warning, ui::Buttons::Ok, this);
            return;
        }
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    OpenMainReport(reportFile(), parameters(dtYear->date().toString(QStringLiteral("yyyy")), code));
    // The report title is set only for BRX, after the open and before the viewer.
    if (isBrx()) runtime().gReportTitle = QStringLiteral("Year End Report");
    // The viewer opens only if gReportOpened is set after the open call.
    if (runtime().gReportOpened) Showreportviewer(false, QStringLiteral("Year End Report"), false);
}

REGISTER_WINDOW(frmReportYearEnd);

}  // namespace fa
