#pragma once

class QCoreApplication;

// How a date is typed into a date box, the same in every window. The rule
// sits on the application (installed with the keyboard rules), for every
// date box whose display format is made of a month ("MM"), a day ("dd") and a
// four-digit year ("yyyy"), or some of them, between separators:
//
// - A click on a part of the box (its month, day or year) selects that part,
//   so that digits typed replace it; the arrow keys still step the date when
//   nothing is being typed.
// - Digits typed go into the part selected (or the one the cursor is in) and
//   replace it; a part is done once it holds all its digits or no further
//   digit could make it a month or day ("4" as a month), and the digits go on
//   into the next part. Backspace or Delete empties the part, a separator or
//   Left/Right/Home/End moves to another part.
// - The box shows what was typed, as typed, even a day the month does not
//   have ("02/31/2025"): nothing is put right or clipped on the way. Where the
//   text shows a real date the box's date follows it, without telling the
//   window: a window hears of the date once, when the typing is over, so a
//   rule it keeps on the finished date (a required date not before today) is
//   applied to that date, never to the dates passed on the way.
// - The typing is over when the clerk leaves the box (Tab, a click on another
//   field or on a button, a shortcut or Alt key), presses Enter, or steps the
//   date (the arrow keys, the box's buttons, its calendar). Then the date lands
//   as typed, or the box says why it does not ("02/31/2025 is not a valid
//   date.", "The date must not be later than 12/16/2026.", the box's own
//   earliest and latest days) and the clerk stays in the box with the text
//   typed; the click, key or shortcut that ended the typing does nothing. A
//   day the month does not have is also said as soon as the year finishes it.
//   A part the box does not show (the day of a "MM/yyyy" box) follows the
//   parts typed, within the month and the box's days.
// - A window that closes or hides the box while a date is typed drops what
//   was typed.
namespace fa::ui {

// Installs the rule on the application; the keyboard rules do it as the
// application starts, so that it comes before them.
void installDateTyping(QCoreApplication& app);

}  // namespace fa::ui
