/*
 * Backs a grid whose row 0 is the title row, shown as the horizontal header, and whose rows 1 and
 * on are the data rows, shown as model row r - 1. TextGridModel holds the texts, per-cell colours,
 * column alignments and display functions, and can append further pages of rows as the view
 * scrolls. The cell delegates filter typed keys and give the stored form of a number or date.
 * GridBase shows the model in a QTableView and keeps its own current row and column (m_row, m_col)
 * in step with the view's current index. It converts widths and heights to and from twips, and
 * lays an entry box with an optional "..." button over one cell while that cell is edited; the
 * event filter passes each typed key through the column's rules before the line edit sees it.
 */
#include "platform/ui/GridBase.h"
#include "platform/db/DateText.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace fa::ui {

namespace {
// Packs a grid row (the title row 0 included) into the upper 32 bits and a column into the lower
// 32, so one hash holds every cell's colour: row 3, column 2 gives 0x0000000300000002. The code
// below unpacks a key with >> 32 for the row and & 0xFFFFFFFF for the column.
quint64 cellKey(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

// The light yellow of the entry box.
const QColor kEntryColour(0xFF, 0xFF, 0xC0);
// The grey of the fixed column.
const QColor kFixedColour(0xE0, 0xE0, 0xE0);
// Width of the "..." button in twips; repositionEntry turns it into pixels with the grid's twips
// per pixel, so at 15 twips a pixel it is 27 pixels wide.
constexpr int kButtonTwips = 405;

// The text with its selected part taken out: what a typed character joins.
QString textAroundSelection(const QLineEdit* box) {
    QString text = box->text();
    // A typed character replaces the selection, so the rules judge it against what remains: with
    // "1.5" all selected, a typed "." meets empty text and is accepted.
    if (box->hasSelectedText()) text.remove(box->selectionStart(), box->selectedText().size());
    return text;
}
}  // namespace

// ---- TextGridModel -----------------------------------------------------------

void TextGridModel::setGridRows(int rows) {
    // Dropping the loader stops fetchMore from appending pages after the new row count.
    m_more = nullptr;
    // The title row always stays: at least one grid row, which is zero model rows.
    rows = std::max(rows, 1);
    const int now = gridRows();
    if (rows > now) {
        // Model rows are grid rows less one: growing from 3 grid rows to 5 inserts model rows 2 to
        // 3.
        beginInsertRows({}, now - 1, rows - 2);
        while (m_cells.size() < rows) m_cells.append(emptyRow());
        endInsertRows();
    } else if (rows < now) {
        // Shrinking from 5 grid rows to 3 removes model rows 2 to 3, and the colours on grid rows
        // 3 and 4 are dropped, so rows added again later start without a colour.
        beginRemoveRows({}, rows - 1, now - 2);
        m_cells.resize(rows);
        for (auto it = m_background.begin(); it != m_background.end();)
            it = int(it.key() >> 32) >= rows ? m_background.erase(it) : std::next(it);
        endRemoveRows();
    }
}

void TextGridModel::setGridCols(int cols) {
    // Negative counts become zero columns. The begin call comes before m_cols and the rows change
    // and the matching end call after, so views read the old count at the begin and the new one at
    // the end.
    cols = std::max(cols, 0);
    if (cols == m_cols) return;
    if (cols > m_cols) beginInsertColumns({}, m_cols, cols - 1);
    else beginRemoveColumns({}, cols, m_cols - 1);
    // Taken before m_cols changes, since afterwards the comparison would be false either way.
    const bool growing = cols > m_cols;
    m_cols = cols;
    // Every row, the title row included, is padded with empty texts or cut down to the new width.
    for (QStringList& row : m_cells) {
        while (row.size() < cols) row.append(QString());
        while (row.size() > cols) row.removeLast();
    }
    // New columns start left-aligned and vertically centred; when narrowing, resize drops the
    // alignments of the removed columns.
    m_alignment.resize(cols, Qt::AlignLeft | Qt::AlignVCenter);
    if (!growing)
        for (auto it = m_background.begin(); it != m_background.end();)
            it = int(it.key() & 0xFFFFFFFF) >= cols ? m_background.erase(it) : std::next(it);
    if (growing) endInsertColumns();
    else endRemoveColumns();
}

QString TextGridModel::cell(int row, int col) const {
    // A row or column out of range gives an empty text rather than failing; row 0 gives the
    // column's title.
    if (row < 0 || row >= gridRows() || col < 0 || col >= m_cols) return {};
    return m_cells[row][col];
}

bool TextGridModel::setCell(int row, int col, const QString& text) {
    if (row < 0 || row >= gridRows() || col < 0 || col >= m_cols) return false;
    m_cells[row][col] = text;
    // Row 0 is shown as the header, so a title change is announced as header data; a data row is
    // announced one model row up.
    if (row == 0) emit headerDataChanged(Qt::Horizontal, col, col);
    else emit dataChanged(index(row - 1, col), index(row - 1, col), {Qt::DisplayRole});
    return true;
}

void TextGridModel::setCellBackground(int row, int col, const QColor& colour) {
    // Only data rows take a colour; the title row and cells out of range are passed over without
    // notice.
    if (row < 1 || row >= gridRows() || col < 0 || col >= m_cols) return;
    m_background.insert(cellKey(row, col), colour);
    emit dataChanged(index(row - 1, col), index(row - 1, col), {Qt::BackgroundRole});
}

void TextGridModel::setColumnAlignment(int col, Qt::Alignment alignment) {
    if (col < 0 || col >= m_cols) return;
    m_alignment[col] = alignment;
    // The alignment applies to every data row and to the title; with no data rows only the header
    // is told.
    if (gridRows() > 1) emit dataChanged(index(0, col), index(gridRows() - 2, col), {Qt::TextAlignmentRole});
    emit headerDataChanged(Qt::Horizontal, col, col);
}

Qt::Alignment TextGridModel::columnAlignment(int col) const {
    // A column out of range reads as the default left, vertically centred alignment.
    return col >= 0 && col < m_cols ? m_alignment[col] : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TextGridModel::clearCells() {
    m_more = nullptr;
    beginResetModel();
    // Every row, the title row included, is replaced by emptyRow(); the row and column counts
    // stay, and the reset reaches GridBase's modelReset handler, which keeps the current cell
    // where it can.
    for (QStringList& row : m_cells) row = emptyRow();
    m_background.clear();
    endResetModel();
}

void TextGridModel::replaceDataRows(const QVector<QStringList>& rows) {
    // The copy is moved into the overload below, so the caller's list stays as it is.
    replaceDataRows(QVector<QStringList>(rows));
}

// Pads or cuts a row to the column count, so every stored row has m_cols texts and cell() can
// index it directly.
void TextGridModel::fitToColumns(QStringList& row) const {
    while (row.size() < m_cols) row.append(QString());
    while (row.size() > m_cols) row.removeLast();
}

void TextGridModel::replaceDataRows(QVector<QStringList>&& rows) {
    m_more = nullptr;
    beginResetModel();
    // Only the title row is kept; the data rows are replaced in full. The loader was dropped
    // first, so no page of the old list follows the new rows.
    m_cells.resize(1);
    m_cells.reserve(rows.size() + 1);
    for (QStringList& row : rows) {
        fitToColumns(row);
        m_cells.append(std::move(row));
    }
    // The elements of rows were moved out, so clearing leaves the caller's vector empty.
    rows.clear();
    // The colours belonged to the old rows, so all of them go.
    m_background.clear();
    endResetModel();
}

void TextGridModel::insertGridRow(int row) {
    // row is a grid row from 1 to gridRows(), where the upper bound appends at the end. Colours on
    // that row and below move down by one: inserting row 3 moves a colour on row 4 to row 5.
    if (row < 1 || row > gridRows()) return;
    beginInsertRows({}, row - 1, row - 1);
    m_cells.insert(row, emptyRow());
    QHash<quint64, QColor> moved;
    for (auto it = m_background.cbegin(); it != m_background.cend(); ++it) {
        const int r = int(it.key() >> 32);
        moved.insert(cellKey(r >= row ? r + 1 : r, int(it.key() & 0xFFFFFFFF)), it.value());
    }
    m_background = moved;
    endInsertRows();
}

void TextGridModel::removeGridRow(int row) {
    // The title row cannot be removed. Removing row 3 drops its colours and moves those on row 4
    // and below up by one.
    if (row < 1 || row >= gridRows()) return;
    beginRemoveRows({}, row - 1, row - 1);
    m_cells.removeAt(row);
    QHash<quint64, QColor> moved;
    for (auto it = m_background.cbegin(); it != m_background.cend(); ++it) {
        const int r = int(it.key() >> 32);
        if (r != row) moved.insert(cellKey(r > row ? r - 1 : r, int(it.key() & 0xFFFFFFFF)), it.value());
    }
    m_background = moved;
    endRemoveRows();
}

// The loader is called once for each further page until it returns an empty page or throws; any
// change to the set of rows clears it.
void TextGridModel::setMoreRows(std::function<QVector<QStringList>()> more) { m_more = std::move(more); }

// Only the top level fetches. The view asks for a page whenever this is true and it needs more
// rows.
bool TextGridModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && m_more; }

void TextGridModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !m_more) return;
    QVector<QStringList> page;
    // A loader that throws is dropped so it is not called again, and the error goes to
    // onFetchError when one is set; the rows already loaded stay.
    try {
        page = m_more();
    } catch (const std::exception& e) {
        m_more = nullptr;
        if (onFetchError) onFetchError(e);
        return;
    }
    // An empty page marks the end of the list.
    if (page.isEmpty()) {
        m_more = nullptr;
        return;
    }
    const int first = gridRows();
    // The new rows start at model row first - 1: a page of 50 rows after 101 grid rows adds model
    // rows 100 to 149.
    beginInsertRows({}, first - 1, first + int(page.size()) - 2);
    m_cells.reserve(first + page.size());
    for (QStringList& row : page) {
        fitToColumns(row);
        m_cells.append(std::move(row));
    }
    endInsertRows();
}

