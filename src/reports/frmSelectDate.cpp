/*
 * Runs the report date-range dialog. frmSelectDate holds the values across showings, and each
 * frmSelectDateWindow reads and writes them through m_owner. The window's frame uses fixed
 * geometry with overlapping controls. Department, item, annual-year and pop-up controls start
 * hidden, and only the start and end dates are visible. The constructor loads the values,
 * resetting Valid and the export flag. Ok checks the range and writes all three date texts with
 * Valid true, and Close writes Valid false.
 */
#include "reports/frmSelectDate.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/RuntimeState.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "reports/ReportDialogSupport.h"
#include "services/clsAssetManager.h"

namespace fa {

using namespace reportdialogs;

// Valid is read after the window is gone; load reset it to false, so only Ok leaves it true.
bool frmSelectDate::show() {
    showWindow();
    return Valid;
}

frmSelectDateWindow::frmSelectDateWindow(frmSelectDate& owner) : m_owner(owner) {
    setUpDialogWindow(this, "frmSelectDate", QStringLiteral("Select Report Date"), true);

    // The date-range frame places its controls itself: openers move them.
    fraDateRange = new QGroupBox(QStringLiteral("Date Range"), this);
    fraDateRange->setObjectName(QStringLiteral("fraDateRange"));
    fraDateRange->setFixedSize(330, 130);
    lblLabel2[0] = namedLabel(fraDateRange, "lblLabel2_0", QStringLiteral("Starting Date"));
    lblLabel2[1] = namedLabel(fraDateRange, "lblLabel2_1", QStringLiteral("Department :"));
    lblLabel2[2] = namedLabel(fraDateRange, "lblLabel2_2", QStringLiteral("Item :"));
    lblEndDate = namedLabel(fraDateRange, "lblEndDate", QStringLiteral("Ending Date"));
    dtpStartDate = datePicker(fraDateRange, "dtpStartDate", QStringLiteral("MM/dd/yyyy"));
    dtpEndDate = datePicker(fraDateRange, "dtpEndDate", QStringLiteral("MM/dd/yyyy"));
    dtpAnnual = datePicker(fraDateRange, "dtpAnnual", QStringLiteral("yyyy"));
    lblDept = namedLabel(fraDateRange, "lblDept", QString());
    lblItem = namedLabel(fraDateRange, "lblItem", QString());
    // The department and item boxes are filtered so a double-click can show their full text in the
    // pop-up.
    for (QLabel* box : {lblDept, lblItem}) {
        box->setFrameShape(QFrame::Box);
        box->installEventFilter(this);
    }
    cmdDept = namedButton(fraDateRange, "cmdDept", QStringLiteral("..."));
    cmdItem = namedButton(fraDateRange, "cmdItem", QStringLiteral("..."));
    lblPopUp = namedLabel(fraDateRange, "lblPopUp", QString());
    lblPopUp->setFrameShape(QFrame::Box);
    lblPopUp->setAutoFillBackground(true);
    lblPopUp->installEventFilter(this);

    // The positions overlap on purpose: dtpAnnual sits on dtpStartDate, the department row sits on
    // the start row and the item row sits near the end row, so an opener shows one set and hides
    // the other.
    lblLabel2[0]->setGeometry(8, 28, 80, 20);
    dtpStartDate->setGeometry(90, 26, 110, 22);
    dtpAnnual->setGeometry(90, 26, 110, 22);
    lblEndDate->setGeometry(8, 58, 80, 20);
    dtpEndDate->setGeometry(90, 56, 110, 22);
    lblLabel2[1]->setGeometry(8, 28, 80, 20);
    lblDept->setGeometry(90, 26, 200, 22);
    cmdDept->setGeometry(294, 26, 28, 22);
    lblLabel2[2]->setGeometry(8, 56, 80, 20);
    lblItem->setGeometry(90, 54, 200, 22);
    cmdItem->setGeometry(294, 54, 28, 22);
    lblPopUp->setGeometry(8, 80, 314, 40);
    // All of these start hidden, leaving the plain start/end date range as the default face of the
    // frame.
    for (QWidget* hidden : {static_cast<QWidget*>(lblLabel2[1]), static_cast<QWidget*>(lblLabel2[2]),
                            static_cast<QWidget*>(lblDept), static_cast<QWidget*>(lblItem),
                            static_cast<QWidget*>(cmdDept), static_cast<QWidget*>(cmdItem),
                            static_cast<QWidget*>(dtpAnnual), static_cast<QWidget*>(lblPopUp)})
        hidden->hide();

    auto* messages = dateNoteFrame(this);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    cmdOk = namedButton(options, "cmdOk", QStringLiteral("&Ok"));
    cmdClose = namedButton(options, "cmdClose", QStringLiteral("&Close"));
    cmdHelp = namedButton(options, "cmdHelp", QStringLiteral("&Help"));
    // Help is disabled and has no connection here.
    cmdHelp->setEnabled(false);
    chkExport = exportTick(options);
    auto* side = new QVBoxLayout(options);
    for (QWidget* w : {static_cast<QWidget*>(cmdOk), static_cast<QWidget*>(cmdClose),
                       static_cast<QWidget*>(cmdHelp), static_cast<QWidget*>(chkExport)})
        side->addWidget(w);
    side->addStretch();
    layOutBesideOptions(this, fraDateRange, messages, options);

    connect(cmdOk, &QPushButton::clicked, this, &frmSelectDateWindow::okClicked);
    // Close writes Valid false; closing the window any other way leaves the false set by load.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        m_owner.Valid = false;
        reject();
    });
    connect(cmdDept, &QPushButton::clicked, this, &frmSelectDateWindow::pickDepartment);
    connect(cmdItem, &QPushButton::clicked, this, &frmSelectDateWindow::pickItem);
    // Enter in either date picker is filtered so it moves the focus on.
    for (QDateEdit* p : {dtpStartDate, dtpEndDate}) p->installEventFilter(this);
    // Loading inside the constructor means the owner's values set before window() show up, and the
    // opener's later touches to the window come after the load.
    load();
}

