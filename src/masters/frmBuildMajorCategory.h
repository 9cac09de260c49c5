#pragma once
#include "masters/BuildFileWindow.h"

class QCheckBox;

namespace fa {

// The major categories (asset types): lists and searches them, adds one
// under the next five-digit code, edits its name, account code and active
// flag, and prints the major codes report. The main window opens a new one
// on each use.
class frmBuildMajorCategory : public BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildMajorCategory(QWidget* parent = nullptr);

    // List page.
    QLineEdit* txtMCC = nullptr;
    QPushButton* cmdMC = nullptr;
    QLineEdit* txtMC = nullptr;
    ui::EntryGrid* grid1 = nullptr;
    QPushButton* cmdAdd0 = nullptr;
    QPushButton* cmdEdit0 = nullptr;
    QPushButton* cmdPrint = nullptr;
    // Add/Edit page.
    QLineEdit* txtMCCode = nullptr;
    QLineEdit* txtCategory = nullptr;
    QLineEdit* txtAC1 = nullptr;
    QPushButton* cmdA1 = nullptr;
    QLineEdit* txtA1 = nullptr;
    QCheckBox* chkActive1 = nullptr;
    QLineEdit* txtFK1 = nullptr;  // hidden
    QPushButton* cmdSave0 = nullptr;
    QPushButton* cmdCancel0 = nullptr;

    // "" idle, "1" editing, "2" adding.
    QString strMode;

    void InitMajorGrid();
    void LoadMajorCategoryList(const QString& search);
    void NumberGridRows();
    bool ValidateMajorEntry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearEntries();
    void setEntryFieldsEnabled(bool enabled);
    void lookUpSearchCode();
    void cmdAdd0_Click();
    void cmdEdit0_Click();
    void cmdSave0_Click();
    void cmdCancel0_Click();
    void cmdPrint_Click();
    void cmdA1_Click();
    void backToIdle();
};

}  // namespace fa
