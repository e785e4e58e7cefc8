// SPDX-License-Identifier: MIT
// Command ids of the keypad buttons, accelerators and menu items that reach
// the engine. The keypad's ids are ASCII-like: digits and arithmetic keys
// carry their characters. The engine acts on the low 8 bits of an id.
#pragma once

#include <cstdint>

namespace corvex::engine {

enum class CommandId : std::uint16_t {
    Backspace = 8,
    Enter = 13,
    Ln = 33,
    Tan = 34,
    Cos = 35,
    Log = 36,
    Reciprocal = 37,
    ChangeSign = 39,
    Multiply = 42,
    Add = 43,
    Subtract = 45,
    Point = 46,
    Divide = 47,
    Digit0 = 48,
    Digit1 = 49,
    Digit2 = 50,
    Digit3 = 51,
    Digit4 = 52,
    Digit5 = 53,
    Digit6 = 54,
    Digit7 = 55,
    Digit8 = 56,
    Digit9 = 57,
    About = 65,
    Exponent = 69,
    Prefs = 80,
    Recall = 82,
    Store = 83,
    Percent = 150,   // with Shift: Y to the power W
    Factorial = 151, // with Shift: pi
    Shift = 154,
    SwapXY = 158, // with Shift: arm the HYP prefix
    ToHours = 203,
    SquareRoot = 207,
    Sin = 208,
    ToRadians = 215,
    ClearX = 246,

    // Ids that keys of the accelerator table send but that name no command:
    // the engine runs only its common end for them. Named for their key.
    DownArrowKey = 40,
    LKey = 76,
    NKey = 78,
    UKey = 85,
    F8Key = 92,
    F7Key = 93,
    UnderscoreKey = 95,
    F1Key = 112,
    F2Key = 113,
    F3Key = 114,
    F4Key = 115,
    F5Key = 116,
    F6Key = 117,
    F9Key = 120,
    F12Key = 209,
    F11Key = 210,
    CapitalGKey = 247,
};

// The command code that the engine dispatches on: the low 8 bits of the id.
constexpr std::uint8_t CommandCode(CommandId id) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(id) & 0xFFu);
}

} // namespace corvex::engine
