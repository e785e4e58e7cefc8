// SPDX-License-Identifier: MIT
#include "install/record/uninstall.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvex::install {

namespace {

// A directory the record names: its canonical DOS path and, when it is a real
// directory on the host (not a symbolic link), its resolved host path.
struct NamedDirectory {
    // Empty when the path has no canonical form.
    std::string dos;
    // Without a value the directory vouches for no file: RemoveFile skips it when it compares host
    // paths.
    std::optional<std::filesystem::path> host;
};

// Counts separators, so C:\APPS\CORVEX gives 2 and C:\APPS gives 1. A drive's root also gives 1,
// so the number orders a directory against its parents only below the root.
std::size_t Depth(std::string_view canonical) {
    return static_cast<std::size_t>(std::count(canonical.begin(), canonical.end(), '\\'));
}

// True when host path (resolved) is dir (resolved) or lies below it.
bool HostWithin(const std::filesystem::path& path, const std::filesystem::path& dir) {
    auto p = path.begin();
    for (auto d = dir.begin(); d != dir.end(); ++d, ++p) {
        // Compares whole components, so /c/APPS2 is not within /c/APPS. The end of path is tested
        // first, since a path shorter than dir has no component left to read.
        if (p == path.end() || *p != *d)
            return false;
    }
    return true;
}

// Gives the file's whole contents, or nothing with the reason in why, which ends up in the message
// to the user.
std::optional<std::string> ReadWhole(const std::filesystem::path& file, std::string& why) {
    // The caller has already seen a plain file here; O_NOFOLLOW makes the open fail if a link has
    // taken its place since.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // The text is taken before close, which may change errno.
            why = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Tested after each block, so a huge file is given up at most one buffer beyond the limit
        // and is not loaded whole.
        if (text.size() > kInstallRecordMaxSize) {
            why = "it is far larger than any install record";
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

// Carries out the single removals and notes each outcome in the caller's result as removed, kept
// or a notice; no failure here stops the run. Name must have been called for the directories
// before RemoveFile, which deletes only what lies within them, both by DOS path and by resolved
// host path.
class Remover {
  public:
    Remover(dos::DosServices& dos, UninstallResult& result) : dos_(dos), result_(result) {}

    // Gives true when the directory is a real one, reached from its drive's
    // root without a symbolic link on the way: only then does it hold what
    // the record names.
    bool Name(std::string_view dosPath) {
        NamedDirectory named{CanonicalDosPath(dosPath).value_or(""), std::nullopt};
        const dos::DosResult<std::filesystem::path> host = dos_.ToHostPath(dosPath);
        // The root of the same drive: the first two characters of the canonical path, such as
        // "C:", and a backslash.
        const dos::DosResult<std::filesystem::path> root =
            dos_.ToHostPath(named.dos.substr(0, 2) + "\\");
        struct stat st {};
        std::error_code ec, rootEc;
        // lstat does not follow a link in the last component, so a directory replaced by a link
        // fails here; links further up are found by the comparison below.
        if (host.Ok() && root.Ok() && ::lstat(host.value.c_str(), &st) == 0 &&
            S_ISDIR(st.st_mode)) {
            std::filesystem::path resolved = std::filesystem::canonical(host.value, ec);
            const std::filesystem::path rootResolved =
                std::filesystem::canonical(root.value, rootEc);
            // Builds the path the directory would have if nothing below the root were a link, and
            // compares it with the resolved one. Links above the root do no harm, as both sides
            // start from resolved paths.
            const std::filesystem::path below = host.value.lexically_relative(root.value);
            // For the root itself, appending "." and normalising would leave a trailing slash, and
            // the comparison would fail.
            const std::filesystem::path unlinked =
                below == "." ? rootResolved : (rootResolved / below).lexically_normal();
            if (!ec && !rootEc && resolved == unlinked)
                named.host = std::move(resolved);
        }
        const bool real = named.host.has_value();
        // Kept even without a host path, so that its files pass the check by DOS name and are then
        // refused by the one on the host.
        named_.push_back(std::move(named));
        return real;
    }

    void RemoveFile(const RecordedFile& file) {
        const std::string canonical = CanonicalDosPath(file.path).value_or("");
        // The first check is on names alone and comes before the disk is touched: a path outside
        // every named directory is kept whatever it holds.
        const bool namedDos = std::any_of(named_.begin(), named_.end(), [&](const auto& n) {
            return DosPathWithin(canonical, n.dos);
        });
        if (!namedDos) {
            Keep(file.path, "it lies outside the directories of the install record");
            return;
        }
        const dos::DosResult<std::filesystem::path> host = dos_.ToHostPath(file.path);
        struct stat st {};
        if (!host.Ok() || ::lstat(host.value.c_str(), &st) != 0) {
            // ENOTDIR means that a parent is now something other than a directory, so the file
            // cannot be there any more. errno is read only when lstat was the call that failed.
            if (!host.Ok() || errno == ENOENT || errno == ENOTDIR)
                result_.notices.push_back(file.path + " was gone already");
            else
                Keep(file.path, std::strerror(errno));
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            Keep(file.path, "it is no longer a plain file");
            return;
        }
        // The file's directory, resolved, must still be one the record names:
        // a directory swapped for a link elsewhere is not followed.
        std::error_code ec;
        const std::filesystem::path parent =
            std::filesystem::canonical(host.value.parent_path(), ec);
        const bool namedHost = !ec && std::any_of(named_.begin(), named_.end(), [&](const auto& n) {
            return n.host && HostWithin(parent, *n.host);
        });
        if (!namedHost) {
            Keep(file.path, "it lies outside the directories of the install record");
            return;
        }
        // The size is compared first because it costs nothing, and the file is read only when it
        // matches. A file that cannot be read has no digest, which differs from the recorded one,
        // so it is kept.
        if (static_cast<std::uintmax_t>(st.st_size) != file.size ||
            FileDigest(host.value) != file.digest) {
            Keep(file.path, "it has changed since it was installed");
            return;
        }
        if (::unlink(host.value.c_str()) != 0) {
            Keep(file.path, std::string("it cannot be removed: ") + std::strerror(errno));
            return;
        }
        result_.removed.push_back(file.path);
    }

    void RemoveDirectory(const std::string& dosPath) {
        const dos::DosResult<std::filesystem::path> host = dos_.ToHostPath(dosPath);
        struct stat st {};
        if (!host.Ok() || ::lstat(host.value.c_str(), &st) != 0) {
            result_.notices.push_back(dosPath + " was gone already");
            return;
        }
        if (!S_ISDIR(st.st_mode)) {
            Keep(dosPath, "it is no longer a directory");
            return;
        }
        // rmdir takes only an empty directory, which is what protects files that the record does
        // not name.
        if (::rmdir(host.value.c_str()) != 0) {
            // POSIX allows either error for a directory that still has entries.
            Keep(dosPath, errno == ENOTEMPTY || errno == EEXIST
                              ? std::string("it is not empty")
                              : std::string("it cannot be removed: ") + std::strerror(errno));
            return;
        }
        result_.removed.push_back(dosPath);
    }

    void Keep(const std::string& what, std::string_view why) {
        result_.kept.push_back("Kept " + what + ": " + std::string(why));
    }

  private:
    dos::DosServices& dos_;
    UninstallResult& result_;
    std::vector<NamedDirectory> named_;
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

// Checks everything that can refuse the whole run before it deletes anything: the path, the record
// and the directory it lies in. Then it removes files, groups, directories, the record and the
// directories that held it, in that order. ok is set only at the very end, so each early return
// reports a failure, with its reason in error.
UninstallResult Uninstall(dos::DosServices& dos, std::string_view dir,
                          const GroupRemover& removeGroups) {
    UninstallResult result;
    const std::optional<std::string> own = CanonicalDosPath(dir);
    if (!own) {
        result.error = std::string(dir) + " is not a full DOS path (such as C:\\CORVEX)";
        return result;
    }
    std::string recordPath(dir);
    if (recordPath.back() != '\\' && recordPath.back() != '/')
        recordPath += '\\';
    recordPath += kInstallRecordName;

    const dos::DosResult<std::filesystem::path> host = dos.ToHostPath(recordPath);
    struct stat st {};
    // lstat, so that a link in the record's place is seen as a link and refused below.
    if (!host.Ok() || ::lstat(host.value.c_str(), &st) != 0) {
        result.error = "there is no install record " + recordPath + "; nothing was removed";
        return result;
    }
    std::string why;
    std::optional<std::string> text;
    if (!S_ISREG(st.st_mode))
        why = "it is not a plain file";
    else
        text = ReadWhole(host.value, why);
    RecordError damage;
    std::optional<InstallRecord> record;
    // Without text, why already holds the reason from the branch above and must not be
    // overwritten.
    if (text) {
        record = ParseInstallRecord(*text, &damage);
        why = damage.message;
    }
    if (!record) {
        result.error =
            "the install record " + recordPath + " is damaged (" + why + "); nothing was removed";
        return result;
    }

    Remover remover(dos, result);
    // A directory that has become a link (or something else) holds nothing
    // the removal may touch, so every file would be kept; the record goes
    // nowhere either, for a later run.
    if (!remover.Name(dir)) {
        result.error = std::string(dir) +
                       " is no longer a directory of its own (it is a link or lies behind one); "
                       "nothing was removed";
        return result;
    }
    // The results are not needed here: a directory that is no longer real merely covers no files.
    // All have to be named before the first file is judged.
    for (const std::string& made : record->directories)
        remover.Name(made);

    for (const RecordedFile& file : record->files)
        remover.RemoveFile(file);

    if (!record->groups.empty()) {
        // An empty function counts as unreachable. Returning here leaves the record and the
        // directories in place; files already gone give only notices on the next run.
        if (!removeGroups || !removeGroups(record->groups, result.notices)) {
            result.error = "Program Manager could not be reached to remove the groups; the "
                           "install record " +
                           recordPath + " stays, run the removal again";
            return result;
        }
        for (const std::string& group : record->groups)
            result.removed.push_back("group " + group);
    }

    std::vector<std::string> before, after;
    SplitDirectories(record->directories, *own, before, after);
    for (const std::string& made : before)
        remover.RemoveDirectory(made);
    // By now only the directories that hold the record are left, and they cannot become empty
    // while it exists. If this fails they stay as well, and the run can be repeated.
    if (::unlink(host.value.c_str()) != 0) {
        result.error =
            "cannot remove the install record " + recordPath + ": " + std::strerror(errno);
        return result;
    }
    result.removed.push_back(recordPath);
    for (const std::string& made : after)
        remover.RemoveDirectory(made);
    result.ok = true;
    return result;
}

} // namespace corvex::install
