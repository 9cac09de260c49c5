/*
 * Lists purchase requisitions in a grid and drives the toolbar actions that the RequestListWindow
 * base offers for them. The constructor loads the user's rights first, because they decide which
 * toolbar buttons are shown at all. It then builds the grid and fills it with the open requests.
 * Marking a row enables the row actions and disables New; clearing the mark reverses that. New and
 * Edit open a frmRIVDetail: as a modal window when this list is not inside an MDI area, and
 * otherwise as that area's single child. The base class's post, cancel and unpost flows call back
 * into CheckPostedOrUnpost and applyStatus.
 */
#include "requests/frmRIVHeader.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "requests/PurchaseRequests.h"
#include "requests/frmRIVDetail.h"

namespace fa {

namespace pr = purchase_requests;

// The shared list code reads the marker, number and status cells by these indices, so reordering
// the enum stops the build here instead of making that code read the wrong cells.
static_assert(frmRIVHeader::ColMarker == 0 && frmRIVHeader::ColNumber == 1 && frmRIVHeader::ColStatus == 10,
              "the columns the request lists share");

namespace {

const QString kCaption = QStringLiteral("PURCHASE REQUISITION");
const QString kTitle = QStringLiteral("Message");
const QString kGridFormat = QStringLiteral(
    " |^PRS # |^PRS Date |^PRS Required Date |^Total Amt. |^Requisitioner ID |^Requisitioner |^DeptID "
    "|^Requesting Dept. |^Purpose |^Status |^IsRush |^Total Items ");

}  // namespace

frmRIVHeader::frmRIVHeader(QWidget* parent) : RequestListWindow(parent) {
    setObjectName(QStringLiteral("frmRIVHeader"));
    setWindowTitle(kCaption);
    installBackquoteRule(this);
    buildLayout({QStringLiteral("Requests List"), QStringLiteral("Show Posted PRs"),
                 QStringLiteral("Show Cancelled PRs"), true});
    // Double-click goes through editRequest, so it gets the same empty-number and refusal checks
    // as the Edit button.
    connect(gridRIV, &ui::EntryGrid::RowEditRequest, this, [this] {
        // Editing by double-click needs the right to edit, as Edit does.
        if (m_rights.CanAccess(QStringLiteral("24"))) editRequest();
    });

    // The rights must be loaded before the button visibility below is decided; otherwise every
    // CanAccess check would run against no settings.
    m_rights.LoadSettings(runtime().gEmployeeCode.trimmed());
    button(QStringLiteral("NEW"))->setVisible(m_rights.CanAccess(QStringLiteral("23")));
    button(QStringLiteral("EDIT"))->setVisible(m_rights.CanAccess(QStringLiteral("24")));
    button(QStringLiteral("PRINT"))->setVisible(m_rights.CanAccess(QStringLiteral("26")));
    button(QStringLiteral("CANCEL"))->setVisible(m_rights.CanAccess(QStringLiteral("25")));
    button(QStringLiteral("POST"))->setVisible(m_rights.CanAccess(QStringLiteral("33")));

    // No row is marked yet, so only New starts enabled.
    DisableToolbar();
    CenterFormTop(this);
    Initialize_Grid();
    ClearRowMarker();
    setSearchDatesToday();
    // Mode "1" lists the open requests; the date range is left empty because that mode does not
    // use it.
    Load_RIVHeader(QStringLiteral("1"));
}

// ---- The list --------------------------------------------------------------

void frmRIVHeader::Initialize_Grid() {
    // The grid is emptied first, so this also serves as the reset that Load_RIVHeader uses when a
    // query returns no rows.
    gridRIV->ClearGrid();
    gridRIV->setRows(2);
    gridRIV->setFormatString(kGridFormat);
    gridRIV->setCols(ColumnCount);
    // Every row 400 twips high, as the rows' default rather than row by row.
    gridRIV->verticalHeader()->setMinimumSectionSize(1);
    // The height is given in twips and converted to pixels: at 15 twips per pixel, 400 / 15 =
    // 26.67, which rounds to 27 pixels.
    gridRIV->verticalHeader()->setDefaultSectionSize(qRound(400 / gridRIV->twipsPerPixel()));
    gridRIV->setRowHeight(0, 400);
    // One width per Column value in enum order. Columns given 0 stay in the grid with their cells
    // filled, so the status column can still be read by CheckPostedOrUnpost while it is not
    // visible.
    const int widths[ColumnCount] = {500, 2000, 1500, 1500, 0, 0, 3000, 0, 3500, 0, 0, 0, 0};
    for (int c = 0; c < ColumnCount; ++c) gridRIV->setColWidth(c, widths[c]);
    for (int c : {ColNumber, ColRequisitionerID, ColRequisitioner, ColDepartment}) gridRIV->setColAlignment(c, 1);
    for (int c : {ColDate, ColRequiredDate}) gridRIV->setColAlignment(c, 4);
}

void frmRIVHeader::Load_RIVHeader(const QString& mode, const QDate& from, const QDate& to) {
    const RowSet rows = pr::listRequests(connection(), mode, from, to);
    // An empty result resets the grid and the toolbar instead of keeping the previous rows on
    // screen.
    if (rows.isEmpty()) {
        Initialize_Grid();
        DisableToolbar();
        return;
    }
    // Dates repeat from row to row: each stored date is formatted once.
    QHash<QString, QString> dates;
    auto dateText = [&dates](const QString& stored) {
        auto it = dates.constFind(stored);
        // insert returns an iterator to the new entry, so both branches end with an iterator that
        // points at the formatted text.
        if (it == dates.constEnd()) it = dates.insert(stored, workstationDate(stored));
        return *it;
    };
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QVariant rush = rows.value(i, QStringLiteral("IsRush"));
        // The cells follow the Column enum order; the first one is the empty marker cell.
        cells.append({QString(),
                      rows.text(i, QStringLiteral("RIVNum")),
                      dateText(rows.text(i, QStringLiteral("RIVDate"))),
                      dateText(rows.text(i, QStringLiteral("RequiredDate"))),
                      Decimal::fromDatabase(rows.value(i, QStringLiteral("TotalCost")), 2).format(2, true),
                      rows.text(i, QStringLiteral("RequisitionerID")),
                      rows.text(i, QStringLiteral("Requisitioner")),
                      rows.text(i, QStringLiteral("DepartmentID")),
                      rows.text(i, QStringLiteral("Department")),
                      rows.text(i, QStringLiteral("Purpose")),
                      rows.text(i, QStringLiteral("RIVStatus")),
                      rush.toString().trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"),
                      rows.text(i, QStringLiteral("TotalItems"))});
    }
    showRows(cells);
}

