// SPDX-License-Identifier: MIT
#include "platform/dos/dos_services.h"
#include "platform/dos/tests/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace corvex::dos {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

// Runs the DosServices file search on temporary trees that stand for a disk in drive A, and checks
// the names, sizes, stamps, modes and errors that come back. Most tests share a fixture whose tree
// is complete before the services start in its root, and Names reduces a result to what the tables
// compare. The last test builds its own tree and changes it between searches; it waits first, so
// that a listing is old enough to be kept and its reuse is put to the test.
std::vector<std::string> Names(const DosResult<std::vector<FoundFile>>& r) {
    std::vector<std::string> names;
    for (const FoundFile& f : r.value)
        names.push_back(f.name);
    return names;
}

// A distribution disk on drive A:
//   CORVEX.EX_  corvex.hlp  README.TXT  readme.txt  Notes  .hidden.txt
//   SUBDIR.TXT/ (a directory)  subdir.txt  link.txt -> README.TXT  dangling.txt -> nowhere
//   Sub/INNER.TXT
class FindFilesTest : public ::testing::Test {
  protected:
    FindFilesTest() {
        tree_.File("a/CORVEX.EX_", "compressed");
        tree_.File("a/corvex.hlp");
        // This file and the next differ only in the case of their names, and both hold five bytes,
        // the size expected later.
        tree_.File("a/README.TXT", "upper");
        tree_.File("a/readme.txt", "lower");
        tree_.File("a/Notes");
        tree_.File("a/.hidden.txt");
        tree_.Dir("a/SUBDIR.TXT");
        // Shares its folded name with the directory SUBDIR.TXT, so a search that looked only at
        // the first variant would miss it.
        tree_.File("a/subdir.txt");
        tree_.File("a/Sub/INNER.TXT");
        fs::create_symlink("README.TXT", tree_ / "a/link.txt");
        // A link can be made without its target, which leaves an entry that leads to no file.
        fs::create_symlink("nowhere", tree_ / "a/dangling.txt");
        DriveMap map;
        map.Set('A', tree_ / "a");
        // Built in place once the tree and the map are ready. Starting in a/ makes A the current
        // drive, which patterns without a drive letter rely on.
        dos_.emplace(map, tree_ / "a");
    }

    TempTree tree_;
    std::optional<DosServices> dos_;
};

struct FindCase {
    const char* pattern;
    std::vector<std::string> names; // sorted by byte order
    DosError error = DosError::None;
};

// Of the names that fit "A:\*.TXT", SUBDIR.TXT drops out as a directory, .hidden.txt as hidden and
// dangling.txt for want of a target. The rest come in byte order, capitals first. A directory
// missing on the way gives PathNotFound, while an existing one without a match gives FileNotFound.
TEST_F(FindFilesTest, RegularVisibleFilesMatchingThePattern) {
    const FindCase cases[] = {
        {"A:\\*.*",
         {"CORVEX.EX_", "Notes", "README.TXT", "corvex.hlp", "link.txt", "readme.txt",
          "subdir.txt"}},
        {"A:\\*.TXT", {"README.TXT", "link.txt", "readme.txt", "subdir.txt"}},
        {"a:/*.txt", {"README.TXT", "link.txt", "readme.txt", "subdir.txt"}},
        {"A:\\CORVEX.*", {"CORVEX.EX_", "corvex.hlp"}},
        {"A:\\CORVEX.EX?", {"CORVEX.EX_"}},
        {"A:\\*.", {"Notes"}},
        {"A:\\SUB\\*.TXT", {"INNER.TXT"}},
        {"*.HLP", {"corvex.hlp"}},
        {"A:*.HLP", {"corvex.hlp"}},
        {"\\*.HLP", {"corvex.hlp"}},
        // A plain name finds one file: the exact spelling, else the first variant.
        {"A:\\readme.txt", {"readme.txt"}},
        {"A:\\README.TXT", {"README.TXT"}},
        {"A:\\Readme.Txt", {"README.TXT"}},
        {"A:\\CORVEX.HLP", {"corvex.hlp"}},
        {"A:\\LINK.TXT", {"link.txt"}},
        {"A:\\SubDir.Txt", {"subdir.txt"}}, // SUBDIR.TXT, first in byte order, is a directory
        // Hidden files, directories and dangling links are never found.
        {"A:\\.hidden.txt", {}, DosError::FileNotFound},
        {"A:\\.*", {}, DosError::FileNotFound},
        {"A:\\SUBDIR.*", {"subdir.txt"}},
        {"A:\\SUB", {}, DosError::FileNotFound},
        {"A:\\DANGLING.TXT", {}, DosError::FileNotFound},
        {"A:\\*.DOC", {}, DosError::FileNotFound},
        {"A:\\SUB\\", {}, DosError::FileNotFound},
        {"A:\\NODIR\\*.*", {}, DosError::PathNotFound},
        {"A:\\README.TXT\\*.*", {}, DosError::PathNotFound},
        {"B:\\*.*", {}, DosError::InvalidDrive},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        DosResult<std::vector<FoundFile>> r = dos_->FindFiles(c.pattern);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(Names(r), c.names);
    }
}

