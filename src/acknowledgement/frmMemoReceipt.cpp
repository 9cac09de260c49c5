/*
 * Finds receiving-report lines by receiving number, department or memo number, opens the memo
 * receipt of one line, and edits, saves, or saves and prints it. Load_MemoReceipt fills gridMemo
 * from spFA_ReportMemoReceipt, using the mode that ListArguments derives from the filled search
 * boxes. A double-click copies a line into the boxes, and LoadMemoEntry fills the entry from
 * memo_receipts. m_caTag, m_deptTag and m_mnTag hold the confirmed receiving number, department
 * and memo number apart from the boxes, while m_rowsRead and its two companions record which
 * receipt rows were read for which pair. Save and Print run ValidateEntry, CheckMemoNumUnique and
 * SaveMemoReceipt in that order, and reset returns the window to its locked, empty state.
 */
#include "acknowledgement/frmMemoReceipt.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "acknowledgement/MemoReceipts.h"
#include "acknowledgement/frmAssetManagerLookUp.h"
#include "core/Decimal.h"
#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "core/cls_global.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"
#include "services/frmCodeLookUp.h"

namespace fa {

namespace {

// Caption of every message box and question in this window.
const QString kMessage = QStringLiteral("Message");

using parts::named;

// Default memo date, taken from the acknowledgement window's notion of today.
QDate serverDate() { return frmAssetManagerLookUp::today(); }

// Whitespace-only text counts as empty here, everywhere it is used.
bool filled(const QLineEdit* box) { return !box->text().trimmed().isEmpty(); }

}  // namespace

frmMemoReceipt::frmMemoReceipt(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMemoReceipt"));
    setWindowTitle(QStringLiteral("Memorandum Receipt"));
    // Only the minimise and maximise hints are removed; the close button stays.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto* banner = new QLabel(QStringLiteral("Memorandum Receipt"));
    banner->setStyleSheet(QStringLiteral("background-color: #004000; color: white; font-weight: bold; padding: 6px;"));

    auto* search = new QGroupBox;
    txtDepartmentID = named(new QLineEdit, "txtDepartmentID");
    cmdDepartment = named(new QPushButton(QStringLiteral("...")), "cmdDepartment");
    txtDepartment = named(new QLineEdit, "txtDepartment");
    txtDepartment->setReadOnly(true);
    txtCANum = named(new QLineEdit, "txtCANum");
    txtMemoNum = named(new QLineEdit, "txtMemoNum");
    auto* s = new QGridLayout(search);
    s->addWidget(new QLabel(QStringLiteral("Department:")), 0, 0);
    s->addWidget(txtDepartmentID, 0, 1);
    s->addWidget(cmdDepartment, 0, 2);
    s->addWidget(txtDepartment, 0, 3);
    s->addWidget(new QLabel(QStringLiteral("R.R. Number:")), 1, 0);
    s->addWidget(txtCANum, 1, 1);
    s->addWidget(new QLabel(QStringLiteral("Memo  #:")), 1, 2);
    s->addWidget(txtMemoNum, 1, 3);

    fraEntry = named(new QGroupBox, "fraEntry");
    txtMN = named(new QLineEdit, "txtMN");
    dtMemoDate = named(new QDateEdit, "dtMemoDate");
    dtMemoDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtMemoDate->setCalendarPopup(true);
    txtRecipientID = named(new QLineEdit, "txtRecipientID");
    cmdRecipient = named(new QPushButton(QStringLiteral("...")), "cmdRecipient");
    txtRecipient = named(new QLineEdit, "txtRecipient");
    txtRecipient->setReadOnly(true);
    txtDesignation = named(new QLineEdit, "txtDesignation");
    txtRemarks = named(new QTextEdit, "txtRemarks");
    // Remarks are kept as plain text, which is how they are read back and saved.
    txtRemarks->setAcceptRichText(false);
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setFixedHeight(60);
    auto* e = new QGridLayout(fraEntry);
    e->addWidget(new QLabel(QStringLiteral("Memo  #")), 0, 0);
    e->addWidget(txtMN, 0, 1);
    e->addWidget(new QLabel(QStringLiteral("Memo Date")), 0, 2);
    e->addWidget(dtMemoDate, 0, 3);
    e->addWidget(new QLabel(QStringLiteral("Recipient")), 1, 0);
    e->addWidget(txtRecipientID, 1, 1);
    e->addWidget(cmdRecipient, 1, 2);
    e->addWidget(txtRecipient, 1, 3);
    e->addWidget(new QLabel(QStringLiteral("Designation")), 2, 0);
    e->addWidget(txtDesignation, 2, 1, 1, 3);
    e->addWidget(new QLabel(QStringLiteral("Remarks")), 3, 0);
    e->addWidget(txtRemarks, 3, 1, 1, 3);

    gridMemo = named(new ui::EntryGrid, "gridMemo");
    gridMemo->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdEdit = named(new QPushButton(QStringLiteral("&EDIT")), "cmdEdit");
    cmdPrint = named(new QPushButton(QStringLiteral("&PRINT/SAVE")), "cmdPrint");
    cmdSave = named(new QPushButton(QStringLiteral("&SAVE")), "cmdSave");
    cmdCancel = named(new QPushButton(QStringLiteral("CA&NCEL")), "cmdCancel");
    cmdClose = named(new QPushButton(QStringLiteral("&CLOSE")), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdEdit, cmdPrint, cmdSave, cmdCancel, cmdClose}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(search);
    layout->addWidget(fraEntry);
    layout->addWidget(gridMemo, 1);
    layout->addLayout(buttons);
    resize(712, 556);

    for (QLineEdit* box : {txtDepartmentID, txtCANum, txtRecipientID}) parts::upperCaseAsTyped(box);
    for (QWidget* box : {static_cast<QWidget*>(txtDepartmentID), static_cast<QWidget*>(txtCANum),
                         static_cast<QWidget*>(txtMemoNum), static_cast<QWidget*>(txtMN),
                         static_cast<QWidget*>(txtRecipientID), static_cast<QWidget*>(txtDesignation),
                         static_cast<QWidget*>(txtRemarks)})
        installFocusColours(box);
    // These boxes send their key presses through eventFilter, so Enter runs handleEnter.
    // txtRemarks is not in this list, so Enter there still adds a new line.
    for (QWidget* box : {static_cast<QWidget*>(txtDepartmentID), static_cast<QWidget*>(txtCANum),
                         static_cast<QWidget*>(txtMemoNum), static_cast<QWidget*>(txtMN),
                         static_cast<QWidget*>(txtRecipientID), static_cast<QWidget*>(txtDesignation),
                         static_cast<QWidget*>(txtRecipient)})
        box->installEventFilter(this);

    // Any change of the receiving or department box reloads the list.
    connect(txtCANum, &QLineEdit::textChanged, this, [this] { Load_MemoReceipt(); });
    connect(txtDepartmentID, &QLineEdit::textChanged, this, [this] { Load_MemoReceipt(); });
    connect(cmdDepartment, &QPushButton::clicked, this, &frmMemoReceipt::cmdDepartment_Click);
    connect(cmdRecipient, &QPushButton::clicked, this, &frmMemoReceipt::cmdRecipient_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMemoReceipt::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmMemoReceipt::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMemoReceipt::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMemoReceipt::cmdCancel_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmMemoReceipt::cmdClose_Click);
    // A row edit request from the grid opens that line, the same as a double-click.
    connect(gridMemo, &ui::EntryGrid::RowEditRequest, this, &frmMemoReceipt::gridMemo_DblClick);
}

void frmMemoReceipt::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // m_loaded limits Form_Load to the first show, so showing the window again keeps its state.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void frmMemoReceipt::Form_Load() {
    // Centres the top-level window and then runs reset, which also loads the first list.
    CenterFormTop(window());
    reset();
}

