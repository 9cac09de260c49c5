/*
 * Builds one dialog class that serves two report windows, Book Values and Depreciation Values,
 * which differ only in the Kind they pass; it picks the object name, titles, explanation, report
 * file and viewer title. A print checks that an account code is filled and exists and that the
 * dates are in order, then takes the account's category life and picks the report file for that
 * life and kind. The dialog is non-modal and is placed once on its first showing. Enter moves
 * through the fields and prints from the end date.
 */
#include "reports/frmReportBookValues.h"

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
#include "core/clsCommon.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/DateText.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "reports/ReportDialogSupport.h"
#include "services/WindowParts.h"

namespace fa {

namespace {

// Title of the warnings about entries; the warning about a missing report uses the application
// title instead.
const QString kMessageTitle = QStringLiteral("Message");
// The format of both pickers and of the dates as passed to the report.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

void warn(const QString& text, const QString& title, QWidget* parent) {
    ui::message(text, title, ui::Icon::Warning, ui::Buttons::Ok, parent);
}

}  // namespace

AssetValuesReportDialog::AssetValuesReportDialog(assetfigures::Kind kind, QWidget* parent)
    : QDialog(parent), m_kind(kind) {
    // Every text that differs between the two windows is chosen from this one flag.
    const bool bookValues = kind == assetfigures::Kind::BookValue;
    reportdialogs::setUpDialogWindow(this, bookValues ? "frmReportBookValues" : "frmReportDepreciationValues",
                                     bookValues ? QStringLiteral("Book Values") : QStringLiteral("Depreciation Values"),
                                     true);
    // Non-modal, so the main window stays usable while this one is open.
    setModal(false);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);