// ---- The toolbar -----------------------------------------------------------

void frmRIVHeader::DisableToolbar() {
    button(QStringLiteral("NEW"))->setEnabled(true);
    for (const char* key : {"EDIT", "PRINT", "CANCEL", "POST"}) button(QString::fromLatin1(key))->setEnabled(false);
}

void frmRIVHeader::EnableToolbar() {
    button(QStringLiteral("NEW"))->setEnabled(false);
    for (const char* key : {"EDIT", "PRINT", "CANCEL", "POST"}) button(QString::fromLatin1(key))->setEnabled(true);
}

// The base class calls this whenever the row mark changes.
void frmRIVHeader::selectionChanged(bool rowMarked) {
    if (rowMarked)
        EnableToolbar();
    else
        DisableToolbar();
}

frmRIVHeader::Standing frmRIVHeader::CheckPostedOrUnpost() {
    // Any request not marked as posted in the grid counts as open, and no database work is done
    // for it.
    if (gridRIV->CellText(gridRIV->Row(), ColStatus).trimmed() != pr::kPosted) return Standing::Open;
    const QString number = currentNumber();
    std::optional<pr::StatusChange> change;
    QString error;
    try {
        // A posted request that already has an order stays posted, and the user is not asked about
        // unposting it.
        if (pr::hasOrder(connection(), number)) return Standing::Posted;
        if (!ui::question(QStringLiteral("PO not yet created. Do you want to unpost PR?"), kCaption))
            return Standing::Posted;
        change = pr::unpost(connection(), number);
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    // change stays empty when any step above threw; the early returns inside the try never reach
    // this point.
    if (!change) {
        ui::message(QStringLiteral("ERROR: ") + error, kTitle, ui::Icon::Warning);
        return Standing::Failed;
    }
    switch (*change) {
        case pr::StatusChange::Done:
        // An unposted request and one that was already open both let the caller go on as with an
        // open request.
        case pr::StatusChange::AlreadyOpen: return Standing::Open;
        case pr::StatusChange::AlreadyCancelled: return Standing::Cancelled;
        case pr::StatusChange::AlreadyPosted: return Standing::Posted;
    }
    // Reached only for a StatusChange value the switch above does not list.
    return Standing::Posted;
}

void frmRIVHeader::newRequest() { openEntry(QStringLiteral("ADD"), QString()); }

void frmRIVHeader::editRequest() {
    if (currentNumber().isEmpty()) return;
    if (refusedFor(QStringLiteral("edit"))) return;
    openEntry(QStringLiteral("EDIT"), currentNumber());
}

void frmRIVHeader::openEntry(const QString& mode, const QString& number) {
    // The posting right is read here, once, and captured by value into prepare.
    const bool mayPost = m_rights.CanAccess(QStringLiteral("33"));
    auto prepare = [mode, number, mayPost](frmRIVDetail& w) {
        w.showPostingRemarks(mayPost);
        w.open(mode, number);
    };
    QMdiArea* area = nullptr;
    // The list is inside an MDI area only when its parent is a QMdiSubWindow; in every other case
    // area stays null.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) area = sub->mdiArea();
    if (!area) {
        // Without an area, each call opens a fresh modal entry window that is prepared with this
        // call's mode and number.
        openWindow<frmRIVDetail>(OpenAs::Modal, Instances::NewEachTime, this, nullptr, prepare);
        return;
    }
    // An entry window already open keeps the mode and number it was opened
    // with: it is only brought forward.
    if (findOpenWindow(frmRIVDetail::staticMetaObject, area)) {
        openWindow<frmRIVDetail>(OpenAs::Child, Instances::One, this, area);
        return;
    }
    // The posting remarks are set before open loads the window.
    openWindow<frmRIVDetail>(OpenAs::Child, Instances::One, this, area, prepare);
}

void frmRIVHeader::printDocument(const QString& number) { pr::print(number); }

frmRIVHeader::Change frmRIVHeader::applyStatus(bool posting, const QString& number, const QDate& day) {
    Database& db = connection();
    // The same routine serves both Post and Cancel; posting selects which stored status change is
    // applied.
    const pr::StatusChange change = posting ? pr::post(db, number, day, runtime().gEmployeeCode)
                                            : pr::cancel(db, number, day, runtime().gEmployeeCode);
    switch (change) {
        case pr::StatusChange::Done: return Change::Done;
        case pr::StatusChange::AlreadyCancelled: return Change::AlreadyCancelled;
        case pr::StatusChange::AlreadyPosted:
        // The base class is told AlreadyPosted for an already-open request too, so it reports that
        // the request was not changed.
        case pr::StatusChange::AlreadyOpen: return Change::AlreadyPosted;
    }
    return Change::AlreadyPosted;
}

REGISTER_WINDOW(frmRIVHeader);

}  // namespace fa
