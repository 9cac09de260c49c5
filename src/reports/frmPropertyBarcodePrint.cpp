/*
 * Lists the assets acquired in a date range, optionally for one item, lets the user tick them and
 * prints one property label for each ticked asset. PropertyLabelModel holds the rows as text lists
 * with a parallel tick flag per row, column 0 being the checkbox. fillList replaces both from
 * listRows, and sorting reorders both together. printTicked walks the model in order and writes an
 * audit line for each ticked row. When tag printing is on, it builds the label parameters from
 * that row and hands them to printLabel, which opens the label report externally or prints it
 * directly. The window loads today's assets as soon as it is constructed.
 */
#include "reports/frmPropertyBarcodePrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "acknowledgement/TagCodes.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/reporting/Report.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "services/TagPrinting.h"
#include "services/clsAssetManager.h"

namespace fa {

REGISTER_WINDOW(frmPropertyBarcodePrint);

// ---- The list's model --------------------------------------------------------------

PropertyLabelModel::PropertyLabelModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), m_headers(std::move(headers)) {}

// Replaces every row and clears every tick. The reset makes views read everything again, so old
// selections are dropped.
void PropertyLabelModel::setRows(QVector<QStringList> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_checked = QVector<bool>(m_rows.size(), false);
    endResetModel();
}

// Rows outside the list are ignored. Only column 0 is reported changed, since only it shows the
// tick.
void PropertyLabelModel::setChecked(int row, bool on) {
    if (row < 0 || row >= m_rows.size()) return;
    m_checked[row] = on;
    emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
}

void PropertyLabelModel::setAllChecked(bool on) {
    // Nothing to signal on an empty list, where index(-1, 0) would be invalid.
    if (m_rows.isEmpty()) return;
    m_checked.fill(on);
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::CheckStateRole});
}

int PropertyLabelModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int PropertyLabelModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headers.size());
}

// Column 0 shows only the tick state and no text. Other columns show the row's text, and
// QStringList::value gives an empty string for a short row.
QVariant PropertyLabelModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole) return m_checked[index.row()] ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) return m_rows[index.row()].value(index.column());
    return {};
}

// Only ticks in column 0 can be written. Any check value other than Qt::Checked,
// Qt::PartiallyChecked included, unticks.
bool PropertyLabelModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

// Items are selectable but not editable, and only column 0 is user-checkable, so a click on the
// box goes through setData.
Qt::ItemFlags PropertyLabelModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant PropertyLabelModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_headers.value(section);
    return {};
}

