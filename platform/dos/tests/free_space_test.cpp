// SPDX-License-Identifier: MIT
#include "platform/dos/dos_services.h"
#include "platform/dos/tests/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdint>

namespace corvex::dos {
namespace {

using testing::TempTree;

// Checks the free space that DosServices reports as a signed 32-bit number. The cap is tried alone
// on plain byte counts, then the full query is compared with what statvfs says of a temporary
// directory mapped as a drive. Later tests use a drive directory that does not exist yet and a
// subclass with a fixed figure.
TEST(FreeSpace, LargeCountsAreCappedInsteadOfWrapping) {
    const std::pair<std::uint64_t, std::int32_t> cases[] = {
        {0, 0},
        {50000, 50000},
        {2147483646, 2147483646},
        {2147483647, 2147483647},
        {2147483648, 2147483647},      // would be negative as a signed 32-bit number
        {4294967296 + 5, 2147483647},  // would wrap round to 5 bytes
        {4294967296 * 25, 2147483647}, // a 100 GiB disk
        {UINT64_MAX, 2147483647},
    };
    for (const auto& [bytes, reported] : cases)
        EXPECT_EQ(DosServices::CappedFreeSpace(bytes), reported) << bytes;
}

TEST(FreeSpace, OfARealDrive) {
    TempTree tree;
    tree.Dir("c");
    DriveMap map;
    map.Set('C', tree / "c");
    // Mapped but never created, whereas 'Q' below has no mapping at all.
    map.Set('M', tree / "missing-disk");
    DosServices dos(map, tree / "c");

    struct statvfs vfs {};
    ASSERT_EQ(::statvfs((tree / "c").c_str(), &vfs), 0);
    // f_bavail counts units of f_frsize. Widening first keeps the product in 64 bits: 26214400
    // blocks of 4096 bytes make 107374182400.
    const std::uint64_t bytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    const std::int32_t expected =
        static_cast<std::int32_t>(std::min<std::uint64_t>(bytes, DosServices::kFreeSpaceCap));
    // The figure moves while other programs write, but not by a gigabyte.
    EXPECT_NEAR(dos.FreeSpace('C'), expected, 1 << 30);
    // The tolerance of 1073741824 alone would let a negative figure through on a disk with less
    // than that free.
    EXPECT_GE(dos.FreeSpace('C'), 0);
    EXPECT_EQ(dos.FreeSpace('c'), dos.FreeSpace('C'));
    EXPECT_EQ(dos.FreeSpace(0), dos.FreeSpace('C')) << "0 is the current drive";

    EXPECT_EQ(dos.FreeSpace('M'), -1) << "a disk that is not there";
    EXPECT_EQ(dos.FreeSpace('Q'), -1) << "unmapped";
    EXPECT_EQ(dos.FreeSpace('\\'), -1) << "a destination without a drive letter";
    EXPECT_EQ(dos.FreeSpace(3), -1) << "a drive number is not a letter";
}

TEST(FreeSpace, TheDefaultDriveIsMadeBeforeItIsMeasured) {
    TempTree tree;
    DriveMap map;
    // TempTree makes only its root, so both data and drive_c are still missing here.
    map.Set('C', tree / "data/drive_c", /*makeOnDemand=*/true);
    DosServices dos(map, tree.Root());
    EXPECT_GE(dos.FreeSpace('C'), 0) << "a fresh installation must pass the space check";
}

// Other components' tests replace one service and keep the rest.
class NearlyFullDisk : public DosServices {
  public:
    using DosServices::DosServices;
    std::int32_t FreeSpace(char) const override { return 40000; }
};

TEST(FreeSpace, CanBeReplacedForTests) {
    TempTree tree;
    DriveMap map;
    map.Set('C', tree.Root());
    NearlyFullDisk disk(map, tree.Root());
    DosServices& dos = disk;
    // Going through the base reference proves that the call is dispatched virtually.
    EXPECT_EQ(dos.FreeSpace('C'), 40000);
    EXPECT_TRUE(dos.DirectoryExists("C:\\"));
}

} // namespace
} // namespace corvex::dos
