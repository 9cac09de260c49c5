// The two grids of the purchase order window: the order lines and the free
// goods, their set-up, their handlers and the footer totals.
#include <QColor>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>

#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "orders/frmPODetail.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"
#include "services/ctlGrid.h"

namespace fa {

namespace {

// Columns of the order-line grid.
enum LineCol {
    // Column 0 is left out of both enums and never laid out, so data columns start at 1; each
    // value is also the index of its entry in kLineLayout, and kLineCols (23) is both the grid's
    // column count and that array's size. A new column needs its own layout entry at the same
    // position.
    kRRType = 1, kRequestedItem, kItemID, kItem, kSpecs, kUomID, kUom, kQuantity, kUnitCost, kLaborCost,
    kTotalCost, kDiscount, kNetCost, kRequisitionerID, kDeptID, kDepartment, kPRNum, kRIVSeq, kPOSeq, kAdded,
    kPropNum, kRepairSerial, kLineCols
};

// Columns of the free-goods grid.
enum FreeCol {
    // Same scheme as LineCol: values index kFreeLayout, and kFreeCols (14) sizes both the array
    // and the free-goods grid.
    kFRRType = 1, kFItemID, kFItem, kFUomID, kFUom, kFQuantity, kFUnitCost, kFLaborCost, kFNetCost, kFDeptID,
    kFDepartment, kFSequence, kFIsEdited, kFreeCols
};

// One column's set-up as applyLayout hands it to ctlGrid: the caption goes into header row 0, and
// width, lock, browse and filter go to the matching setters unchanged.
struct ColumnLayout {
    const char* caption;
    int width;
    bool locked;
    bool browse;
    int filter;
};

// Item ID and PR # are locked here, but InitGridPO reopens them afterwards for manual or editable
// job-order entry. Dept ID is the only column with browse on, and Quantity, Unit Cost, Labor Cost,
// Discount and Dept ID are the open columns.
const ColumnLayout kLineLayout[kLineCols] = {
    {"", 0, true, false, 0},
    {"RR Type", 0, true, true, 0},
    {"Requested Item", 0, true, false, 0},
    {"Item ID", 1000, true, false, 0},
    {"Item", 2500, true, false, 0},
    {"Specifications", 2500, true, false, 0},
    {"UOM ID", 0, true, false, 0},
    {"Unit of Measure", 0, true, false, 0},
    {"Quantity", 1000, false, false, 0},
    {"Unit Cost", 1500, false, false, 2},
    {"Labor Cost", 2500, false, false, 2},
    {"Total Cost", 2000, true, false, 2},
    {"Discount", 1500, false, false, 2},
    {"Net Cost", 2500, true, false, 2},
    {"Requisitioner ID", 0, true, false, 0},
    {"Dept ID", 1000, false, true, 0},
    {"Department", 2000, true, false, 0},
    {"PR #", 1000, true, false, 0},
    {"RIV Seq", 0, true, false, 0},
    {"PO Seq", 0, true, false, 0},
    {"Added", 0, true, false, 0},
    {"Property Number", 0, true, false, 0},
    {"Repair No.", 0, true, false, 0},   // the repair job a job-order line holds
};

// Labor Cost starts locked and zero-width; InitGridPOFree overrides both from the order-type combo
// after this layout is applied.
const ColumnLayout kFreeLayout[kFreeCols] = {
    {"", 0, true, false, 0},
    {"RR Type", 0, true, false, 0},
    {"ItemID", 1000, false, true, 0},
    {"Item", 2500, true, false, 0},
    {"UOMID", 1000, false, true, 0},
    {"Unit of Measure", 0, true, false, 0},
    {"Quantity", 1500, false, false, 0},
    {"Unit Cost", 1500, false, false, 2},
    {"Labor Cost", 0, true, false, 2},
    {"Net Cost", 2000, true, false, 0},
    {"Dept ID", 1000, false, true, 0},
    {"Department", 2000, true, false, 0},
    {"Sequence", 0, true, false, 0},
    {"Is Edited", 0, true, false, 0},
};

void applyLayout(ctlGrid* grid, const ColumnLayout* layout, int cols) {
    // Starts at 1, so entry 0 of each layout is never applied.
    for (int c = 1; c < cols; ++c) {
        grid->SetText(0, c, QString::fromLatin1(layout[c].caption));
        grid->SetColWidth(c, layout[c].width);
        grid->SetColumnLock(c, layout[c].locked);
        grid->SetColumnBrowse(c, layout[c].browse);
        grid->SetColumnFilter(c, layout[c].filter);
    }
}

// A price from the item master as a cell shows it: two decimals with
// grouping; an item without one leaves the cell blank.
QString priceCell(const QString& value) {
    // An item without a price gives an empty cell rather than a zero. A value that
    // orders::readNumber cannot parse is shown exactly as the item master returned it.
    if (value.trimmed().isEmpty()) return {};
    const std::optional<Decimal> v = orders::readNumber(value);
    return v ? orders::cellText(*v) : value;
}

// Row colour for a line that orders::lineLacksValue flags in chk_gridPO_pending; other rows are
// painted kWhite.
const QColor kPendingColour(0xFF, 0x80, 0x80);   // light red
const QColor kWhite(0xFF, 0xFF, 0xFF);

}  // namespace

// ---- Set-up ---------------------------------------------------------------------

void frmPODetail::InitGridPO() {
    // Two rows: header row 0 and one blank entry row 1.
    gridPO->setRows(2);
    gridPO->setCols(kLineCols);
    applyLayout(gridPO, kLineLayout, kLineCols);
    // Item ID and PR # open by how the lines come in.
    const bool manual = chkIsManualPO->isChecked();
    // Item ID is typed or browsed for a manual order, or for a job order whose items may be
    // edited; otherwise it stays locked and is filled by imports.
    const bool itemOpen = manual || blnJOItemEditable;
    gridPO->SetColumnLock(kItemID, !itemOpen);
    gridPO->SetColumnBrowse(kItemID, itemOpen);
    // PR # is open only on a manual order.
    gridPO->SetColumnLock(kPRNum, !manual);
}

void frmPODetail::InitGridPOFree() {
    gridPOFree->setCols(kFreeCols);
    gridPOFree->setRows(2);
    applyLayout(gridPOFree, kFreeLayout, kFreeCols);
    // Goes by the combo position, not by orderType(). Position 2 opens Labor Cost at width 2500;
    // any other position leaves it locked and zero-width, as kFreeLayout sets it.
    const bool jobOrder = comboTrans->currentIndex() == 2;
    gridPOFree->SetColWidth(kFLaborCost, jobOrder ? 2500 : 0);
    gridPOFree->SetColumnLock(kFLaborCost, !jobOrder);
}

// ---- Totals ---------------------------------------------------------------------

Decimal frmPODetail::columnTotal(ctlGrid* grid, int col) {
    // Walks data rows 1..Rows()-1. Blank cells are written back as "0" before summing, so each
    // total call also changes the grid; an empty grid sums no cells.
    QStringList cells;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->GetText(r, col).trimmed().isEmpty()) grid->SetText(r, col, QStringLiteral("0"));
        cells << grid->GetText(r, col);
    }
    return orders::columnSum(cells);
}

