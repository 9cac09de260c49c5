#pragma once
// Several workstations doing one piece of work at the same moment.
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QVector>
#include <atomic>
#include <functional>
#include <optional>
#include <memory>
#include <thread>
#include <vector>

#include "TestDatabase.h"
#include "core/ErrorText.h"

// `count` workstations doing `work` at once, each on a connection of its
// own: what each answered, in the order they finished.
template <class Result>
QVector<Result> atOnce(const TestDatabase& t, int count, const std::function<Result(fa::Database&)>& work) {
    QMutex mutex;
    QVector<Result> answers;
    std::vector<std::thread> threads;
    for (int w = 0; w < count; ++w)
        threads.emplace_back([&] {
            std::unique_ptr<fa::Database> db = t.openAnother();
            Result answer = work(*db);
            QMutexLocker lock(&mutex);
            answers << answer;
        });
    for (auto& th : threads) th.join();
    return answers;
}

// What became of two workstations' work when the second started while the
// first's transaction was still open.
struct HeldOutcome {
    QString firstError, secondError;   // empty where the work went through
    bool waited = true;                // the second waited for the first's end
};

// `first` runs on a connection of its own inside a transaction it keeps
// open; meanwhile `second` starts on another (signed in before the first
// began) and, where the first went through, is seen waiting for its lock
// (PostgreSQL; SQLite: given time to wait) before the first commits.
inline HeldOutcome whileHeld(const TestDatabase& t, const std::function<void(fa::Database&)>& first,
                             const std::function<void(fa::Database&)>& second) {
    const bool server = TestDatabase::backend() == fa::Backend::PostgreSQL;
    HeldOutcome out;
    std::unique_ptr<fa::Database> firstConn = t.openAnother();
    std::unique_ptr<fa::Database> watcher = t.openAnother();
    QSemaphore ready, go;
    std::atomic<qint64> pid{0};
    std::thread secondThread([&] {
        try {
            std::unique_ptr<fa::Database> conn = t.openAnother();
            if (server) pid = conn->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            ready.release();
            go.acquire();
            fa::Transaction own(*conn);
            second(*conn);
            own.commit();
        } catch (const std::exception& e) {
            out.secondError = fa::errorText(e);
            ready.release();
        }
    });
    ready.acquire();
    std::optional<fa::Transaction> tx(std::in_place, *firstConn);
    try {
        first(*firstConn);
    } catch (const std::exception& e) {
        out.firstError = fa::errorText(e);
        tx.reset();   // rolled back: the second one goes on alone
    }
    go.release();
    if (tx) {
        if (server)
            out.waited = pid != 0 && TestDatabase::waitsForALock(*watcher, pid);
        else
            QThread::msleep(300);   // the second writer waits for the first one's end
        tx->commit();
    }
    secondThread.join();
    return out;
}

// Another workstation's `work`, on a connection of its own, in a transaction
// it keeps open while `window` acts here on the window's connection
// `windowDb`: committed once the window waits for a lock the work holds
// (PostgreSQL; SQLite: given time to wait). Answers the work's error, empty
// where it went through.
inline QString heldWhileTheWindowActs(const TestDatabase& t, fa::Database& windowDb,
                                      const std::function<void(fa::Database&)>& work,
                                      const std::function<void()>& window) {
    const qint64 pid = TestDatabase::backend() == fa::Backend::PostgreSQL
                           ? windowDb.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong()
                           : 0;
    QSemaphore holding;
    QString error;
    std::thread other([&] {
        try {
            std::unique_ptr<fa::Database> conn = t.openAnother();
            fa::Transaction tx(*conn);
            work(*conn);
            holding.release();
            if (pid != 0) {
                std::unique_ptr<fa::Database> admin = t.openAnother();
                TestDatabase::waitsForALock(*admin, pid);
            } else {
                QThread::msleep(1500);
            }
            tx.commit();
        } catch (const std::exception& e) {
            error = fa::errorText(e);
            holding.release();
        }
    });
    holding.acquire();
    window();
    other.join();
    return error;
}
