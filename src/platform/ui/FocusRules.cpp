#include "platform/ui/FocusRules.h"
#include "platform/ui/Taskbar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QTextEdit>
#include <QVector>
#include <algorithm>
#include <chrono>
#include <utility>

namespace fa::ui {

namespace {

// The part of the focus chain Tab moves in: the window, or the child window
// of the document area the widget lies in.
QWidget* focusScope(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || p->windowType() == Qt::SubWindow) return p;
    return w;
}

bool takesTabFocus(const QWidget* w, const QWidget* scope) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isEnabled() &&
           w->isVisibleTo(scope) && scope->isAncestorOf(w);
}

bool showsValueOnly(const QWidget* w) {
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) return line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w)) return text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->isReadOnly();
    return false;
}

// A control the user enters or chooses something in.
bool isField(const QWidget* w) {
    if (qobject_cast<const QTabBar*>(w) || showsValueOnly(w)) return false;
    if (qobject_cast<const QAbstractButton*>(w))
        return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
    // A scroll area or the document area holds fields; it is none itself.
    if (qobject_cast<const QAbstractScrollArea*>(w))
        return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
               qobject_cast<const QPlainTextEdit*>(w);
    return true;
}

bool inPopup(const QWidget* w) { return w->window()->windowType() == Qt::Popup; }

// The window the user works in with `w`: its own, or for a menu or drop-down
// the window it dropped from.
const QWidget* workWindow(const QWidget* w) {
    const QWidget* window = w->window();
    while (window->windowType() == Qt::Popup && window->parentWidget()) window = window->parentWidget()->window();
    return window;
}

