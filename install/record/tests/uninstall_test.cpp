// SPDX-License-Identifier: MIT
#include "install/record/tests/record_fixture.h"
#include "install/record/uninstall.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvex::install::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Records every group it is asked to remove; answers as told.
struct FakeProgman {
    // Set to false, it stands for a Program Manager that does not answer.
    bool reachable = true;
    std::vector<std::string> removed;

    // The returned function keeps a pointer to this object, so the object must outlive it.
    GroupRemover remover() {
        return [this](const std::vector<std::string>& groups, std::vector<std::string>&) {
            // Returns before noting anything, so removed stays empty for a call that failed.
            if (!reachable)
                return false;
            removed.insert(removed.end(), groups.begin(), groups.end());
            return true;
        };
    }
};

// Builds installations with the real writer and lets Uninstall take them away again, so both sides
// of the record format are tested together. The tests compare the drive's contents with the lists
// in the result, and the fake stands in for Program Manager.
class UninstallTest : public TempDrive {
  protected:
    // Installs as the setup program would: C:\CORVEX made, two files in it,
    // a sub-directory with one file, and a group.
    void InstallCorvex() {
        InstallRecordWriter writer(dos(), "C:\\CORVEX");
        fs::create_directories(Host("C:\\CORVEX"));
        ASSERT_TRUE(writer.DirectoryMade("C:\\CORVEX"));
        Add(writer, "C:\\CORVEX\\CORVEX.EXE", "program");
        Add(writer, "C:\\CORVEX\\README.TXT", "read me");
        fs::create_directories(Host("C:\\CORVEX\\HELP"));
        ASSERT_TRUE(writer.DirectoryMade("C:\\CORVEX\\HELP"));
        Add(writer, "C:\\CORVEX\\HELP\\CORVEX.HLP", "help");
        ASSERT_TRUE(writer.GroupMade("Corvex"));
    }

    void Add(InstallRecordWriter& writer, std::string_view dosPath, std::string_view text) {
        // The file must be there first, since FileWritten reads its size, stamp and digest from
        // the disk.
        Write(dosPath, text);
        ASSERT_TRUE(writer.FileWritten(dosPath, Host(dosPath))) << writer.Error();
    }

    // Every path under the drive, relative, sorted.
    std::vector<std::string> Left() const {
        std::vector<std::string> paths;
        // The iterator does not descend into links to directories, so such a link shows up as one
        // entry.
        for (const auto& entry : fs::recursive_directory_iterator(root()))
            paths.push_back(fs::relative(entry.path(), root()).string());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    FakeProgman progman;
};

TEST_F(UninstallTest, RemovesEverythingTheRecordNamesAndTheRecordLast) {
    InstallCorvex();
    // A file the record does not know, in a directory it does not know, must survive.
    Write("C:\\KEEP\\OTHER.TXT", "not ours");
    const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.kept, IsEmpty());
    EXPECT_THAT(progman.removed, ElementsAre("Corvex"));
    // The order is part of the check: files as recorded, then groups, then directories that do not
    // hold the record, then the record, and last its own directory, which is empty only by then.
    EXPECT_THAT(result.removed,
                ElementsAre("C:\\CORVEX\\CORVEX.EXE", "C:\\CORVEX\\README.TXT",
                            "C:\\CORVEX\\HELP\\CORVEX.HLP", "group Corvex", "C:\\CORVEX\\HELP",
                            "C:\\CORVEX\\INSTALL.LOG", "C:\\CORVEX"));
    EXPECT_THAT(Left(), ElementsAre("KEEP", "KEEP/OTHER.TXT"));
}

TEST_F(UninstallTest, AChangedFileIsKeptAndReportedWithItsDirectory) {
    InstallCorvex();
    // Both texts are 7 bytes long, so the size check passes and only the digest can tell them
    // apart.
    Write("C:\\CORVEX\\README.TXT", "read ME"); // same size, other contents
    // No line names this file, so it is never considered for removal, but it keeps HELP from being
    // empty and HELP in turn keeps C:\CORVEX.
    Write("C:\\CORVEX\\HELP\\NOTES.TXT", "the user's own file");
    const UninstallResult result = Uninstall(dos(), "c:\\corvex", progman.remover());
    // Kept items do not make the run a failure; the record is removed all the same.
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_THAT(result.kept,
                UnorderedElementsAre(
                    "Kept C:\\CORVEX\\README.TXT: it has changed since it was installed",
                    "Kept C:\\CORVEX\\HELP: it is not empty", "Kept C:\\CORVEX: it is not empty"));
    EXPECT_THAT(Left(),
                ElementsAre("CORVEX", "CORVEX/HELP", "CORVEX/HELP/NOTES.TXT", "CORVEX/README.TXT"));
    EXPECT_EQ(Read(Host("C:\\CORVEX\\README.TXT")), "read ME");
}

