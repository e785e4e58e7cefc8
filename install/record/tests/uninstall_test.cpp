// SPDX-License-Identifier: MIT
#include "install/record/installation_commands.h"
#include "install/record/tests/record_fixture.h"
#include "install/record/uninstall.h"
#include "platform/file/file_writer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace corvex::install::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Records every group it is asked to remove; answers as told.
struct FakeProgman {
    // While this is false the remover answers false and records nothing, which stands for a
    // Program Manager that cannot be reached.
    bool reachable = true;
    // Grows over every call made through one fake, so a test that uninstalls twice sees the groups
    // of both runs here.
    std::vector<std::string> removed;

    // The returned function holds a pointer to this fake, so the fake must outlive it and must not
    // be moved meanwhile. The second argument is ignored, so no messages come back from it.
    GroupRemover remover() {
        return [this](const std::vector<std::string>& groups, std::vector<std::string>&) {
            // Refuses before recording, so that removed names just the groups whose removal was
            // answered with true.
            if (!reachable)
                return false;
            removed.insert(removed.end(), groups.begin(), groups.end());
            return true;
        };
    }
};

// The tests install with a real InstallRecordWriter, disturb the drive or the records, then run
// Uninstall and compare what it reports with what is left on the disk. Paths are given in DOS
// form, and Host turns them into real paths under root(). The registry lies outside root(), so its
// files do not show in Left().
class UninstallTest : public TempDrive {
  protected:
    // Installs as the setup program would: C:\CORVEX made, two files in it,
    // a sub-directory with one file, and a group.
    void InstallCorvex() {
        // The writer is local, so it is gone before the calling test disturbs or uninstalls
        // anything. The six entries made below, in this order, fix the line numbers and the
        // removal order that tests expect.
        InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
        fs::create_directories(Host("C:\\CORVEX"));
        // A failed ASSERT in a helper leaves the helper and not the test that called it, so the
        // test runs on with a partial installation.
        ASSERT_TRUE(writer.DirectoryMade("C:\\CORVEX"));
        Add(writer, "C:\\CORVEX\\CORVEX.EXE", "program");
        Add(writer, "C:\\CORVEX\\README.TXT", "read me");
        fs::create_directories(Host("C:\\CORVEX\\HELP"));
        ASSERT_TRUE(writer.DirectoryMade("C:\\CORVEX\\HELP"));
        Add(writer, "C:\\CORVEX\\HELP\\CORVEX.HLP", "help");
        ASSERT_TRUE(writer.GroupMade("Corvex"));
    }

    // The file is put on the disk first, because FileWritten is handed its host path along with
    // the DOS name.
    void Add(InstallRecordWriter& writer, std::string_view dosPath, std::string_view text) {
        Write(dosPath, text);
        ASSERT_TRUE(writer.FileWritten(dosPath, Host(dosPath))) << writer.Error();
    }

    // Every path under the drive, relative, sorted.
    std::vector<std::string> Left() const {
        // The iterator lists a symbolic link to a directory but does not descend into it, so a
        // link shows as one entry and what it leads to is left out.
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(root()))
            paths.push_back(fs::relative(entry.path(), root()).string());
        // Directory iteration has no set order; sorting lets tests compare with ElementsAre or
        // with an earlier snapshot.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // GoogleTest builds a new fixture for each test, so this starts empty there, but the cases of
    // a table inside one test share it.
    FakeProgman progman;
};

TEST_F(UninstallTest, RemovesEverythingTheRecordNamesAndTheRecordLast) {
    InstallCorvex();
    // No record names this file, so both it and its directory have to survive.
    Write("C:\\KEEP\\OTHER.TXT", "not ours");
    const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.kept, IsEmpty());
    EXPECT_THAT(progman.removed, ElementsAre("Corvex"));
    // The order is part of the contract: files as recorded, then the group, then directories once
    // they are empty. C:\CORVEX comes last because it holds INSTALL.LOG, which is itself kept
    // until everything else is done.
    EXPECT_THAT(result.removed,
                ElementsAre("C:\\CORVEX\\CORVEX.EXE", "C:\\CORVEX\\README.TXT",
                            "C:\\CORVEX\\HELP\\CORVEX.HLP", "group Corvex", "C:\\CORVEX\\HELP",
                            "C:\\CORVEX\\INSTALL.LOG", "C:\\CORVEX"));
    EXPECT_THAT(Left(), ElementsAre("KEEP", "KEEP/OTHER.TXT"));
}