void frmMemoReceipt::InitGrid() {
    gridMemo->ClearGrid();
    gridMemo->setRows(2);
    gridMemo->setFormatString(QStringLiteral(
        " |^RR # |^PO # |<Item Code |<Item |<UOM |^Quantity |>Unit Value |^Department ID |^Department |^MemoNum |^Recipient"));
    gridMemo->setRowHeight(0, 300);
    // Columns 8, 9 and 11 have zero width and are hidden, but they still hold the department id,
    // department name and recipient id that gridMemo_DblClick reads back. Every column is locked.
    const int widths[] = {300, 1000, 1000, 1300, 3000, 800, 800, 1000, 0, 0, 1000, 0};
    for (int c = 0; c < 12; ++c) {
        gridMemo->setColWidth(c, widths[c]);
        gridMemo->setColumnHidden(c, widths[c] == 0);
        gridMemo->SetColumnLock(c, true);
    }
}

void frmMemoReceipt::lockEntry(bool locked) {
    // Locking disables the grid as well as the entry, and gridMemo_DblClick ignores a disabled
    // grid. A line can therefore be opened only after Edit has unlocked it.
    fraEntry->setEnabled(!locked);
    gridMemo->setEnabled(!locked);
}

void frmMemoReceipt::resetEntryFields() {
    // Clears the memo number together with its tag, returns the date to the server date and
    // removes the row marks. The recipient boxes are left for the callers to handle.
    txtMN->clear();
    m_mnTag.clear();
    dtMemoDate->setDate(serverDate());
    txtDesignation->clear();
    txtRemarks->clear();
    markLines(QString());
}

