// SPDX-License-Identifier: MIT
#include "calc/resources/keypad_menu.h"

#include "calc/resources/resource_ids.h"

namespace corvex::resources {
namespace {

using enum window::MenuItemFlag;

// Builds the menu bar from the bottom up: item tables first, then the popups that refer to them,
// then the menu that refers to the popups.
constexpr window::MenuItemTemplate kSeparator = {.flags = Separator};

// An ampersand marks the letter after it as the access key, so Exit uses X.
constexpr window::MenuItemTemplate kDataItems[] = {
    {"&Copy to Clipboard", kCopyCommandId},
    {"&Paste from Clipboard", kPasteCommandId},
    kSeparator,
    {"E&xit", kExitCommandId},
};

constexpr window::MenuItemTemplate kUserItems[] = {
    {"&Stack Viewer...", kStackViewerCommandId},
};

constexpr window::MenuItemTemplate kHelpItems[] = {
    {"&Index", kHelpIndexCommandId},
    {"&Using help", kUsingHelpCommandId},
    kSeparator,
    {"&About...", kAboutCommandId},
};

// Each popup only refers to its item table, so those tables need static storage.
constexpr window::MenuItemTemplate kPopups[] = {
    {.text = "&Data", .items = kDataItems},
    {.text = "&User", .items = kUserItems},
    {.text = "&Help", .flags = RightJustify, .items = kHelpItems},
};

} // namespace

constexpr window::MenuTemplate kKeypadMenu = {
    .name = "MENU_1",
    .popups = kPopups,
};

} // namespace corvex::resources
