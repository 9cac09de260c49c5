#pragma once
#include <QStringView>

class QHeaderView;
class QModelIndex;
class QTableView;

namespace fa::ui {

// The width a column of the header needs to show its heading whole: the
// heading's text in the header's font (the font the window gives the grid)
// with the header's margins; 0 for a blank heading.
int headingWidth(const QHeaderView& header, int section);

// Whether a cell's text is a figure: a number, an amount, a quantity, a date
// or a time (digits with their separators and signs, and a month's name or
// AM/PM), which a cut would make a different figure ("1…" for 10).
bool isFigure(QStringView text);

// The width a column needs to show the cell's text whole in the view's font
// and the cell's own, with the cell's margins, check box and grid line.
int cellWidth(const QTableView& view, const QModelIndex& index);

// Keeps the columns of a table readable: a shown column narrower than its
// heading, or than its widest figure cell, grows to it, whether its width
// was given or left to the default, and again when a heading, a cell, the
// rows, the font or the width change. Figures are measured in the rows in
// view, as they come into view (scrolled to, written, loaded), so a long
// list costs a screenful; the keeper never narrows a column. Other texts
// (names, descriptions) keep the width the window gives them. A hidden column, or one of width 0, stays as it is; columns
// that the header sizes itself (stretched, or sized to their contents) are
// left to it. Install once the view has its model.
void keepColumnsWhole(QTableView* view);

}  // namespace fa::ui
