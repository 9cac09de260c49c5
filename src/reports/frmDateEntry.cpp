/*
 * Collects the options of the asset reports in a fixed-size modal window: a date range, department
 * and section, sort field and order, asset statuses, category grouping and export. frmDateEntry is
 * the shared dialog object whose blnEnableStartDate, blnEnableDep, sortEnabled, blnExport and
 * ReportFormat the opener sets before show. Each show builds a new frmDateEntryWindow, whose load
 * applies those settings and resets department, section and grouping. Choices land partly in the
 * owner (DeptId, SectID, IsGroupByCategory) and partly in the runtime state, where OK writes the
 * dates, sort order, export flag and status list and sets gReportDialogOK, while Cancel or Esc
 * clears it.
 */
#include "reports/frmDateEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/RuntimeState.h"
#include "core/clsCommon.h"
#include "core/mod_Global.h"
#include "platform/db/DateText.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"

namespace fa {

namespace {

// okClicked compares the current report title with this text to pick the department form of the
// status list and to take the start date even while its picker is disabled.
const QString kDepartmentTitle = QStringLiteral("Asset Report by Department");
// Status codes by check-box index: Active, Inactive, Disposed and Active-No Ledger give "0", "1",
// "2" and "5".
const char* const kStatusCodes[4] = {"0", "1", "2", "5"};


using namespace reportdialogs;

QLineEdit* nameBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

QPushButton* dots(QWidget* parent, const char* name) {
    auto* b = namedButton(parent, name, QStringLiteral("..."));
    b->setFixedWidth(28);
    return b;
}

}  // namespace

void frmDateEntry::show() {
    // The window runs modally and is then dropped; the values left in the owner and the runtime
    // state stay for the caller to read.
    showWindow();
}

QString frmDateEntryWindow::plainStatusList(const std::array<bool, 4>& ticked) {
    QStringList members;
    for (int i = 0; i < 4; ++i)
        if (ticked[i]) members << QStringLiteral("''%1''").arg(QLatin1String(kStatusCodes[i]));
    return members.join(u',');
}

QString frmDateEntryWindow::departmentStatusList(const std::array<bool, 4>& ticked) {
    // The department list always begins with an empty quoted member followed by the ticked codes;
    // e.g. Inactive and Active-No Ledger give '''',''1'',''5''. The trailing comma left when the
    // last box is unticked is chopped, so with none ticked the list is just ''''.
    QString list = QStringLiteral("'''',");
    for (int i = 0; i < 3; ++i)
        if (ticked[i]) list += QStringLiteral("''%1'',").arg(QLatin1String(kStatusCodes[i]));
    if (ticked[3]) list += QStringLiteral("''5''");
    if (list.endsWith(u',')) list.chop(1);
    return list;
}

frmDateEntryWindow::frmDateEntryWindow(frmDateEntry& owner) : m_owner(owner) {
    // No close box: OK, Cancel or Esc close it.
    setUpDialogWindow(this, "frmDateEntry", QStringLiteral("Report"), false);

    // Each label is stored in lblRep at its index and named lblRep_<index>; labels 2, 4 and 5 sit
    // in frames and are made directly with the frame as parent.
    auto label = [this](int index, const QString& text) {
        lblRep[index] = new QLabel(text, this);
        lblRep[index]->setObjectName(QStringLiteral("lblRep_%1").arg(index));
        return lblRep[index];
    };

    chkByCategory = new QCheckBox(QStringLiteral("&Group Report by Category"), this);
    chkByCategory->setObjectName(QStringLiteral("chkByCategory"));

    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new QDateEdit(this);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    for (QDateEdit* p : {DTPicker1, DTPicker2}) {
        // Both pickers show MM/dd/yyyy, the same form okClicked writes to the runtime dates.
        p->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        p->setCalendarPopup(true);
    }
    chkDate = new QCheckBox(QStringLiteral("Retrieve all assets up to end date"), this);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(label(0, QStringLiteral("Date Range")));
    dates->addWidget(DTPicker1);
    dates->addWidget(label(1, QStringLiteral("TO")));
    dates->addWidget(DTPicker2);

    fraDep = new QFrame(this);
    fraDep->setObjectName(QStringLiteral("fraDep"));
    txtDeptName = nameBox(fraDep, "txtDeptName");
    cmdSearchDept = dots(fraDep, "cmdSearchDept");
    auto* dep = new QHBoxLayout(fraDep);
    dep->setContentsMargins(0, 0, 0, 0);
    lblRep[5] = new QLabel(QStringLiteral("Department"), fraDep);
    lblRep[5]->setObjectName(QStringLiteral("lblRep_5"));
    lblRep[5]->setMinimumWidth(70);
    dep->addWidget(lblRep[5]);
    dep->addWidget(txtDeptName);
    dep->addWidget(cmdSearchDept);

    txtSectName = nameBox(this, "txtSectName");
    cmdSearchSect = dots(this, "cmdSearchSect");
    auto* sect = new QHBoxLayout;
    label(3, QStringLiteral("Section"))->setMinimumWidth(70);
    sect->addWidget(lblRep[3]);
    sect->addWidget(txtSectName);
    sect->addWidget(cmdSearchSect);

    fraSort = new QFrame(this);
    fraSort->setObjectName(QStringLiteral("fraSort"));
    cmbSortBy = new QComboBox(fraSort);
    cmbSortBy->setObjectName(QStringLiteral("cmbSortBy"));
    optAsc = new QRadioButton(QStringLiteral("Asc"), fraSort);
    optAsc->setObjectName(QStringLiteral("optAsc"));
    optDesc = new QRadioButton(QStringLiteral("Desc"), fraSort);
    optDesc->setObjectName(QStringLiteral("optDesc"));
    auto* sort = new QHBoxLayout(fraSort);
    sort->setContentsMargins(0, 0, 0, 0);
    lblRep[2] = new QLabel(QStringLiteral("Sort by"), fraSort);
    lblRep[2]->setObjectName(QStringLiteral("lblRep_2"));
    sort->addWidget(lblRep[2]);
    sort->addWidget(cmbSortBy);
    sort->addWidget(optAsc);
    sort->addWidget(optDesc);

    fraStatus = new QFrame(this);
    fraStatus->setObjectName(QStringLiteral("fraStatus"));
    auto* status = new QHBoxLayout(fraStatus);
    status->setContentsMargins(0, 0, 0, 0);
    lblRep[4] = new QLabel(QStringLiteral("by Status"), fraStatus);
    lblRep[4]->setObjectName(QStringLiteral("lblRep_4"));
    status->addWidget(lblRep[4]);
    const QString captions[4] = {QStringLiteral("&Active"), QStringLiteral("&Inactive"), QStringLiteral("Disposed"),
                                 QStringLiteral("&Active-No Ledger")};
    // All four statuses start ticked, so OK without changes sends every code.
    for (int i = 0; i < 4; ++i) {
        chkStatus[i] = new QCheckBox(captions[i], fraStatus);
        chkStatus[i]->setObjectName(QStringLiteral("chkStatus_%1").arg(i));
        chkStatus[i]->setChecked(true);
        status->addWidget(chkStatus[i]);
    }

    auto* note = redNote(
        QStringLiteral("NOTE: The Parameters Entered/Set Determines  the Fields that will be included in the report."),
        this);

    cmdOK = namedButton(this, "cmdOK", QStringLiteral("&OK"));
    cmdCancel = namedButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    chkExport = exportTick(this);
    chkExport->hide();

    auto* body = new QVBoxLayout;
    body->addWidget(chkByCategory);
    body->addLayout(dates);
    body->addWidget(chkDate);
    body->addWidget(fraDep);
    body->addLayout(sect);
    body->addWidget(fraSort);
    body->addWidget(fraStatus);
    body->addWidget(note);
    auto* side = new QVBoxLayout;
    side->addWidget(cmdOK);
    side->addWidget(cmdCancel);
    side->addWidget(chkExport);
    side->addStretch();
    auto* all = new QHBoxLayout(this);
    all->addLayout(body);
    all->addLayout(side);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The grouping choice goes to the owner at each click, not at OK, so it stays set even when
    // the dialog is then cancelled.
    connect(chkByCategory, &QCheckBox::clicked, this,
            [this] { m_owner.IsGroupByCategory = chkByCategory->isChecked(); });
    // Each click flips the start picker's enabled state instead of reading the tick.
    connect(chkDate, &QCheckBox::clicked, this, [this] { DTPicker1->setEnabled(!DTPicker1->isEnabled()); });
    // This is connected before load fills the list, so the changes load makes also write the sort
    // field; indexes 0 to 2 become "1" to "3" (Unit Cost, Asset Name, Date Acquired), and -1 from
    // an empty list is ignored.
    connect(cmbSortBy, &QComboBox::currentIndexChanged, this, [](int index) {
        if (index >= 0) runtime().gReportSortField = QString::number(index + 1);
    });
    connect(cmdSearchDept, &QPushButton::clicked, this, &frmDateEntryWindow::pickDepartment);
    connect(cmdSearchSect, &QPushButton::clicked, this, &frmDateEntryWindow::pickSection);
    connect(cmdOK, &QPushButton::clicked, this, &frmDateEntryWindow::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDateEntryWindow::reject);
    // The filter gives the two name boxes their focus highlighting and turns their key presses
    // into look-ups.
    for (QLineEdit* box : {txtDeptName, txtSectName}) box->installEventFilter(this);
    // load runs last, once the widgets and connections exist, so the owner's settings apply to a
    // fully built window.
    load();
}

void frmDateEntryWindow::load() {
    RuntimeState& rt = runtime();
    // The start defaults to 01/01/1990, the same date okClicked sends when the start picker is
    // disabled.
    DTPicker1->setDate(QDate(1990, 1, 1));
    const QDate server = datetext::parseDate(rt.gServerDate);
    // The end date defaults to the server date, or to the workstation's date when the server text
    // does not parse.
    DTPicker2->setDate(server.isValid() ? server : QDate::currentDate());
    chkDate->setChecked(true);
    // Department and section start empty at each showing, so a new window never reuses an earlier
    // choice.
    m_owner.DeptId.clear();
    m_owner.SectID.clear();
    // With the start picker disabled here, the report runs from 01/01/1990 unless the title is the
    // department report.
    if (!m_owner.blnEnableStartDate) DTPicker1->setEnabled(false);
    if (!m_owner.blnEnableDep) fraDep->hide();
    if (!m_owner.sortEnabled) fraSort->hide();
    cmbSortBy->addItems({QStringLiteral("Unit Cost"), QStringLiteral("Asset Name"), QStringLiteral("Date Acquired")});
    cmbSortBy->setCurrentIndex(0);
    // The sort field is also set directly, so it is "1" at each showing whatever the combo
    // signalled.
    rt.gReportSortField = QStringLiteral("1");
    // The export tick shows only when the owner asks for it, and it starts unticked with
    // gExportReport cleared.
    if (m_owner.blnExport) chkExport->show();
    chkExport->setChecked(false);
    rt.gExportReport = false;
    // The category tick shows only when gShowCountSheetByCategory is nonzero, and grouping stays
    // off until it is clicked.
    chkByCategory->setVisible(rt.gShowCountSheetByCategory != 0);
    m_owner.IsGroupByCategory = false;
}

void frmDateEntryWindow::okClicked() {
    RuntimeState& rt = runtime();
    const bool byDepartment = rt.gReportTitle == kDepartmentTitle;
    // The department report always takes the picker's start date; other reports take it only while
    // the picker is enabled, otherwise the range starts at 01/01/1990 whatever the picker shows.
    if (byDepartment || DTPicker1->isEnabled())
        rt.gReportDateFrom = DTPicker1->date().toString(QStringLiteral("MM/dd/yyyy"));
    else
        rt.gReportDateFrom = QStringLiteral("01/01/1990");
    rt.gReportDateTo = DTPicker2->date().toString(QStringLiteral("MM/dd/yyyy"));
    rt.gReportDialogOK = true;
    // The order is "1" for ascending and "2" otherwise, including when neither radio button was
    // ever checked.
    rt.gReportSortOrder = optAsc->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    rt.gExportReport = chkExport->isChecked();
    std::array<bool, 4> ticked{};
    for (int i = 0; i < 4; ++i) ticked[i] = chkStatus[i]->isChecked();
    // Only the department report gets the form with the leading empty member.
    rt.gReportStatusList = byDepartment ? departmentStatusList(ticked) : plainStatusList(ticked);
    accept();
}

// Cancel, and Esc alike: the opener learns the dialog was not confirmed, so
// it never prints with the values of an earlier confirmation.
void frmDateEntryWindow::reject() {
    RuntimeState& rt = runtime();
    rt.gReportDateFrom = QStringLiteral("CANCEL");
    rt.gReportDialogOK = false;
    QDialog::reject();
}

void frmDateEntryWindow::pickDepartment() {
    clsAssetManager service;
    bool chosen = false;
    // The look-up depends on ReportFormat: departments for "Department", major codes for
    // "Category"; any other format opens nothing and clears the choice.
    if (m_owner.ReportFormat == QLatin1String("Department"))
        chosen = service.BrowseDepartmentS(QString(), runtime().gDepartmentSource);
    else if (m_owner.ReportFormat == QLatin1String("Category"))
        chosen = service.BrowseMajorCode(QString());
    // A cancelled look-up clears the department rather than keeping the previous one.
    m_owner.DeptId = chosen ? service.Code : QString();
    txtDeptName->setText(chosen ? service.Description : QString());
    // The section always clears, since sections are browsed within DeptId.
    m_owner.SectID.clear();
    txtSectName->clear();
}

void frmDateEntryWindow::pickSection() {
    clsAssetManager service;
    // The section browse is limited by the current DeptId, which pickDepartment sets or clears.
    const bool chosen = service.BrowseSection(QString(), runtime().gDepartmentSource, m_owner.DeptId);
    m_owner.SectID = chosen ? service.Code : QString();
    txtSectName->setText(chosen ? service.Description : QString());
}

bool frmDateEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == txtDeptName || box == txtSectName)) {
        switch (event->type()) {
            case QEvent::FocusIn:
                SelectAllText(box);
                HighlightField(box);
                break;
            case QEvent::FocusOut:
                UnhighlightField(box);
                break;
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                // Enter moves on as a Tab would, and the key is consumed.
                if (ui::isEnterPress(*event)) {
                    gCommon().Sendkeys(QStringLiteral("{TAB}"));
                    return true;
                }
                // Any printable key opens the matching look-up instead of reaching the read-only
                // box; keys with no text, such as arrows, pass on to the base filter.
                if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
                    if (box == txtDeptName) pickDepartment();
                    else pickSection();
                    return true;
                }
                break;
            }
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fa
