/*
 * Records one repair of a single asset (propNum) and shows the asset's repair history. On first
 * show the window loads everything once: the source department and officer, a proposed control
 * serial, and the history from spFA_Load_AssetRepairHistory. Save checks the receiving party and
 * the findings, then posts through AssetRepairs::postRepair together with m_seen, the source state
 * read when the window opened. If the asset changed in the meantime, the window shows the values
 * as they now stand and waits for a second Save. After a successful post it prints the form,
 * writes the audit line and closes. Reprint and Print History work from the history grid.
 */
#include "register/frmAssetRepair.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "register/AssetRepairs.h"
#include "register/AssetWindowParts.h"
#include "services/WindowParts.h"
#include "services/clsAssetManager.h"

namespace fa {

REGISTER_WINDOW(frmAssetRepair);

using parts::named;
using namespace asset_window;

// The flags give a title bar with a system menu and a close button only; without
// Qt::WindowMinMaxButtonsHint there are no minimise or maximise buttons.
frmAssetRepair::frmAssetRepair(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAssetRepair"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);
    // Every control exists from here on, which showEvent and the slots rely on.
    buildLayout();
}

// Widgets and sub-layouts are parented through the layouts to this dialog, so the dialog owns and
// deletes them.
void frmAssetRepair::buildLayout() {
    auto* root = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    fillHeading(header, QStringLiteral("Asset Repair"), Label4, lblPropNum);
    root->addLayout(header);

    root->addWidget(sourceGroup(QStringLiteral("Department"), QStringLiteral("Officer"),
                                {txtSourceDepartmentID, txtSourceDepartment, txtSourceEmpID, txtSourceEmp}));

    FraRepairDetailsEntry = named(new QGroupBox(QStringLiteral("Repair Details Entry")), "FraRepairDetailsEntry");
    auto* entry = new QGridLayout(FraRepairDetailsEntry);
    txtSerial = filledBox("txtSerial");
    dtTransferDate = parts::dateBox("dtTransferDate");
    entry->addWidget(new QLabel(QStringLiteral("Control #")), 0, 0);
    entry->addWidget(txtSerial, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Date Posted:")), 0, 2);
    entry->addWidget(dtTransferDate, 0, 3);
    // The object names index the repair type as 0 for In House and 1 for Job Order. In House
    // starts checked, which matches Label6's starting text.
    optInHouse = named(new QRadioButton(QStringLiteral("In House")), "optRepairType0");
    optJobOrder = named(new QRadioButton(QStringLiteral("Job Order (Outside)")), "optRepairType1");
    optInHouse->setChecked(true);
    auto* types = new QHBoxLayout;
    types->addWidget(optInHouse);
    types->addWidget(optJobOrder);
    types->addStretch(1);
    entry->addWidget(new QLabel(QStringLiteral("Repair Type:")), 1, 0);
    entry->addLayout(types, 1, 1, 1, 3);
    Label6 = named(new QLabel(QStringLiteral("Receiving Dept.:")), "Label6");
    txtReceivingDepartmentID = filledBox("txtReceivingDepartmentID");
    txtReceivingDepartment = filledBox("txtReceivingDepartment");
    cmdReceivingDepartment = browseButton("cmdReceivingDepartment", true);
    entry->addWidget(Label6, 2, 0);
    entry->addWidget(txtReceivingDepartmentID, 2, 1);
    auto* nameAndButton = new QHBoxLayout;
    nameAndButton->addWidget(txtReceivingDepartment, 1);
    nameAndButton->addWidget(cmdReceivingDepartment);
    entry->addLayout(nameAndButton, 2, 2, 1, 2);
    txtReason = named(new QPlainTextEdit, "txtReason");
    txtReason->setMaximumHeight(60);
    txtRemarks = named(new QPlainTextEdit, "txtRemarks");
    txtRemarks->setMaximumHeight(60);
    entry->addWidget(new QLabel(QStringLiteral("Repairing Findings:")), 3, 0, Qt::AlignTop);
    entry->addWidget(txtReason, 3, 1, 1, 3);
    entry->addWidget(new QLabel(QStringLiteral("Repairing Remarks:")), 4, 0, Qt::AlignTop);
    entry->addWidget(txtRemarks, 4, 1, 1, 3);
    cmdSave = named(new QPushButton(QStringLiteral("Save && Print")), "cmdSave");
    cmdReset = named(new QPushButton(QStringLiteral("Reset")), "cmdReset");
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch(1);
    entryButtons->addWidget(cmdSave);
    entryButtons->addWidget(cmdReset);
    entry->addLayout(entryButtons, 5, 0, 1, 4);
    entry->setColumnStretch(2, 1);
    root->addWidget(FraRepairDetailsEntry);

    auto* history = named(new QGroupBox(QStringLiteral("Asset Repair History")), "fraHistory");
    auto* hl = new QVBoxLayout(history);
    gridHist = named(new ui::EntryGrid, "gridHist");
    gridHist->setMinimumHeight(160);
    hl->addWidget(gridHist);
    auto* historyButtons = new QHBoxLayout;
    cmdPrintHistory = named(new QPushButton(QStringLiteral("Print History")), "cmdPrintHistory");
    cmdRefresh = named(new QPushButton(QStringLiteral("Refresh")), "cmdRefresh");
    cmdPrint = named(new QPushButton(QStringLiteral("Reprint")), "cmdPrint");
    historyButtons->addStretch(1);
    for (QPushButton* b : {cmdPrintHistory, cmdRefresh, cmdPrint}) historyButtons->addWidget(b);
    hl->addLayout(historyButtons);
    root->addWidget(history, 1);

    cmdClose = named(new QPushButton(QStringLiteral("Exit")), "cmdClose");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    root->addLayout(bottom);
    resize(900, 660);

    // Label6 follows the repair type, and pickRepairer reads the same radio button to choose
    // between a department list and a supplier list.
    connect(optInHouse, &QRadioButton::clicked, this, [this] { Label6->setText(QStringLiteral("Receiving Dept.")); });
    connect(optJobOrder, &QRadioButton::clicked, this, [this] { Label6->setText(QStringLiteral("Repairing Vendor")); });
    connect(cmdReceivingDepartment, &QPushButton::clicked, this, &frmAssetRepair::pickRepairer);
    connect(cmdSave, &QPushButton::clicked, this, &frmAssetRepair::save);
    connect(cmdReset, &QPushButton::clicked, this, &frmAssetRepair::ResetEntry);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmAssetRepair::Load_RepairHistory);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAssetRepair::reprint);
    connect(cmdPrintHistory, &QPushButton::clicked, this, &frmAssetRepair::printHistory);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// Bundles the source IDs and names with the four boxes that show them. m_seen is passed by
// address; save later sends it as repair.seen.
asset_window::WindowSource frmAssetRepair::source() {
    return {DeptId, dept, EmpID, Emp, {txtSourceDepartmentID, txtSourceDepartment, txtSourceEmpID, txtSourceEmp},
            &m_seen};
}

// m_loaded makes loading happen on the first show only, so hiding and showing again keeps whatever
// has been typed.
void frmAssetRepair::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    centreOnScreen(this);
    setWindowTitle(ItemName);
    // The grid columns must exist before Load_RepairHistory fills rows into them.
    Initialize_Grid();
    ResetEntry();
    lblPropNum->setText(propNum);
    // A database that cannot be read is told by the serial's proposal.
    openSource(source(), propNum);
    // Remarks is set after ResetEntry, which never clears txtRemarks, so the text stays through
    // later resets too.
    txtRemarks->setPlainText(Remarks);
    // Without CanRepair the entry group is disabled, so Save and Reset cannot be reached; the
    // history buttons stay usable.
    if (!CanRepair) FraRepairDetailsEntry->setEnabled(false);
    Load_RepairHistory();
}

