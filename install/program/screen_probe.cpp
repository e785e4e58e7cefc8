// SPDX-License-Identifier: MIT
#include "install/program/screen_probe.h"

#include "install/program/installer_main.h"

#include <QGuiApplication>
#include <QScreen>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace corvex::install {
namespace {

// The toolkit's complaints about a display that does not answer are not the
// run's to show: the run goes on without the display.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Restores an environment variable when it goes.
class SavedVariable {
  public:
    explicit SavedVariable(const char* name) : name_(name), value_(qgetenv(name)) {}
    ~SavedVariable() { value_.isNull() ? qunsetenv(name_) : qputenv(name_, value_); }

  private:
    const char* name_;
    QByteArray value_;
};

// Whether the display named lives on this machine: a Wayland display, or an
// X display without a host, with a socket path, or on this machine's own
// names. A display on another host is not asked: a host out of reach would
// hold the run up until the network gives up.
bool DisplayOnThisMachine() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray host = display.left(display.lastIndexOf(':'));
    return host.isEmpty() || host.startsWith('/') || host == "unix" || host == "localhost" ||
           host == "127.0.0.1" || host == "::1";
}

// The platforms the toolkit is to try for the desktop's display; nothing
// when no display would be asked (none, one on another host, an application
// object already there, a platform such as offscreen with no screen of the
// desktop).
std::optional<QByteArray> PlatformsToAsk() {
    if (QCoreApplication::instance() || !DisplayAvailable() || !DisplayOnThisMachine())
        return std::nullopt;
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty())
        return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
    if (!platforms.startsWith("xcb") && !platforms.startsWith("wayland"))
        return std::nullopt;
    return platforms;
}

// Writes all of n bytes; false when the pipe would not take them.
bool WriteAll(int fd, const void* data, std::size_t n) {
    const char* at = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t written = ::write(fd, at, n);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        n -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

std::optional<QSize> ProbeScreenSize() {
    std::optional<QByteArray> asked = PlatformsToAsk();
    if (!asked)
        return std::nullopt;
    QByteArray platforms = *asked;
    // A display that does not answer falls through to the offscreen
    // platform instead of ending the program inside the toolkit.
    platforms += ";offscreen";

    // For a moment only: the desktop's session manager is not told of it.
    const SavedVariable session("SESSION_MANAGER");
    qunsetenv("SESSION_MANAGER");
    const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    std::optional<QSize> size;
    {
        std::string name = "install", option = "-platform", value = platforms.toStdString();
        char* argv[] = {name.data(), option.data(), value.data(), nullptr};
        int argc = 3;
        const QGuiApplication app(argc, argv);
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (QGuiApplication::platformName() != QLatin1String("offscreen") && screen)
            size = screen->geometry().size();
    }
    qInstallMessageHandler(previous);
    return size;
}

// The child's answer on the pipe: a width and a height, both 0 for nothing.
struct ProbeAnswer {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

ScreenProbe::ScreenProbe(int waitMs) : waitMs_(waitMs) {
    if (!PlatformsToAsk())
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child: the parent's handlers (which stop the run at the next
        // file) mean nothing here; an interrupt simply ends the measurement.
        for (const int sig : {SIGINT, SIGTERM, SIGHUP})
            ::signal(sig, SIG_DFL);
        // It ends with the run, however the run ends, and holds none of the
        // caller's streams: a script reading the run's output sees its end
        // when the run ends, even while a display keeps the child waiting.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(1);
        if (const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC); null >= 0) {
            for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
                ::dup2(null, fd);
            ::close(null);
        }
        ::close(ends[0]);
        ProbeAnswer answer;
        if (const std::optional<QSize> size = ProbeScreenSize()) {
            answer.width = size->width();
            answer.height = size->height();
        }
        // _exit: nothing of the parent's (buffered output, handlers at exit)
        // is run twice.
        ::_exit(WriteAll(ends[1], &answer, sizeof answer) ? 0 : 1);
    }
    ::close(ends[1]);
    if (pid < 0) {
        // No child to be had: measured here and now, as without one.
        ::close(ends[0]);
        size_ = ProbeScreenSize();
        done_ = true;
        return;
    }
    pid_ = pid;
    pipe_ = ends[0];
}

ScreenProbe::~ScreenProbe() {
    End(true);
}

std::optional<QSize> ScreenProbe::Size() {
    if (done_ || pid_ < 0)
        return size_;
    pollfd ready{pipe_, POLLIN, 0};
    int polled;
    do {
        polled = ::poll(&ready, 1, waitMs_);
    } while (polled < 0 && errno == EINTR);
    ProbeAnswer answer;
    std::size_t got = 0;
    while (polled > 0 && got < sizeof answer) {
        const ssize_t n =
            ::read(pipe_, reinterpret_cast<char*>(&answer) + got, sizeof answer - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    const bool answered = got == sizeof answer;
    if (answered && answer.width > 0 && answer.height > 0)
        size_ = QSize(answer.width, answer.height);
    End(!answered);
    done_ = true;
    return size_;
}

void ScreenProbe::End(bool stop) {
    if (pipe_ >= 0) {
        ::close(pipe_);
        pipe_ = -1;
    }
    if (pid_ > 0) {
        // A measurement still under way (a display that does not answer, a
        // run that ended early) is not waited for.
        if (stop)
            ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
}

} // namespace corvex::install
