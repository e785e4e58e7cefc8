// SPDX-License-Identifier: MIT
#pragma once

// Listings of host directories, kept between calls so that looking a name up
// without regard to case does not read a large directory again for every file
// (a 1,000-file directory takes about 0.3 ms to read on ext4, and the copy
// engine asks for two names per file).
//
// A listing is reused only while the directory's identity, modification and
// change times are as they were when it was read. Since the kernel stamps
// directories with a coarse clock, a change made within the same tick as the
// reading could leave the times unchanged; a listing is therefore kept only
// when the directory had not changed for a while before it was read (the same
// rule git uses for its index). Not thread-safe: the installer has one thread.

#include <sys/types.h>

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvex::dos {

struct ListingEntry {
    std::string name;
    unsigned char type; // d_type: DT_REG, DT_DIR, DT_LNK, DT_UNKNOWN, ...
};

struct Listing {
    std::vector<ListingEntry> entries; // without "." and ".."
    // Folded (upper-case) name -> index of the first entry in byte order with it.
    std::unordered_map<std::string, std::size_t> byFoldedName;

    // The first name equal to name without regard to case, or nullptr.
    const std::string* FindIgnoringCase(std::string_view name) const;
};

class ListingCache {
  public:
    // How long a directory must have stayed unchanged before its listing may
    // be kept: well above the kernel's timestamp granularity.
    static constexpr long kSettleNanoseconds = 100'000'000;

    // The listing of dir, read now or reused. Nothing, with errno set, when
    // the directory cannot be read.
    std::shared_ptr<const Listing> Get(const std::string& dir);

  private:
    struct Kept {
        std::string dir;
        dev_t dev;
        ino_t ino;
        timespec mtime;
        timespec ctime;
        std::shared_ptr<const Listing> listing;
    };
    static constexpr std::size_t kMaxKept = 16;
    std::vector<Kept> kept_; // most recently used last
};

} // namespace corvex::dos
