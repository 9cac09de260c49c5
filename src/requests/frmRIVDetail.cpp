/*
 * Holds the entry window for a purchase requisition: a header, an item entry panel and a grid of
 * lines. open() decides whether it starts a new request ("ADD") or loads an existing one ("EDIT").
 * Items go from the entry panel into the grid's trailing blank row through cmdAdd_Click.
 * Double-clicking a line, or picking an item that is already listed, moves that line back into the
 * entry panel and removes it from the grid until it is added again. cmdSave_Click gathers the
 * header and gridLines() into one request for pr::save, then closes the window and reloads every
 * open frmRIVHeader list. m_settingDates keeps the date handler from reacting to dates the code
 * sets itself.
 */
#include "requests/frmRIVDetail.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AppEvents.h"
#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Ui.h"
#include "requests/frmRIVHeader.h"
#include "requests/RequestEntryParts.h"
#include "services/WindowParts.h"
#include "services/clsAssetManager.h"
#include "services/ctlGrid.h"

namespace fa {

namespace pr = purchase_requests;
using namespace request_entry;
using parts::named;

namespace {

const QString kCaption = QStringLiteral("PURCHASE REQUISITION");
const QString kTitle = QStringLiteral("Message");
const QString kGridFormat = QStringLiteral(
    " |^Item ID |^Item(s) |^Specification |^Quantity |^Unit Cost |^RIV Sequence |^IsEdited|^Mode|^UOMID |^UOM ");
const QString kRefused = QStringLiteral(
    "Either one of the following has occured.\n\n(a) Incomplete entry.\n(b) There is a pending entry.\n"
    "(c) No request details to save.");

// A number as the window shows it ("1,234.50") or as typed ("1234.5").
std::optional<Decimal> readNumber(const QString& text) {
    // Parses with the system locale first, then with the C locale, so both grouped display text
    // and plain typed text are read. Blank text gives a default Decimal; text neither locale
    // accepts gives no value.
    const QString t = text.trimmed();
    if (t.isEmpty()) return Decimal();
    if (auto d = Decimal::parse(t, QLocale())) return d;
    return Decimal::parse(t, QLocale::c());
}

// Unparsable text is read as a default Decimal instead of failing.
Decimal numberOr0(const QString& text) { return readNumber(text).value_or(Decimal()); }

}  // namespace

frmRIVDetail::frmRIVDetail(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRIVDetail"));
    setWindowTitle(kCaption);
    buildLayout();
    // The keys are wired before InitGrid, while the boxes are still empty.
    wireKeys();
    InitGrid();
}

void frmRIVDetail::buildLayout() {
    lblTitle = banner(QStringLiteral("Purchase Requisition Details"));

    // Header
    txtRIVNum = named(new QLineEdit, "txtRIVNum");
    txtRIVNum->setAlignment(Qt::AlignCenter);
    txtRIVNum->setReadOnly(true);
    txtRIVNum->setEnabled(false);
    dtRIVDate = parts::dateBox("dtRIVDate");
    dtRequiredDate = parts::dateBox("dtRequiredDate");
    txtRequisitionerID = named(new QLineEdit, "txtRequisitionerID");
    cmdRequisitioner = pickButton("cmdRequisitioner");
    txtRequisitioner = nameBox("txtRequisitioner");
    txtDepartmentID = named(new QLineEdit, "txtDepartmentID");
    cmdDepartment = pickButton("cmdDepartment");
    txtDepartment = nameBox("txtDepartment");
    txtSectionID = named(new QLineEdit, "txtSectionID");
    cmdSection = pickButton("cmdSection");
    txtSection = nameBox("txtSection");
    txtPurpose = named(new QPlainTextEdit, "txtPurpose");
    txtPurpose->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPurpose->setTabChangesFocus(true);
    txtPurpose->setFixedHeight(54);
    Label20 = named(new QLabel(QStringLiteral("Posting Remarks:")), "Label20");
    txtPostingRemarks = named(new QLineEdit, "txtPostingRemarks");
    chkRush = named(new QCheckBox(QStringLiteral("Rush?")), "chkRush");

    auto* header = named(new QGroupBox, "fraHeader");
    auto* hg = new QGridLayout(header);
    hg->addWidget(new QLabel(QStringLiteral("P.R.S. Number:")), 0, 0);
    hg->addWidget(txtRIVNum, 0, 1, 1, 2);
    hg->addWidget(new QLabel(QStringLiteral("P.R.S. Date:")), 0, 3);
    hg->addWidget(dtRIVDate, 0, 4);
    hg->addWidget(new QLabel(QStringLiteral("Date Required: ")), 1, 3);
    hg->addWidget(dtRequiredDate, 1, 4);
    hg->addWidget(chkRush, 1, 1);
    auto addCodeRow = [&](int row, const QString& caption, QLineEdit* code, QPushButton* button, QLineEdit* name) {
        hg->addWidget(new QLabel(caption), row, 0);
        code->setMaximumWidth(110);
        hg->addWidget(code, row, 1);
        hg->addWidget(button, row, 2);
        hg->addWidget(name, row, 3, 1, 2);
    };
    addCodeRow(2, QStringLiteral("Requisitioner:"), txtRequisitionerID, cmdRequisitioner, txtRequisitioner);
    addCodeRow(3, QStringLiteral("Department:"), txtDepartmentID, cmdDepartment, txtDepartment);
    addCodeRow(4, QStringLiteral("Section:"), txtSectionID, cmdSection, txtSection);
    hg->addWidget(new QLabel(QStringLiteral("Purpose/Reason:")), 5, 0, Qt::AlignTop);
    hg->addWidget(txtPurpose, 5, 1, 1, 4);
    hg->addWidget(Label20, 6, 0);
    hg->addWidget(txtPostingRemarks, 6, 1, 1, 4);
    hg->setColumnStretch(3, 1);

    // Item entry
    txtItem = named(new QLineEdit, "txtItem");
    cmdItem = named(new QPushButton(QStringLiteral("Search Master File")), "cmdItem");
    cmdItem->setToolTip(QStringLiteral("Search from Master Build File"));
    lblWithItem = named(new QLabel(QStringLiteral("(With Item Buildfile)")), "lblWithItem");
    txtItemID = named(new QLineEdit, "txtItemID");
    txtSpecification = named(new QPlainTextEdit, "txtSpecification");
    txtSpecification->setReadOnly(true);
    txtSpecification->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSpecification->setTabChangesFocus(true);
    txtSpecification->setFixedHeight(54);
    txtQuantity = named(new QLineEdit, "txtQuantity");
    txtQuantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtUnitCost = named(new QLineEdit, "txtUnitCost");
    txtUnitCost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtUOM = nameBox("txtUOM");
    txtUOMID = named(new QLineEdit, "txtUOMID");
    cmdUOM = pickButton("cmdUOM");
    txtRIVSequence = named(new QLineEdit, "txtRIVSequence");
    txtIsEdited = named(new QLineEdit, "txtIsEdited");
    cmdAdd = named(new QPushButton(QStringLiteral("&ADD TO GRID")), "cmdAdd");

    auto* entry = named(new QGroupBox(QStringLiteral("Item Entry")), "fraItemEntry");
    auto* eg = new QGridLayout(entry);
    eg->addWidget(new QLabel(QStringLiteral("Item Name:")), 0, 0);
    eg->addWidget(txtItem, 0, 1, 1, 3);
    eg->addWidget(cmdItem, 0, 4);
    eg->addWidget(lblWithItem, 1, 1, 1, 3);
    eg->addWidget(new QLabel(QStringLiteral("Specification:")), 2, 0, Qt::AlignTop);
    eg->addWidget(txtSpecification, 2, 1, 1, 4);
    eg->addWidget(new QLabel(QStringLiteral("Quantity:")), 3, 0);
    eg->addWidget(txtQuantity, 3, 1);
    eg->addWidget(new QLabel(QStringLiteral("Unit Cost:")), 3, 2);
    eg->addWidget(txtUnitCost, 3, 3);
    eg->addWidget(new QLabel(QStringLiteral("UOM:")), 4, 0);
    eg->addWidget(txtUOM, 4, 1);
    eg->addWidget(cmdAdd, 4, 3, 1, 2);
    // These boxes hold the item ID, the unit ID, each line's sequence and its edited marker for
    // the current entry. They are never shown; they only carry values between the grid and the
    // entry panel.
    for (QWidget* hidden : std::initializer_list<QWidget*>{txtItemID, txtUOMID, cmdUOM, txtRIVSequence, txtIsEdited}) {
        eg->addWidget(hidden, 5, 0);
        hidden->hide();
    }
    eg->setColumnStretch(1, 1);
    eg->setColumnStretch(3, 1);

    // Lines
    gridRIV = named(new ctlGrid, "gridRIV");
    gridRIV->setMinimumHeight(180);
    cmdRemove = named(new QPushButton(QStringLiteral("&Remove Item")), "cmdRemove");
    auto* totalCaption = named(new QLabel(QStringLiteral("Total Cost:")), "lblTotalCost");
    txtTotalCost = named(new QLineEdit, "txtTotalCost");
    txtTotalCost->setReadOnly(true);
    auto* lines = named(new QGroupBox(QStringLiteral("Items Grid")), "fraItemsGrid");
    auto* lg = new QGridLayout(lines);
    lg->addWidget(gridRIV, 0, 0, 1, 4);
    lg->addWidget(cmdRemove, 1, 0);
    lg->addWidget(new QLabel(QStringLiteral("To edit request, double-click the item from the Items List.")), 1, 1);
    lg->addWidget(totalCaption, 1, 2);
    lg->addWidget(txtTotalCost, 1, 3);
    // The total is still kept up to date by showTotal, but its caption and box stay hidden.
    totalCaption->hide();
    txtTotalCost->hide();
    lg->setColumnStretch(1, 1);

    cmdSave = named(new QPushButton(QStringLiteral("&Save")), "cmdSave");
    cmdReset = named(new QPushButton(QStringLiteral("&Reset")), "cmdReset");
    cmdClose = named(new QPushButton(QStringLiteral("&Close")), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdReset);
    buttons->addWidget(cmdClose);

    // The header and the item entry side by side, so that the window with
    // its lines fits the document area of a small screen; on a smaller one
    // the rest scrolls, the buttons always in view below it.
    QWidget* content = ui::scrolledContent(*this, buttons);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(lblTitle);
    auto* top = new QHBoxLayout;
    top->addWidget(header, 1);
    top->addWidget(entry, 1);
    layout->addLayout(top);
    layout->addWidget(lines, 1);

    Label20->hide();
    txtPostingRemarks->hide();
    chkRush->hide();
    lblWithItem->hide();
    // The fixed size is at least 900 by 720, grows to the content's preferred size, and is then
    // fitted to the screen.
    setFixedSize(ui::fittedToScreen(*this, QSize(900, 720).expandedTo(content->sizeHint())));

    connect(cmdItem, &QPushButton::clicked, this, &frmRIVDetail::cmdItem_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmRIVDetail::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmRIVDetail::cmdRemove_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmRIVDetail::cmdSave_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmRIVDetail::cmdReset_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdRequisitioner, &QPushButton::clicked, this, &frmRIVDetail::cmdRequisitioner_Click);
    connect(cmdDepartment, &QPushButton::clicked, this, &frmRIVDetail::cmdDepartment_Click);
    connect(cmdSection, &QPushButton::clicked, this, &frmRIVDetail::cmdSection_Click);
    connect(gridRIV, &QAbstractItemView::doubleClicked, this, &frmRIVDetail::gridRIV_DblClick);
    connect(dtRequiredDate, &QDateEdit::dateChanged, this, &frmRIVDetail::dtRequiredDate_Change);
}

void frmRIVDetail::wireKeys() {
    installBackquoteRule(this);
    for (QWidget* field : std::initializer_list<QWidget*>{txtRequisitionerID, txtDepartmentID, txtPurpose, txtRIVNum,
                                                          txtItem, txtItemID, txtSpecification, txtQuantity,
                                                          txtUnitCost})
        installFocusColours(field);
    keepUpperCase(txtRequisitionerID);
    keepUpperCase(txtDepartmentID);
    keepUpperCase(txtItem);
    // Typing a requisitioner code leaves the name of the old one behind.
    connect(txtRequisitionerID, &QLineEdit::textEdited, txtRequisitioner, &QLineEdit::clear);
    for (QWidget* field : std::initializer_list<QWidget*>{dtRIVDate, dtRequiredDate, txtRequisitionerID,
                                                          txtDepartmentID, txtPostingRemarks, txtItem,
                                                          txtSpecification, txtQuantity, txtUnitCost})
        field->installEventFilter(this);
}

bool frmRIVDetail::eventFilter(QObject* watched, QEvent* event) {
    // The posting remarks change colour with the focus, without selecting their text.
    if (watched == txtPostingRemarks && event->type() == QEvent::FocusIn) HighlightField(txtPostingRemarks);
    if (watched == txtPostingRemarks && event->type() == QEvent::FocusOut) UnhighlightField(txtPostingRemarks);
    // Normalising on focus loss means a box left blank or holding just "." never stays that way.
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtQuantity) quantityLeft();
        if (watched == txtUnitCost) unitCostLeft();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);

    // The number boxes take only their characters (and the control keys).
    if ((watched == txtQuantity || watched == txtUnitCost) && !ui::isEnterPress(*event) && !key->text().isEmpty() &&
        key->text().at(0) >= QLatin1Char(' ')) {
        const QChar c = key->text().at(0);
        // Returning false lets an ASCII digit through. Digits from other scripts are refused,
        // which keeps the text parseable.
        if (c.isDigit() && c.unicode() < 128) return false;
        if (watched == txtUnitCost && c == QLatin1Char('.')) {
            QString rest = txtUnitCost->text();
            // A typed character replaces the selection, so the decimal point is checked against
            // the text that will remain. With "12.5" and ".5" selected, what remains is "12", so a
            // new point is accepted.
            if (txtUnitCost->hasSelectedText()) rest.remove(txtUnitCost->selectionStart(), txtUnitCost->selectedText().size());
            return rest.contains(QLatin1Char('.'));   // one decimal point
        }
        // Any other printable character is swallowed. Keys with no text or a control character
        // still reach the box.
        return true;
    }
    if (!ui::isEnterPress(*event)) return QWidget::eventFilter(watched, event);

    if (watched == dtRIVDate) {
        moveFocusOn(dtRIVDate);
    } else if (watched == dtRequiredDate) {
        txtRequisitionerID->setFocus();
    } else if (watched == txtRequisitionerID) {
        // Enter on a code box runs the same lookup as its button, using the typed code.
        cmdRequisitioner_Click();
    } else if (watched == txtDepartmentID) {
        cmdDepartment_Click();
    } else if (watched == txtPostingRemarks) {
        txtItem->setFocus();
    } else if (watched == txtItem) {
        if (TrimTrailingNewlines(txtItem->text()).isEmpty())
            exclaim(QStringLiteral("Item name is left blank."));
        else
            cmdItem_Click();
    } else if (watched == txtSpecification) {
        if (TrimTrailingNewlines(txtSpecification->toPlainText()).isEmpty())
            exclaim(QStringLiteral("Item Specification is left blank."));
        else
            moveFocusOn(txtSpecification);
    } else if (watched == txtQuantity) {
        // Enter on a blank quantity stays in the box.
        if (!isBlank(txtQuantity->text())) {
            txtUnitCost->setFocus();
            txtUnitCost->selectAll();
        }
    } else if (watched == txtUnitCost) {
        if (!isBlank(txtUnitCost->text())) {
            // Enter on a non-blank cost adds the line and returns to the item name for the next
            // one.
            cmdAdd_Click();
            txtItem->setFocus();
        }
    } else {
        return QWidget::eventFilter(watched, event);
    }
    // Every Enter handled above is consumed here.
    return true;
}

