// SPDX-License-Identifier: MIT
// The setup program's one sequence on the test distribution, with a scripted
// user: the start-up failures, leaving from the directory dialog, the space
// check, copy errors and a request to leave while files are copied, and a
// run that completes. The groups step finds no Program Manager here.

#include "install/record/install_lock.h"
#include "install/record/install_record.h"
#include "install/record/install_registry.h"
#include "install/record/uninstall.h"
#include "install/setup/setup_run.h"
#include "install/setup/string_table.h"
#include "install/setup/tests/recording_ui.h"
#include "install/setup/tests/setup_fixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

namespace corvex::install {
namespace {

using testing::RecordingUi;
using testing::SetupFixture;

class SetupRunTest : public ::testing::Test {
  protected:
    SetupRunTest() : dos_(fixture_.DriveMap(), fixture_.HostPath("a/DISK1")) {
        options_.places.directories = {fixture_.HostPath("a/DISK1")};
        // No Program Manager to start, and no long wait for one.
        options_.progman.programSearch = {"", ""};
        options_.progman.answerTimeout = std::chrono::milliseconds(200);
        options_.progman.startTimeout = std::chrono::milliseconds(200);
        // Installations are registered beside the drives, not in the user's data.
        options_.registry = std::make_shared<InstallRegistry>(fixture_.HostPath("registry"));
    }

    int Run() {
        SetupRun run(ui_, dos_, options_);
        const int status = run.Run();
        state_ = run.State();
        return status;
    }
    bool Saw(const std::string& event) const {
        return std::find(ui_.events.begin(), ui_.events.end(), event) != ui_.events.end();
    }
    int Count(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(ui_.events.begin(), ui_.events.end(),
                          [&](const std::string& e) { return e.starts_with(prefix); }));
    }

    SetupFixture fixture_;
    dos::DosServices dos_;
    SetupRunOptions options_;
    RecordingUi ui_;
    InstallerState state_;
};

TEST_F(SetupRunTest, CompletesFromStartToEnd) {
    EXPECT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(state_.SourceDir, "A:\\DISK1");
    EXPECT_EQ(state_.DestDir, "C:\\CORVEX");
    EXPECT_EQ(ui_.events.front(), "busy");
    EXPECT_EQ(ui_.events[1], "idle");
    EXPECT_EQ(ui_.events[2], "started");
    EXPECT_EQ(ui_.events[3], "information README.TXT");
    EXPECT_EQ(ui_.events[4], "directory");
    // The group is not made, for want of a Program Manager, and the run
    // says so, then completes: the files are installed all the same.
    EXPECT_TRUE(Saw("group not made Group Corvex not made: Program Manager did not answer"));
    EXPECT_EQ(ui_.events.back(), "completed Install: The Installation has completed successfully");
}

TEST_F(SetupRunTest, CopiesTheFilesIntoTheChosenDirectory) {
    ui_.directories = {[](InstallerState& s) {
        s.DestDir = "C:\\CORVEX";
        return true;
    }};
    ASSERT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.EXE"), testing::kProgramBytes);
    EXPECT_EQ(fixture_.Read("c/CORVEX/README.TXT"), testing::kReadmeBytes);
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.HLP"), testing::kHelpBytes);
    // Disk 1 first, then disk 2 through its relative directory; the entry
    // with an asterisk is left out and steps nothing.
    EXPECT_TRUE(Saw("status 4001 Install is copying files..."));
    EXPECT_TRUE(Saw("range 4"));
    EXPECT_TRUE(Saw("status 4002 Copying Corvex program"));
    EXPECT_TRUE(Saw("status 4002 Copying Help file"));
    // Three files, then the one group, which steps also when Program Manager
    // does not answer.
    EXPECT_EQ(Count("step "), 4);
    EXPECT_EQ(Count("disk "), 0);
    EXPECT_TRUE(Saw("status 4001 Building Program Manager Groups..."));
}

TEST_F(SetupRunTest, StartUpFailsWithoutTheSetupFile) {
    options_.places.directories = {fixture_.HostPath("c")};
    EXPECT_EQ(Run(), kExitFailed);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{
                              "busy", "idle", "startup failed: " + LoadText(kTextNoSetupFile)}));
}

