#pragma once
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace fa {

namespace ui { class EntryGrid; }

// "Gate Pass Request Details": the entry window of a gate pass, shown
// modally. In "ADD" mode (from the Fixed Asset List, whose ticked assets are
// handed over in the dynamic property assetRows, one text list per asset)
// it saves a new pass; any other action is "EDIT": the pass gatePassNum is
// loaded and only its return date and remark can be changed. The window
// loads when it is first shown.
class frmGatePassDetails : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString action READ action WRITE setAction)
    Q_PROPERTY(QString gatePassNum READ gatePassNumber WRITE setGatePassNum)
public:
    explicit frmGatePassDetails(QWidget* parent = nullptr);

    QString action() const { return m_action; }
    void setAction(const QString& value) { m_action = value; }
    void setGatePassNum(const QString& value) { strGatePassNum = value; }
    QString gatePassNumber() const { return strGatePassNum; }
    bool isAdd() const { return m_action == QLatin1String("ADD"); }

    // Grid columns.
    enum Column { ColBlank = 0, ColPropNum, ColItemCode, ColItem, ColDepartment, ColDateAcquired, ColRRNum,
                  ColEmployeeId, ColEmployeeName, ColSpare, ColRemarks, ColumnCount };

    QGroupBox* fraDetails = nullptr;
    QLineEdit* txtGatePassNum = nullptr;
    QDateEdit* dtRequestDate = nullptr;
    QDateEdit* dtReturnDate = nullptr;
    QLineEdit* txtRequisitionerID = nullptr;
    QPushButton* cmdRequisitioner = nullptr;
    QLineEdit* txtRequisitioner = nullptr;
    QLineEdit* txtDepartmentID = nullptr;
    QPushButton* cmdDepartment = nullptr;
    QLineEdit* txtDepartment = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QLineEdit* txtReturnDeptID = nullptr;   // never shown
    QPushButton* cmdRDept = nullptr;        // never shown
    QLineEdit* txtRDepartment = nullptr;    // never shown
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;

    QGroupBox* fraItemDetails = nullptr;
    QLineEdit* txtPropNum = nullptr;
    QLineEdit* txtRRNum = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QLineEdit* txtItemDesc = nullptr;
    QLineEdit* txtItemDepartment = nullptr;
    QLineEdit* txtDateAcquired = nullptr;   // hidden

    ui::EntryGrid* gridDepartment = nullptr;

    // Empties the grid and gives it the titles and widths, with the number
    // of data rows given (as text).
    void initGrid(const QString& TotGridRows);
    void color_GotFocus(QLineEdit* txtDepartmentID);
    void color_LostFocus(QLineEdit* txtDepartmentID);
    // Both dates today, the remark empty.
    void Clear_Field();
    void Form_Load();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void loadForAdd();
    void loadForEdit();
    void pickRequisitioner();
    void pickDepartment();
    void showClickedRow();
    void clearFields();
    void save();
    void saveNew();
    void saveEdit();

    QString m_action;
    QString strGatePassNum;
    bool m_loaded = false;
};

}  // namespace fa