void frmAssetRepair::Initialize_Grid() {
    // Columns with zero width still hold their values; for example, reprint reads a row's serial
    // from ColSerial, which fillGridRows fills from the "Serial" field.
    static const GridColumn columns[ColumnCount] = {{"", 100},
                              {"Property #", 1000},
                              {"Item Name", 2500},
                              {"Source Dept.", 1500},
                              {"Previous Officer", 1500},
                              {"Trans num", 0},
                              {"Transfer Date", 1500},
                              {"Reason", 0},
                              {"User Remarks", 2500},
                              {"Transaction Date", 1500},
                              {"Transacted by", 1500},
                              {"", -1}};
    setGridColumns(gridHist, columns, ColumnCount);
}

// Clears only the receiving party and the findings. The repair type and remarks stay as they are,
// the date goes back to today and a fresh serial is proposed.
void frmAssetRepair::ResetEntry() {
    dtTransferDate->setDate(today());
    proposeSerial(this, txtSerial, AssetRepairs::kTable);
    txtReceivingDepartmentID->clear();
    txtReceivingDepartment->clear();
    txtReason->clear();
}

// On a failed call the error is shown and the grid is left unchanged. An empty result also returns
// without touching the grid, so rows from an earlier load stay.
void frmAssetRepair::Load_RepairHistory() {
    RowSet rows;
    try {
        rows = connection().call(QStringLiteral("spFA_Load_AssetRepairHistory"), {propNum.trimmed()});
    } catch (const std::exception& e) {
        ui::critical(errorText(e), windowTitle(), this);
        return;
    }
    if (rows.isEmpty()) return;
    // The boolean is set only for the two date fields, TransferDate and Transdate.
    fillGridRows(gridHist, rows, {{ColPropNum, "propNum", false},       {ColItemName, "item", false},
                  {ColSourceDept, "deptFrom", false},   {ColPreviousOfficer, "Empfrom", false},
                  {ColTransNum, "MRNum", false},        {ColTransferDate, "TransferDate", true},
                  {ColReason, "REASON", false},         {ColRemarks, "Remarks", false},
                  {ColTransactionDate, "Transdate", true}, {ColTransactedBy, "UserID", false},
                  {ColSerial, "Serial", false}});
}

