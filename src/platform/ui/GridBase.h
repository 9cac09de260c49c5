#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVector>
#include <exception>
#include <functional>

class QLineEdit;
class QPushButton;
class QKeyEvent;

// The grids of the program: a table of text cells over Qt's model/view.
// Rows and columns are numbered from 0 as the windows number them: row 0 holds
// the column titles (shown as the table's header), column 0 is the fixed
// column at the left, data rows count from 1. Widths and heights are in
// twips; a column of width 0 is hidden and its cells stay readable and
// writable; a shown column narrower than its title or its widest figure (a
// number, quantity or date) grows to it. A cell holding a date-time in the
// stored form shows the date (and its time when not midnight). Rows are as
// high as the text needs unless the window sets them. A grid that appears
// shows its first columns, wherever its current cell is. A floating entry box
// (with a "..." button for browse columns) is opened over one cell at a time
// by the grid controls built on this base. Escape in an open cell puts the
// cell back as it was (nothing stored, the window told nothing) and leaves the
// focus on the grid; no window's Escape shortcut takes it then. With no cell
// open, Escape is no key of the grid: it is its window's own Escape.
namespace fa::ui {

// The rows a grid of an entry window shows at least, where the lines of the
// document are typed and picked.
inline constexpr int kEntryGridRows = 4;

// The text table behind a grid: every cell of every row, row 0 included.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int gridRows() const { return int(m_cells.size()); }
    int gridCols() const { return m_cols; }
    // Adds empty rows at the end or drops the last ones (row 0 always stays).
    void setGridRows(int rows);
    // Adds empty columns at the right or drops the last ones.
    void setGridCols(int cols);

    QString cell(int row, int col) const;
    // False (and nothing changed) outside the table.
    bool setCell(int row, int col, const QString& text);
    void setCellBackground(int row, int col, const QColor& colour);
    void setColumnAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int col) const;
    // How a column's cells are shown (the view only): the cell keeps the
    // text written into it, `show` gives the text on screen. None: as held.
    void setColumnDisplay(int col, std::function<QString(const QString&)> show);

    // Empties every cell (titles included) and forgets cell colours.
    void clearCells();
    // The data rows replaced at once: rows 1 .. n hold `rows`, padded or cut
    // to the column count; the grid then has n + 1 rows.
    void replaceDataRows(const QVector<QStringList>& rows);
    void replaceDataRows(QVector<QStringList>&& rows);   // taking the rows over
    // One empty row inserted before `row` (1 .. rows) / the row removed.
    void insertGridRow(int row);
    void removeGridRow(int row);

    // Rows read as the list is scrolled: when the view reaches the last row
    // held, `more` gives the next ones, appended after it; an empty page ends
    // the list. Replacing or emptying the rows (replaceDataRows, clearCells,
    // setGridRows) ends it too. A page that fails ends the list where it is
    // and is told to onFetchError.
    void setMoreRows(std::function<QVector<QStringList>()> more);
    std::function<void(const std::exception&)> onFetchError;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList emptyRow() const { return QStringList(m_cols, QString()); }
    // A row as the grid holds it: padded or cut to the column count.
    void fitToColumns(QStringList& row) const;

    QVector<QStringList> m_cells{QStringList()};  // row 0 is always there
    int m_cols = 0;
    QVector<Qt::Alignment> m_alignment;
    QHash<quint64, QColor> m_background;  // (row << 32 | col)
    QHash<int, std::function<QString(const QString&)>> m_display;
    std::function<QVector<QStringList>()> m_more;   // none: every row is held
};

// How a column's cells are typed and stored: which typed characters the entry
// box takes (codes up to 32 always pass: space, Backspace and the control
// keys), and the text stored when the entry is left. Pasted text is not
// filtered.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The character as the entry takes it: itself, changed (upper case) or a
    // null QChar when it is refused, given the entry's text before it.
    virtual QChar acceptKey(QChar typed, const QString& current) const { Q_UNUSED(current); return typed; }
    // The stored form of the text the entry is left with.
    virtual QString storedForm(const QString& text) const { return text; }
};

