// A receiving entry holding lines of a posted order while another
// workstation unposts, saves again, cancels or receives that order: the
// save and the post read the lines again under their holds, and refuse,
// naming the order and what became of it, where a line no longer stands.
#include <QPointer>
#include <QTest>

#include "GridDriver.h"
#include "RaceFixture.h"
#include "TestDatabase.h"
#include "platform/ui/Ui.h"
#include "receiving/frmCAHeader.h"

using namespace fa;
using namespace fa::receiving;
using namespace racefixture;

Q_DECLARE_METATYPE(racefixture::Taken)
Q_DECLARE_METATYPE(racefixture::Act)

namespace {

QString orderOf(const Orders& o, Taken what) { return what == Taken::Job ? o.job : o.purchase; }

const QString kSavedAgain = QStringLiteral(
    "%1 %2 was saved again on another workstation after this report took its lines; load its lines again. %3");

}  // namespace

class TestReceivingRaces : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    void cleanup() { resetRuntime(); }

    // Each race in both orders. The other workstation first: the save is
    // refused with the text (%1 the order, %2 the report the other
    // workstation saved), nothing is written, and the window's lines read
    // again save and post. The window first: its report holds the order, so
    // the other workstation's unpost (or second receipt) is refused, and the
    // report posts. The ledgers hold either way.
    void aRaceForAnOrdersLines_data() {
        QTest::addColumn<Taken>("what");
        QTest::addColumn<Act>("act");
        QTest::addColumn<QString>("told");
        const QString savedAgain = QStringLiteral(
            "Purchase order %1 was saved again on another workstation after this report took its lines; load its "
            "lines again. Nothing was saved.");
        const QString jobSavedAgain = QStringLiteral(
            "Job order %1 was saved again on another workstation after this report took its lines; load its lines "
            "again. Nothing was saved.");
        QTest::newRow("saved as it was, posted") << Taken::Paid << Act::SavedAsItWas << savedAgain;
        QTest::newRow("a line corrected, posted") << Taken::Paid << Act::LineCorrected << savedAgain;
        QTest::newRow("free goods: saved, posted") << Taken::Free << Act::SavedAsItWas << savedAgain;
        QTest::newRow("free goods: corrected, posted") << Taken::Free << Act::LineCorrected << savedAgain;
        QTest::newRow("saved, left open")
            << Taken::Paid << Act::SavedLeftOpen
            << "Purchase order %1 was unposted and saved again on another workstation after this report took its "
               "lines; load its lines again once it is posted. Nothing was saved.";
        QTest::newRow("unposted")
            << Taken::Paid << Act::Unposted
            << "Purchase order %1 was unposted on another workstation after this report took its lines; it can be "
               "received again once it is posted. Nothing was saved.";
        QTest::newRow("cancelled") << Taken::Paid << Act::Cancelled
                                   << "Purchase order %1 was cancelled on another workstation after this report took "
                                      "its lines. Nothing was saved.";
        QTest::newRow("job order: labour corrected, posted") << Taken::Job << Act::LineCorrected << jobSavedAgain;
        QTest::newRow("job order: its line dropped, posted") << Taken::Job << Act::LineDropped << jobSavedAgain;
        QTest::newRow("job order: saved, left open")
            << Taken::Job << Act::SavedLeftOpen
            << "Job order %1 was unposted and saved again on another workstation after this report took its lines; "
               "load its lines again once it is posted. Nothing was saved.";
        QTest::newRow("received on another report")
            << Taken::Paid << Act::ReceivedElsewhere
            << "The INFUSION PUMP of purchase order %1 was received on receiving report %2 on another workstation "
               "after this report took it; load the order's lines again. Nothing was saved.";
        QTest::newRow("free goods received on another report")
            << Taken::Free << Act::ReceivedElsewhere
            << "The SUCTION UNIT of purchase order %1 was received on receiving report %2 on another workstation "
               "after this report took it; load the order's lines again. Nothing was saved.";
        QTest::newRow("job-order line received on another report")
            << Taken::Job << Act::ReceivedElsewhere
            << "Repair 71 of job order %1 is on receiving report %2. Nothing was saved.";
    }
    void aRaceForAnOrdersLines() {
        QFETCH(Taken, what);
        QFETCH(Act, act);
        QFETCH(QString, told);
        for (const bool otherFirst : {true, false}) {
            TestDatabase t;
            orderfixture::useRuntime(t);
            const Orders o = build(t.db());
            std::unique_ptr<Database> other = t.openAnother();
            const ReportEntry read = taking(t.db(), o, what);   // the window's load
            QVERIFY(!read.lines.isEmpty());
            const QString order = orderOf(o, what);
            if (otherFirst) {
                QString theirs;
                QVERIFY(racefixture::act(*other, o, what, act, &theirs));
                const qint64 lines = t.count("tbFACADetail"), reports = t.count("tbFACAHeader");
                const SaveOutcome out = saveReceivingReport(t.db(), read);
                QCOMPARE(out.kind, what == Taken::Job && act == Act::ReceivedElsewhere ? SaveOutcome::JobRefused
                                                                                       : SaveOutcome::OrderChanged);
                QCOMPARE(out.error, QString(told).replace("%1", order).replace("%2", theirs));
                QCOMPARE(t.count("tbFACADetail"), lines);
                QCOMPARE(t.count("tbFACAHeader"), reports);
                // Its lines read again, where the order still offers them.
                if (registerfixture::orderStatus(t.db(), order).trimmed() != orders::kPosted ||
                    act == Act::ReceivedElsewhere) {
                    QVERIFY2(breaches(t.db()).isEmpty(), qPrintable(breaches(t.db()).join('\n')));
                    continue;
                }
                const ReportEntry again = taking(t.db(), o, what);
                const SaveOutcome second = saveReceivingReport(t.db(), again);
                QVERIFY2(second.kind == SaveOutcome::Saved, qPrintable(second.error));
                QCOMPARE(postfixture::post(t.db(), second.number).kind, PostOutcome::Complete);
            } else {
                const SaveOutcome out = saveReceivingReport(t.db(), read);
                QVERIFY2(out.kind == SaveOutcome::Saved, qPrintable(out.error));
                QVERIFY(!racefixture::act(*other, o, what, act));
                QCOMPARE(registerfixture::orderStatus(t.db(), order).trimmed(), orders::kPosted);
                QCOMPARE(postfixture::post(t.db(), out.number).kind, PostOutcome::Complete);
            }
            QVERIFY2(breaches(t.db()).isEmpty(), qPrintable(breaches(t.db()).join('\n')));
        }
    }

    // A report an older version saved on lines its order no longer has (the
    // order saved again since) is not posted: the post names the order and
    // stores nothing. Posted from the list, the clerk reads why, and the
    // audit line records the post the clerk said Yes to.
    void aReportOnLinesItsOrderNoLongerHasIsNotPosted() {
        TestDatabase t;
        orderfixture::useRuntime(t);
        const Orders o = build(t.db());
        const QStringList keys = keysOf(t.db(), o.purchase, false);
        QVERIFY(racefixture::act(t.db(), o, Taken::Paid, Act::SavedAsItWas));
        // Stored as that version left it.
        rcvfixture::addReport(t.db(), {.number = "RR-OLD", .supplier = "SUP1", .poNum = o.purchase});
        t->exec("INSERT INTO tbFACADetail (CANum, CASequence, POSequence, ItemID, Quantity, UnitCost, isFree, RRtype, "
                "PONum) VALUES ('RR-OLD', 'K-OLD', :k, 'P-FA', 2, 100, '0', '1', :o)",
                {{":k", keys[0]}, {":o", o.purchase}});
        const PostOutcome out = postfixture::post(t.db(), "RR-OLD");
        QCOMPARE(out.kind, PostOutcome::OrderChanged);
        QCOMPARE(out.error, kSavedAgain.arg("Purchase order", o.purchase, "Nothing was posted."));
        QCOMPARE(postfixture::units(t.db(), "RR-OLD"), 0);
        QCOMPARE(postfixture::status(t.db(), "RR-OLD"), QStringLiteral("1"));

        ui::UiScript ui;
        ui.answer(ui::Answer::Yes);
        QPointer<frmCAHeader> list = new frmCAHeader;
        list->show();
        int row = 0;
        for (int r = 1; r < list->gridCA->gridRows() && !row; ++r)
            if (list->gridCA->cellText(r, 1) == QLatin1String("RR-OLD")) row = r;
        QVERIFY(row > 0);
        GridDriver(list->gridCA).moveTo(row, 1);
        list->ExecuteAction(3);   // Post
        QCOMPARE(ui.texts().mid(1), (QStringList{"Do you want to post CA #: RR-OLD ?",
                                                 kSavedAgain.arg("Purchase order", o.purchase, "Nothing was posted.")}));
        QCOMPARE(postfixture::units(t.db(), "RR-OLD"), 0);
        QCOMPARE(postfixture::status(t.db(), "RR-OLD"), QStringLiteral("1"));
        QCOMPARE(t.count("tbFaUserLogs", {{"Remarks", "Posted Certification of Acceptance Report : RR-OLD"}}), 1);
        delete list.data();
    }
};

QTEST_MAIN(TestReceivingRaces)
#include "tst_receivingraces.moc"
