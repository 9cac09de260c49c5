// The receiving entry window's save, its checks and the back-order button.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QTextEdit>

#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmBOList.h"
#include "receiving/frmCAHeader.h"
#include "receiving/frmcadetail.h"

namespace fa {

using namespace receiving;

namespace {

const QString kMessage = QStringLiteral("Message");

// The stored form of the start-up server time; the server's time now when
// none was read.
QString linkTime(Database& db) {
    // The stored start-up time must be in the "MM/dd/yyyy HH:mm:ss" layout to be used. Text in any
    // other layout, or empty text, gives an invalid time, so the server's current time is returned
    // instead.
    const QDateTime at = QDateTime::fromString(runtime().gServerDateTime, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    return at.isValid() ? datetext::toStored(at) : db.serverNow();
}

}  // namespace

// ---- Checks ---------------------------------------------------------------------------

bool frmcadetail::ValidateHeader() {
    // headerRefusal returns the refusal text, or an empty string when the header passes. The text
    // is kept in strErrorCADetail so that SaveRR can show it after this call.
    strErrorCADetail = headerRefusal(txtIVNum[0]->text(), cboDeliveryStatus->currentText(), txtPONum->text(),
                                     chkIsManual->isChecked(), runtime().gAllowManualReceivingNoPO);
    return strErrorCADetail.isEmpty();
}

bool frmcadetail::AllQtyReceivedEntered() const {
    QStringList received;
    // Only grid rows 1 through Rows()-2 are read as report lines, so row 0 and the last row are
    // skipped. A grid of 3 rows checks row 1 alone, and a grid of 2 rows checks nothing.
    for (int r = 1; r <= gridCA->Rows() - 2; ++r) received << gridCA->CellText(r, colQtyReceived);
    return allQtyReceivedEntered(received);
}

// Returns true without asking when the delivery fields are complete. Otherwise it asks the user,
// and a refusal moves the focus to the supplier box and returns false.
bool frmcadetail::ConfirmMissingDeliveryInfo() {
    if (deliveryInfoComplete(txtRemark->text(), txtDRnum->text(), txtIVNum[0]->text(), cboDeliveryStatus->currentText()))
        return true;
    if (ui::question(missingDeliveryInfoQuestion(), kMessage, ui::Icon::Information, this)) return true;
    txtSupplierID->setFocus();
    return false;
}

// Works only on the grid's current row, using that row's ordered and received texts.
Decimal frmcadetail::Compute_BackOrder() const {
    const int r = gridCA->Row();
    return backOrderOf(gridCA->CellText(r, colQtyOrdered), gridCA->CellText(r, colQtyReceived));
}

// ---- Save -------------------------------------------------------------------------------

void frmcadetail::SaveRR() {
    // A status is chosen only when the box shows one of its entries.
    const int status = cboDeliveryStatus->currentIndex();
    // An editable box can keep an index while showing typed text. Comparing the text at that index
    // with the shown text refuses any typed text that does not match the entry exactly.
    if (status < 0 || cboDeliveryStatus->itemText(status) != cboDeliveryStatus->currentText()) {
        ui::information(QStringLiteral("Select Delivery Status."), ui::kAppTitle, this);
        cboDeliveryStatus->setFocus();
        return;
    }
    if (!AllQtyReceivedEntered()) {
        ui::warning(kQtyReceivedRefusal, kMessage, this);
        return;
    }
    // ValidateHeader runs first and fills strErrorCADetail, which is what this message shows.
    // Rows() <= 2 means the grid has no line rows in the range read below.
    if (!ValidateHeader() || gridCA->Rows() <= 2) {
        ui::information(strErrorCADetail, ui::kAppTitle, this);
        return;
    }

    // Only the "ADD" action makes a new report; every other action saves over an existing one.
    const bool isNew = m_action == QLatin1String("ADD");
    Database& db = connection();
    ReportEntry e;
    e.isNew = isNew;
    e.number = txtCANum->text().trimmed();
    e.caDate = dtCADate->date();
    // All six invoice boxes are copied, including empty ones.
    for (int i = 0; i < 6; ++i) e.invoices[i] = txtIVNum[i]->text();
    e.ivDate = dtIVDate->date();
    e.drNum = txtDRnum->text();
    e.drDate = dtDRDate->date();
    e.poNum = txtPONum->text();
    e.totalCost = txtTotalCost->text();
    e.discount = txtDiscount->text();
    e.netCost = txtNetCost->text();
    e.userId = runtime().gEmployeeCode;
    e.deliveryStatusId = deliveryStatusId();
    e.remarks = txtRemark->text();
    e.warrantyBDate = dtWarrantyBDate->date();
    e.warrantyEDate = dtWarrantyEDate->date();
    e.dateReceived = dtDateReceived->date();
    e.manual = chkIsManual->isChecked();
    e.supplierId = txtSupplierID->text();
    e.vat = txtVAT->text();
    e.vatPerc = txtVATPerc->text();
    e.discPerc = txtDiscPerc->text();
    e.erfNum = TXTerfnum->text();
    e.fixedDiscount = txtFixedDisc->text();
    e.prNum = txtPRNum->text();
    e.transType = transTypeCode();
    // A report opened for editing never passed "Proceed Entry": its lines
    // take the mark of the manual box, as its header does.
    e.lineManual = isNew ? isManual : (chkIsManual->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    e.warranty = txtWarranty->toPlainText();
    e.isManualJO = isManualJO;
    e.linkTime = linkTime(db);
    e.loaded = m_loaded;
    // Lines are taken from the same row range that AllQtyReceivedEntered checked. Line k of
    // e.lines therefore comes from grid row k+1.
    for (int r = 1; r <= gridCA->Rows() - 2; ++r) {
        auto cell = [this, r](int col) { return gridCA->CellText(r, col); };
        e.lines.append({cell(colPOSequence), cell(colPRSSequence), cell(colItemCode), cell(colItemDescription),
                        cell(colUomID), cell(colQtyOrdered), cell(colUnitCost), cell(colLaborCost), cell(colIsFree),
                        cell(colQtyReceived), cell(colRequisitioner), cell(colDepartment), cell(colLineType),
                        cell(colSpecifications), cell(colPropertyNumber), cell(colERFNum), cell(colPONum)});
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every outcome, including refusals, is handled below; nothing here retries the save.
    const SaveOutcome out = saveReceivingReport(db, e);
    QApplication::restoreOverrideCursor();
    // The back orders the save worked out stay on screen, whatever followed.
    for (int i = 0; i < out.backOrders.size(); ++i) gridCA->setCellText(i + 1, colBackOrder, out.backOrders[i]);
    // A new report's number, once issued, stays in the box even when the save
    // is rolled back; the next save issues it again.
    if (isNew && !out.number.isEmpty()) txtCANum->setText(out.number);

    switch (out.kind) {
        case SaveOutcome::AboveOrdered:
            ui::critical(kAboveOrdered, QStringLiteral("Error Description"), this);
            // out.row counts lines from 0, so grid row out.row+1 is the line refused. Its received
            // quantity is set back to the ordered quantity before the user tries again.
            gridCA->setCellText(out.row + 1, colQtyReceived, gridCA->CellText(out.row + 1, colQtyOrdered));
            return;
        case SaveOutcome::OverReceived:
            ui::critical(kAboveOrdered + QStringLiteral("\r\n") + out.item, QStringLiteral("Error Description"), this);
            return;
        case SaveOutcome::Posted:
            ui::warning(kEditPosted, kMessage, this);
            return;
        case SaveOutcome::Cancelled:
            ui::information(kEditCancelled, QStringLiteral("Warning"), this);
            return;
        case SaveOutcome::Booked:
        case SaveOutcome::Overtaken:
        case SaveOutcome::JobRefused:
        case SaveOutcome::OrderChanged:
            ui::warning(out.error, kMessage, this);
            return;
        case SaveOutcome::Failed:
            ui::warning(failureText(out.error), ui::kAppTitle, this);
            return;
        case SaveOutcome::Saved: break;
    }

    // Only a Saved outcome reaches this point. The window then closes, and every open frmCAHeader
    // list is loaded again with "1" and empty filters.
    txtCANum->setText(out.number);
    ui::information(isJobOrder ? QStringLiteral("Job Order Details has been successfully saved.")
                               : QStringLiteral("RR Details has been successfully saved."),
                    kMessage, this);
    close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* list = qobject_cast<frmCAHeader*>(w)) list->Load_CAHeader(QStringLiteral("1"), {}, {}, {}, {});
}

// ---- Back orders ------------------------------------------------------------------------

void frmcadetail::cmdBO_Click() {
    if (ConfirmMissingDeliveryInfo()) {
        // A list that cannot be read opens nothing: its error is shown.
        bool added = false;
        // When guarded returns false, the handler leaves at once, and BackOrder is not set.
        if (!guarded(this, [this, &added] {
                frmBOList picker(*this, this);
                added = ui::execModal(picker) == QDialog::Accepted;
            }))
            return;
        // A positive item discount is added to the fixed discount, and the fixed box is ticked.
        // For example, 100 in the fixed box and 25 as item discount give 125.
        const Decimal itemDiscount = leadingNumber(txtItemDiscount->text());
        if (itemDiscount > Decimal()) {
            ChkIsFixed->setChecked(true);
            txtFixedDisc->setText(plainNumber(leadingNumber(txtFixedDisc->text()) + itemDiscount));
        }
        // The VAT rate is set to 12 before ComputeAll, so the recomputed totals use that rate.
        if (isWithVat) txtVATPerc->setText(QStringLiteral("12"));
        ComputeAll();
        // The lines are on the grid, as after Add to List: Enter goes on
        // from there instead of opening the list again.
        if (added) gridCA->SetFocus();
    }
    // Set whether or not the delivery details were confirmed; only a failed list read skips it.
    BackOrder = QStringLiteral("1");
}

}  // namespace fa
