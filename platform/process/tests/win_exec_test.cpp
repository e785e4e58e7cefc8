// SPDX-License-Identifier: MIT
#include "platform/process/win_exec.h"

#include "tests/temp_dir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace corvex::process;

// Runs program lookup and detached starting against real files and processes. Each test gets a
// fresh tree with own, p1 and p2; Make fills it, and search_ looks in own, then p1, then p2. The
// lookup tests compare the path returned, while the starting tests inspect the new process through
// its report file, /proc and a pipe. WaitForLines and OpenDescriptors serve those, and both
// starting tests end their long-running program with SIGTERM.
class WinExecTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* d : {"own", "p1", "p2"})
            fs::create_directories(root_ / d);
        search_ = {root_ / "own", (root_ / "p1").string() + ":" + (root_ / "p2").string()};
    }

    // A file at dir/name; a program when executable.
    fs::path Make(const std::string& dir, const std::string& name, bool executable = true,
                  const std::string& content = "#!/bin/sh\nexit 0\n") {
        fs::path file = root_ / dir / name;
        std::ofstream(file) << content;
        // The mode is replaced, not added to: 0700 for a program, 0400 otherwise, so the execute
        // check fails on the latter.
        fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read);
        return file;
    }

    corvex::testing::TempDir temp_{"corvex-win-exec"};
    // Must stay below temp_: members are initialised in declaration order, and this one reads
    // temp_.
    const fs::path root_ = temp_.Path();
    ProgramSearch search_;
};