void frmRIVDetail::quantityLeft() {
    const QString t = txtQuantity->text().trimmed();
    if (t.isEmpty() || t == QLatin1String(".")) txtQuantity->setText(QStringLiteral("0"));
}

void frmRIVDetail::unitCostLeft() {
    const QString t = txtUnitCost->text().trimmed();
    if (t.isEmpty() || t == QLatin1String(".")) {
        txtUnitCost->setText(QStringLiteral("0.00"));
        return;
    }
    // A cost that parses is rewritten with two decimals; text that does not parse is left as
    // typed.
    if (const auto value = readNumber(t)) txtUnitCost->setText(value->format(2, true));
}

// ---- Opening ---------------------------------------------------------------

void frmRIVDetail::open(const QString& mode, const QString& number) {
    CenterFormTop(this);
    // The grid is reset and m_loadedKeys emptied before loading, so an earlier request's lines or
    // keys never carry over into this one. A mode other than ADD or EDIT leaves only this reset.
    InitGrid();
    m_action = mode;
    m_loadedKeys.clear();
    if (mode == QLatin1String("ADD")) {
        // ClearEntry sets the server dates again, so the dates are today's server date either way.
        setServerDates();
        ClearEntry();
        txtRIVNum->setEnabled(false);
        txtRIVNum->setText(QStringLiteral("NEW"));
        // A new request cannot be saved until cmdAdd_Click adds a line and enables Save.
        cmdSave->setEnabled(false);
        clsAssetManager am;
        txtRequisitionerID->setText(runtime().gEmployeeCode);
        txtRequisitioner->setText(am.SearchEmp_byEmp(runtime().gEmployeeCode) ? am.Description : QString());
        // The department lookup uses the code just put in the box, which is the logged-in
        // employee's code.
        const bool found = am.SearchDept_byEmp(txtRequisitionerID->text().trimmed());
        txtDepartmentID->setText(found ? am.Code : QString());
        txtDepartment->setText(found ? am.Description : QString());
    } else if (mode == QLatin1String("EDIT")) {
        txtRIVNum->setEnabled(false);
        txtRIVNum->setText(number.trimmed());
        cmdSave->setEnabled(true);
        LoadHeader(number.trimmed());
        LoadLines(number.trimmed());
        // The total is worked out from the loaded lines.
        showTotal();
    }
}

