#pragma once
#include <QColor>
#include <QStringList>
#include <QVector>

#include <optional>

#include "core/Decimal.h"

namespace fa {

namespace ui { class EntryGrid; }

// The list of spare parts and materials that the materials manager and the
// count sheet both show: its columns, its rows and their colours.
namespace materials_list {

enum Column { ColMarker = 0, ColItemID, ColItem, ColOnHand, ColUnitCost, ColumnCount };

extern const QStringList kTitles;
extern const int kWidths[ColumnCount];

// The row colour by the on-hand: above zero white, zero &HFFC0C0, below
// zero &H8080FF.
QColor rowColour(const QString& onHand);
// An on-hand as typed at the workstation or listed; none for anything else.
std::optional<Decimal> onHandValue(const QString& text);

// The items whose name or code begins with `search`, as grid rows.
QVector<QStringList> itemRows(const QString& search);

// The grid emptied to its titles and one blank row.
void initGrid(ui::EntryGrid* grid);
// The items of `search` into the grid, each row coloured by its on-hand;
// nothing when there is none.
void loadItems(ui::EntryGrid* grid, const QString& search);

}  // namespace materials_list
}  // namespace fa
