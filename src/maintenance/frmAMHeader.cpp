/*
 * Shows maintenance schedule rows in a 13-column grid and acts on the chosen row from a toolbar.
 * Display options switch between open rows and cancelled or done rows within a date range.
 * Load_AssetMaintenance fills the grid for a mode: "1" loads open rows, "2" is used by the
 * cancelled search and "3" by the done search. Clicking a row puts kMarker in its column 0, and
 * chosenRow accepts only a current row with that marker and a schedule in column 2. Edit, Post and
 * Cancel first check the status in column 10. They then confirm against the database, and Post and
 * Cancel reload the open rows afterwards. frmAMDetail also calls Ini_Grid and
 * Load_AssetMaintenance after a save.
 */
#include "maintenance/frmAMHeader.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "maintenance/Maintenance.h"
#include "maintenance/MaintenanceGrid.h"
#include "maintenance/frmAMDetail.h"
#include "platform/db/DateText.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"

namespace fa {

REGISTER_WINDOW(frmAMHeader);

// Put in column 0 of the clicked row. chosenRow needs it there before Edit, Post or Cancel will
// act.
const QString frmAMHeader::kMarker = QStringLiteral("---->");

namespace {

using parts::named;

// Grid columns: 0 holds the marker, 1 AMNum, 2 Schedule, 3 Property #, 4 Item Code, 5 Item
// Description, 6 Quantity, 7 Department, 8 Date Acquired, 9 Remarks, 10 Status, 11 Department, 12
// Sequence.
constexpr int kColumns = 13;
// Column widths (twips), and the columns aligned left and top (the others centred).
const int kWidths[kColumns] = {400, 1000, 1200, 2000, 1000, 4000, 0, 0, 1500, 5000, 0, 3000, 0};
const int kLeftTop[] = {1, 2, 3, 5, 7};

const QString kTitle = QStringLiteral("Message");
const QString kPostCancelled = QStringLiteral("You can no longer update this Asset because it was already cancelled.");
const QString kPostDone = QStringLiteral("You can no longer update this Asset because it is done on the maintenance.");
const QString kNoPost = QStringLiteral("No Maintenance Date to Update.");
const QString kEditCancelled =
    QStringLiteral("You can no longer edit the maintenance date because it was already cancelled.");
const QString kEditDone = QStringLiteral("You can no longer edit the maintenance date because it was already done.");
const QString kNoEdit = QStringLiteral("No request to edit.");
const QString kCancelCancelled = QStringLiteral("You can no longer cancel this maintenance date because it was already cancelled.");
const QString kNoCancel = QStringLiteral("No Maintenance Date to Cancel.");
const QString kCancelDone =
    QStringLiteral("You can no longer cancel this maintenance date because it was already finished its maintenance.");

void refuse(const QString& text, QWidget* parent) { ui::warning(text, kTitle, parent); }

// A window inside an MDI sub-window gets its area. A free window gets null, which callers turn
// into OpenAs::Free.
QMdiArea* areaOf(QWidget* window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return sub ? sub->mdiArea() : nullptr;
}

}  // namespace

frmAMHeader::frmAMHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAMHeader"));
    setWindowTitle(QStringLiteral("Maintenance List"));
    buildLayout();
    Form_Load();
}

