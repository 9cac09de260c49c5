/*
 * Runs the department-filter dialog with All/Per-department options, an as-of date and a
 * department picker. Its results go to the owner object shared across showings. Each window starts
 * in all-department mode with DeptId cleared and Valid set to the text "False". In per-department
 * mode OK is enabled only once a department is chosen. OK stores the date and sets Valid to
 * "True". There is no Close button, and Esc does not close the window.
 */
#include "reports/frmSelectDepartment.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/RuntimeState.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"

namespace fa {

void frmSelectDepartment::show() {
    showWindow();
}

frmSelectDepartmentWindow::frmSelectDepartmentWindow(frmSelectDepartment& owner) : m_owner(owner) {
    reportdialogs::setUpDialogWindow(this, "frmSelectDepartment", QStringLiteral("Equipment Schedule Report"), true);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);

    auto* filter = new QGroupBox(this);
    optFilterBy[0] = new QRadioButton(QStringLiteral("All Department"), filter);
    optFilterBy[1] = new QRadioButton(QStringLiteral("Per Deparment"), filter);
    auto* filterRow = new QHBoxLayout(filter);
    for (int i = 0; i < 2; ++i) {
        optFilterBy[i]->setObjectName(QStringLiteral("optFilterBy_%1").arg(i));
        filterRow->addWidget(optFilterBy[i]);
    }

    auto* asOf = new QGroupBox(this);
    dtpSelectedDate = new QDateEdit(QDate(2017, 5, 8), asOf);
    dtpSelectedDate->setObjectName(QStringLiteral("dtpSelectedDate"));
    dtpSelectedDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpSelectedDate->setCalendarPopup(true);
    dtpSelectedDate->setMinimumDate(QDate(1950, 1, 1));
    auto* asOfRow = new QHBoxLayout(asOf);
    asOfRow->addWidget(new QLabel(QStringLiteral("As Of"), asOf));
    asOfRow->addWidget(dtpSelectedDate);

    auto* dept = new QGroupBox(this);
    lblDept = reportdialogs::namedLabel(dept, "lblDept", QString());
    lblDept->setFrameShape(QFrame::Box);
    lblDept->setMinimumWidth(200);
    cmdDept = reportdialogs::namedButton(dept, "cmdDept", QStringLiteral("..."));
    cmdDept->setFixedWidth(28);
    auto* deptRow = new QHBoxLayout(dept);
    deptRow->addWidget(new QLabel(QStringLiteral("Department"), dept));
    deptRow->addWidget(lblDept);
    deptRow->addWidget(cmdDept);

    cmdOK = reportdialogs::namedButton(this, "cmdOK", QStringLiteral("OK"));
    auto* all = new QVBoxLayout(this);
    all->addWidget(filter);
    all->addWidget(asOf);
    all->addWidget(dept);
    all->addWidget(cmdOK, 0, Qt::AlignRight);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Opening: all departments.
    m_owner.Valid = QStringLiteral("False");
    m_owner.DeptId.clear();
    optFilterBy[0]->setChecked(true);
    cmdDept->setEnabled(false);

    // Going back to all departments drops the chosen department and re-enables OK.
    connect(optFilterBy[0], &QRadioButton::clicked, this, [this] {
        m_owner.DeptId.clear();
        lblDept->clear();
        cmdDept->setEnabled(false);
        cmdOK->setEnabled(true);
    });
    // For example, pick a department, switch to All (which clears it), then switch back: OK is
    // disabled until a new pick.
    connect(optFilterBy[1], &QRadioButton::clicked, this, [this] {
        cmdDept->setEnabled(true);
        cmdOK->setEnabled(!m_owner.DeptId.isEmpty());
    });
    connect(cmdDept, &QPushButton::clicked, this, &frmSelectDepartmentWindow::pickDepartment);
    // OK stores the date in both modes; an empty DeptId is what marks the all-department choice.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_owner.SelectedDate = dtpSelectedDate->date();
        m_owner.Valid = QStringLiteral("True");
        accept();
    });
}

void frmSelectDepartmentWindow::pickDepartment() {
    clsAssetManager service;
    const bool chosen = service.BrowseDepartmentS(QString(), runtime().gDepartmentSource);
    // A cancelled browse clears DeptId and the label and disables OK, even after an earlier
    // successful pick.
    m_owner.DeptId = chosen ? service.Code : QString();
    lblDept->setText(chosen ? service.Description : QString());
    cmdOK->setEnabled(chosen);
}

}  // namespace fa
