// SPDX-License-Identifier: MIT
#include "install/progdde/progdde.h"
#include "platform/profile/profile.h"

#include <QGuiApplication>
#include <QScreen>

namespace corvex::install {

namespace {

// The screen's size in the pixels windows are placed in: as measured, the
// primary screen's, or 640 x 480 when the program runs without a display.
QSize ScreenSize(const std::optional<QSize>& measured) {
    if (measured && !measured->isEmpty())
        return *measured;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return screen->geometry().size();
    }
    return {640, 480};
}

} // namespace

bool Progdde::PmWindowSetting() {
    const QSize size = ScreenSize(options_.screenSize);
    std::optional<dos::DosServices> fromEnvironment;
    if (!options_.dos)
        fromEnvironment.emplace(dos::DosServices::FromEnvironment());
    dos::DosServices& dos = options_.dos ? *options_.dos : *fromEnvironment;
    const dos::DosResult<std::filesystem::path> windows = dos.ToHostPath(dos.WindowsDirectory());
    if (!windows.Ok())
        return false;
    return profile::WritePrivateProfileString(windows.value, "progman.ini", "Settings", "Window",
                                              WindowSettingValue(size.width(), size.height()));
}

} // namespace corvex::install