void frmAMHeader::buildLayout() {
    const double tpp = ui::twipsPerPixel(this);
    // 14000 by 8000 twips, converted to pixels for this screen.
    resize(int(14000 / tpp), int(8000 / tpp));

    static const parts::ToolButton kButtons[] = {{"NEW", "New", QStyle::SP_FileIcon},
                                                 {"EDIT", "Edit", QStyle::SP_FileDialogDetailedView},
                                                 {"CANCEL", "Cancel", QStyle::SP_DialogCancelButton},
                                                 {"PRINT", "Print", QStyle::SP_DialogSaveButton},
                                                 {"REFRESH", "Refresh", QStyle::SP_BrowserReload},
                                                 {"POST", "Post", QStyle::SP_DialogApplyButton},
                                                 {"CLOSE", "Exit", QStyle::SP_DialogCloseButton}};
    // Each clicked button's key is handed to toolbarClicked, which selects the action.
    Toolbar1 = parts::toolbar(this, kButtons, [this](const QString& key) { toolbarClicked(key); });

    gridMaintenance = named(new MaintenanceGrid, "gridMaintenance");
    // Data rows are 300 twips high. Ini_Grid gives the title row 400.
    gridMaintenance->verticalHeader()->setDefaultSectionSize(int(300 / tpp));

    fraOptions = named(new QGroupBox(QStringLiteral("DISPLAY OPTIONS")), "fraOptions");
    chkCancelled = named(new QCheckBox(QStringLiteral("Show &Cancelled Asset(s) for Maintenance")), "chkCancelled");
    fraCancelled = named(new QWidget, "fraCancelled");
    dtCDate1 = parts::dateBox("dtCDate1");
    dtCDate2 = parts::dateBox("dtCDate2");
    cmdCancelledSearch = named(new QPushButton(QStringLiteral("Search")), "cmdCancelledSearch");
    chkDone = named(new QCheckBox(QStringLiteral("Show &Done Asset(s) on Maintenance")), "chkDone");
    fraDone = named(new QWidget, "fraDone");
    dtDDate1 = parts::dateBox("dtDDate1");
    dtDDate2 = parts::dateBox("dtDDate2");
    cmdSearch = named(new QPushButton(QStringLiteral("Search")), "cmdSearch");
    // Builds one From/To/Search row inside its frame. The zero margins keep it lined up under its
    // checkbox.
    auto range = [](QWidget* frame, QDateEdit* from, QDateEdit* to, QPushButton* search) {
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(QStringLiteral("From")));
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("To")));
        row->addWidget(to);
        row->addWidget(search);
    };
    range(fraCancelled, dtCDate1, dtCDate2, cmdCancelledSearch);
    range(fraDone, dtDDate1, dtDDate2, cmdSearch);
    auto* options = new QVBoxLayout(fraOptions);
    options->addWidget(chkCancelled);
    options->addWidget(fraCancelled);
    options->addWidget(chkDone);
    options->addWidget(fraDone);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Toolbar1);
    layout->addWidget(gridMaintenance, 1);
    layout->addWidget(fraOptions);

    connect(gridMaintenance, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { gridMaintenance_Click(i.row() + 1); });
    connect(chkCancelled, &QCheckBox::clicked, this, [this] { displayOption_Click(chkCancelled); });
    connect(chkDone, &QCheckBox::clicked, this, [this] { displayOption_Click(chkDone); });
    connect(cmdCancelledSearch, &QPushButton::clicked, this, [this] {
        // The dates go in as long-date text, and Load_AssetMaintenance parses them back. Mode "2"
        // lists cancelled rows in the range.
        Load_AssetMaintenance(QStringLiteral("2"), datetext::longDate(dtCDate1->date()),
                              datetext::longDate(dtCDate2->date()));
    });
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        // Mode "3" lists done rows in the range.
        Load_AssetMaintenance(QStringLiteral("3"), datetext::longDate(dtDDate1->date()),
                              datetext::longDate(dtDDate2->date()));
    });
}

void frmAMHeader::Form_Load() {
    CenterFormTop(this);
    Ini_Grid();
    ClearRowMarker();
    chkCancelled->setChecked(false);
    chkDone->setChecked(false);
    fraCancelled->setVisible(false);
    fraDone->setVisible(false);
    // All four range boxes start on the server date, which is not the runtime's current date used
    // by frmAMDetail.
    const QDate today = datetext::parseDate(runtime().gServerDate);
    for (QDateEdit* d : {dtCDate1, dtCDate2, dtDDate1, dtDDate2}) d->setDate(today);
    // Opens with the open rows only, both options unchecked and both ranges hidden.
    Load_AssetMaintenance(QStringLiteral("1"), QString(), QString());
}

