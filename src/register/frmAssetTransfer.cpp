/*
 * Builds and drives the asset transfer dialog. The opener fills propNum, DeptId, EmpID, dept, Emp
 * and ItemName, and the first showEvent shows the source, proposes a serial, sets up the history
 * grid and loads it. The pickers fill the receiving officer, department and section boxes from
 * clsAssetManager browse lists. save checks three entries, posts an AssetTransfers::Transfer,
 * prints the form and closes the window. Reprint and cancel act on the history grid's selected
 * row, reading its Serial, Transfer Date and Receiving Officer Code columns, and Print History
 * passes the property number to the shared history printer.
 */
#include "register/frmAssetTransfer.h"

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
#include "core/SlotGuard.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "register/AssetRepairs.h"
#include "register/AssetTransfers.h"
#include "register/AssetWindowParts.h"
#include "services/WindowParts.h"
#include "services/clsAssetManager.h"

namespace fa {

REGISTER_WINDOW(frmAssetTransfer);

using parts::named;
using namespace asset_window;

namespace {

// One tooltip for Cancel and Reprint, since both act on the transfer form of the selected history
// row.
const QString kFormTip = QStringLiteral("Transfer of accountability form");

}  // namespace

frmAssetTransfer::frmAssetTransfer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAssetTransfer"));
    // With CustomizeWindowHint only the listed hints apply, so the window gets a title bar, system
    // menu and close button but no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);
    // Every widget pointer stays null until buildLayout has run, so nothing may touch the boxes or
    // the grid before this call.
    buildLayout();
}

// Stacks the heading, the source group, the entry grid, the history group and the button row from
// top to bottom, then wires each button to its handler.
void frmAssetTransfer::buildLayout() {
    auto* root = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    fillHeading(header, QStringLiteral("Asset Transfer"), Label4, lblPropNum);
    root->addLayout(header);

    // These four boxes are the same set that source() hands to openSource on first show and to
    // takeStanding when a save meets a changed asset.
    root->addWidget(sourceGroup(QStringLiteral("Department:"), QStringLiteral("Officer:"),
                                {txtSourceDepartmentID, txtSourceDepartment, txtSourceEmpID, txtSourceEmp}));

    auto* entry = new QGridLayout;
    dtTransferDate = parts::dateBox("dtTransferDate");
    txtSerial = filledBox("txtSerial");
    entry->addWidget(new QLabel(QStringLiteral("Transfer Date:")), 0, 0);
    entry->addWidget(dtTransferDate, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Control #:")), 0, 2);
    entry->addWidget(txtSerial, 0, 3);
    txtRecipientID = filledBox("txtRecipientID");
    txtRecipient = filledBox("txtRecipient");
    cmdRecipient = browseButton("cmdRecipient", true);
    txtReceivingDepartmentID = filledBox("txtReceivingDepartmentID");
    txtReceivingDepartment = filledBox("txtReceivingDepartment");
    cmdReceivingDepartment = browseButton("cmdReceivingDepartment", true);
    txtSectionID = filledBox("txtSectionID");
    txtSectionName = filledBox("txtSectionName");
    cmdSection = browseButton("cmdSection", true);
    // The returned row is the first one after the three lookup rows, so the reason box always sits
    // below the section row.
    const int row = addLookupRows(
        entry, 1,
        {{"Receiving Officer:", txtRecipientID, txtRecipient, cmdRecipient},
         {"Receiving Dept.:", txtReceivingDepartmentID, txtReceivingDepartment, cmdReceivingDepartment},
         {"Section:", txtSectionID, txtSectionName, cmdSection}});
    txtReason = addTextRow(entry, row, "txtReason", QStringLiteral("Reason of Transfer:"));
    // Column 2 takes the spare width when the window is resized.
    entry->setColumnStretch(2, 1);
    root->addLayout(entry);

    auto* history = named(new QGroupBox(QStringLiteral("Asset Transfer History")), "fraHistory");
    auto* hl = new QVBoxLayout(history);
    gridHist = named(new ui::EntryGrid, "gridHist");
    gridHist->setMinimumHeight(180);
    hl->addWidget(gridHist);
    // Stretch factor 1 gives the history group all the extra height on resize, while the entry
    // rows keep their size.
    root->addWidget(history, 1);

    auto* buttons = new QHBoxLayout;
    cmdSave = named(new QPushButton(QStringLiteral("Save && Print")), "cmdSave");
    cmdReset = named(new QPushButton(QStringLiteral("Reset")), "cmdReset");
    cmdResetGrid = named(new QPushButton(QStringLiteral("Refresh")), "cmdResetGrid");
    cmdPrintHistory = named(new QPushButton(QStringLiteral("Print History")), "cmdPrintHistory");
    cpvCancel = named(new QPushButton(QStringLiteral("CANCEL")), "cpvCancel");
    cmdPrint = named(new QPushButton(QStringLiteral("Reprint")), "cmdPrint");
    cmdClose = named(new QPushButton(QStringLiteral("Exit")), "cmdClose");
    cpvCancel->setToolTip(kFormTip);
    cmdPrint->setToolTip(kFormTip);
    // Exit is added after the stretch so it sits alone at the right end of the row.
    for (QPushButton* b : {cmdSave, cmdReset, cmdResetGrid, cmdPrintHistory, cpvCancel, cmdPrint}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(900, 640);

    connect(cmdRecipient, &QPushButton::clicked, this, &frmAssetTransfer::pickRecipient);
    connect(cmdReceivingDepartment, &QPushButton::clicked, this, &frmAssetTransfer::pickReceivingDepartment);
    connect(cmdSection, &QPushButton::clicked, this, &frmAssetTransfer::pickSection);
    connect(cmdSave, &QPushButton::clicked, this, &frmAssetTransfer::save);
    // Reset clears only the entry part and proposes a fresh serial. The source boxes and the
    // history grid stay as they are, and focus goes back to the officer picker.
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        ResetEntry();
        cmdRecipient->setFocus();
    });
    connect(cmdResetGrid, &QPushButton::clicked, this, &frmAssetTransfer::Load_TransferHistory);
    connect(cmdPrintHistory, &QPushButton::clicked, this, &frmAssetTransfer::printHistory);
    connect(cpvCancel, &QPushButton::clicked, this, &frmAssetTransfer::cancelTransfer);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAssetTransfer::reprint);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// Pairs the opener's source values (DeptId, dept, EmpID, Emp) with the four source boxes, so the
