// SPDX-License-Identifier: MIT
#include "platform/dos/listing_cache.h"

#include "platform/dos/ascii.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace corvex::dos {
namespace {

// Reads host directories and keeps up to sixteen listings, so that a search in an unchanged
// directory costs one stat instead of a full read. Get compares the directory's device, inode and
// both times with the kept entry; on a mismatch it drops that entry and reads afresh. A second
// stat after the reading, and a clock value taken before it, decide whether the new listing may be
// kept. Names are folded alike when the index is built and when it is searched.
std::string Folded(std::string_view name) {
    std::string f(name);
    for (char& c : f)
        c = FoldCase(c);
    return f;
}

bool Same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// a is earlier than b by more than ns nanoseconds.
bool EarlierBy(const timespec& a, const timespec& b, long ns) {
    const long long diff = (static_cast<long long>(b.tv_sec) - a.tv_sec) * 1'000'000'000LL +
                           (static_cast<long long>(b.tv_nsec) - a.tv_nsec);
    return diff > ns;
}

std::shared_ptr<Listing> Read(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr)
        return nullptr;
    auto listing = std::make_shared<Listing>();
    while (const dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..")
            continue;
        listing->entries.push_back({std::string(n), e->d_type});
    }
    ::closedir(d);
    for (std::size_t i = 0; i < listing->entries.size(); ++i) {
        // Names that fold alike share one slot, and the smallest in byte order takes it whatever
        // order readdir gave: with "readme.txt" at 0 and "README.TXT" at 1, index 1 replaces 0.
        auto [it, added] = listing->byFoldedName.emplace(Folded(listing->entries[i].name), i);
        if (!added && listing->entries[i].name < listing->entries[it->second].name)
            it->second = i;
    }
    return listing;
}

} // namespace

const std::string* Listing::FindIgnoringCase(std::string_view name) const {
    auto it = byFoldedName.find(Folded(name));
    return it == byFoldedName.end() ? nullptr : &entries[it->second].name;
}

std::shared_ptr<const Listing> ListingCache::Get(const std::string& dir) {
    struct stat before {};
    if (::stat(dir.c_str(), &before) != 0)
        return nullptr;
    auto kept =
        std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.dir == dir; });
    if (kept != kept_.end()) {
        if (kept->dev == before.st_dev && kept->ino == before.st_ino &&
            Same(kept->mtime, before.st_mtim) && Same(kept->ctime, before.st_ctim)) {
            // Moves the hit to the back, so the front stays the least recently used and is the one
            // dropped when the cache is full.
            std::rotate(kept, kept + 1, kept_.end());
            return kept_.back().listing;
        }
        kept_.erase(kept);
    }

    // Taken before the reading, so that a slow read cannot make a recent change look settled.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::shared_ptr<Listing> listing = Read(dir);
    if (listing == nullptr)
        return nullptr;
    struct stat after {};
    const bool unchanged = ::stat(dir.c_str(), &after) == 0 && after.st_dev == before.st_dev &&
                           after.st_ino == before.st_ino && Same(after.st_mtim, before.st_mtim) &&
                           Same(after.st_ctim, before.st_ctim);
    // A directory changed 60 ms before the reading is returned but not kept. A time in the future
    // gives a negative difference and does not count as settled either.
    const bool settled = EarlierBy(before.st_mtim, now, kSettleNanoseconds) &&
                         EarlierBy(before.st_ctim, now, kSettleNanoseconds);
    if (unchanged && settled) {
        if (kept_.size() == kMaxKept)
            kept_.erase(kept_.begin());
        kept_.push_back(
            {dir, before.st_dev, before.st_ino, before.st_mtim, before.st_ctim, listing});
    }
    return listing;
}

} // namespace corvex::dos
