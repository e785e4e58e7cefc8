// SPDX-License-Identifier: MIT
#pragma once

// The program's resources, registered once at start-up, and their lookup by
// name. Names compare case-insensitively (ASCII), as the program's code and
// its templates spell them differently ("Calc" and "CALC").

#include "platform/window/dialog_template.h"

#include <string_view>

namespace corvex::window {

// Makes `catalog` the program's resources. The catalog and everything it
// points to must stay alive while windows use it (constant data does).
void SetResources(const ResourceCatalog& catalog);
const ResourceCatalog& Resources();

// Each lookup gives nullptr when no resource has that name.
const DialogTemplate* FindDialogTemplate(std::string_view name);
const MenuTemplate* FindMenu(std::string_view name);
const AcceleratorTable* FindAccelerators(std::string_view name);
const BitmapResource* FindBitmap(std::string_view name);
const BitmapResource* FindIcon(std::string_view name);

} // namespace corvex::window
