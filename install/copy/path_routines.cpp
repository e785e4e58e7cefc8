// SPDX-License-Identifier: MIT
// The copy engine's path routines (path_routines.h): text operations on DOS
// paths, which never look at the disk.
#include "install/copy/path_routines.h"

#include "platform/dos/ascii.h"

namespace corvex::install {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

std::string_view StripLeadingDotSlashes(std::string_view name) {
    while (name.size() >= 2 && name[0] == '.' && IsSeparator(name[1])) {
        name.remove_prefix(2);
    }
    return name;
}

void PathAppend(std::string& path, std::string_view name) {
    if (name.size() >= 2 && name[1] == ':') {
        name.remove_prefix(2);
    }
    name = StripLeadingDotSlashes(name);
    if (name.empty() || name == ".") {
        return;
    }
    // An empty path stays relative: the name alone, as written.
    if (!path.empty() && !IsSeparator(path.back()) && path.back() != ':') {
        path += '\\';
    }
    path += name;
}

std::string_view PathFileName(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string PathStripName(std::string_view path) {
    std::string_view dir = path.substr(0, path.size() - PathFileName(path).size());
    if (dir.size() >= 2 && IsSeparator(dir.back()) && dir[dir.size() - 2] != ':') {
        dir.remove_suffix(1);
    }
    return std::string(dir);
}

std::optional<std::string> CompressedName(std::string_view path) {
    if (path.find('.') == std::string_view::npos) {
        return std::nullopt;
    }
    std::string name(path);
    name.back() = '_';
    return name;
}

bool PathContains(std::string_view path, std::string_view relative) {
    path = path.substr(0, path.find_first_of(std::string_view("\0\n\r\x1A", 4)));
    relative = StripLeadingDotSlashes(relative);
    if (path.empty()) {
        return false;
    }
    for (std::size_t at = 0; at + relative.size() <= path.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; i < relative.size() && same; ++i) {
            same = dos::FoldCase(path[at + i]) == dos::FoldCase(relative[i]);
        }
        if (same) {
            return true;
        }
    }
    return false;
}

} // namespace corvex::install
