// SPDX-License-Identifier: MIT
#include "install/copy/path_routines.h"

namespace corvex::install {

namespace {
// Looks for one text inside another by trying each start position in turn, comparing ASCII letters
// in upper case.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

bool PathContains(std::string_view path, std::string_view relative) {
    // The length 4 is given because the set begins with a NUL, which would otherwise end it at
    // once.
    path = path.substr(0, path.find_first_of(std::string_view("\0\n\r\x1A", 4)));
    relative = StripLeadingDotSlashes(relative);
    if (path.empty()) {
        return false;
    }
    for (std::size_t at = 0; at + relative.size() <= path.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; i < relative.size() && same; ++i) {
            same = Upper(path[at + i]) == Upper(relative[i]);
        }
        if (same) {
            return true;
        }
    }
    return false;
}

} // namespace corvex::install
