// SPDX-License-Identifier: MIT
#include "calc/shell/rules/clipboard_rules.h"

#include "calc/engine/command_id.h"
#include "calc/engine/tests/quiet_host.h"
#include "calc/shell/rules/tests/paste_enabling_cases.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace corvex::shell {
namespace {

// Counts how often the display is shown; answers every dialog with Cancel.
class CountingHost : public testing_support::QuietHost {
  public:
    void ShowDisplayText() override { ++shown; }

    int shown = 0;
};

class Clipboard : public testing::Test {
  protected:
    Clipboard() { engine.Start(); }

    // Presses the digit and point keys of `digits`.
    void Type(std::string_view digits) {
        for (char c : digits) {
            // A digit or point key is given to Execute as its character code, so '4' goes in as
            // 52.
            engine.Execute(static_cast<std::uint8_t>(c));
        }
    }
    void Press(engine::CommandId id) { engine.Execute(id); }
    std::string Display() const { return engine.entry.text.data(); }

    // Declared before the engine, which is constructed from it: members are built in declaration
    // order.
    CountingHost host;
    engine::CalcEngine engine{host};
};

// Runs once for each entry of the table shared with the keypad window's test.
class PasteEnabling : public testing::TestWithParam<EnablingCase> {};

TEST_P(PasteEnabling, FollowsSizeAndReading) {
    const EnablingCase& c = GetParam();
    EXPECT_EQ(PasteAvailable(ClipboardText(c.text)), c.enabled) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, PasteEnabling, testing::ValuesIn(PasteEnablingCases()));

// No text at all is a different input from the empty text in the table, which is present but reads
// as no number.
TEST(PasteEnablingWithoutText, IsGrayed) {
    EXPECT_FALSE(PasteAvailable(std::nullopt));
}

TEST_F(Clipboard, CopyRightAfterStartCopiesTheFormattedZero) {
    EXPECT_EQ(CopyText(engine), "0.0000");
}

TEST_F(Clipboard, CopyTakesTheDisplayTextOfTheMoment) {
    Type("12.");
    EXPECT_EQ(CopyText(engine), "12.");
    Press(engine::CommandId::ChangeSign);
    Press(engine::CommandId::Enter);
    EXPECT_EQ(CopyText(engine), "-12.0000");
    Type("0");
    Press(engine::CommandId::Divide);
    // The expected text is taken from the display, not written out, so the check holds whatever
    // the division and the logarithm leave there.
    Press(engine::CommandId::Ln); // ln of a negative number
    EXPECT_EQ(CopyText(engine), Display());
}

// One clipboard text, with the W and the display text expected once it is pasted.
struct PasteCase {
    std::string clip;
    long double w;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in failure
// messages.
void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << '"' << c.clip << '"';
}

class PasteValues : public testing::TestWithParam<PasteCase> {};

TEST_P(PasteValues, LiftReadAndFormat) {
    const PasteCase& c = GetParam();
    CountingHost host;
    engine::CalcEngine engine(host);
    engine.Start();
    engine.Execute(static_cast<std::uint8_t>('3'));
    // Enter leaves 3 in both W and X, so one lift must put 3 in X and in Y.
    engine.Execute(engine::CommandId::Enter);
    // Read after the set-up, so that only the showing done by Paste is counted.
    const int shownBefore = host.shown;

    ASSERT_TRUE(Paste(engine, ClipboardText(c.clip)));
    EXPECT_EQ(engine.stack.w, c.w);
    EXPECT_EQ(engine.stack.x, 3.0L) << "X takes the old W";
    EXPECT_EQ(engine.stack.y, 3.0L) << "Y takes the old X";
    EXPECT_STREQ(engine.entry.text.data(), c.text);
    // A closed entry is what makes the next digit start a new number instead of extending the
    // pasted one.
    EXPECT_FALSE(engine.entry.open);
    EXPECT_EQ(host.shown, shownBefore + 1);
}

// The clip ending in e5 has 18 characters: the cut drops the exponent, so W is 0.12345678901234
// and not 12345.678901234. Values with no exact binary form are expected as a double widened to
// long double, because a long double literal could differ in its last bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, PasteValues,
    testing::Values(
        PasteCase{"2.5", 2.5L, "2.5000"}, PasteCase{"12abc", 12.0L, "12.0000"},
        PasteCase{"  -7", -7.0L, "-7.0000"}, PasteCase{"2.5 \u20ac", 2.5L, "2.5000"},
        PasteCase{"1.5e3", 1500.0L, "1500.0000"},
        // Cut to its first 16 characters before it is read.
        PasteCase{"1234567890123456789", 1234567890123456.0L, "1.2346E+15"},
        PasteCase{"0.12345678901234e5", static_cast<long double>(0.12345678901234), "0.1235"},
        // Beyond the range, but Paste applies no range rule.
        PasteCase{"1e200", static_cast<long double>(1e200), "1.0000E+200"},
        PasteCase{"-1e999", -std::numeric_limits<long double>::infinity(), "-Infinity"}));

