/*
 * Presents an asset list as a table model that reads its rows from the database in growing pages.
 * search stores the filter, counts the matching rows and reads the first page. Views then pull
 * later pages through canFetchMore and fetchMore, each page continuing after the last row's sort
 * key and record number. sort rereads from the start under a new column order. refreshRecords
 * re-queries chosen loaded rows in place and keeps each row's sort key, so paging still continues
 * correctly. Column 0 carries a tick box and the depreciation colour, and header texts can be
 * replaced. Until search has run, m_db is null, so fetchMore, sort and refreshRecords do nothing.
 */
#include "register/AssetListModel.h"

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QSet>
#include <QPalette>

#include "core/ErrorText.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"

namespace fa {

namespace {
// Later pages grow, so that reading a long list to its end takes few queries.
constexpr int kPageGrowth = 32;
// Caps page growth: no single read asks for more than this many rows.
constexpr int kLargestPage = 100000;
// Records read again in one statement, each a bound value.
constexpr qsizetype kRefreshBatch = 500;
// Background of column 0 for rows whose depreciated field is "1".
const QColor kDepreciatedColour(0x00, 0x40, 0x00);
}  // namespace

// Holds one width per column, in column order, 24 in all.
const int AssetListModel::kWidths[kColumns] = {300,  2000, 0, 3500, 0, 2000, 2500, 0,    2500, 0,    0,    0,
                                               0,    0,    0, 0,    2500, 0, 0,    0,    5000, 2500, 2500, 2500};

AssetListModel::AssetListModel(QObject* parent) : QAbstractTableModel(parent), m_headers(defaultHeaders()) {
    // Every column starts unmapped, so field() returns empty text until readPage maps the result's
    // columns.
    std::fill(std::begin(m_field), std::end(m_field), -1);
}

QStringList AssetListModel::defaultHeaders() {
    // Columns 0 and 17 have no header text.
    return {QString(),
            QStringLiteral("Property Number"),
            QStringLiteral("Item ID"),
            QStringLiteral("Item Name"),
            QStringLiteral("Department ID"),
            QStringLiteral("Date Acquired"),
            QStringLiteral("Account"),
            QStringLiteral("EmpID"),
            QStringLiteral("Employee"),
            QStringLiteral("AccountCode"),
            QStringLiteral("Major Category ID"),
            QStringLiteral("Major Category"),
            QStringLiteral("CA Num"),
            QStringLiteral("PO Num"),
            QStringLiteral("Section"),
            QStringLiteral("FA Dep. Status"),
            QStringLiteral("Department"),
            QString(),
            QStringLiteral("coDep"),
            QStringLiteral("Record Number"),
            QStringLiteral("Description"),
            QStringLiteral("Invoice"),
            QStringLiteral("Warranty Start"),
            QStringLiteral("Warranty End")};
}

void AssetListModel::search(Database& db, const AssetListFilter& filter, const QDate& today) {
    beginResetModel();
    m_db = &db;
    m_filter = filter;
    m_order = assetListOrder(filter);
    m_today = today;
    m_rows.clear();
    m_headers = defaultHeaders();
    m_count = 0;
    // m_atEnd is set before the reads, so if the count throws, nothing tries to fetch more.
    m_atEnd = true;
    m_nextPage = kFirstPage;
    try {
        m_count = assetListCount(db, filter, today);
        m_atEnd = false;
        m_rows = readPage(kFirstPage);
    } catch (...) {
        m_rows.clear();
        m_count = 0;
        m_atEnd = true;
        endResetModel();
        throw;
    }
    endResetModel();
}

void AssetListModel::clear() {
    beginResetModel();
    m_rows.clear();
    m_headers = defaultHeaders();
    m_count = 0;
    m_atEnd = true;
    endResetModel();
}

void AssetListModel::clearHeaders() {
    m_headers.fill(QString());
    emit headerDataChanged(Qt::Horizontal, 0, int(m_headers.size()) - 1);
}

QVector<AssetListModel::Row> AssetListModel::readPage(int size) {
    AssetListCursor after;
    // With no rows loaded, the default cursor is used, which starts from the beginning. Otherwise
    // reading resumes after the last row's key and record number.
    if (!m_rows.isEmpty())
        after = {m_rows.last().values.value(m_keyColumn), m_rows.last().values.value(m_recordColumn).toLongLong(), true};
    // A page that reaches past the rows counted is read to the end without
    // a limit: SQLite sorts a limited read through an index built row by
    // row, which costs the last page of a long list twice a plain read.
    const bool toTheEnd = m_count > 0 && size >= m_count - m_rows.size();
    const RowSet rows = assetListRows(*m_db, m_filter, m_order, after, toTheEnd ? 0 : size, m_today);
    static const char* const fields[kColumns] = {
        nullptr,       "PropertyNumber", "ItemID",      "ItemName",     "DeptId",      "DateAcquired",
        "Account",     "EmpID",          "Employee",    "AccountCode",  "MajorCategoryID", "MajorCategory",
        "CANum",       "PONum",          "SectionName", "FAStat",       "department",  nullptr,
        "depreciated", "RecordNumber",   "Specification", "Invoice",    "WarrantyStart", "WarrantyEnd"};
    // Column positions are looked up again on each read. Columns 0 and 17 have no database field.
    for (int c = 0; c < kColumns; ++c) m_field[c] = fields[c] ? rows.columnIndex(QLatin1String(fields[c])) : -1;
    m_keyColumn = rows.columnIndex(QStringLiteral("SortKey"));
    m_recordColumn = rows.columnIndex(QStringLiteral("RecordNumber"));
    QVector<Row> page;
    page.reserve(rows.size());
    for (const QVariantList& values : rows.rows()) page.append(Row{values, false});
    // A page shorter than asked for, or a read to the end, means no rows are left.
    if (toTheEnd || rows.size() < size) m_atEnd = true;
    return page;
}

// Returns empty text when a column is unmapped, lies beyond the row's values, or holds NULL.
QString AssetListModel::field(const Row& row, int column) const {
    const int at = m_field[column];
    if (at < 0 || at >= row.values.size()) return {};
    const QVariant& v = row.values[at];
    return v.isNull() ? QString() : v.toString();
}

QString AssetListModel::cell(const Row& row, int column) const {
    QString text = field(row, column);
    // Column 2 always gets one trailing space, including in tickedEntryRows.
    if (column == 2) text += QLatin1Char(' ');
    // A date that parses is shown as yyyy-MM-dd; text that does not parse is returned unchanged.
    if (column == 5 && !text.isEmpty()) {
        const QDate acquired = datetext::parseDate(text);
        if (acquired.isValid()) text = acquired.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return text;
}

bool AssetListModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !m_atEnd; }

void AssetListModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || m_atEnd || !m_db) return;
    const int before = int(m_rows.size());
    // Each page is 32 times the size of the last, up to 100000. Starting from 50, the sizes run
    // 1600, 51200, then 100000.
    const int size = std::min(m_nextPage * kPageGrowth, kLargestPage);
    try {
        QVector<Row> page = readPage(size);
        m_nextPage = size;
        // An empty page has already set m_atEnd in readPage, since 0 is less than size, so
        // fetching stops.
        if (page.isEmpty()) return;
        beginInsertRows({}, before, before + int(page.size()) - 1);
        m_rows += std::move(page);
        endInsertRows();
    } catch (const std::exception& e) {
        m_atEnd = true;
        if (onFetchError) onFetchError(errorText(e));
    }
}