// The title row is the header, so the view sees one row fewer than the grid holds.
int TextGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : gridRows() - 1; }
int TextGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cols; }

void TextGridModel::setColumnDisplay(int col, std::function<QString(const QString&)> show) {
    // An empty function removes the column's display form. The stored text is unchanged; only the
    // column's data rows are redrawn.
    if (show)
        m_display.insert(col, std::move(show));
    else
        m_display.remove(col);
    if (gridRows() > 1 && col >= 0 && col < m_cols) emit dataChanged(index(0, col), index(gridRows() - 2, col));
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Model rows are grid rows less one.
    const int row = index.row() + 1;
    const int col = index.column();
    switch (role) {
        case Qt::DisplayRole:
            // The column's own display function comes first; without one the stored text goes
            // through datetext::shownText.
            if (const auto it = m_display.constFind(col); it != m_display.constEnd() && *it) return (*it)(cell(row, col));
            return datetext::shownText(cell(row, col));
        // Editing starts from the stored text, not from its shown form.
        case Qt::EditRole: return cell(row, col);
        case Qt::TextAlignmentRole: return QVariant::fromValue(columnAlignment(col));
        case Qt::BackgroundRole: {
            // A colour set on a cell comes before the grey of the fixed column 0.
            const auto it = m_background.constFind(cellKey(row, col));
            if (it != m_background.constEnd()) return *it;
            if (col == 0) return kFixedColour;
            return {};
        }
        default: return {};
    }
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the column titles exist; no row header is shown.
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return cell(0, section);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columnAlignment(section));
    return {};
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const {
    // Cells can be selected but not edited through the model; all typing goes through the entry
    // box.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- Cell rules --------------------------------------------------------------

QChar TextCellDelegate::acceptKey(QChar typed, const QString& current) const {
    // An empty accepted set lets every character through. A refused key comes back as a null
    // QChar, which the event filter swallows.
    if (!m_rule.accepted.isEmpty() && !m_rule.accepted.contains(typed)) return {};
    // With onePoint set, a second point is refused: "1.5" takes no further ".".
    if (m_rule.onePoint && typed == QLatin1Char('.') && current.contains(QLatin1Char('.'))) return {};
    // An upper-cased letter differs from the typed key, so the event filter inserts it itself.
    return m_rule.upperCase ? typed.toUpper() : typed;
}

QString TextCellDelegate::storedForm(const QString& text) const {
    // With firstCharacterOnly set, "abc" is stored as "a".
    return m_rule.firstCharacterOnly ? text.left(1) : text;
}

QChar NumberCellDelegate::acceptKey(QChar typed, const QString& current) const {
    // Digits, the point and plus are always taken, minus only when it is allowed; a second point
    // is refused below.
    const QString accepted = m_allowMinus ? QStringLiteral("1234567890.+-") : QStringLiteral("1234567890.+");
    if (!accepted.contains(typed)) return {};
    if (typed == QLatin1Char('.') && current.contains(QLatin1Char('.'))) return {};
    return typed;
}

// The system locale is tried first, then the C locale, so "1234.5" reads even where the decimal
// mark is a comma. The result is in the system locale with two decimals, "1,234.50" in an English
// locale; blank, unreadable, infinite or NaN text comes back unchanged.
QString NumberCellDelegate::formatNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return text;
    const QLocale locale;
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    if (!ok) value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value)) return text;
    return locale.toString(value, 'f', 2);
}

