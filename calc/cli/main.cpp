// SPDX-License-Identifier: MIT
// corvex-cli: the calculator in a terminal or a script.
//
// Written without iostreams: a one-shot call spends most of its time
// starting up, and the standard streams would add the set-up of their objects
// and of the locale to every start.
#include "calc/cli/command_line.h"
#include "calc/cli/line_editor.h"
#include "calc/cli/line_reader.h"
#include "calc/cli/output.h"
#include "calc/cli/session.h"
#include "calc/display/format/format_number.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using corvex::cli::Options;
using corvex::cli::Output;

constexpr std::string_view kUsage = R"(Usage: corvex-cli [--trace] [--state] [--] [TOKEN...]
       corvex-cli --format VALUE DIGITS fixed|sci
       corvex-cli -h | --help | --version

Runs the tokens on a fresh calculator and prints the display text after the
last one. Without tokens it reads them from standard input, separated by white
space, and runs them a line at a time; when standard input and output are both
a terminal it prompts, edits the line and keeps a history, and prints the
display text after each line (end with Ctrl-D). Every message box prints a
line "message: CAPTION: TEXT [ICON]", the About box "about: Corvex Version
1.0".

  --trace      print the display text after every token
  --state      then print name=value lines: text, negative, open, shift,
               hyp, shiftField, hypField, angleField, typeField, angleMode,
               displayType, digitCount, w, x, y, z, t, r00 to r19
  --format     print the display text of VALUE with DIGITS decimals (1 to
               9) and nothing else
  -h, --help   print this help and exit
  --version    print the version and exit
  --           end the options: every later argument is a token

Exit status: 0 after a run; 1 when the output or the input fails; 2 on bad
input. A bad token among the arguments runs nothing; on standard input it
stops the run at its line (the lines before it have run and the display text
is printed), or in a terminal session it skips its line and the session ends
with status 2.

)";

constexpr std::string_view kVersion = "corvex-cli (Corvex) " CORVEX_VERSION "\n";

void Complain(std::string_view message) {
    std::string line = "corvex-cli: ";
    line.append(message);
    line += '\n';
    (void)!::write(STDERR_FILENO, line.data(), line.size());
}

int Refuse(std::string_view message) {
    Complain(message);
    return 2;
}

// Writes out what is left; 0, or 1 after saying why the output failed.
int Finish(Output& out) {
    if (out.Flush()) {
        return 0;
    }
    Complain(std::string("write error: ") + std::strerror(out.Error()));
    return 1;
}

int ReadFailure(int error) {
    Complain(std::string("cannot read standard input: ") + std::strerror(error));
    return 1;
}

// Tokens from a pipe or a file, a line at a time: each line is checked whole
// and then run, so that memory holds one line however long the input is. A bad
// token ends the run after the display text of the lines before it.
int RunStream(const Options& options) {
    Output out(STDOUT_FILENO);
    corvex::cli::Session session(out, options.trace, options.state);
    corvex::cli::LineReader in(STDIN_FILENO, &out);
    std::string line;
    for (unsigned long number = 1; in.Next(line); ++number) {
        const std::string error = corvex::cli::CheckTokens(line);
        if (!error.empty()) {
            session.Finish();
            const bool written = out.Flush();
            Complain("line " + std::to_string(number) + ": " + error);
            return written ? 2 : Finish(out);
        }
        corvex::cli::ForEachToken(line, [&](std::string_view token) {
            session.Run(*corvex::cli::ParseToken(token).step);
            return true;
        });
        if (out.Failed()) {
            return Finish(out);
        }
    }
    session.Finish();
    const int status = Finish(out);
    if (status == 0 && in.Error() != 0) {
        return ReadFailure(in.Error());
    }
    return status;
}

// A terminal session: a bad line is reported and skipped, the session goes on
// and ends with status 2.
int RunSession(const Options& options) {
    Output out(STDOUT_FILENO);
    corvex::cli::Session session(out, options.trace, options.state);
    corvex::cli::LineEditor editor;
    bool badLine = false;
    while (const auto line = editor.Read("corvex> ")) {
        std::string error;
        const auto steps = corvex::cli::ParseTokens(*line, error);
        if (!error.empty()) {
            Complain(error);
            badLine = true;
            continue;
        }
        session.Run(steps);
        if (!out.Flush()) {
            return Finish(out);
        }
    }
    // The shell's prompt then starts on a line of its own.
    out.Put('\n');
    const int status = Finish(out);
    return status != 0 ? status : badLine ? 2 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const corvex::cli::CommandLine commandLine = corvex::cli::ParseCommandLine(args);
    if (!commandLine.error.empty()) {
        return Refuse(commandLine.error);
    }
    const Options& options = commandLine.options;

    Output out(STDOUT_FILENO);
    switch (options.mode) {
    case Options::Mode::Help:
        out << kUsage << corvex::cli::TokenHelp();
        return Finish(out);
    case Options::Mode::Version:
        out << kVersion;
        return Finish(out);
    case Options::Mode::Format:
        out << corvex::display::FormatNumber(options.value, options.digits, options.type)
                   .text.data()
            << '\n';
        return Finish(out);
    case Options::Mode::Run:
        break;
    }

    if (!options.steps.empty()) {
        corvex::cli::Session(out, options.trace, options.state).Run(options.steps);
        return Finish(out);
    }
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        return RunSession(options);
    }
    return RunStream(options);
}
