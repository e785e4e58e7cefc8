// SPDX-License-Identifier: MIT
#include "install/infparse/infparse.h"

namespace corvex::install {

namespace {
constexpr char kEndMark = 0x1A;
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

} // namespace corvex::install
