// The edit windows of an order, a job order and a requisition while another
// workstation works the same document: the window loads it open, the other
// workstation posts it (and receives or orders what it holds), cancels it,
// saves it again or posts and unposts it, before or after the window's save.
// A save that comes after is refused with a text naming the document and
// what became of it, and writes nothing; one that comes first stands, and
// the other workstation's work goes on from it. The ledgers are read after.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <atomic>
#include <functional>
#include <thread>

#include "../receiving/PostingFixture.h"
#include "../requests/RequestFixture.h"
#include "GridDriver.h"
#include "RegisterFixture.h"
#include "TableRows.h"
#include "TestDatabase.h"
#include "core/WindowOpener.h"
#include "orders/PurchaseOrders.h"
#include "orders/frmPODetail.h"
#include "orders/frmPOHeader.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"
#include "requests/PurchaseRequests.h"
#include "requests/frmRIVDetail.h"

using namespace fa;
using fa::ui::Answer;
using fa::ui::UiScript;
namespace pr = fa::purchase_requests;

namespace {

const QDate kDay(2024, 5, 2);
const QString kUser = QStringLiteral("E100");
const QString kRepair = QStringLiteral("31");

QStringList rows(Database& db, const QString& sql) { return tableRows(db, sql); }

// What a save or another workstation's work may write: orders and their
// lines, requisitions and their lines, repair jobs, receiving reports and
// their lines, the register's units and the audit trail.
QStringList ledgers(Database& db) {
    return rows(db, "SELECT PONum, POStatus, COALESCE(SupplierID, ''), COALESCE(Remarks, ''), COALESCE(Warranty, '') "
                    "FROM tbFAPOHeader ORDER BY PONum") +
           rows(db, "SELECT PONum, POSequence, COALESCE(IsWithCA, 0), COALESCE(RIVSequence, '-'), "
                    "COALESCE(CAST(RepairSerial AS TEXT), '-') FROM tbFAPODetail ORDER BY PONum, POSequence") +
           rows(db, "SELECT RIVNum, RIVStatus, COALESCE(Purpose, '') FROM tbFARIVHeader ORDER BY RIVNum") +
           rows(db, "SELECT RIVNum, RIVSequence, IsWithPO FROM tbFARIVDetail ORDER BY RIVSequence") +
           rows(db, "SELECT Serial, COALESCE(PO, '-'), COALESCE(Post_PO, 0), COALESCE(NULLIF(RR, ''), '-') "
                    "FROM tbFAAssetRepair ORDER BY Serial") +
           rows(db, "SELECT CANum, CAStatus FROM tbFACAHeader ORDER BY CANum") +
           rows(db, "SELECT CANum, POSequence FROM tbFACADetail ORDER BY CANum, CASequence") +
           rows(db, "SELECT COUNT(*) FROM tbFAAssetManager") + rows(db, "SELECT COUNT(*) FROM tbFaUserLogs");
}

QStringList orderKeys(Database& db, const QString& number) {
    QStringList keys = orderfixture::storedLineKeys(db, number);
    keys.sort();
    return keys;
}

// The window's save (`save` clicked, Yes to its question) and the other
// workstation's work (`elsewhere`), in the row's order. The save that comes
// after the other's work shows `refusal` ("": `savedText`) and, refused,
// writes nothing and leaves the window open.
void race(TestDatabase& t, UiScript& ui, QWidget* window, QPushButton* save, bool windowFirst,
          const std::function<void()>& elsewhere, const QString& savedText, const QString& refusal) {
    const auto clickSave = [&] {
        ui.answer(Answer::Yes);
        QTest::mouseClick(save, Qt::LeftButton);
    };
    if (windowFirst) {
        clickSave();
        QCOMPARE(ui.lastMessage().text, savedText);
        elsewhere();
        return;
    }
    elsewhere();
    const QStringList before = ledgers(t.db());
    clickSave();
    if (refusal.isEmpty()) {
        QCOMPARE(ui.lastMessage().text, savedText);
        return;
    }
    QCOMPARE(ui.lastMessage().text, refusal);
    QCOMPARE(ui.lastMessage().icon, ui::Icon::Warning);
    QCOMPARE(ledgers(t.db()), before);   // nothing written
    QVERIFY(window->isVisible());
}

// ---- Orders ------------------------------------------------------------------------------

// An open order of one line: a purchase order (type 1) of requisition line
// R1-1, or a job order (type 2) of outside repair 31 of asset JP-1.
QString addOrder(TestDatabase& t, int type) {
    postfixture::addItems(t.db());
    t->exec("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES ('SUP1', 'ACME MEDICAL', '1')");
    orders::OrderLine l = orderfixture::line("P-FA", "1", "100");
    l.deptId = QStringLiteral("D1");
    l.requisitionerId = QStringLiteral("1001");
    if (type == 1) {
        registerfixture::addPostedRequisition(t.db(), "R1", kDay, {{"R1-1", "P-FA", "INFUSION PUMP", "1", "100"}}, "D1");
        l.rivNum = QStringLiteral("R1");
        l.rivSequence = QStringLiteral("R1-1");
    } else {
        t->exec("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Quantity, Posted, isRepair, DeptID, "
                "EmpID) VALUES (801, 'JP-1', 'P-FA', 1, 1, 1, 'D1', '1001')");
        registerfixture::addRepair(t.db(), kRepair.toLongLong(), "JP-1", "P-FA", "SUP1", "PUMP");
        l.rrType = QStringLiteral("3");
        l.propNum = QStringLiteral("JP-1");
        l.repairSerial = kRepair;
    }
    orders::OrderEntry e = orderfixture::order({l});
    e.poType = type;
    e.supplierId = QStringLiteral("SUP1");
    const orders::SaveOutcome out = orders::savePurchaseOrder(t.db(), e);
    if (out.kind != orders::SaveOutcome::Saved) qWarning("order not saved: %s", qPrintable(out.error));
    return out.number;
}

// Another workstation's edit of the order, loaded with `loadedKeys` and
// `loadedHeader`: its one line as stored, supplier `supplier`, remarks
// "OTHER".
orders::SaveOutcome saveElsewhere(Database& other, const QString& number, int type, const QString& supplier,
                                  const QStringList& loadedKeys, const QStringList& loadedHeader) {
    orders::OrderEntry e = orderfixture::order({});
    e.mode = orders::Mode::Edit;
    e.number = number;
    e.poType = type;
    e.supplierId = supplier;
    e.remarks = QStringLiteral("OTHER");
    e.loadedLineKeys = loadedKeys;
    e.loadedHeader = loadedHeader;
    const RowSet stored = other.call("spFA_LoadPODetail", {number});
    orders::OrderLine l = orderfixture::line("P-FA", "1", "100");
    l.rrType = stored.text(0, "RRtype");
    l.deptId = QStringLiteral("D1");
    l.rivNum = stored.text(0, "RIVNum");
    l.rivSequence = stored.text(0, "RIVSequence");
    l.propNum = stored.text(0, "propNum");
    l.repairSerial = stored.text(0, "RepairSerial");
    e.lines.prepend(l);
    e.totalCost = QStringLiteral("100");
    return orders::savePurchaseOrder(other, e);
}

// The order's edit window as the register opens it, its remark changed.
QPointer<frmPODetail> orderWindow(const QString& number, int type) {
    QPointer<frmPODetail> w = new frmPODetail;
    w->openSaved(number);
    w->show();
    w->txtSupplierID->setText(QStringLiteral("SUP1"));
    w->cboTerm->setCurrentIndex(w->cboTerm->findText(QStringLiteral("30 DAYS")));
    w->txtRemark->setPlainText(QStringLiteral("EDITED"));
    return w;
}

// A receiving report of the order's line as it stands, saved and posted: its
// number, or "!" and why not.
QString receive(Database& db, const QString& order, int type) {
    const QString key = orderKeys(db, order).value(0);
    receiving::ReportEntry e =
        postfixture::reportEntry({}, {{.type = type == 2 ? "3" : "1", .poSequence = key, .propNum = type == 2 ? "JP-1" : ""}},
                                 order);
    if (type == 2) e.lines[0].erfNum = kRepair;
    e.supplierId = QStringLiteral("SUP1");
    const receiving::SaveOutcome saved = receiving::saveReceivingReport(db, e);
    if (saved.kind != receiving::SaveOutcome::Saved) return QStringLiteral("!not saved: ") + saved.error;
    const receiving::PostOutcome posted = postfixture::post(db, saved.number);
    if (posted.kind != receiving::PostOutcome::Complete) return QStringLiteral("!not posted: ") + posted.error;
    return saved.number;
}

// ---- Requisitions ------------------------------------------------------------------------

QPointer<frmRIVDetail> requisitionWindow(const QString& number) {
    QPointer<frmRIVDetail> w = new frmRIVDetail;
    w->open(QStringLiteral("EDIT"), number);
    w->show();
    w->txtPurpose->setPlainText(QStringLiteral("EDITED"));
    return w;
}

// A new order of the requisition's first line as it stands; its outcome.
orders::SaveOutcome orderLineOf(Database& db, const QString& requisition) {
    const QString key = request_fixture::lineKeys(db, requisition).value(0);
    orders::OrderEntry e = orderfixture::order({orderfixture::line("P-FA", "1", "100", requisition, key)});
    return orders::savePurchaseOrder(db, e);
}

}  // namespace

