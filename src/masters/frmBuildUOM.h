#pragma once
#include "masters/BuildFileWindow.h"

class QCheckBox;

namespace fa {

// The units of measure: lists the units, finds them by the beginning of
// their name, adds new ones and renames or deactivates existing ones. Opened
// modally from the main window, a fresh window each time.
class frmBuildUOM : public BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildUOM(QWidget* parent = nullptr);

    // List page.
    QLineEdit* txtUoM = nullptr;
    ui::EntryGrid* grdUOM = nullptr;
    // Add/Edit page.
    QLineEdit* txtUoMId = nullptr;
    QLineEdit* txtUoMName = nullptr;
    QCheckBox* chkActive = nullptr;
    // The button array: 0 Print (never shown), 1 Add, 2 Edit, 3 Save,
    // 4 Cancel, 5 Exit (cmdClose).
    QPushButton* cmdAction[6] = {};

    // True after Add, false after Edit: Save inserts or updates.
    bool blnNewRecord = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdAction_Click(int index);
    void initGrid();
    void loadList(const QString& search);
    void clearEntry();
    void editCurrentRow();
    void save();
};

}  // namespace fa
