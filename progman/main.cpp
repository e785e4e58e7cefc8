// SPDX-License-Identifier: MIT
// progman: our Program Manager. Its command line is told by kHelp below.

#include "platform/dde/conversation.h"
#include "platform/dde/server.h"
#include "platform/dos/dos_services.h"
#include "platform/process/win_exec.h"
#include "platform/translations/translations.h"
#include "progman/group_store.h"
#include "progman/list_groups.h"
#include "progman/menu_files.h"
#include "progman/progman_hooks.h"
#include "progman/progman_window.h"
#include "progman/program_manager.h"
#include "progman/window_setting.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace corvex;
using namespace corvex::progman;

const QString kProgman = QStringLiteral("PROGMAN");

// The help is shown in the user's language; what the program prints for
// scripts (accepted, rejected, the list, its errors) stays as written.
constexpr const char* kHelp = QT_TRANSLATE_NOOP(
    "progman", "Usage: %1 [--headless]\n"
               "       %1 [--headless] --execute COMMANDS\n"
               "       %1 --list\n"
               "       %1 -h | --help | --version\n"
               "\n"
               "Program Manager: serves the DDE service PROGMAN/PROGMAN on the session bus and\n"
               "keeps its groups as folders of the desktop's application menu. With a display\n"
               "it shows its window.\n"
               "\n"
               "  --headless          serve without a window\n"
               "  --execute COMMANDS  send COMMANDS to the running Program Manager, starting\n"
               "                      one when none answers; print \"accepted\" (status 0) or\n"
               "                      \"rejected\" (status 1, or 2 when no Program Manager\n"
               "                      could be started)\n"
               "  --list              print the groups and their items\n"
               "  -h, --help          print this help and exit\n"
               "  --version           print the version and exit\n"
               "  --                  end the options\n");

// The program's name as it was started, for its messages: progman on the
// distribution disk, corvex-progman where it is installed.
std::string g_name = "progman";

void Usage() {
    std::fprintf(stderr,
                 "Usage: %s [--headless] [--execute COMMANDS | --list]\n"
                 "Try '%s --help' for more information.\n",
                 g_name.c_str(), g_name.c_str());
}

// What was printed reached its reader, or the status is 1 with the reason on
// standard error: a result lost on the way is not a success.
int Flushed(int code) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write the output: %s\n", g_name.c_str(),
                     std::strerror(errno));
        return 1;
    }
    return code;
}

int Print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    return Flushed(0);
}

bool HasDisplay() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

int List() {
    GroupStore store;
    if (!store.Load(GroupStore::DefaultPath())) {
        std::fprintf(stderr, "%s: cannot read %s\n", g_name.c_str(),
                     qPrintable(GroupStore::DefaultPath()));
        return 1;
    }
    std::fputs(ListGroups(store).toUtf8().constData(), stdout);
    return 0;
}

int SendCommands(const char* program, const QString& commands, bool headless) {
    auto conversation = dde::Conversation::Initiate(kProgman, kProgman);
    if (!conversation) {
        std::vector<std::string> args;
        if (headless)
            args.push_back("--headless");
        const std::string self = QCoreApplication::applicationFilePath().toStdString();
        const process::ExecResult started = process::WinExec(self.empty() ? program : self, args);
        if (started.Started() && dde::WaitForServer(kProgman, kProgman, std::chrono::seconds(10)))
            conversation = dde::Conversation::Initiate(kProgman, kProgman);
    }
    if (!conversation) {
        std::fprintf(stderr, "%s: no Program Manager answers\n", g_name.c_str());
        std::puts("rejected");
        return 2;
    }
    const bool accepted = conversation->Execute(commands).Accepted();
    std::puts(accepted ? "accepted" : "rejected");
    return accepted ? 0 : 1;
}

