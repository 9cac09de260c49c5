#pragma once

class QAbstractItemModel;

namespace fa {

// The sort by a clicked header that the lists share. The sort state is the
// run-time state's gSortColumn and gSortOrder, which belong to no list: a
// click on the column sorted last turns its order round, any other column
// sorts ascending. The header of the sorted column carries "> " (ascending)
// or "< " (descending) in front of its name; the previous marker is removed.
//
// Columns are numbered as the grids number them: `firstColumn` is the number
// of the model's column 0 (1 where a grid has a fixed column 0 before the
// data). A remembered column that the model does not have has no marker to
// remove. Throws what the model throws.
void sortByHeader(QAbstractItemModel& model, int clickedColumn, int firstColumn = 1);

}  // namespace fa
