#pragma once
#include <QDialog>
#include <QString>

#include "register/AssetWindowParts.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fa {

namespace ui {
class EntryGrid;
}

// "Asset Transfer": moves one asset of the register to a receiving
// department, section and officer, records the move as a posted transfer and
// prints its transfer of accountability form; from the asset's transfer
// history a form is reprinted, a transfer cancelled, or the whole history
// printed. The opener sets the asset's values before the window is shown.
class frmAssetTransfer : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString propNum MEMBER propNum)
    Q_PROPERTY(QString DeptId MEMBER DeptId)
    Q_PROPERTY(QString EmpID MEMBER EmpID)
    Q_PROPERTY(QString dept MEMBER dept)
    Q_PROPERTY(QString Emp MEMBER Emp)
    Q_PROPERTY(QString Remarks MEMBER Remarks)
    Q_PROPERTY(QString ItemName MEMBER ItemName)
    Q_PROPERTY(QString Serial MEMBER Serial)
    Q_PROPERTY(QString FormType MEMBER FormType)
public:
    explicit frmAssetTransfer(QWidget* parent = nullptr);

    // History grid columns.
    enum Column {
        ColMargin = 0,
        ColPropNum,
        ColItemName,
        ColSourceDept,
        ColPreviousOfficer,
        ColReceivingDept,
        ColReceivingOfficer,
        ColTransNum,
        ColTransferDate,
        ColReason,
        ColTransactionDate,
        ColTransactedBy,
        ColSerial,
        ColReceivingOfficerCode,
        ColPreviousOfficerCode,
        ColumnCount
    };

    QString propNum, DeptId, EmpID, dept, Emp, Remarks, ItemName, Serial, FormType;

    QLabel* Label4 = nullptr;
    QLabel* lblPropNum = nullptr;
    QLineEdit* txtSourceDepartmentID = nullptr;
    QLineEdit* txtSourceDepartment = nullptr;
    QLineEdit* txtSourceEmpID = nullptr;
    QLineEdit* txtSourceEmp = nullptr;
    QDateEdit* dtTransferDate = nullptr;
    QLineEdit* txtSerial = nullptr;
    QLineEdit* txtRecipientID = nullptr;
    QLineEdit* txtRecipient = nullptr;
    QPushButton* cmdRecipient = nullptr;
    QLineEdit* txtReceivingDepartmentID = nullptr;
    QLineEdit* txtReceivingDepartment = nullptr;
    QPushButton* cmdReceivingDepartment = nullptr;
    QLineEdit* txtSectionID = nullptr;
    QLineEdit* txtSectionName = nullptr;
    QPushButton* cmdSection = nullptr;
    QPlainTextEdit* txtReason = nullptr;
    ui::EntryGrid* gridHist = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdResetGrid = nullptr;
    QPushButton* cmdPrintHistory = nullptr;
    QPushButton* cpvCancel = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    void Initialize_Grid();
    void ResetEntry();
    void Load_TransferHistory();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void pickRecipient();
    void pickReceivingDepartment();
    void pickSection();
    void save();
    void reprint();
    void cancelTransfer();
    void printHistory();
    // Opens the transfer form of one serial; true when it opened.
    bool printForm(const QString& receivingOfficer, const QString& transferDate, const QString& serial);

    bool m_loaded = false;
    asset_window::WindowSource source();
};

}  // namespace fa
