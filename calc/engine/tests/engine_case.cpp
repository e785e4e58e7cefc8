// SPDX-License-Identifier: MIT
#include "calc/engine/tests/engine_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace corvex::engine::testing {
namespace {

// Twenty-one significant digits tell neighbouring 80-bit values apart, so a failed exact
// comparison does not print two equal numbers.
std::string Show(long double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
    return buffer;
}

// An expectation that is not set passes unchecked. A relative tolerance of 0 means an exact
// comparison, in which -0 equals 0 and NaN matches nothing. Otherwise the margin scales with the
// expected value: Near(30, 1e-18L) allows 3e-17, while an expected 0 allows no difference at all.
void ExpectCell(const char* name, long double actual, const std::optional<Value>& expected) {
    if (!expected) {
        return;
    }
    const long double want = expected->value;
    const bool ok = expected->relative == 0
                        ? actual == want
                        : std::fabs(actual - want) <= expected->relative * std::fabs(want);
    EXPECT_TRUE(ok) << name << " is " << Show(actual) << ", expected " << Show(want);
}

} // namespace

void ExpectState(const Calculator& calc, const Case& c) {
    const CalcEngine& e = calc.engine;
    if (c.text) {
        EXPECT_EQ(calc.Text(), *c.text);
    }
    ExpectCell("W", e.stack.w, c.w);
    ExpectCell("X", e.stack.x, c.x);
    ExpectCell("Y", e.stack.y, c.y);
    ExpectCell("Z", e.stack.z, c.z);
    ExpectCell("T", e.stack.t, c.t);
    if (c.open) {
        EXPECT_EQ(e.entry.open, *c.open) << "open";
    }
    if (c.shift) {
        EXPECT_EQ(e.shift, *c.shift) << "shift";
        // The field holds a single blank when Shift is off, not an empty text.
        EXPECT_EQ(calc.host.shiftField, *c.shift ? "SHIFT" : " ") << "Shift field";
    }
    if (c.hyp) {
        EXPECT_EQ(e.hyp, *c.hyp) << "hyp";
    }
    EXPECT_EQ(calc.host.messages, c.messages);
}

void RunCase(const Case& c) {
    // Names the key sequence in failure messages, since all rows of a table share the same
    // checking lines.
    SCOPED_TRACE(std::string("keys: ") + std::string(c.keys));
    Calculator calc;
    calc.Press(c.keys);
    ExpectState(calc, c);
}

} // namespace corvex::engine::testing
