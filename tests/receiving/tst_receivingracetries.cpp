// Two workstations racing, many times over: one takes the paid lines of a
// posted purchase order and saves, posts and cancels a receiving report of
// them; the other unposts the order, saves it again (as it was, or a line
// corrected) and posts it, as fast as each can. No try may leave a report
// line on a key its order does not have, or a unit received twice, and no
// two of them may deadlock.
#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "RaceFixture.h"
#include "TestDatabase.h"
#include "core/ErrorText.h"

using namespace fa;
using namespace fa::receiving;
using namespace racefixture;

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
};

QTEST_MAIN(TestReceivingRaceTries)
#include "tst_receivingracetries.moc"