int Serve(bool headless) {
    dos::DosServices dos = dos::DosServices::FromEnvironment();
    GroupStore store;
    const QString storePath = GroupStore::DefaultPath();
    if (!store.Load(storePath)) {
        std::fprintf(stderr, "%s: cannot read %s\n", g_name.c_str(), qPrintable(storePath));
        return 1;
    }
    MenuFiles files(MenuDirs::FromEnvironment(), dos);
    ProgramManager pm(store, storePath, files, dos);
    ProgmanHooks hooks(pm);
    std::unique_ptr<ProgmanWindow> window;
    if (!headless) {
        window = std::make_unique<ProgmanWindow>(store, dos);
        hooks.SetWindow(window.get());
        pm.changed = [w = window.get()] { w->Refresh(); };
        if (const std::optional<WindowPlacement> placement = ReadWindowSetting(dos)) {
            window->move(placement->frame.topLeft());
            window->resize(placement->frame.size());
            if (placement->maximized)
                window->setWindowState(Qt::WindowMaximized);
        } else {
            window->resize(480, 320);
        }
    }
    dde::Server server(kProgman, kProgman, hooks);
    if (!server.Start()) {
        std::fprintf(stderr, "%s: Program Manager runs already, or the session bus is not there\n",
                     g_name.c_str());
        return 1;
    }
    if (window)
        window->show();
    const int code = QCoreApplication::exec();
    // Giving the name back waits for the bus, after the last answer was sent.
    server.Stop();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 0 && argv[0] != nullptr) {
        const std::string started = std::filesystem::path(argv[0]).filename().string();
        if (!started.empty())
            g_name = started;
    }
    QCoreApplication::setApplicationName(QStringLiteral("progman"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVEX_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // What each option does is told in kHelp.
    const QCommandLineOption headlessOption(QStringLiteral("headless"));
    const QCommandLineOption executeOption(QStringLiteral("execute"), QString(),
                                           QStringLiteral("commands"));
    const QCommandLineOption listOption(QStringLiteral("list"));
    parser.addOption(headlessOption);
    parser.addOption(executeOption);
    parser.addOption(listOption);
    // Our own help and version options: Qt's would add --help-all for
    // toolkit options this program does not take. The help is written out
    // below, in the layout every program of Corvex prints.
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    parser.addOption(helpOption);
    parser.addOption(versionOption);

    // Parsed by hand rather than with process(), which would answer a bad
    // line with status 1: a usage error is status 2 here, as in every program
    // of Corvex.
    const auto usageError = [](const QString& message) {
        std::fprintf(stderr, "%s: %s\n", g_name.c_str(), qPrintable(message));
        Usage();
        return 2;
    };
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(helpOption)) {
        corvex::translations::LoadTranslations();
        return Print(
            corvex::translations::Translate("progman", kHelp).arg(QString::fromStdString(g_name)));
    }
    if (parser.isSet(versionOption))
        return Print(QStringLiteral("%1 (Corvex) %2\n")
                         .arg(QString::fromStdString(g_name), QStringLiteral(CORVEX_VERSION)));
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front()));
    const bool headless = parser.isSet(headlessOption);
    const bool list = parser.isSet(listOption);
    const QStringList commands = parser.values(executeOption);
    if (commands.size() > 1)
        return usageError(QStringLiteral("--execute given more than once"));
    if (list && !commands.isEmpty())
        return usageError(QStringLiteral("--list and --execute cannot go together"));

    if (list || !commands.isEmpty()) {
        QCoreApplication app(argc, argv);
        const int code = list ? List() : SendCommands(argv[0], commands.front(), headless);
        return Flushed(code);
    }
    if (headless || !HasDisplay()) {
        QCoreApplication app(argc, argv);
        return Serve(true);
    }
    // A display that does not answer (a stale DISPLAY in a remote shell, a
    // server that has gone) would abort the toolkit; Program Manager is
    // still wanted there, as the setup program starts it to build its
    // groups, so it then serves without a window instead.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                                       ? "wayland;xcb;offscreen"
                                       : "xcb;offscreen");
    QApplication app(argc, argv);
    corvex::translations::LoadTranslations();
    if (QGuiApplication::platformName() == QLatin1String("offscreen") &&
        qgetenv("QT_QPA_PLATFORM") != "offscreen") {
        std::fprintf(stderr, "%s: cannot open display %s; serving without a window\n",
                     g_name.c_str(), qgetenv("DISPLAY").constData());
        return Serve(true);
    }
    return Serve(false);
}
