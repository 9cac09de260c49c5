/*
 * Builds the shared parts of the asset transfer and repair request windows: the heading row, the
 * Source group, lookup and text rows, the request list, the button row, and the helpers that fill
 * them. The construction helpers make named widgets and hand them back through the reference
 * members of SourceBoxes and RequestButtons, so the calling window's own pointer fields get set.
 * WindowSource binds the window's department and officer strings to the Source boxes, and
 * openSource and takeStanding keep the strings and the boxes in step. setGridColumns must shape an
 * EntryGrid's heading row before fillGridRows writes data rows under it. requestToCancel and
 * printHistory wrap the confirm and print steps together with their messages.
 */
#include "register/AssetWindowParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/DateText.h"
#include "platform/db/RowSet.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "register/AssetTransfers.h"
#include "services/WindowParts.h"

namespace fa::asset_window {

QDate today() {
    const QDate day = datetext::parseDate(runtime().gServerDate);
    // Any date text that does not parse, whatever it holds, falls back to the workstation clock,
    // so callers always get a valid QDate.
    return day.isValid() ? day : QDate::currentDate();
}

QString shownDate(const QString& stored) {
    const QDate day = datetext::parseDate(stored);
    // fillGridRows sends flagged fields through here, so a cell that is not a date shows its raw
    // text rather than going blank.
    return day.isValid() ? datetext::longDate(day) : stored;
}

QLineEdit* filledBox(const char* name) {
    auto* box = parts::named(new QLineEdit, name);
    // Disabled rather than read-only, so the box takes neither focus nor typing, while setText
    // from the window still fills it.
    box->setEnabled(false);
    return box;
}

QPushButton* browseButton(const char* name, bool enabled) {
    auto* b = parts::named(new QPushButton(QStringLiteral("...")), name);
    b->setMaximumWidth(30);
    b->setEnabled(enabled);
    return b;
}

// heading and propNum are written into the caller's own pointer fields, so the window can set the
// property number later; showRequest does this through headingPropNum.
void fillHeading(QHBoxLayout* row, const QString& title, QLabel*& heading, QLabel*& propNum) {
    heading = parts::boldHeading(title, "Label4");
    propNum = parts::boldHeading(QString(), "lblPropNum");
    row->addWidget(heading);
    // The stretch pushes the property number to the right edge of the row.
    row->addStretch(1);
    row->addWidget(propNum);
}

// boxes is const, but its members are references to the window's pointers, so the assignments
// below set the window's own fields. The browse buttons are created disabled and are not handed
// back, so the Source cannot be changed from this group.
QGroupBox* sourceGroup(const QString& departmentLabel, const QString& officerLabel, const SourceBoxes& boxes) {
    auto* source = parts::named(new QGroupBox(QStringLiteral(" Source ")), "fraSource");
    auto* sg = new QGridLayout(source);
    boxes.departmentId = filledBox("txtSourceDepartmentID");
    boxes.department = filledBox("txtSourceDepartment");
    boxes.empId = filledBox("txtSourceEmpID");
    boxes.emp = filledBox("txtSourceEmp");
    sg->addWidget(new QLabel(departmentLabel), 0, 0);
    sg->addWidget(boxes.departmentId, 0, 1);
    sg->addWidget(boxes.department, 0, 2);
    sg->addWidget(browseButton("cmdSourceDepartment", false), 0, 3);
    sg->addWidget(new QLabel(officerLabel), 1, 0);
    sg->addWidget(boxes.empId, 1, 1);
    sg->addWidget(boxes.emp, 1, 2);
    sg->addWidget(browseButton("cmdSourceEmp", false), 1, 3);
    // Only the name column stretches, which gives the description boxes the spare width.
    sg->setColumnStretch(2, 1);
    return source;
}

namespace {

// Copies the window's values into the boxes; openSource and takeStanding both end here, so the
// boxes show what a save posts.
void showSource(const WindowSource& source) {
    source.boxes.departmentId->setText(source.deptId);
    source.boxes.department->setText(source.dept);
    source.boxes.empId->setText(source.empId);
    source.boxes.emp->setText(source.emp);
}

}  // namespace

void openSource(const WindowSource& source, const QString& propNum) {
    showSource(source);
    // A null seen means the window does not compare repairs, so no read is made.
    if (!source.seen) return;
    try {
        *source.seen = AssetRepairs::seenNow(connection(), propNum);
    } catch (const std::exception&) {
        // A failed read leaves the optional empty rather than stale, and the exception goes no
        // further.
        source.seen->reset();
    }
}

void takeStanding(const WindowSource& source, const AssetStanding& now) {
    // These assignments write through references into the opener-set fields of the window, and
    // they must come before showSource so the boxes show the new values.
    source.deptId = now.deptId;
    source.dept = now.department;
    source.empId = now.empId;
    source.emp = now.officer;
    if (source.seen) *source.seen = AssetSeen{now.underRepair, now.newestRepair};
    showSource(source);
}

void proposeSerial(QWidget* window, QLineEdit* box, const QString& table) {
    try {
        box->setText(QString::number(AssetTransfers::proposedSerial(connection(), table)));
    } catch (const std::exception& e) {
        // On failure the box is cleared, so no earlier serial stays on show beside the error.
        box->clear();
        ui::critical(errorText(e), window->windowTitle(), window);
    }
}

void centreOnScreen(QWidget* window) {
    // Subtracting the widget-local centre gives the top-left. For example, available geometry
    // 0,0,1920,1040 has centre (959,519) and an 800x600 rect has centre (399,299), so the window
    // moves to (560,220). A window without a screen does not move.
    if (const QScreen* s = window->screen()) window->move(s->availableGeometry().center() - window->rect().center());
}

void setGridColumns(ui::EntryGrid* grid, const GridColumn* columns, int count) {
    // Clearing first drops the old cells before the column count changes. Row 0 takes the headings
    // and row 1 stays blank, and any negative width leaves that column's default.
    grid->ClearGrid();
    grid->setCols(count);
    grid->setRows(2);
    for (int c = 0; c < count; ++c) {
        grid->setCellText(0, c, QString::fromLatin1(columns[c].header));
        if (columns[c].width >= 0) grid->setColWidth(c, columns[c].width);
    }
}

void fillGridRows(ui::EntryGrid* grid, const RowSet& rows, std::initializer_list<GridField> fields) {
    // The extra row keeps row 0 as the heading row, so data row r lands in grid row r+1. With 3
    // rows the grid gets 4 rows, and an empty set leaves only the headings.
    grid->setRows(rows.size() + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (const auto& f : fields) {
            const QString value = rows.text(r, QLatin1String(f.field));
            grid->setCellText(r + 1, f.column, f.date ? shownDate(value) : value);
        }
}

int addLookupRows(QGridLayout* grid, int row, std::initializer_list<LookupRow> rows) {
    // Each entry takes one grid row. The name box and its button share a nested layout spanning
    // columns 2 and 3, with the name stretched.
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(r.label)), row, 0);
        grid->addWidget(r.id, row, 1);
        auto* nameAndButton = new QHBoxLayout;
        nameAndButton->addWidget(r.name, 1);
        nameAndButton->addWidget(r.pick);
        grid->addLayout(nameAndButton, row, 2, 1, 2);
        ++row;
    }
    // The next free row lets callers chain on: starting at 2 with three entries returns 5, ready
    // for addTextRow.
    return row;
}

