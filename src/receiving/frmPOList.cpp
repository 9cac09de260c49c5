/*
 * Lets the user pick one purchase order line for the receiving entry window in m_entryWindow. A
 * search runs a parameterised query over order lines whose order is posted, that are not yet on a
 * CA, and whose order is of type 1. The query also filters by free-goods mode, supplier, PO and PR
 * number and date range, and the result is written into gridPO followed by one blank row. Free
 * lines are then coloured, and lines already in the entry window's grid for the same order are
 * marked as added. Select or a double-click checks the marker, the added flag and the one-order
 * rule, copies the row into the entry window and accepts the dialog.
 */
#include "receiving/frmPOList.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHash>
#include <QSet>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingPickers_p.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmcadetail.h"
#include "services/WindowParts.h"

namespace fa {

REGISTER_WINDOW(frmPOList);

using namespace receiving_pickers;

namespace {

// Header text for each grid column, separated by '|'. The first entry is blank.
const QString kFormat = QStringLiteral(
    " |^SupplierID |^Supplier |^PO # |^PO Date |^PO Sequence |^Item Code |^Item Description |^UomID |^UOM |^Qty "
    "|^Unit Cost |^PRS # |^PRS Date |^PRS Sequence |^Requisitioner ID |^Requisitioner |^Requesting Dept ID. "
    "|^Requesting Dept. |^IsFree |^IsAdded|^IsDiscount|^RR Type|^Specs |^ItemDiscount|^IsWithVat |^Warranty");
// The legend built in buildLayout pairs this colour with "Free Item" and kAddedColour with "Added
// in CA List", so both must stay in step with it.
const QColor kFreeColour(0xC0, 0xFF, 0xC0);
const QColor kAddedColour(0xFF, 0xFF, 0xC0);

using parts::named;

// The shared SELECT and joins. sp_POList appends the WHERE and ORDER BY. Every join is LEFT, so an
// order line without a header, item, supplier or requisitioner still appears, with the COALESCE
// fallbacks in its text columns. The requisitioner's name is built as "Last, First M" when there
// is a middle name, and "Last, First" otherwise.
const QString kListColumns = QStringLiteral(
    "SELECT D.IsFree AS IsFree, D.PONum AS PONum, H.PODate AS PODate, D.POSequence AS POSequence, "
    "COALESCE(R.RIVNum, '') AS RIVNum, R.RIVDate AS RIVDate, COALESCE(D.RIVSequence, '') AS RIVSequence, "
    "D.ItemID AS ItemID, "
    "CASE WHEN D.IsFree = 1 THEN '(FREE) ' || COALESCE(I.Item, '') ELSE COALESCE(I.Item, '') END AS ItemName, "
    "D.Quantity AS Quantity, D.UnitCost AS UnitCost, D.Discount AS ItemDiscount, "
    "COALESCE(H.Discount, 0) AS Discount, COALESCE(R.RequisitionerID, '') AS RequisitionerID, "
    "CASE WHEN COALESCE(M.MiddleName, '') = '' THEN COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') "
    "ELSE COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || SUBSTR(COALESCE(M.MiddleName, ''), 1, 1) "
    "END AS Requisitioner, "
    "FD.Code AS DepartmentID, COALESCE(FD.Description, '') AS Department, COALESCE(H.SupplierID, '') AS SupplierID, "
    "COALESCE(S.SupplierName, '') AS SupplierName, I.ItemType AS RRtype, D.Specification AS Specification, "
    "COALESCE(H.IsVAT, '0') AS IsWithVAT, COALESCE(D.LaborCost, 0) AS LaborCost, "
    "COALESCE(H.Warranty, '') AS Warranty "
    "FROM tbFAPODetail D "
    "LEFT JOIN tbFAPOHeader H ON D.PONum = H.PONum "
    "LEFT JOIN tbFARIVHeader R ON D.RIVNum = R.RIVNum "
    "LEFT JOIN vw_department FD ON D.DepartmentID = FD.Code "
    "LEFT JOIN tbFAMaster I ON D.ItemID = I.ItemCode "
    "LEFT JOIN vw_supplier S ON H.SupplierID = S.SupplierID "
    "LEFT JOIN (SELECT EmpNum, FirstName, LastName, MiddleName FROM vw_emp "
    "GROUP BY EmpNum, FirstName, LastName, MiddleName) M ON R.RequisitionerID = M.EmpNum ");

}  // namespace

// The widgets are built here. The grid is filled only on the first show, through showEvent.
frmPOList::frmPOList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPOList"));
    buildLayout();
    installBackquoteRule(this);
}

