/*
 * Shows the receiving reports that spFA_LoadCAHeader returns in a grid, one row per result row,
 * and colours the first cell of rows whose CAClass is 3 or 4. Toolbar buttons and shortcuts on a
 * hidden File menu all reach ExecuteAction by a numeric code; the codes follow the order NEW,
 * EDIT, PRINT, POST, CANCEL, REFRESH. Clicking a row writes kMarker into column 0 of every row
 * with that report number and enables the toolbar. An empty list or a refresh disables it again,
 * leaving only New, Refresh and Exit usable. Ticking Search RR enables a date range, a
 * Posted/Cancelled choice and a supplier filter, and Search reloads the list with them. New and
 * Edit open the one frmcadetail entry window.
 */
#include "receiving/frmCAHeader.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/Decimal.h"
#include "core/EntryBehaviour.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Taskbar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmcadetail.h"
#include "services/clsAssetManager.h"
#include "services/WindowParts.h"

namespace fa {

REGISTER_WINDOW(frmCAHeader);

// Written into column 0 of each row of the clicked report; ClearRowMarker empties only the cells
// that hold something.
const QString frmCAHeader::kMarker = QStringLiteral("---->");

namespace {

using parts::named;

// Must match the 24 headers of the format string in Initialize_Grid and the 24 cells each list row
// is built with in Load_CAHeader.
constexpr int kColumns = 24;
// Row height in twips, used both for the view's default row size (converted by twips per pixel)
// and for the header row.
constexpr int kRowTwips = 400;

// Column widths (twips) and alignment codes; -1 keeps the format string's centring.
struct ColumnLayout {
    int width;
    int alignment;
};
// One entry per column, in format-string order; only columns 0, 1, 2, 4, 7, 9, 13 and 23 get a
// nonzero width.
const ColumnLayout kLayout[kColumns] = {
    {500, -1}, {1700, 1}, {1000, 4}, {0, -1},  {2500, 1}, {0, -1}, {0, -1},  {1700, 1},
    {0, -1},   {1300, 7}, {0, -1},   {0, -1},  {0, -1},   {1500, 1}, {0, -1}, {0, -1},
    {0, -1},   {0, -1},   {0, -1},   {0, -1},  {0, -1},   {0, 1},  {0, 7},   {1000, 7},
};

// A stored date as "MM/dd/yyyy"; cut straight out of the stored text when it
// has the stored form, which a long list reads thousands of times.
QString listDate(const QString& stored) {
    // Stored text shaped "yyyy-MM-dd…" is cut straight to "MM/dd/yyyy" without parsing; anything
    // after the tenth character, such as a time, is dropped.
    if (stored.size() >= 10 && stored[4] == QLatin1Char('-') && stored[7] == QLatin1Char('-'))
        return stored.mid(5, 2) + QLatin1Char('/') + stored.mid(8, 2) + QLatin1Char('/') + stored.left(4);
    // Any other shape is parsed; text that does not parse to a valid date is shown exactly as
    // stored.
    const QDate d = datetext::parseDate(stored);
    return d.isValid() ? datetext::longDate(d) : stored;
}

QString listAmount(const QVariant& value, int decimals) {
    // A null amount gives an empty cell, not a formatted zero; Load_CAHeader asks for 2 decimals
    // on the cost columns and 1 on Discount.
    if (value.isNull()) return {};
    return Decimal::fromDatabase(value, 2).format(decimals, true);
}

// Rows with CAClass "3" get this colour in their first cell; the legend's matching swatch labels
// it Emergency.
const QColor kEmergency(0xFF, 0x00, 0x00);
// Colour for CAClass "4" rows, labelled Free Goods in the legend.
const QColor kFreeGoods(0xC0, 0xFF, 0xC0);

}  // namespace

// A frameless top-level window that deletes itself when closed. Form_Load runs last because it
// fills widgets that buildLayout creates.
frmCAHeader::frmCAHeader(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmCAHeader"));
    setWindowTitle(QStringLiteral("RECEIVING REPORT"));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSizeF(9.75);
    setFont(f);
    buildLayout();
    installBackquoteRule(this);
    // It opens centred on the screen, clear of the main window's menus, and
    // has no button of its own in the taskbar.
    ui::centreOnScreen(*this);
    ui::keepOffTaskbar(*this);
    Form_Load();
}

void frmCAHeader::buildLayout() {
    const double tpp = ui::twipsPerPixel(this);
    // 12900 × 8295 twips, turned into pixels by the screen's twips-per-pixel ratio.
    resize(int(12900 / tpp), int(8295 / tpp));

    Toolbar1 = named(new QToolBar, "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Button {
        const char* caption;
        const char* key;
        const char* tip;
    };
    // The key becomes the action's object name, which toolbarClicked and toolbarButton look up.
    // New must stay first: the enable and disable loops start at index 1 and handle New by key.
    // NEW, REFRESH and CLOSE must exist, or those lookups return null.
    const Button buttons[] = {{"New", "NEW", "Create/Receive new purchase order"},
                              {"Edit", "EDIT", "Edit details from list"},
                              {"Cancel", "CANCEL", ""},
                              {"Print", "PRINT", "Print Selected RR"},
                              {"Refresh", "REFRESH", "Refresh RR List"},
                              {"Post", "POST", "Post Selected RR"},
                              {"Exit", "CLOSE", "Close RR Header Form"}};
    for (const Button& b : buttons) {
        QAction* a = Toolbar1->addAction(QString::fromLatin1(b.caption));
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
        const QString key = QString::fromLatin1(b.key);
        // The key is captured by value, so each button keeps its own copy after the loop variable
        // is gone.
        connect(a, &QAction::triggered, this, [this, key] { toolbarClicked(key); });
    }

    // The hidden "File" menu: no menu bar shows it, its shortcuts work
    // whatever the toolbar's state.
    auto* file = named(new QMenu(QStringLiteral("File"), this), "file");
    // Each action is also added to the window itself; that is what lets its WindowShortcut fire
    // although the menu is never shown.
    auto shortcut = [&](const char* name, const char* caption, const QKeySequence& keys, std::function<void()> run) {
        QAction* a = file->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    // The codes match toolbarClicked's list: New 0, Edit 1, Print 2, Post 3, Refresh 5. Cancel (4)
    // has no shortcut, and Close skips ExecuteAction.
    mnuNew = shortcut("new", "New", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { ExecuteAction(0); });
    mnuEdit = shortcut("edit", "Edit", QKeySequence(Qt::CTRL | Qt::Key_E), [this] { ExecuteAction(1); });
    mnuPrint = shortcut("print", "Print", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { ExecuteAction(2); });
    mnuRefresh = shortcut("refresh", "Refresh", QKeySequence(Qt::Key_F5), [this] { ExecuteAction(5); });
    mnuPost = shortcut("post", "Post", QKeySequence(Qt::CTRL | Qt::Key_L), [this] { ExecuteAction(3); });
    mnuClose = shortcut("close", "Close", QKeySequence(Qt::Key_F4), [this] { close(); });

    fraPOList = named(new QGroupBox(QStringLiteral("Request for Receiving Report")), "fraPOList");
    fraPOList->setStyleSheet(QStringLiteral("QGroupBox#fraPOList { color: #0000C0; }"));
    gridCA = named(new ReceivingListGrid, "gridCA");
    // Rows get the kRowTwips height in pixels before any data is loaded.
    gridCA->verticalHeader()->setDefaultSectionSize(int(kRowTwips / tpp));
    auto* listLayout = new QVBoxLayout(fraPOList);
    listLayout->addWidget(gridCA);

    auto* legend = named(new QGroupBox(QStringLiteral("Legend")), "fraRequestLegend");
    auto* legendLayout = new QGridLayout(legend);
    auto legendLabel = [](const QString& text) {
        auto* l = new QLabel(text);
        l->setToolTip(QStringLiteral("Created From RR Detail Form"));
        return l;
    };
    legendLayout->addWidget(parts::colourSwatch(kEmergency), 0, 0);
    legendLayout->addWidget(legendLabel(QStringLiteral("Emergency")), 0, 1);
    legendLayout->addWidget(parts::colourSwatch(kFreeGoods), 1, 0);
    legendLayout->addWidget(legendLabel(QStringLiteral("Free Goods")), 1, 1);

    auto* frame1 = named(new QGroupBox, "Frame1");
    chkSearchCA = named(new QCheckBox(QStringLiteral("Search RR")), "chkSearchCA");
    fraPostedCA = named(new QWidget, "fraPostedCA");
    optShowCA[0] = named(new QRadioButton(QStringLiteral("Posted")), "optShowCA_0");
    optShowCA[1] = named(new QRadioButton(QStringLiteral("Cancelled")), "optShowCA_1");
    dtCADate1 = named(new QDateEdit, "dtCADate1");
    dtCADate2 = named(new QDateEdit, "dtCADate2");
    for (QDateEdit* d : {dtCADate1, dtCADate2}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
    }
    txtSearchSupplier = named(new QLineEdit, "txtSearchSupplier");
    cmdSupplierSearch = named(new QPushButton(QStringLiteral("...")), "cmdSupplierSearch");
    cmdSupplierSearch->setFixedWidth(32);
    txtSearchsupplierID = named(new QLineEdit, "txtSearchsupplierID");
    txtSearchsupplierID->setVisible(false);
    cmdSearch = named(new QPushButton(QStringLiteral("&Search")), "cmdSearch");
    auto* panel = new QGridLayout(fraPostedCA);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(optShowCA[0], 0, 0);
    panel->addWidget(optShowCA[1], 1, 0);
    auto* from = new QLabel(QStringLiteral("Date From:"));
    from->setToolTip(QStringLiteral("Created From RR Detail Form"));
    auto* to = new QLabel(QStringLiteral("To:"));
    to->setToolTip(QStringLiteral("Created From RR Detail Form"));
    panel->addWidget(from, 0, 1);
    panel->addWidget(dtCADate1, 0, 2);
    panel->addWidget(to, 1, 1);
    panel->addWidget(dtCADate2, 1, 2);
    panel->addWidget(new QLabel(QStringLiteral("Supplier")), 0, 3);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(cmdSupplierSearch);
    supplier->addWidget(txtSearchSupplier, 1);
    panel->addLayout(supplier, 1, 3);
    panel->addWidget(txtSearchsupplierID, 2, 3);
    auto* searchLayout = new QHBoxLayout(frame1);
    searchLayout->addWidget(chkSearchCA);
    searchLayout->addWidget(fraPostedCA, 1);
    searchLayout->addWidget(cmdSearch);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(legend);
    bottom->addWidget(frame1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Toolbar1);
    layout->addWidget(fraPOList, 1);
    layout->addLayout(bottom);

    // View rows count from 0, but grid rows count the header as row 0, so view row 0 is grid row
    // 1.
    connect(gridCA, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { gridCA_Click(i.row() + 1); });
    // A double-click acts as Edit (code 1).
    connect(gridCA, &QAbstractItemView::doubleClicked, this, [this] { ExecuteAction(1); });
    connect(chkSearchCA, &QCheckBox::clicked, this, &frmCAHeader::chkSearchCA_Click);
    // Only the button being switched on writes the mode: Posted sends "3" and Cancelled sends "2"
    // to spFA_LoadCAHeader.
    connect(optShowCA[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on) strSearchMode = QStringLiteral("3");
    });
    connect(optShowCA[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on) strSearchMode = QStringLiteral("2");
    });
    connect(cmdSupplierSearch, &QPushButton::clicked, this, &frmCAHeader::cmdSupplierSearch_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmCAHeader::cmdSearch_Click);
    // Keys typed in the supplier name box go through eventFilter first.
    txtSearchSupplier->installEventFilter(this);
}

