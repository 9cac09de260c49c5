#pragma once
#include <QDialog>
#include <QString>
#include <array>

#include "reports/ReportDialogSupport.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace fa {

class frmSelectDate;

// The window of the report date-range dialog, made afresh at each showing.
class frmSelectDateWindow : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectDateWindow(frmSelectDate& owner);

    QGroupBox* fraDateRange = nullptr;
    std::array<QLabel*, 3> lblLabel2{};   // "Starting Date", "Department :", "Item :"
    QLabel* lblEndDate = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QDateEdit* dtpAnnual = nullptr;
    QLabel* lblDept = nullptr;
    QLabel* lblItem = nullptr;
    QPushButton* cmdDept = nullptr;
    QPushButton* cmdItem = nullptr;
    QLabel* lblPopUp = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QCheckBox* chkExport = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void okClicked();
    void pickDepartment();
    void pickItem();

    frmSelectDate& m_owner;
};

// The report date-range dialog: one object for the run, whose values outlive
// its window. The opener sets the values, may touch the window (window()
// creates and loads it), shows it and reads Valid and the results.
class frmSelectDate : public reportdialogs::SharedDialog<frmSelectDate, frmSelectDateWindow> {
public:
    QString StartDate;
    QString StartDate1;
    QString EndDate;
    QString DeptId;
    QString ItemID;
    bool EnableEndDate = false;
    bool Valid = false;

    // Shows the dialog modally; the window is gone afterwards. Answers Valid.
    bool show();
};

}  // namespace fa