QString NumberCellDelegate::storedForm(const QString& text) const { return formatNumber(text); }

QChar DateCellDelegate::acceptKey(QChar typed, const QString&) const {
    // Only digits and "/" go into a date cell.
    return QStringLiteral("1234567890/").contains(typed) ? typed : QChar();
}

QString DateCellDelegate::formatDate(const QString& text) {
    const QString trimmed = text.trimmed();
    // "4/5/2023" becomes "04/05/2023". Text that reads as neither form comes back unchanged.
    QDate date = QDate::fromString(trimmed, QStringLiteral("M/d/yyyy"));
    if (!date.isValid()) {
        // Two-digit years: 30-99 are the 1900s, 00-29 the 2000s.
        date = QDate::fromString(trimmed, QStringLiteral("M/d/yy"));
        // Qt reads a two-digit year as 19yy, so "4/5/23" first gives 1923 and is moved to 2023,
        // while "4/5/45" stays 1945.
        if (date.isValid() && date.year() < 1930) date = date.addYears(100);
    }
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : text;
}

QString DateCellDelegate::storedForm(const QString& text) const { return formatDate(text); }

// ---- GridBase ----------------------------------------------------------------

GridBase::GridBase(QWidget* parent)
    : QTableView(parent),
      m_model(new TextGridModel(this)),
      m_plainRules(new TextCellDelegate({}, this)) {
    setModel(m_model);
    setItemDelegate(m_plainRules);
    // The view never edits in place; the entry box laid over the cell does all typing.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid rather than moving from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // Zero minimum sizes let columns and rows be set to any width or height given in twips,
    // however small.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(0);
    // A shown column is never narrower than its title or its widest
    // figure, so both show whole in whatever font the window gives the grid.
    keepColumnsWhole(this);

    // The entry box is a child of the viewport, so its geometry is the cell's visual rectangle;
    // scrolling and resizing move it through repositionEntry.
    m_entry = new QWidget(viewport());
    m_entry->setObjectName(QStringLiteral("entry"));
    m_txtEntry = new QLineEdit(m_entry);
    m_txtEntry->setObjectName(QStringLiteral("txtEntry"));
    m_txtEntry->setFrame(false);
    QFont entryFont(QStringLiteral("Arial"), 9);
    entryFont.setBold(true);
    m_txtEntry->setFont(entryFont);
    QPalette palette = m_txtEntry->palette();
    palette.setColor(QPalette::Base, kEntryColour);
    m_txtEntry->setPalette(palette);
    // Keys, clicks and focus changes of the line edit pass through eventFilter first.
    m_txtEntry->installEventFilter(this);
    // A click on "..." leaves the focus in the entry box.
    m_entry->setFocusPolicy(Qt::ClickFocus);
    // Focus given to the entry's container goes to its line edit.
    m_entry->setFocusProxy(m_txtEntry);
    m_cmdEntry = new QPushButton(QStringLiteral("..."), m_entry);
    m_cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    m_cmdEntry->setFocusPolicy(Qt::NoFocus);  // clicking it leaves the entry's text alone
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPointSizeF(9.75);
    buttonFont.setBold(true);
    m_cmdEntry->setFont(buttonFont);
    connect(m_cmdEntry, &QPushButton::clicked, this, [this] { browseClicked(); });
    // The entry stays hidden until placeEntry opens it on a cell.
    m_entry->hide();

    // A reset model (a list loaded at once, the cells emptied) keeps the
    // current cell where it can.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        const int last = gridRows() - 1;
        // Row 0 when there are no data rows, else the old current row clamped to the last data
        // row: row 40 with 12 data rows becomes row 12.
        m_row = last < 1 ? 0 : std::clamp(m_row, 1, last);
        syncCurrentIndex();
    });
    // Resized columns or rows move the entry box with its cell.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { repositionEntry(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { repositionEntry(); });
    fitRowHeightToFont();
}