Decimal frmPODetail::Compute_TotalCost() { return columnTotal(gridPO, kTotalCost); }
Decimal frmPODetail::Compute_Discount() { return columnTotal(gridPO, kDiscount); }
Decimal frmPODetail::Compute_NetCost() { return columnTotal(gridPO, kNetCost); }
// The free-goods total is the sum of the Net Cost column.
Decimal frmPODetail::Compute_TotalCostFree() { return columnTotal(gridPOFree, kFNetCost); }

// Each of the three calls runs columnTotal, so blank total, net and discount cells become "0"
// here.
void frmPODetail::refreshLineTotals() {
    txtTotalCost->setText(orders::plainNumber(Compute_TotalCost()));
    txtNetCost->setText(orders::plainNumber(Compute_NetCost()));
    txtDiscount->setText(orders::plainNumber(Compute_Discount()));
}

// Rows outside 1..Rows()-1, such as header row 0 when no cell is current, are ignored. Only this
// row's two computed cells change; the footer fields keep their values until refreshLineTotals
// runs.
void frmPODetail::computeLine(int row) {
    if (row < 1 || row >= gridPO->Rows()) return;
    const orders::LineAmounts a =
        orders::lineAmounts(gridPO->GetText(row, kQuantity), gridPO->GetText(row, kUnitCost),
                            gridPO->GetText(row, kLaborCost), gridPO->GetText(row, kDiscount));
    gridPO->SetText(row, kTotalCost, orders::cellText(a.total));
    gridPO->SetText(row, kNetCost, orders::cellText(a.net));
}

