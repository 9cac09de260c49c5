// Loading a stored receiving report into the entry window, and the
// job-order branch of the order button.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "core/RuntimeState.h"
#include "database/procedures/OrderReceipts.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmcadetail.h"
#include "services/clsAssetManager.h"

namespace fa {

using namespace receiving;

namespace {

// A stored date shown in a date picker; a NULL or unreadable one leaves the
// picker as it is.
void showDate(QDateEdit* picker, const QVariant& stored) {
    if (stored.isNull()) return;
    // Trimmed before parsing so padded stored text still reads as a date.
    const QDate date = datetext::parseDate(stored.toString().trimmed());
    if (date.isValid()) picker->setDate(date);
}

// A stored number as the boxes show it: plain, no grouping; NULL shows 0.
QString plainAmount(const QVariant& stored) { return plainNumber(Decimal::fromDatabase(stored, 4)); }

// A stored whole quantity as text ("3"); 0 for NULL.
Decimal quantityOf(const QVariant& stored) { return Decimal::fromDatabase(stored, 2); }

}  // namespace

void frmcadetail::SelectTransTypeByCode(int code) {
    // Items are matched by their integer data, not their position; when no item matches, the first
    // entry is selected.
    int index = 0;
    for (int i = 0; i < comboTrans->count(); ++i)
        if (comboTrans->itemData(i).toInt() == code) {
            index = i;
            break;
        }
    comboTrans->setCurrentIndex(index);
}

void frmcadetail::SelectDeliveryStatusByID(int id) {
    // Status IDs are held as text, so each is trimmed before conversion; an empty box is left
    // alone, and when nothing matches, the first entry is selected.
    int index = 0;
    for (int i = 0; i < cboDeliveryStatus->count(); ++i)
        if (cboDeliveryStatus->itemData(i).toString().trimmed().toInt() == id) {
            index = i;
            break;
        }
    if (cboDeliveryStatus->count() > 0) cboDeliveryStatus->setCurrentIndex(index);
}

bool frmcadetail::LoadCAHeaderDetails(const StoredReport& report) {
    const RowSet& rows = report.header;
    // Without a header row nothing is written and the caller learns that no such report exists;
    // every field is read from row 0.
    if (rows.isEmpty()) return false;
    auto text = [&rows](const char* column) { return rows.text(0, QString::fromLatin1(column)); };
    auto value = [&rows](const char* column) { return rows.value(0, QString::fromLatin1(column)); };

    txtCANum->setText(text("CANum"));
    showDate(dtCADate, value("CADate"));
    txtIVNum[0]->setText(text("IVNum"));
    showDate(dtIVDate, value("IVDate"));
    txtDRnum->setText(text("DRNum"));
    showDate(dtDRDate, value("DRDate"));
    txtPONum->setText(text("PONum"));
    showDate(dtPODate, value("PODate"));
    SelectDeliveryStatusByID(text("DeliveryStatusID").trimmed().toInt());
    txtRemark->setText(text("Remarks"));
    showDate(dtWarrantyBDate, value("WarrantyBDate"));
    showDate(dtWarrantyEDate, value("WarrantyEDate"));
    txtWarranty->setPlainText(text("Warranty"));
    showDate(dtDateReceived, value("DateReceived"));
    txtDiscount->setText(plainAmount(value("Discount")));
    txtDiscPerc->setText(plainAmount(value("Discperc")));
    txtFixedDisc->setText(plainAmount(value("FixedDiscount")));
    // A zero percentage shows the discount as 0.00 whatever amount was stored, e.g. a stored
    // Discount of 50 with Discperc 0 shows 0.00.
    if (numberOf(txtDiscPerc->text()).isZero()) txtDiscount->setText(QStringLiteral("0.00"));
    txtVAT->setText(plainAmount(value("VAT")));
    txtVATPerc->setText(plainAmount(value("VATPerc")));
    txtNetCost->setText(plainAmount(value("NetCost")));
    txtSupplierID->setText(text("supplierID"));
    TXTerfnum->setText(text("ERFNum"));
    clsAssetManager am;
    // An unknown supplier ID leaves the name blank rather than keeping the previous one.
    txtSupplier->setText(am.SearchSupplier(txtSupplierID->text().trimmed()) ? am.Description : QString());

    // The further invoice numbers of the delivery, which the save stores
    // with the first: a save of the loaded report keeps them.
    const RowSet& invoices = report.invoices;
    int box = 1;
    bool firstSeen = false;
    // Boxes 1 to 5 are filled in row order, and only the first row equal to the header's invoice
    // is skipped; e.g. header A with rows A, B, A fills B then A, and any rows after the fifth box
    // are ignored.
    for (int r = 0; r < invoices.size() && box < 6; ++r) {
        const QString invoice = invoices.text(r, 0);
        if (!firstSeen && invoice.trimmed() == txtIVNum[0]->text().trimmed()) {
            firstSeen = true;
            continue;
        }
        txtIVNum[box++]->setText(invoice);
    }

    const bool manual = text("isManual").trimmed() == QLatin1String("1");
    chkIsManual->setChecked(manual);
    // A manual report disables both order buttons; otherwise only the PO button is enabled, and BO
    // keeps its current state.
    if (manual) {
        cmdPO->setEnabled(false);
        cmdBO->setEnabled(false);
    } else {
        cmdPO->setEnabled(true);
    }
    return true;
}

void frmcadetail::LoadCADetails(const RowSet& rows) {
    if (!rows.isEmpty()) {
        // The grid gets one row per stored line plus the header and the blank entry row; grid row
        // i holds data row i − 1.
        gridCA->setRows(int(rows.size()) + 2);
        clsAssetManager am;
        for (int i = 1; i <= rows.size(); ++i) {
            const int r = i - 1;
            auto text = [&rows, r](const char* column) { return rows.text(r, QString::fromLatin1(column)); };
            auto put = [this, i](int col, const QString& t) { gridCA->setCellText(i, col, t); };
            const Decimal received = quantityOf(rows.value(r, QStringLiteral("Quantity")));
            const Decimal backOrder = quantityOf(rows.value(r, QStringLiteral("BackOrder")));
            put(colRRSequence, text("CASequence"));
            put(colPOSequence, text("POSequence"));
            put(colPRSNum, text("RIVNum"));
            put(colPRSSequence, text("RIVSequence"));
            // What was ordered is what this report received plus what it
            // left outstanding.
            put(colQtyOrdered, plainNumber(received + backOrder));
            put(colUnitCost, Decimal::fromDatabase(rows.value(r, QStringLiteral("UnitCost")), 4).format(4, true));
            // Each line reselects the transaction type, so the last line's class is the one left
            // selected.
            SelectTransTypeByCode(text("CAClass").trimmed().toInt());
            put(colIsFree, text("isFree"));
            put(colQtyReceived, plainNumber(received));
            put(colBackOrder, plainNumber(backOrder));
            put(colIsEdited, QStringLiteral("0"));
            put(colRequisitioner, text("EmpID").trimmed());
            put(colDepartment, text("DeptId").trimmed());
            const QString type = text("RRtype").trimmed();
            // A blank line type is read as a fixed-asset line, matching followItemType's default.
            put(colLineType, type.isEmpty() ? kLineFixedAsset : type);
            put(colSpecifications, text("specs"));
            frameButtons->setEnabled(false);
            put(colItemCode, text("ItemID"));
            put(colUomID, text("UomID"));
            put(colManual, text("isManual"));
            put(colPONum, text("PONum"));
            // The labor-cost box and the item button are set line by line, so the last line
            // decides the final state.
            if (type == kLineJobOrder) {
                txtLaborCost->setEnabled(true);
                cmdItem->setVisible(true);
                put(colPropertyNumber, text("propNum").trimmed());
                put(colERFNum, text("ERFNum").trimmed());
            } else {
                txtLaborCost->setEnabled(false);
            }
            // The description comes from the item master, not the stored line, and is blank when
            // the item is not found.
            put(colItemDescription,
                am.SearchItem(text("ItemID").trimmed(), runtime().gUseInventoryItems) ? am.Description : QString());
            put(colLaborCost, plainAmount(rows.value(r, QStringLiteral("TempLaborCost"))));
        }
        // Two decimals cut, not rounded, from the four-decimal gross.
        const QString gross = Compute_TotalCost().round(4).format(4, true);
        // For example, a gross formatted as 10.5678 is shown as 10.56.
        txtTotalCost->setText(gross.left(gross.size() - 2));
    }
    // The check compares the combo's index, not its item data, against JobOrder; outside job
    // orders, isManualJO is left unchanged.
    if (comboTrans->currentIndex() == JobOrder) {
        isJobOrder = true;
        isManualJO = chkIsManual->isChecked();
    } else {
        isJobOrder = false;
    }
    // A saved report reads as one being entered: a job order's lines under
    // the job order's captions.
    if (transTypeCode() != NoTransType) showOrderCaptions();
}

void frmcadetail::TellLineReceivedElsewhere() {
    const QString why = order_receipts::receivedOnAnotherReport(connection(), m_CANum);
    // An empty answer means no line was received elsewhere, and no message is shown.
    if (!why.isEmpty()) ui::information(why, QStringLiteral("Message"), this);
}

// ---- Job orders ----------------------------------------------------------------------

bool frmcadetail::pickJobOrder() {
    clsAssetManager am;
    const QString typed = txtPONum->text().trimmed();
    // A cancelled browse is not an error and returns true, and the panel stays as it was.
    if (!am.BrowsePostedJO(typed)) return true;
    // A job order other than the one named in the box is refused.
    if (!typed.isEmpty() && am.Code.trimmed() != typed) {
        // The application's override cursor is lifted before each message box.
        QApplication::restoreOverrideCursor();
        ui::information(QStringLiteral("Selected Item does not belong to this Job Order No. '") + typed +
                            QLatin1Char('\''),
                        ui::kAppTitle, this);
        return false;
    }
    // The chosen job order's Code3 is compared with the item codes already in the grid.
    if (IsItemInList(am.Code3)) {
        QApplication::restoreOverrideCursor();
        ui::information(QStringLiteral("Selected Item already in the list"), ui::kAppTitle, this);
        return false;
    }
    // One client name loads the petty job order by its record number; every other client loads
    // through the stored procedure, with Code3 as the second key for one client and Code2 for the
    // rest.
    const QString site = runtime().gClientName;
    if (site == QLatin1String("FYRO"))
        LoadPettyJobOrder(am.Code.trimmed());
    else
        LoadJO_Data(am.Code, site == QLatin1String("TAPEW") ? am.Code3 : am.Code2);
    // The line is in the panel: Enter goes on to add it, as after a
    // purchase-order pick, instead of opening the list again.
    cmdAdd->setFocus();
    return true;
}

void frmcadetail::LoadJO_Data(const QString& firstKey, const QString& secondKey) {
    const RowSet rows =
        connection().call(QStringLiteral("spFA_LoadJO_Data"), {firstKey.trimmed(), secondKey.trimmed()});
    // The procedure's first row fills the panel; with no row nothing changes.
    if (rows.isEmpty()) return;
    auto text = [&rows](const char* column) { return rows.text(0, QString::fromLatin1(column)); };
    strPropNumFromRepair = text("propNum");
    txtPONum->setText(text("PONum"));
    PurchaseOrderNumber = text("PONum");
    txtSupplierID->setText(text("supplierID"));
    txtSupplier->setText(text("supplierName"));
    POSequence = text("POSequence");
    // Job-order lines carry no PRS, so any number left by an earlier pick is cleared.
    RIVNum.clear();
    RIVSequence.clear();
    txtItemCode->setText(text("ItemID"));
    txtItem->setText(text("ItemName"));
    TXTerfnum->setText(text("Serial"));
    txtQuantity->setText(plainAmount(rows.value(0, QStringLiteral("Quantity"))));
    txtUnitCost->setText(plainAmount(rows.value(0, QStringLiteral("UnitCost"))));
    txtLaborCost->setText(plainAmount(rows.value(0, QStringLiteral("Laborcost"))));
    txtReqID->setText(text("RequisitionerID"));
    txtReq->setText(text("requisitioner"));
    txtReqDeptID->setText(text("DepartmentID"));
    txtReqDept->setText(text("department"));
    const QVariant details = rows.value(0, QStringLiteral("Specification"));
    // A NULL specification leaves the box empty; any other value is prefixed to mark the line as
    // repaired.
    rtfItemDesc->setPlainText(details.isNull() ? QString() : QStringLiteral("REPAIRED : ") + details.toString());
    // Decides whether cmdAdd_Click sets the 12 percent VAT rate.
    isWithVat = text("IsVAT").trimmed() == QLatin1String("1");
    txtItemDiscount->setText(plainAmount(rows.value(0, QStringLiteral("itemDiscount"))));
}

void frmcadetail::LoadPettyJobOrder(const QString& recordNumber) {
    bool ok = false;
    const qint64 record = recordNumber.trimmed().toLongLong(&ok);
    // A record number that is not an integer loads nothing, and the query binds it as a parameter.
    if (!ok) return;
    const RowSet rows = connection().query(
        QStringLiteral("SELECT A.Supplier, COALESCE(C.SupplierName, '') AS SupplierName, A.PODate, A.RIVNumber, "
                       "A.Details, COALESCE(A.InvoiceNum, '') AS InvNo, A.DRNumber, A.DRDate "
                       "FROM INVENTORY.tbInvPettyJobOrder A "
                       "LEFT OUTER JOIN INVENTORY.tbInvSupplier C ON A.Supplier = C.SupplierID "
                       "WHERE A.RecordNumber = :r"),
        {{QStringLiteral(":r"), record}});
    if (rows.isEmpty()) return;
    auto text = [&rows](const char* column) { return rows.text(0, QString::fromLatin1(column)); };
    txtPONum->setText(recordNumber.trimmed());
    PurchaseOrderNumber = recordNumber.trimmed();
    txtSupplierID->setText(text("Supplier"));
    txtSupplier->setText(text("SupplierName"));
    showDate(dtPODate, rows.value(0, QStringLiteral("PODate")));
    RIVNum = text("RIVNumber");
    RIVSequence.clear();
    const QString details = text("Details");
    // Details stored as rich text are shown as HTML; other text goes through plainSpecification
    // like the other specifications.
    if (Qt::mightBeRichText(details))
        rtfItemDesc->setHtml(details);
    else
        rtfItemDesc->setPlainText(plainSpecification(details));
    txtIVNum[0]->setText(text("InvNo"));
    txtDRnum->setText(text("DRNumber"));
    showDate(dtDRDate, rows.value(0, QStringLiteral("DRDate")));
}

}  // namespace fa
