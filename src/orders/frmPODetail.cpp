/*
 * Purchase order entry window: it builds a header, an order-lines grid, a free-items grid, an
 * optional approver footer and a button row, then drives them through opening, import, reset and
 * save. openNew and openSaved both go through startOpening, which resets the per-order state,
 * reloads the type and term lists and disables the entry frames. The entry area stays hidden until
 * proceedEntry runs on a chosen order type. m_loading makes proceedEntry ignore type changes made
 * while opening. Saving gathers the window into an OrderEntry with entryFromWindow and passes it
 * to orders::savePurchaseOrder, then reports the outcome kind kept in m_lastSave.
 */
#include "orders/frmPODetail.h"

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/AppEvents.h"
#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "orders/frmRIVList.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"
#include "services/ctlGrid.h"
#include "services/WindowParts.h"

namespace fa {

// Static member, so one copy is shared by every instance of the window.
QString frmPODetail::strLastDeptID;

namespace {

using parts::disabledBox;
using parts::named;

// Title shared by the window's question and message boxes.
const QString kMessage = QStringLiteral("Message");

// Enter in a field runs `action` instead of reaching the field.
class EnterKeyFilter : public QObject {
public:
    // The filter is given a QObject parent (each use below passes the watched field), so it is
    // deleted along with that field.
    EnterKeyFilter(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Both the main Return key and the keypad Enter key are caught.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_action();
                // Returning true consumes the key, so the watched widget never sees it.
                return true;
            }
        }
        // Every other event goes to the base filter, which lets it through.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

}  // namespace

frmPODetail::frmPODetail(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPODetail"));
    setWindowTitle(QStringLiteral("PURCHASE ORDER"));
    // close() in cmdClose_Click and SaveAndPrint therefore also destroys the window.
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    installBackquoteRule(this);
}

void frmPODetail::buildLayout() {
    // Top frame: the order type and the manual-entry choice.
    lblTitle1 = named(new QLabel(QStringLiteral("Purchase Order Details")), "lblTitle1");
    QFont titleFont = lblTitle1->font();
    titleFont.setBold(true);
    // Title is bold and three points larger than the label's default font.
    titleFont.setPointSize(titleFont.pointSize() + 3);
    lblTitle1->setFont(titleFont);
    comboTrans = named(new QComboBox, "comboTrans");
    chkIsManualPO = named(new QCheckBox(QStringLiteral("< Manual  Entry >")), "chkIsManualPO");
    chkIsManualPO->setToolTip(QStringLiteral("Fo non-linked purchase requests"));
    cmdPostedRR = named(new QPushButton(QStringLiteral("Proceed Entry")), "cmdPostedRR");
    auto* frameButtons = named(new QWidget, "frameButtons");
    auto* top = new QHBoxLayout(frameButtons);
    top->addWidget(lblTitle1);
    top->addStretch(1);
    top->addWidget(comboTrans);
    top->addWidget(chkIsManualPO);
    top->addWidget(cmdPostedRR);

    // Header.
    Frame2 = named(new QGroupBox, "Frame2");
    txtPONum = named(new QLineEdit, "txtPONum");
    // Read-only: it shows "NEW", a loaded number, or the number returned by a save.
    txtPONum->setEnabled(false);
    dtPODate = named(new QDateEdit, "dtPODate");
    // Month/day/year display, with a calendar popup for picking.
    dtPODate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtPODate->setCalendarPopup(true);
    txtSupplierID = named(new QLineEdit, "txtSupplierID");
    cmdSupplier = named(new QPushButton(QStringLiteral("...")), "cmdSupplier");
    cmdSupplier->setFixedWidth(32);
    txtSupplier = disabledBox("txtSupplier");
    cboTerm = named(new QComboBox, "cboTerm");
    chkWithVAT = named(new QCheckBox(QStringLiteral("With VAT?")), "chkWithVAT");
    chkAccreditedSupplier = named(new QCheckBox(QStringLiteral("Accredited Supplier")), "chkAccreditedSupplier");
    txtWarranty = named(new QPlainTextEdit, "txtWarranty");
    txtRemark = named(new QPlainTextEdit, "txtRemark");
    for (QPlainTextEdit* box : {txtWarranty, txtRemark}) {
        // Tab leaves the box instead of inserting a tab character; both boxes are fixed at 48
        // pixels high.
        box->setTabChangesFocus(true);
        box->setFixedHeight(48);
    }
    lblETA = named(new QLabel(QStringLiteral("ETA :")), "lblETA");
    txtETA = named(new QLineEdit, "txtETA");
    cmdRIV = named(new QPushButton(QStringLiteral("Purchase Requisitions")), "cmdRIV");
    auto* header = new QGridLayout(Frame2);
    header->addWidget(new QLabel(QStringLiteral("P.O. Number:")), 0, 0);
    header->addWidget(txtPONum, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("P.O. Date:")), 0, 2);
    header->addWidget(dtPODate, 0, 3);
    header->addWidget(lblETA, 0, 4);
    header->addWidget(txtETA, 0, 5);
    header->addWidget(new QLabel(QStringLiteral("Supplier:")), 1, 0);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(txtSupplierID);
    supplier->addWidget(cmdSupplier);
    supplier->addWidget(txtSupplier, 1);
    // The supplier code, browse button and name span columns 1–5, and only the name stretches.
    header->addLayout(supplier, 1, 1, 1, 5);
    header->addWidget(new QLabel(QStringLiteral("Terms:")), 2, 0);
    header->addWidget(cboTerm, 2, 1);
    header->addWidget(chkWithVAT, 2, 2);
    header->addWidget(chkAccreditedSupplier, 2, 3);
    header->addWidget(cmdRIV, 2, 5);
    header->addWidget(new QLabel(QStringLiteral("Warranty:")), 3, 0, Qt::AlignTop);
    header->addWidget(txtWarranty, 3, 1, 1, 2);
    header->addWidget(new QLabel(QStringLiteral("Remarks:")), 3, 3, Qt::AlignTop);
    header->addWidget(txtRemark, 3, 4, 1, 2);

