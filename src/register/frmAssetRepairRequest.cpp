#include "register/frmAssetRepairRequest.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/EntryGrid.h"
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
    buildLayout();
}

void frmAssetRepairRequest::buildLayout() {
    auto* root = new QVBoxLayout(this);
    auto* band = named(new QFrame, "fraHeader");
    band->setAutoFillBackground(true);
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
    const struct {
        const char* label;
        QLineEdit* id;
        QLineEdit* name;
        const char* button;
    } rows[] = {{"Item", txtItemID, txtItemIDDesc, "cmdBrowseItem"},
                {"Employee", txtEmpID, txtEmpIDDesc, "cmdBrowseEmp"},
                {"Department", txtDeptID, txtDeptIDDesc, "cmdBrowseDept"}};
    int row = 2;
    for (const auto& r : rows) {
        g->addWidget(new QLabel(QString::fromLatin1(r.label)), row, 0);
        g->addWidget(r.id, row, 1);
        auto* nameAndButton = new QHBoxLayout;
        nameAndButton->addWidget(r.name, 1);
        nameAndButton->addWidget(browseButton(r.button, false));
        g->addLayout(nameAndButton, row, 2, 1, 2);
        ++row;
    }
    txtRemarks = named(new QPlainTextEdit, "txtRemarks");
    txtRemarks->setMaximumHeight(70);
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->addWidget(new QLabel(QStringLiteral("Reason for Repair")), row, 0, Qt::AlignTop);
    g->addWidget(txtRemarks, row, 1, 1, 3);
    g->setColumnStretch(2, 1);
    root->addLayout(g);

    auto* list = named(new QGroupBox(QStringLiteral("Active Repair Request")), "fraList");
    auto* ll = new QVBoxLayout(list);
    gridHist = named(new ui::EntryGrid, "gridHist");
    gridHist->setMinimumHeight(160);
    ll->addWidget(gridHist);
    root->addWidget(list, 1);

    auto* buttons = new QHBoxLayout;
    cmdNew = named(new QPushButton(QStringLiteral("New")), "cmdNew");
    cmdSave = named(new QPushButton(QStringLiteral("Post")), "cmdSave");
    cmdReset = named(new QPushButton(QStringLiteral("Reset")), "cmdReset");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel Request")), "cmdCancel");
    cmdRefresh = named(new QPushButton(QStringLiteral("Refresh")), "cmdRefresh");
    cmdClose = named(new QPushButton(QStringLiteral("Exit")), "cmdClose");
    for (QPushButton* b : {cmdNew, cmdSave, cmdReset, cmdCancel, cmdRefresh}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(820, 600);

    connect(cmdNew, &QPushButton::clicked, this, &frmAssetRepairRequest::pickAsset);
    connect(cmdBrowsePropNum, &QPushButton::clicked, this, &frmAssetRepairRequest::pickAsset);
    connect(cmdSave, &QPushButton::clicked, this, &frmAssetRepairRequest::postRequest);
    connect(cmdReset, &QPushButton::clicked, this, &frmAssetRepairRequest::ResetEntry);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAssetRepairRequest::cancelRequest);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmAssetRepairRequest::Load_ActiveRequests);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

bool frmAssetRepairRequest::isNewRequestMode() const {
    return Trans.isEmpty() || Trans == QLatin1String("NEW");
}

void frmAssetRepairRequest::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    m_newMode = isNewRequestMode();
    clsAssetManager department;
    try {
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
        if (Load_Request(Serial)) {
            cmdNew->setEnabled(false);
            cmdBrowsePropNum->setEnabled(false);
            cmdReset->setEnabled(false);
        }
        // Without a stored request there is nothing this mode could post.
        cmdSave->setEnabled(m_requestSerial > 0);
    }
    Initialize_Grid();
    Load_ActiveRequests();
}

void frmAssetRepairRequest::Initialize_Grid() {
    static const struct {
        const char* header;
        int width;   // twips; -1 the grid's default
    } columns[ColumnCount] = {{"", 100},           {"Property #", 1000},         {"Item ID", 0}, {"Item Name", 2500},
                              {"Source Dept.", 2500}, {"Accountable Officer", 2500}, {"", -1}};
    gridHist->ClearGrid();
    gridHist->setCols(ColumnCount);
    gridHist->setRows(2);
    for (int c = 0; c < ColumnCount; ++c) {
        gridHist->setCellText(0, c, QString::fromLatin1(columns[c].header));
        if (columns[c].width >= 0) gridHist->setColWidth(c, columns[c].width);
    }
}

QString frmAssetRepairRequest::proposedSerial() {
    try {
        return QString::number(AssetRepairs::proposedSerial(connection()));
    } catch (const std::exception&) {
        ui::message(QStringLiteral("Error in Getting Next Serial"), ui::kAppTitle, ui::Icon::None, ui::Buttons::Ok,
                    this);
        return {};
    }
}

void frmAssetRepairRequest::ResetEntry() {
    dtTransferDate->setDate(today());
    // A proposal: a new request draws the serial it stores when it is posted.
    m_requestSerial = 0;
    txtSerial->setText(proposedSerial());
    txtRemarks->clear();
    for (QLineEdit* box : {txtPropNum, txtItemID, txtItemIDDesc, txtDeptID, txtDeptIDDesc, txtEmpID, txtEmpIDDesc})
        box->clear();
    cmdNew->setEnabled(true);
    cmdSave->setEnabled(true);
}