// Null when there is no entry window or it is not a frmcadetail. Every caller below checks for
// this.
frmcadetail* frmPOList::entry() const { return qobject_cast<frmcadetail*>(m_entryWindow); }

void frmPOList::buildLayout() {
    // The help button is removed and the dialog is hinted as fixed-size. setFixedSize below then
    // pins the size.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    QFont windowFont(QStringLiteral("Segoe UI"));
    windowFont.setPointSizeF(9.75);
    setFont(windowFont);
    frameButtons = headingBand(QStringLiteral("List of Posted Purchase Orders"), QStringLiteral("Segoe UI"));

    Frame3 = named(new QGroupBox(QStringLiteral("Search Menu")), "Frame3");
    txtPoNumber = named(new QLineEdit, "txtPoNumber");
    txtRIVNum = named(new QLineEdit, "txtRIVNum");
    DTPicker1 = parts::dateBox("DTPicker1");
    DTPicker2 = parts::dateBox("DTPicker2");
    cpvButton1 = named(new QPushButton(QStringLiteral("&Search")), "cpvButton1");
    // As the default button, Search runs when Enter is pressed in the number boxes. Select and
    // Close have autoDefault turned off so they cannot take Enter over.
    cpvButton1->setDefault(true);
    auto* s = new QGridLayout(Frame3);
    s->addWidget(new QLabel(QStringLiteral("PO #:")), 0, 0);
    s->addWidget(txtPoNumber, 0, 1);
    s->addWidget(new QLabel(QStringLiteral("PR #:")), 0, 2);
    s->addWidget(txtRIVNum, 0, 3);
    s->addWidget(new QLabel(QStringLiteral("Date Range")), 1, 0);
    s->addWidget(DTPicker1, 1, 1);
    s->addWidget(DTPicker2, 1, 3);
    s->addWidget(cpvButton1, 0, 4, 2, 1);

    fraRequestLegend = named(new QGroupBox(QStringLiteral("Legend")), "fraRequestLegend");
    auto* lg = new QGridLayout(fraRequestLegend);
    lg->addWidget(parts::colourSwatch(kAddedColour), 0, 0);
    lg->addWidget(new QLabel(QStringLiteral("Added in CA List")), 0, 1);
    lg->addWidget(parts::colourSwatch(kFreeColour), 1, 0);
    lg->addWidget(new QLabel(QStringLiteral("Free Item")), 1, 1);
    for (QGroupBox* box : {Frame3, fraRequestLegend}) {
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
    }

    gridPO = named(new ui::EntryGrid, "gridPO");
    cmdAdd = named(new QPushButton(QStringLiteral("S&elect")), "cmdAdd");
    cmdClose = named(new QPushButton(QStringLiteral("&Close")), "cmdClose");
    for (QPushButton* b : {cmdAdd, cmdClose}) b->setAutoDefault(false);

    // The search frame and the legend stand side by side, centred together;
    // the list takes the rest, the buttons under it.
    auto* search = new QHBoxLayout;
    search->addStretch(1);
    search->addWidget(Frame3);
    search->addWidget(fraRequestLegend);
    search->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frameButtons);
    layout->addLayout(search);
    layout->addWidget(gridPO, 1);
    layout->addLayout(buttons);
    // The size is 677×586 unless the layout's size hint needs more in either direction.
    setFixedSize(QSize(677, 586).expandedTo(sizeHint()));

    connect(cpvButton1, &QPushButton::clicked, this, [this] {
        // LoadPOList catches std::exception itself, so the cursor is restored after a failed query
        // too.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        LoadPOList();
        QApplication::restoreOverrideCursor();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &frmPOList::cmdAdd_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPOList::cmdClose_Click);
    connect(gridPO, &ui::EntryGrid::RowEditRequest, this, &frmPOList::gridPO_DblClick);
    // A right-click on the list removes the select marker from the ColSelect column.
    parts::rightClickUnmarks(gridPO, ColSelect);
}

