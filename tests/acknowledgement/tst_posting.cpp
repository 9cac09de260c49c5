#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "TestDatabase.h"
#include "Workstations.h"
#include "acknowledgement/AssetPosting.h"
#include "acknowledgement/AssetRegister.h"
#include "acknowledgement/InventoryReceipts.h"
#include "acknowledgement/frmAssetManagerLookUp.h"
#include "core/Decimal.h"
#include "core/RuntimeState.h"
#include "platform/ui/EntryGrid.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"
#include "platform/ui/Ui.h"
#include "register/AssetRepairs.h"
#include "register/AssetTransfers.h"
#include "register/frmAssetStatus.h"

using namespace fa;
using ui::Answer;
using ui::Icon;
using ui::UiScript;

namespace {

const QString kSaveFailed = QStringLiteral("Saving of data is not successful. Please save the data again. ");

}  // namespace

// Posting one asset from the acknowledgement window on a small register: a
// received unit of item T1 (account 101, four years) whose receiving report
// has two lines, an acknowledged asset to edit, and two generated periods of
// the depreciation log.
class TestPosting : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<frmAssetManagerLookUp> m_window;
    QTemporaryDir m_home;

    Database& db() { return m_db->db(); }
    void exec(const QString& sql) { db().exec(sql); }
    QVariant scalar(const QString& sql) { return db().scalar(sql); }
    QString text(const QString& sql) { return db().scalar(sql).toString(); }
    Decimal amount(const QString& sql) { return Decimal::fromDatabase(db().scalar(sql), 2); }

    void loadFixture() {
        exec("INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, NonDepreciable, Active) "
             "VALUES ('101', 'X-RAY ROOM EQUIPMENT', 4, 0, 5, 0, '1')");
        exec("INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, ItemType, UnitCost, Quantity) "
             "VALUES ('T1', 'X-RAY TABLE', '101', '00002', '1', 1, '1', 90000, 2)");
        exec("INSERT INTO tbFACAHeader (CANum, PONum, SupplierID, DateReceived, TransDate) VALUES "
             "('RR-1', 'PO-1', '1', '2024-03-15 00:00:00', '2024-03-15 09:00:00')");
        // Two lines of the item: the unit belongs to the second (its order line P2).
        exec("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, UomID, Quantity, UnitCost, DeptId) "
             "VALUES ('RR-1', 'C1', 'P1', 'T1', '1', 4, 90000, '4')");
        exec("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, UomID, Quantity, UnitCost, DeptId) "
             "VALUES ('RR-1', 'C2', 'P2', 'T1', '1', 3, 90000, '3')");
        const QString insert = QStringLiteral(
            "INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, ItemID, Quantity, Cancelled, Posted, DeptID, "
            "EmpID, DateAcquired, PropNum, SupplierID, FAStat, AccountCode, UnitCost, Life, PropertySeries, "
            "TextDepartment, RetirementDate) VALUES ");
        exec(insert + "(1, 'RR-1', 'P2', 'T1', 1, 0, NULL, '3', '1010', '2024-03-15 00:00:00', NULL, '1', NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL)");
        exec(insert + "(5, 'RR-1', 'P1', 'T1', 1, 0, 1, 'ZZ', '1010', '2024-01-10 00:00:00', 'P-0005', '777', '2', "
                      "'01', 85000, 4, 12, 'OLD WING', NULL)");
        exec("UPDATE tbFALastSequence SET KeyNum = 41, mrnum = 0");
        // Two generated periods; the asset's rows come in from its month acquired.
        for (const char* period : {"202312", "202404", "202501"})
            exec(QStringLiteral("INSERT INTO tbFADepreciationLogs (RecordNumber, period) VALUES (900, '%1')")
                     .arg(QLatin1String(period)));
        // Tags are the series alone.
        exec("UPDATE tbFABuildPropTag SET ACTIVE = '0'");
    }

    frmAssetManagerLookUp& open(const QString& mode, bool manual = false) {
        frmAssetManagerLookUp::setAction(mode);
        runtime().gManualPostMode = manual;
        m_window = std::make_unique<frmAssetManagerLookUp>();
        m_window->show();
        return *m_window;
    }

    // A received unit, loaded from the list as the user does.
    void loadUnit(frmAssetManagerLookUp& w, const QString& record) {
        w.cmdSearchRRList_Click();
        int row = 0;
        for (int r = 1; r < w.gridItem->Rows(); ++r)
            if (w.gridItem->CellText(r, 1) == record) row = r;
        QVERIFY2(row > 0, qPrintable(record));
        w.gridItem->setRow(row);
        w.gridItem_DblClick();
    }

    // The detail page of a unit ready to post.
    void fill(frmAssetManagerLookUp& w, const QString& record) {
        if (!record.isEmpty()) {
            loadUnit(w, record);
            QCOMPARE(w.tabAcct->currentIndex(), 1);
        }
        w.txtRecorNumber->setText(record);
        w.txtCANum->setText(record.isEmpty() ? QString() : QStringLiteral("RR-1"));
        w.txtPONum->setText(record.isEmpty() ? QString() : QStringLiteral("P2"));
        w.txtItemID->setText(QStringLiteral("T1"));
        w.txtItemIDDesc->setText(QStringLiteral("X-RAY TABLE"));
        w.txtAccountID->setText(QStringLiteral("101"));
        w.txtAccountIDDesc->setText(QStringLiteral("X-RAY ROOM EQUIPMENT"));
        w.txtDeptID->setText(QStringLiteral("3"));
        w.txtEmpID->setText(QStringLiteral("1010"));
        w.txtLife->setText(QStringLiteral("4"));
        w.txtSalval->setText(QStringLiteral("0"));
        w.txtUnitCost->setText(QStringLiteral("90,000.00"));
        w.dtpDateAcquired->setText(QStringLiteral("03/15/2024"));
        w.dtpWarrantyStart->setText(QStringLiteral("03/15/2024"));
        w.dtpWarrantyEnd->setText(QStringLiteral("03/1_/____"));
        w.txtPropertyNum->setText(QStringLiteral("NEW-1"));
        w.txtLocation->setText(QStringLiteral("ROOM 2"));
    }

    // A receiving report without an order, of item T1 for department 3, one
    // line per quantity and unit cost, under invoice INV-1 and delivery DR-1,
    // as the receiving window saves it.
    static receiving::ReportEntry receipt(const QList<std::pair<const char*, const char*>>& lines) {
        receiving::ReportEntry e;
        e.invoices[0] = QStringLiteral("INV-1");
        e.drNum = QStringLiteral("DR-1");
        e.caDate = e.ivDate = e.drDate = e.warrantyBDate = e.dateReceived = QDate(2024, 3, 20);
        e.warrantyEDate = QDate(2025, 3, 20);
        e.discount = e.vat = e.vatPerc = e.discPerc = e.fixedDiscount = QStringLiteral("0");
        e.userId = QStringLiteral("1003");
        e.deliveryStatusId = QStringLiteral("1");
        e.supplierId = QStringLiteral("1");
        e.manual = true;
        e.lineManual = QStringLiteral("1");
        Decimal total;
        for (const auto& [quantity, cost] : lines) {
            receiving::ReportLine l;
            l.itemCode = QStringLiteral("T1");
            l.itemDescription = QStringLiteral("X-RAY TABLE");
            l.uomId = QStringLiteral("1");
            l.qtyOrdered = l.qtyReceived = QLatin1String(quantity);
            l.unitCost = QLatin1String(cost);
            l.laborCost = l.isFree = QStringLiteral("0");
            l.requisitioner = QStringLiteral("1010");
            l.department = QStringLiteral("3");
            l.rrType = QStringLiteral("1");
            e.lines << l;
            total = total + *Decimal::parse(QLatin1String(quantity)) * *Decimal::parse(QLatin1String(cost));
        }
        e.totalCost = e.netCost = total.format(2, true);
        return e;
    }
    // The report `e` saved on `conn` (its number; empty when it was not).
    static QString saved(Database& conn, const receiving::ReportEntry& e) {
        const receiving::SaveOutcome out = receiving::saveReceivingReport(conn, e);
        if (out.kind != receiving::SaveOutcome::Saved) qWarning() << "receiving save:" << out.error;
        return out.kind == receiving::SaveOutcome::Saved ? out.number : QString();
    }
    static bool posted(Database& conn, const QString& report) {
        return receiving::postReport(conn, report, receivingContext(), {}).kind == receiving::PostOutcome::Complete;
    }
    // receipt() saved and posted on `conn`; answers its number (empty when it failed).
    static QString postedReceipt(Database& conn, const QList<std::pair<const char*, const char*>>& lines) {
        const QString number = saved(conn, receipt(lines));
        return !number.isEmpty() && posted(conn, number) ? number : QString();
    }
    static receiving::PostContext receivingContext() {
        return {QStringLiteral("1003"), QDateTime(QDate(2024, 3, 20), QTime(9, 0)), QDate(2024, 3, 20)};
    }

    // Creates a trigger that makes every `event` (INSERT or UPDATE) of `table` fail.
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

    // Everything a posting can change, in one text.
    QString snapshot() {
        QStringList parts;
        const RowSet rows = db().query(QStringLiteral(
            "SELECT RecordNumber, Posted, FAStat, PropNum, Location, TransDate FROM tbFAAssetManager ORDER BY RecordNumber"));
        for (int i = 0; i < rows.size(); ++i)
            parts << QStringLiteral("%1/%2/%3/%4/%5/%6")
                         .arg(rows.text(i, 0), rows.text(i, 1), rows.text(i, 2), rows.text(i, 3), rows.text(i, 4),
                              rows.text(i, 5));
        parts << amount("SELECT Quantity FROM tbFAMaster WHERE ItemCode = 'T1'").toText();
        parts << text("SELECT COUNT(*) FROM tbFAMasterDepartment") << text("SELECT KeyNum FROM tbFALastSequence")
              << text("SELECT COUNT(*) FROM tbFADepreciationLogs")
              << text("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '101'");
        return parts.join(QLatin1Char('|'));
    }

