// SPDX-License-Identifier: MIT
// The corvex program's command line: what it answers itself, what it leaves
// to the toolkit, and what it refuses, all before any display is opened.
#include "calc/shell/calc_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvex::shell {
namespace {

using Mode = CalcOptions::Mode;

CalcOptions Parse(std::vector<std::string> words) {
    std::vector<char*> args;
    for (std::string& w : words)
        args.push_back(w.data());
    return ParseCalcOptions(args);
}

TEST(CalcOptions, ReadsTheLine) {
    struct Case {
        std::vector<std::string> args;
        Mode mode;
        const char* text; // for Refused a part of the reason, else the document
    } const cases[] = {
        {{}, Mode::Keypad, ""},
        // The help window, on a document or on the calculator's own help.
        {{"--help-window"}, Mode::HelpWindow, ""},
        {{"--help-window", "/c/CORVEX/CORVEX.HLP"}, Mode::HelpWindow, "/c/CORVEX/CORVEX.HLP"},
        {{"--help-window", "-display", ":0"}, Mode::HelpWindow, ""},
        {{"-display", ":0", "--help-window", "a.hlp", "-reverse"}, Mode::HelpWindow, "a.hlp"},
        {{"--help-window", "--bogus"}, Mode::Refused, "unknown option '--bogus'"},
        {{"--help-window", "--help-window"}, Mode::Refused, "--help-window is given twice"},
        {{"--help-window", "a.hlp", "--help"}, Mode::Help, ""},
        {{"-h"}, Mode::Help, ""},
        {{"--help"}, Mode::Help, ""},
        {{"--version"}, Mode::Version, ""},
        // The first of them answers, whatever else the line holds.
        {{"--bogus", "-h"}, Mode::Help, ""},
        {{"--version", "--help"}, Mode::Version, ""},
        // Words that are no option are ignored (a file manager may pass a
        // file); the toolkit's options are its own, in either form.
        {{"stray", "words"}, Mode::Keypad, ""},
        {{"-display", ":0", "-platform", "offscreen"}, Mode::Keypad, ""},
        {{"--platform", "offscreen", "-reverse", "--nograb"}, Mode::Keypad, ""},
        {{"-style=fusion", "-stylesheet", "a.qss", "-qmljsdebugger=port:1"}, Mode::Keypad, ""},
        // A toolkit option's value is taken as it is, dash or not.
        {{"-qwindowtitle", "-odd-"}, Mode::Keypad, ""},
        // Anything else that starts with a dash is refused.
        {{"--bogus"}, Mode::Refused, "unknown option '--bogus'"},
        {{"-x"}, Mode::Refused, "unknown option '-x'"},
        {{"-"}, Mode::Refused, "unknown option '-'"},
        {{"-hx"}, Mode::Refused, "unknown option '-hx'"},
        {{"--help=1"}, Mode::Refused, "unknown option '--help=1'"},
        {{"-display=:0"}, Mode::Refused, "unknown option '-display=:0'"},
        {{"-style="}, Mode::Refused, "unknown option '-style='"},
        {{"-platform", "offscreen", "-bogus"}, Mode::Refused, "'-bogus'"},
        // A toolkit option without its value.
        {{"-display"}, Mode::Refused, "option '-display' wants a value"},
        // "--" ends the options: neither answers nor refusals after it.
        {{"--", "--version"}, Mode::Keypad, ""},
        {{"--", "--bogus"}, Mode::Keypad, ""},
        {{"--bogus", "--", "--help"}, Mode::Refused, "'--bogus'"},
        // A long word is cut in the message.
        {{"--" + std::string(100, 'x')}, Mode::Refused, "'--xxxxxxxxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CalcOptions o = Parse(c.args);
        EXPECT_EQ(o.mode, c.mode);
        if (c.mode == Mode::Refused) {
            EXPECT_NE(o.error.find(c.text), std::string::npos) << o.error;
            EXPECT_LT(o.error.size(), 100u) << o.error;
        } else {
            EXPECT_EQ(o.error, "");
            EXPECT_EQ(o.document, c.text);
        }
    }
}

TEST(CalcOptions, UsageNamesEveryOption) {
    const std::string usage = kCalcUsage;
    EXPECT_EQ(usage.rfind("Usage: corvex ", 0), 0u) << usage;
    for (const char* word :
         {"--help-window", "-h, --help", "--version", "--", "-display", "Exit status"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

} // namespace
} // namespace corvex::shell
