/*
 * Runs a grid of text cells, where typing a character or pressing F2 on an unlocked data cell
 * opens an entry box, and Enter, Up, Down, Tab, a lost focus or a mouse press stores the entry's
 * text back into its cell. Keys and clicks are first reported to the window through GridKeyDown
 * and GridMouseButton. The grid acts on them itself only when the window's handler left the
 * current cell where it was. Row 0 holds the titles, so data rows start at 1.
 */
#include "platform/ui/EntryGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace fa::ui {

EntryGrid::EntryGrid(QWidget* parent) : GridBase(parent) {
    setDefaultColumnLock(true);
    // One title row plus one empty data row.
    setGridRows(2);
}

void EntryGrid::ClearGrid() {
    hideEntry();
    gridModel()->clearCells();
}

void EntryGrid::RemoveRow(int row) {
    // The title row is never removed, and rows out of range are ignored.
    if (row < 1 || row >= Rows()) return;
    hideEntry();
    gridModel()->removeGridRow(row);
    // Keeps the current row inside the grid: with Rows 3 and Row 2, removing row 2 leaves Rows 2
    // and moves Row to 1.
    if (Row() >= Rows()) setRow(Rows() - 1);
}

void EntryGrid::SetColumnCheckBox(int col, int kind) {
    if (col < 0 || col >= Cols()) return;
    // Columns added since the last call get kind 0.
    if (m_checkBoxKind.size() < Cols()) m_checkBoxKind.resize(Cols(), 0);
    m_checkBoxKind[col] = kind;
}

void EntryGrid::setColumnCharacters(int col, const QString& accepted, bool onePoint) {
    setCellRules(col, new TextCellDelegate(TextCellDelegate::Rule{accepted, false, onePoint, false}));
}

void EntryGrid::SetFocus() {
    storeEntry();
    setFocus(Qt::OtherFocusReason);
}

void EntryGrid::requestEntry() {
    if (Row() >= 1 && Row() < Rows() && columnEnterable(Col())) openEntry(CellText(Row(), Col()));
}

void EntryGrid::openEntry(const QString& text) { placeEntry(Row(), Col(), text, false); }

void EntryGrid::storeEntry() {
    if (!entryOpen() || m_storing) return;
    // The flag makes a call that comes while storing, such as from entryFocusLost, return without
    // storing a second time.
    m_storing = true;
    setCellText(entryRow(), entryCol(), entryBox()->text());
    hideEntry();
    m_storing = false;
}

bool EntryGrid::reportKey(int key, Qt::KeyboardModifiers modifiers) {
    const int row = Row();
    const int col = Col();
    const int reported = key == Qt::Key_Enter ? int(Qt::Key_Return) : key;
    emit GridKeyDown(reported, shiftCode(modifiers));
    if (Row() != row || Col() != col) return true;  // the window moved on itself
    if (reported != Qt::Key_Return) return false;
    // At the last enterable column nothing moves, but Enter still counts as dealt with.
    for (int next = col + 1; next < Cols(); ++next)
        if (columnEnterable(next)) {
            setCol(next);
            break;
        }
    return true;
}

bool EntryGrid::entryKeyPressed(QKeyEvent* event) {
    const int key = event->key();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
            storeEntry();
            if (!reportKey(key, event->modifiers())) {
                // Up and Down stay within the data rows, 1 to Rows-1.
                if (key == Qt::Key_Up && Row() > 1) setRow(Row() - 1);
                if (key == Qt::Key_Down && Row() < Rows() - 1) setRow(Row() + 1);
            }
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            storeEntry();
            return true;
        default: return false;
    }
}

void EntryGrid::entryFocusLost() { storeEntry(); }

void EntryGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (reportKey(key, event->modifiers())) return;
    if (key == Qt::Key_F2) {
        requestEntry();
        return;
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only one printable character (above space) with no Ctrl, Alt or Meta opens an entry. A
    // character the column refuses is swallowed.
    if (typed.size() == 1 && typed[0].unicode() > 32 && !command) {
        if (Row() >= 1 && Row() < Rows() && columnEnterable(Col())) {
            // Checked against empty text, since the entry starts with this character alone.
            const QChar taken = cellRules(Col())->acceptKey(typed[0], QString());
            if (!taken.isNull()) {
                openEntry(QString(taken));
                entryBox()->deselect();
                entryBox()->end(false);
            }
        }
        return;
    }
    GridBase::keyPressEvent(event);
}

void EntryGrid::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position() * twipsPerPixel();
    if (entryOpen()) storeEntry();
    emit GridMouseButton(buttonCode(event->button()), shiftCode(event->modifiers()), float(at.x()), float(at.y()));
    // Right and middle presses are only reported and do not move the current cell.
    if (event->button() == Qt::LeftButton) GridBase::mousePressEvent(event);
}

void EntryGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint()).first >= 1) emit RowEditRequest();
}

}  // namespace fa::ui
