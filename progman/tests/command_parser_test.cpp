// SPDX-License-Identifier: MIT
#include "progman/command_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using corvex::progman::Command;
using corvex::progman::ParseCommands;

// The commands as "name(arg|arg)" texts, one per command.
std::vector<std::string> Shown(const std::vector<Command>& commands) {
    std::vector<std::string> out;
    // An empty argument shows as nothing between two bars. No argument and one empty argument both
    // show as name().
    for (const Command& c : commands)
        out.push_back((c.name + QLatin1Char('(') + c.args.join(QLatin1Char('|')) + QLatin1Char(')'))
                          .toStdString());
    return out;
}

// Names come back in lower case, and blanks around a plain argument are dropped. Blanks and line
// breaks may stand around commands. A lone comma separates two empty arguments, hence a(|), and a
// doubled quote inside quoted text stands for one.
TEST(CommandParserTest, ReadsCommandStrings) {
    struct Case {
        const char* text;
        std::vector<std::string> commands;
    } const cases[] = {
        {"[creategroup(Corvex)]", {"creategroup(Corvex)"}},
        {"[CreateGroup( Corvex )]", {"creategroup(Corvex)"}},
        {"[showgroup(Corvex,2)]", {"showgroup(Corvex|2)"}},
        {"[additem(C:\\CORVEX\\README.TXT,\"Read Me\",,0)]",
         {"additem(C:\\CORVEX\\README.TXT|Read Me||0)"}},
        {"[creategroup(Corvex)][additem(C:\\CORVEX\\CORVEX.EXE,\"Corvex Calculator\",,0)]",
         {"creategroup(Corvex)", "additem(C:\\CORVEX\\CORVEX.EXE|Corvex Calculator||0)"}},
        {" [exitprogman(1)]\n [exitprogman] [exitprogman()] ",
         {"exitprogman(1)", "exitprogman()", "exitprogman()"}},
        // Inner blanks of a plain argument stay; quoted text keeps everything.
        {"[additem(C:\\MY APPS\\X.EXE)]", {"additem(C:\\MY APPS\\X.EXE)"}},
        {"[additem(x,\" a,b)]([c] \")]", {"additem(x| a,b)]([c] )"}},
        {"[additem(x,\"say \"\"hi\"\"\")]", {"additem(x|say \"hi\")"}},
        {"[additem(x,\"line\nbreak\")]", {"additem(x|line\nbreak)"}},
        {"[creategroup(\"\")]", {"creategroup()"}},
        {"[a(,)]", {"a(|)"}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseCommands(QString::fromUtf8(c.text));
        // Ends the test here on a failed parse, as the next line reads the optional's value.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(Shown(*parsed), c.commands) << c.text;
    }
}

// One bad part voids the whole string: a good command followed by junk yields nothing.
// ProgramManager::Execute relies on this to refuse such a string before it has changed a group.
TEST(CommandParserTest, RejectsWhatIsNotCommands) {
    // Quotes must enclose the whole argument, so Cor"vex" and "Corvex"x both fail. Parentheses, an
    // opening bracket, tabs and line breaks fail in plain arguments, though quoted text may hold
    // such characters.
    const char* const cases[] = {
        "",
        "   ",
        "creategroup(Corvex)",
        "[creategroup(Corvex)",
        "[creategroup(Corvex]",
        "[creategroup Corvex]",
        "[(Corvex)]",
        "[create_group(Corvex)]",
        "[creategroup(Corvex)]junk",
        "[creategroup(Corvex)]x[deletegroup(Corvex)]",
        "[creategroup(Cor\"vex\")]",
        "[creategroup(\"Corvex\"x)]",
        "[creategroup(\"Corvex)]",
        "[creategroup(a(b))]",
        "[creategroup(a[b)]",
        "[creategroup(tab\there)]",
        "[creategroup(new\nline)]",
        "[creategroup(Corvex)(x)]",
        "[creategroup(Corvex),]",
        "[[creategroup(Corvex)]]",
    };
    for (const char* text : cases)
        EXPECT_FALSE(ParseCommands(QString::fromUtf8(text))) << text;
}

} // namespace
