#include "calc/resources/keypad_template.h"

namespace corvex::resources {
namespace {

using enum window::ControlKind;
using enum window::ControlStyle;
using enum window::DialogStyle;

// Keys are push buttons with a tab stop; none is a default push button, so
// Enter reaches the accelerator table rather than a button.
constexpr window::ControlTemplate Key(int id, std::string_view text, window::DuRect rect) {
    return {id, PushButton, text, rect, TabStop};
}

constexpr window::ControlTemplate kControls[] = {
    {-1, Static, "", {5, 19, 104, 39}}, // grey panel behind the Memory and Modes boxes
    Key(46, ".", {45, 192, 16, 15}),
    Key(48, "0", {7, 192, 35, 15}),
    Key(49, "1", {7, 174, 16, 15}),
    Key(50, "2", {26, 174, 16, 15}),
    Key(51, "3", {45, 174, 16, 15}),
    Key(52, "4", {7, 156, 16, 15}),
    Key(53, "5", {26, 156, 16, 15}),
    Key(54, "6", {45, 156, 16, 15}),
    Key(55, "7", {7, 138, 16, 15}),
    Key(56, "8", {26, 138, 16, 15}),
    Key(57, "9", {45, 138, 16, 15}),
    Key(43, "+", {64, 192, 18, 15}),
    Key(45, "-", {64, 174, 18, 15}),
    Key(42, "*", {64, 156, 18, 15}),
    Key(47, "/", {64, 138, 18, 15}),
    Key(37, "1/x", {7, 123, 18, 12}),
    Key(39, "chs", {28, 123, 18, 12}),
    Key(69, "&eex", {49, 123, 18, 12}),
    Key(8, "<---", {85, 138, 24, 15}),
    Key(35, "cos", {28, 102, 18, 12}),
    Key(34, "tan", {49, 102, 18, 12}),
    Key(158, "x<>y", {70, 102, 18, 12}),
    Key(208, "sin", {7, 102, 18, 12}),
    Key(83, "&Sto", {9, 43, 16, 11}),
    Key(82, "&Rcl", {28, 43, 16, 11}),
    Key(36, "log", {7, 81, 18, 12}),
    Key(33, "ln", {28, 81, 18, 12}),
    Key(150, "%", {49, 81, 18, 12}),
    Key(151, "x!", {70, 81, 18, 12}),
    Key(154, "Shift", {7, 60, 18, 12}),
    Key(80, "&Prefs...", {70, 60, 39, 12}),
    Key(203, "->hr", {91, 81, 18, 12}),
    Key(246, "Clx", {70, 123, 18, 12}),
    Key(215, "->rd", {91, 102, 18, 12}),
    {397, Static, " ", {82, 36, 23, 8}, AlignCenter | Group}, // HYP indicator
    {350, Static, "Degrees", {51, 37, 27, 8}, AlignCenter},   // angle mode label
    {398, Static, "Fixed", {50, 47, 27, 8}, AlignCenter},     // display type label
    {360, Static, " ", {82, 47, 24, 8}, AlignCenter | Group}, // SHIFT indicator
    {400, Static, "0", {5, 6, 104, 8}, AlignRight},           // display
    {-1, GroupBox, "", {48, 29, 59, 27}},                     // Modes box
    {-1, Static, "Modes", {66, 26, 27, 7}, AlignCenter | Group},
    {207, OwnerDrawButton, "Text", {90, 122, 18, 12}, TabStop}, // square root
    {13, OwnerDrawButton, "Text", {86, 156, 23, 51}, TabStop},  // ENTER, tall
    {-1, GroupBox, "", {7, 29, 39, 27}, TabStop},               // Memory box
    {-1, Static, "Memory", {10, 34, 32, 8}, AlignCenter | Group},
};

} // namespace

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
