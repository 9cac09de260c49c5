// Another program that keeps its own SQLite database, run as a process of
// its own beside the tests (SQLite's locks are a process's). It works on the
// file named by its argument as told on its input, one command a line:
//   open     opens the file (making it when it is not there);
//   close    closes it;
//   delete   deletes the file, as a program that makes its file anew does;
//   end      ends at once, closing nothing, as a program killed does (a
//            write-ahead log stays beside its file), answering nothing;
// anything else is a statement, run as it stands. Each other command is answered
// with the rows it read ("row: " and their columns between '|'), then
// "done", or "failed: " and SQLite's words. At the end of its input it
// closes the file and ends.
#include <cstdio>
#include <iostream>
#include <string>
#include <sqlite3.h>
#include <unistd.h>

namespace {

int printRow(void*, int columns, char** values, char**) {
    std::string row = "row: ";
    for (int i = 0; i < columns; ++i) {
        if (i > 0) row += '|';
        row += values[i] ? values[i] : "";
    }
    std::cout << row << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: other_sqlite_program FILE\n";
        return 2;
    }
    const std::string path = argv[1];
    sqlite3* db = nullptr;
    std::string command;
    while (std::getline(std::cin, command)) {
        std::string failure;
        if (command == "open") {
            if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
                failure = sqlite3_errmsg(db);
        } else if (command == "close") {
            if (sqlite3_close(db) != SQLITE_OK) failure = sqlite3_errmsg(db);
            db = nullptr;
        } else if (command == "delete") {
            if (unlink(path.c_str()) != 0) failure = "not deleted";
        } else if (command == "end") {
            _exit(0);
        } else {
            char* error = nullptr;
            if (sqlite3_exec(db, command.c_str(), printRow, nullptr, &error) != SQLITE_OK)
                failure = error ? error : sqlite3_errmsg(db);
            sqlite3_free(error);
        }
        if (failure.empty())
            std::cout << "done" << std::endl;
        else
            std::cout << "failed: " << failure << std::endl;
    }
    sqlite3_close(db);
    return 0;
}
