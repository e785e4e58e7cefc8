// SPDX-License-Identifier: MIT
// The corvex program's command line, read before the toolkit starts: a bad
// option is a usage error whether or not a display is there to open.
#pragma once

#include <span>
#include <string>

namespace corvex::shell {

struct CalcOptions {
    enum class Mode {
        Keypad,     // the keypad window
        HelpWindow, // --help-window [DOCUMENT]: the help viewer alone
        Help,       // -h, --help: print the usage
        Version,    // --version
        Refused,    // a usage error, told by `error`
    };
    Mode mode = Mode::Keypad;
    std::string document; // for HelpWindow: the document given, or empty
    std::string error;    // the one-line reason, for Refused
};

// The usage text that --help prints.
extern const char* const kCalcUsage;

// `args` are the words after the program's name. -h, --help and --version
// answer whatever else the line holds, up to "--". The toolkit's own options
// (-display NAME, -platform NAME, ...) are left to it; any other word that
// starts with a dash is refused; other words are ignored. "--" ends the
// options. --help-window takes the word after it as its document unless
// that starts with a dash.
CalcOptions ParseCalcOptions(std::span<char* const> args);

} // namespace corvex::shell
