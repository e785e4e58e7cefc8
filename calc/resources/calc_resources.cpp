// SPDX-License-Identifier: MIT
#include "calc/resources/calc_resources.h"

#include "calc/resources/about_template.h"
#include "calc/resources/bitmaps.h"
#include "calc/resources/exponent_template.h"
#include "calc/resources/key_delay_template.h"
#include "calc/resources/keypad_accelerators.h"
#include "calc/resources/keypad_menu.h"
#include "calc/resources/keypad_template.h"
#include "calc/resources/prefs_template.h"
#include "calc/resources/register_templates.h"
#include "calc/resources/stack_template.h"

namespace corvex::resources {
namespace {

// Collects the separately defined templates into one catalog for lookup by name. The tables hold
// pointers, not copies, so the templates must outlive the catalog, which they do as static
// constants. A new dialog must be added here to be in the catalog.
const window::DialogTemplate* const kDialogs[] = {
    &kKeypadTemplate,   &kKeyDelayTemplate, &kAboutTemplate, &kPrefsTemplate,
    &kExponentTemplate, &kStackTemplate,    &kStoreTemplate, &kRecallTemplate,
};

const window::MenuTemplate* const kMenus[] = {&kKeypadMenu};

const window::AcceleratorTable* const kAccelerators[] = {&kKeypadAccelerators};

} // namespace

// The catalog is built on the first call, and later calls return a reference to the same object.
const window::ResourceCatalog& CalcResources() {
    static const window::ResourceCatalog catalog = {
        .dialogs = kDialogs,
        .menus = kMenus,
        .accelerators = kAccelerators,
        .bitmaps = KeypadBitmaps(),
        .icons = CalcIcons(),
    };
    return catalog;
}

} // namespace corvex::resources
