#pragma once
#include <QPoint>
#include <Qt>

class QWidget;

// The mouse and keyboard as the user works them. On a desktop (X11) the
// input goes through the X server, as the mouse's and keyboard's own does
// (its test extension): the window manager sees a click first, makes the
// clicked window active and raises it, and only then hands the click on to
// the program. Offscreen, where there is no window manager, the clicked
// window is made active first in the same way, and the click and the keys go
// through the toolkit's window system layer.
namespace userinput {

bool onDesktop();

// A spot of `widget` (in its coordinates) that shows the widget itself, not
// a window in front of it; the widget's centre offscreen. An invalid point
// when no part of it can be seen.
QPoint visibleSpot(const QWidget* widget);

// A click of the left button at `at` of `widget` (its centre by default).
void click(QWidget* widget, QPoint at = QPoint(-1, -1));

// A key pressed and let go; on a desktop it goes to the window the window
// manager gave the keyboard to. Letters, digits, Shift, Tab and Return.
void key(Qt::Key key);

}  // namespace userinput