    // Order lines.
    Frame3 = named(new QGroupBox, "Frame3");
    gridPO = named(new ctlGrid, "gridPO");
    gridPO->setLeastRowsShown(ui::kEntryGridRows);
    cmdAddGridPO = named(new QPushButton(QStringLiteral("Add Line")), "cmdAddGridPO");
    cmdRemove = named(new QPushButton(QStringLiteral("Remove Line")), "cmdRemove");
    txtTotalCost = disabledBox("txtTotalCost");
    txtDiscount = disabledBox("txtDiscount");
    txtNetCost = disabledBox("txtNetCost");
    auto* lines = new QGridLayout(Frame3);
    // The grid spans all eight columns; the stretch on column 2 pushes the totals to the right.
    lines->addWidget(gridPO, 0, 0, 1, 8);
    lines->addWidget(cmdAddGridPO, 1, 0);
    lines->addWidget(cmdRemove, 1, 1);
    lines->setColumnStretch(2, 1);
    lines->addWidget(new QLabel(QStringLiteral("Total Amount (Php):")), 1, 3);
    lines->addWidget(txtTotalCost, 1, 4);
    lines->addWidget(new QLabel(QStringLiteral("- Discount:")), 1, 5);
    lines->addWidget(txtDiscount, 1, 6);
    lines->addWidget(new QLabel(QStringLiteral("Net Amount:")), 2, 5);
    lines->addWidget(txtNetCost, 2, 6);

    // Free goods.
    Frame1 = named(new QGroupBox(QStringLiteral("Free Items")), "Frame1");
    gridPOFree = named(new ctlGrid, "gridPOFree");
    gridPOFree->setLeastRowsShown(ui::kEntryGridRows);
    cmdAddGridPOFree = named(new QPushButton(QStringLiteral("Add Item")), "cmdAddGridPOFree");
    cmdRemoveGridPOFree = named(new QPushButton(QStringLiteral("Remove Item")), "cmdRemoveGridPOFree");
    txtFreeGoods = disabledBox("txtFreeGoods");
    auto* free = new QGridLayout(Frame1);
    free->addWidget(gridPOFree, 0, 0, 1, 5);
    free->addWidget(cmdAddGridPOFree, 1, 0);
    free->addWidget(cmdRemoveGridPOFree, 1, 1);
    free->setColumnStretch(2, 1);
    free->addWidget(new QLabel(QStringLiteral("Total Free Goods")), 1, 3);
    free->addWidget(txtFreeGoods, 1, 4);

    // Footer.
    frmFooter = named(new QGroupBox(QStringLiteral("Footer")), "frmFooter");
    cboApprovedBy = named(new QComboBox, "cboApprovedBy");
    // Editable, so a name not in the list can be typed; LoadPOFooter fills it by text for the same
    // reason.
    cboApprovedBy->setEditable(true);
    auto* footer = new QHBoxLayout(frmFooter);
    footer->addWidget(new QLabel(QStringLiteral("Approved By:")));
    footer->addWidget(cboApprovedBy, 1);

