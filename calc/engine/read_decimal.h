// SPDX-License-Identifier: MIT
// ReadDecimal: reads a decimal number from the start of a text, the way the
// entry line and the clipboard texts are read.
#pragma once

#include <string_view>

namespace corvex::engine {

struct DecimalReading {
    // The value read; 0 when the text does not begin with a number.
    double value = 0.0;
    // The text carries its own sign ("+" or "-" after the leading blanks).
    bool hasSign = false;
};

// Accepts optional leading blanks, an optional sign, digits with at most one
// decimal point, and an optional exponent ("e" or "E", an optional sign,
// digits); reading stops at the first character that does not fit. Only this
// decimal form is read: no hexadecimal, no "inf" or "nan" words, and the
// decimal point is "." whatever the process locale. A magnitude too large for
// a double reads as an infinity, one too small as zero (with its sign).
DecimalReading ReadDecimal(std::string_view text);

} // namespace corvex::engine
