/*
 * Maintains the departments and sections master data, each on its own page with a searchable
 * colour-coded list and an entry form for adding or editing one record. Each list is filled from a
 * search procedure and painted by its Status column. The entry form is filled from the selected
 * grid row, or with a proposed next code, and saved through the departments helpers, which may
 * reject the code and offer another. The codes an edit was opened with are kept in
 * m_openedDepartment and m_openedSection, which an add leaves empty. They tell the save and the
 * department-code check whether the record keeps its own code. Most database work runs inside
 * guarded, and a false result makes the caller stop before changing page state.
 */
#include "masters/frmBuildDepartment.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "masters/AuditedPrint.h"
#include "masters/Departments.h"
#include "masters/MasterFileParts.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"

namespace fa {

namespace {

// Caption for the information boxes this window raises: the code-taken notice, the save
// confirmation and the department-code check.
const QString kCaption = QStringLiteral("BUILD FILE");
// Column 0 of a list row: active rows green, inactive ones light blue.
const QColor kActiveColour(0x00, 0x80, 0x00);
const QColor kInactiveColour(0x68, 0xC8, 0xEC);

// Builds the legend beside the list buttons: a 16x16 bordered swatch and a label for each status
// colour, followed by a stretch so that the pair stays left-aligned.
QWidget* legend() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The swatch colours are the same constants ColourStatusRows paints with, so the legend always
    // matches the grid.
    for (const auto& [colour, text] : {std::pair{kActiveColour, "ACTIVE"}, std::pair{kInactiveColour, "INACTIVE"}}) {
        auto* shape = new QFrame;
        shape->setFixedSize(16, 16);
        shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name()));
        row->addWidget(shape);
        row->addWidget(new QLabel(QString::fromLatin1(text)));
    }
    row->addStretch(1);
    return box;
}

}  // namespace

// The layout must exist before anything else runs, because every step below touches widgets
// created by buildLayout.
frmBuildDepartment::frmBuildDepartment(QWidget* parent) : MasterFileWindow("frmBuildDepartment", kCaption, parent) {
    buildLayout();

    // Opening: the section entry cleared, a new department proposed, both
    // lists loaded, the department list shown.
    ClearSectionEntry();
    // NewDepartmentEntry asks the database for the next department code, so it is guarded; the
    // section entry is only cleared, and its code is proposed later by cmdAdd0_Click.
    guarded([this] { NewDepartmentEntry(); });
    InitDepartmentGrid();
    InitSectionGrid();
    // The grid columns are titled before loading, because both loaders fill rows by column
    // position.
    guarded([this] {
        LoadDepartmentList(QString());
        LoadSectionList(QString());
    });
    // Opens on the Department tab; kDepartmentPage is 1 because the Section tab is added first in
    // buildLayout.
    tab0->setCurrentIndex(kDepartmentPage);
    setDepartmentEntry(false);
    setSectionEntry(false);
    guarded([] { SaveUserLog(QStringLiteral("Viewed Build Departments and Sections")); });
}

