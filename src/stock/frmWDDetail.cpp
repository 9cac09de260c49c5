/*
 * Drives a stock-withdrawal dialog that serves two document classes, chosen by docClass and shown
 * in the caption and heading. The header fields describe the document, and the Items Entry box
 * builds one line at a time. Add checks that line and appends it to gridRIV; a double-click moves
 * a listed line back into the entry box for editing. In "NEW" mode Form_Load proposes a number and
 * today's dates; otherwise it loads the stored header and lines and keeps a snapshot in m_loaded.
 * Save sends the header, the grid lines and the snapshot to stock_issues::save, then switches the
 * window to new mode and resets it for the next document.
 */
#include "stock/frmWDDetail.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"
#include "services/clsAssetManager.h"
#include "stock/CountSheet.h"

namespace fa {

namespace si = stock_issues;
using parts::dateBox;
using parts::named;

namespace {

const QString kWithdrawalCaption = QStringLiteral("Stock Withdrawals");
const QString kReturnCaption = QStringLiteral("Return Issued Items to Stocks");
const QString kGridFormat = QStringLiteral(" |Item ID|Item|Quantity|WD Cost|Unit Cost");
// Text colour of the checked transaction-type option; the other option is drawn black.
const QColor kSelectedOption(0xFF, 0x00, 0x00);

QLineEdit* textBox(const char* name, bool readOnly = false) {
    auto* box = named(new QLineEdit, name);
    box->setReadOnly(readOnly);
    return box;
}

QPushButton* pickButton(const char* name) {
    auto* button = named(new QPushButton(QStringLiteral("...")), name);
    button->setFixedWidth(28);
    return button;
}

// A number typed at the workstation; none for anything else.
std::optional<Decimal> typedNumber(const QString& text) {
    // The workstation locale is tried first, then the C locale, so text in either notation parses.
    std::optional<Decimal> value = Decimal::parse(text);
    if (!value) value = Decimal::parse(text, QLocale::c());
    return value;
}

QDate storedDate(const QString& stored) { return datetext::parseDate(stored); }

}  // namespace

frmWDDetail::frmWDDetail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWDDetail"));
    setWindowTitle(kWithdrawalCaption);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);
    buildLayout();
}

