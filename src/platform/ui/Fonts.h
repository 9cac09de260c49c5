#pragma once
#include <QFont>
#include <QString>

namespace fa::ui {

// The program's windows and prints are laid out for the faces they name
// (Arial, Times New Roman, Courier New, and the sans faces Segoe UI, Tahoma
// and MS Sans Serif); widths in twips hold their text in those faces. Where
// a named face is not installed, a face of the same widths draws it: the
// Liberation faces (Debian's fonts-liberation), whose letters and figures
// are as wide as Arial's, Times New Roman's and Courier New's. The sans faces
// have no free twin; their figures are as wide as Arial's, so Liberation
// Sans draws them too.
//
// When the application starts (the program, and every test and benchmark
// that links the library), these stand-ins are set for every font the
// windows ask for, and the windows' own font becomes MS Sans Serif 8.25
// points, the face the forms are laid out for, drawn by Liberation Sans:
// the same on every desktop, whatever font the desktop would give.

// The installed family that draws `family`: the family itself when it is
// installed, else its stand-in when that is installed; empty when neither
// is. The report engine draws the faces a report file names through it.
QString drawingFamily(const QString& family);

// `font` as every print draws it (the report engine on the viewer, a printer
// and a PDF; the property tag): letter by letter, with no letters joined into
// one ligature glyph ("fi", "fl", "ff", "ffi", "ffl" in DejaVu Sans), so the
// words of a PDF are found and copied as typed. Kerning stays as the font
// has it, and a text is as wide as before but for those pairs, which take
// the width of their letters.
QFont printFont(QFont font);

// The windows' font: family and size in points.
inline constexpr const char* kWindowFontFamily = "MS Sans Serif";
inline constexpr double kWindowFontPoints = 8.25;

}  // namespace fa::ui