private slots:
    void initTestCase() {
        qputenv("HOME", m_home.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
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
    void cleanup() {
        m_window.reset();
        m_db.reset();
        resetRuntime();
    }

    // ---- The three cases ----------------------------------------------------------

    void postingWritesWhatItsCaseAsks_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("record");            // the row written
        QTest::addColumn<QString>("itemQuantity");      // tbFAMaster T1 after
        QTest::addColumn<QString>("departmentRows");    // "key:quantity" of tbFAMasterDepartment
        QTest::addColumn<QString>("logPeriods");        // the asset's log rows
        QTest::addColumn<int>("propertyCount");
        QTest::addColumn<bool>("windowOpen");
        QTest::newRow("delivered unit") << "POST" << false << "1" << "3.00" << "202542:3.00" << "202404,202501" << 5
                                        << true;
        QTest::newRow("manual posting") << "POST" << true << "6" << "3.00" << "" << "202404,202501" << 6 << false;
        QTest::newRow("edit") << "EDIT" << false << "5" << "2.00" << "" << "" << 5 << false;
    }
    void postingWritesWhatItsCaseAsks() {
        QFETCH(QString, mode);
        QFETCH(bool, manual);
        QFETCH(QString, record);
        QFETCH(QString, itemQuantity);
        QFETCH(QString, departmentRows);
        QFETCH(QString, logPeriods);
        QFETCH(int, propertyCount);
        QFETCH(bool, windowOpen);

        if (mode == QLatin1String("EDIT")) {
            frmAssetManagerLookUp::setPropertyNumber(QStringLiteral("P-0005"));
            frmAssetManagerLookUp::setRecordNumber(QStringLiteral("5"));
        }
        frmAssetManagerLookUp& w = open(mode, manual);
        if (mode == QLatin1String("EDIT")) {
            w.txtLocation->setText(QStringLiteral("ROOM 2"));
        } else {
            fill(w, manual ? QString() : record);
        }
        UiScript ui;
        ui.answer(Answer::Yes);
        if (manual) ui.answer(Answer::No);
        w.cmdPost->click();

        QVERIFY2(ui.texts().contains(QStringLiteral("Item X-RAY TABLE is successfully Saved.")), qPrintable(ui.texts().join('\n')));
        const RowSet row = db().query(QStringLiteral("SELECT Posted, FAStat, TransDate, DateAcquired, WarrantyStart, "
                                                     "WarrantyEnd, UnitCost, Location, PropNum, SupplierID "
                                                     "FROM tbFAAssetManager WHERE RecordNumber = :r"),
                                      {{QStringLiteral(":r"), record.toLongLong()}});
        QCOMPARE(row.size(), 1);
        QCOMPARE(row.text(0, "Posted"), QStringLiteral("1"));
        QCOMPARE(row.text(0, "FAStat"), QStringLiteral("0"));
        QCOMPARE(row.text(0, "TransDate"), QStringLiteral("2025-03-14 00:00:00"));
        QCOMPARE(row.text(0, "Location"), QStringLiteral("ROOM 2"));
        if (mode == QLatin1String("EDIT")) {
            QCOMPARE(row.text(0, "DateAcquired"), QStringLiteral("2024-01-10 00:00:00"));
            QCOMPARE(Decimal::fromDatabase(row.value(0, "UnitCost"), 2).toText(), QStringLiteral("85000.00"));
            QCOMPARE(row.text(0, "SupplierID"), QStringLiteral("777"));   // not in the supplier list, kept
        } else {
            QCOMPARE(row.text(0, "DateAcquired"), QStringLiteral("2024-03-15 00:00:00"));
            QCOMPARE(row.text(0, "WarrantyStart"), QStringLiteral("2024-03-15 00:00:00"));
            QVERIFY(row.isNull(0, "WarrantyEnd"));
            QCOMPARE(Decimal::fromDatabase(row.value(0, "UnitCost"), 2).toText(), QStringLiteral("90000.00"));
            QCOMPARE(row.text(0, "PropNum"), QStringLiteral("NEW-1"));
        }
        QCOMPARE(amount("SELECT Quantity FROM tbFAMaster WHERE ItemCode = 'T1'").toText(), itemQuantity);
        QStringList departments;
        const RowSet md = db().query(QStringLiteral("SELECT KeyNum, Quantity, CANum, PONum FROM tbFAMasterDepartment"));
        for (int i = 0; i < md.size(); ++i)
            departments << md.text(i, "KeyNum") + ":" + Decimal::fromDatabase(md.value(i, "Quantity"), 2).toText();
        QCOMPARE(departments.join(','), departmentRows);
        QStringList periods;
        const RowSet logs = db().query(QStringLiteral("SELECT period FROM tbFADepreciationLogs WHERE RecordNumber = :r "
                                                      "ORDER BY period"),
                                       {{QStringLiteral(":r"), record.toLongLong()}});
        for (int i = 0; i < logs.size(); ++i) periods << logs.text(i, 0);
        QCOMPARE(periods.join(','), logPeriods);
        QCOMPARE(scalar("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '101'").toInt(), propertyCount);
        QCOMPARE(w.isVisible(), windowOpen);
        if (windowOpen) {
            QCOMPARE(w.tabAcct->currentIndex(), 0);
            QCOMPARE(w.focusWidget(), w.txtRRNumber);   // back on the list's first field
            QVERIFY(w.txtItemID->text().isEmpty());
            QCOMPARE(w.txtPARNum->text(), QStringLiteral("1"));
        }
        const QString line = QStringLiteral("Saved/Edited Asset Details : %1-X-RAY TABLE")
                                 .arg(mode == QLatin1String("EDIT") ? QStringLiteral("P-0005") : QStringLiteral("NEW-1"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbFaUserLogs WHERE Remarks = :r"),
                             {{QStringLiteral(":r"), line}})
                     .toInt(),
                 1);
    }

    // The units of a manual receiving report, whose lines have no order
    // line, come to the acknowledgement with the cost of the line each was
    // received on, also where two lines hold the same item for the same
    // department, and are saved with it. A unit posted before units kept
    // their line is matched by item, as then: the first line's cost.
    void aManualReceiptsUnitComesWithItsCost() {
        const QString number = postedReceipt(db(), {{"2", "4800"}, {"3", "5200.50"}});
        QVERIFY(!number.isEmpty());
        const RowSet units = db().query(QStringLiteral("SELECT RecordNumber FROM tbFAAssetManager WHERE CANum = :n "
                                                       "ORDER BY RecordNumber"),
                                        {{QStringLiteral(":n"), number}});
        QCOMPARE(units.size(), 5);
        // The last unit as a post before units kept their line left it.
        const QString legacy = units.text(4, 0);
        exec(QStringLiteral("UPDATE tbFAAssetManager SET CASequence = NULL WHERE RecordNumber = %1").arg(legacy));

        frmAssetManagerLookUp& w = open(QStringLiteral("POST"));
        const QStringList shown{"4,800.00", "4,800.00", "5,200.50", "5,200.50", "4,800.00"};
        for (int i = 0; i < units.size(); ++i) {
            loadUnit(w, units.text(i, 0));
            QCOMPARE(w.txtUnitCost->text(), shown[i]);
        }
        const QString record = units.text(3, 0);
        loadUnit(w, record);
        w.txtPropertyNum->setText(QStringLiteral("MAN-1"));
        w.txtLocation->setText(QStringLiteral("ROOM 2"));
        UiScript ui;
        ui.answer(Answer::Yes);
        w.cmdPost->click();
        QVERIFY2(ui.texts().contains(QStringLiteral("Item X-RAY TABLE is successfully Saved.")),
                 qPrintable(ui.texts().join('\n')));
        QCOMPARE(Decimal::fromDatabase(db().scalar(QStringLiteral("SELECT UnitCost FROM tbFAAssetManager "
                                                                  "WHERE RecordNumber = :r"),
                                                   {{QStringLiteral(":r"), record.toLongLong()}}),
                                       2)
                     .toText(),
                 QStringLiteral("5200.50"));
    }

    void aSecondUnitRaisesTheRowItFound() {
        // Posting the two units of line P2 one after the other: one row, key
        // drawn once, quantity raised on the row the report's number found.
        exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, ItemID, Quantity, Posted, DeptID) "
             "VALUES (2, 'RR-1', 'P2', 'T1', 1, NULL, '3')");
        // Another report's row for the same order, department and item is left alone.
        exec("INSERT INTO tbFAMasterDepartment (KeyNum, CANum, PONum, Itemcode, DepartmentID, Quantity) "
             "VALUES ('20240001', 'RR-0', 'PO-1', 'T1', '3', 7)");
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"));
        for (const char* record : {"1", "2"}) {
            fill(w, QLatin1String(record));
            w.txtPropertyNum->setText(QStringLiteral("NEW-") + QLatin1String(record));
            UiScript ui;
            ui.answer(Answer::Yes);
            w.cmdPost->click();
            QCOMPARE(ui.texts().value(1), QStringLiteral("Item X-RAY TABLE is successfully Saved."));
        }
        QCOMPARE(text("SELECT Quantity FROM tbFAMasterDepartment WHERE KeyNum = '202542'").toDouble(), 4.0);
        QCOMPARE(text("SELECT Quantity FROM tbFAMasterDepartment WHERE KeyNum = '20240001'").toDouble(), 7.0);
        QCOMPARE(text("SELECT KeyNum FROM tbFALastSequence"), QStringLiteral("42"));
        QCOMPARE(amount("SELECT Quantity FROM tbFAMaster WHERE ItemCode = 'T1'").toText(), QStringLiteral("4.00"));
    }

    void answeringNoChangesNothing() {
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"));
        fill(w, QStringLiteral("1"));
        const QString before = snapshot();
        UiScript ui;
        ui.answer(Answer::No);
        w.cmdPost->click();
        QCOMPARE(ui.messages().size(), 1);
        QCOMPARE(snapshot(), before);
        QCOMPARE(w.txtPropertyNum->text(), QStringLiteral("NEW-1"));
    }

    void manualPostingAgainWithTheSameDetails() {
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"), true);
        fill(w, QString());
        {
            UiScript ui;
            ui.answer(Answer::Yes).answer(Answer::Yes);
            w.cmdPost->click();
            QCOMPARE(ui.lastMessage().text, QStringLiteral("You want to add new with same item details?"));
        }
        QVERIFY(w.isVisible());
        QVERIFY(w.txtPropertyNum->text().isEmpty());
        QCOMPARE(w.txtRecorNumber->text(), QStringLiteral("6"));
        QCOMPARE(w.txtItemID->text(), QStringLiteral("T1"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM tbFaUserLogs WHERE Remarks = 'Saved/Edited Asset Details : NEW-1-X-RAY TABLE'")
                     .toInt(),
                 1);
        w.txtPropertyNum->setText(QStringLiteral("NEW-2"));
        UiScript ui;
        ui.answer(Answer::Yes).answer(Answer::No);
        w.cmdPost->click();
        QCOMPARE(text("SELECT PropNum FROM tbFAAssetManager WHERE RecordNumber = 7"), QStringLiteral("NEW-2"));
        QCOMPARE(text("SELECT DeptID FROM tbFAAssetManager WHERE RecordNumber = 7"), QStringLiteral("3"));
        QVERIFY(!w.isVisible());
    }

    void manualRecordNumbersAreWholeNumbersPast16Bits() {
        exec("INSERT INTO tbFAAssetManager (RecordNumber, PropNum) VALUES (40000, 'P-40000')");
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"), true);
        fill(w, QString());
        UiScript ui;
        ui.answer(Answer::Yes).answer(Answer::No);
        w.cmdPost->click();
        QCOMPARE(text("SELECT PropNum FROM tbFAAssetManager WHERE RecordNumber = 40001"), QStringLiteral("NEW-1"));
    }

    // ---- Failures ---------------------------------------------------------------------

    void aFailureAtAnyStepLeavesNothing_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("manual");
        QTest::newRow("manual insert") << "insert" << true;
        QTest::newRow("item master, manual") << "master" << true;
        QTest::newRow("master department") << "department" << false;
        QTest::newRow("update matching no row") << "no row" << false;
        QTest::newRow("depreciation log, manual") << "log" << true;
        QTest::newRow("depreciation log") << "log" << false;
        QTest::newRow("preview") << "preview" << false;
    }
    void aFailureAtAnyStepLeavesNothing() {
        QFETCH(QString, step);
        QFETCH(bool, manual);
        if (step == QLatin1String("insert")) failOn(QStringLiteral("tbFAAssetManager"), QStringLiteral("INSERT"));
        if (step == QLatin1String("master")) failOn(QStringLiteral("tbFAMaster"), QStringLiteral("UPDATE"));
        if (step == QLatin1String("department")) failOn(QStringLiteral("tbFAMasterDepartment"), QStringLiteral("INSERT"));
        if (step == QLatin1String("log")) failOn(QStringLiteral("tbFADepreciationLogs"), QStringLiteral("INSERT"));
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"), manual);
        fill(w, manual ? QString() : QStringLiteral("1"));
        if (step == QLatin1String("no row")) w.txtRecorNumber->setText(QStringLiteral("999"));
        if (step == QLatin1String("preview")) w.txtLife->setText(QStringLiteral("40000"));
        const QString before = snapshot();
        UiScript ui;
        ui.answer(Answer::Yes);
        w.cmdPost->click();
        QCOMPARE(ui.lastMessage().icon, Icon::Warning);
        if (step == QLatin1String("no row")) {
            // A record number that names no row is no longer the unit the
            // page loaded: told with its report, and the list shown again.
            QCOMPARE(ui.lastMessage().text, QStringLiteral("Record No. 999 is no longer the unit of receiving report "
                                                           "RR-1 that this page loaded. Nothing was posted."));
            QCOMPARE(snapshot(), before);
            QCOMPARE(w.tabAcct->currentIndex(), 0);
            return;
        }
        QVERIFY2(ui.lastMessage().text.startsWith(kSaveFailed) && ui.lastMessage().text.size() > kSaveFailed.size(),
                 qPrintable(ui.lastMessage().text));
        QCOMPARE(snapshot(), before);
        // The window, its page and its fields stay for another try.
        QVERIFY(w.isVisible());
        QCOMPARE(w.tabAcct->currentIndex(), 1);
        QCOMPARE(w.txtPropertyNum->text(), QStringLiteral("NEW-1"));
        QCOMPARE(w.txtItemID->text(), QStringLiteral("T1"));
        QCOMPARE(w.txtRecorNumber->text(), manual ? QString() : step == QLatin1String("no row") ? QStringLiteral("999")
                                                                                                 : QStringLiteral("1"));
    }

    // ---- Figures the register cannot keep -----------------------------------------------

    // A negative figure, or one too large for its column, is refused before
    // anything is written, on both backends alike; the largest figure a
    // column keeps is stored as it is.
    void aFigureTheRegisterCannotKeepIsRefused_data() {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");   // empty: stored
        QTest::newRow("negative unit cost") << false << "unitCost" << "-5" << "Unit Cost must not be negative.";
        QTest::newRow("negative life, manual") << true << "life" << "-5" << "Life Span must not be negative.";
        QTest::newRow("negative monthly") << false << "monthly" << "-5" << "Monthly Depreciation must not be negative.";
        QTest::newRow("negative salvage, manual") << true << "salvage" << "-5" << "Salvage Value must not be negative.";
        QTest::newRow("negative retired amount") << false << "retiredAmount" << "-5"
                                                 << "Retired Amount must not be negative.";
        QTest::newRow("17-digit unit cost") << false << "unitCost" << "12345678901234567"
                                            << "Unit Cost 12345678901234567.00 is out of range.";
        QTest::newRow("17-digit salvage, grouped, manual") << true << "salvage" << "12,345,678,901,234,567.00"
                                                           << "Salvage Value 12345678901234567.00 is out of range.";
        QTest::newRow("life past its column") << false << "life" << "10000000" << "Life Span 10000000.00 is out of range.";
        QTest::newRow("largest unit cost") << false << "unitCost" << "9999999999999.99" << "";
        QTest::newRow("largest unit cost PostgreSQL alone keeps") << false << "unitCost" << "9999999999999999.99"
                                                                  << "Unit Cost 9999999999999999.99 is out of range.";
        QTest::newRow("largest life") << false << "life" << "9999999.99" << "";
    }
    void aFigureTheRegisterCannotKeepIsRefused() {
        QFETCH(bool, manual);
        QFETCH(QString, figure);
        QFETCH(QString, value);
        QFETCH(QString, message);
        asset_posting::Entry e;
        e.kind = manual ? asset_posting::Kind::Manual : asset_posting::Kind::DeliveredUnit;
        e.recordNumber = manual ? QString() : QStringLiteral("1");
        e.caNum = manual ? QString() : QStringLiteral("RR-1");
        e.poNum = manual ? QString() : QStringLiteral("P2");
        e.itemId = QStringLiteral("T1");
        e.itemName = QStringLiteral("X-RAY TABLE");
        e.accountCode = QStringLiteral("101");
        e.deptId = QStringLiteral("3");
        e.empId = QStringLiteral("1010");
        e.propertyNumber = QStringLiteral("NEW-1");
        e.dateAcquired = QStringLiteral("03/15/2024");
        e.unitCost = QStringLiteral("90000");
        e.life = QStringLiteral("4");
        e.monthly = QStringLiteral("1875");
        e.salvage = QStringLiteral("0");
        e.retirementDate = QStringLiteral("01/01/1900");
        e.retiredAmount = QStringLiteral("0");
        // A delivered unit is posted as its page loaded it, from its line C2.
        e.loadedUnit = {e.caNum, e.poNum, e.itemId, QStringLiteral("C2")};
        QString* fields[] = {&e.unitCost, &e.life, &e.monthly, &e.salvage, &e.retiredAmount};
        const QStringList names = {"unitCost", "life", "monthly", "salvage", "retiredAmount"};
        *fields[names.indexOf(figure)] = value;
        const QString before = snapshot();
        QString refused;
        try {
            Transaction tx(db());
            asset_posting::post(db(), e, QStringLiteral("1003"), QDate(2025, 3, 14));
            tx.commit();
        } catch (const asset_posting::FigureRefused& r) {
            refused = r.message();
        }
        QCOMPARE(refused, message);
        if (!message.isEmpty()) {
            QCOMPARE(snapshot(), before);
            return;
        }
        const QString column = figure == QLatin1String("life") ? QStringLiteral("Life") : QStringLiteral("UnitCost");
        QCOMPARE(Decimal::fromDatabase(scalar(QStringLiteral("SELECT %1 FROM tbFAAssetManager WHERE RecordNumber = 1")
                                                  .arg(column)),
                                       2)
                     .toText(),
                 Decimal::parse(value)->round(2).toText());
    }

    // In the window the refusal is told on its own, and the page stays for
    // the figure to be put right.
    void aRefusedFigureIsToldOnItsOwn() {
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"));
        fill(w, QStringLiteral("1"));
        w.txtSalval->setText(QStringLiteral("-5"));
        const QString before = snapshot();
        UiScript ui;
        ui.answer(Answer::Yes);
        w.cmdPost->click();
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Salvage Value must not be negative."));
        QCOMPARE(ui.lastMessage().icon, Icon::Warning);
        QCOMPARE(snapshot(), before);
        QCOMPARE(w.tabAcct->currentIndex(), 1);
        QCOMPARE(w.txtPropertyNum->text(), QStringLiteral("NEW-1"));
    }

    // ---- Dates the register cannot keep -------------------------------------------------

    // The dates of the acknowledged asset 5, in one text.
    QString datesOfAsset5() {
        const RowSet row = db().query(QStringLiteral("SELECT DateAcquired, WarrantyStart, WarrantyEnd, DateFullDepre, "
                                                     "RetirementDate, IsRetired FROM tbFAAssetManager "
                                                     "WHERE RecordNumber = 5"));
        QStringList parts;
        for (int c = 0; c < 6; ++c) parts << (row.value(0, c).isNull() ? QStringLiteral("NULL") : row.text(0, c));
        return parts.join(QLatin1Char('|'));
    }
    void giveAsset5Dates() {
        exec("UPDATE tbFAAssetManager SET WarrantyStart = '2024-01-10 00:00:00', WarrantyEnd = '2027-01-10 00:00:00', "
             "DateFullDepre = '2028-01-10 00:00:00', RetirementDate = '1900-01-01 00:00:00', IsRetired = 0 "
             "WHERE RecordNumber = 5");
    }

    // Editing asset 5, a date typed wrong in a box is refused with the box's
    // name and every date kept stays; a box emptied stores nothing, as asked.
    void aDateTypedWrongIsRefusedAndTheKeptOneStays_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: saved
        QTest::addColumn<QString>("stored");    // the dates after, "kept" when unchanged
        QTest::newRow("warranty end 30 February") << "dtpWarrantyEnd" << "02/30/2026" << "Warranty End is INVALID"
                                                  << "kept";
        QTest::newRow("warranty end month 13") << "dtpWarrantyEnd" << "13/45/2026" << "Warranty End is INVALID"
                                               << "kept";
        QTest::newRow("warranty start") << "dtpWarrantyStart" << "02/30/2026" << "Warranty Start is INVALID" << "kept";
        QTest::newRow("retirement date") << "dtpRetired" << "02/29/2025" << "Retirement Date is INVALID" << "kept";
        // "Retired" ticked needs its date; an unfilled warranty box does not.
        QTest::newRow("retired, date emptied") << "dtpRetired" << "" << "Retirement Date is INVALID" << "kept";
        QTest::newRow("retired, date partly typed") << "dtpRetired" << "02/1_/____" << "Retirement Date is INVALID"
                                                    << "kept";
        // The date acquired comes from receiving: the box takes no typing.
        QTest::newRow("fully depreciated past 9999")
            << "dtpDateAcquired" << "12/31/9999"
            << "Date Acquired is INVALID. With this Life Span the asset is fully depreciated after 12/31/9999. The "
               "Date Acquired comes from the date of receiving report RR-1."
            << "kept";
        QTest::newRow("warranty end emptied") << "dtpWarrantyEnd" << "" << ""
                                              << "2024-01-10 00:00:00|2024-01-10 00:00:00|NULL|2028-01-10 00:00:00|"
                                                 "1900-01-01 00:00:00|0";
        QTest::newRow("warranty end a real date") << "dtpWarrantyEnd" << "02/28/2026" << ""
                                                  << "2024-01-10 00:00:00|2024-01-10 00:00:00|2026-02-28 00:00:00|"
                                                     "2028-01-10 00:00:00|1900-01-01 00:00:00|0";
    }
    void aDateTypedWrongIsRefusedAndTheKeptOneStays() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        giveAsset5Dates();
        const bool acquired = box == QLatin1String("dtpDateAcquired");
        if (acquired) exec("UPDATE tbFAAssetManager SET DateAcquired = '9999-12-31 00:00:00' WHERE RecordNumber = 5");
        runtime().gShowRetirement = true;
        frmAssetManagerLookUp::setPropertyNumber(QStringLiteral("P-0005"));
        frmAssetManagerLookUp::setRecordNumber(QStringLiteral("5"));
        frmAssetManagerLookUp& w = open(QStringLiteral("EDIT"));
        QCOMPARE(w.dtpWarrantyEnd->rawText(), QStringLiteral("01/10/2027"));
        if (box == QLatin1String("dtpRetired")) w.chkRetired->click();
        auto* date = w.findChild<MaskedDateBox*>(box);
        QVERIFY(date);
        if (!acquired) {
            // Typed as the user types: the digits over the box's mask.
            QVERIFY(date->isEnabled());
            date->setFocus();
            date->selectAll();
            QTest::keyClick(date, Qt::Key_Delete);
            date->home(false);
            QTest::keyClicks(date, QString(typed).remove('/'));
        }
        const QString shown = typed.isEmpty() ? QStringLiteral("__/__/____") : typed;
        QCOMPARE(date->rawText(), shown);
        const QString before = snapshot();
        const QString datesBefore = datesOfAsset5();
        UiScript ui;
        ui.answer(Answer::Yes);
        w.cmdPost->click();
        if (message.isEmpty()) {
            QCOMPARE(ui.texts().value(1), QStringLiteral("Item X-RAY TABLE is successfully Saved."));
            QCOMPARE(datesOfAsset5(), stored);
            return;
        }
        QCOMPARE(ui.messages().size(), 2);
        QCOMPARE(ui.lastMessage().text, message);
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(snapshot(), before);
        QCOMPARE(datesOfAsset5(), datesBefore);
        QVERIFY(w.isVisible());
        QCOMPARE(date->rawText(), shown);
    }

    // The posting itself refuses a filled date that is no real date, naming
    // the box, for each case and date, whatever checked the page before.
    void thePostingRefusesADateTypedWrong_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const int delivered = int(asset_posting::Kind::DeliveredUnit), manual = int(asset_posting::Kind::Manual),
                  edit = int(asset_posting::Kind::Edit);
        QTest::newRow("warranty end") << edit << "warrantyEnd" << "02/30/2026" << "Warranty End is INVALID";
        QTest::newRow("warranty end, manual") << manual << "warrantyEnd" << "13/45/2026" << "Warranty End is INVALID";
        QTest::newRow("warranty start") << delivered << "warrantyStart" << "00/00/0000" << "Warranty Start is INVALID";
        QTest::newRow("date acquired") << edit << "dateAcquired" << "02/29/2025" << "Date Acquired is INVALID";
        QTest::newRow("fully depreciated") << edit << "dateFullyDepreciated" << "12/31/10003" << "Depr. Date is INVALID";
        QTest::newRow("retirement date") << edit << "retirementDate" << "04/31/2025" << "Retirement Date is INVALID";
        // Retired: a retirement date box left unfilled is refused too.
        QTest::newRow("retired, no date") << edit << "retirementDate" << "__/__/____" << "Retirement Date is INVALID";
        QTest::newRow("retired, date partly typed, manual") << manual << "retirementDate" << "02/1_/____"
                                                            << "Retirement Date is INVALID";
    }
    void thePostingRefusesADateTypedWrong() {
        QFETCH(int, kind);
        QFETCH(QString, date);
        QFETCH(QString, value);
        QFETCH(QString, message);
        giveAsset5Dates();
        asset_posting::Entry e;
        e.kind = asset_posting::Kind(kind);
        e.recordNumber = e.kind == asset_posting::Kind::Edit ? QStringLiteral("5")
                         : e.kind == asset_posting::Kind::Manual ? QString() : QStringLiteral("1");
        e.caNum = QStringLiteral("RR-1");
        e.poNum = QStringLiteral("P2");
        e.itemId = QStringLiteral("T1");
        e.itemName = QStringLiteral("X-RAY TABLE");
        e.accountCode = QStringLiteral("101");
        e.deptId = QStringLiteral("3");
        e.empId = QStringLiteral("1010");
        e.propertyNumber = e.kind == asset_posting::Kind::Edit ? QStringLiteral("P-0005") : QStringLiteral("NEW-1");
        e.dateAcquired = e.warrantyStart = QStringLiteral("03/15/2024");
        e.warrantyEnd = QStringLiteral("03/15/2026");
        e.dateFullyDepreciated = QStringLiteral("03/15/2028");
        e.unitCost = QStringLiteral("90000");
        e.life = QStringLiteral("4");
        e.salvage = e.retiredAmount = QStringLiteral("0");
        e.retirementDate = QStringLiteral("01/01/1900");
        // The retirement date rows retire the asset.
        e.retired = date == QLatin1String("retirementDate");
        QString* dates[] = {&e.dateAcquired, &e.warrantyStart, &e.warrantyEnd, &e.dateFullyDepreciated,
                            &e.retirementDate};
        const QStringList names = {"dateAcquired", "warrantyStart", "warrantyEnd", "dateFullyDepreciated",
                                   "retirementDate"};
        *dates[names.indexOf(date)] = value;
        const QString before = snapshot();
        const QString datesBefore = datesOfAsset5();
        // An edit is checked against the row as its page loaded it, a
        // delivered unit against the unit its page loaded.
        if (e.kind == asset_posting::Kind::Edit) e.loadedState = asset_posting::storedState(db(), e.recordNumber);
        e.loadedUnit = {e.caNum, e.poNum, e.itemId, QStringLiteral("C2")};
        QString refused;
        try {
            Transaction tx(db());
            asset_posting::post(db(), e, QStringLiteral("1003"), QDate(2025, 3, 14));
            tx.commit();
        } catch (const asset_register::DateRefused& r) {
            refused = r.message();
        }
        QCOMPARE(refused, message);
        QCOMPARE(snapshot(), before);
        QCOMPARE(datesOfAsset5(), datesBefore);
    }

    // ---- Property number ---------------------------------------------------------------

    // Another workstation stores the number Generate proposed after the
    // check before the posting, while it holds the register: the posting
    // tells it as the check does, writes nothing and proposes the next free
    // number, under which the next try is saved.
    void aNumberStoredMeanwhileIsToldAndTheNextProposed() {
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"));
        fill(w, QStringLiteral("1"));
        w.cmdGenerateProp_Click();
        QCOMPARE(w.txtPropertyNum->text(), QStringLiteral("1"));
        QString before;
        {
            UiScript ui;
            ui.answer(Answer::Yes);
            // Committed once the posting waits for the register.
            const QString otherError = heldWhileTheWindowActs(
                *m_db, db(),
                [](Database& conn) {
                    conn.lockForUpdate(QStringLiteral("tbFAAssetManager"));
                    conn.exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, CANum, Quantity, PropNum) "
                                             "VALUES (9, 'RR-9', 1, '1')"));
                },
                [&] {
                    before = snapshot();
                    w.cmdPost->click();
                });
            QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
            QCOMPARE(ui.messages().size(), 2);
            QCOMPARE(ui.lastMessage().text,
                     QStringLiteral("Property Number : 1 already exist.\r\n\r\nPlease update property tag sequence at "
                                    "Account Code Build File / Contact IT Department."));
            QCOMPARE(ui.lastMessage().title, QStringLiteral("Validation"));
            QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        }
        // Nothing but the other workstation's row came.
        QCOMPARE(snapshot().replace(QStringLiteral("|9///1//|"), QStringLiteral("|")), before);
        QCOMPARE(w.txtPropertyNum->text(), QStringLiteral("2"));
        QCOMPARE(w.tabAcct->currentIndex(), 1);

        UiScript ui;
        ui.answer(Answer::Yes);
        w.cmdPost->click();
        QCOMPARE(ui.texts().value(1), QStringLiteral("Item X-RAY TABLE is successfully Saved."));
        QCOMPARE(text("SELECT PropNum FROM tbFAAssetManager WHERE RecordNumber = 1"), QStringLiteral("2"));
    }

    void generatingThePropertyNumber_data() {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("acquired");
        QTest::addColumn<QString>("expected");   // the field afterwards
        QTest::addColumn<QString>("message");
        QTest::newRow("record number as series") << "" << false << "7" << "101" << "3" << "03/15/2024" << "7" << "";
        QTest::newRow("manual: the account's next") << "" << false << "" << "101" << "3" << "03/15/2024" << "6" << "";
        QTest::newRow("yearly: the row's own series") << "" << true << "5" << "101" << "3" << "03/15/2024" << "12" << "";
        QTest::newRow("yearly: no series, its record") << "" << true << "1" << "101" << "3" << "03/15/2024" << "1" << "";
        QTest::newRow("FYRO without account") << "FYRO" << false << "7" << "" << "3" << "03/15/2024" << "OLD"
                                              << "Account Code field is blank.";
        QTest::newRow("FYRO without department") << "FYRO" << false << "7" << "101" << "" << "03/15/2024" << "OLD"
                                                 << "Department field is blank.";
        QTest::newRow("FYRO without date") << "FYRO" << false << "7" << "101" << "3" << "03/1_/____" << "OLD"
                                           << "Unable to generate property tag. Date Purchased is blank.";
        QTest::newRow("FYRO complete") << "FYRO" << false << "7" << "101" << "3" << "03/15/2024" << "7" << "";
        QTest::newRow("TORQUIN") << "TORQUIN" << false << "7" << "101" << "3" << "03/15/2024" << "2025-101-7" << "";
        QTest::newRow("TORQUIN without account") << "TORQUIN" << false << "7" << "" << "3" << "03/15/2024" << "OLD"
                                                 << "Account code is left blank.";
    }
    void generatingThePropertyNumber() {
        QFETCH(QString, client);
        QFETCH(bool, yearly);
        QFETCH(QString, record);
        QFETCH(QString, account);
        QFETCH(QString, dept);
        QFETCH(QString, acquired);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        runtime().gClientName = client;
        runtime().gYearlyTagSeries = yearly;
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"), record.isEmpty());
        w.txtRecorNumber->setText(record);
        w.txtAccountID->setText(account);
        w.txtDeptID->setText(dept);
        w.dtpDateAcquired->setText(acquired);
        w.txtItemID->setText(QStringLiteral("T1"));
        w.txtPropertyNum->setText(QStringLiteral("OLD"));
        UiScript ui;
        w.cmdGenerateProp_Click();
        QCOMPARE(w.txtPropertyNum->text(), expected);
        QCOMPARE(ui.lastMessage().text, message);
        if (client == QLatin1String("FYRO") && !message.isEmpty())
            QCOMPARE(ui.lastMessage().title, QStringLiteral("GENERATE PROPERTY TAG"));
        // A proposal draws nothing.
        QCOMPARE(scalar("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '101'").toInt(), 5);
    }

    // A number another unit holds is passed over for the next free one; the
    // unit's own number is its own.
    void generateProposesAFreeNumber() {
        exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, Quantity, PropNum) VALUES (6, 'RR-2', 1, '1'), "
             "(7, 'RR-2', 1, '2')");
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"));
        w.txtAccountID->setText(QStringLiteral("101"));
        w.txtDeptID->setText(QStringLiteral("3"));
        w.dtpDateAcquired->setText(QStringLiteral("03/15/2024"));
        w.txtItemID->setText(QStringLiteral("T1"));
        struct Case {
            const char* change;   // SQL run first, "" for none
            const char* record;
            const char* expected;
        };
        const Case cases[] = {
            {"", "1", "3"},                                                        // '1' and '2' held by others
            {"", "6", "6"},                                                        // free
            {"UPDATE tbFAAssetManager SET PropNum = '6' WHERE RecordNumber = 7", "6", "7"},
            {"UPDATE tbFAAssetManager SET PropNum = NULL WHERE RecordNumber = 7", "6", "6"},
            {"UPDATE tbFAAssetManager SET PropNum = '6' WHERE RecordNumber = 6", "6", "6"},   // its own
        };
        for (const Case& c : cases) {
            if (*c.change) exec(QLatin1String(c.change));
            w.txtRecorNumber->setText(QLatin1String(c.record));
            UiScript ui;
            w.cmdGenerateProp_Click();
            QCOMPARE(w.txtPropertyNum->text(), QLatin1String(c.expected));
            QCOMPARE(ui.lastMessage().text, QString());
        }
        QCOMPARE(scalar("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '101'").toInt(), 5);
    }

    // ---- Attachments -------------------------------------------------------------------

    // The attachments are sent before the posting holds the register: while
    // their table is held up elsewhere, another workstation still gets the
    // register at once. The posting then ends with asset and attachment.
    void attachmentsAreSentBeforeTheRegisterIsHeld() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("table holds between server connections: PostgreSQL");
        runtime().gUseAttachments = true;
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"));
        fill(w, QStringLiteral("1"));
        const QString photo = m_home.filePath(QStringLiteral("unit.jpg"));
        {
            QFile f(photo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1024 * 1024, 'x'));
        }
        w.grdTable->setRows(3);
        w.grdTable->setCols(3);
        w.grdTable->setCellText(1, 0, photo);
        const qint64 pid = scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        QSemaphore holding;
        QString registerHold, otherError;
        std::thread other([&] {
            try {
                std::unique_ptr<Database> images = m_db->openAnother();
                Transaction held(*images, QStringLiteral("BUILD_FILE.tbDBImage"));
                holding.release();
                std::unique_ptr<Database> receiving = m_db->openAnother();
                if (!TestDatabase::waitsForALock(*receiving, pid)) throw DbError(QStringLiteral("the posting never waited"));
                receiving->exec(QStringLiteral("SET lock_timeout TO '2s'"));
                try {
                    Transaction tx(*receiving, QStringLiteral("tbFAAssetManager"));
                    registerHold = QStringLiteral("granted");
                } catch (const DbError& e) {
                    registerHold = e.message();
                }
            } catch (const std::exception& e) {
                otherError = QString::fromUtf8(e.what());
                holding.release();
            }
        });
        holding.acquire();
        UiScript ui;
        ui.answer(Answer::Yes);
        w.cmdPost->click();
        other.join();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QCOMPARE(registerHold, QStringLiteral("granted"));
        QCOMPARE(ui.texts().value(1), QStringLiteral("Item X-RAY TABLE is successfully Saved."));
        QCOMPARE(text("SELECT PropNum FROM tbFAAssetManager WHERE RecordNumber = 1"), QStringLiteral("NEW-1"));
        QCOMPARE(scalar(QStringLiteral("SELECT DBImage FROM BUILD_FILE.tbDBImage WHERE IDKEY = 'NEW-1'")).toByteArray(),
                 QByteArray(1024 * 1024, 'x'));
    }

    // ---- Loading an asset for editing --------------------------------------------------

    void loadingAnAssetForEditing_data() {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("textDepartment");
        QTest::addColumn<QStringList>("expected");   // "field=text"
        QTest::newRow("item master first, defaults")
            << "P-0005" << "5" << false
            << QStringList{"txtAccountID=101", "txtAccountIDDesc=X-RAY ROOM EQUIPMENT", "txtMajorID=00002",
                           "txtDeptIDDesc=", "txtSuppID=777", "txtSupplier=", "dtpRetired=01/01/1900",
                           "txtRetiredAmt=0.00", "txtUnitCost=85,000.00", "txtLife=4", "dtpDateAcquired=01/10/2024",
                           "txtPropertyNum=P-0005", "txtRecorNumber=5", "cmdPost=enabled",
                           // setting 22 is off: the styled buttons keep their state
                           "btnPrintLedger=enabled", "cmdCapture=enabled", "cmdGenerateProp=disabled"};
        QTest::newRow("text department") << "P-0005" << "5" << true << QStringList{"txtDeptIDDesc=OLD WING"};
        QTest::newRow("keys must both match")
            << "P-0005" << "1" << false
            << QStringList{"message=Details for property number 'P-0005' not found.", "txtPropertyNum=",
                           "cmdPost=disabled"};
        QTest::newRow("no number") << "P-0005" << "5'" << false
                                   << QStringList{"message=Details for property number 'P-0005' not found."};
    }
    void loadingAnAssetForEditing() {
        QFETCH(QString, property);
        QFETCH(QString, record);
        QFETCH(bool, textDepartment);
        QFETCH(QStringList, expected);
        runtime().gUseTextDepartment = textDepartment;
        frmAssetManagerLookUp::setPropertyNumber(property);
        frmAssetManagerLookUp::setRecordNumber(record);
        UiScript ui;
        frmAssetManagerLookUp& w = open(QStringLiteral("EDIT"));
        for (const QString& e : expected) {
            const QString field = e.section('=', 0, 0);
            const QString want = e.section('=', 1);
            if (field == QLatin1String("message")) {
                QCOMPARE(ui.lastMessage().text, want);
                QCOMPARE(ui.lastMessage().buttons, ui::Buttons::OkCancel);
            } else if (auto* button = w.findChild<QPushButton*>(field)) {
                // The button's own state (a disabled frame around it aside).
                QVERIFY2(!button->testAttribute(Qt::WA_ForceDisabled) == (want == QLatin1String("enabled")),
                         qPrintable(e));
            } else {
                auto* box = w.findChild<QLineEdit*>(field);
                QVERIFY2(box, qPrintable(field));
                QCOMPARE(box->text(), want);
            }
        }
    }

    // ---- Receipt number ------------------------------------------------------------------

    void theReceiptNumberIsTheCounterPlusOne() {
        frmAssetManagerLookUp& w = open(QStringLiteral("PRINT"));
        QCOMPARE(w.txtPARNum->text(), QStringLiteral("1"));
        exec("UPDATE tbFALastSequence SET mrnum = 41");
        QVERIFY(w.LoadNextMRNumber());
        QCOMPARE(w.txtPARNum->text(), QStringLiteral("42"));
        QVERIFY(w.LoadNextMRNumber());
        QCOMPARE(w.txtPARNum->text(), QStringLiteral("42"));   // proposing draws nothing
        exec("DELETE FROM tbFALastSequence");
        QVERIFY(!w.LoadNextMRNumber());
        QCOMPARE(w.txtPARNum->text(), QStringLiteral("42"));
        exec("INSERT INTO tbFAMemoReceipt (MemoReceiptNum) VALUES ('42')");
        QVERIFY(w.MRNumberExists(QStringLiteral("42")));
        QVERIFY(!w.MRNumberExists(QStringLiteral("43")));
        QVERIFY(!w.MRNumberExists(QStringLiteral("42' OR '1'='1")));
    }

    // ---- Two workstations -------------------------------------------------------------------

    // Another workstation transfers, repairs or counts the asset while its
    // edit page is open: the save writes nothing, says so and shows the
    // asset as it stands; saved again from there, it keeps what the other
    // workstation did (the status returns to active, as every edit does).
    void anEditNeverWritesBackWhatAnotherWorkstationChanged_data() {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("after");   // DeptID/EmpID/SectionID/isRepair of the row after both saves
        QTest::newRow("transfer") << "transfer" << "3/1011/S1/";
        QTest::newRow("repair") << "repair" << "ZZ/1010//1";
        QTest::newRow("status") << "status" << "ZZ/1010//";
    }
    void anEditNeverWritesBackWhatAnotherWorkstationChanged() {
        QFETCH(QString, other);
        QFETCH(QString, after);
        frmAssetManagerLookUp::setPropertyNumber(QStringLiteral("P-0005"));
        frmAssetManagerLookUp::setRecordNumber(QStringLiteral("5"));
        frmAssetManagerLookUp& w = open(QStringLiteral("EDIT"));
        w.txtLocation->setText(QStringLiteral("ROOM 2"));
        {
            std::unique_ptr<Database> conn = m_db->openAnother();
            const QDate day(2025, 3, 14);
            if (other == QLatin1String("transfer")) {
                const AssetTransfers::Transfer t{"P-0005", "ZZ", "1010", "3", "1011", "S1", day, "MOVED", "1004", day};
                QCOMPARE(AssetTransfers::postTransfer(*conn, t).outcome, AssetTransfers::PostOutcome::Posted);
            } else if (other == QLatin1String("repair")) {
                AssetRepairs::Repair r;
                r.propNum = QStringLiteral("P-0005");
                r.deptFrom = QStringLiteral("ZZ");
                r.empFrom = QStringLiteral("1010");
                r.repairedBy = QStringLiteral("3");
                r.postedDate = r.today = day;
                r.findings = QStringLiteral("NO POWER");
                r.userId = QStringLiteral("1004");
                QVERIFY(AssetRepairs::postRepair(*conn, r) > 0);
            } else {
                QVERIFY(saveAssetStatuses(*conn, {{QStringLiteral("P-0005"), QStringLiteral("3")}}, QStringLiteral("1004"))
                            .saved);
            }
        }
        const QString stands = asset_posting::storedState(db(), QStringLiteral("5"));
        const QString row = QStringLiteral("SELECT DeptID || '/' || EmpID || '/' || COALESCE(SectionID, '') || '/' || "
                                           "COALESCE(CAST(isRepair AS TEXT), '') FROM tbFAAssetManager "
                                           "WHERE RecordNumber = 5");
        const QString moved = text(row);
        {
            UiScript ui;
            ui.answer(Answer::Yes);
            w.cmdPost->click();
            QCOMPARE(ui.lastMessage().text,
                     QStringLiteral("Property Number : P-0005 was changed on another workstation after it was loaded. "
                                    "Nothing was saved; the details now show the asset as it stands."));
            QCOMPARE(ui.lastMessage().icon, Icon::Warning);
        }
        QCOMPARE(asset_posting::storedState(db(), QStringLiteral("5")), stands);
        QCOMPARE(scalar("SELECT COUNT(*) FROM tbFaUserLogs WHERE Remarks LIKE 'Saved/Edited%'").toInt(), 0);
        QVERIFY(w.isVisible());
        QCOMPARE(w.txtDeptID->text() + "/" + w.txtEmpID->text() + "/" + w.txtSection->text(),
                 moved.section('/', 0, 2));
        QCOMPARE(w.txtLocation->text(), QString());

        w.txtLocation->setText(QStringLiteral("ROOM 2"));
        UiScript ui;
        ui.answer(Answer::Yes);
        w.cmdPost->click();
        QCOMPARE(ui.texts().value(1), QStringLiteral("Item X-RAY TABLE is successfully Saved."));
        QCOMPARE(text(row), after);
        QCOMPARE(text("SELECT Location || '/' || FAStat FROM tbFAAssetManager WHERE RecordNumber = 5"),
                 QStringLiteral("ROOM 2/0"));
    }

    // Two workstations open the same received unit and Generate gives both
    // the same property number: the second save is told, writes nothing and
    // counts nothing twice; its list no longer offers the unit.
    void aUnitIsAcknowledgedOnce() {
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"));
        fill(w, QStringLiteral("1"));
        w.cmdGenerateProp_Click();
        {
            std::unique_ptr<Database> conn = m_db->openAnother();
            runtime().gConnection = conn.get();
            frmAssetManagerLookUp first;
            first.show();
            fill(first, QStringLiteral("1"));
            first.cmdGenerateProp_Click();
            QCOMPARE(first.txtPropertyNum->text(), w.txtPropertyNum->text());
            first.txtLocation->setText(QStringLiteral("ROOM 9"));
            UiScript ui;
            ui.answer(Answer::Yes);
            first.cmdPost->click();
            runtime().gConnection = &db();
            QCOMPARE(ui.texts().value(1), QStringLiteral("Item X-RAY TABLE is successfully Saved."));
        }
        const QString before = snapshot();
        UiScript ui;
        ui.answer(Answer::Yes);
        w.cmdPost->click();
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Item X-RAY TABLE (Record No. 1) was acknowledged on another "
                                                       "workstation. Nothing was saved."));
        QCOMPARE(ui.lastMessage().icon, Icon::Warning);
        QCOMPARE(snapshot(), before);
        QCOMPARE(amount("SELECT Quantity FROM tbFAMaster WHERE ItemCode = 'T1'").toText(), QStringLiteral("3.00"));
        QCOMPARE(text("SELECT Location FROM tbFAAssetManager WHERE RecordNumber = 1"), QStringLiteral("ROOM 9"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM tbFaUserLogs WHERE Remarks LIKE 'Saved/Edited%'").toInt(), 1);
        QCOMPARE(w.tabAcct->currentIndex(), 0);
        QVERIFY(w.txtItemID->text().isEmpty());
        for (int r = 1; r < w.gridItem->Rows(); ++r) QVERIFY(w.gridItem->CellText(r, 1) != QLatin1String("1"));
    }

    // The page loads the unit of a posted report (record 6); before its
    // posting another workstation takes the unit out of the register with
    // its report, and may post another report whose unit draws the same
    // record number (the highest plus one), or correct the report (its unit
    // cost or invoice, or nothing) and post it again, which makes the unit
    // anew under the same record number. The posting writes nothing and
    // names the report and what became of it; the other report keeps its
    // unit as its post made it, and a unit made anew, opened again from the
    // list, is posted with the report's figures as they stand. A unit put
    // back as the page read it (its report unposted and posted again) is
    // posted, also where an older version stored the unit without its
    // line's key; a unit posted first keeps its report from being cancelled,
    // unposted or corrected.
    void aUnitIsPostedOnlyAsThePageLoadedIt_data() {
        QTest::addColumn<bool>("postFirst");
        QTest::addColumn<QStringList>("meanwhile");   // on another workstation, in order
        QTest::addColumn<QString>("message");         // %1 the report; empty: posted
        QTest::addColumn<bool>("olderUnit");           // stored without its line's key, as older versions did
        const QString cancelled = QStringLiteral("Receiving report %1 was cancelled on another workstation after this "
                                                 "page loaded its unit (Record No. 6). Nothing was posted.");
        const QString unposted = QStringLiteral("Receiving report %1 was unposted on another workstation after this "
                                                "page loaded its unit (Record No. 6). Nothing was posted.");
        const QString savedAgain = QStringLiteral(
            "Receiving report %1 was saved again on another workstation after this page loaded its unit (Record No. "
            "6); open the unit again from the list. Nothing was posted.");
        QTest::newRow("cancelled") << false << QStringList{"cancel"} << cancelled << false;
        QTest::newRow("cancelled, its number drawn again")
            << false << QStringList{"cancel", "another"} << cancelled << false;
        QTest::newRow("unposted") << false << QStringList{"unpost"} << unposted << false;
        QTest::newRow("unposted, its number drawn again")
            << false << QStringList{"unpost", "another"} << unposted << false;
        QTest::newRow("unposted and posted again") << false << QStringList{"unpost", "post"} << QString() << false;
        QTest::newRow("unit cost corrected, posted again")
            << false << QStringList{"unpost", "save cost", "post"} << savedAgain << false;
        QTest::newRow("invoice corrected, posted again")
            << false << QStringList{"unpost", "save invoice", "post"} << savedAgain << false;
        QTest::newRow("saved again as it was, posted again")
            << false << QStringList{"unpost", "save", "post"} << savedAgain << false;
        QTest::newRow("unit cost corrected, left open")
            << false << QStringList{"unpost", "save cost"} << unposted << false;
        QTest::newRow("posted first, then cancelled") << true << QStringList{"cancel"} << QString() << false;
        QTest::newRow("posted first, then unposted") << true << QStringList{"unpost"} << QString() << false;
        QTest::newRow("posted first, then corrected")
            << true << QStringList{"unpost", "save cost", "post"} << QString() << false;
        QTest::newRow("older unit, posted again") << false << QStringList{"unpost", "post"} << QString() << true;
        QTest::newRow("older unit, unit cost corrected, posted again")
            << false << QStringList{"unpost", "save cost", "post"} << savedAgain << true;
    }
    void aUnitIsPostedOnlyAsThePageLoadedIt() {
        QFETCH(bool, postFirst);
        QFETCH(QStringList, meanwhile);
        QFETCH(QString, message);
        QFETCH(bool, olderUnit);
        const QString report = postedReceipt(db(), {{"1", "4800"}});
        QVERIFY(!report.isEmpty());
        QCOMPARE(text("SELECT RecordNumber FROM tbFAAssetManager WHERE CANum = '" + report + "'"), QStringLiteral("6"));
        if (olderUnit) exec("UPDATE tbFAAssetManager SET CASequence = NULL WHERE RecordNumber = 6");
        frmAssetManagerLookUp& w = open(QStringLiteral("POST"));
        const auto openTheUnit = [&] {
            loadUnit(w, QStringLiteral("6"));
            w.txtPropertyNum->setText(QStringLiteral("ACK-6"));
            w.txtLocation->setText(QStringLiteral("ROOM 2"));
        };
        const auto post = [&] {
            UiScript ui;
            ui.answer(Answer::Yes);
            w.cmdPost->click();
            return ui.lastMessage();
        };
        openTheUnit();
        if (postFirst)
            QCOMPARE(post().text, QStringLiteral("Item X-RAY TABLE is successfully Saved."));

        QString another;
        {
            std::unique_ptr<Database> conn = m_db->openAnother();
            for (const QString& step : meanwhile) {
                bool done = false;
                if (step == QLatin1String("cancel")) {
                    done = receiving::cancelReport(*conn, report, receiving::CancelFrom::Posted).kind ==
                           receiving::StatusOutcome::Done;
                } else if (step == QLatin1String("unpost")) {
                    done = receiving::unpostReport(*conn, report).kind == receiving::StatusOutcome::Done;
                } else if (step == QLatin1String("post")) {
                    done = posted(*conn, report);
                } else if (step.startsWith(QLatin1String("save"))) {
                    // The report loaded back and saved: the unit cost or the
                    // invoice corrected, or nothing.
                    receiving::ReportEntry e = receipt({{"1", step.endsWith(QLatin1String("cost")) ? "5100" : "4800"}});
                    e.isNew = false;
                    e.number = report;
                    e.loaded = receiving::asLoaded(receiving::loadForEdit(*conn, report));
                    if (step.endsWith(QLatin1String("invoice"))) e.invoices[0] = QStringLiteral("INV-2");
                    const receiving::SaveOutcome out = receiving::saveReceivingReport(*conn, e);
                    done = out.kind == receiving::SaveOutcome::Saved;
                } else {
                    QVERIFY(!(another = postedReceipt(*conn, {{"1", "7000"}})).isEmpty());
                    done = true;
                }
                // An acknowledged unit keeps its report as it stands.
                QVERIFY2(done == !postFirst, qPrintable(step));
            }
        }
        if (!another.isEmpty())
            QCOMPARE(text("SELECT CANum FROM tbFAAssetManager WHERE RecordNumber = 6"), another);
        // The unit made anew (or put back) stands under the same record number.
        const bool standsAgain = !postFirst && meanwhile.last() == QLatin1String("post");
        if (standsAgain)
            QCOMPARE(text("SELECT CANum || '/' || COALESCE(Posted, 0) FROM tbFAAssetManager WHERE RecordNumber = 6"),
                     report + "/0");
        const QString before = snapshot();
        if (!postFirst) {
            const ui::Message told = post();
            if (message.isEmpty()) {
                QCOMPARE(told.text, QStringLiteral("Item X-RAY TABLE is successfully Saved."));
            } else {
                QCOMPARE(told.text, message.arg(report));
                QCOMPARE(told.icon, Icon::Warning);
                QCOMPARE(snapshot(), before);
                QCOMPARE(w.tabAcct->currentIndex(), 0);
                // The unit made anew, opened again from the list, posts.
                if (standsAgain) {
                    openTheUnit();
                    QCOMPARE(post().text, QStringLiteral("Item X-RAY TABLE is successfully Saved."));
                }
            }
        }

        // The ledgers: the page's unit posted only where it still stood, the
        // item master counting it once; no report lost the unit its post
        // made; the unit posted carries the cost of its receiving line and
        // the invoice of its report as they stand.
        const bool posted = message.isEmpty() || standsAgain;
        QCOMPARE(amount("SELECT Quantity FROM tbFAMaster WHERE ItemCode = 'T1'").toText(),
                 posted ? QStringLiteral("3.00") : QStringLiteral("2.00"));
        QCOMPARE(text("SELECT COUNT(*) FROM tbFAAssetManager WHERE PropNum = 'ACK-6'"), QString::number(posted ? 1 : 0));
        if (posted) {
            QCOMPARE(text("SELECT CANum || '/' || Posted FROM tbFAAssetManager WHERE PropNum = 'ACK-6'"), report + "/1");
            QCOMPARE(receiving::storedStatus(db(), report), receiving::kStatusPosted);
            QCOMPARE(amount("SELECT UnitCost FROM tbFAAssetManager WHERE PropNum = 'ACK-6'"),
                     amount("SELECT d.UnitCost FROM tbFACADetail d JOIN tbFAAssetManager a "
                            "ON a.CASequence = d.CASequence WHERE a.PropNum = 'ACK-6'"));
            QCOMPARE(text("SELECT IVNum FROM tbFAAssetManager WHERE PropNum = 'ACK-6'"),
                     text("SELECT h.IVNum FROM tbFACAHeader h WHERE h.CANum = '" + report + "'"));
        }
        if (!another.isEmpty())
            QCOMPARE(text("SELECT CANum || '/' || COALESCE(Posted, 0) || '/' || ItemID FROM tbFAAssetManager "
                          "WHERE RecordNumber = 6"),
                     another + "/0/T1");
        QCOMPARE(text("SELECT COUNT(*) FROM tbFADepreciationLogs WHERE RecordNumber = 6"),
                 QString::number(posted ? 2 : 0));
    }

    // A unit acknowledged on one workstation while another generates the
    // period of its month ends in that period exactly once, whichever of
    // the two started first and holds on until the other waits for it.
    void aPeriodGeneratedMeanwhileTakesTheUnitOnce_data() {
        QTest::addColumn<bool>("postingFirst");
        QTest::newRow("posting first") << true;
        QTest::newRow("generation first") << false;
    }
    void aPeriodGeneratedMeanwhileTakesTheUnitOnce() {
        QFETCH(bool, postingFirst);
        asset_posting::Entry e;
        e.kind = asset_posting::Kind::Manual;
        e.itemId = QStringLiteral("T1");
        e.itemName = QStringLiteral("X-RAY TABLE");
        e.accountCode = QStringLiteral("101");
        e.deptId = QStringLiteral("3");
        e.empId = QStringLiteral("1010");
        e.life = QStringLiteral("4");
        e.unitCost = QStringLiteral("1200");
        e.salvage = QStringLiteral("0");
        e.dateAcquired = QStringLiteral("03/15/2024");
        e.retirementDate = QStringLiteral("01/01/1900");
        e.propertyNumber = QStringLiteral("RACE-1");
        // The posting as the window saves it, or the period as its print
        // generates it, each in its own transaction.
        const auto step = [&](Database& conn, bool posting) {
            if (posting)
                asset_posting::post(conn, e, QStringLiteral("1003"), QDate(2025, 3, 14));
            else
                conn.call(QStringLiteral("spFA_Report_MonthlyDepreciation"), {QStringLiteral("202403")});
        };
        const HeldOutcome held = whileHeld(
            *m_db, [&](Database& conn) { step(conn, postingFirst); }, [&](Database& conn) { step(conn, !postingFirst); });
        QVERIFY2(held.firstError.isEmpty(), qPrintable(held.firstError));
        QVERIFY(held.waited);
        QVERIFY2(held.secondError.isEmpty(), qPrintable(held.secondError));
        const RowSet rows = db().query(QStringLiteral("SELECT period, COUNT(*) AS n FROM tbFADepreciationLogs "
                                                      "WHERE RecordNumber = :r GROUP BY period ORDER BY period"),
                                       {{QStringLiteral(":r"), e.recordNumber.toLongLong()}});
        QStringList periods;
        for (int i = 0; i < rows.size(); ++i) periods << rows.text(i, 0) + u':' + rows.text(i, 1);
        QCOMPARE(periods, QStringList({"202403:1", "202404:1", "202501:1"}));
    }

    void twoWorkstationsDrawDistinctNumbers() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("Row locks between two server connections.");
        exec("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, GLCode) VALUES ('T1', 'X-RAY TABLE', '101')");
        const int perWorkstation = 50;
        QMutex mutex;
        QStringList records, tags, errors;
        std::vector<std::thread> threads;
        for (int ws = 0; ws < 2; ++ws) {
            threads.emplace_back([&, ws] {
                try {
                    std::unique_ptr<Database> conn = m_db->openAnother();
                    for (int i = 0; i < perWorkstation; ++i) {
                        asset_posting::Entry e;
                        e.kind = asset_posting::Kind::Manual;
                        e.itemId = QStringLiteral("T1");
                        e.itemName = QStringLiteral("X-RAY TABLE");
                        e.accountCode = QStringLiteral("101");
                        e.deptId = QStringLiteral("3");
                        e.empId = QStringLiteral("1010");
                        e.life = QStringLiteral("4");
                        e.unitCost = QStringLiteral("1000");
                        e.salvage = QStringLiteral("0");
                        e.dateAcquired = QStringLiteral("03/15/2024");
                        e.retirementDate = QStringLiteral("01/01/1900");
                        e.propertyNumber = QStringLiteral("WS%1-%2").arg(ws).arg(i);
                        {
                            Transaction tx(*conn);
                            asset_posting::post(*conn, e, QStringLiteral("1003"), QDate(2025, 3, 14));
                            tx.commit();
                        }
                        inventory_receipts::Unit u;
                        u.caNum = QStringLiteral("IAR-%1").arg(ws);
                        u.itemId = QStringLiteral("T1");
                        u.deptId = QStringLiteral("3");
                        u.position = i;
                        const auto r = inventory_receipts::newItem(*conn, u, QStringLiteral("2025-03-14 09:00:00"));
                        QMutexLocker lock(&mutex);
                        records << e.recordNumber << r.recordNumber;
                        tags << r.propertyNumber;
                        if (r.outcome != inventory_receipts::Outcome::Stored) errors << r.error;
                    }
                } catch (const std::exception& ex) {
                    QMutexLocker lock(&mutex);
                    errors << QString::fromUtf8(ex.what());
                }
            });
        }
        for (auto& t : threads) t.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(records.size(), 4 * perWorkstation);
        QCOMPARE(QSet<QString>(records.begin(), records.end()).size(), 4 * perWorkstation);
        QCOMPARE(QSet<QString>(tags.begin(), tags.end()).size(), 2 * perWorkstation);
        QCOMPARE(scalar("SELECT PropertyCount FROM tbFACategory WHERE CategoryID = '101'").toInt(), 5 + 4 * perWorkstation);
    }
};

QTEST_MAIN(TestPosting)
#include "tst_posting.moc"
