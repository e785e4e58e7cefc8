// SPDX-License-Identifier: MIT
// The szdd command line: round trips through files and standard output, exit
// statuses, one-line messages, and an earlier OUT kept on failure.

#include "tests/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

// Runs the szdd tool as a child process and judges it from outside, by its exit status, its two
// output streams and the files it leaves. Each test has a fresh directory, where it writes its
// inputs before it calls Szdd with the words of a command line. Szdd captures both streams in
// files of that same directory and deletes them before it returns, so that Names can show a stray
// temporary. Szdd waits for the child to end, so a test using a FIFO needs a thread at the other
// end.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the tool could not be started or was ended by a signal; no exit status
// has that value.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads to the end of the data, which for a FIFO comes when the writer closes it. A file that
// cannot be opened gives an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The stream is a temporary, closed at the end of the statement: the file is complete on return,
// and a FIFO's reader sees its end.
void WriteText(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}

class SzddToolTest : public ::testing::Test {
  protected:
    Outcome Szdd(std::vector<std::string> args) {
        fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // The tool's path becomes argv[0]. It must go in before the pointers are taken below, as
        // inserting moves the strings they point into.
        args.insert(args.begin(), SZDD_TOOL);
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_t pid;
        Outcome o;
        // The child gets this process's environment, so a TMPDIR set for the tests also decides
        // where the tool spools a pipe it compresses.
        if (posix_spawn(&pid, SZDD_TOOL, &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        o.out = ReadText(out);
        o.err = ReadText(err);
        fs::remove(out);
        fs::remove(err);
        return o;
    }

    // A failure: non-zero status and exactly one line on standard error.
    static void ExpectOneLineFailure(const Outcome& o, const std::string& mention) {
        EXPECT_NE(o.status, 0);
        ASSERT_FALSE(o.err.empty());
        // The first newline must be the last character, which rules out a second line. The check
        // for empty text has to come first: there, size() - 1 wraps round to npos, which find
        // would give too.
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
        EXPECT_NE(o.err.find(mention), std::string::npos) << o.err;
    }

    // Only the files a test made itself: no temporary left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(dir_)) {
            v.push_back(e.path().filename().string());
        }
        // A directory is listed in no fixed order, and the tests compare with sorted lists.
        std::sort(v.begin(), v.end());
        return v;
    }

    // Must stay declared before dir_, which is initialised from it.
    corvex::testing::TempDir temp_{"corvex-szdd-tool"};
    const fs::path dir_ = temp_.Path();
};

// Gives the same bytes on every run, as the seed is fixed: a repeated phrase, which compresses,
// mixed with single random bytes, which hardly do. The phrase has 19 characters, so the loop can
// overshoot by up to 18 and the resize cuts the rest.
std::string Sample(std::size_t n) {
    std::mt19937 gen(42);
    std::string s;
    while (s.size() < n) {
        s += (gen() % 3 == 0) ? "setup copies files " : std::string(1, static_cast<char>(gen()));
    }
    s.resize(n);
    return s;
}

TEST_F(SzddToolTest, RoundTripThroughFilesAndStandardOutput) {
    const std::string data = Sample(200000);
    fs::path in = dir_ / "README.TXT";
    WriteText(in, data);

    Outcome c = Szdd({"compress", in, dir_ / "README.TX_"});
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.err, "");
    std::string packed = ReadText(dir_ / "README.TX_");
    ASSERT_GE(packed.size(), 14U);
    // The literal is split because "\x33A" would be read as one longer hex escape. Eight signature
    // bytes and the 'A' make nine; the name's character and a four-byte length fill the header up
    // to 14.
    EXPECT_EQ(packed.substr(0, 9), std::string("SZDD\x88\xf0\x27\x33"
                                               "A"));
    EXPECT_EQ(packed[9], 'T') << "the name's real last character";

    Outcome e = Szdd({"expand", dir_ / "README.TX_", dir_ / "OUT.TXT"});
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.err, "");
    EXPECT_EQ(ReadText(dir_ / "OUT.TXT"), data);

    Outcome toStdout = Szdd({"expand", dir_ / "README.TX_", "-"});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, data);

    Outcome packedToStdout = Szdd({"compress", in, "-"});
    EXPECT_EQ(packedToStdout.status, 0);
    // Equal to the last byte, since the recorded character comes from IN's name and not from
    // OUT's.
    EXPECT_EQ(packedToStdout.out, packed);

    EXPECT_EQ(Names(), (std::vector<std::string>{"OUT.TXT", "README.TXT", "README.TX_"}));
}

TEST_F(SzddToolTest, ExpandCopiesAPlainFileUnchanged) {
    WriteText(dir_ / "PLAIN", "not compressed at all");
    Outcome e = Szdd({"expand", dir_ / "PLAIN", "-"});
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, "not compressed at all");
}

TEST_F(SzddToolTest, FailuresKeepAnEarlierOutputAndLeaveNoTemporary) {
    // A header declaring 100 bytes and no data after it.
    WriteText(dir_ / "BROKEN.TX_", std::string("SZDD\x88\xf0\x27\x33"
                                               "AT\x64\0\0\0",
                                               14));
    WriteText(dir_ / "OLD", "previous contents");

    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string mention;
    } cases[] = {
        {"corrupt source", {"expand", dir_ / "BROKEN.TX_", dir_ / "OLD"}, "truncated or corrupt"},
        {"missing source", {"expand", dir_ / "NOPE", dir_ / "OLD"}, "No such file or directory"},
        {"missing source to compress", {"compress", dir_ / "NOPE", dir_ / "OLD"}, "NOPE"},
        {"directory as source", {"expand", dir_, dir_ / "OLD"}, "Is a directory"},
        {"output directory missing", {"expand", dir_ / "OLD", dir_ / "no" / "OUT"}, "no/OUT"},
        {"compressing a file over itself",
         {"compress", dir_ / "OLD", dir_ / "OLD"},
         "is the input file itself"},
        {"expanding a file over itself by another name",
         {"expand", dir_ / "OLD", dir_ / "." / "OLD"},
         "is the input file itself"},
    };
    // The cases share one directory, so OLD and the list of names are checked after each of them,
    // not once at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOneLineFailure(Szdd(c.args), c.mention);
        EXPECT_EQ(ReadText(dir_ / "OLD"), "previous contents");
        EXPECT_EQ(Names(), (std::vector<std::string>{"BROKEN.TX_", "OLD"}));
    }
}

