// SPDX-License-Identifier: MIT
#pragma once

// Program Manager's window geometry, the Window value of section Settings of
// progman.ini in the Windows directory: "LEFT TOP RIGHT BOTTOM SHOW", the
// frame's edges in pixels and how it is shown (3 maximized, anything else
// normal), as the installer writes it before it starts Program Manager.

#include "platform/dos/dos_services.h"

#include <QRect>
#include <QString>

#include <optional>

namespace corvex::progman {

struct WindowPlacement {
    QRect frame;
    bool maximized = false;
};

// The placement a Window value gives; nothing unless it holds four or five
// whole numbers with the right edge beyond the left and the bottom below the
// top.
std::optional<WindowPlacement> ParseWindowSetting(const QString& value);

// The placement from progman.ini, or nothing.
std::optional<WindowPlacement> ReadWindowSetting(dos::DosServices& dos);

} // namespace corvex::progman
