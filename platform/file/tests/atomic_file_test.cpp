// SPDX-License-Identifier: MIT
#include "platform/file/atomic_file.h"
#include "platform/file/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace corvex::file {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Drives AtomicFile through Open, Write and Commit in a temporary directory and judges it by what
// the directory holds before and after. Success must leave the complete content under the target's
// name and no other entry; a failed or abandoned write must leave the listing as it was. The last
// test covers Open's error for a missing directory and the permissions of the new file.
class AtomicFileTest : public testing::TempDir {};

TEST_F(AtomicFileTest, AppearsOnlyWhenCommitted) {
    const struct {
        const char* what;
        bool existsAtOpen;
        bool appearsBeforeCommit; // another program makes the target meanwhile
    } cases[] = {
        {"new target", false, false},
        {"replaced target", true, false},
        {"target made while writing", false, true},
    };
    const std::time_t modified = 946684798;                        // 1999-12-31 23:59:58 UTC
    const std::string content = "new " + std::string(100000, 'n'); // more than one buffer
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir_ / "T.TXT");
        if (c.existsAtOpen) {
            Put("T.TXT", "old");
        }
        const Names before = c.existsAtOpen ? Names{"T.TXT"} : Names{};
        AtomicFile file;
        // The listing check below needs a filesystem with O_TMPFILE, since Open otherwise writes
        // under a hidden name from the start.
        ASSERT_EQ(file.Open(dir_ / "T.TXT", c.existsAtOpen), 0);
        ASSERT_TRUE(Write(file, content.substr(0, 4)));
        // The first 4 bytes wait in the buffer; these 100000 exceed its 65536, so the 4 are
        // flushed and the rest goes out without being buffered.
        ASSERT_TRUE(Write(file, content.substr(4)));
        // Until it is complete the new file has no name, not even a hidden
        // one, so that a crash here leaves nothing behind.
        EXPECT_EQ(Listing(), before);
        EXPECT_EQ(Read("T.TXT"), c.existsAtOpen ? "old" : "");
        if (c.appearsBeforeCommit) {
            // Open was told that nothing exists, so Commit first links straight to the target,
            // gets EEXIST, and then renames a hidden name over this file.
            Put("T.TXT", "theirs");
        }
        EXPECT_EQ(file.Commit(modified).failure, AtomicFile::Failure::None);
        EXPECT_EQ(Read("T.TXT"), content);
        struct stat st {};
        ASSERT_EQ(::stat((dir_ / "T.TXT").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtime, modified);
        EXPECT_EQ(Listing(), Names{"T.TXT"});
    }
}

TEST_F(AtomicFileTest, FailureLeavesTheTargetAlone) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing target" : "new target");
        fs::remove(dir_ / "T.TXT");
        if (existing) {
            Put("T.TXT", "old");
        }
        const Names before = existing ? Names{"T.TXT"} : Names{};
        {
            // Must come before Open, which copies the limit into the writer. The first write uses
            // 7 of the 10 bytes, so the second gets only "789" through and fails.
            ScopedWriteFault full(10);
            AtomicFile file;
            ASSERT_EQ(file.Open(dir_ / "T.TXT", existing), 0);
            EXPECT_TRUE(Write(file, "0123456"));
            EXPECT_FALSE(Write(file, "789abc"));
            EXPECT_EQ(file.SysError(), ENOSPC);
            EXPECT_EQ(file.Commit().failure, AtomicFile::Failure::Write);
        }
        EXPECT_EQ(Listing(), before);
        if (existing) {
            EXPECT_EQ(Read("T.TXT"), "old");
        }
        // Abandoned without Commit: nothing stays either.
        {
            AtomicFile file;
            // The replacing hint is not used until Commit, so true does no harm without a U.TXT.
            ASSERT_EQ(file.Open(dir_ / "U.TXT", true), 0);
            EXPECT_TRUE(Write(file, "partial"));
        }
        EXPECT_EQ(Listing(), before);
    }
}

TEST_F(AtomicFileTest, ModeAndMissingDirectory) {
    AtomicFile file;
    for (const bool replacing : {false, true}) {
        EXPECT_EQ(file.Open(dir_ / "NOSUCH" / "T.TXT", replacing), ENOENT);
    }
    // A fixed umask makes the result predictable: 0777 without 022 is 0755. It matters only while
    // Open creates the file.
    const mode_t mask = ::umask(022);
    ASSERT_EQ(file.Open(dir_ / "RUN", false, 0777), 0);
    EXPECT_EQ(file.Commit().failure, AtomicFile::Failure::None);
    ::umask(mask);
    EXPECT_EQ(fs::status(dir_ / "RUN").permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                  fs::perms::others_read | fs::perms::others_exec);
}

} // namespace
} // namespace corvex::file
