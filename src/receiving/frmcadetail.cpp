/*
 * Runs the receiving-report entry window: the constructor builds the header, the item panel and
 * the items grid with its totals footer, then sets the tab order and the key handling. open() runs
 * once per window. With ADD it leaves only the top bar in use until Proceed Entry
 * (cmdPostedRR_Click) shows and enables the panels for the chosen transaction type; with EDIT it
 * loads a stored report. The order button opens the posted-PO-line picker modally, hands it this
 * window through properties and lets it write the chosen line into the header and item panel. Save
 * needs a first grid line and runs SaveRR through guarded().
 */
#include "receiving/frmcadetail.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "core/WindowRegistry.h"
#include "core/clsCommon.h"
#include "core/mod_Global.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmPOList.h"
#include "receiving/frmcadetail_p.h"
#include "services/clsAssetManager.h"

namespace fa {

using namespace receiving;
using namespace receiving_entry;

namespace {

// The entry of the delivery-status box: a status's name, blanks and its id.
// It always shows its start, the name: Tab selects the whole entry with the
// cursor at its start, and the cursor goes back there as the focus leaves.
class StatusNameEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // After the base class handles focus, a whole-text selection such as Tab makes is redone from
    // the end back to the start. The selection stays whole, but the cursor lands at position 0, so
    // the box shows the name and not the id after the blanks.
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (hasSelectedText() && selectedText() == text()) setSelection(int(text().size()), -int(text().size()));
    }
    // Unless a selection survives, the cursor goes back to position 0 so that the unfocused box
    // shows the name.
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (!hasSelectedText()) setCursorPosition(0);
    }
};

}  // namespace

// Qt::Window makes this a top-level window even when it has a parent, and WA_DeleteOnClose deletes
// it once closed. buildLayout must run first: setFocusOrder and installKeys use the widgets it
// creates.
frmcadetail::frmcadetail(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmcadetail"));
    setWindowTitle(QStringLiteral("RECEIVING REPORT"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    setFocusOrder();
    installKeys();
    installBackquoteRule(this);
}

// ---- Layout ------------------------------------------------------------------------

void frmcadetail::buildLayout() {
    // The top bar: in ADD mode it is the only enabled part until Proceed Entry is pressed, which
    // then disables it.
    frameButtons = named(new QWidget, "frameButtons");
    lblTitle = named(new QLabel(QStringLiteral("Receiving Report Details")), "lblTitle");
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 3);
    lblTitle->setFont(title);
    comboTrans = named(new QComboBox, "comboTrans");
    chkIsManual = named(new QCheckBox(QStringLiteral("< Manual Receiving >")), "chkIsManual");
    cmdPostedRR = named(new QPushButton(QStringLiteral("Proceed Entry")), "cmdPostedRR");
    auto* top = new QHBoxLayout(frameButtons);
    top->addWidget(lblTitle);
    top->addStretch(1);
    top->addWidget(comboTrans);
    top->addWidget(chkIsManual);
    top->addWidget(cmdPostedRR);

    // These create the widgets that the connects below use, so they must run before any connect.
    buildHeader();
    buildItemPanel();
    buildItemsList();

    cmdSave = named(new QPushButton(QStringLiteral("&Save")), "cmdSave");
    cmdReset = named(new QPushButton(QStringLiteral("&Reset")), "cmdReset");
    cmdClose = named(new QPushButton(QStringLiteral("&Close")), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdSave, cmdReset, cmdClose}) buttons->addWidget(b);

    auto* middle = new QHBoxLayout;
    // The header and the item panel share the width 3 to 2.
    middle->addWidget(framePODetail, 3);
    middle->addWidget(fraManual, 2);

    // On a small screen the window scrolls, its buttons always in view below.
    QWidget* content = ui::scrolledContent(*this, buttons);
    // Only the items list gets stretch, so extra height goes to the grid.
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(frameButtons);
    layout->addLayout(middle);
    layout->addWidget(fraPOList, 1);

    connect(cmdPostedRR, &QPushButton::clicked, this, &frmcadetail::cmdPostedRR_Click);
    connect(cmdPO, &QPushButton::clicked, this, &frmcadetail::cmdPO_Click);
    connect(cmdBO, &QPushButton::clicked, this, &frmcadetail::cmdBO_Click);
    connect(cmdSupplier, &QPushButton::clicked, this, &frmcadetail::cmdSupplier_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmcadetail::cmdReset_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmcadetail::cmdClose_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmcadetail::cmdSave_Click);
    // OK only hides the invoice frame; the numbers typed into txtIVNum[1] to txtIVNum[5] stay.
    connect(cmdOK, &QPushButton::clicked, this, [this] { fraIVNum->setVisible(false); });
    connect(cmdItem, &QPushButton::clicked, this, &frmcadetail::cmdItem_Click);
    connect(cmdReqID, &QPushButton::clicked, this, &frmcadetail::cmdReqID_Click);
    connect(cmdReqDept, &QPushButton::clicked, this, &frmcadetail::cmdReqDept_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmcadetail::cmdAdd_Click);
    connect(ChkIsFixed, &QCheckBox::toggled, this, &frmcadetail::ChkIsFixed_Click);
    connect(mnuItemEdit, &QAction::triggered, this, &frmcadetail::editLine);
    connect(mnuItemRemove, &QAction::triggered, this, &frmcadetail::removeLine);
    connect(gridCA, &ui::EntryGrid::RowEditRequest, this, &frmcadetail::editLine);
    // The grid's second key argument is dropped; only the key code reaches gridCA_KeyDown.
    connect(gridCA, &ui::EntryGrid::GridKeyDown, this, [this](int key, int) { gridCA_KeyDown(key); });
    connect(gridCA, &ui::EntryGrid::GridMouseButton, this, [this](int button, int, float, float) {
        // When the grid reports button 2, the Item menu (Edit, Remove Item) pops up at the mouse
        // pointer.
        if (button == 2) mnuItem->popup(QCursor::pos());
    });
    // The Close button is the window's cancel button: Esc presses it (a grid
    // cell open for typing keeps its own Esc).
    auto* esc = new QAction(this);
    // WindowShortcut fires while any widget of this window has focus. The visibility check means
    // Esc does nothing in ADD mode before Proceed Entry, while Close is still hidden.
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WindowShortcut);
    addAction(esc);
    connect(esc, &QAction::triggered, this, [this] {
        if (cmdClose->isVisible() && cmdClose->isEnabled()) cmdClose->click();
    });

    // The starting size is at least 1100 by 760, or the content's size hint where that is larger,
    // then fitted to the screen.
    resize(ui::fittedToScreen(*this, QSize(1100, 760).expandedTo(content->sizeHint())));
}