void frmSelectDateWindow::load() {
    RuntimeState& rt = runtime();
    // The export flag is reset at every opening; only Ok sets it again from the tick box.
    rt.gExportReport = false;
    m_owner.Valid = false;
    // A text that is not a date counts as empty.
    if (!dateOf(m_owner.StartDate).isValid()) m_owner.StartDate = nowText();
    if (!dateOf(m_owner.EndDate).isValid()) m_owner.EndDate = m_owner.StartDate;
    // StartDate1 is replaced at every load whatever the opener set; Ok then overwrites it with the
    // year from dtpAnnual.
    m_owner.StartDate1 = nowText();
    // The end date is editable only if EnableEndDate was set before the window was built.
    lblEndDate->setEnabled(m_owner.EnableEndDate);
    dtpEndDate->setEnabled(m_owner.EnableEndDate);
    capAtStartupServerDate({dtpStartDate, dtpEndDate, dtpAnnual});
    dtpStartDate->setDate(dateOf(m_owner.StartDate));
    dtpEndDate->setDate(dateOf(m_owner.EndDate));
    // The annual picker always opens at today's date, not at an owner value.
    dtpAnnual->setDate(QDate::currentDate());
}

void frmSelectDateWindow::okClicked() {
    // The export choice is stored before the range check, so it is kept even when the check
    // refuses the dates.
    runtime().gExportReport = chkExport->isChecked();
    // When the check refuses, nothing is written, Valid stays false and the window stays open.
    if (refusedStartAfterEnd(this, dtpStartDate, dtpEndDate)) return;
    m_owner.StartDate = dtpStartDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    m_owner.EndDate = dtpEndDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    // StartDate1 carries only the year, while the other two carry full MM/dd/yyyy text.
    m_owner.StartDate1 = dtpAnnual->date().toString(QStringLiteral("yyyy"));
    m_owner.Valid = true;
    accept();
}

void frmSelectDateWindow::pickDepartment() {
    clsAssetManager service;
    // A cancelled browse clears DeptId and the label, dropping any earlier pick.
    if (service.BrowseDepartmentS(QString(), runtime().gDepartmentSource)) {
        m_owner.DeptId = service.Code;
        lblDept->setText(service.Description);
    } else {
        m_owner.DeptId.clear();
        lblDept->clear();
    }
}

void frmSelectDateWindow::pickItem() {
    clsAssetManager service;
    // Item picking follows the same rule: a cancelled browse clears ItemID and the label.
    if (service.BrowseItemCode(QString(), runtime().gUseInventoryItems, QString(), false)) {
        m_owner.ItemID = service.Code;
        lblItem->setText(service.Description);
    } else {
        m_owner.ItemID.clear();
        lblItem->clear();
    }
}

bool frmSelectDateWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a date picker moves the focus to the next child and is consumed.
    if ((watched == dtpStartDate || watched == dtpEndDate) && ui::isEnterPress(*event)) {
        focusNextChild();
        return true;
    }
    // A double-click on a non-blank department or item box raises the pop-up with its full text; a
    // double-click on a blank box is swallowed with no effect.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == lblDept || watched == lblItem)) {
        const QString text = static_cast<QLabel*>(watched)->text();
        if (!text.trimmed().isEmpty()) {
            lblPopUp->setText(text);
            lblPopUp->show();
            lblPopUp->raise();
        }
        return true;
    }
    // Any mouse press on the pop-up hides it.
    if (event->type() == QEvent::MouseButtonPress && watched == lblPopUp) {
        lblPopUp->hide();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fa
