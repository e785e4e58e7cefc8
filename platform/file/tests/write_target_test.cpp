// SPDX-License-Identifier: MIT
#include "platform/file/tests/temp_dir.h"
#include "platform/file/write_target.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace corvex::file {
namespace {

namespace fs = std::filesystem;
using Kind = WriteTarget::Kind;

// Runs ResolveWriteTarget over a table of paths in one temporary directory: plain entries, chained
// and dangling links, a loop, and a path that goes through a regular file. Each row holds the
// expected kind, final path, existence and error.
class WriteTargetTest : public testing::TempDir {};

TEST_F(WriteTargetTest, FollowsLinksToWhatTheyName) {
    Put("FILE", "x");
    fs::create_directory(dir_ / "DIR");
    ASSERT_EQ(::mkfifo((dir_ / "FIFO").c_str(), 0600), 0);
    fs::create_symlink("FILE", dir_ / "TO_FILE");
    fs::create_symlink("TO_FILE", dir_ / "TO_LINK");
    // DIR exists and NEW does not, so the walk ends with ENOENT, which counts as a file still to
    // be made and not as an error.
    fs::create_symlink(dir_ / "DIR" / "NEW", dir_ / "DANGLING");
    fs::create_symlink("/dev/null", dir_ / "TO_NULL");
    // lstat does not follow the link it is given, so ELOOP for this pair comes from the resolver's
    // own limit of 40 links.
    fs::create_symlink("LOOP_B", dir_ / "LOOP_A");
    fs::create_symlink("LOOP_A", dir_ / "LOOP_B");
    const struct {
        fs::path path;
        Kind kind;
        fs::path resolved;
        bool exists;
        int error;
    } cases[] = {
        {dir_ / "FILE", Kind::File, dir_ / "FILE", true, 0},
        {dir_ / "MISSING", Kind::File, dir_ / "MISSING", false, 0},
        {dir_ / "TO_FILE", Kind::File, dir_ / "FILE", true, 0},
        {dir_ / "TO_LINK", Kind::File, dir_ / "FILE", true, 0},
        {dir_ / "DANGLING", Kind::File, dir_ / "DIR" / "NEW", false, 0},
        {dir_ / "DIR", Kind::Directory, dir_ / "DIR", true, 0},
        {dir_ / "FIFO", Kind::Stream, dir_ / "FIFO", true, 0},
        {dir_ / "TO_NULL", Kind::Stream, "/dev/null", true, 0},
        {dir_ / "LOOP_A", Kind::File, {}, false, ELOOP},
        {dir_ / "FILE" / "X", Kind::File, {}, false, ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const WriteTarget t = ResolveWriteTarget(c.path);
        EXPECT_EQ(t.sysError, c.error);
        // After an error the path is merely where the walk stopped and kind keeps its default, so
        // neither is compared.
        if (c.error == 0) {
            EXPECT_EQ(t.kind, c.kind);
            EXPECT_EQ(t.path.lexically_normal(), c.resolved);
            EXPECT_EQ(t.exists, c.exists);
        }
    }
}

} // namespace
} // namespace corvex::file
