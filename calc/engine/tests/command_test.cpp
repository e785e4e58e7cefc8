// SPDX-License-Identifier: MIT
// Dispatch, the common end, the prefixes and the commands that are not
// mathematical functions.
#include "calc/engine/command_table.h"
#include "calc/engine/tests/engine_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string_view>

namespace corvex::engine::testing {
namespace {

using Events = std::vector<std::string>;

// Results land in W and X while the lower levels move up one place. With 1, 2, 3, 4 entered, W is
// 4, Y is 3, Z is 2 and T is 1; minus gives 3 - 4 = -1, then 2 falls into Y and 1 into Z, and T
// keeps its 1. In the percent row (15 / 100) * 200 gives 30 and the 7 falls into Y.
TEST(Arithmetic, UsesYAndWAndDropsTheStack) {
    const Case cases[] = {
        {.keys = "3 enter 4 -", .text = "-1.0000", .w = -1, .x = -1},
        {.keys = "8 enter 2 /", .text = "4.0000", .w = 4, .x = 4},
        {.keys = "6 enter 7 *", .text = "42.0000", .w = 42, .x = 42},
        {.keys = "7 enter 200 enter 15 %",
         .text = "30.0000",
         .w = Near(30, 1e-18L),
         .x = Near(30, 1e-18L),
         .y = 7,
         .z = 0},
        {.keys = "1 enter 2 enter 3 enter 4 enter -", .w = -1, .x = -1, .y = 2, .z = 1, .t = 1},
        // Extended precision on the cells themselves.
        {.keys = "1 enter 3 /", .w = 1.0L / 3},
        {.keys = "1 enter 3 / 3 *", .w = (1.0L / 3) * 3},
        {.keys = "0.1 enter 0.2 +", .w = static_cast<long double>(0.1) + 0.2},
        // Division by zero: the zero is read but not pushed.
        {.keys = "9 enter 5 enter 0 /", .text = "Error", .w = 0, .x = 5, .y = 9, .open = false},
        {.keys = "9 enter 5 enter 0 / +", .text = "9.0000", .w = 9, .x = 9, .y = 0},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(Arithmetic, DivisionByNotANumberIsAnError) {
    Calculator calc;
    calc.Press("9 enter 5 enter");
    // The NaN is written straight into W because typed or pasted text cannot produce one. The
    // entry is closed after ENTER, so Divide leaves W as it is when reading. NaN does not compare
    // equal to zero, hence the separate isnan test in Divide; X = 5 and Y = 9 show that nothing
    // was pushed or dropped.
    calc.engine.stack.w = std::nan("");
    calc.Press("/");
    ExpectState(calc, {.text = "Error", .w = 0, .x = 5, .y = 9});
}

// Change sign closes the entry, so a digit after it starts a new number and W stays -2 until that
// number is read. Exchange pushes the typed 4 before swapping, which leaves W = 3 and Y = 4. Clx
// writes W alone, so X still holds the 5.
TEST(StackCommands, EnterChangeSignExchangeAndClear) {
    const Case cases[] = {
        // ENTER without a typed number duplicates W.
        {.keys = "3 enter 4 enter enter", .text = "4.0000", .w = 4, .x = 4, .y = 4, .z = 3},
        {.keys = "2 chs", .text = "-2.0000", .w = -2, .x = -2, .open = false},
        {.keys = "2 chs 3", .text = "3", .w = -2, .open = true},
        {.keys = "2 chs 3 enter", .w = 3, .y = -2},
        {.keys = "2 chs chs", .text = "2.0000", .w = 2, .x = 2},
        // A negative zero shows as zero.
        {.keys = "0 chs", .text = "0.0000", .w = 0, .x = 0},
        {.keys = "5 enter 2 chs", .w = -2, .x = -2, .y = 5},
        {.keys = "3 enter 4 swap", .text = "3.0000", .w = 3, .x = 3, .y = 4},
        {.keys = "3 enter 4 swap swap", .text = "4.0000", .w = 4, .x = 4, .y = 3},
        {.keys = "5 enter clx", .text = "0.0000", .w = 0, .x = 5, .open = false},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// ChangeSign inverts the flag after the result has been formatted, so it ends up opposite to the
// sign of W: false for -2, true for 2. Moving the inversion ahead of CompleteWithResult would let
// the formatter overwrite it.
TEST(StackCommands, ChangeSignInvertsTheFlagTheFormatterSet) {
    Calculator calc;
    calc.Press("2 chs");
    EXPECT_FALSE(calc.engine.entry.negative);
    calc.Press("chs");
    EXPECT_TRUE(calc.engine.entry.negative);
}

// Shift toggles, so an odd number of presses leaves it on. Setting the expected shift also makes
// ExpectState compare the Shift field, which ties the flag to its indicator. Code 40 has no
// command and still clears the prefix.
TEST(Prefixes, ShiftIsConsumedByEveryOtherCommand) {
    const Case cases[] = {
        {.keys = "shift", .shift = true},
        {.keys = "shift shift", .shift = false},
        {.keys = "shift shift shift", .shift = true},
        {.keys = "shift 5", .text = "5", .shift = false},
        {.keys = "2 enter 3 shift +", .w = 5, .shift = false},
        {.keys = "shift #40", .shift = false},
        {.keys = "shift clx", .shift = false},
        {.keys = "shift bksp", .shift = false},
        {.keys = "shift about", .shift = false},
        // A refusal consumes it too.
        {.keys = "2 shift tan",
         .shift = false,
         .messages = {"Trig Error: Value must be between -1 and 1 [stop]"}},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// Shifted exchange returns before CommitEntry, so the typed 4 stays open and Y stays 0. A second
// shifted exchange arms HYP again instead of switching it off. In the row with sin, W is 5
// degrees, about 0.0872665 radians, and its hyperbolic sine is the expected 0.0873773.
TEST(Prefixes, HypIsArmedByShiftExchangeAndUsedByTheNextTrigFunction) {
    const Case cases[] = {
        {.keys = "3 enter 4 shift swap",
         .text = "4",
         .w = 3,
         .y = 0,
         .open = true,
         .shift = false,
         .hyp = true},
        {.keys = "shift swap shift swap", .shift = false, .hyp = true},
        {.keys = "shift swap 2 enter 3 +", .w = 5, .hyp = true},
        {.keys = "shift swap 2 enter 3 + sin", .w = Near(0.0873772692113068L), .hyp = false},
        {.keys = "shift swap swap", .hyp = true},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// The indicator calls and their order, as the host sees them.
TEST(Prefixes, IndicatorsFollowThePrefixes) {
    struct EventCase {
        std::string_view keys;
        Events events;
    };
    // A command's own indicator calls come before the common end, so "hyp:on" precedes
    // "shift:off", and "show" closes each key press. Plain sin sends "hyp:off" even when HYP was
    // not armed.
    const EventCase cases[] = {
        {"shift", {"shift:on", "show"}},
        {"shift shift", {"shift:on", "show", "shift:off", "show"}},
        {"shift 5", {"shift:on", "show", "shift:off", "show"}},
        // A shifted function that completes clears the prefix itself, once.
        {"2 shift log", {"show", "shift:on", "show", "shift:off", "show"}},
        {"shift swap", {"shift:on", "show", "hyp:on", "shift:off", "show"}},
        {"sin", {"hyp:off", "show"}},
        // The HYP field is blanked before the refusal's message.
        {"shift swap shift cos",
         {"shift:on", "show", "hyp:on", "shift:off", "show", "shift:on", "show", "hyp:off",
          "message", "shift:off", "show"}},
        {"#40", {"show"}},
        {"about", {"about", "show"}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(std::string(c.keys));
        Calculator calc;
        calc.Press(c.keys);
        EXPECT_EQ(calc.host.events, c.events);
    }
}

TEST(Dispatch, CodesWithoutMeaningOnlyRunTheCommonEnd) {
    // A code that gains a command must be added here, or the loop below runs it and expects it to
    // do nothing.
    const std::set<int> meaningful = {8,  13, 33,  34,  35,  36,  37,  39,  42,  43,  45, 46, 47,
                                      48, 49, 50,  51,  52,  53,  54,  55,  56,  57,  65, 69, 80,
                                      82, 83, 150, 151, 154, 158, 203, 207, 208, 215, 246};
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int code = 0; code < 256; ++code) {
        if (meaningful.count(code)) {
            continue;
        }
        SCOPED_TRACE(code);
        Calculator calc;
        // This start makes side effects visible: a value in W and X, an unread 4 in the entry, and
        // Shift on. A code that read the entry, pushed or reformatted would change one of the
        // values checked below.
        calc.Press("3 enter 4 shift");
        // Forgets the events of the set-up keys, so that the comparison below sees just those of
        // the code under test.
        calc.host.ClearRecords();
        calc.engine.Execute(static_cast<std::uint8_t>(code));
        ExpectState(
            calc,
            {.text = "4", .w = 3, .x = 3, .y = 0, .open = true, .shift = false, .hyp = false});
        EXPECT_EQ(calc.host.events, (Events{"shift:off", "show"}));
    }
}

// 0x100 + 43 is 299, which the cast cuts to 43, the code of "+", so 3 + 4 gives 7. CommandCode
// must cut 0x200 + 43 to the same code.
TEST(Dispatch, TheLowByteOfTheCommandIdIsTheCode) {
    Calculator calc;
    calc.Press("3 enter 4");
    calc.engine.Execute(static_cast<std::uint8_t>(0x100 + 43));
    EXPECT_EQ(calc.engine.stack.w, 7);
    EXPECT_EQ(CommandCode(static_cast<CommandId>(0x200 + 43)), 43);
}

TEST(CommandTable, EachCommandHasOneRowAndEachNameOneCommand) {
    std::set<int> ids;
    std::set<std::string_view> names;
    // Iterating by reference matters: FindCommand is compared by address with the row itself, and
    // a copied row would not match.
    for (const CalcCommand& c : CalcCommands()) {
        const int id = static_cast<int>(c.id);
        SCOPED_TRACE(id);
        EXPECT_TRUE(ids.insert(id).second) << "a second row";
        EXPECT_EQ(FindCommand(c.id), &c);
        EXPECT_FALSE(c.spoken.empty());
        // Only the typing keys go without a handler, and they alone have no
        // token of their own.
        const bool types = (id >= '0' && id <= '9') || id == '.';
        EXPECT_EQ(c.handler == nullptr, types);
        EXPECT_EQ(c.name.empty(), types);
        EXPECT_EQ(c.help.empty(), types);
        // Names and aliases go into one set, so an alias may not repeat another command's name
        // either. An empty alias means there is none.
        for (const std::string_view name : {c.name, c.alias}) {
            if (name.empty()) {
                continue;
            }
            EXPECT_TRUE(names.insert(name).second) << "name given twice: " << name;
            EXPECT_EQ(CommandByName(name), c.id) << name;
            // Key sequences separate tokens with blanks and put a colon before an argument, as in
            // "sto:2", so a token holding either could not be told apart there.
            EXPECT_EQ(name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ :"), std::string_view::npos)
                << "a token is lower case and holds no blank or colon: " << name;
        }
    }
    // The lookup is case-sensitive, so "Enter" finds nothing, and neither does the empty name that
    // the typing keys carry.
    EXPECT_FALSE(CommandByName(""));
    EXPECT_FALSE(CommandByName("Enter"));
    // An id may exist without a row in the table; the lookup then gives a null pointer that
    // callers have to check.
    EXPECT_EQ(FindCommand(CommandId::DownArrowKey), nullptr);
}

// The typed number is read and pushed before the dialog runs, so cancelling still leaves 7 in W
// and X and 9 in Y with the entry closed. Cancelling skips FormatW, which is why the text stays
// "7". The scaling is done while the dialog runs: 1.5 becomes 150, and Exponent then copies W into
// X.
TEST(Exponent, ScalesWAndSwitchesToSci) {
    const Case cases[] = {
        {.keys = "1.5 eex:2", .text = "1.5000E+02", .w = 150, .x = 150, .open = false},
        {.keys = "9 enter 1.5 eex:2", .w = 150, .x = 150, .y = 9},
        // Without a typed number W is scaled in place.
        {.keys = "4 enter eex:-1",
         .text = "4.0000E-01",
         .w = Near(0.4L, 1e-18L),
         .x = Near(0.4L, 1e-18L),
         .y = 0},
        {.keys = "9 enter 7 eex:cancel",
         .text = "7",
         .w = 7,
         .x = 7,
         .y = 9,
         .open = false,
         .messages = {"EEX: Power not selected. [information]"}},
        {.keys = "9 enter 7 eex:cancel 2",
         .text = "2",
         .w = 7,
         .open = true,
         .messages = {"EEX: Power not selected. [information]"}},
        {.keys = "eex:cancel",
         .text = "0.0000",
         .w = 0,
         .x = 0,
         .messages = {"EEX: Power not selected. [information]"}},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(Exponent, TypeFieldKeepsItsLabel) {
    Calculator calc;
    calc.Press("1.5 eex:2");
    EXPECT_EQ(calc.engine.displayType, display::DisplayType::Sci);
    EXPECT_EQ(calc.host.typeField, "Fixed");
    // Cancelling does not bring back the display type from before the earlier, confirmed dialog.
    calc.Press("eex:cancel");
    EXPECT_EQ(calc.engine.displayType, display::DisplayType::Sci);
}

// Reformatting an open entry replaces its typed text, so the 3 is lost. The following 5 extends
// "2.0000" to "2.00005", and plus reads that and adds the 2 from Y, giving 4.00005.
TEST(Preferences, ConfirmedSettingsReformatWAndShowTheLabels) {
    const Case cases[] = {
        {.keys = "2 enter prefs:rad,sci,6", .text = "2.000000E+00", .w = 2},
        {.keys = "2 enter prefs:deg,fixed,1", .text = "2.0", .w = 2},
        {.keys = "2 enter prefs:cancel", .text = "2.0000", .w = 2},
        {.keys = "1.5 eex:2 prefs", .text = "150.0000", .w = 150},
        // An open entry stays open, its text replaced by the formatted W.
        {.keys = "2 enter 3 prefs", .text = "2.0000", .w = 2, .open = true},
        {.keys = "2 enter 3 prefs 5", .text = "2.00005", .open = true},
        {.keys = "2 enter 3 prefs 5 +", .w = Near(4.00005L), .y = 0},
        {.keys = "2 enter 3 prefs:cancel", .text = "3", .open = true},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// Preferences returns before SetModeLabels on a cancel, so the fields keep what the last confirmed
// dialog showed. A bare "prefs" confirms Degrees and Fixed.
TEST(Preferences, LabelsAreShownOnlyWhenConfirmed) {
    struct LabelCase {
        std::string_view keys;
        std::string_view angleField;
        std::string_view typeField;
        AngleMode angle;
    };
    const LabelCase cases[] = {
        {"prefs:rad,sci", "Radians", "Sci", AngleMode::Radians},
        {"prefs:hms", "H.MS", "Fixed", AngleMode::HMS},
        {"prefs:hms prefs", "Degrees", "Fixed", AngleMode::Degrees},
        {"prefs:rad prefs:cancel", "Radians", "Fixed", AngleMode::Radians},
        {"prefs:cancel", "Degrees", "Fixed", AngleMode::Degrees},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(std::string(c.keys));
        Calculator calc;
        calc.Press(c.keys);
        EXPECT_EQ(calc.host.angleField, c.angleField);
        EXPECT_EQ(calc.host.typeField, c.typeField);
        EXPECT_EQ(calc.engine.angleMode, c.angle);
    }
}

// Store commits the entry before its dialog, so even a cancelled store leaves 3 in W and 7 in Y.
// Recall does nothing before its dialog is confirmed, so a cancelled recall keeps the 3 open for
// ENTER to read. A confirmed one overwrites W and lifts the stack: the old X, 4 in the first row,
// moves to Y.
TEST(StoreRecall, MoveValuesBetweenWAndTheRegisters) {
    const Case cases[] = {
        {.keys = "9 sto:2 4 enter 3 rcl:2",
         .text = "9.0000",
         .w = 9,
         .x = 9,
         .y = 4,
         .open = false},
        {.keys = "7 enter 3 sto:cancel", .text = "3.0000", .w = 3, .x = 3, .y = 7, .open = false},
        {.keys = "7 enter 3 rcl:cancel", .text = "3", .w = 7, .open = true},
        {.keys = "7 enter 3 rcl:cancel enter", .w = 3, .x = 3, .y = 7},
        {.keys = "5 rcl:19", .text = "0.0000", .w = 0, .x = 0, .y = 0},
        {.keys = "2 enter 3 + sto:1 clx rcl:1", .text = "5.0000", .w = 5, .x = 5, .y = 5},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

TEST(StoreRecall, RegistersHoldDoubles) {
    Calculator calc;
    calc.Press("3 1/x sto:0");
    const long double third = 1.0L / 3;
    EXPECT_EQ(calc.engine.stack.w, third);
    EXPECT_EQ(calc.engine.registers[0], static_cast<double>(third));
    calc.Press("rcl:0");
    EXPECT_EQ(calc.engine.stack.w, static_cast<long double>(static_cast<double>(third)));
    // Holds only where long double is wider than double, because the value must lose digits on its
    // way through the register.
    EXPECT_NE(calc.engine.stack.w, third);

    calc.Press("7 sto:7 12 sto:12 sto:cancel");
    EXPECT_EQ(calc.engine.registers[7], 7.0);
    EXPECT_EQ(calc.engine.registers[12], 12.0);
    // A spot check that storing to 7 and 12 did not spill into other registers and that the
    // cancelled store wrote nothing.
    for (int k : {1, 2, 3, 19}) {
        EXPECT_EQ(calc.engine.registers[k], 0.0);
    }
}

} // namespace
} // namespace corvex::engine::testing
