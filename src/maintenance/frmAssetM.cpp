/*
 * Lists the received items in a shaded grid and hands the chosen one to the maintenance entry
 * window. The constructor builds the layout and loads the list straight away. The register record
 * numbers of the loaded rows are kept beside the grid in the same order, so a double click can map
 * its row back to a record number. The double click fetches that record's details, reuses a
 * visible entry window or opens one, fills its asset boxes and closes this window.
 */
#include "maintenance/frmAssetM.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "core/mod_Global.h"
#include "maintenance/Maintenance.h"
#include "maintenance/MaintenanceGrid.h"
#include "maintenance/frmAMDetail.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"

namespace fa {

namespace {

using parts::named;

// The format string titles columns 0 to 12, and columns 13 to 15 stay untitled. They still carry
// values: the double click reads the CA number from column 13 and the department from column 15.
constexpr int kColumns = 16;
// Widths (twips; -1 the grid's default) and alignment codes (-1 default).
const int kWidths[kColumns] = {0, 5000, 1500, 0, 800, 1000, 1000, 0, 0, 3000, 0, 0, 0, -1, -1, -1};
const int kAlignment[kColumns] = {-1, 1, 1, 1, 1, 4, 4, 1, 1, 1, 1, 1, 1, -1, -1, -1};
const QColor kShading(0xC0, 0xFF, 0xC0);

// The maintenance entry window that is open, or null.
frmAMDetail* openEntryWindow() {
    // Scans every widget of the application, so an entry window opened from elsewhere is reused
    // instead of a second one being opened. Hidden entry windows are passed over.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* entry = qobject_cast<frmAMDetail*>(w); entry && entry->isVisible()) return entry;
    return nullptr;
}

}  // namespace

frmAssetM::frmAssetM(QWidget* parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAssetM"));
    setWindowTitle(QStringLiteral("ASSET LOOKUP"));
    buildLayout();
    Form_Load();
}

void frmAssetM::buildLayout() {
    const double tpp = ui::twipsPerPixel(this);
    resize(int(12000 / tpp), int(6500 / tpp));
    lblBanner = named(new QLabel(QStringLiteral("ASSET LOOKUP")), "lblBanner");
    QFont bold = lblBanner->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 4);
    lblBanner->setFont(bold);
    gridAsset = named(new MaintenanceGrid, "gridAsset");
    gridAsset->verticalHeader()->setDefaultSectionSize(int(300 / tpp));
    lblHint = named(new QLabel(QStringLiteral("Double click on the list to select an Asset.")), "lblHint");
    cmdClose = named(new QPushButton(QStringLiteral("&CLOSE")), "cmdClose");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblHint, 1);
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblBanner);
    layout->addWidget(gridAsset, 1);
    layout->addLayout(bottom);
    connect(gridAsset, &QAbstractItemView::doubleClicked, this, &frmAssetM::gridAsset_DblClick);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmAssetM::Form_Load() {
    CenterFormTop(this);
    gridAsset->gridModel()->clearCells();
    gridAsset->setFormatString(QStringLiteral(" |^Item |^Item Code |^UomID |^UOM |^Quantity |^Major Code |^Major Cat. "
                                              "|^AccountCode |^Account Name |^Minor Category |^Specification|^Active"));
    gridAsset->setGridCols(kColumns);
    gridAsset->setRowHeightTwips(0, 300);
    for (int c = 0; c < kColumns; ++c) {
        if (kWidths[c] >= 0) gridAsset->setColWidthTwips(c, kWidths[c]);
        if (kAlignment[c] >= 0) gridAsset->setColAlignmentCode(c, kAlignment[c]);
    }
    // The grid is shown with no rows before the query runs. A failed or empty load therefore
    // returns with a titled, empty list and no record numbers left from an earlier load.
    gridAsset->showRows({});
    m_recordNumbers.clear();
    maintenance::ItemList items;
    try {
        items = maintenance::loadItems(connection());
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    if (items.rows.isEmpty()) return;
    gridAsset->showRows(items.rows);
    m_recordNumbers = items.recordNumbers;
    // Every second data row is shaded, starting at row 2, in every column except the fixed column
    // 0. With five data rows, rows 2 and 4 turn green.
    for (int r = 2; r < gridAsset->gridRows(); r += 2)
        for (int c = 1; c < kColumns; ++c) gridAsset->setCellBackground(r, c, kShading);
}

void frmAssetM::gridAsset_DblClick() {
    const int row = gridAsset->gridRow();
    // Row 0 holds the titles, and a row with no item code is an empty row, so a double click on
    // either does nothing.
    if (row < 1 || gridAsset->cellText(row, 2).isEmpty()) return;
    const QString itemCode = gridAsset->cellText(row, 2);
    // Grid row 1 matches list entry 0. A row past the end of the list gets an empty record number
    // from value() instead of failing.
    const QString recordNumber = m_recordNumbers.value(row - 1);
    maintenance::ItemDetails details;
    try {
        details = maintenance::loadItemDetails(connection(), recordNumber);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    frmAMDetail* entry = openEntryWindow();
    if (!entry) entry = openWindow<frmAMDetail>(OpenAs::Free, Instances::One, parentWidget(), nullptr);
    if (!entry) return;   // refused (the user has been told) or failed to open
    entry->Clear_Field();
    entry->txtItemCode->setText(itemCode);
    entry->cmdSave->setEnabled(true);
    entry->cmdCancel->setEnabled(true);
    entry->dtpMaintenanceDate->setEnabled(true);
    entry->txtRemarks->setEnabled(true);
    // The CA number and department from the grid go in first. They are overwritten by the
    // register's values only when the record was found.
    entry->txtCANum->setText(gridAsset->cellText(row, 13));
    entry->txtDept->setText(gridAsset->cellText(row, 15));
    if (details.found) {
        entry->txtCANum->setText(details.caNum);
        entry->txtItemDesc->setText(details.propDesc);
        entry->txtDept->setText(details.department);
        entry->txtAcqDate->setText(details.acqDate);
    }
    // The lookup closes only after a successful hand-over. An error or an entry window that could
    // not be had keeps it open.
    close();
}

}  // namespace fa
