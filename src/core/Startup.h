#pragma once

namespace fa {

// The program's entry: signs the user in and opens the first window.
// Returns false when the program should end at once.
bool Main();

}  // namespace fa
