#pragma once
#include <QAbstractTableModel>

#include "platform/db/RowSet.h"

namespace fa {

// The gate-pass list as a table model: column 0 is the row marker ("---->"),
// columns 1 onwards are the columns of the list query, titled with their
// names. The rows are the query's, shown as read.
class GatePassListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const RowSet& rows);
    const RowSet& rows() const { return m_rows; }
    // The text of a cell by grid column (1 = the first query column); "" outside.
    QString text(int row, int column) const;

    // The marked row, or -1; marking clears every other marker.
    int markedRow() const { return m_marked; }
    void setMarkedRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    RowSet m_rows;
    int m_marked = -1;
};

}  // namespace fa
