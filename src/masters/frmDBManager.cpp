/*
 * Loads one master table, chosen in the combo, into an editable grid. It can replace those rows
 * with the lines of the table's text file and writes the grid rows through
 * data_manager::saveTestRows. Choosing a table records the table's file path and header string,
 * then dataLoad reshapes the grid and fills it from the database. Default reads the file; when the
 * read succeeds, Save is enabled and Default disabled until a save succeeds. The event filter on
 * the grid and on its editor turns Enter into starting or ending a cell edit.
 */
#include "masters/frmDBManager.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "masters/DataManager.h"
#include "masters/MasterFileParts.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"

namespace fa {

namespace {

// The window has no caption: its messages have an empty title.
const QString kCaption;

}  // namespace

frmDBManager::frmDBManager(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDBManager"));
    setWindowTitle(kCaption);
    // With CustomizeWindowHint, only the listed hints are shown: a title bar and a close button,
    // with no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cmbTables = new QComboBox;
    cmbTables->setObjectName(QStringLiteral("cmbTables"));
    cmdLoad = plainButton(QStringLiteral("Default"), "cmdLoad");
    cmdSave = plainButton(QStringLiteral("Save Data"), "cmdSave");
    dataGrid = new ui::EntryGrid;
    dataGrid->setObjectName(QStringLiteral("dataGrid"));
    cmdReset = plainButton(QStringLiteral("Reset Grid"), "cmdReset");
    cmdClose = plainButton(QStringLiteral("Close"), "cmdClose");
    // Text1 is the grid's own cell editor, so the event filter installed on it sees Enter while a
    // cell is being edited.
    Text1 = dataGrid->entryBox();

    auto* top = new QHBoxLayout;
    top->addWidget(cmbTables, 1);
    top->addWidget(cmdLoad);
    top->addWidget(cmdSave);
    layOutListPage(this, top, dataGrid, buttonRow({cmdReset, cmdClose}));
    setFixedSize(760, 520);

    // Save stays off until a text file has been loaded into the grid.
    cmdSave->setEnabled(false);
    for (const data_manager::TableChoice& choice : data_manager::tableChoices()) cmbTables->addItem(choice.entry);
    // No entry is selected at the start, so nothing is loaded until the user picks a table.
    cmbTables->setCurrentIndex(-1);

    connect(cmbTables, &QComboBox::activated, this, &frmDBManager::cmbTables_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &frmDBManager::cmdLoad_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDBManager::cmdSave_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmDBManager::ResetGrid);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // A double click, a blank or Backspace edits the cell with its text; a
    // printable character starts the edit with that character.
    connect(dataGrid, &ui::EntryGrid::RowEditRequest, dataGrid, &ui::EntryGrid::requestEntry);
    connect(dataGrid, &ui::EntryGrid::GridKeyDown, this, [this](int key, int) {
        if (key == Qt::Key_Space || key == Qt::Key_Backspace) dataGrid->requestEntry();
    });
    // Enter on the grid edits the cell with its text; Enter in the editor
    // stores it and gives the focus back to the grid in the same cell.
    dataGrid->installEventFilter(this);
    Text1->installEventFilter(this);
    // Before any choice, the grid gets 4 data columns plus the lead column; strHeaders is still
    // empty here, so the header row stays blank.
    Initialize_Grid(QStringLiteral("4"));
}

bool frmDBManager::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter key presses are intercepted; every other event goes on unchanged.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return QWidget::eventFilter(watched, event);
    if (watched == dataGrid) {
        dataGrid->requestEntry();
        // Returning true consumes the key, so the grid does not also handle Enter itself.
        return true;
    }
    if (watched == Text1) {
        dataGrid->SetFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmDBManager::showEvent(QShowEvent* event) {
    // The window is centred on its first show only, so later shows keep wherever the user moved
    // it.
    if (!m_placed) {
        m_placed = true;
        CenterFormTop(this);
    }
    QWidget::showEvent(event);
}

QString frmDBManager::GetWord(QString& line, const QString& separator) {
    return data_manager::GetWord(line, separator);
}

void frmDBManager::ResetGrid() {
    // Every cell below the header row is blanked first; then the grid is cut back to the header
    // row alone.
    const int cols = dataGrid->Cols();
    for (int r = 1; r < dataGrid->Rows(); ++r)
        for (int c = 0; c < cols; ++c) dataGrid->setCellText(r, c, QString());
    dataGrid->setRows(1);
}

void frmDBManager::Initialize_Grid(const QString& columnCount) {
    // The count excludes the lead column. For example, "4" gives 5 columns: column 0 is 500 wide,
    // column 1 is 1500 and columns 2 to 4 are 2500. Text that is not a number gives toInt 0, and
    // so a single column.
    const int cols = columnCount.toInt() + 1;
    dataGrid->ClearGrid();
    dataGrid->setCols(cols);
    dataGrid->setRows(1);
    dataGrid->setColWidth(0, 500);
    for (int c = 1; c < cols; ++c) {
        dataGrid->setColWidth(c, c == 1 ? 1500 : 2500);
        dataGrid->SetColumnLock(c, false);
        // Each data column is unlocked for editing and gets an upper-casing text delegate.
        dataGrid->setCellRules(c, new ui::TextCellDelegate({.upperCase = true}, dataGrid));
    }
    // The titles of the chosen table on the header row, as many as there are
    // data columns.
    const QStringList titles = strHeaders.split(u'\t');
    for (int c = 1; c < cols && c < titles.size(); ++c) dataGrid->setCellText(0, c, titles[c]);
}

void frmDBManager::addRows(const QVector<QStringList>& rows) {
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    // An empty cell is put in front of each row to fill the lead column.
    for (const QStringList& row : rows) cells.append(QStringList{QString()} + row);
    dataGrid->gridModel()->replaceDataRows(cells);
    // Row 1 is selected only when at least one data row exists.
    if (dataGrid->Rows() > 1) dataGrid->setRow(1);
}

void frmDBManager::dataLoad() {
    // Nothing happens until a table has been chosen.
    if (m_choice < 0) return;
    const data_manager::TableChoice& choice = data_manager::tableChoices()[m_choice];
    // The grid is cleared and reshaped before the query, so a failed query leaves a titled but
    // empty grid behind its error message.
    ResetGrid();
    Initialize_Grid(choice.columnCount);
    try {
        addRows(data_manager::loadTable(connection(), choice));
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
    }
}

void frmDBManager::cmbTables_Click(int index) {
    // Indices outside the choice list, including -1, are ignored.
    if (index < 0 || index >= data_manager::tableChoices().size()) return;
    const data_manager::TableChoice& choice = data_manager::tableChoices()[index];
    m_choice = index;
    strfilename = data_manager::importFolder() + u'/' + choice.fileName;
    strHeaders = choice.headers;
    dataLoad();
}

void frmDBManager::cmdLoad_Click() {
    // Nothing to read before a table is chosen.
    if (strfilename.isEmpty()) return;
    QVector<QStringList> rows;
    QString error;
    // When the file cannot be read, its error is shown and the grid and the buttons stay as they
    // were.
    if (!data_manager::readTextFile(strfilename, &rows, &error)) {
        ui::warning(error, kCaption, this);
        return;
    }
    ResetGrid();
    addRows(rows);
    // The buttons swap roles: Save turns on and Default turns off until the rows are saved.
    cmdSave->setEnabled(true);
    cmdReset->setEnabled(true);
    cmdLoad->setEnabled(false);
}

void frmDBManager::cmdSave_Click() {
    QVector<QStringList> rows;
    for (int r = 1; r < dataGrid->Rows(); ++r) {
        QStringList row;
        // Columns 1 to 4 are always read, whatever the chosen table's column count.
        for (int c = 1; c <= 4; ++c) row << dataGrid->CellText(r, c);
        rows.append(row);
    }
    try {
        data_manager::saveTestRows(connection(), rows);
    } catch (const std::exception& e) {
        ui::critical(errorText(e), kCaption, this);
        // After a failed save the buttons are left alone, so Save can be tried again.
        return;
    }
    ui::information(QStringLiteral("Default Data Saved."), kCaption, this);
    // Only a successful save turns Default back on and Save off.
    cmdReset->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdLoad->setEnabled(true);
}

REGISTER_WINDOW(frmDBManager);

}  // namespace fa