    // The & marks the Alt shortcut letter; in "Save && &Print" the doubled && shows a literal
    // ampersand.
    cmdSave = named(new QPushButton(QStringLiteral("&Save Only")), "cmdSave");
    cmdSave->setToolTip(QStringLiteral("ALT + S"));
    cmdSavePrint = named(new QPushButton(QStringLiteral("Save && &Print")), "cmdSavePrint");
    cmdSavePrint->setToolTip(QStringLiteral("ALT + P"));
    cmdReset = named(new QPushButton(QStringLiteral("&Reset")), "cmdReset");
    cmdReset->setToolTip(QStringLiteral("ALT + R"));
    cmdClose = named(new QPushButton(QStringLiteral("&Close")), "cmdClose");
    cmdClose->setToolTip(QStringLiteral("ALT + C"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdSave, cmdSavePrint, cmdReset, cmdClose}) buttons->addWidget(b);

    // On a small screen the window scrolls, its buttons always in view below.
    QWidget* content = ui::scrolledContent(*this, buttons);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(frameButtons);
    layout->addWidget(Frame2);
    // Extra height goes two parts to the order lines and one part to the free items.
    layout->addWidget(Frame3, 2);
    layout->addWidget(Frame1, 1);
    layout->addWidget(frmFooter);

    // Handlers.
    connect(cmdPostedRR, &QPushButton::clicked, this, &frmPODetail::proceedEntry);
    // A change of selection also proceeds; proceedEntry itself skips the placeholder and any
    // change made while m_loading is set.
    connect(comboTrans, &QComboBox::currentIndexChanged, this, [this] { proceedEntry(); });
    connect(cmdSupplier, &QPushButton::clicked, this, &frmPODetail::cmdSupplier_Click);
    connect(cmdRIV, &QPushButton::clicked, this, &frmPODetail::cmdRIV_Click);
    // activated fires only on a user choice, not on setCurrentIndex, so fillHeader and LoadTerms
    // do not trigger it.
    connect(cboTerm, &QComboBox::activated, this, &frmPODetail::cboTerm_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmPODetail::cmdReset_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPODetail::cmdClose_Click);
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveAndPrint(false); });
    connect(cmdSavePrint, &QPushButton::clicked, this, [this] { SaveAndPrint(true); });

    connect(gridPO, &ctlGrid::Browse, this, &frmPODetail::gridPO_Browse);
    connect(gridPO, &ctlGrid::ValidateEntry, this, &frmPODetail::gridPO_ValidateEntry);
    connect(gridPO, &ctlGrid::AfterValidate, this, &frmPODetail::gridPO_AfterValidate);
    connect(cmdAddGridPO, &QPushButton::clicked, this, &frmPODetail::cmdAddGridPO_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmPODetail::cmdRemove_Click);
    connect(gridPOFree, &ctlGrid::Browse, this, &frmPODetail::gridPOFree_Browse);
    connect(gridPOFree, &ctlGrid::ValidateEntry, this, &frmPODetail::gridPOFree_ValidateEntry);
    connect(gridPOFree, &ctlGrid::AfterValidate, this, &frmPODetail::gridPOFree_AfterValidate);
    connect(cmdAddGridPOFree, &QPushButton::clicked, this, &frmPODetail::cmdAddGridPOFree_Click);
    connect(cmdRemoveGridPOFree, &QPushButton::clicked, this, &frmPODetail::cmdRemoveGridPOFree_Click);

    // Field behaviour: the supplier code lights up and Enter opens the
    // supplier list; the date and the term move on with Enter.
    installFocusColours(txtSupplierID);
    // Enter in the supplier code opens the supplier browse, just as the "..." button does.
    txtSupplierID->installEventFilter(new EnterKeyFilter(txtSupplierID, [this] { cmdSupplier_Click(); }));
    installEnterMovesOn(dtPODate);
    installEnterMovesOn(cboTerm);
    // Enter in the warranty runs the import button's handler, whether or not
    // the button itself is enabled (a manual entry disables it).
    txtWarranty->installEventFilter(new EnterKeyFilter(txtWarranty, [this] { cmdRIV_Click(); }));

    // Nothing can be entered or saved until an order type is chosen.
    setEntryAreaVisible(false);
    // The window opens at least 1000×720 and grows to the content's preferred size if that is
    // larger.
    resize(QSize(1000, 720).expandedTo(content->sizeHint()));
}

// Shows or hides the three entry frames together with the save, print, reset and close buttons, so
// none of them can be used before proceedEntry.
void frmPODetail::setEntryAreaVisible(bool visible) {
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3)})
        w->setVisible(visible);
    // The footer appears only when the settings turned it on (m_footerOn), even when the rest is
    // visible.
    frmFooter->setVisible(visible && m_footerOn);
    for (QPushButton* b : {cmdSave, cmdSavePrint, cmdClose, cmdReset}) b->setVisible(visible);
}

// ---- Loading --------------------------------------------------------------------