// Text cells: every character, or only `accepted` ones; optionally upper case,
// one "." at most, or only the first character stored.
class TextCellDelegate : public CellDelegate {
    Q_OBJECT
public:
    struct Rule {
        QString accepted;  // empty: every character
        bool upperCase = false;
        bool onePoint = false;
        bool firstCharacterOnly = false;
    };
    explicit TextCellDelegate(Rule rule, QObject* parent = nullptr) : CellDelegate(parent), m_rule(std::move(rule)) {}
    QChar acceptKey(QChar typed, const QString& current) const override;
    QString storedForm(const QString& text) const override;

private:
    Rule m_rule;
};

// Number cells: digits, "." (once), "+" and, when allowed, "-"; a number is
// stored with two decimals and the default locale's separators and grouping
// ("1,234.50" under en_US); a text that is no number is stored as typed.
class NumberCellDelegate : public CellDelegate {
    Q_OBJECT
public:
    explicit NumberCellDelegate(bool allowMinus, QObject* parent = nullptr)
        : CellDelegate(parent), m_allowMinus(allowMinus) {}
    QChar acceptKey(QChar typed, const QString& current) const override;
    QString storedForm(const QString& text) const override;
    static QString formatNumber(const QString& text);

private:
    bool m_allowMinus;
};

// Date cells: digits and "/"; a date is stored as "MM/dd/yyyy", any other
// text as typed.
class DateCellDelegate : public CellDelegate {
    Q_OBJECT
public:
    using CellDelegate::CellDelegate;
    QChar acceptKey(QChar typed, const QString& current) const override;
    QString storedForm(const QString& text) const override;
    static QString formatDate(const QString& text);
};

// The base of the grid controls: the table, its layout in twips, the current
// cell, the per-column lock and the floating entry box.
class GridBase : public QTableView {
    Q_OBJECT
public:
    explicit GridBase(QWidget* parent = nullptr);

    // The grid is never made shorter than its titles and `rows` rows (with
    // its horizontal scroll bar); 0, the default, leaves its height to the
    // window's layout.
    void setLeastRowsShown(int rows);
    QSize minimumSizeHint() const override;

    TextGridModel* gridModel() const { return m_model; }

    int gridRows() const { return m_model->gridRows(); }
    void setGridRows(int rows);
    int gridCols() const { return m_model->gridCols(); }
    void setGridCols(int cols);
    QString cellText(int row, int col) const { return m_model->cell(row, col); }
    bool setCellText(int row, int col, const QString& text) { return m_model->setCell(row, col, text); }

    // The current cell (row 1 .. rows - 1 while there are data rows), never
    // in a hidden column: there it moves to the first shown data column
    // (column 0 only when no other shows). It starts there too, not in the
    // fixed column 0, so a current row shows from the start, and stays on the
    // first shown data column as columns are shown and hidden until a column
    // is set or clicked.
    int gridRow() const { return m_row; }
    int gridCol() const { return m_col; }
    void setGridRow(int row);
    void setGridCol(int col);

    // Twips per pixel of the screen the grid is on (15 at 96 dots per inch).
    double twipsPerPixel() const;
    int colWidthTwips(int col) const;
    // 0 hides the column.
    void setColWidthTwips(int col, int twips);
    int rowHeightTwips(int row) const;
    void setRowHeightTwips(int row, int twips);
    // Alignment codes of the flex grids: 0-2 left (top, centre, bottom),
    // 3-5 centre, 6-8 right, 9 general (left).
    void setColAlignmentCode(int col, int code);
    int colAlignmentCode(int col) const;
    static Qt::Alignment alignmentOf(int code);

    // Column titles, "|" between columns, each optionally led by "<" (left),
    // "^" (centre) or ">" (right) for the column's alignment; sets the column
    // count. Text after a ";" (row titles) is not used.
    QString formatString() const { return m_formatString; }
    void setFormatString(const QString& format);

