#pragma once
#include <QString>

class QWidget;

namespace fa {

// Sends keystrokes to the field that has the focus and selects a text box's
// text; reached through the one shared instance gCommon().
class clsCommon {
public:
    // Sends the keys to the focused field, as typed keys are: they are handled
    // once the event at hand (the handler that sends them) is over, in the
    // window that has the focus now, whatever `wait` says. "{TAB}" (any case)
    // moves the focus on to the next field from wherever it then is; other
    // characters are typed as they stand.
    void Sendkeys(const QString& text, bool wait = false);
    void SelectAllText(QWidget* tb);
};

// The one shared instance.
clsCommon& gCommon();

}  // namespace fa
