/*
 * Builds and drives the report-period dialog's window, writing its answer straight into the owning
 * frmSelectPeriod. The constructor lays out the start and end pickers, a hidden "By Year" tick,
 * the date note frame and the OK/Close/export column, then calls load to seed the pickers from the
 * owner's stored StartDate and EndDate. load clears Valid and Close leaves it false, so only
 * okClicked sets it true, after storing both dates as period text. The owner's show opens the
 * window through showWindow and returns Valid, so callers should read StartDate and EndDate only
 * when show answers true.
 */
#include "reports/frmSelectPeriod.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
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

namespace fa {

using namespace reportdialogs;

namespace {

// Drops the day and keeps a four-digit year, followed by the two-digit month unless byYear is set;
// with byYear only the year is kept.
QString periodOf(const QDate& date, bool byYear) {
    return byYear ? date.toString(QStringLiteral("yyyy")) : date.toString(QStringLiteral("yyyyMM"));
}

}  // namespace

void frmSelectPeriod::setEnableEndPeriod(const QString& value) {
    // Any spacing or letter case of "True" turns the end row on; every other text, the empty one
    // included, turns it off.
    m_enableEndPeriod = value.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

bool frmSelectPeriod::show() {
    showWindow();
    return Valid;
}

frmSelectPeriodWindow::frmSelectPeriodWindow(frmSelectPeriod& owner) : m_owner(owner) {
    setUpDialogWindow(this, "frmSelectPeriod", QStringLiteral("Select Report Date"), true);

    auto* range = new QGroupBox(QStringLiteral("Date Range"), this);
    lblLabel2[0] = namedLabel(range, "lblLabel2_0", QStringLiteral("Starting Date"));
    lblEndDate = namedLabel(range, "lblEndDate", QStringLiteral("Ending Date"));
    dtpStartDate = new QDateEdit(range);
    dtpStartDate->setObjectName(QStringLiteral("dtpStartDate"));
    dtpEndDate = new QDateEdit(range);
    dtpEndDate->setObjectName(QStringLiteral("dtpEndDate"));
    // Both pickers show month and year only, and the filter lets eventFilter turn Enter into a
    // move to the next field.
    for (QDateEdit* p : {dtpStartDate, dtpEndDate}) {
        p->setDisplayFormat(QStringLiteral("MM/yyyy"));
        p->installEventFilter(this);
    }
    chkByYear = new QCheckBox(QStringLiteral("By Year"), range);
    chkByYear->setObjectName(QStringLiteral("chkByYear"));
    // The tick starts hidden. While it is ticked, only the start picker switches to the year
    // format, but okClicked formats both dates by year.
    chkByYear->hide();
    auto* grid = new QGridLayout(range);
    grid->addWidget(lblLabel2[0], 0, 0);
    grid->addWidget(dtpStartDate, 0, 1);
    grid->addWidget(chkByYear, 0, 2);
    grid->addWidget(lblEndDate, 1, 0);
    grid->addWidget(dtpEndDate, 1, 1);

    auto* messages = dateNoteFrame(this);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    cmdOk = namedButton(options, "cmdOk", QStringLiteral("&Ok"));
    cmdClose = namedButton(options, "cmdClose", QStringLiteral("&Close"));
    chkExport = exportTick(options);
    auto* side = new QVBoxLayout(options);
    side->addWidget(cmdOk);
    side->addWidget(cmdClose);
    side->addWidget(chkExport);
    side->addStretch();
    layOutBesideOptions(this, range, messages, options);

    connect(chkByYear, &QCheckBox::toggled, this, [this](bool on) {
        dtpStartDate->setDisplayFormat(on ? QStringLiteral("yyyy") : QStringLiteral("MM/yyyy"));
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmSelectPeriodWindow::okClicked);
    // Close rejects without touching the dates, so the owner keeps the values from the last OK.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        m_owner.Valid = false;
        reject();
    });
    load();
}

void frmSelectPeriodWindow::load() {
    // Valid is cleared first, so a window closed any way other than OK makes show answer false.
    m_owner.Valid = false;
    // A stored date that does not parse, including one never set, falls back to nowText, so the
    // first showing starts at the current date.
    if (!dateOf(m_owner.StartDate).isValid()) m_owner.StartDate = nowText();
    if (!dateOf(m_owner.EndDate).isValid()) m_owner.EndDate = nowText();
    // StartDate1 is overwritten at every showing, whatever it held before.
    m_owner.StartDate1 = nowText();
    // Two switches are at work: enableEndPeriod hides the end row, while EnableEndDate only greys
    // it out. A visible row can therefore still be locked.
    if (!m_owner.enableEndPeriod()) {
        lblEndDate->hide();
        dtpEndDate->hide();
    }
    lblEndDate->setEnabled(m_owner.EnableEndDate);
    dtpEndDate->setEnabled(m_owner.EnableEndDate);
    capAtStartupServerDate({dtpStartDate, dtpEndDate});
    dtpStartDate->setDate(dateOf(m_owner.StartDate));
    dtpEndDate->setDate(dateOf(m_owner.EndDate));
}

void frmSelectPeriodWindow::okClicked() {
    // The export choice reaches the shared runtime state before the range check, so it is kept
    // even when the check refuses and the window stays open.
    runtime().gExportReport = chkExport->isChecked();
    // On a refused range the window stays open and Valid stays false.
    if (refusedStartAfterEnd(this, dtpStartDate, dtpEndDate)) return;
    const bool byYear = chkByYear->isChecked();
    m_owner.StartDate = periodOf(dtpStartDate->date(), byYear);
    m_owner.EndDate = periodOf(dtpEndDate->date(), byYear);
    m_owner.Valid = true;
    accept();
}

bool frmSelectPeriodWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter on either picker moves the focus on and is consumed, so the picker never receives it;
    // every other event takes the normal path.
    if ((watched == dtpStartDate || watched == dtpEndDate) && ui::isEnterPress(*event)) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fa
