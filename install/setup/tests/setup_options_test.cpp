// SPDX-License-Identifier: MIT
// The setup program's command line: the modes, the unattended choices, and
// the refusals that leave everything undone.

#include "install/setup/setup_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvex::install {
namespace {

using Mode = SetupOptions::Mode;

// Two tables drive the parser: rows that must be accepted, with the options expected from them,
// and rows that must be refused, with a piece of the expected message. Each row is parsed on its
// own, so no state passes between rows and they may stand in any order. A last test searches the
// usage text for the words a user needs.
struct GoodCase {
    std::vector<std::string> args;
    // Where several modes meet in one row, the expected one shows the precedence: Help wins over
    // Version and Unattended, and Version wins over Uninstall.
    Mode mode;
    // Unset means that no destination was given, which is distinct from an empty string. The text
    // is expected as typed, so "c:\\app" keeps its small letters.
    std::optional<std::string> dest;
    bool keepNewer;
    // Pairs are compared in order, and a letter is expected as a capital: "--disk=a=A:\\D" must
    // give 'A' with "A:\\D".
    std::vector<std::pair<char, std::string>> disks;
    // The default lets rows leave this out, but it is still compared, so those rows demand an
    // empty directory, the --verify rows included. With --version after --uninstall the directory
    // is still expected to be filled in.
    std::string uninstallDir = {};
};

TEST(SetupOptions, GoodCommandLines) {
    const GoodCase cases[] = {
        {{}, Mode::Windowed, {}, false, {}},
        {{"--unattended"}, Mode::Unattended, {}, false, {}},
        {{"--unattended", "--dest", "c:\\app"}, Mode::Unattended, "c:\\app", false, {}},
        {{"--dest=C:\\X", "--unattended"}, Mode::Unattended, "C:\\X", false, {}},
        {{"--unattended", "--keep-newer"}, Mode::Unattended, {}, true, {}},
        {{"--unattended", "--disk", "2=/mnt/d2", "--disk=a=A:\\D"},
         Mode::Unattended,
         {},
         false,
         {{'2', "/mnt/d2"}, {'A', "A:\\D"}}},
        // A directory may hold "=": only the first one splits.
        {{"--unattended", "--disk", "3=/a=b"}, Mode::Unattended, {}, false, {{'3', "/a=b"}}},
        {{"--help"}, Mode::Help, {}, false, {}},
        {{"-h"}, Mode::Help, {}, false, {}},
        {{"--unattended", "-h"}, Mode::Help, {}, false, {}},
        {{"--version"}, Mode::Version, {}, false, {}},
        {{"--version", "--help"}, Mode::Help, {}, false, {}},
        {{"--unattended", "--"}, Mode::Unattended, {}, false, {}},
        {{"--unattended", "--help"}, Mode::Help, {}, false, {}},
        {{"--uninstall", "C:\\CORVEX"}, Mode::Uninstall, {}, false, {}, "C:\\CORVEX"},
        {{"--uninstall=/srv/c/CORVEX"}, Mode::Uninstall, {}, false, {}, "/srv/c/CORVEX"},
        {{"--uninstall", "C:\\CORVEX", "--version"}, Mode::Version, {}, false, {}, "C:\\CORVEX"},
        {{"--list"}, Mode::List, {}, false, {}},
        {{"--verify", "C:\\CORVEX"}, Mode::Verify, {}, false, {}},
        {{"--verify=/srv/c/CORVEX"}, Mode::Verify, {}, false, {}},
    };
    for (const GoodCase& c : cases) {
        const ParsedOptions p = ParseSetupOptions(c.args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // A refused row ends the whole test here, so its options are not compared and later rows
        // do not run; the trace above tells which arguments were at fault.
        ASSERT_TRUE(p.Ok()) << p.error;
        EXPECT_EQ(p.options.mode, c.mode);
        EXPECT_EQ(p.options.dest, c.dest);
        EXPECT_EQ(p.options.keepNewer, c.keepNewer);
        EXPECT_EQ(p.options.disks, c.disks);
        EXPECT_EQ(p.options.uninstallDir, c.uninstallDir);
    }
}

TEST(SetupOptions, BadCommandLinesNameTheirFault) {
    // One character over the 64 that the expected message allows.
    const std::string longDest(65, 'A');
    // Each row pairs the arguments with a fragment of the message. Where two commands clash, the
    // fragment also fixes which one is named: --list before --verify, but --uninstall even when
    // --verify comes first.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"C:\\X"}, "unexpected argument 'C:\\X'"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--unattended", "--dest"}, "--dest wants a value"},
        {{"--unattended", "--dest="}, "--dest wants a directory"},
        {{"--unattended", "--dest", longDest}, "at most 64 characters"},
        {{"--dest", "C:\\X"}, "--dest needs --unattended"},
        {{"--keep-newer"}, "--keep-newer needs --unattended"},
        {{"--disk", "1=/x"}, "--disk needs --unattended"},
        {{"--unattended", "--disk", "12=/x"}, "--disk wants ID=DIR"},
        {{"--unattended", "--disk", "1="}, "--disk wants ID=DIR"},
        {{"--unattended", "--disk", "1/x"}, "--disk wants ID=DIR"},
        {{"--unattended", "--disk", "a=/x", "--disk", "A=/y"}, "--disk A is given twice"},
        {{"--unattended=yes"}, "--unattended takes no value"},
        {{"--uninstall"}, "--uninstall wants a value"},
        {{"--uninstall="}, "--uninstall wants the directory of an installation"},
        // A removal installs nothing: the install choices do not go with it.
        {{"--uninstall", "C:\\X", "--unattended"}, "--uninstall takes no other option"},
        {{"--uninstall", "C:\\X", "--dest", "C:\\Y"}, "--uninstall takes no other option"},
        // The commands on installations stand alone.
        {{"--list", "--unattended"}, "--list takes no other option"},
        {{"--list", "--verify", "C:\\X"}, "--list takes no other option"},
        {{"--verify", "C:\\X", "--uninstall", "C:\\X"}, "--uninstall takes no other option"},
        {{"--verify"}, "--verify wants a value"},
        {{"--verify="}, "--verify wants the directory of an installation"},
        {{"--list=all"}, "--list takes no value"},
        // A bad option is refused even beside --help.
        {{"--help", "--bogus"}, "unknown option '--bogus'"},
        // -h is a word of its own: no value, not a prefix.
        {{"-h=1"}, "unknown option '-h=1'"},
        {{"-hx"}, "unknown option '-hx'"},
    };
    for (const auto& [args, fault] : cases) {
        const ParsedOptions p = ParseSetupOptions(args);
        SCOPED_TRACE(::testing::PrintToString(args));
        // These checks do not stop the test, so one run reports each row that fails.
        EXPECT_FALSE(p.Ok());
        // A search rather than an equality, so the message may say more around the fragment: "at
        // most 64 characters" is only part of a sentence.
        EXPECT_NE(p.error.find(fault), std::string::npos) << p.error;
        // Whatever the fault, the message must also mention --help.
        EXPECT_NE(p.error.find("--help"), std::string::npos) << p.error;
    }
}

// Words are looked for one by one, without regard to order or layout, so the text may be
// rearranged freely as long as these spellings survive. An entry such as "--dest DIR" needs the
// option and its placeholder together, with exactly one space between them.
TEST(SetupOptions, UsageDocumentsEveryOptionAndTheExitStatuses) {
    const std::string usage = SetupUsageText();
    for (const char* word : {"--unattended", "--dest DIR", "--keep-newer", "--disk ID=DIR",
                             "-h, --help", "--version", "APPSETUP.INF", "PATH", "Exit status: 0",
                             "1 the user", "2 the start-up failed", "CORVEX_DRIVES"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

} // namespace
} // namespace corvex::install
