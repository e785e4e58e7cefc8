// SPDX-License-Identifier: MIT
#include "platform/dos/drive_map.h"

#include "platform/dos/ascii.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace corvex::dos {
namespace {

namespace fs = std::filesystem;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The letter must already have passed IsAsciiLetter, as any other character could index outside
// the 26 slots; 'c' and 'C' both give 2.
int Index(char letter) {
    return FoldCase(letter) - 'A';
}

// Absolute, without "." and ".." and without a trailing separator.
fs::path NormalRoot(const fs::path& dir) {
    fs::path p = dir.lexically_normal();
    // "/srv/dos/" keeps its final slash through lexically_normal and so has an empty filename;
    // parent_path drops the slash. "/" has no relative part and stays whole.
    if (p.has_relative_path() && !p.has_filename())
        p = p.parent_path();
    return p;
}

bool IsAbsolute(const char* value) {
    return value != nullptr && value[0] == '/';
}

bool HoldsEntries(std::string_view spec) {
    return spec.find_first_not_of(" \t;") != std::string_view::npos;
}

} // namespace

void DriveMap::Set(char letter, std::filesystem::path root, bool makeOnDemand) {
    if (!IsAsciiLetter(letter) || !root.is_absolute())
        return;
    // The whole entry is replaced, so mapping a letter again without makeOnDemand also clears that
    // flag.
    drives_[Index(letter)] = Drive{NormalRoot(root), makeOnDemand};
}

void DriveMap::Remove(char letter) {
    if (IsAsciiLetter(letter))
        drives_[Index(letter)].reset();
}

const Drive* DriveMap::Find(char letter) const {
    if (!IsAsciiLetter(letter))
        return nullptr;
    const auto& d = drives_[Index(letter)];
    // The pointer leads into this map's own array: it must not be used after the map is gone or
    // the letter is removed.
    return d ? &*d : nullptr;
}

std::vector<char> DriveMap::Letters() const {
    std::vector<char> letters;
    for (int i = 0; i < 26; ++i) {
        if (drives_[i])
            letters.push_back(static_cast<char>('A' + i));
    }
    return letters;
}

DriveMap ParseDriveMap(std::string_view spec, std::vector<std::string>* rejected) {
    DriveMap map;
    while (!spec.empty()) {
        const size_t end = spec.find(';');
        std::string_view entry = Trim(spec.substr(0, end));
        // Moves past the entry before any continue below, so that skipped entries cannot stall the
        // loop.
        spec = end == std::string_view::npos ? std::string_view() : spec.substr(end + 1);
        if (entry.empty())
            continue;
        const size_t eq = entry.find('=');
        // Only the first '=' splits, so "C=/a=b" maps C to "/a=b". Without '=' the directory is
        // empty and the entry is rejected below.
        std::string_view letter = eq == std::string_view::npos ? entry : Trim(entry.substr(0, eq));
        std::string_view dir = eq == std::string_view::npos ? "" : Trim(entry.substr(eq + 1));
        // A relative directory would depend on where each program happens to
        // be started, so only absolute ones are taken.
        if (letter.size() != 1 || !IsAsciiLetter(letter[0]) || !dir.starts_with('/') ||
            dir.find('\0') != std::string_view::npos) {
            if (rejected)
                rejected->emplace_back(entry);
            continue;
        }
        map.Set(letter[0], fs::path(std::string(dir)));
    }
    return map;
}

DriveMap DriveMapFrom(const char* corvexDrives, const char* xdgDataHome, const char* home,
                      std::vector<std::string>* rejected) {
    // A value holding only malformed entries still counts as set: it gives an empty map, not the
    // default drives.
    if (corvexDrives != nullptr && HoldsEntries(corvexDrives))
        return ParseDriveMap(corvexDrives, rejected);
    DriveMap map;
    fs::path data;
    if (IsAbsolute(xdgDataHome))
        data = xdgDataHome;
    else if (IsAbsolute(home))
        data = fs::path(home) / ".local" / "share";
    if (!data.empty())
        map.Set('C', data / "corvex" / "drive_c", /*makeOnDemand=*/true);
    map.Set('Z', "/");
    return map;
}

DriveMap DriveMapFromEnvironment(std::vector<std::string>* rejected) {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        // The entry belongs to the C library and a later password lookup may overwrite it;
        // DriveMapFrom copies home into a path before returning. A relative HOME does not lead
        // here and leaves C dependent on XDG_DATA_HOME.
        const passwd* pw = ::getpwuid(::getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    return DriveMapFrom(std::getenv("CORVEX_DRIVES"), std::getenv("XDG_DATA_HOME"), home, rejected);
}

} // namespace corvex::dos
