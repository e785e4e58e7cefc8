// SPDX-License-Identifier: MIT
#include "install/record/install_record.h"
#include "install/record/tests/record_fixture.h"
#include "install/record/uninstall.h"
#include "platform/file/file_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>

namespace corvex::install::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks that what an installation notes down about itself can be read back, even after a run was
// killed, a disk filled up or a file was tampered with. The writer tests run an
// InstallRecordWriter on a temporary drive and compare two copies of its record: the registered
// one, which has a line as soon as its step returns, and the readable INSTALL.LOG in the
// destination, which may lag until Sync or the end of the writer. Where two runs follow each
// other, an inner scope or a lambda ends the first writer before the second starts. The last two
// tests need no drive and check the parser and the path functions alone.
const std::string kSignatureLine = std::string(kInstallRecordSignature) + "\n";

using RecordWriterTest = TempDrive;

TEST_F(RecordWriterTest,
       EachStepIsInTheRegisteredRecordWhenItsCallReturnsAndInTheReadableOneBySync) {
    // The bytes sit in a staging file while the recorded line names the final path, so the test
    // tells the name apart from the file that is measured. The content is 13 bytes long, the size
    // expected in the FILE line below.
    Write("C:\\STAGE\\CORVEX.EXE", "program bytes");
    const fs::path installed = Host("C:\\STAGE\\CORVEX.EXE");
    InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
    EXPECT_EQ(writer.RecordPath(), "C:\\CORVEX\\INSTALL.LOG");
    EXPECT_FALSE(fs::exists(Host("C:\\CORVEX"))) << "nothing is made before the first step";

    // The destination is missing at the first step: the record makes it and
    // says so before naming the file.
    ASSERT_TRUE(writer.FileWritten("C:\\CORVEX\\CORVEX.EXE", installed)) << writer.Error();
    const std::string afterFile = Registered();
    EXPECT_EQ(afterFile.substr(0, kSignatureLine.size()), kSignatureLine);
    EXPECT_THAT(afterFile, HasSubstr("\nDIR C:\\CORVEX\nFILE 13 "));

    ASSERT_TRUE(writer.DirectoryMade("C:\\CORVEX\\SUB DIR"));
    EXPECT_THAT(Registered(), HasSubstr("\nDIR C:\\CORVEX\\SUB DIR\n"));
    ASSERT_TRUE(writer.GroupMade("Corvex Tools"));
    EXPECT_THAT(Registered(), HasSubstr("\nGROUP Corvex Tools\n"));
    ASSERT_TRUE(writer.Sync()) << writer.Error();

    RecordError error;
    const std::optional<InstallRecord> record = ParseInstallRecord(Record(), &error);
    ASSERT_TRUE(record) << error.message;
    EXPECT_THAT(record->directories, ElementsAre("C:\\CORVEX", "C:\\CORVEX\\SUB DIR"));
    EXPECT_THAT(record->groups, ElementsAre("Corvex Tools"));
    ASSERT_EQ(record->files.size(), 1u);
    // Size, digest and stamp must be those of the staging file, since the test never puts a file
    // at the recorded path.
    const RecordedFile& file = record->files[0];
    EXPECT_EQ(file.path, "C:\\CORVEX\\CORVEX.EXE");
    EXPECT_EQ(file.size, 13u);
    EXPECT_EQ(file.digest, FileDigest(installed));
    EXPECT_EQ(file.stamp, dos::ReadFileStamp(installed).value);
    EXPECT_EQ(Registered(), Record()) << "the registered copy holds the same lines";

    const std::optional<RegisteredInstallation> entry = registry().Find(Host("C:\\CORVEX"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->destination, "C:\\CORVEX");
}

TEST_F(RecordWriterTest, PathsAreRecordedInFullWithDotsFoldedSoThatTheRemovalCanReadThem) {
    // The installer names its paths as the setup file and the destination
    // spell them: ".", ".." (never above the root) and a path from the
    // drive's current directory (here its root) are each recorded as the
    // full path they name.
    InstallRecordWriter writer(dos(), "C:\\APP\\..\\CORVEX");
    // The record's own path keeps the spelling the writer was given; folding applies to the paths
    // in its lines.
    EXPECT_EQ(writer.RecordPath(), "C:\\APP\\..\\CORVEX\\INSTALL.LOG");
    // This step has to come before the loop. It is the first one, so it makes C:\CORVEX and
    // records it; had Write created that directory earlier, the writer would have found it in
    // place and the DIR line expected below would be absent.
    ASSERT_TRUE(writer.DirectoryMade("C:\\CORVEX\\..\\SIB")) << writer.Error();
    const struct {
        const char* given;
        const char* recorded;
    } files[] = {
        {"C:\\CORVEX\\..\\SIB\\A.TXT", "C:\\SIB\\A.TXT"},
        {"C:\\CORVEX\\.\\B.TXT", "C:\\CORVEX\\B.TXT"},
        {"c:/CORVEX//C.TXT", "C:\\CORVEX\\C.TXT"},
        {"C:D.TXT", "C:\\D.TXT"},
        {"C:\\..\\..\\E.TXT", "C:\\E.TXT"},
    };
    std::vector<std::string> expected;
    for (const auto& f : files) {
        // The file is created under its folded name because Host resolves nothing: it drops three
        // characters and turns the backslashes round, so "C:D.TXT" would become ".TXT".
        Write(f.recorded, f.given);
        ASSERT_TRUE(writer.FileWritten(f.given, Host(f.recorded))) << writer.Error();
        expected.push_back(f.recorded);
    }
    RecordError error;
    const std::optional<InstallRecord> record = ParseInstallRecord(Record(), &error);
    ASSERT_TRUE(record) << error.message << "\n" << Record();
    EXPECT_THAT(record->directories, ElementsAre("C:\\CORVEX", "C:\\SIB"));
    std::vector<std::string> recorded;
    for (const RecordedFile& file : record->files)
        recorded.push_back(file.path);
    EXPECT_EQ(recorded, expected);
}

TEST_F(RecordWriterTest, ASecondRunAppendsAndItsLinesAreTheLatestVersionOfTheSamePath) {
    // Writing the file also creates C:\CORVEX before the first writer starts. The directory is
    // then not the installation's own, and no DIR line may claim it, or a removal could take it
    // for one to delete.
    Write("C:\\CORVEX\\A.TXT", "first");
    {
        InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
        ASSERT_TRUE(writer.FileWritten("C:\\CORVEX\\A.TXT", Host("C:\\CORVEX\\A.TXT")));
        ASSERT_TRUE(writer.GroupMade("Corvex"));
    }
    Write("C:\\CORVEX\\A.TXT", "second run");
    {
        InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
        // Other letter case, same file: DOS names ignore case, so this line must add a version to
        // the entry of A.TXT instead of starting a second entry.
        ASSERT_TRUE(writer.FileWritten("c:\\corvex\\a.txt", Host("C:\\CORVEX\\A.TXT")));
        ASSERT_TRUE(writer.GroupMade("CORVEX"));
    }
    const std::string text = Record();
    EXPECT_EQ(text.find(kSignatureLine), 0u);
    EXPECT_EQ(text.find(kSignatureLine, 1), std::string::npos) << "one signature only";
    const std::optional<InstallRecord> record = ParseInstallRecord(text, nullptr);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->directories.empty()) << "the destination existed before";
    // Two FILE lines merge into one entry. Its size is that of the latest line, 10 for "second
    // run", while versions keeps both in the order they were written.
    ASSERT_EQ(record->files.size(), 1u);
    EXPECT_EQ(record->files[0].size, 10u);
    // Both runs wrote the file: either version is this installation's.
    EXPECT_THAT(record->files[0].versions,
                ElementsAre(FileVersion{5, file::DigestOf("first", 5)},
                            FileVersion{10, file::DigestOf("second run", 10)}));
    // The second run's "CORVEX" is the same group, and the spelling recorded first stays.
    EXPECT_THAT(record->groups, ElementsAre("Corvex"));
}