void frmMemoReceipt::markLines(const QString& receivingNumber) {
    // Writes --> in column 0 of each data row whose column 1 equals the number, and blanks the
    // rest. An empty number clears every mark, so a blank cell never matches.
    for (int r = 1; r < gridMemo->Rows(); ++r)
        gridMemo->setCellText(r, 0, !receivingNumber.isEmpty() && gridMemo->CellText(r, 1) == receivingNumber
                                        ? QStringLiteral("-->")
                                        : QString());
}

// ---- The list -----------------------------------------------------------------------

QVariantList frmMemoReceipt::ListArguments() const {
    // Maps the filled boxes to a mode string plus three arguments and passes only the text that
    // mode uses, untrimmed. Receiving number alone gives 1, department alone gives 2, all three
    // give 3, receiving number with department gives 6, and memo alone gives 5. None filled,
    // receiving number with memo, or department with memo, all fall to 4 with no text.
    const bool ca = filled(txtCANum), dept = filled(txtDepartmentID), memo = filled(txtMemoNum);
    const QString caText = txtCANum->text(), deptText = txtDepartmentID->text(), memoText = txtMemoNum->text();
    if (ca && !dept && !memo) return {QStringLiteral("1"), caText, QString(), QString()};
    if (!ca && dept && !memo) return {QStringLiteral("2"), QString(), deptText, QString()};
    if (ca && dept && memo) return {QStringLiteral("3"), caText, deptText, memoText};
    if (ca && dept && !memo) return {QStringLiteral("6"), caText, deptText, QString()};
    if (!ca && !dept && memo) return {QStringLiteral("5"), QString(), QString(), memoText};
    return {QStringLiteral("4"), QString(), QString(), QString()};
}