QModelIndex GridBase::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveEnd && modifiers & Qt::ControlModifier)
        while (m_model->canFetchMore()) {
            const int before = m_model->gridRows();
            m_model->fetchMore();
            if (m_model->gridRows() == before) break;
        }
    return QTableView::moveCursor(action, modifiers);
}

void GridBase::fitRowHeightToFont() {
    QHeaderView* rows = verticalHeader();
    // A height the program set itself (one differing from the height this method last set) is
    // kept; only a height set here follows later font changes.
    if (m_fontRowHeight != 0 && rows->defaultSectionSize() != m_fontRowHeight) return;
    const int text = std::max(fontMetrics().height(), m_txtEntry->fontMetrics().height());
    // The taller of the grid's and the bold entry font's line heights, plus 6 pixels, so the entry
    // text fits inside a row.
    m_fontRowHeight = text + 6;
    rows->setDefaultSectionSize(m_fontRowHeight);
}

void GridBase::setLeastRowsShown(int rows) {
    m_leastRows = std::max(rows, 0);
    // Layouts ask for minimumSizeHint again.
    updateGeometry();
}

QSize GridBase::minimumSizeHint() const {
    const QSize least = QTableView::minimumSizeHint();
    if (m_leastRows == 0) return least;
    const QHeaderView* titles = horizontalHeader();
    // Frames, the rows asked for, the titles and the horizontal scroll bar: with a 1-pixel frame,
    // 5 rows of 20, titles 24 high and a 17-pixel bar, 2 + 100 + 24 + 17 = 143 pixels. A fixed
    // title height (set through row 0) is taken as it stands, else the header's own size hint.
    int height = 2 * frameWidth() + m_leastRows * verticalHeader()->defaultSectionSize();
    if (!titles->isHidden())
        height += titles->minimumHeight() == titles->maximumHeight() ? titles->maximumHeight()
                                                                      : titles->sizeHint().height();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) height += horizontalScrollBar()->sizeHint().height();
    return {least.width(), std::max(least.height(), height)};
}