void frmcadetail::buildHeader() {
    framePODetail = named(new QGroupBox(QStringLiteral("Receiving Details")), "framePODetail");
    txtCANum = named(new QLineEdit, "txtCANum");
    dtCADate = dateBox("dtCADate");
    lblPJONum = named(new QLabel(QStringLiteral("Order No:")), "lblPJONum");
    txtPONum = named(new QLineEdit, "txtPONum");
    dtPODate = dateBox("dtPODate");
    // The order date box is never shown, but ClearEntry still sets it to the server date.
    dtPODate->setVisible(false);
    lblSupplier = named(new QLabel(QStringLiteral("Supplier:")), "lblSupplier");
    txtSupplierID = named(new QLineEdit, "txtSupplierID");
    cmdSupplier = named(new QPushButton(QStringLiteral("...")), "cmdSupplier");
    cmdSupplier->setFixedWidth(32);
    txtSupplier = named(new QLineEdit, "txtSupplier");
    txtSupplier->setReadOnly(true);
    txtRemark = named(new QLineEdit, "txtRemark");
    // Box 0 sits on the header's invoice row; boxes 1 to 5 live in the invoice frame that F10
    // opens.
    for (int i = 0; i < 6; ++i) txtIVNum[i] = named(new QLineEdit, qPrintable(QStringLiteral("txtIVNum_%1").arg(i)));
    dtIVDate = dateBox("dtIVDate");
    dtDateReceived = dateBox("dtDateReceived");
    cboDeliveryStatus = named(new QComboBox, "cboDeliveryStatus");
    cboDeliveryStatus->setEditable(true);
    // The custom line edit keeps the status name in view (see StatusNameEdit).
    cboDeliveryStatus->setLineEdit(new StatusNameEdit(cboDeliveryStatus));
    // Typed text never becomes a new item, so only loaded statuses can be chosen.
    cboDeliveryStatus->setInsertPolicy(QComboBox::NoInsert);
    // The list, as the box, shows the names: the id beyond the blanks is cut off.
    cboDeliveryStatus->view()->setTextElideMode(Qt::ElideNone);
    // Each change of choice puts the cursor back at 0, so the box shows the new status's name.
    connect(cboDeliveryStatus, &QComboBox::currentIndexChanged, this, &frmcadetail::showDeliveryStatusName);
    txtDRnum = named(new QLineEdit, "txtDRnum");
    dtDRDate = dateBox("dtDRDate");
    dtWarrantyBDate = dateBox("dtWarrantyBDate");
    dtWarrantyEDate = dateBox("dtWarrantyEDate");
    txtWarranty = named(new QTextEdit, "txtWarranty");
    txtWarranty->setAcceptRichText(false);
    txtWarranty->setTabChangesFocus(true);
    txtWarranty->setFixedHeight(44);
    TXTerfnum = named(new QLineEdit, "TXTerfnum");
    TXTerfnum->setToolTip(QStringLiteral("Repair Request Number"));
    txtPRNum = named(new QLineEdit, "txtPRNum");
    dtpPRNo = dateBox("dtpPRNo");

    fraIVNum = named(new QGroupBox(QStringLiteral("Invoice Numbers")), "fraIVNum");
    cmdOK = named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    auto* iv = new QGridLayout(fraIVNum);
    // Box i gets the label i+1 on row i-1. For example, i=1 puts "2)" and txtIVNum[1] on row 0 and
    // i=5 puts "6)" on row 4, which leaves row 5 for OK.
    for (int i = 1; i < 6; ++i) {
        iv->addWidget(new QLabel(QStringLiteral("%1)").arg(i + 1)), i - 1, 0);
        iv->addWidget(txtIVNum[i], i - 1, 1);
    }
    iv->addWidget(cmdOK, 5, 1);
    fraIVNum->setVisible(false);

    // r counts the rows; each "++r" on a label line starts the next row.
    auto* g = new QGridLayout(framePODetail);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Receiving No:")), r, 0);
    g->addWidget(txtCANum, r, 1);
    g->addWidget(dtCADate, r, 2);
    g->addWidget(lblPJONum, ++r, 0);
    g->addWidget(txtPONum, r, 1);
    g->addWidget(dtPODate, r, 2);
    g->addWidget(lblSupplier, ++r, 0);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(txtSupplierID);
    supplier->addWidget(cmdSupplier);
    supplier->addWidget(txtSupplier, 2);
    g->addLayout(supplier, r, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Remarks:")), ++r, 0);
    g->addWidget(txtRemark, r, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Invoice  No:")), ++r, 0);
    g->addWidget(txtIVNum[0], r, 1);
    g->addWidget(dtIVDate, r, 2);
    g->addWidget(new QLabel(QStringLiteral("Delivery Date:")), ++r, 0);
    g->addWidget(dtDateReceived, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Delivery Status:")), ++r, 0);
    g->addWidget(cboDeliveryStatus, r, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Delivery No:")), ++r, 0);
    g->addWidget(txtDRnum, r, 1);
    g->addWidget(dtDRDate, r, 2);
    g->addWidget(new QLabel(QStringLiteral("Warranty:")), ++r, 0);
    g->addWidget(dtWarrantyBDate, r, 1);
    g->addWidget(dtWarrantyEDate, r, 2);
    g->addWidget(txtWarranty, ++r, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("ERF No:")), ++r, 0);
    g->addWidget(TXTerfnum, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Request No:")), ++r, 0);
    g->addWidget(txtPRNum, r, 1);
    g->addWidget(dtpPRNo, r, 2);
    // The invoice frame fills column 4 across all r+1 header rows and stays hidden until F10.
    g->addWidget(fraIVNum, 0, 4, r + 1, 1);
}

void frmcadetail::buildItemPanel() {
    fraManual = named(new QGroupBox(QStringLiteral("Item Details")), "fraManual");
    txtItemCode = named(new QLineEdit, "txtItemCode");
    cmdItem = named(new QPushButton(QStringLiteral("...")), "cmdItem");
    cmdItem->setFixedWidth(32);
    lblAsset = named(new QLabel(QStringLiteral("Item Name:")), "lblAsset");
    txtItem = named(new QLineEdit, "txtItem");
    auto* fraDescription = named(new QGroupBox, "fraDescription");
    rtfItemDesc = named(new QTextEdit, "rtfItemDesc");
    rtfItemDesc->setAcceptRichText(false);
    rtfItemDesc->setTabChangesFocus(true);
    (new QVBoxLayout(fraDescription))->addWidget(rtfItemDesc);
    // The mode buttons use indices 1 and 2, the same indices installKeys passes to
    // optMode_Validate.
    optMode[1] = named(new QRadioButton(QStringLiteral("Regular")), "optMode_1");
    optMode[2] = named(new QRadioButton(QStringLiteral("Spareparts")), "optMode_2");
    optMode[1]->setChecked(true);
    txtQuantity = named(new QLineEdit, "txtQuantity");
    txtUnitCost = named(new QLineEdit, "txtUnitCost");
    txtLaborCost = named(new QLineEdit, "txtLaborCost");
    for (QLineEdit* box : {txtQuantity, txtUnitCost, txtLaborCost}) box->setAlignment(Qt::AlignRight);
    txtReqID = named(new QLineEdit, "txtReqID");
    txtReq = named(new QLineEdit, "txtReq");
    txtReq->setReadOnly(true);
    cmdReqID = named(new QPushButton(QStringLiteral("...")), "cmdReqID");
    txtReqDeptID = named(new QLineEdit, "txtReqDeptID");
    txtReqDept = named(new QLineEdit, "txtReqDept");
    txtReqDept->setReadOnly(true);
    cmdReqDept = named(new QPushButton(QStringLiteral("...")), "cmdReqDept");
    for (QPushButton* b : {cmdReqID, cmdReqDept}) {
        b->setFixedWidth(32);
        b->setToolTip(QStringLiteral("Accountable / Requesting"));
    }
    txtItemDiscount = named(new QLineEdit, "txtItemDiscount");
    // The item-discount box is never shown, but ClearEntry still clears it.
    txtItemDiscount->setVisible(false);
    cmdAdd = named(new QPushButton(QStringLiteral("Add to List")), "cmdAdd");
    cmdPO = named(new QPushButton(QStringLiteral("P O")), "cmdPO");
    cmdBO = named(new QPushButton(QStringLiteral("B O")), "cmdBO");

    auto* g = new QGridLayout(fraManual);
    g->addWidget(new QLabel(QStringLiteral("Item Code:")), 0, 0);
    auto* code = new QHBoxLayout;
    code->addWidget(txtItemCode);
    code->addWidget(cmdItem);
    code->addWidget(cmdPO);
    code->addWidget(cmdBO);
    g->addLayout(code, 0, 1, 1, 3);
    g->addWidget(lblAsset, 1, 0);
    g->addWidget(txtItem, 1, 1, 1, 3);
    g->addWidget(fraDescription, 2, 0, 1, 4);
    g->addWidget(optMode[1], 3, 0);
    g->addWidget(optMode[2], 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Quantity:")), 4, 0);
    g->addWidget(txtQuantity, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Unit Cost:")), 4, 2);
    g->addWidget(txtUnitCost, 4, 3);
    g->addWidget(new QLabel(QStringLiteral("Labor Cost: ")), 5, 2);
    g->addWidget(txtLaborCost, 5, 3);
    auto* officer = new QLabel(QStringLiteral("Officer:"));
    officer->setToolTip(QStringLiteral("Accountable / Requesting"));
    g->addWidget(officer, 6, 0);
    auto* req = new QHBoxLayout;
    req->addWidget(txtReqID);
    req->addWidget(cmdReqID);
    req->addWidget(txtReq, 2);
    g->addLayout(req, 6, 1, 1, 3);
    auto* dept = new QLabel(QStringLiteral("Department:"));
    dept->setToolTip(QStringLiteral("Accountable / Requesting"));
    g->addWidget(dept, 7, 0);
    auto* depts = new QHBoxLayout;
    depts->addWidget(txtReqDeptID);
    depts->addWidget(cmdReqDept);
    depts->addWidget(txtReqDept, 2);
    g->addLayout(depts, 7, 1, 1, 3);
    g->addWidget(txtItemDiscount, 8, 0);
    g->addWidget(cmdAdd, 8, 3);
}

void frmcadetail::buildItemsList() {
    fraPOList = named(new QGroupBox(QStringLiteral("Items List")), "fraPOList");
    gridCA = named(new ui::EntryGrid, "gridCA");
    // The grid never shrinks below ui::kEntryGridRows rows.
    gridCA->setLeastRowsShown(ui::kEntryGridRows);
    // Cells hold plain numbers; the costs show grouped, with two decimals or
    // with the four that a line loaded for editing carries ("1,234.5000").
    for (int col : {int(colUnitCost), int(colLaborCost)})
        gridCA->gridModel()->setColumnDisplay(col, [](const QString& cell) {
            // With no decimal point, two decimals are shown. Otherwise the digits after the point
            // are counted and held between 2 and 4. For example, "1234.5" has 1 digit and shows 2
            // decimals, "12.5000" shows 4, and "1.123456" has 6 digits and is cut to 4.
            const qsizetype point = cell.indexOf(QLatin1Char('.'));
            const int decimals = point < 0 ? 2 : int(std::clamp<qsizetype>(cell.size() - point - 1, 2, 4));
            return groupedView(cell, decimals);
        });
    // The quantity-received column takes only digits, the point and the comma.
    gridCA->setColumnCharacters(colQtyReceived, QStringLiteral("1234567890.,"), true);

    mnuItem = named(new QMenu(QStringLiteral("Item"), this), "mnuItem");
    mnuItemEdit = mnuItem->addAction(QStringLiteral("Edit"));
    mnuItemEdit->setObjectName(QStringLiteral("mnuItemEdit"));
    mnuItemRemove = mnuItem->addAction(QStringLiteral("Remove Item"));
    mnuItemRemove->setObjectName(QStringLiteral("mnuItemRemove"));

    // The second argument is true for the computed boxes (gross, discount amount, VAT, net) and
    // false for the three boxes the user types in: discount %, fixed discount and VAT %.
    txtTotalCost = footerBox("txtTotalCost", true);
    txtDiscount = footerBox("txtDiscount", true);
    txtDiscPerc = footerBox("txtDiscPerc", false);
    ChkIsFixed = named(new QCheckBox, "ChkIsFixed");
    txtFixedDisc = footerBox("txtFixedDisc", false);
    // The fixed-discount box starts disabled; toggling ChkIsFixed goes to ChkIsFixed_Click.
    txtFixedDisc->setEnabled(false);
    txtVATPerc = footerBox("txtVATPerc", false);
    txtVAT = footerBox("txtVAT", true);
    // A computed box (bold dark blue), locked but not disabled.
    txtNetCost = footerBox("txtNetCost", true);
    txtNetCost->setEnabled(true);

    auto* g = new QGridLayout(fraPOList);
    g->addWidget(gridCA, 0, 0, 1, 10);
    g->addWidget(new QLabel(QStringLiteral("Gross")), 1, 0);
    g->addWidget(txtTotalCost, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Disc")), 1, 2);
    g->addWidget(txtDiscPerc, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("%")), 1, 4);
    g->addWidget(ChkIsFixed, 1, 5);
    g->addWidget(txtFixedDisc, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("(less) Disc")), 1, 7);
    g->addWidget(txtDiscount, 1, 8);
    g->addWidget(new QLabel(QStringLiteral("VAT")), 2, 2);
    g->addWidget(txtVATPerc, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("%")), 2, 4);
    g->addWidget(new QLabel(QStringLiteral("VAT")), 2, 5);
    g->addWidget(txtVAT, 2, 6);
    g->addWidget(new QLabel(QStringLiteral("Net Amount")), 2, 7);
    g->addWidget(txtNetCost, 2, 8);
}

void frmcadetail::setFocusOrder() {
    // Tab walks this list in order, including the jumps the layout does not suggest: from cmdAdd
    // to dtIVDate, and from cmdOK to the footer. sendTab depends on this order.
    const QList<QWidget*> order = {
        comboTrans,   chkIsManual,     cmdPostedRR, txtCANum,     dtCADate,     txtPONum,       txtSupplierID,
        txtRemark,    txtIVNum[0],     dtDRDate,    dtDateReceived, cboDeliveryStatus, txtDRnum, dtWarrantyBDate,
        dtWarrantyEDate, TXTerfnum,    txtPRNum,    dtpPRNo,      txtItemCode,  txtQuantity,    txtUnitCost,
        txtLaborCost, txtReqDeptID,    txtReqID,    rtfItemDesc,  cmdAdd,       dtIVDate,       txtIVNum[1],
        txtIVNum[2],  txtIVNum[3],     txtIVNum[4], txtIVNum[5],  cmdOK,        txtDiscPerc,    ChkIsFixed,
        txtFixedDisc, txtVATPerc,      cmdReset,    cmdClose,     txtNetCost,   cmdItem,        txtSupplier,
        cmdPO,        cmdBO,           cmdSupplier, gridCA,       cmdReqDept,   cmdReqID,       cmdSave,
        txtWarranty};
    // Each widget is chained to the one before it, starting from the second pair member.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// ---- Keys -------------------------------------------------------------------------------

void frmcadetail::installKeys() {
    // The condition is read each time it is used, so txtCANum upper-cases typing only while Manual
    // Receiving is checked.
    auto manual = [this] { return chkIsManual->isChecked(); };

    onEnter(comboTrans, [this] { cmdPostedRR_Click(); });
    // Leaving the manual check box enables the item panel exactly when the box is checked.
    onLeave(chkIsManual, [this] { fraManual->setEnabled(chkIsManual->isChecked()); });

    upperCaseAsTyped(txtCANum, manual);
    installFocusColours(txtCANum);
    // Enter on the receiving number moves to its date only in manual mode; otherwise it does
    // nothing.
    onEnter(txtCANum, [this] {
        if (chkIsManual->isChecked()) dtCADate->setFocus(Qt::TabFocusReason);
    });
    for (QLineEdit* box : {txtPONum, txtRemark, txtDRnum}) {
        upperCaseAsTyped(box);
        installFocusColours(box);
        installEnterMovesOn(box);
    }
    upperCaseAsTyped(txtSupplierID);
    // Enter on a supplier code runs the browse. Leaving the box clears a code that found no
    // supplier name, so a bare code never stays.
    onEnter(txtSupplierID, [this] { cmdSupplier_Click(); });
    onLeave(txtSupplierID, [this] {
        UnhighlightField(txtSupplierID);
        if (txtSupplier->text().isEmpty()) txtSupplierID->clear();
    });

    installFocusColours(txtIVNum[0]);
    installEnterMovesOn(txtIVNum[0]);
    // F10 on the first invoice box opens the frame of extra invoice numbers.
    onKey(txtIVNum[0], Qt::Key_F10, [this] { showInvoiceFrame(); });
    for (int i = 1; i < 6; ++i) {
        installFocusColours(txtIVNum[i]);
        // Enter on an empty extra invoice box does nothing. A filled box moves to the next one, so
        // Enter in txtIVNum[3] goes to txtIVNum[4]. The fifth box (i=5) hides the frame and moves
        // to the order button.
        onEnter(txtIVNum[i], [this, i] {
            if (txtIVNum[i]->text().trimmed().isEmpty()) return;
            if (i < 5) {
                txtIVNum[i + 1]->setFocus(Qt::TabFocusReason);
            } else {
                fraIVNum->setVisible(false);
                cmdPO->setFocus(Qt::TabFocusReason);
            }
        });
    }
    installFocusColours(txtPRNum);
    installEnterMovesOn(txtPRNum);
    installEnterMovesOn(cboDeliveryStatus);
    // In the editable status box the keys reach its line edit and not the combo, so the line edit
    // needs Enter handling too.
    if (cboDeliveryStatus->lineEdit()) installEnterMovesOn(cboDeliveryStatus->lineEdit());
    // Choosing a status from the list moves on as Tab would.
    connect(cboDeliveryStatus, &QComboBox::activated, this, [this] { sendTab(); });
    for (QDateEdit* d : {dtCADate, dtIVDate, dtDRDate, dtDateReceived, dtWarrantyBDate, dtWarrantyEDate})
        installEnterMovesOn(d);
    // Enter on the request date goes to the item code in manual mode and to the order button
    // otherwise.
    onEnter(dtpPRNo, [this] {
        if (chkIsManual->isChecked())
            txtItemCode->setFocus(Qt::TabFocusReason);
        else
            cmdPO->setFocus(Qt::TabFocusReason);
    });
    onEnter(TXTerfnum, [] {});

    // The item panel.
    upperCaseAsTyped(txtItemCode);
    installFocusColours(txtItemCode);
    // Enter on an item code browses items. Leaving the box clears a code that found no item name,
    // and the officer and department boxes below follow the same rule.
    onEnter(txtItemCode, [this] { cmdItem_Click(); });
    onLeave(txtItemCode, [this] {
        if (txtItem->text().isEmpty()) txtItemCode->clear();
    });
    installFocusColours(txtItem);
    installEnterMovesOn(txtItem);
    upperCaseAsTyped(txtReqID);
    installFocusColours(txtReqID);
    onEnter(txtReqID, [this] { cmdReqID_Click(); });
    onLeave(txtReqID, [this] {
        if (txtReq->text().isEmpty()) txtReqID->clear();
    });
    upperCaseAsTyped(txtReqDeptID);
    installFocusColours(txtReqDeptID);
    onEnter(txtReqDeptID, [this] { cmdReqDept_Click(); });
    onLeave(txtReqDeptID, [this] {
        if (txtReqDept->text().isEmpty()) txtReqDeptID->clear();
    });
    for (QLineEdit* box : {txtQuantity, txtUnitCost, txtLaborCost}) {
        numbersOnly(box);
        installFocusColours(box);
    }
    // After Enter on quantity, the unit cost's text is selected so that typing replaces it.
    onEnter(txtQuantity, [this] {
        moveFocusOn(txtQuantity);
        txtUnitCost->selectAll();
    });
    installEnterMovesOn(txtUnitCost);
    installEnterMovesOn(txtLaborCost);
    // The leave handlers hand on the validators' results.
    onLeave(txtQuantity, [this] { return txtQuantity_Validate(); });
    onLeave(txtUnitCost, [this] { return txtUnitCost_Validate(); });
    for (int i : {1, 2}) onLeave(optMode[i], [this, i] { optMode_Validate(i); });

    // The footer's editable boxes.
    for (QLineEdit* box : {txtDiscPerc, txtFixedDisc, txtVATPerc}) {
        numbersOnly(box);
        onEnter(box, [this, box] {
            // Enter on an empty VAT % writes 0 before moving on.
            if (box == txtVATPerc && box->text().isEmpty()) box->setText(QStringLiteral("0"));
            moveFocusOn(box);
        });
        // Leaving any of the three footer boxes recomputes all totals.
        onLeave(box, [this] { ComputeAll(); });
    }
}

// Focus moves on by sending a Tab key, so the next widget is the one setFocusOrder chained.
void frmcadetail::sendTab() { gCommon().Sendkeys(QStringLiteral("{TAB}")); }

// ---- Opening --------------------------------------------------------------------------

void frmcadetail::open(const QString& action, const QString& number) {
    // Later calls are ignored, so the action and number are fixed by the first call.
    if (m_opened) return;
    m_opened = true;
    m_action = action;
    // A receiving number is kept only for EDIT, trimmed; ADD leaves it empty.
    m_CANum = action == QLatin1String("EDIT") ? number.trimmed() : QString();

    CenterFormTop(this);
    LoadTransTypes();
    Initialize_ItemGrid();
    isFromGrid = false;
    LoadDeliveryStatus();
    // All panels and the bottom buttons start hidden; ADD reveals them on Proceed Entry and EDIT
    // reveals them below.
    cmdPO->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(framePODetail), static_cast<QWidget*>(fraManual),
                       static_cast<QWidget*>(fraPOList), static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdReset),
                       static_cast<QWidget*>(cmdClose)})
        w->setVisible(false);

    // ADD leaves only the top bar usable: the transaction type, the manual check box and Proceed
    // Entry.
    if (m_action == QLatin1String("ADD")) {
        frameButtons->setEnabled(true);
        for (QWidget* w : {static_cast<QWidget*>(fraPOList), static_cast<QWidget*>(framePODetail),
                           static_cast<QWidget*>(fraManual)})
            w->setEnabled(false);
        ClearEntry();
        // "NEW" stands in for the receiving number until the report is saved.
        txtCANum->setText(QStringLiteral("NEW"));
        txtQuantity->setText(QStringLiteral("0"));
        for (QLineEdit* box : {txtUnitCost, txtLaborCost, txtVAT, txtVATPerc, txtDiscount, txtDiscPerc, txtFixedDisc})
            box->setText(QStringLiteral("0.00"));
        // Index and code agree because LoadTransTypes adds the entry for each code at that code's
        // index.
        comboTrans->setCurrentIndex(Regular);
        comboTrans->setFocus();
    } else if (m_action == QLatin1String("EDIT")) {
        CASequence.clear();
        txtCANum->setEnabled(false);
        txtPONum->setEnabled(false);
        cmdSave->setEnabled(true);
        cmdReset->setEnabled(false);
        frameButtons->setEnabled(false);
        txtCANum->setText(m_CANum);
        // When the stored report has no header, the window warns and closes. The close is queued
        // so it runs after open() returns, not in the middle of opening.
        const StoredReport stored = loadForEdit(connection(), m_CANum);
        if (!LoadCAHeaderDetails(stored)) {
            ui::warning(QStringLiteral("No CA to edit."), QStringLiteral("Message"), this);
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        m_loaded = asLoaded(stored);
        LoadCADetails(stored.lines);
        for (QWidget* w : {static_cast<QWidget*>(framePODetail), static_cast<QWidget*>(fraManual),
                           static_cast<QWidget*>(fraPOList), static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdReset),
                           static_cast<QWidget*>(cmdClose)})
            w->setVisible(true);
        // A fixed discount above zero checks the fixed-discount box.
        ChkIsFixed->setChecked(numberOf(txtFixedDisc->text()) > Decimal());
        SetManualMode();
        TellLineReceivedElsewhere();
    }
}

void frmcadetail::LoadTransTypes() {
    // The blocker keeps clearing and refilling from firing the combo's signals.
    const QSignalBlocker block(comboTrans);
    comboTrans->clear();
    const QStringList& texts = transTypeTexts();
    // Each entry's data is its own index, so transTypeCode reads back the position in
    // transTypeTexts().
    for (int code = 0; code < texts.size(); ++code) comboTrans->addItem(texts[code], code);
    comboTrans->setCurrentIndex(0);
}

int frmcadetail::transTypeCode() const {
    const int i = comboTrans->currentIndex();
    // With no current entry (index -1), the code is 0.
    return i < 0 ? 0 : comboTrans->itemData(i).toInt();
}

QString frmcadetail::transTypeName() const {
    const int code = transTypeCode();
    // Code 0 gives an empty name, not the combo's first text.
    return code == 0 ? QString() : comboTrans->itemText(comboTrans->currentIndex());
}

void frmcadetail::LoadDeliveryStatus() {
    const RowSet rows = connection().query(
        QStringLiteral("SELECT Delivery, DeliveryID FROM tbFADeliveryStatus ORDER BY DeliveryID"));
    // With no rows, the statuses already in the box stay as they were.
    if (rows.isEmpty()) return;
    const QSignalBlocker block(cboDeliveryStatus);
    cboDeliveryStatus->clear();
    // The name, 100 blanks and the id; the id travels as the entry's data,
    // so two statuses of one name are told apart by their position.
    // The blanks keep the id out of sight: the box shows the start of the
    // entry and is never as wide as a name with its blanks.
    const QFontMetrics metrics(cboDeliveryStatus->font());
    int narrowest = QWIDGETSIZE_MAX;
    for (int r = 0; r < rows.size(); ++r) {
        // Only the first 10 characters of the id are kept, as shown and as data.
        const QString id = rows.text(r, QStringLiteral("DeliveryID")).left(10);
        const QString shown = rows.text(r, QStringLiteral("Delivery")) + QString(100, QLatin1Char(' '));
        cboDeliveryStatus->addItem(shown + id, id);
        // The box may be no wider than the shortest name with its 100 blanks. For example, if the
        // shortest measures 700 pixels, the box stops at 700, so no entry's id can come into view.
        narrowest = std::min(narrowest, metrics.horizontalAdvance(shown));
    }
    cboDeliveryStatus->setMaximumWidth(narrowest);
    showDeliveryStatusName();
}

void frmcadetail::showDeliveryStatusName() {
    if (QLineEdit* text = cboDeliveryStatus->lineEdit()) text->setCursorPosition(0);
}

QString frmcadetail::deliveryStatusId() const {
    const int i = cboDeliveryStatus->currentIndex();
    // The id comes from the item data, trimmed; with no choice it is empty.
    return i < 0 ? QString() : cboDeliveryStatus->itemData(i).toString().trimmed();
}

void frmcadetail::ClearEntry() {
    // The officer and department boxes are not cleared here; cmdReset_Click clears them itself
    // afterwards.
    for (QLineEdit* box : {txtSupplierID, txtSupplier, txtCANum, txtPONum, txtItemCode, txtItem, txtQuantity,
                           txtUnitCost, txtTotalCost, txtDiscount, txtNetCost, txtRemark, txtDRnum, txtItemDiscount,
                           txtPRNum})
        box->clear();
    for (QLineEdit* box : txtIVNum) box->clear();
    rtfItemDesc->clear();
    // Every date box gets the server date held in runtime(), not the local clock.
    const QDate today = datetext::parseDate(runtime().gServerDate);
    for (QDateEdit* d : {dtPODate, dtCADate, dtpPRNo, dtDRDate, dtIVDate, dtWarrantyBDate, dtWarrantyEDate,
                         dtDateReceived})
        d->setDate(today);
}

void frmcadetail::SetManualMode() {
    // The item panel is enabled in both modes; the mode decides which boxes inside it take input.
    const bool manual = chkIsManual->isChecked();
    fraManual->setEnabled(true);
    if (manual) {
        // The order button in manual receiving is for one site only.
        const bool site = runtime().gClientName == QLatin1String("FYRO");
        cmdPO->setEnabled(site);
        cmdPO->setVisible(site);
        cmdBO->setEnabled(false);
        txtPONum->setEnabled(true);
        txtCANum->setEnabled(true);
        dtCADate->setEnabled(true);
        txtItemCode->setEnabled(true);
        cmdItem->setEnabled(true);
    } else {
        cmdPO->setEnabled(true);
        cmdPO->setVisible(true);
        cmdBO->setEnabled(true);
        txtPONum->setEnabled(false);
        dtCADate->setEnabled(false);
        txtItemCode->setEnabled(false);
        cmdItem->setEnabled(false);
        txtQuantity->setEnabled(true);
        txtUnitCost->setEnabled(true);
        txtLaborCost->setEnabled(false);
        txtWarranty->setEnabled(true);
    }
}

// ---- Starting entry and the order button ----------------------------------------------

void frmcadetail::cmdPostedRR_Click() {
    // The wait cursor is restored on each path out, including the early return for an invalid
    // type.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int code = transTypeCode();
    if (code == NoTransType) {
        QApplication::restoreOverrideCursor();
        ui::information(QStringLiteral("Invalid Tansaction Type"), windowTitle(), this);
        comboTrans->setFocus();
        return;
    }
    for (QWidget* w : {static_cast<QWidget*>(fraPOList), static_cast<QWidget*>(framePODetail),
                       static_cast<QWidget*>(fraManual), static_cast<QWidget*>(cmdReset), static_cast<QWidget*>(cmdClose),
                       static_cast<QWidget*>(cmdSave)})
        w->setVisible(true);
    // The Tab moves focus off the transaction combo before the top bar is disabled.
    sendTab();
    frameButtons->setEnabled(false);
    fraPOList->setEnabled(true);
    framePODetail->setEnabled(true);
    m_transTypeName = transTypeName();
    // A job order starts with a quantity of 1.00 and enables labor cost. Its repair request number
    // is open only when the job order is manual.
    if (code == JobOrder) {
        cmdBO->setEnabled(true);
        txtLaborCost->setEnabled(true);
        txtUnitCost->setEnabled(true);
        isJobOrder = true;
        txtQuantity->setText(QStringLiteral("1.00"));
        isManualJO = chkIsManual->isChecked();
        TXTerfnum->setEnabled(isManualJO);
    } else {
        cmdBO->setEnabled(true);
        txtLaborCost->setEnabled(false);
        isManualJO = false;
        isJobOrder = false;
        TXTerfnum->setEnabled(false);
    }
    // The captions read isJobOrder and isManualJO, so they must follow the branch above.
    showOrderCaptions();
    cmdItem->setVisible(true);
    // The manual flag is kept as the text "1" or "0".
    isManual = chkIsManual->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    SetManualMode();
    Initialize_ItemGrid();
    QApplication::restoreOverrideCursor();
    if (chkIsManual->isChecked()) {
        if (code == JobOrder)
            txtPONum->setFocus();
        else
            txtCANum->setFocus();
    }
}

void frmcadetail::showOrderCaptions() {
    cmdPO->setText(isJobOrder ? QStringLiteral("J O") : QStringLiteral("P O"));
    lblPJONum->setText(isJobOrder ? QStringLiteral("JO No.:") : QStringLiteral("PO No.:"));
    lblSupplier->setText(isJobOrder ? QStringLiteral("Repairing:") : QStringLiteral("Supplier:"));
    lblAsset->setText(isJobOrder && isManualJO ? QStringLiteral("Repaired Item") : QStringLiteral("Item Name"));
}

void frmcadetail::cmdPO_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (transTypeCode() == JobOrder) {
        // The job-order pick fills the panel from a posted job order; it
        // leaves isFromGrid as it was.
        if (pickJobOrder()) QApplication::restoreOverrideCursor();
        return;
    }
    // The posted-PO-line picker writes the chosen line into this window.
    const QString number = txtPONum->text().trimmed();
    const QString supplier = txtSupplierID->text();
    const QString type = m_transTypeName;
    // The picker is found by name and, before it shows, gets the four values its Q_PROPERTY
    // declarations accept. One of them is this window, which it writes the chosen line into.
    const bool shown = openRegisteredModal(QStringLiteral("frmPOList"), this, [this, number, supplier, type](QWidget& w) {
        w.setProperty("PONum", number);
        w.setProperty("supplierID", supplier);
        w.setProperty("strSearchPOType", type);
        w.setProperty("entryWindow", QVariant::fromValue<QObject*>(this));
    });
    if (shown) {
        // The order number is read after the picker, since a Select may have written it.
        PurchaseOrderNumber = txtPONum->text().trimmed();
        cmdAdd->setFocus();
        // The picker's Valid as its last Select or Close left it: after a
        // Select the panel holds a new line, not one taken back from the grid.
        isFromGrid = !frmPOList::Valid;
    }
    QApplication::restoreOverrideCursor();
}

// ---- Header actions ----------------------------------------------------------------

void frmcadetail::cmdSupplier_Click() {
    // A failed or cancelled browse clears both the supplier code and the name.
    clsAssetManager am;
    if (am.BrowseSupplier(txtSupplierID->text().trimmed(), runtime().gSupplierSource)) {
        txtSupplierID->setText(am.Code);
        txtSupplier->setText(am.Description);
    } else {
        txtSupplierID->clear();
        txtSupplier->clear();
    }
    sendTab();
}

void frmcadetail::showInvoiceFrame() {
    fraIVNum->setVisible(true);
    // Focus starts at the second invoice box, the first one inside the frame.
    txtIVNum[1]->setFocus(Qt::OtherFocusReason);
}

void frmcadetail::cmdReset_Click() {
    LoadTransTypes();
    Initialize_ItemGrid();
    // Without the database the statuses read before stay.
    guarded(this, [this] { LoadDeliveryStatus(); });
    comboTrans->setCurrentIndex(0);
    frameButtons->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(fraManual), static_cast<QWidget*>(fraPOList),
                       static_cast<QWidget*>(framePODetail)})
        w->setEnabled(false);
    ClearEntry();
    txtCANum->setEnabled(false);
    txtPONum->setEnabled(false);
    // The order button is hidden again until Proceed Entry.
    cmdPO->setVisible(false);
    txtQuantity->setText(QStringLiteral("0"));
    // Unlike ADD, this leaves txtFixedDisc as ClearEntry left it.
    for (QLineEdit* box : {txtUnitCost, txtLaborCost, txtVAT, txtVATPerc, txtDiscount, txtDiscPerc})
        box->setText(QStringLiteral("0.00"));
    rtfItemDesc->clear();
    for (QLineEdit* box : {txtReqID, txtReq, txtReqDeptID, txtReqDept, txtItem}) box->clear();
}

