// SPDX-License-Identifier: MIT
// corvex: the RPN calculator's keypad window. Its command line is
// calc_options.h's.

#include "calc/shell/calc_app.h"
#include "calc/shell/calc_options.h"
#include "platform/translations/translations.h"
#include "platform/window/display_check.h"
#include "platform/window/font_warm_up.h"
#include "platform/window/session_bus_warm_up.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <optional>
#include <span>

namespace {

// Prints `text` on standard output: 0, or 1 with the reason when it could not
// be written.
int Print(const QString& text) {
    if (std::fputs(text.toLocal8Bit().constData(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "corvex: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

} // namespace

// The options are read by hand before the toolkit starts: it takes its own
// options out of argv only once it has opened the display, and --help,
// --version and a bad option must answer the same without one.
int main(int argc, char** argv) {
    const corvex::shell::CalcOptions options = corvex::shell::ParseCalcOptions(
        std::span<char* const>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (options.mode) {
    case corvex::shell::CalcOptions::Mode::Help:
        // The usage in the user's language.
        corvex::translations::LoadTranslations();
        return Print(corvex::translations::Translate("corvex", corvex::shell::kCalcUsage));
    case corvex::shell::CalcOptions::Mode::Version:
        return Print(QStringLiteral("corvex (Corvex) " CORVEX_VERSION "\n"));
    case corvex::shell::CalcOptions::Mode::Refused:
        std::fprintf(stderr, "corvex: %s\nTry 'corvex --help' for more information.\n",
                     options.error.c_str());
        return 2;
    case corvex::shell::CalcOptions::Mode::Keypad:
    case corvex::shell::CalcOptions::Mode::HelpWindow:
        break;
    }
#ifdef __GLIBC__
    // One heap for every thread: the warm-ups below and the toolkit's own
    // threads would each get a heap of their own, and keep it, for the few
    // allocations they make.
    mallopt(M_ARENA_MAX, 1);
#endif
    // The font configuration loads while the toolkit starts.
    corvex::window::FontWarmUp fonts;
    // The name the desktop knows the program by, and its desktop entry.
    corvex::shell::CalcApp::NameTheProgram();
    // Without a display there is no keypad: said as X programs say it.
    std::optional<corvex::window::DisplayFailureReport> noDisplay(std::in_place, "corvex");
    QApplication qt(argc, argv);
    noDisplay.reset();
    corvex::translations::LoadTranslations();
    if (options.mode == corvex::shell::CalcOptions::Mode::HelpWindow) {
        fonts.Wait();
        corvex::shell::CalcApp app;
        return app.RunHelp(QString::fromLocal8Bit(options.document.c_str()));
    }
    // The session bus connects while the keypad is built.
    corvex::window::SessionBusWarmUp bus;
    // The keypad's texts need the font configuration: the toolkit waits for
    // the warm-up instead of loading it a second time beside it.
    fonts.Wait();
    corvex::shell::CalcApp app;
    return app.Run();
}
