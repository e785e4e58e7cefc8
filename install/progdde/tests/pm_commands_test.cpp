// SPDX-License-Identifier: MIT
#include "install/progdde/progdde.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace corvex::install;

// Compares the texts built for Program Manager commands and its window setting with exact strings.
// The group and item builders return either a whole command or an empty optional, so the tests can
// tell refused input from a badly written command. Between them the cases cover quoting, refusal
// and the length limits from both sides.
TEST(PmCommandsTest, GroupCommandsAreWrittenAsProgramManagerReadsThem) {
    struct Case {
        const char* name;
        std::optional<std::string> (*format)(std::string_view);
        std::optional<std::string> command;
    } const cases[] = {
        {"Corvex", DeleteGroupCommand, "[deletegroup(Corvex)]"},
        {"Corvex", CreateGroupCommand, "[creategroup(Corvex)]"},
        {"Corvex", ShowGroupCommand, "[showgroup(Corvex,2)]"},
        {"My Apps", CreateGroupCommand, "[creategroup(My Apps)]"},
        // Text that would end or split the argument goes in quotes.
        {"A,B", CreateGroupCommand, "[creategroup(\"A,B\")]"},
        {"X)][deletegroup(Y", DeleteGroupCommand, "[deletegroup(\"X)][deletegroup(Y\")]"},
        {"Tab\tIn", ShowGroupCommand, "[showgroup(\"Tab\tIn\",2)]"},
        {" Lead", CreateGroupCommand, "[creategroup(\" Lead\")]"},
        // No argument can hold a double quote; an empty name is no group.
        {"Say \"Hi\"", CreateGroupCommand, std::nullopt},
        {"", CreateGroupCommand, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format(c.name), c.command) << c.name;
}

// The limit of 116 is the same for the three commands: create and delete put 13 characters before
// the name and 2 after, show puts 11 before and 4 after. Each comes to 131, one less than
// kGroupCommandSize.
TEST(PmCommandsTest, GroupNamesUpTo116CharactersFit) {
    const std::string longest(116, 'G');
    const std::string tooLong(117, 'G');
    EXPECT_EQ(CreateGroupCommand(longest), "[creategroup(" + longest + ")]");
    EXPECT_EQ(DeleteGroupCommand(longest)->size(), kGroupCommandSize - 1);
    EXPECT_EQ(ShowGroupCommand(longest)->size(), kGroupCommandSize - 1);
    for (auto format : {DeleteGroupCommand, CreateGroupCommand, ShowGroupCommand})
        EXPECT_EQ(format(tooLong), std::nullopt);
    // Quotes count against the room: never cut to fit.
    EXPECT_EQ(CreateGroupCommand(std::string(115, 'G') + ","), std::nullopt);
    // 113 letters, the comma and two quotes fill the 116 exactly; with 115 letters the quoted name
    // would take 118.
    EXPECT_TRUE(CreateGroupCommand(std::string(113, 'G') + ","));
}

// The description is quoted in every accepted case, while a path gets quotes for a comma or
// parenthesis but not for a space. An empty icon file leaves its place empty, and the index is
// still written.
TEST(PmCommandsTest, AddItemCommands) {
    struct Case {
        const char* commandLine;
        const char* description;
        const char* iconFile;
        int iconIndex;
        std::optional<std::string> command;
    } const cases[] = {
        {"C:\\CORVEX\\CORVEX.EXE", "Corvex", "", 0,
         "[additem(C:\\CORVEX\\CORVEX.EXE,\"Corvex\",,0)]"},
        {"C:\\\\CORVEX.EXE", "Corvex", "", 0, "[additem(C:\\\\CORVEX.EXE,\"Corvex\",,0)]"},
        {"C:\\CORVEX\\README.TXT", "Read Me", "", 0,
         "[additem(C:\\CORVEX\\README.TXT,\"Read Me\",,0)]"},
        {"C:\\CORVEX\\CORVEX.EXE", "Corvex", "C:\\CORVEX\\CORVEX.ICO", 3,
         "[additem(C:\\CORVEX\\CORVEX.EXE,\"Corvex\",C:\\CORVEX\\CORVEX.ICO,3)]"},
        {"C:\\MY APPS\\CORVEX.EXE", "A, B (c) [d]", "", -2,
         "[additem(C:\\MY APPS\\CORVEX.EXE,\"A, B (c) [d]\",,-2)]"},
        {"C:\\APPS (OLD)\\CORVEX.EXE", "Corvex", "C:\\A,B.ICO", 1,
         "[additem(\"C:\\APPS (OLD)\\CORVEX.EXE\",\"Corvex\",\"C:\\A,B.ICO\",1)]"},
        // Broken items are not sent.
        {"C:\\CORVEX\\CORVEX.EXE", "", "", 0, std::nullopt},
        {"", "Corvex", "", 0, std::nullopt},
        {"C:\\CORVEX\\CORVEX.EXE", "The \"best\"", "", 0, std::nullopt},
        {"C:\\\"X\".EXE", "Corvex", "", 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddItemCommand(c.commandLine, c.description, c.iconFile, c.iconIndex), c.command)
            << c.commandLine << " / " << c.description;
}

// Command line, description and icon file count together, without their quotes: 20 + 149 + 20 is
// 189 and fits, 190 is refused.
TEST(PmCommandsTest, ItemTextsStayBelow190Characters) {
    const std::string command = "C:\\CORVEX\\CORVEX.EXE"; // 20
    const std::string icon = "C:\\CORVEX\\CORVEX.ICO";    // 20
    EXPECT_TRUE(AddItemCommand(command, std::string(149, 'd'), icon, 0));
    EXPECT_EQ(AddItemCommand(command, std::string(150, 'd'), icon, 0), std::nullopt);
    // With no icon file its 20 characters are free for the description: 20 + 169 is again 189.
    EXPECT_TRUE(AddItemCommand(command, std::string(169, 'd'), "", 0));
    EXPECT_EQ(AddItemCommand(command, std::string(170, 'd'), "", 0), std::nullopt);
}

// Left and top are a tenth of the screen, rounded down. The third number is the width less the
// left one, the fourth the height less twice the top: 1366x767 gives 136, 76, 1366 - 136 = 1230
// and 767 - 152 = 615.
TEST(PmCommandsTest, WindowSettingInsetsTheWindowFromTheScreenEdges) {
    struct Case {
        int width, height;
        const char* value;
    } const cases[] = {
        {640, 480, "64 48 576 384 1"},
        {1024, 768, "102 76 922 616 1"},
        {800, 600, "80 60 720 480 1"},
        {1366, 767, "136 76 1230 615 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowSettingValue(c.width, c.height), c.value) << c.width << "x" << c.height;
}

} // namespace