// OUT that is no regular file is never replaced: a link is written through to
// the file it names, a device or pipe is written straight into.
TEST_F(SzddToolTest, OutputThroughLinksAndIntoDevicesAndPipes) {
    const std::string data = Sample(100000);
    WriteText(dir_ / "IN", data);
    WriteText(dir_ / "REAL", "old");
    fs::create_directory(dir_ / "SUB");
    fs::create_symlink("REAL", dir_ / "LINK");
    // Names a file that does not exist yet, so the tool has to create SUB/NEW through the link.
    // Names does not look into SUB, so NEW is missing from the list below.
    fs::create_symlink(dir_ / "SUB" / "NEW", dir_ / "DANGLING");
    fs::create_symlink("/dev/null", dir_ / "NULL");
    ASSERT_EQ(::mkfifo((dir_ / "FIFO").c_str(), 0600), 0);

    for (const char* link : {"LINK", "DANGLING"}) {
        SCOPED_TRACE(link);
        const Outcome o = Szdd({"expand", dir_ / "IN", dir_ / link});
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_TRUE(fs::is_symlink(dir_ / link));
        EXPECT_EQ(ReadText(dir_ / link), data);
    }
    EXPECT_EQ(ReadText(dir_ / "REAL"), data);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"DANGLING", "FIFO", "IN", "LINK", "NULL", "REAL", "SUB"}));

    const Outcome toNull = Szdd({"expand", dir_ / "IN", dir_ / "NULL"});
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    EXPECT_TRUE(fs::is_symlink(dir_ / "NULL"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    std::string fromFifo;
    // Opening a FIFO for writing blocks until someone opens it for reading, so the reader must run
    // beside the tool. fromFifo may be looked at only after the join.
    std::thread reader([&] { fromFifo = ReadText(dir_ / "FIFO"); });
    const Outcome toFifo = Szdd({"expand", dir_ / "IN", dir_ / "FIFO"});
    reader.join();
    EXPECT_EQ(toFifo.status, 0) << toFifo.err;
    EXPECT_EQ(fromFifo, data);
    EXPECT_TRUE(fs::is_fifo(dir_ / "FIFO"));

    ExpectOneLineFailure(Szdd({"expand", dir_ / "IN", dir_ / "SUB"}), "Is a directory");
    EXPECT_TRUE(fs::is_directory(dir_ / "SUB"));
    ExpectOneLineFailure(Szdd({"expand", dir_ / "IN", "/dev/full"}), "No space left");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A pipe to compress, whose length is known only at its end, gives the bytes
// its contents give from a regular file (but for the name's last character).
TEST_F(SzddToolTest, CompressReadsAPipe) {
    const std::string data = Sample(300000);
    WriteText(dir_ / "IN.DAT", data);
    ASSERT_EQ(::mkfifo((dir_ / "FIFO").c_str(), 0600), 0);
    const Outcome fromFile = Szdd({"compress", dir_ / "IN.DAT", "-"});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;

    std::thread writer([&] { WriteText(dir_ / "FIFO", data); });
    const Outcome fromPipe = Szdd({"compress", dir_ / "FIFO", "-"});
    writer.join();
    EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
    ASSERT_EQ(fromPipe.out.size(), fromFile.out.size());
    EXPECT_EQ(fromPipe.out[9], 'O');
    // Byte 9 differs by name, 'O' from FIFO and 'T' from IN.DAT. From byte 10 on come the length
    // and the compressed data, so this also shows that the pipe's length was counted correctly.
    EXPECT_EQ(fromPipe.out.substr(10), fromFile.out.substr(10));
}

TEST_F(SzddToolTest, UsageErrors) {
    // The tool wants exactly three words, a command and two names. "shrink" passes that count and
    // fails as an unknown command; all four are refused before any file is opened, so "a" and "b"
    // need not exist. The first element spells out its type so that the bare braces after it can
    // convert.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"expand", "a"},
                                                 {"shrink", "a", "b"},
                                                 {"expand", "a", "b", "c"}}) {
        Outcome o = Szdd(args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    }
}

// A sparse file of 2 GiB costs no disk space and is refused before reading.
TEST_F(SzddToolTest, RefusesToCompressTwoGibibytes) {
    fs::path big = dir_ / "BIG.DAT";
    std::error_code ec;
    { std::ofstream(big).flush(); }
    // 1 << 31 is 2147483648 bytes, more than a 32-bit int holds, hence the wider type. A file
    // system that refuses the size skips the test.
    fs::resize_file(big, std::uintmax_t{1} << 31, ec);
    if (ec) {
        GTEST_SKIP() << "no sparse file here: " << ec.message();
    }
    ExpectOneLineFailure(Szdd({"compress", big, dir_ / "BIG.DA_"}), "2 GiB");
    // The length is checked before the output is opened, so not even an empty OUT may appear.
    EXPECT_FALSE(fs::exists(dir_ / "BIG.DA_"));
}

} // namespace
