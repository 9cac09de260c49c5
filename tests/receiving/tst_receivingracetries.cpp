// Two workstations racing, many times over: one takes the paid lines of a
// posted purchase order and saves, posts and cancels a receiving report of
// them; the other unposts the order, saves it again (as it was, or a line
// corrected) and posts it, as fast as each can. No try may leave a report
// line on a key its order does not have, or a unit received twice, and no
// two of them may deadlock.
//
// And the acknowledgement of a delivered unit racing its report's
// correction: one workstation loads the unit of a newly posted report and
// acknowledges it; the other unposts that report, corrects its unit cost or
// invoice (or nothing), saves and posts it again, as fast as it can. No
// acknowledged unit may keep a cost or invoice other than its report's.
#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "RaceFixture.h"
#include "TestDatabase.h"
#include "acknowledgement/AssetPosting.h"
#include "acknowledgement/AssetRegister.h"
#include "core/ErrorText.h"

using namespace fa;
using namespace fa::receiving;
using namespace racefixture;

namespace {

// A report of one unit of P-FA received without an order, at `cost` under
// invoice `invoice` (delivery DR-1): a new one where `number` is empty, else
// that report saved again.
ReportEntry oneUnitReport(const QString& number, const QString& cost, const QString& invoice) {
    ReportEntry e = postfixture::reportEntry(number, {{.unitCost = cost}}, QString());
    e.manual = true;
    e.lineManual = QStringLiteral("1");
    e.supplierId = kVendor;
    e.invoices[0] = invoice;
    e.drNum = QStringLiteral("DR-1");
    e.totalCost = e.netCost = cost;
    return e;
}

// The unit of `report` loaded as the acknowledgement page loads it, made
// ready to acknowledge under `tag`; no record number while the report has
// no unit.
asset_posting::Entry loadedUnit(Database& db, const QString& report, const QString& tag) {
    asset_posting::Entry e;
    e.recordNumber = db.scalar(QStringLiteral("SELECT MIN(RecordNumber) FROM tbFAAssetManager "
                                              "WHERE CANum = :r AND TransType IS NULL"),
                               {{QStringLiteral(":r"), report}})
                         .toString();
    const RowSet unit =
        e.recordNumber.isEmpty() ? RowSet() : db.call(QStringLiteral("spFA_LoadMasterDepartment"), {e.recordNumber});
    if (unit.isEmpty()) {
        e.recordNumber.clear();
        return e;
    }
    auto text = [&](const char* column) { return unit.text(0, QLatin1String(column)); };
    e.caNum = text("CANum");
    e.poNum = text("PONum");
    e.itemId = QStringLiteral("P-FA");
    e.itemName = QStringLiteral("INFUSION PUMP");
    e.deptId = text("DepartmentID");
    e.empId = text("EmployeeID");
    e.supplierId = text("supplierID");
    e.invoiceNum = text("IVNum");
    e.unitCost = Decimal::fromDatabase(unit.value(0, QStringLiteral("UnitCost")), 2).toText();
    e.dateAcquired = asset_register::shownDate(unit.value(0, QStringLiteral("AcqDate")));
    e.warrantyStart = asset_register::shownDate(unit.value(0, QStringLiteral("WarrantyBDate")));
    e.warrantyEnd = asset_register::shownDate(unit.value(0, QStringLiteral("WarrantyEDate")));
    e.accountCode = QStringLiteral("TAC");
    e.life = QStringLiteral("5");
    e.salvage = e.retiredAmount = QStringLiteral("0");
    e.retirementDate = QStringLiteral("01/01/1900");
    e.propertyNumber = tag;
    e.loadedUnit = {e.caNum, e.poNum, e.itemId, text("CASequence")};
    return e;
}

// Acknowledged units whose cost or invoice is not their report's as it
// stands: their record numbers.
QStringList overwritten(Database& db) {
    const RowSet rows = db.query(QStringLiteral(
        "SELECT a.RecordNumber FROM tbFAAssetManager a JOIN tbFACAHeader h ON h.CANum = a.CANum "
        "AND h.transType IS NULL JOIN tbFACADetail d ON d.CANum = a.CANum AND d.CASequence = a.CASequence "
        "WHERE a.Posted = 1 AND a.TransType IS NULL AND (ROUND(a.UnitCost, 2) <> ROUND(d.UnitCost, 2) "
        "OR COALESCE(a.IVNum, '') <> COALESCE(h.IVNum, '')) ORDER BY a.RecordNumber"));
    QStringList records;
    for (int r = 0; r < rows.size(); ++r) records << rows.text(r, 0);
    return records;
}

}  // namespace