TEST_F(UninstallTest, AChangedFileIsKeptAndReportedWithItsDirectory) {
    InstallCorvex();
    Write("C:\\CORVEX\\README.TXT", "read ME"); // same size, other contents
    // The size differs here, 14 bytes against the 7 recorded, while README.TXT above has the same
    // 7 bytes and can be told apart by its digest alone.
    Write("C:\\CORVEX\\CORVEX.EXE", "program, grown");
    // This file is in no record. CORVEX.HLP beside it is removed, yet HELP must stay because it is
    // not empty.
    Write("C:\\CORVEX\\HELP\\NOTES.TXT", "the user's own file");
    // The destination is given in lower case: it must still find the registration, and the
    // messages use the recorded spelling.
    const UninstallResult result = Uninstall(dos(), "c:\\corvex", progman.remover(), registry());
    // Keeping changed files is not a failure. The run counts as finished, and so INSTALL.LOG is
    // missing from the list of what is left below.
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.kept,
                UnorderedElementsAre(
                    "Kept C:\\CORVEX\\README.TXT: it has changed since it was installed",
                    "Kept C:\\CORVEX\\CORVEX.EXE: it has changed since it was installed",
                    "Kept C:\\CORVEX\\HELP: it is not empty", "Kept C:\\CORVEX: it is not empty"));
    EXPECT_THAT(Left(), ElementsAre("CORVEX", "CORVEX/CORVEX.EXE", "CORVEX/HELP",
                                    "CORVEX/HELP/NOTES.TXT", "CORVEX/README.TXT"));
    EXPECT_EQ(Read(Host("C:\\CORVEX\\README.TXT")), "read ME");
}

TEST_F(UninstallTest, ARecordThatIsNotTheRegisteredOneRemovesNothing) {
    // Adds lines to the copy in the installation's own directory and not to the registered one, so
    // the two no longer agree. The temporary stream is closed at the end of the statement, before
    // Uninstall reads the file.
    const auto append = [](UninstallTest& t, const std::string& lines) {
        std::ofstream(t.Host("C:\\CORVEX\\INSTALL.LOG"), std::ios::app) << lines;
    };
    // Each case spoils a fresh installation through spoil; error is a part of the message that
    // must come back, not the whole of it.
    const struct {
        const char* name;
        std::function<void(UninstallTest&)> spoil;
        const char* error;
    } cases[] = {
        {"a file elsewhere and directories added, with their true size and digest",
         [&](UninstallTest& t) {
             // Anyone can compute the digest of a file whose contents they
             // know (every account's copy of /etc/skel/.bashrc is the same).
             t.Write("C:\\WORK\\SUB\\NOTES.TXT", "years of work");
             // Left empty on purpose: a directory line for it would be enough to have it removed
             // if the added lines were followed.
             fs::create_directories(t.Host("C:\\WORK\\EMPTYDIR"));
             // The size 13 is the length of "years of work" and the digest is taken from the file
             // itself, so the line would pass the check for changed files. Just the comparison
             // with the registered record can stop it.
             const RecordedFile notes{"C:\\WORK\\SUB\\NOTES.TXT",
                                      13,
                                      {},
                                      *FileDigest(t.Host("C:\\WORK\\SUB\\NOTES.TXT")),
                                      {}};
             append(t, DirectoryLine("C:\\WORK\\SUB") + FileLine(notes) +
                           DirectoryLine("C:\\WORK\\EMPTYDIR"));
         },
         "the install record C:\\CORVEX\\INSTALL.LOG was changed after the installation; "
         "nothing was removed"},
        {"a bad line", [&](UninstallTest& t) { append(t, "FILE oops\n"); },
         "was changed after the installation"},
        {"a drive's root as made",
         [&](UninstallTest& t) {
             t.Write("C:\\WORK\\THESIS.TXT", "years of work");
             const RecordedFile thesis{
                 "C:\\WORK\\THESIS.TXT", 13, {}, *FileDigest(t.Host("C:\\WORK\\THESIS.TXT")), {}};
             // This claims the root of the drive as a directory the installation made, together
             // with a file in a directory it never wrote to.
             append(t, DirectoryLine("C:\\") + FileLine(thesis));
         },
         "was changed after the installation"},
        {"a link",
         [](UninstallTest& t) {
             const fs::path log = t.Host("C:\\CORVEX\\INSTALL.LOG");
             // The log moves aside first, since a link cannot be created under a name that exists.
             // Its text is unchanged, so the refusal has to come from the log being a link.
             fs::rename(log, t.Host("C:\\REAL.LOG"));
             fs::create_symlink(t.Host("C:\\REAL.LOG"), log);
         },
         "was changed after the installation"},
        {"registered nowhere", [](UninstallTest& t) { fs::remove_all(t.registry().Dir()); },
         "C:\\CORVEX is no registered installation"},
        {"a damaged registered copy",
         [&](UninstallTest& t) {
             // The registered copy is found by a key made from the host path of the destination,
             // not from its DOS name.
             const fs::path copy =
                 t.registry().RecordPath(InstallRegistry::KeyFor(t.Host("C:\\CORVEX")));
             std::ofstream(copy, std::ios::app) << "FILE oops\n";
             // The same line goes into both copies, so they still match each other and the refusal
             // must come from the unreadable line itself.
             append(t, "FILE oops\n");
         },
         "the registered install record of C:\\CORVEX is damaged (line 8: a FILE line needs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before was refused and left its installation standing, so everything a case can
        // create is cleared here. Removing a path that does not exist is no error, which lets the
        // first case pass through too.
        fs::remove_all(Host("C:\\CORVEX"));
        fs::remove(Host("C:\\REAL.LOG"));
        fs::remove_all(Host("C:\\WORK"));
        // Without this the registered record of the last case, damaged or not, would carry over
        // into the next installation.
        fs::remove_all(registry().Dir());
        InstallCorvex();
        c.spoil(*this);
        // Taken after the spoiling, so the files a case adds are part of what must be unchanged.
        const std::vector<std::string> before = Left();
        const UninstallResult result =
            Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.error, HasSubstr(c.error));
        EXPECT_THAT(result.removed, IsEmpty());
        EXPECT_EQ(Left(), before);
        // The fake is shared by all cases, so a group removed in one of them would make the later
        // ones fail as well.
        EXPECT_THAT(progman.removed, IsEmpty());
    }
}

