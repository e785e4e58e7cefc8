// SPDX-License-Identifier: MIT
// The display type setting shared by the engine and the display formatter.
#pragma once

#include <cstdint>

namespace corvex::display {

// How a value is shown: positional text with a fixed number of decimals, or
// exponent text with a fixed number of mantissa decimals. Held as a 16-bit
// value in the engine record. No control sets any other value; the formatter
// treats any other value like Fixed (exponent text only when the value is too
// large or too small for positional text).
enum class DisplayType : std::int16_t {
    Fixed = 0,
    Sci = 1,
};

} // namespace corvex::display
