// SPDX-License-Identifier: MIT
// Typing, backspace, the reading of the entry text and the Error state.
#include "calc/engine/read_decimal.h"
#include "calc/engine/tests/engine_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvex::engine::testing {
namespace {

TEST(EntryLine, TypingBuildsTheTextAndNeverTouchesTheStack) {
    const Case cases[] = {
        {.keys = "1.2.3", .text = "1.23", .w = 0, .x = 0, .open = true},
        {.keys = "123456789012345", .text = "123456789012345", .open = true},
        // The sixteenth character is dropped and the entry stays open.
        {.keys = "1234567890123456", .text = "123456789012345", .w = 0, .open = true},
        {.keys = "1234567890123456 enter", .w = 123456789012345.0L, .x = 123456789012345.0L},
        {.keys = ". enter", .text = "0.0000", .w = 0},
        {.keys = "007 enter", .text = "7.0000", .w = 7},
        {.keys = ".5 enter", .w = 0.5},
        // A digit after a result starts a new number.
        {.keys = "2 enter 3", .text = "3", .w = 2, .x = 2, .open = true},
        // Digits consume Shift but leave HYP armed.
        {.keys = "shift 5", .text = "5", .open = true, .shift = false},
        {.keys = "shift swap 5", .text = "5", .open = true, .shift = false, .hyp = true},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(EntryLine, BackspaceEditsAnEntryAndOnlyShortensAShownResult) {
    const Case cases[] = {
        {.keys = "5 bksp", .text = "0", .open = true},
        {.keys = "5 bksp 3", .text = "03", .open = true},
        {.keys = "5 bksp 3 enter", .w = 3},
        {.keys = "123 bksp", .text = "12", .open = true},
        {.keys = "123 bksp enter", .w = 12},
        // The shortened text of a result is not read: W keeps its value.
        {.keys = "3 enter 1.23456 enter bksp", .text = "1.234", .w = 1.23456, .open = false},
        {.keys = "3 enter 1.23456 enter bksp +", .text = "4.2346", .w = Near(4.23456L)},
        {.keys = "3 enter 1.23456 enter bksp 7", .text = "7", .w = 1.23456, .open = true},
        {.keys = "bksp", .text = "0.000", .w = 0, .open = false},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(EntryLine, ErrorStateIsLeftByTheNextDigit) {
    const Case cases[] = {
        {.keys = "5 enter 0 /", .text = "Error", .w = 0, .open = false},
        {.keys = "5 enter 0 / 7", .text = "7", .w = 0, .open = true},
        {.keys = "5 enter 0 / 7 +", .text = "12.0000", .w = 12},
        // Backspace on "Error" shortens the text and changes nothing else.
        {.keys = "5 enter 0 / bksp", .text = "Erro", .w = 0, .x = 5, .open = false},
        {.keys = "5 enter 0 / bksp bksp bksp bksp", .text = "E", .open = false},
        {.keys = "5 enter 0 / bksp bksp bksp bksp bksp", .text = "0", .w = 0, .open = false},
        // The next command that uses W finds 0 there.
        {.keys = "5 enter 0 / 1/x", .text = "Error", .w = 0},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(EntryLine, ClearedEntryContinuesFromTheFormattedZero) {
    const Case cases[] = {
        {.keys = "5 enter 3 clx", .text = "0.0000", .w = 0, .x = 5, .open = true},
        {.keys = "5 enter 3 clx +", .text = "5.0000", .w = 5},
        {.keys = "5 enter 3 clx 4 +", .text = "5.0000", .w = Near(5.00004L)},
        // Typing stops at 15 characters, and the text already has its point.
        {.keys = "5 enter 3 clx 1234567891", .text = "0.0000123456789", .open = true},
        {.keys = "5 enter 3 clx .5", .text = "0.00005", .open = true},
        // Without an open entry the next digit starts a new number.
        {.keys = "5 enter clx", .text = "0.0000", .w = 0, .x = 5, .open = false},
        {.keys = "5 enter clx 4", .text = "4", .open = true},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// After Preferences the entry continues from the formatted W, which may carry
// its own minus sign while `negative` says the same: the value keeps that sign
// once, it is not negated a second time.
TEST(EntryLine, FormattedTextKeptAsEntryReadsWithItsOwnSign) {
    const Case cases[] = {
        {.keys = "5 chs enter 2 prefs", .text = "-5.0000", .w = -5, .open = true},
        {.keys = "5 chs enter 2 prefs enter", .text = "-5.0000", .w = -5, .x = -5, .y = -5},
        {.keys = "5 chs enter 2 prefs 3 enter", .text = "-5.0000", .w = Near(-5.00003L)},
        {.keys = "5 enter 2 prefs 3 enter", .text = "5.0000", .w = Near(5.00003L)},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(Paste, ReadsTheClipboardTextWithItsOwnSign) {
    struct PasteCase {
        const char* before; // keys pressed before the paste
        std::string_view clip;
        long double w;
    };
    const PasteCase cases[] = {
        {"", "12.5", 12.5},
        {"", "-2.5", -2.5},
        {"", "  7", 7},
        {"", "1e3", 1000},
        {"", "2.5x", 2.5},
        // Only the first 16 characters are taken.
        {"", "12345678901234567890", 1234567890123456.0L},
        // A negative value on display leaves `negative` set; a pasted text
        // must not pick it up.
        {"5 chs enter", "3", 3},
        {"5 chs chs", "3", 3},
        {"5 chs enter", "-3", -3},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(std::string(c.clip));
        Calculator calc;
        calc.Press(c.before);
        const long double oldW = calc.engine.stack.w;
        calc.host.ClearRecords();
        calc.engine.PasteText(c.clip);
        EXPECT_EQ(calc.engine.stack.w, c.w);
        EXPECT_EQ(calc.engine.stack.x, oldW);
        EXPECT_FALSE(calc.engine.entry.open);
        EXPECT_EQ(calc.host.events, std::vector<std::string>{"show"});
    }
}

TEST(Paste, KeepsShiftAndLeavesTheRangeRuleToTheNextCommand) {
    Calculator calc;
    calc.Press("shift");
    calc.engine.PasteText("1e999");
    EXPECT_TRUE(calc.engine.shift);
    EXPECT_TRUE(std::isinf(calc.engine.stack.w));
    calc.Press("#40");
    ExpectState(calc, {.text = "Error", .w = 0, .shift = false});
}

TEST(ReadDecimal, ReadsOnlyTheDecimalPrefix) {
    const double inf = std::numeric_limits<double>::infinity();
    struct ReadCase {
        std::string_view text;
        double value;
        bool hasSign;
    };
    const ReadCase cases[] = {
        {"", 0, false},
        {".", 0, false},
        {"-", 0, true},
        {"007", 7, false},
        {"1.23", 1.23, false},
        {"1.", 1, false},
        {".25", 0.25, false},
        {" \t-4.5", -4.5, true},
        {"+4.5", 4.5, true},
        {"- 4", 0, true},
        {"1.2.3", 1.2, false},
        {"2.5E+02", 250, false},
        {"1e-3x", 0.001, false},
        {"1e", 1, false},
        {"1e+", 1, false},
        {"3E", 3, false},
        {"Error", 0, false},
        {"Erro", 0, false},
        // No words and no hexadecimal, unlike strtod.
        {"inf", 0, false},
        {"-Infinity", 0, true},
        {"nan", 0, false},
        {"0x1A", 0, false},
        // Beyond the range of a double.
        {"1e999", inf, false},
        {"-1e999", -inf, true},
        {"1e-999", 0, false},
        {"0.0001e-330", 0, false},
        {"100000e-310", 1e-305, false},
        {"0e999", 0, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const DecimalReading r = ReadDecimal(c.text);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.hasSign, c.hasSign);
    }
    EXPECT_TRUE(std::signbit(ReadDecimal("-0").value));
}

} // namespace
} // namespace corvex::engine::testing
