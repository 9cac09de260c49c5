#pragma once
#include <QDialog>
#include <QString>
#include <optional>

#include "register/AssetWindowParts.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace fa {

namespace ui {
class EntryGrid;
}

// "Asset Repair": posts the repair of one asset of the register, in house by
// a department or outside under a job order by a vendor, marks the asset
// under repair and prints the repair form; from the asset's repair history a
// form is reprinted or the whole history printed. The opener sets the
// asset's values before the window is shown; every save posts a new repair
// (FormType and Serial are taken but not read).
class frmAssetRepair : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString FormType MEMBER FormType)
    Q_PROPERTY(QString propNum MEMBER propNum)
    Q_PROPERTY(QString DeptId MEMBER DeptId)
    Q_PROPERTY(QString EmpID MEMBER EmpID)
    Q_PROPERTY(QString dept MEMBER dept)
    Q_PROPERTY(QString Emp MEMBER Emp)
    Q_PROPERTY(QString Remarks MEMBER Remarks)
    Q_PROPERTY(bool CanRepair MEMBER CanRepair)
    Q_PROPERTY(QString Serial MEMBER Serial)
    Q_PROPERTY(QString ItemName MEMBER ItemName)
public:
    explicit frmAssetRepair(QWidget* parent = nullptr);

    // History grid columns.
    enum Column {
        ColMargin = 0,
        ColPropNum,
        ColItemName,
        ColSourceDept,
        ColPreviousOfficer,
        ColTransNum,
        ColTransferDate,
        ColReason,
        ColRemarks,
        ColTransactionDate,
        ColTransactedBy,
        ColSerial,
        ColumnCount
    };

    QString FormType, propNum, DeptId, EmpID, dept, Emp, Remarks, Serial, ItemName;
    bool CanRepair = true;

    QLabel* Label4 = nullptr;
    QLabel* lblPropNum = nullptr;
    QGroupBox* FraRepairDetailsEntry = nullptr;
    QLineEdit* txtSerial = nullptr;
    QDateEdit* dtTransferDate = nullptr;
    QRadioButton* optInHouse = nullptr;     // optRepairType(0)
    QRadioButton* optJobOrder = nullptr;    // optRepairType(1)
    QLabel* Label6 = nullptr;
    QLineEdit* txtReceivingDepartmentID = nullptr;
    QLineEdit* txtReceivingDepartment = nullptr;
    QPushButton* cmdReceivingDepartment = nullptr;
    QPlainTextEdit* txtReason = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReset = nullptr;
    QLineEdit* txtSourceDepartmentID = nullptr;
    QLineEdit* txtSourceDepartment = nullptr;
    QLineEdit* txtSourceEmpID = nullptr;
    QLineEdit* txtSourceEmp = nullptr;
    ui::EntryGrid* gridHist = nullptr;
    QPushButton* cmdPrintHistory = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    void Initialize_Grid();
    void ResetEntry();
    void Load_RepairHistory();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void pickRepairer();
    void save();
    void reprint();
    void printHistory();
    // Opens the repair form of one serial; true when it opened.
    bool printForm(const QString& serial);

    bool m_loaded = false;
    // What the window saw of its asset's repairs at opening (or after a save
    // refused because the asset changed since it was listed).
    std::optional<AssetSeen> m_seen;
    asset_window::WindowSource source();
};

}  // namespace fa
