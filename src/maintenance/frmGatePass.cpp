/*
 * Enters new gate-pass requests made of item-master lines, or, in look-up mode, finds an existing
 * pass by its number so it can be reprinted or cancelled. The mode property is read only when the
 * window is first shown. Form_Load then decides which button frame shows and whether the pass
 * number is typed or fixed as "AUTO". Key presses in the code boxes and the grid are routed to the
 * browse dialogs of clsAssetManager, which fill an ID box and its disabled name box together.
 * Saving gathers the header and every grid row into one request for the gate_passes module. A
 * looked-up pass is shown with its header and lines disabled until Clear.
 */
#include "maintenance/frmGatePass.h"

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
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"
#include "services/clsAssetManager.h"

namespace fa {

using parts::named;
namespace gp = gate_passes;

namespace {

const QString kCaption = QStringLiteral("Request for Gatepass");
const QString kMessage = QStringLiteral("Message");

QPushButton* pickButton(const char* name) { return parts::lookUpButton(name, 28); }

// Shared by the look-up and the cancel, which both report a number without a usable record in
// these words.
QString notFound(const QString& number) {
    return QStringLiteral("GatePass # ") + number + QStringLiteral(" was not found in the computer record.");
}

}  // namespace

frmGatePass::frmGatePass(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmGatePass"));
    setWindowTitle(kCaption);
    buildLayout();
}

void frmGatePass::buildLayout() {
    txtGatePassNum = named(new QLineEdit, "txtGatePassNum");
    txtRequisitionerID = named(new QLineEdit, "txtRequisitionerID");
    cmdRequisitioner = pickButton("cmdRequisitioner");
    txtRequisitioner = parts::disabledBox("txtRequisitioner");
    txtDepartmentID = named(new QLineEdit, "txtDepartmentID");
    cmdDepartment = pickButton("cmdDepartment");
    txtDepartment = parts::disabledBox("txtDepartment");
    txtReturnDeptID = named(new QLineEdit, "txtReturnDeptID");
    cmdRDept = pickButton("cmdRDept");
    txtRDepartment = parts::disabledBox("txtRDepartment");
    dtRequestDate = parts::dateBox("dtRequestDate");
    dtReturnDate = parts::dateBox("dtReturnDate");

    Frame2 = named(new QGroupBox, "Frame2");
    auto* header = new QGridLayout(Frame2);
    int row = 0;
    // Each call fills one layout row: the caption goes in column 0 and the given widgets from
    // column 1 on, then the row advances. Column 3, which holds the name boxes, takes the spare
    // width.
    auto addRow = [&](const QString& caption, std::initializer_list<QWidget*> widgets) {
        header->addWidget(new QLabel(caption), row, 0);
        int col = 1;
        for (QWidget* w : widgets) header->addWidget(w, row, col++);
        ++row;
    };
    addRow(QStringLiteral("Gate Pass No:"), {txtGatePassNum});
    addRow(QStringLiteral("Requisitioner:"), {txtRequisitionerID, cmdRequisitioner, txtRequisitioner});
    addRow(QStringLiteral("Department:"), {txtDepartmentID, cmdDepartment, txtDepartment});
    addRow(QStringLiteral("Returning Dept:"), {txtReturnDeptID, cmdRDept, txtRDepartment});
    addRow(QStringLiteral("Request Date:"), {dtRequestDate});
    addRow(QStringLiteral("Return Date:"), {dtReturnDate});
    header->setColumnStretch(3, 1);

    gridGatePass = named(new ui::EntryGrid, "gridGatePass");
    Frame3 = named(new QGroupBox(QStringLiteral("Item(s) Detail Entry")), "Frame3");
    auto* items = new QVBoxLayout(Frame3);
    items->addWidget(gridGatePass);

    cmdSave = named(new QPushButton(QStringLiteral("SAVE && PRINT")), "cmdSave");
    fraPosting = named(new QGroupBox, "fraPosting");
    (new QHBoxLayout(fraPosting))->addWidget(cmdSave);
    cmdReprint = named(new QPushButton(QStringLiteral("REPRINT")), "cmdReprint");
    cmdCancelGatepass = named(new QPushButton(QStringLiteral("CANCEL")), "cmdCancelGatepass");
    fraPostedAction = named(new QGroupBox, "fraPostedAction");
    auto* posted = new QHBoxLayout(fraPostedAction);
    posted->addWidget(cmdReprint);
    posted->addWidget(cmdCancelGatepass);
    cmdCancel = named(new QPushButton(QStringLiteral("CLEAR")), "cmdCancel");
    cmdClose = named(new QPushButton(QStringLiteral("CLOSE")), "cmdClose");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fraPosting);
    buttons->addWidget(fraPostedAction);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(Frame3, 1);
    layout->addLayout(buttons);
    resize(760, 560);

