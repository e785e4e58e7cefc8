// corvex-cli: the calculator in a terminal or a script.
#include "calc/cli/command_line.h"
#include "calc/cli/session.h"
#include "calc/display/format_number.h"

#include <unistd.h>

#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

using corvex::cli::Options;

constexpr const char* kUsage = R"(usage: corvex-cli [--trace] [--state] [TOKEN...]
       corvex-cli --format VALUE DIGITS fixed|sci
       corvex-cli --help

Runs the tokens on a fresh calculator and prints the display text after the
last one. Without tokens it reads them from standard input, separated by white
space; on a terminal it prompts and prints the display text after each line
(end with Ctrl-D). Every message box prints a line "message: CAPTION: TEXT
[ICON]", the About box "about: Corvex Version 1.0".

  --trace    print the display text after every token
  --state    then print name=value lines: text, negative, open, shift, hyp,
             shiftField, hypField, angleField, typeField, angleMode,
             displayType, digitCount, w, x, y, z, t, r00 to r19
  --format   print the display text of VALUE with DIGITS decimals (1 to 9)
             and nothing else

Bad input is reported on standard error with exit status 2, and nothing runs.

)";

int Fail(const std::string& error) {
    std::cerr << "corvex-cli: " << error << '\n';
    return 2;
}

// The prompt loop: a bad line is reported and skipped, the session goes on.
int PromptLoop(const Options& options) {
    corvex::cli::Session session(std::cout, options.trace, options.state);
    std::string line;
    while (true) {
        std::cout << "corvex> " << std::flush;
        if (!std::getline(std::cin, line)) {
            std::cout << '\n';
            return 0;
        }
        std::string error;
        const auto steps = corvex::cli::ParseTokens(line, error);
        if (!error.empty()) {
            std::cerr << "corvex-cli: " << error << '\n';
            continue;
        }
        session.run(steps);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    corvex::cli::CommandLine commandLine = corvex::cli::ParseCommandLine(args);
    if (!commandLine.error.empty()) {
        return Fail(commandLine.error);
    }
    const Options& options = commandLine.options;

    switch (options.mode) {
    case Options::Mode::Help:
        std::cout << kUsage << corvex::cli::kTokenHelp;
        return 0;
    case Options::Mode::Format:
        std::cout << corvex::FormatNumber(options.value, options.digits, options.type).text.data()
                  << '\n';
        return 0;
    case Options::Mode::Run:
        break;
    }

    if (!options.steps.empty()) {
        corvex::cli::Session(std::cout, options.trace, options.state).run(options.steps);
        return 0;
    }
    if (isatty(STDIN_FILENO)) {
        return PromptLoop(options);
    }
    // Read everything first, so that a bad token anywhere runs nothing.
    const std::string input(std::istreambuf_iterator<char>(std::cin), {});
    std::string error;
    const auto steps = corvex::cli::ParseTokens(input, error);
    if (!error.empty()) {
        return Fail(error);
    }
    corvex::cli::Session(std::cout, options.trace, options.state).run(steps);
    return 0;
}
