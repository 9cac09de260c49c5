#pragma once
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <optional>

#include "core/WindowOpener.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;

namespace fa {

class frmAlarm;
class frmCenter;

// The main window of every user whose right code is not "F": the menus, the
// toolbar, the document area holding the child windows, the status bar with
// the user and the server, and the caption with the company and the program's
// version. Loading it writes the login line and applies the program settings
// and the user's rights to its menus, toolbar and the shared switches; Exit or
// closing it writes the logout line and ends the program.
class mdiFixedAsset : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiFixedAsset(QWidget* parent = nullptr);
    ~mdiFixedAsset() override;

    QMdiArea* mdiArea = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* Panel1 = nullptr;   // employee code - user's name
    QLabel* Panel2 = nullptr;   // "Server : " and the server's name
    QToolBar* Toolbar1 = nullptr;
    QPointer<frmCenter> Center;   // the background child window (the user may close it)

    // ---- Menus (each action's objectName is its item name) ----
    // "&Transaction Entry"
    QAction* mnu_TransactionEntry = nullptr;
    QAction* mnu_RIV = nullptr;
    QAction* mnu_PO = nullptr;
    QAction* mnu_CA = nullptr;
    QAction* mnuReturn = nullptr;
    QAction* mnu_Request = nullptr;
    QAction* mnu_sep8 = nullptr;
    QAction* mnu_propAcceptance = nullptr;
    QAction* addManual = nullptr;
    QAction* mnu_Sep1 = nullptr;
    QAction* mnuStockIssue = nullptr;
    QAction* mnuStockWD = nullptr;
    QAction* mnuStockRT_NonFA = nullptr;
    QAction* mnuStockRT = nullptr;
    QAction* mnuFAManage = nullptr;
    QAction* mnuFAItemManager = nullptr;
    QAction* mnuFASpareItemManager = nullptr;
    QAction* mnuAssetMaintenance = nullptr;
    QAction* mnuGatePass = nullptr;
    QAction* mnu_sep2 = nullptr;
    QAction* mnu_TransactionStatus = nullptr;
    QAction* mnu_Sep4 = nullptr;
    QAction* mnuAccessory = nullptr;
    QAction* mnu_Exit = nullptr;
    // "&Maintenance"
    QAction* mnu_Maintenance = nullptr;
    QAction* mnu_AssetManagement = nullptr;
    QAction* mnu_BuildFile = nullptr;
    QAction* mnu_MasterItem = nullptr;
    QAction* mnu_AccountCode = nullptr;
    QAction* mnu_MajorCategory = nullptr;
    QAction* mnu_Department = nullptr;
    QAction* mnu_Supplier = nullptr;
    QAction* mnuUOM = nullptr;
    QAction* mnusep1 = nullptr;
    QAction* mnuAudit = nullptr;
    QAction* mnu_GeneralSetting = nullptr;
    QAction* mnu_UserRights = nullptr;
    QAction* mnuBegBal = nullptr;
    QAction* dbmanage = nullptr;
    // "Accounting Reports" (hidden)
    QAction* mnu_AssetFigures_View = nullptr;
    QAction* mnuLapseSchedule = nullptr;
    QAction* mnu_Depreciation = nullptr;
    QAction* mnu_BukValues = nullptr;
    // "&Reports"
    QAction* mnu_ReportsFA = nullptr;
    QAction* mnu_CountSheet = nullptr;
    QAction* mnu_DOHEquipment = nullptr;
    QAction* assetReportby = nullptr;
    QAction* Summary = nullptr;
    QAction* SummaryByCategory = nullptr;
    QAction* SummaryByItem = nullptr;
    QAction* sep = nullptr;
    QAction* department = nullptr;
    QAction* mnuDetByCategory = nullptr;
    QAction* mnu_Depreciationrep = nullptr;
    QAction* mnuDepreciation = nullptr;
    QAction* mnuLapsingSummary = nullptr;
    QAction* mnuSepRep1 = nullptr;
    QAction* mnu_RIVReport = nullptr;
    QAction* mnuAllPrs = nullptr;
    QAction* mnuPendingPR = nullptr;
    QAction* MnuPostedPR = nullptr;
    QAction* mnuCancelledPR = nullptr;
    QAction* mnu_POReport = nullptr;
    QAction* mnu_CAReport = nullptr;
    QAction* mnuRegular = nullptr;
    QAction* mnuJobOrder = nullptr;
    QAction* mnuEmergency = nullptr;
    QAction* mnuFree = nullptr;
    QAction* mnuDonation = nullptr;
    QAction* mnuseprep8 = nullptr;
    QAction* mnu_YearEnd = nullptr;
    QAction* mnu_GatePassReport = nullptr;
    QAction* mnuEquipmentSchedule = nullptr;
    QAction* mnu_PAR = nullptr;
    QAction* mduPropBarcode = nullptr;
    // "Reports" (hidden)
    QAction* mnu_Reports = nullptr;
    QAction* mnu_FixedAsset = nullptr;
    QAction* mnu_AccountCodeMajorCategory = nullptr;
    QAction* mnu_YearEnd1 = nullptr;
    QAction* mnu_AssetFigures = nullptr;
    QAction* mnu_BookValues = nullptr;
    QAction* mnu_General = nullptr;
    // "Stock" (hidden)
    QAction* mnuStockIssuesub = nullptr;
    QAction* mnuStockWDsub = nullptr;
    QAction* mnuStockRTsub = nullptr;
    // "FA" (hidden)
    QAction* mnuFAManageSub = nullptr;
    QAction* mnuFAItemManagerSub = nullptr;
    QAction* mnuFASpareItemManagerSub = nullptr;