void frmCAHeader::Form_Load() {
    Initialize_Grid();
    ClearRowMarker();
    // Both ends of the search range start at the server's date, not the local clock.
    const QDate today = datetext::parseDate(runtime().gServerDate);
    dtCADate1->setDate(today);
    dtCADate2->setDate(today);
    fraPostedCA->setEnabled(false);
    cmdSearch->setEnabled(false);
    chkSearchCA->setChecked(false);
    strSearchMode.clear();
    // Mode "1" with empty filters lists every report.
    Load_CAHeader(QStringLiteral("1"), {}, {}, {}, {});
    // Load_CAHeader enabled the toolbar on success; it is disabled again because no report is
    // selected yet.
    DisableToolbar();
    SaveUserLog(QStringLiteral("Viewed Certification of Acceptance"));
}

// ---- The list ----------------------------------------------------------------------

void frmCAHeader::Initialize_Grid() {
    // Resets the grid to the header plus one empty data row. Load_CAHeader then replaces that row,
    // or keeps it when nothing comes back.
    gridCA->gridModel()->clearCells();
    gridCA->setGridRows(2);
    gridCA->setFormatString(QStringLiteral(
        " |^RR # |^RR Date |^SupplierID |^Supplier |^DR # |^DR Date |^ORDER # |^ORDER Date |^Total Amt.|^Discount|"
        "^Net Cost |^DeliveryID |^Delivery Status |^Remarks |^Warranty BDate |^WarrantyEDate |^Date Received |"
        "^IVNum |^IV Date |^Status |^Quantity |^RequestedItem |^isJobOrder |"));
    gridCA->setGridCols(kColumns);
    gridCA->gridModel()->replaceDataRows({QStringList()});
    for (int c = 0; c < kColumns; ++c) {
        gridCA->setColWidthTwips(c, kLayout[c].width);
        // A code of -1 leaves the column centred by the "^" of its header in the format string.
        if (kLayout[c].alignment >= 0) gridCA->setColAlignmentCode(c, kLayout[c].alignment);
    }
    gridCA->setRowHeightTwips(0, kRowTwips);
}

