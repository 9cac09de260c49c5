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
#include "platform/ui/Ui.h"
#include "reports/ReportDialogSupport.h"
#include "services/clsAssetManager.h"

namespace fa {

namespace {

std::unique_ptr<frmSelectDate>& theDialog() {
    static std::unique_ptr<frmSelectDate> dialog;
    return dialog;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QDateEdit* picker(QWidget* parent, const char* name, const QString& format) {
    auto* p = new QDateEdit(parent);
    p->setObjectName(QLatin1String(name));
    p->setDisplayFormat(format);
    p->setCalendarPopup(true);
    return p;
}

}  // namespace

frmSelectDate& frmSelectDate::instance() {
    auto& d = theDialog();
    if (!d) d = std::make_unique<frmSelectDate>();
    return *d;
}

void frmSelectDate::release() { theDialog().reset(); }

frmSelectDateWindow& frmSelectDate::window() {
    if (!m_window) m_window = std::make_unique<frmSelectDateWindow>(*this);
    return *m_window;
}

bool frmSelectDate::show() {
    ui::execModal(window());
    m_window.reset();
    return Valid;
}

frmSelectDateWindow::frmSelectDateWindow(frmSelectDate& owner) : m_owner(owner) {
    setObjectName(QStringLiteral("frmSelectDate"));
    setWindowTitle(QStringLiteral("Select Report Date"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The date-range frame places its controls itself: openers move them.
    fraDateRange = new QGroupBox(QStringLiteral("Date Range"), this);
    fraDateRange->setObjectName(QStringLiteral("fraDateRange"));
    fraDateRange->setFixedSize(330, 130);
    lblLabel2[0] = label(fraDateRange, "lblLabel2_0", QStringLiteral("Starting Date"));
    lblLabel2[1] = label(fraDateRange, "lblLabel2_1", QStringLiteral("Department :"));
    lblLabel2[2] = label(fraDateRange, "lblLabel2_2", QStringLiteral("Item :"));
    lblEndDate = label(fraDateRange, "lblEndDate", QStringLiteral("Ending Date"));
    dtpStartDate = picker(fraDateRange, "dtpStartDate", QStringLiteral("MM/dd/yyyy"));
    dtpEndDate = picker(fraDateRange, "dtpEndDate", QStringLiteral("MM/dd/yyyy"));
    dtpAnnual = picker(fraDateRange, "dtpAnnual", QStringLiteral("yyyy"));
    lblDept = label(fraDateRange, "lblDept", QString());
    lblItem = label(fraDateRange, "lblItem", QString());
    for (QLabel* box : {lblDept, lblItem}) {
        box->setFrameShape(QFrame::Box);
        box->installEventFilter(this);
    }
    cmdDept = new QPushButton(QStringLiteral("..."), fraDateRange);
    cmdDept->setObjectName(QStringLiteral("cmdDept"));
    cmdItem = new QPushButton(QStringLiteral("..."), fraDateRange);
    cmdItem->setObjectName(QStringLiteral("cmdItem"));
    lblPopUp = label(fraDateRange, "lblPopUp", QString());
    lblPopUp->setFrameShape(QFrame::Box);
    lblPopUp->setAutoFillBackground(true);
    lblPopUp->installEventFilter(this);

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
    for (QWidget* hidden : {static_cast<QWidget*>(lblLabel2[1]), static_cast<QWidget*>(lblLabel2[2]),
                            static_cast<QWidget*>(lblDept), static_cast<QWidget*>(lblItem),
                            static_cast<QWidget*>(cmdDept), static_cast<QWidget*>(cmdItem),
                            static_cast<QWidget*>(dtpAnnual), static_cast<QWidget*>(lblPopUp)})
        hidden->hide();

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
    cmdHelp = new QPushButton(QStringLiteral("&Help"), options);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setEnabled(false);
    chkExport = new QCheckBox(QStringLiteral("&Export to Excel"), options);
    chkExport->setObjectName(QStringLiteral("chkExport"));
    auto* side = new QVBoxLayout(options);
    for (QWidget* w : {static_cast<QWidget*>(cmdOk), static_cast<QWidget*>(cmdClose),
                       static_cast<QWidget*>(cmdHelp), static_cast<QWidget*>(chkExport)})
        side->addWidget(w);
    side->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(fraDateRange);
    left->addWidget(messages);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addWidget(options);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOk, &QPushButton::clicked, this, &frmSelectDateWindow::okClicked);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        m_owner.Valid = false;
        reject();
    });
    connect(cmdDept, &QPushButton::clicked, this, &frmSelectDateWindow::pickDepartment);
    connect(cmdItem, &QPushButton::clicked, this, &frmSelectDateWindow::pickItem);
    for (QDateEdit* p : {dtpStartDate, dtpEndDate}) p->installEventFilter(this);
    load();
}

void frmSelectDateWindow::load() {
    RuntimeState& rt = runtime();
    rt.gExportReport = false;
    m_owner.Valid = false;
    // A text that is not a date counts as empty.
    if (!reportdialogs::dateOf(m_owner.StartDate).isValid()) m_owner.StartDate = reportdialogs::nowText();
    if (!reportdialogs::dateOf(m_owner.EndDate).isValid()) m_owner.EndDate = m_owner.StartDate;
    m_owner.StartDate1 = reportdialogs::nowText();
    lblEndDate->setEnabled(m_owner.EnableEndDate);
    dtpEndDate->setEnabled(m_owner.EnableEndDate);
    const QDate latest = reportdialogs::startupServerDate();
    for (QDateEdit* p : {dtpStartDate, dtpEndDate, dtpAnnual})
        if (latest.isValid()) p->setMaximumDate(latest);
    dtpStartDate->setDate(reportdialogs::dateOf(m_owner.StartDate));
    dtpEndDate->setDate(reportdialogs::dateOf(m_owner.EndDate));
    dtpAnnual->setDate(QDate::currentDate());
}

void frmSelectDateWindow::okClicked() {
    runtime().gExportReport = chkExport->isChecked();
    if (dtpEndDate->isEnabled() && dtpStartDate->date() > dtpEndDate->date()) {
        ui::message(QStringLiteral("The Start Date must not be greater than End Date."), ui::kAppTitle,
                    ui::Icon::Warning, ui::Buttons::Ok, this);
        return;
    }
    m_owner.StartDate = dtpStartDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    m_owner.EndDate = dtpEndDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    m_owner.StartDate1 = dtpAnnual->date().toString(QStringLiteral("yyyy"));
    m_owner.Valid = true;
    accept();
}

void frmSelectDateWindow::pickDepartment() {
    clsAssetManager service;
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
    if (service.BrowseItemCode(QString(), runtime().gUseInventoryItems, QString(), false)) {
        m_owner.ItemID = service.Code;
        lblItem->setText(service.Description);
    } else {
        m_owner.ItemID.clear();
        lblItem->clear();
    }
}

bool frmSelectDateWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == dtpStartDate || watched == dtpEndDate)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && (watched == lblDept || watched == lblItem)) {
        const QString text = static_cast<QLabel*>(watched)->text();
        if (!text.trimmed().isEmpty()) {
            lblPopUp->setText(text);
            lblPopUp->show();
            lblPopUp->raise();
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == lblPopUp) {
        lblPopUp->hide();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fa
