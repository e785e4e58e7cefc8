// SPDX-License-Identifier: MIT
#pragma once

// "ABOUT": the About box, with the program's name, its version and the
// calculator icon twice. Its Enter button is the dialog's OK.

#include "platform/window/dialog_template.h"

namespace corvex::resources {

extern const window::DialogTemplate kAboutTemplate;

} // namespace corvex::resources