    lblHeader = new QLabel(bookValues ? QStringLiteral("Book Values") : QStringLiteral("Depreciation Values"), this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setAutoFillBackground(true);
    lblHeader->setStyleSheet(QStringLiteral(
        "background-color: #004000; color: white; font-family: Arial; font-size: 20pt; font-weight: bold; "
        "padding: 6px"));
    lblExplanation = new QLabel(
        bookValues ? QStringLiteral("This generates the book values of items based on the computed depreciated values "
                                    "for each year covered in all the item's life year.")
                   : QStringLiteral("This generates the depreciation values of items displaying the depreciated amount "
                                    "for each year covered in all the item's life year."),
        this);
    lblExplanation->setObjectName(QStringLiteral("lblExplanation"));
    lblExplanation->setWordWrap(true);

    const reportdialogs::AccountFields account = reportdialogs::accountFields(this);
    txtAccountCode = account.code;
    cmdAccount = account.button;
    txtAccount = account.name;
    dtAcqDate1 = reportdialogs::datePicker(this, "dtAcqDate1", kDateFormat);
    dtAcqDate2 = reportdialogs::datePicker(this, "dtAcqDate2", kDateFormat);
    const reportdialogs::PrintClose printClose = reportdialogs::printCloseButtons(this);
    cmdPrint = printClose.print;
    cmdClose = printClose.close;

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Account Code"), this), 0, 0);
    fields->addWidget(txtAccountCode, 0, 1);
    fields->addWidget(cmdAccount, 0, 2);
    fields->addWidget(txtAccount, 0, 3, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Acquisition Date"), this), 1, 0);
    fields->addWidget(dtAcqDate1, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("-"), this), 1, 3);
    fields->addWidget(dtAcqDate2, 1, 4);
    auto* all = new QVBoxLayout(this);
    all->addWidget(lblHeader);
    all->addWidget(lblExplanation);
    all->addLayout(fields);
    all->addLayout(reportdialogs::printCloseRow(printClose));
    setFixedWidth(520);
    // The layout fixes the window to the size of its contents, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    ClearFields();

    // Enter handling for these three, and the account box's highlight, go through eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{txtAccountCode, dtAcqDate1, dtAcqDate2}) w->installEventFilter(this);
    parts::upperCaseAsTyped(txtAccountCode);
    connect(cmdAccount, &QPushButton::clicked, this, &AssetValuesReportDialog::lookUpAccount);
    connect(cmdPrint, &QPushButton::clicked, this, &AssetValuesReportDialog::print);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void AssetValuesReportDialog::showEvent(QShowEvent* event) {
    if (!m_placed) {
        m_placed = true;
        CenterFormTop(this);
    }
    QDialog::showEvent(event);
}

// Empties the account code and its name and sets both dates to the server's date, or to the local
// date when that does not parse.
void AssetValuesReportDialog::ClearFields() {
    txtAccountCode->clear();
    txtAccount->clear();
    QDate today = datetext::parseDate(runtime().gServerDate);
    if (!today.isValid()) today = QDate::currentDate();
    dtAcqDate1->setDate(today);
    dtAcqDate2->setDate(today);
}

// Focus events in the account box select its text and colour it, but are still passed on so the
// box gets focus normally.
bool AssetValuesReportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAccountCode) {
        if (event->type() == QEvent::FocusIn) {
            SelectAllText(txtAccountCode);
            HighlightField(txtAccountCode);
        } else if (event->type() == QEvent::FocusOut) {
            UnhighlightField(txtAccountCode);
        }
    }
    // Enter is consumed: in the account box it presses the lookup button, in the start date it
    // moves on, in the end date it presses Print, so code entry to printing can be done by Enter
    // alone.
    if (ui::isEnterPress(*event)) {
        if (watched == txtAccountCode) {
            cmdAccount->click();
            return true;
        }
        if (watched == dtAcqDate1) {
            focusNextChild();
            return true;
        }
        if (watched == dtAcqDate2) {
            cmdPrint->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AssetValuesReportDialog::lookUpAccount() {
    reportdialogs::lookUpAccountCode(this, txtAccountCode, txtAccount, [this](bool found) {
        // The code as it stands after the lookup, found or not, is kept in the box's tag property;
        // focus moves on only when it was found.
        txtAccountCode->setProperty("tag", txtAccountCode->text());
        if (found) gCommon().Sendkeys(QStringLiteral("{TAB}"));
    });
}

// There is no All choice here: one existing account is required, and the dates are always checked;
// equal dates pass.
bool AssetValuesReportDialog::ValidateEntry() {
    const QString code = txtAccountCode->text().trimmed();
    if (code.isEmpty()) {
        warn(QStringLiteral("Account code is left blank."), kMessageTitle, this);
        return false;
    }
    if (!AccountCodeExists(code)) {
        warn(QStringLiteral("Account code ") + code + QStringLiteral(" does not exist."), kMessageTitle, this);
        return false;
    }
    if (dtAcqDate2->date() < dtAcqDate1->date()) {
        warn(QStringLiteral("The beginning date should not be later than to the ending date."),
             QStringLiteral("Invalid Acquisition Dates"), this);
        return false;
    }
    return true;
}

void AssetValuesReportDialog::PrintReport() {
    const QString code = txtAccountCode->text().trimmed();
    // The account's category life picks the report file for this kind; a life with no such report
    // gets a warning and nothing is opened.
    const QString life = GetCategoryLife(code);
    const QString file = assetfigures::reportFileForLife(life, m_kind);
    if (file.isEmpty()) {
        warn(assetfigures::noReportMessage(life), ui::kAppTitle, this);
        return;
    }
    const RuntimeState& rt = runtime();
    // The file name is appended to the reports path as it is, with no separator added here; five
    // values follow in a fixed order: company name in capitals, address, account code, start date,
    // end date.
    OpenMainReport(rt.gReportsPath + file, {rt.gCompanyName.toUpper(), rt.gHospAddress, code,
                                            dtAcqDate1->date().toString(kDateFormat),
                                            dtAcqDate2->date().toString(kDateFormat)});
    // The viewer title follows the kind and the viewer opens only when the report opened; the
    // entries are kept after printing.
    if (runtime().gReportOpened)
        Showreportviewer(false,
                         m_kind == assetfigures::Kind::BookValue ? QStringLiteral("Book Values of Depreciable Items")
                                                                 : QStringLiteral("Depreciated Values of Items"),
                         false);
}

// Any exception from validation or printing ends in an error box.
void AssetValuesReportDialog::print() {
    try {
        if (ValidateEntry()) PrintReport();
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
}

// Each window is the shared dialog with its kind fixed and adds nothing else.
frmReportBookValues::frmReportBookValues(QWidget* parent)
    : AssetValuesReportDialog(assetfigures::Kind::BookValue, parent) {}

frmReportDepreciationValues::frmReportDepreciationValues(QWidget* parent)
    : AssetValuesReportDialog(assetfigures::Kind::Depreciation, parent) {}

REGISTER_WINDOW(frmReportBookValues);
REGISTER_WINDOW(frmReportDepreciationValues);

}  // namespace fa