// Unlike RecomputeCurrentRow, an invalid row leaves the footer totals untouched as well.
void frmPODetail::recomputeLine(int row) {
    if (row < 1 || row >= gridPO->Rows()) return;
    computeLine(row);
    refreshLineTotals();
}

// Refreshes the current line of both grids and both footers. The free item's Net Cost here passes
// Labor Cost to orders::freeItemValue, while gridPOFree_AfterValidate and RecomputeFreeLines pass
// only quantity and unit cost.
void frmPODetail::RecomputeCurrentRow() {
    computeLine(gridPO->Row());
    refreshLineTotals();
    const int row = gridPOFree->Row();
    if (row >= 1 && row < gridPOFree->Rows())
        gridPOFree->SetText(row, kFNetCost,
                            orders::cellText(orders::freeItemValue(gridPOFree->GetText(row, kFQuantity),
                                                                   gridPOFree->GetText(row, kFUnitCost),
                                                                   gridPOFree->GetText(row, kFLaborCost))));
    txtFreeGoods->setText(orders::plainNumber(Compute_TotalCostFree()));
}

// Paints every data row, red when orders::lineLacksValue reports the Item ID, Quantity or Unit
// Cost lacking. `pending` is reassigned on each pass, so the value returned is the one computed
// for the last data row. With no data rows, nothing is painted and false is returned.
bool frmPODetail::chk_gridPO_pending() {
    bool pending = false;
    for (int r = 1; r < gridPO->Rows(); ++r) {
        const bool lacks = orders::lineLacksValue(gridPO->GetText(r, kItemID), gridPO->GetText(r, kQuantity),
                                                  gridPO->GetText(r, kUnitCost));
        gridPO->SetCellColor(lacks ? kPendingColour : kWhite, r);
        pending = orders::orderIsPending(r, txtNetCost->text(), txtFreeGoods->text());
    }
    return pending;
}

// ---- Shared department carry ----------------------------------------------------

void frmPODetail::carryDepartment(ctlGrid* grid, int row, int deptCol, int nameCol) {
    // With no remembered department, the row's department cells are left as they are.
    if (strLastDeptID.trimmed().isEmpty()) return;
    // The raw remembered value goes in first; the lookup below then replaces it with the stored
    // code and name, or clears both.
    grid->SetText(row, deptCol, strLastDeptID);
    clsAssetManager am;
    if (am.SearchDept_byDeptID(strLastDeptID.trimmed(), runtime().gDepartmentSource)) {
        grid->SetText(row, deptCol, am.Code);
        grid->SetText(row, nameCol, am.Description);
        strLastDeptID = am.Code;
    } else {
        grid->SetText(row, deptCol, QString());
        grid->SetText(row, nameCol, QString());
        // An unknown department is forgotten, so later rows in this and any other window get no
        // carry until one is chosen again.
        strLastDeptID.clear();
    }
}

// ---- Order lines ----------------------------------------------------------------

void frmPODetail::fillLineFromItem(int row, const clsAssetManager& am) {
    // The cells come from the item browse result: Specifications from ResultCode3, RR Type from
    // ResultCode6 and Unit Cost from ResultCode7.
    gridPO->SetText(row, kItemID, am.Code);
    gridPO->SetText(row, kItem, am.Description);
    gridPO->SetText(row, kSpecs, am.ResultCode3());
    gridPO->SetText(row, kRRType, am.ResultCode6());
    gridPO->SetText(row, kUnitCost, priceCell(am.ResultCode7()));
    // Picking an item resets the quantity to 1, overwriting any quantity already typed.
    gridPO->SetText(row, kQuantity, QStringLiteral("1"));
    // Labor Cost needs a second lookup, by item code, on a separate clsAssetManager.
    clsAssetManager master;
    gridPO->SetText(row, kLaborCost, priceCell(master.GetItemMasterSingleValue(am.Code, QStringLiteral("LaborCost"))));
}

