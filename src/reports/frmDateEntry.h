#pragma once
#include <QDialog>
#include <QString>
#include <array>

#include "reports/ReportDialogSupport.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fa {

class frmDateEntry;

// The window of the asset-report dialog, made afresh at each showing.
class frmDateEntryWindow : public QDialog {
    Q_OBJECT
public:
    explicit frmDateEntryWindow(frmDateEntry& owner);

    QCheckBox* chkByCategory = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QCheckBox* chkDate = nullptr;
    QFrame* fraDep = nullptr;
    QLineEdit* txtDeptName = nullptr;
    QPushButton* cmdSearchDept = nullptr;
    QLineEdit* txtSectName = nullptr;
    QPushButton* cmdSearchSect = nullptr;
    QFrame* fraSort = nullptr;
    QComboBox* cmbSortBy = nullptr;
    QRadioButton* optAsc = nullptr;
    QRadioButton* optDesc = nullptr;
    QFrame* fraStatus = nullptr;
    std::array<QCheckBox*, 4> chkStatus{};
    // 0 "Date Range", 1 "TO", 2 "Sort by", 3 the section row, 4 "by Status", 5 the department row.
    std::array<QLabel*, 6> lblRep{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QCheckBox* chkExport = nullptr;

    // The status lists of the ticked boxes (index 0 to 3), as the reports
    // take them: the plain list and the list of the report by department.
    static QString plainStatusList(const std::array<bool, 4>& ticked);
    static QString departmentStatusList(const std::array<bool, 4>& ticked);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void okClicked();
    void pickDepartment();
    void pickSection();

    frmDateEntry& m_owner;
};

// The asset-report dialog: one object for the run. The opener sets the
// switches, may touch the window (window() creates and loads it) to change
// its caption and rows, shows it and reads gReportDialogOK, the shared report
// values and DeptId, SectID and IsGroupByCategory.
class frmDateEntry : public reportdialogs::SharedDialog<frmDateEntry, frmDateEntryWindow> {
public:
    QString DeptId;
    QString SectID;
    bool sortEnabled = false;
    bool IsGroupByCategory = false;
    bool blnEnableStartDate = false;
    bool blnEnableDep = false;
    bool blnExport = false;
    QString ReportFormat;

    void show();
};

}  // namespace fa
