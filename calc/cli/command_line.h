// The command line of corvex-cli:
//   corvex-cli [--trace] [--state] [TOKEN...]
//   corvex-cli --format VALUE DIGITS fixed|sci
//   corvex-cli --help
#pragma once

#include "calc/cli/cli_token.h"
#include "calc/display/display_type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvex::cli {

struct Options {
    enum class Mode { Run, Format, Help };
    Mode mode = Mode::Run;
    bool trace = false;
    bool state = false;
    // Tokens given as arguments, already read. Empty: tokens come from
    // standard input.
    std::vector<Step> steps;
    // --format
    double value = 0;
    std::int16_t digits = 4;
    DisplayType type = DisplayType::Fixed;
};

struct CommandLine {
    Options options;
    std::string error; // set when the command line is refused; nothing runs
};

// Reads the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Reads whitespace-separated tokens. On the first bad token sets `error` and
// returns nothing.
std::vector<Step> ParseTokens(std::string_view text, std::string& error);

} // namespace corvex::cli
