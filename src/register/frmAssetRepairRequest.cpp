/*
 * Lets a user pick an asset, type the reason for its repair and post a repair request, and lists
 * active requests so one can be cancelled; all setup runs once, on first show. showEvent sets the
 * mode from Trans, looks up the user's department, and either resets the entry or loads the stored
 * request of Serial; both modes then fill the active-request list. m_requestSerial ties loading,
 * reset and posting together: it is 0 for a new request and the stored serial otherwise, and
 * postRequest sends it to AssetRepairs::saveRequest. byEmployee decides, for the asset picker and
 * the list alike, whether the user sees only their own assets and requests or all assets and their
 * department's requests.
 */
#include "register/frmAssetRepairRequest.h"

#include <QDateEdit>
#include <QFrame>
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
#include "register/AssetRepairs.h"
#include "register/AssetWindowParts.h"
#include "services/WindowParts.h"
#include "services/clsAssetManager.h"

namespace fa {

REGISTER_WINDOW(frmAssetRepairRequest);

using parts::named;
using namespace asset_window;

namespace {

// Title of the window and of most of its message boxes.
const QString kCaption = QStringLiteral("Asset Repair Request Entry");

// Users whose first right code is "F" and whose second is not "S" work with
// the assets in their own charge and their own requests; everyone else with
// all assets and their department's requests.
bool byEmployee() {
    const RuntimeState& rt = runtime();
    return rt.gRightCode1 == QLatin1String("F") && rt.gRightCode2 != QLatin1String("S");
}

}  // namespace

frmAssetRepairRequest::frmAssetRepairRequest(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAssetRepairRequest"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);
    buildLayout();
}

void frmAssetRepairRequest::buildLayout() {
    auto* root = new QVBoxLayout(this);
    auto* band = named(new QFrame, "fraHeader");
    band->setAutoFillBackground(true);
    // Only the heading band is dark green; the selector also turns every label inside it white.
    band->setStyleSheet(QStringLiteral("#fraHeader { background-color: #005000; } QLabel { color: white; }"));
    auto* header = new QHBoxLayout(band);
    fillHeading(header, QStringLiteral("Asset Repair Request"), Label4, lblPropNum);
    root->addWidget(band);

    auto* g = new QGridLayout;
    txtSerial = filledBox("txtSerial");
    txtPropNum = filledBox("txtPropNum");
    cmdBrowsePropNum = browseButton("cmdBrowsePropNum", true);
    txtItemID = filledBox("txtItemID");
    txtItemIDDesc = filledBox("txtItemIDDesc");
    txtEmpID = filledBox("txtEmpID");
    txtEmpIDDesc = filledBox("txtEmpIDDesc");
    txtDeptID = filledBox("txtDeptID");
    txtDeptIDDesc = filledBox("txtDeptIDDesc");
    dtTransferDate = parts::dateBox("dtTransferDate");
    g->addWidget(new QLabel(QStringLiteral("Control #")), 0, 0);
    g->addWidget(txtSerial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Request Date")), 0, 2);
    g->addWidget(dtTransferDate, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Prop Number")), 1, 0);
    auto* prop = new QHBoxLayout;
    prop->addWidget(txtPropNum, 1);
    prop->addWidget(cmdBrowsePropNum);
    g->addLayout(prop, 1, 1);
    // The three code and name pairs start at row 2, and the returned row is where the reason box
    // goes, below them.
    const int row = addLookupRows(g, 2,
                                  {{"Item", txtItemID, txtItemIDDesc, browseButton("cmdBrowseItem", false)},
                                   {"Employee", txtEmpID, txtEmpIDDesc, browseButton("cmdBrowseEmp", false)},
                                   {"Department", txtDeptID, txtDeptIDDesc, browseButton("cmdBrowseDept", false)}});
    txtRemarks = addTextRow(g, row, "txtRemarks", QStringLiteral("Reason for Repair"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Column 2 takes the spare width when the window grows.
    g->setColumnStretch(2, 1);
    root->addLayout(g);

    addRequestList(root, QStringLiteral("Active Repair Request"), gridHist);
    addRequestButtons(root, QStringLiteral("Post"), {cmdNew, cmdSave, cmdReset, cmdCancel, cmdRefresh, cmdClose});
    resize(820, 600);

    // New and the browse button beside the property number both open the same asset picker.
    connect(cmdNew, &QPushButton::clicked, this, &frmAssetRepairRequest::pickAsset);
    connect(cmdBrowsePropNum, &QPushButton::clicked, this, &frmAssetRepairRequest::pickAsset);
    connect(cmdSave, &QPushButton::clicked, this, &frmAssetRepairRequest::postRequest);
    connect(cmdReset, &QPushButton::clicked, this, &frmAssetRepairRequest::ResetEntry);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAssetRepairRequest::cancelRequest);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmAssetRepairRequest::Load_ActiveRequests);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// An empty Trans counts as new, so a window opened without one enters requests.
bool frmAssetRepairRequest::isNewRequestMode() const {
    return Trans.isEmpty() || Trans == QLatin1String("NEW");
}

void frmAssetRepairRequest::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event on every show, so the flag keeps setup to the first one; later shows
    // keep the entry as it was.
    if (m_loaded) return;
    m_loaded = true;
    centreOnScreen(this);
    m_newMode = isNewRequestMode();
    clsAssetManager department;
    try {
        // A failed lookup is reported, but setup goes on with whatever code the manager then
        // holds.
        department.SearchDept_byEmp(runtime().gEmployeeCode.trimmed());
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
    }
    // The department lists show the user's own department's requests,
    // whatever the entry holds.
    m_userDepartment = department.Code.trimmed();
    if (m_newMode) {
        Label4->setText(QStringLiteral("Asset Repair Request - ") + m_userDepartment);
        lblPropNum->setText(department.Description);
        Initialize_Grid();
        ResetEntry();
        dtTransferDate->setDate(today());
    } else {
        // Load_Request is false only when the load threw; the buttons for a new entry then stay
        // on.
        if (Load_Request(Serial)) {
            cmdNew->setEnabled(false);
            cmdBrowsePropNum->setEnabled(false);
            cmdReset->setEnabled(false);
        }
        // Without a stored request there is nothing this mode could post.
        cmdSave->setEnabled(m_requestSerial > 0);
    }
    // Both modes end here: the grid gets its columns and the active list is read.
    Initialize_Grid();
    Load_ActiveRequests();
}

void frmAssetRepairRequest::Initialize_Grid() {
    // One entry per Column value, in order; the serial column comes last and has no header.
    static const GridColumn columns[ColumnCount] = {{"", 100},           {"Property #", 1000},         {"Item ID", 0}, {"Item Name", 2500},
                              {"Source Dept.", 2500}, {"Accountable Officer", 2500}, {"", -1}};
    setGridColumns(gridHist, columns, ColumnCount);
}

QString frmAssetRepairRequest::proposedSerial() {
    try {
        return QString::number(AssetRepairs::proposedSerial(connection()));
    } catch (const std::exception& e) {
        // The cause follows: a lost connection is told as such.
        ui::message(QStringLiteral("Error in Getting Next Serial") + QStringLiteral(" - ") + errorText(e),
                    ui::kAppTitle, ui::Icon::None, ui::Buttons::Ok, this);
        // The Control # box is then left empty.
        return {};
    }
}

void frmAssetRepairRequest::ResetEntry() {
    dtTransferDate->setDate(today());
    // A proposal: a new request draws the serial it stores when it is posted.
    m_requestSerial = 0;
    txtSerial->setText(proposedSerial());
    txtRemarks->clear();
    // The request date, the reason and every asset box are cleared; the list below is left as it
    // is.
    for (QLineEdit* box : {txtPropNum, txtItemID, txtItemIDDesc, txtDeptID, txtDeptIDDesc, txtEmpID, txtEmpIDDesc})
        box->clear();
    // cancelRequest calls this too, so in either mode a successful cancel turns Save back on.
    cmdNew->setEnabled(true);
    cmdSave->setEnabled(true);
}

bool frmAssetRepairRequest::Load_Request(const QString& serial) {
    try {
        // No row means there is no such request; that still returns true, with m_requestSerial
        // left unchanged.
        const RowSet rows = connection().call(QStringLiteral("spFA_Load_AssetRepair"), {serial.trimmed()});
        if (rows.isEmpty()) return true;
        showRequest(rows, {txtPropNum, lblPropNum, txtSerial, txtItemID, txtItemIDDesc, txtEmpID, txtEmpIDDesc, txtDeptID,
                           txtDeptIDDesc, txtRemarks});
        // The serial is read back from the box showRequest just filled; text that is not a number
        // gives 0, which keeps Save off.
        m_requestSerial = txtSerial->text().trimmed().toLongLong();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void frmAssetRepairRequest::Load_ActiveRequests() {
    RowSet rows;
    try {
        // Users under byEmployee see requests by their employee code; everyone else sees the
        // requests of m_userDepartment, set at first show.
        rows = byEmployee() ? connection().call(QStringLiteral("spFA_LoadRepairRequest_perUser"),
                                                {runtime().gEmployeeCode.trimmed()})
                            : connection().call(QStringLiteral("spFA_LoadRepairRequest_perDept"), {m_userDepartment});
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
        return;
    }
    // An empty result clears rows left from an earlier load instead of keeping them.
    if (rows.isEmpty()) {
        gridHist->ClearGrid();
        return;
    }
    // Each pair maps a grid column to a field of the result; the margin column stays blank.
    fillGridRows(gridHist, rows,
                 {{ColPropNum, "propNum"},
                  {ColItemId, "ItemID"},
                  {ColItem, "item"},
                  {ColSourceDept, "department"},
                  {ColOfficer, "EmpName"},
                  {ColSerial, "Serial"}});
}

void frmAssetRepairRequest::pickAsset() {
    try {
        clsAssetManager picker;
        // Under byEmployee the picker offers only assets charged to the user's employee code;
        // everyone else browses every asset.
        const bool chosen = byEmployee() ? picker.BrowseRepairUserId(QString(), runtime().gEmployeeCode.trimmed())
                                         : picker.BrowseRepairAll(QString());
        // A cancelled pick clears only the property number; the item, employee and department
        // boxes keep what they held.
        if (!chosen) {
            txtPropNum->clear();
            return;
        }
        txtPropNum->setText(picker.Code);
        const QString prop = txtPropNum->text().trimmed();
        // The department entry has no member pointer and is served by SearchAM_Dept inside the
        // loop; the other two call their member through the pointer.
        const struct {
            bool (clsAssetManager::*find)(const QString&);
            QLineEdit* code;
            QLineEdit* name;
        } lookups[] = {{nullptr, txtDeptID, txtDeptIDDesc},
                       {&clsAssetManager::SearchAM_Emp, txtEmpID, txtEmpIDDesc},
                       {&clsAssetManager::SearchAM_Item, txtItemID, txtItemIDDesc}};
        for (const auto& l : lookups) {
            // A fresh manager for each lookup keeps one search's Code and Description out of the
            // next pair of boxes.
            clsAssetManager am;
            const bool found = l.find ? (am.*l.find)(prop) : am.SearchAM_Dept(prop);
            // A lookup that finds nothing blanks both of its boxes; an asset with no employee, for
            // example, shows an empty employee code and name.
            l.code->setText(found ? am.Code : QString());
            l.name->setText(found ? am.Description : QString());
        }
    } catch (const std::exception&) {
        ui::critical(QStringLiteral("Error loading details for this transaction."), QStringLiteral("ERROR LOADING DETAILS"),
                     this);
        return;
    }
    txtRemarks->setFocus();
}

void frmAssetRepairRequest::postRequest() {
    AssetRepairs::Request request;
    // This is 0 for a new request, so the save draws a fresh serial; when editing, it is the
    // stored serial.
    request.serial = m_requestSerial;
    request.propNum = txtPropNum->text();
    request.deptFrom = txtDeptID->text();
    request.empFrom = txtEmpID->text();
    request.remarks = txtRemarks->toPlainText();
    AssetRepairs::RequestResult result;
    QString failure;
    try {
        result = AssetRepairs::saveRequest(connection(), request);
    } catch (const std::exception& e) {
        // A thrown error is treated as NotActive, and its text is added to the message.
        result.outcome = AssetRepairs::RequestOutcome::NotActive;
        failure = QStringLiteral(" - ") + errorText(e);
    }
    switch (result.outcome) {
        case AssetRepairs::RequestOutcome::NotActive:
            // Nothing was stored: the entry stays for another try.
            ui::critical(QStringLiteral("Error in posting asset repair details.") + failure,
                         QStringLiteral("POSTING ASSET REPAIR"), this);
            return;
        case AssetRepairs::RequestOutcome::Saved:
            // The serial the save returned replaces the proposal while the message box is up; in
            // new mode the reset below then proposes the next one.
            txtSerial->setText(QString::number(result.serial));
            ui::information(QStringLiteral("Asset Repair Request Posted!"), kCaption, this);
            break;
        case AssetRepairs::RequestOutcome::NoAsset:
            break;   // nothing to store, nothing said
    }
    // An edit-mode window closes after its one request, whether the outcome was Saved or NoAsset.
    if (!m_newMode) {
        close();
        return;
    }
    // New mode clears the entry for the next request and refreshes the list so it shows the
    // request just posted.
    Initialize_Grid();
    ResetEntry();
    Load_ActiveRequests();
}

void frmAssetRepairRequest::cancelRequest() {
    // The selected row's serial, property number and item feed the question; an empty serial ends
    // here with nothing sent.
    const QString serial =
        requestToCancel(this, gridHist, {ColSerial, ColPropNum, ColItem},
                        QStringLiteral("Are you sure you want to Cancel Repair Request of Property #: "), kCaption);
    if (serial.isEmpty()) return;
    bool cancelled = false;
    QString failure;
    try {
        // The cancel records the user's employee code and today's date.
        cancelled = AssetRepairs::cancelRequest(connection(), serial.toLongLong(), runtime().gEmployeeCode, today());
    } catch (const std::exception& e) {
        failure = QStringLiteral(" - ") + errorText(e);
    }
    if (!cancelled) {
        // A database error (its text follows), or the request was posted or
        // cancelled elsewhere.
        ui::message(QStringLiteral("Error in Cancelling Asset Repair Request.") + failure, ui::kAppTitle,
                    ui::Icon::None, ui::Buttons::Ok, this);
        // The list is reread after a failure too, so a request handled elsewhere drops out of it.
        Load_ActiveRequests();
        return;
    }
    ui::critical(QStringLiteral("Asset Repair Request Cancelled!"), ui::kAppTitle, this);
    // After a cancel the entry is also reset, whatever it held.
    Load_ActiveRequests();
    ResetEntry();
}

}  // namespace fa
