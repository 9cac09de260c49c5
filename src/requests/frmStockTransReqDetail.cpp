/*
 * Edits one stock transfer request: a header with its number, dates, rush flag, requisitioner and
 * department, plus item lines kept in the grid's rows from row 1 down, with row 0 as titles.
 * open() picks the mode: ADD clears the header and shows a proposed number, while EDIT reads the
 * stored header and lines by number. Lines are checked and written into the grid by Add;
 * double-click moves a line back into the entry boxes and removes it from the grid. Save turns the
 * header and every non-blank grid row into one save request, maps each refusal to a message and
 * closes the dialog only on success. Enter is routed through the event filter: it runs the
 * pickers, moves focus on, or adds a line.
 */
#include "requests/frmStockTransReqDetail.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "requests/RequestEntryParts.h"
#include "services/WindowParts.h"
#include "services/clsAssetManager.h"

namespace fa {

namespace sr = stock_transfer_requests;
using namespace request_entry;
using parts::named;

namespace {

// The window has no caption of its own; its save's boxes carry that caption.
const QString kCaption;
// Used only as the caption of the error box shown when the save throws.
const QString kTitle = QStringLiteral("Message");

}  // namespace

// The order is needed: buildLayout creates gridRIV and the boxes that InitGrid and the centring
// then work on.
frmStockTransReqDetail::frmStockTransReqDetail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStockTransReqDetail"));
    setWindowTitle(kCaption);
    // Esc is no key of this window: it never drops what was entered (Close
    // asks first).
    ui::keepOpenOnEscape(*this);
    buildLayout();
    CenterFormTop(this);
    InitGrid();
}

