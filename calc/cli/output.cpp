// SPDX-License-Identifier: MIT
#include "calc/cli/output.h"

#include <unistd.h>

#include <cerrno>

namespace corvex::cli {

// Collects text in buffer_ and writes it out once kFlushAt is reached or Flush is called. After a
// failed write, further text is dropped.
void Output::Write(std::string_view text) {
    if (Failed()) {
        return;
    }
    buffer_.append(text);
    if (buffer_.size() >= kFlushAt) {
        Flush();
    }
}

void Output::Put(char c) {
    if (Failed()) {
        return;
    }
    buffer_.push_back(c);
    if (buffer_.size() >= kFlushAt) {
        Flush();
    }
}

bool Output::Flush() {
    std::size_t done = 0;
    while (!Failed() && done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that takes nothing would never finish; count it as EIO.
            error_ = n < 0 ? errno : EIO;
            break;
        }
        // write may take only part of the text, so the next round continues after the bytes
        // already taken.
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
    return !Failed();
}

} // namespace corvex::cli
