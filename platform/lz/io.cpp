// SPDX-License-Identifier: MIT
#include "platform/lz/io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace corvex::lz {

// Sources that hand out bytes from memory or a descriptor, and sinks that collect them or stop
// after a byte limit, so the codec runs the same on either. Each source advances its own position
// with every Read and returns 0 once its data is used up.
std::ptrdiff_t MemorySource::Read(std::uint8_t* buf, std::size_t size) {
    std::size_t n = std::min(size, data_.size() - pos_);
    if (n > 0) {
        std::memcpy(buf, data_.data() + pos_, n);
    }
    pos_ += n;
    return static_cast<std::ptrdiff_t>(n);
}

std::ptrdiff_t DescriptorSource::Read(std::uint8_t* buf, std::size_t size) {
    // The prefix is served alone even when buf has room for more: 10 prefix bytes and a 64 KiB
    // request return 10, and the descriptor is first read on the next call.
    if (!prefix_.empty()) {
        const std::size_t n = std::min(size, prefix_.size());
        std::memcpy(buf, prefix_.data(), n);
        prefix_ = prefix_.subspan(n);
        return static_cast<std::ptrdiff_t>(n);
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buf, size);
        if (n >= 0) {
            return n;
        }
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

bool MemorySink::Write(const std::uint8_t* data, std::size_t size) {
    bytes.insert(bytes.end(), data, data + size);
    return true;
}

bool FailingSink::Write(const std::uint8_t* data, std::size_t size) {
    if (failed_) {
        return false;
    }
    if (size <= left_) {
        left_ -= size;
        return inner_.Write(data, size);
    }
    // left_ is below size here, so the cast loses nothing. With a limit of 10 and blocks of 8, the
    // second block passes on 2 bytes and fails.
    std::size_t part = static_cast<std::size_t>(left_);
    left_ = 0;
    failed_ = true;
    if (part > 0) {
        inner_.Write(data, part);
    }
    return false;
}

int FailingSink::SysError() const {
    return failed_ ? ENOSPC : inner_.SysError();
}

} // namespace corvex::lz
