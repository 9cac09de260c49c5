#pragma once

class QWidget;

namespace fa::ui {

// Keeps a window of its own out of the desktop's taskbar, each time it is
// shown: on X11 the window manager's skip-taskbar state, set on the window
// before it is mapped. Elsewhere (offscreen) it changes nothing.
void keepOffTaskbar(QWidget& window);

// Asks the window manager to make a window kept out of the taskbar active,
// whichever window the toolkit believes holds the focus: while a window it
// owns closes, the toolkit would set the focus itself, and the window
// manager, which never gives the focus back to such a window, would give it
// to another one after. False (nothing asked) for any other window, and
// where there is no window manager to ask (offscreen).
bool activateThroughWindowManager(QWidget& window);

// Where the window system has already given the keyboard focus to `window`
// but the toolkit has not taken note (its focus event came while a modal
// window it had just closed still stood over it, and was passed over), the
// focus event is delivered to the window again: asking the window manager
// once more would change nothing. True when so; false elsewhere (and
// offscreen).
bool noteFocusAlreadyGiven(const QWidget& window);

// Whether a mouse button is held down now, as the window system has it: on
// a desktop a click the window manager takes first (to make the clicked
// window active) reaches the program only after the window has become
// active. False where no window system tells (offscreen).
bool mouseButtonHeld();

}  // namespace fa::ui
