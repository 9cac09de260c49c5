#pragma once
// Several workstations doing one piece of work at the same moment.
#include <QMutex>
#include <QVector>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "TestDatabase.h"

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
