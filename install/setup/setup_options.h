// SPDX-License-Identifier: MIT
#pragma once

// The setup program's command line.
//
//   corvex-install                      the windowed installation
//   corvex-install --unattended [--dest DIR] [--keep-newer] [--disk ID=DIR]...
//   corvex-install --uninstall DIR
//   corvex-install --list | --verify DIR
//   corvex-install --help | --version
//
// Options take their value as the next argument or after "=" (--dest=DIR).
// Each option is one entry of a table, so that a new one is one more line.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvex::install {

struct SetupOptions {
    enum class Mode { Windowed, Unattended, Uninstall, List, Verify, Help, Version };
    Mode mode = Mode::Windowed;
    // The destination directory as given (a DOS path); nothing: the setup
    // file's proposal.
    std::optional<std::string> dest;
    // "Don't overwrite existing files that are newer."
    bool keepNewer = false;
    // Where a missing disk is looked for: its id (a letter in upper case) and
    // the directory as given (a DOS path or a host path).
    std::vector<std::pair<char, std::string>> disks;
    // The installation to remove (a DOS path or a host directory).
    std::string uninstallDir;
    // --list: the registered installations.
    bool list = false;
    // The installation to compare with its record (a DOS path or a host
    // directory).
    std::string verifyDir;
};

struct ParsedOptions {
    SetupOptions options;
    std::string error; // empty when the command line is good
    bool Ok() const { return error.empty(); }
};

// The setup program's own name, which names it when nothing else does.
inline constexpr std::string_view kSetupProgramName = "corvex-install";

// The name the program goes by in its messages: the file name it was started
// by (argv[0] without its directory: "install" on the disk, "corvex-install"
// in the build), kSetupProgramName when that is empty.
std::string ProgramNameOf(const char* argv0);

// The options of args (without the program's name). A bad command line gives
// an error that names the option and the way to --help, the program called
// program.
ParsedOptions ParseSetupOptions(std::span<const std::string> args,
                                std::string_view program = kSetupProgramName);

// The text --help prints, as it is written for translation: %1 stands for
// the program's name (ProgramNameOf).
std::string SetupUsageText();

// The longest destination directory, as the directory dialog takes it.
inline constexpr std::size_t kMaxDestDir = 64;

} // namespace corvex::install