void frmCAHeader::Load_CAHeader(const QString& mode, const QString& CADAte1, const QString& CADate2,
                                const QString& /*Listmode*/, const QString& RequestingDept) {
    // The Listmode argument is never sent; the procedure gets only mode, the two dates and the
    // department/supplier filter.
    const RowSet rows = connection().call(QStringLiteral("spFA_LoadCAHeader"), {mode, CADAte1, CADate2, RequestingDept});
    // An empty result leaves a single blank row and disables both the grid and the toolbar, so no
    // action can run on a stale row.
    if (rows.isEmpty()) {
        gridCA->gridModel()->replaceDataRows({QStringList()});
        gridCA->setEnabled(false);
        DisableToolbar();
        return;
    }
    // Column positions are looked up by name once, outside the row loop.
    const int cNum = rows.columnIndex(QStringLiteral("CANum")), cDate = rows.columnIndex(QStringLiteral("CADate")),
              cSupId = rows.columnIndex(QStringLiteral("supplierID")),
              cSup = rows.columnIndex(QStringLiteral("supplierName")), cDr = rows.columnIndex(QStringLiteral("DRNum")),
              cDrDate = rows.columnIndex(QStringLiteral("DRDate")), cPo = rows.columnIndex(QStringLiteral("PONum")),
              cPoDate = rows.columnIndex(QStringLiteral("PODate")),
              cTotal = rows.columnIndex(QStringLiteral("totalCost")),
              cDisc = rows.columnIndex(QStringLiteral("Discount")), cNet = rows.columnIndex(QStringLiteral("NetCost")),
              cDelId = rows.columnIndex(QStringLiteral("DeliveryStatusID")),
              cDel = rows.columnIndex(QStringLiteral("Delivery")), cRem = rows.columnIndex(QStringLiteral("Remarks")),
              cWb = rows.columnIndex(QStringLiteral("WarrantyBDate")),
              cWe = rows.columnIndex(QStringLiteral("WarrantyEDate")),
              cRecv = rows.columnIndex(QStringLiteral("DateReceived")),
              cIv = rows.columnIndex(QStringLiteral("IVDate")), cStatus = rows.columnIndex(QStringLiteral("CAStatus")),
              cClass = rows.columnIndex(QStringLiteral("CAClass"));
    QVector<QStringList> list;
    list.reserve(rows.size() + 1);
    QVector<int> emergency, free;
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList& v = rows.rows()[r];
        // Null database values become empty strings rather than the text of a null variant.
        auto text = [&v](int c) { return v[c].isNull() ? QString() : v[c].toString(); };
        list.append({QString(), text(cNum), listDate(text(cDate)), text(cSupId), text(cSup), text(cDr), text(cDrDate),
                     text(cPo), listDate(text(cPoDate)), listAmount(v[cTotal], 2), listAmount(v[cDisc], 1),
                     listAmount(v[cNet], 2), text(cDelId), text(cDel), text(cRem), listDate(text(cWb)),
                     listDate(text(cWe)), listDate(text(cRecv)), QString(), listDate(text(cIv)), text(cStatus),
                     QString(), QString(), QString()});
        const QString cls = text(cClass).trimmed();
        // Grid rows are r + 1 because grid row 0 is the header. The colours are gathered here and
        // applied after the rows are put into the model.
        if (cls == QLatin1String("3")) emergency.append(r + 1);
        if (cls == QLatin1String("4")) free.append(r + 1);
    }
    gridCA->gridModel()->replaceDataRows(list);
    for (int row : emergency) gridCA->setCellBackground(row, 0, kEmergency);
    for (int row : free) gridCA->setCellBackground(row, 0, kFreeGoods);
    gridCA->setEnabled(true);
    // Moves the current row to the last data row; for example, 5 results give gridRows() 6 and
    // current row 5.
    gridCA->setGridRow(gridCA->gridRows() - 1);
    EnableToolbar();
}

