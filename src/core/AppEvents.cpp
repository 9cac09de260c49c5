#include "core/AppEvents.h"

namespace fa {

AppEvents& AppEvents::instance() {
    static AppEvents* events = new AppEvents;   // lives for the whole run
    return *events;
}

}  // namespace fa