// Ends because every fetchMore either adds rows or sets m_atEnd; with no database, canFetchMore
// stays true.
void AssetListModel::fetchAll() {
    while (canFetchMore()) fetchMore();
}

qint64 AssetListModel::recordNumber(int row) const {
    // Returns 0 for a row out of range or when no RecordNumber column was found.
    if (row < 0 || row >= m_rows.size() || m_recordColumn < 0) return 0;
    return m_rows[row].values.value(m_recordColumn).toLongLong();
}

void AssetListModel::refreshRecords(const QVector<qint64>& recordNumbers) {
    if (!m_db || m_recordColumn < 0) return;
    // Only records already loaded are refreshed; duplicate numbers count once.
    const QSet<qint64> wanted(recordNumbers.begin(), recordNumbers.end());
    QHash<qint64, int> rowOf;
    for (int r = 0; r < m_rows.size(); ++r)
        if (wanted.contains(recordNumber(r))) rowOf.insert(recordNumber(r), r);
    if (rowOf.isEmpty()) return;
    // The list's own statement without a filter, narrowed to the records:
    // the same columns in the same places as the pages read.
    const QList<qint64> records = rowOf.keys();
    QVector<std::pair<int, QVariantList>> fresh;
    // 1200 wanted records take three queries, of 500, 500 and 200 bound values.
    for (qsizetype from = 0; from < records.size(); from += kRefreshBatch) {
        Params p;
        // The statement and its parameters are rebuilt for each batch, because p starts empty on
        // every pass.
        const QString list = assetListStatement(*m_db, AssetListFilter{}, m_order, {}, 0, m_today, p);
        QStringList marks;
        for (qsizetype i = from; i < std::min(records.size(), from + kRefreshBatch); ++i) {
            marks << QStringLiteral(":record%1").arg(i - from);
            p.append({marks.last(), records[i]});
        }
        const RowSet rows = m_db->query(QStringLiteral("SELECT * FROM (%1) listed WHERE listed.RecordNumber IN (%2)")
                                            .arg(list, marks.join(QStringLiteral(", "))),
                                        p);
        const int record = rows.columnIndex(QStringLiteral("RecordNumber"));
        for (const QVariantList& values : rows.rows()) {
            const auto row = rowOf.constFind(values.value(record).toLongLong());
            if (row != rowOf.constEnd()) fresh.append({*row, values});
        }
    }
    // A record the query no longer returns keeps its old values.
    for (auto& [row, values] : fresh) {
        // The row keeps its place: later pages go on after the key it was read under.
        if (m_keyColumn >= 0 && m_keyColumn < values.size())
            values[m_keyColumn] = m_rows[row].values.value(m_keyColumn);
        m_rows[row].values = std::move(values);
        emit dataChanged(index(row, 0), index(row, kColumns - 1));
    }
}

