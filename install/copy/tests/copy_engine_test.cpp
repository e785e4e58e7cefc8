// SPDX-License-Identifier: MIT
#include "install/copy/copy_engine.h"
#include "install/copy/tests/copy_test_support.h"

#include "platform/file/file_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace corvex;
using namespace corvex::install;
using namespace corvex::install::testing;

namespace {

using Events = std::vector<std::string>;

// Disk 1 is the distribution disk's root, disks 2, 3 and Z its subdirectories.
const std::string kDisks = "[disks]\n"
                           "1 = ., \"Disk 1\"\n"
                           "2 = .\\DISK2, \"Disk 2\"\n"
                           "3 = .\\DISK3, \"Disk 3\"\n"
                           "Z = .\\DISKZ, \"Disk Z\"\n"
                           "4 = D:\\ABS, \"Absolute\"\n"
                           "5 =\n"
                           "D = \\DISKD\n";

// Drives the copy engine against host directories that play the DOS drives, a/ for A: and c/ for
// C:. A test loads installer text with Setup, puts files on the drives, queues answers in a
// scripted callback, and then checks the engine's result, the recorded events, the status lines
// and what lies in c/APP. Queued answers are used up in order, each by the next event of its kind.
// Tests that loop over cases clear the directories they judge, since files and the fixture's
// members outlive a round.
class CopyEngineTest : public CopyFixture {};

// ---------------------------------------------------------------------------
// Directory specifications

TEST_F(CopyEngineTest, ResolveDirSpec) {
    Setup(kDisks);
    const struct {
        const char* spec;
        const char* path;
    } cases[] = {
        {"0:", "C:\\APP"},
        {"0:SUB", "C:\\APP\\SUB"},
        {"0:SETUPWINDIR", "C:\\WINDOWS"},
        {"0:SETUPSYSDIR", "C:\\WINDOWS\\SYSTEM"},
        {"xySETUPSYSDIR", "C:\\WINDOWS\\SYSTEM"}, // the first two characters are not examined
        {"0:setupsysdir", "C:\\APP\\setupsysdir"},
        {"0:SETUPSYSDIR\\X", "C:\\APP\\SETUPSYSDIR\\X"},
        {"SETUPWINDIR", "SETUPWINDIR"},
        {"1:", "A:\\"},
        {"1:X.TXT", "A:\\X.TXT"},
        {"2:", "A:\\DISK2"},
        {"2:SUB\\X.TXT", "A:\\DISK2\\SUB\\X.TXT"},
        {"z:X", "A:\\DISKZ\\X"}, // letters without regard to case
        {"4:F", "D:\\ABS\\F"},
        {"5:F", "A:\\F"},
        {"D:X", "\\DISKD\\X"}, // a drive letter that is a disk id is the disk
        {"C:\\OTHER", "C:\\OTHER"},
        {"9:X", "9:X"},
        {"X", "X"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine().ResolveDirSpec(c.spec), c.path) << c.spec;
    }
}

TEST_F(CopyEngineTest, RelativeDiskDirectoryFollowsSourceDir) {
    Setup(kDisks);
    // A SourceDir that is already A:\DISK2 must not become A:\DISK2\DISK2. The a:\disk2 row shows
    // that this test ignores case and keeps the spelling of SourceDir. Disk 0 is the destination
    // whatever SourceDir says, and disk 7 has no entry, so it has no directory at all.
    const struct {
        const char* sourceDir;
        char id;
        std::optional<std::string> dir;
    } cases[] = {
        {"A:\\", '2', "A:\\DISK2"},      {"A:\\DISK2", '2', "A:\\DISK2"},
        {"a:\\disk2", '2', "a:\\disk2"}, {"B:\\SETUP", '1', "B:\\SETUP"},
        {"B:\\SETUP", '0', "C:\\APP"},   {"B:\\SETUP", '7', std::nullopt},
    };
    for (const auto& c : cases) {
        state_.SourceDir = c.sourceDir;
        EXPECT_EQ(Engine().DiskDirectory(c.id), c.dir) << c.sourceDir << " disk " << c.id;
    }
}

// ---------------------------------------------------------------------------
// Disk order

TEST_F(CopyEngineTest, DisksOneAndThreeOnly) {
    Setup(kDisks + "[app.copy.appstuff]\n#files, 0:\n"
                   "[files]\n3:THREE.TXT, \"Three\"\n1:ONE.TXT, \"One\"\n1:UNO.TXT\n");
    Put("a/ONE.TXT", "one");
    Put("a/UNO.TXT", "uno");
    Put("a/DISK3/THREE.TXT", "three");

    // Entries are taken disk by disk, not in list order: both entries of disk 1 go before the disk
    // 3 entry that is listed first. The number in a Filter event is still the entry's index in
    // [files], so the indexes arrive as 1, 2, 0.
    EXPECT_TRUE(Engine().CopyAll(kCopyListSection, script_.Callback()));
    EXPECT_EQ(script_.events, (Events{
                                  "Begin",
                                  "Filter 1 1:ONE.TXT,\"One\"",
                                  "Progress 0 1:ONE.TXT,\"One\"",
                                  "Progress 100 1:ONE.TXT,\"One\"",
                                  "Filter 2 1:UNO.TXT",
                                  "Progress 0 1:UNO.TXT",
                                  "Progress 100 1:UNO.TXT",
                                  "Filter 0 3:THREE.TXT,\"Three\"",
                                  "Progress 0 3:THREE.TXT,\"Three\"",
                                  "Progress 100 3:THREE.TXT,\"Three\"",
                                  "End 0",
                              }));
    EXPECT_EQ(Read("c/APP/ONE.TXT"), "one");
    EXPECT_EQ(Read("c/APP/UNO.TXT"), "uno");
    EXPECT_EQ(Read("c/APP/THREE.TXT"), "three");
    EXPECT_EQ(status_.lines, (Events{"4001 Install is copying files..."}));
    // The range counts the entries behind #files, not the single line that names the list.
    EXPECT_EQ(status_.gaugeRange, 3u);
}

TEST_F(CopyEngineTest, EntryWithoutDiskPrefixGoesWithDiskOne) {
    Setup(kDisks + "[files]\n2:TWO.TXT\nPLAIN.TXT\n1:ONE.TXT\nz:ZED.TXT\n0:BACK.TXT\n");
    Put("a/DISK2/TWO.TXT", "two");
    Put("a/PLAIN.TXT", "plain"); // found from the current directory, A:\ .
    Put("a/ONE.TXT", "one");
    Put("a/DISKZ/ZED.TXT", "zed");
    Put("c/APP/BACK.TXT", "back"); // disk 0 is the destination itself

    // The destination is a subdirectory because the 0: entry is read from C:\APP itself. With
    // plain 0: as the destination, BACK.TXT would be its own source and target.
    EXPECT_EQ(Engine().CopyFileList("#files", "0:SUB", script_.Callback()), 0);
    // Only the Filter events are kept, as they alone show the order in which entries are taken.
    // Within disk 1 the list order holds: PLAIN.TXT with index 1 comes before ONE.TXT with index
    // 2.
    Events filters;
    for (const auto& e : script_.events) {
        if (e.starts_with("Filter")) {
            filters.push_back(e);
        }
    }
    // Entries of other disk ids come after Z.
    EXPECT_EQ(filters, (Events{"Filter 1 PLAIN.TXT", "Filter 2 1:ONE.TXT", "Filter 0 2:TWO.TXT",
                               "Filter 3 z:ZED.TXT", "Filter 4 0:BACK.TXT"}));
    EXPECT_EQ(Listing("c/APP/SUB"),
              (Events{"BACK.TXT", "ONE.TXT", "PLAIN.TXT", "TWO.TXT", "ZED.TXT"}));
}

TEST_F(CopyEngineTest, SingleEntryAndEmptyArguments) {
    Setup(kDisks);
    Put("a/DISK2/ONLY.TXT", "only");
    EXPECT_EQ(Engine().CopyFileList("2:ONLY.TXT", "0:", script_.Callback()), 0);
    EXPECT_EQ(script_.events, (Events{"Begin", "Filter 0 2:ONLY.TXT", "Progress 0 2:ONLY.TXT",
                                      "Progress 100 2:ONLY.TXT", "End 0"}));
    EXPECT_EQ(Read("c/APP/ONLY.TXT"), "only");

    // Cleared so that the check below sees these three calls alone. An empty list or an empty
    // destination returns 0 before Begin is sent, whereas a named list that does not exist still
    // sends Begin and End with nothing between them.
    script_.events.clear();
    EXPECT_EQ(Engine().CopyFileList("", "0:", script_.Callback()), 0);
    EXPECT_EQ(Engine().CopyFileList("2:ONLY.TXT", "", script_.Callback()), 0);
    EXPECT_EQ(Engine().CopyFileList("#nosuch", "0:", script_.Callback()), 0);
    EXPECT_EQ(script_.events, (Events{"Begin", "End 0"})) << "only the missing list runs";
}

// ---------------------------------------------------------------------------
// Compressed files, wildcards, dates

TEST_F(CopyEngineTest, CompressedSourceIsExpandedUnderItsFullName) {
    Setup(kDisks);
    const std::string text = "Corvex read-me text, repeated. Corvex read-me text, repeated.\n";
    PutCompressed("a/README.TX_", text, 'T');
    Put("a/README.TXT", "a plain copy loses to the compressed one");

    EXPECT_EQ(Engine().CopyFileList("1:README.TXT", "0:", script_.Callback()), 0);
    EXPECT_EQ(Read("c/APP/README.TXT"), text);
    // A single name shows that the compressed file was not also stored as README.TX_ and that no
    // working file stayed behind.
    EXPECT_EQ(Listing("c/APP"), (Events{"README.TXT"}));
}

TEST_F(CopyEngineTest, Wildcards) {
    Setup(kDisks);
    Put("a/A.TXT", "a");
    Put("a/b.txt", "b");
    Put("a/C.DAT", "c");
    Put("a/.HIDDEN.TXT", "hidden");
    PutCompressed("a/DISK2/X.DA_", "x data", 'T'); // the header knows the real name X.DAT
    // No last letter is given for this file, yet the copy is expected as Y.DAT, the extension that
    // the pattern *.DAT asks for.
    PutCompressed("a/DISK2/Y.DA_", "y data", '\0');

    // Made by hand because CopyOneFile is called directly here, without CopyFileList, which
    // creates a missing last directory level itself.
    ASSERT_TRUE(std::filesystem::create_directories(Host("c/APP")));
    EXPECT_EQ(Engine().CopyOneFile("A:\\*.TXT", "C:\\APP"), 0);
    // The pattern matches without regard to case, and b.txt keeps its own spelling when installed.
    // A name with a leading dot is not matched by *.TXT.
    EXPECT_EQ(Listing("c/APP"), (Events{"A.TXT", "b.txt"}));

    EXPECT_EQ(Engine().CopyOneFile("A:\\DISK2\\*.DAT", "C:\\APP"), 0);
    EXPECT_EQ(Read("c/APP/X.DAT"), "x data");
    EXPECT_EQ(Read("c/APP/Y.DAT"), "y data");
    // A pattern without a single match is an error, not an empty success.
    EXPECT_EQ(Engine().CopyOneFile("A:\\NONE*.TXT", "C:\\APP"), kDosFileNotFound);
}

TEST_F(CopyEngineTest, InstalledFileCarriesTheDateOfTheFileOnTheDisk) {
    Setup(kDisks);
    // A DOS stamp packs the year since 1980, the month and the day into one word, and hours,
    // minutes and half the seconds into the other, so the 6 means 12 seconds. Time on the disk
    // must be a multiple of two seconds to survive the round trip unchanged.
    const dos::FileStamp stamp{((2001 - 1980) << 9) | (7 << 5) | 14, (10 << 11) | (30 << 5) | 6};
    Put("a/PLAIN.TXT", "plain");
    Stamp("a/PLAIN.TXT", stamp);
    PutCompressed("a/PACKED.TX_", "packed", 'T');
    // The stamp is put on the .TX_ file itself, since that is the file whose time the expanded
    // copy has to carry.
    Stamp("a/PACKED.TX_", stamp);
    EXPECT_EQ(Engine().CopyFileList("1:PLAIN.TXT", "0:", script_.Callback()), 0);
    EXPECT_EQ(Engine().CopyFileList("1:PACKED.TXT", "0:", script_.Callback()), 0);
    EXPECT_EQ(StampOf("c/APP/PLAIN.TXT"), stamp);
    EXPECT_EQ(StampOf("c/APP/PACKED.TXT"), stamp);
}

TEST_F(CopyEngineTest, SkippingOlder) {
    const dos::FileStamp source{((2001 - 1980) << 9) | (7 << 5) | 14, (10 << 11) | (30 << 5) | 6};
    // Taking 1 from a packed word changes its lowest field: day 14 becomes 13, and in the time
    // word 12 seconds become 10. Both fields are far from their limits, so nothing is borrowed
    // from the month or the minute. The casts are needed because the arithmetic yields int, which
    // brace initialization refuses to narrow.
    const dos::FileStamp dayBefore{static_cast<std::uint16_t>(source.date - 1), source.time};
    const dos::FileStamp dayAfter{static_cast<std::uint16_t>(source.date + 1), source.time};
    const dos::FileStamp earlier{source.date, static_cast<std::uint16_t>(source.time - 1)};
    const dos::FileStamp later{source.date, static_cast<std::uint16_t>(source.time + 1)};
    // Without InstallAllFiles a target is replaced only when it is strictly older. An equal stamp
    // counts as up to date, and because installed files get the stamp of their source, a second
    // run over unchanged disks leaves them alone. With InstallAllFiles the stamps do not matter.
    const struct {
        const char* what;
        bool installAll;
        dos::FileStamp target;
        bool replaced;
    } cases[] = {
        {"same date and time", false, source, false},
        {"target one day older", false, dayBefore, true},
        {"target one day newer", false, dayAfter, false},
        {"same date, target two seconds older", false, earlier, true},
        {"same date, target two seconds newer", false, later, false},
        {"same date and time, install all files", true, source, true},
        {"target newer, install all files", true, dayAfter, true},
    };
    for (const bool compressed : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (compressed ? ", compressed" : ""));
            // Both trees go, so that each round offers the source in one form only and starts
            // without the target of the round before.
            std::filesystem::remove_all(Host("a"));
            std::filesystem::remove_all(Host("c/APP"));
            status_.lines.clear();
            Setup(kDisks);
            state_.InstallAllFiles = c.installAll;
            if (compressed) {
                PutCompressed("a/F.TX_", "new", 'T');
                Stamp("a/F.TX_", source);
            } else {
                Put("a/F.TXT", "new");
                Stamp("a/F.TXT", source);
            }
            Put("c/APP/F.TXT", "old");
            Stamp("c/APP/F.TXT", c.target);

            // Leaving the target alone is a success as well, so the result is 0 in every row. Only
            // the file's content and the status line tell a skip from a copy.
            EXPECT_EQ(Engine().CopyOneFile("A:\\F.TXT", "C:\\APP"), 0);
            EXPECT_EQ(Read("c/APP/F.TXT"), c.replaced ? "new" : "old");
            // The line names F.TXT even when the disk holds F.TX_: it shows the name that was
            // asked for, not the one that was found.
            EXPECT_EQ(status_.lines,
                      c.replaced ? Events{} : Events{"4002 Skipping older A:\\F.TXT"});
        }
    }
}