void frmPODetail::startOpening(orders::Mode mode, const QString& number, bool manual) {
    // While m_loading is set, proceedEntry returns at once, so the list reloads below cannot open
    // the entry area.
    m_loading = true;
    m_mode = mode;
    m_number = number;
    // Keys and header kept from an earlier order are dropped, so a new save is not compared
    // against them.
    m_loadedKeys.clear();
    m_loadedHeader.clear();
    isManual = manual;
    CenterFormTop(this);
    LoadOrderTypes();
    InitGridPO();
    InitGridPOFree();
    // Reset here; proceedEntry takes the runtime value only for a job order.
    blnJOItemEditable = false;
    LoadTerms();
    ApplyFooterAndETASettings();
    // The frames stay disabled until proceedEntry or openSaved enables them.
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3),
                       static_cast<QWidget*>(frmFooter)})
        w->setEnabled(false);
    chkIsManualPO->setChecked(isManual);
    m_loading = false;
}

void frmPODetail::openNew(bool manual) {
    startOpening(orders::Mode::Add, {}, manual);
    ClearEntry();
    // Shows "NEW" for an order not yet saved, with a zero discount.
    txtPONum->setText(QStringLiteral("NEW"));
    txtDiscount->setText(QStringLiteral("0"));
    RecomputeCurrentRow();
}

void frmPODetail::openSaved(const QString& number) {
    // An empty result means no such order: a DbError is thrown with the trimmed number, and the
    // caller must catch it.
    const std::optional<orders::StoredOrder> stored = orders::readStoredOrder(connection(), number);
    if (!stored) throw DbError(QStringLiteral("The purchase order %1 does not exist.").arg(number.trimmed()));
    startOpening(orders::Mode::Edit, number.trimmed(), stored->header.isManual);
    // Set after startOpening, which clears it.
    m_loadedHeader = stored->written;
    // m_loading is already false at this point, so a non-zero stored type fires
    // currentIndexChanged and runs proceedEntry, which shows and enables the entry area. Type 0
    // leaves the area hidden.
    comboTrans->setCurrentIndex(stored->poType);
    txtPONum->setText(m_number);
    cmdSave->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3)})
        w->setEnabled(true);
    // The footer becomes editable only when the settings turned it on.
    frmFooter->setEnabled(m_footerOn);
    // The order type cannot change on a saved order.
    comboTrans->setEnabled(false);
    cmdPostedRR->setEnabled(false);
    // The grids are set up again after proceedEntry, then the stored lines and free items are
    // loaded into them.
    InitGridPO();
    InitGridPOFree();
    fillHeader(stored->header);
    Load_PODetail(m_number);
    Load_POFree(m_number);
    LoadPOFooter(m_number);
    // Totals are recomputed from the loaded lines, so they replace the stored amounts that
    // fillHeader showed.
    RecomputeLines();
    RecomputeFreeLines();
    txtTotalCost->setText(orders::plainNumber(Compute_TotalCost()));
    txtNetCost->setText(orders::plainNumber(Compute_NetCost()));
    txtDiscount->setText(orders::plainNumber(Compute_Discount()));
    txtFreeGoods->setText(orders::plainNumber(Compute_TotalCostFree()));
    RecomputeCurrentRow();
}

// The header of an edited order as stored. The ETA comes along, so a save
// does not wipe the stored one.
void frmPODetail::fillHeader(const orders::OrderRow& row) {
    txtPONum->setText(row.number);
    // An invalid stored date leaves the date box unchanged.
    if (row.poDate.isValid()) dtPODate->setDate(row.poDate);
    txtSupplierID->setText(row.supplierId);
    // The "tag" property mirrors the code, as the supplier browse and ClearEntry also keep it.
    txtSupplierID->setProperty("tag", row.supplierId);
    txtSupplier->setText(row.supplierName);
    // The term by its id (the name when the list has no such id); a term
    // the list no longer holds is added, so the order keeps it.
    int term = row.termsId.trimmed().isEmpty() ? -1 : cboTerm->findData(row.termsId.trimmed());
    if (term < 0) term = cboTerm->findText(row.terms.trimmed());
    // Example: the id "T9" and the name "60 days" both missing from the list → the pair is
    // appended and selected. When both are blank, term stays -1 and no term is selected.
    if (term < 0 && !(row.terms.trimmed().isEmpty() && row.termsId.trimmed().isEmpty())) {
        cboTerm->addItem(row.terms.trimmed(), row.termsId.trimmed());
        term = cboTerm->count() - 1;
    }
    cboTerm->setCurrentIndex(term);
    chkAccreditedSupplier->setChecked(row.accredited);
    chkWithVAT->setChecked(row.withVAT);
    // Stored amounts shown with two decimals.
    txtTotalCost->setText(row.totalCost.format(2, true));
    txtDiscount->setText(row.discount.format(2, true));
    txtNetCost->setText(row.netCost.format(2, true));
    txtRemark->setPlainText(row.remarks);
    txtWarranty->setPlainText(row.warranty);
    // The ETA is loaded only when the ETA setting is on, matching its visibility.
    if (runtime().gUsePOETA) txtETA->setText(row.eta);
}