// Done after an item is set: unit of measure by item, receiving type, then the remembered
// department.
void frmPODetail::lineItemFollowUp(int row, const QString& itemCode) {
    const QString k = itemCode.trimmed();
    clsAssetManager am;
    // An item with no unit of measure clears both UOM cells rather than keeping the previous
    // item's.
    if (am.SearchUOMbyItem(k)) {
        gridPO->SetText(row, kUomID, am.Code);
        gridPO->SetText(row, kUom, am.Description);
    } else {
        gridPO->SetText(row, kUomID, QString());
        gridPO->SetText(row, kUom, QString());
    }
    const QString type = am.SearchItemType(k);
    // The row always ends with the looked-up type, even an empty one; the comparison only skips
    // writing an unchanged value.
    if (type != gridPO->GetText(row, kRRType)) gridPO->SetText(row, kRRType, type);
    carryDepartment(gridPO, row, kDeptID, kDepartment);
}

// Only Item ID and Dept ID react to a browse; other columns do nothing. Neither branch recomputes
// the line or the footer totals.
void frmPODetail::gridPO_Browse() {
    const int row = gridPO->Row();
    const int col = gridPO->Col();
    clsAssetManager am;
    if (col == kItemID) {
        if (am.BrowseItemCode(gridPO->GetText(row, kItemID), runtime().gUseInventoryItems, QString(), true)) {
            fillLineFromItem(row, am);
            lineItemFollowUp(row, am.Code);
        } else {
            // A cancelled or failed item browse empties the item, cost and quantity cells, but
            // keeps UOM, RR Type, Discount and the computed columns.
            for (int c : {kItemID, kItem, kSpecs, kUnitCost, kQuantity, kLaborCost}) gridPO->SetText(row, c, QString());
        }
    } else if (col == kDeptID) {
        if (am.BrowseDepartmentS(QString(), runtime().gDepartmentSource)) {
            gridPO->SetText(row, kDeptID, am.Code);
            gridPO->SetText(row, kDepartment, am.Description);
            // Any department chosen here becomes the one carried into later rows of both grids.
            strLastDeptID = am.Code;
        } else {
            gridPO->SetText(row, kDeptID, QString());
            gridPO->SetText(row, kDepartment, QString());
            strLastDeptID.clear();
        }
    }
}

// Cancel is never set, so no entry is rejected; an unknown code is blanked or replaced instead of
// kept.
void frmPODetail::gridPO_ValidateEntry(bool& Cancel) {
    Q_UNUSED(Cancel);
    const int row = gridPO->Row();
    const int col = gridPO->Col();
    const QString typed = gridPO->TextEntry();
    const QString t = typed.trimmed();
    clsAssetManager am;
    switch (col) {
        case kItemID: {
            // Leaving the cell with the same code does nothing, so costs and quantity typed for
            // that item are not reset by a second lookup.
            if (t == gridPO->GetText(row, kItemID).trimmed()) return;
            if (am.BrowseItemCode(t, runtime().gUseInventoryItems, QString(), true)) {
                // On a match the editor text becomes the item master's code, and the follow-up
                // below reads that code.
                gridPO->setTextEntry(am.Code);
                fillLineFromItem(row, am);
            } else {
                for (int c : {kItemID, kItem, kSpecs, kUnitCost, kQuantity, kLaborCost})
                    gridPO->SetText(row, c, QString());
            }
            const QString code = gridPO->TextEntry().trimmed();
            // An emptied entry skips the unit-of-measure, type and department follow-up.
            if (!code.isEmpty()) lineItemFollowUp(row, code);
            return;
        }
        case kDeptID:
            if (am.SearchDept_byDeptID(t, runtime().gDepartmentSource)) {
                gridPO->setTextEntry(am.Code);
                gridPO->SetText(row, kDepartment, am.Description);
                strLastDeptID = am.Code;
            } else {
                gridPO->setTextEntry(QString());
                gridPO->SetText(row, kDepartment, QString());
                strLastDeptID.clear();
            }
            return;
        // The typed quantity goes through orders::wholeQuantity before it is stored.
        case kQuantity: gridPO->setTextEntry(orders::wholeQuantity(typed)); return;
        default: return;
    }
}