TEST_F(Clipboard, PasteWhileTypingDropsTheTypedDigits) {
    Type("3");
    Press(engine::CommandId::Enter);
    // The digits 45 are still an open entry and have not reached W, which stays 3 until the paste
    // lifts it into X.
    Type("45");
    ASSERT_TRUE(Paste(engine, "2.5"));
    EXPECT_EQ(engine.stack.w, 2.5L);
    EXPECT_EQ(engine.stack.x, 3.0L) << "the lift pushes W as it stood before the typing";
    Press(engine::CommandId::Add);
    // X plus W is 3 + 2.5; had 45 been lifted instead, the sum would be 47.5.
    EXPECT_EQ(Display(), "5.5000");
}

TEST_F(Clipboard, TheNextDigitAfterPasteStartsANewNumber) {
    ASSERT_TRUE(Paste(engine, "2.5"));
    Type("1");
    // The digit replaces the formatted 2.5000 and is not appended to it.
    EXPECT_EQ(Display(), "1");
}

TEST_F(Clipboard, PasteReadsTheTextWithItsOwnSign) {
    Type("5");
    Press(engine::CommandId::ChangeSign);
    Press(engine::CommandId::Enter); // shows -5.0000, which leaves the sign flag set
    ASSERT_TRUE(Paste(engine, "2.5"));
    // A sign flag carried over from the -5 would turn this into -2.5. The second paste checks the
    // other direction, that a minus in the text is still honoured.
    EXPECT_EQ(engine.stack.w, 2.5L);
    EXPECT_EQ(Display(), "2.5000");
    ASSERT_TRUE(Paste(engine, "-2.5"));
    EXPECT_EQ(engine.stack.w, -2.5L);
    EXPECT_EQ(Display(), "-2.5000");
}

TEST_F(Clipboard, PasteKeepsAPendingShift) {
    Press(engine::CommandId::Shift);
    ASSERT_TRUE(Paste(engine, "2"));
    EXPECT_TRUE(engine.shift);
    Press(engine::CommandId::Log); // after Shift: 10 to the W
    // The pasted 2 is the exponent: 10 to the 2 is 100. Using the shifted key then clears Shift.
    EXPECT_EQ(Display(), "100.0000");
    EXPECT_FALSE(engine.shift);
}

TEST_F(Clipboard, PasteKeepsAPendingHyp) {
    Press(engine::CommandId::Shift);
    Press(engine::CommandId::SwapXY); // arms HYP
    ASSERT_TRUE(Paste(engine, "90"));
    EXPECT_TRUE(engine.hyp);
    Press(engine::CommandId::Sin);
    // With pi/2 about 1.5708, sinh is (4.8105 - 0.2079) / 2, which rounds to 2.3013.
    EXPECT_EQ(Display(), "2.3013"); // sinh of 90 degrees, read as pi/2
}

TEST_F(Clipboard, TheNextCommandAppliesTheRangeRule) {
    ASSERT_TRUE(Paste(engine, "1e200"));
    EXPECT_EQ(Display(), "1.0000E+200");
    // Paste let 1e200 through, so Enter is the first command to test it; it shows Error and sets W
    // to zero.
    Press(engine::CommandId::Enter);
    EXPECT_EQ(Display(), "Error");
    EXPECT_EQ(engine.stack.w, 0.0L);
}

TEST_F(Clipboard, PasteWithoutTextChangesNothing) {
    Type("3");
    Press(engine::CommandId::Enter);
    Type("4");
    const int shownBefore = host.shown;
    EXPECT_FALSE(Paste(engine, std::nullopt));
    EXPECT_EQ(Display(), "4");
    EXPECT_TRUE(engine.entry.open);
    EXPECT_EQ(engine.stack.x, 3.0L);
    // Y is the telling check: W and X both held 3, so a lift would leave X at 3 but change Y from
    // 0 to 3.
    EXPECT_EQ(engine.stack.y, 0.0L);
    EXPECT_EQ(host.shown, shownBefore);
}

} // namespace
} // namespace corvex::shell
