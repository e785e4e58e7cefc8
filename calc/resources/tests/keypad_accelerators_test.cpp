// SPDX-License-Identifier: MIT
// The keyboard of the keypad: which key press each accelerator entry turns
// into which command id, and the presses that must match nothing.

#include "calc/resources/keypad_accelerators.h"
#include "calc/resources/keypad_template.h"
#include "calc/resources/tests/template_queries.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <tuple>

namespace corvex::resources {
namespace {

using window::AcceleratorType;
using window::KeyModifier;
using window::KeyModifiers;
using VK = window::VirtualKey;

// One key press to look up. The type is part of the match because the same number means different
// keys in the two types: 0x70 is F1 as a virtual key but a lower-case p as a character. The label
// in `what` serves failure messages and takes no part in the lookup.
struct Press {
    const char* what;
    AcceleratorType type;
    std::uint16_t key;
    KeyModifiers modifiers = {};
};

// The modifiers stay empty because a character code already carries the effect of Shift or Ctrl:
// Shift with D arrives as 'D', Ctrl with P as 0x10. A character entry that named a modifier would
// not be found through this helper.
constexpr Press Char(const char* what, char16_t c) {
    return {what, AcceleratorType::Character, c};
}
constexpr Press Key(const char* what, VK k, KeyModifiers m = {}) {
    return {what, AcceleratorType::VirtualKey, static_cast<std::uint16_t>(k), m};
}

// The entry for exactly this press. Entries of both types name their
// modifiers exactly, so equality is the match.
std::optional<int> Lookup(const Press& p) {
    // The first match wins, which is enough because the table test proves that no press is listed
    // twice.
    for (const auto& e : kKeypadAccelerators.entries)
        if (e.type == p.type && e.key == p.key && e.modifiers == p.modifiers)
            return e.id;
    return std::nullopt;
}

TEST(KeypadAccelerators, TableHoldsFiftySixDistinctEntries) {
    EXPECT_EQ(kKeypadAccelerators.name, "CALC");
    // The 40 rows, 6 function keys and 10 digits looked up in KeysGiveTheirIds add up to this 56,
    // so each entry has its id checked there. A new entry needs both a higher count here and a
    // lookup there.
    EXPECT_EQ(kKeypadAccelerators.entries.size(), 56u);
    // The id is left out of the tuple, so one press listed with two different ids also counts as a
    // duplicate.
    std::set<std::tuple<AcceleratorType, std::uint16_t, std::uint32_t>> seen;
    for (const auto& e : kKeypadAccelerators.entries)
        EXPECT_TRUE(seen.insert({e.type, e.key, e.modifiers.bits}).second)
            << "key " << e.key << " listed twice";
}

TEST(KeypadAccelerators, KeysGiveTheirIds) {
    struct Case {
        Press press;
        int id;
    };
    // Ctrl with a letter is written as its control character, the capital's code less 0x40: P is
    // 0x50 and gives 0x10, L is 0x4C and gives 0x0C. Ids may repeat, since two presses can send
    // one command: the % character and Left both give 37, E and Up both give 69.
    const Case cases[] = {
        {Char("_", u'_'), 95},
        {Char("Ctrl+P", u'\x10'), 150},
        {Char("Ctrl+X", u'\x18'), 151},
        {Key("H", window::LetterKey('H')), 203},
        {Key("X", window::LetterKey('X')), 158},
        {Char("capital D", u'D'), 215},
        {Char("Ctrl+L", u'\x0C'), 246},
        {Char("capital G", u'G'), 247},
        {Char("%", u'%'), 37},
        {Key("Backspace", VK::Backspace), 8},
        {Key("Enter", VK::Enter), 13},
        {Key("pad /", VK::NumpadDivide), 47},
        {Key("pad *", VK::NumpadMultiply), 42},
        {Key("pad -", VK::NumpadSubtract), 45},
        {Key("pad +", VK::NumpadAdd), 43},
        {Key("pad .", VK::NumpadDecimal), 46},
        {Key("S", window::LetterKey('S')), 83},
        {Key("R", window::LetterKey('R')), 82},
        {Key("E", window::LetterKey('E')), 69},
        {Key("U", window::LetterKey('U')), 85},
        {Key("P", window::LetterKey('P')), 80},
        {Key("A", window::LetterKey('A')), 65},
        {Key("N", window::LetterKey('N')), 78},
        {Key("L", window::LetterKey('L')), 76},
        {Key("F7", VK::F7), 93},
        {Key("F8", VK::F8), 92},
        {Key("F9", VK::F9), 120},
        {Key("F11", VK::F11), 210},
        {Key("F12", VK::F12), 209},
        {Key("Insert", VK::Insert), 207},
        {Key("Home", VK::Home), 36},
        {Key("Page Up", VK::PageUp), 33},
        {Key("Delete", VK::Delete), 208},
        {Key("End", VK::End), 35},
        {Key("Page Down", VK::PageDown), 34},
        {Key("Left", VK::Left), 37},
        {Key("Up", VK::Up), 69},
        {Key("Right", VK::Right), 39},
        {Key("Down", VK::Down), 40},
        {Key("Shift", VK::Shift, KeyModifier::Shift), 154},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lookup(c.press), c.id) << c.press.what;
    // For these six the id equals the virtual key code: F1 is 0x70, which is 112, and F6 is 0x75,
    // which is 117. F7 and above do not follow this pattern and have rows of their own.
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(Lookup(Key("F1..F6", static_cast<VK>(0x70 + f))), 112 + f);
    // A digit's id is its character code, 48 for '0' up to 57 for '9', the same ids the digit keys
    // have in the keypad template.
    for (char d = '0'; d <= '9'; ++d)
        EXPECT_EQ(Lookup(Char("digit", d)), d);
}

TEST(KeypadAccelerators, OtherKeysMatchNothing) {
    // Characters match by case, the operators are entries only for the number pad, and modifiers
    // must be equal, not merely included: the S entry names none, so Shift+S finds nothing.
    const Press cases[] = {
        Char("lower-case d", u'd'),
        Char("lower-case g", u'g'),
        Char("main-keyboard .", u'.'),
        Char("main-keyboard +", u'+'),
        Char("main-keyboard -", u'-'),
        Char("main-keyboard *", u'*'),
        Char("main-keyboard /", u'/'),
        Key("F10", VK::F10),
        Key("Shift+S", window::LetterKey('S'), KeyModifier::Shift),
        Key("Alt+S", window::LetterKey('S'), KeyModifier::Alt),
        Key("Ctrl+H", window::LetterKey('H'), KeyModifier::Control),
        Key("Shift without its modifier", VK::Shift),
        Key("Shift+Enter", VK::Enter, KeyModifier::Shift),
    };
    for (const auto& p : cases)
        EXPECT_EQ(Lookup(p), std::nullopt) << p.what;
    // The rows above try only a few combinations; this loop covers the whole table. Ctrl+P, Ctrl+X
    // and Ctrl+L still pass, as they are character entries without a Control modifier.
    for (const auto& e : kKeypadAccelerators.entries) {
        EXPECT_FALSE(e.modifiers.Has(KeyModifier::Alt)) << e.id;
        EXPECT_FALSE(e.modifiers.Has(KeyModifier::Control)) << e.id;
    }
}

// An entry either presses a keypad key or sends an id that only the engine
// knows; this catches an id mistyped into one that belongs to no key.
TEST(KeypadAccelerators, IdsWithoutAKeyAreExactlyTheEngineOnlyOnes) {
    // Most of these come from letters and function keys. 65, sent by the A key, is also the id of
    // the About item in the menu.
    const std::set<int> engineOnly = {95,  247, 85,  65, 78, 76,  112, 113, 114,
                                      115, 116, 117, 93, 92, 120, 210, 209, 40};
    // A set, because several entries may send the same id. FindControl looks at controls of every
    // kind, so the id of a static field would count as having a key.
    std::set<int> withoutKey;
    for (const auto& e : kKeypadAccelerators.entries)
        if (testing::FindControl(kKeypadTemplate, e.id) == nullptr)
            withoutKey.insert(e.id);
    // Equality works both ways: it fails when an entry sends an unlisted id that has no control,
    // and when a listed id gains a control or loses its entry.
    EXPECT_EQ(withoutKey, engineOnly);
}

} // namespace
} // namespace corvex::resources
