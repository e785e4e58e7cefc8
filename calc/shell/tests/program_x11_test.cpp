// SPDX-License-Identifier: MIT
// The corvex program itself on a real X server with a window manager (the
// test runs under Xvfb and openbox), seen from outside as the desktop
// sees it: its window's class against the desktop entry, a close request
// that comes during a key hold, and the start without a display.

// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "tests/x11_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Far beyond any start-up time: a busy machine only makes the test slower.
constexpr auto kDeadline = std::chrono::seconds(30);

// One run of the program: its pid, and its standard error in a pipe.
struct Program {
    pid_t pid = -1;
    int errorPipe = -1;
};

// Starts corvex with `unset` removed from the environment and `set` added
// (NAME=VALUE). The toolkit's platform is left to choose, as on a desktop.
Program Start(const std::vector<std::string>& unset, const std::vector<std::string>& set) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        unsetenv("QT_QPA_PLATFORM");
        for (const std::string& name : unset)
            unsetenv(name.c_str());
        for (const std::string& pair : set)
            putenv(strdup(pair.c_str()));
        execl(CORVEX_PROGRAM, "corvex", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
}

// The program's wait status once it has ended; nullopt (and the program
// killed) when it is still running at the deadline.
std::optional<int> WaitForExit(pid_t pid) {
    const auto deadline = Clock::now() + kDeadline;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

// Windows listed by the window manager may be gone by the time they are
// asked about (a previous run's keypad): such a request fails and is passed
// over, instead of Xlib's default handling, which ends the test program.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

class X11ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr) << "no X display";
        XSetErrorHandler(IgnoreXError);
    }
    void TearDown() override {
        if (display_)
            XCloseDisplay(display_);
    }

    Atom AtomOf(const char* name) { return XInternAtom(display_, name, False); }

    std::vector<unsigned long> WindowsProperty(Window w, const char* name, Atom type) {
        return corvex::testing::WindowProperty32(display_, w, name, type);
    }

    // The client window of `pid` once the window manager manages it and has
    // given it the focus; None at the deadline. The window manager's rules
    // for focusing a new window weigh event times, which a busy machine
    // shifts: a managed window still without the focus is asked for it each
    // second, as a task bar does for the user.
    Window WaitForActiveWindowOf(pid_t pid) {
        const Window root = DefaultRootWindow(display_);
        const auto deadline = Clock::now() + kDeadline;
        auto nextRequest = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < deadline) {
            for (unsigned long w : WindowsProperty(root, "_NET_CLIENT_LIST", XA_WINDOW)) {
                const auto owner = WindowsProperty(w, "_NET_WM_PID", XA_CARDINAL);
                if (owner.size() != 1 || static_cast<pid_t>(owner[0]) != pid)
                    continue;
                const auto active = WindowsProperty(root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
                if (active.size() == 1 && active[0] == w)
                    return w;
                if (Clock::now() >= nextRequest) {
                    RequestActivation(w);
                    nextRequest = Clock::now() + std::chrono::seconds(1);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return None;
    }

    void RequestActivation(Window w) { corvex::testing::RequestActivation(display_, w); }

    void SendKey(Window w, KeySym sym, bool press) {
        corvex::testing::SendKeyEvent(display_, w, sym, 0, press);
    }

    // What the window manager sends when its close button is clicked.
    void SendCloseRequest(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = AtomOf("WM_PROTOCOLS");
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(AtomOf("WM_DELETE_WINDOW"));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, w, False, NoEventMask, &e);
    }

    Display* display_ = nullptr;
};

std::string DesktopEntryValue(const std::string& key) {
    std::ifstream entry(CORVEX_DESKTOP_ENTRY);
    for (std::string line; std::getline(entry, line);)
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return {};
}

TEST_F(X11ProgramTest, TheWindowClassIsTheOneTheDesktopEntryNames) {
    const Program corvex = Start({}, {});
    ASSERT_GT(corvex.pid, 0);
    const Window w = WaitForActiveWindowOf(corvex.pid);
    ASSERT_NE(w, None);
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(display_, w, &hint), 0);
    const std::string instance = hint.res_name ? hint.res_name : "";
    const std::string windowClass = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(instance, "corvex");
    EXPECT_EQ(windowClass, "Corvex");
    EXPECT_EQ(DesktopEntryValue("StartupWMClass"), windowClass);
    SendCloseRequest(w);
    XFlush(display_);
    const auto status = WaitForExit(corvex.pid);
    ReadAll(corvex.errorPipe);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

// A key typed and the close button clicked right after it: the close request
// is queued behind the key and so arrives while the key is held down. The
// program ends normally, every time.
TEST_F(X11ProgramTest, ACloseRequestDuringAKeyHoldEndsTheProgramWithStatusZero) {
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        const Program corvex = Start({}, {});
        ASSERT_GT(corvex.pid, 0);
        const Window w = WaitForActiveWindowOf(corvex.pid);
        ASSERT_NE(w, None);
        SendKey(w, XK_BackSpace, true);
        SendCloseRequest(w);
        SendKey(w, XK_BackSpace, false);
        XFlush(display_);
        const auto status = WaitForExit(corvex.pid);
        const std::string errors = ReadAll(corvex.errorPipe);
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        if (WIFEXITED(*status)) {
            EXPECT_EQ(WEXITSTATUS(*status), 0) << errors;
        }
    }
}

TEST(ProgramWithoutDisplayTest, SaysSoWithTheDisplaysNameAndExitsWithOne) {
    const struct {
        const char* what;
        std::vector<std::string> unset;
        std::vector<std::string> set;
        std::string message;
    } cases[] = {
        {"no DISPLAY", {"DISPLAY", "WAYLAND_DISPLAY"}, {}, "corvex: cannot open display\n"},
        {"empty DISPLAY", {"WAYLAND_DISPLAY"}, {"DISPLAY="}, "corvex: cannot open display\n"},
        {"no server on it",
         {"WAYLAND_DISPLAY"},
         {"DISPLAY=:4093"},
         "corvex: cannot open display :4093\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Program corvex = Start(c.unset, c.set);
        ASSERT_GT(corvex.pid, 0);
        const std::string errors = ReadAll(corvex.errorPipe);
        const auto status = WaitForExit(corvex.pid);
        ASSERT_TRUE(status.has_value());
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        EXPECT_EQ(errors, c.message);
    }
}

} // namespace
