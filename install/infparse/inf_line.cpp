// SPDX-License-Identifier: MIT
#include "install/infparse/infparse.h"

#include <cstring>

namespace corvex::install {

// Finds the line's end on demand by searching for its NUL, bounded by end_; the view points into
// the image and copies nothing.
std::string_view InfLine::Text() const {
    if (pos_ == nullptr) {
        return {};
    }
    const void* nul = std::memchr(pos_, '\0', static_cast<std::size_t>(end_ - pos_));
    const char* stop = nul != nullptr ? static_cast<const char*>(nul) : end_;
    return {pos_, static_cast<std::size_t>(stop - pos_)};
}

} // namespace corvex::install
