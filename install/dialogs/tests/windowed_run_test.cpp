// SPDX-License-Identifier: MIT
// The setup program's whole sequence through its windows, on the test
// distribution, with a scripted user: the space check and its alert, the
// overwrite choice, F3 and the progress dialog's Cancel while files are
// copied, a missing disk found elsewhere, and the answers of "File Copy
// Error". The groups step finds no Program Manager here.

#include "install/dialogs/gauge.h"
#include "install/dialogs/setup_templates.h"
#include "install/dialogs/tests/scripted_user.h"
#include "install/dialogs/windowed_ui.h"
#include "install/record/install_registry.h"
#include "install/setup/disk_space.h"
#include "install/setup/setup_run.h"
#include "install/setup/tests/setup_fixture.h"
#include "platform/window/bitmap.h"
#include "platform/window/resources.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace corvex::install {
namespace {

using testing::Click;
using testing::ScriptedUser;
using testing::SetupFixture;
using testing::Type;
using window::Dialog;

const std::string kCompleted = "Install: The Installation has completed successfully";
// Recorded boxes are compared with these strings character for character, caption and text joined
// by a colon and a space, so spelling and line breaks have to match what the program shows.
const std::string kConfirm =
    "Install Error: The installation is not yet complete.\nAre you sure you want to exit Install ?";
const std::string kNoSpace =
    "Install Error: Insufficent disk space on\nspecified destination drive.";

// Passes the copy events on to the current test and drops the answer in the fourth parameter. An
// empty onEvent is allowed, because calling an empty std::function would throw.
class Hooks : public SetupHooks {
  public:
    std::function<void(CopyEvent, int, std::string_view)> onEvent;
    void CopyEventAnswered(CopyEvent event, int number, std::string_view text, int) override {
        if (onEvent)
            onEvent(event, number, text);
    }
};

class WindowedRunTest : public ::testing::Test {
  protected:
    // Runs before each test, so a test that needs another script replaces or clears what is queued
    // here. dos_ is built from paths of fixture_, which is why fixture_ is declared ahead of it.
    WindowedRunTest() : dos_(fixture_.DriveMap(), fixture_.HostPath("a/DISK1")) {
        window::SetResources(SetupResources());
        options_.places.directories = {fixture_.HostPath("a/DISK1")};
        options_.progman.programSearch = {"", ""};
        // Short limits bound the time a run can spend waiting in the groups step.
        options_.progman.answerTimeout = std::chrono::milliseconds(200);
        options_.progman.startTimeout = std::chrono::milliseconds(200);
        // Installations are registered beside the drives, not in the user's data.
        options_.registry = std::make_shared<InstallRegistry>(fixture_.HostPath("registry"));
        options_.hooks = &hooks_;
        // One script serves one opening of the dialog. A test that runs setup again has to queue
        // another, and a test whose setup file brings up no information dialog clears this one.
        user_.dialogs["401"].push_back([](Dialog& d) { Click(d, kIdInfoContinue); });
    }

    // The SetupRun ends with this call but ui_ stays, so a test can still look at the windows
    // afterwards. On a repeated call the new WindowedUi is built before the assignment destroys
    // the previous one.
    int Run() {
        ui_ = std::make_unique<WindowedUi>(dos_, options_.places);
        SetupRun run(*ui_, dos_, options_);
        return run.Run();
    }
    // Accepts the destination dialog as it opens, with its default directory and overwrite choice.
    // Call it before Run(), which uses up the queued script.
    void Continue() {
        user_.dialogs["11"].push_back([](Dialog& d) { Click(d, kIdContinue); });
    }
    // The progress dialog's window, while it is open.
    QWidget* ProgressWindow() const {
        ProgressDialog* d = ui_ ? ui_->ProgressSide().Dialog() : nullptr;
        return d ? d->Window() : nullptr;
    }
    // Runs act once the first file is under way.
    void WhenFirstFileStarts(std::function<void()> act) {
        // Progress for file 0 can be reported more than once, so done, kept inside the stored
        // lambda, limits act to the first report. The hook is called from within the copying, so
        // act must queue input and not wait for its effect.
        hooks_.onEvent = [this, act, done = false](CopyEvent e, int n, std::string_view) mutable {
            if (e == CopyEvent::Progress && n == 0 && !done) {
                done = true;
                act();
            }
        };
    }
    void PressF3() {
        QWidget* target = ProgressWindow();
        ASSERT_NE(target, nullptr);
        // Posting only queues the key. It takes effect when the run next pumps messages, not
        // inside the hook, and Qt deletes the event after delivery.
        QCoreApplication::postEvent(target,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier));
    }

