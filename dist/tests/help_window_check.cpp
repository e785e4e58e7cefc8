// SPDX-License-Identifier: MIT
// help_window_check PROGRAM [ARG...]
//
// For the distribution disk's end-to-end test, on a real X server of the
// test's own with a window manager: starts PROGRAM as a desktop menu item
// would and waits for the calculator's help window, titled "Help - Corvex
// Help" (a document that is not found gives "Help - Help not found").
//
// PROGRAM is the installed calculator, or the command of its Help item: the
// calculator's help window alone, directly or through a desktop's launcher
// (which may end at once, leaving the window to the program it started).
// When a keypad window comes up instead, Help, Index is chosen with the
// keyboard as a user would (Alt+H, then I).
//
// Then the help window must carry an icon (the keypad's, when there is one)
// and close with Escape; the keypad stays open, and a help window alone ends
// its program. Exit status 0 when all of that holds, 1 otherwise, with what
// was seen on standard error. What is left running is ended afterwards.

#include "tests/x11_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Far beyond any start-up time: a busy machine only makes the check slower.
constexpr auto kDeadline = std::chrono::seconds(60);
const std::string kHelpTitle = "Help - Corvex Help";
const std::string kMissingTitle = "Help - Help not found";

Display* display = nullptr;

Atom AtomOf(const char* name) {
    return XInternAtom(display, name, False);
}

std::vector<unsigned long> Longs(Window w, const char* name, Atom type) {
    return corvex::testing::WindowProperty32(display, w, name, type);
}

std::string Title(Window w) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, w, AtomOf("_NET_WM_NAME"), 0, 1024, False,
                           AtomOf("UTF8_STRING"), &actual, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        title.assign(reinterpret_cast<char*>(data), count);
    if (data)
        XFree(data);
    return title;
}

// The managed windows, as the window manager lists them: on the test's own
// display, all of them are the program's.
std::vector<Window> ClientWindows() {
    std::vector<Window> windows;
    for (unsigned long w : Longs(DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW))
        windows.push_back(w);
    return windows;
}

Window ActiveWindow() {
    const auto active = Longs(DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    for (Window w : ClientWindows())
        if (active.size() == 1 && active[0] == w)
            return w;
    return 0;
}

bool IsHelpTitle(const std::string& title) {
    return title.rfind("Help", 0) == 0;
}

pid_t WindowPid(Window w) {
    const auto owner = Longs(w, "_NET_WM_PID", XA_CARDINAL);
    return owner.size() == 1 ? static_cast<pid_t>(owner[0]) : 0;
}

void SendKey(Window w, KeySym sym, unsigned state) {
    for (const bool press : {true, false})
        corvex::testing::SendKeyEvent(display, w, sym, state, press);
    XFlush(display);
}

void RequestActivation(Window w) {
    corvex::testing::RequestActivation(display, w);
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Whether `pid` is gone; reaps it when it is our child. `status` gets its
// exit status when it was.
bool Ended(pid_t pid, pid_t child, int& status) {
    if (pid == child) {
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) != pid)
            return false;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return true;
    }
    return kill(pid, 0) != 0;
}

