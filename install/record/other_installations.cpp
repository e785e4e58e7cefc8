// SPDX-License-Identifier: MIT
#include "install/record/other_installations.h"

#include "install/record/host_walk.h"
#include "install/record/install_record.h"
#include "platform/dos/ascii.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace corvex::install {

namespace {

namespace fs = std::filesystem;

// A host path in the one spelling compared: absolute, normal, no trailing
// slash (but "/").
std::string Spelling(const fs::path& path) {
    // The normal form is worked out from the text alone, so no link is resolved: "/c/x/../app/"
    // becomes "/c/app". Stored paths and the paths asked about both pass through here, which lets
    // them be compared as plain strings.
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

bool Within(std::string_view path, std::string_view dir) {
    if (path.size() < dir.size() || path.compare(0, dir.size(), dir) != 0)
        return false;
    // A match must end at a whole name: "/c/app" holds "/c/app/x" but not "/c/apple". "/" needs
    // its own case because its slash is already part of the prefix.
    return path.size() == dir.size() || dir == "/" || path[dir.size()] == '/';
}

std::string Folded(std::string_view name) {
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(), dos::FoldCase);
    return upper;
}

// The registered record of key, as far as its last whole line; nothing when
// it cannot be read or is damaged.
std::optional<InstallRecord> RegisteredRecord(const InstallRegistry& registry,
                                              const std::string& key) {
    // O_NOFOLLOW refuses a link in the record's place, and O_NONBLOCK keeps the open from waiting
    // on a pipe without a writer.
    const int fd =
        ::open(registry.RecordPath(key).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        // A record over the limit counts as unreadable, not as a shorter record, since its missing
        // lines could name files still in use.
        if (text.size() > kInstallRecordMaxSize) {
            failed = true;
            break;
        }
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    // ParseInstallRecord refuses text that does not end in a newline, so without this cut a
    // half-written last line would cost the entire record.
    text.resize(WholeLines(text).size());
    return ParseInstallRecord(text, nullptr);
}

} // namespace

OtherInstallations::OtherInstallations(const dos::DosServices& dos, const InstallRegistry& registry,
                                       const std::string& ownKey) {
    for (const RegisteredInstallation& entry : registry.List(&unreadable_)) {
        if (entry.key == ownKey)
            continue;
        const std::optional<std::string> destination = CanonicalDosPath(entry.destination);
        WalkAnchors anchors = entry.directories;
        if (destination)
            anchors.push_back(WalkAnchor{*destination, entry.host});
        const std::optional<InstallRecord> record = RegisteredRecord(registry, entry.key);
        // A destination with no canonical form ends here too, even with a good record, because it
        // gives the walk no anchor and the record's own path cannot be built from it.
        if (!record || !destination) {
            trees_.push_back(Spelling(entry.host));
            for (const WalkAnchor& dir : entry.directories)
                trees_.push_back(Spelling(dir.hostDir));
            everyGroup_ = true;
            continue;
        }
        directories_.insert(Spelling(entry.host));
        for (const WalkAnchor& dir : entry.directories)
            directories_.insert(Spelling(dir.hostDir));
        // A path with no canonical form, or one the walk does not reach, is left out without an
        // error.
        const auto add = [&](std::set<std::string>& to, std::string_view dosPath) {
            const std::optional<std::string> canonical = CanonicalDosPath(dosPath);
            if (!canonical)
                return;
            if (const std::optional<fs::path> host = WalkedHostPath(dos, *canonical, &anchors))
                to.insert(Spelling(*host));
        };
        for (const std::string& made : record->directories)
            add(directories_, made);
        for (const RecordedFile& file : record->files) {
            add(files_, file.path);
            // In "C:\APPS\A.TXT" the last backslash is at 7, which gives "C:\APPS". In "C:\A.TXT"
            // it is at 2, and the drive's root is not added.
            const std::size_t cut = file.path.rfind('\\');
            if (cut != std::string::npos && cut > 2)
                add(directories_, file.path.substr(0, cut));
        }
        for (const std::string& group : record->groups)
            groups_.insert(Folded(group));
        // A root destination, "C:\", already ends in a backslash; a longer one such as "C:\APPS"
        // needs one before the name.
        add(files_,
            *destination + (destination->size() > 3 ? "\\" : "") + std::string(kInstallRecordName));
    }
}

bool OtherInstallations::UsesFile(const fs::path& hostPath) const {
    const std::string path = Spelling(hostPath);
    if (files_.count(path) != 0)
        return true;
    for (const std::string& tree : trees_)
        if (Within(path, tree))
            return true;
    return false;
}

bool OtherInstallations::UsesGroup(std::string_view name) const {
    return everyGroup_ || groups_.count(Folded(name)) != 0;
}

bool OtherInstallations::UsesDirectory(const fs::path& hostPath) const {
    const std::string dir = Spelling(hostPath);
    // The paths below dir follow it, in order, as one run.
    const std::string below = dir == "/" ? dir : dir + "/";
    for (const std::set<std::string>* named : {&files_, &directories_}) {
        if (named->count(dir) != 0)
            return true;
        // The search starts at "/c/app/" and not at "/c/app", because "/c/app-old" sorts between
        // the two and would hide the entries below the directory.
        const auto next = named->lower_bound(below);
        if (next != named->end() && next->compare(0, below.size(), below) == 0)
            return true;
    }
    // Both directions count: a directory inside a tree may be in use, and a directory above a tree
    // holds all of it.
    for (const std::string& tree : trees_)
        if (Within(dir, tree) || Within(tree, dir))
            return true;
    return false;
}

} // namespace corvex::install