void GridBase::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // A current cell set while the grid was hidden (or narrow) may have
    // scrolled it: it opens at its first column, as a clerk reads it.
    if (!event->spontaneous() && !entryOpen()) horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void GridBase::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Only a height this grid set itself follows the new font; the minimum height follows too.
        fitRowHeightToFont();
        updateGeometry();
    }
}

void GridBase::setGridRows(int rows) {
    // An entry standing on a row that goes is closed first, so it is never over a missing cell;
    // the current row is then clamped as after a reset.
    if (entryOpen() && m_entryRow >= std::max(rows, 1)) hideEntry();
    m_model->setGridRows(rows);
    const int last = gridRows() - 1;
    m_row = last < 1 ? 0 : std::clamp(m_row, 1, last);
    syncCurrentIndex();
}

void GridBase::setGridCols(int cols) {
    if (entryOpen() && m_entryCol >= cols) hideEntry();
    m_model->setGridCols(cols);
    // New columns take m_lockDefault.
    m_locked.resize(std::max(cols, 0), m_lockDefault);
    if (m_col >= cols) m_col = std::max(cols - 1, 0);
    syncCurrentIndex();
}

void GridBase::setGridRow(int row) {
    // Row 0, the title row, is stored but moves no cursor in the view, since syncCurrentIndex
    // needs a data row.
    if (row < 0 || row >= gridRows()) return;
    m_row = row;
    syncCurrentIndex();
}

void GridBase::setGridCol(int col) {
    if (col < 0 || col >= gridCols()) return;
    m_col = col;
    // Once a column is chosen, syncCurrentIndex keeps it unless that column is hidden.
    m_colChosen = true;
    syncCurrentIndex();
}

void GridBase::syncCurrentIndex() {
    // The current cell is never in a hidden column (the arrow keys would not
    // move from there), and until a column is chosen it is on the first shown
    // data column, whichever columns the window shows and hides meanwhile
    // (not in the fixed column, where a current row shows as none, nor at
    // the right of the grid): it goes to the first shown data column, the
    // fixed column when no other shows.
    if (m_col >= 0 && m_col < gridCols() && (!m_colChosen || isColumnHidden(m_col))) {
        int shown = -1;
        for (int c = 1; c < gridCols() && shown < 0; ++c)
            if (!isColumnHidden(c)) shown = c;
        if (shown < 0 && !isColumnHidden(0)) shown = 0;
        if (shown >= 0) m_col = shown;
    }
    // With no data row or no column nothing is set. m_syncing tells currentChanged that the change
    // comes from here and must not count as a choice.
    if (m_row < 1 || m_row >= gridRows() || m_col < 0 || m_col >= gridCols()) return;
    m_syncing = true;
    setCurrentIndex(m_model->index(m_row - 1, m_col));
    m_syncing = false;
}

