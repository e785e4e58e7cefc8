// SPDX-License-Identifier: MIT
#include "install/infparse/infparse.h"

namespace corvex::install {

std::int32_t ParseDecimal(std::string_view text) {
    std::uint32_t value = 0; // unsigned, so that overflow wraps as the file format expects
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<std::int32_t>(value);
}

} // namespace corvex::install
