// SPDX-License-Identifier: MIT
#include "calc/display/format/format_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace corvex::display {
namespace {

// Values strictly inside this band keep all their digits: rounding them to
// the shown decimals would turn every small result into zero.
constexpr double kBandLow = -1.0e-8;
constexpr double kBandHigh = 1.0e-8;

// Magnitudes from here on take exponent text even in Fixed. The limit is held
// as a single-precision constant, so it is 1410065408 and not 10^10.
constexpr float kFixedLimit = 1410065408.0f;

// Positional text is at most this wide, not counting a leading minus sign.
constexpr int kFixedWidth = 16;

constexpr int kMinDigits = 1;
constexpr int kMaxDigits = 9;

// 10^d, exact in extended precision.
constexpr long double kPow10[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L};

// 1 / 10^d, the quotient rounded once to extended precision. Computed when
// first needed, so it is the run-time extended division and not a constant
// folded in some other precision.
const long double* NegPow10() {
    static const auto table = [] {
        struct Table {
            long double v[kMaxDigits + 1];
        } t{};
        for (int d = 0; d <= kMaxDigits; ++d) {
            volatile long double p = kPow10[d];
            t.v[d] = 1.0L / p;
        }
        return t;
    }();
    return table.v;
}

// Rounds half up, toward plus infinity, at the d-th decimal. The product and
// the sum are extended, so x * 10^d cannot overflow for any finite double.
double PreRound(double x, int d) {
    if (x > kBandLow && x < kBandHigh) {
        return x;
    }
    const long double s = kPow10[d];
    const long double t = static_cast<long double>(x) * s + 0.5L;
    return static_cast<double>(std::floor(t) / s);
}

// Whether the value needs exponent text even in Fixed: too large, or no
// larger than one unit of the last shown decimal (10^-d, compared in extended).
bool NeedsExponent(double x, int d) {
    const double a = std::fabs(x);
    if (a >= kFixedLimit) {
        return true;
    }
    if (x == 0) {
        return false;
    }
    return !(static_cast<long double>(a) > NegPow10()[d]);
}

// The number of integer digits of |x| written with ten decimals ("%0.10f"),
// for |x| below the fixed limit. Rounding to ten decimals adds a digit only
// just below 9, 99, 999, ...; that rare case asks the C library itself.
int IntegerDigits(double a) {
    const auto ip = static_cast<std::uint64_t>(a);
    int w = 1;
    std::uint64_t next = 10;
    while (ip >= next) {
        ++w;
        next *= 10;
    }
    if (ip + 1 == next && a - static_cast<double>(ip) > 0.9999999998) {
        char s[40];
        const int len = std::snprintf(s, sizeof s, "%0.10f", a);
        const char* point = static_cast<const char*>(std::memchr(s, '.', len));
        return point ? static_cast<int>(point - s) : len;
    }
    return w;
}

// Writes the positional text: "-" when negative, then the first n characters
// of |x| rounded to `significant` digits and written without an exponent
// (integer digits, a point, every following digit). Returns the end.
char* WritePositional(char* out, double a, bool negative, int n, int significant) {
    // |x| in exponent form with exactly `significant` digits: "d.ddde+XX".
    char sci[48];
    const auto res =
        std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, significant - 1);
    char digits[24];
    int count = 0;
    const char* p = sci;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            digits[count++] = *p;
        }
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exponent);

    if (negative) {
        *out++ = '-';
    }
    char* const end = out + n;
    auto put = [&](char c) {
        if (out < end) {
            *out++ = c;
        }
    };
    if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i) {
            put(i < count ? digits[i] : '0');
        }
        put('.');
        for (int i = exponent + 1; i < count; ++i) {
            put(digits[i]);
        }
    } else {
        put('0');
        put('.');
        for (int i = -1; i > exponent; --i) {
            put('0');
        }
        for (int i = 0; i < count; ++i) {
            put(digits[i]);
        }
    }
    return out;
}

// Exponent text with d mantissa decimals, as "%0.<d>E" writes it:
// "-1.2346E+04", the exponent with at least two digits.
char* WriteExponent(char* out, double x, int d) {
    const auto res =
        std::to_chars(out, out + kDisplayTextSize - 1, x, std::chars_format::scientific, d);
    for (char* p = out; p < res.ptr; ++p) {
        if (*p == 'e') {
            *p = 'E';
        }
    }
    return res.ptr;
}

void Copy(FormattedNumber& out, const char* text) {
    std::memcpy(out.text.data(), text, std::strlen(text) + 1);
}

} // namespace

FormattedNumber FormatNumber(double value, std::int16_t digitCount, DisplayType type) {
    FormattedNumber out;
    if (std::isnan(value)) {
        Copy(out, "NaN");
        return out;
    }
    if (std::isinf(value)) {
        out.negative = value < 0;
        Copy(out, out.negative ? "-Infinity" : "Infinity");
        return out;
    }

    const int d = digitCount < kMinDigits   ? kMinDigits
                  : digitCount > kMaxDigits ? kMaxDigits
                                            : digitCount;
    double x = PreRound(value, d);
    if (x == 0) {
        x = 0.0; // a negative zero shows as plain zero
    }
    out.negative = std::signbit(x);

    char* end;
    if (type == DisplayType::Sci || NeedsExponent(x, d)) {
        end = WriteExponent(out.text.data(), x, d);
    } else {
        const double a = std::fabs(x);
        const int n = std::min(IntegerDigits(a) + 1 + d, kFixedWidth);
        // A negative value is rounded one digit further and then cut.
        const int significant = out.negative ? n : n - 1;
        end = WritePositional(out.text.data(), a, out.negative, n, significant);
    }
    *end = '\0';
    return out;
}

} // namespace corvex::display
