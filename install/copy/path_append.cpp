// SPDX-License-Identifier: MIT
#include "install/copy/path_routines.h"

namespace corvex::install {

namespace {
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}
} // namespace

std::string_view StripLeadingDotSlashes(std::string_view name) {
    while (name.size() >= 2 && name[0] == '.' && IsSeparator(name[1])) {
        name.remove_prefix(2);
    }
    return name;
}

void PathAppend(std::string& path, std::string_view name) {
    if (name.size() >= 2 && name[1] == ':') {
        name.remove_prefix(2);
    }
    name = StripLeadingDotSlashes(name);
    if (name.empty() || name == ".") {
        return;
    }
    // An empty path stays relative: the name alone, as written.
    if (!path.empty() && !IsSeparator(path.back()) && path.back() != ':') {
        path += '\\';
    }
    path += name;
}

} // namespace corvex::install
