// SPDX-License-Identifier: MIT
// corvex-install as a process on the test distribution (two disk folders with
// compressed files, a setup file with a group), on temporary drives and a
// private session bus with our Program Manager: the unattended run (files,
// their dates and execute bits, the group, the message lines, exit statuses
// 0, 1 and 2), its command line, and one run through its windows.

#include "install/dialogs/setup_templates.h"
#include "install/dialogs/tests/scripted_user.h"
#include "install/program/installer_main.h"
#include "install/program/tests/program_run.h"
#include "install/setup/tests/setup_fixture.h"
#include "platform/dos/file_stamp.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace corvex::install {
namespace {

using testing::ProgramResult;
using testing::SetupFixture;

// Runs the built installer and Program Manager as child processes on the fixture's drives and
// judges them by exit status, output lines and the files left behind. A test first arranges the
// drives or the setup file, then starts a program with the environment from Env and looks at the
// ProgramResult. Runs within one test share the same drives, so their order matters: a removal or
// a check works on what an earlier run installed. Two tests go another way: one calls
// DisplayAvailable in the test process itself, the other calls InstallerMain in a forked child so
// that a scripted user can answer its dialogs.
std::string Installer() {
    return std::getenv("CORVEX_INSTALL_BIN");
}
// PROGMAN_BIN must be set, since a std::string cannot be made from the null pointer getenv gives
// otherwise. The windowed test also puts this program's folder on PATH.
std::string Progman() {
    return std::getenv("PROGMAN_BIN");
}

// As users start it, from its disk's folder.
constexpr const char* kDiskName = "./install";

// GoogleTest makes a new object of this class for each test, so an installation made in one test
// is not there in the next. The helpers share one environment, so that the installer and Program
// Manager see the same drives and data.
class ProgramTest : public ::testing::Test {
  protected:
    // The data and runtime folders have to exist before a child is pointed at them by Env.
    ProgramTest() {
        QDir().mkpath(fixture_.Path("data"));
        QDir().mkpath(fixture_.Path("run"));
        // The XDG rules want the runtime directory open to its owner alone (mode 0700); programs
        // may refuse to use one with wider permissions.
        QFile::setPermissions(fixture_.Path("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The display variables are taken out so that the desktop the tests run on has no say:
    // DisplayAvailable is then false, the unattended run starts no screen probe, and a run with
    // windows refuses at once. The rest, such as the session bus address and PATH, is passed on
    // from the test process.
    std::vector<std::string> Env() const {
        return testing::Environment(
            {
                {"CORVEX_DRIVES", fixture_.Drives()},
                {"XDG_DATA_HOME", fixture_.Path("data").toStdString()},
                {"XDG_CONFIG_HOME", fixture_.Path("config").toStdString()},
                {"XDG_RUNTIME_DIR", fixture_.Path("run").toStdString()},
            },
            {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    }
    // Starts in DISK1, where the setup file lies, under the name "./install". The messages
    // therefore begin with "install: ", the prefix ProgramResult::Lines looks for by default.
    ProgramResult Install(const std::vector<std::string>& args, bool fillErrorPipe = false,
                          const std::function<void(pid_t)>& whileRunning = {}) {
        return testing::RunProgram(Installer(), args, Env(), fixture_.Path("a/DISK1").toStdString(),
                                   fillErrorPipe, whileRunning, kDiskName);
    }
    // What Program Manager lists of the groups.
    std::string Groups() {
        // Only standard output is handed on; the tests take an empty string to mean that there is
        // no group.
        return testing::RunProgram(Progman(), {"--list"}, Env(), fixture_.Root().toStdString()).out;
    }
    // Looks at the owner's execute bit only; a file that is not there counts as not executable.
    bool Executable(const QString& rel) const {
        struct stat st {};
        return ::stat(fixture_.Path(rel).toLocal8Bit().constData(), &st) == 0 &&
               (st.st_mode & S_IXUSR) != 0;
    }

    SetupFixture fixture_;
};

// The last line of an unattended run that completed. The windowed run says the same sentence in a
// message box, with "Install: " before it.
const std::string kCompletedLine = "install: The Installation has completed successfully";

TEST_F(ProgramTest, UnattendedInstallsTheFilesAndTheGroup) {
    // No --dest, so the files go to the directory the setup file proposes, C:\CORVEX.
    const ProgramResult r = Install({"--unattended"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The whole list is compared, so an added, lost or reordered message fails the test. With four
    // entries counted, the files read 1/4 = 25%, 2/4 = 50% and, past the skipped entry, 4/4 =
    // 100%.
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{
                             // The entry passed over (1:*.BAK) counts too,
                             // so that the last file reads 100%.
                             "install: [ 25%] Copying CORVEX.EXE",
                             "install: [ 50%] Copying README.TXT",
                             "install: [100%] Copying CORVEX.HLP",
                             "install: [100%] Group Corvex",
                             kCompletedLine,
                         }));
    // Progress and messages go to standard error, which the unattended run's user interface is
    // given to write on.
    EXPECT_EQ(r.out, "");
    // The files lie compressed on the disks (CORVEX.HLP as CORVEX.HL_), so equal bytes under the
    // full names show that they were expanded and renamed.
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.EXE"), testing::kProgramBytes);
    EXPECT_EQ(fixture_.Read("c/CORVEX/README.TXT"), testing::kReadmeBytes);
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.HLP"), testing::kHelpBytes);
    // Installed files carry the dates of the files on the disks, and the
    // program stays runnable.
    for (const char* file : {"c/CORVEX/CORVEX.EXE", "c/CORVEX/README.TXT", "c/CORVEX/CORVEX.HLP"}) {
        // The value counts only when the read succeeded, hence Ok is tested first.
        const dos::DosResult<dos::FileStamp> stamp = dos::ReadFileStamp(fixture_.HostPath(file));
        EXPECT_TRUE(stamp.Ok() && stamp.value == testing::kDiskStamp) << file;
    }
    // Both directions are checked: an installer that made each file executable would pass the
    // first line and fail the second.
    EXPECT_TRUE(Executable("c/CORVEX/CORVEX.EXE"));
    EXPECT_FALSE(Executable("c/CORVEX/README.TXT"));
    // Compared whole: a tab parts an item's title from its command, and the items stand in the
    // order shown.
    EXPECT_EQ(Groups(), "Corvex  [active]\n"
                        "    Corvex Calculator\tC:\\CORVEX\\CORVEX.EXE\n"
                        "    Read Me\tC:\\CORVEX\\README.TXT\n");
}

TEST_F(ProgramTest, UnattendedWithoutProgramManagerSaysSoAndCompletes) {
    // No session bus to reach Program Manager on: the files are installed
    // and the run completes, with a line for the group it could not make.
    std::vector<std::string> env = Env();
    // Environment copied the test's own bus address. It has to go before the new one is added,
    // because with two entries of one name it is up to the reader which one counts.
    std::erase_if(env,
                  [](const std::string& e) { return e.starts_with("DBUS_SESSION_BUS_ADDRESS="); });
    // Nothing creates this socket path, so a connection to it fails.
    env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + fixture_.Path("no-bus").toStdString());
    const ProgramResult r =
        testing::RunProgram(Installer(), {"--unattended"}, env,
                            fixture_.Path("a/DISK1").toStdString(), false, {}, kDiskName);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = r.Lines();
    // An assertion that ends the test, because end()[-2] below needs at least two lines.
    ASSERT_GE(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines.end()[-2], "install: Group Corvex not made: Program Manager did not answer");
    EXPECT_EQ(lines.back(), kCompletedLine);
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.EXE"), testing::kProgramBytes);
}

TEST_F(ProgramTest, UnattendedChoicesFromTheCommandLine) {
    // Upper case, because the destination typed as c:\apps\calc below is expected to land in
    // C:\APPS\CALC.
    QDir().mkpath(fixture_.Path("c/APPS/CALC"));
    fixture_.Plain("c/APPS/CALC/README.TXT", "newer\n");
    // The date is one above the disk file's and the time is 0, so the installed file is the newer
    // one by its date alone.
    ASSERT_EQ(dos::WriteFileStamp(fixture_.HostPath("c/APPS/CALC/README.TXT"),
                                  {testing::kDiskStamp.date + 1, 0}),
              dos::DosError::None);
    // Gives the value in the --dest=DIR form; the other tests pass it as an argument of its own.
    const ProgramResult r = Install({"--unattended", "--dest=c:\\apps\\calc", "--keep-newer"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fixture_.Read("c/APPS/CALC/README.TXT"), "newer\n");
    EXPECT_EQ(fixture_.Read("c/APPS/CALC/CORVEX.EXE"), testing::kProgramBytes);
    // A skipped file still moves the count on: README.TXT stands at 50%, as it does when it is
    // copied. The message names the older file on the disk, not the newer one that was kept.
    EXPECT_EQ(r.Lines()[2], "install: [ 50%] Skipping older A:\\DISK1\\README.TXT");
    // The group's items follow the chosen destination instead of the setup file's proposal.
    EXPECT_NE(Groups().find("C:\\APPS\\CALC\\CORVEX.EXE"), std::string::npos);
}

TEST_F(ProgramTest, AMissingDiskIsLookedForWhereTheCommandLineSays) {
    QDir().mkpath(fixture_.Path("a/ELSEWHERE"));
    // Moves the compressed file off disk 2; the setup file goes on naming DISK2 as its place.
    QFile::rename(fixture_.Path("a/DISK2/CORVEX.HL_"), fixture_.Path("a/ELSEWHERE/CORVEX.HL_"));

    // Without a directory for disk 2 the file is missing, and the run ends.
    ProgramResult r = Install({"--unattended"});
    EXPECT_EQ(r.status, 2);
    // The message gives the expanded name, CORVEX.HLP, at the place the setup file leads to: from
    // DISK1 up and into DISK2.
    EXPECT_EQ(r.Lines().back(),
              "install: File not found; unable to copy file A:\\DISK1\\..\\DISK2\\CORVEX.HLP");
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.HLP"), "<none>");
    // The group is made after the copying, so a run that fails on a file leaves none.
    EXPECT_EQ(Groups(), "");

    // A directory of this system on drive A, or a DOS path, finds it.
    for (const std::string& dir :
         {fixture_.Path("a/ELSEWHERE").toStdString(), std::string("A:\\ELSEWHERE")}) {
        // The option reads ID=DIRECTORY. DiskDirectoryOption turns either spelling into a
        // directory on one of the drives, and the run is refused when no drive holds it.
        r = Install({"--unattended", "--disk", "2=" + dir});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.Lines().back(), kCompletedLine);
        EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.HLP"), testing::kHelpBytes);
        // Removed so that the next round cannot pass on the file this one installed.
        QFile::remove(fixture_.Path("c/CORVEX/CORVEX.HLP"));
    }
    // Given, but not there either: reported missing, not asked for again.
    r = Install({"--unattended", "--disk", "2=A:\\DISK1"});
    // The directory exists on drive A but does not hold CORVEX.HL_, so the option itself is
    // accepted and only the copying fails. The message still names the setup file's place for disk
    // 2, not the directory given.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.Lines().back(),
              "install: File not found; unable to copy file A:\\DISK1\\..\\DISK2\\CORVEX.HLP");
}

TEST_F(ProgramTest, ADirectoryGivenForADiskServesThatDiskAlone) {
    // Disk 3's file is copied first, from the directory given for it; disk
    // 1's files after it are still found where the run started.
    QByteArray setup = testing::kFixtureSetupFile;
    // The new entry goes to the head of the section so that disk 3 is used before disk 1. The
    // search text must match the fixture's setup file with its CR LF ends: QByteArray::replace
    // changes nothing, and says nothing, when it finds no match.
    setup.replace("[app.copy.appstuff]\r\n", "[app.copy.appstuff]\r\n3:EXTRA.TXT, 0:\r\n");
    // The test makes no DISK3 folder, so EXTRA.TXT can come only from the directory given with
    // --disk.
    setup.replace("[disks]\r\n", "[disks]\r\n3 = .\\DISK3, \"Extras\"\r\n");
    fixture_.WriteSetupFile(setup);
    QDir().mkpath(fixture_.Path("a/EXTRA3"));
    fixture_.Plain("a/EXTRA3/EXTRA.TXT", "extra\n");
    const ProgramResult r = Install({"--unattended", "--disk", "3=A:\\EXTRA3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Lines().back(), kCompletedLine);
    EXPECT_EQ(fixture_.Read("c/CORVEX/EXTRA.TXT"), "extra\n");
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.EXE"), testing::kProgramBytes);
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.HLP"), testing::kHelpBytes);
}

TEST_F(ProgramTest, NothingIsInstalledOnInsideOrAroundADisk) {
    QDir().mkpath(fixture_.Path("a/ELSEWHERE"));
    // Every file and folder of drive A, with its size.
    auto listing = [this] {
        QStringList all;
        QDirIterator it(fixture_.Path("a"), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            all << it.filePath() + " " + QString::number(it.fileInfo().size());
        }
        // QDirIterator promises no order, so the list is sorted to make two listings comparable.
        all.sort();
        return all;
    };
    // Taken after ELSEWHERE was made, so that the folder does not show up as a change.
    const QStringList before = listing();
    // The second argument of each case is the destination, which labels a failure below. The cases
    // cover a destination equal to a disk's directory, inside one, and around one. The last moves
    // disk 2 with --disk, so the check has to go by the directory given and not by the setup
    // file's.
    struct Case {
        std::vector<std::string> args;
        std::string said;
    } const cases[] = {
        {{"--dest", "A:\\DISK1"}, "A:\\DISK1 is the directory of disk 1"},
        {{"--dest", "a:\\disk1\\sub"},
         "A:\\DISK1\\SUB lies inside A:\\DISK1, the directory of disk 1"},
        {{"--dest", "A:\\DISK2"}, "A:\\DISK2 is the directory of disk 2"},
        {{"--dest", "A:\\"}, "A:\\ contains A:\\DISK1, the directory of disk 1"},
        {{"--dest", "A:\\ELSEWHERE", "--disk", "2=A:\\ELSEWHERE"},
         "A:\\ELSEWHERE is the directory of disk 2"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--unattended"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramResult r = Install(args);
        EXPECT_EQ(r.status, 2) << c.args[1];
        EXPECT_EQ(r.Lines(), std::vector<std::string>{
                                 "install: " + c.said +
                                 "; Install cannot install onto a disk it installs from. Choose "
                                 "another directory."});
    }
    // Names and sizes on drive A are as before: the refusal came before anything was written
    // there.
    EXPECT_EQ(listing(), before);
    EXPECT_FALSE(QDir(fixture_.Path("c/CORVEX")).exists());
}

TEST_F(ProgramTest, TooLittleSpaceEndsTheRunWithNothingCopied) {
    // The destination names no drive. In DOS terms that is the current drive, here the one the
    // program is started from, and not C.
    const ProgramResult r = Install({"--unattended", "--dest", "\\CORVEX"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{
                             "install: Insufficent disk space on specified destination drive."}));
    // Nor was drive C used in its place.
    EXPECT_FALSE(QDir(fixture_.Path("c/CORVEX")).exists());
}

TEST_F(ProgramTest, WithoutTheSetupFileNothingStarts) {
    QFile::remove(fixture_.Path("a/DISK1/APPSETUP.INF"));
    const ProgramResult r = Install({"--unattended"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{
                             "install: Cannot find the APPSETUP.INF file necessary to run "
                             "Install; check to ensure that the file is on the default path."}));
}

TEST_F(ProgramTest, AnInterruptLeavesAtTheNextFile) {
    // The pipe is full before the program starts, so it waits in its first
    // progress line until the test has sent the signal and reads the pipe.
    bool blocked = false;
    // RunProgram calls the lambda after starting the child and before reading the pipes, so the
    // child is still held in its write when the signal goes out. The child is not yet waited for
    // either, so its process number cannot have passed to another process.
    const ProgramResult r = Install({"--unattended"}, true, [&blocked](pid_t pid) {
        // Looks up to 3000 times, 10 ms apart, so about 30 seconds at most. The signal is sent
        // even when this gives false, and the test is then skipped.
        blocked = testing::WaitUntilWritingToStandardError(pid);
        kill(pid, SIGINT);
    });
    if (!blocked)
        GTEST_SKIP() << "cannot see where the program waits (/proc/PID/syscall)";
    // The program caught the signal and left by itself; a run killed by SIGINT would show the
    // signal here and status -1.
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 1) << r.err;
    // The signal came while the first file was announced: the copying stops
    // before it, with no further message and no group.
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{"install: [ 25%] Copying CORVEX.EXE"}));
    EXPECT_EQ(fixture_.Read("c/CORVEX/CORVEX.EXE"), "<none>");
    EXPECT_EQ(Groups(), "");
}

TEST_F(ProgramTest, CommandLineMistakesDoNothing) {
    // In order: an unknown option, --dest without --unattended, --disk without a directory, a
    // directory that is on none of the drives, and a destination of 65 characters.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--dest", "C:\\X"},
        {"--unattended", "--disk", "2"},
        {"--unattended", "--disk", "2=/nowhere/on/any/drive"},
        {"--unattended", "--dest", std::string(65, 'X')},
    };
    for (const auto& args : cases) {
        const ProgramResult r = Install(args);
        EXPECT_EQ(r.status, 2) << args[0];
        // Exactly one line of explanation for each mistake, and standard output stays free for
        // scripts.
        ASSERT_EQ(r.Lines().size(), 1u) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(QDir(fixture_.Path("c/CORVEX")).exists());
    EXPECT_FALSE(QDir(fixture_.Path("c/WINDOWS")).exists());
}

TEST_F(ProgramTest, RemovalTellsWhatItRemovedAndFailsWhenThatCannotBeWritten) {
    ASSERT_EQ(Install({"--unattended"}).status, 0);
    // With sh -c, the argument after the script becomes $0, here the installer's path, which
    // spares quoting it. exec puts the installer in the shell's place, so the status and the
    // streams are its own.
    const std::string removal = "exec \"$0\" --uninstall 'C:\\CORVEX'";
    // Writing to /dev/full fails with "no space left on device". The output is buffered, so
    // InstallerMain may learn of the failure only when it flushes after the removal.
    ProgramResult r = testing::RunProgram("/bin/sh", {"-c", removal + " > /dev/full", Installer()},
                                          Env(), fixture_.Path("a/DISK1").toStdString());
    EXPECT_EQ(r.status, 1);
    // Started by its path in the build, it is corvex-install.
    EXPECT_EQ(r.Lines("corvex-install: "),
              (std::vector<std::string>{"corvex-install: write error: No space left on device"}));
    // The removal itself was done; a second one finds nothing to remove.
    EXPECT_FALSE(QDir(fixture_.Path("c/CORVEX")).exists());
    EXPECT_EQ(Groups(), "");
    r = Install({"--uninstall", "C:\\CORVEX"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
}

TEST_F(ProgramTest, AdministratorsListAndVerifyInstallations) {
    ProgramResult r = Install({"--list"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Having nothing installed is no error: the list is empty and the status 0.
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(Install({"--unattended"}).status, 0);
    r = Install({"--list"});
    EXPECT_EQ(r.status, 0) << r.err;
    // MatchesRegex has to match the whole output, so there is exactly one line: directory, title
    // and a UTC time, parted by tabs. The time differs from run to run, hence a pattern.
    EXPECT_THAT(r.out, ::testing::MatchesRegex("C:\\\\CORVEX\tCorvex Calculator\t[-0-9T:]+Z\n"));

    EXPECT_EQ(Install({"--verify", "C:\\CORVEX"}).status, 0);
    QFile::remove(fixture_.Path("c/CORVEX/README.TXT"));
    // The installation is named here by its directory on this system; the report still gives the
    // DOS path.
    r = Install({"--verify", fixture_.Path("c/CORVEX").toStdString()});
    // Status 1 means the installation was checked and differs; status 2, below, means there was no
    // such installation to check.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "missing C:\\CORVEX\\README.TXT\n");
    r = Install({"--verify", "C:\\ELSEWHERE"});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, ::testing::HasSubstr("C:\\ELSEWHERE is no registered installation"));
}

// A second installation inside the first one's directory, with a group of
// the same name: removing the first keeps that directory and the group,
// says why on standard error, and succeeds.
TEST_F(ProgramTest, RemovalKeepsWhatAnotherInstallationUses) {
    ASSERT_EQ(Install({"--unattended"}).status, 0);
    // The directory lies inside the first installation's and the group name comes from the same
    // setup file, so the two overlap in both respects.
    ASSERT_EQ(Install({"--unattended", "--dest", "C:\\CORVEX\\SECOND"}).status, 0);
    ProgramResult r = Install({"--uninstall", "C:\\CORVEX"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Lines(),
              (std::vector<std::string>{"install: Kept group Corvex: another installation uses it",
                                        "install: Kept C:\\CORVEX: another installation uses it"}));
    EXPECT_THAT(Groups(), ::testing::HasSubstr("C:\\CORVEX\\SECOND\\CORVEX.EXE"));
    // What is kept is the shared directory, not the first installation's own files in it.
    EXPECT_FALSE(QFile::exists(fixture_.Path("c/CORVEX/CORVEX.EXE")));
    // The second installation must come through the removal of its neighbour with each file in
    // place.
    r = Install({"--verify", "C:\\CORVEX\\SECOND"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(ProgramTest, ADestinationWithDotsIsRemovedByTheSameName) {
    // Resolves to C:\CORVEX, although the test makes no APPS folder. The removal has to resolve it
    // the same way to find what the installation registered.
    const std::string dest = "C:\\APPS\\..\\CORVEX";
    ASSERT_EQ(Install({"--unattended", "--dest", dest}).status, 0);
    const ProgramResult r = Install({"--uninstall", dest});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(QDir(fixture_.Path("c/CORVEX")).exists());
}

TEST_F(ProgramTest, HelpVersionAndNoDisplay) {
    ProgramResult r = Install({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--unattended"), std::string::npos);
    r = Install({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("corvex-install ", 0), 0u) << r.out;
    // No display, or one that is named but does not answer (here a socket
    // path where no server listens): said so, naming the way without
    // windows, instead of a failure inside the toolkit.
    const std::string deadDisplay = fixture_.Path("no-server").toStdString() + ":0";
    for (const std::string& display : {std::string(), deadDisplay}) {
        std::vector<std::string> env = Env();
        if (!display.empty())
            env.push_back("DISPLAY=" + display);
        r = testing::RunProgram(Installer(), {}, env, fixture_.Path("a/DISK1").toStdString(), false,
                                {}, kDiskName);
        const std::string shown = display.empty() ? "(unset)" : display;
        EXPECT_EQ(r.signal, 0) << shown;
        EXPECT_EQ(r.status, 2) << shown;
        // One line and no more: the toolkit's own messages about the display must not appear
        // beside it.
        ASSERT_EQ(r.Lines().size(), 1u) << shown << ": " << r.err;
        EXPECT_NE(r.Lines()[0].find("no display"), std::string::npos);
        EXPECT_NE(r.Lines()[0].find("--unattended"), std::string::npos);
    }
    EXPECT_FALSE(QDir(fixture_.Path("c/CORVEX")).exists());
}

// The help names the program as it was started, and reads on an 80-column
// terminal under each of its names, in each language it is written in.
TEST_F(ProgramTest, ItsHelpFitsEightyColumnsUnderEachName) {
    const auto columns = [](const std::string& line) {
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx, so
        // masking with 0xc0 gives 0x80 and they are left out. A "ü", bytes C3 BC, counts as one
        // column.
        return std::count_if(line.begin(), line.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; });
    };
    const struct {
        const char* setting;
        const char* usage;
    } languages[] = {{"LANG=C", "Usage: "}, {"LANG=de_DE.UTF-8", "Aufruf: "}};
    for (const char* started : {"./install", "install", "corvex-install"}) {
        for (const auto& language : languages) {
            SCOPED_TRACE(std::string(started) + " " + language.setting);
            std::vector<std::string> env = Env();
            // LC_ALL, the other LC_ variables and LANGUAGE take precedence over LANG, so one left
            // from the test's environment could override the language set here.
            std::erase_if(env, [](const std::string& e) {
                return e.starts_with("LANG=") || e.starts_with("LC_") || e.starts_with("LANGUAGE=");
            });
            env.push_back(language.setting);
            const ProgramResult r =
                testing::RunProgram(Installer(), {"--help"}, env,
                                    fixture_.Path("a/DISK1").toStdString(), false, {}, started);
            ASSERT_EQ(r.status, 0) << r.err;
            // The program drops the folder from its name, so "./install" is expected as "install".
            const std::string name = std::filesystem::path(started).filename();
            EXPECT_EQ(r.out.rfind(language.usage + name + "\n", 0), 0u) << r.out;
            EXPECT_NE(r.out.find(" " + name + " --unattended [--dest DIR]"), std::string::npos)
                << r.out;
            std::istringstream lines(r.out);
            // At most 79, which keeps the last column of an 80-column terminal free.
            for (std::string line; std::getline(lines, line);)
                EXPECT_LE(columns(line), 79) << line;
        }
    }
}

TEST_F(ProgramTest, ItNamesItselfAsItWasStarted) {
    // Without the setup file an unattended run gets as far as one message and installs nothing, so
    // the cases do not disturb each other.
    QFile::remove(fixture_.Path("a/DISK1/APPSETUP.INF"));
    // The name as started and the name expected in the messages: the last part of the path, or
    // "corvex-install" when the name is empty. The same binary runs each time; only argv[0]
    // changes.
    const std::pair<const char*, std::string> cases[] = {
        {"./install", "install"},
        {"install", "install"},
        {"corvex-install", "corvex-install"},
        {"/opt/corvex/bin/corvex-install", "corvex-install"},
        {"", "corvex-install"},
    };
    for (const auto& [started, name] : cases) {
        SCOPED_TRACE(started);
        // The copy in the capture list is needed because started is a structured binding, which
        // C++17 does not let a lambda capture by default.
        auto run = [&, started = started](const std::vector<std::string>& args) {
            return testing::RunProgram(Installer(), args, Env(),
                                       fixture_.Path("a/DISK1").toStdString(), false, {}, started);
        };
        ProgramResult r = run({"--bogus"});
        EXPECT_EQ(r.err,
                  name + ": unknown option '--bogus' (" + name + " --help lists the options)\n");
        r = run({"--help"});
        EXPECT_EQ(r.out.rfind("Usage: " + name + "\n       " + name + " --unattended", 0), 0u)
            << r.out;
        // The full name appears in the help exactly when the program was started by it, which
        // catches a name written into the text.
        EXPECT_EQ(r.out.find("corvex-install") != std::string::npos, name == "corvex-install");
        r = run({"--unattended"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.Lines(name + ": "),
                  (std::vector<std::string>{name + ": Cannot find the APPSETUP.INF file necessary "
                                                   "to run Install; check to ensure that the file "
                                                   "is on the default path."}));
        // Without options the windowed run is chosen, and as Env names no display it refuses
        // before any window.
        r = run({});
        EXPECT_NE(r.err.find(name + ": no display"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("; " + name + " --unattended installs"), std::string::npos) << r.err;
        // The removal and the administrators' commands too.
        r = run({"--uninstall", "C:\\NOWHERE"});
        EXPECT_EQ(r.status, 1);
        ASSERT_FALSE(r.Lines("").empty()) << r.err;
        // An empty prefix matches all lines, so equal lists mean that each line starts with the
        // name. The assertion before it keeps two empty lists from passing as equal.
        EXPECT_EQ(r.Lines(name + ": "), r.Lines("")) << r.err;
        r = run({"--verify", "C:\\NOWHERE"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, name + ": C:\\NOWHERE is no registered installation\n");
        // A path of this system that lies on no drive gets its own message, apart from a DOS path
        // where nothing is registered.
        r = run({"--verify", "/nowhere/on/any/drive"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err,
                  name + ": /nowhere/on/any/drive is on none of the drives (see CORVEX_DRIVES)\n");
        // The version names the program by its own name.
        r = run({"--version"});
        EXPECT_EQ(r.out.rfind("corvex-install (Corvex) ", 0), 0u) << r.out;
    }
}

TEST(DisplayAvailable, ByTheDisplayThePlatformNeeds) {
    // A null pointer stands for a variable that is not set.
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        bool available;
    };
    // ":987654" is looked up as the socket /tmp/.X11-unix/X987654, while "far.example:0" has a
    // host and is taken as reachable without a look. The xcb and wayland rows name only the other
    // kind of display, which must not count.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},
        {nullptr, ":987654", nullptr, false}, // no such local display
        {nullptr, "far.example:0", nullptr, true},
        {nullptr, nullptr, "wayland-0", true},
        {"xcb", nullptr, "wayland-0", false},
        {"wayland", ":0", nullptr, false},
        {"offscreen", nullptr, nullptr, true},
    };
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the restoring at the end relies on that difference.
    const QByteArray saved[] = {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"),
                                qgetenv("WAYLAND_DISPLAY")};
    // The same order as in saved above and values below, since one index runs through all three.
    const char* names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    for (const Case& c : cases) {
        const char* values[] = {c.platform, c.display, c.wayland};
        for (int i = 0; i < 3; ++i)
            values[i] ? qputenv(names[i], values[i]) : qunsetenv(names[i]);
        // EXPECT rather than ASSERT: a failed case must not leave the test before the variables
        // are restored.
        EXPECT_EQ(DisplayAvailable(), c.available)
            << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-") << " "
            << (c.wayland ? c.wayland : "-");
    }
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}

// The program through its windows, in a child process on the offscreen
// display, with a scripted user in the child.
TEST_F(ProgramTest, ThroughItsWindows) {
    const std::vector<std::string> env = Env();
    // The child has to leave through _exit on each path; otherwise it would return into
    // GoogleTest, run the remaining tests a second time and destroy the fixture the parent still
    // uses.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        clearenv();
        // putenv keeps the pointer it is given instead of copying the text, so each entry gets a
        // strdup copy that lives as long as the child.
        for (const std::string& e : env)
            putenv(strdup(e.c_str()));
        // For offscreen, DisplayAvailable answers true without looking for a display, so the
        // windowed run goes ahead.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Program Manager is started from PATH.
        const std::string path =
            QFileInfo(QString::fromStdString(Progman())).absolutePath().toStdString() + ":" +
            (getenv("PATH") ? getenv("PATH") : "");
        setenv("PATH", path.c_str(), 1);
        // 90 here and 91 below tell the two failures of the child itself apart from the
        // installer's own statuses in the parent's check.
        if (chdir(fixture_.Path("a/DISK1").toLocal8Bit().constData()) != 0)
            _exit(90);
        // The answers are queued by dialog name before InstallerMain runs, because that call
        // returns only when the whole installation is over.
        testing::ScriptedUser user;
        user.dialogs["401"].push_back(
            [](window::Dialog& d) { testing::Click(d, kIdInfoContinue); });
        user.dialogs["11"].push_back([](window::Dialog& d) {
            // Typed in lower case; the files are looked for in c/WIN below.
            testing::Type(d, kIdDestination, "c:\\win");
            testing::Click(d, kIdContinue);
        });
        char name[] = "corvex-install";
        // No options, so the windowed run is chosen. As in a real main, the list ends with a null
        // pointer and the name is a writable array.
        char* argv[] = {name, nullptr};
        const int status = InstallerMain(1, argv);
        // The script ran as written: the two dialogs, then the completion.
        const bool scripted =
            user.runs == std::vector<std::string>{"401", "11"} &&
            user.boxes ==
                std::vector<std::string>{"Install: The Installation has completed successfully"};
        // The installer's status is passed on only when the dialogs and the message box came as
        // expected, so a 0 in the parent stands for both.
        _exit(scripted ? status : 91);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WEXITSTATUS means something only for a child that exited, hence an assertion that stops here
    // for one ended by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fixture_.Read("c/WIN/CORVEX.EXE"), testing::kProgramBytes);
    EXPECT_EQ(fixture_.Read("c/WIN/CORVEX.HLP"), testing::kHelpBytes);
    EXPECT_TRUE(Executable("c/WIN/CORVEX.EXE"));
    EXPECT_NE(Groups().find("Corvex Calculator\tC:\\WIN\\CORVEX.EXE"), std::string::npos);
}

} // namespace
} // namespace corvex::install
