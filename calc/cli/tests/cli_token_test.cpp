// SPDX-License-Identifier: MIT
#include "calc/cli/cli_token.h"

#include "calc/cli/command_line.h"
#include "calc/cli/quote.h"
#include "calc/display/forms/prefs_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace corvex::cli {
namespace {

// Feeds strings to the command-line parsers and the quoting helper and compares the results with
// tables of expected values. Each table pairs a row struct with a parameterized fixture and a
// TEST_P body that runs once per row, so a failure points at one input. ParseToken gives either a
// step or an error text. Later tests build on that with whole strings split into steps, then
// argument lists with options. No state passes from one case to the next.
struct CodeCase {
    const char* token;
    std::vector<std::uint8_t> codes;
};

class TokenCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(TokenCodes, NameTheirCommand) {
    const CodeCase& c = GetParam();
    const TokenResult r = ParseToken(c.token);
    // ASSERT rather than EXPECT: the lines below read through the optional, so the case has to end
    // here when there is no step.
    ASSERT_TRUE(r.step.has_value()) << r.error;
    EXPECT_EQ(r.step->codes, c.codes);
    EXPECT_FALSE(r.step->answer.cancel);
}

INSTANTIATE_TEST_SUITE_P(
    Words, TokenCodes,
    testing::Values(CodeCase{"enter", {13}}, CodeCase{"+", {43}}, CodeCase{"-", {45}},
                    CodeCase{"*", {42}}, CodeCase{"/", {47}}, CodeCase{"%", {150}},
                    CodeCase{"chs", {39}}, CodeCase{"1/x", {37}}, CodeCase{"inv", {37}},
                    CodeCase{"clx", {246}}, CodeCase{"bksp", {8}}, CodeCase{"shift", {154}},
                    CodeCase{"x<>y", {158}}, CodeCase{"swap", {158}}, CodeCase{"log", {36}},
                    CodeCase{"ln", {33}}, CodeCase{"x!", {151}}, CodeCase{"fact", {151}},
                    CodeCase{"->hr", {203}}, CodeCase{"hr", {203}}, CodeCase{"sin", {208}},
                    CodeCase{"cos", {35}}, CodeCase{"tan", {34}}, CodeCase{"->rd", {215}},
                    CodeCase{"rd", {215}}, CodeCase{"sqrt", {207}}, CodeCase{"sto", {83}},
                    CodeCase{"rcl", {82}}, CodeCase{"eex", {69}}, CodeCase{"prefs", {80}},
                    CodeCase{"about", {65}}));

// Command names match in any letter case. Number tokens are split without being judged, so "1..2"
// passes with both points. After '#' the digits are decimal even with a leading zero: "#043" is
// 43, not octal 35.
INSTANTIATE_TEST_SUITE_P(CaseAndDigits, TokenCodes,
                         testing::Values(CodeCase{"ENTER", {13}}, CodeCase{"Sqrt", {207}},
                                         CodeCase{"X<>Y", {158}}, CodeCase{"7", {'7'}},
                                         CodeCase{".", {'.'}},
                                         CodeCase{"12.5", {'1', '2', '.', '5'}},
                                         CodeCase{"1..2", {'1', '.', '.', '2'}},
                                         CodeCase{"#0", {0}}, CodeCase{"#40", {40}},
                                         CodeCase{"#255", {255}}, CodeCase{"#043", {43}}));

struct ClipboardCase {
    const char* token;
    Step::Action action;
    const char* clipText;
};

class ClipboardTokens : public testing::TestWithParam<ClipboardCase> {};

TEST_P(ClipboardTokens, RunNoCommandCode) {
    const ClipboardCase& c = GetParam();
    const TokenResult r = ParseToken(c.token);
    ASSERT_TRUE(r.step.has_value()) << r.error;
    EXPECT_EQ(r.step->action, c.action);
    EXPECT_TRUE(r.step->codes.empty());
    EXPECT_EQ(r.step->clipText, c.clipText);
}

constexpr Step::Action kCopy = Step::Action::Copy;
constexpr Step::Action kPaste = Step::Action::Paste;

// The name before the colon matches in any letter case. An empty text after the colon is a valid
// paste, while "paste" with no colon is refused in the error table below.
INSTANTIATE_TEST_SUITE_P(CopyAndPaste, ClipboardTokens,
                         testing::Values(ClipboardCase{"copy", kCopy, ""},
                                         ClipboardCase{"COPY", kCopy, ""},
                                         ClipboardCase{"paste:2.5", kPaste, "2.5"},
                                         // The text keeps its letter case, blanks and colons.
                                         ClipboardCase{"Paste:1E5", kPaste, "1E5"},
                                         ClipboardCase{"paste:  12abc", kPaste, "  12abc"},
                                         ClipboardCase{"paste:a:b", kPaste, "a:b"},
                                         ClipboardCase{"paste:", kPaste, ""}));

TEST(Tokens, KeysAreTheDefaultAction) {
    EXPECT_EQ(ParseToken("enter").step->action, Step::Action::Keys);
    EXPECT_EQ(ParseToken("12").step->action, Step::Action::Keys);
}

struct AnswerCase {
    const char* token;
    // The whole expected answer: {} in a row means that every field keeps its default, so a token
    // that sets a field it should leave alone fails.
    DialogAnswer answer;
};

class TokenAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(TokenAnswers, RideOnTheToken) {
    const AnswerCase& c = GetParam();
    const TokenResult r = ParseToken(c.token);
    ASSERT_TRUE(r.step.has_value()) << r.error;
    const DialogAnswer& a = r.step->answer;
    EXPECT_EQ(a.cancel, c.answer.cancel);
    EXPECT_EQ(a.exponentText, c.answer.exponentText);
    EXPECT_EQ(a.registerNumber, c.answer.registerNumber);
    EXPECT_EQ(a.angleButton, c.answer.angleButton);
    EXPECT_EQ(a.typeButton, c.answer.typeButton);
    EXPECT_EQ(a.digitText, c.answer.digitText);
}

// This and the next three builders start from a default answer and set just the fields a suffix is
// expected to fill, so the rest are checked at their defaults.
DialogAnswer Cancel() {
    DialogAnswer a;
    a.cancel = true;
    return a;
}
DialogAnswer Exponent(std::string text) {
    DialogAnswer a;
    a.exponentText = std::move(text);
    return a;
}
DialogAnswer Register(int k) {
    DialogAnswer a;
    a.registerNumber = k;
    return a;
}
// An empty optional stands for a part left out, which differs from a part given empty: for the
// digits, {} means no text and "" means an empty text.
DialogAnswer Prefs(std::optional<int> angle, std::optional<int> type,
                   std::optional<std::string> digits) {
    DialogAnswer a;
    a.angleButton = angle;
    a.typeButton = type;
    a.digitText = std::move(digits);
    return a;
}

// The angle and type are expected as control ids of the Preferences dialog's radio buttons, the
// same ids that PrefsDialog connects to its form.
constexpr int kDeg = resources::kPrefsDegreesId;
constexpr int kRad = resources::kPrefsRadiansId;
constexpr int kHms = resources::kPrefsHmsId;
constexpr int kFix = resources::kPrefsFixedId;
constexpr int kSci = resources::kPrefsSciId;

// Register numbers are converted, so "sto:07" is 7 and a bare "sto" is register 0, while exponent
// and digit texts pass unjudged, as in "EEX:5X" and "prefs:,,X". The parts of prefs go by
// position: "prefs:,sci" sets the type alone. A trailing comma counts, so "prefs:deg,fixed," gives
// an empty digit text and "prefs:rad,fixed" gives none.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, TokenAnswers,
    testing::Values(AnswerCase{"eex", {}}, AnswerCase{"eex:-5", Exponent("-5")},
                    AnswerCase{"EEX:5X", Exponent("5X")}, AnswerCase{"eex:", Exponent("")},
                    AnswerCase{"eex:cancel", Cancel()}, AnswerCase{"Eex:CANCEL", Cancel()},
                    AnswerCase{"sto", Register(0)}, AnswerCase{"sto:7", Register(7)},
                    AnswerCase{"sto:07", Register(7)}, AnswerCase{"rcl:19", Register(19)},
                    AnswerCase{"rcl:0", Register(0)}, AnswerCase{"sto:cancel", Cancel()},
                    AnswerCase{"rcl:cancel", Cancel()}, AnswerCase{"prefs", {}},
                    AnswerCase{"prefs:cancel", Cancel()},
                    AnswerCase{"prefs:rad", Prefs(kRad, {}, {})},
                    AnswerCase{"prefs:HMS,SCI,7", Prefs(kHms, kSci, "7")},
                    AnswerCase{"prefs:deg,fixed,", Prefs(kDeg, kFix, "")},
                    AnswerCase{"prefs:rad,fixed", Prefs(kRad, kFix, {})},
                    AnswerCase{"prefs:,sci", Prefs({}, kSci, {})},
                    AnswerCase{"prefs:,,12", Prefs({}, {}, "12")},
                    AnswerCase{"prefs:,,X", Prefs({}, {}, "X")},
                    AnswerCase{"prefs:", Prefs({}, {}, {})}));

