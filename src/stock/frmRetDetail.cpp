/*
 * Builds and drives the modal entry dialog for one purchase return. Form_Load reads the mode the
 * opener set. "NEW" proposes a number and the server date. Anything else loads the stored header
 * and lines, keeps a snapshot of them in m_loaded, and locks the supplier, invoice and reset
 * controls. Picking an invoice fills the grid with that supplier's receiving lines, and each edit
 * of Return Qty is checked against Received Qty before the row's Return Cost and the total are
 * recomputed. Save packs the header and every grid row into a purchase_returns entry and calls
 * accept only when the outcome is Saved.
 */
#include "stock/frmRetDetail.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"
#include "services/clsAssetManager.h"
#include "services/ctlGrid.h"
#include "stock/PurchaseReturns.h"

namespace fa {

namespace pr = purchase_returns;
using parts::named;

namespace {

// Used as the window title and as the caption of every message box this dialog shows.
const QString kCaption = QStringLiteral("Purchase Return");

// Describes one grid column. header is the title text, width is passed to SetColWidth, and locked
// is passed to SetColumnLock for every column except column 0.
struct ColumnLayout {
    const char* header;
    int width;
    bool locked;
};
// Indexed by the Column enum, so kColumns[c] describes grid column c. Return Qty is the one entry
// with locked false.
const ColumnLayout kColumns[frmRetDetail::ColumnCount] = {
    {"", 100, true},           {"CA Num", 1500, true},    {"Item ID", 1200, true},
    {"Item", 2500, true},      {"Recieved Qty", 1500, true}, {"Unit Cost", 1500, true},
    {"Return Qty", 1500, false}, {"Return Cost", 1500, true}};

// A line edit given an object name and made read-only; callers may also disable it.
QLineEdit* readOnlyBox(const char* name) {
    auto* box = named(new QLineEdit, name);
    box->setReadOnly(true);
    return box;
}

// The narrow "..." button that sits beside a code box and opens a browse.
QPushButton* pickButton(const char* name) {
    auto* button = named(new QPushButton(QStringLiteral("...")), name);
    button->setFixedWidth(28);
    return button;
}

}  // namespace

// Builds the widgets only; no data is read until the opener has called the setters and then
// Form_Load.
frmRetDetail::frmRetDetail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRetDetail"));
    setWindowTitle(kCaption);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);
    // Clearing these title-bar buttons, together with setFixedSize at the end of buildLayout,
    // keeps the dialog at one size.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    buildLayout();
}