// The help window's icon is there (and is the keypad's, when there is one),
// and Escape closes the window without closing the keypad; a help window
// alone ends its program with status 0.
bool HelpWindowBehaves(Window help, Window keypad, pid_t child, bool& childEnded) {
    const auto icon = Longs(help, "_NET_WM_ICON", XA_CARDINAL);
    if (icon.size() < 3) {
        std::fprintf(stderr, "help_window_check: the help window has no icon\n");
        return false;
    }
    if (keypad != 0 && icon != Longs(keypad, "_NET_WM_ICON", XA_CARDINAL)) {
        std::fprintf(stderr, "help_window_check: the help window's icon is not the keypad's\n");
        return false;
    }
    const pid_t owner = WindowPid(help);
    const auto deadline = Clock::now() + kDeadline;
    int status = -1;
    while (Clock::now() < deadline) {
        const auto windows = ClientWindows();
        if (std::find(windows.begin(), windows.end(), help) == windows.end())
            break;
        RequestActivation(help);
        Sleep(100);
        SendKey(help, XK_Escape, 0);
        Sleep(200);
    }
    const auto windows = ClientWindows();
    if (std::find(windows.begin(), windows.end(), help) != windows.end()) {
        std::fprintf(stderr, "help_window_check: Escape did not close the help window\n");
        return false;
    }
    if (keypad != 0) {
        if (std::find(windows.begin(), windows.end(), keypad) == windows.end()) {
            std::fprintf(stderr, "help_window_check: the keypad closed with its help window\n");
            return false;
        }
        return true;
    }
    bool ended = false;
    while (owner != 0 && !(ended = Ended(owner, child, status)) && Clock::now() < deadline)
        Sleep(50);
    childEnded = ended && owner == child;
    if (!ended) {
        std::fprintf(stderr, "help_window_check: the help window's program did not end\n");
        return false;
    }
    if (owner == child && status != 0) {
        std::fprintf(stderr, "help_window_check: the help window's program ended with %d\n",
                     status);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: help_window_check PROGRAM [ARG...]\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "help_window_check: no X display\n");
        return 2;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        unsetenv("QT_QPA_PLATFORM");
        execv(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }

    Window shown = 0;
    std::string seen;
    Window keypad = 0;
    bool launcherDone = false;
    int menuWait = 300; // ms
    const auto deadline = Clock::now() + kDeadline;
    while (shown == 0 && seen != kMissingTitle && Clock::now() < deadline) {
        int status = 0;
        if (!launcherDone && waitpid(pid, &status, WNOHANG) == pid) {
            // A launcher ends once it has started the program; anything
            // that fails before the help shows has failed the check.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr,
                             "help_window_check: %s ended (status %d) before its help showed\n",
                             argv[1], status);
                return 1;
            }
            launcherDone = true;
        }
        for (int i = 0; i < 20 && shown == 0; ++i) {
            Sleep(50);
            for (Window w : ClientWindows()) {
                const std::string title = Title(w);
                if (IsHelpTitle(title) && title != seen) {
                    seen = title;
                    std::fprintf(stderr, "help_window_check: window \"%s\"\n", title.c_str());
                }
                if (title == kHelpTitle)
                    shown = w;
                if (title == kMissingTitle)
                    break;
            }
            if (shown == 0 && keypad == 0 && !ClientWindows().empty())
                break;
        }
        if (shown != 0 || seen == kMissingTitle)
            break;
        if (keypad == 0) {
            const Window active = ActiveWindow();
            if (active != 0 && !IsHelpTitle(Title(active))) {
                keypad = active;
                std::fprintf(stderr, "help_window_check: keypad window \"%s\"\n",
                             Title(keypad).c_str());
            } else if (active == 0) {
                // Whether the window manager focuses a new window depends on
                // event times that a busy machine shifts: a managed window
                // still without the focus is asked for it.
                const auto managed = ClientWindows();
                if (!managed.empty())
                    RequestActivation(managed.front());
            }
        } else {
            // The Help menu, then its Index item; tried again until the
            // viewer shows, since keys typed before the menu is up are lost,
            // waiting longer for the menu each time (a busy machine).
            SendKey(keypad, XK_Escape, 0);
            SendKey(keypad, XK_h, Mod1Mask);
            Sleep(menuWait);
            SendKey(keypad, XK_i, 0);
            menuWait = std::min(menuWait * 2, 5000);
        }
    }
    bool ok = shown != 0;
    bool childEnded = launcherDone;
    if (!ok)
        std::fprintf(stderr, "help_window_check: no window \"%s\" from %s\n", kHelpTitle.c_str(),
                     argv[1]);
    else
        ok = HelpWindowBehaves(shown, keypad, pid, childEnded);
    // What is still running ends: the program started, and whatever a
    // launcher left on the display.
    for (Window w : ClientWindows())
        if (const pid_t owner = WindowPid(w); owner > 0 && owner != getpid())
            kill(owner, SIGTERM);
    if (!childEnded) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    return ok ? 0 : 1;
}