void frmStockTransReqDetail::buildLayout() {
    installBackquoteRule(this);
    QLabel* title = banner(QStringLiteral("STOCK TRANSFER REQUEST"));
    title->setAlignment(Qt::AlignCenter);

    txtRIVNum = named(new QLineEdit, "txtRIVNum");
    txtRIVNum->setAlignment(Qt::AlignCenter);
    // The number is never typed: open() fills it with the proposed number in ADD or the given one
    // in EDIT, and a successful save rewrites it.
    txtRIVNum->setEnabled(false);
    dtRIVDate = parts::dateBox("dtRIVDate");
    dtRequiredDate = parts::dateBox("dtRequiredDate");
    chkRush = named(new QCheckBox(QStringLiteral("Rush?")), "chkRush");
    chkRush->setStyleSheet(QStringLiteral("color: red"));
    txtRequisitionerID = named(new QLineEdit, "txtRequisitionerID");
    cmdRequisitioner = pickButton("cmdRequisitioner");
    txtRequisitioner = nameBox("txtRequisitioner");
    txtDepartmentID = named(new QLineEdit, "txtDepartmentID");
    cmdDepartment = pickButton("cmdDepartment");
    txtDepartment = nameBox("txtDepartment");
    // Both code boxes are kept upper case as they are typed.
    for (QLineEdit* code : {txtRequisitionerID, txtDepartmentID}) keepUpperCase(code);

    auto* header = named(new QGroupBox, "fraHeader");
    auto* hg = new QGridLayout(header);
    hg->addWidget(new QLabel(QStringLiteral("Transfer Request #:")), 0, 0);
    hg->addWidget(txtRIVNum, 0, 1, 1, 2);
    hg->addWidget(new QLabel(QStringLiteral("Request Date:")), 0, 3);
    hg->addWidget(dtRIVDate, 0, 4);
    hg->addWidget(chkRush, 1, 1);
    hg->addWidget(new QLabel(QStringLiteral("Date Required: ")), 1, 3);
    hg->addWidget(dtRequiredDate, 1, 4);
    hg->addWidget(new QLabel(QStringLiteral("Requisitioner:")), 2, 0);
    hg->addWidget(txtRequisitionerID, 2, 1);
    hg->addWidget(cmdRequisitioner, 2, 2);
    hg->addWidget(txtRequisitioner, 2, 3, 1, 2);
    hg->addWidget(new QLabel(QStringLiteral("Department:")), 3, 0);
    hg->addWidget(txtDepartmentID, 3, 1);
    hg->addWidget(cmdDepartment, 3, 2);
    hg->addWidget(txtDepartment, 3, 3, 1, 2);
    // Column 3 holds the name boxes, so extra width goes to them.
    hg->setColumnStretch(3, 1);

    txtItemID = named(new QLineEdit, "txtItemID");
    cmdItem = pickButton("cmdItem");   // nothing is bound to it
    txtItem = named(new QLineEdit, "txtItem");
    txtQty = named(new QLineEdit, "txtQty");
    txtUnitCost = named(new QLineEdit, "txtUnitCost");
    // Digits and one decimal point.
    for (QLineEdit* box : {txtQty, txtUnitCost}) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The pattern also accepts an empty box or a lone ".", so unitCostLeft and the checks in
        // cmdAdd_Click must cope with both; "12.5" passes, while "1.2.3" or "-1" cannot be typed.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), box));
    }
    txtSpecification = named(new QPlainTextEdit, "txtSpecification");
    txtPurpose = named(new QPlainTextEdit, "txtPurpose");
    for (QPlainTextEdit* box : {txtSpecification, txtPurpose}) {
        // Tab moves focus instead of inserting a tab character into these two-line boxes.
        box->setTabChangesFocus(true);
        box->setFixedHeight(54);
    }
    cmdAdd = named(new QPushButton(QStringLiteral("&ADD")), "cmdAdd");
    auto* entry = named(new QGroupBox(QStringLiteral("Items Entry")), "fraItemsEntry");
    auto* eg = new QGridLayout(entry);
    eg->addWidget(new QLabel(QStringLiteral("Item ID:")), 0, 0);
    eg->addWidget(txtItemID, 0, 1);
    eg->addWidget(cmdItem, 0, 2);
    eg->addWidget(new QLabel(QStringLiteral("Item Name:")), 1, 0);
    eg->addWidget(txtItem, 1, 1, 1, 3);
    eg->addWidget(new QLabel(QStringLiteral("Quantity:")), 2, 0);
    eg->addWidget(txtQty, 2, 1);
    eg->addWidget(new QLabel(QStringLiteral("Unit Cost:")), 2, 2);
    eg->addWidget(txtUnitCost, 2, 3);
    eg->addWidget(new QLabel(QStringLiteral("Specification:")), 3, 0, Qt::AlignTop);
    eg->addWidget(txtSpecification, 3, 1, 1, 3);
    eg->addWidget(new QLabel(QStringLiteral("Purpose:")), 4, 0, Qt::AlignTop);
    eg->addWidget(txtPurpose, 4, 1, 1, 3);
    eg->addWidget(cmdAdd, 5, 3);

    gridRIV = named(new ui::EntryGrid, "gridRIV");
    cmdRemove = named(new QPushButton(QStringLiteral("&Remove Item")), "cmdRemove");
    auto* list = named(new QGroupBox(QStringLiteral("Items List")), "fraItemsList");
    auto* lg = new QVBoxLayout(list);
    lg->addWidget(gridRIV);
    lg->addWidget(cmdRemove, 0, Qt::AlignRight);
    lg->addWidget(new QLabel(QStringLiteral("To edit request, double-click the item from the Items List.")));

    cmdSave = named(new QPushButton(QStringLiteral("&SAVE")), "cmdSave");
    cmdClose = named(new QPushButton(QStringLiteral("&CLOSE")), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(header);
    auto* middle = new QHBoxLayout;
    middle->addWidget(entry);
    middle->addWidget(list, 1);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    for (QWidget* field : {static_cast<QWidget*>(txtRequisitionerID), static_cast<QWidget*>(txtDepartmentID),
                           static_cast<QWidget*>(txtSpecification), static_cast<QWidget*>(txtPurpose)})
        installFocusColours(field);
    // Every box the Enter handling in eventFilter deals with must be in this list; txtUnitCost
    // must stay in it, or leaving it would no longer reformat its amount.
    for (QWidget* field : {static_cast<QWidget*>(dtRIVDate), static_cast<QWidget*>(txtRequisitionerID),
                           static_cast<QWidget*>(txtDepartmentID), static_cast<QWidget*>(txtItem),
                           static_cast<QWidget*>(txtSpecification), static_cast<QWidget*>(txtPurpose),
                           static_cast<QWidget*>(txtQty), static_cast<QWidget*>(txtUnitCost)})
        field->installEventFilter(this);

    connect(cmdRequisitioner, &QPushButton::clicked, this, &frmStockTransReqDetail::cmdRequisitioner_Click);
    connect(cmdDepartment, &QPushButton::clicked, this, &frmStockTransReqDetail::cmdDepartment_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmStockTransReqDetail::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmStockTransReqDetail::cmdRemove_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmStockTransReqDetail::cmdSave_Click);
    // Close goes through reject(), so the button and any other close request get the same
    // unsaved-work check.
    connect(cmdClose, &QPushButton::clicked, this, &frmStockTransReqDetail::reject);
    // Row editing arrives through the grid's RowEditRequest signal rather than a raw double-click.
    connect(gridRIV, &ui::EntryGrid::RowEditRequest, this, &frmStockTransReqDetail::gridRIV_DblClick);
    // Push buttons in a QDialog default to auto-default, so Enter would press the focused one;
    // turning that off leaves Enter to the event filter's field navigation.
    cmdSave->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    cmdAdd->setAutoDefault(false);
    cmdRemove->setAutoDefault(false);
}

