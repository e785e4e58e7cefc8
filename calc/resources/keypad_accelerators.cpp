// SPDX-License-Identifier: MIT
#include "calc/resources/keypad_accelerators.h"

#include "calc/engine/command_id.h"

namespace corvex::resources {
namespace {

using window::LetterKey;
using VK = window::VirtualKey;
using Id = engine::CommandId;

// Entries name the command their key sends.
constexpr window::AcceleratorEntry CharAccel(char16_t character, engine::CommandId id) {
    return window::CharAccel(character, static_cast<int>(id));
}
constexpr window::AcceleratorEntry KeyAccel(VK key, engine::CommandId id,
                                            window::KeyModifiers modifiers = {}) {
    return window::KeyAccel(key, static_cast<int>(id), modifiers);
}

// Searched in this order. The letter keys H, X, S, R, E, U, P, A, N and L
// match only without Shift (a virtual-key entry names its modifiers exactly),
// while the capitals D and G are character entries and need Shift or Caps
// Lock. The main keyboard's ". + - * /" and F10 have no entry.
constexpr window::AcceleratorEntry kEntries[] = {
    CharAccel(u'_', Id::UnderscoreKey),
    CharAccel(u'\x10', Id::Percent),   // Ctrl+P
    CharAccel(u'\x18', Id::Factorial), // Ctrl+X
    KeyAccel(LetterKey('H'), Id::ToHours),
    KeyAccel(LetterKey('X'), Id::SwapXY),
    CharAccel(u'D', Id::ToRadians),
    CharAccel(u'\x0C', Id::ClearX), // Ctrl+L
    CharAccel(u'G', Id::CapitalGKey),
    CharAccel(u'0', Id::Digit0),
    CharAccel(u'1', Id::Digit1),
    CharAccel(u'2', Id::Digit2),
    CharAccel(u'3', Id::Digit3),
    CharAccel(u'4', Id::Digit4),
    CharAccel(u'5', Id::Digit5),
    CharAccel(u'6', Id::Digit6),
    CharAccel(u'7', Id::Digit7),
    CharAccel(u'8', Id::Digit8),
    CharAccel(u'9', Id::Digit9),
    CharAccel(u'%', Id::Reciprocal),
    KeyAccel(VK::Backspace, Id::Backspace),
    KeyAccel(VK::Enter, Id::Enter),
    KeyAccel(VK::NumpadDivide, Id::Divide),
    KeyAccel(VK::NumpadMultiply, Id::Multiply),
    KeyAccel(VK::NumpadSubtract, Id::Subtract),
    KeyAccel(VK::NumpadAdd, Id::Add),
    KeyAccel(VK::NumpadDecimal, Id::Point),
    KeyAccel(LetterKey('S'), Id::Store),
    KeyAccel(LetterKey('R'), Id::Recall),
    KeyAccel(LetterKey('E'), Id::Exponent),
    KeyAccel(LetterKey('U'), Id::UKey),
    KeyAccel(LetterKey('P'), Id::Prefs),
    KeyAccel(LetterKey('A'), Id::About),
    KeyAccel(LetterKey('N'), Id::NKey),
    KeyAccel(LetterKey('L'), Id::LKey),
    KeyAccel(VK::F1, Id::F1Key),
    KeyAccel(VK::F2, Id::F2Key),
    KeyAccel(VK::F3, Id::F3Key),
    KeyAccel(VK::F4, Id::F4Key),
    KeyAccel(VK::F5, Id::F5Key),
    KeyAccel(VK::F6, Id::F6Key),
    KeyAccel(VK::F7, Id::F7Key),
    KeyAccel(VK::F8, Id::F8Key),
    KeyAccel(VK::F9, Id::F9Key),
    KeyAccel(VK::F11, Id::F11Key),
    KeyAccel(VK::F12, Id::F12Key),
    KeyAccel(VK::Insert, Id::SquareRoot),
    KeyAccel(VK::Home, Id::Log),
    KeyAccel(VK::PageUp, Id::Ln),
    KeyAccel(VK::Delete, Id::Sin),
    KeyAccel(VK::End, Id::Cos),
    KeyAccel(VK::PageDown, Id::Tan),
    KeyAccel(VK::Left, Id::Reciprocal),
    KeyAccel(VK::Up, Id::Exponent),
    KeyAccel(VK::Right, Id::ChangeSign),
    KeyAccel(VK::Down, Id::DownArrowKey),
    // The Shift key itself, so every Shift key-down (auto-repeat included)
    // arms the keypad's Shift prefix.
    KeyAccel(VK::Shift, Id::Shift, window::KeyModifier::Shift),
};

} // namespace

constexpr window::AcceleratorTable kKeypadAccelerators = {
    .name = "CALC",
    .entries = kEntries,
};

} // namespace corvex::resources