void frmRIVDetail::showPostingRemarks(bool visible) {
    Label20->setVisible(visible);
    txtPostingRemarks->setVisible(visible);
}

void frmRIVDetail::setServerDates() {
    const QDate today = serverToday();
    // The flag makes dtRequiredDate_Change ignore these two assignments, so setting the dates in
    // code does not trigger its clamp.
    m_settingDates = true;
    dtRIVDate->setDate(today);
    dtRequiredDate->setDate(today);
    m_settingDates = false;
}

void frmRIVDetail::InitGrid() {
    gridRIV->gridModel()->clearCells();
    gridRIV->setRows(2);
    gridRIV->setFormatString(kGridFormat);
    gridRIV->setCols(ColumnCount);
    gridRIV->setRowHeightTwips(0, 300);
    gridRIV->setRowHeightTwips(1, 300);
    // The zero widths hide the columns that only carry bookkeeping values for each line.
    const int widths[ColumnCount] = {10, 1000, 3000, 5000, 800, 1300, 0, 0, 0, 0, 1000};
    for (int c = 0; c < ColumnCount; ++c) {
        gridRIV->SetColWidth(c, widths[c]);
        // Every column except ColMode is locked.
        gridRIV->SetColumnLock(c, c != ColMode);
    }
    gridRIV->SetAlignment(ColItem, 1);
    gridRIV->SetAlignment(ColSpecification, 2);
    gridRIV->SetAlignment(ColQuantity, 4);
    gridRIV->SetAlignment(ColUnitCost, 7);
    gridRIV->SetAlignment(ColRIVSequence, 4);
    gridRIV->SetAlignment(ColIsEdited, 4);
}

