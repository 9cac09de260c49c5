// The acknowledgement window's searches, the loading of a received unit, the
// look-ups of its fields, the depreciation preview and the validation.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "acknowledgement/AcknowledgementValidation.h"
#include "acknowledgement/AssetRegister.h"
#include "acknowledgement/DepreciationPreview.h"
#include "acknowledgement/frmAssetManagerLookUp.h"
#include "core/Decimal.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/ValueConversion.h"
#include "core/cls_global.h"
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"
#include "services/frmCodeLookUp.h"

namespace fa {

namespace {

// Background colours for the status cell. The colouring loop in SearchReceivedItems picks one by
// comparing the cell's text with kPosted.
const QColor kPostedColour(0x68, 0xC8, 0xEC);    // &HECC868
const QColor kPendingColour(0x00, 0xFF, 0x00);   // &H00FF00
// Status words written into the status column. gridItem_DblClick and the colouring loop compare
// cell text against these exact strings, so changing one changes which rows count as posted.
const QString kPosted = QStringLiteral("POSTED");
const QString kPending = QStringLiteral("PENDING");
// Index of the "Status" heading in InitItemGrid's format string, counting the blank leading column
// as 0.
const int kStatusColumn = 15;

// Turns a database flag into "1" or "0". A null reads as "0" and anything else goes through
// convert::toBool, so a missing posted flag lists the row as pending.
QString onOff(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("0");
    return convert::toBool(value) ? QStringLiteral("1") : QStringLiteral("0");
}

// "12,500.00": two decimals with the workstation's grouping.
QString amount(const QVariant& value) {
    // Reads the value as a four-place decimal and prints it with two decimals and grouping, e.g.
    // 12500 becomes "12,500.00". If the conversion throws, the raw text is shown rather than
    // aborting the unit's load.
    try {
        return Decimal::fromDatabase(value, 4).format(2, true);
    } catch (const std::exception&) {
        return value.toString();
    }
}

}  // namespace

void frmAssetManagerLookUp::showError(const std::exception& e) {
    // Reports an exception's text in a critical box titled with the window's own title; every
    // catch in this window except the manufacturer read goes through here.
    ui::message(errorText(e), windowTitle(), ui::Icon::Critical);
}

void frmAssetManagerLookUp::setTextIfDate(MaskedDateBox* box, const QVariant& stored) {
    // Overwrites the box only when shownDate yields text. A stored value it cannot show leaves
    // whatever date the box already held.
    const QString shown = asset_register::shownDate(stored);
    if (!shown.isEmpty()) box->setText(shown);
}

// ---- Grid and lists ----------------------------------------------------------

void frmAssetManagerLookUp::InitItemGrid() {
    // Resets the list to its heading before the format string is applied again.
    gridItem->ClearGrid();
    // Only the second heading depends on the action. Its data is the CANum column in both modes.
    const QString second = action() == QLatin1String("PTRANS") ? QStringLiteral("Transfer Num") : QStringLiteral("RR Number");
    gridItem->setFormatString(QStringLiteral(" |^Record No. |^") + second +
                              QStringLiteral(" |^Received Item Name|^Item Code |^UomID |^UOM |^Quantity |^Dept Code|^Dept. "
                                             "|^AccountCode |^Account Name |^Minor Category |^Specification|^Active "
                                             "|^Status |^PropertyNum "));
    // Seventeen columns match the format string; two rows give the heading plus one empty data
    // row.
    gridItem->setCols(17);
    gridItem->setRows(2);
    gridItem->setRowHeight(0, 300);
    // Every column starts hidden at width 0, and only the report number, item name, status and
    // property number are widened. The hidden columns still carry the data LoadReceivedItem reads
    // by index (1, 4, 8, 9, 10, 11).
    for (int c = 0; c < 17; ++c) gridItem->setColWidth(c, 0);
    gridItem->setColWidth(2, 1700);
    gridItem->setColWidth(3, 5000);
    gridItem->setColWidth(15, 3000);
    gridItem->setColWidth(16, 2000);
    // Quantity (7), column 8 and status (15) get alignment 4, the rest 1; column 0 keeps its
    // default.
    for (int c = 1; c < 17; ++c) gridItem->setColAlignment(c, (c == 7 || c == 8 || c == 15) ? 4 : 1);
    gridItem->setCol(kStatusColumn);
}

// Switches the receiving fields and their look-up buttons on or off as one group.
void frmAssetManagerLookUp::SetReceivingFieldsEnabled(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(txtItemID), static_cast<QWidget*>(cmdItem), static_cast<QWidget*>(txtCANum),
                       static_cast<QWidget*>(txtPONum), static_cast<QWidget*>(txtInvNum), static_cast<QWidget*>(txtDRnum),
                       static_cast<QWidget*>(txtUnitCost), static_cast<QWidget*>(txtSupplier),
                       static_cast<QWidget*>(cmdSearchSupplier)})
        w->setEnabled(enabled);
}