// Stable, case-insensitive text sort of rows and ticks together. byText lists old row numbers in
// their new order: texts "b", "A", "c" sorted ascending give [1, 0, 2]. Equal texts keep their
// order, so sorting by column 0, whose text is always empty, changes nothing.
void PropertyLabelModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= m_headers.size()) return;
    QVector<int> byText(m_rows.size());
    std::iota(byText.begin(), byText.end(), 0);
    const auto text = [&](int row) { return m_rows[row].value(column); };
    std::stable_sort(byText.begin(), byText.end(), [&](int a, int b) {
        const int c = QString::compare(text(a), text(b), Qt::CaseInsensitive);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QVector<QStringList> rows;
    QVector<bool> checked;
    rows.reserve(m_rows.size());
    checked.reserve(m_rows.size());
    for (int i : byText) {
        rows.append(m_rows[i]);
        checked.append(m_checked[i]);
    }
    // Persistent indexes (the selection) follow their rows.
    QModelIndexList from;
    QModelIndexList to;
    const QModelIndexList kept = persistentIndexList();
    for (const QModelIndex& old : kept) {
        from << old;
        // An old row's new position is where it sits in byText: old row 0 in the example above
        // lands at position 1.
        to << index(int(byText.indexOf(old.row())), old.column());
    }
    m_rows = std::move(rows);
    m_checked = std::move(checked);
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---- The window --------------------------------------------------------------------

namespace {

const struct {
    // Headers and widths for the 11 columns, in the order listRows builds each row; only the
    // check, date, property number, item and description columns show.
    const char* header;
    int width;   // twips; 0 hides the column
} kListColumns[frmPropertyBarcodePrint::kColumnCount] = {
    {"", 300},         {"Date Acquired", 1500}, {"Property No.", 1700}, {"Item Id", 1000},
    {"Description", 5400}, {"DeptDesc", 0},     {"Major", 0},           {"Vendor", 0},
    {"DeptId", 0},     {"PropSerial", 0},       {"Location", 0},
};

const QString kLabelReport = QStringLiteral("/PrintPropertyNumber.rpt");
// labelCode builds a code only when the client name equals this text.
const QString kDwj = QStringLiteral("DWJ");

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    // Dates are shown as month/day/year.
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Wait cursor for its scope, restored by the destructor even when an exception leaves the scope.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

frmPropertyBarcodePrint::frmPropertyBarcodePrint(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("frmPropertyBarcodePrint"));
    setWindowTitle(QStringLiteral("Property Barcode Printing"));

    fraDate = new QGroupBox(QStringLiteral("Date Acquired"), this);
    fraDate->setObjectName(QStringLiteral("fraDate"));
    dtStartDate = datePicker(fraDate, "dtStartDate");
    dtEndDate = datePicker(fraDate, "dtEndDate");
    txtItemCode = new QLineEdit(fraDate);
    txtItemCode->setObjectName(QStringLiteral("txtItemCode"));
    // Filled only through the item picker.
    txtItemCode->setReadOnly(true);
    txtItem = new QLineEdit(fraDate);
    txtItem->setObjectName(QStringLiteral("txtItem"));
    txtItem->setReadOnly(true);
    cmdItem = namedButton(fraDate, "cmdItem", QStringLiteral("..."));
    cmdItem->setMaximumWidth(30);
    cmdDisplay = namedButton(fraDate, "cmdDisplay", QStringLiteral("&Display"));
    auto* filters = new QGridLayout(fraDate);
    filters->addWidget(new QLabel(QStringLiteral("From : "), fraDate), 0, 0);
    filters->addWidget(dtStartDate, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("To : "), fraDate), 0, 2);
    filters->addWidget(dtEndDate, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("Asset : "), fraDate), 1, 0);
    filters->addWidget(txtItemCode, 1, 1);
    filters->addWidget(txtItem, 1, 2, 1, 2);
    filters->addWidget(cmdItem, 1, 4);
    filters->addWidget(cmdDisplay, 0, 4);

    fraList = new QGroupBox(QStringLiteral("List of Properties"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    QStringList headers;
    for (const auto& c : kListColumns) headers << QString::fromLatin1(c.header);
    m_model = new PropertyLabelModel(headers, this);
    lvwProperty = new QTableView(fraList);
    lvwProperty->setObjectName(QStringLiteral("lvwProperty"));
    lvwProperty->setModel(m_model);
    ui::keepColumnsWhole(lvwProperty);
    lvwProperty->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwProperty->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwProperty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwProperty->verticalHeader()->setVisible(false);
    lvwProperty->horizontalHeader()->setSectionsClickable(true);
    lvwProperty->horizontalHeader()->setSortIndicatorShown(true);
    // No column carries the sort indicator until the first header click reaches sortByColumn.
    lvwProperty->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    const double tpp = ui::twipsPerPixel(this);
    for (int c = 0; c < kColumnCount; ++c) {
        lvwProperty->setColumnHidden(c, kListColumns[c].width == 0);
        // Twips to pixels, rounded: 1500 twips at 15 per pixel is int(100 + 0.5) = 100 px.
        if (kListColumns[c].width > 0) lvwProperty->setColumnWidth(c, int(kListColumns[c].width / tpp + 0.5));
    }
    chkAllAsset = new QCheckBox(QStringLiteral("Check All"), fraList);
    chkAllAsset->setObjectName(QStringLiteral("chkAllAsset"));
    auto* list = new QVBoxLayout(fraList);
    list->addWidget(lvwProperty);
    list->addWidget(chkAllAsset);

    cmdPrint = namedButton(this, "cmdPrint", QStringLiteral("&Print"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);

    auto* all = new QVBoxLayout(this);
    all->addWidget(fraDate);
    all->addWidget(fraList, 1);
    all->addLayout(buttons);
    // Starts at 11000 × 7000 twips, truncated: 733 × 466 px at 15 twips per pixel.
    resize(int(11000 / tpp), int(7000 / tpp));

    connect(cmdItem, &QPushButton::clicked, this, &frmPropertyBarcodePrint::pickItem);
    connect(cmdDisplay, &QPushButton::clicked, this, &frmPropertyBarcodePrint::fillList);
    // Check All sets or clears every tick at once.
    connect(chkAllAsset, &QCheckBox::toggled, m_model, &PropertyLabelModel::setAllChecked);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPropertyBarcodePrint::printTicked);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lvwProperty->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &frmPropertyBarcodePrint::sortByColumn);

    // Opening: today's assets.
    const QDate today = QDate::currentDate();
    dtStartDate->setDate(today);
    dtEndDate->setDate(today);
    fillList();
}

frmPropertyBarcodePrint::~frmPropertyBarcodePrint() = default;

void frmPropertyBarcodePrint::showEvent(QShowEvent* event) {
    // Centres the frame on the screen's available area on the first show only; a window the user
    // has moved stays put on later shows.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* s = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

QVector<QStringList> frmPropertyBarcodePrint::listRows(Database& db, const QDate& from, const QDate& to,
                                                       const QString& itemCode) {
    // Left joins keep assets whose item, department, category or supplier is missing, and COALESCE
    // gives '' for department, category and supplier names.
    QString sql = QStringLiteral(
        "SELECT A.DateAcquired AS DateAcquired, A.PropNum AS PropNum, A.ItemID AS ItemID, B.Item AS Item, "
        "COALESCE(C.PDept, '') AS DeptDesc, COALESCE(D.Major, '') AS Major, "
        "COALESCE(E.SupplierName, '') AS SupplierName, A.DeptID AS DeptID, A.PropSerial AS PropSerial, "
        "A.Location AS Location "
        "FROM tbFAAssetManager A "
        "LEFT JOIN tbFAMaster B ON A.ItemID = B.ItemCode "
        "LEFT JOIN tbFAParentDepartment C ON A.DeptID = C.PDeptID "
        "LEFT JOIN tbFAMajorCategory D ON A.MajorCategory = D.MajorCode "
        "LEFT JOIN tbFASupplier E ON A.SupplierID = E.SupplierID "
        "WHERE A.DateAcquired >= :from AND A.DateAcquired < :after");
    // Half-open range: on or after the from date and before the day after the to date, so any time
    // on the to day counts. Example with from = to = today: from today 00:00 up to, but not
    // including, tomorrow.
    Params params{{QStringLiteral(":from"), datetext::toStored(from)},
                  {QStringLiteral(":after"), datetext::nextDayStored(to)}};
    // An empty item code means every item.
    if (!itemCode.isEmpty()) {
        sql += QStringLiteral(" AND A.ItemID = :item");
        params.append({QStringLiteral(":item"), itemCode});
    }
    sql += QStringLiteral(" ORDER BY A.RecordNumber");
    const RowSet rows = db.query(sql, params);
    QVector<QStringList> out;
    out.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        // A date that cannot be read becomes an empty cell.
        const QDate acquired = datetext::parseDate(rows.text(r, QStringLiteral("DateAcquired")));
        // Eleven cells whose positions match kListColumns; cell 0 is empty because column 0 only
        // carries the tick.
        out.append({QString(), acquired.isValid() ? datetext::longDate(acquired) : QString(),
                    rows.text(r, QStringLiteral("PropNum")), rows.text(r, QStringLiteral("ItemID")),
                    rows.text(r, QStringLiteral("Item")), rows.text(r, QStringLiteral("DeptDesc")),
                    rows.text(r, QStringLiteral("Major")), rows.text(r, QStringLiteral("SupplierName")),
                    rows.text(r, QStringLiteral("DeptID")), rows.text(r, QStringLiteral("PropSerial")),
                    rows.text(r, QStringLiteral("Location"))});
    }
    return out;
}

// Empty unless the client name is kDwj. Then the trimmed property number and date and the
// untrimmed department id go to tag_codes::dated.
QString frmPropertyBarcodePrint::labelCode(const QStringList& row) {
    const QString client = runtime().gClientName;
    if (client != kDwj) return {};
    return tag_codes::dated(client, row.value(colPropNum).trimmed(), row.value(colDateAcquired).trimmed(),
                            row.value(colDeptId), false);
}

// Thirteen parameters: company name and address in capitals, the label code, then trimmed cells of
// the row. Location fills both the eighth and the eleventh place.
QVariantList frmPropertyBarcodePrint::labelParameters(const QStringList& row) {
    const RuntimeState& rt = runtime();
    const auto cell = [&row](int column) { return row.value(column).trimmed(); };
    return {rt.gCompanyName.toUpper(), rt.gHospAddress.toUpper(), labelCode(row),
            cell(colDescription),      cell(colDeptDesc),         cell(colMajor),
            cell(colDateAcquired),     cell(colLocation),         cell(colVendor),
            cell(colDeptId),           cell(colLocation),         cell(colPropSerial),
            cell(colPropNum)};
}

void frmPropertyBarcodePrint::fillList() {
    try {
        // Declared inside the try, so unwinding restores the cursor before the error box appears.
        BusyCursor busy;
        m_model->setRows(listRows(connection(), dtStartDate->date(), dtEndDate->date(), txtItemCode->text().trimmed()));
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
}

void frmPropertyBarcodePrint::pickItem() {
    clsAssetManager am;
    // On a choice, the item becomes the filter for the next Display.
    if (am.BrowseItemCode(QString(), runtime().gUseInventoryItems, QString(), false)) {
        txtItemCode->setText(am.Code);
        txtItem->setText(am.Description);
        cmdDisplay->setFocus();
    } else {
        // Closing the picker without a choice removes the item filter.
        txtItemCode->clear();
        txtItem->clear();
    }
}

void frmPropertyBarcodePrint::sortByColumn(int column) {
    // Every click turns the direction round and sorts by the clicked column.
    try {
        // The direction flips on every click, whatever the column: clicking Date and then Property
        // No. sorts the second the opposite way to the first.
        m_descending = !m_descending;
        const Qt::SortOrder order = m_descending ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_model->sort(column, order);
        lvwProperty->horizontalHeader()->setSortIndicator(column, order);
    } catch (const std::exception& e) {
        ui::message(errorText(e) + QStringLiteral("\nin FixedAsset.frmPropertyBarcodePrint.lvwProperty_ColumnClick"),
                    QStringLiteral("Application Error"), ui::Icon::Warning, ui::Buttons::Ok, this);
    }
}

// One label: to the external viewer with program setting 30, otherwise
// printed at once. True when the label was shown or printed.
bool frmPropertyBarcodePrint::printLabel(const QVariantList& parameters) {
    RuntimeState& rt = runtime();
    // gReportsPath is used as stored; kLabelReport brings its own leading slash.
    const QString path = rt.gReportsPath + kLabelReport;
    if (rt.gUseExternalViewer) return OpenReportExternal(path, parameters);
    OpenMainReport(path, parameters);
    // No opened report means no label, and false is returned without a message here.
    if (!rt.gReportOpened || !rt.gReport) return false;
    // The report is moved out of the shared runtime state, so a later call never finds this one
    // still there; the local shared_ptr keeps it alive while it prints.
    const std::shared_ptr<reporting::Report> report = std::move(rt.gReport);
    rt.gReport.reset();
    try {
        tagprint::printLabel(*report);
        return true;
    } catch (const tagprint::TagPrintError& e) {
        ui::critical(e.message(), ui::kAppTitle, this);
        return false;
    }
}

void frmPropertyBarcodePrint::printTicked() {
    // The row count is read once, before the loop.
    const int rows = m_model->rowCount();
    BusyCursor busy;
    for (int r = 0; r < rows; ++r) {
        // Each row is selected in turn, ticked or not, so the view shows how far printing has
        // gone.
        lvwProperty->selectRow(r);
        if (!m_model->isChecked(r)) continue;
        const QStringList row = m_model->row(r);
        try {
            // One audit line per ticked asset, written before its label and
            // standing whether or not the label prints.
            SaveUserLog(QStringLiteral("Printed Tag ") + row.value(colItemId).trimmed() + QStringLiteral(":") +
                        row.value(colPropNum).trimmed());
            // With tag printing off, only the audit line is written.
            if (runtime().gTagPrintingOn) printLabel(labelParameters(row));
        } catch (const std::exception& e) {
            // An error on one row is shown, and the loop goes on with the next row.
            ui::critical(errorText(e), ui::kAppTitle, this);
        }
    }
}

}  // namespace fa