// Runs after any column's entry, so every edit refreshes the line's Total and Net Cost and the
// three footer fields.
void frmPODetail::gridPO_AfterValidate() { recomputeLine(gridPO->Row()); }

void frmPODetail::cmdAddGridPO_Click() {
    const int row = gridPO->Row();
    const int col = gridPO->Col();
    // Order lines are always appended at the end; the cursor is set back to the cell it was on
    // before the insert.
    gridPO->InsertRow(gridPO->Rows());
    gridPO->setRow(row);
    gridPO->setCol(col);
}

void frmPODetail::cmdRemove_Click() {
    if (!ui::question(QStringLiteral("Do you want to remove row ?"), QStringLiteral("Message"), ui::Icon::Question, this))
        return;
    // Only the footer needs refreshing: the removed row's amounts leave the column sums, and the
    // other rows are unchanged.
    gridPO->RemoveRow(gridPO->Row());
    refreshLineTotals();
}

// ---- Free goods -----------------------------------------------------------------

void frmPODetail::freeItemFollowUp(int row, const QString& itemCode, bool carry) {
    const QString k = itemCode.trimmed();
    clsAssetManager am;
    if (am.SearchUOMbyItem(k)) {
        gridPOFree->SetText(row, kFUomID, am.Code);
        gridPOFree->SetText(row, kFUom, am.Description);
    } else {
        gridPOFree->SetText(row, kFUomID, QString());
        gridPOFree->SetText(row, kFUom, QString());
    }
    const QString type = am.SearchItemType(k);
    if (type != gridPOFree->GetText(row, kFRRType)) gridPOFree->SetText(row, kFRRType, type);
    if (carry) carryDepartment(gridPOFree, row, kFDeptID, kFDepartment);
}

void frmPODetail::gridPOFree_Browse() {
    const int row = gridPOFree->Row();
    const int col = gridPOFree->Col();
    clsAssetManager am;
    if (col == kFItemID) {
        // Unlike the order grid, the current code is trimmed and the last argument is false.
        if (am.BrowseItemCode(gridPOFree->GetText(row, kFItemID).trimmed(), runtime().gUseInventoryItems, QString(),
                              false)) {
            gridPOFree->SetText(row, kFItemID, am.Code);
            gridPOFree->SetText(row, kFItem, am.Description);
            gridPOFree->SetText(row, kFQuantity, QStringLiteral("1"));
            // The browse stores the raw unit cost, while a typed entry formats it through
            // priceCell.
            gridPOFree->SetText(row, kFUnitCost, am.ResultCode7());
            freeItemFollowUp(row, am.Code, true);
        } else {
            // A failed browse clears only Item ID and Item; UOM, quantity, cost and department
            // keep their values.
            gridPOFree->SetText(row, kFItemID, QString());
            gridPOFree->SetText(row, kFItem, QString());
        }
    } else if (col == kFUomID) {
        if (am.BrowseUOM(QString(), runtime().gUseInventoryItems)) {
            gridPOFree->SetText(row, kFUomID, am.Code);
            gridPOFree->SetText(row, kFUom, am.Description);
        } else {
            gridPOFree->SetText(row, kFUomID, QString());
            gridPOFree->SetText(row, kFUom, QString());
        }
    } else if (col == kFDeptID) {
        if (am.BrowseDepartmentS(QString(), runtime().gDepartmentSource)) {
            gridPOFree->SetText(row, kFDeptID, am.Code);
            gridPOFree->SetText(row, kFDepartment, am.Description);
            strLastDeptID = am.Code;
        } else {
            gridPOFree->SetText(row, kFDeptID, QString());
            gridPOFree->SetText(row, kFDepartment, QString());
            strLastDeptID.clear();
        }
    }
}