TEST_F(WinExecTest, OwnDirectoryFirstThenSearchPathInOrder) {
    struct Layout {
        const char* what;
        std::vector<std::pair<std::string, bool>> files; // dir, executable
        std::string program;
        std::string expectedDir; // empty: not found
    };
    const Layout cases[] = {
        {"own directory before the path", {{"own", true}, {"p1", true}}, "tool", "own"},
        {"path in its order", {{"p1", true}, {"p2", true}}, "tool", "p1"},
        {"later path element", {{"p2", true}}, "tool", "p2"},
        {"not executable is passed over", {{"own", false}, {"p2", true}}, "tool", "p2"},
        {"name without letter case", {{"p1", true}}, "TOOL", "p1"},
        {"nowhere", {}, "tool", ""},
        {"only non-executable files", {{"own", false}, {"p1", false}}, "tool", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leftovers would decide the next row: the first leaves an executable in own, yet the
        // second expects p1.
        for (const char* d : {"own", "p1", "p2"})
            fs::remove(root_ / d / "tool");
        for (const auto& [dir, exec] : c.files)
            Make(dir, "tool", exec);
        auto found = FindProgram(c.program, search_);
        if (c.expectedDir.empty()) {
            EXPECT_FALSE(found);
            // A bare name gives 2 even in the last row, where files exist but none is executable;
            // 5 is for names with a '/'.
            EXPECT_EQ(WinExec(c.program, {}, search_).code, kExecNotFound);
        } else {
            ASSERT_TRUE(found);
            // The result carries the spelling on disk: TOOL has no exact match in p1, so the
            // directory scan returns p1/tool.
            EXPECT_EQ(*found, root_ / c.expectedDir / "tool");
        }
    }
}

TEST_F(WinExecTest, ExactNameWinsWithinADirectoryAndDirectoriesAreNoPrograms) {
    // "Tool" sorts before "tool", so a lookup by sorted order alone would return Tool for both
    // names; the second expectation needs the exact match to come first.
    Make("own", "Tool");
    Make("own", "tool");
    // A directory normally has execute permission too, so only the regular-file check makes the
    // search go on to p2.
    fs::create_directories(root_ / "p1" / "other");
    Make("p2", "other");
    EXPECT_EQ(FindProgram("Tool", search_), root_ / "own" / "Tool");
    EXPECT_EQ(FindProgram("tool", search_), root_ / "own" / "tool");
    EXPECT_EQ(FindProgram("other", search_), root_ / "p2" / "other");
}

TEST_F(WinExecTest, EmptyOwnDirectoryAndEmptyPathElementsArePassedOver) {
    Make("p1", "tool");
    ProgramSearch pathOnly{{}, "::" + (root_ / "p1").string() + ":"};
    EXPECT_EQ(FindProgram("tool", pathOnly), root_ / "p1" / "tool");
    // An empty element would otherwise mean the current directory.
    fs::path cwd = fs::current_path();
    // Makes the current directory one that does hold the program, so a lookup that took an empty
    // element for it would succeed. It is process-wide, hence restored below.
    fs::current_path(root_ / "own");
    Make("own", "local");
    EXPECT_FALSE(FindProgram("local", ProgramSearch{{}, ":"}));
    fs::current_path(cwd);
}

TEST_F(WinExecTest, FailuresGiveDosErrorNumbers) {
    Make("own", "readme.txt", false);
    Make("own", "garbage", true, "this is not a program\n");
    fs::create_directories(root_ / "own" / "dir");
    // With a '/', a failed lookup is classified by stat: "missing" has an existing parent and
    // gives 2, "nodir/tool" has none and gives 3, and readme.txt and dir exist and give 5. garbage
    // passes the lookup because it is executable; only execve rejects it, with ENOEXEC, which
    // becomes 11.
    const std::pair<std::string, int> cases[] = {
        {"nothing-like-this", kExecNotFound},
        {"", kExecNotFound},
        {(root_ / "own" / "missing").string(), kExecNotFound},
        {(root_ / "nodir" / "tool").string(), kExecPathNotFound},
        {(root_ / "own" / "readme.txt").string(), kExecAccessDenied},
        {(root_ / "own" / "dir").string(), kExecAccessDenied},
        {(root_ / "own" / "garbage").string(), kExecBadFormat},
    };
    for (const auto& [program, code] : cases) {
        SCOPED_TRACE(program);
        ExecResult r = WinExec(program, {}, search_);
        EXPECT_EQ(r.code, code);
        EXPECT_FALSE(r.Started());
        // For garbage a process was forked and its pid reported before exec failed; the result
        // must still carry 0.
        EXPECT_EQ(r.pid, 0);
    }
}

TEST_F(WinExecTest, FailuresAreReportedToAStarterWithoutStandardStreams) {
    // Its report pipe then takes descriptors 0 and 1, where the started
    // program's /dev/null goes; a failed exec must still come back.
    Make("own", "garbage", true, "this is not a program\n");
    Make("own", "tool");
    const std::pair<const char*, int> cases[] = {{"garbage", kExecBadFormat},
                                                 {"tool", kExecStarted}};
    for (const auto& [program, code] : cases) {
        SCOPED_TRACE(program);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The streams are closed in a forked child so that the test runner keeps its own. The code
        // travels back as the exit status, which holds 8 bits; 11 and 33 both fit.
        if (child == 0) {
            for (int fd = 0; fd <= 2; ++fd)
                ::close(fd);
            ::_exit(WinExec(program, {}, search_).code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), code);
    }
}

// Reads file once it has been written completely (renamed into place).
std::vector<std::string> WaitForLines(const fs::path& file) {
    // Gives up after 1000 waits of 10 ms, about ten seconds; the result is then empty and the
    // caller's size check fails.
    for (int i = 0; i < 1000 && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(WinExecTest, StartsDetachedWithArgumentsVerbatim) {
    // The program reports its pid, parent and session, then keeps running.
    Make("own", "reporter", true,
         "#!/bin/sh\nout=\"$1\"; shift\n"
         "{ echo \"$$\"; echo \"$PPID\"; cut -d' ' -f6 /proc/$$/stat; "
         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
         "mv \"$out.tmp\" \"$out\"\nexec sleep 30\n");
    const fs::path out = root_ / "report";
    // The first argument is the report path, which the script shifts away. A shell would split,
    // expand or run several of the others, and the empty one shows that no argument is dropped.
    const std::vector<std::string> args = {out.string(), "two words", "\"quoted\"", "$HOME",
                                           "a;b",        "`id`",      "*",          ""};
    ExecResult r = WinExec("reporter", args, search_);
    ASSERT_TRUE(r.Started()) << r.code;
    EXPECT_EQ(r.code, kExecStarted);
    // Signal 0 delivers nothing and only checks that the process exists.
    EXPECT_EQ(::kill(static_cast<pid_t>(r.pid), 0), 0) << "WinExec came back while it runs";

    std::vector<std::string> lines = WaitForLines(out);
    ASSERT_GE(lines.size(), 3u);
    // Exec keeps the pid, so the script's $$ is the pid that WinExec returned.
    EXPECT_EQ(lines[0], std::to_string(r.pid));
    // The parent may be the intermediate process or whichever process adopted the program after it
    // exited, depending on timing, so only inequality can be tested.
    EXPECT_NE(lines[1], std::to_string(::getpid())) << "not a child of the starter";
    EXPECT_NE(lines[2], std::to_string(::getsid(0))) << "a session of its own";
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
              std::vector<std::string>(args.begin() + 1, args.end()));

    // The intermediate process has been reaped: nothing is left to wait for.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    // waitpid would return 0 for a child still running; -1 with ECHILD means there is no child at
    // all.
    EXPECT_EQ(errno, ECHILD);
    ::kill(static_cast<pid_t>(r.pid), SIGTERM);
}

// The descriptors of process pid: number and what each refers to.
std::map<int, std::string> OpenDescriptors(long long pid) {
    std::map<int, std::string> open;
    std::error_code ec;
    const fs::path dir = fs::path("/proc") / std::to_string(pid) / "fd";
    // If the directory cannot be opened, the loop has no entries and the map stays empty, which
    // the polling caller treats as not matching yet.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        open[std::stoi(entry.path().filename().string())] =
            fs::read_symlink(entry.path(), ec).string();
    return open;
}

TEST_F(WinExecTest, StartedProgramHoldsNoneOfTheStartersDescriptors) {
    // An inheritable pipe stands for the output of a starter run as r=$(...):
    // the reader must see its end once the starter closes its own copy.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    // The 30 seconds must outlast the two waits below, of about ten seconds each: a program that
    // exited sooner would close an inherited pipe and hide the leak.
    ExecResult r = WinExec("sleep", {"30"}, ProgramSearch{{}, "/usr/bin:/bin"});
    ::close(out[1]);
    ASSERT_TRUE(r.Started()) << r.code;

    const std::map<int, std::string> expected = {
        {0, "/dev/null"}, {1, "/dev/null"}, {2, "/dev/null"}};
    // Its loader may still hold a library open for a moment after the exec.
    std::map<int, std::string> open = OpenDescriptors(r.pid);
    for (int i = 0; i < 1000 && open != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        open = OpenDescriptors(r.pid);
    }
    EXPECT_EQ(open, expected);

    pollfd end{out[0], POLLIN, 0};
    // Closing the last write end wakes poll even though no data came; if the program held a copy,
    // poll would time out and return 0.
    ASSERT_EQ(::poll(&end, 1, 10000), 1) << "the started program holds the pipe open";
    char byte;
    // Zero bytes read is the end of the pipe.
    EXPECT_EQ(::read(out[0], &byte, 1), 0);
    ::close(out[0]);
    ::kill(static_cast<pid_t>(r.pid), SIGTERM);
}

TEST_F(WinExecTest, ThisProcessSearchesItsOwnDirectoryAndPath) {
    ProgramSearch s = ProgramSearch::ForThisProcess();
    // The expected directory comes from the kernel's link to the running binary, so it does not
    // depend on the current directory.
    EXPECT_EQ(s.ownDir, fs::read_symlink("/proc/self/exe").parent_path());
    EXPECT_EQ(s.searchPath, std::getenv("PATH"));
    EXPECT_TRUE(FindProgram("sh", s));
}

} // namespace
