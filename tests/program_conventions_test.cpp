// SPDX-License-Identifier: MIT
// The command-line conventions of every program of Corvex, as one table:
// --version, --help and -h print on standard output with status 0, the help
// beginning "Usage: NAME", a failed write of them is told with a failure
// status, "--" ends the options, and a bad option is a usage error (status 2)
// told on standard error only, whether or not there is a display.
#include "tests/drain_pipes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
};

// Runs `program` with `args` and no display; `env` adds NAME=VALUE settings.
// Standard output is a pipe, or the file `outPath` when given.
Outcome RunProgram(const char* program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env, const char* outPath) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    std::vector<std::string> words(args);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE",
                                 "LC_ALL", "LC_MESSAGES"}) {
            unsetenv(name);
        }
        // The programs speak English unless a row asks for another language.
        setenv("LANG", "C", 1);
        for (const std::string& setting : env) {
            putenv(const_cast<char*>(setting.c_str()));
        }
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(outPath != nullptr ? open(outPath, O_WRONLY) : out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        execv(program, argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    Outcome run;
    corvex::testing::DrainPipes(out[0], err[0], run.out, run.err, 30000);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Convention {
    const char* name; // the program's name, as it names itself
    const char* path;
    std::vector<std::string> args;
    std::vector<std::string> env;
    const char* outPath; // standard output's file, or null for a pipe
    std::string out;     // the start of standard output ("" for none)
    std::string err;     // a part of standard error ("" for none at all)
    int status;
};

void PrintTo(const Convention& c, std::ostream* os) {
    *os << c.name;
    for (const std::string& a : c.args) {
        *os << ' ' << a;
    }
    if (c.outPath != nullptr) {
        *os << " > " << c.outPath;
    }
}

class Conventions : public testing::TestWithParam<Convention> {};

TEST_P(Conventions, Hold) {
    const Convention& c = GetParam();
    const Outcome r = RunProgram(c.path, c.args, c.env, c.outPath);
    EXPECT_EQ(r.status, c.status);
    if (c.out.empty()) {
        EXPECT_EQ(r.out, "");
    } else {
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << r.out;
    }
    if (c.err.empty()) {
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// The rows every program shares; `writeStatus` is its status for a failed
// write, and `ended` the row showing that "--" ends the options. A bad option
// is tried with no display, with the offscreen platform, and with a display
// that is named but does not answer: the programs that open one refuse the
// option before they try.
std::vector<Convention> Rows(const char* name, const char* path, int writeStatus,
                             Convention ended) {
    const std::string version = std::string(name) + " (Corvex) 1.0\n";
    const std::string usage = std::string("Usage: ") + name;
    return {
        {name, path, {"--version"}, {}, nullptr, version, "", 0},
        {name, path, {"--help"}, {}, nullptr, usage, "", 0},
        {name, path, {"-h"}, {}, nullptr, usage, "", 0},
        {name, path, {"--version"}, {}, "/dev/full", "", "No space left on device", writeStatus},
        {name, path, {"--help"}, {}, "/dev/full", "", "No space left on device", writeStatus},
        {name, path, {"--bogus"}, {}, nullptr, "", "bogus", 2},
        {name, path, {"--bogus"}, {"QT_QPA_PLATFORM=offscreen"}, nullptr, "", "bogus", 2},
        {name, path, {"--bogus"}, {"DISPLAY=:9876"}, nullptr, "", "bogus", 2},
        ended,
    };
}

std::vector<Convention> AllRows() {
    std::vector<Convention> rows;
    const auto add = [&](std::vector<Convention> more) {
        rows.insert(rows.end(), more.begin(), more.end());
    };
#ifdef CORVEX_PROGRAM_corvex_cli
    add(Rows("corvex-cli", CORVEX_PROGRAM_corvex_cli, 1,
             {"corvex-cli",
              CORVEX_PROGRAM_corvex_cli,
              {"--", "--version"},
              {},
              nullptr,
              "",
              "corvex-cli: unknown token '--version'",
              2}));
#endif
#ifdef CORVEX_PROGRAM_corvex
    // Without a display: after "--", --version is no option and the program
    // goes on to look for one.
    add(Rows("corvex", CORVEX_PROGRAM_corvex, 1,
             {"corvex",
              CORVEX_PROGRAM_corvex,
              {"--", "--version"},
              {},
              nullptr,
              "",
              "corvex: cannot open display",
              1}));
#endif
#ifdef CORVEX_PROGRAM_progman
    add(Rows("progman", CORVEX_PROGRAM_progman, 1,
             {"progman",
              CORVEX_PROGRAM_progman,
              {"--", "--list"},
              {},
              nullptr,
              "",
              "progman: unexpected argument '--list'",
              2}));
#endif
#ifdef CORVEX_PROGRAM_szdd
    // After "--" a name may start with a dash.
    add(Rows("szdd", CORVEX_PROGRAM_szdd, 1,
             {"szdd",
              CORVEX_PROGRAM_szdd,
              {"expand", "--", "--version", "-"},
              {},
              nullptr,
              "",
              "szdd: --version: No such file or directory",
              1}));
#endif
#ifdef CORVEX_PROGRAM_corvex_install
    // The setup program's statuses are its own: 2 for any failure.
    add(Rows("corvex-install", CORVEX_PROGRAM_corvex_install, 2,
             {"corvex-install",
              CORVEX_PROGRAM_corvex_install,
              {"--", "--version"},
              {},
              nullptr,
              "",
              "unexpected argument '--version'",
              2}));
#endif
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, Conventions, testing::ValuesIn(AllRows()));

// The windowed programs' help in the user's language: the locale's settings
// as Qt reads them, the first that names a language with a catalogue wins.
// English locales, and those of a language without one, give exactly the
// English text; corvex-cli, whose output scripts read, is English always.
struct Language {
    std::vector<std::string> env;
    bool german;
};

void PrintTo(const Language& l, std::ostream* os) {
    for (const std::string& e : l.env) {
        *os << e << ' ';
    }
}

class Languages : public testing::TestWithParam<Language> {};

TEST_P(Languages, ChooseTheHelpsLanguage) {
    struct Program {
        const char* path;
        std::string german; // how its German help begins; "" for English always
    };
    const std::vector<Program> programs = {
#ifdef CORVEX_PROGRAM_corvex
        {CORVEX_PROGRAM_corvex, "Aufruf: corvex [TOOLKIT-OPTION]...\n"},
#endif
#ifdef CORVEX_PROGRAM_progman
        {CORVEX_PROGRAM_progman, "Aufruf: progman [--headless]\n"},
#endif
#ifdef CORVEX_PROGRAM_corvex_install
        {CORVEX_PROGRAM_corvex_install, "Aufruf: corvex-install\n"},
#endif
#ifdef CORVEX_PROGRAM_corvex_cli
        {CORVEX_PROGRAM_corvex_cli, ""},
#endif
    };
    const Language& l = GetParam();
    for (const Program& p : programs) {
        SCOPED_TRACE(p.path);
        const Outcome english = RunProgram(p.path, {"--help"}, {"LANG=C"}, nullptr);
        const Outcome r = RunProgram(p.path, {"--help"}, l.env, nullptr);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        if (l.german && !p.german.empty()) {
            EXPECT_EQ(r.out.substr(0, p.german.size()), p.german) << r.out;
        } else {
            EXPECT_EQ(r.out, english.out);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryLocale, Languages,
    testing::Values(Language{{"LANG=C"}, false}, Language{{"LANG=POSIX"}, false},
                    Language{{"LANG=en_US.UTF-8"}, false}, Language{{"LANG=en_GB.UTF-8"}, false},
                    Language{{"LANG=fr_FR.UTF-8"}, false}, Language{{"LANG=de_DE.UTF-8"}, true},
                    Language{{"LANG=de_AT.UTF-8"}, true}, Language{{"LANG=de_CH"}, true},
                    Language{{"LC_ALL=de_DE.UTF-8"}, true},
                    Language{{"LANG=de_DE.UTF-8", "LC_ALL=en_US.UTF-8"}, false},
                    Language{{"LANG=C", "LC_MESSAGES=de_DE.UTF-8"}, true},
                    Language{{"LANG=de_DE.UTF-8", "LANGUAGE=en_US"}, false},
                    Language{{"LANG=de_DE.UTF-8", "LANGUAGE=en:de"}, false},
                    Language{{"LANG=en_US.UTF-8", "LANGUAGE=fr:de"}, true}));

} // namespace