TEST_F(UninstallTest, AMissingOrDamagedRecordRemovesNothing) {
    const struct {
        const char* name;
        // Damages a finished installation through the fixture it is given.
        std::function<void(UninstallTest&)> spoil;
        const char* error;
    } cases[] = {
        {"missing", [](UninstallTest& t) { fs::remove(t.Host("C:\\CORVEX\\INSTALL.LOG")); },
         "there is no install record C:\\CORVEX\\INSTALL.LOG; nothing was removed"},
        {"cut short",
         [](UninstallTest& t) {
             const fs::path log = t.Host("C:\\CORVEX\\INSTALL.LOG");
             // Takes off the final newline only; the text of the last line is still whole, yet the
             // record is refused.
             fs::resize_file(log, fs::file_size(log) - 1);
         },
         "the install record C:\\CORVEX\\INSTALL.LOG is damaged (its last line is cut short); "
         "nothing was removed"},
        {"a bad line",
         [](UninstallTest& t) {
             std::ofstream(t.Host("C:\\CORVEX\\INSTALL.LOG"), std::ios::app) << "FILE oops\n";
         },
         "is damaged (line 8: a FILE line needs"},
        {"a link",
         [](UninstallTest& t) {
             const fs::path log = t.Host("C:\\CORVEX\\INSTALL.LOG");
             // The contents stay valid behind the link, so the refusal can only come from the kind
             // of file.
             fs::rename(log, t.Host("C:\\REAL.LOG"));
             fs::create_symlink(t.Host("C:\\REAL.LOG"), log);
         },
         "is damaged (it is not a plain file)"},
        {"a drive's root as made",
         [](UninstallTest& t) {
             // With the root named as made, every file of the drive would lie
             // within the record's directories.
             t.Write("C:\\WORK\\THESIS.TXT", "years of work");
             // Size and digest are the true ones, so the file would pass the check for changes.
             // The stamp is left empty because the removal does not compare it.
             const RecordedFile thesis{
                 "C:\\WORK\\THESIS.TXT", 13, {}, *FileDigest(t.Host("C:\\WORK\\THESIS.TXT"))};
             std::ofstream(t.Host("C:\\CORVEX\\INSTALL.LOG"), std::ios::app)
                 << DirectoryLine("C:\\") << FileLine(thesis);
         },
         "is damaged (line 8: a DIR line cannot name a drive's root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one drive, so whatever the previous one left behind is cleared before
        // installing again.
        fs::remove_all(Host("C:\\CORVEX"));
        fs::remove(Host("C:\\REAL.LOG"));
        fs::remove_all(Host("C:\\WORK"));
        InstallCorvex();
        c.spoil(*this);
        // Taken after the damage, so that any difference later is the work of Uninstall.
        const std::vector<std::string> before = Left();
        const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover());
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.error, HasSubstr(c.error));
        EXPECT_THAT(result.removed, IsEmpty());
        EXPECT_EQ(Left(), before);
        EXPECT_THAT(progman.removed, IsEmpty());
    }
}

TEST_F(UninstallTest, NothingOutsideTheRecordsDirectoriesIsTouched) {
    InstallCorvex();
    // A record that names a file elsewhere, with its true size and digest,
    // and a made directory replaced by a link to a directory of the user's.
    Write("C:\\WORK\\THESIS.TXT", "years of work");
    // Has the same contents as the installed help file, so size and digest would match through the
    // link and only the check of the resolved directory can save it.
    Write("C:\\WORK\\HELP\\CORVEX.HLP", "help");
    RecordedFile outside{"C:\\WORK\\THESIS.TXT", 13, {}, *FileDigest(Host("C:\\WORK\\THESIS.TXT"))};
    // The appended FILE line is well formed, so the record parses and the refusal has to come from
    // the removal itself.
    std::ofstream(Host("C:\\CORVEX\\INSTALL.LOG"), std::ios::app) << FileLine(outside);
    fs::remove_all(Host("C:\\CORVEX\\HELP"));
    fs::create_directory_symlink(Host("C:\\WORK\\HELP"), Host("C:\\CORVEX\\HELP"));

    const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover());
    ASSERT_TRUE(result.ok) << result.error;
    // The thesis fails on its DOS path already. The help file's DOS path lies within C:\CORVEX, so
    // it gets past that check and fails on the resolved host directory.
    EXPECT_THAT(result.kept,
                UnorderedElementsAre(
                    "Kept C:\\WORK\\THESIS.TXT: it lies outside the directories of the install "
                    "record",
                    "Kept C:\\CORVEX\\HELP\\CORVEX.HLP: it lies outside the directories of the "
                    "install record",
                    "Kept C:\\CORVEX\\HELP: it is no longer a directory",
                    "Kept C:\\CORVEX: it is not empty"));
    EXPECT_EQ(Read(Host("C:\\WORK\\THESIS.TXT")), "years of work");
    EXPECT_EQ(Read(Host("C:\\WORK\\HELP\\CORVEX.HLP")), "help");
}