// As in the order grid, Cancel is never set and bad entries are replaced rather than refused.
void frmPODetail::gridPOFree_ValidateEntry(bool& Cancel) {
    Q_UNUSED(Cancel);
    const int row = gridPOFree->Row();
    const int col = gridPOFree->Col();
    const QString typed = gridPOFree->TextEntry();
    const QString t = typed.trimmed();
    clsAssetManager am;
    switch (col) {
        case kFItemID: {
            // Every time, also for the code the cell already holds.
            if (am.BrowseItemCode(t, runtime().gUseInventoryItems, QString(), false)) {
                gridPOFree->setTextEntry(am.Code);
                gridPOFree->SetText(row, kFItemID, am.Code);
                gridPOFree->SetText(row, kFItem, am.Description);
                gridPOFree->SetText(row, kFQuantity, QStringLiteral("1"));
                gridPOFree->SetText(row, kFUnitCost, priceCell(am.ResultCode7()));
            } else {
                gridPOFree->SetText(row, kFItemID, QString());
                gridPOFree->SetText(row, kFItem, QString());
            }
            const QString code = gridPOFree->TextEntry().trimmed();
            // The code is read back from the editor, the item master's code on a match; an empty
            // entry skips the follow-up.
            if (!code.isEmpty()) freeItemFollowUp(row, code, false);
            return;
        }
        case kFUomID:
            // A typed unit of measure is looked up directly with SearchUOM, unlike the order grid,
            // where it comes only from the item.
            if (am.SearchUOM(t, runtime().gUseInventoryItems)) {
                gridPOFree->setTextEntry(am.Code);
                gridPOFree->SetText(row, kFUom, am.Description);
            } else {
                gridPOFree->setTextEntry(QString());
                gridPOFree->SetText(row, kFUom, QString());
            }
            return;
        case kFDeptID:
            if (am.SearchDept_byDeptID(t, runtime().gDepartmentSource)) {
                gridPOFree->setTextEntry(am.Code);
                gridPOFree->SetText(row, kFDepartment, am.Description);
                strLastDeptID = am.Code;
            } else {
                gridPOFree->setTextEntry(QString());
                gridPOFree->SetText(row, kFDepartment, QString());
                strLastDeptID.clear();
            }
            return;
        case kFQuantity: gridPOFree->setTextEntry(orders::wholeQuantity(typed)); return;
        default: return;
    }
}

// Only Quantity and Unit Cost edits change a free item's Net Cost and the free-goods total; other
// columns leave both as they were.
void frmPODetail::gridPOFree_AfterValidate() {
    const int col = gridPOFree->Col();
    if (col != kFQuantity && col != kFUnitCost) return;
    const int row = gridPOFree->Row();
    gridPOFree->SetText(row, kFNetCost,
                        orders::cellText(orders::freeItemValue(gridPOFree->GetText(row, kFQuantity),
                                                               gridPOFree->GetText(row, kFUnitCost))));
    txtFreeGoods->setText(orders::plainNumber(Compute_TotalCostFree()));
}

void frmPODetail::cmdAddGridPOFree_Click() {
    const int row = gridPOFree->Row();
    // Free items are inserted at the current row, or at row 1 when no data row is current, unlike
    // order lines, which are appended.
    gridPOFree->InsertRow(row >= 1 ? row : 1);
}

void frmPODetail::cmdRemoveGridPOFree_Click() {
    if (!ui::question(QStringLiteral("Do you want to remove row ?"), QStringLiteral("Message"), ui::Icon::Question, this))
        return;
    gridPOFree->RemoveRow(gridPOFree->Row());
    // Removing a row refreshes the free-goods total from the rows that remain.
    txtFreeGoods->setText(orders::plainNumber(Compute_TotalCostFree()));
}

// ---- Lines coming in ------------------------------------------------------------

void frmPODetail::LockGridColumns(bool lock) {
    // Item ID and Dept ID are not touched, so they keep the locks InitGridPO and the layout gave
    // them.
    for (int c : {kRRType, kSpecs, kUomID, kQuantity}) gridPO->SetColumnLock(c, lock);
    for (int c : {kRequestedItem, kItem, kUom, kTotalCost, kNetCost, kRequisitionerID, kDepartment, kPRNum, kRIVSeq,
                  kPOSeq, kAdded, kPropNum, kRepairSerial})
        gridPO->SetColumnLock(c, true);
    for (int c : {kUnitCost, kLaborCost, kDiscount}) gridPO->SetColumnLock(c, false);
}

