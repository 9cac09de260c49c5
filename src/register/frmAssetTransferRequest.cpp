/*
 * Builds and drives the transfer request dialog. It enters new requests unless Trans holds
 * something other than empty or "NEW"; in that case it opens the stored request whose serial the
 * opener set. A new entry starts in pickAsset, which browses the user's or the department's assets
 * and fills the department, officer and item boxes from the chosen property number, and addRequest
 * stores it through AssetTransfers::saveRequest. The grid lists the active requests, per user when
 * byEmployee holds and otherwise per the department text in lblPropNum, and cancelRequest
 * withdraws the selected one. m_newMode is fixed on first show and decides whether a save draws a
 * new serial and resets the entry.
 */
#include "register/frmAssetTransferRequest.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "register/AssetTransfers.h"
#include "register/AssetWindowParts.h"
#include "services/WindowParts.h"
#include "services/clsAssetManager.h"

namespace fa {

REGISTER_WINDOW(frmAssetTransferRequest);

using parts::named;
using namespace asset_window;

namespace {

// Serves as the fixed window title and as the title of every message this window shows.
const QString kCaption = QStringLiteral("Asset Transfer Request Entry");

// This window's browse buttons stay disabled: the pick list fills the boxes.
QPushButton* browseButton(const char* name) { return asset_window::browseButton(name, false); }

// Users whose first right code is "F" work with the assets in their own
// charge; everyone else with their department's.
bool byEmployee() { return runtime().gRightCode1 == QLatin1String("F"); }

}  // namespace

// The title is set here and never changed, unlike the transfer window, which takes its title from
// the item name.
frmAssetTransferRequest::frmAssetTransferRequest(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAssetTransferRequest"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);
    buildLayout();
}

void frmAssetTransferRequest::buildLayout() {
    auto* root = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    fillHeading(header, QStringLiteral("Asset Transfer Request"), Label4, lblPropNum);
    root->addLayout(header);

    auto* g = new QGridLayout;
    txtSerial = filledBox("txtSerial");
    txtPropNum = filledBox("txtPropNum");
    cmdBrowsePropNum = browseButton("cmdBrowsePropNum");
    txtItemID = filledBox("txtItemID");
    txtItemIDDesc = filledBox("txtItemIDDesc");
    txtEmpID = filledBox("txtEmpID");
    txtEmpIDDesc = filledBox("txtEmpIDDesc");
    txtDeptID = filledBox("txtDeptID");
    txtDeptIDDesc = filledBox("txtDeptIDDesc");
    dtRequestDate = parts::dateBox("dtRequestDate");
    dtTransferDate = parts::dateBox("dtTransferDate");
    g->addWidget(new QLabel(QStringLiteral("Control #")), 0, 0);
    g->addWidget(txtSerial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Request Date")), 0, 2);
    g->addWidget(dtRequestDate, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Property Number")), 1, 0);
    auto* prop = new QHBoxLayout;
    prop->addWidget(txtPropNum, 1);
    prop->addWidget(cmdBrowsePropNum);
    g->addLayout(prop, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Transfer Date")), 1, 2);
    g->addWidget(dtTransferDate, 1, 3);
    // The three browse buttons are created in place and never connected, so pickAsset alone fills
    // these boxes.
    const int row = addLookupRows(g, 2,
                                  {{"Item", txtItemID, txtItemIDDesc, browseButton("cmdBrowseItem")},
                                   {"Officer", txtEmpID, txtEmpIDDesc, browseButton("cmdBrowseEmp")},
                                   {"Department", txtDeptID, txtDeptIDDesc, browseButton("cmdBrowseDept")}});
    txtRemarks = addTextRow(g, row, "txtRemarks", QStringLiteral("Reason"));
    g->setColumnStretch(2, 1);
    root->addLayout(g);

    addRequestList(root, QStringLiteral("Active Transfer Request"), gridHist);
    addRequestButtons(root, QStringLiteral("Add Request"), {cmdNew, cmdSave, cmdReset, cmdCancel, cmdRefresh, cmdClose});
    resize(820, 600);

    // New and the property browse button do the same thing: both start pickAsset.
    connect(cmdNew, &QPushButton::clicked, this, &frmAssetTransferRequest::pickAsset);
    connect(cmdBrowsePropNum, &QPushButton::clicked, this, &frmAssetTransferRequest::pickAsset);
    connect(cmdSave, &QPushButton::clicked, this, &frmAssetTransferRequest::addRequest);
    connect(cmdReset, &QPushButton::clicked, this, &frmAssetTransferRequest::ResetEntry);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAssetTransferRequest::cancelRequest);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmAssetTransferRequest::Load_ActiveRequests);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// The comparison is case-sensitive, so "NEW" or empty gives new mode while "new" or any other text
// opens the stored request named by Serial.
bool frmAssetTransferRequest::isNewRequestMode() const {
    return Trans.isEmpty() || Trans == QLatin1String("NEW");
}

void frmAssetTransferRequest::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    centreOnScreen(this);
    // The mode is decided once on first show, so a later change to Trans has no effect on this
    // window.
    m_newMode = isNewRequestMode();
    const QString employee = runtime().gEmployeeCode.trimmed();
    if (m_newMode) {
        clsAssetManager department;
        try {
            // A failed search is reported, and the heading is then set from whatever the object
            // holds.
            department.SearchDept_byEmp(employee);
        } catch (const std::exception& e) {
            ui::critical(errorText(e), kCaption, this);
        }
        Label4->setText(QStringLiteral("Asset Transfer Request - ") + department.Code.trimmed());
        // lblPropNum holds the user's department description here, and Load_ActiveRequests passes
        // this text as the key of the per-department list.
        lblPropNum->setText(department.Description);
        Initialize_Grid();
        ResetEntry();
        dtRequestDate->setDate(today());
        dtTransferDate->setDate(today());
    } else {
        Initialize_Grid();
        // Load_Request returns false only on a database error, so the entry buttons are locked
        // whenever the load ran, even when no row came back.
        if (Load_Request(Serial)) {
            cmdNew->setEnabled(false);
            cmdBrowsePropNum->setEnabled(false);
            cmdReset->setEnabled(false);
        }
        // Without a stored request there is nothing this mode could save.
        cmdSave->setEnabled(!txtSerial->text().trimmed().isEmpty());
    }
    // The list loads in both modes after the heading label is set, because the per-department
    // query reads it.
    Load_ActiveRequests();
}

void frmAssetTransferRequest::Initialize_Grid() {
    static const GridColumn columns[ColumnCount] = {{"", 100},           {"Property #", 1000},         {"Item ID", 0}, {"Item Name", 2500},
                              {"Source Dept.", 2500}, {"Accountable Officer", 2500}, {"", -1}};
    setGridColumns(gridHist, columns, ColumnCount);
}

// Returns an empty text after reporting the error, so a failed proposal leaves the Control # box
// blank.
QString frmAssetTransferRequest::proposedSerial() {
    try {
        return QString::number(AssetTransfers::proposedSerial(connection(), AssetTransfers::kTable));
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
        return {};
    }
}

// The request date is not touched here. The first show sets it, and after a save it keeps its
// value.
void frmAssetTransferRequest::ResetEntry() {
    dtTransferDate->setDate(today());
    txtSerial->setText(proposedSerial());
    txtRemarks->clear();
    for (QLineEdit* box : {txtPropNum, txtDeptID, txtDeptIDDesc, txtEmpID, txtEmpIDDesc, txtItemID, txtItemIDDesc})
        box->clear();
}

// No row leaves every box as it was and still returns true, so txtSerial stays blank and showEvent
// disables Save. Any exception is swallowed and gives false, which leaves the entry buttons
// enabled.
bool frmAssetTransferRequest::Load_Request(const QString& serial) {
    try {
        const RowSet rows = connection().call(QStringLiteral("spFA_Load_AssetTransfer"), {serial.trimmed()});
        if (rows.isEmpty()) return true;
        showRequest(rows, {txtPropNum, lblPropNum, txtSerial, txtItemID, txtItemIDDesc, txtEmpID, txtEmpIDDesc, txtDeptID,
                           txtDeptIDDesc, txtRemarks});
        const QDate day = datetext::parseDate(rows.text(0, QStringLiteral("TransferDate")));
        // A transfer date that cannot be parsed leaves the date box on its previous value.
        if (day.isValid()) dtTransferDate->setDate(day);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void frmAssetTransferRequest::Load_ActiveRequests() {
    RowSet rows;
    try {
        // byEmployee is read on every load. The per-user list is keyed by the employee code, the
        // per-department list by the label text.
        rows = byEmployee() ? connection().call(QStringLiteral("spFA_LoadTransferRequest_perUser"),
                                                {runtime().gEmployeeCode.trimmed()})
                            : connection().call(QStringLiteral("spFA_LoadTransferRequest_perDept"),
                                                {lblPropNum->text().trimmed()});
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
        return;
    }
    // An empty result clears the grid's rows, so a request cancelled elsewhere disappears on
    // Refresh.
    if (rows.isEmpty()) {
        gridHist->ClearGrid();
        return;
    }
    fillGridRows(gridHist, rows,
                 {{ColPropNum, "propNum"},
                  {ColItemId, "ItemID"},
                  {ColItem, "item"},
                  {ColSourceDept, "department"},
                  {ColOfficer, "EmpName"},
                  {ColSerial, "Serial"}});
}

void frmAssetTransferRequest::pickAsset() {
    const QString employee = runtime().gEmployeeCode.trimmed();
    try {
        // The user's own department code is looked up first because the per-department browse
        // needs it; the per-user browse ignores it.
        clsAssetManager own;
        own.SearchDept_byEmp(employee);
        clsAssetManager picker;
        const bool chosen = byEmployee() ? picker.BrowseTransferUserId(QString(), employee)
                                         : picker.BrowseTransferDept(QString(), own.Code);
        // A cancelled browse clears only the property number. The department, officer and item
        // boxes keep what an earlier pick put there.
        if (!chosen) {
            txtPropNum->clear();
            return;
        }
        txtPropNum->setText(picker.Code);
        const QString prop = txtPropNum->text().trimmed();
        const struct {
            bool (clsAssetManager::*find)(const QString&);
            QLineEdit* code;
            QLineEdit* name;
        } lookups[] = {{nullptr, txtDeptID, txtDeptIDDesc},
                       {&clsAssetManager::SearchAM_Emp, txtEmpID, txtEmpIDDesc},
                       {&clsAssetManager::SearchAM_Item, txtItemID, txtItemIDDesc}};
        for (const auto& l : lookups) {
            clsAssetManager am;
            const bool found = l.find ? (am.*l.find)(prop) : am.SearchAM_Dept(prop, runtime().gDepartmentSource);
            // A lookup that finds nothing blanks both boxes of its row, so no stale code sits next
            // to a new property number.
            l.code->setText(found ? am.Code : QString());
            l.name->setText(found ? am.Description : QString());
        }
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
        return;
    }
    txtRemarks->setFocus();
}

void frmAssetTransferRequest::addRequest() {
    AssetTransfers::Request request;
    // A new request draws its serial when it is stored; a loaded one keeps its own.
    if (!m_newMode) {
        request.serial = txtSerial->text().trimmed().toLongLong();
        if (request.serial <= 0) return;
    }
    request.propNum = txtPropNum->text();
    request.deptFrom = txtDeptID->text();
    request.empFrom = txtEmpID->text();
    request.reason = txtRemarks->toPlainText();
    AssetTransfers::RequestResult result;
    try {
        result = AssetTransfers::saveRequest(connection(), request);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
        return;
    }
    // Any outcome other than Saved is reported as an inactive request, and the entry is left
    // unchanged.
    if (result.outcome != AssetTransfers::RequestOutcome::Saved) {
        ui::critical(QStringLiteral("Transfer Request is no longer active."), kCaption, this);
        return;
    }
    txtSerial->setText(QString::number(result.serial));
    ui::information(QStringLiteral("Transfer Request added."), kCaption, this);
    // A stored request stays on screen with its serial. Only new mode clears the entry for the
    // next request and reloads the list.
    if (!m_newMode) return;
    Initialize_Grid();
    ResetEntry();
    Load_ActiveRequests();
}

void frmAssetTransferRequest::cancelRequest() {
    // The serial, property number and item columns of the selected row feed the confirmation. An
    // empty answer means there was nothing to cancel or the question was declined.
    const QString serial =
        requestToCancel(this, gridHist, {ColSerial, ColPropNum, ColItem},
                        QStringLiteral("Are you sure you want to Cancel Transfer Request of Property #: "), kCaption);
    if (serial.isEmpty()) return;
    try {
        AssetTransfers::cancelRequest(connection(), serial.toLongLong(), runtime().gEmployeeCode, today());
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
        return;
    }
    // The list is reloaded only after a cancel that raised no error, so the withdrawn request
    // leaves the grid at once.
    Load_ActiveRequests();
}

}  // namespace fa