// Creates every widget, names it, lays out the four list and entry pages inside tab0, and wires
// the filters and signals. It is called once, from the constructor.
void frmBuildDepartment::buildLayout() {
    auto* heading = headingLabel(QStringLiteral("Department and Section Build File"), 1.3);

    // Department, List
    txtPDepartment1 = named(new QLineEdit, "txtPDepartment1");
    gridPDepartment = named(new ui::EntryGrid, "gridPDepartment");
    cmdAdd = plainButton(QStringLiteral("&Add"), "cmdAdd");
    cmdEdit = plainButton(QStringLiteral("&Edit"), "cmdEdit");
    cmdPrint = plainButton(QStringLiteral("&Print"), "cmdPrint");
    auto* deptList = new QWidget;
    layOutListPage(deptList, searchRow(QStringLiteral("Department Name:"), txtPDepartment1), gridPDepartment,
                   buttonRow({cmdAdd, cmdEdit, cmdPrint}, legend()));

    // Department, Add/Edit
    fraAddEdit = named(new QFrame, "fraAddEdit");
    txtDeptID = named(new QLineEdit, "txtDeptID");
    // The department ID accepts digits only; the pattern uses *, so an empty box is still
    // accepted.
    txtDeptID->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtDeptID));
    txtDept = named(new QLineEdit, "txtDept");
    txtDeptHeadID = named(new QLineEdit, "txtDeptHeadID");
    // The name boxes next to each pick button are read-only; they are filled by the pickers or
    // from grid cells, never typed into.
    txtDeptHead = readOnlyBox("txtDeptHead");
    cmdDeptHead = browseButton("cmdDeptHead");
    txtDeptPayID = named(new QLineEdit, "txtDeptPayID");
    txtDeptPay = readOnlyBox("txtDeptPay");
    cmdDeptPay = browseButton("cmdDeptPay");
    chkActive2 = named(new QCheckBox(QStringLiteral("Active?")), "chkActive2");
    cmdSave = plainButton(QStringLiteral("&Save"), "cmdSave");
    cmdCancel = plainButton(QStringLiteral("&Cancel"), "cmdCancel");
    auto* deptEntry = new QWidget;
    {
        auto* g = new QGridLayout(fraAddEdit);
        g->addWidget(new QLabel(QStringLiteral("Department ID:")), 0, 0);
        g->addWidget(txtDeptID, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Department Name:")), 1, 0);
        g->addWidget(txtDept, 1, 1, 1, 3);
        // Each pick row places the ID box, its browse button and the read-only name box on one
        // grid row; the pickers later write the chosen ID and name into that pair.
        addPickRow(g, 2, QStringLiteral("Department Head:"), txtDeptHeadID, cmdDeptHead, txtDeptHead);
        addPickRow(g, 3, QStringLiteral("Payroll Department :"), txtDeptPayID, cmdDeptPay, txtDeptPay);
        g->addWidget(chkActive2, 4, 1);
        g->setColumnStretch(3, 1);
        layOutEntryPage(deptEntry, fraAddEdit, buttonRow({cmdSave, cmdCancel}));
    }
    // tab1 holds the department list at kListPage and the entry page at kEntryPage; showOnlyPage
    // switches between them.
    tab1 = listAndEntryTabs("tab1", deptList, deptEntry);

    // Section, List
    txtDepartment = named(new QLineEdit, "txtDepartment");
    gridDepartment = named(new ui::EntryGrid, "gridDepartment");
    cmdAdd0 = plainButton(QStringLiteral("&Add"), "cmdAdd0");
    cmdEdit0 = plainButton(QStringLiteral("&Edit"), "cmdEdit0");
    auto* secList = new QWidget;
    layOutListPage(secList, searchRow(QStringLiteral("Section:"), txtDepartment), gridDepartment,
                   buttonRow({cmdAdd0, cmdEdit0}, legend()));

    // Section, Add/Edit
    txtSectNum = named(new QLineEdit, "txtSectNum");
    txtSec = named(new QLineEdit, "txtSec");
    txtSecDeptID = named(new QLineEdit, "txtSecDeptID");
    txtSecDept = readOnlyBox("txtSecDept");
    cmdSecDept = browseButton("cmdSecDept");
    txtSecHeadID = named(new QLineEdit, "txtSecHeadID");
    txtSecHead = readOnlyBox("txtSecHead");
    cmdSecHead = browseButton("cmdSecHead");
    txtSecPayID = named(new QLineEdit, "txtSecPayID");
    txtSecPay = readOnlyBox("txtSecPay");
    cmdSecPay = browseButton("cmdSecPay");
    chkActive0 = named(new QCheckBox(QStringLiteral("Active?")), "chkActive0");
    cmdSave0 = plainButton(QStringLiteral("&Save"), "cmdSave0");
    cmdCancel0 = plainButton(QStringLiteral("&Cancel"), "cmdCancel0");
    auto* secEntry = new QWidget;
    {
        auto* frame = new QFrame;
        auto* g = new QGridLayout(frame);
        g->addWidget(new QLabel(QStringLiteral("Section ID:")), 0, 0);
        g->addWidget(txtSectNum, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Section Name:")), 1, 0);
        g->addWidget(txtSec, 1, 1, 1, 3);
        addPickRow(g, 2, QStringLiteral("Department:"), txtSecDeptID, cmdSecDept, txtSecDept);
        addPickRow(g, 3, QStringLiteral("Department Head:"), txtSecHeadID, cmdSecHead, txtSecHead);
        addPickRow(g, 4, QStringLiteral("Payroll Section Link:"), txtSecPayID, cmdSecPay, txtSecPay);
        g->addWidget(chkActive0, 5, 1);
        g->setColumnStretch(3, 1);
        layOutEntryPage(secEntry, frame, buttonRow({cmdSave0, cmdCancel0}));
    }
    tab3 = listAndEntryTabs("tab3", secList, secEntry);

    // The Section tab is added first, so the order here must stay in step with kSectionPage and
    // kDepartmentPage.
    tab0 = named(new QTabWidget, "tab0");
    tab0->addTab(tab3, QStringLiteral("Section"));
    tab0->addTab(tab1, QStringLiteral("Department"));

    cmdClose = plainButton(QStringLiteral("E&xit"), "cmdClose");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(tab0, 1);
    layout->addLayout(buttonRow({cmdClose}));
    resize(760, 520);

    // The search boxes and all typed entry boxes get focus colours; the read-only name boxes are
    // left out.
    for (QLineEdit* box : {txtPDepartment1, txtDeptID, txtDept, txtDeptHeadID, txtDeptPayID, txtDepartment, txtSectNum,
                           txtSec, txtSecDeptID, txtSecHeadID, txtSecPayID})
        installFocusColours(box);
    // Only these boxes are filtered, so only they get the Enter actions, the upper-case typing
    // and, for txtDeptID, the focus-out code check in eventFilter.
    for (QLineEdit* box : {txtPDepartment1, txtDepartment, txtDeptID, txtDept, txtDeptHeadID, txtSec, txtSecDeptID})
        box->installEventFilter(this);
    installBackquoteRule(this);

    connect(cmdAdd, &QPushButton::clicked, this, &frmBuildDepartment::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmBuildDepartment::cmdEdit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBuildDepartment::cmdCancel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmBuildDepartment::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmBuildDepartment::cmdPrint_Click);
    connect(cmdAdd0, &QPushButton::clicked, this, &frmBuildDepartment::cmdAdd0_Click);
    connect(cmdEdit0, &QPushButton::clicked, this, &frmBuildDepartment::cmdEdit0_Click);
    connect(cmdCancel0, &QPushButton::clicked, this, &frmBuildDepartment::cmdCancel0_Click);
    connect(cmdSave0, &QPushButton::clicked, this, &frmBuildDepartment::cmdSave0_Click);
    connect(cmdDeptHead, &QPushButton::clicked, this, &frmBuildDepartment::cmdDeptHead_Click);
    connect(cmdDeptPay, &QPushButton::clicked, this, &frmBuildDepartment::cmdDeptPay_Click);
    connect(cmdSecDept, &QPushButton::clicked, this, &frmBuildDepartment::cmdSecDept_Click);
    connect(cmdSecHead, &QPushButton::clicked, this, &frmBuildDepartment::cmdSecHead_Click);
    connect(cmdSecPay, &QPushButton::clicked, this, &frmBuildDepartment::cmdSecPay_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // A grid edit request goes straight to the edit handlers, which check their own Edit button
    // first; that is what stops a grid request from reopening a record while the entry page is up.
    connect(gridPDepartment, &ui::EntryGrid::RowEditRequest, this, &frmBuildDepartment::cmdEdit_Click);
    connect(gridDepartment, &ui::EntryGrid::RowEditRequest, this, &frmBuildDepartment::cmdEdit0_Click);
    // On the section list, Return also opens the current row, but only while its Edit button is
    // enabled.
    connect(gridDepartment, &ui::EntryGrid::GridKeyDown, this, [this](int key, int) {
        if (key == Qt::Key_Return && cmdEdit0->isEnabled()) cmdEdit0_Click();
    });
}

// ---- Lists ----------------------------------------------------------------

void frmBuildDepartment::InitDepartmentGrid() {
    // The payroll ID and name columns get zero width, yet their cells still carry the values
    // cmdEdit_Click copies back from columns 6 and 7.
    titledColumns(gridPDepartment,
                  {QString(), QStringLiteral("ID"), QStringLiteral("Department Name"), QStringLiteral("Head ID"),
                   QStringLiteral("Head"), QStringLiteral("Status"), QStringLiteral("Department Payroll ID"),
                   QStringLiteral("Department Payroll")},
                  {200, 1000, 3000, 1000, 2000, 1000, 0, 0});
}

void frmBuildDepartment::InitSectionGrid() {
    // As with the department grid, the zero-width columns hold the head ID, head name and payroll
    // values that cmdEdit0_Click reads from columns 3, 4, 8 and 9.
    titledColumns(gridDepartment,
                  {QString(), QStringLiteral("ID"), QStringLiteral("Section Name"), QStringLiteral("Head ID"),
                   QStringLiteral("Head"), QStringLiteral("Dept.-ID"), QStringLiteral("Section Dept."),
                   QStringLiteral("Status"), QStringLiteral("Payroll Section ID"), QStringLiteral("Payroll Section")},
                  {200, 1000, 3000, 0, 0, 1200, 2500, 1000, 0, 0});
}

namespace {

// A true Status gives "Active" and anything else "InActive"; ColourStatusRows and the edit
// handlers only match the exact word "Active", so every other value counts as inactive.
QString statusText(const RowSet& rows, int i) {
    return rows.value(i, QStringLiteral("Status")).toBool() ? QStringLiteral("Active") : QStringLiteral("InActive");
}

}  // namespace

// An empty search string is passed for the full list, as the constructor and the save handler do;
// the Enter key passes the search box text.
void frmBuildDepartment::LoadDepartmentList(const QString& search) {
    const RowSet rows = connection().call(QStringLiteral("spFA_SearchBuildPDepartment"), {search});
    // When the search finds nothing, only the search box is cleared; the rows from the previous
    // load stay in the grid.
    if (rows.isEmpty()) {
        txtPDepartment1->clear();
    } else {
        QVector<QStringList> cells;
        cells.reserve(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            cells.append({QString(), rows.text(i, QStringLiteral("pDepartmentID")),
                          rows.text(i, QStringLiteral("pDepartment")), rows.text(i, QStringLiteral("PDepartmentHeadID")),
                          rows.text(i, QStringLiteral("PDepartmentHead")), statusText(rows, i),
                          rows.text(i, QStringLiteral("PayrollDeptID")), rows.text(i, QStringLiteral("PayrollDept"))});
        // Cell order must match the titles in InitDepartmentGrid, since the edit handler and the
        // colouring read cells by index, with status at 5.
        gridPDepartment->gridModel()->replaceDataRows(cells);
    }
    // Runs after either branch, so the rows left by an empty search are repainted too.
    ColourStatusRows(gridPDepartment, 5);
}

void frmBuildDepartment::LoadSectionList(const QString& search) {
    const RowSet rows = connection().call(QStringLiteral("spFA_SearchBuildDepartment"), {search});
    if (rows.isEmpty()) {
        txtDepartment->clear();
    } else {
        QVector<QStringList> cells;
        cells.reserve(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            cells.append({QString(), rows.text(i, QStringLiteral("SecID")), rows.text(i, QStringLiteral("Sec")),
                          rows.text(i, QStringLiteral("SecHeadID")), rows.text(i, QStringLiteral("DepartmentHead")),
                          rows.text(i, QStringLiteral("DeptId")), rows.text(i, QStringLiteral("dept")),
                          statusText(rows, i), rows.text(i, QStringLiteral("PayrollSecID")),
                          rows.text(i, QStringLiteral("PayrollSec"))});
        gridDepartment->gridModel()->replaceDataRows(cells);
    }
    ColourStatusRows(gridDepartment, 7);
}

// Paints column 0 of every data row from the text in statusColumn. The loop starts at row 1, so
// row 0 is never painted. With Rows() equal to 4, rows 1 to 3 are painted and row 3 ends up
// current. With only row 0, nothing is painted and the current row is not moved.
void frmBuildDepartment::ColourStatusRows(ui::EntryGrid* grid, int statusColumn) {
    for (int r = 1; r < grid->Rows(); ++r) {
        const bool active = grid->CellText(r, statusColumn).trimmed() == QLatin1String("Active");
        grid->setCellBackground(r, 0, active ? kActiveColour : kInactiveColour);
    }
    // The last data row is left current, as the painting walked the rows.
    if (grid->Rows() > 1) grid->setRow(grid->Rows() - 1);
}

// ---- States ---------------------------------------------------------------

void frmBuildDepartment::setDepartmentEntry(bool entry) {
    // Switches tab1 between its list and entry pages and flips the buttons, so that Add and Edit
    // are enabled exactly when Save and Cancel are not. cmdEdit_Click relies on this to refuse
    // grid requests during entry.
    showOnlyPage(tab1, entry ? kEntryPage : kListPage);
    fraAddEdit->setEnabled(entry);
    cmdSave->setEnabled(entry);
    cmdCancel->setEnabled(entry);
    cmdAdd->setEnabled(!entry);
    cmdEdit->setEnabled(!entry);
}

// Unlike the department page, no frame is enabled or disabled here; only the page and the four
// buttons change.
void frmBuildDepartment::setSectionEntry(bool entry) {
    showOnlyPage(tab3, entry ? kEntryPage : kListPage);
    cmdSave0->setEnabled(entry);
    cmdCancel0->setEnabled(entry);
    cmdAdd0->setEnabled(!entry);
    cmdEdit0->setEnabled(!entry);
}

// Clears the name, head, department and payroll boxes and checks Active, but leaves txtSectNum
// alone; the add handler sets it and the edit handler overwrites it.
void frmBuildDepartment::ClearSectionEntry() {
    for (QLineEdit* box : {txtSec, txtSecHeadID, txtSecHead, txtSecDeptID, txtSecDept, txtSecPayID, txtSecPay})
        box->clear();
    chkActive0->setChecked(true);
}

// Resets the department form for an add: the opened code is cleared so a save inserts, then the
// next free code from the database is proposed.
void frmBuildDepartment::NewDepartmentEntry() {
    m_openedDepartment.clear();
    for (QLineEdit* box : {txtDept, txtDeptHeadID, txtDeptHead, txtDeptPayID, txtDeptPay}) box->clear();
    chkActive2->setChecked(true);
    txtDeptID->clear();
    // If nextDepartmentCode fails inside guarded, the ID box has already been cleared, so it is
    // left empty.
    txtDeptID->setText(departments::nextDepartmentCode(connection()));
}

// ---- Department page --------------------------------------------------------

void frmBuildDepartment::cmdAdd_Click() {
    // The entry page only opens when the new code could be fetched.
    if (!guarded([this] { NewDepartmentEntry(); })) return;
    setDepartmentEntry(true);
    txtDept->setFocus();
}

void frmBuildDepartment::cmdEdit_Click() {
    // Needed because the grid's edit signal bypasses the button; while the entry page is up, the
    // request is ignored.
    if (!cmdEdit->isEnabled()) return;
    ui::EntryGrid* g = gridPDepartment;
    const int r = g->Row();
    txtDeptID->setText(g->CellText(r, 1));
    txtDept->setText(g->CellText(r, 2));
    txtDeptHeadID->setText(g->CellText(r, 3));
    txtDeptHead->setText(g->CellText(r, 4));
    txtDeptPayID->setText(g->CellText(r, 6));
    txtDeptPay->setText(g->CellText(r, 7));
    // The checkbox is ticked only when the status cell reads exactly "Active".
    chkActive2->setChecked(g->CellText(r, 5) == QLatin1String("Active"));
    // Recording the opened code marks this as an edit; checkDepartmentCode then accepts this same
    // code without asking the database.
    m_openedDepartment = txtDeptID->text();
    setDepartmentEntry(true);
    txtDept->setFocus();
    guarded([this] {
        SaveUserLog(QStringLiteral("Viewed Build Department : ") + txtDeptID->text() + u'-' + txtDept->text());
    });
}

// Cancel refills the form with a fresh proposed code, so the next Add or focus check starts clean
// rather than from the abandoned edit.
void frmBuildDepartment::cmdCancel_Click() {
    guarded([this] { NewDepartmentEntry(); });
    setDepartmentEntry(false);
}

// Rejects a blank or all-space name. Otherwise it saves through departments::saveDepartment,
// passing the opened code so that it can tell an insert from an update. If the code is taken, the
// form stays open with any offered code. On success the list is reloaded and the list page is
// shown.
void frmBuildDepartment::cmdSave_Click() {
    if (txtDept->text().trimmed().isEmpty()) {
        ui::message(QStringLiteral("Department Name is Empty."), ui::kAppTitle, ui::Icon::None, ui::Buttons::Ok, this);
        return;
    }
    const DepartmentRecord record{txtDeptID->text(), txtDept->text(), txtDeptHeadID->text(), chkActive2->isChecked(),
                                  txtDeptPayID->text()};
    MasterSaveResult result;
    // A failed save leaves the entry page open with the user's input intact.
    if (!guarded([&] { result = departments::saveDepartment(connection(), record, m_openedDepartment); })) return;
    // The form stays in entry mode; the offered code replaces the typed one only when the helper
    // supplies one, otherwise the user must change it.
    if (result.codeTaken) {
        ui::information(departments::kCodeExists, kCaption, this);
        if (!result.offeredCode.isEmpty()) txtDeptID->setText(result.offeredCode);
        txtDeptID->setFocus();
        return;
    }
    // The audit text is built from the fields as saved, before the page state is reset.
    const QString audit = QStringLiteral("Saved/Edited Build Department : ") + txtDeptID->text() + u'-' + txtDept->text();
    ui::information(QStringLiteral("Record updated successfully."), kCaption, this);
    m_openedDepartment.clear();
    // Re-titles the columns before the reload, as the constructor does.
    InitDepartmentGrid();
    guarded([this] { LoadDepartmentList(QString()); });
    setDepartmentEntry(false);
    guarded([&] { SaveUserLog(audit); });
}

// Prints the departments and sections report; the first argument selects the report kind and the
// last is the audit text.
void frmBuildDepartment::cmdPrint_Click() {
    guarded([] {
        printBuildFilesReport(QStringLiteral("2"), QStringLiteral("Built Departments Report"),
                              QStringLiteral("Fixed Asset - Departments"),
                              QStringLiteral("Printed Report : Built Departments/Sections"));
    });
}

// Runs queued after txtDeptID loses focus. It warns and refocuses the box when the typed code
// already exists. Example: editing code 12, leaving 12 returns at once, while changing it to 13,
// when 13 exists, shows the notice and puts the focus back.
void frmBuildDepartment::checkDepartmentCode() {
    // The record being edited keeps its own code without a word.
    if (!m_openedDepartment.isEmpty() && txtDeptID->text() == m_openedDepartment) return;
    bool taken = false;
    // If the lookup fails, no warning is shown.
    if (!guarded([&] { taken = departments::departmentExists(connection(), txtDeptID->text()); })) return;
    if (!taken) return;
    ui::information(departments::kCodeExists, kCaption, this);
    txtDeptID->setFocus();
}

// ---- Section page -----------------------------------------------------------

void frmBuildDepartment::cmdAdd0_Click() {
    QString next;
    // The next code is fetched before anything is cleared, so a failed lookup leaves the section
    // form and mode unchanged.
    if (!guarded([&] { next = departments::nextSectionCode(connection()); })) return;
    m_openedSection.clear();
    ClearSectionEntry();
    txtSectNum->setText(next);
    setSectionEntry(true);
}

void frmBuildDepartment::cmdEdit0_Click() {
    // Same guard as cmdEdit_Click: grid Return and edit requests are ignored while the section
    // entry page is open.
    if (!cmdEdit0->isEnabled()) return;
    ui::EntryGrid* g = gridDepartment;
    const int r = g->Row();
    txtSectNum->setText(g->CellText(r, 1));
    txtSec->setText(g->CellText(r, 2));
    txtSecHeadID->setText(g->CellText(r, 3));
    txtSecHead->setText(g->CellText(r, 4));
    txtSecDeptID->setText(g->CellText(r, 5));
    txtSecDept->setText(g->CellText(r, 6));
    txtSecPayID->setText(g->CellText(r, 8));
    txtSecPay->setText(g->CellText(r, 9));
    chkActive0->setChecked(g->CellText(r, 7) == QLatin1String("Active"));
    // Marks an edit so saveSection updates this code rather than treating it as a new one.
    m_openedSection = txtSectNum->text();
    setSectionEntry(true);
    guarded([this] {
        SaveUserLog(QStringLiteral("Viewed Build Department Section : ") + txtSectNum->text() + u'-' + txtSec->text());
    });
}

// Clears the opened code first, so the next save from this form cannot update the abandoned
// record.
void frmBuildDepartment::cmdCancel0_Click() {
    m_openedSection.clear();
    ClearSectionEntry();
    setSectionEntry(false);
}

// Mirrors cmdSave_Click for sections, adding the flag that lets saveSection replace a stored
// section by its code.
void frmBuildDepartment::cmdSave0_Click() {
    if (txtSec->text().trimmed().isEmpty()) {
        ui::message(QStringLiteral("Section Name is Empty."), ui::kAppTitle, ui::Icon::None, ui::Buttons::Ok, this);
        return;
    }
    const SectionRecord record{txtSectNum->text(), txtSec->text(),          txtSecHeadID->text(),
                               txtSecDeptID->text(), chkActive0->isChecked(), txtSecPayID->text()};
    // At the site whose section codes are the department codes, saving a
    // section replaces the one stored under its code.
    const bool replaceByCode = runtime().gClientName == QLatin1String("DWJ");
    MasterSaveResult result;
    if (!guarded([&] { result = departments::saveSection(connection(), record, m_openedSection, replaceByCode); }))
        return;
    if (result.codeTaken) {
        ui::information(departments::kCodeExists, kCaption, this);
        if (!result.offeredCode.isEmpty()) txtSectNum->setText(result.offeredCode);
        txtSectNum->setFocus();
        return;
    }
    // The audit text carries the department ID as well, read before the list reload.
    const QString audit = QStringLiteral("Saved/Edited Build Section : ") + txtSecDeptID->text() +
                          QStringLiteral(" : ") + txtSectNum->text() + u'-' + txtSec->text();
    ui::information(QStringLiteral("Record updated successfully."), kCaption, this);
    m_openedSection.clear();
    InitSectionGrid();
    guarded([this] { LoadSectionList(QString()); });
    setSectionEntry(false);
    guarded([&] { SaveUserLog(audit); });
}

// ---- Pickers ----------------------------------------------------------------

void frmBuildDepartment::cmdDeptHead_Click() {
    // Only the head picker moves the focus to Save, and only when a choice was made; a cancelled
    // pick leaves the focus where it was.
    bool chosen = false;
    guarded([&] {
        chosen = pickInto(txtDeptHeadID, txtDeptHead,
                          [](clsAssetManager& p, const QString& t) { return p.BrowseEmployee(t); });
    });
    if (chosen) cmdSave->setFocus();
}

void frmBuildDepartment::cmdDeptPay_Click() {
    guarded([&] {
        pickInto(txtDeptPayID, txtDeptPay,
                 [](clsAssetManager& p, const QString& t) { return p.BrowsePayrollDepartment(t); });
    });
}

void frmBuildDepartment::cmdSecDept_Click() {
    guarded([&] {
        const bool chosen = pickInto(txtSecDeptID, txtSecDept,
                                     [](clsAssetManager& p, const QString& t) { return p.BrowseDepartment(t); });
        // For the client checked here, the section number is forced to the chosen department ID,
        // which is what makes replaceByCode in cmdSave0_Click meaningful.
        if (chosen && runtime().gClientName == QLatin1String("DWJ")) txtSectNum->setText(txtSecDeptID->text());
    });
}

void frmBuildDepartment::cmdSecHead_Click() {
    guarded([&] {
        pickInto(txtSecHeadID, txtSecHead, [](clsAssetManager& p, const QString& t) { return p.BrowseEmployee(t); });
    });
}

void frmBuildDepartment::cmdSecPay_Click() {
    guarded([&] {
        pickInto(txtSecPayID, txtSecPay,
                 [](clsAssetManager& p, const QString& t) { return p.BrowsePayrollSection(t); });
    });
}

// ---- Keys and focus -----------------------------------------------------------

bool frmBuildDepartment::eventFilter(QObject* watched, QEvent* event) {
    // The check is queued so that the focus change finishes first, and the check may then take the
    // focus back. The isEnabled test limits it to the open entry page, so leaving the box through
    // Cancel or a list action does not query.
    if (event->type() == QEvent::FocusOut && watched == txtDeptID && fraAddEdit->isEnabled()) {
        // Let the focus move first; the check may put it back.
        QMetaObject::invokeMethod(this, &frmBuildDepartment::checkDepartmentCode, Qt::QueuedConnection);
        return false;
    }
    // Every event other than key presses, and other than the focus-out case above, goes to the
    // base filter.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    // Enter in a search box reloads that list with its text. In the department name it moves to
    // the head ID, and in the head or section-department ID it opens the matching picker. In any
    // other filtered box it returns false, so the box handles Enter itself.
    if (ui::isEnterKey(*key)) {
        if (box == txtPDepartment1) guarded([this] { LoadDepartmentList(txtPDepartment1->text()); });
        else if (box == txtDepartment) guarded([this] { LoadSectionList(txtDepartment->text()); });
        else if (box == txtDept) txtDeptHeadID->setFocus();
        else if (box == txtDeptHeadID) cmdDeptHead_Click();
        else if (box == txtSecDeptID) cmdSecDept_Click();
        else return false;
        // The handled Enter is consumed, so no other action also fires on it.
        return true;
    }
    // Typing in the two search boxes and the two name boxes is upper-cased; the result of
    // typeUpperCase decides whether the key is consumed.
    if (box == txtPDepartment1 || box == txtDepartment || box == txtDept || box == txtSec)
        return typeUpperCase(box, key);
    // Other keys in the ID boxes pass through unchanged.
    return false;
}

REGISTER_WINDOW(frmBuildDepartment);

}  // namespace fa
