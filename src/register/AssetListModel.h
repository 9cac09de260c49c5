#pragma once
#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>
#include <QVector>
#include <functional>

#include "database/procedures/AssetList.h"

namespace fa {

class Database;

// The Fixed Asset List's result: the 24 columns of the asset grid, numbered
// as the hand-offs read them (1 property number, 3 item name, 4 department
// ID, 7 employee ID, 8 employee name, 16 department name, 19 record number).
// Rows are read from the database a page at a time as the view scrolls, each
// page continuing after the last row's sort key and record number. Column 0
// shows the row's colour (dark green when fully depreciated) and, in a
// checkable model, the row's check box.
class AssetListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 24;
    static constexpr int kFirstPage = 100;   // about a screen

    explicit AssetListModel(QObject* parent = nullptr);

    // Runs a new search: counts the rows, reads the first page and resets
    // the headers. Throws what the database throws (the model is then empty).
    void search(Database& db, const AssetListFilter& filter, const QDate& today);
    // Empties the list as a new one is: no rows, the headers of a search.
    void clear();
    // Empties every column header (the asset grid after a search without rows).
    void clearHeaders();
    qint64 totalCount() const { return m_count; }
    // Reads every remaining page.
    void fetchAll();

    // The register's record number of a row held (column 19); 0 for none.
    qint64 recordNumber(int row) const;
    // Brings the rows held of these record numbers up to date from the
    // register, read as the list reads them but whatever the search: the
    // rows, their order and their ticks stay, and the pages read later go on
    // where they would have. A row whose asset the register no longer lists
    // stays as it was. Throws what the database throws; every row then
    // stays as it was.
    void refreshRecords(const QVector<qint64>& recordNumbers);
    // The same for every row held.
    void refreshAll();

    void setCheckable(bool on) { m_checkable = on; }
    bool isCheckable() const { return m_checkable; }
    bool isChecked(int row) const { return row >= 0 && row < m_rows.size() && m_rows[row].checked; }
    void setChecked(int row, bool on);
    QString text(int row, int column) const;

    // The ticked assets in list order as the rows of a maintenance or
    // gate-pass entry grid: property number, item ID, item name, department
    // (its ID, or its name for a gate pass), date acquired, receiving number.
    QVector<QStringList> tickedEntryRows(bool departmentName) const;

    // Told when reading a later page fails; the list then stops growing.
    std::function<void(const QString&)> onFetchError;

    static QStringList defaultHeaders();
    // Widths in twips; 0 hides the column.
    static const int kWidths[kColumns];

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    // Orders the rows by a column, asking the database; the rows read so far
    // are dropped and the first page is read again in the new order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // A row as read; its texts are made when shown.
    struct Row {
        QVariantList values;   // the columns of the query, in its order
        bool checked = false;
    };
    QString cell(const Row& row, int column) const;
    QString field(const Row& row, int column) const;   // a query column by grid column, as text
    QVector<Row> readPage(int size);   // the next page after the rows read

    Database* m_db = nullptr;
    AssetListFilter m_filter;
    AssetListOrder m_order;
    QDate m_today;
    QVector<Row> m_rows;
    QStringList m_headers;
    int m_field[kColumns];      // query column of each grid column, -1 for none
    int m_keyColumn = -1;
    int m_recordColumn = -1;
    qint64 m_count = 0;
    int m_nextPage = kFirstPage;
    bool m_atEnd = true;
    bool m_checkable = false;
};

}  // namespace fa
