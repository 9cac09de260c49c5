/*
 * Builds the unit-of-measure window on the two pages of a BuildFileWindow: a searchable list grid
 * and an entry page. Every button goes through cmdAction_Click with its array index, so Exit, Esc
 * and the grid's edit request share one path. Add sets blnNewRecord and shows "NEW" as the id.
 * Edit copies the current grid row into the entry boxes. Save hands the flag and the boxes to
 * units::save and, only when it succeeds, returns to the list and reloads it without a filter. The
 * list is always rebuilt in two steps: initGrid for titles and widths, then loadList for the rows.
 */
#include "masters/frmBuildUOM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "masters/Units.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"

namespace fa {

frmBuildUOM::frmBuildUOM(QWidget* parent)
    : BuildFileWindow("frmBuildUOM", QStringLiteral("Unit of Measure Build File"),
                      QStringLiteral("The Unit of Measure Build File provides an option to add or edit unit of measure."),
                      QStringLiteral("E&xit"), parent) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no control box

    // Names and captions pair up by index, and that index is also what the click lambda passes to
    // cmdAction_Click, so this order must match the cases 0 to 4 there.
    const char* names[] = {"cmdPrint", "cmdAdd", "cmdEdit", "cmdSave", "cmdCancel"};
    const char* captions[] = {"&Print", "&Add", "&Edit", "&Save", "&Cancel"};
    for (int i = 0; i < 5; ++i) {
        cmdAction[i] = named(new QPushButton(QString::fromLatin1(captions[i])), names[i]);
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    // Slot 5 is the base window's close button, wired to the same dispatcher so that the button
    // and Esc close the window the same way.
    cmdAction[5] = cmdClose;
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdAction_Click(5); });
    // Print keeps its index 0 but is hidden, so its case in the dispatcher is never reached.
    cmdAction[0]->setVisible(false);

    // List page.
    txtUoM = named(new QLineEdit, "txtUoM");
    grdUOM = listGrid("grdUOM");
    layOutListPage(pageList, searchRow(QStringLiteral("Unit of Measure :"), txtUoM), grdUOM,
                   buttonRow({cmdAction[0], cmdAction[1], cmdAction[2]}));

    // Add/Edit page.
    txtUoMId = named(new QLineEdit, "txtUoMId");
    // The id box only displays a value: "NEW" while adding, or the row's id while editing; the
    // user never types into it.
    txtUoMId->setReadOnly(true);
    txtUoMId->setEnabled(false);
    txtUoMName = named(new QLineEdit, "txtUoMName");
    chkActive = named(new QCheckBox(QStringLiteral("Active?")), "chkActive");
    auto* entry = new QGridLayout(pageEntry);
    entry->addWidget(new QLabel(QStringLiteral("Unit of Measure Id :")), 0, 0);
    entry->addWidget(txtUoMId, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Unit of Measure Name :")), 1, 0);
    entry->addWidget(txtUoMName, 1, 1);
    entry->addWidget(chkActive, 2, 1);
    entry->addLayout(buttonRow({cmdAction[3], cmdAction[4]}), 3, 0, 1, 2);
    entry->setRowStretch(4, 1);
    resize(520, 420);

    installFocusColours(txtUoM);
    installFocusColours(txtUoMName);
    // Enter in the search box resets the grid's titles, then loads the units matching the typed
    // text; when none match, loadList returns before it touches the grid.
    connect(txtUoM, &QLineEdit::returnPressed, this, [this] {
        initGrid();
        loadList(txtUoM->text());
    });
    // The grid's edit request behaves exactly like the Edit button.
    connect(grdUOM, &ui::EntryGrid::RowEditRequest, this, [this] { cmdAction_Click(2); });

    // Opening.
    showListPage();
    initGrid();
    loadList(QString());
    guarded([] { SaveUserLog(QStringLiteral("Viewed Build Unit of Measure")); });
}

// Esc is the Exit button's key.
void frmBuildUOM::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cmdAction_Click(5);
        return;
    }
    BuildFileWindow::keyPressEvent(event);
}

void frmBuildUOM::initGrid() {
    // Column 0 is an empty lead column; ID, name and the status text follow in columns 1 to 3, the
    // same columns editCurrentRow reads back.
    titledColumns(grdUOM, {QString(), QStringLiteral("ID"), QStringLiteral("Unit of Measure"), QStringLiteral("Status")},
                  {300, 500, 4800, 700});
    grdUOM->setRow(1);
}

void frmBuildUOM::loadList(const QString& search) {
    try {
        const RowSet rows = units::list(connection(), search);
        // An empty result leaves the grid as initGrid left it, with no message.
        if (rows.isEmpty()) return;
        QVector<QStringList> cells;
        cells.reserve(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            cells.append({QString(), rows.text(i, 0), rows.text(i, 1),
                          rows.text(i, 2).trimmed() == QLatin1String("1") ? QStringLiteral("Active")
                                                                          : QStringLiteral("Inactive")});
        grdUOM->gridModel()->replaceDataRows(cells);
        grdUOM->setRow(1);
    } catch (const std::exception& e) {
        ui::message(errorText(e), ui::kAppTitle, ui::Icon::Critical, ui::Buttons::Ok, this);
    }
}

void frmBuildUOM::clearEntry() {
    txtUoMId->clear();
    txtUoMName->clear();
    // A cleared entry defaults to active, so a new unit is active unless the box is unticked.
    chkActive->setChecked(true);
}

void frmBuildUOM::cmdAction_Click(int index) {
    switch (index) {
    case 1:  // Add
        blnNewRecord = true;
        clearEntry();
        showEntryPage();
        // "NEW" is shown only for display; blnNewRecord alone tells units::save to insert rather
        // than update.
        txtUoMId->setText(QStringLiteral("NEW"));
        txtUoMName->setFocus();
        break;
    case 2:
        editCurrentRow();
        break;
    case 3:
        save();
        break;
    case 4:  // Cancel: the entry keeps its contents until the next Add or Edit.
        showListPage();
        break;
    case 5:
        close();
        break;
    default:
        break;
    }
}

void frmBuildUOM::editCurrentRow() {
    blnNewRecord = false;
    // The entry is filled from the grid's current row, not re-read from the database; the box is
    // ticked only when the status text is exactly "Active".
    const int row = grdUOM->Row();
    txtUoMId->setText(grdUOM->CellText(row, 1));
    txtUoMName->setText(grdUOM->CellText(row, 2));
    chkActive->setChecked(grdUOM->CellText(row, 3) == QLatin1String("Active"));
    showEntryPage();
    txtUoMName->setFocus();
    guarded([this] {
        SaveUserLog(QStringLiteral("Viewed Build Unit of Measures : ") + txtUoMId->text() + QStringLiteral(" - ") +
                    txtUoMName->text());
    });
}

// On failure the method returns early, leaving the entry page and its typed text in place. On
// success it clears the entry and reloads the whole list, dropping any search text.
void frmBuildUOM::save() {
    try {
        units::save(connection(), blnNewRecord, txtUoMId->text(), txtUoMName->text(), chkActive->isChecked());
    } catch (const std::exception& e) {
        // The error's description alone; the entry stays for correction.
        ui::message(errorText(e), ui::kAppTitle, ui::Icon::None, ui::Buttons::Ok, this);
        return;
    }
    showListPage();
    clearEntry();
    initGrid();
    loadList(QString());
}

REGISTER_WINDOW(frmBuildUOM);

}  // namespace fa
