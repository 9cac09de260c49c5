#pragma once
#include "masters/BuildFileWindow.h"

class QCheckBox;
class QPlainTextEdit;

namespace fa {

// The account codes (asset classes): lists them, adds a code, and edits the
// name, life, salvage value, note, flags and, after the user confirmed the
// password, the property-tag series of an existing code.
class frmBuildAccount : public BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildAccount(QWidget* parent = nullptr);

    // List page.
    ui::EntryGrid* gridAccount = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    // Add/Edit page.
    QLineEdit* txtAccountCode1 = nullptr;
    QLineEdit* txtAccount1 = nullptr;
    QLineEdit* txtLife = nullptr;
    QLineEdit* txtSalval = nullptr;
    QPlainTextEdit* txtNote = nullptr;
    QLineEdit* txtTagSeries = nullptr;
    QCheckBox* chkNonDepreciable = nullptr;
    QCheckBox* chkActive1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // "" idle, "1" editing, "2" adding.
    QString strMode;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initGrid();
    void loadList();
    void clearEntry();
    void setEntryFieldsEnabled(bool enabled);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    bool validate();
    void backToIdle();
    void tagSeriesFocused();

    // The code of the account last opened for editing.
    QString m_rememberedCode;
    // The series as the edit opened it, and whether the user has confirmed
    // the password in this edit: only then may a changed series be stored.
    QString m_loadedSeries;
    bool m_seriesUnlocked = false;
    // Set while the password prompt is up, so the focus coming back to the
    // field does not ask again.
    bool m_rechecking = false;
};

}  // namespace fa
