#include "services/ctlGrid.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

#include "core/SlotGuard.h"

namespace fa {

namespace {
constexpr int kFirstEditableCol = 1;  // column 0 is the fixed column

// Hands an event of the grid to its window. An error of the window's handler
// (a look-up while the database cannot be reached) is shown and goes no
// further: false then, and a check that failed refuses the value.
bool handled(ctlGrid* grid, const std::function<void()>& raise) { return guarded(grid->window(), raise); }

bool isNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: return true;
        default: return false;
    }
}
}  // namespace

ctlGrid::ctlGrid(QWidget* parent) : GridBase(parent) {
    setObjectName(QStringLiteral("grdGrid"));
    QFont gridFont(QStringLiteral("Segoe UI"));
    gridFont.setPointSizeF(8.25);
    setFont(gridFont);
    setDefaultColumnLock(false);
    setRows(2);
    setCols(2);
}

void ctlGrid::setCols(int vNewValue) {
    setGridCols(vNewValue);
    const int n = std::max(gridCols(), 0);
    m_browse.resize(n, false);
    m_validateBlank.resize(n, false);
    m_checkBox.resize(n, false);
    const int before = int(m_filter.size());
    m_filter.resize(n, 0);
    for (int c = n; c < before; ++c) setCellRules(c, nullptr);
}

void ctlGrid::setFormatString(const QString& text) {
    GridBase::setFormatString(text);
    setCols(gridCols());
}

void ctlGrid::SetText(int intRow, int intCol, const QString& strText) {
    if (!setCellText(intRow, intCol, strText)) return;
    if (intRow > 0 && cellText(0, 0) == QLatin1String("#")) setCellText(intRow, 0, QString::number(intRow));
}

void ctlGrid::SetColumnBrowse(int intCol, bool blnBrowse) {
    if (intCol >= 0 && intCol < m_browse.size()) m_browse[intCol] = blnBrowse;
}

void ctlGrid::ValidateBlank(int intCol, bool blnAllow) {
    if (intCol >= 0 && intCol < m_validateBlank.size()) m_validateBlank[intCol] = blnAllow;
}

void ctlGrid::SetColumnChkBox(int intCol, bool flag) {
    if (intCol >= 0 && intCol < m_checkBox.size()) m_checkBox[intCol] = flag;
}

void ctlGrid::SetColumnFilter(int intCol, int intFilter) {
    if (intCol < 0 || intCol >= m_filter.size()) return;
    m_filter[intCol] = intFilter;
    using Rule = ui::TextCellDelegate::Rule;
    ui::CellDelegate* rules = nullptr;
    switch (intFilter) {
        case 1: rules = new ui::TextCellDelegate(Rule{{}, true, false, false}); break;
        case 2: rules = new ui::NumberCellDelegate(true); break;
        case 3: rules = new ui::NumberCellDelegate(false); break;
        case 4: rules = new ui::DateCellDelegate; break;
        case 5: rules = new ui::TextCellDelegate(Rule{QStringLiteral("1234567890"), false, false, true}); break;
        default: break;
    }
    setCellRules(intCol, rules);
}

void ctlGrid::SetCellColor(const QColor& color, int intRow) {
    if (intRow < 0 || intRow >= Rows()) return;
    for (int c = 1; c < cols(); ++c) setCellBackground(intRow, c, color);
    setRow(intRow);
    setCol(cols() - 1);
}

QString ctlGrid::TextEntry() const { return entryBox()->text(); }
void ctlGrid::setTextEntry(const QString& text) { entryBox()->setText(text); }

void ctlGrid::refresh() { viewport()->update(); }

bool ctlGrid::RowIsVisible(int index) const {
    if (index == 0) return true;
    if (index < 1 || index >= Rows()) return false;
    const int top = rowViewportPosition(index - 1);
    return top >= 0 && top < viewport()->height();
}

int ctlGrid::ColPos(int index) const {
    return int(std::lround(columnViewportPosition(index) * twipsPerPixel()));
}

int ctlGrid::RowPos(int index) const {
    if (index <= 0) return 0;
    return int(std::lround((horizontalHeader()->height() + rowViewportPosition(index - 1)) * twipsPerPixel()));
}

void ctlGrid::setEnabled(bool enabled) {
    if (!enabled) hideEntry();
    QWidget::setEnabled(enabled);
}

void ctlGrid::renumber() {
    if (cellText(0, 0) != QLatin1String("#")) return;
    for (int r = 1; r < Rows(); ++r) setCellText(r, 0, QString::number(r));
}

void ctlGrid::RemoveRow(int intRow) {
    if (intRow < 1 || intRow >= Rows()) return;
    hideEntry();
    if (intRow == Rows() - 1) {
        for (int c = 1; c < cols(); ++c) setCellText(intRow, c, QString());
    } else {
        gridModel()->removeGridRow(intRow);
        if (Row() >= Rows()) setRow(Rows() - 1);
    }
    renumber();
}

void ctlGrid::InsertRow(int index) {
    if (index < 1) return;
    hideEntry();
    setRows(Rows() + 1);
    for (int r = Rows() - 2; r >= index; --r)
        for (int c = 1; c < cols(); ++c) setCellText(r + 1, c, cellText(r, c));
    for (int c = 1; c < cols(); ++c) setCellText(index, c, QString());
}