bool frmStockTransReqDetail::eventFilter(QObject* watched, QEvent* event) {
    // Checked before the Enter test and not returned, so the focus-out still reaches the box after
    // the amount is reformatted.
    if (watched == txtUnitCost && event->type() == QEvent::FocusOut) unitCostLeft();
    // Shift and Enter types a line break into the item's details; in the
    // purpose it moves on, as Enter does.
    if (watched == txtSpecification && ui::isLineBreakPress(*event)) return false;
    // Any event other than an Enter press goes to the base class untouched.
    if (!ui::isEnterPress(*event)) return QDialog::eventFilter(watched, event);
    // Enter in a code box runs the same picker as its button, searching with what was typed.
    if (watched == txtRequisitionerID) {
        cmdRequisitioner_Click();
    } else if (watched == txtDepartmentID) {
        cmdDepartment_Click();
    } else if (watched == txtItem || watched == txtSpecification) {
        const bool isItem = watched == txtItem;
        const QString text = isItem ? txtItem->text() : txtSpecification->toPlainText();
        // Trailing line breaks are dropped first, so a specification of only line breaks counts as
        // blank; returning true swallows the Enter and leaves focus in the box.
        if (isBlank(TrimTrailingNewlines(text))) {
            exclaim(isItem ? QStringLiteral("Item name is left blank.") : QStringLiteral("Item Specification is left blank."));
            return true;
        }
        moveFocusOn(static_cast<QWidget*>(watched));
    } else if (watched == txtUnitCost) {
        // Enter in the unit cost adds the line when a cost was typed, then moves on either way;
        // the text is still unformatted here, as the focus-out has not happened yet.
        if (!isBlank(txtUnitCost->text())) cmdAdd_Click();
        moveFocusOn(txtUnitCost);
    } else {
        moveFocusOn(static_cast<QWidget*>(watched));
    }
    // Every Enter press on a filtered box is consumed here, whatever branch ran.
    return true;
}

// ---- Loading ---------------------------------------------------------------

