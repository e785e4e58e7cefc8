// SPDX-License-Identifier: MIT
// Logarithms and their inverses, Y to the power W, the reciprocal, the
// factorial and pi, the square root and the square.
#include "calc/engine/tests/engine_case.h"

#include <gtest/gtest.h>

namespace corvex::engine::testing {
namespace {

// Messages are compared in the recording host's form: caption, colon, text, then the icon in
// brackets. The match is exact, down to the two blanks inside kNotInteger.
const std::string kLog10NotPositive =
    "Base 10 Logarithm Error: Number must be greater than 0. [exclamation]";
const std::string kLnNotPositive =
    "Natural Logarithm Error: Number must be greater than 0. [exclamation]";
const std::string kNotInteger =
    "Factorial function: Input must be integer.  Gamma function not supported. [stop]";
const std::string kNegativeRoot =
    "ERROR: Square root of negative number not allowed. [exclamation]";

// The powers are limited to results below about 1e99. For base 10, 98.9 passes and 99 does not;
// for base e the limit lies between 227.9559 and 227.95592, next to 99 * ln 10, about 227.955924.
// X can be compared exactly with 227.95592 because the literal and the entry reader both give a
// double.
TEST(Logarithms, AndTheirInverses) {
    const Case cases[] = {
        {.keys = "100 log", .text = "2.0000", .w = 2, .x = 2},
        {.keys = "9 enter 100 log", .w = 2, .y = 9},
        {.keys = "1 ln", .w = 0},
        {.keys = "2 shift log", .text = "100.0000", .w = 100, .shift = false},
        {.keys = "98.9 shift log", .w = Near(7.943282347242919e98L)},
        // From 99 on the power is refused; the operand stays pushed.
        {.keys = "99 shift log", .text = "Error", .w = 0, .x = 99, .shift = false},
        {.keys = "1 shift ln", .w = Near(2.718281828459045L)},
        {.keys = "227.9559 shift ln", .w = Near(9.99975793882464e98L)},
        {.keys = "227.95592 shift ln", .text = "Error", .w = 0, .x = 227.95592, .shift = false},
        // The inverses take any operand below the limit, negative ones too.
        {.keys = "2 chs shift log", .w = Near(0.01L)},
        {.keys = "1 chs shift ln", .w = Near(0.36787944117144233L)},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// A refusal here differs from the Error state: W keeps the operand and the text is not replaced.
// For the typed 0 the entry is closed without a push, so X and Y stay 5 and 2; plus then adds Y to
// W, 2 + 0, and its result overwrites the 5 in X.
TEST(Logarithms, RefuseOperandsNotAboveZeroWithoutPushingThem) {
    const Case cases[] = {
        {.keys = "2 enter 5 enter 0 log",
         .text = "0",
         .w = 0,
         .x = 5,
         .y = 2,
         .open = false,
         .messages = {kLog10NotPositive}},
        // The refused 0 is the operand of what follows; the 5 is gone.
        {.keys = "2 enter 5 enter 0 log +",
         .text = "2.0000",
         .w = 2,
         .x = 2,
         .messages = {kLog10NotPositive}},
        {.keys = "0 ln", .text = "0", .w = 0, .messages = {kLnNotPositive}},
        {.keys = "3 chs log", .text = "-3.0000", .w = -3, .messages = {kLog10NotPositive}},
        {.keys = "3 chs ln", .text = "-3.0000", .w = -3, .messages = {kLnNotPositive}},
        {.keys = "clx log", .text = "0.0000", .messages = {kLog10NotPositive}},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// 2 to the power 10 gives 1024 and the 7 below falls into Y. The limit is tested on the logarithm:
// log10(10) * 99 is 99 and refused, 98.9 passes. A refused power sets W to 0 but does not drop the
// stack, so X = 99 and Y = 10 remain.
TEST(Power, YToThePowerWDropsTheStack) {
    const Case cases[] = {
        {.keys = "7 enter 2 enter 10 shift %",
         .text = "1024.0000",
         .w = 1024,
         .x = 1024,
         .y = 7,
         .z = 0,
         .shift = false},
        {.keys = "2 chs enter 3 shift %", .text = "-8.0000", .w = -8},
        // A negative Y with a W that is not whole has no result.
        {.keys = "2 chs enter 0.5 shift %", .text = "Error", .w = 0},
        // log10(Y) * W from 99 on is refused.
        {.keys = "10 enter 99 shift %", .text = "Error", .w = 0, .x = 99, .y = 10, .shift = false},
        {.keys = "10 enter 98.9 shift %", .w = Near(7.943282347242919e98L)},
        {.keys = "0 enter 3 shift %", .w = 0},
        {.keys = "0 enter 0 shift %", .w = 1},
        {.keys = "0 enter 2 chs shift %", .text = "Error", .w = 0},
        {.keys = "4 enter 0.5 shift %", .w = 2},
        {.keys = "2 enter 0.5 chs shift %", .w = Near(0.7071067811865476L)},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// 15 / 100 and 10 / 100 have no exact binary form, so these rows allow a tiny tolerance. With
// nothing below the typed 50, Y is 0 and so is the result.
TEST(Percentage, IsYTimesWOverAHundredAndUsesUpY) {
    const Case cases[] = {
        {.keys = "200 enter 15 %", .text = "30.0000", .w = Near(30, 1e-18L), .y = 0},
        {.keys = "9 enter 50 enter 10 %", .w = Near(5, 1e-18L), .y = 9},
        {.keys = "50 %", .text = "0.0000", .w = 0},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// The typed 0 is refused before it is pushed, so X still holds 9. One third is compared exactly,
// which requires the division to be done in extended precision.
TEST(Reciprocal, RefusesZero) {
    const Case cases[] = {
        {.keys = "4 1/x", .text = "0.2500", .w = 0.25, .x = 0.25},
        {.keys = "3 1/x", .w = 1.0L / 3},
        {.keys = "9 enter 0 1/x", .text = "Error", .w = 0, .x = 9},
        {.keys = "9 enter 2 chs 1/x", .w = -0.5, .x = -0.5, .y = 9},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// 69! is about 1.7e98, while 70! is already near 1.2e100. 5.00000005 lies 5e-8 above 5, inside the
// 1e-7 margin, and gives 5! = 120.
TEST(Factorial, OfWholeNumbersUpTo69) {
    const Case cases[] = {
        {.keys = "5 x!", .text = "120.0000", .w = 120, .x = 120},
        {.keys = "9 enter 3 x!", .w = 6, .x = 6, .y = 9},
        {.keys = "0 x!", .w = 1},
        {.keys = "1 x!", .w = 1},
        {.keys = "69 x!", .text = "1.7112E+98", .w = Near(1.711224524281413e98L)},
        // A negative whole number gives the factorial of its magnitude.
        {.keys = "5 chs x!", .w = 120},
        // Up to 1e-7 above a whole number counts as that number.
        {.keys = "5.00000005 x!", .w = 120},
        {.keys = "4.99999995 chs x!", .w = 24},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// The order of the tests decides whether a message appears. A typed 69.5 meets the range test
// first and fails silently with X still 9; the same 69.5 as the sum of 35 and 34.5 meets the
// integer test first and shows the message. 5.0000002 is 2e-7 above 5, outside the margin.
TEST(Factorial, RefusesFractionsAndLargeOperands) {
    const Case cases[] = {
        {.keys = "5.5 x!", .text = "Error", .w = 0, .x = 5.5, .messages = {kNotInteger}},
        {.keys = "5.0000002 x!", .text = "Error", .w = 0, .messages = {kNotInteger}},
        {.keys = "5.5 chs x!", .text = "Error", .w = 0, .messages = {kNotInteger}},
        // A typed operand above 69 is refused silently, before it is pushed.
        {.keys = "9 enter 70 x!", .text = "Error", .w = 0, .x = 9},
        {.keys = "9 enter 69.5 x!", .text = "Error", .w = 0, .x = 9},
        // Above 69 as a result, it is refused after the integer test.
        {.keys = "35 enter 35 + x!", .text = "Error", .w = 0, .x = 70},
        {.keys = "70 chs x!", .text = "Error", .w = 0},
        {.keys = "35 enter 34.5 + x!", .text = "Error", .w = 0, .messages = {kNotInteger}},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(Pi, DropsATypedNumberUnread) {
    // The literal has no L suffix on purpose of the exact comparison: the cell holds pi rounded to
    // a double, and a long double literal would give a slightly different value.
    const long double pi = static_cast<long double>(3.141592653589793);
    const Case cases[] = {
        {.keys = "9 enter 3 shift x!",
         .text = "3.1416",
         .w = pi,
         .x = pi,
         .y = 9,
         .open = false,
         .shift = false},
        {.keys = "9 enter shift x!", .w = pi, .x = pi, .y = 9, .z = 0},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// Both are one-operand functions, so a 9 below stays in Y. A refused root leaves -4 in W as a
// usable operand, which the shifted key then squares to 16.
TEST(SquareRoot, AndSquare) {
    const Case cases[] = {
        {.keys = "9 enter 16 sqrt", .text = "4.0000", .w = 4, .x = 4, .y = 9},
        {.keys = "2 sqrt", .w = Near(1.4142135623730951L)},
        {.keys = "0 sqrt", .w = 0},
        {.keys = "7 enter 4 chs sqrt",
         .text = "-4.0000",
         .w = -4,
         .x = -4,
         .y = 7,
         .messages = {kNegativeRoot}},
        {.keys = "4 chs sqrt shift sqrt",
         .text = "16.0000",
         .w = 16,
         .shift = false,
         .messages = {kNegativeRoot}},
        {.keys = "9 enter 1.5 shift sqrt", .w = 2.25, .x = 2.25, .y = 9},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

} // namespace
} // namespace corvex::engine::testing
