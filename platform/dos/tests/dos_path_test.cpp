// SPDX-License-Identifier: MIT
#include "platform/dos/dos_services.h"
#include "platform/dos/tests/temp_tree.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corvex::dos {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

// Drive C on c/, D on d/ of a temporary tree:
//   c/Readme.txt  c/README.TXT  c/Sub/Deep/file.dat  c/lower/  c/plain.txt
//   d/Disk1/SETUP.INF
class DosPathTest : public ::testing::Test {
  protected:
    // Readme.txt and README.TXT differ only in case, so the tree needs a case-sensitive host file
    // system. The tests of exact matches and byte order rest on this pair, and the mixed case of
    // Sub/Deep shows whether the host's spelling comes back.
    DosPathTest() {
        tree_.File("c/Readme.txt");
        tree_.File("c/README.TXT");
        tree_.File("c/Sub/Deep/file.dat");
        tree_.File("c/plain.txt");
        tree_.Dir("c/lower");
        tree_.File("d/Disk1/SETUP.INF");
        map_.Set('C', tree_ / "c");
        map_.Set('D', tree_ / "d");
    }
    // Builds new services at each call, starting in the root of C. A test that changes directory
    // must keep one object, because the next call starts at the root again.
    DosServices Dos() const { return DosServices(map_, tree_ / "c"); }
    // Works on the text of the paths alone and resolves no links, so the tests compare the path
    // just as the services built it.
    std::string Rel(const fs::path& p) const { return p.lexically_relative(tree_.Root()).string(); }

    TempTree tree_;
    DriveMap map_;
};

struct TranslateCase {
    const char* dos;
    const char* host; // relative to the tree; nullptr when an error is expected
    DosError error = DosError::None;
};

// Components are resolved one at a time. In "C:\SUB\.\DEEP\..\..\PLAIN.TXT" SUB becomes Sub, the
// dot stays there, DEEP is entered, two steps up lead back to the root, and PLAIN.TXT is found as
// plain.txt. "C:\readme.TXT" has no exact match, and README.TXT wins over Readme.txt because 'E'
// sorts before 'e'.
TEST_F(DosPathTest, TranslatesComponentsWithoutRegardToCase) {
    const TranslateCase cases[] = {
        {"C:\\", "c"},
        {"C:\\SUB\\DEEP\\FILE.DAT", "c/Sub/Deep/file.dat"},
        {"c:/sub/deep/File.Dat", "c/Sub/Deep/file.dat"},
        {"C:\\Sub/Deep\\\\file.dat", "c/Sub/Deep/file.dat"},
        // An exact match wins; otherwise the first case variant in byte order.
        {"C:\\Readme.txt", "c/Readme.txt"},
        {"C:\\README.TXT", "c/README.TXT"},
        {"C:\\readme.TXT", "c/README.TXT"},
        {"C:\\LOWER", "c/lower"},
        // Missing components keep the case given, and so does all below them.
        {"C:\\NEW\\Dir\\File.TXT", "c/NEW/Dir/File.TXT"},
        {"C:\\SUB\\Missing\\deep", "c/Sub/Missing/deep"},
        // "." and "..", never above the root.
        {"C:\\SUB\\.\\DEEP\\..\\..\\PLAIN.TXT", "c/plain.txt"},
        {"C:\\..\\..\\PLAIN.TXT", "c/plain.txt"},
        {"C:..\\..", "c"},
        {"D:\\DISK1\\..\\..\\..\\disk1\\setup.inf", "d/Disk1/SETUP.INF"},
        // Relative to the drive's current directory (the root here), and the
        // current drive when none is given.
        {"sub\\deep", "c/Sub/Deep"},
        {"\\PLAIN.TXT", "c/plain.txt"},
        {"D:disk1", "d/Disk1"},
        {"", "c"},
        // Errors.
        {"E:\\FILE", nullptr, DosError::InvalidDrive},
        {"e:", nullptr, DosError::InvalidDrive},
        {"1:\\FILE", nullptr, DosError::InvalidDrive},
        {"\\:FILE", nullptr, DosError::InvalidDrive},
    };
    // One object serves all rows, since none of them changes the current directory or drive.
    DosServices dos = Dos();
    for (const TranslateCase& c : cases) {
        SCOPED_TRACE(c.dos);
        DosResult<fs::path> r = dos.ToHostPath(c.dos);
        EXPECT_EQ(r.error, c.error);
        // Rows that expect an error have no host path, and the value that comes with an error is
        // not checked.
        if (c.host != nullptr) {
            EXPECT_EQ(Rel(r.value), c.host);
        }
    }
}

