/*
 * Lists the stored purchase returns in a grid and runs the toolbar actions on the selected row.
 * The constructor builds the window and loads the list at once, and reload clears and refills it.
 * New and Edit open frmRetDetail modally, and the list is reloaded only when that dialog is
 * accepted. Post and Cancel hand the selected return number to purchase_returns and turn the
 * ActionOutcome into a message.
 */
#include "stock/frmRetHeader.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"
#include "stock/PurchaseReturns.h"
#include "stock/frmRetDetail.h"

namespace fa {

namespace pr = purchase_returns;
using parts::named;

namespace {

const QString kCaption = QStringLiteral("Purchase Returns");
// The leading blank header is the fixed column 0; the six titles that follow match the Column enum
// in order.
const QString kGridFormat = QStringLiteral(" |RT Num|RR Invoice|Supplier ID|Supplier Name|RT Trans Date|Purpose");
constexpr int kRowHeight = 400;   // twips

// Shows a critical message with this window's caption and one OK button.
void critical(const QString& text, QWidget* parent) {
    ui::message(text, kCaption, ui::Icon::Critical, ui::Buttons::Ok, parent);
}

}  // namespace

frmRetHeader::frmRetHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRetHeader"));
    setWindowTitle(kCaption);
    buildLayout();
    Initialize_Grid();
    try {
        Load_CAHeader();
    } catch (const std::exception& e) {
        critical(errorText(e), this);
    }
}

void frmRetHeader::buildLayout() {
    // Each toolbar click arrives here as a button key, which Toolbar1_ButtonClick dispatches.
    Toolbar1 = parts::toolbar(this, parts::kDocumentButtons, [this](const QString& key) { Toolbar1_ButtonClick(key); });

    // The search field cannot be typed into: the list always loads unfiltered.
    txtSupplier = named(new QLineEdit, "txtSupplier");
    txtSupplier->setEnabled(false);
    txtSupplier->setReadOnly(true);
    gridCA = named(new ui::EntryGrid, "gridCA");

    auto* frame = named(new QGroupBox(QStringLiteral("Return Details")), "fraReturnDetails");
    auto* frameLayout = new QVBoxLayout(frame);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search Item:")));
    search->addWidget(txtSupplier, 1);
    frameLayout->addLayout(search);
    frameLayout->addWidget(gridCA, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Toolbar1);
    layout->addWidget(frame, 1);
    // 11940 x 7425 twips
    const double tpp = ui::twipsPerPixel(this);
    // Unlike the entry dialog, this window is only resized, so the user can still change its size;
    // 15 twips per pixel gives 796 x 495 pixels.
    resize(int(11940 / tpp), int(7425 / tpp));
}

// Finds the action whose object name equals the key; returns null when no action has that name.
QAction* frmRetHeader::button(const QString& key) const { return Toolbar1->findChild<QAction*>(key); }

void frmRetHeader::Initialize_Grid() {
    gridCA->ClearGrid();
    gridCA->setFormatString(kGridFormat);
    gridCA->setCols(ColumnCount);
    gridCA->setRows(2);
    // Supplier ID gets width 0, so that column is hidden while its cells still hold the code.
    const int widths[ColumnCount] = {100, 1500, 2500, 0, 2500, 1300, 4500};
    for (int c = 0; c < ColumnCount; ++c) gridCA->setColWidth(c, widths[c]);
    gridCA->setRow(1);
}

void frmRetHeader::Load_CAHeader() {
    // The list is filtered by the search box text, which reload clears before each reload.
    const RowSet rows = pr::list(connection(), txtSupplier->text());
    // With no rows, the grid keeps the single blank row made by Initialize_Grid.
    if (rows.isEmpty()) return;
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QDate date = datetext::parseDate(rows.text(i, QStringLiteral("Transdate")));
        cells.append({QString(), rows.text(i, QStringLiteral("RTNUm")), rows.text(i, QStringLiteral("IVNum")),
                      rows.text(i, QStringLiteral("supplierID")), rows.text(i, QStringLiteral("SupplierName")),
                      date.isValid() ? datetext::longDate(date) : QString(), rows.text(i, QStringLiteral("Purpose"))});
    }
    gridCA->gridModel()->replaceDataRows(cells);
    // Every data row from row 1 down gets the same row height.
    for (int r = 1; r < gridCA->Rows(); ++r) gridCA->setRowHeight(r, kRowHeight);
    gridCA->setRow(1);
}

