/*
 * Implements the gate-pass list model on top of the list query's RowSet. setRows swaps in new rows
 * and clears the marker inside a model reset. data and headerData shift every grid column back by
 * one to reach the query columns, and column 0 shows the marker text only on the marked row.
 */
#include "maintenance/GatePassesList.h"

namespace fa {

namespace {
const QString kMarker = QStringLiteral("---->");
}

void GatePassListModel::setRows(const RowSet& rows) {
    beginResetModel();
    m_rows = rows;
    m_marked = -1;
    endResetModel();
}

QString GatePassListModel::text(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 1 || column > m_rows.columnCount()) return {};
    return m_rows.text(row, column - 1);
}

// A row outside the data gives -1, which clears the marker. For example, row 7 of 5 rows clears
// it. The previous and the new marked cells both get dataChanged, so the old arrow is repainted
// away.
void GatePassListModel::setMarkedRow(int row) {
    const int before = m_marked;
    m_marked = row >= 0 && row < m_rows.size() ? row : -1;
    for (const int r : {before, m_marked})
        if (r >= 0) emit dataChanged(index(r, 0), index(r, 0));
}

int GatePassListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.size(); }

int GatePassListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows.columnCount() + 1;
}

QVariant GatePassListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    if (index.column() == 0) return index.row() == m_marked ? kMarker : QString();
    return text(index.row(), index.column());
}

QVariant GatePassListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 1 || section > m_rows.columnCount()) return QString();
    return m_rows.columns().value(section - 1);
}

}  // namespace fa