TEST_F(UninstallTest, AChangedRecordMovedAwayLeavesTheRegisteredOneToRemoveTheInstallation) {
    InstallCorvex();
    std::ofstream(Host("C:\\CORVEX\\INSTALL.LOG"), std::ios::app) << "DIR C:\\WORK\n";
    const UninstallResult refused = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    // The refusal also tells the user the way out, and the rest of the test follows that advice.
    EXPECT_THAT(refused.error, HasSubstr("Move it away"));
    // The log goes outside C:\CORVEX; if it stayed inside under another name, the directory would
    // not be empty and would be kept.
    fs::rename(Host("C:\\CORVEX\\INSTALL.LOG"), Host("C:\\CHANGED.LOG"));
    const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    ASSERT_TRUE(result.ok) << result.error;
    // The two literals join into one string, so exactly one notice is expected.
    EXPECT_THAT(result.notices, ElementsAre("C:\\CORVEX\\INSTALL.LOG was gone already; removed as "
                                            "registered"));
    EXPECT_THAT(Left(), ElementsAre("CHANGED.LOG"));
}

TEST_F(UninstallTest, ARunKilledBetweenTheTwoCopiesOfTheRecordIsStillRemoved) {
    InstallCorvex();
    const fs::path log = Host("C:\\CORVEX\\INSTALL.LOG");
    // Cuts the 13 bytes of the last line off the log, leaving the registered record one whole line
    // ahead. A log that is merely shorter in this way is accepted, whereas one with added lines is
    // refused.
    fs::resize_file(log, fs::file_size(log) - std::string("GROUP Corvex\n").size());
    const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(progman.removed, ElementsAre("Corvex")) << "the registered record names it";
    EXPECT_THAT(Left(), IsEmpty());
    EXPECT_FALSE(registry().Find(Host("C:\\CORVEX"))) << "the registry forgets it";
}
// A run stopped in the middle of writing a line of the registered record (a
// full filesystem's signal, a power cut) leaves that line cut short. Its file
// never took its place, for a file is given its name only once its line is
// written: the cut line is as good as none, and the rest still removes the
// installation.
TEST_F(UninstallTest, ARunStoppedInTheMiddleOfALineIsStillRemoved) {
    InstallCorvex();
    const fs::path registered = registry().RecordPath(InstallRegistry::KeyFor(Host("C:\\CORVEX")));
    // The line stops inside the path and has no newline. That sets it apart from "FILE oops\n"
    // above, a complete line that cannot be read, which makes the removal refuse.
    std::ofstream(registered, std::ios::app)
        << "FILE 5 1993-03-10 12:00:00 00000000000000ab C:\\CO";
    const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.kept, IsEmpty());
    EXPECT_THAT(progman.removed, ElementsAre("Corvex"));
    EXPECT_THAT(Left(), IsEmpty());
}

TEST_F(UninstallTest, NothingIsRemovedThroughALink) {
    // C:\CORVEX\HELP, made by the installation, replaced by a link to a
    // directory of the user's that holds a file of the same name and
    // contents and an empty directory where the record names one.
    {
        InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
        // Makes the whole chain of directories at once; the record then names them from the
        // outermost to the innermost.
        fs::create_directories(Host("C:\\CORVEX\\HELP\\EMPTY"));
        ASSERT_TRUE(writer.DirectoryMade("C:\\CORVEX"));
        ASSERT_TRUE(writer.DirectoryMade("C:\\CORVEX\\HELP"));
        ASSERT_TRUE(writer.DirectoryMade("C:\\CORVEX\\HELP\\EMPTY"));
        Add(writer, "C:\\CORVEX\\HELP\\CORVEX.HLP", "help");
    }
    fs::remove_all(Host("C:\\CORVEX\\HELP"));
    // Name, size and contents equal the recorded file, so a check that followed the link would
    // find nothing amiss and delete the user's copy.
    Write("C:\\WORK\\CORVEX.HLP", "help");
    fs::create_directories(Host("C:\\WORK\\EMPTY"));
    fs::create_directory_symlink(Host("C:\\WORK"), Host("C:\\CORVEX\\HELP"));

    const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    // Unlike a changed file, which is kept for good, something behind a link leaves the removal
    // unfinished, so the result is not ok and the record stays for a later run.
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.error, HasSubstr("the install record C:\\CORVEX\\INSTALL.LOG stays"));
    EXPECT_THAT(
        result.kept,
        UnorderedElementsAre("Kept C:\\CORVEX\\HELP\\CORVEX.HLP: it lies behind a symbolic link",
                             "Kept C:\\CORVEX\\HELP\\EMPTY: it lies behind a symbolic link",
                             "Kept C:\\CORVEX\\HELP: it is no longer a directory"));
    EXPECT_EQ(Read(Host("C:\\WORK\\CORVEX.HLP")), "help");
    EXPECT_TRUE(fs::is_directory(Host("C:\\WORK\\EMPTY")));

    // With the link gone and the directory back, the removal finishes.
    fs::remove(Host("C:\\CORVEX\\HELP"));
    // Write brings HELP back as a real directory. HELP\EMPTY is not made again, and the missing
    // directory must not hold up the second run.
    Write("C:\\CORVEX\\HELP\\CORVEX.HLP", "help");
    const UninstallResult again = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_THAT(Left(), ElementsAre("WORK", "WORK/CORVEX.HLP", "WORK/EMPTY"));
}

