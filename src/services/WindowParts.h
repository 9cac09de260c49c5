#pragma once
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QStyle>

#include <functional>
#include <initializer_list>
#include <span>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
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

// After a pick by a code's "..." button, clicked or run by Enter in the code:
// a Tab moves the focus on from the button, to the field after the code's
// row, once the pick list has gone.
void moveOnFrom(QPushButton* lookUp);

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
// `clicked`, which lives as long as `window`. An error it throws (the
// database gone) is shown over the window, which goes on.
QToolBar* toolbar(QWidget* window, std::span<const ToolButton> buttons,
                  const std::function<void(const QString&)>& clicked, Separators separators = Separators::None);

// Empties the column in every data row of the grid: the row marker of a
// list (or the selection marks of a picker) taken off.
void clearMarkers(ui::EntryGrid* grid, int column);
// A right click in the grid takes the mark in that column off the current
// row.
void rightClickUnmarks(ui::EntryGrid* grid, int column);

// The text of the column in the grid's current row, trimmed.
QString currentText(const ui::EntryGrid* grid, int column);
// Clears the markers in `marker`, then marks the current row when its
// `number` column holds something; answers whether it did.
bool markCurrentRow(ui::EntryGrid* grid, int marker, int number);
// Writes `mark` into the `mark` column of every data row whose `key` column,
// trimmed, is `key`.
void markRowsWith(ui::EntryGrid* grid, int keyColumn, const QString& key, int markColumn, const QString& mark);
// A listed line already taken: its flag column set to "1" and its cells
// from column 1 up to `columns` painted.
void markTaken(ui::EntryGrid* grid, int row, int flagColumn, const QColor& colour, int columns);

// A list grid's header row: its format string and column count, rows 300
// twips high (the header too).
void listGridHeader(ui::EntryGrid* grid, const QString& format, int columns);

// A picker's search row: "Search by", the choice, the text and date boxes
// (stretching) and the search button.
void addSearchRow(QBoxLayout* row, QComboBox* by, QLineEdit* text, QDateEdit* date, QPushButton* search);
// A picker's search text: focus colours, upper case as typed, Enter runs
// `search` (an error it throws is shown).
void searchTextBox(QLineEdit* box, const std::function<void()>& search);

// A frame of a date range search: "From" `from` "To" `to` and its button,
// hidden until asked for.
QGroupBox* rangeFrame(const char* name, QDateEdit* from, QDateEdit* to, QPushButton* search);
// A date range search: the box that shows it, its two dates and button.
struct DateRange {
    QCheckBox* shown;
    QDateEdit* from;
    QDateEdit* to;
    QPushButton* search;
};
// Ticking either box hands it and its state to `toggled`; the posted search
// loads mode "3", the cancelled one mode "2", each over its own dates. An
// error either throws is shown over `owner`, which goes on.
void connectRangeSearches(QObject* owner, DateRange posted, DateRange cancelled,
                          const std::function<void(QCheckBox*, bool)>& toggled,
                          const std::function<void(const QString&, const QDate&, const QDate&)>& load);
// The posted and cancelled searches, each box beside its frame, and the
// legend to their right over both rows.
QGridLayout* rangeFilters(QCheckBox* posted, QGroupBox* postedFrame, QCheckBox* cancelled, QGroupBox* cancelledFrame,
                          QWidget* legend);
// Both search boxes unchecked (without telling anyone) and their frames
// hidden.
void closeRangeFilters(QCheckBox* posted, QGroupBox* postedFrame, QCheckBox* cancelled, QGroupBox* cancelledFrame);

// The document status colours of a list's first column and its legend.
inline const QColor kOpenColour(0x00, 0xFF, 0x00);
inline const QColor kCancelledColour(0xFF, 0x80, 0x00);
inline const QColor kPostedColour(0x68, 0xC8, 0xEC);

// The dark green of the window headings, with white text on it.
void paintHeadingBand(QWidget* band);

// Paints the marker column of the listed documents by their status (from
// `cells`, one row each from row 1): open, cancelled or posted; then makes
// the last row current.
void paintStatuses(ui::EntryGrid* grid, const QVector<QStringList>& cells, int statusColumn, int markerColumn,
                   const std::function<bool(const QString&)>& isOpen, const QString& cancelled,
                   const QString& posted);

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
