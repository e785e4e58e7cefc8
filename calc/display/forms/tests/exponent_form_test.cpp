// SPDX-License-Identifier: MIT
#include "calc/display/forms/exponent_form.h"

#include "calc/engine/tests/quiet_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace corvex::display {
namespace {

// One field text and the power the form should apply. Since 0 is itself a refused power, it can
// double as the mark for refusal.
struct ExponentCase {
    std::string_view field;
    int power; // 0: refused
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its quoted text,
// which keeps blanks and empty fields visible.
void PrintTo(const ExponentCase& c, std::ostream* os) {
    *os << '"' << c.field << '"';
}

class ExponentFormTable : public testing::TestWithParam<ExponentCase> {};

TEST_P(ExponentFormTable, AcceptsOrRefuses) {
    const ExponentCase& c = GetParam();
    testing_support::QuietHost host;
    engine::CalcEngine engine{host};
    // W is neither 0 nor 1, so a scaling always shows, and X differs from W, so a write to the
    // wrong register would show too.
    engine.stack.w = 1.5L;
    engine.stack.x = 7.0L;

    ExponentForm form(engine);
    const auto refusal = form.CloseCheck(c.field);
    if (c.power == 0) {
        // ASSERT stops the test here, because the lines below dereference the refusal.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->text, "Enter a number between -99 and 99 (0 has no effect).");
        EXPECT_EQ(refusal->caption, "Input Error");
        EXPECT_EQ(refusal->icon, engine::MessageIcon::Exclamation);
        EXPECT_EQ(engine.stack.w, 1.5L);
    } else {
        EXPECT_FALSE(refusal.has_value());
        // Exact equality holds because the form multiplies the same two extended values, so both
        // products round alike.
        EXPECT_EQ(engine.stack.w, ExtendedPowerOfTen(c.power) * 1.5L);
    }
    EXPECT_EQ(engine.stack.x, 7.0L); // the dialog writes W only
}

// The cases centre on the three-character limit: "9999" reads as 999 and is refused, "-100" reads
// as -10 and is accepted, and "   5" is all blanks once cut, so it gives 0. Parsing also stops at
// the first character that is not a digit, so "1e5" gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExponentFormTable,
    testing::Values(ExponentCase{"2", 2}, ExponentCase{"0", 0}, ExponentCase{"-0", 0},
                    ExponentCase{"99", 99}, ExponentCase{"-99", -99}, ExponentCase{"100", 0},
                    ExponentCase{"-100", -10}, ExponentCase{"9999", 0}, ExponentCase{"+5", 5},
                    ExponentCase{" 5", 5}, ExponentCase{"  5", 5}, ExponentCase{"   5", 0},
                    ExponentCase{"\t7", 7}, ExponentCase{"5x", 5}, ExponentCase{"x5", 0},
                    ExponentCase{"", 0}, ExponentCase{"-", 0}, ExponentCase{"+-3", 0},
                    ExponentCase{"-9", -9}, ExponentCase{"1e5", 1}));

TEST(ExponentForm, TemplateTextMultipliesByAHundred) {
    testing_support::QuietHost host;
    engine::CalcEngine engine{host};
    engine.stack.w = 1.5L;
    ExponentForm form(engine);
    EXPECT_FALSE(form.CloseCheck(ExponentForm::kTemplateText).has_value());
    EXPECT_EQ(engine.stack.w, 150.0L);
}

TEST(ExponentForm, ResultBeyondTheRangeIsLeftForTheCommand) {
    testing_support::QuietHost host;
    engine::CalcEngine engine{host};
    engine.stack.w = static_cast<long double>(1e99);
    ExponentForm form(engine);
    EXPECT_FALSE(form.CloseCheck("99").has_value());
    // The tolerance is one part in 10^14, which leaves room for 1e99 having been rounded to double
    // before the multiplication.
    EXPECT_NEAR(static_cast<double>(engine.stack.w), 1e198, 1e184);
}

// Exact while the power fits the 64-bit significand (up to 10^27), and within
// a few units in the last place of the correctly rounded power beyond.
TEST(ExtendedPowerOfTen, ExactThenClose) {
    for (int n = -99; n <= 99; ++n) {
        const std::string literal = "1e" + std::to_string(n);
        const long double nearest = std::strtold(literal.c_str(), nullptr);
        const long double p = ExtendedPowerOfTen(n);
        if (n >= 0 && n <= 27) {
            EXPECT_EQ(p, nearest) << n;
        } else {
            // The gap to the next larger value is one unit in the last place; 2 * nearest only
            // gives the direction, upwards since every power is positive.
            const long double ulp = std::nextafter(nearest, 2 * nearest) - nearest;
            EXPECT_LE(std::fabs(p - nearest), 4 * ulp) << n;
        }
    }
}

} // namespace
} // namespace corvex::display