TEST_F(UninstallTest, EveryVersionThisInstallationWroteIsRemovedAndTheLeftoversOfAKilledRun) {
    InstallCorvex();
    // A second run wrote README.TXT's line and was killed before the new
    // file took its place, leaving its hidden name.
    {
        InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
        // The record now has two lines for README.TXT, one for the 7 bytes "read me" and one for
        // the 4 bytes "new!". The disk still holds the first, and a match with either line must be
        // enough to remove it.
        ASSERT_TRUE(writer.FileReady("C:\\CORVEX\\README.TXT", Host("C:\\CORVEX\\README.TXT"), 4,
                                     {}, file::DigestOf("new!", 4)));
    }
    // Yields the number of a process that has ended. The child leaves through _exit so it runs
    // none of the parent's exit handlers, and waitpid reaps it, since an ended child that is not
    // waited for still counts as existing.
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string leftover = ".corvex-" + std::to_string(dead) + "-1.tmp";
    // This carries the number of the test process, which is running, so the file must be taken for
    // the work of a live run and left alone.
    const std::string ours = ".corvex-" + std::to_string(::getpid()) + "-1.tmp";
    // HELP can be removed only if this leftover goes first, which is what the check for
    // C:\CORVEX\HELP below relies on.
    Write("C:\\CORVEX\\HELP\\" + leftover, "new!");
    Write("C:\\CORVEX\\" + ours, "a run under way");

    const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.removed, ::testing::Contains("C:\\CORVEX\\README.TXT"));
    EXPECT_THAT(result.removed, ::testing::Contains("C:\\CORVEX\\HELP"));
    // The live run's file is the one thing that keeps the directory; the record itself has gone.
    EXPECT_THAT(result.kept, ElementsAre("Kept C:\\CORVEX: it is not empty"));
    EXPECT_THAT(Left(), ElementsAre("CORVEX", "CORVEX/" + ours));
}

TEST_F(UninstallTest, AnInstallationWhoseDirectoryHasBecomeALinkIsLeftWhole) {
    // Everything in it lies behind the link, so each file would be kept; the
    // record, read and removed through the link, would be gone with them and
    // no later run could finish the removal.
    InstallCorvex();
    fs::rename(Host("C:\\CORVEX"), Host("C:\\MOVED"));
    fs::create_directory_symlink(Host("C:\\MOVED"), Host("C:\\CORVEX"));
    // Lists CORVEX as a bare link and the installed files under MOVED, so any file removed through
    // the link would show as a difference.
    const std::vector<std::string> before = Left();

    const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.error, HasSubstr("C:\\CORVEX is no longer a directory"));
    EXPECT_THAT(result.error, HasSubstr("nothing was removed"));
    EXPECT_THAT(result.removed, IsEmpty());
    EXPECT_THAT(progman.removed, IsEmpty());
    EXPECT_EQ(Left(), before);
}

