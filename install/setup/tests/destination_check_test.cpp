// SPDX-License-Identifier: MIT
// Destinations on, inside or around a disk of the run are refused, as the
// host has the directories: through the drive map and links, without regard
// to letter case.

#include "install/infparse/infparse.h"
#include "install/setup/destination_check.h"
#include "tests/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvex::install {
namespace {

namespace fs = std::filesystem;

// Drive A holds the disks DISK1 (the directory the run starts in) and DISK2
// (reached as ..\DISK2); drive C is empty; drive D is a folder inside
// DISK1; C:\LINK is a link to DISK1.
class DestinationCheckTest : public ::testing::Test {
  protected:
    DestinationCheckTest() : dos_(Drives(), root_ / "a" / "DISK1") {
        fs::create_directories(root_ / "a" / "DISK2");
        fs::create_directories(root_ / "c");
        fs::create_symlink(root_ / "a" / "DISK1", root_ / "c" / "LINK");
        InfSetDefaultImage(SetupInfo::FromBytes("[disks]\n1 = ., \"Disk 1\"\n"
                                                "2 = ..\\DISK2, \"Disk 2\"\n"
                                                "0 = C:\\CORVEX\n\n"));
        state_.SourceDir = "A:\\DISK1";
        state_.DestDir = "C:\\CORVEX";
    }
    ~DestinationCheckTest() override { InfSetDefaultImage(nullptr); }

    dos::DriveMap Drives() {
        fs::create_directories(root_ / "a" / "DISK1" / "DRIVE_D");
        dos::DriveMap map;
        map.Set('A', root_ / "a");
        map.Set('C', root_ / "c");
        map.Set('D', root_ / "a" / "DISK1" / "DRIVE_D");
        return map;
    }

    corvex::testing::TempDir dir_{"corvex-dest"};
    const fs::path root_ = dir_.Path();
    dos::DosServices dos_;
    InstallerState state_;
};

TEST_F(DestinationCheckTest, TheDisksAreThoseOfTheTableAndTheCommandLine) {
    const std::vector<SourceDisk> disks = SourceDisks(state_, dos_, {{'3', "B:\\EXTRA3"}});
    ASSERT_EQ(disks.size(), 3u);
    EXPECT_EQ(disks[0].id, '1');
    EXPECT_EQ(disks[0].directory, "A:\\DISK1");
    EXPECT_EQ(disks[1].id, '2');
    EXPECT_EQ(disks[1].directory, "A:\\DISK1\\..\\DISK2");
    EXPECT_EQ(disks[2].id, '3');
    EXPECT_EQ(disks[2].directory, "B:\\EXTRA3");
}

TEST_F(DestinationCheckTest, OnInsideOrAroundADiskIsRefused) {
    const std::vector<SourceDisk> disks = SourceDisks(state_, dos_);
    const std::string refusal =
        "; Install cannot install onto a disk it installs from. Choose another directory.";
    struct Case {
        const char* dest;
        std::string problem; // empty: the destination may be used
    } const cases[] = {
        {"C:\\CORVEX", ""},
        {"C:\\", ""},
        {"A:\\DISK10", ""}, // a name that only begins like the disk's
        {"A:\\DISK", ""},
        {"A:\\OTHER\\DISK1", ""},
        {"A:\\DISK1", "A:\\DISK1 is the directory of disk 1" + refusal},
        {"a:\\disk1\\", "a:\\disk1\\ is the directory of disk 1" + refusal},
        {"A:\\DISK1\\SUB\\..", "A:\\DISK1\\SUB\\.. is the directory of disk 1" + refusal},
        {"A:\\DISK1\\SUB",
         "A:\\DISK1\\SUB lies inside A:\\DISK1, the directory of disk 1" + refusal},
        {"A:\\DISK2\\NEW\\DEEPER",
         "A:\\DISK2\\NEW\\DEEPER lies inside A:\\DISK1\\..\\DISK2, the directory of disk 2" +
             refusal},
        {"A:\\", "A:\\ contains A:\\DISK1, the directory of disk 1" + refusal},
        // Another way to the same directories: a link, another drive.
        {"C:\\LINK", "C:\\LINK is the directory of disk 1" + refusal},
        {"C:\\link\\NEW", "C:\\link\\NEW lies inside A:\\DISK1, the directory of disk 1" + refusal},
        {"D:\\", "D:\\ lies inside A:\\DISK1, the directory of disk 1" + refusal},
        // No drive: left to the space check, which fails it.
        {"Q:\\CORVEX", ""},
        {"\\CORVEX", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DestinationProblem(c.dest, disks, dos_), c.problem) << c.dest;
}

TEST_F(DestinationCheckTest, ADiskOnNoDriveIsPassedOver) {
    const std::vector<SourceDisk> disks = {{'3', "Q:\\DISK3"}, {'1', "A:\\DISK1"}};
    EXPECT_EQ(DestinationProblem("C:\\CORVEX", disks, dos_), "");
    EXPECT_NE(DestinationProblem("A:\\DISK1", disks, dos_), "");
}

} // namespace
} // namespace corvex::install