class TestEditedMeanwhile : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    // The order's edit window and another workstation, in both orders. What
    // the other does: "post"; "receive" (post, a report of its line saved
    // and posted); "cancel"; "save" (its own edit, loaded when the window
    // loaded); "unpost" (post, then unpost).
    void anOrderEditAndAnotherWorkstation_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("windowFirst");
        QTest::addColumn<QString>("refusal");   // %1 the number; "" saved
        const QString posted = QStringLiteral("%2 %1 was posted on another workstation after this window loaded it. "
                                              "Nothing was saved.");
        const QString cancelled = QStringLiteral("%2 %1 was cancelled on another workstation after this window "
                                                 "loaded it. Nothing was saved.");
        const QString again = QStringLiteral("%2 %1 was saved again on another workstation after this window loaded "
                                             "it; open it again to change it. Nothing was saved.");
        for (int type : {1, 2}) {
            const QString document = type == 1 ? QStringLiteral("Purchase order") : QStringLiteral("Job order");
            const auto row = [&](const char* meanwhile, bool windowFirst, const QString& refusal) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2, window %3")
                                             .arg(document, QLatin1String(meanwhile),
                                                  windowFirst ? QStringLiteral("first") : QStringLiteral("after"))))
                    << type << QString::fromLatin1(meanwhile) << windowFirst
                    << (refusal.isEmpty() ? refusal : QString(refusal).replace("%2", document));
            };
            row("post", false, posted);
            row("receive", false, posted);
            row("cancel", false, cancelled);
            row("save", false, again);
            row("unpost", false, {});
            for (const char* meanwhile : {"post", "receive", "cancel", "unpost"}) row(meanwhile, true, {});
            // The other workstation's edit, loaded before the window's save, is the one refused.
            row("save", true, {});
        }
    }
    void anOrderEditAndAnotherWorkstation() {
        QFETCH(int, type);
        QFETCH(QString, meanwhile);
        QFETCH(bool, windowFirst);
        QFETCH(QString, refusal);
        TestDatabase t;
        orderfixture::useRuntime(t);
        const QString number = addOrder(t, type);
        QVERIFY(!number.isEmpty());
        std::unique_ptr<Database> other = t.openAnother();
        const QStringList otherLoaded = orderKeys(*other, number);
        const QStringList otherHeader = orderfixture::storedHeader(*other, number);

        UiScript ui;
        QPointer<frmPODetail> w = orderWindow(number, type);
        QString report;
        orders::SaveOutcome otherSave;
        const auto actElsewhere = [&] {
            if (meanwhile == "save") {
                otherSave = saveElsewhere(*other, number, type, QStringLiteral("SUP1"), otherLoaded, otherHeader);
                return;
            }
            if (meanwhile == "cancel") {
                QCOMPARE(orders::cancelOrder(*other, number, kUser), orders::StatusChange::Done);
                return;
            }
            QCOMPARE(orders::postOrder(*other, number, kUser), orders::StatusChange::Done);
            if (meanwhile == "receive") report = receive(*other, number, type);
            if (meanwhile == "unpost") QCOMPARE(orders::unpostOrder(*other, number), orders::StatusChange::Done);
        };

        race(t, ui, w, w->cmdSave, windowFirst, actElsewhere, QStringLiteral("PO successfully saved."),
             refusal.isEmpty() ? refusal : refusal.arg(number));
        delete w;
        if (QTest::currentTestFailed()) return;
        QCOMPARE(t->transactionDepth(), 0);

        // Whoever came first stands; the ledgers agree with it.
        const QStringList keys = orderKeys(t.db(), number);
        QCOMPARE(keys.size(), 1);
        const QString remark =
            t->scalar("SELECT Remarks FROM tbFAPOHeader WHERE PONum = :n", {{":n", number}}).toString();
        const QString mark =
            t->scalar("SELECT IsWithCA FROM tbFAPODetail WHERE PONum = :n", {{":n", number}}).toString().trimmed();
        if (meanwhile == "save") {
            QCOMPARE(otherSave.kind, windowFirst ? orders::SaveOutcome::Overtaken : orders::SaveOutcome::Saved);
            QCOMPARE(remark, windowFirst ? QStringLiteral("EDITED") : QStringLiteral("OTHER"));
        } else {
            QCOMPARE(remark, refusal.isEmpty() ? QStringLiteral("EDITED") : QString());
        }
        if (meanwhile == "receive") {
            // The report holds the order's one line, received once.
            QVERIFY2(!report.startsWith('!'), qPrintable(report));
            QCOMPARE(rows(t.db(), "SELECT POSequence FROM tbFACADetail"), keys);
            QCOMPARE(mark, QStringLiteral("1"));
            if (type == 1)
                QCOMPARE(postfixture::units(t.db(), report), 1);
            else
                QCOMPARE(t->scalar("SELECT RR FROM tbFAAssetRepair WHERE Serial = 31").toString(), report);
        } else {
            QCOMPARE(mark, QStringLiteral("0"));
        }
        if (type == 1) {
            // The requisition line is on the order exactly while it stands.
            const QString held = meanwhile == "cancel" ? QStringLiteral("0") : QStringLiteral("1");
            QCOMPARE(orderfixture::isWithPO(t.db(), "R1-1"), held);
        } else {
            // The repair is linked to the order once posted (an unpost keeps it
            // for the next post), given back by a cancel.
            const QString heldBy = t->scalar("SELECT COALESCE(PO, '') FROM tbFAAssetRepair WHERE Serial = 31").toString();
            QCOMPARE(heldBy, meanwhile == "cancel" || meanwhile == "save" ? QString() : number);
        }
        if (meanwhile == "unpost") {
            // The order edited while it was open again posts as it stands.
            QCOMPARE(orders::postOrder(t.db(), number, kUser), orders::StatusChange::Done);
        }
    }

    // The register's Edit, driven as a clerk, on a row of the list read
    // before another workstation acted: it saves the order with another
    // supplier and remarks before Edit ("before edit"), between Edit and the
    // window's save ("after edit") or after that save ("after save"); or a
    // receiving report saved on the order while it was posted writes its
    // warranty onto the header, is cancelled and the order unposted, after
    // Edit ("warranty after edit": the lines stay as loaded); or nobody acts.
    // The window shows the order as stored when Edit opened it, never the
    // list's row; its save is refused, writing nothing, once anything it
    // loaded changed, and goes through otherwise.
    void anOrderEditedFromTheRegisterList_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("refused");
        QTest::newRow("saved before Edit") << "before edit" << false;
        QTest::newRow("saved after Edit") << "after edit" << true;
        QTest::newRow("saved after the window's save") << "after save" << false;
        QTest::newRow("warranty written after Edit") << "warranty after edit" << true;
        QTest::newRow("nobody") << "nobody" << false;
    }
    void anOrderEditedFromTheRegisterList() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, refused);
        TestDatabase t;
        orderfixture::useRuntime(t);
        const QString number = addOrder(t, 1);
        QVERIFY(!number.isEmpty());
        t->exec("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES ('SUP2', 'BETA SURGICAL', '1')");
        std::unique_ptr<Database> other = t.openAnother();
        const QStringList otherKeys = orderKeys(*other, number);
        const QStringList otherHeader = orderfixture::storedHeader(*other, number);
        orders::SaveOutcome otherSave;
        const auto saveOther = [&] {
            otherSave = saveElsewhere(*other, number, 1, QStringLiteral("SUP2"), otherKeys, otherHeader);
        };

        UiScript ui;
        QPointer<frmPOHeader> list = new frmPOHeader;
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        if (meanwhile == "before edit") {
            saveOther();
            QCOMPARE(otherSave.kind, orders::SaveOutcome::Saved);
        }
        // The row as the list read it, clicked, then Edit on the toolbar.
        GridDriver g(list->gridPO);
        int row = -1;
        for (int r = 1; r < list->gridPO->Rows(); ++r)
            if (list->gridPO->CellText(r, frmPOHeader::ColNumber) == number) row = r;
        QCOMPARE(list->gridPO->CellText(row, frmPOHeader::ColSupplierID), QStringLiteral("SUP1"));
        g.moveTo(row, frmPOHeader::ColNumber);
        QTest::mouseClick(list->Toolbar1->widgetForAction(list->button("EDIT")), Qt::LeftButton);
        QPointer<frmPODetail> w = qobject_cast<frmPODetail*>(findOpenWindow(frmPODetail::staticMetaObject, nullptr));
        QVERIFY(w);
        const bool otherFirst = meanwhile == "before edit";
        QCOMPARE(w->txtSupplierID->text(), otherFirst ? QStringLiteral("SUP2") : QStringLiteral("SUP1"));
        QCOMPARE(w->txtSupplier->text(), otherFirst ? QStringLiteral("BETA SURGICAL") : QStringLiteral("ACME MEDICAL"));
        QCOMPARE(w->txtRemark->toPlainText(), otherFirst ? QStringLiteral("OTHER") : QString());

        // The clerk gives the order a warranty and saves.
        w->txtWarranty->setFocus();
        QTest::keyClicks(w->txtWarranty, QStringLiteral("1 YEAR"));
        if (meanwhile == "after edit") {
            saveOther();
            QCOMPARE(otherSave.kind, orders::SaveOutcome::Saved);
        }
        if (meanwhile == "warranty after edit") {
            QCOMPARE(orders::postOrder(*other, number, kUser), orders::StatusChange::Done);
            receiving::ReportEntry e =
                postfixture::reportEntry({}, {{.type = "1", .poSequence = otherKeys.value(0)}}, number);
            e.supplierId = QStringLiteral("SUP1");
            e.warranty = QStringLiteral("2 YEARS");
            const receiving::SaveOutcome saved = receiving::saveReceivingReport(*other, e);
            QCOMPARE(saved.kind, receiving::SaveOutcome::Saved);
            QCOMPARE(receiving::cancelReport(*other, saved.number).kind, receiving::StatusOutcome::Done);
            QCOMPARE(orders::unpostOrder(*other, number), orders::StatusChange::Done);
            QCOMPARE(orderKeys(t.db(), number), otherKeys);
        }
        const QStringList before = ledgers(t.db());
        ui.answer(Answer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        if (refused) {
            QCOMPARE(ui.lastMessage().text,
                     QStringLiteral("Purchase order %1 was saved again on another workstation after this window loaded "
                                    "it; open it again to change it. Nothing was saved.")
                         .arg(number));
            QCOMPARE(ui.lastMessage().icon, ui::Icon::Warning);
            QCOMPARE(ledgers(t.db()), before);   // nothing written
            QVERIFY(w->isVisible());
            delete w;
            delete list;
            return;
        }
        QCOMPARE(ui.lastMessage().text, QStringLiteral("PO successfully saved."));
        QTRY_VERIFY(w.isNull());
        if (meanwhile == "after save") {
            // The other workstation loaded the order before the window's save.
            saveOther();
            QCOMPARE(otherSave.kind, orders::SaveOutcome::Overtaken);
        }
        const RowSet h = t->query("SELECT SupplierID, Remarks, Warranty FROM tbFAPOHeader WHERE PONum = :n", {{":n", number}});
        QCOMPARE(h.text(0, "SupplierID"), otherFirst ? QStringLiteral("SUP2") : QStringLiteral("SUP1"));
        QCOMPARE(h.text(0, "Remarks"), otherFirst ? QStringLiteral("OTHER") : QString());
        QCOMPARE(h.text(0, "Warranty"), QStringLiteral("1 YEAR"));
        QCOMPARE(orderfixture::isWithPO(t.db(), "R1-1"), QStringLiteral("1"));
        delete list;
    }

    // The requisition's edit window and another workstation, in both
    // orders: "post"; "order" (post, then an order of its first line);
    // "cancel"; "save" (its own edit, loaded when the window loaded);
    // "unpost" (post, then unpost).
    void aRequisitionEditAndAnotherWorkstation_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("windowFirst");
        QTest::addColumn<QString>("refusal");   // %1 the number; "" saved
        const QString tail = QStringLiteral(" on another workstation after this window loaded it.");
        const auto text = [&](const QString& what) {
            return QStringLiteral("Purchase requisition %1 ") + what + QStringLiteral(" Nothing was saved.");
        };
        QTest::newRow("posted") << "post" << false << text("was posted" + tail);
        QTest::newRow("ordered") << "order" << false
                                 << text("was posted and had a line ordered on purchase order 000001" + tail);
        QTest::newRow("cancelled") << "cancel" << false << text("was cancelled" + tail);
        QTest::newRow("saved again") << "save" << false
                                     << text("was saved again on another workstation after this window loaded it; "
                                             "open it again to change it.");
        QTest::newRow("posted and unposted") << "unpost" << false << QString();
        for (const char* meanwhile : {"post", "order", "cancel", "save", "unpost"})
            QTest::newRow(qPrintable(QStringLiteral("window first, then %1").arg(QLatin1String(meanwhile))))
                << QString::fromLatin1(meanwhile) << true << QString();
    }
    void aRequisitionEditAndAnotherWorkstation() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, windowFirst);
        QFETCH(QString, refusal);
        TestDatabase t;
        orderfixture::useRuntime(t);
        request_fixture::signIn(t);
        pr::SaveRequest request = request_fixture::newRequest(t.db(), 2);
        const QString number = pr::save(t.db(), request).number;
        QVERIFY(!number.isEmpty());
        std::unique_ptr<Database> other = t.openAnother();
        const QStringList otherLoaded = request_fixture::lineKeys(*other, number);

        UiScript ui;
        QPointer<frmRIVDetail> w = requisitionWindow(number);
        pr::SaveResult otherSave;
        orders::SaveOutcome ordered;
        const auto actElsewhere = [&] {
            if (meanwhile == "save") {
                pr::SaveRequest edit = request_fixture::newRequest(*other, 3);
                edit.mode = pr::SaveMode::Edit;
                edit.header.number = number;
                edit.header.purpose = QStringLiteral("OTHER");
                edit.loadedLineKeys = otherLoaded;
                otherSave = pr::save(*other, edit);
                return;
            }
            if (meanwhile == "cancel") {
                QCOMPARE(pr::cancel(*other, number, kDay, kUser), pr::StatusChange::Done);
                return;
            }
            QCOMPARE(pr::post(*other, number, kDay, kUser), pr::StatusChange::Done);
            if (meanwhile == "order") ordered = orderLineOf(*other, number);
            if (meanwhile == "unpost") QCOMPARE(pr::unpost(*other, number), pr::StatusChange::Done);
        };

        race(t, ui, w, w->cmdSave, windowFirst, actElsewhere, QStringLiteral("The request has been successfully saved."),
             refusal.isEmpty() ? refusal : refusal.arg(number));
        delete w;
        if (QTest::currentTestFailed()) return;
        QCOMPARE(t->transactionDepth(), 0);

        const QString purpose = pr::loadHeader(t.db(), number).text(0, "Purpose");
        if (meanwhile == "save") {
            QCOMPARE(otherSave.outcome, windowFirst ? pr::SaveOutcome::Overtaken : pr::SaveOutcome::Saved);
            QCOMPARE(purpose, windowFirst ? QStringLiteral("EDITED") : QStringLiteral("OTHER"));
        } else {
            QCOMPARE(purpose, refusal.isEmpty() ? QStringLiteral("EDITED") : request.header.purpose);
        }
        if (meanwhile == "order") {
            // The order holds a line the requisition has, the only one marked
            // ordered; a second order cannot take it, and the first order's
            // cancel frees it.
            QCOMPARE(ordered.kind, orders::SaveOutcome::Saved);
            const QStringList keys = request_fixture::lineKeys(t.db(), number);
            const QString held = t->scalar("SELECT RIVSequence FROM tbFAPODetail WHERE PONum = :n",
                                           {{":n", ordered.number}})
                                     .toString();
            QVERIFY(keys.contains(held));
            QCOMPARE(rows(t.db(), "SELECT RIVSequence FROM tbFARIVDetail WHERE IsWithPO = '1'"), QStringList{held});
            const orders::SaveOutcome second = orderLineOf(t.db(), number);
            QCOMPARE(second.kind, orders::SaveOutcome::Failed);
            QCOMPARE(t.count("tbFAPODetail"), 1);
            QCOMPARE(orders::cancelOrder(t.db(), ordered.number, kUser), orders::StatusChange::Done);
            QCOMPARE(orderfixture::isWithPO(t.db(), held), QStringLiteral("0"));
        }
    }

    // The other workstation's post still under way when the edit saves: the
    // save waits for it, then finds the document posted and writes nothing.
    void anEditWaitsForAPostUnderWay_data() {
        QTest::addColumn<bool>("requisition");
        QTest::newRow("order") << false;
        QTest::newRow("requisition") << true;
    }
    void anEditWaitsForAPostUnderWay() {
        QFETCH(bool, requisition);
        TestDatabase t;
        orderfixture::useRuntime(t);
        request_fixture::signIn(t);
        const QString number = requisition ? pr::save(t.db(), request_fixture::newRequest(t.db(), 1)).number
                                           : addOrder(t, 1);
        const QStringList loaded = requisition ? request_fixture::lineKeys(t.db(), number) : orderKeys(t.db(), number);

        std::unique_ptr<Database> other = t.openAnother();
        other->begin();
        if (requisition)
            QCOMPARE(pr::post(*other, number, kDay, kUser), pr::StatusChange::Done);
        else
            QCOMPARE(orders::postOrder(*other, number, kUser), orders::StatusChange::Done);
        QString refusal;
        std::atomic<bool> saved{false};
        std::thread window([&] {
            std::unique_ptr<Database> db = t.openAnother();
            if (requisition) {
                pr::SaveRequest edit = request_fixture::newRequest(*db, 1);
                edit.mode = pr::SaveMode::Edit;
                edit.header.number = number;
                edit.loadedLineKeys = loaded;
                refusal = pr::save(*db, edit).refusal;
            } else {
                orders::OrderEntry edit = orderfixture::order({orderfixture::line("P-FA", "2", "100", "R1", "R1-1")});
                edit.mode = orders::Mode::Edit;
                edit.number = number;
                edit.supplierId = QStringLiteral("SUP1");
                edit.loadedLineKeys = loaded;
                refusal = orders::savePurchaseOrder(*db, edit).error;
            }
            saved = true;
        });
        QTest::qWait(300);
        QVERIFY(!saved);   // still waiting
        other->commit();
        window.join();
        QCOMPARE(refusal, QStringLiteral("%1 %2 was posted on another workstation after this window loaded it. "
                                         "Nothing was saved.")
                              .arg(requisition ? QStringLiteral("Purchase requisition") : QStringLiteral("Purchase order"),
                                   number));
        QCOMPARE(requisition ? request_fixture::lineKeys(t.db(), number) : orderKeys(t.db(), number), loaded);
    }
};

QTEST_MAIN(TestEditedMeanwhile)
#include "tst_editedmeanwhile.moc"
