// SPDX-License-Identifier: MIT
// The state record: start-up values, the two stack movements and the range
// rule that ends every command.
#include "calc/engine/tests/engine_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvex::engine::testing {
namespace {

// The engine is built by hand because Calculator calls Start and clears the records in its
// constructor, which would hide the calls checked here.
TEST(EngineStart, ShowsTheFormattedZeroOnceStarted) {
    RecordingHost host;
    CalcEngine engine(host);
    host.engine = &engine;
    EXPECT_TRUE(host.events.empty()) << "construction must not call the host";
    EXPECT_STREQ(engine.entry.text.data(), "0.0000");

    engine.Start();
    // Start makes exactly one host call. It sends no mode labels or indicators, so the host's
    // fields keep their initial text.
    EXPECT_EQ(host.events, std::vector<std::string>{"show"});
    EXPECT_EQ(host.shown, std::vector<std::string>{"0.0000"});
    for (double r : engine.registers) {
        EXPECT_EQ(r, 0.0);
    }
    EXPECT_EQ(engine.angleMode, AngleMode::Degrees);
    EXPECT_EQ(engine.displayType, display::DisplayType::Fixed);
    EXPECT_EQ(engine.digitCount, 4);
    EXPECT_STREQ(engine.angleLabel.data(), "");
    EXPECT_STREQ(engine.typeLabel.data(), "");
    EXPECT_FALSE(engine.entry.open);
    EXPECT_FALSE(engine.entry.negative);
    EXPECT_FALSE(engine.shift);
    EXPECT_FALSE(engine.hyp);
}

TEST(EngineStart, StartResetsEverySetting) {
    Calculator calc;
    // The keys move every setting off its start value: register 3 holds 5, the mode is Radians,
    // Sci and 7 digits, "shift swap" arms HYP, the stack is filled and the last shift is left
    // pending.
    calc.Press("5 sto:3 prefs:rad,sci,7 shift swap 1 enter 2 shift");
    calc.engine.Start();
    ExpectState(calc, {.text = "0.0000", .w = 0, .x = 0, .y = 0, .open = false, .hyp = false});
    EXPECT_FALSE(calc.engine.shift);
    EXPECT_EQ(calc.engine.registers[3], 0.0);
    EXPECT_EQ(calc.engine.angleMode, AngleMode::Degrees);
    EXPECT_EQ(calc.engine.displayType, display::DisplayType::Fixed);
    EXPECT_EQ(calc.engine.digitCount, 4);
}

// In the first case X = 4 and Y = 3 give 7 in W and X. Z = 2 then drops to Y and T = 1 to Z, while
// T keeps its 1.
TEST(StackMovement, TwoOperandOperationsDropAndEnterLifts) {
    const Case cases[] = {
        // T = 1, Z = 2, Y = 3, W = X = 4.
        {.keys = "1 enter 2 enter 3 enter 4 enter +",
         .text = "7.0000",
         .w = 7,
         .x = 7,
         .y = 2,
         .z = 1,
         .t = 1},
        {.keys = "1 enter 2 enter 3 enter 4 enter enter",
         .text = "4.0000",
         .w = 4,
         .x = 4,
         .y = 4,
         .z = 3,
         .t = 2},
        // A typed operand is pushed first, then consumed.
        {.keys = "1 enter 2 enter 3 enter 4 +",
         .text = "7.0000",
         .w = 7,
         .x = 7,
         .y = 2,
         .z = 1,
         .t = 1},
        {.keys = "3 enter enter", .w = 3, .x = 3, .y = 3, .z = 0},
        {.keys = "3 enter 4 +", .text = "7.0000", .w = 7, .x = 7, .y = 0},
        // The old T is lost on a lift.
        {.keys = "1 enter 2 enter 3 enter 4 enter 5 enter", .w = 5, .x = 5, .y = 4, .z = 3, .t = 2},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(StackMovement, LiftAndDropMoveTheLevels) {
    Calculator calc;
    // Each level has its own value, so a wrong move shows. The lift copies W = 5 into X and moves
    // 4, 3 and 2 up one level; the old T = 1 is lost.
    calc.engine.stack = {.w = 5, .x = 4, .y = 3, .z = 2, .t = 1};
    calc.engine.LiftStack();
    ExpectState(calc, {.w = 5, .x = 5, .y = 4, .z = 3, .t = 2});
    // The lift has changed the record, so it is set again. The drop overwrites X = 4 with W and Y
    // = 3 with Z, and T is copied down but not cleared.
    calc.engine.stack = {.w = 5, .x = 4, .y = 3, .z = 2, .t = 1};
    calc.engine.DropStack();
    ExpectState(calc, {.w = 5, .x = 5, .y = 2, .z = 1, .t = 1});
}

TEST(RangeRule, OnlyValuesBeyondTheBoundOrNotANumberAreErrors) {
    // The bound is the double nearest to 1e100, widened. Where long double is more precise, 1e100L
    // is a different number, and the neighbouring values tested below would then miss the edge.
    const long double bound = static_cast<long double>(1e100);
    const long double inf = std::numeric_limits<long double>::infinity();
    struct RangeCase {
        long double w;
        bool error;
    };
    const RangeCase cases[] = {
        {bound, false},
        {-bound, false},
        {std::nextafter(bound, inf), true},
        {std::nextafter(-bound, -inf), true},
        {std::numeric_limits<long double>::quiet_NaN(), true},
        {inf, true},
        {-inf, true},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.w));
        Calculator calc;
        // W is written directly, since keys could not type infinity or a value one step past the
        // bound. No entry is open, so "enter" uses this W as it is.
        calc.engine.stack.w = c.w;
        calc.Press("enter"); // copies W into X, then the range rule runs
        if (c.error) {
            EXPECT_EQ(calc.Text(), "Error");
            EXPECT_EQ(calc.engine.stack.w, 0.0L);
            EXPECT_FALSE(calc.engine.entry.open);
            // X keeps what the command copied into it.
            if (std::isnan(c.w)) {
                // NaN compares unequal even to itself, so EXPECT_EQ could not confirm it.
                EXPECT_TRUE(std::isnan(calc.engine.stack.x));
            } else {
                EXPECT_EQ(calc.engine.stack.x, c.w);
            }
        } else {
            EXPECT_EQ(calc.engine.stack.w, c.w);
            // Only the two bounds themselves get here, so the sign is enough to pick the text. It
            // has an exponent although the display type is Fixed.
            EXPECT_EQ(calc.Text(), c.w > 0 ? "1.0000E+100" : "-1.0000E+100");
        }
    }
}

// The second eex takes 1e99 to 1e198, so W becomes 0 while X keeps the large value. A following
// enter lifts that value into Y and copies the 0 into X. Likewise, "shift sqrt" squares 1e60 to
// 1e120.
TEST(RangeRule, AnOutOfRangeXIsCarriedUpByALaterLift) {
    const Case cases[] = {
        {.keys = "1 eex:99 eex:99", .text = "Error", .w = 0, .x = Near(1e198L, 1e-16L)},
        {.keys = "1 eex:99 eex:99 enter",
         .text = "0.0000E+00",
         .w = 0,
         .x = 0,
         .y = Near(1e198L, 1e-16L)},
        {.keys = "1 eex:60 shift sqrt", .text = "Error", .w = 0, .x = Near(1e120L, 1e-16L)},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(RangeRule, IsAppliedByEveryCommandIncludingOnesWithoutMeaning) {
    Calculator calc;
    // The value is put straight into W, so the error can come only from the range rule that runs
    // after code 40, not from a calculation.
    calc.engine.stack.w = 2e100L;
    calc.Press("#40");
    ExpectState(calc, {.text = "Error", .w = 0});
}

} // namespace
} // namespace corvex::engine::testing
