// SPDX-License-Identifier: MIT
#include "calc/resources/keypad_menu.h"

#include "calc/resources/resource_ids.h"

namespace corvex::resources {
namespace {

using enum window::MenuItemFlag;

// Builds the keypad's menu bar as constant data from the inside out: the item lists, then the
// pop-ups that hold them, then the named menu.
constexpr window::MenuItemTemplate kSeparator = {.flags = Separator};

constexpr window::MenuItemTemplate kDataItems[] = {
    {CORVEX_TRANSLATABLE("MENU_1", "&Copy to Clipboard"), kCopyCommandId},
    {CORVEX_TRANSLATABLE("MENU_1", "&Paste from Clipboard"), kPasteCommandId},
    kSeparator,
    {CORVEX_TRANSLATABLE("MENU_1", "E&xit"), kExitCommandId},
};

constexpr window::MenuItemTemplate kUserItems[] = {
    {CORVEX_TRANSLATABLE("MENU_1", "&Stack Viewer..."), kStackViewerCommandId},
};

// About's id is the engine's own About command, so this choice and the A key's accelerator entry
// send the same number.
constexpr window::MenuItemTemplate kHelpItems[] = {
    {CORVEX_TRANSLATABLE("MENU_1", "&Index"), kHelpIndexCommandId},
    {CORVEX_TRANSLATABLE("MENU_1", "&Using help"), kUsingHelpCommandId},
    kSeparator,
    {CORVEX_TRANSLATABLE("MENU_1", "&About..."), kAboutCommandId},
};

constexpr window::MenuItemTemplate kPopups[] = {
    {.text = CORVEX_TRANSLATABLE("MENU_1", "&Data"), .items = kDataItems},
    {.text = CORVEX_TRANSLATABLE("MENU_1", "&User"), .items = kUserItems},
    {.text = CORVEX_TRANSLATABLE("MENU_1", "&Help"), .flags = RightJustify, .items = kHelpItems},
};

} // namespace

// The keypad's dialog template asks for its menu by this name, so the two strings must stay equal.
constexpr window::MenuTemplate kKeypadMenu = {
    .name = "MENU_1",
    .popups = kPopups,
};

} // namespace corvex::resources
