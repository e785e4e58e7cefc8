// SPDX-License-Identifier: MIT
#include "platform/file/file_writer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cerrno>

namespace corvex::file {

namespace {

// Bytes a newly started writer accepts before failing (the test seam).
std::uint64_t g_writeFault = UINT64_MAX;

// Large enough for a typical installed file in one write; larger files are
// written in blocks of this size.
constexpr std::size_t kBufferSize = 64 * 1024;

// The largest kernel-side copy asked for at once.
constexpr std::size_t kRangeChunk = std::size_t{1} << 30;

// Cleared once the kernel says it has no copy_file_range at all, so that
// later copies go straight to reading and writing.
bool g_rangeCopyExists = true;

// Failures of a kernel-side copy that are the target's: the same would happen
// when writing. Any other failure (files on different filesystems, a pipe, a
// filesystem without the call, an I/O error of either side) is retried by
// reading and writing, which also tells which side is at fault.
bool IsWriteError(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

} // namespace

struct FileWriter::DigestState {
    XXH3_state_t* state = XXH3_createState();
};

void FileWriter::DigestDeleter::operator()(DigestState* state) const {
    XXH3_freeState(state->state);
    delete state;
}

std::uint64_t DigestOf(const void* data, std::size_t size) {
    return XXH3_64bits(data, size);
}

std::optional<std::uint64_t> DigestOfFile(int fd) {
    const std::unique_ptr<XXH3_state_t, XXH_errorcode (*)(XXH3_state_t*)> state(XXH3_createState(),
                                                                                XXH3_freeState);
    XXH3_64bits_reset(state.get());
    std::vector<std::uint8_t> buffer(kBufferSize * 4);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            return XXH3_64bits_digest(state.get());
        }
        XXH3_64bits_update(state.get(), buffer.data(), static_cast<std::size_t>(n));
    }
}

void FileWriter::StartDigest() {
    if (!digest_) {
        digest_.reset(new DigestState);
    }
    XXH3_64bits_reset(digest_->state);
}

std::uint64_t FileWriter::Digest() const {
    return digest_ ? XXH3_64bits_digest(digest_->state) : 0;
}

FileWriter::FileWriter(int fd, bool owned) {
    Attach(fd, owned);
}

FileWriter::~FileWriter() {
    Drop();
}

void FileWriter::Attach(int fd, bool owned) {
    Drop();
    fd_ = fd;
    owned_ = owned;
    sysError_ = 0;
    failed_ = false;
    buffer_.clear();
    written_ = 0;
    faultAfter_ = g_writeFault;
    digest_.reset();
}

void FileWriter::Drop() {
    if (owned_ && fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
    owned_ = false;
}

void FileWriter::Fail(int error) {
    if (!failed_) {
        failed_ = true;
        sysError_ = error;
    }
}

std::uint64_t FileWriter::Allowed() const {
    return faultAfter_ - std::min(faultAfter_, written_);
}

bool FileWriter::Write(const std::uint8_t* data, std::size_t size) {
    if (fd_ < 0) {
        Fail(EBADF);
    }
    if (failed_) {
        return false;
    }
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(size, Allowed()));
    if (buffer_.size() + take > kBufferSize && !Flush()) {
        return false;
    }
    if (take >= kBufferSize) {
        // A whole block or more goes out as it is, without a copy.
        if (!WriteOut(data, take)) {
            return false;
        }
    } else {
        buffer_.insert(buffer_.end(), data, data + take);
    }
    written_ += take;
    if (take < size) {
        // What the fault let through reaches the file, as on a full disk.
        Flush();
        Fail(ENOSPC);
        return false;
    }
    return true;
}

