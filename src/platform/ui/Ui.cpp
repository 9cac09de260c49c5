/*
 * Sends every message box, input box and modal dialog either to a real Qt widget or, while a
 * UiScript is alive, to that script. With a script, each call records what it would show and takes
 * the next queued item of its own kind. When that queue is empty, the call is counted as
 * unanswered. Without a script, the enums are mapped to Qt's, the active window stands in for a
 * missing parent, and the widget runs modally.
 */
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/ui/ScreenFit.h"

namespace fa::ui {

namespace {
// The newest live UiScript, or null. Each UiScript constructor pushes itself here, and its
// destructor pops back to m_previous.
UiScript* gScript = nullptr;

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Critical: return QMessageBox::Critical;
        case Icon::Question: return QMessageBox::Question;
        case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return QMessageBox::Ok;
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQt(Answer answer) {
    switch (answer) {
        case Answer::Ok: return QMessageBox::Ok;
        case Answer::Cancel: return QMessageBox::Cancel;
        case Answer::Yes: return QMessageBox::Yes;
        case Answer::No: return QMessageBox::No;
        case Answer::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::NoButton;
}

// The button Enter presses when the caller names none: the box's first.
Answer firstButton(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
        case Buttons::OkCancel: return Answer::Ok;
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return Answer::Yes;
        case Buttons::RetryCancel: return Answer::Retry;
    }
    return Answer::Ok;
}

// Maps exec()'s result back. Any code other than Yes, No, Retry or Cancel, Ok included, reads as
// Answer::Ok.
Answer fromQt(int button) {
    switch (button) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Retry: return Answer::Retry;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: return Answer::Ok;
    }
}

// A message box as wide as its title bar needs to show the title whole: the
// box sizes itself to its text (again whenever its layout changes), and a
// short text under a long title ("Saved." under "Asset Transfer") would leave
// the title cut. The text is given the room that makes up the difference, so
// the box's own sizing keeps it.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        // The box's text label, looked up by its object name. Without it or without a layout, the
        // box shows unchanged.
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label && layout()) {
            label->setWordWrap(false);   // as the box measures its text
            // The target width is the title bar's width, capped at half the width of the free
            // screen area.
            const int needed = std::min(titleBarWidth(*this), screenFreeArea(*this).width() / 2);
            // The buttons may span the text's column: widen it until the
            // whole layout is as wide as the title needs.
            for (int tries = 0; tries < 3; ++tries) {
                layout()->activate();
                // For example, needed 400 against a layout minimum of 310 gives shortBy 90, so the
                // label's minimum becomes its hint plus 90. The layout is measured again on the
                // next round because buttons sharing the column may absorb part of the extra
                // width, and at most three rounds are tried.
                const int shortBy = needed - layout()->totalMinimumSize().width();
                if (shortBy <= 0) break;
                label->setMinimumWidth(std::max(label->minimumWidth(), label->sizeHint().width()) + shortBy);
            }
        }
        QMessageBox::showEvent(event);
    }
};

// What closing a box without choosing answers.
Answer dismissed(Buttons buttons) {
    // A script returns this when no answer is queued: Ok for an Ok box, No for Yes/No, and Cancel
    // for every other box.
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        default: return Answer::Cancel;
    }
}
}  // namespace

// Scripts nest: the newest live one answers, and it must be destroyed before the one it saved.
UiScript::UiScript() : m_previous(gScript) { gScript = this; }
UiScript::~UiScript() { gScript = m_previous; }
UiScript* UiScript::active() { return gScript; }

UiScript& UiScript::answer(Answer a) { m_answers << a; return *this; }
UiScript& UiScript::answerInput(const QString& text) { m_inputs.append({true, text}); return *this; }
UiScript& UiScript::cancelInput() { m_inputs.append({false, QString()}); return *this; }
UiScript& UiScript::onModal(std::function<void(QDialog&)> action) { m_modals << std::move(action); return *this; }
// Counts queued answers, inputs and modal actions together, so zero means everything queued was
// used.
int UiScript::pending() const { return int(m_answers.size() + m_inputs.size() + m_modals.size()); }

