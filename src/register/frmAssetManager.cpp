/*
 * Shows the fixed-asset search window: a panel of search fields whose picked codes are kept in str
 * members, and a result table, or a check-box list in the MAINTENANCE and GATEPASS picker modes,
 * both bound to one AssetListModel. A vertical toolbar hands the chosen or ticked assets to other
 * registered windows. Loading is deferred: the first showEvent runs Form_Load, which fills the
 * combo boxes, clears every filter and applies the mode, and closeEvent clears the mode and the
 * loaded flag so the next showing loads again. A search gathers the members into an
 * AssetListFilter, keeps the procedure name and arguments in the runtime state for the tag window,
 * and fills the model. One event filter, installed on the child widgets present when the layout is
 * built, handles focus highlighting, the check list's right-click menu and the window's keys.
 */
#include "register/frmAssetManager.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "register/AssetListModel.h"
#include "register/frmBarcodeAssetView.h"
#include "reports/frmSelectDate.h"
#include "services/SortHeader.h"
#include "services/clsAssetManager.h"

namespace fa {

REGISTER_WINDOW(frmAssetManager);

namespace {

// Used as placeholder and tooltip; searchText also treats box text equal to it as no text.
const QString kHint = QStringLiteral("(PROPERTY # / ITEM NAME)");
// gClientName is compared with this to show the Print menu and to choose how printPropertyTags
// prints.
const QString kZupa = QStringLiteral("ZUPA");
// The report title printResult starts from on each print.
const QString kDefaultTitle = QStringLiteral("Asset Search Result");

// Windows this list hands assets to, by their registered names.
const QString kStatusWindow = QStringLiteral("frmAssetStatus");
const QString kRepairWindow = QStringLiteral("frmAssetRepair");
const QString kTransferWindow = QStringLiteral("frmAssetTransfer");
const QString kDepreciationWindow = QStringLiteral("frmAssetDepRecompute");
const QString kMaintenanceEntry = QStringLiteral("frmAMDetail");
const QString kGatePassEntry = QStringLiteral("frmGatePassDetails");
const QString kAcknowledgementWindow = QStringLiteral("frmAssetManagerLookUp");
const QString kTagWindow = QStringLiteral("frmPrintPN");

// Model columns the check-box list shows; the rest stay in the model.
const QVector<int> kPostedListColumns = {0, 1, 3, 16, 20};
// Parallel to kPostedListColumns: position i is the width of model column kPostedListColumns[i],
// so column 16 at position 3 gets 2000; applyGridLayout converts these from twips.
const int kPostedListWidths[] = {500, 2500, 3500, 2000, 4000};

// The same fallback as asset_window::today: the server date when it parses, else the
// workstation's; it feeds the search and the tag-print date defaults.
QDate today() {
    const QDate day = datetext::parseDate(runtime().gServerDate);
    return day.isValid() ? day : QDate::currentDate();
}

// Read-only but still enabled, so the box takes focus and key presses, which eventFilter turns
// into clearing it or opening its picker.
QLineEdit* lockedField(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

QPushButton* pickerButton(QWidget* parent, const char* name) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1String(name));
    b->setMaximumWidth(30);
    return b;
}

// The hourglass while a routine runs.
struct BusyCursor {
    // Set and restored as a pair by scope, so the cursor comes back even when the guarded code
    // throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The layout must come first, because buildToolbarAndMenus places the toolbar in SaveMode; the
// data load waits for the first showEvent.
frmAssetManager::frmAssetManager(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAssetManager"));
    setWindowTitle(QString());
    // The list opens maximised in the main window.
    setWindowState(Qt::WindowMaximized);
    m_model = new AssetListModel(this);
    // Model fetch errors get the same " Load Grid." suffix as the search's own error messages.
    m_model->onFetchError = [](const QString& text) {
        ui::critical(text + QStringLiteral(" Load Grid."), ui::kAppTitle);
    };
    buildLayout();
    buildToolbarAndMenus();
}

frmAssetManager::~frmAssetManager() = default;

void frmAssetManager::buildLayout() {
    auto* root = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Fixed Asset List"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    lblTitle->setFont(big);
    root->addWidget(lblTitle);

    fraSearch = new QGroupBox(QStringLiteral("ADVANCE SEARCH FIELDS"), this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    auto* g = new QGridLayout(fraSearch);
    // The search grid pairs its columns: a label at column*2 and its field at column*2+1, so
    // label(..., 0, 2) lands in grid column 4, and txtPropSerial goes beside it in 5.
    const auto label = [&](const QString& text, int row, int column) {
        g->addWidget(new QLabel(text, fraSearch), row, column * 2);
    };
    const auto withButton = [&](QLineEdit* box, QPushButton* b, int row, int column) {
        auto* h = new QHBoxLayout;
        h->setSpacing(0);
        h->addWidget(box);
        h->addWidget(b);
        g->addLayout(h, row, column * 2 + 1);
    };

    txtItemCode = new QLineEdit(fraSearch);
    txtItemCode->setObjectName(QStringLiteral("txtItemCode"));
    txtItemCode->setPlaceholderText(kHint);
    txtItemCode->setToolTip(kHint);
    label(QStringLiteral("Search By"), 0, 0);
    g->addWidget(txtItemCode, 0, 1);

    byCondition = new QComboBox(fraSearch);
    byCondition->setObjectName(QStringLiteral("byCondition"));
    label(QStringLiteral("By Condition"), 1, 0);
    g->addWidget(byCondition, 1, 1);

    cmbLimitSearch = new QComboBox(fraSearch);
    cmbLimitSearch->setObjectName(QStringLiteral("cmbLimitSearch"));
    label(QStringLiteral("Limit Search"), 2, 0);
    g->addWidget(cmbLimitSearch, 2, 1);

    txtDeptIDDesc = lockedField(fraSearch, "txtDeptIDDesc");
    cmdDeptID = pickerButton(fraSearch, "cmdDeptID");
    label(QStringLiteral("Department"), 0, 1);
    withButton(txtDeptIDDesc, cmdDeptID, 0, 1);

    txtSections = lockedField(fraSearch, "txtSections");
    cmdSection = pickerButton(fraSearch, "cmdSection");
    label(QStringLiteral("Section"), 1, 1);
    withButton(txtSections, cmdSection, 1, 1);

    txtMajor = lockedField(fraSearch, "txtMajor");
    cmdMajor = pickerButton(fraSearch, "cmdMajor");
    label(QStringLiteral("Asset Category"), 2, 1);
    withButton(txtMajor, cmdMajor, 2, 1);

    txtPropSerial = new QLineEdit(fraSearch);
    txtPropSerial->setObjectName(QStringLiteral("txtPropSerial"));
    label(QStringLiteral("Serial No."), 0, 2);
    g->addWidget(txtPropSerial, 0, 5);

    txtAccount = lockedField(fraSearch, "txtAccount");
    cmdAccount = pickerButton(fraSearch, "cmdAccount");
    label(QStringLiteral("Account Code"), 1, 2);
    withButton(txtAccount, cmdAccount, 1, 2);

    cmbSortBy = new QComboBox(fraSearch);
    cmbSortBy->setObjectName(QStringLiteral("cmbSortBy"));
    optAsc = new QRadioButton(QStringLiteral("Asc"), fraSearch);
    optAsc->setObjectName(QStringLiteral("optAsc"));
    optDesc = new QRadioButton(QStringLiteral("Desc"), fraSearch);
    optDesc->setObjectName(QStringLiteral("optDesc"));
    label(QStringLiteral("Item Sort By"), 2, 2);
    auto* sort = new QHBoxLayout;
    sort->addWidget(cmbSortBy, 1);
    sort->addWidget(optAsc);
    sort->addWidget(optDesc);
    g->addLayout(sort, 2, 5);

    txtEmp = lockedField(fraSearch, "txtEmp");
    // Also disabled, so it never takes focus; the employee filter changes only through
    // cmdEmpSearch, and the box is not in eventFilter's locked list.
    txtEmp->setEnabled(false);
    cmdEmpSearch = pickerButton(fraSearch, "cmdEmpSearch");
    label(QStringLiteral("Employee"), 0, 3);
    withButton(txtEmp, cmdEmpSearch, 0, 3);

    chkEnableBarcode = new QCheckBox(QStringLiteral("Enable barcode reading."), fraSearch);
    chkEnableBarcode->setObjectName(QStringLiteral("chkEnableBarcode"));
    chkEnableBarcode->setVisible(false);
    root->addWidget(fraSearch);

    auto* middle = new QHBoxLayout;
    gridDepartment = new QTableView(this);
    gridDepartment->setObjectName(QStringLiteral("gridDepartment"));
    lvwPosted = new QTableView(this);
    lvwPosted->setObjectName(QStringLiteral("lvwPosted"));
    // Both views share m_model, so one search fills both; applyMode shows only the one that suits
    // the mode.
    for (QTableView* view : {gridDepartment, lvwPosted}) {
        view->setModel(m_model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->setVisible(false);
        // Rows are sized from the font: its height plus 6 pixels.
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        view->horizontalHeader()->setSectionsClickable(true);
        ui::keepColumnsWhole(view);
        middle->addWidget(view, 1);
    }
    lvwPosted->setVisible(false);
    // Holds the vertical toolbar to the right of the result views.
    SaveMode = new QWidget(this);
    SaveMode->setObjectName(QStringLiteral("SaveMode"));
    middle->addWidget(SaveMode);
    root->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    lblLegend = new QLabel(QStringLiteral("Depreciated Assets"), this);
    lblLegend->setObjectName(QStringLiteral("lblLegend"));
    auto* swatch = new QLabel(this);
    swatch->setFixedSize(16, 16);
    swatch->setStyleSheet(QStringLiteral("background-color: #004000;"));
    bottom->addWidget(swatch);
    bottom->addWidget(lblLegend);
    bottom->addStretch(1);
    lblCount = new QLabel(QStringLiteral("Asset Count:"), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    bottom->addWidget(lblCount);
    root->addLayout(bottom);

    hideClose = new QPushButton(QStringLiteral("HideButtClose"), this);
    hideClose->setObjectName(QStringLiteral("hideClose"));
    hideClose->setVisible(false);
    // Esc clicks this hidden button, so the key ends in the same close as a click would.
    connect(hideClose, &QPushButton::clicked, this, &QWidget::close);

    // Fields.
    connect(txtItemCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires only for user edits, so the setText below does not re-enter. The cursor
        // is put back because setText moves it to the end; for example "ab" becomes "AB" with the
        // cursor where it was.
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int at = txtItemCode->cursorPosition();
        txtItemCode->setText(upper);
        txtItemCode->setCursorPosition(at);
    });
    connect(cmdAccount, &QPushButton::clicked, this, &frmAssetManager::pickAccount);
    connect(cmdDeptID, &QPushButton::clicked, this, &frmAssetManager::pickDepartment);
    connect(cmdSection, &QPushButton::clicked, this, &frmAssetManager::pickSection);
    connect(cmdMajor, &QPushButton::clicked, this, &frmAssetManager::pickMajor);
    connect(cmdEmpSearch, &QPushButton::clicked, this, &frmAssetManager::pickEmployee);
    connect(byCondition, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // Index 0 is the blank item initCondition adds, and it clears the filter; any other index
        // i maps to i-1, so the third entry (index 2) gives "1".
        strByCondition = i <= 0 ? QString() : QString::number(i - 1);
        autoSearch();
    });
    connect(cmbLimitSearch, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // Index 0 (All Assets) gives no limit, Current Assets gives "0" and Fully Depreciated
        // gives "1".
        strSearchLimit = i == 1 ? QStringLiteral("0") : i == 2 ? QStringLiteral("1") : QString();
        autoSearch();
    });
    connect(cmbSortBy, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // Entries 1 to 3 (Unit Cost, Date Acquired, Asset Name) map to "0" to "2". Unlike the
        // condition and limit boxes, this runs no search.
        if (i >= 1 && i <= 3) strSortBy = QString::number(i - 1);
    });
    // The sort direction is kept as a code: "1" for ascending, "2" for descending.
    connect(optAsc, &QRadioButton::clicked, this, [this] { strSortType = QStringLiteral("1"); });
    connect(optDesc, &QRadioButton::clicked, this, [this] { strSortType = QStringLiteral("2"); });
    connect(chkEnableBarcode, &QCheckBox::toggled, this, [this](bool on) {
        isBarcodeSearch = on;
        // Barcode reading turns off the department, category and sort controls.
        for (QWidget* w : std::initializer_list<QWidget*>{txtDeptIDDesc, cmdDeptID, txtMajor, cmdMajor, cmbSortBy})
            w->setEnabled(!on);
    });