// The windows that take the focus: main windows, dialogs, tool windows (not
// menus, drop-downs and tips).
bool isFocusWindow(const QWidget* w) {
    if (!w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

bool isTabKey(const QKeyEvent* key) {
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool isBacktab(const QKeyEvent* key) {
    return key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
}

// Whether a modal window (another than `window`) stands over the window.
bool blockedByModal(const QWidget* window) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != window && !modal->isAncestorOf(window);
}

// The window the focus goes back to after a window over it closed. On a
// desktop the window manager makes it active a moment later, and may make
// the window that owns it active instead (the main window under a window of
// its own): for a short while such an activation is undone, unless it is the
// user's. The request to the window manager may also go unanswered, or be
// answered while the toolkit still counts the window blocked by the closed
// one and passes its focus over, leaving no window active (seen on a busy
// machine): until the window has become active it is asked again, a few
// times a second, within that while, whenever none is.
//
// It all ends at the user's first click or key in another window (stop()),
// before that click or key is handled: the window the user chose stays in
// front and gets the keys. On a desktop the window manager makes a clicked
// window active before it hands the click on to the program, so another
// window's activation is undone only once no click has come with it: none
// held down as it became active, and none arrived a moment after.
class FocusReturn : public QObject {
public:
    FocusReturn() {
        m_recheck.setSingleShot(true);
        m_recheck.setInterval(kRecheck);
        connect(&m_recheck, &QTimer::timeout, this, [this] { recheck(); });
        m_inDoubt.setSingleShot(true);
        m_inDoubt.setInterval(kClickArrives);
        connect(&m_inDoubt, &QTimer::timeout, this, [this] { undoUnlessChosen(); });
    }

    void start(QWidget* window) {
        m_window = window;
        m_until.setRemainingTime(kSettle);
        m_undone = 0;
        m_arrived = false;
        m_inDoubt.stop();
        requestActivation(window);
        m_recheck.start();
    }

    void stop() {
        m_window = nullptr;
        m_recheck.stop();
        m_inDoubt.stop();
    }

    // The window the focus is going back to; null when none is.
    QWidget* window() const {
        if (!m_window || m_until.hasExpired() || !m_window->isVisible()) return nullptr;
        return m_window;
    }

    // `other` became active while the focus was going back elsewhere.
    void activated(QWidget* other) {
        QWidget* back = window();
        if (!back) return;
        if (other == back) {
            m_arrived = true;
            m_inDoubt.stop();
            return;
        }
        if (!comesOver(other, back)) return;
        // A button held down: the user is clicking the window it went to.
        if (mouseButtonHeld()) stop();
        else m_inDoubt.start();
    }

private:
    // Asks again while the window has not become active and no window of
    // the program is: the request went unanswered, the focus went nowhere
    // (or the window has the focus already, and only the toolkit missed it).
    // Another window of the program made active meanwhile is left as it is
    // (its owner's activation is undone above); a modal window over it takes
    // the focus itself, which comes back once that window closes.
    void recheck() {
        QWidget* back = window();
        if (!back || m_arrived) return;
        QWidget* active = QApplication::activeWindow();
        if (active == back) {
            m_arrived = true;
            return;
        }
        if (!blockedByModal(back)) {
            if (!active && !noteFocusAlreadyGiven(*back)) requestActivation(back);
            // The request went to the window manager while it still counted
            // the other window active (on a busy machine), and was lost.
            else if (active && comesOver(active, back) && !m_inDoubt.isActive()) undoUnlessChosen();
        }
        m_recheck.start();
    }

    // The window that came over the window the focus goes back to is still
    // active, and no click or key of the user's has chosen it: the window
    // is asked for again. A button still held down is a click the window
    // manager has not handed on yet: it is waited for.
    void undoUnlessChosen() {
        QWidget* back = window();
        QWidget* active = QApplication::activeWindow();
        if (!back || !active || !comesOver(active, back) || blockedByModal(back) || m_undone >= kMaxUndone) return;
        if (mouseButtonHeld()) {
            m_inDoubt.start();
            return;
        }
        ++m_undone;
        requestActivation(back);
    }

    // A window kept out of the taskbar is one the window manager does not
    // give the focus back to when a window over it closes: it gives it to
    // another window, and only a request of its own brings it back.
    static void requestActivation(QWidget* window) {
        if (!activateThroughWindowManager(*window)) window->activateWindow();
    }

    static bool owns(const QWidget* owner, const QWidget* window) {
        for (const QWidget* p = window->parentWidget(); p; p = p->parentWidget())
            if (p == owner) return true;
        return false;
    }

    // Whether `other`, made active by the window manager, took the place of
    // `window`: its owner, which the window manager falls back to; or any
    // window, where `window` is a window of its own without owner (the
    // receiving list), which the window manager never falls back to (it
    // gives the focus to the main window instead, and leaves the list behind
    // it).
    static bool comesOver(const QWidget* other, const QWidget* window) {
        return other != window && (owns(other, window) || !window->parentWidget());
    }

    static constexpr std::chrono::milliseconds kSettle{2000};
    static constexpr std::chrono::milliseconds kRecheck{200};
    // How long a click that made a window active may take to reach the
    // program after the activation (the window manager handles it first).
    static constexpr std::chrono::milliseconds kClickArrives{250};
    static constexpr int kMaxUndone = 3;
    QPointer<QWidget> m_window;
    QDeadlineTimer m_until;
    QTimer m_recheck;
    QTimer m_inDoubt;
    int m_undone = 0;
    bool m_arrived = false;
};

FocusReturn& focusReturn() {
    static auto* r = new FocusReturn;
    return *r;
}

// What waits until the handler at hand is over: keys sent through
// sendKeysLater, each with the window it was meant for, and fields that were
// disabled while they held the focus.
class AfterHandler : public QObject {
public:
    void addKeys(QWidget* window, const QString& keys) {
        m_pending.append(Pending{window, keys});
        postRun();
    }

    // The focus field was disabled: once the handler is over, the focus moves
    // on from it, unless the handler has put the focus somewhere itself. A
    // Tab sent meanwhile moves on from it instead, once.
    void focusLost(QWidget* field) {
        m_lost.removeIf([field](const QPointer<QWidget>& f) { return !f || f->window() == field->window(); });
        m_lost.append(field);
        postRun();
    }

    // Called when a window has gone: what waited for a modal window may now go.
    void resume() {
        if (!m_pending.isEmpty() || !m_lost.isEmpty()) postRun();
    }

private:
    struct Pending {
        QPointer<QWidget> window;
        QString keys;
    };

    void postRun() {
        if (m_posted) return;
        m_posted = true;
        QMetaObject::invokeMethod(this, [this] { run(); }, Qt::QueuedConnection);
    }

    void run() {
        m_posted = false;
        while (!m_pending.isEmpty()) {
            if (!m_pending.first().window) {
                m_pending.removeFirst();
                continue;
            }
            if (blockedByModal(m_pending.first().window)) return;
            const Pending next = m_pending.takeFirst();
            type(next.window, next.keys);
        }
        const QVector<QPointer<QWidget>> lost = std::exchange(m_lost, {});
        for (QWidget* field : lost) {
            if (!field) continue;
            if (blockedByModal(field->window())) m_lost.append(field);
            else if (!field->window()->focusWidget()) moveFocus(field, true);
        }
    }

    // Where the focus is in the window, or the field that lost it there.
    QWidget* focusOf(QWidget* window) {
        if (QWidget* focused = window->focusWidget()) return focused;
        for (QWidget* field : std::as_const(m_lost))
            if (field && field->window() == window) return field;
        return nullptr;
    }

    void type(QWidget* window, const QString& keys) {
        static const QString kTab = QStringLiteral("{TAB}");
        for (qsizetype i = 0; i < keys.size();) {
            QWidget* focused = focusOf(window);
            if (keys.mid(i, kTab.size()).compare(kTab, Qt::CaseInsensitive) == 0) {
                moveFocus(focused, true);
                i += kTab.size();
                continue;
            }
            if (focused && focused->isEnabled()) {
                const QString ch(keys.at(i));
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
                QCoreApplication::sendEvent(focused, &press);
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, ch);
                QCoreApplication::sendEvent(focused, &release);
            }
            ++i;
        }
    }

    QVector<Pending> m_pending;
    QVector<QPointer<QWidget>> m_lost;
    bool m_posted = false;
};

AfterHandler& afterHandler() {
    static auto* waiting = new AfterHandler;
    return *waiting;
}

// The rules, watching every widget of the application.
class FocusRules : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Polish:
            case QEvent::KeyPress:
            case QEvent::Show:
            case QEvent::ShowToParent:
            case QEvent::Hide:
            case QEvent::FocusOut:
            case QEvent::WindowActivate:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonDblClick: break;
            default: return false;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: noteInput(w); break;
            default: break;
        }
        // A click or key of the user's in another window is the user's
        // choice of window: nothing is brought forward over it, from before
        // the click or key is handled.
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonDblClick:
                if (event->spontaneous() && focusReturn().window() && workWindow(w) != focusReturn().window())
                    focusReturn().stop();
                break;
            default: break;
        }
        switch (event->type()) {
            case QEvent::Polish: polish(w); break;
            case QEvent::KeyPress: return dateBoxTab(w, static_cast<QKeyEvent*>(event));
            case QEvent::Show:
                // A child window of the document area is made active as it
                // shows: its content has loaded by now.
                if (auto* frame = qobject_cast<QMdiSubWindow*>(w); frame && frame->widget())
                    giveFirstFocus(frame->widget());
                break;
            case QEvent::ShowToParent:
                // Sent once the window has shown and loaded, before the
                // window system makes it active.
                if (isFocusWindow(w)) opened(w);
                break;
            case QEvent::Hide:
                if (isFocusWindow(w)) closed(w);
                break;
            case QEvent::WindowActivate:
                if (isFocusWindow(w)) focusReturn().activated(w);
                break;
            case QEvent::FocusOut:
                // The focus field went with a frame (or itself) being disabled.
                if (!w->isEnabled() && static_cast<QFocusEvent*>(event)->reason() == Qt::OtherFocusReason)
                    afterHandler().focusLost(w);
                break;
            default: break;
        }
        return false;
    }

