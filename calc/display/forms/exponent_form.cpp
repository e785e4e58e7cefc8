// SPDX-License-Identifier: MIT
#include "calc/display/forms/exponent_form.h"

#include <cctype>
#include <cstdlib>

namespace corvex::display {

long double ExtendedPowerOfTen(int n) {
    // Square-and-multiply: every partial product up to 10^27 fits the 64-bit
    // significand, so those powers are exact.
    long double power = 1.0L;
    long double base = 10.0L;
    // Each pass uses one bit of the exponent's magnitude: n = 5 is binary 101, so 10 and then 10^4
    // are multiplied in.
    for (unsigned e = static_cast<unsigned>(std::abs(n)); e != 0; e >>= 1) {
        if (e & 1u) {
            power *= base;
        }
        base *= base;
    }
    return n < 0 ? 1.0L / power : power;
}

int ExponentForm::ReadPower(std::string_view fieldText) {
    // The cut comes before any parsing, so blanks and the sign use up the limit: "-100" is read as
    // "-10" and gives -10.
    const std::string_view s = fieldText.substr(0, kReadLength);
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) {
        ++i;
    }
    bool minus = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        minus = s[i] == '-';
        ++i;
    }
    int n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        // At most three digits get here, so n stays within 999 and cannot overflow.
        n = n * 10 + (s[i] - '0');
    }
    return minus ? -n : n;
}

std::optional<Refusal> ExponentForm::CloseCheck(std::string_view fieldText) {
    const int n = ReadPower(fieldText);
    // A field without digits reads as 0 and is refused here too.
    if (n == 0 || n < -99 || n > 99) {
        return kOutOfRange;
    }
    engine_->stack.w = ExtendedPowerOfTen(n) * engine_->stack.w;
    return std::nullopt;
}

} // namespace corvex::display