    // Grid: a click on a header sorts by it; a double-click on a row edits it.
    connect(gridDepartment->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &frmAssetManager::MarkSortColumn);
    // A double-click passes the model row to editCurrentRow, which ignores rows without a property
    // number.
    connect(gridDepartment, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { editCurrentRow(index.row()); });

    // Installed on each child present now, including lvwPosted's viewport, which the right-click
    // check in eventFilter depends on; widgets made later are not watched.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    // Made after the window's key watch is installed: the menu's own keys
    // (Esc among them) stay the menu's.
    mnuCheckList = new QMenu(this);
    mnuCheckList->setObjectName(QStringLiteral("mnuCheckList"));
    for (const char* entry : {"Select", "Unselect", "Cancel"}) mnuCheckList->addAction(QString::fromLatin1(entry));
}

void frmAssetManager::buildToolbarAndMenus() {
    // Toolbar actions are numbered 1 to 8 in the order below; toolbarClick and button() use the
    // same numbering.
    TBAssetManager = new QToolBar(SaveMode);
    TBAssetManager->setObjectName(QStringLiteral("TBAssetManager"));
    TBAssetManager->setOrientation(Qt::Vertical);
    TBAssetManager->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* panel = new QVBoxLayout(SaveMode);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(TBAssetManager);
    panel->addStretch(1);
    const struct {
        const char* caption;
        const char* tip;
    } buttons[8] = {{"Search [F5]", "Search Entered Parameter"},
                    {"Maintenance", ""},
                    {"Print Result", "Print Searched Result"},
                    {"Asset Status", ""},
                    {"Asset Repair", ""},
                    {"Asset Transfer", ""},
                    {"Print Tag", "Print all tag"},
                    {"Close", "Close Asset Manager Form"}};
    for (int i = 0; i < 8; ++i) {
        m_buttons[i] = TBAssetManager->addAction(QString::fromLatin1(buttons[i].caption));
        m_buttons[i]->setToolTip(QString::fromLatin1(buttons[i].tip));
        const int position = i + 1;
        // position is captured by value, so each action keeps its own number after the loop.
        connect(m_buttons[i], &QAction::triggered, this, [this, position] { toolbarClick(position); });
    }

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setVisible(false);   // the main window shows its menus
    mnuOther = MenuBar->addMenu(QStringLiteral("Other"));
    mnuOther->setObjectName(QStringLiteral("mnuOther"));
    mnuAssetStatus = mnuOther->addAction(QStringLiteral("Asset Status"));
    mnuAssetStatus->setObjectName(QStringLiteral("mnuAssetStatus"));
    mnuDepreciation = mnuOther->addAction(QStringLiteral("Depreciation"));
    mnuDepreciation->setObjectName(QStringLiteral("mnuDepreciation"));
    mnuPrint = MenuBar->addMenu(QStringLiteral("Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnupropTag = mnuPrint->addAction(QStringLiteral("Print Property Tags"));
    mnupropTag->setObjectName(QStringLiteral("mnupropTag"));
    // Hidden until Form_Load shows it for the kZupa client.
    mnuPrint->menuAction()->setVisible(false);
    connect(mnuAssetStatus, &QAction::triggered, this, &frmAssetManager::openStatus);
    connect(mnuDepreciation, &QAction::triggered, this, &frmAssetManager::openDepreciation);
    connect(mnupropTag, &QAction::triggered, this, &frmAssetManager::printPropertyTags);
}

QAction* frmAssetManager::button(int position) const {
    // One-based; any number outside 1 to 8 gives null.
    return position >= 1 && position <= 8 ? m_buttons[position - 1] : nullptr;
}

bool frmAssetManager::isPickerMode() const {
    return FormAction == QLatin1String("MAINTENANCE") || FormAction == QLatin1String("GATEPASS");
}

void frmAssetManager::setModeForm(const QString& mode) {
    const bool changed = mode != FormAction;
    // Before the first showing only the mode is stored; Form_Load applies it.
    FormAction = mode;
    // The open list, brought forward by an opener of another mode, takes
    // that mode's layout and buttons at once.
    if (m_loaded && changed) applyMode();
}

void frmAssetManager::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Form_Load runs only on the first showing after construction or after a close, so showing the
    // window again keeps its filters and rows.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void frmAssetManager::closeEvent(QCloseEvent* event) {
    // The mode is cleared, so each opener must set it again.
    FormAction.clear();
    m_loaded = false;   // an opening of this window again loads it afresh
    QWidget::closeEvent(event);
}

// ---- Loading -----------------------------------------------------------------

void frmAssetManager::Form_Load() {
    // Set here as well, so a direct call also counts as loaded and setModeForm applies later
    // changes at once.
    m_loaded = true;
    RuntimeState& rt = runtime();
    applyGridLayout();

    cmbLimitSearch->clear();
    cmbLimitSearch->addItems({QStringLiteral("All Assets"), QStringLiteral("Current Assets"),
                              QStringLiteral("Fully Depreciated")});
    cmbLimitSearch->setCurrentIndex(0);
    cmbSortBy->clear();
    cmbSortBy->addItems({QString(), QStringLiteral("Unit Cost"), QStringLiteral("Date Acquired"),
                         QStringLiteral("Asset Name")});
    cmbSortBy->setCurrentIndex(0);
    initCondition();

    Clear_Field();
    // Clears the kept search, so the tag window does not reuse one from an earlier opening.
    rt.gSQL.clear();
    rt.gSQLArguments.clear();
    // Every filter starts empty, as its field does: a search never filters by
    // a value left from an earlier opening that the user cannot see.
    strAC.clear();
    strMC.clear();
    strDept.clear();
    strEmp.clear();
    strSection.clear();
    strSearchLimit.clear();
    strSortBy.clear();
    strSortType.clear();
    strByCondition.clear();
    txtItemCode->clear();
    txtDeptIDDesc->clear();
    txtSections->clear();
    txtEmp->clear();
    txtPropSerial->clear();
    optAsc->setChecked(true);
    isAutoSearch = false;

    applyMode();
    mnuPrint->menuAction()->setVisible(rt.gClientName == kZupa);
    mnuAssetStatus->setVisible(WindowRegistry::has(kStatusWindow));
    // Setting statuses takes right 34, from the menu as from the toolbar.
    mnuAssetStatus->setEnabled(rt.gCanSetAssetStatus);
    mnuDepreciation->setVisible(WindowRegistry::has(kDepreciationWindow));
    // The Other menu shows only when at least one of its entries does.
    mnuOther->menuAction()->setVisible(mnuAssetStatus->isVisible() || mnuDepreciation->isVisible());

    // No items means initCondition found no statuses or failed to read them.
    if (byCondition->count() == 0) {
        ui::warning(QStringLiteral("No active status found."), QStringLiteral("No Data"));
    } else {
        // findText gives -1 when there is no Active entry, and index 0 is the blank item, so only
        // a later index is preselected. Active at index 2 gives strByCondition "1", the same
        // mapping the combo's handler uses.
        const int active = byCondition->findText(QStringLiteral("Active"));
        if (active > 0) {
            byCondition->setCurrentIndex(active);
            strByCondition = QString::number(active - 1);
        }
    }
}

// What the mode decides, at load and when an opener changes the mode of the
// open list: an empty result area (no rows, so no tick of another mode), the
// grid or the check-box list, and the toolbar's buttons.
void frmAssetManager::applyMode() {
    const bool picker = isPickerMode();
    // The rows are cleared before the model is switched between plain and checkable, so no tick
    // carries over from another mode.
    m_model->clear();
    m_model->setCheckable(picker);
    lblCount->setText(QStringLiteral("Asset Count:"));
    setLoadedButtons();
    // Only button 2's caption and tip depend on the mode; its visibility comes from
    // setLoadedButtons.
    m_buttons[1]->setText(FormAction == QLatin1String("GATEPASS") ? QStringLiteral("Gatepass")
                                                                   : QStringLiteral("Maintenance"));
    m_buttons[1]->setToolTip(picker ? QStringLiteral("Add item(s) to checkout") : QString());
    gridDepartment->setVisible(!picker);
    lvwPosted->setVisible(picker);
}

void frmAssetManager::initCondition() {
    byCondition->clear();
    try {
        const RowSet rows = connection().query(
            QStringLiteral("SELECT COALESCE(FAStatus, '') AS fastatus FROM tbFAAssetStatus ORDER BY FAStatID"));
        // With no status rows the combo stays fully empty, without even the blank item, which
        // Form_Load then reports.
        if (rows.isEmpty()) return;
        byCondition->addItem(QString());
        for (int i = 0; i < rows.size(); ++i) byCondition->addItem(rows.text(i, 0));
        byCondition->setCurrentIndex(0);
    } catch (const std::exception& e) {
        ui::message(QStringLiteral("Error in loading asset status. ") + errorText(e), ui::kAppTitle,
                    ui::Icon::Critical);
    }
}

void frmAssetManager::applyGridLayout() {
    // Model widths are in twips; dividing by twips per pixel gives pixels, so 1500 twips at 15
    // twips per pixel becomes 100 pixels, and width 0 hides the column.
    const double twips = ui::twipsPerPixel(this);
    QHeaderView* header = gridDepartment->horizontalHeader();
    for (int c = 0; c < AssetListModel::kColumns; ++c) {
        const int width = AssetListModel::kWidths[c];
        gridDepartment->setColumnHidden(c, width == 0);
        if (width > 0) header->resizeSection(c, int(width / twips));
    }
    for (int c = 0; c < AssetListModel::kColumns; ++c) {
        // In the check-box list only the columns named in kPostedListColumns stay visible; their
        // position in that list picks the width.
        const int at = int(kPostedListColumns.indexOf(c));
        lvwPosted->setColumnHidden(c, at < 0);
        if (at >= 0) lvwPosted->horizontalHeader()->resizeSection(c, int(kPostedListWidths[at] / twips));
    }
}

// Which buttons show: the search, the close and the print always (normal
// modes), the others only when the window they open is part of the program;
// in the picker modes the search, the hand-off and the close. All but the
// search and the close start disabled.
void frmAssetManager::setLoadedButtons() {
    const RuntimeState& rt = runtime();
    if (isPickerMode()) {
        // Buttons 1 (search) and 8 (close) are never hidden or disabled here.
        for (int i = 2; i <= 7; ++i) button(i)->setVisible(false);
        const QString entry = FormAction == QLatin1String("MAINTENANCE") ? kMaintenanceEntry : kGatePassEntry;
        button(2)->setVisible(WindowRegistry::has(entry));
        button(2)->setEnabled(true);
        return;
    }
    button(2)->setVisible(false);
    button(3)->setVisible(true);
    button(4)->setVisible(WindowRegistry::has(kStatusWindow));
    button(5)->setVisible(rt.gShowAssetRepair && WindowRegistry::has(kRepairWindow));
    button(6)->setVisible(rt.gShowAssetTransfer && WindowRegistry::has(kTransferWindow));
    button(7)->setVisible(false);
    for (int i = 3; i <= 7; ++i) button(i)->setEnabled(false);
}

// After a search: with rows 2 to 6 enabled (4 only by right 34); without rows
// 2, 3 and 4 disabled while 5 and 6 keep their state (they check for a chosen
// asset themselves).
void frmAssetManager::setSearchedButtons(bool rows) {
    if (rows) {
        for (int i = 2; i <= 6; ++i) button(i)->setEnabled(true);
        // Button 4 was enabled by the loop and now follows the status-setting right.
        button(4)->setEnabled(runtime().gCanSetAssetStatus);
    } else {
        for (int i = 2; i <= 4; ++i) button(i)->setEnabled(false);
    }
}

void frmAssetManager::Clear_Field() {
    // Only the boxes are cleared here; Form_Load empties the matching filter members itself.
    txtItemCode->clear();
    txtAccount->clear();
    txtMajor->clear();
}

QString frmAssetManager::searchText() const {
    const QString text = txtItemCode->text().trimmed();
    return text == kHint ? QString() : text;
}

AssetListFilter frmAssetManager::currentFilter() const {
    // Every text filter is trimmed; mode is set, to "4", only for WARRANTYEND and otherwise keeps
    // its default.
    AssetListFilter f;
    f.text = searchText();
    f.account = strAC.trimmed();
    f.major = strMC.trimmed();
    f.department = strDept.trimmed();
    f.employee = strEmp.trimmed();
    f.limit = strSearchLimit.trimmed();
    f.sortBy = strSortBy.trimmed();
    f.sortType = strSortType.trimmed();
    f.condition = strByCondition.trimmed();
    f.section = strSection.trimmed();
    f.serial = txtPropSerial->text().trimmed();
    if (FormAction == QLatin1String("WARRANTYEND")) f.mode = QStringLiteral("4");
    return f;
}

// ---- Search --------------------------------------------------------------------

void frmAssetManager::LoadGrid() {
    RuntimeState& rt = runtime();
    const AssetListFilter filter = currentFilter();
    // Kept for a later run of the same search: the procedure and its values.
    rt.gSQL = QStringLiteral("spFA_Load_AssetManagerList");
    rt.gSQLArguments = filter.toArgs();
    BusyCursor busy;
    try {
        m_model->search(connection(), filter, today());
    } catch (const std::exception& e) {
        ui::critical(errorText(e) + QStringLiteral(" Load Grid."), ui::kAppTitle);
        return;
    }
    // In picker modes the count label and the button states stay as applyMode left them.
    if (isPickerMode()) return;
    const bool rows = m_model->totalCount() > 0;
    // A search without rows leaves the grid empty, its header row included.
    if (!rows) m_model->clearHeaders();
    setSearchedButtons(rows);
    lblCount->setText(QStringLiteral("Asset Count : ") + QString::number(m_model->totalCount()));
}

void frmAssetManager::MarkSortColumn(int column) {
    try {
        // Header clicks sort through the model; a failure is reported like a load error.
        sortByHeader(*m_model, column, 0);
    } catch (const std::exception& e) {
        ui::critical(errorText(e) + QStringLiteral(" Load Grid."), ui::kAppTitle);
    }
}

void frmAssetManager::autoSearch() {
    // Filter changes search at once only while isAutoSearch is set, and Form_Load clears it.
    if (isAutoSearch) LoadGrid();
}

// ---- Pickers ---------------------------------------------------------------------

void frmAssetManager::pickAccount() {
    clsAssetManager picker;
    // A cancelled pick clears both the code and its box, so the visible text and the filter always
    // agree.
    if (picker.BrowseAccountCode(QString())) {
        strAC = picker.Code;
        txtAccount->setText(picker.Description);
    } else {
        strAC.clear();
        txtAccount->clear();
    }
}

void frmAssetManager::pickDepartment() {
    clsAssetManager picker;
    if (picker.BrowseDepartmentS(QString(), runtime().gDepartmentSource)) {
        strDept = picker.Code;
        txtDeptIDDesc->setText(picker.Description);
    } else {
        strDept.clear();
        txtDeptIDDesc->clear();
    }
    // The section is cleared on every department pick, because pickSection browses sections of
    // strDept.
    strSection.clear();
    txtSections->clear();
    autoSearch();
}

void frmAssetManager::pickSection() {
    clsAssetManager picker;
    // Sections are listed for the current strDept, and for no department when strDept is empty.
    if (picker.BrowseSection(QString(), QStringLiteral("0"), strDept)) {
        strSection = picker.Code;
        txtSections->setText(picker.Description);
    } else {
        strSection.clear();
        txtSections->clear();
    }
    autoSearch();
}

void frmAssetManager::pickMajor() {
    clsAssetManager picker;
    if (picker.BrowseMajorCode(QString())) {
        strMC = picker.Code;
        txtMajor->setText(picker.Description);
    } else {
        strMC.clear();
        txtMajor->clear();
    }
    autoSearch();
}

void frmAssetManager::pickEmployee() {
    clsAssetManager picker;
    // An employee pick runs no search, unlike the other pickers.
    if (picker.BrowseEmployee(QString())) {
        strEmp = picker.Code;
        txtEmp->setText(picker.Description);
    } else {
        strEmp.clear();
        txtEmp->clear();
    }
}

// ---- Keys ------------------------------------------------------------------------

bool frmAssetManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // Only these four boxes get select-all and highlight on focus; returning false lets the
        // focus change itself go ahead.
        if (box == txtAccount || box == txtDeptIDDesc || box == txtItemCode || box == txtMajor) {
            if (event->type() == QEvent::FocusIn) {
                SelectAllText(box);
                HighlightField(box);
            } else {
                UnhighlightField(box);
            }
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == lvwPosted->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The popup appears at the click's screen position; the press still goes on to the view,
        // so it also selects the row.
        if (mouse->button() == Qt::RightButton) mnuCheckList->popup(mouse->globalPosition().toPoint());
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);

    // The window's own keys come first.
    if (key->key() == Qt::Key_F5) {
        LoadGrid();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        hideClose->click();
        return true;
    }
    // A typed apostrophe is swallowed and a backquote key event is sent to the same widget
    // instead; its text is "`", so this branch does not catch it again.
    if (key->text() == QLatin1String("'")) {
        QKeyEvent backquote(QEvent::KeyPress, Qt::Key_QuoteLeft, key->modifiers(), QStringLiteral("`"));
        QApplication::sendEvent(watched, &backquote);
        return true;
    }

    // Locked fields: a key empties the field; Backspace also its filter, any
    // other key opens its picker. The key itself is never typed.
    const struct {
        QLineEdit* field;
        QString* member;
        void (frmAssetManager::*pick)();
    } locked[] = {{txtAccount, &strAC, &frmAssetManager::pickAccount},
                  {txtDeptIDDesc, &strDept, &frmAssetManager::pickDepartment},
                  {txtMajor, &strMC, &frmAssetManager::pickMajor},
                  {txtSections, &strSection, &frmAssetManager::pickSection}};
    for (const auto& l : locked) {
        if (watched != l.field) continue;
        // Tab, Backtab, Ctrl combinations and keys without text (other than Backspace) pass
        // through, so focus moves and shortcuts still work. Typing "a" in txtMajor clears it and
        // opens pickMajor, while Backspace clears it and strMC without a picker.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->modifiers() & Qt::ControlModifier ||
            (key->text().isEmpty() && key->key() != Qt::Key_Backspace))
            return false;
        l.field->clear();
        // Backspace clears the filter without running autoSearch.
        if (key->key() == Qt::Key_Backspace)
            l.member->clear();
        else
            (this->*l.pick)();
        return true;
    }

    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtItemCode && enter) {
        // Enter in the search box opens the barcode view in barcode mode and runs the search
        // otherwise; in the serial box it searches only under autoSearch.
        if (isBarcodeSearch)
            openBarcodeView();
        else
            LoadGrid();
        return true;
    }
    if (watched == txtPropSerial && enter) {
        autoSearch();
        return true;
    }
    return false;
}

