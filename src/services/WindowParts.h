#pragma once
#include <QColor>
#include <QString>
#include <QStyle>

#include <functional>
#include <initializer_list>
#include <span>

class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QWidget;

namespace fa::ui {
class EntryGrid;
}

namespace fa::parts {

// The small pieces the document lists and entry windows are built from, so
// that every window draws its toolbar, legend and date boxes the same way.

// Gives a widget its object name and answers it.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A line box that shows a value and takes no typing; a disabled one.
QLineEdit* readOnlyBox(const char* name);
QLineEdit* disabledBox(const char* name);

// The "..." button beside a code box that opens its list, `width` wide.
QPushButton* lookUpButton(const char* name, int width);

// A date box "MM/dd/yyyy" with a calendar drop-down.
QDateEdit* dateBox(const char* name);

// Letters typed into the box arrive in upper case, the cursor where it was
// (only while `when` holds, when one is given).
void upperCaseAsTyped(QLineEdit* box, std::function<bool()> when = {});

// A heading line of a window: bold, four points larger than its text.
QLabel* boldHeading(const QString& text, const char* name);

// One toolbar button: its key (the action's object name), caption and icon.
struct ToolButton {
    const char* key;
    const char* caption;
    QStyle::StandardPixmap icon;
};

// The buttons of a document list: New, Edit, Print, Cancel, Refresh, Post,
// Close, keyed "NEW" ... "CLOSE".
extern const std::span<const ToolButton> kDocumentButtons;

enum class Separators { None, BetweenButtons };

// The window's toolbar "Toolbar1": text under icon, one action per button
// (icons from the window's style); a click hands the button's key to
// `clicked`, which lives as long as `window`.
QToolBar* toolbar(QWidget* window, std::span<const ToolButton> buttons,
                  const std::function<void(const QString&)>& clicked, Separators separators = Separators::None);

// Empties the column in every data row of the grid: the row marker of a
// list (or the selection marks of a picker) taken off.
void clearMarkers(ui::EntryGrid* grid, int column);
// A right click in the grid takes the mark in that column off the current
// row.
void rightClickUnmarks(ui::EntryGrid* grid, int column);

// The document status colours of a list's first column and its legend.
inline const QColor kOpenColour(0x00, 0xFF, 0x00);
inline const QColor kCancelledColour(0xFF, 0x80, 0x00);
inline const QColor kPostedColour(0x68, 0xC8, 0xEC);

// The dark green of the window headings, with white text on it.
void paintHeadingBand(QWidget* band);

// A small patch of colour, as a legend shows it.
QLabel* colourSwatch(const QColor& colour);

// A legend's entries: a swatch and its caption each, in order.
struct LegendEntry {
    QColor colour;
    QString caption;
};
void addLegendEntries(QHBoxLayout* row, std::initializer_list<LegendEntry> entries);
// The entries in a frame "fraLegend" captioned "Legend".
QGroupBox* legendFrame(std::initializer_list<LegendEntry> entries);

}  // namespace fa::parts
