/*
 * Runs one shared modal look-up dialog that lists master-file records for a mode string and hands
 * back the row the user picks. The opener sets pv_Object (and pv_AccountCode for mode 2), then
 * calls setTitle, hideMaintenance or showModal, each of which first runs loadForm once. loadForm
 * lays out grid1 from the mode's row of the layout table, fills the list through the mode's Load_
 * routine, and clears the previous results. Each edit of the search box reloads the list through
 * fillList. Choosing a row copies its cells into the pv_ fields and accepts; accept and reject
 * both end in done, which unloads the dialog so the next opener loads it anew.
 */
#include "services/frmCodeLookUp.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"

namespace fa {

namespace {

// One grid layout per mode: the mode string it belongs to, the flex-grid format string, the column
// count, and the per-column widths and alignments that SetGridLayout applies in that order.
struct GridLayout {
    const char* mode;
    const char* format;
    int cols;
    // A width of 0 leaves a column on the grid but out of sight; its cells still carry values that
    // chooseRow reads, such as the supplier's address, telephone and status in columns 3 to 9.
    QVector<int> widths;     // twips, from column 0
    // Entry c is applied to column c + 1, so column 0, the fixed column, keeps its own alignment.
    QVector<int> alignments;  // flex-grid codes, from column 1
};

constexpr int kLeft = 1;
constexpr int kCentre = 4;

// Built once, on the first call. A mode string that has no entry here gets no format at all, and
// SetGridLayout leaves the grid cleared with two rows.
const QVector<GridLayout>& layouts() {
    static const QVector<GridLayout> table = {
        {"1", " |^Account Name |^Code ", 3, {0, 6000, 1500}, {kLeft, kLeft}},
        {"2", " |^Major Category |^Code |^RefDef ", 4, {0, 6000, 1500, 0}, {kLeft, kLeft}},
        {"3", " |^Supplier |^Code |^Address1 |^Address2 |^Address3 |^Tel |^Fax |^Type |Status", 10,
         {0, 6200, 1500, 0, 0, 0, 0, 0, 0, 0}, {kLeft, kLeft}},
        {"4", " |^Unit of Measure |^Code", 3, {1, 6200, 1500}, {kLeft, kLeft}},
        {"5", " |^Employee |^Employee ID", 3, {1, 6200, 1500}, {kLeft, kLeft}},
        {"6", " |^Department |^Department ID", 3, {1, 5500, 2000}, {kLeft, kLeft}},
        {"7", " |^Item Name|^Item Code", 3, {1, 6200, 1500}, {kLeft, kLeft}},
        {"8", " |^Budget Source|^Budget ID", 3, {1, 6200, 1500}, {kLeft, kLeft}},
        {"9", " |^Item Name|^PRS # ", 3, {1, 6200, 1500}, {kLeft, kCentre}},
        {"10", " |^Item Name|^PO # |^Item Code", 4, {1, 6200, 1500, 0}, {kLeft, kCentre, kLeft}},
        {"11", " |^User|^User ID", 3, {1, 6200, 1500}, {kLeft, kLeft}},
        {"12", " |^Status|^Status ID", 3, {1, 6200, 1500}, {kLeft, kCentre}},
        {"13", " |^Item Name|^Item Code", 3, {1, 6200, 1500}, {kLeft, kCentre}},
        {"14", " |^Department|^Deparment Id", 3, {1, 6200, 1500}, {kLeft, kCentre}},
        {"15", " |^Parent Department|^Parent Deparment Id", 3, {1, 5500, 2000}, {kLeft, kCentre}},
    };
    return table;
}

// Turns twips into whole pixels, rounding to the nearest one: 8985 twips at 15 twips per pixel
// gives 599 pixels.
int pixels(double twips, double tpp) { return int(std::lround(twips / tpp)); }

}  // namespace

// The lambda runs only on the first call, so every caller shares one dialog and its pv_ fields;
// deleteLater on aboutToQuit is what disposes of it.
frmCodeLookUp& frmCodeLookUp::instance() {
    static frmCodeLookUp* dialog = [] {
        auto* d = new frmCodeLookUp;
        // The dialog lives until the program ends.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, d, &QObject::deleteLater);
        return d;
    }();
    return *dialog;
}

frmCodeLookUp::frmCodeLookUp() {
    setObjectName(QStringLiteral("frmCodeLookUp"));
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Esc has no meaning here: only CLOSE and the close box close.
    ui::keepOpenOnEscape(*this);
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setBold(true);
    setFont(font);
    const double tpp = twipsPerPixel(this);
    // The window, header and grid sizes are given in twips and converted with this widget's own
    // twips-per-pixel, so they follow the screen's DPI.
    setFixedSize(pixels(8985, tpp), pixels(7320, tpp));

    frameHeader = new QFrame;
    frameHeader->setObjectName(QStringLiteral("frameHeader"));
    frameHeader->setAutoFillBackground(true);
    QPalette green = frameHeader->palette();
    green.setColor(QPalette::Window, QColor(0x00, 0x40, 0x00));
    green.setColor(QPalette::WindowText, Qt::white);
    frameHeader->setPalette(green);
    frameHeader->setFixedHeight(pixels(1635, tpp));
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPointSizeF(15.75);
    titleFont.setBold(true);
    lblFormName = new QLabel(QStringLiteral("Label2"));
    lblFormName->setObjectName(QStringLiteral("lblFormName"));
    QFont underlined = titleFont;
    underlined.setUnderline(true);
    lblFormName->setFont(underlined);
    lblFormName->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("Search"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(titleFont);
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    auto* headerLayout = new QVBoxLayout(frameHeader);
    headerLayout->addWidget(lblFormName);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Label1);
    searchRow->addWidget(txtSearch, 1);
    headerLayout->addLayout(searchRow);

    grid1 = new ui::EntryGrid;
    grid1->setObjectName(QStringLiteral("grid1"));
    grid1->setFixedHeight(pixels(4965, tpp));

    auto button = [](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSizeF(9.75);
        f.setBold(true);
        b->setFont(f);
        QPalette p = b->palette();
        p.setColor(QPalette::Button, QColor(0xE0, 0xE0, 0xE0));
        p.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x80));
        b->setPalette(p);
        // With auto-default off, Enter does not press whichever button last had focus; Enter on
        // the grid is handled through GridKeyDown instead.
        b->setAutoDefault(false);
        return b;
    };
    cmdMaintenance = button(QStringLiteral("Maintenance"), QStringLiteral("cmdMaintenance"));
    // Despite its name, cmdCancel is the SELECT button and chooses the current row; only cmdClose
    // rejects.
    cmdCancel = button(QStringLiteral("&SELECT"), QStringLiteral("cmdCancel"));
    cmdClose = button(QStringLiteral("&CLOSE"), QStringLiteral("cmdClose"));
    // loadForm shows this button again when the mode has a registered maintenance window.
    cmdMaintenance->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdMaintenance);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(frameHeader);
    layout->addWidget(grid1);
    layout->addLayout(buttons);
    layout->addStretch();

    setTabOrder(txtSearch, grid1);
    setTabOrder(grid1, cmdCancel);
    setTabOrder(cmdCancel, cmdClose);
    setTabOrder(cmdClose, cmdMaintenance);

    // Down arrow in the search box is caught by eventFilter, which moves focus to the grid's first
    // data row.
    installBackquoteRule(this);
    installFocusColours(txtSearch);
    txtSearch->installEventFilter(this);
    connect(txtSearch, &QLineEdit::textEdited, this, &frmCodeLookUp::searchEdited);
    connect(grid1, &ui::EntryGrid::GridKeyDown, this, [this](int key, int) {
        if (key == Qt::Key_Return) chooseRow(grid1->Row());
    });
    // One is added to the model's row to reach the grid row numbering that chooseRow checks
    // against, in which row 0 is the header.
    connect(grid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) chooseRow(index.row() + 1);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { chooseRow(grid1->Row()); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    // The mode is read when the button is clicked, so the same button opens the account, major
    // category, supplier or item window, depending on pv_Object at that moment.
    connect(cmdMaintenance, &QPushButton::clicked, this, [this] {
        const QString name = maintenanceWindow(pv_Object);
        if (!name.isEmpty()) openRegisteredModal(name, this);
    });
}