TEST_F(FindFilesTest, EachMatchCarriesItsHostPathSizeAndStamp) {
    const fs::path file = tree_ / "a/README.TXT";
    ASSERT_EQ(WriteFileStamp(file, FileStamp{0x5A2F, 0x6B20}), DosError::None);
    // The question mark makes this a pattern, so both spellings are found; the plain name would
    // give only one of them.
    DosResult<std::vector<FoundFile>> r = dos_->FindFiles("A:\\readme.TX?");
    ASSERT_TRUE(r.Ok());
    // Asserted, because the lines below index the two results.
    ASSERT_EQ(Names(r), (std::vector<std::string>{"README.TXT", "readme.txt"}));
    EXPECT_EQ(r.value[0].hostPath, file);
    EXPECT_EQ(r.value[0].size, 5u);
    EXPECT_EQ(r.value[0].stamp, (FileStamp{0x5A2F, 0x6B20}));
    EXPECT_EQ(r.value[1].size, 5u);
}

// The compressed copy first, else the plain name, in one look at the directory.
TEST_F(FindFilesTest, AlternativeIsLookedForWhenThePatternFindsNothing) {
    // The alternative is a bare name, looked for in the pattern's directory. The flag tells that
    // it found something, not that it was tried: NOTES.TX_ and NOTES.TXT both find nothing, and
    // false is expected.
    const struct {
        const char* pattern;
        const char* alternative;
        std::vector<std::string> names;
        bool usedAlternative;
        DosError error = DosError::None;
    } cases[] = {
        {"A:\\CORVEX.EX_", "CORVEX.EXE", {"CORVEX.EX_"}, false},
        {"A:\\README.TX_", "README.TXT", {"README.TXT"}, true},
        {"A:\\*.TX_", "*.TXT", {"README.TXT", "link.txt", "readme.txt", "subdir.txt"}, true},
        {"A:\\NOTES.TX_", "NOTES.TXT", {}, false, DosError::FileNotFound},
        {"A:\\NOTES.TX_", "", {}, false, DosError::FileNotFound},
        {"A:\\NODIR\\X.TX_", "X.TXT", {}, false, DosError::PathNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " or " + c.alternative);
        // Starts as the opposite of what is expected, so that a call which leaves the flag unset
        // fails the check.
        bool used = !c.usedAlternative;
        DosResult<std::vector<FoundFile>> r = dos_->FindFilesOr(c.pattern, c.alternative, &used);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(Names(r), c.names);
        EXPECT_EQ(used, c.usedAlternative);
    }
    const FileStamp stamp{0x5A2F, 0x6B20};
    ASSERT_EQ(WriteFileStamp(tree_ / "a/Notes", stamp), DosError::None);
    // Changing permissions leaves the modification time alone, so the stamp written just above
    // still holds.
    fs::permissions(tree_ / "a/Notes", fs::perms::owner_exec, fs::perm_options::add);
    // Neither change touches the directory's own times, so a kept listing would still count as
    // current. Stamp and mode therefore have to come from the file itself.
    DosResult<std::vector<FoundFile>> notes = dos_->FindFiles("A:\\NOTES");
    ASSERT_TRUE(notes.Ok());
    EXPECT_EQ(notes.value[0].stamp, stamp);
    EXPECT_NE(notes.value[0].mode & S_IXUSR, 0u) << "the mode comes with the file";
}