void frmRIVDetail::ClearEntry() {
    for (QLineEdit* box : {txtRequisitionerID, txtRequisitioner, txtDepartmentID, txtDepartment, txtItem, txtItemID,
                           txtUOMID, txtUOM})
        box->clear();
    txtPurpose->clear();
    txtSpecification->clear();
    setServerDates();
    txtQuantity->setText(QStringLiteral("0"));
    txtUnitCost->setText(QStringLiteral("0.00"));
    chkRush->setChecked(false);
    lblWithItem->hide();
}

void frmRIVDetail::LoadHeader(const QString& number) {
    const RowSet row = pr::loadHeader(connection(), number);
    if (row.isEmpty()) return;
    // The guard also keeps a stored required date that is already past from being moved to today.
    // A required date that fails to parse leaves the box as it was.
    m_settingDates = true;
    dtRIVDate->setDate(datetext::fromStored(row.text(0, QStringLiteral("RIVDate"))).date());
    const QDate required = datetext::fromStored(row.text(0, QStringLiteral("RequiredDate"))).date();
    if (required.isValid()) dtRequiredDate->setDate(required);
    m_settingDates = false;
    txtRequisitionerID->setText(row.text(0, QStringLiteral("RequisitionerID")));
    txtRequisitioner->setText(row.text(0, QStringLiteral("EmpName")));
    txtDepartmentID->setText(row.text(0, QStringLiteral("DepartmentID")));
    txtDepartment->setText(row.text(0, QStringLiteral("PDept")));
    txtPurpose->setPlainText(row.text(0, QStringLiteral("Purpose")));
    txtSectionID->setText(row.text(0, QStringLiteral("SectionID")));
    txtSection->setText(row.text(0, QStringLiteral("Department")));
    chkRush->setChecked(row.value(0, QStringLiteral("Rush")).toInt() != 0);
    txtPostingRemarks->setText(row.text(0, QStringLiteral("PostingRemarks")));
}

