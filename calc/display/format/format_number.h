// SPDX-License-Identifier: MIT
// FormatNumber: the one routine that turns a number into the calculator's
// display text, for the display line and every Stack Viewer row.
#pragma once

#include "calc/display/format/display_type.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace corvex::display {

// Size of a display text buffer: at most 17 characters and a terminating zero.
inline constexpr std::size_t kDisplayTextSize = 18;

struct FormattedNumber {
    // Zero-terminated, at most 17 characters.
    std::array<char, kDisplayTextSize> text{};
    // True when the value counts as negative (its text carries a leading "-").
    bool negative = false;
};

// Formats `value` with `digitCount` decimals in the given display type.
//
// The value is first rounded half up at the digitCount-th decimal (values
// strictly between -1e-8 and 1e-8 are left as they are); Fixed shows it
// positionally with digitCount decimals, cut to 16 characters after the sign,
// and switches to exponent text for magnitudes of 1410065408 and more or of
// 10^-digitCount and less; Sci always shows exponent text, "1.2346E+04".
//
// digitCount is meaningful from 1 to 9; values outside are taken as the
// nearest of the two, so the text always fits kDisplayTextSize.
// A negative zero shows as zero, not negative. Infinities show as "Infinity"
// or "-Infinity" (negative set for the latter), not-a-number as "NaN".
// Pure: no state, no failure.
FormattedNumber FormatNumber(double value, std::int16_t digitCount, DisplayType type);

} // namespace corvex::display