// An empty combo gives -1, which is clamped to 0, the placeholder type.
int frmPODetail::orderType() const { return std::max(comboTrans->currentIndex(), 0); }

void frmPODetail::LoadOrderTypes() {
    // The blocker keeps clear, addItem and setCurrentIndex from firing currentIndexChanged, and so
    // from calling proceedEntry.
    const QSignalBlocker block(comboTrans);
    comboTrans->clear();
    // Each position's data equals its index: 0 placeholder, 1 purchase order, 2 job order.
    comboTrans->addItem(QStringLiteral("<Choose Order Type>"), 0);
    comboTrans->addItem(QStringLiteral("PURCHASE ORDER"), 1);
    comboTrans->addItem(QStringLiteral("JOB ORDER"), 2);
    comboTrans->setCurrentIndex(0);   // "Proceed Entry" has nothing to do at position 0
}

// Finds the entry whose data equals the code; an unknown code selects the placeholder. The change
// is not blocked, so moving to a non-zero entry runs proceedEntry.
void frmPODetail::SetPOType(int code) {
    int index = 0;
    for (int i = 0; i < comboTrans->count(); ++i)
        if (comboTrans->itemData(i).toInt() == code) {
            index = i;
            break;
        }
    // Setting only on a real change avoids a redundant signal.
    if (comboTrans->currentIndex() != index) comboTrans->setCurrentIndex(index);
}

void frmPODetail::LoadTerms() {
    const RowSet terms = connection().query(
        QStringLiteral("SELECT Terms, TermsID FROM INVENTORY.tbInvTerms ORDER BY Terms"));
    // An empty table keeps whatever terms were already listed.
    if (terms.isEmpty()) return;
    cboTerm->clear();
    // The name shows; the id travels with it as the entry's data.
    for (int r = 0; r < terms.size(); ++r)
        cboTerm->addItem(terms.text(r, QStringLiteral("Terms")), terms.text(r, QStringLiteral("TermsID")));
    // No term selected, so the user must pick one before the header counts as complete.
    cboTerm->setCurrentIndex(-1);
}

void frmPODetail::ApplyFooterAndETASettings() {
    // Only this path sets m_footerOn.
    if (runtime().gShowPOApprovedBy) {
        m_footerOn = true;
        LoadApprovers();
    }
    const bool eta = runtime().gUsePOETA;
    lblETA->setVisible(eta);
    txtETA->setVisible(eta);
    // With ETA off, the label and field are hidden and the field is disabled.
    txtETA->setEnabled(eta);
}

void frmPODetail::LoadApprovers() {
    // A query error is shown in a box; the combo keeps its earlier names.
    try {
        const RowSet names = connection().query(QStringLiteral(
            "SELECT COALESCE(Name, '') AS Name, COALESCE(Position, '') AS Position "
            "FROM INVENTORY.tbInvApprovedBy ORDER BY ApprovedByID"));
        // No approvers keeps the existing list.
        if (names.isEmpty()) return;
        cboApprovedBy->clear();
        for (int r = 0; r < names.size(); ++r) cboApprovedBy->addItem(names.text(r, QStringLiteral("Name")));
        cboApprovedBy->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        ui::message(errorText(e), windowTitle(), ui::Icon::Critical, ui::Buttons::Ok, this);
    }
}

void frmPODetail::LoadPOFooter(const QString& number) {
    // Nothing to read when the footer is off.
    if (!m_footerOn) return;
    try {
        const RowSet row = connection().query(
            QStringLiteral("SELECT COALESCE(ApprovedBy, '') AS ApprovedBy FROM tbFAPOHeader WHERE PONum = :n"),
            {{QStringLiteral(":n"), number}});
        // A missing row or blank approver leaves the combo text as it was.
        if (!row.isEmpty() && !row.text(0, QStringLiteral("ApprovedBy")).isEmpty())
            cboApprovedBy->setEditText(row.text(0, QStringLiteral("ApprovedBy")));
    } catch (const std::exception& e) {
        ui::message(errorText(e), windowTitle(), ui::Icon::Critical, ui::Buttons::Ok, this);
    }
}

