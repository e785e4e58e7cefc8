// SPDX-License-Identifier: MIT
#pragma once

#include "platform/dos/ascii.h"

// Resource data of the window layer: dialog templates, menus, accelerator
// tables and bitmaps, written as constant C++ data by the programs that use
// the layer and turned into real widgets by it (see dialog.h, menu.h,
// accelerators.h, bitmap.h).
//
// Everything here is a literal type, so a program can keep its resources in
// `inline constexpr` tables. Texts are views of string literals: the layer
// never takes ownership of them and they must outlive the program's run.
//
// Coordinates of dialogs and controls are dialog units: a horizontal unit is
// a quarter of the dialog font's average character width, a vertical unit an
// eighth of its height (dialog_units.h turns them into pixels).
//
// Texts marked CORVEX_TRANSLATABLE are shown in the user's language: a
// dialog's texts have the template's name as their context, a menu's texts
// the menu's name, so a mark must name the resource it stands in.

#include "platform/translations/translatable.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace corvex::window {

// A rectangle in dialog units: left, top, width, height.
struct DuRect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

// ---------------------------------------------------------------------------
// Style flags. Only the flags whose behaviour the layer reproduces exist.

template <typename E>
struct FlagSet {
    std::uint32_t bits = 0;
    constexpr FlagSet() = default;
    constexpr FlagSet(E e) : bits(static_cast<std::uint32_t>(e)) {}
    constexpr bool Has(E e) const {
        return (bits & static_cast<std::uint32_t>(e)) == static_cast<std::uint32_t>(e);
    }
    friend constexpr FlagSet operator|(FlagSet a, FlagSet b) {
        FlagSet r;
        r.bits = a.bits | b.bits;
        return r;
    }
    friend constexpr bool operator==(FlagSet, FlagSet) = default;
};

// Styles of a dialog window.
enum class DialogStyle : std::uint32_t {
    Popup = 1u << 0,       // a window of its own, owned by its parent
    Child = 1u << 1,       // lives inside the parent's client area, clipped by it
    Visible = 1u << 2,     // shown as soon as it is created (modeless windows)
    Caption = 1u << 3,     // title bar with the caption text
    SysMenu = 1u << 4,     // window menu and close button
    MinimizeBox = 1u << 5, // can be minimised
    ModalFrame = 1u << 6,  // dialog frame (no sizing either way: dialogs are fixed size)
    SetFont = 1u << 7,     // the template names its font (else the system font)
};
using DialogStyles = FlagSet<DialogStyle>;
constexpr DialogStyles operator|(DialogStyle a, DialogStyle b) {
    return DialogStyles(a) | DialogStyles(b);
}

// Styles of a control. Alignment applies to statics and edits; left is the
// default when neither AlignCenter nor AlignRight is given.
enum class ControlStyle : std::uint32_t {
    TabStop = 1u << 0,       // Tab and Shift+Tab stop here
    Group = 1u << 1,         // first control of a group (arrow keys stay inside a group)
    Disabled = 1u << 2,      // takes no input
    DefaultButton = 1u << 3, // push button chosen by Enter when no other push button has focus
    AlignCenter = 1u << 4,
    AlignRight = 1u << 5,
    Border = 1u << 6,       // a frame around an edit field
    UpperCase = 1u << 7,    // edit turns typed letters into capitals
    ReadOnly = 1u << 8,     // edit shows its text but cannot be changed
    MultiLine = 1u << 9,    // edit of several lines
    VScroll = 1u << 10,     // vertical scroll bar (multi-line edit)
    AutoHScroll = 1u << 11, // edit scrolls sideways; without it, it takes only what fits
    WantReturn = 1u << 12,  // Enter in a multi-line edit starts a new line
    NoPrefix = 1u << 13,    // "&" in a static's text is shown, not a mnemonic
    WordWrap = 1u << 14,    // a static's text breaks into lines between words; else one line
};
using ControlStyles = FlagSet<ControlStyle>;
constexpr ControlStyles operator|(ControlStyle a, ControlStyle b) {
    return ControlStyles(a) | ControlStyles(b);
}

// What a control is.
enum class ControlKind : std::uint8_t {
    PushButton,      // a button; DefaultButton makes it the default push button
    OwnerDrawButton, // a push button whose face its dialog paints (Dialog::DrawItem)
    AutoRadioButton, // radio button that marks itself when clicked; one mark per group
    GroupBox,        // a frame with a title; takes no focus
    Static,          // a line or block of text
    BlackFrame,      // an empty rectangle drawn with a black frame
    Icon,            // shows the icon whose resource name is the control's text
    Edit,            // a text field
    Custom,          // a control of a class that the program registers (className)
};

// One control of a dialog template. Ids below 0 (conventionally -1) name
// controls that are never looked up.
struct ControlTemplate {
    int id = -1;
    ControlKind kind = ControlKind::Static;
    std::string_view text = {};
    DuRect rect = {};
    ControlStyles styles = {};
    std::string_view className = {}; // only for ControlKind::Custom
};

// The dialog font. An empty face means the system font ("System", 10 points).
struct DialogFont {
    std::string_view face;
    int pointSize = 0;
};

// A dialog template. The order of `controls` is the creation order, the tab
// order and the order in which the first focusable control is found.
struct DialogTemplate {
    std::string_view name = {}; // looked up case-insensitively
    std::string_view caption = {};
    DialogStyles styles = {};
    DuRect rect =
        {}; // position relative to the parent (screen for top-level), size of the client area
    DialogFont font = {};
    std::string_view menu = {}; // name of a MenuTemplate, empty for none
    std::span<const ControlTemplate> controls = {};
};

