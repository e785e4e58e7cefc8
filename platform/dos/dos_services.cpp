// SPDX-License-Identifier: MIT
#include "platform/dos/dos_services.h"

#include "platform/dos/ascii.h"
#include "platform/dos/dos_wildcard.h"
#include "platform/dos/listing_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

namespace corvex::dos {
namespace {

namespace fs = std::filesystem;

// Carries out DOS file and directory calls on host directories that stand for drives. A path is
// first reduced to a drive and components by Locate, which works on text alone; UseDrive then
// finds the drive's root, and MatchOnHost spells the components as they are on the disk, ignoring
// letter case. Only then does a host call follow, whose errno becomes a DOS error. The object
// keeps one current drive and a current directory for each drive letter; relative paths start from
// these. The listing cache serves both the case matching and the file search.
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// 'c' gives 2. Expects an ASCII letter: anything else would index outside the 26 directories, so
// callers check first or take the letter from the drive map.
int Index(char letter) {
    return FoldCase(letter) - 'A';
}

// Adds no second slash after the root: "/" and "a" give "/a".
std::string Join(const std::string& dir, std::string_view name) {
    std::string p = dir;
    if (p.empty() || p.back() != '/')
        p += '/';
    p += name;
    return p;
}

// stat follows symbolic links, so a link to a directory counts as one. A failed stat counts as no
// directory.
bool IsDirectory(const std::string& host) {
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A DOS path reduced to its drive and the components below the drive's root.
struct DosLocation {
    char drive = 0; // upper case
    std::vector<std::string> components;
};

// A location matched against the host.
struct HostMatch {
    std::string host;
    std::vector<std::string> names; // the components as spelled on the host
};

// Walks down from the root, one component at a time, preferring the exact spelling to another
// letter case. With "docs" on the disk, DOCS\NEW.TXT becomes docs/NEW.TXT: a component that does
// not exist is kept as typed, so the result can also name something still to be created. This
// never fails; the host call that follows finds out what is missing.
HostMatch MatchOnHost(ListingCache& listings, const fs::path& root,
                      const std::vector<std::string>& components) {
    HostMatch m{root.native(), {}};
    bool existing = true;
    for (const std::string& c : components) {
        std::string exact = Join(m.host, c);
        if (existing) {
            struct stat st {};
            // lstat, not stat, so that a symbolic link whose target is missing still counts as an
            // existing name. An exact hit also spares reading the directory.
            if (::lstat(exact.c_str(), &st) == 0) {
                m.host = std::move(exact);
                m.names.push_back(c);
                continue;
            }
            // No listing, for instance because the path so far is a file, is treated like a
            // listing without the name.
            std::shared_ptr<const Listing> listing = listings.Get(m.host);
            if (const std::string* other = listing ? listing->FindIgnoringCase(c) : nullptr) {
                m.host = Join(m.host, *other);
                m.names.push_back(*other);
                continue;
            }
            existing = false; // nothing below a missing component exists either
        }
        m.host = std::move(exact);
        m.names.push_back(c);
    }
    return m;
}

// The error for a host call on `host` that failed with err: a missing file
// whose directory is missing too is a missing path.
DosError HostError(int err, const std::string& host) {
    // A missing b.txt in an existing directory stays FileNotFound (2); when the directory is
    // missing as well it becomes PathNotFound (3).
    if (err == ENOENT && !IsDirectory(fs::path(host).parent_path()))
        return DosError::PathNotFound;
    return ErrorFromErrno(err);
}

// Number of components of an absolute, normal path ("/" has none).
size_t Depth(const fs::path& p) {
    // A trailing slash yields an empty last element, which is not counted: "/a/b/" and "/a/b" both
    // have depth 2.
    size_t n = 0;
    for (const auto& c : p.relative_path())
        n += c.empty() ? 0 : 1;
    return n;
}

// The components of p below root, when root holds p.
std::optional<std::vector<std::string>> Below(const fs::path& root, const fs::path& p) {
    // Compares whole components, not characters, so that "/data/c" does not hold "/data/cd".
    auto r = root.begin(), q = p.begin();
    for (; r != root.end(); ++r, ++q) {
        if (r->empty())
            continue; // the empty name of a trailing separator
        if (q == p.end() || *r != *q)
            return std::nullopt;
    }
    // Stays empty when p is the root itself, which differs from nullopt, the answer for a path
    // outside the root.
    std::vector<std::string> rest;
    for (; q != p.end(); ++q) {
        if (!q->empty())
            rest.push_back(q->string());
    }
    return rest;
}

// The drive whose root holds an absolute, normal path most closely (the
// deepest root; on equal depth the first letter), with the components below
// it. A root is also tried in its canonical form, since the kernel reports
// working directories with symbolic links resolved.
std::optional<std::pair<char, std::vector<std::string>>> ClosestDrive(const DriveMap& drives,
                                                                      const fs::path& p) {
    size_t bestDepth = 0;
    std::optional<std::pair<char, std::vector<std::string>>> best;
    for (char letter : drives.Letters()) {
        const fs::path& root = drives.Find(letter)->root;
        std::error_code ec;
        // The weak form also works for a root whose last directories do not exist yet, as with
        // drives made on demand.
        const fs::path canonical = fs::weakly_canonical(root, ec);
        for (const fs::path& r : {root, ec ? root : canonical}) {
            auto rest = Below(r, p);
            // With C on /u/c and D on /u/c/data, the path /u/c/data/x fits both; depth 3 beats 2,
            // so the result is D with "x". The strict comparison keeps the earlier letter on equal
            // depth.
            if (rest && (!best || Depth(r) > bestDepth)) {
                best.emplace(letter, std::move(*rest));
                bestDepth = Depth(r);
            }
        }
    }
    return best;
}

} // namespace

// Starts in the drive and directory that correspond to workingDir. If no drive holds it, the
// current drive and directories keep their initial values.
DosServices::DosServices(DriveMap drives, const std::filesystem::path& workingDir)
    : drives_(std::move(drives)), listings_(std::make_shared<ListingCache>()) {
    std::error_code ec;
    fs::path wd = workingDir.is_absolute() ? workingDir : fs::absolute(workingDir, ec);
    // Below compares component by component, so "." and ".." have to be resolved beforehand.
    if (auto best = ClosestDrive(drives_, wd.lexically_normal())) {
        current_ = best->first;
        dirs_[Index(current_)] = std::move(best->second);
    }
}

namespace {

// The process's working directory; "/" when it has been removed.
fs::path WorkingDirectory() {
    std::error_code ec;
    fs::path wd = fs::current_path(ec);
    return ec ? fs::path("/") : wd;
}

} // namespace

DosServices::DosServices(DriveMap drives) : DosServices(std::move(drives), WorkingDirectory()) {}

DosServices DosServices::FromEnvironment() {
    return DosServices(DriveMapFromEnvironment(), WorkingDirectory());
}

// Gives null for a letter without a drive, which callers report as InvalidDrive or as a failed
// query. Creating the root on each use costs little, since nothing happens when it already exists.
const Drive* DosServices::UseDrive(char letter) const {
    const Drive* d = drives_.Find(letter);
    if (d != nullptr && d->makeOnDemand) {
        std::error_code ec;
        fs::create_directories(d->root, ec); // a failure shows in the call that needed it
    }
    return d;
}

namespace {

// Reduces a DOS path to a drive and its components, or says why it cannot.
DosError Locate(std::string_view path, char currentDrive,
                const std::array<std::vector<std::string>, 26>& dirs, DosLocation& out) {
    // Host calls take C strings and would stop at the NUL, acting on a shorter path than the one
    // given.
    if (path.find('\0') != std::string_view::npos)
        return DosError::PathNotFound;
    out.drive = currentDrive;
    // With A\B current on D, "d:..\x.txt" gives drive D and the components A and x.txt. The drive
    // letter is folded; the names keep their spelling.
    if (path.size() >= 2 && path[1] == ':') {
        if (!IsAsciiLetter(path[0]))
            return DosError::InvalidDrive;
        out.drive = FoldCase(path[0]);
        path.remove_prefix(2);
    }
    // Also covers a current drive that is not a letter, which must not get as far as Index.
    if (!IsAsciiLetter(out.drive))
        return DosError::InvalidDrive;
    out.components.clear();
    // Without a leading separator the path starts in the current directory of its own drive, not
    // of the current one. "D:" alone and the empty path therefore name that directory.
    if (path.empty() || !IsSeparator(path.front()))
        out.components = dirs[Index(out.drive)];
    while (!path.empty()) {
        size_t end = 0;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        std::string_view c = path.substr(0, end);
        path.remove_prefix(end < path.size() ? end + 1 : end);
        // Empty components come from doubled separators.
        if (c.empty() || c == ".")
            continue;
        // Resolved on the text, without asking the host, so "X\.." works even where X does not
        // exist.
        if (c == "..") {
            if (!out.components.empty())
                out.components.pop_back(); // at the root, ".." stays there
            continue;
        }
        out.components.emplace_back(c);
    }
    return DosError::None;
}

} // namespace

// Succeeds for files that do not exist; only a malformed path or an unmapped drive is an error.
DosResult<std::filesystem::path> DosServices::ToHostPath(std::string_view dosPath) const {
    DosLocation loc;
    if (DosError e = Locate(dosPath, current_, dirs_, loc); e != DosError::None)
        return {{}, e};
    const Drive* d = UseDrive(loc.drive);
    if (d == nullptr)
        return {{}, DosError::InvalidDrive};
    return {fs::path(MatchOnHost(*listings_, d->root, loc.components).host), DosError::None};
}

std::optional<std::string> DosServices::ToDosPath(const std::filesystem::path& hostPath) const {
    std::error_code ec;
    fs::path p = hostPath.is_absolute() ? hostPath : fs::absolute(hostPath, ec);
    if (ec)
        return std::nullopt;
    auto best = ClosestDrive(drives_, p.lexically_normal());
    if (!best)
        return std::nullopt;
    // The root itself comes out as "C:\" with its separator; deeper paths have none at the end.
    std::string dos{best->first, ':', '\\'};
    for (size_t i = 0; i < best->second.size(); ++i) {
        const std::string& c = best->second[i];
        // On the host a backslash is an ordinary character in a name, but in a DOS path it would
        // split the name in two.
        if (c.find('\\') != std::string::npos)
            return std::nullopt;
        if (i > 0)
            dos += '\\';
        dos += c;
    }
    return dos;
}

namespace {

// The regular files of a directory's listing that match the last component
// pattern, sorted by name; see FindFiles.
std::vector<FoundFile> MatchListing(const std::string& dir, const Listing& listing,
                                    std::string_view pattern) {
    // The pattern is empty when the path ended in a separator or a drive colon.
    if (pattern.empty())
        return {};

    std::vector<FoundFile> found;
    // Adds the file and returns true only if it is a regular file, following links. A file deleted
    // since the listing was read, or a link without a target, is passed over.
    auto take = [&](std::string_view name) {
        std::string host = Join(dir, name);
        struct stat st {};
        if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        found.push_back({std::string(name), fs::path(std::move(host)),
                         static_cast<std::uintmax_t>(st.st_size), StampFromTime(st.st_mtime),
                         static_cast<std::uint32_t>(st.st_mode)});
        return true;
    };
    if (!HasWildcards(pattern)) {
        // The exact spelling wins over its case variants.
        if (pattern.starts_with('.'))
            return {}; // hidden
        // The listing is as current as the directory: a name it lacks in
        // every case is not there, and needs no look on the disk.
        const std::string* first = listing.FindIgnoringCase(pattern);
        if (first == nullptr)
            return {};
        if (take(pattern))
            return found;
        // The first case variant in byte order is usually the only one; when
        // it is not a regular file, the next variant that is.
        if (take(*first))
            return found;
        std::vector<std::string_view> variants;
        for (const ListingEntry& e : listing.entries) {
            if (EqualIgnoringCase(e.name, pattern) && e.name != *first)
                variants.push_back(e.name);
        }
        // Sorted so that the choice among several case variants does not depend on the order of
        // the listing.
        std::sort(variants.begin(), variants.end());
        for (std::string_view v : variants) {
            if (take(v))
                return found;
        }
        return {};
    }

    for (const ListingEntry& e : listing.entries) {
        if (e.name.starts_with('.'))
            continue; // hidden
        // Saves a stat for directories and devices. Links, and file systems that report no type,
        // need the stat in take to decide.
        if (e.type != DT_REG && e.type != DT_LNK && e.type != DT_UNKNOWN)
            continue;
        if (MatchesDosPattern(pattern, e.name))
            take(e.name);
    }
    if (found.empty())
        return {};
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}

} // namespace

DosResult<std::vector<FoundFile>> DosServices::FindFiles(std::string_view dosPattern) const {
    return FindFilesOr(dosPattern, {}, nullptr);
}

// Searches one directory for the pattern and, only if that finds nothing, for the alternative,
// which is a bare name or pattern without a directory. Both run over the same listing, so the
// directory is not read again in between.
DosResult<std::vector<FoundFile>> DosServices::FindFilesOr(std::string_view dosPattern,
                                                           std::string_view alternative,
                                                           bool* usedAlternative) const {
    if (usedAlternative != nullptr)
        *usedAlternative = false;
    // The directory part keeps its last separator, so that "\*.TXT" stays
    // at the root and "C:*.TXT" in C's current directory.
    const size_t cut = dosPattern.find_last_of("\\/:");
    // "C:\DOCS\*.TXT" is cut into "C:\DOCS\" and "*.TXT"; without any separator the whole text is
    // the pattern.
    const std::string_view dirPart =
        cut == std::string_view::npos ? std::string_view() : dosPattern.substr(0, cut + 1);
    const std::string_view pattern =
        cut == std::string_view::npos ? dosPattern : dosPattern.substr(cut + 1);

    // Locate sees only the directory part, so the patterns have to be checked here.
    if (dosPattern.find('\0') != std::string_view::npos ||
        alternative.find('\0') != std::string_view::npos)
        return {{}, DosError::PathNotFound};
    DosLocation loc;
    if (DosError e = Locate(dirPart, current_, dirs_, loc); e != DosError::None)
        return {{}, e};
    const Drive* d = UseDrive(loc.drive);
    if (d == nullptr)
        return {{}, DosError::InvalidDrive};
    const std::string dir = MatchOnHost(*listings_, d->root, loc.components).host;

    std::shared_ptr<const Listing> listing = listings_->Get(dir);
    if (listing == nullptr) {
        // Read at once, before another call can overwrite it. ENOENT concerns the directory here,
        // so it means a missing path, where ErrorFromErrno would say FileNotFound.
        const int err = errno;
        return {{}, err == ENOENT || err == ENOTDIR ? DosError::PathNotFound : ErrorFromErrno(err)};
    }
    std::vector<FoundFile> found = MatchListing(dir, *listing, pattern);
    if (found.empty() && !alternative.empty()) {
        found = MatchListing(dir, *listing, alternative);
        if (usedAlternative != nullptr)
            *usedAlternative = !found.empty();
    }
    if (found.empty())
        return {{}, DosError::FileNotFound};
    return {std::move(found), DosError::None};
}

DosResult<FileStamp> DosServices::GetFileStamp(std::string_view dosPath) const {
    DosResult<fs::path> host = ToHostPath(dosPath);
    if (!host.Ok())
        return {{}, host.error};
    DosResult<FileStamp> s = ReadFileStamp(host.value);
    // Decides afterwards whether only the file is missing or its directory too.
    if (s.error == DosError::FileNotFound)
        s.error = HostError(ENOENT, host.value.native());
    return s;
}

DosError DosServices::SetFileStamp(std::string_view dosPath, FileStamp stamp) {
    DosResult<fs::path> host = ToHostPath(dosPath);
    if (!host.Ok())
        return host.error;
    // As in GetFileStamp, FileNotFound is refined to PathNotFound when the directory is missing as
    // well.
    DosError e = WriteFileStamp(host.value, stamp);
    return e == DosError::FileNotFound ? HostError(ENOENT, host.value.native()) : e;
}

DosError DosServices::MakeDirectory(std::string_view dosPath) {
    DosLocation loc;
    if (DosError e = Locate(dosPath, current_, dirs_, loc); e != DosError::None)
        return e;
    const Drive* d = UseDrive(loc.drive);
    if (d == nullptr)
        return DosError::InvalidDrive;
    if (loc.components.empty())
        return DosError::AccessDenied; // the root exists by definition
    // If the directory exists in another letter case, this gives its real name, so mkdir fails
    // with EEXIST, reported as AccessDenied, instead of making a second one beside it.
    const std::string host = MatchOnHost(*listings_, d->root, loc.components).host;
    if (::mkdir(host.c_str(), 0777) != 0) {
        const int err = errno;
        // mkdir makes only the last component, so ENOENT means that a directory above it is
        // missing.
        return err == ENOENT ? DosError::PathNotFound : ErrorFromErrno(err);
    }
    return DosError::None;
}

bool DosServices::DirectoryExists(std::string_view dosPath) const {
    DosResult<fs::path> host = ToHostPath(dosPath);
    return host.Ok() && IsDirectory(host.value.native());
}

// Compares in 64 bits before narrowing, so a large disk cannot turn into a negative number.
std::int32_t DosServices::CappedFreeSpace(std::uint64_t bytes) {
    return bytes >= static_cast<std::uint64_t>(kFreeSpaceCap) ? kFreeSpaceCap
                                                              : static_cast<std::int32_t>(bytes);
}

// 0 asks for the current drive. The result is -1 when there is no such drive or the host cannot
// tell.
std::int32_t DosServices::FreeSpace(char drive) const {
    const char letter = drive == 0 ? current_ : drive;
    const Drive* d = IsAsciiLetter(letter) ? UseDrive(letter) : nullptr;
    if (d == nullptr)
        return -1;
    struct statvfs vfs {};
    if (::statvfs(d->root.c_str(), &vfs) != 0)
        return -1;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
    // bytes are 4096000 bytes.
    const std::uint64_t blocks = vfs.f_bavail, size = vfs.f_frsize;
    // Tests by division whether the product would overflow 64 bits; the check for 0 keeps the
    // division valid.
    if (size != 0 && blocks > std::numeric_limits<std::uint64_t>::max() / size)
        return kFreeSpaceCap;
    return CappedFreeSpace(blocks * size);
}

char DosServices::CurrentDrive() const {
    return current_;
}

// Changes the drive only; each drive keeps its own current directory for when it is selected
// again.
DosError DosServices::SetCurrentDrive(char drive) {
    if (drives_.Find(drive) == nullptr)
        return DosError::InvalidDrive;
    current_ = FoldCase(drive);
    return DosError::None;
}

// Gives an empty string for anything but a letter. A letter without a drive gives its root, since
// no directory is ever stored for it.
std::string DosServices::CurrentDirectory(char drive) const {
    const char letter = drive == 0 ? current_ : FoldCase(drive);
    if (!IsAsciiLetter(letter))
        return {};
    std::string dos{letter, ':', '\\'};
    const std::vector<std::string>& dir = dirs_[Index(letter)];
    for (size_t i = 0; i < dir.size(); ++i) {
        if (i > 0)
            dos += '\\';
        dos += dir[i];
    }
    return dos;
}

// Sets the directory of the drive named in the path without making that drive current. On failure
// the old directory stays.
DosError DosServices::ChangeDirectory(std::string_view dosPath) {
    DosLocation loc;
    if (DosError e = Locate(dosPath, current_, dirs_, loc); e != DosError::None)
        return e;
    const Drive* d = UseDrive(loc.drive);
    if (d == nullptr)
        return DosError::InvalidDrive;
    HostMatch m = MatchOnHost(*listings_, d->root, loc.components);
    if (!IsDirectory(m.host))
        return DosError::PathNotFound;
    // Stores the names as spelled on the host, so CurrentDirectory shows those and later lookups
    // match at the first try.
    dirs_[Index(loc.drive)] = std::move(m.names);
    return DosError::None;
}

// Returns the path whether or not the directory could be made; a failure shows when the caller
// uses it.
std::string DosServices::WindowsDirectory() {
    static constexpr const char* kWindows = "C:\\WINDOWS";
    if (!DirectoryExists(kWindows))
        MakeDirectory(kWindows);
    return kWindows;
}

std::string DosServices::SystemDirectory() {
    static constexpr const char* kSystem = "C:\\WINDOWS\\SYSTEM";
    // Comes first because MakeDirectory does not create missing parents.
    WindowsDirectory();
    if (!DirectoryExists(kSystem))
        MakeDirectory(kSystem);
    return kSystem;
}

} // namespace corvex::dos
