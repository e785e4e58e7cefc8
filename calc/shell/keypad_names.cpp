// SPDX-License-Identifier: MIT
#include "calc/shell/keypad_names.h"

#include <QWidget>

namespace corvex {
namespace {

// Ties control ids to spoken names in one constant table and writes those names onto the live
// widgets. NameKeypadControls walks the rows and looks each id up in the dialog, so it leaves a
// control without a row as it was; KeypadNames exposes the same rows for reading. Row order does
// not matter while ids are unique; with a repeated id the later row would win.
constexpr KeypadName kNames[] = {
    {46, "decimal point", ""},
    {48, "0", ""},
    {49, "1", ""},
    {50, "2", ""},
    {51, "3", ""},
    {52, "4", ""},
    {53, "5", ""},
    {54, "6", ""},
    {55, "7", ""},
    {56, "8", ""},
    {57, "9", ""},
    {43, "plus", ""},
    {45, "minus", ""},
    {42, "times", ""},
    {47, "divide", ""},
    {37, "reciprocal", ""},
    {39, "change sign", ""},
    {69, "exponent", ""},
    {8, "backspace", ""},
    {35, "cosine", "with Shift: inverse cosine"},
    {34, "tangent", "with Shift: inverse tangent"},
    {158, "exchange x and y", "with Shift: hyperbolic"},
    {208, "sine", "with Shift: inverse sine"},
    {83, "store", ""},
    {82, "recall", ""},
    {36, "common logarithm", "with Shift: 10 to the power x"},
    {33, "natural logarithm", "with Shift: e to the power x"},
    {150, "percent", "with Shift: y to the power x"},
    {151, "factorial", "with Shift: pi"},
    {154, "Shift", ""},
    {80, "preferences", ""},
    {203, "to hours", "with Shift: to hours, minutes, seconds"},
    {246, "clear x", ""},
    {215, "to radians", "with Shift: to degrees"},
    {207, "square root", "with Shift: square"},
    {13, "ENTER", ""},
    {400, "display", ""},
    {397, "HYP indicator", ""},
    {360, "SHIFT indicator", ""},
    {350, "angle mode", ""},
    {398, "display type", ""},
};

// The length is passed along because a string_view need not end in a zero byte.
QString ToQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

std::span<const KeypadName> KeypadNames() {
    return kNames;
}

void NameKeypadControls(window::Dialog& keypad) {
    for (const KeypadName& n : kNames) {
        // A row whose id has no control in this dialog is skipped.
        if (QWidget* w = keypad.Item(n.id)) {
            w->setAccessibleName(ToQString(n.name));
            // An empty text is written too and erases an earlier description, so a field that
            // carries its current text there must be filled after this call.
            w->setAccessibleDescription(ToQString(n.shifted));
        }
    }
}

} // namespace corvex
