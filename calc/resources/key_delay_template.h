// SPDX-License-Identifier: MIT
#pragma once

// "DELAYDLG": the invisible one-unit child window that the keypad runs
// modally while it shows a key held down, so that clicks and typed keys do
// not become commands during the hold.

#include "platform/window/dialog_template.h"

namespace corvex::resources {

extern const window::DialogTemplate kKeyDelayTemplate;

} // namespace corvex::resources
