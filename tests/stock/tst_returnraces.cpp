// Purchase returns while another workstation changes the receiving report
// they return from: a report of two infusion pumps, posted (its units in the
// register), one pump returned. Each side in turn; the ledgers read after.
#include <QMutex>
#include <QTest>
#include <latch>
#include <thread>

#include "../receiving/PostingFixture.h"
#include "stock/PurchaseReturns.h"

using namespace fa;
using namespace fa::receiving;
namespace pr = fa::purchase_returns;

namespace {

const QString kReport = QStringLiteral("RR-F");

// The report's lines as the entry window takes them, one pump to go back.
pr::Entry takenLines(Database& db) {
    const RowSet rows = pr::receivingLines(db, QStringLiteral("SUP1"), QStringLiteral("INV-7"));
    pr::Entry e;
    e.transDate = QDate(2024, 5, 2);
    e.supplierId = QStringLiteral("SUP1");
    e.invoice = QStringLiteral("INV-7");
    e.purpose = QStringLiteral("Cracked casing");
    e.userId = QStringLiteral("E100");
    for (int i = 0; i < rows.size(); ++i)
        e.lines.append({rows.text(i, QStringLiteral("CANum")), rows.text(i, QStringLiteral("ItemID")),
                        pr::amountCell(rows.value(i, QStringLiteral("Quantity"))),
                        pr::unitCostCell(rows.value(i, QStringLiteral("UnitCost"))), QStringLiteral("1"), QString()});
    return e;
}

// What the other workstation does to the report: cancel it, unpost it, or
// correct it (unposted, its line's unit cost corrected as an edit stores
// it, posted again).
StatusOutcome changeReport(Database& db, const QString& action) {
    if (action == QLatin1String("cancel")) return cancelReport(db, kReport, CancelFrom::Posted);
    StatusOutcome out = unpostReport(db, kReport);
    if (action == QLatin1String("unpost") || out.kind != StatusOutcome::Done) return out;
    db.exec(QStringLiteral("UPDATE tbFACADetail SET UnitCost = 90 WHERE CANum = :n AND RTNum IS NULL"),
            {{QStringLiteral(":n"), kReport}});
    if (postfixture::post(db, kReport).kind != PostOutcome::Complete) out.kind = StatusOutcome::Failed;
    return out;
}

// What the ledgers do not allow: a return's register row on a report that is
// not posted; a return flagged posted without its register rows, or rows of
// one that is not; an on-hand other than the posted returns took.
QStringList breaches(Database& db) {
    QStringList out;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager r JOIN tbFACAHeader h ON h.CANum = r.CANum "
                                 "AND h.RTNum IS NULL WHERE r.TransType = 'RET' AND h.CAStatus <> '3'"))
            .toInt() > 0)
        out << QStringLiteral("a return on a report not posted");
    const int postedLines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFACADetail d JOIN tbFACAHeader h "
                                                     "ON h.RTNum = d.RTNum AND h.transType = 'RET' AND h.posted = 1"))
                                .toInt();
    const int rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager WHERE TransType = 'RET'")).toInt();
    if (postedLines != rows) out << QStringLiteral("%1 posted return lines, %2 register rows").arg(postedLines).arg(rows);
    const QVariant returned =
        db.scalar(QStringLiteral("SELECT SUM(Quantity) FROM tbFAAssetManager WHERE TransType = 'RET'"));
    const QVariant onHand = db.scalar(QStringLiteral("SELECT OnHand FROM tbFAMaster WHERE ItemCode = 'P-FA'"));
    if (returned.isNull() != onHand.isNull() ||
        (!onHand.isNull() && Decimal::fromDatabase(returned, 0) != Decimal::fromDatabase(onHand, 0)))
        out << QStringLiteral("on hand %1 after returns of %2").arg(onHand.toString(), returned.toString());
    return out;
}

const QString kCancelled = QStringLiteral(
    "Receiving report RR-F was cancelled on another workstation after this return took its lines. ");
const QString kUnposted = QStringLiteral(
    "Receiving report RR-F was unposted on another workstation after this return took its lines. ");
