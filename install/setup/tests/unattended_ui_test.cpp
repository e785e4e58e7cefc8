// SPDX-License-Identifier: MIT
// The unattended run's side: its answers, its message lines and its
// progress, on a terminal and into a file.

#include "install/infparse/infparse.h"
#include "install/setup/setup_options.h"
#include "install/setup/unattended_ui.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace corvex::install {
namespace {

// What the UI wrote, read back from a temporary file.
class Output {
  public:
    Output() : file_(std::tmpfile()) {}
    ~Output() { std::fclose(file_); }
    std::FILE* File() { return file_; }
    // Flushes what the UI wrote, then reads from the start. The position ends up at the end, so
    // later output would follow what is there.
    std::string Text() {
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

  private:
    std::FILE* file_;
};

class UnattendedUiTest : public ::testing::Test {
  protected:
    // The proposal is in lower case so that the upper-casing shows in the result. The image is
    // shared by the whole program, hence its removal in the destructor.
    UnattendedUiTest() {
        InfSetDefaultImage(SetupInfo::FromBytes("[data]\ndefdir = c:\\corvex\n\n"));
    }
    ~UnattendedUiTest() override { InfSetDefaultImage(nullptr); }
    Output out_;
};

TEST_F(UnattendedUiTest, DestinationAsTheDirectoryDialogWouldTakeIt) {
    struct Case {
        std::optional<std::string> dest;
        bool keepNewer;
        std::string destDir;
    };
    // With no destination given the proposal is taken, in capitals. The 64 characters of the last
    // case come back whole, so the limit is not below that.
    const Case cases[] = {
        {std::nullopt, false, "C:\\CORVEX"},
        {"d:\\apps\\calc", true, "D:\\APPS\\CALC"},
        {std::string(64, 'x'), false, std::string(64, 'X')},
    };
    for (const Case& c : cases) {
        UnattendedUi ui({c.dest, c.keepNewer, {}}, out_.File(), false);
        InstallerState state;
        ASSERT_TRUE(ui.ChooseDirectory(state, {}));
        EXPECT_EQ(state.DestDir, c.destDir);
        EXPECT_EQ(state.InstallAllFiles, !c.keepNewer);
    }
    // A proposal longer than the field takes is cut as the field cuts it.
    InfSetDefaultImage(
        SetupInfo::FromBytes("[data]\ndefdir = C:\\" + std::string(80, 'A') + "\n\n"));
    UnattendedUi ui({}, out_.File(), false);
    InstallerState state;
    ui.ChooseDirectory(state, {});
    EXPECT_EQ(state.DestDir.size(), kMaxDestDir);
}

TEST_F(UnattendedUiTest, MessagesAreOneLineAndNothingIsAsked) {
    UnattendedUi ui({}, out_.File(), false);
    EXPECT_FALSE(ui.Alert(435));
    EXPECT_EQ(ui.ShowCopyError("Write error; unable to copy file\nInsufficient disk space.\nC:\\X"),
              kCopyErrorExit);
    ui.Completed("The Installation has completed successfully", "Install");
    EXPECT_EQ(out_.Text(), "install: Insufficent disk space on specified destination drive.\n"
                           "install: Write error; unable to copy file Insufficient disk space. "
                           "C:\\X\n"
                           "install: The Installation has completed successfully\n");
}

TEST_F(UnattendedUiTest, MissingDisksAreLookedForWhereTheCommandLineSays) {
    // The keys are in capitals because AskForDisk folds the id before it looks: 'x' below finds
    // 'X', while '3' has no entry and cancels.
    UnattendedUi ui({{}, false, {{'2', "B:\\DISK2"}, {'X', "B:\\X"}}}, out_.File(), false);
    std::string dir = "A:\\DISK2";
    EXPECT_EQ(ui.AskForDisk('2', dir), kDiskOk);
    EXPECT_EQ(dir, "B:\\DISK2");
    // Asked again for the directory given: the file is not there either.
    dir = "b:\\disk2\\";
    // The path differs from B:\DISK2 in case and a trailing backslash alone, so it counts as the
    // place already searched, and dir stays as it was.
    EXPECT_EQ(ui.AskForDisk('2', dir), kDiskCancel);
    EXPECT_EQ(dir, "b:\\disk2\\");
    dir = "A:\\X";
    EXPECT_EQ(ui.AskForDisk('x', dir), kDiskOk);
    dir = "A:\\DISK3";
    EXPECT_EQ(ui.AskForDisk('3', dir), kDiskCancel);
    EXPECT_EQ(out_.Text(), "");
}

// Three files and one entry passed over fill the range of 4. The first file is 1 of 4, 25%; the
// second is 1 step + 1 passed over + itself, 3 of 4, 75%; the third is 4 of 4.
TEST_F(UnattendedUiTest, ProgressIsALinePerFileIntoAFile) {
    UnattendedUi ui({}, out_.File(), false);
    ui.ProgressShow();
    ui.SetStatusText(4001, "Install is copying files...");
    ui.SetGaugeRange(4);
    ui.FileStarting("1:CORVEX.EXE,\"Corvex program\"");
    ui.GaugeStep(1);
    ui.FilePassedOver("1:*.BAK"); // counted, never shown
    ui.FileStarting("1:README.TXT");
    ui.GaugeStep(1);
    ui.FileStarting("2:SUB\\CORVEX.HLP");
    // No line comes from this text, since FileStarting has printed the file's. The skipping text
    // after it is printed, with the percentage last shown.
    ui.SetStatusText(4002, "Copying Help file");
    ui.SetStatusText(4002, "Skipping older A:\\DISK2\\SUB\\CORVEX.HLP");
    ui.GaugeStep(1);
    // The groups: the gauge starts again, the lines keep 100%.
    ui.ProgressShow();
    // The phase text switches to group lines and sets the share to 100, which the new range of 2
    // and its step leave alone.
    ui.SetStatusText(4001, "Building Program Manager Groups...");
    ui.SetGaugeRange(2);
    ui.SetStatusText(4002, "Corvex");
    ui.GaugeStep(1);
    ui.SetStatusText(4002, "Tools");
    EXPECT_EQ(out_.Text(), "install: [ 25%] Copying CORVEX.EXE\n"
                           "install: [ 75%] Copying README.TXT\n"
                           "install: [100%] Copying CORVEX.HLP\n"
                           "install: [100%] Skipping older A:\\DISK2\\SUB\\CORVEX.HLP\n"
                           "install: [100%] Group Corvex\n"
                           "install: [100%] Group Tools\n");
}

// The file being started counts too: with range 3, 0 steps give 1 * 100 / 3 = 33, 1 step gives 66,
// and 5 steps are held to 3 of 3. Range 0 counts as 1.
TEST_F(UnattendedUiTest, TheShareNeverPassesTheWholeNorDividesByZero) {
    struct Case {
        unsigned range;
        unsigned steps;
        const char* line;
    } const cases[] = {
        {3, 0, "install: [ 33%] Copying X.TXT\n"},
        {3, 1, "install: [ 66%] Copying X.TXT\n"},
        {3, 5, "install: [100%] Copying X.TXT\n"},
        {0, 0, "install: [100%] Copying X.TXT\n"},
    };
    for (const Case& c : cases) {
        Output out;
        UnattendedUi ui({}, out.File(), false);
        ui.ProgressShow();
        ui.SetGaugeRange(c.range);
        ui.GaugeStep(c.steps);
        ui.FileStarting("1:X.TXT");
        EXPECT_EQ(out.Text(), c.line) << c.range << " " << c.steps;
    }
}

TEST_F(UnattendedUiTest, OnATerminalOneLineIsRewrittenInPlace) {
    {
        // With 26 columns a line may have 25 characters: the first fits exactly, the second loses
        // the end of its name.
        UnattendedUi ui({}, out_.File(), true, 26);
        ui.ProgressShow();
        ui.SetGaugeRange(2);
        ui.FileStarting("1:CORVEX.EXE");
        ui.GaugeStep(1);
        ui.FileStarting("1:A_VERY_LONG_NAME.TXT");
        ui.Completed("Done", "Install");
        // Leaves a line open; its newline comes from the destructor at the end of the block,
        // before the text is read.
        ui.FileStarting("1:LAST.TXT");
    }
    // Cut short of the terminal's width, so that it never wraps; a message
    // ends the line first; the line ends when the run does.
    EXPECT_EQ(out_.Text(), "\r[ 50%] Copying CORVEX.EXE\x1b[K"
                           "\r[100%] Copying A_VERY_LON\x1b[K\n"
                           "install: Done\n"
                           "\r[100%] Copying LAST.TXT\x1b[K\n");
}

// The flag belongs to the process, so it is cleared before and after to keep tests apart.
TEST_F(UnattendedUiTest, ASignalIsARequestToLeave) {
    ClearLeaveSignal();
    LeaveOnSignals();
    UnattendedUi ui({}, out_.File(), false);
    EXPECT_TRUE(ui.PumpMessages());
    EXPECT_FALSE(ui.UserLeft());
    // raise returns after the handler has run, so the flag is set by the next line, but UserLeft
    // turns true once PumpMessages has looked at it. A second raise would meet the default action
    // and end the test program.
    std::raise(SIGTERM);
    EXPECT_FALSE(ui.PumpMessages());
    EXPECT_TRUE(ui.UserLeft());
    EXPECT_FALSE(ui.PumpMessages());
    ClearLeaveSignal();
    std::signal(SIGTERM, SIG_DFL);
    EXPECT_EQ(out_.Text(), "");
}

} // namespace
} // namespace corvex::install