    void setCellBackground(int row, int col, const QColor& colour) { m_model->setCellBackground(row, col, colour); }

    // Per-column lock, kept when the column count changes; new columns take
    // the grid's default.
    bool columnLocked(int col) const;
    void setColumnLocked(int col, bool locked);
    // Whether the entry may open in the column: inside the grid, not locked,
    // not hidden.
    bool columnEnterable(int col) const;

    // The rules of a column's cells (a text cell taking everything unless a
    // delegate is set for the column).
    CellDelegate* cellRules(int col) const;
    void setCellRules(int col, CellDelegate* rules);

    // The entry box and its "..." button.
    QLineEdit* entryBox() const { return m_txtEntry; }
    QPushButton* entryButton() const { return m_cmdEntry; }
    bool entryOpen() const;
    // The cell the open entry edits.
    int entryRow() const { return m_entryRow; }
    int entryCol() const { return m_entryCol; }
    // Opens the entry as the user asks for it (a click, a key), on the
    // current cell; the controls decide what that means.
    virtual void requestEntry() = 0;

protected:
    // `locked` is the lock of a column until a caller sets it.
    void setDefaultColumnLock(bool locked) { m_lockDefault = locked; }
    // Opens the entry over (row, col) with `text`, selected, and gives it the
    // focus; with `browse` the "..." button sits at its right.
    void placeEntry(int row, int col, const QString& text, bool browse);
    // Hides the entry and its button without storing anything.
    void hideEntry();
    // Escape in the open entry: the entry is closed and its text dropped, the
    // cell keeping what it held.
    void putEntryBack();
    // Ctrl+End goes to the last row of the list, rows not yet read included.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

    // Hooks for the controls. A key pressed in the entry, after the column's
    // character rule: true when handled (the entry does not see it).
    virtual bool entryKeyPressed(QKeyEvent* event) = 0;
    // The entry lost the focus to something outside it.
    virtual void entryFocusLost() = 0;
    virtual void browseClicked() = 0;

    // The mouse buttons and the keyboard's shift state as bit sums, the form
    // the windows' handlers take: buttons 1 left, 2 right, 4 middle; shift
    // state 1 Shift, 2 Ctrl, 4 Alt (3 for Shift and Ctrl held together).
    static int buttonCode(Qt::MouseButtons buttons);
    static int shiftCode(Qt::KeyboardModifiers modifiers);
    // The grid cell at a point of the viewport; (-1, -1) outside the cells.
    QPair<int, int> cellAt(const QPoint& viewportPos) const;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab leave the grid for the next or previous field.
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void syncCurrentIndex();
    void repositionEntry();
    // Rows as high as the text of the grid and of its entry box needs, while
    // the window has not set the height itself.
    void fitRowHeightToFont();
    // Whether a mouse event on the entry box is the rest of the click that
    // opened it (its release, the double-click it makes): it is not passed
    // on. Any other click in the entry is the user's own.
    bool endsTheOpeningClick(const QEvent& event);

    TextGridModel* m_model;
    TextCellDelegate* m_plainRules;
    QVector<bool> m_locked;
    bool m_lockDefault = false;
    QString m_formatString;
    int m_row = 0;
    int m_col = 0;
    bool m_colChosen = false;   // a column was set or clicked: the start column no longer applies
    bool m_syncing = false;

    QWidget* m_entry;
    QLineEdit* m_txtEntry;
    QPushButton* m_cmdEntry;
    int m_entryRow = -1;
    int m_entryCol = -1;
    bool m_entryBrowse = false;
    bool m_hiding = false;
    // Where the click that opened the entry is: none (opened otherwise, or
    // over), its press held, released, the press of its double-click held.
    enum class OpeningClick { None, Held, Released, SecondHeld };
    OpeningClick m_openingClick = OpeningClick::None;
    int m_fontRowHeight = 0;   // the row height fitRowHeightToFont set last
    int m_leastRows = 0;
};

}  // namespace fa::ui
