#pragma once

class QDialog;
class QEvent;
class QKeyEvent;

// The keyboard rules every window of the program shares. They sit on the
// application itself (installed when it starts, in the program and in every
// test alike), so that no window has to repeat them:
//
// - Enter on a focused push button presses it, in every window
//   (a dialog or not).
// - Enter in a field does what the field's window does with it, and presses no
//   button unless the window made that button its default (setDefault), as
//   the message and input boxes do; Shift and Enter presses it as well. The
//   dialogs' automatic default (their first push button, or the last one that
//   held the focus) is off, except in the button boxes of the toolkit's own
//   dialogs (printing, choosing a file).
// - A button pressed by its mnemonic or shortcut while a cell of a grid is
//   being typed stores the cell first, as a click on the button does; the
//   focus stays in the grid.
// - A shortcut or mnemonic that the active window and another window (the main
//   window's menus) both claim goes to the active window's own control: one
//   such control acts; several take the focus in turn, as a mnemonic shared
//   within one window does. The active window is the document window (MDI
//   child) or top-level window that holds the focus.
// - A date box takes a date as DateTyping.h describes.
// - A code or number box (txtItemCode, txtSupplierID, txtDRNum...) takes at
//   most 100 characters, what a code column takes.
namespace fa::ui {

// Enter or Return (the keypad's Enter included), alone or with Shift: Shift
// and Enter does what Enter does. With Ctrl or Alt it is another key.
bool isEnterKey(const QKeyEvent& key);
// A key press of Enter or Return as isEnterKey takes them; any other event is not.
bool isEnterPress(const QEvent& event);
// A key press of Shift and Enter: in a box of several lines whose window
// lets it, it types a line break instead of doing what Enter does.
bool isLineBreakPress(const QEvent& event);

// Escape that reaches the dialog itself (no field or window inside took it)
// no longer closes the dialog; its close box and its own buttons still do.
void keepOpenOnEscape(QDialog& dialog);

}  // namespace fa::ui
