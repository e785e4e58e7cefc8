// SPDX-License-Identifier: MIT
#include "install/infparse/infparse.h"

namespace corvex::install {

namespace {
// Cuts one numbered field out of a line: a look ahead finds where field 1 starts, n - 1 separators
// are skipped, and the field is copied without its quotes and trimmed.
bool IsBlankOrBreak(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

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
    // For k=a,b and n = 2, i starts at 2, and passing the comma leaves it at 4, on b.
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
    // i may equal the line's size here: a separator at the very end leaves an empty field, which
    // still counts as existing.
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

} // namespace corvex::install