// Modes 7 and 13 share the item window; every other mode has none, and an empty name hides the
// Maintenance button.
QString frmCodeLookUp::maintenanceWindow(const QString& mode) {
    if (mode == QLatin1String("1")) return QStringLiteral("frmBuildAccount");
    if (mode == QLatin1String("2")) return QStringLiteral("frmBuildMajorCategory");
    if (mode == QLatin1String("3")) return QStringLiteral("frmBuildSupplier");
    if (mode == QLatin1String("7") || mode == QLatin1String("13")) return QStringLiteral("frmBuildItem");
    return {};
}

// ---- Loading -----------------------------------------------------------------

void frmCodeLookUp::loadForm() {
    // The guard lets setTitle, hideMaintenance and showModal all call this; only the first call
    // after done rebuilds the form.
    if (m_loaded) return;
    m_loaded = true;
    // The layout has to come before the load, so that fillList writes into columns the mode has
    // set up. The search box is cleared first, so the first load runs with an empty search text.
    SetGridLayout();
    m_searchCriteria.clear();
    txtSearch->clear();
    LoadByMode();
    ClearResults();
    CenterFormTop(this);
    // Maintenance only where a master-file window of the mode is built.
    const QString window = maintenanceWindow(pv_Object);
    // The button is shown only when a window name exists for the mode and WindowRegistry has that
    // window.
    cmdMaintenance->setVisible(!window.isEmpty() && WindowRegistry::has(window));
}

