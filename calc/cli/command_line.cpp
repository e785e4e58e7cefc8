// SPDX-License-Identifier: MIT
#include "calc/cli/command_line.h"

#include "calc/cli/quote.h"
#include "platform/dos/ascii.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace corvex::cli {
namespace {

// Reads program arguments into Options, and whitespace-separated text into steps, leaving the
// meaning of each token to ParseToken. ParseCommandLine looks for help and version first, then
// hands a leading --format to ParseFormat, and otherwise collects flags and steps in one pass.
// Refusal is all or nothing: Refuse starts from a new CommandLine, so options and steps gathered
// before the error do not reach the caller.
CommandLine Refuse(std::string error) {
    CommandLine c;
    c.error = std::move(error);
    return c;
}

CommandLine ParseFormat(const std::vector<std::string>& args) {
    constexpr const char* kUsage = "Usage: corvex-cli --format VALUE DIGITS fixed|sci";
    // The count includes "--format" itself, which is args[0].
    if (args.size() != 4) {
        return Refuse(std::string("--format takes three arguments; ") + kUsage);
    }
    CommandLine c;
    c.options.mode = Options::Mode::Format;

    const std::string& value = args[1];
    char* end = nullptr;
    errno = 0;
    // end stays at the start when no number was read, and stops at the "x" of "12x"; both cases
    // are refused below.
    c.options.value = std::strtod(value.c_str(), &end);
    // strtod skips leading blanks; anything left over after the number is an error.
    if (value.empty() || end == value.c_str() || end != value.c_str() + value.size()) {
        return Refuse("--format: VALUE " + Quoted(value) + " is not a number; " + kUsage);
    }

    const std::string& digits = args[2];
    // Exactly one character is allowed, so "10" and "05" are refused and the subtraction below
    // yields 1 to 9.
    if (digits.size() != 1 || digits[0] < '1' || digits[0] > '9') {
        return Refuse("--format: DIGITS " + Quoted(digits) + " must be 1 to 9; " + kUsage);
    }
    c.options.digits = static_cast<std::int16_t>(digits[0] - '0');

    const std::string& type = args[3];
    if (dos::EqualIgnoringCase(type, "fixed")) {
        c.options.type = display::DisplayType::Fixed;
    } else if (dos::EqualIgnoringCase(type, "sci")) {
        c.options.type = display::DisplayType::Sci;
    } else {
        return Refuse("--format: type " + Quoted(type) + " must be fixed or sci; " + kUsage);
    }
    return c;
}

} // namespace

std::vector<Step> ParseTokens(std::string_view text, std::string& error) {
    std::vector<Step> steps;
    const bool read = ForEachToken(text, [&](std::string_view token) {
        TokenResult r = ParseToken(token);
        if (!r.step) {
            error = std::move(r.error);
            return false;
        }
        steps.push_back(std::move(*r.step));
        return true;
    });
    if (!read) {
        // Steps read before the bad token are dropped as well: "3 #300 4" returns no steps rather
        // than the 3, so a caller cannot run half a line.
        steps.clear();
    }
    return steps;
}

// Keeps no steps, so checking a long line does not build a list of them; the caller parses again
// to run it.
std::string CheckTokens(std::string_view text) {
    std::string error;
    ForEachToken(text, [&](std::string_view token) {
        TokenResult r = ParseToken(token);
        // A token that reads has an empty error, so the last assignment is either empty or the
        // message that stopped the loop.
        error = std::move(r.error);
        return r.step.has_value();
    });
    return error;
}

// Written by hand rather than with getopt: tokens such as "-", "->hr" and
// "->rd" start with a dash and stand among the options, and "--format" takes
// its three arguments only as the first argument.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    // --help and --version answer whatever else the line holds, up to "--".
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "-h" || arg == "--help" || arg == "--version") {
            CommandLine c;
            c.options.mode = arg == "--version" ? Options::Mode::Version : Options::Mode::Help;
            return c;
        }
    }
    if (!args.empty() && args[0] == "--format") {
        return ParseFormat(args);
    }
    CommandLine c;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        // Only a double dash marks an option; "-" and "->hr" fall through to ParseToken. After
        // "--" the test is off, and even "--trace" is read as a token.
        if (!optionsEnded && arg.starts_with("--")) {
            if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "--trace") {
                c.options.trace = true;
            } else if (arg == "--state") {
                c.options.state = true;
            } else if (arg == "--format") {
                return Refuse("--format must come first and alone: corvex-cli --format VALUE "
                              "DIGITS fixed|sci");
            } else {
                return Refuse("unknown option " + Quoted(arg) +
                              " (corvex-cli --help lists the options)");
            }
            continue;
        }
        TokenResult r = ParseToken(arg);
        if (!r.step) {
            return Refuse(r.error);
        }
        c.options.steps.push_back(std::move(*r.step));
    }
    return c;
}

} // namespace corvex::cli