struct ErrorCase {
    const char* token;
    const char* mentions;
};

class TokenErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(TokenErrors, AreExplained) {
    const ErrorCase& c = GetParam();
    const TokenResult r = ParseToken(c.token);
    EXPECT_FALSE(r.step.has_value());
    // No row has an empty fragment, so this also fails when the parser refuses a token but leaves
    // the error empty.
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
}

// Length counts as well as value: "#0043" would be 43 but has four digits, and "rcl:007" would be
// 7 but has three. "-5" and "1e5" are refused because a number token is made of digits and points
// alone.
INSTANTIATE_TEST_SUITE_P(
    Bad, TokenErrors,
    testing::Values(ErrorCase{"foo", "unknown token 'foo'"}, ErrorCase{"", "unknown token"},
                    ErrorCase{"-5", "unknown token '-5'"}, ErrorCase{"1e5", "unknown token"},
                    ErrorCase{"#256", "#0 to #255"}, ErrorCase{"#", "#0 to #255"},
                    ErrorCase{"#-1", "#0 to #255"}, ErrorCase{"#0043", "#0 to #255"},
                    ErrorCase{"sto:20", "0 to 19"}, ErrorCase{"rcl:-1", "0 to 19"},
                    ErrorCase{"sto:", "0 to 19"}, ErrorCase{"sto:x", "0 to 19"},
                    ErrorCase{"rcl:007", "0 to 19"},
                    ErrorCase{"prefs:grad", "unknown angle 'grad'"},
                    ErrorCase{"prefs:deg,eng", "unknown display type 'eng'"},
                    ErrorCase{"prefs:deg,fixed,4,5", "too many parts"},
                    ErrorCase{"enter:5", "takes no answer"},
                    ErrorCase{"about:cancel", "takes no answer"},
                    ErrorCase{"copy:x", "takes no answer"}, ErrorCase{"paste", "paste:TEXT"}));

