// SPDX-License-Identifier: MIT
#pragma once

// The one set of error codes of the DOS layer: the DOS error numbers the
// installer shows to the user ("Path not found; unable to copy file"), so a
// caller can hand a value straight to its error report.

#include <cstdint>

namespace corvex::dos {

enum class DosError : int {
    None = 0,
    FileNotFound = 2,       // the last component of a path does not exist
    PathNotFound = 3,       // a directory on the way does not exist, or the path is malformed
    TooManyOpenFiles = 4,   // EMFILE, ENFILE
    AccessDenied = 5,       // permissions, read-only filesystems, an existing directory
    InsufficientMemory = 8, // ENOMEM
    InvalidDrive = 15,      // a drive letter that the drive map does not hold
    WriteFault = 29,        // a write that did not reach the disk: full, quota, I/O error
    GeneralFailure = 31,    // any other host error
};

// The number as the installer's reports show it ("DOS Error #31").
constexpr int ToNumber(DosError error) {
    return static_cast<int>(error);
}

// The DOS error for a failed host call. ENOENT gives FileNotFound; callers
// that know a directory is missing (rather than the file) say PathNotFound
// themselves. errno 0 gives None; an errno without a DOS equivalent gives
// GeneralFailure.
DosError ErrorFromErrno(int err);

// A value or the reason there is none.
template <class T>
struct DosResult {
    T value{};
    DosError error = DosError::None;

    bool Ok() const { return error == DosError::None; }
};

} // namespace corvex::dos
