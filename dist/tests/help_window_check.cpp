// SPDX-License-Identifier: MIT
// help_window_check PROGRAM [ARG...]
//
// For the distribution disk's end-to-end test, on a real X server with a
// window manager: starts an installed calculator as its desktop menu item
// would, waits for its keypad window, chooses Help, Index with the keyboard
// as a user would (Alt+H, then I), and waits for the help viewer to show the
// calculator's help document, which titles it "Help - Corvex Help" (a
// document that is not found gives "Help - Help not found"). Exit status 0
// when it does, 1 otherwise, with what was seen on standard error. The
// program is ended afterwards.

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

// The managed windows of pid, as the window manager lists them.
std::vector<Window> WindowsOf(pid_t pid) {
    std::vector<Window> windows;
    for (unsigned long w : Longs(DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const auto owner = Longs(w, "_NET_WM_PID", XA_CARDINAL);
        if (owner.size() == 1 && static_cast<pid_t>(owner[0]) == pid)
            windows.push_back(w);
    }
    return windows;
}

Window ActiveWindowOf(pid_t pid) {
    const auto active = Longs(DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    for (Window w : WindowsOf(pid))
        if (active.size() == 1 && active[0] == w)
            return w;
    return 0;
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

    bool shown = false;
    std::string seen;
    Window keypad = 0;
    int menuWait = 300; // ms
    const auto deadline = Clock::now() + kDeadline;
    while (!shown && seen != kMissingTitle && Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "help_window_check: %s ended (status %d) before its help showed\n",
                         argv[1], status);
            return 1;
        }
        if (keypad == 0) {
            keypad = ActiveWindowOf(pid);
            if (keypad != 0) {
                std::fprintf(stderr, "help_window_check: keypad window \"%s\"\n",
                             Title(keypad).c_str());
            } else {
                // Whether the window manager focuses a new window depends on
                // event times that a busy machine shifts: a managed window
                // still without the focus is asked for it.
                const auto managed = WindowsOf(pid);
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
        for (int i = 0; i < 20 && !shown; ++i) {
            Sleep(50);
            for (Window w : WindowsOf(pid)) {
                const std::string title = Title(w);
                if (title.rfind("Help", 0) == 0 && title != seen) {
                    seen = title;
                    std::fprintf(stderr, "help_window_check: window \"%s\"\n", title.c_str());
                }
                shown = shown || title == kHelpTitle;
                if (title == kMissingTitle)
                    break;
            }
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (!shown)
        std::fprintf(stderr, "help_window_check: no window \"%s\" from %s\n", kHelpTitle.c_str(),
                     argv[1]);
    return shown ? 0 : 1;
}
