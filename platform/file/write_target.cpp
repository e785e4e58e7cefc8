// SPDX-License-Identifier: MIT
#include "platform/file/write_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace corvex::file {

namespace {
// As many links as the kernel follows in one path lookup.
constexpr int kMaxLinks = 40;
} // namespace

WriteTarget ResolveWriteTarget(const std::filesystem::path& path) {
    WriteTarget target;
    target.path = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(target.path.c_str(), &st) != 0) {
            // Nothing there yet (a link may point at a file still to be
            // made); any other failure is the caller's to report.
            if (errno != ENOENT) {
                target.sysError = errno;
            }
            return target;
        }
        if (!S_ISLNK(st.st_mode)) {
            target.exists = true;
            target.kind = S_ISREG(st.st_mode)   ? WriteTarget::Kind::File
                          : S_ISDIR(st.st_mode) ? WriteTarget::Kind::Directory
                                                : WriteTarget::Kind::Stream;
            return target;
        }
        if (links == kMaxLinks) {
            target.sysError = ELOOP;
            return target;
        }
        std::string next(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(target.path.c_str(), next.data(), next.size());
        if (n < 0) {
            target.sysError = errno;
            return target;
        }
        next.resize(static_cast<std::size_t>(n));
        // A relative link is taken from the directory that holds it.
        const std::filesystem::path to(next);
        target.path = to.is_absolute() ? to : target.path.parent_path() / to;
    }
}

} // namespace corvex::file
