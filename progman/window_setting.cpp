// SPDX-License-Identifier: MIT
#include "progman/window_setting.h"

#include "platform/profile/profile.h"

#include <QStringList>

namespace corvex::progman {

// Reads the window placement in two steps: ReadWindowSetting locates the Windows directory and
// fetches the raw text, and ParseWindowSetting checks and converts it.
std::optional<WindowPlacement> ParseWindowSetting(const QString& value) {
    const QStringList parts = value.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4 || parts.size() > 5)
        return std::nullopt;
    // The fifth number starts as 1, so four numbers alone give a normal window.
    int n[5] = {0, 0, 0, 0, 1};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        n[i] = parts[i].toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    if (n[2] <= n[0] || n[3] <= n[1])
        return std::nullopt;
    // QRect includes its corner points, so 1 comes off: edges 64 and 576 give width 512.
    return WindowPlacement{QRect(QPoint(n[0], n[1]), QPoint(n[2] - 1, n[3] - 1)), n[4] == 3};
}

std::optional<WindowPlacement> ReadWindowSetting(dos::DosServices& dos) {
    const dos::DosResult<std::filesystem::path> windows = dos.ToHostPath(dos.WindowsDirectory());
    if (!windows.Ok())
        return std::nullopt;
    const std::string value =
        profile::GetPrivateProfileString(windows.value, "progman.ini", "Settings", "Window");
    return ParseWindowSetting(QString::fromStdString(value));
}

} // namespace corvex::progman