// In House browses departments from gDepartmentSource; Job Order browses suppliers from
// gSupplierSource.
void frmAssetRepair::pickRepairer() {
    clsAssetManager picker;
    const RuntimeState& rt = runtime();
    bool chosen = false;
    try {
        chosen = optInHouse->isChecked() ? picker.BrowseDepartmentS(QString(), rt.gDepartmentSource)
                                         : picker.BrowseSupplier(QString(), rt.gSupplierSource);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), windowTitle(), this);
    }
    // A cancelled pick or a thrown error leaves chosen false, so both boxes are cleared and no
    // earlier repairer is left behind.
    txtReceivingDepartmentID->setText(chosen ? picker.Code : QString());
    txtReceivingDepartment->setText(chosen ? picker.Description : QString());
}

void frmAssetRepair::save() {
    const struct {
        QString value;
        const char* message;
    } checks[] = {{txtReceivingDepartmentID->text(), "No entry on Recieving Department."},
                  {txtReason->toPlainText(), "No entry on Reason of Transfer."}};
    // Checks run in order and only the first failure is reported. Text made only of spaces counts
    // as empty, so a findings box holding "  " stops the save.
    for (const auto& c : checks)
        if (c.value.trimmed().isEmpty()) {
            ui::critical(QString::fromLatin1(c.message), windowTitle(), this);
            return;
        }

    AssetRepairs::Repair repair;
    repair.propNum = propNum;
    repair.deptFrom = txtSourceDepartmentID->text();
    repair.empFrom = txtSourceEmpID->text();
    repair.type = optInHouse->isChecked() ? AssetRepairs::RepairType::InHouse : AssetRepairs::RepairType::JobOrder;
    // Only the code is stored; the name in txtReceivingDepartment is for display.
    repair.repairedBy = txtReceivingDepartmentID->text();
    repair.postedDate = dtTransferDate->date();
    repair.findings = txtReason->toPlainText();
    repair.remarks = txtRemarks->toPlainText();
    repair.userId = runtime().gEmployeeCode;
    repair.today = today();
    repair.seen = m_seen;
    qint64 serial = 0;
    try {
        // Returns the serial actually stored.
        serial = AssetRepairs::postRepair(connection(), repair);
    } catch (const AssetChangedMeanwhile& changed) {
        // Told, with the asset, its history and the serial a save now stores
        // shown as they stand; a second Save posts the repair from there.
        takeStanding(source(), changed.now);
        // The history and the serial proposal are refreshed so that the next Save starts from what
        // is now in the register.
        Load_RepairHistory();
        proposeSerial(this, txtSerial, AssetRepairs::kTable);
        ui::warning(changed.message(), windowTitle(), this);
        return;
    } catch (const std::exception& e) {
        // Nothing was stored: the entry stays for another try.
        ui::critical(QStringLiteral("Error in saving asset repair details.") + QStringLiteral(" - ") + errorText(e),
                     windowTitle(), this);
        return;
    }
    // The serial stored, which another workstation may have made differ
    // from the one proposed.
    txtSerial->setText(QString::number(serial));
    ui::information(QStringLiteral("Transaction Saved."), windowTitle(), this);
    // The repair stands from here on: a failed print or audit line is told
    // as such, and the window closes as after a print.
    try {
        // printForm catches its own errors and returns false, so this catch covers SaveUserLog.
        // The log line is written even when printing returns false.
        printForm(txtSerial->text());
        SaveUserLog(QStringLiteral("Printed Asset Repair : ") + txtSerial->text());
    } catch (const std::exception& e) {
        ui::critical(errorText(e), windowTitle(), this);
    }
    // The window closes after a successful post whether printing and logging worked or not.
    close();
}

// Report parameters, in order: company name in upper case, hospital address, the property number
// from lblPropNum, and the serial. The result is PrintReport's, or false after an error has been
// shown.
bool frmAssetRepair::printForm(const QString& serial) {
    const RuntimeState& rt = runtime();
    ReportPrint print;
    print.path = rt.gReportsPath + QStringLiteral("/AssetRepair.rpt");
    print.parameters = {rt.gCompanyName.toUpper(), rt.gHospAddress, lblPropNum->text().trimmed(), serial};
    print.showGroupTree = false;
    print.caption = QStringLiteral("Asset Repair Form");
    try {
        return PrintReport(print);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), windowTitle(), this);
        return false;
    }
}

void frmAssetRepair::reprint() {
    // A row number below 1 gives an empty serial, and the report and log line are still produced
    // with that empty serial.
    const int row = gridHist->Row();
    const QString serial = row >= 1 ? gridHist->CellText(row, ColSerial) : QString();
    printForm(serial);
    try {
        SaveUserLog(QStringLiteral("Re-printed Asset Repair : ") + serial);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), windowTitle(), this);
    }
}

// Hands the report file, caption, log prefix and property number to the shared history printer.
void frmAssetRepair::printHistory() {
    asset_window::printHistory(this, QStringLiteral("/AssetRepairHistory.rpt"), QStringLiteral("Asset Repair History"),
                               QStringLiteral("Printed Asset Repair History : Prop# "), propNum);
}

}  // namespace fa
