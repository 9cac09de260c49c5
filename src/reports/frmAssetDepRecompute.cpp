/*
 * Shows the assets a stored procedure returns for four filter codes in a fixed-size dialog, with
 * their dates, life, cost and depreciation figures, and prints one asset's depreciation ledger on
 * request. The opener sets the filters through the setters or properties, and the first showEvent
 * then loads the grid once, using listArguments for the procedure's arguments. InitGrid lays out
 * the header row, LoadAssetList fills one grid row per result row below it, and the grid's
 * row-edit request runs PrintAssetHistory for the current row.
 */
#include "reports/frmAssetDepRecompute.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Decimal.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Report.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"

namespace fa {

namespace {

// A value the date parser rejects shows as an empty cell rather than as a bad date.
QString dateText(const QVariant& value) {
    const QDate day = datetext::parseDate(value.toString());
    return day.isValid() ? datetext::longDate(day) : QString();
}

// Null or blank amounts stay empty instead of showing zero; any other value is read with two
// decimals and shown with two, e.g. a stored 1234.5 shows as 1234.50.
QString amountText(const QVariant& value) {
    if (value.isNull() || value.toString().trimmed().isEmpty()) return {};
    return Decimal::fromDatabase(value, 2).format(2);
}

}  // namespace

frmAssetDepRecompute::frmAssetDepRecompute(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAssetDepRecompute"));
    setWindowTitle(QStringLiteral("Asset Depreciation Details"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Esc is no key of this window: only its own buttons and its close box close it.
    ui::keepOpenOnEscape(*this);

    lblHeader = new QLabel(QStringLiteral("Fixed Asset Depreciation Details"), this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setAutoFillBackground(true);
    lblHeader->setStyleSheet(QStringLiteral("background-color: #004000; color: white; font-weight: bold; padding: 6px"));
    gridAsset = new ui::EntryGrid(this);
    gridAsset->setObjectName(QStringLiteral("gridAsset"));
    cmdRecompute = new QPushButton(QStringLiteral("Recompute"), this);
    cmdRecompute->setObjectName(QStringLiteral("cmdRecompute"));
    cmdRecompute->setVisible(false);
    cmdPrintAll = new QPushButton(QStringLiteral("Print All"), this);
    cmdPrintAll->setObjectName(QStringLiteral("cmdPrintAll"));
    cmdPrintAll->setVisible(false);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRecompute);
    buttons->addWidget(cmdPrintAll);
    buttons->addWidget(cmdClose);
    auto* all = new QVBoxLayout(this);
    all->addWidget(lblHeader);
    all->addWidget(gridAsset, 1);
    all->addLayout(buttons);
    resize(1100, 520);

    InitGrid();
    // PrintAssetHistory reads the grid's current row itself, so the signal needs to carry nothing.
    connect(gridAsset, &ui::EntryGrid::RowEditRequest, this, &frmAssetDepRecompute::PrintAssetHistory);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmAssetDepRecompute::showEvent(QShowEvent* event) {
    // The opener sets the filters before the window shows; the list loads then.
    if (!m_loaded) {
        // The flag is set before loading, so a later show does not run the query again; the list
        // keeps the filters as they were at the first show.
        m_loaded = true;
        LoadAssetList();
    }
    QDialog::showEvent(event);
}

QVariantList frmAssetDepRecompute::listArguments() const {
    return {m_itemCode.trimmed(), m_accountCode.trimmed(), m_majorCode.trimmed(), m_deptId.trimmed()};
}

void frmAssetDepRecompute::InitGrid() {
    gridAsset->ClearGrid();
    // The grid starts with two rows, the header and one empty data row, so an empty result still
    // leaves a blank row under the titles.
    gridAsset->setRows(2);
    gridAsset->setCols(13);
    // Thirteen columns are made but only the first eleven get titles and widths; column 0 holds
    // the marker PrintAssetHistory sets, and column 2, Item ID, has width 0, so it holds its value
    // without being seen.
    static const struct {
        const char* title;
        int width;
    } columns[] = {{"", 500},
                   {"Property #", 2500},
                   {"Item ID", 0},
                   {"Item Name", 3000},
                   {"Date Acquired", 1200},
                   {"Trans Date", 1200},
                   {"Life in Months", 1200},
                   {"Unit Cost", 1500},
                   {"Monthly Depreciation", 1500},
                   {"Remaining Life", 1500},
                   {"Remaining Value", 1500}};
    for (int c = 0; c < 11; ++c) {
        gridAsset->setCellText(0, c, QString::fromLatin1(columns[c].title));
        gridAsset->setColWidth(c, columns[c].width);
    }
    // The three amount columns, Unit Cost, Monthly Depreciation and Remaining Value, take
    // alignment 7.
    for (int c : {7, 8, 10}) gridAsset->setColAlignment(c, 7);
}

void frmAssetDepRecompute::LoadAssetList() {
    RowSet rows;
    try {
        rows = connection().call(QStringLiteral("spFA_Load_AssetManagerList_RecomList"), listArguments());
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    // An empty result keeps InitGrid's two rows; a failed call has already shown its message and
    // also leaves the grid as it was.
    if (rows.isEmpty()) return;
    // Row 0 is the header, so result row r goes to grid row r + 1 with cells from column 1; e.g.
    // three results give a four-row grid with data in rows 1 to 3.
    gridAsset->setRows(rows.size() + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const int row = r + 1;
        const auto value = [&](const char* column) { return rows.value(r, QLatin1String(column)); };
        const QStringList cells{rows.text(r, QStringLiteral("PropertyNumber")),
                                rows.text(r, QStringLiteral("ItemID")),
                                rows.text(r, QStringLiteral("ItemName")),
                                dateText(value("DateAcquired")),
                                dateText(value("Transdate")),
                                rows.text(r, QStringLiteral("LifeMonths")),
                                amountText(value("UnitCost")),
                                amountText(value("DepreMonthly")),
                                rows.text(r, QStringLiteral("RemainingLifeMonths")),
                                amountText(value("remainingValue"))};
        for (int c = 0; c < cells.size(); ++c) gridAsset->setCellText(row, c + 1, cells[c]);
    }
}

void frmAssetDepRecompute::PrintAssetHistory() {
    const int current = gridAsset->Row();
    // Every data row's marker is cleared before the current one is set, so at most one row shows
    // the arrow.
    for (int r = 1; r < gridAsset->Rows(); ++r) gridAsset->setCellText(r, 0, QString());
    if (current >= 1) gridAsset->setCellText(current, 0, QStringLiteral("---->"));
    // With no data row current (Row() below 1) the report still opens, with an empty property
    // number.
    const QString propertyNumber = current >= 1 ? gridAsset->CellText(current, 1) : QString();
    const RuntimeState& rt = runtime();
    // The ledger report gets three parameters in order: the company name and the address, both
    // upper-cased, then the property number from column 1.
    OpenMainReport(rt.gReportsPath + QStringLiteral("/DepreciationLedger.rpt"),
                   {rt.gCompanyName.toUpper(), rt.gHospAddress.toUpper(), propertyNumber});
    // The viewer opens only when OpenMainReport left gReportOpened set.
    if (runtime().gReportOpened) Showreportviewer(true, QStringLiteral("Asset Depreciation History"), false);
}

REGISTER_WINDOW(frmAssetDepRecompute);

}  // namespace fa
