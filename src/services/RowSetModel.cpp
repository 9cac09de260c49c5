/*
 * Shows one RowSet as a Qt table model. m_order maps each display row to a row of m_rows, so a
 * sort reorders only that index vector. m_checked is kept by m_rows row, so check marks stay with
 * their records through every sort. setRows resets all of this together. text, isChecked and
 * setChecked take display rows and translate them through m_order.
 */
#include "services/RowSetModel.h"

#include "platform/db/DateText.h"

#include <algorithm>
#include <numeric>

namespace fa {

RowSetModel::RowSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void RowSetModel::setRows(const RowSet& rows) { setRows(rows, QVector<bool>(rows.size(), false)); }

// The checked vector is resized to the row count: a shorter one is padded with unchecked rows and
// a longer one is cut, so m_checked[i] exists for every row.
void RowSetModel::setRows(const RowSet& rows, const QVector<bool>& checked) {
    beginResetModel();
    m_rows = rows;
    m_order.resize(rows.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    m_checked = checked;
    m_checked.resize(rows.size());
    m_headers = rows.columns();
    endResetModel();
}

QString RowSetModel::text(int row, int column) const {
    if (row < 0 || row >= m_order.size() || column < 0 || column >= m_rows.columnCount()) return {};
    return m_rows.text(m_order[row], column);
}

void RowSetModel::setChecked(int row, bool on) {
    if (row < 0 || row >= m_order.size()) return;
    // The mark is stored by m_rows row, so it stays on this record after a later sort; the change
    // is announced for column 0 of the display row.
    m_checked[m_order[row]] = on;
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

bool RowSetModel::isChecked(int row) const {
    return row >= 0 && row < m_order.size() && m_checked.value(m_order[row]);
}

int RowSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_order.size()); }

int RowSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QVariant RowSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return datetext::shownText(text(index.row(), index.column()));
    if (role == Qt::CheckStateRole && m_checkable && index.column() == 0)
        return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool RowSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || !m_checkable || index.column() != 0) return false;
    // Only Qt::Checked (2) counts as on; a partially checked value (1) unchecks the row.
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags RowSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_checkable && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool RowSetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= m_headers.size())
        return false;
    m_headers[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

void RowSetModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= m_rows.columnCount()) return;
    struct Key {
        bool isNumber;
        double number;
        QString text;
    };
    QVector<Key> keys(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r) {
        Key& k = keys[r];
        k.text = m_rows.text(r, column);
        // Keys are worked out once per m_rows row, not once per comparison. A text counts as a
        // number only when all of it, trimmed, parses as a double.
        k.number = k.text.trimmed().toDouble(&k.isNumber);
    }
    const auto less = [&](int a, int b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        // Two numbers compare by value, so "9" sorts before "10"; if either side is not a number,
        // both compare as text ignoring case.
        if (x.isNumber && y.isNumber) return x.number < y.number;
        return QString::compare(x.text, y.text, Qt::CaseInsensitive) < 0;
    };
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // The old order maps each persistent index from its old display row to its record, and from
    // there to that record's new display row.
    QVector<int> oldOrder = m_order;
    if (order == Qt::AscendingOrder)
        std::stable_sort(m_order.begin(), m_order.end(), less);
    else
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return less(b, a); });
    QModelIndexList after;
    for (const QModelIndex& i : before) {
        const int source = oldOrder[i.row()];
        // Example: a selection on display row 0 that showed record 4 moves to whatever position 4
        // now holds in m_order.
        after << index(int(m_order.indexOf(source)), i.column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace fa