void frmCodeLookUp::setTitle(const QString& title) {
    // loadForm runs first, so that a first load cannot later overwrite the title set here.
    loadForm();
    lblFormName->setText(title);
}

void frmCodeLookUp::hideMaintenance() {
    loadForm();
    // Hiding after loadForm matters: loadForm sets the button's visibility itself and would undo
    // an earlier hide.
    cmdMaintenance->hide();
}

bool frmCodeLookUp::showModal() {
    loadForm();
    ui::execModal(*this);
    // True only when chooseRow ran before the dialog closed; reject and the close box leave it
    // false.
    return pv_IsValid;
}

void frmCodeLookUp::SetGridLayout() {
    grid1->ClearGrid();
    grid1->setRows(2);
    for (const GridLayout& layout : layouts()) {
        // Rows for other modes are skipped, so at most the one matching entry is applied.
        if (pv_Object != QLatin1String(layout.mode)) continue;
        grid1->setFormatString(QString::fromLatin1(layout.format));
        grid1->setCols(layout.cols);
        for (int c = 0; c < layout.alignments.size(); ++c) grid1->setColAlignment(c + 1, layout.alignments[c]);
        for (int c = 0; c < layout.widths.size(); ++c) grid1->setColWidth(c, layout.widths[c]);
    }
}

// The account code stays as the opener set it: a typed reload lists the
// major categories of that account, as the opener's own list did.
void frmCodeLookUp::ClearResults() {
    // The fields are cleared here, not in done, so the opener can still read the chosen values
    // after showModal returns; they stay until the next loadForm.
    pv_Code.clear();
    pv_Description.clear();
    pv_Address1.clear();
    pv_Address2.clear();
    pv_Address3.clear();
    pv_Tel.clear();
    pv_Fax.clear();
    pv_SupplierType.clear();
    pv_SupplierStatus.clear();
    pv_FormName.clear();
    pv_RefDef.clear();
}

void frmCodeLookUp::LoadByMode() {
    // The typed text, trimmed, is what every Load_ routine receives as its search item.
    const QString text = txtSearch->text().trimmed();
    const QString& mode = pv_Object;
    if (mode == QLatin1String("1")) Load_Account(text);
    else if (mode == QLatin1String("2")) Load_MajorCategory(QStringLiteral("2"), pv_AccountCode, text);
    else if (mode == QLatin1String("3")) Load_Supplier(text);
    else if (mode == QLatin1String("4")) Load_UOM(text);
    else if (mode == QLatin1String("5")) Load_Employee(text);
    else if (mode == QLatin1String("6")) Load_Department(text);
    else if (mode == QLatin1String("7")) Load_Item(text);
    else if (mode == QLatin1String("8")) Load_BudgetClass(text);
    else if (mode == QLatin1String("9")) Load_RIVNum(text);
    else if (mode == QLatin1String("10")) Load_PONum(text);
    else if (mode == QLatin1String("11")) Load_FAUser(text);
    else if (mode == QLatin1String("12")) Load_FAStatus(text);
    else if (mode == QLatin1String("13")) Load_MasterItem(text);
    else if (mode == QLatin1String("14")) Load_MasterDepartment(text);
    else if (mode == QLatin1String("15")) Load_PDepartment(text);
}

// ---- The list routines -------------------------------------------------------