    SetupFixture fixture_;
    dos::DosServices dos_;
    SetupRunOptions options_;
    Hooks hooks_;
    ScriptedUser user_;
    std::unique_ptr<WindowedUi> ui_;
};

TEST_F(WindowedRunTest, CompletesAndLeavesTheProgressDialogUnderTheMessage) {
    Continue();
    EXPECT_EQ(Run(), kExitCompleted);
    // The information dialog comes before the destination dialog. The order matters to the
    // comparison, since runs lists dialogs as they were opened.
    EXPECT_EQ(user_.runs, (std::vector<std::string>{"401", "11"}));
    EXPECT_EQ(user_.boxes, (std::vector<std::string>{kCompleted}));
    // Request 0 is the completion message, as no other box came up. Completed() gives it no owner
    // and no icon.
    EXPECT_EQ(user_.requests[0].owner, nullptr);
    EXPECT_EQ(user_.requests[0].icon, window::MessageIcon::None);
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.EXE"), testing::kProgramBytes);
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.HLP"), testing::kHelpBytes);
    ASSERT_NE(ProgressWindow(), nullptr);
    EXPECT_TRUE(ProgressWindow()->isVisible());
}

TEST_F(WindowedRunTest, TheDialogsShowTheProgramsIcon) {
    // QImage equality also compares pixel formats, so each image is brought to ARGB32 before it is
    // compared.
    const QImage icon = window::LoadIcon(kInstallIcon).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // Not the disk prompt's picture, nor an empty one.
    EXPECT_NE(icon, window::LoadIcon("Disk").convertToFormat(QImage::Format_ARGB32));
    QImage shown;
    // The icon is read while the dialog is open, since its window can't be relied on after the
    // run. The dialog sets no icon in this test: it shows the application icon that Started() set.
    user_.dialogs["11"].push_back([&shown](Dialog& d) {
        shown = d.Window()->windowIcon().pixmap(32, 32).toImage().convertToFormat(
            QImage::Format_ARGB32);
        Click(d, kIdContinue);
    });
    EXPECT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(shown, icon);
}

TEST_F(WindowedRunTest, NoInformationDialogWithoutItsKey) {
    // Disk 1 is ".", the setup directory itself, and "0:" stands for the default directory, so
    // README.TXT goes from A:\DISK1 to C:\CORVEX.
    fixture_.WriteSetupFile("[data]\r\ndefdir = C:\\CORVEX\r\n[disks]\r\n1 = .\r\n"
                            "[app.copy.appstuff]\r\n1:README.TXT, 0:\r\n");
    user_.dialogs["401"].clear();
    Continue();
    EXPECT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(user_.runs, (std::vector<std::string>{"11"}));
    EXPECT_EQ(fixture_.Read("c/CORVEX/README.TXT"), testing::kReadmeBytes);
}

