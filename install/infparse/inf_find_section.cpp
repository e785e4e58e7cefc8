// SPDX-License-Identifier: MIT
#include "install/infparse/infparse.h"

#include <cstring>

namespace corvex::install {

namespace {
constexpr char kEndMark = 0x1A;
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

} // namespace corvex::install
