#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include "platform/db/RowSet.h"

namespace fa {

// A list's rows as a table model: the rows of one query, shown as they are
// scrolled, never copied cell by cell into a widget. Headers start as the
// column names and may be changed (the sort markers). A checkable model puts
// a check box in its first column. A date-time field shows as the program's
// date (text() keeps the field's text as read).
class RowSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowSetModel(QObject* parent = nullptr);

    void setRows(const RowSet& rows);
    void setRows(const RowSet& rows, const QVector<bool>& checked);
    const RowSet& rows() const { return m_rows; }
    QString text(int row, int column) const;

    void setCheckable(bool on) { m_checkable = on; }
    bool isChecked(int row) const;   // by display row
    void setChecked(int row, bool on);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // Sorts the rows by one column: numbers as numbers, other texts ignoring
    // case; rows that compare equal keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    RowSet m_rows;
    QVector<int> m_order;   // display row -> row of m_rows
    QVector<bool> m_checked;   // by row of m_rows
    QStringList m_headers;
    bool m_checkable = false;
};

}  // namespace fa