void frmPOList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Form_Load runs on the first show only. Later shows keep the last search and its dates.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void frmPOList::Form_Load() {
    CenterFormTop(this);
    InitGrid();
    const QDate today = datetext::parseDate(runtime().gServerDate);
    // Both dates start at the server's date. If gServerDate does not parse, they use the local
    // date instead.
    for (QDateEdit* d : {DTPicker1, DTPicker2}) d->setDate(today.isValid() ? today : QDate::currentDate());
    LoadPOList();
}

void frmPOList::InitGrid() {
    gridPO->ClearGrid();
    gridPO->setRows(2);
    gridPO->setCols(ColumnCount);
    parts::listGridHeader(gridPO, kFormat, ColumnCount);
    // One width per column. The array is sized ColumnCount, so adding a column needs a width here.
    const int widths[ColumnCount] = {500, 1000, 3500, 1700, 0, 1000, 1000, 3500, 0, 0, 500, 1000, 1000, 0,
                                     0,   0,    0,    0,    2500, 0, 0,  0,    0,    3500, 0, 0, 0, 1000};
    for (int c = 0; c < ColumnCount; ++c) gridPO->setColWidth(c, widths[c]);
    for (int c : {ColSupplier, ColPONum, ColItemCode, ColItem, ColUom, ColRequisitionerID, ColRequisitioner, ColDept,
                  ColSpecs})
        gridPO->setColAlignment(c, 1);
    for (int c : {ColPODate, ColQty, ColPRSNum, ColPRSDate}) gridPO->setColAlignment(c, 4);
    gridPO->setColAlignment(ColUnitCost, 7);
}

frmPOList::Statement frmPOList::sp_POList(const QString& prNumber, const QString& poNumber, const QDate& first,
                                          const QDate& last) const {
    Statement st;
    // Only orders with POStatus '3' are listed. A supplier condition is added only when
    // m_supplierID is set.
    QString where = QStringLiteral("WHERE H.POStatus = '3'");
    if (!m_supplierID.isEmpty()) {
        where += QStringLiteral(" AND H.SupplierID = :supplier");
        st.params.append({QStringLiteral(":supplier"), m_supplierID});
    }
    where += QStringLiteral(" AND D.IsFree = :free AND D.IsWithCA <> 1 AND COALESCE(H.POType, '1') = '1'");
    // Free mode lists only free lines, and every other mode only paid ones. The two are never
    // mixed.
    st.params.append({QStringLiteral(":free"), strSearchPOType == QLatin1String("FREE GOODS") ? 1 : 0});
    // An empty box drops its condition; a typed number matches exactly.
    if (!poNumber.isEmpty()) {
        where += QStringLiteral(" AND D.PONum = :po");
        st.params.append({QStringLiteral(":po"), poNumber});
    }
    if (!prNumber.isEmpty()) {
        where += QStringLiteral(" AND D.RIVNum = :pr");
        st.params.append({QStringLiteral(":pr"), prNumber});
    }
    where += QStringLiteral(" AND H.PODate >= :from AND H.PODate < :next");
    st.params.append({QStringLiteral(":from"), datetext::toStored(first)});
    st.params.append({QStringLiteral(":next"), datetext::nextDayStored(last)});
    st.sql = kListColumns + where + QStringLiteral(" ORDER BY H.PODate DESC");
    return st;
}