// ---------------------------------------------------------------------------
// Destination directories

TEST_F(CopyEngineTest, DestinationDirectories) {
    Setup(kDisks);
    Put("a/F.TXT", "f");
    // C:\APP has to exist, so that SUB lacks one level and TWO\LEVELS lacks two.
    std::filesystem::create_directories(Host("c/APP"));
    // One missing level is created, two are not: 0:SUB works, while 0:TWO\LEVELS fails with 3
    // before Begin is sent and without creating even TWO. The names of the system directories
    // count only in capitals, so the last row makes an ordinary subdirectory. The events are
    // compared only in the failing row.
    const struct {
        const char* spec;
        int result;
        const char* installed; // host path of the copy, or the events' error
        Events events;
    } cases[] = {
        {"0:SUB", 0, "c/APP/SUB/F.TXT", {}},
        {"0:TWO\\LEVELS", 3, nullptr, {"Error 3 C:\\APP\\TWO\\LEVELS", "End 3"}},
        {"0:SETUPSYSDIR", 0, "c/WINDOWS/SYSTEM/F.TXT", {}},
        {"0:SETUPWINDIR", 0, "c/WINDOWS/F.TXT", {}},
        {"0:setupsysdir", 0, "c/APP/setupsysdir/F.TXT", {}},
    };
    for (const auto& c : cases) {
        // Drops the events of the previous row; otherwise front() would still be that row's Begin.
        script_ = {};
        EXPECT_EQ(Engine().CopyFileList("1:F.TXT", c.spec, script_.Callback()), c.result) << c.spec;
        if (c.installed != nullptr) {
            EXPECT_EQ(Read(c.installed), "f") << c.spec;
            EXPECT_EQ(script_.events.front(), "Begin") << c.spec;
        } else {
            EXPECT_EQ(script_.events, c.events) << c.spec;
            EXPECT_FALSE(Exists("c/APP/TWO")) << c.spec;
        }
    }
}