void frmRIVDetail::LoadLines(const QString& number) {
    const RowSet rows = connection().call(QStringLiteral("spFA_LoadRIVDetail"), {number});
    if (rows.isEmpty()) return;
    // The grid gets one header row, one row per line and a trailing blank row for the next
    // addition. For 3 lines that is 5 rows, with lines in rows 1 to 3 and row 4 blank.
    gridRIV->setRows(rows.size() + 2);
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        gridRIV->setRowHeightTwips(r, 300);
        gridRIV->SetText(r, ColItem, rows.text(i, QStringLiteral("item")));
        gridRIV->SetText(r, ColSpecification, rows.text(i, QStringLiteral("Specification")));
        gridRIV->SetText(r, ColQuantity, Decimal::fromDatabase(rows.value(i, QStringLiteral("Qty")), 2).format(0, true));
        gridRIV->SetText(r, ColUnitCost,
                         Decimal::fromDatabase(rows.value(i, QStringLiteral("UnitCost")), 2).format(2, true));
        gridRIV->SetText(r, ColRIVSequence, rows.text(i, QStringLiteral("RIVSequence")));
        // The sequence of each loaded line is kept in m_loadedKeys, and the save receives it as
        // loadedLineKeys.
        m_loadedKeys << rows.text(i, QStringLiteral("RIVSequence"));
        // Loaded lines are marked as edited ("1"); lines added new are marked "0" unless they came
        // back through LoadRowForEdit.
        gridRIV->SetText(r, ColIsEdited, QStringLiteral("1"));
        gridRIV->SetText(r, ColMode, rows.text(i, QStringLiteral("mode")));
        gridRIV->SetText(r, ColUOMID, rows.text(i, QStringLiteral("UomID")));
        gridRIV->SetText(r, ColUOM, rows.text(i, QStringLiteral("Uom")));
        gridRIV->SetText(r, ColItemID, rows.text(i, QStringLiteral("ItemID")));
    }
    gridRIV->setRowHeightTwips(rows.size() + 1, 300);
}

