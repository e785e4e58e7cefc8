// SPDX-License-Identifier: MIT
#pragma once

// Controls of classes that the program registers: a template's
// ControlKind::Custom control with a registered class name is made by that
// class's factory when its dialog's window is built.

#include "platform/window/dialog_template.h"

#include <functional>
#include <string_view>

class QWidget;

namespace corvex::window {

// Makes the widget for `control`; `parent` is the dialog's client area.
using ControlFactory = std::function<QWidget*(QWidget* parent, const ControlTemplate& control)>;
// Class names compare without letter case; a later registration replaces an
// earlier one of the same name.
void RegisterControlClass(std::string_view className, ControlFactory factory);

} // namespace corvex::window
