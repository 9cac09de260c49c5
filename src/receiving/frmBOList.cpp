/*
 * Lists open back-order lines from the spFA_LoadBOList procedure and copies the lines of one
 * chosen PO into the receiving entry form the dialog was opened from. The constructor loads every
 * back order, then MarkAddedLines shades rows whose PO number and PO sequence already sit in the
 * entry's gridCA. Picking a search mode in cboSearchBy sets m_searchMode, and cmdSearch_Click
 * reloads the grid with the matching filter. A double-click marks all rows of one PO. cmdAdd_Click
 * checks that the PO is posted and matches the entry's PO, then PassValueToReceiving writes header
 * fields, marked lines and recomputed totals into the entry.
 */
#include "receiving/frmBOList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingPickers_p.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmcadetail.h"
#include "services/clsAssetManager.h"
#include "services/WindowParts.h"
#include "services/frmCodeLookUp.h"

namespace fa {

using namespace receiving_pickers;
using receiving::numberOf;
using receiving::plainNumber;

namespace {

// Headers in grid order: the leading blank column holds the selection marker, and the trailing
// IsFree, IsAdded, ItemDiscount and WithVat columns carry flags and values used for marking and
// copying.
const QString kFormat = QStringLiteral(
    " |^SupplierID |^Supplier |^PO # |^PO Date |^PO Sequence |^Item Code |^Item Description |^UomID |^UOM |^Qty "
    "|^Unit Cost |^RIV # |^RIV Date |^RIV Sequence |^Requisitioner |^Requesting Dept. |^IsFree |^IsAdded "
    "|^ItemDiscount |^WithVat");
const QColor kAddedColour(0xB4, 0xEF, 0xD6);
const QColor kFreeColour(0xC0, 0xFF, 0xC0);

using parts::named;

}  // namespace

// The order matters: the grid must be set up before LoadBOList fills it, and MarkAddedLines can
// only shade rows that are already loaded.
frmBOList::frmBOList(frmcadetail& entry, QWidget* parent) : QDialog(parent), m_entry(entry) {
    setObjectName(QStringLiteral("frmBOList"));
    setWindowTitle(QStringLiteral("List of Back Orders"));
    buildLayout();
    installBackquoteRule(this);
    CenterFormTop(this);
    InitGrid();
    FillSearchBy();
    // The search controls stay hidden until cboSearchBy_Click shows the ones the chosen mode
    // needs.
    cmdSearch->hide();
    txtSearch->hide();
    dtDate->hide();
    // An unparsable server date falls back to the local clock, so the date box never starts empty.
    const QDate today = datetext::parseDate(runtime().gServerDate);
    dtDate->setDate(today.isValid() ? today : QDate::currentDate());
    // Mode "0" with no filters lists every back order; LoadBOList pads the filter list to eight
    // empty values.
    LoadBOList(QStringLiteral("0"), {});
    MarkAddedLines();
}

void frmBOList::buildLayout() {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPointSizeF(9.75);
    setFont(windowFont);
    lblTitle = headingBand(QStringLiteral("List of Back Orders"), QStringLiteral("Arial"));

    cboSearchBy = named(new QComboBox, "cboSearchBy");
    txtSearch = named(new QLineEdit, "txtSearch");
    dtDate = parts::dateBox("dtDate");
    cmdSearch = named(new QPushButton(QStringLiteral("&Search")), "cmdSearch");
    auto* search = new QHBoxLayout;
    parts::addSearchRow(search, cboSearchBy, txtSearch, dtDate, cmdSearch);
    search->addStretch(1);

    gridBO = named(new ui::EntryGrid, "gridBO");
    auto* list = named(new QGroupBox(QStringLiteral("List of Requests")), "fraPOList");
    list->setStyleSheet(QStringLiteral("QGroupBox#fraPOList::title { color: #0000FF; }"));
    (new QVBoxLayout(list))->addWidget(gridBO);

    auto* legend = named(new QGroupBox(QStringLiteral("Legend")), "fraRequestLegend");
    auto* lg = new QGridLayout(legend);
    lg->addWidget(parts::colourSwatch(kAddedColour), 0, 0);
    lg->addWidget(new QLabel(QStringLiteral("Added in RR List")), 0, 1);
    auto* freeSwatch = parts::colourSwatch(kFreeColour);
    auto* freeLabel = new QLabel(QStringLiteral("Free Item"));
    freeSwatch->hide();
    freeLabel->hide();
    lg->addWidget(freeSwatch, 1, 0);
    lg->addWidget(freeLabel, 1, 1);

    cmdAdd = named(new QPushButton(QStringLiteral("&ADD")), "cmdAdd");
    cmdClose = named(new QPushButton(QStringLiteral("&CLOSE")), "cmdClose");
    auto* notes = new QVBoxLayout;
    notes->addWidget(named(new QLabel(QStringLiteral("(a) Double - click the PO # to select.")), "Label5"));
    notes->addWidget(named(new QLabel(QStringLiteral("(b) Select & then right click the row to deselect.")), "Label7"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(legend);
    bottom->addLayout(notes);
    bottom->addStretch(1);
    bottom->addWidget(cmdAdd);
    bottom->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(search);
    layout->addWidget(list, 1);
    layout->addLayout(bottom);
    // The dialog keeps at least 796x498 but grows if the layout's size hint needs more room, and
    // cannot be resized.
    setFixedSize(QSize(796, 498).expandedTo(sizeHint()));

    connect(cboSearchBy, &QComboBox::activated, this, &frmBOList::cboSearchBy_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmBOList::cmdSearch_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmBOList::cmdAdd_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // An edit request on a row is treated as the double-click that selects a whole PO.
    connect(gridBO, &ui::EntryGrid::RowEditRequest, this, &frmBOList::gridBO_DblClick);
    // A right-click clears the ColSelect marker, matching note (b) shown under the grid.
    parts::rightClickUnmarks(gridBO, ColSelect);
    // Pressing Return in the search box runs the same search as the button.
    parts::searchTextBox(txtSearch, [this] { cmdSearch_Click(); });
}

// Leaves a header row plus one blank row; cmdAdd_Click treats Rows() <= 2 as "nothing loaded".
void frmBOList::InitGrid() {
    gridBO->ClearGrid();
    gridBO->setRows(2);
    gridBO->setCols(ColumnCount);
    parts::listGridHeader(gridBO, kFormat, ColumnCount);
    // Widths follow the kFormat column order; zero width hides SupplierID, PO Sequence, UomID, RIV
    // Sequence and the last four columns.
    const int widths[ColumnCount] = {500,  0,    2000, 1300, 1000, 0, 1300, 3000, 0, 800, 500,
                                     1000, 1300, 1000, 0,    2000, 1500, 0, 0,   0,   0};
    for (int c = 0; c < ColumnCount; ++c) gridBO->setColWidth(c, widths[c]);
    for (int c : {ColSupplier, ColItemCode, ColItem, ColUom, ColRequisitioner, ColDept}) gridBO->setColAlignment(c, 1);
    for (int c : {ColPONum, ColPODate, ColQty, ColRIVNum, ColRIVDate}) gridBO->setColAlignment(c, 4);
    gridBO->setColAlignment(ColUnitCost, 7);
}

void frmBOList::FillSearchBy() {
    cboSearchBy->clear();
    cboSearchBy->addItems({QStringLiteral("All BOs"), QStringLiteral("PO Date"), QStringLiteral("PO Month"),
                           QStringLiteral("PO #")});
    // Starts with no mode chosen, so the user must pick one before any search controls appear.
    cboSearchBy->setCurrentIndex(-1);
}

// The procedure always receives the mode plus exactly eight filter values, each in a fixed slot.
void frmBOList::LoadBOList(const QString& mode, const QStringList& filters) {
    QVariantList args{mode};
    // filters.value(i) yields an empty string past the list's end, so short lists are padded.
    for (int i = 0; i < 8; ++i) args << filters.value(i);
    const RowSet lines = connection().call(QStringLiteral("spFA_LoadBOList"), args);
    // An empty result returns without touching the grid, so callers run InitGrid first to clear
    // old rows.
    if (lines.isEmpty()) return;
    const int cFree = lines.columnIndex(QStringLiteral("isFree"));
    const int cPO = lines.columnIndex(QStringLiteral("PONum"));
    const int cPODate = lines.columnIndex(QStringLiteral("PODate"));
    const int cSeq = lines.columnIndex(QStringLiteral("POSequence"));
    const int cRIV = lines.columnIndex(QStringLiteral("RIVNum"));
    const int cRIVDate = lines.columnIndex(QStringLiteral("RIVDate"));
    const int cRIVSeq = lines.columnIndex(QStringLiteral("RIVSequence"));
    const int cItemID = lines.columnIndex(QStringLiteral("ItemID"));
    const int cItem = lines.columnIndex(QStringLiteral("ItemName"));
    const int cUomID = lines.columnIndex(QStringLiteral("UomID"));
    const int cUom = lines.columnIndex(QStringLiteral("UnitofMeasure"));
    const int cQty = lines.columnIndex(QStringLiteral("BackOrder"));
    const int cCost = lines.columnIndex(QStringLiteral("UnitCost"));
    const int cDept = lines.columnIndex(QStringLiteral("DepartmentID"));
    const int cReq = lines.columnIndex(QStringLiteral("requisitioner"));
    const int cSupID = lines.columnIndex(QStringLiteral("supplierID"));
    const int cSup = lines.columnIndex(QStringLiteral("supplierName"));
    const int cDisc = lines.columnIndex(QStringLiteral("Discount"));
    const int cVat = lines.columnIndex(QStringLiteral("IsVAT"));
    QVector<QStringList> rows;
    rows.reserve(lines.size() + 1);
    for (int i = 0; i < lines.size(); ++i) {
        QStringList row(ColumnCount);
        row[ColSupplierID] = lines.text(i, cSupID);
        row[ColSupplier] = lines.text(i, cSup);
        row[ColPONum] = lines.text(i, cPO);
        row[ColPODate] = listDate(lines.text(i, cPODate));
        row[ColPOSequence] = lines.text(i, cSeq);
        row[ColItemCode] = lines.text(i, cItemID);
        row[ColItem] = lines.text(i, cItem);
        row[ColUomID] = lines.text(i, cUomID);
        row[ColUom] = lines.text(i, cUom);
        // Quantity and unit cost are read from the database at scales 2 and 4 before being
        // formatted for display.
        row[ColQty] = Decimal::fromDatabase(lines.value(i, cQty), 2).format(1, true);
        row[ColUnitCost] = Decimal::fromDatabase(lines.value(i, cCost), 4).format(2, true);
        row[ColRIVNum] = lines.text(i, cRIV);
        row[ColRIVDate] = listDate(lines.text(i, cRIVDate));
        row[ColRIVSequence] = lines.text(i, cRIVSeq);
        row[ColRequisitioner] = lines.text(i, cReq);
        row[ColDept] = lines.text(i, cDept);
        // IsFree is normalised to "1" or "0" whatever form the database flag takes.
        row[ColIsFree] = flagSet(lines.text(i, cFree)) ? QStringLiteral("1") : QStringLiteral("0");
        row[ColItemDiscount] = lines.text(i, cDisc);
        row[ColWithVat] = lines.text(i, cVat);
        rows.append(row);
    }
    // A blank trailing row follows the data: one back-order line gives header, line and blank,
    // three rows in all.
    rows.append(QStringList(ColumnCount));
    gridBO->gridModel()->replaceDataRows(rows);
}

// A line counts as added only when its PO equals the entry's PO and some gridCA row has the same
// PO sequence.
bool frmBOList::IsInReceivingGrid(const QString& poSequence, const QString& poNumber) const {
    if (poNumber != m_entry.txtPONum->text().trimmed()) return false;
    const ui::EntryGrid* grid = m_entry.gridCA;
    // Row 0 is the header, so the scan starts at row 1.
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->CellText(r, frmcadetail::colPOSequence) == poSequence) return true;
    return false;
}

void frmBOList::MarkAddedLines() {
    for (int r = 1; r < gridBO->Rows(); ++r) {
        const QString po = gridBO->CellText(r, ColPONum).trimmed();
        // The trailing blank row has an empty PO and is skipped.
        if (po.isEmpty() || !IsInReceivingGrid(gridBO->CellText(r, ColPOSequence), po)) continue;
        parts::markTaken(gridBO, r, ColIsAdded, kAddedColour, ColumnCount);
        // The current row ends on the last shaded line.
        gridBO->setRow(r);
    }
}

void frmBOList::ClearMarks() {
    parts::clearMarkers(gridBO, ColSelect);
}

// Returns true when no header row with that number has a status other than '3', which also holds
// when no header row exists at all.
bool frmBOList::IsPOPosted(const QString& poNumber) const {
    return connection()
        .query(QStringLiteral("SELECT PONum FROM tbFAPOHeader WHERE PONum = :n AND POStatus <> '3' LIMIT 1"),
               {{QStringLiteral(":n"), poNumber}})
        .isEmpty();
}

// An entry with no PO yet accepts any PO; otherwise only the same one.
bool frmBOList::IsSamePOAsReceiving(const QString& poNumber) const {
    const QString held = m_entry.txtPONum->text().trimmed();
    return held.isEmpty() || poNumber == held;
}

// cmdSearch is shown first, then hidden again only in the "All BOs" branch.
void frmBOList::cboSearchBy_Click() {
    cmdSearch->show();
    const QString chosen = cboSearchBy->currentText();
    if (chosen == QLatin1String("All BOs")) {
        dtDate->hide();
        txtSearch->hide();
        cmdSearch->hide();
        InitGrid();
        // "All BOs" reloads at once instead of waiting for the Search button.
        guarded(this, [this] { LoadBOList(QStringLiteral("0"), {}); });
        MarkAddedLines();
    } else if (chosen == QLatin1String("PO Date") || chosen == QLatin1String("PO Month")) {
        dtDate->show();
        txtSearch->hide();
        // Modes "6" and "7" share the date box; cmdSearch_Click passes the date in a different
        // filter slot for each.
        m_searchMode = chosen == QLatin1String("PO Date") ? QStringLiteral("6") : QStringLiteral("7");
    } else if (chosen == QLatin1String("PO #")) {
        dtDate->hide();
        txtSearch->show();
        txtSearch->setFocus();
        m_searchMode = QStringLiteral("8");
    }
}

// Clears the grid first, so a failed or empty search leaves an empty list rather than stale rows.
void frmBOList::cmdSearch_Click() {
    InitGrid();
    const QString day = dtDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    guarded(this, [&] {
        if (m_searchMode == QLatin1String("6")) {
            // The date goes in filter slot 5 for a PO date and slot 6 for a PO month; the PO code
            // goes in slot 7.
            LoadBOList(m_searchMode, {{}, {}, {}, {}, {}, day, {}, {}});
        } else if (m_searchMode == QLatin1String("7")) {
            LoadBOList(m_searchMode, {{}, {}, {}, {}, {}, {}, day, {}});
        } else if (m_searchMode == QLatin1String("8")) {
            frmCodeLookUp& lookup = frmCodeLookUp::instance();
            lookup.setObject(QStringLiteral("10"));
            lookup.setTitle(QStringLiteral("PO Listing"));
            lookup.Load_PONum(txtSearch->text().trimmed());
            // A cancelled lookup loads nothing, so the grid stays empty after the warning.
            if (lookup.showModal()) {
                LoadBOList(m_searchMode, {{}, {}, {}, {}, {}, {}, {}, lookup.pv_Code});
            } else {
                ui::warning(QStringLiteral("No PO selected."), kMessage, this);
                txtSearch->setFocus();
            }
        }
    });
    // Shading and marker clearing run even when the search loaded nothing.
    MarkAddedLines();
    ClearMarks();
}

void frmBOList::gridBO_DblClick() {
    ClearMarks();
    const int r = gridBO->Row();
    // The header row and lines already added to the entry cannot be selected.
    if (r < 1 || !gridBO->CellText(r, ColIsAdded).isEmpty()) return;
    const QString po = gridBO->CellText(r, ColPONum).trimmed();
    // The blank trailing row has no PO and is ignored.
    if (po.isEmpty()) return;
    // Every row with the same PO number gets the marker, so one PO's lines are added together.
    parts::markRowsWith(gridBO, ColPONum, po, ColSelect, kMarker);
}

void frmBOList::cmdAdd_Click() {
    // A grid holding only header and blank rows has no back order; one data line makes Rows()
    // equal 3.
    if (gridBO->Rows() <= 2) {
        ui::warning(QStringLiteral("No Back Order to add."), kMessage, this);
        return;
    }
    // The order is the one of the marked lines; with none marked, the one
    // of the current row.
    int headerRow = gridBO->Row();
    for (int r = 1; r < gridBO->Rows(); ++r)
        if (gridBO->CellText(r, ColSelect).trimmed() == kMarker) {
            headerRow = r;
            break;
        }
    const QString po = gridBO->CellText(headerRow, ColPONum);
    bool posted = false;
    // When guarded reports failure, the add stops before any check or copy.
    if (!guarded(this, [&] { posted = IsPOPosted(po); })) return;
    if (!posted) {
        ui::warning(QStringLiteral("PO #: ") + po + QStringLiteral(" is still pending in CA header. Post it first."),
                    kMessage, this);
        return;
    }
    // Lines can only join an entry that has no PO yet or already holds this same PO.
    if (!IsSamePOAsReceiving(po)) {
        ui::critical(kSecondOrder, QStringLiteral("Error Description"), this);
        ClearMarks();
        return;
    }
    // When it returns false, the entry form has not been changed.
    if (!PassValueToReceiving(headerRow)) return;
    MarkAddedLines();
    ClearMarks();
    accept();
}

// With no marked rows, the header fields are still copied and the totals recomputed, but no line
// is written.
bool frmBOList::PassValueToReceiving(int headerRow) {
    auto cell = [this](int r, int c) { return gridBO->CellText(r, c); };
    const bool jobOrder = m_entry.transTypeCode() == receiving::JobOrder;
    // The marked items' types are read before anything is copied: without
    // the database nothing is.
    QHash<QString, QString> types;
    // Item types are looked up once per distinct marked item code; job orders skip the lookup
    // because every line gets the job-order type.
    if (!jobOrder && !guarded(this, [&] {
            clsAssetManager am;
            for (int r = 1; r < gridBO->Rows(); ++r) {
                const QString code = cell(r, ColItemCode).trimmed();
                if (cell(r, ColSelect).trimmed() == kMarker && !types.contains(code))
                    types.insert(code, am.SearchItemType(code));
            }
        }))
        return false;
    ui::EntryGrid* grid = m_entry.gridCA;
    // Writing starts on the entry grid's last row, its blank trailing row.
    int write = grid->Rows() - 1;
    grid->setRow(write);
    m_entry.txtSupplierID->setText(cell(headerRow, ColSupplierID));
    m_entry.txtSupplier->setText(cell(headerRow, ColSupplier));
    m_entry.txtPONum->setText(cell(headerRow, ColPONum));
    const QDate poDate = QDate::fromString(cell(headerRow, ColPODate), QStringLiteral("MM/dd/yyyy"));
    // An unparsable PO date leaves the entry's date box as it was.
    if (poDate.isValid()) m_entry.dtPODate->setDate(poDate);

    bool copied = false;
    Decimal discounts;
    for (int r = 1; r < gridBO->Rows(); ++r) {
        if (cell(r, ColSelect).trimmed() != kMarker) continue;
        // Already added lines are reported and skipped, while the other marked lines are still
        // copied.
        if (!cell(r, ColIsAdded).trimmed().isEmpty()) {
            ui::critical(QStringLiteral("You can no longer add item ") + cell(r, ColItem) +
                             QStringLiteral(" because it was already added."),
                         kMessage, this);
            continue;
        }
        const QString quantity = plainNumber(numberOf(cell(r, ColQty)));
        const QString lineType = jobOrder ? receiving::kLineJobOrder
                                 : types.value(cell(r, ColItemCode).trimmed()) == receiving::kLineSpareParts
                                     ? receiving::kLineSpareParts
                                     : receiving::kLineFixedAsset;
        auto put = [grid, write](int col, const QString& text) { grid->setCellText(write, col, text); };
        put(frmcadetail::colRRSequence, QStringLiteral("0"));
        put(frmcadetail::colPOSequence, cell(r, ColPOSequence));
        put(frmcadetail::colPRSNum, cell(r, ColRIVNum));
        put(frmcadetail::colPRSSequence, cell(r, ColRIVSequence));
        put(frmcadetail::colItemCode, cell(r, ColItemCode));
        put(frmcadetail::colItemDescription, cell(r, ColItem));
        put(frmcadetail::colUomID, cell(r, ColUomID));
        put(frmcadetail::colUOM, cell(r, ColUom));
        put(frmcadetail::colQtyOrdered, quantity);
        put(frmcadetail::colUnitCost, plainNumber(numberOf(cell(r, ColUnitCost))));
        put(frmcadetail::colLaborCost, QStringLiteral("0.00"));
        put(frmcadetail::colIsFree, cell(r, ColIsFree));
        put(frmcadetail::colQtyReceived, quantity);
        put(frmcadetail::colBackOrder, QStringLiteral("0"));
        put(frmcadetail::colRequisitioner, cell(r, ColRequisitioner));
        put(frmcadetail::colDepartment, cell(r, ColDept));
        // The receiving type decides what the post makes of the line.
        put(frmcadetail::colManual, m_entry.isManual);
        put(frmcadetail::colLineType, lineType);
        put(frmcadetail::colPONum, cell(r, ColPONum));
        put(frmcadetail::colDiscount, plainNumber(numberOf(cell(r, ColItemDiscount))));
        // Each copied line overwrites the VAT flag, so the last copied line decides it.
        m_entry.isWithVat = flagSet(cell(r, ColWithVat));
        discounts += numberOf(cell(r, ColItemDiscount));
        copied = true;
        // Row() equals write, so the grid grows by one row and the cursor moves to the new blank
        // row: with 2 rows and write 1, the grid becomes 3 rows, current row 2, write 2.
        grid->setRows(grid->Row() + 2);
        grid->setRow(grid->Row() + 1);
        ++write;
    }
    // Every copied line brings its own discount.
    if (copied) m_entry.txtItemDiscount->setText(plainNumber(discounts));
    // Totals are recomputed and rounded half-even to two places even when no line was copied.
    m_entry.txtTotalCost->setText(m_entry.Compute_TotalCost().round(2, Rounding::HalfEven).format(2, true));
    m_entry.txtNetCost->setText(m_entry.Compute_NetCost().round(2, Rounding::HalfEven).format(2, true));
    m_entry.cmdSave->setEnabled(true);
    // Returns true even if every marked line was skipped as already added.
    return true;
}

}  // namespace fa
