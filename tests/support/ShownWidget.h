#pragma once
#include <QApplication>
#include <QWidget>

// The first widget of class W that is shown, wherever it sits (a top-level
// window, a document window inside the main window, a dialog); null when none.
template <class W>
W* shownWidget() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
    return nullptr;
}
