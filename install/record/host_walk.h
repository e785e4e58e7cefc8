// SPDX-License-Identifier: MIT
#pragma once

// Reaching a recorded path on the host without following a symbolic link:
// from its drive's root (as the drive map names it), each directory on the
// way is opened with O_NOFOLLOW, so that a directory swapped for a link (or
// a link planted on the way) stops the walk instead of leading elsewhere.
// Removal and checking an installation touch files only through the
// directory a walk opened.

#include "platform/dos/dos_services.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A directory an installation wrote into (its destination, or another one
// its setup file named) and the host directory it was then, as the registry
// holds it (links on the way resolved then). A link that led there is the
// installation's own way to its files: a path inside the directory is
// reached by walking that host directory from the host's root, each name
// without following a link, then the names below it.
struct WalkAnchor {
    std::string dosDir;            // canonical full DOS path
    std::filesystem::path hostDir; // absolute, no link on it when registered
    bool operator==(const WalkAnchor&) const = default;
};
// The deepest one that holds a path is the one walked from.
using WalkAnchors = std::vector<WalkAnchor>;

// Opens the directory that holds canonicalPath (a canonical full DOS path,
// see CanonicalDosPath) and gives its last name. A path inside one of
// anchors' directories is reached through its host directory.
WalkOutcome WalkToParent(const dos::DosServices& dos, std::string_view canonicalPath,
                         WalkedPath& out, const WalkAnchors* anchors = nullptr);

// The host path a walk to canonicalPath goes to, written out: the
// anchor's host directory or the drive's root (links on the way to the
// root resolved), then the names below it. Two paths that give the same
// one are the same place whenever both walks reach it. Nothing when the
// walk would end Unnamed.
std::optional<std::filesystem::path> WalkedHostPath(const dos::DosServices& dos,
                                                    std::string_view canonicalPath,
                                                    const WalkAnchors* anchors = nullptr);

// Opens the directory canonicalPath itself the same way.
WalkOutcome WalkToDirectory(const dos::DosServices& dos, std::string_view canonicalPath, DirFd& out,
                            const WalkAnchors* anchors = nullptr);

} // namespace corvex::install