// Lays out the header group over the items group. It also wires every button and grid signal to
// its handler, so the handlers below run only through these connections.
void frmRetDetail::buildLayout() {
    lblTitle = parts::boldHeading(QStringLiteral("Purchase Return Details"), "lblTitle");

    txtRTNum = readOnlyBox("txtRTNum");
    // The return number is never typed: Form_Load fills it from GetNewRTNum or the stored number
    // and disables the box again.
    txtRTNum->setEnabled(false);
    dtTransDate = parts::dateBox("dtTransDate");
    txtSupplierID = readOnlyBox("txtSupplierID");
    txtSupplier = readOnlyBox("txtSupplier");
    txtSupplier->setEnabled(false);
    cmdSupplier = pickButton("cmdSupplier");
    txtIVNum = readOnlyBox("txtIVNum");
    cmdInvoice = pickButton("cmdInvoice");
    txtRemark = named(new QPlainTextEdit, "txtRemark");
    // Tab moves to the next control instead of inserting a tab character into the remark.
    txtRemark->setTabChangesFocus(true);
    txtRemark->setFixedHeight(60);

    auto* details = named(new QGroupBox(QStringLiteral("Return Details")), "fraReturnDetails");
    auto* header = new QGridLayout(details);
    header->addWidget(new QLabel(QStringLiteral("Purchase Return  #:")), 0, 0);
    header->addWidget(txtRTNum, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Date:")), 0, 3);
    header->addWidget(dtTransDate, 0, 4);
    header->addWidget(new QLabel(QStringLiteral("Supplier:")), 1, 0);
    header->addWidget(txtSupplierID, 1, 1);
    header->addWidget(cmdSupplier, 1, 2);
    header->addWidget(txtSupplier, 1, 3, 1, 2);
    header->addWidget(new QLabel(QStringLiteral("Invoice  #:")), 2, 0);
    header->addWidget(txtIVNum, 2, 1);
    header->addWidget(cmdInvoice, 2, 2);
    header->addWidget(new QLabel(QStringLiteral("Remarks:")), 3, 0, Qt::AlignTop);
    header->addWidget(txtRemark, 3, 1, 1, 4);
    // Column 3 takes the spare width, which widens the supplier name and the date boxes.
    header->setColumnStretch(3, 1);

    gridRet = named(new ctlGrid, "gridRet");
    txtTotalCost = readOnlyBox("txtTotalCost");
    txtTotalCost->setAlignment(Qt::AlignRight);
    cmdRefresh = named(new QPushButton(QStringLiteral("&Refresh")), "cmdRefresh");
    cmdSave = named(new QPushButton(QStringLiteral("&Save")), "cmdSave");
    cmdReset = named(new QPushButton(QStringLiteral("R&eset")), "cmdReset");
    cmdClose = named(new QPushButton(QStringLiteral("&Close")), "cmdClose");

    auto* items = named(new QGroupBox(QStringLiteral("Items List")), "fraItemsList");
    auto* itemsLayout = new QVBoxLayout(items);
    itemsLayout->addWidget(gridRet, 1);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total Cost:")));
    total->addWidget(txtTotalCost);
    itemsLayout->addLayout(total);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // With autoDefault off, pressing Enter in a field or grid cell does not trigger whichever of
    // these buttons last had focus, such as Save.
    for (QPushButton* b : {cmdRefresh, cmdSave, cmdReset, cmdClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    itemsLayout->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(details);
    layout->addWidget(items, 1);

    connect(cmdSupplier, &QPushButton::clicked, this, &frmRetDetail::cmdSupplier_Click);
    connect(cmdInvoice, &QPushButton::clicked, this, &frmRetDetail::cmdInvoice_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmRetDetail::cmdRefresh_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmRetDetail::cmdSave_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmRetDetail::cmdReset_Click);
    // Close rejects the dialog, so anything entered is dropped; the opener reloads its list only
    // on Accepted.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // ValidateEntry may veto a cell edit through its Cancel flag; AfterValidate then recomputes
    // the costs of the accepted edit.
    connect(gridRet, &ctlGrid::ValidateEntry, this, &frmRetDetail::gridRet_ValidateEntry);
    connect(gridRet, &ctlGrid::AfterValidate, this, &frmRetDetail::gridRet_AfterValidate);

    // 12285 x 8580 twips, fixed.
    const double tpp = ui::twipsPerPixel(this);
    // Converts the twip size to pixels; at 15 twips per pixel this gives 819 x 572 pixels.
    setFixedSize(int(12285 / tpp), int(8580 / tpp));
}

void frmRetDetail::showError(const std::exception& e) { ui::critical(errorText(e), kCaption, this); }

// May throw; every caller runs it inside a try block and reports the error.
QString frmRetDetail::GetNewRTNum() const { return pr::proposedNumber(connection()); }

// Must run after setRTTrans and setRTNUm, because the mode and the stored number are read here.
void frmRetDetail::Form_Load() {
    Initialize_Grid();
    txtRTNum->setEnabled(false);
    try {
        // Only the exact text "NEW" selects new mode; any other value, including an empty one,
        // loads m_rtNum as a stored return.
        if (m_rtTrans == QLatin1String("NEW")) {
            const QDate today = datetext::parseDate(runtime().gServerDate);
            // An empty or unparsable server date leaves the date box at its current value.
            if (today.isValid()) dtTransDate->setDate(today);
            txtRTNum->setText(GetNewRTNum());
        } else {
            txtRTNum->setText(m_rtNum);
            // In edit mode the supplier and invoice stay fixed. Only the return quantities, the
            // remark and the date can change, and Refresh stays enabled.
            for (QWidget* w : std::initializer_list<QWidget*>{txtSupplierID, txtSupplier, cmdSupplier, cmdInvoice,
                                                              txtIVNum, cmdReset})
                w->setEnabled(false);
            const RowSet header = pr::loadHeader(connection(), txtRTNum->text());
            const RowSet lines = pr::loadLines(connection(), txtRTNum->text());
            // The snapshot is sent with the save as entry.loaded, for comparison with the stored
            // return.
            m_loaded = pr::asLoaded(header, lines);
            Load_RTHeader(header);
            Load_RTDetail(lines);
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

// Resets the grid to a header row plus one blank data row. Setting 1 row first drops every old
// data row; setting 2 rows then adds a fresh row, whose cells are blanked one by one.
void frmRetDetail::Initialize_Grid() {
    gridRet->setRows(1);
    gridRet->setCols(ColumnCount);
    gridRet->setRows(2);
    for (int c = 0; c < gridRet->cols(); ++c) gridRet->SetText(1, c, QString());
    for (int c = 0; c < ColumnCount; ++c) {
        gridRet->SetText(0, c, QString::fromLatin1(kColumns[c].header));
        gridRet->SetColWidth(c, kColumns[c].width);
        // Column 0 is skipped, so its lock state is whatever the grid gives it.
        if (c > 0) gridRet->SetColumnLock(c, kColumns[c].locked);
    }
    gridRet->SetColumnFilter(ColReturnQty, 2);
    for (int c : {ColReceived, ColUnitCost, ColReturnQty, ColReturnCost}) gridRet->SetAlignment(c, 7);
    // Places the cursor on the first data row's Return Qty cell, the one cell meant for typing.
    gridRet->setRow(1);
    gridRet->setCol(ColReturnQty);
}

// One grid line per row, in the order given; no row leaves the empty line.
void frmRetDetail::fillGrid(const RowSet& rows) {
    // An empty result leaves the single blank line from Initialize_Grid in place.
    if (rows.isEmpty()) return;
    // Row 0 is the header, so three fetched rows make four grid rows, with data in rows 1 to 3.
    gridRet->setRows(rows.size() + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        gridRet->SetText(r, ColCANum, rows.text(i, QStringLiteral("CANum")));
        gridRet->SetText(r, ColItemID, rows.text(i, QStringLiteral("ItemID")));
        gridRet->SetText(r, ColItem, rows.text(i, QStringLiteral("item")));
        gridRet->SetText(r, ColReceived, pr::amountCell(rows.value(i, QStringLiteral("Quantity"))));
        gridRet->SetText(r, ColUnitCost, pr::unitCostCell(rows.value(i, QStringLiteral("UnitCost"))));
        gridRet->SetText(r, ColReturnQty, pr::amountCell(rows.value(i, QStringLiteral("RetQty"))));
        gridRet->SetText(r, ColReturnCost, pr::amountCell(rows.value(i, QStringLiteral("RetCost"))));
    }
}

// Rebuilds the grid from the receiving lines of the current supplier and invoice, so any typed
// return quantities are discarded. The total box is left as it was.
void frmRetDetail::Load_CADetails() {
    Initialize_Grid();
    fillGrid(pr::receivingLines(connection(), txtSupplierID->text(), txtIVNum->text()));
}

// Only the first row of the header result is read; an empty result changes nothing.
void frmRetDetail::Load_RTHeader(const RowSet& row) {
    if (row.isEmpty()) return;
    const QDate date = datetext::parseDate(row.text(0, QStringLiteral("TransDate")));
    if (date.isValid()) dtTransDate->setDate(date);
    txtSupplierID->setText(row.text(0, QStringLiteral("SupplierID")));
    txtSupplier->setText(row.text(0, QStringLiteral("SupplierName")));
    txtRemark->setPlainText(row.text(0, QStringLiteral("Purpose")));
    txtIVNum->setText(row.text(0, QStringLiteral("IVnum")));
    txtTotalCost->setText(pr::amountCell(row.value(0, QStringLiteral("TotalCost"))));
}

void frmRetDetail::Load_RTDetail(const RowSet& rows) { fillGrid(rows); }

// Opens the supplier browse from the trimmed code already entered. Choosing one fills the code and
// name; cancelling clears both.
void frmRetDetail::cmdSupplier_Click() {
    try {
        clsAssetManager am;
        if (am.BrowseSupplier(txtSupplierID->text().trimmed(), runtime().gSupplierSource)) {
            txtSupplierID->setText(am.Code);
            txtSupplier->setText(am.Description);
        } else {
            txtSupplierID->clear();
            txtSupplier->clear();
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

// Browses receiving reports open for return, filtered by the current supplier and invoice. A
// choice also sets the supplier code from ResultCode2 and refills the grid. Cancelling clears only
// the invoice and leaves the grid as it was.
void frmRetDetail::cmdInvoice_Click() {
    try {
        clsAssetManager am;
        if (am.BrowseCA_forReturn(txtSupplierID->text().trimmed(), txtIVNum->text().trimmed())) {
            txtIVNum->setText(am.Code);
            txtSupplierID->setText(am.ResultCode2());
            txtSupplier->setText(am.Description);
            Load_CADetails();
        } else {
            txtIVNum->clear();
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

// Rereads the receiving lines for the current supplier and invoice, discarding any typed return
// quantities.
void frmRetDetail::cmdRefresh_Click() {
    try {
        Load_CADetails();
    } catch (const std::exception& e) {
        showError(e);
    }
}

// The grid is cleared before the number is fetched, so the fields below are still cleared even
// when that fetch fails.
void frmRetDetail::cmdReset_Click() {
    Initialize_Grid();
    try {
        txtRTNum->setText(GetNewRTNum());
    } catch (const std::exception& e) {
        showError(e);
    }
    for (QLineEdit* box : {txtSupplierID, txtSupplier, txtIVNum}) box->clear();
    txtRemark->clear();
    txtTotalCost->setText(QStringLiteral("0"));
}

// Only edits in the Return Qty column are checked. returnQtyRefusal compares the typed text with
// the row's Received Qty and returns an empty text when it accepts the entry.
void frmRetDetail::gridRet_ValidateEntry(bool& Cancel) {
    if (gridRet->Col() != ColReturnQty) return;
    const int row = gridRet->Row();
    const QString refusal = pr::returnQtyRefusal(gridRet->TextEntry(), gridRet->GetText(row, ColReceived));
    if (refusal.isEmpty()) return;
    // The cell keeps its value; the entry shows it again.
    Cancel = true;
    // Puts the cell's current text back into the editor, so the refused value is not shown again.
    gridRet->setTextEntry(gridRet->GetText(row, ColReturnQty));
    ui::message(refusal, kCaption, ui::Icon::Critical, ui::Buttons::Ok, this);
}

// Recomputes the edited row's Return Cost from its Unit Cost and Return Qty, then sums Return Cost
// over every data row into the total. Any cell that does not parse as a number counts as zero in
// both steps.
void frmRetDetail::gridRet_AfterValidate() {
    const int row = gridRet->Row();
    const Decimal unitCost = pr::cellNumber(gridRet->GetText(row, ColUnitCost)).value_or(Decimal());
    const Decimal quantity = pr::cellNumber(gridRet->GetText(row, ColReturnQty)).value_or(Decimal());
    gridRet->SetText(row, ColReturnCost, pr::returnCost(quantity, unitCost).format(2, true));
    // Starts at zero with two decimal places, so the formatted total keeps two decimals even when
    // it stays zero.
    Decimal total = Decimal().round(2);
    for (int r = 1; r < gridRet->Rows(); ++r)
        total += pr::cellNumber(gridRet->GetText(r, ColReturnCost)).value_or(Decimal());
    txtTotalCost->setText(total.format(2, true));
}

// Nothing is sent unless the user answers Yes to the confirmation.
void frmRetDetail::cmdSave_Click() {
    if (ui::message(QStringLiteral("Continue to Save this transaction?"), kCaption, ui::Icon::Question,
                    ui::Buttons::YesNo, this) != ui::Answer::Yes)
        return;
    pr::Entry entry;
    // The same exact "NEW" test as in Form_Load decides whether the save inserts a new return or
    // edits a stored one.
    entry.mode = m_rtTrans == QLatin1String("NEW") ? pr::SaveMode::New : pr::SaveMode::Edit;
    entry.number = txtRTNum->text();
    entry.transDate = dtTransDate->date();
    entry.supplierId = txtSupplierID->text();
    entry.invoice = txtIVNum->text();
    entry.purpose = txtRemark->toPlainText();
    entry.userId = runtime().gEmployeeCode;
    entry.loaded = m_loaded;
    // Every data row is sent as raw cell text, including rows whose Return Qty is blank; pr::save
    // judges the lines.
    for (int r = 1; r < gridRet->Rows(); ++r)
        entry.lines.append({gridRet->GetText(r, ColCANum), gridRet->GetText(r, ColItemID),
                            gridRet->GetText(r, ColReceived), gridRet->GetText(r, ColUnitCost),
                            gridRet->GetText(r, ColReturnQty), gridRet->GetText(r, ColReturnCost)});
    const pr::SaveOutcome out = pr::save(connection(), entry);
    switch (out.kind) {
        // Ignored returns without any message and leaves the dialog open.
        case pr::SaveOutcome::Ignored: return;
        // The outcome's state word completes the sentence, giving a message such as "...because
        // its already posted."
        case pr::SaveOutcome::Refused:
            ui::message(QStringLiteral("Unable to edit this transaction because its already ") + out.state +
                            QLatin1Char('.'),
                        kCaption, ui::Icon::Critical, ui::Buttons::Ok, this);
            return;
        case pr::SaveOutcome::Changed:
        case pr::SaveOutcome::Overtaken:
            ui::message(out.error, kCaption, ui::Icon::Critical, ui::Buttons::Ok, this);
            return;
        case pr::SaveOutcome::Failed:
            ui::message(QStringLiteral("Saving not successful. ") + out.error, kCaption, ui::Icon::Critical,
                        ui::Buttons::Ok, this);
            return;
        // The stored number can differ from the one proposed, so it is shown before accept closes
        // the dialog.
        case pr::SaveOutcome::Saved:
            txtRTNum->setText(out.number);
            ui::message(QStringLiteral("Return Stock entry saved."), kCaption, ui::Icon::Information,
                        ui::Buttons::Ok, this);
            accept();
            return;
    }
}

}  // namespace fa