void frmWDDetail::buildLayout() {
    Label1 = parts::boldHeading(QStringLiteral("STOCK WITHDRAWAL DETAILS"), "Label1");

    txtWDNum = textBox("txtWDNum", true);
    dtTransferDate = dateBox("dtTransferDate");
    dtTransDate = dateBox("dtTransDate");
    // The clicked signal fires only on user clicks, not on setChecked. Form_Load and
    // Load_TransHeader therefore call optTransType_Click themselves after checking an option.
    optTransType[0] = named(new QRadioButton(QStringLiteral("In House")), "optTransType_0");
    optTransType[1] = named(new QRadioButton(QStringLiteral("Purchase Return")), "optTransType_1");
    for (int i = 0; i < 2; ++i)
        connect(optTransType[i], &QRadioButton::clicked, this, [this, i] { optTransType_Click(i); });

    txtPropNo = textBox("txtPropNo", true);
    txtProp = textBox("txtProp", true);
    cmdPropNo = pickButton("cmdPropNo");
    txtEmpID = textBox("txtEmpID", true);
    txtEmp = textBox("txtEmp", true);
    cmdEmp = pickButton("cmdEmp");
    txtDeptID = textBox("txtDeptID", true);
    txtDept = textBox("txtDept", true);
    cmdDept = pickButton("cmdDept");
    txtSupplierID = textBox("txtSupplierID");
    txtSupplier = textBox("txtSupplier");
    cmdSupplier = pickButton("cmdSupplier");
    txtPurpose = textBox("txtPurpose");

    auto* header = new QGridLayout;
    int row = 0;
    // Captures row by reference and advances it, so each call fills the next grid row with label,
    // code, pick button and a name spanning three columns.
    auto addRow = [&](const QString& label, QLineEdit* id, QLineEdit* name, QPushButton* pick) {
        header->addWidget(new QLabel(label), row, 0);
        header->addWidget(id, row, 1);
        header->addWidget(pick, row, 2);
        header->addWidget(name, row, 3, 1, 3);
        ++row;
    };
    header->addWidget(new QLabel(QStringLiteral("Transfer Number:")), row, 0);
    header->addWidget(txtWDNum, row, 1);
    auto* types = new QHBoxLayout;
    types->addWidget(optTransType[0]);
    types->addWidget(optTransType[1]);
    header->addLayout(types, row, 3, 1, 3);
    ++row;
    header->addWidget(new QLabel(QStringLiteral("Transfer Date:")), row, 0);
    header->addWidget(dtTransferDate, row, 1);
    header->addWidget(new QLabel(QStringLiteral("Transaction Date: ")), row, 3);
    header->addWidget(dtTransDate, row, 4);
    ++row;
    addRow(QStringLiteral("Property No.:"), txtPropNo, txtProp, cmdPropNo);
    addRow(QStringLiteral("Accountable Employee:"), txtEmpID, txtEmp, cmdEmp);
    addRow(QStringLiteral("Department:"), txtDeptID, txtDept, cmdDept);
    addRow(QStringLiteral("Supplier:"), txtSupplierID, txtSupplier, cmdSupplier);
    header->addWidget(new QLabel(QStringLiteral("Purpose:")), row, 0);
    header->addWidget(txtPurpose, row, 1, 1, 5);

    // Items Entry
    txtItemID = textBox("txtItemID", true);
    txtItem = textBox("txtItem", true);
    cmdItem = pickButton("cmdItem");
    txtquantity = textBox("txtquantity");
    txtUnitCost = textBox("txtUnitCost");
    txtWDCost = textBox("txtWDCost", true);
    txtOnHand = textBox("txtOnHand", true);
    cmdAdd = named(new QPushButton(QStringLiteral("&Add")), "cmdAdd");
    txtIsEdited = textBox("txtIsEdited");
    txtRIVSequence = textBox("txtRIVSequence");
    txtIsEdited->setVisible(false);
    txtRIVSequence->setVisible(false);
    for (QLineEdit* field : {txtquantity, txtUnitCost}) {
        field->setAlignment(Qt::AlignRight);
        // Routes key presses and focus loss of the quantity and unit cost boxes through
        // eventFilter, which limits typing and recomputes WD Cost.
        field->installEventFilter(this);
    }
    auto* entry = named(new QGroupBox(QStringLiteral("Items Entry")), "fraItemsEntry");
    auto* entryGrid = new QGridLayout(entry);
    entryGrid->addWidget(new QLabel(QStringLiteral("Item Name:")), 0, 0);
    entryGrid->addWidget(txtItemID, 0, 1);
    entryGrid->addWidget(cmdItem, 0, 2);
    entryGrid->addWidget(txtItem, 0, 3, 1, 3);
    entryGrid->addWidget(new QLabel(QStringLiteral("Quantity:")), 1, 0);
    entryGrid->addWidget(txtquantity, 1, 1);
    entryGrid->addWidget(new QLabel(QStringLiteral("Unit Cost:")), 1, 3);
    entryGrid->addWidget(txtUnitCost, 1, 4);
    entryGrid->addWidget(new QLabel(QStringLiteral("WD Cost:")), 2, 0);
    entryGrid->addWidget(txtWDCost, 2, 1);
    entryGrid->addWidget(new QLabel(QStringLiteral("On Hand: ")), 2, 3);
    entryGrid->addWidget(txtOnHand, 2, 4);
    entryGrid->addWidget(cmdAdd, 2, 5);
    entryGrid->addWidget(txtIsEdited, 3, 0);
    entryGrid->addWidget(txtRIVSequence, 3, 1);

    // Items List
    gridRIV = named(new ui::EntryGrid, "gridRIV");
    gridRIV->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridRIV->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdRemove = named(new QPushButton(QStringLiteral("&Remove")), "cmdRemove");
    txtTotalCost = textBox("txtTotalCost", true);
    txtTotalCost->setAlignment(Qt::AlignRight);
    auto* list = named(new QGroupBox(QStringLiteral("Items List")), "fraItemsList");
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(gridRIV);
    auto* listFoot = new QHBoxLayout;
    listFoot->addWidget(cmdRemove);
    listFoot->addWidget(new QLabel(QStringLiteral("To edit Items on List, double-click the item from the Items List.")));
    listFoot->addStretch();
    listFoot->addWidget(new QLabel(QStringLiteral("Total Cost")));
    listFoot->addWidget(txtTotalCost);
    listLayout->addLayout(listFoot);

    cmdSave = named(new QPushButton(QStringLiteral("&Save")), "cmdSave");
    cmdClose = named(new QPushButton(QStringLiteral("&Close")), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(header);
    layout->addWidget(entry);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    connect(cmdPropNo, &QPushButton::clicked, this, &frmWDDetail::cmdPropNo_Click);
    connect(cmdEmp, &QPushButton::clicked, this, &frmWDDetail::cmdEmp_Click);
    connect(cmdDept, &QPushButton::clicked, this, &frmWDDetail::cmdDept_Click);
    connect(cmdItem, &QPushButton::clicked, this, &frmWDDetail::cmdItem_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmWDDetail::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmWDDetail::cmdRemove_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmWDDetail::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridRIV, &ui::EntryGrid::RowEditRequest, this, &frmWDDetail::gridRIV_DblClick);
    // A starting size in pixels; the dialog stays resizable.
    resize(820, 640);
}

// The Withdrawal class gets the withdrawal caption; any other class gets the return caption.
QString frmWDDetail::caption() const {
    return docClass() == si::DocClass::Withdrawal ? kWithdrawalCaption : kReturnCaption;
}

// Uses the runtime's current date when it parses, otherwise the workstation's date.
QDate frmWDDetail::today() const {
    const QDate date = datetext::parseDate(runtime().gCurrentDate);
    return date.isValid() ? date : QDate::currentDate();
}

QString frmWDDetail::getNewWDNum() const { return si::proposedNumber(connection(), docClass()); }

// Only the exact text "NEW" starts a new document; any other mode loads m_transNum.
void frmWDDetail::Form_Load() {
    setWindowTitle(caption());
    try {
        if (m_trans == QLatin1String("NEW")) {
            optTransType[0]->setChecked(true);
            // Called directly because setChecked does not emit clicked; this sets m_transType and
            // the enabled fields.
            optTransType_Click(0);
            dtTransferDate->setDate(today());
            dtTransDate->setDate(today());
            Clear_ItemEntry();
            Initialize_Grid();
            Compute_TotalCost();
            txtWDNum->setText(getNewWDNum());
        } else {
            // Reset_Entry also fetches a new proposed number, which Load_TransHeader then replaces
            // with m_transNum.
            Reset_Entry();
            const RowSet header = si::loadHeader(connection(), docClass(), m_transNum);
            const RowSet lines = si::loadLines(connection(), docClass(), m_transNum);
            m_loaded = si::asLoaded(header, lines);
            Load_TransHeader(header);
            Load_TransDetails(lines);
        }
    } catch (const std::exception& e) {
        ui::critical(errorText(e), caption(), this);
    }
    // The heading is set after loading, and also when loading failed.
    Label1->setText(caption());
}

// Besides enabling or disabling, repaints the field background white or in the button colour, so
// disabled boxes look grey.
void frmWDDetail::objEnab(QWidget* control, bool enabled) {
    control->setEnabled(enabled);
    QPalette p = control->palette();
    p.setColor(QPalette::Base, enabled ? QColor(Qt::white) : palette().color(QPalette::Button));
    control->setPalette(p);
}

void frmWDDetail::optTransType_Click(int index) {
    for (int i = 0; i < 2; ++i) {
        QPalette p = optTransType[i]->palette();
        p.setColor(QPalette::WindowText, i == index ? kSelectedOption : QColor(Qt::black));
        optTransType[i]->setPalette(p);
        QFont f = optTransType[i]->font();
        f.setBold(i == index);
        optTransType[i]->setFont(f);
    }
    // The stored TransType is "OUT" for In House and "PR" for Purchase Return. Load_TransHeader
    // maps "OUT" back to option 0 and any other value to option 1.
    m_transType = index == 0 ? QStringLiteral("OUT") : QStringLiteral("PR");
    // "In House" takes a supplier; "Purchase Return" an asset, its employee
    // and department. Disabled fields keep their text, and the save writes it.
    const bool inHouse = index == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{txtPropNo, cmdPropNo, txtProp, txtEmpID, cmdEmp, txtEmp,
                                                      txtDeptID, cmdDept, txtDept})
        objEnab(w, !inHouse);
    for (QWidget* w : std::initializer_list<QWidget*>{txtSupplierID, cmdSupplier, txtSupplier}) objEnab(w, inHouse);
}