// Fills the first row whose Item ID is blank. With none, nothing changes: no row is added and the
// supplier stays.
void frmPODetail::LoadJobOrderLine(const QString& key) {
    const int rows = gridPO->Rows();
    int row = 0;
    for (int r = 1; r < rows; ++r)
        if (gridPO->GetText(r, kItemID).trimmed().isEmpty()) {
            row = r;
            break;
        }
    if (row == 0) return;
    // A blank entry row stays at the end.
    gridPO->InsertRow(gridPO->Rows());
    const RowSet job = connection().call(QStringLiteral("spFA_LoadPO_JO"), {key.trimmed()});
    if (job.isEmpty()) return;
    const auto field = [&job](const char* name) { return job.text(0, QLatin1String(name)); };
    // A NULL REASON gives an empty Requested Item, and Specifications still gets the line break
    // with nothing after it.
    const QString reason = job.isNull(0, QStringLiteral("REASON")) ? QString() : field("REASON");
    const bool hasReason = !job.isNull(0, QStringLiteral("REASON"));
    gridPO->SetText(row, kRRType, field("RRtype"));
    gridPO->SetText(row, kRequestedItem, hasReason ? QStringLiteral("REPAIR : ") + reason : QString());
    gridPO->SetText(row, kItemID, field("ItemID"));
    gridPO->SetText(row, kItem, field("item"));
    gridPO->SetText(row, kSpecs,
                    field("specs") + QStringLiteral("\r\n") + (hasReason ? QStringLiteral("REPAIR : ") + reason : QString()));
    gridPO->SetText(row, kUomID, field("UomID"));
    gridPO->SetText(row, kUom, field("Uom"));
    gridPO->SetText(row, kQuantity, QStringLiteral("1"));
    // Unit cost is read at orders::kUnitCostScale; labor and discount start at zero, so the net
    // cost equals the total cost until a discount is typed.
    gridPO->SetText(row, kUnitCost, orders::priceText(Decimal::fromDatabase(job.value(0, QStringLiteral("UnitCost")),
                                                                            orders::kUnitCostScale)));
    gridPO->SetText(row, kLaborCost, orders::cellText(Decimal()));
    gridPO->SetText(row, kDiscount, orders::cellText(Decimal()));
    // Fills only this row's computed cells; the footer totals are not refreshed here.
    computeLine(row);
    gridPO->SetText(row, kRequisitionerID, field("RequisitionerID"));
    gridPO->SetText(row, kDeptID, field("DeptId"));
    gridPO->SetText(row, kDepartment, field("dept"));
    // A repair line carries no requisition or order sequence, so these cells are emptied.
    for (int c : {kPRNum, kRIVSeq, kPOSeq, kAdded}) gridPO->SetText(row, c, QString());
    gridPO->SetText(row, kPropNum, field("propNum"));
    gridPO->SetText(row, kRepairSerial, key.trimmed());

    // The order's supplier is the one doing the repair.
    const QString supplier = field("supplierID");
    txtSupplierID->setText(supplier);
    // The supplier ID is also kept in the dynamic property "tag" of the ID field.
    txtSupplierID->setProperty("tag", supplier);
    clsAssetManager am;
    // When the supplier is not found, its name is cleared but the ID from the repair stays.
    if (am.SearchSupplier(supplier.trimmed(), runtime().gUseInventoryItems))
        txtSupplier->setText(am.Description);
    else
        txtSupplier->clear();
    // Locks the order-line columns once the repair line is in, as after any import.
    LockGridColumns(true);
}