void frmStockTransReqDetail::InitGrid() {
    // Two rows: the title row 0 and one free row 1 for the first line.
    gridRIV->ClearGrid();
    gridRIV->setRows(2);
    gridRIV->setCols(ColumnCount);
    const char* titles[ColumnCount] = {"", "Item Name", "Item ID", "Specifications", "SR Sequence", "Is Edited",
                                       "Mode", "Purpose", "Quantity", "Unit Cost"};
    // titles and widths are indexed by column number, so both arrays must follow the Column enum's
    // order; zero-width columns carry data the save reads but the user does not see.
    const int widths[ColumnCount] = {100, 2500, 0, 2500, 0, 0, 0, 2500, 0, 0};
    for (int c = 0; c < ColumnCount; ++c) {
        gridRIV->setCellText(0, c, QString::fromLatin1(titles[c]));
        gridRIV->setColWidth(c, widths[c]);
    }
    gridRIV->setRowHeight(0, 300);
}

// Resets the header and the item text boxes; both dates start at the server's today, not the
// workstation's.
void frmStockTransReqDetail::ClearEntry() {
    for (QLineEdit* box : {txtRequisitionerID, txtRequisitioner, txtDepartmentID, txtDepartment, txtItemID, txtItem})
        box->clear();
    txtSpecification->clear();
    txtPurpose->clear();
    dtRIVDate->setDate(serverToday());
    dtRequiredDate->setDate(serverToday());
    chkRush->setChecked(false);
}

// The number is only a proposal: the save may store the request under another one, which
// cmdSave_Click then reports.
QString frmStockTransReqDetail::GetLastSRNum() { return sr::proposedNumber(connection()); }

// Actions other than "ADD" and "EDIT" only set m_action and leave the boxes as they are.
void frmStockTransReqDetail::open(const QString& action, const QString& srNum) {
    m_action = action;
    if (action == QLatin1String("ADD")) {
        m_editFlag = false;
        ClearEntry();
        txtRIVNum->setEnabled(false);
        // Save stays off in ADD until cmdAdd_Click puts a first line in the grid.
        cmdSave->setEnabled(false);
        txtRIVNum->setText(GetLastSRNum());
    } else if (action == QLatin1String("EDIT")) {
        // Set before LoadHeader and LoadLines, because both read the request number back from this
        // box.
        txtRIVNum->setText(srNum.trimmed());
        m_editFlag = true;
        txtRIVNum->setEnabled(false);
        cmdSave->setEnabled(true);
        LoadHeader();
        LoadLines();
    }
}

void frmStockTransReqDetail::LoadHeader() {
    const RowSet row = sr::loadHeader(connection(), txtRIVNum->text());
    // An unknown number leaves the header boxes unchanged.
    if (row.isEmpty()) return;
    dtRIVDate->setDate(datetext::fromStored(row.text(0, QStringLiteral("SRDate"))).date());
    dtRequiredDate->setDate(datetext::fromStored(row.text(0, QStringLiteral("RequiredDate"))).date());
    clsAssetManager am;
    // The same clsAssetManager serves both searches and its Code and Description are overwritten
    // by the second, so the requisitioner must be copied out before the department search; a
    // failed search blanks both boxes.
    const bool employee = am.SearchEmp_byEmp(row.text(0, QStringLiteral("RequisitionerID")).trimmed());
    txtRequisitionerID->setText(employee ? am.Code : QString());
    txtRequisitioner->setText(employee ? am.Description : QString());
    const bool department =
        am.SearchDept_byDeptID(row.text(0, QStringLiteral("DepartmentID")).trimmed(), runtime().gDepartmentSource);
    txtDepartmentID->setText(department ? am.Code : QString());
    txtDepartment->setText(department ? am.Description : QString());
    // Only a stored 1 checks Rush; any other value leaves it clear.
    chkRush->setChecked(row.value(0, QStringLiteral("IsRush")).toInt() == 1);
}

