// SPDX-License-Identifier: MIT
#include "platform/lz/lz_file.h"

#include "platform/lz/expand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace corvex::lz {
namespace {

// Owns the descriptors behind a file copy. Opening a source reads and classifies its first bytes,
// Copy replays them ahead of the rest of the descriptor into ExpandOrCopy, and the target writes
// whole blocks and remembers a failure until it is created again. A descriptor of -1 marks a
// closed handle throughout, so this helper may be called repeatedly and a moved-from object closes
// nothing.
void CloseFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

} // namespace

// The default member initializers run first, so fd_ is -1 when the assignment closes the old
// descriptor.
SourceFile::SourceFile(SourceFile&& other) noexcept {
    *this = std::move(other);
}

SourceFile& SourceFile::operator=(SourceFile&& other) noexcept {
    if (this != &other) {
        CloseFd(fd_);
        fd_ = std::exchange(other.fd_, -1);
        kind_ = other.kind_;
        header_ = other.header_;
        std::memcpy(start_, other.start_, sizeof start_);
        startSize_ = other.startSize_;
        sysError_ = other.sysError_;
    }
    return *this;
}

SourceFile::~SourceFile() {
    CloseFd(fd_);
}

void SourceFile::Close() {
    CloseFd(fd_);
}

Status SourceFile::Open(const std::filesystem::path& path) {
    CloseFd(fd_);
    kind_ = HeaderKind::Plain;
    header_ = {};
    startSize_ = 0;
    sysError_ = 0;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        sysError_ = errno;
        return Status::ReadError;
    }
    // A read may return fewer bytes than asked, so this loops until the header is full or the file
    // ends; a 5-byte file leaves startSize_ at 5.
    while (startSize_ < sizeof start_) {
        ssize_t n = ::read(fd, start_ + startSize_, sizeof start_ - startSize_);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            sysError_ = errno; // a directory fails here with EISDIR
            ::close(fd);
            return Status::ReadError;
        }
        if (n == 0) {
            break;
        }
        startSize_ += static_cast<std::size_t>(n);
    }
    // Stored only once the start has been read, so IsOpen() stays false after a failed Open.
    fd_ = fd;
    kind_ = ClassifySzddHeader({start_, startSize_}, &header_);
    if (kind_ != HeaderKind::Compressed) {
        header_ = {};
    }
    return Status::Ok;
}

Result Copy(SourceFile& source, Sink& target) {
    if (source.fd_ < 0) {
        return {Status::ReadError, 0, EBADF};
    }
    // Open moved the descriptor past the start bytes, so they go in as the prefix; ExpandOrCopy
    // classifies them again itself and does not use kind_ or header_.
    DescriptorSource in(source.fd_, {source.start_, source.startSize_});
    source.startSize_ = 0; // consumed: a second Copy continues where this one ends
    return ExpandOrCopy(in, target);
}

TargetFile::TargetFile(TargetFile&& other) noexcept {
    *this = std::move(other);
}

TargetFile& TargetFile::operator=(TargetFile&& other) noexcept {
    if (this != &other) {
        CloseFd(fd_);
        fd_ = std::exchange(other.fd_, -1);
        sysError_ = other.sysError_;
        failed_ = other.failed_;
    }
    return *this;
}

TargetFile::~TargetFile() {
    CloseFd(fd_);
}

Status TargetFile::Create(const std::filesystem::path& path, bool exclusive) {
    CloseFd(fd_);
    sysError_ = 0;
    failed_ = false;
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC),
                    0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        sysError_ = errno;
        return Status::WriteError;
    }
    fd_ = fd;
    return Status::Ok;
}

bool TargetFile::Write(const std::uint8_t* data, std::size_t size) {
    // After a failed write later blocks are refused, so nothing lands behind a gap and sysError_
    // keeps the first cause.
    if (fd_ < 0 || failed_) {
        if (fd_ < 0 && sysError_ == 0) {
            sysError_ = EBADF;
        }
        return false;
    }
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk instead of
            // being retried forever.
            sysError_ = n < 0 ? errno : ENOSPC;
            failed_ = true;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

Status TargetFile::Close() {
    if (fd_ < 0) {
        return failed_ ? Status::WriteError : Status::Ok;
    }
    int rc = ::close(fd_);
    // Cleared whatever close returned: the number may be reused by another open, and the
    // destructor must not close that one.
    fd_ = -1;
    if (rc != 0 && errno != EINTR) {
        // EINTR leaves the descriptor closed on Linux and the data written.
        sysError_ = errno;
        failed_ = true;
    }
    return failed_ ? Status::WriteError : Status::Ok;
}

} // namespace corvex::lz
