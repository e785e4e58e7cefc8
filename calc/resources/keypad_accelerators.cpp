// SPDX-License-Identifier: MIT
#include "calc/resources/keypad_accelerators.h"

namespace corvex::resources {
namespace {

using window::CharAccel;
using window::KeyAccel;
using window::LetterKey;
using VK = window::VirtualKey;

// Searched in this order. The letter keys H, X, S, R, E, U, P, A, N and L
// match only without Shift (a virtual-key entry names its modifiers exactly),
// while the capitals D and G are character entries and need Shift or Caps
// Lock. The main keyboard's ". + - * /" and F10 have no entry.
constexpr window::AcceleratorEntry kEntries[] = {
    CharAccel(u'_', 95),
    CharAccel(u'\x10', 150), // Ctrl+P
    CharAccel(u'\x18', 151), // Ctrl+X
    KeyAccel(LetterKey('H'), 203),
    KeyAccel(LetterKey('X'), 158),
    CharAccel(u'D', 215),
    CharAccel(u'\x0C', 246), // Ctrl+L
    CharAccel(u'G', 247),
    CharAccel(u'0', 48),
    CharAccel(u'1', 49),
    CharAccel(u'2', 50),
    CharAccel(u'3', 51),
    CharAccel(u'4', 52),
    CharAccel(u'5', 53),
    CharAccel(u'6', 54),
    CharAccel(u'7', 55),
    CharAccel(u'8', 56),
    CharAccel(u'9', 57),
    CharAccel(u'%', 37),
    KeyAccel(VK::Backspace, 8),
    KeyAccel(VK::Enter, 13),
    KeyAccel(VK::NumpadDivide, 47),
    KeyAccel(VK::NumpadMultiply, 42),
    KeyAccel(VK::NumpadSubtract, 45),
    KeyAccel(VK::NumpadAdd, 43),
    KeyAccel(VK::NumpadDecimal, 46),
    KeyAccel(LetterKey('S'), 83),
    KeyAccel(LetterKey('R'), 82),
    KeyAccel(LetterKey('E'), 69),
    KeyAccel(LetterKey('U'), 85),
    KeyAccel(LetterKey('P'), 80),
    KeyAccel(LetterKey('A'), 65),
    KeyAccel(LetterKey('N'), 78),
    KeyAccel(LetterKey('L'), 76),
    KeyAccel(VK::F1, 112),
    KeyAccel(VK::F2, 113),
    KeyAccel(VK::F3, 114),
    KeyAccel(VK::F4, 115),
    KeyAccel(VK::F5, 116),
    KeyAccel(VK::F6, 117),
    KeyAccel(VK::F7, 93),
    KeyAccel(VK::F8, 92),
    KeyAccel(VK::F9, 120),
    KeyAccel(VK::F11, 210),
    KeyAccel(VK::F12, 209),
    KeyAccel(VK::Insert, 207),
    KeyAccel(VK::Home, 36),
    KeyAccel(VK::PageUp, 33),
    KeyAccel(VK::Delete, 208),
    KeyAccel(VK::End, 35),
    KeyAccel(VK::PageDown, 34),
    KeyAccel(VK::Left, 37),
    KeyAccel(VK::Up, 69),
    KeyAccel(VK::Right, 39),
    KeyAccel(VK::Down, 40),
    // The Shift key itself, so every Shift key-down (auto-repeat included)
    // arms the keypad's Shift prefix.
    KeyAccel(VK::Shift, 154, window::KeyModifier::Shift),
};

} // namespace

constexpr window::AcceleratorTable kKeypadAccelerators = {
    .name = "CALC",
    .entries = kEntries,
};

} // namespace corvex::resources