QPlainTextEdit* addTextRow(QGridLayout* grid, int row, const char* name, const QString& label) {
    auto* box = parts::named(new QPlainTextEdit, name);
    box->setMaximumHeight(70);
    // The label is top-aligned so it stays level with the top line of the 70-high box, and the box
    // spans columns 1 to 3 like the lookup rows.
    grid->addWidget(new QLabel(label), row, 0, Qt::AlignTop);
    grid->addWidget(box, row, 1, 1, 3);
    return box;
}

void addRequestList(QVBoxLayout* root, const QString& title, ui::EntryGrid*& grid) {
    auto* list = parts::named(new QGroupBox(title), "fraList");
    auto* ll = new QVBoxLayout(list);
    grid = parts::named(new ui::EntryGrid, "gridHist");
    grid->setMinimumHeight(160);
    ll->addWidget(grid);
    // Stretch factor 1 gives the list the window's spare vertical room.
    root->addWidget(list, 1);
}

void addRequestButtons(QVBoxLayout* root, const QString& saveText, const RequestButtons& b) {
    auto* row = new QHBoxLayout;
    b.create = parts::named(new QPushButton(QStringLiteral("New")), "cmdNew");
    b.save = parts::named(new QPushButton(saveText), "cmdSave");
    b.reset = parts::named(new QPushButton(QStringLiteral("Reset")), "cmdReset");
    b.cancel = parts::named(new QPushButton(QStringLiteral("Cancel Request")), "cmdCancel");
    b.refresh = parts::named(new QPushButton(QStringLiteral("Refresh")), "cmdRefresh");
    b.close = parts::named(new QPushButton(QStringLiteral("Exit")), "cmdClose");
    for (QPushButton* button : {b.create, b.save, b.reset, b.cancel, b.refresh}) row->addWidget(button);
    row->addStretch(1);
    // Exit goes after the stretch, so it sits apart at the right edge.
    row->addWidget(b.close);
    root->addLayout(row);
}

