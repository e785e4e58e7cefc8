// SPDX-License-Identifier: MIT
// ShowRefusal: the message box a dialog's close check shows when it keeps the
// dialog open, owned by that dialog's window.
#pragma once

#include "calc/display/forms/refusal.h"
#include "platform/window/dialog.h"

namespace corvex::display {

// The window layer's icon for an engine message icon.
window::MessageIcon WindowIcon(engine::MessageIcon icon);

// Shows `refusal` (text and caption exactly, its icon, one OK button) owned by
// `dialog` and returns when it is dismissed.
void ShowRefusal(window::Dialog& dialog, const Refusal& refusal);

} // namespace corvex::display
