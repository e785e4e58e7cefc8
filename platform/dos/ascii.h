// SPDX-License-Identifier: MIT
#pragma once

// ASCII letter case, the one case folding of the project: DOS and Windows 3.1
// fold only A-Z in file, section, key and resource names, so other bytes
// (UTF-8 sequences of host names included) compare exactly. Locale-free, so a
// command line or a name reads the same under every locale.

#include <algorithm>
#include <string_view>

namespace corvex::dos {

constexpr char FoldCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char LowerCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldCase(x) == FoldCase(y);
           });
}

} // namespace corvex::dos