void showRequest(const RowSet& rows, const RequestBoxes& b) {
    // Only row 0 is read, and the same propNum field fills both the box and the heading label.
    b.propNum->setText(rows.text(0, QStringLiteral("propNum")));
    b.headingPropNum->setText(rows.text(0, QStringLiteral("propNum")));
    b.serial->setText(rows.text(0, QStringLiteral("Serial")));
    b.itemId->setText(rows.text(0, QStringLiteral("ItemID")));
    b.item->setText(rows.text(0, QStringLiteral("item")));
    b.empId->setText(rows.text(0, QStringLiteral("Empfrom")));
    b.emp->setText(rows.text(0, QStringLiteral("empfromname")));
    b.deptId->setText(rows.text(0, QStringLiteral("deptFrom")));
    b.dept->setText(rows.text(0, QStringLiteral("deptFromdesc")));
    b.remarks->setPlainText(rows.text(0, QStringLiteral("Remarks")));
}

QString requestToCancel(QWidget* parent, ui::EntryGrid* grid, const RequestColumns& columns, const QString& question,
                        const QString& caption) {
    // Row() below 1 means the heading row or no selection; cell then yields an empty string, as it
    // does for a blank row, so both end as "no request".
    const int row = grid->Row();
    const auto cell = [&](int column) { return row >= 1 ? grid->CellText(row, column).trimmed() : QString(); };
    const QString serial = cell(columns.serial);
    if (serial.isEmpty()) return {};
    // The prompt joins question, property number, " - ", item and "?". For example, "Cancel
    // request for " with P-001 and Chair gives "Cancel request for P-001 - Chair?".
    if (!ui::question(question + cell(columns.propNum) + QStringLiteral(" - ") + cell(columns.item) +
                          QStringLiteral("?"),
                      caption, ui::Icon::Critical, parent))
        return {};
    return serial;
}

void printHistory(QWidget* parent, const QString& report, const QString& caption, const QString& logText,
                  const QString& propNum) {
    const RuntimeState& rt = runtime();
    ReportPrint print;
    print.path = rt.gReportsPath + report;
    // The report takes, in this order, the upper-cased company name, the address and the trimmed
    // property number.
    print.parameters = {rt.gCompanyName.toUpper(), rt.gHospAddress, propNum.trimmed()};
    print.showGroupTree = false;
    print.caption = caption;
    try {
        PrintReport(print);
        // The log line is written only if PrintReport returns without throwing; a throw from
        // either call is shown under the parent's title.
        SaveUserLog(logText + propNum.trimmed());
    } catch (const std::exception& e) {
        ui::critical(errorText(e), parent->windowTitle(), parent);
    }
}

}  // namespace fa::asset_window
