/*
 * Runs the supplier build-file window, which has a list page and an entry page. The list page
 * shows suppliers from suppliers::listRows, filtered by the search box. The entry page adds or
 * edits one supplier, and the mode string steers the flow: cmdAdd_Click sets "2" with a cleared,
 * defaulted form, and cmdEdit_Click sets "1" and copies the selected grid row into the fields.
 * cmdSave_Click checks the form with suppliers::validate, calls insert or update, then rebuilds
 * the grid and returns to the list with mode cleared, as Cancel and Exit also clear it. An event
 * filter on the text boxes handles Enter and upper-case typing.
 */
#include "masters/frmBuildSupplier.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/cls_global.h"
#include "core/mod_Global.h"
#include "masters/AuditedPrint.h"
#include "masters/Suppliers.h"
#include "masters/MasterFileParts.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Ui.h"
#include "services/frmCodeLookUp.h"

namespace fa {

namespace {

const QString kCaption = QStringLiteral(" BUILD FILE");
const QString kMessage = QStringLiteral("Message");
// Supplier type letters, indexed like optSupplierType and the option captions: index 0 pairs with
// "Regular ", 1 with "Outside", 2 with "Miscellaneous". setType and typeLetter convert between a
// letter and a checked option through this table.
const char* const kTypeLetters[3] = {"R", "O", "M"};

}  // namespace

// Order matters here: buildLayout creates every widget that setUpGrid, clearEntry and fillList
// touch. The list load and the user log run inside guarded, the same wrapper whose false result
// cmdSave_Click treats as a failed save.
frmBuildSupplier::frmBuildSupplier(QWidget* parent) : MasterFileWindow("frmBuildSupplier", kCaption, parent) {
    buildLayout();
    setUpGrid();
    clearEntry();
    guarded([this] { fillList(QString()); });
    // The entry frame stays disabled until Add or Edit enables it, and Cancel disables it again.
    Frame2->setEnabled(false);
    cmdEdit->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    showPage(kListPage);
    guarded([] { SaveUserLog(QStringLiteral("Viewed Build Supplier")); });
}

void frmBuildSupplier::buildLayout() {
    auto* banner = headingLabel(QStringLiteral("Supplier Build File"), 1.3);
    auto* hint = new QLabel(QStringLiteral("The Build Supplier provides an option to add or edit supplier details. "
                                           "Please click on Save button to update the changes made."));
    hint->setWordWrap(true);

    // List
    txtSupplierID = named(new QLineEdit, "txtSupplierID");
    gridSupplier = named(new ui::EntryGrid, "gridSupplier");
    cmdPrint = plainButton(QStringLiteral("Print"), "cmdPrint");
    cmdAdd = plainButton(QStringLiteral("&Add"), "cmdAdd");
    cmdEdit = plainButton(QStringLiteral("&Edit"), "cmdEdit");
    auto* listPage = new QWidget;
    layOutListPage(listPage, searchRow(QStringLiteral("Supplier:"), txtSupplierID), gridSupplier,
                   buttonRow({cmdPrint, cmdAdd, cmdEdit}));

    // Add/Edit, in the focus order of the page.
    Frame2 = named(new QFrame, "Frame2");
    txtSupplierID1 = named(new QLineEdit, "txtSupplierID1");
    cmdSupplier1 = browseButton("cmdSupplier1");
    txtSupplier1 = named(new QLineEdit, "txtSupplier1");
    txtAddress1 = named(new QLineEdit, "txtAddress1");
    txtAddress2 = named(new QLineEdit, "txtAddress2");
    txtAddress3 = named(new QLineEdit, "txtAddress3");
    txtTIN = named(new QLineEdit, "txtTIN");
    txtContactPerson = named(new QLineEdit, "txtContactPerson");
    txtTelNum = named(new QLineEdit, "txtTelNum");
    txtFaxNum = named(new QLineEdit, "txtFaxNum");
    chkActive = named(new QCheckBox(QStringLiteral("Active?")), "chkActive");
    auto* typeFrame = new QFrame;
    {
        const char* captions[3] = {"Regular ", "Outside", "Miscellaneous"};
        auto* row = new QHBoxLayout(typeFrame);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(QStringLiteral("Supplier Type :")));
        for (int i = 0; i < 3; ++i) {
            // All three options share typeFrame as parent, so Qt's default auto-exclusivity lets
            // at most one of them be checked at a time.
            optSupplierType[i] = new QRadioButton(QString::fromLatin1(captions[i]));
            optSupplierType[i]->setObjectName(QStringLiteral("optSupplierType_%1").arg(i));
            row->addWidget(optSupplierType[i]);
        }
        row->addStretch(1);
    }
    cmdSave = plainButton(QStringLiteral("&Save"), "cmdSave");
    cmdCancel = plainButton(QStringLiteral("&Cancel"), "cmdCancel");
    auto* entryPage = new QWidget;
    {
        auto* g = new QGridLayout(Frame2);
        int row = 0;
        g->addWidget(new QLabel(QStringLiteral("Supplier :")), row, 0);
        auto* idRow = new QHBoxLayout;
        idRow->addWidget(txtSupplierID1);
        idRow->addWidget(cmdSupplier1);
        idRow->addWidget(txtSupplier1, 1);
        // The code box, browse button and name box share one row spanning columns 1 and 2, and the
        // name box takes the spare width.
        g->addLayout(idRow, row++, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Address:")), row, 0);
        const char* numbers[3] = {"1)", "2)", "3)"};
        QLineEdit* lines[3] = {txtAddress1, txtAddress2, txtAddress3};
        for (int i = 0; i < 3; ++i) {
            // Each numbered label goes in column 1, right aligned, beside its address line in
            // column 2.
            g->addWidget(new QLabel(QString::fromLatin1(numbers[i])), row, 1 - (i == 0 ? 0 : 0), Qt::AlignRight);
            g->addWidget(lines[i], row++, 2);
        }
        g->addWidget(new QLabel(QStringLiteral("TIN :")), row, 0);
        g->addWidget(txtTIN, row++, 2);
        g->addWidget(new QLabel(QStringLiteral("Contact Person :")), row, 0);
        g->addWidget(txtContactPerson, row++, 2);
        g->addWidget(new QLabel(QStringLiteral("Telephone # :")), row, 0);
        g->addWidget(txtTelNum, row++, 2);
        g->addWidget(new QLabel(QStringLiteral("Fax # :")), row, 0);
        g->addWidget(txtFaxNum, row++, 2);
        g->addWidget(chkActive, row++, 2);
        // The supplier type row spans all three grid columns.
        g->addWidget(typeFrame, row++, 0, 1, 3);
        g->setColumnStretch(2, 1);
        layOutEntryPage(entryPage, Frame2, buttonRow({cmdSave, cmdCancel}));
    }
    // Focus order differs from the layout: it runs through the text boxes, then the browse button,
    // the check box and the three type options, and it ends at TIN, although TIN is laid out above
    // Contact Person.
    QWidget* order[] = {txtSupplierID1, txtSupplier1, txtAddress1, txtAddress2, txtAddress3,
                        txtContactPerson, txtTelNum, txtFaxNum, cmdSupplier1, chkActive,
                        optSupplierType[0], optSupplierType[1], optSupplierType[2], txtTIN};
    // Each widget is linked to the one before it, so 14 entries give 13 links.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    tab3 = listAndEntryTabs("tab3", listPage, entryPage);

    cmdClose = plainButton(QStringLiteral("E&xit"), "cmdClose");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(hint);
    layout->addWidget(tab3, 1);
    layout->addLayout(buttonRow({cmdClose}));
    resize(820, 560);

    // txtTIN gets neither the focus colours nor the event filter below, so an Enter pressed in it
    // is not handled by eventFilter.
    for (QLineEdit* box : {txtSupplierID, txtSupplierID1, txtSupplier1, txtAddress1, txtAddress2, txtAddress3,
                           txtContactPerson, txtTelNum, txtFaxNum})
        installFocusColours(box);
    for (QLineEdit* box : {txtSupplierID, txtSupplier1, txtAddress1, txtAddress2, txtAddress3, txtContactPerson,
                           txtTelNum, txtFaxNum})
        box->installEventFilter(this);

    // Each change to the search box reloads the list with the trimmed text, so typing " AB "
    // searches for "AB".
    connect(txtSupplierID, &QLineEdit::textChanged, this,
            [this](const QString& text) { guarded([&] { fillList(text.trimmed()); }); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmBuildSupplier::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmBuildSupplier::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmBuildSupplier::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBuildSupplier::cmdCancel_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmBuildSupplier::cmdPrint_Click);
    connect(cmdSupplier1, &QPushButton::clicked, this, &frmBuildSupplier::cmdSupplier1_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        mode.clear();
        close();
    });
    // A row-edit request from the grid is ignored while an add or edit is open, so a half-filled
    // form is not overwritten by another row.
    connect(gridSupplier, &ui::EntryGrid::RowEditRequest, this, [this] {
        if (mode.isEmpty()) cmdEdit_Click();
    });
}

// Rebuilds the grid as a header row plus one blank data row. The format string yields 12 columns:
// an untitled column 0, then Supplier ID (1), Supplier (2), Address 1 to 3 (3 to 5), Contact
// Person (6), Tel (7), Fax (8), Type (9), Status (10) and TIN (11). cmdEdit_Click reads cells by
// these column numbers.
void frmBuildSupplier::setUpGrid() {
    ui::EntryGrid* g = gridSupplier;
    g->ClearGrid();
    g->setRows(2);
    g->setFormatString(QStringLiteral("|^Supplier ID |^Supplier |^ Address 1|^Address 2 |^Address 3|^Contact Person "
                                      "|Tel Num |^Fax Num|^Type |^Status|^TIN"));
    // A width of -1 leaves that column's width unset, which applies to columns 7 and 8. Every
    // other column gets the listed width.
    const int widths[] = {0, 1000, 3000, 3000, 0, 0, 2000, -1, -1, 1000, 1000, 2000};
    for (int c = 0; c < 12; ++c)
        if (widths[c] >= 0) g->setColWidth(c, widths[c]);
    for (int c : {1, 2, 3, 4, 5, 6}) g->setColAlignment(c, 1);
    for (int c : {9, 10}) g->setColAlignment(c, 4);
    g->setRowHeight(0, 300);
}

void frmBuildSupplier::fillList(const QString& search) {
    QVector<QStringList> cells = suppliers::listRows(connection(), search);
    // Every status cell other than "0" becomes "1", so the grid shows only 0 or 1. Each row must
    // have at least 11 cells.
    for (QStringList& row : cells)
        if (row[10] != QLatin1String("0")) row[10] = QStringLiteral("1");
    // A search that finds nothing shows an empty list.
    const bool none = cells.isEmpty();
    gridSupplier->gridModel()->replaceDataRows(std::move(cells));
    // After an empty result, the one blank data row comes back. cmdEdit_Click ignores it because
    // its column 1 is empty.
    if (none) gridSupplier->setRows(2);
    // Selecting the first data row lets Edit open the first supplier without a click.
    gridSupplier->setRow(1);
}

void frmBuildSupplier::clearEntry() {
    for (QLineEdit* box : {txtSupplierID1, txtSupplier1, txtAddress1, txtAddress2, txtAddress3, txtContactPerson,
                           txtTelNum, txtFaxNum, txtTIN})
        box->clear();
    // An auto-exclusive radio button cannot be unchecked so that no option in its group stays
    // checked. Each option therefore has exclusivity turned off while it is cleared, and back on
    // afterwards.
    for (QRadioButton* option : optSupplierType) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    chkActive->setChecked(false);
}

void frmBuildSupplier::showPage(int page) { showOnlyPage(tab3, page); }

// When the letter matches an entry in kTypeLetters, the matching option is checked and the others
// clear through exclusivity; for example "O" checks option 1. When no letter matches, clearOnOther
// decides the result: true (edit from the grid) clears every option, while false (browse fill)
// keeps the current choice.
void frmBuildSupplier::setType(const QString& letter, bool clearOnOther) {
    for (int i = 0; i < 3; ++i) {
        if (letter == QLatin1String(kTypeLetters[i])) {
            optSupplierType[i]->setChecked(true);
            return;
        }
    }
    if (!clearOnOther) return;
    for (QRadioButton* option : optSupplierType) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

// Returns an empty string when no option is checked.
QString frmBuildSupplier::typeLetter() const {
    for (int i = 0; i < 3; ++i)
        if (optSupplierType[i]->isChecked()) return QString::fromLatin1(kTypeLetters[i]);
    return {};
}

// Copies the fields as typed, without trimming. In add mode the id is the literal "AUTO" placed by
// cmdAdd_Click.
SupplierRecord frmBuildSupplier::entry() const {
    SupplierRecord r;
    r.id = txtSupplierID1->text();
    r.name = txtSupplier1->text();
    r.address1 = txtAddress1->text();
    r.address2 = txtAddress2->text();
    r.address3 = txtAddress3->text();
    r.contactPerson = txtContactPerson->text();
    r.telephone = txtTelNum->text();
    r.fax = txtFaxNum->text();
    r.tin = txtTIN->text();
    r.type = typeLetter();
    r.active = chkActive->isChecked();
    return r;
}

void frmBuildSupplier::cmdAdd_Click() {
    mode = QStringLiteral("2");
    clearEntry();
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdSupplier1->setEnabled(false);   // until the window closes
    Frame2->setEnabled(true);
    // New suppliers default to active and to the Regular type.
    chkActive->setChecked(true);
    optSupplierType[0]->setChecked(true);
    txtSupplierID1->setText(QStringLiteral("AUTO"));
    txtSupplierID1->setEnabled(false);
    txtSupplier1->setEnabled(true);
    showPage(kEntryPage);
    txtSupplier1->setFocus();
}

// Fills the form from the selected grid row using the column numbers set in setUpGrid: type from
// column 9, status from column 10 and TIN from column 11.
void frmBuildSupplier::cmdEdit_Click() {
    ui::EntryGrid* g = gridSupplier;
    const int r = g->Row();
    // A row without a supplier (the empty list) opens nothing.
    if (r < 1 || g->CellText(r, 1).trimmed().isEmpty()) return;
    mode = QStringLiteral("1");
    cmdEdit->setEnabled(false);
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdCancel->setEnabled(true);
    Frame2->setEnabled(true);
    // The code box is disabled while editing, so an edit cannot change which supplier is updated.
    txtSupplierID1->setEnabled(false);
    txtSupplierID1->setText(g->CellText(r, 1));
    txtSupplier1->setText(g->CellText(r, 2));
    txtAddress1->setText(g->CellText(r, 3));
    txtAddress2->setText(g->CellText(r, 4));
    txtAddress3->setText(g->CellText(r, 5));
    txtContactPerson->setText(g->CellText(r, 6));
    txtTelNum->setText(g->CellText(r, 7));
    txtFaxNum->setText(g->CellText(r, 8));
    txtTIN->setText(g->CellText(r, 11));
    setType(g->CellText(r, 9), true);
    // Any status other than "0" counts as active, which matches the normalising in fillList.
    chkActive->setChecked(g->CellText(r, 10) != QLatin1String("0"));
    guarded([this] {
        SaveUserLog(QStringLiteral("Viewed Build Supplier : ") + txtSupplierID1->text() + QStringLiteral(" - ") +
                    txtSupplier1->text());
    });
    showPage(kEntryPage);
    txtSupplier1->setEnabled(true);
    txtSupplier1->setFocus();
}

// When validation fails, the warning is shown first. Focus then moves to the reported field only
// if that field is enabled; the code box is disabled in both modes, so an Id problem leaves focus
// where it is. Field::None gives the message without moving focus.
void frmBuildSupplier::cmdSave_Click() {
    const SupplierRecord record = entry();
    const suppliers::Check check = suppliers::validate(record);
    if (!check.message.isEmpty()) {
        ui::warning(check.message, kMessage, this);
        QLineEdit* field = nullptr;
        switch (check.field) {
        case suppliers::Field::Id: field = txtSupplierID1; break;
        case suppliers::Field::Name: field = txtSupplier1; break;
        case suppliers::Field::Address1: field = txtAddress1; break;
        case suppliers::Field::ContactPerson: field = txtContactPerson; break;
        case suppliers::Field::Telephone: field = txtTelNum; break;
        case suppliers::Field::None: break;
        }
        if (field && field->isEnabled()) field->setFocus();
        return;
    }
    // Only mode "2" inserts; any other mode, including "1", updates.
    const bool adding = mode == QLatin1String("2");
    // If the insert or update fails, the form stays open with its data, and mode and buttons are
    // unchanged.
    if (!guarded([&] {
            if (adding) suppliers::insert(connection(), record);
            else suppliers::update(connection(), record);
        }))
        return;
    ui::information(adding ? QStringLiteral("Supplier has been successfully saved.")
                           : QStringLiteral("Supplier has been successfully updated."),
                    kMessage, this);
    // The audit text is built before clearEntry wipes the fields. For example, id "12" and name
    // "XYZ TRADING" give "Saved/Edited Build Supplier : 12-XYZ TRADING".
    const QString audit =
        QStringLiteral("Saved/Edited Build Supplier : ") + txtSupplierID1->text() + u'-' + txtSupplier1->text();
    // The grid is rebuilt before the reload, so the header and widths are fresh and the current
    // row returns to the first supplier.
    setUpGrid();
    clearEntry();
    guarded([this] { fillList(QString()); });
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdAdd->setEnabled(true);
    cmdEdit->setEnabled(true);
    mode.clear();
    showPage(kListPage);
    guarded([&] { SaveUserLog(audit); });
}

// Discards the form without saving or logging anything.
void frmBuildSupplier::cmdCancel_Click() {
    clearEntry();
    cmdCancel->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdAdd->setEnabled(true);
    cmdEdit->setEnabled(true);
    Frame2->setEnabled(false);
    mode.clear();
    showPage(kListPage);
}

// Passes the report selector and the three titles to the shared audited print as they stand.
void frmBuildSupplier::cmdPrint_Click() {
    guarded([] {
        printBuildFilesReport(QStringLiteral("4"), QStringLiteral("Built Suppliers Report"),
                              QStringLiteral("Fixed Asset - Built Suppliers Items"),
                              QStringLiteral("Printed Report : Build Suppliers"));
    });
}

// Fills the form from a supplier chosen by code. The trimmed code is first tried on the global
// lookup, and on a match its values are copied straight in. Otherwise the code-lookup dialog
// opens, loaded with the code as its filter, and its chosen row fills the form. Closing the dialog
// without a choice warns and leaves the fields as they were.
void frmBuildSupplier::cmdSupplier1_Click() {
    const QString id = txtSupplierID1->text().trimmed();
    auto fill = [this](const QString& name, const QString& code, const QString& a1, const QString& a2,
                       const QString& a3, const QString& tel, const QString& fax, const QString& type,
                       const QString& status) {
        // The fill leaves Contact Person and TIN as they were. It keeps the current type when the
        // letter is unknown, and it treats only a status of "1" as active.
        txtSupplier1->setText(name);
        txtSupplierID1->setText(code);
        txtAddress1->setText(a1);
        txtAddress2->setText(a2);
        txtAddress3->setText(a3);
        txtTelNum->setText(tel);
        txtFaxNum->setText(fax);
        setType(type, false);
        chkActive->setChecked(status == QLatin1String("1"));
        // Focus moves on from the focused widget, or from the browse button when no widget has
        // focus.
        moveFocusOn(focusWidget() ? focusWidget() : cmdSupplier1);
    };
    guarded([&] {
        cls_global& found = gGlobal();
        if (found.Supplier_Found(id)) {
            fill(found.Supplier(), found.supplierID(), found.Address1(), found.Address2(), found.Address3(),
                 found.TelNum(), found.FaxNum(), found.suppliertype(), found.SupplierStatus());
            return;
        }
        frmCodeLookUp& list = frmCodeLookUp::instance();
        list.setObject(QStringLiteral("3"));
        list.setTitle(QStringLiteral("Suppliers Listing"));
        list.Load_Supplier(id);
        if (list.showModal()) {
            fill(list.pv_Description, list.pv_Code, list.pv_Address1, list.pv_Address2, list.pv_Address3, list.pv_Tel,
                 list.pv_Fax, list.pv_SupplierType, list.pv_SupplierStatus);
        } else {
            ui::warning(QStringLiteral("No supplier selected."), kMessage, this);
        }
    });
}

// Key presses are the only events handled here; other events go to the base filter.
bool frmBuildSupplier::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    if (ui::isEnterKey(*key)) {
        // Enter in a blank name or Address 1 box warns and consumes the key, so focus stays in
        // that box.
        if (box == txtSupplier1 && box->text().trimmed().isEmpty()) {
            ui::warning(QStringLiteral("Supplier name is left blank."), kMessage, this);
            return true;
        }
        if (box == txtAddress1 && box->text().trimmed().isEmpty()) {
            ui::warning(QStringLiteral("Address 1 is left blank."), kMessage, this);
            return true;
        }
        // In the search box, Enter passes through unhandled and does not move focus.
        if (box == txtSupplierID) return false;
        moveFocusOn(box);
        return true;
    }
    // Typed letters arrive in upper case here; pasted text keeps its case.
    const bool upper = box == txtSupplierID || box == txtSupplier1 || box == txtAddress1 || box == txtAddress2 ||
                       box == txtAddress3 || box == txtContactPerson;
    // Telephone and fax are not in the list, so their keys are never passed to typeUpperCase. For
    // the listed boxes, the key is consumed only when typeUpperCase returns true.
    return upper && typeUpperCase(box, key);
}

REGISTER_WINDOW(frmBuildSupplier);

}  // namespace fa
