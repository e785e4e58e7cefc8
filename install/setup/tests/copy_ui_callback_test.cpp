// SPDX-License-Identifier: MIT
// The setup program's answers to the copy engine's events.

#include "install/infparse/infparse.h"
#include "install/setup/copy_ui_callback.h"
#include "install/setup/tests/recording_ui.h"

#include <gtest/gtest.h>

namespace corvex::install {
namespace {

using testing::RecordingUi;

// Each test sends hand-made events to a fresh callback and compares its answers, the source
// directory and the calls that the recording UI noted in order.
class CopyUiCallbackTest : public ::testing::Test {
  protected:
    CopyUiCallbackTest() : dos_(dos::DriveMap(), "/"), callback_(ui_, state_, dos_) {
        state_.SourceDir = "A:\\";
    }
    // Takes the text by value, so what the callback writes into it is lost; the NeedDisk tests
    // call callback_ directly to see the changed text.
    int Send(CopyEvent event, int number, std::string text = {}) {
        return callback_(event, number, text);
    }

    RecordingUi ui_;
    InstallerState state_;
    dos::DosServices dos_;
    // Declared last because its constructor takes the three members above, which must be built
    // first.
    CopyUiCallback callback_;
};

TEST_F(CopyUiCallbackTest, FilterLeavesOutNamesBeginningWithAnAsterisk) {
    // 0 leaves the entry out, 1 lets it be copied. The asterisk counts only as the first character
    // of the file name, after disk and directory: "1:SUB\*X.TXT" is left out, "1:A*.TXT" is not.
    const std::pair<const char*, int> cases[] = {
        {"1:*.HLP", 0},      {"1:SUB\\*X.TXT", 0},  {"*.TXT", 0},
        {"1:CORVEX.EXE", 1}, {"1:A*.TXT,\"x\"", 1}, {"", 1},
        {"2:\\*B", 0},
    };
    std::vector<std::string> passedOver;
    for (const auto& [entry, answer] : cases) {
        EXPECT_EQ(Send(CopyEvent::Filter, 0, entry), answer) << entry;
        if (answer == 0)
            passedOver.push_back("passed over " + std::string(entry));
    }
    // Each entry left out is told, so that a progress count can include it.
    EXPECT_EQ(ui_.events, passedOver);
}

TEST_F(CopyUiCallbackTest, ProgressWritesTheDisplayNameStepsTheGaugeAndPumps) {
    EXPECT_EQ(Send(CopyEvent::Progress, 0, "1:CORVEX.EXE,\"Corvex program\""), 1);
    // Without a display name the previous line stays.
    EXPECT_EQ(Send(CopyEvent::Progress, 0, "1:README.TXT"), 1);
    // The gauge steps once, at 100; the 50 that follows adds no event.
    EXPECT_EQ(Send(CopyEvent::Progress, 100, "1:README.TXT"), 1);
    EXPECT_EQ(Send(CopyEvent::Progress, 50, "1:README.TXT"), 1);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{
                              "file 1:CORVEX.EXE,\"Corvex program\"",
                              "status 4002 Copying Corvex program",
                              "file 1:README.TXT",
                              "step 1",
                          }));
    // A request to leave stops the engine at the next event.
    ui_.pump = [] { return false; };
    // Both calls give 0, so the pump's answer counts at the start of a file as well as at its end.
    EXPECT_EQ(Send(CopyEvent::Progress, 100, "1:README.TXT"), 0);
    EXPECT_EQ(Send(CopyEvent::Progress, 0, "1:README.TXT"), 0);
}

TEST_F(CopyUiCallbackTest, StatusLineTakesAtMost203Characters) {
    Send(CopyEvent::Progress, 0, "1:A," + std::string(300, 'n'));
    // "Copying " takes 8 of the 203 characters, which leaves 195 of the 300 n's. The "status 4002
    // " before it is the recorder's and is not counted.
    EXPECT_EQ(ui_.events.back(), "status 4002 Copying " + std::string(203 - 8, 'n'));
}

TEST_F(CopyUiCallbackTest, NeedDiskConfirmedBecomesTheSourceDirectory) {
    // The scripted answers are used up in order: the first request is confirmed, the second
    // cancelled, and the directory given with the cancel must reach neither the text nor the
    // state.
    ui_.disks = {{kDiskOk, "B:\\NEW"}, {kDiskCancel, "ignored"}};
    std::string text = "A:\\DISK2";
    // The number carries the disk's id as a character, '2' and not 2.
    EXPECT_EQ(callback_(CopyEvent::NeedDisk, '2', text), 2);
    EXPECT_EQ(text, "B:\\NEW");
    EXPECT_EQ(state_.SourceDir, "B:\\NEW");
    text = "A:\\DISK3";
    EXPECT_EQ(callback_(CopyEvent::NeedDisk, '3', text), 1);
    EXPECT_EQ(text, "A:\\DISK3");
    EXPECT_EQ(state_.SourceDir, "B:\\NEW");
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"disk 2 A:\\DISK2", "disk 3 A:\\DISK3"}));
}

TEST_F(CopyUiCallbackTest, ADirectoryForOneDiskAloneLeavesTheSourceDirectory) {
    // The new directory still goes back to the engine through text, but SourceDir keeps the value
    // the fixture set.
    ui_.diskAnswerMovesSource = false;
    ui_.disks = {{kDiskOk, "B:\\EXTRA3"}};
    std::string text = "A:\\DISK3";
    EXPECT_EQ(callback_(CopyEvent::NeedDisk, '3', text), 2);
    EXPECT_EQ(text, "B:\\EXTRA3");
    EXPECT_EQ(state_.SourceDir, "A:\\");
}

TEST_F(CopyUiCallbackTest, NeedDiskKeepsAtMost127Characters) {
    ui_.disks = {{kDiskOk, "B:\\" + std::string(200, 'D')}};
    std::string text = "A:\\";
    callback_(CopyEvent::NeedDisk, '1', text);
    // The answer has 3 + 200 = 203 characters; "B:\" and 124 D's remain, and the state gets the
    // same shortened path as the engine.
    EXPECT_EQ(text.size(), 127u);
    EXPECT_EQ(state_.SourceDir, text);
}

// Retry, ignore and exit become 2, 1 and 0. The numbers take the three ways to a text: 2 has its
// own entry (20002), 6 has none and gets the numbered format, and 83 lies above 32 and gets the
// network text.
TEST_F(CopyUiCallbackTest, ErrorsGetTheReportsAnswer) {
    ui_.errors = {kCopyErrorRetry, kCopyErrorIgnore, kCopyErrorExit};
    EXPECT_EQ(Send(CopyEvent::Error, 2, "A:\\X.TXT"), 2);
    EXPECT_EQ(Send(CopyEvent::Error, 6, "A:\\X.TXT"), 1);
    EXPECT_EQ(Send(CopyEvent::Error, 83, "A:\\X.TXT"), 0);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{
                              "error File not found; unable to copy file\nA:\\X.TXT",
                              "error DOS Error #6\nA:\\X.TXT",
                              "error Network error; unable to copy file\nA:\\X.TXT",
                          }));
}

TEST_F(CopyUiCallbackTest, BeginEndAndUnknownEventsGoOn) {
    EXPECT_EQ(Send(CopyEvent::Begin, 0), 1);
    EXPECT_EQ(Send(CopyEvent::End, 18), 1);
    // A value outside the events handled must let the copying go on, not stop it with 0.
    EXPECT_EQ(Send(static_cast<CopyEvent>(99), 0), 1);
    EXPECT_TRUE(ui_.events.empty());
}

} // namespace
} // namespace corvex::install
