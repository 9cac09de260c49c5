#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QLabel;
class QDateEdit;

namespace fa {

namespace ui {
class EntryGrid;
}

// Brings the inventory module's receiving reports (inspection and acceptance
// reports) into the register: lists the reports of one transaction date
// whose units the register does not hold in full, and "&Post" stores each
// missing unit of the chosen report as an unacknowledged register row, each
// in a transaction of its own. Shown modally by the acknowledgement window.
class frmIARAcknowledgement : public QDialog {
    Q_OBJECT
public:
    explicit frmIARAcknowledgement(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QDateEdit* dtpTransDate = nullptr;
    QLineEdit* txtRRNumber = nullptr;
    QLineEdit* txtDeptId = nullptr;
    QPushButton* cmdSearchDepartment = nullptr;
    QLineEdit* txtDeptDescription = nullptr;
    QLineEdit* txtSupllierId = nullptr;
    QPushButton* cmdSupplierSearch = nullptr;
    QLineEdit* txtSupplierDescription = nullptr;
    QPushButton* cmdSearchRRList = nullptr;
    ui::EntryGrid* grdIARList = nullptr;
    QPushButton* cmdPost = nullptr;    // cmdAction(0)
    QPushButton* cmdClose = nullptr;   // cmdAction(1)

    void InitGrid();
    void LoadRRList();
    void cmdAction_Click(int index);
    void cmdSearchDepartment_Click();
    void cmdSupplierSearch_Click();
};

}  // namespace fa
