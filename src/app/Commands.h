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
    QString group;       // the heading it goes under in the list of what is not built yet
    QString window;      // the registered window it opens; empty when code of the host runs it
    QString what;        // for an item that runs code: what it does, in a few words
    OpenAs how = OpenAs::Child;
    Instances instances = Instances::One;
    QString right;       // the user right ("1" … "34"), empty for none
    Access access = Access::None;
    QString setting;     // the program setting that shows the item, empty for none
    QString actsAs;      // a toolbar button that acts as this menu item (when enabled)
    // A property the item sets on its window before showing it (the stock
    // list's TransClass), and its value; empty for none.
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

// The user right ("1" … "34") each window needs, by window name, whatever
// opens it: a menu, a pick list's "Build File", the code look-up's
// "Maintenance" or another window. A window not listed needs none. The rights
// are those of the menu items that open the windows; the requests-only
// window's purchase request needs no right, so its list needs none either.
const QHash<QString, QString>& windowRights();

// What opening a window the user may not use shows.
inline const QString kNoWindowRight = QStringLiteral("You dont have rights to open this window.");

// The refusal for opening a window of the type, for the signed-in user: empty
// when the window needs no right or the user has it. A failed read of the
// rights reaches the caller.
QString windowRefusal(const QMetaObject& type);

}  // namespace fa
