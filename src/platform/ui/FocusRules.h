#pragma once
#include <QList>
#include <QString>

class QWidget;

// How the focus moves through the windows of the program, the same way in
// every window. They are applied to every widget as it is made and shown
// (installed once for the application as it starts):
//
// - Tab (Shift+Tab) leaves a field in one press: a date box moves on instead
//   of going from month to day to year (the arrow keys and typing move inside
//   it), a multi-line box moves on instead of typing a tab character, and a
//   list or grid is left instead of going from cell to cell.
// - A window opens with the focus on its first field in its tab order (not on
//   a tab bar, a scroll area or a button), unless it put the focus somewhere
//   itself. A field the focus moves to comes into view in the scroll areas
//   around it.
// - A window that closes gives the focus back to the window it opened from
//   (a message box to the window that showed it, an entry window to the list
//   it was opened from), unless another window opened after it is still
//   there. A window opens from the window the user clicked or typed in to
//   open it, even where the toolkit does not count that window active yet,
//   else from the active window. Where the window manager makes the owner of
//   that window active instead, a moment later (or any other window, for a
//   window without owner, such as the receiving list), the focus is taken
//   back to it; and while no window of the program is active before that
//   window has become active, the window manager is asked again a few times
//   a second, for a short while (a request can go unanswered on a busy
//   machine). The user's first click or key in another window ends it, from
//   before that click or key is handled: a window the user clicked stays
//   active and in front, also where the window manager made it active before
//   handing the click on.
// - A field that is disabled while it holds the focus (itself or with the
//   frame around it) passes the focus on to the next field of its window,
//   once the handler that disabled it is over, unless that handler put the
//   focus somewhere itself; a Tab sent meanwhile (sendKeysLater) moves on
//   from the disabled field instead.
namespace fa::ui {

// Moves the focus from `from` to the next (or, backwards, the previous)
// control of its window that takes the focus by Tab: enabled and shown. A
// child window of the document area keeps the focus inside it. False when
// there is none.
bool moveFocus(QWidget* from, bool forward = true);

// The first field of `window` in its tab order: an entry field, a check box
// or option, a list or grid that takes the focus by Tab. Tab bars, scroll
// areas, buttons and boxes that only show a value are passed over. Null when
// the window has none.
QWidget* firstField(QWidget* window);

// Puts the controls of `container` in the tab order: those of `first` in
// that order, then the others that take the focus, as they were.
void setTabOrder(QWidget* container, const QList<QWidget*>& first);

// Brings a window of its own to the front: shown (restored when minimised),
// raised and made active. On a desktop the window manager makes it active a
// moment later; until it has (for a short while, as when the focus goes back
// to a window) it is asked again whenever no window of the program is
// active or the window manager made the window's owner active instead (any
// other window, for a window without owner), unless the user clicked or typed
// in another window or a new window opened meanwhile.
void bringToFront(QWidget& window);

// Types the keys into the window that holds the focus now (right after a
// window closed: the window the focus goes back to, active or not yet), once
// the event at hand has been dealt with: "{TAB}" (any case) moves the focus on from the
// field that then has the focus in that window (or that lost it by being
// disabled), other characters go into that field. Keys sent while a modal window stands over that window wait until it
// has gone; keys for a window that has closed are dropped.
void sendKeysLater(const QString& keys);
// The same for the window of `field`, the field the handler put the focus
// on: on a desktop that window may not be active yet when the keys go.
void sendKeysLater(const QString& keys, QWidget* field);

}  // namespace fa::ui
