#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "core/WindowOpener.h"

class QMdiArea;
class QWidget;
struct QMetaObject;

namespace fa {

// The windows of every subsystem, by name. A window registers itself once
// (REGISTER_WINDOW beside its class); anyone may then open it by name without
// including it, as code calls a stored procedure by name. A name that is not
// registered is a window that is not part of the program yet: whoever would
// open it hides or disables the button that would.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;

    // Registers `name`; false (and nothing changed) when the name is taken.
    static bool add(const QString& name, const QMetaObject& type, Factory create);
    static bool has(const QString& name);
    // The class of the registered window, or null.
    static const QMetaObject* type(const QString& name);
    // A new window of the registered name, or null.
    static QWidget* create(const QString& name);
    static QStringList names();
    // The name a window class registers under: its class name without namespace.
    static QString nameOf(const QMetaObject& type);
    // Names registered more than once (refused); empty in a sound build.
    static QStringList duplicates();
};

// Opens the registered window `name` as openWindow does. Answers the modeless
// window, or null (modal, or not registered).
QWidget* openRegisteredWindow(const QString& name, OpenAs how, Instances instances, QWidget* owner,
                              QMdiArea* area = nullptr, const std::function<void(QWidget&)>& prepare = {});

// Opens the registered window `name` modally, a new instance each time (the
// pick lists' "Build File", the code look-up's "Maintenance"). False when the
// name is not registered.
bool openRegisteredModal(const QString& name, QWidget* owner, const std::function<void(QWidget&)>& prepare = {});

}  // namespace fa

#define REGISTER_WINDOW(cls)                                                                          \
    [[maybe_unused]] static const bool cls##_window_registered = ::fa::WindowRegistry::add(          \
        QStringLiteral(#cls), cls::staticMetaObject, [] { return static_cast<QWidget*>(new cls); })