void frmRetHeader::reload() {
    txtSupplier->clear();
    Initialize_Grid();
    try {
        Load_CAHeader();
    } catch (const std::exception& e) {
        critical(errorText(e), this);
    }
}

// Returns an empty number when the cursor is on the header row or past the last row; Edit, Post
// and Cancel then pass that empty number on.
QString frmRetHeader::selectedNumber() const {
    const int row = gridCA->Row();
    if (row < 1 || row >= gridCA->Rows()) return {};
    return gridCA->CellText(row, ColRTNum).trimmed();
}

void frmRetHeader::Toolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("NEW")) openEntry(QStringLiteral("NEW"), QString());
    else if (key == QLatin1String("EDIT")) editSelected();
    else if (key == QLatin1String("CANCEL")) cancelSelected();
    else if (key == QLatin1String("REFRESH")) reload();
    else if (key == QLatin1String("POST")) postSelected();
    else if (key == QLatin1String("CLOSE")) close();
    // PRINT: nothing.
}

// The dialog lives on the stack and is destroyed when this method returns. Form_Load must run
// before the modal loop so that the window opens already filled.
void frmRetHeader::openEntry(const QString& mode, const QString& number) {
    frmRetDetail entry(this);
    entry.setRTTrans(mode);
    entry.setRTNUm(number);
    entry.Form_Load();
    // A saved return closes its window: the list then shows it as stored.
    if (ui::execModal(entry) == QDialog::Accepted) reload();
}

void frmRetHeader::refuse(const QString& action, const QString& state) {
    critical(QStringLiteral("Unable to %1 this transaction because its already %2.").arg(action, state), this);
}

// A non-empty state from closedState means the return is closed; its state word goes into the
// refusal and the entry window is not opened.
void frmRetHeader::editSelected() {
    const QString number = selectedNumber();
    QString state;
    try {
        state = pr::closedState(connection(), number);
    } catch (const std::exception& e) {
        critical(errorText(e), this);
        return;
    }
    if (!state.isEmpty()) {
        refuse(QStringLiteral("edit"), state);
        return;
    }
    openEntry(QStringLiteral("EDIT"), number);
}

// No confirmation is asked here. The list is not reloaded after a post, because its columns carry
// no posted state.
void frmRetHeader::postSelected() {
    const pr::ActionOutcome out = pr::post(connection(), selectedNumber());
    switch (out.kind) {
        case pr::ActionOutcome::Done:
            ui::message(QStringLiteral("Return Items are now posted to Stock Card."), kCaption, ui::Icon::Information,
                        ui::Buttons::Ok, this);
            return;
        case pr::ActionOutcome::Nothing: return;
        case pr::ActionOutcome::Refused: refuse(QStringLiteral("post"), out.state); return;
        case pr::ActionOutcome::Changed: critical(out.error, this); return;
        case pr::ActionOutcome::Failed: critical(QStringLiteral("Saving not successful. ") + out.error, this); return;
    }
}

// Done and Nothing both return silently, and the list is not reloaded.
void frmRetHeader::cancelSelected() {
    const pr::ActionOutcome out = pr::cancel(connection(), selectedNumber());
    switch (out.kind) {
        case pr::ActionOutcome::Done:
        case pr::ActionOutcome::Nothing: return;
        case pr::ActionOutcome::Refused: refuse(QStringLiteral("cancel"), out.state); return;
        case pr::ActionOutcome::Changed:
        case pr::ActionOutcome::Failed: critical(out.error, this); return;
    }
}

REGISTER_WINDOW(frmRetHeader);

}  // namespace fa
