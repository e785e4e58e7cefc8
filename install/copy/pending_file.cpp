#include "install/copy/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace corvex::install {

namespace {

namespace fs = std::filesystem;

std::uint64_t g_writeFault = UINT64_MAX;

// Large enough for a typical installed file in one write; larger files are
// written in blocks of this size.
constexpr std::size_t kBufferSize = 64 * 1024;

// An unnamed file can only be given a name through its /proc entry (linking
// it by descriptor alone needs a privilege).
bool CanNameUnnamedFiles() {
    static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
    return usable;
}

// A name that no file has yet is tried with O_EXCL; a leading full stop keeps
// it out of every file search.
fs::path HiddenName(const fs::path& target) {
    static const std::string pid = std::to_string(::getpid());
    static unsigned serial = 0;
    return target.parent_path() / (".corvex-" + pid + "-" + std::to_string(++serial) + ".tmp");
}

int CloseFd(int fd) {
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

} // namespace

PendingFile::~PendingFile() {
    Discard();
}

void PendingFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

int PendingFile::Open(const fs::path& target, bool replacing, mode_t mode) {
    Discard();
    target_ = target;
    sysError_ = 0;
    failed_ = false;
    buffer_.clear();
    written_ = 0;
    faultAfter_ = g_writeFault;

    if (!replacing && CanNameUnnamedFiles()) {
        const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
        fd_ = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            return 0;
        }
        // EISDIR: a kernel without unnamed files; EOPNOTSUPP: a filesystem
        // without them. Anything else is the directory's answer.
        if (errno != EISDIR && errno != EOPNOTSUPP && errno != EINVAL) {
            return errno;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = HiddenName(target);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            return 0;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    const int error = errno;
    temp_.clear();
    return error;
}

bool PendingFile::Write(const std::uint8_t* data, std::size_t size) {
    if (fd_ < 0 || failed_) {
        if (sysError_ == 0) {
            sysError_ = EBADF;
        }
        return false;
    }
    const std::uint64_t allowed = faultAfter_ - std::min(faultAfter_, written_);
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(size, allowed));
    if (buffer_.size() + take > kBufferSize && !Flush()) {
        return false;
    }
    if (take >= kBufferSize) {
        buffer_.assign(data, data + take);
        if (!Flush()) {
            return false;
        }
    } else {
        buffer_.insert(buffer_.end(), data, data + take);
    }
    written_ += take;
    if (take < size) {
        failed_ = true;
        sysError_ = ENOSPC;
        return false;
    }
    return true;
}

bool PendingFile::Flush() {
    const std::uint8_t* p = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            failed_ = true;
            sysError_ = n < 0 ? errno : ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    buffer_.clear();
    return true;
}

PendingFile::Outcome PendingFile::Publish(dos::FileStamp stamp) {
    auto fail = [this](Failure failure, int error) {
        Discard();
        return Outcome{failure, error};
    };
    if (fd_ < 0 || failed_ || !Flush()) {
        return fail(Failure::kWrite, sysError_ != 0 ? sysError_ : EBADF);
    }
    // The modification time of the file on the disk, so that a later run
    // compares the disk's file with what it installed.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {dos::TimeFromStamp(stamp), 0}};
    ::futimens(fd_, times);

    bool linkedAsTarget = false;
    if (temp_.empty()) {
        char proc[64];
        std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd_);
        if (::linkat(AT_FDCWD, proc, AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            linkedAsTarget = true;
        } else if (errno != EEXIST) {
            return fail(Failure::kPlace, errno);
        } else {
            // A target appeared meanwhile: name the file, then rename it over.
            int error = EEXIST;
            for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
                temp_ = HiddenName(target_);
                error = ::linkat(AT_FDCWD, proc, AT_FDCWD, temp_.c_str(), AT_SYMLINK_FOLLOW) == 0
                            ? 0
                            : errno;
            }
            if (error != 0) {
                temp_.clear();
                return fail(Failure::kPlace, error);
            }
        }
    }

    const int closeError = CloseFd(fd_);
    fd_ = -1;
    if (closeError != 0) {
        if (linkedAsTarget) {
            ::unlink(target_.c_str());
        }
        return fail(Failure::kWrite, closeError);
    }
    if (!temp_.empty()) {
        if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
            return fail(Failure::kPlace, errno);
        }
        temp_.clear();
    }
    return {};
}

ScopedPendingWriteFault::ScopedPendingWriteFault(std::uint64_t bytes) : previous_(g_writeFault) {
    g_writeFault = bytes;
}

ScopedPendingWriteFault::~ScopedPendingWriteFault() {
    g_writeFault = previous_;
}

} // namespace corvex::install
