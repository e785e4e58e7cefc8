// SPDX-License-Identifier: MIT
// Runs the built corvex-cli binary and checks what it prints and returns.
#include "tests/drain_pipes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct CliRun {
    std::string out;
    std::string err;
    int status = -1;
};

// Drains the two pipes together, so that neither can fill up and block the
// child.
void Drain(int outFd, int errFd, CliRun& run) {
    corvex::testing::DrainPipes(outFd, errFd, run.out, run.err, 10000);
}

// Where the child's standard input comes from.
enum class Stdin {
    Pipe,       // a pipe carrying the input, then end of file
    Terminal,   // a pseudo-terminal fed with the input, then Ctrl-D
    Unreadable, // a directory, which every read refuses
};

// Runs corvex-cli with `args`, its standard output a pipe, or the file
// `stdoutPath` when given.
CliRun RunCli(const std::vector<std::string>& args, const std::string& input = "",
              Stdin stdinKind = Stdin::Pipe, const char* stdoutPath = nullptr) {
    const bool terminal = stdinKind == Stdin::Terminal;
    int outPipe[2], errPipe[2], inPipe[2] = {-1, -1};
    int master = -1, slave = -1;
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    if (terminal) {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "openpty failed";
            return {};
        }
    } else if (pipe(inPipe) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }

    std::vector<char*> argv;
    std::string program = CORVEX_CLI_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        if (stdinKind == Stdin::Unreadable) {
            dup2(open("/", O_RDONLY | O_DIRECTORY), STDIN_FILENO);
        } else {
            dup2(terminal ? slave : inPipe[0], STDIN_FILENO);
        }
        if (stdoutPath != nullptr) {
            const int fd = open(stdoutPath, O_WRONLY);
            dup2(fd, STDOUT_FILENO);
        } else {
            dup2(outPipe[1], STDOUT_FILENO);
        }
        dup2(errPipe[1], STDERR_FILENO);
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1], inPipe[0], inPipe[1], master,
                       slave}) {
            if (fd > STDERR_FILENO) {
                close(fd);
            }
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    if (terminal) {
        close(slave);
        // Line by line, as a user types; Ctrl-D at the start of a line ends it.
        std::string typed = input + "\x04";
        (void)!write(master, typed.data(), typed.size());
    } else {
        close(inPipe[0]);
        // Written while the child reads; a child that stops early closes
        // the pipe, which must not end the test.
        signal(SIGPIPE, SIG_IGN);
        (void)!write(inPipe[1], input.data(), input.size());
        close(inPipe[1]);
    }

    CliRun run;
    Drain(outPipe[0], errPipe[0], run);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (master >= 0) {
        close(master);
    }
    return run;
}

struct OutputCase {
    std::vector<std::string> args;
    const char* out;
};

std::string Joined(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) {
        s += (s.empty() ? "" : " ") + a;
    }
    return s;
}

void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << "corvex-cli " << Joined(c.args);
}

