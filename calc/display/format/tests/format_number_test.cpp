// SPDX-License-Identifier: MIT
#include "calc/display/format/format_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace corvex::display {
namespace {

struct Case {
    double value;
    int digits;
    DisplayType type;
    const char* text;
    bool negative;
};

constexpr auto F = DisplayType::Fixed;
constexpr auto S = DisplayType::Sci;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void PrintTo(const Case& c, std::ostream* os) {
    char v[40];
    std::snprintf(v, sizeof v, "%.17g", c.value);
    *os << v << " d=" << c.digits << (c.type == S ? " Sci" : " Fixed");
}

class FormatNumberTable : public testing::TestWithParam<Case> {};

TEST_P(FormatNumberTable, TextAndSign) {
    const Case& c = GetParam();
    const FormattedNumber r = FormatNumber(c.value, static_cast<std::int16_t>(c.digits), c.type);
    EXPECT_STREQ(r.text.data(), c.text);
    EXPECT_EQ(r.negative, c.negative);
}

// The calculator's own worked examples.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatNumberTable,
    testing::Values(
        Case{3.14159265, 4, F, "3.1416", false}, Case{2, 4, F, "2.0000", false},
        Case{-2.5, 4, F, "-2.5000", true}, Case{0, 4, F, "0.0000", false},
        Case{0.05, 1, F, "0.1", false}, Case{1410065407, 4, F, "1410065407.0000", false},
        Case{1410065407.99999, 4, F, "1.4101E+09", false},
        Case{1410065408, 4, F, "1.4101E+09", false},
        Case{123456.789, 9, F, "123456.789000000", false},
        Case{-123456789.123, 9, F, "-123456789.123000", true}, Case{0.0001, 4, F, "0.0001", false},
        Case{0.000001, 6, F, "1.000000E-06", false}, Case{0.0000015, 6, F, "0.000002", false},
        Case{0.000012345, 4, F, "0.0000", false}, Case{0.00005, 4, F, "0.0001", false},
        Case{1e-8, 4, F, "0.0000", false}, Case{9.99e-9, 4, F, "9.9900E-09", false},
        Case{-1e-12, 4, F, "-1.0000E-12", true}, Case{12345.6789, 4, S, "1.2346E+04", false},
        Case{0.000001, 4, S, "0.0000E+00", false}, Case{1.234e-9, 4, S, "1.2340E-09", false},
        Case{-1e100, 9, S, "-1.000000000E+100", true}));

// Pre-rounding is half up toward plus infinity, in both types, and works on
// the double as stored (2.675 lies just below 2.675).
INSTANTIATE_TEST_SUITE_P(
    PreRounding, FormatNumberTable,
    testing::Values(Case{0.25, 1, F, "0.3", false}, Case{-0.25, 1, F, "-0.2", true},
                    Case{0.25, 1, S, "3.0E-01", false}, Case{-0.25, 1, S, "-2.0E-01", true},
                    Case{2.675, 2, F, "2.67", false}, Case{-0.04, 1, F, "0.0", false},
                    Case{0.96, 1, F, "1.0", false}, Case{9.99996, 4, F, "10.0000", false},
                    Case{-9.99996, 4, F, "-10.0000", true},
                    Case{12344.5, 4, S, "1.2344E+04", false},
                    Case{99999.99996, 4, S, "1.0000E+05", false}));

// Where positional text ends and exponent text begins.
INSTANTIATE_TEST_SUITE_P(
    FormChoice, FormatNumberTable,
    testing::Values(
        // The extended 10^-d lies below its double for d = 1..5, 8, 9 and
        // above it for d = 6, 7.
        Case{0.1, 1, F, "0.1", false}, Case{0.01, 2, F, "0.01", false},
        Case{0.001, 3, F, "0.001", false}, Case{0.00001, 5, F, "0.00001", false},
        Case{0.0000001, 7, F, "1.0000000E-07", false}, Case{0.00000001, 8, F, "0.00000001", false},
        Case{0.000000001, 9, F, "0.000000001", false}, Case{-0.000001, 6, F, "-1.000000E-06", true},
        Case{0.00003, 5, F, "0.00003", false},
        // Inside the unrounded band with d = 9: positional, cut, not rounded.
        Case{5.5e-9, 9, F, "0.000000005", false}, Case{-9.99e-9, 9, F, "-0.000000009", true},
        Case{-1410065407, 4, F, "-1410065407.0000", true},
        Case{-1410065408, 4, F, "-1.4101E+09", true}, Case{1e15, 2, F, "1.00E+15", false},
        Case{1.5e-300, 3, F, "1.500E-300", false}, Case{1e-8, 9, F, "0.000000010", false}));

