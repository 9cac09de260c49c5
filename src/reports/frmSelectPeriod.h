#pragma once
#include <QDialog>
#include <QString>
#include <array>

#include "reports/ReportDialogSupport.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace fa {

class frmSelectPeriod;

// The window of the report-period dialog, made afresh at each showing.
class frmSelectPeriodWindow : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectPeriodWindow(frmSelectPeriod& owner);

    std::array<QLabel*, 1> lblLabel2{};   // "Starting Date"
    QLabel* lblEndDate = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QCheckBox* chkByYear = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdClose = nullptr;
    QCheckBox* chkExport = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void okClicked();

    frmSelectPeriod& m_owner;
};

// The report-period dialog: one object for the run, whose values (all of
// them, the switches too) outlive its window. After OK, StartDate and EndDate
// hold periods: the year and the two-digit month (the year alone with "By
// Year" ticked).
class frmSelectPeriod : public reportdialogs::SharedDialog<frmSelectPeriod, frmSelectPeriodWindow> {
public:
    QString StartDate;
    QString StartDate1;
    QString EndDate;
    bool EnableEndDate = false;
    bool Valid = false;

    // "True" or "False"; "False" hides the end row.
    void setEnableEndPeriod(const QString& value);
    bool enableEndPeriod() const { return m_enableEndPeriod; }

    bool show();

private:
    bool m_enableEndPeriod = false;
};

}  // namespace fa
