// SPDX-License-Identifier: MIT
#pragma once

// Reaching a recorded path on the host without following a symbolic link:
// from its drive's root (as the drive map names it), each directory on the
// way is opened with O_NOFOLLOW, so that a directory swapped for a link (or
// a link planted on the way) stops the walk instead of leading elsewhere.
// Removal and checking an installation touch files only through the
// directory a walk opened.

#include "platform/dos/dos_services.h"

#include <string>
#include <string_view>

namespace corvex::install {

// An open directory descriptor, closed with the object.
class DirFd {
  public:
    DirFd() = default;
    explicit DirFd(int fd) : fd_(fd) {}
    DirFd(DirFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DirFd& operator=(DirFd&& other) noexcept;
    DirFd(const DirFd&) = delete;
    DirFd& operator=(const DirFd&) = delete;
    ~DirFd();
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

struct WalkedPath {
    DirFd parent;     // the directory that holds the path's last name
    std::string name; // that name as the host spells it; empty for a drive's root
};

// How a walk ended.
enum class WalkOutcome {
    Reached, // parent is open
    Missing, // a directory on the way does not exist
    Link,    // a directory on the way is a symbolic link or no directory
    Unnamed, // the path names no host path on dos's drives, or holds "." or ".."
    Failed,  // another error (permissions); errno tells
};

// Opens the directory that holds canonicalPath (a canonical full DOS path,
// see CanonicalDosPath) and gives its last name.
WalkOutcome WalkToParent(const dos::DosServices& dos, std::string_view canonicalPath,
                         WalkedPath& out);

// Opens the directory canonicalPath itself the same way.
WalkOutcome WalkToDirectory(const dos::DosServices& dos, std::string_view canonicalPath,
                            DirFd& out);

} // namespace corvex::install