bool FileWriter::WriteOut(const std::uint8_t* data, std::size_t size) {
    if (digest_) {
        XXH3_64bits_update(digest_->state, data, size);
    }
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            Fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FileWriter::Flush() {
    if (fd_ < 0) {
        Fail(EBADF);
    }
    if (failed_) {
        return false;
    }
    const bool ok = WriteOut(buffer_.data(), buffer_.size());
    buffer_.clear();
    return ok;
}

FileWriter::CopyResult FileWriter::CopyFrom(int in) {
    if (!Flush()) {
        return {CopyStatus::WriteError, sysError_};
    }
    // With a digest kept, the bytes a kernel-side copy moved are taken into
    // it from the source (in memory already), not read back from the file.
    const off_t start = digest_ ? ::lseek(in, 0, SEEK_CUR) : 0;
    std::uint64_t copied = 0;
    auto digestCopied = [&]() {
        return !digest_ || copied == 0 || start < 0 || DigestRange(in, start, copied);
    };
    while (g_rangeCopyExists && (!digest_ || start >= 0)) {
        const std::uint64_t allowed = Allowed();
        if (allowed == 0) {
            break; // an injected fault: reading finds out whether more follows
        }
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(allowed, kRangeChunk));
        const ssize_t n = ::copy_file_range(in, nullptr, fd_, nullptr, chunk, 0);
        if (n > 0) {
            written_ += static_cast<std::uint64_t>(n);
            copied += static_cast<std::uint64_t>(n);
            continue;
        }
        if (n == 0) {
            if (!digestCopied()) {
                return {CopyStatus::ReadError, errno};
            }
            return {};
        }
        if (errno == EINTR) {
            continue;
        }
        if (IsWriteError(errno)) {
            Fail(errno);
            return {CopyStatus::WriteError, sysError_};
        }
        if (errno == ENOSYS) {
            g_rangeCopyExists = false;
        }
        break;
    }
    if (!digestCopied()) {
        return {CopyStatus::ReadError, errno};
    }
    return CopyByReading(in);
}

bool FileWriter::DigestRange(int in, off_t start, std::uint64_t size) {
    static const long page = ::sysconf(_SC_PAGESIZE);
    const off_t aligned = start - start % page;
    const std::size_t skip = static_cast<std::size_t>(start - aligned);
    const std::size_t length = skip + static_cast<std::size_t>(size);
    void* map = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, in, aligned);
    if (map != MAP_FAILED) {
        ::madvise(map, length, MADV_SEQUENTIAL);
        XXH3_64bits_update(digest_->state, static_cast<const std::uint8_t*>(map) + skip,
                           static_cast<std::size_t>(size));
        ::munmap(map, length);
        return true;
    }
    std::vector<std::uint8_t> buffer(kBufferSize * 4);
    for (std::uint64_t done = 0; done < size;) {
        const auto want =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - done));
        const ssize_t n = ::pread(in, buffer.data(), want, start + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        XXH3_64bits_update(digest_->state, buffer.data(), static_cast<std::size_t>(n));
        done += static_cast<std::uint64_t>(n);
    }
    return true;
}

FileWriter::CopyResult FileWriter::CopyByReading(int in) {
    buffer_.resize(kBufferSize);
    for (;;) {
        const ssize_t n = ::read(in, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            buffer_.clear();
            return {CopyStatus::ReadError, error};
        }
        if (n == 0) {
            buffer_.clear();
            return {};
        }
        const auto take = static_cast<std::size_t>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(n), Allowed()));
        if (!WriteOut(buffer_.data(), take)) {
            break;
        }
        written_ += take;
        if (take < static_cast<std::size_t>(n)) {
            Fail(ENOSPC);
            break;
        }
    }
    buffer_.clear();
    return {CopyStatus::WriteError, sysError_};
}

int FileWriter::Finish() {
    if (fd_ < 0) {
        return failed_ ? sysError_ : 0;
    }
    Flush();
    if (owned_ && ::close(fd_) != 0 && errno != EINTR) {
        // EINTR leaves the descriptor closed on Linux and the data written.
        Fail(errno);
    }
    fd_ = -1;
    owned_ = false;
    return failed_ ? sysError_ : 0;
}

ScopedWriteFault::ScopedWriteFault(std::uint64_t bytes) : previous_(g_writeFault) {
    g_writeFault = bytes;
}

ScopedWriteFault::~ScopedWriteFault() {
    g_writeFault = previous_;
}

} // namespace corvex::file