// first show and the conflict path in save fill the same fields from the same values.
asset_window::WindowSource frmAssetTransfer::source() {
    return {DeptId, dept, EmpID, Emp, {txtSourceDepartmentID, txtSourceDepartment, txtSourceEmpID, txtSourceEmp}};
}

// m_loaded limits loading to the first show, so hiding and showing the window again keeps what was
// entered. The title and property label are set before openSource, the grid columns before
// ResetEntry, and the history is loaded last into the prepared grid.
void frmAssetTransfer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    centreOnScreen(this);
    setWindowTitle(ItemName);
    lblPropNum->setText(propNum);
    // A database that cannot be read is told by the serial's proposal.
    openSource(source(), propNum);
    Initialize_Grid();
    ResetEntry();
    Load_TransferHistory();
}

void frmAssetTransfer::Initialize_Grid() {
    // One entry per Column value, in enum order; a column added to the enum needs its entry here
    // at the same index.
    static const GridColumn columns[ColumnCount] = {{"", 100},
                              {"Property #", 1000},
                              {"Item Name", 0},
                              {"Source Dept.", 1500},
                              {"Previous Officer", 1500},
                              {"Receiving Dept.", 1500},
                              {"Receiving Officer", 1500},
                              {"Trans num", 1500},
                              {"Transfer Date", 1500},
                              {"Reason", 2500},
                              {"Transaction Date", 1500},
                              {"Transacted by", 1500},
                              {"Serial", -1},
                              {"Receiving Officer Code", 0},
                              {"Previous Officer Code", 0}};
    setGridColumns(gridHist, columns, ColumnCount);
}

// Sets the transfer date to today and asks for a new proposed serial. It then clears the receiving
// officer, department and section boxes and the reason.
void frmAssetTransfer::ResetEntry() {
    dtTransferDate->setDate(today());
    proposeSerial(this, txtSerial, AssetTransfers::kTable);
    for (QLineEdit* box : {txtRecipientID, txtRecipient, txtReceivingDepartmentID, txtReceivingDepartment,
                           txtSectionID, txtSectionName})
        box->clear();
    txtReason->clear();
}

