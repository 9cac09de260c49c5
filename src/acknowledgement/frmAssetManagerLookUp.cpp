/*
 * Builds the three-page property acknowledgement window (Delivered List, Edit/Post, Printing) and
 * shows only the page for the mode kept in runtime(). The mode, property number and record number
 * are stored through setAction, setPropertyNumber and setRecordNumber before the window is shown.
 * showEvent then runs Form_Load once, which branches on POST, EDIT or any other mode (PRINT and
 * PTRANS among them), sets the caption, and enables or hides controls from runtime() flags. Keys
 * go through one event filter: setFieldRule stores a FieldRule per field, key presses go to
 * handleKey, and focus-outs trigger validation or the depreciation figures.
 */
#include "acknowledgement/frmAssetManagerLookUp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/Decimal.h"
#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/clsCommon.h"
#include "platform/db/DateText.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"

namespace fa {

namespace {

using parts::disabledBox;
using parts::named;

QPushButton* dots(const char* name) { return parts::lookUpButton(name, 32); }

// Hidden boxes hold values that the window reads and writes without showing them, such as the
// supplier ID and the record number.
QLineEdit* hiddenBox(const char* name) {
    auto* box = named(new QLineEdit, name);
    box->setVisible(false);
    return box;
}

// The box is multi-line, plain text only (pasted rich text arrives as plain text), and fixed at 54
// pixels high.
QTextEdit* textBox(const char* name) {
    auto* box = named(new QTextEdit, name);
    box->setAcceptRichText(false);
    box->setFixedHeight(54);
    return box;
}

// The blue text is used for the labels of Receiving No, Date Acquired, Unit Cost, Item Name,
// Accountable Emp and Department.
QLabel* blueLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: #0000FF;"));
    return label;
}

// The group box title is drawn white on dark green. These are the section headings of the
// Edit/Post page.
QGroupBox* band(const char* name, const QString& title) {
    auto* frame = named(new QGroupBox(title), name);
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: white; background-color: #004000; }"));
    return frame;
}

// Every caption Form_Load builds starts with this prefix. The same caption fills the band label
// Label51.
const QString kCaptionPrefix = QStringLiteral("Property Acknowledgement - ");
// Used as both organisation and application name of the QSettings store that holds the auto-search
// tick.
const QString kSettingsApp = QStringLiteral("FIXEDASSET");
// The value under this key is read as text. Only "1" ticks Auto Search.
const QString kAutoSearchKey = QStringLiteral("ACKNOWLEDGEMENT/AUTOSEARCH");

}  // namespace

// ---- Masked date box ---------------------------------------------------------

MaskedDateBox::MaskedDateBox(QWidget* parent) : QLineEdit(parent) {
    // The mask allows digits only, in two-two-four groups with the slashes fixed. Unfilled places
    // show as underscores.
    setInputMask(QStringLiteral("99/99/9999;_"));
}

// ---- Mode kept for the run --------------------------------------------------

QString frmAssetManagerLookUp::action() { return runtime().gAcknowledgementAction; }
// The mode and keys live in runtime(), not in the window, so they must be set before the window
// first shows. Form_Load reads the mode only then.
void frmAssetManagerLookUp::setAction(const QString& value) { runtime().gAcknowledgementAction = value; }
void frmAssetManagerLookUp::setPropertyNumber(const QString& value) { runtime().gAcknowledgementPropertyNumber = value; }
void frmAssetManagerLookUp::setRecordNumber(const QString& value) { runtime().gAcknowledgementRecordNumber = value; }

// Today comes from the server date text in runtime(). If that does not parse to a valid date, the
// local clock's date is used instead.
QDate frmAssetManagerLookUp::today() {
    const QDate date = datetext::parseDate(runtime().gServerDate);
    return date.isValid() ? date : QDate::currentDate();
}

// ---- Layout ------------------------------------------------------------------

