/*
 * Runs the purchase-order register: a toolbar, a grid filled from the spFA_LoadPOHeader procedure,
 * and two date-range filters for posted and cancelled orders. A click on a row marks it and turns
 * on the row buttons. Every toolbar action goes through DoToolbarAction. Edit, Post and Cancel
 * first reject cancelled rows, then let CheckPostedOrUnpost offer to unpost a posted order, and
 * only then require a marked row. The marker column and the toolbar's enabled buttons are shared
 * state across these steps. Whenever the window comes back to the front, the open-order list is
 * reloaded.
 */
#include "orders/frmPOHeader.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/PdfPrinting.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "core/WindowOpener.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "orders/frmPODetail.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"

namespace fa {

namespace {

// Used both as the window title and as the caption of the unpost question.
const QString kCaption = QStringLiteral("PURCHASE ORDER");
const QString kTitle = QStringLiteral("Message");
// Header captions separated by '|'. Initialize_Grid applies this string and then sets the column
// count to ColumnCount.
const QString kGridFormat = QStringLiteral(
    " |^PO # |^PO Date |^Supplier ID |^Supplier |^ Term ID |^ Terms |^Total Amt. (Php) |^ Discount (Php) "
    "|^Net Cost |^BudgetClassID |^Budget Source |^Remarks |^Footer |^IsVAT |^IsAccredited |^ProcurementID "
    "|^Procurement |^CurrencyID |^Currency |^Warranty |^Delivery Terms|^Is Manual");

// Column 0's colour by status: open, cancelled, posted.
using parts::kCancelledColour;
using parts::kOpenColour;
using parts::kPostedColour;

using parts::dateBox;
using parts::named;

// An invalid (default) date becomes an empty string, so a plain mode "1" load sends empty range
// parameters. A valid date is sent month first, as MM/dd/yyyy.
QString rangeDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

}  // namespace

// The order matters here. buildLayout must run first because DisableToolbar and Initialize_Grid
// work on the widgets it creates. The grid is set up before the first load fills it.
frmPOHeader::frmPOHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPOHeader"));
    setWindowTitle(kCaption);
    buildLayout();
    DisableToolbar();
    CenterFormTop(this);
    Initialize_Grid();
    ClearRowMarker();
    // All four range boxes start on the server's date, so a search made without changing them
    // covers a single day.
    for (QDateEdit* box : {dtPODate1, dtPODate2, dtPOCDate1, dtPOCDate2}) box->setDate(today());
    Load_POHeader(QStringLiteral("1"));
}

