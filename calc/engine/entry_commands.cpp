// SPDX-License-Identifier: MIT
// Typing: the digit, point and backspace commands. None of them changes W or
// any stack cell; the typed number is read by the next command that consumes
// the entry.
#include "calc/engine/engine.h"

#include <cstring>

namespace corvex::engine {

void CalcEngine::TypeCharacter(char c) {
    if (!entry.open) {
        entry.text[0] = '\0';
        entry.negative = false;
    }
    char* text = entry.text.data();
    const std::size_t length = std::strlen(text);
    const bool secondPoint = c == '.' && std::strchr(text, '.') != nullptr;
    // Characters beyond the typing limit are dropped silently.
    if (!secondPoint && length < kTypingLimit) {
        text[length] = c;
        text[length + 1] = '\0';
    }
    entry.open = true;
}

void CalcEngine::Backspace() {
    char* text = entry.text.data();
    const std::size_t length = std::strlen(text);
    if (length <= 1) {
        SetEntryText("0");
    } else {
        text[length - 1] = '\0';
    }
}

} // namespace corvex::engine
