// SPDX-License-Identifier: MIT
// The angle conversions, the trigonometric commands in the three angle modes
// and the two conversion commands.
#include "calc/engine/angle_conversions.h"
#include "calc/engine/tests/engine_case.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvex::engine::testing {
namespace {

const std::string kOutOfRange = "Trig Error: Value must be between -1 and 1 [stop]";
const std::string kNoHyperbolicInverse =
    "Trig Error: Inverse not supported for hyperbolic functions. [stop]";

TEST(AngleConversions, UseTheNineDigitDegreeFactor) {
    EXPECT_DOUBLE_EQ(DegToRad(180), 3.14159274);
    EXPECT_DOUBLE_EQ(RadToDeg(3.141592653589793), 179.99999504905995);
    EXPECT_DOUBLE_EQ(DegToRad(30), 30 * 0.017453293);
    EXPECT_DOUBLE_EQ(HmsToRad(30.3), DegToRad(30.5));
}

TEST(AngleConversions, HmsAndDecimalHours) {
    struct HmsCase {
        double hms;
        double hours;
    };
    const HmsCase cases[] = {
        {1.3, 1.5},
        {1.2345, 1.3958333333333333},
        {2.3015, 2.5041666666666667},
        {0.0001, 1.0 / 3600},
        {0.0059, 59.0 / 3600},
        {12, 12},
        {0, 0},
        {30.3, 30.5},
        {1.1527, 1.2575},
        // Values whose binary form lies just below the whole minutes.
        {2.3, 2.5},
        {0.3, 0.5},
        {0.42, 0.7},
        {5.59, 5 + 59.0 / 60},
    };
    for (const HmsCase& c : cases) {
        SCOPED_TRACE(c.hms);
        EXPECT_NEAR(HmsToHours(c.hms), c.hours, 1e-12);
        // The guard before each floor brings back the whole minutes and
        // seconds that the binary form of the value lies just below.
        EXPECT_NEAR(HoursToHms(c.hours), c.hms, 1e-12);
        EXPECT_NEAR(HoursToHms(HmsToHours(c.hms)), c.hms, 1e-12);
    }
    EXPECT_NEAR(HoursToHms(1.5), 1.3, 1e-15);
}

TEST(Trig, ForwardFunctionsReadTheAngleByMode) {
    const Case cases[] = {
        // The degree factor is 0.017453293, not pi/180.
        {.keys = "30 sin",
         .text = "0.5000",
         .w = Near(0.500000012472239L, 1e-14L),
         .x = Near(0.500000012472239L, 1e-14L),
         .open = false},
        {.keys = "60 cos", .w = Near(std::cos(60 * 0.017453293))},
        {.keys = "45 tan", .w = Near(std::tan(45 * 0.017453293))},
        {.keys = "9 enter 30 sin", .y = 9},
        {.keys = "prefs:rad 0.5 sin", .w = Near(0.479425538604203L)},
        {.keys = "prefs:rad 1 tan", .w = Near(1.5574077246549023L)},
        // H.MS 30.3 is 30.5 degrees.
        {.keys = "prefs:hms 30.3 sin", .w = Near(0.5075383755764452L)},
        // The hyperbolic functions receive the same converted value.
        {.keys = "shift swap 5 sin", .w = Near(0.0873772692113068L), .hyp = false},
        {.keys = "prefs:rad shift swap 1 tan", .w = Near(0.7615941559557649L), .hyp = false},
        {.keys = "prefs:rad shift swap 0 cos", .w = 1, .hyp = false},
        // Beyond about 231 radians the hyperbolic sine leaves the range.
        {.keys = "prefs:rad shift swap 232 sin",
         .text = "Error",
         .w = 0,
         .x = Near(std::sinh(232.0L), 1e-15L)},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(Trig, InverseFunctionsWriteTheAngleByMode) {
    const Case cases[] = {
        {.keys = "1 shift sin", .text = "90.0000", .w = Near(89.99999752452997L), .shift = false},
        {.keys = "0.5 shift tan", .w = Near(26.565050446400345L)},
        {.keys = "1 shift cos", .text = "0.0000", .w = 0},
        {.keys = "prefs:rad 0.5 shift sin", .w = Near(0.5235987755982989L)},
        {.keys = "prefs:rad 0.5 shift cos", .w = Near(1.0471975511965979L)},
        // 29 degrees, 59 minutes, 59.997 seconds.
        {.keys = "prefs:hms 0.5 shift sin", .text = "29.5960", .w = Near(29.5959997L, 1e-8L)},
        // Just inside the bound the range test passes and the library has no
        // result: the range rule turns it into "Error".
        {.keys = "1.0000000005 shift cos", .text = "Error", .w = 0},
        {.keys = "1.0000000009 shift sin", .text = "Error", .w = 0},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(Trig, RefusalsCloseTheEntryAndKeepHyp) {
    const Case cases[] = {
        // The operand has been read and pushed; the display keeps its text.
        {.keys = "9 enter 2 shift tan",
         .text = "2",
         .w = 2,
         .x = 2,
         .y = 9,
         .open = false,
         .shift = false,
         .messages = {kOutOfRange}},
        {.keys = "9 enter 2 shift tan 3",
         .text = "3",
         .w = 2,
         .open = true,
         .messages = {kOutOfRange}},
        // The bound itself is outside.
        {.keys = "1.000000001 shift sin", .text = "1.000000001", .messages = {kOutOfRange}},
        {.keys = "4 chs shift cos", .text = "-4.0000", .w = -4, .messages = {kOutOfRange}},
        {.keys = "shift swap shift cos",
         .shift = false,
         .hyp = true,
         .messages = {kNoHyperbolicInverse}},
        {.keys = "9 enter 0.5 shift swap shift sin",
         .text = "0.5",
         .w = 0.5,
         .x = 0.5,
         .y = 9,
         .open = false,
         .hyp = true,
         .messages = {kNoHyperbolicInverse}},
        // HYP stays armed though its field is blank: the next function is
        // hyperbolic.
        {.keys = "prefs:rad shift swap shift cos 0 cos",
         .w = 1,
         .hyp = false,
         .messages = {kNoHyperbolicInverse}},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(Trig, HypFieldIsBlankedByEveryTrigFunction) {
    Calculator calc;
    calc.Press("shift swap");
    EXPECT_EQ(calc.host.hypField, "HYP");
    calc.Press("shift cos");
    EXPECT_EQ(calc.host.hypField, " ");
    EXPECT_TRUE(calc.engine.hyp);
}

TEST(Conversions, IgnoreTheAngleModeAndHyp) {
    const Case cases[] = {
        {.keys = "180 rd", .w = Near(3.14159274L), .x = Near(3.14159274L), .open = false},
        {.keys = "shift x! shift rd", .w = Near(179.99999504905995L), .shift = false},
        {.keys = "prefs:rad 180 rd", .w = Near(3.14159274L)},
        {.keys = "prefs:hms shift swap 180 rd", .w = Near(3.14159274L), .hyp = true},
        {.keys = "9 enter 180 rd", .y = 9},
        {.keys = "1.3 hr", .text = "1.5000", .w = Near(1.5L)},
        {.keys = "1.2345 hr", .text = "1.3958", .w = Near(1.3958333333333333L)},
        {.keys = "1.5 shift hr", .text = "1.3000", .w = Near(1.3L), .shift = false},
        {.keys = "1.2575 shift hr", .text = "1.1527", .w = Near(1.1527L)},
        {.keys = "1.2575 shift hr hr", .text = "1.2575"},
        {.keys = "prefs:rad shift swap 1.3 hr", .w = Near(1.5L), .hyp = true},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

} // namespace
} // namespace corvex::engine::testing
