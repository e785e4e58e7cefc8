// SPDX-License-Identifier: MIT
// The command line of corvex-cli:
//   corvex-cli [--trace] [--state] [--] [TOKEN...]
//   corvex-cli --format VALUE DIGITS fixed|sci
//   corvex-cli -h | --help | --version
#pragma once

#include "calc/cli/cli_token.h"
#include "calc/display/format/display_type.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::cli {

struct Options {
    enum class Mode { Run, Format, Help, Version };
    Mode mode = Mode::Run;
    bool trace = false;
    bool state = false;
    // Tokens given as arguments, already read. Empty: tokens come from
    // standard input.
    std::vector<Step> steps;
    // --format
    double value = 0;
    std::int16_t digits = 4;
    display::DisplayType type = display::DisplayType::Fixed;
};

struct CommandLine {
    Options options;
    std::string error; // set when the command line is refused; nothing runs
};

// Reads the arguments after the program name. -h, --help or --version (the
// first of them before any "--") is the answer whatever else is given.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Calls `f` with each white-space separated token of `text`, in order, while
// it returns true. False when `f` stopped it.
template <typename F>
bool ForEachToken(std::string_view text, F&& f) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && blank(text[i])) {
            ++i;
        }
        if (i == text.size()) {
            return true;
        }
        const std::size_t start = i;
        while (i < text.size() && !blank(text[i])) {
            ++i;
        }
        if (!f(text.substr(start, i - start))) {
            return false;
        }
    }
}

// Reads whitespace-separated tokens. On the first bad token sets `error` and
// returns nothing.
std::vector<Step> ParseTokens(std::string_view text, std::string& error);

// The first bad token's error in `text`, or an empty string when every token
// reads.
std::string CheckTokens(std::string_view text);

} // namespace corvex::cli
