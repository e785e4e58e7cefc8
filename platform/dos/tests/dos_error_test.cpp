// SPDX-License-Identifier: MIT
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_services.h"
#include "platform/dos/tests/temp_tree.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace corvex::dos {
namespace {

using testing::TempTree;

// Checks the DOS error numbers twice: as a plain table through ErrorFromErrno, then through
// DosServices calls that fail on a temporary tree. The second test has one file, FILE.TXT on drive
// D, and its paths are chosen to fail around it.
TEST(DosErrorFromErrno, HostErrorsBecomeTheNumbersTheInstallerShows) {
    const std::pair<int, int> cases[] = {
        {0, 0},      {ENOENT, 2},  {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3},   {EMFILE, 4},
        {ENFILE, 4}, {EACCES, 5},  {EPERM, 5},   {EROFS, 5},        {EEXIST, 5},  {EISDIR, 5},
        {ENOMEM, 8}, {ENODEV, 15}, {ENXIO, 15},  {ENOSPC, 29},      {EDQUOT, 29}, {EIO, 29},
        {EFBIG, 29}, {EPROTO, 31}, {EINVAL, 31}, {-1, 31},
    };
    for (const auto& [err, number] : cases)
        EXPECT_EQ(ToNumber(ErrorFromErrno(err)), number) << "errno " << err;
}

// The numbers that real failures on a real tree come back with.
TEST(DosErrorFromErrno, RealFailuresGiveTheirNumbers) {
    TempTree tree;
    tree.File("d/FILE.TXT");
    DriveMap map;
    map.Set('D', tree / "d");
    DosServices dos(map, tree.Root());

    EXPECT_EQ(ToNumber(dos.GetFileStamp("D:\\NONE.TXT").error), 2);
    // Number 2 is for a missing last component; a missing directory before it gives 3, and so does
    // a file used as a directory.
    EXPECT_EQ(ToNumber(dos.GetFileStamp("D:\\NODIR\\NONE.TXT").error), 3);
    EXPECT_EQ(ToNumber(dos.GetFileStamp("D:\\FILE.TXT\\UNDER").error), 3);
    EXPECT_EQ(ToNumber(dos.SetFileStamp("D:\\NODIR\\NONE.TXT", {0x21, 0})), 3);
    EXPECT_EQ(ToNumber(dos.MakeDirectory("D:\\FILE.TXT")), 5);
    // A does not exist, and MakeDirectory does not make it on the way to B.
    EXPECT_EQ(ToNumber(dos.MakeDirectory("D:\\A\\B")), 3);
    EXPECT_EQ(ToNumber(dos.FindFiles("X:\\*.*").error), 15);
    // The superuser passes permission checks, so NEW would be made and the expectation would fail.
    if (::geteuid() != 0) {
        std::filesystem::permissions(tree / "d", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
        EXPECT_EQ(ToNumber(dos.MakeDirectory("D:\\NEW")), 5);
        // Without write permission nothing inside d could be removed afterwards.
        std::filesystem::permissions(tree / "d", std::filesystem::perms::owner_all);
    }
}

} // namespace
} // namespace corvex::dos