// Asks the stored procedure for the asset's history by the trimmed property number. A database
// error is reported and leaves the grid as it was.
void frmAssetTransfer::Load_TransferHistory() {
    RowSet rows;
    try {
        rows = connection().call(QStringLiteral("spFA_Load_AssetTransferHistory"), {propNum.trimmed()});
    } catch (const std::exception& e) {
        ui::critical(errorText(e), windowTitle(), this);
        return;
    }
    // With no history rows the columns are rebuilt instead of rows being filled, so the grid shows
    // only its headings.
    if (rows.isEmpty()) {
        Initialize_Grid();
        return;
    }
    // The values as returned, dates included: no formatting.
    fillGridRows(gridHist, rows, {{ColPropNum, "propNum", false},
                  {ColSourceDept, "deptFromdesc", false},
                  {ColPreviousOfficer, "empfromname", false},
                  {ColReceivingDept, "DeptToDesc", false},
                  {ColReceivingOfficer, "EmpToName", false},
                  {ColTransNum, "MRNum", false},
                  {ColTransferDate, "TransferDate", false},
                  {ColReason, "REASON", false},
                  {ColTransactionDate, "Transdate", false},
                  {ColTransactedBy, "UserID", false},
                  {ColSerial, "Serial", false},
                  {ColReceivingOfficerCode, "EmpTo", false},
                  {ColPreviousOfficerCode, "Empfrom", false}});
}

// ---- Pickers -------------------------------------------------------------------

void frmAssetTransfer::pickRecipient() {
    // A cancelled browse clears the officer boxes, and the department lookup below then runs with
    // an empty code.
    clsAssetManager officer;
    if (officer.BrowseEmployee(QString())) {
        txtRecipientID->setText(officer.Code);
        txtRecipient->setText(officer.Description);
    } else {
        txtRecipientID->clear();
        txtRecipient->clear();
    }
    // The officer's own department receives the asset unless one is chosen
    // (without the database it stays as it was).
    clsAssetManager department;
    bool found = false;
    if (!guarded(this, [&] { found = department.SearchDept_byEmp(txtRecipientID->text().trimmed()); }, windowTitle()))
        return;
    if (found) {
        txtReceivingDepartmentID->setText(department.Code);
        txtReceivingDepartment->setText(department.Description);
    } else {
        txtReceivingDepartmentID->clear();
        txtReceivingDepartment->clear();
    }
}

// A cancelled browse clears the receiving department. A section chosen earlier is kept, even
// though it was picked under the department that was there before.
void frmAssetTransfer::pickReceivingDepartment() {
    clsAssetManager picker;
    if (picker.BrowseDepartmentS(QString(), runtime().gDepartmentSource)) {
        txtReceivingDepartmentID->setText(picker.Code);
        txtReceivingDepartment->setText(picker.Description);
    } else {
        txtReceivingDepartmentID->clear();
        txtReceivingDepartment->clear();
    }
}

void frmAssetTransfer::pickSection() {
    clsAssetManager picker;
    // The current section ID and the receiving department ID go into the browse, so the department
    // should be chosen before the section.
    if (picker.BrowseSection(txtSectionID->text().trimmed(), runtime().gDepartmentSource,
                             txtReceivingDepartmentID->text().trimmed())) {
        txtSectionID->setText(picker.Code);
        txtSectionName->setText(picker.Description);
    } else {
        txtSectionID->clear();
        txtSectionName->clear();
    }
}

// ---- Save and prints ------------------------------------------------------------

void frmAssetTransfer::save() {
    // The checks run in this order and stop at the first failure, so with all three blank only the
    // missing department is reported. Text made only of whitespace counts as blank.
    const struct {
        QString value;
        const char* message;
    } checks[] = {{txtReceivingDepartmentID->text(), "No entry on Receiving Department."},
                  {txtRecipientID->text(), "No entry on Receiving Officer."},
                  {txtReason->toPlainText(), "No entry on Reason of Transfer."}};
    for (const auto& c : checks)
        if (c.value.trimmed().isEmpty()) {
            ui::critical(QString::fromLatin1(c.message), windowTitle(), this);
            return;
        }

    const RuntimeState& rt = runtime();
    AssetTransfers::Transfer t;
    t.propNum = propNum;
    // The source is read from the boxes, not from the opener's properties, so values refreshed by
    // takeStanding after a conflict are the ones posted.
    t.deptFrom = txtSourceDepartmentID->text();
    t.empFrom = txtSourceEmpID->text();
    t.deptTo = txtReceivingDepartmentID->text();
    t.empTo = txtRecipientID->text();
    t.sectionId = txtSectionID->text();
    t.transferDate = dtTransferDate->date();
    t.reason = txtReason->toPlainText();
    t.userId = rt.gEmployeeCode;
    t.today = today();
    t.asShown = true;
    AssetTransfers::PostResult result;
    try {
        result = AssetTransfers::postTransfer(connection(), t);
    } catch (const AssetChangedMeanwhile& changed) {
        // Told, with the asset, its history and the serial a save now stores
        // shown as they stand; a second Save transfers the asset from there.
        takeStanding(source(), changed.now);
        Load_TransferHistory();
        proposeSerial(this, txtSerial, AssetTransfers::kTable);
        ui::warning(changed.message(), windowTitle(), this);
        return;
    } catch (const std::exception& e) {
        // Nothing was stored: the entry stays for another try.
        ui::critical(errorText(e), windowTitle(), this);
        return;
    }
    // The asset is no longer in the register, so nothing was posted and the entry stays on screen.
    if (result.outcome == AssetTransfers::PostOutcome::AssetNotFound) {
        ui::critical(QStringLiteral("Asset not Found.") + QStringLiteral("\nProperty #: ") + propNum.trimmed(),
                     windowTitle(), this);
        return;
    }
    // The serial stored, which another workstation may have made differ
    // from the one proposed.
    txtSerial->setText(QString::number(result.serial));
    ui::information(QStringLiteral("Transaction Saved."), QStringLiteral("Asset Transfer"), this);
    // printForm reports its own failures and returns false, so this catch is left with errors from
    // formatting the date and writing the user log. The transfer is already stored at this point
    // either way.
    try {
        printForm(txtRecipientID->text().trimmed(), datetext::longDate(dtTransferDate->date()), txtSerial->text());
        SaveUserLog(QStringLiteral("Printed Asset Transfer : ") + txtSerial->text());
    } catch (const std::exception& e) {
        ui::critical(errorText(e), windowTitle(), this);
    }
    // The window closes after every successful save, even when printing or logging failed.
    close();
}