// ---- Item entry ------------------------------------------------------------

void frmRIVDetail::cmdItem_Click() {
    const RuntimeState& r = runtime();
    clsAssetManager am;
    if (!am.BrowseItemCode(txtItem->text().trimmed(), r.gUseInventoryItems, QString(), true)) {
        // When the browse fails, the item fields are cleared, so no item name is left without its
        // ID and unit.
        for (QLineEdit* box : {txtItemID, txtItem, txtUOMID, txtUOM}) box->clear();
        txtSpecification->clear();
        lblWithItem->hide();
        return;
    }
    // The inventory's details of the item are read before anything changes:
    // without the database the entry stays as it was.
    pr::InventoryItem stocked;
    // The inventory is read before anything changes. If guarded returns false, the entry is left
    // as it was. An item the inventory does not have gives empty details instead.
    if (r.gUseInventoryItems && !guarded(this, [&] {
            if (!pr::inventoryItem(connection(), am.Code, &stocked)) stocked = {};
        }))
        return;
    // An item that is already a line brings that line back first.
    for (int row = 1; row < gridRIV->Rows(); ++row) {
        if (gridRIV->GetText(row, ColItemID) == am.Code) {
            // Bringing the existing line back removes it from the grid, so re-adding it replaces
            // the line instead of duplicating it. Its quantity, sequence and edited marker stay in
            // the boxes, and only the item, specification, cost and unit are refreshed below.
            LoadRowForEdit(row);
            break;
        }
    }
    txtItemID->setText(am.Code);
    txtItem->setText(am.Description);
    if (r.gUseInventoryItems) {
        fillFromInventory(stocked);
    } else {
        txtSpecification->setPlainText(am.ResultCode3());
        // The browse result's extra fields supply the specification, cost and unit. A cost that
        // does not parse becomes the default Decimal.
        txtUnitCost->setText(numberOr0(am.ResultCode7()).format(2, true));
        txtUOMID->setText(am.ResultCode8());
        txtUOM->setText(am.ResultCode9());
    }
    lblWithItem->show();
    txtQuantity->setFocus();
    txtQuantity->selectAll();
}

void frmRIVDetail::fillFromInventory(const pr::InventoryItem& item) {
    txtSpecification->setPlainText(item.specification);
    txtUnitCost->setText(item.unitCost.format(2, true));
    txtUOMID->setText(item.uomId);
    txtUOM->setText(item.uomName);
}

