#pragma once
// What the two pages of the user-settings window share: their texts, the grid
// columns and small widget helpers. Only the window's own files include it.
#include <QTreeWidget>
#include <functional>

#include "core/ErrorText.h"
#include "core/SlotGuard.h"
#include "platform/ui/Ui.h"
#include "core/mod_Global.h"

namespace fa::user_settings_detail {

inline const QString kCaption = QStringLiteral("User & System Settings");

// "User" page.
inline const QString kBlankUser = QStringLiteral("Unable to set restrictions to blank User ID.");
inline const QString kRightsSet = QStringLiteral("Access restrictions has been set.");
inline QString unknownUserText(const QString& id) {
    return QStringLiteral("User ID ") + id + QStringLiteral(" does not exist. Access restrictions were not set.");
}

// "System" page.
inline const QString kAdminTip = QStringLiteral("Please enter administrator's code for program settings.");
inline const QString kCapsLockTip = QStringLiteral("         CAPSLOCK IS ON.                 ");
inline const QString kSlotTip = QStringLiteral("Hit 'ENTER' key to search fields.");
inline const QString kSameField = QStringLiteral("Cannot assign same field to format!");

// The administrator's code of the "System" page.
inline const QString kFirstCodePrompt = QStringLiteral(
    "No administrator's code has been set for program settings yet. Enter the new administrator's code:");
inline const QString kNewCodePrompt = QStringLiteral("Enter the new administrator's code:");
inline const QString kRepeatCodePrompt = QStringLiteral("Enter the administrator's code again:");
inline const QString kBlankCode = QStringLiteral("The administrator's code cannot be blank.");
inline const QString kCodesDiffer =
    QStringLiteral("The two entries do not match. The administrator's code was not changed.");
inline const QString kCodeSet = QStringLiteral("The administrator's code has been set.");
inline const QString kCodeChanged = QStringLiteral("The administrator's code has been changed.");
inline const QString kCodeChangedMeanwhile = QStringLiteral(
    "Another administrator changed the administrator's code meanwhile. Your new code was not saved.");
inline const QString kCodeAlreadySet = QStringLiteral("An administrator's code has already been set.");
inline const QString kAdministratorChangesCode =
    QStringLiteral("Only an administrator can change the administrator's code. The code was not changed.");
inline const QString kAdministratorSetsFirstCode = QStringLiteral(
    "No administrator's code has been set for program settings yet. The administrator must set it first.");

// The item data that keeps a switch's state as read.
inline constexpr int kLoadedRole = Qt::UserRole + 1;

inline constexpr int kUserPage = 0;
inline constexpr int kSystemPage = 1;

// The grid's columns.
inline constexpr int kColCode = 1;
inline constexpr int kColName = 2;
inline constexpr int kColSeries = 3;
inline constexpr int kColSalvage = 4;

template <typename T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}


// Runs a handler; a failure shows its description as an error box.
inline void guarded(const std::function<void()>& handler) { fa::guarded(nullptr, handler); }

// One untitled column 10000 twips wide, with tick boxes.
inline QTreeWidget* tickList(const QString& name, QWidget* window) {
    auto* list = named(new QTreeWidget, name);
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setColumnWidth(0, int(10000 / twipsPerPixel(window)));
    return list;
}

inline QTreeWidgetItem* tickEntry(QTreeWidget* list, const QString& text, const QString& key, bool ticked) {
    auto* item = new QTreeWidgetItem(list, {text});
    item->setData(0, Qt::UserRole, key);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}


}  // namespace fa::user_settings_detail
