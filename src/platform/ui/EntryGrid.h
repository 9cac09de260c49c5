#pragma once
#include "platform/ui/GridBase.h"

namespace fa::ui {

// The entry grid of the document windows (receiving lines, request lines,
// gate-pass items, the account-code settings): text cells that return exactly
// what was written, and the window acting on the keys and the mouse.
//
// A column is locked until the window unlocks it; a hidden (width 0) column
// is never entered. On an unlocked cell a typed character opens the entry
// with that character (F2 with the cell's text). Enter, Up or Down in the
// entry store its text before GridKeyDown is raised; Escape leaves the cell
// as it was. After Enter, when the window's handler left the current cell
// where it was, the grid moves to the next unlocked visible column of the
// row, if there is one. A double click on a data row asks for the row's edit.
class EntryGrid : public GridBase {
    Q_OBJECT
public:
    explicit EntryGrid(QWidget* parent = nullptr);

    // Empties every cell (titles included) and the cell colours.
    void ClearGrid();
    int Rows() const { return gridRows(); }
    void setRows(int rows) { setGridRows(rows); }
    int Cols() const { return gridCols(); }
    void setCols(int cols) { setGridCols(cols); }
    // setCellText (of the base) writes a cell.
    QString CellText(int row, int col) const { return cellText(row, col); }
    int Row() const { return gridRow(); }
    void setRow(int row) { setGridRow(row); }
    int Col() const { return gridCol(); }
    void setCol(int col) { setGridCol(col); }
    // The rows below move up; Rows falls by one.
    void RemoveRow(int row);
    void SetColumnLock(int col, bool locked) { setColumnLocked(col, locked); }
    // Kept for the windows that set it; a check-box column shows its text.
    void SetColumnCheckBox(int col, int kind);
    void setColWidth(int col, int twips) { setColWidthTwips(col, twips); }
    // 1 left, 4 centre, 7 right (the flex-grid alignment codes).
    void setColAlignment(int col, int code) { setColAlignmentCode(col, code); }
    void setRowHeight(int row, int twips) { setRowHeightTwips(row, twips); }
    // Kept for the windows that set them; they change nothing visible.
    void setSetupFlag(bool flag) { m_setupFlag = flag; }
    void setSetupMode(int mode) { m_setupMode = mode; }
    bool SetupFlag() const { return m_setupFlag; }
    int SetupMode() const { return m_setupMode; }
    QString FormatString() const { return formatString(); }
    // Gives the grid the keyboard focus (an open entry is stored first).
    void SetFocus();

    // Characters a column's entry takes (all when empty), with at most one ".".
    void setColumnCharacters(int col, const QString& accepted, bool onePoint = false);

    void requestEntry() override;

signals:
    // A key pressed while the grid has the focus: the Qt key code (Enter
    // reported as Return) and the shift state (1 Shift, 2 Ctrl, 4 Alt).
    // Escape is not reported: it is the window's.
    void GridKeyDown(int key, int shift);
    void RowEditRequest();
    // A mouse button pressed over the grid: 1 left, 2 right, 4 middle; the
    // shift state; the position in twips.
    void GridMouseButton(int button, int shift, float x, float y);

protected:
    bool entryKeyPressed(QKeyEvent* event) override;
    void entryFocusLost() override;
    void browseClicked() override {}
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void openEntry(const QString& text);
    // Stores the open entry's text in its cell and closes it.
    void storeEntry();
    // Raises GridKeyDown; after Enter moves on when the handler left the
    // current cell alone. True when the key is dealt with.
    bool reportKey(int key, Qt::KeyboardModifiers modifiers);

    QVector<int> m_checkBoxKind;
    bool m_setupFlag = false;
    int m_setupMode = 0;
    bool m_storing = false;
};

}  // namespace fa::ui
