// SPDX-License-Identifier: MIT
// The rules of the Data menu's clipboard items, shared by the keypad window
// (over the desktop clipboard) and corvex-cli (over a text given on its
// command line): when Paste is enabled, what Copy puts there, and what Paste
// does to the engine.
#pragma once

#include "calc/engine/engine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvex::shell {

// Paste accepts a clipboard block of at most this many bytes.
inline constexpr std::size_t kPasteBlockLimit = 32;

// The clipboard as Paste sees it: its plain text (UTF-8 bytes), or nothing
// when it holds no text or cannot be read.
using ClipboardText = std::optional<std::string_view>;

// The size of the block that holds `text`: its bytes and a terminating zero.
// A zero byte inside the text counts like any other byte.
constexpr std::size_t PasteBlockSize(std::string_view text) {
    return text.size() + 1;
}

// Whether the Paste item is enabled: there is a text, its block is at most
// kPasteBlockLimit bytes, and it reads (ReadDecimal, from its start) as a
// number other than zero. Recomputed each time a pop-up of the menu bar opens.
bool PasteAvailable(ClipboardText clip);

// The text Copy puts on the clipboard: the display text of this moment (a
// formatted value, the number being typed, or "Error").
std::string CopyText(const engine::CalcEngine& engine);

// Paste from the clipboard, on the engine record directly
// (CalcEngine::PasteText: the stack lifts, the text cut to 16 characters is
// read into W and shown formatted; no range rule, Shift and HYP stay as they
// were). With no text it changes nothing and returns false. It does not
// repeat the enabling test: the menu item is enabled or grayed by
// PasteAvailable when its pop-up opens, and a text chosen then is pasted as it
// is now.
bool Paste(engine::CalcEngine& engine, ClipboardText clip);

} // namespace corvex::shell
