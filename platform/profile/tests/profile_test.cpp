// SPDX-License-Identifier: MIT
#include "platform/profile/profile.h"

#include "tests/temp_dir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using corvex::profile::GetPrivateProfileString;
using corvex::profile::WritePrivateProfileString;

// Checks the reading and writing of profile files byte for byte against real files. GoogleTest
// builds a new fixture for each test, so the tests share no directory. Put lays down the starting
// bytes, the test calls WritePrivateProfileString or GetPrivateProfileString on dir_, and Get and
// Names then show which bytes and which files are left. Several tests run a table of cases in a
// loop over one file name, so a case may meet the file that the case before it left, unless the
// loop resets it.
class ProfileTest : public ::testing::Test {
  protected:
    void Put(const std::string& name, const std::string& content) {
        // Binary mode keeps "\n" and "\r\n" as given, and an existing file is emptied first. The
        // stream is a temporary, closed at the end of this statement, so the bytes are in the file
        // before the code under test opens it.
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::optional<std::string> Get(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        // A file that does not open gives nullopt, which is unequal to any string, the empty one
        // included. Comparing Get with a text therefore also checks that the file exists.
        if (!in)
            return std::nullopt;
        std::ostringstream s;
        // An empty file inserts nothing and sets failbit on s; str() still gives the empty text,
        // so the result is "" and not nullopt.
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // A directory iterator gives its entries in no set order; sorting makes the list
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    corvex::testing::TempDir temp_{"corvex-profile"};
    // Initialised from temp_, so it has to be declared after it: members are built in the order of
    // their declaration.
    const fs::path dir_ = temp_.Path();
};

struct WriteCase {
    const char* what;
    std::optional<std::string> before; // nothing: no file yet
    const char* section;
    const char* key;
    const char* value;
    // The bytes of the whole file after the write, not just the changed line, so a change to any
    // other line or line end fails the case.
    std::string after;
};

TEST_F(ProfileTest, WritesCreateOrReplaceAndKeepEveryOtherLine) {
    // A new section is set off by one blank line. After "Group1=a.grp\n" a "\n" comes before
    // "[Settings]"; after "; top\n\n" none is added, as the blank line is there already; and a
    // last line without an end is given one first.
    const WriteCase cases[] = {
        {"new file", std::nullopt, "Settings", "Window", "64 48 576 384 1",
         "[Settings]\nWindow=64 48 576 384 1\n"},
        {"new section after a blank line", "[Groups]\nGroup1=a.grp\n", "Settings", "Window", "v",
         "[Groups]\nGroup1=a.grp\n\n[Settings]\nWindow=v\n"},
        {"new section, last line without end", "[Groups]\nGroup1=a.grp", "Settings", "Window", "v",
         "[Groups]\nGroup1=a.grp\n\n[Settings]\nWindow=v\n"},
        {"new section after a trailing blank line", "; top\n\n", "Settings", "Window", "v",
         "; top\n\n[Settings]\nWindow=v\n"},
        {"new key after the section's last line, before its blank lines",
         "[Settings]\nSaveSettings=1\n\n[Groups]\nGroup1=a.grp\n", "Settings", "Window", "v",
         "[Settings]\nSaveSettings=1\nWindow=v\n\n[Groups]\nGroup1=a.grp\n"},
        {"new key in the last section without a final line end", "[Settings]\nSaveSettings=1",
         "Settings", "Window", "v", "[Settings]\nSaveSettings=1\nWindow=v\n"},
        {"new key in an empty section", "[Settings]\n[Groups]\n", "Settings", "Window", "v",
         "[Settings]\nWindow=v\n[Groups]\n"},
        {"replace in place, comments and other keys kept",
         "; Program Manager\n[Settings]\n; where the window is\nWindow=0 0 10 10 0\n"
         "SaveSettings=1\n[Groups]\nGroup1=C:\\WINDOWS\\MAIN.GRP\n",
         "Settings", "Window", "64 48 576 384 1",
         "; Program Manager\n[Settings]\n; where the window is\nWindow=64 48 576 384 1\n"
         "SaveSettings=1\n[Groups]\nGroup1=C:\\WINDOWS\\MAIN.GRP\n"},
        {"names without letter case, the file's spelling kept", "[settings]\nwindow=old\n",
         "SETTINGS", "Window", "new", "[settings]\nwindow=new\n"},
        {"names with blanks around them", "  [ Settings ]  \n  Window  = old\n", "Settings",
         "Window", "new", "  [ Settings ]  \n  Window  =new\n"},
        {"only the key of the named section", "[Other]\nWindow=x\n[Settings]\nWindow=y\n",
         "Settings", "Window", "z", "[Other]\nWindow=x\n[Settings]\nWindow=z\n"},
        {"the first of two equal sections", "[Settings]\nA=1\n[Settings]\nWindow=y\n", "Settings",
         "Window", "z", "[Settings]\nA=1\nWindow=z\n[Settings]\nWindow=y\n"},
        {"a commented-out key is no key", "[Settings]\n;Window=1\n", "Settings", "Window", "v",
         "[Settings]\n;Window=1\nWindow=v\n"},
        {"a longer key is another key", "[Settings]\nWindowX=1\n", "Settings", "Window", "v",
         "[Settings]\nWindowX=1\nWindow=v\n"},
        {"a value with '=' and ';' kept whole", "[Settings]\nWindow=1\n", "Settings", "Window",
         "a=b;c", "[Settings]\nWindow=a=b;c\n"},
        {"empty value", "[Settings]\nWindow=1\n", "Settings", "Window", "",
         "[Settings]\nWindow=\n"},
        {"CRLF file: new key gets CRLF", "[Settings]\r\nA=1\r\n", "Settings", "Window", "v",
         "[Settings]\r\nA=1\r\nWindow=v\r\n"},
        {"CRLF file: replaced line keeps CRLF", "[Settings]\r\nWindow=1\r\nA=1\r\n", "Settings",
         "Window", "v", "[Settings]\r\nWindow=v\r\nA=1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left its file here. A case whose before is nullopt needs it gone, and
        // remove does not fail when there is no file yet.
        fs::remove(dir_ / "progman.ini");
        if (c.before)
            Put("progman.ini", *c.before);
        EXPECT_TRUE(WritePrivateProfileString(dir_, "progman.ini", c.section, c.key, c.value));
        EXPECT_EQ(Get("progman.ini"), c.after);
        EXPECT_EQ(Names(), std::vector<std::string>{"progman.ini"}) << "no file left beside it";
    }
}

TEST_F(ProfileTest, RefusesWhatWouldBreakTheFileAndWritesNothing) {
    const std::string before = "[Settings]\nWindow=1\n";
    struct Refused {
        const char* what;
        // Strings rather than char pointers, so that a NUL inside survives: std::string("1\0X", 3)
        // holds three characters, while a pointer to the same text would be read as "1".
        std::string section, key, value;
    };
    const Refused cases[] = {
        {"empty section", "", "Window", "v"},
        {"blank section", "  ", "Window", "v"},
        {"empty key", "Settings", "", "v"},
        {"line break in the value", "Settings", "Window", "1\n[Evil]"},
        {"carriage return in the value", "Settings", "Window", "1\rX=2"},
        {"NUL in the value", "Settings", "Window", std::string("1\0X", 3)},
        {"line break in the key", "Settings", "Win\ndow", "v"},
        {"line break in the section", "Set\ntings", "Window", "v"},
        {"']' in the section", "Settings]X", "Window", "v"},
        {"'=' in the key", "Settings", "Window=X", "v"},
        // A key line starting so would read as a comment or a section header.
        {"';' starting the key", "Settings", ";Window", "v"},
        {"'[' starting the key", "Settings", "[Groups]", "v"},
        {"';' after blanks", "Settings", "  ;Window", "v"},
        {"'[' after blanks", "Settings", "\t[Groups]", "v"},
    };
    // Written once for the whole loop: each refused write has to leave these bytes alone, so every
    // case starts from the same file.
    Put("progman.ini", before);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(WritePrivateProfileString(dir_, "progman.ini", c.section, c.key, c.value));
        EXPECT_EQ(Get("progman.ini"), before);
    }
    EXPECT_FALSE(WritePrivateProfileString(dir_ / "missing", "progman.ini", "S", "K", "v"));
    // The file name has to name a file in the directory itself: one that leads out of it is
    // refused, and so is an empty one.
    EXPECT_FALSE(WritePrivateProfileString(dir_, "../progman.ini", "S", "K", "v"));
    EXPECT_FALSE(WritePrivateProfileString(dir_, "", "S", "K", "v"));
    EXPECT_EQ(Names(), std::vector<std::string>{"progman.ini"});
}

TEST_F(ProfileTest, FileNameMatchesWithoutLetterCase) {
    Put("PROGMAN.INI", "[Settings]\nWindow=1\n");
    EXPECT_TRUE(WritePrivateProfileString(dir_, "progman.ini", "Settings", "Window", "2"));
    // Where the file system tells letter case apart, a write that missed the existing file would
    // leave two names here. One name, in its old spelling, shows that the file was found and
    // rewritten.
    EXPECT_EQ(Names(), std::vector<std::string>{"PROGMAN.INI"});
    EXPECT_EQ(Get("PROGMAN.INI"), "[Settings]\nWindow=2\n");
    EXPECT_EQ(GetPrivateProfileString(dir_, "Progman.Ini", "settings", "WINDOW"), "2");
}

TEST_F(ProfileTest, ReplacingKeepsThePermissions) {
    Put("progman.ini", "[Settings]\nWindow=1\n");
    // Mode 0640, set explicitly so that the check does not rest on the mode a newly created file
    // happens to get. The replacement is a new file renamed into place, so these bits have to be
    // carried over to it.
    fs::permissions(dir_ / "progman.ini",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(WritePrivateProfileString(dir_, "progman.ini", "Settings", "Window", "2"));
    EXPECT_EQ(fs::status(dir_ / "progman.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProfileTest, AValueThatIsThereAlreadyLeavesTheFileAsItIs) {
    Put("progman.ini", "[Settings]\nWindow=60 28 632 456 1\n");
    // Read-only: replacing it would fail, and need not be done.
    fs::permissions(dir_ / "progman.ini", fs::perms::owner_read);
    // A file renamed over the old one brings its own inode number. Equal numbers before and after
    // show that no replacement took place, which comparing the content could not tell.
    const auto inode = [&] {
        struct stat st {};
        ::stat((dir_ / "progman.ini").c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    EXPECT_TRUE(
        WritePrivateProfileString(dir_, "progman.ini", "Settings", "Window", "60 28 632 456 1"));
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(Get("progman.ini"), "[Settings]\nWindow=60 28 632 456 1\n");
}

TEST_F(ProfileTest, ReadsTheFirstMatchTrimmedOrTheFallback) {
    // Surrounds the one line that counts with near misses: a comment before any section, the same
    // key in another section, a commented-out key, a second Window and a later section of the same
    // name. Only "  WINDOW =  64 48 576 384 1  " may answer for Settings.
    Put("progman.ini", "; Window=commented\n[Other]\nWindow=other\n[ settings ]\n"
                       ";Window=commented\n  WINDOW =  64 48 576 384 1  \nWindow=second\n"
                       "Empty=\n[Settings]\nWindow=later section\n");
    struct ReadCase {
        const char* file;
        const char* section;
        const char* key;
        const char* expected;
    };
    // A key with nothing after its '=' is present and reads as "", not as the fallback.
    const ReadCase cases[] = {
        {"progman.ini", "Settings", "Window", "64 48 576 384 1"},
        {"progman.ini", "SETTINGS", "window", "64 48 576 384 1"},
        {"progman.ini", "Other", "Window", "other"},
        {"progman.ini", "Settings", "Empty", ""},
        {"progman.ini", "Settings", "Missing", "fallback"},
        {"progman.ini", "Missing", "Window", "fallback"},
        {"other.ini", "Settings", "Window", "fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " [" + c.section + "] " + c.key);
        EXPECT_EQ(GetPrivateProfileString(dir_, c.file, c.section, c.key, "fallback"), c.expected);
    }
}

TEST_F(ProfileTest, OddButHarmlessNamesReadBackAndKeepOneLine) {
    // A ';' or '[' matters to a key only at its start, so "Win;dow" is a plain key. The section
    // "[Settings" is written as "[[Settings]" and has to be found again under that name.
    const std::pair<const char*, const char*> cases[] = {
        {"Settings", "Win;dow"}, {"Settings", "Win[dow]"}, {"[Settings", "Window"},
        {"Set;tings", "Window"}, {"Settings", "Win dow"},
    };
    for (const auto& [section, key] : cases) {
        SCOPED_TRACE(std::string(section) + " " + key);
        // Emptied for each case, so that the file compared at the end holds this case's section
        // and key alone.
        Put("progman.ini", "");
        ASSERT_TRUE(WritePrivateProfileString(dir_, "progman.ini", section, key, "1"));
        // The second write has to find the line that the first one made. If the name were read
        // back differently, a second line would be added and the comparison of the whole file
        // would fail.
        ASSERT_TRUE(WritePrivateProfileString(dir_, "progman.ini", section, key, "2"));
        EXPECT_EQ(GetPrivateProfileString(dir_, "progman.ini", section, key), "2");
        EXPECT_EQ(Get("progman.ini"), "[" + std::string(section) + "]\n" + key + "=2\n");
    }
}

TEST_F(ProfileTest, WhatIsWrittenReadsBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"64 48 576 384 1", "64 48 576 384 1"}, {"", ""}, {"a=b", "a=b"}, {"  padded  ", "padded"}};
    for (const auto& [written, read] : cases) {
        ASSERT_TRUE(WritePrivateProfileString(dir_, "progman.ini", "Settings", "Window", written));
        // The fallback "x" equals none of the expected values, so a key that was not found cannot
        // pass for one with an empty value. Reading drops the blanks around a value: "  padded  "
        // comes back as "padded".
        EXPECT_EQ(GetPrivateProfileString(dir_, "progman.ini", "Settings", "Window", "x"), read);
    }
}

} // namespace