TEST_F(RecordWriterTest, ARunOverAnUnchangedInstallationAddsNothingToTheRecord) {
    // Installed again and again from the same disk, an installation keeps a
    // record of the same size: a line is added only for a version of a file
    // (its size, stamp or digest) or a group the record does not hold yet.
    Write("C:\\CORVEX\\A.TXT", "first");
    Write("C:\\CORVEX\\B.TXT", "other");
    // Kept so that the file can later be given back its first time stamp along with its first
    // content.
    const fs::file_time_type firstTime = fs::last_write_time(Host("C:\\CORVEX\\A.TXT"));
    auto run = [this] {
        InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
        for (const char* name : {"C:\\CORVEX\\A.TXT", "C:\\CORVEX\\B.TXT"})
            EXPECT_TRUE(writer.FileWritten(name, Host(name))) << writer.Error();
        EXPECT_TRUE(writer.GroupMade("Corvex")) << writer.Error();
        EXPECT_TRUE(writer.Sync()) << writer.Error();
    };
    run();
    const std::string once = Registered();
    run();
    run();
    EXPECT_EQ(Registered(), once);
    EXPECT_EQ(Record(), once);

    // A changed file gets its line, once; the unchanged one none.
    Write("C:\\CORVEX\\A.TXT", "second");
    // "second" has 6 bytes where "first" has 5, so the change shows in the size even if both
    // writes fall within one step of the time stamp.
    run();
    run();
    // Lines are only appended here, so whatever follows the old length is what the two runs added.
    const std::string added = Registered().substr(once.size());
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
    EXPECT_THAT(added, HasSubstr(" C:\\CORVEX\\A.TXT\n"));
    // Back to the first version: its line again, for it is what the path
    // holds now (--verify compares with the latest line).
    Write("C:\\CORVEX\\A.TXT", "first");
    // With the time restored too, size, stamp and digest all equal those of the oldest line for
    // A.TXT. A writer that looked for a match among all lines would add nothing; it has to compare
    // with the latest one.
    fs::last_write_time(Host("C:\\CORVEX\\A.TXT"), firstTime);
    const std::string before = Registered();
    run();
    run();
    const std::string again = Registered().substr(before.size());
    EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 1) << again;
    const std::optional<InstallRecord> record = ParseInstallRecord(Registered(), nullptr);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->files.size(), 2u);
    EXPECT_EQ(record->files[0].digest, file::DigestOf("first", 5));
    // Three lines name A.TXT by now, but the first and the third have the same size and digest, so
    // they count as one version.
    EXPECT_EQ(record->files[0].versions.size(), 2u);
    EXPECT_EQ(Record(), Registered());
}

