#pragma once

class QWidget;

namespace fa::ui {

// Keeps a window of its own out of the desktop's taskbar, each time it is
// shown: on X11 the window manager's skip-taskbar state, set on the window
// before it is mapped. Elsewhere (offscreen) it changes nothing.
void keepOffTaskbar(QWidget& window);

}  // namespace fa::ui