void frmPOHeader::buildLayout() {
    installBackquoteRule(this);

    Toolbar1 = named(new QToolBar, "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The action code is what DoToolbarAction switches on, so it is independent of display order:
    // Post is shown after Refresh but has code 3. Each key becomes the action's objectName, which
    // is how button() finds it again.
    const struct {
        const char* key;
        const char* caption;
        QStyle::StandardPixmap icon;
        int action;
    } buttons[] = {{"NEW", "New", QStyle::SP_FileIcon, 0},
                   {"EDIT", "Edit", QStyle::SP_FileDialogDetailedView, 1},
                   {"PRINT", "Print", QStyle::SP_DialogSaveButton, 2},
                   {"CANCEL", "Cancel", QStyle::SP_DialogCancelButton, 4},
                   {"REFRESH", "Refresh", QStyle::SP_BrowserReload, 5},
                   {"POST", "Post", QStyle::SP_DialogApplyButton, 3},
                   {"CLOSE", "Close", QStyle::SP_DialogCloseButton, 6}};
    // A separator goes between each pair of buttons, never before the first one.
    bool first = true;
    for (const auto& b : buttons) {
        if (!first) Toolbar1->addSeparator();
        first = false;
        QAction* action = Toolbar1->addAction(style()->standardIcon(b.icon), QString::fromLatin1(b.caption));
        action->setObjectName(QString::fromLatin1(b.key));
        // The code is copied into the lambda by value, so each button keeps its own code after the
        // loop variable is gone.
        const int code = b.action;
        connect(action, &QAction::triggered, this, [this, code] { DoToolbarAction(code); });
    }

    gridPO = named(new ui::EntryGrid, "gridPO");
    auto* list = named(new QGroupBox(QStringLiteral("Request for Purchase Order")), "fraPOtList");
    (new QVBoxLayout(list))->addWidget(gridPO);
    connect(gridPO, &QAbstractItemView::clicked, this, &frmPOHeader::gridClicked);
    // An edit request from the grid goes straight to editOrder, so it passes the same status and
    // marker checks as the Edit button.
    connect(gridPO, &ui::EntryGrid::RowEditRequest, this, &frmPOHeader::editOrder);

    chkShowPostedPO = named(new QCheckBox(QStringLiteral("Show Posted P.O.s")), "chkShowPostedPO");
    chkShowCancelledPO = named(new QCheckBox(QStringLiteral("Show Cancelled P.O.s")), "chkShowCancelledPO");
    dtPODate1 = dateBox("dtPODate1");
    dtPODate2 = dateBox("dtPODate2");
    cmdSearch = named(new QPushButton(QStringLiteral("Search")), "cmdSearch");
    fraPostedPO = parts::rangeFrame("fraPostedPO", dtPODate1, dtPODate2, cmdSearch);
    dtPOCDate1 = dateBox("dtPOCDate1");
    dtPOCDate2 = dateBox("dtPOCDate2");
    cmdCancelledSearch = named(new QPushButton(QStringLiteral("Search")), "cmdCancelledSearch");
    fraCancelledPO = parts::rangeFrame("fraCancelledPO", dtPOCDate1, dtPOCDate2, cmdCancelledSearch);
    // The first group drives the posted range and the second the cancelled range. Ticking a box
    // goes to showPostedOrCancelled; a Search press loads that group's mode with its two dates.
    parts::connectRangeSearches(
        this, {chkShowPostedPO, dtPODate1, dtPODate2, cmdSearch},
        {chkShowCancelledPO, dtPOCDate1, dtPOCDate2, cmdCancelledSearch},
        [this](QCheckBox* box, bool checked) { showPostedOrCancelled(box, checked); },
        [this](const QString& mode, const QDate& from, const QDate& to) { Load_POHeader(mode, from, to); });

    auto* legend = named(new QGroupBox(QStringLiteral("Legend")), "fraRequestLegend");
    parts::addLegendEntries(new QHBoxLayout(legend), {{kOpenColour, QStringLiteral("Unposted")},
                                                      {kPostedColour, QStringLiteral("Posted")},
                                                      {kCancelledColour, QStringLiteral("Cancelled")}});

    auto* filters = parts::rangeFilters(chkShowPostedPO, fraPostedPO, chkShowCancelledPO, fraCancelledPO, legend);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Toolbar1);
    layout->addWidget(list, 1);
    layout->addLayout(filters);
    // The window is fixed at 1000 by 620 pixels, or larger in either direction if the layout's
    // size hint needs more.
    setFixedSize(QSize(1000, 620).expandedTo(sizeHint()));
}

// findChild returns null for an unknown key, and callers call setEnabled on the result without
// checking. Any key passed here must therefore be one of the objectNames set in buildLayout.
QAction* frmPOHeader::button(const QString& key) const { return Toolbar1->findChild<QAction*>(key); }

// The server's date is preferred. If gServerDate does not parse, the local clock's date is used
// instead.
QDate frmPOHeader::today() const {
    const QDate d = datetext::parseDate(runtime().gServerDate);
    return d.isValid() ? d : QDate::currentDate();
}

// ---- Activation -----------------------------------------------------------------

// The open orders are listed again whenever the user comes back to the
// register (after the entry window saved an order, for one).
void frmPOHeader::activated() {
    // This always returns to the open-order list, even if a posted or cancelled range was showing
    // before.
    Initialize_Grid();
    Load_POHeader(QStringLiteral("1"));
}