const QString kCorrected = QStringLiteral(
    "Receiving report RR-F was changed on another workstation after this return took its lines: item P-FA at "
    "100.00 is no longer on it. ");
const QString kNotSaved = QStringLiteral("Nothing was saved.");
const QString kNotPosted = QStringLiteral("Nothing was posted.");

}  // namespace

class TestReturnRaces : public QObject {
    Q_OBJECT

private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    void cleanup() { resetRuntime(); }

    // `step`: what this workstation does with the return ("save" a new one
    // from the lines it took, "edit" the stored one, "post" it); `action`:
    // what the other does to the report; `reportFirst`: whether the report
    // changes between the window's load and the step, or after the step.
    // `refusal`: the text of the side refused ("" when neither is).
    void returnAgainstItsReport_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("reportFirst");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("status");   // the report's, after both
        QTest::newRow("cancelled, then saved") << "save" << "cancel" << true << kCancelled + kNotSaved << "2";
        QTest::newRow("unposted, then saved") << "save" << "unpost" << true << kUnposted + kNotSaved << "1";
        QTest::newRow("corrected, then saved")
            << "save" << "correct" << true << kCorrected + QStringLiteral("Load its lines again. ") + kNotSaved << "3";
        QTest::newRow("cancelled, then edited") << "edit" << "cancel" << true << kCancelled + kNotSaved << "2";
        QTest::newRow("cancelled, then posted") << "post" << "cancel" << true << kCancelled + kNotPosted << "2";
        QTest::newRow("unposted, then posted") << "post" << "unpost" << true << kUnposted + kNotPosted << "1";
        QTest::newRow("corrected, then posted")
            << "post" << "correct" << true
            << kCorrected + QStringLiteral("Edit the return and load its lines again. ") + kNotPosted << "3";
        // A return saved but not posted stands in no report's way: its post
        // is what the report must still be posted for.
        QTest::newRow("saved, then cancelled") << "save" << "cancel" << false << QString() << "2";
        QTest::newRow("posted, then cancelled") << "post" << "cancel" << false << kReturnPosted.arg(1) << "3";
        QTest::newRow("posted, then unposted") << "post" << "unpost" << false << kReturnPosted.arg(1) << "3";
    }
    void returnAgainstItsReport() {
        QFETCH(QString, step);
        QFETCH(QString, action);
        QFETCH(bool, reportFirst);
        QFETCH(QString, refusal);
        QFETCH(QString, status);
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        postfixture::addReport(t.db(), kReport, {{.quantity = 2, .poSequence = "L1"}});
        QCOMPARE(postfixture::post(t.db(), kReport).kind, PostOutcome::Complete);
        Database& here = t.db();
        std::unique_ptr<Database> other = t.openAnother();

        pr::Entry entry = takenLines(here);
        QString number;
        if (step != QLatin1String("save")) {
            number = pr::save(here, entry).number;
            QCOMPARE(number, QStringLiteral("1"));
            entry.mode = pr::SaveMode::Edit;
            entry.number = number;
            entry.loaded = pr::asLoaded(pr::loadHeader(here, number), pr::loadLines(here, number));
            entry.lines.first().returnQty = QStringLiteral("2");
        }
        const auto doStep = [&]() -> std::pair<bool, QString> {
            if (step == QLatin1String("post")) {
                const pr::ActionOutcome out = pr::post(here, number);
                return {out.kind == pr::ActionOutcome::Done, out.error};
            }
            const pr::SaveOutcome out = pr::save(here, entry);
            if (out.kind == pr::SaveOutcome::Saved) number = out.number;
            return {out.kind == pr::SaveOutcome::Saved, out.error};
        };

        if (reportFirst) {
            QCOMPARE(changeReport(*other, action).kind, StatusOutcome::Done);
            const auto [done, error] = doStep();
            QVERIFY(!done);
            QCOMPARE(error, refusal);
        } else {
            const auto [done, error] = doStep();
            QVERIFY2(done, qPrintable(error));
            const StatusOutcome out = changeReport(*other, action);
            QCOMPARE(out.kind, refusal.isEmpty() ? StatusOutcome::Done : StatusOutcome::Booked);
            QCOMPARE(out.error, refusal);
        }

        QCOMPARE(postfixture::status(here, kReport), status);
        QCOMPARE(breaches(here), QStringList());
        // Nothing of a refused step is written: no return, the stored one as
        // it was (one pump, open).
        const bool stepDone = !reportFirst;
        QCOMPARE(t.count(QStringLiteral("tbFACAHeader"), {{QStringLiteral("transType"), QStringLiteral("RET")}}),
                 step == QLatin1String("save") && !stepDone ? 0 : 1);
        if (!number.isEmpty())
            QCOMPARE(Decimal::fromDatabase(
                         here.scalar(QStringLiteral("SELECT SUM(RetQty) FROM tbFACADetail WHERE RTNum = :n"),
                                     {{QStringLiteral(":n"), number}}),
                         0),
                     Decimal(step == QLatin1String("edit") && stepDone ? 2 : 1));
        QCOMPARE(t.count(QStringLiteral("tbFAAssetManager"), {{QStringLiteral("TransType"), QStringLiteral("RET")}}),
                 step == QLatin1String("post") && stepDone ? 1 : 0);
        // The units the report's post stored stand while it stays posted.
        QCOMPARE(postfixture::units(here, kReport), status == QLatin1String("3") ? 2 : 0);
    }

    // One workstation posting the returns of eight reports while another
    // cancels the reports, from the other end, at once: each report is either cancelled with its
    // return refused, or stays posted under its posted return; nothing fails
    // or waits on the other in turn.
    void postsAndCancelsAtOnce() {
        TestDatabase t;
        rcvfixture::useRuntime(t);
        postfixture::addItems(t.db());
        const int reports = 8;
        for (int i = 1; i <= reports; ++i) {
            const QString report = QStringLiteral("RR-F%1").arg(i);
            postfixture::addReport(t.db(), report, {{.quantity = 2, .poSequence = "L1"}});
            QCOMPARE(postfixture::post(t.db(), report).kind, PostOutcome::Complete);
            pr::Entry e;
            e.supplierId = QStringLiteral("SUP1");
            e.invoice = QStringLiteral("INV-7");
            e.lines = {{report, QStringLiteral("P-FA"), QStringLiteral("2.00"), QStringLiteral("100.00"),
                        QStringLiteral("1"), QString()}};
            QCOMPARE(pr::save(t.db(), e).number, QString::number(i));
        }
        QMutex mutex;
        QStringList failures;
        QVector<int> done(reports + 1, 0);
        const auto note = [&](int i, bool isDone, bool refused, const QString& error) {
            QMutexLocker lock(&mutex);
            done[i] += isDone ? 1 : 0;
            if (!isDone && !refused) failures << error;
        };
        // Both connected before either begins.
        std::latch connected(2);
        std::thread posting([&] {
            std::unique_ptr<Database> db = t.openAnother();
            connected.arrive_and_wait();
            for (int i = 1; i <= reports; ++i) {
                const pr::ActionOutcome out = pr::post(*db, QString::number(i));
                note(i, out.kind == pr::ActionOutcome::Done, out.kind == pr::ActionOutcome::Changed, out.error);
            }
        });
        std::thread cancelling([&] {
            std::unique_ptr<Database> db = t.openAnother();
            connected.arrive_and_wait();
            // From the other end: the two meet on a report somewhere between.
            for (int i = reports; i >= 1; --i) {
                const StatusOutcome out = cancelReport(*db, QStringLiteral("RR-F%1").arg(i), CancelFrom::Posted);
                note(i, out.kind == StatusOutcome::Done, out.kind == StatusOutcome::Booked, out.error);
            }
        });
        posting.join();
        cancelling.join();
        QCOMPARE(failures, QStringList());
        for (int i = 1; i <= reports; ++i) QCOMPARE(done[i], 1);
        QCOMPARE(breaches(t.db()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestReturnRaces)
#include "tst_returnraces.moc"
