// SPDX-License-Identifier: MIT
#include "calc/engine/read_decimal.h"

#include <charconv>
#include <cstddef>
#include <limits>

namespace corvex::engine {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

DecimalReading ReadDecimal(std::string_view text) {
    DecimalReading reading;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        reading.hasSign = true;
        minus = text[i] == '-';
        ++i;
    }

    // Mantissa: digits with at most one point. Its decimal magnitude (the
    // power of ten of its first nonzero digit, plus one) is kept to tell an
    // overflow from an underflow if the conversion is out of range.
    const std::size_t start = i;
    bool anyDigit = false;
    bool point = false;
    bool nonzero = false;
    long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (c != '0') {
                nonzero = true;
            }
            if (!point && nonzero) {
                ++magnitude;
            } else if (point && !nonzero) {
                --magnitude;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return reading;
    }

    // Exponent: taken only when at least one digit follows the letter and
    // its optional sign.
    std::size_t end = i;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool expMinus = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            expMinus = text[j] == '-';
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                if (exponent < 1000000) {
                    exponent = exponent * 10 + (text[j] - '0');
                }
            }
            if (expMinus) {
                exponent = -exponent;
            }
            end = j;
        }
    }

    double value = 0.0;
    const auto result =
        std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    reading.value = minus ? -value : value;
    return reading;
}

} // namespace corvex::engine