void frmWDDetail::Clear_ItemEntry() {
    txtItemID->clear();
    txtItem->clear();
    // The number boxes are reset to "0" rather than emptied, so Add and Compute_WDCost always find
    // parseable text.
    for (QLineEdit* field : {txtquantity, txtWDCost, txtUnitCost, txtOnHand}) field->setText(QStringLiteral("0"));
}

// Leaves only the header row, unlike the return dialog's blank line; Add appends at index Rows().
void frmWDDetail::Initialize_Grid() {
    gridRIV->ClearGrid();
    gridRIV->setFormatString(kGridFormat);
    gridRIV->setCols(ColumnCount);
    gridRIV->setRows(1);
    const int widths[ColumnCount] = {100, 500, 1200, 1000, 1500, 1300};
    for (int c = 0; c < ColumnCount; ++c) gridRIV->setColWidth(c, widths[c]);
    for (int c : {ColQuantity, ColWDCost, ColUnitCost}) gridRIV->setColAlignment(c, 7);
}

void frmWDDetail::Reset_Entry() {
    dtTransferDate->setDate(today());
    dtTransDate->setDate(today());
    txtWDNum->setText(getNewWDNum());
    for (QLineEdit* field : {txtPropNo, txtEmpID, txtEmp, txtDeptID, txtDept, txtSupplierID, txtSupplier})
        field->clear();
    Clear_ItemEntry();
    Initialize_Grid();
    Compute_TotalCost();
}

