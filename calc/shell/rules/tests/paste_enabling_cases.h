// SPDX-License-Identifier: MIT
// Clipboard texts and whether each enables Paste: the rules' own test reads
// them directly, the keypad window's test through its Data menu.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::shell {

struct EnablingCase {
    const char* what;
    std::string text;
    bool enabled;
};

inline void PrintTo(const EnablingCase& c, std::ostream* os) {
    *os << c.what;
}

inline std::string Repeat(std::string_view piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += piece;
    }
    return s;
}

inline std::vector<EnablingCase> PasteEnablingCases() {
    return {
        {"a number", "2.5", true},
        {"zero", "0", false},
        {"zero with decimals", "0.000", false},
        {"negative zero", "-0.0", false},
        {"a word", "abc", false},
        {"an empty text", "", false},
        {"a number followed by letters", "12abc", true},
        {"leading blanks", "   2.5", true},
        {"leading tab and newline", "\t\n-7", true},
        {"a sign and a point only", "-.", false},
        {"an exponent without mantissa", "e5", false},
        {"a point and digits", "+.5", true},
        {"a decimal comma reads up to the comma", "2,5", true},
        {"a comma before the first nonzero digit", "0,5", false},
        {"an exponent that underflows to zero", "1e-400", false},
        {"an exponent that overflows", "1e999", true},
        // The block holds the text and its terminating zero.
        {"31 bytes, block of 32", Repeat(" ", 28) + "2.5", true},
        {"32 bytes, block of 33", Repeat(" ", 29) + "2.5", false},
        {"31 digits", "2" + Repeat("0", 30), true},
        {"32 digits", "2" + Repeat("0", 31), false},
        // Sizes count bytes, not characters: each é is two bytes.
        {"16 characters in 31 bytes", "7" + Repeat("\u00e9", 15), true},
        {"17 characters in 33 bytes", "7" + Repeat("\u00e9", 16), false},
        {"a fraction sign", "\u00bd", false},
        {"a number and a currency sign", "2.5 \u20ac", true},
        {"full-width digits", "\uff12", false},
        {"a zero byte ends the number but counts in the block",
         std::string("5\0", 2) + Repeat("x", 30), false},
    };
}

} // namespace corvex::shell