void frmcadetail::cmdClose_Click() {
    // Work counts as entered when grid row 1 has an item code or the item panel holds one.
    const bool entered =
        !gridCA->CellText(1, colItemCode).trimmed().isEmpty() || !txtItemCode->text().trimmed().isEmpty();
    // Declining the question keeps the window open with focus on Add to List.
    if (entered && !ui::question(QStringLiteral("Do you want to close it now?"), QStringLiteral("Message"),
                                 ui::Icon::Question, this)) {
        cmdAdd->setFocus();
        return;
    }
    // Because of WA_DeleteOnClose, closing also deletes the window.
    close();
}

void frmcadetail::cmdSave_Click() {
    // The list counts as empty when grid row 1 has neither an item code nor specifications.
    if (gridCA->CellText(1, colItemCode).isEmpty() && gridCA->CellText(1, colSpecifications).isEmpty()) {
        ui::critical(QStringLiteral("Item List is empty"), ui::kAppTitle, this);
        ui::information(QStringLiteral("Please enter details to the Items Entry fields and click 'ADD ITEM' button "
                                       "to insert item."),
                        ui::kAppTitle, this);
        return;
    }
    // Saving runs through guarded(), which also wraps the status reload in cmdReset_Click.
    guarded(this, [this] { SaveRR(); });
}

}  // namespace fa
