// SPDX-License-Identifier: MIT
#pragma once

// Drive letters and the host directories they stand for.
//
// CORVEX_DRIVES sets the whole map as LETTER=DIRECTORY pairs separated by ';',
// for example "C=/srv/dos/c;A=/media/disk1". Without it (or with it empty),
// C is $XDG_DATA_HOME/corvex/drive_c (~/.local/share/corvex/drive_c when that
// variable is unset or not absolute) and Z is /. The default C directory is
// ours: it is made when first needed. Directories named in CORVEX_DRIVES are
// the user's and are never made, like a disk that is not inserted.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::dos {

struct Drive {
    std::filesystem::path root; // absolute, lexically normal, no trailing slash (except "/")
    bool makeOnDemand = false;  // create root (and its parents) when first needed
};

class DriveMap {
  public:
    // Maps letter (either case) to root, replacing an earlier mapping. Ignored
    // for a character that is not an ASCII letter or a root that is not
    // absolute.
    void Set(char letter, std::filesystem::path root, bool makeOnDemand = false);
    void Remove(char letter);

    // The drive of letter (either case); nothing when unmapped or not a letter.
    const Drive* Find(char letter) const;

    // Mapped letters, upper case, in alphabetical order.
    std::vector<char> Letters() const;
    bool Empty() const { return Letters().empty(); }

  private:
    std::array<std::optional<Drive>, 26> drives_;
};

// Parses a CORVEX_DRIVES value. Blanks around an entry, its letter and its
// directory are ignored, and so are empty entries (";;", a final ';'). A later
// entry for a letter replaces an earlier one. Entries that are not a single
// letter, '=', and an absolute directory are left out, and their text is added
// to `rejected` when given.
DriveMap ParseDriveMap(std::string_view spec, std::vector<std::string>* rejected = nullptr);

// The map from these environment values (nullptr for an unset variable):
// ParseDriveMap of corvexDrives when it holds anything but blanks and ';',
// otherwise the default drives (no C when neither an absolute xdgDataHome nor
// an absolute home is known).
DriveMap DriveMapFrom(const char* corvexDrives, const char* xdgDataHome, const char* home,
                      std::vector<std::string>* rejected = nullptr);

// DriveMapFrom the process environment (HOME falling back to the password
// database).
DriveMap DriveMapFromEnvironment(std::vector<std::string>* rejected = nullptr);

} // namespace corvex::dos
