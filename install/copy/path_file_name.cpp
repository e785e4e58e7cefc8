// SPDX-License-Identifier: MIT
#include "install/copy/path_routines.h"

namespace corvex::install {

std::string_view PathFileName(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

} // namespace corvex::install
