// SPDX-License-Identifier: MIT
// corvex: the RPN calculator's keypad window. It takes no options of its own
// but --help and --version; other arguments are ignored.

#include "calc/shell/calc_app.h"
#include "platform/window/display_check.h"
#include "platform/window/font_warm_up.h"
#include "platform/window/session_bus_warm_up.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

constexpr const char* kHelp =
    "usage: corvex [--help | --version]\n"
    "\n"
    "Opens the keypad window of the Corvex RPN calculator. Other arguments are\n"
    "ignored, but for the toolkit's own options (-display, -platform, ...).\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "  --         end the options\n";

// Prints `text` on standard output: 0, or 1 with the reason when it could not
// be written.
int Print(const char* text) {
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "corvex: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

} // namespace

// The options are read by hand: the toolkit takes its own options out of argv
// only once it has opened the display, and --help and --version must answer
// without one. An unknown option is refused after that, when only ours are
// left.
int main(int argc, char** argv) {
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            return Print(kHelp);
        }
        if (std::string_view(argv[i]) == "--version") {
            return Print("corvex (Corvex) " CORVEX_VERSION "\n");
        }
    }
    // The font configuration loads while the toolkit starts.
    corvex::window::FontWarmUp fonts;
    // The name the desktop knows the program by, and its desktop entry.
    corvex::CalcApp::NameTheProgram();
    // Without a display there is no keypad: said as X programs say it.
    std::optional<corvex::window::DisplayFailureReport> noDisplay(std::in_place, "corvex");
    QApplication qt(argc, argv);
    noDisplay.reset();
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        if (argv[i][0] == '-') {
            std::fprintf(stderr,
                         "corvex: unknown option '%.64s'\nTry 'corvex --help' for more "
                         "information.\n",
                         argv[i]);
            return 2;
        }
    }
    // The session bus connects while the keypad is built.
    corvex::window::SessionBusWarmUp bus;
    // The keypad's texts need the font configuration: the toolkit waits for
    // the warm-up instead of loading it a second time beside it.
    fonts.Wait();
    corvex::CalcApp app;
    return app.Run();
}