// ---- The entry ---------------------------------------------------------------

void ctlGrid::ShowEntry(const QString& strShowText) {
    bool cancel = false;
    if (!handled(this, [&] { emit EnterCell(cancel); })) cancel = true;
    if (cancel) {
        hideEntry();
        return;
    }
    handled(this, [&] { emit FocusEntry(); });
    hideEntry();
    const int row = Row();
    const int col = Col();
    if (row < 1 || row >= Rows() || !columnEnterable(col)) return;
    m_firstFocus = false;
    placeEntry(row, col, strShowText.isEmpty() ? GetText(row, col) : strShowText, setting(m_browse, col));
    m_nextColumn = -1;
}

bool ctlGrid::leaveEntry() {
    if (!entryOpen()) return true;
    if (m_leaving) return false;
    m_leaving = true;
    const int row = entryRow();
    const int col = entryCol();
    if (!TextEntry().isEmpty() || setting(m_validateBlank, col)) {
        bool cancel = false;
        if (!handled(this, [&] { emit ValidateEntry(cancel); })) cancel = true;
        if (cancel) {
            m_leaving = false;
            return false;
        }
    }
    setCellText(row, col, cellRules(col)->storedForm(TextEntry()));
    entryBox()->clear();
    hideEntry();
    m_leaving = false;
    handled(this, [&] { emit AfterValidate(); });
    return true;
}

bool ctlGrid::advance() {
    // Without a column that takes an entry there is nothing to advance to.
    bool any = false;
    for (int c = kFirstEditableCol; c < cols() && !any; ++c) any = columnEnterable(c);
    if (!any) return false;

    int col = m_nextColumn >= 0 ? m_nextColumn - 1 : Col();
    m_nextColumn = -1;
    int row = Row();
    // One full pass over the columns at most: a window that refuses every
    // cell (EnterCell) ends the advance instead of adding rows for ever.
    for (int steps = 0; steps < cols() - kFirstEditableCol; ++steps) {
        if (col >= cols() - 1) {
            if (row >= Rows() - 1) setRows(Rows() + 1);
            ++row;
            col = kFirstEditableCol;
        } else {
            ++col;
        }
        if (!columnEnterable(col)) continue;
        setRow(row);
        setCol(col);
        bool cancel = false;
        if (!handled(this, [&] { emit EnterCell(cancel); })) cancel = true;
        if (!cancel) return true;
    }
    return false;
}

void ctlGrid::actAsClick() { ShowEntry(); }

bool ctlGrid::entryKeyPressed(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!leaveEntry()) return true;  // refused: the entry stays open
            if (advance()) ShowEntry();
            else setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            leaveEntry();
            return true;
        case Qt::Key_F1: handled(this, [&] { emit KeyDownF1(); }); return false;
        case Qt::Key_B: handled(this, [&] { emit KeyDownCtrl1(); }); return false;
        case Qt::Key_C: handled(this, [&] { emit KeyDownCtrl2(); }); return false;
        default: return false;
    }
}

void ctlGrid::entryFocusLost() {
    if (!m_leaving) leaveEntry();
}

void ctlGrid::browseClicked() {
    handled(this, [&] { emit Browse(); });
    ShowEntry();
}

void ctlGrid::keyPressEvent(QKeyEvent* event) {
    // A key the open entry leaves alone (Shift going down before a capital
    // or Shift+Tab, a function key) comes up from it: it is no key on the
    // grid, and must not open the entry again over what was typed.
    if (entryOpen() && entryBox()->hasFocus()) {
        event->ignore();
        return;
    }
    // Any key going down on the grid acts as a click (Escape, which is the
    // window's, never comes here); an arrow, page or home/end key moves
    // first, so the entry opens where it lands.
    if (isNavigationKey(event->key())) {
        GridBase::keyPressEvent(event);
        actAsClick();
        return;
    }
    const QString typed = event->text();
    actAsClick();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter && typed.size() == 1 && typed[0].unicode() >= 32) {
        int keyAscii = typed[0].unicode();
        handled(this, [&] { emit KeyPress(keyAscii); });
    }
}

void ctlGrid::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position() * twipsPerPixel();
    handled(this, [&] {
        emit GridMouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), float(at.x()), float(at.y()));
    });
    // Leaving the entry for the grid stores it first; a refused value keeps
    // the entry where it is.
    if (entryOpen() && (!entryBox()->hasFocus() || !leaveEntry())) return;
    const int before = Col();
    GridBase::mousePressEvent(event);
    // The fixed column is never the current column.
    if (Col() == 0 && cols() > 1) setCol(before > 0 ? before : kFirstEditableCol);
    if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint()).first >= 1) actAsClick();
}

void ctlGrid::focusInEvent(QFocusEvent* event) {
    GridBase::focusInEvent(event);
    if (m_firstFocus && event->reason() != Qt::ActiveWindowFocusReason && !entryOpen()) {
        m_firstFocus = false;
        actAsClick();
    }
}

}  // namespace fa