// Empties the header and both grids. The term, order-type and approver choices are left untouched.
void frmPODetail::ClearEntry() {
    txtSupplierID->clear();
    txtSupplierID->setProperty("tag", QString());
    txtSupplier->clear();
    txtPONum->clear();
    const QDate today = datetext::parseDate(runtime().gServerDate);
    // The server date is used when it parses; otherwise the local date.
    dtPODate->setDate(today.isValid() ? today : QDate::currentDate());
    // The ETA starts as the server date text.
    if (runtime().gUsePOETA) txtETA->setText(runtime().gServerDate);
    chkAccreditedSupplier->setChecked(false);
    chkWithVAT->setChecked(false);
    txtTotalCost->clear();
    txtDiscount->clear();
    txtNetCost->clear();
    txtRemark->clear();
    txtWarranty->clear();
    for (ctlGrid* grid : {gridPO, gridPOFree}) {
        // Row 0 is the header, so row 1 is removed repeatedly. Example: Rows()=4 → three removals,
        // leaving only the header.
        const int dataRows = grid->Rows() - 1;
        for (int i = 0; i < dataRows; ++i) grid->RemoveRow(1);
    }
}

// ---- Order type -----------------------------------------------------------------

void frmPODetail::proceedEntry() {
    if (m_loading) return;
    const int index = comboTrans->currentIndex();
    // The placeholder at position 0, or an empty combo (-1), opens nothing.
    if (index <= 0) return;
    if (index == 2) {
        // A job order relabels the import button and takes the editable-item setting from the
        // runtime state.
        cmdRIV->setText(QStringLiteral("Asset Repair"));
        blnJOItemEditable = runtime().gJOItemEditable;
    }
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3)})
        w->setEnabled(true);
    // The footer is enabled from the setting directly, not from m_footerOn.
    frmFooter->setEnabled(runtime().gShowPOApprovedBy);
    InitGridPO();
    InitGridPOFree();
    // The focus, when it is on the order type or its neighbours, goes on to
    // the order's date before they are disabled: Tab then continues from there.
    QWidget* focus = window()->focusWidget();
    const bool focusOnType = focus && comboTrans->parentWidget()->isAncestorOf(focus);
    setEntryAreaVisible(true);
    if (focusOnType) dtPODate->setFocus(Qt::TabFocusReason);
    // Once proceeded, the type and the manual choice are locked until Reset.
    cmdPostedRR->setEnabled(false);
    comboTrans->setEnabled(false);
    chkIsManualPO->setEnabled(false);
    // A manual entry has no import, so the import button is disabled.
    cmdRIV->setEnabled(!chkIsManualPO->isChecked());
    InitGridPO();
}

// ---- Header fields --------------------------------------------------------------

void frmPODetail::cmdSupplier_Click() {
    clsAssetManager am;
    // The browse starts from the typed code and the configured supplier source.
    if (am.BrowseSupplier(txtSupplierID->text().trimmed(), runtime().gSupplierSource)) {
        txtSupplier->setText(am.Description);
        txtSupplierID->setText(am.Code);
        txtSupplierID->setProperty("tag", am.Code);
        // After a pick, focus moves on to the warranty.
        txtWarranty->setFocus();
    } else {
        // When the browse returns false, all supplier fields are emptied, including a supplier
        // chosen earlier.
        txtSupplier->clear();
        txtSupplierID->clear();
        txtSupplierID->setProperty("tag", QString());
    }
}

void frmPODetail::cboTerm_Click() {
    // The tooltip shows the full term name, which may be wider than the box.
    cboTerm->setToolTip(cboTerm->currentText());
    moveFocusOn(cboTerm);
}

bool frmPODetail::IsHeaderComplete() const {
    return orders::isHeaderComplete(txtSupplierID->text(), cboTerm->currentText());
}

// Returns true to go ahead with the import. A Yes to a missing supplier returns at once, so the
// number and term checks are skipped.
bool frmPODetail::CheckHeaderBeforeImport() {
    const QString notFilled = QStringLiteral(" is not properly filled up. Do you still want to proceed?");
    if (txtSupplierID->text().trimmed().isEmpty()) {
        if (ui::question(QStringLiteral("Supplier") + notFilled, kMessage, ui::Icon::Information, this)) return true;
        txtSupplierID->setFocus();
        return false;
    }
    // A missing number stops the import without asking.
    if (txtPONum->text().trimmed().isEmpty()) {
        ui::message(QStringLiteral("Unable to process Purchase Request without Purchase Order Number."), windowTitle(),
                    ui::Icon::Critical, ui::Buttons::Ok, this);
        return false;
    }
    if (cboTerm->currentText().trimmed().isEmpty()) {
        if (ui::question(QStringLiteral("Term") + notFilled, kMessage, ui::Icon::Information, this)) return true;
        // Declining a missing term puts focus on the supplier code, not on the term.
        txtSupplierID->setFocus();
        return false;
    }
    return true;
}