QStringList UiScript::texts() const {
    QStringList result;
    for (const Message& m : m_messages) result << m.text;
    return result;
}

Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons, QWidget* parent,
               std::optional<Answer> defaultButton) {
    // Worked out before the branch so that the recorded message and the real box name the same
    // Enter button.
    const Answer enter = defaultButton.value_or(firstButton(buttons));
    if (gScript) {
        gScript->m_messages.append({text, title, icon, buttons, enter});
        // An Ok-only box is recorded but takes no queued answer and never counts as unanswered.
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (gScript->m_answers.isEmpty()) {
            // An empty queue adds one to unanswered and answers as if the box were closed without
            // a choice.
            ++gScript->m_unanswered;
            return dismissed(buttons);
        }
        // Answers are taken in call order whatever box asks, so a queued Yes given to an OkCancel
        // box comes back as Yes.
        return gScript->m_answers.takeFirst();
    }
    MessageBox box(toQt(icon), title, text, toQt(buttons), parent ? parent : QApplication::activeWindow());
    box.setDefaultButton(toQt(enter));
    return fromQt(box.exec());
}

void information(const QString& text, const QString& title, QWidget* parent) {
    message(text, title, Icon::Information, Buttons::Ok, parent);
}
void warning(const QString& text, const QString& title, QWidget* parent) {
    message(text, title, Icon::Warning, Buttons::Ok, parent);
}
void critical(const QString& text, const QString& title, QWidget* parent) {
    message(text, title, Icon::Critical, Buttons::Ok, parent);
}
bool question(const QString& text, const QString& title, Icon icon, QWidget* parent) {
    return message(text, title, icon, Buttons::YesNo, parent) == Answer::Yes;
}
bool questionDefaultNo(const QString& text, const QString& title, Icon icon, QWidget* parent) {
    return message(text, title, icon, Buttons::YesNo, parent, Answer::No) == Answer::Yes;
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok,
                 bool password, QWidget* parent) {
    if (gScript) {
        // Recorded as an OkCancel message with the prompt as its text; defaultText and password
        // are not recorded.
        gScript->m_messages.append({prompt, title, Icon::None, Buttons::OkCancel, Answer::Ok});
        if (gScript->m_inputs.isEmpty()) {
            ++gScript->m_unanswered;
            if (ok) *ok = false;
            return {};
        }
        // Inputs form their own queue, separate from answer(). A cancelled entry gives ok false
        // and an empty string.
        const auto [confirmed, text] = gScript->m_inputs.takeFirst();
        if (ok) *ok = confirmed;
        return confirmed ? text : QString();
    }
    bool accepted = false;
    const QString text = QInputDialog::getText(parent ? parent : QApplication::activeWindow(), title, prompt,
                                               password ? QLineEdit::Password : QLineEdit::Normal,
                                               defaultText, &accepted);
    if (ok) *ok = accepted;
    return accepted ? text : QString();
}

int execModal(QDialog& dialog) {
    if (gScript) {
        if (gScript->m_modals.isEmpty()) {
            ++gScript->m_unanswered;
            // With no queued action the dialog is rejected without being shown, so the caller gets
            // QDialog::Rejected.
            dialog.reject();
            return dialog.result();
        }
        auto action = gScript->m_modals.takeFirst();
        // Rejected is preset so that an action which neither accepts nor rejects still yields
        // Rejected.
        dialog.setResult(QDialog::Rejected);
        // Shown non-modally so the action works on a visible dialog; show() returns at once.
        dialog.show();
        action(dialog);
        // A dialog the action left open is hidden before its result is returned.
        if (dialog.isVisible()) dialog.hide();
        return dialog.result();
    }
    return dialog.exec();
}

}  // namespace fa::ui
