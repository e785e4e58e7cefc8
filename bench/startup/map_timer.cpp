// SPDX-License-Identifier: MIT
// map_timer PROGRAM [ARGS...]
//
// Starts PROGRAM on the X display of $DISPLAY and prints one line:
//   <milliseconds from start to the first map of a top-level window> <VmRSS kB 1 s later>
// The window is seen through the root window's substructure events, which
// the server sends as the map happens, so no polling delay enters the
// figure. The program is then terminated. Exits 1 when nothing is mapped
// within 10 seconds.

#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Waits for a MapNotify of a top-level window (not override-redirect);
// false on timeout.
bool WaitForMap(Display* display, Clock::time_point deadline) {
    const int fd = ConnectionNumber(display);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, static_cast<int>(std::max<long>(1, left.count())));
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_timer PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_timer: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "map_timer: cannot start %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }
    const bool mapped = WaitForMap(display, start + std::chrono::seconds(10));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    long rss = -1;
    if (mapped) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        rss = ResidentKb(pid);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (!mapped) {
        std::fprintf(stderr, "map_timer: %s mapped no window\n", argv[1]);
        return 1;
    }
    std::printf("%.1f %ld\n", ms, rss);
    return 0;
}
