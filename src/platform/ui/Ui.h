#pragma once
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

// Every message box, question, input box and modal window of the program goes
// through here, so that a test can script the user's answers and read back
// every message shown.
namespace fa::ui {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Message {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The button that Enter presses: the box's first button unless the
    // caller chose another.
    Answer defaultButton = Answer::Ok;
};

// The application title used where a box has no title of its own.
inline const QString kAppTitle = QStringLiteral("FixedAsset");

// `defaultButton` is the button Enter presses; without one it is the box's
// first button (Ok, Yes or Retry).
Answer message(const QString& text, const QString& title = kAppTitle, Icon icon = Icon::None,
               Buttons buttons = Buttons::Ok, QWidget* parent = nullptr, std::optional<Answer> defaultButton = {});
void information(const QString& text, const QString& title = kAppTitle, QWidget* parent = nullptr);
void warning(const QString& text, const QString& title = kAppTitle, QWidget* parent = nullptr);
void critical(const QString& text, const QString& title = kAppTitle, QWidget* parent = nullptr);
// A Yes/No question; true for Yes.
bool question(const QString& text, const QString& title = kAppTitle, Icon icon = Icon::Question,
              QWidget* parent = nullptr);
// A Yes/No question whose default button is No: Enter answers No.
bool questionDefaultNo(const QString& text, const QString& title = kAppTitle, Icon icon = Icon::Question,
                       QWidget* parent = nullptr);

// An input box; `ok` is false when the user cancelled. A password box hides
// what is typed.
QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {},
                 bool* ok = nullptr, bool password = false, QWidget* parent = nullptr);

// Shows a dialog modally and returns its result code.
int execModal(QDialog& dialog);

// A test's stand-in for the user. While one exists, nothing is shown: every
// message is recorded, questions and input boxes take the queued answers in
// order, and modal windows are handed to the queued actions, which may fill
// them in and accept them.
class UiScript {
public:
    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    UiScript& answer(Answer a);
    UiScript& answerInput(const QString& text);     // an input box, confirmed
    UiScript& cancelInput();                        // an input box, cancelled
    UiScript& onModal(std::function<void(QDialog&)> action);

    const QVector<Message>& messages() const { return m_messages; }
    Message lastMessage() const { return m_messages.isEmpty() ? Message{} : m_messages.last(); }
    QStringList texts() const;
    // Questions, input boxes and modal windows that found no queued answer.
    int unanswered() const { return m_unanswered; }
    // Answers queued but never used.
    int pending() const;

    static UiScript* active();

private:
    friend Answer message(const QString&, const QString&, Icon, Buttons, QWidget*, std::optional<Answer>);
    friend QString inputBox(const QString&, const QString&, const QString&, bool*, bool, QWidget*);
    friend int execModal(QDialog&);

    QVector<Message> m_messages;
    QVector<Answer> m_answers;
    QVector<std::pair<bool, QString>> m_inputs;
    QVector<std::function<void(QDialog&)>> m_modals;
    int m_unanswered = 0;
    UiScript* m_previous = nullptr;
};

}  // namespace fa::ui