TEST(ParseTokens, SplitsOnAnyWhiteSpaceAndStopsAtTheFirstBadToken) {
    std::string error;
    // The white space includes a leading blank, a double blank and a trailing CR LF; none may
    // produce an empty token, so the four words give four steps.
    const auto steps = ParseTokens(" 3\tenter\n4  +\r\n", error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[3].token, "+");

    // The two good tokens before "bogus" are dropped as well, so a caller does not get part of a
    // sequence to run.
    EXPECT_TRUE(ParseTokens("3 enter bogus +", error).empty());
    EXPECT_NE(error.find("'bogus'"), std::string::npos);
}

struct QuoteCase {
    // A std::string and not a C string, because one row holds a zero byte in the middle and gives
    // its length, 7, explicitly.
    std::string text;
    std::string quoted;
};

class Quoting : public testing::TestWithParam<QuoteCase> {};

TEST_P(Quoting, KeepsTheMessageOnOneReadableLine) {
    EXPECT_EQ(Quoted(GetParam().text), GetParam().quoted);
}

// The limit counts input bytes: 47 x and a three-byte euro sign make 50, so the sign is dropped
// whole and 47 remain; 46 x and a two-byte half sign make exactly 48 and stay uncut. The
// "\xc2\x9b" literal is split before "2J" because a hex escape also takes in the hex digits that
// follow it, here the 2.
INSTANTIATE_TEST_SUITE_P(
    Tokens, Quoting,
    testing::Values(
        QuoteCase{"bogus", "'bogus'"}, QuoteCase{"", "''"},
        QuoteCase{"a\nb\tc\rd", "'a\\nb\\tc\\rd'"}, QuoteCase{"it's a\\b", "'it\\'s a\\\\b'"},
        QuoteCase{std::string("\x1b[31m\0\x7f", 7), "'\\x1b[31m\\x00\\x7f'"},
        // UTF-8 is kept; C1 controls, stray and overlong bytes are escaped.
        QuoteCase{"\u00bd\u20ac\U0001F600", "'\u00bd\u20ac\U0001F600'"},
        QuoteCase{"\xc2\x9b"
                  "2J",
                  "'\\xc2\\x9b2J'"},
        QuoteCase{"a\xff", "'a\\xff'"}, QuoteCase{"\xc0\xaf", "'\\xc0\\xaf'"},
        QuoteCase{"\xed\xa0\x80", "'\\xed\\xa0\\x80'"}, QuoteCase{"\xe2\x82", "'\\xe2\\x82'"},
        // Long texts: the first 48 bytes, never half a character.
        QuoteCase{std::string(48, 'x'), "'" + std::string(48, 'x') + "'"},
        QuoteCase{std::string(49, 'x'), "'" + std::string(48, 'x') + "'... (49 bytes)"},
        QuoteCase{std::string(47, 'x') + "\u20ac", "'" + std::string(47, 'x') + "'... (50 bytes)"},
        QuoteCase{std::string(46, 'x') + "\u00bd", "'" + std::string(46, 'x') + "\u00bd'"}));

