// SPDX-License-Identifier: MIT
#include "install/copy/path_routines.h"

namespace corvex::install {

std::optional<std::string> CompressedName(std::string_view path) {
    if (path.find('.') == std::string_view::npos) {
        return std::nullopt;
    }
    std::string name(path);
    // The dot found above means the string is not empty, so back() is valid: A.EXE gives A.EX_.
    name.back() = '_';
    return name;
}

} // namespace corvex::install
