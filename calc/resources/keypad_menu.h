// SPDX-License-Identifier: MIT
#pragma once

// The keypad window's menu bar "MENU_1": Data (clipboard, Exit), User (Stack
// Viewer) and, at the right end of the bar, Help.

#include "platform/window/dialog_template.h"

namespace corvex::resources {

extern const window::MenuTemplate kKeypadMenu;

} // namespace corvex::resources
