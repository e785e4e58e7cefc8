// SPDX-License-Identifier: MIT
#pragma once

// "STACK": the Stack Viewer, an overlapped window with five right-aligned
// rows: Last X, T, Z, Y and X (the display text), top to bottom.

#include "platform/window/dialog_template.h"

namespace corvex::resources {

extern const window::DialogTemplate kStackTemplate;

} // namespace corvex::resources
