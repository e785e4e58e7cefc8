// SPDX-License-Identifier: MIT
#include "install/record/host_walk.h"
#include "install/record/install_record.h"
#include "install/record/install_registry.h"
#include "install/record/stale_temporaries.h"
#include "platform/dos/ascii.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>

namespace corvex::install {

namespace {

namespace fs = std::filesystem;

// Cuts fd back to `end` after a failed write, so that the lines before it
// stay whole. Best effort: the write's own error is the one reported, so a
// failure here adds nothing to say.
void TakeBack(int fd, off_t end) {
    if (::ftruncate(fd, end) != 0)
        return;
}

// Writes all of text at offset `at` of fd; false with errno set when it could
// not.
bool WriteAt(int fd, std::string_view text, off_t at) {
    while (!text.empty()) {
        const ssize_t n = ::pwrite(fd, text.data(), text.size(), at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

// The whole of an open file, up to the largest record; nothing for a larger
// file or one that cannot be read.
std::optional<std::string> ReadAll(int fd) {
    std::string text;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
        if (text.size() > kInstallRecordMaxSize)
            return std::nullopt;
    }
}

bool HostWithin(const fs::path& path, const fs::path& dir) {
    const std::string p = path.string(), d = dir.string();
    return p == d || (p.size() > d.size() && p.compare(0, d.size(), d) == 0 &&
                      (d.back() == '/' || p[d.size()] == '/'));
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

InstallRecordWriter::InstallRecordWriter(dos::DosServices& dos, std::string destDir,
                                         InstallRegistry* registry, std::string product)
    : dos_(dos), destDir_(std::move(destDir)), registry_(registry), product_(std::move(product)) {}

InstallRecordWriter::~InstallRecordWriter() {
    FlushReadable();
    if (fd_ >= 0)
        ::close(fd_);
    if (copyFd_ >= 0)
        ::close(copyFd_);
}

std::string InstallRecordWriter::RecordPath() const {
    std::string path = destDir_;
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':')
        path += '\\';
    return path + std::string(kInstallRecordName);
}

bool InstallRecordWriter::Fail(std::string message) {
    if (error_.empty())
        error_ = std::move(message);
    return false;
}

bool InstallRecordWriter::Open() {
    if (opened_)
        return true;
    if (!error_.empty())
        return false;
    const std::string record = RecordPath();
    // The record goes into the destination directory, so it must exist first;
    // made here, it is the record's first step. One that another process
    // made meanwhile is there all the same, and is not this run's.
    bool made = false;
    if (!dos_.DirectoryExists(destDir_)) {
        made = dos_.MakeDirectory(destDir_) == dos::DosError::None;
        if (!made && !dos_.DirectoryExists(destDir_))
            return Fail("cannot make " + destDir_ + " for the install record");
    }
    const dos::DosResult<fs::path> host = dos_.ToHostPath(record);
    if (!host.Ok())
        return Fail("cannot name the install record " + record);
    recordHost_ = host.value;
    const fs::path hostDir = recordHost_.parent_path();

    // A record that is not there yet is made once the installation is
    // registered: an empty file found here is then none of ours.
    const int fd = ::open(recordHost_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    const bool missing = fd < 0 && errno == ENOENT;
    if (fd < 0 && !missing) {
        refusedExisting_ = errno == ELOOP;
        return Fail(errno == ELOOP
                        ? record + " is a symbolic link, not an install record; Install leaves "
                                   "it alone and stops"
                        : "cannot open " + record + ": " + std::strerror(errno));
    }
    fd_ = fd;
    struct stat st {};
    std::optional<std::string> present;
    if (missing)
        present = std::string();
    else if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        present = ReadAll(fd);
    auto refuse = [&](const std::string& why) {
        refusedExisting_ = true;
        ::close(fd_);
        fd_ = -1;
        return Fail(record + " " + why +
                    "; Install leaves it alone and stops. Move it away, or choose another "
                    "directory.");
    };
    if (!present)
        return refuse("is not an install record of this program");
    if (!present->empty() && !LooksLikeInstallRecord(*present))
        return refuse("is not an install record of this program");

    // The registered copy, which every line reaches first.
    std::string registered;
    std::string key;
    if (registry_ != nullptr) {
        std::string why;
        if (!registry_->Prepare(why))
            return Fail(why);
        registryDir_ = InstallRegistry::Resolved(registry_->Dir());
        key = InstallRegistry::KeyFor(hostDir);
        const std::optional<RegisteredInstallation> found = registry_->Find(hostDir);
        const bool known = found.has_value();
        if (found)
            entry_.directories = found->directories;
        const int copy = ::open(registry_->RecordPath(key).c_str(),
                                O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (copy < 0)
            return Fail("cannot open the registered copy of " + record + ": " +
                        std::strerror(errno));
        copyFd_ = copy;
        std::optional<std::string> copied = known ? ReadAll(copy) : std::string();
        if (!copied)
            return Fail("cannot read the registered copy of " + record);
        registered = std::move(*copied);
        // A line a stopped run cut short goes, so that the next line starts
        // a line of its own.
        if (const std::size_t whole = WholeLines(registered).size(); whole < registered.size()) {
            if (::ftruncate(copy, static_cast<off_t>(whole)) != 0)
                return Fail("cannot repair the registered copy of " + record + ": " +
                            std::strerror(errno));
            registered.resize(whole);
        }
        if (!missing && present->empty() && !known)
            return refuse("is not an install record of this program");
        // What the destination holds must be the registered record, or the
        // part of it that a run killed between the two writes left there.
        if (registered.substr(0, present->size()) != *present)
            return refuse(registered.empty()
                              ? "is an install record that no installation here registered"
                              : "was changed after the installation");
        if (!known && ::ftruncate(copy, 0) != 0)
            return Fail("cannot start the registered copy of " + record);
    } else {
        registered = *present;
    }

    // Leftovers of a run of this installation that was killed: in the
    // destination and in every directory its record names.
    RemoveLeftovers(registered);
    Known(registered);

    // Registered before the first line, so that a run killed at any moment
    // leaves an installation its removal knows.
    if (registry_ != nullptr) {
        entry_.key = key;
        entry_.destination = FullDosPath(dos_, destDir_).value_or(destDir_);
        entry_.host = InstallRegistry::Resolved(hostDir);
        entry_.product = product_;
        entry_.date = UtcNow();
        std::string why;
        if (!registry_->Register(entry_, why))
            return Fail(why);
        Touched(registry_->Dir());
    }
    if (missing) {
        fd_ = ::open(recordHost_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0)
            return Fail("cannot make " + record + ": " + std::strerror(errno));
    }
    opened_ = true;
    end_ = static_cast<off_t>(present->size());
    copyEnd_ = static_cast<off_t>(registered.size());
    Touched(hostDir);
    if (registered.empty()) {
        if (!Append(std::string(kInstallRecordSignature) + '\n'))
            return false;
    } else if (registered.size() > present->size()) {
        // Restored from the registered copy, the readable one says it all.
        if (!WriteAt(fd_, std::string_view(registered).substr(present->size()), end_))
            return Fail("cannot write " + record + ": " + std::strerror(errno));
        end_ = copyEnd_;
    }
    return !made || Recorded(destDir_, [](const std::string& path) { return DirectoryLine(path); });
}

void InstallRecordWriter::Known(const std::string& registered) {
    const std::optional<InstallRecord> record = ParseInstallRecord(registered, nullptr);
    if (!record)
        return;
    for (const RecordedFile& file : record->files)
        latestFiles_[*CanonicalDosPath(file.path)] = FileLine(file);
    for (const std::string& group : record->groups) {
        std::string upper(group);
        std::transform(upper.begin(), upper.end(), upper.begin(), dos::FoldCase);
        groups_.insert(std::move(upper));
    }
}

void InstallRecordWriter::RemoveLeftovers(const std::string& registered) {
    std::vector<std::string> dirs;
    // The destination as this run reaches it, links on the way and all,
    // and the other directories as the registry has them.
    WalkAnchors anchors = entry_.directories;
    if (const std::optional<std::string> own = FullDosPath(dos_, destDir_)) {
        dirs.push_back(*CanonicalDosPath(*own));
        destCanonical_ = dirs.back();
        anchors.push_back({dirs.back(), InstallRegistry::Resolved(recordHost_.parent_path())});
    }
    if (const std::optional<InstallRecord> record = ParseInstallRecord(registered, nullptr)) {
        for (const std::string& made : record->directories)
            dirs.push_back(*CanonicalDosPath(made));
        for (const RecordedFile& file : record->files) {
            const std::string path = *CanonicalDosPath(file.path);
            const std::size_t cut = path.rfind('\\');
            dirs.push_back(cut <= 2 ? path.substr(0, 3) : path.substr(0, cut));
        }
    }
    std::sort(dirs.begin(), dirs.end());
    dirs.erase(std::unique(dirs.begin(), dirs.end()), dirs.end());
    for (const std::string& dir : dirs) {
        DirFd fd;
        std::vector<std::string> removed;
        if (WalkToDirectory(dos_, dir, fd, &anchors) == WalkOutcome::Reached)
            RemoveStaleTemporaries(fd.get(), removed);
    }
}

bool InstallRecordWriter::Recorded(std::string_view dosPath,
                                   const std::function<std::string(const std::string&)>& line) {
    const std::optional<std::string> full = FullDosPath(dos_, dosPath);
    if (!full)
        return Fail("cannot name " + std::string(dosPath) + " in the install record");
    return Reachable(*full) && Append(line(*full));
}

bool InstallRecordWriter::Reachable(const std::string& fullPath) {
    if (registry_ == nullptr || !error_.empty())
        return error_.empty();
    const std::string canonical = *CanonicalDosPath(fullPath);
    if (!destCanonical_.empty() && DosPathWithin(canonical, destCanonical_))
        return true;
    const std::size_t cut = canonical.rfind('\\');
    const std::string parent = cut <= 2 ? canonical.substr(0, 3) : canonical.substr(0, cut);
    if (parent == lastReached_)
        return true;
    const dos::DosResult<fs::path> host = dos_.ToHostPath(parent);
    if (!host.Ok())
        return true; // the line names no place; the removal will say so
    const WalkAnchor dir{parent, InstallRegistry::Resolved(host.value)};
    lastReached_ = parent;
    const auto same = std::find_if(entry_.directories.begin(), entry_.directories.end(),
                                   [&](const WalkAnchor& a) { return a.dosDir == parent; });
    if (same != entry_.directories.end() && *same == dir)
        return true;
    if (same != entry_.directories.end())
        *same = dir;
    else
        entry_.directories.push_back(dir);
    std::string why;
    return registry_->Register(entry_, why) || Fail(why);
}

bool InstallRecordWriter::Append(const std::string& line) {
    if (!error_.empty())
        return false;
    // The removal reads no record larger than this: a line past it would
    // leave nothing of the installation removable.
    if (static_cast<std::uintmax_t>(copyFd_ < 0 ? end_ : copyEnd_) + line.size() >
        kInstallRecordMaxSize) {
        return Fail(RecordPath() + " has no room for the line \"" +
                    line.substr(0, line.size() - 1) + "\": an install record holds at most " +
                    std::to_string(kInstallRecordMaxSize >> 20) + " MiB");
    }
    if (copyFd_ < 0) {
        if (WriteAt(fd_, line, end_)) {
            end_ += static_cast<off_t>(line.size());
            return true;
        }
        const int error = errno;
        // Part of the line may have reached the disk (a full one takes what
        // fits in its last block): taken back, so that the lines before it
        // stay a record the removal can read.
        TakeBack(fd_, end_);
        return Fail("cannot write " + RecordPath() + ": " + std::strerror(error));
    }
    // The registered copy, which removal trusts, gets each line at once. The
    // readable copy follows in blocks: a run killed meanwhile leaves it a
    // first part of the registered one, which removal accepts and the next
    // run completes.
    if (!WriteAt(copyFd_, line, copyEnd_)) {
        const int error = errno;
        TakeBack(copyFd_, copyEnd_);
        return Fail("cannot write the registered copy of " + RecordPath() + ": " +
                    std::strerror(error));
    }
    copyEnd_ += static_cast<off_t>(line.size());
    pending_ += line;
    return pending_.size() < kPendingLimit || FlushReadable();
}

bool InstallRecordWriter::FlushReadable() {
    if (pending_.empty() || fd_ < 0)
        return true;
    const bool written = WriteAt(fd_, pending_, end_);
    const int error = errno;
    if (!written) {
        TakeBack(fd_, end_);
        pending_.clear();
        return Fail("cannot write " + RecordPath() + ": " + std::strerror(error));
    }
    end_ += static_cast<off_t>(pending_.size());
    pending_.clear();
    return true;
}

void InstallRecordWriter::Touched(const fs::path& hostDir) {
    const std::string dir = hostDir.string();
    if (dir == lastDir_)
        return;
    lastDir_ = dir;
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return;
    for (const auto& [device, known] : devices_) {
        if (device == st.st_dev)
            return;
    }
    devices_.emplace_back(st.st_dev, dir);
}

bool InstallRecordWriter::Sync() {
    bool ok = FlushReadable();
    for (const auto& [device, dir] : devices_) {
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || ::syncfs(fd) != 0) {
            ok = Fail("cannot make the installation durable on the filesystem of " + dir + ": " +
                      std::strerror(errno));
        }
        if (fd >= 0)
            ::close(fd);
    }
    return ok;
}

bool InstallRecordWriter::IsRecordPath(const fs::path& hostPath) const {
    struct stat target {};
    struct stat own {};
    const bool recordName =
        dos::EqualIgnoringCase(hostPath.filename().string(), kInstallRecordName);
    if (recordName && fd_ >= 0 && ::lstat(hostPath.c_str(), &target) == 0 &&
        ::fstat(fd_, &own) == 0 && target.st_dev == own.st_dev && target.st_ino == own.st_ino)
        return true;
    // Most targets share their directory with the one before: it is
    // resolved once.
    const std::string parentText = hostPath.parent_path().string();
    if (parentText != checkedParent_) {
        const fs::path parent = InstallRegistry::Resolved(hostPath.parent_path());
        checkedParent_ = parentText;
        parentIsRecords_ =
            !recordHost_.empty() && parent == InstallRegistry::Resolved(recordHost_.parent_path());
        parentInRegistry_ = !registryDir_.empty() && HostWithin(parent, registryDir_);
    }
    return parentInRegistry_ || (recordName && parentIsRecords_);
}

bool InstallRecordWriter::DirectoryMade(std::string_view dosPath) {
    if (!Open())
        return false;
    if (const dos::DosResult<fs::path> host = dos_.ToHostPath(dosPath); host.Ok())
        Touched(host.value.parent_path());
    return Recorded(dosPath, [](const std::string& path) { return DirectoryLine(path); });
}

bool InstallRecordWriter::FileReady(std::string_view dosPath, const fs::path& hostPath,
                                    std::uintmax_t size, dos::FileStamp stamp,
                                    std::uint64_t digest) {
    if (!Open())
        return false;
    Touched(hostPath.parent_path());
    RecordedFile file;
    file.size = size;
    file.stamp = stamp;
    file.digest = digest;
    const std::optional<std::string> full = FullDosPath(dos_, dosPath);
    if (!full)
        return Fail("cannot name " + std::string(dosPath) + " in the install record");
    file.path = *full;
    if (!Reachable(*full))
        return false;
    std::string line = FileLine(file);
    // The record says so already when its latest line for the path is this
    // one: a second run from the same disk leaves the record as it was.
    std::string& latest = latestFiles_[*CanonicalDosPath(*full)];
    if (latest == line)
        return error_.empty();
    if (!Append(line))
        return false;
    latest = std::move(line);
    return true;
}

bool InstallRecordWriter::FileWritten(std::string_view dosPath, const fs::path& hostPath) {
    if (!Open())
        return false;
    struct stat st {};
    const dos::DosResult<dos::FileStamp> stamp = dos::ReadFileStamp(hostPath);
    const std::optional<std::uint64_t> digest = FileDigest(hostPath);
    if (::lstat(hostPath.c_str(), &st) != 0 || !stamp.Ok() || !digest)
        return Fail("cannot read the installed file " + std::string(dosPath) +
                    " for the install record");
    return FileReady(dosPath, hostPath, static_cast<std::uintmax_t>(st.st_size), stamp.value,
                     *digest);
}

bool InstallRecordWriter::GroupMade(std::string_view name) {
    if (!Open())
        return false;
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(), dos::FoldCase);
    if (groups_.contains(upper))
        return error_.empty();
    if (!Append(GroupLine(name)))
        return false;
    groups_.insert(std::move(upper));
    return true;
}

} // namespace corvex::install
