// The acknowledgement window's receipt page (the posted-unit search, the
// selection of units, the memorandum receipt's save, trial print and
// reprint), the tag and ledger prints of the detail page, and the asset's
// attachments.
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>

#include "acknowledgement/Attachments.h"
#include "acknowledgement/MemoReceipts.h"
#include "acknowledgement/TagCodes.h"
#include "acknowledgement/frmAssetImageViewer.h"
#include "acknowledgement/frmAssetManagerLookUp.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"

namespace fa {

namespace {

// Runs the receipt page of the acknowledgement window, the detail page's tag and ledger prints,
// and the asset's attachment grid. SearchPostedItems fills lvwPosted from a stored procedure
// chosen by chkPostedItems. Ticking a row copies its record number into lbSelectedItems, and
// SelectedItems hands that list to the save and the trial print. m_fillingPosted keeps a refill
// from being read as user ticks. Attachments are written into a temporary folder created on first
// use, and m_loadedPaths remembers each row's loaded path so that SaveAttachments can tell which
// rows changed. connectReceiptHandlers must run before any of the buttons or the grid respond.
const QString kReceiptCaption = QStringLiteral("Property Acknowledgement Receipt.");

// Joins the reports folder and the file name with a slash; for example, a folder "R" and "MR.rpt"
// give "R/MR.rpt".
QString reportPath(const QString& name) { return runtime().gReportsPath + QLatin1Char('/') + name; }

}  // namespace

// Destroying the form destroys m_attachmentDir, and QTemporaryDir then removes its folder and the
// attachment files written into it.
frmAssetManagerLookUp::~frmAssetManagerLookUp() = default;

void frmAssetManagerLookUp::connectReceiptHandlers() {
    // Twelve columns match the twelve texts fillPostedRow writes; column 0 holds only the check
    // box.
    lvwPosted->setColumnCount(12);
    // itemChanged fires for any change to a row, so only changes in column 0 are treated as ticks.
    connect(lvwPosted, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0) lvwPosted_ItemCheck(item);
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdSave_Click);
    connect(cmdReprint, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdReprint_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdPrint_Click);
    connect(cmdPrintPropTag, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdPrintPropTag_Click);
    connect(btnPrintLedger, &QPushButton::clicked, this, &frmAssetManagerLookUp::btnPrintLedger_Click);

    // The "..." button sits over the clicked cell of the attachment grid.
    Frame7->layout()->removeWidget(cmdCapture);
    cmdCapture->setParent(Frame7);
    cmdCapture->setVisible(false);
    connect(cmdCapture, &QPushButton::clicked, this, &frmAssetManagerLookUp::cmdCapture_Click);
    // The signal's arguments are dropped; grdTable_Click reads the current row and column itself.
    connect(grdTable, &ui::EntryGrid::GridMouseButton, this, [this] { grdTable_Click(); });
    connect(grdTable, &ui::EntryGrid::RowEditRequest, this, &frmAssetManagerLookUp::grdTable_DblClick);
    connect(mnuView, &QAction::triggered, this, [this] {
        frmAssetImageViewer viewer(this);
        viewer.setPropertyNumber(txtPropertyNum->text().trimmed());
        ui::execModal(viewer);
    });
}

// ---- Posted-unit search and selection -----------------------------------------------

QVariantList frmAssetManagerLookUp::PostedSearchArguments() const {
    // The procedure reads these values by position: the second is always empty and the fifth
    // always "1". strSearchPosted must already be set, which SearchPostedItems does first.
    return {txtItemNAme->text(),         QString(), txtPDeptID->text().trimmed(), txtPostedRRnum->text().trimmed(),
            QStringLiteral("1"),         strSearchPosted, txtPEmpID->text().trimmed()};
}

