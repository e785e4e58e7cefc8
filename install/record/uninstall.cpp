// SPDX-License-Identifier: MIT
#include "install/record/uninstall.h"

#include "install/record/host_walk.h"
#include "install/record/other_installations.h"
#include "install/record/stale_temporaries.h"
#include "platform/file/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

namespace corvex::install {

namespace {

namespace fs = std::filesystem;

// Counts separators, so C:\APPS\CORVEX gives 2 and C:\APPS gives 1. A drive's root also gives 1,
// so the number orders a directory against its parents only below the root.
std::size_t Depth(std::string_view canonical) {
    return static_cast<std::size_t>(std::count(canonical.begin(), canonical.end(), '\\'));
}

// The whole of a file, up to the largest record.
std::optional<std::string> ReadWhole(int fd, std::string& why) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kInstallRecordMaxSize) {
            why = "it is far larger than any install record";
            return std::nullopt;
        }
    }
}

// The directory that holds a canonical path ("C:\A\B" gives "C:\A").
std::string ParentOf(const std::string& canonical) {
    const std::size_t cut = canonical.rfind('\\');
    return cut <= 2 ? canonical.substr(0, 3) : canonical.substr(0, cut);
}

class Remover {
  public:
    Remover(const dos::DosServices& dos, const WalkAnchors& anchors,
            const OtherInstallations& others, UninstallResult& result)
        : dos_(dos), anchors_(anchors), others_(others), result_(result) {}

    void RemoveLeftovers(const std::string& canonicalDir) {
        DirFd dir;
        if (WalkToDirectory(dos_, canonicalDir, dir, &anchors_) != WalkOutcome::Reached)
            return;
        std::vector<std::string> removed;
        RemoveStaleTemporaries(dir.get(), removed);
        for (const std::string& name : removed)
            result_.notices.push_back("Removed " + canonicalDir +
                                      (canonicalDir.size() > 3 ? "\\" : "") + name +
                                      ", left by an installation that was stopped");
    }

