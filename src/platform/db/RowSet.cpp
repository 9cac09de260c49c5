/*
 * Keeps a query's column names and rows, and reads a cell by position or by column name; a name is
 * first turned into a position by columnIndex, so both ways share the same bounds checks and throw
 * DbError.
 */
#include "platform/db/RowSet.h"

#include "platform/db/DbError.h"

namespace fa {

RowSet::RowSet(QStringList columns, QVector<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

// A linear search where the first match wins; for columns {"Id", "NAME"}, "name" gives 1 and
// "amount" gives -1.
int RowSet::columnIndex(const QString& name) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The row is checked before the column, so on an empty rowset even a bad column reports the row
// error.
QVariant RowSet::value(int row, int column) const {
    if (row < 0 || row >= m_rows.size())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    if (column < 0 || column >= m_columns.size())
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return m_rows[row][column];
}

QVariant RowSet::value(int row, const QString& column) const {
    const int index = columnIndex(column);
    if (index < 0)
        throw DbError(QStringLiteral("Column '%1' is not in the result.").arg(column));
    return value(row, index);
}

QString RowSet::text(int row, const QString& column) const {
    const QVariant v = value(row, column);
    // Both a NULL and an empty string come back as empty text, so only isNull tells them apart.
    return v.isNull() ? QString() : v.toString();
}

QString RowSet::text(int row, int column) const {
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : v.toString();
}

}  // namespace fa