struct CommandLineCase {
    std::vector<std::string> args;
    Options::Mode mode;
    std::size_t steps;
    const char* error; // part of the refusal, or "" for none
};

class CommandLines : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLines, ReadOptionsAndTokens) {
    const CommandLineCase& c = GetParam();
    const CommandLine r = ParseCommandLine(c.args);
    // Kept apart from the search below because find("") succeeds at position 0 in any string, so
    // an unexpected error would go unnoticed.
    if (*c.error == '\0') {
        EXPECT_EQ(r.error, "");
    } else {
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    EXPECT_EQ(r.options.mode, c.mode);
    EXPECT_EQ(r.options.steps.size(), c.steps);
}

constexpr Options::Mode kRun = Options::Mode::Run;
constexpr Options::Mode kHelp = Options::Mode::Help;
constexpr Options::Mode kVersion = Options::Mode::Version;

// Options start with two dashes, so "-" and "->hr" stay tokens and the first row has three steps
// beside --trace. Just the first "--" ends the options; a second one is an unknown token. When
// help and version are both given, the first wins.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLines,
    testing::Values(CommandLineCase{{"3", "--trace", "-", "->hr"}, kRun, 3, ""},
                    CommandLineCase{{"--help"}, kHelp, 0, ""},
                    CommandLineCase{{"--version"}, kVersion, 0, ""},
                    // Help and version answer whatever else is given, up to "--".
                    CommandLineCase{{"bogus", "--help"}, kHelp, 0, ""},
                    CommandLineCase{{"--format", "1", "--version"}, kVersion, 0, ""},
                    CommandLineCase{{"--version", "--help"}, kVersion, 0, ""},
                    CommandLineCase{{"--", "--help"}, kRun, 0, "unknown token '--help'"},
                    CommandLineCase{{"3", "--", "enter", "-"}, kRun, 3, ""},
                    CommandLineCase{{"--", "--", "3"}, kRun, 0, "unknown token '--'"},
                    CommandLineCase{{"--bogus"}, kRun, 0, "unknown option '--bogus'"},
                    CommandLineCase{
                        {"--trace", "--help=x"}, kRun, 0, "unknown option '--help=x'"}));

} // namespace
} // namespace corvex::cli
