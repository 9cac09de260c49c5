/*
 * Sorts a model by a clicked grid column and moves the "> " or "< " marker to that column's
 * header. The column and direction are kept in the shared run-time state.
 */
#include "services/SortHeader.h"

#include <QAbstractItemModel>

#include "core/RuntimeState.h"

namespace fa {

void sortByHeader(QAbstractItemModel& model, int clickedColumn, int firstColumn) {
    RuntimeState& rt = runtime();
    const int section = clickedColumn - firstColumn;
    if (section < 0 || section >= model.columnCount()) return;

    // 1 is ascending and 2 descending. Clicking column 3 twice gives 1, then 2; the second click
    // strips "> Name" back to "Name" below and then marks it "< Name".
    rt.gSortOrder = clickedColumn != rt.gSortColumn ? 1 : (rt.gSortOrder == 1 ? 2 : 1);
    model.sort(section, rt.gSortOrder == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);

    const int previous = rt.gSortColumn - firstColumn;
    if (previous >= 0 && previous < model.columnCount()) {
        const QString header = model.headerData(previous, Qt::Horizontal).toString();
        if (header.startsWith(QLatin1Char('>')) || header.startsWith(QLatin1Char('<')))
            model.setHeaderData(previous, Qt::Horizontal, header.mid(2));
    }
    rt.gSortColumn = qint16(clickedColumn);
    const QString marker = rt.gSortOrder == 1 ? QStringLiteral("> ") : QStringLiteral("< ");
    model.setHeaderData(section, Qt::Horizontal, marker + model.headerData(section, Qt::Horizontal).toString());
}

}  // namespace fa