TEST_F(WindowedRunTest, TheSpaceCheckFailsUntilTheDestinationIsOnAnExistingDrive) {
    // Three openings: "\APP" names no drive and fails, "q:\app" names a drive that isn't there and
    // fails, and the third accepts the untouched C:\CORVEX. That gives two space alerts and then
    // the completion message.
    user_.dialogs["11"] = {
        [](Dialog& d) {
            Type(d, kIdDestination, "\\APP");
            Click(d, kIdContinue);
        },
        [](Dialog& d) {
            EXPECT_EQ(d.ItemText(kIdDestination), "C:\\CORVEX"); // opened afresh
            Type(d, kIdDestination, "q:\\app");
            Click(d, kIdContinue);
        },
        [](Dialog& d) { Click(d, kIdContinue); },
    };
    EXPECT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(user_.boxes, (std::vector<std::string>{kNoSpace, kNoSpace, kCompleted}));
    EXPECT_TRUE(user_.requests[0].systemModal);
}

TEST_F(WindowedRunTest, TheOverwriteChoiceIsTheOneMadeLast) {
    // An installed README.TXT newer than the disk's.
    QDir().mkpath(fixture_.Path("c/CORVEX"));
    fixture_.Plain("c/CORVEX/README.TXT", "newer\n");
    // The stamp is set after the file is written, because writing would renew it. A date one
    // higher than the disk's makes the file newer even with a time of 0.
    ASSERT_EQ(dos::WriteFileStamp(fixture_.HostPath("c/CORVEX/README.TXT"),
                                  {testing::kDiskStamp.date + 1, 0}),
              dos::DosError::None);
    // "Don't overwrite", a failed check, then "Install all files." (the
    // dialog opens with it selected) copies every file.
    user_.dialogs["11"] = {
        [](Dialog& d) {
            Click(d, kIdKeepNewer);
            Type(d, kIdDestination, "\\APP");
            Click(d, kIdContinue);
        },
        [](Dialog& d) {
            EXPECT_TRUE(d.IsChecked(kIdInstallAll));
            EXPECT_FALSE(d.IsChecked(kIdKeepNewer));
            Click(d, kIdContinue);
        },
    };
    EXPECT_EQ(Run(), kExitCompleted);
    // The newer file was replaced, so the "Don't overwrite" choice from the rejected first opening
    // had no effect on the copying.
    EXPECT_EQ(fixture_.Read("c/CORVEX/README.TXT"), testing::kReadmeBytes);
}

TEST_F(WindowedRunTest, DontOverwriteLeavesANewerFileAlone) {
    QDir().mkpath(fixture_.Path("c/CORVEX"));
    fixture_.Plain("c/CORVEX/README.TXT", "newer\n");
    ASSERT_EQ(dos::WriteFileStamp(fixture_.HostPath("c/CORVEX/README.TXT"),
                                  {testing::kDiskStamp.date + 1, 0}),
              dos::DosError::None);
    user_.dialogs["11"] = {[](Dialog& d) {
        Click(d, kIdKeepNewer);
        Click(d, kIdContinue);
    }};
    EXPECT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(fixture_.Read("c/CORVEX/README.TXT"), "newer\n");
    // CORVEX.EXE was not in the destination beforehand, so there was nothing newer to keep and it
    // is copied as usual.
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.EXE"), testing::kProgramBytes);
}

TEST_F(WindowedRunTest, F3AnsweredNoGoesOnWithTheNextFile) {
    Continue();
    WhenFirstFileStarts([this] { PressF3(); });
    // No leaves the progress dialog and the main window as they were, and clears the confirming
    // state, so the remaining files follow.
    user_.answers = {window::DialogResult::No};
    EXPECT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(user_.boxes, (std::vector<std::string>{kConfirm, kCompleted}));
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.HLP"), testing::kHelpBytes);
}