void frmPOHeader::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The MDI signal is connected only once. Once m_watching is set, changeEvent stops reacting to
    // activation, so one reload path is active at a time.
    if (m_watching) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Outside an MDI sub-window, changeEvent handles activation instead.
    if (!sub || !sub->mdiArea()) return;
    m_watching = true;
    // Seeding m_lastActive with this window means the activation that comes right after showing is
    // not counted as a return; the constructor has already loaded the list.
    m_lastActive = sub;
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
        // A dialog taking the focus for a moment is no coming back.
        if (!active) return;
        // A return only counts when activation moves to this sub-window from another one. For
        // example, with the entry window active, m_lastActive is that window; activating the
        // register then gives back = true and triggers a reload. A closed sub-window leaves the
        // QPointer null, which still differs from sub.
        const bool back = active == sub && m_lastActive != sub;
        m_lastActive = active;
        if (back) activated();
    });
}

void frmPOHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only a top-level window that is not watching MDI activation reloads here, and only when it
    // becomes the active window.
    if (event->type() != QEvent::ActivationChange || m_watching || !isWindow()) return;
    if (isActiveWindow()) activated();
}

// ---- The list -------------------------------------------------------------------

void frmPOHeader::Initialize_Grid() {
    gridPO->ClearGrid();
    gridPO->setRows(2);
    gridPO->setFormatString(kGridFormat);
    gridPO->setCols(ColumnCount);
    gridPO->verticalHeader()->setMinimumSectionSize(1);
    // The default row height converts 400 of the grid's twip units into pixels. At 15 twips per
    // pixel, 400 / 15 = 26.67 rounds to 27.
    gridPO->verticalHeader()->setDefaultSectionSize(qRound(400 / gridPO->twipsPerPixel()));
    gridPO->setRowHeight(0, 400);
    // There is one width per Column entry, 25 in all, in the same units as setRowHeight.
    const int widths[ColumnCount] = {500, 1700, 1000, 0, 3000, 0, 0, 1300, 1300, 1300, 0, 0, 2500,
                                     0,   0,    0,    0, 0,    0, 0, 0, 0,    0,    0,    0};
    for (int c = 0; c < ColumnCount; ++c) gridPO->setColWidth(c, widths[c]);
    for (int c : {ColDate, ColTerms, ColBudgetClassID, ColBudgetSource, ColFooter, ColIsVAT, ColIsAccredited,
                  ColProcurementID, ColCurrencyID, ColStatus, ColWarranty, ColDeliveryTerms})
        gridPO->setColAlignment(c, 4);
    for (int c : {ColSupplierID, ColTotal, ColDiscount, ColNet}) gridPO->setColAlignment(c, 7);
    for (int c : {ColSupplier, ColTermID, ColRemarks, ColProcurement, ColCurrency, ColNumber})
        gridPO->setColAlignment(c, 1);
}