// A link on the way to the destination when it was installed (C:\\APPS
// leading to a directory of the user's elsewhere) is the installation's own
// way there: the registry holds the directory it led to, and the removal,
// the check and the next run's clean-up reach the files through that
// directory, still without following a link. One swapped in later is not.
TEST_F(UninstallTest, ADestinationALinkLedToWhenInstalledIsRemovedThroughIt) {
    // A sibling of root(), so Left() does not show it; the checks below look at the host paths
    // directly.
    const fs::path elsewhere = root().parent_path() / "elsewhere";
    fs::create_directories(elsewhere / "CORVEX");
    fs::create_directory_symlink(elsewhere, Host("C:\\APPS"));
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string leftover = ".corvex-" + std::to_string(dead) + "-1.tmp";
    {
        InstallRecordWriter writer(dos(), "C:\\APPS\\CORVEX", &registry());
        // The destination is not reported with DirectoryMade, because it was there before. It
        // therefore has no line in the record and must outlast the removal.
        Add(writer, "C:\\APPS\\CORVEX\\CORVEX.EXE", "program");
        fs::create_directories(Host("C:\\APPS\\CORVEX\\HELP"));
        ASSERT_TRUE(writer.DirectoryMade("C:\\APPS\\CORVEX\\HELP"));
        Add(writer, "C:\\APPS\\CORVEX\\HELP\\CORVEX.HLP", "help");
        ASSERT_TRUE(writer.Sync());
    }
    // A killed second run's leftover goes with the next run.
    Write("C:\\APPS\\CORVEX\\" + leftover, "partial");
    {
        InstallRecordWriter writer(dos(), "C:\\APPS\\CORVEX", &registry());
        // Opening the record is enough to clear the leftover; no file has to be installed in this
        // run.
        ASSERT_TRUE(writer.Open()) << writer.Error();
    }
    EXPECT_FALSE(fs::exists(elsewhere / "CORVEX" / leftover));

    std::ostringstream out, err;
    // An intact installation verifies with status 0 and prints nothing.
    EXPECT_EQ(RunVerify(dos(), registry(), "C:\\APPS\\CORVEX", out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "");

    // The link now leads to a copy of it: that is no registered installation.
    const fs::path copy = root().parent_path() / "copy";
    // The copy includes INSTALL.LOG, so it has everything an installation has on the disk. What it
    // lacks is a registration for the directory the link now leads to.
    fs::copy(elsewhere, copy, fs::copy_options::recursive);
    fs::remove(Host("C:\\APPS"));
    fs::create_directory_symlink(copy, Host("C:\\APPS"));
    UninstallResult result = Uninstall(dos(), "C:\\APPS\\CORVEX", progman.remover(), registry());
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.removed, IsEmpty());
    EXPECT_TRUE(fs::exists(copy / "CORVEX" / "HELP" / "CORVEX.HLP"));

    fs::remove(Host("C:\\APPS"));
    fs::create_directory_symlink(elsewhere, Host("C:\\APPS"));
    result = Uninstall(dos(), "C:\\APPS\\CORVEX", progman.remover(), registry());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.kept, IsEmpty());
    // HELP is listed since the installation made it, but C:\APPS\CORVEX is not, and INSTALL.LOG
    // comes last.
    EXPECT_THAT(result.removed,
                ElementsAre("C:\\APPS\\CORVEX\\CORVEX.EXE", "C:\\APPS\\CORVEX\\HELP\\CORVEX.HLP",
                            "C:\\APPS\\CORVEX\\HELP", "C:\\APPS\\CORVEX\\INSTALL.LOG"));
    EXPECT_TRUE(fs::is_empty(elsewhere / "CORVEX")) << "the destination was there before";
    EXPECT_TRUE(fs::is_symlink(Host("C:\\APPS")));
}

// The same for the other directories a setup file installs into (the
// Windows directory): a link that led there when the files were installed
// is the installation's way to them, recorded with its registration; what
// the link leads to later does not matter.
TEST_F(UninstallTest, FilesInstalledBesideTheDestinationThroughALinkAreRemovedThroughIt) {
    const fs::path windows = root().parent_path() / "windows";
    fs::create_directories(windows);
    // The link has to exist before the writer runs, because the way it leads at that time is what
    // gets registered.
    fs::create_directory_symlink(windows, Host("C:\\WINDOWS"));
    {
        InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
        // C:\CORVEX is not reported as made, so the list of removed items further down ends with
        // its INSTALL.LOG and not with the directory.
        Add(writer, "C:\\CORVEX\\CORVEX.EXE", "program");
        Add(writer, "C:\\WINDOWS\\CORVEX.INI", "settings");
        fs::create_directories(Host("C:\\WINDOWS\\SYSTEM"));
        ASSERT_TRUE(writer.DirectoryMade("C:\\WINDOWS\\SYSTEM"));
        Add(writer, "C:\\WINDOWS\\SYSTEM\\CORVEX.DLL", "library");
        ASSERT_TRUE(writer.Sync());
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunVerify(dos(), registry(), "C:\\CORVEX", out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "");

    // The link now leads to a copy: the copy is not what was installed.
    const fs::path copy = root().parent_path() / "copy";
    fs::copy(windows, copy, fs::copy_options::recursive);
    fs::remove(Host("C:\\WINDOWS"));
    fs::create_directory_symlink(copy, Host("C:\\WINDOWS"));
    const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    // In contrast to a swapped link on the way to the destination, which is refused, this run
    // succeeds: C:\CORVEX still leads to the registered directory, and the files beside it are
    // reached by their recorded way.
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.kept, IsEmpty());
    // The report gives the recorded DOS names, although C:\WINDOWS now leads to the copy and the
    // files went from the first directory.
    EXPECT_THAT(result.removed, ElementsAre("C:\\CORVEX\\CORVEX.EXE", "C:\\WINDOWS\\CORVEX.INI",
                                            "C:\\WINDOWS\\SYSTEM\\CORVEX.DLL",
                                            "C:\\WINDOWS\\SYSTEM", "C:\\CORVEX\\INSTALL.LOG"));
    EXPECT_TRUE(fs::is_empty(windows));
    EXPECT_TRUE(fs::exists(copy / "CORVEX.INI"));
    EXPECT_TRUE(fs::exists(copy / "SYSTEM" / "CORVEX.DLL"));
    EXPECT_TRUE(fs::is_symlink(Host("C:\\WINDOWS")));
}

