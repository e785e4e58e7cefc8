// SPDX-License-Identifier: MIT
#include "calc/shell/calc_options.h"

#include <QtGlobal>

#include "platform/window/toolkit_options.h"

#include <string_view>

namespace corvex {

const char* const kCalcUsage = QT_TRANSLATE_NOOP(
    "corvex", "Usage: corvex [TOOLKIT OPTION]...\n"
              "       corvex -h | --help | --version\n"
              "\n"
              "Opens the keypad window of the Corvex RPN calculator. Other arguments are\n"
              "ignored, but for the toolkit's own options (-display NAME, -platform NAME,\n"
              "-style NAME, ...).\n"
              "\n"
              "  -h, --help  print this help and exit\n"
              "  --version   print the version and exit\n"
              "  --          end the options\n"
              "\n"
              "Exit status: 0 when the keypad is closed, 1 when there is no display,\n"
              "2 for a bad option.\n");

namespace {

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
        switch (window::ClassifyToolkitOption(arg)) {
        case window::ToolkitOption::Flag:
            continue;
        case window::ToolkitOption::WithValue:
            if (i + 1 == args.size())
                return Refuse("option " + Quoted(arg) + " wants a value");
            ++i;
            continue;
        case window::ToolkitOption::None:
            break;
        }
        return Refuse("unknown option " + Quoted(arg));
    }
    return o;
}

} // namespace corvex
