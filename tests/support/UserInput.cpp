/*
 * Drives real-looking mouse and keyboard input for widget tests. Under the xcb platform each click
 * or key is built as a raw XTEST FakeInput request and sent on the application's own X connection,
 * so the server routes it like hardware input. On any other platform it falls back to QTest events
 * sent to the window handle or to the focused window. keycodeOf maps the X keysyms that key()
 * picks to the server's key codes, and visibleSpot lets callers find a point that is not covered
 * before calling click().
 */
#include "UserInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <sys/uio.h>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace userinput {

namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null when the application does not run on the X11 native interface, for instance offscreen.
    return x11 ? x11->connection() : nullptr;
}

// The root window of the setup's first screen; FakeInput motion is given in root coordinates.
xcb_window_t root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The test extension's FakeInput request: the X server treats the event as
// coming from the device itself (grabs of the window manager included).
void fakeInput(uint8_t type, uint8_t detail, QPoint at = {}) {
    static xcb_extension_t xtest{"XTEST", 0};
    struct Request {
        uint8_t major;
        uint8_t minor;
        uint16_t length;
        uint8_t type;
        uint8_t detail;
        uint8_t pad0[2];
        uint32_t time;
        xcb_window_t root;
        uint8_t pad1[8];
        int16_t rootX;
        int16_t rootY;
        uint8_t pad2[7];
        uint8_t deviceid;
    };
    // The request layout must match FakeInput's 36-byte wire format, so the field order and
    // padding cannot change.
    static_assert(sizeof(Request) == 36);
    xcb_connection_t* c = connection();
    QVERIFY2(c, "no X connection");
    Request request{};
    request.type = type;
    request.detail = detail;
    request.root = root(c);
    request.rootX = int16_t(at.x());
    request.rootY = int16_t(at.y());
    // xcbext requires two spare iovecs in front of the vector it is handed for its own use. That
    // is why the request sits in parts[2] and the send starts at parts + 2.
    iovec parts[4]{};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    // Two iovecs, the XTEST extension, minor opcode 2 and a void request. xcb fills in the major
    // opcode and the length, which are left zero above.
    const xcb_protocol_request_t kind{2, &xtest, 2 /* FakeInput */, 1};
    // Sending it checked lets xcb_request_check report a refusal synchronously instead of as a
    // later asynchronous error.
    const xcb_void_cookie_t cookie{xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &kind)};
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    const bool failed = error != nullptr;
    std::free(error);
    QVERIFY2(!failed, "the X server refused the test input");
}

// The key code that types `keysym` without Shift.
uint8_t keycodeOf(xcb_keysym_t keysym) {
    xcb_connection_t* c = connection();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
    uint8_t code = 0;
    if (map) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        // Only the first keysym column of each key code is compared, which is the unshifted
        // symbol. A result of 0 means no key produced it.
        for (int i = 0; i < count && !code; ++i)
            if (syms[i * map->keysyms_per_keycode] == keysym) code = uint8_t(setup->min_keycode + i);
    }
    std::free(map);
    return code;
}

}  // namespace

bool onDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QPoint visibleSpot(const QWidget* widget) {
    const QRect area = widget->rect();
    if (!onDesktop()) return area.center();
    // The centre, else the first of a grid of spots.
    const auto shows = [widget](QPoint p) {
        const QWidget* at = QApplication::widgetAt(widget->mapToGlobal(p));
        return at && (at == widget || widget->isAncestorOf(at));
    };
    if (shows(area.center())) return area.center();
    // Scans a 16-pixel grid starting 4 px inside the rect. For a 40x20 widget the spots are (4,4),
    // (20,4) and (36,4).
    for (int y = area.top() + 4; y < area.bottom() - 2; y += 16)
        for (int x = area.left() + 4; x < area.right() - 2; x += 16)
            if (shows({x, y})) return {x, y};
    // A default QPoint when every spot was covered by another window.
    return {};
}

void click(QWidget* widget, QPoint at) {
    if (at == QPoint(-1, -1)) at = widget->rect().center();
    if (onDesktop()) {
        const QPoint global = widget->mapToGlobal(at);
        fakeInput(XCB_MOTION_NOTIFY, 0, global);
        fakeInput(XCB_BUTTON_PRESS, 1);
        // The wait lets the press be processed on its own before the release follows.
        QTest::qWait(40);   // a quick click
        fakeInput(XCB_BUTTON_RELEASE, 1);
        return;
    }
    QWidget* window = widget->window();
    window->raise();
    window->activateWindow();
    // Processing events here applies the activation before the press is delivered, like a window
    // manager would.
    QCoreApplication::processEvents();   // made active before the click arrives
    QWindow* handle = window->windowHandle();
    QVERIFY(handle);
    const QPoint inWindow = handle->mapFromGlobal(widget->mapToGlobal(at));
    QTest::mousePress(handle, Qt::LeftButton, {}, inWindow);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow, 40);
}

void key(Qt::Key key) {
    if (onDesktop()) {
        xcb_keysym_t keysym = 0;
        if (key == Qt::Key_Shift) keysym = 0xffe1;   // the left Shift
        else if (key >= Qt::Key_A && key <= Qt::Key_Z) keysym = xcb_keysym_t('a' + (key - Qt::Key_A));
        else if (key >= Qt::Key_0 && key <= Qt::Key_9) keysym = xcb_keysym_t(key);
        else if (key == Qt::Key_Tab) keysym = 0xff09;
        else if (key == Qt::Key_Return) keysym = 0xff0d;
        const uint8_t code = keycodeOf(keysym);
        QVERIFY2(code, "no key code for the key");
        fakeInput(XCB_KEY_PRESS, code);
        fakeInput(XCB_KEY_RELEASE, code);
        return;
    }
    QWindow* window = QGuiApplication::focusWindow();
    QVERIFY2(window, "no window has the keyboard");
    QTest::keyClick(window, key);
}

}  // namespace userinput
