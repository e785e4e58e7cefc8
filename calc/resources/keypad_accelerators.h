// SPDX-License-Identifier: MIT
#pragma once

// The keypad's accelerator table "CALC": the keyboard keys that become
// keypad commands. Ids equal to a key's own code (Home is 36, the digits
// their characters) are deliberate: the engine reads them as commands.

#include "platform/window/dialog_template.h"

namespace corvex::resources {

extern const window::AcceleratorTable kKeypadAccelerators;

} // namespace corvex::resources
