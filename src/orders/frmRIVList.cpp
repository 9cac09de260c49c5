/*
 * Lets the user pick lines of purchase requisitions and copy them onto an open order's line grid.
 * The constructor builds the window and lists every pending line. The search-by choice sets
 * m_searchMode and shows the matching input, and the search button turns that mode into a
 * LoadRIVList call. LoadRIVList rebuilds the list through InitGrid and leaves out any line whose
 * sequence key orderedLines finds in the order's grid. A double-click marks the lines of one PRS
 * in ColSelect; ADD hands them to AddToPODetail, which writes them into m_order's grid, recomputes
 * its totals and closes the dialog.
 */
#include "orders/frmRIVList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "core/RuntimeState.h"
#include "core/mod_Global.h"
#include "orders/PurchaseOrders.h"
#include "orders/frmPODetail.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"
#include "services/ctlGrid.h"
#include "services/WindowParts.h"
#include "services/frmCodeLookUp.h"

namespace fa {

namespace {

// Caption of every message box this window raises.
const QString kMessage = QStringLiteral("Message");
// Written into ColSelect to mark a row as chosen; AddToPODetail copies only rows whose trimmed
// ColSelect equals it.
const QString kMarker = QStringLiteral("---->");
// Column headings for listGridHeader, one section per '|'; the first, blank section heads the
// selection column.
const QString kFormat = QStringLiteral(
    " |^PRS # |^PRS Sequence |^PRS Date |^ItemID |^Item Name |^Qty |^Unit Cost |^UOMID |^UOM |^Dept. ID "
    "|^Department |^Requisitioner ID |^Requisitioner |^RRType |^IsAdded |^Specification |^Status ");
// Legend swatch colours; kAddedColour also paints the rows that MarkAddedLines finds already on
// the order.
const QColor kAddedColour(0xB4, 0xEF, 0xD6);
const QColor kPostedColour(0x68, 0xC8, 0xEC);
const QColor kWithPRSColour(0x00, 0xFF, 0x00);

// Columns of the order's line grid the picker writes.
enum OrderCol {
    // Column numbers in frmPODetail's gridPO. They start at 1, so column 0 of that grid is never
    // written here. oRIVSeq is the key that orderedLines and IsInPODetail read.
    oRRType = 1, oRequestedItem, oItemID, oItem, oSpecs, oUomID, oUom, oQuantity, oUnitCost, oLaborCost,
    oTotalCost, oDiscount, oNetCost, oRequisitionerID, oDeptID, oDepartment, oPRNum, oRIVSeq
};

using parts::named;

// Shows a stored date in the locale's short date form; text that datetext::fromStored cannot parse
// is shown as stored rather than dropped.
QString listDate(const QString& stored) {
    const QDateTime at = datetext::fromStored(stored);
    return at.isValid() ? QLocale().toString(at.date(), QLocale::ShortFormat) : stored;
}

}  // namespace

// Order matters: InitGrid needs the grid that buildLayout makes, and LoadRIVList reads m_order's
// grid, so the listing runs last.
frmRIVList::frmRIVList(frmPODetail& order, QWidget* parent) : QDialog(parent), m_order(order) {
    setObjectName(QStringLiteral("frmRIVList"));
    setWindowTitle(QStringLiteral("List of Purchase Requisition"));
    buildLayout();
    installBackquoteRule(this);
    CenterFormTop(this);
    InitGrid();
    FillSearchBy();
    dtDate->hide();
    // The default search date follows the server's date, falling back to the local clock when
    // gServerDate does not parse.
    const QDate today = datetext::parseDate(runtime().gServerDate);
    dtDate->setDate(today.isValid() ? today : QDate::currentDate());
    LoadRIVList(QStringLiteral("0"));
    // With no search-by choice yet there is nothing to search for; cboSearchBy_Click enables the
    // box again.
    txtSearch->setEnabled(false);
    cmdSearch->show();
}

void frmRIVList::buildLayout() {
    // Drops the title-bar help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    lblTitle = named(new QLabel(QStringLiteral("List of Purchase Requisition")), "lblTitle");
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSize(18);
    lblTitle->setFont(title);
    parts::paintHeadingBand(lblTitle);

    cboSearchBy = named(new QComboBox, "cboSearchBy");
    txtSearch = named(new QLineEdit, "txtSearch");
    dtDate = parts::dateBox("dtDate");
    cmdSearch = named(new QPushButton(QStringLiteral("&Search")), "cmdSearch");
    auto* search = named(new QGroupBox, "fraSearch");
    parts::addSearchRow(new QHBoxLayout(search), cboSearchBy, txtSearch, dtDate, cmdSearch);

    auto* legend = named(new QGroupBox(QStringLiteral("Legend")), "fraLegend");
    auto* lg = new QGridLayout(legend);
    lg->addWidget(parts::colourSwatch(kAddedColour), 0, 0);
    lg->addWidget(new QLabel(QStringLiteral("Added in PO List")), 0, 1);
    lg->addWidget(parts::colourSwatch(kPostedColour), 1, 0);
    lg->addWidget(new QLabel(QStringLiteral("Posted")), 1, 1);
    lg->addWidget(parts::colourSwatch(kWithPRSColour), 2, 0);
    lg->addWidget(new QLabel(QStringLiteral("with PRS")), 2, 1);
    lg->addWidget(new QLabel(QStringLiteral("(a) Double - click the PRS # to select.")), 0, 2);
    lg->addWidget(new QLabel(QStringLiteral("(b) Select & then right click the row to deselect.")), 1, 2);

    gridRequest = named(new ui::EntryGrid, "gridRequest");
    auto* list = named(new QGroupBox(QStringLiteral("List of Requests")), "fraList");
    (new QVBoxLayout(list))->addWidget(gridRequest);

    cmdAdd = named(new QPushButton(QStringLiteral("ADD")), "cmdAdd");
    cmdClose = named(new QPushButton(QStringLiteral("&CLOSE")), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdClose);

    auto* top = new QHBoxLayout;
    top->addWidget(search, 1);
    top->addWidget(legend);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(top);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    // Fixed at 1100 by 600 pixels, or larger where the layout's size hint needs more.
    setFixedSize(QSize(1100, 600).expandedTo(sizeHint()));

    connect(cboSearchBy, &QComboBox::activated, this, &frmRIVList::cboSearchBy_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmRIVList::cmdSearch_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmRIVList::cmdAdd_Click);
    // Closing rejects, so the caller can tell it apart from ADD, which accepts.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridRequest, &ui::EntryGrid::RowEditRequest, this, &frmRIVList::gridRequest_DblClick);
    // A right click removes a row's ColSelect marker, so AddToPODetail skips that row.
    parts::rightClickUnmarks(gridRequest, ColSelect);
    // The search box runs the same search as the button.
    parts::searchTextBox(txtSearch, [this] { cmdSearch_Click(); });
}

// Resets the list to the heading and one blank row; LoadRIVList and cmdSearch_Click rely on it to
// drop old rows before refilling.
void frmRIVList::InitGrid() {
    gridRequest->ClearGrid();
    gridRequest->setRows(2);
    parts::listGridHeader(gridRequest, kFormat, ColumnCount);
    // Widths are indexed by Column; a zero width gives the column no room on screen while its
    // cells stay in the model for the code to read.
    const int widths[ColumnCount] = {500, 2000, 0, 1000, 1000, 3000, 400, 1000, 0, 1000, 0, 1500, 0, 2500, 0, 0, 3000, 0};
    for (int c = 0; c < ColumnCount; ++c) gridRequest->setColWidth(c, widths[c]);
    for (int c : {ColPRS, ColItem, ColDepartment, ColRequisitionerID, ColRequisitioner, ColSpecification})
        gridRequest->setColAlignment(c, 1);
    for (int c : {ColPRSSequence, ColPRSDate, ColQty, ColDeptID}) gridRequest->setColAlignment(c, 4);
    gridRequest->setColAlignment(ColUnitCost, 7);
}

// Item texts are matched literally in cboSearchBy_Click, so renaming one here needs the same
// change there. The index of -1 shows no choice.
void frmRIVList::FillSearchBy() {
    cboSearchBy->clear();
    cboSearchBy->addItems({QStringLiteral("All PRSs"), QStringLiteral("PRS Date"), QStringLiteral("PRS #"),
                           QStringLiteral("Requesting Dept."), QStringLiteral("Requisitioner")});
    cboSearchBy->setCurrentIndex(-1);
}

// Starts at row 1, as every loop over gridPO here does. Blank keys are left out so the grid's
// empty entry row matches nothing, and keys are trimmed to compare with trimmed listing keys.
QSet<QString> frmRIVList::orderedLines() const {
    QSet<QString> keys;
    const ctlGrid* grid = m_order.gridPO;
    for (int r = 1; r < grid->Rows(); ++r) {
        const QString key = grid->GetText(r, oRIVSeq).trimmed();
        if (!key.isEmpty()) keys.insert(key);
    }
    return keys;
}

void frmRIVList::LoadRIVList(const QString& mode, const QString& filter1, const QString& filter2,
                             const QString& filter3, const QString& filter4, const QString& filter5) {
    // Every load starts from an empty list, so no line is listed twice.
    InitGrid();
    // filter1 to filter5 go to spFA_LoadRIVList in order. cmdSearch_Click puts the value for mode
    // n in filter n and leaves the others empty.
    const RowSet lines =
        connection().call(QStringLiteral("spFA_LoadRIVList"), {mode, filter1, filter2, filter3, filter4, filter5});
    // An empty result leaves the blank list from InitGrid.
    if (lines.isEmpty()) return;
    // The order's keys are read once, not once per record.
    const QSet<QString> ordered = orderedLines();
    const int cPRS = lines.columnIndex(QStringLiteral("RIVNum"));
    const int cSeq = lines.columnIndex(QStringLiteral("RIVSequence"));
    const int cDate = lines.columnIndex(QStringLiteral("RIVDate"));
    const int cItemID = lines.columnIndex(QStringLiteral("ItemID"));
    const int cItem = lines.columnIndex(QStringLiteral("item"));
    const int cQty = lines.columnIndex(QStringLiteral("Qty"));
    const int cCost = lines.columnIndex(QStringLiteral("UnitCost"));
    const int cUomID = lines.columnIndex(QStringLiteral("UomID"));
    const int cUom = lines.columnIndex(QStringLiteral("UnitofMeasure"));
    const int cDeptID = lines.columnIndex(QStringLiteral("DepartmentID"));
    const int cDept = lines.columnIndex(QStringLiteral("department"));
    const int cReqID = lines.columnIndex(QStringLiteral("RequisitionerID"));
    const int cReq = lines.columnIndex(QStringLiteral("requisitioner"));
    const int cSpec = lines.columnIndex(QStringLiteral("Specification"));

    QVector<QStringList> rows;
    rows.reserve(lines.size() + 1);
    // Caches the display text of each stored date, so records sharing a date are formatted once.
    QHash<QString, QString> dates;
    for (int i = 0; i < lines.size(); ++i) {
        const QString key = lines.text(i, cSeq);
        // Lines already on the order are not listed, so they cannot be added twice.
        if (ordered.contains(key.trimmed())) continue;
        const QString stored = lines.text(i, cDate);
        auto date = dates.constFind(stored);
        if (date == dates.constEnd()) date = dates.insert(stored, listDate(stored));
        QStringList row(ColumnCount);
        row[ColPRS] = lines.text(i, cPRS);
        row[ColPRSSequence] = key;
        row[ColPRSDate] = *date;
        row[ColItemID] = lines.text(i, cItemID);
        row[ColItem] = lines.text(i, cItem);
        row[ColQty] = Decimal::fromDatabase(lines.value(i, cQty), 2).format(1, true);
        row[ColUnitCost] = Decimal::fromDatabase(lines.value(i, cCost), 2).format(2, true);
        row[ColUomID] = lines.text(i, cUomID);
        row[ColUom] = lines.text(i, cUom);
        row[ColDeptID] = lines.text(i, cDeptID);
        row[ColDepartment] = lines.text(i, cDept);
        row[ColRequisitionerID] = lines.text(i, cReqID);
        row[ColRequisitioner] = lines.text(i, cReq);
        row[ColSpecification] = lines.text(i, cSpec);
        rows.append(row);
    }
    // The list keeps a row per record and one spare; rows of skipped records
    // stay blank at the end.
    while (rows.size() < lines.size() + 1) rows.append(QStringList(ColumnCount));
    gridRequest->gridModel()->replaceDataRows(rows);
}

// Scans the order's grid from row 1 for an exact text match in oRIVSeq and returns true on the
// first hit.
bool frmRIVList::IsInPODetail(const QString& rivSequence) const {
    const ctlGrid* grid = m_order.gridPO;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->GetText(r, oRIVSeq) == rivSequence) return true;
    return false;
}

