#pragma once

namespace fa {

// The program's entry: refuses a second instance, signs the user in, loads the
// site settings, the client name, the server date and the user's right codes,
// and opens the first window. Returns false when the program should end at once.
bool Main();

// Closes the windows start-up opened, lets the login component go with its
// connection, releases the single-instance lock and empties the run-time
// state, as at the end of the program (used between tests).
void EndProgram();

}  // namespace fa
