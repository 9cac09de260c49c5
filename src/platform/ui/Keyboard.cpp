#include "platform/ui/Keyboard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QShortcutEvent>

#include "platform/ui/DateTyping.h"

namespace fa::ui {

namespace {

// The window a widget belongs to for the keyboard: the content of its
// document window inside the main window, or else its top-level window.
QWidget* keyboardWindow(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w); frame && frame->widget()) return frame->widget();
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
        if (w->isWindow()) return w;
    }
    return nullptr;
}

// The window the user works in: the one that holds the focus.
QWidget* activeKeyboardWindow() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) focus = QApplication::activeWindow();
    return focus ? keyboardWindow(focus) : nullptr;
}

bool belongsTo(QWidget* widget, QWidget* window) { return widget && keyboardWindow(widget) == window; }

// Whether a shortcut anchored at `anchor` is live where the focus is now.
bool contextHolds(Qt::ShortcutContext context, QWidget* anchor) {
    QWidget* focus = QApplication::focusWidget();
    switch (context) {
        case Qt::WidgetShortcut: return focus == anchor;
        case Qt::WidgetWithChildrenShortcut: return focus && (focus == anchor || anchor->isAncestorOf(focus));
        case Qt::WindowShortcut:
        case Qt::ApplicationShortcut: return true;
    }
    return false;
}

// The controls of the window that answer the keys: buttons and labels by
// their mnemonic, actions and shortcut objects by their keys; only those that
// are shown and enabled.
QList<QObject*> keyOwners(QWidget* window, const QKeySequence& keys) {
    QList<QObject*> owners;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (qobject_cast<QMenu*>(w) || !w->isVisible() || !belongsTo(w, window)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->isEnabled() && button->shortcut() == keys) owners << button;
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->buddy() && label->buddy()->isEnabled() && QKeySequence::mnemonic(label->text()) == keys)
                owners << label;
        }
        for (QAction* action : w->actions())
            if (action->isEnabled() && action->isVisible() && action->shortcuts().contains(keys) &&
                contextHolds(action->shortcutContext(), w) && !owners.contains(action))
                owners << action;
    }
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        auto* anchor = qobject_cast<QWidget*>(shortcut->parent());
        if (shortcut->isEnabled() && shortcut->keys().contains(keys) && anchor && anchor->isVisible() &&
            belongsTo(anchor, window) && contextHolds(shortcut->context(), anchor))
            owners << shortcut;
    }
    return owners;
}

// A button pressed by its keys while a cell of a grid or list is being typed:
// the cell is stored first, as a click on the button stores it. The focus
// goes from the cell's entry box back to its grid, where the clerk stays.
void pressAfterStoringTheCell(QAbstractButton& button) {
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus ? focus->parentWidget() : nullptr; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* grid = qobject_cast<QAbstractItemView*>(w)) {
            grid->setFocus(Qt::ShortcutFocusReason);
            break;
        }
    }
    if (!button.isDown()) button.animateClick();   // a key held down presses once
}

// What the owner does when its keys are pressed, as the toolkit does it when
// no other window claims them.
void activate(QObject* owner) {
    if (auto* button = qobject_cast<QAbstractButton*>(owner)) {
        pressAfterStoringTheCell(*button);
    } else if (auto* label = qobject_cast<QLabel*>(owner)) {
        QWidget* buddy = label->buddy();
        if (buddy->focusPolicy() != Qt::NoFocus) buddy->setFocus(Qt::ShortcutFocusReason);
        if (auto* button = qobject_cast<QAbstractButton*>(buddy)) button->animateClick();
    } else if (auto* action = qobject_cast<QAction*>(owner)) {
        action->trigger();
    } else if (auto* shortcut = qobject_cast<QShortcut*>(owner)) {
        emit shortcut->activated();
    }
}

// Several controls of one window share the keys: the focus goes to the next
// of them, and none acts.
void focusNextOf(const QList<QObject*>& owners) {
    QList<QWidget*> targets;
    for (QObject* owner : owners) {
        auto* target = qobject_cast<QWidget*>(owner);
        if (auto* label = qobject_cast<QLabel*>(owner)) target = label->buddy();
        if (target && target->focusPolicy() != Qt::NoFocus && !targets.contains(target)) targets << target;
    }
    if (targets.isEmpty()) return;
    const qsizetype at = targets.indexOf(QApplication::focusWidget());
    targets.at((at + 1) % targets.size())->setFocus(Qt::ShortcutFocusReason);
}

