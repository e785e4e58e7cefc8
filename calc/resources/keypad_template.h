// SPDX-License-Identifier: MIT
#pragma once

// The keypad window's dialog template "CALC": every key, field, label and box
// of the calculator's main window, in creation and tab order. The first
// control that takes the focus is the "." key.

#include "platform/window/dialog_template.h"

namespace corvex::resources {

extern const window::DialogTemplate kKeypadTemplate;

// The window class the keypad window registers ("Calc"); the template types
// carry no class name.
inline constexpr std::string_view kKeypadClassName = "Calc";

} // namespace corvex::resources