TEST_F(UninstallTest, AnInstallationIntoTheDrivesRootIsRemoved) {
    {
        // The destination already ends in a backslash, so the record's name must come out as
        // C:\INSTALL.LOG without a doubled one. No DirectoryMade is called for the root, so it is
        // not up for removal.
        InstallRecordWriter writer(dos(), "C:\\", &registry());
        Add(writer, "C:\\CORVEX.EXE", "program");
    }
    const UninstallResult result = Uninstall(dos(), "C:\\", progman.remover(), registry());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.removed, ElementsAre("C:\\CORVEX.EXE", "C:\\INSTALL.LOG"));
    EXPECT_THAT(Left(), IsEmpty());
}

TEST_F(UninstallTest, WhenProgramManagerCannotBeReachedTheRecordStaysForAnotherRun) {
    InstallCorvex();
    fs::remove(Host("C:\\CORVEX\\README.TXT")); // the user removed one already
    progman.reachable = false;
    const UninstallResult first = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    EXPECT_FALSE(first.ok);
    EXPECT_THAT(first.error, HasSubstr("Program Manager could not be reached"));
    // A recorded file that is already missing gives a notice and does not count as kept or as the
    // reason for the failure.
    EXPECT_THAT(first.notices, ElementsAre("C:\\CORVEX\\README.TXT was gone already"));
    EXPECT_TRUE(fs::exists(Host("C:\\CORVEX\\INSTALL.LOG")));

    progman.reachable = true;
    const UninstallResult second = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    ASSERT_TRUE(second.ok) << second.error;
    // One entry in all: the first run was refused by the fake before it recorded anything.
    EXPECT_THAT(progman.removed, ElementsAre("Corvex"));
    EXPECT_THAT(second.kept, IsEmpty());
    EXPECT_THAT(Left(), IsEmpty());
}

TEST_F(UninstallTest, TheRecordsDirectoryAndTheDirectoriesAboveItGoAfterTheRecord) {
    // The installer made C:\APPS and C:\APPS\CORVEX, and C:\DATA elsewhere.
    InstallRecordWriter writer(dos(), "C:\\APPS\\CORVEX", &registry());
    fs::create_directories(Host("C:\\APPS\\CORVEX"));
    fs::create_directories(Host("C:\\DATA"));
    ASSERT_TRUE(writer.DirectoryMade("C:\\APPS"));
    ASSERT_TRUE(writer.DirectoryMade("C:\\APPS\\CORVEX"));
    ASSERT_TRUE(writer.DirectoryMade("C:\\DATA"));
    Add(writer, "C:\\DATA\\VALUES.DAT", "values");
    Add(writer, "C:\\APPS\\CORVEX\\CORVEX.EXE", "program");

    // The writer above is still alive here, unlike in the other tests, so each line must have
    // reached the disk by the time its call returned.
    const UninstallResult result =
        Uninstall(dos(), "C:\\APPS\\CORVEX", progman.remover(), registry());
    ASSERT_TRUE(result.ok) << result.error;
    // C:\DATA is not on the way to the record and goes before it. C:\APPS\CORVEX holds INSTALL.LOG
    // and C:\APPS holds that directory, so both must wait for the log and then go from the inside
    // out.
    EXPECT_THAT(result.removed,
                ElementsAre("C:\\DATA\\VALUES.DAT", "C:\\APPS\\CORVEX\\CORVEX.EXE", "C:\\DATA",
                            "C:\\APPS\\CORVEX\\INSTALL.LOG", "C:\\APPS\\CORVEX", "C:\\APPS"));
    EXPECT_THAT(progman.removed, IsEmpty()) << "no group was made";
    EXPECT_THAT(Left(), IsEmpty());
}

// Two installations that wrote the same file, or one installed into the
// tree of another: what one removal leaves, the other still needs.
class SharedInstallationTest : public UninstallTest {
  protected:
    // C:\CORVEX made with its program; C:\WINDOWS\SYSTEM made with a library
    // in it; the group Corvex.
    void InstallCorvexWithLibrary() {
        InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
        fs::create_directories(Host("C:\\CORVEX"));
        ASSERT_TRUE(writer.DirectoryMade("C:\\CORVEX"));
        Add(writer, "C:\\CORVEX\\CORVEX.EXE", "program");
        // This makes C:\WINDOWS as well, but just SYSTEM is recorded below. C:\WINDOWS therefore
        // belongs to no installation and is never removed.
        fs::create_directories(Host("C:\\WINDOWS\\SYSTEM"));
        ASSERT_TRUE(writer.DirectoryMade("C:\\WINDOWS\\SYSTEM"));
        Add(writer, "C:\\WINDOWS\\SYSTEM\\SHARED.DLL", "library");
        ASSERT_TRUE(writer.GroupMade("Corvex"));
    }