// The unit cost is rounded to two places before multiplying: quantity 4 and unit cost 2.50 give
// 10.00. When either box does not parse, the old WD Cost is left as it was.
void frmWDDetail::Compute_WDCost() {
    const std::optional<Decimal> quantity = typedNumber(txtquantity->text());
    const std::optional<Decimal> unitCost = typedNumber(txtUnitCost->text());
    if (!quantity || !unitCost) return;
    txtWDCost->setText((*quantity * unitCost->round(2)).round(2).format(2, true));
}

// Rows with a blank Item ID are skipped, and a WD Cost that does not parse adds zero.
void frmWDDetail::Compute_TotalCost() {
    Decimal total = Decimal().round(2);
    for (int r = 1; r < gridRIV->Rows(); ++r) {
        if (gridRIV->CellText(r, ColItemID).trimmed().isEmpty()) continue;
        total += typedNumber(gridRIV->CellText(r, ColWDCost)).value_or(Decimal());
    }
    txtTotalCost->setText(total.format(2, true));
}

// Reads only the first header row. Checking the stored option disables the unused group of fields
// without clearing its text.
void frmWDDetail::Load_TransHeader(const RowSet& row) {
    if (row.isEmpty()) return;
    const int option = row.text(0, QStringLiteral("TransType")).trimmed() == QLatin1String("OUT") ? 0 : 1;
    optTransType[option]->setChecked(true);
    optTransType_Click(option);
    txtWDNum->setText(m_transNum.trimmed());
    const QDate transfer = storedDate(row.text(0, QStringLiteral("TransferDate")));
    const QDate trans = storedDate(row.text(0, QStringLiteral("Transdate")));
    if (transfer.isValid()) dtTransferDate->setDate(transfer);
    if (trans.isValid()) dtTransDate->setDate(trans);
    txtPropNo->setText(row.text(0, QStringLiteral("propNum")));
    txtProp->setText(row.text(0, QStringLiteral("Prop")));
    txtEmpID->setText(row.text(0, QStringLiteral("EmpID")));
    txtEmp->setText(row.text(0, QStringLiteral("employeename")));
    txtDeptID->setText(row.text(0, QStringLiteral("DeptId")));
    txtDept->setText(row.text(0, QStringLiteral("department")));
    txtSupplierID->setText(row.text(0, QStringLiteral("supplierID")));
    txtSupplier->setText(row.text(0, QStringLiteral("Supplier")));
    // The total comes from the stored header, not from summing the loaded lines.
    txtTotalCost->setText(Decimal::fromDatabase(row.value(0, QStringLiteral("totalCost")), 2).format(2, true));
    txtPurpose->setText(row.text(0, QStringLiteral("Purpose")));
}