void GridBase::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Changes made by the user, by a click or an arrow key, are copied back to m_row and m_col and
    // count as a chosen column.
    if (m_syncing || !current.isValid()) return;
    m_row = current.row() + 1;
    m_col = current.column();
    m_colChosen = true;
}

double GridBase::twipsPerPixel() const { return ui::twipsPerPixel(this); }

int GridBase::colWidthTwips(int col) const {
    // A hidden column reads as 0 twips wide.
    if (col < 0 || col >= gridCols() || isColumnHidden(col)) return 0;
    return int(std::lround(columnWidth(col) * twipsPerPixel()));
}

void GridBase::setColWidthTwips(int col, int twips) {
    if (col < 0 || col >= gridCols()) return;
    // A width of zero or less hides the column, and a hidden current column moves the cursor to a
    // shown one.
    if (twips <= 0) {
        setColumnHidden(col, true);
        if (col == m_col) syncCurrentIndex();
        return;
    }
    const bool wasHidden = isColumnHidden(col);
    setColumnHidden(col, false);
    // Widths round to at least one pixel: 1440 twips at 15 twips a pixel is 96 pixels.
    setColumnWidth(col, std::max(1, int(std::lround(twips / twipsPerPixel()))));
    if (wasHidden && !m_colChosen) syncCurrentIndex();
}

int GridBase::rowHeightTwips(int row) const {
    // Row 0 is the header, so its height is the header's.
    if (row == 0) return int(std::lround(horizontalHeader()->height() * twipsPerPixel()));
    if (row < 1 || row >= gridRows()) return 0;
    return int(std::lround(rowHeight(row - 1) * twipsPerPixel()));
}

void GridBase::setRowHeightTwips(int row, int twips) {
    const int pixels = std::max(1, int(std::lround(twips / twipsPerPixel())));
    // A fixed header height is also what minimumSizeHint then counts for the titles.
    if (row == 0) horizontalHeader()->setFixedHeight(pixels);
    else if (row >= 1 && row < gridRows()) setRowHeight(row - 1, pixels);
}

Qt::Alignment GridBase::alignmentOf(int code) {
    // Codes 0 to 8 read as horizontal group times 3 plus vertical: 0-2 left, 3-5 centre, 6-8
    // right, each with top, centre and bottom. 7 is right and vertically centred; any other code
    // gives left and centred.
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (code >= 3 && code <= 5) horizontal = Qt::AlignHCenter;
    else if (code >= 6 && code <= 8) horizontal = Qt::AlignRight;
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (code == 0 || code == 3 || code == 6) vertical = Qt::AlignTop;
    else if (code == 2 || code == 5 || code == 8) vertical = Qt::AlignBottom;
    return horizontal | vertical;
}

void GridBase::setColAlignmentCode(int col, int code) { m_model->setColumnAlignment(col, alignmentOf(code)); }

int GridBase::colAlignmentCode(int col) const {
    const Qt::Alignment a = m_model->columnAlignment(col);
    // The reverse of alignmentOf: centre 3, right 6, plus top 0, centre 1 or bottom 2, so right
    // and centred read back as 7.
    const int h = a & Qt::AlignHCenter ? 3 : a & Qt::AlignRight ? 6 : 0;
    const int v = a & Qt::AlignTop ? 0 : a & Qt::AlignBottom ? 2 : 1;
    return h + v;
}

void GridBase::setFormatString(const QString& format) {
    m_formatString = format;
    // Only the part before the first ";" names the columns, one for each "|"-separated title, so
    // "<Name|>Amount" gives two columns.
    const QStringList titles = format.section(QLatin1Char(';'), 0, 0).split(QLatin1Char('|'));
    setGridCols(int(titles.size()));
    for (int c = 0; c < titles.size(); ++c) {
        QString title = titles[c];
        // A leading "<", "^" or ">" makes the column left, centred or right, vertically centred,
        // and is dropped from the title; a title without one keeps the column's alignment.
        if (title.startsWith(QLatin1Char('<'))) setColAlignmentCode(c, 1);
        else if (title.startsWith(QLatin1Char('^'))) setColAlignmentCode(c, 4);
        else if (title.startsWith(QLatin1Char('>'))) setColAlignmentCode(c, 7);
        else {
            setCellText(0, c, title);
            continue;
        }
        setCellText(0, c, title.mid(1));
    }
}