void frmPOList::LoadPOList() {
    try {
        const Statement st = sp_POList(txtRIVNum->text(), txtPoNumber->text(), DTPicker1->date(), DTPicker2->date());
        const RowSet lines = connection().query(st.sql, st.params);
        // For an empty result, the grid is reset to its two rows and row 0's cells are blanked.
        if (lines.isEmpty()) {
            InitGrid();
            for (int c = 0; c < ColumnCount; ++c) gridPO->setCellText(0, c, QString());
        } else {
            InitGrid();
            // Columns are looked up by alias once, so the loop does not depend on the SELECT's
            // column order.
            const auto col = [&lines](const char* name) { return lines.columnIndex(QString::fromLatin1(name)); };
            const int cFree = col("IsFree"), cPO = col("PONum"), cPODate = col("PODate"), cSeq = col("POSequence"),
                      cRIV = col("RIVNum"), cRIVDate = col("RIVDate"), cRIVSeq = col("RIVSequence"),
                      cItemID = col("ItemID"), cItem = col("ItemName"), cQty = col("Quantity"),
                      cCost = col("UnitCost"), cItemDisc = col("ItemDiscount"), cDisc = col("Discount"),
                      cReqID = col("RequisitionerID"), cReq = col("Requisitioner"), cDeptID = col("DepartmentID"),
                      cDept = col("Department"), cSupID = col("SupplierID"), cSup = col("SupplierName"),
                      cType = col("RRtype"), cSpec = col("Specification"), cVat = col("IsWithVAT"),
                      cLabor = col("LaborCost"), cWarranty = col("Warranty");
            // Dates and amounts repeat down a list: each text is worked out once.
            QHash<QString, QString> dates, amounts, wholes;
            const auto date = [&dates](const QString& stored) {
                auto it = dates.constFind(stored);
                if (it == dates.constEnd()) it = dates.insert(stored, listDate(stored));
                return *it;
            };
            const auto grouped = [&amounts](const QVariant& value, int scale) {
                // The scale goes into the key, so the same stored value is cached apart for cost
                // (scale 4) and labour (scale 2). Example: "4" + "12.5" gives the key "412.5".
                const QString key = QString::number(scale) + value.toString();
                auto it = amounts.constFind(key);
                if (it == amounts.constEnd()) it = amounts.insert(key, Decimal::fromDatabase(value, scale).format(2, true));
                return *it;
            };
            const auto whole = [&wholes](const QVariant& value) {
                const QString key = value.toString();
                auto it = wholes.constFind(key);
                if (it == wholes.constEnd())
                    it = wholes.insert(key, receiving::wholePart(Decimal::fromDatabase(value, 2).format(2, false)));
                return *it;
            };
            QVector<QStringList> rows;
            rows.reserve(lines.size() + 1);
            for (int i = 0; i < lines.size(); ++i) {
                QStringList row(ColumnCount);
                row[ColSupplierID] = lines.text(i, cSupID);
                row[ColSupplier] = lines.text(i, cSup);
                row[ColPONum] = lines.text(i, cPO);
                row[ColPODate] = date(lines.text(i, cPODate));
                row[ColPOSequence] = lines.text(i, cSeq);
                row[ColItemCode] = lines.text(i, cItemID);
                row[ColItem] = lines.text(i, cItem);
                row[ColQty] = whole(lines.value(i, cQty));
                row[ColUnitCost] = grouped(lines.value(i, cCost), 4);
                row[ColPRSNum] = lines.text(i, cRIV);
                row[ColPRSDate] = date(lines.text(i, cRIVDate));
                row[ColPRSSequence] = lines.text(i, cRIVSeq);
                row[ColRequisitionerID] = lines.text(i, cReqID);
                row[ColRequisitioner] = lines.text(i, cReq);
                row[ColDeptID] = lines.text(i, cDeptID);
                row[ColDept] = lines.text(i, cDept);
                // ColIsFree holds just "1" or "0", as ColourFreeLines tests. ColIsAdded starts at
                // "0" until MarkAddedLines sets it.
                row[ColIsFree] = flagSet(lines.text(i, cFree)) ? QStringLiteral("1") : QStringLiteral("0");
                row[ColIsAdded] = QStringLiteral("0");
                row[ColIsDiscount] = lines.text(i, cDisc);
                row[ColRRType] = lines.text(i, cType);
                row[ColSpecs] = lines.text(i, cSpec);
                row[ColItemDiscount] = lines.text(i, cItemDisc);
                row[ColIsWithVat] = lines.text(i, cVat);
                row[ColLaborCost] = grouped(lines.value(i, cLabor), 2);
                row[ColWarranty] = lines.text(i, cWarranty);
                rows.append(row);
            }
            // The trailing blank row is kept after the data. cmdAdd_Click counts it when it tests
            // Rows() <= 2 for an empty list.
            rows.append(QStringList(ColumnCount));
            gridPO->gridModel()->replaceDataRows(rows);
        }
        // Both run after every load, empty ones included, because reloading replaces the rows and
        // drops earlier colours and marks.
        ColourFreeLines();
        MarkAddedLines();
    } catch (const std::exception& e) {
        ui::critical(QStringLiteral("Unable to show PO. ") + errorText(e), ui::kAppTitle, this);
    }
}