TEST_F(RecordWriterTest, TheRecordNeverGrowsBeyondWhatTheRemovalReads) {
    // A line that would make the record larger than a record may be is not
    // written, and its file is not installed: the record as it stands stays
    // one the removal reads, so everything installed so far stays removable.
    InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
    // FileReady is handed the size, stamp and digest, so no files need to exist on the drive. The
    // bound of 200000 merely ends the loop should the writer never refuse a line.
    std::size_t placed = 0;
    for (; placed < 200000; ++placed) {
        const std::string name = "C:\\CORVEX\\F" + std::to_string(placed) + ".TXT";
        if (!writer.FileReady(name, Host(name), placed, dos::FileStamp{}, placed))
            break;
    }
    EXPECT_LT(placed, 200000u);
    // The loop stops with placed at the number of the refused file, which the error must name.
    EXPECT_THAT(writer.Error(), HasSubstr("C:\\CORVEX\\F" + std::to_string(placed) + ".TXT"));
    EXPECT_FALSE(writer.GroupMade("Corvex")) << "a failed record keeps failing";
    // The result is not checked, as the writer has already failed. What matters is that the
    // readable copy still catches up with the registered one, as compared below.
    writer.Sync();
    EXPECT_LE(Registered().size(), kInstallRecordMaxSize);
    EXPECT_EQ(Record(), Registered());
    const std::optional<InstallRecord> record = ParseInstallRecord(Registered(), nullptr);
    ASSERT_TRUE(record);
    // Numbering starts at 0, so the number of the refused file is also the count of accepted ones:
    // if F3 were refused, F0 to F2 would be in the record, three files.
    EXPECT_EQ(record->files.size(), placed);
    std::string error;
    int status = 0;
    // Being parseable is not enough: the function that checks a record against the registry must
    // accept this one as well.
    EXPECT_TRUE(ReadTrustedRecord(dos(), "C:\\CORVEX", registry(), error, status)) << error;
}