TEST_F(FindFilesTest, UnreadableDirectoryIsAccessDenied) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const fs::path locked = tree_.Dir("a/Locked");
    tree_.File("a/Locked/F.TXT");
    // Execute permission without read lets a path pass through the directory but keeps its names
    // from being listed, so the error comes from reading it and not from finding it.
    fs::permissions(locked, fs::perms::owner_exec, fs::perm_options::replace);
    EXPECT_EQ(dos_->FindFiles("A:\\LOCKED\\*.*").error, DosError::AccessDenied);
    // Given back so that the directory can be listed and emptied again.
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
}

// Listings are reused between searches; changes made after a search must
// still be seen by the next one.
TEST(FindFilesReuse, LaterChangesToADirectoryAreSeen) {
    TempTree tree;
    tree.File("a/OLD.TXT");
    DriveMap map;
    map.Set('A', tree / "a");
    DosServices dos(map, tree.Root());
    // Let the directory settle, so that its listing is kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // Leaves behind a listing without NEW.TXT: the wait of 250 ms is longer than the 100 ms a
    // directory must have stayed unchanged. Reusing that listing after the file is made would miss
    // it.
    ASSERT_EQ(dos.FindFiles("A:\\NEW.TXT").error, DosError::FileNotFound);
    // SUB does not exist yet, so it keeps the case given. The same path must lead to a/sub once
    // that directory is there.
    ASSERT_EQ(dos.ToHostPath("A:\\SUB\\F.TXT").value, tree / "a/SUB/F.TXT");

    // A new name changes the directory's modification time, and the kept listing no longer
    // matches.
    tree.File("a/new.txt");
    tree.File("a/sub/f.txt");
    EXPECT_EQ(Names(dos.FindFiles("A:\\NEW.TXT")), std::vector<std::string>{"new.txt"});
    EXPECT_EQ(Names(dos.FindFiles("A:\\*.TXT")), (std::vector<std::string>{"OLD.TXT", "new.txt"}));
    EXPECT_EQ(dos.ToHostPath("A:\\SUB\\F.TXT").value, tree / "a/sub/f.txt");

    // Another disk in the same place.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_EQ(Names(dos.FindFiles("A:\\*.*")), (std::vector<std::string>{"OLD.TXT", "new.txt"}));
    // The renamed directory takes its inode along, and the one made next at a/ is another
    // directory. Comparing the path alone would bring back the first disk's names.
    std::filesystem::rename(tree / "a", tree / "first-disk");
    tree.File("a/DISK2.TXT");
    EXPECT_EQ(Names(dos.FindFiles("A:\\*.*")), std::vector<std::string>{"DISK2.TXT"});
    EXPECT_EQ(dos.FindFiles("A:\\OLD.TXT").error, DosError::FileNotFound);

    // A file removed is no longer found.
    std::filesystem::remove(tree / "first-disk/new.txt");
    std::filesystem::rename(tree / "a", tree / "second-disk");
    // The first disk returns with the inode it had before, but the removal has changed its times,
    // so a listing read earlier does not match.
    std::filesystem::rename(tree / "first-disk", tree / "a");
    EXPECT_EQ(Names(dos.FindFiles("A:\\*.*")), std::vector<std::string>{"OLD.TXT"});
}

} // namespace
} // namespace corvex::dos
