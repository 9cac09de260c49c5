// The receiving list's Post, Cancel and Print on the marked report, with
// the posted check and its unpost offer, as the user meets them.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

#include "GridDriver.h"
#include "PostingFixture.h"
#include "TestDatabase.h"
#include "platform/db/FailureTexts.h"
#include "acknowledgement/InventoryReceipts.h"
#include "core/RuntimeState.h"
#include "core/mod_Report.h"
#include "platform/reporting/Report.h"
#include "platform/ui/Ui.h"
#include "receiving/frmCAHeader.h"
#include "stock/PurchaseReturns.h"

using namespace fa;
using namespace fa::ui;

namespace {

// The list showing `number` (open reports, or the posted and cancelled ones
// of 2024), its row marked.
frmCAHeader* listMarking(const QString& number) {
    auto* w = new frmCAHeader;
    w->show();
    for (const char* mode : {"1", "3", "2"}) {
        w->Initialize_Grid();
        w->Load_CAHeader(QString::fromLatin1(mode), QStringLiteral("01/01/2024"), QStringLiteral("12/31/2024"), {}, {});
        for (int r = 1; r < w->gridCA->gridRows(); ++r)
            if (w->gridCA->cellText(r, 1) == number) {
                GridDriver(w->gridCA).moveTo(r, 1);
                return w;
            }
    }
    return w;
}

QStringList texts(const UiScript& ui) {
    QStringList out;
    for (const Message& m : ui.messages()) out << m.text;
    return out;
}

qint64 auditLines(TestDatabase& t, const QString& remark) { return t.count("tbFaUserLogs", {{"Remarks", remark}}); }

const QString kPostNotice = QStringLiteral("Once CA is posted, items will be saved in Fixed Asset master file.");
const QString kCancelNotice = QStringLiteral("Once CA is cancelled, you can no longer process it.");

}  // namespace

