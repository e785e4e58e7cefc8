// SPDX-License-Identifier: MIT
#include "install/infparse/infparse.h"

namespace corvex::install {

namespace {

bool IsTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"';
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

bool InfGetKey(InfLine first, std::string_view key, std::string& out) {
    out.clear();
    for (InfLine line = first; !line.Empty(); line = InfNextLine(line)) {
        const std::string_view text = line.Text();
        if (!InfNameMatch(text, key, key.size())) {
            continue;
        }
        // A line shorter than the key has matched up to its own end only.
        std::size_t i = key.size() < text.size() ? key.size() : text.size();
        while (i < text.size() &&
               (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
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

} // namespace corvex::install
