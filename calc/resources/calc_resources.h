// SPDX-License-Identifier: MIT
#pragma once

// All of the calculator's resources in one catalog, for the window layer to
// look up by name: the dialog templates CALC, DELAYDLG, ABOUT, PREF,
// EEKAMOUSE, STACK, STORE and RECALL; the menu MENU_1; the accelerator table
// CALC; the seven keypad bitmaps and the icon CALC.

#include "platform/window/dialog_template.h"

namespace corvex::resources {

const window::ResourceCatalog& CalcResources();

} // namespace corvex::resources