frmAssetManagerLookUp::frmAssetManagerLookUp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAssetManagerLookUp"));

    // Dark green band across the top. Label51 in it carries the caption in bold white once
    // Form_Load runs.
    Frame6 = named(new QGroupBox, "Frame6");
    Frame6->setStyleSheet(QStringLiteral("QGroupBox { background-color: #004000; }"));
    Label51 = named(new QLabel, "Label51");
    Label51->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto* bandLayout = new QHBoxLayout(Frame6);
    bandLayout->addWidget(Label51);

    tabAcct = named(new QTabWidget, "tabAcct");
    // The pages are added in this order, which fixes the indices showPage uses: 0 Delivered List,
    // 1 Edit/Post, 2 Printing.
    buildPageList();
    buildPageDetails();
    buildPagePrinting();

    // Parented to the window but placed in no layout and hidden.
    lbSelectedItems = named(new QListWidget(this), "lbSelectedItems");
    lbSelectedItems->setVisible(false);

    // The menu is never shown; its items are the window's shortcuts.
    mnu = named(new QMenu(QStringLiteral("Menu"), this), "mnu");
    mnu_tag = mnu->addAction(QStringLiteral("Print Tag"));
    mnu_tag->setObjectName(QStringLiteral("mnu_tag"));
    mnu_tag->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    mnu_save = mnu->addAction(QStringLiteral("Save"));
    mnu_save->setObjectName(QStringLiteral("mnu_save"));
    mnu_save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    // Never visible, so neither it nor Ctrl+C ever acts: Ctrl+C stays copy.
    mnu_accessory = mnu->addAction(QStringLiteral("Accessory"));
    mnu_accessory->setObjectName(QStringLiteral("mnu_accessory"));
    mnu_accessory->setVisible(false);
    mnuView = mnu->addAction(QStringLiteral("View Images"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuView->setVisible(false);
    // Only Print Tag and Save are added to the window, with window-wide context, so their
    // shortcuts fire from any child widget. The Accessory and View Images actions stay on the menu
    // alone.
    for (QAction* a : {mnu_tag, mnu_save}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // These connections must come after the page builders, which create cmdPost, cmdGenerateProp
    // and cmdAcknowledgeIAR. Before them the pointers are still null.
    connect(cmdPost, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdPost_Click);
    connect(cmdGenerateProp, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdGenerateProp_Click);
    connect(cmdAcknowledgeIAR, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdAcknowledgeIAR_Click);
    // Ctrl+S clicks Save only when the button is enabled and visible within the window. A button
    // disabled or hidden by Form_Load, or sitting on a hidden page, is never clicked by the
    // shortcut.
    connect(mnu_save, &QAction::triggered, this, [this] {
        if (cmdPost->isEnabled() && cmdPost->isVisibleTo(this)) cmdPost->click();
    });
    // Ctrl+P goes through the same check, against Print Tag.
    connect(mnu_tag, &QAction::triggered, this, [this] {
        if (cmdPrint->isEnabled() && cmdPrint->isVisibleTo(this)) cmdPrint->click();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame6);
    layout->addWidget(tabAcct, 1);
    resize(1020, 720);

    installBackquoteRule(this);
    connectReceiptHandlers();
}

void frmAssetManagerLookUp::buildPageList() {
    auto* page = new QWidget;
    fraSearchOptions = named(new QGroupBox(QStringLiteral("SEARCH FIELDS")), "fraSearchOptions");
    // Shown only when runtime() sets gIARMode; see the end of Form_Load.
    cmdAcknowledgeIAR = named(new QPushButton(QStringLiteral("Acknowledge IAR")), "cmdAcknowledgeIAR");
    chkDeliveredPosted = named(new QCheckBox(QStringLiteral("SHOW POSTED ITEMS")), "chkDeliveredPosted");
    Option1 = named(new QRadioButton(QStringLiteral("Asc")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Desc")), "Option2");
    // The group makes Asc and Desc exclusive. Asc starts checked.
    auto* order = new QButtonGroup(this);
    order->addButton(Option1);
    order->addButton(Option2);
    Option1->setChecked(true);
    txtRRNumber = named(new QLineEdit, "txtRRNumber");
    txtRRSearcheptID = named(new QLineEdit, "txtRRSearcheptID");
    txtRRSearcheptName = disabledBox("txtRRSearcheptName");
    cmdSearchRRDept = dots("cmdSearchRRDept");
    cboAccountCode = named(new QComboBox, "cboAccountCode");
    // Created hidden. Form_Load shows it in non-manual POST mode when gShowReceiveItemFrom is set.
    fraReceiveItemFrom = named(new QGroupBox, "fraReceiveItemFrom");
    fraReceiveItemFrom->setVisible(false);
    cmdSearchRRList = named(new QPushButton(QStringLiteral("&Search")), "cmdSearchRRList");
    txtSearch = disabledBox("txtSearch");
    txtSearch->setVisible(false);
    txtMajorCode = disabledBox("txtMajorCode");
    txtMajorCode->setVisible(false);
    txtMajor = disabledBox("txtMajor");
    txtMajor->setVisible(false);
    cmdMajor = dots("cmdMajor");
    // The major lookup starts disabled and hidden, like the search and major-code boxes around it.
    cmdMajor->setEnabled(false);
    cmdMajor->setVisible(false);
    gridItem = named(new ui::EntryGrid, "gridItem");
    gridItem->setToolTip(QStringLiteral("Double click to proceed on posting"));
    gridItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdPrintPAR = named(new QPushButton(QStringLiteral("Re&print")), "cmdPrintPAR");
    cmdPrintPAR->setVisible(false);
    cmdClose = named(new QPushButton(QStringLiteral("&Close")), "cmdClose");

    auto* search = new QGridLayout(fraSearchOptions);
    search->addWidget(new QLabel(QStringLiteral("Receiving # :")), 0, 0);
    search->addWidget(txtRRNumber, 0, 1);
    search->addWidget(new QLabel(QStringLiteral("Department :")), 1, 0);
    search->addWidget(txtRRSearcheptID, 1, 1);
    search->addWidget(cmdSearchRRDept, 1, 2);
    search->addWidget(txtRRSearcheptName, 1, 3);
    search->addWidget(new QLabel(QStringLiteral("Acct. Code :")), 2, 0);
    search->addWidget(cboAccountCode, 2, 1, 1, 3);
    search->addWidget(Option1, 3, 0);
    search->addWidget(Option2, 3, 1);
    search->addWidget(chkDeliveredPosted, 4, 0, 1, 2);
    // Placed in the same grid cell as the posted-items tick, row 4, columns 0 and 1.
    search->addWidget(fraReceiveItemFrom, 4, 0, 1, 2);
    search->addWidget(cmdAcknowledgeIAR, 4, 2, 1, 2);
    search->addWidget(cmdSearchRRList, 5, 3);
    search->addWidget(txtSearch, 6, 0);
    search->addWidget(txtMajorCode, 6, 1);
    search->addWidget(cmdMajor, 6, 2);
    search->addWidget(txtMajor, 6, 3);
    search->setColumnStretch(3, 1);

    auto* legend = new QGroupBox(QStringLiteral("Color Legend"));
    auto* legendLayout = new QHBoxLayout(legend);
    // Each legend entry is a label with the given background colour and tooltip, appended to the
    // legend row.
    auto sample = [&](const QString& text, const QString& colour, const QString& tip) {
        auto* label = new QLabel(text);
        label->setStyleSheet(QStringLiteral("background-color: %1; padding: 2px 8px;").arg(colour));
        label->setToolTip(tip);
        legendLayout->addWidget(label);
    };
    sample(QStringLiteral("Pending"), QStringLiteral("#00FF00"), QStringLiteral("Created From RR Detail Form"));
    sample(QStringLiteral("Posted"), QStringLiteral("#68C8EC"),
           QStringLiteral("RR are Successfully posted and ready for master listing"));
    sample(QStringLiteral("Selected"), QStringLiteral("#3399FF"),
           QStringLiteral("RR are Successfully posted and ready for master listing"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(legend);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrintPAR);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraSearchOptions);
    layout->addWidget(gridItem, 1);
    layout->addLayout(buttons);
    tabAcct->addTab(page, QStringLiteral("Delivered List"));

    // Tab runs from the receiving number through department, account code and sort order to
    // Search, then into the grid.
    setTabOrder(txtRRNumber, txtRRSearcheptID);
    setTabOrder(txtRRSearcheptID, cboAccountCode);
    setTabOrder(cboAccountCode, Option1);
    setTabOrder(Option1, cmdSearchRRList);
    setTabOrder(cmdSearchRRList, gridItem);

    // A FieldRule's three parts, as handleKey reads them, are: whether typed letters are
    // upper-cased, what Enter does, and the callback Enter may run. Here the receiving number
    // keeps its case and Enter is swallowed.
    setFieldRule(txtRRNumber, {false, Enter::Nothing, {}});
    // The department ID is upper-cased, and Enter opens the department lookup.
    setFieldRule(txtRRSearcheptID, {true, Enter::Custom, [this] { cmdSearchRRDept_Click(); }});
    // Enter in the hidden search box runs the same list search that each edit of it runs.
    setFieldRule(txtSearch, {true, Enter::Custom, [this] { SearchReceivedItems(QStringLiteral("0")); }});
    setFieldRule(txtMajorCode, {true, Enter::Custom, [this] { cmdMajor_Click(); }});
    for (QLineEdit* box : {txtSearch, txtMajorCode}) installFocusColours(box);
    // Each edit of the search or major-code box re-runs SearchReceivedItems with "0", as
    // Form_Load's first fill does.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { SearchReceivedItems(QStringLiteral("0")); });
    connect(txtMajorCode, &QLineEdit::textChanged, this, [this] { SearchReceivedItems(QStringLiteral("0")); });

    connect(cmdSearchRRDept, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdSearchRRDept_Click);
    connect(cmdSearchRRList, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdSearchRRList_Click);
    connect(cmdMajor, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdMajor_Click);
    // activated fires only on a user's choice, not when the list is filled or set from code.
    connect(cboAccountCode, &QComboBox::activated, this, &frmAssetManagerLookUp::cboAccountCode_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdClose_Click);
    // Any mouse press on the grid disables Reprint.
    connect(gridItem, &ui::EntryGrid::GridMouseButton, this, [this] { cmdPrintPAR->setEnabled(false); });
    connect(gridItem, &ui::EntryGrid::RowEditRequest, this, &frmAssetManagerLookUp::gridItem_DblClick);
    // Return in the grid acts as a double-click. The second argument of the signal is ignored.
    connect(gridItem, &ui::EntryGrid::GridKeyDown, this, [this](int key, int) {
        if (key == Qt::Key_Return) gridItem_DblClick();
    });
}

void frmAssetManagerLookUp::buildPageDetails() {
    auto* page = new QWidget;
    fraDetailsListing = named(new QGroupBox, "fraDetailsListing");
    Frame1 = band("Frame1", QStringLiteral("ASSET DETAILS"));
    Frame2 = band("Frame2", QStringLiteral("RECEIVING DETAILS"));
    Frame4 = band("Frame4", QStringLiteral("DEPRECIATION DETAILS"));
    Frame7 = band("Frame7", QStringLiteral("ATTACH PHOTO/DOCUMENTS"));

    // Receiving details.
    txtCANum = named(new QLineEdit, "txtCANum");
    lblRR = blueLabel(QStringLiteral("Receiving No"));
    lblRR->setObjectName(QStringLiteral("lblRR"));
    txtPONum = named(new QLineEdit, "txtPONum");
    txtInvNum = named(new QLineEdit, "txtInvNum");
    // The acquisition date starts disabled.
    dtpDateAcquired = named(new MaskedDateBox, "dtpDateAcquired");
    dtpDateAcquired->setEnabled(false);
    txtDRnum = named(new QLineEdit, "txtDRnum");
    txtUnitCost = named(new QLineEdit, "txtUnitCost");
    dtpWarrantyStart = named(new MaskedDateBox, "dtpWarrantyStart");
    dtpWarrantyEnd = named(new MaskedDateBox, "dtpWarrantyEnd");
    txtSupplier = named(new QLineEdit, "txtSupplier");
    txtSuppID = hiddenBox("txtSuppID");
    cmdSearchSupplier = dots("cmdSearchSupplier");
    // Hidden quantity, fixed at "1" unless code changes it.
    txtquantity = hiddenBox("txtquantity");
    txtquantity->setText(QStringLiteral("1"));
    txtManufacturer = disabledBox("txtManufacturer");
    txtSpecification = textBox("txtSpecification");
    txtSpecification->setEnabled(false);

    auto* receiving = new QGridLayout(Frame2);
    // r++ on the last widget of a line moves to the next grid row, so each row holds two
    // label-field pairs. The supplier row adds the hidden ID in column 4.
    int r = 0;
    receiving->addWidget(lblRR, r, 0);
    receiving->addWidget(txtCANum, r, 1);
    receiving->addWidget(new QLabel(QStringLiteral("Order No")), r, 2);
    receiving->addWidget(txtPONum, r++, 3);
    receiving->addWidget(new QLabel(QStringLiteral("Invoice No")), r, 0);
    receiving->addWidget(txtInvNum, r, 1);
    receiving->addWidget(blueLabel(QStringLiteral("Date Acquired")), r, 2);
    receiving->addWidget(dtpDateAcquired, r++, 3);
    receiving->addWidget(new QLabel(QStringLiteral("Delivery No")), r, 0);
    receiving->addWidget(txtDRnum, r, 1);
    receiving->addWidget(blueLabel(QStringLiteral("Unit Cost")), r, 2);
    receiving->addWidget(txtUnitCost, r++, 3);
    receiving->addWidget(new QLabel(QStringLiteral("Warranty Start")), r, 0);
    receiving->addWidget(dtpWarrantyStart, r, 1);
    receiving->addWidget(new QLabel(QStringLiteral("Warranty End")), r, 2);
    receiving->addWidget(dtpWarrantyEnd, r++, 3);
    receiving->addWidget(new QLabel(QStringLiteral("Supplier")), r, 0);
    receiving->addWidget(txtSupplier, r, 1, 1, 2);
    receiving->addWidget(cmdSearchSupplier, r, 3);
    receiving->addWidget(txtSuppID, r++, 4);
    receiving->addWidget(new QLabel(QStringLiteral("Manufacturer")), r, 0);
    receiving->addWidget(txtManufacturer, r++, 1, 1, 3);
    receiving->addWidget(new QLabel(QStringLiteral("Description")), r, 0);
    receiving->addWidget(txtSpecification, r++, 1, 1, 3);
    receiving->addWidget(txtquantity, r++, 1);

    // Asset details.
    txtItemID = named(new QLineEdit, "txtItemID");
    txtItemIDDesc = disabledBox("txtItemIDDesc");
    cmdItem = dots("cmdItem");
    txtAccountID = disabledBox("txtAccountID");
    txtAccountIDDesc = disabledBox("txtAccountIDDesc");
    txtMajorID = disabledBox("txtMajorID");
    txtMajorIDDesc = disabledBox("txtMajorIDDesc");
    txtEmpID = named(new QLineEdit, "txtEmpID");
    txtEmpIDDesc = disabledBox("txtEmpIDDesc");
    cmdEmp = dots("cmdEmp");
    txtDeptID = named(new QLineEdit, "txtDeptID");
    txtDeptIDDesc = disabledBox("txtDeptIDDesc");
    cmdDeptID = dots("cmdDeptID");
    txtSection = named(new QLineEdit, "txtSection");
    txtSectDesc = disabledBox("txtSectDesc");
    cmdSectId = dots("cmdSectId");
    txtLocation = named(new QLineEdit, "txtLocation");
    txtSerialCode = named(new QLineEdit, "txtSerialCode");
    txtRemarks = textBox("txtRemarks");
    txtPropertyNum = named(new QLineEdit, "txtPropertyNum");
    txtPropertyNum->setFrame(false);
    cmdGenerateProp = dots("cmdGenerateProp");
    cmdGenerateProp->setToolTip(QStringLiteral("Generate Property Number"));
    chkRetired = named(new QCheckBox(QStringLiteral("Retired")), "chkRetired");
    dtpRetired = named(new MaskedDateBox, "dtpRetired");
    dtpRetired->setEnabled(false);
    lblRetiredAmt = named(new QLabel(QStringLiteral("Amt.")), "lblRetiredAmt");
    txtRetiredAmt = named(new QLineEdit, "txtRetiredAmt");
    cmdPrintPropTag = named(new QPushButton(QStringLiteral("&Print")), "cmdPrintPropTag");
    cmdPrintPropTag->setVisible(false);
    txtRecorNumber = hiddenBox("txtRecorNumber");
    txtRecorNumber->setEnabled(false);
    txtRIVNum = hiddenBox("txtRIVNum");
    txtKeyNum = hiddenBox("txtKeyNum");
    txtRemarksGone = hiddenBox("txtRemarksGone");

    auto* asset = new QGridLayout(Frame1);
    r = 0;
    // Places label, code box, optional lookup button and description on row r, then advances r. A
    // null button leaves column 2 empty, as for Account Code and Major Category.
    auto codeRow = [&](QLabel* label, QLineEdit* code, QPushButton* button, QLineEdit* name) {
        asset->addWidget(label, r, 0);
        asset->addWidget(code, r, 1);
        if (button) asset->addWidget(button, r, 2);
        asset->addWidget(name, r++, 3);
    };
    codeRow(blueLabel(QStringLiteral("Item Name")), txtItemID, cmdItem, txtItemIDDesc);
    codeRow(new QLabel(QStringLiteral("Account Code")), txtAccountID, nullptr, txtAccountIDDesc);
    codeRow(new QLabel(QStringLiteral("Major Category")), txtMajorID, nullptr, txtMajorIDDesc);
    codeRow(blueLabel(QStringLiteral("Accountable Emp")), txtEmpID, cmdEmp, txtEmpIDDesc);
    codeRow(blueLabel(QStringLiteral("Department")), txtDeptID, cmdDeptID, txtDeptIDDesc);
    codeRow(new QLabel(QStringLiteral("Section")), txtSection, cmdSectId, txtSectDesc);
    asset->addWidget(new QLabel(QStringLiteral("Location Description")), r, 0);
    asset->addWidget(txtLocation, r++, 1, 1, 3);
    asset->addWidget(new QLabel(QStringLiteral("Serial Number")), r, 0);
    asset->addWidget(txtSerialCode, r++, 1, 1, 3);
    asset->addWidget(new QLabel(QStringLiteral("Remarks")), r, 0);
    asset->addWidget(txtRemarks, r++, 1, 1, 3);
    asset->addWidget(new QLabel(QStringLiteral("Property Number")), r, 0);
    asset->addWidget(txtPropertyNum, r, 1);
    asset->addWidget(cmdGenerateProp, r, 2);
    asset->addWidget(cmdPrintPropTag, r++, 3);
    auto* retired = new QHBoxLayout;
    retired->addWidget(chkRetired);
    retired->addWidget(dtpRetired);
    retired->addWidget(lblRetiredAmt);
    retired->addWidget(txtRetiredAmt);
    asset->addLayout(retired, r++, 1, 1, 3);
    // The four hidden boxes share one cell. Being hidden, they take no space.
    for (QLineEdit* hidden : {txtRecorNumber, txtRIVNum, txtKeyNum, txtRemarksGone}) asset->addWidget(hidden, r, 0);
    asset->setColumnStretch(3, 1);

    // Depreciation details.
    txtLife = named(new QLineEdit, "txtLife");
    txtSalval = named(new QLineEdit, "txtSalval");
    txtLifeMonths = disabledBox("txtLifeMonths");
    txtLifeMonths->setToolTip(QStringLiteral("Total Life in Months"));
    txtDateFullyDepre = disabledBox("txtDateFullyDepre");
    txtRemLifeMonths = disabledBox("txtRemLifeMonths");
    txtRemLifeMonths->setToolTip(QStringLiteral("Remaining Life in Months"));
    txtMonthlyDep = disabledBox("txtMonthlyDep");
    txtMonthlyDep->setToolTip(QStringLiteral("Monthly Cost/Depreciation"));
    txtAccumDepre = disabledBox("txtAccumDepre");
    txtAccumDepre->setToolTip(QStringLiteral("Current date depreciation"));
    txtRemainingValue = disabledBox("txtRemainingValue");
    btnPrintLedger = named(new QPushButton(QStringLiteral("Print &Ledger")), "btnPrintLedger");
    btnPrintLedger->setVisible(false);
    auto* depreciation = new QGridLayout(Frame4);
    const QList<QPair<QString, QLineEdit*>> figures = {
        {QStringLiteral("Life in Yrs."), txtLife},        {QStringLiteral("Salvage Value"), txtSalval},
        {QStringLiteral("Life in Mos."), txtLifeMonths},  {QStringLiteral("Depr. Date"), txtDateFullyDepre},
        {QStringLiteral("Rem. Life Mos"), txtRemLifeMonths}, {QStringLiteral("Montly Depre."), txtMonthlyDep},
        {QStringLiteral("Accu. Depre."), txtAccumDepre},  {QStringLiteral("Rem. Value"), txtRemainingValue}};
    // Entry i goes to row i/2, label in column (i%2)*2 and box in the column after. For example,
    // i=5 (monthly depreciation) lands in row 2, columns 2 and 3.
    for (int i = 0; i < figures.size(); ++i) {
        depreciation->addWidget(new QLabel(figures[i].first), i / 2, (i % 2) * 2);
        depreciation->addWidget(figures[i].second, i / 2, (i % 2) * 2 + 1);
    }
    // The figures fill rows 0 to 3, so the ledger button sits alone below them, under the
    // right-hand boxes.
    depreciation->addWidget(btnPrintLedger, 4, 3);

    // Attachments.
    grdTable = named(new ui::EntryGrid, "grdTable");
    grdTable->setToolTip(QStringLiteral("Double click to view images"));
    cmdCapture = dots("cmdCapture");
    cmdBrowse = dots("cmdBrowse");
    auto* attachments = new QHBoxLayout(Frame7);
    attachments->addWidget(grdTable, 1);
    attachments->addWidget(cmdCapture);
    attachments->addWidget(cmdBrowse);

    cmdAccessory = named(new QPushButton(QStringLiteral("Accessory")), "cmdAccessory");
    cmdAccessory->setVisible(false);
    cmdPost = named(new QPushButton(QStringLiteral("&Save")), "cmdPost");
    cmdPost->setToolTip(QStringLiteral("Post to Asset Manager"));
    cmdPrint = named(new QPushButton(QStringLiteral("Print &Tag")), "cmdPrint");
    cmdCancel = named(new QPushButton(QStringLiteral("&Close")), "cmdCancel");

    auto* details = new QGridLayout(fraDetailsListing);
    // Asset details span both rows of column 0. Receiving and depreciation are stacked in column
    // 1, and attachments run across the bottom.
    details->addWidget(Frame1, 0, 0, 2, 1);
    details->addWidget(Frame2, 0, 1);
    details->addWidget(Frame4, 1, 1);
    details->addWidget(Frame7, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAccessory);
    buttons->addStretch(1);
    buttons->addWidget(cmdPost);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraDetailsListing, 1);
    layout->addLayout(buttons);
    tabAcct->addTab(page, QStringLiteral("Edit/Post"));

    // The order Enter and Tab move through the page; the other controls
    // ("..." buttons and the rest) come after Close.
    ui::setTabOrder(page, {txtCANum, txtPONum, txtInvNum, dtpDateAcquired, txtDRnum, txtUnitCost, dtpWarrantyStart,
                           dtpWarrantyEnd, txtSupplier, txtItemID, txtAccountID, txtMajorID, txtEmpID, txtDeptID,
                           txtSection, txtLocation, txtSerialCode, txtRemarks, txtLife, txtSalval, cmdPost, cmdCancel});
    // Tab in the remarks moves focus instead of typing a tab character.
    txtRemarks->setTabChangesFocus(true);

    for (QLineEdit* box : {txtCANum, txtPONum, txtInvNum, txtDRnum, txtUnitCost, txtSupplier, txtItemID, txtEmpID,
                           txtDeptID, txtSection, txtLocation, txtAccountID, txtMajorID, txtquantity})
        installFocusColours(box);
    // These upper-case typed letters, and Enter moves to the next field.
    for (QLineEdit* box : {txtCANum, txtPONum, txtInvNum, txtDRnum, txtquantity})
        setFieldRule(box, {true, Enter::Tab, {}});
    // These keep their case, and Enter moves to the next field.
    for (QWidget* box : {static_cast<QWidget*>(dtpDateAcquired), static_cast<QWidget*>(dtpWarrantyStart),
                         static_cast<QWidget*>(dtpWarrantyEnd), static_cast<QWidget*>(txtLocation),
                         static_cast<QWidget*>(txtSerialCode), static_cast<QWidget*>(txtSalval)})
        setFieldRule(box, {false, Enter::Tab, {}});
    // handleKey deals with unit cost, supplier, remarks and life in their own branches before any
    // rule's Enter is read. For them the rule mainly puts the field under the filter; remarks also
    // rely on their own branch for upper-casing.
    setFieldRule(txtUnitCost, {false, Enter::Custom, {}});
    setFieldRule(txtSupplier, {false, Enter::Custom, {}});
    // PickOrTab: with text in the box, Enter runs the lookup; with the box empty, Enter moves on.
    setFieldRule(txtItemID, {true, Enter::PickOrTab, [this] { cmdItem_Click(); }});
    setFieldRule(txtEmpID, {true, Enter::PickOrTab, [this] { cmdEmp_Click(); }});
    setFieldRule(txtDeptID, {true, Enter::PickOrTab, [this] { cmdDeptID_Click(); }});
    setFieldRule(txtSection, {true, Enter::PickOrTab, [this] { cmdSectId_Click(); }});
    setFieldRule(txtAccountID, {true, Enter::PickOrTab, [this] { LookUpAccount(); }});
    setFieldRule(txtMajorID, {true, Enter::PickOrTab, [this] { cmdMajor_Click(); }});
    setFieldRule(txtRemarks, {true, Enter::Custom, {}});
    setFieldRule(txtLife, {false, Enter::Custom, {}});
    // Enter in the property number is swallowed and does nothing.
    setFieldRule(txtPropertyNum, {false, Enter::Nothing, {}});

    connect(cmdItem, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdItem_Click);
    connect(cmdEmp, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdEmp_Click);
    connect(cmdDeptID, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdDeptID_Click);
    connect(cmdSectId, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdSectId_Click);
    connect(cmdSearchSupplier, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdSearchSupplier_Click);
    connect(chkRetired, &QCheckBox::clicked, this, &frmAssetManagerLookUp::chkRetired_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdCancel_Click);
}

void frmAssetManagerLookUp::buildPagePrinting() {
    auto* page = new QWidget;
    Frame3 = named(new QGroupBox(QStringLiteral("SEARCH FIELDS")), "Frame3");
    // Its click runs chkPostedItems_Click.
    chkPostedItems = named(new QCheckBox(QStringLiteral("POSTED ITEMS (for Reprinting)")), "chkPostedItems");
    chkAutoSearch = named(new QCheckBox(QStringLiteral("&Auto Search")), "chkAutoSearch");
    cmdPostedItems = named(new QPushButton(QStringLiteral("&Search")), "cmdPostedItems");
    fraSearchFieds = named(new QGroupBox, "fraSearchFieds");
    txtPEmpID = named(new QLineEdit, "txtPEmpID");
    txtPEmpName = disabledBox("txtPEmpName");
    cmdSearchPEmp = dots("cmdSearchPEmp");
    txtPostedRRnum = named(new QLineEdit, "txtPostedRRnum");
    txtItemNAme = named(new QLineEdit, "txtItemNAme");
    txtPDeptID = named(new QLineEdit, "txtPDeptID");
    txtPDEptName = disabledBox("txtPDEptName");
    cmdPSearchDEpt = dots("cmdPSearchDEpt");
    lblPDept = named(new QLabel(QStringLiteral("Department :")), "lblPDept");
    lblPostedRR = named(new QLabel(QStringLiteral("Receiving No :")), "lblPostedRR");
    lblItemNAme = named(new QLabel(QStringLiteral("Item Name :")), "lblItemNAme");
    auto* fields = new QGridLayout(fraSearchFieds);
    fields->addWidget(new QLabel(QStringLiteral("Employee :")), 0, 0);
    fields->addWidget(txtPEmpID, 0, 1);
    fields->addWidget(cmdSearchPEmp, 0, 2);
    fields->addWidget(txtPEmpName, 0, 3);
    fields->addWidget(lblPostedRR, 1, 0);
    fields->addWidget(txtPostedRRnum, 1, 1);
    fields->addWidget(lblItemNAme, 2, 0);
    fields->addWidget(txtItemNAme, 2, 1, 1, 3);
    fields->addWidget(lblPDept, 3, 0);
    fields->addWidget(txtPDeptID, 3, 1);
    fields->addWidget(cmdPSearchDEpt, 3, 2);
    fields->addWidget(txtPDEptName, 3, 3);
    auto* frame3 = new QGridLayout(Frame3);
    frame3->addWidget(chkPostedItems, 0, 0);
    frame3->addWidget(chkAutoSearch, 0, 1);
    frame3->addWidget(cmdPostedItems, 0, 2);
    frame3->addWidget(fraSearchFieds, 1, 0, 1, 3);

    lvwPosted = named(new QTreeWidget, "lvwPosted");
    // A flat list: no branch indicators in the first column.
    lvwPosted->setRootIsDecorated(false);

    Frame5 = named(new QGroupBox(QStringLiteral("ITEM DETAILS ENTRY")), "Frame5");
    txtPARNum = disabledBox("txtPARNum");
    dtPARDate = named(new MaskedDateBox, "dtPARDate");
    txtRecipientID = disabledBox("txtRecipientID");
    txtRecipient = disabledBox("txtRecipient");
    cmdRecipient = dots("cmdRecipient");
    txtReason = textBox("txtReason");
    // The doubled ampersand shows one "&"; "&P" makes Alt+P the mnemonic.
    cmdSave = named(new QPushButton(QStringLiteral("Save && &Print")), "cmdSave");
    cmdReprint = named(new QPushButton(QStringLiteral("&Reprint")), "cmdReprint");
    cmdReset = named(new QPushButton(QStringLiteral("Re&set")), "cmdReset");
    lblRecipient = named(new QLabel(QStringLiteral("Acct. Employee :")), "lblRecipient");
    auto* entry = new QGridLayout(Frame5);
    entry->addWidget(new QLabel(QStringLiteral("MR No. :")), 0, 0);
    entry->addWidget(txtPARNum, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("MR Date :")), 1, 0);
    entry->addWidget(dtPARDate, 1, 1);
    entry->addWidget(lblRecipient, 2, 0);
    entry->addWidget(txtRecipientID, 2, 1);
    entry->addWidget(cmdRecipient, 2, 2);
    entry->addWidget(txtRecipient, 2, 3);
    entry->addWidget(new QLabel(QStringLiteral("Remarks :")), 3, 0);
    entry->addWidget(txtReason, 3, 1, 1, 3);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addWidget(cmdSave);
    entryButtons->addWidget(cmdReprint);
    entryButtons->addWidget(cmdReset);
    entry->addLayout(entryButtons, 4, 0, 1, 4);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Frame3);
    layout->addWidget(lvwPosted, 1);
    layout->addWidget(Frame5);
    tabAcct->addTab(page, QStringLiteral("Printing"));

    // Every key in a search field re-runs the posted-unit search first when
    // "Auto Search" is ticked.
    for (QLineEdit* box : {txtPEmpID, txtPostedRRnum, txtItemNAme, txtPDeptID})
        setFieldRule(box, {false, Enter::Nothing, {}});

    connect(chkPostedItems, &QCheckBox::clicked, this, &frmAssetManagerLookUp::chkPostedItems_Click);
    connect(chkAutoSearch, &QCheckBox::clicked, this, &frmAssetManagerLookUp::chkAutoSearch_Click);
    connect(cmdPostedItems, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdPostedItems_Click);
    connect(cmdSearchPEmp, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdSearchPEmp_Click);
    connect(cmdPSearchDEpt, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdPSearchDEpt_Click);
    connect(cmdRecipient, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdRecipient_Click);
    // Reset clears the receipt entry through the same call Form_Load makes in the printing modes.
    connect(cmdReset, &QPushButton::clicked, this, &frmAssetManagerLookUp::ResetReceiptEntry);
}

// ---- Keys --------------------------------------------------------------------

void frmAssetManagerLookUp::setFieldRule(QWidget* field, FieldRule rule) {
    // A second rule for the same field replaces the first. The window becomes the field's event
    // filter, and eventFilter looks the rule up by the field pointer.
    m_rules.insert(field, std::move(rule));
    field->installEventFilter(this);
}

void frmAssetManagerLookUp::sendTab() { gCommon().Sendkeys(QStringLiteral("{TAB}")); }

bool frmAssetManagerLookUp::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QWidget*>(watched);
    // Events of widgets without a rule go to the base filter. For ruled fields only key presses
    // and focus-outs are acted on.
    if (!field || !m_rules.contains(field)) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) return handleKey(field, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut) {
        // Leaving a field for another of the window (a message box or a
        // popup taking the focus is no leaving).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // Leaving the receiving number validates it. Leaving life or salvage recomputes the
        // depreciation figures with an empty argument. A focus-out is never consumed, so the focus
        // still moves.
        if (field == txtCANum) txtCANum_Validate();
        else if (field == txtLife || field == txtSalval) ComputeDepreciation(QString());
    }
    return false;
}

