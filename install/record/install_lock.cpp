// SPDX-License-Identifier: MIT
#include "install/record/install_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace corvex::install {

// Takes a lock on one destination by polling. The registry directory is made first, then the lock
// file is opened or created in it, and a non-blocking flock is retried until it succeeds or the
// wait runs out. The descriptor then belongs to the returned InstallLock, whose destructor closes
// it and so releases the lock.
std::optional<InstallLock> InstallLock::Take(const InstallRegistry& registry,
                                             const std::filesystem::path& hostDir,
                                             std::chrono::milliseconds wait, bool& busy,
                                             std::string& why, Mode mode) {
    busy = false;
    if (!registry.Prepare(why))
        return std::nullopt;
    const std::filesystem::path file = registry.LockPath(InstallRegistry::KeyFor(hostDir));
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A reader may find the registry read-only: a lock file there already
    // locks as well opened for reading.
    if (fd < 0 && mode == Mode::Shared && (errno == EACCES || errno == EROFS))
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        why = "cannot open the lock " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0)
            return InstallLock(fd);
        // A held lock and an interrupted call are both retried; any other error would only repeat,
        // so it ends the loop at once.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            why = "cannot lock " + file.string() + ": " + std::strerror(errno);
            break;
        }
        // Tested after a failed try, so a wait of zero still tries once.
        if (std::chrono::steady_clock::now() >= until) {
            // Set only here, so a caller can tell a lock held elsewhere from a failure to open or
            // lock the file.
            busy = true;
            why = "another installation or removal of this directory is under way";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::close(fd);
    return std::nullopt;
}

InstallLock::~InstallLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace corvex::install