TEST_F(CopyEngineTest, UnwritableDestination) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root; the read-only filesystem test covers it";
    }
    Setup(kDisks);
    Put("a/F.TXT", "f");
    std::filesystem::create_directories(Host("c/APP"));
    // Read and execute without write: the directory can be entered and searched, but no new file
    // can be created in it. The failure therefore comes when the copy is opened, after Progress 0,
    // and not when the destination is prepared.
    std::filesystem::permissions(Host("c/APP"), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    script_.Script(CopyEvent::Error, {0});
    EXPECT_EQ(Engine().CopyFileList("1:F.TXT", "0:", script_.Callback()), 5);
    EXPECT_EQ(script_.events, (Events{"Begin", "Filter 0 1:F.TXT", "Progress 0 1:F.TXT",
                                      "Error 5 C:\\APP\\F.TXT", "End 5"}));
}

// ---------------------------------------------------------------------------
// Missing files: the disk prompt and the error report

TEST_F(CopyEngineTest, NeedDiskAnswers) {
    // A NeedDisk answer of 0 stops, 1 gives up on the file, and 2 tries again in the directory
    // that comes with it. That directory also becomes the one named in the next prompt, as the
    // second NeedDisk with A:\NOWHERE shows. Stopping returns 2 without an Error event, while
    // giving up leads to one.
    const struct {
        const char* what;
        std::vector<Reply> needDisk;
        int result;
        Events events;
        bool copied;
    } cases[] = {
        {"stop", {{0}}, 2, {"NeedDisk 1 A:\\", "End 2"}, false},
        {"give up: the missing file is reported, then passed over",
         {{1}},
         0,
         {"NeedDisk 1 A:\\", "Error 2 A:\\GONE.TXT", "Progress 100 1:GONE.TXT", "End 0"},
         false},
        {"try again in another directory",
         {{2, "A:\\ELSEWHERE"}},
         0,
         {"NeedDisk 1 A:\\", "Progress 100 1:GONE.TXT", "End 0"},
         true},
        {"try again in vain, then stop",
         {{2, "A:\\NOWHERE"}, {0}},
         2,
         {"NeedDisk 1 A:\\", "NeedDisk 1 A:\\NOWHERE", "End 2"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed because the row that finds the file installs GONE.TXT, and the row after it
        // expects the file to be absent.
        std::filesystem::remove_all(Host("c/APP"));
        Setup(kDisks);
        Put("a/ELSEWHERE/GONE.TXT", "found");
        ScriptedCallback script;
        for (const Reply& r : c.needDisk) {
            script.Script(CopyEvent::NeedDisk, r);
        }
        EXPECT_EQ(Engine().CopyFileList("1:GONE.TXT", "0:", script.Callback()), c.result);
        // Each row begins with the same three events, so the table lists only what follows the
        // failed search.
        Events expected{"Begin", "Filter 0 1:GONE.TXT", "Progress 0 1:GONE.TXT"};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(script.events, expected);
        EXPECT_EQ(Exists("c/APP/GONE.TXT"), c.copied);
    }
}

TEST_F(CopyEngineTest, ErrorAnswers) {
    const std::string list = kDisks + "[files]\n1:GONE.TXT\n1:NEXT.TXT\n";
    // No NeedDisk answer is queued, so the callback's own reply gives up on the disk and the Error
    // event follows. Its answer then decides: 0 ends the list with the error as the result, 1
    // passes over the file, and 2 looks for it again.
    const struct {
        const char* what;
        int answer;
        bool createBeforeRetry;
        int result;
        Events events; // after the first entry's NeedDisk and Error
    } cases[] = {
        {"exit", 0, false, 2, {"End 2"}},
        {"ignore", 1, false, 0, {"Progress 100 1:GONE.TXT", "Filter 1 1:NEXT.TXT"}},
        {"retry finds the file", 2, true, 0, {"Progress 100 1:GONE.TXT", "Filter 1 1:NEXT.TXT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Host("c/APP"));
        std::filesystem::remove(Host("a/GONE.TXT"));
        Setup(list);
        Put("a/NEXT.TXT", "next");
        ScriptedCallback script;
        Reply reply{c.answer};
        if (c.createBeforeRetry) {
            // Runs while the Error event is being answered, so the file appears after the first
            // search has failed and before the retry begins.
            reply.before = [this] { Put("a/GONE.TXT", "late"); };
        }
        script.Script(CopyEvent::Error, reply);
        EXPECT_EQ(Engine().CopyFileList("#files", "0:", script.Callback()), c.result);
        // Guards the fixed indexes below and the iterator at begin() + 5, which would be out of
        // range with fewer events.
        ASSERT_GE(script.events.size(), 5u);
        EXPECT_EQ(script.events[3], "NeedDisk 1 A:\\");
        EXPECT_EQ(script.events[4], "Error 2 A:\\GONE.TXT");
        // Compares only as many events as the row lists, although more may follow, and is cut at
        // the end of the vector. The ignore row, for example, checks two events and leaves the
        // rest of NEXT.TXT's copy to the file checks.
        const Events rest(script.events.begin() + 5,
                          script.events.begin() + 5 +
                              std::min(c.events.size(), script.events.size() - 5));
        EXPECT_EQ(rest, c.events);
        EXPECT_EQ(Exists("c/APP/NEXT.TXT"), c.result == 0);
        EXPECT_EQ(Exists("c/APP/GONE.TXT"), c.createBeforeRetry);
    }
}

// A wildcard entry whose match fails: the answers concern that one file, and
// the entry's other matches are copied all the same.
TEST_F(CopyEngineTest, FailedWildcardMatchLeavesTheOtherMatches) {
    // The explicit length of 14 keeps the zero bytes, at which the literal would otherwise end.
    // The literals are split so that the A after \x33 and the abc after \xFF are not read as
    // further hex digits. The length field promises 1000 bytes (E8 03, low byte first), far more
    // than the data can give, so expanding fails.
    const std::string damaged = std::string("SZDD\x88\xF0\x27\x33"
                                            "AT\xE8\x03\x00\x00",
                                            14) +
                                "\xFF"
                                "abc";
    // The matches are taken as A, B, C. An ignored file is missing alone, wherever it stands,
    // while an exit at B keeps the A.TXT already installed and never reaches C.
    const struct {
        const char* what;
        const char* bad; // the damaged file among A, B and C
        std::vector<Reply> errors;
        int result;
        int reports;
        Events installed;
    } cases[] = {
        {"first match ignored", "A", {{kCopyIgnore}}, 0, 1, {"B.TXT", "C.TXT"}},
        {"middle match ignored", "B", {{kCopyIgnore}}, 0, 1, {"A.TXT", "C.TXT"}},
        {"retry, then ignore", "A", {{kCopyRetry}, {kCopyIgnore}}, 0, 2, {"B.TXT", "C.TXT"}},
        {"exit", "B", {{kCopyExit}}, kDosReadFault, 1, {"A.TXT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Host("c/APP"));
        std::filesystem::remove_all(Host("a"));
        Setup(kDisks);
        for (const char* name : {"A", "B", "C"}) {
            if (std::string(name) == c.bad) {
                Put("a/" + std::string(name) + ".TX_", damaged);
            } else {
                PutCompressed("a/" + std::string(name) + ".TX_", name, 'T');
            }
        }
        ScriptedCallback script;
        for (const Reply& r : c.errors) {
            script.Script(CopyEvent::Error, r);
        }
        EXPECT_EQ(Engine().CopyFileList("1:*.TXT", "0:", script.Callback()), c.result);
        const std::string report = "Error 30 A:\\" + std::string(c.bad) + ".TX_";
        // The report names the .TX_ file on the disk, and there is one for each attempt: a retry
        // on a file that is still damaged adds a second.
        EXPECT_EQ(std::count(script.events.begin(), script.events.end(), report), c.reports);
        EXPECT_EQ(script.events.back(), "End " + std::to_string(c.result));
        EXPECT_EQ(Listing("c/APP"), c.installed);
    }

    // Retried once the file is mended: every match is installed, and the one
    // copied before the failure is neither copied nor looked at again.
    std::filesystem::remove_all(Host("c/APP"));
    std::filesystem::remove_all(Host("a"));
    Setup(kDisks);
    // With newer files kept, a second look at A.TXT would find an equal stamp and write a
    // "Skipping older" line. The empty status lines at the end therefore prove that the retry
    // resumes at B.
    state_.InstallAllFiles = false;
    PutCompressed("a/A.TX_", "A", 'T');
    Put("a/B.TX_", damaged);
    ScriptedCallback script;
    // The file is mended while the error is being answered, so the retry that follows reads good
    // data.
    script.Script(CopyEvent::Error,
                  {kCopyRetry, {}, [this] { PutCompressed("a/B.TX_", "B", 'T'); }});
    EXPECT_EQ(Engine().CopyFileList("1:*.TXT", "0:", script.Callback()), 0);
    EXPECT_EQ(Read("c/APP/B.TXT"), "B");
    EXPECT_EQ(Listing("c/APP"), (Events{"A.TXT", "B.TXT"}));
    EXPECT_EQ(status_.lines, Events{}) << "A.TXT was not looked at twice";
}

TEST_F(CopyEngineTest, DiskPromptChangesSourceDirForLaterEntries) {
    // What the installer's prompt does on OK: the typed directory becomes
    // SourceDir, and relative disks follow it.
    Setup(kDisks + "[files]\n2:FIRST.TXT\n2:SECOND.TXT\n");
    Put("a/MOVED/DISK2/FIRST.TXT", "1");
    Put("a/MOVED/DISK2/SECOND.TXT", "2");
    // The answer leads straight to the directory of FIRST.TXT, while SourceDir is set to its
    // parent. For SECOND.TXT disk 2 then resolves to A:\MOVED plus DISK2, which is the same
    // directory, so the user is not asked again.
    Reply moved{2, "A:\\MOVED\\DISK2"};
    moved.before = [this] { state_.SourceDir = "A:\\MOVED"; };
    script_.Script(CopyEvent::NeedDisk, moved);
    EXPECT_EQ(Engine().CopyFileList("#files", "0:", script_.Callback()), 0);
    EXPECT_EQ(std::count_if(script_.events.begin(), script_.events.end(),
                            [](const std::string& e) { return e.starts_with("NeedDisk"); }),
              1);
    EXPECT_EQ(Listing("c/APP"), (Events{"FIRST.TXT", "SECOND.TXT"}));
}

// ---------------------------------------------------------------------------
// Stops and skips through the callback

TEST_F(CopyEngineTest, ProgressAndFilterAnswers) {
    const std::string list = kDisks + "[files]\n1:ONE.TXT\n1:TWO.TXT\n";
    // A Progress answer of 0 before the first copy ends the list with nothing installed. A Filter
    // answer of 0 drops just that entry: it gets no Progress events, and the list goes on to a
    // normal end.
    const struct {
        const char* what;
        CopyEvent event;
        int answer;
        int result;
        Events events;
        Events installed;
    } cases[] = {
        {"stop before a file",
         CopyEvent::Progress,
         0,
         18,
         {"Begin", "Filter 0 1:ONE.TXT", "Progress 0 1:ONE.TXT", "End 18"},
         {}},
        {"filter skips an entry",
         CopyEvent::Filter,
         0,
         0,
         {"Begin", "Filter 0 1:ONE.TXT", "Filter 1 1:TWO.TXT", "Progress 0 1:TWO.TXT",
          "Progress 100 1:TWO.TXT", "End 0"},
         {"TWO.TXT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Host("c/APP"));
        Setup(list);
        Put("a/ONE.TXT", "1");
        Put("a/TWO.TXT", "2");
        ScriptedCallback script;
        // Only one answer is queued, so it meets the first event of its kind, the one for ONE.TXT.
        // Later events get the callback's own reply.
        script.Script(c.event, {c.answer});
        EXPECT_EQ(Engine().CopyFileList("#files", "0:", script.Callback()), c.result);
        EXPECT_EQ(script.events, c.events);
        EXPECT_EQ(Listing("c/APP"), c.installed);
    }
}

TEST_F(CopyEngineTest, StopAfterAFile) {
    Setup(kDisks + "[files]\n1:ONE.TXT\n1:TWO.TXT\n");
    Put("a/ONE.TXT", "1");
    Put("a/TWO.TXT", "2");
    // Lets the Progress 0 event pass, so that the next answer falls on Progress 100.
    script_.Script(CopyEvent::Progress, {1});
    script_.Script(CopyEvent::Progress, {0}); // the one after ONE.TXT
    // A stop after a file has its own result, different from the 18 of a stop before one, and the
    // file just copied stays installed.
    EXPECT_EQ(Engine().CopyFileList("#files", "0:", script_.Callback()), kCopyStoppedAfterFile);
    EXPECT_EQ(script_.events, (Events{"Begin", "Filter 0 1:ONE.TXT", "Progress 0 1:ONE.TXT",
                                      "Progress 100 1:ONE.TXT", "End 1"}));
    EXPECT_EQ(Listing("c/APP"), (Events{"ONE.TXT"}));
}

TEST_F(CopyEngineTest, CopyAllStopsAtTheFirstFailingLine) {
    Setup(kDisks + "[app.copy.appstuff]\n1:ONE.TXT, 0:\n1:GONE.TXT, 0:\n#more, 0:\n"
                   "[more]\n1:A.TXT\n1:B.TXT\n");
    Put("a/ONE.TXT", "1");
    Put("a/A.TXT", "a");
    // Stops at the prompt for GONE.TXT, the second line, so the #more line is never started.
    script_.Script(CopyEvent::NeedDisk, {0});
    EXPECT_FALSE(Engine().CopyAll(kCopyListSection, script_.Callback()));
    // The range is worked out for the whole section before copying: one step for each of the two
    // single entries and two for the list #more, although the copying ends early.
    EXPECT_EQ(status_.gaugeRange, 4u);
    EXPECT_EQ(Listing("c/APP"), (Events{"ONE.TXT"}));
    EXPECT_EQ(script_.events.back(), "End 2");

    script_.events.clear();
    // A section that does not exist means there is nothing to copy: success, and not even a Begin.
    EXPECT_TRUE(Engine().CopyAll("nosuch", script_.Callback()));
    EXPECT_TRUE(script_.events.empty());
}

// ---------------------------------------------------------------------------
// Nothing lost or half-written

// A file is read in a first block and, beyond it, copied by the kernel (plain)
// or expanded (compressed): every byte arrives whatever the size, and a disk
// that fills up before or after the first block keeps the old target.
TEST_F(CopyEngineTest, EveryByteArrivesAroundTheFirstBlock) {
    // 65536 is tested with its neighbours on both sides because the way of copying changes there.
    // 0 and 1 are the smallest files, and 300001 needs much more than the first block.
    for (const std::size_t size : {0u, 1u, 65535u, 65536u, 65537u, 300001u}) {
        std::string data(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // The first term repeats every 256 bytes, and the second shifts it slowly, so that
            // equal places in different blocks differ. Byte 0 is 0, but byte 65536 is 5 (65536 /
            // 251 is 261, less 256), so a block written twice or in the wrong place is noticed.
            data[i] = static_cast<char>(i * 7 + i / 251);
        }
        for (const bool compressed : {false, true}) {
            SCOPED_TRACE(std::to_string(size) + (compressed ? " compressed" : " plain"));
            std::filesystem::remove_all(Host("a"));
            std::filesystem::remove_all(Host("c/APP"));
            Setup(kDisks);
            if (compressed) {
                PutCompressed("a/F.DA_", data, 'T');
            } else {
                Put("a/F.DAT", data);
            }
            EXPECT_EQ(Engine().CopyFileList("1:F.DAT", "0:", script_.Callback()), 0);
            // Compared inside EXPECT_TRUE so that a failure does not print up to 300001 bytes.
            EXPECT_TRUE(Read("c/APP/F.DAT") == data);

            for (const std::uint64_t limit : {std::uint64_t{1000}, std::uint64_t{70000}}) {
                // A limit that the file fits into causes no failure. Sizes 0 and 1 skip both
                // limits, the sizes around 65536 meet only 1000, and 300001 meets both.
                if (limit >= size) {
                    continue;
                }
                Put("c/APP/F.DAT", "old");
                ScriptedCallback script;
                script.Script(CopyEvent::Error, {kCopyExit});
                {
                    // The inner braces end the write limit before the results are read back and
                    // before the next round writes its own files.
                    file::ScopedWriteFault full(limit);
                    EXPECT_EQ(Engine().CopyFileList("1:F.DAT", "0:", script.Callback()),
                              kDosWriteFault);
                }
                EXPECT_EQ(Read("c/APP/F.DAT"), "old");
                EXPECT_EQ(Listing("c/APP"), (Events{"F.DAT"}));
            }
        }
    }
}

TEST_F(CopyEngineTest, FailedWriteKeepsTheOldTarget) {
    Setup(kDisks);
    // Larger than the limit of 4096 below, so the copy is already under way when the write fails.
    Put("a/BIG.TXT", std::string(100000, 'n'));
    Put("c/APP/BIG.TXT", "old");
    script_.Script(CopyEvent::Error, {0});
    {
        file::ScopedWriteFault full(4096);
        EXPECT_EQ(Engine().CopyFileList("1:BIG.TXT", "0:", script_.Callback()), kDosWriteFault);
    }
    // Index 3 follows Begin, Filter and Progress 0. The error names the installed file and not the
    // source, as it is the target's side that failed.
    EXPECT_EQ(script_.events[3], "Error 29 C:\\APP\\BIG.TXT");
    EXPECT_EQ(Read("c/APP/BIG.TXT"), "old");
    EXPECT_EQ(Listing("c/APP"), (Events{"BIG.TXT"})) << "no temporary file left";
}

TEST_F(CopyEngineTest, CorruptCompressedSourceKeepsTheOldTarget) {
    Setup(kDisks);
    // A header that promises 1000 bytes, and data for far fewer.
    std::string bad = "SZDD\x88\xF0\x27\x33"
                      "AT";
    // The length is given because the field ends in zero bytes, which appending a bare literal
    // would drop.
    bad += std::string("\xE8\x03\x00\x00", 4);
    bad += "\xFF"
           "abcdefgh";
    Put("a/BAD.TX_", bad);
    Put("c/APP/BAD.TXT", "old");
    script_.Script(CopyEvent::Error, {1});
    // Ignoring the error makes the whole call a success: the entry still gets its Progress 100 and
    // the result is 0, although the old file stays.
    EXPECT_EQ(Engine().CopyFileList("1:BAD.TXT", "0:", script_.Callback()), 0);
    EXPECT_EQ(script_.events, (Events{"Begin", "Filter 0 1:BAD.TXT", "Progress 0 1:BAD.TXT",
                                      "Error 30 A:\\BAD.TX_", "Progress 100 1:BAD.TXT", "End 0"}));
    EXPECT_EQ(Read("c/APP/BAD.TXT"), "old");
    EXPECT_EQ(Listing("c/APP"), (Events{"BAD.TXT"}));
}

TEST_F(CopyEngineTest, CompressedHeaderCutShortIsAnUnreadableSource) {
    Setup(kDisks);
    Put("a/CUT.TX_", std::string("SZDD\x88\xF0\x27\x33"
                                 "AT",
                                 10)); // the length field is missing
    script_.Script(CopyEvent::Error, {1});
    EXPECT_EQ(Engine().CopyFileList("1:CUT.TXT", "0:", script_.Callback()), 0);
    // There is no NeedDisk event: the file was found and only its content is unusable, so no other
    // disk is asked for. The code is the same 30 as for damaged data.
    EXPECT_EQ(script_.events, (Events{"Begin", "Filter 0 1:CUT.TXT", "Progress 0 1:CUT.TXT",
                                      "Error 30 A:\\CUT.TX_", "Progress 100 1:CUT.TXT", "End 0"}));
}

// A program stays a program when installed, plain or compressed, so that an
// item made for it later runs it; other files are not made runnable.
TEST_F(CopyEngineTest, ProgramsKeepTheirExecuteBit) {
    Setup(kDisks);
    Put("a/PROG.EXE", "program");
    PutCompressed("a/TOOL.EX_", "packed program", 'E');
    Put("a/DATA.TXT", "data");
    namespace fs = std::filesystem;
    for (const char* program : {"a/PROG.EXE", "a/TOOL.EX_"}) {
        // Adds the bit to the mode the file already has, instead of replacing that mode.
        fs::permissions(Host(program), fs::perms::owner_exec, fs::perm_options::add);
    }
    // An existing target without the execute bit shows that the installed mode follows the source
    // and is not taken over from the file being replaced.
    Put("c/APP/PROG.EXE", "older copy, not runnable");
    for (const char* entry : {"1:PROG.EXE", "1:TOOL.EXE", "1:DATA.TXT"}) {
        EXPECT_EQ(Engine().CopyFileList(entry, "0:", script_.Callback()), 0) << entry;
    }
    const auto runnable = [&](const char* path) {
        return (fs::status(Host(path)).permissions() & fs::perms::owner_exec) != fs::perms::none;
    };
    EXPECT_TRUE(runnable("c/APP/PROG.EXE"));
    EXPECT_TRUE(runnable("c/APP/TOOL.EXE"));
    EXPECT_FALSE(runnable("c/APP/DATA.TXT"));
}

// A read-only installed file is not replaced (a rename over it would succeed
// and lose its mode): access denied, with the target, for the user to answer.
TEST_F(CopyEngineTest, ReadOnlyTargetIsNotReplaced) {
    namespace fs = std::filesystem;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    // The four rows differ in the answer to one and the same error. Exit returns it as the result,
    // ignore leaves A.TXT untouched and goes on, and retry succeeds because the write permission
    // is added while the question is being answered.
    const struct {
        const char* what;
        bool installAll;
        Reply answer;
        int result;
        const char* content; // of A.TXT afterwards
        bool stillReadOnly;
    } cases[] = {
        {"exit", true, {kCopyExit}, kDosAccessDenied, "old", true},
        {"ignore", true, {kCopyIgnore}, 0, "old", true},
        {"ignore, newer files kept", false, {kCopyIgnore}, 0, "old", true},
        {"retry once writable",
         true,
         {kCopyRetry,
          {},
          [this] {
              fs::permissions(Host("c/APP/A.TXT"), fs::perms::owner_write, fs::perm_options::add);
          }},
         0,
         "new",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Host("c/APP"));
        Setup(kDisks);
        state_.InstallAllFiles = c.installAll;
        Put("a/A.TXT", "new");
        Put("a/B.TXT", "b");
        Put("c/APP/A.TXT", "old");
        // Being older matters in the row that keeps newer files: a newer target would be skipped
        // there, and the read-only case would never be reached.
        Stamp("c/APP/A.TXT", {0x2000, 0}); // older than the disk's file
        // Comes last, since Put has to write the file and Stamp to date it first.
        fs::permissions(Host("c/APP/A.TXT"), readOnly);
        ScriptedCallback script;
        script.Script(CopyEvent::Error, c.answer);
        EXPECT_EQ(Engine().CopyFileList("1:*.TXT", "0:", script.Callback()), c.result);
        EXPECT_EQ(script.events.at(3), "Error 5 C:\\APP\\A.TXT");
        EXPECT_EQ(Read("c/APP/A.TXT"), c.content);
        EXPECT_EQ(fs::status(Host("c/APP/A.TXT")).permissions() == readOnly, c.stillReadOnly);
        // A.TXT is matched before B.TXT, so an exit at A.TXT leaves B.TXT uncopied, while the
        // other answers go on to it.
        EXPECT_EQ(Exists("c/APP/B.TXT"), c.result == 0) << "the other match is copied";
    }
}

TEST_F(CopyEngineTest, DestinationGoneAfterItWasMade) {
    // The target's directory vanishes under the engine: an error on the
    // installed side, reported without asking for a disk.
    Setup(kDisks);
    Put("a/F.TXT", "f");
    // The removal runs during Progress 0, after the destination has been prepared and before the
    // new file is opened. The 1 lets the copy go ahead, and opening the target then fails because
    // its directory is missing, which ReplaceFile reports as path not found.
    Reply removeIt{1, {}, [this] { std::filesystem::remove_all(Host("c/APP")); }};
    script_.Script(CopyEvent::Progress, removeIt);
    script_.Script(CopyEvent::Error, {0});
    EXPECT_EQ(Engine().CopyFileList("1:F.TXT", "0:", script_.Callback()), kDosPathNotFound);
    EXPECT_EQ(script_.events, (Events{"Begin", "Filter 0 1:F.TXT", "Progress 0 1:F.TXT",
                                      "Error 3 C:\\APP\\F.TXT", "End 3"}));
}

TEST_F(CopyEngineTest, TargetThatCannotBePutInPlace) {
    // A directory where the file should go: the new file cannot replace it,
    // also when newer files are kept (a directory, however new, is no newer
    // file that the choice leaves alone).
    for (const bool installAll : {true, false}) {
        SCOPED_TRACE(installAll ? "install all files" : "keep newer files");
        std::filesystem::remove_all(Host("a"));
        std::filesystem::remove_all(Host("c/APP"));
        // Both rounds share the fixture's callback, so old events and unused answers must go
        // before index 3 can be trusted to belong to this round.
        script_ = {};
        status_.lines.clear();
        Setup(kDisks);
        state_.InstallAllFiles = installAll;
        Put("a/F.TXT", "f");
        // The inner directory serves as a witness: if the engine cleared or replaced the F.TXT
        // directory to make room, the last check would miss it.
        std::filesystem::create_directories(Host("c/APP/F.TXT/inside"));
        script_.Script(CopyEvent::Error, {0});
        EXPECT_NE(Engine().CopyFileList("1:F.TXT", "0:", script_.Callback()), 0);
        ASSERT_GE(script_.events.size(), 4u);
        EXPECT_TRUE(script_.events[3].starts_with("Error 5 C:\\APP\\F.TXT")) << script_.events[3];
        // No "Skipping older" line may appear in the round that keeps newer files, even though the
        // directory was made after the source file.
        EXPECT_EQ(status_.lines, Events{});
        // Just the directory itself is listed, so the new file that could not take its place has
        // been removed.
        EXPECT_EQ(Listing("c/APP"), (Events{"F.TXT"}));
        EXPECT_TRUE(std::filesystem::is_directory(Host("c/APP/F.TXT/inside")));
    }
}

} // namespace
