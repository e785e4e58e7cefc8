// SPDX-License-Identifier: MIT
#include "calc/cli/quote.h"

#include <cstdint>

namespace corvex::cli {
namespace {

// The length of the well-formed UTF-8 character at the start of `s` (no
// overlong forms, surrogates or code points above U+10FFFF), or 0.
std::size_t Utf8Length(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF; // the range of the second byte
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

void AppendHex(std::string& out, std::uint8_t b) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
}

} // namespace

std::string Quoted(std::string_view text) {
    std::string out = "'";
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const std::size_t length = Utf8Length(text.substr(i));
        // A character that would pass the limit is left out whole.
        if (i + (length == 0 ? 1 : length) > kMaxQuotedBytes) {
            break;
        }
        const auto b = static_cast<std::uint8_t>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\'' || c == '\\') {
            out += '\\';
            out += c;
        } else if (length == 0 || b < 0x20 || b == 0x7F) {
            AppendHex(out, b);
        } else if (length == 2 && b == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) < 0xA0) {
            // U+0080 to U+009F, the C1 controls, which terminals act on.
            AppendHex(out, b);
            AppendHex(out, static_cast<std::uint8_t>(text[i + 1]));
        } else {
            out.append(text.substr(i, length));
        }
        i += length == 0 ? 1 : length;
    }
    out += '\'';
    if (i < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

} // namespace corvex::cli
