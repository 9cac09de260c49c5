/*
 * Drives the fixed-asset acknowledgement screens and their storage routines against a throwaway
 * database, as a user would, through buttons, ticks and keys. Before each slot, init resets the
 * runtime globals, builds a new test database and loads a four-unit register. The slot then opens
 * the lookup window in print mode, the memorandum-receipt window or the photo viewer. It checks
 * the receipt tables, the sequence counter, the audit log and the text read back from generated
 * PDFs. Small helpers turn query results into compact strings so that expectations fit in data
 * rows. Tests of rival saves open a second connection, or hold one transaction open while another
 * save runs.
 */
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QStandardPaths>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWindow>
#include <memory>

#include "../reporting/ReportTestKit.h"
#include "TestDatabase.h"
#include "Workstations.h"
#include "acknowledgement/Attachments.h"
#include "acknowledgement/MemoReceipts.h"
#include "acknowledgement/TagCodes.h"
#include "acknowledgement/frmAssetImageViewer.h"
#include "acknowledgement/frmAssetManagerLookUp.h"
#include "acknowledgement/frmMemoReceipt.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "platform/reporting/Report.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"

using namespace fa;
using ui::Answer;
using ui::UiScript;

// Memorandum receipts, the tag and ledger prints, the attachments and the
// photo viewer, on a register of four units: 1 and 2 of receiving report RR-1
// for department 3, 3 of RR-2 for department 4 (all acknowledged), and 4 of
// RR-2 not acknowledged yet. The receipt counter stands at 41.
class TestReceipts : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Kept as a member so a test can reach the window that openPrinting opened, and so cleanup can
    // destroy it before the database it was built on.
    std::unique_ptr<frmAssetManagerLookUp> m_window;
    // Temporary home folder installed once for the whole run in initTestCase; QTemporaryDir
    // removes it when the test object is destroyed.
    QTemporaryDir m_home;
    // Folder for the reports prepared in init, the PDFs and images the tests write, and the files
    // they attach. It lives for the whole run, so files written by earlier slots can still be in
    // it.
    QTemporaryDir m_dir;

    // Shorthands over the connection of the current slot's database, valid only between init and
    // cleanup while m_db holds it. text and number read a query's single value as a string or as a
    // 64-bit integer.
    Database& db() { return m_db->db(); }
    void exec(const QString& sql) { db().exec(sql); }
    QString text(const QString& sql) { return db().scalar(sql).toString(); }
    qint64 number(const QString& sql) { return db().scalar(sql).toLongLong(); }

    // Puts the register from the class comment in place. The tables the tests write are emptied
    // first, so every slot starts from the same rows. Then the master item T1 and the four units
    // go in, and the counter is set so that the next proposed number is 42.
    void loadFixture() {
        // Emptied so that no slot starts with receipts, transfers, depreciation lines, stored
        // images or receiving-report lines; the image table is named with its schema prefix.
        for (const char* table : {"tbFAAssetManager", "tbFAMemoReceipt", "tbFAAssetTransfer", "tbFADepreciationLogs",
                                  "BUILD_FILE.tbDBImage", "tbFACADetail"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // The one master item that every unit refers to; prints and refusal messages show its
        // name, X-RAY TABLE.
        exec("INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, UomID, Active, ItemType, UnitCost, Quantity) "
             "VALUES ('T1', 'X-RAY TABLE', '101', '1', 1, '1', 90000, 3)");
        const QString insert = QStringLiteral(
            "INSERT INTO tbFAAssetManager (RecordNumber, CANum, ItemID, Quantity, Cancelled, Posted, DeptID, EmpID, "
            "PropNum, PropSerial, UnitCost, DateAcquired) VALUES ");
        exec(insert + "(1, 'RR-1', 'T1', 1, 0, 1, '3', '1010', 'P-0001', 'SN-A', 90000, '2024-03-15 00:00:00')");
        exec(insert + "(2, 'RR-1', 'T1', 1, 0, 1, '3', '1010', 'P-0002', 'SN-B', 90000, '2024-03-15 00:00:00')");
        exec(insert + "(3, 'RR-2', 'T1', 1, 0, 1, '4', '1016', 'P-0003', 'SN-C', 90000, '2024-03-15 00:00:00')");
        // Unit 4 is not posted and has no property or serial number; the selection tests expect it
        // never to be listed for printing.
        exec(insert + "(4, 'RR-2', 'T1', 1, 0, 0, '4', '1016', NULL, NULL, 90000, '2024-03-15 00:00:00')");
        // Counter at 41: the window proposes 41 + 1 = 42, and refused saves and trial prints must
        // leave it at 41.
        exec("UPDATE tbFALastSequence SET mrnum = 41");
    }

    // Opens the asset lookup window in print mode and keeps it in m_window; the action is set on
    // the class before the window is constructed. A second call replaces, and so destroys, the
    // window the first call opened.
    frmAssetManagerLookUp& openPrinting() {
        frmAssetManagerLookUp::setAction(QStringLiteral("PRINT"));
        m_window = std::make_unique<frmAssetManagerLookUp>();
        m_window->show();
        return *m_window;
    }

    // Returns the record numbers in the printing list in display order, each followed by * when
    // its check box in column 0 is ticked. For example, units 1 and 2 listed with 2 ticked give
    // {1, 2*}.
    static QStringList listed(const frmAssetManagerLookUp& w) {
        QStringList out;
        for (int i = 0; i < w.lvwPosted->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = w.lvwPosted->topLevelItem(i);
            out << row->text(1) + (row->checkState(0) == Qt::Checked ? QStringLiteral("*") : QString());
        }
        return out;
    }

    // Sets the check box of every listed row whose record-number column equals `record`. A record
    // that is not on the list is silently ignored, so ticking an unlisted unit changes nothing.
    static void tick(frmAssetManagerLookUp& w, const QString& record, bool on) {
        for (int i = 0; i < w.lvwPosted->topLevelItemCount(); ++i)
            if (w.lvwPosted->topLevelItem(i)->text(1) == record)
                w.lvwPosted->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }

    // The next report viewer is written to a PDF and closed; answers its text.
    QString capturePdf(UiScript& ui, const QString& name, QString* caption = nullptr) {
        // The path is returned at once, but the file exists only after the window opens its report
        // dialog and the handler below has run.
        const QString pdf = m_dir.filePath(name + QStringLiteral(".pdf"));
        // Registered on `ui`, so it fires for the next modal dialog shown while that script lives.
        // The caption is copied before the dialog closes, and the PDF is written only when the
        // runtime holds a current report.
        ui.onModal([pdf, caption](QDialog& d) {
            if (caption) *caption = d.windowTitle();
            if (runtime().gReport) runtime().gReport->writePdf(pdf);
            d.close();
        });
        return pdf;
    }

    // Lists the rows of receipt `number` as record/report/department/recipient/item, joined by
    // spaces and ordered by record number; the save test expects 1/RR-1/3/1010/T1
    // 3/RR-2/4/1010/T1. An unused number gives an empty string.
    QString receiptRows(const QString& number) {
        QStringList rows;
        const RowSet r = db().query(QStringLiteral("SELECT RecordNumber, CANum, DeptID, RecipientID, ItemID FROM "
                                                   "tbFAMemoReceipt WHERE MemoReceiptNum = :n ORDER BY RecordNumber"),
                                    {{QStringLiteral(":n"), number}});
        for (int i = 0; i < r.size(); ++i)
            rows << QStringLiteral("%1/%2/%3/%4/%5").arg(r.text(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4));
        return rows.join(QLatin1Char(' '));
    }

    // The receipts that cover register unit `record`: a row naming it, or a
    // receipt of its report and department that names no unit.
    QString receiptsOf(int record) {
        // The OR in the join lets a receipt with no record number cover every unit of its report
        // and department: one with CANum RR-1 and DeptID 3 covers units 1 and 2. DISTINCT keeps a
        // receipt matched twice from being listed twice.
        const RowSet r = db().query(
            QStringLiteral("SELECT DISTINCT m.MemoReceiptNum FROM tbFAAssetManager a JOIN tbFAMemoReceipt m "
                           "ON m.RecordNumber = a.RecordNumber OR (m.RecordNumber IS NULL AND m.CANum = a.CANum "
                           "AND m.DeptID = a.DeptID) WHERE a.RecordNumber = :r ORDER BY 1"),
            {{QStringLiteral(":r"), record}});
        QStringList out;
        for (int i = 0; i < r.size(); ++i) out << r.text(i, 0);
        return out.join(QLatin1Char(','));
    }

    // The memorandum-receipt window with the receipt of RR-1 for department
    // 3 loaded for editing and filled in under `number`, as the user does.
    void loadMemoEntry(frmMemoReceipt& w, const QString& number) {
        // Shown first, so the key press and the clicks below reach the widgets of a visible
        // window.
        w.show();
        w.txtCANum->setText(QStringLiteral("RR-1"));
        // Return in the receiving-number box lists that report's lines into gridMemo.
        QTest::keyClick(w.txtCANum, Qt::Key_Return);
        // Edit is clicked twice: once before a line is picked, and again after the double-click
        // has loaded it, before the entry fields are filled in.
        w.cmdEdit->click();
        int line = 0;
        // Row 0 is the header and column 8 holds the department; if several rows are of department
        // 3, the last one wins.
        for (int r = 1; r < w.gridMemo->Rows(); ++r)
            if (w.gridMemo->CellText(r, 8) == QLatin1String("3")) line = r;
        QVERIFY(line > 0);
        w.gridMemo->setRow(line);
        // Selecting the row and then calling the double-click handler loads that line's receipt
        // into the entry fields.
        w.gridMemo_DblClick();
        w.cmdEdit->click();
        // The recipient stays as loaded; only the number, designation and remarks are typed.
        w.txtMN->setText(number);
        w.txtDesignation->setText(QStringLiteral("HEAD NURSE"));
        w.txtRemarks->setPlainText(QStringLiteral("RECEIVED"));
    }

    // A key pressed and let go in the window that has the focus, as the
    // keyboard sends it (a mnemonic reaches its button).
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to the focused top-level window rather than to a widget, so Qt resolves Alt
        // mnemonics and default buttons as it does for real typing. With no focused window the
        // helper fails.
        QWindow* focus = QGuiApplication::focusWindow();
        QVERIFY2(focus, "no window has the focus");
        QTest::keyClick(focus, key, modifiers);
    }

    // The clerk clicks into `box` and types `text`.
    static void typeInto(QWidget* box, const QString& text) {
        // Giving focus with the mouse reason mimics a click into the field; keyClicks then sends
        // one key event per character.
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, text);
    }

    // Makes every `event` on `table`, such as INSERT, fail with 'forced failure' through a BEFORE
    // trigger, so no row is written and the save under test meets a database error part-way
    // through. SQLite raises the error inside the trigger body; PostgreSQL needs a trigger
    // function and a per-row trigger that calls it.
    void failOn(const QString& table, const QString& event) {
        if (TestDatabase::backend() == Backend::SQLite) {
            exec(QStringLiteral("CREATE TRIGGER forced_failure BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'forced "
                                "failure'); END")
                     .arg(event, table));
        } else {
            exec("CREATE FUNCTION forced_failure() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'forced failure'; "
                 "END $$ LANGUAGE plpgsql");
            exec(QStringLiteral("CREATE TRIGGER forced_failure BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION "
                                "forced_failure()")
                     .arg(event, table));
        }
    }