private:
    struct Opened {
        QPointer<QWidget> window;
        QPointer<QWidget> opener;
    };

    static void polish(QWidget* w) {
        if (auto* text = qobject_cast<QTextEdit*>(w)) text->setTabChangesFocus(true);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->setTabChangesFocus(true);
        else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !inPopup(view))
            view->setTabKeyNavigation(false);
    }

    static bool dateBoxTab(QWidget* w, QKeyEvent* key) {
        if (!qobject_cast<QDateTimeEdit*>(w) || !isTabKey(key)) return false;
        moveFocus(w, !isBacktab(key));
        return true;
    }

    static void giveFirstFocus(QWidget* window) {
        if (window->focusWidget()) return;
        if (QWidget* first = firstField(window)) first->setFocus(Qt::OtherFocusReason);
    }

    // The window the user clicked or typed in, while the handler of that
    // click or key runs (the window system sends the input to the window it
    // goes to, also before the toolkit hears that it became active).
    void noteInput(QWidget* w) {
        QWidget* window = w->window();
        m_inputWindow = isFocusWindow(window) ? window : nullptr;
        if (m_inputPosted) return;
        m_inputPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_inputPosted = false;
                m_inputWindow = nullptr;
            },
            Qt::QueuedConnection);
    }

    // The window opens from the window the focus is going back to when the
    // window manager has not made it active yet, else from the window whose
    // click or key opens it, else from the active window. On a desktop a
    // window clicked a moment after another became active may not count
    // active yet: the window opens from the one the user is in all the same.
    void opened(QWidget* window) {
        forget(window);
        QWidget* from = focusReturn().window();
        if (!from && m_inputWindow && m_inputWindow->isVisible()) from = m_inputWindow;
        if (!from) from = QApplication::activeWindow();
        focusReturn().stop();
        m_opened.append(Opened{window, from != window ? from : nullptr});
        giveFirstFocus(window);
    }

    // The window that was active when this one opened becomes active again,
    // unless a window opened after this one is still shown.
    void closed(QWidget* window) {
        QPointer<QWidget> opener;
        bool seen = false;
        bool laterShown = false;
        for (const Opened& o : std::as_const(m_opened)) {
            if (o.window == window) {
                seen = true;
                opener = o.opener;
            } else if (seen && o.window && o.window->isVisible()) {
                laterShown = true;
            }
        }
        forget(window);
        if (!laterShown && opener && opener->isVisible() && !blockedByModal(opener)) focusReturn().start(opener);
        afterHandler().resume();
    }

    void forget(QWidget* window) {
        m_opened.removeIf([window](const Opened& o) { return !o.window || o.window == window; });
    }

    QVector<Opened> m_opened;
    QPointer<QWidget> m_inputWindow;
    bool m_inputPosted = false;
};

