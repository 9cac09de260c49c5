#pragma once
#include <QWidget>

#include "reports/AssetFigures.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace fa {

// "Inventory Report": the assets arranged by account code and major
// category, for one account code or all, one department or all, with an
// optional condition on the unit value and an optional range of acquisition
// dates. The choices become one mode code the report reads its conditions
// from. A child window of the main window.
class frmReportAccountMajorCategory : public QWidget {
    Q_OBJECT
public:
    explicit frmReportAccountMajorCategory(QWidget* parent = nullptr);

    QLineEdit* txtAccountCode = nullptr;
    QPushButton* cmdAccount = nullptr;
    QLineEdit* txtAccount = nullptr;
    QCheckBox* chkAccountCodeAll = nullptr;
    QLineEdit* txtDepartmentID = nullptr;
    QPushButton* cmdDepartment = nullptr;
    QLineEdit* txtDepartment = nullptr;
    QCheckBox* chkDepartmentAll = nullptr;
    QCheckBox* chkUnitValue = nullptr;
    QGroupBox* fraUnitValue = nullptr;
    QComboBox* cboUnitValueMode = nullptr;
    QLineEdit* txtUnitValue = nullptr;
    QCheckBox* chkAcqDate = nullptr;
    QGroupBox* fraAcqDate = nullptr;
    QDateEdit* dtAcqDate1 = nullptr;
    QDateEdit* dtAcqDate2 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    // The switches as the last print read them; they outlive the window.
    static assetfigures::InventoryChoice& switches();

    void ClearFields();
    void FillOperatorList();
    void ResetConditionFrames();
    void ReadConditions();
    bool ValidateEntry();
    void PrintReport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void lookUpAccount();
    void lookUpDepartment();
    bool DepartmentExists(const QString& code, const QString& source);
    void print();

    bool m_placed = false;
};

}  // namespace fa
