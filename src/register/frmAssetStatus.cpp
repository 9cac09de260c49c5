/*
 * Lists the assets that match the window's filters, lets the user choose a new status for any of
 * them, and saves all choices in one database transaction together with an audit log entry; it
 * also prints the same listing as a report. InitStatusGrid builds the grid, and LoadStatusGrid
 * fills it using the listArguments that printReport also hands to the report. browseStatus writes
 * a picked status into two columns of the current row. save collects every row that has a new
 * status id, passes them to saveAssetStatuses, and on success rebuilds and rereads the grid.
 */
#include "register/frmAssetStatus.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Report.h"
#include "platform/db/Database.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"
#include "services/ctlGrid.h"

namespace fa {

REGISTER_WINDOW(frmAssetStatus);

namespace {

// Module name written with each audit log entry.
const QString kAuditModule = QStringLiteral("Fixed Asset");

// The update of one asset as the audit remark shows it.
QString updateText(const AssetStatusChange& c) {
    // This text is only for the remark; the update itself runs with bound values in
    // saveAssetStatuses.
    return QStringLiteral("update tbFAAssetManager set FAStat = '") + c.statusId +
           QStringLiteral("' where PropNum = '") + c.propNum + QStringLiteral("'");
}

// Shows the wait cursor for as long as it lives and restores it on scope exit, even when the
// report call throws.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

QString assetStatusRemark(const QVector<AssetStatusChange>& changes) {
    // Only the last change is described, so a save of three assets names only the third; an empty
    // list gives empty brackets.
    QString last = changes.isEmpty() ? QString() : updateText(changes.last());
    // Single quotes become double quotes; status S2 on asset P1, for example, gives: Updated Asset
    // Status. (update tbFAAssetManager set FAStat = "S2" where PropNum = "P1")
    last.replace(QLatin1Char('\''), QLatin1Char('"'));
    return QStringLiteral("Updated Asset Status. (") + last + QStringLiteral(")");
}

AssetStatusSave saveAssetStatuses(Database& db, const QVector<AssetStatusChange>& changes, const QString& userId) {
    AssetStatusSave result;
    // The updates and the log entry share one transaction, which commits only at the end.
    Transaction tx(db);
    for (const AssetStatusChange& c : changes) {
        const qint64 changed = db.exec(QStringLiteral("UPDATE tbFAAssetManager SET FAStat = :status WHERE PropNum = :prop"),
                                       {{QStringLiteral(":status"), c.statusId}, {QStringLiteral(":prop"), c.propNum}});
        // Each property number must match exactly one row; the first that does not ends the save
        // before the commit, returns its number and leaves saved false.
        if (changed != 1) {
            result.missingPropNum = c.propNum;
            return result;
        }
    }
    // The log entry is written even for an empty change list, which still reports saved.
    db.call(QStringLiteral("spFa_SaveUserLogs"), {userId.trimmed(), kAuditModule, assetStatusRemark(changes)});
    tx.commit();
    result.saved = true;
    return result;
}

frmAssetStatus::frmAssetStatus(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAssetStatus"));
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Esc is no key of this window: it never drops what was entered.
    ui::keepOpenOnEscape(*this);
    const double tpp = ui::twipsPerPixel(this);
    // Sizes are given in twips: at 15 twips per pixel the window is 918 by 563 pixels, and the
    // 250-twip margins below are about 16 pixels.
    setFixedSize(int(13770 / tpp), int(8445 / tpp));

    auto* root = new QVBoxLayout(this);
    fraHeader = new QFrame(this);
    fraHeader->setObjectName(QStringLiteral("fraHeader"));
    fraHeader->setAutoFillBackground(true);
    fraHeader->setStyleSheet(QStringLiteral("#fraHeader { background-color: #004000; }"));
    auto* band = new QHBoxLayout(fraHeader);
    lblTitle = new QLabel(QStringLiteral("Asset Status for Inventory Count"), fraHeader);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("color: white;"));
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    lblTitle->setFont(big);
    band->addWidget(lblTitle);
    // The header band runs edge to edge; only the bottom has a margin.
    root->setContentsMargins(0, 0, 0, int(250 / tpp));
    root->addWidget(fraHeader);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(int(250 / tpp), 0, int(250 / tpp), 0);
    gridAsset = new ctlGrid(this);
    gridAsset->setObjectName(QStringLiteral("gridAsset"));
    body->addWidget(gridAsset, 1);

    auto* buttons = new QHBoxLayout;
    cpvButton1 = new QPushButton(QStringLiteral("Print Report"), this);
    cpvButton1->setObjectName(QStringLiteral("cpvButton1"));
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cpvButton1);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    body->addLayout(buttons);
    root->addLayout(body, 1);

    connect(cpvButton1, &QPushButton::clicked, this, &frmAssetStatus::printReport);
    connect(cmdSave, &QPushButton::clicked, this, &frmAssetStatus::save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // A browse from the grid opens the status picker for the current cell.
    connect(gridAsset, &ctlGrid::Browse, this, &frmAssetStatus::browseStatus);
}

void frmAssetStatus::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event on every show; loading happens only on the first.
    if (m_loaded) return;
    m_loaded = true;
    // The window is centred on its screen only when it has one.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    InitStatusGrid();
    LoadStatusGrid();
}