void frmCAHeader::ClearRowMarker() {
    for (int r = 1; r < gridCA->gridRows(); ++r)
        if (!gridCA->cellText(r, 0).isEmpty()) gridCA->setCellText(r, 0, QString());
}

// A report can fill several rows, so every row whose number equals the clicked one is marked. A
// blank number marks nothing but still enables the toolbar.
void frmCAHeader::gridCA_Click(int row) {
    ClearRowMarker();
    const QString number = gridCA->cellText(row, 1).trimmed();
    if (!number.isEmpty())
        for (int r = 1; r < gridCA->gridRows(); ++r)
            if (gridCA->cellText(r, 1).trimmed() == number) gridCA->setCellText(r, 0, kMarker);
    EnableToolbar();
}

// ---- Toolbar -------------------------------------------------------------------------

QAction* frmCAHeader::toolbarButton(const QString& key) const {
    // Finds a toolbar action by its key; returns nullptr when no action has that key.
    for (QAction* a : Toolbar1->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

void frmCAHeader::DisableToolbar() {
    const QList<QAction*> all = Toolbar1->actions();
    // Starts at 1, so New (index 0) is left alone; REFRESH, NEW and CLOSE are then enabled by key.
    for (int i = 1; i < all.size(); ++i) all[i]->setEnabled(false);
    for (const char* key : {"REFRESH", "NEW", "CLOSE"}) toolbarButton(QString::fromLatin1(key))->setEnabled(true);
}

void frmCAHeader::EnableToolbar() {
    const QList<QAction*> all = Toolbar1->actions();
    for (int i = 1; i < all.size(); ++i) all[i]->setEnabled(true);
    // While a report is selected, every button but New is available.
    toolbarButton(QStringLiteral("NEW"))->setEnabled(false);
}

void frmCAHeader::toolbarClicked(const QString& key) {
    static const QStringList actions = {QStringLiteral("NEW"),  QStringLiteral("EDIT"),   QStringLiteral("PRINT"),
                                        QStringLiteral("POST"), QStringLiteral("CANCEL"), QStringLiteral("REFRESH")};
    if (key == QLatin1String("CLOSE")) {
        close();
        return;
    }
    // indexOf gives -1 for any key not in the list, and such a key does nothing.
    const int code = int(actions.indexOf(key));
    if (code >= 0) ExecuteAction(code);
}

// Returns the report number of the current row, or an empty string when the current row is the
// header or there is none.
QString frmCAHeader::currentNumber() const {
    const int row = gridCA->gridRow();
    return row >= 1 ? gridCA->cellText(row, 1).trimmed() : QString();
}

void frmCAHeader::ExecuteAction(int code) {
    // A database error of an action (the list read again after it, a
    // refresh) is shown; the list stays open as it was.
    guarded(
        this,
        [&] {
            switch (code) {
                case 0: openEntry(QStringLiteral("ADD"), {}); break;
                case 1: editReport(); break;
                case 2: printReport(); break;
                case 3: postReport(); break;
                case 4: cancelReport(); break;
                case 5:
                    // Refresh always reloads the full list. If a search was active, it also
                    // switches search off and clears the supplier filter, then clears the markers
                    // and disables the toolbar.
                    Load_CAHeader(QStringLiteral("1"), {}, {}, {}, {});
                    if (chkSearchCA->isChecked()) {
                        chkSearchCA->setChecked(false);
                        fraPostedCA->setEnabled(false);
                        cmdSearch->setEnabled(false);
                        txtSearchSupplier->clear();
                        txtSearchsupplierID->clear();
                    }
                    ClearRowMarker();
                    DisableToolbar();
                    break;
                default: break;
            }
        },
        windowTitle());
}

// Detaches the window from its parent but remembers that parent in m_opener. Later entry windows
// still open under it, and the saved position is put back after reparenting.
void frmCAHeader::standFree() {
    QWidget* owner = parentWidget();
    if (!owner) return;
    m_opener = owner;
    const QPoint at = pos();
    setParent(nullptr, windowFlags());
    move(at);
}

void frmCAHeader::openEntry(const QString& action, const QString& number) {
    // The entry window keeps the report it was opened for: while it is open,
    // New and Edit only bring it forward.
    QWidget* owner = m_opener ? m_opener.data() : parentWidget();
    // One frmcadetail instance, shown free of this window. The action and number are captured by
    // value for the call that opens it.
    openWindow<frmcadetail>(OpenAs::Free, Instances::One, owner, nullptr,
                            [action, number](frmcadetail& w) { w.open(action, number); });
}

// ---- Search ----------------------------------------------------------------------------

void frmCAHeader::chkSearchCA_Click() {
    // Toggling the box either way reloads the full list first; a database error there is shown and
    // the panel is still updated.
    Initialize_Grid();
    guarded(this, [this] { Load_CAHeader(QStringLiteral("1"), {}, {}, {}, {}); }, windowTitle());
    const bool on = chkSearchCA->isChecked();
    fraPostedCA->setEnabled(on);
    cmdSearch->setEnabled(on);
    if (on) {
        optShowCA[0]->setFocus();
        // The mode is also set by hand: if Posted was already checked, setChecked emits no toggled
        // signal and the lambda would not run.
        optShowCA[0]->setChecked(true);
        strSearchMode = QStringLiteral("3");
    }
    txtSearchSupplier->clear();
    txtSearchsupplierID->clear();
}

void frmCAHeader::cmdSupplierSearch_Click() {
    // The picker starts from the current supplier id. When it returns false, both the id and the
    // name are cleared, so no stale filter remains.
    clsAssetManager am;
    if (am.BrowseSupplier(txtSearchsupplierID->text().trimmed(), runtime().gSupplierSource)) {
        txtSearchsupplierID->setText(am.Code);
        txtSearchSupplier->setText(am.Description);
    } else {
        txtSearchsupplierID->clear();
        txtSearchSupplier->clear();
    }
}

void frmCAHeader::cmdSearch_Click() {
    Initialize_Grid();
    guarded(
        this,
        [this] {
            // The dates go to the procedure as long-date text; an empty supplier id is sent when
            // no supplier was picked.
            Load_CAHeader(strSearchMode, datetext::longDate(dtCADate1->date()), datetext::longDate(dtCADate2->date()),
                          {}, txtSearchsupplierID->text().trimmed());
        },
        windowTitle());
}

bool frmCAHeader::eventFilter(QObject* watched, QEvent* event) {
    // A key in the supplier name box empties the id; Backspace empties the
    // name as well, any other key opens the supplier picker.
    if (watched == txtSearchSupplier && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool backspace = key->key() == Qt::Key_Backspace;
        // Keys that produce no printable text, such as arrows, Tab or modifiers, reach the box
        // unchanged.
        if (!backspace && (key->text().isEmpty() || !key->text().at(0).isPrint())) return false;
        txtSearchsupplierID->clear();
        if (backspace)
            txtSearchSupplier->clear();
        else
            cmdSupplierSearch_Click();
        // The key is consumed, so it is never typed into the box; the name comes only from the
        // picker.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace fa
