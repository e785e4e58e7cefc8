// SPDX-License-Identifier: MIT
// The lookups of the setup information file: sections, lines, keys, fields
// and dotted names, on an image that SetupInfo built.
#include "install/infparse/infparse.h"

#include <cstring>

namespace corvex::install {
namespace {

constexpr char kEndMark = 0x1A; // Ctrl-Z

bool IsBlankOrBreak(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsTrimmed(char c) {
    return IsBlankOrBreak(c) || c == '"';
}

// True when text holds an equals sign or a comma outside double quotes.
bool HasBareSeparator(std::string_view text) {
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '=' || c == ',')) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string_view InfLine::Text() const {
    if (pos_ == nullptr) {
        return {};
    }
    const void* nul = std::memchr(pos_, '\0', static_cast<std::size_t>(end_ - pos_));
    const char* stop = nul != nullptr ? static_cast<const char*>(nul) : end_;
    return {pos_, static_cast<std::size_t>(stop - pos_)};
}

bool InfNameMatch(std::string_view a, std::string_view b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        if ((ca | 0x20) != (cb | 0x20)) {
            return false;
        }
        // A text that ends here has had its NUL compared: nothing after it
        // belongs to it.
        if (ca == 0 || cb == 0) {
            return true;
        }
    }
    return true;
}

InfLine InfFindSection(const SetupInfo* image, std::string_view name) {
    if (image == nullptr) {
        image = InfDefaultImage();
    }
    if (image == nullptr) {
        return {};
    }
    const char* p = image->bytes_.data();
    const char* const end = p + image->bytes_.size() - 1; // the guard NUL
    // Walk the strings; a string that begins with Ctrl-Z (the end mark, or an
    // end-of-file mark inside the file) ends the walk.
    while (p < end && *p != kEndMark) {
        const std::size_t len = std::strlen(p); // the guard bounds it
        if (*p == '[') {
            const std::string_view header(p + 1, len - 1);
            if (InfNameMatch(name, header, name.size()) && name.size() < header.size() &&
                header[name.size()] == ']') {
                const char* q = p + len + 1;
                while (q < end && *q == '\0') {
                    ++q;
                }
                if (q >= end || *q == '[' || *q == kEndMark) {
                    return {};
                }
                return InfLine(q, end);
            }
        }
        p += len + 1;
    }
    return {};
}

// A NUL followed by a space does not end a line (it can only come from a NUL
// byte of the file between double quotes). A line that begins with Ctrl-Z is
// an end-of-file mark inside the file and ends the section like the empty
// string.
InfLine InfNextLine(InfLine line) {
    if (line.Empty()) {
        return {};
    }
    const char* p = line.pos_;
    const char* const end = line.end_;
    for (;;) {
        while (p < end && *p != '\0') {
            ++p;
        }
        if (p + 1 < end && p[1] == ' ') {
            ++p;
            continue;
        }
        break;
    }
    ++p;
    if (p >= end || *p == '\0' || *p == kEndMark) {
        return {};
    }
    return InfLine(p, end);
}

std::size_t InfCountLines(InfLine first) {
    std::size_t count = 0;
    for (InfLine line = first; !line.Empty(); line = InfNextLine(line)) {
        ++count;
    }
    return count;
}

bool InfGetKey(InfLine first, std::string_view key, std::string& out) {
    out.clear();
    for (InfLine line = first; !line.Empty(); line = InfNextLine(line)) {
        const std::string_view text = line.Text();
        if (!InfNameMatch(text, key, key.size())) {
            continue;
        }
        // A line shorter than the key has matched up to its own end only.
        std::size_t i = key.size() < text.size() ? key.size() : text.size();
        while (i < text.size() && IsBlankOrBreak(text[i])) {
            ++i;
        }
        if (i >= text.size() || text[i] != '=') {
            continue;
        }
        std::string_view value = text.substr(i + 1);
        // A list of fields is handed out as it stands, for InfGetField.
        if (!HasBareSeparator(value)) {
            while (!value.empty() && IsTrimmed(value.front())) {
                value.remove_prefix(1);
            }
            while (!value.empty() && IsTrimmed(value.back())) {
                value.remove_suffix(1);
            }
        }
        out.assign(value);
        return true;
    }
    return false;
}

bool InfGetValue(const SetupInfo* image, std::string_view section, std::string_view key,
                 std::string& out) {
    return InfGetKey(InfFindSection(image, section), key, out);
}

bool InfGetField(std::string_view line, int n, std::string& out) {
    out.clear();
    if (n < 1) {
        return false;
    }
    line = line.substr(0, line.find('\0'));

    // The first equals sign or comma decides whether the line starts with a
    // key; quotes are counted but do not hide it.
    std::size_t i = 0;
    int quotes = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (line[k] == '"') {
            ++quotes;
        } else if (line[k] == '=' || line[k] == ',') {
            if (line[k] == '=' && quotes % 2 == 0) {
                i = k + 1;
            }
            break;
        }
    }

    bool quoted = false;
    for (int skipped = 0; skipped < n - 1;) {
        if (i >= line.size()) {
            return false;
        }
        const char c = line[i++];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '=' || c == ',')) {
            ++skipped;
        }
    }
    while (i < line.size() && IsBlankOrBreak(line[i])) {
        ++i;
    }
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '=' || c == ',')) {
            break;
        } else {
            out.push_back(c);
        }
    }
    while (!out.empty() && IsBlankOrBreak(out.back())) {
        out.pop_back();
    }
    return true;
}

bool InfLookup(std::string_view dottedName, std::string& out) {
    out.clear();
    const std::size_t dot = dottedName.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == dottedName.size()) {
        return false;
    }
    return InfGetValue(nullptr, dottedName.substr(0, dot), dottedName.substr(dot + 1), out);
}

std::int32_t ParseDecimal(std::string_view text) {
    std::uint32_t value = 0; // unsigned, so that overflow wraps as the file format expects
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<std::int32_t>(value);
}

} // namespace corvex::install