// ---- The list ------------------------------------------------------------------------------

void frmAMHeader::Ini_Grid() {
    gridMaintenance->gridModel()->clearCells();
    gridMaintenance->setFormatString(QStringLiteral(
        "|^ AMNum |^Schedule |^Property # |^Item Code |^Item Description |^Quantity |^Department |^Date Acquired "
        "|^Remarks |^Status |^Department |^Sequence"));
    gridMaintenance->setGridCols(kColumns);
    // Starts with no data rows, only the titles.
    gridMaintenance->showRows({});
    // The title row is 400 twips high, taller than the 300 set for data rows.
    gridMaintenance->setRowHeightTwips(0, 400);
    for (int c = 0; c < kColumns; ++c) gridMaintenance->setColWidthTwips(c, kWidths[c]);
    // Alignment code 0 is applied to the columns in kLeftTop. The others keep the grid's default.
    for (int c : kLeftTop) gridMaintenance->setColAlignmentCode(c, 0);
}

void frmAMHeader::Load_AssetMaintenance(const QString& mode, const QString& date1, const QString& date2) {
    QVector<QStringList> rows;
    try {
        rows = maintenance::loadList(connection(), mode, datetext::parseDate(date1), datetext::parseDate(date2));
    } catch (const std::exception& e) {
        // On a failed read the grid is left empty and the error is reported.
        gridMaintenance->showRows({});
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    // The grid is not cleared first: a row that remains keeps the marker in
    // its column 0.
    for (int r = 1; r < gridMaintenance->gridRows() && r <= rows.size(); ++r)
        if (!rows[r - 1].isEmpty()) rows[r - 1][0] = gridMaintenance->cellText(r, 0);
    gridMaintenance->showRows(rows);
    // Colours rows by the status text in column 10.
    gridMaintenance->colourByStatus(10);
    // Makes the last grid row the current row.
    gridMaintenance->setGridRow(gridMaintenance->gridRows() - 1);
}

void frmAMHeader::ClearRowMarker() { gridMaintenance->clearColumn0(); }

void frmAMHeader::gridMaintenance_Click(int row) {
    ClearRowMarker();
    // Clicking the title row or a row with no schedule in column 2 only clears the marker.
    if (row >= 1 && !gridMaintenance->cellText(row, 2).trimmed().isEmpty())
        gridMaintenance->setCellText(row, 0, kMarker);
}

QString frmAMHeader::currentCell(int column) const {
    // The title row (0) and no selection both give an empty cell.
    const int row = gridMaintenance->gridRow();
    return row >= 1 ? gridMaintenance->cellText(row, column) : QString();
}

// The status is trimmed before the comparison, so padding in the loaded text does not matter.
bool frmAMHeader::IsCancelled() const { return currentCell(10).trimmed() == maintenance::kStatusCancelled; }

bool frmAMHeader::IsDone() const { return currentCell(10).trimmed() == maintenance::kStatusDone; }

int frmAMHeader::chosenRow() const {
    const int row = gridMaintenance->gridRow();
    if (row < 1) return 0;
    // An unmarked current row counts as no choice, even if it holds a schedule. The user must
    // click a row first.
    if (currentCell(0).trimmed().isEmpty() || currentCell(2).trimmed().isEmpty()) return 0;
    return row;
}

void frmAMHeader::reloadOpen() {
    // Always returns to the open rows, whatever the display options show.
    Ini_Grid();
    Load_AssetMaintenance(QStringLiteral("1"), QString(), QString());
}

void frmAMHeader::displayOption_Click(QCheckBox* box) {
    // Either checkbox reloads the open rows first. Cancelled or done rows appear only after that
    // range's Search is pressed.
    reloadOpen();
    QCheckBox* other = box == chkCancelled ? chkDone : chkCancelled;
    QWidget* frame = box == chkCancelled ? fraCancelled : fraDone;
    QWidget* otherFrame = box == chkCancelled ? fraDone : fraCancelled;
    frame->setVisible(box->isChecked());
    // Only one range shows at a time: checking one box unchecks the other and hides its range.
    // Unchecking hides only its own range.
    if (box->isChecked()) {
        other->setChecked(false);
        otherFrame->setVisible(false);
    }
}

// ---- Toolbar ----------------------------------------------------------------------------------

QAction* frmAMHeader::toolbarButton(const QString& key) const {
    // Returns the first action whose object name equals key, or null if none matches.
    for (QAction* a : Toolbar1->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

void frmAMHeader::toolbarClicked(const QString& key) {
    if (key == QLatin1String("NEW")) newSchedule();
    else if (key == QLatin1String("EDIT")) editSchedule();
    else if (key == QLatin1String("POST")) postAsset();
    else if (key == QLatin1String("CANCEL")) cancelSchedule();
    else if (key == QLatin1String("REFRESH")) reloadOpen();
    else if (key == QLatin1String("CLOSE")) close();
}

void frmAMHeader::newSchedule() {
    QMdiArea* area = areaOf(this);
    // One instance at most, opened in MAINTENANCE mode through its ModeForm property. Inside MDI
    // its parent is the top-level window rather than this list.
    openRegisteredWindow(QStringLiteral("frmAssetManager"), area ? OpenAs::Child : OpenAs::Free, Instances::One,
                         area ? window() : this, area,
                         [](QWidget& w) { w.setProperty("ModeForm", QStringLiteral("MAINTENANCE")); });
}

void frmAMHeader::editSchedule() {
    // The status checks read the current row before chosenRow runs, so a cancelled or done row is
    // refused even without a marker.
    if (IsCancelled()) {
        refuse(kEditCancelled, this);
        ClearRowMarker();
        return;
    }
    if (IsDone()) {
        refuse(kEditDone, this);
        ClearRowMarker();
        return;
    }
    // The marker is cleared whether or not the edit opens.
    EditMaintenance();
    ClearRowMarker();
}

bool frmAMHeader::EditMaintenance() {
    const int row = chosenRow();
    if (row == 0) {
        refuse(kNoEdit, this);
        return false;
    }
    // Column 1 holds the number. A non-numeric value converts to 0 in the loads below.
    const QString number = gridMaintenance->cellText(row, 1).trimmed();
    // The schedule's date and remark are read with its rows, not taken from
    // the list, which may have been read before another edit.
    maintenance::EditLoad load;
    // This default matters only when the load returns no rows and standingOf is not consulted. Any
    // standing other than cancelled or missing then gives kEditDone.
    maintenance::Change standing = maintenance::Change::Done;
    try {
        load = maintenance::loadForEdit(connection(), number.toLongLong());
        // The list may have been read before the schedule was cancelled or
        // its assets marked done: there is then no open row to edit.
        if (load.rows.isEmpty())
            standing = maintenance::standingOf(connection(), number.toLongLong(), gridMaintenance->cellText(row, 3));
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return false;
    }
    if (load.rows.isEmpty()) {
        refuse(standing == maintenance::Change::AlreadyCancelled ? kEditCancelled
               : standing == maintenance::Change::Missing        ? kNoEdit
                                                                 : kEditDone,
               this);
        return false;
    }
    // The one entry window: an open one switches to the edit and takes the
    // chosen number's contents.
    QMdiArea* area = areaOf(this);
    // setAction must run before showEdit. setAction reloads the detail window, which empties its
    // grid and its kept rows, and would wipe what showEdit wrote.
    openWindow<frmAMDetail>(area ? OpenAs::Child : OpenAs::Free, Instances::One, area ? window() : this, area,
                            [&](frmAMDetail& w) {
                                w.setAction(QStringLiteral("EDIT"));
                                w.showEdit(number, load);
                            });
    return true;
}

void frmAMHeader::postAsset() {
    if (IsCancelled()) {
        refuse(kPostCancelled, this);
        ClearRowMarker();
        return;
    }
    if (IsDone()) {
        refuse(kPostDone, this);
        ClearRowMarker();
        return;
    }
    const int row = chosenRow();
    if (row == 0) {
        refuse(kNoPost, this);
        ClearRowMarker();
        return;
    }
    // The warning is shown before every confirmation, and declining returns without clearing the
    // marker.
    ui::information(QStringLiteral("You can only change the status of the Asset if it is done on the maintenance."),
                    QStringLiteral("Warning"), this);
    if (!ui::question(QStringLiteral("Do you want to change the status of this Asset: ") +
                          gridMaintenance->cellText(row, 5) + QStringLiteral(" ?"),
                      kTitle, ui::Icon::Question, this))
        return;
    maintenance::Change change;
    try {
        // The asset is identified by the schedule number (column 1) and the property number
        // (column 3). The question above names the item description (column 5).
        change = maintenance::markDone(connection(), gridMaintenance->cellText(row, 1).trimmed().toLongLong(),
                                       gridMaintenance->cellText(row, 3));
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    // markDone reports the row's standing in the database, so a list read before another change
    // still gets the right refusal.
    switch (change) {
        case maintenance::Change::Done:
            ui::information(QStringLiteral("The Asset assigned on that Maintenance Date was updated."), kTitle, this);
            break;
        case maintenance::Change::AlreadyCancelled:
            refuse(kPostCancelled, this);
            break;
        case maintenance::Change::AlreadyDone:
            refuse(kPostDone, this);
            break;
        case maintenance::Change::Missing:
            refuse(kNoPost, this);
            break;
    }
    // Reloads the open rows after any outcome, except a failed call or a declined question.
    reloadOpen();
}

void frmAMHeader::cancelSchedule() {
    if (IsCancelled()) {
        refuse(kCancelCancelled, this);
        ClearRowMarker();
        return;
    }
    if (IsDone()) {
        // As in postAsset, the cached status is checked before the marker.
        refuse(kCancelDone,
               this);
        ClearRowMarker();
        return;
    }
    const int row = chosenRow();
    if (row == 0) {
        refuse(kNoCancel, this);
        ClearRowMarker();
        return;
    }
    ui::information(QStringLiteral("Once a Maintenance Date is cancelled, you can no longer process it."),
                    QStringLiteral("Warning"), this);
    // The question names the schedule date from column 2.
    if (!ui::question(QStringLiteral("Do you want to cancel this Maintenance Date: ") +
                          gridMaintenance->cellText(row, 2) + QStringLiteral(" ?"),
                      kTitle, ui::Icon::Question, this))
        return;
    maintenance::Change change;
    try {
        // The server date goes to cancel along with the number and property number.
        change = maintenance::cancel(connection(), gridMaintenance->cellText(row, 1).trimmed().toLongLong(),
                                     gridMaintenance->cellText(row, 3),
                                     datetext::parseDate(runtime().gServerDate));
    } catch (const std::exception& e) {
        ui::critical(errorText(e), ui::kAppTitle, this);
        return;
    }
    // As with Post, the database's answer decides the message, whatever the list showed when it
    // was read.
    switch (change) {
        case maintenance::Change::Done:
            ui::information(QStringLiteral("The Maintenance Date has been cancelled."), kTitle, this);
            break;
        case maintenance::Change::AlreadyCancelled:
            refuse(kCancelCancelled,
                   this);
            break;
        case maintenance::Change::AlreadyDone:
            refuse(kCancelDone,
                   this);
            break;
        case maintenance::Change::Missing:
            refuse(kNoCancel, this);
            break;
    }
    // Reloads the open rows after any outcome the database reported.
    reloadOpen();
}

}  // namespace fa