// Refreshes every loaded row but reads no new pages.
void AssetListModel::refreshAll() {
    QVector<qint64> all;
    all.reserve(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r) all.append(recordNumber(r));
    refreshRecords(all);
}

void AssetListModel::sort(int column, Qt::SortOrder order) {
    if (!m_db) return;
    beginResetModel();
    // The filter and the row count stay as search left them; only the order changes.
    m_order = assetListColumnOrder(column, order == Qt::DescendingOrder);
    m_rows.clear();
    m_atEnd = false;
    m_nextPage = kFirstPage;
    try {
        m_rows = readPage(kFirstPage);
    } catch (...) {
        m_rows.clear();
        m_atEnd = true;
        endResetModel();
        throw;
    }
    endResetModel();
}

void AssetListModel::setChecked(int row, bool on) {
    if (row < 0 || row >= m_rows.size()) return;
    m_rows[row].checked = on;
    const QModelIndex i = index(row, 0);
    // Only the check state of column 0 is reported as changed.
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

QString AssetListModel::text(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= kColumns) return {};
    return cell(m_rows[row], column);
}

QVector<QStringList> AssetListModel::tickedEntryRows(bool departmentName) const {
    QVector<QStringList> out;
    for (const Row& r : m_rows)
        if (r.checked)
            out.append({cell(r, 1), cell(r, 2), cell(r, 3), cell(r, departmentName ? 16 : 4), field(r, 5),
                        cell(r, 12)});
    return out;
}

int AssetListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int AssetListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant AssetListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            // The warranty dates show as dates, not as stored date-times.
            return datetext::shownText(cell(row, index.column()));
        case Qt::CheckStateRole:
            if (m_checkable && index.column() == 0) return row.checked ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::BackgroundRole:
            if (index.column() != 0) return {};
            // Column 18 decides the colour: "1" gives the depreciated colour, "0" the palette's
            // base colour, and anything else gives no colour.
            if (field(row, 18).trimmed() == QLatin1String("1")) return kDepreciatedColour;
            if (field(row, 18).trimmed() == QLatin1String("0"))
                return QApplication::palette().color(QPalette::Base);
            return {};
        default:
            return {};
    }
}

bool AssetListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only tick-box changes on column 0 of a checkable model are accepted.
    if (!m_checkable || role != Qt::CheckStateRole || index.column() != 0 || index.row() >= m_rows.size())
        return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags AssetListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_checkable && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant AssetListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_headers[section];
}

bool AssetListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    // Only EditRole is stored; other roles are refused.
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= kColumns) return false;
    m_headers[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

}  // namespace fa
