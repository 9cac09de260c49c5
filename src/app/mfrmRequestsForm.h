#pragma once
#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;

namespace fa {

// The only window of a user whose right code is "F": purchase requests,
// repair and transfer requests, and the user settings. An ordinary window
// without a document area; every command opens a modal window over it. It
// writes no audit line when it opens or closes.
class mfrmRequestsForm : public QMainWindow {
    Q_OBJECT
public:
    explicit mfrmRequestsForm(QWidget* parent = nullptr);

    QStatusBar* StatusBar1 = nullptr;
    QLabel* Panel1 = nullptr;   // the user's name
    QToolBar* Toolbar1 = nullptr;

    // Menus (each action's objectName is its item name).
    QAction* mnuTrans = nullptr;
    QAction* mnuPurchReq = nullptr;
    QAction* mnuRepReq = nullptr;
    QAction* mnuTransReq = nullptr;
    QAction* mnuSetting = nullptr;
    QAction* mnuExit = nullptr;   // hidden: Exit is the toolbar's

    // A toolbar button by its key ("PurchReq", "RepReq", "TransReq", "Exit").
    QAction* button(const QString& key) const { return m_buttons.value(key); }

    // Menu items and toolbar buttons whose windows are not part of the
    // program yet: they stay disabled.
    static QStringList itemsNotBuiltYet();

private:
    void buildMenus();
    void buildToolbar();
    void Form_Load();
    // "User Settings": the password asked again, the right codes checked,
    // then the user settings, modal.
    void mnuSetting_Click();
    void mnuExit_Click();

    QHash<QString, QAction*> m_buttons;
};

}  // namespace fa