    // The two department buttons share one browse routine. Each call tells it which boxes to fill,
    // which button to move on from and which warning to give.
    connect(cmdRequisitioner, &QPushButton::clicked, this, [this] { pickRequisitioner(); });
    connect(cmdDepartment, &QPushButton::clicked, this, [this] {
        pickDepartment(txtDepartmentID, txtDepartment, cmdDepartment, QStringLiteral("No Department selected."));
    });
    connect(cmdRDept, &QPushButton::clicked, this, [this] {
        pickDepartment(txtReturnDeptID, txtRDepartment, cmdRDept, QStringLiteral("No Returning Department selected."));
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Clear(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdReprint, &QPushButton::clicked, this, [this] { reprint(); });
    connect(cmdCancelGatepass, &QPushButton::clicked, this, [this] { cancelGatePass(); });
    connect(gridGatePass, &ui::EntryGrid::GridKeyDown, this, [this](int key, int) { gridKeyDown(key); });
    // Key presses in these boxes reach eventFilter before the boxes themselves see them.
    for (QLineEdit* box : {txtRequisitionerID, txtDepartmentID, txtReturnDeptID, txtGatePassNum})
        box->installEventFilter(this);
}

void frmGatePass::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Form_Load waits for the first show because the opener sets ModeForm after construction. The
    // flag keeps later shows from resetting the window.
    if (!m_loaded) Form_Load();
}

void frmGatePass::InitGrid() {
    gridGatePass->ClearGrid();
    // Two rows: the titles and one empty entry row.
    gridGatePass->setRows(2);
    gridGatePass->setSetupFlag(true);
    gridGatePass->setSetupMode(2);
    gridGatePass->setFormatString(QStringLiteral(" |^Item No. |^Decription |^Quantity |^Remarks"));
    gridGatePass->setCols(ColumnCount);
    const int widths[ColumnCount] = {10, 1300, 4000, 800, 2200};
    for (int c = 0; c < ColumnCount; ++c) {
        // Only the description column is locked, since it is filled from the item browse and is
        // not typed.
        gridGatePass->SetColumnLock(c, c == ColDescription);
        gridGatePass->setColWidth(c, widths[c]);
    }
}

void frmGatePass::Form_Load() {
    if (m_loaded) return;
    m_loaded = true;
    CenterFormTop(this);
    InitGrid();
    const bool newMode = isNewMode();
    fraPosting->setVisible(newMode);
    // A new request shows only the Save frame. A look-up shows only Reprint and Cancel, and also
    // hides Clear.
    fraPostedAction->setVisible(!newMode);
    if (newMode) {
        txtGatePassNum->setText(QStringLiteral("AUTO"));
        txtGatePassNum->setEnabled(false);
        dtRequestDate->setDate(gp::today());
        dtReturnDate->setDate(gp::today());
    } else {
        txtGatePassNum->clear();
        txtGatePassNum->setEnabled(true);
        cmdCancel->setVisible(false);
    }
}

void frmGatePass::Clear() {
    InitGrid();
    dtRequestDate->setDate(gp::today());
    dtReturnDate->setDate(gp::today());
    for (QLineEdit* box : {txtRequisitionerID, txtRequisitioner, txtDepartmentID, txtDepartment, txtReturnDeptID,
                           txtRDepartment})
        box->clear();
    // The frames are enabled again here because a looked-up pass leaves them disabled.
    Frame2->setEnabled(true);
    Frame3->setEnabled(true);
    if (isNewMode()) {
        txtGatePassNum->setText(QStringLiteral("AUTO"));
        txtGatePassNum->setEnabled(false);
    } else {
        txtGatePassNum->clear();
        txtGatePassNum->setEnabled(true);
    }
    txtRequisitionerID->setFocus();
    InitGrid();
}

bool frmGatePass::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Any key that would type a character into the return-department box opens the department
    // browse instead and is swallowed, so the box only ever holds a browsed code. Tab passes
    // through so the user can still leave the box.
    if (watched == txtReturnDeptID && !key->text().isEmpty() && key->key() != Qt::Key_Tab) {
        pickDepartment(txtReturnDeptID, txtRDepartment, cmdRDept, QStringLiteral("No Returning Department selected."));
        return true;
    }
    if (!enter) return QWidget::eventFilter(watched, event);
    // Enter on either ID box starts its browse. The requisitioner browse starts from what was
    // typed; the department browse starts from nothing.
    if (watched == txtRequisitionerID) {
        pickRequisitioner();
        return true;
    }
    if (watched == txtDepartmentID) {
        pickDepartment(txtDepartmentID, txtDepartment, cmdDepartment, QStringLiteral("No Department selected."));
        return true;
    }
    // An empty number falls through to the default handling, so nothing is looked up.
    if (watched == txtGatePassNum && !txtGatePassNum->text().isEmpty()) {
        lookUp();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmGatePass::pickRequisitioner() {
    clsAssetManager am;
    // A refused or cancelled browse clears both the ID and the name, so the two never disagree.
    if (am.BrowseEmployee(txtRequisitionerID->text())) {
        txtRequisitionerID->setText(am.Code);
        txtRequisitioner->setText(am.Description);
        parts::moveOnFrom(cmdRequisitioner);
        return;
    }
    txtRequisitionerID->clear();
    txtRequisitioner->clear();
    ui::warning(QStringLiteral("No requisitioner selected."), kMessage, this);
}

void frmGatePass::pickDepartment(QLineEdit* code, QLineEdit* name, QPushButton* lookUp, const QString& refusal) {
    clsAssetManager am;
    // The browse starts from an empty search and reads departments from the source set in the
    // runtime state. On success the code and name fill whichever boxes were passed in.
    if (am.BrowseDepartmentS(QString(), runtime().gDepartmentSource)) {
        code->setText(am.Code);
        name->setText(am.Description);
        parts::moveOnFrom(lookUp);
        return;
    }
    code->clear();
    name->clear();
    ui::warning(refusal, kMessage, this);
}

void frmGatePass::gridKeyDown(int key) {
    if (key != Qt::Key_Return) return;
    const int row = gridGatePass->Row();
    // Enter in the item column browses from the typed code. The cursor moves to the quantity only
    // when an item stayed in the cell; after a refused browse the cleared cell keeps the cursor.
    if (gridGatePass->Col() == ColItemNo) {
        pickItem(row);
        gridGatePass->setCol(gridGatePass->CellText(row, ColItemNo).trimmed().isEmpty() ? ColItemNo : ColQuantity);
    } else if (gridGatePass->Col() == ColRemarks) {
        // Enter in the remarks column of the last row adds a row and moves to it; on any other row
        // it jumps to the last row. With rows 0 to 2, Enter on row 2 makes four rows and selects
        // row 3.
        const int last = gridGatePass->Rows() - 1;
        if (row == last) {
            gridGatePass->setRows(last + 2);
            gridGatePass->setRow(last + 1);
        } else {
            gridGatePass->setRow(last);
        }
        gridGatePass->setCol(ColItemNo);
    }
}

void frmGatePass::pickItem(int row) {
    clsAssetManager am;
    if (!am.BrowseItemCode(gridGatePass->CellText(row, ColItemNo), runtime().gUseInventoryItems, QString(), false)) {
        gridGatePass->setCellText(row, ColItemNo, QString());
        gridGatePass->setCellText(row, ColDescription, QString());
        ui::warning(QStringLiteral("No item selected."), kMessage, this);
        return;
    }
    gridGatePass->setCellText(row, ColItemNo, am.Code);
    gridGatePass->setCellText(row, ColDescription, am.Description);
    // The newly picked row keeps the code. Any other row already holding that code is cleared,
    // with one message for each such row.
    for (int other = 1; other < gridGatePass->Rows(); ++other) {
        if (other == row || gridGatePass->CellText(other, ColItemNo) != am.Code) continue;
        gridGatePass->setCellText(other, ColItemNo, QString());
        gridGatePass->setCellText(other, ColDescription, QString());
        ui::critical(QStringLiteral("Item was already in the list."), ui::kAppTitle, this);
    }
}

bool frmGatePass::ValidateEntry() {
    auto refuse = [this](const QString& text, QWidget* focus) {
        ui::information(text, ui::kAppTitle, this);
        if (focus) focus->setFocus();
        return false;
    };
    // The requisitioner and department are checked through their name boxes, which only a browse
    // fills. The return department is checked through its ID box.
    if (txtRequisitioner->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Requisitioner was left blank"), txtRequisitionerID);
    if (txtDepartment->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Requisitioner's Department was left blank"), txtDepartmentID);
    if (txtReturnDeptID->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Returning Department was left blank"), txtReturnDeptID);
    if (dtReturnDate->date() < dtRequestDate->date())
        return refuse(QStringLiteral("Please Check the Return and the Request Date."), nullptr);
    // Only the current grid row must have its item, description and quantity filled.
    const int row = gridGatePass->Row();
    for (const int col : {int(ColItemNo), int(ColDescription), int(ColQuantity)})
        if (gridGatePass->CellText(row, col).trimmed().isEmpty())
            return refuse(QStringLiteral("One of the Fields is Missing."), nullptr);
    return true;
}

void frmGatePass::save() {
    if (!ValidateEntry()) return;
    gp::NewPass pass;
    pass.requisitionerId = txtRequisitionerID->text();
    pass.departmentId = txtDepartmentID->text();
    pass.returnDepartmentId = txtReturnDeptID->text();
    pass.requestDate = dtRequestDate->date();
    pass.returnDate = dtReturnDate->date();
    pass.form = gp::LineForm::Item;
    // Every row below the titles is sent as a line, with item code, quantity and remarks as they
    // stand in the grid.
    for (int r = 1; r < gridGatePass->Rows(); ++r) {
        gp::Line line;
        line.itemCode = gridGatePass->CellText(r, ColItemNo);
        line.quantity = gridGatePass->CellText(r, ColQuantity);
        line.remarks = gridGatePass->CellText(r, ColRemarks);
        pass.lines.append(line);
    }
    // When the save does not go through, the entry stays on screen as it was.
    if (!gp::saveNewAndOfferPrint(pass, this)) return;
    // After a saved request the user either starts a fresh one or closes the window.
    if (ui::question(QStringLiteral("Do you want to process another GatePass Request?"), kMessage, ui::Icon::Question,
                     this)) {
        Clear();
        txtRequisitionerID->setFocus();
    } else {
        close();
    }
}

void frmGatePass::lookUp() {
    const QString typed = txtGatePassNum->text();
    try {
        // A cancelled pass counts as not found here.
        if (!gp::existsNotCancelled(connection(), typed)) {
            ui::information(notFound(typed), ui::kAppTitle, this);
            return;
        }
        loadGatePass(typed);
    } catch (const std::exception& e) {
        // Errors from both the existence test and the load end up here, and leave the frames
        // enabled.
        ui::message(errorText(e), ui::kAppTitle, ui::Icon::None, ui::Buttons::Ok, this);
        return;
    }
    // A found pass is shown with its header and lines disabled; Clear enables them again.
    Frame2->setEnabled(false);
    Frame3->setEnabled(false);
}

void frmGatePass::loadGatePass(const QString& number) {
    const RowSet rows = gp::load(connection(), number);
    if (rows.isEmpty()) return;
    // A pass without lines comes back as one row of its own values alone.
    QVector<int> lines;
    // Only rows whose GLCode is set become grid lines, while the header boxes come from row 0
    // either way. Three rows with codes give a grid of four rows.
    for (int i = 0; i < rows.size(); ++i)
        if (!rows.isNull(i, QStringLiteral("GLCode"))) lines << i;
    gridGatePass->setRows(int(lines.size()) + 1);
    txtRequisitionerID->setText(rows.text(0, QStringLiteral("RequisitionerID")));
    txtRequisitioner->setText(rows.text(0, QStringLiteral("employeename")));
    txtDepartmentID->setText(rows.text(0, QStringLiteral("DepartmentID")));
    txtDepartment->setText(rows.text(0, QStringLiteral("department")));
    txtReturnDeptID->setText(rows.text(0, QStringLiteral("RDepartmentID")));
    txtRDepartment->setText(rows.text(0, QStringLiteral("ReturnDepartment")));
    dtRequestDate->setDate(datetext::parseDate(rows.text(0, QStringLiteral("RequestDate"))));
    dtReturnDate->setDate(datetext::parseDate(rows.text(0, QStringLiteral("ReturnDate"))));
    int r = 1;
    for (const int i : lines) {
        gridGatePass->setRowHeight(r, 300);
        gridGatePass->setCellText(r, ColItemNo, rows.text(i, QStringLiteral("GLCode")));
        gridGatePass->setCellText(r, ColDescription, rows.text(i, QStringLiteral("item")));
        gridGatePass->setCellText(r, ColQuantity, rows.text(i, QStringLiteral("Quantity")));
        gridGatePass->setCellText(r, ColRemarks, rows.text(i, QStringLiteral("Remarks")));
        gridGatePass->setRow(r);
        ++r;
    }
    // A Tab keystroke is sent through the common helper once the fields are filled.
    gCommon().Sendkeys(QStringLiteral("{TAB}"));
}

void frmGatePass::reprint() {
    const QString number = txtGatePassNum->text();
    if (number.isEmpty()) {
        ui::information(QStringLiteral("No details to print."), ui::kAppTitle, this);
        return;
    }
    // The emptiness test sees the raw text, but the number is trimmed before it is printed.
    gp::print(number.trimmed());
}

void frmGatePass::cancelGatePass() {
    const QString number = txtGatePassNum->text().trimmed();
    if (txtGatePassNum->text().isEmpty()) return;
    ui::information(QStringLiteral("Once GatePass is cancelled, you can no longer process or edit it."),
                    ui::kAppTitle, this);
    // The user is warned first and must then confirm, with the trimmed number shown in the
    // question.
    if (!ui::question(QStringLiteral("Are you sure you want to cancel GatePass Number ") + number + QLatin1Char('?'),
                      kMessage, ui::Icon::Warning, this))
        return;
    gp::StatusChange change;
    try {
        change = gp::setStatus(connection(), number, gp::kCancelled);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    // An unchanged status is explained by what was found: no pass, a returned pass, or otherwise
    // an already cancelled one.
    if (!change.changed) {
        if (!change.found)
            ui::warning(notFound(number), kMessage, this);
        else if (change.status == gp::kReturned)
            ui::warning(QStringLiteral("You can no longer cancel because it was already returned."), kMessage, this);
        else
            ui::warning(QStringLiteral("You can no longer cancel because it was already cancelled."), kMessage, this);
        return;
    }
    ui::information(QStringLiteral("GatePass cancelled!"), ui::kAppTitle, this);
    // After a cancel the window is reset for the next number.
    Clear();
}

REGISTER_WINDOW(frmGatePass);

}  // namespace fa