// ---- Actions ---------------------------------------------------------------------

void frmAssetManager::toolbarClick(int position) {
    guarded(
        this,
        [&] {
            // The cases follow the toolbar's caption order: Search, hand-off, Print Result,
            // Status, Repair, Transfer, Print Tag, Close.
            switch (position) {
                case 1: LoadGrid(); break;
                case 2: handOffTickedAssets(); break;
                case 3: printResult(); break;
                case 4: openStatus(); break;
                case 5: openRepairOrTransfer(true); break;
                case 6: openRepairOrTransfer(false); break;
                case 7: openTagWindow(); break;
                case 8: close(); break;
                default: break;
            }
        });
}

void frmAssetManager::handOffTickedAssets() {
    // Ticked rows exist only in the checkable picker modes.
    if (!isPickerMode()) return;
    const bool gatePass = FormAction == QLatin1String("GATEPASS");
    QVariantList rows;
    // Each ticked row comes as a string list whose shape depends on the gate-pass flag; together
    // they reach the entry window as its "assetRows" property, with action "ADD".
    for (const QStringList& row : m_model->tickedEntryRows(gatePass)) rows << row;
    const auto prepare = [rows](QWidget& w) {
        w.setProperty("action", QStringLiteral("ADD"));
        w.setProperty("assetRows", rows);
    };
    if (gatePass) {
        openRegisteredModal(kGatePassEntry, this, prepare);
    } else {
        // A child window of the document area this list stands in; a window
        // of its own, which must outlive this closing list, when it has none.
        QMdiArea* area = nullptr;
        // A list standing in an MDI subwindow opens the maintenance entry as a child of the same
        // area, with the top-level window as owner; otherwise it opens as a free window without a
        // parent.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) area = sub->mdiArea();
        openRegisteredWindow(kMaintenanceEntry, area ? OpenAs::Child : OpenAs::Free, Instances::One,
                             area ? window() : nullptr, area, prepare);
    }
    // The list closes after every hand-off, including an empty one.
    close();
}