private slots:
    // Runs once before all slots. The temporary home keeps the run away from the real user's
    // files, and the US English default locale fixes number formatting such as 3,750.00 in the
    // printed ledger.
    void initTestCase() {
        reporttest::useTemporaryHome(m_home);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Before each slot: fresh runtime globals, a new test database that the runtime's connection
    // points at, and a fixed employee code, server date and company details for the prints. Then
    // the reports folder is prepared in m_dir and the register fixture is loaded last, once the
    // connection exists.
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
        m_db = std::make_unique<TestDatabase>();
        RuntimeState& rt = runtime();
        rt.gConnection = &m_db->db();
        rt.gEmployeeCode = QStringLiteral("1003");
        rt.gServerDate = QStringLiteral("03/14/25");
        rt.gCompanyName = QStringLiteral("Larkfield General Hospital");
        rt.gHospAddress = QStringLiteral("1 Hospital Road");
        reporttest::makeReportsFolder(m_dir);
        loadFixture();
    }
    // After each slot, in this order: the window goes while the database it used still exists,
    // then the database, then the runtime globals, which would otherwise keep pointing at the
    // freed connection.
    void cleanup() {
        m_window.reset();
        m_db.reset();
        resetRuntime();
    }

    // ---- Selection ----------------------------------------------------------------------

    // Each step: a search (its receiving-number filter), a tick or an untick;
    // then the list shown (ticked rows starred) and the selection list.
    void selectionOutlivesSearches_data() {
        // The rows show that a tick survives a new search with another filter, and that the
        // reprint box or Reset clears both the shown list and the selection. They also show the
        // print button's caption: Print normally, &Reprint in reprint mode, and P&rint after Reset
        // leaves reprint mode.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("printCaption");   // of cmdReprint at the end
        // Unit 4 is missing from the first search, and since nothing is ticked the selection is
        // empty.
        QTest::newRow("only acknowledged units not on a receipt")
            << QStringList{"search:"} << QStringList{"1", "2", "3"} << QStringList{} << "Print";
        QTest::newRow("ticks kept across searches")
            << QStringList{"search:", "tick:1", "tick:2", "search:RR-2", "tick:3", "search:"}
            << QStringList{"1*", "2*", "3*"} << QStringList{"1", "2", "3"} << "Print";
        QTest::newRow("untick removes") << QStringList{"search:", "tick:1", "tick:2", "untick:1"}
                                        << QStringList{"1", "2*", "3"} << QStringList{"2"} << "Print";
        QTest::newRow("reprint box empties both lists")
            << QStringList{"search:", "tick:1", "reprint"} << QStringList{} << QStringList{} << "&Reprint";
        QTest::newRow("reset from reprinting runs the box's handler")
            << QStringList{"reprint", "reset"} << QStringList{} << QStringList{} << "P&rint";
        QTest::newRow("reset ends the selection")
            << QStringList{"search:", "tick:1", "reset"} << QStringList{} << QStringList{} << "Print";
    }
    // Replays the row's steps on a fresh print window, then compares the shown list, SelectedItems
    // and the caption of cmdReprint.
    void selectionOutlivesSearches() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, selected);
        frmAssetManagerLookUp& w = openPrinting();
        for (const QString& step : steps) {
            // The text after the first colon: the filter for a search (empty lists everything) or
            // the record for tick and untick; reprint and reset have none.
            const QString arg = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("search:"))) {
                // A search sets the receiving-number filter and runs it. The list is refilled, and
                // units kept in the selection come back ticked.
                w.txtPostedRRnum->setText(arg);
                w.cmdPostedItems->click();
            } else if (step.startsWith(QLatin1String("tick:"))) {
                tick(w, arg, true);
            } else if (step.startsWith(QLatin1String("untick:"))) {
                tick(w, arg, false);
            } else if (step == QLatin1String("reprint")) {
                // Clicking the check box toggles reprint mode through its handler, as a user does.
                w.chkPostedItems->click();
            } else if (step == QLatin1String("reset")) {
                w.cmdReset->click();
            }
        }
        QCOMPARE(listed(w), shown);
        QCOMPARE(w.SelectedItems(), selected);
        QFETCH(QString, printCaption);
        QCOMPARE(w.cmdReprint->text(), printCaption);
    }

    // Unit 2 is already on receipt 17, so normal mode lists only units 1 and 3. Reprint mode lists
    // only units that are on a receipt, shows the receipt number in column 10 and leaves the
    // selection alone when a row is ticked.
    void reprintListShowsTheReceiptNumbers() {
        exec("INSERT INTO tbFAMemoReceipt (MemoReceiptNum, CANum, DeptID, RecordNumber) VALUES ('17', 'RR-1', '3', 2)");
        frmAssetManagerLookUp& w = openPrinting();
        QCOMPARE(listed(w), QStringList({"1", "3"}));
        w.chkPostedItems->click();
        w.cmdPostedItems->click();
        // The sixth search argument carries 1 once reprint mode is on.
        QCOMPARE(w.PostedSearchArguments().value(5).toString(), QStringLiteral("1"));
        QCOMPARE(listed(w), QStringList{"2"});
        QCOMPARE(w.lvwPosted->topLevelItem(0)->text(10), QStringLiteral("17"));
        tick(w, QStringLiteral("2"), true);
        // Ticking in reprint mode changes only the check box; SelectedItems stays empty.
        QVERIFY(w.SelectedItems().isEmpty());
    }

    // ---- Save and print ----------------------------------------------------------------------

    void saveWritesTheReceiptAndMovesTheCounterOnce() {
        // A full save from the print window. Number 42 is proposed from the counter at 41 and
        // recipient 1010 gets units 3 and 1. One click must write the rows, move the counter once,
        // log once, propose 43, clear the selection and print the receipt.
        frmAssetManagerLookUp& w = openPrinting();
        QCOMPARE(w.txtPARNum->text(), QStringLiteral("42"));
        w.txtRecipientID->setText(QStringLiteral("1010"));
        w.txtReason->setPlainText(QStringLiteral("FOR WARD 3"));
        // Ticked out of record order; receiptRows sorts by record number, so the rows still read
        // 1, then 3.
        tick(w, QStringLiteral("3"), true);
        tick(w, QStringLiteral("1"), true);
        UiScript ui;
        QString caption;
        // Registered before the click, because the report dialog opens modally inside the save.
        const QString pdf = capturePdf(ui, QStringLiteral("saved"), &caption);
        w.cmdSave->click();

        QCOMPARE(ui.texts().value(0), QStringLiteral("Memorandum receipt number 42 is successfully posted."));
        QCOMPARE(receiptRows(QStringLiteral("42")), QStringLiteral("1/RR-1/3/1010/T1 3/RR-2/4/1010/T1"));
        QCOMPARE(number("SELECT mrnum FROM tbFALastSequence"), 42);
        // The audit remark is the success message with the window's action appended in
        // parentheses; a count of exactly one shows the save logged once.
        QCOMPARE(number("SELECT COUNT(*) FROM tbFaUserLogs WHERE Remarks = "
                        "'Memorandum receipt number 42 is successfully posted.(PRINT)'"),
                 1);
        QCOMPARE(w.txtPARNum->text(), QStringLiteral("43"));
        QVERIFY(w.SelectedItems().isEmpty());
        QCOMPARE(caption, QStringLiteral("Property Acknowledgement Receipt."));
        const QString printed = reporttest::pdfText(pdf);
        for (const char* expected : {"MR No. 42", "1010", "P-0001", "P-0003", "LARKFIELD GENERAL HOSPITAL"})
            QVERIFY2(printed.contains(QLatin1String(expected)), qPrintable(QLatin1String(expected) + '\n' + printed));
        // Unit 2 was not ticked, so its property number must not appear.
        QVERIFY(!printed.contains(QLatin1String("P-0002")));
    }

    void saveRefusesBeforeWriting_data() {
        // Each row breaks one precondition of saving; the last row makes the insert itself fail.
        // Its message is matched by its ending only, since other text comes before it.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << "number" << "MR Number field is blank.";
        QTest::newRow("no employee") << "employee" << "Accountable employee field is blank.";
        QTest::newRow("number used") << "used" << "MR Number already exists!";
        QTest::newRow("nothing ticked") << "selection" << "No Selected Item/s!";
        QTest::newRow("failing insert") << "insert" << ". Error Saving Property Acknowledgement Receipt";
    }
    void saveRefusesBeforeWriting() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        frmAssetManagerLookUp& w = openPrinting();
        // The recipient is blank only in the employee row; every other row names 1010.
        w.txtRecipientID->setText(fault == QLatin1String("employee") ? QString() : QStringLiteral("1010"));
        // Unit 1 is ticked unless the row tests an empty selection.
        if (fault != QLatin1String("selection")) tick(w, QStringLiteral("1"), true);
        if (fault == QLatin1String("number")) w.txtPARNum->clear();
        // Receipt 42 on another report makes the proposed number already used.
        if (fault == QLatin1String("used"))
            exec("INSERT INTO tbFAMemoReceipt (MemoReceiptNum, CANum, DeptID) VALUES ('42', 'RR-9', '1')");
        if (fault == QLatin1String("insert")) failOn(QStringLiteral("tbFAMemoReceipt"), QStringLiteral("INSERT"));
        // Counted after the setup insert, so in the used-number row the count includes the one
        // existing row.
        const qint64 before = number("SELECT COUNT(*) FROM tbFAMemoReceipt");
        UiScript ui;
        w.cmdSave->click();
        // The last message must end with the expected text; on failure the whole text is printed.
        QVERIFY2(ui.lastMessage().text.endsWith(message), qPrintable(ui.lastMessage().text));
        QCOMPARE(number("SELECT COUNT(*) FROM tbFAMemoReceipt"), before);
        // In every row nothing moves: no receipt row, the counter still 41, and no audit line
        // about a receipt.
        QCOMPARE(number("SELECT mrnum FROM tbFALastSequence"), 41);
        QCOMPARE(number("SELECT COUNT(*) FROM tbFaUserLogs WHERE Remarks LIKE 'Memorandum receipt%'"), 0);
    }

    // Another workstation saves the number shown here first: this save is
    // refused and the next number is proposed.
    void aNumberTakenMeanwhileIsRefused() {
        frmAssetManagerLookUp& w = openPrinting();
        w.txtRecipientID->setText(QStringLiteral("1010"));
        tick(w, QStringLiteral("1"), true);
        {
            // A second connection, closed at the end of this block, saves receipt 42 for unit 3
            // through the storage routine; that moves the counter to 42, as the window's own save
            // does.
            auto other = m_db->openAnother();
            memo_receipts::Receipt r;
            r.number = QStringLiteral("42");
            r.date = QDate(2025, 3, 14);
            r.recipientId = QStringLiteral("1016");
            r.records = {QStringLiteral("3")};
            memo_receipts::saveReceipt(*other, r);
        }
        UiScript ui;
        // The check before the save sees it already; the one under the counter's lock too.
        w.cmdSave->click();
        // Refused: only the other connection's row, for unit 3, bears 42, and the counter stays at
        // 42 rather than moving again.
        QCOMPARE(ui.lastMessage().text, QStringLiteral("MR Number already exists!"));
        QCOMPARE(receiptRows(QStringLiteral("42")), QStringLiteral("3/RR-2/4/1016/T1"));
        QCOMPARE(number("SELECT mrnum FROM tbFALastSequence"), 42);
        // Calling the storage routine directly with the taken number throws NumberTaken and leaves
        // the counter unchanged.
        QVERIFY_THROWS_EXCEPTION(memo_receipts::NumberTaken, [&] {
            memo_receipts::Receipt r;
            r.number = QStringLiteral("42");
            r.records = {QStringLiteral("1")};
            memo_receipts::saveReceipt(db(), r);
        }());
        QCOMPARE(number("SELECT mrnum FROM tbFALastSequence"), 42);
        // The next number is proposed and the ticked unit stays ticked: saving
        // again needs no reopening.
        QCOMPARE(w.txtPARNum->text(), QStringLiteral("43"));
        // Same window, same tick: the second click saves as 43, and its success message is among
        // all the messages shown.
        w.cmdSave->click();
        QVERIFY2(ui.texts().contains(QStringLiteral("Memorandum receipt number 43 is successfully posted.")),
                 qPrintable(ui.texts().join(QLatin1Char('|'))));
    }

    // ---- One receipt per unit -------------------------------------------------------------

    // A window reads unit 1 (RR-1, department 3) as on no receipt: the
    // receipt page lists it (and unit 3) for receipt 42, or the
    // memorandum-receipt window loads RR-1's receipt for department 3, which
    // has none, to save it as M-W. Another workstation puts the unit on a
    // receipt of either kind (50 on the receipt page, M-O in the
    // memorandum-receipt window) before or after the window saves. The
    // second save is refused, names the first one's receipt and writes
    // nothing; the unit stays on one receipt.
    void aUnitGoesOnOneReceipt_data() {
        // Every combination of the window's screen, the other workstation's screen and who saves
        // first gives eight rows.
        QTest::addColumn<QString>("window");   // "page" or "memo"
        QTest::addColumn<QString>("other");    // "page" or "memo"
        QTest::addColumn<bool>("windowFirst");
        QTest::addColumn<QString>("receipt");  // the first save's receipt
        QTest::addColumn<QString>("message");  // the second save's refusal
        // The page's refusal names the item and the record; %1 takes the first save's receipt
        // number.
        const QString page = QStringLiteral("Item X-RAY TABLE (Record No. 1) was put on memorandum receipt %1 on "
                                            "another workstation after this page listed it. Nothing was saved.");
        // The memorandum window's refusal names the receipt that got in first and asks for a
        // reload.
        const QString memo = QStringLiteral("Memorandum receipt %1 was saved for R.R. RR-1 on another workstation "
                                            "after this window loaded the receipt. Nothing was saved; load it again.");
        for (const char* window : {"page", "memo"})
            for (const char* other : {"page", "memo"})
                for (bool windowFirst : {false, true}) {
                    // The refusal text depends on the screen that saves second: the other
                    // workstation's when the window goes first, otherwise the window's own.
                    const bool pageSecond = QLatin1String(windowFirst ? other : window) == QLatin1String("page");
                    // The first save's number is 42 or M-W when the window saves first, and 50 or
                    // M-O when the other workstation does. For example, window memo, other page
                    // and other first give 50, with the memorandum-window text naming 50.
                    const QString first = QLatin1String(windowFirst ? window : other) == QLatin1String("page")
                                              ? (windowFirst ? QStringLiteral("42") : QStringLiteral("50"))
                                              : (windowFirst ? QStringLiteral("M-W") : QStringLiteral("M-O"));
                    QTest::addRow("%s, %s on the other, %s first", window, other, windowFirst ? "window" : "other")
                        << QString::fromLatin1(window) << QString::fromLatin1(other) << windowFirst << first
                        << (pageSecond ? page : memo).arg(first);
                }
    }
    // Runs one row: the window and the other connection both prepare a save that includes unit 1,
    // then they save in the row's order and only the first save lands.
    void aUnitGoesOnOneReceipt() {
        QFETCH(QString, window);
        QFETCH(QString, other);
        QFETCH(bool, windowFirst);
        QFETCH(QString, receipt);
        QFETCH(QString, message);
        // A received line of RR-1 for department 3, quantity 2, which the memorandum window lists.
        exec("INSERT INTO tbFACADetail (CANum, ItemID, Quantity, UnitCost, DeptId, EmpID) "
             "VALUES ('RR-1', 'T1', 2, 90000, '3', '1010')");
        const bool onPage = window == QLatin1String("page");
        // Built on both paths, but shown and used only when the row's window is the memorandum
        // window.
        frmMemoReceipt memoWindow;
        if (onPage) {
            frmAssetManagerLookUp& w = openPrinting();
            // On the page, units 1 and 3 are ticked for recipient 1010, so receipt 42 would hold
            // both.
            w.txtRecipientID->setText(QStringLiteral("1010"));
            tick(w, QStringLiteral("1"), true);
            tick(w, QStringLiteral("3"), true);
        } else {
            loadMemoEntry(memoWindow, QStringLiteral("M-W"));
        }
        // Clicks Save on whichever window is open, answers Yes to up to three confirmations, and
        // returns every message shown during the save.
        const auto windowSaves = [&] {
            UiScript ui;
            ui.answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Yes);
            (onPage ? m_window->cmdSave : memoWindow.cmdSave)->click();
            return ui.texts();
        };
        const QString windowSaved = onPage ? QStringLiteral("Memorandum receipt number 42 is successfully posted.")
                                           : QStringLiteral("Memorandum receipt has been successfully saved.");

        // The other workstation reads before either saves.
        std::unique_ptr<Database> conn = m_db->openAnother();
        // Receipt 50 of the page kind holds unit 1 alone. Its number differs from the window's, so
        // a refusal shows which save got in.
        memo_receipts::Receipt fifty;
        fifty.number = QStringLiteral("50");
        fifty.date = QDate(2025, 3, 14);
        fifty.recipientId = QStringLiteral("1016");
        fifty.user = QStringLiteral("1004");
        fifty.records = {QStringLiteral("1")};
        // The memorandum save carries the rows read now, before either save, so it works from the
        // same view as the window did when it loaded.
        const memo_receipts::MemoSave memo{QStringLiteral("RR-1"), QStringLiteral("3"), QStringLiteral("M-O"), {},
                                           QDate(2025, 3, 14), QStringLiteral("1016"), QStringLiteral("NURSE"),
                                           QStringLiteral("OK"), QStringLiteral("1004"),
                                           memo_receipts::loadMemoEntry(*conn, QStringLiteral("RR-1"), QStringLiteral("3")).rows};
        // Returns the refusal message when the storage routine throws UnitOnAnotherReceipt, and an
        // empty string when the save lands; any other exception escapes the lambda.
        const auto otherSaves = [&]() -> QString {
            try {
                if (other == QLatin1String("page")) memo_receipts::saveReceipt(*conn, fifty);
                else memo_receipts::saveMemoReceipt(*conn, memo);
            } catch (const memo_receipts::UnitOnAnotherReceipt& refused) {
                return refused.message();
            }
            return {};
        };

        // The window's rows under both of its numbers before anything is saved; a refused window
        // save must leave them as they are.
        const QString before = receiptRows(QStringLiteral("42")) + '|' + receiptRows(QStringLiteral("M-W"));
        QString refused;
        if (windowFirst) {
            QVERIFY2(windowSaves().contains(windowSaved), qPrintable(window));
            refused = otherSaves();
        } else {
            QCOMPARE(otherSaves(), QString());
            // When the window saves second, its last message is the refusal and none of its
            // messages is the success text.
            const QStringList told = windowSaves();
            QVERIFY(!told.contains(windowSaved));
            refused = told.value(told.size() - 1);
            QCOMPARE(receiptRows(QStringLiteral("42")) + '|' + receiptRows(QStringLiteral("M-W")), before);
        }
        QCOMPARE(refused, message);

        // The ledgers: unit 1 on the first receipt alone, nothing of the
        // refused save written; the counter moved by the receipt page's saves
        // that were kept.
        QCOMPARE(receiptsOf(1), receipt);
        // A memorandum receipt also covers unit 2, which belongs to the same report and
        // department. A page receipt covers only the units it names; 42 names 1 and 3 and 50 names
        // 1, so unit 2 is on no receipt.
        QCOMPARE(receiptsOf(2), receipt.startsWith(QLatin1String("M-")) ? receipt : QString());
        // Only one receipt number exists in the whole table, so the refused save left no row.
        QCOMPARE(number("SELECT COUNT(DISTINCT MemoReceiptNum) FROM tbFAMemoReceipt"), 1);
        const bool pageKept = (windowFirst ? window : other) == QLatin1String("page");
        // A kept page save moves the counter from 41 to 42, even when it is the other's receipt
        // numbered 50; a kept memorandum save leaves it at 41.
        QCOMPARE(number("SELECT mrnum FROM tbFALastSequence"), pageKept ? 42 : 41);
        if (onPage && !windowFirst) {
            // The page lets the unit go and lists what it may still take; the
            // other ticked unit stays ticked for the next try.
            QCOMPARE(m_window->SelectedItems(), QStringList{"3"});
            QVERIFY(!listed(*m_window).contains(QStringLiteral("1")));
        }
    }

    // One workstation's save of a receipt of unit 1 is under way, its
    // transaction still open, when another workstation's save of the unit
    // starts (on the receipt page, or in the memorandum-receipt window for
    // RR-1, department 3, read with no receipt): the second waits for the
    // first to end, then is refused; the unit is on the first receipt alone.
    void aSaveUnderWayHoldsTheNextOne_data() {
        // pageFirst picks which kind saves first and the other kind saves second, so the message
        // is always the second kind's refusal, naming the first receipt.
        QTest::addColumn<bool>("pageFirst");
        QTest::addColumn<QString>("receipt");   // the first save's
        QTest::addColumn<QString>("message");   // the second save's refusal
        QTest::newRow("receipt page first")
            << true << "60"
            << "Memorandum receipt 60 was saved for R.R. RR-1 on another workstation after this window loaded the "
               "receipt. Nothing was saved; load it again.";
        QTest::newRow("memorandum-receipt window first")
            << false << "M-1"
            << "Item X-RAY TABLE (Record No. 1) was put on memorandum receipt M-1 on another workstation after this "
               "page listed it. Nothing was saved.";
    }
    void aSaveUnderWayHoldsTheNextOne() {
        QFETCH(bool, pageFirst);
        QFETCH(QString, receipt);
        QFETCH(QString, message);
        // The page save puts unit 1 on receipt 60; the memorandum save stores M-1 for RR-1,
        // department 3, passing no rows.
        const auto save = [](Database& conn, bool page) {
            if (page) {
                memo_receipts::Receipt r;
                r.number = QStringLiteral("60");
                r.date = QDate(2025, 3, 14);
                r.recipientId = QStringLiteral("1016");
                r.records = {QStringLiteral("1")};
                memo_receipts::saveReceipt(conn, r);
            } else {
                memo_receipts::saveMemoReceipt(conn, {QStringLiteral("RR-1"), QStringLiteral("3"), QStringLiteral("M-1"),
                                                      {}, QDate(2025, 3, 14), QStringLiteral("1016"), {}, {},
                                                      QStringLiteral("1004"), {}});
            }
        };
        // The first save's transaction stays open while the second starts; held returns both
        // saves' error texts and whether the second had to wait.
        const HeldOutcome held = whileHeld(
            *m_db, [&](Database& conn) { save(conn, pageFirst); }, [&](Database& conn) { save(conn, !pageFirst); });
        QVERIFY2(held.firstError.isEmpty(), qPrintable(held.firstError));
        // waited shows that the second save blocked on the first instead of running alongside it.
        QVERIFY(held.waited);
        QCOMPARE(held.secondError, message);
        QCOMPARE(receiptsOf(1), receipt);
        QCOMPARE(number("SELECT COUNT(DISTINCT MemoReceiptNum) FROM tbFAMemoReceipt"), 1);
    }

    // Two rows: the report file is present, or it is removed so that opening it fails.
    void trialPrintLeavesNoRow_data() {
        QTest::addColumn<bool>("reportThere");
        QTest::newRow("printed") << true;
        QTest::newRow("print fails") << false;
    }
    // The Print caption in normal mode prints a trial receipt. Nothing is stored and the counter
    // stays at 41, whether or not the print works.
    void trialPrintLeavesNoRow() {
        QFETCH(bool, reportThere);
        frmAssetManagerLookUp& w = openPrinting();
        w.txtRecipientID->setText(QStringLiteral("1010"));
        tick(w, QStringLiteral("2"), true);
        // Removing MR.rpt from the reports folder makes the print end in a message instead of a
        // dialog.
        if (!reportThere) QFile::remove(runtime().gReportsPath + QStringLiteral("/MR.rpt"));
        UiScript ui;
        const QString pdf = capturePdf(ui, QStringLiteral("trial"));
        QCOMPARE(w.cmdReprint->text(), QStringLiteral("Print"));
        w.cmdReprint->click();
        QCOMPARE(number("SELECT COUNT(*) FROM tbFAMemoReceipt"), 0);
        QCOMPARE(number("SELECT mrnum FROM tbFALastSequence"), 41);
        if (reportThere) {
            const QString printed = reporttest::pdfText(pdf);
            // The trial shows the ticked unit's property number under the number TEMP.
            QVERIFY2(printed.contains(QLatin1String("P-0002")) && printed.contains(QLatin1String("MR No. TEMP")),
                     qPrintable(printed));
        } else {
            QVERIFY2(ui.lastMessage().text.contains(QLatin1String("not exists")), qPrintable(ui.lastMessage().text));
        }
        // Two calls give different temporary numbers.
        QVERIFY(memo_receipts::temporaryNumber() != memo_receipts::temporaryNumber());
    }

    // ---- Report files ---------------------------------------------------------------------------

    void receiptReportInBothParameterOrders_data() {
        // Eight report parameters in two layouts: one names receipt 55 directly, the other names
        // receiving report RR-1 and department 3. Both must select receipt 55 and nothing of 56.
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("by receipt number") << QVariantList{"HOSPITAL", "ADDRESS", "", "", "", "3", "55", "1010"};
        QTest::newRow("by receiving number and department")
            << QVariantList{"HOSPITAL", "ADDRESS", "1003", "", "7", "RR-1", "3", ""};
    }
    // Stores two receipts through the insert procedure, opens MR.rpt with the row's parameters,
    // writes the report to a PDF and reads its text back.
    void receiptReportInBothParameterOrders() {
        QFETCH(QVariantList, values);
        // Receipt 55 for RR-1, department 3, recipient 1010, with item T1, in the procedure's
        // eleven-argument form.
        db().call(QStringLiteral("spFA_InsertMemoReceipt"),
                  {QStringLiteral("55"), QStringLiteral("RR-1"), QStringLiteral("3"), QStringLiteral("03/14/2025"),
                   QStringLiteral("1010"), QString(), QStringLiteral("WARD"), QStringLiteral("1003"), QStringLiteral("T1"),
                   QStringLiteral("1"), QStringLiteral("1")});
        // Receipt 56 for RR-2, department 4, recipient 1016, in the eight-argument form; unit 3's
        // property number P-0003 must not print.
        db().call(QStringLiteral("spFA_InsertMemoReceipt"),
                  {QStringLiteral("56"), QStringLiteral("RR-2"), QStringLiteral("4"), QStringLiteral("03/14/2025"),
                   QStringLiteral("1016"), QStringLiteral("NURSE"), QString(), QStringLiteral("1003")});
        auto report = reporting::Report::open(db(), runtime().gReportsPath + QStringLiteral("/MR.rpt"), values, {});
        const QString pdf = m_dir.filePath(QStringLiteral("mr.pdf"));
        report->writePdf(pdf);
        const QString printed = reporttest::pdfText(pdf);
        // The recipient's printed name comes from the employee view, so the expectation follows
        // whatever name 1010 has there.
        const QString recipient = text("SELECT EmpName FROM vw_emp WHERE EmpNum = '1010'");
        for (const QString& expected : {QStringLiteral("MR No. 55"), QStringLiteral("03/14/2025"), recipient,
                                        QStringLiteral("P-0001"), QStringLiteral("X-RAY TABLE")})
            QVERIFY2(printed.contains(expected), qPrintable(expected + '\n' + printed));
        QVERIFY(!printed.contains(QLatin1String("P-0003")));
    }

    // The two procedures that store a receipt's and a received line's dates
    // refuse a date text that names no day, storing nothing, as the other
    // storing routines do; an empty date is stored as nothing.
    void aDateThatNamesNoDayIsRefused_data() {
        // position is the index of the argument that the date replaces: 3 in the receipt
        // procedure's list, or 8, 11 or 12 in the department line's.
        QTest::addColumn<bool>("memo");   // else the master-department line
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("refused");
        QTest::newRow("receipt, 30 February") << true << 3 << "02/30/2025" << true;
        QTest::newRow("receipt, month 13") << true << 3 << "13/45/2025" << true;
        QTest::newRow("receipt, no date") << true << 3 << "" << false;
        QTest::newRow("line, date received") << false << 8 << "2025-02-30 00:00:00" << true;
        QTest::newRow("line, warranty start") << false << 11 << "02/30/2026" << true;
        QTest::newRow("line, warranty end") << false << 12 << "not a date" << true;
        QTest::newRow("line, no warranty end") << false << 12 << "" << false;
    }
    // Replaces one date argument, calls the procedure and catches the database error. A bad date
    // must be quoted in the error and add no row; an empty date must add a row whose date column
    // is null.
    void aDateThatNamesNoDayIsRefused() {
        QFETCH(bool, memo);
        QFETCH(int, position);
        QFETCH(QString, date);
        QFETCH(bool, refused);
        QVariantList args =
            memo ? QVariantList{"55", "RR-1", "3", "03/14/2025", "1010", QString(), "WARD", "1003", "T1", "1", "1"}
                 : QVariantList{"K-1", "P2", "R-1", "RR-1", "T1", "3", "2", "90000", "2025-03-14 00:00:00", "1003", "",
                                "03/14/2025", "03/14/2027"};
        // Only the date under test changes and the other arguments are valid, so a refusal can
        // only come from that date.
        args[position] = date;
        const QString table = memo ? QStringLiteral("tbFAMemoReceipt") : QStringLiteral("tbFAMasterDepartment");
        const qint64 before = m_db->count(table);
        QString error;
        try {
            db().call(memo ? QStringLiteral("spFA_InsertMemoReceipt") : QStringLiteral("spFA_SaveIntoMasterDepartment"),
                      args);
        } catch (const DbError& e) {
            error = e.message();
        }
        if (refused) {
            QCOMPARE(error, QStringLiteral("'%1' is not a valid date.").arg(date));
            QCOMPARE(m_db->count(table), before);
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(m_db->count(table), before + 1);
        // The empty-date rows check the column their position fills: the receipt date, or the
        // warranty end of the line keyed K-1.
        const QString column = memo ? QStringLiteral("MemoReceiptDate") : QStringLiteral("WarrantyEDate");
        const QString key = memo ? QStringLiteral("MemoReceiptNum = '55'") : QStringLiteral("KeyNum = 'K-1'");
        QVERIFY(db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, key)).isNull());
    }

    void tagCodes_data() {
        // Each row names the builder (site, dated, dated with the department twice, or undated),
        // its inputs and the exact code expected; an incomplete date gives an empty code.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        // The spaces around the property number are dropped before the site prefix is put in
        // front.
        QTest::newRow("site and number") << "site" << " 2024-0042 " << "" << "" << "QRT2024-0042";
        QTest::newRow("dated, no leading zeros") << "dated" << "2021-00042" << "03/05/2021" << "7" << "DWJ0004235210007";
        QTest::newRow("dated, department twice") << "dated2" << "2021-00042" << "03/05/2021" << "7"
                                                 << "DWJ000423521000707";
        QTest::newRow("dated, short number whole") << "dated" << "42" << "12/25/2019" << "ER" << "DWJ42122519ER";
        QTest::newRow("dated, incomplete date") << "dated" << "42" << "03/__/____" << "7" << "";
        // An undated numeric number 42 is padded to 00042, while undated text such as A-42 is kept
        // as typed.
        QTest::newRow("undated, numeric padded") << "undated" << "42" << "" << "7" << "DWJ00042000000000707";
        QTest::newRow("undated, text kept") << "undated" << "A-42" << "" << "ER" << "DWJA-42000000ERER";
    }
    // Dispatches on kind to the three builders with the prefixes QRT and DWJ; dated2 calls dated
    // with its last flag on.
    void tagCodes() {
        QFETCH(QString, kind);
        QFETCH(QString, property);
        QFETCH(QString, date);
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QString built;
        if (kind == QLatin1String("site")) built = tag_codes::siteAndNumber(QStringLiteral("QRT"), property);
        else if (kind == QLatin1String("undated")) built = tag_codes::undated(QStringLiteral("DWJ"), property, dept);
        else built = tag_codes::dated(QStringLiteral("DWJ"), property, date, dept, kind == QLatin1String("dated2"));
        QCOMPARE(built, code);
    }

    // The tag of the detail page, printed through the window as the user
    // does, read back and scanned.
    void tagPrintShowsEveryValue_data() {
        // Per row: the client name set in the runtime, the button to press, how many parameters
        // the window builds, the barcode text and the texts the page must show. The two property
        // tags use 13 and 14 values, the depreciation tag 9.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("values");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QStringList>("shown");
        const QStringList common = {"LARKFIELD GENERAL HOSPITAL", "P-0001", "X-RAY TABLE", "NURSING SERVICE",
                                    "03/15/2024", "SN-A"};
        QTest::newRow("QRT") << "QRT" << "cmdPrint" << 13 << "QRTP-0001"
                             << common + QStringList{"1 HOSPITAL ROAD", "DIAGNOSTIC", "OR ANNEX", "ROOM 2",
                                                     "Assigned to: SURGERY"};
        QTest::newRow("another site") << "TAPEW" << "cmdPrint" << 14 << "TAPEWP-0001"
                                      << common + QStringList{"1 HOSPITAL ROAD", "DIAGNOSTIC", "OR ANNEX", "ROOM 2"};
        QTest::newRow("depreciation details") << "DWJ" << "cmdPrintPropTag" << 9 << "DWJ-000131524000303"
                                              << common.mid(0, 5) + QStringList{"00002", "SEC1"};
    }
    // Fills the detail fields as a user would, prints through the chosen button, reads the PDF
    // text, turns the page into an image and scans its barcode.
    void tagPrintShowsEveryValue() {
        QFETCH(QString, client);
        QFETCH(QString, button);
        QFETCH(int, values);
        QFETCH(QString, barcode);
        QFETCH(QStringList, shown);
        // Skipped unless both external tools are installed, since the barcode check needs a raster
        // image and a scanner.
        for (const char* tool : {"pdftoppm", "zbarimg"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) QSKIP("poppler-utils or zbar-tools missing");
        RuntimeState& rt = runtime();
        rt.gClientName = client;
        // Tag printing is switched on here; the audit test also runs with it off.
        rt.gTagPrintingOn = true;
        frmAssetManagerLookUp w;
        w.txtItemID->setText(QStringLiteral("T1"));
        w.txtItemIDDesc->setText(QStringLiteral("X-RAY TABLE"));
        w.txtPropertyNum->setText(QStringLiteral("P-0001"));
        w.txtDeptID->setText(QStringLiteral("3"));
        w.txtDeptIDDesc->setText(QStringLiteral("NURSING SERVICE"));
        w.txtMajorID->setText(QStringLiteral("00002"));
        w.txtMajorIDDesc->setText(QStringLiteral("DIAGNOSTIC"));
        w.dtpDateAcquired->setText(QStringLiteral("03/15/2024"));
        w.txtSection->setText(QStringLiteral("SEC1"));
        w.txtSectDesc->setText(QStringLiteral("SURGERY"));
        w.txtSupplier->setText(QStringLiteral("OR ANNEX"));
        w.txtLocation->setText(QStringLiteral("ROOM 2"));
        w.txtSerialCode->setText(QStringLiteral("SN-A"));
        // The parameter count is checked before printing; the ternary picks the property-tag or
        // the depreciation-tag builder.
        QCOMPARE(int((button == QLatin1String("cmdPrint") ? w.TagParameters() : w.DepreciationTagParameters()).size()),
                 values);
        UiScript ui;
        QString caption;
        const QString pdf = capturePdf(ui, QStringLiteral("tag"), &caption);
        w.findChild<QPushButton*>(button)->click();
        QCOMPARE(caption, button == QLatin1String("cmdPrint") ? QStringLiteral("Property Tag")
                                                              : QStringLiteral("Depreciations Details"));
        const QString printed = reporttest::pdfText(pdf);
        for (const QString& expected : shown + QStringList{barcode})
            QVERIFY2(printed.contains(expected), qPrintable(expected + '\n' + printed));
        const QString png = m_dir.filePath(QStringLiteral("tag"));
        // Renders a 300 dpi PNG named tag.png, because -singlefile takes the output name without
        // its extension; zbarimg then prints only the decoded text of that file.
        reporttest::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                     QStringLiteral("-singlefile"), pdf, png});
        const QString scanned = reporttest::run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                                            QStringLiteral("--nodbus"),
                                                                            png + QStringLiteral(".png")});
        QCOMPARE(scanned.trimmed(), barcode);
        // Only the property tag writes an audit line; the depreciation print writes none.
        QCOMPARE(number("SELECT COUNT(*) FROM tbFaUserLogs WHERE Remarks = 'Printed Tag T1 : P-0001'"),
                 button == QLatin1String("cmdPrint") ? 1 : 0);
    }

    // The tag printing window's 13 values with an empty tag code: the
    // barcode carries the property number of place 13.
    void tagWithoutCodeCarriesThePropertyNumber() {
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) QSKIP("zbar-tools missing");
        // Index 2, the tag code, is empty and index 12 holds the property number; index 7 shows up
        // in the assignment line.
        const QVariantList values = {"H", "A", "", "ITEM", "DEPT", "MAJOR", "01/01/2024", "WARD 5", "SUPP",
                                     "3", "LOC", "SER", "0501-2024-00042"};
        // Opened straight from the report file, without the window and with no further options.
        auto report = reporting::Report::open(db(), runtime().gReportsPath + QStringLiteral("/PrintPropertyNumber.rpt"),
                                              values, {});
        const QString pdf = m_dir.filePath(QStringLiteral("tag13.pdf"));
        report->writePdf(pdf);
        QVERIFY(reporttest::pdfText(pdf).contains(QLatin1String("Assigned to: WARD 5")));
        const QString png = m_dir.filePath(QStringLiteral("tag13"));
        reporttest::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                     QStringLiteral("-singlefile"), pdf, png});
        QCOMPARE(reporttest::run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                             QStringLiteral("--nodbus"), png + QStringLiteral(".png")})
                     .trimmed(),
                 QStringLiteral("0501-2024-00042"));
    }

    // Three depreciation lines: two for P-0001 and one for unit 3's P-0003. The ledger of P-0001
    // must list both of its periods and amounts and nothing of P-0003's.
    void ledgerListsTheAssetsPeriods() {
        const QString insert = QStringLiteral(
            "INSERT INTO tbFADepreciationLogs (RecordNumber, period, PropNum, DepreMonthly, AccumulatedDepre, BookValue) "
            "VALUES ");
        exec(insert + "(1, '202404', 'P-0001', 1875, 1875, 88125)");
        exec(insert + "(1, '202405', 'P-0001', 1875, 3750, 86250)");
        exec(insert + "(3, '202404', 'P-0003', 999, 999, 89001)");
        runtime().gUseExternalViewer = true;   // the ledger ignores it
        frmAssetManagerLookUp w;
        w.txtPropertyNum->setText(QStringLiteral("P-0001"));
        UiScript ui;
        QString caption;
        const QString pdf = capturePdf(ui, QStringLiteral("ledger"), &caption);
        w.btnPrintLedger->click();
        QCOMPARE(caption, QStringLiteral("Asset Depreciation History"));
        const QString printed = reporttest::pdfText(pdf);
        // Each six-digit period is shown month first, and amounts carry thousands separators from
        // the US locale set at the start.
        for (const char* expected : {"04/2024", "05/2024", "3,750.00", "86,250.00", "P-0001"})
            QVERIFY2(printed.contains(QLatin1String(expected)), qPrintable(QLatin1String(expected) + '\n' + printed));
        QVERIFY(!printed.contains(QLatin1String("89,001.00")));
        QCOMPARE(number("SELECT COUNT(*) FROM tbFaUserLogs WHERE Remarks = 'Printed Ledger Report : P-0001'"), 1);
    }

    // The tag print writes its audit line first, so it stands when the tag
    // switch is off or the report cannot open; the ledger writes its line
    // after the attempt, whatever came of it.
    void printAuditLinesStandWhateverThePrintDoes_data() {
        // Rows: the tag print with the switch off, the tag print with the switch on but no report
        // file, and the ledger with no report file; each must leave its audit line.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("tagPrinting");
        QTest::addColumn<QString>("remark");
        QTest::newRow("tag, switch off") << "cmdPrint" << false << "Printed Tag T1 : P-0001";
        QTest::newRow("tag, no report file") << "cmdPrint" << true << "Printed Tag T1 : P-0001";
        QTest::newRow("ledger, no report file") << "btnPrintLedger" << true << "Printed Ledger Report : P-0001";
    }
    // Points the reports path at a folder that does not exist, so every report open fails. Then it
    // clicks the button and counts opening attempts, missing-file messages and audit lines.
    void printAuditLinesStandWhateverThePrintDoes() {
        QFETCH(QString, button);
        QFETCH(bool, tagPrinting);
        QFETCH(QString, remark);
        runtime().gTagPrintingOn = tagPrinting;
        runtime().gReportsPath = m_dir.filePath(QStringLiteral("nowhere"));
        frmAssetManagerLookUp w;
        w.txtItemID->setText(QStringLiteral("T1"));
        w.txtPropertyNum->setText(QStringLiteral("P-0001"));
        UiScript ui;
        ReportOpenLog log;
        w.findChild<QPushButton*>(button)->click();
        // ReportOpenLog records the attempts: none when tag printing is off, one otherwise.
        QCOMPARE(log.openings().size(), tagPrinting ? 1 : 0);
        // The missing-file message appears exactly when an open was attempted.
        QCOMPARE(ui.texts().join(u'\n').contains(QLatin1String("not exists")), tagPrinting);
        QCOMPARE(number("SELECT COUNT(*) FROM tbFaUserLogs WHERE Remarks = '" + remark + "'"), 1);
    }

    // ---- Attachments ------------------------------------------------------------------------------

    // Stored rows as "ItemKey:kind:bytes"; steps "set:ROW:NAME:BYTES" (a file
    // chosen into a grid row) and "clear:ROW".
    void attachmentsAreStoredByTheirKey_data() {
        // In 'clear then add takes a new key', keys 1 and 2 are stored, row 1 is cleared and a
        // file is set into row 3. Key 2 stays and the new photo is stored under 3, not under the
        // freed 1. A name ending in .PDF, in either case, is stored as a document.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("after");
        QTest::newRow("add") << QStringList{} << QStringList{"set:1:a.jpg:A"} << "1:photo:A";
        QTest::newRow("upper-case PDF is a document") << QStringList{} << QStringList{"set:2:X.PDF:D"} << "1:pdf:D";
        QTest::newRow("replace") << QStringList{"photo:A", "photo:B"} << QStringList{"set:2:c.jpg:C"}
                                 << "1:photo:A 2:photo:C";
        QTest::newRow("photo over document") << QStringList{"pdf:D"} << QStringList{"set:1:p.jpg:P"} << "1:photo:P";
        QTest::newRow("clear") << QStringList{"photo:A", "photo:B"} << QStringList{"clear:1"} << "2:photo:B";
        QTest::newRow("clear then add takes a new key")
            << QStringList{"photo:A", "photo:B"} << QStringList{"clear:1", "set:3:n.jpg:N"} << "2:photo:B 3:photo:N";
        QTest::newRow("five stored, one added")
            << QStringList{"photo:A", "photo:B", "pdf:C", "photo:D", "photo:E"} << QStringList{"set:6:f.jpg:F"}
            << "1:photo:A 2:photo:B 3:pdf:C 4:photo:D 5:photo:E 6:photo:F";
    }
    // Stores the row's attachments, loads them into a window and replays the steps. It then saves
    // in a committed transaction, compares the stored rows and checks that the window's folder is
    // gone.
    void attachmentsAreStoredByTheirKey() {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, steps);
        QFETCH(QString, after);
        // The property number contains ../ and a backslash; the copies must still stay inside the
        // window's folder, and the up folder beside m_dir must never appear.
        const QString prop = QStringLiteral("../up\\P-0001");
        for (int i = 0; i < stored.size(); ++i) {
            const bool pdf = stored[i].startsWith(QLatin1String("pdf"));
            // Keys are numbered from 1 in list order. A photo fills DBImage and a document fills
            // PDF, and the other column gets a typed null byte array.
            db().exec(QStringLiteral("INSERT INTO BUILD_FILE.tbDBImage (TableName, FieldName, IDKEY, ItemKey, DBImage, PDF) "
                                     "VALUES ('FixedAsset', 'assetPhoto', :key, :item, :photo, :pdf)"),
                      {{QStringLiteral(":key"), prop},
                       {QStringLiteral(":item"), i + 1},
                       {QStringLiteral(":photo"), pdf ? QVariant(QMetaType::fromType<QByteArray>())
                                                      : QVariant(stored[i].section(':', 1).toUtf8())},
                       {QStringLiteral(":pdf"), pdf ? QVariant(stored[i].section(':', 1).toUtf8())
                                                    : QVariant(QMetaType::fromType<QByteArray>())}});
        }
        // The place a copy named after the raw property number would land; it must never exist.
        const QString outside = QDir(m_dir.path()).filePath(QStringLiteral("up"));
        QString folder;
        {
            frmAssetManagerLookUp w;
            // Five rows and three columns before loading; loading grows the grid to two rows more
            // than the stored files when five is too few.
            w.grdTable->setRows(5);
            w.grdTable->setCols(3);
            w.txtPropertyNum->setText(prop);
            w.LoadAttachments();
            folder = w.AttachmentFolder();
            QCOMPARE(w.grdTable->Rows(), std::max(5, int(stored.size()) + 2));
            // Every copy is in the window's folder, named without the property number.
            for (int r = 1; r <= stored.size(); ++r) {
                // Column 0 of each loaded row holds the path of the copy on disk.
                const QFileInfo copy(w.grdTable->CellText(r, 0));
                QCOMPARE(copy.absolutePath(), QDir(folder).absolutePath());
                QVERIFY(copy.exists() && !copy.fileName().contains(QLatin1String("P-0001")));
            }
            for (const QString& step : steps) {
                // The grid row the step acts on; for a clear step the chooser returns an empty
                // path.
                const int row = step.section(':', 1, 1).toInt();
                w.grdTable->setRow(row);
                w.grdTable->setCol(2);   // the path goes into the path column wherever the click was
                QString chosen;
                if (step.startsWith(QLatin1String("set:"))) {
                    // The chosen file is written into m_dir with the step's bytes, so the stored
                    // content can be compared.
                    chosen = m_dir.filePath(step.section(':', 2, 2));
                    QFile f(chosen);
                    QVERIFY(f.open(QIODevice::WriteOnly));
                    f.write(step.section(':', 3, 3).toUtf8());
                }
                // choosePhotoFile returns the step's path when cmdCapture_Click asks for a file,
                // so no dialog opens.
                w.choosePhotoFile = [chosen] { return chosen; };
                w.cmdCapture_Click();
            }
            // SaveAttachments runs inside a transaction that the test commits; the folder is
            // checked after the window is destroyed at the end of this block.
            Transaction tx(db());
            w.SaveAttachments();
            tx.commit();
        }
        QStringList rows;
        const RowSet r = db().query(QStringLiteral("SELECT ItemKey, DBImage, PDF FROM BUILD_FILE.tbDBImage WHERE IDKEY = :k "
                                                   "ORDER BY ItemKey"),
                                    {{QStringLiteral(":k"), prop}});
        for (int i = 0; i < r.size(); ++i) {
            const QByteArray pdf = r.value(i, QStringLiteral("PDF")).toByteArray();
            const QByteArray photo = r.value(i, QStringLiteral("DBImage")).toByteArray();
            // No stored row may hold both a photo and a document.
            QVERIFY(pdf.isEmpty() || photo.isEmpty());
            rows << QStringLiteral("%1:%2:%3")
                        .arg(r.text(i, 0), pdf.isEmpty() ? QStringLiteral("photo") : QStringLiteral("pdf"),
                             QString::fromUtf8(pdf.isEmpty() ? photo : pdf));
        }
        QCOMPARE(rows.join(QLatin1Char(' ')), after);
        // The window's folder of copies is removed once the window is gone.
        QVERIFY2(!QDir(folder).exists(), qPrintable(folder));
        QVERIFY(!QFileInfo::exists(outside));
    }

    // Every byte of a file arrives as it was, added and replaced.
    void attachmentBytesArriveWhole() {
        // `every` holds each byte value from 0 to 255 once. The first file repeats it 4096 times
        // (1 MiB); the second repeats it three times and adds a NUL, 769 bytes in all.
        QByteArray every;
        for (int i = 0; i < 256; ++i) every.append(char(i));
        const QByteArray files[] = {every.repeated(4096), every.repeated(3) + '\0'};
        const QString path = m_dir.filePath(QStringLiteral("bytes.jpg"));
        frmAssetManagerLookUp w;
        w.grdTable->setRows(5);
        w.grdTable->setCols(3);
        w.txtPropertyNum->setText(QStringLiteral("P-0001"));
        for (const QByteArray& bytes : files) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
            // Column 0 takes the file's path. Column 1, the stored id, is empty the first time, so
            // the file is added; the second time it holds the id read back below, so the file
            // replaces the stored one.
            w.grdTable->setCellText(1, 0, path);   // a new file, then the stored one replaced
            Transaction tx(db());
            w.SaveAttachments();
            tx.commit();
            const QVector<attachments::Stored> stored = attachments::load(db(), QStringLiteral("P-0001"));
            // One row after each round shows that the second save replaced the first instead of
            // adding another.
            QCOMPARE(stored.size(), 1);
            QVERIFY(stored[0].bytes == bytes);
            w.grdTable->setCellText(1, 1, QString::number(stored[0].id));
        }
    }

    // Only a regular file of at most the limit becomes an attachment: a
    // device would be read until memory runs out. Choosing one is refused
    // with the reason and leaves the row empty; a path typed into the grid is
    // refused at saving, and nothing is stored.
    void attachmentsTakeOnlyRegularFilesUpToTheLimit_data() {
        // FOLDER is replaced by a fresh temporary folder. The big file is one byte over 20 * 1024
        // * 1024, so exactly 20971521 bytes.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("device") << "/dev/zero" << "/dev/zero is not a file (a folder or a device) and cannot be attached.";
        QTest::newRow("folder") << "FOLDER" << "FOLDER is not a file (a folder or a device) and cannot be attached.";
        QTest::newRow("missing") << "FOLDER/gone.jpg" << "The file FOLDER/gone.jpg does not exist.";
        QTest::newRow("one byte over 20 MB") << "FOLDER/big.jpg"
                                             << "The file FOLDER/big.jpg is larger than 20 MB and cannot be attached.";
    }
    void attachmentsTakeOnlyRegularFilesUpToTheLimit() {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        const QTemporaryDir folder;
        // The paths and the expected messages name the same real folder.
        path.replace(QLatin1String("FOLDER"), folder.path());
        reason.replace(QLatin1String("FOLDER"), folder.path());
        if (path.endsWith(QLatin1String("big.jpg"))) {
            QFile big(path);
            // resize sets the file's length without writing any data into it.
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(20 * 1024 * 1024 + 1));
        }
        UiScript ui;
        frmAssetManagerLookUp w;
        w.grdTable->setRows(5);
        w.grdTable->setCols(3);
        w.txtPropertyNum->setText(QStringLiteral("P-0001"));
        w.grdTable->setRow(1);
        // Choosing refuses the file at once: the only message is the reason with an ERROR: prefix,
        // and the row's path cell stays empty.
        w.choosePhotoFile = [path] { return path; };
        w.cmdCapture_Click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("ERROR: ") + reason});
        QVERIFY(w.grdTable->CellText(1, 0).isEmpty());

        // A path typed into the grid never goes through the chooser, so SaveAttachments must
        // refuse it by throwing DbError with the same reason.
        w.grdTable->setCellText(1, 0, path);
        {
            // The transaction is never committed; it ends with the block.
            Transaction tx(db());
            try {
                w.SaveAttachments();
                QFAIL("the file was taken");
            } catch (const DbError& e) {
                QCOMPARE(e.message(), reason);
            }
        }
        QCOMPARE(m_db->count(QStringLiteral("BUILD_FILE.tbDBImage")), 0);
    }

    // ---- Photo viewer ------------------------------------------------------------------------------

    void viewerPagesThroughThePhotos() {
        // Three 20x10 images in red, green and blue, the green one saved as BMP and the others as
        // PNG, all under item key 1. A PDF follows under key 4, and the viewer must count and show
        // only the three pictures.
        QImage image(20, 10, QImage::Format_RGB32);
        QStringList written;
        for (const char* colour : {"red", "green", "blue"}) {
            image.fill(QColor(QLatin1String(colour)));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, colour == QByteArray("green") ? "BMP" : "PNG");
            db().exec(QStringLiteral("INSERT INTO BUILD_FILE.tbDBImage (TableName, FieldName, IDKEY, ItemKey, DBImage) "
                                     "VALUES ('FixedAsset', 'assetPhoto', 'P-0001', 1, :b)"),
                      {{QStringLiteral(":b"), bytes}});
        }
        db().exec(QStringLiteral("INSERT INTO BUILD_FILE.tbDBImage (TableName, FieldName, IDKEY, ItemKey, PDF) "
                                 "VALUES ('FixedAsset', 'assetPhoto', 'P-0001', 4, :b)"),
                  {{QStringLiteral(":b"), QByteArray("%PDF-1.4")}});
        frmAssetImageViewer v;
        v.setPropertyNumber(QStringLiteral("P-0001"));
        v.show();
        // Label1 shows the photo count, 3, without the PDF; the three photos are copied into the
        // viewer's own folder.
        QCOMPARE(v.Label1->text(), QStringLiteral("3"));
        QCOMPARE(v.windowTitle(), QStringLiteral("P-0001 images"));
        const QString folder = v.folder();
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
        const struct {
            QPushButton* button;
            const char* current;
        } steps[] = {{v.Command1, "1"}, {v.Command2, "2"}, {v.Command2, "3"}, {v.Command2, "3"}, {v.Command1, "2"}};
        for (const auto& s : steps) {
            s.button->click();
            QCOMPARE(v.Label2->text(), QLatin1String(s.current));
            QVERIFY(!v.imgPhoto->pixmap().isNull());
        }
        // Clicking the picture while at 2 moves it on to 3.
        QTest::mouseClick(v.imgPhoto, Qt::LeftButton);
        QCOMPARE(v.Label2->text(), QStringLiteral("3"));
        // Escape closes the viewer and removes its folder.
        QTest::keyClick(&v, Qt::Key_Escape);
        QVERIFY(!v.isVisible());
        QVERIFY(!QDir(folder).exists());
    }

    // With only a document stored, the viewer shows no count, the buttons leave the position at 1
    // and no folder is made; Escape still closes it.
    void viewerWithoutPhotosStaysEmpty() {
        db().exec(QStringLiteral("INSERT INTO BUILD_FILE.tbDBImage (TableName, FieldName, IDKEY, ItemKey, PDF) "
                                 "VALUES ('FixedAsset', 'assetPhoto', 'P-0001', 1, :b)"),
                  {{QStringLiteral(":b"), QByteArray("%PDF-1.4")}});
        frmAssetImageViewer v;
        v.setPropertyNumber(QStringLiteral("P-0001"));
        v.show();
        QVERIFY(v.Label1->text().isEmpty());
        v.Command2->click();
        v.Command1->click();
        QCOMPARE(v.Label2->text(), QStringLiteral("1"));
        QVERIFY(v.folder().isEmpty());
        QTest::keyClick(&v, Qt::Key_Escape);
        QVERIFY(!v.isVisible());
    }

    // ---- Memorandum-receipt window ----------------------------------------------------------------------

    void memoListMode_data() {
        // sent is the mode number followed by the receiving number, department and memo number
        // passed to the listing. A blank memo counts as empty, and receiving plus memo falls back
        // to mode 4 with nothing sent, like no filter at all.
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QVariantList>("sent");
        QTest::newRow("receiving") << "RR-1" << "" << "" << QVariantList{"1", "RR-1", "", ""};
        QTest::newRow("department") << "" << "3" << " " << QVariantList{"2", "", "3", ""};
        QTest::newRow("all three") << "RR-1" << "3" << "A" << QVariantList{"3", "RR-1", "3", "A"};
        QTest::newRow("receiving and department") << "RR-1" << "3" << "" << QVariantList{"6", "RR-1", "3", ""};
        QTest::newRow("memo") << "" << "" << "A" << QVariantList{"5", "", "", "A"};
        QTest::newRow("receiving and memo") << "RR-1" << "" << "A" << QVariantList{"4", "", "", ""};
        QTest::newRow("none") << "" << "" << "" << QVariantList{"4", "", "", ""};
    }
    // Fills the three filter boxes and compares ListArguments with the row; nothing is listed or
    // shown.
    void memoListMode() {
        QFETCH(QString, ca);
        QFETCH(QString, dept);
        QFETCH(QString, memo);
        QFETCH(QVariantList, sent);
        frmMemoReceipt w;
        w.txtCANum->setText(ca);
        w.txtDepartmentID->setText(dept);
        w.txtMemoNum->setText(memo);
        QCOMPARE(w.ListArguments(), sent);
    }

    // Receipt A of RR-1 for department 3 (two rows) and of RR-1 for
    // department 4; transfers of RR-1's unit 1 bearing A, of its unit 2
    // bearing none, and of RR-2's unit 3 bearing A as well (an earlier
    // version let two reports' receipts share a number).
    void memoSaveRenumbersOnlyAChangedNumber_data() {
        // Rows: A renumbered to B for department 3; A kept although three rows bear it; a new
        // receipt C for department 5, which has none; and B with inserts failing, which must
        // change nothing.
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QString>("receipts");    // MemoReceiptNum/DeptID of RR-1 after
        QTest::addColumn<QString>("transfers");   // MRNum of transfers 1, 2 and 3 after
        // Renumbering merges department 3's two A rows into one B row and changes transfer 1, of
        // RR-1, to B; transfer 3, of RR-2, keeps A.
        QTest::newRow("renumbered A to B") << "3" << "B" << false << "B/3 A/4" << "B,,A";
        // Three rows bear A: a receipt keeping its number may share it with its own row only.
        QTest::newRow("keeps a number others bear") << "3" << "A" << false << "A/3 A/3 A/4" << "A,,A";
        QTest::newRow("new receipt") << "5" << "C" << false << "A/3 A/3 A/4 C/5" << "A,,A";
        QTest::newRow("failure mid-save") << "3" << "B" << true << "A/3 A/3 A/4" << "A,,A";
    }
    // Loads RR-1 in the memorandum window, picks the line of the row's department, edits the
    // number and saves. It then reads RR-1's receipts and the receipt numbers of the three
    // transfers.
    void memoSaveRenumbersOnlyAChangedNumber() {
        QFETCH(QString, dept);
        QFETCH(QString, number);
        QFETCH(bool, failing);
        QFETCH(QString, receipts);
        QFETCH(QString, transfers);
        // One received line of RR-1 for each of departments 3, 4 and 5; the listing shows them as
        // grid rows 1 to 3 under the header.
        for (const char* d : {"3", "4", "5"})
            exec(QStringLiteral("INSERT INTO tbFACADetail (CANum, ItemID, Quantity, UnitCost, DeptId, EmpID) VALUES "
                                "('RR-1', 'T1', 1, 90000, '%1', '1010')")
                     .arg(QLatin1String(d)));
        // Receipt A twice for department 3 and once for department 4, all of RR-1.
        for (const char* d : {"3", "3", "4"})
            exec(QStringLiteral("INSERT INTO tbFAMemoReceipt (MemoReceiptNum, CANum, DeptID, RecipientID, Designation, "
                                "Remarks, MemoReceiptDate) VALUES ('A', 'RR-1', '%1', '1016', 'HEAD NURSE', 'OK', "
                                "'2025-01-02 00:00:00')")
                     .arg(QLatin1String(d)));
        // Transfer 1 is of RR-1's unit 1 and transfer 3 of RR-2's unit 3, both bearing A. Only a
        // renumbering of RR-1's department-3 receipt changes transfer 1, and transfer 3 never
        // changes.
        exec("INSERT INTO tbFAAssetTransfer (Serial, PropNum, MRNum) VALUES (1, 'P-0001', 'A')");
        exec("INSERT INTO tbFAAssetTransfer (Serial, PropNum, MRNum) VALUES (2, 'P-0002', '')");
        exec("INSERT INTO tbFAAssetTransfer (Serial, PropNum, MRNum) VALUES (3, 'P-0003', 'A')");
        if (failing) failOn(QStringLiteral("tbFAMemoReceipt"), QStringLiteral("INSERT"));

        frmMemoReceipt w;
        w.show();
        w.txtCANum->setText(QStringLiteral("RR-1"));
        QTest::keyClick(w.txtCANum, Qt::Key_Return);
        // Four grid rows: the header and the three lines.
        QCOMPARE(w.gridMemo->Rows(), 4);
        w.cmdEdit->click();
        int line = 0;
        for (int r = 1; r < w.gridMemo->Rows(); ++r)
            if (w.gridMemo->CellText(r, 8) == dept) line = r;
        QVERIFY(line > 0);
        w.gridMemo->setRow(line);
        w.gridMemo_DblClick();
        // The entry of this report and department, not another department's.
        QCOMPARE(w.txtMN->text(), dept == QLatin1String("5") ? QString() : QStringLiteral("A"));
        if (dept != QLatin1String("5")) QCOMPARE(w.txtDesignation->text(), QStringLiteral("HEAD NURSE"));
        w.cmdEdit->click();
        w.txtMN->setText(number);
        w.txtDesignation->setText(QStringLiteral("HEAD NURSE"));
        // Trailing newlines in the remarks are stored trimmed, as RECEIVED.
        w.txtRemarks->setPlainText(QStringLiteral("RECEIVED\n\n"));
        UiScript ui;
        // Up to three confirmations are answered Yes.
        ui.answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Yes);
        w.cmdSave->click();
        QStringList rows;
        const RowSet r = db().query(QStringLiteral("SELECT MemoReceiptNum, DeptID, Remarks FROM tbFAMemoReceipt WHERE "
                                                   "CANum = 'RR-1' ORDER BY DeptID, MemoReceiptNum"));
        for (int i = 0; i < r.size(); ++i) rows << r.text(i, 0) + '/' + r.text(i, 1);
        QCOMPARE(rows.join(QLatin1Char(' ')), receipts);
        QCOMPARE(text("SELECT MRNum FROM tbFAAssetTransfer WHERE Serial = 1") + ',' +
                     text("SELECT COALESCE(MRNum, '') FROM tbFAAssetTransfer WHERE Serial = 2") + ',' +
                     text("SELECT MRNum FROM tbFAAssetTransfer WHERE Serial = 3"),
                 transfers);
        // Keeping A is refused by the number check, because two rows bear it. In the failing row,
        // the failed insert leaves the rows and the transfers as they were.
        if (number == QLatin1String("A")) {
            QCOMPARE(ui.lastMessage().text, QStringLiteral("Memorandum receipt number A already exist."));
        } else if (!failing) {
            QCOMPARE(ui.lastMessage().text, QStringLiteral("Memorandum receipt has been successfully saved."));
            QCOMPARE(text(QStringLiteral("SELECT Remarks FROM tbFAMemoReceipt WHERE DeptID = '%1' AND CANum = 'RR-1'")
                              .arg(dept)),
                     QStringLiteral("RECEIVED"));
        }
    }

    void memoNumberCheck_data() {
        // rowsBearingIt rows bear A. A receipt keeping its number may share it with one row, its
        // own; a new number must be unused.
        QTest::addColumn<int>("rowsBearingIt");
        QTest::addColumn<bool>("keepsItsNumber");
        QTest::addColumn<bool>("free");
        QTest::newRow("new, unused") << 0 << false << true;
        QTest::newRow("new, used") << 1 << false << false;
        QTest::newRow("kept, its own row") << 1 << true << true;
        QTest::newRow("kept, two rows") << 2 << true << false;
    }
    void memoNumberCheck() {
        QFETCH(int, rowsBearingIt);
        QFETCH(bool, keepsItsNumber);
        QFETCH(bool, free);
        for (int i = 0; i < rowsBearingIt; ++i)
            exec("INSERT INTO tbFAMemoReceipt (MemoReceiptNum, CANum, DeptID) VALUES ('A', 'RR-1', '3')");
        QCOMPARE(memo_receipts::memoNumberFree(db(), QStringLiteral("A"), keepsItsNumber), free);
    }

    // The window fills in RR-1's receipt for department 3 as N-7; another
    // workstation saves RR-2's for department 4 as N-7, having found the
    // number free before either saved. Whichever saves second is refused
    // naming the report that holds the number and writes nothing: N-7 stays
    // on one receipt.
    void aReceiptNumberGoesOnOneReport_data() {
        // Other first: the other commits before the window's check, which gives the plain 'already
        // exist' message. Other holding: its save is still open, so the window's check passes but
        // its save is refused, naming RR-2, department 4. Window first: the other is refused,
        // naming RR-1, department 3.
        QTest::addColumn<QString>("order");    // "other first", "other holding" or "window first"
        QTest::addColumn<QString>("holder");   // the report and department of N-7 after
        QTest::addColumn<QString>("message");  // the second save's refusal
        QTest::newRow("other saved before the window's check")
            << "other first" << "RR-2/4" << "Memorandum receipt number N-7 already exist.";
        QTest::newRow("other's save under way as the window saves")
            << "other holding" << "RR-2/4"
            << "Memorandum receipt number N-7 is already the receipt of R.R. RR-2, department 4. Nothing was saved; "
               "enter another number.";
        QTest::newRow("window first")
            << "window first" << "RR-1/3"
            << "Memorandum receipt number N-7 is already the receipt of R.R. RR-1, department 3. Nothing was saved; "
               "enter another number.";
    }
    // Both receiving reports get a line. The window loads RR-1, department 3 as N-7, and the other
    // connection finds N-7 free and prepares RR-2, department 4, before the saves run in the row's
    // order.
    void aReceiptNumberGoesOnOneReport() {
        QFETCH(QString, order);
        QFETCH(QString, holder);
        QFETCH(QString, message);
        exec("INSERT INTO tbFACADetail (CANum, ItemID, Quantity, UnitCost, DeptId, EmpID) "
             "VALUES ('RR-1', 'T1', 2, 90000, '3', '1010')");
        exec("INSERT INTO tbFACADetail (CANum, ItemID, Quantity, UnitCost, DeptId, EmpID) "
             "VALUES ('RR-2', 'T1', 1, 90000, '4', '1016')");
        frmMemoReceipt w;
        loadMemoEntry(w, QStringLiteral("N-7"));
        std::unique_ptr<Database> conn = m_db->openAnother();
        // Checked free before either save, so each side takes the number as its own.
        QVERIFY(memo_receipts::memoNumberFree(*conn, QStringLiteral("N-7"), false));
        const memo_receipts::MemoSave other{QStringLiteral("RR-2"), QStringLiteral("4"), QStringLiteral("N-7"), {},
                                            QDate(2025, 3, 14), QStringLiteral("1016"), QStringLiteral("NURSE"),
                                            QStringLiteral("OK"), QStringLiteral("1004"),
                                            memo_receipts::memoRows(*conn, QStringLiteral("RR-2"), QStringLiteral("4"))};
        UiScript ui;
        ui.answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Yes);
        QString refused;
        if (order == QLatin1String("window first")) {
            w.cmdSave->click();
            QCOMPARE(ui.lastMessage().text, QStringLiteral("Memorandum receipt has been successfully saved."));
            try {
                memo_receipts::saveMemoReceipt(*conn, other);
            } catch (const memo_receipts::ReceiptRefused& r) {
                refused = r.message();
            }
        } else if (order == QLatin1String("other first")) {
            memo_receipts::saveMemoReceipt(*conn, other);
            w.cmdSave->click();
            refused = ui.lastMessage().text;
        } else {
            // The other save holds the receipts, its rows not committed yet,
            // while the window checks the number and saves.
            const QString otherError = heldWhileTheWindowActs(
                *m_db, db(), [&](Database& held) { memo_receipts::saveMemoReceipt(held, other); },
                [&] { w.cmdSave->click(); });
            // The held save itself must succeed; the window's refusal is its last message.
            QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
            refused = ui.lastMessage().text;
        }
        QCOMPARE(refused, message);
        // || joins text on both backends. The single row bearing N-7 belongs to the first save's
        // report and department, and no other receipt row exists.
        QCOMPARE(text("SELECT CANum || '/' || DeptID FROM tbFAMemoReceipt WHERE MemoReceiptNum = 'N-7'"), holder);
        QCOMPARE(number("SELECT COUNT(*) FROM tbFAMemoReceipt"), 1);
    }

    // The clerk confirms RR-1 by Enter in "R.R. Number:" and the department
    // by its "..." (no line double-clicked), opens the entry, types receipt
    // M-W and saves, all by keyboard. RR-1 holds receipt A for the department
    // or none; department 5 has no line of RR-1. Another workstation may save
    // the department's receipt as M-O after the window listed the lines.
    void aReceiptConfirmedByKeysSaves_data() {
        // The last two rows use department 5, which has no received line of RR-1. With no stored
        // receipt the save goes through as M-W, but a stored A refuses the save and keeps A.
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("stored");      // receipt A kept for RR-1 and the department
        QTest::addColumn<bool>("otherSaves");  // M-O, between the window's listing and its save
        QTest::addColumn<QString>("told");     // the window's last message
        QTest::addColumn<QString>("after");    // the receipt numbers of RR-1 and the department
        const QString saved = QStringLiteral("Memorandum receipt has been successfully saved.");
        const QString meanwhile = QStringLiteral("Memorandum receipt M-O was saved for R.R. RR-1 on another "
                                                 "workstation after this window loaded the receipt. Nothing was "
                                                 "saved; load it again.");
        QTest::newRow("no receipt") << "3" << false << false << saved << "M-W";
        QTest::newRow("receipt A replaced") << "3" << true << false << saved << "M-W";
        QTest::newRow("no receipt, one saved meanwhile") << "3" << false << true << meanwhile << "M-O";
        QTest::newRow("receipt A saved again meanwhile") << "3" << true << true << meanwhile << "M-O";
        QTest::newRow("department without lines, no receipt") << "5" << false << false << saved << "M-W";
        QTest::newRow("department without lines, receipt A")
            << "5" << true << false
            << "Memorandum receipt A is stored for R.R. RR-1, department 5, whose lines this window has not listed. "
               "Nothing was saved; list the report's lines for that department, then save."
            << "A";
    }
    // Drives the window only through focus, typing and keys, after storing receipt A when the row
    // asks for it. The other connection may save M-O after the department is confirmed; the test
    // then reads RR-1's receipt numbers for the department in MemoReceiptID order.
    void aReceiptConfirmedByKeysSaves() {
        QFETCH(QString, dept);
        QFETCH(bool, stored);
        QFETCH(bool, otherSaves);
        QFETCH(QString, told);
        QFETCH(QString, after);
        exec("INSERT INTO tbFACADetail (CANum, ItemID, Quantity, UnitCost, DeptId, EmpID) "
             "VALUES ('RR-1', 'T1', 2, 90000, '3', '1010')");
        if (stored)
            db().exec(QStringLiteral("INSERT INTO tbFAMemoReceipt (MemoReceiptNum, CANum, DeptID, RecipientID, "
                                     "MemoReceiptDate) VALUES ('A', 'RR-1', :dept, '1016', '2025-01-02 00:00:00')"),
                      {{QStringLiteral(":dept"), dept}});
        UiScript ui;
        frmMemoReceipt w;
        w.show();
        w.activateWindow();
        // Keys go to the focused window, so the test waits until this one is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        typeInto(w.txtCANum, QStringLiteral("RR-1"));
        press(Qt::Key_Return);
        typeInto(w.txtDepartmentID, dept);
        // Tab from the department box must land on its ... button, which Return then presses.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.cmdDepartment);
        press(Qt::Key_Return);
        // caTag and deptTag hold what was confirmed: RR-1 and the typed department.
        QCOMPARE(w.caTag() + '/' + w.deptTag(), QStringLiteral("RR-1/") + dept);
        if (otherSaves) {
            std::unique_ptr<Database> conn = m_db->openAnother();
            memo_receipts::saveMemoReceipt(
                *conn, {QStringLiteral("RR-1"), dept, QStringLiteral("M-O"), {}, QDate(2025, 3, 14),
                        QStringLiteral("1016"), QStringLiteral("NURSE"), QStringLiteral("OK"), QStringLiteral("1004"),
                        memo_receipts::memoRows(*conn, QStringLiteral("RR-1"), dept)});
        }
        // Alt+E reaches the Edit button by its mnemonic; QTRY waits until the entry frame is
        // enabled.
        press(Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(w.fraEntry->isEnabled());
        typeInto(w.txtMN, QStringLiteral("M-W"));
        press(Qt::Key_Return);
        typeInto(w.txtRecipientID, QStringLiteral("1010"));
        // Return after the recipient id fills in the recipient's name.
        press(Qt::Key_Return);
        QVERIFY(!w.txtRecipient->text().isEmpty());
        typeInto(w.txtDesignation, QStringLiteral("HEAD NURSE"));
        typeInto(w.txtRemarks, QStringLiteral("RECEIVED"));
        // No message may have appeared before Save.
        QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.texts().join(QLatin1Char('|'))));
        // Alt+S saves; QTRY waits for the expected last message.
        press(Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(ui.lastMessage().text, told);
        QStringList numbers;
        const RowSet rows = db().query(QStringLiteral("SELECT MemoReceiptNum FROM tbFAMemoReceipt WHERE CANum = 'RR-1' "
                                                      "AND DeptID = :dept ORDER BY MemoReceiptID"),
                                       {{QStringLiteral(":dept"), dept}});
        for (int i = 0; i < rows.size(); ++i) numbers << rows.text(i, 0);
        // A refused save leaves M-O or A alone; an accepted one leaves only M-W, in place of A.
        QCOMPARE(numbers.join(QLatin1Char(' ')), after);
    }
};

// Creates the application and runs each private slot in declaration order, every data-driven slot
// once per row, with init before and cleanup after each.
QTEST_MAIN(TestReceipts)
#include "tst_receipts.moc"