void frmAssetStatus::InitStatusGrid() {
    static const struct {
        const char* header;
        int width;
    } columns[ColumnCount] = {{"", 150},           {"Property#", 2000}, {"Dept ID", 0},     {"Department", 2500},
                              {"Emp ID", 0},       {"Employee", 0},     {"ItemID", 0},      {"Item Name", 3500},
                              {"OLD STATUS", 2000}, {"New Stat ID", 0}, {">>NEW STATUS<<", 2000}};
    // Shrinking to the header row first drops the rows of any earlier load; one blank data row
    // follows, and it stays when the list comes back empty.
    gridAsset->setRows(1);
    gridAsset->setCols(ColumnCount);
    gridAsset->setRows(2);
    for (int c = 0; c < ColumnCount; ++c) {
        gridAsset->SetText(0, c, QString::fromLatin1(columns[c].header));
        gridAsset->SetText(1, c, QString());
        gridAsset->SetColWidth(c, columns[c].width);
    }
    // Only the new-status column can be browsed; the columns from property number to new status id
    // are locked.
    gridAsset->SetColumnBrowse(ColNewStatus, true);
    for (int c = ColPropNum; c <= ColNewStatId; ++c) {
        gridAsset->SetColumnLock(c, true);
        gridAsset->SetAlignment(c, 1);
    }
}

// The nine filters and three empty values: no section, no serial number,
// the normal listing.
QVariantList frmAssetStatus::listArguments() const {
    return {itemCode.trimmed(), AccountCode.trimmed(), MajorCode.trimmed(), DeptId.trimmed(), EmpID.trimmed(),
            SearchLimit.trimmed(), SortField.trimmed(), SortMode.trimmed(), condition.trimmed(),
            QString(), QString(), QString()};
}

void frmAssetStatus::LoadStatusGrid() {
    RowSet rows;
    try {
        rows = connection().call(QStringLiteral("spFA_Load_AssetManagerList"), listArguments());
    } catch (const std::exception& e) {
        ui::critical(errorText(e), windowTitle(), this);
        return;
    }
    // An empty result leaves the single blank row that InitStatusGrid set.
    if (rows.isEmpty()) return;
    static const char* const fields[] = {"PropertyNumber", "DeptId", "department", "EmpID",
                                         "Employee",       "ItemID", "ItemName",   "FAStatus"};
    QVector<QStringList> data;
    data.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        // Each line holds the empty margin, the eight fields in column order, and then blanks for
        // the new status id and name.
        QStringList line{QString()};
        for (const char* f : fields) line << rows.text(r, QLatin1String(f));
        line << QString() << QString();
        data << line;
    }
    gridAsset->gridModel()->replaceDataRows(data);
}

void frmAssetStatus::browseStatus() {
    const int row = gridAsset->Row();
    // The picker opens only on a data row of the new-status column; the header row and other
    // columns are ignored.
    if (gridAsset->Col() != ColNewStatus || row < 1 || row >= gridAsset->Rows()) return;
    clsAssetManager picker;
    if (picker.BrowseAssetStatus(QString())) {
        gridAsset->SetText(row, ColNewStatId, picker.Code);
        gridAsset->SetText(row, ColNewStatus, picker.Description);
    } else {
        gridAsset->SetText(row, ColNewStatId, QString());
        gridAsset->SetText(row, ColNewStatus, QString());
    }
}

void frmAssetStatus::save() {
    QVector<AssetStatusChange> changes;
    // Row 0 is the header; rows with a blank new status id are skipped.
    for (int r = 1; r < gridAsset->Rows(); ++r) {
        const QString id = gridAsset->GetText(r, ColNewStatId).trimmed();
        if (!id.isEmpty()) changes.append({gridAsset->GetText(r, ColPropNum).trimmed(), id});
    }
    AssetStatusSave result;
    try {
        result = saveAssetStatuses(connection(), changes, runtime().gEmployeeCode);
    } catch (const std::exception& e) {
        // After a thrown error the grid is left as it was.
        ui::critical(errorText(e), windowTitle(), this);
        return;
    }
    if (!result.saved) {
        // Nothing was changed; the choices stay on screen.
        ui::critical(QStringLiteral("Asset not Found.") + QStringLiteral("\nProperty #: ") + result.missingPropNum,
                     windowTitle(), this);
        return;
    }
    ui::information(QStringLiteral("Masterfile status updated."), windowTitle(), this);
    // The grid is rebuilt and reread, so the old-status column shows what was just saved and the
    // choices are cleared.
    InitStatusGrid();
    LoadStatusGrid();
}

void frmAssetStatus::printReport() {
    const RuntimeState& rt = runtime();
    ReportPrint print;
    print.path = rt.gReportsPath + QStringLiteral("/AssetStatus.rpt");
    // The company name in capitals and the address come first, then the grid's filters, so the
    // report lists what the window shows.
    print.parameters = {rt.gCompanyName.toUpper(), rt.gHospAddress};
    print.parameters += listArguments();
    print.exportOffer = ExportOffer::Always;
    print.showGroupTree = false;
    print.caption = QStringLiteral("Asset Count Sheet");
    // The wait cursor lasts until PrintReport returns.
    BusyCursor busy;
    PrintReport(print);
}

}  // namespace fa