// Opens the receiving numbers and the three date boxes for typing; this method only enables and
// never locks them again.
void frmAssetManagerLookUp::EnableManualFields() {
    for (QWidget* w : {static_cast<QWidget*>(txtCANum), static_cast<QWidget*>(txtPONum), static_cast<QWidget*>(txtDRnum),
                       static_cast<QWidget*>(txtInvNum), static_cast<QWidget*>(dtpDateAcquired),
                       static_cast<QWidget*>(dtpWarrantyStart), static_cast<QWidget*>(dtpWarrantyEnd)})
        w->setEnabled(true);
}

void frmAssetManagerLookUp::LoadAccountCodes() {
    try {
        // An empty filter asks for every account. An empty result returns before the clear, so the
        // combo keeps its previous entries.
        const RowSet rows = connection().call(QStringLiteral("spFA_SearchAccount"), {QString()});
        if (rows.isEmpty()) return;
        cboAccountCode->clear();
        // The leading blank entry has empty data, so picking it sets strAccountCode to empty and
        // the searches run unfiltered by account.
        cboAccountCode->addItem(QString(), QString());
        // The entry reads name, 100 blanks and code; the code itself rides
        // along whole as the entry's data.
        for (int i = 0; i < rows.size(); ++i) {
            const QString code = rows.text(i, QStringLiteral("AccountCode"));
            cboAccountCode->addItem(rows.text(i, QStringLiteral("Account")) + QString(100, QLatin1Char(' ')) + code, code);
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmAssetManagerLookUp::cboAccountCode_Click(int index) {
    // The code is taken from the entry's data, not its shown text, so the 100-blank padding never
    // reaches strAccountCode. SearchReceivedItems and cmdMajor_Click pass that value on.
    strAccountCode = cboAccountCode->itemData(index).toString().trimmed();
}

void frmAssetManagerLookUp::SearchReceivedItems(const QString& showPosted) {
    // The IAR mode flag chooses which stored procedure lists the received units; both take the
    // same arguments.
    const QString procedure = runtime().gIARMode ? QStringLiteral("spFA_SearchMasterItem_IAR")
                                                 : QStringLiteral("spFA_SearchMasterItem");
    const QVariantList args = ReceivedSearchArguments(showPosted);
    // The busy cursor lasts until the method returns, covering the fill and the colouring as well
    // as the call.
    const ui::BusyCursor hourglass;
    RowSet rows;
    try {
        rows = connection().call(procedure, args);
    } catch (const std::exception& e) {
        showError(e);   // the grid keeps what it listed
        return;
    }
    // No matches resets the grid to its heading and one empty row, then disables it so a
    // double-click cannot try to load a blank row.
    if (rows.isEmpty()) {
        InitItemGrid();
        gridItem->setEnabled(false);
        return;
    }
    gridItem->setEnabled(true);
    QVector<QStringList> data;
    data.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QString item = rows.text(i, QStringLiteral("item"));
        // Rows without a received item name fall back to the requested item's name.
        if (item.isEmpty()) item = rows.text(i, QStringLiteral("requestedItem"));
        // The order of this list must follow InitItemGrid's 17 headings, because other methods
        // read cells by column index. For example, column 10 holds the account code and column 1
        // the record number.
        data << QStringList{QString(),
                            rows.text(i, QStringLiteral("RecordNumber")),
                            rows.text(i, QStringLiteral("CANum")),
                            item,
                            rows.text(i, QStringLiteral("ItemID")),
                            rows.text(i, QStringLiteral("UomID")),
                            rows.text(i, QStringLiteral("UnitofMeasure")),
                            numberText(rows.value(i, QStringLiteral("Quantity"))),
                            rows.text(i, QStringLiteral("MajorCode")),
                            rows.text(i, QStringLiteral("Major")),
                            rows.text(i, QStringLiteral("acctcode")),
                            rows.text(i, QStringLiteral("Account")),
                            rows.text(i, QStringLiteral("MinorCode")),
                            rows.text(i, QStringLiteral("SpecCode")),
                            onOff(rows.value(i, QStringLiteral("Active"))),
                            onOff(rows.value(i, QStringLiteral("IsPosted"))) == QLatin1String("1") ? kPosted : kPending,
                            rows.text(i, QStringLiteral("propNum"))};
    }
    gridItem->gridModel()->replaceDataRows(data);
    // Row 0 is the heading, so colouring starts at row 1. Each row's status cell gets the posted
    // or pending colour from the text just written.
    for (int r = 1; r < gridItem->Rows(); ++r) {
        gridItem->setRowHeight(r, 300);
        gridItem->setCellBackground(r, kStatusColumn,
                                    gridItem->CellText(r, kStatusColumn) == kPosted ? kPostedColour : kPendingColour);
    }
    // Leaves the last row and the status column selected, so an immediate double-click acts on the
    // last unit listed.
    gridItem->setRow(gridItem->Rows() - 1);
    gridItem->setCol(kStatusColumn);
}

QVariantList frmAssetManagerLookUp::ReceivedSearchArguments(const QString& showPosted) const {
    // Passed positionally: search text, account code, department, report number, the Option1 flag
    // as "1"/"0", then the show-posted flag.
    return {txtSearch->text().trimmed(),
            strAccountCode,
            txtRRSearcheptID->text().trimmed(),
            txtRRNumber->text().trimmed(),
            Option1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
            showPosted};
}

void frmAssetManagerLookUp::cmdSearchRRList_Click() {
    // The delivered-and-posted box decides whether posted units are listed too.
    SearchReceivedItems(chkDeliveredPosted->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmAssetManagerLookUp::cmdSearchRRDept_Click() {
    clsAssetManager picker;
    // The picker's code and description are copied whether or not a department was chosen.
    picker.BrowseDepartmentS(txtRRSearcheptID->text().trimmed(), runtime().gDepartmentSource);
    txtRRSearcheptID->setText(picker.Code);
    txtRRSearcheptName->setText(picker.Description);
}

void frmAssetManagerLookUp::cmdMajor_Click() {
    try {
        cls_global& global = gGlobal();
        // A category found directly for strAccountCode is used without showing a list. Otherwise
        // frmCodeLookUp is opened modally. Either success re-lists the units with posted ones
        // excluded and moves focus on with sendTab.
        if (global.MajorCategory_Found(QStringLiteral("1"), strAccountCode, QString())) {
            txtMajor->setText(global.Major());
            txtMajorCode->setText(global.MajorCode());
            // The chosen code is also kept in the box's "tag" property.
            txtMajorCode->setProperty("tag", global.MajorCode());
            SearchReceivedItems(QStringLiteral("0"));
            sendTab();
            return;
        }
        frmCodeLookUp& list = frmCodeLookUp::instance();
        list.setObject(QStringLiteral("2"));
        list.setAccountCode(strAccountCode);
        list.setTitle(QStringLiteral("Major Categories Listing"));
        list.Load_MajorCategory(QStringLiteral("1"), strAccountCode, txtMajorCode->text().trimmed());
        if (list.showModal()) {
            txtMajorCode->setText(list.pv_Code);
            txtMajorCode->setProperty("tag", list.pv_Code);
            txtMajor->setText(list.pv_Description);
            SearchReceivedItems(QStringLiteral("0"));
            sendTab();
            return;
        }
        // Reached only when the list was cancelled: warns and returns focus to the code box.
        ui::message(QStringLiteral("No major category selected."), QStringLiteral("Message"), ui::Icon::Warning);
        txtMajorCode->setFocus();
    } catch (const std::exception& e) {
        showError(e);
    }
}

// ---- Loading a received unit -------------------------------------------------

void frmAssetManagerLookUp::gridItem_DblClick() {
    const int row = gridItem->Row();
    // A posted unit is never reloaded; the double-click only enables PAR printing.
    if (gridItem->CellText(row, kStatusColumn) == kPosted) {
        cmdPrintPAR->setEnabled(true);
        return;
    }
    // A row without a record number, such as the empty row InitItemGrid leaves, cannot be loaded.
    if (gridItem->CellText(row, 1).trimmed().isEmpty()) {
        ui::message(QStringLiteral("Record number not found. please contact RUZ/ADE"), windowTitle(),
                    ui::Icon::Information);
    } else if (LoadReceivedItem()) {
        showPage(1);
        fraDetailsListing->setEnabled(true);
        // Each successful load appends another background rule to Frame2's existing style sheet.
        Frame2->setStyleSheet(Frame2->styleSheet() + QStringLiteral(" QGroupBox { background-color: palette(midlight); }"));
        // Runs the preview with reporting on, so a failed computation is shown to the clerk.
        ComputeDepreciation(QString());
        // The unit's page opens on its first field, not on the tab bar.
        if (QWidget* first = ui::firstField(tabAcct->currentWidget())) first->setFocus(Qt::OtherFocusReason);
    }
    // Reached by every non-posted double-click, loaded or not, so PAR printing stays off unless a
    // posted row was chosen.
    cmdPrintPAR->setEnabled(false);
}

bool frmAssetManagerLookUp::LoadReceivedItem() {
    const int row = gridItem->Row();
    const QString recordNumber = gridItem->CellText(row, 1).trimmed();
    // Column 10 holds the account code, which drives the life look-up and the non-depreciable
    // check below.
    const QString account = gridItem->CellText(row, 10);
    // Every read first: a failing one leaves the page as it was.
    RowSet unit;
    QVector<QPair<QString, QString>> names;   // employee and department names per result row
    QString life;
    bool nonDepreciable = false;
    try {
        Database& db = connection();
        unit = db.call(runtime().gIARMode ? QStringLiteral("spFA_LoadMasterDepartment_IAR")
                                          : QStringLiteral("spFA_LoadMasterDepartment"),
                       {recordNumber});
        // One employee and one department look-up per loaded row. A look-up that returns false
        // gives an empty name; only a thrown exception abandons the load.
        for (int i = 0; i < unit.size(); ++i) {
            clsAssetManager emp;
            clsAssetManager dept;
            const QString empName = emp.SearchEmp_byEmp(unit.text(i, QStringLiteral("EmployeeID")).trimmed())
                                        ? emp.Description : QString();
            const QString deptName =
                dept.SearchDept_byDeptID(unit.text(i, QStringLiteral("DepartmentID")).trimmed(), runtime().gDepartmentSource)
                    ? dept.Description : QString();
            names << qMakePair(empName, deptName);
        }
        clsAssetManager accounts;
        life = accounts.SearchLifeByAccount(account);
        nonDepreciable = accounts.CheckNonDepreciable(account);
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }

    // Every row writes the same boxes, so with several rows the last row's values remain. names[i]
    // matches row i because both loops walk the rows in the same order.
    for (int i = 0; i < unit.size(); ++i) {
        auto text = [&](const char* column) { return unit.text(i, QLatin1String(column)); };
        txtCANum->setText(text("CANum"));
        txtRIVNum->setText(text("RIVNum"));
        txtPONum->setText(text("PONum"));
        txtPropertyNum->setText(text("propNum"));
        txtManufacturer->setText(text("Manufacturer"));
        txtSpecification->setPlainText(text("Specification"));
        setTextIfDate(dtpWarrantyStart, unit.value(i, QStringLiteral("WarrantyBDate")));
        setTextIfDate(dtpWarrantyEnd, unit.value(i, QStringLiteral("WarrantyEDate")));
        txtEmpID->setText(text("EmployeeID"));
        txtEmpIDDesc->setText(names[i].first);
        txtDeptID->setText(text("DepartmentID"));
        txtDeptIDDesc->setText(names[i].second);
        // Each unit is acknowledged singly, so the quantity is 1 whatever the receiving line held.
        txtquantity->setText(QStringLiteral("1"));
        txtUnitCost->setText(amount(unit.value(i, QStringLiteral("UnitCost"))));
        setTextIfDate(dtpDateAcquired, unit.value(i, QStringLiteral("AcqDate")));
        txtRemarks->setPlainText(text("Remarks"));
        txtKeyNum->setText(text("KeyNum"));
        txtInvNum->setText(text("IVNum"));
        txtDRnum->setText(text("DRNum"));
        txtSuppID->setText(text("supplierID"));
        txtSupplier->setText(text("supplierName"));
        txtSalval->setText(numberText(unit.value(i, QStringLiteral("SalvageValue"))));
    }
    // The item code and name come from the list's columns 4 and 3, not from the load, and
    // strItemIDInv keeps the code too.
    txtItemID->setText(gridItem->CellText(row, 4));
    txtItemIDDesc->setText(gridItem->CellText(row, 3));
    strItemIDInv = gridItem->CellText(row, 4);
    // The unit the page shows: the report, order line and receiving line its
    // load read (the list's report when the load found no row), the item the
    // list showed.
    const int shown = unit.size() - 1;
    // With no rows loaded, the report number falls back to the list's column 2, and the order
    // number and receiving sequence are left empty.
    m_loadedUnit = unit.isEmpty()
                       ? asset_posting::UnitAsLoaded{gridItem->CellText(row, 2), QString(), strItemIDInv, QString()}
                       : asset_posting::UnitAsLoaded{unit.text(shown, QStringLiteral("CANum")),
                                                     unit.text(shown, QStringLiteral("PONum")), strItemIDInv,
                                                     unit.text(shown, QStringLiteral("CASequence"))};
    txtAccountID->setText(account);
    txtAccountIDDesc->setText(gridItem->CellText(row, 11));
    txtLife->setText(life);
    // The flag feeds refreshDepreciation and ValidateDetails until another load or item pick
    // changes it.
    isNonDepreciable = nonDepreciable;
    txtMajorID->setText(gridItem->CellText(row, 8));
    txtMajorIDDesc->setText(gridItem->CellText(row, 9));
    // Set again after the row loop, so the quantity reads 1 even when the load found no row.
    txtquantity->setText(QStringLiteral("1"));
    txtRecorNumber->setText(gridItem->CellText(row, 1));
    return true;
}

void frmAssetManagerLookUp::txtCANum_Validate() {
    // Checked only when receiving numbers are required. A number not yet in tbFACAHeader passes
    // silently.
    if (!runtime().gRequireRRNumber) return;
    const QString typed = txtCANum->text();
    const QString number = typed.trimmed();
    try {
        if (connection()
                .query(QStringLiteral("SELECT CANum FROM tbFACAHeader WHERE CANum = :n ORDER BY TransDate DESC LIMIT 1"),
                       {{QStringLiteral(":n"), number}})
                .isEmpty())
            return;
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // The prompt shows the number as typed, while the query used the trimmed form.
    const bool add = ui::question(QStringLiteral("Receiving Number ") + typed +
                                      QStringLiteral(" is already in the file.\r\n\r\nYou want to ADD a new item for "
                                                     "this receiving number?"),
                                  QStringLiteral("NOTIFICATION"));
    // Declining wipes the whole detail page and resets the list grid through ClearDetails.
    if (!add) {
        ClearDetails();
        return;
    }
    RowSet lines;
    clsAssetManager item;
    bool itemFound = false;
    QString accountName, majorName;
    bool accountFound = false, majorFound = false;
    try {
        // Only the first detail line is used. An empty result is reported and leaves the page
        // untouched.
        lines = connection().call(QStringLiteral("spFA_LoadCADetail"), {number});
        if (lines.isEmpty()) {
            ui::message(QStringLiteral("There was a problem loading details of Receiving number: ") + typed +
                            QStringLiteral("."),
                        windowTitle(), ui::Icon::Critical);
            return;
        }
        // The account and major category are looked up only when the item is found. Each
        // description is written below only if its own search succeeded.
        itemFound = item.SearchItem(lines.text(0, QStringLiteral("ItemID")), runtime().gUseInventoryItems);
        if (itemFound) {
            clsAssetManager account;
            clsAssetManager major;
            accountFound = account.SearchAccount(item.Code2);
            accountName = account.Description;
            majorFound = major.SearchMajorCategory(item.Code3);
            majorName = major.Description;
        }
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // Boxes are filled only after every read has succeeded, so a read that throws leaves the page
    // as it was.
    txtCANum->setText(lines.text(0, QStringLiteral("CANum")));
    txtPONum->setText(lines.text(0, QStringLiteral("PONum")));
    setTextIfDate(dtpDateAcquired, lines.value(0, QStringLiteral("DateReceived")));
    // Uses numberText, not the amount formatting LoadReceivedItem applies to the same field.
    txtUnitCost->setText(numberText(lines.value(0, QStringLiteral("UnitCost"))));
    txtquantity->setText(QStringLiteral("1"));
    txtItemID->setText(lines.text(0, QStringLiteral("ItemID")));
    if (itemFound) {
        txtItemIDDesc->setText(item.Description);
        txtAccountID->setText(item.Code2);
        txtMajorID->setText(item.Code3);
        if (accountFound) txtAccountIDDesc->setText(accountName);
        if (majorFound) txtMajorIDDesc->setText(majorName);
    }
    txtItemID->setFocus();
}

// ---- Look-ups of the detail page -----------------------------------------------

void frmAssetManagerLookUp::cmdItem_Click() {
    clsAssetManager picker;
    bool chosen = false;
    try {
        chosen = picker.BrowseItemCode(txtItemID->text().trimmed(), runtime().gUseInventoryItems, QString(), false);
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    if (!chosen) {
        // A cancelled or failed browse clears the item and everything derived from it, then
        // returns focus to the item code.
        for (QLineEdit* box : {txtItemID, txtItemIDDesc, txtAccountIDDesc, txtMajorIDDesc, txtUnitCost, txtLife})
            box->clear();
        txtItemID->setFocus();
        return;
    }
    txtItemID->setText(picker.Code);
    txtItemIDDesc->setText(picker.Description);
    // From the picker's result codes, 4 is read as the account, 5 as the major category, 7 as the
    // unit cost and 3 as the specification.
    txtAccountID->setText(picker.ResultCode4());
    // If one look-up throws, the rest of this block is skipped; boxes already written keep their
    // new values.
    try {
        clsAssetManager account;
        if (account.SearchAccount(picker.ResultCode4())) txtAccountIDDesc->setText(account.Description);
        txtMajorID->setText(picker.ResultCode5());
        clsAssetManager major;
        if (major.SearchMajorCategory(picker.ResultCode5())) txtMajorIDDesc->setText(major.Description);
        txtUnitCost->setText(picker.ResultCode7());
        clsAssetManager life;
        const QString years = life.SearchLifeByAccount(txtAccountID->text());
        txtLife->setText(years);
        // The life in years is also kept in the box's "tag" property.
        txtLife->setProperty("tag", years);
    } catch (const std::exception& e) {
        showError(e);
    }
    // Cleared first so a failed query leaves it empty instead of showing the previous item's
    // manufacturer.
    txtManufacturer->clear();
    try {
        txtManufacturer->setText(
            NullToEmpty(connection().scalar(QStringLiteral("SELECT Manufacturer FROM tbFAMaster WHERE ItemCode = :code"),
                                            {{QStringLiteral(":code"), txtItemID->text()}})));
    } catch (const std::exception& e) {
        ui::message(errorText(e), windowTitle(), ui::Icon::Critical);
    }
    txtSpecification->setPlainText(picker.ResultCode3());
    try {
        clsAssetManager account;
        // If the check throws, isNonDepreciable keeps the previous item's value.
        isNonDepreciable = account.CheckNonDepreciable(txtAccountID->text());
    } catch (const std::exception& e) {
        showError(e);
    }
    // Recomputes the preview from the new cost, life and non-depreciable flag.
    ComputeDepreciation(QString());
    txtEmpID->setFocus();
}

void frmAssetManagerLookUp::cmdEmp_Click() {
    clsAssetManager picker;
    // A chosen employee moves focus to the department; a cancelled browse clears both boxes and
    // stays on the employee.
    if (picker.BrowseEmployee(txtEmpID->text().trimmed())) {
        txtEmpID->setText(picker.Code);
        txtEmpIDDesc->setText(picker.Description);
        txtDeptID->setFocus();
    } else {
        txtEmpID->clear();
        txtEmpIDDesc->clear();
        txtEmpID->setFocus();
    }
}

void frmAssetManagerLookUp::cmdDeptID_Click() {
    clsAssetManager picker;
    // The department's source setting chooses where the browse looks; cancelling clears both
    // boxes.
    if (picker.BrowseDepartmentS(txtDeptID->text().trimmed(), runtime().gDepartmentSource)) {
        txtDeptID->setText(picker.Code);
        txtDeptIDDesc->setText(picker.Description);
        txtSection->setFocus();
    } else {
        txtDeptID->clear();
        txtDeptIDDesc->clear();
        txtDeptID->setFocus();
    }
}

void frmAssetManagerLookUp::cmdSectId_Click() {
    clsAssetManager picker;
    // The browse is filtered by the department in txtDeptID, so the department should be set
    // first. Cancelling clears both boxes but leaves focus where it was.
    if (picker.BrowseSection(txtSection->text().trimmed(), QStringLiteral("0"), txtDeptID->text().trimmed())) {
        txtSection->setText(picker.Code);
        txtSectDesc->setText(picker.Description);
        txtLocation->setFocus();
    } else {
        txtSection->clear();
        txtSectDesc->clear();
    }
}

void frmAssetManagerLookUp::cmdSearchSupplier_Click() {
    clsAssetManager picker;
    // Browses with no filter; the supplier's name goes to the visible box and its code to
    // txtSuppID.
    if (picker.BrowseSupplier(QString(), runtime().gSupplierSource)) {
        txtSupplier->setText(picker.Description);
        txtSuppID->setText(picker.Code);
    } else {
        txtSupplier->clear();
        txtSuppID->clear();
    }
}

void frmAssetManagerLookUp::LookUpAccount() {
    clsAssetManager picker;
    if (picker.BrowseAccountCode(txtAccountID->text().trimmed())) {
        txtAccountID->setText(picker.Code);
        txtAccountIDDesc->setText(picker.Description);
        // The account browse also supplies the life, in Description2.
        txtLife->setText(picker.Description2);
    } else {
        txtAccountID->clear();
        txtAccountIDDesc->clear();
        txtLife->clear();
    }
    // Focus moves on whether or not an account was chosen.
    sendTab();
}

void frmAssetManagerLookUp::cmdPSearchDEpt_Click() {
    clsAssetManager picker;
    // The picker's result is copied whether or not a department was chosen.
    picker.BrowseDepartmentS(txtPDeptID->text().trimmed(), runtime().gDepartmentSource);
    txtPDeptID->setText(picker.Code);
    txtPDEptName->setText(picker.Description);
}

void frmAssetManagerLookUp::cmdSearchPEmp_Click() {
    clsAssetManager picker;
    // As with the department, the employee fields take the picker's values regardless of the
    // browse's outcome.
    picker.BrowseEmployee(txtPEmpID->text().trimmed());
    txtPEmpID->setText(picker.Code);
    txtPEmpName->setText(picker.Description);
}

void frmAssetManagerLookUp::cmdRecipient_Click() {
    clsAssetManager picker;
    // The browse starts from the detail page's employee code, but its result fills the recipient
    // boxes.
    if (picker.BrowseEmployee(txtEmpID->text().trimmed())) {
        txtRecipientID->setText(picker.Code);
        txtRecipient->setText(picker.Description);
    } else {
        txtRecipientID->clear();
        txtRecipient->clear();
    }
}

// ---- Check boxes and page buttons ------------------------------------------------

void frmAssetManagerLookUp::chkRetired_Click() {
    // Unticking resets the amount to "0" and the date to 01/01/1900 and locks both; ClearDetails
    // uses the same two values.
    if (chkRetired->isChecked()) {
        dtpRetired->setEnabled(true);
        txtRetiredAmt->setEnabled(true);
    } else {
        txtRetiredAmt->setText(QStringLiteral("0"));
        txtRetiredAmt->setEnabled(false);
        dtpRetired->setText(QStringLiteral("01/01/1900"));
        dtpRetired->setEnabled(false);
    }
}

void frmAssetManagerLookUp::chkAutoSearch_Click() {
    // Saved as soon as the box changes, as "1" or "0", under the ACKNOWLEDGEMENT/AUTOSEARCH key.
    QSettings settings(QStringLiteral("FIXEDASSET"), QStringLiteral("FIXEDASSET"));
    settings.setValue(QStringLiteral("ACKNOWLEDGEMENT/AUTOSEARCH"),
                      chkAutoSearch->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmAssetManagerLookUp::chkPostedItems_Click() {
    lvwPosted->clear();
    lbSelectedItems->clear();
    // Ticked means reprinting: the button reads Reprint and Save is disabled. Either way the
    // posted and selected lists start empty.
    const bool reprinting = chkPostedItems->isChecked();
    cmdReprint->setText(reprinting ? QStringLiteral("&Reprint") : QStringLiteral("P&rint"));
    cmdSave->setEnabled(!reprinting);
}

void frmAssetManagerLookUp::cmdPostedItems_Click() {
    // Has no effect in PTRANS mode.
    if (action() == QLatin1String("PTRANS")) return;
    SearchPostedItems();
}

void frmAssetManagerLookUp::ResetReceiptEntry() {
    // Resets the receipt date to today and empties the recipient, employee, department and search
    // boxes.
    dtPARDate->setText(datetext::longDate(today()));
    for (QLineEdit* box : {txtRecipientID, txtRecipient, txtPEmpID, txtPEmpName, txtPostedRRnum, txtItemNAme, txtPDeptID,
                           txtPDEptName})
        box->clear();
    txtReason->clear();
    lvwPosted->clear();
    cmdReprint->setText(QStringLiteral("Print"));
    cmdSave->setEnabled(true);
    // Clearing a ticked box runs its click handler, as unticking it by hand does.
    if (chkPostedItems->isChecked()) {
        chkPostedItems->setChecked(false);
        chkPostedItems_Click();
    }
    lbSelectedItems->clear();
}

void frmAssetManagerLookUp::cmdCancel_Click() {
    const QString mode = action();
    // In automatic POST mode Cancel does not close. It hides and disables the detail tab, shows
    // the list tab and puts focus on its first field.
    if (mode == QLatin1String("POST") && !runtime().gManualPostMode) {
        tabAcct->setTabVisible(1, false);
        tabAcct->setTabEnabled(1, false);
        fraDetailsListing->setEnabled(false);
        tabAcct->setTabVisible(0, true);
        tabAcct->setTabEnabled(0, true);
        tabAcct->widget(0)->setEnabled(true);
        tabAcct->setCurrentIndex(0);
        if (QWidget* first = ui::firstField(tabAcct->currentWidget())) first->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only non-POST modes clear the details before closing; a manual POST closes with the page as
    // it stands.
    if (mode != QLatin1String("POST")) ClearDetails();
    close();
}

void frmAssetManagerLookUp::cmdClose_Click() {
    // Resets the list and disables PAR printing before closing.
    InitItemGrid();
    cmdPrintPAR->setEnabled(false);
    if (txtRRNumber->isEnabled() && txtRRNumber->isVisible()) txtRRNumber->setFocus();
    close();
}


// ---- Clearing, preview and validation ----------------------------------------------

void frmAssetManagerLookUp::ClearDetails() {
    // The date boxes are reset to today rather than emptied.
    const QString todayText = datetext::longDate(today());
    for (QLineEdit* box : {txtCANum, txtRIVNum, txtPONum}) box->clear();
    for (MaskedDateBox* box : {dtpWarrantyStart, dtpWarrantyEnd, dtpDateAcquired}) box->setText(todayText);
    txtDeptID->clear();
    txtDeptIDDesc->clear();
    // Shows zero with the same two-decimal grouping the loaded cost uses.
    txtUnitCost->setText(Decimal().format(2, true));
    txtRemarks->clear();
    for (QLineEdit* box : {txtKeyNum, txtItemID, txtItemIDDesc, txtAccountID, txtAccountIDDesc, txtMajorID, txtMajorIDDesc,
                           txtPropertyNum, txtquantity, txtEmpID, txtEmpIDDesc, txtInvNum, txtSupplier, txtPARNum,
                           txtSection, txtSectDesc, txtLocation})
        box->clear();
    // What the next unit must not inherit from the last one: its serial
    // number, supplier, retirement and depreciation figures.
    txtSerialCode->clear();
    txtSuppID->clear();
    chkRetired->setChecked(false);
    dtpRetired->setText(QStringLiteral("01/01/1900"));
    txtRetiredAmt->setText(QStringLiteral("0"));
    for (QLineEdit* box : {txtLifeMonths, txtDateFullyDepre, txtRemLifeMonths, txtMonthlyDep, txtAccumDepre,
                           txtRemainingValue})
        box->clear();
    // Re-enables the detail frame, resets the list grid and forgets the loaded unit, so nothing
    // remains that counts as loaded.
    Frame2->setEnabled(true);
    gridItem->ClearGrid();
    InitItemGrid();
    m_loadedUnit = {};
}

// The text argument is unused; the preview always reports failures here.
void frmAssetManagerLookUp::ComputeDepreciation(const QString&) { refreshDepreciation(true); }

QString frmAssetManagerLookUp::refreshDepreciation(bool report) {
    // Gathers the life, salvage, cost, raw acquisition date, flag and today into
    // computeDepreciation, which does the arithmetic.
    DepreciationInputs in;
    in.life = txtLife->text();
    in.salvage = txtSalval->text();
    in.unitCost = txtUnitCost->text();
    in.dateAcquired = dtpDateAcquired->rawText();
    in.nonDepreciable = isNonDepreciable;
    in.today = today();
    const DepreciationFigures f = computeDepreciation(in);
    // Pairs each preview box with its figure; a figure without a value leaves its box as it was.
    const QList<QPair<QLineEdit*, std::optional<QString>>> boxes = {
        {txtLifeMonths, f.lifeMonths},         {txtDateFullyDepre, f.dateFullyDepreciated},
        {txtRemLifeMonths, f.remainingLifeMonths}, {txtMonthlyDep, f.monthly},
        {txtAccumDepre, f.accumulated},        {txtRemainingValue, f.remainingValue}};
    if (f.skipped) {
        // No figures for this asset: none of an earlier one may stay.
        for (const auto& b : boxes) b.first->clear();
        return {};
    }
    // A salvage value returned by the computation replaces the typed one.
    if (f.salvage) txtSalval->setText(*f.salvage);
    for (const auto& b : boxes)
        if (b.second) b.first->setText(*b.second);
    // With reporting off, an error is only returned, leaving the caller to decide how to show it.
    if (!f.error.isEmpty() && report)
        ui::message(QStringLiteral("I cant display item depreciation details. (") + f.error + QStringLiteral(")"),
                    ui::kAppTitle, ui::Icon::Critical);
    // Empty when the figures were computed or the asset was skipped.
    return f.error;
}

bool frmAssetManagerLookUp::ValidateDetails() {
    // Copies the page into an AcknowledgementEntry and hands it to validateAcknowledgement. The
    // property-number check is passed as a callback, so the database is queried only if the
    // validator calls it.
    AcknowledgementEntry e;
    e.action = action();
    e.itemId = txtItemID->text();
    e.deptId = txtDeptID->text();
    e.empId = txtEmpID->text();
    e.life = txtLife->text();
    e.accountId = txtAccountID->text();
    e.accountName = txtAccountIDDesc->text();
    e.propertyNumber = txtPropertyNum->text();
    e.unitCost = txtUnitCost->text();
    e.dateAcquired = dtpDateAcquired->rawText();
    // Open to the clerk in manual posting alone; otherwise the receiving
    // report's (or, editing, the posted asset's).
    e.dateAcquiredTyped = dtpDateAcquired->isEnabled();
    e.warrantyStart = dtpWarrantyStart->rawText();
    e.warrantyEnd = dtpWarrantyEnd->rawText();
    e.retirementDate = dtpRetired->rawText();
    e.retired = chkRetired->isChecked();
    e.receivingNumber = txtCANum->text();
    e.salvage = txtSalval->text();
    e.recordNumber = txtRecorNumber->text();
    e.nonDepreciable = isNonDepreciable;
    e.requireReceivingNumber = runtime().gRequireRRNumber;
    std::optional<ValidationFailure> failure;
    try {
        failure = validateAcknowledgement(e, [&] {
            return asset_register::propertyNumberTaken(connection(), e.propertyNumber, e.recordNumber);
        });
    } catch (const std::exception& ex) {
        showError(ex);
        return false;
    }
    if (!failure) return true;
    // A failure with a Named title uses its own title; any other uses the window's title.
    const QString title =
        failure->titleKind == ValidationFailure::Title::Named ? failure->title : windowTitle();
    ui::message(failure->message, title, failure->icon);
    // The failure names the widget to focus by object name; a name with no matching child leaves
    // focus where it is.
    if (!failure->focus.isEmpty())
        if (auto* w = findChild<QWidget*>(failure->focus)) w->setFocus();
    return false;
}

}  // namespace fa
