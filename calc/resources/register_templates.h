// SPDX-License-Identifier: MIT
#pragma once

// "STORE" and "RECALL": the two register dialogs. Both show the twenty
// registers 00 to 19 as one group of radio buttons in four framed columns of
// five (register k in column k / 5, row k % 5); Store's button for register k
// has id 250 + k, Recall's 270 + k.

#include "platform/window/dialog_template.h"

namespace corvex::resources {

extern const window::DialogTemplate kStoreTemplate;
extern const window::DialogTemplate kRecallTemplate;

} // namespace corvex::resources