TEST_F(UninstallTest, AnInstallationWhoseDirectoryHasBecomeALinkIsLeftWhole) {
    // Everything in it lies behind the link, so each file would be kept; the
    // record, read and removed through the link, would be gone with them and
    // no later run could finish the removal.
    InstallCorvex();
    fs::rename(Host("C:\\CORVEX"), Host("C:\\MOVED"));
    // The record can still be found through this link, because only the last part of its path is
    // checked for being one; the directory needs a check of its own.
    fs::create_directory_symlink(Host("C:\\MOVED"), Host("C:\\CORVEX"));
    const std::vector<std::string> before = Left();

    const UninstallResult result = Uninstall(dos(), "C:\\CORVEX", progman.remover());
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.error, HasSubstr("C:\\CORVEX is no longer a directory"));
    EXPECT_THAT(result.error, HasSubstr("nothing was removed"));
    EXPECT_THAT(result.removed, IsEmpty());
    EXPECT_THAT(progman.removed, IsEmpty());
    EXPECT_EQ(Left(), before);
}

TEST_F(UninstallTest, AnInstallationIntoTheDrivesRootIsRemoved) {
    {
        // The root exists already, so the record gets no DIR line at all. The file may go only
        // because the removal counts the directory it was called with as one of the record's.
        InstallRecordWriter writer(dos(), "C:\\");
        Add(writer, "C:\\CORVEX.EXE", "program");
    }
    const UninstallResult result = Uninstall(dos(), "C:\\", progman.remover());
    ASSERT_TRUE(result.ok) << result.error;
    // The root itself is not listed, since no DIR line names it.
    EXPECT_THAT(result.removed, ElementsAre("C:\\CORVEX.EXE", "C:\\INSTALL.LOG"));
    EXPECT_THAT(Left(), IsEmpty());
}

TEST_F(UninstallTest, WhenProgramManagerCannotBeReachedTheRecordStaysForAnotherRun) {
    InstallCorvex();
    // A recorded file that is missing gives a notice and does not stop the run.
    fs::remove(Host("C:\\CORVEX\\README.TXT")); // the user removed one already
    progman.reachable = false;
    const UninstallResult first = Uninstall(dos(), "C:\\CORVEX", progman.remover());
    EXPECT_FALSE(first.ok);
    EXPECT_THAT(first.error, HasSubstr("Program Manager could not be reached"));
    EXPECT_THAT(first.notices, ElementsAre("C:\\CORVEX\\README.TXT was gone already"));
    // The groups come before the directories and the record, so stopping there leaves the second
    // run all it needs.
    EXPECT_TRUE(fs::exists(Host("C:\\CORVEX\\INSTALL.LOG")));

    progman.reachable = true;
    // The files removed by the first run are missing now and count as gone already, so the second
    // run gets through to the groups, the directories and the record.
    const UninstallResult second = Uninstall(dos(), "C:\\CORVEX", progman.remover());
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_THAT(progman.removed, ElementsAre("Corvex"));
    EXPECT_THAT(second.kept, IsEmpty());
    EXPECT_THAT(Left(), IsEmpty());
}

TEST_F(UninstallTest, TheRecordsDirectoryAndTheDirectoriesAboveItGoAfterTheRecord) {
    // The installer made C:\APPS and C:\APPS\CORVEX, and C:\DATA elsewhere.
    InstallRecordWriter writer(dos(), "C:\\APPS\\CORVEX");
    fs::create_directories(Host("C:\\APPS\\CORVEX"));
    fs::create_directories(Host("C:\\DATA"));
    ASSERT_TRUE(writer.DirectoryMade("C:\\APPS"));
    ASSERT_TRUE(writer.DirectoryMade("C:\\APPS\\CORVEX"));
    ASSERT_TRUE(writer.DirectoryMade("C:\\DATA"));
    Add(writer, "C:\\DATA\\VALUES.DAT", "values");
    Add(writer, "C:\\APPS\\CORVEX\\CORVEX.EXE", "program");

    const UninstallResult result = Uninstall(dos(), "C:\\APPS\\CORVEX", progman.remover());
    ASSERT_TRUE(result.ok) << result.error;
    // C:\DATA does not hold the record and goes before it. The other two hold it, so they wait,
    // and C:\APPS\CORVEX goes before C:\APPS because a parent is not empty until its child is
    // gone.
    EXPECT_THAT(result.removed,
                ElementsAre("C:\\DATA\\VALUES.DAT", "C:\\APPS\\CORVEX\\CORVEX.EXE", "C:\\DATA",
                            "C:\\APPS\\CORVEX\\INSTALL.LOG", "C:\\APPS\\CORVEX", "C:\\APPS"));
    EXPECT_THAT(progman.removed, IsEmpty()) << "no group was made";
    EXPECT_THAT(Left(), IsEmpty());
}

} // namespace
} // namespace corvex::install::testing
