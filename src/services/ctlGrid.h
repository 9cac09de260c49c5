#pragma once
#include <QColor>
#include <QString>
#include <QVector>

#include "platform/ui/GridBase.h"

namespace fa {

// The editable grid of the document-line windows: per-column lock, "..."
// browse button, key filter and validation of emptied entries; Enter stores
// the entry and opens the next editable cell (adding a row after the last);
// Escape puts the open cell back as it was and tells the window nothing;
// the window hears of each value before it is stored (ValidateEntry, which
// may refuse it), after it is stored (AfterValidate) and when a value must be
// picked (Browse). An error of the window's handler is shown and the grid
// goes on; a check (EnterCell, ValidateEntry) that fails refuses.
//
// Key filters: 0 every key; 1 letters in upper case; 2 "1234567890.+-" and
// 3 "1234567890.+" (one "." at most), a number stored with two decimals and
// the locale's grouping; 4 "1234567890/", a date stored as MM/dd/yyyy; 5
// digits, only the first character stored.
class ctlGrid : public ui::GridBase {
    Q_OBJECT
public:
    explicit ctlGrid(QWidget* parent = nullptr);

    // Opens the entry on the current cell; a non-empty text replaces the
    // cell's text in it.
    void ShowEntry(const QString& strShowText = {});

    int cols() const { return gridCols(); }
    // The column count; the per-column settings of the remaining columns stay.
    void setCols(int vNewValue);
    int Rows() const { return gridRows(); }
    void setRows(int vNewValue) { setGridRows(vNewValue); }
    int Row() const { return gridRow(); }
    void setRow(int value) { setGridRow(value); }
    int Col() const { return gridCol(); }
    void setCol(int value) { setGridCol(value); }

    int GetColWidth(int intCol) const { return colWidthTwips(intCol); }
    void SetColWidth(int intCol, int intWidth) { setColWidthTwips(intCol, intWidth); }
    QString GetText(int intRow, int intCol) const { return cellText(intRow, intCol); }
    // Writes the cell (nothing outside the grid); with "#" in the top-left
    // cell a data row also gets its number in column 0.
    void SetText(int intRow, int intCol, const QString& strText);
    void SetAlignment(int intCol, int alignment) { setColAlignmentCode(intCol, alignment); }
    void SetColumnLock(int intCol, bool blnLock) { setColumnLocked(intCol, blnLock); }
    void SetColumnBrowse(int intCol, bool blnBrowse);
    void SetColumnFilter(int intCol, int intFilter);
    void ValidateBlank(int intCol, bool blnAllow);
    // The back colour of cells 1 .. cols - 1 of the row; the current cell
    // ends on that row's last column.
    void SetCellColor(const QColor& color, int intRow);

    QString TextEntry() const;
    void setTextEntry(const QString& text);

    // Check boxes are not offered: the flags are kept and answer false.
    void SetColumnChkBox(int intCol, bool flag);
    bool GetChkBox(int intRow) const { Q_UNUSED(intRow); return false; }
    bool GetChkBoxValue(int intRow) const { Q_UNUSED(intRow); return false; }
    bool ChkboxEntry() const { return false; }

    void refresh();
    int CellHeight() const { return rowHeightTwips(Row()); }
    bool RowIsVisible(int index) const;
    int ColPos(int index) const;
    int RowPos(int index) const;
    QString FormatString() const { return formatString(); }
    void setFormatString(const QString& text);

    // Empties the last row instead of removing it; otherwise the row goes
    // and the rows are numbered again ("#").
    void RemoveRow(int intRow);
    // A row inserted at `index`: cells 1 .. cols - 1 of the rows from there
    // move one row down; column 0 stays as it was.
    void InsertRow(int index);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled);
    // The next advance goes to column index - 1 / index.
    void SetPrevColumn(int index) { m_nextColumn = index - 1; }
    void SetNextColumn(int index) { m_nextColumn = index; }

    void requestEntry() override { actAsClick(); }

signals:
    void ValidateEntry(bool& Cancel);
    void Browse();
    void AfterValidate();
    void FocusEntry();
    void KeyDownF1();
    void KeyDownCtrl1();
    void KeyDownCtrl2();
    void KeyPress(int& KeyAscii);
    void EnterCell(bool& Cancel);
    void GridMouseDown(int Button, int Shift, float X, float Y);

protected:
    bool entryKeyPressed(QKeyEvent* event) override;
    void entryFocusLost() override;
    void browseClicked() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool setting(const QVector<bool>& flags, int col) const { return col >= 0 && col < flags.size() && flags[col]; }
    // Validates and stores the entry; false when the window refused it.
    bool leaveEntry();
    // Moves the current cell to the next cell that takes an entry; false when
    // there is none.
    bool advance();
    void actAsClick();
    void renumber();

    QVector<bool> m_browse;
    QVector<bool> m_validateBlank;
    QVector<bool> m_checkBox;
    QVector<int> m_filter;
    int m_nextColumn = -1;
    bool m_firstFocus = true;
    bool m_leaving = false;
};

}  // namespace fa
