// SPDX-License-Identifier: MIT
#include "install/infparse/infparse.h"

namespace corvex::install {

bool InfNameMatch(std::string_view a, std::string_view b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        if ((ca | 0x20) != (cb | 0x20)) {
            return false;
        }
        // A text that ends here has had its NUL compared: nothing after it
        // belongs to it.
        if (ca == 0 || cb == 0) {
            return true;
        }
    }
    return true;
}

} // namespace corvex::install
