#pragma once
#include <QSize>

class QWidget;

namespace fa::ui {

// Room a window's frame (title bar and borders) takes around its content.
inline constexpr QSize kFrameAllowance{16, 40};

// The size of a window's content on a screen whose free area (the screen
// less its panels) is `freeArea`: what the window wants, cut so that the
// window with its frame fits.
QSize fittedSize(const QSize& wanted, const QSize& freeArea);

// The same on the window's own screen (the primary screen before it is shown).
QSize fittedToScreen(const QWidget& window, const QSize& wanted);

// Makes `window` a scrolled view of its controls: the returned widget takes
// the window's layout and controls, and when the window is smaller than they
// need (a small screen) the user scrolls to the rest.
QWidget* scrolledContent(QWidget& window);

}  // namespace fa::ui
