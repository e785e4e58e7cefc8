// SPDX-License-Identifier: MIT
#pragma once

// "EEKAMOUSE": the exponent dialog of the EEX key, asking for the power of
// ten that the working value is multiplied by.

#include "platform/window/dialog_template.h"

namespace corvex::resources {

extern const window::DialogTemplate kExponentTemplate;

} // namespace corvex::resources
