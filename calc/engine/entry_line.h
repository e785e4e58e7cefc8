// SPDX-License-Identifier: MIT
// The entry line: the one text the display shows, and the state of a number
// being typed.
#pragma once

#include "calc/display/format/format_number.h"

#include <array>
#include <cstddef>

namespace corvex::engine {

// Typing stops at this many characters; a formatted value may take up to 17.
inline constexpr std::size_t kTypingLimit = 15;

// A pasted text is cut to this many characters.
inline constexpr std::size_t kPasteLimit = 16;

struct EntryLine {
    // Zero-terminated, at most 17 characters: the number being typed, W as
    // formatted, or "Error".
    std::array<char, display::kDisplayTextSize> text{};
    // When set, the value read from `text` is negated (see ParseEntry for a
    // text that carries its own sign).
    bool negative = false;
    // A number is being typed whose value has not been read into W yet. While
    // false, the next digit or point starts a new number.
    bool open = false;
};

} // namespace corvex::engine
