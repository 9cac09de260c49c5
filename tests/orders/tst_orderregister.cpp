/*
 * Tests the purchase-order register window (frmPOHeader) and the orders:: status functions beneath
 * it: listing by mode and date, cancel, post, unpost, repair linking when a job order is posted,
 * rollback when a post fails, changes made on another connection, concurrent changes, toolbar
 * states, the hand-off to the entry window, and printing. In the assertions, status "1" is open,
 * "3" is posted and "2" is cancelled. Each status function returns a StatusChange, and each
 * completed change writes one audit row to tbFaUserLogs, counted by its remark. DoToolbarAction
 * indices as used here are 0 new, 1 edit, 2 print, 3 post, 4 cancel and 5 refresh, which is not
 * the order enabledKeys lists the buttons in.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "GridDriver.h"
#include "PrintQueue.h"
#include "RegisterFixture.h"
#include "TestDatabase.h"
#include "core/PdfPrinting.h"
#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "orders/PurchaseOrders.h"
#include "orders/frmPODetail.h"
#include "orders/frmPOHeader.h"
#include "platform/reporting/Report.h"
#include "platform/ui/EntryGrid.h"
#include "services/ctlGrid.h"
#include "platform/ui/Ui.h"

using namespace fa;
using namespace registerfixture;
using fa::ui::Answer;
using fa::ui::UiScript;
using orders::StatusChange;

namespace {

const QString kUser = QStringLiteral("E100");

// A line of quantity 1 at cost 100, tied to requisition riv and its line key, so the order holds
// that requisition line.
orders::OrderLine rivLine(const QString& item, const QString& riv, const QString& key) {
    return orderfixture::line(item, QStringLiteral("1"), QStringLiteral("100"), riv, key);
}

// Counts audit rows whose remark equals the given text exactly.
qint64 auditLines(TestDatabase& t, const QString& remark) {
    return t.count(QStringLiteral("tbFaUserLogs"), {{QStringLiteral("Remarks"), remark}});
}

// The toolbar keys that are enabled, in toolbar order.
QString enabledKeys(frmPOHeader* w) {
    QStringList keys;
    // The keys are checked in a fixed order, so each state compares as one space-joined string.
    for (const char* key : {"NEW", "EDIT", "PRINT", "CANCEL", "REFRESH", "POST", "CLOSE"})
        if (w->button(QString::fromLatin1(key))->isEnabled()) keys << QString::fromLatin1(key);
    return keys.join(QLatin1Char(' '));
}

// The caller owns the window; a window that is not exposed only logs a warning.
frmPOHeader* openRegister() {
    auto* w = new frmPOHeader;
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) qWarning("window not exposed");
    return w;
}

// The data row that lists `number`.
int rowOf(frmPOHeader* w, const QString& number) {
    for (int r = 1; r < w->gridPO->Rows(); ++r)
        if (w->gridPO->CellText(r, frmPOHeader::ColNumber) == number) return r;
    return -1;
}

}  // namespace

class TestOrderRegister : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    void cleanup() { resetRuntime(); }

    // Mode "1" lists the open orders; "3" and "2" the posted and cancelled
    // ones dated in the range, its end day included.
    void theListProcedureByMode() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        QStringList numbers;
        // Five orders with statuses and dates, so that each mode and the end of a date range can
        // be checked.
        const struct { const char* status; QDate day; } stored[] = {
            {"0", {2024, 5, 1}}, {"1", {2024, 5, 2}}, {"2", {2024, 5, 3}}, {"3", {2024, 5, 3}}, {"3", {2024, 5, 4}}};
        for (const auto& s : stored) {
            const QString n = saveOrder(t.db(), {orderfixture::line("1", "1", "100")});
            setOrderStatus(t.db(), n, QString::fromLatin1(s.status));
            // PODate is overwritten after saving so each order has a known day.
            t->exec(QStringLiteral("UPDATE tbFAPOHeader SET PODate = :d WHERE PONum = :n"),
                    {{QStringLiteral(":d"), s.day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))},
                     {QStringLiteral(":n"), n}});
            numbers << n;
        }
        auto listed = [&](const QString& mode, const QString& from, const QString& to) {
            const RowSet r = t->call(QStringLiteral("spFA_LoadPOHeader"), {mode, from, to});
            QStringList out;
            for (int i = 0; i < r.size(); ++i) out << r.text(i, QStringLiteral("PONum"));
            return out;
        };
        // Mode "1" ignores the dates and lists statuses "0" and "1", the first two orders.
        QCOMPARE(listed("1", {}, {}), (QStringList{numbers[0], numbers[1]}));
        // Dates are passed as MM/dd/yyyy. For 1 to 3 May, only the posted order dated 3 May is
        // listed; the one dated 4 May is not.
        QCOMPARE(listed("3", "05/01/2024", "05/03/2024"), QStringList{numbers[3]});
        // A range ending on 4 May includes the order dated that day, so the end day is inclusive.
        QCOMPARE(listed("3", "05/03/2024", "05/04/2024"), (QStringList{numbers[3], numbers[4]}));
        QCOMPARE(listed("2", "05/03/2024", "05/03/2024"), QStringList{numbers[2]});
        // The poll's form: at most one row.
        QCOMPARE(t->call(QStringLiteral("spFA_LoadPOHeader"), {"1", "", "", 1}).size(), 1);
    }

    // Cancel frees exactly the requisition lines the order holds.
    void cancelFreesExactlyItsLines() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        orderfixture::addRequisition(t.db(), "A", {"A1", "A2", "A3"});
        orderfixture::addRequisition(t.db(), "B", {"B1"});
        // x holds A1 and A2, and y holds A3 of the same requisition; B1 is on no order.
        const QString x = saveOrder(t.db(), {rivLine("1", "A", "A1"), rivLine("2", "A", "A2")});
        const QString y = saveOrder(t.db(), {rivLine("3", "A", "A3")});
        QCOMPARE(orders::cancelOrder(t.db(), x, kUser), StatusChange::Done);
        QCOMPARE(orderStatus(t.db(), x), QStringLiteral("2"));
        QCOMPARE(orderfixture::isWithPO(t.db(), "A1"), QStringLiteral("0"));
        QCOMPARE(orderfixture::isWithPO(t.db(), "A2"), QStringLiteral("0"));
        // A3 stays taken because y, which holds it, remains open.
        QCOMPARE(orderfixture::isWithPO(t.db(), "A3"), QStringLiteral("1"));   // on order y
        QCOMPARE(orderfixture::isWithPO(t.db(), "B1"), QStringLiteral("0"));
        QCOMPARE(orderStatus(t.db(), y), QStringLiteral("1"));
        QCOMPARE(auditLines(t, QStringLiteral("Cancelled Purchase Order : ") + x), 1);
    }

    // Unposting resets the lines' receipt, and only while no receiving
    // report that is not cancelled holds the order.
    void unpostBesideReceivingReports_data() {
        // The receiving report's status; "2" is cancelled and does not block unposting.
        QTest::addColumn<QString>("caStatus");   // empty: no receiving report
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << QString() << int(StatusChange::Done);
        QTest::newRow("saved, not posted") << "1" << int(StatusChange::AlreadyPosted);
        QTest::newRow("posted") << "3" << int(StatusChange::AlreadyPosted);
        QTest::newRow("cancelled") << "2" << int(StatusChange::Done);
    }
    void unpostBesideReceivingReports() {
        QFETCH(QString, caStatus);
        QFETCH(int, expected);
        TestDatabase t;
        orderfixture::useRuntime(t);
        const QString n = saveOrder(t.db(), {orderfixture::line("1", "2", "100")});
        QCOMPARE(orders::postOrder(t.db(), n, kUser), StatusChange::Done);
        // Every line is marked as having a receipt, so a successful unpost can be seen resetting
        // the mark to 0.
        t->exec(QStringLiteral("UPDATE tbFAPODetail SET IsWithCA = 1"));
        if (!caStatus.isEmpty()) addReceivingReport(t.db(), "CA1", n, caStatus);
        // A report counts as live when one exists and its status is not "2".
        QCOMPARE(orders::hasLiveReceivingReport(t.db(), n), !caStatus.isEmpty() && caStatus != "2");
        QCOMPARE(int(orders::unpostOrder(t.db(), n)), expected);
        const bool done = expected == int(StatusChange::Done);
        // A refused unpost leaves the order posted and the receipt marks set.
        QCOMPARE(orderStatus(t.db(), n), done ? QStringLiteral("1") : QStringLiteral("3"));
        QCOMPARE(t.count(QStringLiteral("tbFAPODetail"), {{QStringLiteral("IsWithCA"), 1}}), done ? 0 : 1);
    }

    // Posting a job order links the outside repair of each line's asset that
    // no other order holds and no report has received; a purchase order
    // links nothing.
    void postingAJobOrderLinksItsRepair() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        // Repair 1 is free on P-1. Repair 2 on P-1 is already held by JO-OTHER. Repair 3 is on
        // P-2, the asset of the purchase line. Repair 4 on P-1 is marked received below.
        addRepair(t.db(), 1, "P-1", "1", "2", "Broken screen");
        addRepair(t.db(), 2, "P-1", "1", "2", "Old fault", "JO-OTHER");
        addRepair(t.db(), 3, "P-2", "2", "2", "Dead battery");
        addRepair(t.db(), 4, "P-1", "1", "2", "Came back");
        t->exec(QStringLiteral("UPDATE tbFAAssetRepair SET RR = 'RR-OLD', Post_RR = 1 WHERE Serial = 4"));
        orders::OrderLine jo = orderfixture::line("1", "1", "500");
        jo.propNum = "P-1";
        jo.rrType = "3";
        orders::OrderLine po = orderfixture::line("2", "1", "500");
        po.propNum = "P-2";
        // The third argument is the order type: 2 for the job order, 1 for the purchase order.
        const QString job = saveOrder(t.db(), {jo}, 2);
        const QString purchase = saveOrder(t.db(), {po}, 1);
        QCOMPARE(orders::postOrder(t.db(), job, kUser), StatusChange::Done);
        QCOMPARE(orders::postOrder(t.db(), purchase, kUser), StatusChange::Done);
        const RowSet r = t->query(QStringLiteral("SELECT Serial, PO, Post_PO, Post_PODate FROM tbFAAssetRepair ORDER BY Serial"));
        // Only repair 1 is linked and marked posted with a date; 2 keeps its other order, and 3
        // and 4 are not linked.
        QCOMPARE(r.text(0, "PO"), job);
        QCOMPARE(r.text(0, "Post_PO"), QStringLiteral("1"));
        QVERIFY(!r.text(0, "Post_PODate").isEmpty());
        QCOMPARE(r.text(1, "PO"), QStringLiteral("JO-OTHER"));
        QCOMPARE(r.text(2, "PO"), QString());
        QCOMPARE(r.text(3, "PO"), QString());
        QCOMPARE(auditLines(t, QStringLiteral("Posted Purchase Order : ") + job), 1);
    }

    // A post whose repair link fails leaves the order open, with no audit line.
    void aFailedPostChangesNothing() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        orders::OrderLine jo = orderfixture::line("1", "1", "500");
        jo.propNum = "P-1";
        const QString job = saveOrder(t.db(), {jo}, 2);
        // Renaming the repair table makes the link step of the post throw.
        t->exec(QStringLiteral("ALTER TABLE tbFAAssetRepair RENAME TO tbFAAssetRepairGone"));
        QVERIFY_THROWS_EXCEPTION(DbError, orders::postOrder(t.db(), job, kUser));
        // A depth of 0 shows the failed post closed its transaction, so the status change and
        // audit row did not stay.
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(orderStatus(t.db(), job), QStringLiteral("1"));
        QCOMPARE(auditLines(t, QStringLiteral("Posted Purchase Order : ") + job), 0);
    }

    // Another workstation changed the order after it was listed: the action
    // says what the order already is and changes nothing.
    void actionsAfterAnotherWorkstationChangeNothing_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("otherSets");
        QTest::addColumn<int>("expected");
        QTest::newRow("post a posted order") << "post" << "3" << int(StatusChange::AlreadyPosted);
        QTest::newRow("post a cancelled order") << "post" << "2" << int(StatusChange::AlreadyCancelled);
        QTest::newRow("cancel a posted order") << "cancel" << "3" << int(StatusChange::AlreadyPosted);
        QTest::newRow("cancel a cancelled order") << "cancel" << "2" << int(StatusChange::AlreadyCancelled);
        QTest::newRow("unpost an unposted order") << "unpost" << "1" << int(StatusChange::AlreadyOpen);
        QTest::newRow("unpost a cancelled order") << "unpost" << "2" << int(StatusChange::AlreadyCancelled);
    }
    void actionsAfterAnotherWorkstationChangeNothing() {
        QFETCH(QString, action);
        QFETCH(QString, otherSets);
        QFETCH(int, expected);
        TestDatabase t;
        orderfixture::useRuntime(t);
        orderfixture::addRequisition(t.db(), "A", {"A1"});
        const QString n = saveOrder(t.db(), {rivLine("1", "A", "A1")});
        // Unposting needs a posted order to start from.
        if (action == "unpost") setOrderStatus(t.db(), n, "3");
        {
            // The second connection is scoped so it closes before this connection acts on the
            // stale state.
            std::unique_ptr<Database> other = t.openAnother();
            setOrderStatus(*other, n, otherSets);
        }
        // The audit count is taken before the action so the check can show that no audit row was
        // written.
        const qint64 logs = t.count(QStringLiteral("tbFaUserLogs"));
        const StatusChange change = action == "post"     ? orders::postOrder(t.db(), n, kUser)
                                    : action == "cancel" ? orders::cancelOrder(t.db(), n, kUser)
                                                         : orders::unpostOrder(t.db(), n);
        QCOMPARE(int(change), expected);
        QCOMPARE(orderStatus(t.db(), n), otherSets);
        // Requisition line A1 keeps its order mark whatever the outcome, since nothing was
        // changed.
        QCOMPARE(orderfixture::isWithPO(t.db(), "A1"), QStringLiteral("1"));
        QCOMPARE(t.count(QStringLiteral("tbFaUserLogs")), logs);
        QCOMPARE(t->transactionDepth(), 0);
    }

    // Two workstations post and cancel the same open order at once: exactly
    // one of them changes it.
    void postAndCancelAtOnceExactlyOneWins() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        // Five rounds give the race more than one chance to show a double change.
        for (int round = 0; round < 5; ++round) {
            const QString n = saveOrder(t.db(), {orderfixture::line("1", "1", "100")});
            StatusChange posted = StatusChange::AlreadyOpen, cancelled = StatusChange::AlreadyOpen;
            QString error;
            // A connection belongs to the thread that opens it.
            std::thread poster([&] {
                try {
                    std::unique_ptr<Database> a = t.openAnother();
                    posted = orders::postOrder(*a, n, kUser);
                } catch (const DbError& e) { error = e.message(); }
            });
            std::thread canceller([&] {
                try {
                    std::unique_ptr<Database> b = t.openAnother();
                    cancelled = orders::cancelOrder(*b, n, kUser);
                } catch (const DbError& e) { error = e.message(); }
            });
            poster.join();
            canceller.join();
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // Exactly one action reports Done, and the other reports the state the winner left.
            QCOMPARE(int(posted == StatusChange::Done) + int(cancelled == StatusChange::Done), 1);
            QCOMPARE(orderStatus(t.db(), n), posted == StatusChange::Done ? QStringLiteral("3") : QStringLiteral("2"));
            if (posted == StatusChange::Done) QCOMPARE(cancelled, StatusChange::AlreadyPosted);
            else QCOMPARE(posted, StatusChange::AlreadyCancelled);
        }
    }

    // ---- The window ---------------------------------------------------------------

    void toolbarStates() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        UiScript ui;
        QPointer<frmPOHeader> w = openRegister();
        GridDriver g(w->gridPO);
        const QString none = QStringLiteral("NEW REFRESH CLOSE");
        const QString selected = QStringLiteral("EDIT PRINT CANCEL REFRESH POST CLOSE");
        QCOMPARE(w->windowTitle(), QStringLiteral("PURCHASE ORDER"));
        // Row 0 plus one blank row when no order exists.
        QCOMPARE(w->gridPO->Rows(), 2);   // no order: one blank row
        QCOMPARE(enabledKeys(w), none);
        // Marking a blank row enables no order actions.
        g.moveTo(1, 1);   // a blank row
        QCOMPARE(enabledKeys(w), none);

        const QString a = saveOrder(t.db(), {orderfixture::line("1", "1", "100")});
        const QString b = saveOrder(t.db(), {orderfixture::line("2", "1", "100")});
        // Refresh loads the two new open orders.
        w->DoToolbarAction(5);
        QCOMPARE(w->gridPO->Rows(), 3);
        const struct { const char* step; const char* expected; } steps[] = {
            {"click a", "EDIT PRINT CANCEL REFRESH POST CLOSE"},
            {"post b", "EDIT PRINT CANCEL REFRESH POST CLOSE"},   // a load that finds rows keeps the state
            {"refresh", "NEW REFRESH CLOSE"},
            {"click a", "EDIT PRINT CANCEL REFRESH POST CLOSE"},
            {"cancel a", "NEW REFRESH CLOSE"},                     // the list is empty now
        };
        for (const auto& s : steps) {
            const QString step = QString::fromLatin1(s.step);
            if (step == "click a") g.moveTo(rowOf(w, a), 1);
            if (step == "refresh") w->DoToolbarAction(5);
            // Posting or cancelling first marks the order's row, then queues Yes for the
            // confirmation.
            if (step.endsWith(" b") || step.endsWith(" a")) {
                if (!step.startsWith("click")) {
                    g.moveTo(rowOf(w, step.endsWith("b") ? b : a), 1);
                    ui.answer(Answer::Yes);
                    // Action 3 posts and action 4 cancels.
                    w->DoToolbarAction(step.startsWith("post") ? 3 : 4);
                }
            }
            // On failure the message names the step and the keys actually enabled.
            QVERIFY2(enabledKeys(w) == QLatin1String(s.expected), qPrintable(step + ": " + enabledKeys(w)));
        }
        QCOMPARE(orderStatus(t.db(), b), QStringLiteral("3"));
        QCOMPARE(orderStatus(t.db(), a), QStringLiteral("2"));
        QCOMPARE(ui.unanswered(), 0);
        delete w;
    }

    // The window's post and cancel speak at every step; an order another
    // workstation changed gets the action's "already" message.
    void postAndCancelFromTheWindow() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        const QString a = saveOrder(t.db(), {orderfixture::line("1", "1", "100")});
        const QString b = saveOrder(t.db(), {orderfixture::line("2", "1", "100")});
        UiScript ui;
        QPointer<frmPOHeader> w = openRegister();
        GridDriver g(w->gridPO);

        // Without a marked row.
        w->DoToolbarAction(3);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("No PO to post."));

        g.moveTo(rowOf(w, a), 1);
        ui.answer(Answer::Yes);
        w->DoToolbarAction(3);
        // The last three messages are the warning, the confirmation and the result, in that order.
        QCOMPARE(ui.texts().mid(ui.texts().size() - 3),
                 (QStringList{QStringLiteral("Once PO is posted, it will be forwarded in the list of Receiving Orders."),
                              QStringLiteral("Do you want to post PO #: ") + a + QStringLiteral(" ?"),
                              QStringLiteral("PO has been posted in the list of Receiving Orders.")}));
        // After the post, the list of open orders no longer shows a.
        QCOMPARE(rowOf(w, a), -1);   // the open list no longer shows it

        // Another workstation posts b after the list was loaded.
        setOrderStatus(*t.openAnother(), b, "3");
        g.moveTo(rowOf(w, b), 1);
        ui.answer(Answer::Yes);
        w->DoToolbarAction(4);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("You can no longer cancel this PO because it was already posted."));
        QCOMPARE(orderStatus(t.db(), b), QStringLiteral("3"));

        // A posted order with an unposted receiving report: no unposting offered.
        w->DoToolbarAction(5);
        // Switching to posted orders dated 1 to 2 May lists both a and b.
        w->chkShowPostedPO->setChecked(true);
        w->dtPODate1->setDate(QDate(2024, 5, 1));
        w->dtPODate2->setDate(QDate(2024, 5, 2));
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        QVERIFY(rowOf(w, a) > 0 && rowOf(w, b) > 0);
        // The unposted receiving report is added after listing, so edit must check for it when
        // clicked.
        addReceivingReport(t.db(), "CA1", a, "1");
        g.moveTo(rowOf(w, a), 1);
        w->DoToolbarAction(1);
        QCOMPARE(ui.lastMessage().text, QStringLiteral("You can no longer edit this PO because it was already posted."));
        // Without one, Yes unposts and the edit goes on.
        g.moveTo(rowOf(w, b), 1);
        ui.answer(Answer::Yes);
        // With no receiving report, Yes to the unpost question unposts b and opens it in the entry
        // window in Edit mode.
        w->DoToolbarAction(1);
        QCOMPARE(ui.messages().at(ui.messages().size() - 1).text,
                 QStringLiteral("PO not yet received. Do you want to unpost PO?"));
        QCOMPARE(orderStatus(t.db(), b), QStringLiteral("1"));
        auto* entry = qobject_cast<frmPODetail*>(findOpenWindow(frmPODetail::staticMetaObject, nullptr));
        QVERIFY(entry);
        QCOMPARE(entry->txtPONum->text(), b);
        QCOMPARE(entry->mode(), orders::Mode::Edit);
        QCOMPARE(ui.unanswered(), 0);
        delete w;
    }

    // Edit hands the row to the entry window (its ETA too) after the checks
    // pass; an entry window already open is only brought forward.
    void editOpensTheEntryWindowOnce() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        runtime().gUsePOETA = true;
        orders::OrderEntry e = orderfixture::order({orderfixture::line("1", "3", "100")});
        e.sendEta = true;
        e.eta = QStringLiteral("two weeks");
        e.remarks = QStringLiteral("Rush");
        const QString a = orders::savePurchaseOrder(t.db(), e).number;
        const QString b = saveOrder(t.db(), {orderfixture::line("2", "1", "100")});
        // b is cancelled before the register opens.
        cancelOrderOf(t, b);
        UiScript ui;
        QPointer<frmPOHeader> w = openRegister();
        GridDriver g(w->gridPO);
        g.doubleClick(rowOf(w, a), 1);
        auto* entry = qobject_cast<frmPODetail*>(findOpenWindow(frmPODetail::staticMetaObject, nullptr));
        QVERIFY(entry);
        QCOMPARE(entry->txtETA->text(), QStringLiteral("two weeks"));
        QCOMPARE(entry->txtSupplier->text(), QStringLiteral("Meridian Medical Supply Co."));
        QCOMPARE(entry->cboTerm->currentText(), QStringLiteral("30 DAYS"));
        QCOMPARE(entry->txtRemark->toPlainText(), QStringLiteral("Rush"));
        // Column 8 of the entry grid is the quantity, 3.
        QCOMPARE(entry->gridPO->GetText(1, 8), QStringLiteral("3"));
        // 3 x 100 = 300.
        QCOMPARE(entry->txtNetCost->text(), QStringLiteral("300"));

        // New while it is open: the same window, unchanged.
        w->DoToolbarAction(5);
        w->DoToolbarAction(0);
        QCOMPARE(findOpenWindow(frmPODetail::staticMetaObject, nullptr), entry);
        QCOMPARE(entry->txtPONum->text(), a);
        QCOMPARE(entry->mode(), orders::Mode::Edit);
        delete entry;
        delete w;
    }

    // A print opens PO.rpt with its six values; the audit line records the
    // print command, also when the report does not open.
    void printToPdf() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        runtime().gReportsPath = QStringLiteral(FA_REPORTS_DIR);
        runtime().gCompanyName = QStringLiteral("Larkfield General Hospital");
        runtime().gHospAddress = QStringLiteral("1 Hospital Road");
        // The title an asset report left behind never heads the order.
        runtime().gReportTitle = QStringLiteral("SUMMARY BY DEPARTMENT");
        const QString n = saveOrder(t.db(), {orderfixture::line("1", "3", "1500")});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("po.pdf"));
        UiScript ui;
        QPointer<frmPOHeader> w = openRegister();
        GridDriver g(w->gridPO);
        g.moveTo(rowOf(w, n), 1);
        // The report viewer opens modally; the handler writes the current report to the PDF and
        // closes the viewer.
        ui.onModal([&](QDialog& d) {
            QVERIFY(runtime().gReport);
            runtime().gReport->writePdf(pdf);
            d.close();
        });
        w->DoToolbarAction(2);
        QProcess p;
        // The PDF is converted back to text with layout kept so the printed values can be
        // searched.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // 3 x 1500 = 4,500.00; the company name is expected in upper case.
        for (const QString& expected : {QStringLiteral("LARKFIELD GENERAL HOSPITAL"), QStringLiteral("PURCHASE ORDER"), n,
                                        QStringLiteral("Meridian Medical Supply Co."), QStringLiteral("4,500.00")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));
        QVERIFY2(!text.contains(QStringLiteral("SUMMARY BY DEPARTMENT")), qPrintable(text));
        QCOMPARE(auditLines(t, QStringLiteral("Printed Purchase Order : ") + n), 1);

        // A report that does not open: the launcher tells why, and the
        // audit line is written all the same.
        runtime().gReportsPath = dir.filePath(QStringLiteral("nowhere"));
        g.moveTo(rowOf(w, n), 1);
        w->DoToolbarAction(2);
        QVERIFY(ui.lastMessage().text.endsWith(QStringLiteral(" not exists. Please contact IT Department.")));
        // The failed print still writes its audit row, so the count rises to 2.
        QCOMPARE(auditLines(t, QStringLiteral("Printed Purchase Order : ") + n), 2);
        delete w;
    }

    // The viewer's Print, on the default printer as the print dialog offers
    // it: the order comes out of the printer.
    void printOnTheDefaultPrinter() {
        REQUIRE_PRINT_QUEUE();
        TestDatabase t;
        orderfixture::useRuntime(t);
        runtime().gReportsPath = QStringLiteral(FA_REPORTS_DIR);
        // The hospital's name tells this run's job from the others on the queue.
        const QString hospital = QStringLiteral("Printing Run %1 Hospital").arg(QCoreApplication::applicationPid());
        runtime().gCompanyName = hospital;
        runtime().gHospAddress = QStringLiteral("1 Larkfield Road");
        const QString n = saveOrder(t.db(), {orderfixture::line("1", "3", "1500")});
        // The jobs already queued, so the job this run adds can be told apart.
        const QStringList before = printqueue::jobs();
        UiScript ui;
        QPointer<frmPOHeader> w = openRegister();
        GridDriver g(w->gridPO);
        g.moveTo(rowOf(w, n), 1);
        // The viewer's handler clicks Print; the print dialog that follows is handled by the next
        // queued handler, and then the viewer closes.
        ui.onModal([](QDialog& viewer) {
            viewer.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            viewer.close();
        });
        QString chosen;
        ui.onModal([&](QDialog& dialog) {
            chosen = static_cast<QPrintDialog&>(dialog).printer()->printerName();
            dialog.accept();
        });
        w->DoToolbarAction(2);
        QCOMPARE(ui.unanswered(), 0);
        // The dialog offered the queue's printer as the default.
        QCOMPARE(chosen, printqueue::name());
        // Waits for a new job whose text contains the upper-cased hospital name.
        const QString job = printqueue::waitForJob(before, hospital.toUpper());
        QVERIFY2(!job.isEmpty(), "the order did not come out of the printer within 30 seconds");
        const QString text = printqueue::textOf(job);
        // Its words as typed, the letters of "fi" never one ligature.
        for (const QString& expected : {n, QStringLiteral("Meridian Medical Supply Co."), QStringLiteral("4,500.00"),
                                        QStringLiteral("1 Larkfield Road"), QStringLiteral("Specifications")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));
        delete w;
    }

    // At site VOLK, Yes writes PO_<number> into the PDF folder, whichever
    // viewer is set, and opens no viewer.
    void printAtTheSiteThatKeepsPdfs_data() {
        QTest::addColumn<bool>("externalViewer");
        QTest::newRow("built-in viewer") << false;
        QTest::newRow("external viewer") << true;
    }
    void printAtTheSiteThatKeepsPdfs() {
        QFETCH(bool, externalViewer);
        TestDatabase t;
        orderfixture::useRuntime(t);
        runtime().gReportsPath = QStringLiteral(FA_REPORTS_DIR);
        runtime().gClientName = QStringLiteral("VOLK");
        runtime().gUseExternalViewer = externalViewer;
        // The runs on the two backends share the PDF folder: each prints an
        // order number of its own, so neither removes the other's file.
        for (int earlier = 0; earlier < int(TestDatabase::backend()); ++earlier)
            saveOrder(t.db(), {orderfixture::line("1", "1", "100")});
        const QString n = saveOrder(t.db(), {orderfixture::line("1", "3", "1500")});
        const QString file = QDir(pdfFolder()).filePath(QStringLiteral("PO_") + n + QStringLiteral(".pdf"));
        // Any file left by an earlier run is removed so that the exists check proves this print
        // wrote it.
        QFile::remove(file);
        UiScript ui;
        bool viewer = false;
        // Any modal dialog counts as a viewer; none may open.
        ui.onModal([&](QDialog& d) {
            viewer = true;
            d.close();
        });
        // Yes answers "Save as PDF?".
        ui.answer(Answer::Yes);
        QPointer<frmPOHeader> w = openRegister();
        GridDriver g(w->gridPO);
        g.moveTo(rowOf(w, n), 1);
        w->DoToolbarAction(2);
        // The save question is the first message shown.
        QCOMPARE(ui.messages().at(0).text, QStringLiteral("Do you want to Save as PDF?"));
        QVERIFY(QFile::exists(file));
        QVERIFY(!viewer);
        QCOMPARE(auditLines(t, QStringLiteral("Printed Purchase Order : ") + n), 1);
        QFile::remove(file);
        delete w;
    }

private:
    // Asserts that the cancel succeeds.
    static void cancelOrderOf(TestDatabase& t, const QString& n) {
        QCOMPARE(orders::cancelOrder(t.db(), n, kUser), StatusChange::Done);
    }
};

QTEST_MAIN(TestOrderRegister)
#include "tst_orderregister.moc"
