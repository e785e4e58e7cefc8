// SPDX-License-Identifier: MIT
#include "calc/resources/keypad_template.h"

#include "calc/engine/command_id.h"
#include "calc/resources/resource_ids.h"

namespace corvex::resources {
namespace {

using namespace window::template_words;

// Keys are push buttons with a tab stop; none is a default push button, so
// Enter reaches the accelerator table rather than a button.
constexpr window::ControlTemplate Key(engine::CommandId id, std::string_view text,
                                      window::DuRect rect) {
    // The control's id is the command number itself, the same one the accelerator table sends, so
    // a click and a typed key need no table to match them up. The cast lets commands share the id
    // field with plain numbers such as kDisplayId and -1.
    return {static_cast<int>(id), PushButton, text, rect, TabStop};
}

// The two keys whose faces the keypad paints.
constexpr window::ControlTemplate DrawnKey(engine::CommandId id, window::DuRect rect) {
    // An owner-drawn button leaves its face to the owner window, so "Text" is no legend. The faces
    // are the ENTUP, ENTDN, SQRUP and SQRDN bitmaps, whose 46 x 102 and 36 x 24 pixels are twice
    // the 23 x 51 and 18 x 12 units given below.
    return {static_cast<int>(id), OwnerDrawButton, "Text", rect, TabStop};
}

// Moving an entry in the list changes the tab order, even if its rect stays the same. Digit keys
// are 16 x 15 units with gaps of 3, so "0" is 16 + 3 + 16 = 35 wide and ENTER, from 156 to 207,
// spans three rows. The gaps between function rows hold the legend strips: the log row ends at 81
// + 12 = 93 and the sin row starts at 102, which at 2 pixels a unit leaves 18 pixels for a strip
// drawn 15 high. A key moved here needs its legend moved too.
constexpr window::ControlTemplate kControls[] = {
    {-1, Static, "", {5, 19, 104, 39}}, // grey panel behind the Memory and Modes boxes
    Key(engine::CommandId::Point, ".", {45, 192, 16, 15}),
    Key(engine::CommandId::Digit0, "0", {7, 192, 35, 15}),
    Key(engine::CommandId::Digit1, "1", {7, 174, 16, 15}),
    Key(engine::CommandId::Digit2, "2", {26, 174, 16, 15}),
    Key(engine::CommandId::Digit3, "3", {45, 174, 16, 15}),
    Key(engine::CommandId::Digit4, "4", {7, 156, 16, 15}),
    Key(engine::CommandId::Digit5, "5", {26, 156, 16, 15}),
    Key(engine::CommandId::Digit6, "6", {45, 156, 16, 15}),
    Key(engine::CommandId::Digit7, "7", {7, 138, 16, 15}),
    Key(engine::CommandId::Digit8, "8", {26, 138, 16, 15}),
    Key(engine::CommandId::Digit9, "9", {45, 138, 16, 15}),
    Key(engine::CommandId::Add, "+", {64, 192, 18, 15}),
    Key(engine::CommandId::Subtract, "-", {64, 174, 18, 15}),
    Key(engine::CommandId::Multiply, "*", {64, 156, 18, 15}),
    Key(engine::CommandId::Divide, "/", {64, 138, 18, 15}),
    Key(engine::CommandId::Reciprocal, "1/x", {7, 123, 18, 12}),
    Key(engine::CommandId::ChangeSign, "chs", {28, 123, 18, 12}),
    Key(engine::CommandId::Exponent, "&eex", {49, 123, 18, 12}),
    Key(engine::CommandId::Backspace, "<---", {85, 138, 24, 15}),
    Key(engine::CommandId::Cos, "cos", {28, 102, 18, 12}),
    Key(engine::CommandId::Tan, "tan", {49, 102, 18, 12}),
    Key(engine::CommandId::SwapXY, "x<>y", {70, 102, 18, 12}),
    Key(engine::CommandId::Sin, "sin", {7, 102, 18, 12}),
    Key(engine::CommandId::Store, "&Sto", {9, 43, 16, 11}),
    Key(engine::CommandId::Recall, "&Rcl", {28, 43, 16, 11}),
    Key(engine::CommandId::Log, "log", {7, 81, 18, 12}),
    Key(engine::CommandId::Ln, "ln", {28, 81, 18, 12}),
    Key(engine::CommandId::Percent, "%", {49, 81, 18, 12}),
    Key(engine::CommandId::Factorial, "x!", {70, 81, 18, 12}),
    Key(engine::CommandId::Shift, "Shift", {7, 60, 18, 12}),
    Key(engine::CommandId::Prefs, "&Prefs...", {70, 60, 39, 12}),
    Key(engine::CommandId::ToHours, "->hr", {91, 81, 18, 12}),
    Key(engine::CommandId::ClearX, "Clx", {70, 123, 18, 12}),
    Key(engine::CommandId::ToRadians, "->rd", {91, 102, 18, 12}),
    {kHypIndicatorId, Static, " ", {82, 36, 23, 8}, AlignCenter | Group}, // HYP indicator
    {kAngleLabelId,
     Static,
     CORVEX_TRANSLATABLE("CALC", "Degrees"),
     {51, 37, 27, 8},
     AlignCenter}, // angle mode label
    {kTypeLabelId,
     Static,
     CORVEX_TRANSLATABLE("CALC", "Fixed"),
     {50, 47, 27, 8},
     AlignCenter},                                                          // display type label
    {kShiftIndicatorId, Static, " ", {82, 47, 24, 8}, AlignCenter | Group}, // SHIFT indicator
    {kDisplayId, Static, "0", {5, 6, 104, 8}, AlignRight},                  // display
    {-1, GroupBox, "", {48, 29, 59, 27}},                                   // Modes box
    {-1, Static, CORVEX_TRANSLATABLE("CALC", "Modes"), {66, 26, 27, 7}, AlignCenter | Group},
    DrawnKey(engine::CommandId::SquareRoot, {90, 122, 18, 12}),
    DrawnKey(engine::CommandId::Enter, {86, 156, 23, 51}), // tall
    {-1, GroupBox, "", {7, 29, 39, 27}, TabStop},          // Memory box
    {-1, Static, CORVEX_TRANSLATABLE("CALC", "Memory"), {10, 34, 32, 8}, AlignCenter | Group},
};

} // namespace

// The controls reach 109 across and 207 down, so this rect leaves 6 units at the right and bottom;
// a control placed farther out needs a larger one.
constexpr window::DialogTemplate kKeypadTemplate = {
    .name = "CALC",
    .caption = "Corvex",
    .styles = Popup | Visible | Caption | SysMenu | MinimizeBox | SetFont,
    .rect = {92, 23, 115, 213},
    .font = {"System", 10},
    .menu = "MENU_1",
    .controls = kControls,
};

} // namespace corvex::resources