TEST_F(WindowedRunTest, F3AnsweredYesEndsTheRunWithoutAFurtherMessage) {
    Continue();
    WhenFirstFileStarts([this] { PressF3(); });
    user_.answers = {window::DialogResult::Yes};
    EXPECT_EQ(Run(), kExitUserLeft);
    EXPECT_EQ(user_.boxes, (std::vector<std::string>{kConfirm}));
    // The file under way was finished; none after it was started.
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.EXE"), testing::kProgramBytes);
    EXPECT_EQ(fixture_.Read("c/CORVEX/README.TXT"), "<none>");
    EXPECT_EQ(ProgressWindow(), nullptr);
    // MainWindow() is null as soon as the user has left, even if the window object still awaits
    // deletion.
    EXPECT_EQ(ui_->MainWindow(), nullptr);
    // Destroys the UI here, at a point where its ended main window may not have been deleted yet,
    // to cover that path of the destructor.
    ui_.reset();
}

TEST_F(WindowedRunTest, F3PressedTwiceAsksOnce) {
    Continue();
    // Both keys are queued before either is handled. Only one answer is scripted, and after that
    // Yes a second request has to end without a box.
    WhenFirstFileStarts([this] {
        PressF3();
        PressF3();
    });
    user_.answers = {window::DialogResult::Yes};
    EXPECT_EQ(Run(), kExitUserLeft);
    EXPECT_EQ(user_.boxes, (std::vector<std::string>{kConfirm}));
}

TEST_F(WindowedRunTest, TheProgressDialogsCancelAsksToo) {
    Continue();
    WhenFirstFileStarts([this] {
        // Run() sets ui_ before the copying starts, so it can be used in the hook. Cancel takes
        // the same route as F3: a posted kCmdExit to the main window.
        ProgressDialog* d = ui_->ProgressSide().Dialog();
        ASSERT_NE(d, nullptr);
        Click(*d, kIdCancel);
    });
    user_.answers = {window::DialogResult::Yes};
    EXPECT_EQ(Run(), kExitUserLeft);
    EXPECT_EQ(user_.boxes, (std::vector<std::string>{kConfirm}));
    EXPECT_EQ(fixture_.Read("c/CORVEX/README.TXT"), "<none>");
}

TEST_F(WindowedRunTest, ANewDirectoryForAMissingDiskServesTheFollowingFiles) {
    // Both disks start out as ".", that is A:\DISK1, where CORVEX.HLP for disk 2 is not found.
    // "#files" draws its list from the [files] section, which puts EXTRA.TXT after it on the same
    // disk.
    fixture_.WriteSetupFile("[data]\r\ndefdir = C:\\CORVEX\r\n"
                            "[disks]\r\n1 = .\r\n2 = ., \"Corvex Disk 2\"\r\n"
                            "[app.copy.appstuff]\r\n#files, 0:\r\n"
                            "[files]\r\n1:CORVEX.EXE\r\n2:CORVEX.HLP\r\n2:EXTRA.TXT\r\n");
    // EXTRA.TXT is placed only in DISK2. If the directory typed for CORVEX.HLP were not kept for
    // disk 2, the prompt would open a second time and runs would show another "16".
    fixture_.Plain("a/DISK2/EXTRA.TXT", "extra\n");
    user_.dialogs["401"].clear();
    Continue();
    user_.dialogs["16"] = {[](Dialog& d) {
        EXPECT_EQ(d.ItemText(kIdDiskLabel), "Corvex Disk 2");
        EXPECT_EQ(d.ItemText(kIdDiskDirectory), "A:\\DISK1");
        Type(d, kIdDiskDirectory, "A:\\DISK2");
        Click(d, kIdDiskOk);
    }};
    EXPECT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(user_.runs, (std::vector<std::string>{"11", "16"}));
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.HLP"), testing::kHelpBytes);
    EXPECT_EQ(fixture_.Read("c/CORVEX/EXTRA.TXT"), "extra\n");
}

