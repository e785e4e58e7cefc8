// SPDX-License-Identifier: MIT
#include "platform/dos/drive_map.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace corvex::dos {
namespace {

// The map as letter -> root text, for comparing whole maps at once.
std::map<char, std::string> Roots(const DriveMap& map) {
    // Sorted by letter, so comparisons do not depend on the order in which Letters() gives them.
    std::map<char, std::string> roots;
    // The letters come from the map itself, so Find is used without a null check.
    for (char letter : map.Letters())
        roots[letter] = map.Find(letter)->root.string();
    return roots;
}

struct ParseCase {
    const char* spec;
    std::map<char, std::string> roots;
    // The text of bad entries, in the order they were given.
    std::vector<std::string> rejected;
};

// Entries are split at semicolons and then at the first equals sign, so "C=/a=b" gives the root
// /a=b. A bad entry does not stop the rest: "C=/good;bad;D=~/d" keeps C and reports the other two,
// since a tilde is not expanded and ~/d is not absolute. Empty entries are skipped without a
// report, and a later entry for the same letter replaces the earlier one.
TEST(DriveMapParse, EntriesBecomeDrivesAndBadOnesAreReported) {
    const ParseCase cases[] = {
        {"C=/srv/dos/c;A=/media/disk1", {{'A', "/media/disk1"}, {'C', "/srv/dos/c"}}, {}},
        {"c=/x", {{'C', "/x"}}, {}},
        {"  D = /data/d  ;  ", {{'D', "/data/d"}}, {}},
        {"C=/srv/c/", {{'C', "/srv/c"}}, {}},
        {"C=/srv/./a/../c", {{'C', "/srv/c"}}, {}},
        {"Z=/", {{'Z', "/"}}, {}},
        {"C=/first;C=/second", {{'C', "/second"}}, {}},
        {";;C=/x;;", {{'C', "/x"}}, {}},
        {"C=/dir with spaces", {{'C', "/dir with spaces"}}, {}},
        {"C=/a=b", {{'C', "/a=b"}}, {}},
        {"", {}, {}},
        {"C=relative/dir", {}, {"C=relative/dir"}},
        {"C=", {}, {"C="}},
        {"C", {}, {"C"}},
        {"CD=/x", {}, {"CD=/x"}},
        {"1=/x", {}, {"1=/x"}},
        {"C:=/x", {}, {"C:=/x"}},
        {"=/x", {}, {"=/x"}},
        {"C=/good;bad;D=~/d", {{'C', "/good"}}, {"bad", "D=~/d"}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.spec);
        std::vector<std::string> rejected;
        DriveMap map = ParseDriveMap(c.spec, &rejected);
        EXPECT_EQ(Roots(map), c.roots);
        EXPECT_EQ(rejected, c.rejected);
        for (char letter : map.Letters())
            EXPECT_FALSE(map.Find(letter)->makeOnDemand) << "the user's directories are not made";
    }
}

TEST(DriveMapParse, LookupIgnoresCaseAndRejectsNonLetters) {
    // The list of rejected entries may be left out.
    DriveMap map = ParseDriveMap("C=/x");
    ASSERT_NE(map.Find('c'), nullptr);
    // Compares pointers: both spellings must lead to the same entry, not merely to equal roots.
    EXPECT_EQ(map.Find('c'), map.Find('C'));
    EXPECT_EQ(map.Find('D'), nullptr);
    EXPECT_EQ(map.Find('\\'), nullptr);
    EXPECT_EQ(map.Find(0), nullptr);

    // Had Set accepted either of these roots, its letter would be listed next to C below.
    map.Set('D', "");
    map.Set('E', "relative");
    EXPECT_EQ(map.Letters(), std::vector<char>{'C'}) << "a drive needs an absolute root";
}

struct EnvCase {
    const char* what;
    // This and the next two fields hold the values of environment variables, with nullptr for one
    // that is not set. They are passed as arguments, so the test never touches the real
    // environment.
    const char* corvexDrives;
    const char* xdgDataHome;
    const char* home;
    std::map<char, std::string> roots;
};

// One entry in CORVEX_DRIVES, even a bad one, replaces all defaults: "C=rel" gives an empty map,
// while " ; ;" holds no entry and falls back. The default C comes from an absolute XDG_DATA_HOME,
// else from HOME; Z needs neither.
TEST(DriveMapEnvironment, DefaultsAndOverride) {
    const EnvCase cases[] = {
        {"defaults from XDG_DATA_HOME",
         nullptr,
         "/xdg",
         "/home/u",
         {{'C', "/xdg/corvex/drive_c"}, {'Z', "/"}}},
        {"defaults from HOME",
         nullptr,
         nullptr,
         "/home/u",
         {{'C', "/home/u/.local/share/corvex/drive_c"}, {'Z', "/"}}},
        {"empty XDG_DATA_HOME counts as unset",
         nullptr,
         "",
         "/home/u",
         {{'C', "/home/u/.local/share/corvex/drive_c"}, {'Z', "/"}}},
        {"relative XDG_DATA_HOME is ignored",
         nullptr,
         "xdg",
         "/home/u",
         {{'C', "/home/u/.local/share/corvex/drive_c"}, {'Z', "/"}}},
        {"no home at all: no C", nullptr, nullptr, nullptr, {{'Z', "/"}}},
        {"CORVEX_DRIVES replaces the defaults",
         "A=/media/a",
         "/xdg",
         "/home/u",
         {{'A', "/media/a"}}},
        {"empty CORVEX_DRIVES counts as unset",
         "",
         "/xdg",
         "/home/u",
         {{'C', "/xdg/corvex/drive_c"}, {'Z', "/"}}},
        {"CORVEX_DRIVES of separators counts as unset",
         " ; ;",
         "/xdg",
         "/home/u",
         {{'C', "/xdg/corvex/drive_c"}, {'Z', "/"}}},
        {"CORVEX_DRIVES of bad entries gives no drives", "C=rel", "/xdg", "/home/u", {}},
    };
    for (const EnvCase& c : cases) {
        SCOPED_TRACE(c.what);
        DriveMap map = DriveMapFrom(c.corvexDrives, c.xdgDataHome, c.home);
        EXPECT_EQ(Roots(map), c.roots);
    }
}

TEST(DriveMapEnvironment, OnlyTheDefaultCIsMadeOnDemand) {
    DriveMap map = DriveMapFrom(nullptr, "/xdg", "/home/u");
    // Find gives nullptr for a letter without a drive, so these checks guard the uses below.
    ASSERT_NE(map.Find('C'), nullptr);
    ASSERT_NE(map.Find('Z'), nullptr);
    EXPECT_TRUE(map.Find('C')->makeOnDemand);
    EXPECT_FALSE(map.Find('Z')->makeOnDemand);
}

} // namespace
} // namespace corvex::dos
