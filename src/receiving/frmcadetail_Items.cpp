// The receiving entry window's item panel, item lines and footer totals.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmcadetail.h"
#include "services/clsAssetManager.h"

namespace fa {

using namespace receiving;

namespace {

const QString kMessage = QStringLiteral("Message");

// The focus goes back to a box whose leave check refused it, once the
// focus change under way has ended.
void keepFocus(QWidget* box) {
    // The box is the timer's context object, so the refocus call is dropped if the box is
    // destroyed before the event loop runs it; calling setFocus directly here would be undone by
    // the focus change still in progress.
    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

}  // namespace

// ---- Grid set-up -------------------------------------------------------------------

void frmcadetail::Initialize_ItemGrid() {
    // Row 0 holds the headers and row 1 is the empty entry row; cmdAdd_Click always writes into
    // the last row and then adds a new blank one, so the grid keeps one empty row at the bottom.
    gridCA->ClearGrid();
    gridCA->setRows(2);
    gridCA->setCols(kGridColumns);
    // The array is indexed by the Column values, which start at 1, so slot 0 and the slots for
    // colManual and colLineType are blank; each entry must stay in step with the enum order.
    const char* headers[kGridColumns] = {"",           "RR Sequence", "PO Sequence",    "PRS #",        "PRS Sequence",
                                         "Item Code",  "Item Description", "Uom ID",    "UOM",          "Qty Ordered",
                                         "Unit Cost",  "Labor Cost",  "IsFree",         "Qty Received", "Back Order",
                                         "IsEdited",   "Requisitioner", "Department",   "RR Type",      "",
                                         "",           "Specifications", "Property Number", "PO #",     "ERF #",
                                         "Discount"};
    for (int c = 1; c < kGridColumns; ++c)
        if (c != colLineType) gridCA->setCellText(0, c, QString::fromLatin1(headers[c]));
    // Columns Item Code through Unit Cost, IsFree, and Back Order through Department are locked;
    // Qty Received is unlocked explicitly because gridCA_KeyDown checks the quantities typed into
    // it.
    for (int c = colRRSequence; c <= colUnitCost; ++c) gridCA->SetColumnLock(c, true);
    gridCA->SetColumnLock(colIsFree, true);
    for (int c = colBackOrder; c <= colDepartment; ++c) gridCA->SetColumnLock(c, true);
    gridCA->SetColumnLock(colQtyReceived, false);
    gridCA->setSetupFlag(true);
    gridCA->setSetupMode(2);
    gridCA->SetColumnCheckBox(colIsFree, 3);
    const QList<QPair<int, int>> alignments = {{colItemCode, 1},    {colItemDescription, 1}, {colUOM, 1},
                                               {colQtyOrdered, 4},  {colUnitCost, 7},        {colQtyReceived, 4},
                                               {colBackOrder, 4},   {colRequisitioner, 1},   {colDepartment, 1}};
    for (const auto& [col, code] : alignments) gridCA->setColAlignment(col, code);
    // Every column starts at width zero, and only the seven listed afterwards get a width, so the
    // key and flag columns still hold their values without taking space.
    for (int c = 0; c < kGridColumns; ++c) gridCA->setColWidth(c, 0);
    const QList<QPair<int, int>> widths = {{0, 10},           {colItemDescription, 9000}, {colQtyOrdered, 1100},
                                           {colUnitCost, 2000}, {colLaborCost, 1200},     {colQtyReceived, 2000},
                                           {colDepartment, 2000}};
    for (const auto& [col, twips] : widths) gridCA->setColWidth(col, twips);
}

// The search starts below the header and includes the blank entry row, so an empty itemCode always
// matches, for example when a picker returns no code.
bool frmcadetail::IsItemInList(const QString& itemCode) const {
    for (int r = 1; r < gridCA->Rows(); ++r)
        if (gridCA->CellText(r, colItemCode) == itemCode) return true;
    return false;
}

// ---- Totals -----------------------------------------------------------------------------

Decimal frmcadetail::Compute_TotalCost() const {
    // The cells go to totalCost as unparsed text, one LineCells per row from row 1, including the
    // empty entry row.
    QVector<LineCells> lines;
    for (int r = 1; r < gridCA->Rows(); ++r)
        lines.append({gridCA->CellText(r, colUnitCost), gridCA->CellText(r, colLaborCost),
                      gridCA->CellText(r, colQtyReceived)});
    return totalCost(lines);
}

Decimal frmcadetail::Compute_NetCost() const {
    // With the discount box blank the net is the gross as shown; otherwise both discount and VAT
    // are subtracted, e.g. 1000 − 100 − 50 = 850.
    if (txtDiscount->text().trimmed().isEmpty()) return numberOf(txtTotalCost->text());
    return numberOf(txtTotalCost->text()) - numberOf(txtDiscount->text()) - numberOf(txtVAT->text());
}

void frmcadetail::ComputeAll() {
    // computeFooter normalises the two percentage boxes as well, so all six footer boxes are
    // rewritten from the grid's gross on every call.
    const Footer f = computeFooter(Compute_TotalCost(), txtVATPerc->text(), txtDiscPerc->text(), txtFixedDisc->text());
    txtDiscPerc->setText(QString::number(f.discountPercent));
    txtVATPerc->setText(QString::number(f.vatPercent));
    txtVAT->setText(plainNumber(f.vat));
    txtDiscount->setText(plainNumber(f.discount));
    txtTotalCost->setText(plainNumber(f.gross));
    txtNetCost->setText(plainNumber(f.net));
}

void frmcadetail::ChkIsFixed_Click() {
    // Only one discount source is editable at a time; the disabled one is reset to 0.00 before the
    // recompute so it no longer counts toward the discount.
    const bool fixed = ChkIsFixed->isChecked();
    txtDiscPerc->setEnabled(!fixed);
    txtFixedDisc->setEnabled(fixed);
    (fixed ? txtDiscPerc : txtFixedDisc)->setText(QStringLiteral("0.00"));
    ComputeAll();
}

// ---- Item lines ------------------------------------------------------------------------

void frmcadetail::cmdAdd_Click() {
    const int type = transTypeCode();
    const AddCheck check =
        checkAdd(txtItemCode->text(), txtItem->text(), txtQuantity->text(), txtUnitCost->text(), type, isJobOrder);
    // A missing item code returns without touching the boxes; every other refusal first writes
    // back the quantity and cost as checkAdd normalised them.
    if (check.refusal == AddRefusal::NoItemCode) return;
    txtUnitCost->setText(check.unitCost);
    txtQuantity->setText(check.quantity);
    switch (check.refusal) {
        case AddRefusal::ZeroQuantity:
            ui::critical(addRefusalText(check.refusal), windowTitle(), this);
            // A job order's quantity comes from the order itself, so focus is not moved to the
            // quantity box in that case.
            if (!isJobOrder) txtQuantity->setFocus();
            return;
        case AddRefusal::ZeroUnitCost:
            ui::critical(addRefusalText(check.refusal), windowTitle(), this);
            txtUnitCost->setFocus();
            return;
        case AddRefusal::NoItemName:
            ui::critical(addRefusalText(check.refusal), windowTitle(), this);
            txtItemCode->setFocus();
            return;
        default: break;
    }

    // A new line's key is drawn first: without the database nothing is added.
    QString lineKey = EditedCASequence;
    // A line taken back from the grid by editLine keeps its key through EditedCASequence; only a
    // new line draws a provisional key, and if that database call fails, nothing is added.
    if (!isFromGrid && !guarded(this, [&] { lineKey = provisionalLineKey(connection()); })) return;
    // Job-order types win; otherwise option 1 ("Regular") makes a fixed-asset line and any other
    // choice makes a spare-parts line.
    Itemtype = type == JobOrder ? kLineJobOrder : optMode[1]->isChecked() ? kLineFixedAsset : kLineSpareParts;
    if (txtLaborCost->text().isEmpty()) txtLaborCost->setText(QStringLiteral("0"));
    // The last row is the empty entry row, which receives the line; the row count then grows by
    // one to restore the blank row.
    const int r = gridCA->Rows() - 1;
    auto put = [this, r](int col, const QString& text) { gridCA->setCellText(r, col, text); };
    put(colRRSequence, lineKey);
    put(colPOSequence, POSequence);
    put(colPRSNum, RIVNum);
    put(colPRSSequence, RIVSequence);
    put(colItemCode, txtItemCode->text().trimmed());
    put(colItemDescription, txtItem->text().trimmed());
    put(colQtyOrdered, txtQuantity->text());
    put(colQtyReceived, txtQuantity->text());
    put(colUnitCost, plainNumber(numberOf(txtUnitCost->text())));
    // Labor cost is rounded half-even to kMoneyScale and shown with two decimals, while unit cost
    // keeps the plain form of its full value.
    put(colLaborCost, numberOf(txtLaborCost->text()).round(kMoneyScale, Rounding::HalfEven).format(2, false));
    put(colIsFree, isFreeFor(type));
    put(colBackOrder, BackOrder);
    put(colIsEdited, QStringLiteral("0"));
    put(colRequisitioner, txtReqID->text().trimmed());
    put(colDepartment, txtReqDeptID->text().trimmed());
    put(colManual, isManual);
    put(colLineType, Itemtype.trimmed());
    // Kept as typed: every statement binds it.
    put(colSpecifications, rtfItemDesc->toPlainText().trimmed());
    // Only job-order lines get a property number; other lines leave the cell blank, as the entry
    // row had it.
    if (type == JobOrder) put(colPropertyNumber, strPropNumFromRepair);
    put(colPONum, PurchaseOrderNumber.trimmed());
    put(colERFNum, TXTerfnum->text().trimmed());
    put(colDiscount, txtItemDiscount->text().trimmed());
    gridCA->setRows(gridCA->Rows() + 1);
    cmdSave->setEnabled(true);

    const Decimal lineDiscount = numberOf(txtItemDiscount->text());
    // A positive line discount switches the footer to a fixed discount and adds to it, e.g. a
    // fixed 50 plus a line discount of 20 gives 70; takeOffLineDiscount reverses this when the
    // line leaves the grid.
    if (lineDiscount > Decimal()) {
        ChkIsFixed->setChecked(true);
        txtFixedDisc->setText(plainNumber(numberOf(txtFixedDisc->text()) + lineDiscount));
    }
    // isWithVat is set by LoadJO_Data from the job order and is not reset here, so later lines
    // keep the 12 percent rate.
    if (isWithVat) txtVATPerc->setText(QStringLiteral("12"));
    ComputeAll();

    // The picker values are cleared so the next line starts empty; EditedCASequence is left as is
    // because it is read only while isFromGrid is true.
    isFromGrid = false;
    for (QString* value : {&CASequence, &POSequence, &RIVNum, &RIVSequence, &BackOrder, &Itemtype,
                           &strPropNumFromRepair, &PurchaseOrderNumber})
        value->clear();
    for (QLineEdit* box : {txtItemCode, txtItem, txtQuantity, txtUnitCost, txtLaborCost, txtReqID, txtReq, txtReqDeptID,
                           txtReqDept, txtItemDiscount})
        box->clear();
    rtfItemDesc->clear();
    if (isManual == QLatin1String("1"))
        txtItemCode->setFocus();
    else
        gridCA->SetFocus();
}

void frmcadetail::takeOffLineDiscount(int row) {
    // Subtracts the row's discount from both footer boxes, e.g. 70 − 20 = 50; callers remove the
    // row and then call ComputeAll.
    const Decimal discount = numberOf(gridCA->CellText(row, colDiscount));
    txtDiscount->setText(plainNumber(numberOf(txtDiscount->text()) - discount));
    txtFixedDisc->setText(plainNumber(numberOf(txtFixedDisc->text()) - discount));
}

void frmcadetail::editLine() {
    // The panel holds at most one line taken out of the grid, and it must be added back before
    // another can be edited.
    if (isFromGrid) {
        ui::warning(QStringLiteral("Cannot Edit detail"), kMessage, this);
        return;
    }
    const int r = gridCA->Row();
    // Row 0 is the header, and a row without a description is the blank entry row.
    if (r < 1 || gridCA->CellText(r, colItemDescription).trimmed().isEmpty()) {
        ui::warning(QStringLiteral("No Details to edit."), kMessage, this);
        return;
    }
    auto cell = [this, r](int col) { return gridCA->CellText(r, col); };
    // The names and the item's type are read first: without the database the
    // line stays in the grid as it is.
    QString requisitioner, department, itemType;
    // All lookups run before any change, so a database failure leaves both the grid and the panel
    // untouched.
    if (!guarded(this, [&] {
            clsAssetManager am;
            if (am.SearchEmp_byEmp(cell(colRequisitioner).trimmed())) requisitioner = am.Description;
            if (am.SearchDept_byDeptID(cell(colDepartment).trimmed(), runtime().gDepartmentSource))
                department = am.Description;
            itemType = am.SearchItemType(cell(colItemCode).trimmed());
        }))
        return;
    // From here the line moves into the panel and out of the grid; cmdAdd_Click puts it back under
    // the same key, so Cancel is not possible once this point is reached.
    isFromGrid = true;
    CASequence = cell(colRRSequence);
    POSequence = cell(colPOSequence);
    RIVNum = cell(colPRSNum);
    RIVSequence = cell(colPRSSequence);
    txtItemCode->setText(cell(colItemCode));
    txtItem->setText(cell(colItemDescription));
    txtReqID->setText(cell(colRequisitioner));
    txtReq->setText(requisitioner);
    txtReqDeptID->setText(cell(colDepartment));
    txtReqDept->setText(department);
    // The panel takes the ordered quantity; when the line is added again, cmdAdd_Click writes it
    // into both Qty Ordered and Qty Received.
    txtQuantity->setText(cell(colQtyOrdered));
    txtUnitCost->setText(cell(colUnitCost));
    txtLaborCost->setText(cell(colLaborCost));
    BackOrder = cell(colBackOrder);
    rtfItemDesc->setPlainText(plainSpecification(cell(colSpecifications)));
    strPropNumFromRepair = cell(colPropertyNumber);
    PurchaseOrderNumber = cell(colPONum);
    txtItemDiscount->setText(cell(colDiscount));
    TXTerfnum->setText(cell(colERFNum));
    followItemType(itemType);

    takeOffLineDiscount(r);
    gridCA->RemoveRow(r);
    // The whole footer again: a percentage discount is applied anew and the
    // net keeps the VAT the prices include.
    ComputeAll();
    EditedCASequence = CASequence;
}

void frmcadetail::removeLine() {
    const int r = gridCA->Row();
    // Unlike editLine, this check is on the item code, and the removal is confirmed by naming the
    // line's description.
    if (r < 1 || gridCA->CellText(r, colItemCode).trimmed().isEmpty()) {
        ui::warning(QStringLiteral("No item to remove."), kMessage, this);
        return;
    }
    if (!ui::question(QStringLiteral("Do you want to remove item ") + gridCA->CellText(r, colItemDescription) +
                          QStringLiteral("?"),
                      kMessage, ui::Icon::Question, this))
        return;
    takeOffLineDiscount(r);
    gridCA->RemoveRow(r);
    ComputeAll();
}

void frmcadetail::gridCA_KeyDown(int key) {
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Return) return;
    const int r = gridCA->Row();
    // Only a real line counts (one with a Qty Ordered), and only when the current cell is Qty
    // Received.
    if (r < 1 || gridCA->CellText(r, colQtyOrdered).isEmpty() || gridCA->Col() != colQtyReceived) return;
    const ReceivedCheck check = checkReceived(gridCA->CellText(r, colQtyOrdered), gridCA->CellText(r, colQtyReceived));
    // On a refusal, the corrected quantity is written back and the cursor stays on the row; on
    // acceptance, the back order is also filled in, the cursor moves down one row, and the footer
    // is recomputed.
    if (check.kind != ReceivedCheck::Accepted) {
        ui::critical(receivedRefusalText(check.kind), QStringLiteral("Error Description"), this);
        gridCA->setCellText(r, colQtyReceived, check.received);
        return;
    }
    gridCA->setCellText(r, colBackOrder, check.backOrder);
    gridCA->setCellText(r, colQtyReceived, check.received);
    gridCA->setRow(r + 1);
    ComputeAll();
}

// ---- Item panel -----------------------------------------------------------------------

void frmcadetail::followItemType(const QString& type) {
    // A fixed-asset type or an item with no type selects option 1; any other type, including a job
    // order, selects option 2.
    const bool regular = type == kLineFixedAsset || type.isEmpty();
    optMode[regular ? 1 : 2]->setChecked(true);
}

void frmcadetail::cmdItem_Click() {
    try {
        clsAssetManager am;
        // On a cancelled browse, the item boxes are cleared but the quantity and labor cost are
        // kept; the option then follows the type of whatever code remains in the box.
        if (am.BrowseItemCode({}, runtime().gUseInventoryItems, {}, false)) {
            txtItemCode->setText(am.Code);
            txtItem->setText(am.Description);
            rtfItemDesc->setPlainText(plainSpecification(am.ResultCode3()));
            txtUnitCost->setText(am.ResultCode7());
            txtLaborCost->setText(am.GetItemMasterSingleValue(am.Code, QStringLiteral("LaborCost")));
            txtQuantity->setFocus();
            txtQuantity->selectAll();
        } else {
            txtItemCode->clear();
            txtItem->clear();
            rtfItemDesc->clear();
            txtUnitCost->clear();
        }
        followItemType(am.SearchItemType(txtItemCode->text().trimmed()));
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
}

void frmcadetail::cmdReqID_Click() {
    clsAssetManager am;
    // Cancelling clears both boxes; sendTab moves focus onward once this handler returns.
    const bool chosen = am.BrowseRequisitioners({});
    txtReqID->setText(chosen ? am.Code : QString());
    txtReq->setText(chosen ? am.Description : QString());
    sendTab();
}

void frmcadetail::cmdReqDept_Click() {
    clsAssetManager am;
    // The browse starts from the department ID already typed.
    const bool chosen = am.BrowseDepartmentS(txtReqDeptID->text().trimmed(), runtime().gDepartmentSource);
    txtReqDeptID->setText(chosen ? am.Code : QString());
    txtReqDept->setText(chosen ? am.Description : QString());
    sendTab();
}

void frmcadetail::optMode_Validate(int index) {
    const QString code = txtItemCode->text().trimmed();
    if (code.isEmpty()) return;
    QString type;
    if (!guarded(this, [&] { type = clsAssetManager().SearchItemType(code); })) return;
    // An item without a type in the item master is left alone.
    if ((type != kLineFixedAsset && type != kLineSpareParts) || type == QString::number(index)) return;
    ui::critical(QStringLiteral("Item was build as ") +
                     (type == kLineFixedAsset ? QStringLiteral("Fixed Asset Item")
                                              : QStringLiteral("Materials/Spareparts Item")) +
                     QStringLiteral(", you cant alter it here."),
                 windowTitle(), this);
    optMode[type.toInt()]->setChecked(true);
}

bool frmcadetail::txtQuantity_Validate() {
    // When readNumber gives no value, the box is set to 0 and keeps focus until a number is
    // entered.
    if (readNumber(txtQuantity->text())) return true;
    txtQuantity->setText(QStringLiteral("0"));
    ui::critical(QStringLiteral("Unable to add zero quantity to grid."), windowTitle(), this);
    keepFocus(txtQuantity);
    return false;
}

bool frmcadetail::txtUnitCost_Validate() {
    // An accepted cost is rewritten with two decimals; a refused one becomes 0.0000 and keeps
    // focus.
    if (const auto cost = readNumber(txtUnitCost->text())) {
        txtUnitCost->setText(cost->format(2, true));
        return true;
    }
    txtUnitCost->setText(QStringLiteral("0.0000"));
    ui::critical(QStringLiteral("Unable to add zero cost to grid."), windowTitle(), this);
    keepFocus(txtUnitCost);
    return false;
}

}  // namespace fa
