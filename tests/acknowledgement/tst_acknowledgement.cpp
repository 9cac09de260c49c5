/*
 * Drives the property acknowledgement window, frmAssetManagerLookUp, and the asset_register
 * helpers against a fresh TestDatabase for each test. loadFixture fills it with a few received
 * units, their receiving reports and their lines. init resets the runtime state, points it at the
 * database and fixes the user and server date; cleanup destroys the window before the database.
 * Each test opens the window through open(), which sets the action and the manual-post flag that
 * the window reads while it is built. UiScript records every message box and answers scripted
 * questions and modal pickers, while pages, listed and rowOf read the tabs and the grid.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "GridDriver.h"
#include "PickListDriver.h"
#include "TestDatabase.h"
#include "acknowledgement/AcknowledgementOpeners.h"
#include "acknowledgement/AssetRegister.h"
#include "acknowledgement/frmAssetManagerLookUp.h"
#include "core/RuntimeState.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"

using namespace fa;
using ui::Answer;
using ui::Icon;
using ui::UiScript;

namespace {

// The window's captions by mode; the tests compare window titles and message titles against them.
const QString kUpdate = QStringLiteral("Property Acknowledgement - [UPDATE ITEM DETAILS]");
const QString kManual = QStringLiteral("Property Acknowledgement - [MANUAL POSTING OF ITEMS]");
const QString kPrinting = QStringLiteral("Property Acknowledgement - [PRINTING OF DELIVERED AND POSTED ITEM(S)]");
const QString kTransferred = QStringLiteral("Property Acknowledgement - [PRINTING OF TRANSFERRED ITEM(S)]");

// The pages a user can see, by index.
QString pages(const frmAssetManagerLookUp& w) {
    // Visible tab indices are joined without separators, so a window showing only tab 2 gives "2".
    QString out;
    for (int i = 0; i < w.tabAcct->count(); ++i)
        if (w.tabAcct->isTabVisible(i)) out += QString::number(i);
    return out;
}

// The record numbers the grid lists, top to bottom ("" for none).
QStringList listed(const frmAssetManagerLookUp& w) {
    QStringList out;
    // Row 0 holds the headers, so records start at row 1; a search that finds nothing leaves one
    // blank row, which reads as {""}.
    for (int r = 1; r < w.gridItem->Rows(); ++r) out << w.gridItem->CellText(r, 1);
    return out;
}

int rowOf(const frmAssetManagerLookUp& w, const QString& record) {
    for (int r = 1; r < w.gridItem->Rows(); ++r)
        if (w.gridItem->CellText(r, 1) == record) return r;
    // Returns 0, the header row, when the record is not listed.
    return 0;
}

// The object name of the focused widget, or an empty text when nothing has focus.
QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

}  // namespace

// The property acknowledgement window on a small register: units as
// receiving leaves them, their receiving lines, three accounts (one of three
// characters, one non-depreciable).
class TestAcknowledgement : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Owned here, so each open() destroys the previous window before a new one replaces it, and
    // cleanup deletes the last one.
    std::unique_ptr<frmAssetManagerLookUp> m_window;
    // HOME points here for the whole run, so settings the window writes, such as auto search, land
    // in this temporary directory and carry over from one test to the next.
    QTemporaryDir m_home;

    Database& db() { return m_db->db(); }

    void exec(const QString& sql) { db().exec(sql); }

    // Records 1, 2, 4 and 10 are unposted received units, 3 is posted, 11 is a return and 12 has
    // no receiving number, so the highest record number is 12. Record 1 is item 1 on RR-1, whose
    // line C1 costs 12500. Record 2 is item T1 on account 101, record 4 is item ZZ, which the
    // master lacks, and record 10 is item L1 on the non-depreciable account 10.
    void loadFixture() {
        // Accounts: "01" (demo, 10 years), "101" (4 years), "10" (demo LAND, non-depreciable).
        exec("INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, NonDepreciable, Active) "
             "VALUES ('101', 'X-RAY ROOM EQUIPMENT', 4, 0, 0, 0, '1')");
        exec("INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, ItemType, UnitCost) "
             "VALUES ('T1', 'X-RAY TABLE', '101', '00002', '1', 1, '1', 90000)");
        exec("INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, ItemType, UnitCost) "
             "VALUES ('L1', 'LOT NEAR WARD 7', '10', '00001', '1', 1, '1', 0)");
        exec("INSERT INTO tbFACAHeader (CANum, PONum, SupplierID, DRNum, IVNum, DateReceived, TransDate) VALUES "
             "('RR-1', 'PO-1', '1', 'DR-7', 'IV-9', '2024-03-15 00:00:00', '2024-03-15 09:00:00')");
        exec("INSERT INTO tbFACAHeader (CANum, PONum, SupplierID, DateReceived, TransDate) VALUES "
             "('RR-2', 'PO-2', '2', '2024-04-02 00:00:00', '2024-04-02 09:00:00')");
        exec("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, Quantity, UnitCost) VALUES "
             "('RR-1', 'C1', 'P1', '1', 1, 12500)");
        // The first line of RR-2, item 2 at 14500.5, is what the receiving-number check loads when
        // the clerk answers Yes.
        exec("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, Quantity, UnitCost) VALUES "
             "('RR-2', 'C2', 'P2', '2', 2, 14500.5)");
        exec("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, Quantity, UnitCost) VALUES "
             "('RR-2', 'C3', 'P3', '3', 1, 98000)");
        exec("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, Quantity, UnitCost) VALUES "
             "('RR-2', 'C4', 'P4', 'T1', 1, 90000)");
        const QString insert = QStringLiteral(
            "INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, ItemID, RequestedItem, Quantity, Cancelled, Posted, "
            "DeptID, EmpID, DateAcquired, PropNum, SupplierID, IVNum, FAStat, TransType) VALUES ");
        exec(insert + "(1, 'RR-1', 'P1', '1', 'MONITOR', 1, 0, NULL, '3', '1010', '2024-03-15 00:00:00', 'P-0001', '1', "
                      "'IV-9', NULL, NULL)");
        exec(insert + "(2, 'RR-1', 'P9', 'T1', 'TABLE', 1, 0, NULL, '4', '1016', NULL, 'P-0002', '1', 'IV-9', NULL, NULL)");
        exec(insert + "(3, 'RR-2', 'P2', '2', 'OXIMETER', 1, 0, 1, '3', '1010', '2024-04-02 00:00:00', 'P-0003', '2', "
                      "NULL, '0', NULL)");
        exec(insert + "(4, 'RR-2', 'P5', 'ZZ', 'SUCTION PUMP', 1, 0, NULL, '4', NULL, NULL, 'P-0004', '2', NULL, NULL, NULL)");
        exec(insert + "(10, 'RR-2', 'P3', 'L1', 'LOT', 1, 0, NULL, '3', '1010', NULL, 'P-0010', '2', NULL, NULL, NULL)");
        // Neither a return record nor a row without a receiving number is a received unit.
        exec(insert + "(11, 'RR-1', NULL, '1', NULL, 1, NULL, NULL, '3', NULL, NULL, NULL, NULL, NULL, NULL, 'RET')");
        exec(insert + "(12, NULL, NULL, '1', NULL, 1, 0, 0, '3', NULL, NULL, 'P-0012', NULL, NULL, NULL, NULL)");
    }

    // The action and the manual-post flag are read while the window is built, so both are set
    // first. QVERIFY returns from the function it is in; inside the lambda it records a failure
    // while open still returns the window.
    frmAssetManagerLookUp& open(const QString& mode, bool manual = false) {
        frmAssetManagerLookUp::setAction(mode);
        runtime().gManualPostMode = manual;
        m_window = std::make_unique<frmAssetManagerLookUp>();
        m_window->show();
        m_window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(m_window.get())); }();
        return *m_window;
    }

private slots:
    void initTestCase() {
        // With XDG_CONFIG_HOME unset, QSettings takes its path under HOME, here the temporary
        // directory.
        qputenv("HOME", m_home.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        // Fixes number and date formats, such as "12,500.00" and MM/dd/yyyy, for the comparisons.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Each test gets a fresh database, runtime state and fixture. The server date "03/14/25" is
    // the window's today, shown as 03/14/2025 wherever a date box starts on today. Employee 1003
    // is the user to whom openersInSequence grants the window's right.
    void init() {
        REQUIRE_TEST_BACKEND();
        resetRuntime();
        m_db = std::make_unique<TestDatabase>();
        RuntimeState& rt = runtime();
        rt.gConnection = &m_db->db();
        rt.gEmployeeCode = QStringLiteral("1003");
        rt.gServerDate = QStringLiteral("03/14/25");
        loadFixture();
    }
    // The window goes first, then any dialog left open, and only then the runtime and the database
    // they used.
    void cleanup() {
        m_window.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        resetRuntime();
        m_db.reset();
    }

    // ---- Register ----

    void recordNumbersAreDrawnAsNumbers() {
        // Record numbers compare as numbers: with 1, 2, 3, 4, 10, 11 and 12 stored, the next is
        // 13, whereas text order would take "4" as the highest. Outside a transaction the call
        // throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, asset_register::nextRecordNumber(db()));   // no transaction
        {
            Transaction t(db());
            QCOMPARE(asset_register::nextRecordNumber(db()), QStringLiteral("13"));
        }
        // With the table empty, numbering starts again at 1.
        exec("DELETE FROM tbFAAssetManager");
        Transaction t(db());
        QCOMPARE(asset_register::nextRecordNumber(db()), QStringLiteral("1"));
    }

    void propertyNumberTakenLeavesOutItsOwnRow() {
        // The number is trimmed before the comparison, and the row given as the unit's own (record
        // 1) is left out.
        QVERIFY(!asset_register::propertyNumberTaken(db(), " P-0001 ", "1"));
        QVERIFY(asset_register::propertyNumberTaken(db(), "P-0001", "2"));
        QVERIFY(asset_register::propertyNumberTaken(db(), "P-0001", ""));   // manual posting: no row yet
        QVERIFY(!asset_register::propertyNumberTaken(db(), "P-9999", ""));
    }

    // ---- Procedures ----

    void procedures() {
        // Inventory receipts only for the _IAR search.
        exec("INSERT INTO INVENTORY.tbInvRRHeader (RRNumber, DRDate, InvoiceNum, DRNumber) "
             "VALUES ('IAR-1', '2024-05-02 00:00:00', 'INV-5', 'DR-5')");
        // Record 20 hangs off the inventory receipt IAR-1 and is the only row the _IAR search
        // returns.
        exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, ItemID, Quantity, DeptID, PropNum) "
             "VALUES (20, 'IAR-1', '2', 1, '3', 'P-0020')");
        const RowSet iar = db().call("spFA_SearchMasterItem_IAR", {"", "", "", "", "1", "0"});
        QCOMPARE(iar.size(), 1);
        QCOMPARE(iar.text(0, "RecordNumber"), QStringLiteral("20"));
        // The descending order puts record 20, of department 3, first.
        const RowSet all = db().call("spFA_SearchMasterItem", {"", "", "", ""});   // missing arguments are empty
        QCOMPARE(all.size(), 5);   // descending when no order is given
        QCOMPARE(all.text(0, "department"), QStringLiteral("NURSING SERVICE"));
        // Every column the window reads from a search result must be present.
        for (const char* column : {"RecordNumber", "CANum", "item", "requestedItem", "ItemID", "UomID", "UnitofMeasure",
                                   "Quantity", "MajorCode", "Major", "acctcode", "Account", "MinorCode", "SpecCode",
                                   "Active", "IsPosted", "propNum", "DeptId", "department"})
            QVERIFY2(all.hasColumn(column), column);
        const RowSet unit = db().call("spFA_LoadMasterDepartment_IAR", {"20"});
        QCOMPARE(unit.text(0, "IVNum"), QStringLiteral("INV-5"));
        QCOMPARE(unit.text(0, "DRNum"), QStringLiteral("DR-5"));
        // An argument holding SQL text is taken as a plain value and matches no record.
        QVERIFY(db().call("spFA_LoadMasterDepartment", {"20'; DROP TABLE x"}).isEmpty());
        // The receiving number is trimmed; RR-2 has three lines, the first being item 2, received
        // on 2024-04-02.
        const RowSet lines = db().call("spFA_LoadCADetail", {" RR-2 "});
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.text(0, "ItemID"), QStringLiteral("2"));
        QCOMPARE(asset_register::shownDate(lines.value(0, "DateReceived")), QStringLiteral("04/02/2024"));
    }

    // ---- Loading by mode ----

    void loadingByMode_data() {
        // Each row opens the window in one mode and lists controls, by object name, whose own
        // enabled state and visibility it checks.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("settingsOn");   // 18, 23, 24, 29 and 31 together
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QStringList>("enabled");    // object names that must be enabled
        QTest::addColumn<QStringList>("disabled");   // and disabled
        QTest::addColumn<QStringList>("shown");      // visible on their page
        QTest::addColumn<QStringList>("hidden");
        // For delivered units only the list page, tab 0, is shown; the receive-from frame, the
        // retirement box and the IAR button stay hidden until their settings are on.
        QTest::newRow("delivered") << "POST" << false << false << kUpdate << "0"
                                   << QStringList{"txtCANum", "txtItemID", "txtUnitCost", "cmdPost", "cmdPrint"}
                                   << QStringList{"cmdPrintPAR", "Frame7", "dtpDateAcquired"}
                                   << QStringList{"gridItem"}
                                   << QStringList{"fraReceiveItemFrom", "chkRetired", "cmdAcknowledgeIAR"};
        QTest::newRow("delivered, settings on") << "POST" << false << true << kUpdate << "0"
                                                << QStringList{"Frame7", "chkRetired"} << QStringList{"dtpRetired"}
                                                << QStringList{"fraReceiveItemFrom", "chkRetired", "dtpRetired",
                                                               "txtRetiredAmt", "cmdAcknowledgeIAR"}
                                                << QStringList{};
        // Manual posting opens on the detail page, tab 1, with the search controls disabled.
        QTest::newRow("manual") << "POST" << true << false << kManual << "1"
                                << QStringList{"dtpDateAcquired", "dtpWarrantyStart", "txtCANum", "fraDetailsListing",
                                               "cmdPost", "cmdPrint"}
                                << QStringList{"fraSearchOptions", "cmdSearchRRList", "Frame7"} << QStringList{}
                                << QStringList{"fraReceiveItemFrom"};
        QTest::newRow("manual, settings on") << "POST" << true << true << kManual << "1" << QStringList{"Frame7"}
                                             << QStringList{} << QStringList{"chkRetired"} << QStringList{"fraReceiveItemFrom"};
        // EDIT with no asset chosen reports that the asset is not found and leaves posting,
        // printing, life and salvage disabled.
        QTest::newRow("edit, asset not found") << "EDIT" << false << true << kUpdate << "1" << QStringList{}
                                               << QStringList{"cmdPost", "cmdPrint", "txtLife", "txtSalval"}
                                               << QStringList{} << QStringList{"btnPrintLedger"};
        QTest::newRow("print") << "PRINT" << false << true << kPrinting << "2"
                               << QStringList{"cmdSave", "cmdRecipient"} << QStringList{"Frame7"}
                               << QStringList{"txtPostedRRnum", "txtPDeptID", "cmdReprint"} << QStringList{};
        // PTRANS uses the printing page as PRINT does, but hides the receiving-number and
        // department boxes and disables the recipient.
        QTest::newRow("transferred") << "PTRANS" << false << false << kTransferred << "2" << QStringList{"cmdSave"}
                                     << QStringList{"cmdRecipient", "txtRecipientID", "txtRecipient"}
                                     << QStringList{"txtPEmpID", "txtItemNAme"}
                                     << QStringList{"txtPostedRRnum", "txtPDeptID", "cmdPSearchDEpt", "txtPDEptName"};
        // An empty action still builds the window, on the printing page and with an empty caption.
        QTest::newRow("no mode yet") << "" << false << false << "" << "2" << QStringList{"cmdSave"} << QStringList{}
                                     << QStringList{"txtPostedRRnum"} << QStringList{};
    }
    void loadingByMode() {
        QFETCH(QString, mode);
        QFETCH(bool, manual);
        QFETCH(bool, settingsOn);
        QFETCH(QString, caption);
        QFETCH(QString, pages);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        RuntimeState& rt = runtime();
        // The five settings switch together, so each row tests all of them on or all of them off.
        rt.gShowReceiveItemFrom = rt.gRequireRRNumber = rt.gUseAttachments = rt.gShowRetirement = rt.gIARMode = settingsOn;
        UiScript ui;
        frmAssetManagerLookUp& w = open(mode, manual);
        QCOMPARE(w.windowTitle(), caption);
        QCOMPARE(w.Label51->text(), caption);
        QCOMPARE(::pages(w), pages);
        QCOMPARE(w.tabAcct->currentIndex(), pages.toInt());
        auto find = [&](const QString& name) {
            auto* c = w.findChild<QWidget*>(name);
            if (!c) qWarning() << "no control" << name;
            return c;
        };
        // The control's own state: a hidden page disables what it holds as a whole.
        auto own = [&](const QString& n) { return find(n) && !find(n)->testAttribute(Qt::WA_ForceDisabled); };
        for (const QString& n : enabled) QVERIFY2(own(n), qPrintable(n + " enabled"));
        for (const QString& n : disabled) QVERIFY2(find(n) && !own(n), qPrintable(n + " disabled"));
        for (const QString& n : shown) QVERIFY2(find(n) && !find(n)->isHidden(), qPrintable(n + " shown"));
        for (const QString& n : hidden) QVERIFY2(find(n) && find(n)->isHidden(), qPrintable(n + " hidden"));
        // Setting 23 keeps the receiving number's label blue.
        QCOMPARE(w.lblRR->styleSheet().contains("#000000"), !settingsOn);
        if (mode == QLatin1String("POST") && !manual) {
            QCOMPARE(w.dtpRetired->rawText(), QStringLiteral("01/01/1900"));
            // Posted units left out; with setting 31 only inventory receipts, of which there are none.
            QCOMPARE(listed(w), (settingsOn ? QStringList{""} : QStringList{"1", "2", "4", "10"}));
            // A blank entry heads the account list, ahead of at least three accounts.
            QVERIFY(w.cboAccountCode->count() > 3);
            QCOMPARE(w.cboAccountCode->itemText(0), QString());
        }
        if (mode == QLatin1String("PTRANS")) {
            QCOMPARE(w.gridItem->CellText(0, 2).trimmed(), QStringLiteral("Transfer Num"));
            QCOMPARE(w.findChild<QLabel*>("lblItemNAme")->text(), QStringLiteral("Transfer Num."));
        }
        // Outside POST and EDIT the PAR date starts on the server date, 03/14/25 shown as
        // 03/14/2025.
        if (mode != QLatin1String("POST") && mode != QLatin1String("EDIT"))
            QCOMPARE(w.dtPARDate->rawText(), QStringLiteral("03/14/2025"));
        // Only the asset that is not found says so.
        QCOMPARE(ui.messages().size(), mode == QLatin1String("EDIT") ? 1 : 0);
    }

    // The openers of the main window, one after the other in one run.
    void openersInSequence() {
        struct Step {
            const char* item;
            QString caption;
            QString pages;
        };
        // Each step gives the menu item with the caption and pages it must show. PAR and
        // mnu_propAcceptance keep the mode the previous opener left, so PAR shows the manual
        // caption after addManual and the update caption after POST, and mnu_propAcceptance shows
        // no caption first and the printing caption after PRINT.
        const QList<Step> steps = {{"mnu_propAcceptance", "", "2"}, {"addManual", kManual, "1"}, {"PAR", kManual, "1"},
                                   {"POST", kUpdate, "0"},          {"PAR", kUpdate, "0"},      {"PRINT", kPrinting, "2"},
                                   {"mnu_propAcceptance", kPrinting, "2"}, {"MANUALPOST", kManual, "1"},
                                   {"PTRANS", kTransferred, "2"}};
        m_db->grantRights(QStringLiteral("1003"), {QStringLiteral("21")});   // the window's right
        for (const Step& step : steps) {
            UiScript ui;
            QString caption, shownPages;
            QPointer<frmAssetManagerLookUp> seen;
            // The window can be reached only while its modal host is open, so its caption and
            // pages are read inside the handler; the host's title must equal the window's.
            ui.onModal([&](QDialog& d) {
                seen = d.findChild<frmAssetManagerLookUp*>();
                QVERIFY(seen);
                caption = seen->windowTitle();
                shownPages = ::pages(*seen);
                QCOMPARE(d.windowTitle(), caption);
            });
            QVERIFY(isAcknowledgementOpener(step.item));
            openAcknowledgement(step.item, nullptr);
            QCOMPARE(ui.unanswered(), 0);
            QCOMPARE(caption, step.caption);
            QCOMPARE(shownPages, step.pages);
            // seen turns null only when the window has been destroyed.
            QVERIFY2(!seen, "a closed window is deleted");
        }
    }

    // ---- Search ----

    void search_data() {
        // arguments is the list ReceivedSearchArguments must build: the account code second, the
        // trimmed department third, the trimmed receiving number fourth, "1" for ascending or "0"
        // for descending fifth, and the show-posted flag last.
        QTest::addColumn<QString>("receiving");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<int>("account");      // entry of cboAccountCode chosen, by code; -1 none
        QTest::addColumn<bool>("descending");
        QTest::addColumn<bool>("showPosted");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("nothing typed") << "" << "" << -1 << false << false
                                       << QVariantList{"", "", "", "", "1", "0"} << QStringList{"1", "2", "4", "10"};
        QTest::newRow("descending") << "" << "" << -1 << true << false << QVariantList{"", "", "", "", "0", "0"}
                                    << QStringList{"10", "4", "2", "1"};
        // Showing posted units adds record 3.
        QTest::newRow("posted too") << "" << "" << -1 << false << true << QVariantList{"", "", "", "", "1", "1"}
                                    << QStringList{"1", "2", "3", "4", "10"};
        // The blanks around RR-2 are trimmed; the unposted units of RR-2 are 4 and 10.
        QTest::newRow("receiving number, blanks") << " RR-2 " << "" << -1 << false << false
                                                  << QVariantList{"", "", "", "RR-2", "1", "0"} << QStringList{"4", "10"};
        QTest::newRow("department") << "" << " 3 " << -1 << false << true << QVariantList{"", "", "3", "", "1", "1"}
                                    << QStringList{"1", "3", "10"};
        // The value 1 stands for the account "01", whose leading zero an int column cannot hold.
        QTest::newRow("account 01") << "" << "" << 1 << false << false << QVariantList{"", "01", "", "", "1", "0"}
                                    << QStringList{"1"};
        QTest::newRow("three-character account") << "" << "" << 101 << false << false
                                                 << QVariantList{"", "101", "", "", "1", "0"} << QStringList{"2"};
        // When nothing matches, one blank row is left and the grid is disabled.
        QTest::newRow("nothing found") << "RR-9" << "" << -1 << false << false
                                       << QVariantList{"", "", "", "RR-9", "1", "0"} << QStringList{""};
    }
    void search() {
        QFETCH(QString, receiving);
        QFETCH(QString, dept);
        QFETCH(int, account);
        QFETCH(bool, descending);
        QFETCH(bool, showPosted);
        QFETCH(QVariantList, arguments);
        QFETCH(QStringList, records);
        UiScript ui;
        frmAssetManagerLookUp& w = open("POST");
        w.txtRRNumber->setText(receiving);
        w.txtRRSearcheptID->setText(dept);
        if (account >= 0) {
            // Entries are looked up by their data, which is the account code.
            const int index = w.cboAccountCode->findData(account == 1 ? QStringLiteral("01") : QString::number(account));
            QVERIFY(index > 0);
            QVERIFY(w.cboAccountCode->itemText(index).endsWith(QString(100, ' ') + w.cboAccountCode->itemData(index).toString()));
            // activated is emitted by hand because setCurrentIndex does not raise it, and the
            // choice must reach the window as a user's pick would.
            emit w.cboAccountCode->activated(index);
        }
        if (descending) w.Option2->setChecked(true);
        w.chkDeliveredPosted->setChecked(showPosted);
        // The arguments are checked before the click, and the rows the click lists are checked
        // after it.
        QCOMPARE(w.ReceivedSearchArguments(showPosted ? "1" : "0"), arguments);
        QTest::mouseClick(w.cmdSearchRRList, Qt::LeftButton);
        QCOMPARE(listed(w), records);
        // The grid is enabled only when something was found.
        QCOMPARE(w.gridItem->isEnabled(), records != QStringList{""});
        QCOMPARE(w.gridItem->CellText(0, 3), QStringLiteral("Received Item Name"));
        QCOMPARE(ui.messages().size(), 0);
    }

    void searchRowsAndStatusCells() {
        frmAssetManagerLookUp& w = open("POST");
        w.chkDeliveredPosted->setChecked(true);
        QTest::mouseClick(w.cmdSearchRRList, Qt::LeftButton);
        const int posted = rowOf(w, "3");
        const int pending = rowOf(w, "1");
        // Column 15 holds the status text. The model has no header row, so grid row r is model row
        // r-1 when its background colour is read.
        QCOMPARE(w.gridItem->CellText(posted, 15), QStringLiteral("POSTED"));
        QCOMPARE(w.gridItem->CellText(pending, 15), QStringLiteral("PENDING"));
        QCOMPARE(w.gridItem->gridModel()->data(w.gridItem->gridModel()->index(posted - 1, 15), Qt::BackgroundRole).value<QColor>(),
                 QColor(0x68, 0xC8, 0xEC));
        QCOMPARE(w.gridItem->gridModel()->data(w.gridItem->gridModel()->index(pending - 1, 15), Qt::BackgroundRole).value<QColor>(),
                 QColor(0x00, 0xFF, 0x00));
        const int noName = rowOf(w, "4");
        // Item ZZ is missing from the master, so its requested item's name is shown instead;
        // record 1 shows the name of its master item.
        QCOMPARE(w.gridItem->CellText(noName, 3), QStringLiteral("SUCTION PUMP"));   // requested item
        QCOMPARE(w.gridItem->CellText(pending, 3), QStringLiteral("PATIENT MONITOR"));
        // Column 10 holds the account code and column 16 the property number.
        QCOMPARE(w.gridItem->CellText(pending, 10), QStringLiteral("01"));
        QCOMPARE(w.gridItem->CellText(pending, 16), QStringLiteral("P-0001"));
        // The current row is the last one listed.
        QCOMPARE(w.gridItem->Row(), w.gridItem->Rows() - 1);
    }

    void failingSearchShowsItsErrorAndChangesNothing() {
        frmAssetManagerLookUp& w = open("POST");
        const QStringList before = listed(w);
        // Dropping a table the search reads makes the next search fail.
        exec("DROP TABLE tbFAUnitOfMeasure");
        UiScript ui;
        QTest::mouseClick(w.cmdSearchRRList, Qt::LeftButton);
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(ui.lastMessage().title, kUpdate);
        // The failed search leaves the earlier rows in place.
        QCOMPARE(listed(w), before);
    }

    // ---- Loading a unit ----

    void gridRoadLoadsTheUnit() {
        UiScript ui;
        frmAssetManagerLookUp& w = open("POST");
        GridDriver grid(w.gridItem);
        // A double click on record 1 loads it onto the detail page, tab 1: receiving line C1 gives
        // the cost of 12500, RR-1 gives the DR number, and the account's 10 years give 120 months.
        grid.doubleClick(rowOf(w, "1"), 2);
        QCOMPARE(ui.messages().size(), 0);
        QCOMPARE(::pages(w), QStringLiteral("1"));
        QCOMPARE(w.txtCANum->text(), QStringLiteral("RR-1"));
        QCOMPARE(w.txtUnitCost->text(), QStringLiteral("12,500.00"));
        QCOMPARE(w.dtpDateAcquired->rawText(), QStringLiteral("03/15/2024"));
        QCOMPARE(w.dtpWarrantyStart->rawText(), QStringLiteral("03/14/2025"));   // none stored: today stays
        QCOMPARE(w.txtSupplier->text(), QStringLiteral("Meridian Medical Supply Co."));
        QCOMPARE(w.txtDRnum->text(), QStringLiteral("DR-7"));
        QCOMPARE(w.txtDeptIDDesc->text(), QStringLiteral("NURSING SERVICE"));
        QVERIFY(!w.txtEmpIDDesc->text().isEmpty());
        QCOMPARE(w.txtItemID->text(), QStringLiteral("1"));
        QCOMPARE(w.strItemIDInv, QStringLiteral("1"));
        QCOMPARE(w.txtAccountID->text(), QStringLiteral("01"));
        QCOMPARE(w.txtMajorID->text(), QStringLiteral("00001"));
        QCOMPARE(w.txtRecorNumber->text(), QStringLiteral("1"));
        QCOMPARE(w.txtLife->text(), QStringLiteral("10"));
        QCOMPARE(w.txtLifeMonths->text(), QStringLiteral("120"));   // the preview ran
        // The PAR reprint stays disabled for an unposted unit.
        QVERIFY(!w.cmdPrintPAR->isEnabled());

        // Back to the list, then a unit whose account has no life (non-depreciable)
        // and one whose item has no account.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QCOMPARE(::pages(w), QStringLiteral("0"));
        w.gridItem->setRow(rowOf(w, "10"));
        // Enter on the grid loads the current row, as a double click does.
        QTest::keyClick(w.gridItem, Qt::Key_Return);
        // L1 is on account 10, which is non-depreciable, so the life is 0 and no depreciation
        // figures appear.
        QCOMPARE(w.txtLife->text(), QStringLiteral("0"));
        QVERIFY(w.isNonDepreciable);
        QCOMPARE(w.txtLifeMonths->text(), QString());   // no figures of the unit before
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        w.gridItem->setRow(rowOf(w, "4"));
        // Calling the handler directly takes the same path as a double click.
        w.gridItem_DblClick();
        QCOMPARE(w.txtLife->text(), QStringLiteral("1"));
        QVERIFY(!w.isNonDepreciable);
    }

    // A received unit's date is its receiving report's, which the clerk
    // cannot change in the box: a date whose depreciation would end past
    // 12/31/9999 is refused naming the report, where it is corrected.
    void aReceivedDateEndingPast9999NamesItsReport() {
        // With a life of 10 years, 9996-01-01 would be fully depreciated in 10006, past
        // 12/31/9999.
        exec("UPDATE tbFAAssetManager SET DateAcquired = '9996-01-01 00:00:00' WHERE RecordNumber = 1");
        UiScript ui;
        frmAssetManagerLookUp& w = open("POST");
        GridDriver grid(w.gridItem);
        grid.doubleClick(rowOf(w, "1"), 2);
        QCOMPARE(w.dtpDateAcquired->rawText(), QStringLiteral("01/01/9996"));
        QVERIFY(!w.dtpDateAcquired->isEnabled());
        // A property number lets validation get past the property-number rule and reach the date.
        if (w.txtPropertyNum->text().isEmpty()) w.txtPropertyNum->setText("P-0001");
        const qsizetype before = ui.messages().size();
        QVERIFY(!w.ValidateDetails());
        QCOMPARE(ui.messages().size(), before + 1);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Date Acquired is INVALID. With this Life Span the asset is fully "
                                                       "depreciated after 12/31/9999. The Date Acquired comes from the "
                                                       "date of receiving report RR-1."));
    }

    void postedRowLoadsNothing() {
        UiScript ui;
        frmAssetManagerLookUp& w = open("POST");
        w.chkDeliveredPosted->setChecked(true);
        QTest::mouseClick(w.cmdSearchRRList, Qt::LeftButton);
        GridDriver grid(w.gridItem);
        // Record 3 is posted: a double click only enables the PAR reprint, loads no record and
        // stays on the list page.
        grid.doubleClick(rowOf(w, "3"), 2);
        QVERIFY(w.cmdPrintPAR->isEnabled());
        QCOMPARE(w.txtRecorNumber->text(), QString());
        QCOMPARE(::pages(w), QStringLiteral("0"));
        grid.moveTo(rowOf(w, "1"), 2);   // a click disables the reprint again
        QVERIFY(!w.cmdPrintPAR->isEnabled());
        QCOMPARE(ui.messages().size(), 0);
    }

    void failingUnitLoadChangesNothing() {
        frmAssetManagerLookUp& w = open("POST");
        w.gridItem->setRow(rowOf(w, "1"));
        // Loading a unit reads this table, so the double click fails.
        exec("DROP TABLE tbFAMasterDepartment");
        UiScript ui;
        w.gridItem_DblClick();
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(w.txtItemID->text(), QString());
        QCOMPARE(::pages(w), QStringLiteral("0"));
    }

    // Each row sets whether a receiving number is required, types a number and answers any
    // question it raises; it then expects the receiving number, item, cost and acquisition date
    // that are left. "0.00" and 03/14/2025 are what an entry with nothing loaded shows.
    void receivingNumberRoad_data() {
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("caNum");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("acquired");
        QTest::addColumn<QString>("message");
        QTest::newRow("setting off") << false << "RR-2" << "" << "RR-2" << "" << "0.00" << "03/14/2025" << "";
        QTest::newRow("new number") << true << "RR-7" << "" << "RR-7" << "" << "0.00" << "03/14/2025" << "";
        QTest::newRow("No clears") << true << "RR-2" << "No" << "" << "" << "0.00" << "03/14/2025" << "";
        // Yes loads the first of RR-2's lines: item 2, its cost 14500.5 as stored, and the
        // report's date 04/02/2024.
        QTest::newRow("Yes, first of three lines") << true << "RR-2" << "Yes" << "RR-2" << "2" << "14500.5" << "04/02/2024"
                                                   << "";
        // RR-0 exists but has no lines, so it loads nothing, and the window reports the problem.
        QTest::newRow("Yes, no lines") << true << "RR-0" << "Yes" << "RR-0" << "" << "0.00" << "03/14/2025"
                                       << "There was a problem loading details of Receiving number: RR-0.";
    }
    void receivingNumberRoad() {
        QFETCH(bool, required);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QString, caNum);
        QFETCH(QString, item);
        QFETCH(QString, cost);
        QFETCH(QString, acquired);
        QFETCH(QString, message);
        runtime().gRequireRRNumber = required;
        // A receiving report without lines, used by the last row.
        exec("INSERT INTO tbFACAHeader (CANum, TransDate) VALUES ('RR-0', '2024-01-01 00:00:00')");
        UiScript ui;
        // Only rows that expect the question script an answer to it.
        if (!answer.isEmpty()) ui.answer(answer == "Yes" ? Answer::Yes : Answer::No);
        frmAssetManagerLookUp& w = open("POST", true);
        w.txtCANum->setFocus();
        QTest::keyClicks(w.txtCANum, typed.toLower());   // typed letters arrive upper case
        w.txtPONum->setFocus();                           // leaving the field runs the check
        QCOMPARE(ui.unanswered(), 0);
        QCOMPARE(ui.pending(), 0);
        if (!answer.isEmpty()) {
            // The question quotes the number in upper case, as the field holds it.
            QCOMPARE(ui.messages().first().text,
                     "Receiving Number " + typed + " is already in the file.\r\n\r\nYou want to ADD a new item for this "
                                                   "receiving number?");
            QCOMPARE(ui.messages().first().title, QStringLiteral("NOTIFICATION"));
        }
        QCOMPARE(w.txtCANum->text(), caNum);
        QCOMPARE(w.txtItemID->text(), item);
        QCOMPARE(w.txtUnitCost->text(), cost);
        QCOMPARE(w.dtpDateAcquired->rawText(), acquired);
        if (!item.isEmpty()) {
            QCOMPARE(w.txtItemIDDesc->text(), QStringLiteral("PULSE OXIMETER"));
            QCOMPARE(w.txtAccountIDDesc->text(), QStringLiteral("MEDICAL EQUIPMENT"));
            QCOMPARE(w.txtMajorID->text(), QStringLiteral("00001"));
            // After a load the cursor waits in the item code.
            QCOMPARE(focused(), QStringLiteral("txtItemID"));
        }
        QCOMPARE(message.isEmpty() ? QString() : ui.lastMessage().text, message);
    }

    // ---- Entry fields ----

    void entryKeys_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");      // "\r" for Enter
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        // Only digits and the first point are kept, so "12.5.3" gives 12.53.
        QTest::newRow("unit cost 1 2 . 5 . 3") << "txtUnitCost" << "12.5.3" << "12.53" << "txtUnitCost";
        // Letters, the comma and the minus are all dropped from the cost.
        QTest::newRow("unit cost drops letters") << "txtUnitCost" << "1a,b2-" << "12" << "txtUnitCost";
        QTest::newRow("unit cost Enter moves on") << "txtUnitCost" << "5\r" << "5" << "dtpWarrantyStart";
        QTest::newRow("receiving number upper case") << "txtCANum" << "rr-5\r" << "RR-5" << "txtPONum";
        // Enter in an empty code field moves on instead of opening its picker.
        QTest::newRow("empty item code moves on") << "txtItemID" << "\r" << "" << "txtEmpID";
        QTest::newRow("empty employee moves on") << "txtEmpID" << "\r" << "" << "txtDeptID";
        QTest::newRow("empty section moves on") << "txtSection" << "\r" << "" << "txtLocation";
        // The section upper-cases letters and keeps digits.
        QTest::newRow("section keeps every key") << "txtSection" << "ab1" << "AB1" << "txtSection";
        // The location keeps lower case but turns each apostrophe into a backquote.
        QTest::newRow("apostrophe becomes backquote") << "txtLocation" << "ward 7's" << "ward 7`s" << "txtLocation";
        // Enter in the property number leaves focus where it is.
        QTest::newRow("property number takes no Enter") << "txtPropertyNum" << "x\r" << "x" << "txtPropertyNum";
    }
    void entryKeys() {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        UiScript ui;
        frmAssetManagerLookUp& w = open("POST", true);
        auto* box = w.findChild<QLineEdit*>(field);
        box->setFocus();
        box->clear();
        // Each key goes to the widget that has focus at that moment, so keys after an Enter reach
        // the next field.
        for (QChar c : keys) {
            if (c == '\r') QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
        QCOMPARE(box->text(), text);
        QTRY_COMPARE(focused(), focus);   // the Tab that Enter sends is handled after the key
        QCOMPARE(ui.unanswered(), 0);
    }

    void enterInAFilledCodeFieldOpensItsPicker() {
        UiScript ui;
        // The picker is cancelled, so the unmatched code "zz" is emptied and focus stays in the
        // field.
        ui.onModal(pick_driver::cancel());
        frmAssetManagerLookUp& w = open("POST", true);
        w.txtEmpID->setFocus();
        QTest::keyClicks(w.txtEmpID, "zz");
        QTest::keyClick(w.txtEmpID, Qt::Key_Return);
        QCOMPARE(ui.unanswered(), 0);
        QCOMPARE(ui.pending(), 0);
        QCOMPARE(w.txtEmpID->text(), QString());
        QCOMPARE(focused(), QStringLiteral("txtEmpID"));
    }

    // The typed name does not narrow the supplier picker, and cancelling it clears both the
    // supplier name and its ID.
    void supplierEnterOpensTheWholeList() {
        UiScript ui;
        QStringList seen;
        ui.onModal(pick_driver::act({.value = QString(), .listed = &seen}));   // cancelled
        frmAssetManagerLookUp& w = open("POST", true);
        w.txtSuppID->setText("1");
        w.txtSupplier->setFocus();
        QTest::keyClicks(w.txtSupplier, "Northgate");
        QTest::keyClick(w.txtSupplier, Qt::Key_Return);
        QVERIFY(seen.size() > 3);   // not narrowed by the typed name
        QCOMPARE(w.txtSupplier->text(), QString());
        QCOMPARE(w.txtSuppID->text(), QString());
    }

    void itemPick() {
        UiScript ui;
        // The picker is answered with item "1".
        ui.onModal(pick_driver::choose("1", 2));
        frmAssetManagerLookUp& w = open("POST", true);
        w.dtpDateAcquired->setText("02/15/2024");
        w.txtItemID->setFocus();
        QTest::keyClicks(w.txtItemID, "1");
        QTest::keyClick(w.txtItemID, Qt::Key_Return);
        // Picking fills the item's name, account, major group, manufacturer and life, then runs
        // the preview, where 10 years give 120 months.
        QCOMPARE(w.txtItemIDDesc->text(), QStringLiteral("PATIENT MONITOR"));
        QCOMPARE(w.txtAccountID->text(), QStringLiteral("01"));
        QCOMPARE(w.txtAccountIDDesc->text(), QStringLiteral("MEDICAL EQUIPMENT"));
        QCOMPARE(w.txtMajorID->text(), QStringLiteral("00001"));
        QCOMPARE(w.txtMajorIDDesc->text(), QStringLiteral("PATIENT MONITORING"));
        QCOMPARE(w.txtLife->text(), QStringLiteral("10"));
        QCOMPARE(w.txtManufacturer->text(), QStringLiteral("Vantor Medical"));
        QCOMPARE(w.txtLifeMonths->text(), QStringLiteral("120"));
        QCOMPARE(focused(), QStringLiteral("txtEmpID"));

        // Cancelled: the names, cost and life go; the account and major codes stay.
        ui.onModal(pick_driver::cancel());
        QTest::mouseClick(w.cmdItem, Qt::LeftButton);
        for (QLineEdit* gone : {w.txtItemID, w.txtItemIDDesc, w.txtAccountIDDesc, w.txtMajorIDDesc, w.txtUnitCost, w.txtLife})
            QCOMPARE(gone->text(), QString());
        QCOMPARE(w.txtAccountID->text(), QStringLiteral("01"));
        QCOMPARE(w.txtMajorID->text(), QStringLiteral("00001"));
        QCOMPARE(focused(), QStringLiteral("txtItemID"));
    }

    // Works the depreciation preview on a cost of 1500 from 02/15/2024 over 5 years, with today
    // being 03/14/2025.
    void lifeLeftRecomputesAndRemarksEnter() {
        UiScript ui;
        frmAssetManagerLookUp& w = open("POST", true);
        w.txtUnitCost->setText("1500");
        w.dtpDateAcquired->setText("02/15/2024");
        w.txtLife->setText("5");
        w.txtRemarks->setFocus();
        QTest::keyClicks(w.txtRemarks, "ok");
        QTest::keyClick(w.txtRemarks, Qt::Key_Return);
        // Remarks upper-cases its text; Enter both adds a line break and moves to the life,
        // selecting its text.
        QCOMPARE(w.txtRemarks->toPlainText(), QStringLiteral("OK\n"));
        QTRY_COMPARE(focused(), QStringLiteral("txtLife"));
        QCOMPARE(w.txtLife->selectedText(), QStringLiteral("5"));
        QTest::keyClick(w.txtLife, Qt::Key_Return);   // leaving without a change still recomputes
        QTRY_COMPARE(focused(), QStringLiteral("txtSalval"));
        QCOMPARE(w.txtSalval->text(), QStringLiteral("0"));
        // 5 years are 60 months, ending on 02/15/2029, and 1500 / 60 gives 25 a month. The 13
        // months from 02/2024 to 03/2025 give 325 accumulated, leaving 47 months and 1175 of
        // value.
        QCOMPARE((QStringList{w.txtLifeMonths->text(), w.txtDateFullyDepre->text(), w.txtRemLifeMonths->text(),
                              w.txtMonthlyDep->text(), w.txtAccumDepre->text(), w.txtRemainingValue->text()}),
                 (QStringList{"60", "02/15/2029", "47", "25", "325", "1175"}));
        // A blank life shows why there are no figures.
        w.txtLife->clear();
        // With the life blank the computation fails and says so under the application title.
        w.ComputeDepreciation();
        QCOMPARE(ui.lastMessage().text, QStringLiteral("I cant display item depreciation details. (Type mismatch)"));
        QCOMPARE(ui.lastMessage().title, ui::kAppTitle);
    }

    void checkBoxes() {
        UiScript ui;
        runtime().gShowRetirement = true;
        frmAssetManagerLookUp& w = open("POST", true);
        // Ticking Retired enables its date and amount; unticking resets them to 0 and 01/01/1900
        // and disables them again.
        QTest::mouseClick(w.chkRetired, Qt::LeftButton);
        QVERIFY(w.dtpRetired->isEnabled() && w.txtRetiredAmt->isEnabled());
        w.txtRetiredAmt->setText("250");
        w.dtpRetired->setText("06/30/2025");
        QTest::mouseClick(w.chkRetired, Qt::LeftButton);
        QCOMPARE(w.txtRetiredAmt->text(), QStringLiteral("0"));
        QCOMPARE(w.dtpRetired->rawText(), QStringLiteral("01/01/1900"));
        QVERIFY(!w.dtpRetired->isEnabled() && !w.txtRetiredAmt->isEnabled());

        // The masked date keeps its "_" where nothing is filled in.
        w.dtpWarrantyEnd->clear();
        QCOMPARE(w.dtpWarrantyEnd->rawText(), QStringLiteral("__/__/____"));
        // The window is destroyed so that PRINT can open a new one.
        m_window.reset();

        // Auto search is remembered per user and runs before the key lands.
        frmAssetManagerLookUp& p = open("PRINT");
        QVERIFY(!p.chkAutoSearch->isChecked());
        p.chkAutoSearch->click();
        // Clicking auto search stores "1" in the user's settings under ACKNOWLEDGEMENT/AUTOSEARCH.
        QCOMPARE(QSettings("FIXEDASSET", "FIXEDASSET").value("ACKNOWLEDGEMENT/AUTOSEARCH").toString(), QStringLiteral("1"));
        QStringList seen;
        connect(&p, &frmAssetManagerLookUp::postedItemsSearched, this, [&] { seen << p.txtItemNAme->text(); });
        p.txtItemNAme->setFocus();
        // Each typed key searches with the text as it was before the key, so "a" searches "" and
        // "b" searches "a".
        QTest::keyClicks(p.txtItemNAme, "ab");
        // Keys that type nothing search nothing.
        for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Left, Qt::Key_Home, Qt::Key_Tab}) {
            p.txtItemNAme->setFocus();
            QTest::keyClick(p.txtItemNAme, k);
        }
        p.txtItemNAme->setFocus();
        // Home moved the cursor to the start; back at the end, Enter searches with the full text
        // "ab".
        p.txtItemNAme->end(false);
        QTest::keyClick(p.txtItemNAme, Qt::Key_Return);
        QCOMPARE(seen, (QStringList{"", "a", "ab"}));
        // Showing posted items turns Print into Reprint and disables Save; unticking restores
        // both.
        QTest::mouseClick(p.chkPostedItems, Qt::LeftButton);
        QCOMPARE(p.cmdReprint->text(), QStringLiteral("&Reprint"));
        QVERIFY(!p.cmdSave->isEnabled());
        QTest::mouseClick(p.chkPostedItems, Qt::LeftButton);
        QCOMPARE(p.cmdReprint->text(), QStringLiteral("P&rint"));
        QVERIFY(p.cmdSave->isEnabled());
        m_window.reset();
        // The setting survives into a new window, and the last click unticks it, so later tests
        // start without auto search.
        QVERIFY(open("PRINT").chkAutoSearch->isChecked());
        m_window->chkAutoSearch->click();
    }

    // Clearing the page leaves nothing of the last unit to post with the next.
    void clearDetailsEmptiesTheLastUnit() {
        runtime().gShowRetirement = true;
        frmAssetManagerLookUp& w = open("POST", true);
        // Fields of every kind a unit touches are filled, so the clear is checked on each of them.
        w.txtSerialCode->setText("SN-1");
        w.txtSuppID->setText("1");
        w.txtSupplier->setText("Meridian");
        w.chkRetired->setChecked(true);
        w.txtRetiredAmt->setText("100");
        w.dtpRetired->setText("05/05/2025");
        for (QLineEdit* box : {w.txtLifeMonths, w.txtMonthlyDep, w.txtDateFullyDepre}) box->setText("9");
        w.txtquantity->setText("1");
        w.ClearDetails();
        for (QLineEdit* box : {w.txtSerialCode, w.txtSuppID, w.txtSupplier, w.txtLifeMonths, w.txtMonthlyDep,
                               w.txtDateFullyDepre, w.txtquantity, w.txtCANum})
            QCOMPARE(box->text(), QString());
        QVERIFY(!w.chkRetired->isChecked());
        QCOMPARE(w.txtRetiredAmt->text(), QStringLiteral("0"));
        QCOMPARE(w.dtpRetired->rawText(), QStringLiteral("01/01/1900"));
        QCOMPARE(w.txtUnitCost->text(), QStringLiteral("0.00"));
        QCOMPARE(w.dtpDateAcquired->rawText(), QStringLiteral("03/14/2025"));
        QCOMPARE(w.gridItem->Rows(), 2);
    }

    // ---- Validation ----

    void validation_data() {
        // Each row changes the complete entry that validation() builds and names the one message
        // expected, with its icon, its title and the field that must take focus.
        QTest::addColumn<QString>("change");    // field=value, ";" between
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("nonDepreciable");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");     // "caption" for the window's caption
        QTest::addColumn<QString>("focus");     // "" when it stays where it was
        // Record 3 holds P-0003, so posting another unit with that number is refused.
        const QString exist = QStringLiteral(
            "Property Number : P-0003 already exist.\r\n\r\nPlease update property tag sequence at Account Code Build "
            "File / Contact IT Department.");
        const int error = int(Icon::Critical), info = int(Icon::Information), warning = int(Icon::Warning);
        QTest::newRow("passes") << "" << "POST" << false << "" << 0 << "" << "";
        QTest::newRow("1 item") << "txtItemID= " << "POST" << false
                                << "Item is Blank please contact RUZ/ADE for assistance." << error << "caption" << "txtItemID";
        QTest::newRow("1 item, name on the printing page") << "txtItemID=;txtItemNAme=MONITOR" << "POST" << false
                                << "Item is Blank please contact RUZ/ADE for assistance." << error << "caption" << "txtItemID";
        QTest::newRow("2 department") << "txtDeptID=" << "POST" << false
                                      << "Accountable Dept is Blank please assign a department." << error << "caption"
                                      << "txtDeptID";
        QTest::newRow("3 employee") << "txtEmpID=" << "POST" << false
                                    << "Accountable Employee is Blank please assign an employee." << error << "caption" << "";
        QTest::newRow("4 life") << "txtLife=" << "POST" << false << "Life Span is Blank please assign Life Span in years."
                                << error << "caption" << "";
        // A non-depreciable unit needs no life.
        QTest::newRow("4 blank life, non-depreciable") << "txtLife=" << "POST" << true << "" << 0 << "" << "";
        // A life that is not a number is refused with an information icon, and focus goes to the
        // life.
        QTest::newRow("life no number") << "txtLife=5..0" << "POST" << false << "Life Span is INVALID" << info
                                        << "caption" << "txtLife";
        QTest::newRow("5 account") << "txtAccountID=;txtAccountIDDesc=" << "POST" << false
                                   << "Account Code is Blank please assign Account Code." << error << "caption"
                                   << "";   // the account field takes no focus: the item pick fills it
        QTest::newRow("6 property number") << "txtPropertyNum= " << "POST" << false
                                           << "Property Number is Blank please assign item's property number." << error
                                           << "caption" << "txtPropertyNum";
        QTest::newRow("7 unit cost") << "txtUnitCost=" << "POST" << false
                                     << "Unit Cost field is left blank. Please fill out cost per unit field." << error
                                     << "caption" << "txtUnitCost";
        QTest::newRow("unit cost no number") << "txtUnitCost=1..5" << "POST" << false << "Unit Cost is INVALID" << error
                                             << "caption" << "txtUnitCost";
        // In the masked date boxes, a date with a blank digit counts as left blank, while a
        // complete but impossible date is invalid.
        QTest::newRow("8 date acquired") << "dtpDateAcquired=03/1_/2024" << "POST" << false
                                         << "Date Acquired is left blank." << error << "caption" << "dtpDateAcquired";
        QTest::newRow("date acquired no real date") << "dtpDateAcquired=02/30/2024" << "POST" << false
                                                    << "Date Acquired is INVALID" << error << "caption" << "dtpDateAcquired";
        QTest::newRow("warranty start no real date") << "dtpWarrantyStart=02/30/2026" << "POST" << false
                                                     << "Warranty Start is INVALID" << error << "caption"
                                                     << "dtpWarrantyStart";
        QTest::newRow("warranty end no real date") << "dtpWarrantyEnd=13/45/2026" << "EDIT" << false
                                                   << "Warranty End is INVALID" << error << "caption" << "dtpWarrantyEnd";
        // Warranty dates are optional: blank or partly filled, they pass.
        QTest::newRow("warranty boxes left blank") << "dtpWarrantyStart=;dtpWarrantyEnd=" << "POST" << false << "" << 0
                                                   << "" << "";
        QTest::newRow("warranty end partly filled") << "dtpWarrantyEnd=03/1_/____" << "POST" << false << "" << 0 << ""
                                                    << "";
        // 2025 is no leap year, so 02/29/2025 is refused and 02/28/2025 is accepted.
        QTest::newRow("retirement date no real date") << "chkRetired=1;dtpRetired=02/29/2025" << "EDIT" << false
                                                      << "Retirement Date is INVALID" << error << "caption"
                                                      << "dtpRetired";
        QTest::newRow("retirement date") << "chkRetired=1;dtpRetired=02/28/2025" << "EDIT" << false << "" << 0 << ""
                                         << "";
        // Retired, the asset needs its retirement date (the warranty boxes
        // may stay unfilled).
        QTest::newRow("retired, date left blank") << "chkRetired=1;dtpRetired=" << "EDIT" << false
                                                  << "Retirement Date is INVALID" << error << "caption" << "dtpRetired";
        QTest::newRow("retired, date partly typed") << "chkRetired=1;dtpRetired=02/1_/____" << "POST" << false
                                                    << "Retirement Date is INVALID" << error << "caption"
                                                    << "dtpRetired";
        // Typed by the clerk (manual posting): no receiving report gave the
        // date, whatever the receiving number box holds.
        QTest::newRow("fully depreciated past 9999") << "dtpDateAcquired=01/01/9996" << "POST" << false
                                                     << "Date Acquired is INVALID. With this Life Span the asset is "
                                                        "fully depreciated after 12/31/9999."
                                                     << error << "caption" << "dtpDateAcquired";
        QTest::newRow("fully depreciated past 9999, no receiving report")
            << "dtpDateAcquired=01/01/9996;txtCANum=" << "EDIT" << false
            << "Date Acquired is INVALID. With this Life Span the asset is fully depreciated after 12/31/9999."
            << error << "caption" << "dtpDateAcquired";
        // With a life of 5, 12/31/9994 ends on 12/31/9999 exactly and passes, whereas 01/01/9996
        // would end in 10001; a non-depreciable unit is not checked at all.
        QTest::newRow("fully depreciated 12/31/9999") << "dtpDateAcquired=12/31/9994" << "POST" << false << "" << 0
                                                      << "" << "";
        QTest::newRow("fully depreciated past 9999, non-depreciable") << "dtpDateAcquired=12/31/9999" << "POST" << true
                                                                      << "" << 0 << "" << "";
        // Manual posting requires a receiving number; editing does not.
        QTest::newRow("9 receiving number") << "txtCANum=" << "POST" << false << "Please fill out RR number field."
                                            << error << "caption" << "";
        QTest::newRow("9 not when editing") << "txtCANum=" << "EDIT" << false << "" << 0 << "" << "";
        // Property numbers are checked for clashes only when posting, and record 1's own P-0001 is
        // no clash.
        QTest::newRow("10 property number used") << "txtPropertyNum=P-0003" << "POST" << false << exist << error
                                                 << "Validation" << "";
        QTest::newRow("10 own row") << "txtPropertyNum=P-0001" << "POST" << false << "" << 0 << "" << "";
        QTest::newRow("10 not when editing") << "txtPropertyNum=P-0003" << "EDIT" << false << "" << 0 << "" << "";
        // A life of zero or below is refused, whether typed as 0, 00 or -1; a non-depreciable unit
        // skips both the life and the salvage checks.
        QTest::newRow("11 life 0") << "txtLife=0" << "POST" << false << "Life Span is INVALID" << info << "caption" << "";
        QTest::newRow("11 life 00") << "txtLife=00" << "POST" << false << "Life Span is INVALID" << info << "caption" << "";
        QTest::newRow("11 life -1") << "txtLife=-1" << "POST" << false << "Life Span is INVALID" << info << "caption" << "";
        QTest::newRow("11 life 0, non-depreciable") << "txtLife=0;txtSalval=99999" << "POST" << true << "" << 0 << "" << "";
        // Salvage must be below the unit cost: 1,500.00 against a cost of 1,500.00 is refused with
        // a warning under the application title, while 1499.99 passes.
        QTest::newRow("12 salvage equal") << "txtSalval=1,500.00" << "POST" << false
                                          << "Invalid Salvage Value. It must be lesser than Unit Cost." << warning
                                          << ui::kAppTitle << "";
        QTest::newRow("12 salvage below") << "txtSalval=1499.99" << "POST" << false << "" << 0 << "" << "";
        QTest::newRow("salvage no number") << "txtSalval=1.2.3" << "POST" << false << "Salvage Value is INVALID" << error
                                           << "caption" << "txtSalval";
    }
    void validation() {
        QFETCH(QString, change);
        QFETCH(QString, mode);
        QFETCH(bool, nonDepreciable);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        // Both settings are on, so the receiving-number and retirement rules apply.
        runtime().gRequireRRNumber = true;
        runtime().gShowRetirement = true;
        UiScript ui;
        frmAssetManagerLookUp& w = open("POST", true);
        // The window is built for manual posting and the action is switched afterwards, so the
        // rows run in POST or EDIT while the caption stays the manual one.
        frmAssetManagerLookUp::setAction(mode);
        // The window opens in the receiving number: leaving it filled would
        // run its own check.
        w.cmdCancel->setFocus();
        // A complete entry for the unit of record 1.
        w.txtItemID->setText("1");
        w.txtDeptID->setText("3");
        w.txtEmpID->setText("1010");
        w.txtLife->setText("5");
        w.txtAccountID->setText("01");
        w.txtAccountIDDesc->setText("MEDICAL EQUIPMENT");
        w.txtPropertyNum->setText("P-0001");
        w.txtUnitCost->setText("1,500.00");
        w.dtpDateAcquired->setText("02/15/2024");
        w.txtCANum->setText("RR-1");
        w.txtSalval->setText("0");
        // Record 1 makes P-0001 the unit's own property number.
        w.txtRecorNumber->setText("1");
        w.isNonDepreciable = nonDepreciable;
        for (const QString& pair : change.split(';', Qt::SkipEmptyParts)) {
            const QString name = pair.section('=', 0, 0);
            // Check boxes are clicked rather than set, and only when their state must change, so
            // their handlers run.
            if (auto* check = w.findChild<QCheckBox*>(name)) {
                if (check->isChecked() != (pair.section('=', 1) == QLatin1String("1"))) check->click();
                continue;
            }
            auto* box = w.findChild<QLineEdit*>(name);
            QVERIFY2(box, qPrintable(name));
            // A masked date is typed digit by digit from the start, with its slashes and blanks
            // left out because the mask supplies them; an empty value only clears the box.
            if (auto* date = qobject_cast<MaskedDateBox*>(box)) {
                date->clear();
                date->setFocus();
                date->home(false);
                QTest::keyClicks(date, pair.section('=', 1).remove('/').remove('_'));
            } else {
                box->setText(pair.section('=', 1));
            }
        }
        // Focus is parked on Cancel so that a check which moves focus can be told apart from one
        // that leaves it.
        w.cmdCancel->setFocus();
        const QString before = focused();
        QCOMPARE(w.ValidateDetails(), message.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(ui.messages().size(), 0);
            return;
        }
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().text, message);
        QCOMPARE(int(ui.lastMessage().icon), icon);
        QCOMPARE(ui.lastMessage().title, title == "caption" ? kManual : title);
        QCOMPARE(focused(), focus.isEmpty() ? before : focus);
    }

    void failingUniquenessQueryStoresNothing() {
        frmAssetManagerLookUp& w = open("POST", true);
        w.txtItemID->setText("1");
        w.txtDeptID->setText("3");
        w.txtEmpID->setText("1010");
        w.txtLife->setText("5");
        w.txtAccountID->setText("01");
        w.txtPropertyNum->setText("P-0100");
        w.txtUnitCost->setText("1500");
        w.dtpDateAcquired->setText("02/15/2024");
        w.txtCANum->setText("RR-1");
        // Renaming the register makes the property-number query fail, so validation refuses with a
        // critical message under the manual caption.
        exec("ALTER TABLE tbFAAssetManager RENAME TO tbFAAssetManagerGone");
        UiScript ui;
        QVERIFY(!w.ValidateDetails());
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(ui.lastMessage().title, kManual);
    }
};

// QTEST_MAIN builds the application object and runs each private slot of the class as a test.
QTEST_MAIN(TestAcknowledgement)
#include "tst_acknowledgement.moc"
