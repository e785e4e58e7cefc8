// SPDX-License-Identifier: MIT
#include "install/copy/path_routines.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvex::install;
using namespace std::string_literals;

namespace {

// Runs four DOS path routines over tables of literal cases, one table per test. Each loop feeds a
// row to the routine and streams the input into the check, so a failing row names itself and the
// later rows still run. PathAppend changes its first argument in place, so its loop works on a
// copy of the row's path; the other routines are checked by what they return.
TEST(PathRoutines, PathAppend) {
    const struct {
        const char* path;
        const char* name;
        const char* result;
    } cases[] = {
        {"A:\\", ".\\DISK2", "A:\\DISK2"},
        {"A:\\DISK2", "README.TXT", "A:\\DISK2\\README.TXT"},
        {"A:", "FILE", "A:FILE"},
        {"C:\\APP/", "FILE", "C:\\APP/FILE"},
        {"C:\\APP", "1:SUB\\README.TXT", "C:\\APP\\SUB\\README.TXT"}, // disk id dropped
        {"C:\\APP", "./.\\SUB", "C:\\APP\\SUB"},                      // every leading pair
        {"C:\\APP", ".", "C:\\APP"},
        {"C:\\APP", "", "C:\\APP"},
        {"C:\\APP", "0:", "C:\\APP"},
        {"C:\\APP", ".\\", "C:\\APP"},
        {"C:\\APP", "..\\UP", "C:\\APP\\..\\UP"}, // only "./" pairs are dropped
        {"", "README.TXT", "README.TXT"},         // a relative path stays relative
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        PathAppend(path, c.name);
        EXPECT_EQ(path, c.result) << c.path << " + " << c.name;
    }
}

// One row checks both halves of the same cut. The separator before the name is dropped, except in
// a root: A:\DIR\FILE gives A:\DIR, but A:\FILE keeps A:\. A drive colon also ends the directory
// part.
TEST(PathRoutines, FileNameAndDirectory) {
    const struct {
        const char* path;
        const char* name;
        const char* dir;
    } cases[] = {
        {"A:\\DIR\\FILE", "FILE", "A:\\DIR"},
        {"A:\\FILE", "FILE", "A:\\"},
        {"\\FILE", "FILE", "\\"},
        {"FILE", "FILE", ""},
        {"A:FILE", "FILE", "A:"},
        {"A:/DIR/SUB/FILE.TXT", "FILE.TXT", "A:/DIR/SUB"},
        {"A:\\DIR\\", "", "A:\\DIR"},
        {"", "", ""},
        {"DIR\\*.TXT", "*.TXT", "DIR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathFileName(c.path), c.name) << c.path;
        EXPECT_EQ(PathStripName(c.path), c.dir) << c.path;
    }
}

// The last character of the whole path becomes an underscore, even when it is the full stop
// itself. The expected value is optional because a path without a full stop has no compressed name
// at all, which differs from an empty one.
TEST(PathRoutines, CompressedName) {
    const struct {
        const char* path;
        std::optional<std::string> compressed;
    } cases[] = {
        {"README.TXT", "README.TX_"},
        {"A:\\DISK1\\CORVEX.EXE", "A:\\DISK1\\CORVEX.EX_"},
        {"A:\\README", std::nullopt},
        {"A:\\DIR.X\\README", "A:\\DIR.X\\READM_"}, // any full stop counts
        {"FILE.", "FILE_"},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompressedName(c.path), c.compressed) << c.path;
    }
}

// The match is on text, not on whole path components, so DISK2 is found in DISK22. The path is a
// std::string so that the row with an embedded NUL keeps the bytes after it. The \x1A literal is
// split because the D of DISK2 would otherwise be read as a further hex digit.
TEST(PathRoutines, PathContains) {
    const struct {
        std::string path;
        const char* relative;
        bool contains;
    } cases[] = {
        {"A:\\DISK2", ".\\DISK2", true},
        {"A:\\", ".\\DISK2", false},
        {"a:\\disk2\\", "DISK2", true}, // without regard to letter case
        {"A:\\DISK2", "./DISK2", true},
        {"A:\\DISK2", ".\\./DISK2", true},
        {"A:\\DISK", "DISK2", false},
        {"A:\\DISK22", "DISK2", true},
        {"A:\\", "", true},
        {"", "", false},
        {"", "X", false},
        {"A:\\X\nDISK2", "DISK2", false}, // the path ends at LF
        {"A:\\X\rDISK2", "DISK2", false},
        {"A:\\X\x1A"
         "DISK2",
         "DISK2", false},
        {"A:\\X"s + '\0' + "DISK2", "DISK2", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathContains(c.path, c.relative), c.contains) << c.path << " / " << c.relative;
    }
}

} // namespace