// A column out of range reads as locked.
bool GridBase::columnLocked(int col) const { return col >= 0 && col < m_locked.size() ? m_locked[col] : true; }

void GridBase::setColumnLocked(int col, bool locked) {
    if (col >= 0 && col < m_locked.size()) m_locked[col] = locked;
}

bool GridBase::columnEnterable(int col) const {
    return col >= 0 && col < gridCols() && !columnLocked(col) && !isColumnHidden(col);
}

CellDelegate* GridBase::cellRules(int col) const {
    // A column without delegate rules of its own, or with a delegate that is no CellDelegate, uses
    // the plain rules, which accept every key.
    if (auto* rules = qobject_cast<CellDelegate*>(itemDelegateForColumn(col))) return rules;
    return m_plainRules;
}

void GridBase::setCellRules(int col, CellDelegate* rules) {
    // The grid takes ownership of rules without a parent. A replaced delegate the grid owns is
    // deleted once control is back in the event loop, not at once.
    if (rules && !rules->parent()) rules->setParent(this);
    QAbstractItemDelegate* old = itemDelegateForColumn(col);
    setItemDelegateForColumn(col, rules);
    if (old && old != rules && old->parent() == this) old->deleteLater();
}

bool GridBase::entryOpen() const { return !m_entry->isHidden(); }

void GridBase::placeEntry(int row, int col, const QString& text, bool browse) {
    m_entryRow = row;
    m_entryCol = col;
    m_entryBrowse = browse;
    m_cmdEntry->setVisible(browse);
    m_txtEntry->setText(text);
    // The cell is scrolled into view before the box is placed, so visualRect gives its shown
    // position; the whole text starts selected, so typing replaces it.
    scrollTo(m_model->index(row - 1, col));
    repositionEntry();
    m_entry->show();
    m_entry->raise();
    m_txtEntry->setFocus(Qt::OtherFocusReason);
    m_txtEntry->selectAll();
    // Opened by a press of the mouse: the rest of that click (its release,
    // and the second click of a double-click, which lands on the entry)
    // leaves the text selected.
    m_openingClick = QGuiApplication::mouseButtons() & Qt::LeftButton ? OpeningClick::Held : OpeningClick::None;
}

bool GridBase::endsTheOpeningClick(const QEvent& event) {
    // True swallows the event, so the line edit keeps its whole text selected. The states run
    // Held, then Released on the release, SecondHeld on a double-click, and None after the
    // double-click's release or any fresh press.
    if (m_openingClick == OpeningClick::None) return false;
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            // A press of its own (the second press of a double-click comes
            // as the double-click): a click of the user's, which places the
            // cursor where it lands.
            m_openingClick = OpeningClick::None;
            return false;
        case QEvent::MouseButtonDblClick:
            // Made by the window system of the opening press and the next one,
            // at its spot within the double-click time.
            m_openingClick = OpeningClick::SecondHeld;
            return true;
        case QEvent::MouseButtonRelease:
            // Releases of other buttons, and a further release after the opening one, go through
            // to the line edit.
            if (static_cast<const QMouseEvent&>(event).button() != Qt::LeftButton ||
                m_openingClick == OpeningClick::Released)
                return false;
            m_openingClick = m_openingClick == OpeningClick::Held ? OpeningClick::Released : OpeningClick::None;
            return true;
        case QEvent::MouseMove:   // while the opening press (or its double-click's) is held
            // A drag with the opening press still held would select part of the text, so it is
            // swallowed.
            return m_openingClick != OpeningClick::Released &&
                   (static_cast<const QMouseEvent&>(event).buttons() & Qt::LeftButton);
        default: return false;
    }
}

void GridBase::repositionEntry() {
    // Nothing is placed while the entry has no valid cell, as after rows or columns were removed.
    if (m_entryRow < 1 || m_entryRow >= gridRows() || m_entryCol < 0 || m_entryCol >= gridCols()) return;
    const QRect cell = visualRect(m_model->index(m_entryRow - 1, m_entryCol));
    m_entry->setGeometry(cell);
    // The text box keeps at least one pixel when the cell is narrower than the button.
    const int button = m_entryBrowse ? int(std::lround(kButtonTwips / twipsPerPixel())) : 0;
    m_txtEntry->setGeometry(0, 0, std::max(cell.width() - button, 1), cell.height());
    m_cmdEntry->setGeometry(cell.width() - button, 0, button, cell.height());
}