void frmCodeLookUp::fillList(const RowSet& rows, const QString& filter, const QStringList& fields, bool moveCurrent,
                             int trimmedColumn) {
    // A search that finds nothing leaves the earlier list and the search text as they were.
    if (rows.isEmpty()) return;
    // The search box shows what the list is narrowed by, also where the
    // opener listed its own text: a record left out is left out by what the
    // user sees there. What the user types stays as typed.
    if (const QString shown = filter.trimmed(); txtSearch->text().trimmed() != shown) txtSearch->setText(shown);
    // Each grid row starts with an empty cell for column 0, the fixed column; the fields then fill
    // columns 1, 2 and so on, in the order given.
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        QStringList row{QString()};
        for (const QString& field : fields) row << rows.text(r, field);  // NULL reads as ""
        // Index 0 is the fixed column and is never trimmed; an index past the last field is
        // ignored.
        if (trimmedColumn > 0 && trimmedColumn < row.size()) row[trimmedColumn] = row[trimmedColumn].trimmed();
        cells << row;
    }
    const int before = grid1->Row();
    grid1->gridModel()->replaceDataRows(cells);
    // With moveCurrent the last row becomes current. Otherwise the current row keeps its place
    // within the new list: a current row of 7 in a list whose Rows() is now 4 becomes row 3.
    grid1->setRow(moveCurrent ? grid1->Rows() - 1 : std::clamp(before, 1, grid1->Rows() - 1));
}

void frmCodeLookUp::Load_Account(const QString& item) {
    // The account codes are listed without the blanks around them.
    fillList(connection().call(QStringLiteral("spFA_SearchAccount"), {item}), item,
             {QStringLiteral("Account"), QStringLiteral("AccountCode")}, true, 2);
}

void frmCodeLookUp::Load_MajorCategory(const QString& mode, const QString& AccountCode, const QString& item) {
    // The procedure gets mode "3" for caller mode "1" and "2" otherwise. LoadByMode always passes
    // "2", so a reload from the dialog always uses procedure mode 2.
    const QString procedureMode = mode == QLatin1String("1") ? QStringLiteral("3") : QStringLiteral("2");
    fillList(connection().call(QStringLiteral("spFA_SearchBuildAccountMajorCategory"), {procedureMode, AccountCode, item}),
             item, {QStringLiteral("Major"), QStringLiteral("MajorCode"), QStringLiteral("RefDef")});
}

void frmCodeLookUp::Load_UOM(const QString& item) {
    fillList(connection().call(QStringLiteral("spFA_SearchUOM"), {item}), item,
             {QStringLiteral("UnitofMeasure"), QStringLiteral("UnitofMeasureID")});
}

void frmCodeLookUp::Load_Supplier(const QString& item) {
    fillList(connection().call(QStringLiteral("spFA_SearchSupplier"), {item}), item,
             {QStringLiteral("supplierName"), QStringLiteral("supplierID"), QStringLiteral("Address1"),
              QStringLiteral("Address2"), QStringLiteral("Address3"), QStringLiteral("TelNum"), QStringLiteral("FaxNo"),
              QStringLiteral("suppliertype"), QStringLiteral("Status")});
}

void frmCodeLookUp::Load_Employee(const QString& item) {
    fillList(connection().call(QStringLiteral("spFA_SearchEmployee"), {item}), item,
             {QStringLiteral("Employee Name"), QStringLiteral("Employee ID")});
}

void frmCodeLookUp::Load_Department(const QString& item) {
    fillList(connection().call(QStringLiteral("spFA_SearchDepartment"), {item}), item,
             {QStringLiteral("Description"), QStringLiteral("Code")});
}

void frmCodeLookUp::Load_PDepartment(const QString& item) {
    fillList(connection().call(QStringLiteral("spFA_SearchBuildPDepartment"), {item}), item,
             {QStringLiteral("pDepartment"), QStringLiteral("pDepartmentID")});
}

void frmCodeLookUp::Load_MasterDepartment(const QString& item) {
    fillList(connection().call(QStringLiteral("spFA_SearchMasterDepartment_Accessory"), {item}), item,
             {QStringLiteral("department"), QStringLiteral("DepartmentID")});
}

void frmCodeLookUp::Load_Item(const QString& item) {
    // The search text goes first and a fixed "0" second, in the order the procedure's parameters
    // take.
    fillList(connection().call(QStringLiteral("spFA_SearchItem"), {item, QStringLiteral("0")}), item,
             {QStringLiteral("ItemName"), QStringLiteral("ItemID")});
}

