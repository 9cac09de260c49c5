#pragma once

#include <QApplication>

namespace fa::ui {

// The hourglass pointer for the life of the guard: set when it is made, put
// back however the work ends (an error thrown included).
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace fa::ui
