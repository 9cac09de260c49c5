#pragma once
#include <QDate>
#include <QString>

#include "services/PropertyTags.h"

namespace fa {

class Database;

// The demo register: a few hundred acknowledged assets over the demo
// departments and accounts, acquired over the last six years, some of them
// transferred, some under repair, some with a warranty ending within the
// warranty alert's months, the spare parts counted into stock and the
// depreciation of every month from the first acquisition's through the
// current one generated. Everything goes through the
// program's own posting, transfer, repair, count-sheet and depreciation
// routines, so every counter and number series stays as a user's postings
// would leave it. The same database always gets the same register: the
// choices come from a fixed seed, the dates from `today`.
namespace demo_register {

// How many assets the demo register holds.
inline constexpr int kAssets = 300;

// The tag settings a posting uses: the site settings of the run-time state
// (loaded at start-up before the main window) and the program settings of
// the tag series (19, 36, 39), read from the database as the main window
// reads them when it opens.
tags::TagSettings tagSettings();

// Builds the register in one transaction, as `userId` on `today`, with
// property tags made by tagSettings(). Nothing stays stored when anything
// fails.
void build(Database& db, const QString& userId, const QDate& today);

// Builds it where the demo data set marked it due (tbFADemoRegister) and
// nothing has built it since, as the signed-in user on the server's date,
// and clears the mark in the same transaction; answers whether it built it.
// Two workstations starting at once build it once: the mark is held while
// the register is built.
bool buildIfDue(Database& db);

}  // namespace demo_register
}  // namespace fa