    // Another product in dir (made) with its program, the files given and
    // a group when named.
    void InstallOther(const std::string& dir, const std::vector<std::string>& files,
                      const std::string& group = {}) {
        InstallRecordWriter writer(dos(), dir, &registry());
        fs::create_directories(Host(dir));
        ASSERT_TRUE(writer.DirectoryMade(dir));
        Add(writer, dir + "\\OTHER.EXE", "other program");
        // The text equals the one InstallCorvexWithLibrary writes, so a shared file written a
        // second time still matches the size and digest in both records.
        for (const std::string& file : files)
            Add(writer, file, "library");
        if (!group.empty()) {
            ASSERT_TRUE(writer.GroupMade(group));
        }
    }

  public:
    // Expects silence on the output and hands the status back for the caller to check. The error
    // text is dropped; dir in the message tells which installation failed.
    int Verify(const std::string& dir) {
        std::ostringstream out, err;
        const int status = RunVerify(dos(), registry(), dir, out, err);
        EXPECT_EQ(out.str(), "") << dir;
        return status;
    }

    // Public because the lambdas in the tests call it through a SharedInstallationTest reference,
    // and C++ gives a derived class no access to protected members through a reference to its
    // base.
    fs::path RegistryFile(const std::string& dir, const std::string& ext) {
        return registry().Dir() / (InstallRegistry::KeyFor(Host(dir)) + ext);
    }
};

TEST_F(SharedInstallationTest, AFileAnotherInstallationWroteStaysUntilTheLastOneIsRemoved) {
    InstallCorvexWithLibrary();
    // The group is named in capitals here and as "Corvex" in the first installation; the two must
    // count as one group.
    InstallOther("C:\\OTHER", {"C:\\WINDOWS\\SYSTEM\\SHARED.DLL"}, "CORVEX");
    // The same file name in another directory: sharing goes by the whole path, so this one must
    // not keep the library in SYSTEM.
    InstallOther("C:\\UNRELATED", {"C:\\UNRELATED\\SHARED.DLL"}, "Unrelated");

    UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
    ASSERT_TRUE(result.ok) << result.error;
    // SYSTEM is kept although C:\OTHER never recorded it as made; having a file in it is enough to
    // need it.
    EXPECT_THAT(result.kept,
                ElementsAre("Kept C:\\WINDOWS\\SYSTEM\\SHARED.DLL: another installation uses it",
                            "Kept group Corvex: another installation uses it",
                            "Kept C:\\WINDOWS\\SYSTEM: another installation uses it"));
    EXPECT_THAT(progman.removed, IsEmpty());
    EXPECT_THAT(result.removed,
                ElementsAre("C:\\CORVEX\\CORVEX.EXE", "C:\\CORVEX\\INSTALL.LOG", "C:\\CORVEX"));
    EXPECT_EQ(Read(Host("C:\\WINDOWS\\SYSTEM\\SHARED.DLL")), "library");
    EXPECT_EQ(Verify("C:\\OTHER"), 0);
    EXPECT_EQ(Verify("C:\\UNRELATED"), 0);

    // Now no other installation names it: it goes with the last one. The
    // directory stays: the installation that made it is gone.
    result = Uninstall(dos(), "C:\\OTHER", progman.remover(), registry());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.kept, IsEmpty());
    // The last user removes the library and the group, the latter under the spelling in its own
    // record.
    EXPECT_THAT(result.removed,
                ElementsAre("C:\\OTHER\\OTHER.EXE", "C:\\WINDOWS\\SYSTEM\\SHARED.DLL",
                            "group CORVEX", "C:\\OTHER\\INSTALL.LOG", "C:\\OTHER"));
    EXPECT_THAT(progman.removed, ElementsAre("CORVEX"));
    EXPECT_EQ(Verify("C:\\UNRELATED"), 0);
    EXPECT_THAT(Left(), ElementsAre("UNRELATED", "UNRELATED/INSTALL.LOG", "UNRELATED/OTHER.EXE",
                                    "UNRELATED/SHARED.DLL", "WINDOWS", "WINDOWS/SYSTEM"));
}

TEST_F(SharedInstallationTest, AnInstallationInsideAnothersTreeKeepsTheDirectoriesOnItsWay) {
    const struct {
        const char* name;
        const char* removedFirst; // the other one, removed second, leaves nothing of its own
        std::vector<std::string> kept;
        std::vector<std::string> left; // after both
    } cases[] = {
        {"the outer one first",
         "C:\\CORVEX",
         {"Kept C:\\CORVEX: another installation uses it"},
         {"CORVEX"}},
        {"the inner one first", "C:\\CORVEX\\ADDON", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves C:\CORVEX behind, so the whole drive is emptied. Its root must be
        // made again, because the DOS paths are mapped beneath it.
        fs::remove_all(root());
        fs::create_directory(root());
        fs::remove_all(registry().Dir());
        {
            InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
            fs::create_directories(Host("C:\\CORVEX"));
            ASSERT_TRUE(writer.DirectoryMade("C:\\CORVEX"));
            Add(writer, "C:\\CORVEX\\CORVEX.EXE", "program");
        }
        InstallOther("C:\\CORVEX\\ADDON", {});
        // The conversion to std::string compares the texts; comparing the two pointers would not.
        const std::string second =
            std::string(c.removedFirst) == "C:\\CORVEX" ? "C:\\CORVEX\\ADDON" : "C:\\CORVEX";

        UninstallResult result = Uninstall(dos(), c.removedFirst, progman.remover(), registry());
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.kept, c.kept);
        // Checked between the two removals, to show that the first took nothing the second
        // installation recorded.
        EXPECT_EQ(Verify(second), 0);
        result = Uninstall(dos(), second, progman.remover(), registry());
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_THAT(result.kept, IsEmpty());
        // With the outer one removed first, C:\CORVEX is kept for ADDON, and the record that named
        // it as made is then gone. ADDON's removal has no claim on it, so it stays, empty.
        EXPECT_EQ(Left(), c.left);
    }
}