// The sv literals carry their length, so the NUL and the text after it reach the services. As
// plain C strings they would end at the NUL, and the first path would be the existing
// C:\PLAIN.TXT.
TEST_F(DosPathTest, NulInsideAPathIsMalformed) {
    DosServices dos = Dos();
    using namespace std::string_view_literals;
    EXPECT_EQ(dos.ToHostPath("C:\\PLAIN.TXT\0\\..\\x"sv).error, DosError::PathNotFound);
    EXPECT_EQ(dos.FindFiles("C:\\*\0.TXT"sv).error, DosError::PathNotFound);
    EXPECT_EQ(dos.MakeDirectory("C:\\A\0B"sv), DosError::PathNotFound);
    // A path cut at the NUL would have made this directory.
    EXPECT_FALSE(fs::exists(tree_ / "c/A"));
}

TEST_F(DosPathTest, RelativePathsFollowTheCurrentDirectory) {
    DosServices dos = Dos();
    // Asserted rather than expected, because the relative paths below start from this directory.
    ASSERT_EQ(dos.ChangeDirectory("c:\\sub\\DEEP"), DosError::None);
    EXPECT_EQ(dos.CurrentDirectory(), "C:\\Sub\\Deep") << "spelled as on the host";
    EXPECT_EQ(Rel(dos.ToHostPath("FILE.DAT").value), "c/Sub/Deep/file.dat");
    // The first step up leads from Deep to Sub, the second to the root, and the third stays there.
    EXPECT_EQ(Rel(dos.ToHostPath("..\\..\\..\\PLAIN.TXT").value), "c/plain.txt");
    // A drive letter without a backslash is relative to that drive's current directory; the
    // leading backslash in the next path goes to the root of the current drive.
    EXPECT_EQ(Rel(dos.ToHostPath("C:file.dat").value), "c/Sub/Deep/file.dat");
    EXPECT_EQ(Rel(dos.ToHostPath("\\PLAIN.TXT").value), "c/plain.txt");

    // Another drive's current directory is its own, and changing it leaves the
    // current drive alone.
    ASSERT_EQ(dos.ChangeDirectory("D:\\DISK1"), DosError::None);
    EXPECT_EQ(dos.CurrentDrive(), 'C');
    EXPECT_EQ(dos.CurrentDirectory('d'), "D:\\Disk1");
    // D: uses the directory stored for D although C is still the current drive.
    EXPECT_EQ(Rel(dos.ToHostPath("D:SETUP.INF").value), "d/Disk1/SETUP.INF");
    ASSERT_EQ(dos.SetCurrentDrive('d'), DosError::None);
    EXPECT_EQ(dos.CurrentDirectory(), "D:\\Disk1");
    EXPECT_EQ(Rel(dos.ToHostPath("setup.inf").value), "d/Disk1/SETUP.INF");

    // Failures change nothing.
    EXPECT_EQ(dos.ChangeDirectory("D:\\NOWHERE"), DosError::PathNotFound);
    // The path exists but is a file, and that gives the same error as a missing directory.
    EXPECT_EQ(dos.ChangeDirectory("C:\\PLAIN.TXT"), DosError::PathNotFound);
    EXPECT_EQ(dos.ChangeDirectory("Q:\\"), DosError::InvalidDrive);
    EXPECT_EQ(dos.SetCurrentDrive('Q'), DosError::InvalidDrive);
    // The failed calls named both C and D, so both stored directories are checked.
    EXPECT_EQ(dos.CurrentDirectory(), "D:\\Disk1");
    EXPECT_EQ(dos.CurrentDirectory('C'), "C:\\Sub\\Deep");
}

struct StartCase {
    const char* what;
    const char* workingDir; // relative to the tree
    const char* current;    // CurrentDirectory() at start-up
};

