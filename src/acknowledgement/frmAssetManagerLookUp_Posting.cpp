// The acknowledgement window's posting: the save of one asset (delivered
// unit, manual posting, edit), the property-number button, the loading of an
// asset for editing, the receipt number and the inventory receipts button.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "acknowledgement/AcknowledgementValidation.h"
#include "acknowledgement/AssetPosting.h"
#include "acknowledgement/AssetRegister.h"
#include "acknowledgement/frmAssetManagerLookUp.h"
#include "acknowledgement/frmIARAcknowledgement.h"
#include "core/Decimal.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/ValueConversion.h"
#include "core/mod_Global.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/Ui.h"
#include "services/clsAssetManager.h"

namespace fa {

namespace {

// Prefix of the message for any failure inside the posting's transaction. The exception's own text
// is appended after it, so the clerk sees both.
const QString kSaveFailed = QStringLiteral("Saving of data is not successful. Please save the data again. ");

// A failure of the posting's own steps, told in the failure message.
class PostingError : public std::runtime_error {
public:
    // The text is converted to std::string so the general std::exception handler in cmdPost_Click
    // can show it after kSaveFailed. For example, a depreciation preview error reaches the clerk
    // as the save-failed sentence followed by that error.
    explicit PostingError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

}  // namespace

// ---- Master files --------------------------------------------------------------

bool frmAssetManagerLookUp::PostMaster() {
    // Only the receiving number is trimmed here; the PO number and item fields go through as
    // typed. An exception from the master-file posting propagates to the caller.
    PostToMasterFiles(txtCANum->text().trimmed());
    return false;
}

// Combines the caller's receiving number with the page's PO number, item code and item name and
// the signed-in employee code from the run-time state.
void frmAssetManagerLookUp::PostToMasterFiles(const QString& receivingNumber) {
    asset_posting::postToMasterFiles(connection(), receivingNumber, txtPONum->text(), txtItemID->text(),
                                     txtItemIDDesc->text(), runtime().gEmployeeCode);
}

bool frmAssetManagerLookUp::MasterDepartmentExists(const QString& receivingNumber, const QString& deptId,
                                                   const QString& itemId) {
    // An empty key from the look-up means no master-department row matches that receiving number,
    // department and item.
    return !asset_posting::masterDepartmentKey(connection(), receivingNumber, deptId, itemId).isEmpty();
}

// ---- Posting ---------------------------------------------------------------------

void frmAssetManagerLookUp::cmdPost_Click() {
    // The mode is read once here and drives the prompt, the kind of entry and the record number's
    // source. finishPosting reads it again after the save.
    const QString mode = action();
    if (!ui::question(QStringLiteral("Do you want to ") + mode +
                          QStringLiteral(" this item to the Asset List? Click NO to continue editting details."),
                      windowTitle()))
        return;
    // Validation runs only after the clerk confirms. A refusal returns with every field left as
    // typed, for more editing.
    if (!ValidateDetails()) return;

    RuntimeState& rt = runtime();
    const bool posting = mode == QLatin1String("POST");
    // Manual posting needs both the POST mode and the run's manual flag. An edit opened while
    // gManualPostMode is set still saves as an edit.
    const bool manual = posting && rt.gManualPostMode;

    asset_posting::Entry e;
    // For example, POST with the manual flag gives Manual, POST without it gives DeliveredUnit,
    // and any other mode gives Edit.
    e.kind = manual ? asset_posting::Kind::Manual
                    : posting ? asset_posting::Kind::DeliveredUnit : asset_posting::Kind::Edit;
    // Postings take the record number shown on the page. An edit takes the one in the run-time
    // state, which is the asset LoadAssetForEdit read.
    e.recordNumber = posting ? txtRecorNumber->text() : rt.gAcknowledgementRecordNumber;
    e.caNum = txtCANum->text();
    e.poNum = txtPONum->text();
    e.rivNum = txtRIVNum->text();
    e.itemId = txtItemID->text();
    e.itemName = txtItemIDDesc->text();
    e.deptId = txtDeptID->text();
    e.sectionId = txtSection->text();
    e.location = txtLocation->text();
    e.empId = txtEmpID->text();
    e.remarks = txtRemarks->toPlainText();
    e.accountCode = txtAccountID->text();
    e.majorCode = txtMajorID->text();
    e.serial = txtSerialCode->text();
    e.supplierId = txtSuppID->text();
    e.invoiceNum = txtInvNum->text();
    e.propertyNumber = txtPropertyNum->text();
    // Dates are passed as raw masked text with "_" included, so an unfilled date reaches the
    // posting in that form.
    e.dateAcquired = dtpDateAcquired->rawText();
    e.warrantyStart = dtpWarrantyStart->rawText();
    e.warrantyEnd = dtpWarrantyEnd->rawText();
    e.unitCost = txtUnitCost->text();
    e.life = txtLife->text();
    e.salvage = txtSalval->text();
    e.retired = chkRetired->isChecked();
    e.retirementDate = dtpRetired->rawText();
    e.retiredAmount = txtRetiredAmt->text();
    // These let the posting compare the stored row with what this page loaded. A mismatch arrives
    // as AssetChangedMeanwhile or UnitNotAsLoaded below.
    e.loadedState = m_loadedState;
    e.loadedUnit = m_loadedUnit;

    try {
        Database& db = connection();
        // Every step up to commit() runs inside this transaction. Any exception thrown before
        // commit leaves through one of the handlers below without the commit being reached.
        Transaction tx(db);
        // The figures stored are the ones the preview shows now; a preview
        // that cannot compute them stops the posting.
        const QString previewError = refreshDepreciation(false);
        if (!previewError.isEmpty()) throw PostingError(previewError);
        // Salvage, monthly depreciation and the fully-depreciated date are read after the refresh.
        // The stored figures are therefore the refreshed ones, not what was on screen before the
        // click.
        e.salvage = txtSalval->text();
        e.monthly = txtMonthlyDep->text();
        e.dateFullyDepreciated = txtDateFullyDepre->text();
        // The attachments (files of up to 20 MB each) are read and sent
        // before the posting holds the register, which every workstation's
        // posting waits for; the same transaction keeps or drops them with
        // the asset.
        if (rt.gUseAttachments) SaveAttachments();
        // today() is the server date read at start-up, so the posting's date does not come from
        // the workstation clock.
        asset_posting::post(db, e, rt.gEmployeeCode, today());
        tx.commit();
    } catch (const asset_posting::PropertyNumberTaken& taken) {
        // Another workstation stored the number since it was proposed: told
        // as the check before the posting tells it, and the next free number
        // proposed for another try.
        const ValidationFailure failure = propertyNumberTakenFailure(taken.number);
        ui::message(failure.message, failure.title, failure.icon);
        // Only a POST gets a fresh proposal. An edit keeps the typed number, leaving the clerk to
        // change it.
        if (posting) cmdGenerateProp_Click();
        return;
    } catch (const asset_posting::AssetChangedMeanwhile& changed) {
        // Rolled back: the page shows the asset as it stands now, for the
        // clerk to decide again.
        ui::message(changed.message(), ui::kAppTitle, ui::Icon::Warning);
        // If the reload fails, Post is disabled so that the page, which no longer matches the
        // stored asset, cannot be saved again.
        if (LoadAssetForEdit()) ComputeDepreciation(QString());
        else cmdPost->setEnabled(false);
        return;
    } catch (const asset_posting::UnitNotAsLoaded& gone) {
        // Rolled back (acknowledged, or taken out of the register with its
        // report): back to the list as it stands now, without the unit.
        ui::message(gone.message(), ui::kAppTitle, ui::Icon::Warning);
        // The details are cleared before the list is shown and searched again, so nothing of the
        // vanished unit stays on the detail page.
        ClearDetails();
        showPage(0);
        cmdSearchRRList_Click();
        return;
    } catch (const asset_posting::FigureRefused& refused) {
        // A refused figure is shown on its own, without the save-failed prefix, since the clerk
        // only needs to correct the figure.
        ui::message(errorText(refused), ui::kAppTitle, ui::Icon::Warning);
        return;
    } catch (const std::exception& ex) {
        // Rolled back: the window, its page and every field stay as they were.
        ui::message(kSaveFailed + errorText(ex), ui::kAppTitle, ui::Icon::Warning);
        return;
    }
    // After a manual posting, the page shows e.recordNumber as the posting left it.
    if (manual) txtRecorNumber->setText(e.recordNumber);
    // The row as this save left it: the next save of the page is checked
    // against it.
    if (e.kind == asset_posting::Kind::Edit) m_loadedState = e.loadedState;

    // Stored. What fails from here on is told on its own: the data stays.
    try {
        // The data is already committed at this point. A failure in the message or the user log is
        // only reported, and finishPosting still runs.
        const QString item = txtItemIDDesc->text();
        ui::message(QStringLiteral("Item ") + item + QStringLiteral(" is successfully Saved."), ui::kAppTitle,
                    ui::Icon::Information);
        SaveUserLog(QStringLiteral("Saved/Edited Asset Details : ") + txtPropertyNum->text() + QStringLiteral("-") + item);
        // Answering yes clears only the property number and returns before finishPosting. The page
        // keeps every other detail, and focus goes to Generate so a new tag can be drawn for the
        // next unit.
        if (manual && ui::question(QStringLiteral("You want to add new with same item details?"), ui::kAppTitle)) {
            txtPropertyNum->clear();
            cmdGenerateProp->setFocus();
            return;
        }
    } catch (const std::exception& ex) {
        ui::message(errorText(ex), ui::kAppTitle, ui::Icon::Warning);
    }
    // Also reached when the message or the log above threw, because the asset is already stored.
    finishPosting();
}

void frmAssetManagerLookUp::finishPosting() {
    try {
        ClearDetails();
        // The Edit/Post page is hidden and disabled, and the list page is shown and enabled. The
        // order of these calls leaves at least one page usable at every step.
        tabAcct->setTabVisible(1, false);
        tabAcct->setTabEnabled(1, false);
        tabAcct->widget(1)->setEnabled(false);
        tabAcct->setTabVisible(0, true);
        tabAcct->setTabEnabled(0, true);
        tabAcct->widget(0)->setEnabled(true);
        if (action() == QLatin1String("POST")) {
            // Proposes the next receipt number. A false result is ignored, which leaves the box as
            // it was.
            LoadNextMRNumber();
            tabAcct->setCurrentIndex(0);
            // Back on the list, on its first field (not on the tab bar).
            if (QWidget* first = ui::firstField(tabAcct->currentWidget())) first->setFocus(Qt::OtherFocusReason);
            // A manual posting returns to the list and then closes the window. A delivered-unit
            // posting leaves the window open on the list.
            if (runtime().gManualPostMode) close();
        } else {
            // Edits, and any mode other than POST, close the window after clearing.
            close();
        }
    } catch (const std::exception& ex) {
        ui::message(errorText(ex), ui::kAppTitle, ui::Icon::Warning);
    }
}

// ---- Property number ---------------------------------------------------------------

void frmAssetManagerLookUp::cmdGenerateProp_Click() {
    const RuntimeState& rt = runtime();
    const QString client = rt.gClientName.trimmed();
    const QString title = QStringLiteral("GENERATE PROPERTY TAG");
    try {
        Database& db = connection();
        QString series;
        // With yearly series, the series is the stored row's PropertySeries, or its RecordNumber
        // when PropertySeries is 0 or null. For example, PropertySeries 0 with RecordNumber 1234
        // gives "1234", and PropertySeries 7 gives "7". An unusable record number, or no row,
        // leaves the series empty.
        if (rt.gYearlyTagSeries) {
            qint64 key = 0;
            if (asset_register::recordKey(txtRecorNumber->text(), &key)) {
                const RowSet row = db.query(QStringLiteral("SELECT PropertySeries, RecordNumber FROM tbFAAssetManager "
                                                           "WHERE RecordNumber = :key"),
                                            {{QStringLiteral(":key"), key}});
                if (!row.isEmpty()) {
                    const qint64 own = row.value(0, QStringLiteral("PropertySeries")).toLongLong();
                    series = own == 0 ? row.text(0, QStringLiteral("RecordNumber")) : QString::number(own);
                }
            }
        } else {
            // Without yearly series, the series is the record number exactly as typed.
            series = txtRecorNumber->text();
        }

        // For this client name, account, department and date acquired must all be filled before a
        // tag is drawn. A single "_" anywhere in the masked date counts as blank.
        if (client == QLatin1String("FYRO")) {
            if (txtAccountID->text().trimmed().isEmpty()) {
                ui::message(QStringLiteral("Account Code field is blank."), title, ui::Icon::Information);
                return;
            }
            if (txtDeptID->text().trimmed().isEmpty()) {
                ui::message(QStringLiteral("Department field is blank."), title, ui::Icon::Information);
                return;
            }
            if (dtpDateAcquired->rawText().contains(QLatin1Char('_'))) {
                ui::message(QStringLiteral("Unable to generate property tag. Date Purchased is blank."), title,
                            ui::Icon::Information);
                return;
            }
        }

        // Only a proposal: drawn with the account held, then let go; a
        // number another unit holds is passed over. The posting's validation
        // refuses a number stored in the meantime.
        QString tag;
        {
            // This scope bounds the transaction and the tag generator to the generation call
            // alone. Nothing else in this method runs inside them.
            Transaction proposal(db);
            clsAssetManager tags;
            tag = tags.GenerateItemTag(txtAccountID->text(), txtDeptID->text(), dtpDateAcquired->rawText(), series,
                                       txtItemID->text(), txtRecorNumber->text());
        }
        // An empty tag means generation failed, and the property number box keeps its old value.
        if (tag.isEmpty()) {
            ui::message(QStringLiteral("there was a problem generating a tag number. Please contact RUZ/ADE."),
                        ui::kAppTitle, ui::Icon::Information);
            return;
        }
        // For this client the box gets the server year, the account code and the tag, joined by
        // hyphens. The blank-account check here runs after the tag was drawn, so a blank account
        // returns without writing anything.
        if (client == QLatin1String("TORQUIN")) {
            if (txtAccountID->text().isEmpty()) {
                ui::message(QStringLiteral("Account code is left blank."), ui::kAppTitle, ui::Icon::Information);
                return;
            }
            txtPropertyNum->setText(QString::number(today().year()) + QStringLiteral("-") + txtAccountID->text() +
                                    QStringLiteral("-") + tag);
            return;
        }
        txtPropertyNum->setText(tag);
    } catch (const std::exception& e) {
        showError(e);
    }
}

// ---- Loading an asset for editing -----------------------------------------------------

bool frmAssetManagerLookUp::LoadAssetForEdit() {
    const RuntimeState& rt = runtime();
    // Both keys come from the run-time state, as set through setPropertyNumber and setRecordNumber
    // before the window opens. The property number and the record number must both match a row.
    const QString propertyNumber = rt.gAcknowledgementPropertyNumber;
    const QString recordNumber = rt.gAcknowledgementRecordNumber;
    RowSet rows;
    QString state;
    try {
        qint64 key = 0;
        // A record number that recordKey rejects skips the query entirely. The rows then stay
        // empty, and the not-found box follows.
        if (asset_register::recordKey(recordNumber, &key)) {
            // Read before the page: a change in between is refused at the
            // save rather than missed.
            state = asset_posting::storedState(connection(), recordNumber);
            // The item master's account and major category come first; a
            // supplier the supplier list lacks keeps the row's own code.
            rows = connection().query(
                QStringLiteral(
                    "SELECT a.RecordNumber, a.CANum, a.PONum, a.RIVNum, a.ItemID, fa.Item, a.Quantity, a.PropNum, "
                    "a.DeptID, b.Description, a.EmpID, "
                    "c.FirstName || ' ' || SUBSTR(c.MiddleName, 1, 1) || '. ' || c.LastName AS empName, "
                    "a.Life, ac.Life AS LifePerAccount, a.DateAcquired, a.TransDate, a.Remarks, "
                    "COALESCE(fa.AcctCode, a.AccountCode) AS AccountCode, ac.Category AS category, "
                    "COALESCE(fa.MajorCode, a.MajorCategory) AS MajorCategory, ma.Major, a.WarrantyStart, "
                    "a.WarrantyEnd, a.UnitCost, a.FAStat, a.SectionID, tbSection.Department AS SectionDescription, "
                    "a.Location, a.ModelNum, a.BrandName, a.PropSerial, fa.Specification, "
                    "COALESCE(s.SupplierID, a.SupplierID) AS supplierid, s.SupplierName AS suppliername, a.IVNum, "
                    "COALESCE(a.SalvageValue, 0) AS SalvageValue, a.TextDepartment, "
                    "COALESCE(a.IsRetired, 0) AS IsRetired, a.RetirementDate, "
                    "COALESCE(a.RetiredAmount, 0) AS RetiredAmount, COALESCE(fa.Manufacturer, '') AS Manufacturer "
                    "FROM tbFAAssetManager a "
                    "LEFT JOIN tbFAMaster fa ON a.ItemID = fa.ItemCode "
                    "LEFT JOIN tbFACategory ac ON COALESCE(fa.AcctCode, a.AccountCode) = ac.CategoryID "
                    "LEFT JOIN tbFAMajorCategory ma ON COALESCE(fa.MajorCode, a.MajorCategory) = ma.MajorCode "
                    "LEFT JOIN vw_department b ON a.DeptID = b.Code "
                    "LEFT JOIN vw_emp c ON a.EmpID = c.EmpNum "
                    "LEFT JOIN tbFADepartment tbSection ON a.SectionID = tbSection.DeptID "
                    "LEFT JOIN vw_supplier s ON s.SupplierID = a.SupplierID "
                    "WHERE a.PropNum = :prop AND a.RecordNumber = :key"),
                {{QStringLiteral(":prop"), propertyNumber}, {QStringLiteral(":key"), key}});
        }
    } catch (const std::exception& e) {
        ui::message(QStringLiteral("Load asset info error. ") + errorText(e), ui::kAppTitle, ui::Icon::Critical);
        return false;
    }
    // The box offers OK and Cancel, but either answer returns false in the same way.
    if (rows.isEmpty()) {
        ui::message(QStringLiteral("Details for property number '") + propertyNumber + QStringLiteral("' not found."),
                    ui::kAppTitle, ui::Icon::Critical, ui::Buttons::OkCancel);
        return false;
    }
    try {
        auto text = [&](const char* column) { return rows.text(0, QLatin1String(column)); };
        txtRecorNumber->setText(recordNumber);
        txtCANum->setText(text("CANum"));
        txtPONum->setText(text("PONum"));
        txtRIVNum->setText(text("RIVNum"));
        txtItemID->setText(text("ItemID"));
        txtItemIDDesc->setText(text("Item"));
        txtPropertyNum->setText(text("PropNum"));
        txtDeptID->setText(text("DeptID"));
        QString deptName = text("Description");
        // With text departments in use, a department code missing from the department view falls
        // back to the name stored on the asset row.
        if (rt.gUseTextDepartment && deptName.isEmpty()) deptName = text("TextDepartment");
        txtDeptIDDesc->setText(deptName);
        txtEmpID->setText(text("EmpID"));
        txtEmpIDDesc->setText(text("empName"));
        // A date the row lacks stays blank, whatever the box held.
        dtpDateAcquired->setText(asset_register::shownDate(rows.value(0, QStringLiteral("DateAcquired"))));
        dtpWarrantyStart->setText(asset_register::shownDate(rows.value(0, QStringLiteral("WarrantyStart"))));
        dtpWarrantyEnd->setText(asset_register::shownDate(rows.value(0, QStringLiteral("WarrantyEnd"))));
        const QVariant cost = rows.value(0, QStringLiteral("UnitCost"));
        // A null cost stays blank rather than showing 0.00. Otherwise the cost shows two decimals,
        // with the second argument of format as given.
        txtUnitCost->setText(cost.isNull() ? QString() : Decimal::fromDatabase(cost, 2).format(2, true));
        txtLocation->setText(text("Location"));
        txtRemarks->setPlainText(text("Remarks"));
        txtAccountID->setText(text("AccountCode"));
        txtAccountIDDesc->setText(text("category"));
        txtSerialCode->setText(text("PropSerial"));
        txtManufacturer->setText(text("Manufacturer"));
        txtSpecification->setPlainText(text("Specification"));
        const QVariant life = rows.value(0, QStringLiteral("Life"));
        const QString lifeText = life.isNull() ? QString() : numberText(life);
        txtLife->setText(lifeText);
        // The life as loaded is also kept in the box's "tag" property, next to the shown text.
        txtLife->setProperty("tag", lifeText);
        txtMajorID->setText(text("MajorCategory"));
        txtMajorIDDesc->setText(text("Major"));
        txtSuppID->setText(text("supplierid"));
        txtSupplier->setText(text("suppliername"));
        txtInvNum->setText(text("IVNum"));
        // The query COALESCEs salvage and retired amount to 0, so these two boxes are never blank
        // after a load.
        txtSalval->setText(Decimal::fromDatabase(rows.value(0, QStringLiteral("SalvageValue")), 2).toText());
        txtSection->setText(text("SectionID"));
        txtSectDesc->setText(text("SectionDescription"));
        chkRetired->setChecked(rows.value(0, QStringLiteral("IsRetired")).toLongLong() != 0);
        const QString retiredOn = asset_register::shownDate(rows.value(0, QStringLiteral("RetirementDate")));
        // A missing retirement date shows the literal placeholder date instead of the blank used
        // for the other dates.
        dtpRetired->setText(retiredOn.isEmpty() ? QStringLiteral("01/01/1900") : retiredOn);
        txtRetiredAmt->setText(Decimal::fromDatabase(rows.value(0, QStringLiteral("RetiredAmount")), 2).toText());
        clsAssetManager accounts;
        isNonDepreciable = accounts.CheckNonDepreciable(txtAccountID->text());
        // The state is taken over only after every field is filled. A failure partway through
        // keeps the state from the previous load.
        m_loadedState = state;
    } catch (const std::exception& e) {
        ui::message(QStringLiteral("Load asset info error. ") + errorText(e), ui::kAppTitle, ui::Icon::Critical);
        return false;
    }
    return true;
}

// ---- Receipt number --------------------------------------------------------------------

bool frmAssetManagerLookUp::LoadNextMRNumber() {
    try {
        const RowSet row = connection().query(
            QStringLiteral("SELECT COALESCE(mrnum, 0) + 1 AS newMRNo FROM tbFALastSequence LIMIT 1"));
        // With no sequence row, or on any error, the method returns false and leaves the box
        // untouched. Errors are swallowed, not shown.
        if (row.isEmpty()) return false;
        txtPARNum->setText(QString::number(row.value(0, QStringLiteral("newMRNo")).toLongLong()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool frmAssetManagerLookUp::MRNumberExists(const QString& number) {
    // Exact match on the receipt number. LIMIT 1 is enough because only whether a row exists
    // matters.
    return !connection()
                .query(QStringLiteral("SELECT MemoReceiptNum FROM tbFAMemoReceipt WHERE MemoReceiptNum = :n LIMIT 1"),
                       {{QStringLiteral(":n"), number}})
                .isEmpty();
}

// ---- Inventory receipts --------------------------------------------------------------------

void frmAssetManagerLookUp::cmdAcknowledgeIAR_Click() {
    {
        // A new window for every opening.
        frmIARAcknowledgement receipts(this);
        // The dialog lives in its own scope, so it is destroyed before the list is searched again.
        ui::execModal(receipts);
    }
    // Searches the received-unit list again, so it shows the register as the receipts window left
    // it.
    cmdSearchRRList_Click();
}

}  // namespace fa
