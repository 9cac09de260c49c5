#pragma once
// Small field helpers of the receiving entry window.
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <functional>

#include "services/WindowParts.h"

namespace fa::receiving_entry {

using parts::named;

using parts::dateBox;

// A footer box: right-aligned; a computed one is shown only, in bold.
inline QLineEdit* footerBox(const char* name, bool computed) {
    auto* box = named(new QLineEdit, name);
    box->setAlignment(Qt::AlignRight);
    if (computed) {
        box->setReadOnly(true);
        box->setEnabled(false);
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
        box->setStyleSheet(QStringLiteral("color: #000080;"));
    } else {
        box->setStyleSheet(QStringLiteral("color: #FF0000;"));
    }
    return box;
}

// Runs `action` for one key pressed in the field; the key goes no further.
class KeyAction : public QObject {
public:
    KeyAction(QWidget* field, QList<int> keys, std::function<void()> action)
        : QObject(field), m_keys(std::move(keys)), m_action(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        if (!m_keys.contains(static_cast<QKeyEvent*>(event)->key())) return false;
        m_action();
        return true;
    }

private:
    QList<int> m_keys;
    std::function<void()> m_action;
};

inline void onKey(QWidget* field, int key, std::function<void()> action) {
    field->installEventFilter(new KeyAction(field, {key}, std::move(action)));
}

inline void onEnter(QWidget* field, std::function<void()> action) {
    field->installEventFilter(new KeyAction(field, {Qt::Key_Return, Qt::Key_Enter}, std::move(action)));
}

// Runs `check` when the focus leaves the field for another field of the
// window (not when the window itself loses the focus).
class LeaveCheck : public QObject {
public:
    LeaveCheck(QWidget* field, std::function<void()> check) : QObject(field), m_check(std::move(check)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && why != Qt::MenuBarFocusReason)
                m_check();
        }
        return false;
    }

private:
    std::function<void()> m_check;
};

template <typename F>
void onLeave(QWidget* field, F check) {
    field->installEventFilter(new LeaveCheck(field, [check] { check(); }));
}

using parts::upperCaseAsTyped;

// Only digits, one "." and Backspace get through.
class NumbersOnly : public QObject {
public:
    explicit NumbersOnly(QLineEdit* box) : QObject(box), m_box(box) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
        const QChar c = typed.at(0);
        if (c.isDigit() && c.unicode() < 128) return false;
        if (c == QLatin1Char('.') && !m_box->text().contains(QLatin1Char('.'))) return false;
        return true;
    }

private:
    QLineEdit* m_box;
};

inline void numbersOnly(QLineEdit* box) { box->installEventFilter(new NumbersOnly(box)); }

}  // namespace fa::receiving_entry