// ---------------------------------------------------------------------------
// Menus.

enum class MenuItemFlag : std::uint32_t {
    Separator = 1u << 0,    // a line between items; text and id unused
    Grayed = 1u << 1,       // starts disabled
    Checked = 1u << 2,      // starts with a check mark
    RightJustify = 1u << 3, // this pop-up and those after it sit at the right end of the bar
};
using MenuItemFlags = FlagSet<MenuItemFlag>;
constexpr MenuItemFlags operator|(MenuItemFlag a, MenuItemFlag b) {
    return MenuItemFlags(a) | MenuItemFlags(b);
}

// An item of a menu: a command (id), a separator, or a pop-up (non-empty
// `items`). "&" marks the mnemonic letter.
struct MenuItemTemplate {
    std::string_view text = {};
    int id = 0;
    MenuItemFlags flags = {};
    std::span<const MenuItemTemplate> items = {};
};

// A menu bar: its pop-ups in order.
struct MenuTemplate {
    std::string_view name = {};
    std::span<const MenuItemTemplate> popups = {};
};

// ---------------------------------------------------------------------------
// Accelerator tables.

// Key codes of virtual-key accelerator entries. The values are the classic
// key codes, so that tables that use a key's own code as a command id read
// naturally; letter keys and digit keys are their capital character's code.
enum class VirtualKey : std::uint16_t {
    Backspace = 0x08,
    Tab = 0x09,
    Enter = 0x0D, // main keyboard and numeric pad
    Shift = 0x10,
    Control = 0x11,
    Alt = 0x12,
    Escape = 0x1B,
    Space = 0x20,
    PageUp = 0x21,
    PageDown = 0x22,
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Insert = 0x2D,
    Delete = 0x2E,
    // 'A' to 'Z' and '0' to '9': use LetterKey(c) / the character code.
    NumpadMultiply = 0x6A,
    NumpadAdd = 0x6B,
    NumpadSubtract = 0x6D,
    NumpadDecimal = 0x6E,
    NumpadDivide = 0x6F,
    F1 = 0x70,
    F2 = 0x71,
    F3 = 0x72,
    F4 = 0x73,
    F5 = 0x74,
    F6 = 0x75,
    F7 = 0x76,
    F8 = 0x77,
    F9 = 0x78,
    F10 = 0x79,
    F11 = 0x7A,
    F12 = 0x7B,
};

// The key of a letter or digit ('A'..'Z', '0'..'9'; a lower-case letter is
// taken as its capital).
constexpr VirtualKey LetterKey(char c) {
    return static_cast<VirtualKey>(dos::FoldCase(c));
}

enum class KeyModifier : std::uint32_t {
    Shift = 1u << 0,
    Control = 1u << 1,
    Alt = 1u << 2,
};
using KeyModifiers = FlagSet<KeyModifier>;
constexpr KeyModifiers operator|(KeyModifier a, KeyModifier b) {
    return KeyModifiers(a) | KeyModifiers(b);
}

enum class AcceleratorType : std::uint8_t {
    // Matches the character typed, case included; Ctrl with a letter types
    // that letter's control character (Ctrl+P is 16). Never matches while Alt
    // is held.
    Character,
    // Matches the key pressed with exactly the modifiers named, no more.
    VirtualKey,
};

struct AcceleratorEntry {
    AcceleratorType type = AcceleratorType::Character;
    std::uint16_t key = 0; // the character code, or the VirtualKey value
    KeyModifiers modifiers = {};
    int id = 0; // the command id sent when the entry matches
};

// Entry helpers, so a table reads as a list of keys.
constexpr AcceleratorEntry CharAccel(char16_t character, int id) {
    return {AcceleratorType::Character, static_cast<std::uint16_t>(character), {}, id};
}
constexpr AcceleratorEntry KeyAccel(VirtualKey key, int id, KeyModifiers modifiers = {}) {
    return {AcceleratorType::VirtualKey, static_cast<std::uint16_t>(key), modifiers, id};
}

// A table of entries, searched in order; the first match wins.
struct AcceleratorTable {
    std::string_view name = {};
    std::span<const AcceleratorEntry> entries = {};
};

// ---------------------------------------------------------------------------
// Bitmaps and icons, kept as XPM text compiled into the program.

struct BitmapResource {
    std::string_view name = {};       // looked up case-insensitively
    const char* const* xpm = nullptr; // the XPM image, as a C array of strings
};

// ---------------------------------------------------------------------------
// All resources of a program, so that windows can name them: a dialog's menu,
// a bitmap by name, an icon control's icon. Every lookup compares names
// case-insensitively (resources.h).

struct ResourceCatalog {
    std::span<const DialogTemplate* const> dialogs = {};
    std::span<const MenuTemplate* const> menus = {};
    std::span<const AcceleratorTable* const> accelerators = {};
    std::span<const BitmapResource> bitmaps = {};
    std::span<const BitmapResource> icons = {};
};

// The words templates are written in, for the files that define them:
// `using namespace window::template_words;` names the control kinds and the
// control and dialog styles without their enums.
namespace template_words {
using enum ControlKind;
using enum ControlStyle;
using enum DialogStyle;
} // namespace template_words

} // namespace corvex::window
