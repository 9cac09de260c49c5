#pragma once
#include <QWidget>
#include <array>

#include "masters/SystemSettings.h"
#include "platform/ui/EntryGrid.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace fa {

// The user and system settings window ("User & System Settings"). Its "User"
// page grants or withdraws the rights of one user, class by class; its
// "System" page, unlocked by the administrator's code, holds the program
// switches, the property-tag format, the tag series and salvage value of the
// active account codes and the four document series. A free window, one
// instance: the System Settings gate shows it modeless, the requests-only
// window modal. It loads everything when it is created and stays open after
// a save; every save ends by refreshing the main window's settings and
// rights, when the main window is open.
//
// Control arrays are members of fixed size; their elements are named with the
// index after an underscore ("optCheck_0", "txtFields_5").
class frmUserSettings : public QWidget {
    Q_OBJECT
public:
    explicit frmUserSettings(QWidget* parent = nullptr);
    ~frmUserSettings() override;

    QTabWidget* TabSetting = nullptr;   // "User", "System"
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

    // ---- "User" ----
    QLineEdit* txtUserID = nullptr;
    QPushButton* cmdEmp = nullptr;      // "..."
    QLineEdit* txtUser = nullptr;
    QComboBox* cmbClassification = nullptr;   // class names; the class code as item data
    QTreeWidget* lvwAccess = nullptr;         // tick boxes; the AccessID as item data
    std::array<QRadioButton*, 2> optCheck{};  // "Check All", "Uncheck All"
    QPushButton* cmdSignInAccounts = nullptr; // administrators: who may sign in

    // ---- "System" ----
    QLineEdit* txtAdminPass = nullptr;
    QGroupBox* fraProgSetting = nullptr;
    QTabWidget* tabProgSetting = nullptr;     // "Main", "Other", "Sequences"
    QTreeWidget* lvwPrgrmFeat = nullptr;      // tick boxes; the settingID as item data
    std::array<QLineEdit*, 6> txtFields{};    // tag-format slots
    ui::EntryGrid* grdAcctCodeSetting = nullptr;
    QLineEdit* txtPR = nullptr;
    QLineEdit* txtPO = nullptr;
    QLineEdit* txtRR = nullptr;
    QLineEdit* txtJO = nullptr;
    QPushButton* cmdChangePass = nullptr;     // changes the administrator's code

    // Operations of the "User" page.
    void LoadAccessTypes();
    void LoadClassifications();
    void LoadUserAccess();
    void ClearUser();
    void SaveUserAccess();

    // Operations of the "System" page.
    void LoadAccountSeries();
    void LoadSequences();
    void LoadPropTagFormat();
    void SaveSystemSettings();

    // The user id whose rights are shown ("" when none).
    QString shownUser() const { return m_shownUser; }
    // Whether the "System" page is unlocked.
    bool systemUnlocked() const { return !m_unlockedWith.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QWidget* buildUserPage();
    QWidget* buildSystemPage();
    void Form_Load();
    void loadSwitchList();

    void cmdSave_Click();
    void cmdEmp_Click();
    void txtUserID_LostFocus();
    void showUser(const QString& id, const QString& name);
    void cmbClassification_Click();
    void optCheck_Click(int index);
    void lvwAccess_Click();
    void TabSetting_Click(int index);

    void enterSystemPage();
    // Asks an administrator for the first code and stores it; true (and
    // the page's code kept) when it was set.
    bool askFirstAdminPassword();
    void txtAdminPass_Enter();
    void cmdChangePass_Click();
    void txtFields_Enter(int index);
    void refreshMainWindow();

    QString chosenClassCode() const;
    void tickAll(bool ticked);

    QString m_shownUser;
    // The stored administrator's code (its hash) the "System" page was
    // unlocked with; empty while the page is locked.
    QString m_unlockedWith;
    QVector<system_settings::DocumentSeries> m_series;   // with the floors read at opening
    // The tag series and salvage value of each account-code row as read.
    QVector<std::pair<QString, QString>> m_accountsAsRead;
    system_settings::TagSlots m_loadedTagSlots;           // the tag format as read or last saved
};

}  // namespace fa