void frmPOList::ColourFreeLines() {
    // Row 0 is skipped. Colouring starts at column 1, so column 0 keeps its own background.
    for (int r = 1; r < gridPO->Rows(); ++r) {
        if (gridPO->CellText(r, ColIsFree) != QLatin1String("1")) continue;
        for (int c = 1; c < ColumnCount; ++c) gridPO->setCellBackground(r, c, kFreeColour);
    }
}

// True only when the entry window's header holds the same order number and its grid has a line
// with this order sequence.
bool frmPOList::IsInReceivingGrid(const QString& poSequence, const QString& poNumber) const {
    const frmcadetail* w = entry();
    if (!w || poNumber != w->txtPONum->text().trimmed()) return false;
    for (int r = 1; r < w->gridCA->Rows(); ++r)
        if (w->gridCA->CellText(r, frmcadetail::colPOSequence) == poSequence) return true;
    return false;
}

void frmPOList::MarkAddedLines() {
    const frmcadetail* w = entry();
    if (!w) return;
    // The receiving grid's order line keys, while its header names an order.
    const QString held = w->txtPONum->text().trimmed();
    QSet<QString> added;
    for (int r = 1; r < w->gridCA->Rows(); ++r) added.insert(w->gridCA->CellText(r, frmcadetail::colPOSequence));
    for (int r = 1; r < gridPO->Rows(); ++r) {
        const QString po = gridPO->CellText(r, ColPONum).trimmed();
        if (po.isEmpty() || po != held || !added.contains(gridPO->CellText(r, ColPOSequence))) continue;
        parts::markTaken(gridPO, r, ColIsAdded, kAddedColour, ColumnCount);
        // The current row moves to each marked row in turn, so it ends on the last marked one.
        gridPO->setRow(r);
    }
}

void frmPOList::ClearMarks() {
    parts::clearMarkers(gridPO, ColSelect);
}

// One report takes lines of a single order. Any order passes while the entry window has no order
// number, or there is no entry window.
bool frmPOList::IsSamePOAsReceiving(const QString& poNumber) const {
    const frmcadetail* w = entry();
    const QString held = w ? w->txtPONum->text().trimmed() : QString();
    return held.isEmpty() || poNumber == held;
}

