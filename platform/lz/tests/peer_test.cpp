// SPDX-License-Identifier: MIT
// Cross-checks with independent SZDD implementations: Debian's mscompress and
// msexpand, and 7-Zip (the strictest decoder). Files they compress expand
// identically with ours, and files we compress expand identically with them.

#include "platform/lz/compress.h"
#include "platform/lz/expand.h"
#include "platform/lz/tests/test_support.h"

#include "tests/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

// Runs the peer tools as child processes on files in a temporary directory and compares bytes in
// both directions. One test has mscompress pack each sample and expands the result in memory with
// ExpandOrCopy; the other packs with CompressSzdd and hands the same file to msexpand and 7zz.
// RunTool starts each tool and waits for it, so its output is complete when the test reads it.
// Both tests share the samples of LargeSamples and reuse the same file names from one sample to
// the next.
extern char** environ;

namespace corvex::lz {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

// Runs argv with stdin and stdout redirected to files (empty path: /dev/null)
// and stderr discarded; returns the exit status, or -1 when it could not start.
int RunTool(std::vector<std::string> argv, const fs::path& in, const fs::path& out) {
    // These actions take effect in the child only, so the test's own standard streams stay as they
    // are.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.empty() ? "/dev/null" : in.c_str(), O_RDONLY,
                                     0);
    // O_TRUNC clears what the previous sample left, so a shorter output cannot keep an old tail.
    posix_spawn_file_actions_addopen(&actions, 1, out.empty() ? "/dev/null" : out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawnp wants writable char pointers. They point into argv, which is this function's
    // own copy and must not change until the call is done.
    std::vector<char*> args;
    for (std::string& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number directly. On failure pid is not set, so there is no
    // child to wait for.
    if (rc != 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A tool killed by a signal has no exit status and also gives -1, so a crash never looks like
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OnPath(const std::string& tool) {
    // The command builtin exists only inside a shell, hence sh; it exits with a non-zero status
    // when the name is not found.
    return RunTool({"sh", "-c", "command -v " + tool}, {}, {}) == 0;
}

class PeerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing tool fails the
        // test and does not skip it.
        for (const char* tool : {"mscompress", "msexpand", "7zz"}) {
            ASSERT_TRUE(OnPath(tool)) << tool
                                      << " is missing: run scripts/install-deps.sh (packages "
                                         "mscompress and 7zip)";
        }
    }

    void Write(const fs::path& p, const Bytes& data) {
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()),
                   static_cast<std::streamsize>(data.size()));
    }
    static Bytes Read(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), {});
    }

    corvex::testing::TempDir temp_{"corvex-lz-peer"};
    // Built from temp_, so the order of these two members matters.
    const fs::path dir_ = temp_.Path();
};

// Appends whole units and cuts the excess: Periodic(4096, 30000) grows to 8 units, 32768 bytes,
// and is trimmed to 30000. The period must not be zero when n is above zero, or the loop would
// never end.
Bytes Periodic(std::size_t period, std::size_t n) {
    Bytes unit = testing::RandomBytes(period, 77);
    Bytes b;
    while (b.size() < n) {
        b.insert(b.end(), unit.begin(), unit.end());
    }
    b.resize(n);
    return b;
}

struct Sample {
    std::string name;
    Bytes data;
};

// mscompress is only trusted with inputs of 16 bytes or more.
std::vector<Sample> LargeSamples() {
    return {
        {"sixteen bytes", testing::ToBytes("0123456789abcdef")},
        {"seventeen spaces", Bytes(17, ' ')},
        {"short text", testing::TextLike(100, 1)},
        {"text", testing::TextLike(300000, 2)},
        {"random", testing::RandomBytes(100000, 3)},
        {"one byte repeated", Bytes(70000, 'a')},
        {"period of 4096", Periodic(4096, 30000)},
        {"spaces and text",
         [] {
             // The SZDD window starts out filled with spaces, so leading spaces let an encoder
             // match bytes from before the start of the data.
             Bytes b(3000, ' ');
             Bytes t = testing::TextLike(20000, 4);
             b.insert(b.end(), t.begin(), t.end());
             return b;
         }()},
    };
}

TEST_F(PeerTest, WeExpandWhatMscompressWrote) {
    for (const Sample& s : LargeSamples()) {
        SCOPED_TRACE(s.name);
        fs::path plain = dir_ / "SAMPLE.DAT";
        Write(plain, s.data);
        fs::path packed = dir_ / "SAMPLE.DAT_"; // mscompress appends the underscore
        // Without this, a run that wrote nothing could be judged by the previous sample's file.
        fs::remove(packed);
        ASSERT_EQ(RunTool({"mscompress", plain.string()}, {}, {}), 0);
        Bytes image = Read(packed);
        MemorySource in(image);
        MemorySink out;
        HeaderKind kind{};
        ASSERT_EQ(ExpandOrCopy(in, out, nullptr, &kind).status, Status::Ok);
        // ExpandOrCopy also succeeds on plain data by copying it, so the status alone would not
        // show that the header was recognised.
        EXPECT_EQ(kind, HeaderKind::Compressed);
        EXPECT_TRUE(out.bytes == s.data);
    }
}

TEST_F(PeerTest, PeersExpandWhatWeWrote) {
    std::vector<Sample> samples = LargeSamples();
    // Empty and very short inputs are added only here, where mscompress takes no part.
    samples.push_back({"empty", {}});
    for (std::size_t n : {1, 2, 3, 5, 15}) {
        samples.push_back({std::to_string(n) + " bytes", testing::TextLike(n, 5)});
    }
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name);
        MemorySink packed;
        ASSERT_TRUE(CompressSzdd(s.data, 'T', packed).Ok());
        fs::path file = dir_ / "SAMPLE.TX_";
        Write(file, packed.bytes);

        fs::path byMsexpand = dir_ / "msexpand.out";
        // Without arguments msexpand works as a filter, so the packed file goes in on stdin and
        // the result is caught from stdout.
        ASSERT_EQ(RunTool({"msexpand"}, file, byMsexpand), 0);
        EXPECT_TRUE(Read(byMsexpand) == s.data) << "msexpand";

        fs::path by7zip = dir_ / "7zz.out";
        // The switch -so makes 7zz extract to stdout, which keeps the output name under the test's
        // control.
        ASSERT_EQ(RunTool({"7zz", "e", "-so", file.string()}, {}, by7zip), 0);
        EXPECT_TRUE(Read(by7zip) == s.data) << "7zz";
    }
}

} // namespace
} // namespace corvex::lz
