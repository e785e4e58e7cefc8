// SPDX-License-Identifier: MIT
// Quoting a piece of user input inside an error message, so that the
// message stays one readable line whatever the input holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvex::cli {

// The most bytes of the input that a quote shows.
inline constexpr std::size_t kMaxQuotedBytes = 48;

// `text` in single quotes. Control characters (C0, DEL and C1), bytes that
// are not UTF-8 and the quote and backslash themselves are written as escapes
// (\n, \t, \r, \', \\, \xHH); other UTF-8 characters are kept. A text longer
// than kMaxQuotedBytes is cut at a character boundary and the quote is
// followed by "... (N bytes)", N the whole length.
std::string Quoted(std::string_view text);

} // namespace corvex::cli