void frmAssetManager::printResult() {
    RuntimeState& rt = runtime();
    // The title is asked for only without the external viewer; a blank or cancelled answer keeps
    // the default.
    if (!rt.gUseExternalViewer) {
        rt.gReportTitle = kDefaultTitle;
        if (ui::question(QStringLiteral("You want to edit report title?"), ui::kAppTitle)) {
            bool ok = false;
            const QString title = ui::inputBox(QStringLiteral("Default : Asset Search Result"),
                                               QStringLiteral("Report Title"), QString(), &ok);
            if (ok && !title.trimmed().isEmpty()) rt.gReportTitle = title;
        }
    }
    const AssetListFilter f = currentFilter();
    ReportPrint print;
    print.path = rt.gReportsPath + QStringLiteral("/AssetList.rpt");
    // Fourteen report values in a fixed order: company, address, the search text, the filter
    // codes, and two empty trailing values; only the employee code is trimmed here.
    print.parameters = {rt.gCompanyName.toUpper(), rt.gHospAddress, f.text, strAC, strMC, strDept,
                        strEmp.trimmed(), strSearchLimit, strSortBy, strSortType, strByCondition, strSection,
                        QString(), QString()};
    print.exportOffer = ExportOffer::Always;
    print.showGroupTree = true;
    print.caption = QStringLiteral("Asset List");
    // One audit line before the print and one after it, whatever became of it.
    {
        // The braces end the busy cursor once the print returns, before the second log line.
        BusyCursor busy;
        SaveUserLog(QStringLiteral("Print Report : Asset Searched Result"));
        PrintReport(print);
    }
    SaveUserLog(QStringLiteral("Printed asset manager list"));
}

