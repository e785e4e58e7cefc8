// SPDX-License-Identifier: MIT
// Names that assistive technology reads for the keypad's keys and fields. The
// key legends ("<---", "x<>y", the drawn ENTER and square-root faces) say
// little when read aloud; each control gets a spoken name, and keys with a
// second meaning under Shift describe it. The keys' names are the command
// table's; the fields' are the keypad's own.
#pragma once

#include "platform/window/dialog.h"

namespace corvex::shell {

// Gives every named control of the keypad window its accessible name and
// description.
void NameKeypadControls(window::Dialog& keypad);

} // namespace corvex::shell