class TestReceivingActions : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    void cleanup() {
        QList<QPointer<QWidget>> lists;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmCAHeader*>(w)) lists << w;
        for (const QPointer<QWidget>& w : lists) delete w.data();
    }

    // Post from the list: the notice, the question, the report's units,
    // the closing message and the audit line; No changes nothing.
    void postFromTheList() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        runtime().gServerDateTime = QStringLiteral("05/02/2024 09:30:00");
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-1", {{.quantity = 3, .poSequence = "L1"}, {.item = "P-FB", .quantity = 2}});
        {
            UiScript ui;
            ui.answer(Answer::No);
            QPointer<frmCAHeader> w = listMarking("RR-1");
            w->ExecuteAction(3);
            QCOMPARE(texts(ui), QStringList({kPostNotice, "Do you want to post CA #: RR-1 ?"}));
            QCOMPARE(postfixture::units(t.db(), "RR-1"), 0);
            QCOMPARE(auditLines(t, "Posted Certification of Acceptance Report : RR-1"), 0);
            delete w;
        }
        UiScript ui;
        ui.answer(Answer::Yes);
        QPointer<frmCAHeader> w = listMarking("RR-1");
        w->ExecuteAction(3);
        QCOMPARE(texts(ui), QStringList({kPostNotice, "Do you want to post CA #: RR-1 ?",
                                         "The item(s) has been saved in the Fixed Asset Master file."}));
        QCOMPARE(postfixture::units(t.db(), "RR-1"), 5);
        QCOMPARE(postfixture::status(t.db(), "RR-1"), QStringLiteral("3"));
        QCOMPARE(t.count("tbFAAssetManager", {{"TransDate", "2024-05-02 09:30:00"}}), 5);
        QCOMPARE(auditLines(t, "Posted Certification of Acceptance Report : RR-1"), 1);
        // The list shows its default content: the posted report is gone.
        QCOMPARE(w->gridCA->cellText(1, 1), QString());
    }

    // A failing unit: its own message, then the EDP notice, once per unit.
    void postWithAMissingItem() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-2", {{.item = "NOPE", .quantity = 1}, {.quantity = 1}});
        UiScript ui;
        ui.answer(Answer::Yes);
        QPointer<frmCAHeader> w = listMarking("RR-2");
        w->ExecuteAction(3);
        QCOMPARE(texts(ui), QStringList({kPostNotice, "Do you want to post CA #: RR-2 ?",
                                         "Account code not found.Item:NOPE", "Please contact EDP for assistance."}));
        QCOMPARE(ui.messages().at(3).title, QStringLiteral("RECEIVING REPORT"));
        QCOMPARE(postfixture::units(t.db(), "RR-2"), 1);
        QCOMPARE(postfixture::status(t.db(), "RR-2"), QStringLiteral("1"));
        QCOMPARE(auditLines(t, "Posted Certification of Acceptance Report : RR-2"), 1);
    }

    // A report an older version left holding a line whose repair another
    // report's post received: the post says which report received it and
    // what can be done and stores nothing; the post the user said Yes to
    // writes its audit line.
    void postOfALineReceivedOnAnotherReport() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addAnOlderPostOfTwoJobs(t.db());
        UiScript ui;
        ui.answer(Answer::Yes);
        QPointer<frmCAHeader> w = listMarking("RR-000004");
        w->ExecuteAction(3);
        QCOMPARE(texts(ui), QStringList({kPostNotice, "Do you want to post CA #: RR-000004 ?",
                                         "Repair 25 of job order 000014 was received on receiving report RR-000003. "
                                         "Take its line off this report, or cancel this report."}));
        QCOMPARE(ui.lastMessage().title, QStringLiteral("Message"));
        QCOMPARE(postfixture::status(t.db(), "RR-000004"), QStringLiteral("1"));
        QCOMPARE(t.count("tbFAAssetRepair", {{"Serial", 26}, {"Post_RR", 0}}), 1);
        QCOMPARE(auditLines(t, "Posted Certification of Acceptance Report : RR-000004"), 1);
        delete w;
    }

    // Post, cancel and the posted check on reports in every state. The
    // marker is checked first; the posted check offers the unpost while no
    // unit is acknowledged, wherever an acknowledged one stands.
    void cancelAndUnpost_data() {
        QTest::addColumn<int>("action");                 // 1 edit, 3 post, 4 cancel
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("lineType");
        QTest::addColumn<QString>("acknowledged");       // per unit: "00" two waiting, "01" second acknowledged
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("finalStatus");
        QTest::addColumn<int>("unitsLeft");
        const QString ask = QStringLiteral("Do you want to cancel CA #: RR-C ?");
        const QString unpost = QStringLiteral("Do you want to unpost CA?");
        const QString cancelled = QStringLiteral("The CA has been cancelled.");
        QTest::newRow("cancel, No") << 4 << "1" << "1" << "" << QList<Answer>{Answer::No}
                                    << QStringList{kCancelNotice, ask} << "1" << 0;
        QTest::newRow("cancel, Yes") << 4 << "1" << "1" << "" << QList<Answer>{Answer::Yes}
                                     << QStringList{kCancelNotice, ask, cancelled} << "2" << 0;
        QTest::newRow("cancel a report partly posted") << 4 << "1" << "1" << "00" << QList<Answer>{Answer::Yes}
                                                       << QStringList{kCancelNotice, ask, receiving::kUnitsBooked}
                                                       << "1" << 2;
        QTest::newRow("edit a report partly posted") << 1 << "1" << "1" << "00" << QList<Answer>{}
                                                     << QStringList{receiving::kUnitsBooked} << "1" << 2;
        QTest::newRow("cancel a cancelled one") << 4 << "2" << "1" << "" << QList<Answer>{}
                                                << QStringList{kCancelNotice} << "2" << 0;
        QTest::newRow("posted, unpost No") << 4 << "3" << "1" << "00" << QList<Answer>{Answer::No}
                                           << QStringList{kCancelNotice, unpost} << "3" << 2;
        QTest::newRow("posted, unpost Yes, cancel Yes")
            << 4 << "3" << "1" << "00" << QList<Answer>{Answer::Yes, Answer::Yes}
            << QStringList{kCancelNotice, unpost, ask, cancelled} << "2" << 0;
        QTest::newRow("posted, unpost Yes, cancel No")
            << 4 << "3" << "1" << "00" << QList<Answer>{Answer::Yes, Answer::No}
            << QStringList{kCancelNotice, unpost, ask} << "1" << 0;
        QTest::newRow("second unit acknowledged") << 4 << "3" << "1" << "01" << QList<Answer>{}
                                                  << QStringList{kCancelNotice} << "3" << 2;
        QTest::newRow("posted, units gone") << 4 << "3" << "1" << "" << QList<Answer>{Answer::Yes}
                                            << QStringList{kCancelNotice, "Already Unposted, re-Opening Editing Form",
                                                           ask, cancelled}
                                            << "2" << 0;
        QTest::newRow("posted spare parts") << 4 << "3" << "2" << "" << QList<Answer>{} << QStringList{kCancelNotice}
                                            << "3" << 0;
        QTest::newRow("post an acknowledged one")
            << 3 << "3" << "1" << "10" << QList<Answer>{}
            << QStringList{kPostNotice, "You can no longer post this CA because it was already posted."} << "3" << 2;
        QTest::newRow("post after unpost")
            << 3 << "3" << "1" << "00" << QList<Answer>{Answer::Yes, Answer::Yes}
            << QStringList{kPostNotice, unpost, "Do you want to post CA #: RR-C ?",
                           "The item(s) has been saved in the Fixed Asset Master file."}
            << "3" << 2;
    }
    void cancelAndUnpost() {
        QFETCH(int, action);
        QFETCH(QString, status);
        QFETCH(QString, lineType);
        QFETCH(QString, acknowledged);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, messages);
        QFETCH(QString, finalStatus);
        QFETCH(int, unitsLeft);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-C", {{.type = lineType, .item = lineType == "2" ? "P-SP" : "P-FA",
                                                 .quantity = 2, .poSequence = "L1"}},
                               status);
        for (int i = 0; i < acknowledged.size(); ++i)
            t->exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, ItemID, Quantity, Posted, PropNum) "
                    "VALUES (:r, 'RR-C', 'L1', 'P-FA', 1, :p, :tag)",
                    {{":r", 600 + i}, {":p", acknowledged[i] == '1' ? 1 : 0}, {":tag", QStringLiteral("T-%1").arg(i)}});
        // A purchase return of the report and its register row stay as they are.
        rcvfixture::addReturn(t.db(), "RT-1", "RR-C", "1");
        t->exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, TransType, Quantity) VALUES (900, 'RR-C', 'RET', 1)");

        UiScript ui;
        for (Answer a : answers) ui.answer(a);
        QPointer<frmCAHeader> w = listMarking("RR-C");
        w->ExecuteAction(action);
        QCOMPARE(texts(ui), messages);
        QCOMPARE(postfixture::status(t.db(), "RR-C"), finalStatus);
        QCOMPARE(postfixture::units(t.db(), "RR-C"), unitsLeft);
        QCOMPARE(t.count("tbFAAssetManager", {{"TransType", "RET"}}), 1);
        QCOMPARE(t->scalar("SELECT CAStatus FROM tbFACAHeader WHERE RTNum = 'RT-1'").toString(), QStringLiteral("1"));
        const bool cancelledNow = finalStatus == "2" && status != "2";
        QCOMPARE(auditLines(t, "Cancelled Certification of Acceptance Report : RR-C"), cancelledNow ? 1 : 0);
    }

    // Without a marked row nothing is looked at: an unmarked posted report
    // is not unposted.
    void unmarkedRowIsNotTouched() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-U", {{.quantity = 1}}, "3");
        t->exec("INSERT INTO tbFAAssetManager (RecordNumber, CANum, ItemID, Quantity) VALUES (1, 'RR-U', 'P-FA', 1)");
        UiScript ui;
        ui.answer(Answer::Yes).answer(Answer::Yes);
        QPointer<frmCAHeader> w = listMarking("RR-U");
        w->ClearRowMarker();
        w->ExecuteAction(4);
        w->ExecuteAction(3);
        QCOMPARE(texts(ui), QStringList({kCancelNotice, "No CA to cancel.", kPostNotice, "No CA to post."}));
        QCOMPARE(postfixture::status(t.db(), "RR-U"), QStringLiteral("3"));
        QCOMPARE(postfixture::units(t.db(), "RR-U"), 1);
        QCOMPARE(ui.unanswered(), 0);
    }

    // Another workstation cancels the report after the list showed it open:
    // post and cancel change nothing, the stored status answers.
    void statusChangedElsewhere_data() {
        QTest::addColumn<int>("action");
        QTest::newRow("post") << 3;
        QTest::newRow("cancel") << 4;
    }
    void statusChangedElsewhere() {
        QFETCH(int, action);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-E", {{.quantity = 2}});
        QPointer<frmCAHeader> w = listMarking("RR-E");
        std::unique_ptr<Database> other = t.openAnother();
        other->exec("UPDATE tbFACAHeader SET CAStatus = '2' WHERE CANum = 'RR-E'");
        UiScript ui;
        ui.answer(Answer::Yes);
        w->ExecuteAction(action);
        QCOMPARE(texts(ui).last(), kCancelNotice);
        QCOMPARE(postfixture::status(t.db(), "RR-E"), QStringLiteral("2"));
        QCOMPARE(postfixture::units(t.db(), "RR-E"), 0);
        // A post the user said Yes to leaves its audit line whatever stopped
        // it; a cancel leaves one only for a report it cancelled.
        QCOMPARE(t.count("tbFaUserLogs", {{"Remarks", action == 3 ? "Posted Certification of Acceptance Report : RR-E"
                                                                 : "Cancelled Certification of Acceptance Report : RR-E"}}),
                 action == 3 ? 1 : 0);
    }

    // Cancelling a job order clears the repair link of every line's asset:
    // the link a hand-entered job order's save made while the assets are
    // still under repair, which no post has received yet.
    void cancelTwoLineJobOrder() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        for (int i = 1; i <= 3; ++i) {
            t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted, PO, Post_PO, RR, Post_RR) "
                    "VALUES (:s, :p, '1', 1, 'JO-1', 1, :rr, 1)",
                    {{":s", 70 + i}, {":p", QStringLiteral("JP-%1").arg(i)}, {":rr", i < 3 ? "RR-J" : "RR-OTHER"}});
            t->exec("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Quantity, Posted, isRepair) "
                    "VALUES (:r, :p, 'P-FA', 1, 1, 1)",
                    {{":r", 870 + i}, {":p", QStringLiteral("JP-%1").arg(i)}});
        }
        postfixture::addReport(t.db(), "RR-J", {{.type = "3", .propNum = "JP-1"}, {.type = "3", .propNum = "JP-2"}},
                               "1", "JO-1");
        UiScript ui;
        ui.answer(Answer::Yes);
        QPointer<frmCAHeader> w = listMarking("RR-J");
        w->ExecuteAction(4);
        QCOMPARE(postfixture::status(t.db(), "RR-J"), QStringLiteral("2"));
        QCOMPARE(t.count("tbFAAssetRepair", {{"RR", ""}, {"PO", ""}, {"Post_RR", 0}}), 2);
        QCOMPARE(t.count("tbFAAssetRepair", {{"RR", "RR-OTHER"}, {"PO", "JO-1"}}), 1);
    }

    // Cancel on a posted report with a unit and a repair job it received:
    // the unpost and the cancel go together, and the asset goes back under
    // repair with its job released; when it was repaired again since, it
    // stays under that repair and the job received stays closed.
    // A posted report of the job-order line alone has no unit to unpost: it
    // counts as unposted, and the cancel goes on after the notice.
    void cancelAPostedReportWithARepair_data() {
        QTest::addColumn<bool>("withUnit");
        QTest::addColumn<bool>("repairedAgain");
        QTest::addColumn<QStringList>("messages");
        const QString cancelled = QStringLiteral("The CA has been cancelled.");
        const QStringList unposted{kCancelNotice, "Do you want to unpost CA?", "Do you want to cancel CA #: RR-K ?",
                                   cancelled};
        const QStringList alone{kCancelNotice, "Already Unposted, re-Opening Editing Form",
                                "Do you want to cancel CA #: RR-K ?", cancelled};
        QTest::newRow("nothing moved") << true << false << unposted;
        QTest::newRow("repaired again") << true << true << unposted;
        QTest::newRow("job order alone") << false << false << alone;
        QTest::newRow("job order alone, repaired again") << false << true << alone;
    }
    void cancelAPostedReportWithARepair() {
        QFETCH(bool, withUnit);
        QFETCH(bool, repairedAgain);
        QFETCH(QStringList, messages);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addRepairJob(t.db(), "JP-1", 71);
        QVector<postfixture::Line> lines{{.type = "3", .propNum = "JP-1"}};
        if (withUnit) lines.prepend({.quantity = 1, .poSequence = "L1"});
        postfixture::addReport(t.db(), "RR-K", lines);
        QCOMPARE(postfixture::post(t.db(), "RR-K").kind, receiving::PostOutcome::Complete);
        if (repairedAgain) {
            t->exec("INSERT INTO tbFAAssetRepair (Serial, PropNum, RepairType, Posted) VALUES (90, 'JP-1', '0', 1)");
            t->exec("UPDATE tbFAAssetManager SET isRepair = 1 WHERE PropNum = 'JP-1'");
        }
        UiScript ui;
        ui.answer(Answer::Yes).answer(Answer::Yes);
        QPointer<frmCAHeader> w = listMarking("RR-K");
        w->ExecuteAction(4);
        QCOMPARE(texts(ui), messages);
        QCOMPARE(postfixture::status(t.db(), "RR-K"), QStringLiteral("2"));
        QCOMPARE(postfixture::units(t.db(), "RR-K"), 0);
        QCOMPARE(t.count("tbFAAssetRepair", {{"Serial", 71}, {"RR", ""}, {"PO", ""}, {"Post_RR", 0}}), repairedAgain ? 0 : 1);
        QCOMPARE(t.count("tbFAAssetRepair", {{"Serial", 71}, {"RR", "RR-K"}, {"PO", "PO-9"}, {"Post_RR", 1}}),
                 repairedAgain ? 1 : 0);
        QCOMPARE(t.count("tbFAAssetRepair", {{"Serial", 90}, {"Posted", 1}}), repairedAgain ? 1 : 0);
        QCOMPARE(t.count("tbFAAssetManager", {{"PropNum", "JP-1"}, {"isRepair", 1}}), 1);
        QCOMPARE(auditLines(t, "Cancelled Certification of Acceptance Report : RR-K"), 1);
    }

    // A posted report whose units wait for acknowledgement but whose spare
    // parts are on the stock card, or one of whose units a posted purchase
    // return sent back, cannot be unposted: no question is asked, and the
    // action is refused with one message, as for a posted report; the cancel,
    // which has no refusal of its own, tells why and what to do instead.
    // Nothing changes.
    void postedWithSparePartsOnTheStockCard_data() {
        QTest::addColumn<bool>("returned");   // the units' report with a posted return
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("messages");
        const QString postPosted = QStringLiteral("You can no longer post this CA because it was already posted.");
        QTest::newRow("edit") << false << 1 << QStringList{receiving::kEditPosted};
        QTest::newRow("post") << false << 3 << QStringList{kPostNotice, postPosted};
        QTest::newRow("cancel") << false << 4 << QStringList{kCancelNotice, receiving::kStockPosted};
        QTest::newRow("returned: edit") << true << 1 << QStringList{receiving::kEditPosted};
        QTest::newRow("returned: post") << true << 3 << QStringList{kPostNotice, postPosted};
        QTest::newRow("returned: cancel") << true << 4 << QStringList{kCancelNotice, receiving::kReturnPosted.arg(1)};
    }
    void postedWithSparePartsOnTheStockCard() {
        QFETCH(bool, returned);
        QFETCH(int, action);
        QFETCH(QStringList, messages);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        const char* report = returned ? "RR-F" : "RR-S";
        if (returned)
            postfixture::addReport(t.db(), report, {{.quantity = 2, .poSequence = "L1"}});
        else
            postfixture::addReport(t.db(), report, {{.type = "2", .item = "P-SP", .quantity = 3},
                                                    {.item = "P-FA", .quantity = 1, .poSequence = "L1"}});
        QCOMPARE(postfixture::post(t.db(), report).kind, receiving::PostOutcome::Complete);
        if (returned) {
            purchase_returns::Entry back;
            back.supplierId = QStringLiteral("SUP1");
            back.invoice = QStringLiteral("INV-7");
            back.lines = {{"RR-F", "P-FA", "2.00", "100.00", "1", ""}};
            QCOMPARE(purchase_returns::save(t.db(), back).number, QStringLiteral("1"));
            QCOMPARE(purchase_returns::post(t.db(), QStringLiteral("1")).kind, purchase_returns::ActionOutcome::Done);
        }
        UiScript ui;
        ui.answer(Answer::Yes);
        QPointer<frmCAHeader> w = listMarking(report);
        w->ExecuteAction(action);
        QCOMPARE(texts(ui), messages);
        QCOMPARE(ui.pending(), 1);   // no question was asked
        QCOMPARE(postfixture::status(t.db(), report), QStringLiteral("3"));
        QCOMPARE(postfixture::units(t.db(), report), returned ? 2 : 1);
        if (returned)
            QCOMPARE(postfixture::onHand(t.db(), "P-FA"), QStringLiteral("-1"));
        else
            QCOMPARE(postfixture::onHand(t.db(), "P-SP"), QStringLiteral("3"));
    }

    // Another workstation holds the register: the post stops after one lock
    // wait with one message that says what to do, and the audit line records
    // the post. (SQLite holds the whole database, so there the post's first
    // read of the report waits already, and nothing was begun.)
    void aHeldRegisterStopsThePostWithOneMessage() {
        const bool server = TestDatabase::backend() == Backend::PostgreSQL;
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), "RR-W", {{.quantity = 3, .poSequence = "L1"}});
        t->exec(server ? "SET lock_timeout TO '1s'" : "PRAGMA busy_timeout = 1000");
        QPointer<frmCAHeader> w = listMarking("RR-W");
        std::unique_ptr<Database> other = t.openAnother();
        other->begin();
        other->lockForUpdate("tbFAAssetManager");
        UiScript ui;
        ui.answer(Answer::Yes);
        w->ExecuteAction(3);
        other->rollback();
        const QStringList shown = texts(ui);
        QCOMPARE(shown.size(), 3);
        QVERIFY2(shown[2].startsWith(kLockWaitText), qPrintable(shown[2]));
        QCOMPARE(ui.messages()[2].icon, Icon::Critical);
        QCOMPARE(postfixture::units(t.db(), "RR-W"), 0);
        QCOMPARE(postfixture::status(t.db(), "RR-W"), QStringLiteral("1"));
        if (server) {
            QCOMPARE(shown[2], lockWaitFailureText() + QStringLiteral("\r\n\r\n") + inventory_receipts::kPostStopped);
            QCOMPARE(auditLines(t, "Posted Certification of Acceptance Report : RR-W"), 1);
        }
    }

    // A post held up by another connection's lock on a table it reads (on
    // PostgreSQL a read waits for such a lock) while another workstation
    // cancels or edits the report: the post stores nothing of what the
    // report no longer says, tells why it stopped, and records the post.
    void aPostHeldUpWhileAnotherWorkstationChangesTheReport_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("edit") << "edit";
    }
    void aPostHeldUpWhileAnotherWorkstationChangesTheReport() {
        QFETCH(QString, change);
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("a lock that holds readers up: PostgreSQL");
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        t->exec("UPDATE tbFAMaster SET OnHand = 30 WHERE ItemCode = 'P-SP'");
        postfixture::addReport(t.db(), "RR-H", {{.item = "P-FA", .quantity = 2, .poSequence = "L1"},
                                                {.type = "2", .item = "P-SP", .quantity = 10}});
        QPointer<frmCAHeader> w = listMarking("RR-H");
        std::atomic<bool> holding = false, changed = false;
        std::thread other([&] {
            std::unique_ptr<Database> holder = t.openAnother();
            std::unique_ptr<Database> workstation = t.openAnother();
            holder->begin();
            holder->exec("LOCK TABLE tbFABuildPropTag IN ACCESS EXCLUSIVE MODE");
            holding = true;
            // Until the post waits for the tag template.
            QDeadlineTimer deadline(20000);
            while (!deadline.hasExpired() &&
                   workstation->scalar("SELECT COUNT(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                                       "WHERE NOT l.granted AND c.relname = 'tbfabuildproptag' AND l.database = "
                                       "(SELECT oid FROM pg_database WHERE datname = current_database())")
                           .toInt() == 0)
                QThread::msleep(20);
            if (change == "cancel")
                changed = receiving::cancelReport(*workstation, "RR-H").kind == receiving::StatusOutcome::Done;
            else
                changed = postfixture::edit(*workstation, "RR-H", {{.item = "P-FA", .quantity = 2, .poSequence = "L1"},
                                                                   {.type = "2", .item = "P-SP", .quantity = 2}})
                              .kind == receiving::SaveOutcome::Saved;
            holder->rollback();
        });
        while (!holding) QThread::msleep(10);
        UiScript ui;
        ui.answer(Answer::Yes);
        w->ExecuteAction(3);
        other.join();
        QVERIFY(changed);
        QCOMPARE(texts(ui), QStringList({kPostNotice, "Do you want to post CA #: RR-H ?",
                                         change == "cancel" ? receiving::kPostStoppedCancelled
                                                            : receiving::kPostStoppedChanged}));
        QCOMPARE(postfixture::status(t.db(), "RR-H"), QString(change == "cancel" ? "2" : "1"));
        QCOMPARE(postfixture::units(t.db(), "RR-H"), 0);
        QCOMPARE(t.count("tbFAStockCard", {{"CANum", "RR-H"}}), 0);
        QCOMPARE(postfixture::onHand(t.db(), "P-SP"), QStringLiteral("30"));
        QCOMPARE(auditLines(t, "Posted Certification of Acceptance Report : RR-H"), 1);
    }

    // Print: CA.rpt with its six values to PDF; the audit line also when the
    // report does not open; setting 30 takes the external path; no marked row:
    // "No CA to print.".
    void print() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        RuntimeState& r = runtime();
        r.gReportsPath = QStringLiteral(FA_REPORTS_DIR);
        r.gCompanyName = QStringLiteral("Larkfield General Hospital");
        r.gHospAddress = QStringLiteral("1 Hospital Road");
        r.gValidatingOfficerName = QStringLiteral("ANA VALIDA");
        r.gReceivingOfficerName = QStringLiteral("BEN RECEIVER");
        postfixture::addItems(t.db());
        t->exec("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES ('SUP1', 'ACME MEDICAL', '1')");
        postfixture::addReport(t.db(), "RR-P", {{.quantity = 3, .unitCost = "1500"}, {.item = "P-FB", .quantity = 1}});
        t->exec("UPDATE tbFACAHeader SET NetCost = 4600 WHERE CANum = 'RR-P'");
        t->exec("INSERT INTO tbFAIVNum (CANum, DRNum, IVNum) VALUES ('RR-P', 'DR-7', 'INV-7'), ('RR-P', 'DR-7', 'INV-8')");

        QTemporaryDir dir;
        const QString pdf = dir.filePath("ca.pdf");
        ReportOpenLog log;
        {
            UiScript ui;
            ui.onModal([&](QDialog& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Certificate of Acceptance"));
                QVERIFY(r.gReport);
                r.gReport->writePdf(pdf);
                d.close();
            });
            QPointer<frmCAHeader> w = listMarking("RR-P");
            w->ExecuteAction(2);
            QCOMPARE(w->gridCA->cellText(1, 0), QString());
            w->ExecuteAction(2);   // the marker is gone
            QCOMPARE(texts(ui), QStringList({"No CA to print."}));
        }
        QCOMPARE(log.openings().size(), 1);
        QCOMPARE(log.openings()[0].values,
                 QVariantList({"RR-P", "LARKFIELD GENERAL HOSPITAL", "1 Hospital Road", "ANA VALIDA", "BEN RECEIVER",
                               "E100"}));
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& expected : {QStringLiteral("RR-P"), QStringLiteral("LARKFIELD GENERAL HOSPITAL"),
                                        QStringLiteral("ACME MEDICAL"), QStringLiteral("INFUSION PUMP"),
                                        QStringLiteral("SUCTION UNIT"), QStringLiteral("INV-7, INV-8"),
                                        QStringLiteral("4,500.00"), QStringLiteral("Net: 4,600.00"),
                                        QStringLiteral("ANA VALIDA"), QStringLiteral("BEN RECEIVER")})
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing in:\n" + text));
        QCOMPARE(t.count("tbFaUserLogs", {{"Remarks", "Printed Certification of Acceptance Report : RR-P"}}), 1);

        // No report file: the launcher tells, and the audit line is written
        // all the same.
        r.gReportsPath = dir.filePath("nowhere");
        {
            UiScript ui;
            QPointer<frmCAHeader> w = listMarking("RR-P");
            w->ExecuteAction(2);
            QVERIFY(texts(ui).join('\n').contains("not exists"));
        }
        QCOMPARE(t.count("tbFaUserLogs", {{"Remarks", "Printed Certification of Acceptance Report : RR-P"}}), 2);

        // Setting 30: the external path with the same values.
        r.gReportsPath = QStringLiteral(FA_REPORTS_DIR);
        r.gUseExternalViewer = true;
        {
            UiScript ui;
            QPointer<frmCAHeader> w = listMarking("RR-P");
            w->ExecuteAction(2);
        }
        QCOMPARE(log.openings().size(), 3);
        QVERIFY(log.openings().last().external);
        QCOMPARE(log.openings().last().path, QStringLiteral(FA_REPORTS_DIR "/CA.rpt"));
        QCOMPARE(log.openings().last().values.at(0).toString(), QStringLiteral("RR-P"));
    }
};

QTEST_MAIN(TestReceivingActions)
#include "tst_receivingactions.moc"
