// progman: our Program Manager.
//
//   progman [--headless]            serves PROGMAN/PROGMAN on the session bus;
//                                   with a display it shows its window
//   progman --execute COMMANDS      sends COMMANDS to the running Program
//                                   Manager, starting one when none answers,
//                                   and prints "accepted" or "rejected"
//   progman --list                  prints the groups and their items

#include "platform/dde/conversation.h"
#include "platform/dde/server.h"
#include "platform/dos/dos_services.h"
#include "platform/process/win_exec.h"
#include "progman/group_store.h"
#include "progman/list_groups.h"
#include "progman/menu_files.h"
#include "progman/progman_hooks.h"
#include "progman/progman_window.h"
#include "progman/program_manager.h"
#include "progman/window_setting.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace corvex;
using namespace corvex::progman;

const QString kProgman = QStringLiteral("PROGMAN");

void Usage() {
    std::fprintf(stderr, "usage: progman [--headless] [--execute COMMANDS | --list]\n");
}

bool HasDisplay() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

int List() {
    GroupStore store;
    if (!store.Load(GroupStore::DefaultPath())) {
        std::fprintf(stderr, "progman: cannot read %s\n", qPrintable(GroupStore::DefaultPath()));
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
        if (started.started() && dde::WaitForServer(kProgman, kProgman, std::chrono::seconds(10)))
            conversation = dde::Conversation::Initiate(kProgman, kProgman);
    }
    if (!conversation) {
        std::fprintf(stderr, "progman: no Program Manager answers\n");
        std::puts("rejected");
        return 2;
    }
    const bool accepted = conversation->Execute(commands).accepted();
    std::puts(accepted ? "accepted" : "rejected");
    return accepted ? 0 : 1;
}

int Serve(bool headless) {
    dos::DosServices dos = dos::DosServices::FromEnvironment();
    GroupStore store;
    const QString storePath = GroupStore::DefaultPath();
    if (!store.Load(storePath)) {
        std::fprintf(stderr, "progman: cannot read %s\n", qPrintable(storePath));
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
        std::fprintf(stderr,
                     "progman: Program Manager runs already, or the session bus is not there\n");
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
    bool headless = false;
    bool list = false;
    const char* commands = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else if (std::strcmp(argv[i], "--execute") == 0 && i + 1 < argc) {
            commands = argv[++i];
        } else {
            Usage();
            return 2;
        }
    }
    if (list && commands) {
        Usage();
        return 2;
    }
    if (list || commands) {
        QCoreApplication app(argc, argv);
        return list ? List() : SendCommands(argv[0], QString::fromLocal8Bit(commands), headless);
    }
    if (headless || !HasDisplay()) {
        QCoreApplication app(argc, argv);
        return Serve(true);
    }
    QApplication app(argc, argv);
    return Serve(false);
}