void frmStockTransReqDetail::LoadLines() {
    const RowSet lines = sr::loadLines(connection(), txtRIVNum->text());
    // Example: 3 stored lines give 5 rows, with titles in row 0, lines in rows 1 to 3 and row 4
    // free.
    gridRIV->setRows(int(lines.size()) + 2);   // a row per line and a free one
    for (int i = 0; i < lines.size(); ++i) {
        const int row = i + 1;
        gridRIV->setCellText(row, ColItem, lines.text(i, QStringLiteral("Item")));
        gridRIV->setCellText(row, ColItemID, lines.text(i, QStringLiteral("ItemID")));
        gridRIV->setCellText(row, ColSpecification, lines.text(i, QStringLiteral("Specification")));
        gridRIV->setCellText(row, ColSequence, lines.text(i, QStringLiteral("SRSequence")));
        // Every line loaded from the table is marked "True", as is each line added while in EDIT.
        gridRIV->setCellText(row, ColIsEdited, QStringLiteral("True"));
        gridRIV->setCellText(row, ColPurpose, lines.text(i, QStringLiteral("Purpose")));
        gridRIV->setCellText(row, ColQty, Decimal::fromDatabase(lines.value(i, QStringLiteral("Qty")), 2).toText());
        gridRIV->setCellText(row, ColUnitCost,
                             Decimal::fromDatabase(lines.value(i, QStringLiteral("UnitCost")), 2).toText());
    }
}

// ---- Pickers ---------------------------------------------------------------

void frmStockTransReqDetail::cmdRequisitioner_Click() {
    pickRequisitioner(QString(), txtRequisitionerID, txtRequisitioner, txtDepartmentID, txtDepartment);
}

void frmStockTransReqDetail::cmdDepartment_Click() { pickDepartment(QString(), txtDepartmentID, txtDepartment); }

// ---- Lines -----------------------------------------------------------------

int frmStockTransReqDetail::firstFreeRow() const {
    // The first row from 1 with a blank item; Rows() when every row is filled, so callers must
    // grow the grid before writing there.
    for (int r = 1; r < gridRIV->Rows(); ++r)
        if (isBlank(gridRIV->CellText(r, ColItem))) return r;
    return gridRIV->Rows();
}

void frmStockTransReqDetail::keepAFreeRow() {
    // Grows the grid by one row only when no blank row is left anywhere.
    if (firstFreeRow() >= gridRIV->Rows()) gridRIV->setRows(gridRIV->Rows() + 1);
}

// A new line's sequence is the number of the row it lands in, unless a line
// loaded from the table already carries that number: then the next number
// above every sequence in the list, so no two lines share one.
QString frmStockTransReqDetail::sequenceFor(int row) const {
    // Example: rows 1 and 2 hold sequences 1 and 3 and the new line lands in row 3; row 2 already
    // carries 3, so the result is 4. With sequences 1 and 2 it would be 3. A sequence that does
    // not parse counts as 0.
    qint64 highest = 0;
    bool taken = false;
    for (int r = 1; r < gridRIV->Rows(); ++r) {
        if (r == row || isBlank(gridRIV->CellText(r, ColItem))) continue;
        const qint64 seq = gridRIV->CellText(r, ColSequence).trimmed().toLongLong();
        highest = std::max(highest, seq);
        taken = taken || seq == row;
    }
    return QString::number(taken ? highest + 1 : row);
}

void frmStockTransReqDetail::unitCostLeft() {
    const QString t = txtUnitCost->text().trimmed();
    // An empty box or a lone point becomes "0.00", so the box never stays empty after being left.
    if (t.isEmpty() || t == QLatin1String(".")) {
        txtUnitCost->setText(QStringLiteral("0.00"));
        return;
    }
    txtUnitCost->setText(typedNumber(t).format(2, true));
}