// The stored UnitCost field fills the WD Cost column, and CurUnitCost fills the Unit Cost column.
void frmWDDetail::Load_TransDetails(const RowSet& rows) {
    QVector<QStringList> cells;
    for (int i = 0; i < rows.size(); ++i)
        cells.append({QString(), rows.text(i, QStringLiteral("ItemID")), rows.text(i, QStringLiteral("item")),
                      count_sheet::plainNumber(Decimal::fromDatabase(rows.value(i, QStringLiteral("Quantity")), 2)),
                      Decimal::fromDatabase(rows.value(i, QStringLiteral("UnitCost")), 2).format(2, true),
                      Decimal::fromDatabase(rows.value(i, QStringLiteral("CurUnitCost")), 2).format(2, true)});
    // With no stored lines, the grid keeps only its header row.
    if (!cells.isEmpty()) gridRIV->gridModel()->replaceDataRows(cells);
}

// Enter commits the field and moves focus on. Printable keys other than digits and '.' are
// swallowed, and so is a second '.', unless the selected text being replaced holds the existing
// dot.
bool frmWDDetail::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && (field == txtquantity || field == txtUnitCost)) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                costFieldLeft(field);
                focusNextChild();
                return true;
            }
            const QString text = key->text();
            if (!text.isEmpty() && text.at(0).isPrint()) {
                const QChar c = text.at(0);
                if (!QStringLiteral("1234567890.").contains(c)) return true;
                if (c == QLatin1Char('.') && field->text().contains(QLatin1Char('.')) &&
                    !field->selectedText().contains(QLatin1Char('.')))
                    return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            costFieldLeft(field);
        }
    }
    // Every event not consumed above, including the accepted key presses, goes on to the normal
    // handling.
    return QDialog::eventFilter(watched, event);
}

// An empty box or a lone "." becomes "0" without recomputing; any other text recomputes WD Cost.
void frmWDDetail::costFieldLeft(QLineEdit* field) {
    const QString text = field->text().trimmed();
    if (text.isEmpty() || text == QLatin1String(".")) {
        field->setText(QStringLiteral("0"));
        return;
    }
    Compute_WDCost();
}

void frmWDDetail::refuse(const QString& text) { ui::message(text, caption(), ui::Icon::Critical, ui::Buttons::Ok, this); }