void frmAssetManagerLookUp::SearchPostedItems() {
    // Set before the call because PostedSearchArguments passes it to the procedure.
    strSearchPosted = chkPostedItems->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QString procedure = strSearchPosted == QLatin1String("1")
                                  ? QStringLiteral("spFA_SearchMasterItem_forPAR_Reprint")
                                  : QStringLiteral("spFA_SearchMasterItem_forPAR");
    RowSet rows;
    try {
        // On failure the error is shown and the list keeps its previous rows.
        rows = connection().call(procedure, PostedSearchArguments());
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // While this flag is set, the setCheckState calls in fillPostedRow do not reach
    // lvwPosted_ItemCheck, so restoring ticks never adds record numbers to the selection a second
    // time.
    m_fillingPosted = true;
    lvwPosted->clear();
    for (int i = 0; i < rows.size(); ++i) fillPostedRow(rows, i);
    m_fillingPosted = false;
    emit postedItemsSearched();
}

void frmAssetManagerLookUp::fillPostedRow(const RowSet& rows, int i) {
    auto text = [&](const char* column) { return rows.text(i, QLatin1String(column)); };
    QString item = text("item");
    // Rows whose item column is blank show the requested item instead.
    if (item.isEmpty()) item = text("requestedItem");
    auto* row = new QTreeWidgetItem(QStringList{QString(), text("RecordNumber"), text("CANum"), item, text("PropSerial"),
                                                text("DeptId"), text("department"), text("acctcode"), text("EmpID"),
                                                text("employeename"), text("MRNum"), text("ItemID")});
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    // Ticks are restored from lbSelectedItems, so a selection survives a new search with other
    // filters.
    row->setCheckState(0, IsItemSelected(text("RecordNumber")) ? Qt::Checked : Qt::Unchecked);
    lvwPosted->addTopLevelItem(row);
}

// Linear scan with an exact text compare, so a record number with extra spaces would not match.
bool frmAssetManagerLookUp::IsItemSelected(const QString& recordNumber) const {
    for (int i = 0; i < lbSelectedItems->count(); ++i)
        if (lbSelectedItems->item(i)->text() == recordNumber) return true;
    return false;
}

QStringList frmAssetManagerLookUp::SelectedItems() const {
    QStringList out;
    for (int i = 0; i < lbSelectedItems->count(); ++i) out << lbSelectedItems->item(i)->text();
    return out;
}

void frmAssetManagerLookUp::lvwPosted_ItemCheck(QTreeWidgetItem* item) {
    // Ticks made in reprint mode only choose which receipt to reprint and never change the
    // selection list.
    if (m_fillingPosted || chkPostedItems->isChecked()) return;
    // Column 1 holds RecordNumber, the key SelectedItems passes on to the save.
    const QString record = item->text(1);
    if (item->checkState(0) == Qt::Checked) {
        lbSelectedItems->addItem(record);
        return;
    }
    UnselectItem(record);
}

void frmAssetManagerLookUp::UnselectItem(const QString& recordNumber) {
    // Walks backwards so that takeItem does not shift rows still to be visited. Every matching
    // entry is removed, and takeItem hands the item over, so it is deleted here.
    for (int i = lbSelectedItems->count() - 1; i >= 0; --i)
        if (lbSelectedItems->item(i)->text() == recordNumber) delete lbSelectedItems->takeItem(i);
}

// ---- Memorandum receipts ---------------------------------------------------------------

void frmAssetManagerLookUp::cmdSave_Click() {
    const QString number = txtPARNum->text().trimmed();
    auto refuse = [](const QString& text) { ui::message(text, ui::kAppTitle, ui::Icon::Information); };
    if (number.isEmpty()) return refuse(QStringLiteral("MR Number field is blank."));
    // The employee field is checked trimmed but is stored below as typed.
    if (txtRecipientID->text().trimmed().isEmpty()) return refuse(QStringLiteral("Accountable employee field is blank."));

    RuntimeState& rt = runtime();
    memo_receipts::Receipt r;
    r.number = number;
    r.date = today();
    r.recipientId = txtRecipientID->text();
    r.remarks = txtReason->toPlainText();
    r.user = rt.gEmployeeCode;
    r.records = SelectedItems();
    try {
        // The number is checked before the selection, so a taken number is reported even when
        // nothing is ticked. The throw sends this case to the same handler that catches
        // NumberTaken from saveReceipt.
        if (MRNumberExists(number)) throw memo_receipts::NumberTaken(number);
        // Returning from inside the try only shows the message; nothing has been written yet.
        if (r.records.isEmpty()) return refuse(QStringLiteral("No Selected Item/s!"));
        memo_receipts::saveReceipt(connection(), r);
    } catch (const memo_receipts::NumberTaken&) {
        // Another workstation saved this number first: propose the next one,
        // the ticked units staying ticked.
        refuse(QStringLiteral("MR Number already exists!"));
        LoadNextMRNumber();
        return;
    } catch (const memo_receipts::UnitOnAnotherReceipt& refused) {
        // The unit is no longer one to put on a receipt: it is let go and the
        // list shows the units as they stand; the other ticked units stay.
        ui::message(refused.message(), ui::kAppTitle, ui::Icon::Warning);
        UnselectItem(refused.recordNumber());
        // The new search restores the ticks of the remaining units from lbSelectedItems.
        SearchPostedItems();
        return;
    } catch (const std::exception& e) {
        ui::message(errorTextWith(e, QStringLiteral(". Error Saving Property Acknowledgement Receipt")), ui::kAppTitle,
                    ui::Icon::Critical);
        return;
    }

    // Stored, the counter with it. What fails from here on is told on its own.
    const QString posted = QStringLiteral("Memorandum receipt number ") + number + QStringLiteral(" is successfully posted.");
    // If any of these steps throws, the later ones are skipped and a warning is shown, but the
    // next number is still loaded below.
    try {
        ui::message(posted, ui::kAppTitle, ui::Icon::Information);
        SaveUserLog(posted + QStringLiteral("(") + action() + QStringLiteral(")"));
        ResetReceiptEntry();
        // A fresh receipt is printed with an empty receiving number and the number just saved.
        PrintMemoReceipt(QString(), number);
    } catch (const std::exception& e) {
        ui::message(errorText(e), ui::kAppTitle, ui::Icon::Warning);
    }
    LoadNextMRNumber();
}

void frmAssetManagerLookUp::cmdReprint_Click() {
    // Outside reprint mode the same button prints a trial of the current selection.
    if (!chkPostedItems->isChecked()) {
        PrintTemporaryReceipt();
        return;
    }
    QString receiving, receipt;
    bool any = false;
    for (int i = 0; i < lvwPosted->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvwPosted->topLevelItem(i);
        // Each row becomes current in turn, so the highlight ends on the last row whether or not
        // it is ticked.
        lvwPosted->setCurrentItem(row);
        if (row->checkState(0) != Qt::Checked) continue;
        any = true;
        receiving = row->text(2).trimmed();
        // The last ticked row wins. For example, with rows 2 and 5 ticked, row 5's CANum and MRNum
        // are printed.
        receipt = row->text(10).trimmed();
    }
    if (any) PrintMemoReceipt(receiving, receipt);
}

void frmAssetManagerLookUp::PrintTemporaryReceipt() {
    if (txtRecipientID->text().trimmed().isEmpty()) {
        ui::message(QStringLiteral("Accountable employee field is blank."), ui::kAppTitle, ui::Icon::Information);
        return;
    }
    RuntimeState& rt = runtime();
    memo_receipts::Receipt r;
    // The receipt takes a temporary number, not the one in txtPARNum, because nothing is stored.
    r.number = memo_receipts::temporaryNumber();
    r.date = today();
    r.recipientId = txtRecipientID->text();
    r.remarks = txtReason->toPlainText();
    r.user = rt.gEmployeeCode;
    r.records = SelectedItems();
    bool opened = false;
    const bool external = rt.gUseExternalViewer;
    try {
        // The trial rows live only inside this transaction: the report reads
        // them when it opens, and the roll-back takes them away again,
        // whatever happens, so no other workstation ever sees them.
        Database& db = connection();
        Transaction tx(db);
        memo_receipts::insertReceiptRows(db, r);
        const QString lastReceiving =
            r.records.isEmpty() ? QString() : memo_receipts::loadReceiptItem(db, r.records.last()).caNum;
        // The same parameter order as PrintMemoReceipt, so both prints fill MR.rpt alike.
        const QVariantList values = {rt.gCompanyName.toUpper(), rt.gHospAddress, QString(), QString(), lastReceiving,
                                     txtDeptID->text().trimmed(), r.number, txtEmpID->text().trimmed()};
        if (external) {
            opened = OpenReportExternal(reportPath(QStringLiteral("MR.rpt")), values);
        } else {
            OpenMainReport(reportPath(QStringLiteral("MR.rpt")), values);
            // The in-window path reports whether it opened through gReportOpened, which is read
            // right after the call.
            opened = rt.gReportOpened;
        }
        // Leaving the block rolls the trial rows back.
    } catch (const std::exception& e) {
        ui::message(errorTextWith(e, QStringLiteral(". Error Printing Acknowledgement Receipt")), ui::kAppTitle,
                    ui::Icon::Critical);
        return;
    }
    // The viewer is shown only after the transaction has ended; an external viewer shows the
    // report itself.
    if (opened && !external) Showreportviewer(false, kReceiptCaption, false);
}

// Returns whatever PrintReport returns.
bool frmAssetManagerLookUp::PrintMemoReceipt(const QString& receivingNumber, const QString& receiptNumber) {
    const RuntimeState& rt = runtime();
    ReportPrint print;
    print.path = reportPath(QStringLiteral("MR.rpt"));
    print.parameters = {rt.gCompanyName.toUpper(), rt.gHospAddress, QString(),
                        QString(),                 receivingNumber, txtDeptID->text().trimmed(),
                        receiptNumber,             txtEmpID->text().trimmed()};
    print.showGroupTree = false;
    print.caption = kReceiptCaption;
    return PrintReport(print);
}

// ---- Tag and ledger prints ------------------------------------------------------------

QVariantList frmAssetManagerLookUp::TagParameters() const {
    const RuntimeState& rt = runtime();
    const QString client = rt.gClientName.trimmed();
    QString code;
    if (client == QLatin1String("DWJ")) {
        // A date not filled in yet gives the undated code, as the other tag print does.
        code = tag_codes::dated(client, txtPropertyNum->text(), dtpDateAcquired->rawText(), txtDeptID->text(), false);
        if (code.isEmpty()) code = tag_codes::undated(client, txtPropertyNum->text(), txtDeptID->text());
    } else {
        code = tag_codes::siteAndNumber(client, txtPropertyNum->text());
    }
    const QString company = rt.gCompanyName.toUpper();
    const QString address = rt.gHospAddress.toUpper();
    const QString acquired = dtpDateAcquired->rawText();
    if (client == QLatin1String("QRT"))
        return {company,           address,         code,          txtItemIDDesc->text(), txtDeptIDDesc->text(),
                txtMajorIDDesc->text(), acquired,   txtSectDesc->text(), txtSupplier->text(), txtDeptID->text(),
                txtLocation->text(), txtSerialCode->text(), txtPropertyNum->text()};
    return {company,           address,         txtPropertyNum->text(), code,          txtItemIDDesc->text(),
            txtDeptIDDesc->text(), txtMajorIDDesc->text(), acquired, txtSectDesc->text(), txtSupplier->text(),
            txtDeptID->text(), txtLocation->text(), txtSerialCode->text(), txtPropertyNum->text()};
}

// Always tries the dated code with the flag true, then the undated code. It sends 9 values without
// an address and uses txtMajorID and txtSection rather than their descriptions.
QVariantList frmAssetManagerLookUp::DepreciationTagParameters() const {
    const RuntimeState& rt = runtime();
    const QString client = rt.gClientName.trimmed();
    QString code = tag_codes::dated(client, txtPropertyNum->text(), dtpDateAcquired->rawText(), txtDeptID->text(), true);
    if (code.isEmpty()) code = tag_codes::undated(client, txtPropertyNum->text(), txtDeptID->text());
    return {rt.gCompanyName.toUpper(), txtPropertyNum->text(), code,
            txtItemIDDesc->text(),     txtDeptIDDesc->text(),  txtMajorID->text(),
            dtpDateAcquired->rawText(), txtSection->text(),    txtSupplier->text()};
}

// Three values: the company, the address (both upper-cased) and the property number.
QVariantList frmAssetManagerLookUp::LedgerParameters() const {
    const RuntimeState& rt = runtime();
    return {rt.gCompanyName.toUpper(), rt.gHospAddress.toUpper(), txtPropertyNum->text()};
}

void frmAssetManagerLookUp::cmdPrint_Click() {
    // The audit line records the print command: it is written first and
    // stands even when the tag switch is off or the print fails. Without the
    // database there is no tag to print either.
    const QString line =
        QStringLiteral("Printed Tag ") + txtItemID->text() + QStringLiteral(" : ") + txtPropertyNum->text();
    if (!guarded(this, [&] { SaveUserLog(line); }, windowTitle())) return;
    // When tag printing is off, only the audit line has been written.
    if (!runtime().gTagPrintingOn) return;
    ReportPrint print;
    print.path = reportPath(QStringLiteral("PrintPropertyNumber.rpt"));
    print.parameters = TagParameters();
    print.caption = QStringLiteral("Property Tag");
    PrintReport(print);
}

// Unlike cmdPrint_Click, this print writes no audit line and ignores the tag printing switch.
void frmAssetManagerLookUp::cmdPrintPropTag_Click() {
    ReportPrint print;
    print.path = reportPath(QStringLiteral("PrintPropertyNumber.rpt"));
    print.parameters = DepreciationTagParameters();
    print.caption = QStringLiteral("Depreciations Details");
    PrintReport(print);
}

void frmAssetManagerLookUp::btnPrintLedger_Click() {
    ReportPrint print;
    print.path = reportPath(QStringLiteral("DepreciationLedger.rpt"));
    print.parameters = LedgerParameters();
    // builtInOnly is set only for the ledger print.
    print.builtInOnly = true;
    print.caption = QStringLiteral("Asset Depreciation History");
    // Written after the attempt, whatever its outcome.
    PrintReport(print);
    guarded(this, [this] { SaveUserLog(QStringLiteral("Printed Ledger Report : ") + txtPropertyNum->text()); },
            windowTitle());
}

// ---- Attachments ------------------------------------------------------------------------

QString frmAssetManagerLookUp::AttachmentFolder() {
    // Created on first use and kept for the life of the form, so every load writes into the same
    // folder.
    if (!m_attachmentDir) m_attachmentDir = std::make_unique<QTemporaryDir>();
    return m_attachmentDir->path();
}

void frmAssetManagerLookUp::LoadAttachments() {
    QVector<attachments::Stored> stored;
    try {
        stored = attachments::load(connection(), txtPropertyNum->text().trimmed());
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // Every stored attachment has a row, and one empty row stays for a new file.
    grdTable->setRows(std::max(5, int(stored.size()) + 2));
    // One entry per grid row, empty where nothing was loaded, so index r lines up with grid row r.
    m_loadedPaths = QStringList(grdTable->Rows(), QString());
    const QString folder = AttachmentFolder();
    for (int n = 0; n < stored.size(); ++n) {
        const attachments::Stored& s = stored[n];
        // Named by the row's key and a counter: never by text a user typed.
        const QString path = QDir(folder).filePath(QStringLiteral("attachment-%1-%2.%3")
                                                       .arg(s.id)
                                                       .arg(++m_fileCounter)
                                                       .arg(s.pdf ? QStringLiteral("pdf") : QStringLiteral("jpg")));
        QFile file(path);
        // A failed write only warns; the row still receives the path.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(s.bytes) != s.bytes.size())
            ui::message(QStringLiteral("The attachment could not be written to ") + path + QStringLiteral(": ") +
                            file.errorString(),
                        ui::kAppTitle, ui::Icon::Warning);
        grdTable->setCellText(n + 1, 0, path);
        grdTable->setCellText(n + 1, 1, QString::number(s.id));
        grdTable->setCellText(n + 1, 2, QString::number(s.itemKey));
        m_loadedPaths[n + 1] = path;
    }
}

void frmAssetManagerLookUp::SaveAttachments() {
    QVector<attachments::GridRow> rows;
    // Starts at row 1, matching LoadAttachments. A row counts as changed when its path differs
    // from the loaded one; rows past m_loadedPaths compare against an empty string.
    for (int r = 1; r < grdTable->Rows(); ++r) {
        attachments::GridRow row;
        row.path = grdTable->CellText(r, 0);
        row.id = grdTable->CellText(r, 1).trimmed();
        row.changed = row.path != m_loadedPaths.value(r);
        rows.append(row);
    }
    // Exceptions from the save are not caught here and reach the caller.
    attachments::save(connection(), txtPropertyNum->text().trimmed(), rows);
}

void frmAssetManagerLookUp::grdTable_Click() {
    // Places the button as a square, one cell high, at the top-left corner of the current cell. An
    // invalid rectangle, for example a cell scrolled out of view, leaves the button where it was.
    const int row = grdTable->Row();
    const int col = grdTable->Col();
    const QModelIndex index = grdTable->model()->index(row, col);
    const QRect cell = grdTable->visualRect(index);
    if (!cell.isValid()) return;
    // The rectangle is in viewport coordinates, and the button's parent is Frame7, so the point is
    // mapped between the two.
    const QPoint topLeft = grdTable->viewport()->mapTo(Frame7, cell.topLeft());
    cmdCapture->setGeometry(topLeft.x(), topLeft.y(), cell.height(), cell.height());
    cmdCapture->setVisible(true);
    cmdCapture->raise();
    cmdCapture->setFocus();
}

void frmAssetManagerLookUp::cmdCapture_Click() {
    const int row = grdTable->Row();
    // Row 0 is never an attachment row, so the button does nothing there.
    if (row < 1) return;
    try {
        // choosePhotoFile, when set, replaces the file dialog. A cancelled dialog returns an empty
        // path, which clears the row's path column.
        const QString chosen = choosePhotoFile
                                   ? choosePhotoFile()
                                   : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                  QStringLiteral("JPEG Files (*.jpg);;(*.pdf);;All Files (*)"));
        // A file that cannot be attached is refused now, not at posting.
        if (!chosen.isEmpty()) attachments::checkFile(chosen);
        // The path always goes into the path column: the other two hold the
        // stored attachment's keys.
        grdTable->setCellText(row, 0, chosen);
    } catch (const std::exception& e) {
        ui::message(QStringLiteral("ERROR: ") + errorText(e), ui::kAppTitle, ui::Icon::Critical);
    }
}

void frmAssetManagerLookUp::grdTable_DblClick() {
    const QString path = grdTable->CellText(grdTable->Row(), 0);
    if (path.isEmpty()) return;
    // Documents open through openDocument when it is set, or else through the desktop's default
    // handler. Any other file opens the image viewer for the whole property, not only the clicked
    // file.
    if (attachments::isDocument(path)) {
        if (openDocument) openDocument(path);
        else QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return;
    }
    frmAssetImageViewer viewer(this);
    viewer.setPropertyNumber(txtPropertyNum->text().trimmed());
    ui::execModal(viewer);
}

}  // namespace fa
