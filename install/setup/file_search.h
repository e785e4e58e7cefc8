// SPDX-License-Identifier: MIT
#pragma once

// The search that finds the setup information file and the information text
// it names, in the places the classic file search looked: the current
// directory, the Windows directory, the system directory, the program's own
// directory, then each directory of PATH. A name is matched without regard to
// letter case, as disks written elsewhere spell it APPSETUP.INF: within one
// directory the exact name wins, else the first name in byte order that is
// equal without regard to ASCII case.

#include "platform/dos/dos_services.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::install {

// The directories searched, in order. Empty entries are passed over.
struct SearchPlaces {
    std::vector<std::filesystem::path> directories;

    // The places of this process: its working directory, the host
    // directories of C:\WINDOWS and C:\WINDOWS\SYSTEM on dos's drives (not
    // made when missing), the directory of the running program, and PATH.
    static SearchPlaces ForThisProcess(const dos::DosServices& dos);
};

// The regular file in directory whose name matches name as described above.
std::optional<std::filesystem::path> FindInDirectory(const std::filesystem::path& directory,
                                                     std::string_view name);

// The first match of a plain file name in the places. A name holding a
// directory part (a slash, backslash or colon) is not searched for: it is a
// DOS path on dos's drives, taken from the current directory, and found when
// it names a regular file.
std::optional<std::filesystem::path> SearchFile(std::string_view name, const SearchPlaces& places,
                                                const dos::DosServices& dos);

} // namespace corvex::install