void frmAssetManager::openStatus() {
    const QVariantMap values = {{QStringLiteral("itemCode"), searchText()},
                                {QStringLiteral("AccountCode"), strAC.trimmed()},
                                {QStringLiteral("MajorCode"), strMC.trimmed()},
                                {QStringLiteral("DeptId"), strDept.trimmed()},
                                {QStringLiteral("SearchLimit"), strSearchLimit.trimmed()},
                                {QStringLiteral("SortField"), strSortBy.trimmed()},
                                {QStringLiteral("SortMode"), strSortType.trimmed()},
                                {QStringLiteral("condition"), strByCondition.trimmed()},
                                {QStringLiteral("EmpID"), strEmp.trimmed()}};
    openRegisteredModal(kStatusWindow, this, [values](QWidget& w) {
        // Each value becomes a dynamic property of the window before it opens modally; the keys
        // are used exactly as written.
        for (auto it = values.begin(); it != values.end(); ++it) w.setProperty(it.key().toLatin1(), it.value());
    });
    // The window sets the status of any asset of the search.
    bringRowsUpToDate([](AssetListModel& model) { model.refreshAll(); });
}

void frmAssetManager::openRepairOrTransfer(bool repair) {
    const QModelIndex current = gridDepartment->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    const auto cell = [&](int column) { return m_model->text(row, column).trimmed(); };
    // The property number is model column 1; when it is empty, no asset is chosen and nothing
    // opens.
    if (cell(1).isEmpty()) {
        ui::critical(QStringLiteral("No Item was selected."), windowTitle());
        return;
    }
    // Values come from model columns 1 (property number), 4 and 16 (department code and name), 7
    // and 8 (employee code and name) and 3 (item).
    QVariantMap values = {{QStringLiteral("FormType"), QStringLiteral("1")},
                          {QStringLiteral("propNum"), cell(1)},
                          {QStringLiteral("DeptId"), cell(4)},
                          {QStringLiteral("dept"), cell(16)},
                          {QStringLiteral("EmpID"), cell(7)},
                          {QStringLiteral("Emp"), cell(8)},
                          {QStringLiteral("ItemName"), cell(3)}};
    if (repair) {
        values.insert(QStringLiteral("Remarks"), QString());
        values.insert(QStringLiteral("CanRepair"), true);
    }
    // The record number is read before the modal window opens, so the same asset can be reread
    // afterwards.
    const qint64 record = m_model->recordNumber(row);
    openRegisteredModal(repair ? kRepairWindow : kTransferWindow, this, [values](QWidget& w) {
        for (auto it = values.begin(); it != values.end(); ++it) w.setProperty(it.key().toLatin1(), it.value());
    });
    // The next window opened from the row starts from where the asset stands.
    bringRowsUpToDate([record](AssetListModel& model) { model.refreshRecords({record}); });
}

