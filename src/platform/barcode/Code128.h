#pragma once
#include <QByteArray>
#include <vector>

// Code 128 encoding from the published symbology rules, for the symbols that
// must start in a given code set (libzint chooses the set itself). The text
// stays in the start set wherever that set can carry it: set A and set B
// shift for each character of the other set; set C carries digits in pairs,
// switches to set B (set A for control characters) for anything else and
// comes back for a run of four digits or more.
namespace fa::barcode::code128 {

enum class CodeSet { A, B, C };

inline constexpr int kStartA = 103;
inline constexpr int kStartB = 104;
inline constexpr int kStartC = 105;
inline constexpr int kStop = 106;

// The symbol characters of an ASCII text (0 to 127), start character, check
// character and stop included. Returns an empty list when the text is empty
// or holds a character outside ASCII.
std::vector<int> symbolValues(const QByteArray& text, CodeSet start);

// The bar and space widths of a symbol character, bar first: six digits, the
// stop character seven.
const char* pattern(int value);

// The modules of a list of symbol characters; true is a bar.
std::vector<bool> modules(const std::vector<int>& values);

}  // namespace fa::barcode::code128
