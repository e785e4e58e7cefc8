// SPDX-License-Identifier: MIT
#include "install/record/host_walk.h"

#include "install/record/install_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace corvex::install {

namespace fs = std::filesystem;

// Takes over the other descriptor and closes the one held before, so a walk can step down by
// assigning each new directory to the same variable.
DirFd& DirFd::operator=(DirFd&& other) noexcept {
    // Without this test, assigning an object to itself would close the descriptor it goes on
    // holding.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        // Leaves the source empty, so that its destructor doesn't close the descriptor a second
        // time.
        other.fd_ = -1;
    }
    return *this;
}

DirFd::~DirFd() {
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {

// The host names from the drive's root to path, or false when the path is
// not below its drive's root or names "." or "..".
bool HostNames(const dos::DosServices& dos, std::string_view canonicalPath, fs::path& root,
               std::vector<std::string>& names) {
    // The shortest path accepted is a drive's root, such as "C:\".
    if (canonicalPath.size() < 3)
        return false;
    const dos::DosResult<fs::path> host = dos.ToHostPath(canonicalPath);
    const dos::DosResult<fs::path> top =
        dos.ToHostPath(std::string(canonicalPath.substr(0, 2)) + "\\");
    if (!host.Ok() || !top.Ok())
        return false;
    root = top.value;
    // Both paths come from the same drive map, so what remains is the part below the root:
    // /d/c/APP/X.TXT against /d/c gives APP/X.TXT.
    const fs::path below = host.value.lexically_relative(top.value);
    if (below.empty())
        return false;
    for (const fs::path& part : below) {
        const std::string name = part.string();
        // The drive's root relative to itself is ".", which adds no name and still succeeds.
        if (name == ".")
            continue;
        if (name.empty() || name == "..")
            return false;
        names.push_back(name);
    }
    return true;
}

// Sorts out a failed openat of name in fd. Call it straight after the failure, since it starts
// from errno.
WalkOutcome OutcomeOf(int fd, const std::string& name) {
    const int error = errno;
    if (error == ENOENT)
        return WalkOutcome::Missing;
    struct stat st {};
    // When the error alone doesn't tell, the entry itself is looked at, without following it:
    // anything but a directory counts as Link.
    if (error == ELOOP || error == ENOTDIR ||
        (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode)))
        return WalkOutcome::Link;
    // fstatat may have overwritten errno, which the caller reads after Failed.
    errno = error;
    return WalkOutcome::Failed;
}

// The host names from the host's root through anchor's host directory to
// canonicalPath, which lies inside anchor's directory.
bool AnchoredNames(const dos::DosServices& dos, std::string_view canonicalPath,
                   const WalkAnchor& anchor, fs::path& root, std::vector<std::string>& names) {
    const dos::DosResult<fs::path> host = dos.ToHostPath(canonicalPath);
    const dos::DosResult<fs::path> top = dos.ToHostPath(anchor.dosDir);
    if (!host.Ok() || !top.Ok() || !anchor.hostDir.is_absolute())
        return false;
    const fs::path below = host.value.lexically_relative(top.value);
    if (below.empty())
        return false;
    // The walk starts at "/", so the anchor's own directories are checked for links too. With
    // C:\APP anchored at /srv/app, C:\APP\BIN gives srv, app, BIN.
    root = anchor.hostDir.root_path();
    auto add = [&names](const fs::path& path) {
        for (const fs::path& part : path) {
            const std::string name = part.string();
            if (name == "..")
                return false;
            if (!name.empty() && name != ".")
                names.push_back(name);
        }
        return true;
    };
    return add(anchor.hostDir.relative_path()) && add(below);
}

// The root a walk to canonicalPath starts from and the names below it.
bool WalkNames(const dos::DosServices& dos, std::string_view canonicalPath,
               const WalkAnchors* anchors, fs::path& root, std::vector<std::string>& names) {
    // The longest matching dosDir wins: for C:\APP\DATA\X, an anchor at C:\APP\DATA beats one at
    // C:\APP. Between equal lengths the first stays.
    const WalkAnchor* anchor = nullptr;
    if (anchors != nullptr) {
        for (const WalkAnchor& each : *anchors) {
            if (!each.dosDir.empty() && DosPathWithin(canonicalPath, each.dosDir) &&
                (anchor == nullptr || each.dosDir.size() > anchor->dosDir.size()))
                anchor = &each;
        }
    }
    return anchor != nullptr ? AnchoredNames(dos, canonicalPath, *anchor, root, names)
                             : HostNames(dos, canonicalPath, root, names);
}

// Opens the root, then each name relative to the directory opened before it. If it stops early,
// dir may still hold the last directory reached, so only Reached makes it the one asked for.
WalkOutcome Walk(const dos::DosServices& dos, std::string_view canonicalPath, bool toParent,
                 DirFd& dir, std::string& last, const WalkAnchors* anchors) {
    fs::path root;
    std::vector<std::string> names;
    if (!WalkNames(dos, canonicalPath, anchors, root, names))
        return WalkOutcome::Unnamed;
    // The drive's root is the drive map's to name, links and all.
    dir = DirFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.ok())
        return errno == ENOENT ? WalkOutcome::Missing : WalkOutcome::Failed;
    // A drive's root has no last name: last stays as it was and dir is the root itself.
    if (toParent && !names.empty()) {
        last = names.back();
        names.pop_back();
    }
    for (const std::string& name : names) {
        DirFd next(
            ::openat(dir.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.ok())
            return OutcomeOf(dir.get(), name);
        // Closes the directory above only now, after the one below it has been opened through it.
        dir = std::move(next);
    }
    return WalkOutcome::Reached;
}

} // namespace

std::optional<fs::path> WalkedHostPath(const dos::DosServices& dos, std::string_view canonicalPath,
                                       const WalkAnchors* anchors) {
    fs::path root;
    std::vector<std::string> names;
    if (!WalkNames(dos, canonicalPath, anchors, root, names))
        return std::nullopt;
    std::error_code ec;
    // Only the root's links are resolved; the names are appended as they stand, since a walk
    // refuses links there.
    fs::path resolved = fs::weakly_canonical(root, ec);
    fs::path path = ec ? root.lexically_normal() : resolved;
    for (const std::string& name : names)
        path /= name;
    return path;
}

WalkOutcome WalkToParent(const dos::DosServices& dos, std::string_view canonicalPath,
                         WalkedPath& out, const WalkAnchors* anchors) {
    // Walk doesn't touch the name for a drive's root or an Unnamed path, so an old one would
    // survive in a reused out.
    out.name.clear();
    return Walk(dos, canonicalPath, true, out.parent, out.name, anchors);
}

WalkOutcome WalkToDirectory(const dos::DosServices& dos, std::string_view canonicalPath, DirFd& out,
                            const WalkAnchors* anchors) {
    std::string unused;
    return Walk(dos, canonicalPath, false, out, unused, anchors);
}

} // namespace corvex::install
