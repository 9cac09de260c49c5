#pragma once
#include <QDialog>

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace fa {

class MaintenanceGrid;

// "Asset Maintenance List": the maintenance due today, read once when the
// window opens; a double click shows a row in the read-only detail panel.
// The maintenance alert opens it modally.
class frmMaintenanceList : public QDialog {
    Q_OBJECT
public:
    explicit frmMaintenanceList(QWidget* parent = nullptr);

    // The empty list: titles and one blank row.
    void Ini_Grid();
    // Fills the list with the maintenance due on the server's date; a failed
    // load is shown in a critical box and leaves the list empty.
    void Load_CheckMaintenanceDate();

    MaintenanceGrid* gridMaintenance = nullptr;
    QLabel* lblHint = nullptr;
    QFrame* frDetail = nullptr;
    QLabel* lblDetailTitle = nullptr;
    QGroupBox* fraMaintenance = nullptr;
    QLineEdit* txtAMNum = nullptr;
    QDateEdit* dtpick1 = nullptr;
    QRadioButton* optSequence[3] = {nullptr, nullptr, nullptr};
    QLineEdit* txtNumDays = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QGroupBox* fraAsset = nullptr;
    QLineEdit* txtPropNum = nullptr;
    QLineEdit* txtCANum = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QLineEdit* txtItemDesc = nullptr;
    QLineEdit* txtDept = nullptr;
    QLineEdit* txtAcqDate = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void buildLayout();
    void gridMaintenance_DblClick();
};

}  // namespace fa
