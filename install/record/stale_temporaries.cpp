// SPDX-License-Identifier: MIT
#include "install/record/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace corvex::install {

namespace {

// Deletes temporary files whose owner, a process id read out of the file name, no longer runs.
// RemoveStaleTemporaries asks StaleTemporaryOwner for the id in each name it lists and
// ProcessEnded whether that process is gone, and unlinks the names it collected once the listing
// is closed. If the directory cannot be opened, it returns without telling its caller.
constexpr std::string_view kPrefix = ".corvex-";
constexpr std::string_view kSuffix = ".tmp";

bool AllDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool ProcessEnded(pid_t pid) {
    // Signal 0 sends nothing and just tests for the process. A failure with EPERM means it exists
    // under another user, so ESRCH alone counts as ended.
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

pid_t StaleTemporaryOwner(std::string_view name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return 0;
    const std::string_view middle =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos || !AllDigits(middle.substr(0, dash)) ||
        !AllDigits(middle.substr(dash + 1)))
        return 0;
    pid_t pid = 0;
    // An id too large for pid_t fails to convert and yields 0, as does the id 0 itself.
    const auto [end, ec] = std::from_chars(middle.data(), middle.data() + dash, pid);
    return ec == std::errc() && pid > 0 ? pid : 0;
}

void RemoveStaleTemporaries(int dirFd, std::vector<std::string>& removed) {
    const int listing = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    // On success dir owns listing, and closedir closes both.
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t owner = StaleTemporaryOwner(entry->d_name);
        if (owner != 0 && ProcessEnded(owner))
            stale.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : stale) {
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            ::unlinkat(dirFd, name.c_str(), 0) == 0)
            removed.push_back(name);
    }
}

} // namespace corvex::install
