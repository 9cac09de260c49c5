#pragma once
#include <QString>
#include <functional>

// While it lives, every SQLite connection opened meanwhile reaches its files
// through a watch that calls `before` ahead of each step that changes a
// file: "make" (a file that was not there is made), "write", "cut"
// (truncated), "sync" and "delete", with the file's name (without its
// folder). What the files hold at that call is what a program killed right
// before that step leaves. One watch at a time; every connection opened
// while it lives is closed before it ends.
class SQLiteSteps {
public:
    using Before = std::function<void(const QString& step, const QString& file)>;
    explicit SQLiteSteps(Before before);
    ~SQLiteSteps();
    SQLiteSteps(const SQLiteSteps&) = delete;
    SQLiteSteps& operator=(const SQLiteSteps&) = delete;
};