// Colours each listed line whose sequence key is on the order and fills its ColAdded.
// gridRequest_DblClick and AddToPODetail test that filled ColAdded to refuse a row.
void frmRIVList::MarkAddedLines() {
    const QSet<QString> ordered = orderedLines();
    for (int r = 1; r < gridRequest->Rows(); ++r) {
        // Blank padding rows from LoadRIVList have no PRS # and are passed over.
        if (gridRequest->CellText(r, ColPRS).trimmed().isEmpty()) continue;
        if (!ordered.contains(gridRequest->CellText(r, ColPRSSequence).trimmed())) continue;
        parts::markTaken(gridRequest, r, ColAdded, kAddedColour, ColumnCount);
    }
}

// Removes every ColSelect marker, leaving nothing for ADD to copy.
void frmRIVList::ClearSelection() {
    parts::clearMarkers(gridRequest, ColSelect);
}

// Each choice first restores the defaults: search button and text box shown and enabled, date
// hidden, mode cleared. A choice matching none of the texts below leaves the mode empty, so
// cmdSearch_Click then only empties the list.
void frmRIVList::cboSearchBy_Click() {
    cmdSearch->show();
    cmdSearch->setEnabled(true);
    m_searchMode.clear();
    txtSearch->show();
    txtSearch->setEnabled(true);
    dtDate->hide();
    const QString chosen = cboSearchBy->currentText();
    // 'All PRSs' needs no input. It reloads everything at once and hides and disables the search
    // controls.
    if (chosen == QLatin1String("All PRSs")) {
        dtDate->hide();
        txtSearch->hide();
        cmdSearch->hide();
        LoadRIVList(QStringLiteral("0"));
        txtSearch->setEnabled(false);
        cmdSearch->setEnabled(false);
    } else if (chosen == QLatin1String("PRS Date")) {
        dtDate->show();
        txtSearch->hide();
        m_searchMode = QStringLiteral("1");
    } else if (chosen == QLatin1String("PRS #")) {
        txtSearch->setFocus();
        m_searchMode = QStringLiteral("3");
    } else if (chosen == QLatin1String("Requesting Dept.")) {
        txtSearch->setFocus();
        m_searchMode = QStringLiteral("4");
    } else if (chosen == QLatin1String("Requisitioner")) {
        txtSearch->setFocus();
        m_searchMode = QStringLiteral("5");
    }
}

