// SPDX-License-Identifier: MIT
#include "calc/shell/calc_options.h"

#include <QtGlobal>

#include "platform/window/toolkit_options.h"

#include <string_view>

namespace corvex::shell {

// Turns the words of the command line into one CalcOptions value and holds the usage text.
// ParseCalcOptions goes over the words twice: the first pass looks only for a request for help or
// the version, the second reads the rest in order. An error in the second pass leaves through
// Refuse, with Quoted trimming the offending word for the message. Nothing is printed here; the
// caller acts on the mode.
const char* const kCalcUsage = QT_TRANSLATE_NOOP(
    "corvex", "Usage: corvex [TOOLKIT OPTION]...\n"
              "       corvex --help-window [DOCUMENT] [TOOLKIT OPTION]...\n"
              "       corvex -h | --help | --version\n"
              "\n"
              "Opens the keypad window of the Corvex RPN calculator. Other arguments are\n"
              "ignored, but for the toolkit's own options (-display NAME, -platform NAME,\n"
              "-style NAME, ...).\n"
              "\n"
              "  --help-window  open only the help window, on DOCUMENT (a help file such as\n"
              "                 an installed CORVEX.HLP) or on the calculator's own help,\n"
              "                 and exit when it is closed\n"
              "  -h, --help     print this help and exit\n"
              "  --version      print the version and exit\n"
              "  --             end the options\n"
              "\n"
              "Exit status: 0 when the window is closed, 1 when there is no display or\n"
              "the help window's document cannot be found, 2 for a bad option.\n");

namespace {

// Starts from a fresh value, so a mode or document read before the error is dropped.
CalcOptions Refuse(std::string text) {
    CalcOptions o;
    o.mode = CalcOptions::Mode::Refused;
    o.error = std::move(text);
    return o;
}

// A word quoted for a message, cut at 64 characters.
std::string Quoted(std::string_view word) {
    return "'" + std::string(word.substr(0, 64)) + (word.size() > 64 ? "...'" : "'");
}

} // namespace

CalcOptions ParseCalcOptions(std::span<char* const> args) {
    // This pass runs first so that an earlier bad word cannot hide the request: "--bogus --help"
    // gives Help. Of several such words the first wins.
    for (const char* word : args) {
        const std::string_view arg = word;
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help" || arg == "--version") {
            CalcOptions o;
            o.mode = arg == "--version" ? CalcOptions::Mode::Version : CalcOptions::Mode::Help;
            return o;
        }
    }
    CalcOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--")
            break;
        if (!arg.starts_with('-'))
            continue;
        if (arg == "--help-window") {
            // The mode doubles as the record that the option was already seen.
            if (o.mode == CalcOptions::Mode::HelpWindow)
                return Refuse("--help-window is given twice");
            o.mode = CalcOptions::Mode::HelpWindow;
            // Advancing i consumes the document. In "--help-window a.hlp b.hlp" the second name is
            // an ordinary word and is ignored.
            if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with('-'))
                o.document = args[++i];
            continue;
        }
        switch (window::ClassifyToolkitOption(arg)) {
        case window::ToolkitOption::Flag:
            continue;
        case window::ToolkitOption::WithValue:
            if (i + 1 == args.size())
                return Refuse("option " + Quoted(arg) + " wants a value");
            // The value is skipped unread, so it may itself start with a dash.
            ++i;
            continue;
        case window::ToolkitOption::None:
            break;
        }
        return Refuse("unknown option " + Quoted(arg));
    }
    return o;
}

} // namespace corvex::shell