bool frmAssetManagerLookUp::handleKey(QWidget* field, QKeyEvent* key) {
    // Always present: eventFilter calls this only for fields found in m_rules.
    const FieldRule rule = m_rules.value(field);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    auto* line = qobject_cast<QLineEdit*>(field);

    // The printing page's search fields: a key that types (a character,
    // Backspace or Enter) runs the search before it lands; Shift, the arrows
    // and Tab do not.
    if (field == txtPEmpID || field == txtPostedRRnum || field == txtItemNAme || field == txtPDeptID) {
        const QString typed = key->text();
        // Pressing "a" gives the text "a" and counts as typing. Shift alone gives empty text and
        // does not.
        const bool types = enter || key->key() == Qt::Key_Backspace || (typed.size() == 1 && typed[0].isPrint());
        // With Auto Search unticked, these fields behave as plain boxes, since the key is always
        // passed on.
        if (types && chkAutoSearch->isChecked()) SearchPostedItems();
        return false;
    }

    if (field == txtUnitCost) {
        if (enter) {
            // Enter in the unit cost moves to the next field and does not reach the box.
            sendTab();
            return true;
        }
        const QString text = key->text();
        // Only typed characters are filtered: Tab and Shift+Tab move on, Esc
        // goes to the window, Backspace edits.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Escape)
            return false;
        // Only digits and one point are typed; every other key is dropped
        // (arrows and Delete move and edit as usual).
        if (text.size() == 1 && text[0].isPrint()) {
            const QChar c = text[0];
            // With "12.5" in the box, "7" passes, a second "." is dropped, and "a" is dropped.
            if (QStringLiteral("1234567890.").contains(c) &&
                !(c == QLatin1Char('.') && txtUnitCost->text().contains(QLatin1Char('.'))))
                return false;
            return true;
        }
        if (!text.isEmpty()) return true;   // control characters, Ctrl+V included
        return false;
    }
    if (field == txtSupplier) {
        if (!enter) return false;
        // An empty supplier first sends a Tab; the lookup then runs either way. After the lookup,
        // a filled supplier ID sends a further Tab. Enter itself is always swallowed.
        if (txtSupplier->text().isEmpty()) sendTab();
        cmdSearchSupplier_Click();
        if (!txtSuppID->text().isEmpty()) sendTab();
        return true;
    }
    if (field == txtRemarks) {
        if (enter) {
            // The line break goes into the remarks; the focus moves on to the
            // life with its text selected.
            txtRemarks->textCursor().insertText(QStringLiteral("\n"));
            sendTab();
            txtLife->selectAll();
            return true;
        }
        const QString text = key->text();
        // Lower-case letters typed without Ctrl or Alt go in upper-cased at the cursor. Other
        // keys, such as Ctrl+A, keep their usual meaning.
        if (text.size() == 1 && text[0].isLower() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            txtRemarks->textCursor().insertText(text.toUpper());
            return true;
        }
        return false;
    }
    if (field == txtLife) {
        if (!enter) return false;
        // Enter in the life moves on and selects the salvage text, so the next typing replaces it.
        sendTab();
        txtSalval->selectAll();
        return true;
    }

    // Every ruled field that reaches here swallows Enter, whatever its rule.
    if (enter) {
        switch (rule.enter) {
            case Enter::Tab: sendTab(); break;
            case Enter::Nothing: break;
            case Enter::PickOrTab:
                // Only a line edit with text runs its pick. An empty box, or a field that is no
                // line edit, moves on instead.
                if (line && !line->text().isEmpty()) rule.pick();
                else sendTab();
                break;
            case Enter::Custom:
                // Custom with no callback does nothing beyond swallowing the key.
                if (rule.pick) rule.pick();
                break;
        }
        return true;
    }
    if (field == txtSearch && key->key() == Qt::Key_Down) {
        gridItem->setFocus();
        // Row 1, column 3 is selected only when the grid has a row after row 0. The Down key is
        // swallowed either way.
        if (gridItem->Rows() > 1) {
            gridItem->setRow(1);
            gridItem->setCol(3);
        }
        return true;
    }
    if (rule.upperCase && line) {
        const QString text = key->text();
        if (text.size() == 1 && text[0].isLower() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // QLineEdit::insert replaces any selected text, as typing would.
            line->insert(text.toUpper());
            return true;
        }
    }
    return false;
}

