/*
 * Runs the generic "Search Listing" pick dialog. The opener fills the public settings; each
 * non-spontaneous show then loads the title and search text and runs a search, and every edit to
 * the search box runs the query again through runPickSource. Select copies the current row's cells
 * into the result slots and accepts. Cancel, Escape and the close box go through reject and empty
 * those slots instead. Both closing paths clear ShowMain and MainType, so Build File is offered
 * only when the next opener sets them again.
 */
#include "services/frmSearch_One.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "core/WindowRegistry.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/Ui.h"
#include "services/ListTitleBand.h"
#include "services/RowSetModel.h"
#include "services/SortHeader.h"
#include "services/clsAssetManager.h"
#include "services/WindowParts.h"

namespace fa {

namespace {

using parts::named;

// Buttons are neither default nor auto-default, so Enter never presses a button by itself;
// eventFilter decides what Enter does.
QPushButton* button(const QString& caption, const char* name) {
    auto* b = named(new QPushButton(caption), name);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

// "3" and "6" share the department window and differ only in the prepare step in
// cmdMaintenance_Click. Any other value gives an empty name, which hides Build File in showEvent
// and makes cmdMaintenance_Click do nothing.
QString buildFileWindow(const QString& mainType) {
    if (mainType == QLatin1String("1")) return QStringLiteral("frmBuildItem");
    if (mainType == QLatin1String("2")) return QStringLiteral("frmBuildAccount");
    if (mainType == QLatin1String("3") || mainType == QLatin1String("6")) return QStringLiteral("frmBuildDepartment");
    if (mainType == QLatin1String("4")) return QStringLiteral("frmBuildSupplier");
    if (mainType == QLatin1String("5")) return QStringLiteral("frmBuildMajorCategory");
    return {};
}

frmSearch_One& sharedPickList() {
    // The QPointer turns null if the dialog is deleted, so the next call builds a fresh one with
    // default settings.
    static QPointer<frmSearch_One> shared;
    if (!shared) {
        shared = new frmSearch_One;
        // Gone before the application is.
        qAddPostRoutine([] { delete shared.data(); });
    }
    return *shared;
}

frmSearch_One::frmSearch_One(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearch_One"));
    setWindowTitle(QStringLiteral("Search Listing"));
    // Twips round to pixels as (twips + 7) / 15, so 9150 gives 610 px and 8985 gives 599 px.
    resize(twipsToPixels(9150), twipsToPixels(8985));

    QWidget* band = listTitleBand(&lblHospital, &lblSTitle);

    txtSearchStr = named(new QLineEdit, "txtSearchStr");
    QFont bold = txtSearchStr->font();
    bold.setBold(true);
    bold.setPointSizeF(11.25);
    txtSearchStr->setFont(bold);

    m_model = new RowSetModel(this);
    grdDispWindow = named(new QTableView, "grdDispWindow");
    grdDispWindow->setModel(m_model);
    grdDispWindow->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDispWindow->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDispWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDispWindow->setSortingEnabled(false);
    // Each row is as tall as the grid's font line plus 6 pixels.
    grdDispWindow->verticalHeader()->setDefaultSectionSize(grdDispWindow->fontMetrics().height() + 6);
    grdDispWindow->horizontalHeader()->setSectionsClickable(true);
    grdDispWindow->horizontalHeader()->setHighlightSections(false);
    ui::keepColumnsWhole(grdDispWindow);

    lblTotal = named(new QLabel(QStringLiteral("0")), "lblTotal");
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(named(new QLabel(QStringLiteral("Total :")), "lblTotalCap"));
    totalRow->addWidget(lblTotal);

    cmdSelect = button(QStringLiteral("&Select"), "cmdSelect");
    cmdCancel = button(QStringLiteral("&Cancel"), "cmdCancel");
    cmdMaintenance = button(QStringLiteral(">> &Build File <<"), "cmdMaintenance");
    cmdMaintenance->setVisible(false);
    cmdMaintenance->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdMaintenance);
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(txtSearchStr);
    layout->addWidget(grdDispWindow, 1);
    layout->addLayout(totalRow);
    layout->addLayout(buttons);

    connect(txtSearchStr, &QLineEdit::textEdited, this, &frmSearch_One::searchTextEdited);
    connect(grdDispWindow->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmSearch_One::showRowInSearchBox);
    connect(grdDispWindow, &QTableView::doubleClicked, this, [this] {
        if (cmdSelect->isEnabled()) cmdSelect_Click();
    });
    connect(grdDispWindow->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { SortByColumn(section + 1); });
    connect(cmdSelect, &QPushButton::clicked, this, &frmSearch_One::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSearch_One::cmdCancel_Click);
    connect(cmdMaintenance, &QPushButton::clicked, this, &frmSearch_One::cmdMaintenance_Click);
    // The filters see focus and key events first, so Down, Enter and focus-in are handled before
    // the line edit or grid does.
    txtSearchStr->installEventFilter(this);
    grdDispWindow->installEventFilter(this);
}

frmSearch_One::~frmSearch_One() = default;

// Column numbers outside 1..20 are ignored; index 0 of the array is unused, so column n is stored
// at index n.
void frmSearch_One::setCol(int column, int twips) {
    if (column >= 1 && column <= kMaxColumns) m_widths[size_t(column)] = twips;
}

int frmSearch_One::col(int column) const {
    return column >= 1 && column <= kMaxColumns ? m_widths[size_t(column)] : 0;
}

QString frmSearch_One::ResultCodeAt(int column) const {
    return column >= 1 && column <= kMaxColumns ? m_results[size_t(column)] : QString();
}

// For example, column 1 gets 4150 twips (277 px) and column 8 gets 800 twips (53 px).
int frmSearch_One::defaultWidth(int column) {
    if (column == 1) return 4150;
    if (column >= 2 && column <= 7) return 2500;
    if (column == 8) return 800;
    if (column == 9) return 2500;
    return 0;
}

void frmSearch_One::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events from the window system are skipped, so a restore after minimizing does not reset
    // the search box or run the search again.
    if (event->spontaneous()) return;
    lblHospital->setText(runtime().gCompanyName);
    lblSTitle->setText(QString(SearchCaption).replace(QStringLiteral("&&"), QStringLiteral("&")));
    // setText does not emit textEdited, so searchTextEdited stays quiet; the RunSearch call below
    // does the one load.
    txtSearchStr->setText(Criteria);   // not an edit: no reload
    // Build File needs all three: ShowMain "1", a MainType, and a registered window for that type.
    const bool offered = ShowMain == QLatin1String("1") && !MainType.isEmpty() &&
                         WindowRegistry::has(buildFileWindow(MainType));
    cmdMaintenance->setVisible(offered);
    cmdMaintenance->setEnabled(offered);
    RunSearch();
    txtSearchStr->setFocus();
}

void frmSearch_One::RunSearch() {
    RowSet rows;
    try {
        rows = runPickSource(connection(), source, SearchType, Criteria, Condition2, SearchOrder);
    } catch (const std::exception& e) {
        ui::information(QStringLiteral("Error: ") + errorTextWith(e, QStringLiteral(". Please contact RUZ/ADE for assistance.")),
                        ui::kAppTitle, this);
        // On failure the model, count and Select state are left untouched, so the old list stays
        // shown.
        return;
    }
    m_model->setRows(rows);
    cmdSelect->setEnabled(!rows.isEmpty());
    lblTotal->setText(QString::number(rows.size()));
    if (!rows.isEmpty()) {
        // Blocking the selection model keeps the first-row selection from reaching
        // showRowInSearchBox, which would replace the typed text with the first cell.
        const QSignalBlocker quiet(grdDispWindow->selectionModel());
        grdDispWindow->setCurrentIndex(m_model->index(0, 0));
        grdDispWindow->selectRow(0);
    }
    applyWidths();
}

void frmSearch_One::applyWidths() {
    QHeaderView* header = grdDispWindow->horizontalHeader();
    // Only the first nine columns are sized, even though results cover up to twenty.
    const int shown = std::min(9, m_model->columnCount());
    for (int k = 1; k <= shown; ++k) {
        // A stored width of 0 falls back to defaultWidth; column 10 and beyond never reach here.
        const int twips = m_widths[size_t(k)] != 0 ? m_widths[size_t(k)] : defaultWidth(k);
        header->resizeSection(k - 1, twipsToPixels(twips));
    }
}

void frmSearch_One::searchTextEdited(const QString& text) {
    const QString upper = text.toUpper();
    // Typed text is forced to upper case, so "ab" becomes "AB" and is stored as Criteria. The
    // cursor is saved first because setText moves it to the end.
    if (upper != text) {
        const int cursor = txtSearchStr->cursorPosition();
        txtSearchStr->setText(upper);
        txtSearchStr->setCursorPosition(cursor);
    }
    Criteria = upper;
    RunSearch();
}

// A row the user moves to shows its first cell in the search box, which does
// not reload the list. (A reload sets its first row without this.)
void frmSearch_One::showRowInSearchBox(const QModelIndex& current) {
    if (!current.isValid()) return;
    txtSearchStr->setText(m_model->text(current.row(), 0));
}

void frmSearch_One::SortByColumn(int column) {
    try {
        sortByHeader(*m_model, column, 1);
        // The header is current after a sort; Select then takes the first row.
        grdDispWindow->selectionModel()->clear();
    } catch (const std::exception&) {
        ui::critical(QStringLiteral("There was a problem sorting the list."), ui::kAppTitle, this);
    }
}

void frmSearch_One::clearResults() {
    for (QString& r : m_results) r.clear();
    m_resultAddress.clear();
    m_resultCodeDesc.clear();
}

void frmSearch_One::cmdSelect_Click() {
    const QModelIndex current = grdDispWindow->currentIndex();
    // With no current index, row 0 is used. On an empty list, chosen is false, yet the dialog
    // still accepts with Valid true and every result empty.
    const int row = current.isValid() ? current.row() : 0;
    const int columns = std::min(kMaxColumns, m_model->columnCount());
    const bool chosen = row < m_model->rowCount();
    // An item's details are read before anything is chosen: when they cannot
    // be, the error is shown and the list stays open with nothing chosen.
    QString specification;
    // The item's code is read from list column 2 (model column 1).
    if (chosen && IsRIVItemSearch && columns >= 3 &&
        !guarded(this, [&] { specification = clsAssetManager().GetItemSpecification(m_model->text(row, 1)); }))
        return;
    m_valid = true;
    clearResults();
    if (chosen) {
        // Result n holds model column n-1; a row "A01", "Chair" gives result 1 "A01" and result 2
        // "Chair".
        for (int n = 1; n <= columns; ++n) m_results[size_t(n)] = m_model->text(row, n - 1);
        m_resultCodeDesc = m_results[1];
        m_resultAddress = m_results[2];
        // The specification text read earlier replaces list column 3's cell in the results.
        if (IsRIVItemSearch && columns >= 3) m_results[3] = specification;
    }
    ShowMain.clear();
    MainType.clear();
    accept();
}

void frmSearch_One::cmdCancel_Click() { reject(); }

void frmSearch_One::reject() {
    m_valid = false;
    ShowMain.clear();
    MainType.clear();
    clearResults();
    QDialog::reject();
}

void frmSearch_One::cmdMaintenance_Click() {
    const QString window = buildFileWindow(MainType);
    if (window.isEmpty()) return;
    // The prepare step stays empty for every MainType except "6".
    std::function<void(QWidget&)> prepare;
    if (MainType == QLatin1String("6")) {
        // The section page's department boxes start empty.
        prepare = [](QWidget& w) {
            for (const char* box : {"txtSecDeptID", "txtSecDept"})
                if (auto* edit = w.findChild<QLineEdit*>(QString::fromLatin1(box))) edit->clear();
        };
    }
    openRegisteredModal(window, this, prepare);
    // The list is searched again after the master-file window closes, so records added there show
    // up.
    RunSearch();
}

bool frmSearch_One::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == txtSearchStr) {
        txtSearchStr->selectAll();
        // Returning false lets the line edit still take the focus normally after its text is
        // selected.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == txtSearchStr) {
        if (key == Qt::Key_Down) {
            grdDispWindow->setFocus();
            return true;
        }
        // Enter in the search box calls Select even when the Select button is disabled.
        if (enter) {
            cmdSelect_Click();
            return true;
        }
    } else if (watched == grdDispWindow && enter) {
        // In the grid, Enter is consumed whether or not Select runs, so it never reaches the table
        // view.
        if (cmdSelect->isEnabled()) cmdSelect_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fa
