// SPDX-License-Identifier: MIT
#include "install/copy/destination_index.h"

#include "platform/dos/ascii.h"

#include <system_error>

namespace corvex::install {

namespace {

std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        c = dos::FoldCase(c);
    }
    return folded;
}

} // namespace

DestinationIndex::DestinationIndex(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir_, error), end; !error && it != end;
         it.increment(error)) {
        Add(it->path().filename().string());
    }
}

std::filesystem::path DestinationIndex::PathOf(std::string_view name) const {
    const std::string exact(name);
    if (names_.contains(exact)) {
        return dir_ / exact;
    }
    const auto it = byFoldedName_.find(Folded(name));
    return dir_ / (it != byFoldedName_.end() ? it->second : exact);
}

bool DestinationIndex::Holds(std::string_view name) const {
    return names_.contains(std::string(name)) || byFoldedName_.contains(Folded(name));
}

void DestinationIndex::Add(const std::string& name) {
    if (!names_.insert(name).second) {
        return;
    }
    // Of spellings sharing a key the smallest in byte order stays, whatever order the directory is
    // read in: README displaces ReadMe, since 'E' sorts before 'e'.
    auto [it, added] = byFoldedName_.emplace(Folded(name), name);
    if (!added && name < it->second) {
        it->second = name;
    }
}

} // namespace corvex::install
