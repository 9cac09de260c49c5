/*
 * Turns ASCII text into Code 128 symbol characters and then into modules. symbolValues walks the
 * text in the current code set, adding shifts and set switches where needed, then appends the
 * check character and the stop character. modules expands each value's width digits, taken from
 * pattern, into alternating bars and spaces, so it is fed the output of symbolValues.
 */
#include "platform/barcode/Code128.h"

namespace fa::barcode::code128 {

namespace {

// Widths of bar, space, bar, space, bar, space (and a last bar for the stop
// character) of the symbol characters 0 to 106.
constexpr const char* kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

// Function characters.
constexpr int kShift = 98;
constexpr int kCodeC = 99;
constexpr int kCodeB = 100;
constexpr int kCodeA = 101;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool inSetA(unsigned char c) { return c < 96; }
bool inSetB(unsigned char c) { return c >= 32 && c < 128; }
// Characters 32 to 95 take values 0 to 63, and control characters 0 to 31 take 64 to 95: 'A' (65)
// gives 33, a tab (9) gives 73.
int valueInA(unsigned char c) { return c >= 32 ? c - 32 : c + 64; }
int valueInB(unsigned char c) { return c - 32; }

// Counts consecutive digits starting at `from`, stopping at the end of the text; this is 0 when
// that character is not a digit.
int digitRun(const QByteArray& text, int from) {
    int n = 0;
    while (from + n < text.size() && isDigit(text[from + n])) ++n;
    return n;
}

}  // namespace

std::vector<int> symbolValues(const QByteArray& text, CodeSet start) {
    if (text.isEmpty()) return {};
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 127) return {};

    std::vector<int> values;
    CodeSet set = start;
    values.push_back(start == CodeSet::A ? kStartA : start == CodeSet::B ? kStartB : kStartC);

    int i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (set == CodeSet::C) {
            // Set C needs two digits at once, so a lone last digit or any non-digit drops out of
            // set C.
            if (i + 1 < text.size() && isDigit(text[i]) && isDigit(text[i + 1])) {
                values.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
                i += 2;
                continue;
            }
            // Leave set C for what it cannot carry.
            set = inSetB(c) ? CodeSet::B : CodeSet::A;
            // `i` is not advanced, so the same character is encoded on the next pass in the new
            // set.
            values.push_back(set == CodeSet::B ? kCodeB : kCodeA);
            continue;
        }
        // A symbol started in set C goes back to it for a run of four digits
        // or more, taking an odd first digit in the current set.
        const int run = start == CodeSet::C ? digitRun(text, i) : 0;
        // Only an even run switches back to set C. With "12345", the run is 5, so '1' is encoded
        // in the current set; the next pass sees a run of 4 and switches.
        if (run >= 4 && run % 2 == 0) {
            set = CodeSet::C;
            values.push_back(kCodeC);
            continue;
        }
        if (set == CodeSet::A) {
            if (inSetA(c)) {
                values.push_back(valueInA(c));
            } else {
                // A shift covers one character only, so `set` stays unchanged and the following
                // characters go on in set A.
                values.push_back(kShift);
                values.push_back(valueInB(c));
            }
        } else {
            if (inSetB(c)) {
                values.push_back(valueInB(c));
            } else {
                values.push_back(kShift);
                values.push_back(valueInA(c));
            }
        }
        ++i;
    }

    // Check character: the start value plus each value times its position,
    // modulo 103.
    long sum = values.front();
    // For start B (104) followed by 'A' (33), the sum is 104 + 1*33 = 137, and 137 % 103 gives a
    // check value of 34.
    for (size_t pos = 1; pos < values.size(); ++pos) sum += long(pos) * values[pos];
    values.push_back(int(sum % 103));
    values.push_back(kStop);
    return values;
}

// Out-of-range values get an empty pattern, so modules emits nothing for them.
const char* pattern(int value) { return value >= 0 && value <= kStop ? kPatterns[value] : ""; }

std::vector<bool> modules(const std::vector<int>& values) {
    std::vector<bool> out;
    for (const int v : values) {
        bool bar = true;
        for (const char* w = pattern(v); *w; ++w) {
            // Each width digit adds that many modules of the current colour. "212222" gives 2
            // bars, 1 space, 2 bars, 2 spaces, 2 bars and 2 spaces, which is 11 modules.
            out.insert(out.end(), size_t(*w - '0'), bar);
            bar = !bar;
        }
    }
    return out;
}

}  // namespace fa::barcode::code128
