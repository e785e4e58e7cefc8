// SPDX-License-Identifier: MIT
#include "platform/file/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace corvex::file {

namespace {

namespace fs = std::filesystem;

// How many hidden names are tried before giving up: each one that exists
// already costs one attempt.
constexpr int kNameAttempts = 100;

// An unnamed file is given its name through its /proc entry, unless the
// process may link it by descriptor alone (see LinkUnnamed).
bool CanNameUnnamedFiles() {
    static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
    return usable;
}

// Whether linking by descriptor alone has worked so far. It needs a
// privilege (or a kernel that lets the file's opener do it) and saves the
// lookup through /proc that every other process needs.
bool g_linkByDescriptor = true;

// Gives an unnamed file the name `to`: 0 or the errno of the failure.
int LinkUnnamed(int fd, const fs::path& to) {
    if (g_linkByDescriptor) {
        if (::linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0) {
            return 0;
        }
        // Refused for want of the privilege (ENOENT) or by an older kernel:
        // try through /proc. Any other error is the name's.
        if (errno != ENOENT && errno != EPERM && errno != EINVAL) {
            return errno;
        }
    }
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, proc, AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        return errno;
    }
    // The same link worked through /proc: the direct way is not allowed here.
    g_linkByDescriptor = false;
    return 0;
}

// A name that no file has yet is tried with O_EXCL (or a link that refuses
// an existing name); a leading full stop keeps it out of every file search.
fs::path HiddenName(const fs::path& target) {
    static const std::string pid = std::to_string(::getpid());
    static unsigned serial = 0;
    return target.parent_path() / (".corvex-" + pid + "-" + std::to_string(++serial) + ".tmp");
}

// Errors of O_TMPFILE that say unnamed files are not to be had here: a
// kernel without them (EISDIR), a filesystem without them (EOPNOTSUPP), an
// old kernel that rejects the flag (EINVAL). Anything else is the
// directory's answer and would be the same for a named file.
bool NoUnnamedFiles(int error) {
    return error == EISDIR || error == EOPNOTSUPP || error == EINVAL;
}

} // namespace

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::Discard() {
    Drop();
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    unnamed_ = false;
}

int AtomicFile::Open(const fs::path& target, bool replacing, mode_t mode) {
    Discard();
    target_ = target;
    replacing_ = replacing;
    if (CanNameUnnamedFiles()) {
        const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
        const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) {
            Attach(fd, true);
            unnamed_ = true;
            return 0;
        }
        if (!NoUnnamedFiles(errno)) {
            return errno;
        }
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path temp = HiddenName(target);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            Attach(fd, true);
            temp_ = temp;
            return 0;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return errno;
}

AtomicFile::Outcome AtomicFile::Commit(std::optional<std::time_t> modified,
                                       const std::function<bool()>& beforePlace) {
    auto fail = [this](Failure failure, int error) {
        Discard();
        return Outcome{failure, error};
    };
    if (Fd() < 0 || !Flush()) {
        return fail(Failure::Write, SysError() != 0 ? SysError() : EBADF);
    }
    if (modified) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, {*modified, 0}};
        ::futimens(Fd(), times);
    }
    if (beforePlace && !beforePlace()) {
        return fail(Failure::Refused, 0);
    }

    bool linkedAsTarget = false;
    if (unnamed_) {
        int error = EEXIST;
        if (!replacing_) {
            error = LinkUnnamed(Fd(), target_);
            linkedAsTarget = error == 0;
        }
        // A target to replace (or one that appeared meanwhile): name the file
        // now, then rename it over the target.
        for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
            temp_ = HiddenName(target_);
            error = LinkUnnamed(Fd(), temp_);
        }
        if (error != 0) {
            temp_.clear();
            return fail(Failure::Place, error);
        }
        unnamed_ = false;
    }

    if (const int closeError = Finish(); closeError != 0) {
        if (linkedAsTarget) {
            ::unlink(target_.c_str());
        }
        return fail(Failure::Write, closeError);
    }
    if (!temp_.empty()) {
        if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
            return fail(Failure::Place, errno);
        }
        temp_.clear();
    }
    return {};
}

} // namespace corvex::file