void frmPOHeader::Load_POHeader(const QString& mode, const QDate& from, const QDate& to) {
    RowSet rows;
    try {
        // The empty date texts from rangeDate reach the procedure unchanged when no range is
        // given.
        rows = connection().call(QStringLiteral("spFA_LoadPOHeader"), {mode, rangeDate(from), rangeDate(to)});
    } catch (const std::exception& e) {
        // On a failed call the grid keeps whatever it showed before.
        ui::message(QStringLiteral("ERROR: ") + errorText(e), kTitle, ui::Icon::Warning);
        return;
    }
    // An empty result clears the grid and turns off the row buttons, since no row can be marked.
    if (rows.isEmpty()) {
        Initialize_Grid();
        DisableToolbar();
        return;
    }
    // Column positions, looked up once.
    const int cCurrency = rows.columnIndex(QStringLiteral("Currency"));
    const int cCurrencyID = rows.columnIndex(QStringLiteral("CurrencyID"));
    const int cDeliveryTerms = rows.columnIndex(QStringLiteral("DeliveryTerms"));
    const int cDiscount = rows.columnIndex(QStringLiteral("Discount"));
    const int cETA = rows.columnIndex(QStringLiteral("ETA"));
    const int cFooter = rows.columnIndex(QStringLiteral("Footer"));
    const int cIsAccredited = rows.columnIndex(QStringLiteral("IsAccredited"));
    const int cIsVAT = rows.columnIndex(QStringLiteral("IsVAT"));
    const int cNetCost = rows.columnIndex(QStringLiteral("NetCost"));
    const int cPODate = rows.columnIndex(QStringLiteral("PODate"));
    const int cPONum = rows.columnIndex(QStringLiteral("PONum"));
    const int cProcurement = rows.columnIndex(QStringLiteral("Procurement"));
    const int cRemarks = rows.columnIndex(QStringLiteral("Remarks"));
    const int cTerms = rows.columnIndex(QStringLiteral("Terms"));
    const int cWarranty = rows.columnIndex(QStringLiteral("Warranty"));
    const int cisManual = rows.columnIndex(QStringLiteral("isManual"));
    const int cpostatus = rows.columnIndex(QStringLiteral("postatus"));
    const int cprocurementid = rows.columnIndex(QStringLiteral("procurementid"));
    const int csupplierID = rows.columnIndex(QStringLiteral("supplierID"));
    const int csupplierName = rows.columnIndex(QStringLiteral("supplierName"));
    const int ctermsid = rows.columnIndex(QStringLiteral("termsid"));
    const int ctotalCost = rows.columnIndex(QStringLiteral("totalCost"));
    // When gUsePOETA is off, the ETA cell stays empty whatever the database returns.
    const bool withEta = runtime().gUsePOETA;
    // Each distinct stored date text is parsed only once. For example, 40 rows sharing three dates
    // cost three parses.
    QHash<QString, QDate> dates;
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString storedDate = rows.text(i, cPODate);
        auto d = dates.constFind(storedDate);
        if (d == dates.constEnd()) d = dates.insert(storedDate, datetext::fromStored(storedDate).date());
        orders::OrderRow o;
        o.number = rows.text(i, cPONum);
        o.poDate = *d;
        o.supplierId = rows.text(i, csupplierID);
        o.supplierName = rows.text(i, csupplierName);
        o.termsId = rows.text(i, ctermsid);
        o.terms = rows.text(i, cTerms);
        // Amounts are read with 2 decimal places and shown with 2 decimals.
        o.totalCost = Decimal::fromDatabase(rows.value(i, ctotalCost), 2);
        o.discount = Decimal::fromDatabase(rows.value(i, cDiscount), 2);
        o.netCost = Decimal::fromDatabase(rows.value(i, cNetCost), 2);
        o.remarks = rows.text(i, cRemarks);
        o.footer = rows.text(i, cFooter);
        o.withVAT = orders::flagIsSet(rows.value(i, cIsVAT));
        o.accredited = orders::flagIsSet(rows.value(i, cIsAccredited));
        o.currencyId = rows.text(i, cCurrencyID);
        // A currency id that is blank or "0" after trimming, such as " 0 ", shows Philippine Peso
        // instead of the database's Currency text.
        const QString currencyKey = o.currencyId.trimmed();
        o.currency = currencyKey.isEmpty() || currencyKey == QLatin1String("0") ? QStringLiteral("Philippine Peso")
                                                                                 : rows.text(i, cCurrency);
        o.status = rows.text(i, cpostatus);
        o.warranty = rows.text(i, cWarranty);
        o.isManual = orders::flagIsSet(rows.value(i, cisManual));
        o.eta = withEta ? rows.text(i, cETA) : QString();
        // The cells must follow the Column enum in order. The marker and both budget columns start
        // empty, and the IsVAT, IsAccredited and isManual cells hold the raw database text, not
        // the parsed flags.
        cells.append({QString(), o.number,
                      o.poDate.isValid() ? QLocale().toString(o.poDate, QLocale::ShortFormat) : QString(),
                      o.supplierId, o.supplierName, o.termsId, o.terms, o.totalCost.format(2, true),
                      o.discount.format(2, true), o.netCost.format(2, true), QString(), QString(), o.remarks, o.footer,
                      rows.text(i, cIsVAT), rows.text(i, cIsAccredited),
                      rows.text(i, cprocurementid), rows.text(i, cProcurement),
                      o.currencyId, o.currency, o.status, o.warranty, rows.text(i, cDeliveryTerms),
                      rows.text(i, cisManual), o.eta});
    }
    gridPO->gridModel()->replaceDataRows(cells);
    // Colours the marker column of each row by its status text: open, cancelled or posted.
    parts::paintStatuses(gridPO, cells, ColStatus, ColMarker, orders::isOpenStatus, orders::kCancelled,
                         orders::kPosted);
}

