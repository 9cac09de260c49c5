#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

#include "platform/ui/Ui.h"

class QCheckBox;
class QDateEdit;
class QDialog;
class QEvent;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the report dialogs share: how they read the date texts their openers
// hand them, the picker's limits, the parts their windows are built of, and
// the one dialog object each keeps for the run.
namespace fa::reportdialogs {

// The date of a text an opener set ("MM/dd/yyyy", "mm/dd/yy", the stored
// form, each with or without a time); invalid when it is not a date.
QDate dateOf(const QString& text);
// The workstation's current date and time as text.
QString nowText();
// The server date read at start-up (gCurrentDate); invalid when not known.
QDate startupServerDate();
// No picker goes past the server date read at start-up, when it is known.
void capAtStartupServerDate(std::initializer_list<QDateEdit*> pickers);

// A report dialog's window: its name, its caption, a fixed size, and a
// close box or none.
void setUpDialogWindow(QDialog* dialog, const char* name, const QString& caption, bool closeBox);
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);
QLabel* namedLabel(QWidget* parent, const char* name, const QString& text);
// The account fields of the account reports, made in this order: the code
// box "txtAccountCode", its look-up button "cmdAccount" ("...", 28 wide, never
// the default button) and the read-only name box "txtAccount".
struct AccountFields {
    QLineEdit* code;
    QPushButton* button;
    QLineEdit* name;
};
AccountFields accountFields(QWidget* dialog);
// "&PRINT" and "&CLOSE" ("cmdPrint", "cmdClose"), neither a default button.
struct PrintClose {
    QPushButton* print;
    QPushButton* close;
};
PrintClose printCloseButtons(QWidget* dialog);
// The buttons' row: both at the right.
QHBoxLayout* printCloseRow(const PrintClose& buttons);
// A date picker with its calendar drop-down.
QDateEdit* datePicker(QWidget* parent, const char* name, const QString& format);
// The "&Export to Excel" tick of the dialogs that offer the export.
QCheckBox* exportTick(QWidget* parent);
// A note in red that wraps.
QLabel* redNote(const QString& text, QWidget* parent);
// The "Messages" frame of the date dialogs: what the dates decide.
QGroupBox* dateNoteFrame(QWidget* parent);
// The date dialogs' layout: the dates above the messages, the options
// beside both; the window keeps the size its contents need.
void layOutBesideOptions(QDialog* dialog, QWidget* dates, QWidget* messages, QWidget* options);

// The account button of the report dialogs. A code the register knows
// fills the code box and the account name at once and `filled(true)` runs;
// any other opens the account list on it, where a choice fills both,
// `filled(false)` runs and the input moves on from the code box, and no
// choice says "No account code selected." and leaves the focus on the code.
// A failure shows its message.
void lookUpAccountCode(QWidget* dialog, QLineEdit* code, QLineEdit* name, const std::function<void(bool found)>& filled);

// The start after the end is refused with the dialogs' message; true when
// it was.
bool refusedStartAfterEnd(QWidget* parent, const QDateEdit* start, const QDateEdit* end);

// The one dialog object of a kind for the run, whose values outlive its
// window: the window is made (and loaded) at the first touch, shown modally
// and dropped after each showing.
template <typename Dialog, typename Window>
class SharedDialog {
public:
    static Dialog& instance() {
        std::unique_ptr<Dialog>& dialog = slot();
        if (!dialog) dialog = std::make_unique<Dialog>();
        return *dialog;
    }
    // Drops the dialog: the next use starts from a new one.
    static void release() { slot().reset(); }

    // The window, created (and loaded) at the first touch.
    Window& window() {
        if (!m_window) m_window = std::make_unique<Window>(static_cast<Dialog&>(*this));
        return *m_window;
    }

protected:
    // Shows the window modally; it is gone afterwards.
    void showWindow() {
        ui::execModal(window());
        m_window.reset();
    }

private:
    static std::unique_ptr<Dialog>& slot() {
        static std::unique_ptr<Dialog> dialog;
        return dialog;
    }

    std::unique_ptr<Window> m_window;
};

}  // namespace fa::reportdialogs
