// SPDX-License-Identifier: MIT
#include "install/copy/path_routines.h"

namespace corvex::install {

// Removes what PathFileName returns, then one trailing separator; the size test keeps a lone one,
// and A:FILE gives A: unchanged.
std::string PathStripName(std::string_view path) {
    std::string_view dir = path.substr(0, path.size() - PathFileName(path).size());
    if (dir.size() >= 2 && (dir.back() == '\\' || dir.back() == '/') &&
        dir[dir.size() - 2] != ':') {
        dir.remove_suffix(1);
    }
    return std::string(dir);
}

} // namespace corvex::install
