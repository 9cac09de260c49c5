/*
 * Tests the asset repair routines and the two windows built on them: the repair window and the
 * repair request window. Requests and posted repairs are rows of one table and draw serials from
 * one sequence, so several tests check that the serial a window shows is the one a save stores,
 * also when another connection saves first. Stored procedures are called directly: the request
 * lists, a single request, an asset's repair history and the job-order list. Window tests press
 * buttons, answer each modal through UiScript, and read results back from the table, the register
 * and the audit log. Cleanup empties the repair and transfer tables after each test.
 */
#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "GridDriver.h"
#include "PickListDriver.h"
#include "WindowTestBed.h"
#include "../reporting/ReportTestKit.h"
#include "app/mfrmRequestsForm.h"
#include "core/ErrorText.h"
#include "core/mod_Report.h"
#include "platform/db/DateText.h"
#include "platform/reporting/Report.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "register/AssetListModel.h"
#include "register/AssetRepairs.h"
#include "register/AssetTransfers.h"
#include "register/frmAssetManager.h"
#include "register/frmAssetRepair.h"
#include "register/frmAssetRepairRequest.h"

using namespace fa;
using namespace register_fixture;
using ui::Answer;
using ui::Icon;
using ui::UiScript;

namespace {

// Requests and posted repairs are both stored in this table, which is why they share one run of
// serials.
const QString kRepairs = QStringLiteral("tbFAAssetRepair");

// Builds a repair of the given asset from department 3 and officer 1003, with fixed findings and
// remarks. Its posted date differs from today, so the history checks can tell TransferDate and
// Transdate apart.
AssetRepairs::Repair repairOf(const QString& prop, AssetRepairs::RepairType type = AssetRepairs::RepairType::InHouse,
                              const QString& repairedBy = QStringLiteral("9")) {
    AssetRepairs::Repair r;
    r.propNum = prop;
    r.deptFrom = QStringLiteral("3");
    r.empFrom = QStringLiteral("1003");
    r.type = type;
    r.repairedBy = repairedBy;
    r.postedDate = QDate(2024, 5, 20);
    r.findings = QStringLiteral("no power");
    r.remarks = QStringLiteral("handle with care");
    r.userId = QStringLiteral("1003");
    r.today = kToday;
    return r;
}

// Serial 0 makes saveRequest store a new request under a fresh serial; a nonzero serial edits that
// request instead, as savingARequest shows.
AssetRepairs::Request requestOf(const QString& prop, const QString& dept, const QString& emp,
                                const QString& remarks = QStringLiteral("broken")) {
    return {0, prop, dept, emp, remarks};
}

bool onSQLite(Database& db) { return db.backend() == Backend::SQLite; }

// Audit lines whose remark starts with "Printed" fail inside the database.
void failPrintAuditLines(Database& db) {
    // Only the running backend gets the trigger. SQLite raises inside a trigger guarded by WHEN,
    // while PostgreSQL needs a trigger function, created first, for the trigger to call.
    if (onSQLite(db)) {
        db.exec(QStringLiteral("CREATE TRIGGER fail_audit BEFORE INSERT ON tbFaUserLogs "
                               "WHEN NEW.Remarks LIKE 'Printed%' BEGIN SELECT RAISE(ABORT, 'audit trail is full'); END"));
    } else {
        db.exec(QStringLiteral("CREATE FUNCTION fail_audit() RETURNS trigger AS $$ BEGIN "
                               "IF NEW.Remarks LIKE 'Printed%' THEN RAISE EXCEPTION 'audit trail is full'; END IF; "
                               "RETURN NEW; END $$ LANGUAGE plpgsql"));
        db.exec(QStringLiteral("CREATE TRIGGER fail_audit BEFORE INSERT ON tbFaUserLogs "
                               "FOR EACH ROW EXECUTE FUNCTION fail_audit()"));
    }
}

void dropFailingAudit(Database& db) {
    // PostgreSQL drops a trigger by name and table, and the function only once the trigger that
    // calls it is gone. IF EXISTS lets this run even when no trigger was made.
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS fail_audit") +
            (onSQLite(db) ? QString() : QStringLiteral(" ON tbFaUserLogs")));
    if (!onSQLite(db)) db.exec(QStringLiteral("DROP FUNCTION IF EXISTS fail_audit()"));
}

}  // namespace