// An installation whose registration cannot be read may name anything (a
// group too): it never lets a removal delete more.
TEST_F(SharedInstallationTest, ARegistrationThatCannotBeReadKeepsWhatItMayName) {
    // Replaces the whole content, so no valid line is left from which a name could still be read.
    const auto overwrite = [](const fs::path& file) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "not one of ours\n";
    };
    const struct {
        const char* name;
        std::function<void(SharedInstallationTest&)> spoil;
        bool removes;                     // the removal goes ahead at all
        std::vector<std::string> kept;    // when it does
        std::vector<std::string> removed; // when it does
    } cases[] = {
        {"its registered record damaged",
         [&](SharedInstallationTest& t) { overwrite(t.RegistryFile("C:\\OTHER", ".log")); },
         true,
         {"Kept C:\\WINDOWS\\SYSTEM\\SHARED.DLL: another installation uses it",
          "Kept group Corvex: another installation uses it",
          "Kept C:\\WINDOWS\\SYSTEM: another installation uses it"},
         {"C:\\CORVEX\\CORVEX.EXE", "C:\\CORVEX\\INSTALL.LOG", "C:\\CORVEX"}},
        {"its registered record missing",
         [](SharedInstallationTest& t) { fs::remove(t.RegistryFile("C:\\OTHER", ".log")); },
         true,
         {"Kept C:\\WINDOWS\\SYSTEM\\SHARED.DLL: another installation uses it",
          "Kept group Corvex: another installation uses it",
          "Kept C:\\WINDOWS\\SYSTEM: another installation uses it"},
         {"C:\\CORVEX\\CORVEX.EXE", "C:\\CORVEX\\INSTALL.LOG", "C:\\CORVEX"}},
        {"its record damaged, naming nothing of ours",
         [&](SharedInstallationTest& t) { overwrite(t.RegistryFile("C:\\UNRELATED", ".log")); },
         true,
         {"Kept C:\\WINDOWS\\SYSTEM\\SHARED.DLL: another installation uses it",
          "Kept group Corvex: another installation uses it",
          "Kept C:\\WINDOWS\\SYSTEM: another installation uses it"},
         {"C:\\CORVEX\\CORVEX.EXE", "C:\\CORVEX\\INSTALL.LOG", "C:\\CORVEX"}},
        {"its entry damaged",
         [&](SharedInstallationTest& t) { overwrite(t.RegistryFile("C:\\OTHER", ".entry")); },
         false,
         {},
         {}},
        {"an entry that is no file",
         [](SharedInstallationTest& t) {
             // A directory where an entry file is expected: it cannot be read as one, and must
             // stop the removal just as a damaged entry does.
             fs::create_directory(t.registry().Dir() / "0123456789abcdef.entry");
         },
         false,
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root());
        fs::create_directory(root());
        fs::remove_all(registry().Dir());
        InstallCorvexWithLibrary();
        // No group is given, so Corvex alone names its group. Where the group is kept in the cases
        // above, the reason is the unreadable record, which might name it.
        InstallOther("C:\\OTHER", {"C:\\WINDOWS\\SYSTEM\\SHARED.DLL"});
        InstallOther("C:\\UNRELATED", {});
        // Taken before the spoiling, unlike in the earlier table: these cases touch only the
        // registry, which Left() does not list.
        const std::vector<std::string> before = Left();
        c.spoil(*this);

        const UninstallResult result =
            Uninstall(dos(), "C:\\CORVEX", progman.remover(), registry());
        // A damaged or missing record leaves the removal possible and widens what is kept, but an
        // entry that cannot be read stops it altogether.
        if (!c.removes) {
            EXPECT_FALSE(result.ok);
            EXPECT_THAT(result.error, HasSubstr("cannot be read"));
            EXPECT_THAT(result.error, HasSubstr("nothing was removed"));
            EXPECT_THAT(result.removed, IsEmpty());
            EXPECT_EQ(Left(), before);
            // The installation's own registration must survive the refusal, or no later run could
            // find it to finish the removal.
            EXPECT_TRUE(fs::exists(RegistryFile("C:\\CORVEX", ".entry")));
            continue;
        }
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.kept, c.kept);
        // C:\CORVEX and its program still go, so an unreadable record does not hold back what lies
        // in the installation's own directory.
        EXPECT_EQ(result.removed, c.removed);
        EXPECT_EQ(Read(Host("C:\\WINDOWS\\SYSTEM\\SHARED.DLL")), "library");
    }
}

} // namespace
} // namespace corvex::install::testing
