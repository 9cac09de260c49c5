#include "platform/ui/Taskbar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace fa::ui {

namespace {

// The X connection of the application; null off X11 (the offscreen
// platform answers for X11 too, without a connection).
#if QT_CONFIG(xcb)
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Adds the skip-taskbar state to the states the window asks of the window
// manager. A window not yet mapped carries them in its _NET_WM_STATE
// property, which the window manager reads as it maps the window; the
// toolkit adds its own states to those it finds there.
void addSkipTaskbarState(const QWidget& window) {
    xcb_connection_t* connection = x11Connection();
    const auto id = xcb_window_t(window.internalWinId());
    if (!connection || !id) return;
    const xcb_atom_t property = atomNamed(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atomNamed(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (property == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE) return;
    std::vector<xcb_atom_t> states;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        states.assign(values, values + xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t)));
    }
    std::free(reply);
    if (std::find(states.begin(), states.end(), skipTaskbar) != states.end()) return;
    states.push_back(skipTaskbar);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
    xcb_flush(connection);
}

// The request of the window manager's specification (_NET_ACTIVE_WINDOW),
// sent to the root window, as from an application.
bool askActivation(const QWidget& window) {
    xcb_connection_t* connection = x11Connection();
    const auto id = xcb_window_t(window.internalWinId());
    if (!connection || !id) return false;
    const xcb_atom_t activeWindow = atomNamed(connection, "_NET_ACTIVE_WINDOW");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (activeWindow == XCB_ATOM_NONE || !screen) return false;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = activeWindow;
    request.data.data32[0] = 1;   // from an application
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    return true;
}

// The focus event for the window, as the X server sends it, to this
// program alone (an empty event mask sends it to the window's creator).
bool redeliverFocusIn(const QWidget& window) {
    xcb_connection_t* connection = x11Connection();
    const auto id = xcb_window_t(window.internalWinId());
    if (!connection || !id) return false;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool given = reply && reply->focus == id;
    std::free(reply);
    if (!given) return false;
    xcb_focus_in_event_t focusIn{};
    focusIn.response_type = XCB_FOCUS_IN;
    focusIn.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    focusIn.event = id;
    focusIn.mode = XCB_NOTIFY_MODE_NORMAL;
    std::array<char, 32> event{};   // every event the X server sends is 32 bytes long
    std::memcpy(event.data(), &focusIn, sizeof focusIn);
    xcb_send_event(connection, 0, id, XCB_EVENT_MASK_NO_EVENT, event.data());
    xcb_flush(connection);
    return true;
}

bool pointerButtonDown() {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return false;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    constexpr uint16_t kButtons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3 |
                                  XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;
    const bool down = reply && (reply->mask & kButtons);
    std::free(reply);
    return down;
}
#else
void addSkipTaskbarState(const QWidget&) {}
bool askActivation(const QWidget&) { return false; }
bool redeliverFocusIn(const QWidget&) { return false; }
bool pointerButtonDown() { return false; }
#endif

// A window hears that it shows before the window system maps it: that is
// when the state goes on, at every showing (a window hidden and shown again
// was unmapped, and lost its states with it).
class TaskbarKeeper : public QObject {
public:
    static constexpr const char* kName = "taskbarKeeper";
    explicit TaskbarKeeper(QWidget* window) : QObject(window) { setObjectName(QLatin1String(kName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show && !event->spontaneous())
            addSkipTaskbarState(*static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

void keepOffTaskbar(QWidget& window) { window.installEventFilter(new TaskbarKeeper(&window)); }

bool activateThroughWindowManager(QWidget& window) {
    const bool keptOff =
        window.findChild<QObject*>(QLatin1String(TaskbarKeeper::kName), Qt::FindDirectChildrenOnly) != nullptr;
    return keptOff && window.isVisible() && askActivation(window);
}

bool noteFocusAlreadyGiven(const QWidget& window) { return window.isVisible() && redeliverFocusIn(window); }

bool mouseButtonHeld() { return pointerButtonDown(); }

}  // namespace fa::ui
