/*
 * Runs a one-lookup report dialog whose mode comes from SearchBy, read only at first show, so the
 * opener must set it before showing. The search button browses departments (mode 0) or account
 * codes (mode 1). A successful browse fills SelectedId and Description and enables OK, and a
 * failed one clears them and disables it. In mode 0, OK opens the receipt report and leaves the
 * dialog open. In mode 1, OK stores the date and accepts. IsCancelled ends true after any OK and
 * false after Close.
 */
#include "reports/frmReportEntry.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Report.h"
#include "platform/ui/Keyboard.h"
#include "reports/ReportDialogSupport.h"
#include "services/clsAssetManager.h"

namespace fa {

// Only widgets and connections are built here; the label text and the date wait for the first
// show, because SearchBy is a public field set after construction.
frmReportEntry::frmReportEntry(QWidget* parent) : QDialog(parent) {
    reportdialogs::setUpDialogWindow(this, "frmReportEntry", QStringLiteral("Report Entry"), false);
    // Esc is no key of this window: only its Close closes it.
    ui::keepOpenOnEscape(*this);

    auto* upper = new QGroupBox(this);
    lblInfo[0] = new QLabel(upper);
    lblInfo[0]->setObjectName(QStringLiteral("lblInfo_0"));
    txtDescription = new QLineEdit(upper);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    txtDescription->setMinimumWidth(220);
    cmdSearch = reportdialogs::namedButton(upper, "cmdSearch", QStringLiteral("..."));
    cmdSearch->setToolTip(QStringLiteral("Search Department"));
    cmdSearch->setFixedWidth(28);
    dtpDate = reportdialogs::datePicker(upper, "dtpDate", QStringLiteral("MM/dd/yyyy"));
    auto* rows = new QVBoxLayout(upper);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(lblInfo[0]);
    row1->addWidget(txtDescription);
    row1->addWidget(cmdSearch);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(QStringLiteral("Receipt Date : "), upper));
    row2->addWidget(dtpDate);
    row2->addStretch();
    rows->addLayout(row1);
    rows->addLayout(row2);

    auto* lower = new QGroupBox(this);
    cmdOK = reportdialogs::namedButton(lower, "cmdOK", QStringLiteral("&OK"));
    // OK starts disabled and only a successful pick enables it, so no report runs without a
    // selected id.
    cmdOK->setEnabled(false);
    // Neither button is auto-default, so Enter does not press whichever button holds the focus.
    cmdOK->setAutoDefault(false);
    cmdClose = reportdialogs::namedButton(lower, "cmdClose", QStringLiteral("&Close"));
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout(lower);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);

    auto* all = new QVBoxLayout(this);
    all->addWidget(upper);
    all->addWidget(lower);
    // The dialog is pinned to its layout's size hint and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdSearch, &QPushButton::clicked, this, &frmReportEntry::pick);
    connect(cmdOK, &QPushButton::clicked, this, &frmReportEntry::okClicked);
    // Close leaves IsCancelled false, so the flag tells the opener whether OK was ever pressed.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        IsCancelled = false;
        reject();
    });
}

void frmReportEntry::showEvent(QShowEvent* event) {
    // The guard makes load run once, so showing the dialog again keeps the date the user picked.
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    QDialog::showEvent(event);
}

void frmReportEntry::load() {
    dtpDate->setDate(QDate::currentDate());
    // Any SearchBy other than 0 or 1 gets this label, and pick then browses nothing, so OK stays
    // disabled.
    if (SearchBy == 0) lblInfo[0]->setText(QStringLiteral("Department : "));
    else if (SearchBy == 1) lblInfo[0]->setText(QStringLiteral("Category : "));
    else lblInfo[0]->setText(QStringLiteral("NONE : "));
}

void frmReportEntry::pick() {
    clsAssetManager service;
    bool chosen = false;
    if (SearchBy == 0) chosen = service.BrowseDepartmentS(QString(), runtime().gDepartmentSource);
    else if (SearchBy == 1) chosen = service.BrowseAccountCode(QString());
    // A cancelled browse clears the id and description, so a second, cancelled browse drops an
    // earlier good choice and disables OK again.
    SelectedId = chosen ? service.Code : QString();
    Description = chosen ? service.Description : QString();
    cmdOK->setEnabled(chosen);
    txtDescription->setText(Description);
}

void frmReportEntry::okClicked() {
    IsCancelled = true;
    if (SearchBy == 0) {
        // The receipt always opens in the built-in viewer; the dialog stays
        // open for the next receipt.
        const RuntimeState& rt = runtime();
        // The report takes three values in this order: description, department id, and the receipt
        // date as MM/dd/yyyy text.
        OpenMainReport(rt.gReportsPath + QStringLiteral("/PAR_byDept.rpt"),
                       {Description, SelectedId, dtpDate->date().toString(QStringLiteral("MM/dd/yyyy"))});
        // The viewer opens only when the runtime's gReportOpened flag is set after the open call.
        if (runtime().gReportOpened)
            Showreportviewer(false, QStringLiteral("Property Acknowledgement Receipt."), false);
    } else if (SearchBy == 1) {
        // The date is stored before accept, so an opener reading the results after the modal run
        // sees it.
        SelectedDate = dtpDate->date();
        accept();
    }
}

REGISTER_WINDOW(frmReportEntry);

}  // namespace fa