TEST_F(RecordWriterTest, AFileOfTheRecordsNameThatIsNotThisInstallationsRecordIsLeftAlone) {
    const struct {
        const char* name;
        std::function<void(RecordWriterTest&)> plant;
        const char* why;
    } cases[] = {
        {"the user's own text",
         [](RecordWriterTest& t) { t.Write("C:\\CORVEX\\INSTALL.LOG", "my notes\n"); },
         "is not an install record of this program"},
        {"an empty file of the user's",
         [](RecordWriterTest& t) { t.Write("C:\\CORVEX\\INSTALL.LOG", ""); },
         "is not an install record of this program"},
        {"a record no installation registered",
         [](RecordWriterTest& t) {
             // The line is well formed and names a file outside the destination. Its form gives no
             // reason to refuse it, so the refusal has to come from the lack of a registration.
             t.Write("C:\\CORVEX\\INSTALL.LOG", kSignatureLine +
                                                    "FILE 5 1993-03-10 12:00:00 "
                                                    "00000000000000ab C:\\WORK\\THESIS.TXT\n");
         },
         "is an install record that no installation here registered"},
        {"a registered record changed after its installation",
         [](RecordWriterTest& t) {
             {
                 // The inner scope ends this writer first, so the readable copy is complete and
                 // matches the registered one before the line below is added to it.
                 InstallRecordWriter first(t.dos(), "C:\\CORVEX", &t.registry());
                 ASSERT_TRUE(first.GroupMade("Corvex"));
             }
             std::ofstream(t.Host("C:\\CORVEX\\INSTALL.LOG"), std::ios::app) << "DIR C:\\WORK\n";
         },
         "was changed after the installation"},
        {"a link to another file",
         [](RecordWriterTest& t) {
             t.Write("C:\\WORK\\THESIS.TXT", "years of work");
             fs::create_directories(t.Host("C:\\CORVEX"));
             // Opening the link for appending would write into the target, so the record's name
             // must be checked without following it.
             fs::create_symlink(t.Host("C:\\WORK\\THESIS.TXT"), t.Host("C:\\CORVEX\\INSTALL.LOG"));
         },
         "is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Host("C:\\CORVEX"));
        fs::remove_all(Host("C:\\WORK"));
        // The registry has to go as well as the directories: a registration left by one case would
        // change the reason for which the next is refused.
        fs::remove_all(registry().Dir());
        c.plant(*this);
        // Read follows links, so in the link case this is the text of THESIS.TXT, and the
        // comparison below covers the file behind the link.
        const std::string before = Read(Host("C:\\CORVEX\\INSTALL.LOG"));
        InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
        EXPECT_FALSE(writer.Open());
        EXPECT_TRUE(writer.RefusedExisting());
        EXPECT_THAT(writer.Error(), HasSubstr("C:\\CORVEX\\INSTALL.LOG " + std::string(c.why)));
        EXPECT_FALSE(writer.GroupMade("Corvex Tools"));
        EXPECT_EQ(Read(Host("C:\\CORVEX\\INSTALL.LOG")), before);
        // Read gives an empty string for a file that does not exist, which is what the cases that
        // plant no THESIS.TXT expect.
        EXPECT_EQ(Read(Host("C:\\WORK\\THESIS.TXT")),
                  fs::exists(Host("C:\\WORK\\THESIS.TXT")) ? "years of work" : "");
    }
}

TEST_F(RecordWriterTest, ARunKilledBetweenTheTwoCopiesIsCompletedByTheNextRun) {
    // The readable copy lacks lines the registered one got: the last one, all
    // of them, or the readable copy was not made yet.
    const struct {
        const char* name;
        std::function<void(const fs::path&, const std::string&)> cut;
    } cases[] = {
        {"all but the last line",
         [](const fs::path& file, const std::string& whole) {
             // Takes the last 13 bytes, the whole GROUP line with its line end. This relies on the
             // group being the last thing the first run recorded.
             fs::resize_file(file, whole.size() - std::string("GROUP Corvex\n").size());
         }},
        {"no line", [](const fs::path& file, const std::string&) { fs::resize_file(file, 0); }},
        {"no file", [](const fs::path& file, const std::string&) { fs::remove(file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Host("C:\\CORVEX"));
        fs::remove_all(registry().Dir());
        {
            InstallRecordWriter first(dos(), "C:\\CORVEX", &registry());
            ASSERT_TRUE(first.GroupMade("Corvex"));
        }
        const std::string whole = Record();
        // Cut to nothing, the file looks like the user's empty one that is refused in the test
        // above. Here a registered copy exists and the readable one is a beginning of it, so the
        // next run completes it instead.
        c.cut(Host("C:\\CORVEX\\INSTALL.LOG"), whole);
        InstallRecordWriter second(dos(), "C:\\CORVEX", &registry());
        ASSERT_TRUE(second.GroupMade("Tools")) << second.Error();
        ASSERT_TRUE(second.Sync());
        // The lost lines come back in their old places, and the new group follows them once.
        EXPECT_EQ(Record(), whole + "GROUP Tools\n");
        EXPECT_EQ(Registered(), Record());
    }
}

TEST_F(RecordWriterTest, ALineARunWasStoppedInTheMiddleOfIsDroppedByTheNextRun) {
    {
        InstallRecordWriter first(dos(), "C:\\CORVEX", &registry());
        ASSERT_TRUE(first.GroupMade("Corvex"));
        ASSERT_TRUE(first.Sync());
    }
    const std::string whole = Registered();
    const fs::path registered = registry().RecordPath(InstallRegistry::KeyFor(Host("C:\\CORVEX")));
    // The missing line end marks the line as unfinished. It goes into the registered copy, since
    // that is the one written first and so the one a kill can leave with half a line.
    std::ofstream(registered, std::ios::app) << "GROUP Half";
    InstallRecordWriter second(dos(), "C:\\CORVEX", &registry());
    ASSERT_TRUE(second.GroupMade("Tools")) << second.Error();
    ASSERT_TRUE(second.Sync());
    EXPECT_EQ(Registered(), whole + "GROUP Tools\n");
    EXPECT_EQ(Record(), Registered());
}

TEST_F(RecordWriterTest, TheNextRunRemovesWhatAKilledRunLeftAndNothingElse) {
    Write("C:\\CORVEX\\SUB\\A.TXT", "a");
    {
        InstallRecordWriter first(dos(), "C:\\CORVEX", &registry());
        // SUB and a file in it go on record, while C:\OTHER below is never recorded.
        ASSERT_TRUE(first.DirectoryMade("C:\\CORVEX\\SUB"));
        ASSERT_TRUE(first.FileWritten("C:\\CORVEX\\SUB\\A.TXT", Host("C:\\CORVEX\\SUB\\A.TXT")));
    }
    // Yields the id of a process that has certainly ended. The child leaves by _exit so that it
    // runs none of the test program's exit handlers, and waitpid is needed because a child not yet
    // waited for still counts as existing when it is probed with kill.
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string gone = ".corvex-" + std::to_string(dead);
    const std::string alive = ".corvex-" + std::to_string(::getpid());
    // If the dead process were 4711, ".corvex-4711-3.tmp" would give 4711 as its owner and go.
    // "notes" is not all digits and ".bak" is the wrong ending, so both of those names give 0 and
    // stay.
    const struct {
        std::string path;
        bool removed;
    } files[] = {
        {"C:\\CORVEX\\" + gone + "-3.tmp", true},
        {"C:\\CORVEX\\SUB\\" + gone + "-4.tmp", true},
        {"C:\\CORVEX\\" + alive + "-1.tmp", false},    // a run under way
        {"C:\\CORVEX\\.corvex-notes-1.tmp", false},    // no process's
        {"C:\\CORVEX\\" + gone + "-3.tmp.bak", false}, // not the name
        {"C:\\OTHER\\" + gone + "-1.tmp", false},      // not this installation's
    };
    for (const auto& f : files)
        Write(f.path, "partial");
    InstallRecordWriter second(dos(), "C:\\CORVEX", &registry());
    // Opening is enough to clear the leftovers; no step has to be recorded first.
    ASSERT_TRUE(second.Open()) << second.Error();
    for (const auto& f : files)
        EXPECT_EQ(fs::exists(Host(f.path)), !f.removed) << f.path;
}

TEST_F(RecordWriterTest, TheRecordAndTheRegistryAreNamedAsNoCopyTarget) {
    InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
    ASSERT_TRUE(writer.Open());
    Write("C:\\CORVEX\\README.TXT", "read me");
    // SUB is never created, so the path through "SUB\.." must be recognised without its
    // directories existing. Letter case makes no difference, any log in the registry's directory
    // counts, and INSTALL.LOG in another directory is an ordinary file.
    const std::pair<fs::path, bool> targets[] = {
        {Host("C:\\CORVEX\\INSTALL.LOG"), true},
        {Host("C:\\CORVEX\\install.log"), true},
        {Host("C:\\CORVEX\\SUB\\..\\INSTALL.LOG"), true},
        {registry().Dir() / "0123456789abcdef.log", true},
        {Host("C:\\CORVEX\\README.TXT"), false},
        {Host("C:\\CORVEX\\SUB\\INSTALL.LOG"), false},
    };
    for (const auto& [target, refused] : targets)
        EXPECT_EQ(writer.IsRecordPath(target), refused) << target;
}

// While one lives, this process may write files up to `bytes` bytes long
// only, as on a disk that is full: a write that crosses the limit is cut
// short and the next one fails.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, an
        // error the writer can handle.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Lowers the soft limit and leaves the hard one alone, since an unprivileged process could
        // not raise a hard limit again in the destructor.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // The handler goes back after the limit, so no write can meet the low limit while the
        // signal is deadly again.
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(RecordWriterTest, ALineCutShortByAFullDiskIsTakenBackAndTheRecordStaysReadable) {
    InstallRecordWriter writer(dos(), "C:\\CORVEX", &registry());
    ASSERT_TRUE(writer.GroupMade("Corvex"));
    const std::string before = Registered();
    {
        // Leaves room for 5 bytes of the 19 in "GROUP Corvex Tools" and its line end. The piece
        // "GROUP" may reach the file before the write fails, and it must be gone again afterwards.
        FileSizeLimit full(before.size() + 5);
        EXPECT_FALSE(writer.GroupMade("Corvex Tools"));
    }
    EXPECT_THAT(writer.Error(),
                HasSubstr("cannot write the registered copy of C:\\CORVEX\\INSTALL.LOG"));
    // A failed record keeps failing, so that it never lacks a line between
    // two others.
    EXPECT_FALSE(writer.GroupMade("Corvex Games"));
    EXPECT_EQ(Registered(), before);
    EXPECT_TRUE(ParseInstallRecord(Registered(), nullptr));
    // Sync on a failed writer still brings the readable copy up to the lines that were recorded;
    // its result is left unchecked.
    writer.Sync();
    EXPECT_EQ(Record(), before) << "the readable copy says the same";
}

TEST_F(RecordWriterTest, ARecordThatCannotBeWrittenFailsEveryStep) {
    // C:\MISSING does not exist. The writer makes the destination itself but not the directories
    // above it, so its first step already fails.
    InstallRecordWriter writer(dos(), "C:\\MISSING\\CORVEX");
    EXPECT_FALSE(writer.GroupMade("Corvex"));
    EXPECT_THAT(writer.Error(), HasSubstr("C:\\MISSING\\CORVEX"));
    // Naming the missing parent does not help: the record has failed once and stays failed, and
    // nothing may have been created on the way.
    EXPECT_FALSE(writer.DirectoryMade("C:\\MISSING"));
    EXPECT_FALSE(fs::exists(Host("C:\\MISSING")));
}

TEST(RecordParseTest, DamagedRecordsAreRefusedWithTheLineAndTheReason) {
    const std::string ok = "FILE 5 1993-03-10 12:00:00 00000000000000ab C:\\CORVEX\\A.TXT\n";
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"", "does not start as an install record"},
        {"DIR C:\\CORVEX\n", "does not start as an install record"},
        {kSignatureLine + ok.substr(0, ok.size() - 1), "last line is cut short"},
        {kSignatureLine + "DIR C:\\CORVEX\nDELETE C:\\\n", "line 3: a line of an unknown kind"},
        {kSignatureLine + "\n", "line 2: a line of an unknown kind"},
        {kSignatureLine + "DIR CORVEX\n", "line 2: a DIR line needs a full DOS path"},
        {kSignatureLine + "DIR C:\\CORVEX\\..\\WINDOWS\n", "a DIR line needs a full DOS path"},
        {kSignatureLine + "GROUP \n", "a GROUP line needs a group name"},
        {kSignatureLine + "GROUP A\tB\n", "a control character"},
        {kSignatureLine + "FILE 5 1993-03-10 12:00:00 C:\\CORVEX\\A.TXT\n", "a FILE line"},
        {kSignatureLine + "FILE -5 1993-03-10 12:00:00 00000000000000ab C:\\A\n", "a FILE line"},
        {kSignatureLine + "FILE 5 1979-03-10 12:00:00 00000000000000ab C:\\A\n", "a FILE line"},
        {kSignatureLine + "FILE 5 1993-03-10 12:00:01 00000000000000ab C:\\A\n", "a FILE line"},
        {kSignatureLine + "FILE 5 1993-03-10 12:00:00 0000000000000xab C:\\A\n", "a FILE line"},
        {kSignatureLine + "FILE 5 1993-03-10 12:00:00 00000000000000ab A.TXT\n", "a FILE line"},
    };
    for (const Case& c : cases) {
        RecordError error;
        EXPECT_FALSE(ParseInstallRecord(c.text, &error)) << c.text;
        EXPECT_THAT(error.message, HasSubstr(c.reason)) << c.text;
    }
    // The same FILE line passes when whole, which shows that the cases above fail for their one
    // defect. A null error pointer is allowed.
    const std::optional<InstallRecord> good = ParseInstallRecord(kSignatureLine + ok, nullptr);
    ASSERT_TRUE(good);
    EXPECT_EQ(FileLine(good->files.at(0)), ok) << "a line reads back as it was written";
}

TEST(RecordPathTest, CanonicalPathsAndTheirContainment) {
    // Unlike the writer, which folds dots, this function refuses them, along with doubled
    // separators and paths without a drive and root. What it accepts comes back in upper case with
    // backslashes, and a trailing separator is dropped except at the root, where it is part of the
    // path.
    const std::pair<std::string_view, std::optional<std::string>> canonical[] = {
        {"C:\\CORVEX", "C:\\CORVEX"},
        {"c:/corvex/sub/", "C:\\CORVEX\\SUB"},
        {"C:\\", "C:\\"},
        {"C:/", "C:\\"},
        {"C:", std::nullopt},
        {"\\CORVEX", std::nullopt},
        {"CORVEX", std::nullopt},
        {"1:\\CORVEX", std::nullopt},
        {"C:\\A\\\\B", std::nullopt},
        {"C:\\A\\.\\B", std::nullopt},
        {"C:\\A\\..", std::nullopt},
    };
    for (const auto& [path, expected] : canonical)
        EXPECT_EQ(CanonicalDosPath(path), expected) << path;

    // A shared beginning is not enough: C:\CORVEX2\A.TXT starts with the 9 characters of
    // C:\CORVEX, but the next one is "2" and not a separator. The root already ends in its
    // separator, so it needs none after it.
    const std::tuple<std::string_view, std::string_view, bool> within[] = {
        {"C:\\CORVEX", "C:\\CORVEX", true},
        {"C:\\CORVEX\\A.TXT", "C:\\CORVEX", true},
        {"C:\\CORVEX2\\A.TXT", "C:\\CORVEX", false},
        {"C:\\CORVE", "C:\\CORVEX", false},
        {"C:\\ANY", "C:\\", true},
        {"D:\\CORVEX", "C:\\", false},
    };
    for (const auto& [path, dir, expected] : within)
        EXPECT_EQ(DosPathWithin(path, dir), expected) << path << " in " << dir;
}

} // namespace
} // namespace corvex::install::testing
