/*
 * A dialog for asset gate passes. In add mode it takes the assets handed over through the
 * "assetRows" property and saves them as one new pass. Otherwise it loads the pass named by
 * strGatePassNum, and only its return date and remarks can be changed. The dialog loads on its
 * first show, so the mode and inputs must be set before then. Every grid column is locked, and
 * clicking a row copies its asset into the Item Details boxes. Save checks the remark and the
 * date, asks for confirmation, writes through the gate_passes module, logs the action and accepts
 * the dialog.
 */
#include "maintenance/frmGatePassDetails.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/clsCommon.h"
#include "core/mod_Global.h"
#include "maintenance/GatePasses.h"
#include "platform/db/DateText.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"
#include "services/clsAssetManager.h"

namespace fa {

using parts::named;

namespace {

const QString kCaption = QStringLiteral("Gate Pass Request Details");

struct GridColumn {
    const char* title;
    int width;
};
// One entry per grid column, in column order: the row-0 title and the width. A width of 0 leaves
// that column with no visible space.
const GridColumn kColumns[frmGatePassDetails::ColumnCount] = {
    {"", 500},           {"Property Number", 2000}, {"Item Code", 1500}, {"Item Description", 2500},
    {"Department", 3500}, {"Date Acquired", 0},     {"RR Number", 1500}, {"Employee ID", 0},
    {"Employee Name", 0}, {"", 0},                  {"Remarks", 0}};

QPushButton* pickButton(const char* name) { return parts::lookUpButton(name, 28); }

// Stored request and return dates arrive as text and are read back through the shared date parser.
QDate storedDate(const QString& text) { return datetext::parseDate(text); }

}  // namespace

frmGatePassDetails::frmGatePassDetails(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGatePassDetails"));
    setWindowTitle(kCaption);
    // Esc is no key of this window: it never drops what is typed.
    ui::keepOpenOnEscape(*this);
    buildLayout();
    // initGrid("1") gives the title row and one blank row, ready for either mode.
    initGrid(QStringLiteral("1"));
}

void frmGatePassDetails::buildLayout() {
    // The number box is never typed into. It reads "AUTO" for a new pass and the loaded number in
    // edit mode.
    txtGatePassNum = parts::disabledBox("txtGatePassNum");
    dtRequestDate = parts::dateBox("dtRequestDate");
    dtReturnDate = parts::dateBox("dtReturnDate");
    txtRequisitionerID = named(new QLineEdit, "txtRequisitionerID");
    cmdRequisitioner = pickButton("cmdRequisitioner");
    txtRequisitioner = parts::disabledBox("txtRequisitioner");
    txtDepartmentID = named(new QLineEdit, "txtDepartmentID");
    cmdDepartment = pickButton("cmdDepartment");
    txtDepartment = parts::disabledBox("txtDepartment");
    txtRemarks = named(new QLineEdit, "txtRemarks");
    txtReturnDeptID = named(new QLineEdit, "txtReturnDeptID");
    cmdRDept = pickButton("cmdRDept");
    txtRDepartment = parts::disabledBox("txtRDepartment");

    fraDetails = named(new QGroupBox(QStringLiteral("Gate pass details")), "fraDetails");
    auto* grid = new QGridLayout(fraDetails);
    int row = 0;
    // Returns the caption label so the hidden return-department row can hide its label as well.
    auto addRow = [&](const QString& caption, std::initializer_list<QWidget*> widgets) {
        auto* label = new QLabel(caption);
        grid->addWidget(label, row, 0);
        int col = 1;
        for (QWidget* w : widgets) grid->addWidget(w, row, col++);
        ++row;
        return label;
    };
    addRow(QStringLiteral("Gate Pass No:"), {txtGatePassNum});
    addRow(QStringLiteral("Request Date:"), {dtRequestDate});
    addRow(QStringLiteral("Return Date:"), {dtReturnDate});
    addRow(QStringLiteral("Requisitioner:"), {txtRequisitionerID, cmdRequisitioner, txtRequisitioner});
    addRow(QStringLiteral("Department:"), {txtDepartmentID, cmdDepartment, txtDepartment});
    grid->addWidget(new QLabel(QStringLiteral("Remarks:")), row, 0);
    // The remark box spans columns 1 to 3 of its own row.
    grid->addWidget(txtRemarks, row++, 1, 1, 3);
    // The return-department row is kept but never shown.
    QLabel* returning = addRow(QStringLiteral("Returning Dept:"), {txtReturnDeptID, cmdRDept, txtRDepartment});
    for (QWidget* w : std::initializer_list<QWidget*>{returning, txtReturnDeptID, cmdRDept, txtRDepartment})
        w->setVisible(false);
    grid->setColumnStretch(3, 1);

    txtPropNum = parts::disabledBox("txtPropNum");
    txtRRNum = parts::disabledBox("txtRRNum");
    txtItemCode = parts::disabledBox("txtItemCode");
    txtItemDesc = parts::disabledBox("txtItemDesc");
    txtItemDepartment = parts::disabledBox("txtItemDepartment");
    txtDateAcquired = parts::disabledBox("txtDateAcquired");
    // The acquisition date box is filled on a row click but stays out of sight, without a caption,
    // below the item boxes.
    txtDateAcquired->setVisible(false);
    fraItemDetails = named(new QGroupBox(QStringLiteral("Item Details")), "fraItemDetails");
    auto* items = new QGridLayout(fraItemDetails);
    const std::pair<const char*, QLineEdit*> itemRows[] = {{"Item Tag:", txtPropNum},
                                                           {"RR Number:", txtRRNum},
                                                           {"Item Code:", txtItemCode},
                                                           {"Item Description:", txtItemDesc},
                                                           {"Department:", txtItemDepartment}};
    int r = 0;
    for (const auto& [caption, box] : itemRows) {
        items->addWidget(new QLabel(QString::fromLatin1(caption)), r, 0);
        items->addWidget(box, r++, 1);
    }
    items->addWidget(txtDateAcquired, r, 1);

    cmdSave = named(new QPushButton(QStringLiteral("&Save")), "cmdSave");
    cmdCancel = named(new QPushButton(QStringLiteral("Clear")), "cmdCancel");
    cmdClose = named(new QPushButton(QStringLiteral("&Close")), "cmdClose");
    // No button takes Enter as its default. Enter in the requisitioner box is left to the event
    // filter and does not press Save or Close.
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdClose->setAutoDefault(false);

    gridDepartment = named(new ui::EntryGrid, "gridDepartment");

    auto* top = new QHBoxLayout;
    top->addWidget(fraDetails, 3);
    top->addWidget(fraItemDetails, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gridDepartment, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    connect(cmdRequisitioner, &QPushButton::clicked, this, [this] { pickRequisitioner(); });
    connect(cmdDepartment, &QPushButton::clicked, this, [this] { pickDepartment(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { clearFields(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(gridDepartment, &QAbstractItemView::clicked, this, [this] { showClickedRow(); });
    // The department and remark boxes are watched for focus, to highlight them; the requisitioner
    // box is watched for Enter.
    for (QLineEdit* box : {txtRequisitionerID, txtDepartmentID, txtRemarks}) box->installEventFilter(this);
}

void frmGatePassDetails::initGrid(const QString& TotGridRows) {
    gridDepartment->ClearGrid();
    gridDepartment->setCols(ColumnCount);
    // The count arrives as text: "1" makes two rows, the titles and a blank row. Text that is not
    // a number counts as 0 and leaves only the titles.
    gridDepartment->setRows(TotGridRows.toInt() + 1);
    for (int c = 0; c < ColumnCount; ++c) {
        gridDepartment->setCellText(0, c, QString::fromLatin1(kColumns[c].title));
        gridDepartment->setColWidth(c, kColumns[c].width);
        // Every column is locked, so the grid is filled only by loading.
        gridDepartment->SetColumnLock(c, true);
    }
}

void frmGatePassDetails::color_GotFocus(QLineEdit* box) { HighlightField(box); }

void frmGatePassDetails::color_LostFocus(QLineEdit* box) { UnhighlightField(box); }

void frmGatePassDetails::Clear_Field() {
    // Resets both dates to today and empties the remark. The header codes and the grid are left
    // untouched.
    dtRequestDate->setDate(gate_passes::today());
    dtReturnDate->setDate(gate_passes::today());
    txtRemarks->clear();
}

bool frmGatePassDetails::eventFilter(QObject* watched, QEvent* event) {
    // Focus in and out toggle the highlight. The events still go on to the default handling, so
    // the boxes behave normally.
    if (watched == txtDepartmentID || watched == txtRemarks) {
        if (event->type() == QEvent::FocusIn) color_GotFocus(static_cast<QLineEdit*>(watched));
        if (event->type() == QEvent::FocusOut) color_LostFocus(static_cast<QLineEdit*>(watched));
    }
    if (watched == txtRequisitionerID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter here opens the employee browse and is swallowed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pickRequisitioner();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmGatePassDetails::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_loaded) Form_Load();
}

void frmGatePassDetails::Form_Load() {
    if (m_loaded) return;
    m_loaded = true;
    CenterFormTop(this);
    // The mode is read once, on the first show, after the opener has set it.
    if (isAdd())
        loadForAdd();
    else
        loadForEdit();
}

// The assets handed over by the Fixed Asset List go before the blank row.
void frmGatePassDetails::loadForAdd() {
    dtRequestDate->setDate(gate_passes::today());
    dtReturnDate->setDate(gate_passes::today());
    fraDetails->setTitle(QStringLiteral("Gate pass details"));
    txtGatePassNum->setText(QStringLiteral("AUTO"));
    // Each entry of assetRows is a list of cell texts copied from column 1 on, stopping before the
    // employee-name column. Two assets become rows 1 and 2 and push the blank row down to row 3.
    const QVariantList assets = property("assetRows").toList();
    int r = 1;
    for (const QVariant& asset : assets) {
        const QStringList cells = asset.toStringList();
        gridDepartment->gridModel()->insertGridRow(r);
        for (int c = 0; c < cells.size() && c < ColEmployeeName; ++c) gridDepartment->setCellText(r, c + 1, cells[c]);
        ++r;
    }
}

void frmGatePassDetails::loadForEdit() {
    // Editing keeps open only the return date and the remark, the two values saveEdit writes.
    // Clear is disabled.
    txtRemarks->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdCancel->setEnabled(false);
    fraDetails->setTitle(QStringLiteral("EDIT Gate pass details"));
    for (QWidget* w : std::initializer_list<QWidget*>{txtRequisitionerID, cmdRequisitioner, cmdDepartment,
                                                      txtDepartmentID, dtRequestDate})
        w->setEnabled(false);
    RowSet rows;
    try {
        // strGatePassNum must be set before the first show. An error leaves the form disabled and
        // empty.
        rows = gate_passes::load(connection(), strGatePassNum);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    if (rows.isEmpty()) return;
    // A pass without lines comes back as one row of its own values alone.
    int lines = 0;
    // Lines are the rows that have a GLCode. With none, the grid keeps only its titles while the
    // header still comes from row 0.
    for (int i = 0; i < rows.size(); ++i)
        if (!rows.isNull(i, QStringLiteral("GLCode"))) ++lines;
    initGrid(QString::number(lines));
    gridDepartment->setRows(lines + 1);
    txtGatePassNum->setText(rows.text(0, QStringLiteral("gatePassNum")));
    txtRequisitionerID->setText(rows.text(0, QStringLiteral("RequisitionerID")));
    txtRequisitioner->setText(rows.text(0, QStringLiteral("employeename")));
    txtDepartmentID->setText(rows.text(0, QStringLiteral("DepartmentID")));
    txtDepartment->setText(rows.text(0, QStringLiteral("department")));
    txtRemarks->setText(rows.text(0, QStringLiteral("Remarks")));
    dtRequestDate->setDate(storedDate(rows.text(0, QStringLiteral("RequestDate"))));
    dtReturnDate->setDate(storedDate(rows.text(0, QStringLiteral("ReturnDate"))));
    // r advances only on rows with a GLCode, so the grid rows stay consecutive when line-less rows
    // are skipped.
    for (int i = 0, r = 1; i < rows.size(); ++i) {
        if (rows.isNull(i, QStringLiteral("GLCode"))) continue;
        gridDepartment->setCellText(r, ColPropNum, rows.text(i, QStringLiteral("propNum")));
        gridDepartment->setCellText(r, ColItemCode, rows.text(i, QStringLiteral("GLCode")));
        gridDepartment->setCellText(r, ColItem, rows.text(i, QStringLiteral("item")));
        gridDepartment->setCellText(r, ColDepartment, rows.text(i, QStringLiteral("department")));
        gridDepartment->setCellText(r, ColRRNum, rows.text(i, QStringLiteral("rrnum")));
        gridDepartment->setCellText(r, ColRemarks, rows.text(i, QStringLiteral("Remarks")));
        ++r;
    }
    // A Tab keystroke is sent through the common helper once the fields are filled.
    gCommon().Sendkeys(QStringLiteral("{TAB}"));
}

void frmGatePassDetails::pickRequisitioner() {
    clsAssetManager am;
    // The employee browse starts from the typed ID. Success fills the code and the name and moves
    // the focus past the browse button.
    if (am.BrowseEmployee(txtRequisitionerID->text())) {
        txtRequisitionerID->setText(am.Code);
        txtRequisitioner->setText(am.Description);
        parts::moveOnFrom(cmdRequisitioner);
        return;
    }
    txtRequisitionerID->clear();
    txtRequisitioner->clear();
    ui::warning(QStringLiteral("No requisitioner selected."), QStringLiteral("Message"), this);
}

void frmGatePassDetails::pickDepartment() {
    clsAssetManager am;
    // The department browse starts from an empty search over the runtime's department source. A
    // refusal clears both boxes, so the code and the name stay paired.
    if (am.BrowseDepartmentS(QString(), runtime().gDepartmentSource)) {
        txtDepartmentID->setText(am.Code);
        txtDepartment->setText(am.Description);
        parts::moveOnFrom(cmdDepartment);
        return;
    }
    txtDepartmentID->clear();
    txtDepartment->clear();
    ui::warning(QStringLiteral("No Department selected."), QStringLiteral("Message"), this);
}

void frmGatePassDetails::showClickedRow() {
    const int r = gridDepartment->Row();
    // Clicks on the titles or outside the rows are ignored.
    if (r < 1 || r >= gridDepartment->Rows()) return;
    txtPropNum->setText(gridDepartment->CellText(r, ColPropNum));
    txtRRNum->setText(gridDepartment->CellText(r, ColRRNum));
    txtItemCode->setText(gridDepartment->CellText(r, ColItemCode));
    txtItemDesc->setText(gridDepartment->CellText(r, ColItem));
    txtItemDepartment->setText(gridDepartment->CellText(r, ColDepartment));
    txtDateAcquired->setText(gridDepartment->CellText(r, ColDateAcquired));
}

// "Clear": the item details, requisitioner, department and remark; the grid,
// the dates and the number stay.
void frmGatePassDetails::clearFields() {
    for (QLineEdit* box : {txtPropNum, txtRRNum, txtItemCode, txtItemDesc, txtItemDepartment, txtDateAcquired,
                           txtRequisitionerID, txtRequisitioner, txtDepartmentID, txtDepartment, txtRemarks})
        box->clear();
}

void frmGatePassDetails::save() {
    // An empty remark is refused in both modes, since every saved line and every edit carries it.
    if (txtRemarks->text().isEmpty()) {
        ui::information(QStringLiteral("Maintenance Remarks is left blank."), ui::kAppTitle, this);
        txtRemarks->setFocus();
        return;
    }
    // Only a new pass has its request date checked, and it may not lie before today. In edit mode
    // the request date box is disabled.
    if (isAdd() && dtRequestDate->date() < gate_passes::today()) {
        ui::information(QStringLiteral("Request Date is invalid."), ui::kAppTitle, this);
        dtRequestDate->setFocus();
        return;
    }
    if (!ui::question(QStringLiteral("Do you want to save Gate pass request Details?"), QStringLiteral("Message"),
                      ui::Icon::Question, this))
        return;
    // After confirmation the mode picks either a full insert or an edit of the return date and
    // remark.
    if (isAdd())
        saveNew();
    else
        saveEdit();
}

void frmGatePassDetails::saveNew() {
    gate_passes::NewPass pass;
    pass.requisitionerId = txtRequisitionerID->text();
    pass.departmentId = txtDepartmentID->text();
    pass.returnDepartmentId = txtDepartmentID->text();
    pass.requestDate = dtRequestDate->date();
    pass.returnDate = dtReturnDate->date();
    pass.form = gate_passes::LineForm::Asset;
    // Each row below the titles becomes an asset line. The one remark box is copied onto every
    // line.
    for (int r = 1; r < gridDepartment->Rows(); ++r) {
        gate_passes::Line line;
        line.itemCode = gridDepartment->CellText(r, ColItemCode);
        line.remarks = txtRemarks->text();
        line.propNum = gridDepartment->CellText(r, ColPropNum);
        line.rrNum = gridDepartment->CellText(r, ColRRNum);
        pass.lines.append(line);
    }
    const std::optional<QString> number = gate_passes::saveNewAndOfferPrint(pass, this);
    // No number means the pass was not saved, so the dialog stays open.
    if (!number) return;
    try {
        // A failed log entry is reported but the dialog is still accepted, since the pass itself
        // is already saved.
        SaveUserLog(QStringLiteral("Saved gate pass : ") + *number);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
    // The dialog closes as accepted only after the pass was saved.
    accept();
}

void frmGatePassDetails::saveEdit() {
    // Only the trimmed number, the return date and the remark reach the edit.
    const QString number = txtGatePassNum->text().trimmed();
    bool saved = false;
    try {
        saved = gate_passes::saveEdit(connection(), number, dtReturnDate->date(), txtRemarks->text());
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    // False from saveEdit means no pass had that number.
    if (!saved) {
        ui::critical(QStringLiteral("GatePass # ") + number + QStringLiteral(" was not found in the computer record."),
                     ui::kAppTitle, this);
        return;
    }
    ui::information(QStringLiteral("Remarks successfully updated."), ui::kAppTitle, this);
    try {
        SaveUserLog(QStringLiteral("Edited gate pass : ") + number);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
    accept();
}

REGISTER_WINDOW(frmGatePassDetails);

}  // namespace fa
