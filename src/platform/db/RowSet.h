#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace fa {

// The rows a query returned, read by column name (case-insensitive, since
// PostgreSQL folds unquoted names to lower case) or by position.
class RowSet {
public:
    RowSet() = default;
    RowSet(QStringList columns, QVector<QVariantList> rows);

    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int columnCount() const { return int(m_columns.size()); }
    const QStringList& columns() const { return m_columns; }
    const QVector<QVariantList>& rows() const { return m_rows; }

    // -1 when the rowset has no such column.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Throw DbError for an unknown column or a row out of range.
    QVariant value(int row, const QString& column) const;
    QVariant value(int row, int column) const;
    // The value as text; a database NULL gives an empty text.
    QString text(int row, const QString& column) const;
    QString text(int row, int column) const;
    bool isNull(int row, const QString& column) const { return value(row, column).isNull(); }

private:
    QStringList m_columns;
    QVector<QVariantList> m_rows;
};

}  // namespace fa