void frmStockTransReqDetail::cmdAdd_Click() {
    // Item, specification and purpose are checked in that order; the first blank one gets the
    // message and the focus.
    if (isBlank(txtItem->text())) {
        exclaim(QStringLiteral("Item is left blank."));
        txtItem->setFocus();
        return;
    }
    if (isBlank(txtSpecification->toPlainText())) {
        exclaim(QStringLiteral("Specification is left blank."));
        txtSpecification->setFocus();
        return;
    }
    if (isBlank(txtPurpose->toPlainText())) {
        exclaim(QStringLiteral("Purpose is left blank."));
        txtPurpose->setFocus();
        return;
    }
    // An amount the save would refuse is told now, at its box.
    sr::Line entered;
    entered.item = txtItem->text();
    entered.qty = typedNumber(txtQty->text());
    entered.unitCost = typedNumber(txtUnitCost->text());
    // Quantity is checked before unit cost, so the first amount that fails gets the message and
    // the focus; the checks work on the whole line, with only item, quantity and unit cost filled
    // in.
    for (const auto& [box, check] : {std::pair{txtQty, &sr::checkedQuantity}, std::pair{txtUnitCost, &sr::checkedUnitCost}}) {
        try {
            check(entered);
        } catch (const std::exception& e) {
            exclaim(errorText(e));
            box->setFocus();
            return;
        }
    }
    const int row = firstFreeRow();
    // No blank row was left, so the grid grows by one to take the line.
    if (row >= gridRIV->Rows()) gridRIV->setRows(row + 1);
    gridRIV->setCellText(row, ColItemID, txtItemID->text().trimmed());
    gridRIV->setCellText(row, ColItem, txtItem->text().trimmed());
    gridRIV->setCellText(row, ColSpecification, txtSpecification->toPlainText().trimmed());
    gridRIV->setCellText(row, ColSequence, sequenceFor(row));
    // Records whether the line was entered while the dialog was in EDIT.
    gridRIV->setCellText(row, ColIsEdited, m_editFlag ? QStringLiteral("True") : QStringLiteral("False"));
    gridRIV->setCellText(row, ColPurpose, txtPurpose->toPlainText().trimmed());
    gridRIV->setCellText(row, ColQty, typedNumber(txtQty->text()).toText());
    gridRIV->setCellText(row, ColUnitCost, typedNumber(txtUnitCost->text()).toText());
    // Leaves a blank row after the new line so the next one has a place.
    keepAFreeRow();

    txtItemID->clear();
    txtItem->clear();
    txtSpecification->clear();
    txtPurpose->clear();
    if (gridRIV->Rows() > 1) cmdSave->setEnabled(true);
}

void frmStockTransReqDetail::gridRIV_DblClick() {
    const int row = gridRIV->Row();
    // Row 0 is the title row, so it and blank rows are refused.
    if (row < 1 || isBlank(gridRIV->CellText(row, ColItem))) {
        exclaim(QStringLiteral("No request to edit."));
        return;
    }
    // The row's sequence is not carried back; when the line is added again, sequenceFor gives it
    // one for its new row.
    txtItemID->setText(gridRIV->CellText(row, ColItemID).trimmed());
    txtItem->setText(gridRIV->CellText(row, ColItem).trimmed());
    txtSpecification->setPlainText(gridRIV->CellText(row, ColSpecification).trimmed());
    txtPurpose->setPlainText(gridRIV->CellText(row, ColPurpose).trimmed());
    txtQty->setText(typedNumber(gridRIV->CellText(row, ColQty)).toText());
    txtUnitCost->setText(typedNumber(gridRIV->CellText(row, ColUnitCost)).toText());
    gridRIV->RemoveRow(row);
    keepAFreeRow();
}

void frmStockTransReqDetail::cmdRemove_Click() {
    const int row = gridRIV->Row();
    // Row 0 or a blank row gives an empty name and is refused.
    const QString name = row >= 1 ? gridRIV->CellText(row, ColItem).trimmed() : QString();
    if (name.isEmpty()) {
        exclaim(QStringLiteral("No item to remove."));
        return;
    }
    // Nothing is removed unless the user confirms the named item.
    if (!confirmRemoval(name, cmdRemove)) return;
    gridRIV->RemoveRow(row);
    keepAFreeRow();
}

// ---- Save and close --------------------------------------------------------