    void RemoveFile(const RecordedFile& file) {
        const std::string canonical = CanonicalDosPath(file.path).value_or("");
        WalkedPath at;
        if (!Reach(file.path, canonical, at))
            return;
        struct stat st {};
        if (::fstatat(at.parent.get(), at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                result_.notices.push_back(file.path + " was gone already");
            else
                Keep(file.path, std::strerror(errno));
            return;
        }
        if (UsedByAnother(canonical, false)) {
            Keep(file.path, kUsedByAnother);
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            blocked_ = blocked_ || S_ISLNK(st.st_mode);
            Keep(file.path, "it is no longer a plain file");
            return;
        }
        // Only a file of a size this installation wrote there is read
        // through (a file grown huge since is not); opened so that no kind
        // of file swapped in meanwhile can hold the removal up.
        const auto sized = [&](const FileVersion& v) {
            return v.size == static_cast<std::uintmax_t>(st.st_size);
        };
        if (std::none_of(file.versions.begin(), file.versions.end(), sized)) {
            Keep(file.path, "it has changed since it was installed");
            return;
        }
        const int fd = ::openat(at.parent.get(), at.name.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat opened {};
        std::optional<std::uint64_t> digest;
        if (fd >= 0) {
            if (::fstat(fd, &opened) == 0 && opened.st_ino == st.st_ino &&
                opened.st_dev == st.st_dev)
                digest = file::DigestOfFile(fd);
            ::close(fd);
        }
        const FileVersion found{static_cast<std::uintmax_t>(st.st_size), digest.value_or(0)};
        if (!digest ||
            std::find(file.versions.begin(), file.versions.end(), found) == file.versions.end()) {
            Keep(file.path, "it has changed since it was installed");
            return;
        }
        if (::unlinkat(at.parent.get(), at.name.c_str(), 0) != 0) {
            Keep(file.path, std::string("it cannot be removed: ") + std::strerror(errno));
            return;
        }
        result_.removed.push_back(file.path);
    }

    void RemoveDirectory(const std::string& dosPath) {
        const std::string canonical = CanonicalDosPath(dosPath).value_or("");
        WalkedPath at;
        if (!Reach(dosPath, canonical, at))
            return;
        if (at.name.empty()) {
            Keep(dosPath, "it is a drive's root");
            return;
        }
        if (UsedByAnother(canonical, true)) {
            Keep(dosPath, kUsedByAnother);
            return;
        }
        // AT_REMOVEDIR refuses a symbolic link (ENOTDIR): what it points to
        // is never removed.
        if (::unlinkat(at.parent.get(), at.name.c_str(), AT_REMOVEDIR) != 0) {
            const int error = errno;
            if (error == ENOENT)
                result_.notices.push_back(dosPath + " was gone already");
            else if (error == ENOTDIR)
                blocked_ = true, Keep(dosPath, "it is no longer a directory");
            else if (error == ENOTEMPTY || error == EEXIST)
                Keep(dosPath, "it is not empty");
            else
                Keep(dosPath, std::string("it cannot be removed: ") + std::strerror(error));
            return;
        }
        result_.removed.push_back(dosPath);
    }

    void Keep(const std::string& what, std::string_view why) {
        result_.kept.push_back("Kept " + what + ": " + std::string(why));
    }

    // True when a link stood where the installation put a file or a
    // directory: what lies there is not touched, and the record stays so
    // that the removal can be finished once the link is gone.
    bool Blocked() const { return blocked_; }

  private:
    static constexpr std::string_view kUsedByAnother = "another installation uses it";
    bool blocked_ = false;

    // True when another registered installation names the place the walk to
    // canonical reaches (a place the walk cannot name is not removed anyway).
    bool UsedByAnother(const std::string& canonical, bool directory) const {
        const std::optional<fs::path> host = WalkedHostPath(dos_, canonical, &anchors_);
        return host && (directory ? others_.UsesDirectory(*host) : others_.UsesFile(*host));
    }

    // Opens the directory of path; false (reported) when that cannot be done
    // without following a link.
    bool Reach(const std::string& path, const std::string& canonical, WalkedPath& at) {
        switch (WalkToParent(dos_, canonical, at, &anchors_)) {
        case WalkOutcome::Reached:
            return true;
        case WalkOutcome::Missing:
            result_.notices.push_back(path + " was gone already");
            return false;
        case WalkOutcome::Link:
            blocked_ = true;
            Keep(path, "it lies behind a symbolic link");
            return false;
        case WalkOutcome::Unnamed:
            Keep(path, "it names no place on the drives");
            return false;
        case WalkOutcome::Failed:
            Keep(path, std::strerror(errno));
            return false;
        }
        return false;
    }

    const dos::DosServices& dos_;
    const WalkAnchors& anchors_;
    const OtherInstallations& others_;
    UninstallResult& result_;
};

// The made directories that are to go before the record and those that hold
// it (the record's own directory and its parents), each deepest first.
void SplitDirectories(const std::vector<std::string>& made, std::string_view own,
                      std::vector<std::string>& before, std::vector<std::string>& after) {
    for (const std::string& dir : made) {
        // A directory that contains the record's own one has to wait. With own C:\APPS\CORVEX,
        // C:\APPS goes to after and C:\DATA to before.
        const std::string canonical = CanonicalDosPath(dir).value_or("");
        (DosPathWithin(own, canonical) ? after : before).push_back(dir);
    }
    auto deepestFirst = [](const std::string& a, const std::string& b) {
        return Depth(CanonicalDosPath(a).value_or("")) > Depth(CanonicalDosPath(b).value_or(""));
    };
    // Directories made later lie deeper or beside earlier ones; among equals
    // the later one goes first.
    std::reverse(before.begin(), before.end());
    std::reverse(after.begin(), after.end());
    // The sort must be stable, or the reversed order among directories of equal depth would be
    // lost.
    std::stable_sort(before.begin(), before.end(), deepestFirst);
    std::stable_sort(after.begin(), after.end(), deepestFirst);
}

} // namespace

std::optional<TrustedRecord> ReadTrustedRecord(const dos::DosServices& dos, std::string_view dir,
                                               const InstallRegistry& registry, std::string& error,
                                               int& status) {
    status = 1;
    const std::optional<std::string> own = CanonicalDosPath(dir);
    if (!own) {
        error = std::string(dir) + " is not a full DOS path (such as C:\\CORVEX)";
        return std::nullopt;
    }
    TrustedRecord trusted;
    trusted.recordPath = std::string(dir);
    if (trusted.recordPath.back() != '\\' && trusted.recordPath.back() != '/')
        trusted.recordPath += '\\';
    trusted.recordPath += kInstallRecordName;
    const std::string& recordPath = trusted.recordPath;

    const dos::DosResult<fs::path> host = dos.ToHostPath(*own);
    std::optional<RegisteredInstallation> entry =
        host.Ok() ? registry.Find(host.value) : std::nullopt;
    if (entry && CanonicalDosPath(entry->destination) != own)
        entry.reset();
    // Links on the way there when it was installed are the installation's
    // own: the directory they led to is reached through the registered host
    // directory.
    if (entry) {
        trusted.anchors = entry->directories;
        trusted.anchors.push_back(WalkAnchor{*own, entry->host});
    }

    // A directory that has become a link (or lies behind one) holds nothing
    // the removal may touch; its record stays too, for a later run.
    DirFd ownDir;
    const WalkOutcome ownWalk =
        WalkToDirectory(dos, *own, ownDir, entry ? &trusted.anchors : nullptr);
    switch (ownWalk) {
    case WalkOutcome::Reached:
    case WalkOutcome::Missing:
        break;
    case WalkOutcome::Link:
        error = std::string(dir) +
                " is no longer a directory of its own (it is a link or lies behind one); "
                "nothing was removed";
        return std::nullopt;
    default:
        error = "there is no install record " + recordPath + "; nothing was removed";
        return std::nullopt;
    }

    if (!entry) {
        status = 2;
        error = std::string(dir) + " is no registered installation (" + registry.Dir().string() +
                " has no entry for it); nothing was removed";
        return std::nullopt;
    }
    trusted.entry = *entry;

    std::string why;
    std::optional<std::string> registered;
    if (const int fd = ::open(registry.RecordPath(entry->key).c_str(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        fd >= 0) {
        registered = ReadWhole(fd, why);
        ::close(fd);
    } else {
        why = std::strerror(errno);
    }
    RecordError damage;
    std::optional<InstallRecord> record;
    if (registered) {
        registered->resize(WholeLines(*registered).size());
        record = ParseInstallRecord(*registered, &damage);
        why = damage.message;
    }
    if (!record) {
        error = "the registered install record of " + std::string(dir) + " is damaged (" + why +
                "); nothing was removed";
        return std::nullopt;
    }

    if (ownWalk == WalkOutcome::Missing) {
        // Removed by hand: what is left of it (its groups, other
        // directories) goes as registered.
        trusted.readableMissing = true;
        trusted.record = std::move(*record);
        status = 0;
        return trusted;
    }

    // The readable copy must say what the registered one says: anything
    // else was written by someone other than the installer.
    WalkedPath at;
    std::optional<std::string> present;
    if (WalkToParent(dos, *CanonicalDosPath(recordPath), at, &trusted.anchors) ==
        WalkOutcome::Reached) {
        struct stat st {};
        if (::fstatat(at.parent.get(), at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
            errno == ENOENT) {
            // The readable copy is gone (or was moved away after it was
            // changed): the registered record says all there is to say.
            trusted.readableMissing = true;
            trusted.record = std::move(*record);
            status = 0;
            return trusted;
        }
        const int fd = S_ISREG(st.st_mode)
                           ? ::openat(at.parent.get(), at.name.c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                           : -1;
        if (fd >= 0) {
            present = ReadWhole(fd, why);
            ::close(fd);
        }
    }
    if (!present || registered->compare(0, present->size(), *present) != 0) {
        error = "the install record " + recordPath +
                " was changed after the installation; nothing was removed. Move it away to "
                "remove the installation as it was registered";
        return std::nullopt;
    }
    trusted.record = std::move(*record);
    status = 0;
    return trusted;
}

UninstallResult Uninstall(dos::DosServices& dos, std::string_view dir,
                          const GroupRemover& removeGroups, const InstallRegistry& registry) {
    UninstallResult result;
    int status = 0;
    std::optional<TrustedRecord> trusted =
        ReadTrustedRecord(dos, dir, registry, result.error, status);
    if (!trusted)
        return result;
    const std::string own = *CanonicalDosPath(dir);
    const InstallRecord& record = trusted->record;
    const std::string& recordPath = trusted->recordPath;

    // What another installation uses stays; while an entry of the registry
    // cannot be read, what its installation uses is unknown, so nothing goes.
    const OtherInstallations others(dos, registry, trusted->entry.key);
    if (!others.Unreadable().empty()) {
        result.error = "the registry entry " + others.Unreadable().front().string() +
                       " cannot be read, and the installation it stands for may use the same "
                       "files; nothing was removed";
        return result;
    }
    Remover remover(dos, trusted->anchors, others, result);
    std::set<std::string> dirs{own};
    for (const std::string& made : record.directories)
        dirs.insert(*CanonicalDosPath(made));
    for (const RecordedFile& file : record.files)
        dirs.insert(ParentOf(*CanonicalDosPath(file.path)));
    for (const std::string& each : dirs)
        remover.RemoveLeftovers(each);

    for (const RecordedFile& file : record.files)
        remover.RemoveFile(file);

    std::vector<std::string> groups;
    for (const std::string& group : record.groups) {
        if (others.UsesGroup(group))
            result.kept.push_back("Kept group " + group + ": another installation uses it");
        else
            groups.push_back(group);
    }
    if (!groups.empty()) {
        if (!removeGroups || !removeGroups(groups, result.notices)) {
            result.error = "Program Manager could not be reached to remove the groups; the "
                           "install record " +
                           recordPath + " stays, run the removal again";
            return result;
        }
        for (const std::string& group : groups)
            result.removed.push_back("group " + group);
    }

    std::vector<std::string> before, after;
    SplitDirectories(record.directories, own, before, after);
    for (const std::string& made : before)
        remover.RemoveDirectory(made);
    if (remover.Blocked()) {
        result.error = "what the installation made is partly behind symbolic links, kept as "
                       "named; the install record " +
                       recordPath + " stays, run the removal again once they are gone";
        return result;
    }
    WalkedPath at;
    if (trusted->readableMissing) {
        result.notices.push_back(recordPath + " was gone already; removed as registered");
    } else if (WalkToParent(dos, *CanonicalDosPath(recordPath), at, &trusted->anchors) !=
                   WalkOutcome::Reached ||
               ::unlinkat(at.parent.get(), at.name.c_str(), 0) != 0) {
        result.error =
            "cannot remove the install record " + recordPath + ": " + std::strerror(errno);
        return result;
    } else {
        result.removed.push_back(recordPath);
    }
    registry.Forget(trusted->entry.key);
    for (const std::string& made : after)
        remover.RemoveDirectory(made);
    result.ok = true;
    return result;
}

} // namespace corvex::install
