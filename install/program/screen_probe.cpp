// SPDX-License-Identifier: MIT
#include "install/program/screen_probe.h"

#include "install/program/installer_main.h"

#include <QGuiApplication>
#include <QScreen>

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

} // namespace

std::optional<QSize> ProbeScreenSize() {
    if (QCoreApplication::instance() || !DisplayAvailable() || !DisplayOnThisMachine())
        return std::nullopt;
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty())
        platforms = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
    else if (!platforms.startsWith("xcb") && !platforms.startsWith("wayland"))
        return std::nullopt; // offscreen and the like: no screen of the desktop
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

} // namespace corvex::install
