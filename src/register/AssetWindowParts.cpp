#include "register/AssetWindowParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/RuntimeState.h"
#include "platform/db/DateText.h"
#include "services/WindowParts.h"

namespace fa::asset_window {

QDate today() {
    const QDate day = datetext::parseDate(runtime().gServerDate);
    return day.isValid() ? day : QDate::currentDate();
}

QString shownDate(const QString& stored) {
    const QDate day = datetext::parseDate(stored);
    return day.isValid() ? datetext::longDate(day) : stored;
}

QLineEdit* filledBox(const char* name) {
    auto* box = parts::named(new QLineEdit, name);
    box->setEnabled(false);
    return box;
}

QPushButton* browseButton(const char* name, bool enabled) {
    auto* b = parts::named(new QPushButton(QStringLiteral("...")), name);
    b->setMaximumWidth(30);
    b->setEnabled(enabled);
    return b;
}

void fillHeading(QHBoxLayout* row, const QString& title, QLabel*& heading, QLabel*& propNum) {
    heading = parts::boldHeading(title, "Label4");
    propNum = parts::boldHeading(QString(), "lblPropNum");
    row->addWidget(heading);
    row->addStretch(1);
    row->addWidget(propNum);
}

QGroupBox* sourceGroup(const QString& departmentLabel, const QString& officerLabel, const SourceBoxes& boxes) {
    auto* source = parts::named(new QGroupBox(QStringLiteral(" Source ")), "fraSource");
    auto* sg = new QGridLayout(source);
    boxes.departmentId = filledBox("txtSourceDepartmentID");
    boxes.department = filledBox("txtSourceDepartment");
    boxes.empId = filledBox("txtSourceEmpID");
    boxes.emp = filledBox("txtSourceEmp");
    sg->addWidget(new QLabel(departmentLabel), 0, 0);
    sg->addWidget(boxes.departmentId, 0, 1);
    sg->addWidget(boxes.department, 0, 2);
    sg->addWidget(browseButton("cmdSourceDepartment", false), 0, 3);
    sg->addWidget(new QLabel(officerLabel), 1, 0);
    sg->addWidget(boxes.empId, 1, 1);
    sg->addWidget(boxes.emp, 1, 2);
    sg->addWidget(browseButton("cmdSourceEmp", false), 1, 3);
    sg->setColumnStretch(2, 1);
    return source;
}

}  // namespace fa::asset_window
