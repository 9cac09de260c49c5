/*
 * Lists gate passes in a table backed by GatePassListModel and acts on the current row from a
 * toolbar. The constructor runs buildLayout and then Form_Load, so the list of open passes is
 * already queried when the window is built. Load_GatePass replaces the model rows from gp::list
 * for a mode and one of two date ranges. Two mutually exclusive check boxes each reveal their
 * range frame. Edit, Post and Cancel first test the status column of the current row, and after a
 * status change the open list is loaded again.
 */
#include "maintenance/frmGatePassHeader.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "maintenance/GatePasses.h"
#include "maintenance/GatePassesList.h"
#include "maintenance/frmGatePassDetails.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "platform/ui/ColumnFit.h"
#include "services/WindowParts.h"

namespace fa {

using parts::named;
namespace gp = gate_passes;

namespace {

const QString kCaption = QStringLiteral("Gate Pass Request List");
const QString kMessage = QStringLiteral("Message");

const parts::ToolButton kButtons[] = {
    {"NEW", "New", QStyle::SP_FileIcon},
    {"EDIT", "Edit", QStyle::SP_FileDialogDetailedView},
    {"CANCEL", "Cancel", QStyle::SP_DialogCancelButton},
    {"PRINT", "Print", QStyle::SP_FileDialogContentsView},
    {"REFRESH", "Refresh", QStyle::SP_BrowserReload},
    {"POST", "Post", QStyle::SP_DialogApplyButton},
    {"CLOSE", "Exit", QStyle::SP_DialogCloseButton},
};

// Widths in twips, one per Column value, where 0 hides the column. This hides ColRequisitionerId,
// ColDepartmentId, ColGLCode and ColStatus, whose text is still read from the model.
const int kWidths[frmGatePassHeader::ColumnCount] = {400, 1000, 0, 4000, 0, 3000, 1800, 1800, 0, 3000, 3000, 0};

// The refusal of Edit, Post or Cancel of a pass with the status.
QString refusal(const QString& key, const QString& status) {
    // Only a cancelled status is worded as such. Every other status gets the "done" or "returned"
    // text, and any key other than EDIT or POST gets the cancel text.
    const bool cancelled = status == gp::kCancelled;
    if (key == QLatin1String("EDIT"))
        return cancelled ? QStringLiteral("You can no longer edit the maintenance date because it was already cancelled.")
                         : QStringLiteral("You can  longer edit the maintenance date because it was already done.");
    if (key == QLatin1String("POST"))
        return cancelled ? QStringLiteral("You can no longer update this because it was already cancelled.")
                         : QStringLiteral("You can no longer update this because it is already returned.");
    return cancelled ? QStringLiteral("You can no longer cancel because it was already cancelled.")
                     : QStringLiteral("You can no longer cancel because it was already returned.");
}


}  // namespace

frmGatePassHeader::frmGatePassHeader(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGatePassHeader"));
    setWindowTitle(kCaption);
    // Esc is no key of this window; its Exit closes it.
    ui::keepOpenOnEscape(*this);
    buildLayout();
    Form_Load();
}

void frmGatePassHeader::buildLayout() {
    // Each toolbar action reports its key string. button() finds the actions by that same key as
    // object name.
    Toolbar1 = parts::toolbar(this, kButtons, [this](const QString& key) { Toolbar1_ButtonClick(key); });
    button(QStringLiteral("EDIT"))->setToolTip(QStringLiteral("Edit details from list"));
    button(QStringLiteral("PRINT"))->setToolTip(QStringLiteral("Print Selected Item"));
    button(QStringLiteral("REFRESH"))->setToolTip(QStringLiteral("Refresh List"));
    button(QStringLiteral("POST"))->setToolTip(QStringLiteral("Update Selected Item"));
    button(QStringLiteral("CLOSE"))->setToolTip(QStringLiteral("Close Form"));

    m_model = new GatePassListModel(this);
    gridMaintenance = named(new QTableView, "gridMaintenance");
    gridMaintenance->setModel(m_model);
    ui::keepColumnsWhole(gridMaintenance);
    gridMaintenance->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridMaintenance->setSelectionMode(QAbstractItemView::SingleSelection);
    gridMaintenance->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridMaintenance->verticalHeader()->setVisible(false);
    // A click only moves the marker. The toolbar acts on the view's current index, which the click
    // also sets.
    connect(gridMaintenance, &QTableView::clicked, this, [this](const QModelIndex& index) { rowClicked(index.row()); });

    chkCancelled = named(new QCheckBox(QStringLiteral("Show &Cancelled")), "chkCancelled");
    chkDone = named(new QCheckBox(QStringLiteral("Show &Done")), "chkDone");
    dtCDate1 = parts::dateBox("dtCDate1");
    dtCDate2 = parts::dateBox("dtCDate2");
    cmdCancelledSearch = named(new QPushButton(QStringLiteral("Search")), "cmdCancelledSearch");
    dtDDate1 = parts::dateBox("dtDDate1");
    dtDDate2 = parts::dateBox("dtDDate2");
    cmdSearch = named(new QPushButton(QStringLiteral("Search")), "cmdSearch");
    fraCancelled = parts::rangeFrame("fraCancelled", dtCDate1, dtCDate2, cmdCancelledSearch);
    fraDone = parts::rangeFrame("fraDone", dtDDate1, dtDDate2, cmdSearch);
    fraDisplay = named(new QGroupBox(QStringLiteral("Display Options")), "fraDisplay");
    auto* options = new QHBoxLayout(fraDisplay);
    options->addWidget(chkCancelled);
    options->addWidget(chkDone);
    options->addWidget(fraCancelled);
    options->addWidget(fraDone);
    options->addStretch();

    connect(chkCancelled, &QCheckBox::clicked, this, [this] { chkCancelled_Click(); });
    connect(chkDone, &QCheckBox::clicked, this, [this] { chkDone_Click(); });
    // Mode "2" lists the cancelled passes of the cancelled range, and mode "3" lists the returned
    // ones of the done range.
    connect(cmdCancelledSearch, &QPushButton::clicked, this, [this] { Load_GatePass(QStringLiteral("2")); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { Load_GatePass(QStringLiteral("3")); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Toolbar1);
    layout->addWidget(gridMaintenance, 1);
    layout->addWidget(fraDisplay);
    resize(1000, 560);
}

QAction* frmGatePassHeader::button(const QString& key) const { return Toolbar1->findChild<QAction*>(key); }

void frmGatePassHeader::Form_Load() {
    CenterFormTop(this);
    chkCancelled->setChecked(false);
    chkDone->setChecked(false);
    fraCancelled->setVisible(false);
    fraDone->setVisible(false);
    const QDate today = gp::today();
    // All four boxes start at today, so a search with unchanged dates covers a single day.
    for (QDateEdit* box : {dtCDate1, dtCDate2, dtDDate1, dtDDate2}) box->setDate(today);
    Load_GatePass(QStringLiteral("1"));
}

void frmGatePassHeader::Load_GatePass(const QString& mode) {
    // Only the cancelled mode reads the cancelled range. Every other mode, including "1", is
    // handed the done range.
    const gp::ListMode listMode = gp::listModeOf(mode);
    const bool cancelled = listMode == gp::ListMode::Cancelled;
    try {
        m_model->setRows(gp::list(connection(), listMode, cancelled ? dtCDate1->date() : dtDDate1->date(),
                                  cancelled ? dtCDate2->date() : dtDDate2->date()));
    } catch (const std::exception& e) {
        // A failed query leaves an empty grid rather than stale rows, so the toolbar's row-0 check
        // then blocks the row actions.
        m_model->setRows({});
        ui::critical(errorText(e), kCaption, this);
    }
    setColumnWidths();
    // Makes the first row current, so the toolbar has a target without a click.
    if (m_model->rowCount() > 0) gridMaintenance->setCurrentIndex(m_model->index(0, ColNumber));
}

void frmGatePassHeader::setColumnWidths() {
    const double twips = twipsPerPixel(gridMaintenance);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Model columns beyond ColumnCount have no width entry and are hidden.
        const int width = c < ColumnCount ? kWidths[c] : 0;
        gridMaintenance->setColumnHidden(c, width == 0);
        // Example: 1000 twips at 15 twips per pixel gives 66 pixels for the number column.
        if (width > 0) gridMaintenance->setColumnWidth(c, int(width / twips));
    }
}

int frmGatePassHeader::currentRow() const {
    const QModelIndex current = gridMaintenance->currentIndex();
    if (current.isValid()) return current.row();
    // With no current index the first row is used, and an empty model gives -1.
    return m_model->rowCount() > 0 ? 0 : -1;
}

QString frmGatePassHeader::currentText(int column) const { return m_model->text(currentRow(), column); }

void frmGatePassHeader::rowClicked(int row) {
    // Rows without a pass number are ignored. The old marker is cleared first, and a new one is
    // set only when the requisitioner id is not blank.
    if (m_model->text(row, ColNumber).isEmpty()) return;
    clearMarkers();
    if (!m_model->text(row, ColRequisitionerId).trimmed().isEmpty()) m_model->setMarkedRow(row);
}

void frmGatePassHeader::clearMarkers() { m_model->setMarkedRow(-1); }

void frmGatePassHeader::chkCancelled_Click() {
    // Reloads the open list before the frames change, so ticking or unticking always leaves the
    // open passes shown until a range search.
    Load_GatePass(QStringLiteral("1"));
    if (!chkCancelled->isChecked()) {
        fraCancelled->setVisible(false);
        return;
    }
    fraCancelled->setVisible(true);
    if (chkDone->isChecked()) {
        // setChecked does not emit clicked, so the other handler is called directly. Because Done
        // is now unticked, that handler reloads, hides its frame and returns early instead of
        // calling back here.
        chkDone->setChecked(false);
        chkDone_Click();
    }
    fraDone->setVisible(false);
}

void frmGatePassHeader::chkDone_Click() {
    Load_GatePass(QStringLiteral("1"));
    if (!chkDone->isChecked()) {
        fraDone->setVisible(false);
        return;
    }
    fraDone->setVisible(true);
    if (chkCancelled->isChecked()) {
        chkCancelled->setChecked(false);
        chkCancelled_Click();
    }
    fraCancelled->setVisible(false);
}

bool frmGatePassHeader::IsCancelled() const { return currentText(ColStatus) == gp::kCancelled; }

bool frmGatePassHeader::IsReturned() const { return currentText(ColStatus) == gp::kReturned; }

void frmGatePassHeader::Toolbar1_ButtonClick(const QString& key) {
    static const QStringList needRow = {QStringLiteral("PRINT"), QStringLiteral("POST"), QStringLiteral("CANCEL"),
                                        QStringLiteral("EDIT")};
    // An empty first number means an empty list. Then only NEW, REFRESH and CLOSE do anything.
    if (m_model->text(0, ColNumber).isEmpty() && needRow.contains(key)) return;
    if (key == QLatin1String("NEW")) {
        newPass();
    } else if (key == QLatin1String("EDIT")) {
        editPass();
    } else if (key == QLatin1String("POST")) {
        changeStatus(true);
    } else if (key == QLatin1String("CANCEL")) {
        changeStatus(false);
    } else if (key == QLatin1String("PRINT")) {
        printPass();
    } else if (key == QLatin1String("REFRESH")) {
        Load_GatePass(QStringLiteral("1"));
    } else if (key == QLatin1String("CLOSE")) {
        reject();
    }
}

// The list ends; the Fixed Asset List picks the assets of the new pass and
// hands them to the entry window.
void frmGatePassHeader::newPass() {
    // The top window of the parent supplies the MDI area. With one, the asset list opens as a
    // child window, and without one as a free window.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QMdiArea* area = owner ? owner->findChild<QMdiArea*>() : nullptr;
    reject();
    // There is one Fixed Asset List: an open one is brought forward in the new mode.
    openRegisteredWindow(QStringLiteral("frmAssetManager"), area ? OpenAs::Child : OpenAs::Free, Instances::One,
                         owner, area,
                         [](QWidget& w) { w.setProperty("ModeForm", QStringLiteral("GATEPASS")); });
}

void frmGatePassHeader::editPass() {
    if (IsCancelled() || IsReturned()) {
        ui::warning(refusal(QStringLiteral("EDIT"), currentText(ColStatus)), kMessage, this);
        clearMarkers();
        return;
    }
    // The entry window is given the EDIT action and the pass number of the current row, and it
    // runs modally on the stack until closed.
    frmGatePassDetails entry(this);
    entry.setAction(QStringLiteral("EDIT"));
    entry.setGatePassNum(currentText(ColNumber));
    ui::execModal(entry);
}

void frmGatePassHeader::refuseByStatus(const QString& number, const QString& status, bool returning) {
    const QString key = returning ? QStringLiteral("POST") : QStringLiteral("CANCEL");
    // An empty status means setStatus did not find the pass, which gives the not-found message.
    if (status == gp::kCancelled || status == gp::kReturned)
        ui::warning(refusal(key, status), kMessage, this);
    else
        ui::warning(QStringLiteral("GatePass # ") + number + QStringLiteral(" was not found in the computer record."),
                    kMessage, this);
    clearMarkers();
}

void frmGatePassHeader::changeStatus(bool returning) {
    const QString key = returning ? QStringLiteral("POST") : QStringLiteral("CANCEL");
    // This test uses the status shown in the list, which may be out of date. The result of
    // setStatus is checked again below.
    if (IsCancelled() || IsReturned()) {
        ui::warning(refusal(key, currentText(ColStatus)), kMessage, this);
        clearMarkers();
        return;
    }
    const QString number = currentText(ColNumber);
    if (returning) {
        if (!ui::question(QStringLiteral("Update item as returned?"), kMessage, ui::Icon::Question, this)) return;
    } else {
        ui::information(QStringLiteral("Once a Gate Pass details is cancelled, you can no longer process it."),
                        QStringLiteral("Warning"), this);
        if (!ui::question(QStringLiteral("Do you want to cancel this Gatepass Details?"), kMessage, ui::Icon::Question,
                          this))
            return;
    }
    // Default-constructed so that the catch can return before any field is read.
    gp::StatusChange change;
    try {
        change = gp::setStatus(connection(), number, returning ? gp::kReturned : gp::kCancelled);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
        return;
    }
    if (!change.changed) {
        // A pass that was not found is reported with an empty status, which selects the not-found
        // message.
        refuseByStatus(number, change.found ? change.status : QString(), returning);
        return;
    }
    ui::information(returning ? QStringLiteral("Item(s) updated.") : QStringLiteral("Gate pass details has been cancelled."),
                    kMessage, this);
    // The status change is already stored here, so a failed log write is only reported and the
    // list is still reloaded.
    try {
        SaveUserLog((returning ? QStringLiteral("Posted gate pass : ") : QStringLiteral("Cancelled gate pass : ")) +
                    number);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
    }
    // Always reloads the open passes, whatever range was on screen.
    Load_GatePass(QStringLiteral("1"));
}

void frmGatePassHeader::printPass() {
    // Only a cancelled pass is refused, so returned passes can still be printed.
    if (IsCancelled()) {
        ui::warning(QStringLiteral("You can no longer print because it was already cancelled."), kMessage, this);
        return;
    }
    const QString number = currentText(ColNumber);
    gp::print(number);
    // The audit line records the print command, also when the report failed to open.
    try {
        SaveUserLog(QStringLiteral("Printed gate pass : ") + number);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
    }
}

REGISTER_WINDOW(frmGatePassHeader);

}  // namespace fa