TEST_F(SetupRunTest, StartUpFailsWhenItsDirectoryIsOnNoDrive) {
    // The setup file is found by its host path, but the disks' "." would
    // name a directory that no drive holds.
    dos::DosServices outside(fixture_.DriveMap(), "/");
    SetupRun run(ui_, outside, options_);
    EXPECT_EQ(run.Run(), kExitFailed);
    ASSERT_EQ(ui_.events.size(), 3u);
    EXPECT_TRUE(ui_.events[2].starts_with("startup failed: Install cannot read its disks"));
    EXPECT_FALSE(std::filesystem::exists(fixture_.HostPath("c/CORVEX")));
}

TEST_F(SetupRunTest, FindsTheSetupFileWhateverItsCase) {
    QFile::rename(fixture_.Path("a/DISK1/APPSETUP.INF"), fixture_.Path("a/DISK1/AppSetup.Inf"));
    EXPECT_EQ(Run(), kExitCompleted);
}

TEST_F(SetupRunTest, LeavingFromTheDirectoryDialogCopiesNothing) {
    ui_.directories = {[](InstallerState&) { return false; }};
    EXPECT_EQ(Run(), kExitUserLeft);
    EXPECT_EQ(ui_.events.back(), "directory");
    EXPECT_FALSE(QDir(fixture_.Path("c/CORVEX")).exists());
}

TEST_F(SetupRunTest, ADestinationOnADiskEndsTheRunBeforeAnythingIsCopied) {
    // The windows would have asked again; a way of choosing that cannot
    // still meets the check.
    ui_.directories = {[](InstallerState& s) {
        s.DestDir = "A:\\DISK1\\..\\DISK2\\SUB";
        return true;
    }};
    SetupRun run(ui_, dos_, options_);
    EXPECT_EQ(run.Run(), kExitFailed);
    EXPECT_EQ(ui_.events.back(),
              "startup failed: A:\\DISK1\\..\\DISK2\\SUB lies inside A:\\DISK1\\..\\DISK2, the "
              "directory of disk 2; Install cannot install onto a disk it installs from. Choose "
              "another directory.");
    EXPECT_FALSE(Saw("show"));
    EXPECT_FALSE(std::filesystem::exists(fixture_.HostPath("a/DISK2/SUB")));
    // The check the directory dialog had is the run's (it lives as long).
    ASSERT_TRUE(ui_.destinationCheck);
    EXPECT_NE(ui_.destinationCheck("A:\\DISK1"), "");
    EXPECT_EQ(ui_.destinationCheck("C:\\CORVEX"), "");
}

TEST_F(SetupRunTest, TooLittleSpaceAsksForTheDirectoryAgain) {
    auto dest = [](const char* dir) {
        return [dir](InstallerState& s) {
            s.DestDir = dir;
            return true;
        };
    };
    ui_.directories = {dest("\\APP"), dest("Q:\\APP"), dest("C:\\CORVEX")};
    EXPECT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(Count("directory"), 3);
    EXPECT_EQ(Count("alert 435"), 2);
    EXPECT_EQ(fixture_.Read("c/CORVEX/README.TXT"), testing::kReadmeBytes);
}

TEST_F(SetupRunTest, AnAlertNobodyAnswersEndsTheRun) {
    ui_.alertAnswered = false;
    ui_.directories = {[](InstallerState& s) {
        s.DestDir = "\\APP";
        return true;
    }};
    EXPECT_EQ(Run(), kExitFailed);
    EXPECT_EQ(ui_.events.back(), "alert 435");
}

