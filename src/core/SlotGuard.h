#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace fa {

// Runs a step of a window's slot (a load, a refresh, a search, an action)
// so that no error leaves the slot, where it would end the program with
// every window and any unsaved entry: an error stops the step and is shown
// in an error box with its clear text (errorText), over `window`, titled
// `title` (the application's title when empty). The window stays as the
// step left it. Answers whether the step ran through.
bool guarded(QWidget* window, const std::function<void()>& step, const QString& title = {});

}  // namespace fa
