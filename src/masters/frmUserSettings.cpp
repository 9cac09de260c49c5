/*
 * Sets up the settings window: two tabs with a shared Save and Close, all data loaded once at
 * creation, and one event filter for the entry boxes. Save acts on the current tab, storing user
 * rights on "User" or system settings on "System", then signals the main window. Moving to
 * "System" locks that page again through enterSystemPage, and moving back to "User" clears the
 * shown user. The event filter turns Enter in the user id box, the administrator's code box and
 * the tag slots into their actions, and restricts which keys the series boxes take.
 */
#include "masters/frmUserSettings.h"
#include "core/WindowRegistry.h"
#include "masters/frmUserSettings_p.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/AppEvents.h"
#include "core/EntryBehaviour.h"
#include "platform/ui/Keyboard.h"

namespace fa {

using namespace user_settings_detail;

frmUserSettings::frmUserSettings(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmUserSettings"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
    // Form_Load runs before the tab signal is connected, so setting up the tabs and loading the
    // data never triggers TabSetting_Click.
    Form_Load();
    connect(TabSetting, &QTabWidget::currentChanged, this, [this](int index) { TabSetting_Click(index); });
}

frmUserSettings::~frmUserSettings() = default;

// ---- Layout --------------------------------------------------------------------

void frmUserSettings::buildLayout() {
    TabSetting = named(new QTabWidget, QStringLiteral("TabSetting"));
    TabSetting->addTab(buildUserPage(), QStringLiteral("User"));
    TabSetting->addTab(buildSystemPage(), QStringLiteral("System"));
    TabSetting->setCurrentIndex(kUserPage);

    cmdSave = named(new QPushButton(QStringLiteral("&Save")), QStringLiteral("cmdSave"));
    cmdExit = named(new QPushButton(QStringLiteral("&Close")), QStringLiteral("cmdExit"));
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabSetting);
    layout->addLayout(buttons);
    resize(760, 580);
}

// ---- Loading ---------------------------------------------------------------------

void frmUserSettings::Form_Load() {
    // All the loaders share one try block: the first failure skips the loaders after it and shows
    // the error, and the disabling below still runs.
    try {
        loadSwitchList();
        LoadAccessTypes();
        LoadAccountSeries();
        LoadSequences();
        LoadPropTagFormat();
        LoadClassifications();
    } catch (const std::exception& e) {
        ui::critical(errorText(e));
    }
    // The "User" controls stay inert until a user is chosen, the system frame stays hidden until
    // it is unlocked, and Save stays off until a tab change turns it on.
    cmbClassification->setEnabled(false);
    lvwAccess->setEnabled(false);
    fraProgSetting->hide();
    fraProgSetting->setEnabled(false);
    cmdSave->setEnabled(false);
    optCheck[0]->setEnabled(false);
    optCheck[1]->setEnabled(false);
}

// ---- Both pages ------------------------------------------------------------------

void frmUserSettings::cmdSave_Click() {
    if (TabSetting->currentIndex() == kUserPage) {
        // The two calls are guarded separately, so the access types are reloaded even when saving
        // the rights fails.
        guarded([this] { SaveUserAccess(); });
        guarded([this] { LoadAccessTypes(); });
    } else {
        guarded([this] { SaveSystemSettings(); });
    }
    // The main window is signalled even when the save failed or was refused.
    refreshMainWindow();
}

// The main window, when one is open, takes over the program settings and the
// signed-in user's rights at once.
void frmUserSettings::refreshMainWindow() { AppEvents::instance().settingsSaved(); }

void frmUserSettings::TabSetting_Click(int index) {
    // Each entry to "System" locks the page again and asks for the code anew.
    if (index == kSystemPage) {
        guarded([this] { enterSystemPage(); });
    } else {
        // Returning to "User" drops the shown user, enables Save and reloads the access types and
        // the classes.
        ClearUser();
        cmdSave->setEnabled(true);
        guarded([this] {
            LoadAccessTypes();
            LoadClassifications();
        });
    }
}

bool frmUserSettings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtUserID) {
        // Enter in the user id box looks the user up and is consumed; losing the focus also
        // triggers a look-up, but that event passes on.
        if (ui::isEnterPress(*event)) {
            guarded([this] { cmdEmp_Click(); });
            return true;
        }
        if (event->type() == QEvent::FocusOut) guarded([this] { txtUserID_LostFocus(); });
        return false;
    }

    if (watched == txtAdminPass) {
        if (ui::isEnterPress(*event)) {
            guarded([this] { txtAdminPass_Enter(); });
            return true;
        }
        if (event->type() == QEvent::FocusIn) {
            txtAdminPass->setToolTip(kAdminTip);
        } else if (event->type() == QEvent::KeyPress) {
            // A letter whose case disagrees with Shift tells that Caps Lock is on.
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (text.size() == 1 && text[0].isLetter()) {
                // For example, "A" without Shift gives true != false, so the Caps Lock tip shows;
                // "a" with Shift gives false != true, so it shows as well.
                const bool shift = key->modifiers() & Qt::ShiftModifier;
                txtAdminPass->setToolTip(text[0].isUpper() != shift ? kCapsLockTip : kAdminTip);
            }
        }
        return false;
    }

    // The loop finds which tag slot the event belongs to, and passes that slot's index to
    // txtFields_Enter.
    for (int i = 0; i < int(txtFields.size()); ++i) {
        if (watched != txtFields[size_t(i)]) continue;
        if (event->type() == QEvent::FocusIn) txtFields[size_t(i)]->setToolTip(kSlotTip);
        if (ui::isEnterPress(*event)) {
            guarded([this, i] { txtFields_Enter(i); });
            return true;
        }
        return false;
    }

    // The series boxes take digits and Backspace ("Receiving :" also one
    // decimal point); Enter in "Receiving :" moves on.
    if (watched == txtPR || watched == txtPO || watched == txtRR || watched == txtJO) {
        if (event->type() != QEvent::KeyPress) return false;
        auto* box = static_cast<QLineEdit*>(watched);
        if (ui::isEnterPress(*event)) {
            if (box == txtRR) {
                moveFocusOn(box);
                return true;
            }
            return false;
        }
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys that carry no printable text pass through.
        if (text.isEmpty() || !text[0].isPrint()) return false;   // Backspace, arrows, Delete, Tab
        // A single digit is accepted.
        if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) return false;
        // "Receiving :" accepts a point only while its text has none, so a second point is
        // refused.
        if (box == txtRR && text == QLatin1String(".") && !box->text().contains(QLatin1Char('.'))) return false;
        // Any other printable key is consumed and never reaches the box.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

REGISTER_WINDOW(frmUserSettings);

}  // namespace fa
