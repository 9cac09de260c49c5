#pragma once

class QWidget;

// How the entry fields of the windows behave, installed by each window on the
// fields that have the behaviour.
namespace fa {

// Entering the field selects its text and turns it light yellow; leaving it
// gives it the window background colour again.
void installFocusColours(QWidget* field);

// Enter (or Return) in the field moves the focus on to the next field, as Tab
// does; the key itself goes no further.
void installEnterMovesOn(QWidget* field);

// Every apostrophe typed anywhere in the window arrives as a backquote.
void installBackquoteRule(QWidget* window);

// Focus colours and Enter moving on, on every one-line entry field of the
// window: line edits, spin and date boxes, editable combo boxes.
void installEntryBehaviour(QWidget* window);

// Moves the focus from `from` to the next field that takes the focus by Tab,
// in the window's tab order.
void moveFocusOn(QWidget* from);

}  // namespace fa