bool HasLine(const std::string& out, const std::string& line) {
    return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

class CliOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(CliOutput, PrintsExactly) {
    const OutputCase& c = GetParam();
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CliOutput,
    testing::Values(
        OutputCase{{"3", "enter", "4", "+"}, "7.0000\n"},
        OutputCase{{"2", "shift", "tan"},
                   "message: Trig Error: Value must be between -1 and 1 [stop]\n2\n"},
        OutputCase{{"--format", "0.000001", "6", "fixed"}, "1.000000E-06\n"},
        OutputCase{{"--format", "-1e100", "9", "SCI"}, "-1.000000000E+100\n"},
        OutputCase{{"--format", "1234567.123456789", "9", "fixed"}, "1234567.12345679\n"},
        OutputCase{{"--format", " 2.5", "1", "fixed"}, "2.5\n"}, OutputCase{{}, "0.0000\n"},
        OutputCase{{"--trace", "12.5", "enter", "2", "/"}, "12.5\n12.5000\n2\n6.2500\n"},
        OutputCase{{"2", "inv"}, "0.5000\n"}, OutputCase{{"3", "ENTER", "4", "swap"}, "3.0000\n"},
        OutputCase{{"5", "fact"}, "120.0000\n"}, OutputCase{{"3", "enter", "4", "#43"}, "7.0000\n"},
        OutputCase{{"#40"}, "0.0000\n"}, OutputCase{{"1.5", "eex"}, "1.5000E+02\n"},
        OutputCase{{"1.5", "eex:-1"}, "1.5000E-01\n"},
        OutputCase{{"1.5", "eex:cancel"}, "message: EEX: Power not selected. [information]\n1.5\n"},
        OutputCase{{"1.5", "eex:0"},
                   "message: Input Error: Enter a number between -99 and 99 (0 has no effect). "
                   "[exclamation]\nmessage: EEX: Power not selected. [information]\n1.5\n"},
        OutputCase{{"7", "sto:07", "clx", "rcl:7", "+"}, "14.0000\n"},
        OutputCase{{"prefs:rad,sci,2", "2"}, "2\n"},
        OutputCase{{"2", "enter", "prefs:,sci,2"}, "2.00E+00\n"},
        OutputCase{{"2", "enter", "prefs:deg,fixed,"},
                   "message: Can't Leave Yet: Please fill in all fields. (Cancel to exit) "
                   "[stop]\n2.0000\n"},
        OutputCase{{"about"}, "about: Corvex Version 1.0\n0.0000\n"},
        // Copy prints the display text of the moment: the formatted zero at
        // start, the number being typed, "Error".
        OutputCase{{"copy"}, "clipboard: 0.0000\n0.0000\n"},
        OutputCase{{"12.5", "copy"}, "clipboard: 12.5\n12.5\n"},
        OutputCase{{"1", "eex:60", "enter", "*", "copy"}, "clipboard: Error\nError\n"},
        // Paste lifts the stack and shows the value formatted.
        OutputCase{{"3", "enter", "paste:2.5", "+"}, "5.5000\n"},
        OutputCase{{"paste:  -12abc"}, "-12.0000\n"},
        OutputCase{{"5", "chs", "enter", "paste:2.5"}, "2.5000\n"},
        OutputCase{{"shift", "paste:2", "log"}, "100.0000\n"},
        OutputCase{{"paste:12345678901234567"}, "1.2346E+15\n"},
        OutputCase{{"paste:2000000000000000000000000000000"}, "2.0000E+15\n"},
        // Grayed: nothing happens, the typed 4 stays open.
        OutputCase{{"3", "enter", "4", "paste:0.000", "+"}, "paste: unavailable\n7.0000\n"},
        OutputCase{{"3", "enter", "4", "paste:abc", "+"}, "paste: unavailable\n7.0000\n"},
        OutputCase{{"paste:\u00bd"}, "paste: unavailable\n0.0000\n"},
        OutputCase{{"paste:"}, "paste: unavailable\n0.0000\n"},
        OutputCase{{"paste:20000000000000000000000000000000"}, "paste: unavailable\n0.0000\n"},
        // No range rule on Paste; the next command applies it.
        OutputCase{{"--trace", "7", "copy", "paste:1e200", "enter"},
                   "7\nclipboard: 7\n7\n1.0000E+200\nError\n"}));

TEST(Cli, PasteWhileTypingLiftsTheValueFromBeforeTheTyping) {
    const CliRun r = RunCli({"--state", "3", "enter", "45", "paste:2.5"});
    EXPECT_EQ(r.status, 0);
    for (const char* line : {"text=2.5000", "open=0", "w=2.5", "x=3", "y=3", "z=0"}) {
        EXPECT_TRUE(HasLine(r.out, line)) << line << "\n" << r.out;
    }
}

TEST(Cli, StateLines) {
    // Shift, x<>y arms HYP and leaves the entry 4 open, so 1.5 continues it.
    const CliRun r = RunCli({"--state", "3", "enter", "4", "shift", "swap", "1.5", "sto:3"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "41.5000\n"
                     "text=41.5000\n"
                     "negative=0\n"
                     "open=0\n"
                     "shift=0\n"
                     "hyp=1\n"
                     "shiftField= \n"
                     "hypField=HYP\n"
                     "angleField=Degrees\n"
                     "typeField=Fixed\n"
                     "angleMode=0\n"
                     "displayType=0\n"
                     "digitCount=4\n"
                     "w=41.5\n"
                     "x=41.5\n"
                     "y=3\n"
                     "z=0\n"
                     "t=0\n"
                     "r00=0\nr01=0\nr02=0\nr03=41.5\nr04=0\nr05=0\nr06=0\nr07=0\nr08=0\nr09=0\n"
                     "r10=0\nr11=0\nr12=0\nr13=0\nr14=0\nr15=0\nr16=0\nr17=0\nr18=0\nr19=0\n");
}

TEST(Cli, StateShowsExtendedCellsAndDoubleRegisters) {
    const CliRun r =
        RunCli({"1", "enter", "3", "/", "sto:19", "shift", "prefs:hms,sci,9", "shift", "--state"});
    EXPECT_EQ(r.status, 0);
    for (const char* line :
         {"w=0.333333333333333333342", "r19=0.33333333333333331", "shift=1", "shiftField=SHIFT",
          "angleField=H.MS", "typeField=Sci", "angleMode=2", "displayType=1", "digitCount=9",
          "text=3.333333330E-01", "negative=0"}) {
        EXPECT_TRUE(HasLine(r.out, line)) << line << "\n" << r.out;
    }
}

TEST(Cli, ReadsTokensFromStandardInput) {
    const CliRun r = RunCli({"--trace"}, "3 enter\n4\t+\n");
    EXPECT_EQ(r.out, "3\n3.0000\n4\n7.0000\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(RunCli({}, "").out, "0.0000\n");
}

TEST(Cli, NoPromptWhenOnlyStandardInputIsATerminal) {
    // Output into a pipe: no prompt there, and the input runs as a stream,
    // so the bad second line stops the run.
    const CliRun r = RunCli({}, "3 enter 4 +\nbogus 9\n2 *\n", Stdin::Terminal);
    EXPECT_EQ(r.out, "7.0000\n");
    EXPECT_NE(r.err.find("line 2: unknown token 'bogus'"), std::string::npos) << r.err;
    EXPECT_EQ(r.status, 2);
}

// Reads what the terminal shows until it holds `count` prompts and the
// terminal is in the line editor's raw mode (so that what is typed next goes
// to the editor, not to the terminal's own line editing), or the program
// ends. False when neither happens within ten seconds.
bool WaitForPrompts(int master, std::string& screen, std::size_t count) {
    const auto prompts = [&] {
        std::size_t n = 0;
        for (std::size_t at = screen.find("corvex> "); at != std::string::npos;
             at = screen.find("corvex> ", at + 1)) {
            ++n;
        }
        return n;
    };
    const auto editing = [&] {
        termios mode{};
        return tcgetattr(master, &mode) == 0 && (mode.c_lflag & ICANON) == 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (prompts() < count || !editing()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        pollfd fd = {master, POLLIN, 0};
        const int ready = poll(&fd, 1, 10);
        if (ready < 0) {
            return false;
        }
        if (ready == 0) {
            continue;
        }
        char buf[4096];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) {
            return false; // the program has closed the terminal
        }
        screen.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

// An interactive session: standard input and output on one terminal, each
// line typed after the prompt for it, then Ctrl-D. `screen` is everything
// the terminal showed, `err` standard error.
CliRun RunSession(const std::vector<std::string>& lines) {
    int master = -1, slave = -1, errPipe[2];
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0 || pipe(errPipe) != 0) {
        ADD_FAILURE() << "openpty failed";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        for (int fd : {master, slave, errPipe[0], errPipe[1]}) {
            if (fd > STDERR_FILENO) {
                close(fd);
            }
        }
        setenv("TERM", "xterm", 1);
        execl(CORVEX_CLI_PATH, CORVEX_CLI_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(slave);
    close(errPipe[1]);
    CliRun run;
    std::size_t prompts = 1;
    for (const std::string& line : lines) {
        EXPECT_TRUE(WaitForPrompts(master, run.out, prompts)) << "no prompt: " << run.out;
        (void)!write(master, line.data(), line.size());
        ++prompts;
    }
    EXPECT_TRUE(WaitForPrompts(master, run.out, prompts)) << "no prompt: " << run.out;
    (void)!write(master, "\x04", 1);
    WaitForPrompts(master, run.out, prompts + 1); // reads to the end
    // A session that did not end at Ctrl-D fails the test instead of hanging.
    kill(pid, SIGTERM);
    Drain(-1, errPipe[0], run);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    close(master);
    return run;
}

TEST(Cli, TerminalSessionEditsLinesAndKeepsAHistory) {
    // Up recalls "2 *"; Backspace edits the line being typed.
    const CliRun r = RunSession({"3 enter\r", "2 *\r", "\x1b[A\r", "1 +5\x7f\r"});
    EXPECT_NE(r.out.find("6.0000"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("12.0000"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("13.0000"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(Cli, TerminalSessionSkipsABadLineAndEndsWithStatusTwo) {
    const CliRun r = RunSession({"3 enter 4 +\r", "bogus 9\r", "2 *\r"});
    // The bad line runs nothing: the 9 is not typed.
    EXPECT_NE(r.out.find("14.0000"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "corvex-cli: unknown token 'bogus' (corvex-cli --help lists them)\n");
    EXPECT_EQ(r.status, 2);
}

TEST(Cli, HelpListsTheTokens) {
    const CliRun r = RunCli({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"--trace", "--state", "--format", "prefs:A,T,D", "sto:K", "eex:T",
                             "#N", "swap", "fact", "inv", "hr", "rd", "copy", "paste:TEXT"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

struct ErrorCase {
    std::vector<std::string> args;
    const char* mentions;
    std::string input = "";
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << "corvex-cli " << Joined(c.args) << " <<< '" << c.input << "'";
}

class CliErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CliErrors, ExitTwoAndRunNothing) {
    const ErrorCase& c = GetParam();
    const CliRun r = RunCli(c.args, c.input);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Bad, CliErrors,
    testing::Values(ErrorCase{{"about", "3", "frobnicate", "+"}, "unknown token 'frobnicate'"},
                    ErrorCase{{"sto:20"}, "0 to 19"}, ErrorCase{{"rcl:x"}, "0 to 19"},
                    ErrorCase{{"prefs:grad"}, "unknown angle 'grad'"},
                    ErrorCase{{"prefs:rad,eng"}, "unknown display type 'eng'"},
                    ErrorCase{{"#999"}, "#0 to #255"}, ErrorCase{{"--bogus"}, "unknown option"},
                    // After "--" every argument is a token.
                    ErrorCase{{"3", "--", "--trace"}, "unknown token '--trace'"},
                    ErrorCase{{"--", "--help"}, "unknown token '--help'"},
                    ErrorCase{{"--format"}, "three arguments"},
                    ErrorCase{{"--format", "1", "4"}, "three arguments"},
                    ErrorCase{{"--format", "1", "4", "fixed", "5"}, "three arguments"},
                    ErrorCase{{"--format", "abc", "4", "fixed"}, "not a number"},
                    ErrorCase{{"--format", "1.5x", "4", "fixed"}, "not a number"},
                    ErrorCase{{"--format", "", "4", "fixed"}, "not a number"},
                    ErrorCase{{"--format", "  ", "4", "fixed"}, "not a number"},
                    ErrorCase{{"--format", "1", "0", "fixed"}, "1 to 9"},
                    ErrorCase{{"--format", "1", "10", "fixed"}, "1 to 9"},
                    ErrorCase{{"--format", "1", "4", "eng"}, "fixed or sci"},
                    ErrorCase{{"3", "--format", "1", "4", "fixed"}, "must come first"},
                    ErrorCase{{"3", "paste"}, "paste:TEXT"}));

struct StreamCase {
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err; // the whole of standard error
    int status;
};

void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << "corvex-cli " << Joined(c.args) << " <<< '" << c.input.substr(0, 40) << "'";
}

class CliStream : public testing::TestWithParam<StreamCase> {};

TEST_P(CliStream, RunsLineByLine) {
    const StreamCase& c = GetParam();
    const CliRun r = RunCli(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
}

// A line of `count` times " 1 +" after a 0: longer than one read of the input,
// with tokens across the reads' boundaries.
std::string LongLine(int count) {
    std::string line = "0";
    for (int i = 0; i < count; ++i) {
        line += " 1 +";
    }
    return line;
}

const char* const kUnknownBogus = "unknown token 'bogus' (corvex-cli --help lists them)\n";

INSTANTIATE_TEST_SUITE_P(
    Input, CliStream,
    testing::Values(StreamCase{{}, "3 enter 4 +", "7.0000\n", "", 0},
                    StreamCase{{}, "3 enter\r\n4 +\r\n", "7.0000\n", "", 0},
                    StreamCase{{}, LongLine(40000) + "\n", "40000.0000\n", "", 0},
                    // A bad token stops the run at its line: the lines before it have
                    // run, and nothing of its own line has.
                    StreamCase{{},
                               "3 enter\n4 +\nbogus\n5\n",
                               "7.0000\n",
                               std::string("corvex-cli: line 3: ") + kUnknownBogus,
                               2},
                    StreamCase{{},
                               "3 enter 2 bogus\n",
                               "0.0000\n",
                               std::string("corvex-cli: line 1: ") + kUnknownBogus,
                               2},
                    StreamCase{{"--trace"},
                               "3\n\n4 bogus",
                               "3\n",
                               std::string("corvex-cli: line 3: ") + kUnknownBogus,
                               2},
                    StreamCase{{},
                               "2 shift tan\nbogus\n",
                               "message: Trig Error: Value must be between -1 and 1 [stop]\n2\n",
                               std::string("corvex-cli: line 2: ") + kUnknownBogus,
                               2},
                    StreamCase{{},
                               "1\n" + LongLine(40000) + " bogus\n",
                               "1\n",
                               std::string("corvex-cli: line 2: ") + kUnknownBogus,
                               2}));

TEST(Cli, StreamStopsWithTheStateOfTheLinesRun) {
    const CliRun r = RunCli({"--state"}, "7 sto:3\nsto:25\n");
    for (const char* line : {"7.0000", "text=7.0000", "r03=7"}) {
        EXPECT_TRUE(HasLine(r.out, line)) << line << "\n" << r.out;
    }
    EXPECT_EQ(r.err, "corvex-cli: line 2: register '25' in 'sto:25' must be 0 to 19 (7 or 07)\n");
    EXPECT_EQ(r.status, 2);
}

TEST(Cli, StreamPrintsEachLinesOutputBeforeTheNextLineArrives) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1]}) {
            close(fd);
        }
        execl(CORVEX_CLI_PATH, CORVEX_CLI_PATH, "--trace", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    // The writer keeps the input open: the first line's output must come
    // while the program waits for more.
    ASSERT_EQ(write(in[1], "3 enter\n", 8), 8);
    std::string seen;
    while (seen != "3\n3.0000\n") {
        pollfd fd = {out[0], POLLIN, 0};
        ASSERT_GT(poll(&fd, 1, 10000), 0) << "only " << seen;
        char buf[64];
        const ssize_t n = read(out[0], buf, sizeof buf);
        ASSERT_GT(n, 0);
        seen.append(buf, static_cast<std::size_t>(n));
    }
    close(in[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

const char* const kWriteError = "corvex-cli: write error: No space left on device\n";

struct WriteErrorCase {
    std::vector<std::string> args;
    std::string input = "";
    std::string err = kWriteError;
};

void PrintTo(const WriteErrorCase& c, std::ostream* os) {
    *os << "corvex-cli " << Joined(c.args) << " > /dev/full";
}

class CliWriteErrors : public testing::TestWithParam<WriteErrorCase> {};

TEST_P(CliWriteErrors, AreReportedWithStatusOne) {
    const CliRun r = RunCli(GetParam().args, GetParam().input, Stdin::Pipe, "/dev/full");
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    DevFull, CliWriteErrors,
    testing::Values(WriteErrorCase{{"3", "enter", "4", "+"}}, WriteErrorCase{{"--help"}},
                    WriteErrorCase{{"--version"}}, WriteErrorCase{{"--format", "1", "4", "fixed"}},
                    WriteErrorCase{{}, "3 enter\n4 +\n"},
                    // More output than one buffer: the run stops at the failure.
                    WriteErrorCase{{"--trace"}, LongLine(20000) + "\n" + LongLine(20000) + "\n"},
                    // A bad line with the output failed: both are told, and the
                    // status is the write error's.
                    WriteErrorCase{{},
                                   "3\nbogus\n",
                                   std::string("corvex-cli: line 2: ") + kUnknownBogus +
                                       kWriteError}));

TEST(Cli, AFailedReadIsReportedWithStatusOne) {
    const CliRun r = RunCli({}, "", Stdin::Unreadable);
    // What ran before the failure is printed: here the fresh display.
    EXPECT_EQ(r.out, "0.0000\n");
    EXPECT_EQ(r.err, "corvex-cli: cannot read standard input: Is a directory\n");
    EXPECT_EQ(r.status, 1);
}

TEST(Cli, BadTokensAreQuotedOnOneShortLine) {
    // Ten megabytes of one token with a terminal escape at its start.
    std::string token = "\x1b[2J";
    token.resize(10 << 20, 'x');
    const CliRun fromInput = RunCli({}, token + "\n");
    // The first 48 bytes: the escape's four and 44 x.
    EXPECT_EQ(fromInput.err, "corvex-cli: line 1: unknown token '\\x1b[2J" + std::string(44, 'x') +
                                 "'... (10485760 bytes) (corvex-cli --help lists them)\n");
    EXPECT_EQ(fromInput.status, 2);
    const CliRun fromArgument = RunCli({"3", "paste\n\t'\\"});
    EXPECT_EQ(fromArgument.err, "corvex-cli: unknown token 'paste\\n\\t\\'\\\\' (corvex-cli --help "
                                "lists them)\n");
}

} // namespace