class TestReceivingRaceTries : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }
    void cleanup() { resetRuntime(); }

    void theReceivingRaceHoldsOverManyTries() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("two workstations at the same moment: PostgreSQL");
        TestDatabase t;
        orderfixture::useRuntime(t);
        const Orders o = build(t.db());
        constexpr int kTries = 300;
        constexpr qint64 kBudgetMs = 40000;

        QMutex mutex;
        int tries = 0, saved = 0, refused = 0, posted = 0, orderRounds = 0, orderRefused = 0, deadlocks = 0;
        QStringList breachesSeen, errors;
        const auto note = [&](const QString& error) {
            QMutexLocker lock(&mutex);
            if (error.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)) ++deadlocks;
            else errors << error;
        };
        std::atomic<bool> finished{false};

        std::thread orderDesk([&] {
            std::unique_ptr<Database> db = t.openAnother();
            QRandomGenerator pause(87);
            for (int round = 0; !finished; ++round) {
                std::this_thread::sleep_for(std::chrono::microseconds(pause.bounded(6000)));
                try {
                    const Act a = round % 2 == 0 ? Act::SavedAsItWas : Act::LineCorrected;
                    const bool done = act(*db, o, Taken::Paid, a);
                    QMutexLocker lock(&mutex);
                    ++(done ? orderRounds : orderRefused);
                } catch (const std::exception& e) {
                    note(QStringLiteral("order: ") + errorText(e));
                }
            }
        });
        std::thread receivingDesk([&] {
            std::unique_ptr<Database> db = t.openAnother();
            QRandomGenerator pause(86);
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < kTries && clock.elapsed() < kBudgetMs; ++i) {
                ++tries;
                try {
                    const ReportEntry read = taking(*db, o, Taken::Paid);
                    if (read.lines.isEmpty()) {
                        note(QStringLiteral("no line offered"));
                        continue;
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(pause.bounded(3000)));
                    const SaveOutcome out = saveReceivingReport(*db, read);
                    if (out.kind == SaveOutcome::Failed) {
                        note(QStringLiteral("save: ") + out.error);
                        continue;
                    }
                    if (out.kind != SaveOutcome::Saved) {
                        ++refused;
                        continue;
                    }
                    ++saved;
                    const QStringList afterSave = breaches(*db);
                    const PostOutcome p = postfixture::post(*db, out.number);
                    if (p.kind == PostOutcome::Complete) ++posted;
                    else note(QStringLiteral("post (%1): %2").arg(p.kind).arg(p.error));
                    const QStringList afterPost = breaches(*db);
                    const StatusOutcome c = cancelReport(*db, out.number, CancelFrom::Posted);
                    if (c.kind != StatusOutcome::Done) note(QStringLiteral("cancel (%1): %2").arg(c.kind).arg(c.error));
                    QMutexLocker lock(&mutex);
                    breachesSeen << afterSave << afterPost;
                } catch (const std::exception& e) {
                    note(QStringLiteral("receiving: ") + errorText(e));
                }
            }
            finished = true;
        });
        receivingDesk.join();
        orderDesk.join();

        qInfo("%d tries: %d saved and posted %d, %d refused; the order saved and posted %d times, refused %d; "
              "%d breaches, %d deadlocks",
              tries, saved, posted, refused, orderRounds, orderRefused, int(breachesSeen.size()), deadlocks);
        QVERIFY2(breachesSeen.isEmpty(), qPrintable(breachesSeen.join('\n')));
        QCOMPARE(deadlocks, 0);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QVERIFY(tries >= 200);
        QCOMPARE(posted, saved);
        // The race was run: both sides won some of it.
        QVERIFY(saved > 0 && refused > 0 && orderRounds > 0);
        QVERIFY2(breaches(t.db()).isEmpty(), qPrintable(breaches(t.db()).join('\n')));
    }

    void anAcknowledgementNeverWritesOverACorrectedUnit() {
        if (TestDatabase::backend() != Backend::PostgreSQL) QSKIP("two workstations at the same moment: PostgreSQL");
        TestDatabase t;
        orderfixture::useRuntime(t);
        postfixture::addItems(t.db());
        t->exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName, Status) VALUES (:s, 'ACME', '1')"),
                {{QStringLiteral(":s"), kVendor}});
        constexpr int kTries = 300;
        constexpr qint64 kBudgetMs = 60000;

        QMutex mutex;
        QString current;   // the report the acknowledgement desk works on
        // refused: the unit no longer as loaded; madeAnew: of those, made
        // again by a correction (the rest taken away while corrected).
        int tries = 0, refused = 0, madeAnew = 0, through = 0, corrections = 0, correctionsRefused = 0, deadlocks = 0;
        QStringList errors;
        const auto note = [&](const QString& error) {
            QMutexLocker lock(&mutex);
            if (error.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)) ++deadlocks;
            else errors << error;
        };
        std::atomic<bool> finished{false};

        // Corrects the current report round after round: its unit cost, its
        // invoice, or nothing, each time unposted, saved and posted again.
        std::thread correctingDesk([&] {
            std::unique_ptr<Database> db = t.openAnother();
            QRandomGenerator pause(91);
            QString report;
            bool dearer = false, secondInvoice = false;
            for (int round = 0; !finished; ++round) {
                {
                    QMutexLocker lock(&mutex);
                    if (report != current) {
                        report = current;
                        dearer = secondInvoice = false;
                    }
                }
                if (report.isEmpty()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(pause.bounded(2000)));
                try {
                    // An acknowledged unit keeps its report from being unposted.
                    if (unpostReport(*db, report).kind != StatusOutcome::Done) {
                        QMutexLocker lock(&mutex);
                        ++correctionsRefused;
                        continue;
                    }
                    if (round % 3 == 0) dearer = !dearer;
                    if (round % 3 == 1) secondInvoice = !secondInvoice;
                    ReportEntry correction =
                        oneUnitReport(report, dearer ? QStringLiteral("5100") : QStringLiteral("4800"),
                                      secondInvoice ? QStringLiteral("INV-2") : QStringLiteral("INV-1"));
                    correction.loaded = postfixture::loaded(*db, report);
                    const SaveOutcome out = saveReceivingReport(*db, correction);
                    if (out.kind != SaveOutcome::Saved) note(QStringLiteral("correction's save: ") + out.error);
                    const PostOutcome p = postfixture::post(*db, report);
                    if (p.kind != PostOutcome::Complete) note(QStringLiteral("correction's post: ") + p.error);
                    QMutexLocker lock(&mutex);
                    ++corrections;
                } catch (const std::exception& e) {
                    note(QStringLiteral("correction: ") + errorText(e));
                }
            }
        });
        // Posts a report of one unit, then loads its unit and acknowledges it
        // a moment later, as the page does.
        std::thread acknowledgingDesk([&] {
            std::unique_ptr<Database> db = t.openAnother();
            QRandomGenerator pause(92);
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < kTries && clock.elapsed() < kBudgetMs; ++i) {
                ++tries;
                try {
                    const QString report =
                        saveReceivingReport(*db, oneUnitReport({}, QStringLiteral("4800"), QStringLiteral("INV-1")))
                            .number;
                    if (postfixture::post(*db, report).kind != PostOutcome::Complete) {
                        note(QStringLiteral("report not posted"));
                        continue;
                    }
                    {
                        QMutexLocker lock(&mutex);
                        current = report;
                    }
                    // Loaded while the report has its unit (not in the
                    // middle of a correction).
                    const QString tag = QStringLiteral("ACK-%1").arg(i);
                    QElapsedTimer waited;
                    waited.start();
                    asset_posting::Entry e = loadedUnit(*db, report, tag);
                    while (e.recordNumber.isEmpty() && waited.elapsed() < 5000) {
                        std::this_thread::sleep_for(std::chrono::microseconds(500));
                        e = loadedUnit(*db, report, tag);
                    }
                    if (e.recordNumber.isEmpty()) {
                        note(QStringLiteral("no unit of %1 to load").arg(report));
                        continue;
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(pause.bounded(30000)));
                    try {
                        Transaction tx(*db);
                        asset_posting::post(*db, e, kUser, QDate(2025, 3, 14));
                        tx.commit();
                        QMutexLocker lock(&mutex);
                        ++through;
                    } catch (const asset_posting::UnitNotAsLoaded& r) {
                        QMutexLocker lock(&mutex);
                        ++refused;
                        if (r.message().contains(QLatin1String(" was saved again "))) ++madeAnew;
                    }
                } catch (const std::exception& e) {
                    note(QStringLiteral("acknowledgement: ") + errorText(e));
                }
            }
            finished = true;
        });
        acknowledgingDesk.join();
        correctingDesk.join();

        const QStringList wrong = overwritten(t.db());
        qInfo("%d tries: %d acknowledged, %d refused (%d made anew); %d corrections, %d refused; "
              "%d units overwritten, %d deadlocks",
              tries, through, refused, madeAnew, corrections, correctionsRefused, int(wrong.size()), deadlocks);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("overwritten: ") + wrong.join(u',')));
        QCOMPARE(t->scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager WHERE Posted = 1")).toInt(), through);
        QCOMPARE(deadlocks, 0);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QVERIFY(tries >= 200);
        // The race was run: both sides won some of it.
        QVERIFY(through > 0 && madeAnew > 0 && corrections > 0);
    }
};

QTEST_MAIN(TestReceivingRaceTries)
#include "tst_receivingracetries.moc"
