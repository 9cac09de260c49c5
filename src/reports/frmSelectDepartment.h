#pragma once
#include <QDate>
#include <QDialog>
#include <QString>
#include <array>

#include "reports/ReportDialogSupport.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace fa {

class frmSelectDepartment;

// The window of the equipment-schedule dialog, made afresh at each showing.
class frmSelectDepartmentWindow : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectDepartmentWindow(frmSelectDepartment& owner);

    std::array<QRadioButton*, 2> optFilterBy{};   // "All Department", "Per Deparment"
    QDateEdit* dtpSelectedDate = nullptr;
    QLabel* lblDept = nullptr;
    QPushButton* cmdDept = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    void pickDepartment();

    frmSelectDepartment& m_owner;
};

// The equipment-schedule dialog: one object for the run. Valid and DeptId are
// reset each time its window opens; SelectedDate keeps the last OK's date.
class frmSelectDepartment : public reportdialogs::SharedDialog<frmSelectDepartment, frmSelectDepartmentWindow> {
public:
    QString DeptId;
    QString Valid = QStringLiteral("False");   // "True" after OK
    QDate SelectedDate;

    void show();
};

}  // namespace fa
