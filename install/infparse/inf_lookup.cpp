// SPDX-License-Identifier: MIT
#include "install/infparse/infparse.h"

namespace corvex::install {

// Clears out, then splits at the last dot, so needed.space.minspace asks the default image for key
// minspace in section needed.space.
bool InfLookup(std::string_view dottedName, std::string& out) {
    out.clear();
    const std::size_t dot = dottedName.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == dottedName.size()) {
        return false;
    }
    return InfGetValue(nullptr, dottedName.substr(0, dot), dottedName.substr(dot + 1), out);
}

} // namespace corvex::install