// Adds the entry as a new line only after these checks pass in order: an item is chosen, the
// quantity is not zero and is whole, and the computed cost is not zero.
void frmWDDetail::cmdAdd_Click() {
    if (txtItemID->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Blank Item ID. Please fill up"));
        return;
    }
    const Decimal quantity = typedNumber(txtquantity->text()).value_or(Decimal());
    // A quantity that rounds to zero is refused as zero before the whole-number check is reached.
    if (quantity.round(0).isZero()) {
        refuse(QStringLiteral("Zero Quantity. Please fill up"));
        return;
    }
    // Stock moves in whole units: a fraction would be priced and stored apart.
    if (quantity.round(0) != quantity) {
        refuse(QStringLiteral("Quantity must be a whole number. Please correct the quantity."));
        return;
    }
    // WD Cost is recomputed first, so a stale value left in the box is never the one added.
    Compute_WDCost();
    const Decimal cost = typedNumber(txtWDCost->text()).value_or(Decimal());
    if (cost.round(0).isZero()) {
        refuse(QStringLiteral("Zero Withdrawal Cost. Please fill up Unit Cost to generate needed data."));
        return;
    }
    const Decimal unitCost = typedNumber(txtUnitCost->text()).value_or(Decimal()).round(2);
    // No check for an item already listed is made, so the same item can appear on two lines.
    const int row = gridRIV->Rows();
    gridRIV->setRows(row + 1);
    gridRIV->setCellText(row, ColItemID, txtItemID->text());
    gridRIV->setCellText(row, ColItem, txtItem->text());
    gridRIV->setCellText(row, ColQuantity, count_sheet::plainNumber(quantity));
    gridRIV->setCellText(row, ColWDCost, cost.round(2).format(2, true));
    gridRIV->setCellText(row, ColUnitCost, unitCost.format(2, true));
    Compute_TotalCost();
}

void frmWDDetail::cmdRemove_Click() {
    const int row = gridRIV->Row();
    // Does nothing when the cursor is on the header row, past the end, or on a line without an
    // Item ID.
    if (row < 1 || row >= gridRIV->Rows() || gridRIV->CellText(row, ColItemID).trimmed().isEmpty()) return;
    gridRIV->RemoveRow(row);
    Compute_TotalCost();
}

// Moves the line into the entry box, showing its numbers with two decimals, and removes it from
// the grid. It stays out of the list until Add appends it again.
void frmWDDetail::gridRIV_DblClick() {
    const int row = gridRIV->Row();
    if (row < 1 || row >= gridRIV->Rows()) return;
    auto formatted = [](const QString& text) {
        return typedNumber(text).value_or(Decimal()).round(2).format(2, true);
    };
    txtItemID->setText(gridRIV->CellText(row, ColItemID));
    txtItem->setText(gridRIV->CellText(row, ColItem));
    txtquantity->setText(formatted(gridRIV->CellText(row, ColQuantity)));
    txtWDCost->setText(formatted(gridRIV->CellText(row, ColWDCost)));
    txtUnitCost->setText(formatted(gridRIV->CellText(row, ColUnitCost)));
    gridRIV->RemoveRow(row);
    Compute_TotalCost();
}

// Collects every line with an Item ID. The WD Cost column is not read; quantity and rounded unit
// cost are sent instead.
QVector<si::Line> frmWDDetail::gridLines() const {
    QVector<si::Line> lines;
    for (int r = 1; r < gridRIV->Rows(); ++r) {
        if (gridRIV->CellText(r, ColItemID).trimmed().isEmpty()) continue;
        si::Line line;
        line.itemId = gridRIV->CellText(r, ColItemID).trimmed();
        line.item = gridRIV->CellText(r, ColItem);
        line.quantity = typedNumber(gridRIV->CellText(r, ColQuantity)).value_or(Decimal());
        line.unitCost = typedNumber(gridRIV->CellText(r, ColUnitCost)).value_or(Decimal()).round(2);
        lines << line;
    }
    return lines;
}

