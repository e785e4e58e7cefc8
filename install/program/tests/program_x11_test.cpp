// SPDX-License-Identifier: MIT
// corvex-install --unattended beside a real X server (1280 x 1024): Program
// Manager's window is placed for that screen, as the windows would place it,
// and for a 640 x 480 one when no display answers, without a word about it.

#include "install/program/screen_probe.h"
#include "install/program/tests/program_run.h"
#include "install/setup/tests/setup_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace corvex::install {
namespace {

using testing::ProgramResult;
using testing::SetupFixture;

TEST(UnattendedOnADisplay, ProgramManagersWindowFitsTheScreen) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "runs under scripts/with-xvfb.sh";
    enum class Display { Answering, None, Silent, Remote };
    const std::pair<Display, std::string> cases[] = {
        {Display::Answering, "128 102 1152 820 1"},
        {Display::None, "64 48 576 384 1"},
        {Display::Silent, "64 48 576 384 1"}, // named, but no server listens there
        {Display::Remote, "64 48 576 384 1"}, // on another host: not asked
    };
    for (const auto& [kind, window] : cases) {
        SetupFixture fixture;
        QDir().mkpath(fixture.Path("run"));
        QFile::setPermissions(fixture.Path("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        std::map<std::string, std::string> set = {
            {"CORVEX_DRIVES", fixture.Drives()},
            {"XDG_DATA_HOME", fixture.Path("data").toStdString()},
            {"XDG_CONFIG_HOME", fixture.Path("config").toStdString()},
            {"XDG_RUNTIME_DIR", fixture.Path("run").toStdString()},
        };
        if (kind == Display::Answering)
            set["DISPLAY"] = display;
        if (kind == Display::Silent)
            set["DISPLAY"] = fixture.Path("no-server").toStdString() + ":0";
        if (kind == Display::Remote)
            set["DISPLAY"] = "display.invalid:0";
        SCOPED_TRACE(set.count("DISPLAY") ? set["DISPLAY"] : "no DISPLAY");
        std::vector<std::string> unset = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"};
        const ProgramResult r = testing::RunProgram(
            std::getenv("CORVEX_INSTALL_BIN"), {"--unattended"}, testing::Environment(set, unset),
            fixture.Path("a/DISK1").toStdString(), false, {}, "./install");
        EXPECT_EQ(r.status, 0) << r.err;
        // Every line is the run's own: nothing of the toolkit's.
        EXPECT_EQ(r.Lines().size(), r.Lines("").size()) << r.err;
        EXPECT_EQ(fixture.Read("c/WINDOWS/progman.ini").toStdString(),
                  "[Settings]\nWindow=" + window + "\n");
    }
}

// Sets an environment variable for one scope, then restores it.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// An X display's socket that takes connections and never answers them: a
// server that hangs.
class SilentServer {
  public:
    SilentServer() : number_(std::to_string(4000 + ::getpid() % 1000)) {
        path_ = "/tmp/.X11-unix/X" + number_;
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        ::unlink(path_.c_str());
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::listen(fd_, 8) == 0;
    }
    ~SilentServer() {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    bool Ok() const { return ok_; }
    std::string Display() const { return ":" + number_; }

  private:
    std::string number_, path_;
    int fd_ = -1;
    bool ok_ = false;
};

// The measurement in its child process: the screen of a display that
// answers, nothing for one that hangs (after the wait, not for ever), and
// no child left behind.
TEST(ScreenProbe, MeasuresInAChildAndNeverWaitsLong) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "runs under scripts/with-xvfb.sh";
    const std::string answering = display;
    SilentServer silent;
    ASSERT_TRUE(silent.Ok());
    const ScopedVariable platform("QT_QPA_PLATFORM", nullptr);
    const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    const struct {
        std::string display;
        std::optional<QSize> size;
    } cases[] = {
        {answering, QSize(1280, 1024)},
        {silent.Display(), std::nullopt},
        {"", std::nullopt}, // no display: no child at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("DISPLAY=" + c.display);
        const ScopedVariable set("DISPLAY", c.display.empty() ? nullptr : c.display.c_str());
        ScreenProbe probe(300);
        EXPECT_EQ(probe.Size(), c.size);
        EXPECT_EQ(probe.Size(), c.size); // kept
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
    // A probe never asked for its answer ends its child with it.
    {
        const ScopedVariable set("DISPLAY", silent.Display().c_str());
        { ScreenProbe unread(300); }
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    }
}

// A run killed while a display keeps its measurement waiting leaves nothing
// behind: the measuring child ends with it and holds none of the caller's
// streams, so a script reading the run's output sees its end.
TEST(ScreenProbe, EndsWithTheRunThatStartedIt) {
    SilentServer silent;
    ASSERT_TRUE(silent.Ok());
    SetupFixture fixture;
    const std::map<std::string, std::string> set = {
        {"CORVEX_DRIVES", fixture.Drives()},
        {"XDG_DATA_HOME", fixture.Path("data").toStdString()},
        {"XDG_CONFIG_HOME", fixture.Path("config").toStdString()},
        {"DISPLAY", silent.Display()},
    };
    const ProgramResult r =
        testing::RunProgram(std::getenv("CORVEX_INSTALL_BIN"), {"--unattended"},
                            testing::Environment(set, {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}),
                            fixture.Path("a/DISK1").toStdString(), false, [](pid_t pid) {
                                // By now the run waits for the measurement (for 5 seconds).
                                ::sleep(1);
                                ::kill(pid, SIGKILL);
                            });
    EXPECT_EQ(r.signal, SIGKILL);
}

} // namespace
} // namespace corvex::install