TEST_F(SetupRunTest, ExitInACopyErrorFailsTheRun) {
    QFile::remove(fixture_.Path("a/DISK2/CORVEX.HL_"));
    ui_.directories = {[](InstallerState& s) {
        s.DestDir = "C:\\CORVEX";
        return true;
    }};
    EXPECT_EQ(Run(), kExitFailed);
    EXPECT_TRUE(Saw("disk 2 A:\\DISK1\\..\\DISK2"));
    EXPECT_TRUE(Saw("error File not found; unable to copy file\nA:\\DISK1\\..\\DISK2\\CORVEX.HLP"));
    EXPECT_EQ(Count("completed"), 0);
    EXPECT_EQ(Count("status 4001 Building"), 0);
}

TEST_F(SetupRunTest, IgnoringACopyErrorCompletes) {
    QFile::remove(fixture_.Path("a/DISK2/CORVEX.HL_"));
    ui_.errors = {kCopyErrorIgnore};
    EXPECT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(Count("step "), 4); // the ignored file steps the gauge too
}

TEST_F(SetupRunTest, LeavingWhileCopyingEndsWithoutAFurtherMessage) {
    int pumps = 0;
    ui_.pump = [&pumps] { return ++pumps < 3; };
    ui_.directories = {[](InstallerState& s) {
        s.DestDir = "C:\\CORVEX";
        return true;
    }};
    EXPECT_EQ(Run(), kExitUserLeft);
    EXPECT_EQ(Count("completed"), 0);
    EXPECT_EQ(Count("error"), 0);
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.EXE"), testing::kProgramBytes);
    EXPECT_EQ(fixture_.Read("c/CORVEX/README.TXT"), "<none>");
}

// The install record follows the run: what a completed run made, and what a
// run stopped by a copy error made up to there; a group Program Manager did
// not take is not in it.
TEST_F(SetupRunTest, TheInstallRecordListsWhatTheRunMade) {
    auto recorded = [this] {
        const std::optional<InstallRecord> record =
            ParseInstallRecord(fixture_.Read("c/CORVEX/INSTALL.LOG").toStdString(), nullptr);
        std::vector<std::string> lines;
        if (!record)
            return std::vector<std::string>{"<no record>"};
        for (const std::string& dir : record->directories)
            lines.push_back("dir " + dir);
        for (const RecordedFile& file : record->files)
            lines.push_back("file " + file.path + " " + std::to_string(file.size));
        for (const std::string& group : record->groups)
            lines.push_back("group " + group);
        return lines;
    };
    const std::string program = std::to_string(testing::kProgramBytes.size());
    const std::string readme = std::to_string(testing::kReadmeBytes.size());

    ASSERT_EQ(Run(), kExitCompleted);
    EXPECT_EQ(recorded(),
              (std::vector<std::string>{
                  "dir C:\\CORVEX",
                  "file C:\\CORVEX\\CORVEX.EXE " + program,
                  "file C:\\CORVEX\\README.TXT " + readme,
                  "file C:\\CORVEX\\CORVEX.HLP " + std::to_string(testing::kHelpBytes.size()),
              }));

    // On a machine where it was never installed.
    QDir(fixture_.Path("c/CORVEX")).removeRecursively();
    QDir(fixture_.Path("registry")).removeRecursively();
    QFile::remove(fixture_.Path("a/DISK2/CORVEX.HL_"));
    ASSERT_EQ(Run(), kExitFailed);
    EXPECT_EQ(recorded(), (std::vector<std::string>{
                              "dir C:\\CORVEX",
                              "file C:\\CORVEX\\CORVEX.EXE " + program,
                              "file C:\\CORVEX\\README.TXT " + readme,
                          }));
}