TEST_F(WindowedRunTest, CopyErrorRetryIgnoreAndExit) {
    // The compressed file is moved out of the way under another name, so it can be put back in the
    // middle of the run.
    QFile::rename(fixture_.Path("a/DISK2/CORVEX.HL_"), fixture_.Path("a/HELP.SAV"));
    const QString missing = fixture_.Path("a/DISK2/CORVEX.HL_");
    // The message shows the source path as it was joined, with ".." left in, and the file's full
    // name although the disk holds it as CORVEX.HL_.
    const std::string text =
        "File not found; unable to copy file\nA:\\DISK1\\..\\DISK2\\CORVEX.HLP";
    auto cancelDisk = [](Dialog& d) { Click(d, kIdCancel); };

    // Cancel in the disk prompt, then Retry: the prompt comes again; the
    // second Retry finds the file put back.
    Continue();
    user_.dialogs["16"] = {cancelDisk, cancelDisk};
    user_.dialogs["19"] = {
        [&](Dialog& d) {
            EXPECT_EQ(d.ItemText(kIdErrorText).toStdString(), text);
            Click(d, kIdRetryButton);
        },
        [&](Dialog& d) {
            // Copied, not renamed, and before the click, since Retry looks for the file at once.
            // This time it is found and no third disk prompt opens.
            QFile::copy(fixture_.Path("a/HELP.SAV"), missing);
            Click(d, kIdRetryButton);
        },
    };
    EXPECT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(user_.runs, (std::vector<std::string>{"401", "11", "16", "19", "16", "19"}));
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.HLP"), testing::kHelpBytes);

    // Ignore passes over the file and completes.
    QFile::remove(missing);
    QFile::remove(fixture_.Path("c/CORVEX/CORVEX.HLP"));
    // The records grow over all runs of a test, so they are emptied before the next run is
    // checked.
    user_.runs.clear();
    user_.boxes.clear();
    user_.dialogs["401"].push_back([](Dialog& d) { Click(d, kIdInfoContinue); });
    Continue();
    user_.dialogs["16"] = {cancelDisk};
    user_.dialogs["19"] = {[](Dialog& d) { Click(d, kIdIgnoreButton); }};
    EXPECT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.HLP"), "<none>");
    EXPECT_EQ(user_.boxes, (std::vector<std::string>{kCompleted}));

    // Exit stops the copying: no groups, no message, status 2.
    user_.boxes.clear();
    user_.dialogs["401"].push_back([](Dialog& d) { Click(d, kIdInfoContinue); });
    Continue();
    user_.dialogs["16"] = {cancelDisk};
    user_.dialogs["19"] = {[](Dialog& d) { Click(d, kIdExitButton); }};
    EXPECT_EQ(Run(), kExitFailed);
    EXPECT_TRUE(user_.boxes.empty());
}

// A drive that is nearly full where the files go.
class NearlyFullDos : public dos::DosServices {
  public:
    using DosServices::DosServices;
    // Reports 100 for 'C' alone and leaves other drives to the real figures, so only the hint for
    // the destination drive changes.
    std::int32_t FreeSpace(char drive) const override {
        return drive == 'C' ? 100 : DosServices::FreeSpace(drive);
    }
};

TEST_F(WindowedRunTest, AWriteFaultOnANearlyFullDriveGetsTheHint) {
    NearlyFullDos dos(fixture_.DriveMap(), fixture_.HostPath("a/DISK1"));
    // No SetupRun and no Started() here: without a main window or progress dialog, the error
    // dialog opens with no owner.
    ui_ = std::make_unique<WindowedUi>(dos, options_.places);
    QString shown;
    user_.dialogs["19"] = {[&](Dialog& d) {
        shown = d.ItemText(kIdErrorText);
        Click(d, kIdExitButton);
    }};
    // Code 29 gives the "Write error" line. The hint follows because the path is on C, where 100
    // is free, and the path itself comes last.
    EXPECT_EQ(ui_->ShowCopyError(CopyErrorText(29, "C:\\CORVEX\\CORVEX.EXE", dos)), kCopyErrorExit);
    EXPECT_EQ(shown, "Write error; unable to copy file\nInsufficient disk space; exit Install "
                     "and delete one or more files to increase available disk space.\n"
                     "C:\\CORVEX\\CORVEX.EXE");
}

} // namespace
} // namespace corvex::install
