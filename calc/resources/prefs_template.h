// SPDX-License-Identifier: MIT
#pragma once

// "PREF": the Preferences dialog, with the display type (Fixed, Scientific),
// the angle type (Degrees, Radians, HMS) and the number of decimal digits.

#include "platform/window/dialog_template.h"

namespace corvex::resources {

extern const window::DialogTemplate kPrefsTemplate;

} // namespace corvex::resources