// Keys that the active window and another window both claim reach the
// toolkit as an ambiguous shortcut: the active window's own control takes them.
bool takeAmbiguousShortcut(const QShortcutEvent& event) {
    if (!event.isAmbiguous()) return false;
    QWidget* window = activeKeyboardWindow();
    if (!window) return false;
    const QList<QObject*> owners = keyOwners(window, event.key());
    if (owners.isEmpty()) return false;
    if (owners.size() == 1) activate(owners.first());
    else focusNextOf(owners);
    return true;
}

// A button's own mnemonic or shortcut, claimed by no other window.
bool pressButtonByItsKeys(QObject* receiver, const QShortcutEvent& event) {
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (!button || event.isAmbiguous() || button->shortcut() != event.key()) return false;
    pressAfterStoringTheCell(*button);
    return true;
}

// Enter on a focused push button presses it: a window that is no dialog
// would do nothing, and a dialog would press its default button instead.
bool pressFocusedButton(QObject* receiver, const QKeyEvent& key) {
    auto* button = qobject_cast<QPushButton*>(receiver);
    if (!button || !isEnterKey(key) || !button->isEnabled() || !button->isVisible()) return false;
    button->click();
    return true;
}

// Shift and Enter that a field left to its dialog: the dialog presses its
// default button on Enter alone (Return, or the keypad's Enter), so the key
// goes to it as that Enter. A box that types a line break on Shift and Enter
// keeps the key and never hands it on.
bool enterAtTheDialog(QObject* watched, QKeyEvent& key) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !isEnterKey(key) || !(key.modifiers() & Qt::ShiftModifier)) return false;
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    QKeyEvent enter(QEvent::KeyPress, keypad ? Qt::Key_Enter : Qt::Key_Return,
                    keypad ? Qt::KeypadModifier : Qt::NoModifier, key.text(), key.isAutoRepeat(), ushort(key.count()));
    QCoreApplication::sendEvent(dialog, &enter);
    key.setAccepted(enter.isAccepted());
    return true;
}

// A code or number box, named as the program names them (txtItemCode,
// txtSupplierID, txtDRNum, txtIVNum, txtUoMId), takes at most this many
// characters: what a code or number column takes (core's kCodeLength), an
// index entry on both backends. Typing or pasting more stops there.
constexpr int kCodeBoxLength = 100;

void limitCodeBox(QLineEdit& box) {
    static const QRegularExpression codeName(QStringLiteral("^txt\\w*(ID|Id|Code|Num|num|No|Number)(_\\d+|\\d*)$"));
    // A box whose window gave it a length of its own keeps it (32767 is the
    // toolkit's own, no limit).
    if (box.maxLength() == 32767 && codeName.match(box.objectName()).hasMatch())
        box.setMaxLength(kCodeBoxLength);
}

class KeyRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Polish:
                // A button is pressed by Enter from a field only when its
                // window made it the default. The button boxes of the
                // toolkit's own dialogs (printing, choosing a file) keep
                // their automatic default.
                if (auto* button = qobject_cast<QPushButton*>(watched);
                    button && !qobject_cast<QDialogButtonBox*>(button->parentWidget()))
                    button->setAutoDefault(false);
                if (auto* box = qobject_cast<QLineEdit*>(watched)) limitCodeBox(*box);
                return false;
            case QEvent::KeyPress: {
                auto& key = *static_cast<QKeyEvent*>(event);
                return pressFocusedButton(watched, key) || enterAtTheDialog(watched, key);
            }
            case QEvent::Shortcut: {
                const auto& shortcut = *static_cast<QShortcutEvent*>(event);
                return takeAmbiguousShortcut(shortcut) || pressButtonByItsKeys(watched, shortcut);
            }
            default: return false;
        }
    }
};

class EscapeKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == parent() && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
    }
};

void installKeyRules() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new KeyRules(app));
    // Installed after, so it comes first: a shortcut or a key that ends the
    // typing of a date finds the date landed (or refused) before a button acts.
    installDateTyping(*app);
}
// On the application as soon as it exists: the program's and every test's.
Q_COREAPP_STARTUP_FUNCTION(installKeyRules)

}  // namespace

bool isEnterKey(const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    return (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

bool isEnterPress(const QEvent& event) {
    return event.type() == QEvent::KeyPress && isEnterKey(static_cast<const QKeyEvent&>(event));
}

bool isLineBreakPress(const QEvent& event) {
    return isEnterPress(event) && (static_cast<const QKeyEvent&>(event).modifiers() & Qt::ShiftModifier);
}

void keepOpenOnEscape(QDialog& dialog) { dialog.installEventFilter(new EscapeKeeper(&dialog)); }

}  // namespace fa::ui