void GridBase::hideEntry() {
    if (m_entry->isHidden()) return;
    m_hiding = true;
    // Focus inside the entry moves to the grid before the hide, so Qt does not hand it to another
    // widget; m_hiding keeps the event filter from taking that loss of focus as the user leaving
    // the cell.
    const bool hadFocus = m_entry->isAncestorOf(QApplication::focusWidget());
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    m_entry->hide();
    m_hiding = false;
}

void GridBase::putEntryBack() {
    // Nothing is stored: the typed text is thrown away.
    hideEntry();
    m_txtEntry->clear();
}

void GridBase::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The entry box follows its cell as the view scrolls.
    repositionEntry();
}

void GridBase::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // A resize can move the cell's visual rectangle, so the entry box is placed again.
    repositionEntry();
}

bool GridBase::event(QEvent* event) {
    // Escape on the grid itself: an open cell is put back (before any window
    // shortcut); with none open the key is the window's (a dialog's Escape, a
    // Close button's), so it goes on to the window and opens no entry.
    const bool escape = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (escape && entryOpen()) {
        // A ShortcutOverride is only accepted, so no shortcut takes the key; the KeyPress that
        // follows does the putting back.
        if (event->type() == QEvent::KeyPress) putEntryBack();
        event->accept();
        return true;
    }
    if (escape && event->type() == QEvent::KeyPress) {
        // Ignored but reported as handled: the view's own Escape handling is skipped, and Qt
        // passes the unaccepted key on to the parent widgets.
        event->ignore();
        return true;
    }
    return QTableView::event(event);
}

bool GridBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtEntry && entryOpen()) {
        // Events that belong to the opening click are swallowed before any other handling.
        if (endsTheOpeningClick(*event)) return true;
        // Escape in an open cell is the cell's own key: a window's Escape
        // shortcut (a Close button's) waits until no cell is open.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) {
                putEntryBack();
                return true;
            }
            if (entryKeyPressed(key)) {
                // Tab stores the entry (the control closes it) and leaves the
                // grid in one press, as it leaves any other field.
                const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
                // The focus leaves only when that key closed the entry; Backtab or Shift+Tab moves
                // back.
                if (tab && !entryOpen())
                    moveFocus(this, key->key() != Qt::Key_Backtab && !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
            const QString typed = key->text();
            const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            // Only a single printable character, without Control, Alt or Meta, goes through the
            // column's rules; space, control characters and shortcuts go to the line edit.
            if (typed.size() == 1 && typed[0].unicode() > 32 && !command) {
                const QChar taken = cellRules(m_entryCol)->acceptKey(typed[0], textAroundSelection(m_txtEntry));
                // A refused key is swallowed, so the line edit never sees it.
                if (taken.isNull()) return true;
                // A changed character, such as an upper-cased letter, is inserted in place of the
                // typed one; an unchanged one goes on to the line edit as typed.
                if (taken != typed[0]) {
                    m_txtEntry->insert(QString(taken));
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusOut && !m_hiding) {
            // A focus loss caused by the entry's own hide is passed over through m_hiding.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A modal window or a menu over the grid leaves the entry as it is.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) entryFocusLost();
        }
    }
    return QTableView::eventFilter(watched, event);
}

// Tab and Shift+Tab leave the grid for the window's next or previous field.
bool GridBase::focusNextPrevChild(bool next) { return moveFocus(this, next); }

int GridBase::buttonCode(Qt::MouseButtons buttons) {
    // Mouse buttons as a bit code: left 1, right 2, middle 4, so left and right together give 3.
    int code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

int GridBase::shiftCode(Qt::KeyboardModifiers modifiers) {
    // Modifier keys as a bit code: Shift 1, Control 2, Alt 4, so Shift+Alt gives 5.
    int code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

QPair<int, int> GridBase::cellAt(const QPoint& viewportPos) const {
    // The grid row (model row plus one) and column under a viewport point; (-1, -1) off the cells.
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid()) return {-1, -1};
    return {index.row() + 1, index.column()};
}

}  // namespace fa::ui