void frmAssetManager::openDepreciation() {
    const QVariantMap values = {{QStringLiteral("itemCode"), searchText()},
                                {QStringLiteral("AccountCode"), strAC.trimmed()},
                                {QStringLiteral("MajorCode"), strMC.trimmed()},
                                {QStringLiteral("DeptId"), strDept.trimmed()},
                                {QStringLiteral("EmpID"), strEmp.trimmed()}};
    openRegisteredModal(kDepreciationWindow, this, [values](QWidget& w) {
        for (auto it = values.begin(); it != values.end(); ++it) w.setProperty(it.key().toLatin1(), it.value());
    });
}

void frmAssetManager::editCurrentRow(int row) {
    // A negative row or a row without a property number is ignored.
    if (row < 0 || m_model->text(row, 1).trimmed().isEmpty()) return;
    RuntimeState& rt = runtime();
    const qint64 record = m_model->recordNumber(row);
    try {
        // The acknowledgement window takes its inputs from the runtime state rather than from
        // properties: the action, the untrimmed property number, and the text of column 19 as the
        // record number.
        rt.gAcknowledgementAction = QStringLiteral("EDIT");
        rt.gAcknowledgementPropertyNumber = m_model->text(row, 1);
        rt.gAcknowledgementRecordNumber = m_model->text(row, 19);
        openRegisteredModal(kAcknowledgementWindow, this);
    } catch (const std::exception&) {
        // If opening fails, the list closes and no reread is made.
        close();
        return;
    }
    bringRowsUpToDate([record](AssetListModel& model) { model.refreshRecords({record}); });
}

