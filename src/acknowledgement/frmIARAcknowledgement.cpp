/*
 * Lists receiving reports for the transaction date, optionally narrowed by receiving number,
 * department and supplier, and posts the chosen one into the register. The search boxes feed an
 * inventory_receipts::Filter in LoadRRList, which fills grdIARList after InitGrid has rebuilt its
 * columns. The constructor, the Search button and every post run InitGrid and then LoadRRList, so
 * each list starts from an empty grid. Post takes the receiving number from the selected row,
 * passes it to inventory_receipts::postReport with the run's transaction date, and reports each
 * failed unit through a callback.
 */
#include "acknowledgement/frmIARAcknowledgement.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "acknowledgement/AssetRegister.h"
#include "acknowledgement/InventoryReceipts.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"
#include "services/WindowParts.h"

namespace fa {

namespace {

using parts::named;

// Both browse buttons of the search box come from this one call to parts::lookUpButton, with 32
// passed unchanged.
QPushButton* dots(const char* name) { return parts::lookUpButton(name, 32); }

// The row's transaction date and time: the server's as read at start-up,
// else the server's now.
QString transDateOfRun(Database& db) {
    // gServerDateTime must match the exact pattern MM/dd/yyyy HH:mm:ss. An empty or differently
    // shaped string gives an invalid QDateTime, and the code then falls back to a fresh
    // db.serverNow() instead of the start-up value.
    const QDateTime read = QDateTime::fromString(runtime().gServerDateTime, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    return read.isValid() ? datetext::toStored(read) : db.serverNow();
}

}  // namespace

frmIARAcknowledgement::frmIARAcknowledgement(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIARAcknowledgement"));
    setWindowTitle(QStringLiteral("IAR Acknowledgement"));
    // Fixed-size dialog with a title and a close button only, with no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);

    auto* banner = new QGroupBox;
    banner->setStyleSheet(QStringLiteral("QGroupBox { background-color: #004000; }"));
    lblTitle = named(new QLabel(QStringLiteral("ACKNOWLEDGEMENT : INSPECTION & ACCEPTANCE REPORT")), "lblTitle");
    lblTitle->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    (new QHBoxLayout(banner))->addWidget(lblTitle);

    auto* search = new QGroupBox(QStringLiteral("SEARCH ENTRY"));
    dtpTransDate = named(new QDateEdit(QDate::currentDate()), "dtpTransDate");
    dtpTransDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpTransDate->setCalendarPopup(true);
    txtRRNumber = named(new QLineEdit, "txtRRNumber");
    txtDeptId = named(new QLineEdit, "txtDeptId");
    cmdSearchDepartment = dots("cmdSearchDepartment");
    txtDeptDescription = named(new QLineEdit, "txtDeptDescription");
    txtDeptDescription->setReadOnly(true);
    txtSupllierId = named(new QLineEdit, "txtSupllierId");
    cmdSupplierSearch = dots("cmdSupplierSearch");
    txtSupplierDescription = named(new QLineEdit, "txtSupplierDescription");
    txtSupplierDescription->setReadOnly(true);
    cmdSearchRRList = named(new QPushButton(QStringLiteral("&Search")), "cmdSearchRRList");
    auto* fields = new QGridLayout(search);
    fields->addWidget(new QLabel(QStringLiteral("Trans. Date :")), 0, 0);
    fields->addWidget(dtpTransDate, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Receiving # :")), 1, 0);
    fields->addWidget(txtRRNumber, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Department :")), 2, 0);
    fields->addWidget(txtDeptId, 2, 1);
    fields->addWidget(cmdSearchDepartment, 2, 2);
    fields->addWidget(txtDeptDescription, 2, 3);
    fields->addWidget(new QLabel(QStringLiteral("Supplier :")), 3, 0);
    fields->addWidget(txtSupllierId, 3, 1);
    fields->addWidget(cmdSupplierSearch, 3, 2);
    fields->addWidget(txtSupplierDescription, 3, 3);
    fields->addWidget(cmdSearchRRList, 4, 3, Qt::AlignRight);
    fields->setColumnStretch(3, 1);

    grdIARList = named(new ui::EntryGrid, "grdIARList");
    grdIARList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdPost = named(new QPushButton(QStringLiteral("&Post")), "cmdPost");
    cmdClose = named(new QPushButton(QStringLiteral("&Close")), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPost);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(search);
    layout->addWidget(grdIARList, 1);
    layout->addLayout(buttons);
    resize(780, 520);

    // InitGrid runs before each load, so no cell of the previous, possibly longer, list survives
    // the new search.
    connect(cmdSearchRRList, &QPushButton::clicked, this, [this] {
        InitGrid();
        LoadRRList();
    });
    // Post and Close share cmdAction_Click and are told apart by index: 1 closes, anything else
    // posts.
    connect(cmdPost, &QPushButton::clicked, this, [this] { cmdAction_Click(0); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdAction_Click(1); });
    connect(cmdSearchDepartment, &QPushButton::clicked, this, &frmIARAcknowledgement::cmdSearchDepartment_Click);
    connect(cmdSupplierSearch, &QPushButton::clicked, this, &frmIARAcknowledgement::cmdSupplierSearch_Click);

    // The day's reports, with the boxes empty.
    InitGrid();
    LoadRRList();
}

void frmIARAcknowledgement::InitGrid() {
    grdIARList->ClearGrid();
    // Six captions, the first one blank: that column holds the row counter that LoadRRList writes.
    grdIARList->setFormatString(QStringLiteral("<|<RR Number|<Trans. Date|<PO Number|<Department|<Supplier"));
    grdIARList->setCols(6);
    grdIARList->setRows(2);
    const int widths[] = {300, 1100, 2000, 1800, 3000, 3300};
    for (int c = 0; c < 6; ++c) grdIARList->setColWidth(c, widths[c]);
    // Row 0 is the header. With two rows, row 1 is the empty row, so Post on an empty list reads a
    // blank number and does nothing.
    grdIARList->setRow(1);
}

void frmIARAcknowledgement::LoadRRList() {
    inventory_receipts::Filter filter;
    filter.transDate = dtpTransDate->date();
    filter.rrNumber = txtRRNumber->text();
    filter.deptId = txtDeptId->text();
    filter.supplierId = txtSupllierId->text();
    RowSet rows;
    try {
        // If the query throws, its text is shown and the grid stays as InitGrid left it, with only
        // the empty row.
        rows = inventory_receipts::reportList(connection(), filter);
    } catch (const std::exception& e) {
        ui::message(errorText(e), windowTitle(), ui::Icon::Critical);
        return;
    }
    // The list always ends in one empty row.
    grdIARList->setRows(rows.size() + 2);
    for (int i = 0; i < rows.size(); ++i) {
        // Data starts at row 1 below the header. For example, three results give 5 grid rows: the
        // header, rows 1 to 3, and the empty row 4.
        const int r = i + 1;
        // Column 0 shows the 1-based position in the list, not a stored value.
        grdIARList->setCellText(r, 0, QString::number(r));
        grdIARList->setCellText(r, 1, rows.text(i, QStringLiteral("RRNumber")));
        grdIARList->setCellText(r, 2, asset_register::shownDate(rows.value(i, QStringLiteral("TransDate"))));
        grdIARList->setCellText(r, 3, rows.text(i, QStringLiteral("PONumber")));
        grdIARList->setCellText(r, 4, rows.text(i, QStringLiteral("Location")));
        grdIARList->setCellText(r, 5, rows.text(i, QStringLiteral("SupplierName")));
    }
    grdIARList->setRow(1);
}

void frmIARAcknowledgement::cmdAction_Click(int index) {
    if (index == 1) {
        close();
        return;
    }
    // The receiving number is the current row's column 1, trimmed. The trailing empty row or a
    // blank cell makes Post return without touching the database.
    const QString report = grdIARList->CellText(grdIARList->Row(), 1).trimmed();
    if (report.isEmpty()) return;
    Database& db = connection();
    inventory_receipts::PostOutcome out;
    try {
        // The callback receives each failed unit with its result. A missing account code gets one
        // message naming the item id; any other outcome shows the error text and then a contact
        // message.
        out = inventory_receipts::postReport(
            db, report, transDateOfRun(db),
            [this](const inventory_receipts::Unit& unit, const inventory_receipts::UnitResult& r) {
                if (r.outcome == inventory_receipts::Outcome::NoAccountCode) {
                    ui::message(QStringLiteral("Account code not found.Item:") + unit.itemId);
                } else {
                    ui::message(r.error);
                    ui::message(QStringLiteral("Please contact EDP for assistance."), windowTitle(), ui::Icon::Critical);
                }
            });
    } catch (const std::exception& e) {
        // An exception leaves without reloading, so the list still shows what it showed before the
        // post.
        ui::message(errorText(e), windowTitle(), ui::Icon::Critical);
        return;
    }
    // Another workstation held the register past the lock wait, or the
    // connection went: one message for the post, which stopped there.
    if (out.stopped)
        ui::message(inventory_receipts::stoppedPostText(out.error), windowTitle(), ui::Icon::Critical);
    // The list is reloaded whether the post finished or stopped, so it reflects what the register
    // now holds.
    InitGrid();
    LoadRRList();
}

void frmIARAcknowledgement::cmdSearchDepartment_Click() {
    clsAssetManager picker;
    // The typed id, trimmed, and the department source from runtime state go to the picker. On
    // success its Code and Description fill the pair and focus moves to the supplier id.
    if (picker.BrowseDepartmentS(txtDeptId->text().trimmed(), runtime().gDepartmentSource)) {
        txtDeptId->setText(picker.Code);
        txtDeptDescription->setText(picker.Description);
        txtSupllierId->setFocus();
    } else {
        // A failed or cancelled browse empties both boxes, so no id is left paired with a
        // description that does not belong to it.
        txtDeptId->clear();
        txtDeptDescription->clear();
        txtDeptId->setFocus();
    }
}

void frmIARAcknowledgement::cmdSupplierSearch_Click() {
    clsAssetManager picker;
    // Same pattern as the department browse, using the supplier source. On success focus goes to
    // Search, ready to run the filter.
    if (picker.BrowseSupplier(txtSupllierId->text().trimmed(), runtime().gSupplierSource)) {
        txtSupplierDescription->setText(picker.Description);
        txtSupllierId->setText(picker.Code);
        cmdSearchRRList->setFocus();
    } else {
        // A failed or cancelled browse empties the supplier pair; focus stays where it was.
        txtSupllierId->clear();
        txtSupplierDescription->clear();
    }
}

}  // namespace fa