void frmMemoReceipt::Load_MemoReceipt() {
    RowSet rows;
    QStringList receiptRows;
    try {
        // The receipt of the report and department confirmed now, read
        // before the lines that show its number: a save replaces it only
        // while it stands as read.
        receiptRows = memo_receipts::memoRows(connection(), m_caTag, m_deptTag);
        // The list follows the box texts through ListArguments, while memoRows follows the tags.
        // The two can differ until Enter or a look-up sets a tag.
        rows = connection().call(QStringLiteral("spFA_ReportMemoReceipt"), ListArguments());
    } catch (const std::exception& e) {
        ui::message(errorText(e), kMessage, ui::Icon::Critical);
        return;
    }
    if (rows.isEmpty()) return;   // the list, the entry and the buttons stay as they are
    cmdEdit->setEnabled(true);
    InitGrid();
    resetEntryFields();
    txtRecipient->clear();
    // One header row plus one row per result, with no empty row at the end.
    gridMemo->setRows(rows.size() + 1);
    for (int i = 0; i < rows.size(); ++i) {
        auto text = [&](const char* column) { return rows.text(i, QLatin1String(column)); };
        const int r = i + 1;
        gridMemo->setRowHeight(r, 300);
        gridMemo->setCellText(r, 1, text("CANum"));
        gridMemo->setCellText(r, 2, text("PONum"));
        gridMemo->setCellText(r, 3, text("itemCode"));
        gridMemo->setCellText(r, 4, text("item"));
        gridMemo->setCellText(r, 5, text("UnitofMeasure"));
        gridMemo->setCellText(r, 6, Decimal::fromDatabase(rows.value(i, QStringLiteral("Quantity")), 2).format(1, true));
        gridMemo->setCellText(r, 7, Decimal::fromDatabase(rows.value(i, QStringLiteral("UnitCost")), 4).format(2, true));
        gridMemo->setCellText(r, 8, text("DepartmentID"));
        gridMemo->setCellText(r, 9, text("department"));
        gridMemo->setCellText(r, 10, text("MemoNum"));
        gridMemo->setCellText(r, 11, text("RequisitionerID"));
    }
    // A new list means no stored receipt is shown, so CheckMemoNumUnique will not treat the typed
    // number as the receipt's own.
    m_memoLoaded = false;
    // The rows are stored with the tags they were read for. SaveMemoReceipt later compares those
    // tags with the current ones.
    m_rowsRead = receiptRows;
    m_rowsReadCa = m_caTag;
    m_rowsReadDept = m_deptTag;
    lockEntry(true);
    cmdEdit->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdCancel->setEnabled(false);
}

void frmMemoReceipt::gridMemo_DblClick() {
    const int r = gridMemo->Row();
    // Ignores the header row, rows past the end, and a grid locked by lockEntry.
    if (r < 1 || r >= gridMemo->Rows() || !gridMemo->isEnabled()) return;
    const QString ca = gridMemo->CellText(r, 1);
    const QString deptId = gridMemo->CellText(r, 8);
    const QString deptName = gridMemo->CellText(r, 9);
    const QString memo = gridMemo->CellText(r, 10);
    const QString requisitioner = gridMemo->CellText(r, 11);
    QString requisitionerName;
    try {
        // If the name look-up fails, the name stays empty and the line still opens.
        requisitionerName = GetEmployeeName(requisitioner);
    } catch (const std::exception&) {
    }
    // Setting the boxes reloads the list, as any change does.
    txtCANum->setText(ca);
    m_caTag = ca;
    txtDepartmentID->setText(deptId);
    m_deptTag = deptId;
    txtDepartment->setText(deptName);
    txtMemoNum->setText(memo);
    txtMN->setText(memo);
    m_mnTag = memo;
    txtRecipientID->setText(requisitioner);
    txtRecipient->setText(requisitionerName);
    // LoadMemoEntry reads m_deptTag, so the department tag must be set before this call.
    LoadMemoEntry(ca);
    cmdPrint->setEnabled(true);
    // The marks go on after LoadMemoEntry, because its resetEntryFields clears them when no
    // receipt is found.
    markLines(ca);
}

void frmMemoReceipt::LoadMemoEntry(const QString& receivingNumber) {
    memo_receipts::MemoEntry entry;
    try {
        // The receipt of this report and department, not of another department.
        entry = memo_receipts::loadMemoEntry(connection(), receivingNumber, m_deptTag);
    } catch (const std::exception& e) {
        ui::message(errorText(e), kMessage, ui::Icon::Critical);
        return;
    }
    // The rows and their pair are recorded even when no receipt exists, so a first save for this
    // pair is checked against what was read now.
    m_rowsRead = entry.rows;
    m_rowsReadCa = receivingNumber;
    m_rowsReadDept = m_deptTag;
    if (!entry.found) {
        // With no stored receipt, the memo number copied from the line is cleared again, along
        // with its tag.
        resetEntryFields();
        return;
    }
    // An empty stored recipient keeps the recipient boxes exactly as the double-click set them.
    if (!entry.recipientId.isEmpty()) {
        txtRecipientID->setText(entry.recipientId);
        QString name;
        try {
            name = GetEmployeeName(entry.recipientId);
        } catch (const std::exception&) {
        }
        txtRecipient->setText(name);
    }
    txtDesignation->setText(entry.designation);
    // An invalid stored date keeps the date already shown.
    if (entry.date.isValid()) dtMemoDate->setDate(entry.date);
    txtRemarks->setPlainText(entry.remarks);
    // Marks the entry as a stored receipt, which CheckMemoNumUnique uses.
    m_memoLoaded = true;
}