void frmCodeLookUp::Load_MasterItem(const QString& item) {
    fillList(connection().call(QStringLiteral("spFA_SearchMasterItem_Accessory"), {item}), item,
             {QStringLiteral("item"), QStringLiteral("itemCode")});
}

void frmCodeLookUp::Load_BudgetClass(const QString& item) {
    fillList(connection().call(QStringLiteral("spFA_SearchBudget"), {item}), item,
             {QStringLiteral("BudgetClass"), QStringLiteral("BudgetClassID")});
}

void frmCodeLookUp::Load_RIVNum(const QString& item) {
    fillList(connection().call(QStringLiteral("spFA_SearchRIVNum"), {item}), item,
             {QStringLiteral("item"), QStringLiteral("RIVNum")});
}

void frmCodeLookUp::Load_PONum(const QString& item) {
    fillList(connection().call(QStringLiteral("spFA_SearchPONum"), {item}), item,
             {QStringLiteral("item"), QStringLiteral("PONum"), QStringLiteral("ItemID")});
}

void frmCodeLookUp::Load_FAUser(const QString& item) {
    // The user list keeps its current row on a reload instead of jumping to the last row.
    fillList(connection().call(QStringLiteral("spFA_LoadFAUser"), {QStringLiteral("2"), item}), item,
             {QStringLiteral("User Name"), QStringLiteral("User ID")}, false);
}

// The asset statuses; the search text does not narrow them, and stays.
void frmCodeLookUp::Load_FAStatus(const QString&) {
    // The filter passed is the search box's own text, so fillList finds it already equal and
    // leaves whatever was typed in place.
    fillList(connection().query(QStringLiteral("SELECT FAStatus AS Status, FAStatID AS statusID "
                                               "FROM tbFAAssetStatus ORDER BY FAStatID")),
             txtSearch->text(), {QStringLiteral("Status"), QStringLiteral("statusID")}, false);
}

// ---- The user's actions ------------------------------------------------------

void frmCodeLookUp::searchEdited(const QString& text) {
    // Setting the text moves the cursor to the end, so its position is saved first and put back,
    // and typing in the middle stays where it was.
    const QString upper = text.toUpper();
    if (upper != text) {
        const int cursor = txtSearch->cursorPosition();
        txtSearch->setText(upper);
        txtSearch->setCursorPosition(cursor);
    }
    // A failed reload says why and keeps the list on the screen.
    try {
        // Each keystroke runs a new database load with the whole text typed so far.
        LoadByMode();
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
    }
}

void frmCodeLookUp::chooseRow(int row) {
    // Row 0 is the header and rows past the end do not exist; a row outside that range leaves the
    // results untouched and the dialog open.
    if (row < 1 || row >= grid1->Rows()) return;
    auto cell = [&](int col) { return grid1->CellText(row, col); };
    pv_IsValid = true;
    // Every layout puts the description in column 1 and the code in column 2; only modes 2 and 3
    // carry further columns that are read back.
    pv_Code = cell(2);
    pv_Description = cell(1);
    if (pv_Object == QLatin1String("2")) pv_RefDef = cell(3);
    if (pv_Object == QLatin1String("3")) {
        pv_Address1 = cell(3);
        pv_Address2 = cell(4);
        pv_Address3 = cell(5);
        pv_Tel = cell(6);
        pv_Fax = cell(7);
        pv_SupplierType = cell(8);
        pv_SupplierStatus = cell(9);
    }
    // pv_IsValid is set before accept, so it is already true when done runs and when showModal
    // returns.
    accept();
}

void frmCodeLookUp::reject() {
    // The flag is cleared before the base reject, so it is false by the time showModal returns.
    pv_IsValid = false;
    QDialog::reject();
}

void frmCodeLookUp::done(int result) {
    // The base runs first, and the dialog closes before the unload takes effect. Clearing
    // pv_Object means the next opener has to set the mode again before loading.
    QDialog::done(result);
    // Closing unloads the dialog: the next opener loads it anew.
    m_loaded = false;
    pv_Object.clear();
}

void frmCodeLookUp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list opens on its first data row, with the keyboard in the search box.
    if (grid1->Rows() > 1) grid1->setRow(1);
    txtSearch->setFocus(Qt::OtherFocusReason);
}

// Down in the search box is swallowed here, so the line edit never sees it; every other key and
// widget goes on to QDialog.
bool frmCodeLookUp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        grid1->setFocus(Qt::OtherFocusReason);
        if (grid1->Rows() > 1) grid1->setRow(1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fa