void frmPOHeader::gridClicked() {
    // The row buttons turn on only when markCurrentRow reports that it marked the row.
    if (parts::markCurrentRow(gridPO, ColMarker, ColNumber)) EnableToolbar();
}

void frmPOHeader::ClearRowMarker() {
    parts::clearMarkers(gridPO, ColMarker);
}

void frmPOHeader::DisableToolbar() {
    // Close is never touched here, so it stays usable. With no row marked, New and Refresh are the
    // other usable buttons.
    for (const char* key : {"EDIT", "PRINT", "CANCEL", "POST"}) button(QString::fromLatin1(key))->setEnabled(false);
    button(QStringLiteral("REFRESH"))->setEnabled(true);
    button(QStringLiteral("NEW"))->setEnabled(true);
}

void frmPOHeader::EnableToolbar() {
    // Marking a row turns New off. Only DisableToolbar turns it back on. Clearing a marker leaves
    // the row buttons enabled, which is why each action checks hasMarker again.
    for (const char* key : {"EDIT", "PRINT", "CANCEL", "POST", "REFRESH"})
        button(QString::fromLatin1(key))->setEnabled(true);
    button(QStringLiteral("NEW"))->setEnabled(false);
}

QString frmPOHeader::currentNumber() const { return parts::currentText(gridPO, ColNumber); }

bool frmPOHeader::hasMarker() const {
    // A row counts as marked only if both its marker cell and its order number are non-empty.
    return !parts::currentText(gridPO, ColMarker).isEmpty() && !currentNumber().isEmpty();
}

bool frmPOHeader::IsCancelled() const { return parts::currentText(gridPO, ColStatus) == orders::kCancelled; }

// The two boxes exclude each other, and each one shows or hides its own range frame. Ticking or
// unticking reloads the open orders; the range itself is loaded by that frame's Search button.
void frmPOHeader::showPostedOrCancelled(QCheckBox* box, bool checked) {
    QCheckBox* other = box == chkShowPostedPO ? chkShowCancelledPO : chkShowPostedPO;
    QGroupBox* frame = box == chkShowPostedPO ? fraPostedPO : fraCancelledPO;
    if (checked) other->setChecked(false);
    Initialize_Grid();
    Load_POHeader(QStringLiteral("1"));
    frame->setVisible(checked);
}

// ---- The toolbar ----------------------------------------------------------------

void frmPOHeader::DoToolbarAction(int action) {
    guarded(
        this,
        [&] {
            // These codes match the action column of the table in buildLayout. Any other code does
            // nothing.
            switch (action) {
                case 0: newOrder(); return;
                case 1: editOrder(); return;
                case 2: printOrder(); return;
                case 3: changeStatus(true); return;
                case 4: changeStatus(false); return;
                case 5: refresh(); return;
                case 6: close(); return;
                default: return;
            }
        });
}

// The marker is cleared after every refusal, so the user has to click the row again before
// retrying.
void frmPOHeader::refuse(const QString& text) {
    ui::message(text, kTitle, ui::Icon::Warning);
    ClearRowMarker();
}