// ---- Import -------------------------------------------------------------------

void frmPODetail::cmdRIV_Click() {
    // A job order skips the header checks and imports one posted repair, passed by ResultCode1, as
    // a line.
    if (orderType() == 2) {
        clsAssetManager am;
        // A job already imported into this order is not offered again.
        if (!am.BrowsePostedRepairPropNum(QString(), QStringLiteral("1"), importedRepairs())) return;
        LoadJobOrderLine(am.ResultCode1());
        RecomputeCurrentRow();
        return;
    }
    if (!CheckHeaderBeforeImport()) return;
    // The hourglass while the picker reads the pending lines.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<frmRIVList> picker;
    try {
        // The picker is given this window and is a child of it; it is destroyed when picker goes
        // out of scope after the modal run.
        picker = std::make_unique<frmRIVList>(*this, this);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::message(QStringLiteral("ERROR: ") + errorText(e), kMessage, ui::Icon::Warning, ui::Buttons::Ok, this);
        return;
    }
    QApplication::restoreOverrideCursor();
    ui::execModal(*picker);
    // Totals are refreshed once the picker closes, whatever was chosen.
    RecomputeCurrentRow();
}

// Reset always makes the window a new entry: an order opened for editing
// would otherwise be saved again under the number "NEW".
void frmPODetail::cmdReset_Click() {
    // Per-order state goes back to a new order, the same as in startOpening.
    m_mode = orders::Mode::Add;
    m_number.clear();
    m_loadedKeys.clear();
    m_loadedHeader.clear();
    // LoadOrderTypes blocks its own signals; m_loading guards proceedEntry as well.
    m_loading = true;
    LoadOrderTypes();
    m_loading = false;
    // Without the database the terms read before stay.
    guarded(this, [this] { LoadTerms(); });
    ApplyFooterAndETASettings();
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3),
                       static_cast<QWidget*>(frmFooter)})
        w->setEnabled(false);
    ClearEntry();
    txtPONum->setText(QStringLiteral("NEW"));
    // Choosing an order type is allowed again, and the entry area is hidden until then.
    cmdPostedRR->setEnabled(true);
    comboTrans->setEnabled(true);
    chkIsManualPO->setEnabled(true);
    setEntryAreaVisible(false);
}

void frmPODetail::cmdClose_Click() {
    // The question appears only when the grid has pending lines; a No keeps the window open.
    if (chk_gridPO_pending() &&
        !ui::question(QStringLiteral("There is a pending PO. Do you want to close it now?"), kMessage,
                      ui::Icon::Question, this))
        return;
    close();
}

// ---- Save -----------------------------------------------------------------------

orders::OrderEntry frmPODetail::entryFromWindow() const {
    orders::OrderEntry e;
    e.mode = m_mode;
    e.number = m_number;
    e.poType = orderType();
    e.isManual = chkIsManualPO->isChecked();
    e.poDate = dtPODate->date();
    e.supplierId = txtSupplierID->text();
    // With no term selected, the id is empty while the text is still sent.
    e.termsId = cboTerm->currentIndex() >= 0 ? cboTerm->currentData().toString() : QString();
    e.terms = cboTerm->currentText();
    e.totalCost = txtTotalCost->text();
    e.discount = txtDiscount->text();
    e.remarks = txtRemark->toPlainText();
    e.warranty = txtWarranty->toPlainText();
    e.withVAT = chkWithVAT->isChecked();
    e.accredited = chkAccreditedSupplier->isChecked();
    // Without the footer, no approver is sent.
    e.approvedBy = m_footerOn ? cboApprovedBy->currentText() : QString();
    // The ETA text is always copied; sendEta tells the save whether to use it.
    e.sendEta = runtime().gUsePOETA;
    e.eta = txtETA->text();
    e.userId = runtime().gEmployeeCode;
    // The keys and header read when the order was opened go with the entry, so the save sees what
    // was loaded.
    e.loadedLineKeys = m_loadedKeys;
    e.loadedHeader = m_loadedHeader;
    // Data starts at row 1. The fixed column numbers are tied to the grids' column layout, so
    // moving a grid column changes what is saved.
    for (int r = 1; r < gridPO->Rows(); ++r) {
        const auto cell = [&](int c) { return gridPO->GetText(r, c); };
        e.lines.append({cell(1), cell(3), cell(5), cell(6), cell(8), cell(9), cell(10), cell(11), cell(12), cell(13),
                        cell(14), cell(15), cell(17), cell(18), cell(21), cell(22)});
    }
    for (int r = 1; r < gridPOFree->Rows(); ++r) {
        const auto cell = [&](int c) { return gridPOFree->GetText(r, c); };
        e.freeItems.append({cell(1), cell(2), cell(4), cell(6), cell(7), cell(10)});
    }
    return e;
}