void frmAssetManager::bringRowsUpToDate(const std::function<void(AssetListModel&)>& read) {
    try {
        // A failed reread is reported under the application title and goes no further.
        read(*m_model);
    } catch (const std::exception& e) {
        ui::critical(errorText(e) + QStringLiteral(" Load Grid."), ui::kAppTitle);
    }
}

// The tag window with the last search; it opens in the mode it last had.
void frmAssetManager::openTagWindow() {
    // These are the arguments of the last LoadGrid, and they are empty when no search has run
    // since Form_Load.
    const QVariantList search = runtime().gSQLArguments;
    openRegisteredModal(kTagWindow, this, [search](QWidget& w) { w.setProperty("searchArguments", search); });
}

void frmAssetManager::printPropertyTags() {
    RuntimeState& rt = runtime();
    if (rt.gClientName != kZupa) {
        // Every asset of the current search: its text, account, category,
        // department, limit and sort.
        AssetListFilter search;
        const AssetListFilter f = currentFilter();
        search.text = f.text;
        search.account = f.account;
        search.major = f.major;
        search.department = f.department;
        search.limit = f.limit;
        search.sortBy = f.sortBy;
        search.sortType = f.sortType;
        // The owner is taken before the list closes, and the tag window opens under it.
        QWidget* owner = window();
        close();
        openRegisteredModal(kTagWindow, owner, [search](QWidget& w) {
            w.setProperty("isPrintBulk", true);
            w.setProperty("searchArguments", search.toArgs());
        });
        return;
    }
    close();
    frmSelectDate& dates = frmSelectDate::instance();
    // Both dates default to today, and the end date can be edited.
    const QString day = today().toString(QStringLiteral("MM/dd/yyyy"));
    dates.StartDate = day;
    dates.EndDate = day;
    dates.EnableEndDate = true;
    dates.show();
    if (!dates.Valid) return;
    ReportPrint print;
    print.path = rt.gReportsPath + QStringLiteral("/PrintAllPropertyNumber.rpt");
    print.parameters = {dates.StartDate, dates.EndDate, rt.gCompanyName.toUpper()};
    print.showGroupTree = true;
    print.caption = QStringLiteral("Property Tags");
    PrintReport(print);
}

void frmAssetManager::openBarcodeView() {
    auto* view = new frmBarcodeAssetView;
    // Deleted on close, so each Enter opens a new view that frees itself when closed.
    view->setAttribute(Qt::WA_DeleteOnClose);
    // Writing the number looks the asset up before the window shows.
    view->txtViewAssetNum->setText(txtItemCode->text());
    view->show();
}

}  // namespace fa