// A setup file (from a disk anyone may have made) that copies a file over the
// record: the record is never a copy target, so the file is a copy error
// naming it, and the record stays as the installer wrote it.
TEST_F(SetupRunTest, ADiskFileNamedAsTheRecordIsACopyErrorAndTheRecordStaysWhole) {
    const std::string planted = std::string(kInstallRecordSignature) +
                                "\nFILE 5 1993-03-10 12:00:00 00000000000000ab Z:\\TMP\\VICTIM\n";
    fixture_.Plain("a/DISK1/INSTALL.LOG", QByteArray::fromStdString(planted));
    const struct {
        const char* name;
        const char* entry;
    } cases[] = {
        {"by its name", "1:INSTALL.LOG"},
        {"in other letters", "1:install.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(fixture_.Path("c/CORVEX")).removeRecursively();
        QDir(fixture_.Path("registry")).removeRecursively();
        ui_.events.clear();
        QByteArray setup(testing::kFixtureSetupFile);
        setup.replace("1:README.TXT\r\n", QByteArray("1:README.TXT\r\n") + c.entry + "\r\n");
        fixture_.WriteSetupFile(setup);
        EXPECT_EQ(Run(), kExitFailed);
        EXPECT_TRUE(Saw("error Access denied; unable to copy file\nC:\\CORVEX\\INSTALL.LOG"));
        const std::string record = fixture_.Read("c/CORVEX/INSTALL.LOG").toStdString();
        EXPECT_EQ(record.find("VICTIM"), std::string::npos) << record;
        const std::optional<InstallRecord> parsed = ParseInstallRecord(record, nullptr);
        ASSERT_TRUE(parsed) << record;
        EXPECT_EQ(parsed->files.size(), 2u) << "the program and README.TXT";
    }
}

// A copy list may name any directory, a disk's too: a file written there
// would be copied over the disk's own (or beside it) and removed with the
// installation, so that the disk no longer installs. Such a target is a copy
// error naming it, and the disk stays as it was.
TEST_F(SetupRunTest, ACopyListOntoADiskOfTheRunIsACopyErrorAndTheDiskStaysWhole) {
    const struct {
        const char* list;
        const char* target;
    } cases[] = {
        {"#programfiles, 1:", "A:\\DISK1\\CORVEX.EXE"},
        {"#programfiles, A:\\DISK1", "A:\\DISK1\\CORVEX.EXE"},
        {"#programfiles, a:\\disk2\\..\\disk1\\.", "a:\\disk2\\..\\disk1\\.\\CORVEX.EXE"},
        {"#programfiles, 2:", "A:\\DISK1\\..\\DISK2\\CORVEX.EXE"},
    };
    const QByteArray program = fixture_.Read("a/DISK1/CORVEX.EXE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        QDir(fixture_.Path("c/CORVEX")).removeRecursively();
        QDir(fixture_.Path("registry")).removeRecursively();
        ui_.events.clear();
        QByteArray setup(testing::kFixtureSetupFile);
        setup.replace("#programfiles, 0:\r\n",
                      QByteArray("#programfiles, 0:\r\n") + c.list + "\r\n");
        fixture_.WriteSetupFile(setup);
        EXPECT_EQ(Run(), kExitFailed);
        EXPECT_TRUE(Saw(std::string("error Access denied; unable to copy file\n") + c.target))
            << ::testing::PrintToString(ui_.events);
        EXPECT_EQ(fixture_.Read("a/DISK1/CORVEX.EXE"), program);
        EXPECT_EQ(fixture_.Read("a/DISK2/CORVEX.EXE"), "<none>");
        const std::optional<InstallRecord> record =
            ParseInstallRecord(fixture_.Read("c/CORVEX/INSTALL.LOG").toStdString(), nullptr);
        ASSERT_TRUE(record);
        for (const RecordedFile& file : record->files)
            EXPECT_EQ(file.path.rfind("C:\\CORVEX\\", 0), 0u) << file.path;
    }
}

TEST_F(SetupRunTest, AnInstallLogThatIsNotOursStopsTheRunBeforeAnythingIsCopied) {
    QDir(fixture_.Path("c")).mkpath("CORVEX");
    fixture_.Plain("c/CORVEX/INSTALL.LOG", "my own notes\n");
    EXPECT_EQ(Run(), kExitFailed);
    EXPECT_TRUE(Saw("startup failed: C:\\CORVEX\\INSTALL.LOG is not an install record of this "
                    "program; Install leaves it alone and stops. Move it away, or choose another "
                    "directory."));
    EXPECT_EQ(fixture_.Read("c/CORVEX/INSTALL.LOG"), "my own notes\n");
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.EXE"), "<none>");
    EXPECT_EQ(Count("status 4001 Install is copying"), 0);
}

TEST_F(SetupRunTest, ARunWaitsForAnotherRunOfItsDestinationThenGivesUp) {
    bool busy = false;
    std::string why;
    const InstallRegistry registry(fixture_.HostPath("registry"));
    const std::optional<InstallLock> held =
        InstallLock::Take(registry, fixture_.HostPath("c/CORVEX"), {}, busy, why);
    ASSERT_TRUE(held) << why;
    options_.lockWait = std::chrono::milliseconds(100);
    EXPECT_EQ(Run(), kExitUserLeft);
    EXPECT_TRUE(Saw("startup failed: another installation or removal of C:\\CORVEX is under way; "
                    "nothing was installed, try again when it has ended"));
    EXPECT_EQ(fixture_.Read("c/CORVEX/INSTALL.LOG"), "<none>");
}

// Another installation makes the destination between the look and the
// mkdir: there it is, and it is not this run's to remove.
// A record that cannot take its next line (a full filesystem) ends the run
// before the file the line was for takes its place: every file on the disk
// is in the record, and the removal takes them all.
TEST_F(SetupRunTest, ARunWhoseRecordFillsUpLeavesAnInstallationTheRemovalTakesWhole) {
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // The signature, the destination's line and one file's line fit.
    limit.rlim_cur = kInstallRecordSignature.size() + 200;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int status = Run();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(status, kExitFailed);
    EXPECT_EQ(Count("error "), 1) << ::testing::PrintToString(ui_.events);
    const std::optional<InstallRecord> record =
        ParseInstallRecord(fixture_.Read("c/CORVEX/INSTALL.LOG").toStdString(), nullptr);
    ASSERT_TRUE(record);
    const QStringList onDisk = QDir(fixture_.Path("c/CORVEX")).entryList(QDir::Files);
    EXPECT_LT(record->files.size(), 3u) << "the run stopped before its last file";
    EXPECT_EQ(static_cast<std::size_t>(onDisk.size()), record->files.size() + 1)
        << onDisk.join(' ').toStdString();

    const UninstallResult removed = Uninstall(
        dos_, "C:\\CORVEX", [](const auto&, auto&) { return true; }, *options_.registry);
    ASSERT_TRUE(removed.ok) << removed.error;
    EXPECT_TRUE(removed.kept.empty()) << ::testing::PrintToString(removed.kept);
    EXPECT_FALSE(QDir(fixture_.Path("c/CORVEX")).exists());
}

TEST_F(SetupRunTest, ADirectoryMadeMeanwhileByAnotherRunIsThereAndNotRecordedAsMade) {
    class Racing final : public dos::DosServices {
      public:
        using dos::DosServices::DosServices;
        dos::DosError MakeDirectory(std::string_view dosPath) override {
            dos::DosServices::MakeDirectory(dosPath);
            return dos::DosServices::MakeDirectory(dosPath);
        }
    };
    Racing racing(fixture_.DriveMap(), fixture_.HostPath("a/DISK1"));
    QByteArray setup(testing::kFixtureSetupFile);
    setup.replace("#programfiles, 0:\r\n", "#programfiles, 0:\r\n1:README.TXT, 0:SUB\r\n");
    fixture_.WriteSetupFile(setup);
    SetupRun run(ui_, racing, options_);
    EXPECT_EQ(run.Run(), kExitCompleted);
    EXPECT_EQ(fixture_.Read("c/CORVEX/SUB/README.TXT"), testing::kReadmeBytes);
    const std::optional<InstallRecord> record =
        ParseInstallRecord(fixture_.Read("c/CORVEX/INSTALL.LOG").toStdString(), nullptr);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->directories.empty());
}

} // namespace
} // namespace corvex::install