// ---- Entry, checks and save -------------------------------------------------------------

bool frmMemoReceipt::ValidateEntry() {
    // A blank memo number always stops the save. The three questions below can be answered Yes to
    // go on.
    if (!filled(txtMN)) {
        warn(QStringLiteral("Memo receipt number is left blank."), txtMN);
        return false;
    }
    const struct {
        bool blank;
        const char* text;
        QWidget* focus;
    } questions[] = {
        {txtRecipient->text().trimmed().isEmpty(), "Recipient is left blank. Do you still want to proceed?", txtRecipientID},
        {txtDesignation->text().trimmed().isEmpty(), "Designation is left blank. Do you still want to proceed?",
         txtDesignation},
        {txtRemarks->toPlainText().trimmed().isEmpty(), "Remarks is left blank. Do you still want to proceed?", txtRemarks},
    };
    // Only blank fields are asked about, in order, and the first No stops and focuses that field.
    // For example, with recipient and designation blank, Yes then No stops at designation. The
    // recipient check reads the name box but focuses the id box.
    for (const auto& q : questions) {
        if (!q.blank) continue;
        if (!ui::question(QLatin1String(q.text), kMessage)) {
            if (q.focus->isEnabled()) q.focus->setFocus();
            return false;
        }
    }
    return true;
}

bool frmMemoReceipt::CheckMemoNumUnique() {
    const QString number = txtMN->text();
    // The number counts as the receipt's own only when a stored receipt is shown and the trimmed
    // number equals its loaded number. Saving a receipt again under its own number is then not
    // refused as a duplicate.
    const bool keepsItsNumber = m_memoLoaded && number.trimmed() == m_mnTag;
    bool free = false;
    try {
        free = memo_receipts::memoNumberFree(connection(), number, keepsItsNumber);
    } catch (const std::exception& e) {
        ui::message(errorText(e), kMessage, ui::Icon::Critical);
        // A failed query counts as "not free" and stops the save.
        return false;
    }
    if (!free)
        warn(QStringLiteral("Memorandum receipt number ") + number + QStringLiteral(" already exist."), txtMN);
    return free;
}

bool frmMemoReceipt::SaveMemoReceipt() {
    memo_receipts::MemoSave save;
    // The receiving number and department come from the tags, not from the boxes.
    save.caNum = m_caTag;
    save.deptId = m_deptTag;
    save.number = txtMN->text();
    save.oldNumber = m_mnTag;
    save.date = dtMemoDate->date();
    save.recipientId = txtRecipientID->text();
    save.designation = txtDesignation->text();
    save.remarks = TrimTrailingNewlines(txtRemarks->toPlainText());
    save.user = runtime().gEmployeeCode;
    save.rowsRead = m_rowsRead;
    // True only when the rows were read for the same receiving number and department the tags hold
    // now, compared trimmed. For example, rows read before another department was picked give
    // false.
    save.rowsWereRead = m_rowsReadCa.trimmed() == m_caTag.trimmed() && m_rowsReadDept.trimmed() == m_deptTag.trimmed();
    try {
        memo_receipts::saveMemoReceipt(connection(), save);
    } catch (const memo_receipts::ReceiptRefused& refused) {
        ui::message(refused.message(), kMessage, ui::Icon::Warning);
        return false;
    } catch (const std::exception& e) {
        // Rolled back: the receipt stays as it was.
        ui::message(errorText(e), kMessage, ui::Icon::Critical);
        return false;
    }
    ui::message(QStringLiteral("Memorandum receipt has been successfully saved."), kMessage, ui::Icon::Information);
    return true;
}

