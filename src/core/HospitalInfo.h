#pragma once
#include "platform/db/RowSet.h"

namespace fa {

// The one row of site settings (tbFAAssigna) with every column, read the same
// way by start-up and by the general-settings window. Empty when a new
// installation has none yet. Errors reach the caller.
RowSet readSiteSettings();

// Loads the site settings into the run-time state: the hospital's data, the
// document prefixes, the tag options and the signatories' names. Handles its
// own errors (a message, and the values read before the failure are kept).
// False only when there is no row: the general settings must come first.
bool HospitalInfo();

}  // namespace fa
