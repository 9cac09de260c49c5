/*
 * Builds and runs the property-tag dialog: a preview of one tag's texts and barcode, print
 * settings hidden until asked for, and in bulk mode a list filled from the asset search procedure.
 * The opener's values live in one function-static store, so they outlast each window, and they are
 * read only when Form_Load runs on the first show. A double-click copies a listed row into the
 * preview. Print Selected prints that one tag and closes, while Print All walks the list, loading
 * each row into the preview before it prints. Both paths first check font size and margin through
 * readSettings, and each tag goes through printTag.
 */
#include "reports/frmPrintPN.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/barcode/Barcode.h"
#include "platform/barcode/BarcodeWidget.h"
#include "platform/db/Database.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/GridBase.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"

namespace fa {

REGISTER_WINDOW(frmPrintPN);

namespace {

// The opener's values, one set for the run.
struct OpenerValues {
    bool isPrintBulk = false;
    QVariantList searchArguments;
};

// A function-local static shared by every frmPrintPN instance and built on first use, so an opener
// can set values before any window exists.
OpenerValues& openerValues() {
    static OpenerValues values;
    return values;
}

// Grid column indices read back by showRow and printBulkPTags; they must match positions in
// kGridColumns (1 PropertyNumber, 3 ItemName, 16 department).
constexpr int kColumns = 17;
constexpr int kPropertyNumberColumn = 1;
constexpr int kItemNameColumn = 3;
constexpr int kDepartmentColumn = 16;

// Each column's header, width (twips, 0 hides it) and the field of the
// search's rows it shows.
const struct {
    // Only four columns have a width and show: property number, item name, major category and
    // department. The others are filled but hidden, and column 0 has no field and stays empty.
    const char* header;
    int width;
    const char* field;
} kGridColumns[kColumns] = {
    {"", 0, nullptr},
    {"Prop. Num.", 1000, "PropertyNumber"},
    {"Item ID", 0, "ItemID"},
    {"Item Name", 4000, "ItemName"},
    {"Department ID", 0, "DeptId"},
    {"Date Acquired", 0, "DateAcquired"},
    {"Account Name", 0, "Account"},
    {"Employee ID", 0, "EmpID"},
    {"Employee", 0, "Employee"},
    {"Account Code", 0, "AccountCode"},
    {"Major Category ID", 0, "MajorCategoryID"},
    {"Major Category", 3000, "MajorCategory"},
    {"CA Num", 0, "CANum"},
    {"PO Num", 0, "PONum"},
    {"RIVNum", 0, "RIVNum"},
    {"FA Dep. Status", 0, "FAStat"},
    {"Department", 2200, "department"},
};

const QString kSearchProcedure = QStringLiteral("spFA_Load_AssetManagerList");
const QString kFontName = QStringLiteral("Verdana");
// Fixed width of the bulk list panel, turned into pixels through px in the constructor.
constexpr int kListPanelTwips = 7155;

// Read-only and frameless: the preview shows the tag's texts without taking edits.
QLineEdit* tagField(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFrame(false);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // No button becomes the dialog's default, so Enter in the settings boxes presses neither Print
    // nor Exit.
    b->setAutoDefault(false);
    return b;
}

// A 16-bit whole number, as the tag printer takes font size and margin.
bool toInt16(const QString& text, qint16* value) {
    // Example: " 11 " trims to 11 and passes; "40000" parses but fails the range; "12.5" or ""
    // fail toInt and leave *value untouched.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < -32768 || n > 32767) return false;
    *value = qint16(n);
    return true;
}

// Wait cursor for its scope; the destructor restores it even when an exception leaves the scope.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

frmPrintPN::frmPrintPN(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrintPN"));
    setWindowTitle(QStringLiteral("Property Tag Printing"));
    // Twips per pixel for this widget's screen; px rounds to the nearest pixel, e.g. 2160 twips at
    // 15 twips per pixel gives int(144 + 0.5) = 144.
    const double tpp = ui::twipsPerPixel(this);
    const auto px = [tpp](int twips) { return int(twips / tpp + 0.5); };

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    mnuSettings = MenuBar->addAction(QStringLiteral("Settings"));
    mnuSettings->setObjectName(QStringLiteral("mnuSettings"));

    lblHeading = new QLabel(QStringLiteral("Property Tag Printing"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setAutoFillBackground(true);
    lblHeading->setStyleSheet(
        QStringLiteral("background-color: #004000; color: white; font-weight: bold; padding: 6px"));

    // The tag preview: the tag's texts laid out as printed, and the barcode.
    auto* preview = new QWidget(this);
    preview->setObjectName(QStringLiteral("picTag"));
    preview->setAutoFillBackground(true);
    preview->setStyleSheet(QStringLiteral("QWidget#picTag, QWidget#picTag QLineEdit { background: white; }"));
    txtHospName = tagField(preview, "txtHospName");
    txtHospName->setAlignment(Qt::AlignCenter);
    txtPropName = tagField(preview, "txtPropName");
    txtMajor = tagField(preview, "txtMajor");
    txtDatePurchased = tagField(preview, "txtDatePurchased");
    txtSupplier = tagField(preview, "txtSupplier");
    txtDeptName = tagField(preview, "txtDeptName");
    txtLocation = tagField(preview, "txtLocation");
    txtCode = tagField(preview, "txtCode");
    BarCodeWiz = new barcode::BarcodeWidget(preview);
    BarCodeWiz->setObjectName(QStringLiteral("BarCodeWiz"));
    BarCodeWiz->setFixedSize(px(2160), px(1185));
    auto* tag = new QVBoxLayout(preview);
    for (QLineEdit* field : {txtHospName, txtPropName, txtMajor, txtDatePurchased, txtSupplier, txtDeptName,
                             txtLocation, txtCode})
        tag->addWidget(field);
    tag->addWidget(BarCodeWiz, 0, Qt::AlignHCenter);

    // The print settings, hidden until "Settings".
    FraSetting = new QGroupBox(this);
    FraSetting->setObjectName(QStringLiteral("FraSetting"));
    // Defaults of 11 and 800; both are read through readSettings only when a print starts.
    txtFntSize = new QLineEdit(QStringLiteral("11"), FraSetting);
    txtFntSize->setObjectName(QStringLiteral("txtFntSize"));
    txtMarginLeft = new QLineEdit(QStringLiteral("800"), FraSetting);
    txtMarginLeft->setObjectName(QStringLiteral("txtMarginLeft"));
    cmbSymbology = new QComboBox(FraSetting);
    cmbSymbology->setObjectName(QStringLiteral("cmbSymbology"));
    auto* settings = new QFormLayout(FraSetting);
    settings->addRow(QStringLiteral("Font Size :"), txtFntSize);
    settings->addRow(QStringLiteral("Margin Left :"), txtMarginLeft);
    settings->addRow(QStringLiteral("Symbology :"), cmbSymbology);

    // Shown only while Print All runs.
    lblNote = new QLabel(QStringLiteral(" Asset tags are printing. please wait...."), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    cmdStartBulkPrinting = button(this, "cmdStartBulkPrinting", QStringLiteral("Print &All"));
    cmdPrint = button(this, "cmdPrint", QStringLiteral("Print &Selected"));
    Command1 = button(this, "Command1", QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdStartBulkPrinting);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(Command1);

    auto* left = new QVBoxLayout;
    left->addWidget(preview);
    left->addWidget(FraSetting);
    left->addWidget(lblNote);
    left->addLayout(buttons);
    left->addStretch(1);

    // The list of the search's assets (bulk mode), beside the preview.
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFixedWidth(px(kListPanelTwips));
    // The model holds the header texts in grid row 0 and the data from row 1 on; showRow and
    // printBulkPTags index it that way.
    m_grid = new ui::TextGridModel(this);
    gridDepartment = new QTableView(Frame3);
    gridDepartment->setObjectName(QStringLiteral("gridDepartment"));
    gridDepartment->setToolTip(QStringLiteral("Double - click to view details"));
    gridDepartment->setModel(m_grid);
    ui::keepColumnsWhole(gridDepartment);
    gridDepartment->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridDepartment->setSelectionMode(QAbstractItemView::SingleSelection);
    gridDepartment->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDepartment->verticalHeader()->setVisible(false);
    lblTagCount = new QLabel(Frame3);
    lblTagCount->setObjectName(QStringLiteral("lblTagCount"));
    auto* list = new QVBoxLayout(Frame3);
    list->addWidget(gridDepartment);
    list->addWidget(lblTagCount);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(Frame3);
    auto* all = new QVBoxLayout(this);
    all->setMenuBar(MenuBar);
    all->addWidget(lblHeading);
    all->addLayout(body);

    // Lets eventFilter see the font size box lose focus.
    txtFntSize->installEventFilter(this);
    connect(mnuSettings, &QAction::triggered, this, &frmPrintPN::toggleSettings);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintPN::printSelected);
    connect(cmdStartBulkPrinting, &QPushButton::clicked, this, &frmPrintPN::printBulkPTags);
    connect(Command1, &QPushButton::clicked, this, &frmPrintPN::exitClicked);
    // showRow counts grid rows from 1, because row 0 holds the headers, so the clicked view row is
    // shifted by one.
    connect(gridDepartment, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { showRow(index.row() + 1); });
}

frmPrintPN::~frmPrintPN() = default;

// All four accessors go to the shared store, not to members, so any instance reads what any opener
// last set.
bool frmPrintPN::isPrintBulk() const { return openerValues().isPrintBulk; }
void frmPrintPN::setIsPrintBulk(bool on) { openerValues().isPrintBulk = on; }
QVariantList frmPrintPN::searchArguments() const { return openerValues().searchArguments; }
void frmPrintPN::setSearchArguments(const QVariantList& arguments) { openerValues().searchArguments = arguments; }

void frmPrintPN::showEvent(QShowEvent* event) {
    // Form_Load runs only on the first show, after the opener has set isPrintBulk and
    // searchArguments; later shows leave the window as it is.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

// ---- Opening -------------------------------------------------------------------

void frmPrintPN::Form_Load() {
    txtHospName->setText(runtime().gCompanyName);
    lblNote->setVisible(false);
    m_bulkPrinting = false;
    FraSetting->setVisible(false);
    cmbSymbology->clear();
    cmbSymbology->addItems(barcode::symbologyNames());
    // Preselects the entry at Code128A's enumerator value; printTag maps the combo index back to a
    // symbology.
    cmbSymbology->setCurrentIndex(int(barcode::Symbology::Code128A));

    // Outside bulk mode the list panel and Print All stay hidden and no query runs, and adjustSize
    // then fits the dialog to what is visible.
    const bool bulk = isPrintBulk();
    cmdStartBulkPrinting->setVisible(bulk);
    Frame3->setVisible(bulk);
    if (bulk) {
        layOutGrid();
        LoadGrid();
    }
    adjustSize();
    CenterFormTop(this);
}

void frmPrintPN::layOutGrid() {
    // Resets the grid to its header row alone and writes all 17 headers. A zero width hides a
    // column, and other widths are converted from twips: 4000 twips at 15 per pixel is int(266.7 +
    // 0.5) = 267 px.
    m_grid->setGridCols(kColumns);
    m_grid->setGridRows(1);
    const double tpp = ui::twipsPerPixel(gridDepartment);
    for (int c = 0; c < kColumns; ++c) {
        m_grid->setCell(0, c, QString::fromLatin1(kGridColumns[c].header));
        const int width = kGridColumns[c].width;
        gridDepartment->setColumnHidden(c, width == 0);
        if (width > 0) gridDepartment->setColumnWidth(c, int(width / tpp + 0.5));
    }
}

void frmPrintPN::LoadGrid() {
    // No search handed over: nothing to list.
    const QVariantList arguments = searchArguments();
    if (arguments.isEmpty()) return;
    try {
        // The stored arguments are bound to the search procedure as they are. Any failure in the
        // call or in reading rows lands in the catch below.
        const RowSet rows = connection().call(kSearchProcedure, arguments);
        // Print All reads this count, so after an empty search it is 0 and no tags print.
        m_assetCount = rows.size();
        if (rows.isEmpty()) {
            // Headers too: an empty list shows nothing at all.
            m_grid->replaceDataRows({});
            m_grid->setGridRows(2);
            m_grid->clearCells();
        } else {
            QVector<QStringList> cells;
            cells.reserve(rows.size());
            for (int r = 0; r < rows.size(); ++r) {
                QStringList row;
                for (const auto& column : kGridColumns)
                    row << (column.field ? rows.text(r, QLatin1String(column.field)) : QString());
                cells.append(row);
            }
            // Laying out again brings the header row back after an earlier empty search cleared
            // every cell.
            layOutGrid();
            m_grid->replaceDataRows(cells);
        }
        lblTagCount->setText(QStringLiteral("Total tags to be print: ") + QString::number(rows.size()));
    } catch (const std::exception& e) {
        ui::message(errorText(e) + QStringLiteral(" Error Occured."), ui::kAppTitle, ui::Icon::None,
                    ui::Buttons::OkCancel, this);
    }
}

// ---- The tag fields ------------------------------------------------------------

void frmPrintPN::showRow(int row) {
    // Accepts grid rows 1 to gridRows() - 1 and ignores the header row and anything past the data.
    // Only item name, department and barcode change; the other preview texts keep what they had.
    if (row < 1 || row >= m_grid->gridRows()) return;
    txtPropName->setText(m_grid->cell(row, kItemNameColumn));
    txtDeptName->setText(m_grid->cell(row, kDepartmentColumn));
    // Kept for Print Selected, which prints the row double-clicked last.
    m_chosenNumber = m_grid->cell(row, kPropertyNumberColumn);
    BarCodeWiz->setBarcode(m_chosenNumber);
}

bool frmPrintPN::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the font size: "0" and "1" are too small to read and become 3.
    if (watched == txtFntSize && event->type() == QEvent::FocusOut) {
        const QString text = txtFntSize->text();
        // Only the exact texts "0" and "1" are replaced, and the event still goes on to the base
        // filter.
        if (text == QLatin1String("1") || text == QLatin1String("0")) txtFntSize->setText(QStringLiteral("3"));
    }
    return QDialog::eventFilter(watched, event);
}

void frmPrintPN::toggleSettings() {
    if (FraSetting->isVisible()) {
        FraSetting->setVisible(false);
        return;
    }
    FraSetting->setVisible(true);
    txtFntSize->setFocus();
}

// Font size and margin as the tag printer takes them; a value that is not a
// 16-bit whole number is refused, naming its field, before anything prints.
bool frmPrintPN::readSettings(qint16* fontSize, qint16* marginLeft) {
    // Checked in order, so when both are wrong only Font Size is reported. Example: font "11" and
    // margin "abc" give the margin message, show the settings, focus the margin box with its text
    // selected and return false.
    const struct {
        QLineEdit* box;
        const char* field;
        qint16* value;
    } fields[] = {{txtFntSize, "Font Size", fontSize}, {txtMarginLeft, "Margin Left", marginLeft}};
    for (const auto& f : fields) {
        if (toInt16(f.box->text(), f.value)) continue;
        ui::message(QStringLiteral("%1 must be a whole number from -32768 to 32767.").arg(QLatin1String(f.field)),
                    ui::kAppTitle, ui::Icon::Warning, ui::Buttons::Ok, this);
        FraSetting->setVisible(true);
        f.box->setFocus();
        f.box->selectAll();
        return false;
    }
    return true;
}

// One tag of the fields shown, its barcode carrying the property number in
// the chosen symbology. The tag printer tells why a tag failed.
bool frmPrintPN::printTag(const QString& propertyNumber, qint16 fontSize, qint16 marginLeft) {
    // The raw combo index goes to the tag printer as qint16, while the preview control gets the
    // symbology mapped from that same index.
    const int symbology = cmbSymbology->currentIndex();
    barcode::Symbology chosen = barcode::Symbology::Code128A;
    barcode::symbologyFromIndex(symbology, &chosen);
    BarCodeWiz->setSymbology(chosen);
    // The number is not an argument of PrintPropertyTag; the window itself is passed instead, with
    // BarCodeWiz set just before.
    BarCodeWiz->setBarcode(propertyNumber);
    clsAssetManager am;
    return am.PrintPropertyTag(txtPropName->text(), txtDeptName->text(), this, txtMajor->text(),
                               txtDatePurchased->text(), txtSupplier->text(), txtLocation->text(), fontSize,
                               marginLeft, qint16(symbology), kFontName, true);
}

// ---- Buttons -------------------------------------------------------------------

void frmPrintPN::printSelected() {
    // These start values are used only after readSettings has filled both.
    qint16 fontSize = 0;
    qint16 marginLeft = 0;
    if (!readSettings(&fontSize, &marginLeft)) return;
    if (printTag(m_chosenNumber, fontSize, marginLeft))
        ui::information(QStringLiteral("Property tag printed."), ui::kAppTitle, this);
    // The window ends after its one tag, printed or not.
    done(QDialog::Accepted);
}

void frmPrintPN::printBulkPTags() {
    qint16 fontSize = 0;
    qint16 marginLeft = 0;
    if (!readSettings(&fontSize, &marginLeft)) return;
    lblNote->setVisible(true);
    m_bulkPrinting = true;
    {
        BusyCursor busy;
        // Walks grid rows 1 to m_assetCount, also bounded by gridRows: 3 assets in 4 grid rows
        // print rows 1, 2 and 3. A failed tag shows gTagPrintError, and the loop goes on to the
        // next.
        for (int row = 1; row <= m_assetCount && row < m_grid->gridRows(); ++row) {
            // The preview shows each tag while it prints.
            txtPropName->setText(m_grid->cell(row, kItemNameColumn));
            txtDeptName->setText(m_grid->cell(row, kDepartmentColumn));
            if (!printTag(m_grid->cell(row, kPropertyNumberColumn), fontSize, marginLeft))
                ui::critical(QStringLiteral("An error has occured. ") + runtime().gTagPrintError, ui::kAppTitle, this);
        }
    }
    // The block has ended, so the busy cursor is already restored. The closing message appears
    // even when tags failed or none were listed.
    lblNote->setVisible(false);
    ui::information(QStringLiteral("Asset Tags Printed."), ui::kAppTitle, this);
}

void frmPrintPN::exitClicked() {
    // Asks only once Print All has run; answering no keeps the dialog open.
    if (m_bulkPrinting &&
        !ui::question(QStringLiteral("Are you sure you cancel printing?"), ui::kAppTitle, ui::Icon::Question, this))
        return;
    done(QDialog::Rejected);
}

// Esc and the title-bar close both end here through QDialog's reject.
void frmPrintPN::reject() { exitClicked(); }

}  // namespace fa