// A drive holds the working directory when its root is that directory or one above it, and the
// longest such root wins. outer/inner/Work/Sub lies under C's outer and D's outer/inner, so it
// becomes D:\Work\Sub.
TEST(DosStartUp, CurrentDirectoryIsOnTheDriveThatHoldsItMostClosely) {
    TempTree tree;
    tree.Dir("outer/inner/Work/Sub");
    tree.Dir("elsewhere");
    DriveMap map;
    map.Set('C', tree / "outer");
    map.Set('D', tree / "outer/inner");
    map.Set('E', tree / "outer/inner"); // same root as D: the first letter wins
    const StartCase cases[] = {
        {"deepest root wins", "outer/inner/Work/Sub", "D:\\Work\\Sub"},
        {"a drive's root itself", "outer/inner", "D:\\"},
        {"outer drive", "outer", "C:\\"},
        {"no drive holds it: Z", "elsewhere", "Z:\\"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The working directory is given to the constructor, so each row needs services of its
        // own.
        DosServices dos(map, tree / c.workingDir);
        EXPECT_EQ(dos.CurrentDirectory(), c.current);
    }
}

// Every absolute path lies under Z's root here, but work is outside C's root, so Z is the only
// drive that holds it.
TEST(DosStartUp, ZMappedToTheRootHoldsEverythingElse) {
    TempTree tree;
    tree.Dir("c");
    tree.Dir("work");
    DriveMap map;
    map.Set('C', tree / "c");
    map.Set('Z', "/");
    DosServices dos(map, tree / "work");
    EXPECT_EQ(dos.CurrentDrive(), 'Z');
    // Translating back avoids spelling out where the temporary tree lies, which the test cannot
    // know beforehand.
    EXPECT_EQ(dos.ToHostPath(dos.CurrentDirectory()).value, tree / "work");
}

TEST(DosStartUp, ARootReachedThroughASymbolicLinkStillHoldsTheWorkingDirectory) {
    TempTree tree;
    tree.Dir("real/Sub");
    // The link's text is relative and is resolved from the directory that holds the link, so it
    // leads to real in the same tree.
    std::filesystem::create_directory_symlink("real", tree / "link");
    DriveMap map;
    map.Set('C', tree / "link");
    // The kernel reports working directories with links resolved.
    const fs::path resolved = fs::canonical(tree / "real/Sub");
    // As text, real/Sub does not begin with link. C is found only when its root is compared with
    // the link resolved.
    DosServices dos(map, resolved);
    EXPECT_EQ(dos.CurrentDirectory(), "C:\\Sub");
    // F.TXT does not exist, and the translation does not need it to.
    EXPECT_EQ(dos.ToDosPath(resolved / "F.TXT"), "C:\\Sub\\F.TXT");
}

struct ReverseCase {
    const char* host; // relative to the tree, or absolute
    // Empty when the path has no DOS form.
    std::optional<std::string> dos;
};

// Roots match by whole components: c/nested/x is on D, while c/nestedness/x only shares letters
// with D's root and stays on C. A backslash inside a host name would read as a separator, so that
// path has no DOS form. None of the paths below the tree is created, so the answers come from the
// text.
TEST(DosReverse, HostPathsBecomeDosPathsOnTheClosestDrive) {
    TempTree tree;
    DriveMap map;
    map.Set('C', tree / "c");
    map.Set('D', tree / "c/nested");
    DosServices dos(map, tree.Root());
    const ReverseCase cases[] = {
        {"c", "C:\\"},
        {"c/Dir/File.Txt", "C:\\Dir\\File.Txt"},
        {"c/nested/x", "D:\\x"},
        {"c/nestedness/x", "C:\\nestedness\\x"},
        {"c/Dir/../Other/./f", "C:\\Other\\f"},
        {"c/back\\slash", std::nullopt},
        {"outside", std::nullopt},
        {"/", std::nullopt},
    };
    for (const ReverseCase& c : cases) {
        SCOPED_TRACE(c.host);
        // The row "/" means the host's real root and must not be placed under the tree.
        const fs::path host = c.host[0] == '/' ? fs::path(c.host) : tree / c.host;
        EXPECT_EQ(dos.ToDosPath(host), c.dos);
    }
}

TEST_F(DosPathTest, ReverseAndForwardAgree) {
    DosServices dos = Dos();
    const fs::path file = tree_ / "c/Sub/Deep/file.dat";
    std::optional<std::string> back = dos.ToDosPath(file);
    ASSERT_TRUE(back);
    // The way back uses the host's own spelling, so each component matches exactly.
    EXPECT_EQ(dos.ToHostPath(*back).value, file);
}

struct MakeDirCase {
    const char* dos;
    DosError error;
    const char* made; // relative to the tree, when a directory appears
};

// Existing parents take the host's spelling and the new name keeps the one given, so
// "C:\sub\deep\Leaf" makes c/Sub/Deep/Leaf. A missing or unusable parent gives PathNotFound, while
// a target that already exists, file or directory, gives AccessDenied.
TEST_F(DosPathTest, MakeDirectoryMakesOneLevel) {
    const MakeDirCase cases[] = {
        {"C:\\NEWDIR", DosError::None, "c/NEWDIR"},
        {"C:\\sub\\deep\\Leaf", DosError::None, "c/Sub/Deep/Leaf"},
        {"C:\\TWO\\LEVELS", DosError::PathNotFound, nullptr},
        {"C:\\SUB", DosError::AccessDenied, nullptr}, // exists, in another case
        {"C:\\plain.txt", DosError::AccessDenied, nullptr},
        {"C:\\PLAIN.TXT\\UNDER", DosError::PathNotFound, nullptr},
        {"C:\\", DosError::AccessDenied, nullptr},
        {"Q:\\DIR", DosError::InvalidDrive, nullptr},
    };
    DosServices dos = Dos();
    for (const MakeDirCase& c : cases) {
        SCOPED_TRACE(c.dos);
        EXPECT_EQ(dos.MakeDirectory(c.dos), c.error);
        if (c.made != nullptr) {
            EXPECT_TRUE(fs::is_directory(tree_ / c.made));
        }
    }
    // The failed call for two levels must not leave the first one behind.
    EXPECT_FALSE(fs::exists(tree_ / "c/TWO"));
    EXPECT_FALSE(fs::exists(tree_ / "c/SUB")) << "no second spelling of Sub";
}

TEST_F(DosPathTest, DirectoryExistsOnlyForDirectories) {
    const std::pair<const char*, bool> cases[] = {
        {"C:\\", true},           {"C:\\SUB\\DEEP", true}, {"c:/sub/", true},
        {"C:\\PLAIN.TXT", false}, {"C:\\NOWHERE", false},  {"Q:\\", false},
    };
    // An unmapped drive or a missing path gives plain false, so callers get no reason with the
    // answer.
    DosServices dos = Dos();
    for (const auto& [path, exists] : cases)
        EXPECT_EQ(dos.DirectoryExists(path), exists) << path;
}

TEST(DosWindowsDirectories, MadeWhenFirstNeededOnTheDefaultDrive) {
    TempTree tree;
    DriveMap map;
    map.Set('C', tree / "data/corvex/drive_c", /*makeOnDemand=*/true);
    DosServices dos(map, tree.Root());
    // Must come before the first call for a Windows directory, since that call makes the tree.
    EXPECT_FALSE(fs::exists(tree / "data")) << "nothing is made before it is needed";

    EXPECT_EQ(dos.SystemDirectory(), "C:\\WINDOWS\\SYSTEM");
    // The whole chain is made: the missing parents of the drive's root, the root itself, then
    // WINDOWS and SYSTEM.
    EXPECT_TRUE(fs::is_directory(tree / "data/corvex/drive_c/WINDOWS/SYSTEM"));
    EXPECT_EQ(dos.WindowsDirectory(), "C:\\WINDOWS");
    EXPECT_TRUE(dos.DirectoryExists(dos.SystemDirectory()));
}

TEST(DosWindowsDirectories, AnExistingSpellingIsUsed) {
    TempTree tree;
    tree.Dir("c/windows");
    DriveMap map;
    // Not marked for making on demand, but the root exists already, and that is enough for SYSTEM
    // to be made below it.
    map.Set('C', tree / "c");
    DosServices dos(map, tree.Root());
    // Called for the directory it makes; the path it returns is not needed.
    dos.SystemDirectory();
    // WINDOWS is matched to the existing windows, and only the missing SYSTEM gets the default
    // spelling.
    EXPECT_TRUE(fs::is_directory(tree / "c/windows/SYSTEM"));
    EXPECT_FALSE(fs::exists(tree / "c/WINDOWS"));
}

TEST(DosWindowsDirectories, TheUsersDrivesAreNotMade) {
    TempTree tree;
    DriveMap map;
    map.Set('C', tree / "not-inserted");
    DosServices dos(map, tree.Root());
    // A path is returned although the drive's root is missing, so having the path does not prove
    // that the directory exists.
    EXPECT_EQ(dos.WindowsDirectory(), "C:\\WINDOWS");
    EXPECT_FALSE(fs::exists(tree / "not-inserted"));
    EXPECT_FALSE(dos.DirectoryExists("C:\\"));
}

} // namespace
} // namespace corvex::dos
