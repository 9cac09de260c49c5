/*
 * Shows a list of pending purchase orders, read through the same spFA_LoadPOHeader procedure in
 * mode "1" when the window is built, under a heading band, with a Close button. A click puts an
 * arrow marker in column 0 of the clicked row. The grid's edit request opens the purchase-order
 * register and closes this list once the register has opened. Column 0 of each row is coloured by
 * the row's status text.
 */
#include "orders/frmPOPending.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/WindowOpener.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "orders/PurchaseOrders.h"
#include "orders/frmPOHeader.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "core/RuntimeState.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"

namespace fa {

namespace {

// The text gridClicked writes into column 0 of the clicked row.
const QString kMarker = QStringLiteral("---->");
const QString kGridFormat = QStringLiteral(
    " |^PO # |^PO Date |^Supplier ID |^Supplier |^ Term ID |^ Terms |^Total Amt. (Php) |^ Discount (Php) "
    "|^Net Cost |^BudgetClassID |^Budget Source |^Remarks |^Footer |^IsVAT |^IsAccredited |^ProcurementID "
    "|^Procurement |^CurrencyID |^Currency |^Warranty |^Delivery Terms|^Is Manual");
using parts::kCancelledColour;
using parts::kOpenColour;
using parts::kPostedColour;

}  // namespace

frmPOPending::frmPOPending(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPOPending"));
    setWindowTitle(QStringLiteral("Pending Purchase Order"));
    lblTitle = new QLabel(QStringLiteral("PENDING PURCHASE ORDER"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSize(16);
    lblTitle->setFont(title);
    parts::paintHeadingBand(lblTitle);

    gridPending = new ui::EntryGrid;
    gridPending->setObjectName(QStringLiteral("gridPending"));
    auto* frame = new QGroupBox(QStringLiteral("Pending Requests"));
    frame->setObjectName(QStringLiteral("fraRequestList"));
    (new QVBoxLayout(frame))->addWidget(gridPending);
    // The hint text refers to the grid's edit request, which is connected to openRegister below.
    auto* hint = new QLabel(QStringLiteral("\u2022 Double-Click on the Selected item to Process the Request."));
    QFont bold = hint->font();
    bold.setBold(true);
    hint->setFont(bold);
    QPalette red = hint->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    hint->setPalette(red);
    cmdClose = new QPushButton(QStringLiteral("&CLOSE"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(frame, 1);
    layout->addWidget(hint);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    // The window is fixed at 780 by 480 pixels, or larger if the layout's size hint needs more.
    setFixedSize(QSize(780, 480).expandedTo(sizeHint()));

    connect(gridPending, &QAbstractItemView::clicked, this, &frmPOPending::gridClicked);
    connect(gridPending, &ui::EntryGrid::RowEditRequest, this, &frmPOPending::openRegister);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // The grid is set up before the constructor's load fills it.
    CenterFormTop(this);
    Initialize_Grid();
    Load_POHeader(QStringLiteral("1"));
}

void frmPOPending::Initialize_Grid() {
    gridPending->ClearGrid();
    gridPending->setRows(2);
    gridPending->setFormatString(kGridFormat);
    gridPending->setCols(kColumns);
    gridPending->verticalHeader()->setMinimumSectionSize(1);
    gridPending->verticalHeader()->setDefaultSectionSize(qRound(400 / gridPending->twipsPerPixel()));
    gridPending->setRowHeight(0, 400);
    // Columns beyond the listed widths are zero by aggregate initialization.
    const int widths[kColumns] = {500, 1700, 1000, 0, 3000, 0, 0, 1300, 1300, 1300, 0, 0, 2500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < kColumns; ++c) gridPending->setColWidth(c, widths[c]);
    for (int c : {2, 6, 10, 11, 13, 14, 15, 16, 18, 20, 21, 22}) gridPending->setColAlignment(c, 4);
    for (int c : {3, 7, 8, 9}) gridPending->setColAlignment(c, 7);
    for (int c : {4, 5, 12, 17, 19, 1}) gridPending->setColAlignment(c, 1);
}

// Unlike the register's loader, this one takes the range as text and sends it unchanged.
void frmPOPending::Load_POHeader(const QString& mode, const QString& from, const QString& to) {
    RowSet rows;
    try {
        rows = connection().call(QStringLiteral("spFA_LoadPOHeader"), {mode, from, to});
    } catch (const std::exception& e) {
        ui::message(QStringLiteral("ERROR: ") + errorText(e), QStringLiteral("Message"), ui::Icon::Warning);
        return;
    }
    // An empty result leaves only a freshly set-up grid.
    if (rows.isEmpty()) {
        Initialize_Grid();
        return;
    }
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        // Each result column is looked up by name once per row. A date that does not parse gives
        // an invalid QDate and an empty cell.
        const QDate date = datetext::fromStored(rows.text(i, QStringLiteral("PODate"))).date();
        const QString currencyId = rows.text(i, QStringLiteral("CurrencyID"));
        const QString key = currencyId.trimmed();
        // The lambda captures i by reference, so it always reads the row the loop is on. Each
        // amount is read with 2 decimals and shown with 2.
        auto money = [&](const char* field) {
            return Decimal::fromDatabase(rows.value(i, QLatin1String(field)), 2).format(2, true);
        };
        cells.append({QString(), rows.text(i, QStringLiteral("PONum")),
                      date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString(),
                      rows.text(i, QStringLiteral("supplierID")), rows.text(i, QStringLiteral("supplierName")),
                      rows.text(i, QStringLiteral("termsid")), rows.text(i, QStringLiteral("Terms")),
                      money("totalCost"), money("Discount"), money("NetCost"), QString(), QString(),
                      rows.text(i, QStringLiteral("Remarks")), rows.text(i, QStringLiteral("Footer")),
                      rows.text(i, QStringLiteral("IsVAT")), rows.text(i, QStringLiteral("IsAccredited")),
                      rows.text(i, QStringLiteral("procurementid")), rows.text(i, QStringLiteral("Procurement")),
                      currencyId,
                      key.isEmpty() || key == QLatin1String("0") ? QStringLiteral("Philippine Peso")
                                                                 : rows.text(i, QStringLiteral("Currency")),
                      rows.text(i, QStringLiteral("postatus")), rows.text(i, QStringLiteral("Warranty")),
                      rows.text(i, QStringLiteral("DeliveryTerms")), rows.text(i, QStringLiteral("isManual"))});
    }
    gridPending->gridModel()->replaceDataRows(cells);
    // Grid row r holds cells[r - 1], since data rows start below the header row. Index 20 is the
    // postatus text in each cell list. A status matching none of the three tests is left
    // uncoloured.
    for (int r = 1; r <= int(cells.size()); ++r) {
        const QString status = cells[r - 1][20].trimmed();
        if (orders::isOpenStatus(status))
            gridPending->setCellBackground(r, 0, kOpenColour);
        else if (status == orders::kCancelled)
            gridPending->setCellBackground(r, 0, kCancelledColour);
        else if (status == orders::kPosted)
            gridPending->setCellBackground(r, 0, kPostedColour);
    }
    // Selects the grid's last row after a load.
    gridPending->setRow(gridPending->Rows() - 1);
}

void frmPOPending::gridClicked() {
    // Every marker is cleared first, so at most one row carries the arrow. A row whose order
    // number is blank gets no marker.
    parts::clearMarkers(gridPending, 0);
    if (!gridPending->CellText(gridPending->Row(), 1).trimmed().isEmpty())
        gridPending->setCellText(gridPending->Row(), 0, kMarker);
}

// The register opens on its own list of open orders, as a child of the main
// window when there is one.
void frmPOPending::openRegister() {
    QMdiArea* area = nullptr;
    // The search walks up the parents and stops at the first one that has a QMdiArea anywhere
    // among its descendants. With none found, the register opens free.
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget()) area = w->findChild<QMdiArea*>();
    // Not owned by this window, which closes now; a register that could not
    // open (its error shown) leaves the list open.
    if (!openWindow<frmPOHeader>(area ? OpenAs::Child : OpenAs::Free, Instances::One, parentWidget(), area)) return;
    close();
}

REGISTER_WINDOW(frmPOPending);

}  // namespace fa