void frmWDDetail::cmdSave_Click() {
    QString problem;
    // Both checks run, so when both fail the "No Items" message is the one shown.
    if (txtWDNum->text().trimmed().isEmpty()) problem = QStringLiteral("No WD Num Generated.");
    if (typedNumber(txtTotalCost->text()).value_or(Decimal()).isZero()) problem = QStringLiteral("No Items to withdraw.");
    if (!problem.isEmpty()) {
        refuse(problem + QStringLiteral(" Unable to save transaction."));
        return;
    }

    si::SaveRequest request;
    request.cls = docClass();
    request.mode = m_trans == QLatin1String("NEW") ? si::SaveMode::New : si::SaveMode::Edit;
    request.document.number = txtWDNum->text().trimmed();
    request.document.transType = m_transType;
    request.document.transferDate = dtTransferDate->date();
    request.document.transDate = dtTransDate->date();
    request.document.propNum = txtPropNo->text();
    request.document.empId = txtEmpID->text();
    request.document.deptId = txtDeptID->text();
    request.document.supplierId = txtSupplierID->text();
    request.document.purpose = txtPurpose->text();
    request.document.lines = gridLines();
    request.userId = runtime().gEmployeeCode;
    request.today = today();
    request.loaded = m_loaded;
    try {
        // A failed save shows its error and keeps the window and its entries as they are.
        si::save(connection(), request);
    } catch (const std::exception& e) {
        ui::message(errorText(e), caption(), ui::Icon::Critical, ui::Buttons::Ok, this);
        return;
    }
    // The edited document is stored: what is typed next is a new document,
    // whose lines change the stock as any new one does.
    m_trans = QStringLiteral("NEW");
    m_transNum.clear();
    m_loaded.clear();
    // Reset_Entry can throw on the number fetch; the success message is still shown afterwards.
    try {
        Reset_Entry();
    } catch (const std::exception& e) {
        ui::critical(errorText(e), caption(), this);
    }
    ui::message(QStringLiteral("Transaction successfully Saved"), caption(), ui::Icon::Information, ui::Buttons::Ok,
                this);
}

// Cancelling the browse clears both the code and the name.
void frmWDDetail::cmdDept_Click() {
    clsAssetManager picker;
    if (picker.BrowseDepartmentS(QString(), runtime().gDepartmentSource)) {
        txtDeptID->setText(picker.Code);
        txtDept->setText(picker.Description);
    } else {
        txtDeptID->clear();
        txtDept->clear();
    }
}

void frmWDDetail::cmdEmp_Click() {
    clsAssetManager picker;
    if (picker.BrowseEmployee(QString())) {
        txtEmpID->setText(picker.Code);
        txtEmp->setText(picker.Description);
    } else {
        txtEmpID->clear();
        txtEmp->clear();
    }
}

void frmWDDetail::cmdItem_Click() {
    clsAssetManager picker;
    // When items come from the inventory list, no lookup runs, so the unit cost and on-hand stay
    // 0.
    const bool fromInventory = runtime().gUseInventoryItems;
    if (!picker.BrowseItemCode(QString(), fromInventory, QString(), false)) {
        txtItemID->clear();
        txtItem->clear();
        txtUnitCost->setText(QStringLiteral("0"));
        txtOnHand->setText(QStringLiteral("0"));
        return;
    }
    txtItemID->setText(picker.Code);
    txtItem->setText(picker.Description);
    Decimal unitCost, onHand;
    if (!fromInventory) {
        try {
            // The code is bound as a parameter; an unknown code leaves both values at zero.
            const RowSet item = connection().query(
                QStringLiteral("SELECT UnitCost, OnHand FROM tbFAMaster WHERE ItemCode = :code"),
                {{QStringLiteral(":code"), picker.Code.trimmed()}});
            if (!item.isEmpty()) {
                unitCost = Decimal::fromDatabase(item.value(0, 0), 2);
                onHand = Decimal::fromDatabase(item.value(0, 1), 2);
            }
        } catch (const std::exception& e) {
            ui::critical(errorText(e), caption(), this);
        }
    }
    txtUnitCost->setText(unitCost.round(2).format(2, true));
    txtOnHand->setText(count_sheet::plainNumber(onHand));
    Compute_WDCost();
}

// Choosing a property also fills the accountable employee and the department from ResultCode3 to
// ResultCode6.
void frmWDDetail::cmdPropNo_Click() {
    clsAssetManager picker;
    if (!picker.BrowsePropNumItemName(QString())) {
        txtPropNo->clear();
        txtProp->clear();
        return;
    }
    txtPropNo->setText(picker.Code);
    txtProp->setText(picker.Description);
    txtEmpID->setText(picker.ResultCode3());
    txtEmp->setText(picker.ResultCode4());
    txtDeptID->setText(picker.ResultCode5());
    txtDept->setText(picker.ResultCode6());
}

}  // namespace fa