bool frmPODetail::SavePO() {
    // A blank discount is saved as 0.
    if (txtDiscount->text().trimmed().isEmpty()) txtDiscount->setText(QStringLiteral("0"));
    const orders::SaveOutcome out = orders::savePurchaseOrder(connection(), entryFromWindow());
    // Kept so SaveAndPrint can tell an Overtaken save from the others.
    m_lastSave = out.kind;
    // The net cost and new number are shown whenever the save returns them, even when the outcome
    // is not Saved.
    if (!out.netCost.isEmpty()) txtNetCost->setText(out.netCost);
    if (m_mode == orders::Mode::Add && !out.number.isEmpty()) txtPONum->setText(out.number);
    switch (out.kind) {
        case orders::SaveOutcome::Saved:
            // m_number takes the saved number only on success.
            m_number = out.number;
            return true;
        case orders::SaveOutcome::InvalidDiscount:
            ui::message(QStringLiteral("Invalid discount. Please enter discount lesser than the total amount."), kMessage,
                        ui::Icon::Warning, ui::Buttons::Ok, this);
            return false;
        case orders::SaveOutcome::BlankItem:
            ui::message(QStringLiteral("Item in row %1 is left blank.").arg(out.blankRow), kMessage, ui::Icon::Warning,
                        ui::Buttons::Ok, this);
            return false;
        case orders::SaveOutcome::Refused:
            ui::message(orders::refusalText(), QStringLiteral("Error Description"), ui::Icon::Critical, ui::Buttons::Ok,
                        this);
            return false;
        case orders::SaveOutcome::Failed:
            ui::message(QStringLiteral("ERROR: ") + out.error, kMessage, ui::Icon::Warning, ui::Buttons::Ok, this);
            return false;
        case orders::SaveOutcome::Overtaken:
            ui::message(out.error, kMessage, ui::Icon::Warning, ui::Buttons::Ok, this);
            return false;
    }
    // Reached only if the outcome kind is none of the handled cases.
    return false;
}

void frmPODetail::SaveAndPrint(bool print) {
    // Saving needs a complete header and a chosen order type.
    if (!IsHeaderComplete() || comboTrans->currentIndex() <= 0) {
        ui::message(QStringLiteral("Cannot process undone PO. Incomplete entry. "), windowTitle(), ui::Icon::Critical,
                    ui::Buttons::Ok, this);
        return;
    }
    // Pending grid lines block the save.
    if (chk_gridPO_pending()) {
        ui::message(QStringLiteral("There are stil pending PO to be processed."), windowTitle(), ui::Icon::Critical,
                    ui::Buttons::Ok, this);
        return;
    }
    // Declining leaves the order unsaved and puts focus on Save.
    if (!ui::question(QStringLiteral("Do you want to save the PO now?"), kMessage, ui::Icon::Question, this)) {
        ui::message(QStringLiteral("PO no yet saved."), kMessage, ui::Icon::Information, ui::Buttons::Ok, this);
        cmdSave->setFocus();
        return;
    }
    if (!SavePO()) {
        // An order changed elsewhere is told by its own text: completing
        // the entry would not help.
        if (m_lastSave != orders::SaveOutcome::Overtaken)
            ui::message(QStringLiteral("PO no yet saved. Please complete the needed data before saving."), kMessage,
                        ui::Icon::Information, ui::Buttons::Ok, this);
        return;
    }
    ui::message(QStringLiteral("PO successfully saved."), kMessage, ui::Icon::Information, ui::Buttons::Ok, this);
    // After a successful save, the new-request flag is reset and an application-wide check is
    // requested.
    runtime().gNewRequestFlag = QStringLiteral("0");
    AppEvents::instance().requestCheck();

    if (print) {
        const RuntimeState& r = runtime();
        ReportPrint p;
        p.path = r.gReportsPath + QStringLiteral("/PO.rpt");
        // Parameters are passed in this order: address, company, contact, reviewer, approver, then
        // the trimmed PO number.
        p.parameters = {r.gHospAddress, r.gCompanyName.toUpper(), r.gHospContact.toUpper(), r.gReviewedByName.toUpper(),
                        r.gApprovedByName.toUpper(), txtPONum->text().trimmed()};
        p.showGroupTree = false;
        p.caption = QStringLiteral("Purchase Order");
        PrintReport(p);
    }
    // The window closes after any successful save, printed or not; WA_DeleteOnClose then deletes
    // it.
    close();
}

}  // namespace fa
