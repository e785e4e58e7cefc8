// SPDX-License-Identifier: MIT
// Names that assistive technology reads for the keypad's keys and fields. The
// key legends ("<---", "x<>y", the drawn ENTER and square-root faces) say
// little when read aloud; each control gets a spoken name, and keys with a
// second meaning under Shift describe it.
#pragma once

#include "platform/window/dialog.h"

#include <span>
#include <string_view>

namespace corvex {

struct KeypadName {
    int id;
    std::string_view name;
    std::string_view shifted; // empty when Shift does not change the key
};

std::span<const KeypadName> KeypadNames();

// Gives every named control of the keypad window its accessible name and
// description.
void NameKeypadControls(window::Dialog& keypad);

} // namespace corvex