void frmStockTransReqDetail::cmdSave_Click() {
    if (!ui::question(QStringLiteral("Do you want to save the request now?"), kCaption)) return;
    // Kept before the save, because a successful save writes the stored number into txtRIVNum.
    const QString shown = txtRIVNum->text().trimmed();
    if (SaveStockRequest()) {
        // A new request takes its number at the save; when another workstation
        // took the number shown meanwhile, the user learns the one stored.
        const QString stored = txtRIVNum->text().trimmed();
        QString text = QStringLiteral("Successfully saved.");
        if (stored != shown)
            text += QStringLiteral("\r\nStored as Transfer Request #: %1 (#%2 was taken in the meantime).").arg(stored, shown);
        ui::information(text, kCaption);
        // The dialog closes as accepted only after a successful save; every failure leaves it open
        // with focus on Save.
        accept();
        return;
    }
    ui::information(QStringLiteral("Request not saved."), kCaption);
    cmdSave->setFocus();
}

bool frmStockTransReqDetail::SaveStockRequest() {
    sr::SaveRequest request;
    // Any action other than "EDIT" is saved as a new request.
    request.mode = m_action == QLatin1String("EDIT") ? sr::SaveMode::Edit : sr::SaveMode::Add;
    sr::Header& h = request.header;
    h.number = txtRIVNum->text();
    h.srDate = dtRIVDate->date();
    h.requiredDate = dtRequiredDate->date();
    h.requisitionerId = txtRequisitionerID->text();
    h.departmentId = txtDepartmentID->text();
    h.isRush = chkRush->isChecked();
    request.userId = runtime().gEmployeeCode;
    // Starts below the title row and skips blank rows, so only filled lines are sent.
    for (int r = 1; r < gridRIV->Rows(); ++r) {
        if (isBlank(gridRIV->CellText(r, ColItem))) continue;
        sr::Line line;
        line.sequence = gridRIV->CellText(r, ColSequence);
        line.itemId = gridRIV->CellText(r, ColItemID);
        line.item = gridRIV->CellText(r, ColItem);
        line.specification = gridRIV->CellText(r, ColSpecification);
        line.purpose = gridRIV->CellText(r, ColPurpose);
        line.qty = typedNumber(gridRIV->CellText(r, ColQty));
        line.unitCost = typedNumber(gridRIV->CellText(r, ColUnitCost));
        request.lines << line;
    }

    std::optional<sr::SaveResult> result;
    QString error;
    // An exception from the save is shown as an error box and counts as not saved; a returned
    // outcome is handled below.
    try {
        result = sr::save(connection(), request);
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    if (!result) {
        ui::message(QStringLiteral("ERROR: ") + error, kTitle, ui::Icon::Warning);
        return false;
    }
    switch (result->outcome) {
        // Only here is the request stored: the number it was stored under replaces the one shown.
        case sr::SaveOutcome::Saved: txtRIVNum->setText(result->number); return true;
        case sr::SaveOutcome::NoRequisitioner:
            ui::message(QStringLiteral("Requisitioner not properly filled up."), kCaption, ui::Icon::Critical);
            return false;
        case sr::SaveOutcome::NoDepartment:
            ui::message(QStringLiteral("Department not properly filled up."), kCaption, ui::Icon::Critical);
            return false;
        // No message of its own here; the caller then shows "Request not saved.".
        case sr::SaveOutcome::NoItemCode: return false;
        case sr::SaveOutcome::AlreadyPosted:
            exclaim(QStringLiteral("You can no longer edit this request because it was already posted."));
            return false;
        case sr::SaveOutcome::AlreadyCancelled:
            exclaim(QStringLiteral("You can no longer edit this request because it was already cancelled."));
            return false;
    }
    // Reached only for an outcome the switch does not name.
    return false;
}

void frmStockTransReqDetail::reject() {
    // Pending work means a line in grid row 1 or an item name still in its box; the dialog closes
    // only when mayClosePending allows it.
    if (mayClosePending(!isBlank(gridRIV->CellText(1, ColItem)) || !isBlank(txtItem->text()), cmdAdd))
        QDialog::reject();
}

REGISTER_WINDOW(frmStockTransReqDetail);

}  // namespace fa
