/*
 * Fills the request list's grid from the spFA_LoadSRHeader procedure and answers the hooks of
 * RequestListWindow. New and Edit open a fresh detail window modally, print hands the number to
 * the requests module, and post or cancel turn that module's outcome into the base window's
 * Change. The constructor lays out the window, sets up the grid and loads the open requests (mode
 * "1") straight away. IsPosted reads the status cell of the grid's current row, so postedStanding
 * follows the selection.
 */
#include "requests/frmStockTransReqHeader.h"

#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "requests/StockTransferRequests.h"
#include "requests/frmStockTransReqDetail.h"

namespace fa {

namespace sr = stock_transfer_requests;

// The request lists share these column positions; reordering the Column enum fails the build here.
static_assert(frmStockTransReqHeader::ColMarker == 0 && frmStockTransReqHeader::ColNumber == 1 &&
                  frmStockTransReqHeader::ColStatus == 10,
              "the columns the request lists share");

namespace {

const QString kFiveBlanks = QStringLiteral("     ");

}  // namespace

frmStockTransReqHeader::frmStockTransReqHeader(QWidget* parent) : RequestListWindow(parent) {
    setObjectName(QStringLiteral("frmStockTransReqHeader"));
    setWindowTitle(QStringLiteral("PURCHASE REQUISITION SLIP"));
    buildLayout({QStringLiteral("Pending Requests"), QStringLiteral("Show Posted RIVs"),
                 QStringLiteral("Show Cancelled RIVs"), false});
    CenterFormTop(this);
    Initialize_Grid();
    ClearRowMarker();
    setSearchDatesToday();
    // Mode "1" sends no dates, so the window opens on the pending requests whatever search dates
    // were just set.
    Load_RIVHeader(QStringLiteral("1"));
}

// ---- The list --------------------------------------------------------------

void frmStockTransReqHeader::Initialize_Grid() {
    gridRIV->ClearGrid();
    // Row 0 holds the titles and row 1 stays blank; an empty load calls this, so no rows of an
    // earlier list are left behind.
    gridRIV->setRows(2);
    gridRIV->setCols(ColumnCount);
    const char* titles[ColumnCount] = {"Mode", "PRS #", "PRS Date", "Required Date", "Total Cost",
                                       "Requisitioner ID", "Requisitioner", "Location ID", "Location", "Purpose",
                                       "Status", "Is Rush"};
    const int widths[ColumnCount] = {0, 2000, 2000, 1500, 0, 0, 2000, 0, 2000, 2000, 0, 0};
    for (int c = 0; c < ColumnCount; ++c) {
        gridRIV->setCellText(0, c, QString::fromLatin1(titles[c]));
        gridRIV->setColWidth(c, widths[c]);
    }
    for (int c : {ColNumber, ColDate, ColRequiredDate}) gridRIV->setColAlignment(c, 4);
    for (int c : {ColRequisitionerID, ColDeptID}) gridRIV->setColAlignment(c, 1);
    gridRIV->setRowHeight(0, 400);
}

void frmStockTransReqHeader::Load_RIVHeader(const QString& mode, const QDate& from, const QDate& to) {
    QVariantList args{mode};
    // Modes other than "1" are date ranges sent as MM/dd/yyyy text; mode "1" sends two empty
    // strings, so the first three arguments keep their places.
    const bool range = mode != QLatin1String("1");
    args << (range ? from.toString(QStringLiteral("MM/dd/yyyy")) : QString())
         << (range ? to.toString(QStringLiteral("MM/dd/yyyy")) : QString());
    const RuntimeState& r = runtime();
    // A first right code of "F", in either case, adds a fourth argument: the user's trimmed
    // employee code.
    if (r.gRightCode1.toUpper() == QLatin1String("F")) args << r.gEmployeeCode.trimmed();
    const RowSet rows = connection().call(QStringLiteral("spFA_LoadSRHeader"), args);
    if (rows.isEmpty()) {
        Initialize_Grid();
        return;
    }
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString requisitioner = rows.text(i, QStringLiteral("RequisitionerID"));
        const QString department = rows.text(i, QStringLiteral("DepartmentID"));
        // Cell order must follow the Column enum. IsRush shows "1" only for exactly 1; any other
        // value, such as 2, shows "0".
        cells.append({QString(),
                      rows.text(i, QStringLiteral("RIVNum")),
                      workstationDate(rows.text(i, QStringLiteral("RIVDate"))),
                      workstationDate(rows.text(i, QStringLiteral("RequiredDate"))),
                      Decimal::fromDatabase(rows.value(i, QStringLiteral("totalCost")), 2).format(2, true),
                      requisitioner,
                      kFiveBlanks + GetEmployeeName(requisitioner),
                      department,
                      kFiveBlanks + GetDepartmentName(department),
                      rows.text(i, QStringLiteral("Purpose")),
                      rows.text(i, QStringLiteral("RIVStatus")),
                      rows.value(i, QStringLiteral("IsRush")).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0")});
    }
    showRows(cells);
}

bool frmStockTransReqHeader::IsPosted() const {
    // On the blank row the status is empty, so the row reads as not posted and postedStanding
    // answers Open.
    return gridRIV->CellText(gridRIV->Row(), ColStatus).trimmed() == sr::kPosted;
}

// ---- The toolbar -----------------------------------------------------------

void frmStockTransReqHeader::newRequest() { openEntry(QStringLiteral("ADD"), QString()); }

void frmStockTransReqHeader::openEntry(const QString& action, const QString& number) {
    // The lambda calls the detail window's own open(action, number), not QDialog::open, and
    // captures both strings by value.
    openWindow<frmStockTransReqDetail>(OpenAs::Modal, Instances::NewEachTime, this, nullptr,
                                       [action, number](frmStockTransReqDetail& w) { w.open(action, number); });
}

void frmStockTransReqHeader::editRequest() {
    if (refusedFor(QStringLiteral("edit"))) return;
    // A row without a number (the empty list) has no request to open.
    if (currentNumber().isEmpty()) {
        refuse(QStringLiteral("No request to edit."));
        return;
    }
    openEntry(QStringLiteral("EDIT"), currentNumber());
}

void frmStockTransReqHeader::printDocument(const QString& number) { sr::print(number); }

frmStockTransReqHeader::Change frmStockTransReqHeader::applyStatus(bool posting, const QString& number,
                                                                   const QDate& day) {
    // Posting needs only the number and day; cancelling also passes the current employee code.
    const sr::StatusChange change = posting ? sr::post(connection(), number, day)
                                            : sr::cancel(connection(), number, day, runtime().gEmployeeCode);
    switch (change) {
        case sr::StatusChange::Done: return Change::Done;
        case sr::StatusChange::AlreadyCancelled: return Change::AlreadyCancelled;
        case sr::StatusChange::AlreadyPosted: return Change::AlreadyPosted;
    }
    // Reached only if the change holds a value outside the three listed; it then counts as already
    // posted.
    return Change::AlreadyPosted;
}

REGISTER_WINDOW(frmStockTransReqHeader);

}  // namespace fa
