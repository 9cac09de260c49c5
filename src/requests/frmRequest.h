#pragma once
#include <QWidget>

#include "core/Decimal.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace fa {

namespace ui { class EntryGrid; }

// "Purchase Requisition Details": a department's purchase request entered
// with its lines and their total. The window keeps everything itself: its
// Save stores nothing and only prompts the main window's request check.
class frmRequest : public QWidget {
    Q_OBJECT
public:
    explicit frmRequest(QWidget* parent = nullptr);

    enum Column { ColBlank = 0, ColItem, ColSpecification, ColQuantity, ColUnitCost, ColSequence, ColIsEdited,
                  ColMode, ColUOMID, ColUOM, ColumnCount };

    QLineEdit* txtRequisitionerID = nullptr;
    QPushButton* cmdRequisitioner = nullptr;
    QLineEdit* txtRequisitioner = nullptr;
    QLineEdit* txtDepartmentID = nullptr;
    QPushButton* cmdDepartment = nullptr;
    QLineEdit* txtDepartment = nullptr;
    QDateEdit* dtRIVDate = nullptr;
    QDateEdit* dtRequiredDate = nullptr;
    QLineEdit* txtPurpose = nullptr;
    QCheckBox* chkRush = nullptr;

    QGroupBox* fraMode = nullptr;
    QRadioButton* optMode[4] = {};
    QLineEdit* txtItem = nullptr;
    QPlainTextEdit* txtSpecification = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtUOMID = nullptr;
    QPushButton* cmdUOM = nullptr;
    QLineEdit* txtUOM = nullptr;
    QLineEdit* txtRIVSequence = nullptr;
    QLineEdit* txtIsEdited = nullptr;
    QLabel* imgStatus = nullptr;
    QPushButton* cmdAdd = nullptr;

    ui::EntryGrid* gridRIV = nullptr;
    QPushButton* cmdRemove = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    void InitGrid();
    void ClearEntry();
    // The sum over the lines of quantity x unit cost.
    Decimal ComputeTotalCost() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void cmdRequisitioner_Click();
    void cmdDepartment_Click();
    void cmdUOM_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdSave_Click();
    void gridRIV_DblClick();
    void showTotal();
    void markModeFrame(bool missing);
    int selectedMode() const;   // 1..4, 0 when none

};

}  // namespace fa