// ---- Loading -----------------------------------------------------------------

void frmAssetManagerLookUp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Form_Load runs on the first show only. Later shows change nothing.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void frmAssetManagerLookUp::showPage(int page) {
    // Only the chosen page has a visible, enabled tab and an enabled page widget, so the user
    // cannot switch pages. For example, showPage(1) leaves Edit/Post alone.
    for (int i = 0; i < tabAcct->count(); ++i) {
        tabAcct->setTabVisible(i, i == page);
        tabAcct->setTabEnabled(i, i == page);
        tabAcct->widget(i)->setEnabled(i == page);
    }
    tabAcct->setCurrentIndex(page);
}

void frmAssetManagerLookUp::Form_Load() {
    RuntimeState& rt = runtime();
    const QString mode = action();
    QString caption;
    if (mode == QLatin1String("POST")) {
        ClearDetails();
        // Manual posting goes straight to Edit/Post with the details frame enabled and the list's
        // search options disabled.
        if (rt.gManualPostMode) {
            EnableManualFields();
            showPage(1);
            fraDetailsListing->setEnabled(true);
            fraSearchOptions->setEnabled(false);
            cmdSearchRRList->setEnabled(false);
            caption = kCaptionPrefix + QStringLiteral("[MANUAL POSTING OF ITEMS]");
        } else {
            // The title is set after the list is filled: an error there is
            // titled with the window's caption as it stands.
            fraReceiveItemFrom->setVisible(rt.gShowReceiveItemFrom);
            InitItemGrid();
            strAccountCode.clear();
            LoadAccountCodes();
            // Filled with "0" as the argument, the same call the search boxes make on each edit.
            SearchReceivedItems(QStringLiteral("0"));
            showPage(0);
            cmdPrintPAR->setEnabled(false);
            SetReceivingFieldsEnabled(true);
            caption = kCaptionPrefix + QStringLiteral("[UPDATE ITEM DETAILS]");
        }
        // Both POST paths start the retirement date at "01/01/1900", which fills every place of
        // the mask.
        dtpRetired->setText(QStringLiteral("01/01/1900"));
    } else if (mode == QLatin1String("EDIT")) {
        caption = kCaptionPrefix + QStringLiteral("[UPDATE ITEM DETAILS]");
        // The title is set before the asset loads, so anything LoadAssetForEdit reports appears
        // under it.
        setWindowTitle(caption);
        // found decides between the editable layout and a locked one. Without an asset, Save,
        // Print Tag, life and salvage are disabled.
        const bool found = LoadAssetForEdit();
        showPage(1);
        if (found) {
            txtPropertyNum->setEnabled(false);
            cmdGenerateProp->setEnabled(false);
            ComputeDepreciation(QString());
            if (!rt.gFullAssetEdit) {
                for (QWidget* w : findChildren<QWidget*>()) {
                    // Checked first because a MaskedDateBox is also a QLineEdit and would
                    // otherwise be disabled by the test below.
                    if (qobject_cast<MaskedDateBox*>(w)) continue;
                    // The styled buttons keep their state: the edit is saved with "&Save" and the
                    // ledger still prints.
                    if (w == cmdPost || w == cmdPrint || w == cmdCancel || w == btnPrintLedger) continue;
                    // Without gFullAssetEdit, every other line edit, text box, check box and push
                    // button in the window is disabled.
                    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
                        qobject_cast<QPushButton*>(w))
                        w->setEnabled(false);
                }
            }
            // Re-enabled after the sweep, so location, serial number, retired amount and the
            // attachments stay editable in a limited edit. This must follow the loop.
            for (QWidget* w : {static_cast<QWidget*>(txtLocation), static_cast<QWidget*>(txtSerialCode),
                               static_cast<QWidget*>(txtRetiredAmt), static_cast<QWidget*>(Frame7),
                               static_cast<QWidget*>(cmdCapture)})
                w->setEnabled(true);
            mnuView->setVisible(true);
            // The receiving fields are enabled only when the trimmed client name is exactly "QRT".
            SetReceivingFieldsEnabled(rt.gClientName.trimmed() == QLatin1String("QRT"));
            btnPrintLedger->setVisible(true);
        } else {
            txtLife->setEnabled(false);
            txtSalval->setEnabled(false);
            cmdPost->setEnabled(false);
            cmdPrint->setEnabled(false);
        }
    } else {
        // Every mode other than POST and EDIT gets the Printing page with a fresh MR number and a
        // reset entry dated today.
        LoadNextMRNumber();
        InitItemGrid();
        strAccountCode.clear();
        showPage(2);
        cmdSave->setEnabled(true);
        cmdSave->setVisible(true);
        cmdReprint->setVisible(true);
        ResetReceiptEntry();
        dtPARDate->setText(datetext::longDate(today()));
        lvwPosted->clear();
        // Widths are in twips and are divided by 15 for pixels; a width of 0 hides the column. For
        // example, 1500 becomes 100 pixels and 500 becomes 33. Tag, AcctCode, Acknowledgement# and
        // Item Code stay hidden.
        const QList<QPair<QString, int>> headings = {
            {QString(), 500}, {QStringLiteral("Tag"), 0}, {QStringLiteral("RR Number"), 1500},
            {QStringLiteral("Item Name"), 3000}, {QStringLiteral("Serial Number"), 1500}, {QStringLiteral("DeptID"), 1500},
            {QStringLiteral("DeptName"), 3000}, {QStringLiteral("AcctCode"), 0}, {QStringLiteral("Employee ID"), 1500},
            {QStringLiteral("Employee Name"), 3000}, {QStringLiteral("Acknowledgement#"), 0},
            {QStringLiteral("Item Code"), 0}};
        QStringList labels;
        for (const auto& h : headings) labels << h.first;
        lvwPosted->setHeaderLabels(labels);
        for (int i = 0; i < headings.size(); ++i) {
            lvwPosted->setColumnWidth(i, int(headings[i].second / 15));
            lvwPosted->setColumnHidden(i, headings[i].second == 0);
        }
        // The menu's own action is hidden in the printing modes.
        mnu->menuAction()->setVisible(false);
        if (mode == QLatin1String("PRINT")) {
            caption = kCaptionPrefix + QStringLiteral("[PRINTING OF DELIVERED AND POSTED ITEM(S)]");
            setWindowTitle(caption);
            LoadAccountCodes();
            // PRINT fills the posted list at once. PTRANS does not search here.
            SearchPostedItems();
        } else if (mode == QLatin1String("PTRANS")) {
            caption = kCaptionPrefix + QStringLiteral("[PRINTING OF TRANSFERRED ITEM(S)]");
            // PTRANS hides the department and receiving-number search fields, relabels the
            // item-name field as the transfer number, and locks the recipient.
            for (QWidget* w : {static_cast<QWidget*>(lblPDept), static_cast<QWidget*>(lblPostedRR),
                               static_cast<QWidget*>(txtPDeptID), static_cast<QWidget*>(cmdPSearchDEpt),
                               static_cast<QWidget*>(txtPDEptName), static_cast<QWidget*>(txtPostedRRnum)})
                w->setVisible(false);
            lblItemNAme->setText(QStringLiteral("Transfer Num."));
            lblRecipient->setText(QString());
            txtRecipientID->setEnabled(false);
            txtRecipient->setEnabled(false);
            cmdRecipient->setEnabled(false);
        }
    }
    // The caption goes on the widget and, when it sits inside another top-level window, on that
    // window too.
    setWindowTitle(caption);
    if (window() != this) window()->setWindowTitle(caption);

    // In every mode.
    QSettings settings(kSettingsApp, kSettingsApp);
    // A missing key reads as "0", so Auto Search starts unticked.
    chkAutoSearch->setChecked(settings.value(kAutoSearchKey, QStringLiteral("0")).toString() == QLatin1String("1"));
    // Without gRequireRRNumber, the blue Receiving No label turns black.
    if (!rt.gRequireRRNumber) lblRR->setStyleSheet(QStringLiteral("color: #000000;"));
    if ((mode == QLatin1String("POST") || mode == QLatin1String("EDIT")) && rt.gUseAttachments) {
        // A grid of 5 rows by 3 columns with "Path" in row 0, column 0. Each column is set to the
        // grid's whole current width in twips (pixels times twips per pixel).
        grdTable->setRows(5);
        grdTable->setCols(3);
        grdTable->setCellText(0, 0, QStringLiteral("Path"));
        const int width = int(grdTable->width() * grdTable->twipsPerPixel());
        for (int c = 0; c < 3; ++c) grdTable->setColWidth(c, width);
        // Only EDIT loads stored attachments. POST starts with an empty grid.
        if (mode == QLatin1String("EDIT")) LoadAttachments();
    } else {
        // Attachments are disabled in the printing modes and whenever gUseAttachments is off.
        Frame7->setEnabled(false);
    }
    Label51->setText(caption);
    // Re-enabled here because EDIT's limited sweep disables check boxes. Its visibility, and that
    // of the date and amount, follow gShowRetirement.
    chkRetired->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(chkRetired), static_cast<QWidget*>(dtpRetired),
                       static_cast<QWidget*>(txtRetiredAmt), static_cast<QWidget*>(lblRetiredAmt)})
        w->setVisible(rt.gShowRetirement);
    cmdAcknowledgeIAR->setVisible(rt.gIARMode);
}

REGISTER_WINDOW(frmAssetManagerLookUp);

}  // namespace fa
