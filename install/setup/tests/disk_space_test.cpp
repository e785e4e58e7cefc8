// SPDX-License-Identifier: MIT
// The disk-space check before copying, the text of the "File Copy Error"
// report, and the string table's texts that are shown exactly as written.

#include "install/infparse/infparse.h"
#include "install/setup/disk_space.h"
#include "install/setup/string_table.h"

#include <gtest/gtest.h>

#include <map>

namespace corvex::install {
namespace {

// Drives whose free space the test sets; the current drive is A.
class FreeSpaceDos : public dos::DosServices {
  public:
    FreeSpaceDos() : DosServices(dos::DriveMap(), "/") {}
    std::map<char, std::int32_t> free; // drive letter -> free bytes; absent: rejected
    std::int32_t FreeSpace(char drive) const override {
        if (drive == 0)
            drive = 'A';
        const auto it = free.find(drive);
        return it == free.end() ? -1 : it->second;
    }
};

class SetupFileTest : public ::testing::Test {
  protected:
    void Load(const char* file) { InfSetDefaultImage(SetupInfo::FromBytes(file)); }
    ~SetupFileTest() override { InfSetDefaultImage(nullptr); }
};

using DiskSpaceTest = SetupFileTest;

TEST_F(DiskSpaceTest, DestinationDriveAgainstMinspace) {
    FreeSpaceDos dos;
    dos.free = {{'A', 100}, {'C', 600000}, {'D', 0}};
    struct Case {
        const char* setupFile;
        const char* destDir;
        bool enough;
    };
    const Case cases[] = {
        {"[needed.space]\nminspace = 600000\n\n", "C:\\CORVEX", true},
        {"[needed.space]\nminspace = 600001\n\n", "C:\\CORVEX", false},
        {"[needed.space]\nminspace = 600000 bytes\n\n", "C:\\CORVEX", true},
        // No drive letter, or the letter of a missing drive: never enough.
        {"[needed.space]\nminspace = 0\n\n", "\\APP", false},
        {"[needed.space]\nminspace = 0\n\n", "E:\\APP", false},
        {"[needed.space]\nminspace = 0\n\n", "", false},
        // Without minspace (or with 0) any existing drive will do, a full one too.
        {"[data]\ndefdir = C:\\X\n\n", "D:\\APP", true},
        {"[needed.space]\nminspace = 0\n\n", "D:\\", true},
        // The field gives capitals: a small letter is no drive letter.
        {"[needed.space]\nminspace = 0\n\n", "c:\\CORVEX", false},
        // "@" is DOS's drive 0, the current drive.
        {"[needed.space]\nminspace = 100\n\n", "@:\\X", true},
        {"[needed.space]\nminspace = 101\n\n", "@:\\X", false},
        // A minspace that wraps to a negative 32-bit number is always met.
        {"[needed.space]\nminspace = 4294967295\n\n", "D:\\APP", true},
    };
    for (const Case& c : cases) {
        Load(c.setupFile);
        InstallerState state;
        state.DestDir = c.destDir;
        EXPECT_EQ(CheckDiskSpace(state, dos), c.enough) << c.setupFile << " " << c.destDir;
    }
}

TEST(CopyErrorText, ErrorTextsAndTheirFallbacks) {
    FreeSpaceDos dos;
    dos.free = {{'A', 1000000}, {'C', 1000000}};
    const std::pair<int, const char*> cases[] = {
        {2, "File not found; unable to copy file\nA:\\DISK2\\CORVEX.HLP"},
        {3, "Path not found; unable to copy file\nA:\\DISK2\\CORVEX.HLP"},
        {4, "Too many open files\nA:\\DISK2\\CORVEX.HLP"},
        {5, "Access denied; unable to copy file\nA:\\DISK2\\CORVEX.HLP"},
        {8, "Insufficient memory\nA:\\DISK2\\CORVEX.HLP"},
        {15, "Disk drive invalid\nA:\\DISK2\\CORVEX.HLP"},
        {29, "Write error; unable to copy file\nA:\\DISK2\\CORVEX.HLP"},
        {32, "Network error; unable to copy file\nA:\\DISK2\\CORVEX.HLP"},
        {6, "DOS Error #6\nA:\\DISK2\\CORVEX.HLP"},
        {30, "DOS Error #30\nA:\\DISK2\\CORVEX.HLP"},
        {83, "Network error; unable to copy file\nA:\\DISK2\\CORVEX.HLP"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(CopyErrorText(number, "A:\\DISK2\\CORVEX.HLP", dos), text) << number;
}

TEST(CopyErrorText, WriteFaultHintMeasuresTheDriveBeingWritten) {
    const std::string hint = LoadText(kTextDiskSpaceHint);
    struct Case {
        std::int32_t freeOnC;
        const char* path;
        bool hinted;
    };
    // The current drive (the distribution disk, A) has room throughout: only
    // the target's drive decides.
    const Case cases[] = {
        {49999, "C:\\CORVEX\\CORVEX.EXE", true},
        {50000, "C:\\CORVEX\\CORVEX.EXE", false},
        {0, "C:\\CORVEX\\CORVEX.EXE", true},
        {49999, "c:\\corvex\\corvex.exe", true},
        // A drive that DOS rejects counts as -1 bytes free.
        {1000000, "Q:\\CORVEX\\CORVEX.EXE", true},
    };
    for (const Case& c : cases) {
        FreeSpaceDos dos;
        dos.free = {{'A', 1000000}, {'C', c.freeOnC}};
        const std::string expected =
            "Write error; unable to copy file\n" + (c.hinted ? hint : std::string()) + c.path;
        EXPECT_EQ(CopyErrorText(29, c.path, dos), expected) << c.freeOnC << " " << c.path;
    }
    // A full current drive does not hint a fault elsewhere, nor another error.
    FreeSpaceDos full;
    full.free = {{'A', 0}, {'C', 1000000}};
    EXPECT_EQ(CopyErrorText(29, "C:\\X", full), "Write error; unable to copy file\nC:\\X");
    EXPECT_EQ(CopyErrorText(5, "A:\\X", full), "Access denied; unable to copy file\nA:\\X");
    // A path without a drive letter is on the current drive.
    EXPECT_EQ(CopyErrorText(29, "\\X", full), "Write error; unable to copy file\n" + hint + "\\X");
}

TEST(StringTable, TextsAsWritten) {
    EXPECT_EQ(LoadText(kTextNoDiskSpace),
              "Insufficent disk space on\nspecified destination drive.");
    EXPECT_EQ(LoadText(kTextConfirmExit),
              "The installation is not yet complete.\nAre you sure you want to exit Install ?");
    EXPECT_EQ(LoadText(kTextErrorCaption), "Install Error");
    EXPECT_EQ(LoadText(kTextSetupFileName), "appsetup.inf");
    EXPECT_EQ(LoadText(kTextDiskSpaceHint),
              "Insufficient disk space; exit Install and delete one or more files to increase "
              "available disk space.\n");
    EXPECT_EQ(LoadText(20001), "");
}

} // namespace
} // namespace corvex::install
