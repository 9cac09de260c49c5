#pragma once
#include <QString>
#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace fa {

namespace ui { class EntryGrid; }

// "Request for Gatepass": the older gate-pass window, whose lines are items
// of the item master with a quantity and remarks. ModeForm "1" enters a new
// request; any other value looks a pass up by its number, to reprint or
// cancel it. The window loads when it is first shown, after its opener has
// set the mode.
class frmGatePass : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ModeForm READ ModeForm WRITE setModeForm)
public:
    explicit frmGatePass(QWidget* parent = nullptr);

    QString ModeForm() const { return m_modeForm; }
    void setModeForm(const QString& value) { m_modeForm = value; }
    bool isNewMode() const { return m_modeForm == QLatin1String("1"); }

    enum Column { ColBlank = 0, ColItemNo, ColDescription, ColQuantity, ColRemarks, ColumnCount };

    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtGatePassNum = nullptr;
    QLineEdit* txtRequisitionerID = nullptr;
    QPushButton* cmdRequisitioner = nullptr;
    QLineEdit* txtRequisitioner = nullptr;
    QLineEdit* txtDepartmentID = nullptr;
    QPushButton* cmdDepartment = nullptr;
    QLineEdit* txtDepartment = nullptr;
    QLineEdit* txtReturnDeptID = nullptr;
    QPushButton* cmdRDept = nullptr;
    QLineEdit* txtRDepartment = nullptr;
    QDateEdit* dtRequestDate = nullptr;
    QDateEdit* dtReturnDate = nullptr;
    QGroupBox* Frame3 = nullptr;
    ui::EntryGrid* gridGatePass = nullptr;
    QGroupBox* fraPosting = nullptr;
    QPushButton* cmdSave = nullptr;
    QGroupBox* fraPostedAction = nullptr;
    QPushButton* cmdReprint = nullptr;
    QPushButton* cmdCancelGatepass = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;

    void Form_Load();
    // Resets the window for the current mode.
    void Clear();
    void InitGrid();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void pickRequisitioner();
    void pickDepartment(QLineEdit* code, QLineEdit* name, QPushButton* lookUp, const QString& refusal);
    void gridKeyDown(int key);
    void pickItem(int row);
    bool ValidateEntry();
    void save();
    void lookUp();
    void loadGatePass(const QString& number);
    void reprint();
    void cancelGatePass();

    QString m_modeForm;
    bool m_loaded = false;
};

}  // namespace fa