void frmMemoReceipt::PrintMemoReceipt(const QString& receivingNumber, const QString& departmentId) {
    const RuntimeState& rt = runtime();
    ReportPrint print;
    print.path = rt.gReportsPath + QStringLiteral("/MR.rpt");
    // Eight positional parameters: the company name in upper case, the address and the user, then
    // the receiving number and department in the sixth and seventh places.
    print.parameters = {rt.gCompanyName.toUpper(), rt.gHospAddress, rt.gEmployeeCode, QString(),
                        QStringLiteral("7"),       receivingNumber, departmentId,     QString()};
    print.builtInOnly = true;
    print.showGroupTree = false;
    print.caption = QStringLiteral("Memorandum Receipt for Equipment, Semi-expendable and Non-expendable Property");
    PrintReport(print);
}

// ---- Buttons -------------------------------------------------------------------------

void frmMemoReceipt::cmdEdit_Click() {
    // Edit unlocks the entry and the grid and swaps the buttons: Edit and Print go off, Save and
    // Cancel come on.
    cmdEdit->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdCancel->setEnabled(true);
    lockEntry(false);
}

void frmMemoReceipt::cmdSave_Click() {
    // Each check stops the chain, and only a successful save resets the window.
    if (!ValidateEntry()) {
        cmdPrint->setEnabled(false);
        return;
    }
    if (!CheckMemoNumUnique()) return;
    if (!SaveMemoReceipt()) return;
    reset();
}

void frmMemoReceipt::cmdPrint_Click() {
    if (!ValidateEntry()) {
        cmdPrint->setEnabled(false);
        return;
    }
    if (!CheckMemoNumUnique()) return;
    if (!SaveMemoReceipt()) return;
    // The report takes the box texts, read before reset clears them.
    PrintMemoReceipt(txtCANum->text().trimmed(), txtDepartmentID->text().trimmed());
    reset();
}

void frmMemoReceipt::cmdCancel_Click() { reset(); }

void frmMemoReceipt::reset() {
    for (QPushButton* b : {cmdEdit, cmdSave, cmdPrint, cmdCancel}) b->setEnabled(false);
    {
        // The signals of both boxes are blocked during clearing, so each clear does not trigger
        // its own reload; a single reload runs at the end instead.
        const QSignalBlocker ca(txtCANum), dept(txtDepartmentID);
        for (QLineEdit* box : {txtDepartmentID, txtDepartment, txtCANum, txtMemoNum, txtMN, txtRecipientID, txtRecipient,
                               txtDesignation})
            box->clear();
    }
    txtRemarks->clear();
    m_caTag.clear();
    m_deptTag.clear();
    m_mnTag.clear();
    m_rowsRead.clear();
    m_rowsReadCa.clear();
    m_rowsReadDept.clear();
    dtMemoDate->setDate(serverDate());
    lockEntry(true);
    InitGrid();
    // With every box blank this asks for mode 4. An empty result leaves the fresh grid and the
    // locked buttons as they are.
    Load_MemoReceipt();
}

void frmMemoReceipt::cmdClose_Click() {
    // Only recipient name, designation or remarks count as a pending entry; a memo number alone
    // does not.
    const bool pending = !txtRecipient->text().trimmed().isEmpty() || !txtDesignation->text().trimmed().isEmpty() ||
                         !txtRemarks->toPlainText().trimmed().isEmpty();
    if (pending && !ui::question(QStringLiteral("There is a pending entry. Do you want to close it now?"), kMessage))
        return;
    close();
    // Back to the acknowledgement window, as it stands.
    openWindow<frmAssetManagerLookUp>(OpenAs::Modal, Instances::One, parentWidget(), nullptr);
}

// ---- Look-ups --------------------------------------------------------------------------

void frmMemoReceipt::cmdDepartment_Click() {
    const QString text = txtDepartmentID->text().trimmed();
    try {
        cls_global finder;
        // An exact match sets the tag before the id box, so the reload triggered by textChanged
        // already uses the new tag; the explicit reload runs after it.
        if (finder.Department_Found(text, runtime().gDepartmentSource)) {
            txtDepartment->setText(finder.department());
            m_deptTag = finder.DepartmentID();
            txtDepartmentID->setText(finder.DepartmentID());
            Load_MemoReceipt();
            return;
        }
        // With no exact match, the shared code list is set up for departments and filtered by the
        // typed text.
        frmCodeLookUp& list = frmCodeLookUp::instance();
        list.setObject(QStringLiteral("6"));
        list.setTitle(QStringLiteral("Departments Listing"));
        list.Load_Department(text);
        if (list.showModal()) {
            m_deptTag = list.pv_Code;
            txtDepartmentID->setText(list.pv_Code);
            txtDepartment->setText(list.pv_Description);
            Load_MemoReceipt();
            return;
        }
    } catch (const std::exception& e) {
        ui::message(errorText(e), kMessage, ui::Icon::Critical);
        return;
    }
    // Reached only when the list is closed without a choice.
    warn(QStringLiteral("No department selected."), txtDepartmentID);
}

