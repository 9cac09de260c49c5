#pragma once
#include <QString>

class QWidget;

namespace fa {

// Sends keystrokes to the field that has the focus and selects a text box's
// text; reached through the one shared instance gCommon().
class clsCommon {
public:
    // Sends the keys to the focused field. "{TAB}" (any case) moves the focus
    // on to the next field; other characters are typed as they stand. The
    // keys are handled before the call returns, whatever `wait` says.
    void Sendkeys(const QString& text, bool wait = false);
    void SelectAllText(QWidget* tb);
};

// The one shared instance.
clsCommon& gCommon();

}  // namespace fa
