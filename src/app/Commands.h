#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/WindowOpener.h"

namespace fa {

// The window that holds a command.
enum class Host { Main, Requests };

// What a right does to the item it names.
enum class Access {
    None,
    Enable,           // enabled when granted
    Show,             // shown when granted
    EnableAndShow,    // both
};

// One menu item, toolbar button or drop-down item: what it opens and how, and
// the right and program setting that enable or show it. The menus themselves
// (texts, order, shortcuts) are laid out by their windows; what an item does
// and when it may be used is read from here.
struct Command {
    Host host = Host::Main;
    QString item;        // the item's object name (a toolbar button's key)
    // The submenu that holds the item, or the toolbar button whose drop-down
    // holds it; empty for a top menu and a toolbar button.
    QString parent;
    QString group;       // the heading it goes under in the list of what is not built yet
    // The registered window it opens; for an item that runs code, the window
    // that code opens (empty when it opens none).
    QString window;
    QString what;        // for an item that runs code: what it does, in a few words
    OpenAs how = OpenAs::Child;
    Instances instances = Instances::One;
    QString right;       // the user right ("1" … "34"), empty for none
    Access access = Access::None;
    QString setting;     // the program setting that shows the item, empty for none
    QString actsAs;      // a toolbar button that acts as this menu item (when enabled)
    // A property the item sets on its window before showing it (the stock
    // list's TransClass, the Fixed Asset List's ModeForm), and its value;
    // empty for none.
    QByteArray property;
    QString value;
};

// Every command of the main window and the requests-only window, in menu order.
const QVector<Command>& commandTable();

// The row of an item of a host, or null.
const Command* findCommand(Host host, const QString& item);

// Whether the item's window (or its code) is part of the program: a window
// row is built when its window is registered; a row run by code is built when
// `codeItems` (the host's items it runs itself) names it. A button that acts as
// a menu item follows that item.
bool isBuilt(const Command& command, const QStringList& codeItems);

// The items of a host that are not built yet.
QStringList itemsNotBuilt(Host host, const QStringList& codeItems);

// The rights of every menu item, toolbar button or drop-down item on the
// way to the item: its own and those of the submenus (or the toolbar button)
// that hold it. Each of them must be granted for the item to be chosen.
QStringList rightsOnTheWay(const Command& command);

// The user rights ("1" … "34") that open the window of the registered name
// from `owner` (null when no window opens it), whatever path opens it: a
// menu, a pick list's "Build File", the code look-up's "Maintenance", a
// double-click or an alert. The user needs every right of one of the sets;
// none when the window needs no right.
//
// The sets are those of the main window's items that open the window (each
// item's rights on the way to it). A window that no item opens, or only an
// item no right governs, takes the rights of the window it is reached from
// (with the right of its own button, if any): of the one among its owners,
// otherwise of any of them. The acknowledgement window, opened from the
// Fixed Asset List, takes the list's rights besides its items'. Over the
// requests-only window its items' windows, and the windows they open, need
// no right.
QVector<QStringList> windowRights(const QString& window, const QWidget* owner = nullptr);

// Whether a window opens over the requests-only window (from its items, or
// from a window they opened).
bool opensOverRequestsWindow(const QWidget* owner);

// What opening a window the user may not use shows.
inline const QString kNoWindowRight = QStringLiteral("You dont have rights to open this window.");

// The refusal for opening a window of the type from `owner`, for the
// signed-in user: empty when the window needs no right or the user has one of
// its sets. Asks the user nothing. A failed read of the rights reaches the
// caller.
QString windowRefusal(const QMetaObject& type, const QWidget* owner = nullptr);

// The opener's rule for every window of the program: the refusal above,
// shown over `owner`; and for the user settings the System Settings gate
// (the password again, right codes A or S). False when the window may not
// open; the user has been told why.
bool mayOpenWindow(const QMetaObject& type, QWidget* owner);

// The rule of the report commands: a command needs every right on the way to
// its menu item, and is refused as a window is. False when it may not run.
bool mayRunReport(const QString& item, QWidget* owner);

}  // namespace fa