    // ---- Toolbar ----
    // A toolbar button by its key ("PRS", "PO", "CA", "PAR", "WD", "FA",
    // "EXIT"), or null.
    QAction* button(const QString& key) const { return m_buttons.value(key); }
    // A drop-down item by its key ("MANUALPOST", "POST", "PRINT", "PTRANS" of
    // button PAR; "MGR", "SM" of button FA, which never show), or null.
    QAction* buttonMenu(const QString& key) const { return m_buttonMenus.value(key); }
    QAction* parDivider = nullptr;   // the row of underscores in PAR's drop-down
    QPushButton* cmdPendingRIV = nullptr;   // "Pending PR", hidden
    QPushButton* cmdPOPending = nullptr;    // "Pending PO", hidden

    // ---- Timers (all stopped when the window is created) ----
    QTimer* tmrPromptForPR = nullptr;
    QTimer* tmrPromptForPO = nullptr;
    QTimer* tmrCheckRIV = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // "Fixed Asset and Management System - ", the company, " ver." and the
    // program's major.minor.revision.
    static QString caption(const QString& companyTitle);

    // The open main window, or none.
    static mdiFixedAsset* instance();
    // The user id whose rights the user-settings window saved last.
    void setPubUser(const QString& userId) { m_pubUser = userId; }
    QString pubUser() const { return m_pubUser; }
    // The request check, also the tick of tmrCheckRIV. Windows that save a
    // purchase request or order reach it through AppEvents::requestCheck().
    // Like every tick it never reports an error: a failed poll changes no
    // timer and is logged once until a poll succeeds again.
    void tmrCheckRIV_Timer();
    // The other ticks: pending department requests, open orders, and the
    // two prompts that colour "Pending PR" and "Pending PO".
    void Timer1_Timer();
    void Timer2_Timer();
    void tmrPromptForPR_Timer();
    void tmrPromptForPO_Timer();

    // The alerts of the window's load: each shows its alert window when
    // there is something to see. Errors reach the caller.
    void CheckMaintenanceAlert();
    void CheckWarrantyAlert();
    // The open alert window of a kind ("MAINTENANCE", "WARRANTYEND"), or null.
    frmAlarm* alarm(const QString& alertType) const;

    // Openers shared with the alert windows and the hidden menu item.
    void OpenTransactionStatus();
    void OpenMaintenanceList();   // the maintenance-due list, modal
    void OpenWarrantyList();      // the Fixed Asset List listing warranty ends
    // The pending requisition lines ("Pending PR"), then the purchase order
    // register; and the pending department requests, a free window. Nothing
    // on screen calls them: the "Pending PR" button stays hidden.
    void OpenPendingPRLines();
    void OpenPendingRequests();
    // The older gate-pass window, modeless: a new request, or the look-up of
    // a pass by its number. Nothing on screen calls them.
    void OpenNewGatePass();
    void OpenGatePassLookup();
    // Applies the signed-in user's rights to the menus, the toolbar, the two
    // right flags and the notice of an open warranty alert, and stops the
    // polling timers. Errors reach the caller.
    void SetUserAccess();
    // Applies the program settings to the report menus and the shared switches.
    void ProgramSetting();

    // Menu items, toolbar buttons and drop-down items (by name or key) whose
    // windows are not part of the program yet: they stay disabled whatever
    // the user's rights say.
    static QStringList itemsNotBuiltYet();

    // Opens a window from this window: one instance brought forward, or a new
    // one each time; as a child window, a free window or modal.
    template <class W>
    W* openWindow(OpenAs how, Instances instances = Instances::One, const std::function<void(W&)>& prepare = {}) {
        return fa::openWindow<W>(how, instances, this, mdiArea, prepare);
    }

signals:
    // A poll is about to query `procedure`.
    void pollQueried(const QString& procedure);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // While a child window that carries its own menu bar (a hidden QMenuBar
    // child named "MenuBar") is the active child, its menus stand in the
    // main window's menu bar in place of the main window's own.
    void showChildMenus(QMdiSubWindow* active);
    void buildMenus();
    void buildToolbar();
    void buildTimers();
    void connectCommands();
    void Form_Load();

    // Enabled as the rights say, unless the item's window is not built yet.
    static void setEnabledIfBuilt(QAction* item, bool enabled);

    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& key);
    // Runs a command of the command table: opens its window, or acts.
    void runCommand(const QString& name);
    // A menu item, toolbar button or drop-down item by its name or key.
    QAction* commandItem(const QString& name) const;
    // Exit from the menu or the toolbar: asks, writes the logout line, ends.
    void exitProgram(const QString& question);
    void writeLogoutLine();
    // Shows the alert window of a kind, or brings the open one forward.
    void raiseAlert(const QString& alertType);
    // Whether the signed-in user may open the Fixed Asset List behind the
    // warranty alert (the maintenance due needs no right). Errors reach the
    // caller.
    bool mayOpenWarrantyList() const;
    // Whether a poll's procedure has a row. None when the poll did not run
    // (no connection, or a transaction open on it, which a failing query
    // would doom) or failed.
    std::optional<bool> pollHasRows(const QString& procedure, QVariantList args);

    QHash<QString, QAction*> m_buttons;
    QHash<QString, QAction*> m_buttonMenus;
    QString m_pubUser;
    QList<QPointer<QAction>> m_childMenus;             // the active child's menus, shown in the bar
    QHash<QAction*, bool> m_ownMenusVisible;           // the main menus hidden meanwhile, as they were
    QHash<QString, bool> m_settingOn;   // the program settings that show items, as loaded last
    bool m_loggedOut = false;
    bool m_pollFailing = false;   // the last poll failed and was logged
    QHash<QString, QPointer<frmAlarm>> m_alarms;
};

}  // namespace fa