// The width limit of 16 characters after the sign.
INSTANTIATE_TEST_SUITE_P(
    WidthLimit, FormatNumberTable,
    testing::Values(Case{1234567.123456789, 9, F, "1234567.12345679", false},
                    Case{-1234567.123456789, 9, F, "-1234567.12345678", true},
                    Case{999999.999999999, 9, F, "999999.999999999", false},
                    Case{1410065407.123456789, 9, F, "1410065407.12346", false},
                    Case{-1410065407.123456789, 9, F, "-1410065407.12345", true},
                    Case{945476180.9702, 6, F, "945476180.970200", false},
                    Case{-945476180.9702, 6, F, "-945476180.970199", true},
                    Case{0.123456789, 9, F, "0.123456789", false},
                    Case{-0.123456789, 9, F, "-0.123456789", true}));

// Largest magnitudes and the texts that reach 17 characters.
INSTANTIATE_TEST_SUITE_P(Extremes, FormatNumberTable,
                         testing::Values(Case{-1.7976931348623157e308, 9, S, "-1.797693135E+308",
                                              true},
                                         Case{1e100, 4, F, "1.0000E+100", false},
                                         Case{-4.9e-324, 9, S, "-4.940656458E-324", true},
                                         Case{2, 9, S, "2.000000000E+00", false}));

// Choices of this formatter for inputs the calculator never shows in its
// display: negative zero, infinities, not-a-number, an unset display type,
// digit counts outside 1 to 9.
INSTANTIATE_TEST_SUITE_P(
    OddInputs, FormatNumberTable,
    testing::Values(Case{-0.0, 4, F, "0.0000", false}, Case{-0.0, 4, S, "0.0000E+00", false},
                    Case{kInf, 4, F, "Infinity", false}, Case{-kInf, 9, S, "-Infinity", true},
                    Case{kNaN, 4, F, "NaN", false}, Case{-kNaN, 4, S, "NaN", false},
                    Case{2, 4, static_cast<DisplayType>(2), "2.0000", false},
                    Case{1e-12, 4, static_cast<DisplayType>(2), "1.0000E-12", false},
                    Case{-1.5, 0, F, "-1.5", true}, Case{-1.5, -7, S, "-1.5E+00", true},
                    Case{-1e100, 40, S, "-1.000000000E+100", true},
                    Case{1.0 / 3, 12, F, "0.333333333", false}));

// Below the width limit the fixed text is the value with exactly d
// decimals, as the C library writes it; the exponent text is "%.<d>E".
TEST(FormatNumber, AgreesWithTheCLibraryAcrossMagnitudes) {
    std::mt19937_64 rng(12345);
    for (int d = 1; d <= 9; ++d) {
        for (int intDigits = 0; intDigits + 1 + d <= 16 && intDigits <= 10; ++intDigits) {
            for (int i = 0; i < 200; ++i) {
                // k / 10^d with intDigits integer digits: a value that
                // pre-rounding leaves as it is.
                const std::uint64_t scale = static_cast<std::uint64_t>(std::pow(10.0, d));
                const std::uint64_t top =
                    static_cast<std::uint64_t>(std::pow(10.0, intDigits)) * scale;
                std::uint64_t k = rng() % top + 1;
                const double x = (i % 2 ? -1.0 : 1.0) * static_cast<double>(k) / scale;
                if (std::fabs(x) >= 1410065408.0 || std::fabs(x) < 2 * std::pow(10.0, -d)) {
                    continue;
                }
                // A negative value takes one digit more before the cut; at 16
                // significant digits that digit shows the double's own error.
                if (x < 0 && std::max(intDigits, 1) + 1 + d == 16) {
                    continue;
                }
                char expected[64];
                std::snprintf(expected, sizeof expected, "%.*f", d, x);
                const auto r = FormatNumber(x, static_cast<std::int16_t>(d), F);
                ASSERT_STREQ(r.text.data(), expected) << "d=" << d << " k=" << k;
                ASSERT_EQ(r.negative, x < 0);
            }
        }
        // Whole numbers survive pre-rounding exactly, so Sci is the C
        // library's exponent text, ties included.
        for (std::int64_t k : {1LL, 7LL, 123445LL, 999999999LL, -42LL, -1000000001LL}) {
            const double x = static_cast<double>(k);
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*E", d, x);
            EXPECT_STREQ(FormatNumber(x, static_cast<std::int16_t>(d), S).text.data(), expected)
                << "d=" << d << " x=" << k;
        }
    }
}

} // namespace
} // namespace corvex::display