frmPOHeader::PostedTest frmPOHeader::CheckPostedOrUnpost() {
    // Any row whose trimmed status is not the posted status goes on as Open. The callers have
    // already rejected cancelled rows.
    if (gridPO->CellText(gridPO->Row(), ColStatus).trimmed() != orders::kPosted) return PostedTest::Open;
    const QString number = currentNumber();
    std::optional<orders::StatusChange> change;
    QString error;
    try {
        // A receiving report that is not cancelled holds the order's lines:
        // no unposting, not even offered.
        if (orders::hasLiveReceivingReport(connection(), number)) return PostedTest::Posted;
        if (!ui::question(QStringLiteral("PO not yet received. Do you want to unpost PO?"), kCaption))
            return PostedTest::Posted;
        // The order is only unposted after the user says yes.
        change = orders::unpostOrder(connection(), number);
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    // An empty change here can only come from an exception in the unposting path. The error is
    // shown here, and Failed tells the caller to stay silent.
    if (!change) {
        ui::message(QStringLiteral("ERROR: ") + error, kTitle, ui::Icon::Warning);
        return PostedTest::Failed;
    }
    // Done and AlreadyOpen both leave the order open, so the caller goes on. AlreadyCancelled
    // means the stored status was cancelled by the time of the unpost.
    switch (*change) {
        case orders::StatusChange::Done:
        case orders::StatusChange::AlreadyOpen: return PostedTest::Open;
        case orders::StatusChange::AlreadyCancelled: return PostedTest::Cancelled;
        case orders::StatusChange::AlreadyPosted:
        case orders::StatusChange::JobRefused: return PostedTest::Posted;
    }
    // Reached only for a value outside the cases listed above.
    return PostedTest::Posted;
}

void frmPOHeader::newOrder() { openEntry(orders::Mode::Add, nullptr); }

// The checks run in this order: cancelled first, then posted (with the unpost offer), then the
// marker. A posted order can be unposted even if the final marker check then refuses the edit.
void frmPOHeader::editOrder() {
    const QString cancelled = QStringLiteral("You can no longer edit this PO because it was already cancelled.");
    if (IsCancelled()) {
        refuse(cancelled);
        return;
    }
    switch (CheckPostedOrUnpost()) {
        case PostedTest::Open: break;
        case PostedTest::Posted:
            refuse(QStringLiteral("You can no longer edit this PO because it was already posted."));
            return;
        case PostedTest::Cancelled: refuse(cancelled); return;
        case PostedTest::Failed: return;
    }
    if (!hasMarker()) {
        ui::message(QStringLiteral("No PO to edit."), kTitle, ui::Icon::Warning);
        return;
    }
    const QString number = currentNumber();
    // The marker is cleared before the entry window opens, so the register needs a fresh click
    // afterwards.
    ClearRowMarker();
    openEntry(orders::Mode::Edit, number);
}

void frmPOHeader::openEntry(orders::Mode mode, const QString& number) {
    QMdiArea* area = nullptr;
    // The entry window becomes an MDI child only when this register is itself a sub-window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) area = sub->mdiArea();
    const OpenAs how = area ? OpenAs::Child : OpenAs::Free;
    // An entry window already open keeps the order it holds: it is only
    // brought forward.
    if (findOpenWindow(frmPODetail::staticMetaObject, area)) {
        // The mode and number asked for are ignored in this case.
        openWindow<frmPODetail>(how, Instances::One, this, area);
        return;
    }
    // An edited order is read from the database as the window opens, its
    // header with its lines: the list may be older than another
    // workstation's save.
    const std::function<void(frmPODetail&)> prepare =
        mode == orders::Mode::Add ? std::function<void(frmPODetail&)>([](frmPODetail& w) { w.openNew(false); })
                                  : [number](frmPODetail& w) { w.openSaved(number); };
    openWindow<frmPODetail>(how, Instances::One, this, area, prepare);
}

// Printing does not check for a posted status. Posted orders print without any unpost offer.
void frmPOHeader::printOrder() {
    if (IsCancelled()) {
        refuse(QStringLiteral("You can no longer print this PO because it was already cancelled."));
        return;
    }
    if (!hasMarker()) {
        refuse(QStringLiteral("No PO to print."));
        return;
    }
    const QString number = currentNumber();
    // The audit line records the print command, whether or not the report opened.
    PrintPO(number);
    ClearRowMarker();
    SaveUserLog(QStringLiteral("Printed Purchase Order : ") + number);
}

bool frmPOHeader::PrintPO(const QString& number) {
    const RuntimeState& r = runtime();
    const QString path = r.gReportsPath + QStringLiteral("/PO.rpt");
    // The company name, contact, reviewer and approver are upper-cased. The address is sent as
    // stored and the order number trimmed.
    const QVariantList parameters{r.gHospAddress,
                                  r.gCompanyName.toUpper(),
                                  r.gHospContact.toUpper(),
                                  r.gReviewedByName.toUpper(),
                                  r.gApprovedByName.toUpper(),
                                  number.trimmed()};
    // At a site that keeps its orders as PDF the user may save it as one;
    // the built-in engine writes it whichever viewer is set.
    if (r.gClientName.trimmed().compare(QLatin1String("VOLK"), Qt::CaseInsensitive) == 0 &&
        ui::question(QStringLiteral("Do you want to Save as PDF?"), ui::kAppTitle)) {
        OpenMainReport(path, parameters);
        // OpenMainReport reports success through gReportOpened, not through a return value.
        if (!runtime().gReportOpened) return false;
        // The file is named from the trimmed number; for example, number "00123 " gives
        // "PO_00123".
        PrintReportToPDF(QStringLiteral("PO_") + number.trimmed());
        return true;
    }
    ReportPrint print;
    print.path = path;
    print.parameters = parameters;
    print.showGroupTree = false;
    print.caption = QStringLiteral("Purchase Order");
    return PrintReport(print);
}

void frmPOHeader::changeStatus(bool posting) {
    // The verb is filled into every message, so Post and Cancel share one path.
    const QString verb = posting ? QStringLiteral("post") : QStringLiteral("cancel");
    const QString posted = QStringLiteral("You can no longer %1 this PO because it was already posted.").arg(verb);
    const QString cancelled = QStringLiteral("You can no longer %1 this PO because it was already cancelled.").arg(verb);
    // This notice appears before any check, even when the action is about to be refused.
    ui::message(posting ? QStringLiteral("Once PO is posted, it will be forwarded in the list of Receiving Orders.")
                        : QStringLiteral("Once PO is cancelled, you can no longer process it."),
                QStringLiteral("Warning"), ui::Icon::Information);
    if (IsCancelled()) {
        refuse(cancelled);
        return;
    }
    switch (CheckPostedOrUnpost()) {
        case PostedTest::Open: break;
        case PostedTest::Posted: refuse(posted); return;
        case PostedTest::Cancelled: refuse(cancelled); return;
        case PostedTest::Failed: return;
    }
    if (!hasMarker()) {
        refuse(posting ? QStringLiteral("No PO to post.") : QStringLiteral("No PO to cancel."));
        return;
    }
    const QString number = currentNumber();
    // Declining the confirmation ends the action silently, and the marker stays in place.
    if (!ui::question(QStringLiteral("Do you want to %1 PO #: %2 ?").arg(verb, number), kTitle)) return;

    std::optional<orders::StatusChange> change;
    QString error, refusal;
    try {
        // Only posting fills refusal, which is read in the JobRefused case. Cancelling has no such
        // out-parameter.
        change = posting ? orders::postOrder(connection(), number, runtime().gEmployeeCode, &refusal)
                         : orders::cancelOrder(connection(), number, runtime().gEmployeeCode);
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    if (!change) {
        ui::message(QStringLiteral("ERROR: ") + error, kTitle, ui::Icon::Warning);
        return;
    }
    switch (*change) {
        // On success the grid is rebuilt and the open orders reloaded. This also drops the marker,
        // so the row buttons stay enabled until the next click or refresh.
        case orders::StatusChange::Done:
            ui::information(posting ? QStringLiteral("PO has been posted in the list of Receiving Orders.")
                                    : QStringLiteral("The PO has been cancelled."),
                            kTitle);
            Initialize_Grid();
            Load_POHeader(QStringLiteral("1"));
            return;
        case orders::StatusChange::AlreadyCancelled: refuse(cancelled); return;
        case orders::StatusChange::AlreadyPosted:
        // AlreadyOpen shows the same text as AlreadyPosted.
        case orders::StatusChange::AlreadyOpen: refuse(posted); return;
        case orders::StatusChange::JobRefused: refuse(refusal); return;
    }
}

// Refresh resets everything: it loads the open orders, closes both range filters, clears the
// marker and turns off the row buttons.
void frmPOHeader::refresh() {
    Load_POHeader(QStringLiteral("1"));
    parts::closeRangeFilters(chkShowPostedPO, fraPostedPO, chkShowCancelledPO, fraCancelledPO);
    ClearRowMarker();
    DisableToolbar();
}

REGISTER_WINDOW(frmPOHeader);

}  // namespace fa