// The report parameters are positional: the upper-cased company name, the address, the officer,
// the date text, the property number as shown in lblPropNum, and the serial. Report errors are
// shown here, and the call returns false.
bool frmAssetTransfer::printForm(const QString& receivingOfficer, const QString& transferDate, const QString& serial) {
    const RuntimeState& rt = runtime();
    ReportPrint print;
    print.path = rt.gReportsPath + QStringLiteral("/AssetTransfer.rpt");
    print.parameters = {rt.gCompanyName.toUpper(), rt.gHospAddress, receivingOfficer, transferDate,
                        lblPropNum->text(), serial};
    print.showGroupTree = false;
    print.caption = QStringLiteral("Asset Transfer Form");
    try {
        return PrintReport(print);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), windowTitle(), this);
        return false;
    }
}

// A row below 1 counts as no selection, so every cell reads empty. A transfer date that cannot be
// parsed is passed as empty text; with no selection the form is still opened with an empty
// officer, date and serial.
void frmAssetTransfer::reprint() {
    const int row = gridHist->Row();
    const auto cell = [&](int column) { return row >= 1 ? gridHist->CellText(row, column) : QString(); };
    const QString serial = cell(ColSerial);
    const QDate day = datetext::parseDate(cell(ColTransferDate));
    printForm(cell(ColReceivingOfficerCode), day.isValid() ? datetext::longDate(day) : QString(), serial);
    try {
        SaveUserLog(QStringLiteral("Re-printed Asset Transfer : ") + serial);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), windowTitle(), this);
    }
}

// Does nothing when no row is selected or its serial is blank. The question defaults to No, so
// pressing Enter keeps the transfer.
void frmAssetTransfer::cancelTransfer() {
    const int row = gridHist->Row();
    const QString serial = row >= 1 ? gridHist->CellText(row, ColSerial).trimmed() : QString();
    if (serial.isEmpty()) return;
    if (!ui::questionDefaultNo(QStringLiteral("This will delete the item transfer transaction?\r\nSERIAL NUM: ") + serial,
                               ui::kAppTitle, ui::Icon::Critical, this))
        return;
    AssetTransfers::CancelResult result;
    try {
        // A serial that is not a number converts to 0, which cancelTransfer then receives as it
        // is.
        result = AssetTransfers::cancelTransfer(connection(), serial.toLongLong(), runtime().gEmployeeCode);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    // Any outcome other than Cancelled becomes a warning built by cancelRefusal. In both cases the
    // history grid keeps its rows until Refresh reloads it.
    if (result.outcome != AssetTransfers::CancelOutcome::Cancelled) {
        ui::warning(AssetTransfers::cancelRefusal(serial.toLongLong(), result), ui::kAppTitle, this);
        return;
    }
    ui::information(QStringLiteral("Cancelled."), ui::kAppTitle, this);
}

// Prints the whole history of this property number through the shared helper, which is given the
// report file, caption and log prefix.
void frmAssetTransfer::printHistory() {
    asset_window::printHistory(this, QStringLiteral("/AssetTransferHistory.rpt"), QStringLiteral("Asset Transfer History"),
                               QStringLiteral("Printed Asset Transfer History : Prop# "), propNum);
}

}  // namespace fa