// The list is emptied first, so a look-up the user cancels leaves it empty rather than showing the
// previous result.
void frmRIVList::cmdSearch_Click() {
    InitGrid();
    // Sent as MM/dd/yyyy text, month first, whatever the user's locale.
    const QString day = dtDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    // A code chosen in the look-up list, or a warning and the focus back.
    auto lookUp = [this](const char* mode, const QString& title, void (frmCodeLookUp::*load)(const QString&),
                         const QString& refusal) -> QString {
        // The look-up window is shared through instance(), so its object, title and list are set
        // again on every call. The trimmed typed text goes to the given load member.
        frmCodeLookUp& lookup = frmCodeLookUp::instance();
        lookup.setObject(QString::fromLatin1(mode));
        lookup.setTitle(title);
        (lookup.*load)(txtSearch->text().trimmed());
        // Accepting returns the chosen pv_Code; otherwise the caller gets an empty string and
        // loads nothing.
        if (lookup.showModal()) return lookup.pv_Code;
        ui::message(refusal, kMessage, ui::Icon::Warning, ui::Buttons::Ok, this);
        txtSearch->setFocus();
        return {};
    };
    // Each mode puts its value in the filter slot of the same number; for example, mode '4' puts
    // the department code in filter4.
    if (m_searchMode == QLatin1String("1")) {
        LoadRIVList(QStringLiteral("1"), day);
    } else if (m_searchMode == QLatin1String("2")) {
        LoadRIVList(QStringLiteral("2"), {}, day);
    } else if (m_searchMode == QLatin1String("3")) {
        const QString code = lookUp("9", QStringLiteral("RIV Listing"), &frmCodeLookUp::Load_RIVNum,
                                    QStringLiteral("No RIV selected."));
        if (!code.isEmpty()) LoadRIVList(QStringLiteral("3"), {}, {}, code);
    } else if (m_searchMode == QLatin1String("4")) {
        const QString code = lookUp("6", QStringLiteral("List of Departments"), &frmCodeLookUp::Load_Department,
                                    QStringLiteral("No requesting department selected."));
        if (!code.isEmpty()) LoadRIVList(QStringLiteral("4"), {}, {}, {}, code);
    } else if (m_searchMode == QLatin1String("5")) {
        const QString code = lookUp("5", QStringLiteral("List of Requisitioners"), &frmCodeLookUp::Load_Employee,
                                    QStringLiteral("No requisitioner selected."));
        if (!code.isEmpty()) LoadRIVList(QStringLiteral("5"), {}, {}, {}, {}, code);
    }
    // Runs after every search, a cancelled one included, and drops any previous selection.
    MarkAddedLines();
    ClearSelection();
}