void frmPOList::gridPO_DblClick() {
    ClearMarks();
    const int r = gridPO->Row();
    // The header row and the blank trailing row are ignored, because the trailing row has no order
    // number.
    if (r < 1 || gridPO->CellText(r, ColPONum).trimmed().isEmpty()) return;
    // Marks are cleared first, so only the double-clicked row carries the marker that cmdAdd_Click
    // checks.
    gridPO->setCellText(r, ColSelect, kMarker);
    cmdAdd_Click();
}

void frmPOList::cmdAdd_Click() {
    const int r = gridPO->Row();
    // Rows() <= 2 means only the header and the blank trailing row, so the list has no data. The
    // current row must also carry the select marker.
    if (gridPO->Rows() <= 2 || r < 1 || gridPO->CellText(r, ColSelect).trimmed().isEmpty()) {
        ui::warning(QStringLiteral("No PO to add."), kMessage, this);
        return;
    }
    if (gridPO->CellText(r, ColIsAdded) == QLatin1String("1")) {
        ui::information(QStringLiteral("Item already added"), kMessage, this);
        return;
    }
    if (!IsSamePOAsReceiving(gridPO->CellText(r, ColPONum))) {
        // The marker is cleared so that another row has to be chosen.
        ui::critical(kSecondOrder, QStringLiteral("Error Description"), this);
        ClearMarks();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PassValue_POList();
    Valid = true;
    QApplication::restoreOverrideCursor();
}

void frmPOList::cmdClose_Click() {
    // Valid tells the caller whether a line was taken. Close sets it false before rejecting.
    Valid = false;
    reject();
}

bool frmPOList::PassValue_POList() {
    frmcadetail* w = entry();
    const int r = gridPO->Row();
    auto cell = [this, r](int c) { return gridPO->CellText(r, c); };
    // Fields are copied only when the row's supplier matches the entry window's, or the entry
    // window has no supplier yet. The dialog is accepted either way, and the return value says
    // whether anything was copied.
    const bool sameSupplier = w && (cell(ColSupplierID) == w->txtSupplierID->text() ||
                                    w->txtSupplierID->text().trimmed().isEmpty());
    if (sameSupplier) {
        w->txtPONum->setText(cell(ColPONum));
        w->txtSupplierID->setText(cell(ColSupplierID));
        w->txtSupplier->setText(cell(ColSupplier));
        w->PODate = cell(ColPODate);
        w->POSequence = cell(ColPOSequence);
        w->RIVNum = cell(ColPRSNum);
        w->RIVSequence = cell(ColPRSSequence);
        w->txtItemCode->setText(cell(ColItemCode));
        w->txtItem->setText(cell(ColItem));
        w->isWithVat = flagSet(cell(ColIsWithVat));
        w->txtLaborCost->setText(cell(ColLaborCost));
        w->txtWarranty->setPlainText(cell(ColWarranty));
        // The quantity is cut to its whole part again, since the cell already holds it as
        // formatted text.
        w->txtQuantity->setText(receiving::wholePart(cell(ColQty)));
        w->txtUnitCost->setText(cell(ColUnitCost));
        w->txtReqID->setText(cell(ColRequisitionerID));
        w->txtReq->setText(cell(ColRequisitioner));
        w->txtReqDeptID->setText(cell(ColDeptID));
        w->txtReqDept->setText(cell(ColDept));
        w->rtfItemDesc->setPlainText(cell(ColSpecs));
        w->txtItemDiscount->setText(cell(ColItemDiscount));
        const QString type = cell(ColRRType).trimmed();
        // An empty item type, "1" or "0" selects optMode[1]. Any other type selects optMode[2].
        const bool regular = type.isEmpty() || type == QLatin1String("1") || type == QLatin1String("0");
        w->optMode[regular ? 1 : 2]->setChecked(true);
    }
    accept();
    return sameSupplier;
}

}  // namespace fa