void frmMemoReceipt::cmdRecipient_Click() {
    const QString text = txtRecipientID->text().trimmed();
    try {
        cls_global finder;
        // An exact match fills the name and id, and focus moves on without opening the list.
        if (finder.Employee_Found(text)) {
            txtRecipient->setText(finder.Employee());
            txtRecipientID->setText(finder.EmployeeID());
            sendTab(txtRecipientID);
            return;
        }
        frmCodeLookUp& list = frmCodeLookUp::instance();
        list.setObject(QStringLiteral("5"));
        list.setTitle(QStringLiteral("Recipients Listing "));
        list.Load_Employee(text);
        if (list.showModal()) {
            txtRecipientID->setText(list.pv_Code);
            txtRecipient->setText(list.pv_Description);
            sendTab(txtRecipientID);
            return;
        }
    } catch (const std::exception& e) {
        ui::message(errorText(e), kMessage, ui::Icon::Critical);
        return;
    }
    warn(QStringLiteral("No recipient selected."), txtRecipientID);
}

// ---- Keys --------------------------------------------------------------------------------

void frmMemoReceipt::sendTab(QWidget* from) { moveFocusOn(from); }

void frmMemoReceipt::warn(const QString& text, QWidget* focus) {
    ui::message(text, kMessage, ui::Icon::Warning);
    if (focus && focus->isEnabled()) focus->setFocus();
}

bool frmMemoReceipt::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Return and Enter are taken here; every other event goes to the default handling.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return handleEnter(static_cast<QWidget*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

bool frmMemoReceipt::handleEnter(QWidget* field) {
    // Enter in the receiving box makes it the only search key: the department and memo boxes and
    // the department tag are cleared, the tag is set and the list reloads. A blank box is refused.
    if (field == txtCANum) {
        const QString ca = txtCANum->text().trimmed();
        if (ca.isEmpty()) {
            warn(QStringLiteral("CA number is left blank."), txtCANum);
            return true;
        }
        txtDepartmentID->clear();
        m_deptTag.clear();
        txtDepartment->clear();
        txtMemoNum->clear();
        m_caTag = ca;
        Load_MemoReceipt();
    } else if (field == txtDepartmentID) {
        // Enter in the department box clears the receiving and memo search and then runs the
        // department look-up.
        txtCANum->clear();
        m_caTag.clear();
        txtMemoNum->clear();
        cmdDepartment_Click();
    } else if (field == txtMemoNum) {
        // Enter in the memo search box makes it the only search key, clearing both the other boxes
        // and their tags.
        if (!filled(txtMemoNum)) {
            warn(QStringLiteral("Memo receipt number is left blank."), txtMemoNum);
            return true;
        }
        txtDepartmentID->clear();
        m_deptTag.clear();
        txtDepartment->clear();
        txtCANum->clear();
        m_caTag.clear();
        Load_MemoReceipt();
    } else if (field == txtMN) {
        if (!filled(txtMN)) {
            warn(QStringLiteral("Memorandum receipt number is left blank."), txtMN);
            return true;
        }
        // Focus moves on only when the number is not already in use; otherwise CheckMemoNumUnique
        // has warned and refocused.
        if (CheckMemoNumUnique()) sendTab(txtMN);
    } else if (field == txtRecipientID) {
        cmdRecipient_Click();
    } else if (field == txtDesignation || field == txtRecipient) {
        sendTab(field);
    } else {
        return false;
    }
    // Returning true consumes the key press, so the box never sees the Enter.
    return true;
}

}  // namespace fa
