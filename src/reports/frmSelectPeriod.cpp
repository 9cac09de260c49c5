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
#include "platform/ui/Ui.h"
#include "reports/ReportDialogSupport.h"

namespace fa {

namespace {

std::unique_ptr<frmSelectPeriod>& theDialog() {
    static std::unique_ptr<frmSelectPeriod> dialog;
    return dialog;
}

QString periodOf(const QDate& date, bool byYear) {
    return byYear ? date.toString(QStringLiteral("yyyy")) : date.toString(QStringLiteral("yyyyMM"));
}

}  // namespace

frmSelectPeriod& frmSelectPeriod::instance() {
    auto& d = theDialog();
    if (!d) d = std::make_unique<frmSelectPeriod>();
    return *d;
}

void frmSelectPeriod::release() { theDialog().reset(); }

void frmSelectPeriod::setEnableEndPeriod(const QString& value) {
    m_enableEndPeriod = value.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

frmSelectPeriodWindow& frmSelectPeriod::window() {
    if (!m_window) m_window = std::make_unique<frmSelectPeriodWindow>(*this);
    return *m_window;
}

bool frmSelectPeriod::show() {
    ui::execModal(window());
    m_window.reset();
    return Valid;
}

frmSelectPeriodWindow::frmSelectPeriodWindow(frmSelectPeriod& owner) : m_owner(owner) {
    setObjectName(QStringLiteral("frmSelectPeriod"));
    setWindowTitle(QStringLiteral("Select Report Date"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* range = new QGroupBox(QStringLiteral("Date Range"), this);
    lblLabel2[0] = new QLabel(QStringLiteral("Starting Date"), range);
    lblLabel2[0]->setObjectName(QStringLiteral("lblLabel2_0"));
    lblEndDate = new QLabel(QStringLiteral("Ending Date"), range);
    lblEndDate->setObjectName(QStringLiteral("lblEndDate"));
    dtpStartDate = new QDateEdit(range);
    dtpStartDate->setObjectName(QStringLiteral("dtpStartDate"));
    dtpEndDate = new QDateEdit(range);
    dtpEndDate->setObjectName(QStringLiteral("dtpEndDate"));
    for (QDateEdit* p : {dtpStartDate, dtpEndDate}) {
        p->setDisplayFormat(QStringLiteral("MM/yyyy"));
        p->installEventFilter(this);
    }
    chkByYear = new QCheckBox(QStringLiteral("By Year"), range);
    chkByYear->setObjectName(QStringLiteral("chkByYear"));
    chkByYear->hide();
    auto* grid = new QGridLayout(range);
    grid->addWidget(lblLabel2[0], 0, 0);
    grid->addWidget(dtpStartDate, 0, 1);
    grid->addWidget(chkByYear, 0, 2);
    grid->addWidget(lblEndDate, 1, 0);
    grid->addWidget(dtpEndDate, 1, 1);

    auto* messages = new QGroupBox(QStringLiteral("Messages"), this);
    auto* note = new QLabel(
        QStringLiteral("NOTE: The Date Entered Determines  the date of transaction to be  included in the report."),
        messages);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: red"));
    (new QVBoxLayout(messages))->addWidget(note);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), options);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), options);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    chkExport = new QCheckBox(QStringLiteral("&Export to Excel"), options);
    chkExport->setObjectName(QStringLiteral("chkExport"));
    auto* side = new QVBoxLayout(options);
    side->addWidget(cmdOk);
    side->addWidget(cmdClose);
    side->addWidget(chkExport);
    side->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(range);
    left->addWidget(messages);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addWidget(options);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(chkByYear, &QCheckBox::toggled, this, [this](bool on) {
        dtpStartDate->setDisplayFormat(on ? QStringLiteral("yyyy") : QStringLiteral("MM/yyyy"));
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmSelectPeriodWindow::okClicked);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        m_owner.Valid = false;
        reject();
    });
    load();
}

void frmSelectPeriodWindow::load() {
    m_owner.Valid = false;
    if (!reportdialogs::dateOf(m_owner.StartDate).isValid()) m_owner.StartDate = reportdialogs::nowText();
    if (!reportdialogs::dateOf(m_owner.EndDate).isValid()) m_owner.EndDate = reportdialogs::nowText();
    m_owner.StartDate1 = reportdialogs::nowText();
    if (!m_owner.enableEndPeriod()) {
        lblEndDate->hide();
        dtpEndDate->hide();
    }
    lblEndDate->setEnabled(m_owner.EnableEndDate);
    dtpEndDate->setEnabled(m_owner.EnableEndDate);
    const QDate latest = reportdialogs::startupServerDate();
    for (QDateEdit* p : {dtpStartDate, dtpEndDate})
        if (latest.isValid()) p->setMaximumDate(latest);
    dtpStartDate->setDate(reportdialogs::dateOf(m_owner.StartDate));
    dtpEndDate->setDate(reportdialogs::dateOf(m_owner.EndDate));
}

void frmSelectPeriodWindow::okClicked() {
    runtime().gExportReport = chkExport->isChecked();
    if (dtpEndDate->isEnabled() && dtpStartDate->date() > dtpEndDate->date()) {
        ui::message(QStringLiteral("The Start Date must not be greater than End Date."), ui::kAppTitle,
                    ui::Icon::Warning, ui::Buttons::Ok, this);
        return;
    }
    const bool byYear = chkByYear->isChecked();
    m_owner.StartDate = periodOf(dtpStartDate->date(), byYear);
    m_owner.EndDate = periodOf(dtpEndDate->date(), byYear);
    m_owner.Valid = true;
    accept();
}

bool frmSelectPeriodWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == dtpStartDate || watched == dtpEndDate)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fa
