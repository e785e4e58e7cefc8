// SPDX-License-Identifier: MIT
#include "install/program/installer_main.h"

#include "install/dialogs/setup_templates.h"
#include "install/dialogs/windowed_ui.h"
#include "install/infparse/infparse.h"
#include "install/program/screen_probe.h"
#include "install/record/installation_commands.h"
#include "install/setup/setup_options.h"
#include "install/setup/setup_run.h"
#include "install/setup/unattended_ui.h"
#include "install/uninstall/uninstall_command.h"
#include "platform/dos/dos_services.h"
#include "platform/translations/translations.h"
#include "platform/window/dialog_units.h"
#include "platform/window/display_check.h"
#include "platform/window/font_warm_up.h"
#include "platform/window/resources.h"

#include <QApplication>
#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <sys/ioctl.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#ifndef CORVEX_VERSION
#define CORVEX_VERSION "1.0"
#endif

namespace corvex::install {
namespace {

// The name the program was started by, which starts its messages.
std::string g_program(kSetupProgramName);

int Refuse(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", g_program.c_str(), text.c_str());
    return kExitFailed;
}

// What --help or --version printed reached its reader; otherwise the status
// is a failure's, with the reason on standard error.
int Flushed() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return kExitCompleted;
    return Refuse(std::string("write error: ") + std::strerror(errno));
}

int TerminalColumns(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

int Unattended(int argc, char** argv, const SetupOptions& options) {
    dos::DosServices dos = dos::DosServices::FromEnvironment();
    UnattendedChoices choices;
    choices.dest = options.dest;
    choices.keepNewer = options.keepNewer;
    for (const auto& [id, given] : options.disks) {
        const std::optional<std::string> dir = DiskDirectoryOption(given, dos);
        if (!dir)
            return Refuse("--disk " + std::string(1, id) + ": no drive holds '" + given +
                          "' (see CORVEX_DRIVES)");
        choices.disks[id] = *dir;
    }
    // Program Manager's window is placed for the screen the windows would
    // have had, when a display answers: measured beside the copying, by a
    // child started before anything else of the run.
    ScreenProbe screen;
    const bool terminal = isatty(STDERR_FILENO) == 1;
    UnattendedUi ui(std::move(choices), stderr, terminal,
                    terminal ? TerminalColumns(STDERR_FILENO) : 80, g_program);
    LeaveOnSignals();
    SetupRunOptions runOptions;
    runOptions.measureScreen = [&screen] { return screen.Size(); };
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    runOptions.program = g_program;
    SetupRun run(ui, dos, runOptions);
    return run.Run();
}

int Windowed(int argc, char** argv) {
    std::unique_ptr<window::FontWarmUp> fonts;
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) {
        const std::string noDisplay =
            "no display to show the setup windows on (DISPLAY is not set or cannot be "
            "reached); " +
            g_program + " --unattended installs without them";
        if (!DisplayAvailable())
            return Refuse(noDisplay);
        window::KeepPixelsExact();
        fonts = std::make_unique<window::FontWarmUp>();
        // A display that is named but does not answer (a server that has
        // gone, a stale socket, a host out of reach) is found only by the
        // toolkit: told the same way.
        window::DisplayFailureReport report(g_program + ": " + noDisplay, kExitFailed);
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(QStringLiteral("install"));
    }
    // The dialogs speak the user's language; the unattended run's lines,
    // which scripts read, stay as written. The setup file's texts come from
    // the disk's own catalogue beside the program.
    translations::LoadTranslations();
    if (translations::LoadFurtherCatalogue(QStringLiteral("appsetup")))
        SetInfTextTranslator([](std::string_view text) {
            return translations::Translate("APPSETUP.INF", text).toStdString();
        });
    window::SetResources(SetupResources());
    dos::DosServices dos = dos::DosServices::FromEnvironment();
    int status;
    {
        WindowedUi ui(dos, SearchPlaces::ForThisProcess(dos));
        SetupRunOptions options;
        options.program = g_program;
        SetupRun run(ui, dos, options);
        status = run.Run();
    }
    return status;
}

} // namespace

namespace {

// An X display named by DISPLAY: ":N" or ":N.S" is the local socket of
// display N; a display on another host is taken as reachable.
bool XDisplayReachable() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return false;
    if (!display.startsWith(':'))
        return true;
    QByteArray number = display.mid(1);
    if (const qsizetype dot = number.indexOf('.'); dot >= 0)
        number.truncate(dot);
    std::error_code ec;
    return std::filesystem::exists("/tmp/.X11-unix/X" + number.toStdString(), ec);
}

} // namespace

bool DisplayAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.isEmpty())
        return wayland || XDisplayReachable();
    if (platform.startsWith("xcb"))
        return XDisplayReachable();
    if (platform.startsWith("wayland"))
        return wayland;
    // Another platform (offscreen, vnc, ...) needs no display of the desktop.
    return true;
}

int InstallerMain(int argc, char** argv) {
    g_program = ProgramNameOf(argc > 0 ? argv[0] : nullptr);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedOptions parsed = ParseSetupOptions(args, g_program);
    if (!parsed.Ok())
        return Refuse(parsed.error);
    switch (parsed.options.mode) {
    case SetupOptions::Mode::Help:
        translations::LoadTranslations();
        std::fputs(translations::Translate("corvex-install", SetupUsageText())
                       .arg(QString::fromStdString(g_program))
                       .toLocal8Bit()
                       .constData(),
                   stdout);
        return Flushed();
    case SetupOptions::Mode::Version:
        std::printf("corvex-install (Corvex) %s\n", CORVEX_VERSION);
        return Flushed();
    case SetupOptions::Mode::Unattended:
        return Unattended(argc, argv, parsed.options);
    case SetupOptions::Mode::Uninstall: {
        // Program Manager is reached over the session bus.
        std::unique_ptr<QCoreApplication> app;
        if (!QCoreApplication::instance())
            app = std::make_unique<QCoreApplication>(argc, argv);
        const int status =
            RunUninstall(parsed.options.uninstallDir, std::cout, std::cerr, {}, nullptr, g_program);
        // The list of what was removed reached its reader; otherwise the
        // removal's failure status, with the reason.
        std::cout.flush();
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "%s: write error: %s\n", g_program.c_str(), std::strerror(errno));
            return 1;
        }
        return status;
    }
    case SetupOptions::Mode::List:
    case SetupOptions::Mode::Verify: {
        const InstallRegistry registry = InstallRegistry::ForEnvironment();
        const int status =
            parsed.options.mode == SetupOptions::Mode::List
                ? RunList(registry, std::cout, std::cerr, g_program)
                : RunVerify(dos::DosServices::FromEnvironment(), registry, parsed.options.verifyDir,
                            std::cout, std::cerr, g_program);
        std::cout.flush();
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "%s: write error: %s\n", g_program.c_str(), std::strerror(errno));
            return status == 0 ? 1 : status;
        }
        return status;
    }
    case SetupOptions::Mode::Windowed:
        break;
    }
    return Windowed(argc, argv);
}

} // namespace corvex::install