void frmPODetail::Load_PODetail(const QString& number) {
    const RowSet lines = connection().call(QStringLiteral("spFA_LoadPODetail"), {number.trimmed()});
    // An empty result leaves the grid exactly as it was.
    if (lines.isEmpty()) return;
    // One data row per stored line and no trailing blank row; Total and Net Cost stay empty until
    // RecomputeLines runs.
    gridPO->setRows(lines.size() + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const int row = i + 1;
        const auto put = [&](int col, const char* field) { gridPO->SetText(row, col, lines.text(i, QLatin1String(field))); };
        const auto money = [&](int col, const char* field, int scale) {
            gridPO->SetText(row, col, orders::priceText(Decimal::fromDatabase(lines.value(i, QLatin1String(field)), scale)));
        };
        put(kRRType, "RRtype");
        put(kRequestedItem, "Request");
        put(kItemID, "ItemID");
        put(kItem, "item");
        put(kSpecs, "Specification");
        put(kUomID, "UomID");
        put(kUom, "UnitofMeasure");
        // Quantity is read at kMoneyScale and shown with plainNumber, unlike the price columns,
        // which use priceText.
        gridPO->SetText(row, kQuantity,
                        orders::plainNumber(Decimal::fromDatabase(lines.value(i, QStringLiteral("Quantity")),
                                                                  orders::kMoneyScale)));
        money(kUnitCost, "UnitCost", orders::kUnitCostScale);
        money(kLaborCost, "Laborcost", orders::kMoneyScale);
        money(kDiscount, "Discount", orders::kMoneyScale);
        put(kRequisitionerID, "RequisitionerID");
        put(kDeptID, "DepartmentID");
        put(kDepartment, "department");
        put(kPRNum, "RIVNum");
        put(kRIVSeq, "RIVSequence");
        put(kPOSeq, "POSequence");
        // Keys are appended, not replaced, and Load_POFree adds its own to the same list, so
        // loading twice without clearing repeats them.
        m_loadedKeys << lines.text(i, QStringLiteral("POSequence"));
        put(kPropNum, "propNum");
        put(kRepairSerial, "RepairSerial");
    }
}

// Rows with a blank Repair No. are skipped, so the list holds only job-order repair lines, in grid
// order.
QStringList frmPODetail::importedRepairs() const {
    QStringList serials;
    for (int r = 1; r < gridPO->Rows(); ++r) {
        const QString serial = gridPO->GetText(r, kRepairSerial).trimmed();
        if (!serial.isEmpty()) serials << serial;
    }
    return serials;
}

void frmPODetail::Load_POFree(const QString& number) {
    const RowSet items = connection().call(QStringLiteral("spFA_LoadPOFree"), {number.trimmed()});
    // An empty result leaves the free-goods grid as it was.
    if (items.isEmpty()) return;
    gridPOFree->setRows(items.size() + 1);
    for (int i = 0; i < items.size(); ++i) {
        const int row = i + 1;
        const auto put = [&](int col, const char* field) {
            gridPOFree->SetText(row, col, items.text(i, QLatin1String(field)));
        };
        // The stored receiving type comes back too, so saving the order
        // unchanged stores the item as it was.
        put(kFRRType, "RRtype");
        put(kFItemID, "ItemID");
        put(kFItem, "item");
        put(kFUomID, "UomID");
        put(kFUom, "UnitofMeasure");
        gridPOFree->SetText(row, kFQuantity,
                            orders::plainNumber(Decimal::fromDatabase(items.value(i, QStringLiteral("Quantity")),
                                                                      orders::kMoneyScale)));
        gridPOFree->SetText(row, kFUnitCost,
                            orders::priceText(Decimal::fromDatabase(items.value(i, QStringLiteral("UnitCost")),
                                                                    orders::kUnitCostScale)));
        put(kFDeptID, "DepartmentID");
        put(kFDepartment, "department");
        put(kFSequence, "POSequence");
        m_loadedKeys << items.text(i, QStringLiteral("POSequence"));
        // Every loaded free item is marked "1" in Is Edited; rows added in the window do not get
        // this mark here.
        gridPOFree->SetText(row, kFIsEdited, QStringLiteral("1"));
    }
}

// Recomputes every line's Total and Net Cost, for example after Load_PODetail; the footer fields
// are not refreshed.
void frmPODetail::RecomputeLines() {
    for (int r = 1; r < gridPO->Rows(); ++r) computeLine(r);
}

// Uses quantity and unit cost only; the free-goods total field is not updated here.
void frmPODetail::RecomputeFreeLines() {
    for (int r = 1; r < gridPOFree->Rows(); ++r)
        gridPOFree->SetText(r, kFNetCost,
                            orders::cellText(orders::freeItemValue(gridPOFree->GetText(r, kFQuantity),
                                                                   gridPOFree->GetText(r, kFUnitCost))));
}

}  // namespace fa