class TestRepairs : public WindowTestBed {
    Q_OBJECT
    // A repair window for P-004 (NURSING SERVICE, officer 1003), shown.
    std::unique_ptr<frmAssetRepair> openRepair(bool canRepair = true) {
        auto w = std::make_unique<frmAssetRepair>();
        w->setProperty("FormType", QStringLiteral("1"));
        w->setProperty("propNum", QStringLiteral("P-004"));
        w->setProperty("DeptId", QStringLiteral("3"));
        w->setProperty("dept", QStringLiteral("NURSING SERVICE"));
        w->setProperty("EmpID", QStringLiteral("1003"));
        w->setProperty("Emp", QStringLiteral("Castillo, Ramon Dizon"));
        w->setProperty("Remarks", QString());
        // CanRepair decides whether the entry frame and Save are enabled;
        // withoutCanRepairTheEntryIsDisabled opens the window with it off.
        w->setProperty("CanRepair", canRepair);
        w->setProperty("ItemName", QStringLiteral("DEFIBRILLATOR"));
        w->show();
        return w;
    }
    // Picks the repairing department (in house) or vendor (job order) by its code.
    void pickRepairer(UiScript& ui, frmAssetRepair& w, bool jobOrder, const QString& code) {
        // The mode button is clicked first, so the pick list behind the department button follows
        // the mode and the label changes to match.
        QTest::mouseClick(jobOrder ? w.optJobOrder : w.optInHouse, Qt::LeftButton);
        // Queued before the click, because the click opens the pick list as a modal dialog.
        ui.onModal(pick_driver::choose(code, 2));
        QTest::mouseClick(w.cmdReceivingDepartment, Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        REQUIRE_TEST_BACKEND();
        openDatabase();
    }
    void init() { prepareTest(); }
    void cleanup() {
        // Transfers are cleared as well, because anAssetChangedMeanwhileIsTold posts one.
        emptyTables("tbFAAssetRepair");
        db().exec(QStringLiteral("DELETE FROM tbFAAssetTransfer"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // ---- Serials ---------------------------------------------------------------

    void nextSerial_data() { serialRows(); }
    // The windows propose the next serial; the saves draw the same one.
    void nextSerial() {
        // The stored serials come from serialRows, and next is the serial expected after them.
        QFETCH(QList<qint64>, stored);
        QFETCH(qint64, next);
        // Bare rows holding only a serial and an asset are enough to move the next serial on.
        for (qint64 s : stored)
            db().exec(QStringLiteral("INSERT INTO tbFAAssetRepair (Serial, PropNum) VALUES (:s, 'P-001')"),
                      {{QStringLiteral(":s"), s}});
        // The window's proposal, the repair post and the request after it are all checked against
        // the same expected number.
        QCOMPARE(AssetRepairs::proposedSerial(db()), next);
        UiScript ui;
        auto w = openRepair();
        QCOMPARE(w->txtSerial->text(), QString::number(next));
        // The repair post draws the proposed serial and the request saved after it the next one,
        // so requests and repairs count in a single sequence.
        QCOMPARE(AssetRepairs::postRepair(db(), repairOf("P-004")), next);
        QCOMPARE(AssetRepairs::saveRequest(db(), requestOf("P-001", "1", "1001")).serial, next + 1);
    }

    // Several workstations saving requests and repairs at once: every save
    // stores, each under a serial of its own. 8 on PostgreSQL, 2 on SQLite.
    void workstationsSavingAtOnceGetDifferentSerials() {
        // Each thread stands for one workstation and makes 25 saves.
        const int workstations = TestDatabase::backend() == Backend::PostgreSQL ? 8 : 2;
        const int saves = 25;
        QMutex mutex;
        QList<qint64> serials;
        QStringList errors;
        // Each thread opens its own connection through openAnother, so no connection is shared
        // between threads.
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w)
            threads.emplace_back([&, w] {
                QList<qint64> mine;
                try {
                    std::unique_ptr<Database> other = m_db->openAnother();
                    for (int i = 0; i < saves; ++i)
                        mine << ((w + i) % 2 == 0
                                     ? AssetRepairs::saveRequest(*other, requestOf("P-001", "1", "1001")).serial
                                     : AssetRepairs::postRepair(*other, repairOf("P-004")));
                } catch (const std::exception& e) {
                    QMutexLocker lock(&mutex);
                    errors << QStringLiteral("workstation %1: %2").arg(w).arg(errorText(e));
                }
                QMutexLocker lock(&mutex);
                serials << mine;
            });
        // All threads are joined before anything is checked, so the shared lists are complete.
        for (auto& th : threads) th.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // Checked in turn: every save returned, none returned 0, no two share a serial (the set is
        // as large as the list), and the table holds one row per save.
        QCOMPARE(serials.size(), workstations * saves);
        QVERIFY(!serials.contains(0));
        QCOMPARE(QSet<qint64>(serials.begin(), serials.end()).size(), workstations * saves);
        QCOMPARE(m_db->count(kRepairs), qint64(workstations * saves));
    }

    // ---- Procedures -------------------------------------------------------------

    // Active requests (neither posted nor cancelled) by employee or by
    // department code, in serial order; one request; the asset's posted
    // repairs with names, and the job-order list reading the outside ones.
    void procedures() {
        AssetRepairs::saveRequest(db(), requestOf("P-006", "3", "1003"));                // 1
        AssetRepairs::saveRequest(db(), requestOf("P-001", "1", "1001"));                // 2
        AssetRepairs::saveRequest(db(), requestOf("P-004", "3", "1003", "x' OR '1'='1"));   // 3
        // The fourth request, serial 4, is cancelled; cancelling it again returns false because it
        // is no longer active.
        const qint64 gone = AssetRepairs::saveRequest(db(), requestOf("P-010", "3", "1003")).serial;
        QVERIFY(AssetRepairs::cancelRequest(db(), gone, QStringLiteral("1003"), kToday));
        QVERIFY(!AssetRepairs::cancelRequest(db(), gone, QStringLiteral("1003"), kToday));
        // Serials 5 and 6 are P-004's repairs, one in house by department 4 and one job order by
        // vendor 9; serial 7 is a repair of P-002.
        const qint64 inHouse = AssetRepairs::postRepair(db(), repairOf("P-004", AssetRepairs::RepairType::InHouse, "4"));
        const qint64 outside = AssetRepairs::postRepair(db(), repairOf("P-004", AssetRepairs::RepairType::JobOrder, "9"));
        AssetRepairs::postRepair(db(), repairOf("P-002"));   // another asset

        // Only officer 1003's active requests come back, serials 1 and 3: request 2 belongs to
        // another officer, 4 is cancelled, and posted repairs are not requests.
        const RowSet mine = db().call(QStringLiteral("spFA_LoadRepairRequest_perUser"), {QStringLiteral("1003")});
        QCOMPARE(column(mine, QStringLiteral("propNum")), (QStringList{"P-006", "P-004"}));
        QCOMPARE(column(mine, QStringLiteral("Serial")), (QStringList{"1", "3"}));
        QCOMPARE(column(mine, QStringLiteral("item")), (QStringList{"BED", "DEFIBRILLATOR"}));
        QCOMPARE(mine.text(0, QStringLiteral("ItemID")), QStringLiteral("I-2"));
        QCOMPARE(mine.text(0, QStringLiteral("department")), QStringLiteral("NURSING SERVICE"));
        QCOMPARE(mine.text(0, QStringLiteral("EmpName")), QStringLiteral("Castillo, Ramon Dizon"));
        const RowSet dept = db().call(QStringLiteral("spFA_LoadRepairRequest_perDept"), {QStringLiteral("3")});
        QCOMPARE(column(dept, QStringLiteral("propNum")), (QStringList{"P-006", "P-004"}));
        // The department filter matches the department code, not the department's name.
        QCOMPARE(db().call(QStringLiteral("spFA_LoadRepairRequest_perDept"), {QStringLiteral("NURSING SERVICE")}).size(), 0);

        // The serial is passed as text with spaces around it and still finds request 3. Text
        // shaped like an SQL condition finds nothing, while request 3's remark, holding that same
        // text, comes back as stored.
        const RowSet one = db().call(QStringLiteral("spFA_Load_AssetRepair"), {QStringLiteral(" 3 ")});
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.text(0, QStringLiteral("propNum")), QStringLiteral("P-004"));
        QCOMPARE(one.text(0, QStringLiteral("deptFromdesc")), QStringLiteral("NURSING SERVICE"));
        QCOMPARE(one.text(0, QStringLiteral("empfromname")), QStringLiteral("Castillo, Ramon Dizon"));
        QCOMPARE(one.text(0, QStringLiteral("Remarks")), QStringLiteral("x' OR '1'='1"));
        QCOMPARE(db().call(QStringLiteral("spFA_Load_AssetRepair"), {QStringLiteral("x' OR '1'='1")}).size(), 0);

        // The history holds only P-004's posted repairs, in serial order; P-002's repair and all
        // requests are left out. RepairedBy shows the department name for the in-house repair and
        // the vendor name for the job order.
        const RowSet history = db().call(QStringLiteral("spFA_Load_AssetRepairHistory"), {QStringLiteral("P-004")});
        QCOMPARE(column(history, QStringLiteral("Serial")),
                 (QStringList{QString::number(inHouse), QString::number(outside)}));
        QCOMPARE(column(history, QStringLiteral("RepairedBy")),
                 (QStringList{"LABORATORY", "Pioneer Biomedical Trading"}));
        QCOMPARE(history.text(0, QStringLiteral("item")), QStringLiteral("DEFIBRILLATOR"));
        QCOMPARE(history.text(0, QStringLiteral("deptFrom")), QStringLiteral("NURSING SERVICE"));
        QCOMPARE(history.text(0, QStringLiteral("Empfrom")), QStringLiteral("Castillo, Ramon Dizon"));
        // TransferDate is the repair's posted date and Transdate the day it was entered; MRNum
        // repeats the serial.
        QCOMPARE(history.text(0, QStringLiteral("TransferDate")), QStringLiteral("2024-05-20 00:00:00"));
        QCOMPARE(history.text(0, QStringLiteral("Transdate")), QStringLiteral("2024-05-15 00:00:00"));
        QCOMPARE(history.text(0, QStringLiteral("MRNum")), QString::number(inHouse));

        // A request stays open beside a posted repair of its asset.
        QCOMPARE(db().call(QStringLiteral("spFA_LoadRepairRequest_perUser"), {QStringLiteral("1003")}).size(), 2);
        // The job-order list returns only the outside repair, with its serial in the first column.
        const RowSet jobs = db().call(QStringLiteral("spFA_LoadJO_List"), {QStringLiteral("1"), QString()});
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.text(0, 0), QString::number(outside));
    }

    // A loaded request updates its own row while it is active; nothing is
    // deleted; a request without an asset stores nothing.
    void savingARequest() {
        // The open request gets serial 1, the cancelled one 2 and the posted repair 3.
        const qint64 open = AssetRepairs::saveRequest(db(), requestOf("P-001", "1", "1001")).serial;
        const qint64 cancelled = AssetRepairs::saveRequest(db(), requestOf("P-002", "2", "1002")).serial;
        AssetRepairs::cancelRequest(db(), cancelled, QStringLiteral("1003"), kToday);
        const qint64 posted = AssetRepairs::postRepair(db(), repairOf("P-004"));

        // The edit pads both the asset and the remark with spaces; the stored row shows them
        // trimmed.
        AssetRepairs::Request edit = requestOf(" P-003 ", "1", "1001", QStringLiteral("  changed  "));
        const struct {
            qint64 serial;
            AssetRepairs::RequestOutcome outcome;
        } cases[] = {{open, AssetRepairs::RequestOutcome::Saved},
                     {cancelled, AssetRepairs::RequestOutcome::NotActive},
                     {posted, AssetRepairs::RequestOutcome::NotActive},
                     {99, AssetRepairs::RequestOutcome::NotActive}};
        // Only the open request takes the edit. The cancelled request, the posted repair and the
        // unknown serial 99 all give NotActive and write nothing.
        for (const auto& c : cases) {
            edit.serial = c.serial;
            QCOMPARE(AssetRepairs::saveRequest(db(), edit).outcome, c.outcome);
        }
        // A blank asset is refused before anything is stored.
        QCOMPARE(AssetRepairs::saveRequest(db(), requestOf("  ", "1", "1001")).outcome,
                 AssetRepairs::RequestOutcome::NoAsset);

        const RowSet rows = db().query(QStringLiteral(
            "SELECT Serial, PropNum, Remarks, Cancelled, CancelledBy, CancelledDate, Posted, DeptTo, MRNum, Reason "
            "FROM tbFAAssetRepair ORDER BY Serial"));
        // Three rows remain, in serial order. Request 1 now holds the edit, request 2 keeps its
        // cancel with who and when, and the posted repair is unchanged. No row was added for
        // serial 99 or for the blank asset.
        QCOMPARE(column(rows, QStringLiteral("PropNum")), (QStringList{"P-003", "P-002", "P-004"}));
        QCOMPARE(column(rows, QStringLiteral("Remarks")), (QStringList{"changed", "broken", "handle with care"}));
        QCOMPARE(column(rows, QStringLiteral("Cancelled")), (QStringList{"", "1", ""}));
        QCOMPARE(rows.text(1, QStringLiteral("CancelledBy")), QStringLiteral("1003"));
        QCOMPARE(rows.text(1, QStringLiteral("CancelledDate")), QStringLiteral("2024-05-15 00:00:00"));
        // The edit leaves request 1 without any of the fields that a post fills in.
        for (const char* unset : {"Posted", "DeptTo", "MRNum", "Reason"})
            QVERIFY2(rows.isNull(0, QLatin1String(unset)), unset);
    }

    // ---- Repair window -----------------------------------------------------------

    void saveAndPrint_data() {
        // type is the RepairType value stored, and shownOnForm is the name the form shows for the
        // picked code.
        QTest::addColumn<bool>("jobOrder");
        QTest::addColumn<QString>("repairer");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shownOnForm");
        QTest::newRow("in house: a department") << false << "4" << "0" << "LABORATORY";
        QTest::newRow("job order: a vendor") << true << "9" << "1" << "Pioneer Biomedical Trading";
    }
    // The save stores the 14 columns, marks the asset, writes both audit
    // lines, prints the form of the serial stored (which replaced the one
    // proposed when another workstation took it) and closes the window.
    void saveAndPrint() {
        QFETCH(bool, jobOrder);
        QFETCH(QString, repairer);
        QFETCH(QString, type);
        QFETCH(QString, shownOnForm);
        UiScript ui;
        ReportOpenLog log;
        auto w = openRepair();
        // The title is the item name, and in an empty table the window proposes serial 1.
        QCOMPARE(w->windowTitle(), QStringLiteral("DEFIBRILLATOR"));
        QCOMPARE(w->txtSerial->text(), QStringLiteral("1"));
        QCOMPARE(w->Label6->text(), QStringLiteral("Receiving Dept.:"));
        pickRepairer(ui, *w, jobOrder, repairer);
        // After the pick, the label follows the chosen mode and no longer ends in a colon.
        QCOMPARE(w->Label6->text(), jobOrder ? QStringLiteral("Repairing Vendor") : QStringLiteral("Receiving Dept."));
        QCOMPARE(w->txtReceivingDepartment->text(), shownOnForm);
        // Another connection takes serial 1 between the window opening and the save, so the save
        // must store and print serial 2.
        AssetRepairs::saveRequest(db(), requestOf("P-001", "1", "1001"));   // another workstation takes 1
        const QString findings = QStringLiteral("x' OR '1'='1");
        // The remark is stored with its spaces and quote as typed, unlike a request's remark,
        // which is trimmed.
        const QString remarks = QStringLiteral("  it's the fan  ");
        w->txtReason->setPlainText(findings);
        w->txtRemarks->setPlainText(remarks);
        QString pdf;
        // The print preview is written to a PDF and its text kept before the dialog is rejected.
        ui.onModal([&](QDialog& d) {
            const QString file = m_dir.filePath(QStringLiteral("form.pdf"));
            runtime().gReport->writePdf(file);
            pdf = reporttest::pdfText(file);
            d.reject();
        });
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);

        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Transaction Saved.")});
        QCOMPARE(ui.messages()[0].title, QStringLiteral("DEFIBRILLATOR"));
        QCOMPARE(ui.messages()[0].icon, Icon::Information);
        QVERIFY(!w->isVisible());
        QCOMPARE(log.openings().size(), 1);
        QVERIFY(log.openings()[0].path.endsWith(QStringLiteral("/AssetRepair.rpt")));
        // The report gets four values: the hospital name, its address, the asset and the serial
        // actually stored.
        QCOMPARE(log.openings()[0].values, (QVariantList{"MERCY GENERAL HOSPITAL", "1 Hospital Road", "P-004", "2"}));
        QVERIFY2(pdf.contains(QStringLiteral("Control #: 2")) && pdf.contains(QStringLiteral("P-004")), qPrintable(pdf));
        QVERIFY2(pdf.contains(shownOnForm), qPrintable(pdf));

        const RowSet row = db().query(QStringLiteral("SELECT * FROM tbFAAssetRepair WHERE Serial = 2"));
        QCOMPARE(row.size(), 1);
        const struct {
            const char* column;
            QString value;
        } stored[] = {{"PropNum", "P-004"},          {"DeptFrom", "3"},
                      {"EmpFrom", "1003"},           {"DeptTo", repairer},
                      {"EmpTo", ""},                 {"MRNum", "2"},
                      {"TransferDate", "2024-05-15 00:00:00"}, {"Reason", findings},
                      {"Transdate", "2024-05-15 00:00:00"},    {"UserID", "1003"},
                      {"RepairType", type},          {"Posted", "1"},
                      {"Remarks", remarks}};
        for (const auto& s : stored) QCOMPARE(row.text(0, QLatin1String(s.column)), s.value);
        // EmpTo is stored as an empty string, not as null.
        QVERIFY(!row.isNull(0, QStringLiteral("EmpTo")));
        // The purchase-order and receiving-report fields stay null on a new repair.
        for (const char* link : {"Cancelled", "PO", "Post_PO", "Post_PODate", "RR", "Post_RR", "Post_RRDate"})
            QVERIFY2(row.isNull(0, QLatin1String(link)), link);
        // The register marks P-004 as under repair, and one audit line each is written for the
        // save and the print of serial 2.
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("isRepair")), QStringLiteral("1"));
        QCOMPARE(auditLines(QStringLiteral("Saved Asset Repair : 2")), qint64(1));
        QCOMPARE(auditLines(QStringLiteral("Printed Asset Repair : 2")), qint64(1));
    }

    void checksBeforeTheSave_data() {
        QTest::addColumn<bool>("department");
        QTest::addColumn<QString>("findings");
        QTest::addColumn<QString>("message");
        // The department is checked first, so without one its message shows whatever the findings;
        // findings made only of spaces count as none.
        QTest::newRow("nothing") << false << "" << "No entry on Recieving Department.";
        QTest::newRow("findings, no department") << false << "no power" << "No entry on Recieving Department.";
        QTest::newRow("department, blank findings") << true << "  " << "No entry on Reason of Transfer.";
    }
    void checksBeforeTheSave() {
        QFETCH(bool, department);
        QFETCH(QString, findings);
        QFETCH(QString, message);
        UiScript ui;
        auto w = openRepair();
        if (department) pickRepairer(ui, *w, false, QStringLiteral("4"));
        w->txtReason->setPlainText(findings);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{message});
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("DEFIBRILLATOR"));
        // A refused save writes nothing to either table and leaves the window open.
        QCOMPARE(m_db->count(kRepairs), qint64(0));
        QCOMPARE(m_db->count(QStringLiteral("tbFaUserLogs")), qint64(0));
        QVERIFY(w->isVisible());
    }

    // An asset no longer in the register: the save's error, nothing stored,
    // the entry kept for another try.
    void anAssetGoneFromTheRegisterKeepsNothing() {
        UiScript ui;
        auto w = openRepair();
        pickRepairer(ui, *w, false, QStringLiteral("4"));
        w->txtReason->setPlainText(QStringLiteral("no power"));
        // The asset is renamed behind the open window, so the save can no longer find P-004.
        db().exec(QStringLiteral("UPDATE tbFAAssetManager SET PropNum = 'P-004-OLD' WHERE PropNum = 'P-004'"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Error in saving asset repair details. - Asset not Found.")});
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("DEFIBRILLATOR"));
        QCOMPARE(m_db->count(kRepairs), qint64(0));
        QCOMPARE(m_db->count(QStringLiteral("tbFaUserLogs")), qint64(0));
        // No asset anywhere is marked as under repair.
        QCOMPARE(m_db->count(QStringLiteral("tbFAAssetManager"), {{QStringLiteral("isRepair"), 1}}), qint64(0));
        QVERIFY(w->isVisible());
        // The picked department and the findings remain, so Save can simply be pressed again.
        QCOMPARE(w->txtReceivingDepartmentID->text(), QStringLiteral("4"));
        QCOMPARE(w->txtReason->toPlainText(), QStringLiteral("no power"));
    }

    // Another workstation changes the asset after the window opened: puts it
    // under repair (its own repair, or a receiving report's cancel), moves it
    // to another department, or, the asset being under repair already, posts
    // its own repair from a window opened before this one's post. The save
    // is refused once with why and stores nothing, the entry stays, and the
    // window shows the asset and its repairs as they now stand, and the
    // serial a save now stores; a second Save posts the repair from there
    // under that serial (as any repair of an asset under repair may be
    // posted), with the department and officer the asset now has. The other
    // workstation's window, opened before this post, is refused in turn.
    void anAssetChangedMeanwhileIsTold_data() {
        // The extra row has the asset under repair before both windows open. from is the
        // department and officer that the finally stored repair must carry.
        changedMeanwhileRows(true);
        QTest::newRow("two windows of an asset under repair")
            << "two windows" << movedMeanwhile(true) << kSourceAsOpened << "3 1003";
    }
    void anAssetChangedMeanwhileIsTold() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        QFETCH(QString, source);
        QFETCH(QString, from);
        // The other workstation's repair, built with designated initializers; its seen state is
        // filled in further down.
        AssetRepairs::Repair theirs{.propNum = "P-004", .deptFrom = "3", .empFrom = "1003", .repairedBy = "4",
                                    .postedDate = QDate(2024, 5, 15), .findings = "NOISE", .userId = "1003",
                                    .today = QDate(2024, 5, 15)};
        // For the two-windows row, a repair is posted first, so the asset is already under repair
        // when both windows open.
        if (meanwhile == "two windows") AssetRepairs::postRepair(db(), repairOf("P-004"));
        UiScript ui;
        auto w = openRepair();
        // Kept so the serial shown after the refusal can be compared with the one shown at
        // opening.
        const QString openedSerial = w->txtSerial->text();
        pickRepairer(ui, *w, false, QStringLiteral("4"));
        w->txtReason->setPlainText(QStringLiteral("no power"));
        std::unique_ptr<Database> other = m_db->openAnother();
        // The other workstation's window opens before either post.
        theirs.seen = AssetRepairs::seenNow(*other, QStringLiteral("P-004"));
        qint64 theirSerial = 0;
        // The transfer moves the asset to department 1 and officer 1001. Every other row posts
        // their repair instead and keeps its serial.
        if (meanwhile == "transfer") {
            AssetTransfers::Transfer t{.propNum = "P-004", .deptFrom = "3", .empFrom = "1003", .deptTo = "1",
                                       .empTo = "1001", .transferDate = kToday, .reason = "moved", .userId = "1003",
                                       .today = kToday};
            QCOMPARE(AssetTransfers::postTransfer(*other, t).outcome, AssetTransfers::PostOutcome::Posted);
        } else {
            theirSerial = AssetRepairs::postRepair(*other, theirs);
        }
        // The row count before the first Save, to show that the refusal adds nothing.
        const qint64 repairs = m_db->count(kRepairs);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList{message});
        QCOMPARE(ui.lastMessage().icon, Icon::Warning);
        QCOMPARE(ui.lastMessage().title, QStringLiteral("DEFIBRILLATOR"));
        QCOMPARE(m_db->count(kRepairs), repairs);
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtReason->toPlainText(), QStringLiteral("no power"));
        QCOMPARE(shownSource(*w), source);
        // The history shows the other workstation's repair, which took the
        // serial first shown: the window shows the one a save now stores.
        if (theirSerial > 0) {
            QVERIFY(gridColumn(w->gridHist, frmAssetRepair::ColSerial).contains(QString::number(theirSerial)));
            // Their repair took the serial this window first showed, so the window now shows the
            // one after it.
            QCOMPARE(QString::number(theirSerial), openedSerial);
            QCOMPARE(w->txtSerial->text(), QString::number(theirSerial + 1));
        } else {
            QCOMPARE(w->txtSerial->text(), openedSerial);
        }
        const QString shownSerial = w->txtSerial->text();

        // The second Save posts and prints; the print preview is rejected.
        ui.onModal([](QDialog& d) { d.reject(); });
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(ui.texts().last(), QStringLiteral("Transaction Saved."));
        QCOMPARE(m_db->count(kRepairs), repairs + 1);
        const RowSet mine = db().query(QStringLiteral("SELECT Serial, DeptFrom, EmpFrom FROM tbFAAssetRepair "
                                                      "ORDER BY Serial DESC LIMIT 1"));
        // The stored repair carries the department and officer the asset has now, as given by
        // from.
        QCOMPARE(mine.text(0, QStringLiteral("DeptFrom")) + ' ' + mine.text(0, QStringLiteral("EmpFrom")), from);
        QCOMPARE(mine.text(0, QStringLiteral("Serial")), shownSerial);
        QCOMPARE(auditLines(QStringLiteral("Saved Asset Repair : %1").arg(mine.text(0, QStringLiteral("Serial")))),
                 qint64(1));
        QVERIFY(!w->isVisible());
        if (meanwhile == "two windows") {
            // Three jobs, each clerk having seen the others'; a second post
            // from the other window, which saw none of this one's, is refused.
            QCOMPARE(m_db->count(kRepairs), qint64(3));
            // Their seen state comes from before this window's post, so posting with it again
            // throws and leaves the count at three.
            QVERIFY_THROWS_EXCEPTION(AssetMovedMeanwhile, AssetRepairs::postRepair(*other, theirs));
            QCOMPARE(m_db->count(kRepairs), qint64(3));
        }
    }

    // After the commit the repair stands: a print or its audit line that
    // fails is told as itself, never as a failed save, and the window closes.
    // The print's audit line is written also when the report does not open.
    void aFailureAfterTheCommitKeepsTheRepair_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("report file missing") << "report";
        QTest::newRow("audit line fails") << "audit";
    }
    void aFailureAfterTheCommitKeepsTheRepair() {
        QFETCH(QString, failure);
        UiScript ui;
        auto w = openRepair();
        pickRepairer(ui, *w, true, QStringLiteral("9"));
        w->txtReason->setPlainText(QStringLiteral("no power"));
        // Either the report file is removed from the reports folder, or a trigger makes the
        // print's audit line fail.
        if (failure == QLatin1String("report"))
            QVERIFY(QFile::remove(runtime().gReportsPath + QStringLiteral("/AssetRepair.rpt")));
        else
            failPrintAuditLines(db());
        // Rejects the print preview should it open.
        ui.onModal([](QDialog& d) { d.reject(); });
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        // The trigger is dropped as soon as the save returns, before any check can end the test
        // early and leave it in place.
        if (failure == QLatin1String("audit")) dropFailingAudit(db());

        QCOMPARE(ui.messages().first().text, QStringLiteral("Transaction Saved."));
        // The first message tells of the save, and at least one more tells of the failure; none of
        // them is a save error.
        QVERIFY(ui.messages().size() >= 2);
        for (const auto& m : ui.messages())
            QVERIFY2(!m.text.startsWith(QStringLiteral("Error in saving")), qPrintable(m.text));
        if (failure == QLatin1String("audit"))
            QVERIFY2(ui.lastMessage().text.contains(QStringLiteral("audit trail is full")), qPrintable(ui.lastMessage().text));
        QVERIFY(!w->isVisible());
        QCOMPARE(m_db->count(kRepairs, {{QStringLiteral("Posted"), 1}}), qint64(1));
        QCOMPARE(registerValue(QStringLiteral("P-004"), QStringLiteral("isRepair")), QStringLiteral("1"));
        QCOMPARE(auditLines(QStringLiteral("Saved Asset Repair : 1")), qint64(1));
        // A missing report still gets its print audit line, while a failing audit line leaves
        // none.
        QCOMPARE(auditLines(QStringLiteral("Printed Asset Repair : 1")), qint64(failure == QLatin1String("report") ? 1 : 0));
    }

    // The history lists the asset's repairs with their dates; Reprint prints
    // the selected serial, Print History every repair of the asset.
    void historyReprintAndPrintHistory() {
        // The two P-004 repairs get serials 1 and 2 and P-002's gets 3, so the window proposes 4.
        const qint64 first = AssetRepairs::postRepair(db(), repairOf("P-004", AssetRepairs::RepairType::InHouse, "4"));
        const qint64 second = AssetRepairs::postRepair(db(), repairOf("P-004", AssetRepairs::RepairType::JobOrder, "9"));
        AssetRepairs::postRepair(db(), repairOf("P-002"));   // another asset
        UiScript ui;
        ReportOpenLog log;
        auto w = openRepair();
        QCOMPARE(gridColumn(w->gridHist, frmAssetRepair::ColSerial),
                 (QStringList{QString::number(first), QString::number(second)}));
        // Row 0 of the history grid is its header; dates show the month first and a four-digit
        // year.
        QCOMPARE(w->gridHist->CellText(0, frmAssetRepair::ColTransferDate), QStringLiteral("Transfer Date"));
        QCOMPARE(w->gridHist->CellText(1, frmAssetRepair::ColTransferDate), QStringLiteral("05/20/2024"));
        QCOMPARE(w->gridHist->CellText(1, frmAssetRepair::ColTransactionDate), QStringLiteral("05/15/2024"));
        QCOMPARE(w->gridHist->CellText(1, frmAssetRepair::ColSourceDept), QStringLiteral("NURSING SERVICE"));
        QCOMPARE(w->gridHist->CellText(1, frmAssetRepair::ColRemarks), QStringLiteral("handle with care"));
        QCOMPARE(w->txtSerial->text(), QStringLiteral("4"));

        GridDriver grid(w->gridHist);
        // Row 2 holds the second repair, and Print reprints the serial of the selected row.
        grid.moveTo(2, frmAssetRepair::ColPropNum);
        ui.onModal([](QDialog& d) { d.reject(); });
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        QCOMPARE(log.openings().size(), 1);
        // The first two values, the hospital name and address, are skipped; the asset and the
        // second serial follow.
        QCOMPARE(log.openings()[0].values.mid(2), (QVariantList{"P-004", QString::number(second)}));
        QCOMPARE(auditLines(QStringLiteral("Re-printed Asset Repair : ") + QString::number(second)), qint64(1));

        QString pdf;
        ui.onModal([&](QDialog& d) {
            const QString file = m_dir.filePath(QStringLiteral("history.pdf"));
            runtime().gReport->writePdf(file);
            pdf = reporttest::pdfText(file);
            d.reject();
        });
        QTest::mouseClick(w->cmdPrintHistory, Qt::LeftButton);
        // The history print gets the asset but no serial. It lists both of P-004's repairs, with
        // the department and vendor names, and nothing of P-002.
        QCOMPARE(log.openings().last().values, (QVariantList{"MERCY GENERAL HOSPITAL", "1 Hospital Road", "P-004"}));
        QVERIFY2(pdf.contains(QStringLiteral("ASSET REPAIR HISTORY")) && pdf.contains(QStringLiteral("05/20/2024")),
                 qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("LABORATORY")) && pdf.contains(QStringLiteral("Pioneer Biomedical")),
                 qPrintable(pdf));
        QVERIFY2(!pdf.contains(QStringLiteral("P-002")), qPrintable(pdf));
        QCOMPARE(auditLines(QStringLiteral("Printed Asset Repair History : Prop# P-004")), qint64(1));
    }

    void withoutCanRepairTheEntryIsDisabled() {
        UiScript ui;
        auto w = openRepair(false);
        // Without the right, the entry frame and Save are disabled, but Print History stays
        // available.
        QVERIFY(!w->FraRepairDetailsEntry->isEnabled());
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(w->cmdPrintHistory->isEnabled());
    }

    void opensFromTheFixedAssetListBySetting7() {
        // The list's repair button shows only with this setting on and right 4 granted.
        runtime().gShowAssetRepair = true;
        m_db->grantRights(runtime().gEmployeeCode, {QStringLiteral("4")});   // the list's right
        UiScript ui;
        QString caption, source;
        bool entry = false;
        ui.onModal([&](QDialog& d) {
            auto* r = qobject_cast<frmAssetRepair*>(&d);
            QVERIFY(r);
            caption = r->windowTitle();
            source = r->txtSourceDepartmentID->text() + u'/' + r->txtSourceEmpID->text() + u'/' + r->lblPropNum->text();
            entry = r->FraRepairDetailsEntry->isEnabled();
            d.reject();
        });
        frmAssetManager list;
        list.show();
        QVERIFY(list.button(5)->isVisible());
        list.txtItemCode->setText(QStringLiteral("P-004"));
        // The list is filtered to P-004, the first row is selected, and button 5 opens the repair
        // window modally; the handler reads the window before rejecting it.
        list.button(1)->trigger();
        list.gridDepartment->setCurrentIndex(list.model()->index(0, 1));
        list.button(5)->trigger();
        QCOMPARE(caption, QStringLiteral("DEFIBRILLATOR"));
        // The window takes the source department, officer and asset from the selected row, and
        // opens with the entry enabled.
        QCOMPARE(source, QStringLiteral("3/1003/P-004"));
        QVERIFY(entry);
    }

    // ---- Request window -----------------------------------------------------------

    // The requests-only window opens the new-request mode: the user's
    // department, a serial, today. Post without an asset stores nothing and
    // removes nothing, not even a row another workstation stored under the
    // serial shown.
    void requestsOnlyWindowOpensANewRequest() {
        UiScript ui;
        QString header, department, serialShown;
        QStringList texts;
        ui.onModal([&](QDialog& d) {
            auto* r = qobject_cast<frmAssetRepairRequest*>(&d);
            QVERIFY(r);
            header = r->Label4->text();
            department = r->lblPropNum->text();
            serialShown = r->txtSerial->text();
            QCOMPARE(r->windowTitle(), QStringLiteral("Asset Repair Request Entry"));
            QCOMPARE(r->dtTransferDate->date(), kToday);
            QVERIFY(r->cmdNew->isEnabled() && r->cmdSave->isEnabled());
            // Inside the open window, another connection saves a request and takes serial 1, the
            // serial the window shows.
            AssetRepairs::saveRequest(db(), requestOf("P-002", "2", "1002", QStringLiteral("first")));
            // Save with no asset shows no message and stores nothing.
            QTest::mouseClick(r->cmdSave, Qt::LeftButton);
            texts = UiScript::active()->texts();
            // The window now shows serial 2, the next free one.
            QCOMPARE(r->txtSerial->text(), QStringLiteral("2"));
            d.reject();
        });
        // The requests menu opens the request window modally, and the handler above runs while
        // trigger() waits.
        auto* requests = new mfrmRequestsForm;
        QVERIFY(requests->mnuRepReq->isEnabled());
        requests->mnuRepReq->trigger();
        requests->close();
        QCOMPARE(header, QStringLiteral("Asset Repair Request - 1"));
        QCOMPARE(department, QStringLiteral("ADMINISTRATION"));
        QCOMPARE(serialShown, QStringLiteral("1"));
        QVERIFY(texts.isEmpty());
        const RowSet stored = db().query(QStringLiteral("SELECT Serial, PropNum, Remarks FROM tbFAAssetRepair"));
        // Only the other connection's request is stored; the window's Save removed nothing under
        // serial 1.
        QCOMPARE(column(stored, QStringLiteral("Serial")), QStringList{"1"});
        QCOMPARE(column(stored, QStringLiteral("Remarks")), QStringList{"first"});
    }

    // A user with first right code "F" and second not "S" picks among the
    // assets in their charge and lists their own requests; everyone else
    // picks among all active assets and lists their department's requests,
    // also after the entry resets. A cancelled request leaves the list.
    void requestsByEmployeeOrDepartment_data() {
        // The columns are the two right codes, the asset already listed, the asset to pick, and
        // the assets the pick list must offer.
        QTest::addColumn<QString>("right1");
        QTest::addColumn<QString>("right2");
        QTest::addColumn<QString>("listedBefore");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QStringList>("offered");
        const QStringList all{"P-001", "P-002", "P-004", "P-005", "R-008", "P-O'BRIEN", "P-010"};
        // With F alone, only P-006 is offered and the list shows the user's own request for P-004.
        // Otherwise all active assets are offered and the list shows the department's request for
        // P-001.
        QTest::newRow("F: the user's own") << "F" << "" << "P-004" << "P-006" << QStringList{"P-006"};
        QTest::newRow("F and S: the department's") << "F" << "S" << "P-001" << "P-001" << all;
        QTest::newRow("other: the department's") << "A" << "" << "P-001" << "P-001" << all;
    }
    void requestsByEmployeeOrDepartment() {
        QFETCH(QString, right1);
        QFETCH(QString, right2);
        QFETCH(QString, listedBefore);
        QFETCH(QString, asset);
        QFETCH(QStringList, offered);
        runtime().gRightCode1 = right1;
        runtime().gRightCode2 = right2;
        // Already there: a request of the user's own and one of the user's department (1).
        AssetRepairs::saveRequest(db(), requestOf("P-004", "3", "1003"));
        AssetRepairs::saveRequest(db(), requestOf("P-001", "1", "1001"));
        UiScript ui;
        frmAssetRepairRequest w;
        w.setProperty("Trans", QStringLiteral("NEW"));
        w.show();
        QCOMPARE(gridColumn(w.gridHist, frmAssetRepairRequest::ColPropNum), QStringList{listedBefore});

        QStringList listed;
        // The pick driver records every value offered and then picks asset.
        ui.onModal(pick_driver::act({.value = asset, .listed = &listed}));
        QTest::mouseClick(w.cmdNew, Qt::LeftButton);
        // Compared as sets, so the order of the pick list does not matter.
        QCOMPARE(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(offered.begin(), offered.end()));
        QCOMPARE(w.txtPropNum->text(), asset);
        QVERIFY(!w.txtItemIDDesc->text().isEmpty());
        // The officer and department fields are filled from the chosen asset's register record.
        QCOMPARE(w.txtEmpID->text(), registerValue(asset, QStringLiteral("EmpID")));
        QCOMPARE(w.txtDeptID->text(), registerValue(asset, QStringLiteral("DeptID")));
        QTest::keyClicks(w.txtRemarks, QStringLiteral("x' OR '1'='1"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // The new request is serial 3; the window moves on to 4 and clears the entry.
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Asset Repair Request Posted!"));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Asset Repair Request Entry"));
        QCOMPARE(w.txtSerial->text(), QStringLiteral("4"));
        QVERIFY(w.txtPropNum->text().isEmpty() && w.txtDeptID->text().isEmpty());
        // The remark is stored as typed, quotes and all.
        QCOMPARE(db().scalar(QStringLiteral("SELECT Remarks FROM tbFAAssetRepair WHERE Serial = 3")).toString(),
                 QStringLiteral("x' OR '1'='1"));
        QCOMPARE(gridColumn(w.gridHist, frmAssetRepairRequest::ColPropNum), (QStringList{listedBefore, asset}));
        // Reset and then Refresh rebuild the list by the same rule used at opening.
        QTest::mouseClick(w.cmdReset, Qt::LeftButton);
        QTest::mouseClick(w.cmdRefresh, Qt::LeftButton);
        QCOMPARE(gridColumn(w.gridHist, frmAssetRepairRequest::ColPropNum), (QStringList{listedBefore, asset}));

        const QString item = w.gridHist->CellText(2, frmAssetRepairRequest::ColItem);
        GridDriver grid(w.gridHist);
        grid.moveTo(2, frmAssetRepairRequest::ColPropNum);
        // The first cancel is declined at its question and changes nothing; the second is
        // confirmed.
        ui.answer(Answer::No);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QCOMPARE(m_db->count(kRepairs, {{QStringLiteral("Cancelled"), 1}}), qint64(0));
        ui.answer(Answer::Yes);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        // The question names the asset and the item read from the grid before the cancel.
        QCOMPARE(ui.messages()[ui.messages().size() - 2].text,
                 QStringLiteral("Are you sure you want to Cancel Repair Request of Property #: ") + asset +
                     QStringLiteral(" - ") + item + QStringLiteral("?"));
        QCOMPARE(ui.lastMessage().text, QStringLiteral("Asset Repair Request Cancelled!"));
        QCOMPARE(ui.lastMessage().icon, Icon::Critical);
        QCOMPARE(gridColumn(w.gridHist, frmAssetRepairRequest::ColPropNum), QStringList{listedBefore});
        QCOMPARE(m_db->count(kRepairs, {{QStringLiteral("Cancelled"), 1}, {QStringLiteral("Serial"), 3}}), qint64(1));
        QCOMPARE(m_db->count(QStringLiteral("tbFaUserLogs")), qint64(0));   // requests write no audit line
    }

    // The load mode: a stored request is edited in place and the window
    // closes; without a stored request nothing can be posted.
    void theLoadMode() {
        // The only stored row, serial 1, is the request to load.
        const qint64 serial = AssetRepairs::saveRequest(db(), requestOf("P-004", "3", "1003")).serial;
        UiScript ui;
        {
            frmAssetRepairRequest w;
            w.setProperty("Trans", QStringLiteral("LOAD"));
            w.setProperty("Serial", QString::number(serial));
            w.show();
            QCOMPARE(w.txtPropNum->text(), QStringLiteral("P-004"));
            QCOMPARE(w.txtEmpIDDesc->text(), QStringLiteral("Castillo, Ramon Dizon"));
            // In load mode New and Reset are off; Save edits the loaded request and closes the
            // window.
            QVERIFY(!w.cmdNew->isEnabled() && !w.cmdReset->isEnabled() && w.cmdSave->isEnabled());
            w.txtRemarks->setPlainText(QStringLiteral("still broken"));
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        }
        // Still one row, because the edit was made in place.
        QCOMPARE(m_db->count(kRepairs), qint64(1));
        QCOMPARE(db().scalar(QStringLiteral("SELECT Remarks FROM tbFAAssetRepair")).toString(), QStringLiteral("still broken"));

        frmAssetRepairRequest none;
        none.setProperty("Trans", QStringLiteral("LOAD"));
        // An unknown serial loads nothing and leaves both Save and New off, so nothing can be
        // posted.
        none.setProperty("Serial", QStringLiteral("7"));
        none.show();
        QVERIFY(none.txtSerial->text().isEmpty());
        QVERIFY(!none.cmdSave->isEnabled() && !none.cmdNew->isEnabled());
    }
};

QTEST_MAIN(TestRepairs)
#include "tst_repairs.moc"
