// SPDX-License-Identifier: MIT
#pragma once

// The names in one destination directory, read once per file list. Finding
// whether a target exists under another letter case would otherwise read the
// whole directory again for every file installed into it, since every
// installed file changes the directory. The engine adds each name it
// installs; a name that another program makes meanwhile is not seen, which
// only means that such a file would get a sibling differing in case.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace corvex::install {

class DestinationIndex {
  public:
    // Reads the names in host directory dir; a directory that cannot be read
    // gives an empty index.
    explicit DestinationIndex(std::filesystem::path dir);

    // The host path of name in the directory: an entry of exactly that name,
    // else the first one in byte order equal to it without regard to ASCII
    // case, else name as given.
    std::filesystem::path PathOf(std::string_view name) const;
    // True when the directory holds name, in any letter case.
    bool Holds(std::string_view name) const;

    // Notes an entry made in the directory.
    void Add(const std::string& name);

  private:
    std::filesystem::path dir_;
    std::unordered_set<std::string> names_;
    std::unordered_map<std::string, std::string> byFoldedName_;
};

} // namespace corvex::install