// Only an application with windows has a focus to move.
void installFocusRules() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) app->installEventFilter(new FocusRules(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFocusRules)

bool moveFocus(QWidget* from, bool forward) {
    if (!from) return false;
    QWidget* scope = focusScope(from);
    QWidget* next = from;
    // The focus chain is a ring; once round it is enough.
    for (int steps = 0; steps < 10000; ++steps) {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        if (!next || next == from) return false;
        if (takesTabFocus(next, scope)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // The field comes into view in the scroll areas around it.
            for (QWidget* p = next->parentWidget(); p && p != scope; p = p->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(next);
            return true;
        }
    }
    return false;
}

QWidget* firstField(QWidget* window) {
    if (!window) return nullptr;
    QWidget* scope = focusScope(window);
    QWidget* w = window;
    for (int steps = 0; steps < 10000; ++steps) {
        w = w->nextInFocusChain();
        if (!w || w == window) return nullptr;
        if (window->isAncestorOf(w) && takesTabFocus(w, scope) && isField(w)) return w;
    }
    return nullptr;
}

void setTabOrder(QWidget* container, const QList<QWidget*>& first) {
    if (first.isEmpty()) return;
    QList<QWidget*> order = first;
    const auto inOrder = [&order](const QWidget* w) {
        return std::any_of(order.cbegin(), order.cend(), [w](const QWidget* o) { return o == w || o->isAncestorOf(w); });
    };
    QWidget* start = first.first();
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain())
        if (container->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy() && !inOrder(w)) order << w;
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void bringToFront(QWidget& window) {
    if (window.isMinimized()) window.showNormal();
    window.show();
    window.raise();
    focusReturn().start(&window);
}

void sendKeysLater(const QString& keys) {
    // Right after a window closed, the window under it may not be active yet
    // (or another one may be, for a moment): the keys are for the window the
    // focus goes back to, at the field its handler put the focus on.
    QWidget* window = focusReturn().window();
    if (!window) {
        QWidget* focused = QApplication::focusWidget();
        window = focused ? focused->window() : QApplication::activeWindow();
    }
    if (window) afterHandler().addKeys(window, keys);
}

void sendKeysLater(const QString& keys, QWidget* field) {
    if (!field) return sendKeysLater(keys);
    afterHandler().addKeys(field->window(), keys);
}

}  // namespace fa::ui