void frmRIVDetail::cmdAdd_Click() {
    const QString qty = txtQuantity->text().trimmed();
    if (isBlank(txtItem->text())) {
        // The checks run in a fixed order, and the first failure shows its message and returns
        // with nothing written. A quantity that parses to zero or does not parse is refused.
        exclaim(QStringLiteral("Item is left blank."));
        return;
    }
    if (isBlank(txtSpecification->toPlainText())) {
        exclaim(QStringLiteral("Specification is left blank."));
        txtSpecification->setFocus();
        return;
    }
    if (isBlank(txtUOMID->text())) {
        // The unit comes with the item: the item is where to put it right.
        exclaim(QStringLiteral("Unit of measure is left blank."));
        txtItem->setFocus();
        return;
    }
    if (qty.isEmpty()) {
        exclaim(QStringLiteral("Quantity is left blank."));
        txtQuantity->setFocus();
        return;
    }
    if (numberOr0(qty).isZero()) {
        exclaim(QStringLiteral("Please enter quantity greater than zero."));
        txtQuantity->setFocus();
        return;
    }
    if (isBlank(txtUnitCost->text())) {
        exclaim(QStringLiteral("Unit cost is left blank."));
        txtUnitCost->setFocus();
        return;
    }

    // The new line goes into the last row, which is always the blank one. The grid then grows by
    // one row so a new blank row follows it: 2 rows become 3, with the line in row 1.
    const int row = gridRIV->Rows() - 1;
    gridRIV->setRow(row);
    gridRIV->setRowHeightTwips(row, 300);
    gridRIV->SetText(row, ColItem, TrimTrailingNewlines(txtItem->text()));
    gridRIV->SetText(row, ColSpecification, TrimTrailingNewlines(txtSpecification->toPlainText()));
    gridRIV->SetText(row, ColQuantity, numberOr0(qty).format(0, true));
    gridRIV->SetText(row, ColUnitCost, numberOr0(txtUnitCost->text()).format(2, true));
    gridRIV->SetText(row, ColUOMID, txtUOMID->text().trimmed());
    gridRIV->SetText(row, ColUOM, txtUOM->text().trimmed());
    // A new line gets sequence "0". A line brought back by LoadRowForEdit keeps its own sequence,
    // so the save can match it to a loaded line.
    gridRIV->SetText(row, ColRIVSequence, txtRIVSequence->text().isEmpty() ? QStringLiteral("0") : txtRIVSequence->text());
    gridRIV->SetText(row, ColIsEdited, txtIsEdited->text() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
    gridRIV->SetText(row, ColMode, QStringLiteral("1"));
    gridRIV->SetText(row, ColItemID, txtItemID->text());
    showTotal();
    gridRIV->setRows(gridRIV->Rows() + 1);
    gridRIV->setRowHeightTwips(gridRIV->Rows() - 1, 300);

    // The entry panel is emptied for the next item. The quantity and cost boxes are left blank
    // rather than reset to zero.
    for (QLineEdit* box : {txtItem, txtQuantity, txtUnitCost, txtUOMID, txtUOM, txtRIVSequence, txtIsEdited, txtItemID})
        box->clear();
    txtSpecification->clear();
    lblWithItem->hide();
    cmdSave->setEnabled(true);
}

void frmRIVDetail::LoadRowForEdit(int row) {
    // Passing 0 means the current grid row. Out-of-range rows, including the header, are ignored.
    if (row == 0) row = gridRIV->Row();
    if (row < 1 || row >= gridRIV->Rows()) return;
    txtItemID->setText(gridRIV->GetText(row, ColItemID));
    lblWithItem->setVisible(!isBlank(txtItemID->text()));
    txtItem->setText(gridRIV->GetText(row, ColItem));
    txtSpecification->setPlainText(gridRIV->GetText(row, ColSpecification));
    // The numbers go back as plain text, without display formatting, so they can be edited.
    txtQuantity->setText(numberOr0(gridRIV->GetText(row, ColQuantity)).toText());
    txtUnitCost->setText(numberOr0(gridRIV->GetText(row, ColUnitCost)).toText());
    txtUOMID->setText(gridRIV->GetText(row, ColUOMID));
    txtUOM->setText(gridRIV->GetText(row, ColUOM));
    txtRIVSequence->setText(gridRIV->GetText(row, ColRIVSequence));
    txtIsEdited->setText(gridRIV->GetText(row, ColIsEdited));
    // The line is gone from the grid until it is added again. Closing with a line held only in the
    // entry panel is still caught by closeEvent's item check.
    gridRIV->RemoveRow(row);
    showTotal();
}

bool frmRIVDetail::IsCostEntryEmpty() const { return isBlank(txtQuantity->text()) && isBlank(txtUnitCost->text()); }

bool frmRIVDetail::IsEntryEmpty() const { return isBlank(txtItem->text()) && isBlank(txtQuantity->text()); }

void frmRIVDetail::gridRIV_DblClick() {
    // Rows with no item ID are refused, which includes the trailing blank row.
    if (isBlank(gridRIV->GetText(gridRIV->Row(), ColItemID))) {
        exclaim(QStringLiteral("No request to edit."));
        return;
    }
    // A line is only loaded when the quantity and cost boxes are both blank, so a half-entered
    // item is never overwritten.
    if (IsCostEntryEmpty()) {
        LoadRowForEdit(0);
        return;
    }
    exclaim(QStringLiteral("There is still a pending entry entered."));
    cmdAdd->setFocus();
}

void frmRIVDetail::cmdRemove_Click() {
    const int row = gridRIV->Row();
    if (isBlank(gridRIV->GetText(row, ColItemID))) {
        exclaim(QStringLiteral("No item to remove."));
        return;
    }
    if (!confirmRemoval(gridRIV->GetText(row, ColItem), cmdRemove)) return;
    gridRIV->RemoveRow(row);
    showTotal();
}

QVector<pr::Line> frmRIVDetail::gridLines() const {
    QVector<pr::Line> lines;
    for (int row = 1; row < gridRIV->Rows(); ++row) {
        // Rows with no item name are skipped, which includes the trailing blank row.
        if (isBlank(gridRIV->GetText(row, ColItem))) continue;
        pr::Line line;
        line.itemId = gridRIV->GetText(row, ColItemID);
        line.item = gridRIV->GetText(row, ColItem);
        line.specification = gridRIV->GetText(row, ColSpecification);
        line.uomId = gridRIV->GetText(row, ColUOMID);
        line.qty = numberOr0(gridRIV->GetText(row, ColQuantity));
        line.unitCost = numberOr0(gridRIV->GetText(row, ColUnitCost));
        lines.append(line);
    }
    return lines;
}

// The total comes from the same lines the save would send.
Decimal frmRIVDetail::ComputeTotalCost() const { return pr::totalCost(gridLines()); }

void frmRIVDetail::showTotal() { txtTotalCost->setText(ComputeTotalCost().format(2, true)); }

// ---- Header ----------------------------------------------------------------

void frmRIVDetail::dtRequiredDate_Change() {
    // Only a day the user picks is brought forward to today.
    if (m_settingDates) return;
    // The clamp compares with the machine's date, whereas the defaults come from the server's
    // date.
    const QDate today = QDate::currentDate();
    if (dtRequiredDate->date() < today) dtRequiredDate->setDate(today);
}

void frmRIVDetail::cmdRequisitioner_Click() {
    if (pickRequisitioner(txtRequisitionerID->text().trimmed(), txtRequisitionerID, txtRequisitioner, txtDepartmentID,
                          txtDepartment))
        txtDepartmentID->setFocus();
}

void frmRIVDetail::cmdDepartment_Click() {
    if (pickDepartment(txtDepartmentID->text().trimmed(), txtDepartmentID, txtDepartment)) txtPurpose->setFocus();
}

void frmRIVDetail::cmdSection_Click() {
    clsAssetManager am;
    // The current department code is passed to the section browse. A failed browse clears both
    // section boxes.
    if (am.BrowseSection(txtSection->text().trimmed(), QStringLiteral("0"), txtDepartmentID->text().trimmed())) {
        txtSectionID->setText(am.Code);
        txtSection->setText(am.Description);
    } else {
        txtSectionID->clear();
        txtSection->clear();
    }
}

void frmRIVDetail::cmdReset_Click() {
    // Only the grid and the entry panel are reset. The mode and the loaded line keys stay as they
    // were, so Save still works on the same request.
    InitGrid();
    ClearEntry();
    dtRequiredDate->setFocus();
}

// ---- Save and close --------------------------------------------------------

void frmRIVDetail::cmdSave_Click() {
    if (!confirmSave(cmdSave)) return;
    const bool adding = m_action == QLatin1String("ADD");
    if (adding || m_action == QLatin1String("EDIT")) {
        pr::SaveRequest request;
        request.mode = adding ? pr::SaveMode::Add : pr::SaveMode::Edit;
        pr::Header& h = request.header;
        h.number = txtRIVNum->text();
        h.rivDate = dtRIVDate->date();
        h.requiredDate = dtRequiredDate->date();
        h.requisitionerId = txtRequisitionerID->text();
        h.departmentId = txtDepartmentID->text();
        h.sectionId = txtSectionID->text();
        h.purpose = txtPurpose->toPlainText();
        h.postingRemarks = txtPostingRemarks->text();
        h.isRush = chkRush->isChecked();
        request.lines = gridLines();
        // The save is told whether an item is still typed in the entry panel but not added.
        request.pendingEntry = !IsEntryEmpty();
        request.userId = runtime().gEmployeeCode;
        request.requestControlNum = m_requestControlNum;
        request.loadedLineKeys = m_loadedKeys;

        // Messages come after the transaction has ended.
        std::optional<pr::SaveResult> result;
        QString error;
        // Exceptions from the save are turned into text here and shown only after the call has
        // returned.
        try {
            result = pr::save(connection(), request);
        } catch (const std::exception& e) {
            error = errorText(e);
        }
        if (!result) {
            ui::message(QStringLiteral("ERROR: ") + error, kTitle, ui::Icon::Warning);
        } else {
            // The number returned by the save is shown whatever the outcome.
            txtRIVNum->setText(result->number);
            if (result->outcome == pr::SaveOutcome::Refused) {
                ui::message(kRefused, QStringLiteral("Error Description"), ui::Icon::Critical);
            } else if (result->outcome == pr::SaveOutcome::Overtaken) {
                ui::message(result->refusal, kTitle, ui::Icon::Warning);
            } else {
                ui::information(QStringLiteral("The request has been successfully saved."), kTitle);
                // Setting this first lets closeEvent close without the pending-entry question. The
                // lists are reloaded after the close.
                m_closeWithoutAsking = true;
                close();
                reloadLists();
            }
        }
    }
    // Once the save has been confirmed, the request flag is raised and the check run, whatever the
    // outcome.
    runtime().gNewRequestFlag = QStringLiteral("1");
    AppEvents::instance().requestCheck();
}

void frmRIVDetail::reloadLists() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* list = qobject_cast<frmRIVHeader*>(w))
            guarded(list, [list] { list->Load_RIVHeader(QStringLiteral("1")); });
}

void frmRIVDetail::closeEvent(QCloseEvent* event) {
    // Entries count as pending when the first grid row has an item or the item box is filled.
    // After a successful save nothing is asked.
    const bool pending = !isBlank(gridRIV->GetText(1, ColItem)) || !isBlank(txtItem->text());
    if (mayClosePending(!m_closeWithoutAsking && pending, cmdAdd))
        event->accept();
    else
        event->ignore();
}

REGISTER_WINDOW(frmRIVDetail);

}  // namespace fa