bool frmAssetRepairRequest::Load_Request(const QString& serial) {
    try {
        const RowSet rows = connection().call(QStringLiteral("spFA_Load_AssetRepair"), {serial.trimmed()});
        if (rows.isEmpty()) return true;
        txtPropNum->setText(rows.text(0, QStringLiteral("propNum")));
        lblPropNum->setText(rows.text(0, QStringLiteral("propNum")));
        txtSerial->setText(rows.text(0, QStringLiteral("Serial")));
        txtItemID->setText(rows.text(0, QStringLiteral("ItemID")));
        txtItemIDDesc->setText(rows.text(0, QStringLiteral("item")));
        txtEmpID->setText(rows.text(0, QStringLiteral("Empfrom")));
        txtEmpIDDesc->setText(rows.text(0, QStringLiteral("empfromname")));
        txtDeptID->setText(rows.text(0, QStringLiteral("deptFrom")));
        txtDeptIDDesc->setText(rows.text(0, QStringLiteral("deptFromdesc")));
        txtRemarks->setPlainText(rows.text(0, QStringLiteral("Remarks")));
        m_requestSerial = txtSerial->text().trimmed().toLongLong();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void frmAssetRepairRequest::Load_ActiveRequests() {
    RowSet rows;
    try {
        rows = byEmployee() ? connection().call(QStringLiteral("spFA_LoadRepairRequest_perUser"),
                                                {runtime().gEmployeeCode.trimmed()})
                            : connection().call(QStringLiteral("spFA_LoadRepairRequest_perDept"), {m_userDepartment});
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
        return;
    }
    if (rows.isEmpty()) {
        gridHist->ClearGrid();
        return;
    }
    static const struct {
        int column;
        const char* field;
    } fields[] = {{ColPropNum, "propNum"},     {ColItemId, "ItemID"},    {ColItem, "item"},
                  {ColSourceDept, "department"}, {ColOfficer, "EmpName"}, {ColSerial, "Serial"}};
    gridHist->setRows(rows.size() + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (const auto& f : fields) gridHist->setCellText(r + 1, f.column, rows.text(r, QLatin1String(f.field)));
}

void frmAssetRepairRequest::pickAsset() {
    try {
        clsAssetManager picker;
        const bool chosen = byEmployee() ? picker.BrowseRepairUserId(QString(), runtime().gEmployeeCode.trimmed())
                                         : picker.BrowseRepairAll(QString());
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
            const bool found = l.find ? (am.*l.find)(prop) : am.SearchAM_Dept(prop);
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
    request.serial = m_requestSerial;
    request.propNum = txtPropNum->text();
    request.deptFrom = txtDeptID->text();
    request.empFrom = txtEmpID->text();
    request.remarks = txtRemarks->toPlainText();
    AssetRepairs::RequestResult result;
    try {
        result = AssetRepairs::saveRequest(connection(), request);
    } catch (const std::exception&) {
        result.outcome = AssetRepairs::RequestOutcome::NotActive;
    }
    switch (result.outcome) {
        case AssetRepairs::RequestOutcome::NotActive:
            // Nothing was stored: the entry stays for another try.
            ui::critical(QStringLiteral("Error in posting asset repair details."), QStringLiteral("POSTING ASSET REPAIR"),
                         this);
            return;
        case AssetRepairs::RequestOutcome::Saved:
            txtSerial->setText(QString::number(result.serial));
            ui::information(QStringLiteral("Asset Repair Request Posted!"), kCaption, this);
            break;
        case AssetRepairs::RequestOutcome::NoAsset:
            break;   // nothing to store, nothing said
    }
    if (!m_newMode) {
        close();
        return;
    }
    Initialize_Grid();
    ResetEntry();
    Load_ActiveRequests();
}

void frmAssetRepairRequest::cancelRequest() {
    const int row = gridHist->Row();
    const auto cell = [&](int column) { return row >= 1 ? gridHist->CellText(row, column).trimmed() : QString(); };
    const QString serial = cell(ColSerial);
    if (serial.isEmpty()) return;
    if (!ui::question(QStringLiteral("Are you sure you want to Cancel Repair Request of Property #: ") +
                          cell(ColPropNum) + QStringLiteral(" - ") + cell(ColItem) + QStringLiteral("?"),
                      kCaption, ui::Icon::Critical, this))
        return;
    bool cancelled = false;
    try {
        cancelled = AssetRepairs::cancelRequest(connection(), serial.toLongLong(), runtime().gEmployeeCode, today());
    } catch (const std::exception&) {
    }
    if (!cancelled) {
        // A database error, or the request was posted or cancelled elsewhere.
        ui::message(QStringLiteral("Error in Cancelling Asset Repair Request."), ui::kAppTitle, ui::Icon::None,
                    ui::Buttons::Ok, this);
        Load_ActiveRequests();
        return;
    }
    ui::critical(QStringLiteral("Asset Repair Request Cancelled!"), ui::kAppTitle, this);
    Load_ActiveRequests();
    ResetEntry();
}

}  // namespace fa
