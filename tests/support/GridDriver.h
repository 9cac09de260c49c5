#pragma once
#include <QString>

class QDialog;

#include "platform/ui/GridBase.h"

// Drives a grid of the program as the user does, offscreen: clicks a cell,
// types into the open entry, presses Enter, Tab or Escape, clicks "...", and
// reads cells. The grid's window is shown and made active when it is not.
class GridDriver {
public:
    explicit GridDriver(fa::ui::GridBase* grid);

    // Clicks the cell (row >= 1); on the editable grid a click opens the entry
    // there. A hidden cell cannot be clicked: it is made current instead.
    void moveTo(int row, int col);
    void rightClick(int row, int col);
    void doubleClick(int row, int col);
    // Types into the open entry; opens it with F2 on the current cell first
    // when it is closed.
    void type(const QString& text);
    // Keys: into the open entry, else onto the grid.
    void enter();
    void tab();
    void escape();
    void press(int key);
    void clickBrowse();

    QString text(int row, int col) const { return m_grid->cellText(row, col); }
    bool entryOpen() const { return m_grid->entryOpen(); }
    QString entryText() const;
    int row() const { return m_grid->gridRow(); }
    int col() const { return m_grid->gridCol(); }

private:
    QPoint cellCentre(int row, int col) const;

    fa::ui::GridBase* m_grid;
};

// Counts what the grid's window does with Escape: its Close shortcut
// (`shortcut`), or a dialog's own Escape (rejected). `closes` is counted up.
void countWindowEscapes(QDialog& window, bool shortcut, int& closes);