// Clearing first replaces any earlier selection, so the markers cover one PRS at a time.
void frmRIVList::gridRequest_DblClick() {
    ClearSelection();
    const int current = gridRequest->Row();
    // A row already added to the order cannot start a selection, and a blank padding row has no
    // PRS # to select.
    if (!gridRequest->CellText(current, ColAdded).isEmpty()) return;
    const QString prs = gridRequest->CellText(current, ColPRS).trimmed();
    if (prs.isEmpty()) return;
    // Double-clicking any of the three lines of one PRS marks all three.
    parts::markRowsWith(gridRequest, ColPRS, prs, ColSelect, kMarker);
}

// Two rows is the size InitGrid leaves, so nothing is listed.
void frmRIVList::cmdAdd_Click() {
    if (gridRequest->Rows() <= 2) {
        ui::message(QStringLiteral("No RIV to add."), kMessage, ui::Icon::Warning, ui::Buttons::Ok, this);
        return;
    }
    // Added rows are marked and the markers cleared before accept() closes the dialog.
    AddToPODetail();
    MarkAddedLines();
    ClearSelection();
    accept();
}

// Writing keeps a blank last row. With a heading, three lines and a blank row (5 rows), writing
// starts at row 4. Each copy first appends a row, so two copies fill rows 4 and 5 and leave row 6
// blank.
void frmRIVList::AddToPODetail() {
    ctlGrid* grid = m_order.gridPO;
    // The grid's blank entry row takes the first line; a grid whose last row
    // holds a line (an order loaded for editing) gets a row first.
    if (!grid->GetText(grid->Rows() - 1, oItemID).trimmed().isEmpty()) grid->InsertRow(grid->Rows());
    int write = grid->Rows() - 1;
    for (int r = 1; r < gridRequest->Rows(); ++r) {
        if (gridRequest->CellText(r, ColSelect).trimmed() != kMarker) continue;
        // A marked row already on the order is reported and skipped; the other marked rows still
        // go in.
        if (!gridRequest->CellText(r, ColAdded).isEmpty()) {
            ui::message(QStringLiteral("You can no longer add item ") + gridRequest->CellText(r, ColItem) +
                            QStringLiteral(" because it was already added."),
                        kMessage, ui::Icon::Critical, ui::Buttons::Ok, this);
            continue;
        }
        // Appending before writing keeps one blank row after the last written line.
        grid->InsertRow(grid->Rows());
        const QString item = gridRequest->CellText(r, ColItem);
        const QString itemId = gridRequest->CellText(r, ColItemID);
        // The whole part of the listed quantity; the line is valued on it.
        const QString quantity = orders::wholeQuantity(orders::cellValue(gridRequest->CellText(r, ColQty)).toText());
        const QString unitCost = gridRequest->CellText(r, ColUnitCost);
        // The item's labour cost comes from the item master, one look-up per line.
        clsAssetManager master;
        const QString laborValue = master.GetItemMasterSingleValue(itemId, QStringLiteral("LaborCost"));
        const std::optional<Decimal> labor = orders::readNumber(laborValue);
        // A blank or non-numeric labour value is kept as read; a number is rewritten in the grid's
        // cell format.
        const QString laborCell = laborValue.trimmed().isEmpty() || !labor ? laborValue : orders::cellText(*labor);
        // Amounts are computed with an empty discount, matching the zero written to oDiscount.
        const orders::LineAmounts amounts = orders::lineAmounts(quantity, unitCost, laborCell, {});
        grid->SetText(write, oRRType, gridRequest->CellText(r, ColRRType));
        grid->SetText(write, oRequestedItem, item);
        grid->SetText(write, oItemID, itemId);
        grid->SetText(write, oItem, item);
        grid->SetText(write, oSpecs, gridRequest->CellText(r, ColSpecification));
        grid->SetText(write, oUomID, gridRequest->CellText(r, ColUomID));
        grid->SetText(write, oUom, gridRequest->CellText(r, ColUom));
        grid->SetText(write, oQuantity, quantity);
        grid->SetText(write, oUnitCost, unitCost);
        grid->SetText(write, oLaborCost, laborCell);
        grid->SetText(write, oTotalCost, orders::cellText(amounts.total));
        grid->SetText(write, oDiscount, orders::cellText(Decimal()));
        grid->SetText(write, oNetCost, orders::cellText(amounts.net));
        grid->SetText(write, oRequisitionerID, gridRequest->CellText(r, ColRequisitionerID));
        grid->SetText(write, oDeptID, gridRequest->CellText(r, ColDeptID));
        grid->SetText(write, oDepartment, gridRequest->CellText(r, ColDepartment));
        grid->SetText(write, oPRNum, gridRequest->CellText(r, ColPRS));
        grid->SetText(write, oRIVSeq, gridRequest->CellText(r, ColPRSSequence));
        ++write;
    }
    // The order's totals are recomputed once, after all lines, and Save is enabled so the new
    // lines can be stored.
    m_order.Compute_NetCost();
    m_order.Compute_TotalCost();
    m_order.Compute_Discount();
    m_order.cmdSave->setEnabled(true);
}

}  // namespace fa
