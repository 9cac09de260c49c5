/*
 * Provides an entry form for a purchase requisition: a header (requisitioner, department, dates,
 * purpose and rush), a request-mode choice, an item-entry area, and a grid of lines with their
 * total. A line is typed into the entry fields and ADD appends it to the grid's blank last row.
 * Double-clicking a line moves it back into the fields and out of the grid, so editing a line
 * means taking it out and adding it again. The hidden sequence and edited-flag boxes carry a
 * line's values through that round trip. Enter in the watched fields runs the lookups, checks the
 * field and moves on. Save stores nothing: it only sets a runtime flag and signals the main
 * window.
 */
#include "requests/frmRequest.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include "core/AppEvents.h"
#include "core/EntryBehaviour.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/DateText.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "requests/RequestEntryParts.h"
#include "services/CodeField.h"
#include "services/WindowParts.h"

namespace fa {

using namespace request_entry;
using parts::named;

namespace {

const QString kTitle = QStringLiteral("Message");
const QColor kMissingModeColour(0xED, 0xE3, 0xBD);

// A number as plain text: no grouping, no trailing zeros.
QString plainNumber(const Decimal& value) {
    // Examples: "12.500" becomes "12.5" and "3.000" becomes "3". Text with no decimal point, such
    // as "100", keeps its zeros.
    QString text = value.toText();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

}  // namespace

frmRequest::frmRequest(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRequest"));
    setWindowTitle(QStringLiteral("Purchase Requisition Details"));
    buildLayout();
    CenterFormTop(this);
    InitGrid();
    ClearEntry();
    // Save stays disabled until cmdAdd_Click puts the first line into the grid.
    cmdSave->setEnabled(false);
}

void frmRequest::buildLayout() {
    QLabel* title = banner(QStringLiteral("PURCHASE REQUISITION DETAILS"));
    title->setAlignment(Qt::AlignCenter);

    txtRequisitionerID = named(new QLineEdit, "txtRequisitionerID");
    cmdRequisitioner = pickButton("cmdRequisitioner");
    txtRequisitioner = nameBox("txtRequisitioner");
    txtDepartmentID = named(new QLineEdit, "txtDepartmentID");
    cmdDepartment = pickButton("cmdDepartment");
    txtDepartment = nameBox("txtDepartment");
    dtRIVDate = parts::dateBox("dtRIVDate");
    dtRequiredDate = parts::dateBox("dtRequiredDate");
    txtPurpose = named(new QLineEdit, "txtPurpose");
    chkRush = named(new QCheckBox(QStringLiteral("Rush?")), "chkRush");

    auto* header = named(new QGroupBox, "fraHeader");
    auto* hg = new QGridLayout(header);
    hg->addWidget(new QLabel(QStringLiteral("Requisitioner:")), 0, 0);
    hg->addWidget(txtRequisitionerID, 0, 1);
    hg->addWidget(cmdRequisitioner, 0, 2);
    hg->addWidget(txtRequisitioner, 0, 3);
    hg->addWidget(new QLabel(QStringLiteral("Department:")), 1, 0);
    hg->addWidget(txtDepartmentID, 1, 1);
    hg->addWidget(cmdDepartment, 1, 2);
    hg->addWidget(txtDepartment, 1, 3);
    hg->addWidget(new QLabel(QStringLiteral("P.R.S. Date:")), 0, 4);
    hg->addWidget(dtRIVDate, 0, 5);
    hg->addWidget(new QLabel(QStringLiteral("Date Required: ")), 1, 4);
    hg->addWidget(dtRequiredDate, 1, 5);
    hg->addWidget(new QLabel(QStringLiteral("Purpose:")), 2, 0);
    hg->addWidget(txtPurpose, 2, 1, 1, 3);
    hg->addWidget(chkRush, 2, 5);
    hg->setColumnStretch(3, 1);

    fraMode = named(new QGroupBox, "fraMode");
    fraMode->setAutoFillBackground(true);
    auto* modes = new QButtonGroup(this);
    auto* mg = new QHBoxLayout(fraMode);
    const char* captions[4] = {"New", "Regular", "Repair", "Spare Parts"};
    for (int i = 0; i < 4; ++i) {
        optMode[i] = new QRadioButton(QString::fromLatin1(captions[i]));
        optMode[i]->setObjectName(QStringLiteral("optMode%1").arg(i));
        optMode[i]->setAutoFillBackground(true);
        // The button ids 1 to 4 match the values that selectedMode returns and that are stored in
        // the Mode column.
        modes->addButton(optMode[i], i + 1);
        mg->addWidget(optMode[i]);
    }
    imgStatus = named(new QLabel, "imgStatus");
    // The warning icon stays hidden until markModeFrame(true) reports that no mode was chosen.
    imgStatus->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    imgStatus->hide();
    mg->addWidget(imgStatus);

    txtItem = named(new QLineEdit, "txtItem");
    txtSpecification = named(new QPlainTextEdit, "txtSpecification");
    txtSpecification->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSpecification->setFixedHeight(54);
    txtQuantity = named(new QLineEdit, "txtQuantity");
    txtUnitCost = named(new QLineEdit, "txtUnitCost");
    for (QLineEdit* box : {txtQuantity, txtUnitCost})
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), box));
    txtUOMID = named(new QLineEdit, "txtUOMID");
    cmdUOM = pickButton("cmdUOM");
    txtUOM = nameBox("txtUOM");
    txtRIVSequence = named(new QLineEdit, "txtRIVSequence");
    txtIsEdited = named(new QLineEdit, "txtIsEdited");
    // These hidden boxes hold the sequence and edited flag of a line taken back from the grid, so
    // that ADD can write them back unchanged.
    txtRIVSequence->hide();
    txtIsEdited->hide();
    cmdAdd = named(new QPushButton(QStringLiteral("&ADD")), "cmdAdd");

    auto* entry = named(new QGroupBox(QStringLiteral("Items Entry")), "fraItemsEntry");
    auto* eg = new QGridLayout(entry);
    eg->addWidget(fraMode, 0, 0, 1, 4);
    eg->addWidget(new QLabel(QStringLiteral("Item Name:")), 1, 0);
    eg->addWidget(txtItem, 1, 1, 1, 3);
    eg->addWidget(new QLabel(QStringLiteral("Specification:")), 2, 0, Qt::AlignTop);
    eg->addWidget(txtSpecification, 2, 1, 1, 3);
    eg->addWidget(new QLabel(QStringLiteral("Quantity:")), 3, 0);
    eg->addWidget(txtQuantity, 3, 1);
    eg->addWidget(new QLabel(QStringLiteral("Unit Cost:")), 3, 2);
    eg->addWidget(txtUnitCost, 3, 3);
    eg->addWidget(new QLabel(QStringLiteral("Unit of Measure:")), 4, 0);
    eg->addWidget(txtUOMID, 4, 1);
    eg->addWidget(cmdUOM, 4, 2);
    eg->addWidget(txtUOM, 4, 3);
    eg->addWidget(txtRIVSequence, 5, 1);
    eg->addWidget(txtIsEdited, 5, 2);
    eg->addWidget(cmdAdd, 5, 3);

    gridRIV = named(new ui::EntryGrid, "gridRIV");
    cmdRemove = named(new QPushButton(QStringLiteral("&Remove Item")), "cmdRemove");
    txtTotalCost = named(new QLineEdit, "txtTotalCost");
    txtTotalCost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotalCost->setReadOnly(true);
    auto* list = named(new QGroupBox(QStringLiteral("Items List")), "fraItemsList");
    auto* lg = new QGridLayout(list);
    lg->addWidget(gridRIV, 0, 0, 1, 4);
    lg->addWidget(new QLabel(QStringLiteral("To edit request, double-click the item from the Items List.")), 1, 0);
    lg->addWidget(cmdRemove, 1, 1);
    lg->addWidget(new QLabel(QStringLiteral("Total Cost")), 1, 2);
    lg->addWidget(txtTotalCost, 1, 3);

    cmdSave = named(new QPushButton(QStringLiteral("&SAVE")), "cmdSave");
    cmdClose = named(new QPushButton(QStringLiteral("&CLOSE")), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(header);
    layout->addWidget(entry);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    for (QLineEdit* code : {txtRequisitionerID, txtDepartmentID, txtUOMID}) keepUpperCase(code);
    for (QWidget* field : {static_cast<QWidget*>(txtRequisitionerID), static_cast<QWidget*>(txtDepartmentID),
                           static_cast<QWidget*>(txtPurpose), static_cast<QWidget*>(txtItem),
                           static_cast<QWidget*>(txtSpecification), static_cast<QWidget*>(txtQuantity),
                           static_cast<QWidget*>(txtUOMID), static_cast<QWidget*>(txtUnitCost)})
        installFocusColours(field);
    // The filter on these fields handles Enter; see eventFilter.
    for (QWidget* field : {static_cast<QWidget*>(dtRIVDate), static_cast<QWidget*>(txtPurpose),
                           static_cast<QWidget*>(txtRequisitionerID), static_cast<QWidget*>(txtDepartmentID),
                           static_cast<QWidget*>(txtUOMID), static_cast<QWidget*>(txtItem),
                           static_cast<QWidget*>(txtSpecification), static_cast<QWidget*>(txtQuantity),
                           static_cast<QWidget*>(txtUnitCost)})
        field->installEventFilter(this);

    connect(cmdRequisitioner, &QPushButton::clicked, this, &frmRequest::cmdRequisitioner_Click);
    connect(cmdDepartment, &QPushButton::clicked, this, &frmRequest::cmdDepartment_Click);
    connect(cmdUOM, &QPushButton::clicked, this, &frmRequest::cmdUOM_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmRequest::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmRequest::cmdRemove_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmRequest::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(gridRIV, &ui::EntryGrid::RowEditRequest, this, &frmRequest::gridRIV_DblClick);
}

bool frmRequest::eventFilter(QObject* watched, QEvent* event) {
    // Shift and Enter types a line break into the item's details.
    if (watched == txtSpecification && ui::isLineBreakPress(*event)) return false;
    // Events other than Enter go on to the normal handling.
    if (!ui::isEnterPress(*event)) return QWidget::eventFilter(watched, event);
    auto* field = static_cast<QWidget*>(watched);
    // Enter in a code field runs that field's lookup, exactly as its pick button does.
    if (watched == txtRequisitionerID) {
        cmdRequisitioner_Click();
    } else if (watched == txtDepartmentID) {
        cmdDepartment_Click();
    } else if (watched == txtUOMID) {
        cmdUOM_Click();
    } else if (watched == txtItem || watched == txtSpecification) {
        const bool isItem = watched == txtItem;
        const QString text = isItem ? txtItem->text() : txtSpecification->toPlainText();
        // Trailing newlines are removed before the blank check, so a specification that holds only
        // line breaks counts as blank. Returning true keeps the focus in the field.
        if (isBlank(TrimTrailingNewlines(text))) {
            exclaim(isItem ? QStringLiteral("Item name is left blank.") : QStringLiteral("Item Specification is left blank."));
            return true;
        }
        moveFocusOn(field);
    } else if (watched == txtQuantity) {
        // Enter in an empty quantity box does nothing, so the user cannot skip past it.
        if (!isBlank(txtQuantity->text())) moveFocusOn(field);
    } else if (watched == txtUnitCost) {
        // Enter in a filled unit cost box adds the line; cmdAdd_Click then runs the full set of
        // checks.
        if (!isBlank(txtUnitCost->text())) cmdAdd_Click();
    } else {
        moveFocusOn(field);
    }
    // Every Enter that reaches here is consumed, so the field itself never sees it.
    return true;
}

void frmRequest::InitGrid() {
    gridRIV->ClearGrid();
    gridRIV->setRows(2);
    gridRIV->setFormatString(QStringLiteral(
        " |^Item(s) |^Specification |^Quantity |^Unit Cost |^RIV Sequence |^IsEdited|^Mode|^UOMID |^UOM"));
    gridRIV->setCols(ColumnCount);
    gridRIV->setRowHeight(0, 300);
    // Columns given 0 keep their cells; gridRIV_DblClick reads those cells back into the hidden
    // and unit boxes.
    const int widths[ColumnCount] = {10, 3000, 5000, 800, 1300, 0, 0, 1000, 0, 0};
    for (int c = 0; c < ColumnCount; ++c) gridRIV->setColWidth(c, widths[c]);
    gridRIV->setColAlignment(ColItem, 1);
    gridRIV->setColAlignment(ColSpecification, 1);
    for (int c : {ColQuantity, ColSequence, ColIsEdited}) gridRIV->setColAlignment(c, 4);
    gridRIV->setColAlignment(ColUnitCost, 7);
}

void frmRequest::ClearEntry() {
    for (QLineEdit* box : {txtRequisitionerID, txtRequisitioner, txtDepartmentID, txtDepartment, txtPurpose, txtItem,
                           txtQuantity, txtUnitCost, txtUOMID, txtUOM, txtRIVSequence, txtIsEdited})
        box->clear();
    txtSpecification->clear();
    // Both dates start at the server's date, not the workstation's.
    dtRIVDate->setDate(serverToday());
    dtRequiredDate->setDate(serverToday());
    chkRush->setChecked(false);
    // This also clears any chosen mode, as markModeFrame(false) does.
    markModeFrame(false);
}

int frmRequest::selectedMode() const {
    for (int i = 0; i < 4; ++i)
        if (optMode[i]->isChecked()) return i + 1;
    // 0 means no option is checked; cmdAdd_Click refuses to add a line in that case.
    return 0;
}

// No mode selected: the mode frame shows it; otherwise the frame is plain and
// the selection is cleared.
void frmRequest::markModeFrame(bool missing) {
    QPalette p = fraMode->palette();
    // The missing state uses its own colour; the normal state returns to the palette's button
    // colour.
    p.setColor(QPalette::Window, missing ? kMissingModeColour : palette().color(QPalette::Button));
    fraMode->setPalette(p);
    for (QRadioButton* option : optMode) option->setPalette(p);
    imgStatus->setVisible(missing);
    if (missing) return;
    QButtonGroup* group = optMode[0]->group();
    // An exclusive group does not allow its checked button to be unchecked, so exclusivity is
    // switched off while every option is cleared and then restored.
    group->setExclusive(false);
    for (QRadioButton* option : optMode) option->setChecked(false);
    group->setExclusive(true);
}

// ---- Pickers ---------------------------------------------------------------

namespace {

// Looks the code field up, else lets the user pick from the list; on a
// choice fills both fields and moves on, otherwise says so. A database
// error is shown and changes nothing.
void pickCode(QLineEdit* code, QLineEdit* name, const char* mode, const char* title, const char* nothingChosen) {
    guarded(code->window(), [&] {
        CodeFieldRequest request;
        request.mode = QString::fromLatin1(mode);
        request.title = QString::fromLatin1(title);
        request.text = code->text().trimmed();
        request.maintenance = false;
        // The lookup runs with the trimmed code text; a blank code leaves the lookup to offer its
        // list.
        const CodeFieldChoice choice = lookUpCodeField(request);
        if (choice.chosen) {
            code->setText(choice.code);
            name->setText(choice.description);
            moveFocusOn(code);
            return;
        }
        // When nothing is chosen, the name box keeps whatever it held before and focus returns to
        // the code field.
        exclaim(QString::fromLatin1(nothingChosen));
        code->setFocus();
    });
}

}  // namespace

void frmRequest::cmdRequisitioner_Click() {
    pickCode(txtRequisitionerID, txtRequisitioner, "5", "Requisitioners Listing ", "No requisitioner selected.");
}

void frmRequest::cmdDepartment_Click() {
    pickCode(txtDepartmentID, txtDepartment, "6", "Departments Listing", "No department selected.");
}

void frmRequest::cmdUOM_Click() {
    pickCode(txtUOMID, txtUOM, "4", "Unit of Measurement", "No unit of measurement selected.");
}

// ---- Lines -----------------------------------------------------------------

Decimal frmRequest::ComputeTotalCost() const {
    Decimal total = Decimal().round(2);
    // Row 0 is the header, so the sum starts at row 1. It uses the cell texts, which means each
    // line counts at its displayed precision. Example: 2 × 150.00 plus 1.5 × 10.00 gives 300.00 +
    // 15.00 = 315.00.
    for (int r = 1; r < gridRIV->Rows(); ++r)
        total += typedNumber(gridRIV->CellText(r, ColQuantity)) * typedNumber(gridRIV->CellText(r, ColUnitCost));
    return total.round(2);
}

void frmRequest::showTotal() { txtTotalCost->setText(ComputeTotalCost().format(2, true)); }

void frmRequest::cmdAdd_Click() {
    const struct {
        bool blank;
        const char* message;
        QWidget* focus;
    } checks[] = {
        {isBlank(txtItem->text()), "Item is left blank.", txtItem},
        {isBlank(txtSpecification->toPlainText()), "Specification is left blank.", txtSpecification},
        {isBlank(txtUOMID->text()), "Unit of measure is left blank.", txtUOMID},
        {isBlank(txtQuantity->text()), "Quantity is left blank.", txtQuantity},
        {isBlank(txtUnitCost->text()), "Unit cost is left blank.", txtUnitCost},
        {typedNumber(txtUnitCost->text()).isZero(), "Please enter unit cost greater than zero.", txtUnitCost},
    };
    // The checks are tested in table order and only the first failure is reported. A blank unit
    // cost is therefore reported as blank before the zero check reports it.
    for (const auto& check : checks) {
        if (!check.blank) continue;
        exclaim(QString::fromLatin1(check.message));
        check.focus->setFocus();
        return;
    }
    // The mode is checked only after every field has passed.
    const int mode = selectedMode();
    if (mode == 0) {
        exclaim(QStringLiteral("No request status selected."));
        markModeFrame(true);
        optMode[0]->setFocus();
        return;
    }

    // The grid always ends in one blank row; the new line fills that row, and the setRows call
    // below adds a fresh blank row after it.
    const int row = gridRIV->Rows() - 1;   // the blank last row
    gridRIV->setRow(row);
    gridRIV->setCellText(row, ColItem, TrimTrailingNewlines(txtItem->text()));
    gridRIV->setCellText(row, ColSpecification, TrimTrailingNewlines(txtSpecification->toPlainText()));
    // The quantity is kept to one decimal place and the unit cost to two.
    gridRIV->setCellText(row, ColQuantity, typedNumber(txtQuantity->text()).format(1, true));
    gridRIV->setCellText(row, ColUnitCost, typedNumber(txtUnitCost->text()).format(2, true));
    gridRIV->setCellText(row, ColUOMID, txtUOMID->text().trimmed());
    gridRIV->setCellText(row, ColUOM, txtUOM->text().trimmed());
    // A line typed fresh gets sequence "0"; a line taken back from the grid keeps its earlier
    // sequence.
    gridRIV->setCellText(row, ColSequence, isBlank(txtRIVSequence->text()) ? QStringLiteral("0") : txtRIVSequence->text());
    gridRIV->setCellText(row, ColIsEdited,
                         txtIsEdited->text() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
    gridRIV->setCellText(row, ColMode, QString::number(mode));
    showTotal();
    gridRIV->setRows(gridRIV->Rows() + 1);

    // Only the line fields are cleared; the header is kept for the next line.
    for (QLineEdit* box : {txtItem, txtQuantity, txtUnitCost, txtUOMID, txtUOM, txtRIVSequence, txtIsEdited})
        box->clear();
    txtSpecification->clear();
    markModeFrame(false);
    if (gridRIV->Rows() > 1) cmdSave->setEnabled(true);
}

void frmRequest::gridRIV_DblClick() {
    const int row = gridRIV->Row();
    // Row 0 is the header and the blank last row has no item, so both are refused.
    if (row < 1 || isBlank(gridRIV->CellText(row, ColItem))) {
        exclaim(QStringLiteral("No request to edit."));
        return;
    }
    // Only a typed quantity or unit cost counts as a pending entry; item text alone does not stop
    // the edit.
    if (!isBlank(txtQuantity->text()) || !isBlank(txtUnitCost->text())) {
        exclaim(QStringLiteral("There is still a pending entry entered."));
        cmdAdd->setFocus();
        return;
    }
    txtItem->setText(gridRIV->CellText(row, ColItem));
    txtSpecification->setPlainText(gridRIV->CellText(row, ColSpecification));
    // Formatted cells are turned back into plain numbers for editing: a quantity cell of "2.0"
    // becomes "2".
    txtQuantity->setText(plainNumber(typedNumber(gridRIV->CellText(row, ColQuantity))));
    txtUnitCost->setText(plainNumber(typedNumber(gridRIV->CellText(row, ColUnitCost))));
    txtUOMID->setText(gridRIV->CellText(row, ColUOMID));
    txtUOM->setText(gridRIV->CellText(row, ColUOM));
    txtRIVSequence->setText(gridRIV->CellText(row, ColSequence));
    txtIsEdited->setText(gridRIV->CellText(row, ColIsEdited));
    const int mode = gridRIV->CellText(row, ColMode).trimmed().toInt();
    // A mode outside 1 to 4 leaves no option checked, so ADD then asks for one.
    if (mode >= 1 && mode <= 4) optMode[mode - 1]->setChecked(true);
    // The line leaves the grid now. If the user does not add it again, it is lost, and ADD puts it
    // back at the bottom of the grid.
    gridRIV->RemoveRow(row);
    showTotal();
}

void frmRequest::cmdRemove_Click() {
    const int row = gridRIV->Row();
    // With no row selected, or with the header row selected, the name stays empty and the removal
    // is refused.
    const QString name = row >= 1 ? gridRIV->CellText(row, ColItem) : QString();
    if (isBlank(name)) {
        exclaim(QStringLiteral("No item to remove."));
        return;
    }
    // confirmRemoval asks about this item by name; declining leaves the grid as it was.
    if (!confirmRemoval(name, cmdRemove)) return;
    gridRIV->RemoveRow(row);
    showTotal();
}

// ---- Save and close --------------------------------------------------------

void frmRequest::cmdSave_Click() {
    if (!confirmSave(cmdSave)) return;
    // Nothing is stored: the request only prompts the main window's check.
    runtime().gNewRequestFlag = QStringLiteral("1");
    AppEvents::instance().requestCheck();
}

void frmRequest::closeEvent(QCloseEvent* event) {
    // There is pending work when the first grid line holds an item or the item box holds text;
    // only then can mayClosePending stop the close.
    if (mayClosePending(!isBlank(gridRIV->CellText(1, ColItem)) || !isBlank(txtItem->text()), cmdAdd))
        event->accept();
    else
        event->ignore();
}

REGISTER_WINDOW(frmRequest);

}  // namespace fa
